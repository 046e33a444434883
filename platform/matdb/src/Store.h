// SQLite layer of the material database: one SQLite file per catalogue.
//
// Schema of a catalogue file (format 1):
//   meta(name, value)            "format" = 1, "readonly" = 0/1
//   keys(id, text)               key texts; a key handle is slot<<24 | id
//   nodes(id, parent, name, kind, flags, comment)
//                                named nodes; parent 0 is the root;
//                                a node handle is slot<<24 | 0x800000 | id
//   columns(node, col, type)     optional column layout of a table
//   rows(id, node, row)          rows of a table in order; row is the local
//                                id of a key or node
//   cells(node, row, col, sub, type, value)
// Every statement binds its values; no SQL text is built from names.
//
// Reads of a catalogue that nothing in this program writes (write-protected by
// its flag or its file, or any catalogue inside a read scope) run in one read
// transaction that lasts until the catalogue closes or the scope ends: the file
// stays as it was meanwhile (another program's save waits), so their results
// are kept in memory. A change set of this program ends that transaction and
// drops what was kept.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "matdb/matdbtypes.h"

struct sqlite3;
struct sqlite3_stmt;

namespace matdb::detail {

enum CellType : int { kCellText = 1, kCellInt = 2, kCellDouble = 3, kCellFloat = 4, kCellHandle = 5 };

constexpr uint32_t kSlotShift = 24;
constexpr uint32_t kNodeBit = 0x800000u;
constexpr uint32_t kLocalMask = 0xFFFFFFu;
constexpr uint32_t kIdMask = 0x7FFFFFu;
constexpr int kMaxSlot = 127;

inline int slotOf(MATHANDLE h) { return static_cast<int>(h >> kSlotShift); }
inline uint32_t localOf(MATHANDLE h) { return h & kLocalMask; }
inline bool isNodeLocal(uint32_t local) { return (local & kNodeBit) != 0; }
inline MATHANDLE makeHandle(int slot, uint32_t local) {
  return (static_cast<uint32_t>(slot) << kSlotShift) | (local & kLocalMask);
}

// The value of one cell: its type and the text, integer or real it holds.
struct CellValue {
  int type = 0;
  std::wstring text;
  int64_t integer = 0;
  double real = 0.0;
};

// One catalogue file: its SQLite connection, the prepared statements and the
// write transaction, with the node, row, cell and key queries on it.
class Catalogue {
 public:
  Catalogue(std::wstring name, std::filesystem::path path, int slot, bool user);
  ~Catalogue();
  Catalogue(const Catalogue&) = delete;
  Catalogue& operator=(const Catalogue&) = delete;

  const std::wstring& name() const { return m_name; }
  const std::filesystem::path& path() const { return m_path; }
  int slot() const { return m_slot; }
  bool isOpen() const { return m_db != nullptr; }
  bool isReadOnly() const { return m_readOnlyFile || m_readOnlyFlag; }
  bool hasPendingChanges() const { return m_writing; }

  // Opens the file; the user catalogue is created when missing.
  int open(std::wstring& message);
  // Ends the pending change set (committed or dropped) and closes.
  int close(bool commit, std::wstring& message);
  int commit(std::wstring& message);
  void rollback();
  // True when a save would not reach the file (write-protected or locked).
  bool saveBlocked();

  // Nodes; parent 0 is the root. Local ids (24 bits) throughout.
  int findChild(uint32_t parent, const std::wstring& name, uint32_t& node);
  int firstChild(uint32_t parent, uint32_t& child);
  int nextChild(uint32_t node, uint32_t& next);
  int parentOf(uint32_t node, uint32_t& parent);
  int nodeName(uint32_t node, std::wstring& name);
  int createNode(uint32_t parent, const std::wstring& name, int kind, int flags, const std::vector<int>& layout,
                 const std::wstring& comment, uint32_t& node);
  int deleteNode(uint32_t node);
  int renameNode(uint32_t node, const std::wstring& name);
  int deleteContents(uint32_t node);
  int columnCount(uint32_t node, int& count);

  // Rows and cells.
  int firstRow(uint32_t node, uint32_t& row);
  int nextRow(uint32_t node, uint32_t row, uint32_t& next);
  bool hasRow(uint32_t node, uint32_t row);
  int addRow(uint32_t node, uint32_t row);
  int removeRow(uint32_t node, uint32_t row);
  // Deletes the cells of a row; the row stays in its place.
  int clearRow(uint32_t node, uint32_t row);
  int readCell(uint32_t node, uint32_t row, int sub, int col, CellValue& value);
  int writeCell(uint32_t node, uint32_t row, int sub, int col, const CellValue& value);

  // Keys.
  int keyText(uint32_t local, std::wstring& text);
  int findKey(const std::wstring& text, uint32_t& local);
  int createKey(const std::wstring& text, uint32_t& local);

  // Row whose column 0 in the root table "Artikel" holds the number.
  int findArticle(const std::wstring& number, uint32_t& row);

  // The catalogue's own write protection; used when a catalogue is built.
  int setReadOnlyFlag(bool readOnly);

  // Prepared statement for an SQL text, kept until the catalogue closes.
  sqlite3_stmt* prepared(const char* sql, int& rc);

  // Inside a read scope writable catalogues keep their reads too (Store).
  void setReadScope(bool scoped);
  // True while read results are kept (the read transaction is held).
  bool keepsReads() const { return m_snapshot; }

 private:
  // Results of reads, by their arguments: the result code and the value.
  struct CellKey {
    uint32_t node, row;
    int sub, col;
    bool operator==(const CellKey&) const = default;
  };
  struct CellKeyHash {
    size_t operator()(const CellKey& k) const {
      return std::hash<uint64_t>()((uint64_t{k.node} << 32 | k.row) ^ (uint64_t(uint32_t(k.sub)) << 48) ^
                                   (uint64_t(uint32_t(k.col)) << 16));
    }
  };
  struct PairHash {
    size_t operator()(const std::pair<uint32_t, uint32_t>& k) const {
      return std::hash<uint64_t>()(uint64_t{k.first} << 32 | k.second);
    }
  };
  using Found = std::pair<int, uint32_t>;
  struct Memo {
    std::unordered_map<uint32_t, int> nodeCheck;
    std::unordered_map<uint32_t, std::unordered_map<std::wstring, Found>> childByName;
    std::unordered_map<uint32_t, Found> firstChild, nextChild, parent, firstRow;
    std::unordered_map<uint32_t, std::pair<int, std::wstring>> nodeName;
    std::unordered_map<uint32_t, std::pair<int, int>> columnCount;
    std::unordered_map<std::pair<uint32_t, uint32_t>, Found, PairHash> nextRow;
    std::unordered_map<std::pair<uint32_t, uint32_t>, std::pair<int, bool>, PairHash> hasRow;
    std::unordered_map<CellKey, std::pair<int, CellValue>, CellKeyHash> cells;
    std::unordered_map<uint32_t, std::pair<int, std::wstring>> keyText;
    std::unordered_map<std::wstring, Found> keyByText, articleByNumber;
  };
  // True when read results may be kept and taken: starts the read
  // transaction of a catalogue that nothing here writes.
  bool memoOn();
  void endSnapshot();
  template <class Map, class Key, class Value, class Compute>
  int remembered(Map& map, const Key& key, Value& out, Compute compute);
  int findChildIn(uint32_t parent, const std::wstring& name, uint32_t& node);

  int checkNode(uint32_t node);
  int beginWrite();
  int createSchema();
  int fail(int sqliteCode);
  void finalizeStatements();

  std::wstring m_name;
  std::filesystem::path m_path;
  int m_slot;
  bool m_user;
  sqlite3* m_db = nullptr;
  bool m_readOnlyFile = false;
  bool m_readingOnly = false;  // opened for reading only, though the file may be written
  int openForWriting();
  bool m_readOnlyFlag = false;
  bool m_writing = false;
  bool m_readScope = false;
  bool m_snapshot = false;  // the read transaction is held
  Memo m_memo;
  std::unordered_map<const char*, sqlite3_stmt*> m_statements;
};

// Process-wide list of catalogues and the current one.
class Store {
 public:
  static Store& instance();
  ~Store();

  void setFolders(const std::filesystem::path& catalogues, const std::filesystem::path& user);
  // Closes every catalogue; the first failure.
  int closeAll(bool commit);
  std::vector<Catalogue*> all() const;

  // Catalogues in enumeration order: "USER" first, then the files of the
  // catalogue folder by name.
  MATCATALOG catalogAt(int index);
  MATCATALOG catalogByName(const std::wstring& name);
  Catalogue* get(MATCATALOG slot);
  // Opens when needed; 0 or an error (with the message kept).
  int ensureOpen(MATCATALOG slot);
  Catalogue* openedForHandle(MATHANDLE h, int& error);

  MATCATALOG current() const { return m_current; }
  void setCurrent(MATCATALOG slot) { m_current = slot; }

  const std::wstring& language() const { return m_language; }
  void setLanguage(const std::wstring& language) { m_language = language; }

  // Read scopes nest; while one is open every catalogue keeps its reads.
  void beginReadScope();
  void endReadScope();

  int setError(int code, const std::wstring& message);
  int lastError() const { return m_lastError; }
  const std::wstring& lastMessage() const { return m_lastMessage; }

 private:
  Store();
  void scan();
  std::filesystem::path fileFor(const std::wstring& name) const;

  std::filesystem::path m_catalogueFolder;
  std::filesystem::path m_userFolder;
  bool m_scanned = false;
  std::vector<MATCATALOG> m_order;
  std::map<std::wstring, MATCATALOG> m_slotByName;
  // Names not found, with the catalogue folder's time stamp of that search.
  std::map<std::wstring, std::filesystem::file_time_type> m_missed;
  std::vector<std::unique_ptr<Catalogue>> m_slots;  // index = slot
  MATCATALOG m_current = 0;
  std::wstring m_language = L"DE";
  int m_lastError = 0;
  std::wstring m_lastMessage;
  int m_readScopes = 0;
};

// Counts one read of the catalogues (matdbGetReadCount).
void CountRead();

std::string toUtf8(const std::wstring& s);
std::wstring fromUtf8(const char* s);
bool isValidName(const std::wstring& name);

}  // namespace matdb::detail

// The catalogue store over SQLite: a catalogue file's open, write, commit and
// queries, and the process-wide list of catalogues found in the folders.
#include "Store.h"

#include <afx/encoding.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <system_error>

namespace fs = std::filesystem;

namespace matdb::detail {

// ---------------------------------------------------------------- text

std::string toUtf8(const std::wstring& s) { return afx::EncodeUtf8(s); }

// Text from the database: bytes that are not UTF-8 become U+FFFD.
std::wstring fromUtf8(const char* s) {
  // A null pointer, as SQLite returns for a NULL column, gives an empty string.
  std::wstring out;
  if (s) afx::DecodeUtf8(s, out, afx::Utf8Invalid::Replace);
  return out;
}

// A catalogue name becomes a file name, so path separators, the colon and the two dot folders are
// refused. The explicit length 4 is needed to include the NUL character in the search.
bool isValidName(const std::wstring& name) {
  if (name.empty() || name == L"." || name == L"..") return false;
  return name.find_first_of(L"/\\:\0", 0, 4) == std::wstring::npos;
}

// ---------------------------------------------------------------- statements

namespace {

// A statement of a catalogue: prepared once, reset after each use.
class Stmt {
 public:
  // m_rc is declared before m_st and so is initialised first; prepared() then writes its result
  // into it. In the other order the initialiser of m_rc would overwrite that result.
  Stmt(Catalogue& cat, const char* sql) : m_st(cat.prepared(sql, m_rc)) {}
  // The statement stays in the catalogue's cache. The reset ends its read, which could otherwise
  // hold a lock or block a COMMIT, and clearing the bindings keeps old values out of the next use.
  ~Stmt() {
    if (m_st) {
      sqlite3_reset(m_st);
      sqlite3_clear_bindings(m_st);
    }
  }
  Stmt(const Stmt&) = delete;
  Stmt& operator=(const Stmt&) = delete;

  // A parameter that the statement does not use is left out.
  Stmt& bind(int i, int64_t v) {
    // The count is the highest parameter number in the SQL. A statement with only ?2 counts 2, so
    // binding 1 is still accepted there, while binding 2 on a statement with only ?1 is skipped.
    if (m_rc == SQLITE_OK && i <= sqlite3_bind_parameter_count(m_st)) m_rc = sqlite3_bind_int64(m_st, i, v);
    return *this;
  }
  Stmt& bindReal(int i, double v) {
    if (m_rc == SQLITE_OK) m_rc = sqlite3_bind_double(m_st, i, v);
    return *this;
  }
  Stmt& bindText(int i, const std::wstring& v) {
    if (m_rc == SQLITE_OK) {
      const std::string s = toUtf8(v);
      // SQLITE_TRANSIENT makes SQLite copy the bytes, since s is gone before the statement is
      // stepped.
      m_rc = sqlite3_bind_text(m_st, i, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
    }
    return *this;
  }
  // SQLITE_ROW, SQLITE_DONE or an error code.
  int step() { return m_rc == SQLITE_OK ? sqlite3_step(m_st) : m_rc; }
  int64_t integer(int col) const { return sqlite3_column_int64(m_st, col); }
  double real(int col) const { return sqlite3_column_double(m_st, col); }
  std::wstring text(int col) const { return fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(m_st, col))); }

 private:
  // The first error of preparing or binding. Later binds are then skipped and step() returns it,
  // so callers can chain binds and check once.
  int m_rc = SQLITE_OK;
  sqlite3_stmt* m_st;
};

int mapSqlite(int rc) {
  // The low byte is the primary code, so extended codes map like their base: 517
  // (SQLITE_BUSY_SNAPSHOT) gives 5, which is SQLITE_BUSY.
  switch (rc & 0xFF) {
    case SQLITE_OK:
    case SQLITE_ROW:
    case SQLITE_DONE: return MATDB_OK;
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return MATDB_ERR_LOCKED;
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
    case SQLITE_FORMAT:
    case SQLITE_SCHEMA: return MATDB_ERR_CORRUPT;
    case SQLITE_READONLY:
    case SQLITE_PERM: return MATDB_ERR_READONLY;
    case SQLITE_CANTOPEN: return MATDB_ERR_FILE_NOT_FOUND;
    // The UNIQUE rules of the schema raise this code; renameNode relies on it to report a name
    // already taken under the same parent.
    case SQLITE_CONSTRAINT: return MATDB_ERR_EXISTS;
    default: return MATDB_ERR_IO;
  }
}

// Runs a statement without parameters; the SQLite result code.
int exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

// One step of a walk over nodes, rows or keys: the local id in the first
// column of the statement's first result (with `bits` set), or `none` when
// there is no result.
int stepToId(Stmt& st, int none, uint32_t bits, uint32_t& id) {
  const int rc = st.step();
  if (rc == SQLITE_DONE) return none;
  if (rc != SQLITE_ROW) return mapSqlite(rc);
  id = static_cast<uint32_t>(st.integer(0)) | bits;
  return MATDB_OK;
}

// The ids of nodes and rows also give the order in which they are walked. A cell is identified by
// node, row, column and sub-index together. Its primary key starts with the node, so the extra
// index serves the deletes in deleteNode that search by row alone. open() accepts only the format
// value 1.
const char* const kSchema =
    "CREATE TABLE meta(name TEXT PRIMARY KEY, value);"
    "CREATE TABLE keys(id INTEGER PRIMARY KEY, text TEXT NOT NULL UNIQUE);"
    "CREATE TABLE nodes(id INTEGER PRIMARY KEY, parent INTEGER NOT NULL, name TEXT NOT NULL,"
    " kind INTEGER NOT NULL, flags INTEGER NOT NULL DEFAULT 0, comment TEXT NOT NULL DEFAULT '',"
    " UNIQUE(parent, name));"
    "CREATE TABLE columns(node INTEGER NOT NULL, col INTEGER NOT NULL, type INTEGER NOT NULL,"
    " PRIMARY KEY(node, col));"
    "CREATE TABLE rows(id INTEGER PRIMARY KEY, node INTEGER NOT NULL, row INTEGER NOT NULL,"
    " UNIQUE(node, row));"
    "CREATE TABLE cells(node INTEGER NOT NULL, row INTEGER NOT NULL, col INTEGER NOT NULL,"
    " sub INTEGER NOT NULL, type INTEGER NOT NULL, value, PRIMARY KEY(node, row, col, sub));"
    "CREATE INDEX cells_by_row ON cells(row);"
    "INSERT INTO meta VALUES('format', 1);"
    "INSERT INTO meta VALUES('readonly', 0);";

bool fileWritable(const fs::path& p) {
  struct stat st {};
  if (::stat(p.c_str(), &st) != 0) return false;
  // The permission bits count even for a user that may write anyway.
  if ((st.st_mode & 0222) == 0) return false;
  return ::access(p.c_str(), W_OK) == 0;
}

}  // namespace

// ---------------------------------------------------------------- catalogue

Catalogue::Catalogue(std::wstring name, fs::path path, int slot, bool user)
    : m_name(std::move(name)), m_path(std::move(path)), m_slot(slot), m_user(user) {}

// Changes not yet committed are saved here, but an error can no longer be reported. A caller that
// needs the result must call close() first.
Catalogue::~Catalogue() {
  std::wstring ignored;
  close(true, ignored);
}

// Opens the file once; later calls return at once. A missing file is created only for the user
// catalogue and is an error for others. On failure m_db is null again, so that the next call
// starts afresh.
int Catalogue::open(std::wstring& message) {
  if (m_db) return MATDB_OK;
  const std::wstring where = L"\"" + m_name + L"\" (" + m_path.wstring() + L")";
  std::error_code ec;
  bool create = false;
  if (!fs::exists(m_path, ec)) {
    if (!m_user) {
      message = L"Materialdatenbank nicht gefunden: " + where;
      return MATDB_ERR_FILE_NOT_FOUND;
    }
    fs::create_directories(m_path.parent_path(), ec);
    create = true;
  }
  // The folder must be writable too, because SQLite puts its journal file beside the database.
  m_readOnlyFile = !create && (!fileWritable(m_path) || ::access(m_path.parent_path().c_str(), W_OK) != 0);
  // An existing file is opened for reading; the first write opens it again for writing.
  // (A journal left by a broken write needs a connection for writing to be rolled back.)
  fs::path journal = m_path;
  journal += "-journal";
  m_readingOnly = !create && !m_readOnlyFile && !fs::exists(journal, ec);
  const int flags = m_readOnlyFile || m_readingOnly ? SQLITE_OPEN_READONLY
                                                    : (SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0));
  int rc = sqlite3_open_v2(m_path.c_str(), &m_db, flags, nullptr);
  if (rc != SQLITE_OK) {
    // sqlite3_open_v2 usually hands out a connection even when it fails, and it must be closed all
    // the same.
    sqlite3_close(m_db);
    m_db = nullptr;
    message = L"Materialdatenbank kann nicht geöffnet werden: " + where;
    // While creating, "cannot open" would map to "file not found", which would mislead here, so an
    // I/O error is reported.
    return create ? MATDB_ERR_IO : mapSqlite(rc);
  }
  // A locked file is retried for up to 200 ms before SQLite reports it as busy.
  sqlite3_busy_timeout(m_db, 200);

  int result = MATDB_OK;
  if (create) {
    // The tables are created in one transaction, so the schema is either complete or absent.
    rc = exec(m_db, "BEGIN IMMEDIATE");
    if (rc == SQLITE_OK) rc = exec(m_db, kSchema);
    // The comma expression rolls back but keeps the first error in rc instead of the result of the
    // ROLLBACK.
    rc = rc == SQLITE_OK ? exec(m_db, "COMMIT") : (exec(m_db, "ROLLBACK"), rc);
    if (rc != SQLITE_OK) result = mapSqlite(rc);
  } else {
    // A sound file gives a single row "ok"; any other text describes damage.
    Stmt check(*this, "PRAGMA quick_check");
    rc = check.step();
    if (rc != SQLITE_ROW)
      result = rc == SQLITE_DONE ? MATDB_ERR_CORRUPT : mapSqlite(rc);
    else if (check.text(0) != L"ok")
      result = MATDB_ERR_CORRUPT;
    if (result == MATDB_OK) {
      // A database of another kind has no meta table, so preparing fails with SQLITE_ERROR. This
      // counts as corrupt, as do a missing format row and a value other than 1.
      Stmt format(*this, "SELECT value FROM meta WHERE name = 'format'");
      rc = format.step();
      if (rc == SQLITE_ROW)
        result = format.integer(0) == 1 ? MATDB_OK : MATDB_ERR_CORRUPT;
      else
        result = (rc == SQLITE_DONE || (rc & 0xFF) == SQLITE_ERROR) ? MATDB_ERR_CORRUPT : mapSqlite(rc);
    }
    if (result == MATDB_OK) {
      Stmt ro(*this, "SELECT value FROM meta WHERE name = 'readonly'");
      m_readOnlyFlag = ro.step() == SQLITE_ROW && ro.integer(0) != 0;
    }
  }
  if (result != MATDB_OK) {
    // The statements must go first, because sqlite3_close refuses to close a connection that still
    // has some. The Stmt objects above have already left their scope and no longer touch them.
    finalizeStatements();
    sqlite3_close(m_db);
    m_db = nullptr;
    if (result == MATDB_ERR_LOCKED)
      message = L"Materialdatenbank ist durch ein anderes Programm gesperrt: " + where;
    else if (result == MATDB_ERR_CORRUPT)
      message = L"Materialdatenbank ist beschädigt oder keine Materialdatenbank: " + where;
    else
      message = L"Materialdatenbank kann nicht geöffnet werden: " + where;
    // A file that was only half set up is removed, so that the next open creates it again rather
    // than finding it corrupt.
    if (create) fs::remove(m_path, ec);
  }
  return result;
}

// Ends any snapshot, then commits or drops the open change set. The connection is closed even when
// the commit fails; the result and message then tell of the lost changes.
int Catalogue::close(bool commitChanges, std::wstring& message) {
  if (!m_db) return MATDB_OK;
  endSnapshot();
  int result = MATDB_OK;
  if (commitChanges)
    result = commit(message);
  else
    rollback();
  finalizeStatements();
  sqlite3_close(m_db);
  m_db = nullptr;
  return result;
}

// The connection of a file opened for reading is replaced by one for writing.
int Catalogue::openForWriting() {
  // A connection already meant for writing is kept, together with its snapshot; the caller ends
  // that itself.
  if (!m_readingOnly) return MATDB_OK;
  endSnapshot();
  // Cached statements belong to the old connection and cannot be used with the new one. They are
  // prepared again when next needed.
  finalizeStatements();
  sqlite3* db = nullptr;
  const int rc = sqlite3_open_v2(m_path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
  if (rc != SQLITE_OK) {
    // On failure the reading connection stays in use and m_readingOnly stays set, so reads go on
    // and the next write tries again.
    sqlite3_close(db);
    return mapSqlite(rc);
  }
  sqlite3_close(m_db);
  m_db = db;
  sqlite3_busy_timeout(m_db, 200);
  m_readingOnly = false;
  return MATDB_OK;
}

// Opens the change set on the first write; further writes join it until commit() or rollback().
// Each changing method calls this before its first change and passes on the error.
int Catalogue::beginWrite() {
  if (!m_db) return MATDB_ERR_NO_CATALOG;
  if (isReadOnly()) return MATDB_ERR_READONLY;
  if (m_writing) return MATDB_OK;
  if (const int r = openForWriting()) return r;
  // SQLite does not nest transactions, so the read transaction must end before BEGIN. This also
  // drops the memo, whose results the write may make stale.
  endSnapshot();
  // IMMEDIATE takes the write lock now, so a conflict with another program shows up before
  // anything has been changed.
  const int rc = exec(m_db, "BEGIN IMMEDIATE");
  if (rc != SQLITE_OK) return mapSqlite(rc);
  m_writing = true;
  return MATDB_OK;
}

// Without an open change set there is nothing to save, and this counts as success. After a failed
// commit the whole change set is dropped and cannot be committed again.
int Catalogue::commit(std::wstring& message) {
  if (!m_db || !m_writing) return MATDB_OK;
  const int rc = exec(m_db, "COMMIT");
  if (rc == SQLITE_OK) {
    m_writing = false;
    return MATDB_OK;
  }
  // The file stays as it was before the change set.
  rollback();
  const int result = mapSqlite(rc);
  message = (result == MATDB_ERR_LOCKED ? L"Änderungen nicht gespeichert, Materialdatenbank ist gesperrt: "
                                        : L"Änderungen nicht gespeichert: ") +
            m_path.wstring();
  return result;
}

void Catalogue::rollback() {
  if (m_db && m_writing) exec(m_db, "ROLLBACK");
  m_writing = false;
}

// Tells whether a write would fail now. An open change set already holds the write lock and so is
// never blocked.
bool Catalogue::saveBlocked() {
  if (!m_db || isReadOnly()) return true;
  if (m_writing) return false;
  if (openForWriting() != MATDB_OK) return true;
  endSnapshot();
  // Ask for the write lock without changing anything.
  if (exec(m_db, "BEGIN IMMEDIATE") != SQLITE_OK) return true;
  exec(m_db, "ROLLBACK");
  return false;
}

int Catalogue::fail(int rc) { return mapSqlite(rc); }

void Catalogue::setReadScope(bool scoped) {
  m_readScope = scoped;
  // A write-protected catalogue keeps its snapshot after the scope ends; for others the shared
  // lock is released so that other programs can write again.
  if (!scoped && !isReadOnly()) endSnapshot();
}

// Decides whether results may be remembered, and starts the read transaction on first need. That
// transaction keeps the data unchanged while the memo lives. A snapshot and a change set never
// exist together: a write ends the snapshot first, and none starts while m_writing is set.
bool Catalogue::memoOn() {
  if (m_snapshot) return true;
  if (!m_db || m_writing || !(isReadOnly() || m_readScope)) return false;
  // The first read takes the shared lock, which the transaction keeps.
  if (exec(m_db, "BEGIN") != SQLITE_OK) return false;
  m_snapshot = true;
  return true;
}

void Catalogue::endSnapshot() {
  // The memo is emptied even without a snapshot, so no result outlives the state it was read from.
  m_memo = Memo();
  if (!m_snapshot) return;
  m_snapshot = false;
  if (m_db) exec(m_db, "COMMIT");
}

namespace {

// A result that does not depend on a passing state of the file.
bool settled(int result) {
  // Only these results are kept in the memo. A lock or a read error may be gone at the next call,
  // so it must be asked for again.
  switch (result) {
    case MATDB_OK:
    case MATDB_ERR_NOT_FOUND:
    case MATDB_ERR_HANDLE:
    case MATDB_ERR_END:
    case MATDB_ERR_NO_CELL:
    case MATDB_ERR_NO_KEY: return true;
    default: return false;
  }
}

}  // namespace

// Most node methods pass through here, so that an unknown handle gives MATDB_ERR_HANDLE and not an
// empty result. It looks up the memo itself, because it has a result but no value to keep.
int Catalogue::checkNode(uint32_t node) {
  if (!m_db) return MATDB_ERR_NO_CATALOG;
  if (!isNodeLocal(node)) return MATDB_ERR_HANDLE;
  const bool memo = memoOn();
  if (memo)
    if (auto it = m_memo.nodeCheck.find(node); it != m_memo.nodeCheck.end()) return it->second;
  Stmt st(*this, "SELECT 1 FROM nodes WHERE id = ?1");
  st.bind(1, node & kIdMask);
  const int rc = st.step();
  const int result = rc == SQLITE_ROW ? MATDB_OK : rc == SQLITE_DONE ? MATDB_ERR_HANDLE : fail(rc);
  if (memo && settled(result)) m_memo.nodeCheck.emplace(node, result);
  return result;
}

// Remembers the lookup per parent and full name, misses included. The caller's node is changed
// only on success.
int Catalogue::findChild(uint32_t parent, const std::wstring& name, uint32_t& node) {
  if (!m_db) return MATDB_ERR_NO_CATALOG;
  if (!memoOn()) return findChildIn(parent, name, node);
  auto& byName = m_memo.childByName[parent];
  if (auto it = byName.find(name); it != byName.end()) {
    if (it->second.first == MATDB_OK) node = it->second.second;
    return it->second.first;
  }
  uint32_t found = 0;
  const int result = findChildIn(parent, name, found);
  if (settled(result)) byName.emplace(name, Found{result, found});
  if (result == MATDB_OK) node = found;
  return result;
}

// Walks a dotted name one level at a time: "A.B" first finds A under parent, then B under A.
// Parent 0 stands for the top level and is not checked, as it has no row in nodes.
int Catalogue::findChildIn(uint32_t parent, const std::wstring& name, uint32_t& node) {
  if (parent != 0) {
    if (const int r = checkNode(parent)) return r;
  }
  int64_t current = parent & kIdMask;
  size_t start = 0;
  while (true) {
    const size_t dot = name.find(L'.', start);
    const std::wstring part = name.substr(start, dot == std::wstring::npos ? std::wstring::npos : dot - start);
    // An empty name, a leading or trailing dot and two dots in a row all produce an empty part,
    // which names no node.
    if (part.empty()) return MATDB_ERR_NOT_FOUND;
    Stmt st(*this, "SELECT id FROM nodes WHERE parent = ?1 AND name = ?2");
    st.bind(1, current).bindText(2, part);
    const int rc = st.step();
    if (rc == SQLITE_DONE) return MATDB_ERR_NOT_FOUND;
    if (rc != SQLITE_ROW) return fail(rc);
    current = st.integer(0);
    if (dot == std::wstring::npos) break;
    start = dot + 1;
  }
  node = static_cast<uint32_t>(current) | kNodeBit;
  return MATDB_OK;
}

// Looks a result up in a memo, or computes it and keeps it when it is settled.
template <class Map, class Key, class Value, class Compute>
int Catalogue::remembered(Map& map, const Key& key, Value& out, Compute compute) {
  // With the memo off, as during a change set, the query runs each time and so sees the changes
  // just made.
  if (!memoOn()) return compute(out);
  if (auto it = map.find(key); it != map.end()) {
    if (it->second.first == MATDB_OK) out = it->second.second;
    return it->second.first;
  }
  // compute works on a copy, so a failed lookup leaves the caller's value as it was.
  Value value = out;
  const int result = compute(value);
  if (settled(result)) map.emplace(key, std::make_pair(result, value));
  if (result == MATDB_OK) out = std::move(value);
  return result;
}

// Children are walked by id. Parent 0 lists the top-level nodes, and MATDB_ERR_END means that
// there are none.
int Catalogue::firstChild(uint32_t parent, uint32_t& child) {
  if (!m_db) return MATDB_ERR_NO_CATALOG;
  return remembered(m_memo.firstChild, parent, child, [&](uint32_t& out) -> int {
    if (parent != 0) {
      if (const int r = checkNode(parent)) return r;
    }
    Stmt st(*this, "SELECT id FROM nodes WHERE parent = ?1 ORDER BY id LIMIT 1");
    st.bind(1, parent & kIdMask);
    return stepToId(st, MATDB_ERR_END, kNodeBit, out);
  });
}

// Takes the sibling with the next higher id; gaps left by deleted nodes do not matter. A node that
// was itself deleted gives a handle error, so fetch the next sibling before deleting one.
int Catalogue::nextChild(uint32_t node, uint32_t& next) {
  return remembered(m_memo.nextChild, node, next, [&](uint32_t& out) -> int {
    if (const int r = checkNode(node)) return r;
    Stmt st(*this,
            "SELECT id FROM nodes WHERE parent = (SELECT parent FROM nodes WHERE id = ?1)"
            " AND id > ?1 ORDER BY id LIMIT 1");
    st.bind(1, node & kIdMask);
    return stepToId(st, MATDB_ERR_END, kNodeBit, out);
  });
}

int Catalogue::parentOf(uint32_t node, uint32_t& parent) {
  return remembered(m_memo.parent, node, parent, [&](uint32_t& out) -> int {
    if (const int r = checkNode(node)) return r;
    Stmt st(*this, "SELECT parent FROM nodes WHERE id = ?1");
    st.bind(1, node & kIdMask);
    const int rc = st.step();
    if (rc != SQLITE_ROW) return fail(rc);
    const auto p = static_cast<uint32_t>(st.integer(0));
    // A top-level node reports parent 0 without the node bit, the same value that findChild and
    // firstChild take for the top level.
    out = p == 0 ? 0 : (p | kNodeBit);
    return MATDB_OK;
  });
}

int Catalogue::nodeName(uint32_t node, std::wstring& name) {
  return remembered(m_memo.nodeName, node, name, [&](std::wstring& out) -> int {
    if (const int r = checkNode(node)) return r;
    Stmt st(*this, "SELECT name FROM nodes WHERE id = ?1");
    st.bind(1, node & kIdMask);
    const int rc = st.step();
    if (rc != SQLITE_ROW) return fail(rc);
    out = st.text(0);
    return MATDB_OK;
  });
}

int Catalogue::createNode(uint32_t parent, const std::wstring& name, int kind, int flags,
                          const std::vector<int>& layout, const std::wstring& comment, uint32_t& node) {
  // '.' separates the parts of a full name and cannot be part of a name.
  if (name.empty() || name.find(L'.') != std::wstring::npos) return MATDB_ERR_ARGUMENT;
  if (parent != 0) {
    if (const int r = checkNode(parent)) return r;
  }
  if (const int r = beginWrite()) return r;
  // The name has no dot here, so this looks at one level only. It runs inside the change set and
  // so also finds nodes created but not yet committed.
  uint32_t existing = 0;
  if (findChild(parent, name, existing) == MATDB_OK) return MATDB_ERR_EXISTS;
  Stmt st(*this, "INSERT INTO nodes(parent, name, kind, flags, comment) VALUES(?1, ?2, ?3, ?4, ?5)");
  st.bind(1, parent & kIdMask).bindText(2, name).bind(3, kind).bind(4, flags).bindText(5, comment);
  int rc = st.step();
  if (rc != SQLITE_DONE) return fail(rc);
  const int64_t id = sqlite3_last_insert_rowid(m_db);
  // An id must fit into the bits that a handle leaves for it; a larger one would be cut and name
  // another node. The new row is taken out again.
  if (id <= 0 || id > static_cast<int64_t>(kIdMask)) {
    Stmt undo(*this, "DELETE FROM nodes WHERE id = ?1");
    undo.bind(1, id).step();
    return MATDB_ERR_IO;
  }
  // The position in layout becomes the column number and the entry its type code: {1, 3} stores
  // column 0 as text and column 1 as real.
  for (size_t c = 0; c < layout.size(); ++c) {
    Stmt col(*this, "INSERT INTO columns(node, col, type) VALUES(?1, ?2, ?3)");
    col.bind(1, id).bind(2, static_cast<int64_t>(c)).bind(3, layout[c]);
    if ((rc = col.step()) != SQLITE_DONE) return fail(rc);
  }
  node = static_cast<uint32_t>(id) | kNodeBit;
  return MATDB_OK;
}

// Empties a node but keeps it, its place in the tree and its column layout.
int Catalogue::deleteContents(uint32_t node) {
  if (const int r = checkNode(node)) return r;
  if (const int r = beginWrite()) return r;
  uint32_t child = 0;
  // Each round asks for the first child again. This ends because the memo is off while writing, so
  // a deleted child is no longer found.
  while (firstChild(node, child) == MATDB_OK) {
    if (const int r = deleteNode(child)) return r;
  }
  Stmt cells(*this, "DELETE FROM cells WHERE node = ?1");
  cells.bind(1, node & kIdMask);
  int rc = cells.step();
  if (rc != SQLITE_DONE) return fail(rc);
  Stmt rows(*this, "DELETE FROM rows WHERE node = ?1");
  rows.bind(1, node & kIdMask);
  rc = rows.step();
  return rc == SQLITE_DONE ? MATDB_OK : fail(rc);
}

// Deletes the node with all its descendants. If a step fails, the earlier deletes remain in the
// open change set until the caller rolls it back.
int Catalogue::deleteNode(uint32_t node) {
  if (const int r = checkNode(node)) return r;
  if (const int r = beginWrite()) return r;
  // The ids are collected in full first, and the block ends the query before the deletes change
  // the table it reads.
  std::vector<int64_t> ids;
  {
    Stmt st(*this,
            "WITH RECURSIVE sub(id) AS (SELECT ?1 UNION ALL"
            " SELECT n.id FROM nodes n JOIN sub ON n.parent = sub.id) SELECT id FROM sub");
    st.bind(1, node & kIdMask);
    int rc;
    while ((rc = st.step()) == SQLITE_ROW) ids.push_back(st.integer(0));
    if (rc != SQLITE_DONE) return fail(rc);
  }
  static const char* const kDelete[] = {
      "DELETE FROM cells WHERE node = ?1",
      "DELETE FROM rows WHERE node = ?1",
      "DELETE FROM columns WHERE node = ?1",
      "DELETE FROM nodes WHERE id = ?1",
      // The node as a row of other tables (its row number in its parent).
      "DELETE FROM cells WHERE row = ?2",
      "DELETE FROM rows WHERE row = ?2",
  };
  for (const int64_t id : ids) {
    for (const char* sql : kDelete) {
      Stmt st(*this, sql);
      // A node serves as a row under its local handle, so the node bit is added to match. For id 5
      // the first parameter is 5 and the second 5 with the bit set.
      st.bind(1, id).bind(2, id | kNodeBit);
      const int rc = st.step();
      if (rc != SQLITE_DONE) return fail(rc);
    }
  }
  return MATDB_OK;
}

int Catalogue::renameNode(uint32_t node, const std::wstring& name) {
  if (name.empty() || name.find(L'.') != std::wstring::npos) return MATDB_ERR_ARGUMENT;
  if (const int r = checkNode(node)) return r;
  if (const int r = beginWrite()) return r;
  // A sibling of the same name violates UNIQUE(parent, name) and comes back as MATDB_ERR_EXISTS.
  // Handles use the id and so survive the new name.
  Stmt st(*this, "UPDATE nodes SET name = ?2 WHERE id = ?1");
  st.bind(1, node & kIdMask).bindText(2, name);
  const int rc = st.step();
  return rc == SQLITE_DONE ? MATDB_OK : fail(rc);
}

// Counts layout columns, but cells may lie beyond the layout. With 3 columns laid out and a cell
// in column 4 the result is 5; an empty table without a layout gives 0.
int Catalogue::columnCount(uint32_t node, int& count) {
  return remembered(m_memo.columnCount, node, count, [&](int& out) -> int {
    if (const int r = checkNode(node)) return r;
    Stmt st(*this,
            "SELECT MAX((SELECT COUNT(*) FROM columns WHERE node = ?1),"
            " IFNULL((SELECT MAX(col) + 1 FROM cells WHERE node = ?1), 0))");
    st.bind(1, node & kIdMask);
    const int rc = st.step();
    if (rc != SQLITE_ROW) return fail(rc);
    out = static_cast<int>(st.integer(0));
    return MATDB_OK;
  });
}

int Catalogue::firstRow(uint32_t node, uint32_t& row) {
  return remembered(m_memo.firstRow, node, row, [&](uint32_t& out) -> int {
    if (const int r = checkNode(node)) return r;
    // Ordering by id walks the rows in the order they were stored, not by handle value. The row
    // column already holds the full local handle, so no bits are added.
    Stmt st(*this, "SELECT row FROM rows WHERE node = ?1 ORDER BY id LIMIT 1");
    st.bind(1, node & kIdMask);
    return stepToId(st, MATDB_ERR_END, 0, out);
  });
}

// If the given row is not in the table, the inner query yields NULL, nothing compares greater, and
// the walk ends. Removing the current row therefore ends a walk early unless its successor was
// fetched before.
int Catalogue::nextRow(uint32_t node, uint32_t row, uint32_t& next) {
  return remembered(m_memo.nextRow, std::make_pair(node, row), next, [&](uint32_t& out) -> int {
    if (const int r = checkNode(node)) return r;
    Stmt st(*this,
            "SELECT row FROM rows WHERE node = ?1 AND id > "
            "(SELECT id FROM rows WHERE node = ?1 AND row = ?2) ORDER BY id LIMIT 1");
    st.bind(1, node & kIdMask).bind(2, row);
    return stepToId(st, MATDB_ERR_END, 0, out);
  });
}

// False also covers an unknown node and a failed read, so callers that must tell these apart check
// the node first.
bool Catalogue::hasRow(uint32_t node, uint32_t row) {
  bool has = false;
  remembered(m_memo.hasRow, std::make_pair(node, row), has, [&](bool& out) -> int {
    if (const int r = checkNode(node)) return r;
    Stmt st(*this, "SELECT 1 FROM rows WHERE node = ?1 AND row = ?2");
    st.bind(1, node & kIdMask).bind(2, row);
    const int rc = st.step();
    out = rc == SQLITE_ROW;
    return rc == SQLITE_ROW || rc == SQLITE_DONE ? MATDB_OK : fail(rc);
  });
  return has;
}

// The row must be an existing node or key. Adding a row that is already there succeeds and changes
// nothing, so it keeps its place in the walk.
int Catalogue::addRow(uint32_t node, uint32_t row) {
  if (const int r = checkNode(node)) return r;
  if (row == 0) return MATDB_ERR_HANDLE;
  if (isNodeLocal(row)) {
    if (const int r = checkNode(row)) return r;
  } else {
    std::wstring text;
    if (keyText(row, text) != MATDB_OK) return MATDB_ERR_HANDLE;
  }
  if (const int r = beginWrite()) return r;
  Stmt st(*this, "INSERT OR IGNORE INTO rows(node, row) VALUES(?1, ?2)");
  st.bind(1, node & kIdMask).bind(2, row);
  const int rc = st.step();
  return rc == SQLITE_DONE ? MATDB_OK : fail(rc);
}

// Takes the row and its cells out of this table only; the key or node that the row names stays, as
// do its rows in other tables.
int Catalogue::removeRow(uint32_t node, uint32_t row) {
  if (const int r = checkNode(node)) return r;
  if (!hasRow(node, row)) return MATDB_ERR_NOT_FOUND;
  if (const int r = beginWrite()) return r;
  for (const char* sql :
       {"DELETE FROM cells WHERE node = ?1 AND row = ?2", "DELETE FROM rows WHERE node = ?1 AND row = ?2"}) {
    Stmt st(*this, sql);
    st.bind(1, node & kIdMask).bind(2, row);
    const int rc = st.step();
    if (rc != SQLITE_DONE) return fail(rc);
  }
  return MATDB_OK;
}

// Unlike removeRow this keeps the row itself and so its place in the order; only its cells go.
int Catalogue::clearRow(uint32_t node, uint32_t row) {
  if (const int r = checkNode(node)) return r;
  if (!hasRow(node, row)) return MATDB_ERR_NOT_FOUND;
  if (const int r = beginWrite()) return r;
  Stmt st(*this, "DELETE FROM cells WHERE node = ?1 AND row = ?2");
  st.bind(1, node & kIdMask).bind(2, row);
  const int rc = st.step();
  return rc == SQLITE_DONE ? MATDB_OK : fail(rc);
}

int Catalogue::readCell(uint32_t node, uint32_t row, int sub, int col, CellValue& value) {
  if (!m_db) return MATDB_ERR_NO_CATALOG;
  if (!isNodeLocal(node)) return MATDB_ERR_HANDLE;
  // The node is not checked before the query, so reading an existing cell takes a single
  // statement.
  return remembered(m_memo.cells, CellKey{node, row, sub, col}, value, [&](CellValue& out) -> int {
    Stmt st(*this, "SELECT type, value FROM cells WHERE node = ?1 AND row = ?2 AND col = ?3 AND sub = ?4");
    st.bind(1, node & kIdMask).bind(2, row).bind(3, col).bind(4, sub);
    const int rc = st.step();
    if (rc == SQLITE_DONE) {
      const int r = checkNode(node);  // only a missing cell of a known table is 12
      return r ? r : MATDB_ERR_NO_CELL;
    }
    if (rc != SQLITE_ROW) return fail(rc);
    out.type = static_cast<int>(st.integer(0));
    // The type stored with the cell, not the column layout, decides which field is filled. Types
    // other than text, integer and handle are read as real, and writeCell stores them the same
    // way.
    switch (out.type) {
      case kCellText: out.text = st.text(1); break;
      case kCellInt:
      case kCellHandle: out.integer = st.integer(1); break;
      default: out.real = st.real(1); break;
    }
    return MATDB_OK;
  });
}

int Catalogue::writeCell(uint32_t node, uint32_t row, int sub, int col, const CellValue& value) {
  if (const int r = checkNode(node)) return r;
  if (row == 0 || col < 0 || sub < 0) return MATDB_ERR_ARGUMENT;
  // Checks the row handle, adds the row when it is missing and opens the change set, so the insert
  // below runs inside it.
  if (const int r = addRow(node, row)) return r;
  // An existing cell is replaced together with its type, so a text cell may become a number. The
  // type is not compared with the column layout.
  Stmt st(*this,
          "INSERT INTO cells(node, row, col, sub, type, value) VALUES(?1, ?2, ?3, ?4, ?5, ?6)"
          " ON CONFLICT(node, row, col, sub) DO UPDATE SET type = excluded.type, value = excluded.value");
  st.bind(1, node & kIdMask).bind(2, row).bind(3, col).bind(4, sub).bind(5, value.type);
  switch (value.type) {
    case kCellText: st.bindText(6, value.text); break;
    case kCellInt:
    case kCellHandle: st.bind(6, value.integer); break;
    default: st.bindReal(6, value.real); break;
  }
  const int rc = st.step();
  return rc == SQLITE_DONE ? MATDB_OK : fail(rc);
}

int Catalogue::keyText(uint32_t local, std::wstring& text) {
  if (!m_db) return MATDB_ERR_NO_CATALOG;
  // A node used as a row has its node name as key text. Any failure to read that name is reported
  // as a missing key.
  if (isNodeLocal(local)) return nodeName(local, text) == MATDB_OK ? MATDB_OK : MATDB_ERR_NO_KEY;
  return remembered(m_memo.keyText, local, text, [&](std::wstring& out) -> int {
    Stmt st(*this, "SELECT text FROM keys WHERE id = ?1");
    st.bind(1, local);
    const int rc = st.step();
    if (rc == SQLITE_DONE) return MATDB_ERR_NO_KEY;
    if (rc != SQLITE_ROW) return fail(rc);
    out = st.text(0);
    return MATDB_OK;
  });
}

// The stored text must match exactly. A text that is not there gives MATDB_ERR_NO_KEY and leaves
// local unchanged when the memo is on or off alike.
int Catalogue::findKey(const std::wstring& text, uint32_t& local) {
  if (!m_db) return MATDB_ERR_NO_CATALOG;
  return remembered(m_memo.keyByText, text, local, [&](uint32_t& out) -> int {
    Stmt st(*this, "SELECT id FROM keys WHERE text = ?1");
    st.bindText(1, text);
    return stepToId(st, MATDB_ERR_NO_KEY, 0, out);
  });
}

// A text that exists already gives its old handle and needs no write, so this also works for known
// keys in a write-protected catalogue.
int Catalogue::createKey(const std::wstring& text, uint32_t& local) {
  if (text.empty()) return MATDB_ERR_ARGUMENT;
  if (findKey(text, local) == MATDB_OK) return MATDB_OK;
  if (const int r = beginWrite()) return r;
  Stmt st(*this, "INSERT INTO keys(text) VALUES(?1)");
  st.bindText(1, text);
  const int rc = st.step();
  if (rc != SQLITE_DONE) return fail(rc);
  const int64_t id = sqlite3_last_insert_rowid(m_db);
  // The same limit as for nodes: a larger id would run into the bits that a handle uses for other
  // things.
  if (id <= 0 || id > static_cast<int64_t>(kIdMask)) {
    Stmt undo(*this, "DELETE FROM keys WHERE id = ?1");
    undo.bind(1, id).step();
    return MATDB_ERR_IO;
  }
  local = static_cast<uint32_t>(id);
  return MATDB_OK;
}

// Searches column 0, sub-index 0 of the top-level table "Artikel", text cells only. If several
// rows carry the number, the row stored first wins.
int Catalogue::findArticle(const std::wstring& number, uint32_t& row) {
  if (!m_db) return MATDB_ERR_NO_CATALOG;
  return remembered(m_memo.articleByNumber, number, row, [&](uint32_t& out) -> int {
    Stmt st(*this,
            "SELECT c.row FROM cells c JOIN nodes n ON n.id = c.node"
            " JOIN rows r ON r.node = c.node AND r.row = c.row"
            " WHERE n.parent = 0 AND n.name = 'Artikel' AND c.col = 0 AND c.sub = 0"
            " AND c.type = 1 AND c.value = ?1 ORDER BY r.id LIMIT 1");
    st.bindText(1, number);
    return stepToId(st, MATDB_ERR_NOT_FOUND, 0, out);
  });
}

// Returns the cached statement or prepares and keeps a new one. The cache owns it, so callers must
// not finalize it, and two live Stmt objects with the same SQL would share one cursor.
sqlite3_stmt* Catalogue::prepared(const char* sql, int& rc) {
  if (!m_db) {
    rc = SQLITE_MISUSE;
    return nullptr;
  }
  auto it = m_statements.find(sql);
  if (it != m_statements.end()) {
    rc = SQLITE_OK;
    return it->second;
  }
  sqlite3_stmt* st = nullptr;
  rc = sqlite3_prepare_v2(m_db, sql, -1, &st, nullptr);
  if (rc != SQLITE_OK) {
    sqlite3_finalize(st);
    return nullptr;
  }
  m_statements.emplace(sql, st);
  return st;
}

// Must run before the connection is closed or replaced, and while no Stmt is alive, since a Stmt
// resets its statement when it ends.
void Catalogue::finalizeStatements() {
  for (auto& [sql, st] : m_statements) sqlite3_finalize(st);
  m_statements.clear();
}

int Catalogue::setReadOnlyFlag(bool readOnly) {
  if (const int r = beginWrite()) return r;
  // name is the primary key of meta, so an existing entry is replaced and no second one appears.
  Stmt st(*this, "INSERT OR REPLACE INTO meta(name, value) VALUES('readonly', ?1)");
  st.bind(1, readOnly ? 1 : 0);
  const int rc = st.step();
  if (rc != SQLITE_DONE) return fail(rc);
  m_readOnlyFlag = readOnly;
  return MATDB_OK;
}

// ---------------------------------------------------------------- store

namespace {

// Reads the Linux link to the running program. An empty path means that the link could not be
// read, and the caller then leaves this folder out.
fs::path exeFolder() {
  std::error_code ec;
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::path() : exe.parent_path();
}

// One file with the extension is enough; it is not opened. A folder that is missing or cannot be
// read counts as holding none.
bool holdsCatalogue(const fs::path& folder) {
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) return false;
  for (const auto& e : fs::directory_iterator(folder, ec))
    if (e.path().extension() == ".mmd") return true;
  return false;
}

}  // namespace

// The single store is built on the first call and destroyed at the end of the process.
Store& Store::instance() {
  static Store store;
  return store;
}

Store::Store() {
  // Catalogue folder: VX_MATDB_DIR, else the first of <installation>/Matdb
  // and <program folder>/../data/Matdb that holds a catalogue file.
  fs::path folder;
  if (const char* dir = std::getenv("VX_MATDB_DIR"); dir && *dir) {
    folder = dir;
  } else {
    std::vector<fs::path> candidates;
    if (const char* root = std::getenv("VX_INSTALL_ROOT"); root && *root)
      candidates.push_back(fs::path(root) / "Matdb");
    if (const fs::path exe = exeFolder(); !exe.empty()) candidates.push_back(exe.parent_path() / "data" / "Matdb");
    for (const auto& c : candidates)
      if (holdsCatalogue(c)) {
        folder = c;
        break;
      }
    // If no candidate holds a catalogue, the first is taken anyway, so that files put there later
    // are found.
    if (folder.empty() && !candidates.empty()) folder = candidates.front();
  }
  // The user catalogue lies beside the others unless its own folder is set.
  fs::path user = folder;
  if (const char* dir = std::getenv("VX_MATDB_USER_DIR"); dir && *dir) user = dir;
  m_catalogueFolder = folder;
  m_userFolder = user;
  // Slots are used from 1 to kMaxSlot. Slot 0 stays empty, because catalogue 0 means none.
  m_slots.resize(kMaxSlot + 1);
}

// Pending changes of all catalogues are committed at the end of the process, with no one left to
// read an error.
Store::~Store() { closeAll(true); }

// Saves and closes all catalogues and then points the store at new folders. No catalogue is
// current afterwards, and the next lookup scans again.
void Store::setFolders(const fs::path& catalogues, const fs::path& user) {
  closeAll(true);
  m_catalogueFolder = catalogues;
  m_userFolder = user.empty() ? catalogues : user;
  m_scanned = false;
  // The remembered time stamps belong to the old folder and say nothing about the new one.
  m_missed.clear();
  m_current = 0;
  // Catalogues stay in their slots so that handles keep their meaning;
  // their files are looked up again.
  for (auto& c : m_slots)
    if (c) {
      // This destroys the old object, so Catalogue pointers obtained before are invalid; handles
      // and slot numbers remain usable. The new object starts closed and must be told again about
      // a running read scope.
      c = std::make_unique<Catalogue>(c->name(), fileFor(c->name()), c->slot(), c->name() == L"USER");
      c->setReadScope(m_readScopes > 0);
    }
}

int Store::closeAll(bool commit) {
  int result = MATDB_OK;
  for (auto& c : m_slots) {
    if (c) {
      std::wstring message;
      // All catalogues are closed even after a failure, but only the first error is recorded and
      // returned.
      if (const int r = c->close(commit, message); r && !result) result = setError(r, message);
    }
  }
  return result;
}

std::vector<Catalogue*> Store::all() const {
  std::vector<Catalogue*> list;
  for (const auto& c : m_slots)
    if (c) list.push_back(c.get());
  return list;
}

// Only the catalogue named USER is looked for in the user folder: "Holz" gives Holz.mmd in the
// catalogue folder.
fs::path Store::fileFor(const std::wstring& name) const {
  const fs::path file = fs::path(toUtf8(name) + ".mmd");
  return (name == L"USER" ? m_userFolder : m_catalogueFolder) / file;
}

// Rebuilds the order of the catalogues from the folder. A known name keeps its slot and its
// object, open or not. A catalogue whose file has vanished leaves the order but keeps its slot, so
// its number is not given to another.
void Store::scan() {
  std::vector<std::wstring> names;
  std::error_code ec;
  if (fs::is_directory(m_catalogueFolder, ec)) {
    for (const auto& e : fs::directory_iterator(m_catalogueFolder, ec)) {
      if (e.path().extension() != ".mmd" || !e.is_regular_file(ec)) continue;
      const std::wstring name = fromUtf8(e.path().stem().string().c_str());
      if (name != L"USER" && isValidName(name)) names.push_back(name);
    }
  }
  std::sort(names.begin(), names.end());
  // USER is left out of the search above and put in front here, so it appears exactly once, even
  // before its file exists. Files B and A give the order USER, A, B.
  names.insert(names.begin(), L"USER");
  m_order.clear();
  for (const auto& name : names) {
    auto it = m_slotByName.find(name);
    MATCATALOG slot = 0;
    if (it != m_slotByName.end()) {
      slot = it->second;
    } else {
      for (int s = 1; s <= kMaxSlot; ++s)
        if (!m_slots[s]) {
          slot = s;
          break;
        }
      if (slot == 0) break;  // more catalogues than handles can tell apart
      m_slots[slot] = std::make_unique<Catalogue>(name, fileFor(name), slot, name == L"USER");
      m_slots[slot]->setReadScope(m_readScopes > 0);
      m_slotByName[name] = slot;
    }
    m_order.push_back(slot);
  }
  m_scanned = true;
}

// Counts in scan order from 0, so index 0 is the user catalogue. An index outside the list gives
// 0, which ends a caller's loop.
MATCATALOG Store::catalogAt(int index) {
  if (!m_scanned) scan();
  if (index < 0 || index >= static_cast<int>(m_order.size())) return 0;
  return m_order[static_cast<size_t>(index)];
}

MATCATALOG Store::catalogByName(const std::wstring& name) {
  if (!isValidName(name)) return 0;
  if (!m_scanned) scan();
  auto find = [&]() -> MATCATALOG {
    for (MATCATALOG slot : m_order)
      if (m_slots[slot]->name() == name) return slot;
    return 0;
  };
  MATCATALOG slot = find();
  if (slot != 0) return slot;
  // A file may have been added since: the folder is scanned again, but a name missed before is
  // looked for again only once the folder's time stamp has changed.
  std::error_code ec;
  // The stamp is read before the scan. A file added during the scan then leaves a newer stamp on
  // the folder, and the next lookup scans again rather than trusting the miss.
  const fs::file_time_type stamp = fs::last_write_time(m_catalogueFolder, ec);
  // If the time stamp cannot be read, nothing is skipped or remembered, and each missed lookup
  // scans.
  if (!ec) {
    const auto missed = m_missed.find(name);
    if (missed != m_missed.end() && missed->second == stamp) return 0;
  }
  scan();
  slot = find();
  if (slot == 0 && !ec) m_missed[name] = stamp;
  return slot;
}

// Null for a number out of range and for a slot not in use. The store keeps ownership of the
// object.
Catalogue* Store::get(MATCATALOG slot) {
  if (slot < 1 || slot > kMaxSlot) return nullptr;
  return m_slots[static_cast<size_t>(slot)].get();
}

// Files are opened only here, on first use. Calling this for an open catalogue is cheap, and a
// failure is recorded for FormatMatError.
int Store::ensureOpen(MATCATALOG slot) {
  Catalogue* c = get(slot);
  if (!c) return setError(MATDB_ERR_NO_CATALOG, L"Kein Katalog ausgewählt.");
  std::wstring message;
  const int r = c->open(message);
  return r ? setError(r, message) : MATDB_OK;
}

// A handle carries its catalogue's slot, so the right file is found and opened without a current
// catalogue. A null result always comes with an error code.
Catalogue* Store::openedForHandle(MATHANDLE h, int& error) {
  const int slot = slotOf(h);
  Catalogue* c = get(slot);
  if (!c || localOf(h) == 0) {
    error = MATDB_ERR_HANDLE;
    return nullptr;
  }
  error = ensureOpen(slot);
  return error ? nullptr : c;
}

// Scopes may nest. Only the first one switches the catalogues over; their read transactions start
// later, at the first remembered read.
void Store::beginReadScope() {
  if (m_readScopes++ == 0)
    for (auto& c : m_slots)
      if (c) c->setReadScope(true);
}

void Store::endReadScope() {
  // Only the end of the outermost scope has an effect, and a surplus call is ignored so that the
  // counter does not go below zero.
  if (m_readScopes == 0 || --m_readScopes > 0) return;
  for (auto& c : m_slots)
    if (c) c->setReadScope(false);
}

// Returns the code it was given, so that callers can record an error and return it in one
// statement. Success does not clear the old entry.
int Store::setError(int code, const std::wstring& message) {
  m_lastError = code;
  m_lastMessage = message;
  return code;
}

}  // namespace matdb::detail

// Inside of the database (internal): objects by handle with their open state,
// symbol tables, header variables, transaction frames and the reader's state.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <map>
#include <unordered_map>
#include <memory>
#include <set>
#include <string>
#include <functional>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "arx/arx.h"

namespace afx {
class FileBeside;
}

struct AcDbDxfClassEntry {
  std::wstring dxfName, cppName, appName;
  int proxyFlags = 0;
  bool wasProxy = false, isEntity = false;
};

// Reader state shared with the objects while a file is read.
struct AcDbReadContext {
  bool createMissingRecords = false;
  std::vector<std::pair<int, std::wstring>> notes;  // line, text
  int currentLine = 0;
  // The record handles a file without block records names as its spaces'
  // owners (the "BLOCK" heads' 330): model space, paper space.
  AcDbHandle spaceOwners[2];
};

struct AcDbDatabaseImpl {
  explicit AcDbDatabaseImpl(AcDbDatabase* db) : self(db) {}

  struct Entry {
    std::unique_ptr<AcDbObject> obj;
    int readers = 0;
    bool writer = false;
    bool proxy = false;  // obj is a proxy object or entity (its class never changes)
  };
  // The handles of the objects made in a transaction. New handles come in rising order: those are
  // a sorted list, appended to; any other (a handle asked for below them) goes to a set beside.
  class CreatedHandles {
   public:
    void insert(std::uint64_t h) {
      if (m_rising.empty() || h > m_rising.back())
        m_rising.push_back(h);
      else if (!std::binary_search(m_rising.begin(), m_rising.end(), h))
        m_other.insert(h);
    }
    bool count(std::uint64_t h) const {
      return std::binary_search(m_rising.begin(), m_rising.end(), h) || (!m_other.empty() && m_other.count(h));
    }
    // Every handle, in rising order.
    template <class F>
    void forEach(F f) const {
      auto o = m_other.begin();
      for (std::uint64_t h : m_rising) {
        for (; o != m_other.end() && *o < h; ++o) f(*o);
        f(h);
      }
      for (; o != m_other.end(); ++o) f(*o);
    }

   private:
    std::vector<std::uint64_t> m_rising;
    std::set<std::uint64_t> m_other;
  };
  struct Frame {
    std::map<std::uint64_t, std::unique_ptr<AcDbObject>> snaps;
    CreatedHandles created;
    std::vector<std::pair<std::wstring, AcDbTypedValueArray>> header;
    AcDbHandle clayer;
  };

  // Objects by handle: ordered for writing and walking, hashed for lookups. New handles come in
  // rising order: their entries are appended to blocks that never move (no node per object); an
  // entry below the largest (objects read out of handle order, a handle asked for) goes to an
  // ordered map beside. An entry taken out of a block stays as a gap (no object) until its handle
  // comes again.
  class ObjectTable {
   public:
    using Item = std::pair<std::uint64_t, Entry>;
    Entry* find(std::uint64_t h) const {
      // The newest objects (those a command works on) lie in a run of handles without gaps at the
      // blocks' end: found there by place, without the index. An entry of the blocks is indexed
      // exactly while it holds an object.
      if (m_used > 0) {
        const std::uint64_t last = at(m_used - 1).first;
        if (h <= last && last - h < kRecent && last - h < m_used) {
          Item& item = at(m_used - 1 - (last - h));
          if (item.first == h) return item.second.obj ? &item.second : nullptr;
        }
      }
      return m_index.find(h);
    }
    // Room in the index for this many entries (a file read knows about how many it holds).
    void reserve(std::size_t entries) { m_index.reserve(entries); }
    // Asks the memory for the place where find(h) looks first.
    void prefetch(std::uint64_t h) const { m_index.prefetch(h); }
    // The entry of h, and whether it was added now.
    std::pair<Entry*, bool> try_emplace(std::uint64_t h);
    void erase(std::uint64_t h);
    void clear() {
      m_index.clear();
      m_blocks.clear();
      m_used = 0;
      m_other.clear();
      m_live = 0;
    }
    std::size_t size() const { return m_live; }

    // Walks the entries in handle order (the blocks' and the map's merged), skipping gaps.
    template <bool Const>
    class Walk {
     public:
      using Table = std::conditional_t<Const, const ObjectTable, ObjectTable>;
      using Other = std::conditional_t<Const, std::map<std::uint64_t, Item>::const_iterator,
                                       std::map<std::uint64_t, Item>::iterator>;
      using Ref = std::conditional_t<Const, const Item&, Item&>;
      Walk(Table* t, std::size_t pos, Other other) : m_t(t), m_pos(pos), m_other(other) { skipGaps(); }
      Ref operator*() const { return fromBlock() ? m_t->at(m_pos) : m_other->second; }
      auto* operator->() const { return &**this; }
      Walk& operator++() {
        if (fromBlock())
          ++m_pos;
        else
          ++m_other;
        skipGaps();
        return *this;
      }
      bool operator==(const Walk& o) const { return blockPos() == o.blockPos() && m_other == o.m_other; }
      bool operator!=(const Walk& o) const { return !(*this == o); }

     private:
      bool fromBlock() const {
        if (m_pos >= m_t->m_used) return false;
        return m_other == m_t->m_other.end() || m_t->at(m_pos).first < m_other->first;
      }
      std::size_t blockPos() const { return m_pos < m_t->m_used ? m_pos : SIZE_MAX; }
      void skipGaps() {
        while (m_pos < m_t->m_used && !m_t->at(m_pos).second.obj) ++m_pos;
      }
      Table* m_t;
      std::size_t m_pos;
      Other m_other;
    };
    using iterator = Walk<false>;
    using const_iterator = Walk<true>;
    iterator begin() { return iterator(this, 0, m_other.begin()); }
    iterator end() { return iterator(this, SIZE_MAX, m_other.end()); }
    const_iterator begin() const { return const_iterator(this, 0, m_other.begin()); }
    const_iterator end() const { return const_iterator(this, SIZE_MAX, m_other.end()); }

   private:
    // Entries by handle in one array (open addressing, linear probing, no tombstones): a slot is
    // the pointer to the item, whose handle a probe compares, with 16 bits of the handle's hash in
    // the pointer's unused top bits, so that a probe past another handle reads no item. Should an
    // item lie above 2^48, the slots hold bare pointers from then on.
    class Index {
     public:
      Entry* find(std::uint64_t h) const {
        if (m_slots.empty()) return nullptr;
        const std::uint64_t tag = tagOf(h);
        for (std::size_t i = home(h);; i = (i + 1) & mask()) {
          const std::uint64_t slot = m_slots[i];
          if (!slot) return nullptr;
          if (!m_bare && (slot & kTagMask) != tag) continue;
          Item* item = itemOf(slot);
          if (item->first == h) return &item->second;
        }
      }
      void prefetch(std::uint64_t h) const {
        if (!m_slots.empty()) __builtin_prefetch(&m_slots[home(h)]);
      }
      void insert(Item* item);
      void reserve(std::size_t entries);
      void erase(std::uint64_t h);
      void clear() {
        m_slots.clear();
        m_count = 0;
      }

     private:
      static constexpr int kTagShift = 48;
      static constexpr std::uint64_t kTagMask = ~std::uint64_t(0) << kTagShift;
      std::uint64_t tagOf(std::uint64_t h) const {
        return m_bare ? 0 : (h * 0x9E3779B97F4A7C15ull) >> kTagShift << kTagShift;
      }
      Item* itemOf(std::uint64_t slot) const {
        return reinterpret_cast<Item*>(static_cast<std::uintptr_t>(m_bare ? slot : slot & ~kTagMask));
      }
      std::size_t mask() const { return m_slots.size() - 1; }
      // Runs of eight handles in a row keep neighbouring slots (objects are
      // mostly visited in handle order); the runs themselves are scattered.
      std::size_t home(std::uint64_t h) const {
        return (((h >> 3) * 0x9E3779B97F4A7C15ull >> 20 << 3) | (h & 7)) & mask();
      }
      // To `size` slots (a power of two), else to twice as many.
      void grow(std::size_t size = 0);
      void place(Item* item);
      std::vector<std::uint64_t> m_slots;  // size a power of two; 0: free
      std::size_t m_count = 0;
      bool m_bare = false;  // slots without tags
    };

    static constexpr std::size_t kBlockBits = 12;   // entries a block: 4096
    static constexpr std::uint64_t kRecent = 4096;  // handles below the newest found by place
    static constexpr std::uint64_t kGapRun = 2;     // skipped handles kept as gaps below a new one
    Item& at(std::size_t pos) const { return m_blocks[pos >> kBlockBits][pos & ((1u << kBlockBits) - 1)]; }
    // Place of h among the blocks' entries; m_used when it has none.
    std::size_t placeOf(std::uint64_t h) const;

    std::vector<std::unique_ptr<Item[]>> m_blocks;
    std::size_t m_used = 0;  // entries of the blocks (gaps too)
    std::map<std::uint64_t, Item> m_other;
    std::size_t m_live = 0;
    Index m_index;
  };

  AcDbDatabase* self;
  ObjectTable objects;
  std::uint64_t handseed = 1;
  AcDbHandle nod, modelSpace, paperSpace, clayer;
  std::map<std::wstring, AcDbHandle, std::less<>> tables;  // by DXF table name, upper case
  std::uint64_t tablesChanged = 0;                         // counts the changes of `tables`
  // This database among all made in the process (a look-up kept by a thread names it).
  const std::uint64_t serial = nextSerial();
  static std::uint64_t nextSerial();
  std::vector<std::pair<std::wstring, AcDbTypedValueArray>> header;
  std::vector<AcDbDxfClassEntry> classes;  // CLASSES entries read from a file
  // Of the file read: version ($ACADVER), code page ($DWGCODEPAGE) and the
  // sections the database does not model, kept to be written back unchanged.
  std::wstring dxfVersion, dxfCodePage;
  std::vector<std::pair<std::wstring, std::vector<AcDbDxfGroup>>> dxfSections;
  // Of the file read: the comments (group 999) before its first group.
  std::vector<std::wstring> dxfHeadComments;
  std::wstring fileName;
  std::unique_ptr<AcDbTransactionManager> tm;
  std::vector<Frame> frames;
  // The process-wide change count at the latest change (AcDbDatabase::changeStamp).
  std::uint64_t changed = 0;
  void noteChange();

  static AcDbDatabaseImpl* of(const AcDbDatabase* db) { return db ? db->impl() : nullptr; }

  Entry* entry(AcDbHandle h);
  AcDbObject* find(AcDbHandle h) const;
  template <class T>
  T* findAs(AcDbHandle h) const {
    return T::cast(find(h));
  }
  AcDbObjectId id(AcDbHandle h) const { return AcDbObjectId(self, h); }

  Acad::ErrorStatus open(AcDbObject*& obj, AcDbHandle h, AcDb::OpenMode mode, bool openErased);
  // A proxy whose class is registered by now (a library loaded after the
  // drawing was read) becomes an object of that class in place, read from
  // its kept groups; it stays a proxy while open, while a transaction may
  // restore it, or when its groups are refused.
  void resolveProxy(Entry& e);
  Acad::ErrorStatus close(AcDbObject* obj);
  // Adds a new object: handle (the wanted one when given and free), owner;
  // opens it for write unless told otherwise.
  Acad::ErrorStatus add(AcDbObject* obj, AcDbHandle owner, AcDbHandle wanted = AcDbHandle(), bool openForWrite = true);
  void noteWrite(AcDbObject* obj);
  AcDbHandle makeSeqend(AcDbEntity* owner);
  void setErased(AcDbObject* obj, bool erased);
  void clear();
  void buildDefault();

  // Symbol tables.
  AcDbHandle table(std::wstring_view dxfName) const;
  AcDbSymbolTable* tableObj(std::wstring_view dxfName) const;
  AcDbHandle findRecord(std::wstring_view tableName, const std::wstring& name) const;
  // The same in table t by the records found before (not the reader's index).
  AcDbHandle findNamedRecord(const AcDbSymbolTable* t, const std::wstring& name) const;
  std::wstring recordName(AcDbHandle h) const;
  // The record's name where it is held, else an empty text (not copied: for writing it out).
  const std::wstring& recordNameText(AcDbHandle h) const;
  // The handles of a block's entities as it holds them (erased ones too), not copied.
  static const std::vector<AcDbHandle>& entityHandles(const AcDbBlockTableRecord& rec) { return rec.m_entities; }
  // The handles of a block reference's attributes and of a polyline's vertices (erased ones too),
  // not copied.
  static const std::vector<AcDbHandle>& attributeHandles(const AcDbBlockReference& ref) { return ref.m_attributes; }
  static const std::vector<AcDbHandle>& vertexHandles(const AcDbPolylineWithVertices& pl) { return pl.m_vertices; }
  // An entity's layer record and a new entity's records set before it is added (found by name
  // already): adding it takes them as they are.
  static AcDbHandle layerOf(const AcDbEntity& e) { return e.m_layer; }
  static void presetRecords(AcDbEntity& e, AcDbHandle layer, AcDbHandle linetype) {
    e.m_layer = layer;
    e.m_pendingLayer.clear();
    e.m_linetype = linetype;
    e.m_pendingLinetype.clear();
  }
  // While it lives the drawing is not changed on this thread (it is being written): the names that
  // recordNameText finds are kept for the next look-up of the same record.
  class FixedNamesScope {
   public:
    explicit FixedNamesScope(const AcDbDatabaseImpl& db);
    ~FixedNamesScope();
    FixedNamesScope(const FixedNamesScope&) = delete;
    FixedNamesScope& operator=(const FixedNamesScope&) = delete;

   private:
    const AcDbDatabaseImpl* m_before;
  };
  // Adds a record to a table directly (reader and default drawing).
  AcDbHandle addRecord(const std::wstring& tableName, AcDbSymbolTableRecord* rec, AcDbHandle wanted = AcDbHandle());

  // DXF.
  // The DXF text; `problems` gets the values that no reader would take back.
  std::string writeDxf(std::vector<std::wstring>* problems = nullptr) const;
  // The same written on into the file as it is made.
  void writeDxf(afx::FileBeside& file, std::vector<std::wstring>& problems, AcDbDxfTextWatch* watch = nullptr) const;
  // The file written beside its target and renamed over it (see AcDbDatabase::dxfOut).
  Acad::ErrorStatus dxfOutFile(const wchar_t* fileName, std::wstring* why, AcDbDxfTextWatch* watch) const;
  // `mapped`: the bytes are a file mapped into memory (see dxfIn).
  bool readDxf(std::string_view bytes, AcDbDxfReadReport& report, bool mapped = false);
  // Creates what every drawing needs and the file lacked (after reading).
  void ensureStructure(AcDbReadContext& ctx);
  bool reading = false;
  // While a file is read, records are found by name through an index per
  // table (records are neither renamed nor erased then): entities name the
  // same few layers again and again, and a drawing may hold many blocks.
  struct RecordIndex {
    size_t indexed = 0;                                   // records of the table taken into byName
    std::unordered_map<std::wstring, AcDbHandle> byName;  // upper-case name -> first record
  };
  bool cacheRecords = false;
  mutable std::map<std::wstring, RecordIndex, std::less<>> foundRecords;
  // The last records found so, by the name as asked: the next entity names the same layer and
  // style nearly always. The objects are held as found: a read neither erases nor deletes a table
  // or a record it has added.
  struct FoundRecord {
    std::uint64_t tablesChanged = 0;  // `tables` as it was then
    std::wstring tableName, name;
    const AcDbSymbolTable* table = nullptr;
    size_t records = 0;  // of the table then
    const AcDbSymbolTableRecord* found = nullptr;
    AcDbHandle record;
  };
  mutable FoundRecord lastFound[8];
  mutable size_t nextFound = 0;
  // Otherwise the records found before, per table by upper-case name: a kept record's name is
  // its own in its table, so one that still has it, is kept and is owned by the table is the
  // record of that name; any other entry is passed over and the list decides.
  mutable std::unordered_map<const AcDbSymbolTable*, std::unordered_map<std::wstring, AcDbHandle>> knownRecords;
  // The same answers by the name as it was asked (no upper-case copy made): an entry stands only
  // while the table's entry above is the one it was taken from (a table's are dropped whenever one
  // of its entries above is).
  mutable std::unordered_map<const AcDbSymbolTable*, std::unordered_map<std::wstring, AcDbHandle>> askedRecords;

  // Transactions.
  void startFrame();
  void commitFrame();
  void abortFrame();
};

AcDbReadContext*& acdbCurrentReadContext();
// Hands the body groups of an object (after handle, extension dictionary and
// owner, before the extended data) to the object as the DXF reader does;
// false with the filer's error when the groups are refused.
bool arxiReadBody(AcDbDatabase* db, AcDbObject* obj, std::vector<AcDbDxfGroup> body, AcDbDxfMessage& error);
// The codes of groups the object does not take go to notKept when given; `reals` as the filer's;
// `entityMarks`, where given, beside each group: for a marker (group 100), whether it is the
// entity's ("AcDbEntity").
bool arxiReadBody(AcDbDatabase* db, AcDbObject* obj, const AcDbDxfGroup* body, size_t count, AcDbDxfMessage& error,
                  std::vector<int>* notKept = nullptr, const double* reals = nullptr,
                  const std::uint8_t* entityMarks = nullptr);
// The real number of a group's value as AcDbDxfFiler::toDouble reads it; false where it refuses it.
bool arxiParseReal(const std::wstring& value, double& v);
// A handle's hexadecimal text as AcDbDxfFiler::toHandle reads it; false where it refuses it.
bool arxiParseHandle(const std::wstring& text, std::uint64_t& v);
// Resolves a record name of a table; when missing during a read the record
// is created (and noted), otherwise the null handle is answered.
AcDbHandle acdbResolveRecord(AcDbDatabaseImpl* impl, std::wstring_view table, const std::wstring& name);

// Names that come from a file or another drawing are kept as they are:
// setName's check guards the names the system itself creates, and other
// programs write names it refuses ("ROHR:TWK", "TW/WC"). A name that no
// record can hold (empty, or with a NUL character, which every caller
// passing names as C strings would cut) is refused: false.
bool arxiNameKeepable(const std::wstring& name);
// The class registered for a DXF type name; none for a name holding NUL, which
// the registry would see cut at the NUL ("SEQEND" + NUL is no sequence end).
inline AcRxClass* arxiClassByDxfName(const std::wstring& name) {
  return name.find(L'\0') == std::wstring::npos ? acrxFindClassByDxfName(name.c_str()) : nullptr;
}
bool arxiKeepName(AcDbSymbolTableRecord* rec, const std::wstring& name);
// A name as a message shows it: NUL as "^@".
std::wstring arxiShownName(const std::wstring& name);

// A normal read from DXF: kept as written when it is a unit vector (so that
// writing it again gives the same text), else normalised; zero gives +z.
inline AcGeVector3d arxiReadNormal(AcDbDxfFiler* f, const AcDbDxfGroup& g) {
  AcGeVector3d v = f->readPoint(g).asVector();
  double len = v.length();
  if (len < 1e-12) return AcGeVector3d::kZAxis;
  if (std::fabs(len - 1.0) < 1e-9) return v;
  return v / len;
}

// In a member of a database object: returns the error when the object is not
// open for writing.
#define CHECK_WRITE()                                                               \
  do {                                                                              \
    if (Acad::ErrorStatus es_ = assertWriteEnabled(); es_ != Acad::eOk) return es_; \
  } while (0)

// DXF writing (text) and reading (text and binary, any code page) of a whole
// database.
#include "afx/encoding.h"
#include "afx/shown.h"
#include <algorithm>
#include <array>
#include <bit>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <exception>
#include <filesystem>
#include <exception>
#include <fstream>
#include <limits>
#include <mutex>
#include <new>
#include <optional>
#include <set>
#include <sstream>
#include <thread>
#include <unordered_map>
#include <utility>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "afx/safefile.h"
#include "codepage.h"
#include "dbimpl.h"
#include "strutil.h"

using Acad::ErrorStatus;

namespace {

const wchar_t* kTableOrder[] = {L"VPORT", L"LTYPE", L"LAYER",    L"STYLE",       L"VIEW",
                                L"UCS",   L"APPID", L"DIMSTYLE", L"BLOCK_RECORD"};

struct BuiltInClass {
  const wchar_t *dxf, *cpp;
  bool entity;
};
const BuiltInClass kBuiltInClasses[] = {
    {L"ACDBDICTIONARYWDFLT", L"AcDbDictionaryWithDefault", false},
    {L"ACDBPLACEHOLDER", L"AcDbPlaceHolder", false},
    {L"LAYOUT", L"AcDbLayout", false},
    {L"DICTIONARYVAR", L"AcDbDictionaryVar", false},
    {L"TABLESTYLE", L"AcDbTableStyle", false},
    {L"MATERIAL", L"AcDbMaterial", false},
    {L"VISUALSTYLE", L"AcDbVisualStyle", false},
    {L"SCALE", L"AcDbScale", false},
    {L"MLEADERSTYLE", L"AcDbMLeaderStyle", false},
    {L"SORTENTSTABLE", L"AcDbSortentsTable", false},
    {L"WIPEOUTVARIABLES", L"AcDbWipeoutVariables", false},
    {L"IMAGEDEF", L"AcDbRasterImageDef", false},
    {L"IMAGEDEF_REACTOR", L"AcDbRasterImageDefReactor", false},
    {L"RASTERVARIABLES", L"AcDbRasterVariables", false},
    {L"HATCH", L"AcDbHatch", true},
    {L"LWPOLYLINE", L"AcDbPolyline", true},
    {L"IMAGE", L"AcDbRasterImage", true},
    {L"WIPEOUT", L"AcDbWipeout", true},
};

std::atomic<AcDbDxfProgress> g_dxfProgress{nullptr};

// The share of a read or write, reported once per percent; 100 only when done.
class DxfShare {
 public:
  DxfShare(bool writing, size_t total, bool told = true)
      : m_report(told ? g_dxfProgress.load() : nullptr), m_writing(writing), m_total(total) {}
  void at(size_t done) {
    if (!m_report || m_total == 0) return;
    const int percent = static_cast<int>(std::min<size_t>(done, m_total) * 99 / m_total);
    if (percent > m_last) m_report(m_writing, m_last = percent);
  }
  void done() {
    if (m_report && m_last < 100) m_report(m_writing, m_last = 100);
  }

 private:
  AcDbDxfProgress m_report;
  bool m_writing;
  size_t m_total;
  int m_last = -1;
};

// ------------------------------------------------------------------ writer

// Versions written: the version read when it is one of these, else the
// nearest (files before AC1015 are written as AC1015).
const wchar_t* kVersions[] = {L"AC1015", L"AC1018", L"AC1021", L"AC1024", L"AC1027", L"AC1032"};

std::wstring writtenVersion(const std::wstring& read) {
  for (const wchar_t* v : kVersions)
    if (read == v) return v;
  return read > kVersions[std::size(kVersions) - 1] ? kVersions[std::size(kVersions) - 1] : kVersions[0];
}

// A writer into a file hands its text on in pieces of about this size.
constexpr size_t kDxfWritePiece = 1 << 22;
// A block of at least two ranges of this many entities written into a file is made on two
// threads, a range at a time, at most kRangesAhead ranges ahead of the one written.
constexpr size_t kRangeEntities = 1024;
constexpr size_t kRangesAhead = 8;

// The text being made: its room grows by doubling (untouched until written) and its length is kept
// apart, so a group goes in with plain stores (no length and terminator kept per append).
class DxfText {
 public:
  DxfText() = default;
  DxfText(DxfText&& o) noexcept
      : m_data(std::exchange(o.m_data, nullptr)),
        m_size(std::exchange(o.m_size, 0)),
        m_room(std::exchange(o.m_room, 0)) {}
  DxfText& operator=(DxfText&& o) noexcept {
    std::swap(m_data, o.m_data);
    std::swap(m_size, o.m_size);
    std::swap(m_room, o.m_room);
    return *this;
  }
  ~DxfText() { std::free(m_data); }
  size_t size() const { return m_size; }
  bool empty() const { return m_size == 0; }
  std::string_view view() const { return std::string_view(m_data, m_size); }
  void clear() { m_size = 0; }
  void cut(size_t size) { m_size = size; }
  void reserve(size_t size) {
    if (size > m_room) grow(size);
  }
  // Room for n more characters, to be kept with took().
  char* room(size_t n) {
    if (m_size + n > m_room) [[unlikely]]
      grow(std::max(m_size + n, 2 * m_room));
    return m_data + m_size;
  }
  void took(size_t n) { m_size += n; }
  void append(const char* text, size_t n) {
    if (n != 0) std::memcpy(room(n), text, n);
    m_size += n;
  }
  void append(std::string_view text) { append(text.data(), text.size()); }
  void push(char c) {
    *room(1) = c;
    ++m_size;
  }
  // The text as a string.
  std::string str() const { return std::string(view()); }

 private:
  [[gnu::noinline]] void grow(size_t room) {
    char* data = static_cast<char*>(std::realloc(m_data, room));
    if (!data) throw std::bad_alloc();
    m_data = data;
    m_room = room;
  }
  char* m_data = nullptr;
  size_t m_size = 0;
  size_t m_room = 0;
};

struct Writer {
  Writer(const AcDbDatabaseImpl& d, afx::FileBeside* into = nullptr, AcDbDxfTextWatch* seen = nullptr)
      : db(d), share(true, d.objects.size()), sink(into), watch(seen) {
    takeEncoding();
    // About the size of an entity's text each, unless written on in pieces.
    s.reserve(sink ? kDxfWritePiece + (1 << 16) : d.objects.size() * 240 + (1 << 16));
    if (watch && watch->takesGroups()) {
      groups = watch;
      for (int c = 0; c < kTabledCodes; ++c) lookedAt[static_cast<size_t>(c)] = watch->looksAt(c);
    }
    share.at(0);
  }
  // A writer of one range of entities at a time: its text is kept, no share is told.
  struct RangeWriter {};
  Writer(const AcDbDatabaseImpl& d, RangeWriter) : db(d), share(true, 0, false), sink(nullptr), watch(nullptr) {
    takeEncoding();
  }
  // The drawing's version as written and its texts' encoding.
  void takeEncoding() {
    version = writtenVersion(db.dxfVersion);
    utf8 = version >= L"AC1021";
    if (!db.dxfCodePage.empty()) codePage.open(db.dxfCodePage);
    cp1252 = codePage.name() == L"ANSI_1252";
  }
  const AcDbDatabaseImpl& db;
  DxfShare share;
  size_t objectsWritten = 0;
  std::wstring version;
  bool utf8 = false;
  arxi::CodePage codePage;
  bool cp1252 = false;  // the code page is Windows-1252
  // The code page's bytes of the characters 0x7F to 0xFF, each made at its first use.
  std::array<std::string, 0x81> latin;
  std::array<bool, 0x81> latinMade{};
  DxfText s;
  afx::FileBeside* sink;
  // Told of each piece handed to the sink; null for none.
  AcDbDxfTextWatch* watch;
  // The whole drawing, section after section.
  void all();
  // Values no reader takes back (numbers that are not finite), each with its object.
  std::vector<std::wstring> problems;
  // The objects the objects section writes after the named objects' dictionary (no entity, table
  // or record), in handle order: found on the walk for the classes.
  std::vector<const AcDbObject*> ownObjects;

  void check(const AcDbDxfFiler& f, const AcDbObject* o, const wchar_t* part = L"") {
    if (!f.hasError()) return;
    std::wstring what = o ? o->dxfTypeName() + L" " + o->handle().ascii() : std::wstring(L"drawing");
    problems.push_back(what + part + L": " + f.errorText());
  }

  void g(int code, const std::wstring& v) { emit(code, v); }
  void emit(const std::vector<AcDbDxfGroup>& gs) {
    for (const auto& grp : gs) emit(grp.code, grp.value);
  }

  // A group code's line: right-aligned in three places, its line end with it.
  struct CodeLine {
    char text[8];
    unsigned char size;
  };
  static constexpr int kTabledCodes = 1072;  // 0 to 1071: every code of a drawing's groups
  static const std::array<CodeLine, kTabledCodes>& codeLines() {
    static const std::array<CodeLine, kTabledCodes> lines = [] {
      std::array<CodeLine, kTabledCodes> t{};
      for (int c = 0; c < kTabledCodes; ++c) {
        char* out = t[c].text;
        char buf[8];
        const auto res = std::to_chars(buf, buf + sizeof buf, c);
        const size_t n = static_cast<size_t>(res.ptr - buf);
        const size_t pad = n < 3 ? 3 - n : 0;
        std::fill(out, out + pad, ' ');
        std::copy(buf, buf + n, out + pad);
        out[pad + n] = '\n';
        t[c].size = static_cast<unsigned char>(pad + n + 1);
      }
      return t;
    }();
    return lines;
  }

  // The watch told of the groups it looks at as they are made (this writer's range's part), null
  // for none; the codes it looks at.
  AcDbDxfTextWatch* groups = nullptr;
  std::array<bool, kTabledCodes> lookedAt{};
  void told(int c, std::string_view value) {
    if (c >= 0 && c < kTabledCodes ? lookedAt[static_cast<size_t>(c)] : groups->looksAt(c)) groups->group(c, value);
  }

  void groupCode(int c) {
    if (c >= 0 && c < kTabledCodes) {
      // The whole table line is stored, its length kept.
      const CodeLine& line = codeLines()[static_cast<size_t>(c)];
      std::memcpy(s.room(sizeof line.text), line.text, sizeof line.text);
      s.took(line.size);
      return;
    }
    char buf[16];
    auto res = std::to_chars(buf, buf + sizeof buf, c);
    size_t n = static_cast<size_t>(res.ptr - buf);
    if (n < 3) s.append("  ", 3 - n);
    s.append(buf, n);
    s.push('\n');
  }

  void emit(int c, const std::wstring& v) {
    groupCode(c);
    const size_t start = s.size();
    text(v);
    if (groups) told(c, s.view().substr(start));
    s.push('\n');
    if (sink && s.size() >= kDxfWritePiece) flush();
  }

  // A number or handle: plain ASCII, written as it is, with its code line into the room at once.
  void emitAscii(int c, std::string_view v) {
    if (groups) told(c, v);
    if (c >= 0 && c < kTabledCodes) {
      const CodeLine& line = codeLines()[static_cast<size_t>(c)];
      char* out = s.room(sizeof line.text + v.size() + 1);
      std::memcpy(out, line.text, sizeof line.text);
      if (!v.empty()) std::memcpy(out + line.size, v.data(), v.size());
      out[line.size + v.size()] = '\n';
      s.took(line.size + v.size() + 1);
    } else {
      groupCode(c);
      s.append(v);
      s.push('\n');
    }
    if (sink && s.size() >= kDxfWritePiece) flush();
  }

  // The text made so far handed on: to the thread that tells the watch and writes the file while
  // the next piece is made (started at the first piece), or at once without a file.
  void flush() {
    if (!sink) {
      if (watch && !groups && !s.empty()) watch->take(s.view());
      s.clear();
      return;
    }
    if (s.empty()) return;
    if (!handing) handing = std::make_unique<Handing>(*this);
    handing->give(s);
  }
  // Every piece given is told and written (on return), the writer's thread stopped; what it
  // failed with is thrown here.
  void handed() {
    if (handing) handing->finish();
    handing.reset();
  }

  // The pieces' thread: one piece waits while one is told and written; the texts are swapped, not
  // copied (three of them in turn).
  class Handing {
   public:
    explicit Handing(Writer& w) : m_w(w), m_thread([this] { run(); }) {}
    ~Handing() {
      {
        const std::lock_guard<std::mutex> lock(m_m);
        m_stop = true;
      }
      m_changed.notify_all();
      m_thread.join();
    }
    // Takes the text (handing back an empty one of the same room) once the piece before is taken.
    void give(DxfText& text) {
      std::unique_lock<std::mutex> lock(m_m);
      m_changed.wait(lock, [this] { return !m_full || m_failure; });
      if (m_failure) std::rethrow_exception(m_failure);
      std::swap(m_piece, text);
      text.clear();
      m_full = true;
      m_changed.notify_all();
    }
    void finish() {
      std::unique_lock<std::mutex> lock(m_m);
      m_changed.wait(lock, [this] { return (!m_full && !m_busy) || m_failure; });
      if (m_failure) std::rethrow_exception(m_failure);
    }

   private:
    void run() {
      DxfText mine;
      std::unique_lock<std::mutex> lock(m_m);
      while (true) {
        m_changed.wait(lock, [this] { return m_full || m_stop; });
        if (!m_full) return;
        std::swap(mine, m_piece);
        m_full = false;
        m_busy = true;
        m_changed.notify_all();
        lock.unlock();
        std::exception_ptr failure;
        try {
          if (m_w.watch && !m_w.groups) m_w.watch->take(mine.view());
          m_w.sink->Write(mine.view());
        } catch (...) {
          failure = std::current_exception();
        }
        mine.clear();
        lock.lock();
        m_busy = false;
        if (failure && !m_failure) m_failure = failure;
        m_changed.notify_all();
      }
    }
    Writer& m_w;
    std::mutex m_m;
    std::condition_variable m_changed;
    DxfText m_piece;
    bool m_full = false, m_busy = false, m_stop = false;
    std::exception_ptr m_failure;
    std::thread m_thread;  // last: started once the rest is made
  };
  std::unique_ptr<Handing> handing;

  // A text value: control characters and carets escaped; other characters
  // in UTF-8 (R2007 and later) or in the code page, "\U+XXXX" where it lacks them.
  // Readers take a Windows-1252 value as UTF-8 when its bytes are valid
  // UTF-8, so such a value is written with its other characters escaped.
  void text(const std::wstring& v) {
    size_t start = s.size();
    if (!text(v, false) && !utf8 && cp1252 && afx::IsValidUtf8(s.view().substr(start))) {
      s.cut(start);
      text(v, true);
    }
  }

  // The printable ASCII but the caret that the n characters at v begin with, copied into `out`
  // (room for n): sixteen characters a round while all of them are. Answers how many.
  static size_t copyPlain(const wchar_t* v, size_t n, char* out) {
    size_t i = 0;
#if defined(__SSE2__)
    if constexpr (sizeof(wchar_t) == 4) {
      const __m128i below = _mm_set1_epi32(0x20), above = _mm_set1_epi32(0x7E), caret = _mm_set1_epi32(L'^');
      while (n - i >= 16) {
        __m128i q[4];
        __m128i plain = _mm_set1_epi32(-1);
        for (int k = 0; k < 4; ++k) {
          q[k] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(v + i + 4 * k));
          const __m128i inside = _mm_andnot_si128(
              _mm_or_si128(_mm_cmplt_epi32(q[k], below), _mm_cmpgt_epi32(q[k], above)), _mm_set1_epi32(-1));
          plain = _mm_and_si128(plain, _mm_andnot_si128(_mm_cmpeq_epi32(q[k], caret), inside));
        }
        if (_mm_movemask_epi8(plain) != 0xFFFF) break;
        const __m128i bytes = _mm_packus_epi16(_mm_packs_epi32(q[0], q[1]), _mm_packs_epi32(q[2], q[3]));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), bytes);
        i += 16;
      }
    }
#endif
    while (i < n && v[i] >= 0x20 && v[i] < 0x7F && v[i] != L'^') {
      out[i] = static_cast<char>(v[i]);
      ++i;
    }
    return i;
  }

  // Answers whether the value was plain ASCII.
  bool text(const std::wstring& v, bool escape) {
    bool ascii = true;
    size_t i = 0;
    while (i < v.size()) {
      // A run of printable ASCII goes in at once.
      const size_t rest = v.size() - i;
      const size_t plain = copyPlain(v.data() + i, rest, s.room(rest));
      s.took(plain);
      i += plain;
      if (i == v.size()) break;
      wchar_t c = v[i];
      const bool caret = c == L'^' && arxi::caretEscaped(v, i);
      if (c >= 0x20 && c < 0x7F && !caret) {
        s.push(static_cast<char>(c));
        ++i;
        continue;
      }
      if (caret) {
        s.append("^ ", 2);
        ++i;
        continue;
      }
      if (c < 0x20) {
        s.push('^');
        s.push(static_cast<char>(c + 0x40));
        ++i;
        continue;
      }
      size_t j = i;
      while (j < v.size() && v[j] >= 0x7F) ++j;
      std::wstring_view run(v.data() + i, j - i);
      if (utf8)
        s.append(arxi::toUtf8(std::wstring(run)));
      else if (escape)
        s.append(arxi::CodePage::escape(run));
      else
        encode(run);
      ascii = false;
      i = j;
    }
    return ascii;
  }

  // Characters of the code page, those up to 0xFF from the kept bytes.
  void encode(std::wstring_view run) {
    for (const wchar_t& c : run) {
      const auto u = static_cast<unsigned long>(c);
      if (u < 0x7F || u > 0xFF) {
        s.append(codePage.encode(std::wstring_view(&c, 1)));
        continue;
      }
      const size_t k = u - 0x7F;
      if (!latinMade[k]) {
        latin[k] = codePage.encode(std::wstring_view(&c, 1));
        latinMade[k] = true;
      }
      s.append(latin[k]);
    }
  }

  bool live(const AcDbObject* o, int depth = 0) const {
    if (!o || o->isErased()) return false;
    if (depth > 64) return true;
    AcDbObjectId owner = o->ownerId();
    if (owner.isNull()) return true;
    AcDbObject* p = db.find(owner.handle());
    if (!p) return true;
    return live(p, depth + 1);
  }

  // A filer whose groups go straight into the text (an object's groups are not held).
  AcDbDxfFiler into() {
    return AcDbDxfFiler(
        db.self, [](void* w, int code, const std::wstring& v) { static_cast<Writer*>(w)->emit(code, v); },
        [](void* w, int code, std::string_view v) { static_cast<Writer*>(w)->emitAscii(code, v); }, this);
  }

  void xdata(const AcDbObject* o) {
    AcDbDxfFiler f = into();
    xdata(o, f);
  }
  // The same through a filer without an error.
  void xdata(const AcDbObject* o, AcDbDxfFiler& f) {
    o->forEachXData([&](const std::wstring& app, const AcDbPackedValues& items) {
      if (items.empty()) return;
      f.writeString(1001, app);
      items.writeTo(f);
    });
    check(f, o, L", extended data");
  }

  void object(const AcDbObject* o) {
    share.at(++objectsWritten);
    g(0, o->dxfTypeName());
    AcDbDxfFiler f = into();
    o->dxfOutFields(&f);
    check(f, o);
    // The extended data through the same filer unless its fields failed.
    if (f.hasError())
      xdata(o);
    else
      xdata(o, f);
  }

  void entity(const AcDbEntity* e) {
    object(e);
    const AcRxClass* cls = e->isA();
    if (cls->isDerivedFrom(AcDbBlockReference::desc())) {
      const auto* ref = static_cast<const AcDbBlockReference*>(e);
      // The attributes that are not erased, all found (one look-up each) before the first is written.
      ownedOf(AcDbDatabaseImpl::attributeHandles(*ref));
      for (const AcDbObject* a : found) object(a);
      if (!found.empty()) seqend(ref->seqendHandle(), e);
    } else if (cls->isDerivedFrom(AcDbPolylineWithVertices::desc())) {
      const auto* pl = static_cast<const AcDbPolylineWithVertices*>(e);
      ownedOf(AcDbDatabaseImpl::vertexHandles(*pl));
      for (const AcDbObject* v : found) object(v);
      seqend(pl->seqendHandle(), e);
    }
  }

  // The objects of those handles that are not erased, into `found`.
  std::vector<const AcDbObject*> found;
  void ownedOf(const std::vector<AcDbHandle>& handles) {
    found.clear();
    for (AcDbHandle h : handles)
      if (const AcDbObject* o = db.find(h); o && !o->isErased()) found.push_back(o);
  }

  void seqend(AcDbHandle h, const AcDbEntity* owner) {
    if (auto* s = db.findAs<AcDbSequenceEnd>(h)) {
      object(s);
      return;
    }
    // Without its own object (cannot happen for objects made through the
    // database): the owner's layer, no handle of its own is invented.
    g(0, L"SEQEND");
    g(330, owner->handle().ascii());
    g(100, L"AcDbEntity");
    g(8, owner->layer());
  }

  void header() {
    g(0, L"SECTION");
    g(2, L"HEADER");
    g(9, L"$ACADVER");
    g(1, version);
    g(9, L"$DWGCODEPAGE");
    g(3, codePage.name());
    g(9, L"$HANDSEED");
    g(5, AcDbHandle(db.handseed).ascii());
    for (const auto& [name, values] : db.header) {
      g(9, name);
      AcDbDxfFiler f(db.self);
      for (const auto& v : values) f.writeTypedValue(v);
      if (f.hasError()) problems.push_back(L"drawing variable " + name + L": " + f.errorText());
      emit(f.groups());
    }
    g(0, L"ENDSEC");
  }

  void classes() {
    std::vector<AcDbDxfClassEntry> list = db.classes;
    auto has = [&](const std::wstring& n) {
      return std::any_of(list.begin(), list.end(), [&](const auto& c) { return c.dxfName == n; });
    };
    ownObjects.clear();
    // What the tests below answer for a class (each depends on the class alone), kept for the
    // classes met so far; the objects of a class mostly come in runs.
    struct Kind {
      const AcRxClass* cls;
      bool entity, own, named;
    };
    std::vector<Kind> kinds;
    const Kind* last = nullptr;
    const auto kindOf = [&](const AcRxClass* cls) -> const Kind& {
      if (last && last->cls == cls) return *last;
      for (const Kind& k : kinds)
        if (k.cls == cls) return *(last = &k);
      const bool entity = cls->isDerivedFrom(AcDbEntity::desc());
      const bool own =
          !entity && !cls->isDerivedFrom(AcDbSymbolTable::desc()) && !cls->isDerivedFrom(AcDbSymbolTableRecord::desc());
      // Only objects of custom classes and proxies name a class.
      const bool named =
          cls->isCustom() || cls->isDerivedFrom(entity ? AcDbProxyEntity::desc() : AcDbProxyObject::desc());
      kinds.push_back({cls, entity, own, named});
      return *(last = &kinds.back());
    };
    // Whether each object met so far is live, by handle: handles rise along the walk, so the owner
    // met before what it owns (an entity before its extension dictionary, that before its records)
    // answers without a look-up. Kept while the handles are dense; else each owner is looked up.
    enum : std::uint8_t { kNotMet, kMetErased, kMetLive };
    std::vector<std::uint8_t> met;
    if (db.handseed <= 4 * db.objects.size() + 4096) met.assign(static_cast<size_t>(db.handseed), kNotMet);
    const auto ownerLive = [&](AcDbHandle owner) {
      if (owner.isNull()) return true;
      if (owner.value() < met.size() && met[static_cast<size_t>(owner.value())] != kNotMet)
        return met[static_cast<size_t>(owner.value())] == kMetLive;
      const AcDbObject* p = db.find(owner);
      return !p || live(p, 1);
    };
    // The objects some entries ahead are fetched meanwhile (each lies in memory of its own).
    constexpr int kAhead = 8;
    auto ahead = db.objects.begin();
    for (int k = 0; k < kAhead && ahead != db.objects.end(); ++k) ++ahead;
    for (const auto& [h, e] : db.objects) {
      if (ahead != db.objects.end()) {
        __builtin_prefetch(ahead->second.obj.get());
        ++ahead;
      }
      const AcDbObject* o = e.obj.get();
      if (!o) continue;
      // The object's class asked once for every test below.
      AcRxClass* cls = o->isA();
      const Kind& kind = kindOf(cls);
      const bool isLive = !o->isErased() && ownerLive(o->ownerId().handle());
      if (h < met.size()) met[static_cast<size_t>(h)] = isLive ? kMetLive : kMetErased;
      if (!kind.own && !kind.named) continue;
      // The objects section's own objects are found on this walk too.
      if (kind.own && h != db.nod.value() && isLive) ownObjects.push_back(o);
      if (!kind.named) continue;
      std::wstring type = o->dxfTypeName();
      if (type.empty() || has(type) || !isLive) continue;
      if (cls->isCustom()) {
        list.push_back({type, cls->name(), cls->appName(), cls->proxyFlags(), false, kind.entity});
        continue;
      }
      for (const auto& b : kBuiltInClasses)
        if (type == b.dxf && (AcDbProxyObject::cast(o) || AcDbProxyEntity::cast(o)))
          list.push_back({b.dxf, b.cpp, L"ObjectDBX Classes", 0, false, b.entity});
    }
    g(0, L"SECTION");
    g(2, L"CLASSES");
    for (const auto& c : list) {
      g(0, L"CLASS");
      g(1, c.dxfName);
      g(2, c.cppName);
      g(3, c.appName);
      g(90, std::to_wstring(c.proxyFlags));
      g(280, c.wasProxy ? L"1" : L"0");
      g(281, c.isEntity ? L"1" : L"0");
    }
    g(0, L"ENDSEC");
  }

  void tables() {
    g(0, L"SECTION");
    g(2, L"TABLES");
    std::vector<std::wstring> names(std::begin(kTableOrder), std::end(kTableOrder));
    for (const auto& [n, h] : db.tables)
      if (std::find(names.begin(), names.end(), n) == names.end()) names.push_back(n);
    for (const auto& n : names) {
      auto* t = db.tableObj(n);
      if (!t || t->isErased()) continue;
      object(t);
      for (const auto& id : t->recordIds()) object(db.find(id.handle()));
      g(0, L"ENDTAB");
    }
    g(0, L"ENDSEC");
  }

  void blockBoundary(const AcDbBlockTableRecord* rec, bool begin) {
    AcDbHandle h = begin ? rec->blockBeginHandle() : rec->blockEndHandle();
    auto* marker = db.findAs<AcDbEntity>(h);
    bool paper = arxi::iequals(rec->getName(), L"*Paper_Space");
    g(0, begin ? L"BLOCK" : L"ENDBLK");
    g(5, h.ascii());
    g(330, rec->handle().ascii());
    g(100, L"AcDbEntity");
    if (paper) g(67, L"1");
    g(8, marker ? marker->layer() : L"0");
    g(100, begin ? L"AcDbBlockBegin" : L"AcDbBlockEnd");
    if (begin) {
      AcDbDxfFiler f(db.self);
      f.writeString(2, rec->getName());
      f.writeInt16(70, rec->blockFlags());
      f.writePoint3d(10, rec->origin());
      f.writeString(3, rec->getName());
      f.writeString(1, L"");
      if (!rec->comments().empty()) f.writeString(4, rec->comments());
      check(f, rec, L", block origin");
      emit(f.groups());
    }
    if (marker) xdata(marker);
  }

  void blocks() {
    g(0, L"SECTION");
    g(2, L"BLOCKS");
    auto* bt = db.tableObj(L"BLOCK_RECORD");
    if (bt)
      for (const auto& id : bt->recordIds()) {
        auto* rec = db.findAs<AcDbBlockTableRecord>(id.handle());
        if (!rec) continue;
        blockBoundary(rec, true);
        bool space = rec->handle() == db.modelSpace || rec->handle() == db.paperSpace;
        if (!space) ownEntities(*rec);
        blockBoundary(rec, false);
      }
    g(0, L"ENDSEC");
  }

  void entities() {
    g(0, L"SECTION");
    g(2, L"ENTITIES");
    for (AcDbHandle space : {db.modelSpace, db.paperSpace}) {
      auto* rec = db.findAs<AcDbBlockTableRecord>(space);
      if (!rec) continue;
      ownEntities(*rec);
    }
    g(0, L"ENDSEC");
  }

  // The block's entities that are not erased, in its order (one look-up each, no copy of the list).
  void ownEntities(const AcDbBlockTableRecord& rec) {
    const std::vector<AcDbHandle>& handles = AcDbDatabaseImpl::entityHandles(rec);
    if (sink && handles.size() >= 2 * kRangeEntities) {
      inRanges(handles);
      return;
    }
    for (AcDbHandle h : handles) entityOf(h);
  }

  void entityOf(AcDbHandle h) {
    if (auto* e = db.findAs<AcDbEntity>(h); e && !e->isErased()) entity(e);
  }

  // The entities made in ranges by this thread and one more, each range into a text of its own;
  // the texts are written in their order.
  void inRanges(const std::vector<AcDbHandle>& handles);
  // The same for that many items, those from `begin` to `end` made by `make(writer, begin, end)`.
  template <class Make>
  void inRanges(size_t items, const Make& make);

  void objects() {
    g(0, L"SECTION");
    g(2, L"OBJECTS");
    if (auto* nod = db.find(db.nod); nod && !nod->isErased()) object(nod);
    if (sink && ownObjects.size() >= 2 * kRangeEntities) {
      inRanges(ownObjects.size(), [this](Writer& w, size_t begin, size_t end) {
        constexpr size_t kAhead = 8;
        for (size_t k = begin; k < end; ++k) {
          if (k + kAhead < end) __builtin_prefetch(ownObjects[k + kAhead]);
          w.object(ownObjects[k]);
        }
      });
    } else {
      for (const AcDbObject* o : ownObjects) object(o);
    }
    g(0, L"ENDSEC");
  }

  // Sections the database does not model, as they were read.
  void keptSections() {
    for (const auto& [name, groups] : db.dxfSections) {
      g(0, L"SECTION");
      g(2, name);
      emit(groups);
      g(0, L"ENDSEC");
    }
  }
};

}  // namespace

std::string AcDbDatabaseImpl::writeDxf(std::vector<std::wstring>* problems) const {
  Writer w(*this);
  w.all();
  if (problems) *problems = std::move(w.problems);
  return w.s.str();
}

void AcDbDatabaseImpl::writeDxf(afx::FileBeside& file, std::vector<std::wstring>& problems,
                                AcDbDxfTextWatch* watch) const {
  Writer w(*this, &file, watch);
  w.all();
  w.flush();
  w.handed();
  problems = std::move(w.problems);
}

void Writer::inRanges(const std::vector<AcDbHandle>& handles) {
  inRanges(handles.size(), [&handles, this](Writer& w, size_t begin, size_t end) {
    // Each entity is found some entries ahead and fetched meanwhile.
    constexpr size_t kAhead = 8;
    const AcDbObject* found[kAhead] = {};
    for (size_t k = begin; k < end && k < begin + kAhead; ++k)
      __builtin_prefetch(found[k % kAhead] = db.find(handles[k]));
    for (size_t k = begin; k < end; ++k) {
      const AcDbObject* o = found[k % kAhead];
      if (k + kAhead < end) __builtin_prefetch(found[k % kAhead] = db.find(handles[k + kAhead]));
      if (auto* e = AcDbEntity::cast(o); e && !e->isErased()) w.entity(e);
    }
  });
}

template <class Make>
void Writer::inRanges(size_t items, const Make& make) {
  // The ranges' texts are told and written here, after every piece before them.
  flush();
  handed();
  struct Range {
    DxfText text;
    std::vector<std::wstring> problems;
    size_t objects = 0;
    std::unique_ptr<AcDbDxfTextWatch> part;
    bool done = false;
  };
  const size_t count = (items + kRangeEntities - 1) / kRangeEntities;
  std::array<Range, kRangesAhead> slots;
  for (size_t i = 0; i < kRangesAhead && i < count; ++i)
    if (watch) slots[i].part = watch->part();
  std::mutex m;
  std::condition_variable changed;
  size_t next = 0, written = 0;  // the first range not taken, the first not written
  bool stop = false;
  std::exception_ptr failure;
  // Makes the next range that may be taken; false when there is none now (`lock` held on entry
  // and on return).
  const auto makeOne = [&](Writer& w, std::unique_lock<std::mutex>& lock) {
    if (stop || next >= count || next >= written + kRangesAhead) return false;
    const size_t i = next++;
    Range& r = slots[i % kRangesAhead];
    lock.unlock();
    try {
      w.objectsWritten = 0;
      w.groups = groups ? r.part.get() : nullptr;
      make(w, i * kRangeEntities, std::min(items, (i + 1) * kRangeEntities));
      w.groups = nullptr;
      std::swap(r.text, w.s);
      w.s.clear();
      if (r.part && !groups) r.part->take(r.text.view());
      r.problems = std::move(w.problems);
      w.problems.clear();
      r.objects = w.objectsWritten;
    } catch (...) {
      lock.lock();
      if (!failure) failure = std::current_exception();
      stop = true;
      changed.notify_all();
      return true;
    }
    lock.lock();
    r.done = true;
    changed.notify_all();
    return true;
  };
  {
    std::thread helper([&] {
      const AcDbDatabaseImpl::FixedNamesScope fixedNames(db);
      std::unique_lock<std::mutex> lock(m);
      try {
        Writer w(db, RangeWriter{});
        w.lookedAt = lookedAt;
        while (!stop && next < count) {
          if (!makeOne(w, lock)) changed.wait(lock);
        }
      } catch (...) {
        if (!failure) failure = std::current_exception();
        stop = true;
        changed.notify_all();
      }
    });
    // The helper stops and is joined on every way out of here.
    struct Joined {
      std::thread& t;
      std::mutex& m;
      std::condition_variable& changed;
      bool& stop;
      ~Joined() {
        {
          const std::lock_guard<std::mutex> lock(m);
          stop = true;
        }
        changed.notify_all();
        t.join();
      }
    } joined{helper, m, changed, stop};
    Writer mine(db, RangeWriter{});
    mine.lookedAt = lookedAt;
    std::unique_lock<std::mutex> lock(m);
    while (written < count && !stop) {
      Range& r = slots[written % kRangesAhead];
      if (r.done) {
        lock.unlock();
        if (r.part)
          watch->join(*r.part);
        else if (watch && !groups)
          watch->take(r.text.view());
        sink->Write(r.text.view());
        r.text.clear();
        for (std::wstring& p : r.problems) problems.push_back(std::move(p));
        r.problems.clear();
        objectsWritten += r.objects;
        share.at(objectsWritten);
        r.part = watch && written + kRangesAhead < count ? watch->part() : nullptr;
        lock.lock();
        r.done = false;
        ++written;
        changed.notify_all();
      } else if (!makeOne(mine, lock)) {
        changed.wait(lock);
      }
    }
  }
  // The helper is joined: what it failed with is thrown here.
  if (failure) std::rethrow_exception(failure);
}

void Writer::all() {
  const AcDbDatabaseImpl::FixedNamesScope fixedNames(db);
  for (const std::wstring& c : db.dxfHeadComments) g(999, c);
  header();
  classes();
  tables();
  blocks();
  entities();
  objects();
  keptSections();
  g(0, L"EOF");
  share.done();
}

void acdbSetDxfProgress(AcDbDxfProgress progress) { g_dxfProgress = progress; }

std::string AcDbDatabase::dxfOutToString() const { return m_impl->writeDxf(); }

namespace {

// Each piece handed on to a function, in the file's order.
class CalledWatch : public AcDbDxfTextWatch {
 public:
  explicit CalledWatch(const AcDbDatabase::DxfWritten& called) : m_called(called) {}
  void take(std::string_view piece) override { m_called(piece); }

 private:
  const AcDbDatabase::DxfWritten& m_called;
};

}  // namespace

ErrorStatus AcDbDatabase::dxfOut(const wchar_t* fileName, std::wstring* why) const {
  return m_impl->dxfOutFile(fileName, why, nullptr);
}

ErrorStatus AcDbDatabase::dxfOut(const wchar_t* fileName, std::wstring* why, const DxfWritten& written) const {
  if (!written) return m_impl->dxfOutFile(fileName, why, nullptr);
  CalledWatch watch(written);
  return m_impl->dxfOutFile(fileName, why, &watch);
}

ErrorStatus AcDbDatabase::dxfOut(const wchar_t* fileName, std::wstring* why, AcDbDxfTextWatch& watch) const {
  return m_impl->dxfOutFile(fileName, why, &watch);
}

ErrorStatus AcDbDatabaseImpl::dxfOutFile(const wchar_t* fileName, std::wstring* why, AcDbDxfTextWatch* watch) const {
  auto fail = [&](ErrorStatus es, const std::wstring& text) {
    if (why) *why = text;
    return es;
  };
  if (!fileName || !*fileName) return fail(Acad::eInvalidInput, L"no file name");
  const std::string target = arxi::toUtf8(fileName);
  auto systemReason = [&](int error) {
    const std::string reason = std::strerror(error);
    return std::wstring(reason.begin(), reason.end());
  };
  // Beside the target under a fresh name, written on as it is made, then renamed over it; a
  // drawing with a value no reader takes back leaves the target as it was.
  afx::FileBeside file(target);
  if (!file.ok()) return fail(Acad::eFileAccessErr, systemReason(file.error()));
  std::vector<std::wstring> problems;
  writeDxf(file, problems, watch);
  if (!problems.empty()) {
    file.Discard();
    std::wstring all = problems.front();
    if (problems.size() > 1) all += L" (and " + std::to_wstring(problems.size() - 1) + L" more)";
    return fail(Acad::eInvalidInput, all);
  }
  if (!file.Commit()) return fail(Acad::eFileAccessErr, systemReason(errno));
  return Acad::eOk;
}

// ------------------------------------------------------------------ reader

using namespace std::string_view_literals;

namespace {

// A group of the file; line is the line of the value.
using Tok = AcDbDxfGroup;

// The walks over every object after reading ask each one's class: the objects some entries ahead
// are fetched meanwhile (each lies in memory of its own).
constexpr int kPrefetchAhead = 8;

bool validCode(const Tok& t) { return acdbDxfKindOf(t.code) != AcDbDxfKind::kInvalid; }

// The words of "0" groups by number: those the reader asks for at fixed numbers, the others
// numbered as the feed meets them; kNoWord for a word past the last number (and for a group of
// another code but a marker, see kEntityMarker). The reader tells objects apart by these numbers
// without looking at their texts again.
using WordId = std::uint8_t;
enum : WordId {
  kNoWord,
  kSection,
  kEndsec,
  kEof,
  kTable,
  kEndtab,
  kClassWord,
  kBlock,
  kEndblk,
  kInsert,
  kPolyline,
  kAttrib,
  kVertex,
  kSeqend,
  kFixedWords,
  kEntityMarker = 1  // of a marker (group 100): the entity's (else kNoWord)
};
constexpr std::wstring_view kFixedWordTexts[kFixedWords] = {L"",         L"SECTION", L"ENDSEC", L"EOF",    L"TABLE",
                                                            L"ENDTAB",   L"CLASS",   L"BLOCK",  L"ENDBLK", L"INSERT",
                                                            L"POLYLINE", L"ATTRIB",  L"VERTEX", L"SEQEND"};

// The words met, on the thread that numbers them.
class WordTable {
 public:
  WordTable() {
    for (WordId k = 1; k < kFixedWords; ++k) m_words.emplace_back(kFixedWordTexts[k]);
  }
  WordId of(const Tok& t) {
    if (t.code == 100) return t.value == L"AcDbEntity"sv ? kEntityMarker : kNoWord;
    if (t.code != 0 || t.value.empty()) return kNoWord;
    const std::wstring& v = t.value;
    // The word last met of the same size and outer characters first.
    WordId& seen = m_seen[(v.size() * 31 + static_cast<size_t>(v[0]) * 7 + static_cast<size_t>(v.back())) % kSeen];
    if (seen != kNoWord && m_words[seen - 1] == v) return seen;
    for (size_t i = 0; i < m_words.size(); ++i)
      if (m_words[i].size() == v.size() && m_words[i][0] == v[0] && m_words[i] == v)
        return seen = static_cast<WordId>(i + 1);
    if (m_words.size() >= std::numeric_limits<WordId>::max()) return kNoWord;
    m_words.push_back(v);
    return seen = static_cast<WordId>(m_words.size());
  }

 private:
  static constexpr size_t kSeen = 64;
  std::vector<std::wstring> m_words;  // number k at k - 1
  std::array<WordId, kSeen> m_seen{};
};

// The groups of one object. The reader takes object after object into the
// same list, whose texts keep their room: no allocation per group.
class Groups {
 public:
  WordId word = kNoWord;  // of the object's "0" group
  size_t size() const { return m_n; }
  bool empty() const { return m_n == 0; }
  Tok& operator[](size_t i) { return m_v[i]; }
  const Tok& operator[](size_t i) const { return m_v[i]; }
  const Tok* begin() const { return m_v.data(); }
  const Tok* end() const { return m_v.data() + m_n; }
  const Tok* data() const { return m_v.data(); }
  // Beside each group the real number its value reads as, NaN where not known (see AcDbDxfFiler).
  const double* reals() const { return m_reals.data(); }
  // Beside each group of a head's handle (5, 105, 330) the handle it reads as, kNoHandle where not
  // known (the text decides then).
  std::uint64_t handle(size_t i) const { return m_handles[i]; }
  // Beside each group its word's number (see WordId), kNoWord where not known.
  const WordId* words() const { return m_words.data(); }
  Tok& add(double real = kNoReal, std::uint64_t handle = kNoHandle, WordId word = kNoWord) {
    if (m_n == m_v.size()) {
      m_v.emplace_back();
      m_reals.emplace_back();
      m_handles.emplace_back();
      m_words.emplace_back();
    }
    m_reals[m_n] = real;
    m_handles[m_n] = handle;
    m_words[m_n] = word;
    return m_v[m_n++];
  }
  // (A marker's word found from its text.)
  void push_back(const Tok& t) {
    add(kNoReal, kNoHandle, t.code == 100 && t.value == L"AcDbEntity"sv ? kEntityMarker : kNoWord) = t;
  }
  void clear() { m_n = 0; }
  static constexpr double kNoReal = std::numeric_limits<double>::quiet_NaN();
  static constexpr std::uint64_t kNoHandle = ~std::uint64_t(0);
  // The handle of a head's handle group as the filer reads it, kNoHandle for another group or
  // one the filer refuses.
  static std::uint64_t handleOf(const Tok& t) {
    std::uint64_t v = kNoHandle;
    if ((t.code == 5 || t.code == 105 || t.code == 330) && !arxiParseHandle(t.value, v)) v = kNoHandle;
    return v;
  }

 private:
  std::vector<Tok> m_v;
  std::vector<double> m_reals;
  std::vector<std::uint64_t> m_handles;
  std::vector<WordId> m_words;
  size_t m_n = 0;
};

class ReadError {
 public:
  ReadError(int line, std::wstring text) : line(line), text(std::move(text)) {}
  int line;
  std::wstring text;
};

const char kBinarySentinel[] = "AutoCAD Binary DXF\r\n\x1a";  // and a NUL: 22 bytes

// The text without blanks (spaces, tabs) around it (inline: every group's code and number pass here).
[[gnu::always_inline]] inline std::string_view trimBlanks(std::string_view v) {
  size_t b = 0, e = v.size();
  while (b < e && (v[b] == ' ' || v[b] == '\t')) ++b;
  while (e > b && (v[e - 1] == ' ' || v[e - 1] == '\t')) --e;
  return v.substr(b, e - b);
}

// AcDbHandle::parse of the bytes as they stand (a byte above 127 is no digit either way).
bool parseHandle(std::string_view hex, AcDbHandle& out) {
  if (hex.empty() || hex.size() > 16) return false;
  std::uint64_t v = 0;
  for (char c : hex) {
    int d;
    if (c >= '0' && c <= '9')
      d = c - '0';
    else if (c >= 'a' && c <= 'f')
      d = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F')
      d = c - 'A' + 10;
    else
      return false;
    v = (v << 4) | static_cast<std::uint64_t>(d);
  }
  out = AcDbHandle(v);
  return true;
}

std::wstring widen(std::string_view s) {
  std::wstring w(s.size(), L'\0');
  for (size_t i = 0; i < s.size(); ++i) w[i] = static_cast<unsigned char>(s[i]);
  return w;
}

// Hands back the pages of a mapped file from `released` up to the page of `to` (they are read from
// the file again should anything look back); the new start of what is kept.
size_t releasePages(std::string_view mapped, size_t released, size_t to) {
  const auto page = static_cast<size_t>(::sysconf(_SC_PAGESIZE));
  to = to / page * page;
  if (to > released) ::madvise(const_cast<char*>(mapped.data()) + released, to - released, MADV_DONTNEED);
  return std::max(released, to);
}

// One group as it stands in the file, before its value is decoded.
struct RawTok {
  int code = 0;
  int line = 0;  // line of the value (binary files: as if written as text)
  std::string_view bytes;
};

// Splits the bytes of a text or binary DXF file into groups, one at a time;
// comments (group 999) are passed over: those before the first group are
// kept, the others counted. A file that cannot be split throws.
class Lexer {
 public:
  explicit Lexer(std::string_view data) : m_data(data) {
    if (m_data.size() >= 3 && static_cast<unsigned char>(m_data[0]) == 0xEF &&
        static_cast<unsigned char>(m_data[1]) == 0xBB && static_cast<unsigned char>(m_data[2]) == 0xBF)
      m_pos = 3;
    if (m_data.size() >= 22 && m_data.compare(0, 22, std::string_view(kBinarySentinel, 22)) == 0) {
      m_binary = true;
      m_pos = 22;
      // The first group is "0 SECTION": with one-byte codes the name follows at once.
      m_shortCodes = m_data.size() > 23 && m_data[23] != '\0';
    }
  }

  bool binary() const { return m_binary; }
  size_t position() const { return m_pos; }
  int lines() const { return m_line; }  // lines taken so far

  bool next(RawTok& t) {
    while (true) {
      if (!(m_binary ? nextBinary(t) : nextText(t))) return false;
      if (t.code != 999) {
        m_seenGroup = true;
        return true;
      }
      if (!m_seenGroup && t.bytes.size() <= kKeptCommentBytes) {
        m_headComments.push_back(t);
      } else if (m_otherComments++ == 0) {
        m_firstOtherComment = t.line;
      }
    }
  }
  // The comments before the first group (of at most kKeptCommentBytes);
  // the number of the others and the line of the first of them.
  static constexpr size_t kKeptCommentBytes = 2048;
  const std::vector<RawTok>& headComments() const { return m_headComments; }
  int otherComments() const { return m_otherComments; }
  int firstOtherComment() const { return m_firstOtherComment; }

 private:
  [[gnu::always_inline]] bool nextText(RawTok& t) {
    if (m_pos >= m_data.size()) return false;
    int codeLine = ++m_line;
    std::string_view c = trimBlanks(takeLine());
    if (c.empty()) {
      // Blank lines after the last group are not a group.
      if (m_data.find_first_not_of(" \t\r\n\x1a", m_pos) == std::string_view::npos) {
        m_pos = m_data.size();
        return false;
      }
      throw ReadError(codeLine, L"group code expected, found an empty line");
    }
    int code = 0;
    bool neg = !c.empty() && c[0] == '-';
    bool ok = c.size() < 7 && c.size() > (neg ? 1u : 0u);
    for (size_t k = neg ? 1 : 0; ok && k < c.size(); ++k) {
      if (c[k] < '0' || c[k] > '9')
        ok = false;
      else
        code = code * 10 + (c[k] - '0');
    }
    if (!ok)
      throw ReadError(codeLine, L"group code expected, found '" +
                                    afx::NarrowToWide(afx::ShownBytes(currentLineText(codeLine))) + L"'");
    if (m_pos >= m_data.size())
      throw ReadError(codeLine, L"the file ends after group code " + widen(c) + L" (truncated)");
    t.code = neg ? -code : code;
    t.line = ++m_line;
    t.bytes = takeLine();
    return true;
  }

  [[gnu::always_inline]] std::string_view takeLine() {
    // Most lines are a few bytes: their first 16 looked through here before the library's search.
    size_t nl = std::string_view::npos;
    const size_t near = std::min(m_data.size(), m_pos + 16);
#if defined(__SSE2__)
    if (near == m_pos + 16) {
      const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(m_data.data() + m_pos));
      const unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(chunk, _mm_set1_epi8('\n'))));
      if (mask)
        nl = m_pos + static_cast<size_t>(__builtin_ctz(mask));
      else if (near < m_data.size())
        nl = m_data.find('\n', near);
    } else
#endif
    {
      size_t k = m_pos;
      while (k < near && m_data[k] != '\n') ++k;
      if (k < near)
        nl = k;
      else if (near < m_data.size())
        nl = m_data.find('\n', near);
    }
    size_t end = nl == std::string_view::npos ? m_data.size() : nl;
    std::string_view l = m_data.substr(m_pos, end - m_pos);
    m_lastLine = l;
    m_pos = nl == std::string_view::npos ? m_data.size() : nl + 1;
    if (!l.empty() && l.back() == '\r') l.remove_suffix(1);
    return l;
  }
  std::string_view currentLineText(int) const {
    std::string_view l = m_lastLine;
    if (!l.empty() && l.back() == '\r') l.remove_suffix(1);
    return l;
  }

  bool nextBinary(RawTok& t) {
    if (m_pos >= m_data.size()) return false;
    int codeLine = ++m_line;
    t.line = ++m_line;
    auto need = [&](size_t n) {
      if (m_data.size() - m_pos < n) throw ReadError(codeLine, L"the file ends inside a group (truncated)");
    };
    auto u8 = [&](size_t at) { return static_cast<unsigned>(static_cast<unsigned char>(m_data[at])); };
    if (m_shortCodes) {
      need(1);
      t.code = static_cast<int>(u8(m_pos++));
      if (t.code == 255) {
        need(2);
        t.code = static_cast<int>(u8(m_pos) | (u8(m_pos + 1) << 8));
        m_pos += 2;
      }
    } else {
      need(2);
      t.code = static_cast<std::int16_t>(u8(m_pos) | (u8(m_pos + 1) << 8));
      m_pos += 2;
    }
    size_t size = 0;
    switch (t.code == 999 ? AcDbDxfKind::kString : acdbDxfKindOf(t.code)) {
      case AcDbDxfKind::kString:
      case AcDbDxfKind::kHandle: {
        size_t nul = m_data.find('\0', m_pos);
        if (nul == std::string_view::npos) throw ReadError(codeLine, L"the file ends inside a group (truncated)");
        t.bytes = m_data.substr(m_pos, nul - m_pos);
        m_pos = nul + 1;
        return true;
      }
      case AcDbDxfKind::kBinary:
        need(1);
        size = u8(m_pos++);
        need(size);
        t.bytes = m_data.substr(m_pos, size);
        m_pos += size;
        return true;
      case AcDbDxfKind::kDouble:
      case AcDbDxfKind::kPoint:
      case AcDbDxfKind::kInt64: size = 8; break;
      case AcDbDxfKind::kInt32: size = 4; break;
      case AcDbDxfKind::kInt16: size = 2; break;
      case AcDbDxfKind::kBool: size = 1; break;
      case AcDbDxfKind::kInvalid:
        throw ReadError(codeLine, L"invalid group code " + std::to_wstring(t.code) + L" in a binary file");
    }
    need(size);
    t.bytes = m_data.substr(m_pos, size);
    m_pos += size;
    return true;
  }

  std::string_view m_data;
  size_t m_pos = 0;
  int m_line = 0;
  bool m_binary = false, m_shortCodes = false;
  std::string_view m_lastLine;
  bool m_seenGroup = false;
  std::vector<RawTok> m_headComments;
  int m_otherComments = 0, m_firstOtherComment = 0;
};

// Decodes the values of the groups: texts by the file's code page (UTF-8
// from R2007 on), numbers of binary files as text.
class ValueDecoder {
 public:
  explicit ValueDecoder(bool binary) : m_binary(binary) {}
  arxi::CodePage codePage;
  bool utf8 = false;    // R2007 and later
  bool tryUtf8 = true;  // code page 1252 (or none): UTF-8 is taken when valid

  // Decodes into t, whose text keeps its room.
  void decode(const RawTok& r, Tok& t) const {
    t.code = r.code;
    t.line = r.line;
    AcDbDxfKind k = acdbDxfKindOf(r.code);
    if (k == AcDbDxfKind::kInvalid || k == AcDbDxfKind::kString) {
      // (A group of an unknown code, kept as read, is written as a text too.)
      if (text(r.bytes, t.value)) t.value = acdbDxfDecodeText(t.value);
      return;
    }
    if (!m_binary || k == AcDbDxfKind::kHandle) {
      // Numbers and handles: surrounding blanks are not part of the value.
      // One that is no number, kept as read, was written with its control
      // characters escaped like a text (never part of a number).
      if (text(trimBlanks(r.bytes), t.value)) t.value = acdbDxfDecodeText(t.value);
      return;
    }
    const auto* p = reinterpret_cast<const unsigned char*>(r.bytes.data());
    auto le = [&](size_t n) {
      std::uint64_t v = 0;
      for (size_t i = 0; i < n; ++i) v |= static_cast<std::uint64_t>(p[i]) << (8 * i);
      return v;
    };
    char buf[64];
    switch (k) {
      case AcDbDxfKind::kDouble:
      case AcDbDxfKind::kPoint: {
        double d;
        std::uint64_t bits = le(8);
        std::memcpy(&d, &bits, sizeof d);
        auto res = std::to_chars(buf, buf + sizeof buf, d);
        text(std::string_view(buf, static_cast<size_t>(res.ptr - buf)), t.value);
        break;
      }
      case AcDbDxfKind::kInt16: t.value = std::to_wstring(static_cast<std::int16_t>(le(2))); break;
      case AcDbDxfKind::kInt32: t.value = std::to_wstring(static_cast<std::int32_t>(le(4))); break;
      case AcDbDxfKind::kInt64: t.value = std::to_wstring(static_cast<std::int64_t>(le(8))); break;
      case AcDbDxfKind::kBool: t.value = std::to_wstring(static_cast<int>(p[0])); break;
      case AcDbDxfKind::kBinary: {
        static const wchar_t* hex = L"0123456789ABCDEF";
        t.value.clear();
        for (size_t i = 0; i < r.bytes.size(); ++i) {
          t.value += hex[p[i] >> 4];
          t.value += hex[p[i] & 15];
        }
        break;
      }
      default: break;
    }
  }

  // Whether the text holds an escape ('^' or '\\') to decode.
  bool text(std::string_view bytes, std::wstring& out) const {
    // ASCII, nearly always: widened in one pass that also looks for escapes.
    out.resize(bytes.size());
    unsigned char high = 0;
    bool escapes = false;
    for (size_t i = 0; i < bytes.size(); ++i) {
      const auto c = static_cast<unsigned char>(bytes[i]);
      high |= c;
      escapes |= c == '^' || c == '\\';
      out[i] = static_cast<wchar_t>(c);
    }
    if (high < 0x80) return escapes;
    if (!((utf8 || tryUtf8) && arxi::fromUtf8(std::string(bytes), out))) out = codePage.decode(bytes);
    return out.find_first_of(L"^\\") != std::wstring::npos;
  }

 private:
  bool m_binary;
};

// The groups of the file lexed and decoded on a thread of their own, handed to the reader in
// batches through a bounded queue, in file order. A group's text is swapped with the reader's
// (each text belongs to one thread at a time, handed over with its batch): no text is copied.
// The decoder is that thread's alone while the feed lives. What the lexer throws reaches the
// reader where it would have met it; the thread is stopped and joined when the feed goes.
class GroupFeed {
 public:
  GroupFeed(std::string_view bytes, const ValueDecoder& decoder) : m_decoder(decoder) {
    // A small file is lexed as it is read: a thread would cost more than it spares.
    if (bytes.size() < kThreadFrom) {
      m_inline.emplace(bytes);
      return;
    }
    for (Batch& b : m_batches) m_free.push_back(&b);
    m_thread = std::thread([this, bytes] { produce(bytes); });
  }
  GroupFeed(const GroupFeed&) = delete;
  GroupFeed& operator=(const GroupFeed&) = delete;
  ~GroupFeed() {
    {
      std::lock_guard<std::mutex> lock(m_mutex);
      m_stopping = true;
    }
    m_freed.notify_all();
    if (m_thread.joinable()) m_thread.join();
  }

  // The next group, decoded, and the lexer's position after it; false at the end of the file (t
  // unchanged). The group is the feed's and stays as it is up to the next call: the reader may
  // take its text.
  bool next(Tok*& t, double& real, std::uint64_t& handle, WordId& word, size_t& position) {
    if (m_inline) {
      if (!m_inline->next(m_raw)) return false;
      position = m_inline->position();
      m_decoder.decode(m_raw, m_group);
      t = &m_group;
      real = realOf(m_group);
      handle = Groups::handleOf(m_group);
      word = m_words.of(m_group);
      return true;
    }
    while (!m_cur || m_at == m_cur->n) {
      if (m_cur && m_cur->last) {
        if (m_cur->error) std::rethrow_exception(m_cur->error);
        return false;
      }
      std::unique_lock<std::mutex> lock(m_mutex);
      if (m_cur) {
        m_free.push_back(m_cur);
        m_freed.notify_one();
      }
      m_filled.wait(lock, [&] { return !m_full.empty(); });
      m_cur = m_full.front();
      m_full.pop_front();
      m_at = 0;
    }
    Item& from = m_cur->items[m_at++];
    t = &from.group;
    real = from.real;
    handle = from.handle;
    word = from.word;
    position = from.end;
    return true;
  }

  // The real number of a group of a real number or a point, as the filer reads it.
  static double realOf(const Tok& t) {
    const AcDbDxfKind k = acdbDxfKindOf(t.code);
    double v = 0.0;
    if ((k == AcDbDxfKind::kDouble || k == AcDbDxfKind::kPoint) && arxiParseReal(t.value, v)) return v;
    return Groups::kNoReal;
  }

 private:
  static constexpr size_t kThreadFrom = size_t{1} << 20;
  static constexpr size_t kBatch = 4096;
  static constexpr size_t kBatches = 4;
  struct Item {
    Tok group;
    double real = Groups::kNoReal;             // of a group of a real number
    std::uint64_t handle = Groups::kNoHandle;  // of a head's handle group
    WordId word = kNoWord;                     // of a "0" group
    size_t end = 0;                            // the lexer's position after the group
  };
  struct Batch {
    std::vector<Item> items = std::vector<Item>(kBatch);
    size_t n = 0;
    bool last = false;  // the file ends (or the lexer threw) after this batch
    std::exception_ptr error;
  };

  void produce(std::string_view bytes) {
    Lexer lexer(bytes);
    RawTok r;
    while (true) {
      Batch* b = nullptr;
      {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_freed.wait(lock, [&] { return m_stopping || !m_free.empty(); });
        if (m_stopping) return;
        b = m_free.front();
        m_free.pop_front();
      }
      b->n = 0;
      try {
        while (b->n < kBatch) {
          if (!lexer.next(r)) {
            b->last = true;
            break;
          }
          Item& item = b->items[b->n++];
          m_decoder.decode(r, item.group);
          item.real = realOf(item.group);
          item.handle = Groups::handleOf(item.group);
          item.word = m_words.of(item.group);
          item.end = lexer.position();
        }
      } catch (...) {
        b->error = std::current_exception();
        b->last = true;
      }
      {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_full.push_back(b);
      }
      m_filled.notify_one();
      if (b->last) return;
    }
  }

  const ValueDecoder& m_decoder;
  std::array<Batch, kBatches> m_batches;
  std::mutex m_mutex;
  std::condition_variable m_freed, m_filled;
  std::deque<Batch*> m_free, m_full;  // under m_mutex
  bool m_stopping = false;            // under m_mutex
  Batch* m_cur = nullptr;             // the reader's
  size_t m_at = 0;
  std::thread m_thread;
  std::optional<Lexer> m_inline;  // a small file's lexer, on the reader's thread
  RawTok m_raw;                   // its group
  Tok m_group;                    // and that group decoded
  WordTable m_words;              // the feed thread's (the reader's for a small file)
};
// The groups of a text written the plain way (each line ended by a line feed alone, codes of
// digits after blanks, no comment), split as Lexer splits them but with the line ends found 64
// bytes at a time, for the first pass. It gives up at the first line not of that way: the caller
// goes through the text with Lexer then.
class PlainLexer {
 public:
  explicit PlainLexer(std::string_view data) : m_data(data) { load(); }
  enum Step { kGroup, kEnd, kNotPlain };
  Step next(RawTok& t) {
    if (m_pos >= m_data.size()) return kEnd;
    const size_t codeEnd = lineEnd();
    if (codeEnd == std::string_view::npos) return kNotPlain;
    size_t k = m_pos;
    while (k < codeEnd && m_data[k] == ' ') ++k;
    if (k == codeEnd || codeEnd - k > 6) return kNotPlain;
    int code = 0;
    for (; k < codeEnd; ++k) {
      const char c = m_data[k];
      if (c < '0' || c > '9') return kNotPlain;
      code = code * 10 + (c - '0');
    }
    if (code == 999 || codeEnd + 1 >= m_data.size()) return kNotPlain;
    const size_t valueEnd = lineEnd();
    if (valueEnd == std::string_view::npos) return kNotPlain;
    t.code = code;
    t.line = m_line + 2;
    t.bytes = m_data.substr(codeEnd + 1, valueEnd - codeEnd - 1);
    m_line += 2;
    m_pos = valueEnd + 1;
    return kGroup;
  }
  size_t position() const { return m_pos; }
  int lines() const { return m_line; }

 private:
  // The next line feed not taken yet; npos at the end, or at a carriage return before it.
  size_t lineEnd() {
    while (m_ends == 0) {
      if (m_returns || m_block + 64 >= m_data.size()) return std::string_view::npos;
      m_block += 64;
      load();
    }
    const size_t end = m_block + static_cast<size_t>(std::countr_zero(m_ends));
    if (m_returns && std::countr_zero(m_returns) < std::countr_zero(m_ends)) return std::string_view::npos;
    m_ends &= m_ends - 1;
    return end;
  }
  // The line feeds and carriage returns of the 64 bytes from m_block.
  void load() {
    m_ends = m_returns = 0;
    const size_t n = std::min<size_t>(64, m_data.size() - std::min(m_block, m_data.size()));
#if defined(__SSE2__)
    if (n == 64) {
      for (int k = 0; k < 4; ++k) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(m_data.data() + m_block + 16 * k));
        m_ends |= static_cast<std::uint64_t>(
                      static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('\n')))))
                  << (16 * k);
        m_returns |= static_cast<std::uint64_t>(
                         static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('\r')))))
                     << (16 * k);
      }
      return;
    }
#endif
    for (size_t k = 0; k < n; ++k) {
      if (m_data[m_block + k] == '\n') m_ends |= std::uint64_t(1) << k;
      if (m_data[m_block + k] == '\r') m_returns |= std::uint64_t(1) << k;
    }
  }
  std::string_view m_data;
  size_t m_pos = 0, m_block = 0;
  std::uint64_t m_ends = 0, m_returns = 0;  // of the block from m_block, those not taken
  int m_line = 0;
};

// What the first pass over the groups finds, group by group (see readDxf).
struct FirstPass {
  bool any = false, inSection = false, inHeader = false, haveVersion = false, haveCodePage = false;
  bool inBlocks = false, blockHead = false, haveOwner = false;
  int space = -1;
  AcDbHandle owner;
  int prev = -1;
  std::string_view var, prevBytes;
  std::wstring version, codePage;
  std::size_t objectsInFile = 0;  // "0" groups that may start an object
  std::uint64_t handseed = 1;
  AcDbHandle spaceOwners[2];                   // the owners the "BLOCK" heads of the spaces name
  int moreComments = 0, firstMoreComment = 0;  // of a second half: its comments (group 999)

  // False at the end of the file.
  bool step(const RawTok& t) {
    any = true;
    if (t.code == 0 && t.bytes != "SECTION" && t.bytes != "ENDSEC" && t.bytes != "ENDTAB" && t.bytes != "EOF")
      ++objectsInFile;
    // Structure words as the reader compares them: untrimmed.
    const std::string_view v = t.bytes;
    if (t.code == 0) {
      if (v == "EOF" && !inSection) return false;
      if (v == "SECTION") inSection = true;
      if (v == "ENDSEC") inSection = inHeader = inBlocks = false;
      // The owner a space's "BLOCK" head names (the head ends at the next 0).
      if (blockHead && space >= 0 && space < 2 && haveOwner && spaceOwners[space].isNull()) spaceOwners[space] = owner;
      blockHead = inBlocks && v == "BLOCK";
      space = -1;
      haveOwner = false;
    } else if (t.code == 2 && prev == 0 && prevBytes == "SECTION") {
      inHeader = v == "HEADER";
      inBlocks = v == "BLOCKS";
    }
    if (prev == 9) {
      // The value of a drawing variable (not a handle of an object).
      if (inHeader && var == "$ACADVER" && !haveVersion) {
        version = widen(trimBlanks(v));
        haveVersion = true;
      } else if (inHeader && var == "$DWGCODEPAGE" && !haveCodePage) {
        codePage = widen(trimBlanks(v));
        haveCodePage = true;
      }
    } else if (t.code == 5 || t.code == 105) {
      AcDbHandle h;
      if (parseHandle(trimBlanks(t.bytes), h) && h.value() >= handseed) handseed = h.value() + 1;
    } else if (inBlocks && blockHead && t.code == 2 && space < 0) {
      const std::wstring name = widen(trimBlanks(v));
      space = arxi::iequals(name, L"*Model_Space") ? 0 : arxi::iequals(name, L"*Paper_Space") ? 1 : 2;
    } else if (inBlocks && blockHead && t.code == 330 && !haveOwner) {
      haveOwner = parseHandle(trimBlanks(t.bytes), owner);
    }
    if (t.code == 9) var = v;
    prev = t.code;
    prevBytes = v;
    return true;
  }

  // Whether groups from a "0" on go on from here as from the state a second half starts in (see
  // SecondHalf): in a section other than the header and the blocks, after no variable's name.
  bool goesOnAsSecondHalf() const { return inSection && !inHeader && !inBlocks && !blockHead && prev != 9; }

  // Takes on what `later` found after these groups.
  void add(const FirstPass& later) {
    objectsInFile += later.objectsInFile;
    handseed = std::max(handseed, later.handseed);
    if (!haveVersion && later.haveVersion) {
      version = later.version;
      haveVersion = true;
    }
    if (!haveCodePage && later.haveCodePage) {
      codePage = later.codePage;
      haveCodePage = true;
    }
    for (int k = 0; k < 2; ++k)
      if (spaceOwners[k].isNull()) spaceOwners[k] = later.spaceOwners[k];
  }
};

// The second half of a large text file gone through on a thread of its own (see readDxf), from the
// start of a line "  0" after the middle.
class SecondHalf {
 public:
  static constexpr size_t kFrom = size_t{1} << 20;
  size_t from = 0;  // the byte its groups start at
  FirstPass pass;   // the state it starts in: in a section other than the header and the blocks

  // Where a second half of the text starts, 0 for none (a file under kFrom bytes).
  static size_t From(std::string_view bytes) {
    if (bytes.size() < kFrom) return 0;
    for (size_t at = bytes.find("\n  0", bytes.size() / 2); at != std::string_view::npos;
         at = bytes.find("\n  0", at + 1)) {
      const size_t end = at + 4;  // after "\n  0"
      if (end < bytes.size() && (bytes[end] == '\n' || bytes[end] == '\r')) return at + 1;
    }
    return 0;
  }

  SecondHalf(std::string_view bytes, size_t start) : from(start) {
    pass.inSection = true;
    pass.handseed = 0;
    m_thread = std::thread([this, rest = bytes.substr(start)] { run(rest); });
  }
  SecondHalf(const SecondHalf&) = delete;
  SecondHalf& operator=(const SecondHalf&) = delete;
  // A half not taken is left to end by itself: stopped at its next group and joined.
  ~SecondHalf() {
    m_stop.store(true, std::memory_order_relaxed);
    if (m_thread.joinable()) m_thread.join();
  }

  // The first thread's groups ended at `from` after `lines` lines: what this half found is taken
  // into `first`, its lexer's fault thrown as the first thread would have met it.
  void finish(int lines, FirstPass& first) {
    m_thread.join();
    if (m_error) std::rethrow_exception(m_error);
    if (m_failed) throw ReadError(m_failedLine + lines, m_failedText);
    first.add(pass);
    first.moreComments = m_comments;
    first.firstMoreComment = m_comments > 0 ? m_firstComment + lines : 0;
  }

 private:
  void run(std::string_view rest) {
    try {
      // Split the plain way while the groups are of it; else all of them again through Lexer.
      const FirstPass before = pass;
      PlainLexer plain(rest);
      RawTok t;
      PlainLexer::Step step = PlainLexer::kGroup;
      while (!m_stop.load(std::memory_order_relaxed) && (step = plain.next(t)) == PlainLexer::kGroup)
        if (!pass.step(t)) break;
      if (step != PlainLexer::kNotPlain) return;
      pass = before;
      Lexer lexer(rest);
      while (!m_stop.load(std::memory_order_relaxed) && lexer.next(t))
        if (!pass.step(t)) break;
      m_comments = lexer.otherComments();
      m_firstComment = lexer.firstOtherComment();
    } catch (const ReadError& e) {
      m_failed = true;
      m_failedLine = e.line;
      m_failedText = e.text;
    } catch (...) {
      m_error = std::current_exception();
    }
  }

  std::thread m_thread;
  std::atomic<bool> m_stop{false};
  bool m_failed = false;
  int m_failedLine = 0;
  std::wstring m_failedText;
  std::exception_ptr m_error;
  int m_comments = 0, m_firstComment = 0;
};
}  // namespace

bool arxiReadBody(AcDbDatabase* db, AcDbObject* obj, std::vector<AcDbDxfGroup> body, AcDbDxfMessage& error) {
  return arxiReadBody(db, obj, body.data(), body.size(), error);
}

bool arxiReadBody(AcDbDatabase* db, AcDbObject* obj, const AcDbDxfGroup* body, size_t count, AcDbDxfMessage& error,
                  std::vector<int>* notKept, const double* reals, const std::uint8_t* entityMarks) {
  AcDbDxfFiler f(db, body, count, reals);
  while (const AcDbDxfGroup* g = f.nextItem()) {
    if (g->code == 100) {
      if (entityMarks)
        f.setSubclassOf(*g, entityMarks[g - body] != 0 || g->value.empty());
      else
        f.setSubclassOf(*g);
    }
    if (!obj->dxfInGroup(&f, *g) && notKept && g->code != 100) notKept->push_back(g->code);
    if (f.hasError()) break;
  }
  if (!f.hasError()) obj->dxfInEnd(&f);
  if (!f.hasError()) return true;
  error = {f.errorLine(), f.errorText()};
  return false;
}

struct AcDbDxfReader {
  AcDbDxfReader(AcDbDatabaseImpl& d, AcDbDxfReadReport& r) : db(d), report(r) {}
  AcDbDatabaseImpl& db;
  AcDbDxfReadReport& report;
  AcDbReadContext ctx;
  std::unique_ptr<ValueDecoder> decoder;
  std::unique_ptr<GroupFeed> feed;
  std::string_view mappedBytes;
  size_t released = 0;
  static constexpr size_t kReleaseStep = size_t{32} << 20;
  Tok noGroup;
  Tok* curTok = &noGroup;  // the feed's group
  double curReal = Groups::kNoReal;
  std::uint64_t curHandle = Groups::kNoHandle;
  WordId curWord = kNoWord;
  bool haveCur = false;
  int lastLine = 0;
  DxfShare share{false, 0};
  size_t groups = 0;

  void warn(int line, const std::wstring& text) { report.warnings.push_back({line, text}); }

  // Reading starts: the version and code page found in the header decide how
  // texts are decoded.
  void start(std::string_view bytes, const std::wstring& version, const std::wstring& codePage) {
    share = DxfShare(false, bytes.size());
    share.at(0);
    decoder = std::make_unique<ValueDecoder>(Lexer(bytes).binary());
    db.dxfVersion = version;
    decoder->utf8 = version >= L"AC1021";
    if (!codePage.empty() && !decoder->utf8) {
      if (decoder->codePage.open(codePage))
        decoder->tryUtf8 = decoder->codePage.name() == L"ANSI_1252";
      else {
        // Named as written back (control characters in caret notation), so that every read says the same.
        std::wstring shown;
        for (wchar_t c : codePage) c < 0x20 ? (shown += L'^', shown += wchar_t(c + 0x40)) : shown += c;
        warn(0, L"code page " + shown + L" not known; texts read as ANSI_1252");
      }
    }
    db.dxfCodePage = decoder->codePage.name();
  }

  // The groups are read from here on.
  void startFeed(std::string_view bytes, bool mapped) {
    feed = std::make_unique<GroupFeed>(bytes, *decoder);
    mappedBytes = mapped ? bytes : std::string_view();
    next();
  }
  void stopFeed() {
    curTok = &noGroup;
    haveCur = false;
    feed.reset();
  }

  void next() {
    size_t position = 0;
    haveCur = feed->next(curTok, curReal, curHandle, curWord, position);
    if ((++groups & 0xFFF) == 0) {
      share.at(position);
      // The pages of a mapped file the reader has passed are handed back (the lexer runs ahead).
      if (!mappedBytes.empty() && position - released >= kReleaseStep)
        released = releasePages(mappedBytes, released, position);
    }
    if (haveCur) lastLine = curTok->line;
  }

  const Tok& cur() const { return *curTok; }
  bool atEnd() const { return !haveCur; }
  // A "0" group of that word.
  bool is(WordId w) const { return haveCur && curTok->code == 0 && curWord == w; }

  // The groups of one object: from the current "0" to the next "0".
  void takeObject(Groups& into) {
    into.clear();
    into.word = curWord;
    do {
      Tok& t = into.add(curReal, curHandle, curWord);
      t.code = curTok->code;
      t.line = curTok->line;
      t.value.swap(curTok->value);
      next();
    } while (!atEnd() && cur().code != 0);
  }
  Groups takeObject() {
    Groups r;
    takeObject(r);
    return r;
  }
  Groups objectGroups;  // the object being read

  void run() {
    while (true) {
      if (atEnd()) throw ReadError(lastLine + 1, L"unexpected end of file: no EOF (truncated)");
      if (is(kEof)) break;
      if (!is(kSection))
        throw ReadError(cur().line, L"'0 SECTION' expected, found group " + std::to_wstring(cur().code) + L" '" +
                                        afx::ShownText(cur().value) + L"'");
      int secLine = cur().line;
      next();
      if (atEnd() || cur().code != 2)
        throw ReadError(atEnd() ? secLine : cur().line, L"section name (group 2) expected");
      std::wstring name = cur().value;
      next();
      if (name == L"HEADER")
        header();
      else if (name == L"CLASSES")
        classes();
      else if (name == L"TABLES") {
        tables();
        tablesRead = true;
      } else if (name == L"BLOCKS")
        blocks();
      else if (name == L"ENTITIES")
        entities();
      else if (name == L"OBJECTS")
        objects();
      else
        keepSection(name, secLine);
      if (atEnd()) throw ReadError(lastLine + 1, L"unexpected end of file in section " + name + L" (truncated)");
      if (!is(kEndsec)) throw ReadError(cur().line, L"'0 ENDSEC' expected");
      next();
    }
  }

  // A section the database does not model is kept as it is, to be written back.
  void keepSection(const std::wstring& name, int line) {
    std::vector<AcDbDxfGroup> gs;
    while (!atEnd() && !is(kEndsec)) {
      gs.push_back({cur().code, std::move(curTok->value), cur().line});
      next();
    }
    bool dup =
        std::any_of(db.dxfSections.begin(), db.dxfSections.end(), [&](const auto& s) { return s.first == name; });
    if (dup || name == L"HEADER" || name == L"CLASSES" || name == L"TABLES" || name == L"BLOCKS" ||
        name == L"ENTITIES" || name == L"OBJECTS" || name.empty()) {
      warn(line, L"section " + name + L" appears twice; skipped");
      return;
    }
    warn(line, L"section " + name + L" kept unchanged");
    db.dxfSections.emplace_back(name, std::move(gs));
  }

  // Skips groups that do not start an object (reported once).
  void skipStray() {
    if (!atEnd() && cur().code != 0) {
      warn(cur().line, L"unexpected group " + std::to_wstring(cur().code) + L" skipped");
      while (!atEnd() && cur().code != 0) next();
    }
  }

  void header() {
    while (!atEnd() && cur().code != 0) {
      if (cur().code != 9) {
        warn(cur().line, L"unexpected group " + std::to_wstring(cur().code) + L" in HEADER skipped");
        next();
        continue;
      }
      std::wstring name = cur().value;
      int line = cur().line;
      next();
      std::vector<AcDbDxfGroup> gs;
      bool bad = false;
      while (!atEnd() && cur().code != 0 && cur().code != 9) {
        if (!validCode(cur())) bad = true;
        gs.push_back({cur().code, cur().value, cur().line});
        next();
      }
      if (bad) {
        warn(line, L"drawing variable " + name + L" has an invalid group code, skipped");
        continue;
      }
      AcDbDxfFiler f(db.self, gs);
      AcDbTypedValueArray values;
      AcDbDxfGroup g;
      while (f.readItem(g)) {
        AcDbTypedValue v;
        if (f.toTypedValue(g, v)) values.push_back(v);
      }
      if (f.hasError()) {
        warn(f.errorLine(), f.errorText() + L"; drawing variable " + name + L" skipped");
        continue;
      }
      if (arxi::iequals(name, L"$ACADVER") || arxi::iequals(name, L"$DWGCODEPAGE")) continue;
      if (arxi::iequals(name, L"$HANDSEED")) {
        if (!values.empty()) {
          AcDbHandle h(values[0].str);
          if (h.value() > db.handseed) db.handseed = h.value();
        }
        continue;
      }
      if (values.empty()) continue;
      db.header.emplace_back(name, values);
    }
  }

  void classes() {
    while (!atEnd() && cur().code != 0) next();
    while (!atEnd() && is(kClassWord)) {
      auto gs = takeObject();
      AcDbDxfClassEntry c;
      AcDbDxfFiler f(db.self);
      for (const auto& t : gs) {
        AcDbDxfGroup g{t.code, t.value, t.line};
        switch (t.code) {
          case 1: c.dxfName = t.value; break;
          case 2: c.cppName = t.value; break;
          case 3: c.appName = t.value; break;
          case 90: c.proxyFlags = f.toInt(g); break;
          case 280: c.wasProxy = f.toInt(g) != 0; break;
          case 281: c.isEntity = f.toInt(g) != 0; break;
          default: break;
        }
      }
      if (f.hasError() || c.dxfName.empty()) {
        warn(gs[0].line, L"class entry skipped" + (f.hasError() ? L": " + f.errorText() : std::wstring()));
        continue;
      }
      bool dup =
          std::any_of(db.classes.begin(), db.classes.end(), [&](const auto& e) { return e.dxfName == c.dxfName; });
      if (!dup) db.classes.push_back(c);
    }
    skipStrayUntilEndsec();
  }

  void skipStrayUntilEndsec() {
    while (!atEnd() && !is(kEndsec)) {
      warn(cur().line,
           L"unexpected group " + std::to_wstring(cur().code) + L" '" + afx::ShownText(cur().value) + L"' skipped");
      next();
      while (!atEnd() && cur().code != 0) next();
    }
  }

  // ---- one object ----

  struct Head {
    AcDbHandle handle;
    bool hasHandle = false;
    AcDbHandle owner, xdict;
    size_t bodyStart = 1, xdataStart = 0;
    std::wstring renumbered;  // the note of a duplicate handle, said once the new one is known
    int line = 0;
  };

  // Splits the head (handle, extension dictionary, owner) from the body.
  bool parseHead(const Groups& gs, Head& h, const std::wstring& what) {
    size_t i = 1;
    AcDbDxfFiler f(db.self);
    bool ownerSeen = false;
    while (i < gs.size()) {
      const Tok& t = gs[i];
      const AcDbDxfGroup& g = t;
      if ((t.code == 5 || t.code == 105) && !h.hasHandle) {
        const std::uint64_t known = gs.handle(i);
        h.handle = known != Groups::kNoHandle ? AcDbHandle(known) : f.toHandle(g);
        h.hasHandle = !f.hasError();
        if (f.hasError()) {
          warn(t.line, f.errorText() + L"; " + what + L" skipped");
          return false;
        }
      } else if (t.code == 102 && t.value.size() > 1 && t.value[0] == L'{') {
        std::wstring grp = t.value;
        ++i;
        while (i < gs.size() && !(gs[i].code == 102 && gs[i].value == L"}")) {
          if (grp == L"{ACAD_XDICTIONARY" && gs[i].code == 360) {
            h.xdict = f.toHandle(gs[i]);
          }
          ++i;
        }
      } else if (t.code == 330 && !ownerSeen) {
        const std::uint64_t known = gs.handle(i);
        h.owner = known != Groups::kNoHandle ? AcDbHandle(known) : f.toHandle(g);
        ownerSeen = true;
      } else {
        break;
      }
      ++i;
    }
    if (f.hasError()) {
      warn(f.errorLine(), f.errorText() + L"; " + what + L" skipped");
      return false;
    }
    h.bodyStart = std::min(i, gs.size());
    h.xdataStart = gs.size();
    // A record's data may hold groups of the extended-data range: its
    // extended data is the tail from a 1001 group on that holds nothing else.
    size_t from = h.bodyStart;
    if (gs[0].value == L"XRECORD"sv) {
      from = gs.size();
      while (from > h.bodyStart && gs[from - 1].code >= 1000 && gs[from - 1].code <= 1071) --from;
    }
    for (size_t k = from; k < gs.size(); ++k)
      if (gs[k].code == 1001) {
        h.xdataStart = k;
        break;
      }
    for (size_t k = 1; k < gs.size(); ++k)
      if (!validCode(gs[k])) {
        warn(gs[k].line - 1, L"invalid group code " + std::to_wstring(gs[k].code) + L"; " + what + L" skipped");
        return false;
      }
    // Handles within the file's range are known through the bitmap alone.
    // A handle taken already: the object is kept under a new handle (above every handle of the file).
    if (h.hasHandle && (!claim(h.handle) || (h.handle.value() >= claimedBits.size() && db.find(h.handle)))) {
      h.renumbered = L"duplicate handle " + h.handle.ascii() + L"; " + what + L" kept under the new handle ";
      h.line = gs[0].line;
      h.hasHandle = false;
      h.handle = AcDbHandle();
    }
    return true;
  }

  // Handles taken by objects of the file (also by those skipped later): a
  // bit each up to the highest handle of the file.
  std::vector<bool> claimedBits;
  std::set<std::uint64_t> claimed;
  bool claim(AcDbHandle h) {
    std::uint64_t v = h.value();
    if (v < claimedBits.size()) {
      if (claimedBits[v]) return false;
      claimedBits[v] = true;
      return true;
    }
    return claimed.insert(v).second;
  }

  // Reads the body into the object; false (reported) when it is bad.
  bool readBody(AcDbObject* obj, const Groups& gs, const Head& h, const std::wstring& what) {
    AcDbDxfMessage error;
    size_t n = h.xdataStart > h.bodyStart ? h.xdataStart - h.bodyStart : 0;
    notKept.clear();
    if (!arxiReadBody(db.self, obj, gs.data() + h.bodyStart, n, error, &notKept, gs.reals() + h.bodyStart,
                      gs.words() + h.bodyStart)) {
      warn(error.line > 0 ? error.line : gs[0].line, error.text + L"; " + what + L" skipped");
      return false;
    }
    // Groups the object does not take are lost: said once per kind and code.
    for (int code : notKept)
      if (notKeptSaid.insert({what, code}).second)
        warn(gs[0].line, L"group " + std::to_wstring(code) + L" of " + what + L" not kept");
    return true;
  }
  std::vector<int> notKept;
  std::set<std::pair<std::wstring, int>> notKeptSaid;

  // Extended data is taken when every application the file registers is known: at once after
  // the tables, else (the tables themselves, or a file whose tables come late) once the whole
  // file is read.
  struct PendingXData {
    AcDbHandle handle;
    std::vector<Tok> groups;
  };
  std::vector<PendingXData> pendingXData;
  bool tablesRead = false;

  void readXData(AcDbObject* obj, Groups& gs, const Head& h) {
    if (h.xdataStart >= gs.size()) return;
    if (tablesRead) {
      applyXData(obj, {gs.data() + h.xdataStart, gs.size() - h.xdataStart});
      return;
    }
    pendingXData.push_back({obj->handle(), std::vector<Tok>(gs.begin() + h.xdataStart, gs.end())});
  }

  void readPendingXData() {
    for (auto& p : pendingXData) {
      if (AcDbObject* obj = db.find(p.handle)) applyXData(obj, {p.groups.data(), p.groups.size()});
      std::vector<Tok>().swap(p.groups);
    }
    pendingXData.clear();
  }

  // Groups held elsewhere.
  struct TokSpan {
    const Tok* p;
    size_t n;
    size_t size() const { return n; }
    const Tok& operator[](size_t i) const { return p[i]; }
  };

  // Extended data: a bad application part is skipped (reported), the rest kept.
  void applyXData(AcDbObject* obj, TokSpan gs) {
    size_t k = 0;
    while (k < gs.size()) {
      if (gs[k].code != 1001) {
        warn(gs[k].line, L"extended data without application name skipped");
        ++k;
        continue;
      }
      std::wstring app = gs[k].value;
      int appLine = gs[k].line;
      std::vector<AcDbDxfGroup> items;
      ++k;
      while (k < gs.size() && gs[k].code != 1001) {
        items.push_back({gs[k].code, gs[k].value, gs[k].line});
        ++k;
      }
      if (app.empty()) {
        warn(appLine, L"extended data without application name skipped");
        continue;
      }
      AcDbDxfFiler f(db.self, items);
      AcDbTypedValueArray values{AcDbTypedValue::text(1001, app)};
      AcDbDxfGroup g;
      int depth = 0;
      while (f.readItem(g)) {
        if (g.code < 1000 || g.code > 1071) {
          f.setError(g.line, L"group code " + std::to_wstring(g.code) + L" in extended data");
          break;
        }
        AcDbTypedValue v;
        // An empty database handle in extended data is a reference to nothing; kept as written.
        if (g.code == 1005 && g.value.find_first_not_of(L' ') == std::wstring::npos)
          v = AcDbTypedValue::text(1005, L"");
        else if (!f.toTypedValue(g, v))
          break;
        if (g.code == 1002) {
          if (v.str == L"{")
            ++depth;
          else if (v.str == L"}")
            --depth;
          else
            f.setError(g.line, L"control string '" + afx::ShownText(v.str) + L"' in extended data");
          if (depth < 0) f.setError(g.line, L"unbalanced braces in extended data");
        }
        values.push_back(v);
      }
      if (!f.hasError() && depth != 0) f.setError(appLine, L"unbalanced braces in extended data");
      if (f.hasError()) {
        warn(f.errorLine(), f.errorText() + L"; extended data of " + app + L" skipped");
        continue;
      }
      if (db.findRecord(L"APPID", app).isNull()) {
        auto* r = new AcDbRegAppTableRecord;
        bool named = arxiKeepName(r, app);
        if (!named) delete r;
        if (!named || db.addRecord(L"APPID", r).isNull()) {
          warn(appLine, L"application name '" + arxiShownName(app) + L"' cannot be registered; extended data of " +
                            arxiShownName(app) + L" skipped");
          continue;
        }
        warn(appLine, L"application " + app + L" was not registered; registered now");
      }
      resbuf* rb = acdbTypedValuesToRb(values, db.self);
      auto* e = db.entry(obj->handle());
      bool w = e ? e->writer : false;
      if (e) e->writer = true;
      Acad::ErrorStatus es = obj->setXData(rb);
      if (e) e->writer = w;
      acutRelRb(rb);
      if (es != Acad::eOk)
        warn(appLine, L"extended data of " + app + L" not kept (" + Acad::errorStatusText(es) + L")");
    }
  }

  void finishAdd(AcDbObject* obj, const Head& h, AcDbHandle owner) {
    db.add(obj, owner, h.hasHandle ? h.handle : AcDbHandle(), false);
    if (!h.renumbered.empty()) warn(h.line, h.renumbered + obj->handle().ascii());
    if (!h.xdict.isNull()) xdictOf[obj->handle().value()] = h.xdict;
  }
  std::map<std::uint64_t, AcDbHandle> xdictOf;

  // ---- tables ----

  AcDbSymbolTable* makeTable(const std::wstring& name) {
    if (name == L"LAYER") return new AcDbLayerTable;
    if (name == L"LTYPE") return new AcDbLinetypeTable;
    if (name == L"STYLE") return new AcDbTextStyleTable;
    if (name == L"APPID") return new AcDbRegAppTable;
    if (name == L"BLOCK_RECORD") return new AcDbBlockTable;
    return new AcDbGenericTable(name.c_str());
  }

  AcDbSymbolTableRecord* makeRecord(const std::wstring& table) {
    if (table == L"LAYER") return new AcDbLayerTableRecord;
    if (table == L"LTYPE") return new AcDbLinetypeTableRecord;
    if (table == L"STYLE") return new AcDbTextStyleTableRecord;
    if (table == L"APPID") return new AcDbRegAppTableRecord;
    if (table == L"BLOCK_RECORD") return new AcDbBlockTableRecord;
    return new AcDbGenericTableRecord(table.c_str(), L"");
  }

  void tables() {
    skipStray();
    while (!atEnd() && is(kTable)) {
      auto gs = takeObject();
      std::wstring name;
      for (const auto& t : gs)
        if (t.code == 2) {
          name = arxi::toUpper(t.value);
          break;
        }
      // The table name comes before the handle; the head follows it.
      Groups headGs;
      headGs.push_back(gs[0]);
      for (size_t k = 1; k < gs.size(); ++k)
        if (gs[k].code != 2) headGs.push_back(gs[k]);
      AcDbSymbolTable* table = db.tableObj(name);
      Head h;
      if (name.empty()) {
        warn(gs[0].line, L"table without name skipped");
      } else if (!arxiNameKeepable(name)) {
        warn(gs[0].line,
             L"table name '" + arxiShownName(name) + L"' with a NUL character; table and its records skipped");
      } else if (table) {
        warn(gs[0].line, L"table " + name + L" appears twice; records merged");
      } else if (parseHead(headGs, h, L"table " + name)) {
        table = makeTable(name);
        finishAdd(table, h, AcDbHandle());
        db.tables[name] = table->handle();
        ++db.tablesChanged;
      }
      while (!atEnd() && !is(kEndtab) && !is(kEndsec) && !is(kTable)) {
        if (cur().code != 0) {
          skipStray();
          continue;
        }
        takeObject(objectGroups);
        if (table) readRecord(table, name, objectGroups);
      }
      if (is(kEndtab))
        next();
      else
        warn(gs[0].line, L"table " + name + L" without ENDTAB");
    }
    skipStrayUntilEndsec();
  }

  void readRecord(AcDbSymbolTable* table, const std::wstring& tname, Groups& gs) {
    std::wstring type = arxi::toUpper(gs[0].value);
    std::wstring what = type + L" record";
    if (type != tname) {
      warn(gs[0].line, L"record of type " + type + L" in table " + tname + L" skipped");
      return;
    }
    Head h;
    if (!parseHead(gs, h, what)) return;
    AcDbSymbolTableRecord* rec = makeRecord(tname);
    if (!readBody(rec, gs, h, what)) {
      delete rec;
      return;
    }
    // Text styles of shape files have no name (there may be several).
    bool shapeStyle = tname == L"STYLE" && rec->getName().empty();
    if (!shapeStyle && (!arxiNameKeepable(rec->getName()) || !db.findRecord(tname, rec->getName()).isNull())) {
      warn(gs[0].line, (rec->getName().empty() ? L"record without name"
                        : !arxiNameKeepable(rec->getName())
                            ? L"record name '" + arxiShownName(rec->getName()) + L"' with a NUL character"
                            : L"duplicate record name '" + rec->getName() + L"'") +
                           std::wstring(L"; ") + what + L" skipped");
      delete rec;
      return;
    }
    ctx.currentLine = gs[0].line;
    finishAdd(rec, h, table->handle());
    table->m_records.push_back(rec->handle());
    readXData(rec, gs, h);
  }

  // ---- entities ----

  struct Container {
    AcDbBlockTableRecord* rec;
    AcDbEntity* seqOwner = nullptr;  // insert or polyline taking attributes or vertices
  };

  std::map<std::wstring, AcRxClass*, std::less<>> entityClasses;  // by DXF name, as looked up

  // The types readEntity tells apart, told once per entity.
  enum class EntityType { kOther, kInsert, kPolyline, kAttrib, kVertex, kSeqend };
  static EntityType TypeOf(WordId word) {
    switch (word) {
      case kInsert: return EntityType::kInsert;
      case kPolyline: return EntityType::kPolyline;
      case kAttrib: return EntityType::kAttrib;
      case kVertex: return EntityType::kVertex;
      case kSeqend: return EntityType::kSeqend;
      default: return EntityType::kOther;
    }
  }

  AcDbEntity* createEntity(const Groups& gs, const std::wstring& type, EntityType kind, AcDbEntity* seqOwner) {
    if (kind == EntityType::kPolyline) {
      int flags = 0;
      for (const auto& t : gs)
        if (t.code == 70) {
          AcDbDxfFiler f(db.self);
          flags = f.toInt({t.code, t.value, t.line});
          break;
        }
      if (flags & 64) return new AcDbPolyFaceMesh;
      if (flags & 16) return new AcDbPolygonMesh;
      if (flags & 8) return new AcDb3dPolyline;
      return new AcDb2dPolyline;
    }
    if (kind == EntityType::kVertex) {
      if (AcDb3dPolyline::cast(seqOwner)) return new AcDb3dPolylineVertex;
      if (AcDb2dPolyline::cast(seqOwner)) return new AcDb2dVertex;
      if (AcDbMeshPolyline::cast(seqOwner)) return new AcDbMeshVertex;
      return nullptr;
    }
    // By the word's number where it has one, else by its text.
    AcRxClass** cls = gs.word != kNoWord && wordClassKnown[gs.word] ? &wordClasses[gs.word] : nullptr;
    if (!cls) {
      auto it = entityClasses.find(type);
      if (it == entityClasses.end()) {
        AcRxClass* c = arxiClassByDxfName(type);
        if (c && !c->isDerivedFrom(AcDbEntity::desc())) c = nullptr;
        it = entityClasses.emplace(type, c).first;
      }
      cls = &it->second;
      if (gs.word != kNoWord) {
        wordClasses[gs.word] = it->second;
        wordClassKnown[gs.word] = true;
      }
    }
    return *cls ? AcDbEntity::cast((*cls)->create()) : nullptr;
  }
  // The entity class of each word number met, once known.
  std::array<AcRxClass*, 256> wordClasses{};
  std::array<bool, 256> wordClassKnown{};

  // Reads the entities up to a "0" group that ends them (ENDBLK, ENDSEC).
  void readEntities(Container& c) {
    while (!atEnd() && !is(kEndsec) && !is(kEndblk) && !is(kBlock)) {
      if (cur().code != 0) {
        skipStray();
        continue;
      }
      takeObject(objectGroups);
      readEntity(c, objectGroups);
    }
  }

  void readEntity(Container& c, Groups& gs) {
    const std::wstring& type = gs[0].value;
    const EntityType kind = TypeOf(gs.word);
    const std::wstring& what = type;
    ctx.currentLine = gs[0].line;
    Head h;
    if (!parseHead(gs, h, what)) {
      if (kind == EntityType::kInsert || kind == EntityType::kPolyline) c.seqOwner = nullptr;
      return;
    }
    bool isSub = kind == EntityType::kAttrib || kind == EntityType::kVertex;
    if (kind == EntityType::kSeqend) {
      if (!c.seqOwner) {
        warn(gs[0].line, L"SEQEND without polyline or block reference skipped");
        return;
      }
      auto* s = new AcDbSequenceEnd;
      if (!readBody(s, gs, h, what)) {
        delete s;
        c.seqOwner = nullptr;
        return;
      }
      finishAdd(s, h, c.seqOwner->handle());
      if (auto* ref = AcDbBlockReference::cast(c.seqOwner))
        ref->m_seqend = s->handle();
      else if (auto* pl = AcDbPolylineWithVertices::cast(c.seqOwner))
        pl->m_seqend = s->handle();
      c.seqOwner = nullptr;
      return;
    }
    if (isSub && !c.seqOwner) {
      warn(gs[0].line, type + L" without polyline or block reference skipped");
      return;
    }
    if (!isSub) c.seqOwner = nullptr;
    AcDbEntity* ent = createEntity(gs, type, kind, c.seqOwner);
    bool proxy = false;
    if (!ent) {
      if (isSub) {
        warn(gs[0].line, type + L" does not fit its owner; skipped");
        return;
      }
      ent = new AcDbProxyEntity(type);
      proxy = true;
    }
    if (!readBody(ent, gs, h, what)) {
      delete ent;
      return;
    }
    if (proxy) {
      bool known = std::any_of(db.classes.begin(), db.classes.end(), [&](const auto& e) { return e.dxfName == type; });
      warn(gs[0].line, (known ? L"entity of class " : L"unknown entity ") + type + L" kept unchanged");
    }
    if (kind == EntityType::kAttrib) {
      auto* ref = AcDbBlockReference::cast(c.seqOwner);
      if (!ref) {
        warn(gs[0].line, L"ATTRIB after a polyline skipped");
        delete ent;
        return;
      }
      finishAdd(ent, h, ref->handle());
      ref->m_attributes.push_back(ent->handle());
    } else if (kind == EntityType::kVertex) {
      auto* pl = AcDbPolylineWithVertices::cast(c.seqOwner);
      finishAdd(ent, h, pl->handle());
      pl->m_vertices.push_back(ent->handle());
    } else {
      AcDbBlockTableRecord* rec = c.rec;
      if (ent->isInPaperSpace() && c.rec->handle() == db.modelSpace) {
        if (auto* ps = db.findAs<AcDbBlockTableRecord>(db.paperSpace)) rec = ps;
      }
      finishAdd(ent, h, rec->handle());
      rec->m_entities.push_back(ent->handle());
      bool hasSeq = false;
      if (AcDbPolylineWithVertices::cast(ent)) hasSeq = true;
      if (AcDbBlockReference::cast(ent))
        for (size_t k = 1; k < gs.size(); ++k)
          if (gs[k].code == 66 && gs[k].value == L"1"sv) hasSeq = true;
      if (hasSeq) c.seqOwner = ent;
    }
    readXData(ent, gs, h);
  }

  void ensureCoreForEntities() {
    AcDbReadContext tmp;
    tmp.spaceOwners[0] = ctx.spaceOwners[0];
    tmp.spaceOwners[1] = ctx.spaceOwners[1];
    db.ensureStructure(tmp);
    for (auto& n : tmp.notes) warn(n.first, n.second);
    // A space record made under the file's handle: an object of the file with that handle is renumbered.
    for (AcDbHandle h : {db.modelSpace, db.paperSpace})
      if (!h.isNull() && (h == ctx.spaceOwners[0] || h == ctx.spaceOwners[1])) claim(h);
  }

  void blocks() {
    ensureCoreForEntities();
    skipStray();
    while (!atEnd() && is(kBlock)) {
      auto gs = takeObject();
      Head h;
      std::wstring name;
      AcGePoint3d origin;
      int flags = 0;
      std::wstring comments;
      bool ok = parseHead(gs, h, L"BLOCK");
      AcDbDxfFiler f(db.self);
      for (size_t k = h.bodyStart; ok && k < h.xdataStart; ++k) {
        AcDbDxfGroup g{gs[k].code, gs[k].value, gs[k].line};
        if (g.code == 2)
          name = g.value;
        else if (g.code == 70)
          flags = f.toInt(g);
        else if (g.code == 4)
          comments = g.value;
        else if (g.code == 10) {
          origin.x = f.toDouble(g);
          if (k + 1 < h.xdataStart && gs[k + 1].code == 20)
            origin.y = f.toDouble({20, gs[k + 1].value, gs[k + 1].line}), ++k;
          if (k + 1 < h.xdataStart && gs[k + 1].code == 30)
            origin.z = f.toDouble({30, gs[k + 1].value, gs[k + 1].line}), ++k;
        }
      }
      if (f.hasError()) {
        warn(f.errorLine(), f.errorText() + L"; block skipped");
        ok = false;
      }
      if (ok && name.empty()) {
        warn(gs[0].line, L"block without name skipped");
        ok = false;
      }
      if (ok && !arxiNameKeepable(name)) {
        warn(gs[0].line, L"block name '" + arxiShownName(name) + L"' with a NUL character; block skipped");
        ok = false;
      }
      AcDbBlockTableRecord* rec = nullptr;
      if (ok) {
        AcDbHandle rh = db.findRecord(L"BLOCK_RECORD", name);
        rec = db.findAs<AcDbBlockTableRecord>(rh);
        if (!rec) {
          // A file without block records: the record takes the handle the block's head names as its owner,
          // which the file's other objects (layouts, the block's entities) refer to.
          rec = new AcDbBlockTableRecord;
          arxiKeepName(rec, name);
          const bool free = !h.owner.isNull() && !db.find(h.owner) && claim(h.owner);
          db.addRecord(L"BLOCK_RECORD", rec, free ? h.owner : AcDbHandle());
        }
        if (!rec->m_begin.isNull() && db.find(rec->m_begin)) {
          warn(gs[0].line, L"block " + name + L" defined twice; second definition skipped");
          rec = nullptr;
        }
      }
      if (rec) {
        rec->m_origin = origin;
        rec->m_blockFlags = flags;
        rec->m_comments = comments;
        auto* b = new AcDbBlockBegin;
        Groups beginGs;
        for (size_t k = 0; k < h.xdataStart; ++k)
          if (k < h.bodyStart || gs[k].code == 8 || gs[k].code == 100 || gs[k].code == 67) beginGs.push_back(gs[k]);
        Head bh = h;
        bh.xdataStart = beginGs.size();
        readBody(b, beginGs, bh, L"BLOCK");
        finishAdd(b, h, rec->handle());
        rec->m_begin = b->handle();
        readXData(b, gs, h);
      }
      Container c{rec};
      if (!rec) {
        // Skip the entities of a skipped block.
        while (!atEnd() && !is(kEndblk) && !is(kEndsec) && !is(kBlock)) next();
      } else {
        readEntities(c);
      }
      if (is(kEndblk)) {
        auto eg = takeObject();
        Head eh;
        if (rec && parseHead(eg, eh, L"ENDBLK")) {
          auto* e = new AcDbBlockEnd;
          readBody(e, eg, eh, L"ENDBLK");
          finishAdd(e, eh, rec->handle());
          rec->m_end = e->handle();
          readXData(e, eg, eh);
        }
      } else {
        warn(gs[0].line, L"block " + name + L" without ENDBLK");
      }
    }
    skipStrayUntilEndsec();
  }

  void entities() {
    ensureCoreForEntities();
    auto* ms = db.findAs<AcDbBlockTableRecord>(db.modelSpace);
    Container c{ms};
    readEntities(c);
    skipStrayUntilEndsec();
  }

  // ---- objects ----

  void objects() {
    skipStray();
    bool first = true;
    while (!atEnd() && !is(kEndsec)) {
      if (cur().code != 0) {
        skipStray();
        continue;
      }
      takeObject(objectGroups);
      Groups& gs = objectGroups;
      std::wstring type = gs[0].value;
      ctx.currentLine = gs[0].line;
      Head h;
      if (!parseHead(gs, h, type)) {
        first = false;
        continue;
      }
      AcRxClass* cls = arxiClassByDxfName(type);
      AcDbObject* obj = nullptr;
      if (cls && !cls->isDerivedFrom(AcDbEntity::desc()) && !cls->isDerivedFrom(AcDbSymbolTableRecord::desc()))
        obj = AcDbObject::cast(cls->create());
      if (!obj) obj = new AcDbProxyObject(type);
      if (!readBody(obj, gs, h, type)) {
        delete obj;
        first = false;
        continue;
      }
      finishAdd(obj, h, h.owner);
      readXData(obj, gs, h);
      if (first && AcDbDictionary::cast(obj) && (db.nod.isNull() || !db.find(db.nod))) db.nod = obj->handle();
      first = false;
    }
  }

  // ---- after reading ----

  // A layout's block record (the 330 of its "AcDbLayout" part) that is not in the drawing: the layout
  // "Model" takes model space, the others the paper spaces no layout has ("*Paper_Space" first, then
  // "*Paper_Space0"... in the table's order); a layout left without one goes.
  void resolveLayouts() {
    struct Dangling {
      AcDbProxyObject* layout;
      AcDbDxfGroup* record;
      std::wstring name;
    };
    std::vector<Dangling> dangling;
    std::set<std::uint64_t> taken;
    for (auto& [hv, e] : db.objects) {
      // The entry tells a proxy: the other objects are not touched.
      if (!e.proxy) continue;
      auto* lo = AcDbProxyObject::cast(e.obj.get());
      if (!lo || !arxi::iequals(lo->originalDxfName(), L"LAYOUT")) continue;
      AcDbDxfGroup* record = nullptr;
      std::wstring name;
      bool inLayout = false;
      for (AcDbDxfGroup& g : lo->groups()) {
        if (g.code == 100) inLayout = g.value == L"AcDbLayout";
        if (inLayout && g.code == 1 && name.empty()) name = g.value;
        if (inLayout && g.code == 330 && !record) record = &g;
      }
      if (!record) continue;
      AcDbHandle h;
      if (AcDbHandle::parse(record->value, h) && db.findAs<AcDbBlockTableRecord>(h))
        taken.insert(h.value());
      else
        dangling.push_back({lo, record, name});
    }
    std::vector<AcDbHandle> paper{db.paperSpace};
    if (auto* t = db.tableObj(L"BLOCK_RECORD"))
      for (AcDbHandle h : t->m_records)
        if (auto* r = db.findAs<AcDbBlockTableRecord>(h))
          if (h != db.paperSpace && arxi::toUpper(r->getName()).rfind(L"*PAPER_SPACE", 0) == 0) paper.push_back(h);
    for (const Dangling& d : dangling) {
      AcDbHandle space = db.modelSpace;
      if (!arxi::iequals(d.name, L"Model")) {
        space = AcDbHandle();
        for (AcDbHandle h : paper)
          if (!taken.count(h.value())) {
            space = h;
            break;
          }
      }
      auto* rec = db.findAs<AcDbBlockTableRecord>(space);
      const std::wstring what = L"layout '" + d.name + L"' (" + d.layout->handle().ascii() + L") names block record " +
                                afx::ShownText(d.record->value) + L", which is not in the drawing; ";
      if (rec && taken.insert(space.value()).second) {
        warn(0, what + L"it takes " + rec->getName());
        d.record->value = space.ascii();
        if (rec->m_layout.isNull() || !db.find(rec->m_layout)) rec->m_layout = d.layout->handle();
      } else {
        warn(0, what + L"layout dropped");
        db.objects.erase(d.layout->handle().value());
      }
    }
  }

  void resolve() {
    auto* impl = &db;
    resolveLayouts();
    // In handle order: the objects the first walk looks at (all but the entities other than block
    // references without an extension dictionary), the block records, the objects other than entities.
    std::vector<std::uint64_t> handles, records, others;
    auto ahead = impl->objects.begin();
    for (int k = 0; k < kPrefetchAhead && ahead != impl->objects.end(); ++k) ++ahead;
    for (const auto& [h, e] : impl->objects) {
      if (ahead != impl->objects.end()) {
        __builtin_prefetch(ahead->second.obj.get());
        ++ahead;
      }
      const AcDbObject* o = e.obj.get();
      const bool entity = AcDbEntity::cast(o) != nullptr;
      if (!entity || AcDbBlockReference::cast(o) || xdictOf.count(h)) handles.push_back(h);
      if (AcDbBlockTableRecord::cast(o)) records.push_back(h);
      if (!entity) others.push_back(h);
    }
    for (std::uint64_t hv : handles) {
      AcDbObject* o = impl->find(AcDbHandle(hv));
      if (!o) continue;
      // Extension dictionaries.
      auto xi = xdictOf.find(hv);
      if (xi != xdictOf.end()) {
        auto* d = impl->findAs<AcDbDictionary>(xi->second);
        if (d) {
          o->m_xdict = xi->second;
          d->m_owner = o->handle();
        } else {
          warn(0, L"extension dictionary " + xi->second.ascii() + L" of " + AcDbHandle(hv).ascii() +
                      L" not found (dangling handle); reference dropped");
        }
      }
      // Of the entities only block references have more to resolve.
      bool entity = AcDbEntity::cast(o) != nullptr;
      if (entity && !AcDbBlockReference::cast(o)) continue;
      if (auto* d = AcDbDictionary::cast(o)) {
        std::vector<std::pair<std::wstring, AcDbHandle>> kept;
        for (auto& en : d->m_entries) {
          AcDbObject* target = impl->find(en.second);
          if (!target) {
            warn(0, L"dictionary " + d->handle().ascii() + L" entry '" + en.first + L"' names handle " +
                        en.second.ascii() + L" that does not exist (dangling handle); entry dropped");
            continue;
          }
          if (target->m_owner.isNull() || !impl->find(target->m_owner)) target->m_owner = d->handle();
          kept.push_back(en);
        }
        std::stable_sort(kept.begin(), kept.end(),
                         [](const auto& a, const auto& b) { return arxi::icompare(a.first, b.first) < 0; });
        d->m_entries = kept;
        d->m_sorted = true;
      }
      if (auto* ref = AcDbBlockReference::cast(o)) {
        if (!ref->m_pendingBlockName.empty() || ref->m_block.isNull()) {
          AcDbHandle bh = impl->findRecord(L"BLOCK_RECORD", ref->m_pendingBlockName.str());
          if (bh.isNull()) {
            warn(0, L"block reference " + ref->handle().ascii() + L" names the missing block '" +
                        ref->m_pendingBlockName.str() + L"' (dangling reference); skipped");
            removeEntity(ref);
            continue;
          }
          ref->m_block = bh;
          ref->m_pendingBlockName.clear();
        }
      }
    }
    // A block record's layout (its 340) is a layout of the drawing: checked once the entities skipped
    // above are gone, whose handle it may name.
    for (std::uint64_t hv : records) {
      auto* rec = AcDbBlockTableRecord::cast(impl->find(AcDbHandle(hv)));
      if (!rec || rec->m_layout.isNull()) continue;
      const auto* layout = AcDbProxyObject::cast(impl->find(rec->m_layout));
      if (layout && arxi::iequals(layout->originalDxfName(), L"LAYOUT")) continue;
      warn(0, L"layout " + rec->m_layout.ascii() + L" of block " + rec->getName() + L" not found; reference dropped");
      rec->m_layout = AcDbHandle();
    }
    breakBlockCycles(records);
    // Owners last: a block reference skipped above may have owned objects.
    for (std::uint64_t hv : others) {
      AcDbObject* o = impl->find(AcDbHandle(hv));
      if (!o || AcDbEntity::cast(o) || o->m_owner.isNull() || impl->find(o->m_owner)) continue;
      warn(0, L"owner " + o->m_owner.ascii() + L" of object " + o->handle().ascii() +
                  L" not found (dangling handle); owner dropped");
      o->m_owner = AcDbHandle();
    }
  }

  // A block that contains itself (directly or through other blocks) would be drawn forever: one
  // depth-first walk over the blocks with visited marks finds each reference that closes a cycle
  // and removes it from the block that holds it. The walk starts at the layouts, so model space
  // and paper space keep their references; a reference of a layout to a layout goes.
  void breakBlockCycles(const std::vector<std::uint64_t>& handles) {
    std::vector<AcDbBlockTableRecord*> order;
    for (int layouts = 1; layouts >= 0; --layouts)
      for (std::uint64_t hv : handles)
        if (auto* rec = db.findAs<AcDbBlockTableRecord>(AcDbHandle(hv)))
          if (isLayoutBlock(rec) == (layouts == 1)) order.push_back(rec);
    enum : char { kUnseen = 0, kOnPath, kDone };
    std::unordered_map<std::uint64_t, char> state;
    struct Frame {
      AcDbBlockTableRecord* rec;
      size_t next;
    };
    std::vector<Frame> path;
    for (AcDbBlockTableRecord* root : order) {
      if (state[root->handle().value()] != kUnseen) continue;
      state[root->handle().value()] = kOnPath;
      path.push_back({root, 0});
      while (!path.empty()) {
        Frame& f = path.back();
        if (f.next >= f.rec->m_entities.size()) {
          state[f.rec->handle().value()] = kDone;
          path.pop_back();
          continue;
        }
        const AcDbHandle h = f.rec->m_entities[f.next++];
        auto* ref = db.findAs<AcDbBlockReference>(h);
        auto* inner = ref ? db.findAs<AcDbBlockTableRecord>(ref->m_block) : nullptr;
        if (!inner) continue;
        char& seen = state[inner->handle().value()];
        if (seen == kOnPath) {
          warn(0, L"block " + inner->getName() + L" contains itself (through block reference " + h.ascii() + L" in " +
                      f.rec->getName() + L"); that reference skipped");
          AcDbBlockTableRecord* holder = f.rec;
          removeEntity(ref);
          auto& v = holder->m_entities;
          if (f.next - 1 < v.size() && v[f.next - 1] == h) v.erase(v.begin() + static_cast<long>(f.next - 1));
          --f.next;
        } else if (seen == kUnseen) {
          seen = kOnPath;
          path.push_back({inner, 0});
        }
      }
    }
  }

  bool isLayoutBlock(const AcDbBlockTableRecord* rec) const {
    return rec->handle() == db.modelSpace || rec->handle() == db.paperSpace || !rec->m_layout.isNull();
  }

  void removeEntity(AcDbEntity* e) {
    std::vector<AcDbHandle> owned;
    e->ownedObjects(owned);
    if (auto* rec = db.findAs<AcDbBlockTableRecord>(e->m_owner)) {
      auto& v = rec->m_entities;
      v.erase(std::remove(v.begin(), v.end(), e->handle()), v.end());
    }
    for (AcDbHandle h : owned) db.objects.erase(h.value());
    db.objects.erase(e->handle().value());
  }

  static void ensureAfterRead(AcDbDatabaseImpl& db, AcDbReadContext& ctx);
};

void AcDbDatabaseImpl::ensureStructure(AcDbReadContext& ctx) {
  for (const wchar_t* t : kTableOrder) {
    if (tableObj(t)) continue;
    AcDbSymbolTable* table = nullptr;
    std::wstring n = t;
    if (n == L"LAYER")
      table = new AcDbLayerTable;
    else if (n == L"LTYPE")
      table = new AcDbLinetypeTable;
    else if (n == L"STYLE")
      table = new AcDbTextStyleTable;
    else if (n == L"APPID")
      table = new AcDbRegAppTable;
    else if (n == L"BLOCK_RECORD")
      table = new AcDbBlockTable;
    else
      table = new AcDbGenericTable(t);
    add(table, AcDbHandle(), AcDbHandle(), false);
    tables[n] = table->handle();
    ++tablesChanged;
  }
  auto ensure = [&](const wchar_t* table, const wchar_t* name, AcDbSymbolTableRecord* rec, AcDbHandle wanted = {}) {
    if (!findRecord(table, name).isNull()) {
      delete rec;
      return findRecord(table, name);
    }
    rec->setName(name);
    ctx.notes.emplace_back(0, std::wstring(table) + L" record '" + name + L"' missing; created");
    // Under the handle the file's objects refer to it by, while no object has it.
    return addRecord(table, rec, find(wanted) ? AcDbHandle() : wanted);
  };
  ensure(L"LTYPE", L"ByBlock", new AcDbLinetypeTableRecord);
  ensure(L"LTYPE", L"ByLayer", new AcDbLinetypeTableRecord);
  ensure(L"LTYPE", L"Continuous", new AcDbLinetypeTableRecord);
  ensure(L"LAYER", L"0", new AcDbLayerTableRecord);
  ensure(L"STYLE", L"Standard", new AcDbTextStyleTableRecord);
  ensure(L"APPID", L"ACAD", new AcDbRegAppTableRecord);
  modelSpace = ensure(L"BLOCK_RECORD", L"*Model_Space", new AcDbBlockTableRecord, ctx.spaceOwners[0]);
  paperSpace = ensure(L"BLOCK_RECORD", L"*Paper_Space", new AcDbBlockTableRecord, ctx.spaceOwners[1]);
}

void AcDbDxfReader::ensureAfterRead(AcDbDatabaseImpl& db, AcDbReadContext& ctx) {
  db.ensureStructure(ctx);
  if (!db.findAs<AcDbDictionary>(db.nod)) {
    auto* nod = new AcDbDictionary;
    db.add(nod, AcDbHandle(), AcDbHandle(), false);
    db.nod = nod->handle();
    ctx.notes.emplace_back(0, L"named-object dictionary missing; created");
  }
  // The objects taken before anything is added (adding keeps the pointers valid).
  std::vector<AcDbObject*> all;
  all.reserve(db.objects.size());
  for (const auto& [h, e] : db.objects) all.push_back(e.obj.get());
  for (size_t i = 0; i < all.size(); ++i) {
    if (i + kPrefetchAhead < all.size()) __builtin_prefetch(all[i + kPrefetchAhead]);
    AcDbObject* o = all[i];
    if (auto* rec = AcDbBlockTableRecord::cast(o)) {
      if (rec->m_begin.isNull() || !db.find(rec->m_begin)) {
        auto* b = new AcDbBlockBegin;
        db.add(b, rec->handle(), AcDbHandle(), false);
        rec->m_begin = b->handle();
      }
      if (rec->m_end.isNull() || !db.find(rec->m_end)) {
        auto* e = new AcDbBlockEnd;
        db.add(e, rec->handle(), AcDbHandle(), false);
        rec->m_end = e->handle();
      }
    } else if (auto* pl = AcDbPolylineWithVertices::cast(o)) {
      if (pl->m_seqend.isNull() || !db.find(pl->m_seqend)) pl->m_seqend = db.makeSeqend(pl);
    } else if (auto* ref = AcDbBlockReference::cast(o)) {
      if (!ref->m_attributes.empty() && (ref->m_seqend.isNull() || !db.find(ref->m_seqend)))
        ref->m_seqend = db.makeSeqend(ref);
    }
  }
  AcDbTypedValueArray cl;
  for (const auto& [n, v] : db.header)
    if (arxi::iequals(n, L"$CLAYER") && !v.empty()) {
      AcDbHandle h = db.findRecord(L"LAYER", v[0].str);
      if (!h.isNull()) db.clayer = h;
    }
  if (db.clayer.isNull()) db.clayer = db.findRecord(L"LAYER", L"0");
}

// Reads a whole DXF text into the database: a first pass that splits the groups and finds version and
// code page, then the sections, objects and handles; false (with the report) for a file it refuses.
bool AcDbDatabaseImpl::readDxf(std::string_view bytes, AcDbDxfReadReport& report, bool mapped) {
  clear();
  report = AcDbDxfReadReport();
  AcDbDxfReader r(*this, report);
  r.ctx.createMissingRecords = true;
  AcDbReadContext* previous = acdbCurrentReadContext();
  acdbCurrentReadContext() = &r.ctx;
  reading = true;
  cacheRecords = true;
  for (FoundRecord& last : lastFound) last = FoundRecord();
  foundRecords.clear();
  knownRecords.clear();
  askedRecords.clear();
  bool ok = true;
  bool binaryFile = false;
  try {
    // A first pass over the groups: a file that cannot be split is refused
    // before anything is read; the version and code page decide how texts
    // are decoded; objects created by the reader itself get handles above
    // every handle of the file. The version and code page are the first ones
    // of the header section: a kept section of another name, or what follows
    // "0 EOF", names none (they would be read differently once written back).
    // The pages of a mapped file stay for the second pass, whose reader hands them back behind it.
    std::wstring version, codePage;
    std::vector<RawTok> headComments;
    std::size_t objectsInFile = 0;  // "0" groups that may start an object
    int otherComments = 0, firstOtherComment = 0;
    {
      FirstPass pass;
      pass.handseed = handseed;
      Lexer scan(bytes);
      binaryFile = scan.binary();
      // A large text file's second half is gone through on a thread of its own from a line "  0"
      // on, taken when this thread's groups end right there in the state the other one started
      // with; else this thread goes on alone.
      std::optional<SecondHalf> half;
      if (const size_t from = binaryFile ? 0 : SecondHalf::From(bytes)) half.emplace(bytes, from);
      RawTok t;
      // At the second half's start: taken when this thread's groups end there in its state (true:
      // this thread stops), else left to this thread.
      const auto reachedHalf = [&half, &pass](size_t position, int lines) {
        if (!half || position < half->from) return false;
        const bool joined = position == half->from && pass.goesOnAsSecondHalf();
        if (joined) half->finish(lines, pass);
        half.reset();
        return joined;
      };
      // The groups split the plain way while they are of it; else all of them again through Lexer.
      bool plainDone = false;
      if (!binaryFile) {
        const FirstPass before = pass;
        PlainLexer plain(bytes);
        while (true) {
          const PlainLexer::Step step = plain.next(t);
          if (step == PlainLexer::kNotPlain) break;
          if (step == PlainLexer::kEnd || !pass.step(t) || reachedHalf(plain.position(), plain.lines())) {
            plainDone = true;
            break;
          }
        }
        if (!plainDone) pass = before;
      }
      while (!plainDone && scan.next(t))
        if (!pass.step(t) || reachedHalf(scan.position(), scan.lines())) break;
      if (!pass.any) throw ReadError(1, L"the file is empty");
      version = std::move(pass.version);
      codePage = std::move(pass.codePage);
      objectsInFile = pass.objectsInFile;
      handseed = pass.handseed;
      for (int k = 0; k < 2; ++k)
        if (r.ctx.spaceOwners[k].isNull()) r.ctx.spaceOwners[k] = pass.spaceOwners[k];
      headComments = scan.headComments();
      otherComments = scan.otherComments() + pass.moreComments;
      firstOtherComment = scan.otherComments() > 0 ? scan.firstOtherComment() : pass.firstMoreComment;
    }
    if (handseed < (std::uint64_t(1) << 26)) r.claimedBits.assign(handseed, false);
    // The index sized once for the file's objects instead of grown through every power of two.
    objects.reserve(objectsInFile);
    r.start(bytes, version, codePage);
    // The comments at the head of the file are written back there; the
    // database keeps no place for those between groups.
    dxfHeadComments.clear();
    for (const RawTok& c : headComments) {
      Tok t;
      r.decoder->decode(c, t);
      dxfHeadComments.push_back(t.value);
    }
    r.startFeed(bytes, mapped);
    if (otherComments > 0)
      r.warn(firstOtherComment, std::to_wstring(otherComments) +
                                    L" comment(s) (group 999) are not written back: only those at the head of the "
                                    L"file, of up to " +
                                    std::to_wstring(Lexer::kKeptCommentBytes) + L" bytes, are kept");
    r.run();
    r.stopFeed();
    r.readPendingXData();
    r.resolve();
    AcDbDxfReader::ensureAfterRead(*this, r.ctx);
    for (auto& n : r.ctx.notes) report.warnings.push_back({n.first, n.second});
    r.share.done();
  } catch (const ReadError& e) {
    r.stopFeed();
    report.error = L"line " + std::to_wstring(e.line) + L": " + e.text;
    // A binary file that does not read says so first: its line numbers are counted as if text.
    if (binaryFile) report.error = L"binary DXF is not read; save as ASCII DXF (" + report.error + L")";
    report.errorLine = e.line;
    ok = false;
  } catch (const std::exception& e) {
    r.stopFeed();
    std::string w = e.what();
    report.error = L"cannot read the file: " + std::wstring(w.begin(), w.end());
    ok = false;
  }
  reading = false;
  cacheRecords = false;
  for (FoundRecord& last : lastFound) last = FoundRecord();
  foundRecords.clear();
  acdbCurrentReadContext() = previous;
  std::stable_sort(report.warnings.begin(), report.warnings.end(),
                   [](const AcDbDxfMessage& a, const AcDbDxfMessage& b) { return a.line < b.line && a.line > 0; });
  if (!ok) clear();
  return ok;
}

ErrorStatus AcDbDatabase::dxfInFromString(const std::string& text, AcDbDxfReadReport* report) {
  if (m_impl->tm->numActiveTransactions() > 0 || numOpenObjects() > 0) return Acad::eNotApplicable;
  AcDbDxfReadReport local;
  AcDbDxfReadReport& rep = report ? *report : local;
  return m_impl->readDxf(text, rep) ? Acad::eOk : Acad::eDwgNeedsRecovery;
}

ErrorStatus AcDbDatabase::dxfIn(const wchar_t* fileName, AcDbDxfReadReport* report) {
  AcDbDxfReadReport local;
  AcDbDxfReadReport& rep = report ? *report : local;
  rep = AcDbDxfReadReport();
  if (!fileName || !*fileName) return Acad::eInvalidInput;
  // The file is mapped into memory, not copied.
  int fd = ::open(arxi::toUtf8(fileName).c_str(), O_RDONLY | O_CLOEXEC);
  struct stat st {};
  if (fd < 0 || ::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    if (fd >= 0) ::close(fd);
    rep.error = L"cannot open " + std::wstring(fileName);
    return Acad::eFileAccessErr;
  }
  size_t size = static_cast<size_t>(st.st_size);
  void* map = size ? ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0) : nullptr;
  ::close(fd);
  if (map == MAP_FAILED) {
    rep.error = L"cannot read " + std::wstring(fileName);
    return Acad::eFileAccessErr;
  }
  if (map) ::madvise(map, size, MADV_SEQUENTIAL);  // read ahead; the lexer hands back what it passed
  ErrorStatus es = Acad::eNotApplicable;
  if (m_impl->tm->numActiveTransactions() == 0 && numOpenObjects() == 0)
    es = m_impl->readDxf(std::string_view(static_cast<const char*>(map), size), rep, true) ? Acad::eOk
                                                                                           : Acad::eDwgNeedsRecovery;
  if (map) ::munmap(map, size);
  if (es == Acad::eOk)
    m_impl->fileName = fileName;
  else if (es == Acad::eDwgNeedsRecovery)
    rep.error = std::wstring(fileName) + L", " + rep.error;
  return es;
}

// DXF groups and the filer through which objects write and read their
// fields; the read report; the drawing-file name mapping.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "arx/db.h"

// One group of a DXF file: code, value text and the line of the value.
struct AcDbDxfGroup {
  int code = 0;
  std::wstring value;
  int line = 0;
};

// Carries the groups of one object: collects them while the object writes
// its fields, hands them out while it reads; converts values and keeps errors.
class AcDbDxfFiler {
 public:
  // A filer that collects what objects write.
  explicit AcDbDxfFiler(AcDbDatabase* db);
  // A filer that hands out the groups of one object.
  AcDbDxfFiler(AcDbDatabase* db, std::vector<AcDbDxfGroup> groups);
  // A filer that hands out groups held by the caller (kept while it reads); `reals`, where given,
  // holds beside each group the real number its value reads as (toDouble's), NaN where not known.
  AcDbDxfFiler(AcDbDatabase* db, const AcDbDxfGroup* groups, size_t count, const double* reals = nullptr);
  // A filer that hands what objects write straight on to `out`, collecting nothing.
  using Sink = void (*)(void* context, int code, const std::wstring& value);
  AcDbDxfFiler(AcDbDatabase* db, Sink out, void* context);
  // The same with the numbers and handles handed to `ascii` as the characters they are written in
  // (plain printable ASCII, no caret).
  using AsciiSink = void (*)(void* context, int code, std::string_view value);
  AcDbDxfFiler(AcDbDatabase* db, Sink out, AsciiSink ascii, void* context);

  AcDbDatabase* database() const { return m_db; }

  // ---- writing ----
  void writeString(int code, const std::wstring& s);
  // A text of printable ASCII characters without a caret (written as they are).
  void writeAscii(int code, std::string_view text) { putAscii(code, text.data(), text.data() + text.size()); }
  void writeInt16(int code, int v);
  void writeInt32(int code, std::int32_t v);
  void writeInt64(int code, std::int64_t v);
  void writeBool(int code, bool v) { writeInt16(code, v ? 1 : 0); }
  void writeDouble(int code, double v);
  void writePoint3d(int code, const AcGePoint3d& p);
  void writePoint2d(int code, const AcGePoint2d& p);
  void writeVector3d(int code, const AcGeVector3d& v) { writePoint3d(code, AcGePoint3d(v.x, v.y, v.z)); }
  void writeHandle(int code, const AcDbHandle& h);
  void writeObjectId(int code, const AcDbObjectId& id) { writeHandle(code, id.handle()); }
  void writeBinary(int code, const std::vector<unsigned char>& bytes);
  // A class name of printable ASCII goes in without a wide string made of it.
  void writeSubclassMarker(const wchar_t* name);
  void writeTypedValue(const AcDbTypedValue& v);
  void writeRaw(const AcDbDxfGroup& g);
  // What was written (nothing for a filer with a sink).
  const std::vector<AcDbDxfGroup>& groups() const { return m_groups; }

  // ---- reading ----
  bool atEnd() const { return m_pos >= (m_view ? m_viewSize : m_groups.size()); }
  bool readItem(AcDbDxfGroup& g);
  // The next group without a copy (null at the end); valid while the filer reads.
  const AcDbDxfGroup* nextItem();
  void pushBackItem();
  // Reads the point whose x is group g (the next groups y = code + 10 and,
  // when present, z = code + 20).
  AcGePoint3d readPoint(const AcDbDxfGroup& g);
  // The current subclass marker (group 100) while reading; empty before one.
  const std::wstring& subclass() const { return m_subclassOf ? *m_subclassOf : m_subclass; }
  void setSubclass(const std::wstring& s) {
    m_subclass = s;
    m_subclassOf = nullptr;
    m_entitySubclass = isEntitySubclass(s);
  }
  // The marker of a group this filer hands out (no copy).
  void setSubclassOf(const AcDbDxfGroup& g) {
    m_subclassOf = &g.value;
    m_entitySubclass = isEntitySubclass(g.value);
  }
  // The same where the caller knows whether it is the entity's marker.
  void setSubclassOf(const AcDbDxfGroup& g, bool entity) {
    m_subclassOf = &g.value;
    m_entitySubclass = entity;
  }
  // Whether the current subclass is the entity's ("AcDbEntity") or there is none yet.
  bool inEntitySubclass() const { return m_entitySubclass; }

  // Value conversions; a bad value records an error naming the line.
  double toDouble(const AcDbDxfGroup& g);
  int toInt(const AcDbDxfGroup& g);
  std::int64_t toInt64(const AcDbDxfGroup& g);
  AcDbHandle toHandle(const AcDbDxfGroup& g);
  bool toTypedValue(const AcDbDxfGroup& g, AcDbTypedValue& out);

  void setError(int line, const std::wstring& text);
  bool hasError() const { return m_errorLine != 0 || !m_error.empty(); }
  const std::wstring& errorText() const { return m_error; }
  int errorLine() const { return m_errorLine; }
  // A non-fatal note (the object is kept).
  void addWarning(int line, const std::wstring& text) { m_warnings.push_back({line, text}); }
  struct Note {
    int line;
    std::wstring text;
  };
  const std::vector<Note>& warnings() const { return m_warnings; }

 private:
  void put(int code, std::wstring value);
  // A value the sink takes as it stands (a filer that collects keeps a copy).
  void putText(int code, const std::wstring& value);
  template <class Number>
  void putNumber(int code, Number v);
  // A number's or handle's characters.
  void putAscii(int code, const char* first, const char* last);

  AcDbDatabase* m_db;
  Sink m_sink = nullptr;
  AsciiSink m_asciiSink = nullptr;
  void* m_sinkContext = nullptr;
  std::wstring m_number;  // the text of the number written last, its room kept for the next
  std::vector<AcDbDxfGroup> m_groups;
  const AcDbDxfGroup* m_view = nullptr;
  size_t m_viewSize = 0;
  const double* m_reals = nullptr;  // beside m_view
  size_t m_pos = 0;
  static bool isEntitySubclass(const std::wstring& s) { return s.empty() || s == L"AcDbEntity"; }
  std::wstring m_subclass;
  const std::wstring* m_subclassOf = nullptr;
  bool m_entitySubclass = true;
  std::wstring m_error;
  int m_errorLine = 0;
  std::vector<Note> m_warnings;
};

// A message of the DXF reader with the line it concerns.
struct AcDbDxfMessage {
  int line = 0;  // line of the file, 0 when none applies
  std::wstring text;
};

// What reading a DXF file reported: the parts skipped (with the line) and,
// for a refused file, the reason.
struct AcDbDxfReadReport {
  std::vector<AcDbDxfMessage> warnings;
  std::wstring error;  // empty when the file was read
  int errorLine = 0;
};

// Drawing files of the system are DXF files: a name given with the
// extension ".dwg" (any case) names the file with the same base name and the
// extension ".dxf"; any other name is answered unchanged.
std::wstring acdbDrawingFileName(const std::wstring& name);

// Text escapes of DXF values: control characters as "^J", "^I", a caret
// that a reader would take with the next character as "^ ", characters
// outside ASCII as "\U+XXXX".
std::wstring acdbDxfEncodeText(const std::wstring& s);
std::wstring acdbDxfDecodeText(const std::wstring& s);

// Operations every component class implements in the same manner, as shared functions the classes
// call: the component's report, calculate's mode rule, the class's own values in the component record, element parameters,
// the technical-data tag walk, the old byte block and the dimension slots.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cwctype>
#include <initializer_list>
#include <vector>

#include <afx/string.h>
#include <netframework/vxDbXDataFiler.h>
#include <netframework/vxReportUtil.h>

class vxNetBauteil;
class vxNetTecData;
class vxTecRow;
class vxResbufList;
struct SDim;

// A report of the component into the current network's list, for the installation being calculated
// (merged into an equal one); the title is translated here. Nothing without a report list.
void AddBauteilReport(vxNetBauteil& component, ReportKind kind, ReportLevel level, const wchar_t* title,
                      const CString& text);
// A value of the component's data outside the range of its meaning, not taken: a warning naming
// the component, the field, the value and the range; an error where the network is then sized
// without what the value stood for (a consumer's flow).
void ReportRefusedValue(vxNetBauteil& component, const wchar_t* field, double value, const wchar_t* range,
                        bool error = false);

// calculate: the entered zeta into the loss record's zeta field in zeta mode, else the entered
// pressure loss into its first apparatus loss. Returns 99, the result of every calculate.
int CalculateEnteredResistance(vxNetBauteil& component, bool zetaMode, double zeta, double pressureLoss);

// The class's own values behind the base values of the component record (kind 2 only). Reading
// stops at the first value that fails; the values read before it stay.
class BauteilValueReader {
 public:
  explicit BauteilValueReader(vxDbXDataFiler& filer) : m_filer(filer) {}
  // Kind 2 and no read failed yet.
  bool active() const { return m_filer.filerType() == Vexaro::ftBauteil && m_filer.status(); }
  BauteilValueReader& operator()(float& value);
  BauteilValueReader& operator()(double& value);
  BauteilValueReader& operator()(int32_t& value);
  BauteilValueReader& operator()(bool& value);
  BauteilValueReader& operator()(CString& value);
  // A count of the values that follow; false (nothing read) beyond the limit.
  bool count(int32_t& value, int32_t limit);
  // The result of the last read (the filer's status).
  bool ok() const { return m_filer.status(); }

 private:
  vxDbXDataFiler& m_filer;
};

class BauteilValueWriter {
 public:
  explicit BauteilValueWriter(vxDbXDataFiler& filer) : m_filer(filer) {}
  bool active() const { return m_filer.filerType() == Vexaro::ftBauteil; }
  BauteilValueWriter& operator()(float value);
  BauteilValueWriter& operator()(double value);
  BauteilValueWriter& operator()(int32_t value);
  BauteilValueWriter& operator()(bool value);
  BauteilValueWriter& operator()(const CString& value);
  bool ok() const { return m_filer.status(); }

 private:
  vxDbXDataFiler& m_filer;
};

// One element parameter a class reads in a Revit host: key, unit code (19001 Pa, 22003 none ...)
// and the field that takes the value.
struct ParameterValue {
  const wchar_t* key;
  int unitCode;
  double* target;
};
// Takes every value found with |value| > 1e-10; true when at least one was taken.
bool ReadParameterValues(const CString& elementId, std::initializer_list<ParameterValue> parameters);

// Walks the '#' rows of a technical-data record: rows with an empty value are skipped, tags are
// compared on their first four characters without case, values are plain decimal texts ("C"
// numbers; a text that is no number gives 0).
class TecTagWalker {
 public:
  static constexpr double kBar = 100000.0;  // Pa per bar
  static constexpr double kMbar = 100.0;    // Pa per mbar

  explicit TecTagWalker(vxNetTecData* record) : m_record(record) {}
  // Steps to the next usable row; false at the end.
  bool next();
  bool is(const wchar_t* tag) const;
  // The value times the scale (to the base unit).
  double value(double scale = 1.0) const;
  // The same; false (value 0) when the text is no number.
  bool number(double& value, double scale = 1.0) const;
  const CString& text() const { return *m_text; }

 private:
  static const CString kNoText;
  vxNetTecData* m_record;
  bool m_started = false;
  const CString* m_text = &kNoText;  // the row's value, kept by the record
  std::wint_t m_upperTag[4] = {};    // the tag's first four characters in upper case
};
// The "C" decimal value of a text; 0 when it is no number.
double TecValueOf(const CString& text);
// False (value 0) when the text is no number.
bool TecNumberOf(const CString& text, double& value);

// The old byte block of a component behind "Vexaro_1988": read by its stored length, its 32-bit
// values little-endian; a value beyond the stored length reads 0.
class LegacyBlock {
 public:
  // False when the list holds no block under the name.
  bool load(vxResbufList& list);
  size_t size() const { return m_bytes.size(); }
  int32_t int32At(size_t index) const;
  float floatAt(size_t index) const;
  // A byte and a 16-bit value at a byte offset; 0 beyond the stored length.
  uint8_t byteAtOffset(size_t offset) const;
  int16_t int16AtOffset(size_t offset) const;
  // A narrow-character field of the given width at a byte offset (Windows-1252): cut at its first
  // NUL, at its width when it has none, and at the end of the block.
  CString textAt(size_t offset, size_t width) const;

 private:
  std::vector<unsigned char> m_bytes;
};

// Dimension slots: the connection entry (one SDim per connection) that leads to the asker.
SDim* GetConnectionEntry(vxNetBauteil& component, std::vector<SDim>& entries, const vxNetBauteil* asker);
// Takes the dimension from the neighbours, connection by connection: -4 at once for a connection
// without a component; a neighbour without a dimension is passed over (with endWithoutDimension
// the operation ends with -4 instead); a neighbour of another DN gives its DN and inner diameter
// (the outer diameter stays, the name becomes "DN %d"). The component's own dimension becomes that
// of the entry with the largest DN (millimetres to metres). Returns the DN.
int16_t AssignDimensionFromNeighbours(vxNetBauteil& component, std::vector<SDim>& entries,
                                      bool endWithoutDimension = false);
// "DN %d" (translated), empty when the DN is not positive; returns the DN.
int32_t FormatDimensionText(int32_t dn, CString& text);

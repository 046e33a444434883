// Helpers inside tablestore: bounds-tested access, the working grid, the
// index iterator, list texts and number texts.
#pragma once

#include <string>
#include <vector>

#include "afx/exception.h"
#include "afx/string.h"
#include "tablestore/DataSet.h"

// Access to a set's inner arrays for the library's own operations.
struct DataSetAccess {
  static std::vector<DataSetVarType>& data(CDataSet& s) { return s.m_data; }
  static const std::vector<DataSetVarType>& data(const CDataSet& s) { return s.m_data; }
  static const std::vector<int>& strides(const CDataSet& s) { return s.m_strides; }
  static void takeIntoRange(CDataSet& s, const DataSetVarType& v) { s.takeIntoRange(v); }
};

namespace ts {

// The values that the ventilation types add as single support values.
constexpr double kRoomTemperature = 20.0;  // °C
constexpr double kAirPressure = 101325.0;  // Pa, standard atmosphere

template <class V>
auto& checked(V& v, long long i) {
  if (i < 0 || i >= static_cast<long long>(v.size())) AfxThrowInvalidArgException();
  return v[static_cast<size_t>(i)];
}

// Visits every tuple t with 0 <= t[i] <= limit[i], the first position fastest.
class CDynamicArrayIterator {
 public:
  explicit CDynamicArrayIterator(std::vector<int> limits);
  bool hasNext() const { return m_hasNext; }
  void next(std::vector<int>& tuple);

 private:
  std::vector<int> m_limits;
  std::vector<int> m_current;
  bool m_hasNext = true;
};

// A grid of doubles, the last dimension fastest.
class NDimensionalArray {
 public:
  explicit NDimensionalArray(std::vector<int> sizes);
  double get(const std::vector<int>& index) const;
  void set(const std::vector<int>& index, double value);
  // The values along one dimension through the given tuple.
  void getLine(int dimension, const std::vector<int>& index, std::vector<double>& out) const;
  std::vector<double>& data() { return m_data; }

 private:
  long long flat(const std::vector<int>& index) const;
  std::vector<int> m_sizes;
  std::vector<long long> m_strides;
  std::vector<double> m_data;
};

// A leading number as the platform's runtime reads it (0 when there is none);
// overflow gives an infinity, "nan" gives 0.
double readNumber(const wchar_t* text);
// The shortest "%g" form (6 digits at least) that reads back to the same double.
std::wstring formatNumber(double value);

// Entries joined by ";", trailing ";" removed.
CString joinList(const std::vector<CString>& entries);
// Splits at ";" (an empty text gives no entry); at most maxEntries entries.
void splitList(const CString& text, std::vector<CString>& out, size_t maxEntries = size_t(-1));
CString escapeCell(const CString& text);
CString unescapeCell(const CString& text);
CString trimmed(const CString& text);

}  // namespace ts

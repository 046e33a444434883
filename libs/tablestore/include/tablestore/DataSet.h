// Product data sets: values over a grid spanned by named characteristics
// (Merkmal), their builder, cell addresses, interpolation and curves.
//
// A cell holding the largest double (kDataSetGap) has no value; the XML form
// writes it as 1e301.
#pragma once

#include <cfloat>
#include <map>
#include <memory>
#include <vector>

#include "afx/collections.h"
#include "afx/string.h"
#include "tablestore/TablestoreExport.h"

typedef int enUnit;  // unit code of corebase's unit table (Units.h)

constexpr double kDataSetGap = DBL_MAX;

enum EDataSetVarType { eUndefined = 0, eDouble = 1, eString = 2 };

// A tagged value: a number (kind 1) or a text (kind 2).
class TS_API DataSetVarType {
 public:
  DataSetVarType() = default;
  DataSetVarType(double value) : m_type(eDouble), m_number(value) {}
  DataSetVarType(const CString& text) : m_type(eString), m_text(text) {}
  DataSetVarType(const wchar_t* text) : m_type(eString), m_text(text) {}
  DataSetVarType& operator=(double value);
  DataSetVarType& operator=(const CString& text);

  operator double() const { return m_number; }
  operator CString() const { return m_text; }
  double getDouble() const { return m_number; }
  const CString& getString() const { return m_text; }
  EDataSetVarType getType() const { return m_type; }

  static CString getTypeStringFromEnum(int kind);
  static EDataSetVarType getTypeEnumFromString(const CString& text);
  // The text of the value's kind ("eDouble" ...), not a unit.
  CString getUnitEnumName() const { return getTypeStringFromEnum(m_type); }

 private:
  EDataSetVarType m_type = eUndefined;
  CString m_text;
  double m_number = 0.0;
};

// One characteristic: its support values and optional display texts.
struct TS_API Merkmal {
  CString description;
  CString id;
  enUnit unit = 0;
  bool interpolatable = true;
  bool irrelevant = false;
  double minimum = kDataSetGap;
  double maximum = -kDataSetGap;
  std::vector<double> values;
  std::vector<CString> settings;
};

class CDataSet;
class CDataSubsetInterpolation;

// Builds a set: create, mitMerkmal for each axis, then finish.
class TS_API CDataSetFactory {
 public:
  explicit CDataSetFactory(CDataSet* set) : m_set(set) {}
  CDataSetFactory mitMerkmal(const CString& id, const CString& description, enUnit unit,
                             const std::vector<double>& values, const CStringArray* settings = nullptr,
                             bool interpolatable = true, bool irrelevant = false);
  CDataSetFactory mitMerkmal(const CString& id, enUnit unit, const std::vector<double>& values,
                             const CStringArray* settings = nullptr, bool interpolatable = true,
                             bool irrelevant = false);
  // The set (owned by the caller), or null when the build failed.
  CDataSet* finish(bool fillWithGaps);
  bool hasFailed() const { return m_failed; }

 private:
  bool m_failed = false;
  CDataSet* m_set = nullptr;
};

// A cell address: one index per characteristic, -1 where not fixed.
class TS_API CDataSubset {
 public:
  explicit CDataSubset(CDataSet* set = nullptr);
  CDataSubset atIndex(const CString& id, int index);
  DataSetVarType getValue() const;
  CDataSubset setValue(const DataSetVarType& value);
  // -1 when the subset addresses no cell.
  int getFlatIndex() const;
  CString getAsXml() const;
  CString getAsDebugString() const;
  const std::vector<int>& getIndices() const { return m_indices; }

 private:
  friend class CDataSet;
  std::vector<int> m_indices;
  CDataSet* m_set = nullptr;
};

// A sampled curve: abscissae and ordinates, swapped when inverted.
class TS_API CDataCurve {
 public:
  double getValue(double x) const;
  double getValueNearest(double x) const;
  // Turns this curve and returns a copy of it as it then is.
  CDataCurve invert();
  const std::vector<double>& getFirst() const { return m_first; }
  const std::vector<double>& getSecond() const { return m_second; }
  bool isInverted() const { return m_inverted; }
  void add(double first, double second);

 private:
  std::vector<double> m_first;
  std::vector<double> m_second;
  bool m_inverted = false;
};

// Values between support points: one requested value per characteristic,
// interpolated one dimension after the other.
class TS_API CDataSubsetInterpolation {
 public:
  explicit CDataSubsetInterpolation(CDataSet* set = nullptr);
  CDataSubsetInterpolation at(const CString& id, double x);
  CDataSubsetInterpolation atNearest(const CString& id, double x);
  DataSetVarType getValue() const;
  DataSetVarType getValueMinMax(bool wantMaximum);
  CDataCurve getCurve();
  double getDistance(const CString& id) const;

 private:
  double interpolate() const;
  std::vector<double> m_requested;
  std::vector<bool> m_fixed;
  std::vector<double> m_distances;
  CDataSet* m_set = nullptr;
};

// A product data set. Created by CDataSet::create ... finish or by
// createViaXml; the caller owns it.
class TS_API CDataSet {
 public:
  ~CDataSet();
  CDataSet(const CDataSet&) = delete;
  CDataSet& operator=(const CDataSet&) = delete;

  static CDataSetFactory create(const CString& name, const CString& version, EDataSetVarType kind, enUnit unit,
                                const wchar_t* id = nullptr);
  static CDataSetFactory create(const CString& name, EDataSetVarType kind, enUnit unit, const wchar_t* id = nullptr);

  CString getId() const { return m_id; }
  CString getDescription() const { return m_description; }
  CString getVersion() const { return m_version; }
  enUnit getUnit() const { return m_unit; }
  EDataSetVarType getVarType() const { return m_type; }
  double getMinimumValue() const { return m_minValue; }
  double getMaximumValue() const { return m_maxValue; }
  int getCountOfMerkmale() const { return int(m_merkmale.size()); }
  int getCountOfCells() const { return m_cellCount; }
  // The characteristic at a position in the set's order, or null.
  const Merkmal* getMerkmalAt(int position) const;

  Merkmal* getMerkmal(const CString& id) const;
  bool isMerkmalInterpolatable(const CString& id) const;
  enUnit getUnitForMerkmal(const CString& id) const;
  int getCountOfAuspraegungenOfMerkmal(const CString& id) const;
  double getAuspraegungOfMerkmal(const CString& id, int index) const;
  void getAuspraegungenOfMerkmal(const CString& id, std::vector<double>& out) const;
  double getMinimumAuspraegung(const CString& id) const;
  double getMaximumAuspraegung(const CString& id) const;
  void getSettingsOfMerkmal(const CString& id, CStringArray& out) const;
  int getIndexOfMerkmalAuspraegungByValue(const CString& id, double value) const;
  int getIndexOfMerkmalAuspraegungBySetting(const CString& id, const CString& setting, bool flag = false) const;
  void getIndizesOfMerkmalAuspraegungenByValue(const CString& id, double x, int& lowIndex, int& highIndex,
                                               double& lowValue, double& highValue) const;
  bool containsInvalidValues() const;

  CDataSet* getCopy() const;
  CDataSubset atIndex(const CString& id, int index);
  CDataSubsetInterpolation at(const CString& id, double x);
  CDataSubsetInterpolation atNearest(const CString& id, double x);

  CString getAsXml() const;
  static CDataSet* createViaXml(CString text);

  void fillDblMaxGaps();
  void expandByOneSupportPoint();
  CDataSet* getCopyExtendedForLinearExtrapolation(bool exact) const;

  CString getAsDebugString() const;
  static CString debugPerformUnitTests();

  // Largest cell count a set may have; a factory that would exceed it fails.
  static constexpr int kMaxCells = 1 << 22;

 private:
  friend class CDataSetFactory;
  friend class CDataSubset;
  friend class CDataSubsetInterpolation;
  friend class CDataSetConversions;
  friend struct DataSetAccess;
  CDataSet() = default;
  int positionOf(const CString& id) const;
  void takeIntoRange(const DataSetVarType& value);
  void takeOver(CDataSet& other);

  CString m_id;
  CString m_description;
  CString m_version;
  enUnit m_unit = 0;
  EDataSetVarType m_type = eDouble;
  double m_minValue = kDataSetGap;
  double m_maxValue = -kDataSetGap;
  std::vector<std::unique_ptr<Merkmal>> m_merkmale;
  std::map<CString, int> m_nameIndex;
  std::vector<int> m_strides;
  int m_cellCount = 0;
  std::vector<DataSetVarType> m_data;
};

// A list of texts kept in ordinal order; equal texts in insertion order.
class TS_API CSortedStringList {
 public:
  CSortedStringList() = default;
  ~CSortedStringList() = default;
  int addString(const CString& text);
  CString getStringsConcat(const CString& separator) const;
  int getCount() const { return int(m_strings.size()); }

 private:
  std::vector<CString> m_strings;
};

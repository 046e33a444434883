// Value records that every drinking-water component shares: the dimension of a pipe or connection
// (with an optional inliner pipe), the pressure-loss record, the pressure balance of a flow path,
// zeta values, fixture-unit data and series, and the small tolerance test.
#pragma once

#include <cstdint>
#include <functional>

#include <afx/collections.h>
#include <afx/string.h>
#include <netframework/ZetaWert.h>

// Dimension of a pipe or of a component connection. Lengths in metres. An
// inliner record (a pipe laid inside this one) is owned and deep-copied.
class CRohrDimension {
 public:
  CRohrDimension() = default;
  CRohrDimension(const CRohrDimension& other) { assign(other); }
  CRohrDimension& operator=(const CRohrDimension& other) {
    if (this != &other) assign(other);
    return *this;
  }
  ~CRohrDimension();

  // Clears flag, DN and the three lengths; an inliner record is cleared the same way but kept.
  void reset();
  // Copies the values; the inliner follows the source's (created, assigned or deleted).
  void assign(const CRohrDimension& other);
  // Creates the inliner record when missing and assigns the given record to it.
  void setInliner(const CRohrDimension& inliner);
  const CRohrDimension* getInliner() const { return m_inliner; }
  // True only when the module settings allow inliner pipes and an inliner record exists.
  bool hasInliner() const;
  double getHydraulicDiameter() const;
  // pi/4 * d², less the inliner's outer cross-section when inliners are allowed and fit.
  double getFlowArea() const;

  bool set = false;  // fixed by the user or the data
  int32_t DN = 0;
  double innerDiameter = 0.0;
  double outerDiameter = 0.0;
  double roughness = 0.0;

 private:
  CRohrDimension* m_inliner = nullptr;
};

// Pressure-loss record of a component; pressures in Pa, flow in m³/s.
struct CDruckverlust {
  float velocity = 0.0f;        // flow velocity w in m/s
  float zeta = 0.0f;            // resistance coefficient used in the calculation
  float apparatusLoss1 = 0.0f;  // apparatus or valve loss given as a pressure
  float apparatusLoss2 = 0.0f;  // second apparatus loss
  float zetaLoss = 0.0f;        // loss from zeta
  float frictionLoss = 0.0f;    // pipe friction R*l
  float pumpPressure = 0.0f;    // pressure raised by a pump
  double flow = 0.0;            // volume flow
  bool flag = false;

  void reset() { *this = CDruckverlust(); }
  // The component's pressure difference: both apparatus losses, the zeta and the friction loss.
  float getGesamtDruckverlust() const {
    return static_cast<float>(apparatusLoss1 + apparatusLoss2 + zetaLoss + frictionLoss);
  }
};

// Pressure balance of a flow path; pressures in Pa. Under SVGW W3 the single resistances and the
// pipe friction count with the factor 0.85.
struct CDruckbilanz {
  float apparatusLoss1 = 0.0f;
  float apparatusLoss2 = 0.0f;
  float zetaLosses = 0.0f;          // single resistances
  float frictionLosses = 0.0f;      // pipe friction
  float furtherDifference = 0.0f;   // "DPP"
  float geodeticDifference = 0.0f;  // "DPG"
  float deductedLoss = 0.0f;        // the boosters' raise (sum of the pump pressures)
  float supplyPressure = 0.0f;      // available supply pressure "PMINV"
  float furtherValue = 0.0f;        // kept, not used here
  float minFlowPressure = 0.0f;     // at the end of the path "PMINFL"
  bool flag = false;

  void reset() { *this = CDruckbilanz(); }
  float getGeodaetischerDruck() const { return geodeticDifference; }
  float getZusatzverlust() const { return deductedLoss; }
  float getEinzelwiderstaende() const;
  float getRohrreibung() const;
  float getSummeDruckverluste() const;
  // The pressure the path needs at its start.
  float getErforderlicherDruck() const;
  // Supply and boosters' raise less the geodetic difference, every loss and the end's flow pressure.
  float getDruckueberschuss() const;
  float getRestdruck() const;
};

// Fixture-unit data of a tapping point or fixture (US plumbing codes).
class CFUData {
 public:
  virtual ~CFUData() = default;

  void assign(const CFUData& other);
  CString writeText(wchar_t separator) const;
  // A field that is no number (units: none below 0) keeps its value and is
  // named in the module's log with `where`; false when one was refused.
  bool readText(const CString& text, wchar_t separator, const CString& where);
  // The same with `where` made only for a refusal.
  bool readText(const CString& text, wchar_t separator, const std::function<CString()>& where);

  int32_t kind = 0;  // 4: taken from the fixture table of the selected code
  double coldUnits = 0.0;
  double hotUnits = 0.0;
  double totalUnits = 0.0;
  double further1 = 0.0;
  double further2 = 0.0;
};

// One fixture-unit series: values by count of fixtures, in ascending order of count.
class CFUDataSeries {
 public:
  struct pair {
    int32_t count = 0;
    double value = 0.0;
  };

  CFUDataSeries() = default;
  CFUDataSeries(const CFUDataSeries& other) { assign(other); }
  CFUDataSeries& operator=(const CFUDataSeries& other) {
    assign(other);
    return *this;
  }
  virtual ~CFUDataSeries() = default;

  CString getName() const { return m_name; }
  void setName(const CString& name) { m_name = name; }
  int32_t getId() const { return m_id; }
  void setId(int32_t id) { m_id = id; }
  const CArray<pair, const pair&>& getPairs() const { return m_pairs; }

  void assign(const CFUDataSeries& other);
  bool isEqual(const CFUDataSeries& other) const;
  void addPair(int32_t count, double value);
  CString writeText(wchar_t separator, bool withName) const;
  // A pair whose count is no whole number from 0 or whose value is no number
  // from 0 is named in the module's log with `where`, and the series is then
  // read without pairs (they count from one another); false when one was.
  bool readText(const CString& text, bool withName, wchar_t separator, const CString& where);
  // "count:value;" of every pair, the outer ';' trimmed.
  CString getShortText() const;
  // Sum over i = 1..n of the value of the last pair whose count is at most i.
  double sumValues(int32_t n) const;

 private:
  int32_t m_id = 0;
  CString m_name;
  CArray<pair, const pair&> m_pairs;
};

struct SectionValues;
// The surroundings index of a kind (0 pipe run, 1 storey, 2 room; 1-based into the module's
// surroundings lists, 0 none) in a component's location record; any other kind changes nothing.
void SetSurroundingIndex(SectionValues& location, int kind, int32_t index);

// True when |x| <= tolerance.
inline bool IsNearZero(double x, double tolerance) { return x <= tolerance && -x <= tolerance; }

// Whether the module settings allow inliner pipes; the settings answer it.
bool AreInlinerPipesAllowed();

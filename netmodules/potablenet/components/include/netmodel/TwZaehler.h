// The meter of the drinking-water network (type 112; softening and dosing units are meters of their
// own subtype): its size from a catalogue water meter (valve type 5571) or from a series of standard
// sizes, its pressure loss, the range and loss warnings, labels and bill-of-material lines.
#pragma once

#include <vector>

#include <afx/collections.h>

#include "netmodel/TwKatalogArmatur.h"

class CLabelInfoArmaturList;
class vxUnitSetting;
namespace vxVDIArmaturen {
class vxArmaturZaehler;
}

class TwZaehler : public TwKatalogArmatur {
 public:
  // Subtypes.
  enum : int32_t { kWasserzaehler = 50300, kDosierer = 50301, kEnthaerter = 50302 };
  // Series modes: "Qmax / Qn = 2" and the measuring-instruments series "Q4 / Q3 = 1,25".
  enum : int32_t { kModusQmax = 0, kModusMid = 1 };
  static constexpr float kDpMaxDefault = 100000.0f;  // Pa, 1 bar at Qmax (or Q4)
  static constexpr double kQ4ProQ3 = 1.25;           // Q4 / Q3 of the MID series

  // One size of the MID series: Q3 and Q4 = 1.25 · Q3 (m³/s), the loss at Q4 (Pa).
  struct zaehlerData {
    double q3 = 0.0;
    double q4 = 0.0;
    double dp = 0.0;
  };

  explicit TwZaehler(const CString& id, int32_t typeCode = BT_ZAEHLER);
  static vxNetBauteil* create(const CString& id);

  int32_t calculate() override;
  bool readXData(vxDbXDataFiler& filer) override;
  bool writeBauteilXData(vxDbXDataFiler& filer) override;
  bool readParameterValues() override;
  bool fillLabelAttribute(vxAttribute& attribute) override;
  CString getLabelElementKey() const override;
  bool setTecData(vxNetTecData* tecData) override;
  void setDefaults() override;
  INT_PTR showPropertiesDialog(CWnd* parent) override;
  bool readLegacyXData() override;
  // With a catalogue meter no text and its DN; else "Q3(x)", "Qn(x)" or "Qmax(x)" in m³/h by kind
  // and mode, and the first connection's DN.
  int32_t getDimensionText(CString& text) const override;
  void determineMaterial(int unused) override;
  bool addBillOfMaterials(StListeClass& list, StListeClass* materialList, double quantity) override;
  // Water meters only, and only a meter selection (5571).
  bool takeArmaturSelection(void* selection) override;
  // The catalogue meter for the flow: its Qmax, its loss at Qmax and at the flow. False without one,
  // or for a meter without nominal flow or with a negative loss (reported once).
  bool loadArmatur() override;
  // Water meters after the sizing: the catalogue meter's limits, flow range and range of use.
  void selectArmatur() override;
  CArmatur* findTecVariant(int dn) const override;

  bool isWasserzaehler() const { return m_subType == kWasserzaehler; }
  // The range of use of the medium: 1 cold for the codes 0 and 1, 2 warm for the others.
  int getEinsatzbereich() const;
  // The catalogue meter the reference names, or null.
  const vxVDIArmaturen::vxArmaturZaehler* getKatalogZaehler() const;
  // Series lookups (flow in m³/s): the first size that covers the flow, else the last; -1 for an
  // empty series (and, for the MID series, for anything but a water meter).
  int findQmaxSeriesIndex(float q) const;
  int findMidSeriesIndex(float q) const;
  // The default series: Qmax in m³/h (13 sizes), Q3 in m³/h (18 sizes).
  static const std::vector<double>& defaultQmaxSeries();
  static const std::vector<double>& defaultQ3Series();
  static CLabelInfoArmaturList& getLabelElements();

  int32_t seriesMode = kModusQmax;
  float maxPressureLoss = kDpMaxDefault;  // Pa, at Qmax (or Q4)
  float maxFlow = 0.0f;                   // m³/s, Qmax (or Q4) of the size; 0 none chosen
  unsigned char fixed = 0;                // 1: the size was fixed by the user
  std::vector<float> qmaxSeries;          // m³/s, ascending
  std::vector<zaehlerData> midSeries;
  CStringArray seriesNames;

 private:
  void fillDefaultSeries();
  // The loss at the flow for the size: (flow / maxFlow)² · maxPressureLoss, 0 without size.
  double lossAtFlow() const;
  void checkRange();
  // "Umdefinierung Zähler" when the flow qs lies above 75 % of the largest size `hi`, or above
  // `lowFlow` and below 25 % of the smallest `lo`; every flow in the base of the unit shown.
  void reportRange(double qs, double lo, double hi, double lowFlow, vxUnitSetting* unit);
};

// The shut-off valve: its loss from a catalogue fixed resistance, from the size variants of its
// technical data or from its neutral kv or zeta; its circulation losses and its dialog's curve.
#pragma once

#include "netmodel/TwKatalogArmatur.h"

class CLabelInfoArmaturList;

// The characteristic curve a valve dialog draws: dp = dpRef · (Q / qRef)², the operating point at
// the shown flow. kvAxis: the flow axis is the kv unit (m³/h) with the point at flow · 3600, else
// m³/s.
struct ArmaturKennlinie {
  double qRef = 0.0;
  double dpRef = 0.0;  // Pa
  bool kvAxis = false;
  double pointFlow = 0.0;
  // The curve's loss at a flow in the axis unit (Pa); 0 without reference flow.
  double lossAt(double q) const { return qRef > 0.0 ? dpRef * (q / qRef) * (q / qRef) : 0.0; }
};

class TwAbsperrventil : public TwKatalogArmatur {
 public:
  // 0 kv value, 1 automatic zeta (from the size variants), 2 manual zeta.
  enum : int32_t { kModeKv = 0, kModeZetaAuto = 1, kModeZetaManuell = 2 };

  explicit TwAbsperrventil(const CString& id, int32_t typeCode = BT_ABSPERRVENTIL);
  static vxNetBauteil* create(const CString& id);

  int32_t calculate() override;
  void calculatePressureLoss() override;
  bool readXData(vxDbXDataFiler& filer) override;
  bool writeBauteilXData(vxDbXDataFiler& filer) override;
  bool readParameterValues() override;
  bool fillLabelAttribute(vxAttribute& attribute) override;
  CString getLabelElementKey() const override;
  bool setTecData(vxNetTecData* tecData) override;
  void setDefaults() override;
  INT_PTR showPropertiesDialog(CWnd* parent) override;
  bool readLegacyXData() override;
  void determineMaterial(int unused) override;
  bool addBillOfMaterials(StListeClass& list, StListeClass* materialList, double quantity) override;

  // The exact DN; else the first of DN at least the larger connection DN within 100 hPa; else the
  // last; null without variants or connection DN.
  CArmatur* findTecVariant(int dn) const override;
  static CLabelInfoArmaturList& getLabelElements();

  float kvValue = 0.0f;    // m³/h
  float zetaValue = 0.0f;  // manual zeta ("#ZTA")
  int32_t lossMode = kModeZetaAuto;

 protected:
  void onArmaturLoaded(const vxVDIArmaturen::vxArmatur& valve) override;

 private:
  // "Umdefinierung Absperrventil" for a loss (Pa) above 10000 Pa at a fixed DN or the last variant.
  void checkRedefinition(const CArmatur* variant, double loss, bool circulation);
  // "Fehlende Kvs-Wert-/ Zeta-Wertangabe": neither kvs nor zeta.
  void reportNoValues(bool circulation);
};

// The fitting: elbows, reducers, couplings, inliner foot pieces, hydraulic resistances and tap
// fittings, with their loss by zeta, given pressure loss, kvs value or reference length.
#pragma once

#include <array>

#include "netmodel/TwBauteile.h"

class CLabelInfoArmaturList;
class CInlinerModell;

class TwFormstueck : public TwBauteilFrame {
 public:
  enum : int32_t {
    kBogen90 = 50400,
    kBogen45 = 50401,
    kReduzierung = 50402,
    kInlinerFuss = 50403,
    kKupplung = 50404,
    kWiderstand = 50405,
    kZapfstueck = 50406,
  };
  // 0 default by standard, 1 given pressure loss, 2 zeta, 3 reference length, 4 kvs value.
  enum : int32_t { kModeDefault = 0, kModeDruckverlust = 1, kModeZeta = 2, kModeRefLength = 3, kModeKvs = 4 };

  explicit TwFormstueck(const CString& id, int32_t typeCode = BT_FORMSTUECK);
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
  SDim* getConnectionDimension(vxNetBauteil* neighbour) override;
  int16_t assignDimension() override;
  int32_t getDimensionText(CString& text) const override;
  bool addBillOfMaterials(StListeClass& list, StListeClass* materialList, double quantity) override;
  bool getConnectionDimensions(CArray<int32_t, int32_t>& keys) override;
  // The article of its technical-data table that fits its two pipes (a reducer or transition
  // between them for "ReduzierungenUebergaenge"), and the sleeves its pipes need.
  void determineMaterial(int unused) override;

  bool isBogen() const { return m_subType == kBogen90 || m_subType == kBogen45; }
  void setSubtypeFromText(const CString& text);
  void determineZeta();
  double getRefLength(bool useEntered);
  int32_t getEffectiveMode() const;
  int getModeIndex() const;
  static int32_t modeFromIndex(int index, const CZetaWert& zeta, double refLength);

  static CLabelInfoArmaturList& getLabelElements();

  CZetaWert zeta;
  double refLength = -1.0;  // m, -1 not entered
  double kvsValue = 0.0;    // m³/h
  float legacyValue = 0.0f;
  float pressureLoss = 0.0f;  // Pa
  int32_t mode = kModeZeta;
  std::array<SDim, 2> connectionDims;
  CInlinerModell* inlinerRun = nullptr;  // not owned
};

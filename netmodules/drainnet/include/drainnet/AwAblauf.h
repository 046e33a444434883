// The gully and roof drain: rain water from an area of its own or from its share of a roof area,
// its design and maximum performance, performance curves, product data and connection size.
#pragma once

#include <PipeTab/DimTab.h>

#include <cstdint>

#include "drainnet/AwAblaufEx.h"

class CLabelInfoArmaturList;

// The product data of a drain ("Vexaro_DRE"): emergency mark, maximum performance, zeta, material
// file, article number, connection DN (optional), product text and the two curves.
struct AwDrainProductData {
  bool emergency = false;
  double maxPerformance = 0.0;
  double zeta = 0.0;
  CString materialFile;
  CString article;
  int32_t connectionDn = 0;
  bool hasConnectionDn = false;
  CString productText;
  CString curve1;
  CString curve2;
};
// Reads the record's items (application name first); false for a record whose items are not of
// their kinds (text, real, real, text, text, [16-bit], text, text, text; trailing ones may miss).
bool ParseDrainProductData(const vxResbufList& list, AwDrainProductData& data);

class AwAblauf : public AwAblaufEx {
 public:
  explicit AwAblauf(const CString& id);
  ~AwAblauf() override = default;

  bool readXData(vxDbXDataFiler& filer) override;
  bool writeBauteilXData(vxDbXDataFiler& filer) override;
  bool readParameterValues() override;
  CString getInfoText() const override;
  bool fillLabelAttribute(vxAttribute& attribute) override;
  CString getLabelElementKey() const override { return L"VX_WW_DRAINAGE"; }
  bool setTecData(vxNetTecData* tecData) override;
  void setDefaults() override;
  INT_PTR showPropertiesDialog(CWnd* parent) override;
  bool readLegacyXData() override;
  void prepareCalculation() override;
  void initMedium() override { m_medium = 2; }
  SDim* getConnectionDimension(vxNetBauteil*) override { return &m_dim; }
  int16_t assignDimension() override;
  bool getMaterialArticles(vxArticleArray& articles, vxArticleArray& connectionArticles) override;
  // The product article of its catalogue (else "gg"), its product text's article and the joints
  // at its connections.
  bool determineMaterial() override;
  int32_t getDimensionText(CString& text) const override;
  // The drain's own rain flow (addDrainFlux).
  int addPartialFlux(FluxContainer& flux, int32_t buildType) override;

  bool readProductXData() override;
  CRodeVuzeSystem* getConnectionPipeSystem() const override;
  void updateNameFromCatalogue() override;
  // With a roof area its level; else the backwater height when above 0, else 35.
  double getDesignWaterLevel() const override;
  bool isEmergencyDrain() const override { return rainKind == 1; }
  void setConnectedArea(double a) override { area = static_cast<float>(a); }
  double getConnectedArea() const override { return area; }
  double getCapacity(double h) const override;
  void setDesignFlow(double flow) override { designPerformance = static_cast<float>(flow); }
  double getDesignFlow() const override { return designPerformance; }
  void setBalancedFlow(double) override {}
  double getBalancedFlow() const override { return getDesignFlow(); }
  bool getPerformanceCurve(CLinearInterpolation& curve) const override;
  void setSteepRoof(int steep) override { flatRoof = steep ? 0 : 1; }
  bool isSteepRoof() const override { return flatRoof == 0; }

  // Adds the design performance (kind 18) when above 0.0001 l/s; a through-drain merges the flows
  // of the sections above it. True when it added its own flow.
  bool addDrainFlux(int32_t key, FluxContainer& flux);
  // The roof area's runoff coefficient with a roof area, else its own.
  double getEffectiveCoefficient() const;
  // Recomputes the design performance from its own area when it has no roof area.
  void recomputeDesignPerformance();
  // Rain kind 1 makes the component an emergency drain of the network as well.
  void setRainKind(int32_t kind);
  // Without a roof area: its area (VX_WW_RAIN_AREA, m², up to 1e6) and runoff coefficient
  // (VX_WW_RAIN_COEFFICIENT, 0 to 1) from its block's attributes where it has them. A value that is
  // no number with a decimal point or lies outside is left out and described in `areaRefusal`.
  void takeAreaAttributes();
  // The refused attribute values of the last `takeAreaAttributes`, one line each; empty when none.
  CString areaRefusal;
  // The outlet's size of the technical data ("#BDN"), 0 for none; the pipes below keep at least it.
  int32_t minDn = 0;
  // The refused technical-data values of the last `setTecData` (field, value, record, element, file).
  CString tecRefusal;
  // The refused values of the last record read from the element (record, field, value, element);
  // a record with one is not taken.
  CString recordRefusal;

  static CLabelInfoArmaturList& getLabelInfoArmatur();

  float area = 200.0f;  // m²
  float c = 1.0f;
  int32_t roofType = 0;
  float designPerformance = 0.0f;  // l/s
  float maxPerformance = 10.0f;    // l/s
  int32_t connectionDn = 0;
  int32_t backwaterHeight = 35;  // mm
  int32_t rainKind = 0;
  CString materialFile;
  CString articleNumber;
  CString productText;
  CString curve1;
  CString curve2;
  int32_t materialFlag = 0;
  int32_t flatRoof = 1;

 private:
  void takeMinimumSize(const CString& tag, const CString& value);
  SDim m_dim;
};

vxNetBauteil* CreateAwAblauf(const CString& id);

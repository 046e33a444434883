// The stack inlet ("Teilnetzstart"): what enters a part of the network planned elsewhere, waste
// water as discharge units, continuous and pumped flow, and rain water given or from an area.
#pragma once

#include <PipeTab/DimTab.h>

#include <cstdint>

#include "drainnet/AwLoadSources.h"
#include "netmodel/vxNetBauteil.h"

class CLabelInfoArmaturList;

// The rain-water runoff (l/s) of an area: rain kind 0 design rain "REGENSPENDE" (300), 1 century
// rain "JAHRHUNDERTREGEN" (500), 2 open-area rain "FREIFLREGENSPENDE" (250) in l/(s·ha); -1 or
// an unknown kind, and a value that is not finite, give 0.
void CalcRegenwasserabfluss(double& q, int32_t rainKind, double area, double c, int32_t standard, bool flatRoof);

class AwStrangeingang : public vxNetBauteil, public AwInletLoad {
 public:
  explicit AwStrangeingang(const CString& id);
  ~AwStrangeingang() override = default;

  bool readXData(vxDbXDataFiler& filer) override;
  bool writeBauteilXData(vxDbXDataFiler& filer) override;
  CString getInfoText() const override;
  CString getLabelElementKey() const override { return L"VX_WW_INLET"; }
  // DN, area, DUmax, Qc, Qp, Qr, DU and C of the element's parameters; true when any was taken.
  bool readParameterValues() override;
  bool fillLabelAttribute(vxAttribute& attribute) override;
  // The label-element table, made once.
  static CLabelInfoArmaturList& getLabelInfoArmatur();
  bool isNetEnd() const override { return true; }
  bool setTecData(vxNetTecData* tecData) override;
  void setDefaults() override;
  // CAwStrangeingangDlg; the dialog's result.
  INT_PTR showPropertiesDialog(CWnd* parent) override;
  bool readLegacyXData() override;
  // Qr computed when a rain kind is set.
  void prepareCalculation() override;
  // Bit 1 for DU + Qc + Qp above 1e-6, bit 2 for a rain flow above 1e-6.
  void initMedium() override;
  SDim* getConnectionDimension(vxNetBauteil*) override { return &m_dim; }
  int16_t assignDimension() override;
  bool getMaterialArticles(vxArticleArray& articles, vxArticleArray& connectionArticles) override;
  int32_t getDimensionText(CString& text) const override;
  // Entries 9 (DU, largest DUmax), 33 (Qc), 65 (Qp) and 18 (rain flow) for the values above
  // 0.0001 l/s; the number added.
  int addPartialFlux(FluxContainer& flux, int32_t buildType) override;

  // The rain flow: computed from the area for a rain kind, else the given Qr.
  double getRegenwasserabfluss() const;

  // What the section loads read of it.
  bool isSingleFixture() const override { return single; }
  double getPumpFlow() const override { return qp; }

  bool single = false;  // stands for one fixture
  int32_t minDn = 0;
  double du = 0.0;
  double duMax = 0.0;
  double qc = 0.0;
  double qp = 0.0;
  double qr = 0.0;
  double area = 0.0;  // m²
  double c = 1.0;
  int32_t rainKind = -1;
  int32_t flatRoof = 1;

 private:
  SDim m_dim;
};

vxNetBauteil* CreateAwStrangeingang(const CString& id);

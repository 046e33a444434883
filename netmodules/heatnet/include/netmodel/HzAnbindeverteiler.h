// The storey manifold of a heating network: one main connection and its branches, an inlet and an
// outlet zeta or a fixed loss on its main section, the largest connection's dimension and the
// manifold-cabinet set.
#pragma once

#include <vector>

#include <PipeTab/DimTab.h>

#include "netmodel/CHzDruckverlustDaten.h"
#include "netmodel/HzBauteilFrame.h"

class HzAnbindeverteiler : public HzBauteilFrame {
 public:
  explicit HzAnbindeverteiler(const CString& id);
  static vxNetBauteil* create(const CString& id);

  void setDefaults() override;
  bool readXData(vxDbXDataFiler& filer) override;
  bool writeBauteilXData(vxDbXDataFiler& filer) override;
  // 16 bytes: the three values and the set index; up to 12: the values, the index -1.
  bool readLegacyXData() override;
  bool readParameterValues() override;
  CString getLabelElementKey() const override;
  // The label table "@Label-Element@Verteiler (Stockwerk)" (type code 204).
  static CLabelInfoArmaturList& getLabelInfos();
  bool fillLabelAttribute(vxAttribute& attribute) override;
  // Side mark 0 toward the first section, 1 toward the second.
  void assignSupplyReturnSides(vxNetTeilstrecke* first, vxNetTeilstrecke* second) override;
  // "#ZVE", "#ZVA" and "#DPP" (hPa).
  bool setTecData(vxNetTecData* tecData) override;
  CHzDruckverlustDaten& getDruckverlustDaten(const vxNetTeilstrecke* section) override;
  bool addBillOfMaterials(StListeClass& list) override;
  void prepareCalculation(vxNetTeilstrecke* section) override;
  SDim* getConnectionDimension(vxNetBauteil* neighbour) override;
  int16_t assignDimension() override;
  // The branches' DN joined by "/", then "x" and the main connection's "DN %d".
  int32_t getDimensionText(CString& text) const override;
  // The dialog of name, both zeta values and the fixed loss.
  INT_PTR showPropertiesDialog(CWnd* parent) override;
  // The choice of the manifold-cabinet set for the branches (result 1, else 2): on the return side
  // the hint to edit the supply side's manifold; a set table chosen before that the catalogue no
  // longer knows is said and forgotten; then the table of the drawing variable or the first
  // system's "VerteilerSchrankSets".
  INT_PTR showConnectionDialog(CWnd* parent) override;
  // Takes the pipe system of the first pipe on a branch side. On the supply side article set 1 is
  // the cabinet set from the material strings (without one the first set of the system's table):
  // between two connections the fittings that join their pipes (twice); with more the set composed
  // for the branches, and in set 2 what joins each pipe to its connection and the sleeves, all twice
  // for the pair whose material the supply side keeps. Without a pipe system one report; a manifold
  // on a return pipe carries no material.
  void determineMaterial() override;

  float zetaIn = 1.0f;
  float zetaOut = 0.5f;
  float pressureDifference = 0.0f;  // Pa
  int32_t cabinetSetIndex = -1;

 private:
  void resizeDimensions();
  std::vector<SDim> m_dims;
  CHzDruckverlustMap m_records;
};

// The wall plate (connection box) between a pipe and a tapping point or water heater: its branch
// and transit zeta, its dimension from the connected parts and its installation type ("TYP").
#pragma once

#include <array>
#include <utility>
#include <vector>

#include "netmodel/TwBauteile.h"

class CLabelInfoArmaturList;

class TwDose : public TwBauteilFrame {
 public:
  explicit TwDose(const CString& id, int32_t typeCode = BT_DOSE);
  static vxNetBauteil* create(const CString& id);

  int32_t calculate() override;
  void calculatePressureLoss() override;
  void prepareCalculation() override;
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
  // "%d" when all connections agree, else "%dx%d" or "%dx%dx%d"; returns the first DN.
  int32_t getDimensionText(CString& text) const override;
  bool addBillOfMaterials(StListeClass& list, StListeClass* materialList, double quantity) override;
  // The material of the first consumer or water heater at its connections 0 to 2: of several
  // component articles the first, else all of them.
  void determineMaterial(int unused) override;

  void bestimmeZeta();
  // The index of the element's "TYP" among the installation types (0 when none matches).
  int16_t leseEinbauart();
  // Writes the key of the type at `einbauartIndex` to "TYP"; false (after a message) when that fails.
  bool schreibeEinbauart();

  static CLabelInfoArmaturList& getLabelElements();

  std::array<int32_t, 2> legacyValues{};
  std::array<SDim, 3> connectionDims;
  CZetaWert zetaAbzweig;    // branch
  CZetaWert zetaDurchgang;  // transit
  int16_t einbauartIndex = 0;
  CString einbauartKey;
};

// The module's installation types: display text and key.
using Einbauart = std::pair<CString, CString>;
std::vector<Einbauart>& GetEinbauarten();
// Fills the list from the article database texts "Einbauart%d" of "DIN1988.Texte".
void LoadEinbauarten();

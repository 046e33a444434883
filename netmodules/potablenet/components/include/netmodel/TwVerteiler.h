// The manifold: the zeta it hands to the sections it feeds, its dimension from the inlet, and the
// pairing of a cold and a hot manifold into a double manifold.
#pragma once

#include <vector>

#include "netmodel/TwBauteile.h"

class CLabelInfoArmaturList;

class TwVerteiler : public TwBauteilFrame {
 public:
  explicit TwVerteiler(const CString& id, int32_t typeCode = BT_VERTEILER);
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
  int32_t getDimensionText(CString& text) const override;
  bool addBillOfMaterials(StListeClass& list, StListeClass* materialList, double quantity) override;
  // None for a crossing; else the saved set, joined to its two pipes (eccentric reducers) on a
  // manifold of two connections, and a sleeve of each connected pipe's own system where it needs one.
  // With more or fewer connections (or under the KALDR edition): determineCabinetMaterial.
  void determineMaterial(int unused) override;
  // The manifold-cabinet set: the partner's saved set when this one has none, the pipe system of the
  // first outlet on a pipe, the set table by the kept key (of this pipe system only), the table the
  // technical data name, the system's own sets under HARNEK, else the drawing's standard sets; the
  // outlets joined by the set's outlet connection, and the pipes' sleeves.
  void determineCabinetMaterial();
  // A sleeve of each connected pipe's own system where the pipe needs one.
  void addPipeSleeves(const CArray<int32_t, int32_t>& keys);
  // The manifold (cabinet) set: chosen from the set table of the material database; 1 on OK, else 2.
  INT_PTR showConnectionDialog(CWnd* parent) override;
  // The set table the selection opens; empty without manufacturer data.
  CString getSetTableName() const;

  void determineZeta();
  // The cold (first) and hot (second) manifold of a pair within the search radius.
  void findPartnerManifold(TwVerteiler*& first, TwVerteiler*& second);

  static CLabelInfoArmaturList& getLabelElements();

  float legacyZetaEin = 0.0f;
  float legacyZetaAus = 0.0f;
  float legacyValue = 0.0f;
  int32_t setIndex = -1;
  std::vector<SDim> connectionDims;
  TwVerteiler* partnerManifold = nullptr;  // not owned
  CZetaWert zetaAus;
  CZetaWert zetaEin;
};

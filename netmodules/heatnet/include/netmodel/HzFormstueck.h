// The fitting of a heating network: an elbow, a tapping fitting or another formed part with two
// connections, one loss coefficient charged to its section and its size from the joined pipes.
#pragma once

#include "netmodel/HzBauteilFrame.h"

class HzFormstueck : public HzBauteilFrame {
 public:
  enum : int32_t { kElbow = 30700, kTapping = 50406, kOther = -1 };

  explicit HzFormstueck(const CString& id);
  static vxNetBauteil* create(const CString& id);

  void setDefaults() override;
  // One real of 8 bytes at most under "Vexaro".
  bool readLegacyXData() override;
  bool readXData(vxDbXDataFiler& filer) override;
  bool writeBauteilXData(vxDbXDataFiler& filer) override;
  // "VX_HT_ZETA": a finite value above 1e-10 in magnitude becomes zeta.
  bool readParameterValues() override;
  CString getLabelElementKey() const override;
  // The two label tables (elbows; transitions, reducers and other fittings), type code 202.
  static CLabelInfoArmaturList& getLabelInfos();
  bool fillLabelAttribute(vxAttribute& attribute) override;
  // Type text "ELBOW" or "TAP" (case counts), "#ZTA" and "#DMW".
  bool setTecData(vxNetTecData* tecData) override;
  void prepareCalculation(vxNetTeilstrecke* section) override;
  // With the dimension-change flag the own entry of the side the asker is joined at; without it
  // the entry of the far side's neighbour, through a chain of fittings; null on a closed chain.
  SDim* getConnectionDimension(vxNetBauteil* asker) override;
  int16_t assignDimension() override;
  int32_t getDimensionText(CString& text) const override;
  bool addBillOfMaterials(StListeClass& list) override;
  // The article of the fitting's list (its technical data's material key) in the pipe system that
  // fits both pipe articles into article set 1, the reducers to the pipes and the protective
  // sleeves into article set 2; without an article name and data-set texts are emptied.
  void determineMaterial() override;
  // The zeta dialog (the name read-only).
  INT_PTR showPropertiesDialog(CWnd* parent) override;
  // An elbow of the angle (any angle for a negative one) by its technical data's description.
  bool isElbowOfAngle(int angle) const;
  bool changesDimension() const { return isLinked(); }
  void setChangesDimension(bool changes) { setLinked(changes); }

  double zeta = 0.0;
  SDim* connectionDimensions[2] = {nullptr, nullptr};  // not owned
};

// The flow regulator of a heating or cooling network (type code 215; catalogue code 4452) and the
// six-way control valve with flow regulator (subtype 30901; code 4460) between a heating and a
// cooling circuit, which records a design mass flow and DN per network kind.
#pragma once

#include "netmodel/HzKatalogArmatur.h"

class HzDurchflussRegler : public HzKatalogArmatur {
 public:
  enum : int32_t { kDurchflussregler = -1, kSechswegeventil = 30901 };

  explicit HzDurchflussRegler(const CString& id);
  static vxNetBauteil* create(const CString& id);

  bool isSechswegeventil() const { return getSubType() == kSechswegeventil; }
  // The catalogue code of the kind: 4460 for the six-way valve, else 4452.
  int getValveType() const;

  void setDefaults() override;
  // Component record (kind 2): design mass flows, design DNs, additional kv; material as the base.
  bool readXData(vxDbXDataFiler& filer) override;
  bool writeBauteilXData(vxDbXDataFiler& filer) override;
  bool readParameterValues() override;
  CString getLabelElementKey() const override;
  static CLabelInfoArmaturList& getLabelInfos();
  bool fillLabelAttribute(vxAttribute& attribute) override;
  bool getArmaturDescription(CString& text) const override;
  bool getResultLine(CString& text) const override;
  void setDesignPressureDifference(double pressure) override;
  // Accepts the code of its own kind only: 4452 for the regulator, 4460 for the six-way valve.
  bool takeArmaturSelection(void* selection) override;
  bool setTecData(vxNetTecData* tecData) override;
  // The record of the section (created on first use), or the own record without one.
  CHzDruckverlustDaten& getDruckverlustDaten(const vxNetTeilstrecke* section) override;
  // The regulator search and kv(Ist); always true.
  bool checkArrangement() override;
  void selectArmatur() override;
  void prepareCalculation(vxNetTeilstrecke* section) override;
  void resetCalculation() override;
  // The larger of the neighbours' dimensions (connection 1 on a tie), or the given size.
  int16_t assignDimension() override;
  // The regulator's dialog after a valve choice; its values taken on OK.
  INT_PTR showPropertiesDialog(CWnd* parent) override;

  // The record of the section the regulator sits in (the own record without one).
  CHzDruckverlustDaten& sectionRecord();
  const CHzDruckverlustDaten& sectionRecord() const;
  // The section of the first connection that counts for the six-way valve: joined, with a record,
  // a supply section, and inside the CAD plug-in host named "Vorlauf" ("Vorlauf Kälte").
  vxNetTeilstrecke* supplySection() const;
  // The flow-regulator part of the catalogue valve (the valve, or the six-way valve's part).
  const vxVDIArmaturen::vxArmaturDFR* getRegler() const;

  double designMassFlow[2] = {0.0, 0.0};  // kg/h, cooling and heating
  int32_t designDn[2] = {0, 0};
  double additionalKv = 0.0;  // m³/h

 private:
  CHzDruckverlustMap m_sectionLossData;
};

// Tees and cross tees of a heating network: zeta values for dividing and combining flow, the
// flow situation from the direction marks of their connections, one pressure-loss record per
// section, their dimensions from the joined pipes.
#pragma once

#include <PipeTab/DimTab.h>

#include "netmodel/CHzDruckverlustDaten.h"
#include "netmodel/HzBauteilFrame.h"

class CRodeVuzeSystem;

class HzTStueck : public HzBauteilFrame {
 public:
  // Storage order of the zeta values.
  enum Zeta { TAT, TAV, TDT, TGT, TGV, TDV, kZetaCount };
  // Flow situations.
  enum { kUnknown = -1, kDividing = 0, kDividingCounterflow = 1, kCombining = 2, kCombiningCounterflow = 3 };

  explicit HzTStueck(const CString& id);
  static vxNetBauteil* create(const CString& id);

  void setDefaults() override;
  CString getLabelElementKey() const override;
  // The label table "@Label-Element@Fitting: T-Stück" (type code 203), built once per network kind.
  static CLabelInfoArmaturList& getLabelInfos();
  bool fillLabelAttribute(vxAttribute& attribute) override;
  // Defaults of the table, then "#TAT" … "#TGV" with a value.
  bool setTecData(vxNetTecData* tecData) override;
  bool writeBauteilXData(vxDbXDataFiler& filer) override;
  bool readXData(vxDbXDataFiler& filer) override;
  // 48 bytes: the six values; 40: the first five, TDV 0.5; 32: TAT, TGT and TGV from the first,
  // third and fourth value, TAV 1.0 and TDV 0.5. Other sizes are not read.
  bool readLegacyXData() override;
  bool readParameterValues() override;
  HzBypass* getControlSchaltungsKnoten() const override { return m_node; }
  HzBypass* getSchaltungsKnoten() const override { return m_node; }
  void setSchaltungsKnoten(HzBypass* node) override { m_node = node; }
  bool hasSchaltung(const vxNetFliessweg* path) const override;
  // The design pair of the circuit's control component, when the circuit separates here.
  bool getSchaltungsValues(CHzTemperaturPaar& pair) const override;
  // Handed to the circuit's control component, when the circuit's arrangement takes it.
  void setSchaltungsValues(const CHzTemperaturPaar& pair) override;
  int getNennweite(const vxNetTeilstrecke* section) const override;
  CHzDruckverlustDaten& getDruckverlustDaten(const vxNetTeilstrecke* section) override;
  void prepareCalculation(vxNetTeilstrecke* section) override;
  // Direction marks: 0 towards the first section (the flow arrives), 1 towards the second.
  void assignSupplyReturnSides(vxNetTeilstrecke* first, vxNetTeilstrecke* second) override;
  SDim* getConnectionDimension(vxNetBauteil* neighbour) override;
  int16_t assignDimension() override;
  bool addBillOfMaterials(StListeClass& list) override;
  int32_t getDimensionText(CString& text) const override;
  // The fitting article of the pipe system for the joined pipes' articles (run ends first, the
  // branch last) into article set 1, the reducers of a fitting that needs adapters and the
  // protective sleeves of the pipes that ask for them into article set 2; none found empties name
  // and data-set texts. Without a pipe system one report.
  void determineMaterial() override;
  // The zeta dialog; OK takes the values and resets the calculation.
  INT_PTR showPropertiesDialog(CWnd* parent) override;

  int getFlowSituation() const { return m_situation; }
  double zeta[kZetaCount] = {};

 protected:
  HzTStueck(const CString& id, int32_t typeCode, int connections);
  // The search of the fitting: 1 found, -1 found with connections that need adapters (given in
  // `found`, one per wanted connection), 0 none.
  virtual int findFitting(CRodeVuzeSystem& system, MATHANDLE& article, const MATHANDLE* wanted, MATHANDLE* found);
  // The section of the component joined at the connection; null without.
  vxNetTeilstrecke* sectionAt(int connection) const;
  // The record of the section with its losses cleared and the situation unknown; false unless
  // the component has exactly its number of connections with records.
  bool beginSituation(vxNetTeilstrecke* section, int marks[4], vxNetTeilstrecke* sections[4]);
  void storeZeta(vxNetTeilstrecke* section, double value);

  int m_connections = 3;
  int m_situation = kUnknown;
  SDim m_dims[4];
  CHzDruckverlustMap m_records;

 private:
  HzBypass* m_node = nullptr;  // not owned
};

class HzTStueckKreuz : public HzTStueck {
 public:
  // Storage order of the cross tee's zeta values.
  enum CrossZeta { cTAT, cTDT, cTAV, cTDV, kCrossZetaCount };
  enum { kCrossDividing = 0, kCrossCombining = 1 };

  explicit HzTStueckKreuz(const CString& id);
  static vxNetBauteil* create(const CString& id);

  void setDefaults() override;
  CString getLabelElementKey() const override;
  // The label table "@Label-Element@Fitting: Kreuz-T-Stück" (type code 207).
  static CLabelInfoArmaturList& getLabelInfos();
  bool fillLabelAttribute(vxAttribute& attribute) override;
  bool setTecData(vxNetTecData* tecData) override;
  bool writeBauteilXData(vxDbXDataFiler& filer) override;
  bool readXData(vxDbXDataFiler& filer) override;
  // Exactly 32 bytes: the four values.
  bool readLegacyXData() override;
  bool readParameterValues() override { return false; }
  HzBypass* getControlSchaltungsKnoten() const override { return nullptr; }
  HzBypass* getSchaltungsKnoten() const override { return nullptr; }
  void setSchaltungsKnoten(HzBypass*) override {}
  bool hasSchaltung(const vxNetFliessweg*) const override { return false; }
  bool getSchaltungsValues(CHzTemperaturPaar&) const override { return false; }
  void setSchaltungsValues(const CHzTemperaturPaar&) override {}
  void prepareCalculation(vxNetTeilstrecke* section) override;
  // DN 0 · 1100 + DN 1 · 10 + DN 2, as stored labels and lists hold it.
  int32_t getDimensionText(CString& text) const override;
  INT_PTR showPropertiesDialog(CWnd* parent) override;

  double crossZeta[kCrossZetaCount] = {};

 protected:
  int findFitting(CRodeVuzeSystem& system, MATHANDLE& article, const MATHANDLE* wanted, MATHANDLE* found) override;
};

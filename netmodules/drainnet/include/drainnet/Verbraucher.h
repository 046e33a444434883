// A discharge point of the waste-water network (wash basin, WC, shower, sink, appliance): its
// discharge unit or continuous flow, least connection size and flush volume, each as the
// default of its technical data and as the value the user entered.
#pragma once

#include <cstdint>

#include <PipeTab/DimTab.h>
#include <afx/collections.h>

#include "netmodel/vxNetBauteil.h"

class CLabelInfoArmaturList;

class Verbraucher : public vxNetBauteil {
 public:
  // One variant the technical data allow.
  struct verbrData {
    double spuelmenge = 0.0;  // flush volume, l
    double du = 0.0;          // discharge unit, l/s
    double qc = 0.0;          // continuous flow, l/s
    int32_t dn = 0;
    // The three values within 0.0001 and the sizes equal.
    bool operator==(const verbrData& other) const;
    bool operator!=(const verbrData& other) const { return !(*this == other); }
  };
  typedef CArray<verbrData, const verbrData&> verbrDataArray;
  // The most variants a technical-data list gives.
  static constexpr INT_PTR kMaxPresets = 64;

  explicit Verbraucher(const CString& id);
  ~Verbraucher() override = default;

  bool readXData(vxDbXDataFiler& filer) override;
  bool writeBauteilXData(vxDbXDataFiler& filer) override;
  CString getInfoText() const override;
  CString getDisplayName() const override;
  CString getLabelElementKey() const override { return L"VX_WW_TAP"; }
  // DN, DU, Qc and flush volume of the element's parameters, into the entered value where one is
  // entered, else the default; true when any was taken.
  bool readParameterValues() override;
  // DN, flush volume, DU, Qc and the number of the flow path it starts (0 for none).
  bool fillLabelAttribute(vxAttribute& attribute) override;
  // The label-element table, made once.
  static CLabelInfoArmaturList& getLabelInfo();
  bool isNetEnd() const override { return true; }
  // The presets of the record, those of the calculation standard's file for its designation,
  // cleaned up; the default preset by the settings' WC defaults, which become entered values
  // when AW_VORGWC_ZUWEISUNGWIEUSER is on. True.
  bool setTecData(vxNetTecData* tecData) override;
  void setDefaults() override;
  // CWCDlg for a WC, else CVerbraucherDlg; the dialog's result.
  INT_PTR showPropertiesDialog(CWnd* parent) override;
  bool readLegacyXData() override;
  // The effective DU, Qc, flush volume and DN and the WC and kitchen counts into the calculation
  // data, where the section loads read them.
  void prepareCalculation() override;
  void initMedium() override { m_medium = 1; }
  SDim* getConnectionDimension(vxNetBauteil* neighbour) override;
  // -5 without a component at the first connection; the size of its pipe or fitting, else of
  // the nearest one of the section; -4 without a dimension record.
  int16_t assignDimension() override;
  bool getMaterialArticles(vxArticleArray& articles, vxArticleArray& connectionArticles) override;
  // The discharge point's own line "hh"; no joints.
  bool determineMaterial() override;
  // The consumer set of the record's "#STD" key in the pipe system's article dialog; on OK the
  // article strings hold the edited set (none when it was reset). 1 on OK, 2 otherwise; without a
  // pipe system or a "#STD" row a message and 2.
  INT_PTR showConnectionDialog(CWnd* parent) override;
  int32_t getDimensionText(CString& text) const override;
  // A DU entry (kind 9) and a Qc entry (kind 33) for the values above 0.0001; a new entry counts
  // one discharge point. The number of entries added.
  int addPartialFlux(FluxContainer& flux, int32_t buildType) override;

  // Effective values: the entered one where entered, else the default.
  double getDischargeUnit() const { return m_enteredDU >= 0.0f ? m_enteredDU : m_defaultDU; }
  // The block attribute "VX_WW_FLOWRATE_CONTINUOUS" when the element carries a usable one, else the
  // entered value, else the default.
  double getContinuousFlow() const {
    return m_attributeQc >= 0.0 ? m_attributeQc : m_enteredQc >= 0.0f ? m_enteredQc : m_defaultQc;
  }
  // Reads the continuous flow (l/s) from the block's attribute "VX_WW_FLOWRATE_CONTINUOUS": a number
  // with a decimal point from 0 to 1000; another value is left out and described in
  // `getAttributeRefusal`.
  void takeFlowAttribute();
  const CString& getAttributeRefusal() const { return m_attributeRefusal; }
  double getFlushVolume() const { return m_enteredSpm >= 0.0f ? m_enteredSpm : m_defaultSpm; }
  int32_t getNennweite() const { return m_enteredDN > 0 ? m_enteredDN : m_defaultDN; }
  bool hasContinuousFlow() const { return getContinuousFlow() > 0.0001; }

  // Both of DU and Qc above 1e-6: Qc 0; then both of Qc and the flush volume: flush volume 0.
  void normalizePresets();
  // The first preset of that flush volume (when above 0.001), DU (when above 0.001) and DN (when
  // above 0), else the first preset, as the defaults; nothing without presets.
  void chooseDefaultPreset(double spuelmenge, double du, int32_t dn);
  // The presets rebuilt from the record of that designation in the standard's file; false (the
  // presets kept) without one.
  bool loadStandardPresets(const CString& name);
  // Entered values cleared and the preset as the defaults.
  void applyWcPreset(const verbrData& preset);
  // Fills the presets from a list row ("#SPM", "#DUW", "#QCL" or "#BDN"); items are taken while
  // they are finite numbers above 0, at most kMaxPresets.
  void takePresetList(const CString& tag, const CString& value);
  // The list items refused since the technical data were set (not finite, not above 0, above the
  // field's limit, a DN not whole): one line each naming field, value, element and file.
  const CString& getTecRefusal() const { return m_tecRefusal; }

  const verbrDataArray& getPresets() const { return m_presets; }
  verbrDataArray& getPresets() { return m_presets; }
  float getEnteredDU() const { return m_enteredDU; }
  void setEnteredDU(float du) { m_enteredDU = du; }
  float getEnteredQc() const { return m_enteredQc; }
  void setEnteredQc(float qc) { m_enteredQc = qc; }
  int16_t getEnteredDN() const { return m_enteredDN; }
  void setEnteredDN(int16_t dn) { m_enteredDN = dn; }
  float getEnteredSpuelmenge() const { return m_enteredSpm; }
  void setEnteredSpuelmenge(float volume) { m_enteredSpm = volume; }
  int16_t getWcCount() const { return m_wcCount; }
  void setWcCount(int16_t count) { m_wcCount = count; }
  int16_t getKitchenCount() const { return m_kitchenCount; }
  bool isWc() const { return m_wcCount > 0; }
  float getHeight() const { return m_height; }
  bool isHeightGiven() const { return m_heightGiven != 0; }
  verbrData getDefaults() const { return {m_defaultSpm, m_defaultDU, m_defaultQc, m_defaultDN}; }
  void setDefaultValues(const verbrData& preset);

 private:
  // The technical data's file as the reports name it.
  CString TecFileName() const;

  float m_enteredDU = -1.0f;
  float m_enteredQc = -1.0f;
  int16_t m_enteredDN = 0;
  int16_t m_wcCount = 0;
  int16_t m_kitchenCount = 0;
  float m_enteredSpm = -1.0f;
  float m_height = 0.0f;
  uint8_t m_heightGiven = 0;
  int32_t m_setIndex = 0;
  verbrDataArray m_presets;
  CString m_tecRefusal;
  double m_attributeQc = -1.0;  // l/s from the block attribute; below 0 none
  bool m_flowAttributeRead = false;
  CString m_attributeRefusal;
  double m_defaultSpm = 0.0;
  double m_defaultDU = 0.0;
  double m_defaultQc = 0.0;
  int32_t m_defaultDN = 0;
  SDim m_dim;  // the connection's record taken over
};

vxNetBauteil* CreateVerbraucher(const CString& id);

// The house connection (subtype 10200), where the building's drainage leaves towards the sewer,
// and the emergency overflow of a roof drainage (10201): installation name, exit zeta and the
// dimension of the connected pipe.
#pragma once

#include <PipeTab/DimTab.h>

#include <cstdint>

#include "netmodel/vxNetBauteil.h"

class vxNetTeilstrecke;
class CLabelInfoArmaturList;

enum : int32_t {
  AW_HA_HAUSANSCHLUSS = 10200,
  AW_HA_NOTUEBERLAUF = 10201,
};

// The summary of the flows that arrive in a section, each line ending in "\n"; "Netz ist noch
// nicht erfasst!" without a section.
CString BuildHausanschlussSummary(const vxNetTeilstrecke* section);

class Hausanschluss : public vxNetBauteil {
 public:
  static constexpr float kDefaultZeta = 1.8f;

  explicit Hausanschluss(const CString& id);
  ~Hausanschluss() override = default;

  bool readXData(vxDbXDataFiler& filer) override;
  bool writeBauteilXData(vxDbXDataFiler& filer) override;
  bool readParameterValues() override { return false; }
  CString getInfoText() const override { return getDisplayName(); }
  CString getLabelElementKey() const override;
  // Installation name, counts and flows of its section's last calculation (0 without a section).
  bool fillLabelAttribute(vxAttribute& attribute) override;
  // The label-element tables of the house connection (subtypes -1, 10200) and of the emergency
  // overflow (10201), made once.
  static CLabelInfoArmaturList& getLabelInfoList();
  // Zeta 1.8; a record of short code "NOT" or type "NOTUEBERLAUF" makes an emergency overflow.
  bool setTecData(vxNetTecData* tecData) override;
  void setDefaults() override;
  // CHausanschlussDlg with the flow summary of its section; the dialog's result.
  INT_PTR showPropertiesDialog(CWnd* parent) override;
  bool readLegacyXData() override;
  void prepareCalculation() override { m_tsDaten.zetaSum = m_zeta; }
  SDim* getConnectionDimension(vxNetBauteil*) override { return &m_dim; }
  // -5 without a component at connection 0, 0 outside a section, -4 without a pipe's record;
  // else the nominal size taken from the section's pipe.
  int16_t assignDimension() override;
  bool getMaterialArticles(vxArticleArray&, vxArticleArray&) override { return false; }
  bool determineMaterial() override { return true; }
  int32_t getDimensionText(CString& text) const override;
  // The installation name, "Unbenannte Anlage" (translated) when empty.
  CString getAnlagenName() const override;

  bool isNotueberlauf() const { return m_subType == AW_HA_NOTUEBERLAUF; }
  float getZeta() const { return m_zeta; }
  void setZeta(float zeta) { m_zeta = zeta; }
  const CString& getStoredAnlagenName() const { return m_anlagenName; }
  void setAnlagenName(const CString& name) { m_anlagenName = name; }
  const SDim& getDim() const { return m_dim; }
  // The calculation mode of the installation it ends (1: full hydraulic balance), kept in its
  // component record.
  int32_t getCalculationMode() const { return m_storedValue; }
  void setCalculationMode(int32_t mode) { m_storedValue = mode; }

 private:
  int32_t m_legacyValue = 0;
  int32_t m_storedValue = 0;
  float m_zeta = kDefaultZeta;
  SDim m_dim;
  CString m_anlagenName;
};

vxNetBauteil* CreateHausanschluss(const CString& id);

// The drainage fittings: the common base with the dimension of the pipe system, the elbow with
// its zeta and bend counts, the branch with its branch-way and passage zetas, and the double
// branch.
#pragma once

#include <PipeTab/DimTab.h>

#include <cstdint>

#include <netframework/ZetaWert.h>

#include "netmodel/vxNetBauteil.h"

class CLabelInfoArmaturList;

class AWFormteil : public vxNetBauteil {
 public:
  AWFormteil(const CString& id, int32_t typeCode);
  ~AWFormteil() override;

  bool readXData(vxDbXDataFiler& filer) override;
  bool writeBauteilXData(vxDbXDataFiler& filer) override;
  CString getInfoText() const override;
  CString getDisplayName() const override;
  CString getLabelElementKey() const override;
  void setDefaults() override;
  SDim* getConnectionDimension(vxNetBauteil*) override { return &m_dim; }
  int16_t fitDimension() override { return setDimension(0); }
  int16_t setDimension(int16_t dn) override;
  int16_t assignDimension() override;
  bool getMaterialArticles(vxArticleArray& articles, vxArticleArray& connectionArticles) override;
  // By connection position: "DN %d" when all sizes agree, else "DN %d/%d", "DN %dx%dx%d" (the
  // larger of the run first) or "DN %dx%dx%dx%d".
  int32_t getDimensionText(CString& text) const override;
  int32_t getDimensionName(CString& text) const override;
  // The pipe-system record of the dimension table's catalogue (may be null).
  CRodeVuzeSystem* getRohrsystem() const override { return m_materialTable; }

  // Fittings take rigid tables only.
  void resolveRohrsystem();
  // The pipe system "DIN1986" of the catalogue of the dimension table becomes the material table.
  void assignRodeVuzeSystem();
  DimTabClass* getDimTab() const { return m_dimTab; }
  // The pipe system a section hands its fittings.
  void setDimTab(DimTabClass* table) { m_dimTab = table; }
  CString getRohrsystemKey() const { return m_dimTab ? m_dimTab->m_sName : CString(); }
  const SDim& getDim() const { return m_dim; }
  int32_t getRohrsystemIndex() const { return m_rohrsystemIndex; }
  void setRohrsystemIndex(int32_t index) { m_rohrsystemIndex = index; }
  int32_t getReservedIndex() const { return m_reservedIndex; }
  void setReservedIndex(int32_t index) { m_reservedIndex = index; }
  // The fitting's section is siphonic (medium 64).
  bool inSiphonicSection() const;

 protected:
  // Resolves the pipe system and assigns the dimension; false without a table.
  bool takePipeSystem();
  // The old binary record when its size is `size`, into `bytes`.
  bool readLegacyOfSize(size_t size, uint8_t* bytes) const;

  SDim m_dim;
  int32_t m_reservedIndex = -1;
  int32_t m_rohrsystemIndex = -1;
  DimTabClass* m_dimTab = nullptr;  // not owned
};

class Bogen : public AWFormteil {
 public:
  explicit Bogen(const CString& id);
  // The article of the fitting from its pipe system and the joints at its connections.
  bool determineMaterial() override;

  bool readXData(vxDbXDataFiler& filer) override;
  bool writeBauteilXData(vxDbXDataFiler& filer) override;
  // The element parameter "VX_WW_ZETA" as the entered zeta; true when it counted.
  bool readParameterValues() override;
  // "VX_WW_ZETA" (0 outside a siphonic section) and "VX_WW_LEG_DN", else the base.
  bool fillLabelAttribute(vxAttribute& attribute) override;
  int getAngle() const override { return m_angle; }
  bool setTecData(vxNetTecData* tecData) override;
  void setDefaults() override;
  // The label-element table of elbows, made at the first call.
  static CLabelInfoArmaturList& getLabelInfoList();
  // In a gravity section "Keine einstellbaren Daten." (2), else the zeta dialog.
  INT_PTR showPropertiesDialog(CWnd* parent) override;
  void calculateZeta() override;
  bool readLegacyXData() override;
  void prepareCalculation() override;

  // The elbow of 85° to 95° on the short connection pipe (at most `maxLength` m) of a siphonic
  // roof drain that rises more steeply than 80°; `article` the drain's connection article.
  bool isDruckablaufAnschlussBogen(double maxLength, MATHANDLE& article) const;
  // The reference code of the angle: "W11" up to 12°, ... "W45" up to 45°, else "W90".
  static const wchar_t* zetaCode(int angle);
  CZetaWert& getZeta() { return m_zeta; }
  void setAngle(int angle) { m_angle = angle; }

 private:
  int32_t m_angle = 87;
  CZetaWert m_zeta;
};

class Abzweig : public AWFormteil {
 public:
  explicit Abzweig(const CString& id);
  // The article of the fitting from its pipe system and the joints at its connections.
  bool determineMaterial() override;

  bool readXData(vxDbXDataFiler& filer) override;
  bool writeBauteilXData(vxDbXDataFiler& filer) override;
  // The element parameters "VX_WW_ZETA_CONJUNCT_TRANSIT" and "VX_WW_ZETA_CONJUNCT_BRANCH" as the
  // entered passage and branch zetas; true when one counted.
  bool readParameterValues() override;
  // The two zetas (0 outside a siphonic section) and "VX_WW_FITTING_TEE_DN", else the base.
  bool fillLabelAttribute(vxAttribute& attribute) override;
  int getAngle() const override { return m_angle; }
  bool setTecData(vxNetTecData* tecData) override;
  void setDefaults() override;
  static CLabelInfoArmaturList& getLabelInfoList();
  INT_PTR showPropertiesDialog(CWnd* parent) override;
  // The branch-way zeta by the DN at connection 1 and the passage zeta by the DN at connection 2,
  // handed to those sections.
  void calculateZeta() override;
  bool readLegacyXData() override;
  void prepareCalculation() override;
  void initMedium() override { calculateZeta(); }

  CZetaWert& getBranchZeta() { return m_branchZeta; }
  CZetaWert& getPassageZeta() { return m_passageZeta; }
  int16_t getInnenradius() const { return m_innerRadius; }
  void setInnenradius(int16_t flag) { m_innerRadius = flag; }
  void setAngle(int angle) { m_angle = angle; }

 private:
  int16_t m_innerRadius = 0;
  double m_legacyZeta[2] = {};
  int32_t m_angle = 87;
  CZetaWert m_branchZeta;
  CZetaWert m_passageZeta;
};

class Doppelabzweig : public AWFormteil {
 public:
  explicit Doppelabzweig(const CString& id);
  // The article of the fitting from its pipe system and the joints at its connections.
  bool determineMaterial() override;

  bool readXData(vxDbXDataFiler& filer) override;
  bool writeBauteilXData(vxDbXDataFiler& filer) override;
  int getAngle() const override { return m_angle; }
  bool setTecData(vxNetTecData* tecData) override;
  void setDefaults() override;
  static CLabelInfoArmaturList& getLabelInfoList();
  INT_PTR showPropertiesDialog(CWnd* parent) override;
  bool readLegacyXData() override;
  void prepareCalculation() override {}

  // The first connection whose flow side is 1; -1 when none.
  int findSide1Anschluss() const;
  int16_t getInnenradius() const { return m_innerRadius; }
  void setInnenradius(int16_t flag) { m_innerRadius = flag; }
  int32_t getEckFlag() const { return m_corner; }

 private:
  int16_t m_innerRadius = 0;
  int32_t m_angle = 87;
  int32_t m_corner = 0;
};

vxNetBauteil* CreateBogen(const CString& id);
vxNetBauteil* CreateAbzweig(const CString& id);
vxNetBauteil* CreateDoppelabzweig(const CString& id);

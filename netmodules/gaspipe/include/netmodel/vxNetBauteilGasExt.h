// The pipe-system part of a gas component: the pipe table of its pipe system and the current
// dimension, what it gives its section (fixed DN, bend counts, passive protection) and the
// material texts, with their records.
#pragma once

#include <cstdint>

#include <afx/string.h>
#include <matdb/matdbtypes.h>

class DimTabClass;
class vxDbXDataFiler;
struct SDim;

// The translated text of a passive-protection kind (0, 1, 2); empty for any other.
CString GetPassivschutzText(int kind);

class vxNetBauteilGasExt {
 public:
  vxNetBauteilGasExt() = default;
  virtual ~vxNetBauteilGasExt() = default;

  // The record kinds: 2 one text; 9 the passive protection and two texts; 3 fixed DN, 90° and
  // 45° bends and the pipe-system index. True for other kinds.
  virtual bool readGasXData(vxDbXDataFiler& filer);
  virtual bool writeGasXData(vxDbXDataFiler& filer);
  virtual bool reservedGasSlot() { return false; }

  // The table of the pipe-system index in the container's list of names, else the default of the
  // component's kind; stored (null when none).
  DimTabClass* resolvePipeTable();
  // False without the container's pipe tables; with a table its roughness is taken.
  bool updatePipeTable();
  // The material set "Gas" of the table (0 without table); the roughness is refreshed.
  MATHANDLE getMaterialSet();
  // The capture keeps the table's material set.
  void takeMaterialSet() { m_materialSet = getMaterialSet(); }
  bool isDnAvailable(int dn) const;
  // The first dimension of that DN with the availability bit; false (the current dimension kept)
  // when the table has none.
  bool setDn(int dn);
  // "|%d" for every available DN in table order.
  CString getAvailableDnList() const;
  CString getPipeSystemName() const;
  CString getDimensionArticleText() const;
  // The key text of the current dimension's article; empty without one.
  CString getDimensionArticleKey() const;
  CString getPassivschutzText() const { return GetPassivschutzText(m_passivschutz); }

  DimTabClass* getPipeTable() const { return m_pipeTable; }
  void setPipeTable(DimTabClass* table) { m_pipeTable = table; }
  const SDim* getDimension() const { return m_dimension; }
  bool isFlexible() const { return m_flexible; }
  void setFlexible(bool flexible) { m_flexible = flexible; }
  int getDn() const { return m_dn; }
  double getRoughness() const { return m_roughness; }
  double getOuterDiameter() const { return m_outerDiameter; }
  double getInnerDiameter() const { return m_innerDiameter; }
  int getPipeSystemIndex() const { return m_pipeSystemIndex; }
  void setPipeSystemIndex(int index) { m_pipeSystemIndex = index; }
  MATHANDLE getKeptMaterialSet() const { return m_materialSet; }
  int getPassivschutz() const { return m_passivschutz; }
  void setPassivschutz(int kind) { m_passivschutz = kind; }
  int getFixedDn() const { return m_fixedDn; }
  void setFixedDn(int dn) { m_fixedDn = dn; }
  int getBends90() const { return m_bends90; }
  int getBends45() const { return m_bends45; }
  void setBends(int bends90, int bends45) {
    m_bends90 = bends90;
    m_bends45 = bends45;
  }
  CString& gasText() { return m_texts[0]; }
  CString& materialText1() { return m_texts[1]; }
  CString& materialText2() { return m_texts[2]; }

 private:
  DimTabClass* m_pipeTable = nullptr;  // not owned
  bool m_flexible = false;
  int m_dn = 0;
  double m_roughness = 0.0;      // m
  double m_outerDiameter = 0.0;  // m
  double m_innerDiameter = 0.0;  // m
  SDim* m_dimension = nullptr;   // not owned
  int m_pipeSystemIndex = -1;
  MATHANDLE m_materialSet = 0;
  int m_passivschutz = 0;
  int m_fixedDn = 0;
  int m_bends90 = 0;
  int m_bends45 = 0;
  CString m_texts[3];
};

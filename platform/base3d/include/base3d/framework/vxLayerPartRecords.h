// Records of the layer framework: one record per storey, installation,
// trade, plan type, component and medium of a drawing. Each record lives in
// the dictionary of its kind below the framework dictionary of the drawing
// (see vxLayerPartManagers.h), keyed by its dictionary key. Its layer key is
// the text that stands for it inside a layer name.
#pragma once

#include "afx/string.h"
#include "arx/arx.h"

// What all records share.
class vxLayerPartsBaseRecord : public AcDbObject {
 public:
  ARX_DECLARE_CLASS(vxLayerPartsBaseRecord)

  // Dictionary key (set when the record is added to its dictionary).
  CString getDictkuerzel() const { return m_dictKey; }
  Acad::ErrorStatus setDictkuerzel(const wchar_t* key);
  // Layer key: the text inside layer names.
  CString getLayerkuerzel() const { return m_layerKey; }
  Acad::ErrorStatus setLayerkuerzel(const wchar_t* key);
  // Name shown to the user.
  CString getBezeichnung() const { return m_name; }
  Acad::ErrorStatus setBezeichnung(const wchar_t* name);
  // Longer description (trades: the long name).
  CString getBeschreibung() const { return m_description; }
  Acad::ErrorStatus setBeschreibung(const wchar_t* text);
  // Layer colour (colour index, 256 by layer), line weight and linetype
  // name of layers made for the record.
  int getColorIndex() const { return m_color; }
  Acad::ErrorStatus setColorIndex(int color);
  int getLineWeight() const { return m_lineWeight; }
  Acad::ErrorStatus setLineWeight(int lineWeight);
  CString getLinetype() const { return m_linetype; }
  Acad::ErrorStatus setLinetype(const wchar_t* name);
  // Flag value (storeys and installations: non-zero when in use).
  int getFlag() const { return m_flag; }
  Acad::ErrorStatus setFlag(int flag);
  // Position in the list of its kind (0-based; kept by the manager).
  int getNummer() const { return m_number; }
  Acad::ErrorStatus setNummer(int number);

  void dxfOutFields(AcDbDxfFiler* filer) const override;
  bool dxfInGroup(AcDbDxfFiler* filer, const AcDbDxfGroup& group) override;

 protected:
  vxLayerPartsBaseRecord() = default;
  vxLayerPartsBaseRecord(const vxLayerPartsBaseRecord&) = default;
  vxLayerPartsBaseRecord& operator=(const vxLayerPartsBaseRecord&) = default;

 private:
  CString m_dictKey, m_layerKey, m_name, m_description, m_linetype;
  int m_color = 7;
  int m_lineWeight = AcDb::kLnWtByLwDefault;
  int m_flag = 0;
  int m_number = 0;
};

// Trade (DXF "VXGEWERKRECORD").
class vxGewerkRecord : public vxLayerPartsBaseRecord {
 public:
  ARX_DECLARE_DBCLASS(vxGewerkRecord)
  vxGewerkRecord() = default;
};

// Component (DXF "VXKOMPONENTERECORD").
class vxKomponenteRecord : public vxLayerPartsBaseRecord {
 public:
  ARX_DECLARE_DBCLASS(vxKomponenteRecord)
  vxKomponenteRecord() = default;
};

// Medium (DXF "VXMEDIUMRECORD").
class vxMediumRecord : public vxLayerPartsBaseRecord {
 public:
  ARX_DECLARE_DBCLASS(vxMediumRecord)
  vxMediumRecord() = default;
};

// Plan type: colour and line weight of its layers, and the line weights of
// its texts and dimensions.
class vxPlanartRecord : public vxLayerPartsBaseRecord {
 public:
  ARX_DECLARE_DBCLASS(vxPlanartRecord)
  vxPlanartRecord() = default;
  int getTextLineWeight() const { return m_textLineWeight; }
  Acad::ErrorStatus setTextLineWeight(int v);
  int getDimLineWeight() const { return m_dimLineWeight; }
  Acad::ErrorStatus setDimLineWeight(int v);
  void dxfOutFields(AcDbDxfFiler* filer) const override;
  bool dxfInGroup(AcDbDxfFiler* filer, const AcDbDxfGroup& group) override;

 private:
  int m_textLineWeight = AcDb::kLnWtByLwDefault;
  int m_dimLineWeight = AcDb::kLnWtByLwDefault;
};

// Installation (DXF "VXANLAGERECORD").
class vxAnlageRecord : public vxLayerPartsBaseRecord {
 public:
  ARX_DECLARE_DBCLASS(vxAnlageRecord)
  vxAnlageRecord() = default;
};

// Storey: heights in millimetres. The height is signed (basements carry
// negative heights); the storey's levels follow from the storeys below it
// (vxGeschossManager::getGeschossPunkteZ).
class vxGeschossRecord : public vxLayerPartsBaseRecord {
 public:
  ARX_DECLARE_DBCLASS(vxGeschossRecord)
  vxGeschossRecord() = default;
  // Storey height from the top of the raw floor to the top of the raw
  // floor above.
  int getHoehe() const { return m_height; }
  Acad::ErrorStatus setHoehe(int v);
  int getBodenaufbau() const { return m_floorBuildUp; }
  Acad::ErrorStatus setBodenaufbau(int v);
  // Depth of the suspended ceiling.
  int getAbhangdecke() const { return m_suspendedCeiling; }
  Acad::ErrorStatus setAbhangdecke(int v);
  int getDeckendicke() const { return m_slabThickness; }
  Acad::ErrorStatus setDeckendicke(int v);
  // Second flag (the first is getFlag).
  int getFlag2() const { return m_flag2; }
  Acad::ErrorStatus setFlag2(int v);
  // Name, layer key, then height, floor build-up, suspended ceiling, slab
  // thickness and the flag, in this order.
  Acad::ErrorStatus set(const wchar_t* name, const wchar_t* layerKey, int height, int floorBuildUp,
                        int suspendedCeiling, int slabThickness, int flag);

  void dxfOutFields(AcDbDxfFiler* filer) const override;
  bool dxfInGroup(AcDbDxfFiler* filer, const AcDbDxfGroup& group) override;

 private:
  int m_height = 0, m_floorBuildUp = 0, m_suspendedCeiling = 0, m_slabThickness = 0, m_flag2 = 0;
};

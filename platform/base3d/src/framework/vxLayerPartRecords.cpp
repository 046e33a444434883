// The framework records: their classes, fields and DXF form.
#include "base3d/framework/vxLayerPartRecords.h"

namespace {

const wchar_t* const kApp = L"base3d";

}  // namespace

ARX_DEFINE_ABSTRACT_CLASS(vxLayerPartsBaseRecord, AcDbObject)
#define VX_RECORD_CLASS(T, DXF) \
  ARX_DEFINE_CLASS_EX(          \
      T, vxLayerPartsBaseRecord, []() -> AcRxObject* { return new T; }, DXF, kApp, 1, true)
VX_RECORD_CLASS(vxGewerkRecord, L"VXGEWERKRECORD")
VX_RECORD_CLASS(vxKomponenteRecord, L"VXKOMPONENTERECORD")
VX_RECORD_CLASS(vxMediumRecord, L"VXMEDIUMRECORD")
VX_RECORD_CLASS(vxPlanartRecord, L"VXPLANARTRECORD")
VX_RECORD_CLASS(vxAnlageRecord, L"VXANLAGERECORD")
VX_RECORD_CLASS(vxGeschossRecord, L"VXGESCHOSSRECORD")
#undef VX_RECORD_CLASS

namespace {

// The classes are known as soon as the library is loaded, so that drawings
// read afterwards get records and not foreign objects.
[[maybe_unused]] const bool kRegistered = [] {
  vxGewerkRecord::desc();
  vxKomponenteRecord::desc();
  vxMediumRecord::desc();
  vxPlanartRecord::desc();
  vxAnlageRecord::desc();
  vxGeschossRecord::desc();
  return true;
}();

}  // namespace

#define VX_SETTER(CLASS, NAME, TYPE, FIELD)                                      \
  Acad::ErrorStatus CLASS::NAME(TYPE v) {                                        \
    if (Acad::ErrorStatus es = assertWriteEnabled(); es != Acad::eOk) return es; \
    FIELD = v;                                                                   \
    return Acad::eOk;                                                            \
  }

VX_SETTER(vxLayerPartsBaseRecord, setDictkuerzel, const wchar_t*, m_dictKey)
VX_SETTER(vxLayerPartsBaseRecord, setLayerkuerzel, const wchar_t*, m_layerKey)
VX_SETTER(vxLayerPartsBaseRecord, setBezeichnung, const wchar_t*, m_name)
VX_SETTER(vxLayerPartsBaseRecord, setBeschreibung, const wchar_t*, m_description)
VX_SETTER(vxLayerPartsBaseRecord, setLinetype, const wchar_t*, m_linetype)
VX_SETTER(vxLayerPartsBaseRecord, setColorIndex, int, m_color)
VX_SETTER(vxLayerPartsBaseRecord, setLineWeight, int, m_lineWeight)
VX_SETTER(vxLayerPartsBaseRecord, setFlag, int, m_flag)
VX_SETTER(vxLayerPartsBaseRecord, setNummer, int, m_number)
VX_SETTER(vxPlanartRecord, setTextLineWeight, int, m_textLineWeight)
VX_SETTER(vxPlanartRecord, setDimLineWeight, int, m_dimLineWeight)
VX_SETTER(vxGeschossRecord, setHoehe, int, m_height)
VX_SETTER(vxGeschossRecord, setBodenaufbau, int, m_floorBuildUp)
VX_SETTER(vxGeschossRecord, setAbhangdecke, int, m_suspendedCeiling)
VX_SETTER(vxGeschossRecord, setDeckendicke, int, m_slabThickness)
VX_SETTER(vxGeschossRecord, setFlag2, int, m_flag2)
#undef VX_SETTER

void vxLayerPartsBaseRecord::dxfOutFields(AcDbDxfFiler* f) const {
  AcDbObject::dxfOutFields(f);
  f->writeSubclassMarker(L"vxLayerPartsBaseRecord");
  f->writeString(1, m_dictKey.str());
  f->writeString(2, m_layerKey.str());
  f->writeString(3, m_name.str());
  f->writeString(4, m_description.str());
  f->writeString(6, m_linetype.str());
  f->writeInt16(62, m_color);
  f->writeInt16(370, m_lineWeight);
  f->writeInt16(70, m_flag);
  f->writeInt32(90, m_number);
}

bool vxLayerPartsBaseRecord::dxfInGroup(AcDbDxfFiler* f, const AcDbDxfGroup& g) {
  if (f->subclass() != L"vxLayerPartsBaseRecord") return AcDbObject::dxfInGroup(f, g);
  switch (g.code) {
    case 1: m_dictKey = g.value; return true;
    case 2: m_layerKey = g.value; return true;
    case 3: m_name = g.value; return true;
    case 4: m_description = g.value; return true;
    case 6: m_linetype = g.value; return true;
    case 62: m_color = f->toInt(g); return true;
    case 370: m_lineWeight = f->toInt(g); return true;
    case 70: m_flag = f->toInt(g); return true;
    case 90: m_number = f->toInt(g); return true;
    default: return AcDbObject::dxfInGroup(f, g);
  }
}

void vxPlanartRecord::dxfOutFields(AcDbDxfFiler* f) const {
  vxLayerPartsBaseRecord::dxfOutFields(f);
  f->writeSubclassMarker(L"vxPlanartRecord");
  f->writeInt16(371, m_textLineWeight);
  f->writeInt16(372, m_dimLineWeight);
}

bool vxPlanartRecord::dxfInGroup(AcDbDxfFiler* f, const AcDbDxfGroup& g) {
  if (f->subclass() == L"vxPlanartRecord") {
    if (g.code == 371) {
      m_textLineWeight = f->toInt(g);
      return true;
    }
    if (g.code == 372) {
      m_dimLineWeight = f->toInt(g);
      return true;
    }
  }
  return vxLayerPartsBaseRecord::dxfInGroup(f, g);
}

Acad::ErrorStatus vxGeschossRecord::set(const wchar_t* name, const wchar_t* layerKey, int height, int floorBuildUp,
                                        int suspendedCeiling, int slabThickness, int flag) {
  if (Acad::ErrorStatus es = assertWriteEnabled(); es != Acad::eOk) return es;
  setBezeichnung(name);
  setLayerkuerzel(layerKey);
  m_height = height;
  m_floorBuildUp = floorBuildUp;
  m_suspendedCeiling = suspendedCeiling;
  m_slabThickness = slabThickness;
  setFlag(flag);
  return Acad::eOk;
}

void vxGeschossRecord::dxfOutFields(AcDbDxfFiler* f) const {
  vxLayerPartsBaseRecord::dxfOutFields(f);
  f->writeSubclassMarker(L"vxGeschossRecord");
  f->writeInt32(91, m_height);
  f->writeInt32(92, m_floorBuildUp);
  f->writeInt32(93, m_suspendedCeiling);
  f->writeInt32(94, m_slabThickness);
  f->writeInt16(71, m_flag2);
}

bool vxGeschossRecord::dxfInGroup(AcDbDxfFiler* f, const AcDbDxfGroup& g) {
  if (f->subclass() == L"vxGeschossRecord") {
    switch (g.code) {
      case 91: m_height = f->toInt(g); return true;
      case 92: m_floorBuildUp = f->toInt(g); return true;
      case 93: m_suspendedCeiling = f->toInt(g); return true;
      case 94: m_slabThickness = f->toInt(g); return true;
      case 71: m_flag2 = f->toInt(g); return true;
      default: break;
    }
  }
  return vxLayerPartsBaseRecord::dxfInGroup(f, g);
}

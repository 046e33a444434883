// Object types and block names.
#include "ObjectTypes.h"

#include "DrawingHelpers.h"
#include "RodevuzeCADWrapper.h"
#include "RodevuzeGlobals.h"
#include "SymbolNames.h"
#include "base3d/objects/base3dObjects.h"
#include "cadcommon/Entities.h"
#include "cadcommon/VexaroVars.h"

namespace {

const wchar_t* const kInsName = L"TEC_INSNAME";

CString classNameOf(const AcDbEntity* ent) { return CString(ent->isA()->dxfName()); }

// The classic type name that a 3D network object stands for.
CString networkObjectType(const vxDbConnectedObject* obj) {
  CString cls = classNameOf(obj);
  if (cls == L"vxDbRohr") return L"LINE";
  if (cls == L"vxDbFlexRohr") return L"POLYLINE";
  if (cls == L"vxDbBogen" || cls == L"vxDbTStueck" || cls == L"VXDBENDBAUTEIL") return L"INSERT";
  if (cls == L"VXDBNETCOMPONENT" || cls == L"VXDBPIPEAREA" || cls == L"VXDBVARIANT") return L"INSERT";
  if (cls == L"VXDBDUCT") {
    if (obj->isFitting()) return L"INSERT";
    CStringArray types;
    vxBauteilKlassifizierung::getTypeInfoFromEnt(obj, types);
    return types.GetSize() > 2 && types[2] == L"Flexrohr" ? L"POLYLINE" : L"LINE";
  }
  return CString();  // flanges, transitions and other network objects
}

// The object-bound insertion name of a component, empty when none.
CString storedInsertionName(const vxDbConnectedObject* obj) {
  CString value;
  if (!GetRodevuzeVars()->get(kInsName, value, 4, obj->objectId())) value.Empty();
  return value;
}

// The name of a surface-heating component by its values; empty for others.
CString surfaceHeatingName(const vxDbConnectedObject* obj) {
  if (obj->kenntWert(401)) return L"FLHKV";
  if (obj->kenntWert(205)) return L"FLHKC";
  return CString();
}

// The symbol name of a 3D network object. No part of this host tells the
// wrapper which module calls it, so the names that depend on the module
// type (transitions, flanges, end parts, the module's own insertion-name
// variable) are not given.
CString DeriveNetworkSymbolName(const vxDbConnectedObject* obj) {
  CString cls = classNameOf(obj);
  if (cls == L"vxDbBogen" || cls == L"vxDbTStueck") {
    bool bend = cls == L"vxDbBogen";
    const VxAnschluss* first = obj->getAnschluss(0);
    const VxAnschluss* other = obj->getAnschluss(bend ? 1 : 2);
    if (!first || !other) return CString();
    return bend ? rdv::BendSymbolName(first->getNormal(), other->getNormal())
                : rdv::TeeSymbolName(first->getNormal(), other->getNormal());
  }
  if (cls == L"VXDBUEBERGANG" || cls == L"VXDBFlansch" || cls == L"VXDBENDBAUTEIL") return CString();
  if (cls != L"VXDBNETCOMPONENT" && cls != L"VXDBPIPEAREA") return L"UNKNOWN ELEMENT";

  CString name = storedInsertionName(obj);
  if (!name.IsEmpty()) return name;
  name = surfaceHeatingName(obj);
  if (!name.IsEmpty()) return name;
  if (obj->getAnschlussCount(0) > 0) {
    CString cleaned = rdv::NormalizeDesignation(obj->getBezeichnung(), obj->getGroessenKeyword());
    if (!cleaned.IsEmpty()) return L"MAP:" + cleaned;
  }
  return CString();
}

double realValue(const vxDbBaseObject* obj, int nr) {
  double v = 0.0;
  obj->getWert(nr, v);
  return v;
}
int intValue(const vxDbBaseObject* obj, int nr) {
  int v = 0;
  obj->getWert(nr, v);
  return v;
}
CString textValue(const vxDbBaseObject* obj, int nr) {
  CString v;
  obj->getWert(nr, v);
  return v;
}

// The heating component record of a surface-heating component.
AcDbTypedValueArray heatingRecord(const vxDbConnectedObject* obj, bool circuit) {
  CString kreisflaeche = rdv::Tr(L"Kreisfläche");
  auto text = [](const CString& s) { return AcDbTypedValue::text(1000, s.GetString()); };
  auto handle = [](const CString& s) { return AcDbTypedValue::text(1005, s.GetString()); };
  auto real = [](double v) { return AcDbTypedValue::real(1040, v); };
  auto i32 = [](int v) { return AcDbTypedValue::integer(1071, v); };
  int v400 = intValue(obj, 400), v401 = intValue(obj, 401);
  return {
      AcDbTypedValue::text(1001, L"VX_HZ_BT"),
      i32(1),
      i32(0),
      i32(obj->colorIndex()),
      handle(CString()),
      handle(CString()),
      text(circuit ? kreisflaeche : textValue(obj, 2)),
      real(realValue(obj, 200)),
      real(realValue(obj, 201)),
      circuit ? i32(5) : real(0.0),
      real(0.0),
      real(realValue(obj, 202)),
      real(0.0),
      real(realValue(obj, 204)),
      real(circuit ? realValue(obj, 100) : 0.0),
      real(circuit ? realValue(obj, 101) : 0.0),
      i32(circuit ? 2 : v401),
      i32(circuit ? 0 : v400),
      i32(circuit ? 2 : v401 + v400),
      handle(rdv::HandleText(obj->objectId())),
      text(circuit ? CString(L"-1") : textValue(obj, 1)),
      text(circuit ? kreisflaeche : textValue(obj, 2)),
      real(realValue(obj, 500)),
      real(realValue(obj, 501)),
      real(realValue(obj, 502)),
  };
}

void setConnection(vxDbConnectedObject* obj, int index, const wchar_t* use, const wchar_t* calcType) {
  if (VxAnschluss* a = obj->anschlussForWrite(index)) {
    a->setVerwendung(use);
    a->setBerechnungsTyp(calcType);
    a->setDn(15);
  }
}

}  // namespace

namespace rdv {

bool StoreDerivedComponentData(const CString& handle) {
  AcDbObjectId id = ResolveHandle(handle);
  vxDbConnectedObject* obj = nullptr;
  if (acdbOpenObject(obj, id, AcDb::kForRead) != Acad::eOk) return false;
  CString cls = classNameOf(obj);
  CString name = surfaceHeatingName(obj);
  bool changed = false;
  if ((cls == L"VXDBNETCOMPONENT" || cls == L"VXDBPIPEAREA") && !name.IsEmpty() && storedInsertionName(obj).IsEmpty() &&
      obj->beginChange() == Acad::eOk) {
    bool circuit = name == L"FLHKC";
    resbuf* rb = acdbTypedValuesToRb(heatingRecord(obj, circuit), obj->database());
    // The record stays away when the drawing has not registered "VX_HZ_BT".
    obj->setXData(rb);
    acutRelRb(rb);
    setConnection(obj, 0, L"Eingang", L"VL");
    setConnection(obj, 1, L"Ausgang", L"RL");
    if (circuit) {
      setConnection(obj, 2, L"Ausgang", L"RL");
      setConnection(obj, 3, L"Eingang", L"VL");
    }
    obj->endChange();
    changed = true;
  }
  obj->close();
  // The variable lives in the object's extension dictionary: written with
  // the object closed.
  if (changed) GetRodevuzeVars()->make_set(kInsName, name.GetString(), 4, id);
  return changed;
}

}  // namespace rdv

CString RodevuzeCADWrapper::getObjectType(const CString& handle) {
  AcDbEntity* ent = nullptr;
  if (acdbOpenObject(ent, rdv::ResolveHandle(handle), AcDb::kForRead) != Acad::eOk) return CString();
  CString type;
  if (auto* net = vxDbConnectedObject::cast(ent))
    type = networkObjectType(net);
  else
    type = CString(ent->dxfTypeName());  // (a class name holds no NUL)
  rdv::NoteObjectHoldings(*ent);         // the element's records and variables are asked next
  ent->close();
  return type;
}

CString RodevuzeCADWrapper::getBlockName(const CString& handle) {
  AcDbObjectId id = rdv::ResolveHandle(handle);
  AcDbEntity* ent = nullptr;
  if (acdbOpenObject(ent, id, AcDb::kForRead) != Acad::eOk) return CString();
  CString name;
  if (AcDbBlockReference::cast(ent))
    name = getBlockname(id);
  else if (auto* net = vxDbConnectedObject::cast(ent))
    name = DeriveNetworkSymbolName(net);
  ent->close();
  return name;
}

CString RodevuzeCADWrapper::getInsertBlockName(const CString& handle) { return getBlockName(handle); }

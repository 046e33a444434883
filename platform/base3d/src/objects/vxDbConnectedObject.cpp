// Connected network objects: their connections, joining two objects, type
// texts and DXF form; pipes, fittings and network components.
#include "base3d/objects/vxDbConnectedObject.h"

#include <algorithm>
#include <cstdarg>

#include "base3d/objects/vxDxfSequence.h"

ARX_DEFINE_CLASS_EX(vxDbConnectedObject, vxDbBaseObject, nullptr, L"", L"base3d", 0, true)

#define VX_DEFINE_NET_CLASS(T, BASE, DXF) \
  ARX_DEFINE_CLASS_EX(                    \
      T, BASE, []() -> AcRxObject* { return new T; }, DXF, L"base3d", 0, true)

VX_DEFINE_NET_CLASS(vxDbRohr, vxDbConnectedObject, L"vxDbRohr")
VX_DEFINE_NET_CLASS(vxDbFlexRohr, vxDbRohr, L"vxDbFlexRohr")
VX_DEFINE_NET_CLASS(vxDbBogen, vxDbConnectedObject, L"vxDbBogen")
VX_DEFINE_NET_CLASS(vxDbTStueck, vxDbConnectedObject, L"vxDbTStueck")
VX_DEFINE_NET_CLASS(vxDbUebergang, vxDbConnectedObject, L"VXDBUEBERGANG")
VX_DEFINE_NET_CLASS(vxDbFlansch, vxDbConnectedObject, L"VXDBFlansch")
VX_DEFINE_NET_CLASS(vxDbEndBauteil, vxDbConnectedObject, L"VXDBENDBAUTEIL")
VX_DEFINE_NET_CLASS(vxDbPipeArea, vxDbConnectedObject, L"VXDBPIPEAREA")
VX_DEFINE_NET_CLASS(vxDbNetComponent, vxDbConnectedObject, L"VXDBNETCOMPONENT")

namespace {
const wchar_t* kSubclass = L"vxDbConnectedObject";
}

int vxDbConnectedObject::getAnschlussCount(int flag) const {
  if (flag != 1) return static_cast<int>(m_anschluesse.size());
  return static_cast<int>(
      std::count_if(m_anschluesse.begin(), m_anschluesse.end(), [](const VxAnschluss& a) { return !a.istZusatz(); }));
}

const VxAnschluss* vxDbConnectedObject::getAnschluss(int index) const {
  if (index < 0 || index >= static_cast<int>(m_anschluesse.size())) return nullptr;
  return &m_anschluesse[static_cast<size_t>(index)];
}

VxAnschluss* vxDbConnectedObject::anschlussForWrite(int index) {
  if (assertWriteEnabled() != Acad::eOk) return nullptr;
  if (index < 0 || index >= static_cast<int>(m_anschluesse.size())) return nullptr;
  return &m_anschluesse[static_cast<size_t>(index)];
}

Acad::ErrorStatus vxDbConnectedObject::appendAnschluss(const VxAnschluss& a) {
  if (Acad::ErrorStatus es = assertWriteEnabled(); es != Acad::eOk) return es;
  // Main connections stay in front of the additional ones.
  if (!a.istZusatz()) {
    auto it =
        std::find_if(m_anschluesse.begin(), m_anschluesse.end(), [](const VxAnschluss& x) { return x.istZusatz(); });
    m_anschluesse.insert(it, a);
  } else {
    m_anschluesse.push_back(a);
  }
  return Acad::eOk;
}

Acad::ErrorStatus vxDbConnectedObject::setAnschluss(int index, const VxAnschluss& a) {
  VxAnschluss* p = anschlussForWrite(index);
  if (!p) return assertWriteEnabled() != Acad::eOk ? Acad::eNotOpenForWrite : Acad::eInvalidIndex;
  *p = a;
  return Acad::eOk;
}

Acad::ErrorStatus vxDbConnectedObject::removeAllAnschluesse() {
  if (Acad::ErrorStatus es = assertWriteEnabled(); es != Acad::eOk) return es;
  m_anschluesse.clear();
  return Acad::eOk;
}

Acad::ErrorStatus vxDbConnectedObject::setFitting(bool f) {
  if (Acad::ErrorStatus es = assertWriteEnabled(); es != Acad::eOk) return es;
  m_fitting = f;
  return Acad::eOk;
}

AcGePoint3d vxDbConnectedObject::getBezugspunkt() const { return AcGePoint3d::kOrigin + m_ecs.translation(); }

AcGeVector3d vxDbConnectedObject::getHauptrichtung() const {
  AcGeVector3d x(m_ecs.entry[0][0], m_ecs.entry[1][0], m_ecs.entry[2][0]);
  return x.isZeroLength() ? AcGeVector3d::kXAxis : x.normal();
}

int vxDbConnectedObject::askFirst(int what, ...) const {
  va_list ap;
  va_start(ap, what);
  int index = va_arg(ap, int);
  va_end(ap);
  const VxAnschluss* a = getAnschluss(index);
  switch (what) {
    case 1: return a && !a->getConBauteilId().isNull() ? 1 : 0;
    case 2: return a && a->istBelegt() ? 1 : 0;
    case 3: return getAnschlussCount(0) >= index ? 1 : 0;
    default: return 0;
  }
}

int vxDbConnectedObject::askSecond(int what, ...) const {
  va_list ap;
  va_start(ap, what);
  int nr = va_arg(ap, int);
  va_end(ap);
  switch (what) {
    case 1: return kenntWert(nr);
    case 2:
      return std::any_of(m_anschluesse.begin(), m_anschluesse.end(),
                         [&](const VxAnschluss& a) { return a.getVerbindungsTyp() == nr; })
                 ? 1
                 : 0;
    default: return 0;
  }
}

Acad::ErrorStatus vxDbConnectedObject::connectTo(int a, const AcDbObjectId& other, int b) {
  VxAnschluss* p = anschlussForWrite(a);
  if (!p) return assertWriteEnabled() != Acad::eOk ? Acad::eNotOpenForWrite : Acad::eInvalidIndex;
  p->setConnection(other, b);
  return Acad::eOk;
}

void vxDbConnectedObject::typeTexts(CString& gewerk, CString& gruppe, CString& art) const {
  gewerk = L"Rohrleitung";
  gruppe = L"Bauteil";
  art = L"";
}

void vxDbConnectedObject::getTypeInfo(CStringArray& types) const {
  vxDbBaseObject::getTypeInfo(types);
  CString gewerk, gruppe, art;
  typeTexts(gewerk, gruppe, art);
  types[0] = gewerk;
  types[1] = gruppe;
  types[2] = art;
  if (!m_anschluesse.empty()) {
    const VxAnschluss& a = m_anschluesse.front();
    types[3] = a.istRechteckig() ? L"rechteckig" : a.istOval() ? L"oval" : L"rund";
  }
}

Acad::ErrorStatus vxDbConnectedObject::getGeomExtents(AcDbExtents& ext) const {
  ext = AcDbExtents();
  ext.addPoint(getBezugspunkt());
  for (const auto& a : m_anschluesse) {
    double r = std::max({a.getDurchmesser(), a.getBreite(), a.getHoehe()}) / 2.0;
    AcGePoint3d p = a.getPosition();
    ext.addPoint(p - AcGeVector3d(r, r, r));
    ext.addPoint(p + AcGeVector3d(r, r, r));
  }
  return Acad::eOk;
}

Acad::ErrorStatus vxDbConnectedObject::transformBy(const AcGeMatrix3d& m) {
  if (Acad::ErrorStatus es = vxDbBaseObject::transformBy(m); es != Acad::eOk) return es;
  for (auto& a : m_anschluesse) a.transformBy(m);
  return Acad::eOk;
}

void vxDbConnectedObject::dxfOutFields(AcDbDxfFiler* f) const {
  vxDbBaseObject::dxfOutFields(f);
  f->writeSubclassMarker(kSubclass);
  f->writeInt16(290, m_fitting ? 1 : 0);
  f->writeInt32(90, static_cast<std::int32_t>(m_anschluesse.size()));
  for (const auto& a : m_anschluesse) a.dxfOut(f);
}

bool vxDbConnectedObject::dxfInGroup(AcDbDxfFiler* f, const AcDbDxfGroup& g) {
  if (collect(f, g, kSubclass, m_dxfIn)) return true;
  return vxDbBaseObject::dxfInGroup(f, g);
}

Acad::ErrorStatus vxDbConnectedObject::dxfInEnd(AcDbDxfFiler* f) {
  if (m_dxfIn.seen) {
    vxDxfSequence s(f, m_dxfIn.groups);
    m_fitting = s.flag(290);
    int n = s.integer(90);
    m_anschluesse.clear();
    for (int k = 0; k < n && s.ok(); ++k) {
      VxAnschluss a;
      if (!a.dxfIn(s)) break;
      m_anschluesse.push_back(a);
    }
    if (s.ok() && !s.atEnd()) f->setError(m_dxfIn.groups[0].line, L"unexpected groups in vxDbConnectedObject");
    m_dxfIn = SubclassGroups();
  }
  return vxDbBaseObject::dxfInEnd(f);
}

// ---------------------------------------------------------------- pipes

vxDbRohr* vxDbRohr::create(const AcGePoint3d& start, const AcGePoint3d& end, double durchmesser, double dn) {
  auto* r = new vxDbRohr;
  AcGeVector3d dir = end - start;
  AcGeVector3d x = dir.isZeroLength() ? AcGeVector3d::kXAxis : dir.normal();
  AcGeVector3d y = x.perpVector().normal();
  AcGeVector3d z = x.crossProduct(y).normal();
  r->m_ecs.setCoordSystem(start, x, y, z);
  VxAnschluss a(start, -x), b(end, x);
  for (VxAnschluss* c : {&a, &b}) {
    c->setVerbindungsTyp(kVtRohr);
    c->setDurchmesser(durchmesser);
    c->setDn(dn);
  }
  r->m_anschluesse = {a, b};
  return r;
}

AcGePoint3d vxDbRohr::getBezugspunkt() const {
  if (m_anschluesse.size() >= 2) return m_anschluesse[0].getPosition();
  return vxDbConnectedObject::getBezugspunkt();
}

AcGeVector3d vxDbRohr::getHauptrichtung() const {
  if (m_anschluesse.size() >= 2) {
    AcGeVector3d d = m_anschluesse[1].getPosition() - m_anschluesse[0].getPosition();
    if (!d.isZeroLength()) return d.normal();
  }
  return vxDbConnectedObject::getHauptrichtung();
}

void vxDbRohr::typeTexts(CString& gewerk, CString& gruppe, CString& art) const {
  gewerk = L"Rohrleitung";
  gruppe = L"Rohr";
  art = L"Rohr";
}

void vxDbRohr::dxfOutFields(AcDbDxfFiler* f) const {
  vxDbConnectedObject::dxfOutFields(f);
  f->writeSubclassMarker(L"vxDbRohr");
}

void vxDbFlexRohr::typeTexts(CString& gewerk, CString& gruppe, CString& art) const {
  gewerk = L"Rohrleitung";
  gruppe = L"Rohr";
  art = L"Flexrohr";
}

void vxDbFlexRohr::dxfOutFields(AcDbDxfFiler* f) const {
  vxDbRohr::dxfOutFields(f);
  f->writeSubclassMarker(L"vxDbFlexRohr");
}

// ---------------------------------------------------------------- fittings and components

#define VX_NET_CLASS_BODY(T, FITTING, GRUPPE, ART)                          \
  T::T() { m_fitting = FITTING; }                                           \
  void T::typeTexts(CString& gewerk, CString& gruppe, CString& art) const { \
    gewerk = L"Rohrleitung";                                                \
    gruppe = GRUPPE;                                                        \
    art = ART;                                                              \
  }                                                                         \
  void T::dxfOutFields(AcDbDxfFiler* f) const {                             \
    vxDbConnectedObject::dxfOutFields(f);                                   \
    f->writeSubclassMarker(L## #T);                                         \
  }

VX_NET_CLASS_BODY(vxDbBogen, true, L"Formteil", L"Bogen")
VX_NET_CLASS_BODY(vxDbTStueck, true, L"Formteil", L"T-Stueck")
VX_NET_CLASS_BODY(vxDbUebergang, true, L"Formteil", L"Uebergang")
VX_NET_CLASS_BODY(vxDbFlansch, false, L"Formteil", L"Flansch")
VX_NET_CLASS_BODY(vxDbEndBauteil, false, L"Formteil", L"Endbauteil")
VX_NET_CLASS_BODY(vxDbPipeArea, false, L"Bauteil", L"Rohrflaeche")

Acad::ErrorStatus vxDbNetComponent::setKoerperDetailBtrId(const AcDbObjectId& id) {
  if (Acad::ErrorStatus es = assertWriteEnabled(); es != Acad::eOk) return es;
  m_koerperDetail = id;
  return Acad::eOk;
}

void vxDbNetComponent::typeTexts(CString& gewerk, CString& gruppe, CString& art) const {
  gewerk = L"Rohrleitung";
  gruppe = L"Bauteil";
  art = L"Komponente";
}

void vxDbNetComponent::dxfOutFields(AcDbDxfFiler* f) const {
  vxDbConnectedObject::dxfOutFields(f);
  f->writeSubclassMarker(L"vxDbNetComponent");
  f->writeObjectId(340, m_koerperDetail);
}

bool vxDbNetComponent::dxfInGroup(AcDbDxfFiler* f, const AcDbDxfGroup& g) {
  if (collect(f, g, L"vxDbNetComponent", m_dxfIn)) return true;
  return vxDbConnectedObject::dxfInGroup(f, g);
}

Acad::ErrorStatus vxDbNetComponent::dxfInEnd(AcDbDxfFiler* f) {
  if (m_dxfIn.seen) {
    vxDxfSequence s(f, m_dxfIn.groups);
    m_koerperDetail = s.id(340);
    m_dxfIn = SubclassGroups();
  }
  return vxDbConnectedObject::dxfInEnd(f);
}

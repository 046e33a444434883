// Base of the 3D objects: coordinate system, designation, numbered values,
// type texts, and the DXF form with the groups of each subclass.
#include "base3d/objects/vxDbBaseObject.h"

#include <cwchar>

#include "base3d/objects/vxBauteilKlassifizierung.h"
#include "base3d/objects/vxDxfSequence.h"

ARX_DEFINE_CLASS_EX(vxDbBaseObject, AcDbEntity, nullptr, L"", L"base3d", 0, true)

namespace {
const wchar_t* kSubclass = L"vxDbBaseObject";
}

Acad::ErrorStatus vxDbBaseObject::setEcs(const AcGeMatrix3d& m) {
  if (Acad::ErrorStatus es = assertWriteEnabled(); es != Acad::eOk) return es;
  m_ecs = m;
  return Acad::eOk;
}

Acad::ErrorStatus vxDbBaseObject::setObjZeinh(double f) {
  if (Acad::ErrorStatus es = assertWriteEnabled(); es != Acad::eOk) return es;
  if (!(f > 0.0)) return Acad::eInvalidInput;
  m_zeinh = f;
  return Acad::eOk;
}

Acad::ErrorStatus vxDbBaseObject::setBezeichnung(const CString& s) {
  if (Acad::ErrorStatus es = assertWriteEnabled(); es != Acad::eOk) return es;
  m_bezeichnung = s;
  return Acad::eOk;
}

Acad::ErrorStatus vxDbBaseObject::setGroessenKeyword(const CString& s) {
  if (Acad::ErrorStatus es = assertWriteEnabled(); es != Acad::eOk) return es;
  m_keyword = s;
  return Acad::eOk;
}

int vxDbBaseObject::getWert(int nr, CString& value) const {
  auto it = m_werte.find(nr);
  if (it == m_werte.end()) return 0;
  if (auto* s = std::get_if<CString>(&it->second))
    value = *s;
  else if (auto* d = std::get_if<double>(&it->second))
    value.Format(L"%g", *d);
  else
    value.Format(L"%d", std::get<int>(it->second));
  return 1;
}

int vxDbBaseObject::getWert(int nr, double& value) const {
  auto it = m_werte.find(nr);
  if (it == m_werte.end()) return 0;
  if (auto* d = std::get_if<double>(&it->second))
    value = *d;
  else if (auto* i = std::get_if<int>(&it->second))
    value = *i;
  else
    return 0;
  return 1;
}

int vxDbBaseObject::getWert(int nr, int& value) const {
  auto it = m_werte.find(nr);
  if (it == m_werte.end()) return 0;
  if (auto* i = std::get_if<int>(&it->second))
    value = *i;
  else if (auto* d = std::get_if<double>(&it->second))
    value = static_cast<int>(*d);
  else
    return 0;
  return 1;
}

Acad::ErrorStatus vxDbBaseObject::setWert(int nr, const CString& value) {
  if (Acad::ErrorStatus es = assertWriteEnabled(); es != Acad::eOk) return es;
  m_werte[nr] = value;
  return Acad::eOk;
}

Acad::ErrorStatus vxDbBaseObject::setWert(int nr, double value) {
  if (Acad::ErrorStatus es = assertWriteEnabled(); es != Acad::eOk) return es;
  m_werte[nr] = value;
  return Acad::eOk;
}

Acad::ErrorStatus vxDbBaseObject::setWert(int nr, int value) {
  if (Acad::ErrorStatus es = assertWriteEnabled(); es != Acad::eOk) return es;
  m_werte[nr] = value;
  return Acad::eOk;
}

Acad::ErrorStatus vxDbBaseObject::removeWert(int nr) {
  if (Acad::ErrorStatus es = assertWriteEnabled(); es != Acad::eOk) return es;
  return m_werte.erase(nr) ? Acad::eOk : Acad::eKeyNotFound;
}

void vxDbBaseObject::getTypeInfo(CStringArray& types) const {
  types.RemoveAll();
  types.Add(CString());
  types.Add(CString());
  types.Add(CString());
  types.Add(CString());
  types.Add(CString(isA()->dxfName()));
  types.Add(m_bezeichnung);
  types.Add(m_keyword);
}

Acad::ErrorStatus vxDbBaseObject::transformBy(const AcGeMatrix3d& m) {
  if (Acad::ErrorStatus es = assertWriteEnabled(); es != Acad::eOk) return es;
  m_ecs.preMultBy(m);
  return Acad::eOk;
}

bool vxDbBaseObject::collect(AcDbDxfFiler* f, const AcDbDxfGroup& g, const wchar_t* subclass, SubclassGroups& into) {
  if (f->subclass() != subclass) return false;
  if (g.code == 100) {
    into.seen = true;
    into.groups.clear();
  } else {
    into.groups.push_back(g);
  }
  return true;
}

void vxDbBaseObject::dxfOutFields(AcDbDxfFiler* f) const {
  AcDbEntity::dxfOutFields(f);
  f->writeSubclassMarker(kSubclass);
  vxDxfSequence::writeMatrix(f, 140, m_ecs);
  f->writeDouble(141, m_zeinh);
  vxDxfSequence::writeText(f, 1, m_bezeichnung);
  vxDxfSequence::writeText(f, 2, m_keyword);
  f->writeInt32(90, static_cast<std::int32_t>(m_werte.size()));
  for (const auto& [nr, w] : m_werte) {
    f->writeInt32(91, nr);
    if (auto* s = std::get_if<CString>(&w)) {
      f->writeInt16(280, 0);
      vxDxfSequence::writeText(f, 300, *s);
    } else if (auto* d = std::get_if<double>(&w)) {
      f->writeInt16(280, 1);
      f->writeDouble(142, *d);
    } else {
      f->writeInt16(280, 2);
      f->writeInt32(92, std::get<int>(w));
    }
  }
}

bool vxDbBaseObject::dxfInGroup(AcDbDxfFiler* f, const AcDbDxfGroup& g) {
  if (collect(f, g, kSubclass, m_dxfIn)) return true;
  return AcDbEntity::dxfInGroup(f, g);
}

Acad::ErrorStatus vxDbBaseObject::dxfInEnd(AcDbDxfFiler* f) {
  if (m_dxfIn.seen) {
    vxDxfSequence s(f, m_dxfIn.groups);
    m_ecs = s.matrix(140);
    m_zeinh = s.real(141);
    m_bezeichnung = s.text(1);
    m_keyword = s.text(2);
    int n = s.integer(90);
    m_werte.clear();
    for (int k = 0; k < n && s.ok(); ++k) {
      int nr = s.integer(91);
      switch (s.integer(280)) {
        case 0: m_werte[nr] = s.text(300); break;
        case 1: m_werte[nr] = s.real(142); break;
        default: m_werte[nr] = s.integer(92); break;
      }
    }
    if (s.ok() && !s.atEnd()) f->setError(m_dxfIn.groups[0].line, L"unexpected groups in vxDbBaseObject");
    if (!(m_zeinh > 0.0)) m_zeinh = 1.0;
    m_dxfIn = SubclassGroups();
  }
  return AcDbEntity::dxfInEnd(f);
}

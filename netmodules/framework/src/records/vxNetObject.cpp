// Network-object base: loading, saving, resetting and copying the records in its element's
// extended data, and the application names of the record kinds.
#include "netframework/vxNetObject.h"

#include <iterator>
#include <memory>

#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>

#include "netframework/NetModule.h"

IMPLEMENT_DYNCREATE(vxNetObject, CObject)

vxFilerTypeArray ComponentRecordKinds() {
  vxFilerTypeArray kinds;
  for (Vexaro::FilerType kind : kComponentRecordKinds) kinds.Add(kind);
  return kinds;
}

namespace {

CADWrapper* Cad() { return CadInterface::Get(); }

struct KindName {
  Vexaro::FilerType kind;
  const wchar_t* pattern;
};

const KindName kKindNames[] = {
    {Vexaro::ftGeometry, L"VX_%s_GEO"},  {Vexaro::ftBauteil, L"VX_%s_BT"},   {Vexaro::ftTeilstrecke, L"VX_%s_TS"},
    {Vexaro::ftFliessweg, L"VX_%s_FW"},  {Vexaro::ftAnlage, L"VX_%s_AN"},    {Vexaro::ftSD, L"VX_%s_SD"},
    {Vexaro::ftAnschluss, L"VX_%s_ANS"}, {Vexaro::ftMaterial, L"VX_%s_MAT"},
};

// A record holding only its application name: writing it removes the kind.
bool WriteEmptyRecord(const CString& id, const CString& appName) {
  vxResbufList empty;
  return empty.AddString(kXdAppName, appName) && Cad()->setXData(id, empty);
}

}  // namespace

vxNetObject::vxNetObject() = default;
vxNetObject::~vxNetObject() = default;

void vxNetObject::Serialize(CArchive&) {}
void vxNetObject::AssertValid() const {}

void vxNetObject::setVisited(bool visited) { m_visited = visited; }
bool vxNetObject::isVisited() const { return m_visited; }
bool vxNetObject::isCalculated() const { return m_calculated; }
void vxNetObject::setCalculated(bool calculated) { m_calculated = calculated; }
int32_t vxNetObject::calculate() { return 99; }
int32_t vxNetObject::transferConnectionData() { return 0; }
bool vxNetObject::readXData(vxDbXDataFiler&) { return false; }
bool vxNetObject::writeXData(vxDbXDataFiler&) { return false; }
bool vxNetObject::resetFromFiler(vxDbXDataFiler&) { return false; }

bool vxNetObject::loadXData(const vxFilerTypeArray& kinds) {
  vxResbufList list;
  vxDbXDataFiler filer(Vexaro::ftBauteil, nullptr);
  bool any = false;
  for (INT_PTR i = 0; i < kinds.GetSize(); ++i) {
    list.Empty();
    if (!Cad()->getXData(m_id, list, GetXDataAppName(kinds[i]))) continue;
    filer.setFilerType(kinds[i]);
    filer.attachResbufList(&list);
    if (readXData(filer)) any = true;
  }
  return any;
}

bool vxNetObject::loadXDataKind(Vexaro::FilerType kind) {
  vxResbufList list;
  if (!Cad()->getXData(m_id, list, GetXDataAppName(kind))) return false;
  vxDbXDataFiler filer(kind, &list);
  return readXData(filer);
}

bool vxNetObject::saveXData(const vxFilerTypeArray& kinds) {
  vxResbufList list;
  vxDbXDataFiler filer(Vexaro::ftBauteil, nullptr);
  bool any = false;
  for (INT_PTR i = 0; i < kinds.GetSize(); ++i) {
    list.Empty();
    list.AddString(kXdAppName, GetXDataAppName(kinds[i]));
    filer.setFilerType(kinds[i]);
    filer.attachResbufList(&list);
    writeXData(filer);
    if (Cad()->setXData(m_id, list)) any = true;
  }
  return any;
}

bool vxNetObject::saveXDataKind(Vexaro::FilerType kind) {
  vxResbufList list;
  list.AddString(kXdAppName, GetXDataAppName(kind));
  vxDbXDataFiler filer(kind, &list);
  writeXData(filer);
  return Cad()->setXData(m_id, list);
}

bool vxNetObject::resetXData(const vxFilerTypeArray& kinds) {
  vxResbufList empty;
  vxDbXDataFiler filer(Vexaro::ftBauteil, nullptr);
  bool any = false;
  for (INT_PTR i = 0; i < kinds.GetSize(); ++i) {
    filer.setFilerType(kinds[i]);
    filer.attachResbufList(&empty);
    if (resetFromFiler(filer)) any = true;
  }
  return any;
}

bool vxNetObject::writeEmptyRecord(const CString& appName) const { return WriteEmptyRecord(m_id, appName); }

bool vxNetObject::removeXData(const vxFilerTypeArray& kinds, int) {
  for (INT_PTR i = 0; i < kinds.GetSize(); ++i) {
    const CString name = GetXDataAppName(kinds[i]);
    vxResbufList found;
    if (Cad()->getXData(m_id, found, name)) WriteEmptyRecord(m_id, name);
  }
  loadXData(kinds);
  return true;
}

bool vxNetObject::copyXDataFrom(const vxFilerTypeArray& kinds, vxNetObject* source) {
  if (!source || source->m_id == m_id) return false;
  bool all = true;
  for (INT_PTR i = 0; i < kinds.GetSize(); ++i) {
    const CString name = GetXDataAppName(kinds[i]);
    vxResbufList list;
    Cad()->getXData(source->m_id, list, name);
    bool done;
    if (list.IsEmpty()) {
      vxResbufList own;
      done = Cad()->getXData(m_id, own, name) ? WriteEmptyRecord(m_id, name) : true;
    } else {
      done = Cad()->setXData(m_id, list);
    }
    if (!done) all = false;
  }
  loadXData(kinds);
  return all;
}

const CString& GetXDataAppName(Vexaro::FilerType kind) {
  // The names of the module's net code, formatted again when the code changes.
  struct Names {
    CString code;
    CString byKind[std::size(kKindNames)];
    bool made = false;
  };
  thread_local Names names;
  const CString& code = GetNetModuleState().identity.xdataCode;
  if (!names.made || names.code != code) {
    for (size_t i = 0; i < std::size(kKindNames); ++i)
      names.byKind[i].Format(kKindNames[i].pattern, static_cast<const wchar_t*>(code));
    names.code = code;
    names.made = true;
  }
  for (size_t i = 0; i < std::size(kKindNames); ++i)
    if (kKindNames[i].kind == kind) return names.byKind[i];
  static const CString none;
  return none;
}

int ListXDataAppNames(CStringList& names) {
  for (const KindName& k : kKindNames) names.AddTail(GetXDataAppName(k.kind));
  return static_cast<int>(names.GetCount());
}

bool RegisterXDataAppNames() {
  CStringList names;
  ListXDataAppNames(names);
  for (POSITION pos = names.GetHeadPosition(); pos;) {
    const CString name = names.GetNext(pos);
    if (!name.IsEmpty()) Cad()->registerAppName(name);
  }
  return true;
}

CXDataAppNames::CXDataAppNames() { InitHashTable(10); }

CXDataAppNames::~CXDataAppNames() {
  for (POSITION pos = GetStartPosition(); pos;) {
    CString key;
    CObject* object = nullptr;
    GetNextAssoc(pos, key, object);
    delete object;
  }
  RemoveAll();
}

CRuntimeClass* CXDataAppNames::lookupRuntimeClass(const CString& name) const {
  CObject* object = nullptr;
  if (!Lookup(name, object) || !object) return nullptr;
  return object->GetRuntimeClass();
}

CXDataAppNames& GetXDataAppNames() {
  static CXDataAppNames names;
  return names;
}

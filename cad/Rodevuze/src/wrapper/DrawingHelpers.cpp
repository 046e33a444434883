// Drawing helpers: handles, layers, the continuous linetype, the symbol folder, saving a drawing, and
// the layer, colour and line weight of an owner's texts.
#include "DrawingHelpers.h"

#include <algorithm>
#include <cstdint>

#include "PresentFile.h"
#include "RodevuzeGlobals.h"
#include "RodevuzeUiApp.h"
#include "afx/encoding.h"
#include "afx/path.h"
#include "base3d/framework/vxFrameworkManager.h"
#include "base3d/framework/vxLayerPartManagers.h"
#include "cadcommon/Blocks.h"
#include "cadcommon/Handles.h"
#include "cadcommon/Layers.h"
#include "corebase/DllModule.h"

namespace rdv {

CString Tr(const wchar_t* text) { return RodevuzeTranslate(text); }

AcDbDatabase* WorkingDb() { return acdbHostApplicationServices()->workingDatabase(); }

namespace {

// Handle texts compared from their ends: the handles asked one after the other differ there.
bool SameHandleText(const CString& a, const CString& b) {
  const int n = a.GetLength();
  if (n != b.GetLength()) return false;
  const wchar_t* p = a.GetString();
  const wchar_t* q = b.GetString();
  for (int i = n - 1; i >= 0; --i)
    if (p[i] != q[i]) return false;
  return true;
}

}  // namespace

AcDbObjectId ResolveHandle(const CString& handle) {
  // The module asks for one element's handle several times in a row: the last answer serves
  // while the drawing stays as it was (a stamp of 0 names no state).
  struct Last {
    AcDbDatabase* db = nullptr;
    std::uint64_t stamp = 0;
    CString text;
    AcDbObjectId id;
  };
  thread_local Last last;
  AcDbDatabase* db = WorkingDb();
  if (!db) return AcDbObjectId();
  const std::uint64_t stamp = db->changeStamp();
  if (stamp != 0 && last.db == db && last.stamp == stamp && SameHandleText(last.text, handle)) return last.id;
  last.db = db;
  last.stamp = stamp;
  last.text = handle;
  last.id = objIdFromHandleString(handle, db);
  return last.id;
}

CString HandleText(AcDbObjectId id) { return handleStringFromObjId(id); }

namespace {

// The last object noted, in one state of its drawing (a stamp of 0 names no state).
struct Holdings {
  AcDbDatabase* db = nullptr;
  std::uint64_t stamp = 0;
  AcDbObjectId id;
  bool xdata = false;
  bool dictionary = false;
};
thread_local Holdings t_noted;

const Holdings* Noted(AcDbObjectId id) {
  AcDbDatabase* db = id.database();
  if (!db || t_noted.db != db || t_noted.id != id) return nullptr;
  const std::uint64_t stamp = db->changeStamp();
  return stamp != 0 && stamp == t_noted.stamp ? &t_noted : nullptr;
}

}  // namespace

void NoteObjectHoldings(const AcDbObject& obj) {
  AcDbDatabase* db = obj.database();
  if (!db) return;
  t_noted.db = db;
  t_noted.stamp = db->changeStamp();
  t_noted.id = obj.objectId();
  t_noted.xdata = false;
  obj.forEachXData([](const std::wstring&, const auto&) { t_noted.xdata = true; });
  t_noted.dictionary = !obj.extensionDictionary().isNull();
}

bool KnownWithoutXData(AcDbObjectId id) {
  const Holdings* h = Noted(id);
  return h && !h->xdata;
}

bool KnownWithoutExtensionDictionary(AcDbObjectId id) {
  const Holdings* h = Noted(id);
  return h && !h->dictionary;
}

AcDbObjectId FindLayer(const CString& name) {
  AcDbObjectId id;
  AcDbDatabase* db = WorkingDb();
  AcDbLayerTable* lt = nullptr;
  if (!db || name.IsEmpty() || db->getLayerTable(lt, AcDb::kForRead) != Acad::eOk) return id;
  if (lt->getAt(name.GetString(), id) != Acad::eOk) id.setNull();
  lt->close();
  return id;
}

AcDbObjectId EnsureLayer(const CString& name, int colorIndex) {
  if (name.IsEmpty()) return AcDbObjectId();
  return vxLayerUtil::getLayerId(name.GetString(), colorIndex);
}

void ShowLayer(AcDbObjectId layer) {
  if (layer.isNull()) return;
  // A layer on, thawed and shown already is left as it is (the labels draw a leader each on one).
  AcDbLayerTableRecord* rec = nullptr;
  if (acdbOpenObject(rec, layer, AcDb::kForRead) == Acad::eOk) {
    const bool shown = !rec->isOff() && !rec->isFrozen() && !rec->isHidden();
    rec->close();
    if (shown) return;
  }
  vxLayerUtil::ensureLayerVisibility(1, layer, AcDbObjectId(), false);
}

AcDbObjectId ContinuousLinetype() { return vxLineTypeUtil::getTypeId(L"CONTINUOUS"); }

CString SymbolFolder() {
  if (RodevuzeUiApp* app = RodevuzeApp()) return app->Get(CDllModule::eModuleResources);
  return CDllModule(RodevuzeInstance()).Get(CDllModule::eModuleResources);
}

bool DrawingFileExists(const CString& path) {
  if (path.IsEmpty()) return false;
  // A report list asks for the same symbol file thousands of times.
  static CString lastPath, lastFile;
  static PresentFile present;
  if (path != lastPath) {
    lastFile = CString(acdbDrawingFileName(std::wstring(path.GetString())).c_str());
    lastPath = path;
  }
  return present.exists(lastFile);
}

}  // namespace rdv

namespace rdv {

bool SaveDrawing(AcDbDatabase& db, const CString& path) {
  if (path.IsEmpty()) return false;
  CString file(acdbDrawingFileName(std::wstring(path.GetString())).c_str());
  if (PathFileExists(file)) {
    CString backup = file;
    int dot = backup.ReverseFind(L'.');
    int sep = std::max(backup.ReverseFind(L'\\'), backup.ReverseFind(L'/'));
    backup = (dot > sep ? backup.Left(dot) : backup) + L".bak";
    CopyFile(file, backup, FALSE);
  }
  std::wstring native;
  afx::DecodeUtf8(AfxNativePath(file), native);
  return db.dxfOut(native.c_str()) == Acad::eOk;
}

}  // namespace rdv

namespace rdv {

bool OwnerTextLayerProps(const CString& owner, EntityProps& props) {
  props = EntityProps();
  AcDbEntity* ent = nullptr;
  if (acdbOpenObject(ent, ResolveHandle(owner), AcDb::kForRead) != Acad::eOk) return false;
  CString layer(ent->layer().c_str());
  ent->close();
  CString parts[vxFrameworkManager::kPartCount];
  if (!vxFrameworkManager::deComposeLayername(layer, parts)) return false;
  vxKomponentenManager* components = vxKomponentenManager::instance();
  AcDbObjectId textId = components->getAtDictkuerzel(L"TEXTE");
  CString textKey = L"TEXTE";
  vxLayerPartsBaseRecord* rec = nullptr;
  if (acdbOpenObject(rec, textId, AcDb::kForRead) == Acad::eOk) {
    if (!rec->getLayerkuerzel().IsEmpty()) textKey = rec->getLayerkuerzel();
    props.color = static_cast<std::uint16_t>(std::clamp(rec->getColorIndex(), 0, 256));
    props.lineWeight = static_cast<AcDb::LineWeight>(rec->getLineWeight());
    rec->close();
  }
  parts[vxFrameworkManager::kKomponente] = textKey;
  CString name =
      vxFrameworkManager::composeLayername(parts[0], parts[1], parts[2], parts[3], parts[4], parts[5], false);
  props.layer = vxLayerUtil::getLayerId(name, 257);
  return !props.layer.isNull();
}

void ApplyProps(AcDbEntity* entity, const EntityProps& props) {
  entity->setColorIndex(props.color, true);
  if (!props.layer.isNull()) entity->setLayer(props.layer, true);
  AcDbObjectId linetype = ContinuousLinetype();
  if (!linetype.isNull()) entity->setLinetype(linetype, true);
  entity->setLineWeight(props.lineWeight, true);
}

}  // namespace rdv

namespace rdv {
Acad::ErrorStatus OpenKeptModelSpace(KeptRecord<AcDbBlockTableRecord>& kept, AcDbDatabase* db,
                                     AcDbBlockTableRecord*& space) {
  space = nullptr;
  static const CString key(kModelSpaceName);
  const AcDbObjectId id = kept.find(db, key, [db] {
    AcDbBlockTableRecord* found = nullptr;
    if (!db || GetSpaceRecord(found, AcDb::kForRead, kModelSpaceName, db) != Acad::eOk) return AcDbObjectId();
    const AcDbObjectId model = found->objectId();
    found->close();
    return model;
  });
  if (id.isNull()) return Acad::eNullObjectId;
  return acdbOpenObject(space, id, AcDb::kForWrite);
}
}  // namespace rdv

// Catalogue lists and component data.
#include "RodevuzeCADWrapper.h"
#include "arx/arx.h"
#include "base3d/objects/vxBauteildaten.h"
#include "base3d/objects/vxDbBaseObject.h"
#include "coreext/CatalogManager.h"
#include "corebase/DataTree.h"

namespace {

// The catalogues of a key, appended to the list.
void AppendCatalogEntries(CatalogList& list, const wchar_t* key, bool withMmd, const wchar_t* leafName) {
  // Entries are added behind those already in the list, which is never emptied here. A null key is
  // treated as an empty one.
  vxCatalogManager* manager = vxCatalogManager::getInstance();
  vxCatalogInfoList infos;
  manager->getCatalogList(infos, nullptr, key ? key : L"", nullptr);
  for (POSITION pos = infos.GetHeadPosition(); pos;) {
    vxCatalogInfo* info = infos.GetNext(pos);
    if (!info) continue;
    CatalogListEntry entry;
    entry.id = info->getStrID();
    entry.displayName = info->getStrDisplayName();
    // The MMD file is requested from the manager only on demand, so entries listed without it keep
    // their default value.
    if (withMmd) entry.mmdFile = manager->ensureMMDLoaded(info, key ? key : L"");
    if (leafName) {
      CNode* tree = info->getOrgInfoRootNode();
      CLeaf* leaf = tree ? tree->FindLeaf(leafName, nullptr, false) : nullptr;
      // The root path is filled only together with the leaf value. A catalogue without the leaf is
      // still listed, just without these two.
      if (leaf) {
        entry.rootPath = info->getStrRootPath();
        entry.leafValue = leaf->GetOnlyValue(L':');
      }
    }
    list.AddTail(entry);
  }
  infos.RemoveAll();
}

// One text of the component data of a 3D object; empty when there is none.
CString componentText(const CString& handle, CString (*pick)(const vxBauteildaten&)) {
  // An empty handle, an unknown object and an object without component data all give the same
  // empty text. The pick function is a plain pointer, so the lambdas passed in must not capture
  // anything.
  if (handle.IsEmpty()) return CString();
  AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  AcDbHandle h;
  AcDbObjectId id;
  if (!db || !AcDbHandle::parse(handle.str(), h) || db->getAcDbObjectId(id, false, h) != Acad::eOk) return CString();
  AcDbEntity* ent = nullptr;
  if (acdbOpenObject(ent, id, AcDb::kForRead) != Acad::eOk) return CString();
  CString text;
  vxBauteildaten data;
  if (vxBauteildaten::getFrom(vxDbBaseObject::cast(ent), vxBauteildaten::kDatenArt, data)) text = pick(data);
  // The open succeeded, so the entity is closed whether or not data was found; the text is already
  // held in a local by then.
  ent->close();
  return text;
}

}  // namespace

void RodevuzeCADWrapper::getCatalogList(CatalogList& list, const wchar_t* catalogKey, bool withMmd,
                                        const wchar_t* leafName) {
  AppendCatalogEntries(list, catalogKey, withMmd, leafName);
}

// Maps the module to a catalogue key and the leaf to read: module 2 lists "TEC_TW" with
// "TecFile_TW". Modules 1 and 7 share one pair. A module without a case, such as 6, queries with
// an empty key and reads no leaf.
void RodevuzeCADWrapper::getTecCatalogList(CatalogList& list, int module, bool withMmd) {
  const wchar_t* key = L"";
  const wchar_t* leaf = L"";
  switch (module) {
    case 1:
    case 7:
      key = L"TEC_HZ";
      leaf = L"TecFile_HZ";
      break;
    case 2:
      key = L"TEC_TW";
      leaf = L"TecFile_TW";
      break;
    case 3:
      key = L"TEC_AW";
      leaf = L"TecFile_AW";
      break;
    case 4:
      key = L"TEC_KN";
      leaf = L"TecFile_KN";
      break;
    case 5:
      key = L"TEC_GAS";
      leaf = L"TecFile_GAS";
      break;
    case 8:
      key = L"TEC_SPR";
      leaf = L"TecFile_SPR";
      break;
    default: break;
  }
  // The helper searches for a leaf whenever the pointer is not null, so an empty name must be
  // passed as null.
  AppendCatalogEntries(list, key, withMmd, *leaf ? leaf : nullptr);
}

CString RodevuzeCADWrapper::getObjectManufacturer(const CString& handle) {
  return componentText(handle, [](const vxBauteildaten& d) { return d.getHersteller(); });
}

CString RodevuzeCADWrapper::getObjectArticleNumber(const CString& handle) {
  return componentText(handle, [](const vxBauteildaten& d) { return d.getArtikelnummer(); });
}

CString RodevuzeCADWrapper::getObjectShortText(const CString& handle) {
  return componentText(handle, [](const vxBauteildaten& d) { return d.getKurzText(); });
}

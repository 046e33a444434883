// Selection and object queries.
#include <algorithm>
#include <vector>

#include "RodevuzeCADWrapper.h"
#include "wrapper/DrawingHelpers.h"
#include "afx/ui/driver.h"
#include "arx/arx.h"
#include "base3d/objects/vxDbConnectedObject.h"
#include "cadcommon/Blocks.h"
#include "cadcommon/EditorServices.h"
#include "cadcommon/Entities.h"
#include "cadcommon/Handles.h"
#include "cadcommon/Resbuf.h"

namespace {

CString HandleTextOf(const AcDbObjectId& id) { return handleStringFromObjId(id); }

AcDbObjectId resolve(const CString& handle) { return rdv::ResolveHandle(handle); }

// An interactive selection: the user picks through the interaction driver
// (a batch run cancels); of the picked objects those that pass the filter
// are kept, in pick order.
int PickModelSpaceObjects(const CString& prompt, const resbuf* filter, AcDbObjectIdArray& ids) {
  std::vector<CString> picked;
  if (!AfxGetUserInteractionDriver()->PickInDrawing(prompt, TRUE, picked)) return RTERROR;
  AcDbObjectIdArray candidates;
  if (SelectModelSpaceObjects(L"_X", nullptr, nullptr, filter, candidates) != RTNORM) return RTERROR;
  for (const CString& handle : picked) {
    const AcDbObjectId id = resolve(handle);
    if (!id.isNull() && std::find(candidates.begin(), candidates.end(), id) != candidates.end() &&
        std::find(ids.begin(), ids.end(), id) == ids.end())
      ids.push_back(id);
  }
  return ids.empty() ? RTERROR : RTNORM;
}

// The common worker of the selections. Without an editor an interactive
// selection (a prompt and no mode) is a pick through the interaction driver.
bool SelectHandles(const CString& mode, CStringArray& handles, const resbuf* filter, const CString& prompt) {
  handles.RemoveAll();
  AcDbObjectIdArray ids;
  int status = (!prompt.IsEmpty() && mode.IsEmpty()) ? PickModelSpaceObjects(prompt, filter, ids)
                                                     : SelectModelSpaceObjects(mode, nullptr, nullptr, filter, ids);
  if (status != RTNORM) return false;
  handles.SetSize(static_cast<INT_PTR>(ids.size()));
  for (size_t i = 0; i < ids.size(); ++i) handles[static_cast<INT_PTR>(i)] = HandleTextOf(ids[i]);
  return !ids.empty();
}

}  // namespace

bool RodevuzeCADWrapper::isValidObject(const CString& handle) {
  if (handle.IsEmpty() || handle == L"0") return false;
  // A resolved id names an object of the drawing: only whether it is erased is left to ask.
  AcDbObjectId id = resolve(handle);
  return !id.isNull() && !id.isErased();
}

bool RodevuzeCADWrapper::deleteObject(const CString& handle) { return ElementLoeschen(resolve(handle)) != 0; }

bool RodevuzeCADWrapper::selectObjects(const CString& mode, CStringArray& handles, const CStringList& layers,
                                       const CStringList& types, const CString& prompt) {
  RESBUFCLASS filter;
  BuildLayerTypeFilter(layers, types, filter);
  return SelectHandles(mode, handles, filter.Head(), prompt);
}

bool RodevuzeCADWrapper::selectObjectsOnLayers(const CString& mode, CStringArray& handles, const CStringList& layers,
                                               const CString& prompt) {
  RESBUFCLASS filter;
  BuildLayerTypeFilter(layers, CStringList(), filter);
  return SelectHandles(mode, handles, filter.Head(), prompt);
}

bool RodevuzeCADWrapper::selectAnyObjects(const CString& mode, CStringArray& handles, const CString& prompt) {
  return SelectHandles(mode, handles, nullptr, prompt);
}

bool RodevuzeCADWrapper::getModelSpaceObjectsOnLayers(const CStringList& layers, CStringArray& handles) {
  if (layers.IsEmpty()) return false;
  RESBUFCLASS filter;
  BuildLayerTypeFilter(layers, CStringList(), filter);
  handles.RemoveAll();
  // All objects that pass the filter, of which those that model space owns: each entity opened once.
  AcDbObjectIdArray ids;
  EntitySelection owned{filter.Head(), nullptr, &ids};
  owned.ownedByModelSpace = true;
  if (!CollectInModelSpace(acdbHostApplicationServices()->workingDatabase(), &owned, 1)) return false;
  handles.SetSize(static_cast<INT_PTR>(ids.size()));
  for (size_t i = 0; i < ids.size(); ++i) handles[static_cast<INT_PTR>(i)] = HandleTextOf(ids[i]);
  return !handles.IsEmpty();
}

CString RodevuzeCADWrapper::getObjectLayer(const CString& handle) {
  AcDbObjectId id = resolve(handle);
  ads_name name;
  if (id.isNull() || acdbGetAdsName(name, id) != Acad::eOk) return CString();
  // The layer of the entity's description, read without describing it all.
  AcDbEntity* e = nullptr;
  if (acdbOpenObject(e, id, AcDb::kForRead) != Acad::eOk) return CString();
  CString layer = e->layer();
  e->close();
  return layer;
}

bool RodevuzeCADWrapper::isNetworkObject(const CString& handle) {
  AcDbEntity* e = nullptr;
  if (acdbOpenObject(e, resolve(handle), AcDb::kForRead) != Acad::eOk) return false;
  bool network = e->isKindOf(vxDbConnectedObject::desc());
  e->close();
  return network;
}

int RodevuzeCADWrapper::getDisplayColorIndex(const CString& handle) {
  AcCmColor color;
  AcDbObjectId layer;
  AcDbEntity* e = nullptr;
  if (acdbOpenObject(e, resolve(handle), AcDb::kForRead) == Acad::eOk) {
    color = e->color();
    layer = e->layerId();
    e->close();
  }
  if (color.isByLayer() && !layer.isNull()) {
    AcDbLayerTableRecord* rec = nullptr;
    if (acdbOpenObject(rec, layer, AcDb::kForRead) == Acad::eOk) {
      color = rec->color();
      rec->close();
    }
  }
  return color.colorIndex();
}

bool RodevuzeCADWrapper::getColorIndex(const CString& handle, int& index) {
  AcDbEntity* e = nullptr;
  if (acdbOpenObject(e, resolve(handle), AcDb::kForRead) != Acad::eOk) return false;
  index = e->colorIndex();
  e->close();
  return true;
}

bool RodevuzeCADWrapper::setColorIndex(const CString& handle, const unsigned short& index) {
  AcDbEntity* e = nullptr;
  if (acdbOpenObject(e, resolve(handle), AcDb::kForWrite) != Acad::eOk) return false;
  e->setColorIndex(index, true);
  e->close();
  return true;
}

// Highlighting is a display state: read access is enough and leaves the undo record alone.
int RodevuzeCADWrapper::highlightObject(const CString& handle, int /*flag*/) {
  AcDbEntity* e = nullptr;
  Acad::ErrorStatus es = acdbOpenObject(e, resolve(handle), AcDb::kForRead);
  if (es != Acad::eOk) return static_cast<int>(es);
  e->highlight();
  return static_cast<int>(e->close());
}

int RodevuzeCADWrapper::unhighlightObject(const CString& handle) {
  AcDbEntity* e = nullptr;
  Acad::ErrorStatus es = acdbOpenObject(e, resolve(handle), AcDb::kForRead);
  if (es != Acad::eOk) return static_cast<int>(es);
  e->unhighlight();
  return static_cast<int>(e->close());
}

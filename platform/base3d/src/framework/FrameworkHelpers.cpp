// Short ways into the layer framework: records added by key, layer names and
// layers of a trade, component and medium, parts of a layer name.
#include "base3d/framework/FrameworkHelpers.h"

#include "FrameworkInternal.h"
#include "base3d/framework/vxFrameworkManager.h"
#include "base3d/framework/vxLayerPartManagers.h"

namespace {

// Adds a prepared record unless its key exists; the id under the key.
AcDbObjectId appendRecord(vxBaseLayerPartManager* mgr, const wchar_t* key, vxLayerPartsBaseRecord* rec,
                          AcDbDatabase* db) {
  AcDbObjectId id = mgr->getAtDictkuerzel(key, db);
  if (!id.isNull() || !key || !*key) {
    delete rec;
    return id;
  }
  mgr->add(key, rec, db, &id);
  return id;
}

void fill(vxLayerPartsBaseRecord* rec, const wchar_t* name, const wchar_t* layerKey, int color, int lineWeight) {
  rec->setBezeichnung(name);
  rec->setLayerkuerzel(layerKey);
  rec->setColorIndex(color);
  rec->setLineWeight(lineWeight);
}

CString layerKeyOf(vxBaseLayerPartManager* mgr, const wchar_t* key, AcDbDatabase* db) {
  if (!key || !*key) return CString();
  AcDbObjectId id = mgr->getAtDictkuerzel(key, db);
  return id.isNull() ? CString(key) : mgr->getLayerkuerzel(id);
}

}  // namespace

AcDbObjectId FrameworkHelpers::appendGewerk(const wchar_t* name, const wchar_t* key, const wchar_t* layerKey,
                                            const wchar_t* longName, AcDbDatabase* db) {
  auto* rec = new vxGewerkRecord;
  fill(rec, name, layerKey, 7, AcDb::kLnWtByLwDefault);
  rec->setBeschreibung(longName);
  return appendRecord(vxGewerkeManager::instance(), key, rec, db);
}

AcDbObjectId FrameworkHelpers::appendKomponente(const wchar_t* name, const wchar_t* key, const wchar_t* layerKey,
                                                int color, int lineWeight, AcDbDatabase* db) {
  auto* rec = new vxKomponenteRecord;
  fill(rec, name, layerKey, color, lineWeight);
  return appendRecord(vxKomponentenManager::instance(), key, rec, db);
}

AcDbObjectId FrameworkHelpers::appendMedium(const wchar_t* name, const wchar_t* key, const wchar_t* layerKey, int color,
                                            int lineWeight, const wchar_t* linetype, AcDbDatabase* db) {
  auto* rec = new vxMediumRecord;
  fill(rec, name, layerKey, color, lineWeight);
  rec->setLinetype(linetype);
  return appendRecord(vxMedienManager::instance(), key, rec, db);
}

AcDbObjectId FrameworkHelpers::appendPlanart(const wchar_t* name, const wchar_t* key, const wchar_t* layerKey,
                                             int color, int lineWeight, int textLineWeight, int dimLineWeight,
                                             AcDbDatabase* db) {
  auto* rec = new vxPlanartRecord;
  fill(rec, name, layerKey, color, lineWeight);
  rec->setTextLineWeight(textLineWeight);
  rec->setDimLineWeight(dimLineWeight);
  return appendRecord(vxPlanartenManager::instance(), key, rec, db);
}

CString FrameworkHelpers::ComposeLayerMaskFor(const wchar_t* trade, const wchar_t* component, const wchar_t* medium,
                                              AcDbDatabase* db) {
  db = vxfw::database(db);
  return vxFrameworkManager::composeLayername(nullptr, nullptr, layerKeyOf(vxGewerkeManager::instance(), trade, db),
                                              nullptr, layerKeyOf(vxKomponentenManager::instance(), component, db),
                                              layerKeyOf(vxMedienManager::instance(), medium, db), true, db);
}

CString FrameworkHelpers::GetLayerNameFor(const wchar_t* trade, const wchar_t* component, const wchar_t* medium,
                                          bool activeForNull, AcDbDatabase* db) {
  db = vxfw::database(db);
  CString storey, installation;
  if (activeForNull) {
    storey = vxGeschossManager::instance()->getLayerkuerzel(vxGeschossManager::instance()->getActSelection(db));
    installation = vxAnlagenManager::instance()->getLayerkuerzel(vxAnlagenManager::instance()->getActSelection(db));
  }
  return vxFrameworkManager::composeLayername(storey, installation, layerKeyOf(vxGewerkeManager::instance(), trade, db),
                                              nullptr, layerKeyOf(vxKomponentenManager::instance(), component, db),
                                              layerKeyOf(vxMedienManager::instance(), medium, db), false, db);
}

AcDbObjectId FrameworkHelpers::GetLayerId(const wchar_t* trade, const wchar_t* component, const wchar_t* medium,
                                          bool create, AcDbDatabase* db) {
  db = vxfw::database(db);
  if (!db) return AcDbObjectId();
  CString name = GetLayerNameFor(trade, component, medium, true, db);
  AcDbLayerTable* table = nullptr;
  if (db->getLayerTable(table, AcDb::kForRead) != Acad::eOk) return AcDbObjectId();
  AcDbObjectId id;
  if (table->getAt(name, id) == Acad::eOk || !create || table->upgradeOpen() != Acad::eOk) {
    table->close();
    return id;
  }
  // Colour, line weight and linetype: the medium's, else the component's.
  int color = 7, lineWeight = AcDb::kLnWtByLwDefault;
  CString linetype;
  for (auto [mgr, key] :
       {std::pair<vxBaseLayerPartManager*, const wchar_t*>{vxKomponentenManager::instance(), component},
        {vxMedienManager::instance(), medium}}) {
    vxLayerPartsBaseRecord* rec = nullptr;
    if (acdbOpenObject(rec, mgr->getAtDictkuerzel(key, db), AcDb::kForRead) != Acad::eOk) continue;
    if (rec->getColorIndex() >= 1 && rec->getColorIndex() <= 255) color = rec->getColorIndex();
    if (rec->getLineWeight() >= 0) lineWeight = rec->getLineWeight();
    if (!rec->getLinetype().IsEmpty()) linetype = rec->getLinetype();
    rec->close();
  }
  auto* layer = new AcDbLayerTableRecord;
  layer->setName(name);
  layer->setColor(AcCmColor(std::uint16_t(color)));
  layer->setLineWeight(AcDb::LineWeight(lineWeight));
  if (table->add(id, layer) != Acad::eOk) {
    delete layer;
    table->close();
    return AcDbObjectId();
  }
  if (!linetype.IsEmpty()) {
    AcDbLinetypeTable* lt = nullptr;
    if (db->getLinetypeTable(lt, AcDb::kForRead) == Acad::eOk) {
      AcDbObjectId ltId;
      if (lt->getAt(linetype, ltId) == Acad::eOk) layer->setLinetypeObjectId(ltId);
      lt->close();
    }
  }
  layer->close();
  table->close();
  return id;
}

AcDbObjectId FrameworkHelpers::DecomposeLayerPart(const wchar_t* layerName, int part, AcDbDatabase* db) {
  vxBaseLayerPartManager* mgr = vxFrameworkManager::managerOfPart(part);
  CString parts[vxFrameworkManager::kPartCount];
  if (!mgr || !vxFrameworkManager::deComposeLayername(layerName, parts, db)) return AcDbObjectId();
  return mgr->getAtLayerkuerzel(parts[part], db);
}

CString FrameworkHelpers::DecomposeLayerPartDKey(const wchar_t* layerName, int part, AcDbDatabase* db) {
  vxBaseLayerPartManager* mgr = vxFrameworkManager::managerOfPart(part);
  AcDbObjectId id = DecomposeLayerPart(layerName, part, db);
  return mgr && !id.isNull() ? mgr->getDictkuerzel(id) : CString();
}

int FrameworkHelpers::GetMaxLayerKeyLength(wchar_t letter, AcDbDatabase* db) {
  return vxFrameworkManager::getMaxLayerKeyLength(letter, db);
}

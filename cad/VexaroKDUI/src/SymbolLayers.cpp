// Symbol parts onto the framework layers.
#include "VexaroKDUI/SymbolLayers.h"

#include <algorithm>

#include "base3d/framework/FrameworkHelpers.h"
#include "base3d/framework/vxLayerPartManagers.h"
#include "cadcommon/Blocks.h"
#include "cadcommon/Entities.h"
#include "cadcommon/Layers.h"
#include "netcommon/MediumGroups.h"

namespace {

// Moves symbol entities from short medium layers, or from layer 0, to the layers of the framework,
// both for loose entities and inside a block definition. The medium's layer name leads to a trade
// through getTradeOfMedium, the kind of entity gives the category, and the two together with the
// medium select the target layer. The old layers are collected once each in mediumLayers for the
// caller. Other functions here explode a reference without its attribute definitions and create a
// missing symbol component.
CString CategoryOf(const AcDbEntity* e) {
  const auto* ref = AcDbBlockReference::cast(e);
  if (!ref) return L"ZEICHNEN";
  const CString name = getBlockname(ref->blockTableRecord());
  return name.CompareNoCase(L"Dose") == 0 || name.Left(4) == L"FIT_" ? L"ZEICHNEN" : L"SYMBOLE";
}

void Remember(AcDbObjectIdArray& list, const AcDbObjectId& id) {
  if (std::find(list.begin(), list.end(), id) == list.end()) list.push_back(id);
}

// Moves the entity (open for write) to the framework layer of its medium layer.
void MoveToFramework(AcDbEntity* e, const CString& layerName, AcDbObjectIdArray& mediumLayers) {
  const CString trade = getTradeOfMedium(layerName);
  // A layer name without a trade is no medium: the entity stays where it is and its layer is not
  // remembered.
  if (trade.IsEmpty()) return;
  // The old layer has to be noted before setLayer, as layerId() gives the new one afterwards.
  Remember(mediumLayers, e->layerId());
  const AcDbObjectId layer = FrameworkHelpers::GetLayerId(trade, CategoryOf(e), layerName, true);
  if (!layer.isNull()) e->setLayer(layer);
}

}  // namespace

CString getTradeOfMedium(const CString& medium) {
  CString group, trade;
  const CMediumGroups& groups = CMediumGroups::GetInstance();
  // The configured medium groups come first; the fixed codes below serve only when they yield no
  // trade. Without a matching group "VLK" gives "K" and "VL" gives "H".
  if (groups.FindGroup(group, L"", medium) && groups.GetTrade(group, trade) && !trade.IsEmpty()) return trade;
  for (const wchar_t* key : {L"TWK", L"TWW", L"TWZ", L"TWKE", L"TWKR"})
    if (medium == key) return L"S";
  if (medium == L"VL" || medium == L"RL") return L"H";
  if (medium == L"VLK" || medium == L"RLK") return L"K";
  if (medium == L"GAS") return L"G";
  // This code belongs to no fixed trade and takes the one currently selected.
  if (medium == L"OB") {
    vxGewerkeManager* trades = vxGewerkeManager::instance();
    return trades->getDictkuerzel(trades->getActSelection());
  }
  return L"";
}

void setLayerOfLayer0Entities(const AcDbObjectIdArray& ids, const AcDbObjectId* target) {
  if (!target) return;
  const AcDbObjectId zero = vxLayerUtil::getLayerId(L"0");
  for (const AcDbObjectId& id : ids) {
    AcDbEntity* e = nullptr;
    if (acdbOpenObject(e, id, AcDb::kForWrite) != Acad::eOk) continue;
    if (e->layerId() == zero) e->setLayer(*target);
    e->close();
  }
}

bool explodeWithoutAttributes(const AcDbObjectId& reference, AcDbObjectIdArray& ids) {
  if (!explodeBlockRef(reference, ids)) return false;
  // Runs backwards because erasing an element shifts those behind it. In {A, definition, C} index
  // 1 is removed after C was visited, and A at index 0 keeps its place.
  for (size_t i = ids.size(); i-- > 0;) {
    AcDbEntity* e = nullptr;
    if (acdbOpenObject(e, ids[i], AcDb::kForWrite) != Acad::eOk) continue;
    // The result of the cast is kept as a flag, since e must not be used after close().
    const bool definition = AcDbAttributeDefinition::cast(e) != nullptr;
    if (definition) e->erase();
    e->close();
    if (definition) ids.erase(ids.begin() + long(i));
  }
  return true;
}

void assignFrameworkLayers(const AcDbObjectIdArray& ids, const AcDbObjectId* layer0, AcDbObjectIdArray& mediumLayers) {
  mediumLayers.clear();
  for (const AcDbObjectId& id : ids) {
    AcDbEntity* e = nullptr;
    if (acdbOpenObject(e, id, AcDb::kForWrite) != Acad::eOk) continue;
    const CString name = vxLayerUtil::getLayername(e->layerId());
    if (name == L"0") {
      if (layer0) e->setLayer(*layer0);
    } else if (name.GetLength() <= 3) {
      MoveToFramework(e, name, mediumLayers);
    }
    e->close();
  }
}

void assignFrameworkLayersInBlock(const CString& blockName, AcDbObjectIdArray& mediumLayers) {
  AcDbBlockTableRecord* block = nullptr;
  if (acdbOpenObject(block, getBlockDefId(blockName), AcDb::kForWrite) != Acad::eOk) return;
  // Cleared only once the block is open, so the caller's list stays as passed when the block does
  // not open.
  mediumLayers.clear();
  AcDbBlockTableRecordIterator* it = nullptr;
  if (block->newIterator(it) == Acad::eOk) {
    for (; !it->done(); it->step()) {
      AcDbEntity* e = nullptr;
      if (it->getEntity(e, AcDb::kForWrite) != Acad::eOk) continue;
      const CString name = vxLayerUtil::getLayername(e->layerId());
      // Entities on layer 0 of a block definition take the layer of the inserted reference, so
      // they are left there. Unlike for loose entities, the length of the name does not matter
      // here.
      if (name != L"0" && name.Find(L'_') < 0 && name != L"FITTINGS" && name != L"ASHADE")
        MoveToFramework(e, name, mediumLayers);
      e->close();
    }
    // The iterator from newIterator belongs to the caller and is freed before the block is closed.
    delete it;
  }
  block->close();
}

bool ensureSymbolComponent(const std::wstring& name, AcDbDatabase* db) {
  vxKomponentenManager* components = vxKomponentenManager::instance();
  // An existing component is left unchanged, so repeated calls with one name are harmless.
  if (!components->getAtDictkuerzel(name.c_str(), db).isNull()) return true;
  vxKomponenteRecord* symbols = nullptr;
  if (acdbOpenObject(symbols, components->getAtDictkuerzel(L"SYMBOLE", db), AcDb::kForRead) != Acad::eOk) return false;
  // The new record takes the settings of "SYMBOLE".
  auto* record = new vxKomponenteRecord();
  record->setColorIndex(symbols->getColorIndex());
  record->setLineWeight(symbols->getLineWeight());
  record->setLinetype(symbols->getLinetype());
  record->setBezeichnung(symbols->getBezeichnung());
  record->setLayerkuerzel(name.c_str());
  symbols->close();
  // The rest of the name tells such components apart: "SY12" copied from a designation "Symbole"
  // becomes "Symbole (12)".
  if (name.compare(0, 2, L"SY") == 0) {
    CString description;
    description.Format(L"%s (%s)", record->getBezeichnung().GetString(), name.substr(2).c_str());
    record->setBezeichnung(description);
  }
  return components->add(name.c_str(), record, db) == Acad::eOk;
}

// Reloading the project of the current drawing and the data of its
// catalogue. Numbers in texts are formatted by the system's own formatter
// with a decimal point; the process-wide locale is left alone.
#include "potablenet/ProjectData.h"
#include "potablenet/UmgebungOrte.h"

#include <matdb/matdb.h>
#include <netcommon/BlockNameMapper.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netframework/DrawingVariableList.h>
#include <netframework/FrameworkUtils.h>
#include <netframework/ModuleFunctions.h>
#include <netframework/model/vxNetBauteilPool.h>
#include <netframework/vxNetObject.h>
#include <netframework/vxNetTecManager.h>
#include <PipeTab/DimTab.h>

#include "framework/MaterialSettings.h"
#include <netframework/PipeTableTexts.h>
#include "potablenet/C1988Config.h"
#include "potablenet/LegacyValveImport.h"
#include "potablenet/ModuleProfile.h"
#include "potablenet/PotableModule.h"

namespace {

// Usage bit of the dimensions that the drinking-water sizing may take.
constexpr uint16_t kDrinkingWaterDimensions = 0x2;

// Every dimension is offered, but those that the drawing's selection switches off.
void ApplyDeactivatedPipes(DimTabBufferClass* tables, const C1988Config& c) {
  DecodeDimensionSelection(tables, c.deactivatedPipeSystems, kDrinkingWaterDimensions);
  ApplyDimensionTableTexts(tables, c.zetaTablesText, c.referenceLengthTablesText);
}

// The one list of manufacturer systems, which the pipes' indices name.
CDrawingVariableList& ManufacturerSystems() { return GetManufacturerSystems(); }

// Appends a name; an appended name is saved at once, so that the indices
// stored in the pipes keep naming the same systems.
int32_t AddAndSave(const CString& name) {
  CDrawingVariableList& list = ManufacturerSystems();
  const INT_PTR before = list.GetSize();
  const INT_PTR index = list.AddUnique(name);
  if (list.GetSize() != before && CadInterface::Get()) list.Save();
  return static_cast<int32_t>(index);
}

}  // namespace

CString GetRohrsystemNameByIndex(int32_t index) { return index < 0 ? CString() : ManufacturerSystems().GetAt(index); }

int32_t AddRohrsystemName(const CString& name) { return AddAndSave(name); }

void LoadManufacturerSystems() {
  CDrawingVariableList& list = ManufacturerSystems();
  list.Load();
  if (list.GetSize() > 0) return;
  // A drawing of an earlier version keeps the list under its older name.
  CDrawingVariableList older(kOlderManufacturerSystemsVariable);
  older.Load();
  if (older.GetSize() == 0) return;
  for (INT_PTR i = 0; i < older.GetSize(); ++i) list.AddUnique(older.GetAt(i));
  if (CadInterface::Get()) list.Save();
}

CString GetPipeSystemText(const SelPipeSystem& system) { return system.ToString(); }

void ApplyDefaultPipeSystems() {
  DimTabBufferClass* tables = GetPipeTableBuffer();
  const C1988Config* c = GetModuleSettings();
  if (!tables || !c) return;
  if (!c->defaultRigidPipeSystem.IsEmpty()) tables->SetDefaultStarr(tables->GetTabNummer(c->defaultRigidPipeSystem));
  if (!c->defaultFlexiblePipeSystem.IsEmpty())
    tables->SetDefaultFlexibel(tables->GetTabNummer(c->defaultFlexiblePipeSystem));
}

void LoadInstallationKindTexts(const CString& catalogueKey) {
  CStringArray& kinds = GetInstallationKinds();
  kinds.RemoveAll();
  if (catalogueKey.IsEmpty() || matdbSelectCatalog(catalogueKey) != MATDB_OK) return;
  CString name;
  name.Format(L"%s.Texte", L"DIN1988");
  MATHANDLE table = 0;
  if (matdbFindNode(0, name, table) != MATDB_OK) return;
  for (int n = 0;; ++n) {
    CString key;
    key.Format(L"Einbauart%d", n);
    const MATHANDLE row = matdbGetKeyHandle(key);
    CString first, second;
    if (!row || matdbReadCellText(second, table, row, 0, 1) != MATDB_OK) break;
    if (matdbReadCellText(first, table, row, 0, 0) != MATDB_OK) continue;
    kinds.Add(first);
    kinds.Add(second);
  }
}

bool LoadCatalogueData(const CString& catalogueKey) {
  C1988Config* c = GetModuleSettings();
  CADWrapper* cad = CadInterface::Get();
  auto* tables = new DimTabBufferClass;
  SetPipeTableBuffer(tables);
  DimTabBufferClass::SetHelpfile(L"");
  tables->SetKatalog(catalogueKey);
  tables->Set1988();
  ReloadIsoCatalogue();
  tables->LoadTabellen();
  if (c) {
    ApplyDeactivatedPipes(tables, *c);
    if (DimTabClass* rigid = tables->GetDefaultStarr(); rigid && c->defaultRigidPipeSystem.IsEmpty())
      c->defaultRigidPipeSystem = GetPipeSystemText(rigid->getPipeSystem(tables->GetMediumKey()));
    if (DimTabClass* flexible = tables->GetDefaultFlexibel(); flexible && c->defaultFlexiblePipeSystem.IsEmpty())
      c->defaultFlexiblePipeSystem = GetPipeSystemText(flexible->getPipeSystem(tables->GetMediumKey()));
    if (c->billOfMaterialKey.IsEmpty()) c->billOfMaterialKey = GetModuleProfile().billOfMaterialKey;
    c->applyDefaultInsulation();
  }
  if (cad) {
    cad->registerAppName(L"Vexaro");
    cad->registerAppName(L"Vexaro_1988");
  }
  if (!c || c->billOfMaterialKey.IsEmpty())
    ShowModuleMessageBox(L"Unknown regapp name", MB_OK | MB_ICONINFORMATION);
  else if (cad)
    cad->registerAppName(c->billOfMaterialKey);
  // The components of a captured network take the new pipe data.
  if (vxNetBauteilPool* pool = ModuleComponentPool()) pool->reloadPipeData();
  LoadInstallationKindTexts(catalogueKey);
  return true;
}

namespace {

// A drawing's pipe system (TW_DEFAULTSTARR, TW_DEFAULTFLEX) that the catalogues do not hold is
// named with every one they hold, so that the drawing's settings can be mended.
void CheckDefaultPipeSystems(DimTabBufferClass* tables, const C1988Config& c) {
  if (!tables) return;
  const struct {
    const wchar_t* variable;
    const CString& name;
  } systems[] = {{L"TW_DEFAULTSTARR", c.defaultRigidPipeSystem}, {L"TW_DEFAULTFLEX", c.defaultFlexiblePipeSystem}};
  for (const auto& system : systems) {
    if (system.name.IsEmpty() || tables->GetTabNummer(system.name) >= 0) continue;
    CString valid;
    for (DimTabClass* t = tables->AnfangTab(); t; t = tables->NextTab())
      valid += L"\n  " + GetPipeSystemText(t->getPipeSystem(tables->GetMediumKey()));
    CString text;
    text.Format(Translate(L"Das Rohrsystem \"%s\" (%s) gibt es in den Katalogen nicht. Gültig sind:%s"),
                system.name.GetString(), system.variable, valid.GetString());
    ModuleLog(text);
  }
}

}  // namespace

bool ReloadProjectData(const wchar_t* /*document*/) {
  if (!IsModuleInitialized()) return true;
  CADWrapper* cad = CadInterface::Get();
  C1988Config* c = GetModuleSettings();
  if (!cad || !c) return true;
  RenewModuleNetwork();
  CBlockNameMapper::resetProject(CADWrapper::MODULE_TRINKWASSER);
  LoadManufacturerSystems();
  LoadLegacyValveContainers();
  c->loadFromDrawing();
  ImportLegacyBalancingValves();
  // The technical-data files of the settings' catalogue are searched first.
  if (vxNetTecManager* tec = GetTecManager(); tec && tec->isLoaded()) tec->sortFiles(c->catalogueKey);
  const ModuleProfile& profile = GetModuleProfile();
  if (!profile.allCatalogues || c->billOfMaterialKey.IsEmpty()) c->billOfMaterialKey = profile.billOfMaterialKey;
  LoadCatalogueData(c->catalogueKey);
  CheckDefaultPipeSystems(GetPipeTableBuffer(), *c);
  RegisterXDataAppNames();
  if (GetPipeTableBuffer()) {
    ApplyDefaultPipeSystems();
    // In memory: the list is saved with the first choice that uses it.
    ManufacturerSystems().AddUnique(c->defaultRigidPipeSystem);
    ManufacturerSystems().AddUnique(c->defaultFlexiblePipeSystem);
  }
  ApplyDeactivatedPipes(GetPipeTableBuffer(), *c);
  LoadMaterialSettings(GetPipeTableBuffer(), c->defaultRigidPipeSystem, c->defaultFlexiblePipeSystem);
  LoadUmgebungOrteFromDrawing();  // after the material entries, whose names the entries may give
  cad->getDrawingUnit(true);
  return true;
}

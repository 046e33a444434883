// The gas container: layer groups, pipe tables and default pipe systems, the cleaning and the
// pipe-material step of the capture, the label data, and the settings kept in the drawing.
#include "netmodel/vxGasNetContainer.h"

#include <corebase/StringFormat.h>
#include <corebase/WaitMessage.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netframework/ModuleFunctions.h>
#include <netframework/ModuleTranslate.h>
#include <netframework/NetApplication.h>
#include <netframework/NetModule.h>
#include <netframework/vxReportUtil.h>
#include <PipeTab/DimTab.h>

#include "gaspipe/GasSettings.h"
#include "netmodel/vxNetBauteilGasExt.h"
#include "netmodel/vxNetRohr.h"

// Ties the gas network to its CAD host: it sets up the layer groups, loads the pipe tables, runs
// two steps of the capture and saves the gas settings along with the drawing. loadPipeTables has
// to run before resolveDefaultTables, which looks up the default pipe systems in the loaded
// buffer. CAD access goes through Cad(), which is checked for null before use. Cleaning changes
// components only in a Families host, while the material step runs in every host and differs only
// in how it tells the user of a failure.
IMPLEMENT_DYNCREATE(vxGasNetContainer, vxNetContainer)

namespace {

CADWrapper* Cad() { return CadInterface::Get(); }
constexpr CADWrapper::enModuletype kGas = CADWrapper::MODULE_GAS;

struct GroupDef {
  const wchar_t* name;
  const wchar_t* key;
};
// The order lines, symbols, texts must match the arrays of defaults in createLayerGroups and
// updateLayerDefaults, which are paired with it by index. The names also serve as search keys and
// are repeated in getNetworkLayers and getTextLayers.
constexpr GroupDef kGroups[] = {
    {L"Leitungen", L"GAS_LAYER_G"}, {L"Symbole", L"GAS_LAYER_SYM"}, {L"Texte", L"GAS_LAYER_TEXT"}};

void Append(CStringList& to, const CStringList& from) {
  for (POSITION pos = from.GetHeadPosition(); pos;) to.AddTail(from.GetNext(pos));
}

// Pipes, bends, tees and crosses keep their connections when cleaning.
bool KeepsConnections(const vxNetBauteil* b) {
  return dynamic_cast<const vxNetRohr*>(b) || dynamic_cast<const vxNetRichtungsaenderung*>(b) ||
         dynamic_cast<const vxNetAbzweig*>(b) || dynamic_cast<const vxNetDoppelabzweig*>(b);
}

bool KindKept(int kind) { return kind == 5 || kind == 11 || kind == 12 || kind == -1; }

}  // namespace

// ---- copy and reset options

bool GasBtParameterSettings::load() {
  CADWrapper* cad = Cad();
  // Without a CAD host the members keep the values they had.
  if (!cad) return false;
  cad->getIntVariable(kGas, L"GAS_BTPARAMETER_ALL", all, 1);
  cad->getIntVariable(kGas, L"GAS_BTPARAMETER_SETANSCHLUSS", setAnschluss, 1);
  cad->getIntVariable(kGas, L"GAS_BTPARAMETER_SETBERECHNUNG", setBerechnung, 1);
  return cad->getIntVariable(kGas, L"GAS_BTPARAMETER_SETMATERIAL", setMaterial, 1) != 0;
}

// Writes the same four variables that load reads, so a renamed key must be changed in both.
bool GasBtParameterSettings::store() const {
  CADWrapper* cad = Cad();
  if (!cad) return false;
  cad->storeIntVariable(kGas, L"GAS_BTPARAMETER_ALL", all, 1);
  cad->storeIntVariable(kGas, L"GAS_BTPARAMETER_SETANSCHLUSS", setAnschluss, 1);
  cad->storeIntVariable(kGas, L"GAS_BTPARAMETER_SETBERECHNUNG", setBerechnung, 1);
  return cad->storeIntVariable(kGas, L"GAS_BTPARAMETER_SETMATERIAL", setMaterial, 1) != 0;
}

// ---- the container

vxGasNetContainer::vxGasNetContainer() { m_settings.setDefaults(); }

// Null if there is no current container or if it belongs to another kind of network.
vxGasNetContainer* GetGasNetContainer() { return dynamic_cast<vxGasNetContainer*>(GetCurrentNetContainer()); }

void vxGasNetContainer::layerDefaults(CStringList& lines, CStringList& symbols, CStringList& texts) const {
  CADWrapper* cad = Cad();
  // Without a CAD host the lists stay empty, and createLayerGroups still adds its groups, just
  // with no default layers.
  if (!cad) return;
  cad->getComponentTextLayerName(3);
  CStringList list;
  cad->getNetworkLayerNames(13, list, false);
  Append(lines, list);
  cad->getNetworkLayerNames(12, list, false);
  Append(symbols, list);
  cad->getTextLayerNames(kGas, list, false);
  Append(texts, list);
}

void vxGasNetContainer::createLayerGroups() {
  CStringList lines, symbols, texts;
  layerDefaults(lines, symbols, texts);
  const CStringList* defaults[] = {&lines, &symbols, &texts};
  for (size_t i = 0; i < std::size(kGroups); ++i) addLayerGruppe(kGroups[i].name, kGroups[i].key, *defaults[i]);
}

void vxGasNetContainer::updateLayerDefaults() {
  CStringList lines, symbols, texts;
  layerDefaults(lines, symbols, texts);
  const CStringList* defaults[] = {&lines, &symbols, &texts};
  for (size_t i = 0; i < std::size(kGroups); ++i)
    if (vxNetLayerGruppe* group = findLayerGruppe(kGroups[i].name)) group->setDefaultLayers(*defaults[i]);
}

void vxGasNetContainer::refreshLayerGruppen() {
  for (const GroupDef& g : kGroups)
    if (vxNetLayerGruppe* group = findLayerGruppe(g.name)) group->loadLayers();
}

void vxGasNetContainer::getNetworkLayers(CStringList& layers) {
  // Texts are left out on purpose of this list; getTextLayers delivers them separately.
  for (const wchar_t* name : {L"Leitungen", L"Symbole"})
    if (vxNetLayerGruppe* group = findLayerGruppe(name)) group->getLayers(layers, false);
}

void vxGasNetContainer::getTextLayers(CStringList& layers) {
  if (vxNetLayerGruppe* group = findLayerGruppe(L"Texte")) group->getLayers(layers, false);
}

bool vxGasNetContainer::hasLayers() const {
  CStringList layers;
  for (const GroupDef& g : kGroups)
    if (vxNetLayerGruppe* group = findLayerGruppe(g.name)) group->getLayers(layers, false);
  return !layers.IsEmpty();
}

bool vxGasNetContainer::finishLinks() {
  checkStrandLinks();
  return true;
}

bool vxGasNetContainer::loadFromDrawing() {
  const bool answer = vxNetContainer::loadFromDrawing();
  // LoadGasSettings takes no container, so it is called only when this is the current one; loading
  // another container must not replace the settings in use. The answer is that of the base class
  // alone.
  if (this == GetCurrentNetContainer()) LoadGasSettings();
  return answer;
}

bool vxGasNetContainer::saveToDrawing() {
  const bool answer = vxNetContainer::saveToDrawing();
  // The same condition as when loading, so that a container that isn't current doesn't write the
  // settings of the current one.
  if (this == GetCurrentNetContainer()) SaveGasSettings();
  return answer;
}

// ---- pipe tables

bool vxGasNetContainer::loadPipeTables() {
  // Both pointers refer to tables of the buffer that is replaced in the next line, so they are
  // cleared first. They stay null until resolveDefaultTables is called.
  m_defaultRigidTable = m_defaultFlexibleTable = nullptr;
  m_dimTables = std::make_unique<DimTabBufferClass>();
  DimTabBufferClass::SetHelpfile(L"");
  // The catalogue folder and the gas medium have to be set before LoadTabellen, which does the
  // loading.
  m_dimTables->SetKatalog(m_catalogueFolder);
  m_dimTables->SetGas();
  m_dimTables->LoadTabellen();
  // Only an empty name is filled from the tables, so a pipe system that was already chosen
  // survives a reload. The same goes for the flexible system below.
  if (DimTabClass* rigid = m_dimTables->GetDefaultStarr(); rigid && m_defaultRigid.IsEmpty())
    m_defaultRigid = rigid->getPipeSystem(m_dimTables->GetMediumKey()).ToString();
  if (DimTabClass* flexible = m_dimTables->GetDefaultFlexibel(); flexible && m_defaultFlexible.IsEmpty())
    m_defaultFlexible = flexible->getPipeSystem(m_dimTables->GetMediumKey()).ToString();
  return true;
}

bool vxGasNetContainer::resolveDefaultTables() {
  if (!m_dimTables) return false;
  m_defaultRigidTable = m_defaultFlexibleTable = nullptr;
  // A stored name is looked up as it stands. If the tables don't contain it, there is no fallback
  // to the default table; that is used only for an empty name.
  m_defaultRigidTable =
      m_defaultRigid.IsEmpty() ? m_dimTables->GetDefaultStarr() : m_dimTables->GetTab(true, m_defaultRigid);
  m_defaultFlexibleTable =
      m_defaultFlexible.IsEmpty() ? m_dimTables->GetDefaultFlexibel() : m_dimTables->GetTab(false, m_defaultFlexible);
  // One table of the two is enough for success, so a caller must still check the pointer it needs.
  return m_defaultRigidTable || m_defaultFlexibleTable;
}

// ---- capture steps

bool vxGasNetContainer::cleanComponents() {
  // The host is asked once and the answer is kept, including the "no" that results from a missing
  // CAD host.
  if (!m_familiesHost) m_familiesHost = Cad() && Cad()->getHostKind() == HostKind::Families;
  // In any other host there is nothing to clean, which counts as success.
  if (!*m_familiesHost) return true;
  CWaitMessage* wait = GetWaitMessage(nullptr);
  wait->Show(ModuleTranslate(L"Netzbauteile werden bereinigt... "), 0);
  bool answer = true;
  const INT_PTR count = m_bauteile.GetSize();
  for (INT_PTR i = count - 1; i >= 0; --i) {
    // The loop runs backwards, so progress is counted from the end: with 4 components it shows 0,
    // 25, 50 and 75. An empty network never gets here, which rules out a division by zero.
    wait->Show(nullptr, static_cast<int>((count - 1 - i) * 100 / count));
    vxNetBauteil* b = m_bauteile[i];
    if (KeepsConnections(b)) continue;
    // Links are cut before the connections are rebuilt; those of the kinds listed in KindKept
    // stay.
    for (int c = 0; c < b->getAnschlussCount(); ++c)
      if (vxNetAnschluss* a = b->getAnschlussAt(c); a && !KindKept(a->kindNumber)) a->connected = nullptr;
    b->rebuildAnschluesse(false);
    // A component left without connections makes the whole step fail, but the loop goes on so that
    // the others are cleaned too.
    if (b->getAnschlussCount() == 0) answer = false;
  }
  wait->Hide();
  return answer;
}

bool vxGasNetContainer::determinePipeMaterial() {
  for (INT_PTR i = 0; i < m_bauteile.GetSize(); ++i) {
    auto* gas = dynamic_cast<vxNetBauteilGasExt*>(m_bauteile[i]);
    if (!gas) continue;  // a component without pipe-system data
    // The material can only be taken over once the pipe table is resolved. The first component
    // without a table ends the step; those before it keep the material they already took.
    if (gas->resolvePipeTable()) {
      gas->takeMaterialSet();
      continue;
    }
    // The wait window is closed first, so that it doesn't stand in the way of the message.
    GetWaitMessage(nullptr)->Hide();
    // Outside a Families host a simple message box is enough. In a Families host the failure goes
    // into the reports, together with the component concerned.
    if (!Cad() || Cad()->getHostKind() != HostKind::Families) {
      ShowModuleMessageBox(ModuleTranslate(L"Es wurde kein Rohrmaterial gewählt!"), MB_OK | MB_ICONINFORMATION);
      return false;
    }
    CString text = ModuleTranslate(L"Es konnte kein Rohrmaterial ermittelt werden.") + L"\n";
    const SelPipeSystem system(m_defaultRigid);
    // The catalogue and the system can only be named if the default rigid system contains a
    // catalogue; otherwise the general hint is given.
    if (system.sKatalog.IsEmpty()) {
      text += ModuleTranslate(L"Bitte prüfen Sie, ob der verwendete Herstellerdatensatz installiert ist.");
    } else {
      text += FormatText(ModuleTranslate(L"Bitte prüfen Sie, ob der Herstellerdatensatz \"1!%s\" mit dem Rohrsystem "
                                         L"\"2!%s\" installiert ist."),
                         system.sKatalog, system.sSystem);
    }
    ReportTo(getReports(), kReportError, kLevelSecond, ModuleTranslate(L"Rohrmaterial nicht gefunden!"), text,
             {.component = m_bauteile[i]});
    return false;
  }
  return true;
}

// A null filter stands for components of all types and only changes the progress text here; the
// three numbers are passed on as they are.
void vxGasNetContainer::prepareLabelData(CRuntimeClass* filter, int a, int b, int c) {
  writeLabelData(filter, a, b, c,
                 filter ? L"Daten für Bauteile vom gewählten Typ vorbereiten..." : L"Daten für Bauteile vorbereiten...",
                 L"Gasanlage");
}

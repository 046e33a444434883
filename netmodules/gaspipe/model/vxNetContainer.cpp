// The gas network container: reports, lookups, loading and saving through the installations,
// numbering, data written into components, and the capture steps.
#include "netmodel/vxNetContainer.h"

#include <algorithm>

#include <afx/ui/controls.h>
#include <afx/ui/winuser.h>
#include <corebase/Translation.h>
#include <corebase/WaitMessage.h>
#include <netcommon/BlockNameMapper.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netframework/DrawingInteractionGuard.h>
#include <netframework/ModuleTranslate.h>
#include <netframework/NetApplication.h>
#include <netframework/model/AnlagenHelpers.h>
#include <netframework/NetModule.h>
#include <netframework/model/ConnectionSearch.h>
#include <netframework/model/NetLabel.h>
#include <netframework/vxNetTecManager.h>
#include <PipeTab/DimTab.h>
#include <netframework/vxReportUtil.h>
#include <netframework/PointerLists.h>

#include "netmodel/vxGasTeilstrecke.h"
#include "netmodel/vxNetClassRegistry.h"
#include "netmodel/vxNetRohr.h"
#include "gaspipe/GasReportLevels.h"

// Holds the gas network and carries it from drawing objects to a numbered, calculated model.
// Capture runs in a fixed order: collectHandles fills m_handles, captureBauteile turns them into
// components, and connectBauteile links those and reports open ends. m_netState follows this: 1
// after clear, 2 once components exist, 3 when connecting leaves no error, and calculate then
// writes its own result there. Each capture step starts with fresh reports. The container deletes
// the components, sections, paths and installations in its lists, while the other objects only
// point to them. Loading, saving and writing label data go through the installations.
IMPLEMENT_DYNCREATE(vxNetContainer, vxNetObject)

namespace {

CADWrapper* Cad() { return CadInterface::Get(); }
CADWrapper::enModuletype Module() { return static_cast<CADWrapper::enModuletype>(GetNetModuleNumber()); }
bool IsRevit() { return Cad() && Cad()->getHostKind() == HostKind::Families; }
// GetKeyState sets the high bit while the key is down; the mask keeps the toggle state in the low
// bit from counting as held.
bool CtrlHeld() { return (GetKeyState(VK_CONTROL) & 0x8000) != 0; }

// A function-local static, so one flag serves all containers, and code without a container can set
// it through the static accessors.
bool& MappingDialogAllowed() {
  static bool allowed = true;
  return allowed;
}

double& PointTolerance() {
  static double tolerance = 1.0;
  return tolerance;
}

vxFilerTypeArray Kinds(std::initializer_list<Vexaro::FilerType> kinds) {
  vxFilerTypeArray array;
  for (Vexaro::FilerType k : kinds) array.Add(k);
  return array;
}

CString NoElementsText() {
  return IsRevit() ? L"Keine Bauteile auf den eingestellten Systemen" : L"Keine Bauteile auf den eingestellten Layern";
}

// The array must be the owner of its items and must hold each pointer once, since every entry is
// deleted. The list is emptied afterwards so that no dangling pointers stay in it.
template <class T>
void DeleteAll(CArray<T*, T*>& items) {
  for (INT_PTR i = 0; i < items.GetSize(); ++i) delete items[i];
  items.RemoveAll();
}

}  // namespace

// The tolerance is one shared value, so building another container sets it back to 1.0 for the
// existing ones too.
vxNetContainer::vxNetContainer() { setPointTolerance(1.0); }

// clear leaves the layer groups alone because they outlast a single network; only here do they go
// as well.
vxNetContainer::~vxNetContainer() {
  clear();
  m_layerGruppen.clear();
}

void vxNetContainer::setPointTolerance(double tolerance) { PointTolerance() = tolerance; }
void vxNetContainer::setMappingDialogAllowed(bool allowed) { MappingDialogAllowed() = allowed; }
bool vxNetContainer::isMappingDialogAllowed() { return MappingDialogAllowed(); }
double vxNetContainer::getPointTolerance() { return PointTolerance(); }

// The report object is replaced, not emptied, so a pointer taken from getReports earlier must not
// be used after this call.
void vxNetContainer::clearReports() { m_reports = std::make_unique<vxReportUtil>(); }

// clear leaves m_reports null, so the object is made again on first use and callers never get
// null.
vxReportUtil* vxNetContainer::getReports() {
  if (!m_reports) m_reports = std::make_unique<vxReportUtil>();
  return m_reports.get();
}

// The destructors of sections and paths only drop their pointers, so the objects themselves are
// deleted here. m_handles is deliberately not touched: captureBauteile calls clear between two
// passes and reads the same handles again.
void vxNetContainer::clear() {
  DeleteAll(m_bauteile);
  DeleteAll(m_teilstrecken);
  DeleteAll(m_fliesswege);
  DeleteAll(m_anlagen);
  // These entries are only forgotten, not deleted.
  m_further.RemoveAll();
  m_netState = 1;
  m_currentAnlage = nullptr;
  m_reports.reset();
  m_unitFactorReported = false;
}

// The weakest installation decides: results of 3, 2 and 4 give 2. Without installations the answer
// is 1, the same value that clear puts into m_netState.
int32_t vxNetContainer::calculate() {
  if (m_anlagen.IsEmpty()) return 1;
  int32_t smallest = 99;
  for (INT_PTR i = 0; i < m_anlagen.GetSize(); ++i) smallest = std::min(smallest, m_anlagen[i]->calculate());
  if (vxNetContainer* current = GetCurrentNetContainer()) current->m_netState = smallest;
  return smallest;
}

bool vxNetContainer::loadFromDrawing() {
  // The same seven kinds as in saveToDrawing. Keep the two lists alike, or records are written
  // that are not read back.
  const vxFilerTypeArray kinds = Kinds({Vexaro::ftBauteil, Vexaro::ftTeilstrecke, Vexaro::ftFliessweg, Vexaro::ftAnlage,
                                        Vexaro::ftMaterial, Vexaro::ftAnschluss, Vexaro::ftSD});
  bool answer = true;
  for (INT_PTR i = 0; i < m_anlagen.GetSize(); ++i) answer = m_anlagen[i]->loadAnlageXData(kinds, true);
  if (CADWrapper* cad = Cad()) {
    double scale = 0.0;
    // Only the success of the read matters, not the value: a scale already in the drawing stays,
    // and 50.0 is defined just where none could be read.
    if (!cad->getDoubleVariable(Module(), L"MASSSTAB", scale, 0))
      cad->defineDoubleVariable(Module(), L"MASSSTAB", 50.0, 0);
  }
  for (auto& group : m_layerGruppen) group->loadLayers();
  return answer;
}

// The combo is filled from a copy of the installation list, so sorting the entries does not
// reorder the network. A negative index means that no entry is to be selected, and the combo is
// then left as it is.
int vxNetContainer::fillAnlagenCombo(CComboBox& combo, bool sorted) {
  vxNetAnlageArray installations;
  getAnlagen(installations, sorted);
  const int selected = AddAnlagenToCombo(combo, installations, m_currentAnlage);
  if (selected >= 0) combo.SetCurSel(selected);
  return selected;
}

// Numbers start again at 1 in each installation. The longest path gets number 1 and hands out
// section and component numbers first, then the other paths follow in list order. A section shared
// by several paths keeps the number from the first path that reaches it, because its visited flag
// makes later paths skip it.
bool vxNetContainer::numberNetwork() {
  for (INT_PTR a = 0; a < m_anlagen.GetSize(); ++a) {
    vxNetAnlage* installation = m_anlagen[a];
    const vxNetFliesswegArray& paths = installation->getFliesswege();
    if (paths.IsEmpty()) continue;
    // Flags left over from an earlier walk would make sections and paths look numbered already, so
    // they are cleared before the walk and again after it.
    installation->setVisited(false);
    int sectionNumber = 0, componentNumber = 0;
    auto numberPath = [&](vxNetFliessweg* path) {
      // The count includes parent sections as well as their sub-sections, matching the flat list
      // asked for with leavesOnly false. If the path's list was built shorter, the surplus indexes
      // give null and are skipped.
      const int count = path->countTeilstrecken();
      for (int i = 0; i < count; ++i) {
        vxNetTeilstrecke* section = path->getFlatTeilstrecke(i, false);
        // Only sections without sub-sections get a number; a split section is represented by its
        // parts.
        if (!section || section->getSubSectionCount() > 0 || section->isVisited()) continue;
        section->setNumber(++sectionNumber);
        for (INT_PTR c = 0; c < section->getBauteilCount(); ++c) section->getBauteilAt(c)->setNumber(++componentNumber);
        section->setVisited(true);
      }
      path->setVisited(true);
    };
    INT_PTR longest = 0;
    double longestLength = paths[0]->getLength();
    // The strict comparison keeps the first of equally long paths. With lengths 12, 30 and 30 the
    // second path gets number 1, the first number 2 and the third number 3.
    for (INT_PTR p = 1; p < paths.GetSize(); ++p)
      if (const double length = paths[p]->getLength(); length > longestLength) {
        longest = p;
        longestLength = length;
      }
    paths[longest]->setNumber(1);
    numberPath(paths[longest]);
    int pathNumber = 1;
    for (INT_PTR p = 0; p < paths.GetSize(); ++p) {
      if (paths[p]->isVisited()) continue;
      paths[p]->setNumber(++pathNumber);
      numberPath(paths[p]);
    }
    installation->setVisited(false);
  }
  // Sorting waits until the numbering is finished, since the loops above address the paths by
  // their index in the installation's own array.
  for (INT_PTR a = 0; a < m_anlagen.GetSize(); ++a) {
    m_anlagen[a]->sortFliesswege();
    m_anlagen[a]->sortTeilstrecken();
    m_anlagen[a]->sortBauteile();
  }
  return true;
}

bool vxNetContainer::reservedSlot() { return false; }

// A null class stands for components of every type, and the value 1 arrives in writeLabelData as
// true.
void vxNetContainer::writeDataToComponentsAll(int a, int b) { writeDataToComponents(nullptr, a, b, 1); }

void vxNetContainer::writeDataToComponents(CRuntimeClass* cls, int a, int b, int value) {
  writeLabelData(cls, a, b, value,
                 cls ? L"Daten in Bauteile vom gew\u00e4hlten Typ anlegen..." : L"Daten in Bauteilen anlegen...",
                 nullptr);
}

// Runs over the components of each installation and writes label attributes to those of the given
// class, or to all of them when cls is null. The unnamed text replaces an empty installation name
// in the wait message; with null the name stays empty. The wait message may be missing, so each
// use is tested.
void vxNetContainer::writeLabelData(CRuntimeClass* cls, int a, int b, int value, const wchar_t* text,
                                    const wchar_t* unnamed) {
  CWaitMessage* wait = GetWaitMessage(nullptr);
  for (INT_PTR i = 0; i < m_anlagen.GetSize(); ++i) {
    vxNetAnlage* installation = m_anlagen[i];
    CString name = installation->getDisplayName();
    if (name.IsEmpty() && unnamed) name = ModuleTranslate(unnamed);
    if (wait) wait->Show(name + L" - " + ModuleTranslate(text), 0);
    const vxNetBauteilArray& components = installation->getBauteile();
    for (INT_PTR c = 0; c < components.GetSize(); ++c) {
      // Progress is a percentage within the current installation: component index 10 of 40 shows
      // 25.
      if (wait) wait->Show(nullptr, static_cast<int>(c * 100 / std::max<INT_PTR>(1, components.GetSize())));
      if (!cls || IsObjectOfClass(components[c], cls)) WriteGasLabelAttributes(*components[c], value != 0, a, b);
    }
    if (wait) wait->Show(nullptr, 100);
  }
  if (wait) wait->Hide();
}

bool vxNetContainer::saveToDrawing() {
  const vxFilerTypeArray kinds = Kinds({Vexaro::ftBauteil, Vexaro::ftTeilstrecke, Vexaro::ftFliessweg, Vexaro::ftAnlage,
                                        Vexaro::ftMaterial, Vexaro::ftAnschluss, Vexaro::ftSD});
  bool answer = true;
  // Every installation is saved; one that fails makes the answer false.
  for (INT_PTR i = 0; i < m_anlagen.GetSize(); ++i)
    if (!m_anlagen[i]->saveAnlageXData(kinds, true)) answer = false;
  for (auto& group : m_layerGruppen) group->saveLayers();
  return answer;
}

// collectHandles and GetNetLayers take their layers from here. With an empty list collectHandles
// reports an error and stops before it touches the drawing.
void vxNetContainer::getNetworkLayers(CStringList&) {}
void vxNetContainer::getTextLayers(CStringList&) {}
// Called by connectBauteile after the connection search and before open ends are judged, so links
// made here still count.
bool vxNetContainer::finishLinks() { return true; }
void vxNetContainer::onBauteilChanged(vxNetBauteil*) {}

// Hands out a copy of the pointer list; the installations remain the container's property. The
// stable sort keeps installations with equal numbers in their present order. The answer is false
// when there are none.
bool vxNetContainer::getAnlagen(vxNetAnlageArray& installations, bool sorted) const {
  installations.Copy(m_anlagen);
  if (sorted)
    std::stable_sort(installations.GetData(), installations.GetData() + installations.GetSize(),
                     [](const vxNetAnlage* a, const vxNetAnlage* b) { return a->getNumber() < b->getNumber(); });
  return !installations.IsEmpty();
}

vxNetAnlage* vxNetContainer::getAnlage(int index) const {
  return index >= 0 && index < m_anlagen.GetSize() ? m_anlagen[index] : nullptr;
}

vxNetTeilstrecke* vxNetContainer::getTeilstrecke(int index) const {
  return index >= 0 && index < m_teilstrecken.GetSize() ? m_teilstrecken[index] : nullptr;
}

vxNetBauteil* vxNetContainer::getBauteil(int index) const { return ItemAt(m_bauteile, index); }

bool vxNetContainer::findBauteil(const CString& id, vxNetBauteil*& component) const {
  return FindItemById(m_bauteile, id, component);
}

// False has two causes: the id is unknown, and then section is left untouched, or the component
// belongs to no section, and then section is null.
bool vxNetContainer::findTeilstreckeOfBauteil(const CString& id, vxNetTeilstrecke*& section) const {
  vxNetBauteil* component = nullptr;
  if (!findBauteil(id, component)) return false;
  section = component->getOwnerTeilstrecke();
  return section != nullptr;
}

vxNetLayerGruppe* vxNetContainer::findLayerGruppe(const CString& name) const {
  for (const auto& group : m_layerGruppen)
    if (group->getName() == name) return group.get();
  return nullptr;
}

// A name exists once: a second call with the same name initialises the existing group again
// instead of adding another. The returned pointer belongs to the container and stays valid when
// the list grows, because the list holds unique_ptrs.
vxNetLayerGruppe* vxNetContainer::addLayerGruppe(const CString& name, const CString& key, const CStringList& defaults) {
  vxNetLayerGruppe* group = findLayerGruppe(name);
  if (!group) {
    m_layerGruppen.push_back(std::make_unique<vxNetLayerGruppe>());
    group = m_layerGruppen.back().get();
  }
  group->init(name, key, defaults);
  return group;
}

vxNetLayerGruppe* vxNetContainer::getLayerGruppe(int index) const {
  return index >= 0 && index < getLayerGruppenCount() ? m_layerGruppen[static_cast<size_t>(index)].get() : nullptr;
}

// The box is the one connectBauteile passes to the connection search, so it is only meaningful
// after that step.
bool vxNetContainer::getExtents(vxBaseExtents& extents) const {
  extents = m_extents;
  return true;
}

// Finds the technical data of an inserted block through its mapped name. On failure data is left
// unchanged, and createBauteil takes false to mean that the block has no usable mapping.
bool vxNetContainer::readBauteilDaten(vxBauteilTecData& data, const CString& handle, bool reset) {
  if (reset) CBlockNameMapper::resetProject(Module());
  CString name = CBlockNameMapper::getInsertNameOrTecId(Module(), handle);
  // Everything from "_ISO" on is cut, so VENTIL_ISO2 is looked up as VENTIL. A name that begins
  // with it becomes empty and is refused by the next test.
  if (const int iso = name.Find(L"_ISO"); iso >= 0) name = name.Left(iso);
  if (name.IsEmpty()) return false;
  vxNetTecManager* store = GetTecManager();
  vxNetTecData* record = store ? store->findTecData(name) : nullptr;
  if (!record) return false;
  // A temporary component serves only to turn the record into the data form that the caller needs.
  vxNetBauteil carrier;
  carrier.setTecData(record);
  data = carrier.tecData();
  return true;
}

// Makes one component from a drawing object, or returns null when the object is of no use to the
// network. Lines and polylines take the class passed in, inserts the class named in their
// technical data. The caller owns the result until it is handed to addBauteil. With reset true the
// mapping dialog may open for this single object.
vxNetBauteil* vxNetContainer::createBauteil(const CString& handle, const CString& className,
                                            const vxFilerTypeArray& kinds, bool reset) {
  CADWrapper* cad = Cad();
  if (!cad) return nullptr;
  const CString type = cad->getObjectType(handle);
  vxNetBauteil* component = nullptr;
  vxNetClassRegistry& registry = GetNetClassRegistry();
  if (type == L"LINE" || type == L"POLYLINE" || type == L"LWPOLYLINE") {
    component = dynamic_cast<vxNetBauteil*>(registry.createObject(className));
    if (component && type != L"LINE") component->setPolyline(true);
    if (component && type == L"LINE") component->setPolyline(false);
  } else if (type == L"INSERT") {
    vxBauteilTecData data;
    if (readBauteilDaten(data, handle, reset)) {
      CObject* made = registry.createObject(data.m_texts[2]);
      component = dynamic_cast<vxNetBauteil*>(made);
      // The class name comes from data and may create an object that is no component; that object
      // has no other owner and is deleted here.
      if (!component) delete made;
      if (component) {
        component->setId(handle);
        component->setBauteilTecData(data);
      }
    } else {
      const CString insert = CBlockNameMapper::getInsertNameOrTecId(Module(), handle);
      if (insert.IsEmpty()) return nullptr;
      vxBasePoint3dArray positions;
      cad->getConnectionPositions(handle, registry.blockPattern.GetString(), 0, positions);
      // Only a block with connection positions could be part of the network, so only such a block
      // counts as a mapping failure. Others, such as plain symbols, are passed over without a
      // message.
      if (!positions.IsEmpty()) {
        CBlockNameMapper::addFailure(Module(), insert);
        m_unmappedBlocks.Add(cad->getInsertBlockName(handle) + L" (" + handle + L")");
        // The Ctrl key forces the mapping where the host would not offer it.
        if (reset && MappingDialogAllowed() && CBlockNameMapper::showMapDialog(Module(), CtrlHeld()))
          return createBauteil(handle, className, kinds, false);
      }
      return nullptr;
    }
  } else {
    return nullptr;
  }
  if (!component) return nullptr;
  component->setId(handle);
  component->setNetworkObject(cad->isNetworkObject(handle));
  if (component->isRohr()) component->setPolyline(component->isPolyline());
  component->setInsertName(cad->getInsertBlockName(handle));
  component->readAnschluesse(className != L"vxKanalGerade");
  // A component without connections could never be linked, so it is dropped before it reaches the
  // list.
  if (component->getAnschlussCount() == 0) {
    delete component;
    return nullptr;
  }
  // If no stored record can be read, the component starts from reset values for the same kinds.
  if (!component->loadXData(kinds)) component->resetXData(kinds);
  return component;
}

// First capture step: fills m_handles either from the user's window selection or with all model
// space objects on the layers. It fails with a report when there are no layers, no CAD host or no
// objects.
bool vxNetContainer::collectHandles() {
  clearReports();
  m_handles.RemoveAll();
  CStringList layers;
  getNetworkLayers(layers);
  CADWrapper* cad = Cad();
  if (layers.IsEmpty() || !cad) {
    ReportTo(getReports(), kReportError, kLevelFirst, IsRevit() ? L"Keine Systeme angegeben" : L"Keine Layer angegeben",
             CString(), {}, true);
    return false;
  }
  if (!isCaptureAll()) {
    CWaitMessage* wait = GetWaitMessage(nullptr);
    // The wait message is taken away while the user selects in the drawing and comes back
    // afterwards.
    if (wait) wait->Hide();
    cad->printMessage(ModuleTranslate(L"Bauteile mit Fenster w\u00e4hlen:"));
    cad->selectObjectsOnLayers(CString(), m_handles, layers, ModuleTranslate(L"Bauteile mit Fenster w\u00e4hlen:"));
    if (wait) wait->Show();
  } else {
    cad->getModelSpaceObjectsOnLayers(layers, m_handles);
  }
  if (!m_handles.IsEmpty()) return true;
  ReportTo(getReports(), kReportError, kLevelFirst, NoElementsText(), CString(), {}, true);
  return false;
}

// Second capture step: builds components from the handles that collectHandles left behind. Blocks
// without a mapping are gathered during the loop and offered in one dialog at the end; if that is
// confirmed, the whole pass runs again.
bool vxNetContainer::captureBauteile() {
  clearReports();
  m_unmappedBlocks.RemoveAll();
  CBlockNameMapper::resetProject(Module());
  CWaitMessage* wait = GetWaitMessage(nullptr);
  if (wait) wait->Show(ModuleTranslate(L"Netzbauteile werden erstellt... "), 0);
  const vxFilerTypeArray kinds =
      Kinds({Vexaro::ftBauteil, Vexaro::ftSD, Vexaro::ftAnschluss, Vexaro::ftMaterial, Vexaro::ftTeilstrecke});
  const CString pipeClass = GetNetClassRegistry().rohrClass;
  const INT_PTR count = m_handles.GetSize();
  INT_PTR sinceUpdate = 0;
  for (INT_PTR i = 0; i < count; ++i) {
    // reset is false here so that createBauteil only records an unmapped block and does not open a
    // dialog for each one.
    if (vxNetBauteil* component = createBauteil(m_handles[i], pipeClass, kinds, false)) addBauteil(component);
    if (wait && ++sinceUpdate > 100 / std::max<INT_PTR>(1, count)) {
      sinceUpdate = 0;
      wait->Show(nullptr, static_cast<int>((i + 1) * 100 / count));
    }
  }
  // m_captureNesting is 0 only in the outer pass, so blocks that are still unmapped after the
  // repeat do not bring the dialog back. Holding Ctrl opens it in either pass, even without
  // failures.
  if (MappingDialogAllowed() &&
      ((CBlockNameMapper::getFailureCount(Module()) > 0 && m_captureNesting == 0) || CtrlHeld())) {
    if (wait && wait->IsShown()) wait->Hide();
    if (CBlockNameMapper::showMapDialog(Module(), false)) {
      // The repeat goes through the same handles, so the components of the first pass must go
      // first or each would be in the list twice.
      clear();
      ++m_captureNesting;
      captureBauteile();
      --m_captureNesting;
    }
    if (wait) wait->Show();
  }
  // After a repeat this looks at the components made by the inner pass, since both passes fill the
  // same list.
  if (!m_bauteile.IsEmpty()) {
    m_netState = 2;
    CBlockNameMapper::saveMappings(Module(), true, false);
    return true;
  }
  ReportTo(getReports(), kReportError, kLevelFirst, NoElementsText(), CString(), {}, true);
  return false;
}

// Third capture step: searches the connections, then judges every component by its open ends.
// Unconnected ones are removed with a note, ones that may stay open are accepted, and the rest are
// reported as errors and marked in the drawing.
bool vxNetContainer::connectBauteile() {
  clearReports();
  CWaitMessage* wait = GetWaitMessage(nullptr);
  if (wait) wait->Show(ModuleTranslate(L"Suche Verbindungen der Bauteile..."), 0);
  CADWrapper* cad = Cad();
  const double unit = cad ? cad->getDrawingUnit(false) : 1.0;
  if (m_bauteile.IsEmpty() || !FindBauteilConnections(m_bauteile, m_distance, unit, m_extents)) {
    if (wait) wait->Hide();
    return false;
  }
  finishLinks();
  vxBasePoint3dArray marks;
  const CString remedy =
      IsRevit() ? L"@Erg\u00e4nzung f\u00fcr Fehlermeldung@M\u00f6gliche Ursachen:\n -System(e) nicht in Konfiguration "
                  L"eingetragen\n -Anbindung nicht innerhalb des Suchradius"
                : L"@Erg\u00e4nzung f\u00fcr Fehlermeldung@M\u00f6gliche Ursachen:\n -Layer nicht in Konfiguration "
                  L"eingetragen\n -Anbindung nicht innerhalb des Suchradius\n -Doppelte Symbole/ Leitungen";
  // Runs backwards because components may be removed on the way; the indexes still to come stay
  // valid.
  for (INT_PTR i = m_bauteile.GetSize() - 1; i >= 0; --i) {
    vxNetBauteil* component = m_bauteile[i];
    if (component->isFullyConnected()) {
      if (component->getMissingConnections(component->getAnschlussCount()) != 0) component->rebuildAnschluesse(false);
    } else if (component->isUnconnected()) {
      ReportTo(getReports(), kReportNote, kGasLevelUncaptured, L"Unerfasstes Bauteil",
               L"Das Bauteil wurde aufgrund offener Enden nicht erfasst.", {.point = component->getMidPoint()});
      // The report keeps no pointer to it: the component goes with its removal.
      m_bauteile.RemoveAt(i);
      delete component;
    } else if (component->allowsOpenEnds()) {
      component->rebuildAnschluesse(false);
    } else {
      vxBasePoint3dArray open;
      const int n = component->getOpenConnectionPoints(open);
      CString title;
      if (n == 1)
        title = ModuleTranslate(L"Offenes Ende.");
      else
        title.Format(ModuleTranslate(L"%d Offene Enden."), n);
      CString text;
      text.Format(L"%s\n%s", title.GetString(), ModuleTranslate(remedy).GetString());
      ReportTo(getReports(), kReportError, kLevelFirst, title, text, {.component = component, .point = open[0]});
      marks.Append(open);
    }
  }
  // The symbols are inserted after the loop, so that one guard on the main window covers all of
  // them.
  if (!marks.IsEmpty() && cad) {
    CDrawingInteractionGuard guard(cad->getMainWindow());
    for (INT_PTR i = 0; i < marks.GetSize(); ++i) cad->insertReportSymbol(marks[i], L"error");
  }
  if (wait) wait->Hide();
  // A single open end is enough to fail. m_netState then keeps its former value, so the network
  // does not count as connected.
  if (!marks.IsEmpty()) return false;
  m_netState = 3;
  return true;
}

vxNetContainer* GetNetContainer() { return GetCurrentNetContainer(); }

// The application's current container may be of another class; the class test must come before the
// cast, and callers have to expect null.
vxNetContainer* GetCurrentNetContainer() {
  vxNetObject* current = GetNetApplication()->getCurrentContainer();
  return IsObjectOfClass(current, RUNTIME_CLASS(vxNetContainer)) ? static_cast<vxNetContainer*>(current) : nullptr;
}

// The count covers the whole list, including names the caller had put in before.
int GetNetLayers(CStringList& layers) {
  if (vxNetContainer* container = GetCurrentNetContainer()) container->getNetworkLayers(layers);
  return static_cast<int>(layers.GetCount());
}

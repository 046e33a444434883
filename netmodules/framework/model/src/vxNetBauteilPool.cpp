// The component pool: its lists, the filling from drawing elements, the
// re-reading of pipes, the dimension check and the write-back of results.
#include "netframework/model/vxNetBauteilPool.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <afx/ui/winuser.h>
#include <netframework/TextHelpers.h>
#include <corebase/WaitMessage.h>
#include <netcommon/BlockNameMapper.h>
#include <netcommon/CadInterface.h>
#include <netframework/NetModule.h>
#include <netframework/ProjectTransaction.h>
#include <netframework/vxReportUtil.h>

#include "netframework/NetApplication.h"
#include "netframework/model/BauteilFactory.h"

namespace {

constexpr int kMaxMappingRetries = 3;

CADWrapper::enModuletype ModuleType() { return static_cast<CADWrapper::enModuletype>(GetNetModuleNumber()); }

// Does nothing when there is no current report list.
void ReportError(const wchar_t* title, const wchar_t* text, vxNetBauteil* component = nullptr) {
  vxReportUtil* reports = GetCurrentNetReports();
  if (!reports) return;
  ReportTo(reports, kReportError, kLevelFirst, TranslateModuleText(title), TranslateModuleText(text),
           {.component = component});
}

// The codes are the negative results of assignDimension; those without a text of their own give
// the general error.
CString DimensionErrorText(int result) {
  switch (result) {
    case -6:
      return TranslateModuleText(L"Netzberechnung nicht möglich wegen fehlerhafter Querverbindung(en)!") + L"\n" +
             TranslateModuleText(
                 L"Prüfen Sie Ihre Zeichnung (kürzeste Leitungen kleiner als Suchradius ?),\nreduzieren Sie ggf. den "
                 L"Suchradius und erfassen dann das Netz neu.");
    case -4: return TranslateModuleText(L"Kein Rohrmaterial bzw. kein Rohr in Teilstrecke");
    case -3: return TranslateModuleText(L"Angeforderte Dimension zu groß");
    case -2: return TranslateModuleText(L"Ungültige Dimensionstabelle");
    default: return TranslateModuleText(L"Unerwarteter Fehler");
  }
}

// The number of an identifier written as a handle: upper-case hexadecimal
// digits without a leading zero, at most 16. Each number stands for one text.
bool HandleKey(std::wstring_view id, uint64_t& key) {
  // A leading zero is refused, which includes "0" itself, because "0A" and "A" would give the same
  // number. Sixteen digits are the most that fit into 64 bits.
  if (id.empty() || id.size() > 16 || id[0] == L'0') return false;
  key = 0;
  for (const wchar_t c : id) {
    uint64_t digit = 0;
    if (c >= L'0' && c <= L'9')
      digit = static_cast<uint64_t>(c - L'0');
    else if (c >= L'A' && c <= L'F')
      digit = static_cast<uint64_t>(c - L'A' + 10);
    else
      return false;
    // For "1A3" the key goes 1, 26, 419. A lower-case "1a3" is refused above and ends up in the
    // text index. After a refusal the key may be partly filled and must not be used.
    key = key << 4 | digit;
  }
  return true;
}

}  // namespace

// The parent is deleted unless m_keepParent is set. The virtuals are not deleted here.
parentAndVirtuals::~parentAndVirtuals() {
  if (m_keepParent == 0) delete m_parent;
}

void parentAndVirtuals::dropVirtuals(const std::unordered_set<const vxNetBauteil*>& gone) {
  INT_PTR kept = 0;
  for (INT_PTR i = 0; i < m_virtuals.GetSize(); ++i)
    if (!gone.count(m_virtuals[i])) m_virtuals[kept++] = m_virtuals[i];
  m_virtuals.SetSize(kept);
}

vxNetBauteilPool::vxNetBauteilPool() = default;

// Both calls are needed, as clear leaves m_parents alone.
vxNetBauteilPool::~vxNetBauteilPool() {
  deleteParentsAndVirtuals();
  clear();
}

// The pool owns what is in m_components and deletes it. The subnet lists only point to components,
// so they are just emptied, and both indexes go with them to leave no pointer behind.
void vxNetBauteilPool::clear() {
  m_cursor = 0;
  m_reserved = 0;
  m_extents = vxBaseExtents();
  for (INT_PTR i = 0; i < m_components.GetSize(); ++i) delete m_components[i];
  m_components.RemoveAll();
  m_subnetStarts.RemoveAll();
  m_subnetEnds.RemoveAll();
  m_byHandle.clear();
  m_byId.clear();
}

void vxNetBauteilPool::deleteParentsAndVirtuals() {
  for (INT_PTR i = 0; i < m_parents.GetSize(); ++i) {
    delete m_parents[i];
    m_parents[i] = nullptr;
  }
  m_parents.RemoveAll();
}

// Identifiers that read as handles are looked up by number, all others by text. entryFor and
// eraseEntry decide with the same HandleKey, so an identifier is always found in the map it was
// put into.
vxNetBauteilPool::IdEntry* vxNetBauteilPool::findEntry(std::wstring_view id) const {
  uint64_t key = 0;
  if (HandleKey(id, key)) {
    auto it = m_byHandle.find(key);
    return it == m_byHandle.end() ? nullptr : const_cast<IdEntry*>(&it->second);
  }
  auto it = m_byId.find(id);
  return it == m_byId.end() ? nullptr : const_cast<IdEntry*>(&it->second);
}

// Creates an empty entry if there is none; the caller has to fill it, as findBauteil returns its
// first pointer.
vxNetBauteilPool::IdEntry& vxNetBauteilPool::entryFor(std::wstring_view id) {
  uint64_t key = 0;
  if (HandleKey(id, key)) return m_byHandle[key];
  auto it = m_byId.find(id);
  return it != m_byId.end() ? it->second : m_byId.emplace(std::wstring(id), IdEntry()).first->second;
}

void vxNetBauteilPool::eraseEntry(std::wstring_view id) {
  uint64_t key = 0;
  if (HandleKey(id, key)) {
    m_byHandle.erase(key);
  } else if (auto it = m_byId.find(id); it != m_byId.end()) {
    m_byId.erase(it);
  }
}

// Several components may share an identifier: the first one added stays in first, later ones
// follow in more in the order they were added.
void vxNetBauteilPool::indexAdd(vxNetBauteil* component) {
  IdEntry& entry = entryFor(component->getId().GetString());
  if (entry.first)
    entry.more.push_back(component);
  else
    entry.first = component;
}

// Must run while the component is alive and still has the identifier it was added with. With A in
// first and B, C in more, removing A moves B up and leaves C in more. An entry without components
// is erased, so first is not left null.
void vxNetBauteilPool::indexRemove(vxNetBauteil* component) {
  const std::wstring_view id(component->getId().GetString());
  IdEntry* entry = findEntry(id);
  if (!entry) return;
  std::erase(entry->more, component);
  if (entry->first != component) return;
  if (entry->more.empty()) {
    eraseEntry(id);
    return;
  }
  entry->first = entry->more.front();
  entry->more.erase(entry->more.begin());
}

// The pool takes ownership. There is no check for duplicates, and a pointer added twice would be
// deleted twice by clear.
bool vxNetBauteilPool::addBauteil(vxNetBauteil* component) {
  if (!component) return false;
  m_components.Add(component);
  indexAdd(component);
  return true;
}

// If several components share the identifier, the one that findBauteil returns goes and the others
// stay. The component is deleted, so a pointer held by the caller is no longer valid afterwards.
bool vxNetBauteilPool::removeBauteilById(const CString& id) {
  vxNetBauteil* component = findBauteil(id);
  if (!component) return false;
  for (INT_PTR i = 0; i < m_components.GetSize(); ++i) {
    if (m_components[i] != component) continue;
    m_components.RemoveAt(i);
    break;
  }
  indexRemove(component);
  delete component;
  return true;
}

bool vxNetBauteilPool::removeBauteil(vxNetBauteil* component) {
  return component && removeBauteilById(component->getId());
}

// With a shared identifier this is the entry's first component: the earliest added, or after
// sortByNumber the one sorted first.
vxNetBauteil* vxNetBauteilPool::findBauteil(const CString& id) const {
  const IdEntry* entry = findEntry(id.GetString());
  return entry ? entry->first : nullptr;
}

// Searches m_subnetStarts one by one; the identifier index is not used.
vxNetBauteil* vxNetBauteilPool::findBauteilInSecondArray(const CString& id) const {
  for (INT_PTR i = 0; i < m_subnetStarts.GetSize(); ++i)
    if (m_subnetStarts[i] && m_subnetStarts[i]->getId() == id) return m_subnetStarts[i];
  return nullptr;
}

// Starts a walk with the one cursor of the pool, so two walks cannot be nested.
vxNetBauteil* vxNetBauteilPool::firstBauteil() {
  m_cursor = 0;
  return m_components.GetSize() > 0 ? m_components[0] : nullptr;
}

// Advances before reading: without a call of firstBauteil before it, a walk from cursor 0 would
// miss the first component. Null marks the end.
vxNetBauteil* vxNetBauteilPool::nextBauteil() {
  ++m_cursor;
  return m_cursor >= 0 && m_cursor < m_components.GetSize() ? m_components[m_cursor] : nullptr;
}

void vxNetBauteilPool::unhighlightAll() {
  for (INT_PTR i = 0; i < m_components.GetSize(); ++i) m_components[i]->unhighlight();
}

// The stable sort keeps components of equal number in their previous order.
void vxNetBauteilPool::sortByNumber() {
  std::vector<vxNetBauteil*> items(m_components.GetData(), m_components.GetData() + m_components.GetSize());
  std::stable_sort(items.begin(), items.end(),
                   [](const vxNetBauteil* a, const vxNetBauteil* b) { return a->getNumber() < b->getNumber(); });
  for (size_t i = 0; i < items.size(); ++i) m_components[static_cast<INT_PTR>(i)] = items[i];
  // Identifiers held by several components list them in the new order.
  std::unordered_set<const IdEntry*> shared;
  // Entries with a single component do not depend on the order and are left alone. Shared ones are
  // emptied but stay in their map, so their addresses in the set remain good for the lookup below.
  const auto forget = [&shared](IdEntry& entry) {
    if (entry.more.empty()) return;
    entry.first = nullptr;
    entry.more.clear();
    shared.insert(&entry);
  };
  for (auto& [key, entry] : m_byHandle) forget(entry);
  for (auto& [id, entry] : m_byId) forget(entry);
  if (shared.empty()) return;
  // Adding again in sorted order puts the component with the lowest number into first.
  for (vxNetBauteil* component : items)
    if (shared.count(findEntry(component->getId().GetString()))) indexAdd(component);
}

// Compares pointers, not identifiers; null if the component was not replaced by virtuals.
const parentAndVirtuals* vxNetBauteilPool::getVirtualsOfParent(const vxNetBauteil* parent) const {
  for (INT_PTR i = 0; i < m_parents.GetSize(); ++i)
    if (m_parents[i] && m_parents[i]->getParent() == parent) return m_parents[i];
  return nullptr;
}

void vxNetBauteilPool::reloadPipeData() {
  for (INT_PTR i = 0; i < m_components.GetSize(); ++i) {
    vxNetBauteil* component = m_components[i];
    if (!component->isRohr()) continue;
    component->setRohrSystem(nullptr);
    component->reloadPipeData();
  }
}

void ReportDimensionFailure(vxNetBauteil* component, int code) {
  if (vxReportUtil* reports = GetCurrentNetReports())
    ReportTo(reports, kReportError, kLevelFirst, TranslateModuleText(L"Nennweite konnte nicht gesetzt werden"),
             DimensionErrorText(code), {.installation = GetDimensionReportInstallation(), .component = component});
}

// Null entries are skipped.
void SetVisitedInList(const vxNetBauteilArray& components, bool visited) {
  for (INT_PTR i = 0; i < components.GetSize(); ++i)
    if (components[i]) components[i]->setVisited(visited);
}

// A failure does not stop the loop, so one run reports every component that failed. The result is
// false if there was at least one.
bool vxNetBauteilPool::assignDimensions() {
  bool ok = true;
  for (INT_PTR i = 0; i < m_components.GetSize(); ++i) {
    vxNetBauteil* component = m_components[i];
    const int result = component->assignDimension();
    // The results -1 and -5 are passed over without a report and do not count as failures.
    if (result >= 0 || result == -1 || result == -5) continue;
    ok = false;
    ReportDimensionFailure(component, result);
  }
  return ok;
}

// Writes the records of all components and replaced pipes inside one project transaction. False
// means that nothing was written, because the pool is empty or the transaction could not be
// opened.
bool vxNetBauteilPool::saveResults() {
  const INT_PTR count = m_components.GetSize();
  if (count == 0) return false;
  CProjectTransaction transaction(kTransactionRollBack, false);
  if (transaction.failed()) return false;  // the host refused: nothing may change
  CWaitMessage* wait = GetWaitMessage(nullptr);
  if (wait) wait->Show(TranslateModuleText(L"Ergebnisse in Bauteilen speichern..."), 0);
  const vxFilerTypeArray kinds = ComponentRecordKinds();
  float percent = 0.0f;
  // The empty pool has returned above, so there is no division by zero. With 8 components the step
  // is 12.5 and the display shows 12, 25, 37; the sum is kept as a float so that the fractions are
  // not lost.
  const float step = 100.0f / static_cast<float>(count);
  for (INT_PTR i = count - 1; i >= 0; --i) {
    m_components[i]->saveXData(kinds);
    percent += step;
    if (wait) wait->SetProzent(static_cast<int>(percent));
  }
  // A pipe replaced by pieces keeps its own records.
  for (INT_PTR i = 0; i < m_parents.GetSize(); ++i) {
    vxNetBauteil* pipe = m_parents[i] ? m_parents[i]->getParent() : nullptr;
    if (!pipe) continue;
    // The pipe is prepared from its pieces before its records are written; the other way round the
    // preparation would not reach the drawing.
    PrepareReplacedPipeForSave(pipe, m_parents[i]->getVirtuals());
    pipe->saveXData(kinds);
  }
  if (wait) wait->Hide();
  // The commit is requested only after the last record has been written.
  transaction.end(kTransactionCommit, 1);
  return true;
}

// Unlike saveResults this opens no transaction, shows no progress and leaves out the replaced
// pipes.
void vxNetBauteilPool::saveAllBauteile() {
  const vxFilerTypeArray kinds = ComponentRecordKinds();
  for (INT_PTR i = 0; i < m_components.GetSize(); ++i) m_components[i]->saveXData(kinds);
}

int vxNetBauteilPool::fillFromDrawing(const CStringArray& ids) { return fillFromDrawing(ids, 0); }

// Returns 1 if at least one component was made, 0 if none and -1 if the user cancelled. The old
// content is cleared first, so after a cancel the pool is empty. The depth counts the repeats
// after a changed block mapping.
int vxNetBauteilPool::fillFromDrawing(const CStringArray& ids, int depth) {
  clear();
  const CADWrapper::enModuletype module = ModuleType();
  CBlockNameMapper::resetProject(module);
  if (ids.GetSize() == 0) {
    ReportError(L"Keine Netzbauteile gefunden.",
                L"Zu dieser Rodevuzeberechnung wurden keine passenden Netzbauteile gefunden!");
    return 0;
  }
  CADWrapper* cad = CadInterface::Get();
  CWaitMessage* wait = GetWaitMessage(nullptr);
  if (wait) wait->Show(TranslateModuleText(L"Bauteile erfassen..."), 0);

  // New components are collected here and not yet in the pool, so each early exit has to delete
  // them through dropMade.
  vxNetBauteilArray made;
  const auto dropMade = [&made] {
    for (INT_PTR i = 0; i < made.GetSize(); ++i) delete made[i];
    made.RemoveAll();
  };
  const INT_PTR count = ids.GetSize();
  for (INT_PTR i = 0; i < count; ++i) {
    if (cad && cad->isCancelRequested()) {
      dropMade();
      return -1;
    }
    // The count is not zero here, as an empty list has returned above. The fourth of 8 elements
    // shows 37.
    if (wait) wait->SetProzent(static_cast<int>(i * 100 / count));
    const CString& id = ids[i];
    if (id.IsEmpty()) continue;
    // The host derives the data of some components (their connections
    // among them) here: it must come before the factory looks at them.
    CString first, second, third;
    const bool prepared = cad && cad->prepareNetworkCapture(id, first, second, third);
    vxNetBauteil* component = CreateBauteilFromElement(GetBauteilFactoryMap(), id, false);
    // Elements from which the factory makes nothing are passed over without a report.
    if (!component) continue;
    if (prepared) TakeHostCaptureTexts(component, first, second, third);
    made.Add(component);
  }

  // The high bit of GetKeyState says that the key is down; the low bit is only its toggle state.
  const bool ctrl = (GetKeyState(VK_CONTROL) & 0x8000) != 0;
  // Failed block names open the dialog at depth 0, 1 and 2 but no longer at 3, which bounds the
  // repeats. A held Ctrl key opens it regardless of failures and depth.
  if ((CBlockNameMapper::getFailureCount(module) > 0 && depth < kMaxMappingRetries) || ctrl) {
    const bool wasShown = wait && wait->IsShown();
    if (wasShown) wait->Hide();
    if (CBlockNameMapper::showMapDialog(module, ctrl)) {
      // The components were made with the old mapping, so they and the reports go, and the whole
      // capture runs again. The inner call fills the pool, and its result is passed on.
      dropMade();
      if (vxReportUtil* reports = GetCurrentNetReports()) reports->removeReports(nullptr);
      const int inner = fillFromDrawing(ids, depth + 1);
      if (wasShown) wait->Show();
      return inner;
    }
    if (wasShown) wait->Show();
  }

  m_byHandle.reserve(static_cast<size_t>(made.GetSize()));
  // From here on the pool owns the components, and dropMade must no longer be called.
  for (INT_PTR i = 0; i < made.GetSize(); ++i) addBauteil(made[i]);
  if (m_components.GetSize() > 0) {
    // The mappings are saved only when the capture has produced at least one component.
    CBlockNameMapper::saveMappings(module, true, false);
    return 1;
  }
  ReportError(L"Keine Netzbauteile generiert.",
              L"Aus den erfassten Elementen konnten keine passenden Netzbauteile erzeugt werden!");
  return 0;
}

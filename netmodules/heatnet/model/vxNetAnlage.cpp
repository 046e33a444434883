// The heating installation: ownership of its sections, flow paths and topology parts, its
// searches, the values taken from its sources and the calculation passes.
#include "netmodel/vxNetAnlage.h"

#include <algorithm>

#include <corebase/StringFormat.h>
#include <netframework/CurrentReports.h>
#include <netframework/ModuleFunctions.h>
#include <netframework/TextHelpers.h>
#include <netframework/vxDbXDataFiler.h>
#include <netframework/vxReportUtil.h>

#include "heatnet/TypeCodes.h"
#include "netmodel/CHzTemperaturPaar.h"

namespace {

// The flow paths a search walks: the installation's own, or those of all independent sections.
vxNetFliesswegArray SearchPaths(const vxNetAnlage& installation, bool independent) {
  // The array returned is a copy of the pointers only. The paths still belong to the installation
  // or its independent sections and must not be deleted through it.
  if (!independent) return vxNetFliesswegArray(installation.getFliesswege());
  vxNetFliesswegArray paths;
  // Joined section by section, which is the order that getIndependentFliesswegAt counts in.
  for (const vxHzIndependSection* part : installation.getIndependSections())
    for (vxNetFliessweg* path : part->getFliesswege()) paths.Add(path);
  return paths;
}

// Consumer paths first, then the others; the first path that matches.
template <class Match>
bool FindPath(const vxNetAnlage& installation, bool independent, vxNetFliessweg*& found, Match match) {
  const vxNetFliesswegArray paths = SearchPaths(installation, independent);
  // The consumer test stands before the match, so a path is matched in only one of the two passes.
  // If a non-consumer path A precedes a consumer path B and both match, B is the answer. Without a
  // match, found is left untouched.
  for (int pass = 0; pass < 2; ++pass)
    for (vxNetFliessweg* path : paths)
      if (path->isConsumerPath() == (pass == 0) && match(*path)) {
        found = path;
        return true;
      }
  return false;
}

}  // namespace

vxNetAnlage::vxNetAnlage() : m_graph(this) {}

// Result lines go first and flow paths before the sections they refer to, so nothing is deleted
// while an object that points to it is still to be torn down.
vxNetAnlage::~vxNetAnlage() {
  m_resultLines.reset();
  for (vxNetFliessweg* path : m_paths) delete path;
  m_paths.RemoveAll();
  for (vxNetTeilstrecke* section : m_sections) delete section;
  m_sections.RemoveAll();
  for (vxHzIndependSection* part : m_independent) delete part;
  m_independent.RemoveAll();
  deleteBypasses();
}

// Emptying the array after the deletes lets this run more than once; the destructor's call then
// finds nothing left to delete.
void vxNetAnlage::deleteBypasses() {
  for (HzBypass* node : m_bypasses) delete node;
  m_bypasses.RemoveAll();
}

// The installation takes ownership and deletes the path in its destructor. The path must therefore
// come from new, must not be null and may be added only once.
void vxNetAnlage::addFliessweg(vxNetFliessweg* path) {
  path->setAnlage(this);
  m_paths.Add(path);
}

// Walks the components through their sections and takes the first with this number. On false the
// caller's pointer keeps its old value.
bool vxNetAnlage::findBauteil(int32_t number, vxNetBauteil*& component) {
  for (vxNetTeilstrecke* section : m_sections)
    for (vxNetBauteil* c : section->getBauteile())
      if (c->getNumber() == number) {
        component = c;
        return true;
      }
  return false;
}

bool vxNetAnlage::findBauteilById(const CString& id, vxNetBauteil*& component) {
  for (vxNetTeilstrecke* section : m_sections)
    if (section->findBauteil(id, component)) return true;
  return false;
}

// The component pointer is needed only for the section's own search and is dropped; the caller
// gets the first section that knows the id.
bool vxNetAnlage::findTeilstreckeByBauteilId(const CString& id, vxNetTeilstrecke*& found) {
  vxNetBauteil* component = nullptr;
  for (vxNetTeilstrecke* section : m_sections)
    if (section->findBauteil(id, component)) {
      found = section;
      return true;
    }
  return false;
}

bool vxNetAnlage::findTeilstrecke(int32_t number, vxNetTeilstrecke*& found) {
  for (vxNetTeilstrecke* section : m_sections)
    if (section->getNumber() == number) {
      found = section;
      return true;
    }
  return false;
}

// A path counts as a match when one of its sections finds the id. FindPath decides between several
// matches, so a consumer path wins over an earlier path of another kind.
bool vxNetAnlage::findFliesswegByBauteilId(const CString& id, vxNetFliessweg*& path, bool independent) {
  return FindPath(*this, independent, path, [&id](const vxNetFliessweg& p) {
    vxNetBauteil* component = nullptr;
    for (const vxNetTeilstrecke* section : p.getTeilstrecken())
      if (section->findBauteil(id, component)) return true;
    return false;
  });
}

bool vxNetAnlage::findFliesswegByTeilstrecke(const vxNetTeilstrecke* section, vxNetFliessweg*& path, bool independent) {
  return FindPath(*this, independent, path,
                  [section](const vxNetFliessweg& p) { return p.containsTeilstrecke(section); });
}

bool vxNetAnlage::findFliesswegByBauteil(const vxNetBauteil* component, vxNetFliessweg*& path, bool independent) {
  return FindPath(*this, independent, path,
                  [component](const vxNetFliessweg& p) { return p.containsBauteil(component); });
}

// Unlike the other path searches, this one does not prefer consumer paths: the first path with the
// number is returned.
bool vxNetAnlage::findFliesswegBy(int32_t number, vxNetFliessweg*& path, bool independent) {
  for (vxNetFliessweg* p : SearchPaths(*this, independent))
    if (p->getNumber() == number) {
      path = p;
      return true;
    }
  return false;
}

// The installation's own name counts only while it has no source. With sources the first non-empty
// name among them is taken, and if none has one the result is empty.
CString vxNetAnlage::getDisplayName() const {
  if (m_sources.IsEmpty()) return m_name;
  for (const vxNetBauteil* source : m_sources) {
    const CString name = source->getAnlagenName();
    if (!name.IsEmpty()) return name;
  }
  return CString();
}

// The name goes to the installation and to all sources, because getDisplayName reads the sources
// first. Each source is saved straight away, so the name also reaches its stored records.
void vxNetAnlage::setDisplayName(const CString& name) {
  m_name = name;
  vxFilerTypeArray kinds;
  for (Vexaro::FilerType k : {Vexaro::ftBauteil, Vexaro::ftAnschluss, Vexaro::ftMaterial}) kinds.Add(k);
  for (vxNetBauteil* source : m_sources) {
    source->setAnlagenName(name);
    source->saveXData(kinds);
  }
}

// The first source speaks for the whole installation; -1 means no source, the same answer the
// component base gives by default.
int vxNetAnlage::getFluidIndex() const { return m_sources.IsEmpty() ? -1 : m_sources[0]->getFluidIndex(); }

double vxNetAnlage::getSupplyTemperature() const {
  CHzTemperaturPaar pair;
  // The emptiness test has to come first, as it guards the access to element 0. A source that
  // supplies no temperatures gives 0.0, just like a missing source.
  return !m_sources.IsEmpty() && m_sources[0]->getTemperatures(pair) ? pair.supply : 0.0;
}

double vxNetAnlage::getReturnTemperature() const {
  CHzTemperaturPaar pair;
  return !m_sources.IsEmpty() && m_sources[0]->getTemperatures(pair) ? pair.ret : 0.0;
}

// Looks only at the sections of the installation's first flow path: heat flows of 12000, 8000 and
// 15000 there give 15000. Without a path the result is 0.
double vxNetAnlage::getMaxHeatFlow() const {
  double largest = 0.0;
  if (m_paths.IsEmpty()) return largest;
  for (const vxNetTeilstrecke* s : m_paths[0]->getTeilstrecken())
    largest = std::max(largest, s->getFlux().getHeatFlowGlz(-1));
  return largest;
}

double vxNetAnlage::getMaxMassFlow() const {
  double largest = 0.0;
  if (m_paths.IsEmpty()) return largest;
  for (const vxNetTeilstrecke* s : m_paths[0]->getTeilstrecken())
    largest = std::max(largest, s->getFlux().getMassFlowGlz(-1));
  return largest;
}

// Adds to the box it is given without resetting it. The result is true even without sections, so
// it does not tell whether the box has grown.
bool vxNetAnlage::getExtents(vxBaseExtents& box) const {
  for (const vxNetTeilstrecke* s : m_sections) s->addToExtents(box);
  return true;
}

// Treats the paths of all independent sections as one numbered row. With parts of 3 and 2 paths,
// index 4 skips the first part, becomes 1 and gives the second path of the second part; index 5
// gives null.
vxNetFliessweg* vxNetAnlage::getIndependentFliesswegAt(int32_t index) const {
  if (index < 0) return nullptr;
  for (const vxHzIndependSection* part : m_independent) {
    const INT_PTR count = part->getFliesswege().GetSize();
    if (index < count) return part->getFliesswege()[index];
    index -= static_cast<int32_t>(count);
  }
  return nullptr;
}

// The upper bound for the index of getIndependentFliesswegAt; the installation's own paths are not
// included.
int32_t vxNetAnlage::countIndependentFlowPaths() const {
  int32_t count = 0;
  for (const vxHzIndependSection* part : m_independent) count += static_cast<int32_t>(part->getFliesswege().GetSize());
  return count;
}

int32_t vxNetAnlage::getConsumerPathCount() const {
  int32_t count = 0;
  for (const vxHzIndependSection* part : m_independent) count += part->getConsumerPathCount();
  return count;
}

void vxNetAnlage::collectBauteilIds(CStringArray& ids) const {
  // Runs from the last component to the first and appends to the ids already in the array. An
  // empty component list ends the loop at once.
  for (INT_PTR i = m_bauteile.GetSize(); i-- > 0;) ids.Add(m_bauteile[i]->getId());
}

// The list is built on the first request and shared from then on, so later changes to the
// components show up only after m_elementIds has been emptied. It is completed before it is
// stored, and callers get it as const.
std::shared_ptr<const CStringArray> vxNetAnlage::getElementIds() const {
  if (!m_elementIds) {
    auto ids = std::make_shared<CStringArray>();
    collectBauteilIds(*ids);
    m_elementIds = std::move(ids);
  }
  return m_elementIds;
}

void vxNetAnlage::takeStoredSectionValues() {
  for (vxNetTeilstrecke* s : m_sections) s->takeStoredValues();
}

// Names the reason for the result codes -4, -3 and -2; other codes that reach this point are
// reported as unexpected.
void vxNetAnlage::reportDimensionFailure(vxNetBauteil* component, int16_t result) {
  const wchar_t* reason = result == -4   ? L"Kein Rohrmaterial bzw. kein Rohr in Teilstrecke"
                          : result == -3 ? L"Dimension zu groß"
                          : result == -2 ? L"Ungültige Dimensionstabelle"
                                         : L"Unerwarteter Fehler";
  CString text;
  text.Format(L"%s %s (Nr. %d)", TranslateModuleText(L"Fehler beim Zurücksetzen der Dimensionen:").GetString(),
              component->getDisplayName().GetString(), static_cast<int>(component->getNumber()));
  text += L"\n -" + TranslateModuleText(reason);
  ReportTo(kReportError, kLevelSecond, TranslateModuleText(L"Fehlerhafte Dimensionsdaten"), text,
           {.installation = this, .component = component});
}

bool vxNetAnlage::resetDimensions() {
  bool ok = true;
  for (vxNetTeilstrecke* s : m_sections)
    for (vxNetBauteil* c : s->getBauteile()) {
      const int16_t result = c->fitDimension();
      // Results from 0 upwards are accepted, among them the 5100 of the component base, and -1 and
      // -5 pass without a report. Anything else is reported, but the loop goes on so that one run
      // names all failing components.
      if (result >= 0 || result == -1 || result == -5) continue;
      reportDimensionFailure(c, result);
      ok = false;
    }
  return ok;
}

void vxNetAnlage::runCheckPasses() {
  // The section losses are computed anew around each check, so that every step reads losses that
  // match what the step before left behind.
  auto prepare = [this] {
    for (vxNetTeilstrecke* s : m_sections) s->calculatePressureLoss();
  };
  prepare();
  // Components of type HZ_ABSPERRARMATUR are checked alone first, and the losses are refreshed
  // before the full pass further down checks them again with the others.
  for (vxNetTeilstrecke* s : m_sections)
    for (vxNetBauteil* c : s->getBauteile())
      if (c->getTypeCode() == HZ_ABSPERRARMATUR) c->checkArrangement();
  prepare();
  // Radiators and plain throttles learn the loss of the circuit their valve authority refers to.
  if (m_statistics.get(7) > 0)
    for (vxHzIndependSection* part : m_independent) part->setRadiatorPressures();
  for (vxNetTeilstrecke* s : m_sections)
    for (vxNetBauteil* c : s->getBauteile()) c->checkArrangement();
  prepare();
}

void vxNetAnlage::selectAllArmaturen() {
  for (INT_PTR i = m_bauteile.GetSize(); i-- > 0;) m_bauteile[i]->selectArmatur();
}

// The visited marks are cleared on all components before the first part is balanced, so no part
// starts with marks from an earlier run.
bool vxNetAnlage::balanceIndependentSections() {
  for (vxNetBauteil* c : m_bauteile) c->setVisited(false);
  bool ok = true;
  // The call stands left of && so that each part is balanced even after one has failed; the other
  // way round, the first failure would skip the remaining parts.
  for (vxHzIndependSection* part : m_independent) ok = part->balance() && ok;
  return ok;
}

void vxNetAnlage::prepareCalculation() {
  // Dimensions are adjusted before the loss that depends on them is computed, and the paths are
  // summed only once all sections are done, since they add up the sections' values.
  for (vxNetTeilstrecke* s : m_sections) {
    s->adjustDimensions();
    s->calculatePressureLoss();
  }
  for (vxNetFliessweg* path : m_paths) path->sumSections(-1);
  for (vxHzIndependSection* part : m_independent)
    for (vxNetFliessweg* path : part->getFliesswege()) path->sumSections(-1);
}

// Uses the same numbering as getIndependentFliesswegAt, so the result can be passed back to it. A
// null path, or one found only among the installation's own paths, gives -1.
int vxNetAnlage::indexOfFliessweg(const vxNetFliessweg* path) const {
  if (!path) return -1;
  const int32_t count = countIndependentFlowPaths();
  for (int32_t i = 0; i < count; ++i)
    if (getIndependentFliesswegAt(i) == path) return i;
  return -1;
}

int vxNetAnlage::indexOfTeilstrecke(const vxNetTeilstrecke* section) const {
  // The null test in the loop condition makes a null section end at -1 without any comparison.
  for (INT_PTR i = 0; section && i < m_sections.GetSize(); ++i)
    if (m_sections[i] == section) return static_cast<int>(i);
  return -1;
}

int vxNetAnlage::indexOfBauteil(const vxNetBauteil* component) const {
  for (INT_PTR i = 0; component && i < m_bauteile.GetSize(); ++i)
    if (m_bauteile[i] == component) return static_cast<int>(i);
  return -1;
}

// Edits the first source on behalf of the installation. Without a source the user gets a message
// and the result is 0; otherwise the dialog's answer is passed through.
INT_PTR vxNetAnlage::showSettingsDialog(CWnd* parent) {
  vxNetBauteil* central = m_sources.GetSize() > 0 ? m_sources[0] : nullptr;
  if (!central) {
    ShowModuleMessageBox(TranslateModuleText(L"Kein Zentralbauteil vorhanden!"), MB_OK | MB_ICONINFORMATION);
    return 0;
  }
  const INT_PTR answer = central->showPropertiesDialog(parent);
  // Only an answer of 1, the value of IDOK, writes the records; a cancelled dialog leaves the
  // stored data as it was.
  if (answer == 1) {
    vxFilerTypeArray kinds;
    for (Vexaro::FilerType k : {Vexaro::ftBauteil, Vexaro::ftAnschluss, Vexaro::ftMaterial}) kinds.Add(k);
    central->saveXData(kinds);
  }
  return answer;
}

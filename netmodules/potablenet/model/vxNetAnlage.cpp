// The installation: lookups, lowered-operation settings, the dimension check,
// the section pass, the tapping-point summary and the marking of flow paths.
#include "netmodel/vxNetAnlage.h"

#include <cmath>
#include <string_view>

#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netframework/NetModule.h>
#include <netframework/TextHelpers.h>
#include <netframework/model/AnlagenHelpers.h>
#include <netframework/vxReportUtil.h>

#include "netmodel/TwBauteile.h"
#include "netmodel/vxNetFliessweg.h"
#include "netmodel/vxNetIterator.h"
#include "netmodel/vxNetTeilstrecke.h"
#include "netmodel/vxZirkAnlage.h"
#include "hydraulics/SectionMemo.h"
#include "sizing/WalkAhead.h"

// Finds the components, sections and flow paths of an installation by number, identifier or type,
// and runs the steps that work on whole lists of them. The section pass lets a memo calculate or
// reuse the sections and only then accumulates the flow paths. Searches go through the lists in a
// fixed order, and the first match wins. Lowered-operation settings are read from the water heater
// at each call, not kept here. Tapping-point records, owned records, the section memo and the text
// lines belong to the installation and go with it.
IMPLEMENT_DYNCREATE(vxNetAnlage, vxNetObject)

namespace {

constexpr const wchar_t* kMarkVariable = L"MARKIEREN_1988";
constexpr const wchar_t* kMarkLayer = L"REPORT_TW";
constexpr double kMarkWidth = 0.7;  // mm

// Consumer subtypes and their kind texts.
struct FixtureKind {
  int32_t subtype;
  const wchar_t* text;
};
constexpr FixtureKind kFixtureKinds[] = {
    {50800, L"Waschtisch"},    {50801, L"Dusche"},    {50802, L"Spüle"}, {50803, L"Bidet"},         {50804, L"Urinal"},
    {50805, L"Auslaufventil"}, {50806, L"Badewanne"}, {50807, L"WC"},    {50808, L"Waschmaschine"},
};

CString FixtureKindText(int32_t subtype) {
  for (const FixtureKind& kind : kFixtureKinds)
    if (kind.subtype == subtype) return TranslateModuleText(kind.text);
  // A subtype outside the table still gets a text, the general one for consumers.
  return TranslateModuleText(L"Verbraucher");
}

// The flows are compared exactly, so values that differ only in the last digit make separate
// records. Count, sum and text are left out because they follow from the grouping.
bool SameFlows(const vxNetAnlage::EntnahmestellePrintData& a, const vxNetAnlage::EntnahmestellePrintData& b) {
  return a.fixtureKind == b.fixtureKind && a.kalt == b.kalt && a.warm == b.warm && a.normKalt == b.normKalt &&
         a.normWarm == b.normWarm;
}

// Ascending by kind, then the four flows.
bool Smaller(const vxNetAnlage::EntnahmestellePrintData& a, const vxNetAnlage::EntnahmestellePrintData& b) {
  // Each field decides only when the ones before it are equal. Two equal records are not smaller
  // either way, which sortEntnahmestellen relies on to keep their order.
  if (a.fixtureKind != b.fixtureKind) return a.fixtureKind < b.fixtureKind;
  if (a.kalt != b.kalt) return a.kalt < b.kalt;
  if (a.warm != b.warm) return a.warm < b.warm;
  if (a.normKalt != b.normKalt) return a.normKalt < b.normKalt;
  return a.normWarm < b.normWarm;
}

// The codes -1 and -5 do not arrive here, because checkDimensions passes over them; negative codes
// without a text of their own, such as -4, get the general one.
CString DimensionCheckText(int result) {
  switch (result) {
    case -2: return TranslateModuleText(L"Ungültige Dimensionstabelle");
    case -3: return TranslateModuleText(L"Dimension zu groß");
    case -6:
      return TranslateModuleText(L"Netzberechnung nicht möglich wegen fehlerhafter Querverbindung(en)!") + L"\n" +
             TranslateModuleText(
                 L"Prüfen Sie Ihre Zeichnung (kürzeste Leitungen kleiner als Suchradius ?),\nreduzieren Sie ggf. den "
                 L"Suchradius und erfassen dann das Netz neu.");
    default: return TranslateModuleText(L"Unerwarteter Fehler");
  }
}

const TwWassererwaermer* Heater(const vxNetAnlage& installation) {
  // Only the first component with the heater's type code is looked at; if there is none, or it is
  // of another class, the result is null.
  return dynamic_cast<const TwWassererwaermer*>(installation.findBauteilByType(BT_WASSERERWAERMER));
}

// The name of an installation without one of its own, its pattern translated again when the module or
// the translations change: every report names its installation. Made from the German pattern, the name
// of the number asked last is kept (its "%d" does not depend on the locale).
CString UnnamedInstallationName(int32_t number) {
  static constexpr const wchar_t* kPattern = L"Trinkwasseranlage Nr. %d";
  thread_local struct {
    ModuleTranslationsSeen seen;
    CString pattern;
    bool german = false;  // the pattern is kPattern
    bool named = false;   // `name` is that of `number`
    int32_t number = 0;
    CString name;
  } memo;
  // This test must come before the kept name is used: after a change of module or translations
  // both the pattern and the name are stale.
  if (memo.seen.changed()) {
    memo.pattern = TranslateModuleText(kPattern);
    memo.german = memo.pattern.str() == std::wstring_view(kPattern);
    memo.named = false;
  }
  if (memo.german && memo.named && memo.number == number) return memo.name;
  CString name;
  name.Format(memo.pattern, number);
  // A name from another pattern is not kept and is formatted again at each call.
  if (memo.german) {
    memo.name = name;
    memo.number = number;
    memo.named = true;
  }
  return name;
}

}  // namespace

void vxNetAnlage::CalculationSummary::clear() {
  design = DesignValues();
  stageDesign[0] = stageDesign[1] = DesignValues();
  text.Empty();
  firstGroup.RemoveAll();
  secondGroup.RemoveAll();
  unguenstigste.RemoveAll();
  for (int stage = 0; stage < 2; ++stage) {
    stageUnguenstigste[stage].RemoveAll();
    stageText[stage].Empty();
  }
}

vxNetAnlage::vxNetAnlage() = default;

vxNetAnlage::~vxNetAnlage() {
  m_textLines.reset();
  clearOwnedRecords();
  deleteEntnahmestellen();
}

void vxNetAnlage::setVisited(bool visited) {
  for (INT_PTR i = m_bauteile.GetSize() - 1; i >= 0; --i)
    if (m_bauteile[i]) m_bauteile[i]->setVisited(visited);
}

// A true result also proves that there is a heater: isUfcFlagSet and getUfcMode dereference it
// without a further test, so the null check here must stay.
bool vxNetAnlage::hasUfcData() const {
  const TwWassererwaermer* heater = Heater(*this);
  if (!heater) return false;
  const TwWassererwaermer::UFCData& data = heater->getUFCData();
  return data.enabled && (data.stufe1.on || data.stufe2.on);
}

bool vxNetAnlage::isUfcFlagSet() const { return hasUfcData() && Heater(*this)->hasAbsenkbetrieb(); }

// The result counts the stages that are on and does not name one: with only stage 2 on it is 1,
// with both on it is 2, and without usable data 0.
int vxNetAnlage::getUfcMode() const {
  if (!hasUfcData()) return 0;
  const TwWassererwaermer::UFCData& data = Heater(*this)->getUFCData();
  return data.stufe1.on && data.stufe2.on ? 2 : 1;
}

// The outputs are set before anything can return, so without a heater the caller reads stage 0 and
// two zeros. An active stage other than 1 or 2 is still handed out, with temperature and spread
// left at 0.
void vxNetAnlage::getUfcSettings(int& stage, double& temperature, double& spread) const {
  stage = 0;
  temperature = 0.0;
  spread = 0.0;
  const TwWassererwaermer* heater = Heater(*this);
  if (!heater) return;
  const TwWassererwaermer::UFCData& data = heater->getUFCData();
  stage = data.activeStage;
  if (stage != 1 && stage != 2) return;
  const TwWassererwaermer::UFCStufe active = stage == 1 ? data.getStufe1() : data.getStufe2();
  temperature = active.temperature;
  spread = active.spread;
}

// The name lives in the start component; without one, or while its name is empty, the text is made
// from the installation's number.
CString vxNetAnlage::getDisplayName() const {
  if (const auto* start = dynamic_cast<const TwAnlagenStart*>(m_start)) {
    const CString name = start->getAnlagenName();
    if (!name.IsEmpty()) return name;
  }
  return UnnamedInstallationName(m_number);
}

// Only a start component can hold the name, so without one the call changes nothing. Otherwise the
// name is saved to the component's records at once.
void vxNetAnlage::setDisplayName(const CString& name) {
  auto* start = dynamic_cast<TwAnlagenStart*>(m_start);
  if (!start) return;
  start->setAnlagenName(name);
  start->saveXData(ComponentRecordKinds());
}

// Only the return value tells of a match: `component` is overwritten at every step of the search
// and after a miss holds the last entry looked at.
bool vxNetAnlage::findBauteil(int32_t number, vxNetBauteil*& component) const {
  for (const vxNetBauteilArray* items : {&m_bauteile, &m_regler})
    for (INT_PTR i = 0; i < items->GetSize(); ++i) {
      component = (*items)[i];
      if (component && component->getNumber() == number) return true;
    }
  return false;
}

bool vxNetAnlage::findIdIn(const vxNetBauteilArray& first, const vxNetBauteilArray& second, const CString& id,
                           vxNetBauteil*& component) {
  for (const vxNetBauteilArray* items : {&first, &second})
    for (INT_PTR i = 0; i < items->GetSize(); ++i) {
      component = (*items)[i];
      if (component && component->getId() == id) return true;
    }
  return false;
}

// Gives the section that holds the component, not the component itself. `section` is written only
// on a match, so after a miss the caller's value is unchanged.
bool vxNetAnlage::findHolderIn(const vxNetTeilstreckeArray& first, const vxNetTeilstreckeArray& second,
                               const CString& id, vxNetTeilstrecke*& section) {
  vxNetBauteil* component = nullptr;
  for (const vxNetTeilstreckeArray* items : {&first, &second})
    for (INT_PTR i = 0; i < items->GetSize(); ++i)
      if ((*items)[i] && (*items)[i]->findBauteilById(id, component)) {
        section = (*items)[i];
        return true;
      }
  return false;
}

bool vxNetAnlage::findBauteilById(const CString& id, vxNetBauteil*& component) const {
  return findIdIn(m_bauteile, m_regler, id, component);
}

bool vxNetAnlage::findTeilstrecke(int32_t number, vxNetTeilstrecke*& section) const {
  return findNumberIn(m_teilstrecken, m_ringTeilstrecken, number, section);
}

bool vxNetAnlage::findTeilstreckeByBauteilId(const CString& id, vxNetTeilstrecke*& section) const {
  return findHolderIn(m_teilstrecken, m_ringTeilstrecken, id, section);
}

bool vxNetAnlage::findFliessweg(int32_t number, vxNetFliessweg*& path) const {
  // findNumberIn searches two lists, but flow paths have only one, so an empty one fills the
  // second place.
  const vxNetFliesswegArray none;
  return findNumberIn(m_fliesswege, none, number, path);
}

bool vxNetAnlage::findFliesswegByBauteilId(const CString& id, vxNetFliessweg*& path) const {
  vxNetTeilstrecke* section = nullptr;
  for (INT_PTR i = 0; i < m_fliesswege.GetSize(); ++i) {
    vxNetFliessweg* candidate = m_fliesswege[i];
    if (!candidate) continue;
    vxNetFliessweg* partner = candidate->getZirkPartner();
    // A match in the circulation partner still returns the candidate itself, so the caller gets
    // the path from this installation's own list in both cases.
    if (candidate->findTeilstreckeByBauteilId(id, section) ||
        (partner && partner->findTeilstreckeByBauteilId(id, section))) {
      path = candidate;
      return true;
    }
  }
  return false;
}

vxNetBauteil* vxNetAnlage::findBauteilByType(int32_t typeCode) const {
  for (INT_PTR i = 0; i < m_bauteile.GetSize(); ++i)
    if (m_bauteile[i] && m_bauteile[i]->getTypeCode() == typeCode) return m_bauteile[i];
  return nullptr;
}

void vxNetAnlage::collectElementIds(CStringArray& ids) const {
  // Room for all of them first, as the flow path does: an array set larger and back keeps its room.
  const INT_PTR held = ids.GetSize();
  ids.SetSize(held + m_bauteile.GetSize() + m_regler.GetSize());
  ids.SetSize(held);
  // Each list is read from its end. getElementIds compares the kept identifiers in this same
  // order, so the two loops must be changed together; otherwise the kept list would never match.
  for (const vxNetBauteilArray* items : {&m_bauteile, &m_regler})
    for (INT_PTR i = items->GetSize() - 1; i >= 0; --i)
      if ((*items)[i]) ids.Add((*items)[i]->getId());
}

std::shared_ptr<const CStringArray> vxNetAnlage::getElementIds() const {
  // The kept identifiers serve while the components in their order still have them.
  bool holds = m_elementIds != nullptr;
  INT_PTR k = 0;
  for (const vxNetBauteilArray* items : {&m_bauteile, &m_regler})
    for (INT_PTR i = items->GetSize() - 1; holds && i >= 0; --i)
      if (const vxNetBauteil* component = (*items)[i])
        holds = k < m_elementIds->GetSize() && component->getId() == (*m_elementIds)[k++];
  // `k` counts the identifiers that were matched. If it stays below the kept number, components
  // are gone from the end of the walk: kept C, B, A against the components C, B stops at 2 of 3,
  // and the list is made anew.
  if (!holds || k != m_elementIds->GetSize()) {
    // A new array is made instead of refilling the old one, since callers may still hold the
    // earlier list through their shared pointer.
    auto ids = std::make_shared<CStringArray>();
    collectElementIds(*ids);
    m_elementIds = std::move(ids);
  }
  return m_elementIds;
}

// The result does not tell whether anything was added: without sections the box stays as it came,
// so callers must look at the box itself.
bool vxNetAnlage::getExtents(vxBaseExtents& box) const {
  for (const vxNetTeilstreckeArray* items : {&m_teilstrecken, &m_ringTeilstrecken})
    for (INT_PTR i = 0; i < items->GetSize(); ++i)
      if ((*items)[i]) (*items)[i]->addToExtents(box);
  return true;
}

void vxNetAnlage::selectArmaturen() {
  // Every component is asked, the last one too.
  for (INT_PTR i = m_bauteile.GetSize() - 1; i >= 0; --i)
    if (m_bauteile[i]) m_bauteile[i]->selectArmatur();
}

void vxNetAnlage::calculateSections() {
  // The memo outlives the pass, so that a later pass can reuse sections; releaseSectionMemo drops
  // it, and the next pass starts with a new one.
  if (!m_sectionMemo) m_sectionMemo = std::make_unique<SectionCalculationMemo>();
  m_sectionMemo->beginPass({&m_teilstrecken, &m_ringTeilstrecken}, static_cast<size_t>(m_bauteile.GetSize()));
  // The number of the list as given to beginPass: 0 for the sections, 1 for the ring sections. The
  // order of the two lists must be the same in both places.
  size_t list = 0;
  for (const vxNetTeilstreckeArray* items : {&m_teilstrecken, &m_ringTeilstrecken}) {
    for (INT_PTR i = items->GetSize() - 1; i >= 0; --i) {
      // Meanwhile the memory is asked for what the sections next in turn read, a step each.
      for (int step = 0; step < vxNetTeilstrecke::kPrefetchSteps; ++step) {
        // With 3 steps and i = 10, steps 0, 1 and 2 go to sections 7, 8 and 9. Section 7 then gets
        // step 1 at i = 9 and step 2 at i = 8, so its steps run in order and end just before its
        // own turn.
        const INT_PTR ahead = i - (vxNetTeilstrecke::kPrefetchSteps - step);
        if (ahead >= 0 && (*items)[ahead]) (*items)[ahead]->prefetchCalculation(step);
      }
      if ((*items)[i]) m_sectionMemo->calculate(list, i, *(*items)[i]);
    }
    ++list;
  }
  // This must follow both loops: the paths accumulate over sections of both lists, so every
  // section has to be calculated first.
  vxNetFliessweg::accumulateAll(m_fliesswege, {&m_teilstrecken, &m_ringTeilstrecken});
}

uint64_t vxNetAnlage::getCalculatedSections() const { return m_sectionMemo ? m_sectionMemo->calculated() : 0; }

uint64_t vxNetAnlage::getReusedSections() const { return m_sectionMemo ? m_sectionMemo->reused() : 0; }

void vxNetAnlage::releaseSectionMemo() { m_sectionMemo.reset(); }

bool vxNetAnlage::checkDimensions() {
  bool ok = true;
  for (INT_PTR i = 0; i < m_bauteile.GetSize(); ++i) {
    PrefetchComponentsAhead(m_bauteile.GetData(), m_bauteile.GetSize(), i);
    vxNetBauteil* component = m_bauteile[i];
    if (!component) continue;
    const int result = component->assignDimension();
    // The codes -1 and -5 are passed over like successes, without a report. Any other negative
    // code fails the check, but the loop goes on so that each such component gets its own report.
    if (result >= 0 || result == -1 || result == -5) continue;
    ok = false;
    ReportTo(kReportError, kLevelFirst, TranslateModuleText(L"Fehlerhafte Dimensionsanpassung"),
             DimensionCheckText(result), {.installation = this, .component = component});
  }
  return ok;
}

// The array holds plain pointers that the installation owns, so the records are deleted before the
// list is emptied.
void vxNetAnlage::deleteEntnahmestellen() {
  for (INT_PTR i = 0; i < m_entnahmestellen.GetSize(); ++i) delete m_entnahmestellen[i];
  m_entnahmestellen.RemoveAll();
}

bool vxNetAnlage::collectEntnahmestellen() {
  // The old records go first; otherwise a second call would count every tapping point again.
  deleteEntnahmestellen();
  vxNetBauteilIterator components(this);
  for (vxNetBauteil* component = components.first(); component; component = components.next()) {
    // The type code first: only consumers are asked for their class.
    if (component->getTypeCode() != BT_VERBRAUCHER) continue;
    const auto* consumer = dynamic_cast<const TwVerbraucher*>(component);
    if (!consumer) continue;
    // Without hot water both hot flows are 0, so hot values left in the consumer neither split a
    // group nor enter its sum.
    const bool hot = consumer->hasWarmwasser() > 0;
    EntnahmestellePrintData record;
    record.kalt = std::max(consumer->getDurchflussKalt(), 0.0);
    record.warm = hot ? consumer->getDurchflussWarm() : 0.0;
    record.normKalt = std::max(consumer->getNormdurchflussKalt(), 0.0);
    record.normWarm = hot ? std::max(consumer->getNormdurchflussWarm(), 0.0) : 0.0;
    record.fixtureKind = component->getSubType();
    record.sum = record.kalt + record.warm + record.normKalt + record.normWarm;
    EntnahmestellePrintData* same = nullptr;
    for (INT_PTR i = 0; i < m_entnahmestellen.GetSize() && !same; ++i)
      if (SameFlows(*m_entnahmestellen[i], record)) same = m_entnahmestellen[i];
    if (same) {
      ++same->count;
      // The sum covers all tapping points of the group, while the flows stay those of a single
      // one: two fixtures with four flows of 0.1 each give count 2 and sum 0.8.
      same->sum += record.sum;
      continue;
    }
    // A new kind of tapping point: kept with its text.
    record.count = 1;
    record.kindText = FixtureKindText(record.fixtureKind);
    auto kept = std::make_unique<EntnahmestellePrintData>(record);
    // From here on the list owns the record, and deleteEntnahmestellen frees it.
    m_entnahmestellen.Add(kept.release());
  }
  return true;
}

// Sorts by insertion: the subtypes 50801, 50800, 50801 become 50800, 50801, 50801, with the two
// equal kinds in their old order if their flows are equal too.
void vxNetAnlage::sortEntnahmestellen() {
  CArray<EntnahmestellePrintData*, EntnahmestellePrintData*> sorted;
  for (INT_PTR i = 0; i < m_entnahmestellen.GetSize(); ++i) {
    EntnahmestellePrintData* record = m_entnahmestellen[i];
    INT_PTR at = 0;
    // After the records that are not larger: equal records keep their order.
    while (at < sorted.GetSize() && !Smaller(*record, *sorted[at])) ++at;
    sorted.InsertAt(at, record);
  }
  // Only the pointers change places; no record is copied or deleted, so the ownership stays with
  // the member list.
  m_entnahmestellen.Copy(sorted);
}

// The lines are made when first asked for, so the reference is valid in every case. Stage 0 in
// calculation case 3 means the heater's active stage; apart from stage 2, everything that gets
// this far uses the lines of stage 1. Without lowered-operation data the stage is ignored and the
// common lines are returned.
CStringArray& vxNetAnlage::getSummaryLines(int stage) {
  if (hasUfcData() && (GetCalculationCase() == 3 || stage > 0)) {
    int active = stage;
    if (active <= 0) {
      double temperature = 0.0, spread = 0.0;
      getUfcSettings(active, temperature, spread);
    }
    if (!m_ufcData) m_ufcData = std::make_unique<UFCData>();
    std::unique_ptr<CStringArray>& lines = active == 2 ? m_ufcData->stufe2 : m_ufcData->stufe1;
    if (!lines) lines = std::make_unique<CStringArray>();
    return *lines;
  }
  if (!m_textLines) m_textLines = std::make_unique<CStringArray>();
  return *m_textLines;
}

void vxNetAnlage::markFlowPaths() {
  CADWrapper* cad = CadInterface::Get();
  if (!cad) return;
  const auto module = static_cast<CADWrapper::enModuletype>(GetNetModuleNumber());
  int value = 0;
  // An unknown variable is defined as 0, so marking stays off until someone sets it, and the
  // variable can then be found in the drawing.
  if (!cad->getIntVariable(module, kMarkVariable, value, 1)) {
    cad->defineIntVariable(module, kMarkVariable, 0, 1);
    value = 0;
  }
  if (value == 0) return;
  DrawFlowPathPipes(m_summary.firstGroup, kMarkLayer, 3, kMarkWidth);
  DrawFlowPathPipes(m_summary.secondGroup, kMarkLayer, 1, kMarkWidth);
}

// Null entries are skipped, and each record is emptied before it is deleted. The list is cleared
// last, so a second call finds nothing to delete.
void vxNetAnlage::clearOwnedRecords() {
  for (INT_PTR i = 0; i < m_ownedRecords.GetSize(); ++i) {
    if (!m_ownedRecords[i]) continue;
    m_ownedRecords[i]->empty();
    delete m_ownedRecords[i];
  }
  m_ownedRecords.RemoveAll();
}

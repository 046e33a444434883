// Hydraulic circuits: the circuit node with its arrangement and kind, and the determination of an
// installation's circuits from its bypass flow paths, stations and control valves.
#include "netmodel/HzCircuits.h"

#include <algorithm>

#include <corebase/StringFormat.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netframework/CurrentReports.h>
#include <netframework/TextHelpers.h>
#include <netframework/vxReportUtil.h>

#include "heatnet/TypeCodes.h"
#include "netmodel/CHzRodevuze.h"
#include "netmodel/CHzTemperaturPaar.h"
#include "netmodel/HzFlatstation.h"
#include "netmodel/vxNetAnlage.h"
#include "netmodel/vxNetIterator.h"

#include "TopologyHelpers.h"
#include "heatnet/HzReportLevels.h"

using hztopo::FindNetworkComponent;
using hztopo::Is;
using hztopo::PairHint;

namespace {

// Subtype codes of HZ_DREIWEGEARMATUR that getAnordnung tells apart. Opposite a tee, a mixing
// valve in the supply gives arrangement 2 and a diverting one gives 1; in the return the two
// results swap.
constexpr int32_t kMixing = 30501;
constexpr int32_t kDiverting = 30502;
// Limits two distances: the run of pipe between two nodes that may be linked, and the run between
// a node and the two-way valve it takes over. A length of exactly 5.0 still passes both tests.
constexpr double kChainLength = 5.0;  // m

// A missing component counts as 0 connections, so callers can compare both ends of a node without
// testing for null first.
int Connections(const vxNetBauteil* c) { return c ? c->getAnschlussCount() : 0; }

CString WithHint(const wchar_t* text) { return TranslateModuleText(text) + L"\n" + PairHint(); }

bool IsKindBypass(const vxNetTeilstrecke* s) { return s && s->getKind() == kHzLineBypass; }

// The nearest pipe from current onward through two-connection components.
const vxNetBauteil* FindNearestPipe(const vxNetBauteil* previous, const vxNetBauteil* current) {
  // Steps from component to component and needs previous to know which of the two connections
  // leads onward. It gives up with null at an open end, at a component without exactly two
  // connections, or when both connections lead back to previous. The guard ends the walk if the
  // components form a ring without a pipe.
  for (size_t guard = 0; current; ++guard) {
    if (current->isRohr()) return current;
    if (current->getAnschlussCount() != 2 || guard > 1000000) return nullptr;
    vxNetBauteil* next = nullptr;
    vxNetBauteil* n0 = nullptr;
    vxNetBauteil* n1 = nullptr;
    current->getConnectedBauteil(0, n0);
    current->getConnectedBauteil(1, n1);
    next = n0 != previous ? n0 : n1;
    if (next == previous) return nullptr;
    previous = current;
    current = next;
  }
  return nullptr;
}

}  // namespace

// ---- The circuit node

int32_t HzBypass::getAnordnung() const {
  const vxNetBauteil* s = supplyEnd;
  const vxNetBauteil* r = returnEnd;
  // A node that has only a control valve is answered with -1. With neither ends nor control, the
  // connection tests below let it fall through to 0.
  if (!s && !r && control) return -1;
  // Unless both ends have three connections, two forms still count as arrangement 2: a station
  // that is both ends at once, and a pair of three-way valves with two connections each.
  if (Connections(r) != 3 || Connections(s) != Connections(r)) {
    if (isWohnungsstationKnoten()) return 2;
    if (Connections(s) == 2 && Connections(r) == 2 && Is(s, HZ_DREIWEGEARMATUR) && Is(r, HZ_DREIWEGEARMATUR)) return 2;
    return 0;
  }
  if (Is(s, HZ_DREIWEGEARMATUR) && Is(r, HZ_TSTUECK)) {
    if (s->getSubType() == kDiverting) return 1;
    if (s->getSubType() == kMixing) return 2;
  }
  // A three-way valve in the supply that matched neither subtype, or that has no tee opposite it,
  // ends here with 0.
  if (!Is(s, HZ_TSTUECK)) return 0;
  if (Is(r, HZ_DREIWEGEARMATUR)) {
    if (r->getSubType() == kDiverting) return 2;
    if (r->getSubType() == kMixing) return 1;
  }
  // Between two tees the arrangement depends on control alone. Setting control therefore turns a
  // plain bypass from 0 into 2, and AssignThrottleValves relies on this to see that a node is
  // already served.
  return Is(r, HZ_TSTUECK) && control ? 2 : 0;
}

int32_t HzBypass::getSchaltungsart() const {
  // For a linked pair, both nodes report the same kind, derived from the arrangement of the node
  // that has downstream set; the other must have arrangement 0. For example, a node with
  // arrangement 2 linked to a plain node makes both answer kBeimischKonstant, while arrangement 1
  // makes both answer kEinspritzDreiweg.
  const int32_t a = getAnordnung();
  auto byPartner = [](int32_t arrangement) {
    return arrangement == 2 ? kBeimischKonstant : arrangement == 1 ? kEinspritzDreiweg : kKeine;
  };
  if (upstream) return a != 0 ? kKeine : byPartner(upstream->getAnordnung());
  if (downstream) return downstream->getAnordnung() != 0 ? kKeine : byPartner(a);
  // Without a link the node stands alone. Stations and valve pairs have arrangement 2 and no
  // control from DetermineHydraulicCircuits, so they end up as kBeimisch.
  if (a == 2) return control ? kEinspritzZweiweg : kBeimisch;
  if (a == 1) return kVerteil;
  if (a == -1 && control) return kDrossel;
  return kKeine;
}

// The table is indexed by the values getSchaltungsart returns, so its order must stay in step with
// them. Kind 0 is returned untranslated and a number outside 0 to 6 gives "?".
CString GetSchaltungsartName(int kind) {
  static const wchar_t* const kNames[] = {L"Keine hydraulische Schaltung",
                                          L"Beimischschaltung",
                                          L"Beimischschaltung mit Konstantbeimischung",
                                          L"Verteilschaltung",
                                          L"Einspritzschaltung mit Dreiwegearmatur",
                                          L"Einspritzschaltung mit Zweiwegearmatur",
                                          L"Drosselschaltung"};
  if (kind == 0) return kNames[0];
  if (kind >= 1 && kind <= 6) return TranslateModuleText(kNames[kind]);
  return L"?";
}

CString HzBypass::getSchaltungsartName() const { return GetSchaltungsartName(getSchaltungsart()); }

// A station node is recognised by one and the same component being both ends, which is how
// DetermineHydraulicCircuits fills it in.
bool HzBypass::isWohnungsstationKnoten() const {
  return supplyEnd && supplyEnd == returnEnd && Is(supplyEnd, HZ_FLATSTATION);
}

bool HzBypass::containsBauteil(const vxNetBauteil* c) const {
  return c && (c == supplyEnd || c == returnEnd || c == control);
}

// Looks for the regulating component in a fixed order: control, station, three-way valve in the
// supply, then in the return. With searchPartner, a node that has none of its own answers with
// that of its linked node, so the plain half of a pair still finds the valve.
vxNetBauteil* HzBypass::getRegelbauteil(bool searchPartner) const {
  auto own = [](const HzBypass* n) -> vxNetBauteil* {
    if (n->control) return n->control;
    if (n->isWohnungsstationKnoten()) return n->supplyEnd;
    if (Is(n->supplyEnd, HZ_DREIWEGEARMATUR)) return n->supplyEnd;
    if (Is(n->returnEnd, HZ_DREIWEGEARMATUR)) return n->returnEnd;
    return nullptr;
  };
  if (vxNetBauteil* c = own(this)) return c;
  if (!searchPartner) return nullptr;
  const HzBypass* partner = downstream ? downstream : upstream;
  return partner ? own(partner) : nullptr;
}

int HzBypass::getTemperaturModus() const {
  vxNetBauteil* c = getRegelbauteil(false);
  return c ? c->getTemperaturModus() : 0;
}

void HzBypass::setTemperaturModus(int mode) {
  // Only the ends are written, not control. The record is saved just when the component accepts
  // the new mode, and an end that already has the mode is left untouched.
  for (vxNetBauteil* end : {supplyEnd, returnEnd}) {
    if (!end || end->getTemperaturModus() == mode) continue;
    if (end->setTemperaturModus(mode)) end->saveXData(ComponentRecordKinds());
    // For a station both ends are the same component, so one pass is enough.
    if (supplyEnd == returnEnd) break;
  }
}

bool HzBypass::hasRegelung() const {
  const int32_t k = getSchaltungsart();
  return k == 1 || k == 2 || k == 4 || k == 5;
}

// In a single circuit this is the node itself, with kind 1 or 5 and arrangement 2. In a linked
// pair it is the plain node with arrangement 0, not the one that carries the valve, so a pair is
// counted once.
bool HzBypass::isTrennstelle() const {
  const int32_t k = getSchaltungsart();
  const int32_t a = getAnordnung();
  return ((k == 1 || k == 5) && a == 2) || ((k == 2 || k == 4) && a == 0);
}

bool HzBypass::isBeimischRegelung() const {
  const int32_t k = getSchaltungsart();
  return getAnordnung() != 0 && !isWohnungsstationKnoten() && (k == 1 || k == 2 || k == 4 || k == 5);
}

// Kind 4 and 5 satisfy this test as well as isBeimischRegelung, so the two are not exclusive. A
// station passes only here.
bool HzBypass::isVerteilRegelung() const {
  const int32_t k = getSchaltungsart();
  return getAnordnung() != 0 && (isWohnungsstationKnoten() || k == 3 || k == 4 || k == 5);
}

// The design temperatures of the circuit's control valve or station (the component answers its
// own pair when valid, else its fallback).
bool HzBypass::getAuslegungstemperaturen(CHzTemperaturPaar& pair) const {
  vxNetBauteil* c = getRegelbauteil(true);
  if (!c || !(Is(c, HZ_DREIWEGEARMATUR) || Is(c, HZ_ZWEIWEGEARMATUR) || Is(c, HZ_FLATSTATION))) return false;
  // The values are read into a local first, so pair keeps its old content whenever the method
  // returns false.
  CHzTemperaturPaar values;
  if (!c->getSchaltungsValues(values)) return false;
  if (!isTrennstelle()) return false;
  pair = values;
  return true;
}

// Writes the pair to the regulating component, which for a linked pair may sit on the other node.
// The kind and arrangement test accepts the same combinations as isTrennstelle, so reading and
// writing the temperatures are tied to the same node.
bool HzBypass::applyToControlValve(const CHzTemperaturPaar& pair) const {
  vxNetBauteil* c = getRegelbauteil(true);
  if (!c || !(Is(c, HZ_DREIWEGEARMATUR) || Is(c, HZ_ZWEIWEGEARMATUR) || Is(c, HZ_FLATSTATION))) return false;
  const int32_t k = getSchaltungsart();
  const int32_t a = getAnordnung();
  if (!((k == 1 && a == 2) || (k == 2 && a == 0) || (k == 4 && a == 0) || (k == 5 && a == 2))) return false;
  c->setSchaltungsValues(pair);
  return true;
}

bool HzBypass::getAdjacentTeilstrecken(const vxNetBauteil* end, vxNetTeilstrecke*& first,
                                       vxNetTeilstrecke*& second) const {
  // Both results are reset first and may be partly filled when the method returns false; use them
  // only after true.
  first = second = nullptr;
  const int32_t a = getAnordnung();
  if (a == 0 || a == -1 || !end) return false;
  // The flag selects which flow direction goes to second; first takes the opposite one. With
  // arrangement 2 the supply end has flag 1, so first is the section with direction 0 and second
  // the one with direction 1. At the return end, or with arrangement 1, the roles swap.
  int flag;
  if (end == supplyEnd)
    flag = a == 2 ? 1 : 0;
  else if (end == returnEnd)
    flag = a != 2 ? 1 : 0;
  else
    return false;
  for (int k = 0; k < end->getAnschlussCount(); ++k) {
    vxNetAnschluss* connection = end->getAnschlussAt(k);
    vxNetBauteil* next = connection ? connection->connected : nullptr;
    vxNetTeilstrecke* s = next ? next->getTeilstrecke() : nullptr;
    // The bypass itself also hangs on the end and must not be taken for one of the two through
    // sections. A connection whose direction is still -1 matches neither test below.
    if (!s || IsKindBypass(s)) continue;
    if (connection->flowDirection == (flag ? 0 : 1)) first = s;
    if (connection->flowDirection == flag) second = s;
  }
  return first && second;
}

void HzBypass::markAnschluesse() const {
  // Chooses the direction for connections that have none yet. It depends on kind and arrangement,
  // so the links between nodes must be in place before it runs. Kind 5 with arrangement 2 gets no
  // mark and stays at -1.
  const int32_t k = getSchaltungsart();
  const int32_t a = getAnordnung();
  int supplyMark = -1, returnMark = -1;
  if (k == 0 || k == 3) {
    supplyMark = 1;
    returnMark = 0;
  } else if (k == 1 || k == 2) {
    supplyMark = 0;
    returnMark = 1;
  } else if ((k == 4 || k == 5) && a == 0) {
    supplyMark = 0;
    returnMark = 1;
  } else if ((k == 4 || k == 5) && a == 1) {
    supplyMark = 1;
    returnMark = 0;
  }
  for (auto [end, mark] : {std::pair{supplyEnd, supplyMark}, std::pair{returnEnd, returnMark}}) {
    if (!end) continue;
    // Directions that are already known are kept; only connections still at -1 are filled in.
    for (int i = 0; i < end->getAnschlussCount(); ++i)
      if (vxNetAnschluss* c = end->getAnschlussAt(i); c && c->flowDirection == -1) c->flowDirection = mark;
  }
}

bool HzBypass::checkBypass() const {
  vxNetAnlage* installation = GetHzCurrentAnlage();
  // Both ends are required, so a node made of a control valve alone would be rejected.
  // DetermineHydraulicCircuits runs this check before AssignThrottleValves, which is where such
  // nodes are created.
  if (!supplyEnd || !returnEnd) {
    ReportTo(kReportError, kHzLevelHydraulicScheme, TranslateModuleText(L"Fehlerhafte hydraulische Schaltung"),
             TranslateModuleText(L"Unbekannter Fehler"), {.installation = installation});
    return false;
  }
  // Stations and valve pairs are created without sections and pass this loop untouched.
  for (INT_PTR i = m_sections.GetSize(); i-- > 0;)
    if (!IsKindBypass(m_sections[i])) {
      ReportTo(kReportError, kLevelThird, TranslateModuleText(L"Fehlerhafte ydraulische Schaltung"),
               TranslateModuleText(L"Diese Teilstrecke ist kein eindeutiger Bypass.\nEs d\u00fcrfen z.B. keine "
                                   L"Stichleitungen von Byp\u00e4ssen ausgehen. Bitte pr\u00fcfen."),
               {.installation = installation, .section = m_sections[i]});
      return false;
    }
  const vxNetBauteil* s = supplyEnd;
  const vxNetBauteil* r = returnEnd;
  bool accepted;
  // The same connection test as in getAnordnung. With three connections at both ends, one valve or
  // tee at either end is enough to be accepted.
  if (Connections(r) != 3 || Connections(s) != Connections(r))
    accepted = isWohnungsstationKnoten() ||
               (Is(s, HZ_DREIWEGEARMATUR) && Is(r, HZ_DREIWEGEARMATUR) && Connections(s) == 2 && Connections(r) == 2);
  else
    accepted = Is(s, HZ_DREIWEGEARMATUR) || Is(r, HZ_TSTUECK) || Is(r, HZ_DREIWEGEARMATUR) || Is(s, HZ_TSTUECK);
  if (!accepted) {
    ReportTo(
        kReportError, kLevelSecond, TranslateModuleText(L"Fehlerhafte Hydraulische Schaltung"),
        TranslateModuleText(L"Unzul\u00e4ssige Bauteile in Vorlauf/ R\u00fccklauf zur Verschaltung verwendet. Bitte "
                            L"pr\u00fcfen."),
        {.installation = installation, .component = supplyEnd});
    return false;
  }
  return true;
}

vxNetBauteil* HzBypass::findDrosselarmatur() const {
  // Searches the bypass sections from the last to the first; the first match ends the search.
  for (INT_PTR i = m_sections.GetSize(); i-- > 0;)
    if (vxNetBauteil* v = m_sections[i]->findLastBauteilByType(HZ_DROSSELARMATUR)) return v;
  return nullptr;
}

vxNetBauteil* HzBypass::getBypassDrosselarmatur() const {
  // Answers only for the plain node of a linked pair with kind kBeimischKonstant. The node with
  // the valve has arrangement 2 and gets null.
  return getSchaltungsart() == kBeimischKonstant && getAnordnung() == 0 ? findDrosselarmatur() : nullptr;
}

bool HzBypass::checkDimensionierung(vxNetAnlage* installation) const {
  const int32_t k = getSchaltungsart();
  // In a pair of kind 2 only the node with arrangement 2 is checked, not its plain partner. Kinds
  // 0 and 6 have nothing to check and return true.
  if (k == 1 || k == 3 || k == 4 || k == 5 || (k == 2 && getAnordnung() == 2))
    return checkFallendeDimensionierung(installation);
  return true;
}

namespace {

// The nominal diameter of a section: its pipe's; 0 without pipe.
int SectionDN(vxNetTeilstrecke* s) {
  vxNetBauteil* pipe = s->getRohr();
  return pipe ? pipe->getDruckverlustDaten(s).DN : 0;
}

}  // namespace

bool HzBypass::checkFallendeDimensionierung(vxNetAnlage* installation) const {
  // Compares the bypass with the sections around it and may change the bypass: sections that are
  // too small are enlarged step by step, while sections that are too large are only reported. All
  // sections are handled even after a warning.
  vxNetTeilstreckeArray adjacent;
  CollectConnectedTeilstrecken(supplyEnd, adjacent);
  CollectConnectedTeilstrecken(returnEnd, adjacent);
  // Despite its name this becomes the largest DN among the adjoining sections that are not
  // bypasses. With neighbours of DN 25 and DN 32 it is 32, and a bypass section of DN 20 has to
  // grow to at least 32.
  int minimum = 0;
  for (vxNetTeilstrecke* s : adjacent)
    if (!IsKindBypass(s)) minimum = std::max(minimum, SectionDN(s));
  const CString title = L"Fehlerhafte fallende Dimensionierung";
  bool ok = true;
  for (vxNetTeilstrecke* s : m_sections) {
    int dn = SectionDN(s);
    if (dn > minimum) {
      ReportTo(kReportWarning, kHzLevelBalancing, TranslateModuleText(title),
               TranslateModuleText(L"Die Teilstrecke hat eine gr\u00f6\u00dfere Nennweite als die angrenzenden "
                                   L"Teilstrecken."),
               {.installation = installation, .section = s});
      ok = false;
      continue;
    }
    if (dn == minimum) continue;
    // Each step must make the section larger: a component that answers success without growing
    // ends the enlarging.
    while (s->getFixedNennweite() == 0 && s->increaseDimensions()) {
      // The section is adjusted and its pressure loss recalculated after every enlargement, before
      // its diameter is read again for the next decision.
      s->adjustDimensions();
      s->calculatePressureLoss();
      const int grown = SectionDN(s);
      if (grown <= dn) break;
      dn = grown;
      if (dn >= minimum) break;
    }
    // Reached with a smaller diameter when the section has a fixed one, cannot be increased
    // further, or stopped growing.
    if (dn < minimum) {
      ReportTo(kReportWarning, kLevelFourth, TranslateModuleText(title),
               FormatText(TranslateModuleText(L"Diese Teilstrecke konnte nicht auf die Mindest-Nennweite DN %d "
                                              L"dimensioniert werden"),
                          minimum),
               {.installation = installation, .section = s});
      ok = false;
    }
  }
  return ok;
}

// ---- Free helpers

bool CollectConnectedTeilstrecken(const vxNetBauteil* component, vxNetTeilstreckeArray& sections) {
  // Appends without clearing, so calls for several components can fill one array, as
  // checkFallendeDimensionierung does. The result tells whether the array holds anything at all,
  // including entries from earlier calls, and a section may be added twice.
  if (!component) return !sections.IsEmpty();
  for (int k = 0; k < component->getAnschlussCount(); ++k) {
    vxNetBauteil* next = nullptr;
    if (component->getConnectedBauteil(k, next) && next && next->getTeilstrecke()) sections.Add(next->getTeilstrecke());
  }
  return !sections.IsEmpty();
}

// Both arrays are emptied first. Callers that compare the two sides or count levels read the
// return from its end backwards, so that both are followed in the same order.
void SplitFlowPath(const vxNetFliessweg* path, vxNetTeilstreckeArray& supply, vxNetTeilstreckeArray& ret) {
  supply.RemoveAll();
  ret.RemoveAll();
  CHzFliesswegTeilstrecken parts(path);
  for (vxNetTeilstrecke* s = parts.getSupply().first(); s; s = parts.getSupply().next()) supply.Add(s);
  for (vxNetTeilstrecke* s = parts.getReturn().first(); s; s = parts.getReturn().next()) ret.Add(s);
}

bool IsBranchTeeOnSide(const vxNetBauteil* component, int side) {
  if (!component || component->getAnschlussCount() != 3) return false;
  // Two of the three neighbours must lie on the wanted side, which leaves the third connection
  // free for the bypass. Neighbour sides 1, 1 and -1 make a tee of side 1 but not of side 0.
  int matching = 0;
  for (int k = 0; k < 3; ++k) {
    vxNetBauteil* next = nullptr;
    if (!component->getConnectedBauteil(k, next) || !next) continue;
    const vxNetBauteil* pipe = next;
    // A neighbour without a side of its own is looked through to the next pipe, starting away from
    // this component.
    if (next->getMediumSide() == -1) pipe = FindNearestPipe(component, next);
    if (pipe && pipe->getMediumSide() == side) ++matching;
  }
  return matching >= 2;
}

// Follows the link stored at the valve to its counterpart and reports the first rule that fails;
// counterpart is set only on success. Only this valve's own link is examined here. The
// counterpart's link is examined when the caller's loop reaches it.
bool CheckPairedValve(const vxNetBauteilArray& splitValves, vxNetBauteil* valve, vxNetBauteil*& counterpart) {
  counterpart = nullptr;
  vxNetAnlage* installation = GetHzCurrentAnlage();
  const CString title = L"Fehlerhafte Paarbauteilverbindung";
  auto fail = [&](ReportLevel level, const CString& text, vxNetBauteil* at) {
    ReportTo(kReportError, level, TranslateModuleText(title), text, {.installation = installation, .component = at});
    return false;
  };
  const CString handle = valve->getLinkedHandle();
  CADWrapper* cad = CadInterface::Get();
  if (handle.IsEmpty() || !cad || !cad->isValidObject(handle))
    return fail(kHzLevelBalancing, WithHint(L"Das gew\u00e4hlte Bauteil ist ohne zugewiesenes Gegenbauteil."), valve);
  if (handle == valve->getId())
    return fail(kLevelFifth, WithHint(L"Das Bauteil ist sich selbst als Gegenbauteil zugewiesen."), valve);
  vxNetBauteil* other = nullptr;
  // Only two-connection three-way valves of the same installation are in this list. The lookup in
  // the whole network further down serves merely to choose the fitting message.
  for (vxNetBauteil* c : splitValves)
    if (c->getId() == handle) other = c;
  if (!other) {
    vxNetBauteil* known = FindNetworkComponent(handle);
    if (known && known->getTypeCode() == valve->getTypeCode())
      return fail(kHzLevelDesign, WithHint(L"Das Gegenbauteil befindet sich nicht in der selben Anlage."), valve);
    if (known) return fail(kHzLevelDesign, WithHint(L"Das gew\u00e4hlte Gegenbauteil ist ungeeignet."), valve);
    return fail(kLevelSixth, WithHint(L"Das ehemals zugewiesene Gegenbauteil ist nicht erfasst."), valve);
  }
  vxNetTeilstrecke* own = valve->getTeilstrecke();
  vxNetTeilstrecke* theirs = other->getTeilstrecke();
  if (!own || !theirs)
    return fail(kHzLevelThrottling,
                TranslateModuleText(L"Mindestens eines der beiden Bauteile scheint nicht im erfassten Netz zu liegen."),
                own ? other : valve);
  // The pair must join supply and return: both sides have to be known and different.
  // DetermineHydraulicCircuits relies on this, and on both sections being present, when it sorts
  // the valves into supply and return end.
  if (own->getMediumSide() != -1 && theirs->getMediumSide() != -1 && own->getMediumSide() != theirs->getMediumSide()) {
    counterpart = other;
    return true;
  }
  return fail(kHzLevelThrottling, TranslateModuleText(L"Bauteile nicht korrekt im Vor- und R\u00fccklauf eingebunden."),
              valve);
}

namespace {

// The sections of the path that are the run of bypass sections (from the first one on).
vxNetTeilstreckeArray BypassRun(const vxNetFliessweg* path) {
  // Only the first unbroken run counts. For normal, bypass, bypass, normal, bypass it returns the
  // two sections in the middle and ignores the last one.
  vxNetTeilstreckeArray run;
  for (vxNetTeilstrecke* s : path->getTeilstrecken()) {
    if (IsKindBypass(s))
      run.Add(s);
    else if (!run.IsEmpty())
      break;
  }
  return run;
}

vxNetBauteil* TeeOf(vxNetTeilstrecke* s, int side) {
  // The first component is tried before the last, so it wins if both ends are tees on this side.
  if (IsBranchTeeOnSide(s->firstBauteil(), side)) return s->getBauteile()[0];
  if (IsBranchTeeOnSide(s->lastBauteil(), side)) return s->lastBauteil();
  return nullptr;
}

bool Belongs(const vxNetBauteil* c, const HzBypass* node) { return c && node && node->containsBauteil(c); }

bool IsSectionChainToNode(vxNetTeilstrecke* section, const HzBypass* p, const HzBypass* q) {
  // Follows the pipes from a section at p until q is reached. The length covers whole sections
  // including the current one: 2 m and 2.5 m are accepted, a further 1 m makes 5.5 and ends the
  // search with false.
  double length = section->getLength();
  for (size_t guard = 0; section && guard < 100000; ++guard) {
    if (length > kChainLength) return false;
    const vxNetBauteilArray& parts = section->getBauteile();
    if (parts.IsEmpty()) return false;
    const vxNetBauteil* first = parts[0];
    const vxNetBauteil* last = parts[parts.GetSize() - 1];
    // The end to continue from is the one away from p. Later sections no longer touch p, so their
    // last component is used.
    const vxNetBauteil* farEnd = Belongs(last, p) && !Belongs(first, p) ? first : last;
    for (const vxNetBauteil* c : parts) {
      if (Belongs(c, p) || Belongs(c, q)) continue;
      // Anything other than pipes, tees and crosses between the nodes, such as a valve, breaks the
      // chain unless it belongs to p or q.
      if (!(c->isRohr() || Is(c, HZ_TSTUECK) || Is(c, HZ_TSTUECKKREUZ))) return false;
    }
    if (Belongs(farEnd, q)) return true;
    // A fork or a dead end leaves no single way onward and counts as not chained.
    if (section->getRelatedSections().GetSize() != 1) return false;
    section = section->getRelatedSections()[0];
    length += section->getLength();
  }
  return false;
}

}  // namespace

bool AreNodesChained(vxNetFliessweg* path, const HzBypass* p, const HzBypass* q) {
  vxNetTeilstreckeArray supply, ret;
  SplitFlowPath(path, supply, ret);
  vxNetTeilstrecke* onSupply = nullptr;
  // The supply is searched for the first section that starts at p, the return backwards for the
  // last one that ends at p. Both sides must lead to q, otherwise the nodes are not treated as one
  // circuit.
  for (vxNetTeilstrecke* s : supply)
    if (Belongs(s->firstBauteil(), p)) {
      onSupply = s;
      break;
    }
  vxNetTeilstrecke* onReturn = nullptr;
  for (INT_PTR i = ret.GetSize(); i-- > 0;)
    if (Belongs(ret[i]->lastBauteil(), p)) {
      onReturn = ret[i];
      break;
    }
  return onSupply && onReturn && IsSectionChainToNode(onSupply, p, q) && IsSectionChainToNode(onReturn, p, q);
}

void LinkNestedCircuits(vxNetAnlage* installation) {
  // Needs the circuit lists of the flow paths, filled in order along the supply, because only
  // direct neighbours in such a list can be linked.
  const CArray<HzBypass*, HzBypass*>& nodes = installation->getBypasses();
  if (nodes.IsEmpty()) return;
  std::vector<vxNetFliessweg*> paths;
  for (vxNetFliessweg* p : installation->getFliesswege())
    if (p->endsAtConsumer() && p->getBypasses().GetSize() > 1) paths.push_back(p);
  for (HzBypass* node : nodes) {
    // A link starts at a node with a valve and ends at a plain one, the only combination for which
    // getSchaltungsart gives a linked pair a kind.
    if (node->getAnordnung() == 0) continue;
    bool linked = false;
    for (vxNetFliessweg* p : paths) {
      const CArray<HzBypass*, HzBypass*>& list = p->getBypasses();
      for (INT_PTR i = 0; i + 1 < list.GetSize() && !linked; ++i) {
        if (list[i] != node) continue;
        HzBypass* entry = list[i + 1];
        if (entry->getAnordnung() == 0 && AreNodesChained(p, node, entry)) {
          node->downstream = entry;
          entry->upstream = node;
          linked = true;
        }
      }
      // The first flow path that yields a link decides; further paths are not examined for this
      // node.
      if (linked) break;
    }
  }
  // Marking waits until all links are set because markAnschluesse depends on the kind. Without a
  // consumer path that passes several circuits, no connection is marked here.
  if (!paths.empty())
    for (HzBypass* node : nodes) node->markAnschluesse();
}

bool AssignThrottleValves(vxNetAnlage* installation, const vxNetBauteilArray& twoWayValves) {
  if (twoWayValves.IsEmpty()) return true;
  bool plain = false;
  // A plain node is one that neither has a valve nor belongs to a linked pair with a kind. Without
  // one there is nothing to serve, and only the beta feature keeps the function going.
  for (HzBypass* node : installation->getBypasses())
    plain = plain || (node->getSchaltungsart() == 0 && node->getAnordnung() == 0);
  CADWrapper* cad = CadInterface::Get();
  const bool beta = cad && cad->isBetaFeatureEnabled(L"PAMFIRKYWOLBENTQ") != 0;
  if (!plain && !beta) return true;
  auto isPlain = [](const HzBypass* n) { return n->getSchaltungsart() == 0 && n->getAnordnung() == 0; };
  // Sets both directions of the relation. The node between two tees then has arrangement 2 and is
  // no longer plain, so it takes no second valve, neither from the return nor from another flow
  // path.
  auto take = [](HzBypass* node, vxNetBauteil* valve) {
    node->control = valve;
    valve->setSchaltungsKnoten(node);
  };
  const vxNetFliesswegArray& paths = installation->getFliesswege();
  for (INT_PTR pi = paths.GetSize(); pi-- > 0;) {
    vxNetFliessweg* path = paths[pi];
    const CArray<HzBypass*, HzBypass*>& list = path->getBypasses();
    for (INT_PTR ni = list.GetSize(); ni-- > 0;) {
      HzBypass* node = list[ni];
      if (!isPlain(node)) continue;
      vxNetTeilstreckeArray supply, ret;
      SplitFlowPath(path, supply, ret);
      INT_PTR at = -1;
      // The supply is searched first: from the section that ends at the node, back against the
      // flow towards the start of the path.
      for (INT_PTR i = 0; i < supply.GetSize() && at < 0; ++i)
        if (Belongs(supply[i]->lastBauteil(), node)) at = i;
      double walked = 0.0;
      for (INT_PTR i = at; at >= 0 && i >= 0; --i) {
        vxNetTeilstrecke* s = supply[i];
        vxNetBauteil* last = s->lastBauteil();
        // Stops at a branching point that belongs to another circuit, so that a valve beyond it is
        // not claimed for this node.
        if (s->getRelatedSections().GetSize() > 1 && last && last->getSchaltungsKnoten() &&
            last->getSchaltungsKnoten() != node)
          break;
        if (Is(last, HZ_ZWEIWEGEARMATUR)) {
          // The first two-way valve met ends the search even if it is too far away. walked holds
          // the sections between valve and node: with 3 m the valve is taken, with 3 m and 2.5 m
          // it is not.
          if (walked <= kChainLength) take(node, last);
          break;
        }
        walked += s->getLength();
      }
      if (!isPlain(node)) continue;
      // Only if the supply gave no valve is the return searched, this time with the flow away from
      // the node. Here any section with more than one related section ends the walk.
      at = -1;
      for (INT_PTR i = ret.GetSize(); i-- > 0 && at < 0;)
        if (Belongs(ret[i]->firstBauteil(), node)) at = i;
      walked = 0.0;
      for (INT_PTR i = at; at >= 0 && i < ret.GetSize(); ++i) {
        vxNetTeilstrecke* s = ret[i];
        if (s->getRelatedSections().GetSize() > 1) break;
        vxNetBauteil* first = s->firstBauteil();
        if (Is(first, HZ_ZWEIWEGEARMATUR)) {
          if (walked <= kChainLength) take(node, first);
          break;
        }
        walked += s->getLength();
      }
    }
  }
  // Two-way valves that no node has taken get a node of their own with nothing but control. Such a
  // node has arrangement -1 and is reported as kDrossel.
  if (beta)
    for (INT_PTR i = twoWayValves.GetSize(); i-- > 0;) {
      vxNetBauteil* valve = twoWayValves[i];
      bool used = false;
      for (HzBypass* node : installation->getBypasses()) used = used || node->control == valve;
      if (used) continue;
      auto* node = new HzBypass;
      node->control = valve;
      installation->addBypass(node);
      valve->setSchaltungsKnoten(node);
    }
  return true;
}

int WarnSingleBypasses(vxNetAnlage* installation) {
  // An installation without circuits also gives 1, so the result is not a pure count of warnings.
  if (installation->getBypasses().IsEmpty()) return 1;
  int warnings = 0;
  for (HzBypass* node : installation->getBypasses()) {
    // Meaningful only after linking and valve assignment, since both turn plain nodes into
    // circuits that must not be reported.
    if (node->getAnordnung() != 0 || node->getSchaltungsart() != 0) continue;
    const CString text =
        TranslateModuleText(L"Es wurde eine einzelne Verbindung zwischen Vor- und R\u00fccklauf gefunden.\n") +
        TranslateModuleText(L"Dieser Bypass wird f\u00fcr die Berechnung als abgesperrt betrachtet.");
    vxNetTeilstrecke* section = node->getTeilstrecken().IsEmpty() ? nullptr : node->getTeilstrecken()[0];
    ReportTo(kReportWarning, kLevelFirst, TranslateModuleText(L"Auslegung hydraulische Schaltungen"), text,
             {.installation = installation, .section = section, .component = section ? nullptr : node->supplyEnd});
    ++warnings;
  }
  return warnings;
}

namespace {

void AppendNodeComponent(vxNetBauteil* c, vxNetBauteilArray& list) {
  // A component at a joint is the last of one section and the first of the next, so duplicates are
  // dropped. Otherwise the supply and return counts compared later would depend on how the path is
  // divided.
  if (!c || !c->getSchaltungsKnoten()) return;
  for (vxNetBauteil* held : list)
    if (held == c) return;
  list.Add(c);
}

bool Holds(const vxNetBauteilArray& list, const vxNetBauteil* c) {
  for (const vxNetBauteil* held : list)
    if (held == c) return true;
  return false;
}

}  // namespace

// The hydraulic circuits of one installation: valve pairs, flow-path circuit lists, bypass checks.
bool DetermineHydraulicCircuits(vxNetAnlage* installation) {
  if (!installation) return false;
  bool result = true;
  const CString title = L"Auslegung hydraulische Schaltungen";
  // The nodes are discarded and the components' references to them reset before anything is
  // rebuilt. The tests of getSchaltungsKnoten further down treat a set reference as "already in
  // use" and would otherwise skip components left over from the last run.
  installation->deleteBypasses();
  for (vxNetBauteil* c : installation->getBauteile())
    if (c->getSchaltungsKnoten()) c->setSchaltungsKnoten(nullptr);

  // Bypass circuits.
  const CString none = TranslateModuleText(
      L"Es konnte keine hydraulische Schaltung ermittelt werden.\nBitte \u00fcberpr\u00fcfen Sie "
      L"die Zeichnung.");
  for (vxNetFliessweg* path : installation->getFliesswege()) {
    // A flow path without end components is taken as a bypass path. Failures in this loop are
    // reported but leave result true, so the later steps still run for the circuits that were
    // found.
    if (!path->getEndBauteile().IsEmpty()) continue;
    const vxNetTeilstreckeArray run = BypassRun(path);
    if (run.IsEmpty()) {
      ReportTo(kReportError, kHzLevelCircuitSize, TranslateModuleText(title), none, {.installation = installation});
      continue;
    }
    vxNetTeilstrecke* first = run[0];
    vxNetTeilstrecke* last = run[run.GetSize() - 1];
    vxNetBauteil* s = TeeOf(first, 1);
    vxNetBauteil* r = TeeOf(last, 0);
    // The path may cross from return to supply. The opposite orientation is tried only when
    // neither end fitted; one fitting end alone leads to the error below.
    if (!s && !r) {
      r = TeeOf(first, 0);
      s = TeeOf(last, 1);
    }
    if (!s || !r) {
      ReportTo(kReportError, kHzLevelSupplyAndSize, TranslateModuleText(title), none,
               {.installation = installation, .section = first});
      continue;
    }
    // A tee belongs to one node at most. Further bypass paths over the same tee are skipped, so
    // the first one decides.
    if (s->getSchaltungsKnoten() || r->getSchaltungsKnoten()) continue;
    auto* node = new HzBypass;
    node->supplyEnd = s;
    node->returnEnd = r;
    for (vxNetTeilstrecke* section : run) node->getTeilstrecken().Add(section);
    installation->addBypass(node);
    s->setSchaltungsKnoten(node);
    r->setSchaltungsKnoten(node);
  }

  // Stations and valve pairs.
  vxNetBauteilArray stations, splitValves, twoWayValves;
  const CHzBauteilStatistik& stats = installation->getStatistik();
  if (stats.get(10) > 0 || stats.get(4) > 0 || stats.get(9) > 0) {
    const vxNetBauteilArray& all = installation->getBauteile();
    // The lists are collected backwards and also read backwards below, so nodes are created in the
    // order of the installation's components.
    for (INT_PTR i = all.GetSize(); i-- > 0;) {
      vxNetBauteil* c = all[i];
      // A station with its own pump separates its flat's circuit.
      if (const auto* station = dynamic_cast<const HzFlatstation*>(c); station && station->hasPump()) stations.Add(c);
      // A three-way valve with only two connections is one half of a pair and needs a counterpart
      // on the other side.
      if (Is(c, HZ_DREIWEGEARMATUR) && c->getAnschlussCount() == 2) splitValves.Add(c);
      if (Is(c, HZ_ZWEIWEGEARMATUR)) twoWayValves.Add(c);
    }
    for (INT_PTR i = stations.GetSize(); i-- > 0;) {
      auto* node = new HzBypass;
      node->supplyEnd = node->returnEnd = stations[i];
      installation->addBypass(node);
      stations[i]->setSchaltungsKnoten(node);
    }
    for (INT_PTR i = splitValves.GetSize(); i-- > 0;) {
      vxNetBauteil* valve = splitValves[i];
      vxNetBauteil* other = nullptr;
      if (!CheckPairedValve(splitValves, valve, other)) {
        result = false;
        continue;
      }
      vxNetBauteil* supplyEnd = valve->getTeilstrecke()->getMediumSide() == 1 ? valve : other;
      vxNetBauteil* returnEnd = supplyEnd == valve ? other : valve;
      // Each valid pair comes up twice, once for each valve. The second visit finds the references
      // set and stops here.
      if (valve->getSchaltungsKnoten() || other->getSchaltungsKnoten()) continue;
      auto* node = new HzBypass;
      node->supplyEnd = supplyEnd;
      node->returnEnd = returnEnd;
      installation->addBypass(node);
      valve->setSchaltungsKnoten(node);
      other->setSchaltungsKnoten(node);
    }
  }

  // The circuits each consumer path passes, in order along its supply.
  for (vxNetFliessweg* path : installation->getFliesswege()) {
    path->getBypasses().RemoveAll();
    if (!path->endsAtConsumer()) continue;
    vxNetTeilstreckeArray supply, ret;
    SplitFlowPath(path, supply, ret);
    vxNetBauteilArray onSupply, onReturn;
    for (vxNetTeilstrecke* s : supply) {
      AppendNodeComponent(s->firstBauteil(), onSupply);
      AppendNodeComponent(s->lastBauteil(), onSupply);
    }
    // The return is read from its end, so position i in both lists should refer to the same
    // circuit. A station appears in both lists with the same component.
    for (INT_PTR i = ret.GetSize(); i-- > 0;) {
      AppendNodeComponent(ret[i]->firstBauteil(), onReturn);
      AppendNodeComponent(ret[i]->lastBauteil(), onReturn);
    }
    if (onSupply.IsEmpty() && onReturn.IsEmpty()) continue;
    // Unequal counts make a comparison by position pointless, so this path keeps an empty circuit
    // list.
    if (onSupply.GetSize() != onReturn.GetSize()) {
      const CString text =
          FormatText(TranslateModuleText(L"Die Anzahl der zusammengeh\u00f6renden Byp\u00e4sse in diesem "
                                         L"Str\u00f6mungsweg ist ungleich (VL: %d, RL %d)"),
                     static_cast<int>(onSupply.GetSize()), static_cast<int>(onReturn.GetSize())) +
          L"\n" + PairHint();
      ReportTo(kReportError, kLevelSecond, TranslateModuleText(title), text,
               {.installation = installation, .flowPath = path});
      result = false;
      continue;
    }
    for (INT_PTR i = 0; i < onSupply.GetSize(); ++i) {
      HzBypass* node = onSupply[i]->getSchaltungsKnoten();
      // Each position that disagrees is reported and the loop goes on. The node from the supply is
      // still added, but the false result keeps the lists from being used for linking below.
      if (node != onReturn[i]->getSchaltungsKnoten()) {
        ReportTo(kReportError, kLevelSecond, TranslateModuleText(title),
                 WithHint(Holds(onReturn, onSupply[i])
                              ? L"Die Byp\u00e4sse sind nicht in der gleichen Reihenfolge im Vor- und R\u00fccklauf."
                              : L"Das Gegenbauteil befindet sich nicht im gleichen Flie\u00dfweg."),
                 {.installation = installation, .flowPath = path});
        result = false;
      }
      if (node->isWohnungsstationKnoten()) {
        bool accepts = false;
        for (vxNetTeilstrecke* s : path->getTeilstrecken()) accepts = accepts || node->supplyEnd->isInTeilstrecke(s);
        if (!accepts) continue;
      }
      path->getBypasses().Add(node);
    }
  }

  // All nodes are checked even after a failure, so every faulty circuit gets its own message.
  for (HzBypass* node : installation->getBypasses())
    if (!node->checkBypass()) result = false;

  // The order matters: links decide which nodes are still plain, throttle valves are assigned to
  // those, and only what is plain after both is warned about. If anything failed, none of these
  // steps runs.
  if (result) {
    LinkNestedCircuits(installation);
    AssignThrottleValves(installation, twoWayValves);
    WarnSingleBypasses(installation);
    NumberCircuitLevels(installation);
    for (vxHzIndependSection* part : installation->getIndependSections()) part->collectBypasses();
  }
  return result;
}

void NumberCircuitLevels(vxNetAnlage* installation) {
  int32_t highest = 0;
  for (vxNetFliessweg* path : installation->getFliesswege()) {
    if (!path->isConsumerPath()) continue;
    vxNetTeilstreckeArray supply, ret;
    SplitFlowPath(path, supply, ret);
    int32_t level = 0;
    for (vxNetTeilstrecke* s : supply) {
      // A section gets the level valid before the circuit at its end; the step up applies from the
      // next section. With four sections and a circuit at the end of the second, the levels are 0,
      // 0, 1, 1.
      s->setCircuitLevel(level);
      if (s->lastBauteil() && s->lastBauteil()->hasSchaltung(path)) ++level;
    }
    highest = std::max(highest, level);
    level = 0;
    // The return is counted from its end, so levels rise in the same order as in the supply. That
    // makes the first component of a section the one behind which the level rises.
    for (INT_PTR i = ret.GetSize(); i-- > 0;) {
      ret[i]->setCircuitLevel(level);
      if (ret[i]->firstBauteil() && ret[i]->firstBauteil()->hasSchaltung(path)) ++level;
    }
    highest = std::max(highest, level);
  }
  installation->setMaxCircuitLevel(highest);
}

bool CollectBranchLevelSections(vxNetAnlage* installation, vxNetTeilstrecke* section, vxNetTeilstreckeArray& sections,
                                bool includeLower) {
  // The result is cleared before any test, so a false return leaves it empty.
  sections.RemoveAll();
  if (!section || section->getKind() == kHzLineBranch || section->getKind() == kHzLineBypass ||
      section->getKind() == kHzLineGenerator || section->getMediumSide() == -1)
    return false;
  // A pipe of the section serves to recognise the flow path that runs through it; without a pipe
  // the section cannot be located.
  vxNetBauteil* pipe = section->findLastBauteilByType(HZ_ROHR);
  if (!pipe) return false;
  std::vector<vxNetAnlage*> installations;
  // Without a given installation all those of the network are searched, in order, and the first
  // consumer path containing the pipe is used.
  if (installation) {
    installations.push_back(installation);
  } else if (CHzRodevuze* network = GetHzNetwork()) {
    for (vxNetAnlage* a : network->getAnlagen()) installations.push_back(a);
  }
  vxNetFliessweg* path = nullptr;
  vxNetAnlage* owner = nullptr;
  for (vxNetAnlage* a : installations) {
    for (vxNetFliessweg* p : a->getFliesswege())
      if (p->endsAtConsumer() && p->containsBauteil(pipe)) {
        path = p;
        break;
      }
    if (path) {
      owner = a;
      break;
    }
  }
  if (!path) return false;
  const int32_t level = section->getBranchLevel();
  vxNetTeilstreckeArray supply, ret;
  SplitFlowPath(path, supply, ret);
  auto walk = [&](vxNetTeilstrecke* s) {
    // The walk ends at the first section of a higher branch level. For level 2 and the supply
    // levels 0, 1, 2, 2, 3 it adds the two sections of level 2, or the first four with
    // includeLower.
    if (s->getBranchLevel() > level) return false;
    if (s->getBranchLevel() == level || includeLower) sections.Add(s);
    return true;
  };
  for (vxNetTeilstrecke* s : supply)
    if (!walk(s)) break;
  for (INT_PTR i = ret.GetSize(); i-- > 0;)
    if (!walk(ret[i])) break;
  // With several sources the one consumer path may not cover all generator sections, so they are
  // added from the generator flow paths without duplicates.
  if (includeLower && owner->getSources().GetSize() > 1) {
    auto addOnce = [&](vxNetTeilstrecke* s) {
      for (vxNetTeilstrecke* held : sections)
        if (held == s) return;
      sections.Add(s);
    };
    for (vxNetFliessweg* g : owner->getGeneratorFlowPaths()) {
      const vxNetTeilstreckeArray& all = g->getTeilstrecken();
      // Takes only the generator sections at the start and at the end of each path. If a path
      // consists of nothing else, the second loop meets the same sections again and addOnce drops
      // them.
      for (INT_PTR i = 0; i < all.GetSize() && all[i]->getKind() == kHzLineGenerator; ++i) addOnce(all[i]);
      for (INT_PTR i = all.GetSize(); i-- > 0 && all[i]->getKind() == kHzLineGenerator;) addOnce(all[i]);
    }
  }
  return !sections.IsEmpty();
}

/*
 * Edits a consumer's flushing settings on a child page and works out which pipe sections the flush
 * covers. Values are loaded from the consumer into a settings object, which the page changes and
 * shows, and they reach the consumer again only through store. The sign of a flush volume carries
 * its origin: positive was entered, negative is a design volume, zero is none. Index 0 is cold and
 * 1 is hot in all the paired arrays. The route is held as section pointers that store does not
 * write, so ShowData finds it again from the stored end identifiers. Handlers first take a
 * control's text into the settings and then call ShowData, which refills the combos.
 */
#include "dialogs/demand/VerbraucherSpEinstDlg.h"

#include <cmath>
#include <cwchar>

#include <corebase/StringFormat.h>
#include <corebase/Units.h>
#include <netcommon/UnitSettings.h>
#include <netcommon/CADWrapper.h>
#include <netframework/DrawingInteractionGuard.h>
#include <netframework/ModuleFunctions.h>
#include <netframework/NetModule.h>
#include <netframework/model/vxNetBauteilPool.h>

#include "ModuleText.h"
#include "dialogs/HygieneStatusDlg.h"
#include "netmodel/TwVerbraucher.h"
#include "netmodel/vxNetFliessweg.h"
#include "netmodel/vxNetTeilstrecke.h"
#include "potablenet/C1988Config.h"
#include "potablenet/DialogFocus.h"
#include "potablenet/NetLookups.h"
#include "potablenet/PipeTypeTexts.h"
#include "potablenet/PotableModule.h"
#include "netmodel/BauteilDialog.h"
#include "dialogs/sizing/HygieneSpuelmengenDlg.h"

namespace {

constexpr int32_t kSpFixtureWashbasin = 50800;
constexpr int32_t kSpFixtureWc = 50807;
constexpr int32_t kSpCistern = 1;
// Must stay ascending: SpCistern returns the first size that is large enough.
constexpr double kSpCisternSizes[] = {3.0, 4.0, 5.0, 6.0, 7.0, 9.0};
constexpr double kSpStoreTolerance = 0.01;  // l
constexpr double kSpDetailTolerance = 0.001;

// Rounds up to the next cistern size: 0 gives 3, 6.5 gives 7, and anything above 9 is capped at 9.
double SpCistern(double litres) {
  for (double size : kSpCisternSizes)
    if (litres <= size) return size;
  return 9.0;
}

// The magnitude as the calculation uses it, to two decimals.
double SpCalcVolume(double volume, int32_t kind) {
  // The sign only marks the origin, so it is dropped before rounding up; -4.2 and 4.2 both come
  // out as 5 for a cistern and as 4.2 otherwise.
  const double m = kind == kSpCistern ? SpCistern(std::fabs(volume)) : std::fabs(volume);
  return std::round(m * 100.0) / 100.0;
}

// A volume read from its field: the shown digits read back keep the value they were shown from.
void SpTakeShownVolume(double field, float& value) {
  // Half a step of the last shown decimal. With one decimal this is 0.05, so 2.34 shown as 2.3 and
  // read back unchanged differs by 0.04 and keeps its hidden digits, while 2.4 is taken.
  const vxUnitSetting* unit = usSpuelMenge_l();
  const double shownStep = 0.5 * std::pow(10.0, -(unit ? unit->getPrecision() : 1));
  if (std::fabs(field - value) > shownStep) value = static_cast<float>(field);
}

CString SpLitres(double litres) { return vxUnits::base2TargetString(litres, usSpuelMenge_l()); }

}  // namespace

// Walks the path backwards, last section and last part first, and appends the sections of the
// pipes met before the given end. Returns -1 if the end is missing or not on the path, otherwise
// at least 1. The route may already hold sections from earlier calls; those are neither appended
// nor counted again.
int CollectSpuelTeilstrecken(const vxNetFliessweg* path, const vxNetBauteil* end,
                             std::vector<vxNetTeilstrecke*>& route) {
  if (!path || !end || !path->containsBauteil(end)) return -1;
  // Two objects with the same section number count as one section.
  const auto listed = [&](const vxNetTeilstrecke* s) {
    for (const vxNetTeilstrecke* r : route)
      if (r == s || r->getNumber() == s->getNumber()) return true;
    return false;
  };
  int count = 0;
  bool reached = false;
  for (INT_PTR i = path->getTeilstreckenCount() - 1; i >= 0 && !reached; --i) {
    vxNetTeilstrecke* section = path->getTeilstreckeAt(static_cast<int>(i));
    if (!section) continue;
    for (INT_PTR k = section->getBauteilCount() - 1; k >= 0; --k) {
      vxNetBauteil* part = section->getBauteilAt(static_cast<int>(k));
      // The end is tested before the pipe check, so when the end is itself a pipe its section is
      // not added by this step; the fallback below covers the case where nothing was collected.
      if (part == end) {
        reached = true;
        break;
      }
      if (!part || !part->isRohr()) continue;
      vxNetTeilstrecke* own = part->getTeilstrecke();
      if (!own || listed(own)) continue;
      route.push_back(own);
      ++count;
    }
  }
  // No new pipe section lay between the path's last part and the end, for example when the end is
  // the last part itself. The end's own section then stands for the route.
  if (count == 0) {
    if (vxNetTeilstrecke* own = end->getTeilstrecke(); own && !listed(own)) route.push_back(own);
    return 1;
  }
  return count;
}

// Turns one chosen component into an end per medium. The identifiers are both input and output:
// one already filled is mostly respected, which lets rebuildRoute pass in the stored pair. Ends
// that cannot be determined stay as the caller set them, so the caller must preset them to null.
void SpuelEndenVon(vxNetBauteil* e, CString ids[2], vxNetBauteil* ends[2],
                   const std::function<CString(const CString&)>& pick) {
  if (!e) return;
  const int32_t type = e->getTypeCode();
  // A pipe carries one medium, so it can be the end for that medium only; the other end has to
  // come from a stored identifier or from a second pick.
  if (type == BT_ROHR) {
    vxNetAnlage* asked = nullptr;
    vxNetFliessweg* path = nullptr;
    // A pipe that lies on no flow path is refused before the user is asked for a second one.
    if (!FindFliesswegByBauteilId(e->getId(), nullptr, asked, path) || !path) return;
    const vxNetTeilstrecke* section = e->getTeilstrecke();
    const bool cold = section && (section->getMedium() & MEDIUM_KALT) != 0;
    // A section without the cold flag, or a pipe without a section, is treated as hot: own becomes
    // 1 and other 0.
    const int own = cold ? 0 : 1, other = cold ? 1 : 0;
    // Asks only if the other end is still unknown and a picker was given; without a picker the
    // function runs silently. A hot pipe B with a picked A gives the identifiers {A, B}.
    if (ids[other].IsEmpty() && pick)
      ids[other] = pick(Translate(cold ? L"warme Teilstrecke wählen" : L"kalte Teilstrecke wählen"));
    if (cold) {
      if (ids[own].IsEmpty()) ids[own] = e->getId();
    } else {
      ids[own] = e->getId();
    }
    vxNetBauteilPool* pool = ModuleComponentPool();
    if (!ids[other].IsEmpty() && pool) ends[other] = pool->findBauteil(ids[other]);
    ends[own] = e;
    return;
  }
  // Other component types leave identifiers and ends untouched; CollectVerbraucherSpuelwege then
  // works with its fallback component.
  if (type != BT_VERBRAUCHER && type != BT_ABSPERRVENTIL) return;
  // A consumer or shut-off valve can serve both media, so each medium's path is looked up
  // separately, and a medium without a path is passed over.
  for (int m = 0; m < 2; ++m) {
    const bool cold = m == 0;
    vxNetFliessweg* path =
        type == BT_VERBRAUCHER ? FindFliesswegEndingAt(cold, true, e) : FindFliesswegWithBauteil(cold, true, e);
    if (!path || !path->containsBauteil(e)) continue;
    if (ids[m].IsEmpty()) ids[m] = e->getId();
    // The valve lies on the path and is itself the end.
    if (type == BT_ABSPERRVENTIL) {
      if (path->getTeilstreckenCount() > 0) ends[m] = e;
      continue;
    }
    // For a consumer the end is sought one section before the last one, so the path needs at least
    // two sections.
    if (path->getTeilstreckenCount() < 2) continue;
    const vxNetTeilstrecke* before = path->getTeilstreckeAt(path->getTeilstreckenCount() - 2);
    vxNetBauteil* last =
        before && before->getBauteilCount() > 0 ? before->getBauteilAt(before->getBauteilCount() - 1) : nullptr;
    // Only a BT_DOSE closing that section becomes the end. Otherwise the end stays unset although
    // the identifier is already filled.
    if (last && last->getTypeCode() == BT_DOSE) ends[m] = last;
  }
}

// Collects the route of both media for each connection of the consumer into one shared list. An
// end that is null is replaced by the fallback. The result says whether any flow path was found,
// even if the end was not on it and the count became -1.
bool CollectVerbraucherSpuelwege(const TwVerbraucher& consumer, vxNetBauteil* const ends[2], vxNetBauteil* fallback,
                                 std::vector<vxNetTeilstrecke*>& route, int32_t counts[2]) {
  bool anyPath = false;
  // With a BT_DOSE the paths running through it are used, without one the paths that end at the
  // consumer.
  const auto collect = [&](const vxNetBauteil* plate) {
    for (int m = 0; m < 2; ++m) {
      const bool cold = m == 0;
      vxNetFliessweg* path =
          plate ? FindFliesswegWithBauteil(cold, true, plate) : FindFliesswegEndingAt(cold, true, &consumer);
      if (!path) continue;
      anyPath = true;
      counts[m] = CollectSpuelTeilstrecken(path, ends[m] ? ends[m] : fallback, route);
    }
  };
  const int n = consumer.getAnschlussCount();
  for (int i = 0; i < n; ++i) {
    vxNetBauteil* connected = nullptr;
    consumer.getConnectedBauteil(i, connected);
    collect(connected && connected->getTypeCode() == BT_DOSE ? connected : nullptr);
  }
  // A consumer without connections skips the loop but may still have a path ending at it.
  if (n == 0) collect(nullptr);
  return anyPath;
}

// ---- the settings

void CVerbraucherSpuelEinstellung::load(const TwVerbraucher& c) {
  spuelmenge = c.spuelmenge;
  haeufigkeit = c.nutzungshaeufigkeit;
  // The stored kind is kept next to the edited one because the next line turns 4 into 0, and
  // specialFlushing still has to recognise the 4.
  spuelartStored = c.spuelart;
  spuelart = c.spuelart == 4 ? 0 : c.spuelart;
  volumen[kKalt] = c.spuelmengeKalt;
  volumen[kWarm] = c.spuelmengeWarm;
  bisArt = c.spuelung.bisArt;
  bis[kKalt] = c.spuelung.bisKalt;
  bis[kWarm] = c.spuelung.bisWarm;
  anzahl[kKalt] = c.spuelung.anzahlKalt;
  anzahl[kWarm] = c.spuelung.anzahlWarm;
  anschluesse[kKalt] = c.anschluesseKalt;
  anschluesse[kWarm] = c.anschluesseWarm;
  fixtureType = c.getSubType();
}

// Writes the settings back. The two flush volumes are treated with more care than the rest: they
// are written only for a medium that applies and only when they really changed.
void CVerbraucherSpuelEinstellung::store(TwVerbraucher& c) const {
  c.spuelmenge = spuelmenge;
  c.nutzungshaeufigkeit = haeufigkeit;
  c.spuelart = spuelart;
  c.spuelung.bisArt = bisArt;
  c.spuelung.anzahlKalt = anzahl[kKalt];
  c.spuelung.anzahlWarm = anzahl[kWarm];
  c.spuelung.bisKalt = bis[kKalt];
  c.spuelung.bisWarm = bis[kWarm];
  float* held[2] = {&c.spuelmengeKalt, &c.spuelmengeWarm};
  for (int m = 0; m < 2; ++m) {
    if (!applies(m)) continue;
    const float page = volumen[m];
    // Entered, design or none: a change of kind is a change too (a design volume left alone keeps
    // its sign and stays the route's).
    const auto kindOf = [](float v) { return v > 0.0f ? 1 : v < 0.0f ? -1 : 0; };
    // A page value of 0 against a held -1 is not a change of kind. For a cistern both round up to
    // 3, so the -1 stays; otherwise 0 and 1 differ below and the 0 is written.
    const bool sameKind = kindOf(page) == kindOf(*held[m]) || (page == 0.0f && *held[m] == -1.0f);
    // Compares what the calculation would use. For a cistern 4.2 and 4.8 both count as 5 and the
    // held value stays; for other kinds 4.8 would replace 4.2.
    if (sameKind && std::fabs(SpCalcVolume(page, spuelart) - SpCalcVolume(*held[m], spuelart)) <= kSpStoreTolerance)
      continue;
    *held[m] = page;
  }
}

// Tests the stored kind, since load replaces 4 in the edited one and the washbasin case would not
// be found there.
bool CVerbraucherSpuelEinstellung::specialFlushing() const {
  return anschluesse[kWarm] >= 1 && ((fixtureType == kSpFixtureWc && spuelartStored == 1) ||
                                     (fixtureType == kSpFixtureWashbasin && spuelartStored == 4));
}

// Whether the row of this medium is in use. With connections {1, 0} only cold applies; with {2, 0}
// or {0, 2} the free row serves the second connection, so both apply; with {0, 0} nothing is known
// and both apply.
bool CVerbraucherSpuelEinstellung::applies(int m) const {
  const int other = 1 - m;
  return anschluesse[m] >= 1 || anschluesse[other] > 1 || (anschluesse[0] == 0 && anschluesse[1] == 0);
}

// Time follows from volume and cold design flow: 6 l at 0.1 l/s gives 60 s. Without a cold flow it
// is 0, which avoids the division.
double CVerbraucherSpuelEinstellung::nutzungszeit() const {
  return designFlowLs[kKalt] > 0.0 ? spuelmenge / designFlowLs[kKalt] : 0.0;
}

// The inverse of nutzungszeit. The volume changes only by at least one step of its last shown
// decimal, so rounding in the time field does not creep into it: at 0.1 l/s, one decimal and a
// volume of 6 l, 60.5 s gives 6.05 and is ignored, 62 s gives 6.2 and is taken.
void CVerbraucherSpuelEinstellung::acceptNutzungszeit(double seconds, int precision) {
  const double volume = seconds * designFlowLs[kKalt];
  if (std::pow(10.0, precision) * std::fabs(volume - spuelmenge) >= 1.0) spuelmenge = static_cast<float>(volume);
}

void CVerbraucherSpuelEinstellung::acceptComboText(int m, const CString& edit) {
  CString text = edit;
  const CString design = Translate(L"Auslegung");
  if (text.Find(design) >= 0) {
    text.Trim();
    // Trim removes any of the given characters from both ends, so a shown "Auslegung <6.0>" is
    // reduced to "6.0" and becomes "-6.0". This is how the design mark survives the round trip
    // through the combo text.
    text.Trim(design + L" <>");
    text = L"-" + text;
  }
  text.Trim();
  // Outside these modes the combo text is a list entry and selectItem takes the choice instead.
  if (text.IsEmpty() || !(active() || specialFlushing()) || !applies(m)) return;
  double litres = 0.0;
  if (!vxUnits::targetString2Base(text, usSpuelMenge_l(), litres)) return;
  // Compared with the last accepted text, not with the volume. A different sign alone is a change:
  // typing 6 over a design volume of 6 makes it an entered one.
  if (std::fabs(std::fabs(litres) - std::fabs(getippt[m])) > 1e-9 || (litres < 0) != (getippt[m] < 0)) {
    getippt[m] = static_cast<float>(litres);
    volumen[m] = static_cast<float>(litres);
  }
}

// Counts and end identifiers were determined for the previous kind and would be wrong for the new
// one, so they are dropped with it.
void CVerbraucherSpuelEinstellung::changeBisArt(int kind) {
  bisArt = kind;
  anzahl[kKalt] = anzahl[kWarm] = 0;
  bis[kKalt].Empty();
  bis[kWarm].Empty();
}

void CVerbraucherSpuelEinstellung::reset() {
  if (!active()) return;
  volumen[kKalt] = volumen[kWarm] = 0.0f;
  // The typed values must go too, since fillCombo prefers a positive typed value and would go on
  // showing it.
  getippt[kKalt] = getippt[kWarm] = 0.0f;
}

// ---- the page

BEGIN_MESSAGE_MAP(CVerbraucherSpEinstDlg, CDialogExt)
ON_EN_KILLFOCUS(CVerbraucherSpEinstDlg::IDC_VOLUME, &CVerbraucherSpEinstDlg::OnVolumeKillFocus)
ON_EN_KILLFOCUS(CVerbraucherSpEinstDlg::IDC_TIME, &CVerbraucherSpEinstDlg::OnTimeKillFocus)
ON_CBN_SELCHANGE(CVerbraucherSpEinstDlg::IDC_FLUSH_COLD, &CVerbraucherSpEinstDlg::OnColdSelect)
ON_CBN_SELCHANGE(CVerbraucherSpEinstDlg::IDC_FLUSH_HOT, &CVerbraucherSpEinstDlg::OnHotSelect)
ON_CBN_KILLFOCUS(CVerbraucherSpEinstDlg::IDC_FLUSH_COLD, &CVerbraucherSpEinstDlg::OnColdKillFocus)
ON_CBN_KILLFOCUS(CVerbraucherSpEinstDlg::IDC_FLUSH_HOT, &CVerbraucherSpEinstDlg::OnHotKillFocus)
ON_BN_CLICKED(CVerbraucherSpEinstDlg::IDC_ROUTE_RISER, &CVerbraucherSpEinstDlg::OnRouteKind)
ON_BN_CLICKED(CVerbraucherSpEinstDlg::IDC_ROUTE_TEE, &CVerbraucherSpEinstDlg::OnRouteKind)
ON_BN_CLICKED(CVerbraucherSpEinstDlg::IDC_ROUTE_COMPONENT, &CVerbraucherSpEinstDlg::OnRouteKind)
ON_BN_CLICKED(CVerbraucherSpEinstDlg::IDC_CHOOSE, &CVerbraucherSpEinstDlg::OnChoose)
ON_BN_CLICKED(CVerbraucherSpEinstDlg::IDC_DETAIL, &CVerbraucherSpEinstDlg::OnDetail)
ON_BN_CLICKED(CVerbraucherSpEinstDlg::IDC_RESET, &CVerbraucherSpEinstDlg::OnReset)
ON_MESSAGE(WM_VXUNITS_CHANGED, &CVerbraucherSpEinstDlg::OnUnitsChanged)
ON_WM_CONTEXTMENU()
END_MESSAGE_MAP()

CVerbraucherSpEinstDlg::CVerbraucherSpEinstDlg(TwVerbraucher& consumer, CVerbraucherSpuelEinstellung& values)
    : CDialogExt(IDD, nullptr), m_consumer(consumer), m_values(values) {}

BOOL CVerbraucherSpEinstDlg::CreatePage(CWnd* host) {
  constexpr int w = 280;
  CDialogTemplate t(IDD, L"", w, 230, WS_CHILD);
  // DDX_Radio numbers the three route buttons in template order, so Strang is 0, T-Stück 1 and
  // Bauteil 2, the values bisArt is compared with. They must stay together, with WS_GROUP on the
  // first.
  t.GroupBox(IDC_GROUP_VOLUME, L"Spülmenge", CRect(4, 2, w - 4, 62))
      .LText(IDC_VOLUME_LABEL, L"Spülmenge Nutzung", CRect(10, 14, 90, 24))
      .EditText(IDC_VOLUME, CRect(92, 12, 140, 24), WS_BORDER | WS_TABSTOP)
      .LText(IDC_VOLUME_UNIT, L"", CRect(142, 14, 160, 24))
      .LText(IDC_FREQUENCY_LABEL, L"Nutzungshäufigkeit", CRect(10, 28, 90, 38))
      .EditText(IDC_FREQUENCY, CRect(92, 26, 140, 38), WS_BORDER | WS_TABSTOP)
      .LText(IDC_FREQUENCY_UNIT, L"n/d", CRect(142, 28, 160, 38))
      .LText(IDC_TIME_LABEL, L"Nutzungszeit", CRect(10, 42, 90, 52))
      .EditText(IDC_TIME, CRect(92, 40, 140, 52), WS_BORDER | WS_TABSTOP)
      .LText(IDC_TIME_UNIT, L"", CRect(142, 42, 160, 52))
      .LText(IDC_FLOW_COLD_LABEL, L"", CRect(165, 14, 225, 24))
      .EditText(IDC_FLOW_COLD, CRect(226, 12, 256, 24), WS_BORDER)
      .LText(IDC_FLOW_COLD_UNIT, L"l/s", CRect(258, 14, w - 6, 24))
      .LText(IDC_FLOW_HOT_LABEL, L"", CRect(165, 28, 225, 38))
      .EditText(IDC_FLOW_HOT, CRect(226, 26, 256, 38), WS_BORDER)
      .LText(IDC_FLOW_HOT_UNIT, L"l/s", CRect(258, 28, w - 6, 38))
      .GroupBox(IDC_GROUP_HYGIENE, L"Hygiene-Spülmenge", CRect(4, 66, w - 4, 226))
      .LText(IDC_FLUSH_COLD_LABEL, L"", CRect(10, 80, 90, 90))
      .ComboBox(IDC_FLUSH_COLD, CRect(92, 78, 180, 140), CBS_DROPDOWN | WS_TABSTOP)
      .LText(IDC_FLUSH_COLD_UNIT, L"", CRect(182, 80, 200, 90))
      .LText(IDC_FLUSH_HOT_LABEL, L"", CRect(10, 96, 90, 106))
      .ComboBox(IDC_FLUSH_HOT, CRect(92, 94, 180, 156), CBS_DROPDOWN | WS_TABSTOP)
      .LText(IDC_FLUSH_HOT_UNIT, L"", CRect(182, 96, 200, 106))
      .PushButton(IDC_RESET, L"Reset", CRect(210, 78, w - 10, 92))
      .LText(IDC_ROUTE_GROUP, L"", CRect(10, 114, w - 10, 124))
      .AutoRadioButton(IDC_ROUTE_RISER, L"Strang", CRect(10, 126, 70, 136), WS_GROUP)
      .AutoRadioButton(IDC_ROUTE_TEE, L"T-Stück", CRect(72, 126, 132, 136))
      .AutoRadioButton(IDC_ROUTE_COMPONENT, L"Bauteil", CRect(134, 126, 194, 136))
      .PushButton(IDC_CHOOSE, L"Bauteil wählen...", CRect(10, 140, 90, 154))
      .PushButton(IDC_DETAIL, L"Detailansicht", CRect(94, 140, 174, 154))
      .LText(IDC_NOTES, L"", CRect(10, 158, w - 10, 222));
  return CreateIndirect(t, host);
}

BOOL CVerbraucherSpEinstDlg::OnInitDialog() {
  CDialogExt::OnInitDialog();
  // Both combos must be attached before ShowData, because fillCombo returns without doing anything
  // while its combo has no window.
  m_combo[0].SubclassDlgItem(IDC_FLUSH_COLD, this);
  m_combo[1].SubclassDlgItem(IDC_FLUSH_HOT, this);
  UpdateData(FALSE);
  ShowData();
  return TRUE;
}

void CVerbraucherSpEinstDlg::DoDataExchange(CDataExchange* pDX) {
  CDialogExt::DoDataExchange(pDX);
  double volume = m_values.spuelmenge;
  vxUnits::ddx(pDX, IDC_VOLUME, volume, usSpuelMenge_l(), IDC_VOLUME_UNIT, -1e10, 1e10);
  double frequency = m_values.haeufigkeit;
  DDX_Text(pDX, IDC_FREQUENCY, frequency);
  double time = m_values.nutzungszeit();
  vxUnits::ddx(pDX, IDC_TIME, time, usAusstosszeit_s(), IDC_TIME_UNIT, -1e10, 1e10);
  // On saving, this local is read but not taken over. OnRouteKind takes the choice, because a new
  // kind must also clear the old ends and counts.
  int kind = m_values.bisArt;
  DDX_Radio(pDX, IDC_ROUTE_RISER, kind);
  if (!pDX->m_bSaveAndValidate) {
    CString flow;
    flow.Format(L"%.2f", m_values.designFlowLs[0]);
    SetDlgItemText(IDC_FLOW_COLD, flow);
    flow.Format(L"%.2f", m_values.designFlowLs[1]);
    SetDlgItemText(IDC_FLOW_HOT, flow);
    return;
  }
  SpTakeShownVolume(volume, m_values.spuelmenge);
  m_values.haeufigkeit = static_cast<float>(frequency);
  // Enter confirms a dialog without moving the focus, so a text still being typed in a combo is
  // taken here as well.
  for (int m = 0; m < 2; ++m) leaveCombo(m);
}

// Fills one combo in one of two ways: free entry with the typed, entered or design volume as its
// text, or, outside active and special flushing, a fixed choice of the design value and the
// cistern sizes.
void CVerbraucherSpEinstDlg::fillCombo(int m) {
  CComboBox& combo = m_combo[m];
  if (!combo.GetSafeHwnd()) return;
  combo.ResetContent();
  const float volume = m_values.volumen[m];
  const float typed = m_values.getippt[m];
  const auto addItem = [&](const CString& text, DWORD_PTR data) {
    for (int i = 0; i < combo.GetCount(); ++i)
      if (combo.GetItemData(i) == data) return;
    combo.SetItemData(combo.AddString(text), data);
  };
  const CString design = Translate(L"Auslegung");
  if (m_values.active() || m_values.specialFlushing()) {
    CString shown;
    if (typed > 0.0f) {
      shown.Format(L"%.1f", typed);
      addItem(shown, static_cast<DWORD_PTR>(typed));
    } else if (volume == 0.0f || volume == -1.0f) {
      shown = L"0.0";
    } else {
      // An entered 6 is shown as the plain number and a design value of -6 as "Auslegung <6.0>";
      // acceptComboText depends on this form to restore the sign.
      const CString magnitude = SpLitres(std::fabs(volume));
      addItem(magnitude, static_cast<DWORD_PTR>(std::fabs(volume)));
      if (volume > 0.0f)
        shown = magnitude;
      else
        shown.Format(L"%s <%s>", design.GetString(), magnitude.GetString());
    }
    combo.SetWindowText(shown);
  } else {
    // Read-only: typed text is not taken (acceptComboText).
    const double designValue = volume == 0.0f ? SpCistern(0.0) : std::fabs(volume);
    CString first;
    first.Format(L"%s <%s>", design.GetString(), SpLitres(designValue).GetString());
    // Item data 0 marks the design entry; choosing it sets the volume to 0, that is, nothing
    // entered.
    combo.SetItemData(combo.AddString(first), 0);
    for (double size : kSpCisternSizes)
      combo.SetItemData(combo.AddString(SpLitres(size)), static_cast<DWORD_PTR>(size));
    // Negative volumes are raised to 0 and so select the design entry.
    const int wanted = typed > 0.0f ? static_cast<int>(typed) : static_cast<int>(std::max(volume, 0.0f));
    // A volume without an entry of its own selects the last one: 12 ends at 9, the same cap as in
    // SpCistern.
    int sel = combo.GetCount() - 1;
    for (int i = 0; i < combo.GetCount(); ++i)
      if (static_cast<int>(combo.GetItemData(i)) == wanted) sel = i;
    combo.SetCurSel(sel);
  }
}

void CVerbraucherSpEinstDlg::selectItem(int m) {
  const int sel = m_combo[m].GetCurSel();
  // Without a selection the index is negative and must not be used to read item data.
  if (sel < 0) return;
  m_values.volumen[m] = static_cast<float>(m_combo[m].GetItemData(sel));
  ShowData();
}

void CVerbraucherSpEinstDlg::leaveCombo(int m) {
  if (!m_combo[m].GetSafeHwnd()) return;
  CString text;
  m_combo[m].GetWindowText(text);
  m_values.acceptComboText(m, text);
}

// Builds the hint below the route buttons. A chosen component with counts is described with its
// sections, two identifiers without any counted section give the failure message, and the tee kind
// names the components found. In the remaining cases the text is empty and ShowData hides the
// field.
CString CVerbraucherSpEinstDlg::notesText() const {
  const CVerbraucherSpuelEinstellung& v = m_values;
  CString notes;
  vxNetBauteilPool* pool = ModuleComponentPool();
  // The route ends as their identifiers name them.
  const auto element = [&](int m) -> vxNetBauteil* {
    return pool && !v.bis[m].IsEmpty() ? pool->findBauteil(v.bis[m]) : nullptr;
  };
  if (v.bisArt == 2 && (v.anzahl[0] > 0 || v.anzahl[1] > 0)) {
    vxNetBauteil* cold = element(0);
    vxNetBauteil* hot = element(1);
    const auto chosen = [&](vxNetBauteil* e) {
      CString line;
      if (e->getTypeCode() == BT_VERBRAUCHER) {
        line.Format(Translate(L"Gewählter Verbraucher: %s Nr. %d\n"), e->getDisplayName().GetString(), e->getNumber());
      } else if (e->isRohr()) {
        const vxNetTeilstrecke* section = e->getTeilstrecke();
        line.Format(Translate(L"Gewählte Teilstrecke: %s Nr. %d\n"),
                    section ? section->getMediumShortText().GetString() : L"", section ? section->getNumber() : 0);
      } else {
        line.Format(Translate(L"Gewähltes Bauteil: %s Nr. %d\n"), e->getDisplayName().GetString(), e->getNumber());
      }
      notes += line;
    };
    if (cold) chosen(cold);
    // A consumer or valve that ends both media is named once, and a BT_DOSE on the hot side is not
    // named.
    if (hot && hot != cold && hot->getTypeCode() != BT_DOSE) chosen(hot);
    for (int m = 0; m < 2; ++m) {
      // A count can be -1 when the end was not on the path; such a medium gets no line.
      if (v.anzahl[m] <= 0) continue;
      CString line;
      // The pipe type texts are numbered from 1, so cold is 1 and hot is 2.
      line.Format(Translate(L"Gespülte Teilstrecken (%s): %d\n"), GetLeitungstypText(m + 1).GetString(), v.anzahl[m]);
      notes += line;
    }
    notes += Translate(
        L"\nHinweis:\nWenn Sie das Netz verändern empfehlen wir eine erneute Zuweisung, da es sonst zu Fehlern in "
        L"der Berechnung und Auslegung kommen kann.");
  } else if (v.bisArt == 2 && !v.bis[0].IsEmpty() && !v.bis[1].IsEmpty()) {
    notes = Translate(L"Es konnten keine Teilstrecken erfasst werden.\n") +
            Translate(L"Bitte wählen Sie ein anderes Bauteil oder eine andere Ermittlungsvariante.");
  } else if (v.bisArt == 1) {
    for (int m = 0; m < 2; ++m) {
      const vxNetBauteil* e = element(m);
      if (!e) continue;
      CString line;
      line.Format(Translate(L"Ermitteltes Bauteil (%s): %s Nr. %d\n"), GetLeitungstypText(m + 1).GetString(),
                  e->getDisplayName().GetString(), e->getNumber());
      notes += line;
    }
  }
  return notes;
}

// Runs at the start of each ShowData but does nothing once a route exists or when no end is
// stored.
void CVerbraucherSpEinstDlg::rebuildRoute() {
  CVerbraucherSpuelEinstellung& v = m_values;
  vxNetBauteilPool* pool = ModuleComponentPool();
  if (!v.route.empty() || !pool || (v.bis[0].IsEmpty() && v.bis[1].IsEmpty())) return;
  vxNetBauteil* stored[2] = {nullptr, nullptr};
  for (int m = 0; m < 2; ++m)
    if (!v.bis[m].IsEmpty()) stored[m] = pool->findBauteil(v.bis[m]);
  // One component has to start the search. The cold one is used if it serves both media or the hot
  // one is not found; otherwise the hot one is used, and the cold end still comes from its stored
  // identifier.
  vxNetBauteil* from = stored[0] && (stored[0] == stored[1] || !stored[1]) ? stored[0] : stored[1];
  if (!from) return;
  // The stored identifiers and counts stay; only the route and its ends are found again.
  CString ids[2] = {v.bis[0], v.bis[1]};
  vxNetBauteil* ends[2] = {nullptr, nullptr};
  // No picker is passed, so merely showing the page never asks the user to select something.
  SpuelEndenVon(from, ids, ends);
  int32_t counts[2] = {0, 0};
  std::vector<vxNetTeilstrecke*> route;
  if (!CollectVerbraucherSpuelwege(m_consumer, ends, from, route, counts)) return;
  v.route = route;
}

// Brings all controls in line with the settings. The route is rebuilt first because the detail
// button depends on it.
void CVerbraucherSpEinstDlg::ShowData() {
  rebuildRoute();
  const CVerbraucherSpuelEinstellung& v = m_values;
  fillCombo(0);
  fillCombo(1);
  const bool active = v.active(), special = v.specialFlushing();
  const auto show = [&](std::initializer_list<UINT> ids, bool on) {
    for (UINT id : ids)
      if (CWnd* w = GetDlgItem(static_cast<int>(id))) w->ShowWindow(on ? SW_SHOW : SW_HIDE);
  };
  // A cistern shows just the first row; the second row and the route choice need active or special
  // flushing.
  show({IDC_FLUSH_COLD, IDC_FLUSH_COLD_UNIT, IDC_FLUSH_COLD_LABEL}, active || special || v.spuelart == kSpCistern);
  show({IDC_FLUSH_HOT, IDC_FLUSH_HOT_UNIT, IDC_FLUSH_HOT_LABEL, IDC_ROUTE_GROUP, IDC_ROUTE_RISER, IDC_ROUTE_TEE,
        IDC_ROUTE_COMPONENT},
       active || special);
  show({IDC_GROUP_HYGIENE}, v.spuelart != 0);
  EnableControls(*this, {IDC_VOLUME, IDC_TIME, IDC_FLOW_COLD, IDC_FLOW_HOT}, !active);
  // The line above also enables the flow fields when flushing is inactive; they only display
  // design flows, so they are disabled again here and the order of the two calls matters.
  EnableControls(*this, {IDC_FLOW_COLD, IDC_FLOW_HOT}, false);
  if (active)
    show({IDC_FLOW_COLD, IDC_FLOW_HOT, IDC_FLOW_COLD_LABEL, IDC_FLOW_HOT_LABEL, IDC_FLOW_COLD_UNIT, IDC_FLOW_HOT_UNIT},
         false);
  // A consumer with no cold but several hot connections flushes hot water in both rows.
  const bool hotOnly = v.anschluesse[0] == 0 && v.anschluesse[1] > 1;
  const CString media[2] = {GetLeitungstypText(hotOnly ? 2 : 1), GetLeitungstypText(2)};
  GetDlgItem(IDC_FLUSH_COLD_LABEL)->SetWindowText(media[0]);
  GetDlgItem(IDC_FLUSH_HOT_LABEL)->SetWindowText(media[1]);
  EnableControls(*this, IDC_FLUSH_COLD_LABEL, v.applies(0));
  EnableControls(*this, IDC_FLUSH_HOT_LABEL, v.applies(1));
  CString group;
  if (v.applies(0) && v.applies(1))
    group = FormatText(Translate(L"Spülmengenermittlung 1!%s/2!%s bis..."), media[0], media[1]);
  else
    group = FormatText(Translate(L"Spülmengenermittlung 1!%s bis..."), media[v.applies(0) ? 0 : 1]);
  GetDlgItem(IDC_ROUTE_GROUP)->SetWindowText(group);
  const CString unit = vxUnits::getUnitLabel(usSpuelMenge_l());
  SetDlgItemText(IDC_FLUSH_COLD_UNIT, unit);
  SetDlgItemText(IDC_FLUSH_HOT_UNIT, unit);
  show({IDC_CHOOSE}, v.bisArt == 2);
  show({IDC_DETAIL}, !v.route.empty() && (v.bisArt == 1 || v.bisArt == 2));
  const CString notes = notesText();
  SetDlgItemText(IDC_NOTES, notes);
  show({IDC_NOTES}, (v.bisArt == 1 || v.bisArt == 2) && !notes.IsEmpty());
  show({IDC_RESET}, active);
  EnableControls(*this, IDC_RESET, v.canReset());
  // Bold marks an entered volume; design volumes are negative and stay in normal type.
  SetControlBold(*this, IDC_FLUSH_COLD, v.volumen[0] > 0.0f);
  SetControlBold(*this, IDC_FLUSH_HOT, v.volumen[1] > 0.0f);
}

// Exchanges only the volume and time fields, so the other controls are not read in passing.
// Setting the time text raises no focus message and therefore does not start OnTimeKillFocus in
// turn.
void CVerbraucherSpEinstDlg::OnVolumeKillFocus() {
  CDataExchange dx(this, TRUE);
  double volume = m_values.spuelmenge;
  vxUnits::ddx(&dx, IDC_VOLUME, volume, usSpuelMenge_l(), IDC_VOLUME_UNIT, -1e10, 1e10);
  SpTakeShownVolume(volume, m_values.spuelmenge);
  CDataExchange out(this, FALSE);
  double time = m_values.nutzungszeit();
  vxUnits::ddx(&out, IDC_TIME, time, usAusstosszeit_s(), IDC_TIME_UNIT, -1e10, 1e10);
}

void CVerbraucherSpEinstDlg::OnTimeKillFocus() {
  CDataExchange dx(this, TRUE);
  double time = m_values.nutzungszeit();
  vxUnits::ddx(&dx, IDC_TIME, time, usAusstosszeit_s(), IDC_TIME_UNIT, -1e10, 1e10);
  const vxUnitSetting* unit = usSpuelMenge_l();
  m_values.acceptNutzungszeit(time, unit ? unit->getPrecision() : 1);
  CDataExchange out(this, FALSE);
  double volume = m_values.spuelmenge;
  vxUnits::ddx(&out, IDC_VOLUME, volume, usSpuelMenge_l(), IDC_VOLUME_UNIT, -1e10, 1e10);
}

void CVerbraucherSpEinstDlg::OnColdSelect() { selectItem(0); }
void CVerbraucherSpEinstDlg::OnHotSelect() { selectItem(1); }
void CVerbraucherSpEinstDlg::OnColdKillFocus() {
  // The text must be taken before ShowData, which refills the combo and would overwrite it.
  leaveCombo(0);
  ShowData();
}
void CVerbraucherSpEinstDlg::OnHotKillFocus() {
  leaveCombo(1);
  ShowData();
}

void CVerbraucherSpEinstDlg::OnRouteKind() {
  int kind = m_values.bisArt;
  CDataExchange dx(this, TRUE);
  DDX_Radio(&dx, IDC_ROUTE_RISER, kind);
  // Clicking the button that is already selected must not clear the ends and counts.
  if (kind != m_values.bisArt) m_values.changeBisArt(kind);
  ShowData();
}

// Lets the user pick the route's end in the network. The old choice is given up before the result
// is known, so cancelling leaves the consumer without a route rather than with the former one.
void CVerbraucherSpEinstDlg::OnChoose() {
  const C1988Config* settings = GetModuleSettings();
  if (!settings || settings->networkState == 0) {
    ShowModuleMessageBox(Translate(L"Das Netz ist noch nicht erfasst. Zur Ermittlung der Spülmenge muss das Netz "
                                   L"erfasst sein."),
                         MB_OK | MB_ICONINFORMATION);
    return;
  }
  CVerbraucherSpuelEinstellung& v = m_values;
  v.anzahl[0] = v.anzahl[1] = 0;
  const CString handle = pickElement(Translate(L"Bauteil/ Teilstrecke wählen"));
  // A cancelled pick leaves no route.
  v.route.clear();
  // SpuelEndenVon asks for the second pipe only while its identifier is empty, so leftovers from
  // the earlier choice would suppress the question.
  v.bis[0].Empty();
  v.bis[1].Empty();
  vxNetBauteilPool* pool = ModuleComponentPool();
  vxNetBauteil* picked = pool && !handle.IsEmpty() ? pool->findBauteil(handle) : nullptr;
  if (!picked) {
    ShowData();
    return;
  }
  vxNetBauteil* ends[2] = {nullptr, nullptr};
  SpuelEndenVon(picked, v.bis, ends, [this](const CString& prompt) { return pickElement(prompt); });
  // The picked component is the fallback end, which is what makes a component that SpuelEndenVon
  // does not resolve usable as the end for both media.
  CollectVerbraucherSpuelwege(m_consumer, ends, picked, v.route, v.anzahl);
  // Shows the collected sections at once and returns immediately if there are none. The following
  // ShowData is still needed, since OnDetail refreshes the page only after OK.
  OnDetail();
  ShowData();
}

CString CVerbraucherSpEinstDlg::pickElement(const CString& prompt) { return PickNetElement(this, 0, prompt); }

void CVerbraucherSpEinstDlg::OnDetail() {
  if (m_values.route.empty()) return;
  HygieneSpuelmengenDlg detail(GetParent());
  detail.sections = m_values.route;
  if (detail.DoModal() != IDOK) return;
  const double totals[2] = {detail.coldTotal, detail.hotTotal};
  // The total is stored negative as a design volume, but only if it exceeds the current value: an
  // entered 8 stays against a total of 5, while an entered 4 becomes -5.
  for (int m = 0; m < 2; ++m)
    if (totals[m] - m_values.volumen[m] > kSpDetailTolerance) m_values.volumen[m] = static_cast<float>(-totals[m]);
  ShowData();
}

void CVerbraucherSpEinstDlg::OnReset() {
  if (!m_values.canReset()) return;
  m_values.reset();
  ShowData();
}

LRESULT CVerbraucherSpEinstDlg::OnUnitsChanged(WPARAM, LPARAM) {
  fillCombo(0);
  fillCombo(1);
  return 0;
}

// Offers the unit menu only on the unit labels; the three volume labels share one setting. After a
// change the unchanged settings are simply displayed again in the new unit.
void CVerbraucherSpEinstDlg::OnContextMenu(CWnd* wnd, CPoint point) {
  const int id = wnd ? wnd->GetDlgCtrlID() : 0;
  vxUnitSetting* unit = nullptr;
  if (id == IDC_VOLUME_UNIT || id == IDC_FLUSH_COLD_UNIT || id == IDC_FLUSH_HOT_UNIT)
    unit = usSpuelMenge_l();
  else if (id == IDC_TIME_UNIT)
    unit = usAusstosszeit_s();
  if (!unit || !vxUnits::doVxUnitContextMenu(unit, this, point, 1)) return;
  UpdateData(FALSE);
  ShowData();
}

BOOL CVerbraucherSpEinstDlg::PreTranslateMessage(MSG* msg) {
  if (IsEscapeInControls(msg, {IDC_VOLUME, IDC_FREQUENCY, IDC_TIME, IDC_FLUSH_COLD, IDC_FLUSH_HOT, IDC_CHOOSE,
                               IDC_DETAIL, IDC_ROUTE_RISER, IDC_ROUTE_TEE, IDC_ROUTE_COMPONENT})) {
    // Escape only leaves the field and returns the focus to the host. Returning TRUE consumes the
    // key, so it does not go on to cancel the dialog, and the focus change still runs the field's
    // kill-focus handler where it has one.
    if (CWnd* host = GetParent()) host->SetFocus();
    return TRUE;
  }
  return CDialogExt::PreTranslateMessage(msg);
}

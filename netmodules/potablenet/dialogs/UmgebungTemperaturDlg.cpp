// The ambient-temperature dialogs.
#include "dialogs/UmgebungTemperaturDlg.h"

#include <corebase/DesktopButton.h>
#include <corebase/Units.h>
#include <corebase/WaitMessage.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netcommon/UnitSettings.h>
#include <netframework/ChoiceDialogs.h>
#include <netframework/UnitFactors.h>
#include <netframework/ChoiceMenus.h>
#include <netframework/DrawingInteractionGuard.h>
#include <netframework/ModuleFunctions.h>
#include <netframework/NetApplication.h>
#include <netframework/NetModule.h>
#include <netframework/ProjectTransaction.h>
#include <netframework/model/DisplayColor.h>
#include <netframework/model/vxNetBauteilPool.h>
#include <netframework/vxNetObject.h>

#include <cmath>

#include "demand/TemperaturCharts.h"
#include "ModuleText.h"
#include "commands/ModuleCommands.h"
#include "dialogs/demand/SimDlg.h"
#include "demand/Stillstand.h"
#include "netmodel/TwBauteile.h"
#include "netmodel/TwRohr.h"
#include "netmodel/vxNetBauteil.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetTeilstrecke.h"
#include "potablenet/C1988Config.h"
#include "potablenet/PotableModule.h"
#include "potablenet/TwColorDataDlg.h"

namespace {

// Message number in the private WM_USER range. The message map of CUmgTemperaturDlg routes it to
// OnRefresh, so whoever sends it must use the same number.
constexpr UINT kUtRefreshMessage = 0x10E5;
// Also the lower limit of the temperature edits. The test is a strict "less than", so an entered
// -20.0 still counts as a value and only something colder is replaced by the global temperature.
constexpr double kUtUnset = -20.0;    // °C; below it a local value counts as unset
// Written into a pipe to drop its local value, and passed to GetUmgebungstemperaturKelvin to ask
// for the global one. It has to stay below kUtUnset, outside the range the edits allow, so that no
// typed temperature can equal it.
constexpr float kUtRemoved = -51.0f;  // °C; the pipe takes the global value
constexpr UINT kUtButtonFlags = 3328;
// Loading and saving of the display options must use this same key, otherwise the reset flag
// stored by OnResetColours is not the one OnInitDialog reads back.
const wchar_t* const kUtColourKey = L"TW";
const wchar_t* const kUtNotCaptured = L"Netz muss zunächst erfasst werden!";

// The result is tested for null before use by the methods here; keep that test in new callers.
CADWrapper* UtCad() { return CadInterface::Get(); }
void UtInfo(const wchar_t* text) { ShowModuleMessageBox(Translate(text), MB_OK | MB_ICONINFORMATION); }
// True only with a net container, module settings and a networkState above 0. Callers rely on the
// settings part: after a true result, assign uses its settings pointer without another null test.
bool UtCaptured() {
  const C1988Config* settings = GetModuleSettings();
  return GetNetContainer() && settings && settings->networkState > 0;
}

// Temperatures in °C, from -10 to 30, all inside the -20 to 1000 range of the edits. A new entry
// outside that range could be chosen but would not fit the limits in DoDataExchange. The names are
// German keys that proposal translates when it fills the list.
constexpr UmgebungVorschlag kUtProposals[] = {
    {L"Wohnraum", 20.0},
    {L"Flur", 15.0},
    {L"Treppenraum", 10.0},
    {L"Treppenraum (außen, unbeheizt)", -10.0},
    {L"Bad", 24.0},
    {L"Heizraum", 15.0},
    {L"Kellerraum", 10.0},
    {L"Frostfreier Raum", 5.0},
    {L"im Schacht (ohne Heizungsstrang)", 25.0},
    {L"im Schacht (mit Heizungsstrang 55/45°C)", 28.0},
    {L"im Schacht (mit Heizungsstrang 70/55°C)", 30.0},
    {L"Schwimmhalle", 28.0},
};

// One tooltip: a control id, a title and an optional body. A null text means the title stands
// alone. The strings stay untranslated in the tables and pass through Translate only when a page
// sets them.
struct UtTip {
  UINT id;
  const wchar_t* title;
  const wchar_t* text;
};
constexpr UtTip kUtTemperatureTips[] = {
    {CUmgTemperaturDlg::IDC_ASSIGN, L"Temperatur zuweisen",
     L"Hier kann die Umgebungstemperatur des\nNetzes verändert werden."},
    {CUmgTemperaturDlg::IDC_REMOVE, L"Temperatur zuweisen",
     L"Hier kann die lokal zugewiesene Umgebungstemperatur\nwieder entfernt werden."},
    {CUmgTemperaturDlg::IDC_COLD_PROPOSAL, L"Vorschlagswerte für Umgebungstemperaturen",
     L"Hier können Vorschlagswerte für typische\nUmgebungstemperaturen ausgewählt werden."},
    {CUmgTemperaturDlg::IDC_HOT_PROPOSAL, L"Vorschlagswerte für Umgebungstemperaturen",
     L"Hier können Vorschlagswerte für typische\nUmgebungstemperaturen ausgewählt werden."},
    {CUmgTemperaturDlg::IDC_SHOW, L"Umgebungstemperatur anzeigen",
     L"Hier können die Umgebungstemperaturen\nim Netz angezeigt werden."},
    {CUmgTemperaturDlg::IDC_MATERIAL, L"Leitungstypen bearbeiten",
     L"Hier können die Leitungstypen\nbearbeitet werden."},
    {CUmgTemperaturDlg::IDC_VISUALISATION, L"Dämmung anzeigen", L"Hier kann das Dämmsystem\nim Netz angezeigt werden."},
};
constexpr UtTip kUtDisplayTips[] = {
    {CUmgDisplayDlg::IDC_KIND_AMBIENT, L"Umgebungstemperatur der Rohrleitungen zeigen", nullptr},
    {CUmgDisplayDlg::IDC_KIND_SYSTEM, L"Dämmsystem zeigen", nullptr},
    {CUmgDisplayDlg::IDC_KIND_THICKNESS, L"Dämmdicke zeigen", nullptr},
    {CUmgDisplayDlg::IDC_KIND_LAMBDA, L"Lambda Wert der Dämmung anzeigen", nullptr},
    {CUmgDisplayDlg::IDC_KIND_PERCENT, L"prozentuale Dämmstärke nach EnEV anzeigen", nullptr},
    {CUmgDisplayDlg::IDC_AFTER_TIME, L"Temperatur-Zeitverhalten des Netzes",
     L"Temperatur-Zeitverhalten des gesamten Netzes zeigen.\nDie Temperaturen werden zur gewählten Zeit "
     L"farblich\nangezeigt (bei Stillstand der Anlage)."},
    {CUmgDisplayDlg::IDC_COURSE, L"Temperatur-Zeitfunktion am Rohr",
     L"Temperatur-Zeitfunktion eines gewählten Rohres zeigen.\nDie Kurve zeigt die Temperaturänderung des "
     L"Trinkwassers als\nFunktion der Zeit bei Stillstand der Anlage."},
    {CUmgDisplayDlg::IDC_TIME_UNTIL, L"Zeit bis zum Erreichen der gewählten Temperatur",
     L"Die Zeit bis zum Erreichen der gewählten Temperatur wird farblich\nangezeigt (bei Stillstand der Anlage). "
     L"Leitungsteile, die die gewählte Temperatur\nnicht erreichen, werden ausgegraut."},
};
// Joins title and body with a line break, or takes the title alone when the body is null, as for
// IDC_KIND_AMBIENT. It runs from OnInitDialog, when the controls with these ids already exist.
void UtSetTips(CDialogExt& dialog, const UtTip* tips, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    CString text = Translate(tips[i].title);
    if (tips[i].text) text += L"\n" + Translate(tips[i].text);
    dialog.SetTooltip(tips[i].id, text);
  }
}

// The Enter key never closes a page; the Escape key is left to the host.
bool UtSwallowKey(const MSG* msg) {
  // Matches the key-down of Return and of Escape. Both pages return TRUE from PreTranslateMessage
  // on a match, which in MFC ends the handling of the message, so neither key is dispatched any
  // further. A null message gives false.
  return msg && msg->message == WM_KEYDOWN && (msg->wParam == VK_RETURN || msg->wParam == VK_ESCAPE);
}

// Display kinds 1 to 5 of the hidden buttons.
struct UtKind {
  // The control id of the button and the theme number that OnCommand hands to ShowTemperaturThemes
  // when it is clicked.
  UINT id;
  int theme;
};
constexpr UtKind kUtKinds[] = {
    {CUmgDisplayDlg::IDC_KIND_AMBIENT, 1},   {CUmgDisplayDlg::IDC_KIND_SYSTEM, 2},
    {CUmgDisplayDlg::IDC_KIND_THICKNESS, 3}, {CUmgDisplayDlg::IDC_KIND_LAMBDA, 4},
    {CUmgDisplayDlg::IDC_KIND_PERCENT, 5},
};

}  // namespace

// State shared by the pages and the main dialog: the two temperatures, their room names, the pipe
// filter and the last tab. It is created on first use and not deleted, so entries survive closing
// a dialog and are found again at the next opening in the same session.
UmgebungTemperaturWerte& GetUmgebungTemperaturWerte() {
  static auto* values = new UmgebungTemperaturWerte();
  return *values;
}

// Returns a pointer to the constant table and sets count to its length, currently 12. The caller
// must not free it. The count is computed from the array, so adding a row needs no change here.
const UmgebungVorschlag* GetUmgebungVorschlaege(int& count) {
  count = static_cast<int>(sizeof(kUtProposals) / sizeof(kUtProposals[0]));
  return kUtProposals;
}

// Result in °C without the raise set by the slider. The marker kUtRemoved stands in for a local
// value, so the lookup yields the global temperature in kelvin; the raise and the kelvin offset
// are then taken off. With 298.15 K and a raise of 5 the result is 298.15 - 5 - 273.15 = 20 °C.
// Without settings the raise counts as 0.
double GetGlobalUmgebungstemperatur(bool cold) {
  const C1988Config* settings = GetModuleSettings();
  const double raise = settings ? settings->circulationDeltaMode : 0;
  return GetUmgebungstemperaturKelvin(kUtRemoved, cold ? MEDIUM_KALT : MEDIUM_WARM) - raise -
         units::kKelvinAtZeroCelsius;
}

// ---- CUmgTemperaturDlg

BEGIN_MESSAGE_MAP(CUmgTemperaturDlg, CDialogExt)
ON_EN_KILLFOCUS(CUmgTemperaturDlg::IDC_COLD, &CUmgTemperaturDlg::OnColdKillFocus)
ON_EN_KILLFOCUS(CUmgTemperaturDlg::IDC_HOT, &CUmgTemperaturDlg::OnHotKillFocus)
ON_BN_CLICKED(CUmgTemperaturDlg::IDC_COLD_PROPOSAL, &CUmgTemperaturDlg::OnColdProposal)
ON_BN_CLICKED(CUmgTemperaturDlg::IDC_HOT_PROPOSAL, &CUmgTemperaturDlg::OnHotProposal)
ON_BN_CLICKED(CUmgTemperaturDlg::IDC_ASSIGN, &CUmgTemperaturDlg::OnAssign)
ON_BN_CLICKED(CUmgTemperaturDlg::IDC_REMOVE, &CUmgTemperaturDlg::OnRemove)
ON_BN_CLICKED(CUmgTemperaturDlg::IDC_MATERIAL, &CUmgTemperaturDlg::OnMaterial)
ON_BN_CLICKED(CUmgTemperaturDlg::IDC_VISUALISATION, &CUmgTemperaturDlg::OnVisualisation)
ON_BN_CLICKED(CUmgTemperaturDlg::IDC_SHOW, &CUmgTemperaturDlg::OnShow)
ON_WM_HSCROLL()
ON_MESSAGE(kUtRefreshMessage, &CUmgTemperaturDlg::OnRefresh)
END_MESSAGE_MAP()

CUmgTemperaturDlg::CUmgTemperaturDlg(CWnd* parent) : CDialogExt(IDD, parent) {}

// Defined here because destroying the owned CDesktopButton objects needs their complete type,
// which DesktopButton.h supplies to this file.
CUmgTemperaturDlg::~CUmgTemperaturDlg() = default;

// Builds the page as a WS_CHILD dialog without WS_VISIBLE, so it stays hidden until the host's
// selectTab shows it. Coordinates are dialog units; the host later moves the page into the tab
// area. Labels created with empty text get theirs from refreshLabels.
BOOL CUmgTemperaturDlg::CreatePage(CWnd* host) {
  using D = CUmgTemperaturDlg;
  constexpr int w = 300;
  constexpr DWORD kEdit = ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP;
  CDialogTemplate t(IDD, L"", w, 170, WS_CHILD);
  t.LText(D::IDC_COLD_LABEL, L"", CRect(7, 7, 200, 25))
      .EditText(D::IDC_COLD, CRect(7, 28, 60, 40), kEdit)
      .PushButton(D::IDC_COLD_PROPOSAL, L"", CRect(64, 26, 80, 42))
      .LText(D::IDC_COLD_ROOM, L"", CRect(84, 30, 200, 40))
      .LText(D::IDC_HOT_LABEL, L"", CRect(7, 48, 200, 66))
      .EditText(D::IDC_HOT, CRect(7, 69, 60, 81), kEdit)
      .PushButton(D::IDC_HOT_PROPOSAL, L"", CRect(64, 67, 80, 83))
      .LText(D::IDC_HOT_ROOM, L"", CRect(84, 71, 200, 81))
      .PushButton(D::IDC_ASSIGN, L"Zuweisen", CRect(210, 26, w - 7, 42))
      .PushButton(D::IDC_REMOVE, L"Löschen", CRect(210, 46, w - 7, 62))
      .PushButton(D::IDC_SHOW, L"anzeigen", CRect(210, 66, w - 7, 82))
      .LText(D::IDC_RAISE_LABEL, L"", CRect(7, 92, w - 7, 102))
      .Slider(D::IDC_RAISE, CRect(7, 104, w - 7, 120))
      .PushButton(D::IDC_MATERIAL, L"Material-Einstellungen", CRect(7, 130, 120, 146))
      .PushButton(D::IDC_VISUALISATION, L"Visualisierung...", CRect(124, 130, 237, 146));
  return CreateIndirect(t, host);
}

BOOL CUmgTemperaturDlg::OnInitDialog() {
  DialogEx::OnInitDialog(this, kHelpTopic, GetModuleTranslationModule());
  UmgebungTemperaturWerte& values = GetUmgebungTemperaturWerte();
  // Nothing entered yet: start from the global temperature. The result goes back into the shared
  // values too, so the next opening shows this number even if the global one has changed
  // meanwhile.
  if (values.cold < kUtUnset) values.cold = GetGlobalUmgebungstemperatur(true);
  if (values.hot < kUtUnset) values.hot = GetGlobalUmgebungstemperatur(false);
  // The members must be set before the base OnInitDialog, because the initial data exchange copies
  // them into the edits.
  m_cold = values.cold;
  m_hot = values.hot;
  CDialogExt::OnInitDialog();
  const struct {
    UINT id;
    UINT bitmap;
  } bitmaps[7] = {{IDC_MATERIAL, 26163},      {IDC_COLD_PROPOSAL, 26163}, {IDC_HOT_PROPOSAL, 26163},
                  {IDC_VISUALISATION, 26169}, {IDC_SHOW, 26169},          {IDC_ASSIGN, 26188},
                  {IDC_REMOVE, 26183}};
  // The loop bound, the table and m_buttons have to agree in size. Each wrapper attaches to a
  // control that already exists and is kept in a member, since it must live as long as the window
  // it subclasses.
  for (int i = 0; i < 7; ++i) {
    m_buttons[i] = std::make_unique<CDesktopButton>();
    m_buttons[i]->SubclassDlgItem(bitmaps[i].id, this);
    m_buttons[i]->SetBitmapId(bitmaps[i].bitmap, nullptr, kUtButtonFlags);
  }
  UtSetTips(*this, kUtTemperatureTips, sizeof(kUtTemperatureTips) / sizeof(kUtTemperatureTips[0]));
  refreshLabels();
  if (auto* slider = static_cast<CSliderCtrl*>(GetDlgItem(IDC_RAISE))) {
    // The range has to come before SetPos: a slider starts with 0 to 100 and limits the position
    // to its range, so a stored raise of -5 would otherwise end up at 0.
    slider->SetRange(-20, 20);
    slider->SetTicFreq(1);
    const C1988Config* settings = GetModuleSettings();
    slider->SetPos(settings ? settings->circulationDeltaMode : 0);
  }
  return TRUE;
}

// Used in both directions: UpdateData(FALSE) fills the edits from m_cold and m_hot,
// UpdateData(TRUE) reads them back. The unit id is 0 because this page has no separate unit
// fields; refreshLabels writes the unit into the labels.
void CUmgTemperaturDlg::DoDataExchange(CDataExchange* pDX) {
  CDialogExt::DoDataExchange(pDX);
  vxUnits::ddx(pDX, IDC_COLD, m_cold, usTemperatur_DegC(), 0, -20.0, 1000.0);
  vxUnits::ddx(pDX, IDC_HOT, m_hot, usTemperatur_DegC(), 0, -20.0, 1000.0);
}

BOOL CUmgTemperaturDlg::PreTranslateMessage(MSG* msg) {
  if (UtSwallowKey(msg)) return TRUE;
  return CDialogExt::PreTranslateMessage(msg);
}

// Rewrites the label texts and room names from the settings and the shared values. It leaves the
// edits alone, so callers that also change m_cold or m_hot follow it with UpdateData(FALSE).
void CUmgTemperaturDlg::refreshLabels() {
  const UmgebungTemperaturWerte& values = GetUmgebungTemperaturWerte();
  const CString unit = vxUnits::getUnitLabel(usTemperatur_DegC());
  CString text;
  text.Format(Translate(L"Umgebungstemperatur in %s (Kaltwasser)\n(global: %s)"), unit.GetString(),
              vxUnits::base2TargetString(GetGlobalUmgebungstemperatur(true), usTemperatur_DegC()).GetString());
  SetDlgItemText(IDC_COLD_LABEL, text);
  text.Format(Translate(L"Umgebungstemperatur in %s (Warmwasser)\n(global: %s)"), unit.GetString(),
              vxUnits::base2TargetString(GetGlobalUmgebungstemperatur(false), usTemperatur_DegC()).GetString());
  SetDlgItemText(IDC_HOT_LABEL, text);
  // Character 916 is the Greek capital delta, so the bracket reads ΔT[K] when the unit is left
  // untranslated.
  text.Format(Translate(L"globale Anhebung/Absenkung der Umgebungstemperaturen (%cT[%s])"), wchar_t(916),
              Translate(L"K").GetString());
  SetDlgItemText(IDC_RAISE_LABEL, text);
  SetDlgItemText(IDC_COLD_ROOM, values.coldRoom);
  SetDlgItemText(IDC_HOT_ROOM, values.hotRoom);
}

// Stores the edit that lost the focus. The old member is kept first because UpdateData overwrites
// it; if the exchange fails, the shared values stay as they were.
void CUmgTemperaturDlg::takeValue(bool cold) {
  const double before = cold ? m_cold : m_hot;
  if (!UpdateData(TRUE)) return;
  UmgebungTemperaturWerte& values = GetUmgebungTemperaturWerte();
  const double after = cold ? m_cold : m_hot;
  (cold ? values.cold : values.hot) = after;
  // The room name belongs to a chosen proposal, so it is cleared once the number differs. After
  // choosing 24 °C for "Bad", typing 22 removes the name, while leaving the field unchanged keeps
  // it. The tolerance absorbs rounding from the conversion between text and number.
  if (std::fabs(after - before) > 1e-6) {
    (cold ? values.coldRoom : values.hotRoom).Empty();
    SetDlgItemText(cold ? IDC_COLD_ROOM : IDC_HOT_ROOM, CString());
  }
}

void CUmgTemperaturDlg::OnColdKillFocus() { takeValue(true); }
void CUmgTemperaturDlg::OnHotKillFocus() { takeValue(false); }

// Lets the user choose a typical temperature for cold or hot water. Cancelling, or a choice
// without text, changes nothing. Otherwise number and room name go to the shared values and the
// number also to the member, which UpdateData(FALSE) then shows.
void CUmgTemperaturDlg::proposal(bool cold) {
  CAuswahlDlg choice(this);
  choice.m_caption = Translate(L"Umgebungstemperaturen");
  int count = 0;
  const UmgebungVorschlag* proposals = GetUmgebungVorschlaege(count);
  for (int i = 0; i < count; ++i) {
    choice.m_values.Add(proposals[i].celsius);
    choice.m_texts.Add(Translate(proposals[i].room));
  }
  if (choice.DoModal() != IDOK || choice.GetSelectedText().IsEmpty()) return;
  UmgebungTemperaturWerte& values = GetUmgebungTemperaturWerte();
  (cold ? values.cold : values.hot) = choice.GetSelectedValue();
  (cold ? values.coldRoom : values.hotRoom) = choice.GetSelectedText();
  (cold ? m_cold : m_hot) = choice.GetSelectedValue();
  refreshLabels();
  UpdateData(FALSE);
}

void CUmgTemperaturDlg::OnColdProposal() { proposal(true); }
void CUmgTemperaturDlg::OnHotProposal() { proposal(false); }

// Writes the entered temperature, or the removal marker, into the pipes the user selects. Both
// directions share the selection, the transaction and the count in m_changed. The edits are read
// and stored first, so a removal also keeps what was typed.
void CUmgTemperaturDlg::assign(bool remove) {
  m_changed = 0;
  if (!UpdateData(TRUE)) return;
  GetUmgebungTemperaturWerte().cold = m_cold;
  GetUmgebungTemperaturWerte().hot = m_hot;
  C1988Config* settings = GetModuleSettings();
  vxNetBauteilPool* pool = ModuleComponentPool();
  if (!UtCaptured() || !pool) {
    UtInfo(kUtNotCaptured);
    return;
  }
  if (!UtCad()) return;
  // The page is a child window, so the guard gets the host dialog when there is one. It lives to
  // the end of the method and spans selection, writing and the closing message.
  CDrawingInteractionGuard guard(GetParent() ? GetParent() : this);
  const CString prompt = Translate(L"Bauteile mit Fenster wählen:");
  UtCad()->printMessage(prompt);
  CStringList layers;
  settings->getNetLayers(layers);
  CStringArray handles;
  // An aborted or empty selection ends here without a message. It also guarantees that total is
  // above 0 for the percentage below.
  if (!UtCad()->selectObjectsOnLayers(CString(), handles, layers, prompt) || handles.GetSize() == 0) return;
  CWaitMessage* wait = GetWaitMessage();
  if (wait) wait->Show(Translate(L"Zuweisung wird durchgeführt.\nBitte warten..."), 0);
  {
    // The braces end the transaction before the wait message is hidden and before the result is
    // reported or the network state lowered.
    CProjectTransaction transaction(kTransactionCommit, false);
    const vxFilerTypeArray kinds = ComponentRecordKinds();
    const INT_PTR total = handles.GetSize();
    for (INT_PTR i = 0; i < total; ++i) {
      // Handles that lead to no component or to something other than a pipe give null and are
      // skipped, as is a pipe without a section. They count for the progress but not for
      // m_changed.
      auto* pipe = dynamic_cast<TwRohr*>(pool->findBauteil(handles[i]));
      vxNetTeilstrecke* section = pipe && pipe->isRohr() ? pipe->getTeilstrecke() : nullptr;
      if (section) {
        // Cold water and its circulation take the cold value; a section without either medium
        // takes the hot one. If a section carries both cold and hot media, cold wins.
        const bool cold = section->hasMedium(MEDIUM_KALT) || section->hasMedium(MEDIUM_KALTZIRK);
        pipe->setUmgebungstemperatur(remove ? kUtRemoved : static_cast<float>(cold ? m_cold : m_hot));
        pipe->saveXData(kinds);
        ++m_changed;
      }
      // Counts handles, not changed pipes: with three handles it shows 33, 66 and 100.
      if (wait) wait->SetProzent(static_cast<int>((i + 1) * 100 / total));
    }
  }
  if (wait) wait->Hide();
  if (m_changed == 0)
    UtInfo(L"Es konnte nichts zugewiesen werden!");
  else
    settings->lowerNetworkState(1);
}

void CUmgTemperaturDlg::OnAssign() { assign(false); }
void CUmgTemperaturDlg::OnRemove() { assign(true); }

void CUmgTemperaturDlg::OnMaterial() {
  CWnd* parent = GetParent() ? GetParent() : this;
  CDrawingInteractionGuard guard(parent);
  RunMaterialEntriesDialog(parent);
}

// An empty key means nothing was chosen in the menu. The entry COLRST opens no colour dialog from
// here. The last argument is fixed at 1, whereas OnTimeUntil passes the user's reset flag in that
// place.
void CUmgTemperaturDlg::OnVisualisation() {
  const CString key = GetColorDisplayEintragManager().showMenu(this, GetDlgItem(IDC_VISUALISATION));
  if (!key.IsEmpty() && key != L"COLRST") ShowColorDataDialog(GetParent(), key, 1);
}

void CUmgTemperaturDlg::OnShow() {
  if (!UtCaptured()) {
    UtInfo(kUtNotCaptured);
    return;
  }
  // Theme 1 is the one kUtKinds assigns to IDC_KIND_AMBIENT.
  ShowTemperaturThemes(false, 1, 0.0);
  if (UtCad()) UtCad()->updateDisplay();
}

// Runs for every scroll notification, including those sent while the thumb is dragged, so each
// step is stored and saved to the drawing at once. The position is the raise in whole kelvin, from
// -20 to 20.
void CUmgTemperaturDlg::OnHScroll(UINT, UINT, CScrollBar*) {
  auto* slider = static_cast<CSliderCtrl*>(GetDlgItem(IDC_RAISE));
  C1988Config* settings = GetModuleSettings();
  if (!slider || !settings) return;
  settings->circulationDeltaMode = slider->GetPos();
  settings->saveToDrawing();
}

// Rebuilds the labels and writes m_cold and m_hot into the edits again. Text still being typed,
// which no focus change has taken over yet, is replaced.
LRESULT CUmgTemperaturDlg::OnRefresh(WPARAM, LPARAM) {
  refreshLabels();
  UpdateData(FALSE);
  return 0;
}

// ---- CUmgDisplayDlg

BEGIN_MESSAGE_MAP(CUmgDisplayDlg, CDialogExt)
ON_CBN_SELCHANGE(CUmgDisplayDlg::IDC_FILTER, &CUmgDisplayDlg::OnFilter)
ON_BN_CLICKED(CUmgDisplayDlg::IDC_RESET_COLOURS, &CUmgDisplayDlg::OnResetColours)
ON_BN_CLICKED(CUmgDisplayDlg::IDC_AFTER_TIME, &CUmgDisplayDlg::OnAfterTime)
ON_BN_CLICKED(CUmgDisplayDlg::IDC_TIME_UNTIL, &CUmgDisplayDlg::OnTimeUntil)
ON_BN_CLICKED(CUmgDisplayDlg::IDC_COURSE, &CUmgDisplayDlg::OnCourse)
END_MESSAGE_MAP()

CUmgDisplayDlg::CUmgDisplayDlg(CWnd* parent) : CDialogExt(IDD, parent) {}

CUmgDisplayDlg::~CUmgDisplayDlg() = default;

BOOL CUmgDisplayDlg::CreatePage(CWnd* host) {
  using D = CUmgDisplayDlg;
  constexpr int w = 300;
  constexpr DWORD kEdit = ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP;
  CDialogTemplate t(IDD, L"", w, 170, WS_CHILD);
  t.LText(IDC_STATIC, L"Zeit", CRect(7, 9, 80, 19))
      .EditText(D::IDC_TIME, CRect(84, 7, 140, 19), kEdit)
      .LText(D::IDC_TIME_UNIT, L"", CRect(144, 9, 170, 19), SS_NOTIFY)
      .PushButton(D::IDC_AFTER_TIME, L"", CRect(180, 5, 200, 21))
      .LText(IDC_STATIC, L"Temperatur", CRect(7, 29, 80, 39))
      .EditText(D::IDC_TEMPERATURE, CRect(84, 27, 140, 39), kEdit)
      .LText(D::IDC_TEMPERATURE_UNIT, L"", CRect(144, 29, 170, 39), SS_NOTIFY)
      .PushButton(D::IDC_TIME_UNTIL, L"", CRect(180, 25, 200, 41))
      .LText(IDC_STATIC, L"Temperaturverlauf am Rohr", CRect(7, 49, 170, 59))
      .PushButton(D::IDC_COURSE, L"", CRect(180, 45, 200, 61))
      .LText(IDC_STATIC, L"Leitungsfilter", CRect(7, 71, 80, 81))
      .ComboBox(D::IDC_FILTER, CRect(84, 69, 200, 120), CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP)
      .AutoCheckBox(D::IDC_RESET_COLOURS, L"Farben zurücksetzen", CRect(7, 90, 200, 100), WS_TABSTOP)
      .PushButton(D::IDC_KIND_AMBIENT, L"", CRect(7, 110, 27, 130))
      .PushButton(D::IDC_KIND_SYSTEM, L"", CRect(31, 110, 51, 130))
      .PushButton(D::IDC_KIND_THICKNESS, L"", CRect(55, 110, 75, 130))
      .PushButton(D::IDC_KIND_LAMBDA, L"", CRect(79, 110, 99, 130))
      .PushButton(D::IDC_KIND_PERCENT, L"", CRect(103, 110, 123, 130));
  return CreateIndirect(t, host);
}

BOOL CUmgDisplayDlg::OnInitDialog() {
  DialogEx::OnInitDialog(this, kHelpTopic, GetModuleTranslationModule());
  CDialogExt::OnInitDialog();
  const struct {
    UINT id;
    UINT bitmap;
  } bitmaps[3] = {{IDC_AFTER_TIME, 26169}, {IDC_TIME_UNTIL, 26169}, {IDC_COURSE, 26177}};
  for (int i = 0; i < 3; ++i) {
    m_buttons[i] = std::make_unique<CDesktopButton>();
    m_buttons[i]->SubclassDlgItem(bitmaps[i].id, this);
    m_buttons[i]->SetBitmapId(bitmaps[i].bitmap, nullptr, kUtButtonFlags);
  }
  UtSetTips(*this, kUtDisplayTips, sizeof(kUtDisplayTips) / sizeof(kUtDisplayTips[0]));
  // The resource does not show the buttons of the display kinds.
  for (const UtKind& kind : kUtKinds)
    if (CWnd* button = GetDlgItem(kind.id)) button->ShowWindow(SW_HIDE);
  // The item data holds the filter number that OnFilter stores, while SetCurSel works with list
  // positions. The two agree only because the list is filled in order 0, 1, 2 and is created
  // without sorting. A remembered value outside 0 to 2 selects "Alle Leitungen".
  if (auto* filter = static_cast<CComboBox*>(GetDlgItem(IDC_FILTER))) {
    const wchar_t* const names[3] = {L"Alle Leitungen", L"Kaltwasserleitungen", L"Warmwasserleitungen"};
    for (int i = 0; i < 3; ++i) filter->SetItemData(filter->AddString(Translate(names[i])), static_cast<DWORD_PTR>(i));
    const int remembered = GetUmgebungTemperaturWerte().pipeFilter;
    filter->SetCurSel(remembered >= 0 && remembered < 3 ? remembered : 0);
  }
  vxDisplayColor& display = GetDisplayColor();
  // The options have to be loaded before the check box reads resetColors, otherwise it would show
  // whatever the shared object held before.
  display.loadOptions(kUtColourKey);
  CheckDlgButton(IDC_RESET_COLOURS, display.resetColors ? BST_CHECKED : BST_UNCHECKED);
  return TRUE;
}

void CUmgDisplayDlg::DoDataExchange(CDataExchange* pDX) {
  CDialogExt::DoDataExchange(pDX);
  // The time is entered in hours, from 0 to 365. Unlike the other page, this one passes the ids of
  // its unit fields.
  vxUnits::ddx(pDX, IDC_TIME, hours, usZeitverlaufTempEntwicklung_h(), IDC_TIME_UNIT, 0.0, 365.0);
  vxUnits::ddx(pDX, IDC_TEMPERATURE, celsius, usTemperatur_DegC(), IDC_TEMPERATURE_UNIT, 0.0, 1000.0);
}

BOOL CUmgDisplayDlg::PreTranslateMessage(MSG* msg) {
  if (UtSwallowKey(msg)) return TRUE;
  return CDialogExt::PreTranslateMessage(msg);
}

// Handles the display-kind buttons by table instead of by message map entries. A click on one of
// them returns TRUE even when no net is captured, because captured has then told the user already.
// Everything else goes on to the base class and so to the message map.
BOOL CUmgDisplayDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (HIWORD(wParam) == BN_CLICKED)
    for (const UtKind& kind : kUtKinds)
      if (LOWORD(wParam) == kind.id) {
        if (!captured()) return TRUE;
        ShowTemperaturThemes(false, kind.theme, 0.0);
        if (UtCad()) UtCad()->updateDisplay();
        return TRUE;
      }
  return CDialogExt::OnCommand(wParam, lParam);
}

// The test for this page's commands: it reports a missing net itself, so callers just return on
// false.
bool CUmgDisplayDlg::captured() {
  if (UtCaptured()) return true;
  UtInfo(kUtNotCaptured);
  return false;
}

void CUmgDisplayDlg::OnFilter() {
  auto* filter = static_cast<CComboBox*>(GetDlgItem(IDC_FILTER));
  const int index = filter ? filter->GetCurSel() : -1;
  if (index >= 0) GetUmgebungTemperaturWerte().pipeFilter = static_cast<int>(filter->GetItemData(index));
}

// Saves the new setting in either state, but restores the element colours only when the box has
// been checked and a net is captured. Unchecking it changes no colours.
void CUmgDisplayDlg::OnResetColours() {
  vxDisplayColor& display = GetDisplayColor();
  display.resetColors = IsDlgButtonChecked(IDC_RESET_COLOURS) == BST_CHECKED ? 1 : 0;
  display.saveOptions(kUtColourKey);
  vxNetContainer* net = GetNetContainer();
  vxNetBauteilPool* pool = ModuleComponentPool();
  if (!net || !pool || !display.resetColors || !UtCaptured()) return;
  BeginWaitCursor();
  {
    // One transaction holds all colour changes, and its block closes before the wait cursor is
    // taken away. Empty slots in the pool are skipped.
    CProjectTransaction transaction(kTransactionCommit, false);
    const auto& components = pool->getBauteile();
    for (INT_PTR i = 0; i < components.GetSize(); ++i)
      if (components[i]) components[i]->restoreElementColor();
  }
  EndWaitCursor();
}

void CUmgDisplayDlg::OnAfterTime() {
  if (!captured() || !UpdateData(TRUE)) return;
  {
    CDrawingInteractionGuard guard(this);
    // Theme 0 goes with a time in seconds: 2.5 hours become 9000. The other calls pass a theme
    // from 1 to 5 and the time 0.
    ShowTemperaturThemes(false, 0, hours * 3600.0);
  }
  if (CWnd* edit = GetDlgItem(IDC_TIME)) edit->SetFocus();
}

void CUmgDisplayDlg::OnTimeUntil() {
  if (!captured() || !UpdateData(TRUE)) return;
  // The times must be calculated for the temperature just read before the colour dialog opens, so
  // that it works on figures for the current entry.
  CalculateStillstandZeiten(celsius);
  ShowColorDataDialog(this, L"CLR_AQLOP_ZEIT", GetDisplayColor().resetColors);
  if (CWnd* edit = GetDlgItem(IDC_TEMPERATURE)) edit->SetFocus();
}

// Shows the temperature curve of one pipe or compares two. A wrong pick gives a message and starts
// again with the first pipe; cancelling the first pick leaves the method, and so does closing the
// chart.
void CUmgDisplayDlg::OnCourse() {
  if (!captured() || !UtCad()) return;
  vxNetBauteilPool* pool = ModuleComponentPool();
  if (!pool) return;
  CDrawingInteractionGuard guard(this);
  for (;;) {
    CString first, second;
    if (!UtCad()->pickObject(Translate(L"1. Rohrbauteil wählen"), first)) return;
    vxNetBauteil* one = pool->findBauteil(first);
    if (!one) {
      UtInfo(L"Kein Rodevuzebauteil gewählt!");
      continue;
    }
    vxNetBauteil* two = nullptr;
    if (UtCad()->pickObject(Translate(L"2. Rohrbauteil wählen"), second) && !second.IsEmpty())
      two = pool->findBauteil(second);
    // The second pipe is optional. With no second handle, two stays null and the chart gets only
    // the first pipe. A second handle that leads to no component is refused, not treated as left
    // out, and so is anything other than a pipe.
    if (!one->isRohr() || (two && !two->isRohr()) || (!second.IsEmpty() && !two)) {
      UtInfo(L"Nur Rohre können gewählt werden!");
      continue;
    }
    CTemperaturZeit chart(this, dynamic_cast<TwRohr*>(one), dynamic_cast<TwRohr*>(two));
    chart.DoModal();
    return;
  }
}

// ---- CMainUmgebungDlg

BEGIN_MESSAGE_MAP(CMainUmgebungDlg, CDialogExt)
ON_NOTIFY(TCN_SELCHANGE, CMainUmgebungDlg::IDC_TABS, &CMainUmgebungDlg::OnTabChange)
END_MESSAGE_MAP()

CMainUmgebungDlg::CMainUmgebungDlg(CWnd* parent, bool simulation) : CDialogExt(IDD, parent), m_simulation(simulation) {
  constexpr int w = 320;
  CDialogTemplate t(IDD, L"Umgebung definieren", w, 215);
  t.Tab(IDC_TABS, CRect(7, 7, w - 7, 190)).DefPushButton(IDOK, L"Schließen", CRect(w - 57, 194, w - 7, 208));
  SetTemplate(t);
}

CMainUmgebungDlg::~CMainUmgebungDlg() = default;

BOOL CMainUmgebungDlg::OnInitDialog() {
  DialogEx::OnInitDialog(this, kHelpTopic, GetModuleTranslationModule());
  CDialogExt::OnInitDialog();
  vxDisplayColor& display = GetDisplayColor();
  // Colour data is set up only if none exists yet, so existing settings are kept when the dialog
  // opens again.
  if (display.getColorDataCount() == 0) display.initColorData();
  SetWindowText(Translate(m_simulation ? L"Simulation" : L"Umgebung definieren"));
  auto* tabs = static_cast<CTabCtrl*>(GetDlgItem(IDC_TABS));
  CRect r;
  // The pages are children of the dialog, not of the tab control, so the rectangle is converted to
  // the dialog's client coordinates. AdjustRect then reduces it to the area below the tab headers,
  // where both pages are placed.
  tabs->GetWindowRect(&r);
  ScreenToClient(&r);
  tabs->AdjustRect(FALSE, &r);
  tabs->InsertItem(0, Translate(L"Dämmung / Temperatur"));
  m_temperature = std::make_unique<CUmgTemperaturDlg>(this);
  m_temperature->CreatePage(this);
  m_temperature->MoveWindow(&r);
  if (m_simulation) {
    tabs->InsertItem(1, Translate(L"Simulation Netztemperatur"));
    m_display = std::make_unique<CUmgDisplayDlg>(this);
    m_display->CreatePage(this);
    m_display->MoveWindow(&r);
  }
  const int remembered = GetUmgebungTemperaturWerte().lastTab;
  // Has to come after the pages are created, since selectTab uses m_temperature without a test.
  // The simulation opens on its own tab 1. Without it, a 1 remembered from an earlier simulation
  // becomes 0, as that tab is not there.
  selectTab(m_simulation ? 1 : (remembered == 1 ? 0 : remembered));
  return TRUE;
}

// Shows one page, hides the other and remembers the choice. Without the simulation any index
// becomes 0, including the -1 GetCurSel gives for no selection. SetCurSel sends no TCN_SELCHANGE,
// so calling this from OnTabChange does not recurse.
void CMainUmgebungDlg::selectTab(int tab) {
  if (!m_simulation) tab = 0;
  m_tab = tab;
  GetUmgebungTemperaturWerte().lastTab = tab;
  static_cast<CTabCtrl*>(GetDlgItem(IDC_TABS))->SetCurSel(tab);
  m_temperature->ShowWindow(tab == 0 ? SW_SHOW : SW_HIDE);
  if (m_display) m_display->ShowWindow(tab == 1 ? SW_SHOW : SW_HIDE);
}

void CMainUmgebungDlg::OnTabChange(NMHDR*, LRESULT* result) {
  selectTab(static_cast<CTabCtrl*>(GetDlgItem(IDC_TABS))->GetCurSel());
  *result = 0;
}

// Without module settings no dialog opens and the result equals a cancel. The resource scope is
// declared before the dialog, so it is in place during construction and, as locals are destroyed
// in reverse order, outlasts it.
INT_PTR RunMainUmgebungDialog(CWnd* parent, bool simulation) {
  if (!GetModuleSettings()) return IDCANCEL;
  CModuleResourceScope scope;
  CMainUmgebungDlg dialog(parent, simulation);
  return dialog.DoModal();
}

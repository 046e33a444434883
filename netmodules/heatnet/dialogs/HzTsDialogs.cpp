// The heating pipe-section dialogs: the edit dialog takes a length or height equal to the
// calculated one as "not edited"; the settings dialog assigns the ticked values to the sections of
// a window selection.
#include "heatnet/HzTsDialogs.h"

#include <PipeTab/DimTab.h>
#include <corebase/WaitMessage.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netframework/DrawingInteractionGuard.h>
#include <netframework/ModuleFunctions.h>
#include <netframework/ModuleTranslate.h>
#include <netframework/NetModule.h>
#include <netframework/NumericHelpers.h>
#include <netframework/ProjectTransaction.h>
#include <netframework/UnitFactors.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "heatnet/HzKonfiguration.h"
#include "heatnet/HzModule.h"
#include "netmodel/CHzRodevuze.h"
#include "netmodel/HzRelatedSections.h"
#include "netmodel/vxNetAnlage.h"
#include "netmodel/vxNetFliessweg.h"
#include "netmodel/vxNetTeilstrecke.h"

namespace {

// The section's stored values: constant loss (Pa), maximum velocity (m/s), maximum R (Pa/m),
// ambient temperature (K); simultaneity (%).
constexpr int kLoss = 3, kVelocity = 4, kRValue = 5, kAmbient = 7, kSimultaneity = 0;

double Round(double value, int decimals) { return RoundToDecimals(value, decimals); }
void Info(const wchar_t* text) { ShowModuleMessageBox(ModuleTranslate(text), MB_OK | MB_ICONINFORMATION); }
// The configuration holds kelvin. Without one, 293.15 K is assumed, which is 20 °C.
double ConfiguredAmbientC() {
  const CHzKonfiguration* c = GetHzKonfiguration();
  return (c ? c->ambientTemperature : 293.15) - units::kKelvinAtZeroCelsius;
}

// Builds the dialog in code. Each table row takes 16 units, 12 for the controls and 4 as a gap,
// and a button id of 0 leaves out the pick button.
CDialogTemplate EditTemplate() {
  using D = CTsEditDialog;
  constexpr DWORD kEdit = ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP;
  CDialogTemplate t(D::IDD, L"Teilstrecke editieren", 206, 225);
  struct Row {
    const wchar_t* label;
    UINT id;
    const wchar_t* unit;
    UINT button;
  };
  const Row rows[] = {{L"Länge", D::IDC_LENGTH, L"m", D::IDC_PICK_LENGTH},
                      {L"Höhendifferenz", D::IDC_HEIGHT, L"m", D::IDC_PICK_HEIGHT},
                      {L"Konstant-Druckverlust", D::IDC_LOSS, L"Pa", 0},
                      {L"Umgebungstemperatur", D::IDC_AMBIENT, L"°C", D::IDC_PICK_AMBIENT},
                      {L"R-Wert", D::IDC_RVALUE, L"Pa/m", 0},
                      {L"Geschwindigkeit", D::IDC_VELOCITY, L"m/s", 0},
                      {L"Gleichzeitigkeit", D::IDC_SIMULTANEITY, L"%", 0}};
  int y = 7;
  for (const Row& r : rows) {
    t.LText(IDC_STATIC, r.label, CRect(7, y + 2, 90, y + 12))
        .EditText(r.id, CRect(94, y, 144, y + 12), kEdit)
        .LText(IDC_STATIC, r.unit, CRect(148, y + 2, 172, y + 12));
    if (r.button) t.PushButton(r.button, L"", CRect(176, y, 196, y + 12));
    y += 16;
  }
  // The frame has fixed coordinates and relies on the row order: the R value starts at 71 and the
  // velocity ends at 99, both inside 68 to 102. Adding or moving a row above them means moving the
  // frame too.
  t.GroupBox(IDC_STATIC, L"Maximale Werte (lokal)", CRect(4, 68, 200, 102))
      .LText(IDC_STATIC, L"Bögen 90° / 45° gezeichnet", CRect(7, y + 2, 90, y + 12))
      .EditText(D::IDC_DRAWN90, CRect(94, y, 117, y + 12), kEdit | ES_READONLY)
      .EditText(D::IDC_DRAWN45, CRect(121, y, 144, y + 12), kEdit | ES_READONLY);
  y += 16;
  t.LText(IDC_STATIC, L"Bögen 90° / 45° zusätzlich", CRect(7, y + 2, 90, y + 12))
      .EditText(D::IDC_EXTRA90, CRect(94, y, 117, y + 12), kEdit | ES_NUMBER)
      .EditText(D::IDC_EXTRA45, CRect(121, y, 144, y + 12), kEdit | ES_NUMBER);
  t.PushButton(D::IDC_RESET, L"Zurücksetzen", CRect(7, 185, 77, 199), WS_TABSTOP)
      .DefPushButton(IDOK, L"OK", CRect(96, 204, 146, 218))
      .PushButton(IDCANCEL, L"Abbrechen", CRect(150, 204, 200, 218));
  return t;
}

// Pairs a tick box with the control it governs. A value of 0 marks a choice without an entry of
// its own.
struct Choice {
  UINT tick;
  UINT value;
};
// The order is shared by the enum below, the labels and units of the template, m_use and
// RememberedChoices. All of them are read by the same index, so a new choice has to go into the
// same place in each.
const Choice kChoices[9] = {
    {CTsEinstDialog::IDC_USE_RVALUE, CTsEinstDialog::IDC_RVALUE},
    {CTsEinstDialog::IDC_USE_VELOCITY, CTsEinstDialog::IDC_VELOCITY},
    {CTsEinstDialog::IDC_USE_SIMULTANEITY, CTsEinstDialog::IDC_SIMULTANEITY},
    {CTsEinstDialog::IDC_USE_AMBIENT, CTsEinstDialog::IDC_AMBIENT},
    {CTsEinstDialog::IDC_USE_DN, CTsEinstDialog::IDC_DN},
    {CTsEinstDialog::IDC_USE_BENDS45, CTsEinstDialog::IDC_BENDS45},
    {CTsEinstDialog::IDC_USE_BENDS90, CTsEinstDialog::IDC_BENDS90},
    {CTsEinstDialog::IDC_USE_LENGTH, CTsEinstDialog::IDC_LENGTH},
    {CTsEinstDialog::IDC_SYNCHRONOUS, 0},
};
enum { kUseR, kUseW, kUseSim, kUseAmb, kUseDn, kUse45, kUse90, kUseLength, kUseSync };

CDialogTemplate EinstTemplate() {
  using D = CTsEinstDialog;
  constexpr DWORD kEdit = ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP;
  CDialogTemplate t(D::IDD, L"Teilstrecken einstellen", 210, 200);
  const wchar_t* labels[9] = {L"R-Wert",
                              L"Geschwindigkeit",
                              L"Gleichzeitigkeit",
                              L"Umgebungstemperatur",
                              L"Nennweite",
                              L"Zus. Bögen 45°",
                              L"Zus. Bögen 90°",
                              L"Länge",
                              L"In Vor- und Rücklauf synchron einstellen"};
  const wchar_t* units[9] = {L"Pa/m", L"m/s", L"%", L"°C", L"", L"", L"", L"m", L""};
  int y = 7;
  for (int i = 0; i < 9; ++i) {
    const Choice& c = kChoices[i];
    if (!c.value) {
      t.AutoCheckBox(c.tick, labels[i], CRect(7, y, 203, y + 10), WS_TABSTOP);
      y += 16;
      continue;
    }
    t.AutoCheckBox(c.tick, labels[i], CRect(7, y + 1, 100, y + 11), WS_TABSTOP);
    // Only the nominal size gets a list to choose from; the other values are typed. The height of
    // 80 is that of the opened list.
    if (c.value == D::IDC_DN)
      t.ComboBox(c.value, CRect(104, y, 164, y + 80), CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP);
    else
      t.EditText(c.value, CRect(104, y, 164, y + 12), kEdit);
    t.LText(IDC_STATIC, units[i], CRect(168, y + 2, 203, y + 12));
    y += 16;
  }
  t.PushButton(D::IDC_ASSIGN, L"Zuweisen <", CRect(7, 179, 67, 193), WS_TABSTOP)
      .PushButton(D::IDC_RESET, L"Zurücksetzen <", CRect(71, 179, 141, 193), WS_TABSTOP)
      .DefPushButton(IDOK, L"Beenden", CRect(153, 179, 203, 193));
  return t;
}

// The module-wide choices of the settings dialog while the module is loaded.
BOOL* RememberedChoices() {
  // Starts with the R value and the velocity ticked. OnOK writes the ticks back, so they survive
  // from one opening of the dialog to the next, while Cancel leaves the earlier ones.
  static BOOL choices[9] = {TRUE, TRUE, FALSE, FALSE, FALSE, FALSE, FALSE, FALSE, FALSE};
  return choices;
}

// The sections that take a section's values with it: those of its leg level on its flow path (and
// with `towardsGenerator` those towards the heat source); without flow data the other side of its
// run.
std::vector<vxNetTeilstrecke*> RelatedSections(vxNetTeilstrecke* section, bool towardsGenerator) {
  std::vector<vxNetTeilstrecke*> out;
  vxNetTeilstreckeArray found;
  // Falls back to the section's own related sections when the flow path gives no answer. The loop
  // below drops null entries, repeats and the section itself, so callers can write each result
  // once.
  if (!GetRelatedSections(nullptr, section, found, towardsGenerator)) found.Copy(section->getRelatedSections());
  for (INT_PTR i = 0; i < found.GetSize(); ++i)
    if (found[i] && found[i] != section && std::find(out.begin(), out.end(), found[i]) == out.end())
      out.push_back(found[i]);
  return out;
}

}  // namespace

// ---- CTsEditDialog

CTsEditDialog::CTsEditDialog(CWnd* parent) : CDialogExt(IDD, parent) { SetTemplate(EditTemplate()); }

// Screen place of the last dialog closed with OK, shared by all instances. The value -1 stands for
// no place yet.
CRect& CTsEditDialog::lastRect() {
  static CRect rect(-1, -1, -1, -1);
  return rect;
}

// Rounded to 2 decimals, like the length shown. OnOK compares the two for equality, so both sides
// must be rounded in the same way.
double CTsEditDialog::calculatedLength() const { return Round(section->getDrawnLength(), 2); }
double CTsEditDialog::calculatedHeight() const { return Round(section->getDrawnHeightDifference(), 2); }
double CTsEditDialog::ambientC() const { return Round(ConfiguredAmbientC(), 1); }

// Turns the stored values into what the fields show, resolving the "not set" markers to calculated
// or configured values. OnOK does the reverse. The caller has to set section before the dialog
// runs.
BOOL CTsEditDialog::OnInitDialog() {
  DialogEx::OnInitDialog(this, kHelpTopic, GetModuleTranslationModule());
  CDialogExt::OnInitDialog();
  // Both fonts copy the dialog's font and differ in weight only, so marking a value does not
  // change its size or face.
  for (auto [font, weight] : {std::pair{&m_normalFont, FW_NORMAL}, std::pair{&m_boldFont, FW_BOLD}}) {
    LOGFONT lf{};
    if (CFont* dialogFont = GetFont()) dialogFont->GetLogFont(&lf);
    lf.lfWeight = weight;
    *font = std::make_unique<CFont>();
    (*font)->CreateFontIndirect(&lf);
  }
  // Ending the dialog during initialisation closes it before it is shown.
  if (!section) {
    EndDialog(IDCANCEL);
    return TRUE;
  }
  const CRect& last = lastRect();
  // Restores the position only. A negative left or top counts as no saved place.
  if (last.left >= 0 && last.top >= 0) SetWindowPos(nullptr, last.left, last.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  HzSectionValues& v = section->getStoredValues();
  // A section without a stored factor counts as 100 %. A 0 would also fail the range check of 1 to
  // 100 when the fields are read.
  if (v.shorts[kSimultaneity] <= 0) v.shorts[kSimultaneity] = 100;
  m_simultaneity = v.shorts[kSimultaneity];
  m_loss = v.values[kLoss];
  m_velocity = v.values[kVelocity];
  m_rValue = v.values[kRValue];
  m_length = Round(section->getLength(), 2);
  m_height = Round(section->getHeightDifference(), 2);
  // A stored temperature of 0 means that the section follows the configuration. Otherwise 295.65 K
  // is shown as 22.5 °C.
  m_ambient =
      v.values[kAmbient] > FLT_EPSILON ? Round(v.values[kAmbient] - units::kKelvinAtZeroCelsius, 1) : ambientC();
  int32_t n45 = 0, n90 = 0;
  section->getElbowCounts(n45, n90);
  m_extra45 = n45;
  m_extra90 = n90;
  m_drawn45 = section->countElbows45();
  m_drawn90 = section->countElbows90();
  const CHzKonfiguration* c = GetHzKonfiguration();
  auto readOnly = [this](UINT id, bool on) {
    if (auto* edit = static_cast<CEdit*>(GetDlgItem(id))) edit->SetReadOnly(on ? TRUE : FALSE);
  };
  if (section->getKind() == kHzLineBranch) {
    for (UINT id : {IDC_LOSS, IDC_SIMULTANEITY, IDC_RVALUE, IDC_VELOCITY}) readOnly(id, true);
  } else if (c) {
    // Bit 1 of calcMode opens the R value and bit 2 the velocity. Mode 2 thus locks the R value
    // and leaves the velocity open, and mode 3 opens both.
    readOnly(IDC_RVALUE, !(c->calcMode & 1));
    readOnly(IDC_VELOCITY, !(c->calcMode & 2));
  }
  UpdateData(FALSE);
  return TRUE;
}

void CTsEditDialog::DoDataExchange(CDataExchange* pDX) {
  CDialogExt::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_LENGTH, m_length);
  DDX_Text(pDX, IDC_HEIGHT, m_height);
  DDX_Text(pDX, IDC_LOSS, m_loss);
  DDX_Text(pDX, IDC_AMBIENT, m_ambient);
  DDX_Text(pDX, IDC_RVALUE, m_rValue);
  DDX_Text(pDX, IDC_VELOCITY, m_velocity);
  DDX_Text(pDX, IDC_SIMULTANEITY, m_simultaneity);
  // Has to follow the exchange of its own field directly, because MFC puts the focus on the field
  // exchanged last when the check fails.
  DDV_MinMaxInt(pDX, m_simultaneity, 1, 100);
  DDX_Text(pDX, IDC_DRAWN90, m_drawn90);
  DDX_Text(pDX, IDC_DRAWN45, m_drawn45);
  DDX_Text(pDX, IDC_EXTRA90, m_extra90);
  DDX_Text(pDX, IDC_EXTRA45, m_extra45);
  // Runs when values go to the controls, so the bold marks follow each UpdateData(FALSE), not each
  // keystroke.
  if (!pDX->m_bSaveAndValidate) markEditedValues();
}

// Shows in bold what differs from the calculated or configured value. The guard covers an exchange
// that takes place before the fonts exist.
void CTsEditDialog::markEditedValues() {
  if (!section || !m_boldFont || !m_normalFont) return;
  const std::pair<UINT, bool> marks[] = {{IDC_LENGTH, Round(m_length, 2) != calculatedLength()},
                                         {IDC_HEIGHT, Round(m_height, 2) != calculatedHeight()},
                                         {IDC_AMBIENT, Round(m_ambient, 1) != ambientC()}};
  for (const auto& [id, edited] : marks)
    if (CWnd* w = GetDlgItem(id)) w->SetFont(edited ? m_boldFont.get() : m_normalFont.get());
}

BOOL CTsEditDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (HIWORD(wParam) != BN_CLICKED || !section) return CDialogExt::OnCommand(wParam, lParam);
  switch (LOWORD(wParam)) {
    case IDC_PICK_LENGTH:
    case IDC_PICK_HEIGHT:
    case IDC_PICK_AMBIENT: {
      const UINT id = LOWORD(wParam);
      // Reads all fields first, so that typed entries survive the refresh below. When one of them
      // is invalid, nothing is changed.
      if (!UpdateData(TRUE)) return TRUE;
      if (id == IDC_PICK_LENGTH) m_length = calculatedLength();
      if (id == IDC_PICK_HEIGHT) m_height = calculatedHeight();
      if (id == IDC_PICK_AMBIENT) m_ambient = Round(ConfiguredAmbientC(), 2);
      UpdateData(FALSE);
      return TRUE;
    }
    // Changes the fields and not the section. Length, height and temperature get their calculated
    // or configured values, which OnOK then stores as "not set"; Cancel still drops the reset.
    case IDC_RESET:
      if (!UpdateData(TRUE)) return TRUE;
      m_length = calculatedLength();
      m_height = calculatedHeight();
      m_loss = m_rValue = m_velocity = 0.0;
      m_extra45 = m_extra90 = 0;
      m_ambient = ambientC();
      m_drawn45 = section->countElbows45();
      m_drawn90 = section->countElbows90();
      UpdateData(FALSE);
      return TRUE;
    default: return CDialogExt::OnCommand(wParam, lParam);
  }
}

// Writes the fields to the section, turning values equal to the calculated ones into their "not
// set" markers. Invalid input keeps the dialog open with nothing stored.
void CTsEditDialog::OnOK() {
  if (!section || !UpdateData(TRUE)) return;
  HzSectionValues& v = section->getStoredValues();
  // With a drawn length of 3.456 m the calculated value is 3.46. An entry of 3.46 stores 0.0, so
  // the section goes on following the drawing, while 4 is stored as a given length.
  section->setGivenLength(Round(m_length, 2) == calculatedLength() ? 0.0 : m_length);
  // Zero is a valid height difference, so FLT_MAX serves as the marker here.
  section->setGivenHeightDifference(Round(m_height, 2) == calculatedHeight() ? FLT_MAX : m_height);
  v.values[kAmbient] =
      Round(m_ambient, 1) == ambientC() ? 0.0f : static_cast<float>(m_ambient + units::kKelvinAtZeroCelsius);
  v.values[kLoss] = static_cast<float>(m_loss);
  v.values[kVelocity] = static_cast<float>(m_velocity);
  v.values[kRValue] = static_cast<float>(m_rValue);
  // The factor is a fraction and the field a percentage. Rounding matters, since 0.29 * 100.0 can
  // give 28.999999999999996, which a plain cast would turn into 28 and so report a change.
  const int edited = static_cast<int>(std::lround(section->getSimultaneityFactor() * 100.0));
  if (m_simultaneity != edited) {
    const int kind = section->getKind();
    // Branches and bypasses keep their factor; after the message the other values are still
    // stored.
    if (kind == kHzLineBranch || kind == kHzLineBypass) {
      Info(L"Die Gleichzeitigkeit dieser Teilstrecke kann nicht verändert werden!");
    } else {
      v.shorts[kSimultaneity] = static_cast<int16_t>(m_simultaneity);
      const bool all =
          ShowModuleMessageBox(
              ModuleTranslate(L"Gleichzeitigkeit auch für alle Teilstrecken\nbis zum Erzeuger übernehmen?"),
              MB_YESNO | MB_ICONQUESTION) == IDYES;
      // Answering No still passes the value on to the related sections. Yes widens the set to
      // those towards the heat source.
      for (vxNetTeilstrecke* t : RelatedSections(section, all)) {
        t->getStoredValues().shorts[kSimultaneity] = static_cast<int16_t>(m_simultaneity);
        t->saveValuesToPipes();
      }
    }
  }
  section->setElbowCounts(m_extra45, m_extra90);
  // The section's own save comes last, when length, height, temperature, simultaneity and bends
  // have all been set.
  section->saveValuesToPipes();
  if (CHzKonfiguration* c = GetHzKonfiguration(); c && c->netState > 1) c->netState = 1;
  // Taken before the dialog closes. Cancel does not come here and keeps the former place.
  GetWindowRect(&lastRect());
  CDialogExt::OnOK();
}

// ---- section assignment

int AssignSectionSettings(CWnd* dialog, const HzSectionSettings& s) {
  // The synchronous tick alone is not enough: it says which sections are written, not what is
  // written to them.
  if (!(s.useRValue || s.useVelocity || s.useSimultaneity || s.useAmbient || s.useDn || s.useBends45 || s.useBends90 ||
        s.useLength)) {
    Info(L"Es wurden keine Daten ausgewählt.");
    return 0;
  }
  CHzRodevuze* net = GetHzNetwork();
  CHzKonfiguration* c = GetHzKonfiguration();
  if (!net || !c) return 0;
  CDrawingInteractionGuard guard(dialog);
  CStringList layers;
  c->getNetLayers(layers);
  CStringArray handles;
  if (!SelectComponentsOnLayers(handles, layers, false)) return 0;
  CWaitMessage wait;
  wait.Show(ModuleTranslate(L"Zuweisung wird durchgeführt.\nBitte warten..."), 0);
  std::vector<vxNetTeilstrecke*> collected;
  // Runs backwards, and the assignment below walks the result backwards again, so sections are
  // handled in the order of selection. A section hit by several components is kept once, at its
  // last place: A, B, A is handled as B, A.
  for (INT_PTR i = handles.GetSize() - 1; i >= 0; --i) {
    vxNetTeilstrecke* section = nullptr;
    if (!net->findTeilstreckeOfBauteil(handles[i], section) || !section) continue;
    if (std::find(collected.begin(), collected.end(), section) == collected.end()) collected.push_back(section);
  }
  std::vector<vxNetTeilstrecke*> handled;
  auto isHandled = [&handled](vxNetTeilstrecke* t) {
    return std::find(handled.begin(), handled.end(), t) != handled.end();
  };
  {
    CProjectTransaction transaction(kTransactionCommit, false);
    for (auto it = collected.rbegin(); it != collected.rend(); ++it) {
      // A section may already be done as the partner of an earlier one. With supply and return
      // both selected and the synchronous tick set, the first brings the second along, and the
      // second is then skipped.
      if (isHandled(*it)) continue;
      std::vector<vxNetTeilstrecke*> group{*it};
      if (s.synchronous)
        for (vxNetTeilstrecke* r : RelatedSections(*it, false)) group.push_back(r);
      for (vxNetTeilstrecke* t : group) {
        // Tested again within the group, because related sections can overlap with those of an
        // earlier group.
        if (isHandled(t)) continue;
        handled.push_back(t);
        HzSectionValues& v = t->getStoredValues();
        if (s.useRValue) v.values[kRValue] = static_cast<float>(s.rValue);
        if (s.useVelocity) v.values[kVelocity] = static_cast<float>(s.velocity);
        if (s.useSimultaneity) v.shorts[kSimultaneity] = static_cast<int16_t>(s.simultaneity);
        if (s.useAmbient) v.values[kAmbient] = static_cast<float>(s.ambientK);
        if (s.useDn) t->setFixedNennweite(static_cast<int16_t>(s.dn));
        // A negative length becomes 0, the same marker the edit dialog stores for a length taken
        // from the drawing.
        if (s.useLength) t->setGivenLength(s.length < 0.0 ? 0.0 : s.length);
        int32_t n45 = 0, n90 = 0;
        // Both counts are set in one call, so the present ones are read first and only the ticked
        // one is replaced. A section with 1 and 3 bends given two 45° bends ends up with 2 and 3.
        t->getElbowCounts(n45, n90);
        if (s.useBends45) n45 = s.bends45;
        if (s.useBends90) n90 = s.bends90;
        t->setElbowCounts(n45, n90);
        t->saveValuesToPipes();
        wait.Show(nullptr, static_cast<int>(100.0 * static_cast<double>(handled.size()) /
                                            static_cast<double>(std::max<size_t>(collected.size(), 1))));
      }
    }
  }
  // Lowered once at the end, and only if a section was written.
  if (!handled.empty() && c->netState > 1) c->netState = 1;
  wait.Show(nullptr, 100);
  wait.Hide();
  // Counts the related sections too, so the result can be higher than the number of sections
  // picked.
  return static_cast<int>(handled.size());
}

// ---- CTsEinstDialog

CTsEinstDialog::CTsEinstDialog(CWnd* parent) : CDialogExt(IDD, parent) { SetTemplate(EinstTemplate()); }

BOOL CTsEinstDialog::OnInitDialog() {
  DialogEx::OnInitDialog(this, kHelpTopic, GetModuleTranslationModule());
  CDialogExt::OnInitDialog();
  if (const CHzKonfiguration* c = GetHzKonfiguration()) {
    m_rValue = c->rMax;
    m_velocity = c->wMax;
    m_ambient = c->ambientTemperature - units::kKelvinAtZeroCelsius;
  }
  if (auto* combo = static_cast<CComboBox*>(GetDlgItem(IDC_DN))) {
    // "-" stands first and is selected at the start, so the list opens on "no fixed size" even
    // when there are no tables.
    combo->AddString(L"-");
    if (DimTabBufferClass* tables = GetHzPipeTables()) tables->GetDimensionenDlg(combo, 0);
    combo->SetCurSel(0);
  }
  for (int i = 0; i < 9; ++i) m_use[i] = RememberedChoices()[i];
  // Must come before updateChoices, which reads the tick boxes themselves and not m_use.
  UpdateData(FALSE);
  updateChoices();
  return TRUE;
}

void CTsEinstDialog::DoDataExchange(CDataExchange* pDX) {
  CDialogExt::DoDataExchange(pDX);
  for (int i = 0; i < 9; ++i) DDX_Check(pDX, kChoices[i].tick, m_use[i]);
  DDX_Text(pDX, IDC_RVALUE, m_rValue);
  DDX_Text(pDX, IDC_VELOCITY, m_velocity);
  DDX_Text(pDX, IDC_SIMULTANEITY, m_simultaneity);
  DDV_MinMaxInt(pDX, m_simultaneity, 1, 100);
  DDX_Text(pDX, IDC_AMBIENT, m_ambient);
  DDX_Text(pDX, IDC_BENDS45, m_bends45);
  DDX_Text(pDX, IDC_BENDS90, m_bends90);
  DDX_Text(pDX, IDC_LENGTH, m_length);
}

// Opens the entries whose box is ticked and locks the others. It asks the controls, because a
// click has not yet reached m_use. The combo box is disabled instead, as it has no read-only
// state.
void CTsEinstDialog::updateChoices() {
  for (int i = 0; i < 9; ++i) {
    const Choice& c = kChoices[i];
    if (!c.value) continue;
    const bool on = IsDlgButtonChecked(c.tick) == BST_CHECKED;
    if (c.value == IDC_DN)
      EnableWindows({IDC_DN}, on);
    else if (auto* edit = static_cast<CEdit*>(GetDlgItem(c.value)))
      edit->SetReadOnly(on ? FALSE : TRUE);
  }
}

// Expects m_use and the values to be freshly read by UpdateData. The ticks are copied for a reset
// as well, so resetting touches the ticked settings and leaves the rest of a section alone.
HzSectionSettings CTsEinstDialog::chosen(bool reset) {
  HzSectionSettings s;
  s.useRValue = m_use[kUseR];
  s.useVelocity = m_use[kUseW];
  s.useSimultaneity = m_use[kUseSim];
  s.useAmbient = m_use[kUseAmb];
  s.useDn = m_use[kUseDn];
  s.useBends45 = m_use[kUse45];
  s.useBends90 = m_use[kUse90];
  s.useLength = m_use[kUseLength];
  s.synchronous = m_use[kUseSync];
  if (reset) {
    // 100 % is the neutral simultaneity; 0 would lie outside the range of 1 to 100.
    s.simultaneity = 100;
    return s;  // every value 0: the section's own limits and settings dropped
  }
  s.velocity = m_velocity;
  s.rValue = m_rValue;
  s.length = m_length;
  s.simultaneity = m_simultaneity;
  s.ambientK = m_ambient + units::kKelvinAtZeroCelsius;
  s.bends45 = m_bends45;
  s.bends90 = m_bends90;
  CString dn;
  if (auto* combo = static_cast<CComboBox*>(GetDlgItem(IDC_DN)); combo && combo->GetCurSel() >= 0)
    combo->GetLBText(combo->GetCurSel(), dn);
  // "DN 25" becomes " 25", then "25" and the number 25. "-" gives 0, and so does an empty text.
  dn.Replace(L"DN", L"");
  dn.Trim();
  s.dn = dn == L"-" ? 0 : _wtoi(dn);
  return s;
}

BOOL CTsEinstDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (HIWORD(wParam) != BN_CLICKED) return CDialogExt::OnCommand(wParam, lParam);
  const UINT id = LOWORD(wParam);
  if (id == IDC_ASSIGN || id == IDC_RESET) {
    // Invalid input stops here, before any section is selected in the drawing.
    if (!UpdateData(TRUE)) return TRUE;
    m_assigned = AssignSectionSettings(this, chosen(id == IDC_RESET));
    UpdateData(FALSE);
    return TRUE;
  }
  // A click on a tick box only opens or locks its entry; the sections are changed by the two
  // buttons above.
  for (const Choice& c : kChoices)
    if (c.tick == id) {
      updateChoices();
      return TRUE;
    }
  return CDialogExt::OnCommand(wParam, lParam);
}

void CTsEinstDialog::OnOK() {
  UpdateData(TRUE);
  // Stores the ticks and not the values: R value, velocity and temperature come from the
  // configuration again at the next opening.
  for (int i = 0; i < 9; ++i) RememberedChoices()[i] = m_use[i];
  CDialogExt::OnOK();
}

// The pipe-section dialogs: settings over a window selection, the building-type question and the
// edit dialogs of one section.
#include "drainnet/AwSectionDialogs.h"

#include <afx/ui/controls.h>
#include <corebase/StringFormat.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netframework/DrawingInteractionGuard.h>
#include <netframework/ElementSnapshot.h>
#include <netframework/ModuleFunctions.h>
#include <netframework/ModuleTranslate.h>
#include <netframework/ProjectTransaction.h>

#include <cfloat>
#include <cmath>
#include <set>
#include <utility>
#include <vector>
#include <netframework/FormattedText.h>

#include "drainnet/AwUtilities.h"
#include "drainnet/AwVocabulary.h"
#include "drainnet/C12056Config.h"
#include "drainnet/DrainModule.h"
#include "drainnet/NetSearch.h"
#include "drainnet/TypeCodes.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetTeilstrecke.h"

namespace {

constexpr double kNoHeight = -3.4028235e38;
const wchar_t* const kRatios =
    L"1: 20;1: 25;1: 30;1: 33;1: 40;1: 50;1: 60;1: 67;1: 70;1: 80;1:100;1:125;1:150;1:175;1:200;1:250;1:300;1:"
    L"350;1:400;1:500;";

CADWrapper* Cad() { return CadInterface::Get(); }
CString T(const wchar_t* text) { return ModuleTranslate(text); }
int Standard() { return GetAwConfig() ? GetAwConfig()->verfahren : 0; }
double SettingsK(int type) { return GetAwConfig() ? GetAwConfig()->getAbflusskennzahl(type) : 0.0; }
void Say(const wchar_t* text) { ShowModuleMessageBox(T(text), MB_OK | MB_ICONINFORMATION); }

void Split(const CString& text, wchar_t separator, std::vector<CString>& out) {
  int start = 0;
  while (start <= text.GetLength()) {
    int end = text.Find(separator, start);
    if (end < 0) end = text.GetLength();
    if (end > start) out.push_back(text.Mid(start, end - start));
    start = end + 1;
  }
}

// The ratio item "1:%3d" of a slope in cm/m; empty for none.
CString RatioItem(double cmPerM) {
  if (!(cmPerM > 0.0)) return CString();
  CString item;
  item.Format(L"1:%3d", static_cast<int>(std::lround(1.0 / (cmPerM / 100.0))));
  return item;
}

bool HoldsPipe(const vxNetTeilstrecke* s) {
  for (vxNetBauteil* c : s->getBauteile())
    if (c && c->isRohr()) return true;
  return false;
}

void FitDroppedWidth(CComboBox& combo) {
  int widest = 0;
  for (int i = 0; i < combo.GetCount(); ++i) {
    CString text;
    combo.GetLBText(i, text);
    widest = std::max(widest, text.GetLength());
  }
  combo.SetDroppedWidth(static_cast<UINT>(widest * 7));
}

}  // namespace

struct AwSectionWrite::Held {
  struct Section {
    vxNetTeilstrecke* section;
    AwSectionSettings settings;
    uint16_t fixedDn;
  };
  struct Component {
    vxNetBauteil* component;
    uint16_t fixedDn;
    double fixedLength, fixedHeight;
  };
  std::vector<Section> sections;
  std::vector<Component> components;
};

AwSectionWrite::AwSectionWrite(std::vector<vxNetTeilstrecke*> sections)
    : m_sections(std::move(sections)),
      m_records(std::make_unique<CElementSnapshot>(
          std::vector<Vexaro::FilerType>{Vexaro::ftBauteil, Vexaro::ftTeilstrecke, Vexaro::ftAnschluss})),
      m_held(std::make_unique<Held>()) {
  std::set<vxNetTeilstrecke*> seen;
  for (vxNetTeilstrecke* s : m_sections) {
    if (!s || !seen.insert(s).second) continue;
    m_held->sections.push_back({s, s->getSettings(), s->getFixedDnValue()});
    for (vxNetBauteil* c : s->getBauteile()) {
      if (!c) continue;
      m_records->take(c->getId());
      m_held->components.push_back({c, c->getFixedNennweite(), c->hasFixedLength() ? c->getLength() : 0.0,
                                    c->isHeightDifferenceGiven() ? c->getHeightDifference() : kNoHeight});
    }
  }
}

AwSectionWrite::~AwSectionWrite() = default;

void AwSectionWrite::putBack() {
  m_records->restore();
  for (const Held::Section& s : m_held->sections) {
    s.section->getSettings() = s.settings;
    s.section->setFixedNennweite(static_cast<int16_t>(s.fixedDn), false);
  }
  for (const Held::Component& c : m_held->components) {
    c.component->setFixedNennweite(c.fixedDn);
    c.component->setFixedLength(c.fixedLength);
    c.component->setHeightDifference(c.fixedHeight);
  }
  for (const Held::Section& s : m_held->sections) s.section->applyHandSetValues();
}

bool AwSectionWrite::write() {
  CProjectTransaction transaction(kTransactionCommit, false);
  CString failed;
  if (transaction.failed()) failed = L"-";
  for (const Held::Section& s : m_held->sections) {
    if (!failed.IsEmpty()) break;
    s.section->applyHandSetValues();
    if (!s.section->saveToBauteile(&failed) && failed.IsEmpty()) failed = L"-";
  }
  if (failed.IsEmpty()) return true;
  putBack();
  transaction.end(kTransactionRollBack, 1);
  CString text;
  text.Format(T(L"Die Daten konnten nicht in die Zeichnung geschrieben werden (Element %s).").GetString(),
              failed.GetString());
  ShowModuleMessageBox(text, MB_OK | MB_ICONINFORMATION);
  return false;
}

void SetGebaeudetypTowardsConsumers(vxNetTeilstrecke* section, int16_t type, float k) {
  std::set<vxNetTeilstrecke*> done;
  std::vector<vxNetTeilstrecke*> work{section};
  while (!work.empty()) {
    vxNetTeilstrecke* s = work.back();
    work.pop_back();
    if (!s || !done.insert(s).second) continue;
    s->setGebaeudetyp(type, k);
    for (INT_PTR i = 0; i < s->getUpstream().GetSize(); ++i) work.push_back(s->getUpstream()[i]);
  }
}

// The standard's building types with the preset type 0 at the top; the item of `selected` chosen.
void FillGebaeudeAuswahl(CComboBox& combo, int standard, int selected) {
  FillGebaeudetypCombo(combo, standard, 0);
  combo.InsertString(0, GetGebaeudetypName(0, false));
  combo.SetItemData(0, 0);
  combo.SetCurSel(-1);
  for (int i = 0; i < combo.GetCount(); ++i)
    if (static_cast<int>(combo.GetItemData(i)) == selected) {
      combo.SetCurSel(i);
      break;
    }
}

// ---- the building-type question

CChangeBuildingDlg::CChangeBuildingDlg(CWnd* parent) : CDialogExt(IDD, parent) {
  CDialogTemplate t(IDD, L"Gebäudetyp und Abflusskennzahl", 240, 150);
  t.LText(IDC_MESSAGE, L"", CRect(7, 7, 233, 100))
      .LText(IDC_QUESTION, L"", CRect(7, 104, 233, 122))
      .DefPushButton(IDOK, L"Ja", CRect(126, 128, 176, 142))
      .PushButton(IDCANCEL, L"Nein", CRect(183, 128, 233, 142));
  SetTemplate(t);
}

BOOL CChangeBuildingDlg::OnInitDialog() {
  CDialogExt::OnInitDialog();
  if (!m_section) {
    EndDialog(IDCANCEL);
    return TRUE;
  }
  // The block's own type: a reset names the preset type 0.
  const int type = m_section->getSettings().buildingType;
  SetWindowText(T(type == 12 ? L"Gebäudetyp und Abflusskennzahl" : L"Gebäudetyp"));
  CString newText = GetGebaeudetypName(type, false);
  if (type == 12)
    newText +=
        FormatTextList(L" (K = 1!%.2f)", {FmtPar(static_cast<double>(m_section->getSettings().abflusskennzahl))});
  static const wchar_t* const messages[4] = {
      L"Der Gebäudetyp dieser Teilstrecke wurde\n\nvon Typ: 1!%s\n\nzu Typ: 2!%s\n\ngeändert.",
      L"Der Gebäudetyp einer oder mehrerer Teilstrecken wurde\n\nvon Typ: 1!%s\n\nzu Typ: 2!%s\n\ngeändert.",
      L"Der Gebäudetyp dieser Teilstrecke wird\n\nvon Typ: 1!%s\n\nauf den Typ: 2!%s\n\nzurückgesetzt.",
      L"Der Gebäudetyp einer oder mehrerer Teilstrecken wird\n\nvon Typ: 1!%s\n\nauf den Typ: 2!%s\n\nzurückgesetzt.",
  };
  CString message;
  if (m_mode >= 0 && m_mode <= 3)
    message = FormatTextList(T(messages[m_mode]).GetString(),
                             {FmtPar(GetGebaeudetypName(m_previousType, false)), FmtPar(newText)});
  SetDlgItemText(IDC_MESSAGE, message);
  SetDlgItemText(IDC_QUESTION, T(L"Diese Änderung für alle Teilstrecken in Richtung Verbraucher übernehmen?"));
  return TRUE;
}

// ---- settings over a selection

BEGIN_MESSAGE_MAP(CTsEinstDialog, CDialogExt)
ON_EN_KILLFOCUS(CTsEinstDialog::IDC_GEFAELLE, &CTsEinstDialog::OnGefaelleLeft)
ON_CBN_SELCHANGE(CTsEinstDialog::IDC_VERHAELTNIS, &CTsEinstDialog::OnRatioChosen)
ON_CBN_SELCHANGE(CTsEinstDialog::IDC_GEBAEUDE, &CTsEinstDialog::OnGebaeudeChosen)
ON_BN_CLICKED(CTsEinstDialog::IDC_ASSIGN, &CTsEinstDialog::OnAssign)
ON_BN_CLICKED(CTsEinstDialog::IDC_RESET, &CTsEinstDialog::OnReset)
ON_BN_CLICKED(9, &CTsEinstDialog::OnHelpButton)
END_MESSAGE_MAP()

CTsEinstDialog::CTsEinstDialog(CWnd* parent) : CDialogExt(IDD, parent) {
  CDialogTemplate t(IDD, L"Teilstreckendaten einstellen", 300, 262);
  t.LText(IDC_STATIC,
          L"Kreuzen Sie die gewünschte Eigenschaft an und wählen Sie \"Zuweisen <\" oder \"Zurücksetzen <\" um diese "
          L"Eigenschaft an einer oder mehreren Teilstrecken zu setzen oder zu löschen.",
          CRect(7, 7, 293, 31))
      .AutoCheckBox(IDC_TYP_TICK, L"Leitungstyp", CRect(7, 38, 80, 48))
      .ComboBox(IDC_TYP, CRect(90, 36, 293, 120))
      .AutoCheckBox(IDC_LAENGE_TICK, L"Länge", CRect(7, 54, 80, 64))
      .EditText(IDC_LAENGE, CRect(90, 52, 150, 64))
      .AutoCheckBox(IDC_HOEHE_TICK, L"Höhe", CRect(7, 70, 80, 80))
      .EditText(IDC_HOEHE, CRect(90, 68, 150, 80))
      .AutoCheckBox(IDC_GEFAELLE_TICK, L"Gefälle", CRect(7, 86, 80, 96))
      .EditText(IDC_GEFAELLE, CRect(90, 84, 150, 96))
      .ComboBox(IDC_VERHAELTNIS, CRect(156, 84, 220, 180));
  static const wchar_t* const angles[5] = {L"15°", L"30°", L"45°", L"67°", L"87°"};
  for (int i = 0; i < 5; ++i) {
    const int y = 102 + 16 * i;
    t.AutoCheckBox(IDC_BEND_TICK_FIRST + i, angles[i], CRect(7, y, 80, y + 10))
        .EditText(IDC_BENDS_FIRST + 2 * i, CRect(90, y - 2, 130, y + 10));
  }
  t.AutoCheckBox(IDC_MIN_TICK, L"Mindestens", CRect(7, 184, 80, 194))
      .EditText(IDC_MIN, CRect(90, 182, 130, 194))
      .AutoCheckBox(IDC_MAX_TICK, L"Höchstens", CRect(150, 184, 220, 194))
      .EditText(IDC_MAX, CRect(230, 182, 270, 194))
      .AutoCheckBox(IDC_GEBAEUDE_TICK, L"Gebäudetyp", CRect(7, 200, 80, 210))
      .ComboBox(IDC_GEBAEUDE, CRect(90, 198, 293, 280))
      .LText(IDC_K_LABEL, L"Abflusskennzahl", CRect(7, 218, 80, 226))
      .EditText(IDC_K, CRect(90, 216, 130, 228))
      .PushButton(IDC_ASSIGN, L"Zuweisen <", CRect(7, 241, 67, 255))
      .PushButton(IDC_RESET, L"Zurücksetzen <", CRect(71, 241, 131, 255))
      .PushButton(9, L"Hilfe...", CRect(183, 241, 233, 255))
      .DefPushButton(IDOK, L"OK", CRect(240, 241, 293, 255));
  SetTemplate(t);
}

BOOL CTsEinstDialog::OnInitDialog() {
  CDialogExt::OnInitDialog();
  m_standard = Standard();
  if (auto* ratios = static_cast<CComboBox*>(GetDlgItem(IDC_VERHAELTNIS))) {
    std::vector<CString> items;
    Split(CString(kRatios) + T(L"frei") + L";", L';', items);
    for (const CString& item : items) ratios->AddString(item);
    ratios->SetCurSel(-1);
    FitDroppedWidth(*ratios);
  }
  SelectRatio();
  if (auto* types = static_cast<CComboBox*>(GetDlgItem(IDC_GEBAEUDE))) {
    FillGebaeudeAuswahl(*types, m_standard, 0);
    FitDroppedWidth(*types);
  }
  if (auto* kinds = static_cast<CComboBox*>(GetDlgItem(IDC_TYP))) {
    std::vector<CString> items;
    Split(GetLeitungstypLegend().Mid(1), L'|', items);
    for (const CString& item : items) kinds->AddString(item);
    kinds->SetCurSel(-1);
    FitDroppedWidth(*kinds);
  }
  m_k = static_cast<float>(SettingsK(12));
  UpdateData(FALSE);
  return TRUE;
}

void CTsEinstDialog::DoDataExchange(CDataExchange* pDX) {
  CDialogExt::DoDataExchange(pDX);
  DDX_Check(pDX, IDC_TYP_TICK, m_typTick);
  DDX_Check(pDX, IDC_LAENGE_TICK, m_laengeTick);
  DDX_Check(pDX, IDC_HOEHE_TICK, m_hoeheTick);
  DDX_Check(pDX, IDC_GEFAELLE_TICK, m_gefaelleTick);
  DDX_Check(pDX, IDC_MIN_TICK, m_minTick);
  DDX_Check(pDX, IDC_MAX_TICK, m_maxTick);
  DDX_Check(pDX, IDC_GEBAEUDE_TICK, m_gebaeudeTick);
  for (int i = 0; i < 5; ++i) {
    DDX_Check(pDX, IDC_BEND_TICK_FIRST + i, m_bendTicks[i]);
    DDX_Text(pDX, IDC_BENDS_FIRST + 2 * i, m_bends[i]);
  }
  DDX_Text(pDX, IDC_LAENGE, m_laenge);
  DDX_Text(pDX, IDC_HOEHE, m_hoehe);
  DDX_Text(pDX, IDC_GEFAELLE, m_gefaelle);
  DDX_Text(pDX, IDC_MIN, m_min);
  DDX_Text(pDX, IDC_MAX, m_max);
  const bool own = m_gebaeude == 12;
  if (CWnd* k = GetDlgItem(IDC_K)) k->EnableWindow(own);
  for (UINT id : {UINT{IDC_K}, UINT{IDC_K_LABEL}})
    if (CWnd* w = GetDlgItem(id)) w->ShowWindow(m_standard != 3 ? SW_SHOW : SW_HIDE);
  if (own) {
    DDX_Text(pDX, IDC_K, m_k);
    DDV_MinMaxFloat(pDX, m_k, 0.0f, 2.0f);
  } else {
    float shown = static_cast<float>(SettingsK(m_gebaeude));
    DDX_Text(pDX, IDC_K, shown);
  }
  if (pDX->m_bSaveAndValidate) {
    if (m_max < m_min) m_max = m_min;
    m_gefaelle.Replace(L',', L'.');
  }
}

void CTsEinstDialog::SelectRatio() {
  auto* ratios = static_cast<CComboBox*>(GetDlgItem(IDC_VERHAELTNIS));
  if (!ratios) return;
  ratios->SetCurSel(-1);
  CString text = m_gefaelle;
  text.Replace(L',', L'.');
  const CString item = RatioItem(_wtof(text));
  if (!item.IsEmpty()) ratios->SelectString(-1, item);
}

void CTsEinstDialog::OnGefaelleLeft() {
  GetDlgItemText(IDC_GEFAELLE, m_gefaelle);
  SelectRatio();
}

void CTsEinstDialog::OnRatioChosen() {
  auto* ratios = static_cast<CComboBox*>(GetDlgItem(IDC_VERHAELTNIS));
  if (!ratios || ratios->GetCurSel() < 0) return;
  CString item;
  ratios->GetLBText(ratios->GetCurSel(), item);
  m_gefaelle.Empty();
  const int n = _wtoi(item.Mid(2));
  if (n > 0) m_gefaelle = FormattedNumber(L"%.2f", 1.0 / n * 100.0);
  SetDlgItemText(IDC_GEFAELLE, m_gefaelle);
}

void CTsEinstDialog::OnGebaeudeChosen() {
  auto* types = static_cast<CComboBox*>(GetDlgItem(IDC_GEBAEUDE));
  if (!types || types->GetCurSel() < 0) return;
  UpdateData(TRUE);
  m_gebaeude = static_cast<int>(types->GetItemData(types->GetCurSel()));
  m_gebaeudeTick = 1;
  UpdateData(FALSE);
}

void CTsEinstDialog::OnHelpButton() {
  if (Cad()) Cad()->openHelpTopic(0x273c0000);
}

void CTsEinstDialog::OnAssign() { Apply(false); }
void CTsEinstDialog::OnReset() { Apply(true); }

void CTsEinstDialog::Apply(bool reset) {
  if (!UpdateData(TRUE)) return;
  bool any = m_typTick || m_laengeTick || m_hoeheTick || m_gefaelleTick || m_minTick || m_maxTick || m_gebaeudeTick;
  for (int tick : m_bendTicks) any = any || tick;
  if (!any) {
    Say(L"Es wurden keine Daten ausgewählt!");
    return;
  }
  if (!reset && m_laengeTick && m_hoeheTick && std::fabs(m_hoehe) - m_laenge > 1e-6) {
    Say(L"Die absolute Höhe einer Teilstrecke darf die Länge nicht überschreiten. Bitte berichtigen.");
    return;
  }
  CADWrapper* cad = Cad();
  C12056Config* config = GetAwConfig();
  vxNetContainer* net = GetNetContainer();
  if (!cad || !config) return;
  CStringList layers;
  config->getNetLayers(layers);
  CStringArray handles;
  {
    CDrawingInteractionGuard guard(this);
    cad->printMessage(T(L"Bauteile mit Fenster wählen:"));
    cad->selectObjectsOnLayers(CString(), handles, layers, CString());
  }
  if (handles.GetSize() == 0) return;
  CString typeText;
  if (auto* kinds = static_cast<CComboBox*>(GetDlgItem(IDC_TYP)); kinds && kinds->GetCurSel() >= 0) {
    kinds->GetLBText(kinds->GetCurSel(), typeText);
    // A legend entry "abbreviation: name" stands for its abbreviation.
    if (const int colon = typeText.Find(L':'); colon > 0) typeText = typeText.Left(colon);
    typeText.Trim();
  }
  const int16_t type = reset ? 0 : static_cast<int16_t>(m_gebaeude);
  const float k = reset ? 0.0f : (m_gebaeude == 12 ? m_k : 0.0f);
  bool towards = false;
  if (m_gebaeudeTick && net) {
    vxNetTeilstrecke* reference = nullptr;
    for (INT_PTR i = 0; i < handles.GetSize() && !reference; ++i)
      reference = net->findTeilstreckeByBauteilId(handles[i]);
    if (reference) {
      const auto previous = static_cast<int16_t>(reference->getGebaeudetyp());
      reference->setGebaeudetyp(type, k);
      CChangeBuildingDlg question(cad->getMainWindow());
      question.m_section = reference;
      question.m_previousType = previous;
      question.m_mode =
          (reset ? CChangeBuildingDlg::kReset : 0) | (handles.GetSize() > 1 ? CChangeBuildingDlg::kSeveral : 0);
      towards = question.DoModal() == IDOK;
    }
  }
  if (net) {
    BeginWaitCursor();
    std::vector<vxNetTeilstrecke*> found;
    std::set<vxNetTeilstrecke*> done;
    for (INT_PTR i = 0; i < handles.GetSize(); ++i) {
      vxNetTeilstrecke* s = net->findTeilstreckeByBauteilId(handles[i]);
      if (s && done.insert(s).second) found.push_back(s);
    }
    // Towards the consumers the upstream sections change too.
    std::vector<vxNetTeilstrecke*> touched = found;
    for (size_t i = 0; towards && m_gebaeudeTick && i < touched.size(); ++i)
      for (INT_PTR u = 0; u < touched[i]->getUpstream().GetSize(); ++u)
        if (done.insert(touched[i]->getUpstream()[u]).second) touched.push_back(touched[i]->getUpstream()[u]);
    AwSectionWrite guard(touched);
    for (vxNetTeilstrecke* s : found) {
      AwSectionSettings& set = s->getSettings();
      if (m_laengeTick) s->setSectionLength(reset ? 0.0 : m_laenge);
      if (m_hoeheTick) s->setSectionHeightDifference(reset ? kNoHeight : m_hoehe);
      for (int b = 0; b < 5; ++b)
        if (m_bendTicks[b]) set.bends[b] = static_cast<int16_t>(reset ? 0 : m_bends[b]);
      if (m_minTick) set.minDn = static_cast<int16_t>(reset ? 0 : m_min);
      if (m_maxTick) set.maxDn = static_cast<int16_t>(reset ? 0 : m_max);
      if (m_gefaelleTick) set.slope = reset ? 0.0f : static_cast<float>(_wtof(m_gefaelle) / 100.0);
      if (m_typTick) s->setLeitungstyp(reset ? CString() : typeText);
      if (m_gebaeudeTick) {
        if (towards)
          SetGebaeudetypTowardsConsumers(s, type, k);
        else
          s->setGebaeudetyp(type, k);
      }
    }
    guard.write();
    EndWaitCursor();
  }
  if (config->netState > 1) config->netState = 1;
  UpdateData(FALSE);
}

// ---- one gravity or ventilation section

BEGIN_MESSAGE_MAP(CTsEditDialog, CDialogExt)
ON_CBN_KILLFOCUS(CTsEditDialog::IDC_GEFAELLE, &CTsEditDialog::OnGefaelleLeft)
ON_CBN_SELCHANGE(CTsEditDialog::IDC_GEBAEUDE, &CTsEditDialog::OnGebaeudeChosen)
ON_CBN_SELCHANGE(CTsEditDialog::IDC_TYP, &CTsEditDialog::OnTypChosen)
ON_BN_CLICKED(CTsEditDialog::IDC_RESET, &CTsEditDialog::OnReset)
ON_BN_CLICKED(9, &CTsEditDialog::OnHelpButton)
END_MESSAGE_MAP()

CTsEditDialog::CTsEditDialog(CWnd* parent) : CDialogExt(IDD, parent) {
  CDialogTemplate t(IDD, L"Teilstreckendaten", 260, 250);
  t.LText(IDC_STATIC, L"gezeichnet", CRect(80, 7, 130, 15))
      .LText(IDC_STATIC, L"eingestellt", CRect(140, 7, 200, 15))
      .LText(IDC_STATIC, L"Leitungstyp", CRect(7, 20, 75, 28))
      .ComboBox(IDC_TYP, CRect(80, 18, 253, 100))
      .LText(IDC_STATIC, L"Länge [m]", CRect(7, 36, 75, 44))
      .LText(IDC_DRAWN_LAENGE, L"", CRect(80, 36, 130, 44))
      .EditText(IDC_LAENGE, CRect(140, 34, 200, 46))
      .LText(IDC_STATIC, L"Höhe [m]", CRect(7, 52, 75, 60))
      .LText(IDC_DRAWN_HOEHE, L"", CRect(80, 52, 130, 60))
      .EditText(IDC_HOEHE, CRect(140, 50, 200, 62))
      .LText(IDC_STATIC, L"Gefälle [cm/m]", CRect(7, 68, 75, 76))
      .LText(IDC_DRAWN_GEFAELLE, L"", CRect(80, 68, 130, 76))
      .ComboBox(IDC_GEFAELLE, CRect(140, 66, 200, 160), CBS_DROPDOWN);
  static const wchar_t* const angles[5] = {L"Bögen 15°", L"Bögen 30°", L"Bögen 45°", L"Bögen 67°", L"Bögen 87°"};
  for (int i = 0; i < 5; ++i) {
    const int y = 84 + 16 * i;
    t.LText(IDC_STATIC, angles[i], CRect(7, y, 75, y + 8))
        .LText(IDC_DRAWN_BENDS_FIRST + 2 * i, L"", CRect(80, y, 130, y + 8))
        .EditText(IDC_BENDS_FIRST + 2 * i, CRect(140, y - 2, 200, y + 10));
  }
  t.LText(IDC_STATIC, L"DN min / max", CRect(7, 166, 75, 174))
      .EditText(IDC_MIN, CRect(140, 164, 168, 176))
      .EditText(IDC_MAX, CRect(172, 164, 200, 176))
      .LText(IDC_STATIC, L"Gebäudetyp", CRect(7, 182, 75, 190))
      .ComboBox(IDC_GEBAEUDE, CRect(80, 180, 253, 260))
      .LText(IDC_K_LABEL, L"Abflusskennzahl", CRect(7, 198, 75, 206))
      .EditText(IDC_K, CRect(140, 196, 200, 208))
      .PushButton(IDC_RESET, L"Zurücksetzen", CRect(7, 229, 67, 243))
      .PushButton(9, L"Hilfe...", CRect(84, 229, 134, 243))
      .DefPushButton(IDOK, L"OK", CRect(146, 229, 196, 243))
      .PushButton(IDCANCEL, L"Abbrechen", CRect(203, 229, 253, 243));
  SetTemplate(t);
}

BOOL CTsEditDialog::OnInitDialog() {
  CDialogExt::OnInitDialog();
  m_standard = Standard();
  vxNetTeilstrecke* s = m_section;
  if (!s) {
    EndDialog(IDCANCEL);
    return TRUE;
  }
  const AwSectionSettings& set = s->getSettings();
  m_gefaelle = set.slope < 1e-6f ? T(L"frei") : FormattedNumber(L"%.2f", set.slope * 100.0);
  m_laenge = s->hasFixedLength() ? s->getLength() : 0.0;
  m_hoehe = s->isHeightDifferenceGiven() ? s->getHeightDifference() : kNoHeight;
  for (int i = 0; i < 5; ++i) m_bends[i] = set.bends[i];
  m_min = set.minDn;
  m_max = set.maxDn;
  m_gebaeude = set.buildingType;
  m_k = static_cast<float>(s->getGebaeudetyp() == 12 ? s->getAbflusskennzahl() : SettingsK(12));
  const CTsDaten& d = s->getTsDaten();
  SetDlgItemText(IDC_DRAWN_LAENGE, FormattedNumber(L"%.2f", s->getDrawnLength()));
  SetDlgItemText(IDC_DRAWN_HOEHE, FormattedNumber(L"%.2f", s->getDrawnHeightDifference()));
  for (int i = 0; i < 5; ++i) {
    CString text;
    text.Format(L"%d", d.bends[i]);
    SetDlgItemText(IDC_DRAWN_BENDS_FIRST + 2 * i, text);
  }
  SetDlgItemText(IDC_DRAWN_GEFAELLE,
                 d.slope > 0.0f && d.slope < 1.0f ? FormattedNumber(L"%.2f", d.slope * 100.0) : CString());
  if (auto* ratios = static_cast<CComboBox*>(GetDlgItem(IDC_GEFAELLE))) {
    std::vector<CString> items;
    Split(T(L"frei") + L" ;" + CString(kRatios), L';', items);
    for (const CString& item : items) ratios->AddString(item);
  }
  if (auto* types = static_cast<CComboBox*>(GetDlgItem(IDC_GEBAEUDE)))
    FillGebaeudeAuswahl(*types, m_standard, m_gebaeude);
  if (auto* kinds = static_cast<CComboBox*>(GetDlgItem(IDC_TYP))) {
    CString list;
    const int medium = s->getMedium();
    if (medium & AW_MED_LUEFTUNG)
      list = T(L"frei") + GetLueftungsartList();
    else if (medium & AW_MED_DRUCKLEITUNG)
      list = GetMediumName(32);
    else
      list = T(L"frei") + L"|" + GetLeitungstypKuerzelList();
    std::vector<CString> items;
    Split(list, L'|', items);
    for (const CString& item : items) kinds->AddString(item);
    kinds->SetCurSel(0);
    const CString current = (medium & AW_MED_LUEFTUNG) ? GetLueftungsartName(s->getLueftungsart())
                                                       : GetLeitungstypKuerzel(s->getLeitungstyp(), s->getLage());
    if ((s->hasFixedLeitungstyp() || s->hasFixedLueftungsart()) && kinds->FindStringExact(-1, current) >= 0)
      kinds->SetCurSel(kinds->FindStringExact(-1, current));
    kinds->GetLBText(kinds->GetCurSel(), m_openingType);
  }
  UpdateData(FALSE);
  return TRUE;
}

void CTsEditDialog::Enable() {
  vxNetTeilstrecke* s = m_section;
  if (!s) return;
  const auto enable = [this](UINT id, bool on) {
    if (CWnd* w = GetDlgItem(id)) w->EnableWindow(on);
  };
  const bool pipe = HoldsPipe(s);
  enable(IDC_LAENGE, pipe);
  enable(IDC_HOEHE, pipe);
  enable(IDC_GEFAELLE, true);
  enable(IDC_TYP, true);
  enable(IDC_GEBAEUDE, true);
  enable(IDC_K, false);
  for (UINT id : {UINT{IDC_K}, UINT{IDC_K_LABEL}})
    if (CWnd* w = GetDlgItem(id)) w->ShowWindow(m_standard != 3 ? SW_SHOW : SW_HIDE);
  const int medium = s->getMedium();
  if (s->holdsType(AW_PUMPE) || (medium & AW_MED_DRUCKLEITUNG)) {
    enable(IDC_GEFAELLE, false);
    enable(IDC_TYP, false);
    enable(IDC_GEBAEUDE, false);
  } else if (medium & AW_MED_LUEFTUNG) {
    enable(IDC_GEFAELLE, false);
    enable(IDC_GEBAEUDE, false);
  } else {
    enable(IDC_K, m_gebaeude == 12 && m_standard != 3);
    const int type = s->getLeitungstyp();
    if (type == 1 || type == 3) enable(IDC_GEFAELLE, false);
  }
}

void CTsEditDialog::DoDataExchange(CDataExchange* pDX) {
  CDialogExt::DoDataExchange(pDX);
  CString length, height;
  if (!pDX->m_bSaveAndValidate) {
    if (m_laenge > 0.0) length.Format(L"%g", m_laenge);
    if (m_hoehe > kNoHeight) height.Format(L"%g", m_hoehe);
  }
  DDX_Text(pDX, IDC_LAENGE, length);
  DDX_Text(pDX, IDC_HOEHE, height);
  DDX_CBString(pDX, IDC_GEFAELLE, m_gefaelle);
  for (int i = 0; i < 5; ++i) DDX_Text(pDX, IDC_BENDS_FIRST + 2 * i, m_bends[i]);
  DDX_Text(pDX, IDC_MIN, m_min);
  DDX_Text(pDX, IDC_MAX, m_max);
  if (m_gebaeude == 12) {
    DDX_Text(pDX, IDC_K, m_k);
    DDV_MinMaxFloat(pDX, m_k, 0.0f, 2.0f);
  } else {
    float shown = static_cast<float>(SettingsK(m_gebaeude));
    DDX_Text(pDX, IDC_K, shown);
  }
  if (pDX->m_bSaveAndValidate) {
    length.Trim();
    height.Trim();
    length.Replace(L',', L'.');
    height.Replace(L',', L'.');
    m_laenge = length.IsEmpty() ? 0.0 : _wtof(length);
    m_hoehe = height.IsEmpty() ? kNoHeight : _wtof(height);
  }
  Enable();
}

void CTsEditDialog::OnGefaelleLeft() {
  CString text;
  GetDlgItemText(IDC_GEFAELLE, text);
  text.Trim();
  if (text == T(L"frei")) return;
  m_gefaelle = FormattedNumber(L"%.2f", ParseGefaelleText(text) * 100.0);
  SetDlgItemText(IDC_GEFAELLE, m_gefaelle);
}

void CTsEditDialog::OnGebaeudeChosen() {
  auto* types = static_cast<CComboBox*>(GetDlgItem(IDC_GEBAEUDE));
  if (!types || types->GetCurSel() < 0) return;
  m_gebaeude = static_cast<int>(types->GetItemData(types->GetCurSel()));
  Enable();
}

void CTsEditDialog::OnTypChosen() {
  auto* kinds = static_cast<CComboBox*>(GetDlgItem(IDC_TYP));
  if (!kinds || !m_section || kinds->GetCurSel() < 0) return;
  CString text;
  kinds->GetLBText(kinds->GetCurSel(), text);
  if (text == T(L"frei")) text.Empty();
  if (m_section->getMedium() & AW_MED_LUEFTUNG) {
    int kind = 0;
    for (int k = 1; k <= 10 && !text.IsEmpty(); ++k)
      if (GetLueftungsartName(k) == text) kind = k;
    m_section->getSettings().lueftungsart = static_cast<int16_t>(kind);
  } else {
    m_section->setLeitungstyp(text);
  }
  Enable();
}

void CTsEditDialog::OnReset() {
  m_laenge = 0.0;
  m_hoehe = kNoHeight;
  m_gefaelle = T(L"frei");
  m_k = 0.0f;
  for (int& b : m_bends) b = 0;
  m_min = m_max = 0;
  m_gebaeude = 0;
  for (UINT id : {UINT{IDC_GEFAELLE}, UINT{IDC_GEBAEUDE}, UINT{IDC_TYP}})
    if (auto* combo = static_cast<CComboBox*>(GetDlgItem(id))) combo->SetCurSel(0);
  if (m_section) {
    if (m_section->getMedium() & AW_MED_LUEFTUNG)
      m_section->getSettings().lueftungsart = 0;
    else
      m_section->setLeitungstyp(CString());
  }
  UpdateData(FALSE);
}

void CTsEditDialog::OnHelpButton() {
  if (Cad()) Cad()->openHelpTopic(0x273d0000);
}

void CTsEditDialog::OnOK() {
  if (!UpdateData(TRUE) || !m_section) return;
  vxNetTeilstrecke* s = m_section;
  if (std::fabs(m_laenge - s->getDrawnLength()) > 0.001) s->setSectionLength(m_laenge);
  if (m_hoehe > kNoHeight && std::fabs(m_hoehe) - s->getLength() > 1e-6) {
    ::AfxMessageBox(T(L"Die absolute Höhe der Teilstrecke darf die Länge nicht überschreiten. Bitte berichtigen."),
                    MB_OK);
    return;
  }
  s->setSectionHeightDifference(m_hoehe);
  const bool free = m_gefaelle == T(L"frei") || m_gefaelle.Trim().IsEmpty();
  // The text holds cm/m or a ratio; both read as m/m.
  const double entered = free ? 0.0 : ParseGefaelleText(m_gefaelle);
  const auto round2 = [](double v) { return std::round(v * 100.0) / 100.0; };
  const bool handSet = s->getSettings().slope > 0.00001f;
  const bool replace = handSet ? round2(s->getGefaelle() * 100.0) != round2(entered * 100.0) : !free;
  if (replace) {
    s->getSettings().slope = static_cast<float>(entered);
    ApplyGefaelleDownstream(s, entered);
  }
  AwSectionSettings& set = s->getSettings();
  for (int i = 0; i < 5; ++i) set.bends[i] = static_cast<int16_t>(m_bends[i]);
  set.minDn = static_cast<int16_t>(m_min);
  set.maxDn = static_cast<int16_t>(m_max);
  s->setGebaeudetyp(static_cast<int16_t>(m_gebaeude), m_gebaeude == 12 ? m_k : 0.0f);
  EndDialog(IDOK);
}

void CTsEditDialog::OnCancel() {
  if (m_section) {
    CString now;
    if (auto* kinds = static_cast<CComboBox*>(GetDlgItem(IDC_TYP)); kinds && kinds->GetCurSel() >= 0)
      kinds->GetLBText(kinds->GetCurSel(), now);
    if (now != m_openingType) {
      const CString text = m_openingType == T(L"frei") ? CString() : m_openingType;
      if (m_section->getMedium() & AW_MED_LUEFTUNG) {
        int kind = 0;
        for (int k = 1; k <= 10 && !text.IsEmpty(); ++k)
          if (GetLueftungsartName(k) == text) kind = k;
        m_section->getSettings().lueftungsart = static_cast<int16_t>(kind);
      } else {
        m_section->setLeitungstyp(text);
      }
    }
  }
  EndDialog(IDCANCEL);
}

// ---- one siphonic section

namespace {
CRect& LastDrRect() {
  static CRect rect(-1, -1, 0, 0);
  return rect;
}
}  // namespace

BEGIN_MESSAGE_MAP(CTsEditDR, CDialogExt)
ON_BN_CLICKED(CTsEditDR::IDC_RESET, &CTsEditDR::OnReset)
ON_BN_CLICKED(9, &CTsEditDR::OnHelpButton)
END_MESSAGE_MAP()

CTsEditDR::CTsEditDR(CWnd* parent) : CDialogExt(IDD, parent) {
  CDialogTemplate t(IDD, L"Druckrohr-Teilstrecke", 200, 90);
  t.LText(IDC_STATIC, L"Länge [m]", CRect(7, 9, 70, 17))
      .EditText(IDC_LAENGE, CRect(75, 7, 135, 19))
      .AutoCheckBox(IDC_EXZENTRISCH, L"Reduzierungen exzentrisch", CRect(7, 26, 190, 36))
      .EditText(IDC_MIN, CRect(7, 42, 40, 54))
      .EditText(IDC_MAX, CRect(45, 42, 80, 54))
      .PushButton(IDC_RESET, L"Zurücksetzen", CRect(140, 6, 193, 20))
      .PushButton(9, L"Hilfe...", CRect(30, 69, 80, 83))
      .DefPushButton(IDOK, L"OK", CRect(86, 69, 136, 83))
      .PushButton(IDCANCEL, L"Abbrechen", CRect(143, 69, 193, 83));
  SetTemplate(t);
}

BOOL CTsEditDR::OnInitDialog() {
  CDialogExt::OnInitDialog();
  for (UINT id : {UINT{IDC_MIN}, UINT{IDC_MAX}})
    if (CWnd* w = GetDlgItem(id)) w->ShowWindow(SW_HIDE);
  const CRect& last = LastDrRect();
  if (last.left >= 0 && last.top >= 0) MoveWindow(last);
  m_laenge = static_cast<float>(std::round(m_laenge * 100.0) / 100.0);
  UpdateData(FALSE);
  return TRUE;
}

void CTsEditDR::DoDataExchange(CDataExchange* pDX) {
  CDialogExt::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_LAENGE, m_laenge);
  DDX_Check(pDX, IDC_EXZENTRISCH, m_exzentrisch);
}

void CTsEditDR::OnReset() {
  UpdateData(TRUE);
  m_laenge = static_cast<float>(std::round(m_drawnLength * 100.0) / 100.0);
  UpdateData(FALSE);
}

void CTsEditDR::OnHelpButton() {
  if (Cad()) Cad()->openHelpTopic(0x27370000);
}

void CTsEditDR::OnOK() {
  if (!UpdateData(TRUE)) return;
  GetWindowRect(&LastDrRect());
  EndDialog(IDOK);
}

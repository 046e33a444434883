// The project settings and print options views.
#include <cfloat>

#include "Ridarud/RidarudViews.h"
#include "RidarudIntern.h"
#include "afx/ui/dialog.h"
#include "calcbase/ModuleNavigation.h"

namespace {

CDialogTemplate settingsTemplate(UINT id) {
  CDialogTemplate t(id, L"", 320, 230, WS_CHILD);
  t.GroupBox(0xFFFF, rdText(L"Installationswand"), CRect(5, 5, 315, 120))
      .LText(0xFFFF, rdText(L"Beplankung"), CRect(12, 18, 140, 28))
      .EditText(1245, CRect(150, 16, 200, 28))
      .LText(14234, L"mm", CRect(204, 18, 230, 28))
      .LText(0xFFFF, rdText(L"maximale Stablänge"), CRect(12, 34, 140, 44))
      .EditText(1191, CRect(150, 32, 200, 44), ES_READONLY)
      .LText(14229, L"mm", CRect(204, 34, 230, 44))
      .LText(0xFFFF, rdText(L"Angaben zur Vormontage "), CRect(12, 50, 140, 60))
      .AutoCheckBox(1248, rdText(L"Vormontage als Standard "), CRect(150, 50, 300, 60))
      .LText(0xFFFF, rdText(L"maximale Netto-Länge"), CRect(12, 66, 140, 76))
      .EditText(1186, CRect(150, 64, 200, 76))
      .LText(14230, L"mm", CRect(204, 66, 230, 76))
      .LText(0xFFFF, rdText(L"maximale Netto-Breite"), CRect(12, 82, 140, 92))
      .EditText(1188, CRect(150, 80, 200, 92))
      .LText(14231, L"mm", CRect(204, 82, 230, 92))
      .LText(0xFFFF, rdText(L"maximales Gewicht"), CRect(12, 98, 140, 108))
      .EditText(1193, CRect(150, 96, 200, 108))
      .LText(0xFFFF, L"kg", CRect(204, 98, 230, 108))
      .GroupBox(0xFFFF, rdText(L"Raumdaten"), CRect(5, 125, 315, 150))
      .LText(0xFFFF, rdText(L"Standard-Fußbodenaufbau"), CRect(12, 136, 140, 146))
      .EditText(1246, CRect(150, 134, 200, 146))
      .LText(14233, L"mm", CRect(204, 136, 230, 146))
      .LText(0xFFFF, rdText(L"Verkleidungsplatten"), CRect(12, 156, 140, 166))
      .AutoRadioButton(1174, rdText(L"GKV-Platte"), CRect(150, 156, 310, 166), WS_GROUP)
      .AutoRadioButton(1175, rdText(L"GKV-Platte (hochnässe.)"), CRect(150, 168, 310, 178))
      .LText(0xFFFF,
             rdText(L"Die oben stehen Maximalmaße beziehen sich auf OKRFB und werden ohne "
                    L"Beplankung+Fliesenstärke angegeben."),
             CRect(5, 185, 315, 205));
  return t;
}

struct Gruppe {
  std::vector<std::pair<UINT, const wchar_t*>> buttons;
};

CDialogTemplate optionsTemplate() {
  CDialogTemplate t(CDruckOptionenView::IDD, L"", 330, 330, WS_CHILD);
  int y = 5;
  auto group = [&](const wchar_t* title, std::initializer_list<std::pair<UINT, const wchar_t*>> buttons) {
    bool first = true;
    for (const auto& [id, text] : buttons) {
      t.AutoRadioButton(id, rdText(text), CRect(12, y, 320, y + 10), first ? WS_GROUP : 0);
      first = false;
      y += 11;
    }
    (void)title;
  };
  t.GroupBox(0xFFFF, rdText(L"Ausgabeform der Materialliste"), CRect(5, y, 325, y + 84));
  y += 8;
  group(nullptr, {{1225, L"Materialliste nach Vorwänden"},
                  {1226, L"Materialliste des Projekts"},
                  {1228, L"Ausschreibung nach m2 Ridarud Projekt"},
                  {1229, L"Ausschreibung nach m2 Ridarud Geschossweise"},
                  {1230, L"Ausschreibung nach m2 Ridarud Wohnungsweise"},
                  {1231, L"Ausschreibung nach m2 Ridarud Raumweise"},
                  {1227, L"Ausschreibung nach Vorwänden"}});
  y += 6;
  t.GroupBox(0xFFFF, rdText(L"Produkttexte"), CRect(5, y, 325, y + 30));
  y += 8;
  group(nullptr, {{1171, L"Langtexte ausgeben (wenn vorhanden)"}, {1172, L"Kurztexte ausgeben"}});
  y += 6;
  t.GroupBox(0xFFFF, rdText(L"Zusatzoptionen (Standard ist voreingestellt)"), CRect(5, y, 325, y + 150));
  y += 8;
  group(nullptr, {{1220, L"Schienen in Meter ausgeben*"},
                  {1221, L"Schienen in Stück ausgeben (ohne Verschnitt)"},
                  {1222, L"Schienen in Stück ausgeben (mit Verschnitt)"}});
  group(nullptr, {{1242, L"Verbinder als Einzelstücke ausgeben"},
                  {1243, L"Verbinder als Pakete + Restanzahl ausgeben"},
                  {1244, L"Verbinder als volle Pakete ausgeben"},
                  {1246, L"Verbinder als 10 m² - Pakete ausgeben"}});
  group(nullptr, {{1116, L"Beplankung in m² (ohne Verschnitt)*"},
                  {1118, L"Beplankung in Stück (ohne Verschnitt)"},
                  {1117, L"Beplankung in Stück (mit Verschnitt)"}});
  group(nullptr, {{1223, L"Spachtelmasse in kg ausgeben*"}, {1224, L"Spachtelmasse in Stück ausgeben"}});
  y += 6;
  t.LText(0xFFFF,
          rdText(L"* Diese Einstellung ist nur für den Materialausdruck\r   geeignet. Nicht für den Materialexport in "
                 L"das\r   Angebotsprogramm."),
          CRect(5, y, 325, y + 24));
  t.PushButton(1206, rdText(L"Einstellungen Positionsummern ...."), CRect(5, y + 28, 160, y + 40));
  return t;
}

// The radio value of a group from the button order of the Part's table.
void radio(CDataExchange* pDX, std::initializer_list<UINT> ids, int& value, CWnd* view) {
  if (pDX->m_bSaveAndValidate) {
    int i = 0;
    for (UINT id : ids) {
      if (view->IsDlgButtonChecked(static_cast<int>(id))) value = i;
      ++i;
    }
  } else {
    int i = 0;
    for (UINT id : ids) view->CheckDlgButton(static_cast<int>(id), i++ == value ? BST_CHECKED : BST_UNCHECKED);
  }
}

const std::initializer_list<UINT> kListenForm = {1225, 1226, 1228, 1229, 1230, 1231, 1227};
const std::initializer_list<UINT> kLangtext = {1171, 1172};
const std::initializer_list<UINT> kSchiene = {1220, 1221, 1222};
const std::initializer_list<UINT> kVerbinder = {1242, 1243, 1244, 1246};
const std::initializer_list<UINT> kBeplankung = {1116, 1118, 1117};
const std::initializer_list<UINT> kSpachtel = {1223, 1224};

}  // namespace

void ridarudRegisterViewTemplates() {
  if (AfxFindDialogTemplate(CDruckOptionenView::IDD)) return;
  const HINSTANCE h = AfxGetResourceHandle();
  AfxRegisterDialogTemplate(h, settingsTemplate(CProjektSettingsView::IDD_SOLVANE));
  AfxRegisterDialogTemplate(h, settingsTemplate(CProjektSettingsView::IDD_QUILLON));
  AfxRegisterDialogTemplate(h, optionsTemplate());
  CDialogTemplate preview(CRidarudPreviewView::IDD, L"", 400, 300, WS_CHILD);
  preview.LText(0xFFFF, rdText(L"Nr."), CRect(5, 5, 25, 15))
      .EditText(30012, CRect(30, 4, 80, 16), ES_READONLY)
      .EditText(30011, CRect(85, 4, 250, 16), ES_READONLY)
      .Control(L"STATIC", CRidarudPreviewView::IDC_VIEW, L"", CRect(5, 20, 395, 295), 0);
  AfxRegisterDialogTemplate(h, preview);
  CDialogTemplate quick(CAbschnittView::IDD, L"", 400, 300, WS_CHILD);
  quick.LText(0xFFFF, rdText(L"Nr."), CRect(5, 5, 25, 15))
      .EditText(30012, CRect(30, 4, 80, 16))
      .EditText(30011, CRect(85, 4, 250, 16))
      .PushButton(kCmdNeuBerechnen, rdText(L"Konstruktionen neu berechnen"), CRect(255, 4, 395, 16))
      .Control(L"STATIC", CAbschnittView::IDC_GRID, L"", CRect(5, 20, 395, 295), 0);
  AfxRegisterDialogTemplate(h, quick);
}

// ---- project settings

IMPLEMENT_DYNCREATE(CProjektSettingsView, CVxformView)

BEGIN_MESSAGE_MAP(CProjektSettingsView, CVxformView)
ON_EN_KILLFOCUS(1245, &CProjektSettingsView::OnSaveAndRedraw)
ON_EN_KILLFOCUS(1191, &CProjektSettingsView::OnSaveAndRedraw)
ON_EN_KILLFOCUS(1186, &CProjektSettingsView::OnSaveAndRedraw)
ON_EN_KILLFOCUS(1188, &CProjektSettingsView::OnSaveAndRedraw)
ON_EN_KILLFOCUS(1193, &CProjektSettingsView::OnSaveAndRedraw)
ON_BN_CLICKED(1248, &CProjektSettingsView::OnSaveAndRedraw)
ON_EN_KILLFOCUS(1246, &CProjektSettingsView::OnFussbodenaufbau)
ON_BN_CLICKED(1174, &CProjektSettingsView::OnPlatte)
ON_BN_CLICKED(1175, &CProjektSettingsView::OnPlatte)
END_MESSAGE_MAP()

CProjektSettingsView::CProjektSettingsView()
    : CVxformView((ridarudRegisterViewTemplates(), isSolvaneLine ? IDD_SOLVANE : IDD_QUILLON)) {}

void CProjektSettingsView::DoDataExchange(CDataExchange* pDX) {
  CRidarudProjektDaten* d = ridarudProjektDaten();
  if (!d) return;
  if (!pDX->m_bSaveAndValidate) {
    m_beplankung = d->getBeplankung();
    m_stdFussbodenaufbau = d->getStdFussbodenaufbau();
    m_maxStablaenge = d->getMaxStablaenge();
    m_vormontage = d->getVormontage();
    m_maxNettoLaenge = d->getMaxNettoLaenge();
    m_maxNettoBreite = d->getMaxNettoBreite();
    m_maxGewicht = d->getMaxGewicht();
    m_verkleidungsplatteTyp = d->getVerkleidungsplatteTyp();
  }
  DDX_Text(pDX, 1245, m_beplankung);
  DDV_MinMaxDouble(pDX, m_beplankung, 0, DBL_MAX);
  DDX_Text(pDX, 1246, m_stdFussbodenaufbau);
  DDV_MinMaxDouble(pDX, m_stdFussbodenaufbau, 0, 250);
  DDX_Text(pDX, 1191, m_maxStablaenge);
  DDV_MinMaxDouble(pDX, m_maxStablaenge, 0, DBL_MAX);
  DDX_Check(pDX, 1248, m_vormontage);
  DDX_Text(pDX, 1186, m_maxNettoLaenge);
  DDV_MinMaxDouble(pDX, m_maxNettoLaenge, 0, DBL_MAX);
  DDX_Text(pDX, 1188, m_maxNettoBreite);
  DDV_MinMaxDouble(pDX, m_maxNettoBreite, 0, DBL_MAX);
  DDX_Text(pDX, 1193, m_maxGewicht);
  radio(pDX, {1174, 1175}, m_verkleidungsplatteTyp, this);
  if (pDX->m_bSaveAndValidate) {
    d->setStdFussbodenaufbau(m_stdFussbodenaufbau);
    d->setBeplankung(static_cast<int>(std::lround(m_beplankung)));
    d->setMaxStablaenge(static_cast<int>(std::lround(m_maxStablaenge)));
    d->setVormontage(m_vormontage);
    d->setMaxNettoLaenge(static_cast<int>(std::lround(m_maxNettoLaenge)));
    d->setMaxNettoBreite(static_cast<int>(std::lround(m_maxNettoBreite)));
    d->setMaxGewicht(m_maxGewicht);
    d->setVerkleidungsplatteTyp(m_verkleidungsplatteTyp);
  }
}

void CProjektSettingsView::OnInitialUpdate() {
  CVxformView::OnInitialUpdate();
  ExchangeData(false);
  if (!isSolvaneLine) {
    SetDlgItemText(1174, rdText(L"Quillon-GKFI-Verkleidung"));
    SetDlgItemText(1175, rdText(L"Quillon-Aqua-KS-Verkleidung"));
  }
}

void CProjektSettingsView::OnSaveAndRedraw() {
  if (ExchangeData(true) == 1) updateViews();
}

void CProjektSettingsView::OnFussbodenaufbau() {
  const double before = m_stdFussbodenaufbau;
  if (ExchangeData(true) != 1 || m_stdFussbodenaufbau == before) return;
  CProElement* project = htGlobalData.getProjekt();
  if (!project || !htGlobalData.hasElements(kTypVorwand)) return;
  if (AfxMessageBox(rdText(L"Soll die geänderte Aufbauhöhe auf alle Vorwände im Projekt übertragen werden?"),
                    MB_ICONQUESTION | MB_YESNO) != IDYES)
    return;
  for (CProElement* e = nextElement(project, kTypVorwand, nullptr); e; e = nextElement(project, kTypVorwand, e))
    if (auto* w = dynamic_cast<CRidarudProElement*>(e))
      w->setFussbodenaufbau(vxUnitVarVal(usRidarudMasse(), m_stdFussbodenaufbau));
}

void CProjektSettingsView::OnPlatte() {
  if (ExchangeData(true) != 1) return;
  updateViews();
  if (!isSolvaneLine && m_verkleidungsplatteTyp == 1)
    AfxMessageBox(rdText(L"Zur Befestigung der Aqua-KS Verkleidungsplatten\nsind bauseitige Eternit "
                         L"Hydropanel-Schrauben\nerforderlich."),
                  MB_ICONINFORMATION | MB_OK);
}

// ---- print options

IMPLEMENT_DYNCREATE(CDruckOptionenView, CVxformView)

BEGIN_MESSAGE_MAP(CDruckOptionenView, CVxformView)
ON_CONTROL_RANGE(BN_CLICKED, 1220, 1224, &CDruckOptionenView::OnMengenOption)
ON_CONTROL_RANGE(BN_CLICKED, 1242, 1246, &CDruckOptionenView::OnMengenOption)
ON_CONTROL_RANGE(BN_CLICKED, 1116, 1118, &CDruckOptionenView::OnMengenOption)
ON_CONTROL_RANGE(BN_CLICKED, 1225, 1231, &CDruckOptionenView::OnTextOption)
ON_CONTROL_RANGE(BN_CLICKED, 1171, 1172, &CDruckOptionenView::OnTextOption)
END_MESSAGE_MAP()

CDruckOptionenView::CDruckOptionenView() : CVxformView((ridarudRegisterViewTemplates(), IDD)) {}

void CDruckOptionenView::DoDataExchange(CDataExchange* pDX) {
  CRidarudProjektDaten* d = ridarudProjektDaten();
  if (!d) return;
  if (!pDX->m_bSaveAndValidate) {
    m_listenForm = d->getStlListenForm();
    m_langtext = d->getStlLangtext();
    m_schiene = d->getStlSchieneTyp();
    m_verbinder = d->getStlVerbinderTyp();
    m_beplankung = d->getStlBeplankungsTyp();
    m_spachtel = d->getStlSpachtelTyp();
  }
  radio(pDX, kListenForm, m_listenForm, this);
  radio(pDX, kLangtext, m_langtext, this);
  radio(pDX, kSchiene, m_schiene, this);
  radio(pDX, kVerbinder, m_verbinder, this);
  radio(pDX, kBeplankung, m_beplankung, this);
  radio(pDX, kSpachtel, m_spachtel, this);
  if (pDX->m_bSaveAndValidate) {
    d->setStlLangtext(m_langtext);
    d->setStlSchieneTyp(m_schiene);
    d->setStlVerbinderTyp(m_verbinder);
    d->setStlBeplankungsTyp(m_beplankung);
    d->setStlSpachtelTyp(m_spachtel);
    d->setStlListenForm(m_listenForm);
  }
}

void CDruckOptionenView::OnInitialUpdate() {
  CVxformView::OnInitialUpdate();
  ExchangeData(false);
}

void CDruckOptionenView::OnMengenOption(UINT) {
  if (ExchangeData(true) != 1) return;
  // These options change the construction's quantities.
  if (CProElement* project = htGlobalData.getProjekt()) project->NeedToCalc(kRidarudModul, true);
  updateViews();
}

void CDruckOptionenView::OnTextOption(UINT) {
  if (ExchangeData(true) == 1) updateViews();
}

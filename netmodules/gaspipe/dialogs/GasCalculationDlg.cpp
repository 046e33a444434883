// The gas calculation dialog: opening, calculation, results and reports, labels and colours, the
// edit handlers, fixing and releasing the dimensions, OK with the host's 3D pipes, and Cancel.
#include "gaspipe/GasCalculationDlg.h"

#include <afx/ui/controls.h>
#include <corebase/DataTree.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netframework/ChoiceDialogs.h>
#include <netframework/ChoiceMenus.h>
#include <netframework/DrawingInteractionGuard.h>
#include <netframework/FrameworkUtils.h>
#include <netframework/ModuleFunctions.h>
#include <netframework/ModuleTranslate.h>
#include <netframework/TextHelpers.h>
#include <netframework/NetModule.h>
#include <netframework/ProjectTransaction.h>
#include <netframework/ResultFiles.h>
#include <netframework/model/DisplayColor.h>
#include <netframework/model/NetLabel.h>
#include <netframework/vxReportUtil.h>

#include <cmath>
#include <set>
#include <netframework/FormattedText.h>

#include "gaspipe/GasCalc.h"
#include "gaspipe/GasBauteilDialogs.h"
#include "gaspipe/GasDialogs.h"
#include "gaspipe/GasEntry.h"
#include "netmodel/vxGasAnlage.h"
#include "netmodel/vxGasBauteile.h"
#include "netmodel/vxGasFliessweg.h"
#include "netmodel/vxGasNetContainer.h"
#include "netmodel/vxGasTeilstrecke.h"
#include "netmodel/vxNetClassRegistry.h"

namespace {

using D = vxGasCalculationDlg;

constexpr int kGasModule = 5;
const wchar_t* const kViewStateKey = L"GAS_CALCULATION_VIEWSTATE";
// Joined to the module prefix when the variable is looked up: GAS and this key give
// GAS_CALCULATION_KOORD. The window helpers receive the two parts separately.
const wchar_t* const kKoordKey = L"_CALCULATION_KOORD";

CADWrapper* Cad() { return CadInterface::Get(); }
CADWrapper::enModuletype GasModule() { return static_cast<CADWrapper::enModuletype>(kGasModule); }
HostKind CurrentHostKind() { return Cad() ? Cad()->getHostKind() : HostKind::None; }
CWnd* CadMain() { return Cad() ? Cad()->getMainWindow() : nullptr; }
vxGasNetContainer* Net() { return GetGasNetContainer(); }
// The checks below read this number in steps: from 6 on the network counts as captured, from 10 on
// as fully calculated. A missing container gives 0 and so counts as not captured, which lets a
// state check stand in for a null check.
int State() { return Net() ? Net()->getNetState() : 0; }

// Both helpers pass null on, so FirstComponent(FirstSection(nullptr)) is nullptr and the callers
// can chain them.
vxNetTeilstrecke* FirstSection(vxNetFliessweg* path) { return path ? path->getTeilstrecke(0) : nullptr; }
vxNetBauteil* FirstComponent(vxNetTeilstrecke* section) { return section ? section->getBauteilAt(0) : nullptr; }

// The installation's sections that hold a pipe with a fixed length.
bool HoldsFixedLengthPipe(const vxNetTeilstrecke* section) {
  if (!section) return false;
  for (INT_PTR i = 0; i < section->getBauteilCount(); ++i)
    if (auto* pipe = dynamic_cast<vxNetRohr*>(section->getBauteilAt(i)); pipe && pipe->hasFixedLength()) return true;
  return false;
}

}  // namespace

// MFC searches this map before that of the base class, so an id listed here is answered by this
// class first.
BEGIN_MESSAGE_MAP(vxGasCalculationDlg, vxNetStandardCalculationDlg)
ON_BN_CLICKED(IDOK, &vxGasCalculationDlg::OnOK)
ON_BN_CLICKED(vxGasCalculationDlg::IDC_HOST_FUNCTION, &vxGasCalculationDlg::OnHostFunctionButton)
ON_BN_CLICKED(IDCANCEL, &vxGasCalculationDlg::OnCancel)
ON_BN_CLICKED(vxGasCalculationDlg::IDC_HELP_BTN, &vxGasCalculationDlg::OnHelpButton)
ON_BN_CLICKED(vxGasCalculationDlg::IDC_VISUALISIERUNG, &vxGasCalculationDlg::OnVisualize)
ON_BN_CLICKED(vxGasCalculationDlg::IDC_FW_EDIT, &vxGasCalculationDlg::OnEditFliessweg)
ON_BN_CLICKED(vxGasCalculationDlg::IDC_TS_EDIT, &vxGasCalculationDlg::OnEditTeilstrecke)
ON_BN_CLICKED(vxGasCalculationDlg::IDC_BT_EDIT, &vxGasCalculationDlg::OnEditBauteil)
ON_BN_CLICKED(vxGasCalculationDlg::IDC_BT_EDIT_DRAWING, &vxGasCalculationDlg::OnEditBauteilInDrawing)
ON_BN_CLICKED(vxGasCalculationDlg::IDC_TS_EDIT_DRAWING, &vxGasCalculationDlg::OnEditTeilstreckeInDrawing)
END_MESSAGE_MAP()

vxGasCalculationDlg::vxGasCalculationDlg(CWnd* parent) : vxNetStandardCalculationDlg(parent) {
  m_textAnlagen = ModuleTranslate(L"Anlagen");
  m_textStroemungswege = ModuleTranslate(L"Strömungswege");
  m_colorTable.assign(std::begin(kSectionColors), std::end(kSectionColors));
  // Fixes the table at ten entries whatever the length of kSectionColors: a shorter list is filled
  // up with 0, a longer one is cut.
  m_colorTable.resize(10, 0);
}

vxGasCalculationDlg::~vxGasCalculationDlg() = default;

void vxGasCalculationDlg::DoDataExchange(CDataExchange* pDX) {
  vxNetStandardCalculationDlg::DoDataExchange(pDX);
  // UpdateData comes through here on every call, but the button is to be bound on the first pass
  // only. DDX_Control fails on a control that does not exist, hence the check for the button.
  if (m_hostBound) return;
  m_hostBound = true;
  if (GetDlgItem(IDC_HOST_FUNCTION)) DDX_Control(pDX, IDC_HOST_FUNCTION, m_hostButton);
}

BOOL vxGasCalculationDlg::OnInitDialog() {
  vxNetStandardCalculationDlg::OnInitDialog();
  const GasEinstellungen* settings = GetGasSettings();
  SetWindowText(GetModuleTitle() + L" - " + GetGasProcedureName(settings ? settings->verfahren : -1, true));
  SetDlgItemText(IDC_FW_GROUP, m_textStroemungswege);
  SetupColumns();
  int mode = 0;
  // A return value of 0 is treated as no stored mode. The range check on the next line also
  // catches a stored number outside the list modes, which then falls back to kAllLists.
  if (!Cad() || Cad()->getIntVariable(GasModule(), kViewStateKey, mode, 1) == 0) mode = 0;
  m_listMode = mode >= kAllLists && mode <= kComponentsOnly ? mode : kAllLists;
  ApplyListMode();
  LayoutControls();

  m_anlage = nullptr;
  vxGasNetContainer* net = Net();
  // A snapshot for OnCancel, taken before the user can edit and over the whole network, not just
  // the current installation. It holds plain section pointers, so the sections must stay alive as
  // long as the dialog may be cancelled.
  m_fixedAtOpen.clear();
  for (INT_PTR i = 0; net && i < net->getTeilstrecken().GetSize(); ++i)
    if (auto* section = dynamic_cast<vxGasTeilstrecke*>(net->getTeilstrecken()[i]))
      m_fixedAtOpen.emplace_back(section, section->getFixedDn());
  if (net && State() > 5) {
    m_anlagen.ResetContent();
    net->fillAnlagenCombo(m_anlagen, false);
    m_anlage = net->getCurrentAnlage();
    if (!m_anlage && net->getAnlagen().GetSize() > 0) SwitchAnlage(net->getAnlagen()[0]);
    // These three lines only fill gaps: what is already set stays, and each level takes the first
    // item of the one above it.
    if (!m_fliessweg && m_anlage) m_fliessweg = m_anlage->getFliessweg(0);
    if (!m_teilstrecke) m_teilstrecke = FirstSection(m_fliessweg);
    if (!m_bauteil) m_bauteil = FirstComponent(m_teilstrecke);
    const int errors = net->getReports()->countErrors();
    if (errors == 1)
      Say(L"Es ist ein Fehler-Report aufgetreten, der das\nErgebnis beeinflussen könnte.\nBitte prüfen.");
    else if (errors > 1)
      Say(L"Es sind Fehler-Reports aufgetreten, die das\nErgebnis beeinflussen könnten.\nBitte prüfen.");
  }
  // Runs for an uncaptured network too. All four items are then null, and SelectItems does no more
  // than take the container's current installation and redraw the lists.
  SelectItems(m_anlage, m_fliessweg, m_teilstrecke, m_bauteil);
  if (Cad()) {
    CString stored;
    // On the first run the variable does not exist yet. It is created empty and the window keeps
    // its initial place; a position is restored only when the variable was already there.
    if (Cad()->getStringVariable(GasModule(), CString(L"GAS") + kKoordKey, stored, 1) == 0)
      Cad()->defineStringVariable(GasModule(), CString(L"GAS") + kKoordKey, L"", 1);
    else
      RestoreWindowRect(this, L"GAS", kKoordKey);
  }
  return TRUE;
}

void vxGasCalculationDlg::LayoutControls() {
  vxNetStandardCalculationDlg::LayoutControls();
  // Leaves early while there is no window or when the template lacks the margin mark, from which
  // the measures below are taken.
  if (!GetSafeHwnd() || !GetDlgItem(IDC_MARK_MARGIN)) return;
  CRect client;
  GetClientRect(&client);
  const CRect margin = ItemRect(IDC_MARK_MARGIN), settings = ItemRect(IDC_ANLAGE_SETTINGS);
  const CRect calc = ItemRect(IDC_RECHNEN), ok = ItemRect(IDOK);
  const int m = margin.Width(), top = margin.bottom, w = calc.Width(), h = calc.Height();
  // The first two columns hang on the settings button, the third on the right edge. With
  // settings.right 100, w 80, a client width of 400 and a margin of 10, x1 is 108, x2 is 190 and
  // x3 is 310.
  const int x1 = settings.right + 8, x2 = x1 + w + 2, x3 = client.Width() - m - w;
  const struct {
    UINT id;
    int x, y;
  } places[] = {{IDC_RECHNEN, x1, top},        {IDC_ERGEBNIS, x2, top},
                {IDC_BESCHRIFTEN, x3, top},    {IDC_VISUALISIERUNG, x1, top + h + 2},
                {IDC_REPORT, x2, top + h + 2}, {IDC_AKTUALISIEREN, x3, top + h + 2}};
  // Six buttons in two rows of three, all with the size of the calculate button. One that the
  // template does not have is skipped.
  for (const auto& p : places)
    if (CWnd* wnd = GetDlgItem(p.id)) wnd->MoveWindow(p.x, p.y, w, h);
  if (CWnd* host = GetDlgItem(IDC_HOST_FUNCTION)) {
    const CRect r = ItemRect(IDC_HOST_FUNCTION);
    host->MoveWindow(m, ok.top, r.Width(), r.Height());
    const HostKind kind = CurrentHostKind();
    // Shown for the two host kinds that RunHostFunction can serve, and enabled from the same state
    // that it demands.
    host->ShowWindow(kind == HostKind::Families || kind == HostKind::Editor ? SW_SHOW : SW_HIDE);
    host->EnableWindow(State() > 9);
    host->SetWindowText(
        ModuleTranslate(kind == HostKind::Families ? L"Nennweiten anpassen" : L"3D-Leitungen generieren"));
  }
  Invalidate();
}

BOOL vxGasCalculationDlg::PreTranslateMessage(MSG* pMsg) {
  if (pMsg && pMsg->message == WM_KEYDOWN) {
    // Swallows both keys while m_gridFw has the focus. The value compared is a virtual key code,
    // so L'U' matches the key with or without Shift.
    if ((pMsg->wParam == VK_F6 || pMsg->wParam == L'U') && m_gridFw.HasFocus()) return TRUE;
  }
  return vxNetStandardCalculationDlg::PreTranslateMessage(pMsg);
}

void vxGasCalculationDlg::OnHelpButton() {
  if (Cad()) Cad()->openHelpTopic(static_cast<int>(DialogEx::GetHelpID(this)));
}

// ---- lists and selection

void vxGasCalculationDlg::ClearGridSelections() {
  m_gridFw.SelectRow(-1);
  m_gridTs.SelectRow(-1);
  m_gridBt.SelectRow(-1);
}

void vxGasCalculationDlg::RefillAnlagenCombo() {
  m_anlagen.ResetContent();
  if (Net() && State() > 5) Net()->fillAnlagenCombo(m_anlagen, false);
  // Rebuilding the list drops its selection. The entries carry the installation pointers, so the
  // current one is found again by comparing pointers; if it is not in the list, nothing is
  // selected.
  for (int i = 0; i < m_anlagen.GetCount(); ++i)
    if (m_anlagen.GetItemDataPtr(i) == m_anlage) m_anlagen.SetCurSel(i);
}

void vxGasCalculationDlg::MarkReportButton() {
  if (Net()) ColourReportButton(Net()->getReports()->getSeverity());
}

// Makes the four levels fit together from the top down: an item that is null or does not belong to
// its parent is replaced by the parent's first one. A path from another installation thus gives
// way to the first path here, and section and component follow suit. The order of the steps
// matters, since each level is checked against the one just corrected.
void vxGasCalculationDlg::SelectItems(vxNetAnlage* installation, vxNetFliessweg* path, vxNetTeilstrecke* section,
                                      vxNetBauteil* component) {
  MarkReportButton();
  if (installation)
    SwitchAnlage(installation);
  else if (Net())
    m_anlage = Net()->getCurrentAnlage();
  // Four nulls mean that no item is asked for; path, section and component are left as they are.
  if (!installation && !path && !section && !component) {
    RedrawLists();
    return;
  }
  // Assigned after the switch of the installation, so the items passed in win over whatever the
  // switch has set.
  m_fliessweg = path;
  m_teilstrecke = section;
  m_bauteil = component;
  if (!m_fliessweg || !m_anlage || m_anlage->indexOfFliessweg(m_fliessweg) < 0)
    m_fliessweg = m_anlage ? m_anlage->getFliessweg(0) : nullptr;
  // When the lists show sections or components only, the section need not lie on the current path,
  // so it is kept as passed. The component gets the same freedom below, in the components-only
  // mode.
  if (m_listMode != kSectionsOnly && m_listMode != kComponentsOnly &&
      (!m_teilstrecke || !m_fliessweg || !m_fliessweg->containsTeilstrecke(m_teilstrecke)))
    m_teilstrecke = FirstSection(m_fliessweg);
  if (m_listMode != kComponentsOnly && (!m_bauteil || !m_teilstrecke || !m_teilstrecke->containsBauteil(m_bauteil)))
    m_bauteil = FirstComponent(m_teilstrecke);
  SelectCurrentRows();
  RefillAnlagenCombo();
}

// ---- commands

void vxGasCalculationDlg::OnCalculate() {
  vxGasNetContainer* net = Net();
  if (net) {
    // A fully calculated network is set back to captured before it is calculated again: 10 becomes
    // 6, while 8 stays 8.
    if (net->getNetState() > 9) net->setNetState(6);
    net->calculate();
  }
  SelectItems(m_anlage, m_fliessweg, m_teilstrecke, m_bauteil);
  ClearGridSelections();
  RefillAnlagenCombo();
  // The state may have changed, and the layout is where the host button is enabled or disabled.
  LayoutControls();
  UpdateData(FALSE);
}

// The common last step of the edits. It acts only if the installation is no longer marked as
// calculated, so an edit that should lead to a recalculation has to clear that mark first.
void vxGasCalculationDlg::OnAnlagenChanged() {
  if (!m_anlage || m_anlage->isCalculated()) return;
  vxGasNetContainer* net = Net();
  if (State() < 6) {
    // EndDialog closes the window without going through OnOK, so neither the window state is
    // stored nor the host function started.
    EndDialog(IDOK);
    Say(L"Netz muss neu erfasst werden!");
    return;
  }
  const GasEinstellungen* settings = GetGasSettings();
  if (settings && settings->recalcEdit != 0) {
    BeginWaitCursor();
    const int32_t result = m_anlage->calculate();
    // One installation can lower the state of the network but not raise it. With the network at 10
    // a result of 7 gives 7; with the network at 7 a result of 10 changes nothing, as another
    // installation may be the reason for the 7.
    if (net && result < net->getNetState()) net->setNetState(result);
    SelectItems(m_anlage, m_fliessweg, m_teilstrecke, m_bauteil);
    EndWaitCursor();
  }
  ClearGridSelections();
  RedrawLists();
  RefillAnlagenCombo();
  UpdateData(FALSE);
}

void vxGasCalculationDlg::OnShowResult() {
  auto* installation = dynamic_cast<vxGasAnlage*>(m_anlage);
  // Falls back step by step: the result lines of a calculated installation, otherwise the reports
  // of the network, otherwise a message.
  if (installation && installation->isCalculated())
    ShowResultLines(installation->getTextLines(), this, installation->getDisplayName());
  else if (Net() && Net()->getReports()->GetSize() > 0)
    OnShowReports();
  else
    Say(L"Kein Ergebnis verfügbar!");
  UpdateData(FALSE);
}

void vxGasCalculationDlg::OnShowReports() {
  vxGasNetContainer* net = Net();
  if (!net || net->getReports()->GetSize() == 0) {
    Say(L"Keine Reports vorhanden!");
    return;
  }
  ReportLocation location;
  const int answer =
      net->getReports()->editReports(2, this, m_anlage ? m_anlage->getDisplayName() : CString(), m_anlage, &location);
  // 2 is the standard value of IDCANCEL; the selection stays where it was.
  if (answer == 2) return;
  // This answer closes the calculation dialog as well, by way of OnOK, so the window state is
  // stored.
  if (answer == 5000) {
    OnOK();
    return;
  }
  // The most exact place wins: a report that names a component leads to it even if section and
  // path are given too.
  if (location.component)
    SelectBauteilByNumber(location.component->getNumber());
  else if (location.section)
    SelectTeilstreckeByNumber(location.section->getNumber());
  else if (location.flowPath)
    SelectFliesswegByNumber(location.flowPath->getNumber());
}

void vxGasCalculationDlg::OnLabel() {
  const int state = State();
  // States below 6 stop here. From 6 to 9 a hint appears and the labelling goes on, and from 10 on
  // it starts without a message.
  if (state < 6) {
    Say(L"Abbruch:\nDas Netz ist nicht vollständig erfasst.\nHinweise in den Anlagenreports beachten.");
    return;
  }
  if (state <= 9) Say(L"Hinweis:\nDas Netz ist nicht vollständig berechnet.\nHinweise in den Anlagenreports beachten.");
  // Under Revit the label dialog runs with the resources that were set before the module's own.
  // They are switched back after the block, so no return may be added in between.
  if (IsRevitHost()) AfxSetResourceHandle(m_previousResources);
  {
    CDrawingInteractionGuard guard(this);
    vxNetLabel& label = GetNetLabel();
    label.loadOptions(L"GAS");
    if (auto* gas = dynamic_cast<GasNetLabel*>(&label)) gas->setDialogParent(this);
    if (label.runLabelDialog(vxNetTeilstreckeArray(), vxNetBauteilArray()) == 1) label.saveOptions(L"GAS");
    // The label object is reached by reference and outlives this dialog. The parent must be taken
    // out again, or it would keep a pointer to a destroyed window.
    if (auto* gas = dynamic_cast<GasNetLabel*>(&label)) gas->setDialogParent(nullptr);
  }
  if (IsRevitHost()) AfxSetResourceHandle(m_moduleResources);
  UpdateData(FALSE);
}

void vxGasCalculationDlg::OnUpdateLabels() {
  const int state = State();
  if (state < 6) {
    Say(L"Abbruch:\nDas Netz ist nicht vollständig erfasst.\nHinweise in den Anlagenreports beachten.");
    return;
  }
  if (state <= 9) Say(L"Hinweis:\nDas Netz ist nicht vollständig berechnet.\nHinweise im Report beachten.");
  // Not null from here on, because State() gives 0 without a container and such a call has already
  // ended above.
  vxGasNetContainer* net = Net();
  // Under Revit the data is written to the components after a confirmation; elsewhere the section
  // and component labels are updated directly. A refusal still reaches the line that restores the
  // module resources.
  if (IsRevitHost()) {
    AfxSetResourceHandle(m_previousResources);
    if (Say(L"Dieser Vorgang kann einige Minuten beanspruchen. Möchten Sie fortfahren?", MB_YESNO | MB_ICONQUESTION) ==
        IDYES) {
      BeginWaitCursor();
      CDrawingInteractionGuard guard(this);
      net->writeDataToComponents(nullptr, 0, 1, 1);
      EndWaitCursor();
    }
    AfxSetResourceHandle(m_moduleResources);
  } else {
    BeginWaitCursor();
    {
      CDrawingInteractionGuard guard(this);
      vxNetLabel& label = GetNetLabel();
      label.loadOptions(L"GAS");
      label.updateSectionLabels(net->getTeilstrecken());
      label.updateBauteilLabels(net->getBauteile());
      if (Cad()) Cad()->updateDisplay();
    }
    EndWaitCursor();
  }
  UpdateData(FALSE);
}

void vxGasCalculationDlg::ToggleDimensionFix() {
  if (!m_anlage) return;
  BeginWaitCursor();
  // Each section clears one of the two flags. Only fixed sections leave allFixed true and lead to
  // a release, only free ones lead to fixing. With three fixed and two free both are false and the
  // user is asked; the same happens without sections, where both stay true.
  bool allFixed = true, noneFixed = true;
  for (INT_PTR i = 0; i < m_anlage->getTeilstrecken().GetSize(); ++i) {
    auto* section = dynamic_cast<vxGasTeilstrecke*>(m_anlage->getTeilstrecken()[i]);
    if (!section) continue;
    (section->hasFixedDn() ? noneFixed : allFixed) = false;
  }
  bool fix;
  if (allFixed && !noneFixed) {
    fix = false;
  } else if (noneFixed && !allFixed) {
    fix = true;
  } else {
    const int answer = RunDimDlg(this);
    // The wait cursor was set at the start and must be taken back on this way out as well.
    if (answer == 2) {
      EndWaitCursor();
      UpdateData(FALSE);
      return;
    }
    // An answer of 0 fixes the dimensions; anything else that gets this far releases them.
    fix = answer == 0;
  }
  {
    // The braces end this transaction before OnAnlagenChanged is called below and may calculate.
    CProjectTransaction transaction(0, false);
    // Several paths can run through the same section; the set lets each one be handled once.
    std::set<vxGasTeilstrecke*> done;
    for (INT_PTR p = 0; p < m_anlage->getFliesswege().GetSize(); ++p) {
      const vxNetTeilstreckeArray& sections = m_anlage->getFliesswege()[p]->getTeilstrecken();
      for (INT_PTR s = 0; s < sections.GetSize(); ++s) {
        auto* section = dynamic_cast<vxGasTeilstrecke*>(sections[s]);
        if (!section || !done.insert(section).second) continue;
        // The current size becomes the fixed one. A section with a size of 0 has nothing to fix
        // and stays free.
        if (fix && !section->hasFixedDn() && section->getDn() > 0)
          section->setFixedDn(section->getDn());
        else if (!fix && section->hasFixedDn())
          section->clearFixedDn();
        else
          continue;
        // Reached only by sections that did change. Clearing the installation's mark is what lets
        // OnAnlagenChanged do its work; if no section changed, a calculated installation stays as
        // it is.
        section->writeSectionValues();
        section->setCalculated(false);
        m_anlage->setCalculated(false);
      }
    }
  }
  EndWaitCursor();
  UpdateData(FALSE);
  m_gridTs.SelectRow(-1);
  m_gridBt.SelectRow(-1);
  OnAnlagenChanged();
}

// ---- edits through dialogs

void vxGasCalculationDlg::OnEditFliessweg() {
  // A path is edited through its consumer: the dialog opened is that of the consumer component
  // found on the path. Without a path or a consumer the button does nothing.
  vxNetBauteil* consumer =
      m_fliessweg ? m_fliessweg->findBauteilOfClass(RUNTIME_CLASS(vxGasVerbraucher), true) : nullptr;
  if (consumer && consumer->showPropertiesDialog(this) == 1) OnAnlagenChanged();
}

void vxGasCalculationDlg::OnEditTeilstrecke() {
  if (ShowGasTeilstreckeDialog(dynamic_cast<vxGasTeilstrecke*>(m_teilstrecke), this) == 1) OnAnlagenChanged();
}

void vxGasCalculationDlg::OnEditBauteil() {
  if (!m_bauteil) return;
  const INT_PTR answer = m_bauteil->showPropertiesDialog(this);
  // The rows are brought up to date after any answer, whereas the recalculation follows only on a
  // 1.
  SelectCurrentRows();
  if (answer == 1) OnAnlagenChanged();
}

void vxGasCalculationDlg::OnEditBauteilInDrawing() {
  if (!m_anlage || !UpdateData(TRUE) || !Cad()) return;
  TakePendingGridEdits();
  CADWrapper* cad = Cad();
  // Must be matched by endDrawingInteraction below. The loop is left by break alone, so a return
  // added inside it would skip both that call and the removal of the highlights.
  cad->beginDrawingInteraction(this, 1);
  // Keeps the ids that are highlighted at the moment, starting with the pipes of fixed length, so
  // that exactly these can be switched off at the end.
  std::set<CString> lit;
  for (INT_PTR i = 0; i < m_anlage->getBauteile().GetSize(); ++i)
    if (auto* pipe = dynamic_cast<vxNetRohr*>(m_anlage->getBauteile()[i]); pipe && pipe->hasFixedLength())
      lit.insert(pipe->getId());
  for (const CString& id : lit) cad->highlightObject(id, 1);
  cad->updateDisplay();
  const vxFilerTypeArray kinds = ComponentRecordKinds();
  for (;;) {
    CString handle;
    if (!cad->pickObject(ModuleTranslate(L"Bauteil wählen"), handle)) break;
    vxNetBauteil* component = nullptr;
    // Owns a component that is not part of the network and was built for this one pick. It is
    // freed when the pass ends, also on continue.
    std::unique_ptr<vxNetBauteil> temporary;
    if (!Net()->findBauteil(handle, component) || !component) {
      // The registry may name a class for such components; if it names none, vxNetBauteil is used.
      const CString further = GetNetClassRegistry().furtherClass;
      temporary.reset(
          Net()->createBauteil(handle, further.IsEmpty() ? CString(L"vxNetBauteil") : further, kinds, false));
      if (!temporary) {
        Say(L"Kein Rodevuzebauteil gewählt!");
        continue;
      }
      if (Say(L"Gewähltes Bauteil ist aktuell nicht erfasst.\nSoll es dennoch editiert werden?",
              MB_YESNO | MB_ICONQUESTION) != IDYES)
        continue;
      component = temporary.get();
    }
    component->showPropertiesDialog(cad->getMainWindow());
    if (temporary) {
      // The container does not know this object, so its data must be written now or the edit would
      // be lost with it. The highlighting and the calculated mark below concern captured
      // components only.
      temporary->saveXData(kinds);
      continue;
    }
    // The highlight follows the edit: a pipe that now has a fixed length is lit, one that lost it
    // goes dark. erase returns 0 for a pipe that was not lit, and the drawing is then left alone.
    if (auto* pipe = dynamic_cast<vxNetRohr*>(component)) {
      if (pipe->hasFixedLength()) {
        lit.insert(pipe->getId());
        cad->highlightObject(pipe->getId(), 1);
      } else if (lit.erase(pipe->getId()) > 0) {
        cad->unhighlightObject(pipe->getId());
      }
    }
    component->setCalculated(false);
    cad->updateDisplay();
  }
  for (const CString& id : lit) cad->unhighlightObject(id);
  cad->updateDisplay();
  cad->endDrawingInteraction(this, 1);
  OnAnlagenChanged();
}

void vxGasCalculationDlg::OnEditTeilstreckeInDrawing() {
  if (!m_anlage || !UpdateData(TRUE) || !Cad()) return;
  TakePendingGridEdits();
  CADWrapper* cad = Cad();
  cad->beginDrawingInteraction(this, 1);
  // The same bookkeeping as for single components, but by section: one pipe of fixed length lights
  // the whole section.
  std::set<vxNetTeilstrecke*> lit;
  for (INT_PTR i = 0; i < m_anlage->getTeilstrecken().GetSize(); ++i)
    if (HoldsFixedLengthPipe(m_anlage->getTeilstrecken()[i])) lit.insert(m_anlage->getTeilstrecken()[i]);
  for (vxNetTeilstrecke* s : lit) s->highlightComponents();
  cad->updateDisplay();
  for (;;) {
    CString handle;
    if (!cad->pickObject(ModuleTranslate(L"Teilstrecke wählen"), handle)) break;
    vxNetTeilstrecke* section = nullptr;
    // Sections are looked up from state 4 on. As State() is 0 without a container, this test also
    // keeps Net() from being used as a null pointer.
    if (State() <= 3 || !Net()->findTeilstreckeOfBauteil(handle, section) || !section) {
      Say(L"Kein Teilstreckenbauteil gewählt!");
      continue;
    }
    ShowGasTeilstreckeDialog(dynamic_cast<vxGasTeilstrecke*>(section), cad->getMainWindow());
    if (HoldsFixedLengthPipe(section)) {
      section->highlightComponents();
      lit.insert(section);
    } else {
      section->unhighlightComponents();
      lit.erase(section);
    }
    // The section's values are kept in the records of its components, so each of them is written
    // again after the edit.
    for (INT_PTR i = 0; i < section->getBauteilCount(); ++i)
      section->getBauteilAt(i)->saveXDataKind(Vexaro::ftTeilstrecke);
    section->setCalculated(false);
    cad->updateDisplay();
  }
  for (vxNetTeilstrecke* s : lit) s->unhighlightComponents();
  cad->updateDisplay();
  cad->endDrawingInteraction(this, 1);
  OnAnlagenChanged();
}

void vxGasCalculationDlg::OnVisualize() {
  if (State() <= 5) {
    Say(L"Das Netz muss vorher erfasst werden!");
    return;
  }
  {
    CDrawingInteractionGuard guard(this);
    vxDisplayColor& display = GetDisplayColor();
    display.loadOptions(L"GAS");
    // Order matters: the stored options are loaded first, then the current colour data is emptied
    // and set up anew, and only then does the dialog loop start. The options are saved however
    // that loop ends.
    display.current = SColorData();
    display.initColorData();
    RunGasColorDialogLoop(CadMain());
    display.saveOptions(L"GAS");
  }
  UpdateData(FALSE);
}

// ---- closing

void vxGasCalculationDlg::StoreWindowState() {
  // Writes the window position and the list mode under the same keys that OnInitDialog reads.
  SaveWindowRect(this, L"GAS", kKoordKey);
  if (Cad()) Cad()->storeIntVariable(GasModule(), kViewStateKey, m_listMode, 1);
}

void vxGasCalculationDlg::OnOK() {
  StoreWindowState();
  CWnd* focus = GetFocus();
  // OK also means the host function when its button was pressed or has the focus. RunHostFunction
  // closes the dialog itself or leaves it open on failure, hence the plain return.
  if (m_hostFunctionPressed || (focus && focus->GetDlgCtrlID() == static_cast<int>(IDC_HOST_FUNCTION))) {
    RunHostFunction();
    return;
  }
  CDialog::OnOK();
}

// Each false is returned with the dialog still open, each true after CDialog::OnOK has closed it.
bool vxGasCalculationDlg::RunHostFunction() {
  vxGasNetContainer* net = Net();
  if (!net || State() <= 9) {
    Say(L"Das Rodevuze ist nicht vollständig berechnet!");
    return false;
  }
  const HostKind kind = CurrentHostKind();
  // Arguments for updatePipes3d. In the Families branch first, sizes and third run in parallel,
  // one entry per pipe; the Editor branch passes a single text in first.
  CStringArray first, third, fourth;
  vxIntArray sizes;
  if (kind == HostKind::Families) {
    // Stays negative if no scope is chosen, and the hand-over then ends before the confirmation.
    // With 0 the user selects the components; other values take the whole network.
    int part = -1;
    AskNetScope(this, CPoint(-1, -1), part);
    if (part < 0 || !ConfirmHostPipes(IDC_HOST_FUNCTION)) return false;
    // The hand-over runs: the network must be captured again afterwards.
    if (net->getNetState() > 0) net->setNetState(1);
    // Calls the base directly, since this class's own OnOK could lead straight back here. The rest
    // works on the container and the drawing.
    CDialog::OnOK();
    std::set<CString> chosen;
    if (part == 0) {
      CStringList layers;
      net->getNetworkLayers(layers);
      CStringArray handles;
      // Repeats until something is selected or the user gives up. Giving up returns true, because
      // the dialog is already closed by then.
      for (;;) {
        if (SelectComponentsOnLayers(handles, layers, false) && handles.GetSize() > 0) break;
        if (Say(L"Es wurden keine Bauteile ausgewählt. Wollen Sie Bauteile auswählen und redimensionieren?",
                MB_YESNO | MB_ICONQUESTION) != IDYES)
          return true;
      }
      for (INT_PTR i = 0; i < handles.GetSize(); ++i) chosen.insert(handles[i]);
    }
    for (INT_PTR i = 0; i < net->getBauteile().GetSize(); ++i) {
      vxNetBauteil* component = net->getBauteile()[i];
      auto* section = component ? dynamic_cast<vxGasTeilstrecke*>(component->getOwnerTeilstrecke()) : nullptr;
      // Lets through pipes whose section has an effective size above 0. A null component fails the
      // cast and is skipped too.
      if (!dynamic_cast<vxNetRohr*>(component) || !section || section->getEffectiveDn() <= 0) continue;
      if (part == 0 && chosen.count(component->getId()) == 0) continue;
      // The three arrays must grow together, as the entries belong to each other by index.
      first.Add(component->getId());
      sizes.Add(section->getEffectiveDn());
      third.Add(CString());
    }
    BeginWaitCursor();
    Cad()->updatePipes3d(first, sizes, third, fourth);
    EndWaitCursor();
    return true;
  }
  if (kind == HostKind::Editor) {
    if (!ConfirmHostPipes(IDC_HOST_FUNCTION)) return false;
    // Describes the network as a tree: a BT for each component with its ID, below it an ANS for
    // each connection with its position. An open end gets the position only; CON_ID and DN are
    // added when another component is connected.
    CNode tree(L"NET");
    for (INT_PTR i = 0; i < net->getBauteile().GetSize(); ++i) {
      vxNetBauteil* component = net->getBauteile()[i];
      CNode* bt = tree.AddChild(L"BT");
      bt->AddLeaf(L"ID", component->getId());
      for (int k = 0; k < component->getAnschlussCount(); ++k) {
        vxNetAnschluss* connection = component->getAnschluss(k);
        if (!connection) continue;
        CNode* ans = bt->AddChild(L"ANS");
        AddPositionLeaf(*ans, connection->position.x, connection->position.y, connection->position.z);
        vxNetBauteil* other = connection->connected;
        if (!other) continue;
        ans->AddLeaf(L"CON_ID", other->getId());
        // The connection's own size comes first. If it is 0 or less, the effective size of the
        // neighbour's section takes its place, so 0 with a section of 25 gives 25. Without a gas
        // section there, the value is written unchanged.
        int dn = connection->nominalSize;
        if (dn <= 0)
          if (auto* s = dynamic_cast<vxGasTeilstrecke*>(other->getOwnerTeilstrecke())) dn = s->getEffectiveDn();
        ans->AddLeaf(L"DN", dn);
      }
    }
    CDialog::OnOK();
    CString text;
    tree.WriteToString(text);
    // The whole tree travels as one string in the first entry; the other three arrays stay empty.
    first.Add(text);
    BeginWaitCursor();
    Cad()->updatePipes3d(first, sizes, third, fourth);
    EndWaitCursor();
    return true;
  }
  ShowModuleMessageBox(L"This function is not supported with the current CAD-Component!", MB_OK | MB_ICONINFORMATION);
  return false;
}

void vxGasCalculationDlg::OnCancel() {
  BeginWaitCursor();
  if (vxGasNetContainer* net = Net()) {
    const vxFilerTypeArray kinds = ComponentRecordKinds();
    for (INT_PTR p = 0; p < net->getFliesswege().GetSize(); ++p) {
      auto* path = dynamic_cast<vxGasFliessweg*>(net->getFliesswege()[p]);
      if (!path) continue;
      // A height given for a path does not survive Cancel; it goes back to 0.0.
      if (path->hasGivenHeight()) path->setGivenHeight(0.0);
      const vxNetTeilstreckeArray& sections = path->getTeilstrecken();
      // This must come before the sizes are compared below, so that the snapshot is checked
      // against the sections as they are after loading.
      for (INT_PTR s = 0; s < sections.GetSize(); ++s) sections[s]->loadXData(CString(), true);
    }
    // The fixed sizes as they were when the dialog opened: they live in the components' gas data,
    // which a drawing without section records would not give back.
    for (const auto& [section, dn] : m_fixedAtOpen) {
      // Sections that still have their old size are left out, which spares the write. Opened with
      // 25 and changed to 32, a section gets 25 again; opened without a fixed size and then fixed
      // at 20, it is released.
      if (section->getFixedDn() == dn) continue;
      if (dn > 0)
        section->setFixedDn(dn);
      else
        section->clearFixedDn();
      // Puts the restored size into the records as well, since fixing had written the changed one
      // there.
      section->writeSectionValues();
    }
  }
  EndWaitCursor();
  CDialog::OnCancel();
}

// Gives true only if the container and each component record were written, and false without a
// container.
bool SaveGasContainer() {
  vxGasNetContainer* net = Net();
  if (!net) return false;
  CProjectTransaction transaction(0, false);
  bool saved = net->saveToDrawing();
  // The section values (fixed DN, bends) live in the components' section records.
  for (INT_PTR s = 0; s < net->getTeilstrecken().GetSize(); ++s) {
    const vxNetTeilstrecke* section = net->getTeilstrecken()[s];
    // The write stands before the && saved, so one failure does not keep the remaining components
    // from being written. A null section fails the loop condition and is passed over.
    for (INT_PTR b = 0; section && b < section->getBauteilCount(); ++b)
      if (section->getBauteilAt(b)->getGasExt())
        saved = section->getBauteilAt(b)->saveXDataKind(Vexaro::ftTeilstrecke) && saved;
  }
  return saved;
}

// The old valve notice: "Auszug erzeugen" writes the extract and unlocks the two choices; "Weiter"
// with "Nicht mehr daran erinnern" empties the old lists of the current network kind.
#include "heatnet/HzOldVentilDlg.h"

#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netframework/ModuleTranslate.h>
#include <netframework/NetModule.h>
#include <netframework/ResultFiles.h>

#include "heatnet/HeatModule.h"
#include "heatnet/HzKonfiguration.h"

namespace {

// WS_GROUP on the first radio button ties the two choices together; DDX_Radio relies on it and on
// their order.
CDialogTemplate OldVentilTemplate() {
  using D = COldVentilDlg;
  CDialogTemplate t(D::IDD, L"Hinweis Armaturen", 240, 150);
  t.LText(IDC_STATIC,
          L"Die bisherige Armaturenauswahl dieser Zeichnung muss manuell in VDI 3805-2 Daten übertragen "
          L"werden.\n\nDazu bitte einen Auszug der bisher zugewiesenen Armaturen erstellen und anschließend in der "
          L"Armaturen Vorauswahl anhand dieses Auszugs neu zuweisen.",
          CRect(7, 7, 233, 67))
      .PushButton(D::IDC_EXTRACT, L"Auszug erzeugen", CRect(7, 72, 97, 86), WS_TABSTOP)
      .AutoRadioButton(D::IDC_REMIND, L"Später erneut erinnern", CRect(7, 94, 233, 104), WS_GROUP | WS_TABSTOP)
      .AutoRadioButton(D::IDC_FORGET, L"Nicht mehr daran erinnern.\n(Die alten Ventilzuweisungen werden gelöscht)",
                       CRect(7, 106, 233, 126))
      .DefPushButton(IDOK, L"Weiter", CRect(183, 130, 233, 144));
  return t;
}

// An empty list adds nothing, not even its heading, so the extract shows only the kinds of valve
// that were in use.
void AddList(CStringArray& lines, const CStringList& list, const wchar_t* heading) {
  if (list.IsEmpty()) return;
  AppendLineToArray(lines, L"");
  AppendLineToArray(lines, ModuleTranslate(heading) + L":");
  for (POSITION p = list.GetHeadPosition(); p;) AppendLineToArray(lines, list.GetNext(p));
}

}  // namespace

// Builds the text without writing it. The introduction and "Auswahl:" are present even if all
// three lists are empty; each filled list follows as a blank line, its heading and one line per
// valve.
CStringArray BuildOldValveExtract(const CHzKonfiguration& c) {
  CStringArray lines;
  AppendLineToArray(lines, ModuleTranslate(L"Diese Datei dient zur manuellen Rekonstruktion der bisher ausgewählten "
                                           L"Armaturen."));
  AppendLineToArray(lines, L"");
  AppendLineToArray(lines, ModuleTranslate(L"Auswahl:"));
  AddList(lines, c.globalThermostaticValves, L"Thermostatventile");
  AddList(lines, c.globalReturnValves, L"Rücklaufverschraubungen");
  AddList(lines, c.globalBalancingValves, L"Strangregulierventile");
  return lines;
}

BEGIN_MESSAGE_MAP(COldVentilDlg, CDialogExt)
ON_BN_CLICKED(COldVentilDlg::IDC_EXTRACT, &COldVentilDlg::OnExtract)
END_MESSAGE_MAP()

COldVentilDlg::COldVentilDlg(CWnd* parent) : CDialogExt(IDD, parent) { SetTemplate(OldVentilTemplate()); }

BOOL COldVentilDlg::OnInitDialog() {
  DialogEx::OnInitDialog(this, kHelpTopic, GetModuleTranslationModule());
  CDialogExt::OnInitDialog();
  // Starts on "remind later", and both choices stay locked until OnExtract has run. Pressing
  // "Weiter" before that therefore deletes nothing.
  m_choice = 0;
  UpdateData(FALSE);
  EnableWindows({IDC_REMIND, IDC_FORGET}, FALSE);
  return TRUE;
}

void COldVentilDlg::DoDataExchange(CDataExchange* pDX) {
  CDialogExt::DoDataExchange(pDX);
  // The value is the position within the group: 0 for IDC_REMIND, 1 for IDC_FORGET.
  DDX_Radio(pDX, IDC_REMIND, m_choice);
}

void COldVentilDlg::OnExtract() {
  // Reading first keeps a choice already made when the extract is created a second time, because
  // the last line writes m_choice back to the buttons.
  UpdateData(TRUE);
  if (const CHzKonfiguration* c = GetHzKonfiguration()) WriteResultFile(BuildOldValveExtract(*c), L"Valves.txt");
  EnableWindows({IDC_REMIND, IDC_FORGET}, TRUE);
  UpdateData(FALSE);
}

void COldVentilDlg::OnOK() {
  if (!UpdateData(TRUE)) return;
  CHzKonfiguration* c = GetHzKonfiguration();
  CADWrapper* cad = CadInterface::Get();
  // Only the choice to forget deletes anything. The lists in memory and the drawing variables are
  // both emptied, since a value left in the drawing could bring the old valves back when it is
  // read again.
  if (m_choice == 1 && c) {
    c->globalBalancingValves.RemoveAll();
    c->globalReturnValves.RemoveAll();
    c->globalThermostaticValves.RemoveAll();
    // The variables of the kind the lists were read from.
    const bool cooling = GetHzNetKind() == 1;
    if (cad) {
      const auto module = static_cast<CADWrapper::enModuletype>(GetNetModuleNumber());
      // The prefix selects the kind: for a cooling network the first name becomes KA_GLOBAL_RLV,
      // otherwise HZ_GLOBAL_RLV. The variables of the other kind keep their values.
      for (const wchar_t* name : {L"GLOBAL_RLV", L"GLOBAL_THKV", L"GLOBAL_STRV"})
        cad->setStringVariable(module, CString(cooling ? L"KA_" : L"HZ_") + name, L"", 0);
    }
  }
  CDialogExt::OnOK();
}

// Returns 0 if the notice was cancelled, 1 for "remind later" and 2 for "forget", which is
// m_choice moved up by one.
int RunOldValveNotice() {
  CADWrapper* cad = CadInterface::Get();
  CModuleResourceScope scope;
  COldVentilDlg dialog(cad ? cad->getMainWindow() : nullptr);
  if (dialog.DoModal() != IDOK) return 0;
  return dialog.m_choice + 1;
}

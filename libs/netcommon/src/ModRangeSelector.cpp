// The scope question of a classification change and the process-wide choice it keeps.
#include "netcommon/ModRangeSelector.h"

#include "afxwin.h"
#include "corebase/StringFormat.h"
#include "corebase/Translation.h"
#include "netcommon/NetcommonApp.h"

namespace {

// Asks how far a change should reach and remembers the answer for the rest of the process: 0 for
// the selected objects, 1 for the project, 2 for global. The constructor lays out the dialog,
// OnInitDialog fills in the texts and preselects the remembered choice, and OnOK stores the new
// one. Callers read it through GetScopeChoice; cancelling leaves it as it was.
int g_scope = 0;

// Without a translation module the source text is shown, with its "@context@" prefix stripped.
CString Translate(const wchar_t* text) {
  CTranslationModule* module = netcommon::GetTranslationModule();
  return module ? module->TranslateText(text) : CTranslationModule::StripContext(text);
}

}  // namespace

IMPLEMENT_DYNAMIC(CModRangeSelector, CDialogExt)

int CModRangeSelector::GetScopeChoice() { return g_scope; }

// Takes any value unchecked; OnInitDialog does the range check.
void CModRangeSelector::SetScopeChoice(int scope) { g_scope = scope; }

CModRangeSelector::CModRangeSelector(const CString& objectName, int objectCount, CWnd* parent)
    : CDialogExt(IDD, parent), m_objectName(objectName), m_objectCount(objectCount) {
  CDialogTemplate t(IDD, L"Bauteilklassifizierung", 260, 112);
  // The question and the radio buttons start without text because their wording depends on the
  // object name and count. WS_GROUP on the first button makes the three one group.
  t.LText(IDC_STATIC, L"Wählen Sie den Geltungsbereich Ihrer Änderung:", CRect(7, 7, 253, 17))
      .LText(IDC_QUESTION, L"", CRect(7, 20, 253, 38))
      .AutoRadioButton(IDC_SCOPE_OBJECTS, L"", CRect(12, 42, 253, 54), WS_GROUP | WS_TABSTOP)
      .AutoRadioButton(IDC_SCOPE_PROJECT, L"", CRect(12, 56, 253, 68))
      .AutoRadioButton(IDC_SCOPE_GLOBAL, L"", CRect(12, 70, 253, 82))
      .DefPushButton(IDOK, L"OK", CRect(149, 91, 199, 105))
      .PushButton(IDCANCEL, L"Abbrechen", CRect(203, 91, 253, 105));
  SetTemplate(t);
}

BOOL CModRangeSelector::OnInitDialog() {
  DialogEx::OnInitDialog(this, 0x7700000, netcommon::GetTranslationModule());
  CDialogExt::OnInitDialog();
  SetRegistryPath(netcommon::GetRegistryPath() + L"Dialogs", L"ModRangeSelector_WndPos");
  RestorePosition(1, -1, -1);

  SetDlgItemText(IDC_QUESTION,
                 FormatText(Translate(L"Sie verändern die Bauteilklassifizierung für Bauteile mit dem Namen \"1!%s\"."),
                            m_objectName));
  // Only a count of exactly 1 gets the singular text; 0 uses the plural form.
  SetDlgItemText(IDC_SCOPE_OBJECTS,
                 m_objectCount != 1
                     ? FormatText(Translate(L"@Geltungsbereich einer Änderung@Nur für die 1!%i gewählten Bauteile."),
                                  m_objectCount)
                     : Translate(L"@Geltungsbereich einer Änderung@Nur für das gewählte Bauteil."));
  SetDlgItemText(
      IDC_SCOPE_PROJECT,
      FormatText(
          Translate(L"@Geltungsbereich einer Änderung@Für alle Bauteile mit dem Namen \"1!%s\". (aktuelles Projekt)"),
          m_objectName));
  SetDlgItemText(
      IDC_SCOPE_GLOBAL,
      FormatText(Translate(L"@Geltungsbereich einer Änderung@Für alle Bauteile mit dem Namen \"1!%s\". (global)"),
                 m_objectName));
  // A value outside 0 to 2, such as 5, selects the first button. Adding the scope to the first id
  // requires the three ids to be consecutive and in this order.
  const int scope = g_scope >= 0 && g_scope <= 2 ? g_scope : 0;
  CheckRadioButton(IDC_SCOPE_OBJECTS, IDC_SCOPE_GLOBAL, IDC_SCOPE_OBJECTS + scope);
  return TRUE;
}

void CModRangeSelector::OnOK() {
  // If no button is checked, the earlier choice stays.
  for (int scope = 0; scope <= 2; ++scope)
    if (IsDlgButtonChecked(IDC_SCOPE_OBJECTS + scope) == BST_CHECKED) g_scope = scope;
  EndDialog(IDOK);
}

// The frame of the strand, storey and room names dialog: hint, tabs, edit buttons, help, size.
#include "netframework/StrandNamesDialog.h"

#include <afx/ui/controls.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netframework/ModuleFunctions.h>
#include <netframework/ModuleTranslate.h>
#include <netframework/NetModule.h>

// Holds the common frame of a names dialog: Template lays out the controls, InitHint and InitLists
// prepare them, and small helpers serve the list box and the edit buttons. Control ids come from
// Ids and Buttons, the column positions from Geometry. InitHint and InitLists work on existing
// controls, so they belong in the dialog's initialisation. The message map here handles only the
// help button.
BEGIN_MESSAGE_MAP(vxStrandNamesDialog, vxNeverMinimisedDialog)
ON_BN_CLICKED(vxStrandNamesDialog::IDC_HELP_BUTTON, &vxStrandNamesDialog::OnHelpButton)
END_MESSAGE_MAP()

vxStrandNamesDialog::vxStrandNamesDialog(const Ids& ids, CWnd* parent)
    : vxNeverMinimisedDialog(ids.idd, parent), m_ids(ids) {}

vxStrandNamesDialog::vxStrandNamesDialog(const Ids& ids, CWnd* parent, const CDialogTemplate& layout)
    : vxStrandNamesDialog(ids, parent) {
  SetTemplate(layout);
}

// Works from its arguments alone, so the result can go straight to the constructor that takes a
// layout. Each button is 14 units high: a column of 150 to 200 with top 28 gives the rectangle
// 150, 28, 200, 42, and the next row at 44 leaves a gap of 2.
CDialogTemplate vxStrandNamesDialog::Template(const Ids& ids, const Buttons& buttons, const Geometry& at) {
  // The list, the edit and the buttons keep their rows; the medium gives the columns.
  const auto row = [](const int(&column)[2], int top) { return CRect(column[0], top, column[1], top + 14); };
  CDialogTemplate t(ids.idd, L"Stränge benennen", at.width, at.height, WS_MINIMIZEBOX);
  t.Tab(ids.tabs, at.tabs)
      .ListBox(ids.names, CRect(at.listLeft, 27, at.listRight, 112), LBS_NOTIFY | WS_VSCROLL | WS_BORDER | WS_TABSTOP)
      .EditText(ids.edit, CRect(at.listLeft, 117, at.listRight, 131), ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP)
      .PushButton(buttons.add, L"Neu", row(at.editColumn, 28), WS_TABSTOP)
      .PushButton(ids.change, L"Ändern", row(at.editColumn, 44), WS_TABSTOP)
      .PushButton(ids.remove, L"Entfernen", row(at.editColumn, 60), WS_TABSTOP)
      .PushButton(buttons.load, L"Laden", row(at.toolColumn, 28), WS_TABSTOP)
      .PushButton(buttons.save, L"Speichern", row(at.toolColumn, 44), WS_TABSTOP)
      .PushButton(ids.label, L"Beschriften <", row(at.toolColumn, 90), WS_TABSTOP)
      .PushButton(buttons.assign, L"Zuweisen <", row(at.toolColumn, 106), WS_TABSTOP)
      .PushButton(buttons.query, L"Abfragen <", row(at.toolColumn, 122), WS_TABSTOP)
      .LText(ids.hint, L"", at.hint)
      .PushButton(IDC_HELP_BUTTON, L"Hilfe", row(at.help, at.bottom))
      .DefPushButton(IDOK, L"OK", row(at.ok, at.bottom))
      .PushButton(IDCANCEL, L"Abbrechen", row(at.cancel, at.bottom));
  return t;
}

void vxStrandNamesDialog::InitHint(CString hint) {
  DialogEx::OnInitDialog(this, m_ids.helpTopic, GetModuleTranslationModule());
  CDialogExt::OnInitDialog();
  // Under Revit the label button is hidden, so the sentence that explains it is added to the hint
  // for the other hosts only.
  if (IsRevitHost()) {
    ShowWindows({m_ids.label}, SW_HIDE);
  } else {
    ShowWindows({m_ids.label}, SW_SHOW);
    hint +=
        L"\n" + ModuleTranslate(L"Lassen Sie diesen Namen mit \"Beschriften\" als Text in die Zeichnung eintragen.");
  }
  SetDlgItemText(m_ids.hint, hint);
}

void vxStrandNamesDialog::InitLists(std::initializer_list<const wchar_t*> tabs, int nameLimit) {
  if (auto* control = static_cast<CTabCtrl*>(GetDlgItem(m_ids.tabs))) {
    int at = 0;
    // Tabs get their index from the order of the list, so the first text is tab 0, which is then
    // selected.
    for (const wchar_t* tab : tabs) control->InsertItem(at++, ModuleTranslate(tab));
    control->SetCurSel(0);
  }
  if (auto* edit = static_cast<CEdit*>(GetDlgItem(m_ids.edit))) edit->SetLimitText(nameLimit);
  // The edit field starts hidden; the list box is what the user sees first.
  ShowWindows({m_ids.edit}, SW_HIDE);
}

CListBox* vxStrandNamesDialog::listBox() { return static_cast<CListBox*>(GetDlgItem(m_ids.names)); }

void vxStrandNamesDialog::enableEditButtons(bool enable) { EnableWindows({m_ids.remove, m_ids.change}, enable); }

// Returns true if the edit field had the focus, which lets the caller treat Enter as the end of an
// edit instead of as OK. Moving the focus to the list takes it away from the field.
bool vxStrandNamesDialog::EndEditOnEnter() {
  CWnd* edit = GetDlgItem(m_ids.edit);
  // Without the null test a missing field would equal a null focus and count as an edit.
  if (!edit || GetFocus() != edit) return false;
  if (CListBox* box = listBox()) box->SetFocus();
  return true;
}

void vxStrandNamesDialog::OnHelpButton() {
  if (CADWrapper* cad = CadInterface::Get()) cad->openHelpTopic(static_cast<int>(m_ids.helpTopic));
}

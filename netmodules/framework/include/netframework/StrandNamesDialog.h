// The names dialog of the media that name their sections' strands, storeys and rooms: a tab per
// list over one list box with an edit for the name in hand, the edit buttons usable with a name
// chosen, the label button and its hint line only where the host labels, help and the restore
// from minimised. The lists, the name file and the drawing tools are the medium's.
#pragma once

#include <corebase/DialogExt.h>

#include <initializer_list>
#include <netframework/NeverMinimisedDialog.h>

class vxStrandNamesDialog : public vxNeverMinimisedDialog {
 public:
  enum : UINT { IDC_HELP_BUTTON = 9 };
  struct Ids {
    UINT idd, tabs, names, edit, change, remove, label, hint;
    UINT helpTopic;
  };
  // The further buttons: new name, load, save, assign and query.
  struct Buttons {
    UINT add, load, save, assign, query;
  };
  // Where the controls stand (dialog units): the tab around the list and the edit, the two button
  // columns beside it (edit buttons; file and drawing buttons), the hint, the bottom row.
  struct Geometry {
    int width, height;
    CRect tabs;
    int listLeft, listRight;
    int editColumn[2], toolColumn[2];  // left and right of each column
    CRect hint;
    int bottom;  // top of the row of help, OK and Cancel
    int help[2], ok[2], cancel[2];
  };
  // The numbers of a dialog class that names them as the strands dialogs do (IDD, IDC_TABS ...).
  template <class Dialog>
  static Ids IdsOf() {
    return {Dialog::IDD,        Dialog::IDC_TABS,  Dialog::IDC_NAMES, Dialog::IDC_EDIT,  Dialog::IDC_CHANGE,
            Dialog::IDC_REMOVE, Dialog::IDC_LABEL, Dialog::IDC_HINT,  Dialog::kHelpTopic};
  }
  template <class Dialog>
  static Buttons ButtonsOf() {
    return {Dialog::IDC_NEW, Dialog::IDC_LOAD, Dialog::IDC_SAVE, Dialog::IDC_ASSIGN, Dialog::IDC_QUERY};
  }
  // The dialog "Stränge benennen" with its controls: each medium's numbers at its own places.
  static CDialogTemplate Template(const Ids& ids, const Buttons& buttons, const Geometry& at);

  vxStrandNamesDialog(const Ids& ids, CWnd* parent);
  // The same with the dialog's template (its controls) set.
  vxStrandNamesDialog(const Ids& ids, CWnd* parent, const CDialogTemplate& layout);

 protected:
  // The dialog's help and translation, the hint (with the line of the label button where the
  // host labels, the button hidden elsewhere).
  void InitHint(CString hint);
  // The tabs of the lists, the first one shown; the edit limited to `nameLimit` characters, hidden.
  void InitLists(std::initializer_list<const wchar_t*> tabs, int nameLimit);
  CListBox* listBox();
  void enableEditButtons(bool enable);
  // Enter in the edit ends the renaming: the list takes the focus back and the answer is true;
  // false when the edit does not hold the focus.
  bool EndEditOnEnter();

  afx_msg void OnHelpButton();
  DECLARE_MESSAGE_MAP()

 private:
  Ids m_ids;
};

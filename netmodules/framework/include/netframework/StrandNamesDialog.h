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

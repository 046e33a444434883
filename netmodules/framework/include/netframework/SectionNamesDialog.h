// The dialog of a picked section's names, alike in every medium that names its sections: the
// stack, storey and room the section carries, shown read-only under one line of text. Each medium
// passes its template and control numbers and the help topic.
#pragma once

#include <corebase/DialogExt.h>

class vxSectionNamesDialog : public CDialogExt {
 public:
  struct Ids {
    UINT idd, stack, storey, room;
    UINT helpTopic;
  };
  vxSectionNamesDialog(const Ids& ids, CWnd* parent);

  CString m_stack;
  CString m_storey;
  CString m_room;

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;

 private:
  Ids m_ids;
};

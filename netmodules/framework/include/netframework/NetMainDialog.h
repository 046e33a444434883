// The base of a module's start dialog: its picture, the optional check box of the connection
// marking and a window that never stays minimised. The buttons and what they run are the module's.
#pragma once

#include <corebase/DialogExt.h>
#include <corebase/ImageWnd.h>
#include <netframework/NeverMinimisedDialog.h>

class vxNetMainDialog : public vxNeverMinimisedDialog {
 public:
  const CvxImageWnd& picture() const { return m_picture; }

 protected:
  // The dialog's picture control pictureId; connectionsId the marking check box (0: none).
  vxNetMainDialog(UINT idd, CWnd* parent, UINT pictureId, UINT connectionsId = 0);
  // The same with the dialog's template (its controls) set.
  vxNetMainDialog(UINT idd, CWnd* parent, UINT pictureId, UINT connectionsId, const CDialogTemplate& layout);

  // What every start dialog does first: the help topic and the module's translation, the controls,
  // the module's picture (unless quiet, a missing file reported) and the module's title.
  void InitMainDialog(UINT helpTopic, const wchar_t* pictureFile, const CString& title, bool quiet = false);

  // The picture control subclassed and the module's picture file shown; unless quiet, a missing
  // file is reported (LoadLogoImage).
  void ShowPicture(const wchar_t* file, bool quiet);
  void DoDataExchange(CDataExchange* pDX) override;
  DECLARE_MESSAGE_MAP()

  CvxImageWnd m_picture;
  int m_showConnections = 0;

 private:
  UINT m_pictureId;
  UINT m_connectionsId;
};

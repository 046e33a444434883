// A module's start dialog: picture, connection marking and the restore after minimising.
#include "netframework/NetMainDialog.h"

#include "netframework/ModuleFunctions.h"
#include "netframework/ModuleImages.h"
#include "netframework/NetModule.h"

namespace {

// Prepares a start dialog's picture in two steps. The constructor sets the picture's alignment,
// erase and stretch modes while there is no window yet; InitMainDialog then needs the existing
// window, since it attaches the picture to its dialog item, loads the image and sets the title.
constexpr int kPictureStretch = 4, kPictureAlign = 8, kPictureErase = 2;

}  // namespace

BEGIN_MESSAGE_MAP(vxNetMainDialog, vxNeverMinimisedDialog)
END_MESSAGE_MAP()

vxNetMainDialog::vxNetMainDialog(UINT idd, CWnd* parent, UINT pictureId, UINT connectionsId)
    : vxNeverMinimisedDialog(idd, parent), m_pictureId(pictureId), m_connectionsId(connectionsId) {
  m_picture.SetAlignment(kPictureAlign);
  m_picture.SetEraseMode(kPictureErase);
  m_picture.SetStretchMode(kPictureStretch);
}

vxNetMainDialog::vxNetMainDialog(UINT idd, CWnd* parent, UINT pictureId, UINT connectionsId,
                                 const CDialogTemplate& layout)
    : vxNetMainDialog(idd, parent, pictureId, connectionsId) {
  SetTemplate(layout);
}

void vxNetMainDialog::InitMainDialog(UINT helpTopic, const wchar_t* pictureFile, const CString& title, bool quiet) {
  DialogEx::OnInitDialog(this, helpTopic, GetModuleTranslationModule());
  CDialogExt::OnInitDialog();
  ShowPicture(pictureFile, quiet);
  SetWindowText(title);
}

void vxNetMainDialog::ShowPicture(const wchar_t* file, bool quiet) {
  // The picture has to be attached to its dialog item before the image is loaded into it.
  m_picture.SubclassDlgItem(m_pictureId, this);
  LoadLogoImage(m_picture, file, quiet);
}

void vxNetMainDialog::DoDataExchange(CDataExchange* pDX) {
  CDialogExt::DoDataExchange(pDX);
  // An id of 0 stands for a dialog without this control; m_showConnections then keeps its value.
  if (m_connectionsId) ExchangeConnectionMarking(pDX, static_cast<int>(m_connectionsId), m_showConnections);
}

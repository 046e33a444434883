/*
 * Paints a caption strip and fills a tool bar with buttons and separators. Images set for a
 * command go into one static image list, and a static map gives the image index for the command;
 * the images of added buttons go into m_images instead. Map and list are cleared together, because
 * an index is worthless without its list.
 */
#include "calcbase/FrameBars.h"

IMPLEMENT_DYNAMIC(CHtCaptionBar, CPane)
IMPLEMENT_DYNAMIC(CHtMainToolBar, CMFCToolBar)

// ---- caption bar

BEGIN_MESSAGE_MAP(CHtCaptionBar, CPane)
ON_WM_PAINT()
END_MESSAGE_MAP()

BOOL CHtCaptionBar::Create(CWnd* pParent, UINT nID) {
  m_nThickness = 30;
  m_nDockSide = CBRS_ALIGN_TOP;
  return CWnd::Create(L"AfxCaptionBar", nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), pParent, nID);
}

void CHtCaptionBar::OnPaint() {
  CPaintDC dc(this);
  CRect client;
  GetClientRect(&client);
  dc.FillSolidRect(&client, m_active ? RGB(0, 84, 153) : RGB(110, 130, 150));
  CRect text = client;
  text.DeflateRect(10, 0);
  dc.SetBkMode(TRANSPARENT);
  dc.SetTextColor(RGB(255, 255, 255));
  // DT_NOPREFIX shows an ampersand in the title as it is; a title too long for the strip ends in
  // an ellipsis.
  dc.DrawText(m_title, &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
}

// ---- main tool bar

namespace {
std::map<UINT, int>& CommandImages() {
  static std::map<UINT, int> images;
  return images;
}
}  // namespace

CMFCToolBarImages& CHtMainToolBar::SharedImages() {
  static CMFCToolBarImages images;
  return images;
}

void CHtMainToolBar::AddButton(CMFCToolBarImages* images, int index, UINT command, int flag) {
  // No image list together with command 0 asks for a separator. A command without a usable image
  // still becomes a button, with image -1.
  if (!images && command == 0) {
    const int at = InsertSeparator();
    GetButton(at)->m_bLocked = flag != 0;
    return;
  }
  int image = -1;
  if (images && index >= 0 && index < images->GetCount()) image = m_images.AddFrom(images->List(), index);
  CMFCToolBarButton button(command, image);
  button.m_bLocked = flag != 0;
  InsertButton(button);
  m_flags[command] = flag;
}

void CHtMainToolBar::SetCommandImage(UINT command, CMFCToolBarImages* images, int index, int) {
  if (!images || index < 0 || index >= images->GetCount()) return;
  SharedImages().SetImageSize(images->GetImageSize());
  // A command set again points to its newest image; the earlier one stays in the list until the
  // reset.
  CommandImages()[command] = SharedImages().AddFrom(images->List(), index);
}

int CHtMainToolBar::GetCommandImage(UINT command) {
  auto it = CommandImages().find(command);
  return it == CommandImages().end() ? -1 : it->second;
}

void CHtMainToolBar::ResetCommandImages() {
  CommandImages().clear();
  SharedImages().Clear();
}

/*
 * Shows the program information with a picture scaled to fit, and lets the user choose a printer.
 * The about box finds its picture and texts through two static functions and fills its controls
 * when the dialog opens; the picture control then paints itself on each owner-draw request. The
 * printer part wraps the system's print dialog, trims its sheet once that exists, and on OK hands
 * the choice to both the application and the print context.
 */
#include "AboutBox.h"

#include <afx/path.h>
#include <afx/ui/pictures.h>
#include <calcbase/Printer.h>
#include <calcbase/calcbase.h>
#include <corebase/DllModule.h>
#include <corebase/Localizer.h>
#include <corebase/RegUtil.h>
#include <corebase/Revision.h>

#include "App.h"
#include "DeskText.h"
#include "Doc.h"

namespace {

// The control numbers here are the ones OnInitDialog fills. SS_OWNERDRAW on the picture is what
// makes Windows ask for painting and so leads to CAboutPicture::DrawItem.
void RegisterDialogs(HINSTANCE h) {
  CDialogTemplate t(CDynAboutBox::IDD, L"Programminfo", 260, 150);
  t.LText(CDynAboutBox::kTitle, L"", CRect(6, 6, 254, 18))
      .Control(L"Static", CDynAboutBox::kPicture, L"", CRect(6, 22, 86, 124), SS_OWNERDRAW)
      .EditText(CDynAboutBox::kText, CRect(92, 22, 254, 124), ES_MULTILINE | ES_READONLY | WS_VSCROLL)
      .DefPushButton(IDOK, L"OK", CRect(204, 130, 254, 144));
  AfxRegisterDialogTemplate(h, t);
}
AFX_UI_RESOURCES(RegisterDialogs);

}  // namespace

// The old picture is dropped before the new one is read, so after a failed load the control is
// empty and its size is 0 x 0.
bool CAboutPicture::Load(const CString& file) {
  m_bitmap.DeleteObject();
  m_size = CSize(0, 0);
  CPictureData info;
  if (file.IsEmpty() || !AfxLoadBitmapFile(m_bitmap, file, &info)) return false;
  m_size = CSize(info.width, info.height);
  return true;
}

// Compares the proportions by cross-multiplying, in 64 bits so that large sides do not overflow. A
// 400 x 200 picture in a 100 x 100 area: 400 * 100 >= 200 * 100, so the width binds, the height
// becomes 200 * 100 / 400 = 50 and the picture starts 25 below the top. An empty picture or area
// gives an empty rectangle, which also avoids a division by zero.
CRect CAboutPicture::Placement(CSize picture, const CRect& area) {
  if (picture.cx <= 0 || picture.cy <= 0 || area.Width() <= 0 || area.Height() <= 0) return CRect();
  // The larger side that fits: width-bound when the picture is wider than the area.
  const bool byWidth =
      static_cast<long long>(picture.cx) * area.Height() >= static_cast<long long>(picture.cy) * area.Width();
  const int w =
      byWidth ? area.Width() : static_cast<int>(static_cast<long long>(picture.cx) * area.Height() / picture.cy);
  const int h =
      byWidth ? static_cast<int>(static_cast<long long>(picture.cy) * area.Width() / picture.cx) : area.Height();
  const int left = area.left + (area.Width() - w) / 2, top = area.top + (area.Height() - h) / 2;
  return CRect(left, top, left + w, top + h);
}

void CAboutPicture::DrawItem(LPDRAWITEMSTRUCT item) {
  if (!item || !HasPicture()) return;
  CDC* dc = CDC::FromHandle(item->hDC);
  const CRect to = Placement(m_size, item->rcItem);
  if (!dc || to.IsRectEmpty()) return;
  CDC mem;
  mem.CreateCompatibleDC(dc);
  CBitmap* old = mem.SelectObject(&m_bitmap);
  dc->StretchBlt(to.left, to.top, to.Width(), to.Height(), &mem, 0, 0, m_size.cx, m_size.cy, SRCCOPY);
  // The bitmap has to leave the memory context before that is destroyed; a bitmap still selected
  // into a context cannot be deleted or selected elsewhere.
  mem.SelectObject(old);
}

CDynAboutBox::CDynAboutBox(CWnd* pParent) : CDialogExt(IDD, pParent) {
  SetRegistryPath(CRegUtil::getSettingsKey(), L"DynAboutBox_WndPos");
}

CString CDynAboutBox::ImageFile() {
  CString company = CRegUtil::getRegCompany();
  company.Trim();
  const int blank = company.Find(L' ');
  // Keeps the first word only: "Muster Bau" looks for "Muster_About.png". A name without a blank
  // is used whole, and an empty one skips both folders and ends at the edition's picture.
  if (blank > 0) company = company.Left(blank);
  const CDllModule program(AfxGetInstanceHandle());
  for (int kind : {CDllModule::eModuleResources, CDllModule::eModuleSupport}) {
    const CString file = program.Get(kind) + company + L"_About.png";
    if (!company.IsEmpty() && ::GetFileAttributes(file) != INVALID_FILE_ATTRIBUTES) return file;
  }
  return CLocalizer::instance()->GetLocalizedFileEx(program.Get(CDllModule::eModuleSupport) + L"About.png");
}

CString CDynAboutBox::InfoText() {
  const CDllModule program(AfxGetInstanceHandle());
  CString first, last;
  // Without an open document both revisions stay empty and the text is built from the program's
  // data alone.
  if (auto* doc = static_cast<CVexaroHTDoc*>(htGlobalData.currentDocument)) {
    first = doc->Project().getFirstRevision();
    last = doc->Project().getLastRevision();
  }
  return GetRevisionText(program.Get(CDllModule::eSupport), GetRevisionFile(AfxGetInstanceHandle(), 0), first, last);
}

BOOL CDynAboutBox::OnInitDialog() {
  CDialogExt::OnInitDialog();
  BeginWaitCursor();
  m_image = ImageFile();
  // The control is subclassed before the picture is loaded, so its first painting already goes
  // through DrawItem.
  m_picture.SubclassDlgItem(kPicture, this);
  m_picture.Load(m_image);
  CLocalizer* l = CLocalizer::instance();
  SetDlgItemText(kTitle, l->GetEditionName() + L" " + l->GetVersionName());
  SetDlgItemText(kText, InfoText());
  EndWaitCursor();
  RestorePosition(0);
  return TRUE;
}

CPrintDialogExt::CPrintDialogExt(CWnd* parent) : CPrintDialogEx(kFlags, parent) {
  m_title = DeskText(L"Druckereinrichtung");
}

// Runs once the sheet's windows exist; in the constructor there would be nothing to change yet.
// Sheet, button, page and comment are each tested, so a dialog without one of them still gets the
// remaining changes.
void CPrintDialogExt::InitDone() {
  CPropertySheet* sheet = GetSheet();
  if (!sheet) return;
  if (CWnd* print = sheet->GetDlgItem(IDOK)) print->ShowWindow(SW_HIDE);
  if (CPropertyPage* page = GetGeneralPage())
    if (auto* comment = static_cast<CEdit*>(page->GetDlgItem(kPrinterComment))) comment->SetReadOnly(TRUE);
  sheet->SetTitle(m_title);
}

// Nothing is written before OK, which is how a cancelled dialog keeps the earlier printer.
bool DoPrinterSetup(CVexaroHTApp& app, int context) {
  CPrintDialogExt dlg(app.m_pMainWnd);
  if (dlg.DoModal() != IDOK) return false;
  app.m_printerDevice = dlg.GetDeviceName();
  app.m_printerPath = dlg.GetPathName();
  htSetPrinter(context, app.m_printerDevice, app.m_printerPath);
  return true;
}

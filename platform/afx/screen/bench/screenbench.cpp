// Run by hand: the screen driver's repaints on a virtual display (Xvfb).
// A dialog with a list of 10,000 rows is shown and its selection moved a
// page at a time (each step repaints), then a large resizable window with
// its controls is resized 100 times; beside them, the reference: the same
// windows drawn into a picture (PNG) and into pixels.
//   screenbench [rows]
#include <afx/ui/screen.h>
#include <draw2d/CairoBackend.h>

#include <chrono>
#include <cstdio>
#include <filesystem>

#include "../tests/XDisplay.h"
#include "native.h"

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double, std::milli>(b - a).count(); }

class CRowsDlg : public CDialog {
 public:
  explicit CRowsDlg(int rows) : CDialog(), m_rows(rows) {
    tmpl = CDialogTemplate(0, L"Teilstrecken", 400, 260, WS_POPUP | WS_CAPTION | WS_THICKFRAME);
    tmpl.ListView(100, CRect(5, 5, 395, 230), LVS_REPORT | LVS_SHOWSELALWAYS);
    tmpl.DefPushButton(IDOK, L"OK", CRect(290, 238, 340, 252));
    tmpl.PushButton(IDCANCEL, L"Abbrechen", CRect(345, 238, 395, 252));
  }
  CDialogTemplate tmpl;
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    auto* list = static_cast<CListCtrl*>(GetDlgItem(100));
    const wchar_t* heads[] = {L"TS", L"Länge", L"DN", L"v", L"R", L"Δp"};
    for (int c = 0; c < 6; ++c) list->InsertColumn(c, heads[c], LVCFMT_LEFT, 90);
    for (int i = 0; i < m_rows; ++i) {
      CString s;
      s.Format(L"%d", i + 1);
      list->InsertItem(i, s);
      s.Format(L"%.2f", 1.0 + (i % 17) * 0.25);
      list->SetItemText(i, 1, s);
      list->SetItemText(i, 2, L"20");
      list->SetItemText(i, 3, L"1,12");
      list->SetItemText(i, 4, L"8,4");
      list->SetItemText(i, 5, L"12,0");
    }
    return TRUE;
  }
  int m_rows;
};

}  // namespace

int main(int argc, char** argv) {
  const int rows = argc > 1 ? std::atoi(argv[1]) : 10000;
  xtest::VirtualDisplay display(1920, 1080);
  if (!display.Ok()) {
    std::fprintf(stderr, "screenbench: %s\n", display.why.c_str());
    return 1;
  }
  draw2d::InstallBackend();
  CString why;
  auto driver = CScreenDriver::Open(CString(display.name.c_str()), &why);
  if (!driver) {
    std::fprintf(stderr, "screenbench: %s\n", why.ToUtf8().c_str());
    return 1;
  }
  CUserInteractionDriverScope scope(*driver);
  const std::string png = (std::filesystem::temp_directory_path() / "screenbench.png").string();

  // The list: shown, then the selection a page (20 rows) further each step.
  CRowsDlg dlg(rows);
  dlg.CreateIndirect(dlg.tmpl, nullptr);
  dlg.ShowWindow(SW_SHOW);
  auto t0 = Clock::now();
  driver->Pump(0);
  auto t1 = Clock::now();
  std::printf("list of %d rows: opened and painted %.1f ms\n", rows, Ms(t0, t1));
  const long before = driver->Repaints();
  const int pages = 50;
  t0 = Clock::now();
  for (int p = 1; p <= pages; ++p) {
    CString why2;
    AfxUser::Act(&dlg, 100, CUserAction::Make(CUserAction::Click, (p * 20) % rows), &why2);
    driver->Pump(0);
  }
  t1 = Clock::now();
  std::printf("  %d page steps, %ld repaints: %.2f ms a repaint\n", pages, driver->Repaints() - before,
              Ms(t0, t1) / pages);
  t0 = Clock::now();
  for (int i = 0; i < 10; ++i) AfxSaveWindowPicture(&dlg, CString(png.c_str()));
  t1 = Clock::now();
  std::printf("  reference: the window into a PNG picture %.2f ms\n", Ms(t0, t1) / 10);
  std::vector<std::uint32_t> pixels;
  CSize size;
  t0 = Clock::now();
  for (int i = 0; i < 10; ++i) AfxDrawWindowPixels(&dlg, pixels, size);
  t1 = Clock::now();
  std::printf("  reference: the window into pixels %.2f ms\n", Ms(t0, t1) / 10);
  dlg.DestroyWindow();

  // A large window with controls, resized 100 times.
  CDialog big;
  CDialogTemplate t(0, L"Hauptfenster", 1000, 640, WS_POPUP | WS_CAPTION | WS_THICKFRAME);
  for (int i = 0; i < 60; ++i) {
    const int x = 10 + (i % 6) * 160, y = 10 + (i / 6) * 60;
    t.LText(UINT(200 + i), L"Bezeichnung", CRect(x, y, x + 70, y + 10));
    t.EditText(UINT(300 + i), CRect(x + 72, y, x + 150, y + 12));
    t.AutoCheckBox(UINT(400 + i), L"Warmwasser", CRect(x, y + 20, x + 150, y + 32));
  }
  big.CreateIndirect(t, nullptr);
  big.ShowWindow(SW_SHOW);
  driver->Pump(0);
  const long resizesBefore = driver->Repaints();
  t0 = Clock::now();
  for (int i = 0; i < 100; ++i) {
    AfxUser::Resize(&big, 1200 + (i % 10) * 50, 800 + (i % 7) * 30);
    driver->Pump(0);
  }
  t1 = Clock::now();
  std::printf("window of 180 controls, 1200-1650 x 800-980: 100 resizes, %ld repaints: %.2f ms a resize\n",
              driver->Repaints() - resizesBefore, Ms(t0, t1) / 100);
  t0 = Clock::now();
  for (int i = 0; i < 10; ++i) AfxSaveWindowPicture(&big, CString(png.c_str()));
  t1 = Clock::now();
  std::printf("  reference: the window into a PNG picture %.2f ms\n", Ms(t0, t1) / 10);
  big.DestroyWindow();
  std::remove(png.c_str());
  return 0;
}

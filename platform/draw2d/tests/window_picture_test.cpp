// The picture of a dialog through the cairo backend: size, the caption bar,
// an owner-drawn list drawing itself into it; read back by PIL and as XML.
#include <afxwin.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>

#include "PageReaders.h"
#include "draw2d/CairoBackend.h"

namespace fs = std::filesystem;
using pagereaders::quote;

namespace {

enum : UINT { IDD_PICTURE = 6300, IDC_NAME = 6301, IDC_COLOURS = 6302, IDC_ACTIVE = 6303 };

class CPictureDlg : public CDialog {
 public:
  CPictureDlg() : CDialog(IDD_PICTURE) {
    CDialogTemplate t(IDD_PICTURE, L"Strecken", 160, 100);
    t.EditText(IDC_NAME, CRect(5, 5, 100, 17))
        .ListBox(IDC_COLOURS, CRect(5, 22, 100, 80), LBS_NOTIFY | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS)
        .AutoCheckBox(IDC_ACTIVE, L"Aktiv", CRect(105, 5, 155, 15))
        .DefPushButton(IDOK, L"OK", CRect(105, 82, 155, 96));
    SetTemplate(t);
  }
  std::vector<CRect> m_drawn;  // where the items were drawn, in picture coordinates

 protected:
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    auto* list = static_cast<CListBox*>(GetDlgItem(IDC_COLOURS));
    list->AddString(L"rot");
    list->AddString(L"blau");
    return TRUE;
  }
  afx_msg void OnDrawItem(int id, LPDRAWITEMSTRUCT dis) {
    if (id != int(IDC_COLOURS)) return;
    CDC* dc = CDC::FromHandle(dis->hDC);
    dc->FillSolidRect(&dis->rcItem, dis->itemID == 0 ? RGB(255, 0, 0) : RGB(0, 0, 255));
    m_drawn.push_back(dis->rcItem);
  }
  afx_msg void OnMeasureItem(int, LPMEASUREITEMSTRUCT mis) { mis->itemHeight = 20; }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CPictureDlg, CDialog)
ON_WM_DRAWITEM()
ON_WM_MEASUREITEM()
END_MESSAGE_MAP()

class WindowPicture : public testing::Test {
 protected:
  void SetUp() override {
    draw2d::InstallBackend();
    std::string tmpl = (fs::temp_directory_path() / "winpicXXXXXX").string();
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    dir = tmpl;
  }
  void TearDown() override { fs::remove_all(dir); }
  fs::path dir;
  CScriptedDriver driver;
  CUserInteractionDriverScope scope{driver};
};

}  // namespace

TEST_F(WindowPicture, DialogIsDrawnToPngAndSvgWithItsOwnerDrawnList) {
  CPictureDlg dlg;
  const std::string png = (dir / "dialog.png").string(), svg = (dir / "dialog.svg").string();
  CRect window;
  CString error;
  driver.SetText(IDC_NAME, L"Strang 1")
      .Check(IDC_ACTIVE)
      .Do([&](CWnd& w) {
        w.GetWindowRect(&window);
        EXPECT_TRUE(AfxSaveWindowPicture(&w, CString(png.c_str()), &error)) << error.ToUtf8();
        EXPECT_TRUE(AfxSaveWindowPicture(&w, CString(svg.c_str()), &error)) << error.ToUtf8();
        EXPECT_FALSE(AfxSaveWindowPicture(&w, CString((dir / "dialog.bmp").c_str()), &error));
      })
      .Press(IDOK);
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_NE(error.Find(L".png or .svg"), -1) << error.ToUtf8();
  ASSERT_EQ(dlg.m_drawn.size(), 4u);  // two items, two pictures
  const CRect red = dlg.m_drawn[0], blue = dlg.m_drawn[1];
  EXPECT_EQ(blue.top, red.bottom);  // items 20 pixels high, one below the other
  EXPECT_EQ(red.Height(), 20);

  if (!pagereaders::havePythonModule("PIL")) GTEST_SKIP() << "python3-pil";
  std::string out;
  CPoint r = red.CenterPoint(), b = blue.CenterPoint();
  char probe[512];
  std::snprintf(probe, sizeof probe,
                " -c \"from PIL import Image; im=Image.open(%s).convert('RGB'); print(im.size, im.getpixel((%d,%d)), "
                "im.getpixel((%d,%d)), im.getpixel((%d,5)))\"",
                quote(png).c_str(), int(r.x), int(r.y), int(b.x), int(b.y), int(window.Width() / 2));
  ASSERT_TRUE(pagereaders::run(std::string(pagereaders::kPython) + probe, out)) << out;
  char expected[128];
  std::snprintf(expected, sizeof expected, "(%d, %d) (255, 0, 0) (0, 0, 255) (0, 84, 153)", int(window.Width()),
                int(window.Height()));
  EXPECT_NE(out.find(expected), std::string::npos) << out << " expected " << expected;

  ASSERT_TRUE(pagereaders::run(std::string(pagereaders::kPython) +
                                   " -c \"import xml.etree.ElementTree as E; r=E.parse(" + quote(svg) +
                                   ").getroot(); print(r.tag.endswith('svg'), len(list(r.iter())) > 10)\"",
                               out))
      << out;
  EXPECT_NE(out.find("True True"), std::string::npos) << out;
}

TEST_F(WindowPicture, BatchDriverDrawsTheDialogsItAnswersIntoItsPictureFolder) {
  std::vector<CString> log;
  AfxSetBatchLogSink([&](const CString& l) { log.push_back(l); });
  CBatchDriver batch;
  batch.SetPictureFolder(CString(dir.c_str()));
  CUserInteractionDriverScope batchScope(batch);
  CPictureDlg dlg;
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  AfxSetBatchLogSink(nullptr);
  const fs::path png = dir / "1-6300.png";
  EXPECT_TRUE(fs::exists(png));
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.front().ToUtf8(),
            "Picture of dialog 6300 \"Strecken\" ((anonymous namespace)::CPictureDlg): " + png.string());
  if (!pagereaders::havePythonModule("PIL")) GTEST_SKIP() << "python3-pil";
  std::string out;
  ASSERT_TRUE(pagereaders::run(std::string(pagereaders::kPython) + " -c \"from PIL import Image; print(Image.open(" +
                                   quote(png.string()) + ").format)\"",
                               out))
      << out;
  EXPECT_NE(out.find("PNG"), std::string::npos) << out;
}

// The picture of a dialog through the cairo backend: size, the caption bar,
// an owner-drawn list drawing itself into it; read back by PIL and as XML.
#include <afxwin.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <vector>

#include "PageReaders.h"
#include "draw2d/CairoBackend.h"

namespace fs = std::filesystem;
using pagereaders::quote;

namespace {

enum : UINT { IDD_PICTURE = 6300, IDC_NAME = 6301, IDC_COLOURS = 6302, IDC_ACTIVE = 6303 };

class CPictureDlg : public CDialog {
 public:
  // The item rectangles are in dialog units, so the tests take pixel positions from window
  // rectangles and from rcItem instead of from these numbers.
  CPictureDlg() : CDialog(IDD_PICTURE) {
    CDialogTemplate t(IDD_PICTURE, L"Strecken", 160, 100);
    t.EditText(IDC_NAME, CRect(5, 5, 100, 17))
        .ListBox(IDC_COLOURS, CRect(5, 22, 100, 80), LBS_NOTIFY | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS)
        .AutoCheckBox(IDC_ACTIVE, L"Aktiv", CRect(105, 5, 155, 15))
        .DefPushButton(IDOK, L"OK", CRect(105, 82, 155, 96));
    SetTemplate(t);
  }
  // Grows by one entry per item drawn and is not cleared between pictures: with two items and two
  // pictures, entries 0 and 1 belong to the first picture, 2 and 3 to the second.
  std::vector<CRect> m_drawn;  // where the items were drawn, in picture coordinates

 protected:
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    auto* list = static_cast<CListBox*>(GetDlgItem(IDC_COLOURS));
    // The list has no LBS_SORT, so the strings keep the order in which they were added: "rot" is
    // item 0 and is painted red, "blau" is item 1 and is painted blue. Sorting would swap them.
    list->AddString(L"rot");
    list->AddString(L"blau");
    return TRUE;
  }
  // Paints a plain colour without the item's text, which leaves the centre of each item free to be
  // probed in the finished file.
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
  // mkdtemp replaces the six X in place, so tmpl holds the real folder name only after the call.
  // If the assertion fails, the test body is not run, but TearDown still is.
  void SetUp() override {
    draw2d::InstallBackend();
    std::string tmpl = (fs::temp_directory_path() / "winpicXXXXXX").string();
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    dir = tmpl;
  }
  // Also runs after a skipped or failed test, so the tests can leave early without removing the
  // folder themselves.
  void TearDown() override { fs::remove_all(dir); }
  fs::path dir;
  CScriptedDriver driver;
  // Declared after the driver it refers to: members are destroyed in reverse order, so the scope
  // ends while the driver still exists.
  CUserInteractionDriverScope scope{driver};
};

// A dialog whose handler colours its controls: the handler gets the context the control is drawn
// on; the picture shows the text colour it sets and the brush it answers.
enum : UINT {
  IDD_COLOURS = 6310,
  IDC_COLOUR_NOTE = 6311,
  IDC_COLOUR_FIELD = 6312,
  IDC_COLOUR_CHECK = 6313,
  IDC_UNCOLOURED = 6314,
};

const COLORREF kNoteText = RGB(220, 0, 0);
const COLORREF kNoteBack = RGB(255, 255, 0);
const COLORREF kFieldBack = RGB(0, 0, 255);
const COLORREF kFieldText = RGB(255, 255, 255);

class CColoursDlg : public CDialog {
 public:
  CColoursDlg() : CDialog(IDD_COLOURS) {
    CDialogTemplate t(IDD_COLOURS, L"Farben", 200, 90, WS_POPUP | WS_CAPTION);
    t.LText(IDC_COLOUR_NOTE, L"Achtung: neue Pumpe", CRect(5, 5, 150, 17))
        .EditText(IDC_COLOUR_FIELD, CRect(5, 22, 150, 36))
        .AutoCheckBox(IDC_COLOUR_CHECK, L"Rot geschrieben", CRect(5, 42, 150, 54))
        .LText(IDC_UNCOLOURED, L"Ohne Farbe", CRect(5, 60, 150, 72));
    SetTemplate(t);
  }
  std::vector<UINT> m_codes;  // the codes asked, in order
  // One call without a context clears this for good; nothing sets it back to true.
  bool m_contextEachTime = true;

 protected:
  // The answer has two parts: the text colour is set on the context passed in, the ground is the
  // brush returned. Returning null leaves the ground to the dialog. The code is recorded before
  // the context is checked, so m_codes also lists calls that came without one.
  afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) {
    m_codes.push_back(nCtlColor);
    if (!pDC) {
      m_contextEachTime = false;
      return nullptr;
    }
    switch (pWnd ? pWnd->GetDlgCtrlID() : 0) {
      case IDC_COLOUR_NOTE: pDC->SetTextColor(kNoteText); return m_noteBack;
      case IDC_COLOUR_FIELD: pDC->SetTextColor(kFieldText); return m_fieldBack;
      case IDC_COLOUR_CHECK: pDC->SetTextColor(kNoteText); return nullptr;  // the dialog's own ground
      default: return nullptr;
    }
  }
  DECLARE_MESSAGE_MAP()

 private:
  // The brushes are members because the caller paints with the returned handle after the handler
  // has ended; a local brush would be deleted by then.
  CBrush m_noteBack{kNoteBack};
  CBrush m_fieldBack{kFieldBack};
};

BEGIN_MESSAGE_MAP(CColoursDlg, CDialog)
ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

// Pixels of a kind inside a rectangle of the picture.
struct Area {
  int yellow = 0, blue = 0, red = 0, white = 0, dark = 0;
};

// Clips r to the picture, so a control reaching over the edge is counted in part. The pixels lie
// row by row from the top, size.cx per row, with red in bits 16 to 23, unlike a COLORREF. The
// bounds exclude each other, and blends count as nothing: halfway between the note's red and
// yellow is about (237, 127, 0), too green for red and not green enough for yellow.
Area Count(const std::vector<std::uint32_t>& px, const CSize& size, const CRect& r) {
  Area a;
  for (int y = std::max(0, int(r.top)); y < std::min(int(size.cy), int(r.bottom)); ++y)
    for (int x = std::max(0, int(r.left)); x < std::min(int(size.cx), int(r.right)); ++x) {
      const std::uint32_t p = px[static_cast<size_t>(y) * static_cast<size_t>(size.cx) + static_cast<size_t>(x)];
      const int R = (p >> 16) & 0xFF, G = (p >> 8) & 0xFF, B = p & 0xFF;
      if (R > 240 && G > 240 && B < 40) ++a.yellow;
      if (R < 40 && G < 40 && B > 240) ++a.blue;
      if (R > 150 && G < 90 && B < 90) ++a.red;
      // The bound is strict, so a dialog ground of (240, 240, 240) does not count as white.
      if (R > 240 && G > 240 && B > 240) ++a.white;
      if (R < 90 && G < 90 && B < 90) ++a.dark;
    }
  return a;
}

}  // namespace

TEST_F(WindowPicture, DialogIsDrawnToPngAndSvgWithItsOwnerDrawnList) {
  CPictureDlg dlg;
  const std::string png = (dir / "dialog.png").string(), svg = (dir / "dialog.svg").string();
  CRect window;
  CString error;
  // These steps are only queued here and run once DoModal has opened the dialog. The lambda takes
  // the window rectangle there because the window no longer exists when DoModal returns.
  driver.SetText(IDC_NAME, L"Strang 1")
      .Check(IDC_ACTIVE)
      .Do([&](CWnd& w) {
        w.GetWindowRect(&window);
        EXPECT_TRUE(AfxSaveWindowPicture(&w, CString(png.c_str()), &error)) << error.ToUtf8();
        EXPECT_TRUE(AfxSaveWindowPicture(&w, CString(svg.c_str()), &error)) << error.ToUtf8();
        // This call has to come last: error is read after the dialog has closed and must hold the
        // message about the unsupported ending. It must not draw the list either, or m_drawn would
        // have more than four entries.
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
  // The item centres go in unshifted because rcItem is already in picture coordinates. The third
  // probe, 5 pixels below the top edge at half width, hits the caption bar, so the picture must
  // cover the whole window and not just its client area.
  std::snprintf(probe, sizeof probe,
                " -c \"from PIL import Image; im=Image.open(%s).convert('RGB'); print(im.size, im.getpixel((%d,%d)), "
                "im.getpixel((%d,%d)), im.getpixel((%d,5)))\"",
                quote(png).c_str(), int(r.x), int(r.y), int(b.x), int(b.y), int(window.Width() / 2));
  ASSERT_TRUE(pagereaders::run(std::string(pagereaders::kPython) + probe, out)) << out;
  char expected[128];
  std::snprintf(expected, sizeof expected, "(%d, %d) (255, 0, 0) (0, 0, 255) (0, 84, 153)", int(window.Width()),
                int(window.Height()));
  EXPECT_NE(out.find(expected), std::string::npos) << out << " expected " << expected;

  // ElementTree puts the namespace in front of the tag name, hence the test on the ending. More
  // than ten elements shows that the drawing is not an empty frame.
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
  // The sink writes to the local log by reference, so it is removed before the first ASSERT that
  // could leave the function.
  AfxSetBatchLogSink(nullptr);
  const fs::path png = dir / "1-6300.png";
  EXPECT_TRUE(fs::exists(png));
  ASSERT_FALSE(log.empty());
  // The text contains the class name with its namespace, so renaming or moving CPictureDlg changes
  // the expected line.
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

TEST_F(WindowPicture, ControlsShowTheColoursTheirParentGives) {
  CColoursDlg dlg;
  ASSERT_TRUE(dlg.Create(IDD_COLOURS));
  dlg.SetDlgItemText(IDC_COLOUR_FIELD, L"DN 25 Stahlrohr");
  std::vector<std::uint32_t> px;
  CSize size;
  CString why;
  ASSERT_TRUE(AfxDrawWindowPixels(&dlg, px, size, &why)) << CStringA(why).GetString();
  EXPECT_TRUE(dlg.m_contextEachTime);
  for (UINT code : {CTLCOLOR_STATIC, CTLCOLOR_EDIT})
    EXPECT_NE(std::find(dlg.m_codes.begin(), dlg.m_codes.end(), code), dlg.m_codes.end()) << code;
  CRect dlgRect;
  dlg.GetWindowRect(&dlgRect);
  // Window rectangles are in screen coordinates; subtracting the dialog's upper left corner gives
  // picture coordinates, since the picture starts at that corner.
  auto area = [&](UINT id) {
    CRect r;
    dlg.GetDlgItem(static_cast<int>(id))->GetWindowRect(&r);
    r.OffsetRect(-dlgRect.left, -dlgRect.top);
    return Count(px, size, r);
  };
  const Area note = area(IDC_COLOUR_NOTE), field = area(IDC_COLOUR_FIELD), check = area(IDC_COLOUR_CHECK),
             plain = area(IDC_UNCOLOURED);
  // The label: a yellow ground with red letters, no black ones.
  EXPECT_GT(note.yellow, note.red);
  EXPECT_GT(note.red, 20);
  // Blends of the note's red and yellow keep a red part of at least 220, so a dark pixel here
  // could only come from letters drawn in another colour.
  EXPECT_EQ(note.dark, 0);
  // The field: blue ground, white letters.
  EXPECT_GT(field.blue, field.white);
  EXPECT_GT(field.white, 20);
  // The check box: red letters on the dialog's ground (no brush answered).
  EXPECT_GT(check.red, 20);
  EXPECT_EQ(check.yellow + check.blue, 0);
  // A label the handler leaves alone: dark letters, nothing coloured.
  EXPECT_GT(plain.dark, 20);
  EXPECT_EQ(plain.red + plain.yellow + plain.blue, 0);
  dlg.DestroyWindow();
}

// The least HTML dialog: local pages only, elements by id, clicks by script.
#include <gtest/gtest.h>

#include "afx/path.h"
#include "afx/ui/dhtml.h"
#include "core_test_dir.h"

namespace {

class CPageDlg : public CDHtmlDialog {
 public:
  CPageDlg() {
    SetClickHandler(L"go", [this] { return ++clicks, S_OK; });
  }
  int clicks = 0;
};

class DHtmlDialogTest : public CoreTempDir {};

TEST_F(DHtmlDialogTest, LoadsLocalPagesAndClicksById) {
  Put("p.html", "<html><body><button id=\"go\">Go</button><p id='x'>x</p></body></html>");
  CPageDlg dlg;
  EXPECT_FALSE(dlg.Navigate(L"http://127.0.0.1/p.html"));  // only local pages
  ASSERT_TRUE(dlg.Navigate(L"file://" + Win(L"p.html")));
  EXPECT_TRUE(dlg.HasElement(L"x"));
  EXPECT_FALSE(dlg.HasElement(L"gone"));
  EXPECT_TRUE(dlg.ClickElement(L"go"));
  EXPECT_TRUE(dlg.ClickElement(L"x"));  // no handler: nothing happens
  EXPECT_FALSE(dlg.ClickElement(L"gone"));
  EXPECT_EQ(dlg.clicks, 1);
  EXPECT_FALSE(dlg.Navigate(L"file://" + Win(L"missing.html")));
  EXPECT_TRUE(dlg.GetPageText().IsEmpty());
}

}  // namespace

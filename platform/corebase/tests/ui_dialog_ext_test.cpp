// A dialog derived from CDialogExt run through the scripted driver: texts
// translated at opening, edits, a button, OK, the position kept in the
// registry and restored on the next run.
#include <unistd.h>

#include "corebase/DialogExt.h"
#include "corebase/Translation.h"
#include "ui_test_registry.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

enum : UINT {
  IDD_TESTDLG = 31950,
  IDC_NAME = 31951,
  IDC_APPLY = 31952,
  IDC_INFO = 31953,
  IDC_LABEL = 31954,
  IDC_GROUP = 31955,
  IDC_ACTIVE = 31956,
};

const wchar_t* const kKey = L"Software\\Vexaro GmbH\\CoreUiTest\\21\\Dialogs";

void RegisterTemplate() {
  CDialogTemplate t(IDD_TESTDLG, L"Einstellungen", 200, 100, WS_POPUP | WS_CAPTION | WS_SYSMENU);
  t.LText(IDC_LABEL, L"Name:", CRect(5, 5, 40, 15))
      .EditText(IDC_NAME, CRect(45, 5, 150, 17))
      .GroupBox(IDC_GROUP, L"@Gruppe@Optionen", CRect(5, 20, 195, 60))
      .AutoCheckBox(IDC_ACTIVE, L"Aktiv", CRect(10, 30, 80, 40))
      .PushButton(IDC_APPLY, L"Übernehmen", CRect(105, 40, 150, 54))
      .LText(IDC_INFO, L"", CRect(5, 66, 150, 76))
      .DefPushButton(IDOK, L"OK", CRect(90, 80, 140, 94))
      .PushButton(IDCANCEL, L"Abbrechen", CRect(145, 80, 195, 94));
  AfxRegisterDialogTemplate(AfxGetResourceHandle(), t);
}

class CTestDlg : public CDialogExt {
 public:
  CTestDlg(CTranslationModule* module, LPCTSTR valueName)
      : CDialogExt(IDD_TESTDLG), m_module(module), m_valueName(valueName) {}

  CString m_name = L"Strang 1";
  int m_applied = 0;
  BOOL m_restored = FALSE;

 protected:
  BOOL OnInitDialog() override {
    CDialogExt::OnInitDialog();
    DialogEx::OnInitDialog(this, 0x1F820000, m_module);
    SetRegistryPath(kKey, m_valueName);
    m_restored = RestorePosition(1, -1, -1);
    return TRUE;
  }
  void DoDataExchange(CDataExchange* pDX) override {
    CDialogExt::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_NAME, m_name);
  }
  afx_msg void OnApply() {
    ++m_applied;
    SetDlgItemText(IDC_INFO, m_module->TranslateText(L"Übernommen"));
    ShowWindows({IDC_LABEL, IDC_ACTIVE}, SW_HIDE);
    EnableWindows({IDC_APPLY}, FALSE);
  }

  CTranslationModule* m_module;
  CString m_valueName;
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CTestDlg, CDialogExt)
ON_BN_CLICKED(IDC_APPLY, &CTestDlg::OnApply)
END_MESSAGE_MAP()

CString TextOf(CWnd& dlg, int id) {
  CString s;
  dlg.GetDlgItemText(id, s);
  return s;
}

class DialogExtTest : public testing::Test {
 protected:
  void SetUp() override {
    RegisterTemplate();
    dir = std::filesystem::temp_directory_path() / ("vx_dialogext_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    // An English wordbook beside a data file of the module.
    std::ofstream(dir / "dlg.dat.EN.wbk") << "Einstellungen\tSettings\nName:\tName:\n@Gruppe@Optionen\tOptions\n"
                                             "Aktiv\tActive\n\xC3\x9C"
                                             "bernehmen\tApply\nAbbrechen\tCancel\n"
                                             "\xC3\x9C"
                                             "bernommen\tApplied\n";
    module = CTranslationManager::GetInstance().AddModule(reinterpret_cast<HINSTANCE>(0x7e57));
    module->ScanWordbookFiles((dir.wstring() + L"/dlg.dat").c_str());
    CTranslationManager::GetInstance().SetLanguage(L"EN");
  }
  void TearDown() override {
    CTranslationManager::GetInstance().ResetLanguage();
    std::filesystem::remove_all(dir);
  }
  TestRegistryScope registry{"dialogext"};
  std::filesystem::path dir;
  CTranslationModule* module = nullptr;
};

TEST_F(DialogExtTest, TranslatedEditedConfirmedAndPositionRestored) {
  CRect seen;
  {
    CScriptedDriver driver;
    CUserInteractionDriverScope scope(driver);
    driver.ExpectDialog(IDD_TESTDLG)
        .Do([](CWnd& dlg) {
          CString caption;
          dlg.GetWindowText(caption);
          EXPECT_STREQ(caption.GetString(), L"Settings");
          EXPECT_STREQ(TextOf(dlg, IDC_LABEL).GetString(), L"Name:");
          EXPECT_STREQ(TextOf(dlg, IDC_GROUP).GetString(), L"Options");
          EXPECT_STREQ(TextOf(dlg, IDC_ACTIVE).GetString(), L"Active");
          EXPECT_STREQ(TextOf(dlg, IDC_APPLY).GetString(), L"Apply");
          EXPECT_STREQ(TextOf(dlg, IDCANCEL).GetString(), L"Cancel");
          // The edit's contents are data, not a label.
          EXPECT_STREQ(TextOf(dlg, IDC_NAME).GetString(), L"Strang 1");
          EXPECT_EQ(static_cast<CDialog&>(dlg).m_nIDHelp, 0x1F820000u);
        })
        .SetText(IDC_NAME, L"Steigstrang Nord")
        .Press(IDC_APPLY)
        .Do([&seen](CWnd& dlg) {
          EXPECT_STREQ(TextOf(dlg, IDC_INFO).GetString(), L"Applied");
          EXPECT_FALSE(dlg.GetDlgItem(IDC_LABEL)->IsWindowVisible());
          EXPECT_FALSE(dlg.GetDlgItem(IDC_ACTIVE)->IsWindowVisible());
          EXPECT_FALSE(dlg.GetDlgItem(IDC_APPLY)->IsWindowEnabled());
          dlg.MoveWindow(123, 77, 410, 260);
          dlg.GetWindowRect(&seen);
        })
        .Press(IDOK);
    CTestDlg dlg(module, L"TestDlg");
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_STREQ(dlg.m_name.GetString(), L"Steigstrang Nord");
    EXPECT_EQ(dlg.m_applied, 1);
    EXPECT_EQ(driver.Remaining(), 0u);
  }
  {
    // The position is a value of the registry below the given key.
    CRegKey key;
    ASSERT_EQ(key.Open(HKEY_CURRENT_USER, kKey, KEY_READ), ERROR_SUCCESS);
    wchar_t value[64];
    ULONG chars = 64;
    ASSERT_EQ(key.QueryStringValue(L"TestDlg_WndPos", value, &chars), ERROR_SUCCESS);
    CString expected;
    expected.Format(L"%d,%d,%d,%d", seen.left, seen.top, seen.right, seen.bottom);
    EXPECT_STREQ(value, expected.GetString());
  }
  {
    // The next run opens where the last one was closed.
    CScriptedDriver driver;
    CUserInteractionDriverScope scope(driver);
    CRect now;
    driver.ExpectDialog(IDD_TESTDLG).Do([&now](CWnd& dlg) { dlg.GetWindowRect(&now); }).Press(IDCANCEL);
    CTestDlg dlg(module, L"TestDlg_WndPos");  // the same value, named in full
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_TRUE(dlg.m_restored);
    EXPECT_EQ(now.left, seen.left);
    EXPECT_EQ(now.top, seen.top);
    EXPECT_STREQ(dlg.m_name.GetString(), L"Strang 1");  // cancelled: member unchanged
  }
  {
    // Another value name has no stored position.
    CScriptedDriver driver;
    CUserInteractionDriverScope scope(driver);
    driver.ExpectDialog(IDD_TESTDLG).Press(IDCANCEL);
    CTestDlg dlg(module, L"OtherDlg");
    dlg.DoModal();
    EXPECT_FALSE(dlg.m_restored);
  }
}

TEST_F(DialogExtTest, ModelessDialogTakesItsDataAndClosesOnOk) {
  class CToolDlg : public CModelessDialog {
   public:
    CToolDlg() : CModelessDialog(IDD_TESTDLG) { AddTooltip(nullptr, nullptr); }
    CString m_name = L"A";

   protected:
    BOOL OnInitDialog() override {
      CModelessDialog::OnInitDialog();
      SetRegistryPath(kKey, L"ToolDlg");
      SetTooltip(IDC_APPLY, L"Übernimmt den Namen");
      return TRUE;
    }
    void DoDataExchange(CDataExchange* pDX) override {
      CModelessDialog::DoDataExchange(pDX);
      DDX_Text(pDX, IDC_NAME, m_name);
    }
  };
  CToolDlg dlg;
  ASSERT_TRUE(dlg.Create());
  ASSERT_TRUE(dlg.GetSafeHwnd());
  EXPECT_FALSE(dlg.IsModal());
  dlg.ShowWindow(SW_SHOW);  // the template is not WS_VISIBLE
  EXPECT_STREQ(dlg.GetTooltip(IDC_APPLY).GetString(), L"Übernimmt den Namen");
  dlg.MoveWindow(40, 50, 300, 200);
  ASSERT_TRUE(AfxUser::SetText(&dlg, IDC_NAME, L"B"));
  ASSERT_TRUE(AfxUser::Press(&dlg, IDOK));
  EXPECT_FALSE(dlg.GetSafeHwnd());
  EXPECT_STREQ(dlg.m_name.GetString(), L"B");
  CRegKey key;
  ASSERT_EQ(key.Open(HKEY_CURRENT_USER, kKey, KEY_READ), ERROR_SUCCESS);
  wchar_t value[64];
  ULONG chars = 64;
  ASSERT_EQ(key.QueryStringValue(L"ToolDlg_WndPos", value, &chars), ERROR_SUCCESS);
  EXPECT_STREQ(value, L"40,50,340,250");
}

TEST_F(DialogExtTest, ResizingMovesAnchoredControls) {
  class CResizeDlg : public CDialogExt {
   public:
    CResizeDlg() : CDialogExt(IDD_TESTDLG) {
      EnableResizing();
      SetAligning(IDC_NAME, 1);    // grows in width
      SetAligning(IDOK, 10);       // keeps the lower right corner
      SetAligning(IDC_GROUP, 16);  // grows both ways
    }
  };
  CRect name0, ok0, group0, name1, ok1, group1;
  auto rects = [](CWnd& dlg, CRect& n, CRect& o, CRect& g) {
    dlg.GetDlgItem(IDC_NAME)->GetWindowRect(&n);
    dlg.GetDlgItem(IDOK)->GetWindowRect(&o);
    dlg.GetDlgItem(IDC_GROUP)->GetWindowRect(&g);
    dlg.ScreenToClient(&n);
    dlg.ScreenToClient(&o);
    dlg.ScreenToClient(&g);
  };
  CScriptedDriver driver;
  CUserInteractionDriverScope scope(driver);
  CSize client0;
  driver.ExpectDialog(IDD_TESTDLG)
      .Do([&](CWnd& dlg) {
        rects(dlg, name0, ok0, group0);
        CRect c;
        dlg.GetClientRect(&c);
        client0 = CSize(c.Width(), c.Height());
      })
      .Do([&](CWnd& dlg) {
        CRect w;
        dlg.GetWindowRect(&w);
        dlg.MoveWindow(w.left, w.top, w.Width() + 100, w.Height() + 40);
        rects(dlg, name1, ok1, group1);
      })
      .Press(IDOK);
  CResizeDlg dlg;
  dlg.DoModal();
  EXPECT_EQ(name1.left, name0.left);
  EXPECT_EQ(name1.Width(), name0.Width() + 100);
  EXPECT_EQ(name1.Height(), name0.Height());
  EXPECT_EQ(ok1.left, ok0.left + 100);
  EXPECT_EQ(ok1.top, ok0.top + 40);
  EXPECT_EQ(ok1.Width(), ok0.Width());
  EXPECT_EQ(group1.Width(), group0.Width() + 100);
  EXPECT_EQ(group1.Height(), group0.Height() + 40);
}

}  // namespace

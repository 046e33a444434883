// The drainage product-data dialog: the logo's file name from catalogue data, choosing the
// manufacturer that is set (nothing changes) and another one (captured again, the settings saved),
// the user catalogue disabling the material parts.
#include <gtest/gtest.h>

#include <optional>

#include <afx/ui/driver.h>
#include <netframework/CatalogList.h>

#include "DrainHostFixture.h"
#include "drainnet/AwHerstellerDlg.h"
#include "drainnet/DrainEntry.h"

TEST(AwHerstellerLogo, OnlyAPlainFileNameIsUsed) {
  const struct {
    const wchar_t* value;
    const wchar_t* name;
  } cases[] = {
      {L"LOGO", L"LOGO.bmp"},
      {L"logo.BMP", L"logo.BMP"},
      {L"logo.bmp", L"logo.bmp"},
      {L" Logo.Bmp ", L"Logo.Bmp"},
      {L"logo.bmp.txt", L"logo.bmp.txt.bmp"},
      {L"..\\..\\secret", L""},
      {L"bilder/logo", L""},
      {L"C:logo", L""},
      {L"..", L""},
      {L"", L""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(AwHerstellerDlg::LogoFileName(c.value), CString(c.name)) << CStringA(c.value).GetString();
}

namespace {

class AwProductDialogTest : public DrainHostFixture {
 protected:
  void SetUp() override {
    ShutdownModule();
    DrainHostFixture::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_EQ(InitializeModule(false), 1);
    ASSERT_EQ(OnDrawingActivated(nullptr), 1);
    scope.emplace(driver);
    driver.SetStrict();
  }
  void TearDown() override {
    scope.reset();
    ShutdownModule();
    DrainHostFixture::TearDown();
  }
  // The entry index whose catalogue is the folder, -1 when none.
  static int IndexOf(const CString& folder) {
    const CatalogEntryArray& entries = GetAwCatalogEntries();
    for (INT_PTR i = 0; i < entries.GetSize(); ++i)
      if (entries[i].folder == folder) return static_cast<int>(i);
    return -1;
  }
  // Runs the dialog choosing the entry's name; whether the material parts were enabled after.
  bool choose(int index, bool& fixtures) {
    bool accessories = false;
    driver.ExpectDialog(AwHerstellerDlg::IDD)
        .Choose(AwHerstellerDlg::IDC_MANUFACTURER, GetAwCatalogEntries()[index].name)
        .Do([&](CWnd& w) {
          fixtures = w.GetDlgItem(AwHerstellerDlg::IDC_FIXTURES)->IsWindowEnabled() != FALSE;
          accessories = w.GetDlgItem(AwHerstellerDlg::IDC_INSTALLATION)->IsWindowEnabled() != FALSE;
        })
        .Press(IDOK);
    EXPECT_EQ(RunProductDialog(nullptr), IDOK);
    EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
    return accessories;
  }

  CScriptedDriver driver;
  std::optional<CUserInteractionDriverScope> scope;
};

}  // namespace

TEST_F(AwProductDialogTest, SameManufacturerChangesNothingAnotherOneForcesANewCapture) {
  C12056Config* c = GetAwConfig();
  ASSERT_NE(c, nullptr);
  const CString key = c->catalogueKey;
  const int current = IndexOf(key);
  ASSERT_GE(current, 0) << key.ToUtf8();
  c->netState = 2;
  bool fixtures = false;
  choose(current, fixtures);
  choose(current, fixtures);
  EXPECT_EQ(c->netState, 2);
  EXPECT_EQ(c->catalogueKey, key);

  // Settings of another manufacturer: the dialog's choice takes effect at once.
  c->catalogueKey = L"ANDERER_KATALOG";
  choose(current, fixtures);
  EXPECT_EQ(c->netState, 0);
  EXPECT_EQ(c->catalogueKey, key);
  CString stored;
  ASSERT_TRUE(cad->getStringVariable(CADWrapper::MODULE_ABWASSER, L"HERSTELLER_KATALOG1986", stored, 0));
  EXPECT_EQ(stored, key);
  EXPECT_EQ(fixtures, key != L"USER");
  // The user catalogue has no material to choose.
  if (const int user = IndexOf(L"USER"); user >= 0) {
    EXPECT_FALSE(choose(user, fixtures));
    EXPECT_FALSE(fixtures);
    choose(current, fixtures);  // the catalogue of the start again
  }
}

// The question before a drawing's data version is raised: drawings without a version, version 0, and
// notes newer than the stored version.
#include <gtest/gtest.h>

#include <afxwin.h>
#include <netcommon/CadInterface.h>

#include "VariableStoreWrapper.h"
#include "netframework/ModuleFunctions.h"
#include "netframework/NetModule.h"

namespace {

// Runs the version question against an in-memory variable store and a scripted user. The module
// identity and the CAD interface must be set before the function under test is called, as it reads
// and writes the drawing variable through them. Each test then checks the returned consent, the
// stored version and the number of messages shown.
class VersionUpgradeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    NetModuleIdentity id;
    id.moduleNumber = 2;
    id.title = L"Trinkwasser";
    SetNetModuleIdentity(id);
    CadInterface::Set(&cad);
    notes.Add({L"Neue Rohrtabellen", 1.0});
    notes.Add({L"Neue D\u00e4mmungen", 2.0});
  }
  // The interface points at the member cad, so it is cleared before the fixture is destroyed.
  void TearDown() override { CadInterface::Set(nullptr); }

  // Returns -1.0 if the variable doesn't exist, since the failed read leaves v as it was.
  double Stored() {
    double v = -1.0;
    cad.getDoubleVariable(CADWrapper::MODULE_TRINKWASSER, L"TW_VERSION", v, 0);
    return v;
  }

  VariableStoreWrapper cad;
  CScriptedDriver driver;
  // Declared after driver, so it is destroyed first and never refers to a dead driver.
  CUserInteractionDriverScope scope{driver};
  CArray<DrawingVersionNote> notes;
};

TEST_F(VersionUpgradeTest, DrawingWithoutVersionIsLeftAlone) {
  EXPECT_TRUE(ConfirmDrawingVersionUpgrade(L"TW_VERSION", L"Intro", 2.0, notes));
  EXPECT_EQ(-1.0, Stored());
  EXPECT_TRUE(driver.Messages().empty());
}

TEST_F(VersionUpgradeTest, VersionZeroIsUpgradedWithoutAsking) {
  cad.storeDoubleVariable(CADWrapper::MODULE_TRINKWASSER, L"TW_VERSION", 0.0, 0);
  EXPECT_TRUE(ConfirmDrawingVersionUpgrade(L"TW_VERSION", L"Intro", 2.0, notes));
  EXPECT_EQ(2.0, Stored());
  EXPECT_TRUE(driver.Messages().empty());
}

TEST_F(VersionUpgradeTest, NewerNotesAreAskedFor) {
  cad.storeDoubleVariable(CADWrapper::MODULE_TRINKWASSER, L"TW_VERSION", 1.0, 0);
  // With 1.0 stored, only the note for 2.0 is newer and appears in the text. Refusing keeps 1.0,
  // which is why the next call asks again.
  driver.Answer(IDNO);
  EXPECT_FALSE(ConfirmDrawingVersionUpgrade(L"TW_VERSION", L"Intro", 2.0, notes));
  EXPECT_EQ(1.0, Stored());
  ASSERT_EQ(1u, driver.Messages().size());
  const CString& text = driver.Messages()[0].text;
  EXPECT_EQ(0, text.Find(L"Intro\nNeue D\u00e4mmungen\n\n"));
  EXPECT_LT(text.Find(L"Rohrtabellen"), 0);
  EXPECT_EQ(static_cast<UINT>(MB_YESNO | MB_ICONQUESTION | MB_TOPMOST), driver.Messages()[0].nType);

  driver.Answer(IDYES);
  EXPECT_TRUE(ConfirmDrawingVersionUpgrade(L"TW_VERSION", L"Intro", 2.0, notes));
  EXPECT_EQ(2.0, Stored());

  // Notes of the stored version itself are not news.
  EXPECT_TRUE(ConfirmDrawingVersionUpgrade(L"TW_VERSION", L"Intro", 3.0, notes));
  EXPECT_EQ(3.0, Stored());
  EXPECT_EQ(2u, driver.Messages().size());
}

}  // namespace

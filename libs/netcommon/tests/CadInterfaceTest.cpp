// The process-wide CAD wrapper, and drawing variables as a module uses them through it.
#include <gtest/gtest.h>

#include "VariableStoreWrapper.h"
#include "netcommon/CadInterface.h"

namespace {

// Read while the test program is being loaded, before any test can set it.
CADWrapper* const g_wrapperAtLoad = CadInterface::Get();

// What a network module does: fetch the wrapper for every call, no null test.
CADWrapper* Cad() { return CadInterface::Get(); }

// Handed to each call as the module type. One test reads a variable back under another type to
// show that the name alone finds it.
constexpr CADWrapper::enModuletype kModule = CADWrapper::MODULE_TRINKWASSER;

// Tests that put a wrapper into the process-wide slot share this fixture for the clean-up.
class CadInterfaceTest : public ::testing::Test {
 protected:
  // The wrappers are locals of the test bodies and are gone by the time this runs. Without the
  // reset, the global pointer would dangle into the next test. It runs after a failed assertion
  // too.
  void TearDown() override { CadInterface::Set(nullptr); }
};

}  // namespace

// Compares the value captured at load time, not a fresh `Get()`, so the result doesn't depend on
// which tests ran before.
TEST_F(CadInterfaceTest, GetIsNullBeforeAnySet) { EXPECT_EQ(g_wrapperAtLoad, nullptr); }

TEST_F(CadInterfaceTest, GetAnswersTheWrapperSetLastAndNullAfterClearing) {
  StubCadWrapper first, second;
  CadInterface::Set(&first);
  EXPECT_EQ(CadInterface::Get(), &first);
  // Replaces the first wrapper directly, with no clearing in between.
  CadInterface::Set(&second);
  EXPECT_EQ(CadInterface::Get(), &second);
  CadInterface::Set(nullptr);
  EXPECT_EQ(CadInterface::Get(), nullptr);
}

// The calls answer nonzero on success, and the values come back through the reference argument.
TEST_F(CadInterfaceTest, ModuleKeepsSettingsInDrawingVariables) {
  VariableStoreWrapper drawing;
  CadInterface::Set(&drawing);

  EXPECT_NE(Cad()->storeStringVariable(kModule, L"TW_KATALOG", L"Hersteller A", 0), 0);
  EXPECT_NE(Cad()->storeIntVariable(kModule, L"TW_NORM", 3, 0), 0);
  EXPECT_NE(Cad()->storeDoubleVariable(kModule, L"TW_SUCHRADIUS", 2.5, 0), 0);
  EXPECT_NE(Cad()->storeStringVariable(kModule, L"TW_LEER", L"", 0), 0);

  CString text;
  int number = 0;
  double real = 0.0;
  EXPECT_NE(Cad()->getStringVariable(kModule, L"TW_KATALOG", text, 0), 0);
  EXPECT_EQ(text, CString(L"Hersteller A"));
  EXPECT_NE(Cad()->getIntVariable(kModule, L"TW_NORM", number, 0), 0);
  EXPECT_EQ(number, 3);
  EXPECT_NE(Cad()->getDoubleVariable(kModule, L"TW_SUCHRADIUS", real, 0), 0);
  EXPECT_EQ(real, 2.5);
  // Filled beforehand, so that the check after the call proves the output was written and not
  // merely left as it was.
  text = L"x";
  EXPECT_NE(Cad()->getStringVariable(kModule, L"TW_LEER", text, 0), 0);
  EXPECT_TRUE(text.IsEmpty());

  // Storing again overwrites; another module type reads the same variable.
  Cad()->storeIntVariable(kModule, L"TW_NORM", 4, 0);
  EXPECT_NE(Cad()->getIntVariable(CADWrapper::MODULE_HEIZUNG, L"TW_NORM", number, 0), 0);
  EXPECT_EQ(number, 4);
}

// Three ways to write: store overwrites, define only fills in a missing variable, and set answers
// 0 when the variable isn't there.
TEST_F(CadInterfaceTest, DefineKeepsAnExistingValueAndSetNeedsOne) {
  VariableStoreWrapper drawing;
  CadInterface::Set(&drawing);

  Cad()->storeStringVariable(kModule, L"TW_LAYER", L"Rohre", 0);
  Cad()->defineStringVariable(kModule, L"TW_LAYER", L"Standard", 0);
  Cad()->defineIntVariable(kModule, L"TW_ZAEHLER", 7, 0);
  Cad()->defineDoubleVariable(kModule, L"TW_DRUCK", 4.5, 0);
  EXPECT_EQ(Cad()->setDoubleVariable(kModule, L"TW_FEHLT", 1.0, 0), 0);

  CString text;
  int number = 0;
  double real = 0.0;
  Cad()->getStringVariable(kModule, L"TW_LAYER", text, 0);
  EXPECT_EQ(text, CString(L"Rohre"));
  Cad()->getIntVariable(kModule, L"TW_ZAEHLER", number, 0);
  EXPECT_EQ(number, 7);
  Cad()->getDoubleVariable(kModule, L"TW_DRUCK", real, 0);
  EXPECT_EQ(real, 4.5);
  // A marker value. The next two checks show that the failed set above did not create the variable
  // and that a failed read leaves the marker in place.
  real = -1.0;
  EXPECT_EQ(Cad()->getDoubleVariable(kModule, L"TW_FEHLT", real, 0), 0);
  EXPECT_EQ(real, -1.0);
}

// Callers may preload a default and ignore the return value, since a failed read does not touch
// it.
TEST_F(CadInterfaceTest, MissingVariableLeavesTheOutputUnchanged) {
  VariableStoreWrapper drawing;
  CadInterface::Set(&drawing);
  // The last argument is part of the key: stored under 1, the name is not found by the reads under
  // 0.
  Cad()->storeIntVariable(kModule, L"TW_OPTION", 1, 1);  // same name, other save kind

  CString text = L"vorher";
  int number = 42;
  double real = 0.75;
  EXPECT_EQ(Cad()->getStringVariable(kModule, L"TW_OPTION", text, 0), 0);
  EXPECT_EQ(Cad()->getIntVariable(kModule, L"TW_OPTION", number, 0), 0);
  // Here name and save kind both match, so only the type makes the read fail; an int is not
  // converted to a double.
  EXPECT_EQ(Cad()->getDoubleVariable(kModule, L"TW_OPTION", real, 1), 0);  // an int, not a double
  EXPECT_EQ(text, CString(L"vorher"));
  EXPECT_EQ(number, 42);
  EXPECT_EQ(real, 0.75);
}

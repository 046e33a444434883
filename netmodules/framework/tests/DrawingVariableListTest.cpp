// The string list of a drawing variable: unique entries saved and loaded, and loading that stops at
// the first empty part.
#include <gtest/gtest.h>

#include <netcommon/CadInterface.h>

#include "VariableStoreWrapper.h"
#include "netframework/DrawingVariableList.h"
#include "netframework/NetModule.h"

namespace {

// Checks a list that is kept as one bar-separated text in a drawing variable. The fixture makes
// its member cad the global CadInterface, so what the list saves can be read back through Stored
// and a text to load can be planted there. TearDown takes the pointer out again before cad is
// destroyed.
class DrawingVariableListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    NetModuleIdentity id;
    id.moduleNumber = 2;
    SetNetModuleIdentity(id);
    CadInterface::Set(&cad);
  }
  void TearDown() override { CadInterface::Set(nullptr); }

  CString Stored() {
    CString text;
    cad.getStringVariable(CADWrapper::MODULE_TRINKWASSER, L"HERSTELLER_SYSTEME_1988", text, 0);
    return text;
  }

  VariableStoreWrapper cad;
};

TEST_F(DrawingVariableListTest, UniqueEntriesSavedAndLoaded) {
  // The module's manufacturer systems.
  CDrawingVariableList& list = GetManufacturerSystems();
  // The list is handed out by reference and may already hold entries, which would shift the
  // indexes expected below.
  list.RemoveAll();
  EXPECT_EQ(-1, list.AddUnique(L""));
  EXPECT_EQ(0, list.AddUnique(L"AQUAVIA#Pressrohr"));
  EXPECT_EQ(1, list.AddUnique(L"STAHLMANN#Stahl"));
  EXPECT_EQ(0, list.AddUnique(L"AQUAVIA#Pressrohr"));
  EXPECT_EQ(2, list.GetSize());
  EXPECT_TRUE(list.GetAt(2).IsEmpty());
  EXPECT_TRUE(list.GetAt(-1).IsEmpty());
  list.Save();
  EXPECT_EQ(CString(L"AQUAVIA#Pressrohr|STAHLMANN#Stahl"), Stored());

  CDrawingVariableList back(L"HERSTELLER_SYSTEME_1988");
  back.Load();
  EXPECT_EQ(2, back.GetSize());
  EXPECT_EQ(CString(L"STAHLMANN#Stahl"), back.GetAt(1));
}

TEST_F(DrawingVariableListTest, LoadStopsAtTheFirstEmptyPart) {
  struct Case {
    const wchar_t* stored;
    int count;
  };
  // In "A||B" the part after A is empty, so B is never reached and the count is 1.
  const Case cases[] = {{L"", 0}, {L"A", 1}, {L"A|B|", 2}, {L"A||B", 1}, {L"|A", 0}};
  for (const Case& c : cases) {
    cad.storeStringVariable(CADWrapper::MODULE_TRINKWASSER, L"HERSTELLER_SYSTEME_1988", c.stored, 0);
    CDrawingVariableList list(L"HERSTELLER_SYSTEME_1988");
    // This entry shows that Load replaces the content: an empty text must give 0, not 1.
    list.AddUnique(L"old");
    list.Load();
    EXPECT_EQ(c.count, list.GetSize()) << CStringA(c.stored).GetString();
  }
}

}  // namespace

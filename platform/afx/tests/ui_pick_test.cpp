// Picks in the drawing through the interaction driver: scripted answers and
// what the script refuses.
#include <gtest/gtest.h>

#include <vector>

#include "afx/ui/driver.h"

TEST(UiPick, ScriptAnswersPicksInOrder) {
  CScriptedDriver driver;
  driver.PickObjects({L"1A", L"2B"}).CancelPick().PickObject(L"3C");
  std::vector<CString> handles;
  ASSERT_TRUE(driver.PickInDrawing(L"Objekte", TRUE, handles));
  EXPECT_EQ(handles, (std::vector<CString>{L"1A", L"2B"}));
  EXPECT_FALSE(driver.PickInDrawing(L"Objekt", FALSE, handles));
  ASSERT_TRUE(driver.PickInDrawing(L"Objekt", FALSE, handles));
  EXPECT_EQ(handles, (std::vector<CString>{L"3C"}));
  EXPECT_EQ(driver.Remaining(), 0u);
}

TEST(UiPick, ScriptRefusesUnexpectedPicks) {
  struct Case {
    std::function<void(CScriptedDriver&)> script;
    BOOL multiple;
  } cases[] = {
      {[](CScriptedDriver&) {}, FALSE},                     // nothing scripted
      {[](CScriptedDriver& d) { d.Answer(IDOK); }, FALSE},  // a message box was expected
      {[](CScriptedDriver& d) {
         d.PickObjects({L"1A", L"2B"});
       },
       FALSE},  // two objects for a single pick
  };
  for (const Case& c : cases) {
    CScriptedDriver driver;
    c.script(driver);
    std::vector<CString> handles;
    EXPECT_THROW(driver.PickInDrawing(L"Objekt", c.multiple, handles), CUserInteractionError);
  }
}

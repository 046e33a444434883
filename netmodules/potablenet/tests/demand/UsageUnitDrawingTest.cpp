// The usage units in the drawing, in the real host: stored in "TW_NUTZEINH" and read back through a saved
// drawing with the module settings, an empty or missing variable, a variable that holds no usage-unit list,
// and whether the tapping points a unit names still exist in the drawing.
#include <memory>

#include "PotableHostFixture.h"
#include "demand/Nutzungseinheit.h"
#include "netmodel/vxNetBauteil.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetTeilstrecke.h"
#include "potablenet/NetCapture.h"

namespace {

class UsageUnitDrawingTest : public PotableHostFixture {};

TEST_F(UsageUnitDrawingTest, StoredWithTheSettingsAndReadBack) {
  initialise();
  CNutzungseinheitListe& units = settings().getNutzungseinheiten();
  EXPECT_EQ(units.GetSize(), 0);
  units.addUnit(L"Wohnung 1", 3)->ids.Add(L"1A0");
  units.addUnit(CString(), 2);
  EXPECT_TRUE(units.saveToDrawing());
  EXPECT_EQ(textVar(L"TW_NUTZEINH"), units.writeText());

  settings().saveToDrawing();
  ASSERT_TRUE(saveAndReopen());
  ASSERT_TRUE(settings().loadFromDrawing());
  ASSERT_EQ(units.GetSize(), 2);
  EXPECT_EQ(units[0]->name, L"Wohnung 1");
  EXPECT_EQ(units[0]->nutzerAnzahl, 3);
  ASSERT_EQ(units[0]->ids.GetSize(), 1);
  EXPECT_EQ(units[0]->ids[0], L"1A0");
  EXPECT_EQ(units[1]->name, L"");
}

TEST_F(UsageUnitDrawingTest, EmptyAndForeignVariables) {
  initialise();
  CNutzungseinheitListe list;
  EXPECT_TRUE(list.loadFromDrawing());  // no variable: no units
  ASSERT_TRUE(cad->storeStringVariable(kTW, L"TW_NUTZEINH", L"", 0));
  list.addUnit(L"alt", 2);
  EXPECT_TRUE(list.loadFromDrawing());
  EXPECT_EQ(list.GetSize(), 0);
  ASSERT_TRUE(cad->storeStringVariable(kTW, L"TW_NUTZEINH", L"NEXXX { VER = \"1\"; }[ENDE_NEXXX]", 0));
  list.addUnit(L"alt", 2);
  EXPECT_FALSE(list.loadFromDrawing());
  EXPECT_EQ(list.GetSize(), 0);
}

TEST_F(UsageUnitDrawingTest, ExistenceOfTheTappingPoints) {
  initialise();
  ASSERT_TRUE(CaptureNetwork());
  CStringArray consumers;
  vxNetTeilstreckeArray& sections = GetNetContainer()->getTeilstrecken();
  for (INT_PTR i = 0; i < sections.GetSize() && consumers.GetSize() < 2; ++i)
    for (INT_PTR k = 0; k < sections[i]->getBauteilCount(); ++k)
      if (sections[i]->getBauteilAt(k)->getTypeCode() == BT_VERBRAUCHER)
        consumers.Add(sections[i]->getBauteilAt(k)->getId());
  ASSERT_EQ(consumers.GetSize(), 2);

  vxNetNutzungseinheit unit;
  EXPECT_EQ(unit.getExistenceState(), 2);  // no tapping points: nothing missing
  unit.ids.Add(L"FFFFF0");
  EXPECT_EQ(unit.getExistenceState(), 0);
  EXPECT_FALSE(unit.hasExistingTappingPoint());
  unit.ids.Add(consumers[0]);
  EXPECT_EQ(unit.getExistenceState(), 1);
  EXPECT_TRUE(unit.hasExistingTappingPoint());
  unit.ids.RemoveAt(0);
  unit.ids.Add(consumers[1]);
  EXPECT_EQ(unit.getExistenceState(), 2);
}

}  // namespace

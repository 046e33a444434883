// The stored extents of drawn schemes in a drawing: one per net type, the
// plain name of older drawings, records that do not read, the assistant
// profile and the timer text.
#include <gtest/gtest.h>

#include "VexaroKDUI/SgSchemeExtents.h"
#include "cadcommon/VexaroVars.h"

using namespace SG;

namespace {

// Makes the drawing the working one for the scope.
struct WorkingDrawing {
  explicit WorkingDrawing(AcDbDatabase* db) : saved(acdbHostApplicationServices()->workingDatabase()) {
    acdbHostApplicationServices()->setWorkingDatabase(db);
  }
  ~WorkingDrawing() { acdbHostApplicationServices()->setWorkingDatabase(saved); }
  AcDbDatabase* saved;
};

TEST(SgSchemeExtentsTest, OneRecordPerNetType) {
  AcDbDatabase db;
  WorkingDrawing w(&db);
  tSchemeExtents drawn;
  drawn.extents.set(AcGePoint3d(0, 0, 0), AcGePoint3d(420, 297, 0));
  drawn.ExtendY(-40);
  drawn.text = L"Heizung";
  drawn.hasOrigin = 1;
  drawn.origin = AcGePoint3d(10, 20, 0);
  ASSERT_TRUE(StoreSchemeExtents(NetHeating, drawn));
  EXPECT_EQ(VEXAROVARS().getString(L"VX3D_LAST_ASSISTENT_PROFILE", 0, L""), L"Schemaplanung Heizung");

  tSchemeExtents read;
  ASSERT_TRUE(LoadSchemeExtents(NetHeating, read));
  EXPECT_EQ(read.GetName(), L"SchemeExtents_H");
  EXPECT_EQ(read.extents.minPoint().y, -40.0);
  EXPECT_EQ(read.extents.maxPoint().x, 420.0);
  EXPECT_EQ(read.text, L"Heizung");
  EXPECT_EQ(read.hasOrigin, 1);
  EXPECT_EQ(read.origin.y, 20.0);
  tSchemeExtents gas;
  EXPECT_FALSE(LoadSchemeExtents(NetGas, gas));  // another net's record is not this one's
  read.Reset();
  EXPECT_TRUE(read.extents.isEmpty());
  EXPECT_EQ(read.hasOrigin, 0);
}

TEST(SgSchemeExtentsTest, OlderDrawingsAndRecordsThatDoNotRead) {
  AcDbDatabase db;
  WorkingDrawing w(&db);
  VEXAROVARS vars;
  const double lo[3] = {0, 0, 0}, hi[3] = {100, 50, 0};
  // An old record without net suffix serves only the net type its text names.
  resbuf* nameless = acutBuildList(10, lo, 10, hi, 0);
  ASSERT_NE(vars.setRecord(L"SchemeExtents", nameless), 0);
  acutRelRb(nameless);
  for (int net = NetSanitary; net <= NetSewerage; ++net) {
    tSchemeExtents probe;
    EXPECT_FALSE(LoadSchemeExtents(ENetType(net), probe)) << net;
  }
  resbuf* old = acutBuildList(10, lo, 10, hi, 300, L"Trinkwasser", 0);
  ASSERT_NE(vars.setRecord(L"SchemeExtents", old), 0);
  acutRelRb(old);
  tSchemeExtents read, other;
  ASSERT_TRUE(LoadSchemeExtents(NetSanitary, read));
  EXPECT_EQ(read.extents.maxPoint().y, 50.0);
  EXPECT_EQ(read.text, L"Trinkwasser");
  EXPECT_FALSE(LoadSchemeExtents(NetHeating, other));

  // Once a scheme has its own record, the plain one stands for nobody else.
  tSchemeExtents water;
  ASSERT_TRUE(StoreSchemeExtents(NetSanitary, water));
  tSchemeExtents heating;
  EXPECT_FALSE(LoadSchemeExtents(NetHeating, heating));

  resbuf* wrong = acutBuildList(300, L"kein Punkt", 10, hi, 0);
  ASSERT_NE(vars.setRecord(L"SchemeExtents_G", wrong), 0);
  acutRelRb(wrong);
  tSchemeExtents gas;
  EXPECT_FALSE(LoadSchemeExtents(NetGas, gas));
  EXPECT_TRUE(gas.extents.isEmpty());
}

TEST(SgSchemeExtentsTest, TimerText) {
  const CScopeTimer timer("Symbole");
  const CString text = timer.Format();
  EXPECT_EQ(text.Find(L"Time for 'Symbole': "), 0);
  EXPECT_EQ(text.Right(6), L" msec\n");
  EXPECT_EQ(timer.Format("Linien").Find(L"Time for 'Linien': "), 0);
}

}  // namespace

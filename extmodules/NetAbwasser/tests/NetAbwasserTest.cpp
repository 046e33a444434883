// The drainage form of the extension module: its medium and a host object
// of the base operations only.
#include <gtest/gtest.h>

#include "NetHeizung/NetModule.h"
#include "TestNetModule.h"

namespace {

TEST(NetAbwasser, TheDrainageMediumAndItsHost) {
  EXPECT_EQ(CString(L"NetAbwasser"), CString(NetMedium().moduleName));
  EXPECT_EQ(832u, NetMedium().moduleNumber);
  EXPECT_EQ(SG::NetSewerage, NetMedium().net);
  EXPECT_EQ(27, GetRiserKind());
  EXPECT_EQ(CString(L"Benutzerdefiniert#DIN1986#Benutzerdefiniert#Rohr aus PVC-U nach DIN 19531"),
            CString(NetMedium().userMaterials));
  EXPECT_NE(nullptr, dynamic_cast<COrNetAbwasser*>(&HostModule()));
  EXPECT_EQ(nullptr, dynamic_cast<COrNetHeizung*>(&HostModule()));
  CTestNetModule other;
  HostModule().SetNetModulePtr(&other);
  EXPECT_EQ(nullptr, GasModule());
  EXPECT_EQ(nullptr, PotableModule());
  HostModule().SetNetModulePtr(nullptr);
}

}  // namespace

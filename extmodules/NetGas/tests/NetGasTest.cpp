// The gas form of the extension module: its medium and host object, the
// general project value kept by the project, and event 333 handing it to
// the gas module.
#include <gtest/gtest.h>

#include <HostBridge/HostBridgeInterface.h>
#include <calcbase/ModuleTree.h>

#include <memory>
#include <string>

#include "NetHeizung/NetModule.h"
#include "TestNetModule.h"
#include "arx/arx.h"
#include "gaspipe/KdNetGas.h"

namespace {

// The gas module's object with its general value kept here.
class CGasModuleOfTests : public CKdNetGas {
 public:
  void setHoehenlage(double value) override {
    m_value = value;
    ++m_sets;
  }
  double getHoehenlage() override { return m_value; }
  double m_value = 0.0;
  int m_sets = 0;
};

class NetGasTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_working = acdbHostApplicationServices()->workingDatabase();
    if (!NetApp().Scheme().GetOrImplPtr()) NetApp().InitInstance();
    NetApp().NewScheme();
    SchemeController().reset();
    CString reason;
    m_project = htReadProjectText(L"VexaroModulProjekt { Element { TYP = \"0\"; NAME = \"Test\"; } }", reason);
    ASSERT_TRUE(m_project) << reason.GetString();
    htSetProjekt(m_project.get());
  }
  void TearDown() override {
    htSetProjekt(nullptr);
    m_project.reset();
    HostModule().SetNetModulePtr(nullptr);
    NetApp().NewScheme();
    SchemeController().reset();
    HostBridgeInterface::deleteDb(NetMedium().moduleName);
    acdbHostApplicationServices()->setWorkingDatabase(m_working);
  }
  std::unique_ptr<CProElement> m_project;
  AcDbDatabase* m_working = nullptr;
};

TEST_F(NetGasTest, TheGasMediumAndItsHost) {
  EXPECT_EQ(CString(L"NetGas"), CString(NetMedium().moduleName));
  EXPECT_EQ(848u, NetMedium().moduleNumber);
  EXPECT_EQ(SG::NetGas, NetMedium().net);
  EXPECT_EQ(26, GetRiserKind());
  EXPECT_EQ(CString(L"Benutzerdefiniert#Gas#Benutzerdefiniert#Gewinderohr, mittelschwer, DIN EN 10255"),
            CString(NetMedium().userMaterials));
  EXPECT_NE(nullptr, dynamic_cast<COrNetGas*>(&HostModule()));
  EXPECT_EQ(nullptr, dynamic_cast<COrNetHeizung*>(&HostModule()));
  // Only a gas module object answers the gas operations.
  CTestNetModule other;
  HostModule().SetNetModulePtr(&other);
  EXPECT_EQ(nullptr, GasModule());
  CGasModuleOfTests gas;
  HostModule().SetNetModulePtr(&gas);
  EXPECT_EQ(&gas, GasModule());
  EXPECT_EQ(nullptr, HeatingModule());
  EXPECT_EQ(nullptr, PotableModule());
}

TEST_F(NetGasTest, GeneralProjectValueTruncatedIntoTheGeneralData) {
  auto& host = dynamic_cast<COrNetGas&>(HostModule());
  CProElement* project = ProjectElement();
  // Without general data nothing is made.
  host.setGeneralProjectValue(4.0);
  EXPECT_FALSE(HasGeneralProjectData(project));
  const struct {
    double value;
    int stored;
  } cases[] = {{3.7, 3}, {-2.9, -2}, {0.0, -2}, {12.0, 12}};
  SetNamedValue(project, kGeneralProjectData, L"1");
  for (const auto& c : cases) {
    host.setGeneralProjectValue(c.value);
    EXPECT_EQ(c.stored, GeneralProjectValue(project)) << c.value;
  }
}

TEST_F(NetGasTest, Event333TakesTheGeneralDataIntoTheGasModule) {
  CGasModuleOfTests gas;
  HostModule().SetNetModulePtr(&gas);
  CProElement* project = ProjectElement();
  // No general data: the module is not touched.
  NetApp().OnProjectNotify(333, 0, 0);
  EXPECT_EQ(0, gas.m_sets);
  SetNamedValue(project, kGeneralProjectData, L"7");
  NetApp().OnProjectNotify(332, 0, 0);
  EXPECT_EQ(0, gas.m_sets);
  NetApp().OnProjectNotify(333, 0, 0);
  EXPECT_DOUBLE_EQ(7.0, gas.m_value);
  EXPECT_EQ(1, SchemeController().modified());
  // The same value again leaves the scheme unmodified.
  SchemeController().setModified(0);
  NetApp().OnProjectNotify(333, 0, 0);
  EXPECT_EQ(2, gas.m_sets);
  EXPECT_EQ(0, SchemeController().modified());
}

}  // namespace

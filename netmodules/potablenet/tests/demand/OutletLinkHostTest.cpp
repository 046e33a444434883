// The sub-network outlet's link in the real host: the start named by a drawing element of the pool's
// starts is linked when it carries the same medium; the outlet's section then leads to the start's,
// and the outlet takes the start's outlet pressure.
#include <gtest/gtest.h>

#include <netframework/model/vxNetBauteilPool.h>
#include <netframework/vxReportUtil.h>

#include "PotableHostFixture.h"
#include "netmodel/TwBauteile.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetTeilstrecke.h"
#include "potablenet/C1988Config.h"
#include "potablenet/PotableModule.h"

namespace {

// A start whose outlet pressure the test gives.
class PressuredStart : public TwStrangeingang {
 public:
  PressuredStart(const CString& id, double pressure) : TwStrangeingang(id), m_pressure(pressure) {}
  double getOutletPressure() const override { return m_pressure; }

 private:
  double m_pressure;
};

class OutletLinkHostTest : public EmptyDrawingFixture {
 protected:
  void SetUp() override {
    EmptyDrawingFixture::SetUp();
    if (HasFatalFailure()) return;
    initialise();
  }

  CString appendLine() {
    AcDbBlockTableRecord* ms = nullptr;
    EXPECT_EQ(acdbOpenObject(ms, HostBridgeInterface::curDb()->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    AcDbObjectId id;
    auto* line = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1000, 0, 0));
    EXPECT_EQ(ms->appendAcDbEntity(id, line), Acad::eOk);
    line->close();
    ms->close();
    return CString(id.handle().ascii().c_str());
  }
};

TEST_F(OutletLinkHostTest, LinkToAStartOfTheSameMedium) {
  vxNetBauteilPool* pool = ModuleComponentPool();
  ASSERT_NE(pool, nullptr);
  const CString startId = appendLine();
  auto* start = new PressuredStart(startId, 250000.0);
  auto* startPipe = new TwRohr(appendLine());
  auto* outletPipe = new TwRohr(appendLine());
  for (vxNetBauteil* c : std::initializer_list<vxNetBauteil*>{start, startPipe, outletPipe}) pool->addBauteil(c);
  pool->getStrangEingaenge().Add(start);
  // Each component reaches its pipe through connection 0; the pipes carry cold water.
  startPipe->setMedium(MEDIUM_KALT);
  outletPipe->setMedium(MEDIUM_KALT);
  TwStrangausgang outlet(appendLine());
  for (vxNetBauteil* c : std::initializer_list<vxNetBauteil*>{start, startPipe, &outlet, outletPipe})
    c->addAnschluss(new vxNetAnschluss);
  start->setConnectedBauteil(0, startPipe);
  startPipe->setConnectedBauteil(0, start);
  outlet.setConnectedBauteil(0, outletPipe);
  outletPipe->setConnectedBauteil(0, &outlet);

  vxNetTeilstrecke startSection, outletSection;
  startSection.addBauteil(start);
  start->setOwner(&startSection);
  outletSection.addBauteil(&outlet);
  outlet.setOwner(&outletSection);

  outlet.setVerknuepfungsId(startId);
  outlet.prepareCalculation();
  EXPECT_TRUE(outlet.isVerknuepft());
  EXPECT_EQ(outlet.getTeilnetzstart(), start);
  EXPECT_EQ(outletSection.getTeilnetzTeilstrecke(), &startSection);
  EXPECT_FLOAT_EQ(outlet.mindestfliessdruck, 250000.0f);
  EXPECT_EQ(outlet.getFlowPressure(), 250000.0);

  // A start on hot-water pipes is not linked; the captured network reports the broken link.
  outletPipe->setMedium(MEDIUM_WARM);
  GetModuleSettings()->networkState = 1;
  outlet.prepareCalculation();
  EXPECT_FALSE(outlet.isVerknuepft());
  EXPECT_EQ(outletSection.getTeilnetzTeilstrecke(), nullptr);
  const vxReportUtil* reports = GetCurrentNetReports();
  ASSERT_NE(reports, nullptr);
  bool reported = false;
  for (INT_PTR i = 0; i < reports->GetSize(); ++i)
    reported = reported || (*reports)[i]->title.Find(L"Unvollständige Teilnetzverknüpfung") >= 0;
  EXPECT_TRUE(reported);
  start->setOwner(nullptr);
  outlet.setOwner(nullptr);
}

}  // namespace

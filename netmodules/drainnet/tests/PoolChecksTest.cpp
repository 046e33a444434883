// The connection pass over the component pool, the dimension checks with their reports, and the
// location of a component in the captured network.
#include <gtest/gtest.h>

#include <netframework/CurrentReports.h>
#include <netframework/model/vxNetBauteilPool.h>
#include <netframework/vxReportUtil.h>

#include "DrainHostFixture.h"
#include "drainnet/AwPoolChecks.h"
#include "drainnet/TypeCodes.h"
#include "netmodel/vxNetAnlage.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetFliessweg.h"
#include "netmodel/vxNetTeilstrecke.h"

namespace {

// A component at a point, with one connection there.
AwBauteilFrame* At(vxNetBauteilPool& pool, int32_t type, const vxBasePoint3d& p) {
  auto part = Part(type, 1);
  part->getAnschlussAt(0)->position = p;
  AwBauteilFrame* raw = part.release();
  pool.addBauteil(raw);
  return raw;
}

// A component that answers the code from both dimension operations.
class CodePart : public AwBauteilFrame {
 public:
  CodePart(int16_t code) : AwBauteilFrame(CString(), AW_ROHR), m_code(code) {}
  int16_t assignDimension() override { return m_code; }
  int16_t fitDimension() override { return m_code; }

 private:
  int16_t m_code;
};

}  // namespace

// Two sanitary appliances at one point stay apart; an appliance and a pipe there are joined; the
// passes end when one marks nothing, also with points left open.
TEST(DrainPool, ConnectOpenEndsKeepsAppliancesApart) {
  vxNetBauteilPool pool;
  AwBauteilFrame* a = At(pool, AW_VERBRAUCHER, {0, 0, 0});
  AwBauteilFrame* b = At(pool, AW_VERBRAUCHER, {0, 0, 0.5});
  pool.connectOpenEnds(1.0);
  EXPECT_EQ(a->getAnschlussAt(0)->connected, nullptr);
  EXPECT_EQ(b->getAnschlussAt(0)->connected, nullptr);
  AwBauteilFrame* pipe = At(pool, AW_ROHR, {0, 0, 0.4});
  AwBauteilFrame* far = At(pool, AW_ROHR, {50, 0, 0});
  pool.connectOpenEnds(1.0);
  EXPECT_EQ(a->getAnschlussAt(0)->connected, pipe);
  EXPECT_EQ(pipe->getAnschlussAt(0)->connected, a);
  EXPECT_EQ(b->getAnschlussAt(0)->connected, nullptr);  // the pipe's one point is taken
  EXPECT_EQ(far->getAnschlussAt(0)->connected, nullptr);
  EXPECT_TRUE(a->isVisited());
  EXPECT_FALSE(far->isVisited());
  SetVisitedInList(pool.getBauteile(), false);
  EXPECT_FALSE(a->isVisited());
}

// Codes 0 and above, -1 and -5 pass; every other code is one error report of the component; the
// fit reports -6 as an unexpected error, the assignment as the cross-connection fault.
TEST(DrainPool, DimensionChecksReportEachFailure) {
  vxReportUtil reports;
  const vxReportListScope current(reports);
  vxNetBauteilPool pool;
  for (int16_t code : {int16_t(70), int16_t(-1), int16_t(-5)}) pool.addBauteil(new CodePart(code));
  EXPECT_TRUE(pool.assignDimensions());
  EXPECT_TRUE(pool.fitDimensions());
  EXPECT_EQ(reports.GetSize(), 0);
  pool.addBauteil(new CodePart(-6));
  pool.addBauteil(new CodePart(-3));
  EXPECT_FALSE(pool.fitDimensions());
  ASSERT_EQ(reports.GetSize(), 2);
  EXPECT_GE(reports[0]->text.Find(L"Unerwarteter Fehler"), 0);
  EXPECT_GE(reports[1]->text.Find(L"Angeforderte Dimension zu groß"), 0);
  EXPECT_EQ(reports[0]->kind, 0);
  EXPECT_FALSE(pool.assignDimensions());
  ASSERT_EQ(reports.GetSize(), 4);
  EXPECT_GE(reports[2]->text.Find(L"Querverbindung"), 0);
}

// The location: the first section that holds the component; a given section that holds it and a
// given flow path that holds that section are kept.
TEST(DrainPool, LocationOfAComponent) {
  vxNetBauteil* component = nullptr;
  vxNetTeilstrecke* section = nullptr;
  vxNetFliessweg* path = nullptr;
  vxNetAnlage* installation = nullptr;
  EXPECT_FALSE(FindBauteilLocation(L"A1", component, section, path, installation));  // no network
  auto part = Part(AW_ROHR, 2, L"A1");
  {
    vxNetContainer net;
    vxNetAnlage* anlage = net.createAnlage();
    vxNetFliessweg* first = net.createFliessweg();
    vxNetFliessweg* second = net.createFliessweg();
    vxNetTeilstrecke* s1 = net.createTeilstrecke();
    vxNetTeilstrecke* s2 = net.createTeilstrecke();
    s1->addBauteil(part.get());
    s2->addBauteil(part.get());
    first->addTeilstrecke(s1);
    second->addTeilstrecke(s2);
    anlage->addFliessweg(first);
    anlage->addFliessweg(second);
    ASSERT_TRUE(FindBauteilLocation(L"A1", component, section, path, installation));
    EXPECT_EQ(component, part.get());
    EXPECT_EQ(section, s1);
    EXPECT_EQ(path, first);
    EXPECT_EQ(installation, anlage);
    section = s2;
    path = second;
    ASSERT_TRUE(FindBauteilLocation(L"A1", component, section, path, installation));
    EXPECT_EQ(section, s2);   // kept: it holds the component
    EXPECT_EQ(path, second);  // kept: it holds that section
    EXPECT_FALSE(FindBauteilLocation(L"B2", component, section, path, installation));
    EXPECT_TRUE(FliesswegContainsTeilstrecke(second, s2));
    EXPECT_FALSE(FliesswegContainsTeilstrecke(first, s2));
    EXPECT_FALSE(FliesswegContainsTeilstrecke(nullptr, s2));
  }
}

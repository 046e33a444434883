// The drainage fittings: the dimension text by connection position, the elbow's bend counts and
// zeta by its angle, the connection elbow of a siphonic roof drain, the branch's zetas handed to
// the sections, and the records and old records of the three fittings.
#include <gtest/gtest.h>

#include <afx/ui/driver.h>

#include <cstring>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "DrainHostFixture.h"
#include "drainnet/AWFormteil.h"
#include "drainnet/CBenennungsListen.h"
#include "drainnet/AwPipeSystem.h"
#include "drainnet/AwRohr.h"
#include "drainnet/CZetaReferenz.h"
#include "drainnet/DrainEntry.h"
#include "drainnet/FittingDialogs.h"
#include "corebase/vxAttribute.h"
#include "netframework/AnschlussDialog.h"
#include "netframework/LabelInfo.h"
#include "netframework/RodeVuzeSystem.h"
#include "netframework/vxNetTecManager.h"
#include "drainnet/TypeCodes.h"
#include "netmodel/vxNetTeilstrecke.h"

namespace {

template <typename T>
std::unique_ptr<T> Fitting(int connections) {
  auto fitting = std::make_unique<T>(CString());
  fitting->clearAnschluesse();
  for (int i = 0; i < connections; ++i) {
    auto* connection = new vxNetAnschluss;
    connection->position = vxBasePoint3d{static_cast<double>(i), 0.0, 0.0};
    fitting->addAnschluss(connection);
  }
  return fitting;
}

std::unique_ptr<AwRohr> PipeOf(int dn, const vxBasePoint3d& a = {0, 0, 0}, const vxBasePoint3d& b = {1000, 0, 0}) {
  auto pipe = std::make_unique<AwRohr>(CString());
  pipe->clearAnschluesse();
  for (const vxBasePoint3d& p : {a, b}) {
    auto* connection = new vxNetAnschluss;
    connection->position = p;
    pipe->addAnschluss(connection);
  }
  pipe->getConnectionDimension(nullptr)->DN = dn;
  return pipe;
}

void JoinFitting(vxNetBauteil& a, int ia, vxNetBauteil& b, int ib) {
  a.setConnectedBauteil(ia, &b);
  b.setConnectedBauteil(ib, &a);
}

void SetOldRecord(vxNetBauteil& c, const std::vector<uint8_t>& bytes) {
  vxResbufList& list = c.getLegacyList();
  list.Empty();
  list.AddString(kXdAppName, L"Vexaro_12056");
  list.AddBinary(kXdBinary, bytes.data(), static_cast<short>(bytes.size()));
}

}  // namespace

// The sizes by position: connection 0 is the run's far end (position 2 of a branch), 2 the run's
// near end (position 0); the text puts the larger run size first. A connection on flow side 1
// does not count.
TEST(DrainFitting, DimensionTextByPosition) {
  struct Case {
    std::vector<int> dns;  // neighbour DN per connection, 0 none
    int own;
    const wchar_t* text;
  };
  const Case cases[] = {
      {{100, 70, 150}, 150, L"DN 150x70x100"},
      {{150, 70, 100}, 150, L"DN 150x70x100"},
      {{100, 100, 100}, 100, L"DN 100"},
      {{0, 70, 0}, 100, L"DN 100x70x100"},
      {{0, 125}, 100, L"DN 100/125"},
      {{125, 0}, 100, L"DN 100/125"},
      {{125, 125}, 125, L"DN 125"},
      {{100, 70, 100, 50}, 100, L"DN 100x70x100x50"},
  };
  for (const Case& c : cases) {
    const int n = static_cast<int>(c.dns.size());
    std::unique_ptr<AWFormteil> fitting;
    if (n == 2) fitting = Fitting<Bogen>(2);
    if (n == 3) fitting = Fitting<Abzweig>(3);
    if (n == 4) fitting = Fitting<Doppelabzweig>(4);
    fitting->getConnectionDimension(nullptr)->DN = c.own;
    std::vector<std::unique_ptr<AwRohr>> pipes;
    for (int i = 0; i < n; ++i) {
      if (!c.dns[i]) continue;
      pipes.push_back(PipeOf(c.dns[i]));
      JoinFitting(*fitting, i, *pipes.back(), 0);
    }
    CString text;
    EXPECT_EQ(fitting->getDimensionText(text), c.own);
    EXPECT_EQ(text, CString(c.text)) << text.ToUtf8();
  }
  // The elbow's neighbour on flow side 1 is left out.
  auto elbow = Fitting<Bogen>(2);
  elbow->getConnectionDimension(nullptr)->DN = 100;
  auto pipe = PipeOf(125);
  JoinFitting(*elbow, 1, *pipe, 0);
  elbow->getAnschlussAt(1)->flowDirection = 1;
  CString text;
  elbow->getDimensionText(text);
  EXPECT_EQ(text, CString(L"DN 100"));
}

// The elbow's bend count and zeta by its angle (defaults: "W45" 0.4 up to 45°, "W90" 0.8 above),
// nothing for a fixture behind it; under the siphonic method 2 the technical data's value counts.
TEST(DrainFitting, ElbowBendsAndZetaByAngle) {
  AwConfigScope settings;
  struct Case {
    int angle;
    int bend;  // index of the bend count set, -1 none
    double zeta;
  };
  for (const Case& c : {Case{10, -1, 0.1}, Case{14, -1, 0.1}, Case{15, 0, 0.1}, Case{23, 0, 0.2}, Case{30, 1, 0.3},
                        Case{45, 2, 0.4}, Case{46, 2, 0.8}, Case{60, 3, 0.8}, Case{80, 4, 0.8}, Case{87, 4, 0.8}}) {
    vxNetTeilstrecke section;
    section.setFixedNennweite(100, false);
    auto elbow = Fitting<Bogen>(2);
    auto next = PipeOf(100);
    JoinFitting(*elbow, 1, *next, 0);
    elbow->setTeilstrecke(&section);
    elbow->setAngle(c.angle);
    elbow->prepareCalculation();
    for (int b = 0; b < 5; ++b) EXPECT_EQ(elbow->getTsDaten().bends[b], b == c.bend ? 1 : 0) << c.angle << " " << b;
    EXPECT_NEAR(elbow->getZeta().getZeta(), c.zeta, 1e-6) << c.angle;
    EXPECT_EQ(elbow->getZeta().source, CZetaWert::kReference);
    EXPECT_NEAR(elbow->getTsDaten().zetaSum, c.zeta, 1e-6) << c.angle;
  }
  // A fixture behind the elbow: no bend count, the zeta still determined.
  vxNetTeilstrecke section;
  auto elbow = Fitting<Bogen>(2);
  auto fixture = Part(AW_VERBRAUCHER, 1);
  JoinFitting(*elbow, 1, *fixture, 0);
  elbow->setTeilstrecke(&section);
  elbow->prepareCalculation();
  for (int b = 0; b < 5; ++b) EXPECT_EQ(elbow->getTsDaten().bends[b], 0);
  EXPECT_NEAR(elbow->getZeta().getZeta(), 0.8, 1e-6);
  // An entered value counts until the siphonic method 2 drops it for the technical data's value.
  elbow->getZeta().setEingegeben(1.2);
  elbow->calculateZeta();
  EXPECT_NEAR(elbow->getZeta().getZeta(), 1.2, 1e-6);
  elbow->getZeta().determined = 0.45;
  settings.config.siphonic.method = 2;
  elbow->calculateZeta();
  EXPECT_EQ(elbow->getZeta().source, CZetaWert::kEntered);
  EXPECT_NEAR(elbow->getZeta().getZeta(), 0.45, 1e-6);
  ReleaseZetaReferenz();
}

// The connection elbow of a siphonic roof drain: 85° to 95°, a pipe of at most the length given
// that rises more steeply than 80° to the drain.
TEST(DrainFitting, ConnectionElbowOfSiphonicDrain) {
  AwConfigScope settings;
  settings.config.drawingType = 0;
  struct Case {
    int angle;
    double maxLength;
    vxBasePoint3d top;  // pipe from (0, 0, 0) to here, mm
    bool result;
  };
  const Case cases[] = {
      {84, 0.5, {0, 0, 300}, false},   {85, 0.5, {0, 0, 300}, true},  {95, 0.5, {0, 0, 300}, true},
      {96, 0.5, {0, 0, 300}, false},   {90, 0.2, {0, 0, 300}, false},  // longer than allowed
      {90, 0.5, {100, 0, 300}, false},                                 // atan(300/100) = 71.6°
      {90, 0.5, {50, 0, 300}, true},                                   // atan(300/50) = 80.5°
  };
  for (const Case& c : cases) {
    auto elbow = Fitting<Bogen>(2);
    elbow->setAngle(c.angle);
    auto pipe = PipeOf(70, {0, 0, 0}, c.top);
    pipe->setFixedLength(0.3);
    auto drain = Part(AW_DRUCKABLAUF, 1);
    drain->getAnschlussAt(0)->text = L"ANS_DN70";
    JoinFitting(*elbow, 1, *pipe, 0);
    JoinFitting(*pipe, 1, *drain, 0);
    MATHANDLE article = 1;
    EXPECT_EQ(elbow->isDruckablaufAnschlussBogen(c.maxLength, article), c.result) << c.angle << " " << c.top.x;
    if (!c.result) {
      EXPECT_EQ(article, 0u);
    }
  }
  // Not a siphonic drain behind the pipe.
  auto elbow = Fitting<Bogen>(2);
  auto pipe = PipeOf(70, {0, 0, 0}, {0, 0, 300});
  pipe->setFixedLength(0.3);
  auto drain = Part(AW_ABLAUF, 1);
  JoinFitting(*elbow, 1, *pipe, 0);
  JoinFitting(*pipe, 1, *drain, 0);
  MATHANDLE article = 0;
  EXPECT_FALSE(elbow->isDruckablaufAnschlussBogen(0.5, article));
}

// The branch's zetas by the defaults (0.6 branch way by the DN at connection 1, 0.3 passage by
// the DN at connection 2), handed to those sections; nothing when the run's section is another.
TEST(DrainFitting, BranchZetasHandedToSections) {
  AwConfigScope settings;
  vxNetTeilstrecke own, branchWay, passage;
  branchWay.setFixedNennweite(70, false);
  passage.setFixedNennweite(100, false);
  auto branch = Fitting<Abzweig>(3);
  auto p0 = PipeOf(100), p1 = PipeOf(70), p2 = PipeOf(100);
  JoinFitting(*branch, 0, *p0, 1);
  JoinFitting(*branch, 1, *p1, 0);
  JoinFitting(*branch, 2, *p2, 0);
  branch->setTeilstrecke(&own);
  p0->setTeilstrecke(&own);
  p1->setTeilstrecke(&branchWay);
  p2->setTeilstrecke(&passage);
  branch->initMedium();
  EXPECT_NEAR(branch->getBranchZeta().getZeta(), 0.6, 1e-6);
  EXPECT_NEAR(branch->getPassageZeta().getZeta(), 0.3, 1e-6);
  EXPECT_NEAR(branchWay.getBranchZeta(), 0.6f, 1e-6);
  EXPECT_NEAR(passage.getBranchZeta(), 0.3f, 1e-6);
  // An entered passage value stays entered and is handed on.
  branch->getPassageZeta().setEingegeben(0.45);
  branch->calculateZeta();
  EXPECT_EQ(branch->getPassageZeta().source, CZetaWert::kEntered);
  EXPECT_NEAR(passage.getBranchZeta(), 0.45f, 1e-6);
  // The run's pipe in another section: the values are cleared and nothing is handed on.
  p0->setTeilstrecke(&passage);
  branchWay.setBranchZeta(9.0f);
  branch->calculateZeta();
  EXPECT_EQ(branch->getBranchZeta().source, CZetaWert::kUnset);
  EXPECT_EQ(branch->getBranchZeta().determined, 0.0);
  EXPECT_EQ(branchWay.getBranchZeta(), 9.0f);
  ReleaseZetaReferenz();
}

// The fittings' label values: zetas only in a siphonic section (0 elsewhere), the branch's size
// text and the elbow's section DN; other keys go to the base. Their label-element tables.
TEST(DrainFitting, LabelValuesAndTables) {
  AwConfigScope settings;
  vxNetTeilstrecke section;
  section.setFixedNennweite(100, false);
  auto branch = Fitting<Abzweig>(3);
  auto elbow = Fitting<Bogen>(2);
  branch->getConnectionDimension(nullptr)->DN = 100;
  branch->setTeilstrecke(&section);
  elbow->setTeilstrecke(&section);
  branch->getPassageZeta().setEingegeben(0.45);
  branch->getBranchZeta().determined = 0.9;
  branch->getBranchZeta().source = CZetaWert::kMaterial;
  elbow->getZeta().setEingegeben(1.25);
  struct Case {
    vxNetBauteil* part;
    const wchar_t* key;
    int medium;
    double value;
    int precision;
  };
  const Case cases[] = {
      {branch.get(), L"VX_WW_ZETA_CONJUNCT_TRANSIT", AW_MED_DRUCKENTWAESSERUNG, 0.45, 1},
      {branch.get(), L"VX_WW_ZETA_CONJUNCT_BRANCH", AW_MED_DRUCKENTWAESSERUNG, 0.9, 1},
      {branch.get(), L"VX_WW_ZETA_CONJUNCT_BRANCH", AW_MED_SCHMUTZ, 0.0, 1},
      {elbow.get(), L"VX_WW_ZETA", AW_MED_DRUCKENTWAESSERUNG, 1.25, 2},
      {elbow.get(), L"VX_WW_ZETA", AW_MED_REGEN, 0.0, 2},
  };
  for (const Case& c : cases) {
    section.setMedium(static_cast<int16_t>(c.medium));
    vxAttribute a;
    a.key = c.key;
    ASSERT_TRUE(c.part->fillLabelAttribute(a)) << c.key;
    EXPECT_EQ(a.valueType, 1);
    EXPECT_NEAR(a.dblValue, c.value, 1e-9) << c.key << " " << c.medium;
    EXPECT_EQ(a.unit, 22003);
    EXPECT_EQ(a.displayUnit, 1000000);
    EXPECT_EQ(a.precision, c.precision);
  }
  vxAttribute dn;
  dn.key = L"VX_WW_FITTING_TEE_DN";
  ASSERT_TRUE(branch->fillLabelAttribute(dn));
  EXPECT_EQ(dn.valueType, 0);
  EXPECT_EQ(dn.text, CString(L"DN 100"));
  vxAttribute leg;
  leg.key = L"VX_WW_LEG_DN";
  ASSERT_TRUE(elbow->fillLabelAttribute(leg));
  EXPECT_EQ(leg.valueType, 2);
  EXPECT_EQ(leg.intValue, 100);
  elbow->setTeilstrecke(nullptr);
  ASSERT_TRUE(elbow->fillLabelAttribute(leg));
  EXPECT_EQ(leg.intValue, 0);
  vxAttribute other;
  other.key = L"VX_WW_ELEMENT_NAME";
  branch->setName(L"A1");
  ASSERT_TRUE(branch->fillLabelAttribute(other));
  EXPECT_EQ(other.text, CString(L"A1"));
  other.key = L"VX_WW_UNKNOWN";
  EXPECT_FALSE(elbow->fillLabelAttribute(other));

  struct Table {
    CLabelInfoArmaturList& list;
    int type;
    std::vector<std::pair<CString, int>> own;  // key, shown by default
  };
  const Table tables[] = {
      {Abzweig::getLabelInfoList(),
       AW_ABZWEIG,
       {{L"VX_WW_FITTING_TEE_DN", 1}, {L"VX_WW_ZETA_CONJUNCT_TRANSIT", 0}, {L"VX_WW_ZETA_CONJUNCT_BRANCH", 0}}},
      {Bogen::getLabelInfoList(), AW_BOGEN, {{L"VX_WW_ZETA", 0}, {L"VX_WW_LEG_DN", 0}}},
      {Doppelabzweig::getLabelInfoList(), AW_DOPPELABZWEIG, {}},
  };
  for (const Table& t : tables) {
    ASSERT_EQ(t.list.GetSize(), 1);
    const LabelInfoArmatur* table = t.list.GetAt(0);
    EXPECT_EQ(table->classType, t.type);
    ASSERT_EQ(table->items.GetSize(), static_cast<INT_PTR>(5 + t.own.size()));
    EXPECT_EQ(table->items[0].key, CString(L"VX_WW_ELEMENT_NAME"));
    for (size_t i = 0; i < t.own.size(); ++i) {
      EXPECT_EQ(table->items[5 + i].key, t.own[i].first);
      EXPECT_EQ(table->items[5 + i].shownByDefault, t.own[i].second);
    }
  }
  EXPECT_EQ(&Bogen::getLabelInfoList(), &tables[1].list);  // made once
}

// The records of the three fittings written and read back, and the old records of each size.
TEST(DrainFitting, RecordsAndOldRecords) {
  AwConfigScope settings;
  auto branch = Fitting<Abzweig>(3);
  branch->setInnenradius(1);
  branch->getBranchZeta().setEingegeben(0.7);
  branch->getPassageZeta().setEingegeben(0.2);
  branch->setRohrsystemIndex(4);
  vxResbufList bt, mat;
  bt.AddString(kXdAppName, L"VX_AW_BT");
  mat.AddString(kXdAppName, L"VX_AW_MAT");
  {
    vxDbXDataFiler w(Vexaro::ftBauteil, &bt);
    ASSERT_TRUE(branch->writeBauteilXData(w));
    vxDbXDataFiler m(Vexaro::ftMaterial, &mat);
    ASSERT_TRUE(branch->writeBauteilXData(m));
  }
  auto back = Fitting<Abzweig>(3);
  vxDbXDataFiler r(Vexaro::ftBauteil, &bt);
  ASSERT_TRUE(back->readXData(r));
  EXPECT_EQ(back->getInnenradius(), 1);
  EXPECT_DOUBLE_EQ(back->getBranchZeta().entered, 0.7);
  EXPECT_DOUBLE_EQ(back->getPassageZeta().entered, 0.2);
  EXPECT_EQ(back->getBranchZeta().source, CZetaWert::kUnset);  // the sources stay as they were
  vxDbXDataFiler rm(Vexaro::ftMaterial, &mat);
  EXPECT_TRUE(back->readXData(rm));
  EXPECT_EQ(back->getRohrsystemIndex(), -1);  // no pipe system 4 in this drawing

  const auto bytes = [](size_t size) {
    std::vector<uint8_t> b(size, 0);
    b[0] = 1;
    if (size >= 8) {
      const double z = size == 8 ? 0.55 : 0.65;
      std::memcpy(&b[size == 8 ? 0 : 8], &z, 8);
    }
    if (size == 24) {
      const double z = 0.25;
      std::memcpy(&b[16], &z, 8);
    }
    return b;
  };
  auto elbow = Fitting<Bogen>(2);
  SetOldRecord(*elbow, bytes(8));
  EXPECT_TRUE(elbow->readLegacyXData());
  EXPECT_DOUBLE_EQ(elbow->getZeta().entered, 0.55);
  SetOldRecord(*elbow, bytes(24));
  EXPECT_FALSE(elbow->readLegacyXData());
  auto old = Fitting<Abzweig>(3);
  SetOldRecord(*old, bytes(24));
  EXPECT_TRUE(old->readLegacyXData());
  EXPECT_EQ(old->getInnenradius(), 1);
  EXPECT_DOUBLE_EQ(old->getBranchZeta().entered, 0.65);
  EXPECT_DOUBLE_EQ(old->getPassageZeta().entered, 0.25);
  old->setInnenradius(0);
  SetOldRecord(*old, bytes(2));
  EXPECT_TRUE(old->readLegacyXData());
  EXPECT_EQ(old->getInnenradius(), 1);
  SetOldRecord(*old, bytes(8));
  EXPECT_FALSE(old->readLegacyXData());
  auto cross = Fitting<Doppelabzweig>(4);
  SetOldRecord(*cross, bytes(2));
  EXPECT_TRUE(cross->readLegacyXData());
  EXPECT_EQ(cross->getInnenradius(), 1);
  SetOldRecord(*cross, bytes(24));
  EXPECT_FALSE(cross->readLegacyXData());
  cross->getAnschlussAt(2)->flowDirection = 1;
  EXPECT_EQ(cross->findSide1Anschluss(), 2);
}

// The technical data of the drawing's pipe tables and the module's ".tec" and ".vol" files:
// angle and zetas of the records; under the siphonic method 2 the elbow takes its determined
// zeta from "BS_8490" (Bogen 87°: 0.8) and drops the record's own.
class DrainFittingInHost : public DrainHostFixture {
 protected:
  void SetUp() override {
    ShutdownModule();
    DrainHostFixture::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_EQ(InitializeModule(false), 1);
    ASSERT_NE(cad->storeStringVariable(CADWrapper::MODULE_ABWASSER, L"HERSTELLER_KATALOG1986", L"NORMAW", 0), 0);
    ASSERT_EQ(OnDrawingActivated(nullptr), 1);
  }
  void TearDown() override {
    ReleaseZetaReferenz();
    ShutdownModule();
    DrainHostFixture::TearDown();
  }
};

TEST_F(DrainFittingInHost, TechnicalDataOfTheFittings) {
  vxNetTecManager* tec = GetTecManager();
  ASSERT_NE(tec, nullptr);
  ASSERT_TRUE(tec->loadFiles());
  vxNetTecFile* file = tec->findTecFile(L"12056");
  ASSERT_NE(file, nullptr);
  vxNetTecData* elbow87 = file->findNumber(L"403");
  vxNetTecData* branch = file->findNumber(L"404");
  vxNetTecData* cross = file->findNumber(L"405");
  ASSERT_TRUE(elbow87 && branch && cross);

  Bogen elbow{CString()};
  ASSERT_TRUE(elbow.setTecData(elbow87));
  EXPECT_NE(elbow.getDimTab(), nullptr);
  EXPECT_EQ(elbow.getAngle(), 87);
  EXPECT_DOUBLE_EQ(elbow.getZeta().entered, 0.9);
  EXPECT_EQ(elbow.getZeta().source, CZetaWert::kUnset);
  GetAwConfig()->siphonic.method = 2;
  ASSERT_TRUE(elbow.setTecData(elbow87));
  EXPECT_EQ(elbow.getZeta().entered, -1.0);
  EXPECT_NEAR(elbow.getZeta().determined, 0.8, 1e-9);
  EXPECT_EQ(elbow.getZeta().source, CZetaWert::kReference);
  GetAwConfig()->siphonic.method = 0;

  Abzweig tee{CString()};
  ASSERT_TRUE(tee.setTecData(branch));
  EXPECT_EQ(tee.getAngle(), 45);
  EXPECT_TRUE(tee.getBranchZeta().isEingegeben());
  EXPECT_DOUBLE_EQ(tee.getBranchZeta().getZeta(), 0.7);
  EXPECT_DOUBLE_EQ(tee.getPassageZeta().getZeta(), 0.2);

  Doppelabzweig corner{CString()};
  ASSERT_TRUE(corner.setTecData(cross));
  EXPECT_EQ(corner.getAngle(), 87);
  EXPECT_EQ(corner.getEckFlag(), 1);
  EXPECT_FALSE(corner.setTecData(nullptr));  // no record: 0, the record kept
  EXPECT_EQ(corner.getTecData(), cross);
}

// A block found by its name takes the record of its own pattern, not that of a wider pattern listed
// before it: an 87° elbow (record 403: 87°, zeta 0.9) is no 45° elbow (402: no zeta), the branch with
// zetas (404: branch 0.7, passage 0.2) no plain branch (401). Before, "AW_BOGEN87" took 402 and
// "AW_ABZWEIGZ" 401.
TEST_F(DrainFittingInHost, BlockNamesTakeTheirOwnRecords) {
  vxNetTecManager* tec = GetTecManager();
  ASSERT_NE(tec, nullptr);
  ASSERT_TRUE(tec->loadFiles());
  const struct {
    const wchar_t* block;
    const wchar_t* number;
  } cases[] = {{L"AW_BOGEN87", L"403"},   {L"AW_BOGEN87_DN100", L"403"}, {L"AW_BOGEN45", L"402"},
               {L"AW_BOGEN", L"402"},     {L"AW_ABZWEIGZ", L"404"},      {L"AW_ABZWEIGZ_DN100", L"404"},
               {L"AW_ABZWEIG", L"401"},   {L"AW_ABZ45", L"401"},         {L"AW_HEBEANLAGE_N", L"311"},
               {L"AW_HEBEANLAGE", L"301"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(CStringA(c.block).GetString());
    const vxNetTecData* record = tec->findTecData(c.block);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(std::string(CStringA(record->getNumber()).GetString()), std::string(CStringA(c.number).GetString()));
  }
  Bogen elbow{CString()};
  ASSERT_TRUE(elbow.setTecData(tec->findTecData(L"AW_BOGEN87_DN100")));
  EXPECT_EQ(elbow.getAngle(), 87);
  EXPECT_DOUBLE_EQ(elbow.getZeta().entered, 0.9);
  Abzweig tee{CString()};
  ASSERT_TRUE(tee.setTecData(tec->findTecData(L"AW_ABZWEIGZ")));
  EXPECT_EQ(tee.getAngle(), 45);
  EXPECT_DOUBLE_EQ(tee.getBranchZeta().getZeta(), 0.7);
  EXPECT_DOUBLE_EQ(tee.getPassageZeta().getZeta(), 0.2);
}

// The pipe system of the catalogue and the connection kinds from its table "Anschluesse": the
// pipe of DN 70 takes its article's kinds at its joined ends (socket at 0, spigot at 1); a branch
// takes its own article's kinds where the article has one and, at its third connection, the kind
// that fits the neighbour's spigot (a socket); an open connection keeps its text.
TEST_F(DrainFittingInHost, PipeSystemAndConnectionKinds) {
  auto pipe = PipeOf(0);
  auto other = PipeOf(0);
  auto tee = Fitting<Abzweig>(3);
  JoinFitting(*pipe, 1, *tee, 0);
  JoinFitting(*other, 0, *tee, 2);
  other->getAnschlussAt(0)->text = L"AWSP70";

  ASSERT_TRUE(pipe->setTecData(nullptr));
  ASSERT_NE(pipe->getDimTab(), nullptr);
  ASSERT_NE(pipe->getRohrsystem(), nullptr);
  EXPECT_EQ(pipe->getRohrsystem()->GetName(), CString(L"DIN1986"));
  EXPECT_EQ(pipe->setDimension(70), 70);
  pipe->assignDimension();
  EXPECT_EQ(pipe->getAnschlussAt(1)->text, CString(L"AWSP70"));
  EXPECT_TRUE(pipe->getAnschlussAt(0)->text.IsEmpty());  // open: left alone

  ASSERT_FALSE(tee->setTecData(nullptr));  // no record: 0, but the pipe system is taken
  EXPECT_EQ(tee->getRohrsystem(), pipe->getRohrsystem());
  EXPECT_EQ(tee->setDimension(70), 70);
  tee->assignDimension();
  EXPECT_EQ(tee->getAnschlussAt(0)->text, CString(L"AWMU70"));
  EXPECT_TRUE(tee->getAnschlussAt(1)->text.IsEmpty());
  EXPECT_EQ(tee->getAnschlussAt(2)->text, CString(L"AWMU70"));  // fits the neighbour's spigot

  // The info text names the connections' material: one text when all agree, else each.
  tee->setName(L"A1");
  EXPECT_EQ(tee->getInfoText(), CString(L"A1\nMuffe 75"));
  tee->getAnschlussAt(1)->text = L"AWSP70";
  tee->getAnschlussAt(2)->text = L"XY";  // a kind without text: itself
  EXPECT_EQ(tee->getInfoText(), CString(L"A1\nMuffe 75 - Spitzende 75 - XY"));
  tee->getAnschlussAt(1)->text.Empty();
  tee->getAnschlussAt(2)->text = L"AWMU70";

  // Without the catalogue's pipe system the entry's material text and the size.
  tee->setRohrSystem(nullptr);
  GetAwConfig()->catalogueKey = L"USER";
  tee->assignDimension();
  EXPECT_EQ(tee->getAnschlussAt(1)->text, CString(L"AW01!70"));
  EXPECT_EQ(tee->getAnschlussAt(1)->nominalSize, 70);
}

// A new section takes the table of its pipe, else of its fitting (resolved when it had none),
// else the default rigid system.
TEST_F(DrainFittingInHost, NewSectionTakesThePipeSystem) {
  auto pipe = PipeOf(0);
  ASSERT_TRUE(pipe->setTecData(nullptr));
  auto elbow = Fitting<Bogen>(2);
  ASSERT_EQ(elbow->getDimTab(), nullptr);
  vxNetTeilstrecke withPipe, withFitting, empty;
  withPipe.addBauteil(elbow.get());
  withPipe.addBauteil(pipe.get());
  AktualisiereRohrsystem(withPipe);
  EXPECT_EQ(withPipe.getDimTab(), pipe->getDimTab());
  EXPECT_EQ(elbow->getDimTab(), nullptr);  // the pipe answered
  withFitting.addBauteil(elbow.get());
  AktualisiereRohrsystem(withFitting);
  ASSERT_NE(elbow->getDimTab(), nullptr);
  EXPECT_EQ(withFitting.getDimTab(), elbow->getDimTab());
  EXPECT_NE(elbow->getRohrsystem(), nullptr);
  AktualisiereRohrsystem(empty);
  ASSERT_NE(empty.getDimTab(), nullptr);
  EXPECT_EQ(empty.getDimTab()->m_sName, CString(L"PP-Rohr EN 1451"));
}

namespace {
bool IsBold(CWnd& dlg, int id) {
  LOGFONT lf{};
  CFont* font = dlg.GetDlgItem(id) ? dlg.GetDlgItem(id)->GetFont() : nullptr;
  return font && font->GetLogFont(&lf) && lf.lfWeight == FW_BOLD;
}
CString TextOf(CWnd& dlg, int id) {
  CString s;
  dlg.GetDlgItemText(id, s);
  return s;
}
bool IsReadOnly(CWnd& dlg, int id) { return (dlg.GetDlgItem(id)->GetStyle() & ES_READONLY) != 0; }
bool IsShown(CWnd& dlg, int id) { return dlg.GetDlgItem(id)->IsWindowVisible() != FALSE; }
}  // namespace

// The branch dialog in a siphonic section: the entered passage zeta bold, the material-table
// branch zeta read-only, the inner-radius flag hidden; 0 typed returns to the determined value in
// the normal font; "Reset" returns both; OK takes the values back. A picture for review.
TEST(DrainFittingDialog, BranchZetasTypedResetAndTaken) {
  AwConfigScope settings;
  CScriptedDriver driver;
  CUserInteractionDriverScope scope(driver);
  vxNetTeilstrecke section;
  section.setMedium(AW_MED_DRUCKENTWAESSERUNG);
  auto branch = Fitting<Abzweig>(3);
  branch->setTeilstrecke(&section);
  branch->getPassageZeta().determined = 0.3;
  branch->getPassageZeta().setEingegeben(0.45);
  branch->getBranchZeta().determined = 0.9;
  branch->getBranchZeta().source = CZetaWert::kMaterial;
  const std::string png = (std::filesystem::temp_directory_path() / "drainnet-cabzweigdlg.png").string();
  driver.ExpectDialog(CAbzweigDlg::IDD)
      .Do([&](CWnd& w) {
        EXPECT_EQ(TextOf(w, CAbzweigDlg::IDC_PASSAGE), CString(L"0.45"));
        EXPECT_TRUE(IsBold(w, CAbzweigDlg::IDC_PASSAGE));
        EXPECT_EQ(TextOf(w, CAbzweigDlg::IDC_BRANCH), CString(L"0.90"));
        EXPECT_TRUE(IsReadOnly(w, CAbzweigDlg::IDC_BRANCH));
        EXPECT_FALSE(IsBold(w, CAbzweigDlg::IDC_BRANCH));
        EXPECT_FALSE(IsShown(w, CAbzweigDlg::IDC_INNER));
        EXPECT_TRUE(IsShown(w, CAbzweigDlg::IDC_RESET));
        EXPECT_TRUE(w.GetDlgItem(CAbzweigDlg::IDC_RESET)->IsWindowEnabled());
        EXPECT_FALSE(w.GetDlgItem(CAbzweigDlg::IDC_RENAME)->IsWindowEnabled());
        CString why;
        EXPECT_TRUE(AfxSaveWindowPicture(&w, CString(png.c_str()), &why)) << why.ToUtf8();
      })
      .SetText(CAbzweigDlg::IDC_PASSAGE, L"0")
      .Do([&](CWnd& w) { w.GetDlgItem(CAbzweigDlg::IDC_NAME)->SetFocus(); }, L"the passage edit loses the focus")
      .Do([&](CWnd& w) {
        EXPECT_EQ(TextOf(w, CAbzweigDlg::IDC_PASSAGE), CString(L"0.30"));
        EXPECT_FALSE(IsBold(w, CAbzweigDlg::IDC_PASSAGE));
        EXPECT_FALSE(w.GetDlgItem(CAbzweigDlg::IDC_RESET)->IsWindowEnabled());
      })
      .SetText(CAbzweigDlg::IDC_PASSAGE, L"0.55")
      .Press(IDOK);
  EXPECT_EQ(branch->showPropertiesDialog(nullptr), IDOK);
  EXPECT_TRUE(branch->getPassageZeta().isEingegeben());
  EXPECT_DOUBLE_EQ(branch->getPassageZeta().getZeta(), 0.55);
  EXPECT_EQ(branch->getBranchZeta().source, CZetaWert::kMaterial);
  EXPECT_TRUE(std::filesystem::exists(png));

  driver.ExpectDialog(CAbzweigDlg::IDD)
      .Press(CAbzweigDlg::IDC_RESET)
      .Do([&](CWnd& w) {
        EXPECT_EQ(TextOf(w, CAbzweigDlg::IDC_PASSAGE), CString(L"0.30"));
        EXPECT_FALSE(IsBold(w, CAbzweigDlg::IDC_PASSAGE));
      })
      .Press(IDOK);
  EXPECT_EQ(branch->showPropertiesDialog(nullptr), IDOK);
  EXPECT_FALSE(branch->getPassageZeta().isEingegeben());
  EXPECT_DOUBLE_EQ(branch->getPassageZeta().getZeta(), 0.3);

  // In a gravity section the flag is shown, the zetas are not, and Abbrechen keeps the branch.
  section.setMedium(AW_MED_SCHMUTZ);
  driver.ExpectDialog(CAbzweigDlg::IDD)
      .Do([&](CWnd& w) {
        EXPECT_TRUE(IsShown(w, CAbzweigDlg::IDC_INNER));
        EXPECT_FALSE(IsShown(w, CAbzweigDlg::IDC_PASSAGE));
      })
      .Check(CAbzweigDlg::IDC_INNER)
      .Press(IDCANCEL);
  EXPECT_EQ(branch->showPropertiesDialog(nullptr), IDCANCEL);
  EXPECT_EQ(branch->getInnenradius(), 0);
  driver.ExpectDialog(CAbzweigDlg::IDD).Check(CAbzweigDlg::IDC_INNER).Press(IDOK);
  EXPECT_EQ(branch->showPropertiesDialog(nullptr), IDOK);
  EXPECT_EQ(branch->getInnenradius(), 1);
}

// The elbow: "Keine einstellbaren Daten." (2) in a gravity section; the zeta dialog otherwise.
// The double branch: its name reset and its flag.
TEST(DrainFittingDialog, ElbowAndDoubleBranch) {
  AwConfigScope settings;
  CScriptedDriver driver;
  CUserInteractionDriverScope scope(driver);
  vxNetTeilstrecke section;
  section.setMedium(AW_MED_REGEN);
  auto elbow = Fitting<Bogen>(2);
  elbow->setTeilstrecke(&section);
  driver.Answer(IDOK, L"Keine einstellbaren Daten.");
  EXPECT_EQ(elbow->showPropertiesDialog(nullptr), 2);

  section.setMedium(AW_MED_DRUCKENTWAESSERUNG);
  elbow->getZeta().determined = 0.8;
  elbow->getZeta().source = CZetaWert::kReference;
  driver.ExpectDialog(CZetaDlg::IDD)
      .Do([&](CWnd& w) {
        EXPECT_EQ(TextOf(w, CZetaDlg::IDC_ZETA), CString(L"0.80"));
        EXPECT_FALSE(IsBold(w, CZetaDlg::IDC_ZETA));
        EXPECT_FALSE(w.GetDlgItem(CZetaDlg::IDC_RESET)->IsWindowEnabled());
      })
      .SetText(CZetaDlg::IDC_ZETA, L"1,2")
      .Press(IDOK);
  EXPECT_EQ(elbow->showPropertiesDialog(nullptr), IDOK);
  EXPECT_TRUE(elbow->getZeta().isEingegeben());
  EXPECT_DOUBLE_EQ(elbow->getZeta().entered, 1.2);

  auto cross = Fitting<Doppelabzweig>(4);
  cross->setName(L"D7");
  driver.ExpectDialog(CDoppelAbzweigDlg::IDD)
      .Do([&](CWnd& w) { EXPECT_TRUE(TextOf(w, CDoppelAbzweigDlg::IDC_NAME).Find(L"D7") >= 0); })
      .Press(CDoppelAbzweigDlg::IDC_RENAME)
      .Check(CDoppelAbzweigDlg::IDC_INNER)
      .Press(IDOK);
  EXPECT_EQ(cross->showPropertiesDialog(nullptr), IDOK);
  EXPECT_TRUE(cross->getName().IsEmpty());
  EXPECT_EQ(cross->getInnenradius(), 1);
}

// A pipe and a branch on drawn elements and the naming lists through a save and reopen: their
// records read back equal, ezdxf finds VX_AW_BT and VX_AW_MAT with the version 6 first and the
// pipe's insulation key and fixed length in BT, and a name with ';' and '#' comes back whole.
TEST_F(DrainFittingInHost, RecordsAndNamingListsThroughTheDrawing) {
  const CString pipeId = addLine(0.0);
  const CString teeId = addLine(5.0);
  vxFilerTypeArray kinds;
  kinds.Add(Vexaro::ftBauteil);
  kinds.Add(Vexaro::ftMaterial);
  {
    AwRohr pipe(pipeId);
    pipe.setFixedLength(2.5);
    pipe.setHeightDifference(0.0);
    pipe.setDaemmungKey(L"N1");
    ASSERT_TRUE(pipe.saveXData(kinds));
    vxNetTecManager* tec = GetTecManager();
    ASSERT_TRUE(tec && tec->loadFiles());
    vxNetTecFile* file = tec->findTecFile(L"12056");
    ASSERT_NE(file, nullptr);
    Abzweig tee(teeId);
    ASSERT_TRUE(tee.setTecData(file->findNumber(L"404")));  // a fitting is saved with its record
    tee.setInnenradius(1);
    tee.getBranchZeta().setEingegeben(0.7);
    tee.getPassageZeta().setEingegeben(0.25);
    ASSERT_TRUE(tee.saveXData(kinds));
    CBenennungsListen lists;
    AddBenennungEntry(lists, 0, L"Strang A;B", 3);
    AddBenennungEntry(lists, 1, L"EG#1", 2);
    SaveBenennungen(lists);
  }
  ASSERT_TRUE(saveAndReopen("fittings.dxf"));
  AwRohr pipe(pipeId);
  ASSERT_TRUE(pipe.loadXData(kinds));
  EXPECT_TRUE(pipe.hasFixedLength());
  EXPECT_FLOAT_EQ(pipe.getLength(), 2.5);
  EXPECT_TRUE(pipe.isHeightDifferenceGiven());
  EXPECT_EQ(pipe.getHeightDifference(), 0.0);
  EXPECT_EQ(pipe.getDaemmungKey(), CString(L"N1"));
  Abzweig tee(teeId);
  ASSERT_TRUE(tee.loadXData(kinds));
  EXPECT_EQ(tee.getInnenradius(), 1);
  EXPECT_DOUBLE_EQ(tee.getBranchZeta().entered, 0.7);
  EXPECT_DOUBLE_EQ(tee.getPassageZeta().entered, 0.25);
  CBenennungsListen lists;
  LoadBenennungen(lists);
  ASSERT_NE(FindBenennungEntry(lists, 0, 3), nullptr);
  EXPECT_EQ(FindBenennungEntry(lists, 0, 3)->name, CString(L"Strang A;B"));
  ASSERT_NE(FindBenennungEntry(lists, 1, 2), nullptr);
  EXPECT_EQ(FindBenennungEntry(lists, 1, 2)->name, CString(L"EG#1"));
  EXPECT_EQ(lists.list(0).size(), 1u);

  if (!HaveEzdxf()) GTEST_SKIP() << "python3-ezdxf is not installed: the drawing is not read by ezdxf";
  const std::string facts = Output(
      "/usr/bin/python3 -c \"import sys, ezdxf\n"
      "d = ezdxf.readfile(sys.argv[1])\n"
      "for h in sys.argv[2:]:\n"
      "    e = d.entitydb[h]\n"
      "    for app in ('VX_AW_BT', 'VX_AW_MAT'):\n"
      "        tags = e.get_xdata(app)\n"
      "        print(app, tags[0].code, tags[0].value, 'N1' in [t.value for t in tags], 2.5 in [t.value for t in "
      "tags])\n"
      "\" " +
      tempFile("fittings.dxf") + " " + std::string(CStringA(pipeId).GetString()) + " " +
      std::string(CStringA(teeId).GetString()));
  EXPECT_EQ(facts,
            "VX_AW_BT 1071 6 True True\nVX_AW_MAT 1071 6 False False\n"
            "VX_AW_BT 1071 6 False False\nVX_AW_MAT 1071 6 False False\n");
}

// The zeta parameters of the elements: a value counts when its magnitude exceeds 1e-10 and is
// entered; without a counting value the answer is false and the zetas stay as they were.
TEST_F(DrainFittingInHost, ZetaParametersOfTheElements) {
  auto parameters = [&](const CString& id, std::initializer_list<std::pair<const wchar_t*, double>> values) {
    vxAttributeArray attributes;
    for (const auto& [key, value] : values) {
      vxAttribute a;
      a.key = key;
      a.setDouble(value, 22003, 2);
      a.storeNew = true;
      attributes.Add(a);
    }
    ASSERT_TRUE(cad->setAttributeData(CADWrapper::MODULE_ABWASSER, id, attributes, 0, 0));
  };
  const CString elbowId = addLine(0.0), teeId = addLine(5.0), tinyId = addLine(10.0);
  parameters(elbowId, {{L"VX_WW_ZETA", 1.5}});
  parameters(teeId, {{L"VX_WW_ZETA_CONJUNCT_TRANSIT", 0.4}, {L"VX_WW_ZETA_CONJUNCT_BRANCH", 1e-11}});
  parameters(tinyId, {{L"VX_WW_ZETA", -1e-11}});
  Bogen elbow(elbowId);
  ASSERT_TRUE(elbow.readParameterValues());
  EXPECT_TRUE(elbow.getZeta().isEingegeben());
  EXPECT_DOUBLE_EQ(elbow.getZeta().getZeta(), 1.5);
  Abzweig tee(teeId);
  ASSERT_TRUE(tee.readParameterValues());
  EXPECT_DOUBLE_EQ(tee.getPassageZeta().entered, 0.4);
  EXPECT_EQ(tee.getBranchZeta().source, CZetaWert::kUnset);
  Bogen tiny(tinyId);
  EXPECT_FALSE(tiny.readParameterValues());
  EXPECT_EQ(tiny.getZeta().source, CZetaWert::kUnset);
  EXPECT_FALSE(Doppelabzweig(elbowId).readParameterValues());
}

// The framework's connection dialog opens with the drainage template 3003 in this module.
TEST_F(DrainFittingInHost, ConnectionDialogWithTheDrainageTemplate) {
  CScriptedDriver driver;
  CUserInteractionDriverScope scope(driver);
  driver.ExpectDialog(3003).Do([](CWnd& w) {
    CString text;
    w.GetDlgItemText(CAnschlussDialog::IDC_SIZE, text);
    EXPECT_EQ(text, CString(L"DN 100"));
  });
  CAnschlussDialog dialog(nullptr);
  dialog.m_entry.sizeText = L"DN 100";
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);  // NORMAW has no connection variants
}

// The pressures a section's pipe system allows: the shipped PP system's row of the pipe list
// (roughness 1.0 in column 2, usage 768 in column 3) carries no pressures in columns 10 and 11,
// so it is not meant for siphonic drainage (the largest double). A section without pipe allows
// 100000 Pa and the siphonic negative-pressure limit.
TEST_F(DrainFittingInHost, PermissiblePressuresOfThePipeSystem) {
  C12056Config* config = GetAwConfig();
  ASSERT_NE(config, nullptr);
  const double limit = config->siphonic.negativePressureLimit;
  config->siphonic.negativePressureLimit = -75000.0;
  auto pipe = PipeOf(0);
  auto tee = Fitting<Abzweig>(3);
  ASSERT_TRUE(pipe->setTecData(nullptr));
  ASSERT_EQ(pipe->setDimension(70), 70);
  vxNetTeilstrecke section;
  section.addBauteil(pipe.get());
  EXPECT_EQ(section.getPmax(), std::numeric_limits<double>::max());
  EXPECT_EQ(section.getPmin(), std::numeric_limits<double>::max());

  EXPECT_DOUBLE_EQ(pipe->getMaterialTableValue(2), 1.0);
  EXPECT_DOUBLE_EQ(pipe->getMaterialTableValue(3), 768.0);
  EXPECT_EQ(pipe->getMaterialTableValue(11), 0.0);
  EXPECT_EQ(PipeOf(70)->getMaterialTableValue(2), 0.0);  // no size of a pipe system

  vxNetTeilstrecke empty;
  empty.addBauteil(tee.get());
  EXPECT_DOUBLE_EQ(empty.getPmax(), 100000.0);
  EXPECT_DOUBLE_EQ(empty.getPmin(), -75000.0);
  config->siphonic.negativePressureLimit = limit;
}

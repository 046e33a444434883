// The apparatus, the lifting plant, the hose and the end pieces and vents: their technical data,
// records and old records, calculation values against hand-worked figures, dimensions and labels;
// the project properties of a component.
#include <gtest/gtest.h>

#include <cstdio>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <corebase/vxAttribute.h>
#include <netcommon/StListe.h>
#include <netframework/LabelInfo.h>
#include <netframework/RodeVuzeSystem.h>
#include <netframework/vxDbXDataFiler.h>
#include <netframework/vxNetTecManager.h>

#include "DrainHostFixture.h"
#include "drainnet/Apparat.h"
#include "drainnet/AwEndstuecke.h"
#include "drainnet/DrainModule.h"
#include "drainnet/FluxContainer.h"
#include "drainnet/Pumpe.h"
#include "drainnet/Schlauch.h"
#include "drainnet/TypeCodes.h"
#include "netframework/model/NetModel.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetFliessweg.h"
#include "netmodel/vxNetTeilstrecke.h"

namespace inlineparts_test {

// A pipe with a length, a height difference, a dimension record and connections at the points.
class TestPipe : public AwBauteilFrame {
 public:
  TestPipe(double length, double height, std::initializer_list<vxBasePoint3d> points, int dn = 0)
      : AwBauteilFrame(CString(), AW_ROHR), m_length(length), m_height(height) {
    for (const vxBasePoint3d& p : points) {
      auto* c = new vxNetAnschluss;
      c->position = p;
      addAnschluss(c);
    }
    m_dim.DN = dn;
    m_dim.di = dn;
  }
  double getLength() const override { return m_length; }
  double getHeightDifference() const override { return m_height; }
  SDim* getConnectionDimension(vxNetBauteil*) override { return &m_dim; }
  SDim m_dim;

 private:
  double m_length, m_height;
};

class TestElbow : public AwBauteilFrame {
 public:
  explicit TestElbow(vxBasePoint3d at, int dn = 0) : AwBauteilFrame(CString(), AW_BOGEN) {
    auto* c = new vxNetAnschluss;
    c->position = at;
    addAnschluss(c);
    m_dim.DN = dn;
  }
  int getAngle() const override { return 90; }
  SDim* getConnectionDimension(vxNetBauteil*) override { return &m_dim; }
  SDim m_dim;
};

// Two components joined at connection a of the first and b of the second.
void Join(vxNetBauteil& first, int a, vxNetBauteil& second, int b) {
  while (first.getAnschlussCount() <= a) first.addAnschluss(new vxNetAnschluss);
  while (second.getAnschlussCount() <= b) second.addAnschluss(new vxNetAnschluss);
  first.setConnectedBauteil(a, &second);
  second.setConnectedBauteil(b, &first);
}

void Put(vxNetTeilstrecke* section, std::initializer_list<vxNetBauteil*> parts) {
  for (vxNetBauteil* c : parts) {
    section->addBauteil(c);
    c->setTeilstrecke(section);
  }
}

// The BT (or other) record the component writes, read into a fresh one.
template <class T>
bool RoundTrip(T& from, T& to, Vexaro::FilerType kind, const wchar_t* app) {
  vxResbufList list;
  list.AddString(kXdAppName, app);
  {
    vxDbXDataFiler w(kind, &list);
    if (!from.writeBauteilXData(w)) return false;
  }
  vxDbXDataFiler r(kind, &list);
  return to.readXData(r);
}

bool Legacy(vxNetBauteil& target, const std::vector<uint8_t>& bytes) {
  vxResbufList& list = target.getLegacyList();
  list.Empty();
  list.AddString(kXdAppName, L"Vexaro_12056");
  list.AddBinary(kXdBinary, bytes.data(), static_cast<short>(bytes.size()));
  return target.readLegacyXData();
}

vxAttribute Label(vxNetBauteil& c, const wchar_t* key) {
  vxAttribute a;
  a.key = key;
  EXPECT_TRUE(c.fillLabelAttribute(a)) << CStringA(key).GetString();
  return a;
}

const vxReportUtilReport* Titled(const CurrentReportsScope& reports, const wchar_t* title) {
  for (INT_PTR i = 0; i < reports.reports.GetSize(); ++i)
    if (reports.reports[i]->title.Find(title) >= 0) return reports.reports[i];
  return nullptr;
}

// The subtype by identifier (exact) or short code (case ignored, "RÖ" too), "RABZ" in capitals
// only, the tags that end a section or open a manhole, and the medium of the pressure transition.
TEST(DrainApparat, SubtypeFromTechnicalData) {
  const TestTecFile tec("apparat.tec",
                        "#HER Standard\r\n#VER 1\r\n\r\n"
                        "#NUM 1\r\n#BEZ Uebergang\r\n#TYP Apparat\r\n#STP PressureTransition\r\n#BLK A1*\r\n#END\r\n"
                        "#NUM 2\r\n#BEZ Uebergang mit Trennung\r\n#TYP Apparat\r\n#STP PressureTransition\r\n"
                        "#BLK A2*\r\n#DRT 1\r\n#END\r\n"
                        "#NUM 3\r\n#BEZ Reinigung\r\n#TYP Apparat\r\n#KEN r\xf6\r\n#BLK A3*\r\n#END\r\n"
                        "#NUM 4\r\n#BEZ Rohrabzweig\r\n#TYP Apparat\r\n#KEN RABZ-1\r\n#BLK A4*\r\n#END\r\n"
                        "#NUM 5\r\n#BEZ rohrabzweig\r\n#TYP Apparat\r\n#KEN rabz\r\n#BLK A5*\r\n#END\r\n"
                        "#NUM 6\r\n#BEZ Schacht\r\n#TYP Apparat\r\n#STP SewerClosed\r\n#BLK A6*\r\n#OFS 1\r\n#END\r\n"
                        "#NUM 7\r\n#BEZ Unbekannt\r\n#TYP Apparat\r\n#STP Sewer\r\n#BLK A7*\r\n#END\r\n"
                        "#NUM 8\r\n#BEZ Trennung\r\n#TYP Apparat\r\n#KEN ueb\r\n#BLK A8*\r\n#ZTA 0.7\r\n#END\r\n"
                        "#NUM 9\r\n#BEZ Entspannung\r\n#TYP Apparat\r\n#KEN XX\r\n#BLK A9*\r\n#DRE 1\r\n#ZTA 1.5\r\n"
                        "#DMW 0\r\n#END\r\n");
  const struct {
    const wchar_t* number;
    int32_t subType;
    bool sectionBreak;
    bool noMaterial;
    const wchar_t* key;
  } cases[] = {
      {L"1", AW_APP_DRUCKUEBERGANG, false, false, L"VX_WW_APPARATUS_PRESSURE_JUNCTION"},
      {L"2", AW_APP_DRUCKUEBERGANG, true, false, L"VX_WW_APPARATUS_PRESSURE_JUNCTION"},
      {L"3", AW_APP_REINIGUNG, false, false, L"VX_WW_APPARATUS"},
      {L"4", -1, false, true, L"VX_WW_APPARATUS"},
      {L"5", -1, false, false, L"VX_WW_APPARATUS"},
      {L"6", AW_APP_SCHACHT_OFFEN, false, false, L"VX_WW_APPARATUS"},
      {L"7", -1, false, false, L"VX_WW_APPARATUS"},
      {L"8", AW_APP_TRENNUNG, false, false, L"VX_WW_APPARATUS"},
      // "#DMW 0" after "#DRE" clears the break again: the entries count in file order.
      {L"9", AW_APP_ENTSPANNUNG, false, false, L"VX_WW_APPARATUS"},
  };
  for (const auto& c : cases) {
    Apparat a(L"");
    ASSERT_NE(tec.record(c.number), nullptr) << CStringA(c.number).GetString();
    EXPECT_TRUE(a.setTecData(tec.record(c.number)));
    EXPECT_EQ(a.getSubType(), c.subType) << CStringA(c.number).GetString();
    EXPECT_EQ(a.hasSectionBreak(), c.sectionBreak) << CStringA(c.number).GetString();
    EXPECT_EQ(a.hasNoMaterial(), c.noMaterial) << CStringA(c.number).GetString();
    EXPECT_EQ(a.getLabelElementKey(), CString(c.key));
    a.setMedium(AW_MED_ABWASSERLEITUNG);
    a.initMedium();
    EXPECT_EQ(a.getMedium(), c.subType == AW_APP_DRUCKUEBERGANG ? AW_MED_REGEN : AW_MED_ABWASSERLEITUNG);
    // Data-set name and material file from the record.
    EXPECT_EQ(a.getMmdFileName(), tec.record(c.number)->getMmtKey());
    EXPECT_FALSE(a.getDataSetName().IsEmpty());
  }
  // "RABZ": no lines of its own; another apparatus its generic line; without a pipe system none.
  Apparat branchPiece(L""), plain(L"");
  branchPiece.setTecData(tec.record(L"4"));
  plain.setTecData(tec.record(L"5"));
  branchPiece.getStueckliste().AddMMDArtikel(1.0f, L"Stck", L"", L"", L"1", L"x", L"", 0, L"ee", 0);
  EXPECT_FALSE(branchPiece.determineMaterial());
  EXPECT_EQ(branchPiece.getStueckliste().GetSize(), 0);
  EXPECT_FALSE(plain.determineMaterial());
  CRodeVuzeSystem system(L"DIN1986");
  branchPiece.setMaterialTable(&system);
  plain.setMaterialTable(&system);
  EXPECT_TRUE(branchPiece.determineMaterial());
  EXPECT_EQ(branchPiece.getStueckliste().GetSize(), 0);
  EXPECT_TRUE(plain.determineMaterial());
  ASSERT_EQ(plain.getStueckliste().GetSize(), 1);
  EXPECT_EQ(plain.getStueckliste()[0]->articleKey, CString(L"ee"));
  // The separation calculates with zeta 0 whatever the record says; the relief takes its "#ZTA".
  Apparat separation(L"");
  separation.setTecData(tec.record(L"8"));
  separation.getTsDaten().zetaSum = 5.0;
  separation.prepareCalculation();
  EXPECT_EQ(separation.getTsDaten().zetaSum, 0.0);
  EXPECT_EQ(separation.getZeta().getZeta(), 0.0);
  Apparat relief(L"");
  relief.setTecData(tec.record(L"9"));
  EXPECT_DOUBLE_EQ(relief.getZeta().entered, 1.5);
  // A transition without a component at connection 1 keeps the zeta sum it had.
  relief.getTsDaten().zetaSum = 2.5;
  relief.prepareCalculation();
  EXPECT_EQ(relief.getTsDaten().zetaSum, 2.5);
  // An open manhole and a grease separator mark the calculation data.
  Apparat manhole(L"");
  manhole.setTecData(tec.record(L"6"));
  manhole.prepareCalculation();
  EXPECT_EQ(manhole.getTsDaten().apparatus[0], 1);
  EXPECT_EQ(manhole.getTsDaten().apparatus[1], 0);
  Apparat grease(L"");
  grease.setSubType(AW_APP_FETTABSCHEIDER);
  grease.prepareCalculation();
  EXPECT_EQ(grease.getTsDaten().apparatus[0], 0);
  EXPECT_EQ(grease.getTsDaten().apparatus[1], 1);
  EXPECT_DOUBLE_EQ(grease.getTsDaten().zetaSum, 0.0);  // unset zeta
}

// BT carries the stored value, the entered zeta and the installation name; the pressure
// transition keeps no TS record; the old record of 168, 4 or 1 bytes, texts read within their 80
// bytes; a name of 80 characters or more cut to 79.
TEST(DrainApparat, RecordsAndOldRecords) {
  Apparat a(L"");
  a.setAnlagenName(L"Anlage Dach");
  a.getZeta().setEingegeben(1.25);
  Apparat back(L"");
  ASSERT_TRUE(RoundTrip(a, back, Vexaro::ftBauteil, L"VX_AW_BT"));
  EXPECT_EQ(back.getAnlagenName(), CString(L"Anlage Dach"));
  EXPECT_DOUBLE_EQ(back.getZeta().entered, 1.25);

  Apparat junction(L"");
  junction.setSubType(AW_APP_DRUCKUEBERGANG);
  vxResbufList ts;
  ts.AddString(kXdAppName, L"VX_AW_TS");
  vxDbXDataFiler w(Vexaro::ftTeilstrecke, &ts);
  EXPECT_TRUE(junction.writeBauteilXData(w));
  EXPECT_EQ(ts.Head()->rbnext, nullptr);  // nothing after the application name
  vxDbXDataFiler r(Vexaro::ftTeilstrecke, &ts);
  EXPECT_TRUE(junction.readXData(r));

  std::vector<uint8_t> old(168, 0);
  const float zeta = 0.85f;
  std::memcpy(old.data(), &zeta, 4);
  std::memcpy(old.data() + 4, "frei", 4);
  std::memset(old.data() + 84, 'N', 80);  // fills its field without a zero
  old[164] = 7;
  Apparat fromOld(L"");
  ASSERT_TRUE(Legacy(fromOld, old));
  EXPECT_FLOAT_EQ(fromOld.getLegacyZeta(), 0.85f);
  EXPECT_DOUBLE_EQ(fromOld.getZeta().entered, static_cast<double>(0.85f));
  EXPECT_EQ(fromOld.getReservedText(), CString(L"frei"));
  EXPECT_EQ(fromOld.getAnlagenName(), CString(std::string(79, 'N').c_str()));
  EXPECT_EQ(fromOld.getStoredValue(), 7);

  // A stored zeta that is no number or above 100 is no entered zeta.
  for (const double stored : {std::nan(""), 120.0}) {
    Apparat from(L""), to(L"");
    from.getZeta().entered = stored;
    ASSERT_TRUE(RoundTrip(from, to, Vexaro::ftBauteil, L"VX_AW_BT"));
    EXPECT_EQ(to.getZeta().entered, -1.0) << stored;
  }

  const struct {
    size_t size;
    bool read;
    double zeta;
  } sizes[] = {{4, true, 0.85}, {1, true, -1.0}, {5, false, 9.0}, {167, false, 9.0}};
  for (const auto& s : sizes) {
    Apparat b(L"");
    b.getZeta().setEingegeben(9.0);
    std::vector<uint8_t> bytes(s.size, 0);
    if (s.size >= 4) std::memcpy(bytes.data(), &zeta, 4);
    EXPECT_EQ(Legacy(b, bytes), s.read) << s.size;
    EXPECT_NEAR(b.getZeta().entered, s.zeta, 1e-6) << s.size;
  }
}

// The installation label, the zeta label in and outside a siphonic section, and the dimension text
// from the pipes at both connections.
TEST(DrainApparat, LabelsAndDimensionText) {
  Apparat a(L"");
  EXPECT_EQ(Label(a, L"VX_WW_SYSTEM_NAME").text, TranslateModuleText(L"<Unbenannte Anlage>"));
  a.setAnlagenName(L"Nord");
  EXPECT_EQ(Label(a, L"BEZ").text, CString(L"Nord"));
  a.getZeta().setEingegeben(1.3);
  vxNetContainer container;
  vxNetTeilstrecke* s = container.createTeilstrecke();
  Put(s, {&a});
  s->setMedium(AW_MED_REGEN | AW_MED_ABWASSERLEITUNG);
  EXPECT_EQ(Label(a, L"VX_WW_ZETA").dblValue, 0.0);
  s->setMedium(AW_MED_DRUCKENTWAESSERUNG);
  EXPECT_DOUBLE_EQ(Label(a, L"VX_WW_ZETA").dblValue, 1.3);

  const struct {
    int dn0, dn1;
    const wchar_t* text;
  } cases[] = {{100, 125, L"DN 100/125"}, {100, 100, L"DN 100"}};
  for (const auto& c : cases) {
    Apparat between(L"");
    TestPipe p0(1.0, 0.0, {}, c.dn0), p1(1.0, 0.0, {}, c.dn1);
    Join(between, 0, p0, 1);
    Join(between, 1, p1, 0);
    CString text;
    EXPECT_EQ(between.getDimensionText(text), c.dn0);
    EXPECT_EQ(text, CString(c.text));
  }
  // The label tables: the apparatus and its eleven kinds, the relief with zeta and installation.
  CLabelInfoArmaturList& list = Apparat::getLabelInfoList();
  ASSERT_EQ(list.GetSize(), 12);
  EXPECT_EQ(&list, &Apparat::getLabelInfoList());
  const LabelInfoArmatur* relief = list.GetAt(1 + AW_APP_ENTSPANNUNG - AW_APP_BRANDSCHUTZ);
  EXPECT_TRUE(relief->listsSubType(AW_APP_ENTSPANNUNG));
  EXPECT_GE(relief->findItem(L"VX_WW_ZETA"), 0);
  EXPECT_GE(relief->findItem(L"VX_WW_SYSTEM_NAME"), 0);
  EXPECT_LT(list.GetAt(1)->findItem(L"VX_WW_ZETA"), 0);  // the fire collar has none
}

// The lifting plant worked by hand: a pressure pipe of 2.0 m rising 0.5 m, 3.5 m rising 3.5 m to
// the highest point and 6.0 m falling 0.2 m: Hgeo = 4.0 m. 2.5 l/s in DN 80 (di 80 mm), water
// 1000 kg/m³, ν 1.31e-6 m²/s, k 0.1 mm: v = 0.4974 m/s, Re = 30,373, λ = 0.02647 (Colebrook),
// R = 40.92 Pa/m, Hr = 40.92 × 11.5 / 9810 = 0.0480 m; two 90° elbows, a non-return and a gate
// valve (Σζ 3.7) with 500 v² = 123.68 Pa, and the outlet's velocity head 500 v²:
// Ha = (3.7 + 1) × 123.68 / 9810 = 0.0593 m; Htot = 4.0 + 0.0480 + 0.0593 = 4.1072 m.
TEST(DrainPumpe, PressurePipeWorkedByHand) {
  AwConfigScope settings;
  settings.config.drawingType = 0;  // a plan: the height along Z
  vxNetContainer container;
  vxNetTeilstrecke* s = container.createTeilstrecke();
  TestPipe pipe1(2.0, 0.5, {{0, 0, 0}, {2, 0, 0.5}});
  Apparat gate(L""), check(L"");
  gate.setSubType(AW_APP_ABSPERRSCHIEBER);
  check.setSubType(AW_APP_RUECKFLUSS);
  TestElbow elbow1({2, 0, 0.5});
  TestPipe pipe2(3.5, 3.5, {{2, 0, 0.5}, {2, 0, 4.0}});
  TestElbow elbow2({2, 0, 4.0});
  TestPipe pipe3(6.0, 0.2, {{2, 0, 4.0}, {8, 0, 3.8}});
  Pumpe pump(L"");
  pump.addAnschluss(new vxNetAnschluss);
  // From the network start to the pump, which ends its section.
  Put(s, {&pipe3, &elbow2, &pipe2, &elbow1, &gate, &check, &pipe1, &pump});
  s->setMedium(AW_MED_SCHMUTZ | AW_MED_ABWASSERLEITUNG | AW_MED_DRUCKLEITUNG);
  s->getTsDaten().setDimension(80, 80.0);
  s->getTsDaten().qp = s->getTsDaten().qCombined = 2.5f;
  vxNetFliessweg* path = container.createFliessweg();
  path->addTeilstrecke(s);
  s->setFliessweg(path);
  pump.setFlowMode(0);
  pump.setGivenFlow(2.5);

  CalculatePressurePipe(s);
  EXPECT_NEAR(pump.getHgeo(), 4.0, 1e-9);
  EXPECT_NEAR(s->getTsDaten().velocity, 0.4974, 0.0001);
  EXPECT_NEAR(s->getTsDaten().frictionGradient, 40.92, 0.02);
  EXPECT_NEAR(s->getTsDaten().zetaSum, 3.7, 1e-9);
  EXPECT_NEAR(pump.getHr(), 0.0480, 0.0001);
  EXPECT_NEAR(pump.getHa(), 0.0593, 0.0001);
  EXPECT_NEAR(pump.getHtot(), 4.1072, 0.0002);
  // In head mode 1 the pumping head is Htot after every preparation: no head line.
  EXPECT_NEAR(pump.getHead(), pump.getHtot(), 1e-12);
  {
    CurrentReportsScope none;
    EXPECT_TRUE(pump.checkPumpData().IsEmpty());
    EXPECT_EQ(none.reports.GetSize(), 0);
  }

  const struct {
    double head;
    bool htotLine, hgeoLine;
  } heads[] = {{4.05, true, false}, {3.9, false, true}, {4.2, false, false}};
  for (const auto& h : heads) {
    CurrentReportsScope each;
    pump.setHeadMode(0);
    pump.setHead(h.head);
    pump.prepareCalculation();
    const CString text = pump.checkPumpData();
    EXPECT_EQ(text.Find(L"errechnete Gesamtförderhöhe von 4.11") >= 0, h.htotLine) << h.head;
    EXPECT_EQ(text.Find(L"statische Förderhöhe von 4.00") >= 0, h.hgeoLine) << h.head;
    EXPECT_EQ(each.count(L"Unzureichende Förderdaten Hebeanlage/Pumpe"), h.htotLine || h.hgeoLine ? 1 : 0);
    EXPECT_EQ(each.count(L"Belüftungsventil"), 0);
  }
}

// A pressure line of two sections after the pump (towards the outlet) and a gravity section beyond:
// the friction and fitting losses of both pressure sections count, the gravity one's not. By hand:
// 2.5 l/s in DN 80 as above (v 0.4974 m/s, R 40.92 Pa/m, 500 v² = 123.68 Pa): pipes of 3.0 m and
// 5.0 m, Hr = 40.92 × 8.0 / 9810 = 0.0334 m; one 90° elbow (ζ 0.5) in the outer section and the
// outlet: Ha = (0.5 + 1) × 123.68 / 9810 = 0.0189 m.
TEST(DrainPumpe, PressureLineOverItsSections) {
  AwConfigScope settings;
  vxNetContainer container;
  vxNetTeilstrecke* gravity = container.createTeilstrecke();
  vxNetTeilstrecke* outer = container.createTeilstrecke();
  vxNetTeilstrecke* own = container.createTeilstrecke();
  TestPipe beyond(20.0, 0.0, {}), far(5.0, 0.0, {}), near(3.0, 0.0, {});
  TestElbow elbow({0, 0, 0});
  Pumpe pump(L"");
  pump.addAnschluss(new vxNetAnschluss);
  Put(gravity, {&beyond});
  Put(outer, {&far, &elbow});
  Put(own, {&near, &pump});
  gravity->setMedium(AW_MED_SCHMUTZ);
  for (vxNetTeilstrecke* s : {outer, own}) s->setMedium(AW_MED_SCHMUTZ | AW_MED_DRUCKLEITUNG);
  for (vxNetTeilstrecke* s : {gravity, outer, own}) {
    s->getTsDaten().setDimension(80, 80.0);
    s->getTsDaten().qp = s->getTsDaten().qCombined = 2.5f;
  }
  vxNetFliessweg* path = container.createFliessweg();
  for (vxNetTeilstrecke* s : {gravity, outer, own}) {
    path->addTeilstrecke(s);
    s->setFliessweg(path);
  }
  pump.setFlowMode(0);
  pump.setGivenFlow(2.5);
  CalculatePressurePipe(own);
  EXPECT_NEAR(pump.getHr(), 0.0334, 0.0001);
  EXPECT_NEAR(pump.getHa(), 0.0189, 0.0001);
  // No pressure-line or vent size set (-1): the label shows the line's DN 80 and no vent size.
  EXPECT_EQ(pump.getPressureDn(), -1);
  EXPECT_EQ(Label(pump, L"VX_WW_ELEMENT_DN").intValue, 80);
  EXPECT_EQ(Label(pump, L"VX_WW_DN_VENT").intValue, 0);
}

// A pressure pipe without connection points never reaches a highest point: Hgeo sums all its
// pipes, over the sections marked as pressure pipe up to the first that is not; outside a flow
// path there is no static head.
TEST(DrainPumpe, StaticHeadWithoutHighestPoint) {
  vxNetContainer container;
  vxNetTeilstrecke* gravity = container.createTeilstrecke();
  vxNetTeilstrecke* outer = container.createTeilstrecke();
  vxNetTeilstrecke* own = container.createTeilstrecke();
  TestPipe beyond(1.0, 9.0, {}), far(4.0, 1.5, {}), near(2.0, 0.25, {});
  Pumpe pump(L"");
  Put(gravity, {&beyond});
  Put(outer, {&far});
  Put(own, {&near, &pump});
  gravity->setMedium(AW_MED_SCHMUTZ);
  for (vxNetTeilstrecke* s : {outer, own}) s->setMedium(AW_MED_SCHMUTZ | AW_MED_DRUCKLEITUNG);
  EXPECT_FALSE(pump.calculateStaticHead());
  vxNetFliessweg* path = container.createFliessweg();
  for (vxNetTeilstrecke* s : {gravity, outer, own}) {
    path->addTeilstrecke(s);
    s->setFliessweg(path);
  }
  EXPECT_TRUE(pump.calculateStaticHead());
  EXPECT_DOUBLE_EQ(pump.getHgeo(), 1.75);
}

// The checks by case: the flow line in flow mode 0 only, equal heads after rounding, Hgeo above the
// head hiding the Htot line, the valve line under its own title, the minimum-DN warning.
TEST(DrainPumpe, ChecksByCase) {
  AwConfigScope settings;
  const struct {
    const char* name;
    int16_t flowMode;
    double given, determined;
    double head, hgeo, hr;
    bool valve;
    const wchar_t* lines[3];
    const wchar_t* titles[2];
  } cases[] = {
      {"given flow short",
       0,
       2.0,
       2.5,
       5.0,
       1.0,
       0.0,
       false,
       {L"Fördermenge von 2.00 ist nicht ausreichend um den Bedarf von 2.50"},
       {L"Unzureichende Förderdaten Hebeanlage/Pumpe"}},
      {"determined flow", 1, 2.0, 2.5, 5.0, 1.0, 0.0, false, {}, {}},
      {"equal after rounding", 0, 3.0, 0.0, 4.0004, 4.0005, 0.0, false, {}, {}},
      {"hgeo hides htot",
       0,
       3.0,
       0.0,
       3.0,
       3.5,
       1.0,
       false,
       {L"statische Förderhöhe von 3.50"},
       {L"Unzureichende Förderdaten Hebeanlage/Pumpe"}},
      {"valve alone",
       0,
       3.0,
       0.0,
       5.0,
       1.0,
       0.0,
       true,
       {L"Eine Belüftung mittels Belüftungsventil ist nicht zulässig.", L"Siehe EN 12056-4:2000"},
       {L"Unzulässige Bauteilanordnung Belüftungsventil"}},
  };
  for (const auto& c : cases) {
    CurrentReportsScope reports;
    vxNetContainer container;
    vxNetTeilstrecke* s = container.createTeilstrecke();
    Pumpe pump(L"");
    Belueftungsventil valve(L"");
    if (c.valve) Put(s, {&valve});
    Put(s, {&pump});
    pump.setFlowMode(c.flowMode);
    pump.setGivenFlow(c.given);
    pump.setHeadMode(0);
    pump.setHead(c.head);
    pump.setHgeo(c.hgeo);
    pump.setPressurePipeHeads(c.hr, 0.0, 0.0);
    pump.prepareCalculation();
    pump.setDeterminedFlow(c.determined);
    const CString text = pump.checkPumpData();
    int expectedLines = 0;
    for (const wchar_t* line : c.lines)
      if (line) {
        ++expectedLines;
        EXPECT_GE(text.Find(line), 0) << c.name << "\n" << CStringA(text).GetString();
      }
    EXPECT_EQ(text.IsEmpty(), expectedLines == 0) << c.name << "\n" << CStringA(text).GetString();
    if (expectedLines) {
      EXPECT_EQ(text.Find(L"Hebeanlage/Pumpe (Bauteil 0):\n"), 0) << c.name;
    }
    EXPECT_EQ(text.Find(L"Gesamtförderhöhe"), -1) << c.name;
    int titles = 0;
    for (const wchar_t* title : c.titles)
      if (title) {
        ++titles;
        EXPECT_EQ(reports.count(title), 1) << c.name;
        EXPECT_EQ(Titled(reports, title)->kind, 0);
        EXPECT_EQ(Titled(reports, title)->level, 3);
      }
    EXPECT_EQ(reports.reports.GetSize(), titles) << c.name;
  }

  // "#BDN 100" of the record against a DN 80 pressure line: the warning of EN 12056-4 Table 2.
  CurrentReportsScope reports;
  const TestTecFile tec("pumpe.tec",
                        "#HER Standard\r\n#VER 1\r\n\r\n#NUM 1\r\n#BEZ Hebeanlage\r\n#TYP Pumpe\r\n#BLK P*\r\n"
                        "#BDN 100\r\n#FHO 6.5\r\n#QFO 3.2\r\n#END\r\n");
  vxNetContainer container;
  vxNetTeilstrecke* s = container.createTeilstrecke();
  s->setNumber(4);
  s->getTsDaten().setDimension(80, 80.0);
  Pumpe pump(L"");
  Put(s, {&pump});
  ASSERT_TRUE(pump.setTecData(tec.record(L"1")));
  EXPECT_EQ(pump.getMinDn(), 100);
  EXPECT_EQ(pump.getHeadMode(), 0);
  EXPECT_DOUBLE_EQ(pump.getHead(), 6.5);
  EXPECT_EQ(pump.getFlowMode(), 0);
  EXPECT_DOUBLE_EQ(pump.getFlow(), 3.2);
  pump.prepareCalculation();
  EXPECT_TRUE(pump.checkPumpData().IsEmpty());
  const vxReportUtilReport* warning = Titled(reports, L"Unterschreitung der Mindestanschlussdimension");
  ASSERT_NE(warning, nullptr);
  EXPECT_EQ(warning->kind, 1);
  EXPECT_GE(warning->text.Find(L"Druckleitung Nr.4 unterschreitet mit DN80 die nach EN 12056-4:2000, Tabelle 2 "
                               L"vorgesehene Mindestdimension von DN100."),
            0)
      << CStringA(warning->text).GetString();
}

// The flow arriving from the incoming sections: 1.6 l/s waste water and 0.9 l/s rain water give
// 2.5 l/s of kind 1 | 2 | 64; the given flow in flow mode 0; the records and the old records.
TEST(DrainPumpe, PartialFlowRecordsAndOldRecords) {
  AwConfigScope settings;
  vxNetContainer container;
  vxNetTeilstrecke* s = container.createTeilstrecke();
  vxNetTeilstrecke* foul = container.createTeilstrecke();
  vxNetTeilstrecke* rain = container.createTeilstrecke();
  foul->setMedium(AW_MED_SCHMUTZ);
  foul->getTsDaten().qtot = 1.6f;
  rain->setMedium(AW_MED_REGEN);
  rain->getTsDaten().qr = 0.9f;
  s->addUpstream(foul);
  s->addUpstream(rain);
  Pumpe pump(L"");
  Put(s, {&pump});
  pump.setSimultaneity(50);
  FluxContainer flux;
  flux.addFlux(0, AW_FLUX_DU, 4.0, 2.0);
  EXPECT_EQ(pump.addPartialFlux(flux, 3), 1);
  ASSERT_EQ(flux.GetSize(), 1);
  EXPECT_EQ(flux.GetAt(0)->flags, AW_FLUX_SCHMUTZWASSER | AW_FLUX_REGENWASSER | AW_FLUX_PUMPE);
  EXPECT_EQ(flux.GetAt(0)->buildType, 3);
  EXPECT_NEAR(flux.GetAt(0)->flow, 2.5, 1e-6);
  EXPECT_NEAR(flux.GetAt(0)->maxFlow, 2.5, 1e-6);
  pump.setFlowMode(0);
  pump.setGivenFlow(4.0);
  pump.addPartialFlux(flux, 0);
  EXPECT_DOUBLE_EQ(flux.GetAt(0)->flow, 4.0);
  EXPECT_EQ(pump.getSimultaneity(), 50);

  pump.setPressureDn(100);
  pump.setVentDn(70);
  pump.setHead(7.25);
  pump.setHeadMode(0);
  Pumpe back(L"");
  ASSERT_TRUE(RoundTrip(pump, back, Vexaro::ftBauteil, L"VX_AW_BT"));
  EXPECT_DOUBLE_EQ(back.getHead(), 7.25);
  EXPECT_DOUBLE_EQ(back.getGivenFlow(), 4.0);
  EXPECT_EQ(back.getFlowMode(), 0);
  EXPECT_EQ(back.getSimultaneity(), 50);
  EXPECT_EQ(back.getPressureDn(), 100);
  EXPECT_EQ(back.getVentDn(), 70);
  EXPECT_EQ(back.getHeadMode(), 0);
  EXPECT_TRUE(back.hasSectionBreak());

  std::vector<uint8_t> old(24, 0);
  const double head = 3.5, flow = 1.25;
  std::memcpy(old.data(), &head, 8);
  std::memcpy(old.data() + 8, &flow, 8);
  const int16_t values[4] = {0, 80, 100, 50};
  std::memcpy(old.data() + 16, values, 8);
  Pumpe fromOld(L"");
  ASSERT_TRUE(Legacy(fromOld, old));
  EXPECT_DOUBLE_EQ(fromOld.getHead(), 3.5);
  EXPECT_DOUBLE_EQ(fromOld.getGivenFlow(), 1.25);
  EXPECT_EQ(fromOld.getFlowMode(), 0);
  EXPECT_EQ(fromOld.getSimultaneity(), 80);
  EXPECT_EQ(fromOld.getPressureDn(), 100);
  EXPECT_EQ(fromOld.getVentDn(), 50);
  Pumpe short16(L"");
  old.resize(16);
  ASSERT_TRUE(Legacy(short16, old));
  EXPECT_DOUBLE_EQ(short16.getHead(), 3.5);
  EXPECT_EQ(short16.getSimultaneity(), 100);
  old.resize(20);
  EXPECT_FALSE(Legacy(short16, old));
}

// Variants DN 40 (zeta 0.5) and 50 (0.6): the hose of DN 50 calculates with 0.6 at a DN 50 pipe,
// 0.6 + 0.3 = 0.9 at a DN 70 pipe, again 0.9 after a second preparation; the size steps over the
// variants 40, 50 and 70.
TEST(DrainSchlauch, VariantsAndCalculationZeta) {
  const TestTecFile tec(
      "schlauch.tec",
      "#HER Standard\r\n#VER 1\r\n\r\n"
      "#NUM 1\r\n#BEZ Schlauch\r\n#TYP Schlauch\r\n#BLK S1*\r\n#DIT 50:44.0\r\n#ZTD 50:0.6\r\n"
      "#DIT 40:36.0\r\n#ZTD 40:0.5\r\n#LAE 0.6\r\n#END\r\n"
      "#NUM 2\r\n#BEZ Schlauch 3\r\n#TYP Schlauch\r\n#BLK S2*\r\n#DIT 40:36.0\r\n#ZTD 40:0.5\r\n"
      "#DIT 50:44.0\r\n#ZTD 50:0.6\r\n#DIT 70:63.0\r\n#ZTD 70:0.7\r\n#END\r\n"
      "#NUM 3\r\n#BEZ Schlauch ohne Durchmesser\r\n#TYP Schlauch\r\n#BLK S3*\r\n#ZTD 50:0.6\r\n#END\r\n");
  const struct {
    int pipeDn;
    double zeta;
  } cases[] = {{50, 0.6}, {70, 0.9}};
  for (const auto& c : cases) {
    Schlauch hose(L"");
    ASSERT_TRUE(hose.setTecData(tec.record(L"1")));
    EXPECT_EQ(hose.getDnListText(), CString(L"|40|50"));  // sorted by DN
    EXPECT_DOUBLE_EQ(hose.getLength(), 0.6);
    hose.setDn(50);
    TestPipe pipe(1.0, 0.0, {}, c.pipeDn);
    Join(hose, 1, pipe, 0);
    for (int pass = 0; pass < 2; ++pass) {
      hose.prepareCalculation();
      EXPECT_NEAR(hose.getTsDaten().zetaSum, c.zeta, 1e-9) << c.pipeDn << " pass " << pass;
      EXPECT_FLOAT_EQ(hose.getTsDaten().innerDiameter, 44.0f);
    }
    EXPECT_DOUBLE_EQ(hose.getZeta(), 0.6);  // the hose's own zeta stays
  }

  Schlauch hose(L"");
  hose.setTecData(tec.record(L"2"));
  const struct {
    bool larger;
    int dn, result;
  } steps[] = {{true, 45, 50}, {true, 70, 70}, {true, 80, 80}, {false, 45, 40}, {false, 30, 30}, {false, 70, 50}};
  for (const auto& s : steps) {
    EXPECT_EQ(s.larger ? hose.setNextLargerDn(s.dn) : hose.setNextSmallerDn(s.dn), s.result) << s.larger << " " << s.dn;
    EXPECT_EQ(hose.getDn(), s.result);
  }
  EXPECT_TRUE(hose.setDnIfAvailable(70));
  EXPECT_EQ(hose.getDn(), 70);
  EXPECT_FALSE(hose.setDnIfAvailable(60));
  EXPECT_EQ(hose.getDn(), 70);
  // A hand-set DN without variant: the last variant.
  hose.setHandSetDn(60);
  ASSERT_NE(hose.findVariant(), nullptr);
  EXPECT_EQ(hose.findVariant()->m_nDN, 70);
  hose.prepareCalculation();
  EXPECT_EQ(hose.getDn(), 70);
  EXPECT_EQ(hose.getFixedNennweite(), 60);

  // Without variants, or a variant without diameter: zeta 0.
  Schlauch bare(L""), noDiameter(L"");
  bare.setDn(50);
  bare.prepareCalculation();
  EXPECT_EQ(bare.getTsDaten().zetaSum, 0.0);
  EXPECT_EQ(bare.findVariant(), nullptr);
  EXPECT_EQ(bare.getDnListText(), CString());
  EXPECT_EQ(bare.setNextLargerDn(45), 45);
  noDiameter.setTecData(tec.record(L"3"));
  noDiameter.prepareCalculation();
  EXPECT_EQ(noDiameter.getTsDaten().zetaSum, 0.0);
}

// The dimension records towards pipes only, the dimension text of both records, the ANS record and
// the old 4-byte record with the hand-set DN.
TEST(DrainSchlauch, DimensionTextAndRecords) {
  Schlauch hose(L"");
  TestPipe pipe(1.0, 0.0, {}, 50);
  TestElbow elbow({0, 0, 0}, 50);
  Join(hose, 0, pipe, 1);
  Join(hose, 1, elbow, 0);
  EXPECT_EQ(hose.getConnectionDimension(&elbow), nullptr);
  ASSERT_EQ(hose.getConnectionDimension(&pipe), &hose.getConnectionRecord(0));
  EXPECT_EQ(hose.getConnectionDn(&elbow), 0);
  const struct {
    int first, second;
    const wchar_t* text;
    int result;
  } cases[] = {{50, 70, L"DN 50/DN 70", 70}, {0, 50, L"/DN 50", 50}, {40, 0, L"DN 40", 40}};
  for (const auto& c : cases) {
    hose.getConnectionRecord(0).DN = c.first;
    hose.getConnectionRecord(1).DN = c.second;
    CString text;
    EXPECT_EQ(hose.getDimensionText(text), c.result);
    EXPECT_EQ(text, CString(c.text));
  }
  EXPECT_EQ(hose.getConnectionDn(&pipe), 40);

  hose.setHandSetDn(70);
  Schlauch back(L"");
  ASSERT_TRUE(RoundTrip(hose, back, Vexaro::ftAnschluss, L"VX_AW_ANS"));
  EXPECT_EQ(back.getHandSetDn(), 70);
  Schlauch fromOld(L"");
  const int32_t dn = 50;
  std::vector<uint8_t> old(4);
  std::memcpy(old.data(), &dn, 4);
  ASSERT_TRUE(Legacy(fromOld, old));
  EXPECT_EQ(fromOld.getHandSetDn(), 50);
  EXPECT_FALSE(Legacy(fromOld, std::vector<uint8_t>(8, 0)));
  EXPECT_TRUE(fromOld.hasSectionBreak());
}

// End piece, vent outlet and air admittance valve: keys, medium, the section break of a vent with
// two connections, the dimension from the nearest pipe and its failures, the air flow.
TEST(DrainEndstuecke, KeysMediaBreaksAndDimension) {
  AwConfigScope settings;
  const struct {
    int32_t type;
    const wchar_t* key;
    int medium;
    bool breakWithTwo;
  } cases[] = {{AW_ABSCHLUSS, L"VX_WW_PIPE_END_PIECE", AW_MED_ABWASSERLEITUNG, false},
               {AW_ENTLUEFTER, L"VX_WW_VENTILATION_EXHAUST", AW_MED_LUEFTUNG, true},
               {AW_BELUEFTUNGSVENTIL, L"VX_WW_VENTILATION_VALVE", AW_MED_LUEFTUNG, true}};
  for (const auto& c : cases) {
    std::unique_ptr<vxNetBauteil> part(CreateBauteilByType(GetBauteilFactoryMap(), static_cast<int16_t>(c.type), L""));
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(part->getTypeCode(), c.type);
    EXPECT_EQ(part->getLabelElementKey(), CString(c.key));
    part->setMedium(AW_MED_ABWASSERLEITUNG);
    part->initMedium();
    EXPECT_EQ(part->getMedium(), c.medium) << c.type;
    CString text;
    EXPECT_EQ(part->getDimensionText(text), 0);
    EXPECT_EQ(text, CString(L"DN 0"));
    part->addAnschluss(new vxNetAnschluss);
    part->setDefaults();
    EXPECT_FALSE(part->hasSectionBreak()) << c.type;
    part->addAnschluss(new vxNetAnschluss);
    part->setDefaults();
    EXPECT_EQ(part->hasSectionBreak(), c.breakWithTwo) << c.type;

    // -5 with nothing at connection 0, 0 outside a section, -4 without a pipe, else the pipe's DN.
    EXPECT_EQ(part->assignDimension(), -5);
    TestPipe pipe(1.0, 0.0, {}, 100);
    Join(*part, 0, pipe, 1);
    EXPECT_EQ(part->assignDimension(), 0);
    vxNetContainer container;
    vxNetTeilstrecke* s = container.createTeilstrecke();
    Put(s, {part.get()});
    EXPECT_EQ(part->assignDimension(), -4);
    Put(s, {&pipe});
    EXPECT_EQ(part->assignDimension(), 100);
    EXPECT_EQ(part->getDimensionText(text), 100);
    EXPECT_EQ(text, CString(L"DN 100"));
    EXPECT_EQ(part->getConnectionDimension(nullptr)->name, CString(L"DN 100"));
  }
  Belueftungsventil valve(L"");
  valve.setAirFlow(12.5f);
  EXPECT_FLOAT_EQ(static_cast<float>(Label(valve, L"LM+").dblValue), 12.5f);
  valve.prepareCalculation();
  EXPECT_EQ(Label(valve, L"VX_WW_FLOWRATE_AIR").dblValue, 0.0);
  Abschluss end(L"");
  EXPECT_FALSE(Legacy(end, std::vector<uint8_t>(2, 0)));
  EXPECT_TRUE(Legacy(end, std::vector<uint8_t>(1, 9)));
  EXPECT_EQ(end.getLegacyByte(), 9);
}

// The project properties: none until asked with create, then one object; the host's three texts
// taken only as the rules say.
TEST(DrainBauteil, ProjectProperties) {
  Abschluss part(L"");
  EXPECT_EQ(part.getProjektProperties(false), nullptr);
  vxNetBauteil::ProjektProperties* made = part.getProjektProperties(true);
  ASSERT_NE(made, nullptr);
  EXPECT_TRUE(made->first.IsEmpty() && made->second.IsEmpty() && made->third.IsEmpty());
  EXPECT_EQ(part.getProjektProperties(true), made);
  EXPECT_EQ(part.getProjektProperties(false), made);

  const struct {
    const wchar_t *first, *second, *third;
    bool made;
    const wchar_t *keptFirst, *keptThird;
  } cases[] = {{L"", L"", L"", false, L"", L""},
               {L"12", L"", L"", false, L"", L""},
               {L"12", L"Gruppe", L"", true, L"12", L""},
               {L"", L"Gruppe", L"DN 50", true, L"", L"DN 50"}};
  for (const auto& c : cases) {
    Abschluss p(L"");
    TakeHostCaptureTexts(&p, c.first, c.second, c.third);
    ASSERT_EQ(p.getProjektProperties(false) != nullptr, c.made) << CStringA(c.first).GetString();
    if (!c.made) continue;
    EXPECT_EQ(p.getProjektProperties(false)->first, CString(c.keptFirst));
    EXPECT_EQ(p.getProjektProperties(false)->third, CString(c.keptThird));
  }
}

}  // namespace inlineparts_test

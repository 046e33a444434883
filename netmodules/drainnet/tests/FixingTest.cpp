// The pipe-fixing records and segment tests by hand-worked cases, the fixing code of a pipe, and in
// the host: the fixing layer, the removal of one installation's fixing blocks (read back by ezdxf)
// and the records of a lifting plant, a hose and the two transitions saved and opened again.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include <netframework/LabelPlacementGrid.h>
#include <netframework/vxDbXDataFiler.h>
#include <netframework/vxResbufList.h>

#include "DrainHostFixture.h"
#include "drainnet/Apparat.h"
#include "drainnet/Befestigung.h"
#include "drainnet/Pumpe.h"
#include "drainnet/Schlauch.h"
#include "drainnet/TypeCodes.h"
#include "netmodel/vxNetAnlage.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetTeilstrecke.h"

namespace fixing_test {

// Drawing units are mm here: 1 m = 1000.
TEST(DrainFixing, DirectionClasses) {
  const struct {
    vxBasePoint3d start, end;
    int32_t direction;
  } cases[] = {
      {{0, 0, 0}, {1000, 0, 20}, 1},    // rises 20 mm on 1 m: 2 %
      {{0, 0, 0}, {1000, 0, 30}, 2},    // 3 %: oblique
      {{0, 0, 0}, {0, 20, 1000}, 0},    // vertical with 20 mm offset
      {{0, 0, 0}, {600, 800, 0}, 1},    // horizontal in both plan axes
      {{5, 5, 5}, {5, 5, 5}, 2},        // both extents zero
      {{0, 0, 0}, {1000, 0, 1000}, 2},  // 45°
  };
  for (const auto& c : cases) EXPECT_EQ(LINESEG(c.start, c.end).classifyDirection(), c.direction) << c.end.z;
}

TEST(DrainFixing, PointOnSegment) {
  const LINESEG segment({0, 0, 0}, {1000, 0, 0});
  const LINESEG point({100, 100, 0}, {100, 100, 0});
  const struct {
    const LINESEG* segment;
    vxBasePoint3d p;
    double tolerance;
    bool bounded, on;
  } cases[] = {
      {&segment, {500, 5, 0}, 10.0, true, true},    // 5 mm beside the middle
      {&segment, {500, 5, 0}, 4.0, true, false},    // ... with 4 mm
      {&segment, {1001, 0, 0}, 10.0, true, false},  // on the line 1 mm beyond the end
      {&segment, {1001, 0, 0}, 10.0, false, true},  // ... unbounded
      {&segment, {-0.5, 3, 4}, 5.0, true, false},   // beyond the start
      {&point, {100, 103, 0}, 3.0, true, true},     // zero length: 3 mm from the start
      {&point, {100, 103, 0}, 3.0, false, true},   {&point, {100, 103, 0}, 2.9, false, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(c.segment->isPointOnSegment(c.p, c.tolerance, c.bounded), c.on)
        << c.p.x << " " << c.p.y << " " << c.tolerance << " " << c.bounded;
}

TEST(DrainFixing, CodeByPipeType) {
  vxNetContainer net;
  const struct {
    int type;
    int fixed;
    const wchar_t* code;
  } cases[] = {{1, 0, L"EA"}, {2, 0, L"SA"}, {3, 0, L"FA"}, {4, 0, L"SL"}, {5, 0, L"SA"},
               {7, 0, L"SA"}, {0, 0, L"SA"}, {2, 4, L"SL"}, {4, 1, L"EA"}};
  for (const auto& c : cases) {
    vxNetTeilstrecke* s = net.createTeilstrecke();
    s->setLeitungstyp(static_cast<int16_t>(c.type));
    if (c.fixed) s->setFixedLeitungstyp(c.fixed);
    AwBauteilFrame pipe(CString(), AW_ROHR);
    pipe.setTeilstrecke(s);
    EXPECT_EQ(GetBefestigungsCode(&pipe), CString(c.code)) << c.type << " " << c.fixed;
  }
  AwBauteilFrame loose(CString(), AW_ROHR);
  EXPECT_EQ(GetBefestigungsCode(&loose), CString(L"SA"));
  EXPECT_EQ(GetBefestigungsCode(nullptr), CString(L"SA"));
}

// A copy of the fixing module's settings, the record overwritten for a rule, the copy assigned
// back: all four texts and the reserved value as before. The fixed layouts keep the texts (cut at
// their fields' ends, read up to the first zero) and the values.
TEST(DrainFixing, RecordsCopiedAndThroughTheirLayouts) {
  befestigungGlobals module{L"NORMAW", L"Schellen", L"_2", L"RohrschellenWand", 17};
  const befestigungGlobals kept(module);
  module = befestigungGlobals{L"ANDERS", L"Schiene", L"", L"RohrschellenSchiene", 0};
  EXPECT_EQ(module.katalog, CString(L"ANDERS"));
  module = kept;
  EXPECT_EQ(module.katalog, CString(L"NORMAW"));
  EXPECT_EQ(module.system, CString(L"Schellen"));
  EXPECT_EQ(module.variante, CString(L"_2"));
  EXPECT_EQ(module.befestigung, CString(L"RohrschellenWand"));
  EXPECT_EQ(module.reserved, 17);

  BefestigungGlobalsFields fields;
  std::memset(&fields, 0x5A, sizeof fields);
  befestigungGlobals longText = kept;
  longText.variante = L"_12345678901234567890";  // 21 characters in a field of 16
  ToFields(longText, fields);
  befestigungGlobals back;
  FromFields(fields, back);
  EXPECT_EQ(back.katalog, kept.katalog);
  EXPECT_EQ(back.befestigung, kept.befestigung);
  EXPECT_EQ(back.variante, CString(L"_123456789012345"));
  EXPECT_EQ(back.reserved, 17);
  // The bytes of the layout: "N" at 0, "S" at 256, the reserved value at 772.
  const auto* bytes = reinterpret_cast<const uint8_t*>(&fields);
  EXPECT_EQ(bytes[0], 'N');
  EXPECT_EQ(bytes[256], 'S');
  int32_t reserved = 0;
  std::memcpy(&reserved, bytes + 772, 4);
  EXPECT_EQ(reserved, 17);

  schienenAbschnitt run;
  EXPECT_EQ(run.minDn, 0);
  EXPECT_EQ(run.maxLaenge, 0.0f);
  run.ersterRohr = L"2A";
  run.letzterRohr = L"2F";
  run.start = {1, 2, 3};
  run.ende = {4, 5, 6};
  run.optionen = L"OPT_NOFIXPOINT|OPT_FIX_DOUBLE_SCHELLE";
  run.minDn = 50;
  run.maxDn = 0;
  run.minLaenge = 500.0f;
  SchienenAbschnittFields runFields;
  ToFields(run, runFields);
  schienenAbschnitt runBack;
  FromFields(runFields, runBack);
  EXPECT_EQ(runBack.letzterRohr, CString(L"2F"));
  EXPECT_EQ(runBack.ende.y, 5.0);
  EXPECT_EQ(runBack.optionen, run.optionen);
  EXPECT_EQ(runBack.minDn, 50);
  EXPECT_EQ(runBack.minLaenge, 500.0f);

  schienenInfo info;
  info.meldung = L"x";
  info.anlagenSchluessel = L"1F";
  for (int i = 0; i < 3; ++i) info.positionen.Add(new schieneData{{i * 1000.0, 0, 0}, i, L"S"});
  FreeSchienenInfo(info);
  EXPECT_EQ(info.positionen.GetSize(), 0);
  EXPECT_TRUE(info.meldung.IsEmpty() && info.anlagenSchluessel.IsEmpty());
}

class DrainFixingInHost : public DrainHostFixture {};

// The fixing layer: "S____ZEICHNEN_FIX" stored when the variable is missing, the user's name
// otherwise. Two installations with two fixing blocks each: removing those of the first leaves the
// second's, a block on another layer and a block whose record begins with a text; removing with no
// installation takes every fixing block with a handle. Read back by ezdxf from the saved drawing.
TEST_F(DrainFixingInHost, RemovalPerInstallation) {
  if (!HaveEzdxf()) GTEST_SKIP() << "ezdxf is not installed";
  CString layer;
  GetBefestigungsLayer(layer);
  EXPECT_EQ(layer, CString(L"S____ZEICHNEN_FIX"));
  CString stored;
  EXPECT_TRUE(cad->getStringVariable(CADWrapper::MODULE_ABWASSER, L"LAYER_AW_FIX", stored, 0));
  EXPECT_EQ(stored, layer);

  vxNetContainer net;
  AwBauteilFrame north(addLine(0.0), AW_HAUSANSCHLUSS), south(addLine(10.0), AW_HAUSANSCHLUSS);
  vxNetAnlage* first = net.createAnlage();
  vxNetAnlage* second = net.createAnlage();
  first->setZentralBauteil(&north);
  second->setZentralBauteil(&south);
  AddFixingBlock(*cad, 100.0, layer, north.getId(), -1);
  AddFixingBlock(*cad, 200.0, layer, north.getId(), -1);
  AddFixingBlock(*cad, 300.0, layer, south.getId(), -1);
  AddFixingBlock(*cad, 400.0, layer, south.getId(), -1);
  AddFixingBlock(*cad, 500.0, L"ANDERS", north.getId(), -1);
  const CString text = AddFixingBlock(*cad, 600.0, layer, CString(), -1);
  vxResbufList data;
  data.AddString(kXdAppName, L"Vexaro");
  data.AddString(1000, L"Schelle");
  data.AddString(kXdHandle, north.getId());
  ASSERT_TRUE(cad->setXData(text, data));
  AddFixingBlock(*cad, 700.0, layer, CString(), -1);  // no record

  const auto inserts = [&](const char* file) {
    EXPECT_TRUE(saveAndReopen(file));
    return Output(
        "/usr/bin/python3 -c \"import ezdxf,sys; d=ezdxf.readfile(sys.argv[1]); "
        "print(sorted(round(e.dxf.insert.x) for e in d.modelspace().query('INSERT')))\" " +
        tempFile(file));
  };
  RemoveBefestigungen(first);
  EXPECT_EQ(inserts("first.dxf"), "[300, 400, 500, 600, 700]\n");
  RemoveBefestigungen(nullptr);
  EXPECT_EQ(inserts("all.dxf"), "[500, 600, 700]\n");
  // The variable set by the user names the layer.
  ASSERT_TRUE(cad->storeStringVariable(CADWrapper::MODULE_ABWASSER, L"LAYER_AW_FIX", L"BEF_EIGEN", 0));
  GetBefestigungsLayer(layer);
  EXPECT_EQ(layer, CString(L"BEF_EIGEN"));
}

// A lifting plant, a hose and the two transitions on drawn elements: their records written, the
// drawing saved and opened again, read back into fresh components with the same values; ezdxf reads
// the lifting plant's BT record on its own.
TEST_F(DrainFixingInHost, RecordsSavedAndReopened) {
  const TestTecFile tec("teile.tec",
                        "#HER Standard\r\n#VER 1\r\n\r\n"
                        "#NUM 1\r\n#BEZ Hebeanlage\r\n#TYP Pumpe\r\n#BLK P*\r\n#END\r\n"
                        "#NUM 2\r\n#BEZ Schlauch\r\n#TYP Schlauch\r\n#BLK S*\r\n#END\r\n"
                        "#NUM 3\r\n#BEZ Uebergang\r\n#TYP Apparat\r\n#STP PressureTransition\r\n#BLK U*\r\n#END\r\n"
                        "#NUM 4\r\n#BEZ Entspannung\r\n#TYP Apparat\r\n#STP PressureRelief\r\n#BLK E*\r\n#END\r\n");
  Pumpe pump(addLine(0.0));
  pump.setTecData(tec.record(L"1"));
  pump.setHead(6.25);
  pump.setHeadMode(0);
  pump.setGivenFlow(3.5);
  pump.setFlowMode(0);
  pump.setSimultaneity(80);
  pump.setPressureDn(100);
  pump.setVentDn(70);
  Schlauch hose(addLine(10.0));
  hose.setTecData(tec.record(L"2"));
  hose.setHandSetDn(50);
  Apparat junction(addLine(20.0)), relief(addLine(30.0));
  junction.setTecData(tec.record(L"3"));
  relief.setTecData(tec.record(L"4"));
  EXPECT_EQ(junction.getSubType(), AW_APP_DRUCKUEBERGANG);
  EXPECT_EQ(relief.getSubType(), AW_APP_ENTSPANNUNG);
  junction.setAnlagenName(L"Dach Ost");
  relief.getZeta().setEingegeben(1.4);
  vxFilerTypeArray kinds;
  for (const Vexaro::FilerType k : {Vexaro::ftBauteil, Vexaro::ftTeilstrecke, Vexaro::ftAnschluss, Vexaro::ftMaterial})
    kinds.Add(k);
  for (vxNetBauteil* c : std::initializer_list<vxNetBauteil*>{&pump, &hose, &junction, &relief})
    EXPECT_TRUE(c->saveXData(kinds)) << c->getTypeCode();
  ASSERT_TRUE(saveAndReopen("parts.dxf"));

  Pumpe pumpBack(pump.getId());
  Schlauch hoseBack(hose.getId());
  Apparat junctionBack(junction.getId()), reliefBack(relief.getId());
  pumpBack.setTecData(tec.record(L"1"));
  hoseBack.setTecData(tec.record(L"2"));
  junctionBack.setTecData(tec.record(L"3"));
  reliefBack.setTecData(tec.record(L"4"));
  for (vxNetBauteil* c : std::initializer_list<vxNetBauteil*>{&pumpBack, &hoseBack, &junctionBack, &reliefBack})
    EXPECT_TRUE(c->loadXData(kinds)) << c->getTypeCode();
  EXPECT_DOUBLE_EQ(pumpBack.getHead(), 6.25);
  EXPECT_EQ(pumpBack.getHeadMode(), 0);
  EXPECT_DOUBLE_EQ(pumpBack.getGivenFlow(), 3.5);
  EXPECT_EQ(pumpBack.getFlowMode(), 0);
  EXPECT_EQ(pumpBack.getSimultaneity(), 80);
  EXPECT_EQ(pumpBack.getPressureDn(), 100);
  EXPECT_EQ(pumpBack.getVentDn(), 70);
  EXPECT_EQ(hoseBack.getHandSetDn(), 50);
  EXPECT_EQ(junctionBack.getAnlagenName(), CString(L"Dach Ost"));
  EXPECT_DOUBLE_EQ(reliefBack.getZeta().entered, 1.4);
  // The pressure transition keeps no TS record.
  vxResbufList ts;
  EXPECT_FALSE(cad->getXData(junction.getId(), ts, L"VX_AW_TS") && !ts.IsEmpty());

  if (!HaveEzdxf()) GTEST_SKIP() << "ezdxf is not installed";
  const std::string bt = Output(
      "/usr/bin/python3 -c \"import ezdxf,sys; d=ezdxf.readfile(sys.argv[1]); "
      "e=d.entitydb[sys.argv[2]]; print([(c, v) for c, v in e.get_xdata('VX_AW_BT')][-7:])\" " +
      tempFile("parts.dxf") + " " + std::string(CStringA(pump.getId()).GetString()));
  EXPECT_EQ(bt, "[(1040, 6.25), (1040, 3.5), (1070, 0), (1070, 80), (1070, 100), (1070, 70), (1071, 0)]\n");
}

}  // namespace fixing_test

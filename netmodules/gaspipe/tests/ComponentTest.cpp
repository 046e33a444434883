// The house components: the main shut-off device and the consumer in their sections, their
// technical data, labels and records. Losses are worked out by hand with each case.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>
#include <string>

#include <corebase/BetaCode.h>
#include <corebase/vxAttribute.h>
#include <netframework/ModuleTranslate.h>
#include <netframework/vxNetTecManager.h>
#include <netframework/vxReportUtil.h>
#include <PipeTab/DimTab.h>

#include "ShellOutput.h"
#include "GasPartsFixture.h"
#include "gaspipe/KdNetGas.h"
#include "netmodel/vxGasBauteile.h"
#include "netmodel/vxGasNetContainer.h"
#include "netmodel/vxNetClassRegistry.h"

// ---- main shut-off device

TEST_F(GasHouseParts, MainShutOffDeviceBringsTheSupplyPressure) {
  auto hae = HousePart<vxGasHAE>(1);
  // 30 asks the device for the role it plays in the network: the main shut-off device is the net's
  // start, as the consumer further down is its end.
  EXPECT_TRUE(hae->isNetStart());
  // Technical data: #PBE in Pa; a value with letters keeps the default 0.
  hae->setBauteilTecData(TecRecord(L"HAE", {{L"#PBE", L"2300"}}));
  EXPECT_DOUBLE_EQ(hae->getPressure(0), 2300.0);
  // The same device still holds 2300 Pa from the first record, so the 0 read afterwards shows that
  // an unreadable value resets the pressure and does not leave the earlier one in place.
  hae->setBauteilTecData(TecRecord(L"HAE", {{L"#PBE", L"23mbar"}}));
  EXPECT_DOUBLE_EQ(hae->getPressure(0), 0.0);
  // Selectors: 23 mbar, 0.023 bar and 2300 Pa are one pressure; selector 4 stores nothing.
  const struct {
    double value;
    int unit, answer;
    double pa;
  } cases[] = {{23.0, 1, 0, 2300.0},   {23.0, 3, 0, 2300.0}, {0.023, 2, 0, 2300.0},
               {2300.0, 0, 0, 2300.0}, {99.0, 4, 1, 2300.0}, {std::numeric_limits<double>::quiet_NaN(), 0, 1, 2300.0}};
  // All rows run on one device and build on each other. The first row starts from the 0 Pa left by
  // "23mbar"; the selector 4 and NaN rows answer 1 and expect the 2300 Pa stored before them.
  // Moving a refused row to the front would change its expected pressure.
  for (const auto& c : cases) {
    EXPECT_EQ(hae->setPressure(c.value, c.unit), c.answer) << c.unit;
    // A tolerance is needed here because values such as 0.023 have no exact binary form, so a
    // scaled pressure may miss 2300 by a rounding step.
    EXPECT_NEAR(hae->getPressure(0), c.pa, 1e-9) << c.unit;
  }
  // Reading uses the same selectors as storing: 0 is Pa, 1 is mbar and 2 is bar, so the stored
  // 2300 Pa come back as 23 and 0.023.
  EXPECT_DOUBLE_EQ(hae->getPressure(1), 23.0);
  EXPECT_DOUBLE_EQ(hae->getPressure(2), 0.023);
  // This must run before section() joins the device to a section. From then on calculate() answers
  // 99, the value these tests take as a completed calculation.
  EXPECT_EQ(hae->calculate(), -1);  // no section

  // Given DN 0 on a DN 20 section: DN used 20; the section starts with and runs at 2300 Pa.
  vxGasTeilstrecke s;
  auto pipe = section(s, *hae, 29.5, 20);
  // Only the section is calculated, yet the device's own results are read next: the section's run
  // reaches its components. The device gives its supply pressure to the section and takes the
  // section's DN where none is given.
  ASSERT_EQ(s.calculate(), 99);
  EXPECT_EQ(hae->getUsedDn(), 20);
  EXPECT_DOUBLE_EQ(s.getOperatingPressure(0), 2300.0);
  EXPECT_DOUBLE_EQ(s.getStartPressure(), 2300.0);
  EXPECT_EQ(hae->getAnschlussAt(0)->nominalSize, 20);
  // size1 is in metres while nominalSize is the plain DN number, so DN 20 reads 0.020 here.
  EXPECT_DOUBLE_EQ(hae->getAnschlussAt(0)->size1, 0.020);
  // A given DN takes precedence over the section's 20. It becomes the used DN through the next
  // calculation, which can be started on the device alone because the section is still joined.
  hae->setGivenDn(25);
  ASSERT_EQ(hae->calculate(), 99);
  EXPECT_EQ(hae->getUsedDn(), 25);

  // Labels: the pressure's caption is emptied under TRGI 2018 only.
  EXPECT_EQ(hae->getLabelElementKey(), L"VX_GS_VALVE_MAINSHUTOFF_TRGI2018");
  vxAttribute p = Label(*hae, L"VX_GS_PRESSURE_INITIAL");
  EXPECT_TRUE(p.caption.IsEmpty());
  EXPECT_EQ(Label(*hae, L"VX_GS_ELEMENT_DN").getText(false), L"25");
  // Labels follow the rule set at the moment they are read: the same device, not calculated again,
  // now has a caption and a different element key.
  use(kGasTrgi2008);
  EXPECT_EQ(Label(*hae, L"VX_GS_PRESSURE_INITIAL").caption, L"Vorgabe");
  EXPECT_EQ(hae->getLabelElementKey(), L"VX_GS_VALVE_MAINSHUTOFF");
  vxAttribute unknown;
  // QNB is a key that the consumer's labels fill. The shut-off device does not know it and answers
  // false.
  unknown.key = L"QNB";
  EXPECT_FALSE(hae->fillLabelAttribute(unknown));
  ASSERT_EQ(vxGasHAE::getLabelInfos().GetSize(), 1);
  EXPECT_EQ(vxGasHAE::getLabelInfos().GetAt(0)->items.GetSize(), 4);
  // Description: the name and the operating-pressure line, 2300 Pa = 23.00 mbar.
  hae->setName(L"HAE Haus");
  EXPECT_EQ(std::string(CStringA(hae->getDescription()).GetString()),
            "HAE Haus\nBetriebsdruck 23.00 mbar\n1IG");  // DN 25 is a 1" thread
}

// The module object's pressure (hPa) reaches the real device and its record, which ezdxf reads.
TEST_F(GasHouseParts, ModulePressureReachesTheDeviceRecord) {
  vxNetClassRegistry& registry = GetNetClassRegistry();
  // furtherClass belongs to the registry, which outlives this test, so the old value is kept and
  // put back after the one call that needs vxGasHAE.
  const CString further = registry.furtherClass;
  registry.furtherClass = L"vxGasHAE";
  const CString line = addLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1000, 0, 0));
  const bool set = GetKdNetGas().setHAEDruck(line, 23.0);
  // The restore comes before ASSERT_TRUE on purpose: a failed ASSERT leaves the test at once and
  // would hand the changed class to the tests that follow.
  registry.furtherClass = further;
  ASSERT_TRUE(set);
  ASSERT_TRUE(saveAndReopen("hae.dxf"));
  // A new component is created for the same line after the drawing was saved and opened again, so
  // its pressure has to come from the stored record. createBauteil hands over a plain pointer,
  // which the unique_ptr owns from here.
  std::unique_ptr<vxNetBauteil> back(GetGasNetContainer()->createBauteil(line, L"vxGasHAE", HouseKinds(), false));
  ASSERT_NE(back, nullptr);
  ASSERT_TRUE(back->loadXData(HouseKinds()));
  // The pressure went in as 23 hPa and is kept in Pa, hence 23 × 100 = 2300. The cast to a
  // reference throws if the container created another class, which fails the test.
  EXPECT_DOUBLE_EQ(dynamic_cast<vxGasHAE&>(*back).getPressure(0), 2300.0);
  // GTEST_SKIP leaves the test at once, so the check that needs Python comes last. Without ezdxf
  // the checks above have still run and can still fail.
  if (std::system("/usr/bin/python3 -c 'import ezdxf' 2>/dev/null") != 0) GTEST_SKIP() << "no ezdxf";
  EXPECT_EQ(ComponentRecordReals(tempFile("hae.dxf"), line), "[2300.0]\n");
}

// ---- consumer

// A nominal load the technical data give that is no number above 0 (0 only for a capped outlet)
// or above 100 MW is refused with its file, field and text; the load stays 0 and a flow path with
// it is not calculated (the driver reports the refusal as an error).
TEST_F(GasHouseParts, ConsumerLoadRefusals) {
  const struct {
    const wchar_t* load;
    const wchar_t* cap;
    double taken;
    const wchar_t* refusal;  // empty when taken
  } cases[] = {
      {L"24", L"0", 24.0, L""},
      {L"nan", L"0", 0.0, L"Gas.tec: #QNB (Kessel) = \"nan\" refused (not a finite number)"},
      {L"-11", L"0", 0.0, L"Gas.tec: #QNB (Kessel) = \"-11\" refused (must be above 0)"},
      {L"0", L"0", 0.0, L"Gas.tec: #QNB (Kessel) = \"0\" refused (must be above 0)"},
      {L"0", L"1", 0.0, L""},
      {L"1e300", L"0", 0.0, L"Gas.tec: #QNB (Kessel) = \"1e300\" refused (must be at most 1e+05)"},
      {L"24,5", L"0", 0.0, L"Gas.tec: #QNB (Kessel) = \"24,5\" refused (a decimal comma (a decimal point is needed))"},
  };
  // The rows separate the reasons for a refusal. "nan" reads as a number and fails as not finite;
  // "1e300" is finite and fails only at the upper limit of 1e+05 kW = 100 MW; "0" is refused or
  // taken depending on #KAP alone.
  for (const auto& c : cases) {
    SCOPED_TRACE(CStringA(c.load).GetString());
    // Each row gets a new consumer, so neither a load nor a refusal text can carry over from the
    // row before.
    auto consumer = HousePart<vxGasVerbraucher>(1);
    // This text is what the refusal shows in brackets after the field name.
    consumer->setText(L"Kessel");
    consumer->setBauteilTecData(TecRecord(L"HK", {{L"#QNB", c.load}, {L"#KAP", c.cap}}));
    EXPECT_DOUBLE_EQ(consumer->getNominalLoad(), c.taken);
    // The std::wstring makes this a comparison of characters. Two plain wide pointers would be
    // compared by address.
    EXPECT_EQ(std::wstring(consumer->getLoadRefusal().GetString()), c.refusal);
  }
}

TEST_F(GasHouseParts, ConsumerTechnicalDataKindsAndLimits) {
  auto c = HousePart<vxGasVerbraucher>(1);
  EXPECT_TRUE(c->isNetEnd());
  // One record mixes good and bad fields to show that they are judged separately: the unreadable
  // #QMX and the negative #ZTA fall back to 0 while #QNB, #KBZ, #STD and #KAP are still taken.
  c->setBauteilTecData(TecRecord(L"HK", {{L"#QNB", L"24"},
                                         {L"#QMX", L"zwanzig"},
                                         {L"#ZTA", L"-1"},
                                         {L"#KBZ", L"Therme"},
                                         {L"#STD", L"VS-1"},
                                         {L"#GSD", L"0"},
                                         {L"#KAP", L"1"}}));
  EXPECT_DOUBLE_EQ(c->getNominalLoad(), 24.0);
  EXPECT_DOUBLE_EQ(c->getMaxLoad(), 0.0);        // letters: the default
  EXPECT_DOUBLE_EQ(c->getApplianceZeta(), 0.0);  // negative: the default
  // The subtype comes from the name of the data set, here HK, and not from one of its fields.
  EXPECT_EQ(c->getApplianceSubtype(), 70108);
  EXPECT_EQ(c->getShortName(), L"Therme");
  EXPECT_EQ(c->getStandardArticle(), L"VS-1");
  EXPECT_TRUE(c->hasCap());
  double kw = 0.0;
  CString kind;
  ASSERT_TRUE(c->getConsumerLoad(kw, kind));
  EXPECT_DOUBLE_EQ(kw, 24.0);
  EXPECT_EQ(kind, L"HK");
  const struct {
    const wchar_t* set;
    int subtype;
  } kinds[] = {{L"UWH", 70102}, {L"BHKW", 70110}, {L"frei", -1}};
  // One consumer runs through all rows. "frei" has to stay last, because the check after the loop
  // expects the -1 it leaves.
  for (const auto& k : kinds) {
    c->setBauteilTecData(TecRecord(k.set, {{L"#QNB", L"11"}}));
    EXPECT_EQ(c->getApplianceSubtype(), k.subtype);
  }
  // Another name leaves the subtype as it was.
  c->setBauteilTecData(TecRecord(L"Sonstige", {}));
  EXPECT_EQ(c->getApplianceSubtype(), -1);
  EXPECT_FALSE(c->setNominalLoad(-3.0));
  EXPECT_FALSE(c->setNominalLoad(std::numeric_limits<double>::infinity()));
  // The last row of the loop gave 11 kW. After the record without #QNB and two refused values the
  // load is 0: a refused value is answered with false and is not stored.
  EXPECT_TRUE(c->hasZeroLoad());

  // A socket of 14 kW: over the 13 kW limit, within the 18 kW of TRF 2012; switch ZIMBROKENT lets
  // every load through.
  c->setGasSocket(true);
  c->setNominalLoad(14.0);
  // For a socket the limit depends on the rule set, not on the load: 14 kW is stored although it
  // exceeds 13, and only isLoadWithinLimit reports it.
  EXPECT_DOUBLE_EQ(c->getMaxLoad(), 13.0);
  EXPECT_FALSE(c->isLoadWithinLimit());
  // The switch is not part of the consumer, so it is removed again straight after the check. The
  // check between is an EXPECT, which carries on after a failure, so the removal is reached in any
  // case.
  BetaCode::Add(L"ZIMBROKENT");
  EXPECT_TRUE(c->isLoadWithinLimit());
  BetaCode::Remove(L"ZIMBROKENT");
  use(kGasTrf2012);
  EXPECT_DOUBLE_EQ(c->getMaxLoad(), 18.0);
  EXPECT_TRUE(c->isLoadWithinLimit());
}

// The house's consumers of 24 and 11 kW answer their loads to the section: TRGI 2018 peak
// 24 + (35 − 24) × 0.5 = 29.5 kW.
TEST_F(GasHouseParts, ConsumersGiveTheirLoadsToTheSection) {
  auto big = HousePart<vxGasVerbraucher>(1);
  auto small = HousePart<vxGasVerbraucher>(1);
  big->setNominalLoad(24.0);
  small->setNominalLoad(11.0);
  vxGasTeilstrecke s;
  s.clearLoads();
  // Each consumer is entered in two ways, by its load alone and as an object for the TRGI 2018
  // peak. The sum below is still 35 kW, so a consumer counts in it once.
  for (const vxGasVerbraucher* c : {big.get(), small.get()}) {
    double kw = 0.0;
    CString kind;
    ASSERT_TRUE(c->getConsumerLoad(kw, kind));
    s.addConsumerLoad(kw, false);
    s.addConsumerLoadTrgi2018(c);
  }
  EXPECT_DOUBLE_EQ(s.getLoadSum(1), 35.0);
  // The peak is worked out from the consumers entered before, so this call has to follow the loop.
  // The largest load counts in full and the remaining 11 kW by half.
  s.computePeakLoadTrgi2018();
  EXPECT_DOUBLE_EQ(s.getPeakLoad(1), 29.5);
}

TEST_F(GasHouseParts, ConsumerSocketApplianceAndReserveLosses) {
  const struct {
    int procedure;
    bool socket, tae;
    double peak, reserve, zeta;
    int dn;
    double apparatus;
    const char* why;
  } cases[] = {
      // 19.4018 kW / 8.819 = 2.2 m³/h: (2.2 / 2.2)² × 100 × 0.64 = 64 Pa, reserve (V/Qp)² × 50 = 50.
      {kGasTrgi2018, true, true, 19.4018, 50.0, 0.0, 12, 64.0 + 50.0, "TRGI 2018 socket with TAE, DN 12"},
      // 31.5 / 8.6 = 3.662791 m³/h on the corner valve entry: (3.662791 / 3.5)² × 100 × 0.64.
      {kGasTrgi2008, true, false, 31.5, 0.0, 0.0, 15, 70.091942, "TRGI 2008 socket on the corner entry, DN 15"},
      {kGasTrgi2008, false, true, 31.5, 0.0, 0.0, 20, 0.0, "no socket: the section's DN, no apparatus loss"},
      // TRF 1996 adds the reserve unscaled.
      {kGasTrf1996, false, true, 31.5, 40.0, 0.0, 20, 40.0, "TRF 1996 reserve unscaled"},
  };
  // The rows separate three effects: a socket brings its own DN and a loss for the apparatus;
  // without a socket the section's DN 20 stays; the reserve is scaled with the flow under TRGI
  // 2018 but not under TRF 1996. In the first row the flow equals the nominal 2.2 m³/h, so both
  // quotients are 1 and 64 + 50 = 114 Pa remain.
  for (const auto& c : cases) {
    use(c.procedure);
    auto consumer = HousePart<vxGasVerbraucher>(1);
    consumer->setGasSocket(c.socket);
    consumer->setWithTae(c.tae);
    ASSERT_TRUE(consumer->setReserve(c.reserve));
    vxGasTeilstrecke s;
    auto pipe = section(s, *consumer, c.peak, 20);
    ASSERT_EQ(s.calculate(), 99) << c.why;
    // The section was set to DN 20 in every row, so 12 and 15 can only come from the socket.
    EXPECT_EQ(consumer->getConnectionDn(), c.dn) << c.why;
    EXPECT_NEAR(consumer->lossResult().apparatus, c.apparatus, 1e-6) << c.why;
    // Socket and reserve are booked as apparatus loss. The single resistance is kept for zeta
    // values, and these consumers have none.
    EXPECT_DOUBLE_EQ(consumer->lossResult().singleResistance, 0.0) << c.why;
    EXPECT_EQ(consumer->getAnschlussAt(0)->nominalSize, c.dn) << c.why;
    EXPECT_TRUE(consumer->pipesOnly()) << c.why;
  }
  // The appliance's zeta against the section's dynamic pressure: zeta 2 → 2 × pdyn.
  use(kGasTrgi2018);
  auto consumer = HousePart<vxGasVerbraucher>(1);
  consumer->setBauteilTecData(TecRecord(L"KWH", {{L"#ZTA", L"2"}}));
  vxGasTeilstrecke s;
  auto pipe = section(s, *consumer, 29.5, 20);
  // The expected loss is 2 × 2.520529 = 5.041058 Pa. The reference pressure has six decimals, so
  // doubling it carries an error of up to about 1e-6, well within the tolerance of 1e-5.
  ASSERT_EQ(s.calculate(), 99);
  // DN 20 at 3.345050 m³/h: pdyn 2.520529 Pa (script value of the section tests).
  EXPECT_NEAR(consumer->lossResult().singleResistance, 2.0 * 2.520529, 1e-5);
  EXPECT_DOUBLE_EQ(consumer->lossResult().zeta, 2.0);
  // A new consumer without a section cannot be calculated, whatever was done with the ones above.
  EXPECT_EQ(HousePart<vxGasVerbraucher>(1)->calculate(), -1);
}

TEST_F(GasHouseParts, ConsumerLabelsAndBillText) {
  auto c = HousePart<vxGasVerbraucher>(1);
  c->setNominalLoad(24.0);
  c->setShortName(L"KWH");
  c->setName(L"Kombitherme");
  EXPECT_EQ(c->getLabelElementKey(), L"VX_GS_TAP_TRGI2018");
  EXPECT_EQ(Label(*c, L"KBZ").getText(false), L"KWH");
  EXPECT_DOUBLE_EQ(Label(*c, L"QNB").dblValue, 24.0);
  // The socket changes two texts: the DN label gives way to the socket's abbreviation, and the
  // bill text ends its load line with " / TAE", although no call here turns TAE on. The space in
  // the format and the leading space of " / TAE" give the two spaces after kW.
  c->setGasSocket(true);
  // The expected text goes through ModuleTranslate too, so the check holds in whichever language
  // is loaded.
  EXPECT_EQ(Label(*c, L"VX_GS_ELEMENT_DN").getText(false), ModuleTranslate(L"@Gasstecksdose@GSD"));
  // The table follows the rule set.
  CLabelInfoArmaturList& first = vxGasVerbraucher::getLabelInfos();
  ASSERT_EQ(first.GetSize(), 1);
  EXPECT_EQ(first.GetAt(0)->items.GetSize(), 17);
  // "%s\n%.1f kW %s" with " / TAE", then the pressure line (0 Pa before a calculation).
  EXPECT_EQ(c->getStuecklistenText(), CString(L"Kombitherme\n24.0 kW  / TAE\nBetriebsdruck 0.00 mbar"));
}

TEST_F(GasHouseParts, RecordsSurviveTheDrawing) {
  const CString haeId = addLine(0.0);
  const CString consumerId = addLine(10.0);
  {
    // The writing components live in this block only and are gone before the drawing is opened
    // again. What is read afterwards comes from new components and the file.
    auto hae = HousePart<vxGasHAE>(1, haeId);
    hae->setPressure(23.0, 1);
    hae->setGivenDn(25);
    hae->setInstallationName(L"Haus an der Hauptstraße");
    hae->setConnectionKind(3);
    ASSERT_TRUE(hae->saveXData(HouseKinds()));
    auto c = HousePart<vxGasVerbraucher>(1, consumerId);
    c->setNominalLoad(24.0);
    c->setBauteilTecData(TecRecord(L"KWH", {{L"#ZTA", L"1.5"}, {L"#STD", L"VS-2"}}));
    // The record just read has no #QNB, so the load is set once more after it. The saved value is
    // then 24 kW whatever the technical data did to the first one.
    c->setNominalLoad(24.0);
    c->setShortName(L"KWH 1");
    // No getter is asked for the factor 0.7 afterwards; it is checked through the list of stored
    // reals at the end.
    c->setSimultaneity(true, 0.7);
    c->setReserve(30.0);
    c->setGivenDn(15);
    c->setWithTae(false);
    c->setSurfaceMounted(false);
    c->setHoseLength(1.5);
    c->setFurtherText(L"frei belegt");
    c->setArticle(L"NORMGAS", L"NG-VS-KWH-UP");
    // The consumer carries a catalogue and an article, so its list is extended by ftMaterial. The
    // same extended list has to be built again for loading; the shut-off device does with the
    // plain list.
    vxFilerTypeArray kinds = HouseKinds();
    kinds.Add(Vexaro::ftMaterial);
    ASSERT_TRUE(c->saveXData(kinds));
  }
  ASSERT_TRUE(saveAndReopen("house.dxf"));
  auto hae = HousePart<vxGasHAE>(1, haeId);
  ASSERT_TRUE(hae->loadXData(HouseKinds()));
  EXPECT_DOUBLE_EQ(hae->getPressure(0), 2300.0);
  EXPECT_EQ(hae->getGivenDn(), 25);
  // The name given through setInstallationName is read back as the subnet name.
  EXPECT_EQ(hae->getSubnetName(), L"Haus an der Hauptstraße");
  EXPECT_EQ(hae->getConnectionKind(), 3);
  auto c = HousePart<vxGasVerbraucher>(1, consumerId);
  // The record is left empty so that the zeta 1.5 and the article VS-2 checked below can only come
  // from the drawing, not from technical data.
  c->setBauteilTecData(TecRecord(L"KWH", {}));  // the record belongs to components of its data set
  vxFilerTypeArray kinds = HouseKinds();
  kinds.Add(Vexaro::ftMaterial);
  ASSERT_TRUE(c->loadXData(kinds));
  EXPECT_DOUBLE_EQ(c->getNominalLoad(), 24.0);
  EXPECT_DOUBLE_EQ(c->getApplianceZeta(), 1.5);
  EXPECT_EQ(c->getShortName(), L"KWH 1");
  EXPECT_DOUBLE_EQ(c->getReserve(), 30.0);
  EXPECT_EQ(c->getGivenDn(), 15);
  EXPECT_FALSE(c->withTae());
  EXPECT_FALSE(c->isSurfaceMounted());
  EXPECT_EQ(c->getStandardArticle(), L"VS-2");
  EXPECT_DOUBLE_EQ(c->getHoseLength(), 1.5);
  EXPECT_EQ(c->getFurtherText(), L"frei belegt");
  EXPECT_EQ(c->getCatalogue(), L"NORMGAS");
  EXPECT_EQ(c->getArticle(), L"NG-VS-KWH-UP");
  if (std::system("/usr/bin/python3 -c 'import ezdxf' 2>/dev/null") != 0) GTEST_SKIP() << "no ezdxf";
  // The consumer's reals in order: load, zeta, factor, reserve, reserved 0, hose length.
  EXPECT_EQ(ComponentRecordReals(tempFile("house.dxf"), consumerId), "[24.0, 1.5, 0.7, 30.0, 0.0, 1.5]\n");
}

// ---- meter

namespace {

// Counts the reports whose title contains the given text, for tees and flow monitors as well as
// meters. Because a part of the title is enough, "Gaszähler" also counts "Druckverlustgrenze
// Gaszähler" and "Bauteilgröße Gaszähler".
int MeterReports(const wchar_t* title) {
  int n = 0;
  // Find answers the position of the text or -1, so a match at the very start is 0 and must count
  // too.
  for (const vxReportUtil::report* r : *GetGasNetContainer()->getReports()) n += r->title.Find(title) >= 0 ? 1 : 0;
  return n;
}

}  // namespace

// Sizes are handled as an index from 1 to 12: 1 is G1,6, 3 is G4, 5 is G10 and 12 is G250. Index 0
// means no size. A flow above the largest Qmax yields the last size, not a failure, so callers
// cannot tell from the index that it is exceeded.
TEST_F(GasHouseParts, MeterSizeTable) {
  // The smallest size whose Qmax is not below the flow; G16 holds 20 m³/h under TRGI 2018, 25 else.
  const struct {
    int procedure;
    double flow;
    int size;
    const char* why;
  } cases[] = {
      {kGasTrgi2018, 0.0, 0, "no flow"},
      {kGasTrgi2018, -2.0, 0, "negative flow"},
      {kGasTrgi2018, 3.969, 2, "35 / 8.819 = 3.969: G2,5 (Qmax 4)"},
      {kGasTrgi2008, 22.0, 6, "22 under TRGI 2008: G16 (Qmax 25)"},
      {kGasTrgi2018, 22.0, 7, "22 under TRGI 2018: G25 (G16 only 20)"},
      {kGasTrgi2018, 30.0, 7, "30: G25 (Qmax 40)"},
      {kGasTrgi2018, 400.0, 12, "400: G250 exactly"},
      {kGasTrgi2018, 450.0, 12, "above 400: the last size"},
  };
  for (const auto& c : cases) {
    // The rule set has to be chosen before the search, since Qmax of G16 depends on it: the same
    // 22 m³/h give index 6 under TRGI 2008 and 7 under TRGI 2018.
    use(c.procedure);
    EXPECT_EQ(vxGasZaehler::findSizeForFlow(c.flow), c.size) << c.why;
  }
  // This search compares with Qn, not with Qmax. A flow of 3.3 would still fit G2,5 by its Qmax of
  // 4, but its Qn of 2.5 is too small, so the next size is taken.
  EXPECT_EQ(vxGasZaehler::findSizeForNominalFlow(3.3), 3);  // between G2,5 and G4: G4
  EXPECT_EQ(vxGasZaehler::findSizeForNominalFlow(2.5), 2);
  EXPECT_EQ(vxGasZaehler::findSizeForNominalFlow(0.0), 0);
  EXPECT_EQ(vxGasZaehler::findSizeForNominalFlow(1000.0), 12);
  double qn = 0.0, qmax = 0.0;
  int dn = 0;
  // Beyond the last index the outputs are written as well: Qn and DN change from 0 to -1. A caller
  // must therefore test for -1 and cannot rely on its own starting values.
  vxGasZaehler::getSizeData(13, qn, qmax, dn);
  EXPECT_EQ(qn, -1.0);
  EXPECT_EQ(qmax, 0.0);
  EXPECT_EQ(dn, -1);
  vxGasZaehler::getSizeData(5, qn, qmax, dn);
  EXPECT_EQ(qn, 10.0);
  EXPECT_EQ(qmax, 16.0);
  EXPECT_EQ(dn, 40);
  EXPECT_EQ(vxGasZaehler::getSizeName(1), L"G1,6");
  EXPECT_EQ(vxGasZaehler::getSizeName(0), L"");
  EXPECT_EQ(vxGasZaehler::getSizeName(13), L"");
  // The formula at V = 1.5 × Qn with ρ 0.784: F + 30 (G4 100 under TRGI 2018; G6 130; G1,6 75;
  // G25 160; under TRGI 2008 G16 160, G25 135, G4 100); Qn 0 gives 0.
  use(kGasTrgi2018);
  // The arguments are flow, density and Qn. With 6 = 1.5 × 4 the flow quotient is 1 and its square
  // drops out, so the result shows the size's factor directly: 100 + 30 = 130.
  EXPECT_DOUBLE_EQ(vxGasZaehler::calcTrgiPressureLoss(6.0, 0.784, 4.0), 130.0);
  EXPECT_DOUBLE_EQ(vxGasZaehler::calcTrgiPressureLoss(9.0, 0.784, 6.0), 160.0);
  EXPECT_DOUBLE_EQ(vxGasZaehler::calcTrgiPressureLoss(2.4, 0.784, 1.6), 105.0);
  EXPECT_DOUBLE_EQ(vxGasZaehler::calcTrgiPressureLoss(37.5, 0.784, 25.0), 190.0);
  EXPECT_DOUBLE_EQ(vxGasZaehler::calcTrgiPressureLoss(6.0, 0.784, 0.0), 0.0);
  use(kGasTrgi2008);
  EXPECT_DOUBLE_EQ(vxGasZaehler::calcTrgiPressureLoss(24.0, 0.784, 16.0), 190.0);
  // The same call gave 190 under TRGI 2018 above. Only the factor of G25 differs, 135 in place of
  // 160.
  EXPECT_DOUBLE_EQ(vxGasZaehler::calcTrgiPressureLoss(37.5, 0.784, 25.0), 165.0);
  // Density 1.568 doubles the F part: 2 × 100 + 30.
  EXPECT_DOUBLE_EQ(vxGasZaehler::calcTrgiPressureLoss(6.0, 1.568, 4.0), 230.0);
}

// The house's meter: size from the load sum 35 kW, loss from the section's peak flow.
TEST_F(GasHouseParts, HouseMeterSizeAndLoss) {
  const struct {
    int procedure;
    double loss;
    const char* why;
  } cases[] = {
      {kGasTrgi2018, 61.081563, "100 × (29.5 / 8.819 / 6)² + 30 = 100 × (3.3450 / 6)² + 30"},
      {kGasTrgi2008, 67.266766, "100 × (31.5 / 8.6 / 6)² + 30 = 100 × (3.6628 / 6)² + 30"},
  };
  for (const auto& c : cases) {
    use(c.procedure);
    auto meter = HousePart<vxGasZaehler>(2);
    vxGasTeilstrecke s;
    // The section is created with a peak of 0 and receives its loads from houseLoads on the next
    // line. That has to happen before calculate(), as the size comes from the load sum and the
    // loss from the peak.
    auto pipe = section(s, *meter, 0.0, 20);
    houseLoads(s, c.procedure);
    ASSERT_EQ(s.calculate(), 99) << c.why;
    // 35 / 8.819 = 3.969 (35 / 8.6 = 4.070) m³/h: raised to the minimum G4.
    EXPECT_EQ(meter->getChosenSize(), 3) << c.why;
    EXPECT_EQ(meter->getConnectionDn(), 25) << c.why;
    // For TRGI 2018 the quotient is 3.3450 / 6 = 0.5575, its square 0.3108, which gives 31.08 + 30
    // = 61.08 Pa. With the flow of the load sum, 3.969, it would be about 73.8 Pa.
    EXPECT_NEAR(meter->lossResult().apparatus, c.loss, 1e-5) << c.why;
    EXPECT_NEAR(meter->lossResult().getTotal(0), c.loss, 1e-5) << c.why;
    EXPECT_EQ(meter->getAnschlussAt(1)->nominalSize, 25) << c.why;
    EXPECT_EQ(Label(*meter, L"KBZ").getText(false), ModuleTranslate(L"@Gaszählerkürzel@G") + L"4.0") << c.why;
    EXPECT_EQ(MeterReports(L"Gaszähler"), 0) << c.why;
  }
  EXPECT_EQ(HousePart<vxGasZaehler>(2)->calculate(), -1);
}

TEST_F(GasHouseParts, MeterWarningsAndGivenLoss) {
  const struct {
    int procedure, fixed;
    bool given;
    double peak;
    int oevgwWarnings, sizeWarnings, missingWarnings;
    const char* why;
  } cases[] = {
      {kGasOevgw, 5, false, 29.5, 1, 0, 0, "ÖVGW G10: no G11 rule, the TRGI formula and its warning"},
      {kGasOevgw, 5, true, 29.5, 0, 0, 0, "ÖVGW G10 with a given loss: no warning"},
      {kGasTrf2012, 7, false, 29.5, 0, 1, 0, "TRF 2012 with G25: the size warning"},
      {kGasTrgi2018, 7, true, 29.5, 0, 0, 1, "a given loss of 0 with flow: the missing-loss warning"},
      {kGasTrgi2018, 7, true, 0.0, 0, 0, 0, "no flow: no missing-loss warning"},
  };
  for (const auto& c : cases) {
    use(c.procedure);
    // The container is shared by all rows, so its reports are removed first. Otherwise the counts
    // below would include warnings of earlier rows.
    GetGasNetContainer()->getReports()->removeReports(nullptr);
    auto meter = HousePart<vxGasZaehler>(2);
    meter->setFixedSize(c.fixed);
    // A given loss is 80 Pa except in the row that expects the missing-loss warning; that one gets
    // 0.
    const double given = c.given && c.missingWarnings == 0 ? 80.0 : 0.0;
    ASSERT_TRUE(meter->setGivenLoss(c.given, given));
    vxGasTeilstrecke s;
    auto pipe = section(s, *meter, c.peak, 20);
    ASSERT_EQ(s.calculate(), 99) << c.why;
    // A fixed size is used as it stands: about 3.3 m³/h would need less than G10 or G25, yet the
    // search does not replace it.
    EXPECT_EQ(meter->getChosenSize(), c.fixed) << c.why;
    EXPECT_EQ(MeterReports(L"Druckverlustgrenze Gaszähler"), c.oevgwWarnings) << c.why;
    EXPECT_EQ(MeterReports(L"Bauteilgröße Gaszähler"), c.sizeWarnings) << c.why;
    EXPECT_EQ(MeterReports(L"Fehlende Druckverlustangabe"), c.missingWarnings) << c.why;
    if (c.given) {
      // A given loss replaces the calculated one as a whole, so the total is exactly the given
      // value and nothing is added from the formula or from a zeta.
      EXPECT_DOUBLE_EQ(meter->lossResult().getTotal(0), given) << c.why;  // the given loss alone
      EXPECT_DOUBLE_EQ(meter->lossResult().singleResistance, 0.0) << c.why;
    } else {
      EXPECT_GT(meter->lossResult().apparatus, 30.0) << c.why;  // formula: F part + 30
    }
  }
  // A negative loss is refused through the return value, whether or not a meter already has one.
  EXPECT_FALSE(HousePart<vxGasZaehler>(2)->setGivenLoss(true, -5.0));
}

TEST_F(GasHouseParts, MeterTechnicalDataRecordsAndBillText) {
  auto meter = HousePart<vxGasZaehler>(2);
  // One meter takes three records in turn. "Zweistutzen" makes it two-socket, the unknown
  // "Dreistutzen" keeps that, and "Einrohr" turns it back. In the same way #DPV "x" sets no given
  // loss while "1" does.
  meter->setBauteilTecData(TecRecord(L"G4", {{L"#STZ", L"Zweistutzen"}, {L"#DPV", L"x"}}));
  EXPECT_FALSE(meter->isOneSocket());
  EXPECT_FALSE(meter->hasGivenLoss());
  meter->setBauteilTecData(TecRecord(L"G4", {{L"#STZ", L"Dreistutzen"}}));
  EXPECT_FALSE(meter->isOneSocket());  // another word leaves it
  meter->setBauteilTecData(TecRecord(L"G4", {{L"#STZ", L"Einrohr"}, {L"#DPV", L"1"}}));
  EXPECT_TRUE(meter->isOneSocket());
  EXPECT_TRUE(meter->hasGivenLoss());
  EXPECT_EQ(meter->getLabelElementKey(), L"VX_GS_METER_TRGI2018");

  // Records: the fixed size is stored as its Qn and read back through the size search.
  const CString id = addLine(0.0);
  {
    auto m = HousePart<vxGasZaehler>(2, id);
    m->setFixedSize(4);  // G6
    // A meter has one socket by default, as the bill text further down shows, so false is the
    // value that proves the field was really stored and read.
    m->setOneSocket(false);
    ASSERT_TRUE(m->setGivenLoss(true, 45.5));
    m->setDesignation(L"Drehkolbenzähler");
    m->setConnectionKind(2);
    ASSERT_TRUE(m->saveXData(HouseKinds()));
  }
  ASSERT_TRUE(saveAndReopen("meter.dxf"));
  auto back = HousePart<vxGasZaehler>(2, id);
  ASSERT_TRUE(back->loadXData(HouseKinds()));
  EXPECT_EQ(back->getFixedSize(), 4);
  EXPECT_FALSE(back->isOneSocket());
  EXPECT_TRUE(back->hasGivenLoss());
  EXPECT_DOUBLE_EQ(back->getGivenLoss(), 45.5);
  EXPECT_EQ(back->getDesignation(), L"Drehkolbenzähler");
  EXPECT_EQ(back->getConnectionKind(), 2);

  // Bill text of a meter without given loss: kind, Qn and the size's DN.
  auto plain = HousePart<vxGasZaehler>(2);
  plain->setName(L"Zähler");
  vxGasTeilstrecke s;
  auto pipe = section(s, *plain, 29.5, 20);
  ASSERT_EQ(s.calculate(), 99);
  // The text names the meter's own DN 25 although its section is DN 20. The pressure line reads
  // 0.00 mbar because no operating pressure was set in this section.
  const CString bill = L"Zähler\n" + ModuleTranslate(L"Einstutzenzähler") + L" G4.0 DN 25\n" +
                       ModuleTranslate(L"Betriebsdruck") + L" 0.00 mbar";
  EXPECT_EQ(std::string(CStringA(plain->getStuecklistenText()).GetString()), std::string(CStringA(bill).GetString()));

  if (std::system("/usr/bin/python3 -c 'import ezdxf' 2>/dev/null") != 0) GTEST_SKIP() << "no ezdxf";
  // The meter's reals: the stored Qn 6 of G6 and the given loss 45.5.
  EXPECT_EQ(ComponentRecordReals(tempFile("meter.dxf"), id), "[6.0, 45.5]\n");
}

// ---- tee and cross tee

namespace {

// A tee (or cross) whose every connection is joined to a pipe of its own section; the tee is the
// last part of the first section.
template <class Tee>
struct TeeJunction {
  // The tee starts with no connections; the constructor adds as many as the case needs, three for
  // a tee and four for a cross.
  std::unique_ptr<Tee> tee = HousePart<Tee>(0);
  // Sections and pipes are held through pointers because the connections and sections keep their
  // addresses. If the vectors held the objects themselves, growing would move them and leave those
  // addresses dangling.
  std::vector<std::unique_ptr<vxGasTeilstrecke>> sections;
  std::vector<std::unique_ptr<vxGasRohr>> pipes;
  TeeJunction(int connections, DimTabClass* table) {
    // The table is only borrowed and is shared by the tee and all pipes, so it has to outlive the
    // junction.
    tee->setPipeTable(table);
    for (int i = 0; i < connections; ++i) {
      sections.push_back(std::make_unique<vxGasTeilstrecke>());
      pipes.push_back(HousePart<vxGasRohr>(2));
      pipes[i]->setPipeTable(table);
      pipes[i]->setFixedLength(5.0);
      // Connection i of the tee leads to pipe i, and end 0 of that pipe leads back to the tee. The
      // index of a connection is therefore also the index of its pipe and section, which the
      // tables of the tests rely on.
      auto* c = new vxNetAnschluss;
      c->connected = pipes[i].get();
      tee->addAnschluss(c);
      pipes[i]->getAnschlussAt(0)->connected = tee.get();
      sections[i]->addBauteil(pipes[i].get(), true);
    }
    // Only section 0 contains the tee. A loss of the tee itself is thus worked out with this
    // section's flow, while the other sections can only receive an extra zeta.
    sections[0]->addBauteil(tee.get(), true);
  }
  // Sets the flow at the connections in order, 1 for out of the tee and 0 for into it. The list
  // must not be longer than the number of connections, since each value is written to the next
  // one.
  void directions(std::initializer_list<int> d) {
    int i = 0;
    for (int v : d) tee->getAnschlussAt(i++)->flowDirection = v;
  }
  std::vector<double> zetas() const {
    std::vector<double> z;
    for (const auto& s : sections) z.push_back(s->getExtraZeta());
    return z;
  }
  // To be called before each new distribution, so that extra zetas of an earlier flow situation do
  // not remain in the sections.
  void clear() {
    for (auto& s : sections) s->clearExtraZeta();
  }
};

}  // namespace

TEST_F(GasHouseParts, TeeZetasByFlowSituation) {
  // Connection 1 is the branch, 0 and 2 are the ends of the straight passage. The rows below
  // follow from this: with inflow at 0 the branch section receives TAT = 2 and section 2 receives
  // TDT = 1.
  TeeJunction<vxGasAbzweig> j(3, &steel.table);
  // TDT 1, TAT 2, TGT 3, TDV 4, TAV 5, TGV 6: each value shows where it went.
  j.tee->setBauteilTecData(TecRecord(L"T", {{L"#TDT", L"1"},
                                            {L"#TAT", L"2"},
                                            {L"#TGT", L"3"},
                                            {L"#TDV", L"4"},
                                            {L"#TAV", L"5"},
                                            {L"#TGV", L"6"},
                                            {L"#TGV", L"-6"},  // negative: the earlier value stays
                                            {L"#VTB", L"x"}}));
  EXPECT_DOUBLE_EQ(j.tee->getZeta(vxGasAbzweig::kTGV), 6.0);
  EXPECT_FALSE(j.tee->isDistributorTee());
  const struct {
    int d0, d1, d2, situation;
    std::vector<double> sections;
    double own;
    const char* why;
  } cases[] = {
      {0, 1, 1, 0, {0, 2, 1}, 0, "separation, inflow at 0: branch TAT, passage end 2 TDT"},
      {1, 1, 0, 0, {1, 2, 0}, 0, "separation, inflow at 2: branch TAT, passage end 0 TDT"},
      {0, 1, 0, 3, {0, 0, 0}, 6, "counterflow union: the tee carries TGV"},
      {0, 0, 1, 2, {0, 5, 4}, 0, "union out at 2: branch TAV, passage end 2 TDV"},
      {1, 0, 0, 2, {4, 5, 0}, 0, "union out at 0: branch TAV, passage end 0 TDV"},
      {1, 0, 1, 1, {0, 0, 0}, 3, "counterflow separation: the tee carries TGT"},
      {1, 1, 1, -1, {0, 0, 0}, 0, "everything out: nothing"},
      {0, 0, 0, -1, {0, 0, 0}, 0, "everything in: nothing"},
  };
  // Situation 0 is a separation, 1 a counterflow separation, 2 a union, 3 a counterflow union and
  // -1 none of them. Situations 0 and 2 give zetas to the sections and leave the tee at 0; 1 and 3
  // do the reverse, because no straight passage exists whose section could carry the value.
  for (const auto& c : cases) {
    j.clear();
    j.directions({c.d0, c.d1, c.d2});
    j.tee->distributeZeta();
    EXPECT_EQ(j.tee->getSituation(), c.situation) << c.why;
    EXPECT_EQ(j.zetas(), c.sections) << c.why;
    EXPECT_DOUBLE_EQ(j.tee->getOwnZeta(), c.own) << c.why;
  }
  // The own loss: TGV × the owning section's dynamic pressure, DN 20 at 29.5 kW 2.520529 Pa.
  j.clear();
  j.directions({0, 1, 0});
  j.tee->distributeZeta();
  // Peak load and DN both have to be set before the section is calculated: together they give the
  // velocity and so the dynamic pressure that the tee's zeta is multiplied with, 6 × 2.520529 =
  // 15.123 Pa.
  j.sections[0]->setPeakLoad(29.5);
  ASSERT_TRUE(j.sections[0]->setDnOnComponents(20));
  ASSERT_EQ(j.sections[0]->calculate(), 99);
  EXPECT_NEAR(j.tee->lossResult().singleResistance, 6.0 * 2.520529, 1e-5);
  EXPECT_DOUBLE_EQ(j.tee->lossResult().zeta, 6.0);
  // Separation: no loss of its own; the pipes' dimensions reach the tee's connections.
  j.directions({0, 1, 1});
  // The new directions take effect through this call: it replaces the tee's own zeta of 6 by 0, so
  // the following calculation finds no loss.
  j.tee->distributeZeta();
  ASSERT_EQ(j.sections[0]->calculate(), 99);
  EXPECT_DOUBLE_EQ(j.tee->lossResult().singleResistance, 0.0);
  EXPECT_EQ(j.tee->getAnschlussAt(0)->nominalSize, 20);
  // All neighbours are pipes here, so the arrangement is accepted. The next test covers the
  // opposite case and finds the same part of the title.
  EXPECT_EQ(MeterReports(L"Bauteilanordnung Abzweig"), 0);
  // Labels: the stored zetas, 2 decimals.
  EXPECT_DOUBLE_EQ(Label(*j.tee, L"VX_GS_ZETA_CONJUNCT_COUNTERFLOW").dblValue, 6.0);
  EXPECT_EQ(j.tee->getLabelElementKey(), L"VX_GS_FITTING_TEE_TRGI2018");
  EXPECT_EQ(vxGasAbzweig::getLabelInfos().GetAt(0)->items.GetSize(), 9);
}

TEST_F(GasHouseParts, TeeJoinedToAnotherComponentIsReported) {
  TeeJunction<vxGasAbzweig> j(3, &steel.table);
  auto valve = HousePart<vxGasZaehler>(2);
  // The meter takes the place of pipe 2 directly at the tee, with no pipe between them.
  j.tee->getAnschlussAt(2)->connected = valve.get();
  // The 7 is a mark that none of the joined parts would supply, so a calculation that overwrites
  // this side becomes visible.
  j.tee->getAnschlussAt(2)->nominalSize = 7;
  GetGasNetContainer()->getReports()->removeReports(nullptr);
  // The misplaced part leads to a report, not to a failure: the calculation still answers 99.
  ASSERT_EQ(j.tee->calculate(), 99);
  EXPECT_EQ(MeterReports(L"Unzulässige Bauteilanordnung Abzweig"), 1);
  EXPECT_EQ(j.tee->getAnschlussAt(2)->nominalSize, 7);  // kept at the misplaced side
  // The reports are held by the container and not by this test's objects, so they are removed
  // again before it ends.
  GetGasNetContainer()->getReports()->removeReports(nullptr);
}

TEST_F(GasHouseParts, CrossTeeZetasAndOevgwFixedZetas) {
  TeeJunction<vxGasDoppelabzweig> j(4, &steel.table);
  j.tee->setBauteilTecData(TecRecord(L"X", {{L"#TDT", L"1"}, {L"#TAT", L"2"}, {L"#TDV", L"3"}, {L"#TAV", L"4"}}));
  const struct {
    std::vector<int> d;
    int situation;
    std::vector<double> sections;
    const char* why;
  } cases[] = {
      {{1, 1, 0, 1}, 0, {1, 2, 0, 2}, "in at 2: beside it (1, 3) TAT, opposite (0) TDT"},
      {{0, 1, 1, 1}, 0, {0, 2, 1, 2}, "in at 0: 1 and 3 TAT, 2 TDT"},
      {{1, 0, 0, 0}, 1, {0, 4, 3, 4}, "out at 0: 1 and 3 TAV, 2 TDV"},
      {{0, 0, 1, 1}, -1, {0, 0, 0, 0}, "two in, two out: nothing"},
  };
  // The single connection whose direction differs from the other three decides the case, and the
  // one opposite it is two further on. With inflow at 2 that is 0, which gets TDT = 1, while 1 and
  // 3 get TAT = 2. With two in and two out there is no such connection.
  for (const auto& c : cases) {
    j.clear();
    j.directions({c.d[0], c.d[1], c.d[2], c.d[3]});
    j.tee->distributeZeta();
    EXPECT_EQ(j.tee->getSituation(), c.situation) << c.why;
    EXPECT_EQ(j.zetas(), c.sections) << c.why;
  }
  j.sections[0]->setPeakLoad(29.5);
  ASSERT_TRUE(j.sections[0]->setDnOnComponents(20));
  ASSERT_EQ(j.sections[0]->calculate(), 99);
  EXPECT_DOUBLE_EQ(j.tee->lossResult().getTotal(0), 0.0);  // never a loss of its own outside ÖVGW

  // ÖVGW, nothing flowing in: k = −1, o = (−1 + 6) mod 4 = 1 takes the passage zeta 0.3, the others
  // the branch zeta 1.5. The joined sections are not calculated (no velocity): no reducer part.
  use(kGasOevgw);
  TeeJunction<vxGasDoppelabzweig> fresh(4, &steel.table);
  fresh.directions({1, 1, 1, 1});
  // The tee is calculated directly and not through a section, which leaves the joined sections
  // without a velocity for this comparison.
  ASSERT_EQ(fresh.tee->calculate(), 99);
  ASSERT_EQ(fresh.tee->branchEntries().GetSize(), 4);
  const double expected[] = {1.5, 0.3, 1.5, 1.5};
  for (int i = 0; i < 4; ++i) EXPECT_DOUBLE_EQ(fresh.tee->branchEntries()[i].zeta, expected[i]) << i;
  // The calculated own section (DN 20, 29.5 kW) adds the reducer zeta 0.5 of table index 0 toward
  // itself at connection 0: 1.5 + 0.5.
  j.directions({1, 1, 1, 1});
  // Section 0 of this junction was calculated before the rule set changed and still has its
  // velocity. That is why only connection 0 receives the reducer part here.
  ASSERT_EQ(j.tee->calculate(), 99);
  EXPECT_DOUBLE_EQ(j.tee->branchEntries()[0].zeta, 2.0);
  // 1.5 × pdyn + 0.5 × pdyn = 2 × 2.520529 Pa.
  EXPECT_NEAR(j.tee->branchEntries()[0].loss, 2.0 * 2.520529, 1e-5);
  // In at 3: k = 3 takes 0, o = 1 the passage 0.3.
  j.directions({1, 1, 1, 0});
  ASSERT_EQ(j.tee->calculate(), 99);
  const double in3[] = {2.0, 0.3, 1.5, 0.0};
  // At connection 3 the inflow takes 0. (3 + 6) mod 4 = 1 takes the passage value 0.3, and
  // connection 0 again carries its reducer part, 1.5 + 0.5 = 2.
  for (int i = 0; i < 4; ++i) EXPECT_DOUBLE_EQ(j.tee->branchEntries()[i].zeta, in3[i]) << i;
  double loss = -1.0;
  EXPECT_TRUE(j.tee->getBranchLoss(*j.sections[1], loss));
  vxGasTeilstrecke elsewhere;
  EXPECT_FALSE(j.tee->getBranchLoss(elsewhere, loss));
  // The form without an output answers 0 for a section that is not joined, which cannot be told
  // from a real loss of 0. The two-argument form makes the difference through its return value.
  EXPECT_DOUBLE_EQ(j.tee->getBranchLoss(elsewhere), 0.0);
}

TEST_F(GasHouseParts, ManifoldDimensionsAndArticleCounts) {
  // A distributor tee on DN 20 sections with a meter of connection DN 20 behind its branch: both
  // manifold DNs are raised to 25.
  TeeJunction<vxGasAbzweig> j(3, &steel.table);
  j.tee->setBauteilTecData(TecRecord(L"T", {{L"#VTB", L"1"}}));
  ASSERT_TRUE(j.tee->isDistributorTee());
  auto meter = HousePart<vxGasZaehler>(2);
  // The tee takes over the kind of the meters joined to it, so this decides that
  // isOneSocketManifold is false below.
  meter->setOneSocket(false);
  auto pipe1 = j.tee->getAnschlussAt(1)->connected;
  j.directions({0, 1, 1});
  j.sections[0]->setPeakLoad(29.5);
  ASSERT_TRUE(j.sections[0]->setDnOnComponents(20));
  // Without a meter the manifold takes nothing.
  ASSERT_EQ(j.sections[0]->calculate(), 99);
  EXPECT_EQ(j.tee->getMeterPlaces(), 0);
  EXPECT_EQ(j.tee->getManifoldBarDn(), 0);
  ASSERT_NE(pipe1, nullptr);
  // The meter replaces the pipe at the branch and is linked in both directions. The tee's next
  // calculation finds it there and counts one place.
  j.tee->getAnschlussAt(1)->connected = meter.get();
  meter->getAnschlussAt(0)->connected = j.tee.get();
  ASSERT_EQ(j.tee->calculate(), 99);
  EXPECT_FALSE(j.tee->isOneSocketManifold());
  EXPECT_EQ(j.tee->getMeterPlaces(), 1);
  EXPECT_EQ(j.tee->getManifoldMeterDn(), 25);
  EXPECT_EQ(j.tee->getManifoldBarDn(), 25);
  // The branch takes the manifold's meter DN and the two passage ends its bar DN. All of them show
  // 25 although the sections are DN 20.
  EXPECT_EQ(j.tee->getAnschlussAt(1)->nominalSize, 25);
  EXPECT_EQ(j.tee->getAnschlussAt(0)->nominalSize, 25);
  EXPECT_DOUBLE_EQ(j.tee->getAnschlussAt(2)->size1, 0.025);

  const struct {
    bool oneSocket;
    int places;
    const wchar_t* kind;
    int articlePlaces, count;
    const char* why;
  } cases[] = {
      {false, 5, L"ZR", 1, 5, "five two-socket meters on one-place ZR articles"},
      {true, 5, L"ER", 3, 0, "five one-socket meters: a three-place ER does not fit"},
      {true, 5, L"ER", 2, 3, "five on two-place ER articles: ceil(5 × 0.5) = 3"},
      {true, 6, L"ER", 3, 2, "six on three-place ER articles: 2"},
      {true, 21, L"ER", 3, 0, "21 places: beyond 18"},
      {true, 1, L"ER", 2, 1, "one place on a two-place article: at least 1"},
      {true, 5, L"ZR", 1, 0, "a two-socket article for one-socket meters"},
  };
  // Kind and number of places are set by hand for each row, while both DNs of 25 remain from the
  // calculation above. No calculate() may run in between, since it determines the places from the
  // joined parts again. Five places on two-place articles give 2.5 and are rounded up to 3; on
  // three-place articles the number has to divide evenly.
  for (const auto& c : cases) {
    j.tee->setMeterKind(c.oneSocket);
    j.tee->setMeterPlaces(c.places);
    EXPECT_EQ(j.tee->manifoldArticleCount(c.kind, 25, 25, c.articlePlaces), c.count) << c.why;
    EXPECT_EQ(j.tee->manifoldArticleCount(c.kind, 25, 20, c.articlePlaces), 0) << "bar DN below the manifold's";
    EXPECT_EQ(j.tee->manifoldArticleCount(c.kind, 20, 25, c.articlePlaces), 0) << "another meter DN";
  }
  // Description of the manifold place.
  j.tee->setMeterKind(false);
  j.tee->setMeterPlaces(5);
  // Only the first four characters of the translated format are looked for, as the text after them
  // holds the %d that the description replaces by a number.
  EXPECT_NE(j.tee->getDescription().Find(ModuleTranslate(L"für %d Zweistutzenzähler").Left(4)), -1);
}

// ---- gas flow monitor

TEST_F(GasHouseParts, FlowMonitorSelectionTablesAndLosses) {
  const struct {
    double sum, largest;
    bool single;
    int index;
    const char* why;
  } trgi2018[] = {
      {40.0, 25.0, false, 3, "by Pmax 2, by P 3: P wins"},
      {25.0, 25.0, true, 2, "one consumer: by Pmax"},
      {35.0, 24.0, false, 3, "the house: P 35 row 3, Pmax 24 row 2"},
      {17.5, 17.5, true, 2, "17.5 kW lies in the class up to 27 (before: no class)"},
      {21.5, 10.0, false, 2, "21.5 kW lies in the class up to 34 (before: no class)"},
      {139.0, 20.0, false, -1, "P beyond 138: none"},
      {0.0, 0.0, true, -1, "no load"},
  };
  // The sum P and the largest load Pmax each lead to a row and the higher one wins, as with 35 kW
  // in row 3 against 24 kW in row 2. With a single consumer Pmax alone decides, and a sum beyond
  // the last class gives -1 even if Pmax would fit.
  for (const auto& c : trgi2018)
    EXPECT_EQ(SelectFlowMonitorIndexTrgi2018(c.sum, c.largest, c.single), c.index) << c.why;
  use(kGasTrgi2008);
  // The load classes belong to TRGI 2018. Under another rule set the function answers -1, even for
  // the house's loads that found row 3 above.
  EXPECT_EQ(SelectFlowMonitorIndexTrgi2018(35.0, 24.0, false), -1);
  const struct {
    int procedure;
    double flow;
    bool single;
    int index;
    const char* why;
  } others[] = {
      {kGasTrgi2008, 3.0, true, 2, "single 3 / 0.8 = 3.75: Vn 4"},
      {kGasTrgi2008, 4.07, false, 3, "35 / 8.6 = 4.07: Vn 6"},
      {kGasTrgi2008, 16.0, false, 5, "16: Vn 16"},
      {kGasTrgi2008, 16.5, false, -1, "above 16"},
      {kGasTrgi2008, -1.0, false, -1, "negative flow"},
      {kGasTrf2012, 1.0, true, 0, "TRF 2012 single 1 / 0.7 = 1.43: Vn 1.6"},
      {kGasTrf2012, 12.0, false, -1, "TRF 2012 has no Vn 16"},
      {kGasTrgi2008, 1.0, false, 1, "Vn 1.6 only under TRF 2012"},
  };
  for (const auto& c : others) {
    use(c.procedure);
    // For a single consumer the flow is first divided by 0.8, or 0.7 under TRF 2012, and then the
    // next larger Vn is taken; a group is searched with its flow as it is. So 3 m³/h alone count
    // as 3.75 and need Vn 4.
    EXPECT_EQ(SelectFlowMonitorIndex(c.flow, c.single), c.index) << c.why;
  }
  use(kGasTrgi2018);
  const struct {
    int index;
    double load, loss;
    const char* why;
  } losses[] = {
      {1, 16.0, 27.5, "between 15 kW (25 Pa) and 17 kW (30 Pa)"},
      {1, 9.0, 8.1, "below 10 kW: 10 × (9 / 10)² (before: 0)"},
      {3, 35.0, 21.25, "between 34 kW (20 Pa) and 38 kW (25 Pa): 20 + 1/4 × 5"},
      {1, 10.0, 10.0, "the first point"},
      {1, 21.0, 50.0, "the last point"},
      {1, 22.0, 0.0, "above the last point"},
      {0, 5.0, 0.0, "row 0 has no points"},
      {6, 5.0, 0.0, "no row 6"},
  };
  // Between two points the loss runs in a straight line, below the first it follows the square of
  // the load from that point, and above the last it is 0. A 0 can thus mean a load outside the
  // row, so it must not be read as a monitor without loss.
  for (const auto& c : losses) EXPECT_NEAR(GetFlowMonitorLossTrgi2018(c.index, c.load), c.loss, 1e-9) << c.why;
  use(kGasTrgi2008);
  EXPECT_DOUBLE_EQ(GetFlowMonitorLossTrgi2018(1, 16.0), 0.0);
  // Closing factors and pressure ranges.
  const struct {
    int type, position;
    double f;
  } factors[] = {{0, 1, 0.0}, {1, 2, 1.45}, {2, 1, 1.8}, {3, 0, 1.8}, {3, 1, 1.45}, {3, 2, 1.45}, {7, 0, 1.45}};
  // Position 0 is rising, 1 horizontal and 2 falling. Type 3 behaves like M with 1.8 when rising
  // and like K with 1.45 otherwise; an unknown type also gets 1.45, while type 0 gets 0.
  for (const auto& c : factors) EXPECT_DOUBLE_EQ(GetFlowMonitorClosingFactor(c.type, c.position), c.f) << c.type;
  EXPECT_EQ(GetFlowMonitorPressureRange(1499.0), -1);
  EXPECT_EQ(GetFlowMonitorPressureRange(1500.0), 0);
  // Both ends belong to the range: 1500 Pa and 10000 Pa still give 0, and the next pascal above
  // gives 1.
  EXPECT_EQ(GetFlowMonitorPressureRange(10000.0), 0);
  EXPECT_EQ(GetFlowMonitorPressureRange(10001.0), 1);
  EXPECT_DOUBLE_EQ(GetFlowMonitorNominalFlow(3), 6.0);
  // An index without a row, such as the -1 of a failed selection, yields flow 0 and an empty text,
  // so the result of a selection can be passed on unchecked.
  EXPECT_DOUBLE_EQ(GetFlowMonitorNominalFlow(-1), 0.0);
  EXPECT_EQ(GetFlowMonitorNominalFlowText(7), L"");
}

// The house's monitor: loads 24 and 11 kW behind it.
TEST_F(GasHouseParts, HouseFlowMonitor) {
  const struct {
    int procedure;
    int index;
    double loss;
    const char* why;
  } cases[] = {
      {kGasTrgi2018, 3, 21.25, "P 35 row 3; 20 + 1/4 × 5 Pa"},
      {kGasTrgi2008, 3, 18.633383, "35 / 8.6 = 4.07 → Vn 6; (31.5 / 8.6 / 6)² × 50"},
  };
  for (const auto& c : cases) {
    use(c.procedure);
    auto gs = HousePart<vxGasGS>(2);
    vxGasTeilstrecke s;
    auto pipe = section(s, *gs, 0.0, 20);
    houseLoads(s, c.procedure);
    ASSERT_EQ(s.calculate(), 99) << c.why;
    EXPECT_EQ(gs->getIndex(), c.index) << c.why;
    // The two rule sets use different inputs. TRGI 2018 reads the loss from the row at the load
    // sum of 35 kW; TRGI 2008 uses the peak: 31.5 / 8.6 = 3.663 m³/h, divided by 6 and squared
    // 0.3727, times 50 gives 18.63 Pa.
    EXPECT_NEAR(gs->lossResult().apparatus, c.loss, 1e-5) << c.why;
    EXPECT_EQ(gs->getType(), 1) << c.why;  // "auslegen" → K
    EXPECT_EQ(gs->getPosition(), 1) << c.why;
    EXPECT_DOUBLE_EQ(gs->getFactor(), 1.45) << c.why;
    EXPECT_NEAR(gs->getClosingFlow(), 8.7, 1e-12) << c.why;  // 6 × 1.45
    EXPECT_EQ(gs->getAnschlussAt(1)->nominalSize, 20) << c.why;
    EXPECT_NEAR(Label(*gs, L"VX_GS_EXCESSFLOWVALVE_CLOSING_FLOWRATE").dblValue, 8.7, 1e-12);
    EXPECT_EQ(Label(*gs, L"KBZ").getText(false), ModuleTranslate(L"@Gasströmungswächter@GS") + L"6.0K");
  }
  // Vn 4 at 2 m³/h under TRGI 2008: (2 / 4)² × 50 = 12.5 Pa. Loads 17.2 + 10 kW = 3.16 m³/h (Vn 4);
  // the peak 17.2 kW gives 2 m³/h.
  auto gs = HousePart<vxGasGS>(2);
  vxGasTeilstrecke s;
  auto pipe = section(s, *gs, 0.0, 20);
  // TRGI 2008 is still in force from the last pass of the loop, which the divisor 8.6 depends on.
  // The sum 27.2 kW only selects the monitor; the separate peak of 17.2 kW gives the flow for the
  // loss.
  s.addConsumerLoad(17.2, false);
  s.addConsumerLoad(10.0, false);
  s.setPeakLoad(17.2);
  ASSERT_EQ(s.calculate(), 99);
  EXPECT_EQ(gs->getIndex(), 2);
  EXPECT_NEAR(gs->lossResult().apparatus, 12.5, 1e-9);
  EXPECT_EQ(HousePart<vxGasGS>(2)->calculate(), -1);
}

TEST_F(GasHouseParts, FlowMonitorTypeAndPositionWarnings) {
  const struct {
    int procedure, userType;
    double z1;
    bool angle;
    int type, position, typeWarnings, positionWarnings;
    const char* why;
  } cases[] = {
      {kGasTrf2012, 2, 0.0, false, 1, 1, 1, 0, "type M under TRF 2012: K with its warning"},
      {kGasTrgi2018, 2, 0.0, false, 2, 1, 0, 0, "type M elsewhere stays"},
      {kGasTrgi2018, 1, -1000.0, false, 1, 2, 0, 1, "falling K without angle form: warned"},
      {kGasTrgi2018, 1, -1000.0, true, 1, 2, 0, 0, "falling K with angle form: not warned"},
      {kGasTrgi2018, 3, 1000.0, false, 3, 0, 0, 0, "rising M/K"},
  };
  for (const auto& c : cases) {
    use(c.procedure);
    GetGasNetContainer()->getReports()->removeReports(nullptr);
    auto gs = HousePart<vxGasGS>(2);
    // The installation position is derived from the heights of the two connection points, so
    // moving connection 1 down by 1000 makes the monitor falling. This has to be done before the
    // calculation.
    gs->getAnschlussAt(1)->position = vxBasePoint3d{0.0, 0.0, c.z1};
    gs->setUserType(c.userType);
    gs->setAngleForm(c.angle);
    vxGasTeilstrecke s;
    auto pipe = section(s, *gs, 29.5, 20);
    ASSERT_EQ(s.calculate(), 99) << c.why;
    // The user's type is a wish and getType the outcome. They differ for type M under TRF 2012,
    // where K is used and the change is reported.
    EXPECT_EQ(gs->getType(), c.type) << c.why;
    EXPECT_EQ(gs->getPosition(), c.position) << c.why;
    EXPECT_EQ(MeterReports(L"Typenzuweisung Gasströmungswächter"), c.typeWarnings) << c.why;
    EXPECT_EQ(MeterReports(L"Einbaulage des Gasströmungswächters"), c.positionWarnings) << c.why;
  }
  GetGasNetContainer()->getReports()->removeReports(nullptr);
  // Coinciding connection points: no direction, horizontal.
  auto still = HousePart<vxGasGS>(2);
  still->getAnschlussAt(1)->position = still->getAnschlussAt(0)->position;
  EXPECT_EQ(still->getInstallationPosition(), 1);
  // Records of kinds 2, 8 and 9.
  const CString id = addLine(0.0);
  {
    auto gs = HousePart<vxGasGS>(2, id);
    gs->setUserType(3);
    gs->setMeterValveTag(1);
    gs->setConnectionKind(4);
    gs->setArticle(L"Muster", L"GS-6-K");
    vxFilerTypeArray kinds = HouseKinds();
    kinds.Add(Vexaro::ftMaterial);
    ASSERT_TRUE(gs->saveXData(kinds));
  }
  ASSERT_TRUE(saveAndReopen("monitor.dxf"));
  auto back = HousePart<vxGasGS>(2, id);
  vxFilerTypeArray kinds = HouseKinds();
  kinds.Add(Vexaro::ftMaterial);
  ASSERT_TRUE(back->loadXData(kinds));
  EXPECT_EQ(back->getUserType(), 3);
  EXPECT_EQ(back->getMeterValveTag(), 1);
  EXPECT_EQ(back->getConnectionKind(), 4);
  // The first argument of setArticle is stored as the manufacturer here, whereas the consumer
  // gives it back as its catalogue.
  EXPECT_EQ(back->getManufacturer(), L"Muster");
  EXPECT_EQ(back->getArticle(), L"GS-6-K");
}

// ---- the shipped technical data

TEST_F(GasHouseParts, ShippedTechnicalDataReachTheClasses) {
  std::unique_ptr<vxNetTecManager> files = LoadShippedGasTecData();
  ASSERT_NE(files, nullptr);
  // Answers whether the record was found and taken. The calls are wrapped in ASSERT_TRUE so that a
  // missing key ends the test there and its checks do not run on a part with default values.
  const auto take = [&files](const wchar_t* key, vxNetBauteil& part) { return TakeShippedTecData(*files, key, part); };
  vxGasHAE hae;
  ASSERT_TRUE(take(L"#GAS.TEC:101", hae));
  EXPECT_DOUBLE_EQ(hae.getPressure(1), 23.0);
  // A liquid-gas container starts its network at the plant's nominal 50 mbar.
  vxGasHAE container;
  ASSERT_TRUE(take(L"#GAS.TEC:104", container));
  EXPECT_DOUBLE_EQ(container.getPressure(1), 50.0);
  vxGasZaehler meter;
  ASSERT_TRUE(take(L"#GAS.TEC:201", meter));
  EXPECT_TRUE(meter.isOneSocket());
  EXPECT_FALSE(meter.hasGivenLoss());
  vxGasGS valve;
  ASSERT_TRUE(take(L"#GAS.TEC:206", valve));
  EXPECT_EQ(valve.getMeterValveTag(), 1);
  EXPECT_TRUE(valve.hasAngleForm());
  vxGasVerbraucher boiler;
  ASSERT_TRUE(take(L"#GAS.TEC:306", boiler));
  EXPECT_DOUBLE_EQ(boiler.getNominalLoad(), 35.0);
  EXPECT_DOUBLE_EQ(boiler.getMaxLoad(), 38.0);
  EXPECT_EQ(boiler.getApplianceSubtype(), 70108);
  EXPECT_EQ(boiler.dataSetKind(), L"HK");
  vxGasVerbraucher cooker;
  ASSERT_TRUE(take(L"#GAS.TEC:304", cooker));
  EXPECT_TRUE(cooker.hasGasSocket());
  EXPECT_DOUBLE_EQ(cooker.getMaxLoad(), 13.0);  // a socket's limit under TRGI 2018
  vxGasAbzweig tee, manifold;
  ASSERT_TRUE(take(L"#GAS.TEC:402", tee));
  EXPECT_DOUBLE_EQ(tee.getZeta(vxGasAbzweig::kTAT), 1.5);
  EXPECT_DOUBLE_EQ(tee.getZeta(vxGasAbzweig::kTGV), 3.0);
  EXPECT_FALSE(tee.isDistributorTee());
  ASSERT_TRUE(take(L"#GAS.TEC:405", manifold));
  EXPECT_TRUE(manifold.isDistributorTee());
  vxGasDoppelabzweig cross;
  ASSERT_TRUE(take(L"#GAS.TEC:404", cross));
  EXPECT_DOUBLE_EQ(cross.getZeta(vxGasDoppelabzweig::kTDV), 0.5);
}

// Under ÖVGW a G4 meter takes the G11 resistance in the 27.9 mm reference bore:
// zeta = max(1100 / Re × 160, 170 / lg Re) and the loss zeta × ρ v² / 2; no TRGI formula.
TEST_F(GasHouseParts, OevgwMeterResistanceOfG4) {
  use(kGasOevgw);
  GetGasNetContainer()->getReports()->removeReports(nullptr);
  auto meter = HousePart<vxGasZaehler>(2);
  meter->setFixedSize(3);
  vxGasTeilstrecke s;
  auto pipe = section(s, *meter, 29.5, 20);
  // The density follows from the operating pressure, so the pressure has to be set before
  // calculating. The expected loss below uses the same 2300 Pa.
  s.setOperatingPressure(2300.0, 0);
  ASSERT_EQ(s.calculate(), 99);
  const GasPressureLossResult& r = meter->lossResult();
  const double re = r.reynolds;
  // The formula divides by lg Re, which is 0 at Re = 1 and negative below, so the test stops here
  // if the flow was not calculated.
  ASSERT_GT(re, 1.0);
  EXPECT_DOUBLE_EQ(r.diameter, 0.0279);
  EXPECT_NEAR(r.zeta, std::max(1100.0 / re * 160.0, 170.0 / std::log10(re)), 1e-9);
  // The flow is in m³/h and is divided by 3600 for m³/s. The velocity refers to the reference bore
  // of 27.9 mm, not to the DN 20 of the section.
  const double v = s.getFlowRate() / 3600.0 / (M_PI * 0.0279 * 0.0279 / 4.0);
  EXPECT_NEAR(r.singleResistance, r.zeta * GetOperatingDensity(2300.0) * v * v / 2.0, 1e-9);
  EXPECT_DOUBLE_EQ(r.apparatus, 0.0);
  EXPECT_EQ(MeterReports(L"Gaszähler"), 0);
}

// Under ÖVGW a gas socket's resistance comes from the socket correlation in the 16.1 mm bore; the
// appliance zeta adds to it, the loss is zeta × ρ v² / 2 and the reserve counts unscaled.
TEST_F(GasHouseParts, OevgwGasSocket) {
  use(kGasOevgw);
  auto consumer = HousePart<vxGasVerbraucher>(1);
  consumer->setBauteilTecData(TecRecord(L"H", {{L"#ZTA", L"1"}, {L"#GSD", L"1"}}));
  // The hose length is an input of the socket correlation, so it is set before the calculation and
  // passed with the same value to GetGasSocketZeta below.
  consumer->setHoseLength(1.5);
  ASSERT_TRUE(consumer->setReserve(20.0));
  vxGasTeilstrecke s;
  auto pipe = section(s, *consumer, 11.0, 20);
  s.setOperatingPressure(2300.0, 0);
  ASSERT_EQ(s.calculate(), 99);
  const GasPressureLossResult& r = consumer->lossResult();
  double d = 0.0, re = 0.0;
  // The correlation depends on the flow, so the expected value is obtained from the section's
  // calculated flow, converted to m³/s. Bore and Reynolds number come back through the last two
  // arguments.
  const double socket = GetGasSocketZeta(s.getFlowRate() / 3600.0, 1.5, d, re);
  ASSERT_GT(socket, 0.0);
  EXPECT_NEAR(r.zeta, socket + 1.0, 1e-12);
  EXPECT_DOUBLE_EQ(r.diameter, 0.0161);
  const double v = s.getFlowRate() / 3600.0 / (M_PI * 0.0161 * 0.0161 / 4.0);
  // Socket and appliance share one velocity, that of the 16.1 mm bore, so the appliance zeta of 1
  // is added before multiplying. It is not applied to the slower flow in the DN 20 pipe.
  EXPECT_NEAR(r.singleResistance, (socket + 1.0) * GetOperatingDensity(2300.0) * v * v / 2.0, 1e-9);
  EXPECT_DOUBLE_EQ(r.apparatus, 20.0);
  EXPECT_EQ(consumer->getConnectionDn(), 15);
}

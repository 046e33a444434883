// The siphonic roof drain: technical data and the shipped records, old records, capacity and
// curves, partial flow, labels, its dialog; in the host its product data ("Vexaro_DRE") against
// its records, saved and read back by ezdxf.
#include <gtest/gtest.h>

#include <afx/ui/driver.h>

#include <cfloat>
#include <cstring>
#include <cwchar>
#include <filesystem>
#include <string>
#include <vector>

#include <corebase/Interpolation.h>
#include <corebase/vxAttribute.h>
#include <netframework/LabelInfo.h>
#include <netframework/vxDbXDataFiler.h>
#include <netframework/vxNetTecManager.h>
#include <netframework/vxResbufList.h>

#include "DrainHostFixture.h"
#include "drainnet/AwDruckablauf.h"
#include "drainnet/DrainEntry.h"
#include "drainnet/FluxContainer.h"
#include "drainnet/Schlauch.h"
#include "drainnet/TypeCodes.h"

namespace druckablauf_test {

// Runs bytes through the reader of the old records: the drain's own legacy list is emptied, given
// the application name and one binary entry, and then parsed by the drain. The result is the
// reader's own, so a refused size shows as false. The length goes in as a short, so a record must
// stay below 32768 bytes; the largest here has 748.
bool OldRecord(AwDruckablauf& drain, const std::vector<uint8_t>& bytes) {
  vxResbufList& list = drain.getLegacyList();
  list.Empty();
  list.AddString(kXdAppName, L"Vexaro_12056");
  list.AddBinary(kXdBinary, bytes.data(), static_cast<short>(bytes.size()));
  return drain.readLegacyXData();
}

// Copies the raw bytes of a value to an offset. The vector is not grown, so it must already hold
// at + n bytes. Copying by bytes also allows offsets that are no multiple of the value's size,
// such as the four-byte flag at 18.
void Put(std::vector<uint8_t>& b, size_t at, const void* value, size_t n) { std::memcpy(b.data() + at, value, n); }

// Asks the drain for one label value by its key. Value type 2 means the number is in intValue,
// otherwise dblValue is taken; both come back as double, so DN and flow labels are compared the
// same way. An unknown key fails the expectation but does not stop the test.
double Label(AwDruckablauf& drain, const wchar_t* key) {
  vxAttribute a;
  a.key = key;
  EXPECT_TRUE(drain.fillLabelAttribute(a)) << CStringA(key).GetString();
  return a.valueType == 2 ? a.intValue : a.dblValue;
}

// "#DAQ", "#ZTA", "#DIM", "#NOT"; without "#DIM" DN 75; the fixed nominal size follows.
TEST(DrainDruckablauf, TechnicalData) {
  // Record 1 gives capacity, zeta and DN; record 2 leaves out zeta and DN and carries the
  // emergency mark, so the pair covers both given and absent entries.
  const TestTecFile tec(
      "druckablauf.tec",
      "#HER Standard\r\n#VER 1\r\n\r\n"
      "#NUM 1\r\n#BEZ DA 1\r\n#TYP Druckablauf\r\n#BLK D1*\r\n#DAQ 6.5\r\n#ZTA 0.6\r\n#DIM 50\r\n#END\r\n"
      "#NUM 2\r\n#BEZ DA 2\r\n#TYP Druckablauf\r\n#BLK D2*\r\n#DAQ 12\r\n#NOT 1\r\n#END\r\n");
  AwDruckablauf drain(L"");
  // Switched off first, so that the true expected below can come only from setTecData and not from
  // the initial state.
  drain.setEccentricReduction(false);
  ASSERT_TRUE(drain.setTecData(tec.record(L"1")));
  EXPECT_DOUBLE_EQ(drain.getMaxCapacity(), 6.5);
  EXPECT_FLOAT_EQ(static_cast<float>(drain.getZeta()), 0.6f);
  EXPECT_EQ(drain.getConnectionDn(), 50);
  EXPECT_EQ(drain.getFixedNennweite(), 50);
  EXPECT_TRUE(drain.usesEccentricReduction());
  EXPECT_FALSE(drain.isEmergencyDrain());
  // The same drain takes the second record, so nothing of the first may remain: DN 50 gives way to
  // the default 75 and zeta 0.6 to 0.0.
  ASSERT_TRUE(drain.setTecData(tec.record(L"2")));
  EXPECT_EQ(drain.getConnectionDn(), AwDruckablauf::kDefaultDn);
  EXPECT_EQ(drain.getFixedNennweite(), 75);
  EXPECT_TRUE(drain.isEmergencyDrain());
  EXPECT_EQ(drain.getZeta(), 0.0);
  // The dimension entry takes the connection DN.
  EXPECT_EQ(drain.assignDimension(), 75);
  CString text;
  // The size comes back twice, as the returned number and as the text written to the argument.
  EXPECT_EQ(drain.getDimensionText(text), 75);
  EXPECT_EQ(text, CString(L"DN 75"));
  EXPECT_EQ(drain.getConnectionDimension(nullptr)->name, CString(L"DN 75"));
  drain.initMedium();
  EXPECT_EQ(drain.getMedium(), AW_MED_DRUCKENTWAESSERUNG);
}

// The four old forms by size, texts read within their fields; another size is not read.
TEST(DrainDruckablauf, OldRecords) {
  const float area = 120.0f, design = 4.8f, maximum = 9.5f, zeta = 0.7f;
  const int16_t dn = 70;
  const int32_t emergency = 1, eccentric = 0;
  // The head shared by the four forms: area, design flow, maximum and zeta as floats at 0, 4, 8
  // and 12, and the DN in two bytes at 16. The emergency flag follows at once at 18, or at 20 in
  // the oldest form, which leaves two bytes unused. The rest stays zero, which also ends the
  // shorter texts.
  const auto common = [&](size_t size, size_t emergencyAt) {
    std::vector<uint8_t> b(size, 0);
    Put(b, 0, &area, 4);
    Put(b, 4, &design, 4);
    Put(b, 8, &maximum, 4);
    Put(b, 12, &zeta, 4);
    Put(b, 16, &dn, 2);
    Put(b, emergencyAt, &emergency, 4);
    return b;
  };
  // Layout after the flag: material in 10 bytes at 22, article in 100 at 32, product text in 100
  // at 132, the curves in 256 each at 232 and 488, the eccentric flag at 744. That makes 744 + 4 =
  // 748 bytes.
  std::vector<uint8_t> full = common(748, 18);
  // With no room for a terminating zero, a reader that ran to the next zero would return
  // "NORMAW0123DA-50".
  std::memcpy(full.data() + 22, "NORMAW0123", 10);  // fills its 10 bytes
  std::memcpy(full.data() + 32, "DA-50", 5);
  std::memcpy(full.data() + 132, "Dachablauf", 10);
  std::memcpy(full.data() + 232, "1.5;20;3.0;55", 13);
  std::memcpy(full.data() + 488, "1.0;20;2.0;55", 13);
  Put(full, 744, &eccentric, 4);
  // Keeps everything up to the end of the first curve, then puts the flag where the second curve
  // began: 488 + 4 = 492.
  std::vector<uint8_t> curve1Only(full.begin(), full.begin() + 488);
  curve1Only.resize(492);
  Put(curve1Only, 488, &eccentric, 4);
  // Cut before both curves in the same way: 232 + 4 = 236.
  std::vector<uint8_t> productOnly(full.begin(), full.begin() + 232);
  productOnly.resize(236);
  Put(productOnly, 232, &eccentric, 4);
  // Here the material starts at 24, the article at 34 and has 80 bytes instead of 100, and the
  // product text starts at 114. There is no eccentric flag, and the reduction is expected to be on
  // for this form.
  std::vector<uint8_t> oldest = common(196, 20);
  std::memcpy(oldest.data() + 24, "NORMAW", 6);
  std::memcpy(oldest.data() + 34, "DA-70", 5);
  std::memcpy(oldest.data() + 114, "Notablauf", 9);

  // A curve that a form does not hold is expected as an empty text.
  const struct {
    const char* name;
    const std::vector<uint8_t>* bytes;
    const wchar_t *material, *article, *product, *curve1, *curve2;
    bool eccentric;
  } cases[] = {
      {"748", &full, L"NORMAW0123", L"DA-50", L"Dachablauf", L"1.5;20;3.0;55", L"1.0;20;2.0;55", false},
      {"492", &curve1Only, L"NORMAW0123", L"DA-50", L"Dachablauf", L"1.5;20;3.0;55", L"", false},
      {"236", &productOnly, L"NORMAW0123", L"DA-50", L"Dachablauf", L"", L"", false},
      {"196", &oldest, L"NORMAW", L"DA-70", L"Notablauf", L"", L"", true},
  };
  for (const auto& c : cases) {
    AwDruckablauf drain(L"");
    // Placeholder curves, so that the forms without curves must clear them; without this line,
    // curves left untouched would pass as empty.
    drain.setCurves(L"x", L"y");
    ASSERT_TRUE(OldRecord(drain, *c.bytes)) << c.name;
    EXPECT_DOUBLE_EQ(drain.getConnectedArea(), 120.0) << c.name;
    EXPECT_FLOAT_EQ(static_cast<float>(drain.getDesignFlow()), 4.8f) << c.name;
    EXPECT_FLOAT_EQ(static_cast<float>(drain.getMaxCapacity()), 9.5f) << c.name;
    EXPECT_EQ(drain.getConnectionDn(), 70) << c.name;
    EXPECT_TRUE(drain.isEmergencyDrain()) << c.name;
    EXPECT_EQ(drain.getMaterialFile(), CString(c.material)) << c.name;
    EXPECT_EQ(drain.getArticleNumber(), CString(c.article)) << c.name;
    EXPECT_EQ(drain.getProductText(), CString(c.product)) << c.name;
    EXPECT_EQ(drain.getCurve1(), CString(c.curve1)) << c.name;
    EXPECT_EQ(drain.getCurve2(), CString(c.curve2)) << c.name;
    EXPECT_EQ(drain.usesEccentricReduction(), c.eccentric) << c.name;
    // The general names for file and data set must give the same texts as the drain's own material
    // and article.
    EXPECT_EQ(drain.getMmdFileName(), CString(c.material)) << c.name;
    EXPECT_EQ(drain.getDataSetNumber(), CString(c.article)) << c.name;
  }
  // One byte short of the largest form, far too short, and between two forms. The bytes are 1 and
  // not 0, so a capacity read from them would differ from the 0.0 expected.
  for (const size_t size : {size_t{747}, size_t{4}, size_t{500}}) {
    AwDruckablauf drain(L"");
    EXPECT_FALSE(OldRecord(drain, std::vector<uint8_t>(size, 1))) << size;
    EXPECT_EQ(drain.getMaxCapacity(), 0.0) << size;
  }

  // BT carries the eight values.
  AwDruckablauf drain(L"");
  // The old record supplies the values, and the steep roof mark is set by hand because that record
  // has no field for it.
  ASSERT_TRUE(OldRecord(drain, full));
  drain.setSteepRoof(1);
  vxResbufList bt;
  bt.AddString(kXdAppName, L"VX_AW_BT");
  {
    // The block ends the writer before the reader below is opened on the same list.
    vxDbXDataFiler w(Vexaro::ftBauteil, &bt);
    ASSERT_TRUE(drain.writeBauteilXData(w));
  }
  AwDruckablauf back(L"");
  vxDbXDataFiler r(Vexaro::ftBauteil, &bt);
  ASSERT_TRUE(back.readXData(r));
  EXPECT_FLOAT_EQ(static_cast<float>(back.getMaxCapacity()), 9.5f);
  EXPECT_FLOAT_EQ(static_cast<float>(back.getZeta()), 0.7f);
  EXPECT_EQ(back.getConnectionDn(), 70);
  EXPECT_TRUE(back.isEmergencyDrain());
  EXPECT_FALSE(back.usesEccentricReduction());
  EXPECT_TRUE(back.isSteepRoof());
}

// Capacity by the curve "1.5;20;3.0;55" at 35 mm: 1.5 + 1.5 × 15 / 35 = 2.143 l/s; without a curve
// Qmax 10 l/s at 20 mm scales by 20 / 55: 3.636 l/s; DBL_MAX gives Qmax also with a curve. The
// partial flow of kind 22; the flow ratio label 0 without design flow and 50 at half of it.
TEST(DrainDruckablauf, CapacityFlowAndLabels) {
  AwConfigScope settings;
  AwDruckablauf drain(L"");
  drain.setMaxCapacity(10.0);
  EXPECT_NEAR(drain.getCapacity(20.0), 10.0 * 20.0 / 55.0, 0.0005);
  drain.setCurves(L"1.5;20;3.0;55", L"");
  EXPECT_NEAR(drain.getCapacity(35.0), 1.5 + 1.5 * 15.0 / 35.0, 0.0005);
  EXPECT_DOUBLE_EQ(drain.getCapacity(DBL_MAX), 10.0);
  // Two pairs of flow and water level make two points of the curve.
  CLinearInterpolation curve;
  ASSERT_TRUE(drain.getPerformanceCurve(curve));
  EXPECT_EQ(curve.getSize(), 2);
  // The level of the curve's last point, and the same 55 mm by which the capacity is scaled when
  // there is no curve.
  EXPECT_DOUBLE_EQ(drain.getDesignWaterLevel(), 55.0);

  FluxContainer flux;
  // No design flow is set yet. The call adds nothing, so the container is still empty when the
  // partial flow is added below.
  EXPECT_FALSE(drain.addDrainFlux(0, flux));
  EXPECT_EQ(flux.GetSize(), 0);
  // The ratio divides by the design flow, so this is the case in which a plain division would have
  // 0 below the line.
  EXPECT_EQ(Label(drain, L"VX_WW_FLOWRATE_DIFFERENCE"), 0.0);
  drain.setDesignFlow(6.0);
  // Balanced against design flow: 3.0 / 6.0 = 50 percent.
  drain.setBalancedFlow(3.0);
  EXPECT_DOUBLE_EQ(Label(drain, L"DIFF"), 50.0);
  EXPECT_EQ(drain.addPartialFlux(flux, 2), 1);
  ASSERT_EQ(flux.GetSize(), 1);
  EXPECT_EQ(flux.GetAt(0)->flags, 22u);
  // The entry carries the design flow 6.0 and not the balanced 3.0; its limit is Qmax 10.0, not
  // the 3.0 l/s at which the curve ends.
  EXPECT_DOUBLE_EQ(flux.GetAt(0)->flow, 6.0);
  EXPECT_DOUBLE_EQ(flux.GetAt(0)->maxFlow, 10.0);
  EXPECT_DOUBLE_EQ(Label(drain, L"VX_WW_RAIN_COEFFICIENT"), 1.0);  // no roof area
  drain.setConnectionDn(70);
  EXPECT_EQ(Label(drain, L"DIM"), 70);
  EXPECT_EQ(Label(drain, L"VX_WW_FLOWPATH_NUMBER"), 0);
  // Without a captured network: the design flow and zeta, no area and coefficient.
  drain.setZeta(0.6);
  // Set to a value other than 0, so that the rain area of 0 expected below shows it was not taken
  // over.
  drain.setConnectedArea(150.0);
  drain.prepareCalculation();
  EXPECT_FLOAT_EQ(drain.getTsDaten().qr, 6.0f);
  EXPECT_NEAR(drain.getTsDaten().zetaSum, 0.6, 1e-6);
  EXPECT_EQ(drain.getTsDaten().rainArea, 0.0f);
  EXPECT_EQ(AwDruckablauf::getLabelInfo().GetSize(), 1);
}

// The drain's connection dimensions: a pipe gives its DN, a hose its record towards the drain.
TEST(DrainDruckablauf, ConnectionDimensions) {
  AwDruckablauf drain(L"");
  Schlauch hose(L"");
  // The hose needs an end for each side before anything can be connected to it; index 0 is the one
  // used here.
  for (int i = 0; i < 2; ++i) hose.addAnschluss(new vxNetAnschluss);
  drain.addAnschluss(new vxNetAnschluss);
  CArray<int32_t, int32_t> dns;
  EXPECT_FALSE(drain.getConnectionDimensions(dns));
  // The link is entered on both parts, each naming the other at its connection 0.
  drain.setConnectedBauteil(0, &hose);
  hose.setConnectedBauteil(0, &drain);
  // The hose answers pipes only: towards the drain it has no record.
  EXPECT_FALSE(drain.getConnectionDimensions(dns));
  // Although the result is false, the list holds one entry of 0. A caller must therefore go by the
  // result and not by the number of entries.
  ASSERT_EQ(dns.GetSize(), 1);
  EXPECT_EQ(dns[0], 0);
}

// The design flow 12.344 l/s is shown as 12.34: typing 12.345 changes nothing, 12.40 is taken.
TEST(DrainDruckablauf, DialogTakesAChangedDesignFlowOnly) {
  AwConfigScope settings;
  // The driver answers the dialog in place of a user. Each expected dialog must be described
  // before the call that opens it, since that call returns only once the dialog is closed.
  CScriptedDriver driver;
  CUserInteractionDriverScope scope(driver);
  AwDruckablauf drain(L"");
  drain.setDesignFlow(12.344);
  drain.setMaxCapacity(15.0);
  drain.setConnectionDn(70);
  const std::string png = (std::filesystem::temp_directory_path() / "drainnet-cdruckablaufdlg.png").string();
  // The steps run in the order written: the inspection sees the dialog as it was filled from the
  // drain, before the new text is typed.
  driver.ExpectDialog(CDruckablaufDlg::IDD)
      .Do([&](CWnd& w) {
        CString text;
        w.GetDlgItemText(CDruckablaufDlg::IDC_DESIGN, text);
        EXPECT_NEAR(std::wcstod(text.GetString(), nullptr), 12.34, 1e-9) << text.ToUtf8();
        w.GetDlgItemText(CDruckablaufDlg::IDC_ROOF, text);
        EXPECT_EQ(text, TranslateModuleText(L"Keine Verbindung"));
        w.GetDlgItemText(CDruckablaufDlg::IDC_AREA, text);
        EXPECT_EQ(text, CString(L"-"));
        EXPECT_FALSE(w.GetDlgItem(CDruckablaufDlg::IDC_STEEP)->IsWindowVisible());
        // This drain has been given no curve.
        EXPECT_FALSE(w.GetDlgItem(CDruckablaufDlg::IDC_CURVE)->IsWindowEnabled());
        CString why;
        EXPECT_TRUE(AfxSaveWindowPicture(&w, CString(png.c_str()), &why)) << why.ToUtf8();
      })
      .SetText(CDruckablaufDlg::IDC_DESIGN, L"12.345")
      .Press(IDOK);
  EXPECT_EQ(drain.showPropertiesDialog(nullptr), IDOK);
  // The stored 12.344 must survive unrounded: neither the shown 12.34 nor the typed 12.345 may
  // replace it. Writing the field back on every OK would lose digits each time the dialog is used.
  EXPECT_FLOAT_EQ(static_cast<float>(drain.getDesignFlow()), 12.344f);
  EXPECT_TRUE(std::filesystem::exists(png));
  // 12.40 differs from the shown 12.34 by 0.06 and is taken. The DN typed here must also reach the
  // fixed nominal size, which is checked separately below.
  driver.ExpectDialog(CDruckablaufDlg::IDD)
      .SetText(CDruckablaufDlg::IDC_DESIGN, L"12.40")
      .SetText(CDruckablaufDlg::IDC_DN, L"100")
      .Uncheck(CDruckablaufDlg::IDC_ECCENTRIC)
      .Press(IDOK);
  EXPECT_EQ(drain.showPropertiesDialog(nullptr), IDOK);
  EXPECT_FLOAT_EQ(static_cast<float>(drain.getDesignFlow()), 12.4f);
  EXPECT_EQ(drain.getConnectionDn(), 100);
  EXPECT_EQ(drain.getFixedNennweite(), 100);
  EXPECT_FALSE(drain.usesEccentricReduction());
}

// Runs the drain inside the host with the module initialized, so that records hang on real
// entities of a drawing. Set-up goes from the host to the module and tear-down the other way
// round, so the module is shut down while the host is still there.
class DrainDruckablaufInHost : public DrainHostFixture {
 protected:
  void SetUp() override {
    // The module may still be initialized from an earlier test in the same process;
    // InitializeModule below is to start from a module that is shut down.
    ShutdownModule();
    DrainHostFixture::SetUp();
    // A failed ASSERT in the base leaves only the base's own function, so without this check the
    // set-up would go on without a working host.
    if (HasFatalFailure()) return;
    ASSERT_EQ(InitializeModule(false), 1);
    ASSERT_EQ(OnDrawingActivated(nullptr), 1);
    // Extended data needs its application name registered in the drawing, and this one is not
    // among the names the base fixture registers.
    cad->registerAppName(L"Vexaro_DRE");
  }
  void TearDown() override {
    ShutdownModule();
    DrainHostFixture::TearDown();
  }
  // The product record: kind, capacity, zeta, material file, article, DN, text, two curves.
  void product(const CString& id, const wchar_t* kind, bool full) {
    // The entries carry type codes but no names, and several share a code, so their order alone
    // tells capacity from zeta or material from article. Without `full` the record ends after the
    // kind.
    vxResbufList list;
    list.AddString(kXdAppName, L"Vexaro_DRE");
    list.AddString(1000, kind);
    if (full) {
      list.AddDouble(1040, 7.5);
      list.AddDouble(1040, 0.45);
      list.AddString(1000, L"NORMAW");
      list.AddString(1000, L"NAW-DA70");
      list.AddShort(1070, 70);
      list.AddString(1000, L"Druckablauf 70");
      list.AddString(1000, L"2.0;20;7.5;55");
      list.AddString(1000, L"1.0;20;4.0;55");
    }
    ASSERT_TRUE(cad->setXData(id, list));
  }
};

// The shipped records: DN 50 with 6 l/s and zeta 0.6, under the method BS 8490 / EN 12056 the
// zeta 0.8 of "BS_8490"; the emergency drain DN 70; the hose of DN 40/50/70; the lifting plant
// with the minimum DN 80 of EN 12056-4 Table 2; the two transitions.
TEST_F(DrainDruckablaufInHost, ShippedRecords) {
  vxNetTecManager* tec = GetTecManager();
  ASSERT_NE(tec, nullptr);
  // The files must be loaded before one can be looked up by its name.
  ASSERT_TRUE(tec->loadFiles());
  vxNetTecFile* file = tec->findTecFile(L"12056");
  ASSERT_NE(file, nullptr);
  AwDruckablauf drain(L"");
  ASSERT_TRUE(drain.setTecData(file->findNumber(L"601")));
  EXPECT_EQ(drain.getConnectionDn(), 50);
  EXPECT_DOUBLE_EQ(drain.getMaxCapacity(), 6.0);
  EXPECT_FLOAT_EQ(static_cast<float>(drain.getZeta()), 0.6f);
  // The method acts while a record is being taken over, so the same record is read again after the
  // change. This is the module's own configuration and not a scoped copy, hence the return to 0
  // further down.
  GetAwConfig()->siphonic.method = 2;
  ASSERT_TRUE(drain.setTecData(file->findNumber(L"601")));
  EXPECT_FLOAT_EQ(static_cast<float>(drain.getZeta()), 0.8f);
  GetAwConfig()->siphonic.method = 0;
  ASSERT_TRUE(drain.setTecData(file->findNumber(L"602")));
  EXPECT_TRUE(drain.isEmergencyDrain());
  EXPECT_EQ(drain.getConnectionDn(), 70);
  Schlauch hose(L"");
  ASSERT_TRUE(hose.setTecData(file->findNumber(L"701")));
  // Each size has a separator in front of it, the first one included.
  EXPECT_EQ(hose.getDnListText(), CString(L"|40|50|70"));
  // The factory hands over a new object, which the unique_ptr deletes.
  std::unique_ptr<vxNetBauteil> pump(CreateBauteilByType(GetBauteilFactoryMap(), AW_PUMPE, L""));
  ASSERT_TRUE(pump->setTecData(file->findNumber(L"311")));
  CString info = pump->getInfoText();
  EXPECT_GE(info.Find(L"2.5 l/s"), 0) << info.ToUtf8();
  EXPECT_GE(info.Find(L"6.0 m"), 0) << info.ToUtf8();
  // Both parts are created as the same general apparatus; it is the record that gives them their
  // subtype, and with it the break between sections.
  for (const auto& [number, sub] : {std::pair{L"306", AW_APP_DRUCKUEBERGANG}, std::pair{L"307", AW_APP_ENTSPANNUNG}}) {
    std::unique_ptr<vxNetBauteil> a(CreateBauteilByType(GetBauteilFactoryMap(), AW_APPARAT, L""));
    ASSERT_TRUE(a->setTecData(file->findNumber(number)));
    EXPECT_EQ(a->getSubType(), sub);
    EXPECT_TRUE(a->hasSectionBreak());
  }
}

// Product data rule: the product's capacity, zeta, DN and emergency mark stay although the BT
// record stores others; the curve choice follows "DRUCKROHR_LEISTUNGSKURVE2". A record of the kind
// text only keeps the values; one that does not begin with a text is no product data. Saved, ezdxf
// reads both records independently.
TEST_F(DrainDruckablaufInHost, ProductDataAgainstRecords) {
  // The drain's id is the handle of a real line, which carries its extended data.
  AwDruckablauf drain(addLine(0.0));
  // The record names no capacity, zeta or DN, so the values checked below come from the BT record
  // or the product data, and the DN stored in BT is the default 75.
  const TestTecFile tec("da.tec",
                        "#HER Standard\r\n#VER 1\r\n\r\n#NUM 1\r\n#BEZ DA\r\n#TYP Druckablauf\r\n#BLK D*\r\n#END\r\n");
  ASSERT_TRUE(drain.setTecData(tec.record(L"1")));
  // Chosen to differ from the product's 0.45 and 7.5, so that each result shows which record it
  // came from.
  drain.setZeta(0.5);
  drain.setMaxCapacity(3.0);
  drain.setDesignFlow(5.0);
  vxFilerTypeArray kinds;
  kinds.Add(Vexaro::ftBauteil);
  ASSERT_TRUE(drain.saveXData(kinds));
  // Written after the BT record, which therefore keeps the drain's own values and still says that
  // this is no emergency drain.
  product(drain.getId(), L"NOTDACHABLAUF", true);
  ASSERT_TRUE(saveAndReopen("drain.dxf"));

  // A new object on the same handle, which the saved drawing keeps, so its values can come only
  // from the records and the technical data.
  AwDruckablauf back(drain.getId());
  back.setTecData(tec.record(L"1"));
  ASSERT_TRUE(back.loadXData(kinds));
  EXPECT_FALSE(back.hasNoProductData());
  EXPECT_FLOAT_EQ(static_cast<float>(back.getZeta()), 0.45f);
  EXPECT_DOUBLE_EQ(back.getMaxCapacity(), 7.5);
  EXPECT_EQ(back.getConnectionDn(), 70);
  EXPECT_TRUE(back.isEmergencyDrain());
  // The product record has no design flow, so the stored one applies.
  EXPECT_FLOAT_EQ(static_cast<float>(back.getDesignFlow()), 5.0f);
  EXPECT_EQ(back.getProductText(), CString(L"Druckablauf 70"));
  // Curve 1 at 35 mm: 2.0 + 5.5 × 15 / 35 = 4.357 l/s; curve 2: 1.0 + 3.0 × 15 / 35 = 2.286 l/s.
  EXPECT_NEAR(back.getCapacity(35.0), 4.357, 0.0005);
  // The drain is not loaded again after this change: the variable is consulted when the capacity
  // is asked for.
  ASSERT_TRUE(cad->storeIntVariable(CADWrapper::MODULE_ABWASSER, L"DRUCKROHR_LEISTUNGSKURVE2", 1, 0));
  EXPECT_NEAR(back.getCapacity(35.0), 2.286, 0.0005);

  if (HaveEzdxf()) {
    // The drawing's path and the entity's handle go to the script as arguments. Of the BT record
    // it prints the last eight entries, which are the drain's own values.
    const std::string items = Output(
        "/usr/bin/python3 -c \"import ezdxf,sys; d=ezdxf.readfile(sys.argv[1]); e=d.entitydb[sys.argv[2]]; "
        "print([v for c, v in e.get_xdata('Vexaro_DRE')]); print([(c, v) for c, v in "
        "e.get_xdata('VX_AW_BT')][-8:])\" " +
        tempFile("drain.dxf") + " " + std::string(CStringA(drain.getId()).GetString()));
    // The second line still shows 3.0, 0.5 and DN 75: the product data win on loading but do not
    // overwrite what BT stores. The single 1 among the flags is the eccentric reduction.
    EXPECT_EQ(items,
              "['NOTDACHABLAUF', 7.5, 0.45, 'NORMAW', 'NAW-DA70', 70, 'Druckablauf 70', '2.0;20;7.5;55', "
              "'1.0;20;4.0;55']\n"
              "[(1040, 0.0), (1040, 5.0), (1040, 3.0), (1040, 0.5), (1070, 75), (1071, 0), "
              "(1071, 1), (1071, 0)]\n");
  }

  // A record of the kind alone: a product, the values as they were; of other kinds: none.
  AwDruckablauf kindOnly(addLine(10.0));
  product(kindOnly.getId(), L"DACHABLAUF", false);
  // Set after the record is written and before it is read, so a reader that put 0 for the absent
  // capacity would be noticed.
  kindOnly.setMaxCapacity(4.0);
  EXPECT_TRUE(kindOnly.readProductXData());
  EXPECT_DOUBLE_EQ(kindOnly.getMaxCapacity(), 4.0);
  // "DACHABLAUF" is also the end of "NOTDACHABLAUF", so the kinds must be told apart by more than
  // that shared part.
  EXPECT_FALSE(kindOnly.isEmergencyDrain());
  AwDruckablauf wrongKinds(addLine(20.0));
  vxResbufList list;
  list.AddString(kXdAppName, L"Vexaro_DRE");
  // 7.5 would be a valid capacity, but it stands where the kind text belongs, so the record is
  // refused and the 4.0 set below stays.
  list.AddDouble(1040, 7.5);
  ASSERT_TRUE(cad->setXData(wrongKinds.getId(), list));
  wrongKinds.setMaxCapacity(4.0);
  EXPECT_FALSE(wrongKinds.readProductXData());
  EXPECT_DOUBLE_EQ(wrongKinds.getMaxCapacity(), 4.0);
}

}  // namespace druckablauf_test

// The drainage settings in drawing variables: the defaults of an empty drawing and the variables
// its load defines, every value through a saved DXF (read again and by ezdxf), region tokens,
// bad drawing values, the marker point of an earlier version, the network layers, the discharge
// coefficients, and the sub-records (siphonic record, naming lists, rain block).
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <vector>

#include "DrainHostFixture.h"
#include "afx/ui/driver.h"
#include "drainnet/AwVariables.h"
#include "drainnet/EditionProfile.h"

namespace {

// Checks the settings object from both sides: values go in through the object or straight into the
// drawing's variables, and are then read back through a fresh object, through the variables or
// from the saved file. Two helpers belong together, one filling a settings object and one
// comparing two of them field by field, and the round-trip test puts a save and a reopen between
// them. The fixture collects the batch log lines for the tests that look for messages, and resets
// the settings that outlive a drawing so that one test cannot change the next. The tests of plain
// calculation and of line parsing run without the fixture and need no drawing.
constexpr auto kModule = CADWrapper::MODULE_ABWASSER;

// Collects the names matched by "*" into a set, so that two snapshots can be compared whatever
// order the host lists them in. GetNext returns the current name and moves pos on; pos is null
// after the last name, which ends the loop.
std::set<CString> VariableNames(CADWrapper* cad) {
  CStringList names;
  cad->findVariableNames(L"*", names);
  std::set<CString> set;
  for (POSITION pos = names.GetHeadPosition(); pos;) set.insert(names.GetNext(pos));
  return set;
}

// Every stored setting with a value of its own, different from its default.
void FillWithOwnValues(C12056Config& c) {
  // The values differ from the defaults because a load falls back to the default when a variable
  // is missing: a setting lost in saving would otherwise still compare equal. A new stored setting
  // needs a line here and one in ExpectSameStored, or the round trip does not cover it.
  c.catalogueText = L"Katalog A";
  c.catalogueKey = L"KAT_A";
  c.bomProfile = L"K12056STL";
  c.takeAll = 0;
  c.searchRadius = 2.5;
  c.manufacturerZeta = 1;
  c.faseOhneRohr = 120.0;
  c.distanceAblaufBogen = 80.0;
  c.minLengthFix = 0.75;
  c.deleteFactor = 4.0;
  c.maxPassLength = 3;
  c.excentReduction = 0;
  c.showReduktion = 1;
  c.reduktionColor = 3;
  c.reduktionFaktor = 2.0;
  c.parameterAll = 0;
  c.parameterCopy = 0;
  c.parameterCopy2 = 1;
  c.laengen = 0;
  c.lFaktor = 1.5;
  c.hoehen = 0;
  c.hFaktor = 0.5;
  c.konsLayer3d = 0;
  // The numbers 3 and 7 are not the positions 1 and 2, so the stored text "Strang 1#3;Strang 2#7"
  // proves that the number itself is written.
  AddBenennungEntry(c.namingLists, 0, L"Strang 1", 3);
  AddBenennungEntry(c.namingLists, 0, L"Strang 2", 7);
  AddBenennungEntry(c.namingLists, 1, L"EG", 1);
  AddBenennungEntry(c.namingLists, 2, L"Bad", 2);
  c.defaultStarr = L"KAT#AW#SML#Tab#K";
  c.deaktivierteRohre = L"SML:50";
  c.materialToSystem = L"SML=Guss";
  c.gebaeudeFaktor = 0.8;
  c.gebaeude = 12;
  // The keys cover both ways of giving a rainfall value: "r5,5" and "r5,100" name columns of the
  // site below and resolve to 310 and 580, while "200" is a typed number and stands for itself.
  c.rain.designKey = L"r5,5";
  c.rain.openAreaKey = L"200";
  c.rain.centuryKey = L"r5,100";
  c.rain.tableFileName = L"Regen.tab";
  c.rain.site.name = L"Musterstadt";
  c.rain.site.r5_5 = 310;
  c.rain.site.r5_100 = 580;
  c.rain.site.n = 0.45;
  c.setGefMin = 0;
  c.gefIgnor = 0;
  c.gefMinGrund = 1.0;
  c.gef1DnErlaubt = 0;
  c.gefMinSammel = 1.5;
  c.gefMinSaEaRw = 2.0;
  c.gefMinFvRw = 20.0;
  c.spuelmenge = 6.0;
  c.vorgWcDu = 2.0;
  c.vorgWcDn = 100;
  c.vorgWcZuweisung = 1;
  c.fuellungsgrad = 0.3;
  c.abzweigTyp = 1;
  c.alwaysRecalcMat = 0;
  c.updateLabels = 0;
  c.fuellPlus = 1;
  c.fuellPlusSchacht = 0;
  // setDefaults must come first: it overwrites the whole record for method 1, including the
  // surcharge (0) and the downpipe length (2.0). Called after the next two lines, it would wipe
  // out their 5 and 3.0.
  c.siphonic.setDefaults(1);
  c.siphonic.surcharge = 5;
  c.siphonic.downpipeLength = 3.0;
  c.verfahren = 1;
}

void ExpectSameStored(const C12056Config& a, const C12056Config& b) {
  EXPECT_EQ(a.catalogueText, b.catalogueText);
  EXPECT_EQ(a.catalogueKey, b.catalogueKey);
  EXPECT_EQ(a.bomProfile, b.bomProfile);
  // Integers are compared in pairs from a table, so a failure names just the row, counted from 0:
  // "integer 0" is takeAll and "integer 12" is gebaeude. A row inserted in the middle shifts the
  // numbers after it.
  const int ints[][2] = {{a.takeAll, b.takeAll},
                         {a.manufacturerZeta, b.manufacturerZeta},
                         {a.maxPassLength, b.maxPassLength},
                         {a.excentReduction, b.excentReduction},
                         {a.showReduktion, b.showReduktion},
                         {a.reduktionColor, b.reduktionColor},
                         {a.parameterAll, b.parameterAll},
                         {a.parameterCopy, b.parameterCopy},
                         {a.parameterCopy2, b.parameterCopy2},
                         {a.laengen, b.laengen},
                         {a.hoehen, b.hoehen},
                         {a.konsLayer3d, b.konsLayer3d},
                         {a.gebaeude, b.gebaeude},
                         {a.setGefMin, b.setGefMin},
                         {a.gefIgnor, b.gefIgnor},
                         {a.gef1DnErlaubt, b.gef1DnErlaubt},
                         {a.vorgWcDn, b.vorgWcDn},
                         {a.vorgWcZuweisung, b.vorgWcZuweisung},
                         {a.abzweigTyp, b.abzweigTyp},
                         {a.alwaysRecalcMat, b.alwaysRecalcMat},
                         {a.updateLabels, b.updateLabels},
                         {a.fuellPlus, b.fuellPlus},
                         {a.fuellPlusSchacht, b.fuellPlusSchacht},
                         {a.verfahren, b.verfahren},
                         {a.siphonic.method, b.siphonic.method},
                         {a.siphonic.surcharge, b.siphonic.surcharge},
                         {a.siphonic.centuryRainComplete, b.siphonic.centuryRainComplete}};
  for (size_t i = 0; i < std::size(ints); ++i) EXPECT_EQ(ints[i][0], ints[i][1]) << "integer " << i;
  // Reals go through EXPECT_DOUBLE_EQ, which tolerates a difference of 4 units in the last place.
  // Fields that are whole numbers in the settings belong in the table above, where the comparison
  // is exact.
  const double reals[][2] = {{a.searchRadius, b.searchRadius},
                             {a.faseOhneRohr, b.faseOhneRohr},
                             {a.distanceAblaufBogen, b.distanceAblaufBogen},
                             {a.minLengthFix, b.minLengthFix},
                             {a.deleteFactor, b.deleteFactor},
                             {a.reduktionFaktor, b.reduktionFaktor},
                             {a.lFaktor, b.lFaktor},
                             {a.hFaktor, b.hFaktor},
                             {a.gebaeudeFaktor, b.gebaeudeFaktor},
                             {a.gefMinGrund, b.gefMinGrund},
                             {a.gefMinSammel, b.gefMinSammel},
                             {a.gefMinSaEaRw, b.gefMinSaEaRw},
                             {a.gefMinFvRw, b.gefMinFvRw},
                             {a.spuelmenge, b.spuelmenge},
                             {a.vorgWcDu, b.vorgWcDu},
                             {a.fuellungsgrad, b.fuellungsgrad},
                             {a.siphonic.viscosity, b.siphonic.viscosity},
                             {a.siphonic.downpipeLength, b.siphonic.downpipeLength},
                             {a.rain.site.r5_5, b.rain.site.r5_5},
                             {a.rain.site.n, b.rain.site.n}};
  for (size_t i = 0; i < std::size(reals); ++i) EXPECT_DOUBLE_EQ(reals[i][0], reals[i][1]) << "real " << i;
  EXPECT_EQ(a.defaultStarr, b.defaultStarr);
  EXPECT_EQ(a.deaktivierteRohre, b.deaktivierteRohre);
  EXPECT_EQ(a.materialToSystem, b.materialToSystem);
  EXPECT_EQ(a.rain.designKey, b.rain.designKey);
  EXPECT_EQ(a.rain.openAreaKey, b.rain.openAreaKey);
  EXPECT_EQ(a.rain.centuryKey, b.rain.centuryKey);
  EXPECT_EQ(a.rain.tableFileName, b.rain.tableFileName);
  EXPECT_EQ(a.rain.site.name, b.rain.site.name);
  for (int list = 0; list < 3; ++list) {
    CStringList ta, tb;
    ListBenennungTexts(a.namingLists, ta, list, true);
    ListBenennungTexts(b.namingLists, tb, list, true);
    // The counts are compared first because the loop below stops at the end of the shorter list
    // and would miss surplus entries. A failing ASSERT leaves only this helper; the calling test
    // goes on.
    ASSERT_EQ(ta.GetCount(), tb.GetCount()) << list;
    for (POSITION pa = ta.GetHeadPosition(), pb = tb.GetHeadPosition(); pa && pb;)
      EXPECT_EQ(ta.GetNext(pa), tb.GetNext(pb));
  }
}

}  // namespace

// Adds to the host fixture a log that the tests can search and a cleanup of the settings kept by
// the process. The base SetUp runs before the additions here and the base TearDown after them, so
// the host is there while the cleanup writes its values.
class DrainConfigTest : public DrainHostFixture {
 protected:
  void SetUp() override {
    DrainHostFixture::SetUp();
    // The sink captures this, so it must be taken away in TearDown before the fixture object is
    // destroyed; a later log line would otherwise write into a dead vector.
    AfxSetBatchLogSink([this](const CString& line) { log.push_back(line); });
  }
  void TearDown() override {
    AfxSetBatchLogSink(nullptr);
    // The settings of save kind 1 are kept by the process as well: back to their defaults.
    C12056Config defaults;
    // FillWithOwnValues sets several of these switches to 0 and the round-trip test saves them.
    // Without this reset they would reach the next test in the same process, where a fresh drawing
    // should show the defaults.
    defaults.saveParameterOptions();
    StoreAwInt(L"ALWAYS_RECALCMAT", 1, 1);
    StoreAwInt(L"AW_UPDATELABELS", 1, 1);
    StoreAwInt(L"AW_BTPARAMETER_CHOOSEALL", 1, 1);
    DrainHostFixture::TearDown();
  }
  // A plain, case-sensitive substring search over the lines logged since SetUp. Callers pass the
  // variable name with its quotation marks, which keeps a name from matching inside a longer one.
  bool logHas(const wchar_t* part) const {
    for (const CString& line : log)
      if (line.Find(part) >= 0) return true;
    return false;
  }
  double doubleVar(const wchar_t* name) {
    // The return code is ignored; instead the start value is one that no test expects, so a read
    // that leaves v untouched fails the caller's comparison.
    double v = -12345.0;
    cad->getDoubleVariable(kModule, name, v, 0);
    return v;
  }
  std::vector<CString> log;
};

// An empty drawing gives the defaults, and its load defines the five layer and the three rain
// variables.
TEST_F(DrainConfigTest, EmptyDrawingGetsTheDefaultsAndEightVariables) {
  // Taken before the settings object exists, because the drawing may already hold variables of its
  // own; the test looks at the difference alone.
  const std::set<CString> before = VariableNames(cad);
  C12056Config c;
  ASSERT_TRUE(c.loadFromDrawing());
  std::set<CString> added;
  for (const CString& name : VariableNames(cad))
    if (!before.count(name)) added.insert(name);
  // Besides them the material per pipe system, which the load moves from save kind 1 to kind 0
  // and defines in either case.
  EXPECT_EQ(added,
            (std::set<CString>{L"LAYER_AW_SYM", L"LAYER_AW_SW", L"LAYER_AW_SWL", L"LAYER_AW_TEXT", L"LAYER_AW_FIX",
                               L"REGENSPENDE", L"FREIFLREGENSPENDE", L"JAHRHUNDERTREGEN", L"AW_MATERIAL_TO_SYSTEM"}));
  EXPECT_EQ(doubleVar(L"REGENSPENDE"), 300.0);
  EXPECT_EQ(doubleVar(L"FREIFLREGENSPENDE"), 250.0);
  EXPECT_EQ(doubleVar(L"JAHRHUNDERTREGEN"), 500.0);
  EXPECT_EQ(c.verfahren, 0);
  EXPECT_EQ(c.siphonic.method, 0);
  EXPECT_EQ(c.gebaeude, 1);
  // The default is a 10 degree slope written as a percentage: tan(10°) = 0.176327, times 100 gives
  // 17.6327. The next line checks the same value against a plain number, independently of the
  // formula.
  EXPECT_DOUBLE_EQ(c.gefMinFvRw, std::tan(10.0 * M_PI / 180.0) * 100.0);
  EXPECT_NEAR(c.gefMinFvRw, 17.6327, 1e-4);
  EXPECT_DOUBLE_EQ(c.fuellungsgrad, 0.33);
  EXPECT_DOUBLE_EQ(c.drawingScale, 50.0);
  EXPECT_EQ(c.parameterCopy, 1);
  EXPECT_EQ(c.parameterCopy2, 0);
  EXPECT_EQ(c.rain.designKey, L"300");
  EXPECT_EQ(c.netState, 0);
  // The limit is expected to be the float 1.8 widened to double, about 1.79999995. It equals 1.8f
  // as a float but lies just below the double 1.8, so a section of exactly 1.8 is greater than the
  // limit. Writing the limit as a double constant would move that border.
  EXPECT_FLOAT_EQ(static_cast<float>(c.sectionLengthLimit), 1.8f);
  EXPECT_LT(c.sectionLengthLimit, 1.8);
}

// Every value written, saved as DXF, reopened and read back equal; ezdxf finds the variables'
// records, "VERSION_12056" 17.0 among them.
TEST_F(DrainConfigTest, EveryValueSurvivesSavingAsDxf) {
  {
    // The block ends the life of the written object before the file is reopened. What is read back
    // can then come only from the drawing or the process, and the expected values are filled in
    // anew.
    C12056Config written;
    FillWithOwnValues(written);
    written.saveToDrawing();
  }
  ASSERT_TRUE(saveAndReopen("settings.dxf"));
  C12056Config expected;
  FillWithOwnValues(expected);
  C12056Config back;
  ASSERT_TRUE(back.loadFromDrawing());
  ExpectSameStored(expected, back);
  // The derived rain variables: the site's r5,5 and r5,100, the typed 200, its exponent.
  EXPECT_EQ(doubleVar(L"REGENSPENDE"), 310.0);
  EXPECT_EQ(doubleVar(L"FREIFLREGENSPENDE"), 200.0);
  EXPECT_EQ(doubleVar(L"JAHRHUNDERTREGEN"), 580.0);
  // EXPECT_EQ on doubles is exact, so 0.45 has to survive the text form of the DXF without losing
  // a digit that matters.
  EXPECT_EQ(doubleVar(L"REGIONNIEDERSCHLAG"), 0.45);

  // The skip comes after the checks on the reloaded drawing, so those run on machines without
  // ezdxf too.
  if (!HaveEzdxf()) GTEST_SKIP() << "python3-ezdxf is not installed: the drawing is not read by ezdxf";
  // The script stands in double quotes for the shell, hence the single quotes within it. Group
  // code 40 holds a real and 1 a text, and the first such tag of the record is printed. A missing
  // variable raises KeyError and ends the script, so its line and those after it are absent from
  // the compared output.
  const std::string facts = Output(
      "/usr/bin/python3 -c \"import sys, ezdxf\n"
      "d = ezdxf.readfile(sys.argv[1])\n"
      "v = d.rootdict['Vexaro']\n"
      "for k in ('VERSION_12056', 'AW_GEFMIN_FV_RW', 'DRUCKROHR_FALLLEITUNGSHOEHE', 'REGENSPENDE'):\n"
      "    print(k, [t.value for t in v[k].tags if t.code == 40][0])\n"
      "for k in ('AW_BEZ_STRAENGE', 'AW_BAUORT'):\n"
      "    print(k, [t.value for t in v[k].tags if t.code == 1][0])\n"
      "\" " +
      tempFile("settings.dxf"));
  // The AW_BAUORT line starts with the name, r5_5 and r5_100 and ends with the exponent n; the
  // columns that FillWithOwnValues leaves alone appear as 0.
  EXPECT_EQ(facts,
            "VERSION_12056 17.0\nAW_GEFMIN_FV_RW 20.0\nDRUCKROHR_FALLLEITUNGSHOEHE 3.0\nREGENSPENDE 310.0\n"
            "AW_BEZ_STRAENGE Strang 1#3;Strang 2#7\nAW_BAUORT Musterstadt;310;580;0;0;0;0;0;0;0;0.45\n");
}

// Region tokens: RUS and UKR in any case give the standard 3, OES 2; "GBR" exactly the siphonic
// method 2 with its defaults (the standard staying 0), "gbr" method 0.
TEST_F(DrainConfigTest, RegionTokensChooseTheDefaults) {
  struct Case {
    const wchar_t* region;
    int standard;
    int method;
    double viscosity;
    int surcharge;
  };
  for (const Case& c :
       {Case{L"rus", 3, 0, 1.31e-6, 0}, Case{L"UKR", 3, 0, 1.31e-6, 0}, Case{L"oes", 2, 0, 1.31e-6, 0},
        Case{L"GBR", 0, 2, 1.14e-6, 10}, Case{L"gbr", 0, 0, 1.31e-6, 0}, Case{L"DEU", 0, 0, 1.31e-6, 0}}) {
    // The region has to be in force before the settings object is constructed: no load follows, so
    // the values checked below are those the constructor chose. Both objects last for one pass of
    // the loop.
    RegionScope region(c.region);
    C12056Config settings;
    EXPECT_EQ(settings.verfahren, c.standard) << CStringA(c.region).GetString();
    EXPECT_EQ(settings.siphonic.method, c.method) << CStringA(c.region).GetString();
    EXPECT_DOUBLE_EQ(settings.siphonic.viscosity, c.viscosity);
    EXPECT_EQ(settings.siphonic.surcharge, c.surcharge);
  }
}

// A value of the wrong type, not finite or outside the dialog's range keeps its default, logged;
// a good value beside them is taken.
TEST_F(DrainConfigTest, BadValuesKeepTheirDefaultsAndAreLogged) {
  // One kind of bad value per line: a text for a real, numbers outside the range (0.0, 2.5, 7,
  // 101), an infinity, and a fraction for a whole number. The store calls return nonzero on
  // success, and the asserts make sure that the bad value really is in the drawing before the
  // load.
  ASSERT_NE(cad->storeStringVariable(kModule, L"AW_SUCHRADIUS", L"weit", 0), 0);
  ASSERT_NE(cad->storeDoubleVariable(kModule, L"AW_LFAKTOR", 0.0, 0), 0);
  ASSERT_NE(cad->storeDoubleVariable(kModule, L"AW_GEBAEUDEFAKTOR", 2.5, 0), 0);
  ASSERT_NE(cad->storeDoubleVariable(kModule, L"AW_SPUELMENGE", std::numeric_limits<double>::infinity(), 0), 0);
  ASSERT_NE(cad->storeIntVariable(kModule, L"AW_VERFAHREN", 7, 0), 0);
  ASSERT_NE(cad->storeDoubleVariable(kModule, L"AW_GEBAEUDE", 2.5, 0), 0);  // no whole number
  ASSERT_NE(cad->storeIntVariable(kModule, L"DRUCKROHR_ZUSCHLAG", 101, 0), 0);
  ASSERT_NE(cad->storeDoubleVariable(kModule, L"AW_HFAKTOR", 2.0, 0), 0);  // good
  C12056Config c;
  c.loadFromDrawing();
  EXPECT_DOUBLE_EQ(c.searchRadius, 1.0);
  EXPECT_DOUBLE_EQ(c.lFaktor, 1.0);
  EXPECT_DOUBLE_EQ(c.gebaeudeFaktor, 0.5);
  EXPECT_DOUBLE_EQ(c.spuelmenge, 9.0);
  EXPECT_EQ(c.verfahren, 0);
  EXPECT_EQ(c.gebaeude, 1);
  EXPECT_EQ(c.siphonic.surcharge, 0);
  EXPECT_DOUBLE_EQ(c.hFaktor, 2.0);
  // The quotation marks matter: AW_GEBAEUDE is the beginning of AW_GEBAEUDEFAKTOR, and without
  // them the message about the longer name would satisfy the search for the shorter one.
  for (const wchar_t* name : {L"\"AW_SUCHRADIUS\"", L"\"AW_LFAKTOR\"", L"\"AW_GEBAEUDEFAKTOR\"", L"\"AW_SPUELMENGE\"",
                              L"\"AW_VERFAHREN\"", L"\"AW_GEBAEUDE\"", L"\"DRUCKROHR_ZUSCHLAG\""})
    EXPECT_TRUE(logHas(name)) << CStringA(name).GetString();
  EXPECT_FALSE(logHas(L"\"AW_HFAKTOR\""));
}

// The siphonic record: a drawing that keeps only DRUCKROHR_NORM 2 loads the whole set of that
// method; each method's defaults.
TEST_F(DrainConfigTest, SiphonicRecordByMethod) {
  ASSERT_NE(cad->storeIntVariable(kModule, L"DRUCKROHR_NORM", 2, 0), 0);
  C12056Config c;
  c.loadFromDrawing();
  EXPECT_EQ(c.siphonic.method, 2);
  // These three differ from the values of method 0 (0.1, 0.5 and 0), so a load that changed just
  // the method number would fail here.
  EXPECT_DOUBLE_EQ(c.siphonic.roughness, 0.15);
  EXPECT_DOUBLE_EQ(c.siphonic.minDownpipeVelocity, 2.2);
  EXPECT_EQ(c.siphonic.positivePressureBalance, 1);
  struct Case {
    int method;
    double density, viscosity, roughness, relief, downpipe, minimum, lowest;
    int century, surcharge, positive;
  };
  // Columns follow the members of Case. Methods 0 and 1 differ only in the century rain switch;
  // method 2 differs from method 0 in everything but the density.
  const Case cases[] = {
      {0, 1000, 1.31e-6, 0.1, 2.5, 0.5, 0.5, -90000, 0, 0, 0},
      {1, 1000, 1.31e-6, 0.1, 2.5, 0.5, 0.5, -90000, 1, 0, 0},
      {2, 1000, 1.14e-6, 0.15, 3.0, 2.2, 1.0, -76800, 1, 10, 1},
  };
  for (const Case& k : cases) {
    C3806Config r;
    // A value that is no default, set beforehand: setDefaults has to bring the length back to 2.0
    // whatever the method, as checked at the end of the loop.
    r.downpipeLength = 9.0;
    r.setDefaults(k.method);
    EXPECT_EQ(r.method, k.method);
    EXPECT_DOUBLE_EQ(r.density, k.density);
    EXPECT_DOUBLE_EQ(r.viscosity, k.viscosity);
    EXPECT_DOUBLE_EQ(r.roughness, k.roughness);
    EXPECT_DOUBLE_EQ(r.maxReliefVelocity, k.relief);
    EXPECT_DOUBLE_EQ(r.minDownpipeVelocity, k.downpipe);
    EXPECT_DOUBLE_EQ(r.minVelocity, k.minimum);
    EXPECT_DOUBLE_EQ(r.negativePressureLimit, k.lowest);
    EXPECT_EQ(r.centuryRainComplete, k.century);
    EXPECT_EQ(r.surcharge, k.surcharge);
    EXPECT_EQ(r.positivePressureBalance, k.positive);
    EXPECT_DOUBLE_EQ(r.downpipeLength, 2.0);
    EXPECT_DOUBLE_EQ(r.airPressure, 101325.0);
  }
  // An unknown method is not rejected. Its number is kept, and the values that depend on the
  // method stay as they were, here the roughness 0.4.
  C3806Config unknown;
  unknown.roughness = 0.4;
  unknown.setDefaults(5);
  EXPECT_EQ(unknown.method, 5);
  EXPECT_DOUBLE_EQ(unknown.roughness, 0.4);  // only the common values
}

// The marker point of an earlier version: "GEF1DNERLAUBT" 0 sets AW_GEF1DNERLAUBT 0 and leaves
// AW_GEFIGNOR; an unknown key and a value of the wrong group are skipped; the point is gone
// afterwards, so that a second load finds nothing to import.
TEST_F(DrainConfigTest, LegacyPointIsImportedOnce) {
  AcDbLayerTable* layers = nullptr;
  ASSERT_EQ(HostBridgeInterface::curDb()->getLayerTable(layers, AcDb::kForWrite), Acad::eOk);
  // After add the table owns the record, so the record is closed and not deleted. Record and table
  // are closed before the point is made, because setLayer needs the layer to exist by then.
  auto* record = new AcDbLayerTableRecord;
  record->setName(L"VEXARO");
  layers->add(record);
  record->close();
  layers->close();
  auto* p = new AcDbPoint(AcGePoint3d(3.6, 3.6, 3.6));
  p->setLayer(L"VEXARO");
  AcDbBlockTableRecord* ms = nullptr;
  ASSERT_EQ(acdbOpenObject(ms, HostBridgeInterface::curDb()->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
  AcDbObjectId id;
  // Appending hands the point over to the database; from here it is closed, never deleted, and the
  // test refers to it by its handle.
  ASSERT_EQ(ms->appendAcDbEntity(id, p), Acad::eOk);
  p->close();
  ms->close();
  const CString point(id.handle().ascii().c_str());
  // After the application name the data is a run of pairs, a key text and then its value, with the
  // group code telling the value's type. A skipped key must take its value with it: if "kein Wert"
  // were left over, the pairs would slip and LFAKTOR would not get its 2.5.
  vxResbufList data;
  data.AddString(kXdAppName, L"Vexaro_12056");
  data.AddString(kXdText, L"GEF1DNERLAUBT");
  data.AddShort(kXdShort, 0);
  data.AddString(kXdText, L"UNBEKANNT");
  data.AddShort(kXdShort, 5);
  data.AddString(kXdText, L"SUCHRADIUS");
  data.AddString(kXdText, L"kein Wert");  // wrong group: skipped
  data.AddString(kXdText, L"LFAKTOR");
  data.AddDouble(kXdReal, 2.5);
  data.AddString(kXdText, L"STRANG");
  data.AddString(kXdText, L"S1;S2");
  data.AddString(kXdText, L"BAUORT");
  data.AddString(kXdText, L"Altstadt");
  ASSERT_TRUE(cad->setXData(point, data));
  // Set to 0, which is not the default, so that an import touching this variable, or a reset to
  // the default, would show in the check of gefIgnor.
  ASSERT_NE(cad->storeIntVariable(kModule, L"AW_GEFIGNOR", 0, 0), 0);

  C12056Config c;
  c.loadFromDrawing();
  EXPECT_EQ(c.gef1DnErlaubt, 0);
  EXPECT_EQ(c.gefIgnor, 0);
  EXPECT_DOUBLE_EQ(c.searchRadius, 1.0);
  EXPECT_DOUBLE_EQ(c.lFaktor, 2.5);
  // The point carries "S1;S2" without numbers, so the names are numbered by position and S2
  // becomes number 2.
  EXPECT_EQ(c.getStrangName(2), L"S2");
  EXPECT_EQ(c.rain.site.name, L"Altstadt");
  // Starts at -1, because the expected value 0 could otherwise not be told from a variable that
  // was never written.
  int stored = -1;
  EXPECT_NE(cad->getIntVariable(kModule, L"AW_GEF1DNERLAUBT", stored, 0), 0);
  EXPECT_EQ(stored, 0);
  CString line;
  cad->getStringVariable(kModule, L"AW_BAUORT", line, 0);
  // Nine characters are the eight of "Altstadt" and the separator: the name is a complete field,
  // whatever the columns after it hold.
  EXPECT_EQ(line.Left(9), L"Altstadt;");
  EXPECT_FALSE(cad->isValidObject(point));

  // The imported values are drawing variables now; nothing else is imported again.
  ASSERT_NE(cad->storeDoubleVariable(kModule, L"AW_LFAKTOR", 3.0, 0), 0);
  C12056Config again;
  again.loadFromDrawing();
  EXPECT_DOUBLE_EQ(again.lFaktor, 3.0);
  EXPECT_EQ(again.gef1DnErlaubt, 0);
}

// "A;B" in LAYER_AW_SYM, LAYER_AW_SW empty, "C" in LAYER_AW_SWL: the host's layers of kind 10,
// then A, B and C.
TEST_F(DrainConfigTest, NetworkLayers) {
  ASSERT_NE(cad->storeStringVariable(kModule, L"LAYER_AW_SYM", L"A;B", 0), 0);
  ASSERT_NE(cad->storeStringVariable(kModule, L"LAYER_AW_SW", L"", 0), 0);
  ASSERT_NE(cad->storeStringVariable(kModule, L"LAYER_AW_SWL", L"C", 0), 0);
  // The expected list is built from the host's own answer, since its layers depend on the drawing,
  // and goes through the same removal of frozen layers at the end. The empty LAYER_AW_SW must add
  // no entry at all, not an empty name.
  CStringList expected;
  cad->getNetworkLayerNames(10, expected, true);
  expected.AddTail(L"A");
  expected.AddTail(L"B");
  expected.AddTail(L"C");
  cad->removeFrozenLayers(expected);
  C12056Config c;
  CStringList layers;
  // No load comes before this call: getNetLayers has to find the three variables without one.
  EXPECT_EQ(c.getNetLayers(layers), static_cast<int>(expected.GetCount()));
  ASSERT_EQ(layers.GetCount(), expected.GetCount());
  for (POSITION a = layers.GetHeadPosition(), b = expected.GetHeadPosition(); a && b;)
    EXPECT_EQ(layers.GetNext(a), expected.GetNext(b));
  EXPECT_EQ(layers.GetTail(), L"C");
}

// The drawing kind: a change lowers the network state to 0 and is remembered.
TEST_F(DrainConfigTest, DrawingKindChangeLowersTheNetworkState) {
  C12056Config c;
  c.drawingType = 7;
  c.netState = 2;
  // The kind comes from the drawing the fixture opened, so the test allows for both outcomes: if
  // it is 7 by chance, nothing changed and the state stays 2, otherwise it falls to 0.
  const int kind = c.syncDrawingType();
  EXPECT_EQ(c.drawingType, kind);
  EXPECT_EQ(c.netState, kind == 7 ? 2 : 0);
  c.netState = 2;
  // The kind was remembered above, so this check sees no change and must leave the state at 2.
  c.checkDrawingType();
  EXPECT_EQ(c.netState, 2);
}

// Discharge coefficients by building type; under standard 3 always 1.0.
TEST(DrainConfig, DischargeCoefficients) {
  C12056Config c;
  // Neither factor nor building type is a default. Type 12 returns this 0.85, and type 0 returns
  // 1.2, the same as type 11, which gebaeude holds here.
  c.gebaeudeFaktor = 0.85;
  c.gebaeude = 11;
  c.verfahren = 0;
  const struct {
    int type;
    double k;
  } cases[] = {{1, 0.5}, {2, 0.5}, {5, 0.5},  {6, 0.5},  {3, 0.7},   {4, 0.7},  {7, 0.7},
               {8, 0.7}, {9, 0.7}, {10, 0.7}, {11, 1.2}, {12, 0.85}, {13, 1.0}, {0, 1.2}};
  for (const auto& k : cases) EXPECT_DOUBLE_EQ(c.getAbflusskennzahl(k.type), k.k) << k.type;
  c.verfahren = 3;
  // The same types again: standard 3 overrides the fixed coefficients as well as the user's own
  // 0.85.
  for (const auto& k : cases) EXPECT_DOUBLE_EQ(c.getAbflusskennzahl(k.type), 1.0) << k.type;
}

// The naming lists: numbers kept through saving, the first of two equal numbers kept, a list
// ending at an empty entry, free numbers; names with the separators round-trip unchanged, and the
// unescaped text of older drawings still reads.
TEST_F(DrainConfigTest, NamingLists) {
  CBenennungsListen lists;
  // Number 0 asks for a free one, and an empty list gives 1. A number already in use is refused
  // with -1 and the entry there stays. The name added without a number gets 6, one past the
  // existing 5, although 1 to 4 are free.
  EXPECT_EQ(AddBenennungEntry(lists, 0, L"A", 0), 1);
  EXPECT_EQ(AddBenennungEntry(lists, 1, L"B", 5), 5);
  EXPECT_EQ(AddBenennungEntry(lists, 1, L"C", 5), -1);
  EXPECT_EQ(AddBenennungName(lists, 1, L"D")->number, 6);
  EXPECT_EQ(FindBenennungEntryByName(lists, 1, L"D")->number, 6);
  EXPECT_EQ(FindBenennungEntry(lists, 7, 1)->name, L"A");  // list 7 means list 0
  EXPECT_EQ(FindBenennungEntry(lists, 2, 1), nullptr);
  RemoveBenennungEntry(lists, 1, 5);
  EXPECT_EQ(FindBenennungEntry(lists, 1, 5), nullptr);

  struct Case {
    const wchar_t* text;
    int version;
    std::vector<std::pair<int, CString>> entries;
  };
  // Version 0 texts carry no numbers, so entries count from 1 by position; version 1 has
  // name#number, and a stored 0 gets a free number. Version 2 loads nothing. A backslash protects
  // a following ';' or '#', so "A\;B#3;C\#D#4" gives 3 = "A;B" and 4 = "C#D", while before another
  // character, as in "Pfad\x", it is kept as part of the name.
  const Case cases[] = {
      {L"S3#3;S7#7", 1, {{3, L"S3"}, {7, L"S7"}}},
      {L"X#2;Y#2", 1, {{2, L"X"}}},
      {L"X#2;;Y#4", 1, {{2, L"X"}}},
      {L"P;Q", 0, {{1, L"P"}, {2, L"Q"}}},
      {L"P;;Q", 0, {{1, L"P"}}},
      {L"Z#0;W#4", 1, {{1, L"Z"}, {4, L"W"}}},
      {L"P;Q", 2, {}},
      {L"A\\;B#3;C\\#D#4", 1, {{3, L"A;B"}, {4, L"C#D"}}},
      {L"Pfad\\x#2", 1, {{2, L"Pfad\\x"}}},  // an older name with a backslash
      {L"P\\;Q;R", 0, {{1, L"P;Q"}, {2, L"R"}}},
  };
  for (const Case& c : cases) {
    ASSERT_NE(cad->storeStringVariable(kModule, L"AW_BEZ_STRAENGE", c.text, 0), 0);
    ASSERT_NE(cad->storeIntVariable(kModule, L"AW_BEZ_VERSION", c.version, 0), 0);
    // A new object for each case, so that entries of the case before cannot stay in the list and
    // hide a text that loads too little.
    CBenennungsListen loaded;
    LoadBenennungen(loaded);
    std::vector<std::pair<int, CString>> got;
    for (const auto& [number, entry] : loaded.list(0)) got.emplace_back(number, entry->name);
    EXPECT_EQ(got, c.entries) << CStringA(c.text).GetString();
  }
  CBenennungsListen saved;
  AddBenennungEntry(saved, 2, L"Küche", 3);
  AddBenennungEntry(saved, 2, L"Bad", 7);
  SaveBenennungen(saved);
  CString text;
  cad->getStringVariable(kModule, L"AW_BEZ_RAEUME", text, 0);
  EXPECT_EQ(text, L"Küche#3;Bad#7");

  // Names with ';', '#' and '\\' are stored escaped and read back equal.
  CBenennungsListen odd;
  // The third name ends in a backslash, the hard case: stored unescaped it would stand right
  // before the '#' of its number, "\#5", and turn the separator into part of the name.
  const CString names[] = {L"Strang A;B", L"Nr#5", L"C:\\Plan\\", L"#;\\"};
  // The numbers are 1, 3, 5 and 7, so from the second entry on a number taken from the position
  // would be wrong.
  for (int i = 0; i < 4; ++i) AddBenennungEntry(odd, 0, names[i], 2 * i + 1);
  SaveBenennungen(odd);
  CBenennungsListen back;
  LoadBenennungen(back);
  ASSERT_EQ(back.list(0).size(), 4u);
  for (int i = 0; i < 4; ++i) {
    const baseDataElement* entry = FindBenennungEntry(back, 0, 2 * i + 1);
    ASSERT_NE(entry, nullptr) << i;
    EXPECT_EQ(entry->name, names[i]);
  }
}

// Rain keys: a column of the site (any case, blanks around), a number with ',' or '.', nothing
// below 0; site lines of the three versions.
TEST(DrainRain, KeysAndSiteLines) {
  RainSettings r;
  r.site.r5_5 = 180;
  r.site.r1_20 = 90;
  struct Case {
    const wchar_t* key;
    double value;
  };
  // The comma has two roles: in "r5,5" it belongs to the column name, in "250,5" it is the decimal
  // sign. A negative number and an unknown word both give 0, not an error.
  for (const Case& c : {Case{L" R5,5 ", 180}, Case{L"r1,20", 90}, Case{L"250,5", 250.5}, Case{L"250.5", 250.5},
                        Case{L"-20", 0}, Case{L"abc", 0}, Case{L"r10,2", 0}})
    EXPECT_DOUBLE_EQ(r.resolve(c.key), c.value) << CStringA(c.key).GetString();
  // Resetting restores the default keys and clears the site too, so the 180 set above is gone.
  r.reset();
  EXPECT_EQ(r.designKey, L"300");
  EXPECT_EQ(r.centuryKey, L"500");
  EXPECT_EQ(r.site.r5_5, 0.0);

  RainItem item;
  // In version 2 the name is followed by r5_5 and r5_100, then by the 2 and 30 values in pairs for
  // 5, 10 and 15. The numbers are all different, so a swapped column shows.
  ASSERT_TRUE(item.parseLine(L"Ort;180;520;130;330;110;230;95;190;0;0", 2));
  EXPECT_EQ(item.name, L"Ort");
  EXPECT_EQ(item.r5_5, 180);
  EXPECT_EQ(item.r5_100, 520);
  EXPECT_EQ(item.r5_2, 130);
  EXPECT_EQ(item.r5_30, 330);
  EXPECT_EQ(item.r10_2, 110);
  EXPECT_EQ(item.r10_30, 230);
  EXPECT_EQ(item.r15_2, 95);
  EXPECT_EQ(item.r15_30, 190);
  RainItem v1;
  v1.n = 0.3;
  // Version 1 orders its columns differently: the second number goes to r15_2 and the fifth to
  // r5_100, which version 2 has in second place. The blanks around the name are dropped.
  ASSERT_TRUE(v1.parseLine(L" Alt ;1;2;3;4;5", 1));
  EXPECT_EQ(v1.name, L"Alt");
  EXPECT_EQ(v1.r15_2, 2);
  EXPECT_EQ(v1.r5_100, 5);
  EXPECT_EQ(v1.n, 0.3);  // version 1 leaves the rest
  RainItem back;
  // formatLine writes the version 3 form, so its text has to be parsed as 3, whatever version the
  // item was read from.
  ASSERT_TRUE(back.parseLine(item.formatLine(), 3));
  EXPECT_EQ(back.r15_30, 190);
  RainItem bad;
  bad.name = L"x";
  // Three ways to fail: no separator at all, an empty name even though numbers follow, and a
  // version number that does not exist.
  EXPECT_FALSE(bad.parseLine(L"keine Felder", 3));
  EXPECT_FALSE(bad.parseLine(L";1;2", 3));
  EXPECT_FALSE(bad.parseLine(L"Ort;1", 4));
  EXPECT_EQ(bad.name, L"");  // another version clears the record
}

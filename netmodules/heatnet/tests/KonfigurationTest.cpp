// The heating configuration in the real host: defaults of an empty drawing and the variables its
// load defines, every value of both kinds through a saved DXF (read again and by ezdxf), bad
// values, the gradient limit, the valve preselection and the list texts.
#include <cmath>
#include <cstdlib>
#include <limits>
#include <set>
#include <string>

#include <netframework/NetModule.h>
#include <vdiparts/HzArmaturContainer.h>

#include "ShellOutput.h"
#include "HzEntryFixture.h"
#include "heatnet/HeatModule.h"
#include "heatnet/HzNetLabel.h"
#include "netmodel/CHzRodevuze.h"

namespace {

using C = CHzKonfiguration;

// The stored fields of each type, in the order of the configuration.
const std::vector<int C::*>& IntFields() {
  // A static table of member pointers, so filling and comparing walk the same fields in the same
  // order. FillWithOwnValues derives each value from the position here: a field inserted before
  // alwaysRecalcMaterial shifts the 21 that the ezdxf check expects for "ALWAYS_RECALCMAT".
  static const std::vector<int C::*> fields = {&C::captureAllComponents,
                                               &C::capture3dLayers,
                                               &C::useLengthFactor,
                                               &C::useHeightFactor,
                                               &C::calcMode,
                                               &C::optDnMin,
                                               &C::optDnMax,
                                               &C::fittingLossShare,
                                               &C::balanceAfterCalculation,
                                               &C::sizeDescending,
                                               &C::thkvAll,
                                               &C::thkvMode,
                                               &C::thkvDpMin,
                                               &C::thkvDpMax,
                                               &C::rlvAll,
                                               &C::rlvOpen,
                                               &C::searchCombination,
                                               &C::useAllValves,
                                               &C::pipeHeatLoss,
                                               &C::alwaysRecalcMaterial,
                                               &C::volumeSurcharge,
                                               &C::maxDiffPressureSurplus,
                                               &C::maxSinglePipeDeviation,
                                               &C::labelXpValue,
                                               &C::designMode,
                                               &C::familyParameterIndex};
  return fields;
}

const std::vector<double C::*>& RealFields() {
  // Position counts here too: each entry is filled with 2.25 plus its one-based place, so moving
  // rMax changes the 6.25 expected for "HZ_RWERT" and "KA_RWERT".
  static const std::vector<double C::*> fields = {&C::searchRadius,
                                                  &C::lengthFactor,
                                                  &C::heightFactor,
                                                  &C::rMax,
                                                  &C::optRMin,
                                                  &C::optRMax,
                                                  &C::balancingTolerance,
                                                  &C::wMax,
                                                  &C::wMaxConnection,
                                                  &C::maxThermostaticValveLoss,
                                                  &C::thkvAuthorityMax,
                                                  &C::thkvAuthorityMin,
                                                  &C::thkvRealAuthorityMax,
                                                  &C::thkvRealAuthorityMin,
                                                  &C::minLossBalancingValve,
                                                  &C::minLossDiffPressureController,
                                                  &C::ambientTemperature};
  return fields;
}

const std::vector<CString C::*>& TextFields() {
  // A text field left out of this table is neither filled nor compared, so a new stored field has
  // to be entered here to be covered by the round trip.
  static const std::vector<CString C::*> fields = {&C::catalogueKey,
                                                   &C::catalogueName,
                                                   &C::bomKey,
                                                   &C::deactivatedPipes,
                                                   &C::defaultRigidPipeSystem,
                                                   &C::defaultFlexiblePipeSystem,
                                                   &C::familyHeatRateParameter,
                                                   &C::familyFlowRateParameter};
  return fields;
}

// Distinct values inside the configuration dialog's ranges.
void FillWithOwnValues(C& c) {
  // The integers start at 2 and count up, so two fields swapped between saving and loading show as
  // a difference. The 26 fields get 2 to 27.
  int n = 2;
  for (int C::*f : IntFields()) c.*f = n++;
  double d = 2.25;
  // The step is added before the assignment: searchRadius gets 3.25, lengthFactor 4.25. Quarters
  // are exact in binary, which allows the later comparison without a tolerance.
  for (double C::*f : RealFields()) c.*f = (d += 1.0);
  // Replaces the 19.25 the loop has just given this field, so it must stay after the loop.
  c.ambientTemperature = 295.65;  // kelvin: 22.5 °C
  // The counter runs on from the integers, so the first text is "Wert 28" and the last "Wert 35".
  for (CString C::*f : TextFields()) c.*f = L"Wert " + CString(std::to_wstring(n++).c_str());
  c.parameterCopy = {0, 0, 0};
  // AddTail appends, so the function expects a freshly constructed configuration; a second call on
  // the same object would double the names.
  c.strandNames.AddTail(L"Strang A");
  c.strandNames.AddTail(L"Strang B");
  c.storeyNames.AddTail(L"EG");
  c.dhwBuffer = {0, 1, 0, 900.0, 0.5};
  c.dhwSimultaneity.model = 2;
  c.dhwSimultaneity.parallel = 0;
  c.dhwSimultaneity.a = 1.5;
  c.dhwSimultaneity.name = L"Eigenes";
}

// Copies the list into a vector, which has the equality that the expectations need. GetNext moves
// the position on and leaves it null after the last item, which ends the loop; an empty list gives
// an empty vector.
std::vector<CString> Items(const CStringList& list) {
  std::vector<CString> items;
  for (POSITION pos = list.GetHeadPosition(); pos;) items.push_back(list.GetNext(pos));
  return items;
}

// Uses EXPECT throughout, so one run reports every differing field. The index in the message is
// the place in the field table: "real 3" is rMax. Members outside the three tables are compared
// one by one below and need a line here when FillWithOwnValues sets a new one.
void ExpectSameStored(const C& a, const C& b) {
  for (size_t i = 0; i < IntFields().size(); ++i) EXPECT_EQ(a.*IntFields()[i], b.*IntFields()[i]) << "int " << i;
  for (size_t i = 0; i < RealFields().size(); ++i) EXPECT_EQ(a.*RealFields()[i], b.*RealFields()[i]) << "real " << i;
  for (size_t i = 0; i < TextFields().size(); ++i) EXPECT_EQ(a.*TextFields()[i], b.*TextFields()[i]) << "text " << i;
  EXPECT_EQ(a.parameterCopy.all, b.parameterCopy.all);
  EXPECT_EQ(a.parameterCopy.copyData, b.parameterCopy.copyData);
  EXPECT_EQ(a.parameterCopy.copyLengths, b.parameterCopy.copyLengths);
  EXPECT_EQ(Items(a.strandNames), Items(b.strandNames));
  EXPECT_EQ(Items(a.storeyNames), Items(b.storeyNames));
  EXPECT_EQ(a.dhwBuffer.pipeCapacitance, b.dhwBuffer.pipeCapacitance);
  EXPECT_EQ(a.dhwBuffer.pipeHeatLoss, b.dhwBuffer.pipeHeatLoss);
  EXPECT_EQ(a.dhwBuffer.onlyDhw, b.dhwBuffer.onlyDhw);
  EXPECT_EQ(a.dhwBuffer.usageTime, b.dhwBuffer.usageTime);
  EXPECT_EQ(a.dhwBuffer.eta, b.dhwBuffer.eta);
  EXPECT_EQ(a.dhwSimultaneity.model, b.dhwSimultaneity.model);
  EXPECT_EQ(a.dhwSimultaneity.parallel, b.dhwSimultaneity.parallel);
  EXPECT_EQ(a.dhwSimultaneity.a, b.dhwSimultaneity.a);
  EXPECT_EQ(a.dhwSimultaneity.name, b.dhwSimultaneity.name);
}

// A set, because the callers ask only which names exist, not in which order the drawing lists
// them.
std::set<CString> VariableNames(CADWrapper* cad) {
  CStringList names;
  cad->findVariableNames(L"*", names);
  const std::vector<CString> items = Items(names);
  return std::set<CString>(items.begin(), items.end());
}

class KonfigurationTest : public HzEntryFixture {};

// An empty drawing loads the defaults and gains exactly the project values that are defined when
// missing; a save then writes the version 17.0.
TEST_F(KonfigurationTest, EmptyDrawingLoadsDefaultsAndGainsOnlyTheDefinedValues) {
  // Must be taken before load(), since loading itself defines variables; afterwards the difference
  // would be empty.
  const std::set<CString> before = VariableNames(cad);
  C c;
  c.searchRadius = 7.0;  // overwritten by the default
  ASSERT_TRUE(c.load());
  std::set<CString> gained;
  for (const CString& name : VariableNames(cad))
    if (!before.count(name)) gained.insert(name);
  // Compared as whole sets, so a variable defined in addition fails the test just as a missing one
  // does.
  EXPECT_EQ(gained, (std::set<CString>{L"MASSSTAB", L"STDVERTEILER_HEIZUNG", L"LAYER_HE_SYM", L"LAYER_HE_VL",
                                       L"LAYER_HE_RL", L"LAYER_HEIZUNG_TEXT", L"MEDIUM_HEIZUNG"}));
  EXPECT_EQ(doubleVar(L"MASSSTAB"), 50.0);
  EXPECT_EQ(textVar(L"MEDIUM_HEIZUNG"), CString(L"Wasser.mdd"));

  // From here on the values are what load() leaves when the drawing holds no variable for them;
  // searchRadius shows that a default also replaces a value set before loading.
  EXPECT_EQ(c.searchRadius, 1.0);
  EXPECT_EQ(c.calcMode, 3);
  EXPECT_EQ(c.optDnMin, 15);
  EXPECT_EQ(c.optDnMax, 150);
  EXPECT_EQ(c.maxThermostaticValveLoss, 25000.0);
  EXPECT_EQ(c.thkvDpMax, 20000);
  // Kelvin: 20 °C.
  EXPECT_EQ(c.ambientTemperature, 293.15);
  EXPECT_EQ(c.volumeSurcharge, 10);
  EXPECT_EQ(c.maxDiffPressureSurplus, 20);
  EXPECT_EQ(c.maxSinglePipeDeviation, 5);
  EXPECT_EQ(c.dhwBuffer.usageTime, 600.0);
  EXPECT_EQ(c.dhwBuffer.eta, 0.67);
  EXPECT_EQ(c.dhwSimultaneity.b, -0.2);
  EXPECT_EQ(c.catalogueKey, CString(L"RN_USER"));
  EXPECT_EQ(c.zeta90Elbow, 0.7);
  EXPECT_EQ(c.zeta45Elbow, 0.3);
  EXPECT_EQ(c.netState, 0);

  ASSERT_TRUE(c.save());
  EXPECT_EQ(doubleVar(L"VERSION_HEIZUNG"), 17.0);
  // The copy choices and "ALWAYS_RECALCMAT" are stored with kind 1 (the process keeps them too).
  EXPECT_NE(intVar(L"ALWAYS_RECALCMAT", 1), kMissing);
  // intVar gives kMissing (-999) when the variable cannot be read, so this checks only that the
  // variable exists under kind 1, not its value.
  EXPECT_NE(intVar(L"HZ_BTPARAMETER_COPYPAR2", 1), kMissing);
  EXPECT_EQ(doubleVar(L"HZ_THKVREALAUTMAX"), 0.7);
}

// Every stored value of each kind written, saved as DXF, reopened and read back equal; in cooling
// the cooling names are used. ezdxf finds the variables' records with the version 17.0.
TEST_F(KonfigurationTest, EveryValueOfBothKindsSurvivesSavingAsDxf) {
  // Both kinds are written into the one drawing before it is saved. The values are the same, so a
  // kind that overwrote the other's names would leave its own names missing, which the checks of
  // single variables below would show.
  for (int kind : {0, 1}) {
    SetHzNetKind(kind);
    C written;
    FillWithOwnValues(written);
    ASSERT_TRUE(written.save());
    SetHzNetKind(0);
  }
  ASSERT_TRUE(saveAndReopen("configuration.dxf"));
  for (int kind : {0, 1}) {
    SetHzNetKind(kind);
    // Built anew by the same function instead of kept from the writing loop; this works because
    // FillWithOwnValues depends on nothing but the field tables.
    C expected;
    FillWithOwnValues(expected);
    // Starts with the constructor's values, so a field that load() does not read back stays
    // different from the expected one.
    C back;
    back.load();
    ExpectSameStored(expected, back);
  }
  // The helpers below read by explicit name under MODULE_HEIZUNG; the cooling values are told
  // apart by their names alone, such as "VERSION_KAELTE" or the prefix "KA_".
  SetHzNetKind(0);
  EXPECT_EQ(doubleVar(L"VERSION_KAELTE"), 17.0);
  EXPECT_NE(textVar(L"KA_THKVREALAUTMAX"), CString(L"<missing>"));
  EXPECT_NE(textVar(L"HERSTELLER_KATALOGKAELTE"), CString(L"<missing>"));
  EXPECT_EQ(textVar(L"KA_BEZ_STRAENGE"), CString(L"Strang A;Strang B"));

  // A non-zero status means that the import failed. The skip leaves the test here, so everything
  // that does not need ezdxf has to be checked above.
  if (std::system("/usr/bin/python3 -c 'import ezdxf' 2>/dev/null") != 0)
    GTEST_SKIP() << "python3-ezdxf is not installed: the drawing is not read by ezdxf";
  // Reads the file without the module's own code, so an error made alike in writing and reading
  // would still show. The values are picked by DXF group code: 40 for a real, 1 for a text, 90 for
  // an integer. alwaysRecalcMaterial is the twentieth integer field: 2 + 19 = 21.
  const std::string facts = Output(
      "/usr/bin/python3 -c \"import sys, ezdxf\n"
      "d = ezdxf.readfile(sys.argv[1])\n"
      "v = d.rootdict['Vexaro']\n"
      "for k in ('VERSION_HEIZUNG', 'VERSION_KAELTE', 'HZ_RWERT', 'KA_RWERT'):\n"
      "    print(k, [t.value for t in v[k].tags if t.code == 40][0])\n"
      "print('HZ_BEZ_STRAENGE', [t.value for t in v['HZ_BEZ_STRAENGE'].tags if t.code == 1][0])\n"
      "print('ALWAYS_RECALCMAT', [t.value for t in v['ALWAYS_RECALCMAT'].tags if t.code == 90][0])\n"
      "\" " +
      tempFile("configuration.dxf"));
  // rMax is the fourth real field: 2.25 + 4.
  EXPECT_EQ(facts,
            "VERSION_HEIZUNG 17.0\nVERSION_KAELTE 17.0\nHZ_RWERT 6.25\nKA_RWERT 6.25\n"
            "HZ_BEZ_STRAENGE Strang A;Strang B\nALWAYS_RECALCMAT 21\n");
}

// A value of the wrong type, not finite or outside the dialog's range keeps the default, logged.
TEST_F(KonfigurationTest, BadValuesKeepTheirDefaultsAndAreLogged) {
  const auto m = CADWrapper::MODULE_HEIZUNG;
  // A text where a real is expected: the case of the wrong type. The stores are asserted because a
  // value that never reached the drawing would also leave the default and let the test pass for
  // nothing.
  ASSERT_NE(cad->storeStringVariable(m, L"HZ_SUCHRADIUS", L"weit", 0), 0);
  // Zero is refused as a length factor and 1000.5 as a height factor, so these two cover a value
  // too small and one too large.
  ASSERT_NE(cad->storeDoubleVariable(m, L"HZ_LFAKTOR", 0.0, 0), 0);
  ASSERT_NE(cad->storeDoubleVariable(m, L"HZ_HFAKTOR", 1000.5, 0), 0);
  // Infinity has the right type and fails only the check for finite values.
  ASSERT_NE(cad->storeDoubleVariable(m, L"HZ_RWERT", std::numeric_limits<double>::infinity(), 0), 0);
  ASSERT_NE(cad->storeIntVariable(m, L"HZ_VOLZUSCHLAG", 101, 0), 0);
  ASSERT_NE(cad->storeIntVariable(m, L"ZUSCHLAGHEIZUNG", -1, 0), 0);
  // A usable value among the bad ones: it must be taken over, which shows that a rejected variable
  // does not end the loading of the others.
  ASSERT_NE(cad->storeDoubleVariable(m, L"HZ_WMAX", 1.2, 0), 0);          // good
  // If names were matched by their beginning, this 5.0 could end up in searchRadius, which has to
  // stay 1.0.
  ASSERT_NE(cad->storeDoubleVariable(m, L"HZ_SUCHRADIUS_X", 5.0, 0), 0);  // another name
  C c;
  c.load();
  EXPECT_EQ(c.searchRadius, 1.0);
  EXPECT_EQ(c.lengthFactor, 1.0);
  EXPECT_EQ(c.heightFactor, 1.0);
  EXPECT_EQ(c.rMax, 100.0);
  EXPECT_EQ(c.volumeSurcharge, 10);
  EXPECT_EQ(c.fittingLossShare, 0);
  EXPECT_EQ(c.wMax, 1.2);
  // The name is searched with its quotation marks, so a message about "HZ_SUCHRADIUS_X" could not
  // pass for one about "HZ_SUCHRADIUS".
  for (const wchar_t* name :
       {L"HZ_SUCHRADIUS", L"HZ_LFAKTOR", L"HZ_HFAKTOR", L"HZ_RWERT", L"HZ_VOLZUSCHLAG", L"ZUSCHLAGHEIZUNG"})
    EXPECT_TRUE(logHas(CString(L"\"") + name + L"\" ungültig")) << CString(name).GetString();
  // The counterpart: the accepted value must not be reported.
  EXPECT_FALSE(logHas(L"\"HZ_WMAX\""));
}

// The limit by nominal diameter with the defaults (70 Pa/m at DN 15, 200 Pa/m from DN 150):
// DN 82 gives 70 + 67/135 × 130.
TEST(HzGradientLimit, ByNominalDiameter) {
  // No host and no load(): the limits come from the constructor's defaults.
  C c;
  const struct {
    int dn;
    double limit;
  } cases[] = {{10, 70.0}, {15, 70.0}, {82, 134.5185185}, {150, 200.0}, {200, 200.0}};
  // Outside the range the limit is held at its ends (DN 10 as DN 15, DN 200 as DN 150). Between
  // them it is linear: 82 - 15 = 67 of 150 - 15 = 135 steps, on a rise of 200 - 70 = 130.
  for (const auto& k : cases) EXPECT_NEAR(c.GetMaxGradientForDn(k.dn), k.limit, 1e-6) << k.dn;
  // With both ends equal the interpolation would divide by zero. Expected is a plain step instead:
  // below DN 50 the lower limit, at DN 50 already the upper one.
  c.optDnMin = c.optDnMax = 50;
  EXPECT_EQ(c.GetMaxGradientForDn(40), 70.0);
  EXPECT_EQ(c.GetMaxGradientForDn(50), 200.0);
}

TEST(HzReturnValveMode, CombinationBeforeOpenReturnValves) {
  C c;
  // The last row decides the order of precedence: with both switches on the result is 2, the same
  // as for the combination search alone.
  const struct { int searchCombination, rlvOpen, mode; } cases[] = {{0, 0, 0}, {0, 1, 1}, {1, 0, 2}, {1, 1, 2}};
  for (const auto& k : cases) {
    c.searchCombination = k.searchCombination;
    c.rlvOpen = k.rlvOpen;
    EXPECT_EQ(c.GetReturnValveMode(), k.mode);
  }
}

TEST(HzTextLists, TriplesNamesAndJoining) {
  // Only complete triples count: of five parts the last two are dropped. An empty part ends the
  // reading, so in the third case "g;h;i" is not reached although it is complete, and a leading
  // semicolon gives nothing at all.
  const struct {
    const wchar_t* text;
    std::vector<CString> triples;
  } cases[] = {
      {L"", {}},
      {L"a;b;c;d;e", {L"a;b;c"}},
      {L"a;b;c;d;;f;g;h;i", {L"a;b;c"}},
      {L"a;b;c;d;e;f", {L"a;b;c", L"d;e;f"}},
      {L";b;c", {}},
  };
  for (const auto& k : cases) {
    CStringList list;
    // An entry from before, to show that the parser empties the list first and does not append to
    // it.
    list.AddTail(L"alt");
    ParseTripleList(k.text, list);
    EXPECT_EQ(Items(list), k.triples) << CString(k.text).GetString();
  }
  CStringList names;
  // Splitting ends at the first empty part as well, so "West" is lost. Joining therefore gives
  // back "Nord;Süd" and not the text it started from.
  SplitStringList(L"Nord;Süd;;West", names);
  EXPECT_EQ(Items(names), (std::vector<CString>{L"Nord", L"Süd"}));
  EXPECT_EQ(JoinStringList(names), CString(L"Nord;Süd"));
  C c;
  c.strandNames.AddTail(&names);
  // Strand numbers start at 1. Both 0 and a number past the end, here 3 with two names, give an
  // empty text instead of failing.
  EXPECT_EQ(c.getStrandName(0), CString());
  EXPECT_EQ(c.getStrandName(1), CString(L"Nord"));
  EXPECT_EQ(c.getStrandName(2), CString(L"Süd"));
  EXPECT_EQ(c.getStrandName(3), CString());
  EXPECT_EQ(c.getStoreyName(1), CString());
}

// Five stored models, the second unreadable: four are read. A preselection of two saved over it
// writes 0 and 1 and empties 2 to 4.
TEST_F(KonfigurationTest, ValvePreselectionSkipsUnreadableTextsAndEmptiesOldEntries) {
  // Builds the text of a model as the configuration stores it. The index makes each one distinct,
  // so the check after saving can tell which model went into which variable.
  auto modelText = [](int n) {
    vxVDIArmaturen::vxArmaturenModell m;
    m.setHersteller(L"Aquavia");
    m.setModellTyp(L"STRV");
    m.setIndex(CString(std::to_wstring(n).c_str()));
    return m.writeToString(L"HzArm");
  };
  auto name = [](int n) {
    CString s;
    s.Format(L"HZ_ARM_%d", n);
    return s;
  };
  for (int n = 0; n < 5; ++n)
    ASSERT_NE(cad->storeStringVariable(CADWrapper::MODULE_HEIZUNG, name(n),
                                       n == 1 ? CString(L"kein Ventil {") : modelText(n), 0),
              0);
  C c;
  c.loadValvePreselection();
  HzArmaturContainer& valves = HzArmaturContainer::instance();
  // Four, not one: the bad text at 1 is skipped and the reading goes on with 2 to 4.
  EXPECT_EQ(valves.getCount(), 4);
  EXPECT_TRUE(logHas(L"HZ_ARM_1"));

  // The container is shared by the whole process and still holds the four models just loaded;
  // without this the save would write six.
  valves.removeAll();
  for (int n = 0; n < 2; ++n) {
    auto* m = new vxVDIArmaturen::vxArmaturenModell;
    // Read back from a text made by modelText, so the saved variables can be compared with the
    // same texts. The container gets the pointer and the test does not delete it.
    ASSERT_TRUE(m->readFromString(modelText(10 + n), L"HzArm"));
    valves.addLocal(m);
  }
  ASSERT_TRUE(c.saveValvePreselection());
  EXPECT_EQ(textVar(name(0)), modelText(10));
  EXPECT_EQ(textVar(name(1)), modelText(11));
  // The old entries are emptied, not removed: textVar gives an empty text for them, while
  // "HZ_ARM_5", which was never stored, still gives "<missing>".
  for (int n = 2; n < 5; ++n) EXPECT_EQ(textVar(name(n)), CString()) << n;
  EXPECT_EQ(textVar(name(5)), CString(L"<missing>"));
  valves.removeAll();
  valves.removeKatalog();
}

// A stored model with its valves that the catalogue does not know (the installation's catalogue,
// loaded with the preselection, has no "EIGEN") joins the catalogue: the valve searches find the drawing's own thermostatic body, kv 0.3 taking its
// second setting (0.2, 0.4).
TEST_F(KonfigurationTest, ValvePreselectionOfTheDrawingIsFoundByTheSearches) {
  HzArmaturContainer& valves = HzArmaturContainer::instance();
  // A destructor instead of closing lines, because a failed ASSERT returns from the test at once
  // and the container outlives it.
  struct Restore {
    ~Restore() {
      HzArmaturContainer::instance().removeAll();
      HzArmaturContainer::instance().removeKatalog();
    }
  } restore;
  // Precondition: no catalogue is loaded yet, so the one the searches use below was brought in by
  // loadValvePreselection.
  ASSERT_EQ(valves.getKatalogCount(), 0);
  ASSERT_NE(cad->storeStringVariable(CADWrapper::MODULE_HEIZUNG, L"HZ_ARM_0",
                                     L"HzArm { KATALOG = \"EIGEN\"; VENTILTYP = \"4446\"; ARMATUR { ID = \"7\"; "
                                     L"DN = \"15\"; KVKURVE { P = \"1:0.2:0:1\"; P = \"2:0.4:0:2\"; } } }",
                                     0),
            0);
  C c;
  c.loadValvePreselection();
  ASSERT_EQ(valves.getCount(), 1);
  // Input and result in one: the nominal diameter goes in, and the search leaves the valve and
  // setting it found for getKvIst to read.
  ARMATUR ref;
  ref.nDN = 15;
  ASSERT_TRUE(valves.findGlobalVariablenWiderstand(0.3, AT_THKV, ref, false, false));
  // Settings count from 0, so 1 is the second. The wanted 0.3 lies between 0.2 and 0.4, and the
  // larger kv is taken.
  EXPECT_EQ(ref.nEinstellung, 1);
  double kv = 0;
  ASSERT_TRUE(valves.getKvIst(ref, kv));
  EXPECT_NEAR(kv, 0.4, 1e-6);  // single precision
  // Loaded again (a second document), the catalogue keeps one copy.
  const int models = valves.getKatalogCount();
  c.loadValvePreselection();
  // The container is not emptied between the two loads, so a model added again without a look at
  // the catalogue would raise the count.
  EXPECT_EQ(valves.getKatalogCount(), models);
}

// Loading the configuration loads the labelling manager's options of the network kind: "HZ_"
// variables in heating, "KA_" in cooling; the user's label definitions of the drawing come with them.
TEST_F(KonfigurationTest, LabellingOptionsOfTheNetworkKindAreLoaded) {
  // The labelling options belong to the process, not to the configuration object, so they are put
  // back even when an ASSERT leaves the test early.
  struct Restore {
    ~Restore() {
      SetHzNetKind(0);
      GetNetLabel().resetOptions();
    }
  } restore;
  // A lambda rather than a constant: the module number is asked for at each store, also after the
  // change to cooling.
  const auto module = [] { return static_cast<CADWrapper::enModuletype>(GetNetModuleNumber()); };
  ASSERT_TRUE(cad->storeIntVariable(module(), L"HZ_LABEL_MODE", 0, 0));
  ASSERT_TRUE(cad->storeIntVariable(module(), L"HZ_LABEL_FILTER", 2, 0));
  // Clears the options, so the values seen after load() come from the drawing's variables.
  GetNetLabel().resetOptions();
  C heating;
  ASSERT_TRUE(heating.load());
  EXPECT_EQ(GetNetLabel().options.mode, 0);
  EXPECT_EQ(GetNetLabel().options.filter, 2);
  EXPECT_EQ(GetNetLabel().options.labelLayer, CString());
  SetHzNetKind(1);
  ASSERT_TRUE(cad->storeIntVariable(module(), L"KA_LABEL_MODE", 1, 0));
  ASSERT_TRUE(cad->storeStringVariable(module(), L"KA_LABEL_LASTSELLAYER", L"KA_TEXT", 0));
  C cooling;
  ASSERT_TRUE(cooling.load());
  EXPECT_EQ(GetNetLabel().options.mode, 1);
  // No "KA_LABEL_FILTER" was stored. The 2 of the heating load must not remain, so loading also
  // resets the options it finds no variable for.
  EXPECT_EQ(GetNetLabel().options.filter, 0);
  EXPECT_EQ(GetNetLabel().options.labelLayer, CString(L"KA_TEXT"));
}

// A changed drawing type resets the network state; the same type keeps it.
TEST_F(KonfigurationTest, ChangedDrawingTypeResetsTheNetworkState) {
  C c;
  const int type = cad->getDrawingType();
  c.drawingType = type;
  // Any state other than 0 would do; it has to differ from the value a reset gives.
  c.netState = 2;
  EXPECT_EQ(c.checkDrawingType(), type);
  EXPECT_EQ(c.netState, 2);
  // Derived from the host's own type, so it differs whatever that type is.
  c.drawingType = type + 1;
  c.checkDrawingType();
  EXPECT_EQ(c.netState, 0);
  // The new type is remembered, so another check on the same drawing would keep the state.
  EXPECT_EQ(c.drawingType, type);
}

}  // namespace

namespace {

// Asks the host for the names of a default set, so the expectations do not repeat names that the
// host defines.
std::vector<CString> LayerSet(CADWrapper* cad, int set) {
  CStringList names;
  cad->getNetworkLayerNames(set, names, true);
  return Items(names);
}

// The network layers: the host's default set for each empty variable, then the stored texts in
// their order up to the first empty part; cooling reads its own variables and sets.
TEST_F(KonfigurationTest, NetLayersFromVariablesAndDefaultSets) {
  const auto m = CADWrapper::MODULE_HEIZUNG;
  ASSERT_NE(cad->storeStringVariable(m, L"LAYER_HE_VL", L"VL1;VL2", 2), 0);
  // The empty part ends this text: "RL3" must not appear in the result.
  ASSERT_NE(cad->storeStringVariable(m, L"LAYER_HE_RL", L"RL1;;RL3", 2), 0);
  C c;
  CStringList layers;
  // This test stores nothing in "LAYER_HE_SYM", so the host's set 0 stands in its place, ahead of
  // the supply and return layers. The order is part of what is compared.
  std::vector<CString> expected = LayerSet(cad, 0);
  for (const wchar_t* name : {L"VL1", L"VL2", L"RL1"}) expected.push_back(name);
  EXPECT_EQ(c.getNetLayers(layers), static_cast<int>(expected.size()));
  EXPECT_EQ(Items(layers), expected);

  SetHzNetKind(1);
  std::vector<CString> cooling;
  // No cooling layer variable is stored, so all three fall back to their sets. The heating texts
  // stored above must have no effect here.
  for (int set : {14, 15, 16})
    for (const CString& name : LayerSet(cad, set)) cooling.push_back(name);
  // The list still holds the heating layers; equality with the cooling names alone shows that it
  // is emptied first.
  c.getNetLayers(layers);
  EXPECT_EQ(Items(layers), cooling);
  SetHzNetKind(0);
}

// The module's layer list is its configuration's; without a configuration it is empty.
TEST_F(KonfigurationTest, NetLayerListOfTheModuleConfiguration) {
  const auto m = CADWrapper::MODULE_HEIZUNG;
  CHzKonfiguration* previous = GetHzKonfiguration();
  CStringList layers;
  // An entry from before: without a configuration the list must be emptied, not left as it was.
  layers.AddTail(L"old");
  SetHzKonfiguration(nullptr);
  GetNetLayerList(layers);
  // Put back before the expectation, so the module has its own configuration again for the rest of
  // the test.
  SetHzKonfiguration(previous);
  EXPECT_EQ(layers.GetCount(), 0);

  ASSERT_NE(cad->storeStringVariable(m, L"LAYER_HE_SYM", L"SYM", 2), 0);
  ASSERT_NE(cad->storeStringVariable(m, L"LAYER_HE_VL", L"VL1;VL2", 2), 0);
  ASSERT_NE(cad->storeStringVariable(m, L"LAYER_HE_RL", L"RL1", 2), 0);
  {
    // The layers are read through whichever configuration is set; the inner block ends its turn
    // before the variables are emptied.
    HzKonfigurationScope scope;
    GetNetLayerList(layers);
  }
  // An empty variable counts as not set, so the default sets apply again. The result was already
  // copied into the list and is not affected.
  for (const wchar_t* name : {L"LAYER_HE_SYM", L"LAYER_HE_VL", L"LAYER_HE_RL"})
    cad->storeStringVariable(m, name, L"", 2);
  EXPECT_EQ(Items(layers), (std::vector<CString>{L"SYM", L"VL1", L"VL2", L"RL1"}));
}

}  // namespace

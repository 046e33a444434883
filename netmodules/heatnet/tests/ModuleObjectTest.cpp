// The heating module object in the real host: its publication, the settings string, the network
// state it reports, the valve texts and the outlet exchange record.
#include <cstddef>
#include <cstring>
#include <string>

#include <corebase/LogCapture.h>
#include <corebase/RefusedValues.h>

#include <matdb/matdb.h>
#include <netframework/DrawingVariableList.h>
#include <netframework/model/BauteilFactory.h>
#include <vdiparts/HzArmaturContainer.h>

#include "HzEntryFixture.h"
#include "HzValveFixtures.h"
#include "heatnet/HzModule.h"
#include "heatnet/KdNetHeizung2.h"
#include "heatnet/TypeCodes.h"
#include "netframework/vxReportUtil.h"
#include "netmodel/CHzTemperaturPaar.h"
#include "netmodel/HzBauteilFrame.h"
#include "netmodel/HzHeizkoerper.h"
#include "netmodel/HzStrangausgang.h"
#include "netmodel/vxNetFliessweg.h"
#include "netmodel/vxNetTeilstrecke.h"

#include <memory>
#include <vector>

namespace {

class HzModuleObject : public HzEntryFixture {};

TEST_F(HzModuleObject, PublishedWhileItLivesAndClearedAfter) {
  EXPECT_EQ(namedreg::GetNamedPtr(L"KDNETHEIZUNG2_PTR"), &GetKdNetHeizung2());
  {
    CKdNetHeizung2 other;
    EXPECT_EQ(namedreg::GetNamedPtr(L"KDNETHEIZUNG2_PTR"), &other);
  }
  EXPECT_EQ(namedreg::GetNamedPtr(L"KDNETHEIZUNG2_PTR"), nullptr);
  namedreg::SetNamedPtr(L"KDNETHEIZUNG2_PTR", &GetKdNetHeizung2());
}

// The 25 values go into the configuration and are saved; written again they give the same text.
// A shorter text takes the values it has; "" resets (keeping the pipe systems) in one operation
// and not in the other.
TEST_F(HzModuleObject, SettingsStringRoundTrip) {
  CKdNetHeizung2& object = GetKdNetHeizung2();
  object.setSettingsString(L"0:1:0.6:1:120");  // without a configuration nothing happens
  EXPECT_EQ(GetHzKonfiguration(), nullptr);
  ASSERT_TRUE(object.initialize());
  CHzKonfiguration& c = configuration();
  const CString text = L"0:0:0.45:5:150:1:1:1.1:0:30000:7:0:Eigenes:1.5:-0.3:0.1:0:2:0:0.2:0:1:0:900:0.5";
  c.drawingType = 4;
  object.setSettingsString(text);
  EXPECT_EQ(c.drawingType, 1);
  EXPECT_EQ(c.balanceAfterCalculation, 0);
  EXPECT_EQ(c.wMaxConnection, 0.45);
  EXPECT_EQ(c.calcMode, 5);
  EXPECT_EQ(c.rMax, 150.0);
  EXPECT_EQ(c.wMax, 1.1);
  EXPECT_EQ(c.maxThermostaticValveLoss, 30000.0);
  EXPECT_EQ(c.fittingLossShare, 7);
  EXPECT_EQ(c.dhwSimultaneity.name, CString(L"Eigenes"));
  EXPECT_EQ(c.dhwSimultaneity.b, -0.3);
  EXPECT_EQ(c.dhwSimultaneity.model, 2);
  EXPECT_EQ(c.dhwBuffer.usageTime, 900.0);
  EXPECT_EQ(c.dhwBuffer.eta, 0.5);
  EXPECT_EQ(doubleVar(L"HZ_RWERT"), 150.0);  // saved
  CString same = CKdNetHeizung2::buildSettingsString();
  EXPECT_FALSE(object.normalizeSettingsString(same));
  EXPECT_EQ(same, CKdNetHeizung2::buildSettingsString());

  object.setSettingsString(L"1:1:0.5:3");
  EXPECT_EQ(c.balanceAfterCalculation, 1);
  EXPECT_EQ(c.calcMode, 3);
  EXPECT_EQ(c.rMax, 150.0);  // not in the text

  c.defaultRigidPipeSystem = L"A#B#C#D#E";
  CString empty;
  EXPECT_TRUE(object.normalizeSettingsString(empty));  // replaced by the values
  EXPECT_EQ(c.rMax, 150.0);
  object.setSettingsString(L"");
  EXPECT_EQ(c.rMax, 100.0);
  EXPECT_EQ(c.calcMode, 3);
  EXPECT_EQ(c.defaultRigidPipeSystem, CString(L"A#B#C#D#E"));
}

// A value of the settings string that is no number, or out of its range, keeps the configuration's
// value and is named in the log with the field; before, "abc" was read as 0, "0.5abc" as 0.5, "1,5"
// as 1 and nan kept. The text above with the value of the case in field 5 (rMax, 150 before).
TEST_F(HzModuleObject, SettingsStringNamesRefusedValues) {
  CKdNetHeizung2& object = GetKdNetHeizung2();
  ASSERT_TRUE(object.initialize());
  CHzKonfiguration& c = configuration();
  const struct {
    const wchar_t* rMax;
    double expected;
    const char* refusal;  // null: none
  } cases[] = {
      {L"120", 120.0, nullptr},
      {L"abc", 150.0, "Einstellungen: rMax = \"abc\" refused (not a number)"},
      {L"0.5abc", 150.0, "Einstellungen: rMax = \"0.5abc\" refused (not a number)"},
      {L"1,5", 150.0, "Einstellungen: rMax = \"1,5\" refused (a decimal comma (a decimal point is needed))"},
      {L"nan", 150.0, "Einstellungen: rMax = \"nan\" refused (not a finite number)"},
      {L"inf", 150.0, "Einstellungen: rMax = \"inf\" refused (not a finite number)"},
      {L"-1", 150.0, "Einstellungen: rMax = \"-1\" refused (must be above 0)"},
  };
  for (const auto& k : cases) {
    c.rMax = 150.0;
    const CString text =
        CString(L"0:0:0.45:5:") + k.rMax + L":1:1:1.1:0:30000:7:0:Eigenes:1.5:-0.3:0.1:0:2:0:0.2:0:1:0:900:0.5";
    vxNumber::TakeRefused();  // what tests before this one left
    CLogCapture log;
    object.setSettingsString(text);
    EXPECT_EQ(c.rMax, k.expected) << CString(k.rMax).ToUtf8();
    EXPECT_EQ(c.wMax, 1.1) << CString(k.rMax).ToUtf8();  // the fields after it are read
    EXPECT_EQ(c.dhwBuffer.eta, 0.5) << CString(k.rMax).ToUtf8();
    // The refusal is noted for the run too (a batch run ends with errors).
    const std::vector<std::wstring> noted = vxNumber::TakeRefused();
    if (k.refusal) {
      EXPECT_NE(log.Text().find(k.refusal), std::string::npos) << k.refusal << "\n" << log.Text();
      ASSERT_EQ(noted.size(), 1u) << CString(k.rMax).ToUtf8();
      EXPECT_EQ(CString(noted[0].c_str()).ToUtf8(), k.refusal);
    } else {
      EXPECT_EQ(log.Text().find("refused"), std::string::npos) << log.Text();
      EXPECT_TRUE(noted.empty()) << CString(k.rMax).ToUtf8();
    }
  }
  object.setSettingsString(L"");
  vxNumber::TakeRefused();
}

TEST_F(HzModuleObject, NetworkCapturedOnlyOnceCalculated) {
  CKdNetHeizung2& object = GetKdNetHeizung2();
  EXPECT_FALSE(object.isNetCaptured());
  ASSERT_TRUE(object.initialize());
  const struct {
    int state;
    bool captured;
  } cases[] = {{0, false}, {1, false}, {2, true}, {3, true}};
  for (const auto& k : cases) {
    configuration().netState = k.state;
    EXPECT_EQ(object.isNetCaptured(), k.captured) << k.state;
  }
  object.resetNetwork();
  EXPECT_EQ(configuration().netState, 0);
}

TEST_F(HzModuleObject, ValveTextsAndChoices) {
  CKdNetHeizung2& object = GetKdNetHeizung2();
  ASSERT_TRUE(object.initialize());
  CString text = L"unverändert";
  EXPECT_FALSE(object.selectArmatur(text, 4445));
  EXPECT_EQ(text, CString(L"unverändert"));
  EXPECT_TRUE(driver.Messages().empty());

  vxVDIArmaturen::vxArmaturenModell model;
  model.setHersteller(L"Aquavia");
  model.setModellTyp(L"THKV");
  const CString body = model.writeToString(L"HzArm");
  const CString section = FormatHzValveSection(L"Armature", body);
  EXPECT_EQ(section.Left(19), CString(L"[Armature]\r\nHeader:"));
  EXPECT_EQ(ExtractHzValveSection(section), body);
  EXPECT_EQ(ExtractHzValveSection(FormatHzValveSection(L"HzRLV", body)), body);
  EXPECT_EQ(ExtractHzValveSection(L"[Fremd]\r\nHeader:x"), CString(L"[Fremd]\r\nHeader:x"));

  CStringArray sections;
  sections.Add(section);
  sections.Add(L"kein Ventil");
  EXPECT_TRUE(object.setArmaturStrings(sections));
  EXPECT_EQ(HzArmaturContainer::instance().getCount(), 1);
  EXPECT_EQ(textVar(L"HZ_ARM_0"), body);
  // A riser scheme keeps each model as the tree "Armature": the same valves become the
  // preselection the drawing keeps, in their order; an earlier third entry is emptied.
  sections.RemoveAll();
  sections.Add(section);
  sections.Add(section);
  sections.Add(section);
  EXPECT_TRUE(object.setArmaturStrings(sections));
  vxVDIArmaturen::vxArmaturenModell back;
  back.setHersteller(L"Neutral");
  back.setModellTyp(L"Ruecklaufverschraubung");
  back.setKatalogId(L"RLV-N");
  const CString backBody = back.writeToString(L"HzArm");
  CString schemeForm = body;
  ASSERT_EQ(schemeForm.Find(L"HzArm"), 0);
  schemeForm = L"Armature" + schemeForm.Mid(5);
  CString backScheme = backBody;
  backScheme = L"Armature" + backScheme.Mid(5);
  sections.RemoveAll();
  sections.Add(schemeForm);
  sections.Add(backScheme);
  EXPECT_TRUE(object.setArmaturStrings(sections));
  EXPECT_EQ(HzArmaturContainer::instance().getCountGlobal(), 2);
  EXPECT_EQ(textVar(L"HZ_ARM_0"), body);
  EXPECT_EQ(textVar(L"HZ_ARM_1"), backBody);
  EXPECT_EQ(textVar(L"HZ_ARM_2"), CString());

  object.setThermostatventilAuswahl(L"a:b:c:d", L"x:y:z");
  ASSERT_EQ(configuration().globalThermostaticValves.GetCount(), 1);
  EXPECT_EQ(configuration().globalThermostaticValves.GetHead(), CString(L"a;b;c"));
  EXPECT_EQ(configuration().globalReturnValves.GetHead(), CString(L"x;y;z"));
  // The preselection's models joined the catalogue as copies: both go.
  HzArmaturContainer::instance().removeAll();
  HzArmaturContainer::instance().removeKatalog();
}

// An initialisation on the worker shows no window: its failure is shown by the next caller that
// waits, on that caller's thread; a command meanwhile waits for it instead of starting a second.
TEST_F(HzModuleObject, WorkerInitialisationShowsNoWindow) {
  CLocalizer::instance()->SetEditionData(L"Unbekannt", L"21.0.0");
  {
    CKdNetHeizung2 object;
    EXPECT_TRUE(object.ensureInitialized(false));
    driver.Answer(IDOK, L"Das Modul konnte nicht initialisiert werden.");
    EXPECT_FALSE(object.ensureInitialized(true));
    EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
    ASSERT_EQ(driver.Messages().size(), 1u);

    CLocalizer::instance()->SetEditionData(L"VexaroKD", L"21.0.0");
    EXPECT_TRUE(object.ensureInitialized(false));
    EXPECT_EQ(start(L"HEIZHILFE", nullptr), 1);
    EXPECT_TRUE(object.ensureInitialized(true));
    EXPECT_TRUE(IsModuleInitialized());
  }
  namedreg::SetNamedPtr(L"KDNETHEIZUNG2_PTR", &GetKdNetHeizung2());
}

// The record's layout is pinned; texts are cut to their field with the terminating zero.
TEST(HzOutletRecord, FixedOffsetsAndCutTexts) {
  const struct {
    size_t offset, expected;
  } offsets[] = {{offsetof(HzStrangausgangRecord, designHeatRate), 0},
                 {offsetof(HzStrangausgangRecord, massFlow), 8},
                 {offsetof(HzStrangausgangRecord, waterVolume), 16},
                 {offsetof(HzStrangausgangRecord, designPressureLoss), 24},
                 {offsetof(HzStrangausgangRecord, zeta), 32},
                 {offsetof(HzStrangausgangRecord, flags), 40},
                 {offsetof(HzStrangausgangRecord, linkedInletKey), 44},
                 {offsetof(HzStrangausgangRecord, connectionText), 77},
                 {offsetof(HzStrangausgangRecord, name), 97},
                 {offsetof(HzStrangausgangRecord, alignment), 177},
                 {offsetof(HzStrangausgangRecord, reserved), 184},
                 {offsetof(HzStrangausgangRecord, connectionNumber), 200},
                 {offsetof(HzStrangausgangRecord, connectionValue1), 208},
                 {offsetof(HzStrangausgangRecord, connectionValue2), 212},
                 {offsetof(HzStrangausgangRecord, connectionValue3), 216}};
  for (const auto& o : offsets) EXPECT_EQ(o.offset, o.expected);
  EXPECT_EQ(sizeof(HzStrangausgangRecord), 224u);
  HzStrangausgangRecord r;
  std::memset(r.linkedInletKey, 'x', sizeof r.linkedInletKey);
  CopyToField(CString(L"0123456789012345678901234567890123456789"), r.linkedInletKey, sizeof r.linkedInletKey);
  EXPECT_EQ(std::strlen(r.linkedInletKey), 32u);
  CopyToField(L"kurz", r.connectionText, sizeof r.connectionText);
  EXPECT_STREQ(r.connectionText, "kurz");
  EXPECT_EQ(r.connectionText[19], 0);
}

}  // namespace

namespace {

// The heating forms of the base: a pipe system out of the list gives nothing; the default pipe
// systems keep their heating keys in cooling; the scheme-generator flag is read from the store.
TEST_F(HzModuleObject, PipeSystemFormsOfTheBase) {
  CKdNetHeizung2& object = GetKdNetHeizung2();
  ASSERT_TRUE(object.initialize());
  CSDimArray dims;
  EXPECT_FALSE(object.getRohrDimensionen(false, 0, dims));
  EXPECT_EQ(dims.GetSize(), 0);
  EXPECT_FALSE(object.setDefaultRohrsystem(true, -1));
  EXPECT_FALSE(object.setDefaultRohrsystem(true, 0));  // empty list

  ASSERT_NE(
      cad->storeStringVariable(CADWrapper::MODULE_HEIZUNG, L"HERSTELLER_SYSTEME_HEIZUNG", L"A#B#C#D#E|F#G#H#I#J", 0),
      0);
  ASSERT_EQ(start(L"HEIZHILFE", L"c"), 1);
  EXPECT_TRUE(object.setDefaultRohrsystem(false, 1));
  EXPECT_EQ(configuration().defaultFlexiblePipeSystem, CString(L"F#G#H#I#J"));
  EXPECT_EQ(textVar(L"HZ_DEFAULTFLEX"), CString(L"F#G#H#I#J"));
  EXPECT_EQ(textVar(L"KA_DEFAULTFLEX"), CString(L"<missing>"));

  object.setDeaktivierteRohre(L"A#B#C#D#E", L"A#B#C#D#E");
  EXPECT_EQ(textVar(L"DEAKTIVIERTE_ROHRE_HEIZUNG"), CString(L"A#B#C#D#E"));
  EXPECT_EQ(configuration().deactivatedPipes, CString(L"A#B#C#D#E"));
  SetHzNetKind(0);

  // The material list replaces the pipe-system list in its order, each entry once; the default
  // systems then take their indices in it.
  object.setDeaktivierteRohre(L"K#H#S2#T2#C|K#H#S1#T1#C||K#H#S2#T2#C", L"");
  EXPECT_EQ(textVar(L"HERSTELLER_SYSTEME_HEIZUNG"), CString(L"K#H#S2#T2#C|K#H#S1#T1#C"));
  EXPECT_EQ(GetHzManufacturerSystems().GetSize(), 2);
  EXPECT_TRUE(object.setDefaultRohrsystem(true, 1));
  EXPECT_EQ(configuration().defaultRigidPipeSystem, CString(L"K#H#S1#T1#C"));
  EXPECT_FALSE(object.setDefaultRohrsystem(false, 2));
  object.setDeaktivierteRohre(L"", L"");
  EXPECT_EQ(GetHzManufacturerSystems().GetSize(), 0);
  EXPECT_EQ(textVar(L"HERSTELLER_SYSTEME_HEIZUNG"), CString(L""));

  EXPECT_FALSE(isInSchemeGenerator());
  // An engine of no heating sub-theme is refused by the print entry.
  EXPECT_EQ(HzPrintEntry(0, 0, nullptr), 0);
  EXPECT_EQ(HzPrintEntry(1, 1, nullptr), 0);
}

// A warning naming a section of two components and a flow path of two sections of three
// components each: kind 2 and eight identifiers, the section's two first. An error without
// elements gives kind 1 and none.
TEST_F(HzModuleObject, ReportsListTheSectionThenTheFlowPath) {
  std::vector<std::unique_ptr<HzBauteilFrame>> parts;
  auto section = [&parts](vxNetTeilstrecke& s, std::initializer_list<const wchar_t*> ids) {
    for (const wchar_t* id : ids) {
      parts.push_back(std::make_unique<HzBauteilFrame>(CString(id), HZ_ROHR));
      s.addBauteil(parts.back().get());
    }
  };
  vxNetTeilstrecke named, first, second;
  section(named, {L"S1", L"S2"});
  section(first, {L"A1", L"A2", L"A3"});
  section(second, {L"B1", L"B2", L"B3"});
  vxNetFliessweg path;
  path.addTeilstrecke(&first);
  path.addTeilstrecke(&second);

  vxReportUtil reports;
  auto* warning = new vxReportUtilReport;
  warning->kind = 1;
  warning->text = L"w";
  warning->component = parts[1].get();
  warning->section = &named;
  warning->flowPath = &path;
  reports.Add(warning);
  auto* error = new vxReportUtilReport;
  error->text = L"e";
  reports.Add(error);

  CKdNetHeizung2& object = GetKdNetHeizung2();
  // An earlier calculation in the process may have left its reports: the new ones follow them.
  const INT_PTR before = object.reports().GetSize();
  object.collectReports(nullptr);
  object.collectReports(&reports);
  const auto& all = object.reports();
  ASSERT_EQ(all.GetSize(), before + 2);
  const auto& w = all[before];
  const auto& e = all[before + 1];
  EXPECT_EQ(w.kind, 2);
  EXPECT_EQ(w.text, CString(L"w"));
  EXPECT_EQ(w.componentId, CString(L"S2"));
  const wchar_t* expected[] = {L"S1", L"S2", L"A1", L"A2", L"A3", L"B1", L"B2", L"B3"};
  ASSERT_EQ(w.flowPathIds.GetSize(), 8);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(w.flowPathIds[i], CString(expected[i])) << i;
  EXPECT_EQ(e.kind, 1);
  EXPECT_TRUE(e.componentId.IsEmpty());
  EXPECT_EQ(e.flowPathIds.GetSize(), 0);
  object.resetNetwork();
  EXPECT_EQ(object.reports().GetSize(), 0);
}

}  // namespace

namespace {

// What a drawn scheme hands the module: the generator's design temperatures in °C, kept in K at its
// element (a radiator refuses them), and the scheme's catalogue, stored in the drawing; a catalogue
// taken with its display text finds its pipe tables by its key.
TEST_F(HzModuleObject, SchemeHandOverOfTemperaturesAndCatalogue) {
  openTwoCircuitDrawing();
  if (HasFatalFailure()) return;
  CKdNetHeizung2& object = GetKdNetHeizung2();
  EXPECT_TRUE(object.setErzeugerTemperaturen(L"5A", 70.0, 55.0));
  std::unique_ptr<vxNetBauteil> boiler(CreateBauteilFromElement(GetBauteilFactoryMap(), L"5A", false));
  ASSERT_NE(boiler, nullptr);
  CHzTemperaturPaar pair;
  ASSERT_TRUE(boiler->getTemperatures(pair));
  EXPECT_NEAR(pair.supply, 343.15, 1e-9);
  EXPECT_NEAR(pair.ret, 328.15, 1e-9);
  EXPECT_FALSE(object.setErzeugerTemperaturen(L"65", 70.0, 55.0));  // a radiator
  EXPECT_FALSE(object.setErzeugerTemperaturen(L"", 70.0, 55.0));

  const CString key = configuration().catalogueKey, name = configuration().catalogueName;
  EXPECT_TRUE(object.setKatalog(L"", L"leer"));
  EXPECT_TRUE(object.setKatalog(key, L"anders"));
  EXPECT_EQ(configuration().catalogueName, name);  // the same key: nothing taken
  ASSERT_TRUE(object.setKatalog(L"NEUKAT", L"Neuer Katalog"));
  EXPECT_EQ(textVar(L"HERSTELLER_HEIZUNG"), CString(L"NEUKAT"));
  EXPECT_EQ(textVar(L"HERSTELLER_KATALOGNAME"), CString(L"Neuer Katalog"));
  EXPECT_EQ(configuration().catalogueKey, CString(L"NEUKAT"));  // kept across the reload

  // A catalogue of the material database by its name, by its key, or neither.
  CString known;
  for (int i = 0; known.IsEmpty(); ++i) {
    const MATCATALOG c = matdbGetCatalog(i);
    if (!c) break;
    matdbGetCatalogName(c, known);
  }
  ASSERT_FALSE(known.IsEmpty());
  const struct {
    CString key, name, expected;
  } cases[] = {{known, L"Anzeigename", known},
               {L"ANDERS", known, known},
               {known, known, known},
               {L"KEINER", L"Kein Katalog", L"Kein Katalog"}};
  for (const auto& c : cases)
    EXPECT_EQ(HzMaterialCatalogueName(c.key, c.name), c.expected) << c.key.GetString() << " " << c.name.GetString();
}

}  // namespace

namespace {

template <class T>
void Put(unsigned char* record, size_t offset, T value) {
  std::memcpy(record + offset, &value, sizeof value);
}

template <class T>
T Get(const unsigned char* record, size_t offset) {
  T value;
  std::memcpy(&value, record + offset, sizeof value);
  return value;
}

std::unique_ptr<HzHeizkoerper> LoadRadiator(const wchar_t* id) {
  std::unique_ptr<vxNetBauteil> c(CreateBauteilFromElement(GetBauteilFactoryMap(), id, false));
  if (!dynamic_cast<HzHeizkoerper*>(c.get())) return nullptr;
  return std::unique_ptr<HzHeizkoerper>(static_cast<HzHeizkoerper*>(c.release()));
}

// The riser scheme's radiator values go to the radiator's element: temperatures in °C there, in
// kelvin at the radiator (70 °C = 343.15 K); read again they come back in °C. Other components and
// unknown elements are refused.
TEST_F(HzModuleObject, RadiatorValuesThroughTheModule) {
  openTwoCircuitDrawing();
  if (HasFatalFailure()) return;
  CKdNetHeizung2& object = GetKdNetHeizung2();
  unsigned char product[HkRadiatorRecord::kSize] = {}, a[48] = {}, b[72] = {};
  CString text;
  ASSERT_TRUE(object.getHeizkoerperDaten(L"65", product, a, b, text));

  Put(a, 0, 70.0);
  Put(a, 8, 55.0);
  Put(a, 16, 1200.0);
  Put(a, 24, 3.5);
  Put<int32_t>(a, 32, HkDesignValues::kHeatRateGiven);
  Put<unsigned char>(a, 36, 1);
  Put(a, 40, 0.4);
  Put(b, 0, 800.0);
  Put(b, 8, 120.0);
  Put(b, 16, 900.0);
  Put<int32_t>(b, 24, HkDesignValues::kHeatRateGiven);
  Put(b, 32, 2.0);
  Put<int32_t>(b, 40, HkDesignValues::kThermostatOnly);
  Put(b, 48, 16.0);
  Put(b, 56, 18.0);
  Put(b, 64, 1.25);
  ASSERT_TRUE(object.setHeizkoerperDaten(L"65", product, a, b, L"R01#C3"));

  std::unique_ptr<HzHeizkoerper> radiator = LoadRadiator(L"65");
  ASSERT_NE(radiator, nullptr);
  const HkDesignValues& h = radiator->designHeating;
  EXPECT_NEAR(h.designTemperatures.supply, 343.15, 1e-9);
  EXPECT_NEAR(h.designTemperatures.ret, 328.15, 1e-9);
  EXPECT_EQ(h.givenPressureLoss, 1200.0);
  EXPECT_EQ(h.zeta, 3.5);
  EXPECT_EQ(h.flowFlags, HkDesignValues::kHeatRateGiven);
  EXPECT_TRUE(h.singlePipe);
  EXPECT_EQ(h.singlePipeShare, 0.4);
  const HkDesignValues& k = radiator->designCooling;
  EXPECT_EQ(k.heatRate, 800.0);
  EXPECT_EQ(k.massFlow, 120.0);
  EXPECT_EQ(k.flowFlags, HkDesignValues::kHeatRateGiven);
  EXPECT_NEAR(k.designTemperatures.supply, 289.15, 1e-9);
  EXPECT_NEAR(k.designTemperatures.ret, 291.15, 1e-9);
  EXPECT_EQ(k.waterVolume, 1.25);
  ASSERT_GT(radiator->getMaterialStrings().GetSize(), 0);
  EXPECT_EQ(radiator->getMaterialStrings().GetAt(0), CString(L"R01#C3"));

  unsigned char a2[48] = {}, b2[72] = {};
  ASSERT_TRUE(object.getHeizkoerperDaten(L"65", nullptr, a2, b2, text));
  EXPECT_NEAR(Get<double>(a2, 0), 70.0, 1e-9);
  EXPECT_NEAR(Get<double>(a2, 8), 55.0, 1e-9);
  EXPECT_EQ(Get<unsigned char>(a2, 36), 1);
  EXPECT_NEAR(Get<double>(b2, 48), 16.0, 1e-9);
  EXPECT_EQ(Get<int32_t>(b2, 24), HkDesignValues::kHeatRateGiven);
  EXPECT_EQ(text, CString(L"R01#C3"));

  // A pair of 0 °C is no pair: the radiator keeps none and takes its installation's. A mass flow
  // marked as given but missing, with a heat rate in the product record, leaves the heat rate given.
  Put(a, 0, 0.0);
  Put(a, 8, 0.0);
  Put<int32_t>(a, 32, HkDesignValues::kMassFlowGiven);
  Put<int32_t>(product, 164, 1500);  // heat output, W
  Put(product, 568, 0.0);            // mass flow, kg/h
  ASSERT_TRUE(object.setHeizkoerperDaten(L"65", product, a, b, L"R01#C3"));
  radiator = LoadRadiator(L"65");
  ASSERT_NE(radiator, nullptr);
  EXPECT_FALSE(radiator->designHeating.designTemperatures.isSet());
  EXPECT_EQ(radiator->designHeating.heatRate, 1500.0);
  EXPECT_EQ(radiator->designHeating.flowFlags, HkDesignValues::kHeatRateGiven);
  ASSERT_TRUE(object.getHeizkoerperDaten(L"65", nullptr, a2, b2, text));
  EXPECT_EQ(Get<double>(a2, 0), 0.0);

  for (const wchar_t* other : {L"5A", L"", L"FFFFFF"}) {
    EXPECT_FALSE(object.getHeizkoerperDaten(other, product, a, b, text)) << other;
    EXPECT_FALSE(object.setHeizkoerperDaten(other, product, a, b, text)) << other;
    EXPECT_FALSE(object.setHeizkoerperArmaturen(other, L"", L"")) << other;
    HzStrangausgangRecord r;
    EXPECT_FALSE(object.getStrangausgangDaten(other, r)) << other;
    EXPECT_FALSE(object.setStrangausgangDaten(other, r)) << other;
  }
}

// A valve model's text names the radiator's thermostatic valve by the model's valve; a text that
// is no valve model is refused and leaves the radiator's valves as they were.
TEST_F(HzModuleObject, RadiatorValvesFromValveTexts) {
  openTwoCircuitDrawing();
  if (HasFatalFailure()) return;
  HzTestKatalog katalog;
  const vxVDIArmaturen::vxArmaturenModell* known = nullptr;
  for (int i = 0; i < HzArmaturContainer::instance().getKatalogCount() && !known; ++i) {
    const auto* m = HzArmaturContainer::instance().getKatalogAt(i);
    if (m->getArmaturenTyp() == AT_THKV && m->getArmaturCount() > 0) known = m;
  }
  ASSERT_NE(known, nullptr) << "no thermostatic valve in the shipped catalogue";
  const int valveId = known->getArmaturAt(0)->getId();
  vxVDIArmaturen::vxArmaturenModell model;  // a preselection entry: the catalogue id names it
  model.setKatalogId(known->getKatalogId());
  model.setArmaturenTyp(AT_THKV);
  const CString text = FormatHzValveSection(L"HzTHKV", model.writeToString(L"HzArm"));

  CKdNetHeizung2& object = GetKdNetHeizung2();
  EXPECT_FALSE(object.setHeizkoerperArmaturen(L"65", L"kein Ventil", L""));
  std::unique_ptr<HzHeizkoerper> before = LoadRadiator(L"65");
  ASSERT_NE(before, nullptr);
  EXPECT_NE(before->getThermostaticValve().nId, valveId);

  ASSERT_TRUE(object.setHeizkoerperArmaturen(L"65", text, L""));
  std::unique_ptr<HzHeizkoerper> after = LoadRadiator(L"65");
  ASSERT_NE(after, nullptr);
  EXPECT_EQ(after->getThermostaticValve().nId, valveId);
  EXPECT_EQ(after->getThermostaticValve().nLokal, 1);
  EXPECT_EQ(after->getReturnValve().nLokal, 1);
  EXPECT_FALSE(object.setHeizkoerperArmaturen(L"65", text, L"kein Ventil"));
}

}  // namespace

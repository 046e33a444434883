// `vxbatch network` on the design values a drawing gives its boosters and pressure reducers: by
// block attribute (added with ezdxf, an independent writer) and for the whole drawing by --set;
// what the report then prints against hand values, and the values it refuses.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "JobRunner.h"

namespace {

using namespace jobtest;

const fs::path kFixtures = VXBATCH_FIXTURES;

// The module's text export of the report in the output folder, as UTF-8.
std::string ReportText(const fs::path& out) {
  for (const auto& e : fs::directory_iterator(out))
    if (e.path().filename().string().find("_PW_DE_") != std::string::npos && e.path().extension() == ".txt")
      return Utf16File(e.path());
  return {};
}

// The report's line that holds `label`, or empty.
std::string LineOf(const std::string& text, const std::string& label) {
  const size_t at = text.find(label);
  if (at == std::string::npos) return {};
  const size_t start = text.rfind('\n', at) + 1;
  return text.substr(start, text.find('\n', at) - start);
}

// The house with its booster (record head 30 m): head and mode by the booster's attributes, by
// --set, or both (the attribute goes first). Water at 10 °C, ρ = 1002.045 − 0.1029905·10 −
// 0.003698162·10² + 0.000003991053·10³ = 1000.649 kg/m³: a head H raises H · ρ · 9.81 Pa, 20 m
// 1963.3 hPa, 12 m 1178.0 hPa. A preset outlet pressure of 6.5 bar starts the stage behind the
// booster from 6500 hPa.
TEST(PotableDesign, BoosterHeadAndModeByAttributeAndSet) {
  if (!HaveEzdxf()) GTEST_SKIP() << "python3-ezdxf is not installed";
  const double rho = 1002.045 - 0.1029905 * 10 - 0.003698162 * 100 + 0.000003991053 * 1000;
  EXPECT_NEAR(20.0 * rho * 9.81 / 100.0, 1963.3, 0.05);
  EXPECT_NEAR(12.0 * rho * 9.81 / 100.0, 1178.0, 0.05);
  struct Case {
    const char* name;
    const char* attributes;  // Python lines adding the booster's attributes, or ""
    const char* set;         // --set arguments
    const char* label;       // the report line to read
    const char* expected;    // what it shows
  } cases[] = {
      {"set", "", "--set TW_DEA_FOERDERHOEHE=20", "Druckdifferenz aus Druckerh\xc3\xb6hungsanlage", " 1963.3 hPa"},
      {"attribute", "b.add_attrib('FOERDERHOEHE', '12', insert=b.dxf.insert)\n", "--set TW_DEA_FOERDERHOEHE=20",
       "Druckdifferenz aus Druckerh\xc3\xb6hungsanlage", " 1178.0 hPa"},
      {"preset",
       "b.add_attrib('BETRIEBSART', 'Druckvorgabe', insert=b.dxf.insert)\n"
       "b.add_attrib('AUSGANGSDRUCK', '6.5', insert=b.dxf.insert)\n",
       "", "Eingangsdruck nach Druckerh\xc3\xb6hungsanlage", " 6500.0 hPa"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path dir = Scratch("booster", c.name);
    fs::create_directories(dir);
    const fs::path drawing = dir / "house_booster.dxf";
    ASSERT_EQ(
        EditWithEzdxf(kFixtures / "house_booster.dxf", drawing,
                      std::string("b = [e for e in d.modelspace().query('INSERT') if e.dxf.name == 'TW_DEA'][0]\n") +
                          c.attributes),
        "made");
    const fs::path out = dir / "out";
    const std::string errors =
        RunnerErrors("network --drawing-type plan " + std::string(c.set) + " " + Quoted(drawing) + " " + Quoted(out));
    EXPECT_EQ(errors.find("Planungswert nicht"), std::string::npos) << errors;
    const std::string line = LineOf(ReportText(out), c.label);
    EXPECT_NE(line.find(c.expected), std::string::npos) << line;
  }
}

// Refused: a negative head, a head with a decimal comma, a mode the booster does not know, a
// thermostatic valve set above the hot water's 60 °C, a valve kind that is none of the two, a
// reducer set above the pressure that reaches it (storey 1 of the hotel riser: 4000 + 2944.9
// hPa of the booster less 3 m of height, 294.5 hPa, less the pipes, about 6.6 bar; asked 9 bar).
// Each run ends with errors (exit 3) and names the element, the field and the value.
TEST(PotableDesign, RefusedValuesAreReported) {
  if (!HaveEzdxf()) GTEST_SKIP() << "python3-ezdxf is not installed";
  struct Case {
    const char* name;
    const char* drawing;
    const char* block;
    const char* tag;
    const char* value;
    const char* message;
  } cases[] = {
      {"negative", "house_booster.dxf", "TW_DEA", "FOERDERHOEHE", "-5", "FOERDERHOEHE = \"-5\" refused"},
      {"comma", "house_booster.dxf", "TW_DEA", "FOERDERHOEHE", "12,5", "FOERDERHOEHE = \"12,5\" refused"},
      {"mode", "house_booster.dxf", "TW_DEA", "BETRIEBSART", "Geregelt", "BETRIEBSART = \"Geregelt\" refused"},
      {"set temperature", "house_thermostatic.dxf", "TW_STRV", "SOLLTEMPERATUR", "65",
       "SOLLTEMPERATUR = \"65\" refused (\xc3\xbc"
       "ber der Warmwassertemperatur von 60 \xc2\xb0"
       "C)"},
      {"valve kind", "house_thermostatic.dxf", "TW_STRV", "VENTILART", "Kugelhahn",
       "VENTILART = \"Kugelhahn\" refused"},
      {"reducer", "riser_hotel_booster.dxf", "TW_DRUCKMINDERER", "AUSGANGSDRUCK", "9",
       "Der Ausgangsdruck des Druckminderers (9.00 bar) liegt \xc3\xbc"
       "ber dem Druck vor ihm"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path dir = Scratch("refused", c.name);
    fs::create_directories(dir);
    const fs::path drawing = dir / c.drawing;
    // The first insert of the block takes the attribute (a reducer's own replaced).
    const std::string lines = std::string("b = [e for e in d.modelspace().query('INSERT') if e.dxf.name == '") +
                              c.block +
                              "'][0]\n"
                              "for a in list(b.attribs):\n"
                              "    if a.dxf.tag == '" +
                              c.tag +
                              "': b.attribs.remove(a)\n"
                              "b.add_attrib('" +
                              c.tag + "', '" + c.value + "', insert=b.dxf.insert)\n";
    ASSERT_EQ(EditWithEzdxf(kFixtures / c.drawing, drawing, lines), "made");
    const std::string errors =
        RunnerErrors("network --drawing-type plan " + Quoted(drawing) + " " + Quoted(dir / "out"));
    EXPECT_NE(errors.find(c.message), std::string::npos) << errors;
    EXPECT_NE(errors.find("exit 3"), std::string::npos) << errors;
  }
}

// A pipe system the shipped catalogues do not hold is named with every one they hold.
TEST(PotableDesign, UnknownPipeSystemListsTheValidOnes) {
  const fs::path dir = Scratch("pipesystem", "unknown");
  const std::string all = Output(RunnerCommand("network --drawing-type plan --set TW_DEFAULTSTARR=Kupfer " +
                                               Quoted(kFixtures / "house_booster.dxf") + " " + Quoted(dir)) +
                                 " 2>&1");
  EXPECT_NE(all.find("Das Rohrsystem \"Kupfer\" (TW_DEFAULTSTARR) gibt es in den Katalogen nicht. G\xc3\xbcltig sind:"),
            std::string::npos)
      << all;
  for (const char* name :
       {"Normrohre#DIN1988#NORM_CU#Cu-Rohr#NORMROHR", "Normrohre#DIN1988#NORM_ST#Gewinderohr M#NORMROHR",
        "Normrohre#DIN1988#NORM_PPR#PP-R SDR 6#NORMROHR", "Normrohre#DIN1988#NORM_ES#Edelstahlrohr#NORMROHR",
        "Normrohre#DIN1988#NORM_MV#MV-Rohr PE-RT/Al/PE-RT#NORMROHR"})
    EXPECT_NE(all.find(std::string("\n  ") + name), std::string::npos) << name;
}

// One bad drinking-water setting in the drawing (an XRECORD of the dictionary Vexaro, added with
// ezdxf): the module keeps its value and logs the refusal; the run names it on standard error and
// ends with exit 3 (before, it ended 0). The flexible pipes' velocity TW_VMAXFLEX must be above 0.
TEST(PotableDesign, BadDrawingSettingEndsTheRunWithErrors) {
  if (!HaveEzdxf()) GTEST_SKIP() << "python3-ezdxf is not installed";
  const struct {
    const char* name;
    const char* tags;  // the record's value
    const char* refusal;
  } cases[] = {
      {"text", "(1, 'abc')", "vxbatch: error: Zeichnungsvariable \"TW_VMAXFLEX\" ungültig (\"abc\")"},
      {"leading number", "(1, '0.5abc')", "vxbatch: error: Zeichnungsvariable \"TW_VMAXFLEX\" ungültig (\"0.5abc\")"},
      {"negative", "(40, -1.0)", "vxbatch: error: Zeichnungsvariable \"TW_VMAXFLEX\" ungültig (-1)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path dir = Scratch("bad-setting", c.name);
    fs::create_directories(dir);
    const fs::path drawing = dir / "house_booster.dxf";
    ASSERT_EQ(EditWithEzdxf(kFixtures / "house_booster.dxf", drawing,
                            std::string("v = d.rootdict.get('Vexaro') or d.rootdict.add_new_dict('Vexaro')\n"
                                        "v.discard('TW_VMAXFLEX')\n"
                                        "v.add_xrecord('TW_VMAXFLEX').reset([(70, 0), ") +
                                c.tags + "])\n"),
              "made");
    const std::string errors =
        RunnerErrors("network --drawing-type plan " + Quoted(drawing) + " " + Quoted(dir / "out"));
    EXPECT_NE(errors.find(c.refusal), std::string::npos) << errors;
    EXPECT_NE(errors.find("exit 3"), std::string::npos) << errors;
  }
}

}  // namespace

// The drainage label units (checked against their table written out here), a section's label texts
// with prefixes and units, the legend keys by standard, the label filters, the packed element codes
// of the label dialog and the colour entries of a section's pipes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <afx/ui/driver.h>
#include <corebase/vxAttribute.h>
#include <netframework/LabelInfo.h>
#include <netframework/model/DisplayColor.h>

#include "DrainHostFixture.h"
#include "drainnet/AwColorDisplay.h"
#include "drainnet/AwLabel.h"
#include "drainnet/AwLabelDialog.h"
#include "drainnet/AwLabelUnits.h"
#include "drainnet/AwLabels.h"
#include "drainnet/FluxContainer.h"
#include "drainnet/TypeCodes.h"
#include "netmodel/vxNetTeilstrecke.h"

namespace {

std::string Narrow(const CString& text) { return CStringA(text).GetString(); }

std::string Choices(const LabelValueFormat& f) {
  std::string out;
  if (!f.unitList) return "none";
  for (INT_PTR i = 0; i < f.unitList->GetSize(); ++i) {
    if (!out.empty()) out += ", ";
    out += std::to_string((*f.unitList)[i].unit) + ":" + std::to_string((*f.unitList)[i].precision);
  }
  return out;
}

// A label's text as the block shows it: the section's value, checked, with prefix and unit.
std::string Shown(vxNetTeilstrecke& section, const wchar_t* key) {
  vxAttribute a;
  a.key = key;
  if (!section.fillLabelAttribute(a) || !a.checkAttribute()) return "false";
  return Narrow(a.getText(false));
}

}  // namespace

// Rows of the label-unit table: number, prefix (untranslated in this test's language), kind,
// default unit, unit choices; numbers outside 0 to 47 have none.
TEST(AwLabelUnits, TableOfTheValues) {
  AwConfigScope settings;
  struct Row {
    int number;
    const char* prefix;
    int kind, unit;
    const char* choices;
  };
  const Row rows[] = {
      {0, "", 0, 1000001, "none"},
      {1, "w", 1, 21001, "21001:2"},
      {5, "L", 1, 1001, "1004:0, 1003:1, 1002:1, 1001:2"},
      {6, "H", 1, 1001, "1004:0, 1003:1, 1002:1, 1001:2"},
      {8, "Q", 1, 15003, "15003:2, 15005:2, 15002:3, 15001:2"},
      {10, "DU", 1, 15003, "15003:2, 15005:2, 15002:3, 15001:2"},
      {17, "Q(tot)", 1, 15003, "15003:2, 15005:2, 15002:3, 15001:2"},
      {19, "", 1, 22001, "22001:0, 22003:2"},
      {20, "h/d", 1, 22001, "22001:0, 22003:2"},
      {22, "Vol", 1, 3003, "3003:2, 3001:2"},
      {26, "TS-Nr.", 2, 1000001, "none"},
      {28, "DN", 2, 1000001, "none"},
      {34, "", 1, 23001, "23001:1, 23002:1, 23003:1"},
      {35, "J", 1, 24002, "24001:1, 24002:2, 24003:4"},
      {36, "C", 1, 22003, "22003:2, 22001:0"},
      {40, "h(stau)", 1, 1004, "1004:0, 1003:1, 1002:2, 1001:3"},
      {41, "U", 2, 1000002, "none"},
      {44, "P", 1, 22003, "22003:3"},
      {47, "Strang", 0, 1000001, "none"},
  };
  for (const Row& r : rows) {
    const LabelValueFormat* f = GetAwLabelUnit(r.number);
    ASSERT_NE(f, nullptr) << r.number;
    EXPECT_EQ(Narrow(f->prefix), r.prefix) << r.number;
    EXPECT_EQ(f->valueKind, r.kind) << r.number;
    EXPECT_EQ(f->unitId, r.unit) << r.number;
    EXPECT_EQ(Choices(*f), r.choices) << r.number;
    EXPECT_EQ(f->showUnit, 1) << r.number;
    EXPECT_EQ(GetAwLabelUnit(r.number), f) << "built once: " << r.number;
  }
  // Each number has its own list, also where the table names another's.
  EXPECT_NE(GetAwLabelUnit(5)->unitList.get(), GetAwLabelUnit(6)->unitList.get());
  for (int outside : {48, -1, 1000}) EXPECT_EQ(GetAwLabelUnit(outside), nullptr) << outside;
  // Number 10 follows the standard at each request.
  settings.config.verfahren = 3;
  EXPECT_EQ(Narrow(GetAwLabelUnit(10)->prefix), "Q0");
  settings.config.verfahren = 0;
  EXPECT_EQ(Narrow(GetAwLabelUnit(10)->prefix), "DU");
  // Keys to numbers.
  EXPECT_EQ(GetAwLabelUnitNumber(L"VX_WW_DN_VENT"), 28);
  EXPECT_EQ(GetAwLabelUnitNumber(L"VX_WW_HYDRAULIC_CAPACITY"), 16);
  EXPECT_EQ(GetAwLabelUnitNumber(L"VX_WW_NO_SUCH_KEY"), -1);
}

// A foul collecting pipe DN 100 at 1 % with ΣDU 5.5 (Qww 0.5 · √5.5 = 1.17 l/s) and Qtot 2.0 l/s:
// each value behind its prefix and in its unit; under SP 30.13330 the tapping points show "N".
TEST(AwLabelUnits, SectionLabelTexts) {
  AwConfigScope settings;
  auto s = std::make_unique<vxNetTeilstrecke>();
  CTsDaten& d = s->getTsDaten();
  d.medium = AW_MED_SCHMUTZ | AW_MED_ABWASSERLEITUNG;
  d.leitungstyp = 2;
  d.slope = 0.01f;
  d.du = 5.5f;
  d.qww = 1.1726f;
  d.qtot = 2.0f;
  d.dn = 100;
  d.fillingDegree = 0.472f;
  s->setNumber(13);
  struct Case {
    const wchar_t* key;
    const char* shown;
  };
  for (const Case& c :
       {Case{L"VX_WW_LEG_NUMBER", "TS-Nr. 13"}, Case{L"VX_WW_SLOPE", "J 1.00 %"},
        Case{L"VX_WW_DISCHARGE_UNIT", "DU 5.50 l/s"}, Case{L"VX_WW_FLOWRATE_WASTEWATER", "Q(ww) 1.17 l/s"},
        Case{L"VX_WW_FLOWRATE_TOTAL", "Q(tot) 2.00 l/s"}, Case{L"VX_WW_FILLING_DEGREE", "h/d 47 %"}})
    EXPECT_EQ(Shown(*s, c.key), c.shown) << Narrow(c.key);
  EXPECT_EQ(Shown(*s, L"VX_WW_LEG_DN").rfind("DN ", 0), 0u) << Shown(*s, L"VX_WW_LEG_DN");
  settings.config.verfahren = 3;
  GetTeilstreckeLabelInfoList();
  EXPECT_EQ(Shown(*s, L"VX_WW_NMBR_TAPPING_POINTS").rfind("N ", 0), 0u) << Shown(*s, L"VX_WW_NMBR_TAPPING_POINTS");
  settings.config.verfahren = 0;
  GetTeilstreckeLabelInfoList();
  GetBauteilLabelInfoList();
}

// The legend keys carry "SP30" under SP 30.13330 only; the filters stand for the medium bits.
TEST(AwNetLabel, LegendKeysAndFilters) {
  AwConfigScope settings;
  vxNetLabel& label = GetNetLabel();
  for (int standard : {0, 1, 2, 3}) {
    settings.config.verfahren = standard;
    const bool sp30 = standard == 3;
    EXPECT_EQ(Narrow(label.getDefaultLegendKeyLeft()), sp30 ? "VX_WW_LEG_DEFAULT_SP30_L" : "VX_WW_LEG_DEFAULT_L");
    EXPECT_EQ(Narrow(label.getDefaultLegendKeyRight()), sp30 ? "VX_WW_LEG_DEFAULT_SP30_R" : "VX_WW_LEG_DEFAULT_R");
  }
  CStringList filters;
  GetAwLabelFilters(filters);
  ASSERT_EQ(filters.GetCount(), 7);
  EXPECT_EQ(Narrow(filters.GetHead()), "kein Filter");
  EXPECT_EQ(Narrow(filters.GetTail()), "Druckleitung (SW)");
  const int masks[] = {0, 0, 0, AW_MED_SCHMUTZ, AW_MED_REGEN, AW_MED_LUEFTUNG, AW_MED_DRUCKLEITUNG, 0};
  for (int f = 0; f < 8; ++f) EXPECT_EQ(AwLabelFilterMediumMask(f), masks[f]) << f;
}

// The label dialog's packed codes: high word all ones is subtype -1, 32769 stays positive, 0 all.
TEST(AwLabelDialogCodes, TypeAndSubtype) {
  struct Case {
    uint32_t code;
    int type, subtype;
  };
  for (const Case& c : {Case{0xFFFF0000u | 320u, 320, -1}, Case{(32769u << 16) | 320u, 320, 32769}, Case{0u, 0, -1},
                        Case{(5u << 16) | 0xFFFFu, -1, 5}}) {
    int type = 7, subtype = 7;
    AwLabelDialog::SplitElementCode(c.code, type, subtype);
    EXPECT_EQ(type, c.type) << c.code;
    EXPECT_EQ(subtype, c.subtype) << c.code;
  }
}

// "CLR_NUMBERSINKS": one tapping point gives 1.0, four 0.25; "CLR_QWW" leaves a rain section out
// (not even grey); "CLR_QPROZ" on a gravity section is grey.
TEST(AwColorDisplay, EntriesOfSectionPipes) {
  AwConfigScope settings;
  settings.config.verfahren = 3;
  vxDisplayColor& display = GetDisplayColor();
  display.initColorData();
  struct Made {
    std::unique_ptr<vxNetTeilstrecke> section;
    std::unique_ptr<AwBauteilFrame> pipe;
  };
  auto make = [](int medium, int sinks) {
    Made m{std::make_unique<vxNetTeilstrecke>(), Part(AW_ROHR, 2)};
    m.section->getTsDaten().medium = static_cast<int16_t>(medium);
    m.section->getTsDaten().qww = 1.5f;
    // As a fixture adds itself: a new entry counts its discharge point.
    for (int i = 0; i < sinks; ++i)
      if (PartialFlux* e = m.section->getFluxContainer().addFlux(0, 1, 0.5, 0.5); e && e->count == 0) e->count = 1;
    return m;
  };
  Made one = make(AW_MED_SCHMUTZ, 1), four = make(AW_MED_SCHMUTZ, 4), rain = make(AW_MED_REGEN, 0);
  vxAwColorDataDlg dialog;
  SColorData* sinks = display.findColorData(L"CLR_NUMBERSINKS");
  ASSERT_NE(sinks, nullptr);
  display.clearObjectData();
  dialog.fillColorDataEntries(sinks, one.section.get(), one.pipe.get());
  dialog.fillColorDataEntries(sinks, four.section.get(), four.pipe.get());
  CArray<CDiskreteData*, CDiskreteData*> classes;
  display.getDistinctDiskreteData(classes);
  ASSERT_EQ(classes.GetSize(), 2);
  EXPECT_EQ(Narrow(classes[0]->text), "1");
  EXPECT_DOUBLE_EQ(classes[0]->value, 1.0);
  EXPECT_EQ(Narrow(classes[1]->text), "4");
  EXPECT_DOUBLE_EQ(classes[1]->value, 0.25);
  display.clearObjectData();
  dialog.fillColorDataEntries(display.findColorData(L"CLR_QWW"), one.section.get(), one.pipe.get());
  dialog.fillColorDataEntries(display.findColorData(L"CLR_QWW"), rain.section.get(), rain.pipe.get());
  EXPECT_EQ(display.getDoubleDataCount(), 1);
  EXPECT_FALSE(display.hasNonUsedData());
  // A hand-set slope shows as edited with its percent; without one the pipe is grey.
  display.clearObjectData();
  four.section->getSettings().slope = 0.02f;
  dialog.fillColorDataEntries(display.findColorData(L"CLR_GEFAELLEEDIT"), four.section.get(), four.pipe.get());
  dialog.fillColorDataEntries(display.findColorData(L"CLR_GEFAELLEEDIT"), one.section.get(), one.pipe.get());
  classes.RemoveAll();
  display.getDistinctDiskreteData(classes);
  ASSERT_EQ(classes.GetSize(), 1);
  EXPECT_EQ(Narrow(classes[0]->text), "editiert (2.00)");
  EXPECT_TRUE(display.hasNonUsedData());
  // The siphonic entries are offered for the siphonic network; on a gravity section grey.
  display.netKind = L"DEW";
  display.initColorData();
  display.clearObjectData();
  ASSERT_NE(display.findColorData(L"CLR_QPROZ"), nullptr);
  dialog.fillColorDataEntries(display.findColorData(L"CLR_QPROZ"), one.section.get(), one.pipe.get());
  EXPECT_TRUE(display.hasNonUsedData());
  EXPECT_EQ(display.getDoubleDataCount(), 0);
  EXPECT_EQ(display.firstNonUsedColor(), 0xB7B7B7u);
  display.clearObjectData();
  display.netKind.Empty();
  settings.config.verfahren = 0;
  display.initColorData();
  EXPECT_EQ(display.findColorData(L"CLR_NUMBERSINKS"), nullptr);
  EXPECT_EQ(display.findColorData(L"CLR_QPROZ"), nullptr);
}

// ".labx" files of the drainage module: trade "AW" or none taken over, another trade, a file
// without VERSION, one that is no data tree and 5 MB of text refused with their messages, the
// definitions kept then.
TEST(AwNetLabel, LabelFilesOfTheTrade) {
  CScriptedDriver driver;
  CUserInteractionDriverScope scope(driver);
  vxNetLabel& label = GetNetLabel();
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "aw-labx-test";
  std::filesystem::create_directories(folder);
  const auto write = [&](const std::string& content) {
    const std::filesystem::path file = folder / "fall.labx";
    std::ofstream(file) << content;
    return CString(file.wstring().c_str());
  };
  const char* good =
      "USERLABEL { VERSION = \"1:\"; GEWERK = \"AW:\"; ARMATUR { CLASSTYPE = \"1:\"; "
      "LABEL_L_AND_R = \"A:B:\"; LABELSRC_L_AND_R = \"1:1:\"; } }";
  const struct {
    std::string content;
    const wchar_t* message;  // empty: taken over
  } cases[] = {
      {good, L""},
      {"USERLABEL { VERSION = \"1:\"; ARMATUR { CLASSTYPE = \"1:\"; LABEL_L_AND_R = \"A:B:\"; "
       "LABELSRC_L_AND_R = \"1:1:\"; } }",
       L""},
      {"USERLABEL { VERSION = \"1:\"; GEWERK = \"TW:\"; }", L"Label-Datei ist aus einem anderen Gewerk übernommen!"},
      {"USERLABEL { GEWERK = \"AW:\"; }", L"Datei konnte nicht geöffnet werden!"},
      {"COLORS { VERSION = \"1:\"; }", L"Datei ist keine label-Datei!"},
      {std::string(5 * 1024 * 1024, 'x'), L"labx-Datei"},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(label.readLabelFile(write(good)));
    if (*c.message) driver.Answer(IDOK, c.message);
    EXPECT_EQ(label.readLabelFile(write(c.content)), !*c.message) << c.content.substr(0, 60);
    ASSERT_EQ(label.userLabels.GetSize(), 1);
    EXPECT_EQ(label.userLabels.GetAt(0)->leftName, L"A");
  }
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
  label.userLabels.deleteAll();
  std::filesystem::remove_all(folder);
}

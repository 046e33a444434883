// Labelling: options in the drawing, ".labx" files, label references and
// their copies, the placement rules (readable side, leader end, edition
// mark), the section's label values worked by hand, and in the real host the
// sized house labelled at reference points and beside its sections, read
// back by ezdxf.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "StubCadWrapper.h"
#include "ShellOutput.h"
#include "corebase/DllModule.h"
#include "corebase/Localizer.h"
#include "corebase/vxAttribute.h"
#include "demand/SnipPeakFlow.h"
#include "netframework/ElementSnapshot.h"
#include "netframework/LabelInfo.h"
#include "netframework/NetModule.h"
#include "netframework/model/NetLabel.h"
#include "netframework/model/vxNetBauteilPool.h"
#include "potablenet/PotableModule.h"
#include "netmodel/vxNetBauteil.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetTeilstrecke.h"
#include "potablenet/LabelInfoList.h"
#include "potablenet/TwNetLabel.h"
#include "sizing/ModuleDialogs.h"
#include "sizing/PartialFlux.h"
#include "sizing/SizedDrawingFixture.h"
#include "model/LabelKeys.h"
#include "NetworkParts.h"
#include "PipeTables.h"

namespace {

// The value of a filled attribute as a label shows it, without the prefix, postfix and unit the
// label's settings put around it.
CString ValueText(vxAttribute a) {
  a.prefix.Empty();
  a.postfix.Empty();
  a.showUnit = false;
  return a.getText(false);
}

// Keeps the manager's options and definitions as the test found them.
class LabelScope {
 public:
  LabelScope() : m_options(GetNetLabel().options), m_text(GetNetLabel().userLabels.save(CString())) {}
  ~LabelScope() {
    GetNetLabel().options = m_options;
    GetNetLabel().userLabels.deleteAll();
    if (!m_text.IsEmpty()) GetNetLabel().userLabels.readFromString(m_text);
  }

 private:
  vxLabelOptions m_options;
  CString m_text;
};

TEST(LabelReference, ACopyTurnsTheNoObjectTextIntoTheEmptyText) {
  const struct {
    const wchar_t* handle;
    const wchar_t* kind;
    const wchar_t* handleCopied;
    const wchar_t* kindCopied;
  } cases[] = {
      {L"0", L"12", L"", L"12"},
      {L"1A", L"0", L"1A", L""},
      {L"00", L"", L"00", L""},
      {L"2B", L"TDL", L"2B", L"TDL"},
  };
  for (const auto& c : cases) {
    const labelID made(c.handle, c.kind);
    EXPECT_EQ(made.handle, c.handle);  // built from texts: kept
    labelIDArray list;
    list.Add(made);
    const labelID copied = list[0];
    EXPECT_EQ(copied.handle, c.handleCopied);
    EXPECT_EQ(copied.kind, c.kindCopied);
  }
}

TEST(LabelFileName, OnlyPlainBaseNamesAreTaken) {
  const struct {
    const wchar_t* name;
    bool plain;
  } cases[] = {
      {L"Standard", true}, {L"mein label 2", true}, {L"", false},     {L"..", false},   {L"../etc/passwd", false},
      {L"a\\b", false},    {L"C:labels", false},    {L"x..y", false}, {L"/abs", false}, {L".", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsPlainLabelFileName(c.name), c.plain) << CStringA(c.name).GetString();
}

// The readable side: a label plane turned against the view by 180° reads
// upside down (left label, axes turned over); one turned clockwise by 90°
// gives the right label; counter-clockwise by 90° (270° measured the other
// way) the left one.
TEST(LabelPlacement, ReadableSideByTheTurnOfTheLabelPlane) {
  const vxBasePlane3d view;
  const double r = std::sqrt(0.5);
  const struct {
    vxBaseVector3d u, v;
    bool right;
  } cases[] = {
      {{1, 0, 0}, {0, 1, 0}, true},     // same plane
      {{-1, 0, 0}, {0, -1, 0}, false},  // 180°
      {{0, -1, 0}, {1, 0, 0}, true},    // 90° clockwise
      {{0, 1, 0}, {-1, 0, 0}, false},   // 90° counter-clockwise
      {{r, -r, 0}, {r, r, 0}, true},    // 45° clockwise
  };
  for (const auto& c : cases) {
    vxBasePlane3d label;
    label.xAxis = c.u;
    label.yAxis = c.v;
    EXPECT_EQ(KeepLabelReadable(view, label), c.right) << c.u.x << "," << c.u.y;
    if (!c.right) {
      EXPECT_DOUBLE_EQ(label.xAxis.x, -c.u.x);
      EXPECT_DOUBLE_EQ(label.yAxis.y, -c.v.y);
    }
  }
}

// Records the lines and moves a placement draws.
class RecordingCad : public StubCadWrapper {
 public:
  int getHostType() override { return host; }
  double getDrawingUnit(bool) override { return 1.0; }
  CString getObjectLayer(const CString&) override { return L"TEXTE_TW"; }
  bool drawLine(const CString&, const vxBasePoint3dArray& points, const CString& layer, const unsigned short&,
                const double& width) override {
    std::vector<vxBasePoint3d> line;
    for (INT_PTR i = 0; i < points.GetSize(); ++i) line.push_back(points[i]);
    lines.push_back(line);
    layers.push_back(layer);
    widths.push_back(width);
    return true;
  }
  int moveBlockReference(const CString&, const vxBaseVector3d& d) override {
    moved = d;
    return 0;
  }
  int host = 1;
  std::vector<std::vector<vxBasePoint3d>> lines;
  std::vector<CString> layers;
  std::vector<double> widths;
  vxBaseVector3d moved;
};

class CadSwap {
 public:
  explicit CadSwap(CADWrapper* cad) : m_old(CadInterface::Get()) { CadInterface::Set(cad); }
  ~CadSwap() { CadInterface::Set(m_old); }

 private:
  CADWrapper* m_old;
};

// A segment of 2000 units: f = 100 / 2000 = 0.05, so the leader's element
// end keeps 100 units off either end; targets beyond the ends or beside the
// middle give the nearest point within that.
TEST(LabelPlacement, LeaderEndStaysFivePercentInsideTheSegment) {
  RecordingCad cad;
  CadSwap swap(&cad);
  const struct {
    vxBasePoint3d target;
    double endX;
  } cases[] = {{{-300, 40, 0}, 100.0}, {{2500, -40, 0}, 1900.0}, {{700, 300, 0}, 700.0}, {{1950, 10, 0}, 1900.0}};
  for (const auto& c : cases) {
    cad.lines.clear();
    GetNetLabel().placeLabel(L"1F", c.target, {0, 0, 0}, {2000, 0, 0}, true);
    EXPECT_DOUBLE_EQ(cad.moved.x, c.target.x);  // inserted at the origin: moved by the target
    ASSERT_EQ(cad.lines.size(), 1u);
    EXPECT_DOUBLE_EQ(cad.lines[0][0].x, c.target.x);
    EXPECT_NEAR(cad.lines[0][1].x, c.endX, 1e-9);
    EXPECT_NEAR(cad.lines[0][1].y, 0.0, 1e-9);
    EXPECT_EQ(cad.layers[0], L"TEXTE_TW");
    EXPECT_DOUBLE_EQ(cad.widths[0], 0.25);
  }
  // A short segment (100 units): f = 0.1.
  cad.lines.clear();
  GetNetLabel().placeLabel(L"1F", {-50, 20, 0}, {0, 0, 0}, {100, 0, 0}, true);
  ASSERT_EQ(cad.lines.size(), 1u);
  EXPECT_NEAR(cad.lines[0][1].x, 10.0, 1e-9);
  // Without the leader option only the move.
  cad.lines.clear();
  GetNetLabel().placeLabel(L"1F", {5, 5, 0}, {0, 0, 0}, {100, 0, 0}, false);
  EXPECT_TRUE(cad.lines.empty());
}

// In the edition "TessaplanSmart" of this host a straight leader of at least
// 200 units gets a slanted mark through its element end: ±(50, 30).
TEST(LabelPlacement, TessaplanSmartMarksLongStraightLeaders) {
  const CString edition = CLocalizer::instance()->GetEditionName();
  const CString version = CLocalizer::instance()->GetVersionName();
  CLocalizer::instance()->SetEditionData(L"TessaplanSmart", version);
  RecordingCad cad;
  CadSwap swap(&cad);
  const struct {
    vxBasePoint3d a, b;
    int host;
    size_t lines;
  } cases[] = {
      {{0, 0, 0}, {0, 150, 0}, 1, 1},                                      // vertical, too short
      {{0, 0, 0}, {0, 250, 0}, 1, 2},                                      // vertical, long enough
      {{0, 0, 0}, {250, 0.5, 0}, 1, 2}, {{0, 0, 0}, {250, 250, 0}, 1, 1},  // slanted
      {{0, 0, 0}, {0, 250, 0}, 0, 1},                                      // another host
  };
  for (const auto& c : cases) {
    cad.lines.clear();
    cad.host = c.host;
    CString handle;
    GetNetLabel().drawLeaderLine(handle, c.a, c.b, L"TEXTE_TW");
    ASSERT_EQ(cad.lines.size(), c.lines) << c.b.x << "," << c.b.y << " host " << c.host;
    if (c.lines == 2) {
      EXPECT_DOUBLE_EQ(cad.lines[1][0].x, c.b.x + 50.0);
      EXPECT_DOUBLE_EQ(cad.lines[1][0].y, c.b.y + 30.0);
      EXPECT_DOUBLE_EQ(cad.lines[1][1].x, c.b.x - 50.0);
      EXPECT_DOUBLE_EQ(cad.lines[1][1].y, c.b.y - 30.0);
    }
  }
  CLocalizer::instance()->SetEditionData(edition, version);
}

// The module's drinking-water choices: default blocks by standard and the filter list.
class TwLabellingTest : public FreshRootFixture {};

TEST_F(TwLabellingTest, DefaultBlocksByStandard) {
  const struct {
    int standard;
    const wchar_t* left;
  } cases[] = {{kStdVewin, L"VX_PW_LEG_DEFAULT_VEWIN_L"},     {kStdSnip, L"VX_PW_LEG_DEFAULT_SP30_L"},
               {kStdDin1988_300, L"VX_PW_LEG_DEFAULT_300_L"}, {kStdSvgwW3, L"VX_PW_LEG_DEFAULT_W3_L"},
               {kStdNfDtu, L"VX_PW_LEG_DEFAULT_L"},           {kStdDin1988_3, L"VX_PW_LEG_DEFAULT_L"}};
  C1988Config* settings = GetModuleSettings();
  ASSERT_NE(settings, nullptr);
  const int before = settings->calculationStandard;
  for (const auto& c : cases) {
    settings->calculationStandard = c.standard;
    CString right = c.left;
    right.SetAt(right.GetLength() - 1, L'R');
    EXPECT_EQ(GetNetLabel().getDefaultLegendKeyLeft(), c.left);
    EXPECT_EQ(GetNetLabel().getDefaultLegendKeyRight(), right);
  }
  settings->calculationStandard = before;
}

// A labelling run works out the table fill of a key once: the copies it hands on are the table's
// fill field by field, a key the table lacks stays unfilled, and the user's settings changed after
// the run are those the next run fills with.
TEST_F(TwLabellingTest, TableFillsKeptWithinARunAreThoseOfTheTable) {
  LabelScope keep;
  settings().calculationStandard = kStdDin1988_300;
  LabelClassKey sectionKey;
  sectionKey.classType = 1;
  const auto fill = [&sectionKey](const wchar_t* key, bool& found) {
    vxAttribute a;
    a.key = key;
    a.index = 77;  // left as it is where the table sets no unit
    a.displayPrecision = 5;
    found = GetNetLabel().fillAttributeFromTable(a, sectionKey);
    return a;
  };
  const auto expectSame = [](const vxAttribute& a, const vxAttribute& b, const wchar_t* key) {
    EXPECT_EQ(a.key, b.key) << key;
    EXPECT_EQ(a.caption, b.caption) << key;
    EXPECT_EQ(a.prefix, b.prefix) << key;
    EXPECT_EQ(a.postfix, b.postfix) << key;
    EXPECT_EQ(a.showUnit, b.showUnit) << key;
    EXPECT_EQ(a.unitSetting, b.unitSetting) << key;
    EXPECT_EQ(a.displayPrecision, b.displayPrecision) << key;
    EXPECT_EQ(a.index, b.index) << key;
    EXPECT_EQ(a.shownByDefault, b.shownByDefault) << key;
  };
  // The prefixes as the section label writes them ("Phi 10 W", "Zeta 1.25"); QS names no value.
  const struct {
    const wchar_t* key;
    bool inTable;
    const wchar_t* prefix;
  } cases[] = {{L"VX_PW_PIPE_HEATLOSS", true, L"Phi"},
               {L"VX_PW_ZETA", true, L"Zeta"},
               {L"QS", false, L""},
               {L"NOT_A_KEY", false, L""}};
  for (const auto& c : cases) {
    bool found = false;
    const vxAttribute plain = fill(c.key, found);
    EXPECT_EQ(found, c.inTable) << c.key;
    CString prefix = plain.prefix;
    EXPECT_EQ(prefix.Trim(), c.prefix) << c.key;
    CLabelTableFillScope run;
    for (int pass = 0; pass < 2; ++pass) {  // worked out, then copied
      bool kept = !found;
      expectSame(fill(c.key, kept), plain, c.key);
      EXPECT_EQ(kept, found) << c.key << " pass " << pass;
    }
  }
  bool found = false;
  vxAttribute before;
  {
    CLabelTableFillScope run;
    before = fill(L"VX_PW_ZETA", found);
  }
  GetNetLabel().userLabels.findOrAdd(sectionKey)->findOrAddItem(L"VX_PW_ZETA").precision = 3;
  const vxAttribute changed = fill(L"VX_PW_ZETA", found);
  CLabelTableFillScope next;
  const vxAttribute after = fill(L"VX_PW_ZETA", found);
  expectSame(after, changed, L"VX_PW_ZETA after the change");
  ASSERT_EQ(changed.unitSetting, nullptr);  // the zeta value has no unit: the precision is its own
  EXPECT_EQ(changed.displayPrecision, 3);
  EXPECT_NE(before.displayPrecision, 3);
}

TEST(TwLabelling, FilterMediaFollowTheirPositions) {
  const uint32_t media[] = {0, 0, 0, 1, 2, 8, 3, 32, 64, 0};
  for (int f = 0; f < 10; ++f) EXPECT_EQ(TwNetLabel::filterMedium(f), media[f]) << f;
}

// ---- in the real host

class LabelOptionsTest : public EmptyDrawingFixture {};

TEST_F(LabelOptionsTest, OptionsSurviveTheDrawingAndTheUserBlockRequestActsOnce) {
  LabelScope keep;
  vxNetLabel& label = GetNetLabel();
  label.resetOptions();
  EXPECT_EQ(label.options.mode, 2);  // single placement by picking
  label.options.mode = 0;
  label.options.filter = 4;
  label.options.textHeight = 3.5;
  label.options.labelLayer = L"TEXTE_TW";
  label.options.viewLabels = 1;
  label.options.leaderLine = 0;
  label.options.multipleLabels = 1;
  label.options.minLength = 0.25;
  // A definition of the section class with a block named on the left only.
  LabelClassKey sectionKey;
  sectionKey.classType = 1;
  LabelUserArmatur* named = label.userLabels.findOrAdd(sectionKey);
  ASSERT_NE(named, nullptr);
  named->leftName = L"LINKS";
  label.saveOptions(L"TW");
  ASSERT_TRUE(saveAndReopen());
  label.resetOptions();
  ASSERT_EQ(label.userLabels.GetSize(), 0);
  cad->storeIntVariable(kTW, L"TW_LABEL_USERBLOCK", 1, 0);
  label.loadOptions(L"TW");
  EXPECT_EQ(label.options.mode, 0);
  EXPECT_EQ(label.options.filter, 4);
  EXPECT_DOUBLE_EQ(label.options.textHeight, 3.5);
  EXPECT_EQ(label.options.labelLayer, L"TEXTE_TW");
  EXPECT_EQ(label.options.viewLabels, 1);
  EXPECT_EQ(label.options.leaderLine, 0);
  EXPECT_EQ(label.options.multipleLabels, 1);
  EXPECT_DOUBLE_EQ(label.options.minLength, 0.25);
  ASSERT_GE(label.userLabels.GetSize(), 1);
  LabelUserArmatur* d = label.userLabels.GetAt(0);
  EXPECT_EQ(d->leftName, L"LINKS");
  EXPECT_EQ(d->leftSource, 1);   // a name: its own block
  EXPECT_EQ(d->rightSource, 2);  // none: the default
  EXPECT_EQ(intVar(L"TW_LABEL_USERBLOCK"), 0);
  // Once only: sources set by hand stay on the next load.
  d->leftSource = 2;
  label.saveOptions(L"TW");
  label.loadOptions(L"TW");
  EXPECT_EQ(label.userLabels.GetAt(0)->leftSource, 2);
  // Without variables a load leaves the defaults.
  label.loadOptions(L"XX");
  EXPECT_EQ(label.options.mode, 2);
  EXPECT_EQ(label.options.leaderLine, 1);
}

class LabelFilesTest : public CopiedRootFixture {};

// The written file against one made by hand, read back; the reading cases of
// foreign, truncated and old files; a name with a path part is refused.
TEST_F(LabelFilesTest, WrittenReadAndRefused) {
  LabelScope keep;
  vxNetLabel& label = GetNetLabel();
  const CString folder = label.getLabelFolder(2);
  ASSERT_FALSE(folder.IsEmpty());
  label.userLabels.deleteAll();
  LabelClassKey sectionKey;
  sectionKey.classType = 1;
  LabelUserArmatur* named = label.userLabels.findOrAdd(sectionKey);
  ASSERT_NE(named, nullptr);
  named->leftName = L"A";
  named->rightName = L"B";
  named->leftSource = named->rightSource = 1;
  ASSERT_TRUE(label.saveLabelFile(L"Eigene"));
  const std::string path = AfxNativePath(folder + L"Eigene.labx");
  std::ifstream in(path, std::ios::binary);
  ASSERT_TRUE(in.good()) << path;
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::string text;  // UTF-16LE, ASCII content; runs of white space as one blank
  for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
    const char c = bytes[i];
    if (c == '\xFF' || c == '\xFE') continue;
    const bool blank = c == ' ' || c == '\t' || c == '\r' || c == '\n';
    if (blank && (text.empty() || text.back() == ' ')) continue;
    text += blank ? ' ' : c;
  }
  const std::string expected =
      "USERLABEL { VERSION = \"1:\"; GEWERK = \"TW:\"; COMMENT = \"User-Daten Label:\"; ARMATUR { "
      "CLASSTYPE = \"1:\"; LABEL_L_AND_R = \"A:B:\"; LABELSRC_L_AND_R = \"1:1:\"; } } ";
  EXPECT_EQ(text, expected);
  label.userLabels.deleteAll();
  ASSERT_TRUE(label.openLabelFile(L"EIGENE"));  // found ignoring case
  ASSERT_EQ(label.userLabels.GetSize(), 1);
  EXPECT_EQ(label.userLabels.GetAt(0)->leftName, L"A");
  EXPECT_EQ(label.userLabels.GetAt(0)->rightSource, 1);

  const struct {
    const char* content;
    const wchar_t* message;  // empty: accepted
  } cases[] = {
      {"USERLABEL { VERSION = \"1:\"; ARMATUR { CLASSTYPE = \"1:\"; "
       "LABEL_L_AND_R = \":R:\"; LABELSRC_L_AND_R = \"1:1:\"; } }",
       L""},
      {"USERLABEL { VERSION = \"1:\"; GEWERK = \"AW:\"; }", L"anderen Gewerk"},
      {"USERLABEL { GEWERK = \"TW:\"; }", L"konnte nicht ge"},
      {"COLORS { VERSION = \"1:\"; }", L"keine label-Datei"},
      {"USERLABEL { VERSION = \"1:\"; ARMATUR { CLASS", L"labx-Datei"},
  };
  for (const auto& c : cases) {
    // One good definition before each case: a refused file leaves it.
    ASSERT_TRUE(label.openLabelFile(L"Eigene"));
    std::ofstream(AfxNativePath(folder + L"Fall.labx")) << c.content;
    if (*c.message) driver.Answer(IDOK, c.message);
    const bool read = label.openLabelFile(L"Fall");
    EXPECT_EQ(read, !*c.message) << c.content;
    if (*c.message) {
      ASSERT_EQ(label.userLabels.GetSize(), 1);
      EXPECT_EQ(label.userLabels.GetAt(0)->leftName, L"A");
    } else {
      // Source 1 with an empty name reads as 2; no "GEWERK" is accepted.
      LabelUserArmatur* d = label.userLabels.GetSize() > 0 ? label.userLabels.GetAt(0) : nullptr;
      ASSERT_NE(d, nullptr);
      EXPECT_EQ(d->leftSource, 2);
      EXPECT_EQ(d->rightSource, 1);
    }
  }
  for (const wchar_t* name : {L"../Eigene", L"C:Eigene", L"sub\\Eigene"}) {
    driver.Answer(IDOK, L"labx-Datei");
    EXPECT_FALSE(label.openLabelFile(name));
    driver.Answer(IDOK, L"labx-Datei");
    EXPECT_FALSE(label.saveLabelFile(name));
  }
  EXPECT_EQ(driver.Remaining(), 0u);
}

// The sized house: labelled through the command (this host needs no
// dialog), its drawing read back by ezdxf.
class LabelHouseTest : public SizedDrawingFixture {
 protected:
  // Label handles by section number, and every label on the text layer.
  // Every section the command labels: ordinary, ring-line and circulation sections.
  vxNetTeilstreckeArray all() {
    vxNetTeilstreckeArray sections;
    TwNetLabel::collectNetSections(sections);
    return sections;
  }
  std::map<vxNetTeilstrecke*, CString> sectionLabels() {
    std::map<vxNetTeilstrecke*, CString> result;
    const vxNetTeilstreckeArray sections = all();
    for (INT_PTR i = 0; i < sections.GetSize(); ++i) {
      vxNetTeilstrecke* s = sections[i];
      const CString ref = s->getLabelRef(CString());
      if (!ref.IsEmpty()) result[s] = ref;
    }
    return result;
  }
  CStringArray insertsOnTextLayer() {
    CStringList layers, types;
    layers.AddTail(L"TEXTE_TW");
    types.AddTail(L"INSERT");
    CStringArray handles;
    cad->selectObjects(L"X", handles, layers, types, CString());
    return handles;
  }
  std::map<CString, CString> attributes(const CString& handle) {
    vxAttributeArray list;
    cad->getAttributes(handle, list);
    std::map<CString, CString> result;
    for (INT_PTR i = 0; i < list.GetSize(); ++i) result[list[i].key] = list[i].text;
    return result;
  }
  // Sections that the run labels: a pipe, a reference point and at least 0.2 m.
  std::set<vxNetTeilstrecke*> labelledSections(bool besideSections) {
    std::set<vxNetTeilstrecke*> result;
    const vxNetTeilstreckeArray sections = all();
    for (INT_PTR i = 0; i < sections.GetSize(); ++i) {
      vxNetTeilstrecke* s = sections[i];
      bool pipe = false;
      for (INT_PTR c = 0; c < s->getBauteilCount(); ++c) pipe = pipe || s->getBauteilAt(c)->isRohr();
      vxBasePoint3d at;
      if (pipe && s->getMidPoint(at) && (besideSections || s->getLength() >= 0.2)) result.insert(s);
    }
    return result;
  }
};

TEST_F(LabelHouseTest, ReferencePointLabelsShowTheSectionValues) {
  LabelScope keep;
  ASSERT_NE(cad->getDrawingType(), 1);
  ASSERT_TRUE(RunLabelling(L"TW"));
  const std::set<vxNetTeilstrecke*> expected = labelledSections(false);
  ASSERT_FALSE(expected.empty());
  std::map<vxNetTeilstrecke*, CString> labels = sectionLabels();
  std::set<vxNetTeilstrecke*> got;
  for (const auto& [number, handle] : labels) got.insert(number);
  EXPECT_EQ(got, expected);
  const INT_PTR count = insertsOnTextLayer().GetSize();
  EXPECT_EQ(count, static_cast<INT_PTR>(expected.size()));
  // The values of every label, against the section's own results.
  for (const auto& [s, handle] : labels) {
    std::map<CString, CString> a = attributes(handle);
    CString number, dnText, length;
    number.Format(L"%d", s->getNumber());
    dnText.Format(L"%d", s->getDimension().DN);
    length.Format(L"%.1f", std::round(s->getLength() * 10.0) / 10.0);
    // The number and the length behind their prefixes "TS-Nr." and "L", the length with its unit;
    // the nominal width without a prefix.
    EXPECT_EQ(a[L"VX_PW_LEG_NUMBER"], L"TS-Nr. " + number);
    EXPECT_EQ(a[L"VX_PW_LEG_DN"], dnText);
    EXPECT_EQ(a[L"VX_PW_LEG_LENGTH"], L"L " + length + L" m") << s->getNumber();
    // "TDL": number, DN and the length with one decimal (the minimum length of this host is 0.2 m).
    vxAttribute tdl;
    tdl.key = L"TDL";
    ASSERT_TRUE(s->fillLabelAttribute(tdl));
    EXPECT_EQ(tdl.text, L"Nr." + number + L" DN" + dnText + L" " + length + L"m");
    // The section's reference point is the label's position, or straight above or below it where
    // a label placed before stood there.
    vxBasePoint3d at, position;
    ASSERT_TRUE(s->getMidPoint(at));
    ASSERT_TRUE(cad->getObjectPosition(handle, position));
    EXPECT_NEAR(position.x, at.x, 1e-6);
    EXPECT_NEAR(position.z, at.z, 1e-6);
  }
  // No label lies on another at the same height (before, the labels of sections a few hundred
  // millimetres apart stood on one another).
  std::vector<vxBaseExtents> boxes;
  for (const auto& [s, handle] : labels) {
    vxBaseExtents box;
    vxBaseExtentsArray parts;
    ASSERT_TRUE(cad->getObjectExtents(handle, box, parts, false));
    boxes.push_back(box);
  }
  int overlaps = 0;
  for (size_t i = 0; i < boxes.size(); ++i)
    for (size_t j = 0; j < i; ++j) {
      const vxBaseExtents &a = boxes[i], &b = boxes[j];
      overlaps += a.minPoint.x < b.maxPoint.x && b.minPoint.x < a.maxPoint.x && a.minPoint.y < b.maxPoint.y &&
                  b.minPoint.y < a.maxPoint.y && std::fabs(a.minPoint.z - b.minPoint.z) < 1e-6;
    }
  EXPECT_EQ(overlaps, 0);
  // A second run replaces the labels: no duplicates, and each labelled section's pipes refer to
  // its new label alone.
  ASSERT_TRUE(RunLabelling(L"TW"));
  EXPECT_EQ(insertsOnTextLayer().GetSize(), count);
  EXPECT_EQ(sectionLabels().size(), labels.size());
  for (vxNetTeilstrecke* s : expected) {
    EXPECT_EQ(CountSectionLabelRefs(*s, CString()), 1) << s->getNumber();
    EXPECT_NE(s->getLabelRef(CString()), labels[s]) << s->getNumber();
  }
}

// Saving a component's records refreshes the attribute data it keeps, value by value; a component
// that keeps none is given none.
TEST_F(LabelHouseTest, SavedRecordsRefreshOnlyAttributeDataThatIsKept) {
  vxNetBauteil* kept = nullptr;
  vxNetBauteil* bare = nullptr;
  vxAttributeArray values;
  const vxNetBauteilArray& parts = ModuleComponentPool()->getBauteile();
  for (INT_PTR i = 0; i < parts.GetSize() && !bare; ++i) {
    vxNetBauteil* c = parts[i];
    if (!c || !c->isRohr() || c->getVirtualOrigin() || ElementHoldsAttributeData(c->getId())) continue;
    if (!kept) {
      if (GetNetLabel().collectAttributes(*c, values, false, false) > 0) kept = c;
    } else {
      bare = c;
    }
  }
  ASSERT_TRUE(kept && bare);
  // Every value stored stale, as text.
  vxAttributeArray stale;
  for (INT_PTR i = 0; i < values.GetSize(); ++i) {
    vxAttribute a = values[i];
    a.valueType = 0;
    a.text = L"alt";
    a.storeNew = true;
    stale.Add(a);
  }
  ASSERT_TRUE(cad->setAttributeData(kTW, kept->getId(), stale, 0, 0));
  ASSERT_TRUE(kept->saveXData(ComponentRecordKinds()));
  ASSERT_TRUE(bare->saveXData(ComponentRecordKinds()));
  EXPECT_FALSE(ElementHoldsAttributeData(bare->getId()));
  int refreshed = 0;
  for (INT_PTR i = 0; i < values.GetSize(); ++i) {
    const vxAttribute& a = values[i];
    CString text;
    ASSERT_TRUE(cad->getAttributeString(kept->getId(), a.key, text)) << a.key.GetString();
    // A value the component does not give (a room it does not name) stays as kept.
    if (a.valueType < 0 || a.valueType > 2) {
      EXPECT_EQ(text, L"alt") << a.key.GetString();
      continue;
    }
    ++refreshed;
    EXPECT_NE(text, L"alt") << a.key.GetString();
    if (a.valueType == 1) {
      double v = 0;
      ASSERT_TRUE(cad->getAttributeDouble(kept->getId(), a.key, 0, v));
      EXPECT_DOUBLE_EQ(v, a.dblValue) << a.key.GetString();
    } else if (a.valueType == 2) {
      int v = 0;
      ASSERT_TRUE(cad->getAttributeInt(kept->getId(), a.key, v));
      EXPECT_EQ(v, a.intValue) << a.key.GetString();
    } else {
      EXPECT_EQ(text, a.text) << a.key.GetString();
    }
  }
  EXPECT_GT(refreshed, 0);
}

TEST_F(LabelHouseTest, ADeletedLabelsReferenceIsDroppedAndAChangedValueRefreshes) {
  LabelScope keep;
  ASSERT_TRUE(RunLabelling(L"TW"));
  std::map<vxNetTeilstrecke*, CString> labels = sectionLabels();
  ASSERT_GE(labels.size(), 2u);
  const CString gone = labels.begin()->second;
  ASSERT_TRUE(cad->deleteObject(gone));
  GetNetLabel().removeStaleLabelRefs(ModuleComponentPool()->getBauteile());
  EXPECT_EQ(sectionLabels().count(labels.begin()->first), 0u);
  // A changed DN shows in the label after the refresh.
  vxNetTeilstrecke* section = std::next(labels.begin())->first;
  section->getDimension().DN = 999;
  section->updateLabels(CString());
  EXPECT_EQ(attributes(std::next(labels.begin())->second)[L"VX_PW_LEG_DN"], L"999");
}

TEST_F(LabelHouseTest, SchematicDrawingLabelsBesideTheSectionsWithLeaders) {
  LabelScope keep;
  cad->storeIntVariable(kTW, L"VX3D_ZEICHNUNGSTYP", 1, 0);
  ASSERT_EQ(cad->getDrawingType(), 1);
  ASSERT_TRUE(RunLabelling(L"TW"));
  const std::set<vxNetTeilstrecke*> expected = labelledSections(true);
  std::map<vxNetTeilstrecke*, CString> labels = sectionLabels();
  std::set<vxNetTeilstrecke*> got;
  for (const auto& [number, handle] : labels) got.insert(number);
  EXPECT_EQ(got, expected);
  const INT_PTR count = insertsOnTextLayer().GetSize();
  EXPECT_EQ(count, static_cast<INT_PTR>(expected.size()));
  ASSERT_TRUE(RunLabelling(L"TW"));
  EXPECT_EQ(insertsOnTextLayer().GetSize(), count);

  // ezdxf reads the saved drawing: the labels on the text layer with the
  // section keys as attributes, one leader per label ending at its insertion point.
  if (std::system("/usr/bin/python3 -c 'import ezdxf' 2>/dev/null") != 0)
    GTEST_SKIP() << "python3-ezdxf is not installed";
  const CString file = tempFile("labelled.dxf");
  ASSERT_TRUE(HostBridgeInterface::saveDbToDwg(L"fixture", file));
  const std::string facts = Output(
      "/usr/bin/python3 -c \"import sys, ezdxf\n"
      "d = ezdxf.readfile(sys.argv[1])\n"
      "ins = [e for e in d.modelspace().query('INSERT') if e.dxf.layer == 'TEXTE_TW']\n"
      "lines = [e for e in d.modelspace().query('LINE') if e.dxf.layer == 'TEXTE_TW']\n"
      "tags = set()\n"
      "led = 0\n"
      "for e in ins:\n"
      "    tags |= {a.dxf.tag for a in e.attribs}\n"
      "    p = e.dxf.insert\n"
      "    led += any(abs(l.dxf.start.x - p.x) < 1e-6 and abs(l.dxf.start.y - p.y) < 1e-6 for l in lines)\n"
      "print(len(ins), led, ' '.join(sorted(tags)))\n"
      "\" '" +
      AfxNativePath(file) + "' 2>&1");
  std::string expectedFacts = std::to_string(count) + " " + std::to_string(count) +
                              " VX_PW_FLOWRATE_PEAK_CONTINUOUS VX_PW_LEG_DN VX_PW_LEG_LENGTH VX_PW_LEG_NUMBER\n";
  EXPECT_EQ(facts, expectedFacts);
}

// Foreign labels: one block on the text layer that no element holds gets an
// "error" marker; answered No, the marker stays and the label too; answered
// Yes, both go. A line of another element that starts at a label's point on
// another layer survives the erasing of that label.
TEST_F(LabelHouseTest, ForeignLabelsAreMarkedAndErasedOnlyWhenAsked) {
  LabelScope keep;
  ASSERT_TRUE(RunLabelling(L"TW"));
  std::map<vxNetTeilstrecke*, CString> labels = sectionLabels();
  ASSERT_FALSE(labels.empty());
  vxBasePlane3d at;
  at.origin = {12345.0, 6789.0, 0.0};
  const CString foreign = cad->insertBlock(2, CString(), L"VX_PW_LEG_DEFAULT_300_L", L"TEXTE_TW", at, 0, 1.0, 0);
  ASSERT_TRUE(cad->isValidObject(foreign));
  const auto markers = [this] {
    CStringList layers, types;
    layers.AddTail(L"Report");
    CStringArray found;
    cad->selectObjects(L"X", found, layers, types, CString());
    return found.GetSize();
  };
  const vxNetBauteilArray& all = ModuleComponentPool()->getBauteile();
  driver.Answer(IDNO, L"nicht zu diesem Rodevuze");
  EXPECT_EQ(GetNetLabel().removeForeignLabels(all), 1);
  EXPECT_EQ(markers(), 1);
  EXPECT_TRUE(cad->isValidObject(foreign));
  driver.Answer(IDYES, L"nicht zu diesem Rodevuze");
  GetNetLabel().removeForeignLabels(all);
  EXPECT_EQ(markers(), 0);
  EXPECT_FALSE(cad->isValidObject(foreign));
  for (const auto& [s, handle] : labels) EXPECT_TRUE(cad->isValidObject(handle));

  // A line on another layer from the first label's point stays; its leader on the label's layer goes.
  const CString label = labels.begin()->second;
  vxBasePoint3d p;
  ASSERT_TRUE(cad->getObjectPosition(label, p));
  vxBasePoint3dArray points;
  points.Add(p);
  points.Add(vxBasePoint3d{p.x + 500.0, p.y, p.z});
  addLayer(L"ANDERE");
  ASSERT_TRUE(cad->drawLine(CString(), points, L"ANDERE", 1, 0.25));
  const auto linesOn = [this](const wchar_t* layer) {
    CStringList layers, types;
    layers.AddTail(layer);
    types.AddTail(L"LINE");
    CStringArray found;
    cad->selectObjects(L"X", found, layers, types, CString());
    return found.GetSize();
  };
  const INT_PTR leaders = linesOn(L"TEXTE_TW");
  GetNetLabel().eraseLabel(label);
  EXPECT_FALSE(cad->isValidObject(label));
  EXPECT_EQ(linesOn(L"ANDERE"), 1);
  EXPECT_EQ(linesOn(L"TEXTE_TW"), leaders - 1);
  EXPECT_EQ(driver.Remaining(), 0u);
}

// Relinking by scripted picks: a label moves to another section's pipe; a
// pick of an element outside the network keeps the label with its owner.
TEST_F(LabelHouseTest, RelinkingMovesALabelToThePickedPipe) {
  LabelScope keep;
  ASSERT_TRUE(RunLabelling(L"TW"));
  std::map<vxNetTeilstrecke*, CString> labels = sectionLabels();
  ASSERT_GE(labels.size(), 2u);
  vxNetTeilstrecke* from = labels.begin()->first;
  vxNetTeilstrecke* to = std::next(labels.begin())->first;
  const CString label = labels.begin()->second;
  vxNetBauteil* pipe = nullptr;
  for (INT_PTR c = 0; c < to->getBauteilCount() && !pipe; ++c)
    if (to->getBauteilAt(c)->isRohr()) pipe = to->getBauteilAt(c);
  ASSERT_NE(pipe, nullptr);
  // First an element outside the network (another label): the label keeps its owner.
  const vxNetBauteilArray& all = ModuleComponentPool()->getBauteile();
  const CString other = std::next(labels.begin())->second;
  driver.PickObject(label).PickObject(other);
  driver.Answer(IDOK, L"Kein Rodevuzebauteil gewählt!");
  driver.CancelPick();
  GetNetLabel().relinkLabels(all);
  EXPECT_EQ(from->getLabelRef(CString()), label);
  // Then the pipe with its section: the label goes over, answered No to the links.
  driver.PickObject(label).PickObject(pipe->getId()).CancelPick();
  driver.Answer(IDNO, L"Beschrifterverbindungen anzeigen?");
  GetNetLabel().relinkLabels(all);
  EXPECT_TRUE(from->getLabelRef(CString()).IsEmpty());
  labelIDArray ids;
  ASSERT_TRUE(to->getLabelRefs(ids, CString()));
  bool held = false;
  for (INT_PTR i = 0; i < ids.GetSize(); ++i) held = held || ids[i].handle == label;
  EXPECT_TRUE(held);
  EXPECT_EQ(driver.Remaining(), 0u);
}

// The values of a section worked by hand: number 12, DN 25 of cold water
// under DIN 1988-300 (above SNiP: the "PW" names), no pipe, so no length:
// "TDL" gives "Nr.12 DN25" (the length does not exceed the minimum length);
// "MDI" without a pipe is empty; "TI" without circulation results is not
// answered.
TEST_F(TwLabellingTest, SectionValuesWorkedByHand) {
  LabelScope keep;
  settings().calculationStandard = kStdDin1988_300;
  vxNetTeilstrecke section;
  section.setNumber(12);
  section.getDimension().DN = 25;
  section.setMedium(1);
  const auto fill = [&section](const wchar_t* key, bool& answered) {
    vxAttribute a;
    a.key = key;
    answered = section.fillLabelAttribute(a);
    return ValueText(a);
  };
  GetNetLabel().options.minLength = 0.0;
  const struct {
    const wchar_t* key;
    bool answered;
    const wchar_t* text;
  } cases[] = {
      {L"VX_PW_LEG_NUMBER", true, L"12"},
      {L"NUM", true, L"12"},
      {L"VX_PW_LEG_DN", true, L"25"},
      {L"DIM", true, L"25"},
      {L"VX_PW_LEG_LENGTH", true, L"0.0"},
      {L"VX_PW_LEG_TYPE_NAME", true, L"PWC"},
      {L"tdl", true, L"Nr.12 DN25"},
      {L"VX_PW_MATERIAL_DIMENSION_INSULATION_NAME", true, L""},
      {L"MDI", true, L""},
      {L"VX_PW_CIRC_TEMPERATURE_IN", false, L""},
      {L"TI", false, L""},
      {L"VX_PW_NOT_A_KEY", false, L""},
  };
  for (const auto& c : cases) {
    bool answered = false;
    const CString text = fill(c.key, answered);
    EXPECT_EQ(answered, c.answered) << CStringA(c.key).GetString();
    if (c.answered) {
      EXPECT_EQ(text, c.text) << CStringA(c.key).GetString();
    }
  }
  // The table of the standard: SVGW W3 adds its loading units, SNiP its four rows.
  const auto keys = [] {
    std::set<CString> k;
    const LabelInfoArmatur* t = vxNetTeilstrecke::getLabelElementTable().GetAt(0);
    for (INT_PTR i = 0; i < t->items.GetSize(); ++i) k.insert(t->items[i].key);
    return k;
  };
  settings().calculationStandard = kStdSnip;
  EXPECT_EQ(keys().count(L"VX_PW_COEFF_ALPHA"), 1u);
  EXPECT_EQ(keys().count(L"VX_PW_LOADING_UNIT"), 0u);
  settings().calculationStandard = kStdSvgwW3;
  EXPECT_EQ(keys().count(L"VX_PW_COEFF_ALPHA"), 0u);
  EXPECT_EQ(keys().count(L"VX_PW_LOADING_UNIT"), 1u);
  settings().calculationStandard = kStdDin1988_300;
  // The module's list follows the rebuilt table: its first entry is the current one.
  EXPECT_EQ(GetLabelInfoList().GetAt(0), vxNetTeilstrecke::getLabelElementTable().GetAt(0));
}

// Label values of a section with a copper pipe (EN 1057), worked by hand.
// DN 25 is 28 x 1 mm, DN 32 is 35 x 1.5 mm; section 12, 2.5 m, peak flow
// 0.52 l/s:
//   "TDM"    "Kupfer 28x1" (".0" dropped), "Kupfer 35x1.5"
//   "TDQ"    "Nr.12 DN25 0.52l/s"
//   "TSWDAQ" "Nr.12 Kupfer 28 0.52l/s"
//   "TSWDAL" "Nr.12 Kupfer 28.0 2.5m", without the length when it does not
//            exceed the minimum length.
// A circulation section of 0.03 kg/s at 60 °C (983.2 kg/m³):
// 0.03 / 983.2 · 3.6e6 = 109.84 l/h, so "TDQ" gives "Nr.3 DN15 109.8l/h".
TEST_F(TwLabellingTest, PipeTableAndCirculationTextsWorkedByHand) {
  LabelScope keep;
  settings().calculationStandard = kStdDin1988_300;
  TestPipeTables tables;
  TwRohr pipe(L"");
  pipe.setTecData(nullptr);
  pipe.getDimension().DN = 25;
  pipe.applyLeitungsMaterial();
  ASSERT_DOUBLE_EQ(pipe.getTabellenEintrag().da, 28.0);
  pipe.setFixedLength(2.5);
  vxNetTeilstrecke section;
  section.addBauteil(&pipe);
  section.setNumber(12);
  section.getDimension().DN = 25;
  section.setMedium(1);
  section.getDruckverlust().flow = -0.00052f;
  const auto text = [](vxNetTeilstrecke& s, const wchar_t* key, bool expectAnswer = true) {
    vxAttribute a;
    a.key = key;
    EXPECT_EQ(s.fillLabelAttribute(a), expectAnswer) << CStringA(key).GetString();
    return ValueText(a);
  };
  GetNetLabel().options.minLength = 0.2;
  const struct {
    const wchar_t* key;
    const wchar_t* text;
  } cases[] = {
      {L"TDM", L"Kupfer 28x1"},
      {L"tdm", L"Kupfer 28x1"},
      {L"TDQ", L"Nr.12 DN25 0.52l/s"},
      {L"TSWDAQ", L"Nr.12 Kupfer 28 0.52l/s"},
      {L"TSWDAL", L"Nr.12 Kupfer 28.0 2.5m"},
  };
  for (const auto& c : cases) EXPECT_EQ(text(section, c.key), c.text) << CStringA(c.key).GetString();
  text(section, L"tswdaq", false);  // the long keys match exactly
  GetNetLabel().options.minLength = 2.5;
  EXPECT_EQ(text(section, L"TSWDAL"), L"Nr.12 Kupfer 28.0");
  pipe.getDimension().DN = 32;
  pipe.assignDimension();
  EXPECT_EQ(text(section, L"TDM"), L"Kupfer 35x1.5");

  // Without a pipe the pipe texts are empty.
  vxNetTeilstrecke bare;
  bare.setNumber(4);
  for (const wchar_t* key : {L"TDM", L"TSWDAQ", L"TSWDAL"})
    EXPECT_EQ(text(bare, key), L"") << CStringA(key).GetString();

  vxNetTeilstrecke circulation;
  circulation.setNumber(3);
  circulation.getDimension().DN = 15;
  circulation.setMedium(MEDIUM_ZIRK);
  EXPECT_EQ(text(circulation, L"TDQ"), L"Nr.3 DN15 0.0l/h");  // no circulation results yet
  auto* results = new CZirkErgebnis;
  results->normal.massFlow = 0.03;
  circulation.setZirkErgebnis(results);
  EXPECT_EQ(text(circulation, L"TDQ"), L"Nr.3 DN15 109.8l/h");
}

// The circulation kv value comes from the section's balancing valve when the
// section has circulation results; the SNiP values from the demand data
// (3 + 4 persons, alpha 0.224, P 0.015), 0 on a circulation section; the
// fixture units of the partial flows by the section's medium.
TEST_F(TwLabellingTest, ValveDemandAndFixtureValues) {
  LabelScope keep;
  settings().calculationStandard = kStdDin1988_300;
  const auto text = [](vxNetTeilstrecke& s, const wchar_t* key) {
    vxAttribute a;
    a.key = key;
    EXPECT_TRUE(s.fillLabelAttribute(a)) << CStringA(key).GetString();
    return ValueText(a);
  };
  TestNet net;
  TestPart* valve = net.part(BT_STRANGVENTIL);
  auto* valveResults = new CZirkErgebnis;
  valveResults->normal.kv = 1.25;
  valve->setZirkErgebnis(valveResults);
  vxNetTeilstrecke* withValve = net.section({net.part(BT_TSTUECK), valve});
  EXPECT_EQ(text(*withValve, L"VX_PW_CIRC_KV_VALUE"), L"0.000");  // no circulation results yet
  withValve->setZirkErgebnis(new CZirkErgebnis);
  EXPECT_EQ(text(*withValve, L"KVV"), L"1.250");
  vxNetTeilstrecke* noValve = net.section({net.part(BT_TSTUECK)});
  noValve->setZirkErgebnis(new CZirkErgebnis);
  EXPECT_EQ(text(*noValve, L"KVV"), L"0.000");

  vxNetTeilstrecke* demand = net.section({net.part(BT_TSTUECK)});
  demand->setMedium(1);
  demand->getUsageUnitData().counts = {{0, 3}, {2, 4}};
  demand->getUsageUnitData().values[kSnipAlphaTotal] = 0.224;
  demand->getUsageUnitData().values[kSnipPTotal] = 0.015;
  EXPECT_EQ(text(*demand, L"VX_PW_NMBR_WATER_CONSUMERS"), L"7");
  EXPECT_EQ(text(*demand, L"VX_PW_COEFF_ALPHA"), L"0.224");
  EXPECT_EQ(text(*demand, L"VX_PW_COEFF_PROBABILITY"), L"0.015");
  demand->setMedium(MEDIUM_ZIRK);
  EXPECT_EQ(text(*demand, L"VX_PW_NMBR_WATER_CONSUMERS"), L"0");
  EXPECT_EQ(text(*demand, L"VX_PW_COEFF_ALPHA"), L"0.000");

  constexpr int32_t kTaken = PF_GLEICHZEITIG | PF_BERUECKSICHTIGT | PF_US_GESAMT;
  const struct {
    uint32_t medium;
    int32_t flags;
    double cold, hot, total;
    const wchar_t *coldText, *hotText, *totalText;
  } cases[] = {
      {1, PF_KALT, 3.0, 0.0, 2.0, L"3.00", L"0.00", L"3.00"},  // cold section, cold units above the total
      {1, PF_KALT, 3.0, 0.0, 4.0, L"3.00", L"0.00", L"4.00"},
      {2, PF_WARM, 0.0, 1.5, 1.0, L"0.00", L"1.50", L"1.50"},
      {3, PF_KALT, 3.0, 0.0, 2.0, L"3.00", L"0.00", L"2.00"},  // mixed: the total
  };
  for (const auto& c : cases) {
    vxNetTeilstrecke* s = net.section({net.part(BT_TSTUECK)});
    s->setMedium(c.medium);
    CFUData fu;
    fu.coldUnits = c.cold;
    fu.hotUnits = c.hot;
    fu.totalUnits = c.total;
    ASSERT_TRUE(s->getPartialFlows().addUsFixtureFlux(fu, c.flags | kTaken, 1, 0));
    EXPECT_EQ(text(*s, L"VX_PW_US_WSFU_COLD"), c.coldText) << c.medium << " " << c.total;
    EXPECT_EQ(text(*s, L"VX_PW_US_WSFU_HOT"), c.hotText) << c.medium << " " << c.total;
    EXPECT_EQ(text(*s, L"VX_PW_US_WSFU_TOTAL"), c.totalText) << c.medium << " " << c.total;
  }
  // Under a US code the label table gives the fixture-unit setting: one decimal.
  settings().calculationStandard = kStdUpc2015;
  EXPECT_EQ(text(*net.sections[3], L"VX_PW_US_WSFU_TOTAL"), L"3.0");
  settings().calculationStandard = kStdDin1988_300;
}

// "DPG" of a section: apparatus losses 100 + 50 Pa, single resistances 200 Pa
// and friction 650 Pa are 1000 Pa; what a pump raises is taken off, the
// result shown as an amount; 0 on a circulation section.
TEST_F(TwLabellingTest, TotalPressureLossLessThePumpPressure) {
  LabelScope keep;
  settings().calculationStandard = kStdDin1988_300;
  const struct {
    uint32_t medium;
    float pump;
    const wchar_t* text;
  } cases[] = {{1, 0.0f, L"1000"}, {1, 400.0f, L"600"}, {1, 3000.0f, L"2000"}, {MEDIUM_ZIRK, 400.0f, L"0"}};
  for (const auto& c : cases) {
    vxNetTeilstrecke section;
    section.setMedium(c.medium);
    CDruckverlust& dv = section.getDruckverlust();
    dv.apparatusLoss1 = 100.0f;
    dv.apparatusLoss2 = 50.0f;
    dv.zetaLoss = 200.0f;
    dv.frictionLoss = 650.0f;
    dv.pumpPressure = c.pump;
    vxAttribute a;
    a.key = L"DPG";
    ASSERT_TRUE(section.fillLabelAttribute(a));
    EXPECT_EQ(a.getText(false), c.text) << c.pump;
  }
}

// Every key of the section's key table named. A cold section worked by hand: number 7, DN 25, a
// copper pipe 28 x 1 of 2.5 m, a peak flow of 0.0005 m³/s = 0.50 l/s and no continuous flow,
// 1.5 m/s, friction 500 Pa (R = 500 / 2.5 = 200 Pa/m), zeta 2.5 giving 300 Pa, apparatus
// 100 + 50 Pa; total 500 + 300 + 150 = 950 Pa (the values as filled, before the label's display
// unit). A short key fills the value its long key does (only the long keys have a display format
// in the table); the location keys come from the first component's own filler; without
// circulation results the temperatures are not answered.
TEST_F(TwLabellingTest, EveryKeyOfTheSectionTableNamed) {
  LabelScope keep;
  settings().calculationStandard = kStdDin1988_300;
  TestPipeTables tables;
  TwRohr pipe(L"");
  pipe.setTecData(nullptr);
  pipe.getDimension().DN = 25;
  pipe.applyLeitungsMaterial();
  pipe.setFixedLength(2.5);
  vxNetTeilstrecke section;
  section.addBauteil(&pipe);
  section.setNumber(7);
  section.getDimension().DN = 25;
  section.setMedium(1);
  CDruckverlust& dv = section.getDruckverlust();
  dv.flow = -0.0005;
  dv.velocity = 1.5f;
  dv.frictionLoss = 500.0f;
  dv.zeta = 2.5f;
  dv.zetaLoss = 300.0f;
  dv.apparatusLoss1 = 100.0f;
  dv.apparatusLoss2 = 50.0f;
  GetNetLabel().options.minLength = 0.2;
  struct Answer {
    bool answered;
    int type;
    double value;
    int number;
    CString text;
  };
  const auto fill = [&section](const CString& key) {
    vxAttribute a;
    a.key = key;
    const bool answered = section.fillLabelAttribute(a);
    return Answer{answered, a.valueType, a.dblValue, a.intValue, ValueText(a)};
  };
  // The key groups of the table in its order; the first key of a group is the long one, the
  // others its short forms.
  const std::vector<std::vector<const wchar_t*>> groups = {
      {L"VX_PW_LEG_NUMBER", L"NUM"},
      {L"VX_PW_LEG_TYPE_NAME", L"LEI"},
      {L"VX_PW_LEG_DN", L"DN", L"DIM"},
      {L"VX_PW_LEG_LENGTH", L"LAE"},
      {L"VX_PW_LEG_HEIGHT"},
      {L"VX_PW_LEG_TAPPING_UNIT", L"TE"},
      {L"VX_PW_LEG_FLUSHING_UNIT", L"SE"},
      {L"VX_PW_NMBR_TAPPING_POINTS"},
      {L"VX_PW_LOADING_UNIT", L"LU"},
      {L"VX_PW_FLOWRATE_SUM_PWC", L"QKW"},
      {L"VX_PW_FLOWRATE_SUM_PWH", L"QWW"},
      {L"VX_PW_FLOWRATE_SUM", L"QSS"},
      {L"VX_PW_FLOWRATE_PWC_CONTINUOUS", L"QKD"},
      {L"VX_PW_FLOWRATE_PWH_CONTINUOUS", L"QWD"},
      {L"VX_PW_FLOWRATE_CONTINUOUS", L"QSD", L"CV"},
      {L"VX_PW_FLOWRATE_FIREPROTECT", L"BSH"},
      {L"VX_PW_FLOWRATE_PEAK", L"QSP"},
      {L"VX_PW_FLOWRATE_PEAK_CONTINUOUS", L"QS"},
      {L"VX_PW_VELOCITY", L"GES"},
      {L"VX_PW_FLUID_VOLUME", L"VOL"},
      {L"VX_PW_PRESSURE_GRADIENT", L"RWE"},
      {L"VX_PW_PRESSURE_DIFFERENCE_PIPE", L"RML"},
      {L"VX_PW_ZETA", L"SZE"},
      {L"VX_PW_PRESSURE_DIFFERENCE_ZETA", L"ZWE"},
      {L"VX_PW_PRESSURE_DIFFERENCE_VALVE", L"DPA"},
      {L"VX_PW_PRESSURE_DIFFERENCE_TOTAL", L"DPG"},
      {L"VX_PW_CIRC_PRESSURE_DIFFERENCE_THROTTLEVALVE", L"DPV"},
      {L"VX_PW_CIRC_TEMPERATURE_IN", L"TI"},
      {L"VX_PW_CIRC_TEMPERATURE_OUT", L"TO"},
      {L"VX_PW_MASSFLOWRATE_PWH_C"},
      {L"VX_PW_NMBR_WATER_CONSUMERS"},
      {L"VX_PW_COEFF_ALPHA"},
      {L"VX_PW_COEFF_PROBABILITY"},
      {L"VX_PW_CIRC_KV_VALUE", L"KVV"},
      {L"VX_PW_PIPE_HEATLOSS"},
      {L"VX_PW_PIPE_HEATLOSS_TD"},
      {L"VX_PW_LEG_HEATLOSS"},
      {L"VX_PW_LEG_HEATLOSS_TD"},
      {L"VX_PW_LEG_DIAMETER_OUTER", L"DA"},
      {L"VX_PW_LEG_DIAMETER_INNER"},
      {L"VX_PW_DIMENSION_NAME", L"DMB"},
      {L"VX_PW_MATERIAL_DIMENSION_NAME", L"MDM", L"KDM"},
      {L"VX_PW_INSULATION_NAME", L"ISO"},
      {L"VX_PW_MATERIAL_DIMENSION_INSULATION_NAME", L"MDI"},
      {L"TDL"},
      {L"TDM"},
      {L"TDQ"},
      {L"TSWDAQ"},
      {L"TSWDAL"},
      {L"VX_PW_US_WSFU_COLD"},
      {L"VX_PW_US_WSFU_HOT"},
      {L"VX_PW_US_WSFU_TOTAL"},
      {L"VX_PW_SURROUNDING_STOREYNAME"},
      {L"VX_PW_SURROUNDING_STOREYNR"},
      {L"VX_PW_SURROUNDING_ROOMNAME"},
      {L"VX_PW_SURROUNDING_ROOMNR"},
      {L"VX_PW_SURROUNDING_PIPERUNNAME"},
      {L"VX_PW_SURROUNDING_STRANGNR"},
      {L"VX_PW_FLUID_NAME"},
  };
  std::vector<CString> named;
  for (const auto& group : groups)
    for (const wchar_t* key : group) named.emplace_back(key);
  EXPECT_EQ(SectionLabelKeys(), named);

  const std::map<CString, double> valuesByHand = {
      {L"VX_PW_LEG_LENGTH", 2.5},
      {L"VX_PW_FLOWRATE_CONTINUOUS", 0.0},
      {L"VX_PW_FLOWRATE_PEAK", 0.0005},
      {L"VX_PW_FLOWRATE_PEAK_CONTINUOUS", 0.0005},
      {L"VX_PW_VELOCITY", 1.5},
      {L"VX_PW_PRESSURE_GRADIENT", 200.0},
      {L"VX_PW_PRESSURE_DIFFERENCE_PIPE", 500.0},
      {L"VX_PW_ZETA", 2.5},
      {L"VX_PW_PRESSURE_DIFFERENCE_ZETA", 300.0},
      {L"VX_PW_PRESSURE_DIFFERENCE_VALVE", 150.0},
      {L"VX_PW_PRESSURE_DIFFERENCE_TOTAL", 950.0},
      {L"VX_PW_CIRC_KV_VALUE", 0.0},
  };
  const std::map<CString, int> numbersByHand = {{L"VX_PW_LEG_NUMBER", 7}, {L"VX_PW_LEG_DN", 25}};
  const std::map<CString, CString> textsByHand = {
      {L"TDL", L"Nr.7 DN25 2.5m"},           {L"TDM", L"Kupfer 28x1"},
      {L"TDQ", L"Nr.7 DN25 0.50l/s"},        {L"TSWDAQ", L"Nr.7 Kupfer 28 0.50l/s"},
      {L"TSWDAL", L"Nr.7 Kupfer 28.0 2.5m"},
  };
  const std::set<CString> notAnswered = {L"VX_PW_CIRC_TEMPERATURE_IN", L"VX_PW_CIRC_TEMPERATURE_OUT"};
  for (const auto& group : groups) {
    const CString main = group.front();
    const CStringA name(main);
    const Answer first = fill(main);
    if (main.Find(L"VX_PW_SURROUNDING_") == 0) {
      vxAttribute own;
      own.key = main;
      EXPECT_EQ(first.answered, pipe.vxNetBauteil::fillLabelAttribute(own)) << name.GetString();
      EXPECT_EQ(first.text, ValueText(own)) << name.GetString();
      continue;
    }
    EXPECT_EQ(first.answered, notAnswered.count(main) == 0) << name.GetString();
    if (const auto v = valuesByHand.find(main); v != valuesByHand.end()) {
      EXPECT_DOUBLE_EQ(first.value, v->second) << name.GetString();
    }
    if (const auto n = numbersByHand.find(main); n != numbersByHand.end()) {
      EXPECT_EQ(first.number, n->second) << name.GetString();
    }
    if (const auto t = textsByHand.find(main); t != textsByHand.end()) {
      EXPECT_EQ(CStringA(first.text), CStringA(t->second)) << name.GetString();
    }
    for (size_t i = 1; i < group.size(); ++i) {
      const Answer alias = fill(group[i]);
      const CStringA aliasName(group[i]);
      EXPECT_EQ(alias.answered, first.answered) << aliasName.GetString();
      EXPECT_EQ(alias.type, first.type) << aliasName.GetString();
      EXPECT_DOUBLE_EQ(alias.value, first.value) << aliasName.GetString();
      EXPECT_EQ(alias.number, first.number) << aliasName.GetString();
      if (first.type != 1 && first.type != 2) {
        EXPECT_EQ(CStringA(alias.text), CStringA(first.text)) << aliasName.GetString();
      }
    }
  }
  // The text keys in any case, the long keys only exactly.
  EXPECT_EQ(CStringA(fill(L"tdq").text), "Nr.7 DN25 0.50l/s");
  EXPECT_FALSE(fill(L"vx_pw_leg_number").answered);
}

// Labels of a section held by two pipes: each label shows the heat flow of the
// pipe that holds it (10.4 W and 19.6 W, shown without decimals), the short key
// "QS" shows the peak flow in l/s (0.00052 m³/s = 0.52 l/s), the zeta sum 1.25
// the label's precision (2, then 3 set by the user), an unknown tag keeps its
// text (it is not written back). Tags beginning with "VX_" are written without
// their unit, as the host does.
class AttributeCad : public StubCadWrapper {
 public:
  bool isValidObject(const CString&) override { return true; }
  bool getAttributes(const CString&, vxAttributeArray& attributes) override {
    attributes.RemoveAll();
    for (const wchar_t* key : {L"VX_PW_PIPE_HEATLOSS", L"QS", L"VX_PW_ZETA", L"NOT_A_KEY"}) {
      vxAttribute a;
      a.key = key;
      a.setText(L"old");
      attributes.Add(a);
    }
    return true;
  }
  bool setAttributes(int, const CString& handle, vxAttributeArray& attributes, bool toBlock) override {
    EXPECT_TRUE(toBlock);
    for (INT_PTR i = 0; i < attributes.GetSize(); ++i)
      written[handle][attributes[i].key] = attributes[i].getText(attributes[i].key.Find(L"VX_") != 0);
    return true;
  }
  std::map<CString, std::map<CString, CString>> written;
};

TEST_F(TwLabellingTest, SectionLabelsShowThePipeThatHoldsThem) {
  LabelScope keep;
  settings().calculationStandard = kStdDin1988_300;
  TwRohr first(L"P1"), second(L"P2"), elsewhere(L"P3");
  const struct {
    TwRohr* pipe;
    double heat, disinfection;
  } heats[] = {{&first, 10.4, 30.2}, {&second, 19.6, 0.0}, {&elsewhere, 50.0, 0.0}};
  for (const auto& h : heats) {
    auto* r = new CZirkErgebnis;
    r->normal.heatLoss = h.heat;
    r->disinfection.heatLoss = h.disinfection;
    h.pipe->setZirkErgebnis(r);
  }
  vxNetTeilstrecke section;
  section.addBauteil(&first);
  section.addBauteil(&second);
  section.getDruckverlust().flow = 0.00052f;
  section.getDruckverlust().zeta = 1.25f;
  const auto heat = [&section](const wchar_t* key) {
    vxAttribute a;
    a.key = key;
    EXPECT_TRUE(section.fillLabelAttribute(a));
    return ValueText(a);
  };
  EXPECT_EQ(heat(L"VX_PW_PIPE_HEATLOSS"), L"10");  // no label being filled: the first pipe
  EXPECT_EQ(heat(L"VX_PW_PIPE_HEATLOSS_TD"), L"30");
  {
    CSectionLabelPipeScope scope(&elsewhere);  // not a pipe of the section
    EXPECT_EQ(heat(L"VX_PW_PIPE_HEATLOSS"), L"10");
  }

  AttributeCad cad;
  CadSwap swap(&cad);
  labelIDArray one, two;
  one.Add(labelID(L"L1", CString()));
  two.Add(labelID(L"L2", CString()));
  first.setLabelIds(one);
  second.setLabelIds(two);
  ASSERT_TRUE(RefreshSectionLabels(section, CString()));
  EXPECT_EQ(GetSectionLabelPipe(), nullptr);
  // The drawn texts: the heat flow behind its prefix "Phi" with its unit, the zeta value (no unit)
  // behind "Zeta"; the short code QS names no value of the table, so no prefix, and its tag
  // (not "VX_") takes the unit.
  EXPECT_EQ(cad.written[L"L1"][L"VX_PW_PIPE_HEATLOSS"], L"Phi 10 W");
  EXPECT_EQ(cad.written[L"L2"][L"VX_PW_PIPE_HEATLOSS"], L"Phi 20 W");
  EXPECT_EQ(cad.written[L"L1"][L"QS"], L"0.52 l/s");
  EXPECT_EQ(cad.written[L"L1"][L"VX_PW_ZETA"], L"Zeta 1.25");
  EXPECT_EQ(cad.written[L"L1"].count(L"NOT_A_KEY"), 0u);
  LabelClassKey sectionKey;
  sectionKey.classType = 1;
  LabelUserItem* zeta = GetNetLabel().userLabels.findItem(sectionKey, L"VX_PW_ZETA");
  ASSERT_NE(zeta, nullptr);
  zeta->precision = 3;
  ASSERT_TRUE(RefreshSectionLabels(section, CString()));
  EXPECT_EQ(cad.written[L"L2"][L"VX_PW_ZETA"], L"Zeta 1.250");
  first.setLabelIds(labelIDArray());
  second.setLabelIds(labelIDArray());
}

}  // namespace

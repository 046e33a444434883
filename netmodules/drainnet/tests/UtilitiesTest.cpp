// The drainage module's shared services: the slope taken along a flow path, the naming text,
// lookups in the current network, and the geometric and text helpers.
#include <gtest/gtest.h>

#include <memory>

#include "DrainHostFixture.h"
#include "afx/ui/driver.h"
#include "drainnet/AwUtilities.h"
#include "netmodel/vxNetFliessweg.h"
#include "netmodel/vxNetTeilstrecke.h"

// Checks free helper functions against fixed inputs, then runs slope changes and lookups on a
// small network built by hand. The text and geometry tests need no network, but the direction and
// naming helpers take no configuration argument, so the tests set drawing type and name lists
// through an AwConfigScope first. The fixture joins three numbered sections into one flow path,
// and a scripted driver answers the questions that a slope change raises. Answers must be queued
// before the call that asks.
TEST(AwUtilities, HashTextsFileTitlesAndDirections) {
  // f[1] to f[4] take the parts in order and f[0] the fifth, so "a#b" fills only f[1] and f[2]. A
  // text without any # goes whole into f[4], not f[1].
  const struct {
    const wchar_t* text;
    const wchar_t* f[5];
  } cases[] = {{L"nur", {L"", L"", L"", L"", L"nur"}},
               {L"a#b#c#d#e", {L"e", L"a", L"b", L"c", L"d"}},
               {L"a#b", {L"", L"a", L"b", L"", L""}},
               {L"#", {L"", L"", L"", L"", L""}}};
  for (const auto& c : cases) {
    const AwHashTexts t = SplitHashText(c.text);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(t.f[i], CString(c.f[i])) << CStringA(c.text).GetString() << " F" << i;
  }
  // The flag decides whether the extension stays. Only the last dot of the name itself counts: the
  // one in the folder a.b cuts nothing.
  EXPECT_EQ(GetFileTitle(L"C:\\Daten\\Regen.xml", true), CString(L"Regen.xml"));
  EXPECT_EQ(GetFileTitle(L"/tmp/a.b/Regen.xml", false), CString(L"Regen"));
  EXPECT_EQ(GetFileTitle(L"Regen", false), CString(L"Regen"));
  // The second argument is the drawing type: 0 reads the height from z, 1 from y.
  EXPECT_EQ(GetPointHeight({1, 2, 3}, 0), 3.0);
  EXPECT_EQ(GetPointHeight({1, 2, 3}, 1), 2.0);

  AwConfigScope scope;
  // The limit is 45 degrees, and exactly 45 is neither steeper nor flatter. With type 0, (3, 4, 5)
  // runs √(3² + 4²) = 5 across and rises 5, so both are false; with type 2 a rise of 6 over the
  // same 5 is steeper.
  const struct {
    int drawingType;
    vxBasePoint3d b;
    bool steeper;
    bool flatter;
  } directions[] = {{1, {1, 1, 0}, false, false}, {1, {1, 2, 0}, true, false}, {1, {1, 0, 5}, false, true},
                    {0, {3, 4, 5}, false, false}, {2, {3, 4, 6}, true, false}, {0, {1, 1, 0}, false, true}};
  for (const auto& d : directions) {
    scope.config.drawingType = d.drawingType;
    EXPECT_EQ(IsSteeperThanHorizontal({0, 0, 0}, d.b), d.steeper) << d.drawingType << " " << d.b.y;
    EXPECT_EQ(IsFlatterThanVertical({0, 0, 0}, d.b), d.flatter) << d.drawingType << " " << d.b.y;
  }
}

TEST(AwUtilities, NamingTextOfASection) {
  AwConfigScope scope;
  // Lists 0, 1 and 2 hold the names for strang, geschoss and raum, keyed by the number that the
  // section settings store.
  scope.config.namingLists.list(0)[4] = std::make_unique<baseDataElement>(4, L"Strang 4");
  scope.config.namingLists.list(1)[2] = std::make_unique<baseDataElement>(2, L"EG");
  scope.config.namingLists.list(2)[9] = std::make_unique<baseDataElement>(9, L"Bad");
  AwSectionSettings naming;
  CString text;
  naming.geschoss = 2;
  EXPECT_EQ(FormatTsBenennung(text, naming, false, false), CString(L"EG"));
  EXPECT_EQ(FormatTsBenennung(text, naming, true, false), CString(L" (EG)"));
  naming.strang = 4;
  naming.raum = 9;
  // The order is fixed as strang, geschoss, raum, whichever was set first. The first flag adds the
  // leading blank and brackets, the second the line break.
  EXPECT_EQ(FormatTsBenennung(text, naming, true, true), CString(L" (Strang 4, EG, Bad)\n"));
  // A number without a list entry drops out together with its separator.
  naming.geschoss = 7;  // no such storey
  EXPECT_EQ(FormatTsBenennung(text, naming, false, false), CString(L"Strang 4, Bad"));
  // With nothing to name, both flags are ignored, so no empty brackets or lone line break appear.
  // The text variable still held the previous result, which must not leak through.
  EXPECT_EQ(FormatTsBenennung(text, AwSectionSettings(), true, true), CString());
}

namespace {

// A flow path of three sections from the outlet (first) to its start, each of one pipe.
class AwSlopeAlongPath : public DrainHostFixture {
 protected:
  void SetUp() override {
    DrainHostFixture::SetUp();
    m_driverScope = std::make_unique<CUserInteractionDriverScope>(driver);
    network = std::make_unique<vxNetContainer>();
    path = network->createFliessweg();
    for (int i = 0; i < 3; ++i) {
      parts[i] = Part(AW_ROHR, 2, CString(L"P") + CString(static_cast<wchar_t>(L'0' + i)));
      vxNetTeilstrecke* s = network->createTeilstrecke();
      s->addBauteil(parts[i].get());
      s->setNumber(i + 1);
      // The link is set in both directions: the path lists the section and the section points to
      // its path. The order of adding makes index 0 the outlet.
      path->addTeilstrecke(s);
      s->setFliessweg(path);
      sections[i] = s;
    }
    path->setEndBauteil(parts[0].get());
  }
  void TearDown() override {
    // The network goes first because its sections refer to the components in parts, which live
    // until the fixture object itself is destroyed.
    network.reset();
    m_driverScope.reset();
    DrainHostFixture::TearDown();
  }
  float slope(int i) const { return sections[i]->getSettings().slope; }

  CScriptedDriver driver;
  std::unique_ptr<vxNetContainer> network;
  vxNetFliessweg* path = nullptr;
  std::unique_ptr<AwBauteilFrame> parts[3];
  vxNetTeilstrecke* sections[3] = {};

 private:
  std::unique_ptr<CUserInteractionDriverScope> m_driverScope;
};

}  // namespace

TEST_F(AwSlopeAlongPath, SlopeGoesDownstreamAfterTheQuestion) {
  // The section at the outlet asks nothing.
  ApplyGefaelleDownstream(sections[0], 0.02);
  EXPECT_EQ(slope(0), 0.0f);
  driver.Answer(IDNO, L"Das eingestellte Gef\u00e4lle f\u00fcr alle Teilstrecken");
  // Answering no leaves the downstream sections unchanged.
  ApplyGefaelleDownstream(sections[2], 0.02);
  EXPECT_EQ(slope(1), 0.0f);
  driver.Answer(IDYES, L"Das eingestellte Gef\u00e4lle f\u00fcr alle Teilstrecken");
  ApplyGefaelleDownstream(sections[2], 0.02);
  EXPECT_FLOAT_EQ(slope(0), 0.02f);
  EXPECT_FLOAT_EQ(slope(1), 0.02f);
  EXPECT_EQ(slope(2), 0.0f);  // the section itself keeps its own
  // A slope of 0 raises a different question, about resetting. Starting from section 1, only
  // section 0 lies downstream, so section 1 keeps its 0.02.
  driver.Answer(IDYES, L"Das Gef\u00e4lle aller Teilstrecken in Flie\u00dfrichtung zur\u00fccksetzen?");
  ApplyGefaelleDownstream(sections[1], 0.0);
  EXPECT_EQ(slope(0), 0.0f);
  EXPECT_FLOAT_EQ(slope(1), 0.02f);
  // An answer left over would mean that an expected question was never asked.
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
}

TEST_F(AwSlopeAlongPath, LookupsInTheCurrentNetwork) {
  vxNetTeilstrecke* found = nullptr;
  EXPECT_TRUE(FindTeilstreckeByNumber(2, found));
  EXPECT_EQ(found, sections[1]);
  // found still points to the section of the previous call, so the null below shows that a failed
  // search clears it.
  EXPECT_FALSE(FindTeilstreckeByNumber(9, found));
  EXPECT_EQ(found, nullptr);
  vxNetAnlage* installation = network->createAnlage();
  installation->addFliessweg(path);
  vxNetBauteil* component = nullptr;
  vxNetTeilstrecke* section = sections[0];  // does not hold P2: replaced
  vxNetFliessweg* flow = path;
  vxNetAnlage* in = nullptr;
  // The section passed in is only a starting value and is overwritten with the one that holds the
  // component; the installation is filled in from null.
  EXPECT_TRUE(FindBauteilById(L"P2", component, section, flow, in));
  EXPECT_EQ(component, parts[2].get());
  EXPECT_EQ(section, sections[2]);
  EXPECT_EQ(flow, path);
  EXPECT_EQ(in, installation);
  EXPECT_FALSE(FindBauteilById(L"P9", component, section, flow, in));
  EXPECT_EQ(component, nullptr);
}

// The bill of materials of the network: which group list each component's lines reach, a component
// counted once, the chosen components only, the report tree against a hand-made listing (pipes by
// medium and in order), the tender-export tree, and each export file read back by a reader of its
// own (iconv, unzip, python3, grep).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "PotableHostFixture.h"
#include "corebase/DataTree.h"
#include "netcommon/ASCIIExport.h"
#include "netcommon/GAEBExport.h"
#include "netcommon/StListe.h"
#include "netframework/NetPrintDialog.h"
#include "netframework/PrintThemes.h"
#include "netframework/model/BauteilFactory.h"
#include "netmodel/vxNetAnlage.h"
#include "netmodel/vxNetBauteil.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetTeilstrecke.h"
#include "netmodel/vxZirkAnlage.h"
#include "potablenet/ModuleAccess.h"
#include "potablenet/Stueckliste.h"

namespace {

struct Line {
  float quantity;
  const wchar_t* unit;
  const wchar_t* manufacturer;
  const wchar_t* number;
  const wchar_t* text;
  const wchar_t* key;
  int alternative = 0;
};

// A component that adds the given lines to its group list and one coupling line to the material
// list.
class StubBauteil : public vxNetBauteil {
 public:
  StubBauteil(const wchar_t* id, int type, std::vector<Line> lines = {})
      : vxNetBauteil(id, type), m_lines(std::move(lines)) {}
  CString getLabelElementKey() const override { return CString(); }
  void setDefaults() override {}
  INT_PTR showPropertiesDialog(CWnd*) override { return IDCANCEL; }
  SDim* getConnectionDimension(vxNetBauteil*) override { return nullptr; }
  int16_t assignDimension() override { return -1; }
  int32_t getDimensionText(CString&) const override { return -1; }
  bool fillLabelAttribute(vxAttribute&) override { return false; }
  bool addBillOfMaterials(StListeClass& list, StListeClass* materialList, double quantity) override {
    ++calls;
    if (m_lines.empty()) {
      CString number;
      number.Format(L"T%d", getTypeCode());
      list.AddMMDArtikel(static_cast<float>(quantity), L"Stck", L"Werk", L"", number, number, L"", 0, number, 0);
    }
    for (const Line& l : m_lines) {
      if (l.quantity == 0.0f)  // the list drops a line of quantity 0; the bill must print one all the same
        list.Add(new StLEntry(0.0f, l.unit, l.manufacturer, L"", l.number, l.text, L"", l.key, 0, l.alternative));
      else
        list.AddMMDArtikel(l.quantity, l.unit, l.manufacturer, L"", l.number, l.text, L"", 0, l.key, l.alternative);
    }
    if (materialList)
      materialList->AddMMDArtikel(1.0f, L"Stck", L"Werk", L"", L"M-" + getId(), L"Muffe " + getId(), L"", 0,
                                  L"M-" + getId(), 0);
    return true;
  }
  int calls = 0;

 private:
  std::vector<Line> m_lines;
};

// A section whose extra bends add one line.
class StubTeilstrecke : public vxNetTeilstrecke {
 public:
  bool addBillOfMaterials(int, StListeClass& list, double factor) override {
    list.AddMMDArtikel(static_cast<float>(2.0 * factor), L"Stck", L"Werk", L"", L"BG90", L"Bogen 90", L"", 0, L"BG90",
                       0);
    return true;
  }
};

bool Holds(const StListeClass& list, const CString& number) {
  for (INT_PTR i = 0; i < list.GetSize(); ++i)
    if (list[i]->articleNumber == number) return true;
  return false;
}

// The report as text: "[title]" per group, "pos|count|unit|number|alt|text" per line, "~text" per
// separator and text line; line feeds as '/'.
std::wstring Render(const CDataTree& tree) {
  std::wstring out;
  auto flat = [](CString s) {
    s.Replace(L"\n", L"/");
    return std::wstring(s.GetString());
  };
  for (int i = 0; i < tree.GetChildCount(); ++i) {
    const CDataTree* list = tree.GetChild(i);
    for (int g = 0; g < list->GetChildCount(); ++g) {
      const CDataTree* group = list->GetChild(g);
      out += L"[" + std::wstring(group->GetValue(L"INHALT").GetString()) + L"]\n";
      for (int k = 0; k < group->GetChildCount(); ++k) {
        const CDataTree* line = group->GetChild(k);
        if (!line->FindValue(L"POS")) {
          out += L"~" + flat(line->GetValue(L"KURZTEXT")) + L"\n";
          continue;
        }
        out += std::wstring(line->GetValue(L"POS").GetString()) + L"|" +
               (line->FindValue(L"ANZAHL") ? std::wstring(line->GetValue(L"ANZAHL").GetString()) : L"-") + L"|" +
               line->GetValue(L"EINHEIT").GetString() + L"|" + line->GetValue(L"ARTNR").GetString() + L"|" +
               line->GetValue(L"ALT").GetString() + L"|" + flat(line->GetValue(L"KURZTEXT")) + L"\n";
      }
    }
  }
  return out;
}

std::string Output(const std::string& command) {
  std::string out;
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  if (!pipe) return out;
  char buffer[4096];
  size_t n = 0;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe.get())) > 0) out.append(buffer, n);
  return out;
}

// Each line of the list as "quantity|unit|manufacturer|number|text|alternative;".
std::wstring ListText(const StListeClass& list) {
  std::wstring out;
  for (INT_PTR i = 0; i < list.GetSize(); ++i) {
    const StLEntry& e = *list[i];
    CString line;
    line.Format(L"%.9g|%s|%s|%s|%s|%d;", e.quantity, e.unit.GetString(), e.manufacturer.GetString(),
                e.articleNumber.GetString(), e.shortText.GetString(), e.alternative);
    out += line.GetString();
  }
  return out;
}

// The groups' lists, each in brackets.
std::wstring GroupsText(const StuecklisteGroups& g) {
  std::wstring out;
  for (const StListeClass* list : {&g.fittings, &g.valves, &g.other, &g.pipes, &g.consumers, &g.dividers, &g.heaters})
    out += L"[" + ListText(*list) + L"]";
  return out;
}

// Two pipe systems with their headings, the five media and a line without mark, insulation with its
// heading, and components of the other groups.
const std::vector<Line> kPipeLines = {
    {1.0f, L"_VT", L"Alpha", L"", L"Alpha-Pressrohr:", L"!A#TW"},
    {12.34f, L"m", L"Alpha", L"A-15", L"Rohr 15", L"A15#TW"},
    {8.66f, L"m", L"Alpha", L"A-15", L"Rohr 15", L"A15#TWW"},
    {3.72f, L"m", L"Alpha", L"A-12", L"Rohr 12", L"A12#TWZW"},
    {1.0f, L"_VT", L"Beta", L"", L"Beta-Verbundrohr", L"!B#TW"},
    {9.7f, L"m", L"Beta", L"B-16", L"Verbund 16", L"B16#TWM"},
    {2.0f, L"m", L"Beta", L"B-20", L"Verbund 20", L"B20"},
    {1.0f, L"_VT", L"Iso", L"", L"Dämmung Iso:", L"!ISO#X1"},
    {12.34f, L"m", L"Iso", L"I-9", L"Dämmschlauch 9 mm", L"ISO#X1"},
};

}  // namespace

class StuecklisteTest : public EmptyDrawingFixture {
 protected:
  void SetUp() override {
    EmptyDrawingFixture::SetUp();
    if (HasFatalFailure()) return;
    initialise();
    settings().catalogueName = L"Keiner";
    m_selectBefore = CNetPrintDialog::s_selectElements;
  }
  void TearDown() override {
    CNetPrintDialog::s_selectElements = m_selectBefore;
    GetStuecklisteData().cleanUp();
    DeleteNetContainer();
    EmptyDrawingFixture::TearDown();
  }

  // A section of the network holding the components.
  static vxNetTeilstrecke* AddSection(vxNetContainer& net, std::initializer_list<vxNetBauteil*> components,
                                      vxNetTeilstrecke* section = nullptr) {
    if (!section) section = new vxNetTeilstrecke;
    for (vxNetBauteil* c : components) {
      section->addBauteil(c);
      c->setOwner(section);
    }
    net.getTeilstrecken().Add(section);
    return section;
  }

  int m_selectBefore = 0;
};

// Each type's lines reach its group; the coupling lines of every component the fittings; the
// controller (127) and any other kind the fittings too.
TEST_F(StuecklisteTest, EachTypeFillsItsGroup) {
  using G = StuecklisteGroups;
  const struct {
    int type;
    StListeClass G::*group;
  } cases[] = {
      {107, &G::consumers}, {118, &G::consumers}, {101, &G::valves},   {121, &G::valves},   {120, &G::valves},
      {102, &G::valves},    {103, &G::valves},    {117, &G::valves},   {110, &G::heaters},  {125, &G::heaters},
      {126, &G::heaters},   {112, &G::valves},    {106, &G::valves},   {114, &G::valves},   {115, &G::valves},
      {116, &G::valves},    {119, &G::valves},    {122, &G::valves},   {1, &G::pipes},      {104, &G::fittings},
      {105, &G::fittings},  {113, &G::fittings},  {124, &G::fittings}, {123, &G::dividers}, {100, &G::other},
      {108, &G::other},     {109, &G::other},     {111, &G::other},    {127, &G::fittings},
  };
  std::vector<std::unique_ptr<StubBauteil>> components;
  for (const auto& c : cases) {
    CString id;
    id.Format(L"ID%d", c.type);
    components.push_back(std::make_unique<StubBauteil>(id, c.type));
  }
  vxNetContainer net;
  auto* section = new vxNetTeilstrecke;
  for (auto& c : components) {
    section->addBauteil(c.get());
    c->setOwner(section);
  }
  net.getTeilstrecken().Add(section);

  G groups;
  CollectStuecklisteEntries(net, nullptr, nullptr, groups);
  StListeClass G::*all[] = {&G::fittings, &G::valves, &G::other, &G::pipes, &G::consumers, &G::dividers, &G::heaters};
  for (size_t i = 0; i < std::size(cases); ++i) {
    CString number;
    number.Format(L"T%d", cases[i].type);
    for (StListeClass G::*list : all)
      EXPECT_EQ(Holds(groups.*list, number), list == cases[i].group) << "type " << cases[i].type;
    EXPECT_TRUE(Holds(groups.fittings, L"M-" + components[i]->getId())) << "type " << cases[i].type;
    EXPECT_EQ(components[i]->calls, 1) << "type " << cases[i].type;
  }
}

// A component of an installation and of its circulation is asked once; the extra bends of a section
// are billed once with its first chosen component; with "Bauteile wählen" only the chosen
// components take part, and an empty choice gives no line.
TEST_F(StuecklisteTest, ComponentsCountedOnceAndOnlyTheChosen) {
  StubBauteil consumer(L"C1", 107);
  StubBauteil valve(L"V1", 121);
  std::unique_ptr<vxNetBauteil> pipe(CreateBauteilByType(GetBauteilFactoryMap(), 1, L""));
  ASSERT_NE(pipe, nullptr);
  vxNetContainer net;
  auto* section = new StubTeilstrecke;
  AddSection(net, {&consumer, pipe.get(), &valve}, section);
  section->getSectionValues().bends90 = 2;

  auto* installation = new vxNetAnlage;
  net.getAnlagen().Add(installation);
  installation->getBauteile().Add(&consumer);
  installation->getBauteile().Add(&valve);
  installation->getBauteile().Add(pipe.get());
  vxZirkAnlage circulation;
  circulation.getZirkBauteile().Add(&valve);
  installation->getZirkAnlagen().Add(&circulation);

  StuecklisteGroups groups;
  CollectStuecklisteEntries(net, installation, nullptr, groups);
  EXPECT_EQ(valve.calls, 1);
  ASSERT_EQ(groups.valves.GetSize(), 1);
  EXPECT_FLOAT_EQ(groups.valves[0]->quantity, 1.0f);
  int bends = 0;
  for (INT_PTR i = 0; i < groups.fittings.GetSize(); ++i)
    if (groups.fittings[i]->articleNumber == L"BG90") bends += static_cast<int>(groups.fittings[i]->quantity);
  EXPECT_EQ(bends, 2);

  // The bends go with the section's first component, when it is chosen.
  const struct {
    std::vector<const wchar_t*> chosen;
    bool consumerIn, valveIn, bendsIn;
  } selections[] = {
      {{L"C1"}, true, false, true},
      {{L"V1", L"unknown"}, false, true, false},
      {{}, false, false, false},
  };
  for (const auto& s : selections) {
    CStringArray chosen;
    for (const wchar_t* id : s.chosen) chosen.Add(id);
    StuecklisteGroups picked;
    CollectStuecklisteEntries(net, nullptr, &chosen, picked);
    EXPECT_EQ(Holds(picked.consumers, L"T107"), s.consumerIn) << s.chosen.size();
    EXPECT_EQ(Holds(picked.valves, L"T121"), s.valveIn) << s.chosen.size();
    EXPECT_EQ(Holds(picked.fittings, L"BG90"), s.bendsIn) << s.chosen.size();
  }
  installation->getZirkAnlagen().RemoveAll();
}

// While the reuse scope lives each later collection of the same network and installation is a
// copy of the first, line for line, without asking the components again; a choice of components,
// another installation and the end of the scope collect afresh.
TEST_F(StuecklisteTest, ReuseScopeCollectsOnce) {
  StubBauteil consumer(L"C1", 107, {{2.0f, L"Stck", L"Werk", L"WC-1", L"WC", L"WC1"}});
  StubBauteil valve(L"V1", 121, {{1.0f, L"Stck", L"Werk", L"KH-20", L"Kugelhahn", L"KH20", 1}});
  vxNetContainer net;
  AddSection(net, {&consumer, &valve});
  auto* installation = new vxNetAnlage;
  net.getAnlagen().Add(installation);
  installation->getBauteile().Add(&consumer);

  const auto text = GroupsText;
  StuecklisteGroups plain;
  CollectStuecklisteEntries(net, nullptr, nullptr, plain);
  consumer.calls = valve.calls = 0;
  {
    StuecklisteReuseScope outer;
    StuecklisteReuseScope inner;
    StuecklisteGroups first, second;
    CollectStuecklisteEntries(net, nullptr, nullptr, first);
    CollectStuecklisteEntries(net, nullptr, nullptr, second);
    EXPECT_EQ(consumer.calls, 1);
    EXPECT_EQ(valve.calls, 1);
    EXPECT_EQ(text(first), text(plain));
    EXPECT_EQ(text(second), text(plain));

    CStringArray chosen;
    chosen.Add(L"V1");
    StuecklisteGroups picked, ofInstallation;
    CollectStuecklisteEntries(net, nullptr, &chosen, picked);
    EXPECT_EQ(valve.calls, 2);
    EXPECT_FALSE(Holds(picked.consumers, L"WC-1"));
    CollectStuecklisteEntries(net, installation, nullptr, ofInstallation);
    EXPECT_EQ(consumer.calls, 2);
    EXPECT_FALSE(Holds(ofInstallation.valves, L"KH-20"));
  }
  StuecklisteGroups after;
  CollectStuecklisteEntries(net, nullptr, nullptr, after);
  EXPECT_EQ(consumer.calls, 3);
  EXPECT_EQ(text(after), text(plain));
}

// While a scope lives, the lines a settled component gave through AddStuecklisteLines serve the next
// collection of the whole network: it is not asked again. A manifold, a component not settled and
// one that puts a line in by hand are asked each time; the lists are those the components give when
// asked; outside a scope every call asks.
TEST_F(StuecklisteTest, SettledLinesServeTheWholeCollection) {
  StubBauteil consumer(L"C1", 107, {{2.0f, L"Stck", L"Werk", L"WC-1", L"WC", L"WC1"}});
  StubBauteil valve(L"V1", 121, {{1.5f, L"m", L"Werk", L"KH-20", L"Kugelhahn", L"KH20"}});
  StubBauteil manifold(L"D1", BT_VERTEILER);
  StubBauteil byHand(L"Z1", 121, {{0.0f, L"Stck", L"Werk", L"N-1", L"Platzhalter", L"N1"}});
  vxNetContainer net;
  AddSection(net, {&consumer, &valve, &manifold, &byHand});
  StuecklisteGroups plain;
  CollectStuecklisteEntries(net, nullptr, nullptr, plain);

  const struct {
    StubBauteil* component;
    bool settled;
    int asked;  // after the lines and the whole collection
  } cases[] = {{&consumer, true, 1}, {&valve, false, 2}, {&manifold, true, 2}, {&byHand, true, 3}};
  StListeClass asked;
  for (const auto& c : cases) c.component->addBillOfMaterials(asked, &asked, 1.0);
  for (const auto& c : cases) c.component->calls = 0;
  {
    StuecklisteReuseScope scope;
    StListeClass lines;
    for (const auto& c : cases) AddStuecklisteLines(*c.component, lines, &lines, c.settled);
    // Each component's line and its coupling "M-<id>", the hand-put line of quantity 0 included.
    EXPECT_EQ(ListText(lines), ListText(asked));
    EXPECT_EQ(lines.GetSize(), 8);
    StuecklisteGroups whole;
    CollectStuecklisteEntries(net, nullptr, nullptr, whole);
    EXPECT_EQ(GroupsText(whole), GroupsText(plain));
    for (const auto& c : cases) EXPECT_EQ(c.component->calls, c.asked) << c.component->getId().GetString();
  }
  for (const auto& c : cases) c.component->calls = 0;
  StListeClass outside;
  AddStuecklisteLines(consumer, outside, &outside, true);
  AddStuecklisteLines(consumer, outside, &outside, true);
  EXPECT_EQ(consumer.calls, 2);
  StuecklisteGroups after;
  CollectStuecklisteEntries(net, nullptr, nullptr, after);
  EXPECT_EQ(consumer.calls, 3);
  EXPECT_EQ(GroupsText(after), GroupsText(plain));
}

// The whole network's collection takes the kept lines of each pass in the order they were kept:
// lines kept in another order than the network's still give the plain groups (a component met out
// of that order is asked again), and an installation's collection finds them by component.
TEST_F(StuecklisteTest, KeptLinesInAnyOrderGiveThePlainGroups) {
  StubBauteil first(L"C1", 107, {{2.0f, L"Stck", L"Werk", L"WC-1", L"WC", L"WC1"}});
  StubBauteil second(L"C2", 107, {{1.0f, L"Stck", L"Werk", L"WT-2", L"Waschtisch", L"WT2"}});
  StubBauteil valve(L"V1", 121, {{1.0f, L"Stck", L"Werk", L"KH-20", L"Kugelhahn", L"KH20"}});
  vxNetContainer net;
  AddSection(net, {&first, &second, &valve});
  auto* installation = new vxNetAnlage;
  net.getAnlagen().Add(installation);
  installation->getBauteile().Add(&second);
  StuecklisteGroups plain, plainOfInstallation;
  CollectStuecklisteEntries(net, nullptr, nullptr, plain);
  CollectStuecklisteEntries(net, installation, nullptr, plainOfInstallation);

  const struct {
    std::vector<StubBauteil*> kept;
    bool installationFirst;
    std::vector<int> asked;  // first, second, valve
  } cases[] = {
      {{&first, &second, &valve}, false, {1, 1, 1}},
      {{&second, &first, &valve}, false, {2, 1, 1}},  // the first consumer met out of order
      {{&valve, &second}, false, {1, 1, 1}},          // the first consumer not kept
      {{&second, &first, &valve}, true, {2, 1, 1}},   // the installation's by component
  };
  for (const auto& c : cases) {
    for (StubBauteil* s : {&first, &second, &valve}) s->calls = 0;
    StuecklisteReuseScope scope;
    StListeClass lines;
    for (StubBauteil* k : c.kept) AddStuecklisteLines(*k, lines, &lines, true);
    if (c.installationFirst) {
      StuecklisteGroups ofInstallation;
      CollectStuecklisteEntries(net, installation, nullptr, ofInstallation);
      EXPECT_EQ(GroupsText(ofInstallation), GroupsText(plainOfInstallation));
      EXPECT_EQ(second.calls, 1);
    }
    StuecklisteGroups whole;
    CollectStuecklisteEntries(net, nullptr, nullptr, whole);
    EXPECT_EQ(GroupsText(whole), GroupsText(plain)) << c.kept.size();
    EXPECT_EQ((std::vector<int>{first.calls, second.calls, valve.calls}), c.asked) << c.kept.size();
  }
  installation->getBauteile().RemoveAll();
}

// The report of a small network against the listing worked out by hand: pipes of two systems by
// medium (headings, the media in the order PWC, PWM, PWH, PWH-C, PWC-C, a line without mark after
// them, insulation with its heading) and in their sorted order; positions run on over the groups,
// pieces print no decimals, lengths one, a line of quantity 0 no count, a line without manufacturer
// no article number, an alternative "A".
TEST_F(StuecklisteTest, ReportTreeAgainstTheHandMadeListing) {
  StubBauteil pipe(L"P1", 1, kPipeLines);
  StubBauteil consumer(L"C1", 107,
                       {{1.0f, L"Stck", L"", L"WC-1", L"WC mit Spülkasten", L"WC1"},
                        {0.0f, L"Stck", L"Werk", L"X-0", L"Ohne Menge", L"X0"}});
  StubBauteil valve(L"V1", 121, {{2.0f, L"Stck", L"Werk", L"KH-20", L"Kugelhahn DN 20", L"KH20", 1}});
  RenewNetContainer();
  vxNetContainer& net = *GetNetContainer();
  AddSection(net, {&pipe, &consumer, &valve});

  const std::wstring tail =
      L"[Formteile und Zubehör]\n"
      L"10|1|Stck|M-C1||Muffe C1/\n"
      L"11|1|Stck|M-P1||Muffe P1/\n"
      L"12|1|Stck|M-V1||Muffe V1/\n"
      L"[Armaturen und Einbauteile]\n"
      L"13|2|Stck|KH-20|A|Kugelhahn DN 20/\n"
      L"[Verbraucher]\n"
      L"14|-|Stck|X-0||Ohne Menge/\n"
      L"15|1|Stck|||WC mit Spülkasten/\n";
  const struct {
    int byMedium;
    std::wstring pipes;
  } cases[] = {
      {1,
       L"[Rohrleitungen]\n"
       L"~Alpha-Pressrohr:\n"
       L"~/PWC:\n"
       L"2|12.3|m|A-15||Rohr 15/\n"
       L"~/PWH:\n"
       L"3|8.7|m|A-15||Rohr 15/\n"
       L"~/PWH-C:\n"
       L"4|3.7|m|A-12||Rohr 12/\n"
       L"~ \n"
       L"~Beta-Verbundrohr\n"
       L"~/PWM:\n"
       L"6|9.7|m|B-16||Verbund 16/\n"
       L"~ \n"
       L"7|2.0|m|B-20||Verbund 20/\n"
       L"[Dämmung]\n"
       L"~Dämmung Iso:\n"
       L"~/Dämmung\n"
       L"9|12.3|m|I-9||Dämmschlauch 9 mm/\n"},
      {0,
       L"[Rohrleitungen]\n"
       L"~Alpha-Pressrohr:\n"
       L"2|3.7|m|A-12||Rohr 12/\n"
       L"3|12.3|m|A-15||Rohr 15/\n"
       L"4|8.7|m|A-15||Rohr 15/\n"
       L"~ \n"
       L"~Beta-Verbundrohr\n"
       L"6|9.7|m|B-16||Verbund 16/\n"
       L"7|2.0|m|B-20||Verbund 20/\n"
       L"[Dämmung]\n"
       L"~Dämmung Iso:\n"
       L"9|12.3|m|I-9||Dämmschlauch 9 mm/\n"},
  };
  for (const auto& c : cases) {
    settings().pipeBillPerPipeType = c.byMedium;
    CDataTree tree;
    BuildStuecklisteReport(&net, nullptr, tree, nullptr);
    ASSERT_EQ(tree.GetChildCount(), 1);
    EXPECT_FALSE(tree.GetChild(0)->GetValue(L"PROGRAM").IsEmpty());
    EXPECT_EQ(Render(tree), c.pipes + tail) << "by medium " << c.byMedium;
  }
  // Without a network no list node; with an empty choice the list node alone.
  CDataTree none;
  BuildStuecklisteReport(nullptr, nullptr, none, nullptr);
  EXPECT_EQ(none.GetChildCount(), 0);
  CStringArray chosen;
  CDataTree empty;
  BuildStuecklisteReport(&net, nullptr, empty, &chosen);
  ASSERT_EQ(empty.GetChildCount(), 1);
  EXPECT_EQ(empty.GetChild(0)->GetChildCount(), 0);
}

// The tender tree: pipe texts by output (ASD: '|' for line feeds, U+00AE for colons, text lines
// without unit; the spreadsheet without unit; UGS keeps "_VT"), a number with '#' or without
// manufacturer leaves both out; the groups' titles in their order.
TEST_F(StuecklisteTest, ExportTreeTextsByOutput) {
  StubBauteil pipe(L"P1", 1,
                   {{1.0f, L"_VT", L"Alpha", L"", L"Alpha: Rohr\nSystem", L"!A#TW"},
                    {5.0f, L"m", L"Alpha", L"A#15", L"Rohr 15", L"A15#TW"},
                    {4.0f, L"m", L"", L"N-15", L"Rohr N", L"N15#TW"},
                    {3.0f, L"m", L"Alpha", L"A-12", L"Rohr 12", L"A12#TW"}});
  StubBauteil consumer(L"C1", 107, {{1.0f, L"Stck", L"Werk", L"WC-1", L"WC: Wand", L"WC1"}});
  vxNetContainer net;
  AddSection(net, {&pipe, &consumer});

  const struct {
    const wchar_t* output;
    const wchar_t* headingText;
    const wchar_t* headingUnit;
    const wchar_t* consumerText;
  } cases[] = {
      {L"ASD", L"Alpha\u00ae Rohr|System", L"", L"WC\u00ae Wand"},
      {L"XLS", L"Alpha: Rohr\nSystem", L"", L"WC: Wand"},
      {L"UGS", L"Alpha: Rohr\nSystem", L"_VT", L"WC: Wand"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(CStringA(c.output).GetString());
    CASCIIExport tree;
    FillStuecklisteExport(net, nullptr, c.output, tree, nullptr);
    exportLos* los = tree.start();
    ASSERT_NE(los, nullptr);
    EXPECT_EQ(los->name, L"Trinkwasser");
    exportGewerk* trade = los->start();
    ASSERT_NE(trade, nullptr);
    std::vector<CString> titles;
    std::vector<exportPosition*> pipes, consumers;
    for (exportTitel* t = trade->start(); t; t = trade->step()) {
      titles.push_back(t->name);
      for (exportPosition* p = t->start(); p; p = t->step()) (titles.size() == 1 ? pipes : consumers).push_back(p);
    }
    ASSERT_EQ(titles.size(), 3u);
    EXPECT_EQ(titles[0], L"Rohrleitungen und Zubehör");
    EXPECT_EQ(titles[1], L"Formteile und Zubehör");
    EXPECT_EQ(titles[2], L"Verbraucher und Zubehör");
    ASSERT_EQ(pipes.size(), 4u);
    EXPECT_EQ(pipes[0]->text, c.headingText);
    EXPECT_EQ(pipes[0]->einheit, c.headingUnit);
    // Sorted: A#15 (key a15) after A-12 (a12); the line without manufacturer last.
    EXPECT_EQ(pipes[1]->artikelNr, L"A-12");
    EXPECT_EQ(pipes[1]->katalog, L"Alpha");
    EXPECT_EQ(pipes[2]->artikelNr, L"");
    EXPECT_EQ(pipes[2]->katalog, L"");
    EXPECT_FLOAT_EQ(pipes[2]->menge, 5.0f);
    EXPECT_EQ(pipes[3]->artikelNr, L"");
    EXPECT_EQ(pipes[3]->katalog, L"");
    ASSERT_GE(consumers.size(), 1u);
    EXPECT_EQ(consumers.back()->text, c.consumerText);
  }
}

// Each output written into a file and read back; "txt" does nothing; a file that cannot be written
// is reported by name and not announced as exported.
TEST_F(StuecklisteTest, ExportFilesReadBack) {
  StubBauteil pipe(L"P1", 1, kPipeLines);
  StubBauteil consumer(L"C1", 107, {{1.0f, L"Stck", L"Werk", L"WC-1", L"WC: Wand\nweiß", L"WC1"}});
  RenewNetContainer();
  AddSection(*GetNetContainer(), {&pipe, &consumer});
  settings().pipeBillPerPipeType = 1;
  const std::string dir = tempDir().string();
  auto path = [&](const char* name) { return CString((dir + "/" + name).c_str()); };

  EXPECT_EQ(ExportStueckliste(L"txt", path("lower.txt"), nullptr, nullptr), 0);
  EXPECT_FALSE(std::filesystem::exists(dir + "/lower.txt"));

  int counter = 0;
  EXPECT_GT(ExportStueckliste(L"TXT", path("bill.txt"), nullptr, &counter), 0);
  EXPECT_GT(counter, 0);
  const std::string text = Output("iconv -f UTF-16 -t UTF-8 '" + dir + "/bill.txt'");
  for (const char* part : {"Rohrleitungen", "PWC:", "Rohr 15", "Verbund 16", "D\xC3\xA4mmschlauch 9 mm", "WC-1"})
    EXPECT_NE(text.find(part), std::string::npos) << part << "\n" << text;

  ASSERT_GT(ExportStueckliste(L"XLS", path("bill.xlsx"), nullptr, nullptr), 0);
  if (std::system("/usr/bin/python3 -c 'import openpyxl' 2>/dev/null") == 0) {
    const std::string rows = Output(
        "/usr/bin/python3 -c \"import openpyxl,sys\n"
        "for r in openpyxl.load_workbook(sys.argv[1]).active.iter_rows(min_row=2, values_only=True):\n"
        "  print('%g' % r[1] + '|' + str(r[2]) + '|' + str(r[4]))\" '" +
        dir + "/bill.xlsx'");
    // The cold and the hot "A-15" are one article of the tender: 12.34 + 8.66 = 21 m; the pipe
    // headings are rows without unit.
    for (const char* row : {"21|m|A-15", "3.72|m|A-12", "9.7|m|B-16", "1|Stck|WC-1", "1|None|None"})
      EXPECT_NE(rows.find(row), std::string::npos) << row << "\n" << rows;
  } else {
    EXPECT_EQ(std::system(("unzip -tq '" + dir + "/bill.xlsx' >/dev/null").c_str()), 0);
  }

  ASSERT_GT(ExportStueckliste(L"ASD", path("bill.asd"), nullptr, nullptr), 0);
  const std::string asd = Output(
      "/usr/bin/python3 -c \"import sys\n"
      "t = open(sys.argv[1], encoding='utf-8-sig').read()\n"
      "print('WC\\u00ae Wand|wei' in t, 'Rohr 15' in t)\" '" +
      dir + "/bill.asd'");
  EXPECT_EQ(asd, "True True\n");

  driver.ExpectDialog(CGaebhDlg::IDD).Press(IDOK);
  ASSERT_GT(ExportStueckliste(L"D81", path("bill.d81"), nullptr, nullptr), 0);
  // The last record of a GAEB file is record 99.
  EXPECT_EQ(Output("tail -n 1 '" + dir + "/bill.d81' | cut -c1-2"), "99\n");

  ASSERT_GT(ExportStueckliste(L"UGS", path("bill.ugs"), nullptr, nullptr), 0);
  // Articles with manufacturer and number: A-15 (both media one article), A-12, B-16, B-20, I-9, the
  // couplings M-P1 and M-C1, and WC-1.
  EXPECT_EQ(Output("grep -c '^A ' '" + dir + "/bill.ugs'"), "8\n");
  ASSERT_GT(ExportStueckliste(L"gost", path("bill.gost"), nullptr, nullptr), 0);
  EXPECT_TRUE(std::filesystem::exists(dir + "/bill.gost"));

  // A folder that does not exist: the writer's message, then ours naming the file.
  const CString bad = path("missing/bill.asd");
  driver.Answer(IDOK).Answer(IDOK, bad);
  EXPECT_EQ(ExportStueckliste(L"ASD", bad, nullptr, nullptr), -1);
  EXPECT_FALSE(std::filesystem::exists(dir + "/missing/bill.asd"));
  EXPECT_TRUE(logHas(L"Die Stückliste konnte nicht exportiert werden"));
  EXPECT_EQ(driver.Remaining(), 0u);
  // Only the files just written are opened, the failed one not.
  bool openedXlsx = false;
  for (const auto& opened : driver.OpenedFiles()) {
    EXPECT_NE(opened.path, bad);
    openedXlsx = openedXlsx || opened.path == path("bill.xlsx");
  }
  EXPECT_TRUE(openedXlsx);
}

// The module object's exports take the whole network, also with "Bauteile wählen" left on from the
// print dialog; the export tree is emptied first.
TEST_F(StuecklisteTest, ModuleExportsTakeTheWholeNetwork) {
  StubBauteil pipe(L"P1", 1, kPipeLines);
  RenewNetContainer();
  AddSection(*GetNetContainer(), {&pipe});
  CNetPrintDialog::s_selectElements = 1;
  const std::string file = (tempDir() / "module.asd").string();
  GetTwModuleAccess().exportBillOfMaterials(L"ASD", CString(file.c_str()));
  EXPECT_NE(Output("grep -c 'Rohr 15' '" + file + "'"), "0\n");

  CASCIIExport tree;
  tree.addLos(L"alt");
  GetTwModuleAccess().exportBillOfMaterials(tree);
  exportLos* los = tree.start();
  ASSERT_NE(los, nullptr);
  EXPECT_EQ(los->name, L"Trinkwasser");
  EXPECT_EQ(tree.step(), nullptr);
  int positions = 0;
  for (exportGewerk* g = los->start(); g; g = los->step())
    for (exportTitel* t = g->start(); t; t = g->step())
      for (exportPosition* p = t->start(); p; p = t->step()) positions += p->artikelNr == L"I-9";
  EXPECT_EQ(positions, 1);
}

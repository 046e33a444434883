// The room book: the rooms each installation collects, the report tree of a small network against
// a hand-made text, the wrapping of the room texts, availability, and the printed report of the
// sized house read back by pdftotext.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <memory>
#include <string>

#include "../demand/DemandNetwork.h"
#include "../sizing/SizedDrawingFixture.h"
#include "ModuleReportPrint.h"
#include "PageReaders.h"
#include "afx/encoding.h"
#include "corebase/DataTree.h"
#include "corebase/SubStr.h"
#include "netframework/PrintThemes.h"
#include "netmodel/TwRohr.h"
#include "netmodel/TwVerbraucher.h"
#include "netmodel/vxNetAnlage.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetFliessweg.h"
#include "netmodel/vxNetTeilstrecke.h"
#include "potablenet/C1988Config.h"
#include "potablenet/ModuleProfile.h"
#include "potablenet/PotableModule.h"
#include "potablenet/Standards.h"
#include "potablenet/UmgebungOrte.h"
#include "reports/RaumbuchReport.h"
#include "reports/ReportFrame.h"
#include "sizing/PressureSetup.h"

namespace raumbuch_report_test {

// The tree as text: a line per node ("name: key=value; ..."), children indented by two blanks; the
// program name left out.
void DumpNode(const CDataTree& node, int depth, CString& out) {
  CString line;
  for (int i = 0; i < depth; ++i) line += L"  ";
  line += node.GetName() + L":";
  for (int v = 0; v < node.GetValueCount(); ++v) {
    const CDataTree::Value* value = node.GetValueAt(v);
    if (value->key == L"PROGRAM") continue;
    line += L" " + value->key + L"=" + value->text + L";";
  }
  out += line + L"\n";
  for (int c = 0; c < node.GetChildCount(); ++c) DumpNode(*node.GetChild(c), depth + 1, out);
}

// The module's room lists: strands, storeys, rooms with their texts; emptied again afterwards.
struct RoomLists {
  RoomLists() {
    ClearUmgebungOrte();
    for (const wchar_t* s : {L"Strang 1", L"Strang 2"}) AddUmgebungOrtName(*GetUmgebungOrtListe(kOrtStraenge), s);
    for (const wchar_t* s : {L"EG", L"OG"}) AddUmgebungOrtName(*GetUmgebungOrtListe(kOrtGeschosse), s);
    for (const wchar_t* s : {L"Bad", L"WC", L"Küche", L"Abstellraum"})
      AddUmgebungOrtName(*GetUmgebungOrtListe(kOrtRaeume), s);
  }
  ~RoomLists() { ClearUmgebungOrte(); }
  static RaumTexte& textsOf(int room) {
    auto& entry = *(*GetUmgebungOrtListe(kOrtRaeume))[static_cast<size_t>(room - 1)];
    if (!entry.raumTexte) entry.raumTexte = std::make_unique<RaumTexte>();
    return *entry.raumTexte;
  }
};

void Locate(vxNetTeilstrecke* section, int strand, int storey, int room) {
  section->getSectionValues().pipeRunIndex = strand;
  section->getSectionValues().storeyIndex = storey;
  section->getSectionValues().roomIndex = room;
}

class RaumbuchNetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ReleaseModuleData();
    ASSERT_TRUE(CreateModuleObjects());
    C1988Config& s = *GetModuleSettings();
    s.calculationStandard = kStdDin1988_300;
    s.networkState = 3;
    s.ejection.active = 0;
    s.collectRoomBook = 1;
    n = std::make_unique<DemandNetwork>();
    lists = std::make_unique<RoomLists>();
  }
  void TearDown() override {
    lists.reset();
    n.reset();
    ReleaseModuleData();
  }
  TwRohr* pipe(float celsius) {
    pipes.push_back(std::make_unique<TwRohr>(L"R"));
    pipes.back()->setUmgebungstemperatur(celsius);
    return pipes.back().get();
  }

  std::unique_ptr<DemandNetwork> n;
  std::unique_ptr<RoomLists> lists;
  std::vector<std::unique_ptr<TwRohr>> pipes;
};

// The first installation: the bath's wash basin (cold and hot, 18 and 22 °C around its pipes) on
// strand 1 upstairs, the WC (cold, 20 °C) on strand 2 downstairs; a second installation with the
// kitchen sink. Each installation keeps its own rooms; the tree against a hand-made text.
TEST_F(RaumbuchNetTest, TreeOfTwoInstallationsAgainstAHandMadeText) {
  n->anlage->setNumber(1);
  vxNetBauteil* start = n->part(BT_HAUSANSCHLUSS);
  TwVerbraucher* basin = n->consumer(L"WT", 50800, 0.07, 0.07);
  basin->setName(L"Waschtisch");
  basin->setNumber(11);
  basin->spitzendurchfluss = 1;
  basin->mindestfliessdruck = 100000.0f;
  basin->nutzungshaeufigkeit = 3.0f;  // 24 h / 3 = 8 h between uses
  TwVerbraucher* wc = n->consumer(L"WC", 50300, 0.13, 0.0);
  wc->setName(L"WC & <Spülkasten>");
  wc->setNumber(12);
  wc->spitzendurchfluss = 0;
  wc->mindestfliessdruck = 50000.0f;
  wc->spuelmenge = 6.0f;
  vxNetTeilstrecke* s0 = n->section(MEDIUM_KALT, {start, n->pipe(2.0)});
  vxNetTeilstrecke* s1 = n->section(MEDIUM_KALT, {pipe(18.0f), basin});
  vxNetTeilstrecke* s2 = n->section(MEDIUM_WARM, {pipe(22.0f), basin});
  vxNetTeilstrecke* s3 = n->section(MEDIUM_KALT, {pipe(20.0f), wc});
  DemandNetwork::link(s0, {s1, s2, s3});
  Locate(s1, 1, 2, 1);
  Locate(s2, 1, 2, 1);
  Locate(s3, 2, 1, 2);
  n->path(MEDIUM_KALT, {s0, s1})->setNumber(1);
  n->path(MEDIUM_WARM, {s0, s2})->setNumber(2);
  n->path(MEDIUM_KALT, {s0, s3})->setNumber(3);
  RaumTexte& bath = RoomLists::textsOf(1);
  bath.text[0] = L"täglich %s %d";                              // a value, never a format
  bath.text[4] = CString(L'a', 59) + L" " + CString(L'b', 70);  // 130 characters

  // The second installation: the kitchen sink, cold only.
  auto* second = new vxNetAnlage;
  second->setNumber(2);
  n->net->getAnlagen().Add(second);
  TwVerbraucher* sink = n->consumer(L"SP", 50900, 0.07, 0.0);
  sink->setName(L"Spüle");
  sink->setNumber(21);
  auto* kitchen = new vxNetTeilstrecke;
  kitchen->setMedium(MEDIUM_KALT);
  kitchen->addBauteil(pipe(20.0f));
  kitchen->addBauteil(sink);
  sink->setSectionValues(&kitchen->getSectionValues());
  sink->setOwner(kitchen);
  Locate(kitchen, 2, 1, 3);
  n->net->getTeilstrecken().Add(kitchen);
  second->getTeilstrecken().Add(kitchen);
  auto* kitchenPath = new vxNetFliessweg;
  kitchenPath->appendTeilstrecke(kitchen);
  kitchenPath->setEndBauteil(sink);
  kitchenPath->setMedium(MEDIUM_KALT);
  kitchenPath->setNumber(4);
  n->net->addFliessweg(kitchenPath);
  second->getFliesswege().Add(kitchenPath);

  CollectRaumbuchDaten(n->anlage);
  CollectRaumbuchDaten(second);
  ASSERT_EQ(n->anlage->getRaumEintraege().size(), 2u);
  ASSERT_EQ(second->getRaumEintraege().size(), 1u);
  EXPECT_EQ(second->getRaumEintraege()[0].name, L"Küche");

  CDataTree tree;
  BuildRaumbuchReport(n->anlage, &tree);
  CString text;
  DumpNode(*tree.GetChild(0), 0, text);
  const CString inf(static_cast<wchar_t>(8734));
  CString expected =
      L"ANLAGE: ANLAGE=Trinkwasseranlage Nr. 1;\n"
      L"  RAUM: NH_RAUMBEZ=Bad; NH_INNENTEMP=zwischen 18 und 22 °C; NH_GESCHOSS=OG; NH_STRANG=Strang 1;\n"
      L"    TABELLE:\n"
      L"      ZEILE: VR=Waschtisch; BT_NR=11; FW_NR=2, 1; BD_PWC=0.07; BD_PWH=0.07; BR_SD=X; MFD=1000; "
      L"SN_PWC=; SN_PWH=; NH=3.00; AN=; RF_PWC=T-Stück; RF_PWH=T-Stück; WISL_PWH=; WISL_PWC=; WA_PWC=8; "
      L"WA_PWH=8; AMAT=-.-; GLZTK=-.-; NHF_TEMPCHECK=nicht vorgenommen;\n"
      L"        EINTRAG: NHF_EINTR=Art der Nutzung / Häufigkeit; NHF_TEMP=täglich %s %d;\n"
      // The cut falls after the blank, before a 'b': the dash rule holds all the same.
      L"        EINTRAG: NHF_EINTR=Bemerkungen; NHF_TEMP=" +
      CString(L'a', 59) + L"  -;\n" + L"        EINTRAG: NHF_TEMP=" + CString(L'b', 60) + L" -;\n" +
      L"        EINTRAG: NHF_TEMP=" + CString(L'b', 10) + L";\n" +
      L"  RAUM: NH_RAUMBEZ=WC; NH_INNENTEMP=20 °C; NH_GESCHOSS=EG; NH_STRANG=Strang 2;\n"
      L"    TABELLE:\n"
      L"      ZEILE: VR=WC & <Spülkasten>; BT_NR=12; FW_NR=3; BD_PWC=0.13; BD_PWH=; BR_SD=; MFD= 500; "
      L"SN_PWC=6.00; SN_PWH=; NH=; AN=; RF_PWC=T-Stück; WISL_PWH=; WISL_PWC=; WA_PWC=" +
      inf + L"; WA_PWH=" + inf + L"; AMAT=-.-; GLZTK=-.-; NHF_TEMPCHECK=nicht vorgenommen;\n";
  EXPECT_EQ(text, expected) << text.ToUtf8();
}

// A room without components is left out; a room whose consumer has no flow path prints its node
// with an empty table and no room rows.
TEST_F(RaumbuchNetTest, RoomsWithoutComponentsOrRows) {
  n->anlage->setNumber(1);
  vxNetAnlage::RaumEintrag empty;
  empty.name = L"Abstellraum";
  empty.texte[4] = L"nichts";
  vxNetAnlage::RaumEintrag noPath;
  noPath.name = L"Flur";
  noPath.texte[4] = L"Bemerkung";
  noPath.bauteile.Add(n->consumer(L"WT", 50800, 0.07, 0.07));
  n->anlage->getRaumEintraege().push_back(empty);
  n->anlage->getRaumEintraege().push_back(noPath);
  CDataTree tree;
  BuildRaumbuchReport(n->anlage, &tree);
  CString text;
  DumpNode(*tree.GetChild(0), 0, text);
  EXPECT_EQ(text, CString(L"ANLAGE: ANLAGE=Trinkwasseranlage Nr. 1;\n"
                          L"  RAUM: NH_RAUMBEZ=Flur; NH_INNENTEMP=-.-; NH_GESCHOSS=-.-; NH_STRANG=-.-;\n"
                          L"    TABELLE:\n"))
      << text.ToUtf8();
}

// Texts of 130, 60 and 61 characters and a cut before a blank, as rows of at most 60.
TEST(RaumbuchTextRowsTest, WrapsAtSixtyCharacters) {
  struct Case {
    CString text;
    std::vector<CString> rows;
  };
  const CString a60(L'a', 60);
  const Case cases[] = {
      {a60, {a60}},
      {a60 + L"b", {a60 + L" -", L"b"}},
      {a60 + L" b", {a60, L"b"}},
      {a60 + a60 + CString(L'c', 10), {a60 + L" -", a60 + L" -", CString(L'c', 10)}},
      {L"", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.ToUtf8());
    CDataTree parent;
    AddRaumbuchTextRows(&parent, L"Bemerkungen", c.text);
    ASSERT_EQ(parent.GetChildCount(), static_cast<int>(c.rows.size()));
    for (int i = 0; i < parent.GetChildCount(); ++i) {
      EXPECT_EQ(parent.GetChild(i)->GetValue(L"NHF_TEMP"), c.rows[static_cast<size_t>(i)]);
      EXPECT_EQ(parent.GetChild(i)->GetValue(L"NHF_EINTR"), i == 0 ? CString(L"Bemerkungen") : CString());
    }
  }
}

// Offered only with a sized network, the room book on in edition and settings, outside SP 30 and
// diagram mode, and with a room entry.
TEST_F(RaumbuchNetTest, Availability) {
  C1988Config& s = *GetModuleSettings();
  EXPECT_FALSE(IsTwRaumbuchAvailable());  // no room entry yet
  n->anlage->getRaumEintraege().emplace_back().name = L"Bad";
  EXPECT_TRUE(IsTwRaumbuchAvailable());
  struct Case {
    int state, standard, collect;
    bool diagram, edition, offered;
  };
  const unsigned char edition = GetModuleProfile().roomBook;
  for (const Case& c :
       {Case{3, kStdDin1988_300, 1, false, true, true}, Case{1, kStdDin1988_300, 1, false, true, false},
        Case{3, kStdSnip, 1, false, true, false}, Case{3, kStdDin1988_300, 0, false, true, false},
        Case{3, kStdDin1988_300, 1, true, true, false}, Case{3, kStdDin1988_300, 1, false, false, false}}) {
    s.networkState = c.state;
    s.calculationStandard = c.standard;
    s.collectRoomBook = c.collect;
    SetDiagramMode(c.diagram);
    GetModuleProfile().roomBook = c.edition ? 1 : 0;
    EXPECT_EQ(IsTwRaumbuchAvailable(), c.offered) << c.state << " " << c.standard << " " << c.collect;
  }
  SetDiagramMode(false);
  GetModuleProfile().roomBook = edition;
}

// The sized house with rooms on its consumers' last sections, printed: pdftotext finds the room
// names and their consumers on the room book's pages.
class RaumbuchHouseTest : public SizedDrawingFixture {
 protected:
  std::string fixtureDrawing() const override { return fixtureCopy(SizedDrawingFixture::fixtureDrawing()); }
  void TearDown() override {
    GetPrintThemeRegistry().SelectOutput(L"Windows-Ausdruck");
    ClearUmgebungOrte();
    SizedDrawingFixture::TearDown();
  }
};

TEST_F(RaumbuchHouseTest, PrintedRoomBookNamesRoomsAndConsumers) {
  for (const char* tool : {"pdftotext", "pdfinfo"})
    if (!pagereaders::haveTool(tool)) GTEST_SKIP() << tool << " is not installed";
  RoomLists lists;
  RoomLists::textsOf(1).text[4] = L"Fliesen & Armaturen prüfen";
  settings().collectRoomBook = 1;
  // Each consumer's last section goes into a room: upstairs (above the middle height of all
  // consumers) the bath on strand 1, downstairs the kitchen on strand 2.
  std::vector<std::pair<vxNetFliessweg*, TwVerbraucher*>> ends;
  double low = 1e300, high = -1e300;
  for (INT_PTR i = 0; i < net->getAnlagen().GetSize(); ++i)
    for (INT_PTR p = 0; p < net->getAnlagen()[i]->getFliesswege().GetSize(); ++p) {
      vxNetFliessweg* path = net->getAnlagen()[i]->getFliesswege()[p];
      auto* consumer = dynamic_cast<TwVerbraucher*>(path->getEndBauteil());
      if (!consumer || path->getTeilstreckenCount() == 0) continue;
      ends.push_back({path, consumer});
      low = std::min(low, consumer->getMidPoint().z);
      high = std::max(high, consumer->getMidPoint().z);
    }
  ASSERT_GE(ends.size(), 5u);
  ASSERT_LT(low, high);
  std::vector<std::pair<std::wstring, std::wstring>> roomOf;  // consumer name, room (names repeat)
  for (const auto& [path, consumer] : ends) {
    const bool upstairs = consumer->getMidPoint().z > (low + high) / 2.0;
    Locate(path->getTeilstreckeAt(path->getTeilstreckenCount() - 1), upstairs ? 1 : 2, upstairs ? 2 : 1,
           upstairs ? 1 : 3);
    roomOf.push_back({consumer->getDisplayName().GetString(), upstairs ? L"Bad" : L"Küche"});
  }
  for (INT_PTR i = 0; i < net->getAnlagen().GetSize(); ++i) CollectRaumbuchDaten(net->getAnlagen()[i]);
  ASSERT_TRUE(IsTwRaumbuchAvailable());

  const int printed =
      PrintModuleReportForTest(tempFile("Raumbuch.pdf"), tempFile("Raumbuch.png"), tempFile("listing.txt"));
  ASSERT_EQ(printed, 1);

  const std::string file = (tempDir() / "Raumbuch.pdf").string();
  const int pageCount = std::stoi(pagereaders::pdfInfo(file, "Pages"));
  std::wstring book;
  for (int p = 1; p <= pageCount; ++p) {
    std::wstring text;
    afx::DecodeUtf8(pagereaders::pdfText(file, p, p), text);
    if (text.find(L" - Raumbuch") != std::wstring::npos) book += text;
  }
  ASSERT_FALSE(book.empty());
  for (const wchar_t* room :
       {L"Raum: Bad", L"Raum: Küche", L"Geschoss: OG", L"Strang: Strang 2", L"Fliesen & Armaturen prüfen"})
    EXPECT_NE(book.find(room), std::wstring::npos) << CString(room).ToUtf8();
  EXPECT_EQ(book.find(L"Abstellraum"), std::wstring::npos);
  // Every consumer under its room: between its room's heading and the next room's.
  const size_t bath = book.find(L"Raum: Bad"), kitchen = book.find(L"Raum: Küche");
  for (const auto& [name, room] : roomOf) {
    SCOPED_TRACE(CString(name.c_str()).ToUtf8());
    const size_t own = room == L"Bad" ? bath : kitchen, other = room == L"Bad" ? kitchen : bath;
    const size_t end = other > own ? other : std::wstring::npos;
    bool found = false;
    for (size_t at = book.find(name + L" (Nr."); at != std::wstring::npos; at = book.find(name + L" (Nr.", at + 1))
      found = found || (at > own && at < end);
    EXPECT_TRUE(found);
  }
}

}  // namespace raumbuch_report_test

// The flushing-station settings document of stations set up in the sized
// house: compared with a hand-written document, read by xmllint, written as
// UTF-8 without byte-order mark and never half.
#include <gtest/gtest.h>

#include <cmath>
#include <iostream>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "../sizing/SizedDrawingFixture.h"
#include "PageReaders.h"
#include "netmodel/TwVerbraucher.h"
#include "netmodel/vxNetAnlage.h"
#include "netmodel/vxNetBauteil.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetTeilstrecke.h"
#include "potablenet/ModuleProfile.h"
#include "potablenet/UmgebungOrte.h"
#include "reports/FlushStationExport.h"
#include "reports/ReportFrame.h"

namespace flush_station_export_test {

// Binary mode keeps line ends and a possible byte-order mark as they are on disk, so the
// comparison sees the exact bytes. A file that cannot be opened gives an empty string.
std::string ReadBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Filled by position in the tests: connections cold and warm, volumes cold and warm in litres,
// then the maker key.
struct StationSetup {
  int cold, warm;
  float flushCold, flushWarm;
  const wchar_t* maker;
};

// The tests turn consumers of the sized drawing into stations in place. SetUp therefore records
// each value the helpers change, and TearDown writes it back before the base fixture is torn down.
class FlushStationExportTest : public SizedDrawingFixture {
 protected:
  void SetUp() override {
    SizedDrawingFixture::SetUp();
    // A fatal assertion in the base SetUp returns from that function alone; without this check the
    // loop would go on with a net that may not be set up.
    if (HasFatalFailure()) return;
    for (INT_PTR i = 0; i < net->getTeilstrecken().GetSize(); ++i) {
      vxNetTeilstrecke* section = net->getTeilstrecken()[i];
      for (INT_PTR k = 0; k < section->getBauteile().GetSize(); ++k)
        if (auto* c = dynamic_cast<TwVerbraucher*>(section->getBauteile()[k])) consumers.push_back(c);
    }
    ASSERT_GE(consumers.size(), 3u);
    // Sorted by component number because the expected document lists consumers[0] before
    // consumers[1]. This must precede the filling of kept, which is matched to consumers by index.
    std::sort(consumers.begin(), consumers.end(),
              [](const vxNetBauteil* a, const vxNetBauteil* b) { return a->getNumber() < b->getNumber(); });
    // One record per consumer, in the same order. A consumer without a section gets room -1, which
    // TearDown never writes back, as it checks for the section again.
    for (TwVerbraucher* c : consumers)
      kept.push_back({c->spuelart, c->anschluesseKalt, c->anschluesseWarm, c->spuelmengeKalt, c->spuelmengeWarm,
                      c->getMmdFileName(),
                      c->getTeilstrecke() ? c->getTeilstrecke()->getSectionValues().roomIndex : -1});
    rooms = GetUmgebungOrtListe(kOrtRaeume);
    ASSERT_NE(rooms, nullptr);
    // Rooms added by a test lie behind this count, so TearDown can cut them off by size.
    roomCount = rooms->size();
    m_state = settings().networkState;
    m_firm = GetModuleProfile().firmKey;
  }
  void TearDown() override {
    // Runs over kept, not consumers: if SetUp stopped at an assertion, consumers may be filled
    // while kept is still empty.
    for (size_t i = 0; i < kept.size(); ++i) {
      TwVerbraucher* c = consumers[i];
      c->spuelart = kept[i].spuelart;
      c->anschluesseKalt = kept[i].cold;
      c->anschluesseWarm = kept[i].warm;
      c->spuelmengeKalt = kept[i].flushCold;
      c->spuelmengeWarm = kept[i].flushWarm;
      c->setMmdFileName(kept[i].maker);
      if (c->getTeilstrecke()) c->getTeilstrecke()->getSectionValues().roomIndex = kept[i].room;
    }
    // The sections have their old room indices back by now, so none that a test changed still
    // points at a room being cut off.
    if (rooms && rooms->size() > roomCount) rooms->resize(roomCount);
    if (GetModuleSettings()) settings().networkState = m_state;
    GetModuleProfile().firmKey = m_firm;
    ClearTwExportXML(nullptr, nullptr);
    SizedDrawingFixture::TearDown();
  }
  // Makes the consumer a station by flushing kind 2 and overwrites both connection counts and
  // volumes, so nothing of the drawing's own flushing data shows in the document.
  void station(TwVerbraucher* c, const StationSetup& s) {
    c->spuelart = 2;
    c->anschluesseKalt = s.cold;
    c->anschluesseWarm = s.warm;
    c->spuelmengeKalt = s.flushCold;
    c->spuelmengeWarm = s.flushWarm;
    c->setMmdFileName(s.maker);
  }
  // The room of the station's section.
  void room(TwVerbraucher* c, const CString& name) {
    // The result 1 is required because the next line takes the list's new size as the index of
    // this name, which holds when the name was appended at the end.
    ASSERT_EQ(AddUmgebungOrtName(*rooms, name), 1);
    c->getTeilstrecke()->getSectionValues().roomIndex = static_cast<int32_t>(rooms->size());  // 1-based
  }
  struct Kept {
    int32_t spuelart, cold, warm;
    float flushCold, flushWarm;
    CString maker;
    int32_t room;
  };
  std::vector<TwVerbraucher*> consumers;
  std::vector<Kept> kept;
  UmgebungOrtListe* rooms = nullptr;
  size_t roomCount = 0;

 private:
  int m_state = 0;
  CString m_firm;
};

}  // namespace flush_station_export_test

using namespace flush_station_export_test;

TEST_F(FlushStationExportTest, DocumentByHandAndReadByXmllint) {
  if (!pagereaders::haveTool("xmllint")) GTEST_SKIP() << "xmllint is not installed";
  TwVerbraucher* a = consumers[0];
  TwVerbraucher* b = consumers[1];
  // The float nearest 12.345 is about 12.3450003, just above the half, hence 12,35 in the expected
  // document.
  station(a, {1, 1, 10.0f, 12.345f, L""});
  station(b, {2, 0, 10.0f, 12.0f, L"HRNK"});
  // The name mixes a non-ASCII letter with markup characters: &, < and > must come out escaped,
  // while the quotes stay as they are in element text.
  room(a, L"Küche & Bad <1> \"Nord\"");
  // a: one cold and one warm outlet, each on its own; b: two cold outlets at the larger volume,
  // its functional volume the larger of its two. Functional volumes by hand, π/4 · d² · L of the
  // last pipe run with a length before the station: a cold 12 mm over 1.85 m = 0.209 l, a warm
  // 10 mm over 1.0 m = 0.0785 l, b cold 12 mm over 1.2 m = 0.136 l (its second cold path: none).
  const std::string expectedRoot = "Aqualoop";
  // Only the root name varies between the two comparisons. The literal is split after \xbc because
  // the c of "che" is a hex digit and would otherwise be read as part of the escape.
  auto document = [&](const std::string& root) {
    // Both cold outlets of b carry the same value, 0.136 l rounded to two decimals.
    const std::string functional = "            <Funktionsspuelmenge>0,14</Funktionsspuelmenge>\n";
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<" + root +
           ">\n"
           "    <Station>\n"
           "        <Allgemein>\n"
           "            <Standort>Bauteil Nr. " +
           std::to_string(a->getNumber()) +
           "_K\xc3\xbc"
           "che &amp; Bad &lt;1&gt; \"Nord\"</Standort>\n"
           "        </Allgemein>\n"
           "        <Kaltwasser>\n"
           "            <Spuelmenge>10,00</Spuelmenge>\n"
           "            <Funktionsspuelmenge>0,21</Funktionsspuelmenge>\n"
           "        </Kaltwasser>\n"
           "        <Warmwasser>\n"
           "            <Spuelmenge>12,35</Spuelmenge>\n"
           "            <Funktionsspuelmenge>0,08</Funktionsspuelmenge>\n"
           "        </Warmwasser>\n"
           "    </Station>\n"
           "    <Station>\n"
           "        <Allgemein>\n"
           "            <Standort>Bauteil Nr. " +
           std::to_string(b->getNumber()) +
           "</Standort>\n"
           "        </Allgemein>\n"
           "        <Kaltwasser>\n"
           "            <Spuelmenge>12,00</Spuelmenge>\n" +
           functional +
           "        </Kaltwasser>\n"
           "        <Kaltwasser>\n"
           "            <Spuelmenge>12,00</Spuelmenge>\n" +
           functional +
           "        </Kaltwasser>\n"
           "    </Station>\n"
           "</" +
           root + ">\n";
  };
  const std::string own = BuildSpuelstationenDocument(nullptr);
  EXPECT_EQ(own, document(expectedRoot)) << own;

  // Another maker's station turns the root into "Hygiene"; the file is that document, as UTF-8.
  b->setMmdFileName(L"KALD");
  // State 3 with an empty firm key meets the conditions for offering the export, which the next
  // assertion confirms before the file is written.
  settings().networkState = 3;
  GetModuleProfile().firmKey = L"";
  ASSERT_TRUE(IsTwExportXMLAvailable());
  const std::filesystem::path file = tempDir() / "Spuelstationen.xml";
  int pages = 0;
  ExportTwExportXMLText(L"TXT", tempFile("Spuelstationen.xml"), CStringArray(), pages);
  EXPECT_EQ(pages, 1);
  const std::string bytes = ReadBytes(file);
  EXPECT_EQ(bytes, document("Hygiene"));
  EXPECT_FALSE(std::filesystem::exists(tempDir() / "Spuelstationen.xml.tmp"));
  std::string out;
  // XPath string() returns the text with its entities resolved, so the plain room name is
  // expected, followed by the line end xmllint prints.
  ASSERT_TRUE(pagereaders::run(
      "xmllint --xpath 'string(/Hygiene/Station[1]/Allgemein/Standort)' " + pagereaders::quote(file.string()), out))
      << out;
  EXPECT_EQ(out, "Bauteil Nr. " + std::to_string(a->getNumber()) +
                     "_K\xc3\xbc"
                     "che & Bad <1> \"Nord\"\n");
  // One cold outlet of a and two of b make three.
  ASSERT_TRUE(pagereaders::run("xmllint --xpath 'count(//Kaltwasser)' " + pagereaders::quote(file.string()), out));
  EXPECT_EQ(out, "3\n");

  // The report tree holds the same text for printing.
  int printed = 0;
  PrintTwExportXML(nullptr, nullptr, CStringArray(), printed);
  EXPECT_GE(printed, 1);
  const CDataTree& tree = GetTwExportXMLData();
  ASSERT_EQ(tree.GetChildCount(), 1);
  const CDataTree* top = tree.GetChild(0)->GetChild(0);
  ASSERT_NE(top, nullptr);
  ASSERT_EQ(top->GetChildCount(), 1);
  // The tree's text lacks the final line end of the file, so it is added before comparing.
  EXPECT_EQ(std::string(top->GetChild(0)->GetValue(L"TEXTBAUSTEIN").ToUtf8()) + "\n", bytes);
}

TEST_F(FlushStationExportTest, OfferedOnlyWithStationsAndEmptyRootWithout) {
  settings().networkState = 3;
  GetModuleProfile().firmKey = L"";
  // State and firm key already allow the export here, so the missing station is what withholds it.
  EXPECT_FALSE(IsTwExportXMLAvailable());
  EXPECT_EQ(BuildSpuelstationenDocument(nullptr), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Aqualoop />\n");
  // A single warm connection without a cold one is enough for the offer.
  station(consumers[0], {0, 1, 0.0f, 3.0f, L""});
  struct Case {
    const char* name;
    int state;
    const wchar_t* firm;
    bool diagram;
    bool offered;
  };
  // The first row is the offered one; each later row breaks one condition: state 1 instead of 2 or
  // 3, a firm key, or diagram mode.
  const Case cases[] = {{"sized", 2, L"", false, true},
                        {"captured only", 1, L"", false, false},
                        {"firm edition", 3, L"HARNEK", false, false},
                        {"diagram mode", 3, L"", true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    settings().networkState = c.state;
    GetModuleProfile().firmKey = c.firm;
    SetDiagramMode(c.diagram);
    EXPECT_EQ(IsTwExportXMLAvailable(), c.offered);
    // Reset here because TearDown does not restore diagram mode.
    SetDiagramMode(false);
  }
  // A file that cannot be written leaves nothing behind and counts no page.
  int pages = 0;
  // The last case left state 3, no firm key and diagram mode off, so the absent folder is what
  // makes this export fail. The export must not create that folder either.
  const std::filesystem::path folder = tempDir() / "kein_ordner" / "x.xml";
  ExportTwExportXMLText(L"TXT", CString(folder.wstring().c_str()), CStringArray(), pages);
  EXPECT_EQ(pages, 0);
  EXPECT_FALSE(std::filesystem::exists(folder.parent_path()));
}

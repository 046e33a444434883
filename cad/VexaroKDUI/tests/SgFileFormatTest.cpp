// The ".scheme" file: a byte-for-byte round trip against a hand-written
// file, an independent reader of what we write, the upgrade of old files,
// bad input that must leave the open scheme as it was, and the scheme parts
// handed to the extension modules.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "MemoryHost.h"
#include "PageReaders.h"
#include "VexaroKDUI/SgFiler.h"
#include "arx/arx.h"
#include "corebase/DataTree.h"
#include "corebase/ProNode.h"

namespace fs = std::filesystem;
using namespace SG;

namespace {

// The heating scheme of the round trip, as the tree writer lays it out.
const char kHeatingScheme[] =
    "Root {\r\n"
    "\tNetType = \"1\";\r\n"
    "\tVersion = \"3\";\r\n"
    "\tEditionName = \"\";\r\n"
    "\tStorey {\r\n"
    "\t\tLayerKey = \"@Erdgeschoss@EG\";\r\n"
    "\t\tName = \"Erdgeschoss\";\r\n"
    "\t\tHeight = \"3000\";\r\n"
    "\t\tBodenaufbau = \"150\";\r\n"
    "\t\tStrang {\r\n"
    "\t\t\tL {\r\n"
    "\t\t\t\t0 {\r\n"
    "\t\t\t\t\tBlockName = \"H_701\";\r\n"
    "\t\t\t\t}\r\n"
    "\t\t\t}\r\n"
    "\t\t}\r\n"
    "\t}\r\n"
    "\tStrangData {\r\n"
    "\t\tName = \"1. Strang\";\r\n"
    "\t}\r\n"
    "\tSettings {\r\n"
    "\t\tSymbolDist = \"0.600000\";\r\n"
    "\t\tStrangLabel = \"Heizung_Strang\";\r\n"
    "\t}\r\n"
    "}\r\n";

// UTF-16LE with byte-order mark, as files are written (ASCII text only).
std::string Utf16File(const std::string& text) {
  // Each character becomes its own byte followed by a zero byte, low byte first, so "R" is stored
  // as 52 00. A character above 0x7F would get a wrong code unit here.
  std::string bytes = "\xFF\xFE";
  for (char c : text) {
    bytes += c;
    bytes += '\0';
  }
  return bytes;
}

// Binary mode keeps "\r\n" untranslated, which the byte comparisons depend on. The empty braces
// make the end-of-stream iterator. A file that can't be opened yields an empty string and no
// error, so a missing file shows up as a mismatch in the caller.
std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The stream is a temporary, so it is flushed and closed at the end of the statement and the file
// can be read right after the call. Binary mode keeps the bytes as given.
void WriteBytes(const fs::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

// Gives each test its own scratch directory, and with PathOf the path type the filer takes.
// ReadBytes and WriteBytes work on dir directly, so both ways of naming a file lead to the same
// place.
class SgFileFormatTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Process id and test name together keep test processes running at the same time, and tests
    // within one process, out of each other's files.
    dir = fs::temp_directory_path() / ("vx-scheme-" + std::to_string(::getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  CString PathOf(const char* name) const { return CString((dir / name).string().c_str()); }

  // The scheme of the round trip, made through the document.
  static void MakeHeatingScheme(CHostedScheme& s) {
    // The storey has to exist before the riser, and both before GetSymbol can address storey 0,
    // riser 0, left side, place 0. The names, the layer key and the floor build-up in the expected
    // text are not set here, so they come from the two insert calls. A failing ASSERT leaves only
    // this helper; the calling test runs on.
    ASSERT_TRUE(s.filer.InsertStorey(0));
    s.filer.GetStorey(0).Height = 3000;
    ASSERT_TRUE(s.filer.InsertStrang(0));
    s.filer.GetSymbol(tSymbolPos(0, 0, SideLeft, 0)).SetBlockName(L"H_701");
  }

  fs::path dir;
};

TEST_F(SgFileFormatTest, HeatingSchemeRoundTripsByteForByte) {
  CHostedScheme made(NetHeating);
  MakeHeatingScheme(made);
  ASSERT_TRUE(made.filer.WriteToFile(PathOf("made.scheme")));
  const std::string expected = Utf16File(kHeatingScheme);
  // Guards the hand-written text itself: 378 characters at two bytes each plus two bytes of mark
  // make 758. An accidental edit of the constant is caught here, before the writer gets the blame.
  ASSERT_EQ(expected.size(), 758u);
  EXPECT_EQ(ReadBytes(dir / "made.scheme"), expected);

  // The hand-written file read into a fresh host writes the same bytes.
  WriteBytes(dir / "hand.scheme", expected);
  // The host is declared before the filer that points to it, so it is destroyed after the filer.
  // Starting from an empty host means that whatever is written again can only have come from the
  // file.
  CMemoryHost host;
  CSgFiler read;
  read.SetOrImplPtr(&host);
  // The reader returns 1 for success and 0 for failure, hence the comparison with a number.
  ASSERT_EQ(read.ReadFromFile(PathOf("hand.scheme"), NetHeating), 1) << SgFilerLastError().GetString();
  EXPECT_EQ(host.storeys[0].Height, 3000);
  // The file holds only the block name "H_701". The symbol type is not stored, so it must be
  // worked out while reading.
  EXPECT_EQ(host.storeys[0].Strangs[0].Sides[SideLeft].Symbols[0].Type, SymValve);
  ASSERT_TRUE(read.WriteToFile(PathOf("again.scheme")));
  // Written, read and written again: equal bytes show that nothing the file holds was lost,
  // reordered or reformatted on the way through the records.
  EXPECT_EQ(ReadBytes(dir / "again.scheme"), expected);
}

TEST_F(SgFileFormatTest, PartsForTheProjectLeaveOutWhatTheHostKeeps) {
  CHostedScheme made(NetHeating);
  MakeHeatingScheme(made);
  // SgFilerIO adds single nodes below a given parent and no file header. The three root leaves are
  // therefore put in by hand, in the order the file has them, so that the result can be compared
  // with the whole-file text.
  CProNodeBase root(L"Root");
  root.AddAttr(L"NetType", 1);
  root.AddAttr(L"Version", 3);
  root.AddAttr(L"EditionName", L"");
  ASSERT_NE(SgFilerIO::AddStoreyNode(&root, made.filer.GetStorey(0)), nullptr);
  ASSERT_NE(SgFilerIO::AddStrangDataNode(&root, made.filer.GetStrangData(0), NetHeating), nullptr);
  EXPECT_EQ(SgFilerIO::AddUsageUnits(&root, made.filer), nullptr);  // no usage unit
  ASSERT_NE(SgFilerIO::AddSettingsNode(&root, made.filer.Settings, NetHeating), nullptr);
  ASSERT_TRUE(root.WriteToFile(PathOf("parts.scheme")));
  std::string expected = kHeatingScheme;
  // The three leaves that only a whole file carries are cut out of the expected text. They are 25,
  // 20 and 23 characters long, 68 together, so the file shrinks by 136 bytes from 758 to 622. If
  // the constant changes and one of them is no longer found, erase throws std::out_of_range, so
  // this list must follow the constant.
  for (const char* line :
       {"\t\tName = \"Erdgeschoss\";\r\n", "\t\tHeight = \"3000\";\r\n", "\t\tName = \"1. Strang\";\r\n"})
    expected.erase(expected.find(line), std::strlen(line));
  const std::string bytes = ReadBytes(dir / "parts.scheme");
  EXPECT_EQ(bytes.size(), 622u);
  EXPECT_EQ(bytes, Utf16File(expected));

  // Read back into a fresh host's records: the host's own names stay.
  CHostedScheme fresh(NetHeating, 1, 1);
  tStorey& storey = fresh.filer.GetStorey(0);
  // A name different from the one in the source scheme shows whether the read touches it. The
  // layer key and the symbol below come from the node, so the record is a mix of host values and
  // node values afterwards.
  storey.Name = L"Dachgeschoss";
  ASSERT_TRUE(SgFilerIO::ReadStoreyNode(root.findChild(L"Storey"), storey));
  EXPECT_EQ(storey.Name, L"Dachgeschoss");
  EXPECT_EQ(storey.LayerKey, L"@Erdgeschoss@EG");
  EXPECT_EQ(storey.Strangs[0].Sides[SideLeft].Symbols[0].BlockName, L"H_701");
  tSchemeSettings settings;
  ASSERT_TRUE(SgFilerIO::ReadSettingsNode(root.findChild(L"Settings"), settings, NetHeating));
  EXPECT_EQ(settings.StrangLabel, L"Heizung_Strang");

  // Usage units: every one of the repeated leaves comes back.
  CHostedScheme water(NetSanitary);
  water.filer.AddUsageUnit(L"Wohnung 1");
  // The colon separates number and name within a usage unit leaf, so a name holding one must be
  // escaped when written and restored when read.
  water.filer.AddUsageUnit(L"Laden: EG");
  CProNodeBase project(L"Projekt");
  CProNodeBase* units = SgFilerIO::AddUsageUnits(&project, water.filer);
  ASSERT_NE(units, nullptr);
  // Both units are leaves with the same name under one node. A lookup by name that stopped at the
  // first match would lose the second.
  EXPECT_EQ(units->NrOfAttrs(), 2);
  CHostedScheme other(NetSanitary);
  // This unit must be gone after the read: two units are expected, not three, because
  // ReadUsageUnits replaces the list and does not append to it.
  other.filer.AddUsageUnit(L"alt");
  ASSERT_TRUE(SgFilerIO::ReadUsageUnits(units, other.filer));
  ASSERT_EQ(other.filer.UsageUnits.GetSize(), 2);
  EXPECT_EQ(other.filer.UsageUnits[1].Id, 2);
  EXPECT_EQ(other.filer.UsageUnits[1].Name, L"Laden: EG");
  // The null cases: the converters hand back null and the reader reports failure, so a caller may
  // pass on the result of a lookup that found nothing.
  EXPECT_EQ(SgFilerIO::ConvertToProNode(nullptr), nullptr);
  EXPECT_EQ(SgFilerIO::ConvertToTreeItems(nullptr), nullptr);
  EXPECT_FALSE(SgFilerIO::ReadStoreyNode(nullptr, storey));
}

// Python decodes the file on its own and lists its nodes and leaves.
TEST_F(SgFileFormatTest, IndependentReaderSeesTheNodes) {
  CHostedScheme s(NetSanitary, 2, 1);
  // Only place 2 on the right side of the upper storey is filled. The listing below has node "2"
  // without "0" and "1" before it, so empty places are left out and the node name carries the
  // position.
  tSymbol& meter = s.filer.GetSymbol(tSymbolPos(1, 0, SideRight, 2));
  meter.SetBlockName(L"WZ");
  meter.Section0.Length = 2.5;
  meter.Section0.Dim[1] = 20;
  s.filer.AddUsageUnit(L"Wohnung: \"oben\"");
  ASSERT_TRUE(s.filer.WriteToFile(PathOf("water.scheme")));

  // The script checks the mark and the line ends, splits the text into quoted strings, bare words
  // and the signs { } ; =, then walks the nodes recursively. A node prints its path before its
  // content, so the listing keeps file order. The last assert demands that nothing follows the
  // root node. The raw literal ends at the first closing parenthesis directly followed by a double
  // quote, so that pair must not occur in the script.
  const char* program = R"(
import re, sys
data = open(sys.argv[1], 'rb').read()
assert data[:2] == b'\xff\xfe', 'no mark'
text = data[2:].decode('utf-16-le')
assert '\n' not in text.replace('\r\n', ''), 'bare line feed'
tokens = re.findall(r'"(?:[^"\\]|\\.)*"|[{};=]|[^\s{};="]+', text)
def unq(t):
    return t[1:-1].replace('\\"', '"').replace('\\\\', '\\') if t.startswith('"') else t
def node(i, path):
    name = unq(tokens[i]); assert tokens[i + 1] == '{'; i += 2
    path = path + '/' + name
    print(path)
    while tokens[i] != '}':
        if tokens[i + 1] == '=':
            print(path + '.' + unq(tokens[i]) + '=' + unq(tokens[i + 2])); assert tokens[i + 3] == ';'; i += 4
        else:
            i = node(i, path)
    return i + 1
assert node(0, '') == len(tokens)
)";
  std::string out;
  // The error stream is merged into the output, so a Python traceback appears in the failure
  // message.
  ASSERT_TRUE(pagereaders::run(std::string(pagereaders::kPython) + " -c " + pagereaders::quote(program) + " " +
                                   pagereaders::quote((dir / "water.scheme").string()) + " 2>&1",
                               out))
      << out;
  // The script undoes only the quoting of the tree. The backslash before the colon in "1:Wohnung\:
  // ..." is still there because it belongs to the value's own escaping, a second layer that the
  // usage unit reader removes. Dim shows the three values joined by colons, with 20 in the middle
  // for Dim[1].
  const char* expected =
      "/Root\n/Root.NetType=0\n/Root.Version=3\n/Root.EditionName=\n"
      "/Root/Storey\n/Root/Storey.LayerKey=@Erdgeschoss@EG\n/Root/Storey.Name=Erdgeschoss\n"
      "/Root/Storey.Bodenaufbau=150\n/Root/Storey/Strang\n"
      "/Root/Storey\n/Root/Storey.LayerKey=@Obergeschoss@OG1\n/Root/Storey.Name=1. Obergeschoss\n"
      "/Root/Storey.Bodenaufbau=150\n/Root/Storey/Strang\n/Root/Storey/Strang/R\n/Root/Storey/Strang/R/2\n"
      "/Root/Storey/Strang/R/2.BlockName=WZ\n/Root/Storey/Strang/R/2/Section0\n"
      "/Root/Storey/Strang/R/2/Section0.Length=2.500000\n/Root/Storey/Strang/R/2/Section0.Dim=0:20:0\n"
      "/Root/StrangData\n/Root/StrangData.Name=1. Strang\n/Root/StrangData.MaxPipeType=32\n"
      "/Root/UsageUnits\n/Root/UsageUnits.UsageUnit=1:Wohnung\\: \"oben\"\n"
      "/Root/Settings\n/Root/Settings.SymbolDist=0.600000\n/Root/Settings.StrangLabel=Strang\n";
  EXPECT_EQ(out, expected);
}

TEST_F(SgFileFormatTest, EveryKindRecordAndTextRoundTrips) {
  CHostedScheme s(NetSanitary, 1, 1);
  tStrangSide& left = s.filer.GetStorey(0).Strangs[0].Sides[SideLeft];
  tSymbol house;
  house.SetBlockName(L"HouseConnection");
  tHouseConnectionData& h = *house.GetData<tHouseConnectionData>(true);
  h.Mode = 1;
  h.SupplyPressure = 750000.0;
  h.BoosterSetting = 500000.0;
  h.SvgwEh = 1;
  house.Section0.Sewerage[0] = 2;
  house.ConnSetName = L"MNU";
  // Tree text stored as the value of a leaf: its quotes, colon and line breaks must all survive
  // inside the outer tree.
  house.xData = L"VEXARO {\r\n\tKind = \"a:b\";\r\n}\r\n";
  left.Symbols.Append(house);
  tSymbol radiator;
  radiator.SetBlockName(L"Radiator_12");
  tRadiatorData& r = *radiator.GetData<tRadiatorData>(true);
  SetFixedText(r.Text1, L"Typ 22");
  SetFixedText(r.Text14, L"MNU");
  r.Int9 = 7;
  r.Dbl13 = 55.5;
  radiator.LoopMode[1] = 2;
  radiator.GetProps().Height = 600;  // not read back: radiators keep no height
  tSymbol station;
  station.SetBlockName(L"WoSt");
  // The station's data is tree text as well, but unlike xData it is expected back unchanged, with
  // its root name "DrawStation".
  station.GetData<tTextData>(true)->Text = L"DrawStation {\r\n\tKind = \"1\";\r\n}\r\n";
  // The radiator is nested in the station instead of being placed on the side, so the side ends up
  // with three symbols and the radiator is read through SubElements.
  station.AddSubElement(radiator);
  left.Symbols.Append(station);
  tSymbol fh;
  fh.SetBlockName(L"FHManifold");
  tFHManifoldData& f = *fh.GetData<tFHManifoldData>(true);
  // The umlaut takes the name through the conversion between wide text and the narrow character
  // field in both directions, which plain ASCII would not exercise.
  SetFixedNarrow(f.Text7, sizeof f.Text7, L"Verteiler Küche");
  f.Int13to15[2] = 4;
  fh.GetProps().Height = 450;
  left.Symbols.Append(fh);
  s.filer.AddUsageUnit(L"Wohnung 1");

  ASSERT_TRUE(s.filer.WriteToFile(PathOf("kinds.scheme")));
  CHostedScheme back(NetSanitary);
  ASSERT_EQ(back.filer.ReadFromFile(PathOf("kinds.scheme"), NetSanitary), 1) << SgFilerLastError().GetString();
  const tSymbolList& got = back.filer.GetStorey(0).Strangs[0].Sides[SideLeft].Symbols;
  ASSERT_EQ(got.GetSize(), 3);
  const tHouseConnectionData* gh = got[0].GetData<tHouseConnectionData>();
  ASSERT_NE(gh, nullptr);
  EXPECT_EQ(gh->Mode, 1);
  EXPECT_EQ(gh->SupplyPressure, 750000.0);
  EXPECT_EQ(gh->BoosterSetting, 500000.0);
  // ReducerSetting was not set above. The expected value is the one an untouched field holds, so
  // the trip must not turn it into zero.
  EXPECT_EQ(gh->ReducerSetting, 400000.0);
  EXPECT_EQ(gh->SvgwEh, 1);
  EXPECT_EQ(got[0].Section0.Sewerage[0], 2);
  EXPECT_EQ(got[0].ConnSetName, L"MNU");
  EXPECT_EQ(got[0].xData, L"xData {\r\n\tKind = \"a:b\";\r\n}\r\n");  // the embedded tree is named "xData"
  EXPECT_EQ(got[1].GetData<tTextData>()->Text, station.GetData<tTextData>()->Text);
  ASSERT_TRUE(got[1].SubElements);
  const tSymbol& sub = got[1].SubElements->Symbols[0];
  EXPECT_EQ(GetFixedText(sub.GetData<tRadiatorData>()->Text1), L"Typ 22");
  EXPECT_EQ(GetFixedText(sub.GetData<tRadiatorData>()->Text14), L"MNU");
  EXPECT_EQ(sub.GetData<tRadiatorData>()->Int9, 7);
  EXPECT_EQ(sub.GetData<tRadiatorData>()->Dbl13, 55.5);
  EXPECT_EQ(sub.LoopMode[1], 2);
  EXPECT_FALSE(sub.Props);
  EXPECT_EQ(GetFixedNarrow(got[2].GetData<tFHManifoldData>()->Text7, 33), L"Verteiler Küche");
  EXPECT_EQ(got[2].GetData<tFHManifoldData>()->Int13to15[2], 4);
  // The counterpart of the radiator: a height of 450 on the manifold does come back, so dropping
  // the height depends on the kind of symbol.
  ASSERT_TRUE(got[2].Props);
  EXPECT_EQ(got[2].Props->Height, 450);
  ASSERT_EQ(back.filer.UsageUnits.GetSize(), 1);
  EXPECT_EQ(back.filer.UsageUnits[0].Name, L"Wohnung 1");
}

// A scheme text read by ReadFromString leaves out exactly what the host
// keeps; the host's values stay as they were.
TEST_F(SgFileFormatTest, SchemeTextKeepsTheHostsOwnValues) {
  CHostedScheme s(NetHeating, 1, 1);
  s.filer.GetStorey(0).Height = 2800;
  s.filer.GetStrangData(0).VLTemp = 70.0;
  s.filer.GetStrangData(0).SingleMixed = 1;
  tSymbol& radiator = s.filer.GetSymbol(tSymbolPos(0, 0, SideRight, 0));
  radiator.SetBlockName(L"Radiator_0");
  radiator.ConnSetName = L"VHK";
  CString text;
  ASSERT_TRUE(s.filer.WriteToString(text));

  // The receiving host gets the same shape, one storey and one riser, but other names and another
  // height. Each check below can thus tell a kept value from one that was read.
  CHostedScheme other(NetHeating, 1, 1);
  other.filer.GetStorey(0).Name = L"Eingang";
  other.filer.GetStorey(0).Height = 2500;
  other.filer.GetStrangData(0).Name = L"Nord";
  ASSERT_EQ(other.filer.ReadFromString(text, NetHeating), 1) << SgFilerLastError().GetString();
  EXPECT_EQ(other.host.storeys[0].Name, L"Eingang");
  EXPECT_EQ(other.host.storeys[0].Height, 2500);
  EXPECT_EQ(other.host.risers[0].Name, L"Nord");
  // The source had 70.0 and this riser was never given a temperature, so 0.0 means the value did
  // not travel with the text. SingleMixed did travel, which shows that the riser record was read
  // all the same.
  EXPECT_EQ(other.host.risers[0].VLTemp, 0.0);
  EXPECT_EQ(other.host.risers[0].SingleMixed, 1);
  EXPECT_EQ(other.host.storeys[0].Strangs[0].Sides[SideRight].Symbols[0].ConnSetName, L"");

  // The same scheme from a whole file brings them all back.
  ASSERT_TRUE(s.filer.WriteToFile(PathOf("h.scheme")));
  // The same receiver is used again, so the names and the height it kept a moment ago must now
  // give way to those in the file.
  ASSERT_EQ(other.filer.ReadFromFile(PathOf("h.scheme"), NetHeating), 1);
  EXPECT_EQ(other.host.storeys[0].Name, L"Erdgeschoss");
  EXPECT_EQ(other.host.storeys[0].Height, 2800);
  EXPECT_EQ(other.host.risers[0].Name, L"1. Strang");
  EXPECT_EQ(other.host.risers[0].VLTemp, 70.0);
  EXPECT_EQ(other.host.storeys[0].Strangs[0].Sides[SideRight].Symbols[0].ConnSetName, L"VHK");
}

TEST_F(SgFileFormatTest, ReadReplacesTheHostsStoreysAndRisers) {
  // Three storeys with four risers, a symbol in the far corner and a page setting: each must
  // vanish when the one-storey file is read, or the result would be a mixture of both schemes.
  CHostedScheme big(NetGas, 3, 4);
  big.filer.GetSymbol(tSymbolPos(2, 3, SideLeft, 0)).SetBlockName(L"G_HAE");
  big.filer.Settings.PageInd = 2;

  CHostedScheme small(NetGas, 1, 1);
  small.filer.GetSymbol(tSymbolPos(0, 0, SideRight, 0)).SetBlockName(L"GasMeter");
  ASSERT_TRUE(small.filer.WriteToFile(PathOf("small.scheme")));

  ASSERT_EQ(big.filer.ReadFromFile(PathOf("small.scheme"), NetGas), 1);
  EXPECT_EQ(big.host.storeys.GetSize(), 1);
  EXPECT_EQ(big.host.risers.GetSize(), 1);
  ASSERT_EQ(big.host.storeys[0].Strangs.GetSize(), 1);
  EXPECT_EQ(big.host.storeys[0].Strangs[0].Sides[SideLeft].GetSymbolCount(), 0);
  EXPECT_EQ(big.host.storeys[0].Strangs[0].Sides[SideRight].Symbols[0].BlockName, L"GasMeter");
  // The page index was 2 before the read and the small scheme never set one. Settings are thus
  // reset on reading, and -1 stands for no page chosen.
  EXPECT_EQ(big.filer.Settings.PageInd, -1);
}

TEST_F(SgFileFormatTest, OldFilesAreUpgraded) {
  // Drinking water without "Version": millimetres become metres and the
  // house connection is placed.
  const char* water =
      "Root { NetType = \"0\"; Storey { Strang { L { 0 { B = \"S_461\"; Section0 { Length = \"2500\"; } } } } }"
      " StrangData { MediumKeys = \"TWK:TWW\"; Section { Length = \"3000\"; } }"
      " ConsumUnit { Id = \"4\"; } UsageUnit = \"7:Laden\"; }";
  // The old forms in this text are the short leaf "B" for the block name, a "ConsumUnit" node and
  // a "UsageUnit" leaf directly under the root. Lengths go from 2500 to 2.5 and from 3000 to 3.0,
  // both in the symbol's section and in the riser's.
  CHostedScheme w(NetSanitary);
  ASSERT_EQ(w.filer.ReadFromString(CString(water), NetSanitary), 1) << SgFilerLastError().GetString();
  const tSymbolList& left = w.host.storeys[0].Strangs[0].Sides[SideLeft].Symbols;
  // One symbol was in the text and two are found: the house connection takes place 0 and S_461
  // moves to 1. The Ids must follow the new places, since they are checked against the list
  // positions.
  ASSERT_EQ(left.GetSize(), 2);
  EXPECT_EQ(left[0].BlockName, L"HouseConnection");
  EXPECT_EQ(left[0].Id, 0);
  EXPECT_EQ(left[1].BlockName, L"S_461");
  EXPECT_EQ(left[1].Id, 1);
  EXPECT_DOUBLE_EQ(left[1].Section0.Length, 2.5);
  EXPECT_DOUBLE_EQ(w.host.risers[0].Section.Length, 3.0);
  EXPECT_EQ(w.host.risers[0].MaxPipeType, 16);
  // The two old spellings end up in one list, the node with Id 4 first and the leaf "7:Laden"
  // second. Their Ids are kept and not renumbered.
  ASSERT_EQ(w.filer.UsageUnits.GetSize(), 2);
  EXPECT_EQ(w.filer.UsageUnits[0].Id, 4);
  EXPECT_EQ(w.filer.UsageUnits[1].Id, 7);
  EXPECT_EQ(w.filer.UsageUnits[1].Name, L"Laden");
  // A missing "Version" counts as version 0, the same as the explicit "0" in the next text.
  EXPECT_EQ(w.filer.VersionRead, 0);

  // A water heater in storey 0 takes the house connection after it.
  const char* heater =
      "Root { NetType = \"0\"; Version = \"0\"; Storey { Strang { R { 0 { BlockName = \"WWB_Direkt\"; }"
      " 1 { BlockName = \"S_461\"; } } } } StrangData { } }";
  // The document is reused, so the symbols of the previous text must be gone; the empty left side
  // checked below confirms it. On the right the heater stays at 0, the house connection goes to 1
  // and S_461 moves from 1 to 2.
  ASSERT_EQ(w.filer.ReadFromString(CString(heater), NetSanitary), 1);
  const tSymbolList& right = w.host.storeys[0].Strangs[0].Sides[SideRight].Symbols;
  ASSERT_EQ(right.GetSize(), 3);
  EXPECT_EQ(right[1].BlockName, L"HouseConnection");
  EXPECT_EQ(right[1].Id, 1);
  EXPECT_EQ(right[2].Id, 2);
  EXPECT_EQ(w.host.storeys[0].Strangs[0].Sides[SideLeft].GetSymbolCount(), 0);

  // Heating of version 1: the main manifold before the tank, tees where a
  // side feeds more than one symbol.
  const char* heating =
      "Root { NetType = \"1\"; Version = \"1\"; Storey { Strang {"
      " L { 0 { BlockName = \"X_TE_SIB_V\"; ConnMode = \"0\"; } 1 { BlockName = \"H_701\"; ConnMode = \"0\"; } }"
      " R { 0 { BlockName = \"H_PUMPE\"; ConnMode = \"2\"; } 1 { BlockName = \"H_701\"; ConnMode = \"2\"; } } } }"
      " StrangData { } Settings { LabelRadiators = \"0\"; } }";
  CHostedScheme h(NetHeating);
  ASSERT_EQ(h.filer.ReadFromString(CString(heating), NetHeating), 1) << SgFilerLastError().GetString();
  const tStrang& entry = h.host.storeys[0].Strangs[0];
  // Two symbols on the left become four: the tee, the main manifold, the tank and H_701, whose Id
  // goes from 1 to 3. The right side gains only its tee and grows from two to three, so the
  // manifold is inserted once, on the side of the tank.
  ASSERT_EQ(entry.Sides[SideLeft].GetSymbolCount(), 4);
  EXPECT_EQ(entry.Sides[SideLeft].Symbols[0].BlockName, L"TPeace3");
  EXPECT_EQ(entry.Sides[SideLeft].Symbols[1].BlockName, L"H_MainManifold");
  EXPECT_EQ(entry.Sides[SideLeft].Symbols[2].BlockName, L"X_TE_SIB_V");
  EXPECT_EQ(entry.Sides[SideLeft].Symbols[3].Id, 3);
  ASSERT_EQ(entry.Sides[SideRight].GetSymbolCount(), 3);
  EXPECT_EQ(entry.Sides[SideRight].Symbols[0].BlockName, L"TPeace5");
  EXPECT_EQ(entry.Sides[SideRight].Symbols[0].ConnMode, 5);
  // The old leaf "LabelRadiators" is carried over into DrawSymbolLabels.
  EXPECT_EQ(h.filer.Settings.DrawSymbolLabels, 0);
}

// Bad input: the reason is told and the open scheme stays as it was.
TEST_F(SgFileFormatTest, BadInputLeavesTheOpenSchemeUnchanged) {
  CHostedScheme s(NetHeating);
  MakeHeatingScheme(s);
  // A setting away from its default makes the comparison sensitive to settings that a failed read
  // might reset, besides storeys and symbols.
  s.filer.Settings.PageInd = 3;
  ASSERT_TRUE(s.filer.WriteToFile(PathOf("before.scheme")));
  const std::string before = ReadBytes(dir / "before.scheme");

  // Four bytes per level give about 2.6 million open nodes. A reader recursing without a limit
  // would run out of stack, so it has to refuse the depth with a message.
  std::string nested;
  while (nested.size() < 10u * 1024 * 1024) nested += "a { ";
  const std::string good(kHeatingScheme);
  // Changes the first occurrence only, in a fresh copy of the good text, so each case differs from
  // a valid scheme in one spot. "0 {" first matches the symbol node, and "3" in quotes first
  // matches the version. A pattern that isn't found makes replace throw std::out_of_range.
  auto replaced = [&](const std::string& from, const std::string& to) {
    std::string t = good;
    t.replace(t.find(from), from.size(), to);
    return t;
  };
  struct Case {
    const char* what;
    std::string text;
    const wchar_t* reason;  // part of SgFilerLastError
  };
  const Case cases[] = {
      {"not a tree", "this is no scheme at all", L"line"},
      {"truncated", good.substr(0, good.size() / 2), L""},
      {"deeply nested", "Root { NetType = \"1\"; " + nested, L"nested"},
      {"version 4", replaced("\"3\"", "\"4\""), L"höheren Programmversion"},
      {"wrong net type", replaced("NetType = \"1\"", "NetType = \"2\""), L"unpassendes Strangschema"},
      {"symbol name", replaced("0 {", "Nummer {"), L"Nummer"},
      {"negative Id", replaced("0 {", "\"-1\" {"), L"-1"},
      {"Dim with one value", replaced("BlockName = \"H_701\";", "BlockName = \"H_701\"; Section0 { Dim = \"20\"; }"),
       L"Dim"},
      {"LoopMode no number", replaced("BlockName = \"H_701\";", "BlockName = \"H_701\"; LoopMode = \"x:1\";"),
       L"LoopMode"},
  };
  // One document goes through all the cases, so damage done by one bad file would also show in the
  // comparisons after it.
  for (const Case& c : cases) {
    // The text goes out as plain single bytes without a mark, unlike the files the writer makes.
    // The reasons expected for version and net type show that such a file is parsed and is not
    // turned away for its encoding.
    WriteBytes(dir / "bad.scheme", c.text);
    EXPECT_EQ(s.filer.ReadFromFile(PathOf("bad.scheme"), NetHeating), 0) << c.what;
    EXPECT_FALSE(SgFilerLastError().IsEmpty()) << c.what;
    EXPECT_GE(SgFilerLastError().Find(c.reason), 0) << c.what << ": " << CStringA(SgFilerLastError()).GetString();
    // The state is compared by writing the scheme out again, which covers whatever the file format
    // holds without checking field by field.
    ASSERT_TRUE(s.filer.WriteToFile(PathOf("after.scheme")));
    EXPECT_EQ(ReadBytes(dir / "after.scheme"), before) << c.what;
  }
  EXPECT_EQ(s.filer.ReadFromString(L"", NetHeating), 0);
}

TEST_F(SgFileFormatTest, LongTextsAreCutAndStaleHandlesDropped) {
  // Longer than any of the fixed text fields it is put into. The fields after it must still get
  // their own values, so cutting must not shift the rest of the record.
  const std::string longText(100, 'x');
  const std::string text =
      "Root { NetType = \"1\"; Version = \"3\"; Storey { Strang { L { 0 {"
      " BlockName = \"Radiator_0\"; Hdl2d = \"7FFF\"; RadiatorData = \"" +
      longText + ":b:1:2:c:d:e:3:4:5:6:1.5:2.5:" + longText +
      ":f\"; }"
      " 1 { BlockName = \"FHManifold\"; FHManifoldData = \"1:2:3:4:5:6:" +
      longText + ":" + longText + ":" + longText +
      ":7:8:9:10:11:12\"; } } } }"
      " StrangData { } }";
  CHostedScheme s(NetHeating);
  ASSERT_EQ(s.filer.ReadFromString(CString(text.c_str()), NetHeating), 1) << SgFilerLastError().GetString();
  const tSymbolList& left = s.host.storeys[0].Strangs[0].Sides[SideLeft].Symbols;
  // The number in a member name is its position in the colon-separated record: the 1st and 14th
  // values are the long texts, the 11th is 6 and the 15th is "f".
  const tRadiatorData& r = *left[0].GetData<tRadiatorData>();
  EXPECT_EQ(GetFixedText(r.Text1).GetLength(), 15);
  EXPECT_EQ(GetFixedText(r.Text14).GetLength(), 4);
  EXPECT_EQ(GetFixedText(r.Text15), L"f");
  EXPECT_EQ(r.Int11, 6);
  EXPECT_EQ(left[0].Hdl2d, L"");  // no drawing holds the object
  const tFHManifoldData& f = *left[1].GetData<tFHManifoldData>();
  // Of the 100 characters, 32, 19 and 79 are left, each field being cut to its own size. The 15th
  // value, 12, still lands in the last element of Int13to15.
  EXPECT_EQ(GetFixedNarrow(f.Text7, sizeof f.Text7).GetLength(), 32);
  EXPECT_EQ(GetFixedNarrow(f.Text8, sizeof f.Text8).GetLength(), 19);
  EXPECT_EQ(GetFixedNarrow(f.Text9, sizeof f.Text9).GetLength(), 79);
  EXPECT_EQ(f.Int13to15[2], 12);
}

// Every setting away from its default comes back; the forms of each net
// stay with their net.
TEST_F(SgFileFormatTest, SettingsRoundTripPerNetType) {
  // One filled record serves all four nets, including values that belong to only one of them. This
  // way the loop sees both that a net keeps its own values and that it drops those of the others.
  tSchemeSettings set;
  set.ActualStrangInd = 2;
  set.StrangConnMode = 1;
  set.MatIndStarr = 3;
  set.MatIndFlex = 4;
  set.MaterialList = L"Kupfer:Stahl";
  set.DeactivatedList = L"PE";
  set.ModuleConfig = L"cfg";
  set.CatId = L"K1";
  set.CatManufacturer = L"Hersteller";
  set.SymbolDist = 0.8;
  set.LabelTextHeight = 2.5;
  set.LabelFloorHeight = 1200.0;
  set.DrawSheetFormat = 0;
  set.DrawSymbolLabels = 0;
  set.ConnectToSupplyChain = 1;
  set.PageInd = 0;
  set.StrangMaterial.Length = 4.0;
  set.KellerMaterial.Dim[2] = 15;
  set.StrangLabel = L"Eigenes";
  set.GlobalArmatures.Add(L"Armature {\r\n\tName = \"KFR\";\r\n}\r\n");
  set.LastArmaturesId = 7;
  set.TraceDistTW = 100;
  set.LoopConnection = 1;
  set.Einbauart = L"WHA";
  set.StrangCircValveType = 2;
  set.StoreyCircValveType = 0;
  set.STRV = L"Ventil {\r\n\tTyp = \"1\";\r\n}\r\n";
  set.TSTRV = L"Ventil {\r\n\tTyp = \"2\";\r\n}\r\n";
  set.SewerBranch = 1;
  set.SewerConnPos = 1;
  set.HorTraceDist = 60;
  set.HeatingSTRV = L"a\tb";
  set.STRVSettings = L"x";

  for (ENetType net : {NetSanitary, NetHeating, NetGas, NetSewerage}) {
    CHostedScheme s(net);
    s.filer.Settings = set;
    CString text;
    ASSERT_TRUE(s.filer.WriteToString(text));
    CHostedScheme back(net);
    ASSERT_EQ(back.filer.ReadFromString(text, net), 1) << SgFilerLastError().GetString();
    const tSchemeSettings& got = back.filer.Settings;
    // An untouched record supplies the defaults for values the net doesn't keep, so these checks
    // hold even when a default changes. The literals further down, such as 2 for SewerBranch and
    // 40 for HorTraceDist, would have to be adapted.
    const tSchemeSettings fresh;
    EXPECT_EQ(got.ActualStrangInd, 2);
    EXPECT_EQ(got.MatIndFlex, 4);
    EXPECT_EQ(got.MaterialList, L"Kupfer:Stahl");
    EXPECT_EQ(got.CatManufacturer, L"Hersteller");
    EXPECT_EQ(got.SymbolDist, 0.8);
    EXPECT_EQ(got.LabelFloorHeight, 1200.0);
    EXPECT_EQ(got.DrawSymbolLabels, 0);
    EXPECT_EQ(got.PageInd, 0);
    EXPECT_EQ(got.StrangMaterial.Length, 4.0);
    EXPECT_EQ(got.KellerMaterial.Dim[2], 15);
    EXPECT_EQ(got.StrangLabel, L"Eigenes");
    ASSERT_EQ(got.GlobalArmatures.GetSize(), 1);
    EXPECT_EQ(got.GlobalArmatures[0], set.GlobalArmatures[0]);
    EXPECT_EQ(got.LastArmaturesId, 7);
    const bool water = net == NetSanitary, heating = net == NetHeating, sewer = net == NetSewerage;
    EXPECT_EQ(got.TraceDistTW, water ? 100 : fresh.TraceDistTW) << net;
    EXPECT_EQ(got.Einbauart, water ? set.Einbauart : fresh.Einbauart) << net;
    EXPECT_EQ(got.StoreyCircValveType, water ? 0 : 1) << net;
    EXPECT_EQ(got.STRV, water ? set.STRV : CString()) << net;
    EXPECT_EQ(got.TSTRV, water ? set.TSTRV : CString()) << net;
    EXPECT_EQ(got.SewerBranch, sewer ? 1 : 2) << net;
    EXPECT_EQ(got.SewerConnPos, sewer ? 1 : 0) << net;
    EXPECT_EQ(got.HorTraceDist, heating ? 60 : 40) << net;
    EXPECT_EQ(got.HeatingSTRV, heating ? L"a;b" : L"") << net;  // tabs become ';'
    EXPECT_EQ(got.STRVSettings, heating ? L"x" : L"") << net;
  }

  // Without a material list the material indices are not kept.
  CHostedScheme s(NetGas);
  // MaterialList is left alone here, whereas the loop above set it and got MatIndFlex back as 4.
  // Reading the text into the same document must replace the 5 with -1.
  s.filer.Settings.MatIndStarr = 5;
  CString text;
  ASSERT_TRUE(s.filer.WriteToString(text));
  ASSERT_EQ(s.filer.ReadFromString(text, NetGas), 1);
  EXPECT_EQ(s.filer.Settings.MatIndStarr, -1);
}

// A handle of an object of the working drawing stays.
TEST_F(SgFileFormatTest, HandleOfADrawnObjectStays) {
  AcDbDatabase db;
  AcDbDatabase* saved = acdbHostApplicationServices()->workingDatabase();
  // Handles are looked up in the working database, so the drawing with the line must be the
  // current one while the scheme is read. The previous one is remembered to be put back.
  acdbHostApplicationServices()->setWorkingDatabase(&db);
  AcDbBlockTableRecord* ms = nullptr;
  ASSERT_EQ(acdbOpenObject(ms, db.modelSpaceId(), AcDb::kForWrite), Acad::eOk);
  AcDbObjectId line;
  AcDbLine* entity = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0));
  // Once appended, the line belongs to the database. The pointer must then be closed and not
  // deleted, and the same goes for the block table record opened for writing.
  ASSERT_EQ(ms->appendAcDbEntity(line, entity), Acad::eOk);
  entity->close();
  ms->close();
  // The database assigns the handle when the line is appended, so it can't be written into the
  // scheme text as a constant.
  const CString handle(line.handle().ascii());
  const CString text =
      L"Root { NetType = \"2\"; Version = \"3\"; Storey { Strang { L { 0 { BlockName = \"G_HAE\";"
      L" Hdl2d = \"" +
      handle + L"\"; } 1 { BlockName = \"G_GS\"; Hdl2d = \"0\"; } } } } StrangData { } }";
  CHostedScheme s(NetGas);
  const int read = s.filer.ReadFromString(text, NetGas);
  // Put back before the ASSERT, since a failing ASSERT returns at once and db, a local object,
  // would be destroyed while still being the working database.
  acdbHostApplicationServices()->setWorkingDatabase(saved);
  ASSERT_EQ(read, 1) << SgFilerLastError().GetString();
  EXPECT_EQ(s.host.storeys[0].Strangs[0].Sides[SideLeft].Symbols[0].Hdl2d, handle);
  // "0" names no object and is dropped to an empty text, while the handle of the line next to it
  // is kept character for character.
  EXPECT_EQ(s.host.storeys[0].Strangs[0].Sides[SideLeft].Symbols[1].Hdl2d, L"");
}

}  // namespace

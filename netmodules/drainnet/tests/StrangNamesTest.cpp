// The stack, storey and room names: the name file written as UTF-8 and read back by Python, the
// bytes of either encoding decoded, the merge rules of the file's blocks, and the names dialog
// driven by a script (new name, rename, save, cancel, load, text into the drawing).
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <afx/ui/driver.h>

#include "ForwardingCadWrapper.h"
#include "DrainHostFixture.h"
#include "drainnet/AwMainDialogs.h"
#include "drainnet/CBenennungsListen.h"

namespace {

std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
}

// The names of one list in its order, '|' between them.
CString Names(const CBenennungsListen& lists, int list) {
  CString joined;
  for (const auto& [number, entry] : lists.list(list)) {
    if (!joined.IsEmpty()) joined += L'|';
    joined += entry->name;
  }
  return joined;
}

CStringArray Lines(std::initializer_list<const wchar_t*> texts) {
  CStringArray lines;
  for (const wchar_t* t : texts) lines.Add(t);
  return lines;
}

void Fill(CBenennungsListen& lists, int list, std::initializer_list<const wchar_t*> names) {
  for (const wchar_t* name : names) AddBenennungName(lists, list, name);
}

// The hand-written file of stacks S1, S2, storeys EG, "1. OG" and rooms Bad, Küche.
const char kExpectedFile[] =
    "Vexaro Str\xC3\xA4nge/Geschosse/R\xC3\xA4ume\r\n"
    "STRAENGE:\r\nS1\r\nS2\r\nENDE_STRAENGE:\r\n"
    "GESCHOSSE:\r\nEG\r\n1. OG\r\nENDE_GESCHOSSE:\r\n"
    "RAEUME:\r\nBad\r\nK\xC3\xBC"
    "che\r\nENDE_RAEUME:\r\n";

}  // namespace

class AwStrangFile : public DrainHostFixture {};

TEST_F(AwStrangFile, SavedNamesAreTheHandWrittenUtf8FileAndLoadBackNumberedFromOne) {
  CBenennungsListen lists;
  Fill(lists, 0, {L"S1", L"S2"});
  Fill(lists, 1, {L"EG", L"1. OG"});
  Fill(lists, 2, {L"Bad", L"Küche"});
  const std::string path = tempFile("Strangbezeichnungen.str");
  CString why;
  ASSERT_TRUE(WriteStrangFile(CString(path.c_str()), lists, &why)) << why.ToUtf8();
  EXPECT_EQ(ReadBytes(path), std::string(kExpectedFile));
  // An independent reader takes it as UTF-8 with CR LF line ends.
  const std::string python = Output(
      "/usr/bin/python3 -c \"import sys; t=open(sys.argv[1], encoding='utf-8', "
      "newline='').read(); print(t.split('\\r\\n')[11], len(t.split('\\r\\n')))\" '" +
      path + "'");
  EXPECT_EQ(python,
            "K\xC3\xBC"
            "che 14\n");

  CStringArray lines;
  ASSERT_TRUE(ReadStrangFile(CString(path.c_str()), lines));
  CBenennungsListen loaded;
  EXPECT_EQ(MergeStrangFileLines(loaded, lines), 6);
  EXPECT_EQ(Names(loaded, 0), L"S1|S2");
  EXPECT_EQ(Names(loaded, 1), L"EG|1. OG");
  EXPECT_EQ(Names(loaded, 2), L"Bad|Küche");
  ASSERT_NE(FindBenennungEntryByName(loaded, 2, L"Küche"), nullptr);
  EXPECT_EQ(FindBenennungEntryByName(loaded, 2, L"Küche")->number, 2);
  EXPECT_EQ(FindBenennungEntryByName(loaded, 0, L"S1")->number, 1);
  // Loading the same names again adds nothing and renumbers nothing.
  EXPECT_EQ(MergeStrangFileLines(loaded, lines), 0);
  EXPECT_EQ(Names(loaded, 2), L"Bad|Küche");
  EXPECT_EQ(FindBenennungEntryByName(loaded, 2, L"Küche")->number, 2);
}

TEST_F(AwStrangFile, BytesOfEitherEncodingDecodeAndOthersAreRefused) {
  struct Case {
    const char* what;
    std::string bytes;
    bool read;
  } cases[] = {
      {"UTF-8",
       "RAEUME:\nGeschoss S\xC3\xBC"
       "d\n",
       true},
      {"UTF-8 with byte-order mark",
       "\xEF\xBB\xBFRAEUME:\r\nGeschoss S\xC3\xBC"
       "d\r\n",
       true},
      {"Windows-1252",
       "RAEUME:\r\nGeschoss S\xFC"
       "d\r\n",
       true},
      {"a NUL byte", std::string("RAEUME:\nGeschoss S\0d\n", 21), false},
      {"larger than the limit", std::string(kAwStrangFileMaxBytes + 1, 'a'), false},
  };
  for (const Case& c : cases) {
    CStringArray lines;
    lines.Add(L"kept");
    EXPECT_EQ(DecodeStrangFileBytes(c.bytes, lines), c.read) << c.what;
    if (!c.read) {
      EXPECT_EQ(lines.GetSize(), 1) << c.what;
      continue;
    }
    ASSERT_EQ(lines.GetSize(), 2) << c.what;
    EXPECT_EQ(lines[0], L"RAEUME:") << c.what;
    EXPECT_EQ(lines[1], L"Geschoss Süd") << c.what;
  }
  // A missing file is not read.
  CStringArray lines;
  EXPECT_FALSE(ReadStrangFile(CString(tempFile("none.str").c_str()), lines));
}

TEST_F(AwStrangFile, BlocksMergeByTheirMarkers) {
  struct Case {
    const char* what;
    CStringArray lines;
    const wchar_t* stacks;
    const wchar_t* storeys;
    const wchar_t* rooms;
  } cases[] = {
      {"a block without its end marker takes the rest",
       Lines({L"GESCHOSSE:", L"EG", L"ENDE_STRAENGE:", L"RAEUME:", L"Bad"}), L"", L"EG|ENDE_STRAENGE:|RAEUME:|Bad",
       L""},
      {"markers in another case are ignored outside a block",
       Lines({L"straenge:", L"S9", L"Straenge:", L"S8", L"STRAENGE:", L"S1", L"ENDE_STRAENGE:", L"S7"}), L"S1", L"",
       L""},
      {"empty lines and the header are skipped, twice the same name once",
       Lines({L"Vexaro Stränge/Geschosse/Räume", L"", L"RAEUME:", L"", L"Bad", L"Bad", L"ENDE_RAEUME:"}), L"", L"",
       L"Bad"},
      {"an end marker in another case is a name", Lines({L"STRAENGE:", L"ende_straenge:", L"S1"}), L"ende_straenge:|S1",
       L"", L""},
  };
  for (Case& c : cases) {
    CBenennungsListen lists;
    MergeStrangFileLines(lists, c.lines);
    EXPECT_EQ(Names(lists, 0), c.stacks) << c.what;
    EXPECT_EQ(Names(lists, 1), c.storeys) << c.what;
    EXPECT_EQ(Names(lists, 2), c.rooms) << c.what;
  }
  // Names the lists hold keep their numbers; new ones come after the highest.
  CBenennungsListen lists;
  AddBenennungEntry(lists, 1, L"EG", 4);
  MergeStrangFileLines(lists, Lines({L"GESCHOSSE:", L"KG", L"EG"}));
  EXPECT_EQ(FindBenennungEntryByName(lists, 1, L"EG")->number, 4);
  EXPECT_EQ(FindBenennungEntryByName(lists, 1, L"KG")->number, 5);
}

// ---- the dialog

namespace {

// The host with the texts placed into the drawing recorded.
class TextRecordingHost : public ForwardingCadWrapper {
 public:
  using ForwardingCadWrapper::ForwardingCadWrapper;
  void placeTextOnLayer(const CString& text, const CString& layer) override { placed.push_back(text + L"@" + layer); }
  std::vector<CString> placed;
};

class HostWrapperScope {
 public:
  HostWrapperScope() : host(CadInterface::Get()), m_real(CadInterface::Get()) { CadInterface::Set(&host); }
  ~HostWrapperScope() { CadInterface::Set(m_real); }
  HostWrapperScope(const HostWrapperScope&) = delete;
  HostWrapperScope& operator=(const HostWrapperScope&) = delete;
  TextRecordingHost host;

 private:
  CADWrapper* m_real;
};

}  // namespace

class AwStraengeDialogTest : public DrainHostFixture {
 protected:
  void SetUp() override {
    DrainHostFixture::SetUp();
    if (HasFatalFailure()) return;
    m_scope.emplace(driver);
    m_config.emplace();
    driver.SetStrict();
  }
  void TearDown() override {
    m_config.reset();
    m_scope.reset();
    DrainHostFixture::TearDown();
  }
  C12056Config& config() { return m_config->config; }

  CScriptedDriver driver;
  std::optional<CUserInteractionDriverScope> m_scope;
  std::optional<AwConfigScope> m_config;
};

TEST_F(AwStraengeDialogTest, NewNameSavedDroppedByCancelAndLoadedAgain) {
  const CString path(tempFile("names.str").c_str());
  using D = CStraengeDialog;
  driver.ExpectDialog(D::IDD)
      .Choose(D::IDC_TABS, 1)
      .Press(D::IDC_NEW)
      .SetText(D::IDC_EDIT, L"Geschoss Süd")
      .Press(D::IDC_SAVE)
      .PickFile(path)
      .Press(IDCANCEL);
  EXPECT_EQ(EditStraenge(nullptr), IDCANCEL);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
  // Cancel dropped the name; the file holds it in the storeys' block.
  EXPECT_EQ(Names(config().namingLists, 1), L"");
  EXPECT_NE(ReadBytes(path.ToUtf8())
                .find("GESCHOSSE:\r\nGeschoss S\xC3\xBC"
                      "d\r\nENDE_GESCHOSSE:"),
            std::string::npos);

  // Loaded into lists that hold another storey, after discarding them: numbered from 1; OK keeps it.
  AddBenennungName(config().namingLists, 1, L"KG");
  driver.ExpectDialog(D::IDD)
      .Press(D::IDC_LOAD)
      .PickFile(path)
      .Answer(IDYES, L"Alle aktuellen Einträge verwerfen?")
      .Press(IDOK);
  EXPECT_EQ(EditStraenge(nullptr), IDOK);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
  EXPECT_EQ(Names(config().namingLists, 1), L"Geschoss Süd");
  EXPECT_EQ(FindBenennungEntryByName(config().namingLists, 1, L"Geschoss Süd")->number, 1);
  // OK stored the lists in the drawing.
  CBenennungsListen stored;
  LoadBenennungen(stored);
  EXPECT_EQ(Names(stored, 1), L"Geschoss Süd");

  // A file that is no text leaves the lists as they are.
  const std::string binary = tempFile("binary.str");
  WriteBytes(binary, std::string("GESCHOSSE:\0X\n", 13));
  driver.ExpectDialog(D::IDD)
      .Press(D::IDC_LOAD)
      .PickFile(CString(binary.c_str()))
      .Answer(IDOK, L"Datei konnte nicht gelesen werden.")
      .Press(IDOK);
  EXPECT_EQ(EditStraenge(nullptr), IDOK);
  EXPECT_EQ(Names(config().namingLists, 1), L"Geschoss Süd");
}

TEST_F(AwStraengeDialogTest, LabelPlacesTheChosenNameOnTheTextLayerAndRefusesAnEmptyOne) {
  HostWrapperScope wrapper;
  ASSERT_NE(cad->storeStringVariable(CADWrapper::MODULE_ABWASSER, L"LAYER_AW_TEXT", L"AW_TEXT_TEST", 2), 0);
  AddBenennungName(config().namingLists, 0, L"S1");
  AddBenennungName(config().namingLists, 0, L"S2");
  using D = CStraengeDialog;
  driver.ExpectDialog(D::IDD)
      .Press(D::IDC_LABEL)
      .Answer(IDOK, L"Wählen Sie zuerst einen Text aus der Liste.")
      .Choose(D::IDC_NAMES, 1)
      .Press(D::IDC_LABEL)
      .Press(D::IDC_CHANGE)
      .SetText(D::IDC_EDIT, L"")
      .Press(D::IDC_LABEL)
      .Answer(IDOK, L"Wählen Sie zuerst einen Text aus der Liste.")
      .Press(IDCANCEL);
  EXPECT_EQ(EditStraenge(nullptr), IDCANCEL);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
  ASSERT_EQ(wrapper.host.placed.size(), 1u);
  EXPECT_EQ(wrapper.host.placed[0], L"S2@AW_TEXT_TEST");
}

// Through the host itself: the user picks the point, the name stands there as a text on the text
// layer of the saved drawing (read by ezdxf); a cancelled pick adds no text.
TEST_F(AwStraengeDialogTest, LabelWritesTheNameIntoTheDrawingAtThePickedPoint) {
  ASSERT_NE(cad->storeStringVariable(CADWrapper::MODULE_ABWASSER, L"LAYER_AW_TEXT", L"AW_TEXT_TEST", 2), 0);
  AddBenennungName(config().namingLists, 0, L"S1");
  AddBenennungName(config().namingLists, 0, L"Strang Süd");
  using D = CStraengeDialog;
  driver.ExpectDialog(D::IDD)
      .Choose(D::IDC_NAMES, 1)
      .Press(D::IDC_LABEL)
      .PickPoint(1200.0, 350.0)
      .In(D::IDD)
      .Choose(D::IDC_NAMES, 0)
      .Press(D::IDC_LABEL)
      .CancelPick()
      .In(D::IDD)
      .Press(IDCANCEL);
  EXPECT_EQ(EditStraenge(nullptr), IDCANCEL);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
  ASSERT_TRUE(saveAndReopen("labelled.dxf"));
  if (!HaveEzdxf()) GTEST_SKIP() << "python3-ezdxf is not installed: the drawing is not read by ezdxf";
  const std::string texts = Output(
      "/usr/bin/python3 -c \"import sys, ezdxf\n"
      "for t in ezdxf.readfile(sys.argv[1]).modelspace().query('TEXT'):\n"
      "    p = t.dxf.insert\n"
      "    print(t.dxf.text, t.dxf.layer, '%.0f %.0f' % (p.x, p.y), '%.1f' % t.dxf.height)\n"
      "\" " +
      tempFile("labelled.dxf"));
  // 2.5 mm on paper at the default 1:50 in a drawing of millimetres: 125.
  EXPECT_EQ(texts,
            "Strang S\xC3\xBC"
            "d AW_TEXT_TEST 1200 350 125.0\n");
}

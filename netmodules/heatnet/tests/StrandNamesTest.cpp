// Strand and storey names: the strand-name file read and saved (header, sections, merge, bytes in
// Windows-1252 with CR LF, against hand-made files), and the strands dialog worked as a user works
// it in the host: new names, Enter while editing, tabs, save, load, assign and query on a captured
// network; a picture of both dialogs for review.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <afx/ui/driver.h>
#include <draw2d/CairoBackend.h>

#include "HzEntryFixture.h"
#include "heatnet/HzStraengeDialog.h"
#include "netmodel/CHzRodevuze.h"
#include "netmodel/vxNetTeilstrecke.h"

namespace {

// "Vexaro Stränge/Geschosse/Räume" in Windows-1252 (ä = E4).
const std::string kHeader = "Vexaro Str\xE4nge/Geschosse/R\xE4ume";

std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
}

std::vector<std::string> Utf8(const CStringArray& list) {
  std::vector<std::string> out;
  for (INT_PTR i = 0; i < list.GetSize(); ++i) out.push_back(list[i].ToUtf8());
  return out;
}

using Names = std::vector<std::string>;

struct ParseCase {
  const char* what;
  std::string bytes;
  HzStrandFileRead result;
  Names strands, storeys, rooms;
};

}  // namespace

// The reader: a header compared over 30 characters without case, sections by their exact start
// lines and by the beginning of their end lines, names cut of trailing blanks, lines outside
// sections skipped, an unclosed section running to the end, a long line cut (never two names), ";"
// and "%s" kept as they are; without the header nothing is read and the lists stay.
TEST(StrandNameFile, ReadsSectionsByTheRules) {
  const std::string longName(600, 'x');
  const ParseCase cases[] = {
      {"plain file",
       kHeader + "\r\nSTRAENGE:\r\nS1\r\nS2\r\nENDE_STRAENGE:\r\nGESCHOSSE:\r\nEG\r\nENDE_GESCHOSSE:\r\n"
                 "RAEUME:\r\nBad\r\nENDE_RAEUME:\r\n",
       HzStrandFileRead::kRead,
       {"S1", "S2"},
       {"EG"},
       {"Bad"}},
      {"header in other case, LF ends, trailing blanks cut, empty name kept",
       "VEXARO STR\xC4NGE/GESCHOSSE/R\xC4UME und mehr\nSTRAENGE:\nA  \t\n\nENDE_STRAENGE: egal\n",
       HzStrandFileRead::kRead,
       {"A", ""},
       {},
       {}},
      {"lines outside sections skipped, start line must match exactly",
       kHeader + "\r\nirgendwas\r\nSTRAENGE: \r\nX\r\nGESCHOSSE:\r\nOG\r\n",
       HzStrandFileRead::kRead,
       {},
       {"OG"},
       {}},
      {"an unclosed section runs to the end, other start lines are names in it",
       kHeader + "\r\nSTRAENGE:\r\nS1\r\nGESCHOSSE:\r\nS3",
       HzStrandFileRead::kRead,
       {"S1", "GESCHOSSE:", "S3"},
       {},
       {}},
      {"a line over the buffer is cut, the rest dropped",
       kHeader + "\r\nSTRAENGE:\r\n" + longName + "\r\nS2\r\n",
       HzStrandFileRead::kRead,
       {std::string(kHzStrandLineMax, 'x'), "S2"},
       {},
       {}},
      // Before, "A\rB" was one name with a line end in it (a finding of the fuzz harness).
      {"a lone CR ends a line as LF and CR LF do",
       kHeader + "\r\nSTRAENGE:\r\nA\rB\r\nENDE_STRAENGE:\rGESCHOSSE:\rEG\r",
       HzStrandFileRead::kRead,
       {"A", "B"},
       {"EG"},
       {}},
      {"names with ; and %s",
       kHeader + "\r\nGESCHOSSE:\r\nA;B\r\n%s%n\r\nENDE_GESCHOSSE:\r\n",
       HzStrandFileRead::kRead,
       {},
       {"A;B", "%s%n"},
       {}},
      {"no header", "STRAENGE:\r\nS1\r\nENDE_STRAENGE:\r\n", HzStrandFileRead::kNoHeader, {"alt"}, {"alt"}, {}},
      {"header cut short",
       "Vexaro Str\xE4nge/Geschosse/R\xE4um\r\nSTRAENGE:\r\nS1\r\n",
       HzStrandFileRead::kNoHeader,
       {"alt"},
       {"alt"},
       {}},
      {"empty file", "", HzStrandFileRead::kNoHeader, {"alt"}, {"alt"}, {}},
  };
  for (const ParseCase& c : cases) {
    HzStrandNames names;
    names.strands.Add(L"alt");
    names.storeys.Add(L"alt");
    EXPECT_EQ(ParseStrandNameBytes(c.bytes, names), c.result) << c.what;
    EXPECT_EQ(Utf8(names.strands), c.strands) << c.what;
    EXPECT_EQ(Utf8(names.storeys), c.storeys) << c.what;
    EXPECT_EQ(Utf8(names.rooms), c.rooms) << c.what;
  }
}

// Saving writes the hand-made file byte for byte; saving merges: the file's names first, then the
// new ones, none removed, and the same names saved again leave the file as it was; a file without
// header is replaced by the given names; an unwritable path fails and leaves nothing behind.
TEST(StrandNameFile, SaveMergesAndNeverRemoves) {
  const std::filesystem::path folder =
      std::filesystem::path(::testing::TempDir()) / ("strandfile-" + std::to_string(static_cast<long>(::getpid())));
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  const std::filesystem::path file = folder / "Strangbezeichnungen.str";
  const CString path = AfxWindowsPath(file.string());

  HzStrandNames first;
  first.strands.Add(L"Strang Süd");
  first.strands.Add(L"S2");
  first.storeys.Add(L"EG");
  ASSERT_TRUE(SaveStrandNameFile(path, first));
  const std::string expected = kHeader +
                               "\r\nSTRAENGE:\r\nStrang S\xFC"
                               "d\r\nS2\r\nENDE_STRAENGE:\r\nGESCHOSSE:\r\nEG\r\nENDE_GESCHOSSE:\r\nRAEUME:\r\n"
                               "ENDE_RAEUME:\r\n";
  EXPECT_EQ(ReadBytes(file), expected);

  ASSERT_TRUE(SaveStrandNameFile(path, first));
  EXPECT_EQ(ReadBytes(file), expected) << "the same names again";

  HzStrandNames second;  // S2 removed, S3 and a storey added
  second.strands.Add(L"S3");
  second.strands.Add(L"Strang Süd");
  second.storeys.Add(L"OG");
  ASSERT_TRUE(SaveStrandNameFile(path, second));
  EXPECT_EQ(ReadBytes(file), kHeader +
                                 "\r\nSTRAENGE:\r\nStrang S\xFC"
                                 "d\r\nS2\r\nS3\r\nENDE_STRAENGE:\r\nGESCHOSSE:\r\nEG\r\nOG\r\nENDE_GESCHOSSE:\r\n"
                                 "RAEUME:\r\nENDE_RAEUME:\r\n");

  WriteBytes(file, "kein Kopf\r\nSTRAENGE:\r\nweg\r\n");
  ASSERT_TRUE(SaveStrandNameFile(path, second));
  EXPECT_EQ(ReadBytes(file), kHeader +
                                 "\r\nSTRAENGE:\r\nS3\r\nStrang S\xFC"
                                 "d\r\nENDE_STRAENGE:\r\nGESCHOSSE:\r\nOG\r\nENDE_GESCHOSSE:\r\nRAEUME:\r\n"
                                 "ENDE_RAEUME:\r\n");

  const CString missing = AfxWindowsPath((folder / "fehlt" / "Strangbezeichnungen.str").string());
  CString why;
  EXPECT_FALSE(SaveStrandNameFile(missing, second, &why));
  EXPECT_FALSE(why.IsEmpty());
  EXPECT_FALSE(std::filesystem::exists(folder / "fehlt"));
  std::filesystem::remove_all(folder);
}

namespace {

class StrandsDialogTest : public HzCapturingFixture {
 protected:
  void SetUp() override {
    HzCapturingFixture::SetUp();
    if (HasFatalFailure()) return;
    draw2d::InstallBackend();
    folder = ownTempFolder("hzstrands");
    SetStrandNameFilePath(AfxWindowsPath((folder / "Strangbezeichnungen.str").string()));
  }
  void TearDown() override {
    SetStrandNameFilePath(CString());
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    HzCapturingFixture::TearDown();
  }
  std::filesystem::path folder;
};

CString ListText(CWnd& w, UINT id) {
  auto* box = static_cast<CListBox*>(w.GetDlgItem(id));
  CString all;
  for (int i = 0; i < box->GetCount(); ++i) {
    CString name;
    box->GetText(i, name);
    all += (i ? L"|" : L"") + name;
  }
  return all;
}

}  // namespace

// Without a captured network "Zuweisen <" and "Abfragen <" are off; "Neu" adds a name that the
// edit fills, Enter ends the editing without closing; the storeys tab shows the storeys; removing
// the last name turns "Entfernen" off; "Speichern" writes the file; "Laden" of a file without
// header keeps the lists; a name with ";" reaches the drawing as one name; OK saves the lists.
TEST_F(StrandsDialogTest, NamesAreEditedSavedAndTaken) {
  initialise();
  configuration().strandNames.AddTail(L"S1");
  configuration().storeyNames.AddTail(L"EG");
  configuration().storeyNames.AddTail(L"OG");
  // Kept for review in the temporary folder's "heatnet-pictures".
  const std::filesystem::path png = std::filesystem::temp_directory_path() / "heatnet-pictures" / "straenge.png";
  std::filesystem::create_directories(png.parent_path());
  using D = CStraengeDialog;
  CString why;
  driver.ExpectDialog(D::IDD)
      .Do([&](CWnd& w) {
        EXPECT_EQ(ListText(w, D::IDC_NAMES), CString(L"S1"));
        EXPECT_FALSE(w.GetDlgItem(D::IDC_ASSIGN)->IsWindowEnabled());
        EXPECT_FALSE(w.GetDlgItem(D::IDC_QUERY)->IsWindowEnabled());
        EXPECT_FALSE(w.GetDlgItem(D::IDC_REMOVE)->IsWindowEnabled());
        EXPECT_FALSE(w.GetDlgItem(D::IDC_EDIT)->IsWindowVisible());
        EXPECT_TRUE(w.GetDlgItem(D::IDC_LABEL)->IsWindowVisible());
        CString hint;
        w.GetDlgItemText(D::IDC_HINT, hint);
        EXPECT_GE(hint.Find(L"\"Beschriften\""), 0);
      })
      .Press(D::IDC_NEW)
      .SetText(D::IDC_EDIT, L"Strang A;B")
      .Key(VK_RETURN)
      .Do([&](CWnd& w) {
        EXPECT_TRUE(w.IsWindowVisible()) << "Enter in the edit keeps the dialog open";
        EXPECT_EQ(ListText(w, D::IDC_NAMES), CString(L"S1|Strang A;B"));
        EXPECT_TRUE(AfxSaveWindowPicture(&w, CString(png.string().c_str()), &why)) << why.ToUtf8();
      })
      .Choose(D::IDC_TABS, 1)
      .Do([&](CWnd& w) { EXPECT_EQ(ListText(w, D::IDC_NAMES), CString(L"EG|OG")); })
      .Choose(D::IDC_NAMES, 1)
      .Press(D::IDC_REMOVE)
      .Do([&](CWnd& w) {
        EXPECT_EQ(ListText(w, D::IDC_NAMES), CString(L"EG"));
        EXPECT_FALSE(w.GetDlgItem(D::IDC_REMOVE)->IsWindowEnabled());
      })
      .Press(D::IDC_SAVE)
      .Answer(IDOK, L"Einstellungen wurden in Strangbezeichnungen.str gespeichert.")
      .In(D::IDD)
      .Do([&](CWnd&) { WriteBytes(folder / "Strangbezeichnungen.str", "kein Kopf\r\nSTRAENGE:\r\nX\r\n"); })
      .Press(D::IDC_LOAD)
      .Do([&](CWnd& w) { EXPECT_EQ(ListText(w, D::IDC_NAMES), CString(L"EG")); })
      .Press(IDOK);
  EXPECT_EQ(start(L"HEIZSTRAENGE", nullptr), 1);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
  EXPECT_EQ(ReadBytes(folder / "Strangbezeichnungen.str"), std::string("kein Kopf\r\nSTRAENGE:\r\nX\r\n"));
  EXPECT_EQ(textVar(L"HZ_BEZ_STRAENGE"), CString(L"S1;Strang A,B"));
  EXPECT_EQ(textVar(L"HZ_BEZ_GESCHOSSE"), CString(L"EG"));
  EXPECT_TRUE(std::filesystem::file_size(png) > 0);
}

// "Laden" without a file says so with the path; "Speichern" then "Laden" brings the saved names
// back into the lists; Cancel leaves the configuration as it was.
TEST_F(StrandsDialogTest, LoadReportsAMissingFileAndReadsASavedOne) {
  initialise();
  configuration().strandNames.AddTail(L"S1");
  using D = CStraengeDialog;
  driver.ExpectDialog(D::IDD)
      .Press(D::IDC_LOAD)
      .Answer(IDOK, L"Datei konnte nicht geöffnet werden!")
      .In(D::IDD)
      .Press(D::IDC_SAVE)
      .Answer(IDOK, L"gespeichert")
      .In(D::IDD)
      .Press(D::IDC_NEW)
      .SetText(D::IDC_EDIT, L"neu")
      .Press(D::IDC_LOAD)
      .Do([&](CWnd& w) { EXPECT_EQ(ListText(w, D::IDC_NAMES), CString(L"S1")); })
      .Press(IDCANCEL);
  EXPECT_EQ(start(L"HEIZSTRAENGE", nullptr), 1);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
  EXPECT_EQ(configuration().strandNames.GetCount(), 1);
}

// On a captured network: "Zuweisen <" gives the sections of the window selection the chosen
// storey's number (written to their pipes, read back by a new capture); "Abfragen <" shows the
// section's names, an empty strand name for a number beyond the list, and a section without
// names says so.
TEST_F(StrandsDialogTest, AssignAndQueryOnACapturedNetwork) {
  openCaptured();
  if (HasFatalFailure()) return;
  configuration().netState = 1;
  configuration().storeyNames.AddTail(L"EG");
  configuration().storeyNames.AddTail(L"OG");
  vxNetTeilstrecke* section = nullptr;
  ASSERT_TRUE(GetHzNetwork()->findTeilstreckeOfBauteil(L"65", section) && section);
  vxNetTeilstrecke* other = nullptr;
  ASSERT_TRUE(GetHzNetwork()->findTeilstreckeOfBauteil(L"6B", other) && other);
  ASSERT_NE(section, other);
  section->getStoredValues().shorts[1] = 7;  // beyond the strand list
  using D = CStraengeDialog;
  using B = CTsBenennungDialog;
  driver.ExpectDialog(D::IDD)
      .Do([](CWnd& w) { EXPECT_TRUE(w.GetDlgItem(D::IDC_ASSIGN)->IsWindowEnabled()); })
      .Choose(D::IDC_TABS, 1)
      .Choose(D::IDC_NAMES, 1)
      .Press(D::IDC_ASSIGN)
      .PickObjects({L"65"})
      .In(D::IDD)
      .Press(D::IDC_QUERY)
      .PickObject(L"65")
      .ExpectDialog(B::IDD)
      .In(B::IDD)
      .Do([](CWnd& w) {
        CString strand, storey;
        w.GetDlgItemText(B::IDC_STRAND, strand);
        w.GetDlgItemText(B::IDC_STOREY, storey);
        EXPECT_EQ(strand, CString());
        EXPECT_EQ(storey, CString(L"OG"));
      })
      .Press(IDOK)
      .In(0)
      .PickObject(L"6B")
      .Answer(IDOK, L"Diese Teilstrecke enthält keine Benennung.")
      .CancelPick()
      .In(D::IDD)
      .Press(IDOK);
  EXPECT_EQ(start(L"HEIZSTRAENGE", nullptr), 1);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
  EXPECT_EQ(section->getStoredValues().shorts[2], 2);
  EXPECT_EQ(other->getStoredValues().shorts[2], 0);
  // The pipes keep the number: a new capture reads it back.
  SetHzNetwork(nullptr);
  RenewModuleComponentPool();
  configuration().netState = 0;
  ASSERT_TRUE(CaptureHzNetwork());
  vxNetTeilstrecke* again = nullptr;
  ASSERT_TRUE(GetHzNetwork()->findTeilstreckeOfBauteil(L"65", again) && again);
  EXPECT_EQ(again->getStoredValues().shorts[2], 2);
}

// The technical-data store: a hand-written ".tec" with every tag and faulty
// records, references and search order, the wildcard table, hostile input,
// and the parallel loading against a sequential read.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <afx/path.h>
#include <afx/ui/driver.h>
#include <corebase/InstallRoot.h>
#include <corebase/Translation.h>

#include "netframework/NetModule.h"

#include "netframework/vxNetTecManager.h"

namespace {

namespace fs = std::filesystem;

// Type lookup handed to the files and managers under test. It ignores case and answers 0 for an
// unknown name. A record whose "#TYP" gives 0 is dropped without a message (record 5 of
// kEveryTag), while a record with no "#TYP" at all is kept, as the catalogue key test and the
// large-input test rely on.
int TypeFromName(const CString& name) {
  if (name.CompareNoCase(L"Pumpe") == 0) return 103;
  if (name.CompareNoCase(L"Ventil") == 0) return 121;
  return 0;
}

// A driver that answers every message with OK and notes the text and the
// thread it was asked from.
class RecordingDriver : public CBatchDriver {
 public:
  // The lock is needed because the store reads its files in parallel, so a message shown from a
  // job would push into both vectors at the same time as another. Noting the thread id lets the
  // parallel test prove that messages come from the calling thread only.
  int MessageBox(HWND, const CString& text, const CString&, UINT) override {
    std::lock_guard<std::mutex> lock(mutex);
    texts.push_back(text);
    threads.push_back(std::this_thread::get_id());
    return IDOK;
  }
  std::mutex mutex;
  std::vector<CString> texts;
  std::vector<std::thread::id> threads;
};

// Gives each test its own empty folder tree and a recording driver in place of real message boxes.
// Tests write their files first and create the file or manager afterwards, then read the messages
// from driver.texts.
class TecStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // Process id and test name together keep test processes that run side by side out of each
    // other's folders. The remove_all that follows clears what an aborted run with the same id may
    // have left.
    m_root = fs::path(::testing::TempDir()) / ("tecstore_" + std::to_string(::getpid()) + "_" + info->name());
    fs::remove_all(m_root);
    fs::create_directories(m_root / "Support");
    fs::create_directories(m_root / "Data");
    m_scope = std::make_unique<CUserInteractionDriverScope>(driver);
  }
  void TearDown() override {
    // The driver scope ends before the files are removed. The error_code overload below keeps a
    // failed clean-up from throwing out of TearDown.
    m_scope.reset();
    std::error_code ec;
    fs::remove_all(m_root, ec);
  }

  // Writes a file byte for byte (the files are Windows-1252 text).
  fs::path write(const std::string& relative, const std::string& text) {
    const fs::path path = m_root / relative;
    fs::create_directories(path.parent_path());
    // Binary mode keeps "\r\n" and bytes such as \xC4 as they are given. The temporary stream is
    // closed at the end of the statement, so the file is complete when the path is returned.
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }
  static CString Win(const fs::path& path) { return AfxWindowsPath(path.string()); }
  // The trailing backslash belongs to the value: a search pattern is formed by plain appending, as
  // in supportFolder + "*.tec".
  CString folder(const char* name) const { return Win(m_root / name) + L"\\"; }
  const fs::path& root() const { return m_root; }

  // The key is a plain function pointer, so a test that needs a changing key must keep it at
  // namespace scope (see g_key). With the default null no catalogue is preferred.
  vxNetTecManager::Setup setup(CString (*key)() = nullptr) const {
    vxNetTecManager::Setup s;
    s.supportFolder = folder("Support");
    s.dataFolder = folder("Data");
    s.netCode = L"TW";
    s.typeFromName = TypeFromName;
    s.catalogKey = key;
    return s;
  }

  // Declared before m_scope, so it is destroyed after the scope that refers to it.
  RecordingDriver driver;

 private:
  fs::path m_root;
  std::unique_ptr<CUserInteractionDriverScope> m_scope;
};

// Every tag of the format; records 3 to 8 are faulty or dropped.
const char kEveryTag[] =
    "; a comment line\r\n"
    "#HER Testfirma\r\n"
    "#MMD TESTKAT\r\n"
    "#XYZ outside a record: ignored\r\n"
    "#END stray end: ignored\r\n"
    "#NUM 1\r\n"
    "#BEZ Pumpe A, gross\r\n"
    "#TYP Pumpe\r\n"
    "#STP P1\r\n"
    "#BLK PU_*,PUMPE#\r\n"
    "#DEF PUDEF*\r\n"
    "#ALT Pumpe alt\r\n"
    "#KEN ABCDE\r\n"
    "#STL 0\r\n"
    "#fho 4.5  \t\r\n"
    "#ZBM 2\r\n"
    "#ZBE Stck\r\n"
    "#ZBN 4711\r\n"
    "#ZBT Zeile 1\r\n"
    "#ZBT Zeile 2\r\n"
    "#KOM between the groups\r\n"
    "#ZBM 1\r\n"
    "#ZBE m\r\n"
    "#ZBN 4712\r\n"
    "#ZBT Einzeilig\r\n"
    "#END\r\n"
    "#HER Zweite Firma\r\n"
    "#NUMBER 2\r\n"
    "#BEZ Ventil\r\n"
    "#MMT VENTIL_KEY\r\n"
    "#TYP Ventil\r\n"
    "#BLK V*\r\n"
    "#END\r\n"
    "#NUM 3\r\n"
    "#BEZ Ohne Block\r\n"
    "#TYP Pumpe\r\n"
    "#END\r\n"
    "#NUM 4\r\n"
    "#BEZ Leerer Block\r\n"
    "#TYP Pumpe\r\n"
    "#BLK\r\n"
    "#END\r\n"
    "#NUM 5\r\n"
    "#BEZ Unbekannter Typ\r\n"
    "#TYP Unbekannt\r\n"
    "#BLK U*\r\n"
    "#END\r\n"
    "#NUM\r\n"
    "#BEZ Ohne Nummer\r\n"
    "#BLK X*\r\n"
    "#END\r\n"
    "#NUM 6\r\n"
    "#BEZ Ohne Ende\r\n"
    "#BLK O*\r\n"
    "#NUM 7\r\n"
    "#BEZ Nach dem offenen\r\n"
    "#TYP Pumpe\r\n"
    "#BLK N*\r\n"
    "#END\r\n"
    "#NUM 8\r\n"
    "#BEZ Abgeschnitten\r\n"
    "#BLK T*";

// Of the nine records only 1, 2 and 7 survive. Five others are named in a single message, and
// record 5 vanishes silently because its type is unknown.
TEST_F(TecStoreTest, EveryTagAndFaultyRecords) {
  const fs::path path = write("Support/every.tec", kEveryTag);
  vxNetTecFile file(L"every", Win(path), TypeFromName);
  ASSERT_TRUE(file.readFile());

  // One message names the file and its broken records: no "#BLK", empty "#BLK", no number,
  // "#NUM" while open, open at the end.
  ASSERT_EQ(driver.texts.size(), 1u);
  // The entries stand in file order. "#NUM ?" is the record with an empty number, and "#NUM 6" is
  // reported because "#NUM 7" begins before an "#END". Record 7 itself is still read. The text
  // about the missing "#END" belongs to record 8, where the file stops.
  EXPECT_EQ(driver.texts[0], L"Error in tecFile: " + Win(path) +
                                 L"\n#NUM 3, #NUM 4, #NUM ?, #NUM 6, #NUM 8, die Datei endet im Datensatz (kein #END)");
  // "#HER" occurs twice, and the later one wins for the file although it follows the first record.
  EXPECT_EQ(file.getHersteller(), L"Zweite Firma");
  EXPECT_EQ(file.getCatalogKey(), L"TESTKAT");

  ASSERT_EQ(file.getTecDataCount(), 3);
  vxNetTecData* one = file.getTecData(0);
  EXPECT_EQ(one->getNumber(), L"1");
  EXPECT_EQ(one->getFileName(), L"every");
  EXPECT_EQ(one->getBezeichnung(), L"Pumpe A, gross");
  EXPECT_EQ(one->getType(), 103);
  EXPECT_EQ(one->getTypeText(), L"Pumpe");
  EXPECT_EQ(one->getSubtypeText(), L"P1");
  EXPECT_EQ(one->getBlockPatterns(), L"PU_*,PUMPE#");
  EXPECT_EQ(one->getDefaultPatterns(), L"PUDEF*");
  EXPECT_EQ(one->getAlternative(), L"Pumpe alt");
  // The value in the file is "ABCDE"; only its first four characters are kept.
  EXPECT_EQ(one->getKennung(), L"ABCD");
  EXPECT_EQ(one->getStlFlag(), 0);
  EXPECT_EQ(one->getCatalogKey(), L"TESTKAT");
  // The key is the designation up to the comma, "Pumpe A" from "Pumpe A, gross", whereas the added
  // "#MMT" row below keeps the whole text in its raw value.
  EXPECT_EQ(one->getMmtKey(), L"Pumpe A");
  // "#STP" is consumed into the subtype field and leaves no row behind. "#fho" does become a row;
  // it is found in the other case, and its trailing blanks and tab are cut from the value.
  EXPECT_EQ(one->findRow(L"#STP"), nullptr);
  ASSERT_NE(one->findRow(L"#FHO"), nullptr);
  EXPECT_EQ(one->findRow(L"#FHO")->getValue(), L"4.5");
  // "#MMT" is added at the end with the whole designation.
  const vxTecRow* last = one->getRow(one->getRowCount() - 1);
  EXPECT_EQ(last->getTag(), L"#MMT");
  EXPECT_EQ(last->getRawValue(), L"Pumpe A, gross");

  CString quantity, unit, article, text;
  // This call sets the record's row cursor to the start, and each readAccessoryGroup continues
  // from there. A group runs from one "#ZBM" to the next, several "#ZBT" lines are joined by a
  // line break, and the "#KOM" between the groups does not disturb them. The third call finds no
  // group and returns false.
  ASSERT_NE(one->getFirstAttribute(), nullptr);
  ASSERT_TRUE(one->readAccessoryGroup(quantity, unit, article, text));
  EXPECT_EQ(quantity + L"|" + unit + L"|" + article + L"|" + text, L"2|Stck|4711|Zeile 1\nZeile 2");
  ASSERT_TRUE(one->readAccessoryGroup(quantity, unit, article, text));
  EXPECT_EQ(quantity + L"|" + unit + L"|" + article + L"|" + text, L"1|m|4712|Einzeilig");
  EXPECT_FALSE(one->readAccessoryGroup(quantity, unit, article, text));

  // The record is opened by "#NUMBER 2": only the first four characters of a tag count, so it
  // reads as "#NUM". As it brings its own "#MMT", no second one is added, which the row count
  // below checks.
  vxNetTecData* two = file.getTecData(1);
  EXPECT_EQ(two->getNumber(), L"2");
  EXPECT_EQ(two->getMmtKey(), L"VENTIL_KEY");
  EXPECT_EQ(two->getType(), 121);
  int mmtRows = 0;
  for (const vxTecRow* row = two->getFirstAttribute(); row; row = two->getNextAttribute())
    mmtRows += row->getTag() == L"#MMT";
  EXPECT_EQ(mmtRows, 1);
  EXPECT_EQ(file.getTecData(2)->getNumber(), L"7");

  // Read again: the same records, not twice as many.
  driver.texts.clear();
  // readFile must empty the records first; if it appended to them, the count would be 6.
  ASSERT_TRUE(file.readFile());
  EXPECT_EQ(file.getTecDataCount(), 3);
}

// The same bytes are read under two extensions: the ".vol" file accepts a record without "#BEZ"
// and "#BLK", the ".tec" file drops it and reports it once. A file that does not exist makes
// readFile return false.
TEST_F(TecStoreTest, VolumeRecordsNeedNoBlockOrDesignation) {
  const char kRecord[] = "#NUM 12\r\n#QKW 0.1\r\n#END\r\n";
  const fs::path vol = write("Support/mengen.vol", kRecord);
  const fs::path tec = write("Support/mengen.tec", kRecord);
  vxNetTecFile volume(L"mengen", Win(vol), TypeFromName), technical(L"mengen", Win(tec), TypeFromName);
  ASSERT_TRUE(volume.readFile());
  EXPECT_EQ(volume.getTecDataCount(), 1);
  EXPECT_TRUE(driver.texts.empty());
  ASSERT_TRUE(technical.readFile());
  EXPECT_EQ(technical.getTecDataCount(), 0);
  EXPECT_EQ(driver.texts.size(), 1u);
  vxNetTecFile missing(L"none", Win(fs::path(vol).replace_filename("none.tec")), TypeFromName);
  EXPECT_FALSE(missing.readFile());
  // A technical-data file in a folder whose name holds ".vol" is no volume file.
  const fs::path inFolder = write("Support/alt.vol.d/mengen.tec", kRecord);
  // The extension of the file itself must decide. A search for ".vol" anywhere in the path would
  // find the folder "alt.vol.d" and wrongly accept the record.
  vxNetTecFile below(L"mengen", Win(inFolder), TypeFromName);
  driver.texts.clear();
  ASSERT_TRUE(below.readFile());
  EXPECT_EQ(below.getTecDataCount(), 0);
  EXPECT_EQ(driver.texts.size(), 1u);
}

TEST_F(TecStoreTest, CatalogueKeysThatNamePathsAreRefused) {
  const fs::path path = write("Support/pfad.tec", "#MMD ..\\..\\etc\r\n#NUM 1\r\n#BEZ A\r\n#BLK A\r\n#END\r\n");
  vxNetTecFile file(L"pfad", Win(path), TypeFromName);
  ASSERT_TRUE(file.readFile());
  EXPECT_EQ(driver.texts.size(), 1u);
  // Only the key is refused. It is reported and left empty for the file and its record, and the
  // record itself stays usable.
  EXPECT_EQ(file.getCatalogKey(), L"");
  ASSERT_EQ(file.getTecDataCount(), 1);
  EXPECT_EQ(file.getTecData(0)->getCatalogKey(), L"");
}

// Builds a complete record of type "Pumpe" that raises no message. The "#DEF" line is written only
// when default patterns are given, so an empty argument means no such line, not an empty one.
std::string Record(const std::string& number, const std::string& bez, const std::string& blk,
                   const std::string& def = std::string()) {
  std::string r = "#NUM " + number + "\r\n#BEZ " + bez + "\r\n#TYP Pumpe\r\n#BLK " + blk + "\r\n";
  if (!def.empty()) r += "#DEF " + def + "\r\n";
  return r + "#END\r\n";
}

// Outlives the single test, so a test that uses Key must set or empty it before loading.
CString g_key;
CString Key() { return g_key; }

TEST_F(TecStoreTest, ReferencesAndSearchOrder) {
  // The support folder is given in another case than it has on disk.
  write("Support/Anbieter.tec",
        "#MMD ANBIETER\r\n" + Record("12", "Anbieter 12", "GEMEINSAM*") + Record("13", "Anbieter 13", "NUR_ANBIETER"));
  write("Support/1988.tec", Record("12", "Standard 12", "GEMEINSAM*,P#*,A.B") + Record("14", "Standard 14", "S*"));
  write("Support/Benutzer.tec", "#MMD USER\r\n" + Record("15", "Benutzer 15", "B*"));
  write("Data/zusatz.tec", Record("16", "Zusatz 16", "Z*", "S_DEFAULT*"));
  // Its pattern "*" would match nearly any reference. If a ".tec.bak" were loaded, the order
  // string and the cases that expect no record would both fail.
  write("Data/zusatz.tec.bak", Record("17", "Sicherung", "*"));
  vxNetTecManager::Setup s = setup(Key);
  // Loading must find the folder although its name differs in case from the one on disk, also on a
  // file system that distinguishes case.
  s.supportFolder.Replace(L"Support", L"SUPPORT");
  g_key.Empty();
  vxNetTecManager store(s);
  ASSERT_TRUE(store.loadFiles());
  EXPECT_TRUE(driver.texts.empty());

  // Own group (standard first, then the user's and keyless files), then the others.
  CString order;
  // No catalogue is preferred yet. "Anbieter" has a key other than "USER", so it comes last
  // although it sorts early by name.
  for (vxNetTecFile* f = store.getFirstFile(); f; f = store.getNextFile()) order += f->getName() + L";";
  EXPECT_EQ(order, L"1988;Benutzer;zusatz;Anbieter;");

  // A "#DEF" match beats a "#BLK" match in an earlier file: "S_DEFAULT1" also fits "S*" in 1988,
  // yet gives "Zusatz 16", while "S_OTHER" falls to 1988. A reference starting with "#" names a
  // record by number. With a known file it is looked up there; with an unknown one
  // ("#andere.tec:12") or none, the first file in order holding the number answers.
  struct Case {
    const wchar_t* reference;
    const wchar_t* bez;  // null: no record
  } cases[] = {
      {L"gemeinsam_1", L"Standard 12"},
      {L"P1X", L"Standard 12"},
      {L"PX1", nullptr},
      {L"A.B", L"Standard 12"},
      {L"AXB", nullptr},
      {L"S_DEFAULT1", L"Zusatz 16"},
      {L"S_OTHER", L"Standard 14"},
      {L"NUR_ANBIETER", L"Anbieter 13"},
      {L"#1988.tec:12", L"Standard 12"},
      {L"#anbieter.TEC:12", L"Anbieter 12"},
      {L"#12", L"Standard 12"},
      {L"#andere.tec:12", L"Standard 12"},
      {L"#andere.tec:99", nullptr},
      {L"#13", L"Anbieter 13"},
      {L"", nullptr},
  };
  for (const Case& c : cases) {
    vxNetTecData* record = store.findTecData(c.reference);
    EXPECT_EQ(record ? record->getBezeichnung() : CString(L"-"), c.bez ? CString(c.bez) : CString(L"-"))
        << CString(c.reference).ToUtf8();
  }
  // Here the search stays inside the named file, whatever the case of the name. Number 13 exists
  // only in "Anbieter", so asking 1988 for it gives null.
  EXPECT_EQ(store.findTecDataInFile(L"ANBIETER", L"12")->getBezeichnung(), L"Anbieter 12");
  EXPECT_EQ(store.findTecDataInFile(L"1988", L"13"), nullptr);
  EXPECT_EQ(store.findTecFile(L"benutzer")->getName(), L"Benutzer");

  // The manufacturer's catalogue key puts its file before the standard.
  ASSERT_TRUE(store.sortFiles(L"anbieter"));
  EXPECT_EQ(store.getFile(0)->getName(), L"Anbieter");
  EXPECT_EQ(store.findTecData(L"GEMEINSAM_1")->getBezeichnung(), L"Anbieter 12");
  EXPECT_EQ(store.findTecData(L"#12")->getBezeichnung(), L"Anbieter 12");
  EXPECT_FALSE(store.sortFiles(CString()));

  // The settings' key is honoured when the store loads.
  g_key = L"ANBIETER";
  // Loading asks the key function again, so a key changed since the first load takes effect
  // without a call to sortFiles.
  ASSERT_TRUE(store.loadFiles());
  EXPECT_EQ(store.getFile(0)->getName(), L"Anbieter");
}

// The heating form: a manufacturer's file, the user's file and the standard file "Heizung" without
// catalogue. A preferred catalogue that names none of them puts the own group first with the
// standard at its front; the manufacturer's catalogue puts its file at the very front; without a
// preferred catalogue nothing moves and the answer is false.
TEST_F(TecStoreTest, HeatingOrderKeepsTheReadOrderWithoutCatalogue) {
  write("Support/Anbieter.tec", "#MMD ANBIETER\r\n" + Record("1", "Anbieter 1", "A*"));
  write("Support/Benutzer.tec", "#MMD USER\r\n" + Record("2", "Benutzer 2", "B*"));
  write("Support/Heizung.tec", Record("3", "Heizung 3", "H*"));
  vxNetTecManager::Setup s = setup();
  s.netCode = L"HZ";
  s.keepOrderWithoutCatalog = true;
  vxNetTecManager store(s);
  ASSERT_TRUE(store.loadFiles());
  auto order = [&store] {
    CString text;
    for (vxNetTecFile* f = store.getFirstFile(); f; f = store.getNextFile()) text += f->getName() + L";";
    return text;
  };
  // The order is captured instead of written out, because the test demands only that an empty
  // catalogue leaves it unchanged.
  const CString asRead = order();
  EXPECT_FALSE(store.sortFiles(CString()));
  EXPECT_EQ(order(), asRead);
  struct Case {
    const wchar_t* preferred;
    const wchar_t* order;
  } cases[] = {
      {L"KEINER", L"Heizung;Benutzer;Anbieter;"},
      {L"anbieter", L"Anbieter;Heizung;Benutzer;"},
  };
  // Each case sorts the result of the one before, so the expected orders must not depend on where
  // the files stood.
  for (const Case& c : cases) {
    EXPECT_TRUE(store.sortFiles(c.preferred));
    EXPECT_EQ(order(), c.order) << CString(c.preferred).ToUtf8();
  }
  // An empty catalogue does not bring back the order of reading; the last sort stays in force.
  EXPECT_FALSE(store.sortFiles(CString()));
  EXPECT_EQ(order(), L"Anbieter;Heizung;Benutzer;");
}

// The support folder exists but is empty. The lookup after the failed load must give null, and the
// store must still not count as loaded.
TEST_F(TecStoreTest, NoFileIsReported) {
  vxNetTecManager store(setup());
  EXPECT_FALSE(store.loadFiles());
  ASSERT_EQ(driver.texts.size(), 1u);
  EXPECT_EQ(driver.texts[0],
            L"Keine Datensätze mit technischen Daten gefunden.\nSuchpfad: " + setup().supportFolder + L"*.tec");
  EXPECT_EQ(store.findTecData(L"ANY"), nullptr);
  EXPECT_FALSE(store.isLoaded());
}

// A file that cannot be read is named with its reason, once, in the message, and is kept for the
// batch captures' errlog.txt; the readable files are read all the same.
TEST_F(TecStoreTest, FilesThatCannotBeReadAreNamedWithTheirReason) {
  // The kept faults are static, shared by all managers of the process. Taking them here discards
  // what earlier tests left, so the count of 3 below is this test's own.
  vxNetTecManager::TakeLoadFaults();
  write("Support/gut.tec", "#NUM 1\r\n#BEZ Pumpe\r\n#TYP Pumpe\r\n#BLK P*\r\n#END\r\n");
  write("Support/leer.tec", "");
  // The length is given because the text holds zero bytes, at which the string would otherwise
  // end: 18 characters, 2 for the line end and 6 more bytes make 26.
  write("Support/binaer.tec", std::string("AutoCAD Binary DXF\r\n\x1a\0\0\x01\x02\xff", 26));
  write("Support/halb.tec", "#NUM 1\r\n#BEZ Pumpe\r\n#TYP Pumpe\r\n#BLK P*\r\n#END\r\n#NUM 2\r\n#BEZ Halb");
  vxNetTecManager store(setup());
  ASSERT_TRUE(store.loadFiles());
  EXPECT_NE(store.findTecData(L"P1"), nullptr);
  const struct {
    const char* file;
    const wchar_t* reason;
  } cases[] = {
      {"leer.tec", L"die Datei ist leer oder kann nicht gelesen werden"},
      {"binaer.tec", L"keine Zeile mit einem Kennzeichen (#NUM ... #END): keine Textdatei mit technischen Daten"},
      {"halb.tec", L"#NUM 2, die Datei endet im Datensatz (kein #END)"},
  };
  const CStringArray kept = vxNetTecManager::TakeLoadFaults();
  ASSERT_EQ(kept.GetSize(), 3);
  ASSERT_EQ(driver.texts.size(), 3u);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    const CString path = Win(root() / "Support" / c.file);
    int shown = 0, noted = 0;
    // The shown and the kept text differ only in the separator, a line break in the message and ";
    // " in the kept entry, which so stays on one line. Counting the matches finds a missing fault
    // as well as a doubled one.
    for (const CString& t : driver.texts) shown += t == L"Error in tecFile: " + path + L"\n" + c.reason ? 1 : 0;
    for (INT_PTR i = 0; i < kept.GetSize(); ++i)
      noted += kept[i] == L"Error in tecFile: " + path + L"; " + c.reason ? 1 : 0;
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(noted, 1);
  }
  EXPECT_EQ(vxNetTecManager::TakeLoadFaults().GetSize(), 0) << "taken once";
}

// "#" stands for one digit, "?" for exactly one character, "[1-9]" for a range, "*" for any run,
// and a comma separates alternatives. Empty text matches nothing, not even "*".
TEST(TecWildcards, PatternTable) {
  // 1000 stars against 100000 characters: a matcher that tries every split at every star would
  // practically never finish on the failing case, where the closing "B" is missing.
  const std::wstring stars(1000, L'*');
  const std::wstring longName(100000, L'A');
  struct Case {
    std::wstring text;
    std::wstring patterns;
    bool match;
  } cases[] = {
      {L"P1X", L"P#*", true},
      {L"PX1", L"P#*", false},
      {L"A.B", L"A.B", true},
      {L"AXB", L"A.B", false},  // no regular expressions
      {L"AB", L"A?", true},
      {L"A", L"A?", false},
      {L"P3", L"P[1-9]*", true},
      {L"P0", L"P[1-9]*", false},
      {L"X1", L"P*,X*", true},
      {L"X1", L"P*,,X*", false},  // an empty entry ends the list
      {L"ABC", L"", false},
      {L"", L"*", false},
      {L"abc", L"ABC", true},
      {L"A(B", L"A(B", true},
      {longName, stars + L"B", false},
      {longName + L"B", stars + L"A" + stars + L"B", true},
  };
  // The texts in the failure output are cut to 20 characters, since the long cases would otherwise
  // print 100000.
  for (const Case& c : cases)
    EXPECT_EQ(MatchesWildcardList(c.text.c_str(), c.patterns.c_str()), c.match)
        << CString(c.text.substr(0, 20).c_str()).ToUtf8() << " / "
        << CString(c.patterns.substr(0, 20).c_str()).ToUtf8();
}

TEST_F(TecStoreTest, HostileInputIsReadInBoundedTime) {
  // A 1 MB list of patterns, a 1000-star pattern and a 10 MB value.
  std::string patterns, starred;
  while (patterns.size() < (1u << 20)) patterns += "Q#,";
  patterns += "ZIEL";
  // The pattern becomes 1000 times "*X" and then "S". 5000 X followed by "S" fits it; 5000 X alone
  // fails only at the very end, which is the costly case for a matcher that backtracks.
  for (int i = 0; i < 1000; ++i) starred += "*X";
  const std::string text = Record("1", "Lang", patterns) + Record("2", "Sterne", starred + "S") +
                           "#NUM 3\r\n#BEZ Wert\r\n#BLK W\r\n#KOM " + std::string(10u << 20, 'k') + "\r\n#END\r\n" +
                           "#NUM 4\r\n#BLK";
  write("Support/gross.tec", text);
  vxNetTecManager store(setup());
  ASSERT_TRUE(store.loadFiles());
  EXPECT_EQ(driver.texts.size(), 1u);  // the record open at the end
  ASSERT_EQ(store.getFile(0)->getTecDataCount(), 3);
  EXPECT_EQ(store.findTecData(L"ZIEL")->getNumber(), L"1");
  EXPECT_EQ(store.findTecData(CString(std::wstring(5000, L'X').c_str()) + L"S")->getNumber(), L"2");
  EXPECT_EQ(store.findTecData(CString(std::wstring(5000, L'X').c_str())), nullptr);
  // The value comes back at its full 10485760 characters; neither the reader nor the row may
  // shorten it.
  EXPECT_EQ(store.getFile(0)->getTecData(2)->findRow(L"#KOM")->getRawValue().GetLength(), 10 << 20);
}

TEST_F(TecStoreTest, ParallelLoadEqualsSequentialRead) {
  constexpr int kFiles = 200;
  for (int i = 0; i < kFiles; ++i) {
    // File i gets the numbers i*10 to i*10+4 and patterns of its own, for file 123 the numbers
    // 1230 to 1234 and "F123_0*" to "F123_4*". A record that ended up in the wrong file would
    // therefore show.
    std::string text = "#HER Firma " + std::to_string(i) + "\r\n";
    for (int r = 0; r < 5; ++r)
      text += Record(std::to_string(i * 10 + r), "Teil " + std::to_string(i) + "-" + std::to_string(r),
                     "F" + std::to_string(i) + "_" + std::to_string(r) + "*");
    text += "#NUM defekt\r\n#BEZ ohne Block\r\n#END\r\n";  // one faulty record per file
    char name[32];
    std::snprintf(name, sizeof name, "Support/f%03d.tec", i);
    write(name, text);
  }
  vxNetTecManager store(setup());
  ASSERT_TRUE(store.loadFiles());
  ASSERT_EQ(store.getFileCount(), kFiles);

  // The faults of the jobs are shown after the join, on this thread, one per file.
  ASSERT_EQ(driver.texts.size(), static_cast<size_t>(kFiles));
  for (const auto& id : driver.threads) EXPECT_EQ(id, std::this_thread::get_id());
  // The messages must come in the order of the files in the store, not in the order in which the
  // jobs happened to finish.
  for (int i = 0; i < kFiles; ++i) EXPECT_NE(driver.texts[i].Find(store.getFile(i)->getName()), -1);

  driver.texts.clear();
  for (int i = 0; i < kFiles; ++i) {
    vxNetTecFile* loaded = store.getFile(i);
    // Reads the same path on this thread as the yardstick. Number, block patterns, tags and raw
    // values must agree row by row, which would reveal state shared between the jobs.
    vxNetTecFile sequential(loaded->getName(), loaded->getPath(), TypeFromName);
    ASSERT_TRUE(sequential.readFile());
    ASSERT_EQ(loaded->getTecDataCount(), sequential.getTecDataCount());
    EXPECT_EQ(loaded->getHersteller(), sequential.getHersteller());
    for (int r = 0; r < loaded->getTecDataCount(); ++r) {
      const vxNetTecData* a = loaded->getTecData(r);
      const vxNetTecData* b = sequential.getTecData(r);
      EXPECT_EQ(a->getNumber(), b->getNumber());
      EXPECT_EQ(a->getBlockPatterns(), b->getBlockPatterns());
      ASSERT_EQ(a->getRowCount(), b->getRowCount());
      for (int k = 0; k < a->getRowCount(); ++k) {
        EXPECT_EQ(a->getRow(k)->getTag(), b->getRow(k)->getTag());
        EXPECT_EQ(a->getRow(k)->getRawValue(), b->getRow(k)->getRawValue());
      }
    }
  }
  EXPECT_EQ(store.findTecData(L"F123_4X")->getBezeichnung(), L"Teil 123-4");
}

// Tags agree on their first four characters, case ignored: short, long and
// odd-case tags, compared with the plain rule on the row texts.
TEST_F(TecStoreTest, RowsAreFoundByTheirFirstFourCharacters) {
  // The literal is split after \xC4 because B, C and D are hex digits too and would be taken into
  // the escape.
  const fs::path path = write("Support/tags.tec",
                              "#NUM 1\r\n#BEZ Name\r\n#TYP Pumpe\r\n#BLK X*\r\n#fho 4.5\r\n#ZB kurz\r\n#Q q\r\n"
                              "#\xC4"
                              "BCD umlaut\r\n#ZBTXYZ lang\r\n#ZBT zbt\r\n#END\r\n");
  vxNetTecFile file(L"tags", Win(path), TypeFromName);
  ASSERT_TRUE(file.readFile());
  ASSERT_EQ(file.getTecDataCount(), 1);
  vxNetTecData* record = file.getTecData(0);
  // Rows: #BEZ #TYP #BLK #fho #ZB #Q #\xC4BCD #ZBTXYZ #ZBT #MMT.
  ASSERT_EQ(record->getRowCount(), 10);
  // The four characters must agree in full: "#BE" does not find "#BEZ", and "#ZB" finds only the
  // row with exactly that tag. "#zbtx" gives row 7, "#ZBTXYZ", because it stands before "#ZBT".
  // The umlaut is compared without regard to case as well, so "#äbc" finds row 6.
  const struct {
    const wchar_t* tag;
    int row;  // the first row found, -1 for none
  } cases[] = {
      {L"#BEZ", 0},  {L"#bez", 0},      {L"#BeZeichnung", 0}, {L"#BE", -1},      {L"#FHO", 3}, {L"#fHo1", 3},
      {L"#ZB", 4},   {L"#zb", 4},       {L"#ZBT", 7},         {L"#zbtx", 7},     {L"#Q", 5},   {L"#q", 5},
      {L"#QQ", -1},  {L"#\u00e4bc", 6}, {L"#\u00c4BCDE", 6},  {L"#\u00c4B", -1}, {L"", -1},    {L"#", -1},
      {L"#MMTX", 9}, {L"#XYZ", -1},     {L"BEZ", -1},
  };
  // The rule in its simplest form, a linear search from a given row, against which the record's
  // own lookup is checked.
  auto plain = [&](const CString& tag, int first) {
    for (int i = first; i < record->getRowCount(); ++i)
      if (record->getRow(i)->getTag().Left(4).CompareNoCase(tag.Left(4)) == 0) return record->getRow(i);
    return static_cast<const vxTecRow*>(nullptr);
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(CStringA(c.tag).GetString());
    const CString tag = c.tag;
    const vxTecRow* expected = c.row < 0 ? nullptr : record->getRow(c.row);
    EXPECT_EQ(plain(tag, 0), expected);
    EXPECT_EQ(record->findRow(tag), expected);
    EXPECT_EQ(record->findRow(c.tag), expected);
    record->getFirstAttribute();
    // Five steps from row 0 put the cursor on row 5, "#Q". The search from there includes the
    // current row, so "#Q" is still found while "#BEZ" in row 0 no longer is.
    for (int i = 0; i < 5; ++i) record->getNextAttribute();
    EXPECT_EQ(record->findRowFromCurrent(tag), plain(tag, 5));
    EXPECT_EQ(record->findRowFromCurrent(c.tag), plain(tag, 5));
  }
}

// A designation follows the language, the module and reloaded wordbooks, as
// the plain data-text lookup does; other rows are not translated.
TEST_F(TecStoreTest, DesignationsFollowTheTranslations) {
  const fs::path path = write("Support/bez.tec",
                              "#NUM 1\r\n#BEZ Pumpe\r\n#TYP Pumpe\r\n#BLK X*\r\n#FHO Pumpe\r\n#END\r\n"
                              "#NUM 2\r\n#bez @Teil@Ventil\r\n#TYP Ventil\r\n#BLK V*\r\n#END\r\n");
  vxNetTecFile file(L"bez", Win(path), TypeFromName);
  ASSERT_TRUE(file.readFile());
  ASSERT_EQ(file.getTecDataCount(), 2);
  // The row pointers are fetched once and used through all language changes, so getValue has to
  // follow the current state and must not hold on to a text translated earlier.
  const vxTecRow* pump = file.getTecData(0)->findRow(L"#BEZ");
  const vxTecRow* other = file.getTecData(0)->findRow(L"#FHO");
  const vxTecRow* valve = file.getTecData(1)->findRow(L"#BEZ");
  ASSERT_TRUE(pump && other && valve);

  const CString installRoot = vxInstall::GetInstallRoot();
  fs::create_directories(root() / "Translation" / "EN");
  // The temporary stream closes at the end of the statement, so the wordbook is complete on disk
  // before a reload reads it.
  auto wordbook = [&](const char* text) { std::ofstream(root() / "Translation" / "EN" / "t.txt") << text; };
  wordbook("Pumpe\tPump\nVentil\tValve\n");
  vxInstall::SetInstallRoot(AfxWindowsPath((root() / "").string()));
  CTranslationManager& translations = CTranslationManager::GetInstance();
  translations.ReloadTranslations();
  CTranslationModule* const before = GetNetModuleState().translationModule;
  CTranslationModule* const module = translations.AddModule(nullptr);
  // "@Teil@Ventil" shows as "Ventil" in German and takes the translation of "Ventil" as long as
  // the wordbook has no entry for the whole text. Once the rewritten wordbook has one, "Valve
  // part" wins. The later cases without a wordbook go on with the rewritten one.
  const struct {
    const wchar_t* language;
    bool withModule;
    const char* wordbook;  // rewritten and reloaded first, unless null
    const wchar_t* pump;
    const wchar_t* valve;
  } cases[] = {
      {L"DE", true, nullptr, L"Pumpe", L"Ventil"},
      {L"EN", true, nullptr, L"Pump", L"Valve"},
      {L"EN", false, nullptr, L"Pump", L"Valve"},
      {L"DE", false, nullptr, L"Pumpe", L"Ventil"},
      {L"EN", true, "Pumpe\tPumpe (EN)\n@Teil@Ventil\tValve part\n", L"Pumpe (EN)", L"Valve part"},
      {L"EN", true, nullptr, L"Pumpe (EN)", L"Valve part"},
      {L"DE", true, nullptr, L"Pumpe", L"Ventil"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(CStringA(c.pump).GetString());
    if (c.wordbook) {
      wordbook(c.wordbook);
      translations.ReloadTranslations();
    }
    GetNetModuleState().translationModule = c.withModule ? module : nullptr;
    translations.SetLanguage(c.language);
    // The second pass reads each value with nothing changed in between, so a stored result has to
    // equal the freshly looked-up one.
    for (int twice = 0; twice < 2; ++twice) {
      EXPECT_EQ(pump->getValue(), c.pump);
      EXPECT_EQ(valve->getValue(), c.valve);
      EXPECT_EQ(other->getValue(), L"Pumpe");
    }
    const CTranslationModule* current = GetModuleTranslationModule();
    EXPECT_EQ(translations.GetDataText(L"Pumpe", current), c.pump);
    EXPECT_EQ(translations.GetDataText(L"@Teil@Ventil", current), c.valve);
    translations.ResetLanguage();
  }
  // Module state, installation root and translations are global and would affect later tests. The
  // root is restored before the reload, which otherwise would read this test's wordbook again.
  // Between saving and restoring only EXPECT is used, so a failed check still gets here.
  GetNetModuleState().translationModule = before;
  vxInstall::SetInstallRoot(installRoot);
  translations.ReloadTranslations();
}

// Pins down which members an assignment carries over: the kind, the texts, the flag and the
// extensions, but not the last of m_moreTexts nor the two numbers. The target starts with values
// unlike the source's, so that kept and copied ones can be told apart.
TEST(BauteilTecData, AssignmentKeepsTheLastTextAndTheNumbers) {
  vxBauteilTecData source(7), target(3);
  for (int i = 0; i < 6; ++i) source.m_texts[i].Format(L"t%d", i);
  for (int i = 0; i < 10; ++i) source.m_moreTexts[i].Format(L"m%d", i);
  source.m_flag = 1;
  source.m_number1 = source.m_number2 = 5;
  source.m_extensions.push_back({L"a", L"b"});
  target.m_moreTexts[9] = L"bleibt";
  target.m_number1 = 9;
  target.m_extensions.push_back({L"x", L"y"});
  target.m_extensions.push_back({L"z", L"w"});
  target = source;
  EXPECT_EQ(target.m_kind, 7);
  EXPECT_EQ(target.m_texts[5], L"t5");
  EXPECT_EQ(target.m_moreTexts[8], L"m8");
  EXPECT_EQ(target.m_moreTexts[9], L"bleibt");
  EXPECT_EQ(target.m_flag, 1);
  EXPECT_EQ(target.m_number1, 9);
  EXPECT_EQ(target.m_number2, 0);
  // The target held two entries and the source one: the list is replaced, since appending would
  // give three.
  ASSERT_EQ(target.m_extensions.size(), 1u);
  EXPECT_EQ(target.m_extensions[0].first, L"a");
}

}  // namespace

// Catalogue files in every state: missing, broken, write-protected, locked
// by another program; names that leave the folder; failed saves.
#include <fcntl.h>

#include <fstream>
#include <functional>
#include <vector>

#include "MatDbFixture.h"
#include "afx/ui/driver.h"

namespace {

namespace fs = std::filesystem;

// A second program on the same file.
class OtherConnection {
 public:
  // The SQL is expected to begin a transaction and leave it open, because the lock lasts only as
  // long as that transaction does.
  OtherConnection(const std::string& path, const char* sql) {
    EXPECT_EQ(sqlite3_open(path.c_str(), &m_db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(m_db);
  }
  // Closing the connection also rolls back a transaction that is still open, so a lock does not
  // outlive its scope.
  ~OtherConnection() { sqlite3_close(m_db); }
  void end() { sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr); }

 private:
  sqlite3* m_db = nullptr;
};

// Replaces what the file held; an empty string gives a file of zero bytes. The stream closes on
// return, so the bytes are in the file before the catalogue is opened.
void writeFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
}

std::string toUtf8Name(const wchar_t* name) { return CString(name).ToUtf8(); }

// One state of a catalogue file: prepare sets it up in the test's folders, then the catalogue is
// selected and must give openResult. A case with MATDB_OK must be a protected copy of the AQUAVIA
// data, because the test goes on to expect refused edits and that catalogue's name.
struct FileCase {
  const char* name;
  const wchar_t* catalogue;
  std::function<void(MatDbTest&)> prepare;
  int openResult;
  const wchar_t* messagePart;  // in the last error text when opening fails
};

// GoogleTest finds this by argument lookup and prints the case name instead of the raw bytes of
// the struct.
void PrintTo(const FileCase& c, std::ostream* os) { *os << c.name; }

class FileCases : public MatDbTest, public ::testing::WithParamInterface<FileCase> {};

// No write reaches a write-protected catalogue, and a broken file gives a
// clear error instead of data.
TEST_P(FileCases, OpensOrFailsAndNeverWritesWhenProtected) {
  const FileCase& c = GetParam();
  c.prepare(*this);
  const std::string file = catFile(toUtf8Name(c.catalogue));
  // Taken after prepare and before the first open, so a change made by merely opening the file
  // would show as well.
  const std::string before = readBytes(file);

  const int result = matdbSelectCatalog(c.catalogue);
  EXPECT_EQ(result, c.openResult);
  if (result != MATDB_OK) {
    CString message;
    EXPECT_EQ(matdbGetLastError(message), c.openResult);
    EXPECT_NE(message.Find(c.messagePart), -1) << message.ToUtf8();
    // matdbOpenFile returns a catalogue number above 0 or the negated error code, so the same
    // failure appears here with its sign turned.
    EXPECT_EQ(matdbOpenFile(c.catalogue), -c.openResult);
    // After a failed open there is nothing to edit: the state counts as read-only, and the guard
    // returns true, which means that a save must not go ahead.
    EXPECT_TRUE(matdbIsReadOnly());
    EXPECT_TRUE(matdbSaveGuard(1));
    EXPECT_EQ(readBytes(file), before);
    return;
  }
  // Opened: readable, but every kind of edit is refused.
  MATHANDLE strings = 0, node = 0, key = 0;
  ASSERT_EQ(matdbFindNode(0, L"StringTable", strings), MATDB_OK);
  CString name;
  EXPECT_EQ(matdbGetDisplayName(0, name), MATDB_OK);
  const MATHANDLE row = matdbGetKeyHandle(L"NAME");
  EXPECT_TRUE(matdbIsReadOnly());
  EXPECT_TRUE(matdbSaveGuard(1));
  EXPECT_EQ(matdbWriteCellText(L"neu", strings, row, 0, 0), MATDB_ERR_READONLY);
  EXPECT_EQ(matdbWriteCellInt(1, strings, row, 0, 5), MATDB_ERR_READONLY);
  EXPECT_EQ(matdbCreateNode(0, L"Neu", MATDB_KIND_TABLE, 0, node), MATDB_ERR_READONLY);
  EXPECT_EQ(matdbCreateKey(L"NEUER_SCHLUESSEL", key), MATDB_ERR_READONLY);
  // This function has no error code to return, so a refused new key shows as handle 0.
  EXPECT_EQ(CMatManager::GetOrCreateHandle(L"NEUER_SCHLUESSEL"), 0u);
  EXPECT_EQ(matdbRenameNode(strings, L"X"), MATDB_ERR_READONLY);
  EXPECT_EQ(matdbRemoveRow(strings, row), MATDB_ERR_READONLY);
  EXPECT_EQ(matdbDeleteNode(strings), MATDB_ERR_READONLY);
  EXPECT_EQ(matdbDeleteContents(strings), MATDB_ERR_READONLY);
  EXPECT_EQ(matdbAddRow(strings, CMatManager::GetOrCreateHandle(L"HERSTELLER")), MATDB_ERR_READONLY);
  CString message;
  matdbGetLastError(message);
  EXPECT_NE(message.Find(L".mmd"), -1);
  // With every edit refused there is nothing to save, and the flush succeeds even here. Flush and
  // release come before the byte comparison so that a write delayed until then would still be
  // caught.
  EXPECT_EQ(matdbFlush(1), MATDB_OK);
  EXPECT_EQ(matdbRelease(), MATDB_OK);
  EXPECT_EQ(readBytes(file), before);
  EXPECT_EQ(matdbReadCellText(name, strings, row, 0, 0), MATDB_OK);  // reopened on use
  EXPECT_EQ(name, L"Aquavia Mehrschichtverbund");
}

// A catalogue made by the user, then given away as a read-only file.
void makeProtectedCopy(MatDbTest& t) {
  // The copy gets its readonly entry set to 0, so the file mode alone has to cause the refusals;
  // the shipped catalogue is tested without any such preparation.
  fs::copy_file(t.catFile("AQUAVIA"), t.catFile("EIGEN"));
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(t.catFile("EIGEN").c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, "UPDATE meta SET value = 0 WHERE name = 'readonly'", nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);
  // The mode is changed last, since the UPDATE above needs a writable file.
  ASSERT_EQ(::chmod(t.catFile("EIGEN").c_str(), 0444), 0);
}

// The last argument turns each case name into the end of the test name, so names must be unique
// and use only letters, digits and underscores. The two cases that open leave messagePart empty
// because it is read only after a failed open.
INSTANTIATE_TEST_SUITE_P(
    Files, FileCases,
    ::testing::Values(FileCase{"shipped_catalogue", L"AQUAVIA", [](MatDbTest&) {}, MATDB_OK, L""},
                      FileCase{"file_mode_0444", L"EIGEN", makeProtectedCopy, MATDB_OK, L""},
                      FileCase{"missing", L"FEHLT", [](MatDbTest&) {}, MATDB_ERR_FILE_NOT_FOUND, L"FEHLT"},
                      FileCase{"garbage", L"KAPUTT",
                               [](MatDbTest& t) { writeFile(t.catFile("KAPUTT"), std::string(4096, 'x')); },
                               MATDB_ERR_CORRUPT, L"KAPUTT.mmd"},
                      FileCase{"empty_file", L"LEER", [](MatDbTest& t) { writeFile(t.catFile("LEER"), ""); },
                               MATDB_ERR_CORRUPT, L"LEER.mmd"},
                      FileCase{"foreign_database", L"FREMD",
                               [](MatDbTest& t) {
                                 sqlite3* db = nullptr;
                                 // This is a valid SQLite file with a table of its own, so it has
                                 // to be turned down for its content and not for its file format.
                                 sqlite3_open(t.catFile("FREMD").c_str(), &db);
                                 sqlite3_exec(db, "CREATE TABLE x(a); INSERT INTO x VALUES(1)", nullptr, nullptr,
                                              nullptr);
                                 sqlite3_close(db);
                               },
                               MATDB_ERR_CORRUPT, L"keine Materialdatenbank"},
                      FileCase{"truncated", L"HALB",
                               [](MatDbTest& t) {
                                 const std::string whole = MatDbTest::readBytes(t.catFile("AQUAVIA"));
                                 // The first half keeps the SQLite header at the start of the
                                 // file, while the later pages it counts on are gone.
                                 writeFile(t.catFile("HALB"), whole.substr(0, whole.size() / 2));
                               },
                               MATDB_ERR_CORRUPT, L"HALB.mmd"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MatDbTest, NamesThatLeaveTheFolderAreRefused) {
  // The names cover a step to the parent folder, an absolute path, the bare parent, a backslash
  // and no name at all.
  for (const wchar_t* name : {L"../user/USER", L"/etc/passwd", L"..", L"a\\b", L""}) {
    SCOPED_TRACE(CString(name).ToUtf8());
    EXPECT_EQ(matdbOpenFile(name), -MATDB_ERR_FILE_NOT_FOUND);
  }
  // The first name points towards the user folder; the attempt must not create the user catalogue
  // there either.
  EXPECT_FALSE(fs::exists(m_root / "user" / "USER.mmd"));
}

TEST_F(MatDbTest, LockedCatalogueIsReportedNotRead) {
  // An exclusive transaction keeps other connections from reading too, so even selecting the
  // catalogue has to fail.
  OtherConnection other(catFile("AQUAVIA"), "BEGIN EXCLUSIVE");
  EXPECT_EQ(matdbSelectCatalog(L"AQUAVIA"), MATDB_ERR_LOCKED);
  CString message;
  matdbGetLastError(message);
  EXPECT_NE(message.Find(L"gesperrt"), -1);
  other.end();
  // The same name works as soon as the lock is gone, so a locked result must not be remembered for
  // the catalogue.
  EXPECT_EQ(matdbSelectCatalog(L"AQUAVIA"), MATDB_OK);
}

TEST_F(MatDbTest, UserCatalogueSurvivesReopenAndAFailedSaveLeavesTheFileAsItWas) {
  ASSERT_EQ(matdbSelectCatalog(L"USER"), MATDB_OK);
  EXPECT_FALSE(matdbSaveGuard(1));
  MATHANDLE table = 0;
  ASSERT_EQ(matdbCreateNode(0, L"Daemmsysteme", MATDB_KIND_TABLE, 0, table), MATDB_OK);
  const MATHANDLE row = CMatManager::GetOrCreateHandle(L"PG_USER1");
  ASSERT_EQ(matdbWriteCellText(L"gespeichert", table, row, 0, 0), MATDB_OK);
  // An argument of 1 saves the pending changes, and 0 drops them. This save is the state that the
  // rest of the test falls back to.
  ASSERT_EQ(matdbFlush(1), MATDB_OK);

  // Changes dropped on purpose do not come back.
  ASSERT_EQ(matdbWriteCellText(L"verworfen", table, row, 0, 1), MATDB_OK);
  // Only the changes since the last save are dropped; the text in column 0 stays.
  ASSERT_EQ(matdbFlush(0), MATDB_OK);
  CString text = L"-";
  EXPECT_EQ(matdbReadCellText(text, table, row, 0, 1), MATDB_ERR_NO_CELL);

  // Another program reading the file keeps the save from finishing: the
  // change set is not written at all.
  ASSERT_EQ(matdbWriteCellText(L"überschrieben", table, row, 0, 0), MATDB_OK);
  // The change set now holds an overwritten cell and a new one, so a partly written save would
  // show in either of them.
  ASSERT_EQ(matdbWriteCellInt(99, table, row, 0, 2), MATDB_OK);
  const std::string committed = readBytes(userFile());
  {
    // BEGIN alone takes no lock in SQLite; the SELECT takes the shared lock that keeps the other
    // side's commit from finishing.
    OtherConnection reader(userFile(), "BEGIN; SELECT count(*) FROM cells");
    EXPECT_EQ(matdbFlush(1), MATDB_ERR_LOCKED);
    reader.end();
  }
  EXPECT_EQ(readBytes(userFile()), committed);

  // While another program holds the write lock, the guard stops a save.
  {
    // BEGIN IMMEDIATE takes the write lock at once without changing any data, which is enough for
    // the guard to return true.
    OtherConnection writer(userFile(), "BEGIN IMMEDIATE");
    EXPECT_TRUE(matdbSaveGuard(1));
    writer.end();
  }
  // The guard answers for the present moment, so it returns false again once the lock is released.
  EXPECT_FALSE(matdbSaveGuard(1));

  // A new session has to read from the file, so the checks below see what was saved and not values
  // still held in memory.
  reopen();
  ASSERT_EQ(matdbOpenFile(L"USER"), matdbGetCatalog(0));
  ASSERT_EQ(matdbFindNode(0, L"Daemmsysteme", table), MATDB_OK);
  EXPECT_EQ(matdbReadCellText(text, table, matdbGetKeyHandle(L"PG_USER1"), 0, 0), MATDB_OK);
  EXPECT_EQ(text, L"gespeichert");
  int32_t number = 0;
  EXPECT_EQ(matdbReadCellInt(number, table, matdbGetKeyHandle(L"PG_USER1"), 0, 2), MATDB_ERR_NO_CELL);
}

// The access modes of this process's open descriptors of the file.
std::vector<int> OpenModes(const std::string& file) {
  std::vector<int> modes;
  std::error_code ec;
  // The links under /proc/self/fd hold resolved paths, so the name is resolved too before it is
  // compared.
  const fs::path target = fs::canonical(file, ec);
  for (const auto& entry : fs::directory_iterator("/proc/self/fd", ec)) {
    std::error_code e;
    // Descriptors of pipes, sockets and other files do not match the path and are passed over; the
    // error code keeps an entry that has just gone from throwing.
    if (fs::read_symlink(entry.path(), e) != target) continue;
    std::ifstream info("/proc/self/fdinfo/" + entry.path().filename().string());
    std::string key;
    while (info >> key) {
      if (key != "flags:") continue;
      std::string octal;
      info >> octal;
      // The flags are written in octal, and the mask keeps only the access mode: 0100002 gives 2,
      // which is O_RDWR, and 0100000 gives 0, which is O_RDONLY.
      modes.push_back(static_cast<int>(std::stol(octal, nullptr, 8)) & O_ACCMODE);
      break;
    }
  }
  return modes;
}

// A catalogue that is only read is open for reading only; the first write opens it for writing,
// and what was read before is still there.
TEST_F(MatDbTest, CataloguesAreOpenedForWritingOnlyWhenWritten) {
  ASSERT_EQ(matdbSelectCatalog(L"AQUAVIA"), MATDB_OK);
  MATHANDLE strings = 0;
  ASSERT_EQ(matdbFindNode(0, L"StringTable", strings), MATDB_OK);
  std::vector<int> modes = OpenModes(catFile("AQUAVIA"));
  // An empty list would let the loop below pass without checking anything.
  ASSERT_FALSE(modes.empty());
  for (const int m : modes) EXPECT_EQ(m, O_RDONLY);

  ASSERT_EQ(matdbSelectCatalog(L"USER"), MATDB_OK);
  MATHANDLE table = 0;
  ASSERT_EQ(matdbCreateNode(0, L"Daemmsysteme", MATDB_KIND_TABLE, 0, table), MATDB_OK);
  const MATHANDLE row = CMatManager::GetOrCreateHandle(L"PG_USER1");
  ASSERT_EQ(matdbWriteCellText(L"erster", table, row, 0, 0), MATDB_OK);
  ASSERT_EQ(matdbFlush(1), MATDB_OK);
  // The writes above opened the file for writing, so the read-only check needs a new session that
  // has not written yet.
  reopen();
  ASSERT_EQ(matdbOpenFile(L"USER"), matdbGetCatalog(0));
  ASSERT_EQ(matdbFindNode(0, L"Daemmsysteme", table), MATDB_OK);
  CString text;
  // Reading a cell first makes sure that the file is really in use when its descriptors are
  // listed.
  ASSERT_EQ(matdbReadCellText(text, table, matdbGetKeyHandle(L"PG_USER1"), 0, 0), MATDB_OK);
  modes = OpenModes(userFile());
  ASSERT_FALSE(modes.empty());
  for (const int m : modes) EXPECT_EQ(m, O_RDONLY) << "read only so far";
  EXPECT_FALSE(matdbSaveGuard(1)) << "a catalogue open for reading can still be saved";
  ASSERT_EQ(matdbWriteCellText(L"zweiter", table, matdbGetKeyHandle(L"PG_USER1"), 0, 1), MATDB_OK);
  ASSERT_EQ(matdbFlush(1), MATDB_OK);
  // The list is a snapshot, so it has to be taken again after the write.
  modes = OpenModes(userFile());
  ASSERT_FALSE(modes.empty());
  EXPECT_EQ(modes[0], O_RDWR);
  reopen();
  ASSERT_EQ(matdbOpenFile(L"USER"), matdbGetCatalog(0));
  ASSERT_EQ(matdbFindNode(0, L"Daemmsysteme", table), MATDB_OK);
  // One text was saved before the change of mode and one after it; both have to be in the file.
  EXPECT_EQ(matdbReadCellText(text, table, matdbGetKeyHandle(L"PG_USER1"), 0, 0), MATDB_OK);
  EXPECT_EQ(text, L"erster");
  EXPECT_EQ(matdbReadCellText(text, table, matdbGetKeyHandle(L"PG_USER1"), 0, 1), MATDB_OK);
  EXPECT_EQ(text, L"zweiter");
}

TEST_F(MatDbTest, ShowMatErrorGoesToTheUser) {
  ASSERT_EQ(matdbSelectCatalog(L"AQUAVIA"), MATDB_OK);
  MATHANDLE node = 0;
  // The refused edit also leaves the error text with the file name, which the first message is
  // expected to contain.
  const int error = matdbCreateNode(0, L"Neu", MATDB_KIND_TABLE, 0, node);
  ASSERT_EQ(error, MATDB_ERR_READONLY);

  CScriptedDriver driver;
  // The answers are used in the order given, and each names a text that its message must contain.
  driver.Answer(IDOK, L"Datei ist schreibgeschützt !").Answer(IDOK, L"Stelle 2918");
  CUserInteractionDriverScope scope(driver);
  CMatManager::ShowMatError(error, 2546);
  // The second argument appears in the message as the place number, here as "Stelle 2918".
  CMatManager::ShowMatError(MATDB_ERR_NO_CELL, 2918);
  CMatManager::ShowMatError(MATDB_OK, 1);  // nothing to show
  ASSERT_EQ(driver.Messages().size(), 2u);
  EXPECT_NE(driver.Messages()[0].text.Find(L"AQUAVIA.mmd"), -1);
  // nType also carries the button bits, so the mask picks out the icon before the comparison.
  EXPECT_EQ(driver.Messages()[0].nType & MB_ICONMASK, static_cast<UINT>(MB_ICONERROR));
  EXPECT_EQ(driver.Remaining(), 0u);
}

TEST(MatDbFunctions, TableHasEveryEntry) {
  const MatDbFunctions* f = matdbGetFunctions();
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->version, MATDB_FUNCTIONS_VERSION);
  // Reads the table from SetFolders to its end as an array of pointers, which holds only while
  // every member from there on is a function pointer.
  const auto* p =
      reinterpret_cast<void* const*>(reinterpret_cast<const char*>(f) + offsetof(MatDbFunctions, SetFolders));
  // The count comes from the size of the struct, so a newly added entry is checked without a
  // change here. With 8-byte pointers, 80 bytes from SetFolders on would give 10 entries.
  const size_t count = (sizeof(MatDbFunctions) - offsetof(MatDbFunctions, SetFolders)) / sizeof(void*);
  for (size_t i = 0; i < count; ++i) EXPECT_NE(p[i], nullptr) << "entry " << i;
  EXPECT_EQ(f->ReadCellText, &matdbReadCellText);
}

}  // namespace

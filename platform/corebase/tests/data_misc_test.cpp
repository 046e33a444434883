// Interpolation, feature switches, numbered placeholders, variables, library
// folders and loading, registry settings, parallel jobs, XML text and arrays
// with a growth value.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <string>

#include <cfloat>
#include <vector>

#include "corebase/ArrayEx.h"
#include "corebase/BetaCode.h"
#include "corebase/DllModule.h"
#include "corebase/InstallRoot.h"
#include "corebase/Interpolation.h"
#include "afx/library.h"
#include "afx/registry.h"
#include "corebase/RegUtil.h"
#include "data_test_util.h"
#include "corebase/StringFormat.h"
#include "corebase/Threading.h"
#include "corebase/RefusedValues.h"
#include "corebase/VexaroVarsMgr.h"
#include "corebase/XmlUtils.h"

#include <atomic>
#include <mutex>

#include "afxwin.h"

// Exercises small helpers of the base library one after another, with expected values worked out
// by hand. Several of them keep state for the whole process: feature switches, variables, the
// installation root, the registry key and store, and environment variables. Tests that change such
// state put it back or remove it before they end, and a new test has to do the same, or the result
// of later ones depends on the order of running. The threading tests share one object among jobs,
// and the array tests count deletions to prove ownership.
TEST(Interpolation, AtBetweenAndOutsideThePoints) {
  CLinearInterpolation curve;
  EXPECT_EQ(curve.GetY(1.0, true), DBL_MAX);  // empty table: no value
  // Added out of order on purpose.
  curve.Add(10.0, 100.0);
  curve.Add(0.0, 0.0);
  curve.Add(20.0, 150.0);
  EXPECT_EQ(curve.getSize(), 3);
  struct {
    double x;
    bool extend;
    double y;
  } cases[] = {
      {0.0, false, 0.0},      {10.0, false, 100.0},   {20.0, false, 150.0},  // at the points
      {5.0, false, 50.0},     {15.0, false, 125.0},   {2.5, true, 25.0},     // between
      {-1.0, false, DBL_MAX}, {25.0, false, DBL_MAX},                        // outside, no value
      {-1.0, true, 0.0},      {25.0, true, 150.0},                           // outside, end held
  };
  // 15 lies halfway between 10 and 20 and gives 100 + 0.5 * 50 = 125. Extending holds the end
  // value and does not follow the last slope: 25 gives 150, not 175.
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(curve.GetY(c.x, c.extend), c.y) << c.x;
}

TEST(Interpolation, TwoDimensionalGrid) {
  // x down the first column, y along the first row.
  CLinearInterpolation2D grid;
  EXPECT_EQ(grid.GetZ(1, 1), DBL_MAX);
  // Row 0 carries the y values and column 0 the x values; the corner (0, 0) is never set. The grid
  // grows as cells are set, and the counts below include this heading row and column: 3 for two
  // points.
  grid.SetAt(0, 1, 10.0);
  grid.SetAt(0, 2, 20.0);
  grid.SetAt(1, 0, 1.0);
  grid.SetAt(2, 0, 2.0);
  grid.SetAt(1, 1, 1.0);
  grid.SetAt(1, 2, 2.0);
  grid.SetAt(2, 1, 3.0);
  grid.SetAt(2, 2, 5.0);
  EXPECT_EQ(grid.GetRowCount(), 3);
  EXPECT_EQ(grid.GetColCount(), 3);
  struct {
    double x, y, z;
  } cases[] = {
      {1.0, 10.0, 1.0}, {2.0, 20.0, 5.0}, {1.5, 10.0, 2.0}, {1.0, 15.0, 1.5}, {1.5, 15.0, 2.75},  // (1 + 2 + 3 + 5) / 4
      {0.0, 5.0, 1.0},  {3.0, 25.0, 5.0}, {3.0, 15.0, 4.0},                                       // held at the edges
  };
  // (1.5, 10) lies halfway between 1 and 3 and gives 2. Beyond the grid the edge value is held
  // even with false as last argument: (3, 15) gives (3 + 5) / 2 = 4, where the one-dimensional
  // curve would give DBL_MAX.
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(grid.GetZ(c.x, c.y, false), c.z) << c.x << "," << c.y;
  CLinearInterpolation2D copy;
  copy = grid;
  EXPECT_DOUBLE_EQ(copy.GetZ(1.5, 15.0), 2.75);
}

TEST(BetaCode, SwitchesFromCommandLineAndEnvironment) {
  BetaCode::RemoveAll();
  EXPECT_EQ(BetaCode::Check(L"QAPN_ZIMRAK"), 0);
  // The result is the number of codes added; a colon separates them, so one argument can carry
  // several. Case does not matter when they are checked.
  EXPECT_EQ(BetaCode::AddFromArgument(L"/BETACODE:QAPN_ZIMRAK:Quimbrat"), 2);
  EXPECT_NE(BetaCode::Check(L"QAPN_ZIMRAK"), 0);
  EXPECT_NE(BetaCode::Check(L"QUIMBRAT"), 0);
  // A code matches as a whole, never by its beginning.
  EXPECT_EQ(BetaCode::Check(L"QAPN"), 0);
  EXPECT_EQ(BetaCode::AddFromArgument(L"-BETACODE:"), 0);
  EXPECT_EQ(BetaCode::AddFromArgument(L"/SOMETHING:ELSE"), 0);
  EXPECT_EQ(BetaCode::Check(L"ELSE"), 0);
  setenv("VX_BETACODE", "BATCH_ONE:batch_two", 1);
  // The variable is read during this call, so unsetting it right afterwards does not take the
  // codes away again.
  BetaCode::AddFromEnvironment();
  unsetenv("VX_BETACODE");
  EXPECT_NE(BetaCode::Check(L"BATCH_ONE"), 0);
  EXPECT_NE(BetaCode::Check(L"Batch_Two"), 0);
  BetaCode::Remove(L"batch_one");
  EXPECT_EQ(BetaCode::Check(L"BATCH_ONE"), 0);
  BetaCode::RemoveAll();
}

TEST(StringFormat, NumberedPlaceholders) {
  // The number before "!" picks the argument, counted from 1, and the format follows it. A digit
  // standing right after a format already belongs to the next placeholder, as in "3!%s4!%d".
  EXPECT_EQ(FormatText(L"1!%s2!%d 3!%s4!%d 5!%.1f6!%s", L"Nr.", 12, L"DN", 25, 1.26, L"l/h").str(),
            L"Nr.12 DN25 1.3l/h");
  EXPECT_EQ(FormatText(L"Wert 2!%d von 1!%s", L"a", 5).str(), L"Wert 5 von a");
  // An argument may be used more than once: the first one appears at both ends of this sentence.
  EXPECT_EQ(FormatText(L"L\u00e4nge 1!%.2fm unter 2!%.2fm: 1!%.2fm?", 2.5, 3.0).str(),
            L"L\u00e4nge 2.50m unter 3.00m: 2.50m?");
  EXPECT_EQ(FormatText(L"1!%s:", CString(L"id")).str(), L"id:");
  // A placeholder whose number is beyond the arguments given leaves nothing behind, and the text
  // around it stays.
  EXPECT_EQ(FormatText(L"fehlt: 3!%d.", 1).str(), L"fehlt: .");
  // The format decides, not the type of the argument: %i cuts 2.9 to 2, and %% gives a single
  // percent sign.
  EXPECT_EQ(FormatText(L"100%% 1!%i", 2.9).str(), L"100% 2");
  // Placeholders without a number take the arguments in their order.
  EXPECT_EQ(FormatText(L"%d und %s", 7, L"x").str(), L"7 und x");
  EXPECT_EQ(FormatText(L"1!%5.1f|", 3.14159f).str(), L"  3.1|");
  EXPECT_EQ(FormatText(L"keine Platzhalter 12!").str(), L"keine Platzhalter 12!");
  // Plain %d and %s: signs and the widest integers, a text read as a number, numbers as texts.
  EXPECT_EQ(FormatText(L"%d|%i|%d|%d", -9223372036854775807LL - 1, 0, L"12", 3.99).str(),
            L"-9223372036854775808|0|0|3");
  // %S works like %s here, and a percent sign that starts no format stays in the text.
  EXPECT_EQ(FormatText(L"2!%s/1!%S 5%", 7, 2.5).str(), L"2.5/7 5%");
  EXPECT_EQ(CStringFormat(L"FIT_R%.0f", 45.0).str(), L"FIT_R45");
  EXPECT_EQ(CStringFormat(L"ColorScheme_%d", 1).str(), L"ColorScheme_1");
}

TEST(VexaroVars, MakeSetGet) {
  int i = -1;
  // A name that was never set gives false and leaves the caller's number alone, so a default can
  // be put in beforehand.
  EXPECT_FALSE(CVexaroVarsMgr::get(L"TEST_UNSET", i, 1));
  EXPECT_EQ(i, -1);
  CVexaroVarsMgr::make(L"InSchemeGenerator", 1, 1);
  EXPECT_TRUE(CVexaroVarsMgr::GetInstance()->get(L"InSchemeGenerator", i, 1));
  EXPECT_EQ(i, 1);
  CVexaroVarsMgr::set(L"InSchemeGenerator", 0, 1);
  CVexaroVarsMgr::get(L"InSchemeGenerator", i, 1);
  EXPECT_EQ(i, 0);
  CVexaroVarsMgr::set(L"SYMBOLE_PATH", L"C:\\Daten", 0);
  CString s;
  EXPECT_TRUE(CVexaroVarsMgr::get(L"SYMBOLE_PATH", s, 0));
  EXPECT_EQ(s.str(), L"C:\\Daten");
  double d = 0;
  CVexaroVarsMgr::set(L"TEST_D", 0.1, 1);
  CVexaroVarsMgr::get(L"TEST_D", d, 1);
  // Compared without tolerance: 0.1 has to come back as exactly the same double.
  EXPECT_EQ(d, 0.1);
  EXPECT_TRUE(CVexaroVarsMgr::remove(L"TEST_D"));
  EXPECT_TRUE(CVexaroVarsMgr::remove(L"SYMBOLE_PATH"));
  EXPECT_TRUE(CVexaroVarsMgr::remove(L"InSchemeGenerator"));
}

// A variable's number is read whole: a text that is no finite number (for int no whole number in
// range) keeps the caller's value and is noted with the variable's name. Before, "0.5abc" read as
// 0.5 (int 0), "1,5" as 1 and "abc" as 0, in silence.
TEST(VexaroVars, NumbersReadWholeAndRefusalsNamed) {
  const struct {
    const wchar_t* text;
    bool intTaken;
    int asInt;
    bool dblTaken;
    double asDbl;
    const wchar_t* why;
  } cases[] = {
      {L"abc", false, 0, false, 0, L"not a number"},
      {L"0.5abc", false, 0, false, 0, L"not a number"},
      {L"1,5", false, 0, false, 0, L"a decimal comma (a decimal point is needed)"},
      {L"nan", false, 0, false, 0, L"not a finite number"},
      {L"inf", false, 0, false, 0, L"not a finite number"},
      {L"", false, 0, false, 0, L"no value"},
      {L"2.5", false, 0, true, 2.5, L"not a whole number"},
      {L"-1", true, -1, true, -1.0, L""},
  };
  // Clears refusals noted by earlier tests, since the first note is compared below.
  vxNumber::TakeRefused();
  for (const auto& k : cases) {
    const std::string shown = CString(k.text).ToUtf8();
    CVexaroVarsMgr::set(L"TEST_ZAHL", k.text, 1);
    // No row expects 9, so it shows that a refused text has left the number as it was.
    int i = 9;
    double d = 9.0;
    // The result says that the variable exists, not that its number was taken: it is true even for
    // "abc", so a caller cannot detect a refusal by it.
    EXPECT_TRUE(CVexaroVarsMgr::get(L"TEST_ZAHL", i, 1)) << shown;
    EXPECT_TRUE(CVexaroVarsMgr::get(L"TEST_ZAHL", d, 1)) << shown;
    EXPECT_EQ(i, k.intTaken ? k.asInt : 9) << shown;
    EXPECT_DOUBLE_EQ(d, k.dblTaken ? k.asDbl : 9.0) << shown;
    const std::vector<std::wstring> noted = vxNumber::TakeRefused();
    // The row taken as int is also taken as double, so nothing may be noted for it. "2.5" does not
    // come here: the double is taken but the int reading refuses it.
    if (k.intTaken) {
      EXPECT_TRUE(noted.empty()) << shown;
      continue;
    }
    ASSERT_FALSE(noted.empty()) << shown;
    // The int is read first, so its refusal is the first note; for "2.5" that is "not a whole
    // number".
    EXPECT_EQ(noted[0], std::wstring(L"Variable: TEST_ZAHL = \"") + k.text + L"\" refused (" + k.why + L")") << shown;
  }
  EXPECT_TRUE(CVexaroVarsMgr::remove(L"TEST_ZAHL"));
}

TEST(Folders, KindsBelowTheInstallationRoot) {
  vxInstall::SetInstallRoot(L"/tmp/vxroot");
  CDllModule module;
  module.Init(nullptr);
  // The name depends on the running program, so the expected folders are built from it instead of
  // being written out.
  CString name = module.GetModuleName();
  EXPECT_FALSE(name.IsEmpty());
  EXPECT_EQ(module.Get(CDllModule::eInstallRoot).str(), L"\\tmp\\vxroot\\");
  EXPECT_EQ(module.Get(4).str(), L"\\tmp\\vxroot\\");
  EXPECT_EQ(module.Get(CDllModule::eSupport).str(), L"\\tmp\\vxroot\\Support\\");
  EXPECT_EQ(module.Get(7).str(), (L"\\tmp\\vxroot\\" + name + L"\\").str());
  EXPECT_EQ(module.Get(8).str(), (L"\\tmp\\vxroot\\" + name + L"\\Resources\\").str());
  EXPECT_EQ(module.Get(6).str(), (L"\\tmp\\vxroot\\Support\\" + name + L"\\").str());
  EXPECT_EQ(module.Get(9).str(), (L"\\tmp\\vxroot\\" + name + L"\\").str());
  // An unknown kind gives an empty path instead of some default folder.
  EXPECT_EQ(module.Get(99).str(), L"");
  for (int kind = 0; kind <= 11; ++kind) {
    CString f = module.Get(kind);
    ASSERT_FALSE(f.IsEmpty()) << kind;
    // Callers can append a file name directly, because the folder of each kind from 0 to 11 ends
    // in a backslash.
    EXPECT_EQ(f[f.GetLength() - 1], L'\\') << kind;
  }
  // Null takes the program's own choice back, after which the environment variable decides again.
  vxInstall::SetInstallRoot(nullptr);
  // The test environment names the root.
  const char* env = getenv("VX_INSTALL_ROOT");
  if (env) {
    CString expected(env);
    expected.Replace(L'/', L'\\');
    EXPECT_EQ(vxInstall::GetInstallRoot().str(), expected.str() + L"\\");
  }
}

TEST(Folders, InstallationRootFollowsTheVariableOfTheMoment) {
  const char* env = getenv("VX_INSTALL_ROOT");
  // Copied at once, because the text behind getenv's pointer may change with the setenv calls
  // below.
  const std::string saved = env ? env : "";
  // Without variable: "data" beside the program's folder.
  std::wstring program = vxInstall::GetProgramFolder().str();
  program.pop_back();
  const std::wstring fallback = program.substr(0, program.find_last_of(L'\\') + 1) + L"data\\";
  struct Case {
    const char* variable;  // null: unset
    const wchar_t* override;
    std::wstring root;
  };
  const Case cases[] = {
      {"/tmp/a", nullptr, L"\\tmp\\a\\"},
      {"/tmp/a", nullptr, L"\\tmp\\a\\"},
      {"/tmp/b", nullptr, L"\\tmp\\b\\"},   // same length, other text
      {"/tmp/b/", nullptr, L"\\tmp\\b\\"},  // ends with a separator already
      {"/tmp/bb", nullptr, L"\\tmp\\bb\\"},
      {nullptr, nullptr, fallback},
      {"", nullptr, fallback},
      {"/tmp/a", L"/tmp/set", L"\\tmp\\set\\"},  // the program's choice first
      {"/tmp/c", nullptr, L"\\tmp\\c\\"},
      {nullptr, nullptr, fallback},
      {"/tmp/c", nullptr, L"\\tmp\\c\\"},
  };
  for (const Case& c : cases) {
    if (c.variable)
      setenv("VX_INSTALL_ROOT", c.variable, 1);
    else
      unsetenv("VX_INSTALL_ROOT");
    vxInstall::SetInstallRoot(c.override);
    // The order of the rows matters: a root remembered from the row before would show here, above
    // all when /tmp/a changes to /tmp/b of the same length.
    EXPECT_EQ(vxInstall::GetInstallRoot().str(), c.root) << (c.variable ? c.variable : "(unset)");
    vxInstall::SetInstallRoot(nullptr);
  }
  // Decided by the pointer and not by the saved text, so a variable that was set but empty is set
  // to empty again.
  if (env)
    setenv("VX_INSTALL_ROOT", saved.c_str(), 1);
  else
    unsetenv("VX_INSTALL_ROOT");
}

TEST(Folders, LoadsTheMakersLibrariesByTheirSystemNames) {
  // The base library itself lies beside the test program.
  HMODULE lib = LoadVexaroLib(L"corebase_100x32.dll", nullptr);
  ASSERT_NE(lib, nullptr);
  // The lookup needs the mangled C++ name, here BetaCode::Check with a const wchar_t*. Changing
  // the name or the parameter makes it fail although the library loads.
  EXPECT_NE(GetProcAddress(lib, "_ZN8BetaCode5CheckEPKw"), nullptr);
  FreeLibrary(lib);
}

TEST(Folders, MissingLibraryGivesNullAndAMessage) {
  EXPECT_EQ(LoadVexaroLib(L"NoSuchLibrary_100x32.dll", nullptr), nullptr);
  // The message has to contain the name that was asked for, so a user can see which library is
  // wanted.
  EXPECT_NE(LoadVexaroLibError().Find(L"NoSuchLibrary_100x32.dll"), -1);
  EXPECT_EQ(LoadVexaroLib(nullptr, nullptr), nullptr);
}

TEST(RegUtil, CompanyAndApplicationFromConfiguration) {
  EXPECT_EQ(CRegUtil::getRegCompany().str(), L"Vexaro GmbH");
  CString app = CRegUtil::getRegApplikation();
  EXPECT_FALSE(app.IsEmpty());
  CRegUtil::setRegistryKey(L"Harnek", L"Solvane");
  EXPECT_EQ(CRegUtil::getSettingsKey().str(), L"Software\\Harnek\\Solvane\\Settings\\");
  // Later tests build their keys from the company name, so the values from before are put back.
  CRegUtil::setRegistryKey(L"Vexaro GmbH", app);
  CString temp = CRegUtil::getWindowsTempPath();
  EXPECT_EQ(temp[temp.GetLength() - 1], L'\\');
}

namespace {
// The work of several threads: next is the first index not yet handed out and is guarded by lock,
// done counts how often each index was worked on.
struct JobShared {
  std::mutex lock;
  int next = 0;
  int done[100] = {};
};
// Draws one index after another until all 100 are gone, so a fast job does more of them. The lock
// covers only the drawing. The count in done needs none, as an index is drawn once and its slot is
// therefore written by a single thread.
UINT CountJob(LPVOID param) {
  auto* s = static_cast<JobShared*>(param);
  for (;;) {
    int i;
    {
      std::lock_guard<std::mutex> l(s->lock);
      if (s->next >= 100) return 0;
      i = s->next++;
    }
    s->done[i]++;
  }
}
}  // namespace

TEST(Threading, ParallelJobsShareTheWorkAndAllFinish) {
  EXPECT_GE(vxThreading::getProcessorNumber(), 1);
  JobShared shared;
  EXPECT_EQ(vxThreading::doParallelJobs(CountJob, &shared, 4, 2, &shared.lock), 4);
  // Read without the lock, which is right only because doParallelJobs returns after its jobs have
  // ended. A 0 would be an index left out, a 2 one handed out twice.
  for (int v : shared.done) EXPECT_EQ(v, 1);
}

namespace {
UINT AskingJob(LPVOID param) {
  auto* answers = static_cast<std::atomic<int>*>(param);
  // Both jobs may get here at the same time, so the counter is atomic.
  if (AfxMessageBox(L"Weiterrechnen?", MB_YESNO) == IDYES) ++*answers;
  return 0;
}
}  // namespace

TEST(Threading, ParallelJobsAskingTheUserAreAnsweredWhileTheCallerWaits) {
  CWnd owner;  // this thread owns the windows
  ASSERT_TRUE(owner.CreateEx(0, L"Owner", L"", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
  CScriptedDriver driver;
  CUserInteractionDriverScope scope(driver);
  // One answer for each of the two jobs. A question too few leaves an answer over, which Remaining
  // shows below.
  driver.Answer(IDYES, L"Weiterrechnen?").Answer(IDYES, L"Weiterrechnen?");
  std::atomic<int> answers{0};
  EXPECT_EQ(vxThreading::doParallelJobs(AskingJob, &answers, 2), 2);
  EXPECT_EQ(answers.load(), 2);
  EXPECT_EQ(driver.Remaining(), 0u);
}

TEST(XmlUtils, TextInAndOut) {
  pugi::xml_document doc;
  ASSERT_TRUE(CPugiXmlUtils::readInViaXmlString(L"<dataSet name=\"Größe\"><a/></dataSet>", doc));
  // pugixml holds narrow UTF-8 here, so the wide ö and ß arrive as two bytes each. The literal is
  // split before the e because e is a hex digit and would otherwise be read as part of \x9F.
  EXPECT_STREQ(doc.child("dataSet").attribute("name").value(),
               "Gr\xC3\xB6\xC3\x9F"
               "e");
  CString text = CPugiXmlUtils::xmlToString(doc, false);
  EXPECT_NE(text.Find(L"<dataSet name=\"Größe\"><a/></dataSet>"), -1) << text.ToUtf8();
  EXPECT_FALSE(CPugiXmlUtils::readInViaXmlString(L"<dataSet>", doc));
  // Text that cannot be parsed also clears the document, so the content read before is not
  // mistaken for the new one.
  EXPECT_FALSE(doc.child("dataSet"));
}

TEST(RegUtil, ValuesInTheRegistryStore) {
  TempDir dir;
  const char* old = getenv("VX_REGISTRY_FILE");
  std::string saved = old ? old : "";
  // Points the registry store at a file in the temporary folder, so the test does not write to the
  // store in use before. The reset that follows makes the store go by the new variable.
  setenv("VX_REGISTRY_FILE", dir.file("registry.vxreg").c_str(), 1);
  AfxRegistryReset();

  CString key = L"Software\\" + CRegUtil::getRegCompany() + L"\\Test\\";
  int mode = 7;
  // A missing value gives false and leaves the number at 7, so the caller's default survives.
  EXPECT_FALSE(CRegUtil::GetProfileIntCurUser(key, L"ProgramMode", mode));
  EXPECT_EQ(mode, 7);
  EXPECT_TRUE(CRegUtil::WriteProfileIntCurUser(key, L"ProgramMode", 2));
  EXPECT_TRUE(CRegUtil::GetProfileIntCurUser(key, L"ProgramMode", mode));
  EXPECT_EQ(mode, 2);
  CString path = L"unchanged";
  EXPECT_FALSE(CRegUtil::GetProfileStringCurUser(key, L"DownloadPathLocal", path));
  EXPECT_EQ(path.str(), L"unchanged");
  EXPECT_TRUE(CRegUtil::WriteProfileStringCurUser(key, L"DownloadPathLocal", L"C:\\Downloads\\ä"));
  EXPECT_TRUE(CRegUtil::GetProfileStringCurUser(key, L"DownloadPathLocal", path));
  EXPECT_EQ(path.str(), L"C:\\Downloads\\ä");

  EXPECT_EQ(CRegUtil::getLanguage().str(), L"DE");
  // With false a language that is not set is reported as empty; the call above gives DE in its
  // place.
  EXPECT_EQ(CRegUtil::getLanguage(false).str(), L"");
  EXPECT_TRUE(CRegUtil::setLanguage(L"EN"));
  EXPECT_TRUE(CRegUtil::setPrintLanguage(L"FR"));
  EXPECT_EQ(CRegUtil::getLanguage().str(), L"EN");
  EXPECT_EQ(CRegUtil::getPrintLanguage().str(), L"FR");
  EXPECT_EQ(CRegUtil::findInstalledProgramDir(L"Vexaro Admin").str(), L"");

  // An empty text stands for "was not set" here. The reset comes after the variable is back,
  // otherwise the store would stay with the temporary file.
  if (saved.empty())
    unsetenv("VX_REGISTRY_FILE");
  else
    setenv("VX_REGISTRY_FILE", saved.c_str(), 1);
  AfxRegistryReset();
}

// Arrays with a growth value, and owning pointers as their elements: what they
// hold is deleted exactly once, whether removed, replaced, moved or left.
namespace arrayex_test {

// Makes the reserved room visible, which is more than GetSize tells. The base depends on T, so its
// member is reached through this.
template <class T>
struct Roomy : CArrayEx<T> {
  using CArrayEx<T>::CArrayEx;
  size_t room() const { return this->m_data.capacity(); }
};

// Notes the room after the first element and then at each change, so the result is the list of
// growth steps and not one entry for each element.
std::vector<size_t> RoomsWhileAdding(Roomy<int>& list, int count) {
  std::vector<size_t> rooms;
  for (int i = 0; i < count; ++i) {
    list.Add(i);
    if (rooms.empty() || rooms.back() != list.room()) rooms.push_back(list.room());
  }
  return rooms;
}

// Worked by hand: growth 32 adds 32 at a time; growth 8 given to SetSize(4)
// makes room for 8 at once, then 8 more each time; no value: +4 up to 40 elements, then size / 8.
TEST(ArrayEx, GrowsByItsValueOrByAnEighth) {
  Roomy<int> by32(32);
  EXPECT_EQ(RoomsWhileAdding(by32, 70), (std::vector<size_t>{32, 64, 96}));
  Roomy<int> later;
  later.SetSize(4, 8);
  EXPECT_EQ(later.GetGrowBy(), 8);
  // Four elements are there already, so 20 more make 24: room for 8, then 16, then 24, which is
  // just filled.
  EXPECT_EQ(RoomsWhileAdding(later, 20), (std::vector<size_t>{8, 16, 24}));
  Roomy<int> standard;
  // Up to 40 the room grows by 4. From there an eighth of the size is added, 40 / 8 = 5 and then
  // 45 / 8 = 5, cut to whole numbers, which gives 45 and 50.
  EXPECT_EQ(RoomsWhileAdding(standard, 50), (std::vector<size_t>{4, 8, 12, 16, 20, 24, 28, 32, 36, 40, 45, 50}));
  Roomy<int> moved(std::move(by32));
  // The growth value moves along with the elements, and the array moved from is left empty.
  EXPECT_EQ(moved.GetGrowBy(), 32);
  EXPECT_EQ(moved.GetSize(), 70);
  EXPECT_EQ(by32.GetSize(), 0);
}

// Counts in its destructor how often each tag was deleted. It keeps a reference to the counts, so
// the vector has to outlive the objects.
struct Counted {
  explicit Counted(int tag, std::vector<int>& deletions) : tag(tag), deletions(deletions) {}
  ~Counted() { ++deletions[size_t(tag)]; }
  int tag;
  std::vector<int>& deletions;
};

TEST(ArrayEx, OwningPointersDeleteWhatTheyHoldOnce) {
  std::vector<int> deletions(8, 0);
  {
    CArrayEx<CMemPtr<Counted>> list(8);
    for (int i = 0; i < 6; ++i) list.Add(CMemPtr<Counted>(new Counted(i, deletions)));
    EXPECT_EQ(list[3]->tag, 3);
    list.RemoveAt(1);                           // deletes 1, shifts the others
    list[0].Attach(new Counted(6, deletions));  // deletes 0
    // After the removal the list holds 6, 2, 3, 4, 5, so index 2 is the object with tag 3. Detach
    // gives it up without deleting it, and the test owns it from here on.
    Counted* kept = list[2].Detach();           // 3 leaves the list alive
    EXPECT_FALSE(list[2]);
    CArrayEx<CMemPtr<Counted>> other(std::move(list));  // nothing deleted by the move
    EXPECT_EQ(deletions, (std::vector<int>{1, 1, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(other[1]->tag, 2);
    // No list holds this object any more; without this line its count would stay 0.
    delete kept;
    CMemPtr<Counted> single(new Counted(7, deletions));
    CMemPtr<Counted> taken(std::move(single));
    EXPECT_FALSE(single);
    EXPECT_EQ((*taken).tag, 7);
  }
  // The end of the block deletes 2, 4, 5 and 6 through other and 7 through taken. The list and the
  // pointer that were moved from hold nothing, so no count reaches 2.
  EXPECT_EQ(deletions, (std::vector<int>{1, 1, 1, 1, 1, 1, 1, 1}));
}

}  // namespace arrayex_test

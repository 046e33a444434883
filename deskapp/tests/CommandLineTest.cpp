// The headless command line as a user calls it: usage, the calculation of the
// example house end to end, a missing drawing.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>

#include <cstdio>

#include "CommandLine.h"
#include "DeskFixture.h"

namespace desktest {
namespace {

int RunShell(const std::string& command, std::string* out = nullptr) {
  std::string text;
  FILE* p = ::popen((command + " 2>&1").c_str(), "r");
  if (!p) return -1;
  char buf[4096];
  while (size_t n = std::fread(buf, 1, sizeof buf, p)) text.append(buf, n);
  const int status = ::pclose(p);
  if (out) *out = text;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string Quote(const fs::path& p) { return "\"" + p.string() + "\""; }

TEST(DeskOptionsParse, OptionsComeOffBeforeTheSwitches) {
  const DeskOptions o =
      ParseDeskOptions({L"--out", L"o", L"--drawing", L"d.dxf", L"--calculate", L"potable", L"p.pro", L"/DEB"});
  EXPECT_TRUE(o.usageError.IsEmpty());
  EXPECT_EQ(CString(L"o"), o.out);
  EXPECT_EQ(CString(L"d.dxf"), o.drawing);
  ASSERT_EQ(2u, o.rest.size());
  EXPECT_EQ(CString(L"/DEB"), o.rest[1]);
  for (const std::vector<CString>& bad :
       std::vector<std::vector<CString>>{{L"--out"},
                                         {L"--calculate", L"heating", L"--drawing", L"d.dxf"},
                                         {L"--calculate", L"potable"},
                                         {L"--frobnicate"}})
    EXPECT_FALSE(ParseDeskOptions(bad).usageError.IsEmpty()) << CStringA(bad[0]).GetString();
}

// --serve and --invoke: an empty command text is a text; either excludes the
// other and the batch work.
TEST(DeskOptionsParse, ServeAndInvoke) {
  const DeskOptions invoke = ParseDeskOptions({L"--invoke", L""});
  EXPECT_TRUE(invoke.usageError.IsEmpty());
  EXPECT_TRUE(invoke.invokeGiven);
  EXPECT_TRUE(ParseDeskOptions({L"--serve", L"p.pro"}).serve);
  for (const std::vector<CString>& bad :
       std::vector<std::vector<CString>>{{L"--invoke"},
                                         {L"--serve", L"--invoke", L"x"},
                                         {L"--serve", L"--calculate", L"potable", L"--drawing", L"d.dxf"},
                                         {L"--invoke", L"x", L"--picture", L"p.png"},
                                         {L"--serve", L"--command", L"12137"},
                                         {L"--command", L"12a"},
                                         {L"--command", L"70000"},
                                         {L"--command"}})
    EXPECT_FALSE(ParseDeskOptions(bad).usageError.IsEmpty()) << CStringA(bad[0]).GetString() << bad.size();
}

TEST(DeskProgram, HelpVersionUsage) {
  std::string out;
  EXPECT_EQ(0, RunShell(std::string(DESKAPP_EXE) + " --help", &out));
  EXPECT_NE(std::string::npos, out.find("--calculate potable"));
  EXPECT_EQ(0, RunShell(std::string(DESKAPP_EXE) + " --version", &out));
  EXPECT_EQ(0u, out.find("deskapp "));
  EXPECT_EQ(2, RunShell(std::string(DESKAPP_EXE) + " --calculate potable", &out));
}

class DeskRun : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("deskrun_" + std::to_string(::getpid()) + "_" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
    // The project is copied: its lock is written beside it.
    fs::copy_file(fs::path(DESKAPP_EXAMPLES) / "Haus.pro", dir / "Haus.pro");
    // Batch runs, also where a display is set.
    env = "VX_NO_WINDOWS=1 VX_REGISTRY_FILE=" + Quote(dir / "registry.vxreg") +
          " VX_INSTALL_ROOT=" + Quote(DESKAPP_INSTALL_ROOT) + " ";
  }
  void TearDown() override { fs::remove_all(dir); }
  fs::path dir;
  std::string env;
};

TEST_F(DeskRun, CalculatesTheHouse) {
  const fs::path out = dir / "out";
  std::string text;
  const int rc = RunShell(env + DESKAPP_EXE + " --out " + Quote(out) + " --drawing " +
                              Quote(fs::path(DESKAPP_EXAMPLES) / "Haus_Trinkwasser.dxf") + " --calculate potable " +
                              Quote(dir / "Haus.pro"),
                          &text);
  ASSERT_EQ(0, rc) << text;
  for (const char* f : {"Haus_Trinkwasser.dxf", "results.txt", "errlog.txt", "deskapp.log"})
    EXPECT_TRUE(fs::exists(out / f)) << f;
  EXPECT_FALSE(fs::exists(dir / "Haus.pr$"));  // the project closed and unlocked
  const std::string log = ReadFile(out / "deskapp.log");
  EXPECT_NE(std::string::npos, log.find("Modul geladen: potablenet_100x32.dll"));
  EXPECT_NE(std::string::npos, log.find("Start 38: Projekt geöffnet"));
  EXPECT_NE(std::string::npos, log.find("Trinkwasser berechnet"));
  EXPECT_NE(std::string::npos, log.find("Ende 11"));

  // Every pipe's DN, read by ezdxf, equals that of the batch runner's calculation of the same drawing.
  // The runner finishes with 0: the house sizes without errors, its circulation with pump and valve.
  const fs::path runner = dir / "runner";
  ASSERT_EQ(0, RunShell(env + VXBATCH_EXE + " network " + Quote(fs::path(DESKAPP_EXAMPLES) / "Haus_Trinkwasser.dxf") +
                            " " + Quote(runner),
                        &text))
      << text;
  const std::string script = std::string(DESKAPP_TEST_SOURCES) + "/pipe_dns.py";
  std::string compared;
  EXPECT_EQ(0, RunShell("/usr/bin/python3 " + Quote(script) + " " + Quote(out / "Haus_Trinkwasser.dxf") + " " +
                            Quote(runner / "Haus_Trinkwasser.dxf"),
                        &compared))
      << compared;
  EXPECT_NE(std::string::npos, compared.find("DN equal")) << compared;

  // The protocol, read as UTF-8: the start line, one line per report of errlog.txt, the end line.
  std::string checked;
  EXPECT_EQ(0, RunShell("/usr/bin/python3 " + Quote(fs::path(DESKAPP_TEST_SOURCES) / "protocol_lines.py") + " " +
                            Quote(out / "Protokoll.txt") + " " + Quote(out / "errlog.txt"),
                        &checked))
      << checked;
}

TEST_F(DeskRun, MissingDrawingFailsAndLeavesTheOutput) {
  const fs::path out = dir / "out";
  fs::create_directories(out);
  WriteFile(out / "keep.txt", "old");
  std::string text;
  EXPECT_EQ(1, RunShell(env + DESKAPP_EXE + " --out " + Quote(out) + " --drawing " + Quote(dir / "fehlt.dxf") +
                            " --calculate potable",
                        &text));
  EXPECT_NE(std::string::npos, text.find("fehlt.dxf")) << text;
  EXPECT_EQ("old", ReadFile(out / "keep.txt"));
  size_t entries = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(out)) ++entries;
  EXPECT_EQ(1u, entries);
}

// --command reaches what only a user could: the configuration sheet is drawn
// into the output folder (PIL reads the picture) and cancelled, and the
// context help's address is logged, not opened.
TEST_F(DeskRun, CommandsShowTheConfigurationAndTheHelp) {
  const DeskOptions parsed = ParseDeskOptions({L"--command", L"12137", L"--command", L"57670"});
  EXPECT_EQ((std::vector<UINT>{12137, 57670}), parsed.commands);
  const fs::path out = dir / "out";
  std::string text;
  ASSERT_EQ(0, RunShell(env + DESKAPP_EXE + " --out " + Quote(out) + " --command 12137 --command 57670", &text))
      << text;
  const std::string log = ReadFile(out / "deskapp.log");
  EXPECT_NE(std::string::npos, log.find("Befehl 12137")) << log;
  EXPECT_NE(std::string::npos, log.find("Dialog cancelled: ")) << log;
  EXPECT_NE(std::string::npos, log.find("Konfiguration")) << log;
  EXPECT_NE(std::string::npos, log.find(".chm")) << log;  // the help address
  fs::path picture;
  for (const auto& e : fs::directory_iterator(out))
    if (e.path().extension() == ".png") picture = e.path();
  ASSERT_FALSE(picture.empty()) << log;
  std::string size;
  EXPECT_EQ(0, RunShell("/usr/bin/python3 -c 'from PIL import Image; im = Image.open(\"" + picture.string() +
                            "\"); print(im.format, im.size[0] > 200 and im.size[1] > 150)'",
                        &size));
  EXPECT_EQ("PNG True\n", size);
}

// The installation's about picture, read by PIL (size, roof, drinking-water
// riser), is what the program's about box shows in a run.
TEST_F(DeskRun, AboutBoxShowsTheInstallationsPicture) {
  const fs::path about = fs::path(DESKAPP_INSTALL_ROOT) / "Support" / "deskapp" / "About.png";
  std::string facts;
  ASSERT_EQ(0, RunShell("/usr/bin/python3 -c 'from PIL import Image; im = Image.open(\"" + about.string() +
                            "\").convert(\"RGB\"); print(im.size, im.getpixel((80, 40)), im.getpixel((58, 80)))'",
                        &facts));
  EXPECT_EQ("(160, 120) (176, 58, 46) (31, 95, 180)\n", facts);
  const fs::path out = dir / "out";
  std::string text;
  ASSERT_EQ(0, RunShell(env + DESKAPP_EXE + " --out " + Quote(out) + " --command 57664", &text)) << text;
  fs::path picture;
  for (const auto& e : fs::directory_iterator(out))
    if (e.path().extension() == ".png") picture = e.path();
  ASSERT_FALSE(picture.empty()) << ReadFile(out / "deskapp.log");
  std::string roof;
  EXPECT_EQ(0, RunShell("/usr/bin/python3 -c 'from PIL import Image; im = Image.open(\"" + picture.string() +
                            "\").convert(\"RGB\"); print(sum(1 for p in im.getdata() if p == (176, 58, 46)) > 50)'",
                        &roof));
  EXPECT_EQ("True\n", roof);
}

// The run's private copy of the installation root lies in the user's
// temporary folder (TMPDIR) and is gone after the run; a copy left by a run
// that was killed is removed by the next run, a running one's and foreign
// names are left alone.
TEST_F(DeskRun, KilledRunsCopyRemovedByTheNextRun) {
  const fs::path temp = dir / "tmp";
  fs::create_directories(temp);
  // The id of a process that has ended (reaped here, so no other holds it yet).
  const pid_t ended = ::fork();
  if (ended == 0) ::_exit(0);
  ASSERT_GT(ended, 0);
  ::waitpid(ended, nullptr, 0);
  char host[256] = {};
  ASSERT_EQ(0, ::gethostname(host, sizeof host - 1));
  const std::string own = std::string("deskapp-root-") + host + "-";
  const fs::path left = temp / (own + std::to_string(ended) + "-AbC123");
  const fs::path running = temp / (own + std::to_string(::getpid()) + "-XyZ789");
  const fs::path otherHost = temp / ("deskapp-root-elsewhere-" + std::to_string(ended) + "-AbC123");
  const fs::path foreign = temp / "deskapp-root-keep";
  for (const fs::path& p : {left, running, otherHost, foreign}) {
    fs::create_directories(p / "potablenet");
    WriteFile(p / "potablenet" / "errlog.txt", "x");
  }
  const fs::path out = dir / "out";
  std::string text;
  ASSERT_EQ(0, RunShell("TMPDIR=" + Quote(temp) + " " + env + DESKAPP_EXE + " --out " + Quote(out) + " --drawing " +
                            Quote(fs::path(DESKAPP_EXAMPLES) / "Haus_Trinkwasser.dxf") + " " + Quote(dir / "Haus.pro"),
                        &text))
      << text;
  EXPECT_FALSE(fs::exists(left));
  EXPECT_TRUE(fs::exists(running / "potablenet" / "errlog.txt"));
  EXPECT_TRUE(fs::exists(foreign / "potablenet" / "errlog.txt"));
  EXPECT_TRUE(fs::exists(otherHost / "potablenet" / "errlog.txt"));
  const std::string log = ReadFile(out / "deskapp.log");
  EXPECT_NE(std::string::npos, log.find("Verwaiste Laufzeitkopie entfernt: " + left.string())) << log;
  // This run's own copy is gone too.
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(temp)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  std::vector<std::string> kept = {running.filename().string(), otherHost.filename().string(), "deskapp-root-keep"};
  std::sort(kept.begin(), kept.end());
  EXPECT_EQ(kept, names);
}

}  // namespace
}  // namespace desktest

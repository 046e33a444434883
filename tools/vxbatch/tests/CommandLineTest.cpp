// The runner as a user calls it: usage, each command on good and bad
// files, output folders that cannot be written or fill up, and the
// installation root. Lengths of the foreign drawing are worked out by hand
// in tests/fixtures/make_foreign_network.py.
#include <gtest/gtest.h>
#include <signal.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "afx/encoding.h"
#include "corebase/SubStr.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

const std::string kExe = VXBATCH_EXE;
const fs::path kExamples = VXBATCH_EXAMPLES;
const fs::path kFixtures = VXBATCH_FIXTURES;
const fs::path kRoot = VXBATCH_INSTALL_ROOT;

struct Result {
  int status = -1;
  std::string out, err;
};

std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteAll(const fs::path& p, const std::string& bytes) {
  std::ofstream out(p, std::ios::binary);
  out << bytes;
}

// A scratch folder of the test, empty.
fs::path Scratch(const std::string& name) {
  fs::path dir = fs::path(VXBATCH_SCRATCH) / name;
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

// Runs the program with the arguments; env entries "NAME=value" replace
// the caller's, "NAME" alone removes it. A file-size limit stands in for a
// full disk.
Result Vxbatch(const std::vector<std::string>& args, const std::vector<std::string>& env = {},
               const std::string& exe = kExe, long fileSizeLimit = 0) {
  static int n = 0;
  const fs::path dir = fs::path(VXBATCH_SCRATCH) / "runs";
  fs::create_directories(dir);
  // Test programs run side by side: the files carry the process id.
  const std::string id = std::to_string(getpid()) + "-" + std::to_string(++n);
  const fs::path out = dir / ("out" + id), err = dir / ("err" + id);
  std::map<std::string, std::string> vars;
  for (char** e = environ; *e; ++e) {
    std::string s(*e);
    vars[s.substr(0, s.find('='))] = s;
  }
  for (const std::string& e : env) {
    const size_t eq = e.find('=');
    if (eq == std::string::npos)
      vars.erase(e);
    else
      vars[e.substr(0, eq)] = e;
  }
  std::vector<std::string> envStrings;
  for (const auto& [name, entry] : vars) envStrings.push_back(entry);
  std::vector<char*> envp, argv;
  for (auto& s : envStrings) envp.push_back(s.data());
  envp.push_back(nullptr);
  std::vector<std::string> all{exe};
  all.insert(all.end(), args.begin(), args.end());
  for (auto& s : all) argv.push_back(s.data());
  argv.push_back(nullptr);
  std::fflush(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    if (!freopen(out.c_str(), "w", stdout) || !freopen(err.c_str(), "w", stderr)) _exit(126);
    if (fileSizeLimit > 0) {
      signal(SIGXFSZ, SIG_IGN);
      rlimit limit{static_cast<rlim_t>(fileSizeLimit), static_cast<rlim_t>(fileSizeLimit)};
      setrlimit(RLIMIT_FSIZE, &limit);
    }
    execve(argv[0], argv.data(), envp.data());
    _exit(127);
  }
  Result r;
  int status = 0;
  if (pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status)) r.status = WEXITSTATUS(status);
  r.out = ReadAll(out);
  r.err = ReadAll(err);
  return r;
}

std::string Describe(const Result& r) {
  return "status " + std::to_string(r.status) + "\nout:\n" + r.out + "err:\n" + r.err;
}

// Every file below the folder with its bytes.
std::map<std::string, std::string> Snapshot(const fs::path& dir) {
  std::map<std::string, std::string> files;
  if (!fs::exists(dir)) return files;
  for (const auto& e : fs::recursive_directory_iterator(dir))
    if (e.is_regular_file()) files[fs::relative(e.path(), dir).string()] = ReadAll(e.path());
  return files;
}

// No temporary folder of a run is left beside the output folder.
bool NoStageLeft(const fs::path& out) {
  for (const auto& e : fs::directory_iterator(out.parent_path()))
    if (e.path().filename().string().find(".vxbatch-") != std::string::npos) return false;
  return true;
}

CStringArray Listing(const fs::path& file) {
  CStringArray lines;
  EXPECT_TRUE(vxStrUtil::readStringlistFromFile(CString(file.c_str()), lines)) << file;
  return lines;
}

bool HasLine(const CStringArray& lines, const wchar_t* line) {
  for (INT_PTR i = 0; i < lines.GetSize(); ++i)
    if (lines[i] == line) return true;
  return false;
}

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

bool HavePython(const char* module) {
  return std::system(("/usr/bin/python3 -c 'import " + std::string(module) + "' 2>/dev/null").c_str()) == 0;
}

}  // namespace

// The table of invocations: exit status and the key words of the message.
TEST(CommandLine, InvocationsGiveTheirStatusAndMessage) {
  const fs::path dir = Scratch("table");
  const std::string bill = (kExamples / "Stueckliste.tree").string();
  const std::string drawing = (kFixtures / "foreign_network.dxf").string();
  WriteAll(dir / "empty.tree", "");
  WriteAll(dir / "empty.dxf", "");
  const std::string billText = ReadAll(bill), drawingText = ReadAll(drawing);
  WriteAll(dir / "truncated.tree", billText.substr(0, billText.size() / 2));
  WriteAll(dir / "truncated.dxf", drawingText.substr(0, drawingText.size() * 2 / 5));
  std::string binary;
  for (int i = 0; i < 4096; ++i) binary += static_cast<char>((i * 7919 + 13) % 256);
  WriteAll(dir / "binary.tree", binary);
  WriteAll(dir / "binary.dxf", binary);
  WriteAll(dir / "a-file", "x");
  const std::string blocked = (dir / "a-file" / "out").string();

  struct Case {
    std::vector<std::string> args;
    int status;
    std::string outWords, errWords;  // "" for an empty stream
  } cases[] = {
      {{"--help"}, 0, "usage: vxbatch", ""},
      {{"-h"}, 0, "tender <bill.tree> <output folder>", ""},
      {{"--version"}, 0, "vxbatch 0.", ""},
      {{"--frobnicate"}, 2, "", "unknown option --frobnicate"},
      {{"frobnicate", "a", "b"}, 2, "", "unknown command frobnicate"},
      {{}, 2, "", "usage: vxbatch"},
      {{"tender"}, 2, "", "tender takes an input and an output folder"},
      {{"network", drawing}, 2, "", "network takes an input and an output folder"},
      {{"tender", bill, (dir / "t").string()}, 0, "output.d81", ""},
      {{"network", drawing, (dir / "n").string()}, 0, "Netzliste", ""},
      {{"example", kExamples.string(), (dir / "e").string()}, 0, "Netzliste", ""},
      {{"tender", (dir / "none.tree").string(), (dir / "x").string()}, 1, "", "none.tree: No such file or directory"},
      {{"network", (dir / "none.dxf").string(), (dir / "x").string()}, 1, "", "none.dxf: No such file or directory"},
      {{"example", (dir / "none").string(), (dir / "x").string()},
       1,
       "",
       "Stueckliste.tree: No such file or directory"},
      {{"tender", dir.string(), (dir / "x").string()}, 1, "", "Is a directory"},
      {{"tender", (dir / "empty.tree").string(), (dir / "x").string()}, 1, "", "empty.tree: the file is empty"},
      {{"network", (dir / "empty.dxf").string(), (dir / "x").string()}, 1, "", "empty.dxf: the file is empty"},
      {{"tender", (dir / "truncated.tree").string(), (dir / "x").string()}, 1, "", "cannot read the bill of materials"},
      {{"network", (dir / "truncated.dxf").string(), (dir / "x").string()}, 1, "", "cannot open the drawing"},
      {{"tender", (dir / "binary.tree").string(), (dir / "x").string()}, 1, "", "cannot read the bill of materials"},
      {{"network", (dir / "binary.dxf").string(), (dir / "x").string()}, 1, "", "cannot open the drawing"},
      {{"tender", bill, blocked}, 1, "", "a-file/out: Not a directory"},
      {{"network", drawing, blocked}, 1, "", "a-file/out: Not a directory"},
      {{"tender", bill, (dir / "a-file").string()}, 1, "", "a-file: Not a directory"},
  };
  for (const Case& c : cases) {
    std::string line = "vxbatch";
    for (const auto& a : c.args) line += " " + a;
    const Result r = Vxbatch(c.args);
    EXPECT_EQ(r.status, c.status) << line << "\n" << Describe(r);
    if (c.outWords.empty()) {
      EXPECT_EQ(r.out.find("vxbatch:"), std::string::npos) << line << "\n" << Describe(r);
    } else {
      EXPECT_TRUE(Has(r.out, c.outWords)) << line << "\n" << Describe(r);
    }
    if (c.errWords.empty()) {
      EXPECT_EQ(r.err, "") << line << "\n" << Describe(r);  // progress only on standard output
    } else {
      EXPECT_TRUE(Has(r.err, c.errWords)) << line << "\n" << Describe(r);
    }
    if (c.status != 0) {
      EXPECT_FALSE(fs::exists(dir / "x")) << line;
    }
  }
  EXPECT_TRUE(NoStageLeft(dir / "x"));
  EXPECT_EQ(ReadAll(dir / "a-file"), "x");
}

// The drawing of another program, with a bulged, a closed and a 2D
// polyline with an arc: lengths along the arcs and closing segments, in
// metres as the drawing is in mm.
TEST(CommandLine, NetworkOfAForeignDrawingHasTheHandWorkedLengths) {
  const fs::path dir = Scratch("foreign");
  const Result r = Vxbatch({"network", (kFixtures / "foreign_network.dxf").string(), (dir / "out").string()});
  ASSERT_EQ(r.status, 0) << Describe(r);
  const CStringArray lines = Listing(dir / "out" / "Netzliste_Trinkwasser.txt");
  for (const wchar_t* line : {
           L"Zeichnung: foreign_network.dxf",
           L"Zeichnungseinheit: mm; Koordinaten in mm, Längen in m",
           L"Rohrlänge\tEG__S__ROHRE_TWK\t1 Rohre\t6.142",  // 3000 + pi*1000
           L"Rohrlänge\tEG__S__ROHRE_TWW\t2 Rohre\t5.571",  // 3000 closed + pi*500 + 1000
           L"Rohrlänge\tOG__S__ROHRE_TWK\t1 Rohre\t2.500",
           L"Rohrlänge\tgesamt\t4 Rohre\t14.212",
           L"Bauteile\tgesamt\t1",
       })
    EXPECT_TRUE(HasLine(lines, line)) << afx::EncodeUtf8(line);
  int closed = 0, arcs = 0;
  for (INT_PTR i = 0; i < lines.GetSize(); ++i) {
    closed += lines[i].Find(L"LWPOLYLINE geschlossen\t3.000\t") > 0;
    arcs += lines[i].Find(L" mit Bögen\t") > 0;
  }
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(arcs, 2);
  // The saved drawing opens in an independent reader, with its pipes.
  const fs::path saved = dir / "out" / "foreign_network.dxf";
  ASSERT_TRUE(fs::exists(saved));
  if (!HavePython("ezdxf")) GTEST_SKIP() << "python3-ezdxf is not installed";
  const std::string cmd =
      "/usr/bin/python3 -c \"import ezdxf,sys; d=ezdxf.readfile(sys.argv[1]); "
      "print(len(d.modelspace().query('*[layer?\\\".*ROHRE_TW.*\\\"]')))\" '" +
      saved.string() + "' > '" + (dir / "ezdxf.txt").string() + "'";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  EXPECT_EQ(ReadAll(dir / "ezdxf.txt"), "4\n");
}

// The tender files of a bill carry the bill's date in every format; a
// quantity too big for the GAEB field gives the message on standard error
// and no wrong digits; the spreadsheets open in an independent reader.
TEST(CommandLine, TenderOfABillCarriesItsDateAndWarnsOfBigQuantities) {
  const fs::path dir = Scratch("tender");
  WriteAll(dir / "bill.tree",
           "Stueckliste {\n"
           "  Projekt {\n    Name = \"Neubau\";\n    Gewerk = \"Trinkwasser\";\n    Datum = \"03.02.2025\";\n  }\n"
           "  Position {\n    Nr = \"1\";\n    Titel = \"Rohre\";\n    Menge = \"123456789\";\n    Einheit = \"m\";\n"
           "    Kurztext = \"Rohr\";\n    Artikel = \"R-1\";\n  }\n"
           "  Position {\n    Nr = \"2\";\n    Titel = \"Rohre\";\n    Menge = \"12.5\";\n    Einheit = \"m\";\n"
           "    Kurztext = \"Bogen\";\n    Artikel = \"B-1\";\n  }\n"
           "}\n");
  const Result r = Vxbatch({"tender", (dir / "bill.tree").string(), (dir / "out").string()});
  ASSERT_EQ(r.status, 0) << Describe(r);
  EXPECT_TRUE(Has(r.err, "GAEB Export: very big number, check precision")) << Describe(r);
  const fs::path out = dir / "out";
  const std::string d81 = ReadAll(out / "output.d81");
  ASSERT_GE(d81.size(), 82u * 2);
  EXPECT_EQ(d81.substr(82 + 42, 16), "03.02.2503.02.25");
  size_t at = d81.find("\r\n21");
  ASSERT_NE(at, std::string::npos);
  EXPECT_EQ(d81.substr(at + 2 + 23, 11), std::string(11, ' '));  // no wrong digits
  at = d81.find("\r\n21", at + 1);
  ASSERT_NE(at, std::string::npos);
  EXPECT_EQ(d81.substr(at + 2 + 23, 11), "00000012500");
  EXPECT_TRUE(Has(r.err, "UGS Export: very big number, check precision")) << Describe(r);
  const std::string ugs = ReadAll(out / "output.ugs");
  EXPECT_EQ(ugs.substr(0, 9), "V 250203 ");
  EXPECT_TRUE(Has(ugs, "\r\nA     R-1" + std::string(14 + 8 + 2, ' ') + "\r\n")) << ugs;
  EXPECT_TRUE(Has(ReadAll(out / "output.asd"), "03.02.2025"));
  std::string gost;  // UTF-16 text: its low bytes
  for (const std::string bytes = ReadAll(out / "output.gost"); gost.size() * 2 + 2 < bytes.size();)
    gost += bytes[gost.size() * 2 + 2];
  EXPECT_TRUE(Has(gost, "\r\n03.02.2025\r\n")) << gost;
  for (const char* xlsx : {"Positionen.xlsx", "output.xlsx"})
    EXPECT_EQ(std::system(("unzip -tq '" + (out / xlsx).string() + "' > /dev/null").c_str()), 0) << xlsx;
}

// A failed run into a folder that holds a good run's files leaves them as
// they were and adds none: a bad input, and a disk that fills up half way.
// A run replaces the files of the run before it as a whole.
TEST(CommandLine, FailedRunLeavesTheOutputFolderAsItWas) {
  const fs::path dir = Scratch("keep");
  const fs::path out = dir / "out";
  const std::string bill = (kExamples / "Stueckliste.tree").string();
  const std::string drawing = (kFixtures / "foreign_network.dxf").string();
  ASSERT_EQ(Vxbatch({"tender", bill, out.string()}).status, 0);
  ASSERT_TRUE(fs::exists(out / "output.d81"));
  ASSERT_EQ(Vxbatch({"network", drawing, out.string()}).status, 0);
  EXPECT_FALSE(fs::exists(out / "output.d81"));  // the tender's files went with the tender's run
  const auto before = Snapshot(out);
  // The listing, the drawing, results.txt and errlog.txt of the network; the
  // capture's copy of the installation root with the module's own two of
  // them in its data folder; the runner's mark.
  size_t rootFiles = 0;
  for (const auto& entry : fs::recursive_directory_iterator(kRoot)) {
    const fs::path rel = fs::relative(entry.path(), kRoot);
    const bool moduleFile = rel == fs::path("potablenet/results.txt") || rel == fs::path("potablenet/errlog.txt");
    rootFiles += entry.is_regular_file() && !moduleFile;
  }
  ASSERT_EQ(before.size(), 4u + rootFiles + 2u + 1u);
  WriteAll(dir / "bad.tree", "Stueckliste {\n  Position {\n");

  struct Case {
    const char* what;
    std::vector<std::string> args;
    long limit;
    std::string errWords;
  } cases[] = {
      {"bad bill", {"tender", (dir / "bad.tree").string(), out.string()}, 0, "cannot read the bill"},
      {"missing drawing", {"network", (dir / "none.dxf").string(), out.string()}, 0, "No such file"},
      {"tender, disk full", {"tender", bill, out.string()}, 3000, "File too large"},
      {"network, disk full", {"network", drawing, out.string()}, 3000, "cannot"},
      {"example, disk full", {"example", kExamples.string(), out.string()}, 3000, "File too large"},
  };
  for (const Case& c : cases) {
    const Result r = Vxbatch(c.args, {}, kExe, c.limit);
    EXPECT_EQ(r.status, 1) << c.what << "\n" << Describe(r);
    EXPECT_TRUE(Has(r.err, c.errWords)) << c.what << "\n" << Describe(r);
    EXPECT_TRUE(Has(r.err, "nothing written into " + out.string())) << c.what << "\n" << Describe(r);
    EXPECT_TRUE(Snapshot(out) == before) << c.what;
    EXPECT_TRUE(NoStageLeft(out)) << c.what;
  }
}

// One run's files in the output folder, whatever happened before: a second run while the folder is
// locked is refused; a swap killed between its two renames is finished or rolled back by the next
// run; temporary folders of killed runs go; a folder that no run wrote is not replaced.
TEST(CommandLine, OutputFolderHoldsOneRunsFiles) {
  const fs::path dir = Scratch("swap");
  const fs::path out = dir / "out";
  const std::string bill = (kExamples / "Stueckliste.tree").string();
  WriteAll(dir / "bad.tree", "Stueckliste {\n");
  ASSERT_EQ(Vxbatch({"tender", bill, out.string()}).status, 0);
  const auto tender = Snapshot(out);
  ASSERT_TRUE(tender.count(".vxbatch-run"));

  {  // another run holds the lock
    const int fd = ::open((dir / ".out.vxbatch-lock").c_str(), O_RDWR | O_CREAT, 0666);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::flock(fd, LOCK_EX), 0);
    const Result r = Vxbatch({"tender", bill, out.string()});
    EXPECT_EQ(r.status, 1) << Describe(r);
    EXPECT_TRUE(Has(r.err, "the output folder " + out.string() + " is in use by another run")) << Describe(r);
    ::close(fd);
    EXPECT_TRUE(Snapshot(out) == tender);
  }

  // Killed after the first rename, the new set complete: finished by the next run (here one that
  // fails on its own input and writes nothing).
  fs::rename(out, dir / ".out.vxbatch-old");
  fs::create_directories(dir / ".out.vxbatch-new123");
  WriteAll(dir / ".out.vxbatch-new123" / "new.txt", "new");
  WriteAll(dir / ".out.vxbatch-new123" / ".vxbatch-run", "");
  WriteAll(dir / ".out.vxbatch-swap", (dir / ".out.vxbatch-new123").string() + "\n");
  fs::create_directories(dir / ".out.vxbatch-Killed");  // a killed run's temporary folder
  EXPECT_EQ(Vxbatch({"tender", (dir / "bad.tree").string(), out.string()}).status, 1);
  EXPECT_EQ(ReadAll(out / "new.txt"), "new");
  EXPECT_FALSE(fs::exists(out / "output.d81"));
  EXPECT_TRUE(NoStageLeft(out));

  // Killed before the new set was in: rolled back to the former set.
  fs::rename(out, dir / ".out.vxbatch-old");
  WriteAll(dir / ".out.vxbatch-swap", (dir / ".out.vxbatch-gone99").string() + "\n");
  EXPECT_EQ(Vxbatch({"tender", (dir / "bad.tree").string(), out.string()}).status, 1);
  EXPECT_EQ(ReadAll(out / "new.txt"), "new");
  EXPECT_TRUE(NoStageLeft(out));

  // A good run replaces that set whole.
  ASSERT_EQ(Vxbatch({"tender", bill, out.string()}).status, 0);
  auto names = [](const std::map<std::string, std::string>& files) {
    std::vector<std::string> n;
    for (const auto& f : files) n.push_back(f.first);
    return n;
  };
  EXPECT_EQ(names(Snapshot(out)), names(tender));
  EXPECT_TRUE(NoStageLeft(out));

  // A folder of the user's is not replaced.
  const fs::path mine = dir / "mine";
  fs::create_directories(mine);
  WriteAll(mine / "letter.txt", "dear");
  const Result r = Vxbatch({"tender", bill, mine.string()});
  EXPECT_EQ(r.status, 1) << Describe(r);
  EXPECT_TRUE(Has(r.err, "holds files that vxbatch did not write")) << Describe(r);
  EXPECT_EQ(ReadAll(mine / "letter.txt"), "dear");
  EXPECT_EQ(Snapshot(mine).size(), 1u);
}

// The build's installation root beside the program: no VX_INSTALL_ROOT is
// needed; a missing or incomplete root stops the run with what is missing.
TEST(CommandLine, InstallationRootBesideTheProgram) {
  const fs::path dir = Scratch("root");
  const Result plain = Vxbatch({"example", kExamples.string(), (dir / "plain").string()}, {"VX_INSTALL_ROOT"});
  ASSERT_EQ(plain.status, 0) << Describe(plain);
  const Result named =
      Vxbatch({"example", kExamples.string(), (dir / "named").string()}, {"VX_INSTALL_ROOT=" + kRoot.string()});
  ASSERT_EQ(named.status, 0) << Describe(named);
  EXPECT_EQ(ReadAll(dir / "plain" / "Netzliste_Trinkwasser.txt"), ReadAll(dir / "named" / "Netzliste_Trinkwasser.txt"));
  EXPECT_EQ(plain.err, "");

  // A root named that is not there, one without the drinking-water data,
  // and the program in a folder without a data folder beside it.
  fs::copy(kRoot, dir / "partial", fs::copy_options::recursive);
  fs::remove_all(dir / "partial" / "Rodevuze Trinkwasser");
  fs::create_directories(dir / "alone" / "bin");
  fs::copy_file(kExe, dir / "alone" / "bin" / "vxbatch");
  struct Case {
    const char* what;
    std::vector<std::string> env;
    std::string exe;
    std::string errWords;
  } cases[] = {
      {"named root missing",
       {"VX_INSTALL_ROOT=" + (dir / "nowhere").string()},
       kExe,
       (dir / "nowhere").string() + "/ is missing"},
      {"incomplete root", {"VX_INSTALL_ROOT=" + (dir / "partial").string()}, kExe, "Rodevuze Trinkwasser/Support"},
      {"no data beside the program",
       {"VX_INSTALL_ROOT"},
       (dir / "alone" / "bin" / "vxbatch").string(),
       (dir / "alone" / "data").string() + "/ is missing"},
  };
  for (const Case& c : cases) {
    const Result r = Vxbatch({"example", kExamples.string(), (dir / "x").string()}, c.env, c.exe);
    EXPECT_EQ(r.status, 1) << c.what << "\n" << Describe(r);
    EXPECT_TRUE(Has(r.err, "installation root")) << c.what << "\n" << Describe(r);
    EXPECT_TRUE(Has(r.err, c.errWords)) << c.what << "\n" << Describe(r);
    EXPECT_EQ(r.out, "") << c.what;
    EXPECT_FALSE(fs::exists(dir / "x")) << c.what;
  }
}

// `vxbatch network` with the stages after the sizing beside each other (a run with several cores)
// against the same run with them in sequence (a run on one core, taskset): the same exit status,
// the same lines on standard output and standard error in the same order, and the same files,
// byte for byte but the PDFs (read by pdftotext and pdfinfo: their objects are numbered as the page
// workers finish) and the workbooks' document properties (time stamps; the parts unpacked by unzip). Runs whose writes fail
// (the preloaded library of the runner's tests) give the same lines in the same order.
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "ShellOutput.h"

namespace {

namespace fs = std::filesystem;

const fs::path kExamples = VXBATCH_EXAMPLES;
const fs::path kFixtures = VXBATCH_FIXTURES;

std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string Quoted(const fs::path& p) { return "'" + p.string() + "'"; }

// The first processor this test may use; -1 when it may use only one (nothing to compare).
int OneOfSeveralCores() {
  cpu_set_t cores;
  CPU_ZERO(&cores);
  if (::sched_getaffinity(0, sizeof cores, &cores) != 0 || CPU_COUNT(&cores) < 2) return -1;
  for (int i = 0; i < CPU_SETSIZE; ++i)
    if (CPU_ISSET(i, &cores)) return i;
  return -1;
}

struct RunResult {
  int status = -1;
  std::string out, err;
};

// Every occurrence of the folder's path in the text named "<out>".
std::string Named(std::string text, const fs::path& folder) {
  const std::string path = folder.string();
  for (size_t at = text.find(path); at != std::string::npos; at = text.find(path, at))
    text.replace(at, path.size(), "<out>");
  return text;
}

// The runner on the drawing into dir/name, on one core (core >= 0) or on the test's cores.
RunResult Network(const fs::path& dir, const std::string& name, const std::string& args, const std::string& env, int core) {
  const fs::path out = dir / name;
  const fs::path log = dir / (name + ".out"), err = dir / (name + ".err");
  const std::string pin = core >= 0 ? "taskset -c " + std::to_string(core) + " " : "";
  const std::string command = env + " VX_INSTALL_ROOT='" VXBATCH_INSTALL_ROOT "' " + pin + "'" VXBATCH_EXE
                              "' network " +
                              args + " " + Quoted(out) + " >" + Quoted(log) + " 2>" + Quoted(err);
  const int status = std::system(command.c_str());
  RunResult r;
  r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  r.out = Named(ReadAll(log), out);
  r.err = Named(ReadAll(err), out);
  return r;
}

// The files below the folder by their path in it.
std::map<std::string, fs::path> Files(const fs::path& folder) {
  std::map<std::string, fs::path> files;
  if (!fs::exists(folder)) return files;
  for (const auto& e : fs::recursive_directory_iterator(folder))
    if (e.is_regular_file()) files[fs::relative(e.path(), folder).string()] = e.path();
  return files;
}

// Each part of a workbook but its document properties (their time stamps), as unzip gives it.
std::string WorkbookParts(const fs::path& p) {
  std::string parts;
  std::istringstream names(Output("unzip -Z1 " + Quoted(p)));
  for (std::string part; std::getline(names, part);) {
    if (part == "docProps/core.xml") continue;
    std::string pattern;  // unzip takes the name as a pattern: a bracket stands for itself in "[[]"
    for (char ch : part) pattern += ch == '[' ? std::string("[[]") : std::string(1, ch);
    parts += part + "\n" + Output("unzip -p " + Quoted(p) + " '" + pattern + "'");
  }
  return parts;
}

// What differs between the files of the two folders; empty when they are the same.
std::string Differences(const fs::path& a, const fs::path& b) {
  const std::map<std::string, fs::path> left = Files(a), right = Files(b);
  std::string found;
  for (const auto& [name, path] : left)
    if (!right.count(name)) found += "only in sequence: " + name + "\n";
  for (const auto& [name, path] : right) {
    if (!left.count(name)) {
      found += "only side by side: " + name + "\n";
      continue;
    }
    const fs::path& other = left.at(name);
    const std::string ext = path.extension().string();
    bool same = false;
    if (ext == ".pdf")  // its objects are numbered as the page workers finish: text and pages
      same = Output("pdftotext " + Quoted(other) + " -") == Output("pdftotext " + Quoted(path) + " -") &&
             Output("pdfinfo " + Quoted(other) + " | grep Pages") == Output("pdfinfo " + Quoted(path) + " | grep Pages");
    else if (ext == ".xlsx")
      same = WorkbookParts(other) == WorkbookParts(path);
    else
      same = ReadAll(other) == ReadAll(path);
    if (!same) found += "differs: " + name + "\n";
  }
  return found;
}

// The time the file was last written; 0 when missing.
long long WrittenAt(const fs::path& p) {
  struct stat st {};
  if (::stat(p.c_str(), &st) != 0) return 0;
  return static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
}

}  // namespace

// Runs that end well: the house with its coloured copy, without it, with project data, and the
// fault drawing whose capture reports go to errlog.txt and standard error. Side by side the labels
// are written between the report's PDF and its text export (their listing is older than the text
// export); in sequence after the text export.
TEST(NetworkStageOrder, SideBySideGivesTheLinesAndFilesOfASequence) {
  const int core = OneOfSeveralCores();
  if (core < 0) GTEST_SKIP() << "one processor only: the stages always run in sequence";
  if (std::system("(command -v taskset && command -v pdftotext && command -v pdfinfo && command -v unzip) >/dev/null"))
    GTEST_SKIP() << "taskset, pdftotext, pdfinfo or unzip is missing";
  struct Case {
    const char* name;
    std::string args;
    const char* textExport;  // of a labelled network
  } cases[] = {
      {"house", Quoted(kExamples / "Haus_Trinkwasser.dxf"), "Haus_Trinkwasser_PW_DE_CS_21.txt"},
      {"house-no-copy", "--no-color-copy " + Quoted(kExamples / "Haus_Trinkwasser.dxf"),
       "Haus_Trinkwasser_PW_DE_CS_21.txt"},
      {"house-project",
       "--project " + Quoted(kExamples / "Projektdaten.tree") + " " + Quoted(kExamples / "Haus_Trinkwasser.dxf"),
       "Haus_Trinkwasser_PW_DE_CS_21.txt"},
      {"faults", Quoted(kFixtures / "capture_faults.dxf"), nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path dir = fs::path(VXBATCH_SCRATCH) / c.name;
    fs::remove_all(dir);
    fs::create_directories(dir);
    const RunResult sequence = Network(dir, "sequence", c.args, "", core);
    const RunResult side = Network(dir, "side", c.args, "", -1);
    ASSERT_TRUE(sequence.status == 0 || sequence.status == 3) << sequence.err;
    EXPECT_EQ(side.status, sequence.status);
    EXPECT_EQ(side.out, sequence.out);
    EXPECT_EQ(side.err, sequence.err);
    EXPECT_EQ(Differences(dir / "sequence", dir / "side"), "");
    EXPECT_EQ(ReadAll(dir / "side" / "errlog.txt"), ReadAll(dir / "sequence" / "errlog.txt"));
    EXPECT_FALSE(ReadAll(dir / "side" / "errlog.txt").empty());
    if (c.textExport) {
      const long long seqLabels = WrittenAt(dir / "sequence" / "Beschriftung.txt");
      const long long sideLabels = WrittenAt(dir / "side" / "Beschriftung.txt");
      ASSERT_NE(seqLabels, 0);
      ASSERT_NE(sideLabels, 0);
      EXPECT_LE(WrittenAt(dir / "sequence" / c.textExport), seqLabels);
      EXPECT_LE(sideLabels, WrittenAt(dir / "side" / c.textExport));
    }
    fs::remove_all(dir);
  }
}

// Runs whose writes fail: the labels' listing (after the report in sequence: the report's lines
// come first, then the failure), the report's text export (the labels ran before it side by side:
// none of their lines may show), the saved drawing (written on its own thread side by side, its
// failure kept for where the save stands). Nothing is written into the output folder.
TEST(NetworkStageOrder, FailedWritesGiveTheLinesOfASequence) {
  const int core = OneOfSeveralCores();
  if (core < 0) GTEST_SKIP() << "one processor only: the stages always run in sequence";
  if (std::system("command -v taskset >/dev/null")) GTEST_SKIP() << "taskset is missing";
  std::string asan = std::getenv("ASAN_OPTIONS") ? std::getenv("ASAN_OPTIONS") : "";
  asan += std::string(asan.empty() ? "" : ":") + "verify_asan_link_order=0";
  struct Case {
    const char* file;
    const char* at;
    const char* error;
    const char* reason;
  } cases[] = {
      {"Beschriftung.txt", "open", "13", "Beschriftung.txt: Permission denied"},
      {"Bericht_Trinkwasser.pdf", "write", "28", "Bericht_Trinkwasser.pdf: No space left on device"},
      {"Haus_Trinkwasser_PW_DE_CS_21.txt", "write", "28", "Haus_Trinkwasser_PW_DE_CS_21.txt"},
      {"Haus_Trinkwasser.dxf", "fsync", "28", "Haus_Trinkwasser.dxf: No space left on device"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const fs::path dir = fs::path(VXBATCH_SCRATCH) / (std::string("fail-") + c.file);
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string env = "ASAN_OPTIONS='" + asan + "' LD_PRELOAD='" VXBATCH_FAILWRITE "' VXFAIL_FILE='" +
                            c.file + "' VXFAIL_AT=" + c.at + " VXFAIL_ERRNO=" + c.error;
    const std::string args = Quoted(kExamples / "Haus_Trinkwasser.dxf");
    const RunResult sequence = Network(dir, "sequence", args, env, core);
    const RunResult side = Network(dir, "side", args, env, -1);
    EXPECT_EQ(sequence.status, 1) << sequence.err;
    EXPECT_NE(sequence.err.find(c.reason), std::string::npos) << sequence.err;
    EXPECT_EQ(side.status, sequence.status);
    EXPECT_EQ(side.out, sequence.out);
    EXPECT_EQ(side.err, sequence.err);
    EXPECT_TRUE(Files(dir / "side").empty());
    fs::remove_all(dir);
  }
}

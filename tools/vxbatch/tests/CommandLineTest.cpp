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

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "afx/encoding.h"
#include "afx/textfile.h"
#include "corebase/SubStr.h"
#include "ShellOutput.h"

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
// full disk. With `oneText` standard error goes into `out` too, in the
// order the two were written.
Result Vxbatch(const std::vector<std::string>& args, const std::vector<std::string>& env = {},
               const std::string& exe = kExe, long fileSizeLimit = 0, bool oneText = false) {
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
    if (!freopen(out.c_str(), "w", stdout)) _exit(126);
    if (oneText ? dup2(fileno(stdout), STDERR_FILENO) < 0 : !freopen(err.c_str(), "w", stderr)) _exit(126);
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
  if (!oneText) r.err = ReadAll(err);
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
    // A linked file counts as a file of its own name (the installation root links shared files).
    if (fs::is_regular_file(e.path())) files[e.path().lexically_relative(dir).string()] = ReadAll(e.path());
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
      // No house connection: listed, not captured (its first report an error); no drawing type, but
      // a pipe with heights in z: read as 3D without a word.
      {{"network", drawing, (dir / "n").string()}, 3, "Netzliste", "vxbatch: error: 2× Fehler: Offenes Ende"},
      // The main job sizes without errors; its warnings name what the house could do better (its
      // pump serves one flow path, whose balancing valve it does not need).
      {{"example", kExamples.string(), (dir / "e").string()},
       0,
       "Netzliste",
       "Warnung: Die Zirkulationspumpe versorgt lediglich diesen Fließweg."},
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
      {{"network", (dir / "binary.dxf").string(), (dir / "x").string()}, 1, "", "binary.dxf: not a text file"},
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

// Every subcommand by name: without its input and output folder it says what it takes (exit 2);
// those that read a drawing refuse a binary one as no DXF, the others read it as their data tree.
TEST(CommandLine, EverySubcommandNamesWhatItTakes) {
  const fs::path dir = Scratch("subcommands");
  std::string binary;
  for (int i = 0; i < 4096; ++i) binary += static_cast<char>((i * 7919 + 13) % 256);
  WriteAll(dir / "binary.dxf", binary);
  const std::string drawing = (dir / "binary.dxf").string(), out = (dir / "x").string();
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string errWords;
  } cases[] = {
      {{"tender"}, 2, "tender takes an input and an output folder"},
      {{"network"}, 2, "network takes an input and an output folder"},
      {{"wall"}, 2, "wall takes an input and an output folder"},
      {{"ridarud"}, 2, "ridarud takes an input and an output folder"},
      {{"heating"}, 2, "heating takes an input and an output folder"},
      {{"gas"}, 2, "gas takes an input and an output folder"},
      {{"drainage"}, 2, "drainage takes an input and an output folder"},
      {{"example"}, 2, "example takes an input and an output folder"},
      {{"scheme"}, 2, "scheme takes a .scheme file or a drawing and an output folder"},
      {{"view"}, 2, "view takes [--scale 1:<n>]"},
      {{"network", drawing, out}, 1, "binary.dxf: not a text file"},
      {{"heating", drawing, out}, 1, "binary.dxf: not a text file"},
      {{"gas", drawing, out}, 1, "binary.dxf: not a text file"},
      {{"drainage", drawing, out}, 1, "binary.dxf: not a text file"},
      {{"wall", drawing, out}, 1, "cannot read the wall tree"},
      {{"ridarud", drawing, out}, 1, "cannot read the project"},
  };
  for (const Case& c : cases) {
    std::string line = "vxbatch";
    for (const auto& a : c.args) line += " " + a;
    const Result r = Vxbatch(c.args);
    EXPECT_EQ(r.status, c.status) << line << "\n" << Describe(r);
    EXPECT_TRUE(Has(r.err, c.errWords)) << line << "\n" << Describe(r);
    EXPECT_FALSE(fs::exists(dir / "x")) << line;
  }
}

// The drawing of another program, with a bulged, a closed and a 2D
// polyline with an arc: lengths along the arcs and closing segments, in
// metres as the drawing is in mm.
TEST(CommandLine, NetworkOfAForeignDrawingHasTheHandWorkedLengths) {
  const fs::path dir = Scratch("foreign");
  const Result r = Vxbatch({"network", (kFixtures / "foreign_network.dxf").string(), (dir / "out").string()});
  ASSERT_EQ(r.status, 3) << Describe(r);  // listed; no house connection to capture from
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

// What else lies on the network layers, between the pipes and after them, is named in the listing
// in the drawing's order; the pipes and the component stay what they were.
TEST(CommandLine, OtherObjectsOnTheNetworkLayersAreListed) {
  const fs::path dir = Scratch("foreign-others");
  std::string text = ReadAll(kFixtures / "foreign_network.dxf");
  const auto circle = [](const std::string& handle, const std::string& layer) {
    return "  0\nCIRCLE\n  5\n" + handle + "\n330\n17\n100\nAcDbEntity\n  8\n" + layer +
           "\n100\nAcDbCircle\n 10\n0.0\n 20\n0.0\n 30\n0.0\n 40\n100.0\n";
  };
  // After the first pipe, and at the end of the entities.
  const size_t second = text.find("  0\nLWPOLYLINE\n  5\n38\n");
  ASSERT_NE(second, std::string::npos);
  text.insert(second, circle("A0", "EG__S__ROHRE_TWK"));
  const size_t entities = text.find("ENTITIES\n");
  const size_t end = text.find("  0\nENDSEC\n", entities);
  ASSERT_NE(end, std::string::npos);
  text.insert(end, circle("A1", "OG__S__SYMBOLE_TWK"));
  WriteAll(dir / "others.dxf", text);
  const Result r = Vxbatch({"network", (dir / "others.dxf").string(), (dir / "out").string()});
  ASSERT_EQ(r.status, 3) << Describe(r);  // listed; no house connection to capture from
  const CStringArray lines = Listing(dir / "out" / "Netzliste_Trinkwasser.txt");
  INT_PTR head = -1;
  for (INT_PTR i = 0; i < lines.GetSize(); ++i)
    if (lines[i] == L"Nicht ausgewertet: 2") head = i;
  ASSERT_GE(head, 0);
  ASSERT_LT(head + 2, lines.GetSize());
  EXPECT_EQ(lines[head + 1], CString(L"A0\tEG__S__ROHRE_TWK\tCIRCLE"));
  EXPECT_EQ(lines[head + 2], CString(L"A1\tOG__S__SYMBOLE_TWK\tCIRCLE"));
  for (const wchar_t* line : {L"Rohrlänge\tgesamt\t4 Rohre\t14.212", L"Bauteile\tgesamt\t1"})
    EXPECT_TRUE(HasLine(lines, line)) << afx::EncodeUtf8(line);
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

// A bill that names its positions' catalogue and marks an alternative article (as the module
// object's bill does): the catalogue goes into the ASD, GOST and UGS records, and the alternative
// stays a position of its own beside the same article, which two plain positions of it add up in
// (2 + 1); the spreadsheet marks it "A" (openpyxl).
TEST(CommandLine, TenderKeepsCatalogueAndAlternative) {
  const fs::path dir = Scratch("tender-alternative");
  const std::string position =
      "  Position {\n    Titel = \"Formteile\";\n    Menge = \"%s\";\n    Einheit = \"Stck\";\n"
      "    Kurztext = \"Bogen 87\u00b0 DN 100\";\n    Artikel = \"NAW-B87-100\";\n"
      "    Katalog = \"Normrohre Abwasser\";\n%s  }\n";
  auto pos = [&](const char* menge, const char* more) {
    char text[512];
    std::snprintf(text, sizeof text, position.c_str(), menge, more);
    return std::string(text);
  };
  WriteAll(dir / "bill.tree",
           "Stueckliste {\n  Projekt {\n    Name = \"Abwasser\";\n    Gewerk = \"Abwasser\";\n  }\n" + pos("2", "") +
               pos("5", "    Alternativ = \"1\";\n") + pos("1", "") + "}\n");
  const Result r = Vxbatch({"tender", (dir / "bill.tree").string(), (dir / "out").string()});
  ASSERT_EQ(r.status, 0) << Describe(r);
  const fs::path out = dir / "out";
  const std::string asd = ReadAll(out / "output.asd");
  EXPECT_TRUE(Has(asd,
                  "\r\n:3.00:Normrohre Abwasser:NAW-B87-100::Bogen 87\u00b0 DN 100:Stck\r\n"
                  ":5.00:Normrohre Abwasser:NAW-B87-100:1:Bogen 87\u00b0 DN 100:Stck\r\n[ENDE_POSITIONEN]"))
      << asd;
  const std::string ugs = ReadAll(out / "output.ugs");
  EXPECT_TRUE(Has(ugs, "\r\nA NormNAW-B87-100      00003000")) << ugs;
  EXPECT_TRUE(Has(ugs, "\r\nA NormNAW-B87-100      00005000")) << ugs;
  std::string gost;  // UTF-16 text: its low bytes
  for (const std::string bytes = ReadAll(out / "output.gost"); gost.size() * 2 + 2 < bytes.size();)
    gost += bytes[gost.size() * 2 + 2];
  EXPECT_TRUE(Has(gost, ";NAW-B87-100;Normrohre Abwasser;Stck;3.00;")) << gost;
  if (!HavePython("openpyxl")) GTEST_SKIP() << "python3-openpyxl is not installed";
  EXPECT_EQ(Output("/usr/bin/python3 -c \"import sys, openpyxl\n"
                   "print([r[1:6] for r in openpyxl.load_workbook(sys.argv[1]).active.iter_rows(min_row=2, "
                   "values_only=True)])\" '" +
                   (out / "output.xlsx").string() + "' 2>&1"),
            "[(3, 'Stck', 'Bogen 87\u00b0 DN 100', 'NAW-B87-100', None), (5, 'Stck', 'Bogen 87\u00b0 DN 100', "
            "'NAW-B87-100', 'A')]\n");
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
  ASSERT_EQ(Vxbatch({"network", drawing, out.string()}).status, 3);  // listed, not captured
  EXPECT_FALSE(fs::exists(out / "output.d81"));                      // the tender's files went with the tender's run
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
      // Refused before the run, as every input that cannot be read: "cannot open ...: No such file".
      {"missing drawing", {"network", (dir / "none.dxf").string(), out.string()}, 0, "none.dxf: No such file"},
      {"tender, disk full", {"tender", bill, out.string()}, 3000, "File too large"},
      {"network, disk full", {"network", drawing, out.string()}, 3000, "File too large"},
      {"example, disk full", {"example", kExamples.string(), out.string()}, 3000, "File too large"},
  };
  for (const Case& c : cases) {
    const Result r = Vxbatch(c.args, {}, kExe, c.limit);
    EXPECT_EQ(r.status, 1) << c.what << "\n" << Describe(r);
    EXPECT_TRUE(Has(r.err, c.errWords)) << c.what << "\n" << Describe(r);
    if (std::string(c.what) != "missing drawing") {
      EXPECT_TRUE(Has(r.err, "nothing written into " + out.string())) << c.what << "\n" << Describe(r);
    }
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
  EXPECT_FALSE(Has(plain.err, "installation root")) << plain.err;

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
      // The copy finds the build's libraries through LD_LIBRARY_PATH, as it
      // has no copies of its own beside it ($ORIGIN).
      {"no data beside the program",
       {"VX_INSTALL_ROOT", "LD_LIBRARY_PATH=" + fs::path(kExe).parent_path().string()},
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

namespace {

// A floor plan drawn by another program (tests/fixtures/make_floor_plan.py), in mm or m.
fs::path FloorPlan(const fs::path& dir, const std::string& unit) {
  const fs::path file = dir / ("plan_" + unit + ".dxf");
  const std::string cmd =
      "/usr/bin/python3 '" + (kFixtures / "make_floor_plan.py").string() + "' " + unit + " '" + file.string() + "'";
  EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
  return file;
}

// The rows of the sizing listing's table (after its head).
std::vector<std::wstring> SizedRows(const fs::path& file) {
  const CStringArray lines = Listing(file);
  std::vector<std::wstring> rows;
  bool table = false;
  for (INT_PTR i = 0; i < lines.GetSize(); ++i) {
    if (table) rows.push_back(lines[i].GetString());
    table = table || lines[i].Find(L"Anlage\tTeilstrecke") == 0;
  }
  return rows;
}

// A column of a tab-separated row.
std::wstring Column(const std::wstring& row, int n) {
  size_t from = 0;
  for (int i = 0; i < n && from != std::wstring::npos; ++i) from = row.find(L'\t', from) + 1;
  if (from == 0 || from == std::wstring::npos) return L"";
  return row.substr(from, row.find(L'\t', from) - from);
}

}  // namespace

// A floor plan with no drawing type: read as a riser scheme (y the height) with the warning on
// standard error and in the listing's head; with --drawing-type plan every height is z = 0, so
// the branch 1450 mm "up" the sheet costs no geodetic loss: its section loses what its length
// and fittings cost alone, less than in the scheme run.
TEST(CommandLine, FloorPlanTakesTheDrawingTypeOption) {
  if (!HavePython("ezdxf")) GTEST_SKIP() << "python3-ezdxf is not installed";
  const fs::path dir = Scratch("plan");
  const fs::path plan = FloorPlan(dir, "mm");
  const Result scheme = Vxbatch({"network", plan.string(), (dir / "scheme").string()});
  ASSERT_EQ(scheme.status, 0) << Describe(scheme);
  // The first line a user reads names the guess and its remedy.
  EXPECT_EQ(scheme.err.rfind("vxbatch: warning: drawing type not given: read as a riser scheme (y = height); give "
                             "--drawing-type plan for a floor plan",
                             0),
            0u)
      << Describe(scheme);
  const CStringArray head = Listing(dir / "scheme" / "Netzliste_Trinkwasser.txt");
  ASSERT_GE(head.GetSize(), 3);
  EXPECT_EQ(head[2].Find(L"Zeichnungstyp: nicht angegeben, als Strangschema gelesen (Höhe = y)"), 0)
      << afx::EncodeUtf8(head[2].GetString());

  // The plan run without the coloured copy: a small drawing gets it unless the option says no.
  const Result flat =
      Vxbatch({"network", "--drawing-type", "plan", "--no-color-copy", plan.string(), (dir / "plan").string()});
  ASSERT_EQ(flat.status, 0) << Describe(flat);
  EXPECT_FALSE(Has(flat.err, "drawing type not given")) << Describe(flat);
  EXPECT_TRUE(Has(flat.out, "Farbkopie nicht geschrieben (--no-color-copy)")) << Describe(flat);
  EXPECT_FALSE(fs::exists(dir / "plan" / "plan_mm_Farben.dxf"));
  EXPECT_FALSE(fs::exists(dir / "plan" / "Farben_Trinkwasser.txt"));
  EXPECT_TRUE(fs::exists(dir / "plan" / "plan_mm.dxf"));
  EXPECT_TRUE(fs::exists(dir / "scheme" / "plan_mm_Farben.dxf"));
  EXPECT_TRUE(fs::exists(dir / "scheme" / "Farben_Trinkwasser.txt"));
  EXPECT_TRUE(HasLine(Listing(dir / "plan" / "Netzliste_Trinkwasser.txt"),
                      L"Zeichnungstyp: Grundriss (VX3D_ZEICHNUNGSTYP 0, --drawing-type); Höhe = z"));
  const CStringArray sized = Listing(dir / "plan" / "Bemessung_Trinkwasser.txt");
  EXPECT_TRUE(HasLine(sized, L"Höhenachse: z (VX3D_ZEICHNUNGSTYP 0)"));
  EXPECT_TRUE(HasLine(Listing(dir / "scheme" / "Bemessung_Trinkwasser.txt"), L"Höhenachse: y (VX3D_ZEICHNUNGSTYP 1)"));
  // results.txt, per section: height (m) and geodetic pressure (Pa). On the plan every height is 0;
  // in the scheme run the branch rises 1.5 m from the tee: rho g h = 999.7 * 9.81 * 1.5 = 14.7 kPa.
  auto heights = [](const fs::path& results) {
    std::vector<std::pair<double, double>> rows;
    const CStringArray lines = Listing(results);
    bool table = false;
    for (INT_PTR i = 0; i < lines.GetSize(); ++i) {
      if (lines[i].Find(L"Nr\tMedium\tLänge m") == 0) {
        table = rows.empty();
        continue;
      }
      if (!table || lines[i].IsEmpty()) {
        table = false;
        continue;
      }
      const std::wstring row = lines[i].GetString();
      rows.push_back({std::wcstod(Column(row, 6).c_str(), nullptr), std::wcstod(Column(row, 7).c_str(), nullptr)});
    }
    return rows;
  };
  const auto planRows = heights(dir / "plan" / "results.txt");
  ASSERT_EQ(planRows.size(), 3u);
  for (const auto& [height, geodetic] : planRows) {
    EXPECT_EQ(height, 0.0);
    EXPECT_EQ(geodetic, 0.0);
  }
  double risen = 0.0;
  for (const auto& [height, geodetic] : heights(dir / "scheme" / "results.txt")) risen = std::max(risen, geodetic);
  EXPECT_NEAR(risen, 999.7 * 9.81 * 1.5, 150.0);
  // The saved drawing keeps the type of the run.
  const std::string saved = ReadAll(dir / "plan" / "plan_mm.dxf");
  const size_t at = saved.find("VX3D_ZEICHNUNGSTYP");
  EXPECT_NE(at, std::string::npos);
}

// The same plan drawn in metres and in millimetres: the same sections, DNs and losses; the
// listing's coordinates in mm both times.
TEST(CommandLine, DrawingInMetresSizesLikeOneInMillimetres) {
  if (!HavePython("ezdxf")) GTEST_SKIP() << "python3-ezdxf is not installed";
  const fs::path dir = Scratch("units");
  std::map<std::string, std::vector<std::wstring>> rows;
  for (const char* unit : {"mm", "m"}) {
    const Result r =
        Vxbatch({"network", "--drawing-type", "plan", FloorPlan(dir, unit).string(), (dir / unit).string()});
    ASSERT_EQ(r.status, 0) << unit << "\n" << Describe(r);
    rows[unit] = SizedRows(dir / unit / "Bemessung_Trinkwasser.txt");
    const CStringArray listing = Listing(dir / unit / "Netzliste_Trinkwasser.txt");
    EXPECT_TRUE(HasLine(
        listing, (L"Zeichnungseinheit: " + afx::NarrowToWide(unit) + L"; Koordinaten in mm, Längen in m").c_str()))
        << unit;
    bool branch = false;  // the branch pipe, 1450 mm from (1050, 50)
    for (INT_PTR i = 0; i < listing.GetSize(); ++i)
      branch = branch || listing[i].Find(L"\t1.450\t(1050.0, 50.0, 0.0) (1050.0, 1500.0, 0.0)") > 0;
    EXPECT_TRUE(branch) << unit;
  }
  ASSERT_FALSE(rows["mm"].empty());
  EXPECT_EQ(rows["mm"], rows["m"]);
  // 850 + 1900 + 1450 mm of pipe in the sections.
  double length = 0.0;
  for (const std::wstring& row : rows["m"]) length += std::wcstod(Column(row, 4).c_str(), nullptr);
  EXPECT_NEAR(length, 4.2, 0.01);
}

// Each output of a network run whose write fails (the injection shim fails one file's open, write,
// flush or close): exit 1, the file and the system's reason on standard error, the output folder
// as it was. The module's own errlog.txt and results.txt, the runner's listings, the report PDF
// (written by cairo), the bill, the drawing and the installation's copy alike; the text export's
// file too, which a thread joins from its parts while the labels go into the drawing (the run
// fails once it is waited for).
TEST(CommandLine, FailedWriteOfAnyOutputFailsTheRunWithItsReason) {
  if (!HavePython("ezdxf")) GTEST_SKIP() << "python3-ezdxf is not installed";
  const fs::path dir = Scratch("failwrite");
  const fs::path plan = FloorPlan(dir, "mm"), out = dir / "out";
  ASSERT_EQ(Vxbatch({"network", "--drawing-type", "plan", plan.string(), out.string()}).status, 0);
  const auto before = Snapshot(out);
  ASSERT_TRUE(before.count("errlog.txt") && before.count("Bericht_Trinkwasser.pdf"));
  std::string asan = std::getenv("ASAN_OPTIONS") ? std::getenv("ASAN_OPTIONS") : "";
  asan += std::string(asan.empty() ? "" : ":") + "verify_asan_link_order=0";
  struct Case {
    const char* file;
    const char* at;
    int error;
    std::string errWords;
  } cases[] = {
      {"errlog.txt", "write", ENOSPC, "errlog.txt: No space left on device"},
      {"errlog.txt", "open", EACCES, "errlog.txt: Permission denied"},
      {"errlog.txt", "close", EIO, "errlog.txt: Input/output error"},
      {"results.txt", "write", ENOSPC, "results.txt: No space left on device"},
      {"Bemessung_Trinkwasser.txt", "write", ENOSPC, "Bemessung_Trinkwasser.txt: No space left on device"},
      {"Netzliste_Trinkwasser.txt", "open", EACCES, "Netzliste_Trinkwasser.txt: Permission denied"},
      {"Bericht_Trinkwasser.pdf", "write", ENOSPC, "Bericht_Trinkwasser.pdf: No space left on device"},
      {"Bericht_Trinkwasser.pdf", "fsync", ENOSPC, "Bericht_Trinkwasser.pdf: No space left on device"},
      {"Stueckliste_Trinkwasser.xlsx", "write", ENOSPC, "Stueckliste_Trinkwasser.xlsx: No space left on device"},
      {"plan_mm.dxf", "fsync", ENOSPC, "plan_mm.dxf: No space left on device"},
      {".Bericht_Listen.txt", "write", ENOSPC, ".Bericht_Listen.txt: No space left on device"},
      {"plan_mm_PW_DE_CS_21.txt.tmp~", "write", ENOSPC, "plan_mm_PW_DE_CS_21.txt.tmp~: No space left on device"},
      {"plan_mm_PW_DE_CS_21.txt.tmp~", "fsync", EIO, "plan_mm_PW_DE_CS_21.txt.tmp~: Input/output error"},
      {"Edition.ppx", "write", ENOSPC, "cannot copy the installation root"},
  };
  for (const Case& c : cases) {
    const std::string what = std::string(c.file) + " at " + c.at;
    const Result r =
        Vxbatch({"network", "--drawing-type", "plan", plan.string(), out.string()},
                {"LD_PRELOAD=" VXBATCH_FAILWRITE, "ASAN_OPTIONS=" + asan, std::string("VXFAIL_FILE=") + c.file,
                 std::string("VXFAIL_AT=") + c.at, "VXFAIL_ERRNO=" + std::to_string(c.error)});
    EXPECT_EQ(r.status, 1) << what << "\n" << Describe(r);
    EXPECT_TRUE(Has(r.err, c.errWords)) << what << "\n" << Describe(r);
    EXPECT_TRUE(Has(r.err, std::strerror(c.error))) << what << "\n" << Describe(r);
    EXPECT_TRUE(Has(r.err, "nothing written into " + out.string())) << what << "\n" << Describe(r);
    EXPECT_TRUE(Snapshot(out) == before) << what;
    EXPECT_TRUE(NoStageLeft(out)) << what;
  }
}

// The example's drawing as a run saved it, with the version taken out of every connection record
// (the network has its circulation pump): each record is read with its DN and named, none is taken
// as newer, and the saved drawing holds the calculated DNs (the runner's read-back passes).
TEST(CommandLine, ConnectionRecordsWithoutVersionKeepTheCalculatedDns) {
  const fs::path dir = Scratch("noversion");
  ASSERT_EQ(Vxbatch({"network", (kExamples / "Haus_Trinkwasser.dxf").string(), (dir / "first").string()}).status, 0);
  std::string saved = ReadAll(dir / "first" / "Haus_Trinkwasser.dxf");
  const std::string versioned = "VX_TW_ANS\n1071\n7\n";
  size_t records = 0;
  for (size_t at = saved.find(versioned); at != std::string::npos; at = saved.find(versioned, at), ++records)
    saved.replace(at, versioned.size(), "VX_TW_ANS\n");
  ASSERT_GT(records, 20u);
  fs::create_directories(dir / "in");
  WriteAll(dir / "in" / "Haus_Trinkwasser.dxf", saved);
  const Result r = Vxbatch({"network", (dir / "in" / "Haus_Trinkwasser.dxf").string(), (dir / "again").string()});
  EXPECT_EQ(r.status, 0) << Describe(r);
  EXPECT_TRUE(Has(r.err, std::to_string(records) + "× Warnung: Datensatz ohne Versionsangabe: Der Datensatz VX_TW_ANS "
                                                   "hat keine Versionsangabe"))
      << Describe(r);
  EXPECT_FALSE(Has(r.err, "aktuellerer Versionsnummer")) << Describe(r);
  EXPECT_TRUE(Has(r.out, "DN der gespeicherten Zeichnung geprüft")) << Describe(r);
  EXPECT_EQ(ReadAll(dir / "again" / "Haus_Trinkwasser.dxf").find("VX_TW_ANS\n1070"), std::string::npos);
}

// What the user reads of bad input names the element, the field and the value, on standard
// error: a network of pipes that touch nothing (the floor plan without its components) names each
// pipe; a valve model of the example drawing whose "VENTILTYP" is 1e300 names the drawing variable,
// the field and the value.
TEST(CommandLine, MessagesNameTheElementTheFieldAndTheValue) {
  if (!HavePython("ezdxf")) GTEST_SKIP() << "python3-ezdxf is not installed";
  const fs::path dir = Scratch("messages");
  const fs::path plan = FloorPlan(dir, "mm"), pipes = dir / "pipes.dxf";
  WriteAll(dir / "pipes.py",
           "import sys, ezdxf\n"
           "doc = ezdxf.readfile(sys.argv[1])\n"
           "msp = doc.modelspace()\n"
           "for e in list(msp.query('INSERT')): msp.delete_entity(e)\n"
           "doc.saveas(sys.argv[2])\n");
  const std::string cmd =
      "/usr/bin/python3 '" + (dir / "pipes.py").string() + "' '" + plan.string() + "' '" + pipes.string() + "'";
  ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
  const Result loose = Vxbatch({"network", "--drawing-type", "plan", pipes.string(), (dir / "loose").string()});
  EXPECT_EQ(loose.status, 3) << Describe(loose);
  for (const char* pipe : {"57", "5A", "5D"})
    EXPECT_TRUE(Has(loose.err, std::string("Nicht verbundenes Bauteil: Cu-Rohr (") + pipe +
                                   "): Das Bauteil ist mit "
                                   "keinem anderen"))
        << pipe << "\n"
        << Describe(loose);
  EXPECT_FALSE(Has(loose.err, "konnten nicht erfasst oder verbunden werden")) << Describe(loose);

  std::string house = ReadAll(kExamples / "Haus_Trinkwasser.dxf");
  const std::string type = "VENTILTYP = \"5557\"";
  ASSERT_NE(house.find(type), std::string::npos);
  house.replace(house.find(type), type.size(), "VENTILTYP = \"1e300\"");
  fs::create_directories(dir / "in");
  WriteAll(dir / "in" / "Haus.dxf", house);
  const Result valve = Vxbatch({"network", (dir / "in" / "Haus.dxf").string(), (dir / "valve").string()});
  const std::string line =
      "warning: Rodevuze Trinkwasser: Armatur in \"TW_ARM_0\" nicht lesbar, übergangen: Modell "
      "\"STRV\": VENTILTYP \"1e300\" ist keine Ventilart\n";
  EXPECT_TRUE(Has(valve.err, line)) << Describe(valve);
  EXPECT_EQ(valve.err.find(line), valve.err.rfind(line)) << Describe(valve);  // once, though read in two sessions
}

// A consumer whose design flow the technical data give as -0.13 l/s (the WC of an installation
// whose data were edited so) is refused with the report, and the run that sized its network
// without it ends with exit 3, not as sized without errors.
TEST(CommandLine, RefusedConsumerDataEndTheRunWithExit3) {
  if (!HavePython("ezdxf")) GTEST_SKIP() << "python3-ezdxf is not installed";
  const fs::path dir = Scratch("consumer");
  const fs::path root = dir / "root";
  fs::copy(kRoot, root, fs::copy_options::recursive);
  const fs::path tec = root / "Support" / "potablenet" / "1988.tec";
  std::string data = ReadAll(tec);
  const std::string wc = "#DEF TW_WC\r\n#QKW 0.13\r\n";
  ASSERT_NE(data.find(wc), std::string::npos);
  data.replace(data.find(wc), wc.size(), "#DEF TW_WC\r\n#QKW -0.13\r\n");
  WriteAll(tec, data);
  const Result r = Vxbatch({"network", "--drawing-type", "plan", FloorPlan(dir, "mm").string(), (dir / "out").string()},
                           {"VX_INSTALL_ROOT=" + root.string()});
  EXPECT_EQ(r.status, 3) << Describe(r);
  EXPECT_TRUE(Has(r.err, "Fehler: #QKW = -0.13 liegt außerhalb")) << Describe(r);
  EXPECT_TRUE(Has(r.err, "the sizing reported 2 errors")) << Describe(r);
}

// The consumer sets of the example job read each consumer's supply flows whole: a hot flow of the
// shower's technical data (record 403, "#QWW 0.15" edited) that is no number at least 0 ends the run
// with exit 3 and the report naming the consumer (its handle C0 and code DU), the field and the
// value as found. Before, "abc" was read as 0 (the shower listed as cold only), "0.5abc" as 0.5 and
// "-1" as -1, and the run ended with 0.
TEST(CommandLine, RefusedConsumerSetFlowsEndTheExampleWithExit3) {
  const fs::path dir = Scratch("consumer-sets");
  const fs::path root = dir / "root";
  fs::copy(kRoot, root, fs::copy_options::recursive);
  // The technical data the CAD side reads (the sizing reads its own copy, not reached here).
  const fs::path tec = root / "Rodevuze Trinkwasser" / "Support" / "1988.tec";
  const std::string original = ReadAll(tec);
  const std::string shower = "#STP DU\r\n#BLK TW_DUSCHE*,DUSCHE*,S_DU\r\n#QKW 0.15\r\n#QWW 0.15\r\n";
  const size_t at = original.find(shower);
  ASSERT_NE(at, std::string::npos);
  const struct {
    const char* flow;
    const char* why;
  } cases[] = {
      {"abc", "not a number"},
      {"0.5abc", "not a number"},
      {"1,5", "a decimal comma (a decimal point is needed)"},
      {"nan", "not a finite number"},
      {"-1", "must be at least 0"},
  };
  int n = 0;
  for (const auto& k : cases) {
    std::string data = original;
    data.replace(at, shower.size(), shower.substr(0, shower.size() - 6) + k.flow + "\r\n");
    WriteAll(tec, data);
    const Result r = Vxbatch({"example", kExamples.string(), (dir / ("out" + std::to_string(n++))).string()},
                             {"VX_INSTALL_ROOT=" + root.string()});
    EXPECT_EQ(r.status, 3) << k.flow << "\n" << Describe(r);
    EXPECT_TRUE(Has(r.err, "vxbatch: error: Verbraucher C0 (DU), Datensatz ")) << k.flow << "\n" << Describe(r);
    EXPECT_TRUE(Has(r.err, ": QWW = \"" + std::string(k.flow) + "\" refused (" + k.why + ")")) << k.flow << "\n"
                                                                                               << Describe(r);
  }
}

// A pipe of no finite or of an absurd length (the floor plan's main run to the WC, 1100 to 3000
// along x, drawn to 1e300, or from -1.7e308 to 1.7e308, whose difference overflows) is refused at
// capture: an error names the pipe's handle and both ends, nothing is sized, exit 3.
TEST(CommandLine, PipeOfNoFiniteLengthIsRefusedAtCapture) {
  if (!HavePython("ezdxf")) GTEST_SKIP() << "python3-ezdxf is not installed";
  const fs::path dir = Scratch("length");
  const std::string plan = ReadAll(FloorPlan(dir, "mm"));
  const std::string start = " 10\n1100.0\n 20\n0.0\n", end = " 11\n3000.0\n 21\n0.0\n";
  ASSERT_NE(plan.find(start + " 30\n0.0\n" + end), std::string::npos);
  struct Case {
    const char* name;
    std::string from, to;
    std::string ends;
  } cases[] = {
      {"far", "1100.0", "1e300", "Rohr 5A von (1100, 0, 0) bis (1e+300, 0, 0)"},
      {"overflow", "-1.7e308", "1.7e308", "Rohr 5A von (-1.7e+308, 0, 0) bis (1.7e+308, 0, 0)"},
      {"20 km", "1100.0", "20001100.0", "Rohr 5A von (1100, 0, 0) bis (20001100, 0, 0)"},
  };
  for (const Case& c : cases) {
    std::string drawing = plan;
    drawing.replace(drawing.find(start), start.size(), " 10\n" + c.from + "\n 20\n0.0\n");
    drawing.replace(drawing.find(end), end.size(), " 11\n" + c.to + "\n 21\n0.0\n");
    const fs::path file = dir / (std::string(c.name) + ".dxf");
    WriteAll(file, drawing);
    const fs::path out = dir / c.name;
    const Result r = Vxbatch({"network", "--drawing-type", "plan", file.string(), out.string()});
    EXPECT_EQ(r.status, 3) << c.name << "\n" << Describe(r);
    EXPECT_TRUE(Has(r.err, "Unzulässige Rohrlänge: " + c.ends)) << c.name << "\n" << Describe(r);
    EXPECT_TRUE(Has(r.err, "the network was not captured")) << c.name << "\n" << Describe(r);
    EXPECT_FALSE(fs::exists(out / "Bemessung_Trinkwasser.txt")) << c.name;
    CString errlog;
    ASSERT_TRUE(afx::ReadTextFile(CString((out / "errlog.txt").c_str()), errlog)) << c.name;
    EXPECT_GE(errlog.Find(afx::NarrowToWide(c.ends).c_str()), 0) << c.name;
  }
}

// The outputs of a user's own drawing come from the sized network: the report names the drawing
// and carries the sized DN of the house-connection pipe; the bill (read by openpyxl) holds that
// DN and quantities of at most two decimals; the listings are there.
TEST(CommandLine, UsersDrawingGetsReportBillAndListingsOfTheSizing) {
  if (!HavePython("ezdxf")) GTEST_SKIP() << "python3-ezdxf is not installed";
  const fs::path dir = Scratch("outputs");
  const fs::path out = dir / "out";
  const Result r = Vxbatch({"network", "--drawing-type", "plan", FloorPlan(dir, "mm").string(), out.string()});
  ASSERT_EQ(r.status, 0) << Describe(r);
  for (const char* file : {"Bemessung_Trinkwasser.txt", "Spitzendurchfluesse_Trinkwasser.txt",
                           "Armaturen_Trinkwasser.txt", "Zaehler_Trinkwasser.txt", "Wassererwaermer_Trinkwasser.txt",
                           "Stueckliste_Trinkwasser.xlsx", "Bericht_Trinkwasser.pdf", "Bericht_Trinkwasser.png"})
    EXPECT_TRUE(fs::exists(out / file)) << file;
  // The house-connection pipe: the section that holds the first pipe drawn.
  std::wstring dn;
  for (const std::wstring& row : SizedRows(out / "Bemessung_Trinkwasser.txt"))
    if (Column(row, 4) == L"0.850") dn = Column(row, 5);
  ASSERT_FALSE(dn.empty());
  EXPECT_GT(std::stoi(dn), 10);  // sized for two WCs: more than the drawn default
  if (std::system("command -v pdftotext >/dev/null 2>&1") == 0) {
    const std::string text = Output("pdftotext -layout '" + (out / "Bericht_Trinkwasser.pdf").string() + "' -");
    EXPECT_TRUE(Has(text, "plan_mm.dxf")) << text;
    EXPECT_TRUE(Has(text, "Keine Projektdaten angegeben")) << text;
    EXPECT_TRUE(Has(text, "0.850 " + afx::EncodeUtf8(dn.c_str()) + " ")) << text;
    EXPECT_TRUE(Has(text, "Berechnungsgrundlagen")) << text;  // the calculation report of the user's drawing
  }
  if (!HavePython("openpyxl")) GTEST_SKIP() << "python3-openpyxl is not installed";
  const std::string cells = Output(
      "/usr/bin/python3 -c \"import openpyxl,sys\n"
      "for row in openpyxl.load_workbook(sys.argv[1]).active.iter_rows(min_row=2, values_only=True):\n"
      "  print(repr(row[1]), row[2], row[6])\" '" +
      (out / "Stueckliste_Trinkwasser.xlsx").string() + "'");
  EXPECT_TRUE(Has(cells, "DN " + afx::EncodeUtf8(dn.c_str())) || Has(cells, " " + afx::EncodeUtf8(dn.c_str()) + "\n"))
      << cells;
  std::istringstream lines(cells);
  for (std::string line; std::getline(lines, line);) {
    const std::string quantity = line.substr(0, line.find(' '));
    const size_t dot = quantity.find('.');
    if (quantity != "None" && dot != std::string::npos) {
      EXPECT_LE(quantity.size() - dot - 1, 2u) << line;
    }
  }
}

// Exit status 3: the run finished, its outputs are written, but the network was not captured.
// Refused before anything is written: a DWG file, an output folder that holds the input, a file
// that is not text (its bytes not echoed).
TEST(CommandLine, UncapturedNetworkAndRefusedInputs) {
  const fs::path dir = Scratch("refused");
  // A meter and four pipes, no house connection: no network to capture.
  const Result faults = Vxbatch({"network", (kFixtures / "foreign_network.dxf").string(), (dir / "faults").string()});
  EXPECT_EQ(faults.status, 3) << Describe(faults);
  EXPECT_TRUE(Has(faults.err, "foreign_network.dxf: the network was not captured")) << Describe(faults);
  EXPECT_TRUE(fs::exists(dir / "faults" / "errlog.txt"));
  EXPECT_TRUE(fs::exists(dir / "faults" / "Netzliste_Trinkwasser.txt"));

  // Captured and sized, but the capture found an open end and five elements outside the network.
  const Result open = Vxbatch({"network", (kFixtures / "capture_faults.dxf").string(), (dir / "open").string()});
  EXPECT_EQ(open.status, 3) << Describe(open);
  EXPECT_TRUE(Has(open.err, "capture_faults.dxf: the capture reported 1 error")) << Describe(open);
  EXPECT_TRUE(Has(open.err, "1× Fehler: Offenes Ende: ")) << Describe(open);
  EXPECT_TRUE(Has(open.err, "bei (2000, 0, 300) mm")) << Describe(open);  // where the branch pipe ends on the main run
  EXPECT_TRUE(Has(open.err, "5× Warnung: Nicht verbundenes Bauteil gefunden")) << Describe(open);
  EXPECT_TRUE(Has(open.err, "Layer Report")) << Describe(open);

  fs::create_directories(dir / "in");
  fs::copy_file(kFixtures / "riser_hotel.dxf", dir / "in" / "riser.dxf");
  WriteAll(dir / "in" / "house.dwg", "AC1027" + std::string(200, '\0'));
  std::string binary = "0\nSECTION\n";
  for (int i = 0; i < 512; ++i) binary += static_cast<char>(i % 7 ? 1 + i % 31 : 0);
  WriteAll(dir / "in" / "binary.dxf", binary);
  std::string km = ReadAll(kFixtures / "riser_hotel.dxf");
  const size_t unitAt = km.find("$INSUNITS\n 70\n4\n");
  ASSERT_NE(unitAt, std::string::npos);
  km.replace(unitAt, 17, "$INSUNITS\n 70\n7\n");  // kilometres
  WriteAll(dir / "in" / "riser_km.dxf", km);
  WriteAll(dir / "in" / "project.tree", "Projektdaten {\n  PR_1 = \"offen");
  WriteAll(dir / "in" / "bytes.tree", "W {\n  \x07\xC3\x87\x01 = \"1\";\n}\n");
  fs::create_directories(dir / "in" / "folder.dxf");
  const auto before = Snapshot(dir / "in");
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string errWords;
  } cases[] = {
      {{"network", (dir / "in" / "riser_km.dxf").string(), (dir / "x").string()},
       1,
       "riser_km.dxf: the drawing unit $INSUNITS 7 is not read"},
      {{"network", "--project", (dir / "in" / "project.tree").string(), (dir / "in" / "riser.dxf").string(),
        (dir / "x").string()},
       1,
       "cannot read the project data"},
      {{"network", (dir / "in" / "house.dwg").string(), (dir / "x").string()},
       1,
       "DWG is not read: save the drawing as DXF"},
      {{"network", (dir / "in" / "riser.dxf").string(), (dir / "in").string()},
       1,
       "the output folder holds the input drawing"},
      {{"network", (dir / "in" / "riser.dxf").string(), dir.string()}, 1, "the output folder holds the input drawing"},
      {{"network", (dir / "in" / "binary.dxf").string(), (dir / "x").string()}, 1, "binary.dxf: not a text file"},
      {{"network", "--drawing-type", "side", (dir / "in" / "riser.dxf").string(), (dir / "x").string()},
       2,
       "--drawing-type takes plan, 3d or scheme"},
      {{"tender", "--project", "p.tree", (kExamples / "Stueckliste.tree").string(), (dir / "x").string()},
       2,
       "--project is an option of network, heating, gas and drainage"},
      // Drawing settings are checked against the medium's table before anything is read.
      {{"network", "--set", "TW_VERFAHREN=12", (dir / "in" / "riser.dxf").string(), (dir / "x").string()},
       2,
       "--set TW_VERFAHREN=12: outside 0 … 9"},
      {{"network", "--set", "TW_NOSUCH=1", (dir / "in" / "riser.dxf").string(), (dir / "x").string()},
       2,
       "no drinking water drawing setting of that name (the settings: HERSTELLER_KATALOG1988, "},
      {{"gas", "--set", "GAS_ZULDP=", (dir / "in" / "riser.dxf").string(), (dir / "x").string()},
       2,
       "--set GAS_ZULDP=: the value is empty"},
      {{"network", "--set", "TW_VZIRK=0,5", (dir / "in" / "riser.dxf").string(), (dir / "x").string()},
       2,
       "a number is written with a decimal point"},
      {{"network", "--set", "TW_VZIRK=fast", (dir / "in" / "riser.dxf").string(), (dir / "x").string()},
       2,
       "TW_VZIRK=fast: not a number"},
      {{"network", "--set", "TW_ZDNMIN=1.5", (dir / "in" / "riser.dxf").string(), (dir / "x").string()},
       2,
       "a whole number is expected"},
      {{"heating", "--set", "HZ_UMGTEMPERATUR=nan", (dir / "in" / "riser.dxf").string(), (dir / "x").string()},
       2,
       "HZ_UMGTEMPERATUR=nan: not a number"},
      {{"network", "--set", "TW_VERFAHREN", (dir / "in" / "riser.dxf").string(), (dir / "x").string()},
       2,
       "--set takes NAME=VALUE"},
      {{"network", (dir / "in" / "riser.dxf").string(), (dir / "x").string(), "--set"}, 2, "--set needs NAME=VALUE"},
      {{"tender", "--set", "TW_VERFAHREN=3", (kExamples / "Stueckliste.tree").string(), (dir / "x").string()},
       2,
       "--set is an option of network, heating, gas and drainage"},
      {{"network", (dir / "in" / "riser.dxf").string(), (dir / "x").string(), "--project"}, 2, "needs a value"},
      {{"network", "--report", "short", (dir / "in" / "riser.dxf").string(), (dir / "x").string()},
       2,
       "--report takes full, not short"},
      {{"network", "--report-pages", "0", (dir / "in" / "riser.dxf").string(), (dir / "x").string()},
       2,
       "--report-pages takes a page count from 1 to 10000000, not 0"},
      {{"network", "--report-pages", "12x", (dir / "in" / "riser.dxf").string(), (dir / "x").string()},
       2,
       "--report-pages takes a page count"},
      {{"tender", "--report", "full", (kExamples / "Stueckliste.tree").string(), (dir / "x").string()},
       2,
       "are options of network"},
      {{"tender", "--no-color-copy", (kExamples / "Stueckliste.tree").string(), (dir / "x").string()},
       2,
       "are options of network"},
      {{"network", "--project", (dir / "in" / "binary.dxf").string(), (dir / "in" / "riser.dxf").string(),
        (dir / "x").string()},
       1,
       "cannot read the project data"},
      // Every runner names why it cannot read its input.
      {{"view", (dir / "in" / "none.dxf").string(), (dir / "x").string()}, 1, "none.dxf: No such file or directory"},
      {{"view", (dir / "in" / "folder.dxf").string(), (dir / "x").string()}, 1, "folder.dxf: Is a directory"},
      {{"view", (dir / "in" / "binary.dxf").string(), (dir / "x").string()}, 1, "binary.dxf: not a text file"},
      {{"ridarud", (dir / "in" / "none.tree").string(), (dir / "x").string()}, 1, "none.tree: No such file"},
      {{"wall", (dir / "in" / "folder.dxf").string(), (dir / "x").string()}, 1, "folder.dxf: Is a directory"},
      {{"heating", (dir / "in" / "none.dxf").string(), (dir / "x").string()}, 1, "none.dxf: No such file"},
      // The data-tree reader shows a byte it did not expect, never the byte itself.
      {{"wall", (dir / "in" / "bytes.tree").string(), (dir / "x").string()}, 1, "found '\\x07'"},
      // A drawing without the runner's network: exit 1 with the layers looked for.
      {{"network", (kExamples / "Haus_Heizung.dxf").string(), (dir / "x").string()},
       1,
       "no drinking-water pipes in the drawing (layers *_ROHRE_TW*)"},
      {{"heating", (dir / "in" / "riser.dxf").string(), (dir / "x").string()},
       1,
       "riser.dxf: no heating network in the drawing (layers "},
  };
  for (const Case& c : cases) {
    std::string line = "vxbatch";
    for (const auto& a : c.args) line += " " + a;
    const Result r = Vxbatch(c.args);
    EXPECT_EQ(r.status, c.status) << line << "\n" << Describe(r);
    EXPECT_TRUE(Has(r.err, c.errWords)) << line << "\n" << Describe(r);
    EXPECT_EQ(r.err.find('\x01'), std::string::npos) << line;  // no bytes of the file
    EXPECT_EQ(r.err.find('\x07'), std::string::npos) << line;
    EXPECT_FALSE(fs::exists(dir / "x")) << line;
    EXPECT_TRUE(Snapshot(dir / "in") == before) << line;
  }
}

// SIGTERM and Ctrl-C while a run writes: the temporary folder goes and the output folder stays as
// it was.
TEST(CommandLine, StopSignalLeavesTheOutputFolderAsItWas) {
  const fs::path dir = Scratch("signal");
  const fs::path out = dir / "out";
  ASSERT_EQ(Vxbatch({"tender", (kExamples / "Stueckliste.tree").string(), out.string()}).status, 0);
  const auto before = Snapshot(out);
  for (int signal : {SIGTERM, SIGINT}) {
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
      if (!freopen("/dev/null", "w", stdout) || !freopen("/dev/null", "w", stderr)) _exit(126);
      execl(kExe.c_str(), kExe.c_str(), "example", kExamples.c_str(), out.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    ASSERT_GT(pid, 0);
    // Until the run writes into its temporary folder.
    bool writing = false;
    for (int i = 0; i < 2000 && !writing; ++i) {
      for (const auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().rfind(".out.vxbatch-", 0) == 0 && e.is_directory() && !fs::is_empty(e.path()))
          writing = true;
      if (!writing) usleep(5000);
    }
    EXPECT_TRUE(writing);
    kill(pid, signal);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status)) << signal;
    EXPECT_EQ(WEXITSTATUS(status), 128 + signal);
    EXPECT_TRUE(NoStageLeft(out)) << signal;
    EXPECT_TRUE(Snapshot(out) == before) << signal;
  }
}

// "--set" writes a drawing setting as the configuration dialog stores it (a record of the drawing
// dictionary "Vexaro": 70 its kind, 40 a real), on a drawing without the variable and, run again on
// the saved drawing, over the value the drawing holds; the module reads it in the same run and
// saves it back.
TEST(CommandLine, SetWritesADrawingSettingBeforeTheCapture) {
  const fs::path dir = Scratch("set");
  if (!HavePython("ezdxf")) GTEST_SKIP() << "python3-ezdxf is not installed";
  WriteAll(dir / "vars.py",
           "import sys, ezdxf\n"
           "doc = ezdxf.readfile(sys.argv[1])\n"
           "d = doc.rootdict.get('Vexaro')\n"
           "for name in sys.argv[2:]:\n"
           "    rec = d.get(name) if d is not None else None\n"
           "    print(name, [(t.code, t.value) for t in rec.tags] if rec is not None else None)\n");
  auto vars = [&](const fs::path& drawing) {
    return Output("/usr/bin/python3 '" + (dir / "vars.py").string() + "' '" + drawing.string() +
                  "' TW_VZIRK TW_TEMPERATUR_WW");
  };
  EXPECT_EQ(vars(kFixtures / "foreign_network.dxf"), "TW_VZIRK None\nTW_TEMPERATUR_WW None\n");
  Result r = Vxbatch({"network", "--set", "TW_VZIRK=0.7", "--set", "tw_temperatur_ww=328.15",
                      (kFixtures / "foreign_network.dxf").string(), (dir / "a").string()});
  ASSERT_EQ(r.status, 3) << Describe(r);  // listed; no house connection to capture from
  EXPECT_TRUE(Has(r.out, "Zeichnungseinstellung gesetzt: TW_VZIRK = 0.7")) << Describe(r);
  const fs::path saved = dir / "a" / "foreign_network.dxf";
  EXPECT_EQ(vars(saved), "TW_VZIRK [(70, 0), (40, 0.7)]\nTW_TEMPERATUR_WW [(70, 0), (40, 328.15)]\n");
  r = Vxbatch({"network", "--set", "TW_VZIRK=0.9", saved.string(), (dir / "b").string()});
  ASSERT_EQ(r.status, 3) << Describe(r);
  EXPECT_EQ(vars(dir / "b" / "foreign_network.dxf"),
            "TW_VZIRK [(70, 0), (40, 0.9)]\nTW_TEMPERATUR_WW [(70, 0), (40, 328.15)]\n");
}

// The first networks of docs/first-network.md, drawn by its script as a user draws them, are each
// captured and sized with exit 0, with the figures the page works out by hand.
TEST(CommandLine, FirstNetworksOfTheWalkthroughAreSized) {
  if (!HavePython("ezdxf")) GTEST_SKIP() << "python3-ezdxf is not installed";
  const fs::path dir = Scratch("first");
  struct Case {
    const char* medium;
    std::vector<std::string> command;  // before the drawing
    const char* listing;
    std::vector<const wchar_t*> parts;  // each in some line of the listing
  } cases[] = {
      // Qs = 1.48 * 0.26^0.19 - 0.94 = 0.2058 l/s over 0.85 m; one WC's 0.13 l/s behind the tee.
      {"water",
       {"network", "--drawing-type", "plan"},
       "Bemessung_Trinkwasser.txt",
       {L"1\t1\tPWC\tCu-Rohr\t0.850\t", L"\t0.2058\t", L"\t1.900\t"}},
      // One section of 0.5 + 1.0 + 3.0 + 4.0 m carrying the boiler's 24 kW; its heights are z, so the
      // 3.0 m riser gains 4 Pa/m x 3.0 m = 12 Pa (the 4.0 m in y is no rise).
      {"gas",
       {"gas", "--set", "GAS_HERSTELLER_KATALOG=NORMGAS"},
       "Bemessung_Gas.txt",
       {L"  1;1;8.50;", L";24.00;24.00;", L";-12.00;2300.00"}},
      // SumDU 2.0 + 0.5 = 2.5: Qww = 0.5 * sqrt(2.5) = 0.791 l/s, the WC's 2.0 l/s decisive, DN 100.
      {"drainage",
       {"drainage", "--set", "HERSTELLER_KATALOG1986=NORMAW"},
       "Bemessung_Abwasser.txt",
       {L"Teilstrecke 1: Leitungstyp 2", L"DN 100", L"Qww 0.791, Qtot 2.000 l/s"}},
      // m = 1200 W * 3600 / (4185 J/(kg K) * 20 K) = 51.6 kg/h in every section.
      {"heating",
       {"heating", "--set", "HERSTELLER_HEIZUNG=NORMROHR"},
       "Bemessung_Heizung.txt",
       {L"TS 1: Verbraucheranbindung, Vorlauf, L 0.800 m", L"TS 3: Verbraucheranbindung, Rücklauf, L 6.600 m",
        L"m 51.6"}},
  };
  for (const Case& c : cases) {
    const fs::path drawing = dir / (std::string("first_") + c.medium + ".dxf");
    ASSERT_EQ(std::system(("/usr/bin/python3 '" + (kExamples / "first_networks.py").string() + "' " + c.medium + " '" +
                           drawing.string() + "'")
                              .c_str()),
              0)
        << c.medium;
    std::vector<std::string> args = c.command;
    args.push_back(drawing.string());
    args.push_back((dir / c.medium).string());
    const Result r = Vxbatch(args);
    EXPECT_EQ(r.status, 0) << c.medium << "\n" << Describe(r);
    const CStringArray lines = Listing(dir / c.medium / c.listing);
    for (const wchar_t* part : c.parts) {
      bool found = false;
      for (INT_PTR i = 0; i < lines.GetSize() && !found; ++i) found = lines[i].Find(part) >= 0;
      EXPECT_TRUE(found) << c.medium << ": " << afx::EncodeUtf8(part);
    }
  }
}

// A scheme's format version decides which upgrades its reading applies (a drinking-water scheme of
// version 0 gains a house connection and has its lengths read in millimetres), so one that is no
// whole number is refused as a bad number is: exit 3, its line in errlog.txt, nothing drawn (before,
// the run drew the scheme as version 0 and ended 3). The same schemes with version "3" are drawn.
TEST(CommandLine, SchemeOfAVersionThatIsNoWholeNumberIsRefused) {
  const fs::path dir = Scratch("scheme-version");
  const std::string version = "\tVersion = \"3\";";
  for (const char* name : {"Trinkwasser", "Gas"}) {
    SCOPED_TRACE(name);
    const std::string text = ReadAll(kExamples / (std::string(name) + ".scheme"));
    ASSERT_NE(text.find(version), std::string::npos);
    for (const char* value : {"3.5", "3"}) {
      SCOPED_TRACE(value);
      std::string scheme = text;
      scheme.replace(scheme.find(version), version.size(), std::string("\tVersion = \"") + value + "\";");
      const std::string tag = std::string(name) + (value[1] ? "_bad" : "_good");
      const fs::path file = dir / (tag + ".scheme"), out = dir / tag;
      WriteAll(file, scheme);
      const Result r = Vxbatch({"scheme", file.string(), out.string()});
      const bool drawn = fs::is_regular_file(out / (tag + "_Strangschema.dxf"));
      if (value[1]) {
        EXPECT_EQ(r.status, 3) << Describe(r);
        EXPECT_FALSE(drawn) << Describe(r);
        const CStringArray lines = Listing(out / "errlog.txt");
        ASSERT_EQ(lines.GetSize(), 1) << Describe(r);
        EXPECT_EQ(afx::EncodeUtf8(lines[0].GetString()),
                  file.string() + ": Root: Version = \"3.5\" refused (not a whole number)");
      } else {
        EXPECT_EQ(r.status, 0) << Describe(r);
        EXPECT_TRUE(drawn) << Describe(r);
      }
    }
  }
}

// A value that a reader refuses in a run of view is named on standard error and ends the run with
// exit 3, as in the network runs; the outputs are written all the same: a drawing made here whose
// one text is 0 or -2.5 high (before, the plan left it out and the run ended 0). The same drawing
// with the text 2.5 high ends 0 with no error.
TEST(CommandLine, RefusedValuesOfViewRunsEndWithExit3) {
  const fs::path dir = Scratch("scheme-view-refused");
  const auto drawing = [&](const std::string& name, const std::string& height) {
    // A line for the extents, and the text of handle 2A.
    WriteAll(dir / name,
             "0\nSECTION\n2\nHEADER\n9\n$INSUNITS\n70\n4\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n"
             "0\nLINE\n5\n1F\n8\n0\n10\n0\n20\n0\n30\n0\n11\n4000\n21\n3000\n31\n0\n"
             "0\nTEXT\n5\n2A\n8\n0\n10\n500\n20\n500\n30\n0\n40\n" +
                 height + "\n1\nKüche\n0\nENDSEC\n0\nEOF\n");
    return (dir / name).string();
  };
  const struct {
    const char* name;
    std::vector<std::string> args;
    int status;
    const char* error;  // "" for none
    const char* written;
  } cases[] = {
      {"text height 0",
       {"view", drawing("zero.dxf", "0"), (dir / "zero").string()},
       3,
       "zero.dxf: TEXT 2A: height = \"0\" refused (must be above 0)",
       "zero/Plan_1-50.pdf"},
      {"text height -2.5",
       {"view", drawing("negative.dxf", "-2.5"), (dir / "negative").string()},
       3,
       "negative.dxf: TEXT 2A: height = \"-2.5\" refused (must be above 0)",
       "negative/Plan_1-50.pdf"},
      {"text height 2.5", {"view", drawing("good.dxf", "2.5"), (dir / "good").string()}, 0, "", "good/Plan_1-50.pdf"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Result r = Vxbatch(c.args);
    EXPECT_EQ(r.status, c.status) << Describe(r);
    if (*c.error)
      EXPECT_TRUE(Has(r.err, c.error)) << Describe(r);
    else
      EXPECT_FALSE(Has(r.err, "vxbatch: error:")) << Describe(r);
    EXPECT_TRUE(fs::is_regular_file(dir / c.written)) << Describe(r);
    EXPECT_FALSE(Has(r.out, ".vxbatch-")) << "the progress names the temporary folder\n" << Describe(r);
  }
}

// A refusal in the installation's data, not the drawing's, is shown as well: the heating fluid's
// table of the root with a density "abc" in its 20 °C row is named on standard error, and the run
// ends with exit 3.
TEST(CommandLine, RefusalsOfTheStartAreShown) {
  const fs::path dir = Scratch("start-refused");
  const fs::path root = dir / "root";
  fs::copy(kRoot, root, fs::copy_options::recursive);
  const std::string row = "FD = \"20:998.210000:";
  for (const fs::path& table : {root / "Calculation" / "Wasser.mdd", root / "heatnet" / "Calculation" / "Wasser.mdd"}) {
    std::string data = ReadAll(table);
    ASSERT_NE(data.find(row), std::string::npos) << table;
    data.replace(data.find(row), row.size(), "FD = \"20:abc:");
    fs::remove(table);  // a link in the build's root
    WriteAll(table, data);
  }
  const Result r = Vxbatch({"heating", (kFixtures / "heating_two_circuits.dxf").string(), (dir / "out").string()},
                           {"VX_INSTALL_ROOT=" + root.string()});
  EXPECT_EQ(r.status, 3) << Describe(r);
  EXPECT_TRUE(Has(r.err, "vxbatch: error: Medium \"Wasser\": RHO = \"abc\" refused (not a number)")) << Describe(r);
}

// What the drawing reader skipped or why it refused the drawing, in runs of view and scheme as in
// the network runs: a line with an x of "nan" is named with the file and its line as skipped (before,
// view left it out in silence); a drawing cut after a group code and a binary DXF are refused with
// the reader's reason and line (before, "not a DXF drawing" and, by scheme, no reason).
TEST(CommandLine, ViewAndSchemeNameWhatTheDrawingReaderSkippedOrRefused) {
  const fs::path dir = Scratch("view-read-notes");
  const std::string head =
      "0\nSECTION\n2\nHEADER\n9\n$INSUNITS\n70\n4\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n"
      "0\nLINE\n5\n1F\n8\n0\n10\n0\n20\n0\n30\n0\n11\n4000\n21\n3000\n31\n0\n0\n";
  WriteAll(dir / "nan.dxf",
           head + "LINE\n5\n20\n8\n0\n10\nnan\n20\n0\n30\n0\n11\n400\n21\n300\n31\n0\n0\nENDSEC\n0\nEOF\n");
  WriteAll(dir / "cut.dxf", head);  // 33 lines, the last a group code
  WriteAll(dir / "binary.dxf", std::string("AutoCAD Binary DXF\r\n\x1a\0", 22) + "\x00\x01\x02\x03");
  const struct {
    const char* name;
    std::vector<std::string> args;
    int status;
    std::string message;
  } cases[] = {
      {"nan",
       {"view", (dir / "nan.dxf").string(), (dir / "nan").string()},
       0,
       "vxbatch: warning: " + (dir / "nan.dxf").string() +
           ", line 40: bad number 'nan' for group code 10; LINE skipped"},
      {"cut",
       {"view", (dir / "cut.dxf").string(), (dir / "cut").string()},
       1,
       "vxbatch: cannot read " + (dir / "cut.dxf").string() +
           ", line 33: the file ends after group code 0 (truncated)"},
      {"cut scheme",
       {"scheme", (dir / "cut.dxf").string(), (dir / "cut-scheme").string()},
       1,
       "vxbatch: cannot read " + (dir / "cut.dxf").string() +
           ", line 33: the file ends after group code 0 (truncated)"},
      {"binary",
       {"view", (dir / "binary.dxf").string(), (dir / "binary").string()},
       1,
       "binary DXF is not read; save as ASCII DXF"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Result r = Vxbatch(c.args);
    EXPECT_EQ(r.status, c.status) << Describe(r);
    EXPECT_TRUE(Has(r.err, c.message)) << Describe(r);
  }
}

namespace {

// A run with standard output and standard error in one text, in the order they were written.
Result VxbatchMerged(const std::vector<std::string>& args, const std::vector<std::string>& env) {
  return Vxbatch(args, env, kExe, 0, true);
}

// The text with every occurrence of `from` replaced.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

// A file's bytes as two runs of the same input must write them: a PDF without its creation date, a
// workbook by its parts but its document properties (through unzip).
std::string Comparable(const fs::path& file) {
  std::string bytes = ReadAll(file);
  if (file.extension() == ".pdf") {
    for (const char* key : {"/CreationDate (D:", "/ModDate (D:"})
      for (size_t at = bytes.find(key); at != std::string::npos; at = bytes.find(key, at + 1))
        bytes.erase(at, bytes.find(')', at) + 1 - at);
  } else if (file.extension() == ".xlsx") {
    std::string parts;
    std::istringstream names(Output("/usr/bin/unzip -Z1 '" + file.string() + "'"));
    for (std::string name; std::getline(names, name);) {
      if (name.rfind("docProps/", 0) == 0) continue;
      parts += name + "\n" + Output("/usr/bin/unzip -p '" + file.string() + "' '" + name + "'") + "\n";
    }
    bytes = parts;
  }
  return bytes;
}

// The names of the files below the folder whose comparable bytes differ between the two, or that
// only one holds (the installation copy aside).
std::vector<std::string> DifferingFiles(const fs::path& a, const fs::path& b) {
  std::vector<std::string> differing;
  std::map<std::string, int> seen;
  for (const fs::path& dir : {a, b})
    for (const auto& e : fs::recursive_directory_iterator(dir))
      if (fs::is_regular_file(e.path())) ++seen[e.path().lexically_relative(dir).string()];
  for (const auto& [name, count] : seen) {
    if (name.rfind("Installation/", 0) == 0) continue;
    if (count != 2 || Comparable(a / name) != Comparable(b / name)) differing.push_back(name);
  }
  return differing;
}

// Whether a process whose command line names the path is still running.
// A process's command line, empty when it ended before it was read (its file then fails to read
// with ESRCH, where a stream would throw).
std::string CommandLineOf(const fs::path& file) {
  std::string line;
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return line;
  char buffer[4096];
  for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;) line.append(buffer, static_cast<size_t>(n));
  ::close(fd);
  return line;
}

bool ProcessNaming(const std::string& path) {
  for (const auto& e : fs::directory_iterator("/proc")) {
    const std::string pid = e.path().filename().string();
    if (pid.find_first_not_of("0123456789") != std::string::npos) continue;
    std::string line = CommandLineOf(e.path() / "cmdline");
    std::replace(line.begin(), line.end(), '\0', ' ');
    if (Has(line, path)) return true;
  }
  return false;
}

}  // namespace

// The report printed by a child process beside the labels (VX_SIDE_BY_SIDE=1 asks for it on a
// small drawing), or printed here with its pages rendered on a thread beside the labels and the
// saved drawing (VX_SIDE_BY_SIDE=thread), writes what the run writes with the report before the
// labels: every file (the PDF but its date, the workbooks but their properties; the picture byte
// for byte), standard output and standard error in one text, line by line, and the status. The
// project data stored before the split stand on the cover.
TEST(CommandLine, ReportBesideTheLabelsWritesWhatTheRunInTurnWrites) {
  const fs::path dir = Scratch("beside");
  const std::string drawing = (kExamples / "Haus_Trinkwasser.dxf").string();
  const std::string project = (kExamples / "Projektdaten.tree").string();
  const fs::path inTurn = dir / "in-turn";
  const Result a = VxbatchMerged({"network", "--project", project, drawing, inTurn.string()}, {"VX_SIDE_BY_SIDE=0"});
  ASSERT_EQ(a.status, 0) << Describe(a);
  EXPECT_TRUE(Has(a.out, "Bericht gedruckt: Bericht_Trinkwasser.pdf") && Has(a.out, "Beschriftung: ")) << a.out;
  for (const char* mode : {"1", "thread"}) {
    const fs::path beside = dir / (std::string("beside-") + mode);
    const Result b = VxbatchMerged({"network", "--project", project, drawing, beside.string()},
                                   {"VX_SIDE_BY_SIDE=" + std::string(mode)});
    EXPECT_EQ(b.status, a.status) << mode << "\n" << Describe(b);
    // A wait of more than a second would show its percentage: none here.
    EXPECT_EQ(Replaced(b.out, beside.string(), inTurn.string()), a.out) << mode;
    EXPECT_EQ(DifferingFiles(inTurn, beside), std::vector<std::string>()) << mode;
    const std::string cover =
        Output("/usr/bin/pdftotext -l 1 '" + (beside / "Bericht_Trinkwasser.pdf").string() + "' -");
    EXPECT_FALSE(Has(cover, "Keine Projektdaten")) << mode << "\n" << cover;
    EXPECT_FALSE(ProcessNaming(beside.string())) << mode;
  }
}

// A failure of either side ends the run beside (a child, or the report's pages on a thread) as it
// ends in turn: the same status and messages, standard output and error line by line, the output
// folder as it was, no temporary folder and no process left. A report, its picture or its text
// export that cannot be written fails before the labels (whose lines do not appear); a label
// listing that cannot be written fails after the whole report; a report process killed while it
// writes the PDF is named with its signal (in turn the whole run would be killed).
TEST(CommandLine, FailureOfEitherSideEndsTheRunAsInTurn) {
  const fs::path dir = Scratch("beside-fails");
  const std::string drawing = (kExamples / "Haus_Trinkwasser.dxf").string();
  const fs::path out = dir / "out";
  ASSERT_EQ(Vxbatch({"tender", (kExamples / "Stueckliste.tree").string(), out.string()}).status, 0);
  const auto before = Snapshot(out);
  std::string asan = std::getenv("ASAN_OPTIONS") ? std::getenv("ASAN_OPTIONS") : "";
  asan += std::string(asan.empty() ? "" : ":") + "verify_asan_link_order=0";
  struct Case {
    const char* file;
    const char* at;
    std::string errWords;
    bool labelled;  // the labels' lines stand in the log
  } cases[] = {
      {"Bericht_Trinkwasser.pdf", "write", "Bericht_Trinkwasser.pdf: No space left on device", false},
      {"Bericht_Trinkwasser.png", "write", "Bericht_Trinkwasser.png: No space left on device", false},
      {"Haus_Trinkwasser_PW_DE_CS_21.txt", "fsync", "Haus_Trinkwasser_PW_DE_CS_21.txt.part0~: No space left on device",
       false},
      {"Beschriftung.txt", "write", "Beschriftung.txt: No space left on device", true},
  };
  for (const Case& c : cases) {
    const std::string what = std::string(c.file) + " at " + c.at;
    const std::vector<std::string> fails = {"LD_PRELOAD=" VXBATCH_FAILWRITE, "ASAN_OPTIONS=" + asan,
                                            std::string("VXFAIL_FILE=") + c.file, std::string("VXFAIL_AT=") + c.at,
                                            "VXFAIL_ERRNO=" + std::to_string(ENOSPC)};
    std::vector<std::string> inTurn = fails;
    inTurn.push_back("VX_SIDE_BY_SIDE=0");
    const Result a = VxbatchMerged({"network", drawing, out.string()}, inTurn);
    EXPECT_EQ(a.status, 1) << what << "\n" << Describe(a);
    EXPECT_TRUE(Has(a.out, c.errWords) && Has(a.out, "nothing written into " + out.string())) << what << "\n" << a.out;
    EXPECT_EQ(Has(a.out, "Beschriftung: "), c.labelled) << what << "\n" << a.out;
    for (const char* mode : {"1", "thread"}) {
      std::vector<std::string> beside = fails;
      beside.push_back("VX_SIDE_BY_SIDE=" + std::string(mode));
      const Result b = VxbatchMerged({"network", drawing, out.string()}, beside);
      EXPECT_EQ(b.status, a.status) << what << ", beside " << mode;
      EXPECT_EQ(b.out, a.out) << what << ", beside " << mode;
      EXPECT_TRUE(Snapshot(out) == before) << what << ", beside " << mode;
      EXPECT_TRUE(NoStageLeft(out)) << what << ", beside " << mode;
      EXPECT_FALSE(ProcessNaming(out.string())) << what << ", beside " << mode;
    }
  }
  const Result killed = VxbatchMerged({"network", drawing, out.string()},
                                      {"LD_PRELOAD=" VXBATCH_FAILWRITE, "ASAN_OPTIONS=" + asan,
                                       "VXFAIL_FILE=Bericht_Trinkwasser.pdf", "VXFAIL_AT=kill", "VX_SIDE_BY_SIDE=1"});
  EXPECT_EQ(killed.status, 1) << Describe(killed);
  EXPECT_TRUE(Has(killed.out, "the work beside the run ended by signal 9")) << killed.out;
  EXPECT_TRUE(Has(killed.out, "nothing written into " + out.string())) << killed.out;
  EXPECT_FALSE(Has(killed.out, "Beschriftung: ")) << killed.out;
  EXPECT_TRUE(Snapshot(out) == before);
  EXPECT_TRUE(NoStageLeft(out));
  EXPECT_FALSE(ProcessNaming(out.string()));
}

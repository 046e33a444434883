// Batch runner of the system: the commands of the README on the user's own
// files (see Usage below).

#include <afx.h>
#include <afx/encoding.h>
#include <afx/heap.h>

#include <arx/db.h>
#include <corebase/DataTree.h>
#include <corebase/RefusedValues.h>

#include <chrono>
#include <clocale>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "BatchLog.h"
#include "CaptureJob.h"
#include "ConsumerSetsJob.h"
#include "DrawingJob.h"
#include "MaterialJob.h"
#include "PotableJob.h"
#include "Files.h"
#include "DrainageJob.h"
#include "DrawingSettings.h"
#include "GasJob.h"
#include "HeatingJob.h"
#include "Installation.h"
#include "RidarudJob.h"
#include "RunOptions.h"
#include "TenderJob.h"
#include "SchemeJob.h"
#include "ViewJob.h"
#include "WallJob.h"

#ifndef VXBATCH_VERSION
// Reads the command line, makes the checks that can be made before any work starts, and runs one
// command into a temporary output stage that is committed only when the run ended well. main calls
// Run, which hands scheme and view their raw arguments and looks the other commands up in a table
// whose entries adapt each job to one signature. Jobs answer with an exit status. The medium,
// settings, refused values and failed writes travel beside the arguments in state reached through
// vxbatch functions, so Run fills it before the job and asks it afterwards.
#define VXBATCH_VERSION "0.0"
#endif

namespace {

using vxbatch::Fail;
using vxbatch::Join;
using vxbatch::Say;

const char kUsage[] =
    "usage: vxbatch <command> <input> <output folder>\n"
    "\n"
    "commands:\n"
    "  scheme [--net heating|potable|gas|sewerage] [--project <file.tree>] [--quiet]\n"
    "         <file.scheme | drawing.dxf> <output folder>\n"
    "      a riser scheme drawn into <name>_Strangschema.dxf, Strangschema.png, the A3 sheet\n"
    "      Strangschema.pdf and the listing Strangschema.txt; 3 when the symbol check\n"
    "      refuses it (errlog.txt); the sheet has a title block with the texts of --project\n"
    "      (and remarks and the legend of the pipe systems in the edition TessaplanSmart)\n"
    "      unless --quiet\n"
    "  scheme --workflow <project.tree> [--net heating|potable|gas|sewerage] [--calculate] [--asd]\n"
    "         [<file.scheme> | <heating project.pro>] <output folder>\n"
    "      the scheme kept in the project's elements by the extension module of its\n"
    "      medium, drawn, and with --calculate checked, calculated, labelled and its\n"
    "      reports in errlog.txt with their symbols; 3 when the check opens a dialog or\n"
    "      the network is not calculated\n"
    "  view [--scale 1:<n>] [--paper A4|A3|A2|A1|A0] <drawing.dxf> <output folder>\n"
    "      pictures of the drawing: Draufsicht.png (top, wireframe, 1600x1200),\n"
    "      Iso_SW.png (south-west, shaded) and the plan Plan_1-50.pdf to scale\n"
    "      (1:50 on A4 portrait unless asked) on as many pages as it needs (10 mm\n"
    "      margin and overlap), after an overview page when there are several\n"
    "  tender <bill.tree> <output folder>\n"
    "      the bill of materials (a data tree) as the spreadsheet Positionen.xlsx\n"
    "      and as tender files: output.asd, output.d81 (GAEB), output.gost,\n"
    "      output.ugs, output.xlsx\n"
    "  network [--drawing-type plan|3d|scheme] [--project <file.tree>]\n"
    "          [--report full] [--report-pages <n>] [--no-color-copy|--color-copy]\n"
    "          <drawing.dxf> <output folder>\n"
    "      the drinking-water network of the drawing: the listing\n"
    "      Netzliste_Trinkwasser.txt; the capture by the drinking-water module\n"
    "      (results.txt, its reports in errlog.txt and as markers on the layer\n"
    "      Report); a captured network is sized under the drawing's standard\n"
    "      (DIN 1988-300 by default): Bemessung_Trinkwasser.txt, the peak flows,\n"
    "      water heaters, valves and meters (Spitzendurchfluesse_, Wassererwaermer_,\n"
    "      Armaturen_, Zaehler_Trinkwasser.txt), the bill of material\n"
    "      Stueckliste_Trinkwasser.xlsx and the module's own bill export\n"
    "      Stueckliste.txt, .xlsx, .asd, .d81 (GAEB) and .ugs, the report\n"
    "      Bericht_Trinkwasser.pdf (with\n"
    "      its first page as Bericht_Trinkwasser.png) and the module's text export;\n"
    "      the drawing with the sized DNs is saved under its own name.\n"
    "      --drawing-type: plan and 3d take z as the height, scheme takes y; it is\n"
    "      stored in the saved drawing. Without it the drawing's own type holds, and\n"
    "      a drawing without one is read as a riser scheme (with a warning).\n"
    "      --project: the project data of the report's cover (a data tree)\n"
    "      The report holds the cover, bases, section table, the least favourable\n"
    "      flow paths' balances and tables, summaries, forms and bill; --report full\n"
    "      adds the section table of every flow path (as does the drawing's stored\n"
    "      print selection when it ticks them)\n"
    "      --report-pages: the most pages of the report and its text export\n"
    "      (20000 by default); the pages after it are left out, the cover says so\n"
    "      --no-color-copy: no copy coloured by nominal size (<name>_Farben.dxf,\n"
    "      Farblegende.png, Farben_Trinkwasser.txt); a drawing of more than 20000\n"
    "      components gets none unless --color-copy asks for it\n"
    "  heating <drawing.dxf> <output folder>\n"
    "      the heating network of the drawing captured by the heating module:\n"
    "      Netzliste_Heizung.txt (installations, independent sections, sections,\n"
    "      flow paths, circuits and pairs), its reports in errlog.txt and as markers\n"
    "      on the layer Report in the drawing saved under its own name; the design of\n"
    "      flows and temperatures per section in Auslegung_Heizung.txt; then the\n"
    "      calculation through the module object: Bemessung_Heizung.txt (sections,\n"
    "      flow paths, pump heads, radiators), the result summary in results.txt,\n"
    "      the results written into the drawing and checked in the saved drawing\n"
    "  gas <drawing.dxf> <output folder>\n"
    "      the gas network of the drawing captured by the gas module:\n"
    "      Netzliste_Gas.txt (per installation its sections with their components,\n"
    "      lengths and heights, its flow paths with number, length, sections and\n"
    "      consumer load), the capture's reports in errlog.txt and the drawing with\n"
    "      the report markers saved under its own name; 1 when nothing lies on the\n"
    "      gas layers; then the sizing in Bemessung_Gas.txt, the report of the\n"
    "      procedure in Bericht_Gas.pdf (page 1 as Bericht_Gas.png, text export\n"
    "      Bericht_Gas.txt), the bill of material in Stueckliste_Gas.txt, .xlsx,\n"
    "      .asd, .d81 and .ugs, and the results written into the drawing, checked\n"
    "      in the saved drawing\n"
    "  drainage [--fixing] <drawing.dxf> <output folder>\n"
    "      the drainage network of the drawing captured by the drainage module:\n"
    "      Netzliste_Abwasser.txt (per installation its kind, outlet and flow paths,\n"
    "      per section its medium, pipe type, length, DN, loads and components),\n"
    "      the capture's reports in errlog.txt and the drawing with the report\n"
    "      symbols saved under its own name; 1 when nothing lies on the drainage\n"
    "      layers; then the calculation through the module object:\n"
    "      Bemessung_Abwasser.txt (per section its DN, slope, flows, filling and\n"
    "      the rule that sized it), the summaries in results.txt, the results\n"
    "      written into the drawing and checked in the saved drawing; the\n"
    "      material in Material_Abwasser.txt, the bill in Stueckliste_Abwasser.xlsx,\n"
    "      .asd, .d81 and .ugs, the module object's bill Stueckliste_Abwasser.tree (as\n"
    "      tender reads it), the report in Bericht_Abwasser.pdf (and .txt);\n"
    "      every section labelled (Beschriftung_Abwasser.txt), the roof-balance\n"
    "      blocks updated, and <drawing>_Farben.dxf coloured by nominal size\n"
    "      (Farben_Abwasser.txt, Farblegende.png); --fixing: the siphonic\n"
    "      installations get rails, brackets and fixpoints on S____ZEICHNEN_FIX\n"
    "      through the fixing module before the bill, which lists them\n"
    "  wall <wall.tree> <output folder>\n"
    "      an installation wall from a data tree (Wand1, Wand2, Einstellungen,\n"
    "      Element, Zeichnung, Bemassung) built into the drawing beside the tree\n"
    "      or a fresh one: the drawing, Stueckliste_Vorwand.xlsx, Stueckliste.tree\n"
    "      (as tender reads it), Zuschnitt.txt and Meldungen.txt\n"
    "  ridarud <project.tree> <output folder>\n"
    "      every pre-wall installation of a project constructed by the module\n"
    "      Ridarud: Ridarud_<n>.dxf, Protokoll_<n>.txt and Meldungen_<n>.txt per\n"
    "      wall and the summed Protokoll.txt; the print Ridarud_Druck.pdf with\n"
    "      vwImage_<n>.bmp and vwImage_<n>_2.bmp, Materialliste.tree and the\n"
    "      tender files of the material (as tender writes them)\n"
    "  example <examples folder> <output folder>\n"
    "      the main job on the bundled example: Stueckliste.tree written back as\n"
    "      UTF-16 and read back, the consumer sets of Haus_Trinkwasser.dxf added,\n"
    "      tender on it, network on Haus_Trinkwasser.dxf under DIN 1988-300 with\n"
    "      the project data of Projektdaten.tree (its capture must succeed), and\n"
    "      two pipe-material entries stored in Haus_Trinkwasser_Material.dxf and\n"
    "      MaterialEintraege.lme and read back from both; then heating on\n"
    "      Haus_Heizung.dxf into the folder Heizung (captured and calculated),\n"
    "      Haus_Heizung_Attribute.dxf into Heizung_Attribute, and gas on\n"
    "      Haus_Gas.dxf into the folder Gas (captured and calculated), and drainage\n"
    "      on Haus_Abwasser.dxf into the folder Abwasser (captured and sized)\n"
    "\n"
    "options:\n"
    "  -h, --help     this text\n"
    "  --version      the version\n"
    "\n"
    "The installation root (the data folders) is VX_INSTALL_ROOT, else the folder\n"
    "data beside the program's folder. A run writes into a temporary folder beside\n"
    "the output folder and moves its files in only when it finished; Ctrl-C or\n"
    "SIGTERM leave the output folder as it was. Progress goes to standard output,\n"
    "warnings and errors to standard error.\n"
    "Exit status: 0 done; 3 done, but the network was not captured, its sizing\n"
    "reported errors or a value of the input was refused; 1 failed; 2 wrong usage.\n";

// Hands the status back so that a caller can print and return in one statement: help goes to
// standard output with 0, wrong usage to standard error with 2.
int Usage(FILE* to, int status) {
  std::fputs(kUsage, to);
  return status;
}

int Tender(const CString& bill, const CString& folder) {
  CString error;
  // The tree belongs to this function and lives until RunTender has returned; null means that
  // error holds the reason.
  std::unique_ptr<CNode> tree(vxbatch::ReadBill(bill, error));
  if (!tree) return Fail(error);
  Say(L"Stückliste gelesen: " + bill);
  return vxbatch::RunTender(*tree, folder);
}

// The listing of the drawing, then the capture, sizing and outputs on the drawing it saved.
int Network(const CString& drawing, const CString& folder, const vxbatch::NetworkOptions& options) {
  vxbatch::ListedNetwork listed;
  // The listing fills listed and the capture below takes it over. A nonzero status ends the
  // command here, so the capture never starts after a failed listing.
  if (int rc = vxbatch::RunNetwork(drawing, folder, options, nullptr, &listed)) return rc;
  CString saved = Join(folder, vxbatch::FileName(drawing));
  // The capture opens the drawing in the output folder, not the user's own. The ending is
  // appended, not exchanged: plan.DXF stays as it is, plan.dwg becomes plan.dwg.dxf.
  if (saved.Right(4).CompareNoCase(L".dxf") != 0) saved += L".dxf";
  // options is const, so the flag goes into a copy that only the capture sees. Example leaves
  // lastStep at its default for its own capture, since further jobs follow there.
  vxbatch::NetworkOptions last = options;
  last.lastStep = true;
  return vxbatch::RunCapture(saved, folder, last, &listed);
}

// The steps depend on each other: the bill is written and read back, extended by the consumer sets
// and only then tendered, and the capture opens the drawing that the network step left in the
// folder. The first step that does not answer 0 ends the example.
int Example(const CString& examples, const CString& folder) {
  const CString source = Join(examples, L"Stueckliste.tree");
  CString error;
  std::unique_ptr<CNode> tree(vxbatch::ReadBill(source, error));
  if (!tree) return Fail(error);
  Say(L"Stückliste gelesen: " + source);

  const CString copy = Join(folder, L"Stueckliste.tree");
  // Cleared first, so that a write that fails without setting errno is not explained by the error
  // of some earlier call.
  errno = 0;
  if (!tree->WriteToFile(copy, true)) return Fail(L"cannot write " + copy + L": " + vxbatch::Reason(errno));
  Say(L"als UTF-16 geschrieben: Stueckliste.tree");
  std::unique_ptr<CNode> back(TreeItems::ReadFromFile(copy, 1));
  CString a, b;
  // The two trees are compared by their text form. The null test has to stand first, because the
  // later operands use back.
  if (!back || !tree->WriteToString(a) || !back->WriteToString(b) || a != b)
    return Fail(L"the written file does not read back to the same tree: " + copy);
  Say(L"Rücklesen: identisch");

  CStringArray consumerSets;
  // Belongs after the read-back check and before RunTender: the sets are added to the tree in
  // memory, which the tender files are made from, while Stueckliste.tree was written before this
  // step.
  if (int rc = vxbatch::RunConsumerSets(Join(examples, L"Haus_Trinkwasser.dxf"), *tree, consumerSets)) return rc;
  if (int rc = vxbatch::RunTender(*tree, folder)) return rc;
  vxbatch::NetworkOptions options;
  options.example = true;
  // The example shows the whole report, every flow path's section table included.
  options.fullReport = true;
  options.project = Join(examples, L"Projektdaten.tree");
  vxbatch::ListedNetwork listed;
  // Hands over the consumer sets collected above; the network command passes null in their place.
  // listed is filled here for the capture that follows.
  if (int rc = vxbatch::RunNetwork(Join(examples, L"Haus_Trinkwasser.dxf"), folder, options, &consumerSets, &listed))
    return rc;
  if (int rc = vxbatch::RunCapture(Join(folder, L"Haus_Trinkwasser.dxf"), folder, options, &listed)) return rc;
  // Starts from the bundled drawing again, not from the copy in the output folder that the capture
  // has just worked on.
  if (int rc = vxbatch::RunMaterialEntries(Join(examples, L"Haus_Trinkwasser.dxf"), folder)) return rc;
  // The heating house in a folder of its own: its listings and reports keep the drinking-water
  // files as they are. Not captured or not calculated fails the main job.
  const CString heating = Join(folder, L"Heizung");
  std::error_code made;
  // A folder that already exists is no error here. The call clears made when it succeeds, so the
  // one variable serves all four folders.
  std::filesystem::create_directories(vxbatch::Native(heating), made);
  if (made) return Fail(L"cannot create " + heating + L": " + vxbatch::Reason(made.value()));
  // Compared with 0 instead of passing the status on: kNotSized, which Run accepts from the
  // heating command itself, counts as a failure of the example.
  if (vxbatch::RunHeating(Join(examples, L"Haus_Heizung.dxf"), heating, true) != 0)
    return Fail(L"the heating example was not captured and calculated: " + heating);
  // The same house drawn without the module's records: its design values are block attributes.
  const CString fromAttributes = Join(folder, L"Heizung_Attribute");
  std::filesystem::create_directories(vxbatch::Native(fromAttributes), made);
  if (made) return Fail(L"cannot create " + fromAttributes + L": " + vxbatch::Reason(made.value()));
  if (vxbatch::RunHeating(Join(examples, L"Haus_Heizung_Attribute.dxf"), fromAttributes, true) != 0)
    return Fail(L"the heating example with attributes was not captured and calculated: " + fromAttributes);
  // The gas house in a folder of its own, captured, calculated, reported and written back.
  const CString gas = Join(folder, L"Gas");
  std::filesystem::create_directories(vxbatch::Native(gas), made);
  if (made) return Fail(L"cannot create " + gas + L": " + vxbatch::Reason(made.value()));
  if (vxbatch::RunGas(Join(examples, L"Haus_Gas.dxf"), gas) != 0)
    return Fail(L"the gas example was not captured and calculated: " + gas);
  // The drainage house in a folder of its own, captured, sized and written back.
  const CString drainage = Join(folder, L"Abwasser");
  std::filesystem::create_directories(vxbatch::Native(drainage), made);
  if (made) return Fail(L"cannot create " + drainage + L": " + vxbatch::Reason(made.value()));
  if (vxbatch::RunDrainage(Join(examples, L"Haus_Abwasser.dxf"), drainage) != 0)
    return Fail(L"the drainage example was not captured and sized: " + drainage);
  return 0;
}

// The options a subcommand's run takes besides its input and output folder.
struct SubcommandOptions {
  // Both members refer to locals of Run, so a job may use them only until it returns and must copy
  // what it wants to keep.
  const vxbatch::NetworkOptions& network;
  const vxbatch::DrainageOptions& drainage;
};

using Path = const CString&;
using Options = const SubcommandOptions&;

// The subcommands that take an input and an output folder: the installation parts they need,
// whether the input is a folder (else a file) or a drawing, and the run into the output stage.
struct Subcommand {
  const char* name;
  // A bit mask of the kNeeds flags, given to CheckInstallation before the stage is begun; example
  // joins two of them with |.
  int needs;
  // True skips CheckInputFile, which expects a file; CheckInputAndOutput still runs.
  bool folderInput;
  // True adds CheckDrawingFile, once the input has passed the general checks.
  bool drawingInput;
  // A plain function pointer, so the lambdas in the table cannot capture anything and get all they
  // need through the parameters. folder is the stage's temporary folder, not the one the user
  // named.
  int (*run)(Path input, Path folder, Options options);
};

// A row says what is checked before the job and how it is started. Which options a command accepts
// is not kept here: Run tests that by the command's name or through MediumOfCommand, so a new
// command with options needs a change there as well.
const Subcommand kSubcommands[] = {
    {"tender", vxbatch::kNeedsTender, false, false,
     [](Path input, Path folder, Options) { return Tender(input, folder); }},
    {"network", vxbatch::kNeedsNetwork, false, true,
     [](Path input, Path folder, Options o) { return Network(input, folder, o.network); }},
    {"wall", vxbatch::kNeedsWall, false, false,
     [](Path input, Path folder, Options) { return vxbatch::RunWall(input, folder); }},
    {"ridarud", vxbatch::kNeedsWall, false, false,
     [](Path input, Path folder, Options) { return vxbatch::RunRidarud(input, folder); }},
    {"heating", vxbatch::kNeedsTender, false, true,
     [](Path input, Path folder, Options) { return vxbatch::RunHeating(input, folder); }},
    {"gas", vxbatch::kNeedsTender, false, true,
     [](Path input, Path folder, Options) { return vxbatch::RunGas(input, folder); }},
    {"drainage", vxbatch::kNeedsTender, false, true,
     [](Path input, Path folder, Options o) { return vxbatch::RunDrainage(input, folder, o.drainage); }},
    {"example", vxbatch::kNeedsTender | vxbatch::kNeedsNetwork, true, false,
     [](Path input, Path folder, Options) { return Example(input, folder); }},
};

// The subcommand of that name; null for none.
const Subcommand* FindSubcommand(const std::string& name) {
  // name is a std::string, so == compares the text and not the pointers. The result points into a
  // static table and stays valid for the whole run.
  for (const Subcommand& c : kSubcommands)
    if (name == c.name) return &c;
  return nullptr;
}

// The subcommands that read their own arguments when they come first.
struct OwnArgumentsCommand {
  const char* name;
  int (*run)(int argc, char** argv);
};

// Matched against argv[1] only. view has a second way in, further down in Run, for when options
// stand before it; scheme has none and must be the first argument.
const OwnArgumentsCommand kOwnArgumentsCommands[] = {
    {"scheme", vxbatch::RunSchemeCommand},
    {"view", vxbatch::RunViewCommand},
};

}  // namespace

namespace {

// The share of a long DXF read or write on standard error: after its first second, at most once
// a second; held with the run's other lines (the drawing is read and written on the run's thread).
void ShowDxfShare(bool writing, int percent) {
  using Clock = std::chrono::steady_clock;
  // Kept from one call to the next and set back by the call with 0 percent that opens a read or
  // write. A steady clock keeps the intervals right when the system time is changed.
  static Clock::time_point started, shown;
  const Clock::time_point now = Clock::now();
  if (percent == 0) {
    started = shown = now;
    return;
  }
  // With calls 0.4, 1.2, 1.7 and 2.3 seconds after the start, only those at 1.2 and 2.3 print: the
  // first is too early, and the third comes half a second after the last line shown. 100 percent
  // is never shown.
  if (percent == 100 || now - started < std::chrono::seconds(1) || now - shown < std::chrono::seconds(1)) return;
  shown = now;
  vxbatch::Emit(stderr, std::string("vxbatch: ") + (writing ? "DXF schreiben " : "DXF lesen ") +
                            std::to_string(percent) + " %\n");
}

}  // namespace

namespace {

// The runner: the options and the subcommand read and checked (exit 2 for wrong usage), the input,
// output folder and installation checked, then the subcommand run into an output stage that is moved
// into the output folder only when the run ended well.
int Run(int argc, char** argv) {
  // No restart for a huge-page heap: the start-up of a short run would cost more than it gains;
  // the network model's storage asks for huge pages itself.
  afx::KeepFreedHeap();
  // Keeps the point as the decimal separator wherever the C library reads or prints numbers; a
  // locale with a decimal comma would change both.
  std::setlocale(LC_NUMERIC, "C");
  // Ctrl-C and SIGTERM are taken by a thread of their own from here on (threads started later
  // inherit the blocked set).
  vxbatch::BlockStopSignals();
  // Stands after BlockStopSignals, so these commands too start with the signals blocked, and
  // before the option loop, which would refuse options such as --scale or --quiet as unknown.
  for (const OwnArgumentsCommand& c : kOwnArgumentsCommands)
    if (argc > 1 && std::string(argv[1]) == c.name) return c.run(argc, argv);
  std::vector<std::string> args;
  vxbatch::NetworkOptions options;
  // Remembers that an option meant for network alone was seen. Options may stand before the
  // command, so the test has to wait until the loop is done. --project does not set it, because
  // other commands take it too.
  bool networkOptions = false;
  vxbatch::DrainageOptions drainageOptions;
  // Kept as raw NAME=VALUE texts: they can be checked only when the command, and with it the
  // medium, is known.
  std::vector<CString> settings;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // Answered as soon as it is met, whatever follows. An unknown option further left ends the run
    // first, with status 2.
    if (arg == "-h" || arg == "--help") return Usage(stdout, 0);
    if (arg == "--version") {
      std::printf("vxbatch %s\n", VXBATCH_VERSION);
      return 0;
    }
    if (arg == "--report" || arg == "--report-pages") {
      // Must come before the ++i below, which would otherwise step past the last argument. The
      // next argument is taken as the value even when it begins with a dash, so "--report
      // --fixing" is refused as a wrong value of --report.
      if (i + 1 >= argc) {
        std::fprintf(stderr, "vxbatch: %s needs a value\n", arg.c_str());
        return Usage(stderr, 2);
      }
      const std::string value = argv[++i];
      networkOptions = true;
      if (arg == "--report") {
        if (value != "full") {
          std::fprintf(stderr, "vxbatch: --report takes full, not %s\n", value.c_str());
          return Usage(stderr, 2);
        }
        options.fullReport = true;
        continue;
      }
      char* end = nullptr;
      // strtol sets errno on overflow but does not clear it on success, so an old error would make
      // a good number look refused.
      errno = 0;
      const long pages = std::strtol(value.c_str(), &end, 10);
      // Refuses an empty text, a rest after the digits as in 12x, an overflow and a count outside
      // the limits. The upper limit also keeps the cast to int below exact.
      if (value.empty() || *end || errno || pages < 1 || pages > 10000000) {
        std::fprintf(stderr, "vxbatch: --report-pages takes a page count from 1 to 10000000, not %s\n", value.c_str());
        return Usage(stderr, 2);
      }
      options.reportPages = static_cast<int>(pages);
      continue;
    }
    if (arg == "--set") {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "vxbatch: --set needs NAME=VALUE\n");
        return Usage(stderr, 2);
      }
      settings.emplace_back(afx::NarrowToWide(argv[++i]).c_str());
      continue;
    }
    if (arg == "--drawing-type" || arg == "--project") {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "vxbatch: %s needs a value\n", arg.c_str());
        return Usage(stderr, 2);
      }
      const CString value(afx::NarrowToWide(argv[++i]).c_str());
      if (arg == "--project") {
        options.project = value;
      } else if ((options.drawingType = vxbatch::DrawingTypeOf(value)) < 0) {
        // i has already moved on to the value, so argv[i] prints the refused text and not the
        // option's name.
        std::fprintf(stderr, "vxbatch: --drawing-type takes plan, 3d or scheme, not %s\n", argv[i]);
        return Usage(stderr, 2);
      } else {
        networkOptions = true;
      }
      continue;
    }
    if (arg == "--no-color-copy" || arg == "--color-copy") {
      // When both are given the later one wins: "--color-copy --no-color-copy" ends at 0.
      options.colorCopy = arg == "--color-copy" ? 1 : 0;
      networkOptions = true;
      continue;
    }
    if (arg == "--fixing") {
      drainageOptions.fixing = true;
      continue;
    }
    // A lone dash is not taken for an option and goes on as an ordinary argument.
    if (arg.size() > 1 && arg[0] == '-') {
      std::fprintf(stderr, "vxbatch: unknown option %s\n", argv[i]);
      return Usage(stderr, 2);
    }
    args.push_back(arg);
  }
  if (args.empty()) return Usage(stderr, 2);
  const std::string command = args[0];
  // Reached only when an option stood before the word view, since view as the first argument has
  // been handed over above.
  if (command == "view") {
    if (networkOptions || !options.project.IsEmpty() || !settings.empty()) {
      std::fprintf(stderr, "vxbatch: --drawing-type, --project, --report and --set are not options of view\n");
      return Usage(stderr, 2);
    }
    // Rebuilds the argument list as the direct way passes it: program name, view, then the rest.
    // The pointers lead into the strings of args, which must not change until the call has
    // returned.
    std::vector<char*> viewArgs{argv[0]};
    for (std::string& a : args) viewArgs.push_back(a.data());
    return vxbatch::RunViewCommand(static_cast<int>(viewArgs.size()), viewArgs.data());
  }
  const Subcommand* subcommand = FindSubcommand(command);
  if (!subcommand) {
    std::fprintf(stderr, "vxbatch: unknown command %s\n", command.c_str());
    return Usage(stderr, 2);
  }
  // The command itself counts, so three means command, input and output folder; one argument more
  // is refused as well as one less.
  if (args.size() != 3) {
    std::fprintf(stderr, "vxbatch: %s takes an input and an output folder\n", command.c_str());
    return Usage(stderr, 2);
  }
  if (networkOptions && command != "network") {
    std::fprintf(stderr, "vxbatch: --drawing-type and --report are options of network\n");
    return Usage(stderr, 2);
  }
  vxbatch::Medium medium = vxbatch::Medium::Potable;
  // This one answer decides about both --project and --set, so the two options are open to the
  // same commands.
  const bool readsSettings = vxbatch::MediumOfCommand(command.c_str(), medium);
  if (!options.project.IsEmpty() && !readsSettings) {
    std::fprintf(stderr, "vxbatch: --project is an option of network, heating, gas and drainage\n");
    return Usage(stderr, 2);
  }
  if (!settings.empty() && !readsSettings) {
    std::fprintf(stderr, "vxbatch: --set is an option of network, heating, gas and drainage\n");
    return Usage(stderr, 2);
  }
  // The medium, the project file and the settings are stored through the references these
  // functions return. They are not all passed to the job as arguments, so they have to be in place
  // before subcommand->run.
  vxbatch::RunSettingsMedium() = medium;
  vxbatch::RunProjectFile() = options.project;
  for (const CString& text : settings) {
    vxbatch::SettingAssignment taken;
    // The settings are checked and stored in the order of the command line. The first one refused
    // ends the run with 2 and its reason alone, without the usage text.
    if (const CString why = vxbatch::CheckSetting(medium, text, taken); !why.IsEmpty()) {
      std::fprintf(stderr, "vxbatch: %s\n", afx::WideToNarrow(why.GetString()).c_str());
      return 2;
    }
    vxbatch::RunSettings().push_back(taken);
  }
  // The option loop could not refuse this, because the command may come after the option.
  if (drainageOptions.fixing && command != "drainage") {
    std::fprintf(stderr, "vxbatch: --fixing is an option of drainage\n");
    return Usage(stderr, 2);
  }
  const CString input(afx::NarrowToWide(args[1]).c_str());
  const CString out(afx::NarrowToWide(args[2]).c_str());

  // Every input but the example's folder is a file; a missing one, a folder or an unreadable one is
  // named with the system's reason.
  CString error = subcommand->folderInput ? CString() : vxbatch::CheckInputFile(input);
  // From here on each check runs only while error is empty, so the first reason found is the one
  // shown, and the drawing check meets only an input that has passed the general ones.
  if (error.IsEmpty()) error = vxbatch::CheckInputAndOutput(input, out);
  if (error.IsEmpty() && subcommand->drawingInput) error = vxbatch::CheckDrawingFile(input);
  if (error.IsEmpty() && !options.project.IsEmpty()) error = vxbatch::CheckInputFile(options.project);
  // Reads the project tree just to learn whether it can be read and drops it at once; the job is
  // given the path. A bad file is thus reported before the stage exists and before a long
  // calculation.
  if (error.IsEmpty() && !options.project.IsEmpty() &&
      !std::unique_ptr<CNode>(TreeItems::ReadFromFile(options.project, 1)))
    error = L"cannot read the project data " + options.project + L": " + TreeItems::GetLastError();
  if (!error.IsEmpty()) return Fail(error);
  // Asked with the flags of this command only, so a part of the installation that another command
  // needs does not stop this one.
  const CString missing = vxbatch::CheckInstallation(subcommand->needs);
  if (!missing.IsEmpty()) return Fail(missing);

  vxbatch::OutputStage stage;
  error = stage.Begin(out);
  if (!error.IsEmpty()) return Fail(error);
  // This and the next two lines use the stage or its folder, so they must follow a successful
  // Begin and stand before the job that writes there.
  vxbatch::RemoveStageOnStopSignal(stage);
  vxbatch::WatchFailedWrites(stage.Folder());
  // Pairs the temporary folder with the one the user named for as long as the job runs; it is
  // cleared again below.
  vxbatch::g_shown = {stage.Folder(), out};
  vxbatch::BatchLogLines log;
  acdbSetDxfProgress(ShowDxfShare);
  // The job gets the stage's folder as its output, so the user's folder is not touched before
  // Commit. The options object is a temporary that lives until the call returns.
  int rc = subcommand->run(input, stage.Folder(), SubcommandOptions{options, drainageOptions});
  // Takes the job's status and answers the one to go on with, so it must come before the decision
  // about the commit.
  rc = vxbatch::ShowRefused(rc);
  // Any output that could not be written fails the run, also one whose writer went on.
  if (const CString failed = vxbatch::FailedWrite(); !failed.IsEmpty()) {
    if (!vxbatch::Failed(failed)) Fail(failed);
    // Replaces even 0 and kNotSized, so that the test below ends the run before Commit.
    rc = 1;
  }
  // From here on the messages name the user's folder directly through out.
  vxbatch::g_shown = {};
  // kNotSized is the one nonzero status whose files are still moved in, so the user gets the
  // listings and reports of a network that was not sized. Any other ends here without a commit.
  if (rc != 0 && rc != vxbatch::kNotSized) return Fail(L"nothing written into " + out);
  error = stage.Commit();
  if (!error.IsEmpty()) return Fail(error + L"; nothing written into " + out);
  Say(L"fertig: " + out);
  // Not simply 0: kNotSized has to reach the shell although the files are in place.
  return rc;
}

}  // namespace

int main(int argc, char** argv) {
  // Run is a function of its own, so its locals, the output stage among them, are destroyed before
  // the last messages and the end of the process.
  const int rc = Run(argc, argv);
  // A run shows what was refused before it moves its files in; what is left (noted on a way that
  // ended early, or after that) is shown here.
  const int status = vxbatch::ShowRefused(rc);
  // Both ways out carry the same status, the one ShowRefused answered and not the raw rc.
  if (vxbatch::TeardownLeftToExit()) vxbatch::EndProcess(status);
  return status;
}

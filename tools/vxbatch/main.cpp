// Batch runner of the system: the commands of the README on the user's own
// files (see Usage below).

#include <afx.h>
#include <afx/encoding.h>
#include <afx/heap.h>

#include <corebase/DataTree.h>

#include <clocale>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "BatchLog.h"
#include "CaptureJob.h"
#include "ConsumerSetsJob.h"
#include "DrawingJob.h"
#include "MaterialJob.h"
#include "Files.h"
#include "Installation.h"
#include "ReportJob.h"
#include "TenderJob.h"
#include "ViewJob.h"

#ifndef VXBATCH_VERSION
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
    "  view <drawing.dxf> <output folder>\n"
    "      pictures of the drawing: Draufsicht.png (top, wireframe, 1600x1200),\n"
    "      Iso_SW.png (south-west, shaded) and the poster Plan_1-50.pdf at 1:50 on A4\n"
    "  tender <bill.tree> <output folder>\n"
    "      the bill of materials (a data tree) as the spreadsheet Positionen.xlsx\n"
    "      and as tender files: output.asd, output.d81 (GAEB), output.gost,\n"
    "      output.ugs, output.xlsx\n"
    "  network <drawing.dxf> <output folder>\n"
    "      the drinking-water network of the drawing as the listing\n"
    "      Netzliste_Trinkwasser.txt, and the drawing with the totals as drawing\n"
    "      variables, saved under its own name; then the drinking-water module\n"
    "      captures the network: results.txt (sections, flow paths,\n"
    "      installations), errlog.txt (its reports), the saved drawing with the\n"
    "      report markers and reports, the module's installation root used for\n"
    "      it in Installation/; a captured network is sized through the module\n"
    "      object under the drawing's standard (DIN 1988-300 by default):\n"
    "      Bemessung_Trinkwasser.txt, the DNs in the saved drawing's extended data\n"
    "  example <examples folder> <output folder>\n"
    "      the main job on the bundled example: Stueckliste.tree written back as\n"
    "      UTF-16 and read back; the consumer sets of the consumers of\n"
    "      Haus_Trinkwasser.dxf added to it; then tender on it and network on\n"
    "      Haus_Trinkwasser.dxf (its capture must succeed), with each section's\n"
    "      peak flow under DIN 1988-300 in Spitzendurchfluesse_Trinkwasser.txt,\n"
    "      the captured network's bill of material Stueckliste_Trinkwasser.xlsx and\n"
    "      the calculation through the module object under DIN 1988-300 with its\n"
    "      listing Bemessung_Trinkwasser.txt and the DNs written back into\n"
    "      Haus_Trinkwasser.dxf (the drawing's data version VERSION_1988 17.0);\n"
    "      then two\n"
    "      pipe-material entries of that drawing stored in it and in\n"
    "      MaterialEintraege.lme, and read back from both;\n"
    "      then the project data of Projektdaten.tree\n"
    "      stored in the saved drawing, the report (front page and network\n"
    "      listing) printed into Bericht_Trinkwasser.pdf with its first page as\n"
    "      Bericht_Trinkwasser.png, and the module's text export\n"
    "\n"
    "options:\n"
    "  -h, --help     this text\n"
    "  --version      the version\n"
    "\n"
    "The installation root (the data folders) is VX_INSTALL_ROOT, else the folder\n"
    "data beside the program's folder. A run writes into a temporary folder beside\n"
    "the output folder and moves its files in only when it succeeded.\n"
    "Exit status: 0 done, 1 failed, 2 wrong usage.\n";

int Usage(FILE* to, int status) {
  std::fputs(kUsage, to);
  return status;
}

int Tender(const CString& bill, const CString& folder) {
  CString error;
  std::unique_ptr<CNode> tree(vxbatch::ReadBill(bill, error));
  if (!tree) return Fail(error);
  Say(L"Stückliste gelesen: " + bill);
  return vxbatch::RunTender(*tree, folder);
}

// The listing of the drawing, then the capture on the drawing it saved.
int Network(const CString& drawing, const CString& folder) {
  if (int rc = vxbatch::RunNetwork(drawing, folder)) return rc;
  CString saved = Join(folder, vxbatch::FileName(drawing));
  if (saved.Right(4).CompareNoCase(L".dxf") != 0) saved += L".dxf";
  return vxbatch::RunCapture(saved, folder, false);
}

int Example(const CString& examples, const CString& folder) {
  const CString source = Join(examples, L"Stueckliste.tree");
  CString error;
  std::unique_ptr<CNode> tree(vxbatch::ReadBill(source, error));
  if (!tree) return Fail(error);
  Say(L"Stückliste gelesen: " + source);

  const CString copy = Join(folder, L"Stueckliste.tree");
  errno = 0;
  if (!tree->WriteToFile(copy, true)) return Fail(L"cannot write " + copy + L": " + vxbatch::Reason(errno));
  Say(L"als UTF-16 geschrieben: Stueckliste.tree");
  std::unique_ptr<CNode> back(TreeItems::ReadFromFile(copy, 1));
  CString a, b;
  if (!back || !tree->WriteToString(a) || !back->WriteToString(b) || a != b)
    return Fail(L"the written file does not read back to the same tree: " + copy);
  Say(L"Rücklesen: identisch");

  CStringArray consumerSets;
  if (int rc = vxbatch::RunConsumerSets(Join(examples, L"Haus_Trinkwasser.dxf"), *tree, consumerSets)) return rc;
  if (int rc = vxbatch::RunTender(*tree, folder)) return rc;
  if (int rc = vxbatch::RunNetwork(Join(examples, L"Haus_Trinkwasser.dxf"), folder, &consumerSets)) return rc;
  if (int rc = vxbatch::RunCapture(Join(folder, L"Haus_Trinkwasser.dxf"), folder, true)) return rc;
  if (int rc = vxbatch::RunMaterialEntries(Join(examples, L"Haus_Trinkwasser.dxf"), folder)) return rc;
  return vxbatch::RunReport(examples, folder);
}

}  // namespace

int main(int argc, char** argv) {
  afx::UseHugePageHeap(argv);
  std::setlocale(LC_NUMERIC, "C");
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "-h") || !std::strcmp(argv[i], "--help")) return Usage(stdout, 0);
    if (!std::strcmp(argv[i], "--version")) {
      std::printf("vxbatch %s\n", VXBATCH_VERSION);
      return 0;
    }
    if (argv[i][0] == '-' && argv[i][1]) {
      std::fprintf(stderr, "vxbatch: unknown option %s\n", argv[i]);
      return Usage(stderr, 2);
    }
  }
  if (argc < 2) return Usage(stderr, 2);
  const std::string command = argv[1];
  if (command == "view") return vxbatch::RunViewCommand(argc, argv);
  int needs = 0;
  if (command == "tender")
    needs = vxbatch::kNeedsTender;
  else if (command == "network")
    needs = vxbatch::kNeedsNetwork;
  else if (command == "example")
    needs = vxbatch::kNeedsTender | vxbatch::kNeedsNetwork;
  if (!needs) {
    std::fprintf(stderr, "vxbatch: unknown command %s\n", argv[1]);
    return Usage(stderr, 2);
  }
  if (argc != 4) {
    std::fprintf(stderr, "vxbatch: %s takes an input and an output folder\n", argv[1]);
    return Usage(stderr, 2);
  }
  const CString input(afx::NarrowToWide(argv[2]).c_str());
  const CString out(afx::NarrowToWide(argv[3]).c_str());

  const CString missing = vxbatch::CheckInstallation(needs);
  if (!missing.IsEmpty()) return Fail(missing);

  vxbatch::OutputStage stage;
  CString error = stage.Begin(out);
  if (!error.IsEmpty()) return Fail(error);
  vxbatch::g_shown = {stage.Folder(), out};
  vxbatch::BatchLogLines log;
  int rc = 1;
  if (command == "tender")
    rc = Tender(input, stage.Folder());
  else if (command == "network")
    rc = Network(input, stage.Folder());
  else
    rc = Example(input, stage.Folder());
  vxbatch::g_shown = {};
  if (rc != 0) return Fail(L"nothing written into " + out);
  error = stage.Commit();
  if (!error.IsEmpty()) return Fail(error + L"; nothing written into " + out);
  Say(L"fertig: " + out);
  return 0;
}

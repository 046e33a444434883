// The module's printed outputs for a batch run: the report of the calculated network through the
// print-theme registry into one PDF with a picture of its first page, and the bill of materials
// as spreadsheet and tender files. The runner reaches them by their C names.
#include <algorithm>
#include <afx/path.h>
#include <afx/ui/driver.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netcommon/GAEBExport.h>
#include <netframework/PrintThemes.h>
#include <netframework/TextHelpers.h>
#include <netframework/WholeNetworkScope.h>

#include <vector>

#include "heatnet/HzBillOfMaterials.h"
#include "heatnet/HzCapture.h"
#include "heatnet/HzCommands.h"
#include "heatnet/HzKonfiguration.h"
#include "netmodel/CHzRodevuze.h"
#include "netmodel/HzCalculation.h"

namespace {

constexpr int kHzBatchCalculatedState = 2;  // network state after a calculation
constexpr int kHzBatchMaterialState = 3;    // ... once its materials are determined

// The whole network while it lives, as the print dialog's installation choice "all" gives it.
class HzWholeNetworkScope : public vxWholeNetworkScope<CHzRodevuze> {
 public:
  HzWholeNetworkScope() : vxWholeNetworkScope(GetHzNetwork()) {}
};

// A calculated network gets its materials, as the print command asks for them.
bool HzMaterialsReady() {
  CHzKonfiguration* c = GetHzKonfiguration();
  if (!GetHzNetwork() || !c || c->netState < kHzBatchCalculatedState) return false;
  if (c->netState < kHzBatchMaterialState) DetermineMaterials();
  return c->netState >= kHzBatchMaterialState;
}

// The batch report opens with the cover (the project data) and the remarks, as a report printed
// from an editor host does: the framework's themes, which the module leaves out in this host kind,
// are added once and put before the module's.
void HzPutCoverFirst(CPrintThemeRegistry& registry) {
  const auto& records = registry.Records();
  if (std::none_of(records.begin(), records.end(), [](const auto& r) { return r->mainThemeKey == L"Base"; }))
    AddFrameworkPrintThemes();
  std::vector<PRINTINFO_DATA> ordered;
  for (const auto& r : registry.Records()) ordered.push_back(*r);
  std::stable_partition(ordered.begin(), ordered.end(),
                        [](const PRINTINFO_DATA& r) { return r.mainThemeKey == L"Base"; });
  for (const PRINTINFO_DATA& r : ordered) registry.RemoveSubTheme(r.mainThemeKey, r.name);
  for (const PRINTINFO_DATA& r : ordered) registry.AddSubTheme(r);
}

}  // namespace

// Prints the ticked themes the calculated network offers (results, bill of materials) into `pdf`
// and its first page as the PNG `picture`. 1 written, 0 when the network is not calculated, -1
// when a file could not be written (the reason in the batch log; no file is left half written).
extern "C" __attribute__((visibility("default"))) int HzReportForBatch(const wchar_t* pdf, const wchar_t* picture) {
  if (!pdf || !picture || !CadInterface::Get()) return -1;
  if (!HzMaterialsReady()) return 0;
  CPrintThemeRegistry& registry = GetPrintThemeRegistry();
  HzPutCoverFirst(registry);
  registry.m_firstPage = 1;
  CBatchDriver batch;
  batch.PresetPrintFile(pdf);
  CUserInteractionDriverScope scope(batch);
  registry.SelectOutput(TranslateModuleText(L"Windows-Ausdruck"));
  registry.m_printMode = 0;
  HzWholeNetworkScope whole;
  // The first page's picture drawn with the print, from its layout.
  bool printed = false;
  if (!PrintWithFirstPagePicture(picture, &printed)) {
    if (!printed) ::DeleteFile(pdf);
    return -1;
  }
  return 1;
}

// Writes the bill of materials of the whole calculated network into the folder as
// "Stueckliste_Heizung.xlsx", ".asd", ".d81" and ".ugs"; `counts` (when given, four values) takes
// the positions of each. 1 written, 0 when the network is not calculated, -1 when a file could not
// be written (the writers' reasons in the batch log).
extern "C" __attribute__((visibility("default"))) int HzBillForBatch(const wchar_t* folder, int* counts) {
  if (!folder) return -1;
  if (!HzMaterialsReady()) return 0;
  static const struct {
    const wchar_t* output;
    const wchar_t* file;
  } kOutputs[] = {{L"XLS", L"Stueckliste_Heizung.xlsx"},
                  {L"ASD", L"Stueckliste_Heizung.asd"},
                  {L"D81", L"Stueckliste_Heizung.d81"},
                  {L"UGS", L"Stueckliste_Heizung.ugs"}};
  // The GAEB header dialog is confirmed with its defaults.
  CBatchDriver batch;
  batch.AcceptDialog(CGaebhDlg::IDD);
  CUserInteractionDriverScope scope(batch);
  HzWholeNetworkScope whole;
  // The four files list the same lines: collected once.
  HzBomListsOnce once;
  int k = 0;
  for (const auto& o : kOutputs) {
    int counter = 0;
    const int written = ExportBillOfMaterials(o.output, HzBatchFilePath(folder, o.file), nullptr, counter);
    if (counts) counts[k] = written;
    ++k;
    if (written <= 0) return -1;
  }
  return 1;
}

// Labels the calculated network's supply sections as the label command does in this host kind
// (no dialog), so that the saved drawing shows them. 1 labelled, 0 when the network is not
// calculated, -1 when the labelling failed.
extern "C" __attribute__((visibility("default"))) int HzLabelForBatch() {
  const CHzKonfiguration* c = GetHzKonfiguration();
  CADWrapper* cad = CadInterface::Get();
  if (!GetHzNetwork() || !c || c->netState < kHzBatchCalculatedState || !cad) return 0;
  // The labelling clears the report markers, as before a new run in the editor; the saved drawing
  // keeps those of this run's reports.
  struct Marker {
    vxBasePoint3d at;
    CString symbol;
  };
  std::vector<Marker> markers;
  CStringList layers, types;
  layers.AddTail(L"Report");
  types.AddTail(L"INSERT");
  CStringArray found;
  cad->selectObjects(L"X", found, layers, types, CString());
  for (INT_PTR i = 0; i < found.GetSize(); ++i) {
    Marker m;
    m.symbol = cad->getInsertBlockName(found[i]);
    if (!m.symbol.IsEmpty() && cad->getObjectPosition(found[i], m.at)) markers.push_back(m);
  }
  const int labelled = RunHzLabelling(nullptr);
  for (const Marker& m : markers) cad->insertReportSymbol(m.at, m.symbol);
  return labelled == 1 ? 1 : -1;
}

// The drainage bill for batch runs: the spreadsheet and tender files of the whole network's bill.
// The runner reaches it by its C name.
#include <afx/collections.h>
#include <afx/string.h>
#include <afx/ui/driver.h>
#include <netcommon/CadInterface.h>
#include <netcommon/GAEBExport.h>

#include "drainnet/AwBill.h"
#include "drainnet/AwPrintouts.h"
#include "drainnet/AwStueckliste.h"
#include "drainnet/C12056Config.h"
#include "drainnet/DrainModule.h"
#include "netmodel/vxNetContainer.h"

// Writes the bill of the whole material-determined network into the folder as
// "Stueckliste_Abwasser.xlsx", ".asd", ".d81" and ".ugs"; `counts` (when given, four values) takes
// the positions of each file. 1 written, 0 when the material is not determined, -1 when a file
// could not be written or the bill has no position (the reasons in the batch log). Nothing is
// opened.
extern "C" __attribute__((visibility("default"))) int AwBillForBatch(const wchar_t* folder, int* counts) {
  if (!folder || !*folder || !CadInterface::Get()) return -1;
  if (!IsStuecklisteAvailable()) return 0;
  static const struct {
    const wchar_t* output;
    const wchar_t* file;
  } kOutputs[] = {{L"XLS", L"Stueckliste_Abwasser.xlsx"},
                  {L"ASD", L"Stueckliste_Abwasser.asd"},
                  {L"D81", L"Stueckliste_Abwasser.d81"},
                  {L"UGS", L"Stueckliste_Abwasser.ugs"}};
  // The GAEB header dialog is confirmed with its defaults.
  CBatchDriver batch;
  batch.AcceptDialog(CGaebhDlg::IDD);
  CUserInteractionDriverScope scope(batch);
  AwAllInstallationsScope whole;
  const AwFixingScanScope fixingScan;
  // The bill collected once for the four files.
  const AwBillCollectionScope collection;
  CString path(folder);
  if (path.Right(1) != L"/" && path.Right(1) != L"\\") path += L"/";
  const CStringArray none;
  int k = 0;
  for (const auto& o : kOutputs) {
    int pages = 0;
    const int written = ExportStueckliste(o.output, path + o.file, none, pages);
    if (counts) counts[k] = written;
    ++k;
    if (written <= 0) return -1;
  }
  return 1;
}

// The printed report of a calculated drainage network for batch runs: the gravity printouts
// through the print-theme registry into one PDF and their text export beside it. The runner
// reaches it by its C name.
#include <algorithm>
#include <utility>
#include <vector>

#include <afx/ui/driver.h>
#include <netcommon/CadInterface.h>
#include <netframework/ModuleTranslate.h>
#include <corebase/PrintInfoData.h>
#include <netframework/PrintThemes.h>

#include "drainnet/AwBill.h"
#include "drainnet/AwPrintouts.h"
#include "drainnet/AwSiphonicPrints.h"
#include "drainnet/AwStueckliste.h"
#include "drainnet/C12056Config.h"
#include "drainnet/DrainModule.h"
#include "netmodel/vxNetContainer.h"

namespace {

// The bill by group and by section belongs to the report once the material is determined: ticked
// for this print, and registered for it where the host offers no bill themes; afterwards the
// registry and the ticks are as before.
class AwBillReportScope {
 public:
  explicit AwBillReportScope(CPrintThemeRegistry& registry) : m_registry(registry) {
    for (const bool bySection : {false, true}) {
      const PRINTINFO_DATA record = AwBillPrintRecord(bySection);
      PRINTINFO_DATA* found = Find(record);
      if (!found) {
        const auto& mains = registry.MainThemes();
        if (std::find(mains.begin(), mains.end(), record.mainThemeKey) == mains.end()) {
          registry.AddMainTheme(record.mainThemeKey);
          m_main = record.mainThemeKey;
        }
        registry.AddSubTheme(record);
        m_added.push_back(record.name);
        found = Find(record);
      }
      if (!found) continue;
      m_ticks.emplace_back(found, found->ticked);
      found->ticked = 1;
    }
  }
  ~AwBillReportScope() {
    for (auto& [record, tick] : m_ticks) record->ticked = tick;
    for (const CString& name : m_added) m_registry.RemoveSubTheme(L"Material", name);
    if (!m_main.IsEmpty()) m_registry.RemoveMainTheme(m_main);
  }
  AwBillReportScope(const AwBillReportScope&) = delete;
  AwBillReportScope& operator=(const AwBillReportScope&) = delete;

 private:
  PRINTINFO_DATA* Find(const PRINTINFO_DATA& record) const {
    for (const auto& r : m_registry.Records())
      if (r && r->mainThemeKey == record.mainThemeKey && r->name == record.name) return r.get();
    return nullptr;
  }
  CPrintThemeRegistry& m_registry;
  std::vector<std::pair<PRINTINFO_DATA*, int>> m_ticks;
  std::vector<CString> m_added;
  CString m_main;
};

}  // namespace

// Prints the ticked drainage themes that apply (front page, processing data, results, venting,
// drainage fixtures, and the bill by group and by section) into `pdf` and writes their text export (UTF-16) into `text`. 1 written, 0
// when the network is not calculated, -1 when a file could not be written (the reason in the
// batch log; neither file is left half written, an earlier one is kept), also when a layout of a
// printout that applies is missing or malformed.
extern "C" __attribute__((visibility("default"))) int AwReportForBatch(const wchar_t* pdf, const wchar_t* text) {
  if (!pdf || !text || !*pdf || !*text || !CadInterface::Get()) return -1;
  const vxNetContainer* net = GetNetContainer();
  const C12056Config* config = GetAwConfig();
  if (!net || !config || config->netState < 2 || net->getAnlagenArray().GetSize() == 0) return 0;
  AwAllInstallationsScope whole;
  const AwFixingScanScope fixingScan;
  // The statistics made once for all printouts and exports.
  const AwPrintStatisticsScope statistics;
  // The bill's lines collected once for its printouts and exports.
  const AwBillCollectionScope collection;
  // A printout without its layout would leave the report short: nothing is printed then.
  if (!AwPrintLayoutsUsable() || !DewPrintLayoutsUsable()) return -1;
  CPrintThemeRegistry& registry = GetPrintThemeRegistry();
  registry.m_firstPage = 1;
  AwBillReportScope bill(registry);
  {
    CBatchDriver batch;
    const CString part = CString(pdf) + L".tmp~";
    batch.PresetPrintFile(part);
    CUserInteractionDriverScope scope(batch);
    registry.SelectOutput(ModuleTranslate(L"Windows-Ausdruck"));
    registry.m_printMode = 0;
    const bool printed = RunPrintOutput(nullptr);
    if (!printed || !::MoveFileEx(part, pdf, MOVEFILE_REPLACE_EXISTING)) {
      ::DeleteFile(part);
      AfxBatchLog(ModuleTranslate(L"Die Datei konnte nicht geschrieben werden:") + L" " + pdf);
      return -1;
    }
  }
  registry.SelectOutput(ModuleTranslate(L"Textdatei-Export"));
  registry.SetExportPath(text);
  const bool exported = registry.RunExport();
  registry.SetExportPath(CString());
  return exported ? 1 : -1;
}

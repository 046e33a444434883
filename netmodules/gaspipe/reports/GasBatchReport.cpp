// The module's printed outputs and write-back for a batch run: the reports of the calculated
// network through the print-theme registry into one PDF with a picture of its first page and the
// text export beside it, and the results written into the drawing. The runner reaches them by
// their C names.
#include <afx/ui/driver.h>
#include <netcommon/CadInterface.h>
#include <netframework/PrintThemes.h>
#include <netframework/TextHelpers.h>

#include "gaspipe/GasCalculation.h"
#include "gaspipe/GasReports.h"
#include "netmodel/vxGasNetContainer.h"

namespace {

// The whole project while it lives, as the print dialog's choice "Projekt" gives it.
class GasWholeNetworkScope {
 public:
  GasWholeNetworkScope() : m_net(GetGasNetContainer()), m_current(m_net ? m_net->getCurrentAnlage() : nullptr) {
    if (m_net) m_net->setCurrentAnlage(nullptr);
  }
  ~GasWholeNetworkScope() {
    if (m_net) m_net->setCurrentAnlage(m_current);
  }
  GasWholeNetworkScope(const GasWholeNetworkScope&) = delete;
  GasWholeNetworkScope& operator=(const GasWholeNetworkScope&) = delete;

 private:
  vxGasNetContainer* m_net;
  vxNetAnlage* m_current;
};

}  // namespace

// Prints the ticked gas themes that apply (the calculation report of the procedure, the
// flow-monitor proof, the processing sheet, the protocol forms) into `pdf`, its first page as
// the PNG `picture` and the text export into `text`. 1 written, 0 when the network is not
// calculated, -1 when a file could not be written (the reason in the batch log; no file is left
// half written).
extern "C" __attribute__((visibility("default"))) int GsReportForBatch(const wchar_t* pdf, const wchar_t* picture,
                                                                       const wchar_t* text) {
  if (!pdf || !picture || !text || !CadInterface::Get()) return -1;
  const vxGasNetContainer* c = GetGasNetContainer();
  if (!c || c->getNetState() < 10 || c->getAnlagenArray().IsEmpty()) return 0;
  // The processing sheet is printed beside the results in any host.
  AddGasProcessingSheetTheme();
  CPrintThemeRegistry& registry = GetPrintThemeRegistry();
  registry.m_firstPage = 1;
  GasWholeNetworkScope whole;
  {
    CBatchDriver batch;
    batch.PresetPrintFile(pdf);
    CUserInteractionDriverScope scope(batch);
    registry.SelectOutput(TranslateModuleText(L"Windows-Ausdruck"));
    registry.m_printMode = 0;
    if (!RunPrintOutput(nullptr)) {
      ::DeleteFile(pdf);
      return -1;
    }
  }
  if (!WriteFirstPagePicture(picture)) return -1;
  registry.SelectOutput(TranslateModuleText(L"Textdatei-Export"));
  registry.SetExportPath(text);
  const bool exported = registry.RunExport();
  registry.SetExportPath(CString());
  return exported ? 1 : -1;
}

// Writes the results of the calculated network into the drawing (records and label attribute
// data, one transaction). 1 written, 0 not calculated or refused (the element named in the
// reports and, when given, in `failed` of `size` characters).
extern "C" __attribute__((visibility("default"))) int GsWriteResultsForBatch(wchar_t* failed, int size) {
  CString which;
  const bool ok = WriteGasResultsToDrawing(&which);
  if (failed && size > 0) {
    wcsncpy(failed, which.GetString(), static_cast<size_t>(size - 1));
    failed[size - 1] = 0;
  }
  return ok ? 1 : 0;
}

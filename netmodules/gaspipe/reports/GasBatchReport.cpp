// The module's printed outputs and write-back for a batch run: the reports of the calculated
// network through the print-theme registry into one PDF with a picture of its first page and the
// text export beside it, and the results written into the drawing. The runner reaches them by
// their C names.
#include <afx/ui/driver.h>
#include <netcommon/CadInterface.h>
#include <netcommon/GAEBExport.h>
#include <netframework/PrintThemes.h>
#include <netframework/TextHelpers.h>
#include <netframework/WholeNetworkScope.h>
#include <netframework/model/NetLabel.h>

#include <algorithm>
#include <vector>
#include <netframework/FormattedText.h>

#include "gaspipe/GasCalc.h"
#include "gaspipe/GasCalculation.h"
#include "gaspipe/GasDialogs.h"
#include "gaspipe/GasMaterials.h"
#include "gaspipe/GasReports.h"
#include "gaspipe/GasStueckliste.h"
#include "netmodel/vxGasNetContainer.h"
#include "netmodel/vxNetTeilstrecke.h"

namespace {

// The whole project while it lives, as the print dialog's choice "Projekt" gives it.
class GasWholeNetworkScope : public vxWholeNetworkScope<vxGasNetContainer> {
 public:
  GasWholeNetworkScope() : vxWholeNetworkScope(GetGasNetContainer()) {}
};

// The cover ("Deckblatt", with the project data, the standard and the procedure) and the remarks
// stand before the gas themes, as a checking engineer reads the report.
void PutCoverFirst(CPrintThemeRegistry& registry) {
  AddFrameworkPrintThemes();
  std::vector<PRINTINFO_DATA> records;
  for (const auto& r : registry.Records()) records.push_back(*r);
  std::stable_partition(records.begin(), records.end(),
                        [](const PRINTINFO_DATA& r) { return r.mainThemeKey == L"Base"; });
  for (const PRINTINFO_DATA& r : records) registry.RemoveSubTheme(r.mainThemeKey, r.name);
  for (const PRINTINFO_DATA& r : records) registry.AddSubTheme(r);
}

// The cover's lines on the calculation: the standard, the procedure and the friction law.
CString CoverNote() {
  const GasEinstellungen* s = GetGasSettings();
  if (!s) return CString();
  return TranslateModuleText(L"Regelwerk:") + L" " + GetGasProcedureName(s->verfahren, false) + L"\n" +
         TranslateModuleText(L"Berechnungsverfahren:") + L" " + GetGasProcedureName(s->verfahren, true) + L"\n" +
         TranslateModuleText(L"Rohrreibung:") + L" " + GetFrictionLawName(s->lambdaModell);
}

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
  // The materials are determined first, as the print dialog offers it, so that the bill applies.
  if (c->getNetState() < 11) DetermineAllGasMaterials();
  // The processing sheet and the bill are printed beside the results in any host.
  AddGasProcessingSheetTheme();
  RegisterGasStuecklisteTheme(true);
  CPrintThemeRegistry& registry = GetPrintThemeRegistry();
  PutCoverFirst(registry);
  const CFrontPageNoteScope coverNote(CoverNote());
  registry.m_firstPage = 1;
  GasWholeNetworkScope whole;
  {
    CBatchDriver batch;
    batch.PresetPrintFile(pdf);
    CUserInteractionDriverScope scope(batch);
    registry.SelectOutput(TranslateModuleText(L"Windows-Ausdruck"));
    registry.m_printMode = 0;
    // The first page's picture drawn with the print, from its layout.
    bool printed = false;
    if (!PrintWithFirstPagePicture(picture, &printed)) {
      if (!printed) ::DeleteFile(pdf);
      return -1;
    }
  }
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

namespace {}  // namespace

// Writes the bill of material of the whole calculated network into the folder as
// "Stueckliste_Gas.txt", ".xlsx", ".asd", ".d81" and ".ugs" (the materials determined first
// when they are not); `counts` (when given, five values) takes the pages of the text and the
// positions of each other file. 1 written, 0 when the network is not calculated, -1 when a file
// could not be written (the writers' reasons in the batch log). Nothing is opened.
extern "C" __attribute__((visibility("default"))) int GsBillForBatch(const wchar_t* folder, int* counts) {
  if (!folder || !CadInterface::Get()) return -1;
  vxGasNetContainer* c = GetGasNetContainer();
  if (!c || c->getNetState() < 10 || c->getAnlagenArray().IsEmpty()) return 0;
  if (c->getNetState() < 11) DetermineAllGasMaterials();
  static const struct {
    const wchar_t* output;
    const wchar_t* file;
  } kOutputs[] = {{L"TXT", L"Stueckliste_Gas.txt"},
                  {L"XLS", L"Stueckliste_Gas.xlsx"},
                  {L"ASD", L"Stueckliste_Gas.asd"},
                  {L"D81", L"Stueckliste_Gas.d81"},
                  {L"UGS", L"Stueckliste_Gas.ugs"}};
  // The GAEB header dialog is confirmed with its defaults.
  CBatchDriver batch;
  batch.AcceptDialog(CGaebhDlg::IDD);
  CUserInteractionDriverScope scope(batch);
  GasWholeNetworkScope whole;
  int k = 0;
  for (const auto& o : kOutputs) {
    int counter = 0;
    const int written = RunStuecklisteExport(o.output, FileInFolder(folder, o.file), nullptr, counter);
    if (counts) counts[k] = written;
    ++k;
    if (written <= 0) return -1;
  }
  return 1;
}

// Labels every section of the calculated network as the label command does in a host without its
// dialog (the labels sized by the drawing's scale); `counts` (when given, two values) takes the
// sections and the labels placed. 1 when labels were placed, 0 when the network is not calculated
// or none could be placed.
extern "C" __attribute__((visibility("default"))) int GsLabelForBatch(int* counts) {
  vxGasNetContainer* c = GetGasNetContainer();
  CADWrapper* cad = CadInterface::Get();
  if (!c || !cad || c->getNetState() < 10) return 0;
  if (RunGasLabellingCommand(nullptr) != 1) return 0;
  int sections = 0, labels = 0;
  for (INT_PTR i = 0; i < c->getTeilstrecken().GetSize(); ++i) {
    const vxNetTeilstrecke* section = c->getTeilstrecken()[i];
    if (!section) continue;
    ++sections;
    labelIDArray ids;
    CollectSectionLabelIds(*section, ids, CString());
    for (INT_PTR k = 0; k < ids.GetSize(); ++k)
      if (cad->isValidObject(ids[k].handle)) ++labels;
  }
  if (counts) {
    counts[0] = sections;
    counts[1] = labels;
  }
  return labels > 0 ? 1 : 0;
}

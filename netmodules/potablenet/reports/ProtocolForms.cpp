// The site forms: a program value on an otherwise fixed layout.
#include "reports/ProtocolForms.h"

#include <corebase/DataTree.h>
#include <corebase/PrintEngine.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netframework/NetModule.h>
#include <netframework/PrintThemes.h>

#include <memory>

#include "potablenet/C1988Config.h"
#include "potablenet/ModuleProfile.h"
#include "potablenet/Standards.h"
#include "reports/ReportFrame.h"

namespace {

// Lays out, prints and exports the six site forms, whose content comes from fixed layout files
// apart from one program value. BuildForm does the work for both outputs: it empties the form's
// data, loads the layout, adds one page node and has the engine count the pages. The macro-made
// print functions and the text export call it, and page rendering relies on an earlier build. A
// form's enum value is the index into this table and the number under which engine and data are
// fetched, so the table must keep the order of TwProtocolForm.
constexpr const wchar_t* kFormLayouts[kTwProtocolFormCount] = {
    L"DruckprobeWasser.prx",    L"DruckprobeLuft.prx",          L"Spuelprotokoll.prx",
    L"ProbenahmeProtokoll.prx", L"InbetriebnahmeProtokoll.prx", L"Werkstoffanfrage.prx",
};

CPrintEngine* FormEngine(TwProtocolForm form) { return ModuleReportEngine(L"TwProtocolForm", static_cast<int>(form)); }

void BuildForm(TwProtocolForm form, CDC* pDC, CPrintInfo* pInfo, int& pageCount) {
  CPrintEngine* engine = FormEngine(form);
  CDataTree& data = GetProtocolFormData(form);
  data.cleanUp();
  // Zeroed before the layout check, so a failed build reports 0 pages instead of the caller's old
  // value.
  pageCount = 0;
  // A missing or malformed layout is named in the batch log; no page then.
  if (!engine || !UseModulePrintLayout(engine, kFormLayouts[static_cast<int>(form)])) return;
  CDataTree* page = data.AddChild(L"");
  engine->SetDataPtr(page);
  if (CADWrapper* cad = CadInterface::Get()) cad->addProgramName(*page, GetModuleTitle());
  // The text export passes neither device context nor print info; its pages are then counted
  // without a target device.
  if (pDC && pInfo) {
    engine->SetCurPage(0);
    engine->SetEngineDC(pDC);
  }
  engine->WriteTempFile(-1);
  pageCount = engine->GetPageCount();
}

}  // namespace

const wchar_t* GetProtocolFormLayout(TwProtocolForm form) { return kFormLayouts[static_cast<int>(form)]; }

CDataTree& GetProtocolFormData(TwProtocolForm form) {
  return ModuleReportData(L"TwProtocolForm", static_cast<int>(form));
}

#define VX_PROTOCOL_FORM(print, engine, form)                                    \
  void print(CDC* pDC, CPrintInfo* pInfo, const CStringArray&, int& pageCount) { \
    BuildForm(form, pDC, pInfo, pageCount);                                      \
  }                                                                              \
  CPrintEngine* engine() { return FormEngine(form); }
VX_PROTOCOL_FORM(PrintDruckprobeWasser, GetDruckprobeWasserEngine, TwProtocolForm::kDruckprobeWasser)
VX_PROTOCOL_FORM(PrintDruckprobeLuft, GetDruckprobeLuftEngine, TwProtocolForm::kDruckprobeLuft)
VX_PROTOCOL_FORM(PrintSpuelprotokoll, GetSpuelprotokollEngine, TwProtocolForm::kSpuelprotokoll)
VX_PROTOCOL_FORM(PrintProbenahmeProtokoll, GetProbenahmeProtokollEngine, TwProtocolForm::kProbenahme)
VX_PROTOCOL_FORM(PrintInbetriebnahmeProtokoll, GetInbetriebnahmeProtokollEngine, TwProtocolForm::kInbetriebnahme)
VX_PROTOCOL_FORM(PrintWerkstoffanfrage, GetWerkstoffanfrageEngine, TwProtocolForm::kWerkstoffanfrage)
#undef VX_PROTOCOL_FORM

template <TwProtocolForm F>
void RenderProtocolFormPage(CDC* pDC, CPrintInfo*, int pageInTheme, int absolutePage) {
  // Pages count from 1 here and from 0 in the engine: page 2 of the form at page 7 of the print
  // selects engine page 1 with an offset of 5.
  RenderReportPage(FormEngine(F), pDC, pageInTheme, absolutePage);
}

template <TwProtocolForm F>
void ClearProtocolForm(CDC*, CPrintInfo*) {
  GetProtocolFormData(F).cleanUp();
}

template <TwProtocolForm F>
void ExportProtocolFormText(const CString& outputValue, const CString& path, const CStringArray& items,
                            int& pageCounter) {
  if (outputValue != L"TXT") return;
  // BuildForm overwrites its counter, so it gets a local one; the caller's running total grows
  // only once the file is written.
  int pages = 0;
  BuildForm(F, nullptr, nullptr, pages);
  // Nothing laid out: no file.
  if (pages > 0 && FormEngine(F)->OutputToTextFile(path, 1)) pageCounter += pages;
  (void)items;
}

// The templates are defined in this source file, so each form needs its instantiation here for
// other sources to link. A further form also needs its enum value, the count, a layout entry and a
// print wrapper.
#define VX_PROTOCOL_FORM_OPS(form)                                         \
  template void RenderProtocolFormPage<form>(CDC*, CPrintInfo*, int, int); \
  template void ClearProtocolForm<form>(CDC*, CPrintInfo*);                \
  template void ExportProtocolFormText<form>(const CString&, const CString&, const CStringArray&, int&);
VX_PROTOCOL_FORM_OPS(TwProtocolForm::kDruckprobeWasser)
VX_PROTOCOL_FORM_OPS(TwProtocolForm::kDruckprobeLuft)
VX_PROTOCOL_FORM_OPS(TwProtocolForm::kSpuelprotokoll)
VX_PROTOCOL_FORM_OPS(TwProtocolForm::kProbenahme)
VX_PROTOCOL_FORM_OPS(TwProtocolForm::kInbetriebnahme)
VX_PROTOCOL_FORM_OPS(TwProtocolForm::kWerkstoffanfrage)
#undef VX_PROTOCOL_FORM_OPS

bool IsProtokollAvailable() {
  if (IsDiagramMode()) return false;
  const C1988Config* settings = GetModuleSettings();
  // Without settings the standard counts as DIN 1988-300, which keeps the forms available.
  const int standard = settings ? settings->calculationStandard : kStdDin1988_300;
  return standard == kStdDin1988_3 || standard == kStdVewin || standard == kStdDin1988_300;
}

bool IsProbenahmeProtokollAvailable() {
  CADWrapper* cad = CadInterface::Get();
  if (cad && cad->getHostKind() == HostKind::Editorless) return false;
  return !IsDiagramMode();
}

bool IsWerkstoffanfrageAvailable() { return !IsDiagramMode() && GetModuleProfile().firmKey == L"HARNEK"; }

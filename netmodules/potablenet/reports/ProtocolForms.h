// The site forms of the module: pressure tests with water and with
// compressed air, flushing, sampling, commissioning and instruction, and the
// material request of the firm edition. Their layouts carry the whole
// content; the module adds the program value. Module-wide state,
// user-interface thread only.
#pragma once

#include <afxwin.h>

class CDataTree;
class CPrintInfo;
class CPrintEngine;

enum class TwProtocolForm {
  kDruckprobeWasser,
  kDruckprobeLuft,
  kSpuelprotokoll,
  kProbenahme,
  kInbetriebnahme,
  kWerkstoffanfrage
};
inline constexpr int kTwProtocolFormCount = 6;

// The form's layout file (the same for printing and the text output).
const wchar_t* GetProtocolFormLayout(TwProtocolForm form);
CDataTree& GetProtocolFormData(TwProtocolForm form);

// The build: the page counter is set to the form's pages (not added to).
void PrintDruckprobeWasser(CDC* pDC, CPrintInfo* pInfo, const CStringArray& items, int& pageCount);
void PrintDruckprobeLuft(CDC* pDC, CPrintInfo* pInfo, const CStringArray& items, int& pageCount);
void PrintSpuelprotokoll(CDC* pDC, CPrintInfo* pInfo, const CStringArray& items, int& pageCount);
void PrintProbenahmeProtokoll(CDC* pDC, CPrintInfo* pInfo, const CStringArray& items, int& pageCount);
void PrintInbetriebnahmeProtokoll(CDC* pDC, CPrintInfo* pInfo, const CStringArray& items, int& pageCount);
void PrintWerkstoffanfrage(CDC* pDC, CPrintInfo* pInfo, const CStringArray& items, int& pageCount);

CPrintEngine* GetDruckprobeWasserEngine();
CPrintEngine* GetDruckprobeLuftEngine();
CPrintEngine* GetSpuelprotokollEngine();
CPrintEngine* GetProbenahmeProtokollEngine();
CPrintEngine* GetInbetriebnahmeProtokollEngine();
CPrintEngine* GetWerkstoffanfrageEngine();

// Page and clean-up operations of the print-theme registry.
template <TwProtocolForm F>
void RenderProtocolFormPage(CDC* pDC, CPrintInfo* pInfo, int pageInTheme, int absolutePage);
template <TwProtocolForm F>
void ClearProtocolForm(CDC* pDC, CPrintInfo* pInfo);
// The text output of a form: the same layout as printing, without device context.
template <TwProtocolForm F>
void ExportProtocolFormText(const CString& outputValue, const CString& path, const CStringArray& items,
                            int& pageCounter);

// Not in diagram mode, and the standard DIN 1988-3, Vewin or DIN 1988-300.
bool IsProtokollAvailable();
// Not in the editorless host and not in diagram mode.
bool IsProbenahmeProtokollAvailable();
// Not in diagram mode and the firm edition.
bool IsWerkstoffanfrageAvailable();

// The module's pages in the desktop: the scheme page (form 13501) hosting the scheme generator, with
// the module's commands, the label menu, the calculation start, the exports and the printing of the
// scheme drawing through the preview; the module's settings page (13502) hosting the scheme options
// and the storey's settings page (13503) hosting the storey options.
#pragma once

#include <afxwin.h>
#include <calcbase/ModuleViews.h>

#include <map>
#include <vector>

#include "NetHeizung/NetModule.h"

class CDlgCadView;
class CPrintInfo;
class CDC;

enum : UINT {
  IDD_SCHEMEVIEW = 13501,
  IDD_SCHEMESETTINGS = 13502,
  IDD_STOREYSETTINGS = 13503,
  ID_SCHEME_LABELS = 13003,
  ID_SCHEME_PLOT = 13004,
  ID_SCHEME_CALCULATE = 13005,
  ID_SCHEME_EXPORT = 13006,
  ID_SCHEME_DELETE = 13007,
  ID_SCHEME_MATERIAL = 13008,
  ID_SCHEME_IMPORT_TW = 13015,
  ID_SCHEME_IMPORT_AW = 13016,
  kSchemeCalcTimer = 1361,
  kMsgReportActivated = 0x05A2,
  kMsgDeskPrinterSetup = 0x05AC,
  // The generator's and the options dialogs' messages.
  kMsgRebuildGenerator = 2355,
  kMsgRefreshGenerator = 2356,
  kMsgSelectStorey = 2357,
  kMsgSelectSymbols = 2358,
  kMsgLoadOptions = 2359,
  kMsgStoreOptions = 2360,
  kMsgStoreStorey = 2361,
  kMsgSaveScheme = 2362,
  kMsgDrawingFailed = 2363,
  kMsgImportScheme = 2364,
  // The scheme of a module as text (the module's data of this identifier).
  kModuleDataScheme = 2365
};

// One entry of the label menu: its key and its text.
struct NETMOD_API CSchemeLabelChoice {
  CString key, text;
};
// The label choices of a net type in the menu's order.
NETMOD_API std::vector<CSchemeLabelChoice> SchemeLabelChoices(SG::ENetType net);

// The module's pages registered with the desktop's project: the "Schema" page for the project,
// section, storey, apartment and room (heating: also the module's elements), the "Einstellungen"
// pages of the project and of a storey beside it.
NETMOD_API void RegisterSchemePages(CProjekt& project);

class NETMOD_API CSchemeView : public CVxformView {
  DECLARE_DYNCREATE(CSchemeView)
 public:
  CSchemeView();
  ~CSchemeView() override;
  // The form without WS_VISIBLE, then the generator on the module's scheme, shown.
  BOOL Create(LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id,
              void* context) override;

  CWnd* Generator() const { return m_generator; }
  CDlgCadView* Preview() const { return m_preview; }
  const CString& LabelKey() const { return m_labelKey; }
  // The label texts the menu showed, by key.
  static const std::map<CString, CString>& LabelTexts();
  // The counts the last SyncSelection saw (-1 at load).
  static void ResetSeenCounts();

  // The page's operations.
  void SyncSelection(int flag);
  bool DrawWithLabels(const CString& key);
  bool ShowPreview();
  // The print command of the page: the preview's view control printed as a poster through the print
  // job (its PDF asked through the print dialog); the pages printed.
  int PrintScheme();
  bool IsCommandEnabled(UINT id) const;
  // What the desktop's status line and its messages were given last.
  const CString& StatusText() const { return m_status; }
  const CString& CompletionText() const { return m_completion; }

  // Printing (with the print flag set by the preview; otherwise the desktop's own handling).
  BOOL OnPreparePrinting(CPrintInfo* info);
  void OnBeginPrinting(CDC* dc, CPrintInfo* info);
  void OnPrint(CDC* dc, CPrintInfo* info);
  void OnEndPrinting(CDC* dc, CPrintInfo* info);

  DWORD m_fullPaperX = 1, m_fullPaperY = 1;
  bool m_printFlag = false;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  afx_msg void OnShowWindow(BOOL show, UINT status);
  afx_msg void OnSize(UINT type, int cx, int cy);
  afx_msg void OnTimer(UINT_PTR id);
  afx_msg void OnDestroy();
  afx_msg void OnLabelCommand();
  afx_msg void StartCalculation();
  afx_msg void OnExportScheme();
  afx_msg void OnExportMaterial();
  afx_msg void OnDeleteScheme();
  afx_msg void OnImportScheme();
  afx_msg LRESULT OnReportActivated(WPARAM, LPARAM);
  DECLARE_MESSAGE_MAP()

 private:
  // The command's state, and its button in the desktop shown (hidden and disabled with it).
  void SetCommandState(UINT id, bool enabled) {
    m_enabled[id] = enabled;
    htShowCommandButton(id, enabled);
  }
  CWnd* m_generator = nullptr;
  CDlgCadView* m_preview = nullptr;
  CString m_labelKey, m_status, m_completion;
  std::map<UINT, bool> m_enabled;
};

// The module's settings page: the modeless scheme options, loaded (2359) and stored (2360) with the
// page's data exchange.
class NETMOD_API CSchemeSettingsView : public CVxformView {
  DECLARE_DYNCREATE(CSchemeSettingsView)
 public:
  CSchemeSettingsView() : CVxformView(IDD_SCHEMESETTINGS) {}
  ~CSchemeSettingsView() override;
  BOOL Create(LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id,
              void* context) override;
  CWnd* Hosted() const { return m_dialog; }

 protected:
  // The window the page hosts: the scheme options.
  virtual CWnd* CreateHosted();
  void DoDataExchange(CDataExchange* pDX) override;
  afx_msg void OnSize(UINT type, int cx, int cy);
  DECLARE_MESSAGE_MAP()
  CWnd* m_dialog = nullptr;
};

// The storey's settings page: the modeless storey options, told the storey (2357) when loading and
// stored (2361) when saving; a refused store fails the exchange.
class NETMOD_API CStoreySettingsView : public CSchemeSettingsView {
  DECLARE_DYNCREATE(CStoreySettingsView)
 public:
  CStoreySettingsView() { m_nIDTemplate = IDD_STOREYSETTINGS; }

 protected:
  // The storey options.
  CWnd* CreateHosted() override;
  void DoDataExchange(CDataExchange* pDX) override;
};

// The printer and paper the preview describes: the device mode's device name, orientation (1 portrait,
// 2 landscape) and form name, and the printer's printable size in device units with its resolution.
struct NETMOD_API CPrinterPaper {
  CString device, form;
  int orientation = 1;
  int width = 0, height = 0, dpiX = 0, dpiY = 0;
};
// The desktop's printer (the PDF printer on A4 portrait); false when none can be read.
NETMOD_API bool ReadPrinterPaper(CPrinterPaper& paper);
// "<device>, <orientation>, <form> (<w> x <h> mm)" as the preview shows it.
NETMOD_API CString PaperText(const CPrinterPaper& paper);

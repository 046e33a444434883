// The print-theme registry of a network module and its print run: the
// themes a module prints or exports, the view that prints them, the export
// into files and the framework's own themes (front page, remarks).
#pragma once

#include <afxwin.h>
#include <corebase/DataTree.h>
#include <corebase/PrintEngine.h>
#include <corebase/PrintInfoData.h>

#include <memory>
#include <vector>

class CComboBox;

// One line of the table of contents.
struct CPrintContentsEntry {
  CString mainThemeTitle;
  CString name;
  int firstPage = 0;
};

class CPrintThemeRegistry {
 public:
  CPrintThemeRegistry() = default;
  CPrintThemeRegistry(const CPrintThemeRegistry&) = delete;
  CPrintThemeRegistry& operator=(const CPrintThemeRegistry&) = delete;

  bool AddMainTheme(const CString& name);
  void RemoveMainTheme(const CString& name);
  // False when a record of that main theme and name exists; else keeps a copy
  // and merges its output formats into the registry's.
  bool AddSubTheme(const PRINTINFO_DATA& record);
  void RemoveSubTheme(const CString& mainKey, const CString& name);

  // Positions are 1-based indexes; 0 after the last.
  CString GetFirstMainTheme(POSITION& pos) const;
  CString GetNextMainTheme(POSITION& pos) const;
  // The first record of that key (any for an empty key); the next record
  // whatever its main theme. Callers stop at the first of another theme.
  PRINTINFO_DATA* GetFirstSubTheme(POSITION& pos, const CString& mainKey) const;
  PRINTINFO_DATA* GetNextSubTheme(POSITION& pos) const;
  const std::vector<std::unique_ptr<PRINTINFO_DATA>>& Records() const { return m_records; }
  const std::vector<CString>& MainThemes() const { return m_mainThemes; }

  int FillOutputCombo(CComboBox* combo) const;
  void SelectOutput(const CString& outputName);
  const CString& getOutputValue() const { return m_outputValue; }
  const CString& getOutputFormats() const { return m_outputFormats; }
  void SetExportPath(const CString& path) { m_exportPath = path; }
  const CString& GetExportPath() const { return m_exportPath; }
  void SetElementHandles(const CStringArray& handles) { m_handles.Copy(handles); }
  const CStringArray& GetElementHandles() const { return m_handles; }
  bool NeedsElementSelection() const;

  void BeginPrinting(CDC* pDC, CPrintInfo* pInfo);
  void PrintPage(CDC* pDC, CPrintInfo* pInfo);
  void EndPrinting(CDC* pDC, CPrintInfo* pInfo);
  // Runs the export functions into the export path (written under a
  // temporary name, renamed when done); false with the reason on failure.
  bool RunExport(CString* why = nullptr);
  const std::vector<CPrintContentsEntry>& Contents() const { return m_contents; }

  int m_printMode = 0;  // 0 print, 1 preview
  int m_firstPage = 1;
  // The most pages a print or export lays out (<= 0: no limit); the pages after it are left out,
  // and a print says so on its cover.
  int m_pageLimit = kDefaultPageLimit;
  static constexpr int kDefaultPageLimit = 20000;
  // The last print reached the limit.
  bool PagesWereCut() const { return m_pagesCut; }

 private:
  int NoteCutOnFrontPage(CDC* pDC, CPrintInfo* pInfo, int pages);

  bool m_pagesCut = false;
  std::vector<CPrintContentsEntry> m_contents;
  // The themes of the report being printed (ticked and applying), asked once at its beginning.
  std::vector<PRINTINFO_DATA*> m_printed;
  std::vector<CString> m_mainThemes;
  std::vector<std::unique_ptr<PRINTINFO_DATA>> m_records;
  CString m_outputFormats;
  CString m_outputValue;
  CString m_exportPath;
  CStringArray m_handles;
};

CPrintThemeRegistry& GetPrintThemeRegistry();

// Splits "VAL|Name;VAL2|Name2;" into its pairs.
struct OutputFormatPair {
  CString value;
  CString name;
};
std::vector<OutputFormatPair> SplitOutputFormats(const CString& formats);

// The print view of the registry's themes.
class CCommonPrintView : public CPrintView {
 public:
  void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) override;
  void OnPrint(CDC* pDC, CPrintInfo* pInfo) override;
  void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo) override;
  // Preview or print; the pages done.
  int StartOutput(BOOL bPreview);
  CDataTree m_data;
};

// The tick variable of a record: the module's prefix + main key + name.
CString ThemeTickVariable(const PRINTINFO_DATA& record);
// The tick the drawing stores for the record; false when it stores none.
bool StoredThemeTick(const PRINTINFO_DATA& record, int& tick);
// Reads the ticks of the applicable records from the drawing.
void LoadThemeTicks();
// The output run of the output dialog: print, preview or export. False when
// nothing was output (cancelled or failed).
bool RunPrintOutput(CWnd* dialog);
// The outputs of a bill of materials: text, Excel, ASD, UGS and GAEB, and the GOST list in the
// regions "RUS" and "UKR" (any case).
CString GetBillOutputFormats();
// The print of the ticked themes into the PDF the print dialog gives, and its first page drawn into
// the PNG `picture` from the same layout, as the preview renders it. False when nothing was printed
// (`printed`, when given, false too) or the picture not written (why: in the batch log).
bool PrintWithFirstPagePicture(const CString& picture, bool* printed = nullptr);
// Under a CPrintBesideScope, where that print answered once laid out: waits for its pages and gives
// out its lines; false when the PDF or the picture was not written (why: in the batch log), true
// also when no print went beside.
bool AwaitPrintWithFirstPagePicture(const CString& picture);
// The drawing's name with folder, without extension, + "_" + key + "_" +
// print language + "_CS_" + product version without dots + "." + output value.
CString BuildExportFileName(const CString& netKey);
// The text export without a dialog; the file written, empty on failure.
CString ExportAsTextFile(const CString& netKey);
// While one lives, a text export of several parts is joined into its file on a thread of its own
// once its parts are written: RunExport answers before the file is there. The thread reads the
// parts and writes the file and its temporary beside it alone (nothing else writes them
// meanwhile). AwaitTextJoin waits for it; so does the scope's end, which drops a failure.
class CTextJoinBesideScope {
 public:
  CTextJoinBesideScope();
  ~CTextJoinBesideScope();
  CTextJoinBesideScope(const CTextJoinBesideScope&) = delete;
  CTextJoinBesideScope& operator=(const CTextJoinBesideScope&) = delete;
};
// Waits for the join RunExport left running (at once when there is none); false when it failed,
// with the reason as RunExport gives it (logged as RunExport logs it).
bool AwaitTextJoin(CString* why = nullptr);
// Whether the user wants export files opened (a user setting).
bool GetOpenExportFileSetting();
void SetOpenExportFileSetting(bool open);

// The framework's themes: the front page and the preliminary remarks.
void PrintFrontPage(CDC* pDC, CPrintInfo* pInfo, const CStringArray& handles, int& pageCount);
// Puts a note that the front page prints below its project data in place while it lives (empty:
// none); the note before comes back at its end.
class CFrontPageNoteScope {
 public:
  explicit CFrontPageNoteScope(const CString& note);
  ~CFrontPageNoteScope();
  CFrontPageNoteScope(const CFrontPageNoteScope&) = delete;
  CFrontPageNoteScope& operator=(const CFrontPageNoteScope&) = delete;

 private:
  CString m_before;
};
void RenderFrontPage(CDC* pDC, CPrintInfo* pInfo, int pageInTheme, int absolutePage);
void ExportFrontPage(const CString& outputValue, const CString& path, const CStringArray& handles, int& pageCounter);
void PrintRemarks(CDC* pDC, CPrintInfo* pInfo, const CStringArray& handles, int& pageCount);
void RenderRemarks(CDC* pDC, CPrintInfo* pInfo, int pageInTheme, int absolutePage);
void ExportRemarks(const CString& outputValue, const CString& path, const CStringArray& handles, int& pageCounter);
bool HasRemarks();
// The print engine and the data tree of one of the module's reports, made on first use under the
// report's family and number and kept until the module is unloaded: one store for every report of
// a module. `rootName` names a data tree made by this call (a later call's is not used).
CPrintEngine* ModuleReportEngine(const wchar_t* family, int number = 0);
CDataTree& ModuleReportData(const wchar_t* family, int number = 0, const wchar_t* rootName = L"");
CPrintEngine* GetFrontPagePrintEngine();
// Points the engine at a layout of the module's "PrintLayouts\" folder (its
// localized variant for the host); false, saying why in the batch log, when
// it is missing or malformed.
bool UseModulePrintLayout(CPrintEngine* engine, const CString& file);
CPrintEngine* GetRemarksPrintEngine();
// Registers both under "Base" ("Allgemeines"), ticked, with the text export;
// not in a host of kind 1.
void RegisterFrameworkPrintThemes();
// The same in any host (a report that asks for its front page).
void AddFrameworkPrintThemes();

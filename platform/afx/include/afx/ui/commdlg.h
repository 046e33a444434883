// Common dialogs: file open/save, folder picker, colour. They ask the
// user-interaction driver instead of showing a window.
#pragma once

#include "afx/ui/dialog.h"
#include "afx/ui/drawbackend.h"

#define OFN_READONLY 0x00000001u
#define OFN_OVERWRITEPROMPT 0x00000002u
#define OFN_HIDEREADONLY 0x00000004u
#define OFN_NOCHANGEDIR 0x00000008u
#define OFN_SHOWHELP 0x00000010u
#define OFN_NOVALIDATE 0x00000100u
#define OFN_ALLOWMULTISELECT 0x00000200u
#define OFN_EXTENSIONDIFFERENT 0x00000400u
#define OFN_PATHMUSTEXIST 0x00000800u
#define OFN_FILEMUSTEXIST 0x00001000u
#define OFN_CREATEPROMPT 0x00002000u
#define OFN_NOREADONLYRETURN 0x00008000u
#define OFN_EXPLORER 0x00080000u
#define OFN_NODEREFERENCELINKS 0x00100000u
#define OFN_ENABLESIZING 0x00800000u
#define OFN_DONTADDTORECENT 0x02000000u
#define OFN_FORCESHOWHIDDEN 0x10000000u

struct OPENFILENAME {
  DWORD lStructSize = sizeof(OPENFILENAME);
  HWND hwndOwner = nullptr;
  LPCTSTR lpstrFilter = nullptr;  // pairs separated by '\0', ending with "\0\0"
  DWORD nFilterIndex = 1;         // 1-based
  LPTSTR lpstrFile = nullptr;
  DWORD nMaxFile = 0;
  LPTSTR lpstrFileTitle = nullptr;
  DWORD nMaxFileTitle = 0;
  LPCTSTR lpstrInitialDir = nullptr;
  LPCTSTR lpstrTitle = nullptr;
  DWORD Flags = 0;
  WORD nFileOffset = 0;
  WORD nFileExtension = 0;
  LPCTSTR lpstrDefExt = nullptr;
};

// Base of the common dialogs; they have no template and ask the interaction
// driver.
class CCommonDialog : public CDialog {
  DECLARE_DYNAMIC(CCommonDialog)
 public:
  explicit CCommonDialog(CWnd* pParentWnd) : CDialog() { m_pParentWnd = pParentWnd; }
};

// File open or save dialog: one or several paths chosen through the driver.
class CFileDialog : public CCommonDialog {
  DECLARE_DYNAMIC(CFileDialog)
 public:
  // lpszFilter in the MFC form "Text (*.txt)|*.txt|All files (*.*)|*.*||".
  explicit CFileDialog(BOOL bOpenFileDialog, LPCTSTR lpszDefExt = nullptr, LPCTSTR lpszFileName = nullptr,
                       DWORD dwFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, LPCTSTR lpszFilter = nullptr,
                       CWnd* pParentWnd = nullptr, DWORD dwSize = 0, BOOL bVistaStyle = TRUE);
  ~CFileDialog() override = default;

  // Asks the driver for a path. The default extension is appended to a
  // name without one; with OFN_FILEMUSTEXIST a missing file, with
  // OFN_OVERWRITEPROMPT an existing one are questioned as the platform does.
  INT_PTR DoModal() override;

  CString GetPathName() const { return m_strPath; }
  CString GetFileName() const;
  CString GetFileExt() const;
  CString GetFileTitle() const;
  CString GetFolderPath() const;
  BOOL GetReadOnlyPref() const { return (m_ofn.Flags & OFN_READONLY) != 0; }
  // Multiple selection: every chosen path.
  POSITION GetStartPosition() const;
  CString GetNextPathName(POSITION& pos) const;

  // What the request is, for the driver.
  BOOL IsOpenDialog() const { return m_bOpenFileDialog; }
  CString GetDefExt() const { return m_strDefExt; }
  CString GetInitialFileName() const { return m_strInitialFile; }
  CString GetInitialFolder() const;
  CString GetTitle() const;
  // The filter as (description, patterns) pairs.
  std::vector<std::pair<CString, CString>> GetFilters() const;

  OPENFILENAME m_ofn;

  // Called by the driver with the chosen paths (one unless multiple
  // selection is allowed).
  void SetResult(const std::vector<CString>& paths);

 protected:
  BOOL m_bOpenFileDialog;
  CString m_strDefExt;
  CString m_strInitialFile;
  CString m_strFilter;  // '\0'-separated, as m_ofn.lpstrFilter points to it
  CString m_strPath;
  std::vector<CString> m_paths;
};

// Folder dialog: a folder chosen through the driver.
class CFolderPickerDialog : public CCommonDialog {
  DECLARE_DYNAMIC(CFolderPickerDialog)
 public:
  explicit CFolderPickerDialog(LPCTSTR lpszFolder = nullptr, DWORD dwFlags = 0, CWnd* pParentWnd = nullptr,
                               DWORD dwSize = 0, BOOL fNonFileSystemFolders = FALSE);
  INT_PTR DoModal() override;
  CString GetPathName() const { return m_strPath; }
  CString GetFolderPath() const { return m_strPath; }
  CString GetInitialFolder() const { return m_strInitial; }
  CString m_strTitle;
  OPENFILENAME m_ofn;

 protected:
  CString m_strInitial;
  CString m_strPath;
};

#define CC_RGBINIT 0x00000001u
#define CC_FULLOPEN 0x00000002u
#define CC_ANYCOLOR 0x00000100u

// Colour dialog: a colour chosen through the driver.
class CColorDialog : public CCommonDialog {
  DECLARE_DYNAMIC(CColorDialog)
 public:
  explicit CColorDialog(COLORREF clrInit = 0, DWORD dwFlags = 0, CWnd* pParentWnd = nullptr);
  INT_PTR DoModal() override;
  COLORREF GetColor() const { return m_color; }
  void SetCurrentColor(COLORREF clr) { m_color = clr; }

 protected:
  COLORREF m_color;
};

#define PD_ALLPAGES 0x00000000u
#define PD_SELECTION 0x00000001u
#define PD_PAGENUMS 0x00000002u
#define PD_NOSELECTION 0x00000004u
#define PD_NOPAGENUMS 0x00000008u
#define PD_RETURNDC 0x00000100u
#define PD_RETURNDEFAULT 0x00000400u
#define PD_USEDEVMODECOPIES 0x00040000u
#define PD_HIDEPRINTTOFILE 0x00100000u

struct PRINTDLG {
  DWORD lStructSize = sizeof(PRINTDLG);
  HWND hwndOwner = nullptr;
  DWORD Flags = 0;
  WORD nFromPage = 1;
  WORD nToPage = 0xFFFF;
  WORD nMinPage = 1;
  WORD nMaxPage = 0xFFFF;
  WORD nCopies = 1;
};

// Print dialog. The only printer is a PDF file: the dialog asks the driver
// for its path (a batch run takes a preset one, else it is cancelled and
// logged). Every page of a job goes into that one file.
class CPrintDialog : public CCommonDialog {
  DECLARE_DYNAMIC(CPrintDialog)
 public:
  explicit CPrintDialog(BOOL bPrintSetupOnly,
                        DWORD dwFlags = PD_ALLPAGES | PD_USEDEVMODECOPIES | PD_NOPAGENUMS | PD_HIDEPRINTTOFILE |
                                        PD_NOSELECTION,
                        CWnd* pParentWnd = nullptr);
  INT_PTR DoModal() override;
  // Takes the default printer without asking (the PDF printer is always there).
  BOOL GetDefaults() {
    m_pd.Flags |= PD_RETURNDEFAULT;
    return TRUE;
  }

  // The PDF file chosen.
  CString GetPathName() const { return m_strPath; }
  CString GetDeviceName() const { return L"PDF"; }
  BOOL PrintAll() const { return (m_pd.Flags & (PD_SELECTION | PD_PAGENUMS)) == 0; }
  BOOL PrintRange() const { return (m_pd.Flags & PD_PAGENUMS) != 0; }
  int GetFromPage() const { return PrintRange() ? m_pd.nFromPage : -1; }
  int GetToPage() const { return PrintRange() ? m_pd.nToPage : -1; }
  int GetCopies() const { return m_pd.nCopies; }
  BOOL IsPrintSetupOnly() const { return m_bPrintSetupOnly; }

  // What a print job draws into: the chosen PDF, A4 portrait at kUnitsPerInch
  // device units to the inch.
  static constexpr int kUnitsPerInch = 600;
  CDrawTarget GetPrintTarget() const;
  // A4 portrait in device units of kUnitsPerInch (210 mm x 297 mm).
  static CSize GetA4Size();

  PRINTDLG m_pd;

 protected:
  BOOL m_bPrintSetupOnly;
  CString m_strPath;
};

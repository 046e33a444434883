// File, folder and colour dialogs through the interaction driver.
#include <filesystem>

#include "ui/native.h"

namespace {

// ReverseFind gives -1 for an absent character, so the larger index is the last separator of
// either kind. With no separator the result is -1, and callers that add 1 start the file name at
// 0.
int LastSeparator(const CString& path) { return std::max(path.ReverseFind(L'\\'), path.ReverseFind(L'/')); }

// The error_code overload returns false when the query itself fails, so such a path counts as
// missing and nothing is thrown.
bool Exists(const CString& path) {
  CString p = path;
  p.Replace(L'\\', L'/');
  std::error_code ec;
  return std::filesystem::exists(std::filesystem::path(p.ToUtf8()), ec);
}

}  // namespace

IMPLEMENT_DYNAMIC(CCommonDialog, CDialog)
IMPLEMENT_DYNAMIC(CFileDialog, CCommonDialog)
IMPLEMENT_DYNAMIC(CFolderPickerDialog, CCommonDialog)
IMPLEMENT_DYNAMIC(CColorDialog, CCommonDialog)
IMPLEMENT_DYNAMIC(CPrintDialog, CCommonDialog)

CFileDialog::CFileDialog(BOOL bOpenFileDialog, LPCTSTR lpszDefExt, LPCTSTR lpszFileName, DWORD dwFlags,
                         LPCTSTR lpszFilter, CWnd* pParentWnd, DWORD, BOOL)
    : CCommonDialog(pParentWnd),
      m_bOpenFileDialog(bOpenFileDialog),
      m_strDefExt(lpszDefExt ? lpszDefExt : L""),
      m_strInitialFile(lpszFileName ? lpszFileName : L"") {
  // "a|b|c|d||" becomes "a\0b\0c\0d\0\0".
  if (lpszFilter) {
    m_strFilter = lpszFilter;
    m_strFilter.Replace(L'|', L'\0');
    m_strFilter += L'\0';  // two terminators end the list in any case
    m_strFilter += L'\0';
  }
  m_ofn.Flags = dwFlags;
  m_ofn.hwndOwner = pParentWnd ? pParentWnd->m_hWnd : nullptr;
  // m_ofn holds bare pointers into the member strings, so these must stay unchanged while it is in
  // use.
  m_ofn.lpstrFilter = lpszFilter ? m_strFilter.GetString() : nullptr;
  m_ofn.lpstrDefExt = lpszDefExt ? m_strDefExt.GetString() : nullptr;
}

// Walks the list in pairs: each CString copy stops at a terminator, and its length plus 1 steps
// over it. "Text\0*.txt\0\0" gives the pair Text and *.txt, then the empty string ends the loop.
std::vector<std::pair<CString, CString>> CFileDialog::GetFilters() const {
  std::vector<std::pair<CString, CString>> out;
  LPCTSTR p = m_ofn.lpstrFilter;
  while (p && *p) {
    CString desc(p);
    p += desc.GetLength() + 1;
    CString pattern(p);
    p += pattern.GetLength() + 1;
    out.emplace_back(desc, pattern);
  }
  return out;
}

CString CFileDialog::GetInitialFolder() const {
  return m_ofn.lpstrInitialDir ? CString(m_ofn.lpstrInitialDir) : CString();
}
CString CFileDialog::GetTitle() const { return m_ofn.lpstrTitle ? CString(m_ofn.lpstrTitle) : CString(); }

// Stores the paths and mirrors the first into the caller's buffer, if there is one. DoModal passes
// an empty list to clear the result on cancel.
void CFileDialog::SetResult(const std::vector<CString>& paths) {
  m_paths.clear();
  for (CString p : paths) {
    // A name without extension gets the default one.
    int sep = LastSeparator(p);
    // The dot is sought after the last separator, so one in a folder name does not count: with
    // "txt" as default, "a.b/c" becomes "a.b/c.txt".
    if (!m_strDefExt.IsEmpty() && p.Mid(sep + 1).Find(L'.') < 0) p += L"." + m_strDefExt;
    m_paths.push_back(p);
  }
  m_strPath = m_paths.empty() ? CString() : m_paths.front();
  if (m_ofn.lpstrFile && m_ofn.nMaxFile > 0) {
    // One place is kept for the terminator: with nMaxFile 8, a path of 12 characters is cut to 7.
    // m_strPath keeps the whole path.
    int n = std::min(m_strPath.GetLength(), int(m_ofn.nMaxFile) - 1);
    std::copy(m_strPath.GetString(), m_strPath.GetString() + n, m_ofn.lpstrFile);
    m_ofn.lpstrFile[n] = 0;
  }
  m_ofn.nFileOffset = WORD(LastSeparator(m_strPath) + 1);
}

// Asks the driver again until the choice passes the checks or the driver gives none. Each round
// replaces the stored paths, so cancelling after a refusal leaves no path behind.
INT_PTR CFileDialog::DoModal() {
  CUserInteractionDriver* driver = AfxGetUserInteractionDriver();
  for (;;) {
    std::vector<CString> paths;
    if (!driver->ChooseFile(*this, paths) || paths.empty()) {
      SetResult({});
      return IDCANCEL;
    }
    if (!(m_ofn.Flags & OFN_ALLOWMULTISELECT)) paths.resize(1);
    SetResult(paths);
    HWND owner = m_pParentWnd ? m_pParentWnd->m_hWnd : nullptr;
    LPCTSTR caption = m_bOpenFileDialog ? L"Öffnen" : L"Speichern unter";
    bool retry = false;
    // The checks run on m_paths, not on the driver's list, because SetResult may have added the
    // default extension. One refused path sends the whole choice back.
    for (const CString& p : m_paths) {
      if (m_bOpenFileDialog && (m_ofn.Flags & OFN_FILEMUSTEXIST) && !Exists(p)) {
        ::MessageBox(
            owner,
            p + L"\nDie Datei wurde nicht gefunden.\nÜberprüfen Sie den Dateinamen, und wiederholen Sie den Vorgang.",
            caption, MB_OK | MB_ICONWARNING);
        retry = true;
        break;
      }
      if (!m_bOpenFileDialog && (m_ofn.Flags & OFN_OVERWRITEPROMPT) && Exists(p)) {
        if (::MessageBox(owner, p + L" ist bereits vorhanden.\nMöchten Sie sie ersetzen?",
                         L"Speichern unter bestätigen", MB_YESNO | MB_ICONWARNING) != IDYES) {
          retry = true;
          break;
        }
      }
    }
    if (!retry) return IDOK;
  }
}

CString CFileDialog::GetFileName() const { return m_strPath.Mid(LastSeparator(m_strPath) + 1); }
// The last dot divides the name: "a.tar.gz" has the extension "gz" and the title "a.tar".
CString CFileDialog::GetFileExt() const {
  CString name = GetFileName();
  int dot = name.ReverseFind(L'.');
  return dot < 0 ? CString() : name.Mid(dot + 1);
}
CString CFileDialog::GetFileTitle() const {
  CString name = GetFileName();
  int dot = name.ReverseFind(L'.');
  return dot < 0 ? name : name.Left(dot);
}
CString CFileDialog::GetFolderPath() const {
  int sep = LastSeparator(m_strPath);
  return sep < 0 ? CString() : m_strPath.Left(sep);
}
// A POSITION here is the path's index plus 1, not an address, so that index 0 differs from the
// null that marks the end.
POSITION CFileDialog::GetStartPosition() const {
  return m_paths.empty() ? nullptr : reinterpret_cast<POSITION>(static_cast<uintptr_t>(1));
}
// With two paths the positions run 1, 2, null. A null position wraps round to the largest size_t,
// fails the range check and gives an empty string.
CString CFileDialog::GetNextPathName(POSITION& pos) const {
  size_t i = reinterpret_cast<uintptr_t>(pos) - 1;
  if (i >= m_paths.size()) {
    pos = nullptr;
    return CString();
  }
  pos = i + 1 < m_paths.size() ? reinterpret_cast<POSITION>(static_cast<uintptr_t>(i + 2)) : nullptr;
  return m_paths[i];
}

CFolderPickerDialog::CFolderPickerDialog(LPCTSTR lpszFolder, DWORD dwFlags, CWnd* pParentWnd, DWORD, BOOL)
    : CCommonDialog(pParentWnd), m_strInitial(lpszFolder ? lpszFolder : L"") {
  m_ofn.Flags = dwFlags;
  m_ofn.lpstrInitialDir = m_strInitial.GetString();
}
INT_PTR CFolderPickerDialog::DoModal() {
  CString path;
  if (!AfxGetUserInteractionDriver()->ChooseFolder(*this, path)) {
    m_strPath.Empty();
    return IDCANCEL;
  }
  // Trailing separators go, but a lone "/" and a drive root such as "C:\" keep theirs, as without
  // it they would name something else.
  while (path.GetLength() > 1 && (path.Right(1) == L"\\" || path.Right(1) == L"/") &&
         !(path.GetLength() == 3 && path[1] == L':'))
    path.Truncate(path.GetLength() - 1);
  m_strPath = path;
  return IDOK;
}

CColorDialog::CColorDialog(COLORREF clrInit, DWORD, CWnd* pParentWnd) : CCommonDialog(pParentWnd), m_color(clrInit) {}
INT_PTR CColorDialog::DoModal() {
  // The driver works on a copy, so a cancelled dialog leaves m_color as it was.
  COLORREF c = m_color;
  if (!AfxGetUserInteractionDriver()->ChooseColor(*this, c)) return IDCANCEL;
  m_color = c;
  return IDOK;
}

// ---- print dialog

CPrintDialog::CPrintDialog(BOOL bPrintSetupOnly, DWORD dwFlags, CWnd* pParentWnd)
    : CCommonDialog(pParentWnd), m_bPrintSetupOnly(bPrintSetupOnly) {
  m_pd.Flags = dwFlags;
  m_pd.hwndOwner = pParentWnd ? pParentWnd->m_hWnd : nullptr;
}

INT_PTR CPrintDialog::DoModal() {
  CString path;
  // An empty path counts as a cancel, and m_strPath then keeps its former value.
  if (!AfxGetUserInteractionDriver()->ChoosePrintFile(*this, path) || path.IsEmpty()) return IDCANCEL;
  m_strPath = path;
  return IDOK;
}

CSize CPrintDialog::GetA4Size() {
  // 210 mm x 297 mm; 25.4 mm to the inch.
  return CSize(int(210.0 / 25.4 * kUnitsPerInch + 0.5), int(297.0 / 25.4 * kUnitsPerInch + 0.5));
}

// Takes the path that DoModal stored, so call it after IDOK. Width and height are in the units
// that unitsPerInch states; change them together.
CDrawTarget CPrintDialog::GetPrintTarget() const {
  const CSize a4 = GetA4Size();
  CDrawTarget t;
  t.kind = CDrawTargetKind::Pdf;
  t.path = m_strPath;
  t.width = a4.cx;
  t.height = a4.cy;
  t.unitsPerInch = kUnitsPerInch;
  return t;
}

/*
 * Lets the user pick one file of a folder and opens it. showFolder runs the dialog: OnInitDialog
 * fills m_files and the list box through Documents, and OnOK turns the selected row into the full
 * path m_chosen. Only after DoModal has returned does showFolder hand that path to the interaction
 * driver. The rows and m_files share one order, which the index lookup in OnOK relies on.
 */
#include "DocBrowser.h"

#include <afx/path.h>
#include <afx/ui/driver.h>

#include "DeskText.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace {

void RegisterDialogs(HINSTANCE h) {
  CDialogTemplate t(vxDokumentenAnzeige::IDD, L"", 240, 160);
  // No LBS_SORT here: a list box that sorts by itself could order the rows differently from
  // m_files.
  t.ListBox(vxDokumentenAnzeige::kList, CRect(4, 4, 236, 136), LBS_NOTIFY | WS_VSCROLL)
      .DefPushButton(IDOK, L"Öffnen", CRect(130, 140, 180, 154))
      .PushButton(IDCANCEL, L"Abbrechen", CRect(186, 140, 236, 154));
  AfxRegisterDialogTemplate(h, t);
}
AFX_UI_RESOURCES(RegisterDialogs);

// Lets folder and file name be joined directly later. An empty folder stays empty and does not
// become the root "\".
CString WithSlash(const CString& folder) {
  return folder.IsEmpty() || folder.Right(1) == L"\\" ? folder : folder + L"\\";
}

}  // namespace

BEGIN_MESSAGE_MAP(vxDokumentenAnzeige, CDialog)
ON_LBN_DBLCLK(vxDokumentenAnzeige::kList, &vxDokumentenAnzeige::OnDoubleClick)
END_MESSAGE_MAP()

vxDokumentenAnzeige::vxDokumentenAnzeige(CWnd* parent, const CString& title, const CString& folder,
                                         const CString& pattern)
    : CDialog(IDD, parent), m_title(title), m_folder(WithSlash(folder)), m_pattern(pattern) {}

bool vxDokumentenAnzeige::FolderExists(const CString& folder) {
  std::error_code ec;
  return !folder.IsEmpty() && std::filesystem::is_directory(AfxNativePath(folder), ec);
}

std::vector<CString> vxDokumentenAnzeige::Documents(const CString& folder, const CString& pattern) {
  std::vector<CString> out;
  std::error_code ec;
  const CString p = pattern.IsEmpty() ? CString(L"*.*") : pattern;
  // With the error code a missing or unreadable folder gives an empty list instead of an
  // exception.
  for (const auto& f : std::filesystem::directory_iterator(AfxNativePath(WithSlash(folder)), ec)) {
    if (!f.is_regular_file(ec)) continue;
    const CString name = AfxWindowsPath(f.path().filename().string());
    // "*.*" takes names without a dot too.
    if (afx::WildcardMatch(p, name)) out.push_back(name);
  }
  std::sort(out.begin(), out.end(), [](const CString& a, const CString& b) { return a.CompareNoCase(b) < 0; });
  return out;
}

bool vxDokumentenAnzeige::showFolder(CWnd* parent, const CString& title, const CString& folder,
                                     const CString& pattern) {
  vxDokumentenAnzeige dlg(parent, title, folder, pattern);
  if (dlg.DoModal() != IDOK || dlg.m_chosen.IsEmpty()) return false;
  return AfxGetUserInteractionDriver()->OpenWrittenFile(dlg.m_chosen, CString()) != FALSE;
}

bool vxDokumentenAnzeige::showTutorials(CWnd* parent, const CString& folder) {
  return showFolder(parent, DeskText(L"Schulungsvideos"), folder, L"*.*");
}

BOOL vxDokumentenAnzeige::OnInitDialog() {
  CDialog::OnInitDialog();
  SetWindowText(m_title);
  m_list.SubclassDlgItem(kList, this);
  m_files = Documents(m_folder, m_pattern);
  for (const CString& f : m_files) m_list.AddString(f);
  if (!m_files.empty()) m_list.SetCurSel(0);
  return TRUE;
}

void vxDokumentenAnzeige::OnOK() {
  const int at = m_list.GetCurSel();
  // Without a selection GetCurSel is negative and m_chosen becomes empty, which showFolder answers
  // with false.
  m_chosen = at >= 0 && at < static_cast<int>(m_files.size()) ? m_folder + m_files[static_cast<size_t>(at)] : CString();
  CDialog::OnOK();
}

/*
 * Shows the files in the user's customisation folder and opens the one picked. DoModal collects
 * the list before any window exists, so that after an update with nothing customised the dialog
 * does not appear at all. OnInitDialog then fills the list box from that same m_files, and OnOK
 * uses the selected row as an index into it, so rows and vector must stay in step. The dialog's
 * template is built in code, and its German texts go through the translation module when it is set
 * up.
 */
#include "coreext/UserStandardsManagerDlg.h"

#include <corebase/Revision.h>

#include <afx/path.h>
#include <afx/ui/driver.h>
#include <corebase/DllModule.h>
#include <corebase/RegUtil.h>

#include <algorithm>
#include <filesystem>
#include <system_error>

#include <afx/module.h>
#include <corebase/Translation.h>

namespace {

CString CoreExtText(const wchar_t* german) {
  // Looked up once, on the first call. Without a module the German text itself is shown.
  static CTranslationModule* s_module =
      CTranslationManager::GetInstance().AddModule(AfxGetStaticModuleState()->m_hCurrentInstanceHandle);
  return s_module ? s_module->TranslateText(german) : CString(german);
}

void RegisterDialogs(HINSTANCE h) {
  CDialogTemplate t(CUserStandardsManagerDlg::IDD, L"Benutzeranpassungen", 260, 170);
  t.LText(CUserStandardsManagerDlg::kFolder, L"", CRect(4, 4, 256, 24))
      .ListBox(CUserStandardsManagerDlg::kList, CRect(4, 28, 256, 146), LBS_NOTIFY | WS_VSCROLL)
      .DefPushButton(IDOK, L"Öffnen", CRect(150, 150, 200, 164))
      .PushButton(IDCANCEL, L"Schließen", CRect(206, 150, 256, 164));
  AfxRegisterDialogTemplate(h, t);
}
AFX_UI_RESOURCES(RegisterDialogs);

}  // namespace

BEGIN_MESSAGE_MAP(CUserStandardsManagerDlg, CDialogExt)
ON_LBN_DBLCLK(CUserStandardsManagerDlg::kList, &CUserStandardsManagerDlg::OnDoubleClick)
END_MESSAGE_MAP()

CUserStandardsManagerDlg::CUserStandardsManagerDlg(const CString& revisionFile, bool afterUpdate, CWnd* parent)
    : CDialogExt(IDD, parent), m_revisionFile(revisionFile), m_afterUpdate(afterUpdate), m_folder(Folder()) {
  SetRegistryPath(CRegUtil::getSettingsKey(), L"UserStandardsManagerDlg_WndPos");
}

CString CUserStandardsManagerDlg::Folder() { return CDllModule().Get(CDllModule::eUserStandards); }

std::vector<CString> CUserStandardsManagerDlg::Customisations(const CString& folder) {
  namespace fs = std::filesystem;
  std::vector<CString> out;
  std::error_code ec;
  const fs::path base = AfxNativePath(folder);
  // With the error_code forms a folder that is missing or cannot be read gives an empty list
  // instead of an exception. An error while stepping on ends the walk with the files found so far.
  for (fs::recursive_directory_iterator it(base, fs::directory_options::skip_permission_denied, ec), end;
       !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    out.push_back(AfxWindowsPath(it->path().lexically_relative(base).string()));
  }
  // Directory order is unspecified, so the paths are sorted, without regard to case.
  std::sort(out.begin(), out.end(), [](const CString& a, const CString& b) { return a.CompareNoCase(b) < 0; });
  return out;
}

INT_PTR CUserStandardsManagerDlg::DoModal() {
  m_files = Customisations(m_folder);
  // IDCANCEL stands for "nothing to show" here, the same result as when the user closes the
  // dialog.
  if (m_afterUpdate && m_files.empty()) return IDCANCEL;
  return CDialogExt::DoModal();
}

BOOL CUserStandardsManagerDlg::OnInitDialog() {
  CDialogExt::OnInitDialog();
  SetWindowText(CoreExtText(L"Benutzeranpassungen verwalten"));
  CString head = m_folder;
  if (const CString revision = ReadRevision(m_revisionFile); !revision.IsEmpty())
    head += L"\r\n" + CoreExtText(L"Programmstand: ") + revision;
  SetDlgItemText(kFolder, head);
  m_list.SubclassDlgItem(kList, this);
  // The list box has no LBS_SORT style, so AddString appends and row i is m_files[i]. A sorted box
  // would make OnOK open the wrong file.
  for (const CString& f : m_files) m_list.AddString(f);
  if (!m_files.empty()) m_list.SetCurSel(0);
  RestorePosition(0);
  return TRUE;
}

void CUserStandardsManagerDlg::OnOK() {
  const int at = m_list.GetCurSel();
  // GetCurSel gives LB_ERR, which is -1, when nothing is selected; the dialog then closes without
  // opening a file.
  if (at >= 0 && at < static_cast<int>(m_files.size())) {
    // Folder and name are simply put together, so m_folder has to end with a separator.
    m_opened = m_folder + m_files[static_cast<size_t>(at)];
    AfxGetUserInteractionDriver()->OpenWrittenFile(m_opened, CString());
  }
  CDialogExt::OnOK();
}

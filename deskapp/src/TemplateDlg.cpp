#include "TemplateDlg.h"

#include <afx/path.h>
#include <calcbase/calcbase.h>
#include <corebase/DataTree.h>
#include <corebase/Localizer.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <system_error>

namespace {

void RegisterDialogs(HINSTANCE h) {
  CDialogTemplate t(CVorlagenDlg::IDD, L"Vorlage wählen", 200, 130);
  t.ListBox(CVorlagenDlg::kList, CRect(4, 4, 196, 106), LBS_NOTIFY | LBS_SORT | WS_VSCROLL)
      .DefPushButton(IDOK, L"OK", CRect(146, 110, 196, 124));
  AfxRegisterDialogTemplate(h, t);
}
AFX_UI_RESOURCES(RegisterDialogs);

// The title of a file path: the name without its extension.
CString FileTitle(const CString& path) {
  const int slash = path.ReverseFind(L'\\');
  CString name = slash >= 0 ? path.Mid(slash + 1) : path;
  const int dot = name.ReverseFind(L'.');
  return dot > 0 ? name.Left(dot) : name;
}

// The extension with its leading dot.
CString Dotted(const CString& extension) {
  return extension.IsEmpty() || extension[0] == L'.' ? extension : L"." + extension;
}

}  // namespace

BEGIN_MESSAGE_MAP(CVorlagenDlg, CDialog)
ON_LBN_SELCHANGE(CVorlagenDlg::kList, &CVorlagenDlg::OnSelChange)
ON_LBN_DBLCLK(CVorlagenDlg::kList, &CVorlagenDlg::OnDoubleClick)
END_MESSAGE_MAP()

CVorlagenDlg::CVorlagenDlg(CWnd* pParent) : CDialog(IDD, pParent) {}

CString CVorlagenDlg::TemplateFolder() {
  CString folder = htGlobalData.dataFolder;
  folder.Replace(L'/', L'\\');
  if (!folder.IsEmpty() && folder.Right(1) != L"\\") folder += L"\\";
  folder += L"User-Standards\\Templates\\";
  std::error_code ec;
  const bool exists = std::filesystem::is_directory(AfxNativePath(folder), ec);
  CString localised = CLocalizer::instance()->GetLocalizedFile(folder, exists ? 0 : 1);
  if (!localised.IsEmpty() && localised.Right(1) != L"\\") localised += L"\\";
  return localised;
}

CString CVorlagenDlg::DefaultTemplate(const CString& extension) {
  return CLocalizer::instance()->GetLocalizedFileEx(TemplateFolder() + L"Standard" + Dotted(extension), 1, 0, 1, 0);
}

std::vector<CVorlagenDlg::Entry> CVorlagenDlg::FindTemplates(const CString& extension) {
  std::vector<Entry> out;
  const CString folder = TemplateFolder();
  std::error_code ec;
  std::vector<std::filesystem::path> files;
  for (const auto& f : std::filesystem::directory_iterator(AfxNativePath(folder), ec))
    if (f.is_regular_file(ec)) files.push_back(f.path());
  std::sort(files.begin(), files.end());
  for (const auto& f : files) {
    const CString name = AfxWindowsPath(f.filename().string());
    const int dot = name.ReverseFind(L'.');
    if (dot < 0 || name.Mid(dot).CompareNoCase(Dotted(extension)) != 0) continue;
    const CString path = folder + name;
    const CString title = FileTitle(path);
    if (title.IsEmpty() || title == L".") continue;
    CString shown = title;
    // A template that reads as a data tree is listed by its project name.
    std::unique_ptr<CNode> tree(TreeItems::ReadFromFile(path, 1));
    if (tree) {
      const CString own = tree->GetStrLeafValue(nullptr, L"ProEl", 1, L':');
      if (!own.IsEmpty() && own.CompareNoCase(L"Standard") != 0 && own.CompareNoCase(L"Unbenannt") != 0) shown = own;
    }
    out.push_back({shown, path});
  }
  return out;
}

bool CVorlagenDlg::Choose(CWnd* parent, const CString& extension, CString& path) {
  path.Empty();
  if (FindTemplates(extension).size() < 2) return true;
  CVorlagenDlg dlg(parent);
  dlg.m_extension = extension;
  dlg.m_autoChoice = CLocalizer::instance()->GetEditionName() == L"TessaplanSmart";
  if (dlg.DoModal() != IDOK) return false;
  path = dlg.m_chosen;
  return true;
}

BOOL CVorlagenDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  m_list.SubclassDlgItem(kList, this);
  m_entries = FindTemplates(m_extension);
  if (m_entries.size() < 2) {
    EndDialog(IDOK);
    return TRUE;
  }
  const CString preferred = DefaultTemplate(m_extension);
  for (size_t i = 0; i < m_entries.size(); ++i) {
    const int at = m_list.AddString(m_entries[i].name);
    m_list.SetItemData(at, i);
  }
  int preselected = -1;
  for (int i = 0; i < m_list.GetCount() && preselected < 0; ++i)
    if (m_entries[m_list.GetItemData(i)].path.CompareNoCase(preferred) == 0) preselected = i;
  if (m_autoChoice) {
    m_autoChoice = false;
    int chosen = preselected;
    for (int i = 0; i < m_list.GetCount() && chosen < 0; ++i) {
      CString text;
      m_list.GetText(i, text);
      if (text.Left(8).CompareNoCase(L"standard") == 0) chosen = i;
    }
    if (chosen >= 0) {
      m_list.SetCurSel(chosen);
      OnSelChange();
      EndDialog(IDOK);
    }
    return TRUE;
  }
  m_list.SetCurSel(preselected >= 0 ? preselected : 0);
  OnSelChange();
  return TRUE;
}

void CVorlagenDlg::OnSelChange() {
  const int at = m_list.GetCurSel();
  if (at >= 0) m_chosen = m_entries[m_list.GetItemData(at)].path;
}

void CVorlagenDlg::OnDoubleClick() {
  OnSelChange();
  EndDialog(IDOK);
}

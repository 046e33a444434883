#include "ColorDlg.h"

#include <calcbase/VisualManager.h>
#include <corebase/RegUtil.h>

#include "DeskText.h"

namespace {

void RegisterDialogs(HINSTANCE h) {
  CDialogTemplate t(CColorPropertyDlg::IDD, L"Farbeinstellungen", 240, 200);
  t.LText(CColorPropertyDlg::kPlaceholder, L"", CRect(4, 4, 236, 174))
      .PushButton(CColorPropertyDlg::kSave, L"Speichern", CRect(4, 180, 64, 194))
      .DefPushButton(IDOK, L"OK", CRect(126, 180, 176, 194))
      .PushButton(IDCANCEL, L"Abbrechen", CRect(182, 180, 236, 194));
  AfxRegisterDialogTemplate(h, t);
}
AFX_UI_RESOURCES(RegisterDialogs);

struct Group {
  const wchar_t* name;
  int first, last;  // colour indices of the visual manager
};
constexpr Group kGroups[] = {{L"Kopfband", 0, 1}, {L"Seitenknöpfe", 2, CHtVisualManager::kColorKeys - 1}};

}  // namespace

BEGIN_MESSAGE_MAP(CColorPropertyDlg, CDialogExt)
ON_REGISTERED_MESSAGE(AFX_WM_PROPERTY_CHANGED, &CColorPropertyDlg::OnPropertyChanged)
ON_BN_CLICKED(CColorPropertyDlg::kSave, &CColorPropertyDlg::OnSave)
END_MESSAGE_MAP()

CColorPropertyDlg::CColorPropertyDlg(CWnd* pParent) : CDialogExt(IDD, pParent) {}

CString CColorPropertyDlg::ExpandValueName(const CString& property) {
  CString name;
  name.Format(L"CColorPropertyDlg-%s-Expand", property.GetString());
  return name;
}

BOOL CColorPropertyDlg::OnInitDialog() {
  CDialogExt::OnInitDialog();
  CRect place(0, 0, 0, 0);
  if (CWnd* placeholder = GetDlgItem(kPlaceholder)) {
    placeholder->GetWindowRect(&place);
    ScreenToClient(&place);
    placeholder->ShowWindow(SW_HIDE);
  }
  m_grid.Create(WS_CHILD | WS_VISIBLE, place, this, kGrid);
  m_grid.EnableDescriptionArea();
  m_grid.SetVSDotNetLook();
  m_grid.MarkModifiedProperties();
  if (CHtVisualManager* look = CHtVisualManager::Get())
    for (const Group& g : kGroups) {
      auto* group = new CMFCPropertyGridProperty(DeskText(g.name));
      for (int i = g.first; i <= g.last; ++i)
        group->AddSubItem(new CMFCPropertyGridColorProperty(CString(CHtVisualManager::ColorKey(i)), look->GetColor(i),
                                                            static_cast<DWORD_PTR>(i)));
      m_grid.AddProperty(group);
    }
  LoadExpandedStates();
  return TRUE;
}

void CColorPropertyDlg::LoadExpandedStates() {
  const CString key = CRegUtil::getSettingsKey();
  for (int i = 0; i < m_grid.GetPropertyCount(); ++i) {
    CMFCPropertyGridProperty* p = m_grid.GetProperty(i);
    int open = 0;
    if (CRegUtil::GetProfileIntCurUser(key, ExpandValueName(p->GetName()), open)) p->Expand(open != 0);
  }
}

void CColorPropertyDlg::SaveExpandedStates() {
  const CString key = CRegUtil::getSettingsKey();
  for (int i = 0; i < m_grid.GetPropertyCount(); ++i) {
    CMFCPropertyGridProperty* p = m_grid.GetProperty(i);
    CRegUtil::WriteProfileIntCurUser(key, ExpandValueName(p->GetName()), p->IsExpanded() ? 1 : 0);
  }
}

void CColorPropertyDlg::DoDataExchange(CDataExchange* pDX) {
  CDialogExt::DoDataExchange(pDX);
  if (pDX->m_bSaveAndValidate) SaveExpandedStates();
}

LRESULT CColorPropertyDlg::OnPropertyChanged(WPARAM, LPARAM lParam) {
  auto* p = dynamic_cast<CMFCPropertyGridColorProperty*>(reinterpret_cast<CMFCPropertyGridProperty*>(lParam));
  CHtVisualManager* look = CHtVisualManager::Get();
  if (!p || !look) return 0;
  look->SetColor(static_cast<int>(p->GetData()), p->GetColor());
  if (CWnd* main = AfxGetMainWnd()) main->RedrawWindow();
  return 1;
}

void CColorPropertyDlg::OnSave() {
  CHtVisualManager* look = CHtVisualManager::Get();
  if (look && !look->SaveStyle())
    AfxMessageBox(DeskText(L"Die Farben konnten nicht gespeichert werden: ") + look->GetStyleFile(),
                  MB_OK | MB_ICONEXCLAMATION);
}

void CColorPropertyDlg::OnCancel() {
  // Unsaved changes go: the style is read again.
  if (CHtVisualManager* look = CHtVisualManager::Get(); look && !look->GetStyleFile().IsEmpty())
    look->LoadStyle(look->GetStyleFile());
  CDialogExt::OnCancel();
}

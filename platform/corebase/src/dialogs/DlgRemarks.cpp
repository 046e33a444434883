// The remarks editor: the blocks of the remarks file, inserting one into the text.
#include "corebase/DlgRemarks.h"

#include "CoreUiSupport.h"

#include <afx/textfile.h>

IMPLEMENT_DYNAMIC(CDlgRemarks, CDialogExt)

BEGIN_MESSAGE_MAP(CDlgRemarks, CDialogExt)
ON_BN_CLICKED(IDC_REMARKS_INSERT, &CDlgRemarks::OnInsert)
ON_LBN_DBLCLK(IDC_REMARKS_BLOCKS, &CDlgRemarks::OnBlockDblClk)
END_MESSAGE_MAP()

CDlgRemarks::CDlgRemarks(CWnd* pParent) : CDialogExt(IDD, pParent) {
  CDialogTemplate tmpl(IDD, L"Vorbemerkungen", 400, 260);
  tmpl.LText(IDC_STATIC, L"Textbausteine:", CRect(7, 7, 120, 17))
      .ListBox(IDC_REMARKS_BLOCKS, CRect(7, 19, 120, 210))
      .PushButton(IDC_REMARKS_INSERT, L"Einfügen >>", CRect(7, 215, 120, 229))
      .LText(IDC_STATIC, L"Vorbemerkungen:", CRect(127, 7, 393, 17))
      .EditText(IDC_REMARKS_TEXT, CRect(127, 19, 393, 229), ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN | WS_VSCROLL)
      .DefPushButton(IDOK, L"OK", CRect(283, 237, 333, 251))
      .PushButton(IDCANCEL, L"Abbrechen", CRect(343, 237, 393, 251));
  SetTemplate(tmpl);
  EnableResizing();
  SetAligning(IDC_REMARKS_BLOCKS, 13);
  SetAligning(IDC_REMARKS_INSERT, 7);
  SetAligning(IDC_REMARKS_TEXT, 16);
  SetAligning(IDOK, 10);
  SetAligning(IDCANCEL, 10);
}

bool CDlgRemarks::ReadBlocks(LPCTSTR lpszPath, std::vector<Block>& blocks) {
  CStringArray lines;
  if (!lpszPath || !afx::ReadTextLines(lpszPath, lines)) return false;
  std::vector<Block> out;
  for (const CString& line : lines) {
    const std::wstring t = coreui::trim(line.str());
    if (!t.empty() && t[0] == L';') continue;
    if (t.size() >= 2 && t.front() == L'[' && t.back() == L']') {
      out.push_back({CString(t.substr(1, t.size() - 2).c_str()), CString()});
      continue;
    }
    if (out.empty()) continue;
    CString& text = out.back().text;
    if (!text.IsEmpty()) text += L"\r\n";
    text += line;
  }
  // Blank lines at the end of a block belong to no text.
  for (Block& b : out) b.text = CString(coreui::trim(b.text.GetString()).c_str());
  blocks = std::move(out);
  return true;
}

INT_PTR CDlgRemarks::DoModal(LPCTSTR lpszRemarksFile, CString& text) {
  m_strFile = lpszRemarksFile ? lpszRemarksFile : L"";
  m_strText = text;
  const INT_PTR result = DoModal();
  if (result == IDOK) {
    text = m_strText;
    return result;
  }
  return 0;
}

INT_PTR CDlgRemarks::DoModal() { return CDialogExt::DoModal(); }

BOOL CDlgRemarks::OnInitDialog() {
  CDialogExt::OnInitDialog();
  m_blocks.clear();
  if (!m_strFile.IsEmpty() && !ReadBlocks(m_strFile, m_blocks))
    coreui::logLine(L"Vorbemerkungen: Textbausteine nicht lesbar: " + std::wstring(m_strFile.GetString()));
  if (auto* list = static_cast<CListBox*>(GetDlgItem(IDC_REMARKS_BLOCKS))) {
    for (const Block& b : m_blocks) list->AddString(b.title);
    if (!m_blocks.empty()) list->SetCurSel(0);
  }
  EnableWindows({IDC_REMARKS_BLOCKS, IDC_REMARKS_INSERT}, !m_blocks.empty());
  RestorePosition(1, -1, -1);
  return TRUE;
}

void CDlgRemarks::DoDataExchange(CDataExchange* pDX) {
  CDialogExt::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_REMARKS_TEXT, m_strText);
}

void CDlgRemarks::OnInsert() {
  auto* list = static_cast<CListBox*>(GetDlgItem(IDC_REMARKS_BLOCKS));
  if (!list) return;
  const int sel = list->GetCurSel();
  if (sel < 0 || sel >= static_cast<int>(m_blocks.size())) return;
  CString text;
  GetDlgItemText(IDC_REMARKS_TEXT, text);
  if (!text.IsEmpty() && text.Right(2) != L"\r\n") text += L"\r\n";
  text += m_blocks[static_cast<size_t>(sel)].text;
  SetDlgItemText(IDC_REMARKS_TEXT, text);
}

void CDlgRemarks::OnBlockDblClk() { OnInsert(); }

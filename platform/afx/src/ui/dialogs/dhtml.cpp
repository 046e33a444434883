// The HTML dialog, least form: a local page, its elements by id, clicks by script.
#include "afx/ui/dhtml.h"

#include <fstream>
#include <sstream>

#include "afx/encoding.h"
#include "afx/path.h"

IMPLEMENT_DYNAMIC(CDHtmlDialog, CDialog)

CDHtmlDialog::CDHtmlDialog(UINT nIDTemplate, UINT, CWnd* pParentWnd) : CDialog(nIDTemplate, pParentWnd) {}

CDHtmlDialog::~CDHtmlDialog() = default;

BOOL CDHtmlDialog::Navigate(LPCTSTR lpszURL) {
  m_url = lpszURL ? lpszURL : L"";
  m_page.Empty();
  CString path = m_url;
  if (path.Left(7).CompareNoCase(L"file://") == 0)
    path = path.Mid(7);
  else if (path.Find(L"://") >= 0)
    return FALSE;  // only local pages
  std::ifstream in(AfxNativePath(path), std::ios::binary);
  if (!in) return FALSE;
  std::stringstream ss;
  ss << in.rdbuf();
  std::string bytes = ss.str();
  // The UTF-8 byte order mark is not part of the text and goes before decoding.
  if (bytes.size() >= 3 && bytes.compare(0, 3, "\xEF\xBB\xBF") == 0) bytes.erase(0, 3);
  std::wstring text;
  if (!afx::DecodeUtf8(bytes, text)) return FALSE;
  m_page = CString(text);
  return TRUE;
}

// The page is searched as text, not parsed: id="x" and id='x' are found, id = "x" with blanks is
// not.
BOOL CDHtmlDialog::HasElement(LPCTSTR lpszId) const {
  if (!lpszId || !*lpszId) return FALSE;
  CString a = CString(L"id=\"") + lpszId + L"\"", b = CString(L"id='") + lpszId + L"'";
  return m_page.Find(a) >= 0 || m_page.Find(b) >= 0;
}

// TRUE says that the element exists, even if it has no handler; the handler's own result is
// dropped.
BOOL CDHtmlDialog::ClickElement(LPCTSTR lpszId) {
  if (!HasElement(lpszId)) return FALSE;
  auto it = m_click.find(CString(lpszId));
  if (it != m_click.end() && it->second) it->second();
  return TRUE;
}

void CDHtmlDialog::SetClickHandler(LPCTSTR lpszId, std::function<HRESULT()> handler) {
  m_click[CString(lpszId)] = std::move(handler);
}

// Handlers outlive a change of page, so those whose element the present page lacks are left out.
void CDHtmlDialog::DescribeItems(std::vector<CString>& lines) const {
  lines.push_back(L"page " + m_url);
  for (const auto& [id, fn] : m_click)
    if (HasElement(id)) lines.push_back(L"onclick " + id);
}

// The HTML view: local pages, their titles and links, back and forward.
#include "afx/ui/htmlview.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "afx/encoding.h"
#include "afx/path.h"

IMPLEMENT_DYNAMIC(CHtmlView, CView)

namespace {
CString PathOf(const CString& url) {
  CString path = url;
  const int hash = path.Find(L'#');
  if (hash >= 0) path = path.Left(hash);
  if (path.Left(8).CompareNoCase(L"file:///") == 0)
    path = path.Mid(8);
  else if (path.Left(7).CompareNoCase(L"file://") == 0)
    path = path.Mid(7);
  else if (path.Find(L"://") >= 0)
    return CString();
  // "file:///C:\x" holds a drive; "file:///tmp/x" a rooted path.
  if (!path.IsEmpty() && path[0] != L'/' && !(path.GetLength() > 1 && path[1] == L':') &&
      url.Left(8).CompareNoCase(L"file:///") == 0)
    path = L"/" + path;
  return path;
}
}  // namespace

bool CHtmlView::Load(const CString& url) {
  m_url = url;
  m_page.Empty();
  m_title.Empty();
  m_error = true;
  const CString path = PathOf(url);
  if (!path.IsEmpty()) {
    std::ifstream in(AfxNativePath(path), std::ios::binary);
    if (in) {
      std::stringstream ss;
      ss << in.rdbuf();
      std::string bytes = ss.str();
      if (bytes.size() >= 3 && bytes.compare(0, 3, "\xEF\xBB\xBF") == 0) bytes.erase(0, 3);
      std::wstring text;
      if (afx::DecodeUtf8(bytes, text)) {
        m_page = CString(text);
        m_error = false;
      }
    }
  }
  if (m_error) {
    m_page = L"<html><head><title>Die Seite kann nicht angezeigt werden</title></head></html>";
  }
  CString lower = m_page;
  lower.MakeLower();
  const int open = lower.Find(L"<title>");
  const int close = open >= 0 ? lower.Find(L"</title>", open) : -1;
  m_title = close > open ? m_page.Mid(open + 7, close - open - 7).Trim() : url;
  return !m_error;
}

void CHtmlView::Go(const CString& url, bool record) {
  BOOL cancel = FALSE;
  OnBeforeNavigate2(url, 0, nullptr, nullptr, nullptr, &cancel);
  if (cancel) return;
  if (record && !m_url.IsEmpty()) {
    m_back.push_back(m_url);
    m_forward.clear();
  }
  Load(url);
  OnDocumentComplete(url);
}

void CHtmlView::Navigate2(LPCTSTR lpszURL, DWORD, LPCTSTR) { Go(lpszURL ? lpszURL : L"", true); }

void CHtmlView::GoBack() {
  if (m_back.empty()) return;
  const CString to = m_back.back();
  m_back.pop_back();
  m_forward.push_back(m_url);
  Go(to, false);
}

void CHtmlView::GoForward() {
  if (m_forward.empty()) return;
  const CString to = m_forward.back();
  m_forward.pop_back();
  m_back.push_back(m_url);
  Go(to, false);
}

void CHtmlView::Refresh() {
  if (!m_url.IsEmpty()) {
    Load(m_url);
    OnDocumentComplete(m_url);
  }
}

std::vector<CString> CHtmlView::GetLinks() const {
  std::vector<CString> links;
  CString lower = m_page;
  lower.MakeLower();
  for (int at = lower.Find(L"href="); at >= 0; at = lower.Find(L"href=", at + 5)) {
    const int start = at + 5;
    if (start >= m_page.GetLength()) break;
    const wchar_t quote = m_page[start];
    if (quote != L'"' && quote != L'\'') continue;
    const int end = m_page.Find(quote, start + 1);
    if (end < 0) break;
    links.push_back(m_page.Mid(start + 1, end - start - 1));
  }
  return links;
}

void CHtmlView::FollowLink(const CString& href) {
  if (href.Find(L"://") >= 0 || href.Left(1) == L"#" || href.Left(1) == L"/" ||
      (href.GetLength() > 1 && href[1] == L':')) {
    Navigate2(href.Left(1) == L"#" ? PathOf(m_url).IsEmpty() ? href : CString(m_url.SpanExcluding(L"#")) + href : href);
    return;
  }
  CString base = m_url.SpanExcluding(L"#");
  int slash = std::max(base.ReverseFind(L'/'), base.ReverseFind(L'\\'));
  Navigate2(base.Left(slash + 1) + href);
}

void CHtmlView::OnBeforeNavigate2(LPCTSTR, DWORD, LPCTSTR, const void*, LPCTSTR, BOOL*) {}
void CHtmlView::OnDocumentComplete(LPCTSTR) {}

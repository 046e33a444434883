// The process's clipboard: its text and the data of registered formats.
#include "afx/ui/clipboard.h"

#include <atomic>
#include <map>
#include <mutex>
#include <vector>

#include "afx/ui/dragdrop.h"
#include "afx/ui/monitor.h"
#include "ui/native.h"

namespace {
// Keeps one text and a table of data by format id for the whole process, in function-local statics
// guarded by a single mutex. Format names map to ids through a list that only grows, so an id once
// handed out stays valid. Text also passes through the display's peer where there is one: setting
// stores the text here and then claims the display, getting asks the display first and falls back
// to the stored text. Setting text drops the data of the formats, so that data has to be set after
// the text.
std::mutex& ClipboardMutex() {
  static std::mutex m;
  return m;
}
CString& ClipboardText() {
  static CString text;
  return text;
}
std::map<UINT, CString>& FormatData() {
  static std::map<UINT, CString> data;
  return data;
}
std::vector<CString>& FormatNames() {
  static std::vector<CString> names;
  return names;
}
constexpr UINT kFirstFormat = 0xC000;
std::atomic<afxui::ClipboardPeer*> g_peer{nullptr};
// The display's clipboard, where one is and this is the UI thread (the display is its own).
afxui::ClipboardPeer* Peer() { return g_peer.load() && afxui::OnUiThread() ? g_peer.load() : nullptr; }
}  // namespace

void afxui::SetClipboardPeer(ClipboardPeer* peer) { g_peer = peer; }

UINT RegisterClipboardFormat(LPCTSTR lpszFormat) {
  if (!lpszFormat || !*lpszFormat) return 0;
  std::lock_guard<std::mutex> lock(ClipboardMutex());
  std::vector<CString>& names = FormatNames();
  // Names match without regard to case, so "Rows" and "ROWS" share an id. The id is 0xC000 plus
  // the position: the third name gets 0xC002.
  for (size_t i = 0; i < names.size(); ++i)
    if (names[i].CompareNoCase(lpszFormat) == 0) return kFirstFormat + static_cast<UINT>(i);
  names.emplace_back(lpszFormat);
  return kFirstFormat + static_cast<UINT>(names.size() - 1);
}

CString AfxClipboardFormatName(UINT nFormat) {
  std::lock_guard<std::mutex> lock(ClipboardMutex());
  const std::vector<CString>& names = FormatNames();
  return nFormat >= kFirstFormat && nFormat - kFirstFormat < names.size() ? names[nFormat - kFirstFormat] : CString();
}

UINT AfxFindClipboardFormat(const CString& name) {
  std::lock_guard<std::mutex> lock(ClipboardMutex());
  const std::vector<CString>& names = FormatNames();
  for (size_t i = 0; i < names.size(); ++i)
    if (!name.IsEmpty() && names[i].CompareNoCase(name) == 0) return kFirstFormat + static_cast<UINT>(i);
  // Unlike RegisterClipboardFormat, a lookup adds nothing; 0 stands for an unknown or empty name.
  return 0;
}

BOOL AfxSetClipboardData(UINT nFormat, const CString& text) {
  if (nFormat < kFirstFormat) return FALSE;
  std::lock_guard<std::mutex> lock(ClipboardMutex());
  FormatData()[nFormat] = text;
  return TRUE;
}

BOOL IsClipboardFormatAvailable(UINT nFormat) {
  std::lock_guard<std::mutex> lock(ClipboardMutex());
  return FormatData().count(nFormat) != 0;
}

BOOL AfxGetClipboardData(UINT nFormat, CString& text, size_t nMax) {
  // Emptied before the lookup, so that a failed call leaves no earlier text with the caller.
  text.Empty();
  std::lock_guard<std::mutex> lock(ClipboardMutex());
  auto it = FormatData().find(nFormat);
  // The limit is inclusive: 10 characters pass with nMax 10 and fail with 9.
  if (it == FormatData().end() || static_cast<size_t>(it->second.GetLength()) > nMax) return FALSE;
  text = it->second;
  return TRUE;
}

BOOL AfxSetClipboardText(const CString& text) {
  {
    std::lock_guard<std::mutex> lock(ClipboardMutex());
    ClipboardText() = text;
    FormatData().clear();
  }
  // Runs after the lock is released; a peer calling back into these functions would otherwise
  // block on the non-recursive mutex.
  if (afxui::ClipboardPeer* peer = Peer()) peer->Claim();
  return TRUE;
}

CString AfxGetClipboardText() {
  CString other;
  if (afxui::ClipboardPeer* peer = Peer(); peer && peer->Fetch(other)) return other;
  std::lock_guard<std::mutex> lock(ClipboardMutex());
  return ClipboardText();
}

void AfxEmptyClipboard() {
  std::lock_guard<std::mutex> lock(ClipboardMutex());
  ClipboardText().Empty();
  FormatData().clear();
}

// The editor's undo history, keyword menus, radiator warning, file-name
// checks and small routines.
#include "SgEditorSupport.h"

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cwctype>

#include "KdUiLibrary.h"
#include "VexaroKDUI/App.h"
#include "VexaroKDUI/KdUiModule.h"
#include "afx/path.h"
#include "afx/registry.h"
#include "corebase/AdvMessageBox.h"
#include "corebase/DynContextMenu.h"
#include "corebase/RegUtil.h"

using namespace SG;

// The inner scheme is bound to this object before the copy, so that the copied storeys and risers
// land in this object's own arrays. With the two calls swapped, the copy would start without that
// storage behind it. The edition name is carried over by a separate assignment.
CSgSnapshot::CSgSnapshot(const CSgFiler& scheme) {
  m_scheme.SetOrImplPtr(this);
  m_scheme.Copy(scheme);
  m_scheme.EditionName = scheme.EditionName;
}

// ---- undo history

void CSgHistory::Clear() {
  m_undo.clear();
  m_redo.clear();
  m_pending.reset();
  UpdateButtons();
}

// Replaces a step prepared earlier but never recorded, so an edit that changed nothing leaves no
// trace in the history.
void CSgHistory::Prepare() {
  if (m_scheme) m_pending = std::make_unique<CSgSnapshot>(*m_scheme);
}

void CSgHistory::Record() {
  // Recording moves the prepared step away, so a second call within the same edit finds none and
  // returns. This keeps it at one step per edit.
  if (!m_pending) return;
  m_undo.push_back(std::move(m_pending));
  // A new edit branches off from the current state, and the undone states no longer follow from
  // it.
  m_redo.clear();
  UpdateButtons();
}

bool CSgHistory::Undo(bool keepRedo) {
  if (m_undo.empty() || !m_scheme) return false;
  // The present state must be saved before the copy below overwrites it. Without keepRedo it is
  // dropped, and this undo cannot be redone.
  if (keepRedo) m_redo.push_back(std::make_unique<CSgSnapshot>(*m_scheme));
  m_scheme->Copy(m_undo.back()->Scheme());
  m_undo.pop_back();
  // A step still pending describes the scheme before the undo; recorded later, it would put an
  // outdated state on the stack.
  m_pending.reset();
  UpdateButtons();
  return true;
}

bool CSgHistory::Redo() {
  if (m_redo.empty() || !m_scheme) return false;
  // Pushed directly and not through Record, which would clear the redo stack being walked here.
  m_undo.push_back(std::make_unique<CSgSnapshot>(*m_scheme));
  m_scheme->Copy(m_redo.back()->Scheme());
  m_redo.pop_back();
  m_pending.reset();
  UpdateButtons();
  return true;
}

void CSgHistory::UpdateButtons() const {
  if (m_undoButton) ::EnableWindow(m_undoButton, !m_undo.empty());
  if (m_redoButton) ::EnableWindow(m_redoButton, !m_redo.empty());
}

// ---- keyword menus

void CSgMenu::Add(const wchar_t* keyword, const CString& text, bool enabled) {
  // Keywords are stored encoded, so each exact lookup has to encode its argument before comparing.
  m_entries.push_back({kdui::EncodeKeyWord(keyword), text, enabled, false});
}

// A default entry has an empty keyword, and that alone marks a separator.
void CSgMenu::AddSeparator() { m_entries.push_back({}); }

void CSgMenu::SetCheck(const wchar_t* keyword, bool checked) {
  const CString k = kdui::EncodeKeyWord(keyword);
  for (Entry& e : m_entries)
    if (e.keyword == k) e.checked = checked;
}

void CSgMenu::SetEnabled(const wchar_t* keyword, bool enabled) {
  const CString k = kdui::EncodeKeyWord(keyword);
  for (Entry& e : m_entries)
    if (e.keyword == k) e.enabled = enabled;
}

bool CSgMenu::Has(const wchar_t* keyword) const {
  const CString k = kdui::EncodeKeyWord(keyword);
  return std::any_of(m_entries.begin(), m_entries.end(), [&](const Entry& e) { return e.keyword == k; });
}

bool CSgMenu::HasKeywordPart(const wchar_t* part) const {
  return std::any_of(m_entries.begin(), m_entries.end(), [&](const Entry& e) { return e.keyword.Find(part) >= 0; });
}

// A menu holding nothing but separators also counts as empty, and Show then opens nothing.
bool CSgMenu::IsEmpty() const {
  return std::none_of(m_entries.begin(), m_entries.end(), [](const Entry& e) { return !e.keyword.IsEmpty(); });
}

CString CSgMenu::Show(CWnd* parent, int* offset) {
  if (offset) *offset = -1;
  if (IsEmpty()) return CString();
  // Builds one description string for the whole menu: keyword "open" with caption "A|B" gives
  // "|CMD|<open|A/B>".
  CString text = L"|CMD|";
  bool any = false;
  for (const Entry& e : m_entries) {
    if (e.keyword.IsEmpty()) {
      // Separators ahead of the first real item are left out.
      if (any) text += L"<SEPARATOR>";
      continue;
    }
    // A caption may not end an item early.
    CString caption = e.text;
    caption.Replace(L"|", L"/");
    text += L"<" + e.keyword + L"|" + caption + L">";
    any = true;
  }
  CDynContextMenu menu(true);
  if (!menu.InitMenu(text, parent)) return CString();
  // States are set by encoded keyword, the form the items were given in the menu text, and only
  // once InitMenu has succeeded.
  for (const Entry& e : m_entries) {
    if (e.keyword.IsEmpty()) continue;
    if (e.checked) menu.setMenuItemState(e.keyword, 8, 0);
    if (!e.enabled) menu.setMenuItemState(e.keyword, 1, 1);
  }
  const CString chosen = menu.getCommandFromContextMenu(1, CPoint(-1, -1));
  if (offset) *offset = menu.getChoiceOffset();
  // After a dismissal the parent's pending repaint is carried out at once.
  if (chosen.IsEmpty() && parent && parent->GetSafeHwnd()) parent->UpdateWindow();
  return kdui::DecodeKeyWord(chosen);
}

namespace kdui {

// Characters that end or split a menu item are written as "%XX".
CString EncodeKeyWord(const wchar_t* text) {
  CString out;
  for (const wchar_t* p = text ? text : L""; *p; ++p) {
    if (*p == L'%' || *p == L'|' || *p == L'<' || *p == L'>') {
      CString hex;
      // The percent sign is encoded too, otherwise decoding could not tell a literal one from an
      // escape: "A|B%" becomes "A%7CB%25".
      hex.Format(L"%%%02X", unsigned(*p));
      out += hex;
    } else {
      out += *p;
    }
  }
  return out;
}

CString DecodeKeyWord(const wchar_t* keyword) {
  CString out;
  const CString k = keyword ? keyword : L"";
  for (int i = 0; i < k.GetLength(); ++i) {
    // Only a percent sign followed by two hex digits is an escape. Anything else is copied
    // unchanged, so "50%" stays "50%".
    if (k[i] == L'%' && i + 2 < k.GetLength() && std::iswxdigit(k[i + 1]) && std::iswxdigit(k[i + 2])) {
      out += wchar_t(std::wcstol(k.Mid(i + 1, 2).GetString(), nullptr, 16));
      i += 2;
    } else {
      out += k[i];
    }
  }
  return out;
}

bool IsBareFileName(const CString& name) {
  // Two dots in a row are refused anywhere, so even "a..b" fails.
  if (name.IsEmpty() || name == L"." || name == L".." || name.Find(L"..") >= 0) return false;
  for (int i = 0; i < name.GetLength(); ++i) {
    const wchar_t c = name[i];
    if (c < 32 || c == L'\\' || c == L'/' || c == L':' || c == L'*' || c == L'?' || c == L'"' || c == L'<' ||
        c == L'>' || c == L'|')
      return false;
  }
  return true;
}

bool FileExists(const wchar_t* path) {
  if (!path || !*path) return false;
  struct stat st {};
  // Only a regular file counts; a folder of that name gives false.
  return ::stat(AfxNativePath(path).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

CString IntText(int value) {
  CString s;
  s.Format(L"%i", value);
  return s;
}

bool IsEmptyText(const wchar_t* text) { return !text || !*text; }

bool SymbolPosEqual(const tSymbolPos& a, const tSymbolPos& b) {
  // The cast compares the side position by its own operator; the Id is then checked separately.
  return static_cast<const tSidePos&>(a) == static_cast<const tSidePos&>(b) && a.Id == b.Id;
}

bool PairsEqual(int a1, int a2, int b1, int b2) { return a1 == b1 && a2 == b2; }

void SortByKey(std::vector<std::array<int, 4>>& records) {
  // The sort is not stable: records with equal keys may change their order.
  std::sort(records.begin(), records.end(), [](const auto& a, const auto& b) { return a[3] < b[3]; });
}

CRect NormalizedRect(const CRect& r) {
  return CRect(std::min(r.left, r.right), std::min(r.top, r.bottom), std::max(r.left, r.right),
               std::max(r.top, r.bottom));
}

double RoundedValue(double value, int digits) {
  const double f = std::pow(10.0, digits);
  // Halves round upwards, also below zero: with one digit 1.25 gives 1.3, but -1.25 gives -1.2.
  return std::floor(value * f + 0.5) / f;
}

CString ImageFolder() {
  CApp* app = KdUiApp();
  return app ? app->GetImageFolder() : CString();
}

void NotifyHost(const CSgFiler& scheme) {
  if (COrNetModuleExports* host = CKdUiModule::GetImplPtr()->GetHostModule(scheme.GetNetType()))
    host->notifySchemeChanged();
}

void PlaceSymbol(const tSymbol& source, tSymbol& target) { target.AssignKeepId(source); }

CString InfoMessagesKey() {
  CString key;
  key.Format(L"Software\\%s\\%s\\InfoMessages\\", CRegUtil::getRegCompany().GetString(),
             CRegUtil::getRegApplikation().GetString());
  return key;
}

bool ShowOptionalMessage(CWnd* owner, const wchar_t* name, const CString& text, UINT icon) {
  const CString key = InfoMessagesKey();
  HKEY h = nullptr;
  if (RegOpenKeyEx(HKEY_CURRENT_USER, key, 0, KEY_READ, &h) == ERROR_SUCCESS) {
    DWORD value = 0, size = sizeof(value), type = 0;
    const bool read = RegQueryValueEx(h, name, nullptr, &type, reinterpret_cast<BYTE*>(&value), &size) == ERROR_SUCCESS;
    RegCloseKey(h);
    // A missing key or value leaves the message switched on; only a stored non-zero value
    // suppresses it.
    if (read && value != 0) return false;
  }
  // The second button stands for the box "Hinweis nicht mehr anzeigen".
  const int pressed = advMessageBox(owner ? owner->GetSafeHwnd() : nullptr, text,
                                    Tr(L"OK") + L";" + Tr(L"Hinweis nicht mehr anzeigen"), icon, CString());
  // Buttons count from zero, so 1 is the second. If the key cannot be created, the choice is not
  // kept and the message appears again next time.
  if (pressed == 1 &&
      RegCreateKeyEx(HKEY_CURRENT_USER, key, 0, nullptr, 0, KEY_WRITE, nullptr, &h, nullptr) == ERROR_SUCCESS) {
    const DWORD one = 1;
    RegSetValueEx(h, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&one), sizeof(one));
    RegCloseKey(h);
  }
  return true;
}

void RadiatorWarning(CWnd* owner, const CSgFiler& scheme, int fromStrang, int toStrang) {
  // Both indices are checked before they are used to fetch riser data.
  if (!scheme.IsValidStrang(fromStrang) || !scheme.IsValidStrang(toStrang)) return;
  const tStrangData& a = scheme.GetStrangData(fromStrang);
  const tStrangData& b = scheme.GetStrangData(toStrang);
  // Both temperatures must match exactly for silence: 70/55 against 70/50 already warns.
  if (a.VLTemp == b.VLTemp && a.RLTemp == b.RLTemp) return;
  ShowOptionalMessage(owner, L"MovedToStrangTempWarning",
                      Tr(L"Heizkörper wurde an Strang mit abweichenden Strangtemperaturen verschoben. Bitte "
                         L"Heizkörper ggf. neu auslegen."),
                      MB_ICONINFORMATION);
}

}  // namespace kdui

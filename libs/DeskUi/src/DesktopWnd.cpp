// The shared helpers of the desktop windows: control ids, help ids, the
// condensed font, tool-tip texts, the images per control name and the part
// background colour.
#include "DeskUi/DesktopWnd.h"

#include <map>

#include "DeskUi/DesktopDesign.h"

namespace {

UINT g_nextId = 1000;

std::map<CString, DeskUi::tImage>& Images() {
  static auto* images = new std::map<CString, DeskUi::tImage>;
  return *images;
}

}  // namespace

namespace DeskUi {

UINT NextControlId() { return g_nextId++; }

DWORD HelpContextId(const CString& name, DWORD defaultId) {
  static const wchar_t prefix[] = L"Assistent_";
  if (name.GetLength() >= 10 && wcsncmp(name.GetString(), prefix, 10) == 0) return HashName(name.Mid(10));
  return defaultId;
}

BOOL ApplyCondensedFont(const CString& text, CWnd* pWnd, const CRect& rc) {
  if (!pWnd || !pWnd->GetSafeHwnd()) return FALSE;
  if (text.Find(L'\n', 1) > 0) return FALSE;
  CSize size;
  {
    CClientDC dc(pWnd);
    CFont* old = nullptr;
    if (CFont* font = pWnd->GetFont()) old = dc.SelectObject(font);
    size = dc.GetTextExtent(text);
    if (old) dc.SelectObject(old);
  }
  if (rc.left + size.cx <= rc.right) return FALSE;
  CFont* condensed = CDesktopDesignBase::CreateDesignFont(pWnd, TRUE);
  if (!condensed) return FALSE;
  pWnd->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(condensed->GetSafeHandle()), TRUE);
  return TRUE;
}

CString ToolTipText(const CString& text) {
  CString s = text;
  const int amp = s.Find(L'&');
  if (amp >= 0) s.Insert(amp, L'&');
  return s;
}

void SetControlImage(const CString& name, const tImage& image) { Images()[name] = image; }

BOOL FindControlImage(const CString& name, tImage& image) {
  auto it = Images().find(name);
  if (it == Images().end()) return FALSE;
  image = it->second;
  return TRUE;
}

void ReleaseControlImages() { Images().clear(); }

CDesktopDesignBase* CurrentDesign() { return CDesktopDesignManager::GetInstance()->GetDesign(-1); }

int DesignInt(Design::EPropertyInt nProperty) {
  CDesktopDesignBase* d = CurrentDesign();
  return d ? d->GetPropertyInt(nProperty) : 0;
}

bool IsComplexDesign() { return CDesktopDesignManager::GetInstance()->GetDesign(1) != nullptr; }

int ColorScheme() { return DesignInt(Design::eColorScheme); }

void PlayClickSoundIfOn() {
  if (DesignInt(Design::eClickSound)) CDesktopDesignManager::PlayClickSound();
}

COLORREF PartBackColor() {
  CDesktopDesignBase* d = CDesktopDesignManager::GetInstance()->GetDesign(1);
  if (d && d->GetPropertyInt(Design::eColorScheme) == 0) return COLORREF(d->GetPropertyInt(Design::eColorWindow));
  return ::GetSysColor(COLOR_BTNFACE);
}

}  // namespace DeskUi

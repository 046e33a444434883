// The designs: property tables, the defaults of the simple and the complex
// design, the click sound, the shared design fonts and the design manager.
#include "DeskUi/DesktopDesign.h"

#include <cmath>
#include <cstdlib>

#include "Skins.h"
#include "afx/ui/sound.h"
#include "corebase/DesktopButton.h"
#include "corebase/FilePath.h"
#include "corebase/NewMenu.h"
#include "corebase/WndUtil.h"

namespace {

// These five pointers are the state that the designs, the manager and the fonts share. The manager
// hands out g_current, the fonts are made on demand from its properties, and g_skinDesign is set
// by the complex design's constructor. Initialize reads the colour scheme and stores the click
// sound through the manager, so both the scheme and SetDesign have to come before it. Release
// frees the current design, the manager and the fonts together.
CDesktopDesignBase* g_current = nullptr;
CDesktopDesignManager* g_manager = nullptr;
CDesktopDesignComplex* g_skinDesign = nullptr;
CFont* g_font = nullptr;
CFont* g_condensedFont = nullptr;

bool ValidInt(int n) { return n >= 0 && n < Design::eIntCount; }
bool ValidStr(int n) { return n >= 0 && n < Design::eStrCount; }

// %NAME% replaced by the environment variable; unknown names stay.
CString ExpandEnvironment(const CString& text) {
  CString out;
  int i = 0;
  while (i < text.GetLength()) {
    int start = text.Find(L'%', i);
    int end = start < 0 ? -1 : text.Find(L'%', start + 1);
    // No closing percent sign: the rest is copied unchanged and the loop ends.
    if (end < 0) {
      out += text.Mid(i);
      break;
    }
    out += text.Mid(i, start - i);
    CString name = text.Mid(start + 1, end - start - 1);
    const char* value = name.IsEmpty() ? nullptr : std::getenv(CStringA(name).GetString());
    if (value) {
      out += CString(CStringA(value));
      i = end + 1;
    } else {
      out += L'%';
      out += name;
      // Resumes on the closing percent sign, not after it, because it may open the next name. In
      // "50%x%TEMP%" the unknown x gives "50%x", and the scan then still finds %TEMP%.
      i = end;
    }
  }
  return out;
}

}  // namespace

// ---------------------------------------------------------------- base

CDesktopDesignBase::CDesktopDesignBase() {
  // Zero is also a valid colour scheme, so a design whose scheme is never set initializes as
  // scheme 0.
  for (int& v : m_nProps) v = 0;
  m_strProps[Design::eRootName] = L"_DeskUi_root_%&";
}

void CDesktopDesignBase::ApplyToWindow(CWnd*) {}

void CDesktopDesignBase::SetPropertyInt(Design::EPropertyInt nProperty, int nValue) {
  if (!ValidInt(nProperty)) return;
  // Only the control height is scaled on the way in, rounded to the nearest pixel: 20 with a
  // multiplier of 1.25 is stored as 25. GetPropertyInt returns the scaled value, so writing it
  // back would scale it twice.
  if (nProperty == Design::eControlHeight) nValue = int(std::floor(nValue * WndUtil::GetDPIMult() + 0.5));
  m_nProps[nProperty] = nValue;
}

int CDesktopDesignBase::GetPropertyInt(Design::EPropertyInt nProperty) const {
  return ValidInt(nProperty) ? m_nProps[nProperty] : 0;
}

void CDesktopDesignBase::SetPropertyStr(Design::EPropertyStr nProperty, const wchar_t* value) {
  if (!ValidStr(nProperty)) return;
  m_strProps[nProperty] = value ? value : L"";
}

const wchar_t* CDesktopDesignBase::GetPropertyStr(Design::EPropertyStr nProperty, const wchar_t* defaultValue) const {
  // An empty string counts as not set and yields the caller's default. Otherwise the pointer leads
  // into the design's own string and lasts only until that property changes or the design is
  // deleted.
  if (!ValidStr(nProperty) || m_strProps[nProperty].IsEmpty()) return defaultValue;
  return m_strProps[nProperty].GetString();
}

// Creates nothing: the result is null until CreateDesignFont has run for the same variant.
CFont* CDesktopDesignBase::GetDesignFont(BOOL bCondensed) { return bCondensed ? g_condensedFont : g_font; }

CFont* CDesktopDesignBase::CreateDesignFont(CWnd* pWnd, BOOL bCondensed) {
  CFont*& font = bCondensed ? g_condensedFont : g_font;
  // The first call fixes face, size and resolution for all later callers, whatever window they
  // pass. A changed font property shows only after ReleaseFonts.
  if (font) return font;
  CDesktopDesignBase* design = CDesktopDesignManager::GetInstance()->GetDesign(-1);
  CString face = design ? design->GetPropertyStr(Design::eFontFace, L"") : L"";
  int size = design ? design->GetPropertyInt(Design::eFontSize) : 0;
  int dpi = 96;
  if (pWnd && pWnd->GetSafeHwnd()) {
    CClientDC dc(pWnd);
    dpi = dc.GetDeviceCaps(LOGPIXELSY);
  }
  font = new CFont;
  // Without a face: the default GUI font (8 points of the default face).
  int height =
      face.IsEmpty() || size <= 0 ? -int(std::lround(8.0 * dpi / 72)) : -int(std::lround(double(size) * dpi / 72));
  // The negative height asks for character height without internal leading. Size 8 gives -11 at 96
  // dpi (10.67 rounded) and -13 at 120 dpi. The condensed variant differs only in its fixed
  // average width of 5.
  font->CreateFont(height, bCondensed ? 5 : 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, face);
  return font;
}

void CDesktopDesignBase::SetFont(CWnd* pWnd) {
  if (!pWnd || !pWnd->GetSafeHwnd()) return;
  CFont* font = CreateDesignFont(pWnd, FALSE);
  // The window gets only the handle. The font stays owned by this file and must outlive its use in
  // the window.
  pWnd->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font->GetSafeHandle()), TRUE);
}

void CDesktopDesignBase::ReleaseFonts() {
  delete g_font;
  delete g_condensedFont;
  g_font = g_condensedFont = nullptr;
}

void CDesktopDesignBase::InitClickSound() {
  HKEY key = nullptr;
  if (::RegOpenKeyEx(HKEY_CURRENT_USER, L"AppEvents\\Schemes\\Apps\\Explorer\\Navigating\\.Current", 0, KEY_READ,
                     &key) != ERROR_SUCCESS)
    return;
  wchar_t buffer[MAX_PATH] = {};
  // One character is held back from the zeroed buffer, so the text is terminated even if the
  // registry value is not. A longer value makes the query fail, and no sound is set.
  DWORD type = 0, size = sizeof(buffer) - sizeof(wchar_t);
  LSTATUS status = ::RegQueryValueEx(key, nullptr, nullptr, &type, reinterpret_cast<LPBYTE>(buffer), &size);
  ::RegCloseKey(key);
  if (status != ERROR_SUCCESS || (type != REG_SZ && type != REG_EXPAND_SZ)) return;
  CString name(buffer);
  if (name.IsEmpty()) return;
  // Only a file name to be played: nothing is run.
  if (!CFilePath(name).IsAbsolute()) name = CString(L"%SystemRoot%\\media\\") ^ name;
  // Expansion comes after the media folder is put in front, because that prefix contains a
  // variable itself. A bare "ding.wav" becomes something like C:\Windows\media\ding.wav.
  name = ExpandEnvironment(name);
  if (!::PathFileExists(name) || ::PathIsDirectory(name)) return;
  // The path goes to the manager's current design, which need not be this object. With no current
  // design it is dropped.
  if (CDesktopDesignBase* current = CDesktopDesignManager::GetInstance()->GetDesign(-1))
    current->SetPropertyStr(Design::eClickSoundFile, name);
}

void CDesktopDesignBase::ConfigureDesktopButtons(bool bComplex, int nScheme) {
  // The buttons get copies of the values, so a property changed later does not reach them until
  // this runs again.
  DesktopButton::SetDrawRoundCorners(m_nProps[Design::eRoundCorners] != 0);
  DesktopButton::SetDrawGradientFill(m_nProps[Design::eGradientFill] != 0);
  DesktopButton::SetBitmapBorderDist(m_nProps[Design::eBitmapBorderDist]);
  DesktopButton::SetTextBorderDist(m_nProps[Design::eTextBorderDist]);
  DesktopButton::SetColorWindowBgr(COLORREF(m_nProps[Design::eColorWindow]));
  DesktopButton::SetColorStaticText(COLORREF(m_nProps[Design::eColorTextStatic]));
  DesktopButton::SetColorButtonFace(COLORREF(m_nProps[Design::eColorButtonFace]));
  DesktopButton::InitDefaultColors(bComplex, nScheme);
}

// ---------------------------------------------------------------- simple

void CDesktopDesignSimple::Initialize() {
  using namespace Design;
  SetPropertyInt(eComplex, 0);
  SetPropertyInt(eControlHeight, 16);
  SetPropertyInt(eRowHeight, 24);
  SetPropertyInt(eColorWindow, int(::GetSysColor(COLOR_BTNFACE)));
  SetPropertyInt(eColorButtonFace, int(::GetSysColor(COLOR_BTNFACE)));
  SetPropertyInt(eRoundCorners, 0);
  SetPropertyInt(eGradientFill, 1);
  SetPropertyInt(eOption16, 1);
  SetPropertyStr(eFontFace, L"");
  // Runs over the enumerators by value, so one inserted between these two also gets the distance
  // 2.
  for (int p = eControlSpacing; p <= eBitmapBorderDist; ++p) SetPropertyInt(EPropertyInt(p), 2);
  // The scheme is only read here. Schemes other than 0 and 1 keep the top colour they already had.
  int scheme = GetPropertyInt(eColorScheme);
  if (scheme == 0) SetPropertyInt(eColorTopBack, 0x686868);
  if (scheme == 1) SetPropertyInt(eColorTopBack, 0xBAB2B0);
  InitClickSound();
  ConfigureDesktopButtons(false, 1);
}

// ---------------------------------------------------------------- complex

CDesktopDesignComplex::CDesktopDesignComplex() : m_dDpi(WndUtil::GetDPIMult()) { g_skinDesign = this; }

CDesktopDesignComplex::~CDesktopDesignComplex() {
  FreeResources();
  // A complex design constructed later may have taken the pointer over, and then it must stay.
  if (g_skinDesign == this) g_skinDesign = nullptr;
}

CDesktopDesignComplex* CDesktopDesignComplex::GetSkinDesign() { return g_skinDesign; }

void CDesktopDesignComplex::Initialize() {
  using namespace Design;
  SetPropertyInt(eComplex, 1);
  SetPropertyInt(eControlHeight, 20);
  SetPropertyInt(eRowHeight, 24);
  SetPropertyInt(eGradientFill, 1);
  SetPropertyInt(eOption16, 1);
  SetPropertyStr(eFontFace, L"Lucida Sans Unicode");
  SetPropertyInt(eFontSize, 8);
  SetPropertyInt(eControlSpacing, 2);
  SetPropertyInt(eOption19, 4);
  SetPropertyInt(eTextBorderDist, 8);
  SetPropertyInt(eBitmapBorderDist, 4);
  const int scheme = GetPropertyInt(eColorScheme);
  // Picks between two sets of dark colours and matters only in scheme 0. The style version has to
  // be set before Initialize.
  const bool newer = GetPropertyInt(eStyleVersion) >= 231;
  if (scheme == 0) {
    SetPropertyInt(eRoundCorners, 1);
    // Colours are COLORREF values with blue in the high byte: 0x53443B is red 0x3B, green 0x44,
    // blue 0x53.
    SetPropertyInt(eColorWindow, newer ? 0x53443B : 0x4B4B4B);
    SetPropertyInt(eColorEditBack, newer ? 0x392E27 : 0x3A3A3A);
    SetPropertyInt(eColorEditBackFocus, 0xFFFFFF);
    SetPropertyInt(eColorEditBackHot, 0x646464);
    SetPropertyInt(eColorText, 0xEBEBEB);
    SetPropertyInt(eColorTextFocus, 0x010101);
    SetPropertyInt(eColorTextStatic, 0xEBEBEB);
    SetPropertyInt(eColorButtonFace, newer ? 0x332922 : 0x373737);
    SetPropertyInt(eColorMenuText, 0xEBEBEB);
    // Reads back the window colour, so it has to follow the line that sets it.
    SetPropertyInt(eColorTopBack, GetPropertyInt(eColorWindow));
  } else if (scheme == 1) {
    SetPropertyInt(eRoundCorners, 0);
    SetPropertyInt(eColorWindow, int(::GetSysColor(COLOR_BTNFACE)));
    SetPropertyInt(eColorEditBack, 0xFFFFFF);
    SetPropertyInt(eColorText, int(::GetSysColor(COLOR_BTNTEXT)));
    SetPropertyInt(eColorTextStatic, int(::GetSysColor(COLOR_BTNTEXT)));
    SetPropertyInt(eColorButtonFace, 0xF3F7F7);
    SetPropertyInt(eColorMenuText, int(::GetSysColor(COLOR_BTNTEXT)));
    SetPropertyInt(eColorTopBack, GetPropertyInt(eColorWindow));
  }
  InitClickSound();
  ConfigureDesktopButtons(true, scheme);
  DeskUi::PrepareSkins();
  // Brushes and pens copy their colours, so they are made once the scheme's colours are in place.
  MakeResources();
  if (scheme == 0)
    CNewMenu::SetCustomColors(COLORREF(GetPropertyInt(eColorWindow)), COLORREF(GetPropertyInt(eColorMenuText)),
                              0x474B30);
}

void CDesktopDesignComplex::MakeResources() {
  // Lets Initialize run again without leaking. Pointers handed out earlier by GetBrush and GetPen
  // are invalid from here on.
  FreeResources();
  // Uses the integer properties 0 to 9 directly as colours, so the ten colours must keep these
  // positions in the enumeration.
  for (int i = 0; i < 10; ++i) m_brushes[i] = new CBrush(COLORREF(m_nProps[i]));
  // This order is repeated in the switch of GetPen, and both have to change together.
  const int penColors[4] = {0, 7, 1, 2};
  for (int i = 0; i < 4; ++i) m_pens[i] = new CPen(PS_SOLID, 1, COLORREF(m_nProps[penColors[i]]));
}

void CDesktopDesignComplex::FreeResources() {
  for (CBrush*& b : m_brushes) {
    delete b;
    b = nullptr;
  }
  for (CPen*& p : m_pens) {
    delete p;
    p = nullptr;
  }
}

CBrush* CDesktopDesignComplex::GetBrush(int nColor) const {
  // The design keeps ownership of the brush, so callers must not delete it.
  return nColor >= 0 && nColor < 10 ? m_brushes[nColor] : nullptr;
}

CPen* CDesktopDesignComplex::GetPen(int nColor) const {
  switch (nColor) {
    case 0: return m_pens[0];
    case 7: return m_pens[1];
    case 1: return m_pens[2];
    case 2: return m_pens[3];
    default: return nullptr;
  }
}

// ---------------------------------------------------------------- manager

CDesktopDesignManager* CDesktopDesignManager::GetInstance() {
  if (!g_manager) g_manager = new CDesktopDesignManager;
  return g_manager;
}

// The previous design is not deleted here, but Release deletes the current one, so it must come
// from new.
void CDesktopDesignManager::SetDesign(CDesktopDesignBase* pDesign) { g_current = pDesign; }

CDesktopDesignBase* CDesktopDesignManager::GetDesign(int nKind) const {
  if (!g_current) return nullptr;
  // A negative kind takes either design, 0 only the simple one, and other values only the complex
  // one. With a complex design current, GetDesign(0) is null and GetDesign(1) returns it.
  if (nKind < 0) return g_current;
  const bool complex = g_current->GetPropertyInt(Design::eComplex) != 0;
  if (nKind == 0) return complex ? nullptr : g_current;
  return complex ? g_current : nullptr;
}

void CDesktopDesignManager::Release() {
  delete g_current;
  g_current = nullptr;
  // The manager deletes itself here, so nothing below may touch a member. The next GetInstance
  // makes a new manager without a design.
  delete g_manager;
  g_manager = nullptr;
  CDesktopDesignBase::ReleaseFonts();
}

void CDesktopDesignManager::PlayClickSound() {
  CDesktopDesignBase* design = g_current;
  if (!design || !design->GetPropertyInt(Design::eClickSound)) return;
  CString file = design->GetPropertyStr(Design::eClickSoundFile, L"");
  // Plays in the background, so the click that caused it is not held up.
  if (!file.IsEmpty()) ::PlaySound(file, nullptr, SND_ASYNC | SND_FILENAME);
}

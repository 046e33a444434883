// The window base of the desktop library, its private messages and the
// small helpers every window class uses: control ids, help ids, the
// condensed font for long texts, and the images kept per control name.
#pragma once

#include <afxwin.h>

#include "DeskUi/DesktopDesign.h"
#include "DeskUi/DesktopModel.h"

#ifndef BS_LEFT
#define BS_LEFT 0x0100u
#define BS_RIGHT 0x0200u
#endif
#ifndef COLOR_BTNSHADOW
#define COLOR_BTNSHADOW 16
#define COLOR_BTNHIGHLIGHT 20
#define COLOR_3DDKSHADOW 21
#endif

// wParam: the record or window that asks (0: the top container).
#define WM_DESKTOP_REFRESH (WM_USER + 1)
// wParam: the page or subpage index; nonzero: selected.
#define WM_DESKTOP_SELECT (WM_USER + 2)
// The size of a part's content: width low, height high (signed 16 bits).
#define WM_DESKTOP_GETEXTENT (WM_USER + 3)
// Makes an expandable window's client; 1 when this call made it.
#define WM_EXPANDWND_CREATECLIENT 0x84C
// wParam 0 toggles, 1 expands, else collapses; lParam 0xFFFFFFFF: the
// parent is not told.
#define WM_EXPANDWND_EXPAND 0x84D

// A window over a model record (not owned: the record owns the window).
template <class T>
class CWndEx : public CWnd {
 public:
  explicit CWndEx(T* pObject = nullptr) : m_pObject(pObject) {}
  // Makes the windows of the record's children that have none; 0: failure.
  virtual int CreateChildWindows() { return 1; }
  virtual void LayoutChildWindows() {}
  virtual void ShowChildWindows(BOOL bShow) { (void)bShow; }

  T* m_pObject;
};

namespace DeskUi {

// The library's control ids: 1000, 1001, ... for all its windows.
DESKUI_API UINT NextControlId();
// "Assistent_<rest>": the HashName of the rest; else the default.
DESKUI_API DWORD HelpContextId(const CString& name, DWORD defaultId);
// Gives the window the condensed design font when the text, from rc.left
// in the window's font, runs past rc.right and holds no line break after
// its first character. TRUE when it did.
DESKUI_API BOOL ApplyCondensedFont(const CString& text, CWnd* pWnd, const CRect& rc);
// The text with its first '&' doubled (a tool tip shows it as written).
DESKUI_API CString ToolTipText(const CString& text);
// The images that the manager keeps per control name, read when button
// windows are made.
DESKUI_API void SetControlImage(const CString& name, const tImage& image);
DESKUI_API BOOL FindControlImage(const CString& name, tImage& image);
DESKUI_API void ReleaseControlImages();
// The current design (null: none), one of its numbers (0 without a design),
// whether it is a complex one, its colour scheme.
DESKUI_API CDesktopDesignBase* CurrentDesign();
DESKUI_API int DesignInt(Design::EPropertyInt nProperty);
DESKUI_API bool IsComplexDesign();
DESKUI_API int ColorScheme();
// Plays the click sound when the design's eClickSound is set.
DESKUI_API void PlayClickSoundIfOn();
// The design's background colour of the part windows: eColorWindow of a
// complex design with colour scheme 0, else the system button face.
DESKUI_API COLORREF PartBackColor();

}  // namespace DeskUi

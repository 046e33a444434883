// The desktop manager: the one interface through which modules describe the
// desktop (pages, subpages and controls by name and path, groups), show it,
// select pages, refresh parts and remove what they added.
//
// Paths: the design's root name (text property 2) is the top container's
// root part; "Page" the page's own part; "Page\Sub" with a part number
// (0 top, 1 middle, 2 bottom; any other throws CInvalidArgException) a part
// of that subpage. For the add operations a null or empty path means the
// detached controls.
#pragma once

#include <afxwin.h>

#include <functional>
#include <memory>

#include "DeskUi/DesktopModel.h"

class CDesktopTopContainer;
class CDesktopManagerImpl;

class DESKUI_API CDesktopManager {
 public:
  using Clicked = std::function<void(const CString&)>;
  using CreateWnd = std::function<int(CWnd*&, CWnd*)>;

  static CDesktopManager* GetDesktopManager();
  // Destroys the desktop's windows and records, then the designs.
  static void Release();

  void Attach(CWnd* pParent);
  CWnd* Detach();
  BOOL Show(BOOL bShow);
  BOOL IsVisible() const;
  // A non-empty name becomes the group of every later add.
  void SetGroupName(const wchar_t* name);

  BOOL AddPage(const wchar_t* page, const wchar_t* tooltip, const DeskUi::tImage& image,
               void (*selected)(CString, int));
  BOOL AddSubpage(const wchar_t* subpage, const wchar_t* page, const wchar_t* tooltip, const DeskUi::tImage& image,
                  void (*selected)(CString, CString, int));
  BOOL RemovePage(const wchar_t* page, const wchar_t* group);
  BOOL RemoveSubPage(const wchar_t* subpage, const wchar_t* page, const wchar_t* group);

  BOOL AddButton(const wchar_t* name, const wchar_t* path, const _PlacementInfo& place, const wchar_t* text,
                 const wchar_t* tooltip, Clicked clicked);
  BOOL AddExpandWnd(const wchar_t* name, const wchar_t* path, const _PlacementInfo& place, const wchar_t* text,
                    const wchar_t* tooltip, Clicked clicked, CreateWnd create, int expanded);
  BOOL AddStaticWnd(const wchar_t* name, const wchar_t* path, const _PlacementInfo& place, CreateWnd create);
  BOOL AddSeparator(const wchar_t* name, const wchar_t* path, const _PlacementInfo& place);
  BOOL AddLabel(const wchar_t* name, const wchar_t* path, const _PlacementInfo& place, const wchar_t* text);
  BOOL AddRow(const wchar_t* name, const wchar_t* path, const _PlacementInfo& place);
  BOOL AddButtonToRow(const wchar_t* name, const wchar_t* path, DeskUi::EPart part, const wchar_t* row,
                      const wchar_t* text, const wchar_t* tooltip, Clicked clicked, unsigned int widthPercent,
                      int bitmapId);
  BOOL AddButtonToRow(const wchar_t* name, const wchar_t* path, DeskUi::EPart part, const wchar_t* row,
                      const wchar_t* text, const wchar_t* tooltip, Clicked clicked, unsigned int widthPercent,
                      const wchar_t* bitmapFile);
  BOOL CopyControl(const wchar_t* source, const wchar_t* name, const wchar_t* path, const _PlacementInfo& place);
  BOOL RepeatControl(const wchar_t* name);

  BOOL ModifyControl(const wchar_t* name, const wchar_t* text, const wchar_t* tooltip, int height);
  BOOL SetControlBitmap(const wchar_t* name, const DeskUi::tImage& image);
  BOOL SetControlBitmap(const wchar_t* name, UINT bitmapId, const wchar_t* file, UINT flags);
  void SetVisible(const wchar_t* name, BOOL visible);
  BOOL ShowControls(BOOL show, const wchar_t* path, const wchar_t* group, DeskUi::EPart part);
  void ShowControls(BOOL show, const wchar_t* group);
  void SortControls(const wchar_t* order, const wchar_t* path, DeskUi::EPart part);

  BOOL RemoveControl(const wchar_t* name, const wchar_t* path, DeskUi::EPart part);
  void RemoveControls(const wchar_t* path, DeskUi::EPart part);
  void RemoveControls(HINSTANCE module);
  void RemoveAll(const wchar_t* group);

  BOOL ControlExists(const wchar_t* name) const;
  CWnd* GetControlWindow(const wchar_t* name) const;
  CWnd* GetControlClient(const wchar_t* name) const;
  CWnd* GetControlWindow(const wchar_t* name, const wchar_t* path, DeskUi::EPart part, const wchar_t* row) const;
  CWnd* GetControlClient(const wchar_t* name, const wchar_t* path, DeskUi::EPart part) const;
  BOOL GetExpandWndSavedState(const wchar_t* name, int& state) const;

  BOOL Select(const wchar_t* path);
  BOOL EnsureVisible(const wchar_t* name, const wchar_t* path, DeskUi::EPart part);
  void DoRefresh(const wchar_t* path);
  void DoUpdateData();

  // The records and the container (for the windows and tests).
  CDesktopPages* GetPages() const;
  CDesktopTopContainer* GetTopContainer() const;
  CDesktopControl* FindControl(const wchar_t* name) const;

 private:
  CDesktopManager();
  ~CDesktopManager();
  std::unique_ptr<CDesktopManagerImpl> m_pImpl;
};

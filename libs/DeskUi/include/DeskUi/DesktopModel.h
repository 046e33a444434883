// The records of a desktop: pages, subpages, parts and the controls in them,
// each found by its name and held by one or more named groups, in ordered
// collections with a top and a bottom block.
#pragma once

#include <afxwin.h>

#include <functional>

#include "DeskUi/DeskUiExport.h"

namespace DeskUi {

enum EPart { ePartTop = 0, ePartMiddle = 1, ePartBottom = 2 };

// How a page, subpage or button gets its picture.
struct DESKUI_API tImage {
  UINT nBitmapId = 0;
  HINSTANCE hInstance = nullptr;
  CString strFile;
  CImageList* pImageList = nullptr;
  int nImageIndex = -1;
  UINT nFlags = 0;
};

// The 32-bit id of a name: h = h * 33 + c over its UTF-16 units.
DESKUI_API UINT HashName(const wchar_t* name);

}  // namespace DeskUi

// Where a new record goes in its collection (modes 0 to 5).
struct DESKUI_API _PlacementInfo {
  int nMode = 3;
  CString strReference;
  int ePart = DeskUi::ePartMiddle;
  int nHeight = 0;
};

enum EControlType {
  eCtrlButton = 1,
  eCtrlExpandWnd = 2,
  eCtrlStaticWnd = 3,
  eCtrlSeparator = 4,
  eCtrlLabel = 5,
  eCtrlRow = 6,
  eCtrlRowButton = 7,
};

// Holder of one window.
class DESKUI_API CWndObject : public CObject {
  DECLARE_DYNAMIC(CWndObject)
 public:
  CWndObject() = default;
  ~CWndObject() override;
  CWndObject(const CWndObject&) = delete;
  CWndObject& operator=(const CWndObject&) = delete;

  void AttachWnd(CWnd* pWnd, BOOL bAutoDelete);
  // DestroyWindow, delete, forget.
  virtual void DestroyWnd();
  // Forgets the window without touching it.
  void ForgetWnd() { m_pWnd = nullptr; }

  CWnd* m_pWnd = nullptr;
  BOOL m_bAutoDelete = TRUE;
  BOOL m_bModified = FALSE;
};

// A named record.
class DESKUI_API CDesktopCollectionItem : public CWndObject {
 public:
  UINT m_nId = 0;
  CString m_strName;
  CString m_strToolTip;
  HINSTANCE m_hModule = nullptr;
  BOOL m_bVisible = FALSE;
  CArray<UINT, UINT> m_arrGroups;

  BOOL HasGroup(UINT group) const;
};

// A control in a part.
class DESKUI_API CDesktopControl : public CDesktopCollectionItem {
  DECLARE_DYNAMIC(CDesktopControl)
 public:
  ~CDesktopControl() override;
  // A caller's window from a module that is no longer loaded is forgotten,
  // not destroyed.
  void DestroyWnd() override;
  // Hides or shows the control in a group; visible while it is hidden in
  // fewer groups than it belongs to.
  void ShowInGroup(UINT group, BOOL bShow);

  int m_nType = 0;
  CString m_strText;
  BOOL m_bExpanded = FALSE;
  int m_nHeight = 0;
  std::function<void(CString)> m_fnClicked;
  std::function<int(CWnd*&, CWnd*)> m_fnCreateWnd;
  CMap<UINT, UINT, int, int> m_mapHiddenIn;

  // The client window of an expandable window (set by the window class);
  // asked before the module check.
  virtual CWnd* GetClientWnd() const;
};

class CDesktopRowButton;
template <class T>
class CDesktopCollection;

class DESKUI_API CDesktopRowButton : public CDesktopControl {
 public:
  double m_dWidth = 1.0;
  UINT m_nBitmapId = 0;
  CString m_strBitmapFile;
};

// Ordered records with a top block (indices below m_nTopEnd) and a bottom
// block (from m_nBottomStart on); -1: no such block.
template <class T>
class CDesktopCollection : public CWndObject {
 public:
  using Factory = std::function<T*()>;

  CDesktopCollection() = default;
  ~CDesktopCollection() override { DeleteAll(); }

  virtual BOOL Add(const wchar_t* name, UINT group, const _PlacementInfo& placement, const Factory& factory, T*& out);
  virtual BOOL Remove(const wchar_t* name, UINT group) {
    int i = IndexOf(name);
    return i < 0 ? FALSE : RemoveGroupAt(i, group);
  }
  virtual BOOL RemoveGroupAt(int index, UINT group);

  // The record whose id is the name's hash and whose name is the name.
  int IndexOf(const wchar_t* name) const {
    UINT id = DeskUi::HashName(name);
    for (INT_PTR i = 0; i < m_arrItems.GetSize(); ++i)
      if (m_arrItems[i]->m_nId == id && m_arrItems[i]->m_strName == (name ? name : L"")) return int(i);
    return -1;
  }
  T* Find(const wchar_t* name) const {
    int i = IndexOf(name);
    return i < 0 ? nullptr : m_arrItems[i];
  }
  int GetCount() const { return int(m_arrItems.GetSize()); }
  T* GetAt(int index) const { return m_arrItems[index]; }

  void RemoveAt(int index);
  void RemoveGroup(UINT group);
  void SortByNames(const wchar_t* names);

  CArray<T*, T*> m_arrItems;
  int m_nTopEnd = -1;
  int m_nBottomStart = -1;

 private:
  void DeleteAll() {
    for (T* item : m_arrItems) delete item;
    m_arrItems.RemoveAll();
  }
};

class DESKUI_API CDesktopControls : public CDesktopCollection<CDesktopControl> {
 public:
  // The group also leaves the hidden list of a record that stays.
  BOOL RemoveGroupAt(int index, UINT group) override;
};

class DESKUI_API CDesktopRow : public CDesktopControl {
 public:
  CDesktopRow();
  ~CDesktopRow() override;
  CDesktopCollection<CDesktopRowButton>* m_pButtons;
};

class DESKUI_API CDesktopPart : public CWndObject {
  DECLARE_DYNAMIC(CDesktopPart)
 public:
  explicit CDesktopPart(int ePart = DeskUi::ePartTop) : m_ePart(ePart) {}
  // Shows or hides, in a group, every control that the group holds; the
  // part's window is refreshed when a visibility changed (and rebuilt
  // first when a control without a window became visible).
  void ShowGroup(UINT group, BOOL bShow);
  // WM_DESKTOP_REFRESH with the part to its window, when it has one.
  void Refresh();
  // The part window's UpdateControlData(FALSE), when it has one.
  void PushData();

  int m_ePart;
  CDesktopControls m_controls;
};

class DESKUI_API CDesktopSubPage : public CDesktopCollectionItem {
  DECLARE_DYNAMIC(CDesktopSubPage)
 public:
  CDesktopSubPage();
  ~CDesktopSubPage() override;
  // WM_DESKTOP_REFRESH to its window (when it has one), then its parts.
  void Refresh();
  // The data of its parts' dialogs into their controls.
  void PushData();

  DeskUi::tImage m_image;
  void (*m_pfnSelected)(CString, CString, int) = nullptr;
  CArray<CDesktopPart*, CDesktopPart*> m_arrParts;
};

class DESKUI_API CDesktopSubPages : public CDesktopCollection<CDesktopSubPage> {
 public:
  // A subpage goes with its last group only when its three parts are empty.
  BOOL RemoveGroupAt(int index, UINT group) override;
  int m_nSelected = -1;
};

class DESKUI_API CDesktopPage : public CDesktopCollectionItem {
  DECLARE_DYNAMIC(CDesktopPage)
 public:
  CDesktopPage();
  ~CDesktopPage() override;
  // WM_DESKTOP_REFRESH to its window (when it has one), then its subpages
  // and its own part.
  void Refresh();

  DeskUi::tImage m_image;
  void (*m_pfnSelected)(CString, int) = nullptr;
  CDesktopSubPages m_subPages;
  CDesktopPart* m_pPart;
};

class DESKUI_API CDesktopPages : public CDesktopCollection<CDesktopPage> {
 public:
  BOOL RemoveGroupAt(int index, UINT group) override;
};

// ---------------------------------------------------------------- template

template <class T>
BOOL CDesktopCollection<T>::Add(const wchar_t* name, UINT group, const _PlacementInfo& placement,
                                const Factory& factory, T*& out) {
  out = Find(name);
  if (!name || !*name) return FALSE;
  if (!out) {
    const int count = GetCount();
    int index = -1;
    bool topGrows = false, bottomMoves = false;
    int mode = placement.nMode;
    int ref = -1;
    if ((mode == 0 || mode == 1) && !placement.strReference.IsEmpty()) {
      ref = IndexOf(placement.strReference);
      if (ref < 0) mode = 3;
    }
    switch (mode) {
      case 0:
        if (ref >= 0) {
          index = ref;
          topGrows = bottomMoves = true;
        } else if (m_nTopEnd >= 0) {
          index = m_nTopEnd++;
          bottomMoves = true;
        } else {
          index = 0;
          bottomMoves = true;
        }
        break;
      case 1:
        if (ref >= 0) {
          index = ref + 1;
          topGrows = bottomMoves = true;
        } else if (m_nBottomStart >= 0) {
          index = m_nBottomStart++;
        } else {
          index = count;
        }
        break;
      case 2:
        index = m_nTopEnd >= 0 ? m_nTopEnd : 0;
        bottomMoves = true;
        break;
      case 3: index = m_nBottomStart >= 0 ? m_nBottomStart++ : count; break;
      case 4:
        if (m_nTopEnd < 0) m_nTopEnd = 0;
        index = m_nTopEnd++;
        bottomMoves = true;
        break;
      case 5:
        index = count;
        if (m_nBottomStart < 0) m_nBottomStart = index;
        break;
      default: return FALSE;
    }
    if (topGrows && index < m_nTopEnd) ++m_nTopEnd;
    if (bottomMoves && m_nBottomStart >= 0 && index <= m_nBottomStart) ++m_nBottomStart;
    T* item = factory ? factory() : nullptr;
    if (!item) item = new T;
    item->m_strName = name;
    item->m_nId = DeskUi::HashName(name);
    item->m_hModule = AfxGetInstanceHandle();
    item->m_bVisible = TRUE;
    m_arrItems.InsertAt(index, item);
    m_bModified = TRUE;
    out = item;
  }
  if (!out->HasGroup(group)) out->m_arrGroups.Add(group);
  return TRUE;
}

template <class T>
BOOL CDesktopCollection<T>::RemoveGroupAt(int index, UINT group) {
  if (index < 0 || index >= GetCount()) AfxThrowInvalidArgException();
  T* item = m_arrItems[index];
  for (INT_PTR g = 0; g < item->m_arrGroups.GetSize(); ++g) {
    if (item->m_arrGroups[g] != group) continue;
    item->m_arrGroups.RemoveAt(g);
    if (!item->m_arrGroups.IsEmpty()) return FALSE;
    RemoveAt(index);
    return TRUE;
  }
  return FALSE;
}

template <class T>
void CDesktopCollection<T>::RemoveAt(int index) {
  if (index < 0 || index >= GetCount()) AfxThrowInvalidArgException();
  T* item = m_arrItems[index];
  m_arrItems.RemoveAt(index);
  delete item;  // its destructor destroys the window it owns
  if (index < m_nBottomStart) --m_nBottomStart;
  if (index < m_nTopEnd) --m_nTopEnd;
  m_bModified = TRUE;
}

template <class T>
void CDesktopCollection<T>::RemoveGroup(UINT group) {
  if (group == 0) {
    DeleteAll();
    m_nTopEnd = m_nBottomStart = -1;
    m_bModified = TRUE;
    return;
  }
  BOOL removed = FALSE;
  for (int i = GetCount() - 1; i >= 0; --i)
    if (RemoveGroupAt(i, group)) removed = TRUE;
  if (removed) m_bModified = TRUE;
}

template <class T>
void CDesktopCollection<T>::SortByNames(const wchar_t* names) {
  CString list(names ? names : L"");
  int target = 0;
  int start = 0;
  while (start <= list.GetLength()) {
    int end = list.Find(L';', start);
    if (end < 0) end = list.GetLength();
    CString name = list.Mid(start, end - start);
    start = end + 1;
    if (name.IsEmpty()) continue;
    UINT id = DeskUi::HashName(name);
    for (int j = target; j < GetCount(); ++j) {
      if (m_arrItems[j]->m_nId != id || m_arrItems[j]->m_strName != name) continue;
      T* item = m_arrItems[j];
      m_arrItems.RemoveAt(j);
      m_arrItems.InsertAt(target++, item);
      break;
    }
  }
}

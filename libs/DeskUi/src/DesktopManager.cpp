// The desktop manager: the records behind the top container, paths to
// parts, the name map, adding, changing, removing and finding controls,
// selection, refresh and data, and the release of it all.
#include "DeskUi/DesktopManager.h"

#include <map>

#include "DeskUi/DesktopExpandWnd.h"
#include "DeskUi/DesktopPartWnd.h"
#include "DeskUi/DesktopTopWnd.h"
#include "DeskUi/ImageButtons.h"
#include "corebase/FilePath.h"

namespace {

CDesktopManager* g_desktopManager = nullptr;

CString Text(const wchar_t* s) { return CString(s ? s : L""); }

CString RootName() {
  CDesktopDesignBase* d = DeskUi::CurrentDesign();
  return d ? CString(d->GetPropertyStr(Design::eRootName, L"_DeskUi_root_%&")) : CString(L"_DeskUi_root_%&");
}

constexpr int kMaxPageName = 259;

// "Page\Sub" (or "Page" alone) of a selection path: the parent without
// trailing separators and the last component.
void SplitPath(const CString& path, CString& page, CString& sub) {
  CString p = path;
  p.Replace(L'/', L'\\');
  p.TrimRight(L'\\');
  const int at = p.ReverseFind(L'\\');
  if (at < 0) {
    page = p;
    sub.Empty();
    return;
  }
  page = p.Left(at);
  page.TrimRight(L'\\');
  sub = p.Mid(at + 1);
}

}  // namespace

class CDesktopManagerImpl {
 public:
  CDesktopManagerImpl() : m_pPages(new CDesktopPages), m_pDetached(new CDesktopControls) {
    m_pTop = new CDesktopTopContainer(m_pPages);
  }

  CDesktopTopContainer* m_pTop;
  CDesktopPages* m_pPages;
  CDesktopControls* m_pDetached;
  CWnd* m_pParent = nullptr;
  UINT m_nGroup = DeskUi::HashName(L"default");
  std::map<CString, CDesktopControl*> m_mapControls;

  CDesktopPart* RootPart() const { return m_pTop->m_pContainerPart; }

  CDesktopPage* FindPage(const CString& name) const {
    if (name.GetLength() > kMaxPageName) return nullptr;
    return m_pPages->Find(name);
  }

  // The part of a path; null when there is none.
  CDesktopPart* FindPart(const wchar_t* path, int part) const {
    if (!path) return nullptr;
    const CString p(path);
    const int slash = p.Find(L'\\');
    if (slash < 0) {
      if (p == RootName()) return RootPart();
      CDesktopPage* page = FindPage(p);
      return page ? page->m_pPart : nullptr;
    }
    CDesktopPage* page = FindPage(p.Left(slash));
    CDesktopSubPage* sub = page ? page->m_subPages.Find(p.Mid(slash + 1)) : nullptr;
    if (!sub) return nullptr;
    if (part < 0 || part >= sub->m_arrParts.GetSize()) AfxThrowInvalidArgException();
    return sub->m_arrParts[part];
  }

  CDesktopControls* FindControls(const wchar_t* path, int part, bool forAdd) const {
    if (forAdd && (!path || !*path)) return m_pDetached;
    CDesktopPart* p = FindPart(path, part);
    return p ? &p->m_controls : nullptr;
  }

  template <class F>
  void ForEachPart(F f) const {
    f(RootPart());
    for (CDesktopPage* page : m_pPages->m_arrItems) {
      for (CDesktopSubPage* sub : page->m_subPages.m_arrItems)
        for (CDesktopPart* part : sub->m_arrParts) f(part);
      f(page->m_pPart);
    }
  }

  // Names whose record was deleted leave the map.
  void PurgeMap() {
    std::map<const CDesktopControl*, bool> live;
    auto note = [&](const CDesktopControls& controls) {
      for (CDesktopControl* c : controls.m_arrItems) {
        live[c] = true;
        if (auto* row = dynamic_cast<CDesktopRow*>(c))
          for (CDesktopRowButton* b : row->m_pButtons->m_arrItems) live[b] = true;
      }
    };
    ForEachPart([&](CDesktopPart* p) { note(p->m_controls); });
    note(*m_pDetached);
    for (auto it = m_mapControls.begin(); it != m_mapControls.end();)
      it = live.count(it->second) ? std::next(it) : m_mapControls.erase(it);
  }

  // Removes the name from the map and a detached control of that name.
  void ForgetName(const CString& name) {
    m_mapControls.erase(name);
    const int i = m_pDetached->IndexOf(name);
    if (i >= 0) m_pDetached->RemoveAt(i);
  }

  CDesktopControl* AddControl(const wchar_t* name, const wchar_t* path, const _PlacementInfo& place, int type) {
    if (!name || !*name) return nullptr;
    CDesktopControls* controls = FindControls(path, place.ePart, true);
    if (!controls) return nullptr;
    CDesktopControls::Factory factory;
    if (type == eCtrlRow) factory = [] { return new CDesktopRow; };
    CDesktopControl* c = nullptr;
    if (!controls->Add(name, m_nGroup, place, factory, c) || !c) return nullptr;
    c->m_nType = type;
    c->m_nHeight = place.nHeight;
    m_mapControls[CString(name)] = c;
    return c;
  }

  CDesktopControl* Mapped(const wchar_t* name) const {
    if (!name) return nullptr;
    auto it = m_mapControls.find(CString(name));
    return it == m_mapControls.end() ? nullptr : it->second;
  }

  CDesktopPage* FirstVisiblePage() const {
    for (CDesktopPage* page : m_pPages->m_arrItems)
      if (page->m_pWnd && page->m_pWnd->GetSafeHwnd() && page->m_pWnd->IsWindowVisible()) return page;
    return nullptr;
  }
};

// ---------------------------------------------------------------- lifetime

CDesktopManager::CDesktopManager() : m_pImpl(new CDesktopManagerImpl) {}

CDesktopManager::~CDesktopManager() = default;

CDesktopManager* CDesktopManager::GetDesktopManager() {
  if (!g_desktopManager) g_desktopManager = new CDesktopManager;
  return g_desktopManager;
}

void CDesktopManager::Release() {
  if (g_desktopManager) {
    CDesktopManagerImpl& m = *g_desktopManager->m_pImpl;
    // The window first (its hook goes with it), then the records.
    if (m.m_pTop->GetSafeHwnd()) m.m_pTop->DestroyWindow();
    m.m_mapControls.clear();
    delete m.m_pDetached;
    m.m_pDetached = nullptr;
    m.m_pPages->ForgetWnd();  // the tab control belongs to the container
    delete m.m_pPages;
    m.m_pTop->m_pObject = nullptr;
    delete m.m_pTop;
    m.m_pTop = nullptr;
    m.m_pPages = nullptr;
    delete g_desktopManager;
    g_desktopManager = nullptr;
  }
  DeskUi::ReleaseControlImages();
  CDesktopDesignManager::Release();
}

void CDesktopManager::Attach(CWnd* pParent) {
  m_pImpl->m_pParent = pParent;
  if (m_pImpl->m_pTop->GetSafeHwnd()) m_pImpl->m_pTop->SetParent(pParent);
}

CWnd* CDesktopManager::Detach() {
  CWnd* old = std::exchange(m_pImpl->m_pParent, nullptr);
  if (m_pImpl->m_pTop->GetSafeHwnd()) {
    m_pImpl->m_pTop->ShowWindow(SW_HIDE);
    m_pImpl->m_pTop->SetParent(nullptr);
  }
  return old;
}

BOOL CDesktopManager::Show(BOOL bShow) {
  CDesktopTopContainer* top = m_pImpl->m_pTop;
  if (!bShow) {
    if (top->GetSafeHwnd()) top->ShowWindow(SW_HIDE);
    return TRUE;
  }
  CWnd* parent = m_pImpl->m_pParent;
  if (parent && !parent->GetSafeHwnd()) return FALSE;
  if (!top->GetSafeHwnd() &&
      !top->Create(nullptr, L"DesktopTopContainer", WS_CHILD, CRect(0, 0, 100, 10), parent, DeskUi::NextControlId()))
    return FALSE;
  top->ShowWindow(SW_SHOW);
  if (parent) {
    CRect rc;
    parent->GetClientRect(&rc);
    top->MoveWindow(&rc, TRUE);
  }
  return TRUE;
}

BOOL CDesktopManager::IsVisible() const { return m_pImpl->m_pTop->GetSafeHwnd() && m_pImpl->m_pTop->IsWindowVisible(); }

void CDesktopManager::SetGroupName(const wchar_t* name) {
  if (name && *name) m_pImpl->m_nGroup = DeskUi::HashName(name);
}

// ---------------------------------------------------------------- pages

BOOL CDesktopManager::AddPage(const wchar_t* page, const wchar_t* tooltip, const DeskUi::tImage& image,
                              void (*selected)(CString, int)) {
  if (!page || !*page || CString(page) == RootName()) return FALSE;
  CDesktopPage* p = nullptr;
  _PlacementInfo place;
  place.nMode = 3;
  if (!m_pImpl->m_pPages->Add(page, m_pImpl->m_nGroup, place, {}, p) || !p) return FALSE;
  p->m_image = image;
  p->m_pfnSelected = selected;
  p->m_strToolTip = Text(tooltip);
  return TRUE;
}

BOOL CDesktopManager::AddSubpage(const wchar_t* subpage, const wchar_t* page, const wchar_t* tooltip,
                                 const DeskUi::tImage& image, void (*selected)(CString, CString, int)) {
  CDesktopPage* p = page ? m_pImpl->FindPage(page) : nullptr;
  if (!p) return FALSE;
  CDesktopSubPage* s = nullptr;
  _PlacementInfo place;
  place.nMode = 3;
  if (!p->m_subPages.Add(subpage, m_pImpl->m_nGroup, place, {}, s) || !s) return FALSE;
  s->m_image = image;
  s->m_pfnSelected = selected;
  s->m_strToolTip = Text(tooltip);
  return TRUE;
}

BOOL CDesktopManager::RemovePage(const wchar_t* page, const wchar_t* group) {
  const int i = page ? m_pImpl->m_pPages->IndexOf(page) : -1;
  if (i < 0) return FALSE;
  m_pImpl->m_pPages->RemoveGroupAt(i, DeskUi::HashName(group));
  m_pImpl->PurgeMap();
  return TRUE;
}

BOOL CDesktopManager::RemoveSubPage(const wchar_t* subpage, const wchar_t* page, const wchar_t* group) {
  CDesktopPage* p = page ? m_pImpl->FindPage(page) : nullptr;
  if (!p) return FALSE;
  const int i = subpage ? p->m_subPages.IndexOf(subpage) : -1;
  if (i < 0) return FALSE;
  p->m_subPages.RemoveGroupAt(i, DeskUi::HashName(group));
  m_pImpl->PurgeMap();
  return TRUE;
}

// ---------------------------------------------------------------- adding controls

BOOL CDesktopManager::AddButton(const wchar_t* name, const wchar_t* path, const _PlacementInfo& place,
                                const wchar_t* text, const wchar_t* tooltip, Clicked clicked) {
  CDesktopControl* c = m_pImpl->AddControl(name, path, place, eCtrlButton);
  if (!c) return FALSE;
  c->m_strText = Text(text);
  c->m_strToolTip = Text(tooltip);
  c->m_fnClicked = clicked ? std::function<void(CString)>([clicked](CString n) { clicked(n); }) : nullptr;
  return TRUE;
}

BOOL CDesktopManager::AddExpandWnd(const wchar_t* name, const wchar_t* path, const _PlacementInfo& place,
                                   const wchar_t* text, const wchar_t* tooltip, Clicked clicked, CreateWnd create,
                                   int expanded) {
  CDesktopControl* c = m_pImpl->AddControl(name, path, place, eCtrlExpandWnd);
  if (!c) return FALSE;
  c->m_strText = Text(text);
  c->m_strToolTip = Text(tooltip);
  c->m_fnClicked = clicked ? std::function<void(CString)>([clicked](CString n) { clicked(n); }) : nullptr;
  c->m_fnCreateWnd = create;
  c->m_bExpanded = expanded;
  return TRUE;
}

BOOL CDesktopManager::AddStaticWnd(const wchar_t* name, const wchar_t* path, const _PlacementInfo& place,
                                   CreateWnd create) {
  CDesktopControl* c = m_pImpl->AddControl(name, path, place, eCtrlStaticWnd);
  if (!c) return FALSE;
  c->m_fnCreateWnd = create;
  return TRUE;
}

BOOL CDesktopManager::AddSeparator(const wchar_t* name, const wchar_t* path, const _PlacementInfo& place) {
  return m_pImpl->AddControl(name, path, place, eCtrlSeparator) != nullptr;
}

BOOL CDesktopManager::AddLabel(const wchar_t* name, const wchar_t* path, const _PlacementInfo& place,
                               const wchar_t* text) {
  CDesktopControl* c = m_pImpl->AddControl(name, path, place, eCtrlLabel);
  if (!c) return FALSE;
  c->m_strText = Text(text);
  return TRUE;
}

BOOL CDesktopManager::AddRow(const wchar_t* name, const wchar_t* path, const _PlacementInfo& place) {
  return m_pImpl->AddControl(name, path, place, eCtrlRow) != nullptr;
}

BOOL CDesktopManager::AddButtonToRow(const wchar_t* name, const wchar_t* path, DeskUi::EPart part, const wchar_t* row,
                                     const wchar_t* text, const wchar_t* tooltip, Clicked clicked,
                                     unsigned int widthPercent, int bitmapId) {
  if (!name || !*name) return FALSE;
  CDesktopControls* controls = m_pImpl->FindControls(path, part, false);
  auto* r = controls && row ? dynamic_cast<CDesktopRow*>(controls->Find(row)) : nullptr;
  if (!r) return FALSE;
  CDesktopRowButton* b = nullptr;
  if (!r->m_pButtons->Add(name, m_pImpl->m_nGroup, _PlacementInfo(), {}, b) || !b) return FALSE;
  b->m_nType = eCtrlRowButton;
  b->m_strText = Text(text);
  b->m_strToolTip = Text(tooltip);
  b->m_fnClicked = clicked ? std::function<void(CString)>([clicked](CString n) { clicked(n); }) : nullptr;
  b->m_dWidth = widthPercent / 100.0;
  b->m_nBitmapId = UINT(bitmapId);
  m_pImpl->m_mapControls[CString(name)] = b;
  return TRUE;
}

BOOL CDesktopManager::AddButtonToRow(const wchar_t* name, const wchar_t* path, DeskUi::EPart part, const wchar_t* row,
                                     const wchar_t* text, const wchar_t* tooltip, Clicked clicked,
                                     unsigned int widthPercent, const wchar_t* bitmapFile) {
  if (!AddButtonToRow(name, path, part, row, text, tooltip, clicked, widthPercent, 0)) return FALSE;
  if (auto* b = dynamic_cast<CDesktopRowButton*>(m_pImpl->Mapped(name))) b->m_strBitmapFile = Text(bitmapFile);
  return TRUE;
}

BOOL CDesktopManager::CopyControl(const wchar_t* source, const wchar_t* name, const wchar_t* path,
                                  const _PlacementInfo& place) {
  CDesktopControl* src = m_pImpl->Mapped(source);
  if (!src) return FALSE;
  // Copies of what the new record takes over: adding may move the source.
  const int type = src->m_nType;
  const HINSTANCE module = src->m_hModule;
  const CString text = src->m_strText, tip = src->m_strToolTip;
  const int height = src->m_nHeight;
  const auto clicked = src->m_fnClicked;
  const auto create = src->m_fnCreateWnd;
  const BOOL expanded = src->m_bExpanded;
  struct RowButton {
    CString name, text, tip;
    std::function<void(CString)> clicked;
    double width;
    UINT id;
    CString file;
  };
  std::vector<RowButton> buttons;
  if (auto* row = dynamic_cast<CDesktopRow*>(src))
    for (CDesktopRowButton* b : row->m_pButtons->m_arrItems)
      buttons.push_back({b->m_strName, b->m_strText, b->m_strToolTip, b->m_fnClicked, b->m_dWidth, b->m_nBitmapId,
                         b->m_strBitmapFile});
  CDesktopControl* c = m_pImpl->AddControl(name, path, place, type);
  if (!c) return FALSE;
  c->m_hModule = module;
  c->m_strText = text;
  c->m_strToolTip = tip;
  c->m_nHeight = height;
  c->m_fnClicked = clicked;
  c->m_fnCreateWnd = create;
  c->m_bExpanded = expanded;
  for (const RowButton& b : buttons) {
    Clicked fn = b.clicked ? Clicked([f = b.clicked](const CString& n) { f(n); }) : Clicked();
    const auto percent = unsigned(b.width * 100.0);
    if (b.id)
      AddButtonToRow(b.name, path, DeskUi::EPart(place.ePart), name, b.text, b.tip, fn, percent, int(b.id));
    else
      AddButtonToRow(b.name, path, DeskUi::EPart(place.ePart), name, b.text, b.tip, fn, percent, b.file.GetString());
  }
  return TRUE;
}

BOOL CDesktopManager::RepeatControl(const wchar_t* name) {
  CDesktopControl* c = m_pImpl->Mapped(name);
  if (!c) return FALSE;
  if (!c->HasGroup(m_pImpl->m_nGroup)) c->m_arrGroups.Add(m_pImpl->m_nGroup);
  return TRUE;
}

// ---------------------------------------------------------------- changing controls

BOOL CDesktopManager::ModifyControl(const wchar_t* name, const wchar_t* text, const wchar_t* tooltip, int height) {
  CDesktopControl* c = m_pImpl->Mapped(name);
  if (!c) return FALSE;
  if (text && *text) c->m_strText = text;
  if (tooltip && *tooltip) c->m_strToolTip = tooltip;
  if (!height) return TRUE;
  c->m_nHeight = height;
  CWnd* w = c->m_pWnd;
  if (!w || !w->GetSafeHwnd()) return TRUE;
  auto resize = [height](CWnd* x) {
    if (!x || !x->GetSafeHwnd()) return;
    CRect r;
    x->GetWindowRect(&r);
    x->SetWindowPos(nullptr, 0, 0, r.Width(), height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  };
  if (dynamic_cast<CDesktopButton*>(w)) {
    resize(w);
  } else if (auto* ex = dynamic_cast<CDesktopExpandWnd*>(w)) {
    resize(&ex->m_btnTitle);
    resize(&ex->m_btnArrow);
  }
  return TRUE;
}

BOOL CDesktopManager::SetControlBitmap(const wchar_t* name, const DeskUi::tImage& image) {
  CDesktopControl* c = m_pImpl->Mapped(name);
  if (!c) return FALSE;
  DeskUi::tImage stored;
  if (DeskUi::FindControlImage(name, stored) && stored.nBitmapId == image.nBitmapId &&
      CFilePath(stored.strFile).IsEqual(image.strFile) && stored.nFlags == image.nFlags)
    return TRUE;
  DeskUi::SetControlImage(name, image);
  CWnd* w = c->m_pWnd;
  if (!w || !w->GetSafeHwnd()) return TRUE;
  if (auto* button = dynamic_cast<CDesktopButton*>(w)) {
    DeskUi::SetBitmap(button, image);
    button->Invalidate();
    return TRUE;
  }
  if (auto* ex = dynamic_cast<CDesktopExpandWnd*>(w)) {
    DeskUi::SetBitmap(&ex->m_btnTitle, image);
    ex->m_btnTitle.Invalidate();
    return TRUE;
  }
  return FALSE;
}

BOOL CDesktopManager::SetControlBitmap(const wchar_t* name, UINT bitmapId, const wchar_t* file, UINT flags) {
  DeskUi::tImage image;
  image.nBitmapId = bitmapId;
  image.strFile = Text(file);
  image.nFlags = flags;
  image.hInstance = AfxGetInstanceHandle();
  return SetControlBitmap(name, image);
}

void CDesktopManager::SetVisible(const wchar_t* name, BOOL visible) {
  if (CDesktopControl* c = m_pImpl->Mapped(name)) {
    c->m_bVisible = visible;
    return;
  }
  if (!name) return;
  if (CDesktopPage* p = m_pImpl->FindPage(name)) {
    p->m_bVisible = visible;
    return;
  }
  CString path(name);
  int at = path.Find(L'\\');
  if (at < 0) at = path.Find(L'/');
  if (at < 0) return;
  CDesktopPage* p = m_pImpl->FindPage(path.Left(at));
  if (CDesktopSubPage* s = p ? p->m_subPages.Find(path.Mid(at + 1)) : nullptr) s->m_bVisible = visible;
}

BOOL CDesktopManager::ShowControls(BOOL show, const wchar_t* path, const wchar_t* group, DeskUi::EPart part) {
  CDesktopPart* p = m_pImpl->FindPart(path, part);
  if (!p) return FALSE;
  p->ShowGroup(DeskUi::HashName(group), show);
  return TRUE;
}

void CDesktopManager::ShowControls(BOOL show, const wchar_t* group) {
  const UINT hash = DeskUi::HashName(group);
  m_pImpl->ForEachPart([&](CDesktopPart* p) { p->ShowGroup(hash, show); });
}

void CDesktopManager::SortControls(const wchar_t* order, const wchar_t* path, DeskUi::EPart part) {
  CDesktopPart* p = m_pImpl->FindPart(path, part);
  if (!p) return;
  p->m_controls.SortByNames(order);
  p->Refresh();
}

// ---------------------------------------------------------------- removing controls

BOOL CDesktopManager::RemoveControl(const wchar_t* name, const wchar_t* path, DeskUi::EPart part) {
  CDesktopPart* p = m_pImpl->FindPart(path, part);
  const int i = p && name ? p->m_controls.IndexOf(name) : -1;
  if (i < 0) return FALSE;
  p->m_controls.RemoveAt(i);
  m_pImpl->ForgetName(name);
  m_pImpl->PurgeMap();
  return TRUE;
}

void CDesktopManager::RemoveControls(const wchar_t* path, DeskUi::EPart part) {
  CDesktopPart* p = m_pImpl->FindPart(path, part);
  if (!p) return;
  std::vector<CString> names;
  for (CDesktopControl* c : p->m_controls.m_arrItems) names.push_back(c->m_strName);
  for (const CString& n : names) m_pImpl->ForgetName(n);
  p->m_controls.RemoveGroup(0);
  m_pImpl->PurgeMap();
}

void CDesktopManager::RemoveControls(HINSTANCE module) {
  auto strip = [&](CDesktopControls& controls) {
    for (int i = controls.GetCount() - 1; i >= 0; --i) {
      if (controls.GetAt(i)->m_hModule != module) continue;
      m_pImpl->m_mapControls.erase(controls.GetAt(i)->m_strName);
      controls.RemoveAt(i);
    }
  };
  m_pImpl->ForEachPart([&](CDesktopPart* p) { strip(p->m_controls); });
  strip(*m_pImpl->m_pDetached);
  m_pImpl->PurgeMap();
}

void CDesktopManager::RemoveAll(const wchar_t* group) {
  const UINT hash = DeskUi::HashName(group);
  m_pImpl->m_pPages->RemoveGroup(hash);
  m_pImpl->RootPart()->m_controls.RemoveGroup(hash);
  m_pImpl->PurgeMap();
}

// ---------------------------------------------------------------- queries

BOOL CDesktopManager::ControlExists(const wchar_t* name) const { return m_pImpl->Mapped(name) != nullptr; }

CDesktopControl* CDesktopManager::FindControl(const wchar_t* name) const { return m_pImpl->Mapped(name); }

CWnd* CDesktopManager::GetControlWindow(const wchar_t* name) const {
  CDesktopControl* c = m_pImpl->Mapped(name);
  return c ? c->m_pWnd : nullptr;
}

CWnd* CDesktopManager::GetControlClient(const wchar_t* name) const {
  CWnd* w = GetControlWindow(name);
  if (auto* ex = dynamic_cast<CDesktopExpandWnd*>(w)) return ex->GetClientWnd();
  return w;
}

CWnd* CDesktopManager::GetControlWindow(const wchar_t* name, const wchar_t* path, DeskUi::EPart part,
                                        const wchar_t* row) const {
  if (!m_pImpl->Mapped(name)) return nullptr;
  CDesktopPart* p = m_pImpl->FindPart(path, part);
  if (!p) return nullptr;
  if (row && *row) {
    auto* r = dynamic_cast<CDesktopRow*>(p->m_controls.Find(row));
    CDesktopRowButton* b = r ? r->m_pButtons->Find(name) : nullptr;
    return b ? b->m_pWnd : nullptr;
  }
  CDesktopControl* c = p->m_controls.Find(name);
  return c ? c->m_pWnd : nullptr;
}

CWnd* CDesktopManager::GetControlClient(const wchar_t* name, const wchar_t* path, DeskUi::EPart part) const {
  CWnd* w = GetControlWindow(name, path, part, nullptr);
  if (auto* ex = dynamic_cast<CDesktopExpandWnd*>(w)) return ex->GetClientWnd();
  return w;
}

BOOL CDesktopManager::GetExpandWndSavedState(const wchar_t* name, int& state) const {
  CDesktopControl* c = m_pImpl->Mapped(name);
  auto* ex = c && c->m_nType == eCtrlExpandWnd ? dynamic_cast<CDesktopExpandWnd*>(c->m_pWnd) : nullptr;
  return ex && ex->GetSafeHwnd() ? ex->ReadSavedState(state) : FALSE;
}

CDesktopPages* CDesktopManager::GetPages() const { return m_pImpl->m_pPages; }

CDesktopTopContainer* CDesktopManager::GetTopContainer() const { return m_pImpl->m_pTop; }

// ---------------------------------------------------------------- navigation

BOOL CDesktopManager::Select(const wchar_t* path) {
  if (!path || !*path) {
    CDesktopPage* page = m_pImpl->FirstVisiblePage();
    if (page) {
      if (page->m_pfnSelected) page->m_pfnSelected(page->m_strName, 1);
      const int sel = page->m_subPages.m_nSelected;
      if (sel >= 0 && sel < page->m_subPages.GetCount())
        if (CDesktopSubPage* s = page->m_subPages.GetAt(sel); s->m_pfnSelected)
          s->m_pfnSelected(page->m_strName, s->m_strName, 1);
    }
    CDesktopPage* make = m_pImpl->m_pPages->Find(L"PageErzeugen");
    if (make && make->m_pPart->m_pWnd && make->m_pPart->m_pWnd->IsWindowVisible()) make->m_pPart->Refresh();
    return TRUE;
  }
  CString pageName, subName;
  SplitPath(path, pageName, subName);
  const int index = pageName.GetLength() > kMaxPageName ? -1 : m_pImpl->m_pPages->IndexOf(pageName);
  CWnd* pagesWnd = m_pImpl->m_pPages->m_pWnd;
  if (index < 0 || !pagesWnd || !pagesWnd->GetSafeHwnd()) return FALSE;
  CDesktopPage* page = m_pImpl->m_pPages->GetAt(index);
  if (!page->m_bVisible) return FALSE;
  if (!pagesWnd->SendMessage(WM_DESKTOP_SELECT, WPARAM(index))) return FALSE;
  if (subName.IsEmpty()) return TRUE;
  const int sub = page->m_subPages.IndexOf(subName);
  if (sub < 0 || !page->m_pWnd) return FALSE;
  return BOOL(page->m_pWnd->SendMessage(WM_DESKTOP_SELECT, WPARAM(sub)) != 0);
}

BOOL CDesktopManager::EnsureVisible(const wchar_t* name, const wchar_t* path, DeskUi::EPart part) {
  if (!Select(path)) return FALSE;
  CDesktopPart* p = m_pImpl->FindPart(path, part);
  auto* partWnd = p ? dynamic_cast<CDesktopPartWnd*>(p->m_pWnd) : nullptr;
  if (!partWnd || !partWnd->EnsureControlVisible(Text(name))) return FALSE;
  CDesktopControl* c = p->m_controls.Find(name);
  if (!c) return FALSE;
  if (c->m_nType != eCtrlExpandWnd) return TRUE;
  auto* ex = dynamic_cast<CDesktopExpandWnd*>(c->m_pWnd);
  if (ex && ex->GetClientWnd()) {
    CRect client, own;
    ex->GetClientWnd()->GetWindowRect(&client);
    ex->GetWindowRect(&own);
    if (client.Width() > own.Width()) ::SetCursorPos((own.left + own.right) / 2, (own.top + own.bottom) / 2);
  }
  return TRUE;
}

void CDesktopManager::DoRefresh(const wchar_t* path) {
  CDesktopTopContainer* top = m_pImpl->m_pTop;
  if (!top->GetSafeHwnd()) return;
  CDesktopPages* pages = m_pImpl->m_pPages;
  if (pages->GetCount() == 0) {
    top->SendMessage(WM_DESKTOP_REFRESH, 0);
    return;
  }
  CString p = Text(path);
  p.Replace(L'/', L'\\');
  p.TrimRight(L'\\');
  if (p.IsEmpty()) {
    m_pImpl->RootPart()->Refresh();
    top->SendMessage(WM_DESKTOP_REFRESH, 0);
    for (CDesktopPage* page : pages->m_arrItems) page->Refresh();
    return;
  }
  if (CDirPath(p).IsEqual(RootName())) {
    m_pImpl->RootPart()->Refresh();
    return;
  }
  CString pageName, subName;
  SplitPath(p, pageName, subName);
  CDesktopPage* page = m_pImpl->FindPage(pageName);
  if (!page) return;
  if (subName.IsEmpty()) {
    page->Refresh();
    return;
  }
  if (CDesktopSubPage* s = page->m_subPages.Find(subName)) s->Refresh();
}

void CDesktopManager::DoUpdateData() {
  if (CDesktopPage* page = m_pImpl->FirstVisiblePage()) {
    const int sel = page->m_subPages.m_nSelected;
    if (sel >= 0 && sel < page->m_subPages.GetCount()) page->m_subPages.GetAt(sel)->PushData();
    page->m_pPart->PushData();
  }
  m_pImpl->RootPart()->PushData();
}

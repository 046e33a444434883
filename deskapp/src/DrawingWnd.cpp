// The drawing window: the graphics control on the CAD host's database, the
// objects under the pointer found from their geometry as the view projects
// it, and the highlight drawn over the view.
#include "DrawingWnd.h"

#include <afx/library.h>
#include <afx/ui/mouse.h>

#include <algorithm>
#include <cmath>

#include "App.h"
#include "DeskModuleMenus.h"
#include "DeskText.h"
#include "PreviewWnd.h"
#include "HostBridge/HostBridgeInterface.h"
#include "arx/db.h"
#include "arx/dbents.h"
#include "arx/dbsymtb.h"
#include "vxGsManager/vxGsCtrl.h"

namespace {

constexpr UINT kViewId = 100;
constexpr UINT kStatusId = 101;
constexpr UINT kPromptId = 102;
constexpr UINT kLineId = 103;
constexpr COLORREF kMarkColour = RGB(255, 0, 255);

// A hook procedure is static and gets no object, so PickHook finds the window that is picking
// here; null means that no pick runs.
CDrawingWnd* g_picking = nullptr;
HHOOK g_hook = nullptr;

// An object's geometry in world coordinates: its lines, or (for what is not
// a curve of lines) its extents box.
struct Shape {
  // Points of one entry are joined in order; a closed shape repeats its first point at the end.
  std::vector<std::vector<AcGePoint3d>> lines;
  bool box = false;
  AcDbExtents extents;
};

// Copies what is needed out of the entity, so that callers can close it before they project the
// points. The type tests run in order and the first match wins. An entity with neither a line form
// nor valid extents gives an empty Shape, which is neither drawn nor hit.
Shape ShapeOf(const AcDbEntity* e) {
  Shape s;
  if (const auto* l = dynamic_cast<const AcDbLine*>(e)) {
    s.lines.push_back({l->startPoint(), l->endPoint()});
  } else if (const auto* p = dynamic_cast<const AcDbPolyline*>(e)) {
    std::vector<AcGePoint3d> pts;
    for (unsigned i = 0; i < p->numVerts(); ++i) {
      AcGePoint3d v;
      if (p->getPointAt(i, v) == Acad::eOk) pts.push_back(v);
    }
    if (p->isClosed() && !pts.empty()) pts.push_back(pts.front());
    s.lines.push_back(pts);
  } else if (const auto* pv = dynamic_cast<const AcDbPolylineWithVertices*>(e)) {
    std::vector<AcGePoint3d> pts;
    AcDbObjectIterator* it = pv->vertexIterator();
    for (; it && !it->done(); it->step()) {
      AcDbEntity* v = nullptr;
      // A vertex that cannot be opened is left out; the loop still steps on, and the neighbours
      // are joined directly.
      if (it->entity(v, AcDb::kForRead) != Acad::eOk) continue;
      if (const auto* v3 = dynamic_cast<const AcDb3dPolylineVertex*>(v)) pts.push_back(v3->position());
      if (const auto* v2 = dynamic_cast<const AcDb2dVertex*>(v)) pts.push_back(v2->position());
      v->close();
    }
    // The iterator is this function's to delete; deleting null does nothing.
    delete it;
    if (pv->isClosed() && !pts.empty()) pts.push_back(pts.front());
    s.lines.push_back(pts);
  } else if (const auto* c = dynamic_cast<const AcDbCircle*>(e); c && !dynamic_cast<const AcDbArc*>(e)) {
    // A circle in the plan: 48 chords.
    std::vector<AcGePoint3d> pts;
    // 49 points make 48 chords: i = 0 and i = 48 fall on the same spot and close the ring, and i =
    // 12 gives a quarter turn. Arcs are kept out by the condition above and go by their extents
    // box.
    for (int i = 0; i <= 48; ++i) {
      const double a = 2 * M_PI * i / 48;
      pts.push_back(AcGePoint3d(c->center().x + c->radius() * std::cos(a), c->center().y + c->radius() * std::sin(a),
                                c->center().z));
    }
    s.lines.push_back(pts);
  } else if (e->getGeomExtents(s.extents) == Acad::eOk && !s.extents.isEmpty()) {
    s.box = true;
  }
  return s;
}

// Distance from p to the segment, not to the endless line through it. For p (14,3), a (0,0) and b
// (10,0), t is 140 / 100 = 1.4, clamped to 1, and the result is hypot(4, 3) = 5 instead of 3. Two
// equal end points take t = 0, which avoids a division by zero.
double SegmentDistance(CPoint p, const vxBasePoint3d& a, const vxBasePoint3d& b) {
  const double dx = b.x - a.x, dy = b.y - a.y, len = dx * dx + dy * dy;
  double t = len > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / len : 0;
  t = std::clamp(t, 0.0, 1.0);
  return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

// The window over the view that draws the highlighted objects; it is never
// hit (the view before it takes the mouse).
class CMarkWnd : public CWnd {
 public:
  // Holds a reference only, so the drawing window's object must outlive this window.
  explicit CMarkWnd(const CDrawingWnd& owner) : m_owner(owner) {}

 protected:
  // The marks are projected afresh through Outline at each paint and so fit the camera of that
  // moment. Code that moves the camera or changes the highlighted handles has to invalidate this
  // window.
  afx_msg void OnPaint() {
    CPaintDC dc(this);
    CPen pen(PS_SOLID, 3, kMarkColour);
    CPen* old = dc.SelectObject(&pen);
    for (const CString& h : m_owner.Highlighted())
      for (const std::vector<CPoint>& line : m_owner.Outline(h))
        if (line.size() >= 2) dc.Polyline(line.data(), int(line.size()));
    // The pen has to leave the device context before its destructor runs, as GDI does not free an
    // object that is still selected.
    dc.SelectObject(old);
  }
  // Made with new and deleted together with its window, so no other code may delete it.
  void PostNcDestroy() override { delete this; }
  DECLARE_MESSAGE_MAP()

 private:
  const CDrawingWnd& m_owner;
};

BEGIN_MESSAGE_MAP(CMarkWnd, CWnd)
ON_WM_PAINT()
END_MESSAGE_MAP()

}  // namespace

BEGIN_MESSAGE_MAP(CDrawingWnd, CWnd)
ON_WM_SIZE()
ON_WM_CLOSE()
END_MESSAGE_MAP()

CDrawingWnd::CDrawingWnd() = default;

// g_picking goes first, so that the hook no longer reaches this object. DestroyWindow then takes
// the mark window along while the members it refers to still exist.
CDrawingWnd::~CDrawingWnd() {
  if (g_picking == this) g_picking = nullptr;
  for (Menu& m : m_menus) delete m.button;
  vxGsCtrl::destroyInstance(m_ctrl);
  m_ctrl = nullptr;
  if (m_hWnd) DestroyWindow();
}

// The first call builds the window and its children; later calls change the caption and show it
// again, and leave owner and rect unused. Returns FALSE for a null database or when the window or
// the graphics control cannot be created.
BOOL CDrawingWnd::Show(AcDbDatabase* db, const CString& name, CWnd* owner, const CRect& rect) {
  if (!db) return FALSE;
  m_db = db;
  // A handle names an object only within its own database, so marks from the drawing shown before
  // mean nothing in this one.
  m_marked.clear();
  const CString caption = DeskText(L"Zeichnung") + L" - " + name;
  if (!m_hWnd) {
    if (!CreateEx(0, nullptr, caption, WS_OVERLAPPEDWINDOW | WS_VISIBLE, rect, owner, 0)) return FALSE;
    CRect client;
    GetClientRect(&client);
    // The view gets what the menu row and the two rows at the foot leave, and is at least one
    // pixel high.
    const RECT view{0, kMenuHeight, client.Width(),
                    std::max(kMenuHeight + 1, int(client.Height()) - kLineHeight - kStatusHeight)};
    m_ctrl = vxGsCtrl::createInstance(L"", WS_CHILD | WS_VISIBLE, view, this, kViewId);
    if (!m_ctrl) return FALSE;
    m_prompt.Create(DeskText(L"Befehl:"), WS_CHILD | WS_VISIBLE | SS_LEFT, CRect(0, 0, 10, 10), this, kPromptId);
    m_line.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL | ES_UPPERCASE, CRect(0, 0, 10, 10),
                  this, kLineId);
    m_line.SetLimitText(64);
    m_status.Create(L"", WS_CHILD | WS_VISIBLE | SS_LEFT, CRect(0, 0, 10, 10), this, kStatusId);
    auto* mark = new CMarkWnd(*this);
    if (mark->Create(nullptr, L"", WS_CHILD | WS_VISIBLE, CRect(view), this, 0xFFFE)) m_mark = mark;
    // The drawing's own menu comes first.
    auto* button = new CButton;
    // Takes index 0, so its id is kFirstMenuId itself. The null module pointer marks it as the
    // drawing's own menu in OpenMenu, RunMenuItem and ShowModuleMenus.
    if (button->Create(DeskText(L"Zeichnung"), WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(0, 0, 10, 10), this,
                       kFirstMenuId))
      m_menus.push_back({DeskText(L"Zeichnung"), button, nullptr});
    else
      delete button;
    Layout();
  } else {
    SetWindowText(caption);
    ShowWindow(SW_SHOW);
  }
  SetStatus(DeskText(L"Mausrad: Zoom; mittlere Taste: Verschieben; rechte Taste: Ansichten"));
  // Needed on later calls as well, since db may be another drawing than the one shown so far.
  m_ctrl->setModelHasChanged(db, false);
  m_ctrl->updateViews();
  Invalidate();
  return TRUE;
}

CWnd* CDrawingWnd::ViewWnd() const { return m_ctrl ? m_ctrl->getInputWnd() : nullptr; }

void CDrawingWnd::SetStatus(const CString& text) {
  if (m_status.GetSafeHwnd()) m_status.SetWindowText(L" " + text);
}

CString CDrawingWnd::Status() const {
  CString text;
  if (m_status.GetSafeHwnd()) m_status.GetWindowText(text);
  // Takes off the blank that SetStatus puts in front as a margin.
  return text.Mid(1);
}

void CDrawingWnd::Layout() {
  // WM_SIZE already arrives while CreateEx runs, before the control exists. Show calls Layout
  // again once the children are there.
  if (!m_ctrl || !m_ctrl->getWnd()) return;
  CRect client;
  GetClientRect(&client);
  const int w = std::max(1, int(client.Width()));
  // The lower limit keeps h at 1 or more when the window is smaller than its fixed rows.
  const int bottom = std::max(kMenuHeight + 1, int(client.Height()) - kLineHeight - kStatusHeight);
  const int h = bottom - kMenuHeight;
  m_ctrl->getWnd()->MoveWindow(0, kMenuHeight, w, h);
  m_ctrl->setSize(w, h);
  // The mark window must cover exactly the view's rectangle, because Outline gives pixels of the
  // view.
  if (m_mark) m_mark->MoveWindow(0, kMenuHeight, w, h);
  // The menu row: one button per menu, as wide as its title.
  CClientDC dc(this);
  int left = 2;
  for (Menu& m : m_menus) {
    // 20 pixels are added for the button's edges, and 2 more separate it from the next one.
    const int width = int(dc.GetTextExtent(m.title).cx) + 20;
    m.button->MoveWindow(left, 1, width, kMenuHeight - 2);
    left += width + 2;
  }
  // The command line under the view, the status line at the foot: each the
  // whole width, so that neither is cut.
  const int label = int(dc.GetTextExtent(DeskText(L"Befehl:")).cx) + 8;
  if (m_prompt.GetSafeHwnd()) m_prompt.MoveWindow(4, bottom + 3, label, kLineHeight - 4);
  if (m_line.GetSafeHwnd()) m_line.MoveWindow(4 + label, bottom + 1, std::max(40, w - label - 8), kLineHeight - 2);
  if (m_status.GetSafeHwnd()) m_status.MoveWindow(0, bottom + kLineHeight, w, kStatusHeight);
}

void CDrawingWnd::ShowModuleMenus(std::vector<DrawingModuleMenu> desktop) {
  if (!m_hWnd) return;
  // A second call offers the modules loaded since.
  for (auto it = m_menus.begin(); it != m_menus.end();)
    if (it->module) {
      // Entries with a module point into m_words and must be gone before m_words is replaced
      // below. The drawing's own entry has no module and stays in front.
      delete it->button;
      it = m_menus.erase(it);
    } else {
      ++it;
    }
  std::vector<DrawingModuleMenu> menus = CDrawingCommands::LoadedMenus();
  for (DrawingModuleMenu& m : desktop) menus.push_back(std::move(m));
  m_words = CDrawingCommands(std::move(menus));
  // The addresses taken in this loop point into m_words and hold until it is assigned again, which
  // is why the menus are read back from it and not from the local list.
  for (const DrawingModuleMenu& menu : m_words.Menus()) {
    auto* button = new CButton;
    // Numbered by the present size, so that id minus kFirstMenuId stays the index in m_menus even
    // after a button that could not be created was left out.
    const UINT id = kFirstMenuId + UINT(m_menus.size());
    if (!button->Create(menu.title, WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(0, 0, 10, 10), this, id)) {
      delete button;
      continue;
    }
    m_menus.push_back({menu.title, button, &menu});
  }
  Layout();
}

CWnd* CDrawingWnd::MenuButton(const CString& title) const {
  for (const Menu& m : m_menus)
    if (m.title == title) return m.button;
  return nullptr;
}

// Adds an item to the drawing's own menu. The popup is built anew at each opening, so the item
// appears the next time; its place in the list gives its id.
bool CDrawingWnd::AddCommand(const CString& caption, std::function<void()> run) {
  if (!m_hWnd || !run) return false;
  m_drawingItems.push_back({caption, std::move(run)});
  return true;
}

void CDrawingWnd::Redraw() {
  // Labels and colours the command wrote into the drawing.
  if (m_hWnd && m_ctrl && m_db) {
    m_ctrl->setModelHasChanged(m_db, false);
    m_ctrl->updateViews();
    if (m_mark) m_mark->Invalidate();
  }
}

void CDrawingWnd::OpenMenu(size_t index) {
  if (index >= m_menus.size()) return;
  const Menu& m = m_menus[index];
  CMenu popup;
  if (!popup.CreatePopupMenu()) return;
  // The drawing's own menu has index 0, so kFirstItemId + i already fits the index * 1000 + item
  // numbering used below.
  if (!m.module) {
    for (size_t i = 0; i < m_drawingItems.size(); ++i)
      popup.AppendMenu(MF_STRING, kFirstItemId + UINT(i), m_drawingItems[i].caption);
  } else {
    // Each word of the module with its menu text; the word itself at the
    // right, as the command line takes it.
    for (size_t i = 0; i < m.module->commands.size(); ++i) {
      const DrawingCommand& c = m.module->commands[i];
      // Item 1 of menu 3 gets kFirstItemId + 3001, which RunMenuItem splits into 3001 / 1000 = 3
      // and 3001 % 1000 = 1. The tab character moves the word to the right-hand column.
      popup.AppendMenu(MF_STRING, kFirstItemId + UINT(index * 1000 + i), c.caption + L"\t" + c.word);
    }
  }
  CRect r;
  m.button->GetWindowRect(&r);
  // With TPM_RETURNCMD the chosen id comes back as the result instead of a WM_COMMAND; 0 means the
  // menu was closed without a choice.
  const UINT id = UINT(popup.TrackPopupMenu(TPM_RETURNCMD | TPM_LEFTALIGN, r.left, r.bottom, this));
  if (id) RunMenuItem(id);
}

void CDrawingWnd::RunMenuItem(UINT id) {
  if (id < kFirstItemId) return;
  const size_t index = (id - kFirstItemId) / 1000, item = (id - kFirstItemId) % 1000;
  // Ids also arrive from OnCommand, which does not check their upper end, so menu and item are
  // both tested against the lists before use.
  if (index >= m_menus.size()) return;
  const Menu& m = m_menus[index];
  if (!m.module) {
    if (item >= m_drawingItems.size()) return;
    // A copy: the command may add items.
    const std::function<void()> run = m_drawingItems[item].run;
    run();
    Redraw();
    return;
  }
  if (item >= m.module->commands.size()) return;
  RunWord(m.module->commands[item].word, m.module);
}

// Line and candidates are cleared before the run, because a command can wait for a pick while the
// user types the next word.
void CDrawingWnd::RunTyped(const CString& typed) {
  m_candidates.clear();
  if (m_line.GetSafeHwnd()) m_line.SetWindowText(L"");
  RunWord(typed, nullptr);
}

// Runs a word and builds the status line from what the run changed: the host's command line text
// and the drawing's reports are read before and after and compared. A given menu fixes the module;
// with null, m_words finds it by the word.
void CDrawingWnd::RunWord(const CString& given, const DrawingModuleMenu* menu) {
  CString word = given;
  const CString printed = HostBridgeInterface::commandLineText();
  using Outcome = CDrawingCommands::Outcome;
  if (m_words.Running()) {
    // A command waits for the user (a pick): the word is not taken.
    SetStatus(DeskText(L"Es läuft schon ein Befehl:") + L" " + m_words.Last());
    ::MessageBeep(MB_ICONWARNING);
    return;
  }
  SetStatus(DeskText(L"Befehl:") + L" " + word);
  const std::vector<DrawingReport> reportsBefore = ReadDrawingReports(m_db);
  const Outcome outcome = m_words.Run(word, menu);
  // The command can have destroyed the window in the meantime; there is nothing left to report to
  // then.
  if (!m_hWnd) return;
  switch (outcome) {
    case Outcome::Empty: SetStatus(DeskText(L"Befehl eingeben (Tab ergänzt, Enter wiederholt den letzten)")); return;
    case Outcome::Unknown:
      SetStatus(DeskText(L"Unbekannter Befehl:") + L" \"" + word + L"\"");
      CDeskLog::Line(L"Zeichnung: unbekannter Befehl " + word);
      ::MessageBeep(MB_ICONWARNING);
      return;
    case Outcome::Busy: SetStatus(DeskText(L"Es läuft schon ein Befehl:") + L" " + m_words.Last()); return;
    default: break;
  }
  // By now word is the one really run, which after an empty input is the repeated one.
  CDeskLog::Line(L"Befehl in der Zeichnung: " + word);
  if (outcome == Outcome::NoResult) CDeskLog::Line(L"Befehl ohne Ergebnis: " + word);
  // A desktop module's command whose page could not be shown (the project
  // has no element for it) is not reported as done.
  if (const DrawingModuleMenu* ran = menu ? menu : m_words.Find(word);
      outcome == Outcome::NoResult && ran && ran->start) {
    // Reached only for a menu with a start function of its own. NoResult from a network module is
    // logged above and then goes on to the redraw and its printed text.
    SetStatus(DeskText(L"Befehl nicht ausgeführt:") + L" " + word);
    ::MessageBeep(MB_ICONWARNING);
    return;
  }
  Redraw();
  // What the module printed on the host's command line during the command:
  // its last line, else the end.
  CString said = HostBridgeInterface::commandLineText();
  // Before the run "A\n" and after it "A\nB\nC\n" leaves "B\nC\n"; trimmed and cut after the last
  // line break, that is "C". If the old text is no longer the start of the new one, nothing counts
  // as printed.
  said = said.GetLength() >= printed.GetLength() && said.Left(printed.GetLength()) == printed
             ? said.Mid(printed.GetLength())
             : CString();
  said.Trim();
  const int cut = said.ReverseFind(L'\n');
  if (cut >= 0) said = said.Mid(cut + 1).Trim();
  CString status = said.IsEmpty() ? DeskText(L"Befehl beendet:") + L" " + word : word + L": " + said;
  // Reports the command filed (or changed) in the drawing: the list, and
  // their numbers in the status line.
  const std::vector<DrawingReport> reports = ReadDrawingReports(m_db);
  const auto same = [](const DrawingReport& a, const DrawingReport& b) {
    return a.module == b.module && a.kind == b.kind && a.title == b.title && a.text == b.text && a.handles == b.handles;
  };
  // The sizes are compared first because std::equal walks the length of the first list and needs
  // the second to be at least as long.
  const bool changed = reports.size() != reportsBefore.size() ||
                       !std::equal(reports.begin(), reports.end(), reportsBefore.begin(), same);
  if (changed && !reports.empty()) {
    // Kind 0 counts as errors and kind 1 as warnings, for example " (2 Fehler, 1 Warnungen)".
    // Other kinds appear in the list but not in these numbers.
    const auto count = [&](int kind) {
      return int(std::count_if(reports.begin(), reports.end(), [&](const DrawingReport& r) { return r.kind == kind; }));
    };
    CString numbers;
    numbers.Format(L" (%d %s, %d %s)", count(0), DeskText(L"Fehler").GetString(), count(1),
                   DeskText(L"Warnungen").GetString());
    status += numbers;
    // Below the drawing window when the screen has room, else over its foot.
    CRect r;
    GetWindowRect(&r);
    // On a screen 1080 high, a window ending at 800 needs 1050 and gets the list at 804. One
    // ending at 900 would need 1150, so the list starts at 600, over its foot.
    const int top = r.bottom + 250 <= ::GetSystemMetrics(SM_CYSCREEN) ? r.bottom + 4 : r.bottom - 300;
    const CRect at(r.left, top, r.left + std::max(640, int(r.Width())), top + 240);
    m_reportList.Show(reports, this, at, [this](const DrawingReport& report) { ShowReport(report); });
    CDeskLog::Line(L"Meldungen in der Zeichnung: " + status);
  } else if (changed && m_reportList.GetSafeHwnd()) {
    // The last report is gone, so a list that is open is emptied and hidden; one that was never
    // opened is left alone.
    m_reportList.Show(reports, this, CRect(), nullptr);
    m_reportList.ShowWindow(SW_HIDE);
  }
  SetStatus(status);
}

// Marks the report's elements, moves the camera to the centre of their common box and adjusts the
// zoom. Handles that do not parse or open are skipped. With neither a box nor a position the view
// and the status line stay as they are.
void CDrawingWnd::ShowReport(const DrawingReport& report) {
  if (!m_db || !m_ctrl) return;
  Highlight(report.handles);
  // The elements' box in the world, else the position.
  AcDbExtents box;
  bool any = false;
  for (const CString& handle : report.handles) {
    AcDbHandle h;
    AcDbEntity* e = nullptr;
    if (!AcDbHandle::parse(std::wstring_view(handle.GetString()), h) ||
        acdbOpenObject(e, AcDbObjectId(m_db, h), AcDb::kForRead) != Acad::eOk)
      continue;
    AcDbExtents x;
    if (e->getGeomExtents(x) == Acad::eOk && !x.isEmpty()) {
      box.addExt(x);
      any = true;
    }
    e->close();
  }
  if (!any && !report.hasPosition) return;
  const AcGePoint3d lo = any ? box.minPoint() : report.position, hi = any ? box.maxPoint() : report.position;
  const AcGePoint3d centre((lo.x + hi.x) / 2, (lo.y + hi.y) / 2, (lo.z + hi.z) / 2);
  AcGeVector3d position, target, up;
  m_ctrl->getCamPerspective(position, target, up);
  // Camera and target move by the same vector, which keeps the viewing direction and the distance.
  const AcGeVector3d shift(centre.x - target.x, centre.y - target.y, centre.z - target.z);
  m_ctrl->setView(position + shift, target + shift, up);
  // Zoomed so that the box takes a third of the view (at least 500 drawing units shown).
  const double size = std::max({hi.x - lo.x, hi.y - lo.y, hi.z - lo.z, 500.0 / 3});
  CRect client;
  if (CWnd* view = ViewWnd()) view->GetClientRect(&client);
  // A view of 900 by 600 gives 200 pixels. The floor of 20 also covers a view that is missing or
  // tiny.
  const double wanted = std::max(20.0, std::min(client.Width(), client.Height()) / 3.0);
  // Measures how many pixels a stretch of the length size along the world's X axis, centred on the
  // target, takes at the present zoom.
  const auto shown = [&] {
    const vxBasePoint3d a = m_ctrl->worldToPixel({centre.x - size / 2, centre.y, centre.z});
    const vxBasePoint3d b = m_ctrl->worldToPixel({centre.x + size / 2, centre.y, centre.z});
    return std::hypot(b.x - a.x, b.y - a.y);
  };
  const double now = shown(), factor = m_ctrl->getZoomFactor();
  // Seen end-on, the measured stretch can shrink to nothing, and now is the divisor below; the
  // zoom is left alone then.
  if (now > 0 && factor > 0) {
    // With now = 50 and wanted = 200 the factor is first multiplied by 4. If the stretch is then
    // further from 200 than it was at 50, the next line sets a quarter of the old factor instead.
    m_ctrl->setZoomFactor(factor * wanted / now);
    // The factor may count the other way.
    if (std::abs(shown() - wanted) > std::abs(now - wanted)) m_ctrl->setZoomFactor(factor * now / wanted);
  }
  // (updateViews would set the view's viewpoint afresh.)
  m_ctrl->redrawGl();
  if (m_mark) m_mark->Invalidate();
  Invalidate();
  CString said = report.text.IsEmpty() ? report.title : report.text;
  // The status line has one row, so the line breaks of the report text are taken out.
  said.Replace(L"\r", L"");
  said.Replace(L"\n", L" ");
  SetStatus(ReportKindText(report.kind) + L": " + said);
}

void CDrawingWnd::CompleteTyped() {
  if (!m_line.GetSafeHwnd()) return;
  CString text;
  m_line.GetWindowText(text);
  text.Trim();
  // Tab again after a list: the next of its words.
  if (!m_candidates.empty() && std::count(m_candidates.begin(), m_candidates.end(), text)) {
    // Position 0 belongs to the listing step, so the first Tab after it shows word 1; after the
    // last word the modulo returns to 0.
    m_nextCandidate = (m_nextCandidate + 1) % m_candidates.size();
    text = m_candidates[m_nextCandidate];
  } else {
    // Text that is not one of the listed words, for example after further typing, starts a new
    // list.
    m_candidates = m_words.Complete(text);
    m_nextCandidate = 0;
    if (m_candidates.empty()) {
      SetStatus(DeskText(L"Kein Befehl beginnt mit") + L" \"" + text + L"\"");
      ::MessageBeep(MB_ICONWARNING);
      return;
    }
    const CString common = CDrawingCommands::CommonStart(m_candidates);
    if (m_candidates.size() == 1) {
      text = m_candidates.front();
    } else if (common.GetLength() > text.GetLength()) {
      // A common start that is a word itself is the first of the sorted
      // list: the next Tab shows the second. Another start is no word, and
      // the next Tab lists afresh from it and shows the first.
      text = common;
    } else {
      // The common start adds nothing to the typed text. With KA and KB on offer, "K" becomes KA
      // at once, and the next Tab gives KB.
      text = m_candidates.front();
    }
    if (m_candidates.size() > 1) {
      CString list;
      // The status line names 12 words at most, but Tab still goes through the whole list.
      for (size_t i = 0; i < m_candidates.size() && i < 12; ++i) list += (i ? L", " : L"") + m_candidates[i];
      if (m_candidates.size() > 12) list += L", ...";
      CString head;
      head.Format(L"%d %s ", int(m_candidates.size()), DeskText(L"Befehle:").GetString());
      SetStatus(head + list);
    }
  }
  m_line.SetWindowText(text);
  // Puts the caret at the end, so that typing continues the word.
  m_line.SetSel(text.GetLength(), text.GetLength());
}

BOOL CDrawingWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  // BN_CLICKED is 0, the same high word a menu command has, so it is the id range that tells a
  // menu button.
  if (HIWORD(wParam) == BN_CLICKED && id >= kFirstMenuId && id < kFirstMenuId + m_menus.size()) {
    OpenMenu(id - kFirstMenuId);
    return TRUE;
  }
  if (id >= kFirstItemId) {
    RunMenuItem(id);
    return TRUE;
  }
  return CWnd::OnCommand(wParam, lParam);
}

void CDrawingWnd::OnSize(UINT, int, int) { Layout(); }

// Neither branch calls the base class, so the window is hidden and not destroyed, and Show can
// bring it back. During a pick it stays visible; setting m_done ends the loop in Pick, which then
// reports the cancellation.
void CDrawingWnd::OnClose() {
  // Closing the window ends a pick; the drawing stays open in the host.
  if (m_picking) {
    m_cancelled = m_done = true;
    return;
  }
  ShowWindow(SW_HIDE);
}

BOOL CDrawingWnd::PreTranslateMessage(MSG* pMsg) {
  if (m_picking && pMsg->message == WM_KEYDOWN && (pMsg->wParam == VK_ESCAPE || pMsg->wParam == VK_RETURN) &&
      pMsg->hwnd != m_line.GetSafeHwnd()) {
    // Enter closes a multiple pick with the objects chosen so far; with none chosen it counts as a
    // cancellation, like Escape.
    m_cancelled = pMsg->wParam == VK_ESCAPE || m_picked.empty();
    m_done = true;
    return TRUE;
  }
  // Typed into the view, as in the CAD host: the letters go to the command
  // line, Enter repeats the last command.
  CWnd* view = ViewWnd();
  if (!m_picking && view && pMsg->hwnd == view->GetSafeHwnd() && m_line.GetSafeHwnd()) {
    // Leaves out the blank and the control characters below it, among them Enter, Tab and Escape,
    // as well as the delete character 0x7F.
    if (pMsg->message == WM_CHAR && pMsg->wParam > L' ' && pMsg->wParam != 0x7F) {
      m_line.SetFocus();
      // This letter was addressed to the view and has to be handed over; the following ones reach
      // the line through the focus.
      m_line.SendMessage(WM_CHAR, pMsg->wParam, pMsg->lParam);
      return TRUE;
    }
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_RETURN) {
      RunTyped(CString());
      return TRUE;
    }
  }
  // The command line's keys: Enter runs the word (an empty line the last
  // one), Tab completes it, Escape clears it.
  if (pMsg->message == WM_KEYDOWN && m_line.GetSafeHwnd() && pMsg->hwnd == m_line.GetSafeHwnd()) {
    // Returning TRUE ends the handling here, so the edit control itself does not see Enter, Tab or
    // Escape.
    if (pMsg->wParam == VK_RETURN) {
      CString typed;
      m_line.GetWindowText(typed);
      RunTyped(typed);
      return TRUE;
    }
    if (pMsg->wParam == VK_TAB) {
      CompleteTyped();
      return TRUE;
    }
    if (pMsg->wParam == VK_ESCAPE) {
      m_line.SetWindowText(L"");
      m_candidates.clear();
      return TRUE;
    }
  }
  return CWnd::PreTranslateMessage(pMsg);
}

// Opens the object and projects it on each call, so the result fits the camera of that moment. It
// is empty when the handle does not parse, the object cannot be opened or it has no shape.
std::vector<std::vector<CPoint>> CDrawingWnd::Outline(const CString& handle) const {
  std::vector<std::vector<CPoint>> out;
  AcDbHandle h;
  if (!m_db || !m_ctrl || !AcDbHandle::parse(std::wstring_view(handle.GetString()), h)) return out;
  AcDbEntity* e = nullptr;
  if (acdbOpenObject(e, AcDbObjectId(m_db, h), AcDb::kForRead) != Acad::eOk) return out;
  const Shape s = ShapeOf(e);
  e->close();
  auto pixel = [&](const AcGePoint3d& p) {
    const vxBasePoint3d q = m_ctrl->worldToPixel({p.x, p.y, p.z});
    return CPoint(int(std::lround(q.x)), int(std::lround(q.y)));
  };
  for (const auto& line : s.lines) {
    std::vector<CPoint> px;
    for (const AcGePoint3d& p : line) px.push_back(pixel(p));
    out.push_back(px);
  }
  if (s.box) {
    // Starts inside out, so that the first corner sets all four sides.
    CRect r(INT_MAX, INT_MAX, INT_MIN, INT_MIN);
    const AcGePoint3d& a = s.extents.minPoint();
    const AcGePoint3d& b = s.extents.maxPoint();
    // The three bits of i choose the minimum or maximum per axis: i = 5, binary 101, gives b.x,
    // a.y, b.z. In a turned view any of the eight corners can be the outermost, so all are
    // projected.
    for (int i = 0; i < 8; ++i) {
      const CPoint p = pixel(AcGePoint3d(i & 1 ? b.x : a.x, i & 2 ? b.y : a.y, i & 4 ? b.z : a.z));
      r.left = std::min(r.left, p.x), r.top = std::min(r.top, p.y);
      r.right = std::max(r.right, p.x), r.bottom = std::max(r.bottom, p.y);
    }
    // ObjectAt relies on this order: points 0 and 2 are opposite corners. The fifth point closes
    // the frame for drawing.
    out.push_back({r.TopLeft(), CPoint(r.right, r.top), r.BottomRight(), CPoint(r.left, r.bottom), r.TopLeft()});
  }
  return out;
}

// Goes through the whole model space and returns the handle of the nearest visible object, or an
// empty text. The comparison is strict, so on a tie the object that comes first in the space is
// kept.
CString CDrawingWnd::ObjectAt(CPoint p, int tolerance) const {
  if (!m_db || !m_ctrl) return CString();
  AcDbBlockTableRecord* space = nullptr;
  if (acdbOpenObject(space, m_db->modelSpaceId(), AcDb::kForRead) != Acad::eOk) return CString();
  const AcDbObjectIdArray ids = space->entityIds();
  space->close();
  CString best;
  double nearest = tolerance + 0.5;
  for (const AcDbObjectId& id : ids) {
    AcDbEntity* e = nullptr;
    if (acdbOpenObject(e, id, AcDb::kForRead) != Acad::eOk) continue;
    const bool shown = e->visibility() == AcDb::kVisible;
    // A hidden object gets an empty Shape, so the loops below find nothing to measure and it
    // cannot be hit.
    const Shape s = shown ? ShapeOf(e) : Shape();
    e->close();
    double d = nearest;
    for (const auto& line : s.lines) {
      std::vector<vxBasePoint3d> px;
      for (const AcGePoint3d& q : line) px.push_back(m_ctrl->worldToPixel({q.x, q.y, q.z}));
      for (size_t i = 0; i + 1 < px.size(); ++i) d = std::min(d, SegmentDistance(p, px[i], px[i + 1]));
      // A line with a single point has no segment and is measured as a point.
      if (px.size() == 1) d = std::min(d, std::hypot(p.x - px[0].x, p.y - px[0].y));
    }
    if (s.box) {
      // Inside the box counts, behind a line that passes within the tolerance.
      for (const auto& outline : Outline(CString(id.handle().ascii().c_str()))) {
        CRect r(outline[0], outline[2]);
        r.NormalizeRect();
        // PtInRect leaves out the right and bottom edges, and a box seen edge-on has no inside at
        // all; one pixel on each side makes both hittable.
        r.InflateRect(1, 1);
        if (r.PtInRect(p)) d = std::min(d, tolerance - 0.5);
      }
    }
    if (d < nearest) {
      nearest = d;
      best = CString(id.handle().ascii().c_str());
    }
  }
  return best;
}

void CDrawingWnd::Highlight(const std::vector<CString>& handles) {
  auto mark = [&](const CString& handle, bool on) {
    AcDbHandle h;
    AcDbEntity* e = nullptr;
    if (!m_db || !AcDbHandle::parse(std::wstring_view(handle.GetString()), h) ||
        acdbOpenObject(e, AcDbObjectId(m_db, h), AcDb::kForRead) != Acad::eOk)
      return;
    if (on)
      e->highlight();
    else
      e->unhighlight();
    e->close();
  };
  // The old marks go before the new ones are set. The other way round, an object in both lists
  // would end up unmarked.
  for (const CString& h : m_marked) mark(h, false);
  m_marked = handles;
  for (const CString& h : m_marked) mark(h, true);
  if (m_mark) m_mark->Invalidate();
}

LRESULT CDrawingWnd::PickHook(int nCode, WPARAM wParam, LPARAM lParam) {
  auto* info = reinterpret_cast<MOUSEHOOKSTRUCT*>(lParam);
  CDrawingWnd* w = g_picking;
  CWnd* view = w ? w->ViewWnd() : nullptr;
  // Messages for other windows, and the wheel and the other buttons in the view, pass through, so
  // zooming and panning still work during a pick.
  if (nCode == HC_ACTION && view && info && info->hwnd == view->GetSafeHwnd()) {
    // A left click picks; the view's own left-button work (the rubber band)
    // waits until the pick is over.
    if (wParam == WM_LBUTTONDOWN || wParam == WM_LBUTTONDBLCLK) {
      w->PickAt(info->pt);
      // A result other than 0 keeps the click from the view.
      return 1;
    }
    if (wParam == WM_LBUTTONUP) return 1;
  }
  return CallNextHookEx(g_hook, nCode, wParam, lParam);
}

// A click that hits nothing beeps and leaves the pick running. A second click on a chosen object
// neither adds it again nor takes it out.
void CDrawingWnd::PickAt(CPoint screen) {
  CWnd* view = ViewWnd();
  if (!view) return;
  CPoint client = screen;
  view->ScreenToClient(&client);
  const CString handle = ObjectAt(client);
  if (handle.IsEmpty()) {
    ::MessageBeep(MB_ICONWARNING);
    return;
  }
  if (std::find(m_picked.begin(), m_picked.end(), handle) == m_picked.end()) m_picked.push_back(handle);
  Highlight(m_picked);
  // A single pick ends with the first hit; a multiple one goes on until Enter, Escape or the
  // closing of the window.
  if (!m_multiple) m_done = true;
}

// Waits in a loop of its own: pump handles the messages until PickAt, a key or OnClose sets
// m_done, or the window is hidden or gone. A pick already running in this window makes a second
// one fail at once. handles stays empty unless TRUE is returned.
BOOL CDrawingWnd::Pick(const CString& prompt, BOOL bMultiple, std::vector<CString>& handles,
                       const std::function<void()>& pump) {
  handles.clear();
  if (!m_hWnd || !m_ctrl || m_picking) return FALSE;
  CString text = prompt;
  text.Trim();
  ShowWindow(SW_SHOW);
  SetStatus(text.IsEmpty() ? DeskText(L"Objekt wählen:") : text);
  if (CWnd* view = ViewWnd()) view->SetFocus();
  m_picking = true;
  m_multiple = bMultiple != FALSE;
  m_done = m_cancelled = false;
  m_picked.clear();
  // Another drawing window can be in the middle of its own pick; its window and hook are kept and
  // put back afterwards.
  CDrawingWnd* outer = g_picking;
  g_picking = this;
  HHOOK hook = ::SetWindowsHookEx(WH_MOUSE, &CDrawingWnd::PickHook, nullptr, 0);
  HHOOK outerHook = g_hook;
  g_hook = hook;
  // The plain handle can still be tested after the loop, even if the window was destroyed while
  // messages were handled.
  const HWND self = m_hWnd;
  // A dialog that asks for the pick keeps the other windows disabled: the
  // drawing takes the click while the pick runs.
  const bool disabled = !::IsWindowEnabled(self);
  if (disabled) ::EnableWindow(self, TRUE);
  while (!m_done && ::IsWindow(self) && ::IsWindowVisible(self)) pump();
  // Restores the disabled state, so that the dialog that asked for the pick has the input to
  // itself again.
  if (disabled && ::IsWindow(self)) ::EnableWindow(self, FALSE);
  ::UnhookWindowsHookEx(hook);
  g_hook = outerHook;
  g_picking = outer;
  m_picking = false;
  if (!::IsWindow(self)) return FALSE;
  if (m_cancelled || m_picked.empty()) {
    SetStatus(DeskText(L"Auswahl abgebrochen"));
    return FALSE;
  }
  handles = m_picked;
  SetStatus(DeskText(L"Gewählt:") + L" " + handles.front());
  return TRUE;
}

CScreenDrawing::CScreenDrawing(CScreenDriver& screen, CWnd* frame) : m_screen(screen), m_frame(frame) {
  // The view's cursors on the display: panning, normal (light and dark
  // background), free, horizontal and vertical orbit, roll.
  using Shape = CScreenDriver::PointerShape;
  for (const auto& [name, shape] : std::vector<std::pair<const wchar_t*, Shape>>{{L"#310", Shape::Move},
                                                                                 {L"#105", Shape::Cross},
                                                                                 {L"#311", Shape::Cross},
                                                                                 {L"#312", Shape::Rotate},
                                                                                 {L"#108", Shape::SizeWE},
                                                                                 {L"#106", Shape::SizeNS},
                                                                                 {L"#107", Shape::Rotate}})
    m_screen.SetCursorShape(name, shape);
  // Each of the three setters returns the handler it replaces, which is kept for the destructor.
  // The new handlers hold this, so the object must stay at its address while they are installed.
  m_outer = m_screen.SetDrawingPicker([this](const CString& prompt, BOOL multiple, std::vector<CString>& handles) {
    return Pick(prompt, multiple, handles);
  });
  // The modules' wait messages in the screen's progress window.
  m_outerProgress = SetWaitProgressSink(
      [this](const CString& text, int percent, bool shown) { return m_screen.ShowProgress(text, percent, shown); });
  // A print preview opens its window with the pages.
  m_outerPreview = SetPrintPreviewSink([this](const std::vector<CString>& pages, const std::function<int()>& print) {
    CPreviewWnd preview;
    // The drawing window owns the preview once it exists, before that the main frame.
    preview.Run(pages, print, m_wnd.GetSafeHwnd() ? &m_wnd : m_frame);
  });
}

// Puts the former handlers back before the members go, because the installed ones use m_wnd and
// m_screen through this.
CScreenDrawing::~CScreenDrawing() {
  SetPrintPreviewSink(std::move(m_outerPreview));
  SetWaitProgressSink(std::move(m_outerProgress));
  m_screen.SetDrawingPicker(std::move(m_outer));
}

bool CScreenDrawing::Show(AcDbDatabase* db, const CString& name, std::function<bool()> save) {
  if (!db) return false;
  CRect frame(0, 0, 0, 0);
  if (m_frame && m_frame->GetSafeHwnd()) m_frame->GetWindowRect(&frame);
  // The place and size for a new window: without a frame it spans 60 to 1020 across and 60 to 780
  // down. A window that already exists keeps its own.
  const CRect rect(frame.left + 60, frame.top + 60, frame.left + 60 + 960, frame.top + 60 + 720);
  // Has to be read before m_wnd.Show, which creates the window; otherwise the save item and the
  // module menus would not be added.
  const bool first = !m_wnd.GetSafeHwnd();
  if (!m_wnd.Show(db, name, m_frame, rect)) return false;
  if (first && save)
    m_wnd.AddCommand(DeskText(L"Speichern"), [this, save, name] {
      const bool saved = save();
      CDeskLog::Line((saved ? L"Zeichnung gespeichert: " : L"Zeichnung nicht gespeichert: ") + name);
      m_wnd.SetStatus(saved ? DeskText(L"Gespeichert:") + L" " + name
                            : DeskText(L"Nicht gespeichert:") + L" " + HostBridgeInterface::lastError());
    });
  // The menus of the modules loaded by now, as the CAD host's menus offer them.
  if (first) m_wnd.ShowModuleMenus(DeskModuleMenus());
  m_shown = db;
  CDeskLog::Line(L"Zeichnung im Fenster: " + name);
  return true;
}

BOOL CScreenDrawing::Pick(const CString& prompt, BOOL bMultiple, std::vector<CString>& handles) {
  AcDbDatabase* db = HostBridgeInterface::curDb();
  // The host may have changed its current drawing since the last Show, and the user should pick in
  // the one the host works on.
  if (db && db != m_shown) Show(db, DeskText(L"aktuelle Zeichnung"));
  if (!m_shown) {
    CDeskLog::Line(L"Auswahl in der Zeichnung nicht möglich (keine Zeichnung geöffnet): " + prompt);
    return FALSE;
  }
  // The screen's Wait serves as the pump, and between its rounds Pick tests whether the pick is
  // over.
  return m_wnd.Pick(prompt, bMultiple, handles, [this] { m_screen.Wait(20); });
}

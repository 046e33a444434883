// Context help: alias files, the topic under a point, the resting-mouse
// step (timer 1998) and the hover hint.
#include "HintWnd.h"

#include <afx/path.h>
#include <afx/textfile.h>
#include <afx/time.h>
#include <afx/ui/driver.h>
#include <afx/ui/helpid.h>
#include <afx/ui/mouse.h>
#include <calcbase/ValString.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <system_error>
#include <vector>

namespace {

constexpr int kVkLButton = 0x01, kVkRButton = 0x02, kVkMButton = 0x04;
constexpr UINT kWmNcMouseMove = 0x00A0;
constexpr int kRestSteps = 7;           // 700 ms at 100 ms a step
constexpr ULONGLONG kHoverGapMs = 300;  // no new hover hint sooner

// A missing part reads as empty, so a short line such as "12;top" gives an empty page and no
// access past the array.
CString Field(const CStringArray& parts, int i) { return i < parts.GetSize() ? parts[i] : CString(); }

// Empty parts are kept, so a part's position keeps its meaning: "5;;a.htm" gives "5", "" and
// "a.htm". An empty line gives one empty part.
void Split(const CString& line, CStringArray& parts) {
  int start = 0;
  for (;;) {
    const int at = line.Find(L';', start);
    if (at < 0) {
      parts.Add(line.Mid(start));
      return;
    }
    parts.Add(line.Mid(start, at - start));
    start = at + 1;
  }
}

// Load takes 0 as "no entry", so blank lines and lines that start with other text drop out.
// Reading stops at the first character that is no digit: "8388608 x" gives 0x00800000.
DWORD ReadId(const CString& field) {
  CString t = field;
  t.Trim();
  // The digit test also refuses a sign, which wcstoul would accept and turn "-1" into a huge
  // identifier.
  if (t.IsEmpty() || t[0] < L'0' || t[0] > L'9') return 0;
  return static_cast<DWORD>(std::wcstoul(t.GetString(), nullptr, 10));
}

bool IsBrowserWindow(HWND h) {
  wchar_t name[64] = {};
  ::GetClassName(h, name, 63);
  const CString c(name);
  return c == L"Internet Explorer_Server" || c == L"Shell DocObject View" || c == L"Shell Embedding";
}

// Whether the 3 x 3 square around the screen point shows in the window: the
// window and its parents visible, and the square within the window's
// rectangle as clipped by the parents' client areas.
bool SquareVisible(CWnd* w, CPoint p) {
  if (!w->IsWindowVisible()) return false;
  CRect area;
  w->GetWindowRect(&area);
  // The climb ends at the first window without WS_CHILD: GetParent gives a popup's owner, and an
  // owner does not clip it.
  for (CWnd* parent = w->GetParent(); parent && (w->GetStyle() & WS_CHILD); w = parent, parent = w->GetParent()) {
    CRect client;
    parent->GetClientRect(&client);
    parent->ClientToScreen(&client);
    ::IntersectRect(&area, &area, &client);
  }
  // Right and bottom are exclusive, so x = 100 covers the columns 99, 100 and 101. One pixel
  // shared with the visible area is enough.
  const CRect square(p.x - 1, p.y - 1, p.x + 2, p.y + 2);
  CRect both;
  return ::IntersectRect(&both, &area, &square) != FALSE;
}

// A child of a disabled window still reports itself enabled, hence the climb. It ends at the first
// window that is no child, so a dialog's disabled owner does not count.
bool EnabledUp(CWnd* w) {
  for (; w; w = (w->GetStyle() & WS_CHILD) ? w->GetParent() : nullptr)
    if (!w->IsWindowEnabled()) return false;
  return true;
}

// Three sources in falling priority: the window's answer to the registered message, its own help
// identifier, then the page of a child that shows at the point. 0 means none.
DWORD IdentifierOf(CWnd* w, CPoint p, UINT query) {
  CPoint client = p;
  w->ScreenToClient(&client);
  if (const LRESULT asked = w->SendMessage(query, static_cast<WPARAM>(client.x), 0)) return static_cast<DWORD>(asked);
  if (const DWORD own = ::GetWindowContextHelpId(w->GetSafeHwnd())) return own;
  // Children come topmost first. A child with 0x006E0012 lends the window only its page,
  // 0x006E0000.
  for (CWnd* c = w->GetWindow(GW_CHILD); c; c = c->GetWindow(GW_HWNDNEXT))
    if (SquareVisible(c, p))
      if (const DWORD id = ::GetWindowContextHelpId(c->GetSafeHwnd())) return id & 0xFFFF0000u;
  return 0;
}

struct Best {
  CWnd* wnd = nullptr;
  long long area = 0;
  DWORD id = 0;
};

// The children are visited whether or not the window itself qualifies, so a control inside an
// unsuitable group is still found. Only a browser window cuts off its whole branch.
void Walk(CWnd* w, CPoint p, const HelpAliasTable& table, bool pageOnly, UINT query, Best& best) {
  if (IsBrowserWindow(w->GetSafeHwnd())) return;
  CRect r;
  w->GetWindowRect(&r);
  if (r.PtInRect(p) && SquareVisible(w, p) && EnabledUp(w) && w->GetDlgCtrlID() != -1) {
    DWORD id = IdentifierOf(w, p, query);
    if (pageOnly) id &= 0xFFFF0000u;
    const long long area = static_cast<long long>(r.Width()) * r.Height();
    // The identifier must be in the table exactly, otherwise a larger window around it can win. A
    // field of 100 x 20 (2000) beats its dialog of 800 x 600 (480000); at equal area the window
    // visited first, the parent, stays.
    if (id && table.Has(id) && (!best.wnd || area < best.area)) best = {w, area, id};
  }
  for (CWnd* c = w->GetWindow(GW_CHILD); c; c = c->GetWindow(GW_HWNDNEXT)) Walk(c, p, table, pageOnly, query, best);
}

std::unique_ptr<CHintWnd>& Hint() {
  static std::unique_ptr<CHintWnd> wnd;
  return wnd;
}

}  // namespace

// ---- alias tables

CString CleanAliasPage(const CString& page) {
  // The prefix built in Load already ends in "/html/", so the folder must not appear twice. The
  // order counts: "./html/Raum.htm" loses both parts and becomes "Raum.htm".
  CString p = page;
  p.Trim();
  if (p.Left(2) == L"./") p = p.Mid(2);
  if (p.Left(5).CompareNoCase(L"html\\") == 0 || p.Left(5).CompareNoCase(L"html/") == 0) p = p.Mid(5);
  return p;
}

void HelpAliasTable::Clear() {
  m_topics.clear();
  m_default.Empty();
}

void HelpAliasTable::Load(const CString& folder, const CString& edition, bool debug) {
  Clear();
  CString base = folder;
  if (base.Right(1) != L"\\" && base.Right(1) != L"/") base += L"\\";
  std::vector<CString> files;
  const CString own = base + edition + L".ali";
  if (!edition.IsEmpty() && ::GetFileAttributes(own) != INVALID_FILE_ATTRIBUTES) {
    files.push_back(own);
  } else {
    std::error_code ec;
    // With the error code, a folder that cannot be opened gives an empty range and no exception;
    // the table then stays empty.
    for (const auto& e : std::filesystem::directory_iterator(AfxNativePath(base), ec)) {
      const std::string name = e.path().filename().string();
      if (name.size() > 4 && name.compare(name.size() - 4, 4, ".ali") == 0)
        files.push_back(base + CString(afx::NarrowToWide(name).c_str()));
    }
    // The order of a directory listing is unspecified. Sorting settles which file supplies the
    // default topic and which of two topics for one identifier stays.
    std::sort(files.begin(), files.end(), [](const CString& a, const CString& b) { return a.Compare(b) < 0; });
  }
  for (size_t f = 0; f < files.size(); ++f) {
    const CString name = afx::PathFileName(files[f]);
    // Cutting three characters keeps the dot: "Basis.ali" becomes "Basis.chm::/html/".
    const CString prefix = name.Left(name.GetLength() - 3) + L"chm::/html/";
    if (f == 0) m_default = prefix + L"Start.htm";
    CStringArray lines;
    if (!afx::ReadTextLines(files[f], lines, afx::TextEncoding::Cp1252)) continue;
    for (INT_PTR i = 0; i < lines.GetSize(); ++i) {
      CStringArray parts;
      Split(lines[i], parts);
      const DWORD id = ReadId(Field(parts, 0));
      if (!id) continue;
      // Part 1 is the anchor and part 2 the page: "7208960;wand;html/Raum.htm" in Basis.ali maps
      // 0x006E0000 to "Basis.chm::/html/Raum.htm#wand".
      const CString topic = prefix + CleanAliasPage(Field(parts, 2)) + L"#" + Field(parts, 1);
      auto it = m_topics.find(id);
      if (it == m_topics.end()) {
        m_topics.emplace(id, topic);
      } else if (debug) {
        CString text;
        text.Format(L"Für Hilfe-ID <0x%08X> ist sowohl '%s' als auch '%s' definiert", static_cast<unsigned>(id),
                    it->second.GetString(), topic.GetString());
        AfxMessageBox(text);
      }
    }
  }
}

CString HelpAliasTable::Topic(DWORD id) const {
  if (!id || id == 0xFFFF0000u) return CString();
  if (auto it = m_topics.find(id); it != m_topics.end()) return it->second;
  if (auto it = m_topics.find(id & 0xFFFF0000u); it != m_topics.end()) return it->second;
  return CString();
}

HelpAliasTable& ProgramHelpAliases() {
  static HelpAliasTable table;
  return table;
}

CString HelpTopicAt(const HelpAliasTable& table, CPoint screen, bool pageOnly) {
  static const UINT query = ::RegisterWindowMessage(L"GetWindowContextHelpId");
  CWnd* main = AfxGetMainWnd();
  if (!main || !main->GetSafeHwnd()) return CString();
  Best best;
  Walk(main, screen, table, pageOnly, query, best);
  if (!best.wnd || best.id == 0xFFFF0000u) return CString();
  return table.Topic(best.id);
}

// The value is written only when the result is true.
bool FormulaValue(const CString& text, double& value) {
  CString t = text;
  t.Trim();
  if (t.IsEmpty() || t.FindOneOf(L"+-*/()") < 0) return false;
  // "-5" has its one operator in front and is refused, while "-5+2" has a second one and goes on.
  // Text such as "Bad/WC" also gets this far; the parser's error count decides.
  if (t.FindOneOf(L"+-*/()") == 0 && t.Mid(1).FindOneOf(L"+-*/()") < 0) return false;  // a signed number
  const CValString v(t);
  if (v.GetErrorCount() != 0) return false;
  value = v.GetValue();
  return true;
}

// ---- the hint window

BOOL CHintWnd::Create(CWnd* main) {
  if (!CToolTipCtrl::Create(main)) return FALSE;
  ModifyStyleEx(0, WS_EX_TOOLWINDOW | WS_EX_TOPMOST);
  SetTimer(kContextHelpTimer, 100, nullptr);
  return TRUE;
}

// The label and, below it, the description wrapped at the description width.
CSize CHintWnd::Layout(CDC& dc, CRect& label, CRect& description) const {
  const int width = m_params.m_nMaxDescrWidth > 0 ? m_params.m_nMaxDescrWidth : 200;
  label = CRect(0, 0, 0, 0);
  dc.DrawText(m_label, &label, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
  description = CRect(0, 0, width, 0);
  if (!m_description.IsEmpty())
    dc.DrawText(m_description, &description, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
  else
    description.SetRectEmpty();
  const int pad = 4;
  label.OffsetRect(pad, pad);
  description.OffsetRect(pad, label.bottom + (description.IsRectEmpty() ? 0 : pad));
  return CSize(std::max(label.right, description.right) + pad, std::max(label.bottom, description.bottom) + pad);
}

void CHintWnd::Place() {
  if (!GetSafeHwnd()) return;
  if (m_label.IsEmpty()) {
    if (IsWindowVisible()) ShowWindow(SW_HIDE);
    return;
  }
  CClientDC dc(this);
  CRect label, description;
  const CSize size = Layout(dc, label, description);
  CPoint p;
  ::GetCursorPos(&p);
  // The hint is shown without activation, so the control being used keeps the focus.
  SetWindowPos(&wndTopMost, p.x, p.y + 20, size.cx, size.cy, SWP_NOACTIVATE | SWP_SHOWWINDOW);
  Invalidate();
}

BEGIN_MESSAGE_MAP(CHintWnd, CToolTipCtrl)
ON_WM_PAINT()
END_MESSAGE_MAP()

void CHintWnd::OnPaint() {
  CPaintDC dc(this);
  CRect client, label, description;
  GetClientRect(&client);
  dc.FillSolidRect(&client, RGB(255, 255, 225));
  dc.Draw3dRect(&client, RGB(118, 118, 118), RGB(118, 118, 118));
  Layout(dc, label, description);
  dc.SetBkMode(TRANSPARENT);
  dc.SetTextColor(RGB(0, 0, 0));
  dc.DrawText(m_label, &label, DT_SINGLELINE | DT_NOPREFIX);
  if (!m_description.IsEmpty()) dc.DrawText(m_description, &description, DT_WORDBREAK | DT_NOPREFIX);
}

LRESULT CHintWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  const LRESULT r = CToolTipCtrl::WindowProc(message, wParam, lParam);
  if (message == WM_TIMER && wParam == kContextHelpTimer) ContextHelpStep();
  return r;
}

void CHintWnd::ContextHelpStep() {
  CPoint p;
  ::GetCursorPos(&p);
  if (p != m_last || ::GetKeyState(kVkLButton) < 0 || ::GetKeyState(kVkRButton) < 0) {
    m_last = p;
    m_rest = 0;
    return;
  }
  // The count goes on past the limit, so the topic is sent again at each further step while the
  // mouse rests.
  if (++m_rest < kRestSteps) return;
  HWND under = ::WindowFromPoint(m_last);
  CWnd* w = under ? CWnd::FromHandle(under) : nullptr;
  if (!w) return;
  if (w->GetRuntimeClass() && CString(w->GetRuntimeClass()->m_lpszClassName) == L"CZellEdit" && w->GetOwner())
    w = w->GetOwner();
  CWnd* control = w;
  // Ends with the control that sits directly in a dialog, view or frame, or with the outermost
  // window if there is none; its control id accompanies the topic.
  for (CWnd* parent = control->GetParent(); parent; control = parent, parent = parent->GetParent())
    if (dynamic_cast<CDialog*>(parent) || dynamic_cast<CView*>(parent) || dynamic_cast<CFrameWnd*>(parent)) break;
  const CString topic = HelpTopicAt(*table, m_last);
  if (topic.IsEmpty()) return;
  m_lastTopic = topic;
  // The text pointer belongs to a local string. Sending waits for the receiver, so the pointer
  // holds during the call; a receiver that needs the text later must copy it.
  if (CWnd* main = AfxGetMainWnd())
    main->SendMessage(kMsgHelpTopic, static_cast<WPARAM>(control->GetDlgCtrlID()),
                      reinterpret_cast<LPARAM>(topic.GetString()));
  m_shown = AfxGetVirtualTime();
  m_everShown = true;
}

bool CHintWnd::Show(HWND tool, const CString& label, const CString& description) {
  if (label == m_label && IsWindowVisible()) return false;
  // The control of the last hint may have been destroyed meanwhile, so its handle is tested first.
  if (m_tool && ::IsWindow(m_tool)) DelTool(CWnd::FromHandle(m_tool));
  m_tool = tool;
  m_label = label;
  m_description = description;
  SetWindowText(label);
  AddTool(CWnd::FromHandle(tool), label);
  m_shown = AfxGetVirtualTime();
  m_everShown = true;
  Place();
  return true;
}

void CHintWnd::HoverStep(const MSG& msg) {
  const UINT m = msg.message;
  if (m != kWmNcMouseMove && m != WM_MOUSEMOVE && m != WM_LBUTTONUP && m != WM_RBUTTONUP && m != WM_MBUTTONUP) return;
  if (::GetKeyState(kVkLButton) < 0 || ::GetKeyState(kVkRButton) < 0 || ::GetKeyState(kVkMButton) < 0) return;
  // After a hint at 1000, a message at 1299 is dropped and one at 1300 goes on. The point is not
  // stored on this return, so the same spot can still get its hint later.
  if (m_everShown && AfxGetVirtualTime() - m_shown < kHoverGapMs) return;
  CPoint p;
  ::GetCursorPos(&p);
  // Windows also sends mouse moves when the pointer has not moved.
  if (p == m_last) return;
  m_last = p;
  CWnd* source = CWnd::FromHandle(msg.hwnd);
  if (!source || !source->GetSafeHwnd()) return;
  UINT id = static_cast<UINT>(source->GetDlgCtrlID());
  if (source->GetRuntimeClass() && CString(source->GetRuntimeClass()->m_lpszClassName) == L"CZellEdit" &&
      source->GetParent())
    id = static_cast<UINT>(source->GetParent()->GetDlgCtrlID());
  // The source is asked first, then each parent with the same id, until one answers. A new request
  // each time keeps the leavings of a window that declined from the next one.
  for (CWnd* asked = source; asked; asked = asked->GetParent()) {
    HoverHintRequest request;
    if (asked->SendMessage(kMsgHoverHint, id, reinterpret_cast<LPARAM>(&request))) {
      m_images = static_cast<CImageList*>(request.images);
      m_image = request.image;
      Show(msg.hwnd, request.label, request.description);
      return;
    }
    // The formula is tried only for the source itself, before any parent is asked: a field with
    // "2*1.5" shows "3".
    if (asked != source) continue;
    CString text;
    source->GetWindowText(text);
    double value = 0;
    if (FormulaValue(text, value)) {
      CString shown;
      shown.Format(L"%g", value);
      Show(msg.hwnd, shown, CString());
      return;
    }
  }
  // Nobody had a hint: the empty label makes Place hide the window.
  if (m_tool && ::IsWindow(m_tool)) DelTool(CWnd::FromHandle(m_tool));
  m_tool = nullptr;
  m_label.Empty();
  m_description.Empty();
  m_images = nullptr;
  m_image = -1;
  Place();
}

CSize CHintWnd::GetIconSize() const { return m_image >= 0 ? CSize(20, 20) : CSize(0, 0); }

BOOL CHintWnd::OnDrawIcon(CDC* pDC, CRect rect) {
  if (!m_images || !pDC) return FALSE;
  m_images->Draw(pDC, m_image, rect.TopLeft(), ILD_TRANSPARENT);
  return TRUE;
}

CHintWnd* ProgramHintWindow() { return Hint().get(); }

void CHintWnd::SetParams(const CMFCToolTipInfo& params) {
  m_params = params;
  SetMaxTipWidth(params.m_nMaxDescrWidth > 0 ? params.m_nMaxDescrWidth : -1);
}

// Made, activated and given the application's tool-tip parameters.
void StartHintWindow(CWnd* main) {
  if (Hint() || !main) return;
  auto wnd = std::make_unique<CHintWnd>();
  if (!wnd->Create(main)) return;
  wnd->Activate(TRUE);
  CMFCToolTipInfo params;
  CTooltipManager::GetTooltipParams(AFX_TOOLTIP_TYPE_DEFAULT, params);
  wnd->SetParams(params);
  // Stored only when complete, so after a failed creation ProgramHintWindow still returns null.
  Hint() = std::move(wnd);
}

void StopHintWindow() {
  // The window goes while the object is whole; in the base destructor its messages would no longer
  // reach this class's WindowProc.
  if (Hint() && Hint()->GetSafeHwnd()) Hint()->DestroyWindow();
  Hint().reset();
  ProgramHelpAliases().Clear();
}

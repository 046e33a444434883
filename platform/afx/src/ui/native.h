// The state behind a window handle, shared by the window functions, CWnd
// and the control wrappers. Internal to the library.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "afxwin.h"

struct VxTreeItem_ {
  CString text;
  DWORD_PTR data = 0;
  UINT state = 0;
  int image = 0;
  int selImage = 0;
  int cChildren = 0;  // announced children (TVIF_CHILDREN): a lazily filled item shows a button
  VxTreeItem_* parent = nullptr;
  std::vector<std::unique_ptr<VxTreeItem_>> children;
};

// Reaches the protected parts of CWnd for the window layer.
struct AfxWndAccess {
  static void PostNcDestroy(CWnd* p) { p->PostNcDestroy(); }
};

// The screen's resolution in dots per inch (LOGPIXELSX/Y of a screen
// context, the fonts and window pictures of the screen): 96 unless a display
// driver tells that of its display (0: back to 96).
void AfxSetScreenDpi(int dpi);
int AfxGetScreenDpi();

namespace afxui {

enum class Kind {
  Generic,
  Dialog,
  Button,
  Edit,
  Static,
  ComboBox,
  ListBox,
  ListView,
  TreeView,
  Tab,
  UpDown,
  Progress,
  Trackbar,
  ScrollBar,
  Header,
  ToolTip,
  StatusBar,
  ToolBar
};

// A timer of a window, on the driver's time.
struct Timer {
  UINT elapse = 0;
  ULONGLONG due = 0;
  TIMERPROC proc = nullptr;
};

struct ListEntry {
  CString text;
  DWORD_PTR data = 0;
  bool selected = false;  // multiple-selection list boxes
};
struct LvColumn {
  CString text;
  int fmt = LVCFMT_LEFT;
  int width = 0;
};
struct LvRow {
  std::vector<CString> texts;  // [0] is the item, then the sub-items
  UINT state = 0;
  LPARAM data = 0;
  int image = 0;
};
struct TabEntry {
  CString text;
  DWORD_PTR data = 0;
  int image = -1;
};

struct Window {
  HWND hwnd = nullptr;
  Kind kind = Kind::Generic;
  CString cls;
  CString text;
  DWORD style = 0;
  DWORD exStyle = 0;
  UINT id = 0;
  CRect rect;  // parent's client coordinates for a child, screen otherwise
  Window* parent = nullptr;
  HWND owner = nullptr;
  std::vector<Window*> children;  // z-order = tab order
  CWnd* perm = nullptr;           // attached C++ object
  std::unique_ptr<CWnd> temp;     // wrapper handed out by FromHandle
  bool destroying = false;
  HFONT font = nullptr;
  HICON icons[2] = {nullptr, nullptr};
  HMENU menu = nullptr;
  HANDLE image = nullptr;
  LONG_PTR userData = 0;
  WNDPROC wndProc = nullptr;  // a procedure put in front of the window's own (subclass.h)
  std::map<UINT_PTR, Timer> timers;
  UINT showCmd = SW_SHOWNORMAL;
  CRect normalRect;  // restored position while minimised or maximised
  UINT defId = IDOK;
  bool redraw = true;
  int scroll[2][3] = {{0, 0, 100}, {0, 0, 100}};  // pos, min, max
  // buttons
  int check = BST_UNCHECKED;
  bool pushed = false;
  // list and combo boxes
  std::vector<ListEntry> items;
  int curSel = -1;
  int topIndex = 0;
  int caret = 0;
  int hExtent = 0;
  bool dropped = false;
  int droppedWidth = 0;  // smallest width of a combo's list, pixels
  // edits
  int selStart = 0;
  int selEnd = 0;
  bool caretAtStart = false;  // the caret (the selection's moving end) at selStart
  UINT limit = 0;
  bool modified = false;
  bool canUndo = false;
  CString undoText;
  // progress, trackbar, up-down
  int lower = 0;
  int upper = 100;
  int pos = 0;
  int step = 10;
  HWND buddy = nullptr;
  // list views
  std::vector<LvColumn> columns;
  std::vector<LvRow> rows;
  DWORD lvExStyle = 0;
  CImageList* imageLists[3] = {nullptr, nullptr, nullptr};
  // tree views
  VxTreeItem_ root;
  VxTreeItem_* treeSel = nullptr;
  // the item and place of the last click (CTreeCtrl::HitTest)
  VxTreeItem_* treeHit = nullptr;
  UINT treeHitFlags = 0;
  // tabs; the items of a header, a status bar (parts) and a tool bar (buttons: text = tip, data = id)
  std::vector<TabEntry> tabs;
  // owner-drawn lists: the height of each item (variable) or of all (fixed)
  std::vector<UINT> itemHeights;
  UINT itemHeight = 0;
};

Window* Find(HWND h);
// The thread of the windows: recorded when the first window is made (or by
// AfxSetUiThread). Window calls from any other thread are refused (Find
// answers nullptr) or carried over to it (SendMessage, MessageBox).
bool OnUiThread();
// The selections of a display beside the process's clipboard (other programs' copy and paste):
// Claim when the program puts text on the clipboard, Fetch for the text another program holds
// there (false: none, the process's own text counts). Called on the UI thread only.
struct ClipboardPeer {
  virtual ~ClipboardPeer() = default;
  virtual void Claim() = 0;
  virtual bool Fetch(CString& text) = 0;
};
void SetClipboardPeer(ClipboardPeer* peer);
void ClaimUiThread();
// Logs a refused call from another thread; returns false.
bool RefuseOffThread(const char* what);
// Runs fn on the UI thread and waits for it (called from another thread).
void RunOnUiThread(std::function<void()> fn);
// The driver's time and the timers on it.
ULONGLONG Now();
ULONGLONG LastDelivery();
// The earliest due time of a running timer, 0 when none runs.
ULONGLONG NextDue();
// Fires the timers due up to `until` in order and sets the time to it.
int RunTimersUntil(ULONGLONG until);
bool HasTimers(HWND h);  // a timer runs in the window or a descendant
bool HasPosted();
// Waits (real time, at most ms) for a message posted by another thread.
void WaitForPosted(int ms);
// Sends the owner-draw messages (WM_DRAWITEM for each item) of an
// owner-drawn control to its parent, drawing on dc; the items' rectangles
// are the control's client coordinates moved by origin.
void DrawOwnerDrawn(Window* w, CDC* dc, CPoint origin = CPoint(0, 0));
bool IsOwnerDrawn(const Window* w);
// A window picture being drawn: the paint and client contexts of hwnd made
// meanwhile draw into target's backend with their origin at `at`; painted
// tells that one was made.
struct PicturePaint {
  HWND hwnd = nullptr;
  CDrawBackend* target = nullptr;
  CPoint at;
  bool painted = false;
  // The pixels the target draws into, where they can be read back (a
  // control painted into its own bitmap); its contexts read them.
  std::shared_ptr<std::vector<std::uint32_t>> pixels;
  int width = 0, height = 0;
};
PicturePaint*& CurrentPicturePaint();
// The plain look of a window (its kind's boxes and texts, not its children)
// drawn into r of the context.
void DrawBuiltinLook(CDC& dc, HWND h, const CRect& r);
// A control of a window by id: a direct child, else one inside a child
// dialog (a property page, a pane), the visible one first.
HWND FindControl(HWND parent, int nID);
// WM_MEASUREITEM of an owner-drawn list or combo box: once for a fixed one
// (at creation), per item for a variable one.
void MeasureFixedItems(Window* w);
void MeasureItem(Window* w, int index);
// The built-in controls' part of the control interface.
void DescribeBuiltin(const Window* w, std::vector<CString>& lines);
BOOL ApplyBuiltin(Window* w, const CUserAction& a, CString* pWhy);
Kind KindOfClass(const CString& cls);
// Creates the window state; no message is sent.
Window* NewWindow(const CString& cls, const CString& text, DWORD style, DWORD exStyle, const CRect& rect, HWND hParent,
                  UINT id);
// Destroys a window and its children (WM_DESTROY, WM_NCDESTROY).
BOOL Destroy(HWND h);
// The default behaviour of the window's class.
LRESULT ClassProc(Window* w, UINT msg, WPARAM wParam, LPARAM lParam);
// Sends WM_COMMAND with a notification code to the parent.
void NotifyCommand(Window* w, int code);
// Sends WM_NOTIFY to the parent; hdr's hwndFrom, idFrom and code are filled.
LRESULT NotifyParent(Window* w, NMHDR* hdr, UINT code);
// Non-client insets of a window (left/top/right/bottom of the frame).
CRect FrameInsets(const Window* w);
// A length of pixels at 96 dots per inch in pixels of the screen's resolution.
int Scaled(int pixels);
// Where the window pictures draw the rows of a list box, list view or tree
// (client coordinates): the first row's top and the rows' height; and the
// height of a list view's column header.
void ListRows(const Window* w, int& top, int& height);
int ListHeaderHeight();
// A pixel target of the screen's resolution for measuring text.
CDrawTarget ScreenMeasureTarget();
// The wrapper class for a window class.
CWnd* NewWrapper(Kind kind);
CString ClassNameOf(const CObject* obj);
// A resource name as registered: the text, or "#<id>" for an id.
CString ResourceName(LPCTSTR name);
// Every window without a parent.
std::vector<Window*> TopLevelWindows();
// The top-level window of w.
Window* TopLevel(Window* w);
// Texts of list-like items compared the way list boxes do.
bool PrefixMatch(const CString& item, const CString& prefix);
bool ExactMatch(const CString& item, const CString& text);
// List-view helpers used by the wrapper and the user actions.
BOOL LvSetState(Window* w, int item, UINT state, UINT mask);
BOOL TreeSelect(Window* w, VxTreeItem_* item, UINT action);
// Opens or closes a tree item; with notify the parent is asked first
// (TVN_ITEMEXPANDING, which may refuse or fill the item) and told after.
BOOL TreeExpand(Window* w, VxTreeItem_* item, UINT code, bool notify);
int TabSelect(Window* w, int index, bool notify);
void ForgetMainWnd(CWnd* pWnd);

}  // namespace afxui

// Window handles, the default behaviour of each window class and the
// window functions of the platform on the headless model.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cwctype>
#include <deque>
#include <mutex>
#include <thread>
#include <unordered_map>

#include "afx/ui/monitor.h"
#include "afx/ui/mouse.h"
#include "afx/ui/subclass.h"
#include "ui/native.h"

namespace afxui {
namespace {

struct Registry {
  std::unordered_map<HWND, std::unique_ptr<Window>> windows;
  uintptr_t next = 0x10000;
  HWND focus = nullptr;
  HWND capture = nullptr;
  HWND active = nullptr;
};
// The registries live until the very end of the process (never destroyed),
// so that windows of static objects can still be found while they go.
Registry& Reg() {
  static Registry* r = new Registry;
  return *r;
}

// A posted message, or a call carried over from another thread (call set).
struct Posted {
  HWND hwnd;
  UINT msg;
  WPARAM wParam;
  LPARAM lParam;
  std::function<void()> call;
};
std::mutex& QueueMutex() {
  static std::mutex* m = new std::mutex;
  return *m;
}
std::condition_variable& QueueCv() {
  static std::condition_variable* cv = new std::condition_variable;
  return *cv;
}
std::atomic<std::thread::id> g_uiThread{};
ULONGLONG g_now = 0;           // the driver's time in milliseconds (UI thread only)
ULONGLONG g_lastDelivery = 0;  // when a posted message was last delivered
std::deque<Posted>& Queue() {
  static std::deque<Posted>* q = new std::deque<Posted>;
  return *q;
}

bool IsMultiSel(const Window* w) { return (w->style & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)) != 0; }

int CopyText(const CString& s, LPTSTR buf, int max) {
  if (!buf || max <= 0) return 0;
  int n = std::min(s.GetLength(), max - 1);
  std::copy(s.GetString(), s.GetString() + n, buf);
  buf[n] = 0;
  return n;
}

int CompareNoCase(const CString& a, const CString& b) { return a.CompareNoCase(b); }

// Insertion index of a sorted list.
int SortedIndex(const std::vector<ListEntry>& items, const CString& text) {
  int i = 0;
  while (i < int(items.size()) && CompareNoCase(items[i].text, text) <= 0) ++i;
  return i;
}

int FindItem(const std::vector<ListEntry>& items, int startAfter, const CString& text, bool exact) {
  int n = int(items.size());
  if (n == 0) return -1;
  int start = (startAfter < 0 || startAfter >= n) ? 0 : startAfter + 1;
  for (int k = 0; k < n; ++k) {
    int i = (start + k) % n;
    if (exact ? ExactMatch(items[i].text, text) : PrefixMatch(items[i].text, text)) return i;
  }
  return -1;
}

void SetComboSel(Window* w, int index) {
  w->curSel = index;
  if (index >= 0)
    w->text = w->items[index].text;
  else if ((w->style & 3) == CBS_DROPDOWNLIST)
    w->text.Empty();
}

// Lines of an edit's text.
std::vector<CString> Lines(const CString& text) {
  std::vector<CString> lines;
  CString cur;
  for (int i = 0; i < text.GetLength(); ++i) {
    wchar_t c = text[i];
    if (c == L'\r') continue;
    if (c == L'\n') {
      lines.push_back(cur);
      cur.Empty();
    } else {
      cur += c;
    }
  }
  lines.push_back(cur);
  return lines;
}

// The list box's and combo box's messages: items added, inserted, deleted and found, selection (one or
// many), item data, top and caret index, the combo's drop-down and edit selection.
LRESULT ListProc(Window* w, UINT msg, WPARAM wParam, LPARAM lParam, bool combo) {
  const LRESULT ERR = -1;
  auto& items = w->items;
  int n = int(items.size());
  int idx = int(wParam);
  switch (msg) {
    case CB_ADDSTRING:
    case LB_ADDSTRING: {
      CString s(reinterpret_cast<LPCTSTR>(lParam));
      bool sorted = combo ? (w->style & CBS_SORT) != 0 : (w->style & LBS_SORT) != 0;
      int at = sorted ? SortedIndex(items, s) : n;
      items.insert(items.begin() + at, ListEntry{s, 0, false});
      if (w->curSel >= at) ++w->curSel;
      if (w->style & LBS_OWNERDRAWVARIABLE) MeasureItem(w, at);  // CBS_OWNERDRAWVARIABLE is the same bit
      return at;
    }
    case CB_INSERTSTRING:
    case LB_INSERTSTRING: {
      int at = idx;
      if (at == -1) at = n;
      if (at < 0 || at > n) return ERR;
      items.insert(items.begin() + at, ListEntry{CString(reinterpret_cast<LPCTSTR>(lParam)), 0, false});
      if (w->curSel >= at) ++w->curSel;
      return at;
    }
    case CB_DELETESTRING:
    case LB_DELETESTRING:
      if (idx < 0 || idx >= n) return ERR;
      items.erase(items.begin() + idx);
      if (w->curSel == idx)
        combo ? SetComboSel(w, -1) : void(w->curSel = -1);
      else if (w->curSel > idx)
        --w->curSel;
      return n - 1;
    case CB_RESETCONTENT:
    case LB_RESETCONTENT:
      items.clear();
      w->topIndex = 0;
      w->caret = 0;
      if (combo) {
        w->curSel = -1;
        if ((w->style & 3) == CBS_DROPDOWNLIST) w->text.Empty();
      } else {
        w->curSel = -1;
      }
      return 0;
    case CB_GETCOUNT:
    case LB_GETCOUNT: return n;
    case CB_GETCURSEL: return w->curSel;
    case LB_GETCURSEL:
      if (IsMultiSel(w)) return n ? w->caret : ERR;
      return w->curSel;
    case CB_SETCURSEL:
      if (idx < 0 || idx >= n) {
        SetComboSel(w, -1);
        return ERR;
      }
      SetComboSel(w, idx);
      return idx;
    case LB_SETCURSEL:
      if (IsMultiSel(w)) return ERR;
      if (idx < 0 || idx >= n) {
        w->curSel = -1;
        return ERR;
      }
      w->curSel = idx;
      w->caret = idx;
      return idx;
    case CB_GETLBTEXT:
    case LB_GETTEXT:
      if (idx < 0 || idx >= n) return ERR;
      return CopyText(items[idx].text, reinterpret_cast<LPTSTR>(lParam), items[idx].text.GetLength() + 1);
    case CB_GETLBTEXTLEN:
    case LB_GETTEXTLEN:
      if (idx < 0 || idx >= n) return ERR;
      return items[idx].text.GetLength();
    case CB_FINDSTRING:
    case LB_FINDSTRING: return FindItem(items, idx, CString(reinterpret_cast<LPCTSTR>(lParam)), false);
    case CB_FINDSTRINGEXACT:
    case LB_FINDSTRINGEXACT: return FindItem(items, idx, CString(reinterpret_cast<LPCTSTR>(lParam)), true);
    case CB_SELECTSTRING:
    case LB_SELECTSTRING: {
      int found = FindItem(items, idx, CString(reinterpret_cast<LPCTSTR>(lParam)), false);
      if (found < 0) return ERR;
      if (combo)
        SetComboSel(w, found);
      else if (IsMultiSel(w))
        items[found].selected = true, w->caret = found;
      else
        w->curSel = found, w->caret = found;
      return found;
    }
    case CB_GETITEMDATA:
    case LB_GETITEMDATA:
      if (idx < 0 || idx >= n) return ERR;
      return LRESULT(items[idx].data);
    case CB_SETITEMDATA:
    case LB_SETITEMDATA:
      if (idx < 0 || idx >= n) return ERR;
      items[idx].data = DWORD_PTR(lParam);
      return 0;
    default: break;
  }
  if (combo) {
    switch (msg) {
      case CB_SHOWDROPDOWN: w->dropped = wParam != 0; return TRUE;
      case CB_GETDROPPEDSTATE: return w->dropped;
      case CB_LIMITTEXT: w->limit = UINT(wParam); return TRUE;
      case CB_GETEDITSEL: return MAKELONG(w->selStart, w->selEnd);
      case CB_SETEDITSEL:
        w->selStart = short(LOWORD(lParam));
        w->selEnd = short(HIWORD(lParam));
        return TRUE;
      case CB_SETDROPPEDWIDTH:
        if (int(wParam) < 0) return ERR;
        w->droppedWidth = int(wParam);
        return std::max(w->droppedWidth, int(w->rect.Width()));
      case CB_GETDROPPEDWIDTH: return std::max(w->droppedWidth, int(w->rect.Width()));
      case WM_SETTEXT:
        if ((w->style & 3) == CBS_DROPDOWNLIST) return ERR;
        w->text = reinterpret_cast<LPCTSTR>(lParam);
        w->curSel = -1;
        for (int i = 0; i < n; ++i)
          if (items[i].text == w->text) w->curSel = i;
        return TRUE;
      default: return 0;
    }
  }
  switch (msg) {
    case LB_SETSEL:
      if (!IsMultiSel(w)) return ERR;
      if (LONG(lParam) == -1) {
        for (auto& it : items) it.selected = wParam != 0;
        return 0;
      }
      if (lParam < 0 || lParam >= n) return ERR;
      items[lParam].selected = wParam != 0;
      w->caret = int(lParam);
      return 0;
    case LB_GETSEL:
      if (idx < 0 || idx >= n) return ERR;
      return IsMultiSel(w) ? items[idx].selected : idx == w->curSel;
    case LB_GETSELCOUNT:
      if (!IsMultiSel(w)) return ERR;
      return std::count_if(items.begin(), items.end(), [](const ListEntry& e) { return e.selected; });
    case LB_GETSELITEMS: {
      if (!IsMultiSel(w)) return ERR;
      int* out = reinterpret_cast<int*>(lParam);
      int k = 0;
      for (int i = 0; i < n && k < int(wParam); ++i)
        if (items[i].selected) out[k++] = i;
      return k;
    }
    case LB_GETTOPINDEX: return w->topIndex;
    case LB_SETTOPINDEX:
      if (idx < 0 || (idx >= n && n > 0)) return ERR;
      w->topIndex = idx;
      return 0;
    case LB_GETCARETINDEX: return w->caret;
    case LB_SETCARETINDEX:
      if (idx < 0 || idx >= n) return ERR;
      w->caret = idx;
      return 0;
    case LB_SETHORIZONTALEXTENT: w->hExtent = idx; return 0;
    case LB_GETHORIZONTALEXTENT: return w->hExtent;
    case LB_SETTABSTOPS: return TRUE;
    default: return 0;
  }
}

// The edit control's messages: text, selection, lines, caret keys, typed characters (read-only, number
// and case styles), replace, limit, modified flag and undo.
LRESULT EditProc(Window* w, UINT msg, WPARAM wParam, LPARAM lParam) {
  int len = w->text.GetLength();
  switch (msg) {
    case WM_SETTEXT:
      w->text = reinterpret_cast<LPCTSTR>(lParam);
      w->selStart = w->selEnd = 0;
      w->modified = false;
      w->canUndo = false;
      NotifyCommand(w, EN_UPDATE);
      NotifyCommand(w, EN_CHANGE);
      return TRUE;
    case EM_GETSEL:
      if (wParam) *reinterpret_cast<DWORD*>(wParam) = DWORD(w->selStart);
      if (lParam) *reinterpret_cast<DWORD*>(lParam) = DWORD(w->selEnd);
      return MAKELONG(w->selStart, w->selEnd);
    case EM_SETSEL: {
      int s = int(wParam), e = int(lParam);
      if (s == -1) {
        w->selStart = w->selEnd = std::min(w->selEnd, len);
        return 0;
      }
      if (e < 0 || e > len) e = len;
      if (s > len) s = len;
      w->caretAtStart = s > e;
      if (s > e) std::swap(s, e);
      w->selStart = s;
      w->selEnd = e;
      return 0;
    }
    case WM_KEYDOWN: {
      // The caret keys: Left/Right by a character, Home/End to the line's ends, Shift
      // moving the selection's end; Delete removes the selection or the next character.
      const bool shift = ::GetKeyState(VK_SHIFT) < 0;
      int s = std::min(w->selStart, len), e = std::min(w->selEnd, len);
      int caret = w->caretAtStart ? s : e;
      const int anchor = w->caretAtStart ? e : s;
      switch (wParam) {
        case VK_LEFT: caret = !shift && s != e ? s : std::max(0, caret - 1); break;
        case VK_RIGHT: caret = !shift && s != e ? e : std::min(len, caret + 1); break;
        case VK_HOME: {
          const int nl = caret > 0 ? w->text.Left(caret).ReverseFind(L'\n') : -1;
          caret = (w->style & ES_MULTILINE) && nl >= 0 ? nl + 1 : 0;
          break;
        }
        case VK_END: {
          const int nl = (w->style & ES_MULTILINE) ? w->text.Find(L'\n', caret) : -1;
          caret = nl < 0 ? len : (nl > 0 && w->text[nl - 1] == L'\r' ? nl - 1 : nl);
          break;
        }
        case VK_DELETE: {
          if (w->style & ES_READONLY) return 0;
          if (s == e && e < len) e = e + 1 < len && w->text[e] == L'\r' && w->text[e + 1] == L'\n' ? e + 2 : e + 1;
          if (s == e) return 0;
          w->undoText = w->text;
          w->canUndo = true;
          w->text = w->text.Left(s) + w->text.Mid(e);
          w->selStart = w->selEnd = s;
          w->caretAtStart = false;
          w->modified = true;
          HWND self = w->hwnd;
          NotifyCommand(w, EN_UPDATE);
          if ((w = Find(self))) NotifyCommand(w, EN_CHANGE);
          return 0;
        }
        default: return 0;
      }
      const int from = shift ? anchor : caret;
      w->selStart = std::min(from, caret);
      w->selEnd = std::max(from, caret);
      w->caretAtStart = caret < from;
      return 0;
    }
    case EM_REPLACESEL: {
      CString ins(reinterpret_cast<LPCTSTR>(lParam));
      if (wParam) {
        w->undoText = w->text;
        w->canUndo = true;
      }
      int s = std::min(w->selStart, len), e = std::min(w->selEnd, len);
      w->text = w->text.Left(s) + ins + w->text.Mid(e);
      w->selStart = w->selEnd = s + ins.GetLength();
      NotifyCommand(w, EN_UPDATE);
      NotifyCommand(w, EN_CHANGE);
      return 0;
    }
    case WM_CHAR: {
      // A typed character replaces the selection (backspace deletes).
      wchar_t c = wchar_t(wParam);
      if (w->style & ES_READONLY) return 0;
      int s = std::min(w->selStart, len), e = std::min(w->selEnd, len);
      CString ins;
      if (c == 8) {
        if (s == e && s > 0) --s;
      } else if (c == L'\r' && (w->style & ES_MULTILINE)) {
        ins = L"\r\n";
      } else if (c < 32) {
        return 0;
      } else {
        if ((w->style & ES_NUMBER) && (c < L'0' || c > L'9')) return 0;
        ins = CString(c, 1);
        if (w->style & ES_UPPERCASE) ins.MakeUpper();
        if (w->style & ES_LOWERCASE) ins.MakeLower();
        if (w->limit && UINT(len - (e - s) + 1) > w->limit) {
          NotifyCommand(w, EN_MAXTEXT);
          return 0;
        }
      }
      w->undoText = w->text;
      w->canUndo = true;
      w->text = w->text.Left(s) + ins + w->text.Mid(e);
      w->selStart = w->selEnd = s + ins.GetLength();
      w->modified = true;
      HWND self = w->hwnd;
      NotifyCommand(w, EN_UPDATE);
      if ((w = Find(self))) NotifyCommand(w, EN_CHANGE);
      return 0;
    }
    case EM_LIMITTEXT: w->limit = UINT(wParam); return 0;
    case EM_GETLIMITTEXT: return w->limit ? w->limit : ((w->style & ES_MULTILINE) ? 0x7FFFFFFE : 30000);
    case EM_SETREADONLY:
      if (wParam)
        w->style |= ES_READONLY;
      else
        w->style &= ~ES_READONLY;
      return TRUE;
    case EM_GETMODIFY: return w->modified;
    case EM_SETMODIFY: w->modified = wParam != 0; return 0;
    case EM_CANUNDO: return w->canUndo;
    case EM_UNDO:
      if (!w->canUndo) return FALSE;
      std::swap(w->text, w->undoText);
      NotifyCommand(w, EN_CHANGE);
      return TRUE;
    case EM_EMPTYUNDOBUFFER:
      w->canUndo = false;
      w->undoText.Empty();
      return 0;
    case EM_GETLINECOUNT: return LRESULT(Lines(w->text).size());
    case EM_LINEINDEX: {
      auto lines = Lines(w->text);
      int line = int(wParam);
      if (line == -1) line = 0;
      if (line < 0 || line >= int(lines.size())) return -1;
      int at = 0;
      for (int i = 0; i < line; ++i) {
        at += lines[i].GetLength() + 1;
        if (w->text.Find(L"\r\n") >= 0) ++at;
      }
      return at;
    }
    case EM_LINELENGTH: {
      auto lines = Lines(w->text);
      int at = 0, ci = int(wParam);
      if (ci < 0) return 0;
      for (auto& l : lines) {
        int step = l.GetLength() + 1 + (w->text.Find(L"\r\n") >= 0 ? 1 : 0);
        if (ci < at + step) return l.GetLength();
        at += step;
      }
      return lines.empty() ? 0 : lines.back().GetLength();
    }
    case EM_GETLINE: {
      auto lines = Lines(w->text);
      int line = int(wParam);
      LPTSTR buf = reinterpret_cast<LPTSTR>(lParam);
      if (line < 0 || line >= int(lines.size()) || !buf) return 0;
      int max = *reinterpret_cast<WORD*>(buf);
      int n = std::min(max, lines[line].GetLength());
      std::copy(lines[line].GetString(), lines[line].GetString() + n, buf);
      return n;  // not terminated, as the platform does
    }
    default: return 0;
  }
}

LRESULT ButtonProc(Window* w, UINT msg, WPARAM wParam, LPARAM lParam) {
  UINT type = w->style & BS_TYPEMASK;
  switch (msg) {
    case BM_GETCHECK: return w->check;
    case BM_SETCHECK:
      if (type == BS_CHECKBOX || type == BS_AUTOCHECKBOX || type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON)
        w->check = wParam == BST_CHECKED ? BST_CHECKED : BST_UNCHECKED;
      else if (type == BS_3STATE || type == BS_AUTO3STATE)
        w->check = int(wParam) & 3;
      return 0;
    case BM_GETSTATE: return w->check | (w->pushed ? BST_PUSHED : 0) | (Reg().focus == w->hwnd ? BST_FOCUS : 0);
    case BM_SETSTATE: w->pushed = wParam != 0; return 0;
    case BM_SETSTYLE: w->style = (w->style & ~0xFFFFu) | (DWORD(wParam) & 0xFFFFu); return 0;
    case BM_SETIMAGE: {
      HANDLE old = w->image;
      w->image = reinterpret_cast<HANDLE>(lParam);
      return reinterpret_cast<LRESULT>(old);
    }
    case BM_GETIMAGE: return reinterpret_cast<LRESULT>(w->image);
    case BM_CLICK: {
      if ((w->style & WS_DISABLED) || type == BS_GROUPBOX) return 0;
      HWND self = w->hwnd;
      if (type == BS_AUTOCHECKBOX) {
        w->check = w->check == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED;
      } else if (type == BS_AUTO3STATE) {
        w->check = (w->check + 1) % 3;
      } else if (type == BS_AUTORADIOBUTTON) {
        // Uncheck the other automatic radio buttons of the group.
        if (w->parent) {
          auto& sib = w->parent->children;
          auto me = std::find(sib.begin(), sib.end(), w);
          auto first = me;
          while (first != sib.begin() && !((*first)->style & WS_GROUP)) --first;
          for (auto it = first; it != sib.end(); ++it) {
            if (it != first && ((*it)->style & WS_GROUP)) break;
            if ((*it)->kind == Kind::Button && ((*it)->style & BS_TYPEMASK) == BS_AUTORADIOBUTTON)
              (*it)->check = BST_UNCHECKED;
          }
        }
        w->check = BST_CHECKED;
      }
      NotifyCommand(w, BN_CLICKED);
      (void)self;
      return 0;
    }
    default: return 0;
  }
}

// The messages of the range controls: a progress bar's range, position and step, a trackbar's range
// and position, an up-down control's range, position and buddy.
LRESULT RangeProc(Window* w, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto clamp = [w](int p) {
    int lo = std::min(w->lower, w->upper), hi = std::max(w->lower, w->upper);
    return std::clamp(p, lo, hi);
  };
  if (w->kind == Kind::Progress) {
    switch (msg) {
      case PBM_SETRANGE: {
        LRESULT old = MAKELONG(w->lower, w->upper);
        w->lower = short(LOWORD(lParam));
        w->upper = short(HIWORD(lParam));
        w->pos = clamp(w->pos);
        return old;
      }
      case PBM_SETRANGE32: {
        LRESULT old = MAKELONG(w->lower, w->upper);
        w->lower = int(wParam);
        w->upper = int(lParam);
        w->pos = clamp(w->pos);
        return old;
      }
      case PBM_GETRANGE: return wParam ? w->lower : w->upper;
      case PBM_SETPOS: {
        int old = w->pos;
        w->pos = clamp(int(wParam));
        return old;
      }
      case PBM_DELTAPOS: {
        int old = w->pos;
        w->pos = clamp(w->pos + int(wParam));
        return old;
      }
      case PBM_SETSTEP: {
        int old = w->step;
        w->step = int(wParam);
        return old;
      }
      case PBM_STEPIT: {
        int old = w->pos;
        int p = w->pos + w->step;
        if (p > w->upper) p = w->lower + (p - w->upper);
        w->pos = clamp(p);
        return old;
      }
      case PBM_GETPOS: return w->pos;
      default: return 0;
    }
  }
  if (w->kind == Kind::Trackbar) {
    switch (msg) {
      case TBM_GETPOS: return w->pos;
      case TBM_SETPOS: w->pos = clamp(int(lParam)); return 0;
      case TBM_SETRANGE:
        w->lower = short(LOWORD(lParam));
        w->upper = short(HIWORD(lParam));
        w->pos = clamp(w->pos);
        return 0;
      case TBM_SETRANGEMIN:
        w->lower = int(lParam);
        w->pos = clamp(w->pos);
        return 0;
      case TBM_SETRANGEMAX:
        w->upper = int(lParam);
        w->pos = clamp(w->pos);
        return 0;
      case TBM_GETRANGEMIN: return w->lower;
      case TBM_GETRANGEMAX: return w->upper;
      default: return 0;
    }
  }
  // up-down
  auto updateBuddy = [w]() {
    if (w->buddy && (w->style & UDS_SETBUDDYINT)) {
      CString s;
      s.Format(L"%d", w->pos);
      ::SetWindowText(w->buddy, s);
    }
  };
  switch (msg) {
    case UDM_SETRANGE:
      w->upper = short(LOWORD(lParam));
      w->lower = short(HIWORD(lParam));
      return 0;
    case UDM_SETRANGE32:
      w->lower = int(wParam);
      w->upper = int(lParam);
      return 0;
    case UDM_GETRANGE: return MAKELONG(w->upper, w->lower);
    case UDM_GETRANGE32:
      if (wParam) *reinterpret_cast<int*>(wParam) = w->lower;
      if (lParam) *reinterpret_cast<int*>(lParam) = w->upper;
      return 0;
    case UDM_SETPOS:
    case UDM_SETPOS32: {
      int old = w->pos;
      w->pos = clamp(msg == UDM_SETPOS ? short(LOWORD(lParam)) : int(lParam));
      updateBuddy();
      return old;
    }
    case UDM_GETPOS:
    case UDM_GETPOS32: {
      // The buddy's number is the position when it holds one.
      if (w->buddy && (w->style & UDS_SETBUDDYINT)) {
        CString s;
        Window* b = Find(w->buddy);
        if (b) s = b->text;
        s.Remove(L'.');
        wchar_t* end = nullptr;
        long v = std::wcstol(s.GetString(), &end, 10);
        if (end && *end == 0 && !s.IsEmpty()) w->pos = clamp(int(v));
      }
      if (msg == UDM_GETPOS32 && lParam) *reinterpret_cast<BOOL*>(lParam) = FALSE;
      return msg == UDM_GETPOS ? LRESULT(MAKELONG(w->pos, 0)) : w->pos;
    }
    case UDM_SETBUDDY: {
      HWND old = w->buddy;
      w->buddy = reinterpret_cast<HWND>(wParam);
      return reinterpret_cast<LRESULT>(old);
    }
    case UDM_GETBUDDY: return reinterpret_cast<LRESULT>(w->buddy);
    default: return 0;
  }
}

}  // namespace

bool OnUiThread() {
  std::thread::id ui = g_uiThread.load();
  return ui == std::thread::id() || ui == std::this_thread::get_id();
}
void ClaimUiThread() {
  std::thread::id none;
  g_uiThread.compare_exchange_strong(none, std::this_thread::get_id());
}
bool RefuseOffThread(const char* what) {
  AfxBatchLog(CString(L"Window call refused: ") + CString(what) +
              L" from a thread other than the UI thread (post or send a message to the window instead)");
  return false;
}

void RunOnUiThread(std::function<void()> fn) {
  struct Done {
    std::mutex m;
    std::condition_variable cv;
    bool done = false;
  };
  auto done = std::make_shared<Done>();
  {
    std::lock_guard<std::mutex> lock(QueueMutex());
    Queue().push_back({nullptr, 0, 0, 0, [fn = std::move(fn), done] {
                         fn();
                         std::lock_guard<std::mutex> l(done->m);
                         done->done = true;
                         done->cv.notify_all();
                       }});
  }
  QueueCv().notify_all();
  std::unique_lock<std::mutex> lock(done->m);
  done->cv.wait(lock, [&] { return done->done; });
}

bool HasPosted() {
  std::lock_guard<std::mutex> lock(QueueMutex());
  return !Queue().empty();
}
void WaitForPosted(int ms) {
  std::unique_lock<std::mutex> lock(QueueMutex());
  QueueCv().wait_for(lock, std::chrono::milliseconds(ms), [] { return !Queue().empty(); });
}

ULONGLONG Now() { return g_now; }
ULONGLONG LastDelivery() { return g_lastDelivery; }

ULONGLONG NextDue() {
  ULONGLONG next = 0;
  for (auto& [h, w] : Reg().windows)
    for (auto& [id, t] : w->timers)
      if (!next || t.due < next) next = t.due;
  return next;
}

int RunTimersUntil(ULONGLONG until) {
  int fired = 0;
  for (;;) {
    AfxPumpWaitingMessages();
    HWND hwnd = nullptr;
    UINT_PTR id = 0;
    ULONGLONG due = 0;
    for (auto& [h, w] : Reg().windows)
      for (auto& [tid, t] : w->timers)
        if (t.due <= until && (!hwnd || t.due < due)) hwnd = h, id = tid, due = t.due;
    if (!hwnd) break;
    if (due > g_now) g_now = due;
    Timer& t = Find(hwnd)->timers[id];
    t.due = g_now + std::max<UINT>(t.elapse, 1);
    TIMERPROC proc = t.proc;
    if (proc)
      proc(hwnd, WM_TIMER, id, DWORD(g_now));
    else
      ::SendMessage(hwnd, WM_TIMER, id, 0);
    ++fired;
  }
  if (until > g_now) g_now = until;
  return fired;
}

bool HasTimers(HWND h) {
  Window* w = Find(h);
  if (!w) return false;
  if (!w->timers.empty()) return true;
  for (Window* c : w->children)
    if (HasTimers(c->hwnd)) return true;
  return false;
}

Window* Find(HWND h) {
  if (!h || h == HWND_BOTTOM || h == HWND_TOPMOST || h == HWND_NOTOPMOST) return nullptr;
  if (!OnUiThread()) {
    RefuseOffThread("a window function");
    return nullptr;
  }
  auto& m = Reg().windows;
  auto it = m.find(h);
  return it == m.end() ? nullptr : it->second.get();
}

Kind KindOfClass(const CString& cls) {
  static const std::pair<const wchar_t*, Kind> table[] = {
      {WC_DIALOG, Kind::Dialog},          {WC_BUTTON, Kind::Button},        {WC_EDIT, Kind::Edit},
      {WC_STATIC, Kind::Static},          {WC_COMBOBOX, Kind::ComboBox},    {WC_LISTBOX, Kind::ListBox},
      {WC_LISTVIEW, Kind::ListView},      {WC_TREEVIEW, Kind::TreeView},    {WC_TABCONTROL, Kind::Tab},
      {UPDOWN_CLASS, Kind::UpDown},       {PROGRESS_CLASS, Kind::Progress}, {TRACKBAR_CLASS, Kind::Trackbar},
      {WC_SCROLLBAR, Kind::ScrollBar},    {WC_HEADER, Kind::Header},        {TOOLTIPS_CLASS, Kind::ToolTip},
      {STATUSCLASSNAME, Kind::StatusBar}, {TOOLBARCLASSNAME, Kind::ToolBar}};
  for (auto& [name, kind] : table)
    if (cls.CompareNoCase(name) == 0) return kind;
  return Kind::Generic;
}

Window* NewWindow(const CString& cls, const CString& text, DWORD style, DWORD exStyle, const CRect& rect, HWND hParent,
                  UINT id) {
  ClaimUiThread();
  auto& reg = Reg();
  auto w = std::make_unique<Window>();
  w->hwnd = reinterpret_cast<HWND>(reg.next);
  reg.next += 0x10;
  w->cls = cls;
  w->kind = KindOfClass(cls);
  w->text = text;
  w->style = style;
  w->exStyle = exStyle;
  w->id = id;
  w->rect = rect;
  w->normalRect = rect;
  if (style & WS_MAXIMIZE) w->showCmd = SW_SHOWMAXIMIZED;
  if (style & WS_MINIMIZE) w->showCmd = SW_SHOWMINIMIZED;
  Window* parent = Find(hParent);
  if (parent) {
    if (style & WS_CHILD) {
      w->parent = parent;
      parent->children.push_back(w.get());
    } else {
      w->owner = parent->hwnd;
    }
  }
  if (w->kind == Kind::Button && (style & BS_TYPEMASK) == BS_DEFPUSHBUTTON && parent) parent->defId = id;
  if (w->kind == Kind::UpDown && (style & UDS_AUTOBUDDY) && w->parent) {
    auto& sib = w->parent->children;
    if (sib.size() >= 2) w->buddy = sib[sib.size() - 2]->hwnd;
  }
  if (w->kind == Kind::UpDown) w->upper = 0;  // the platform's default range is 100..0
  if (w->kind == Kind::UpDown) w->lower = 100;
  Window* raw = w.get();
  reg.windows.emplace(raw->hwnd, std::move(w));
  return raw;
}

BOOL Destroy(HWND h) {
  Window* w = Find(h);
  if (!w || w->destroying) return FALSE;
  w->destroying = true;
  auto& reg = Reg();
  ::SendMessage(h, WM_DESTROY, 0, 0);
  // Owned top-level windows go first, then the children.
  std::vector<HWND> owned;
  for (auto& [hw, win] : reg.windows)
    if (win->owner == h && !win->destroying) owned.push_back(hw);
  for (HWND o : owned) Destroy(o);
  while (!w->children.empty()) {
    HWND c = w->children.back()->hwnd;
    if (!Destroy(c)) {
      Window* cw = Find(c);
      if (cw) std::erase(w->children, cw);
    }
  }
  ::SendMessage(h, WM_NCDESTROY, 0, 0);
  if (w->perm) {
    CWnd* p = w->perm;
    w->perm = nullptr;
    if (p->m_hWnd == h) p->m_hWnd = nullptr;
    ForgetMainWnd(p);
    AfxWndAccess::PostNcDestroy(p);
  }
  if (w->temp) w->temp->m_hWnd = nullptr;
  if (reg.focus == h) reg.focus = nullptr;
  if (reg.capture == h) reg.capture = nullptr;
  if (reg.active == h) reg.active = nullptr;
  if (w->parent) std::erase(w->parent->children, w);
  {
    std::lock_guard<std::mutex> lock(QueueMutex());
    std::erase_if(Queue(), [h](const Posted& p) { return p.hwnd == h; });
  }
  reg.windows.erase(h);
  return TRUE;
}

CRect FrameInsets(const Window* w) {
  if (w->style & WS_CHILD) return CRect(0, 0, 0, 0);
  int border = (w->style & WS_THICKFRAME) ? 8 : ((w->style & (WS_BORDER | WS_DLGFRAME)) ? 3 : 0);
  int caption = (w->style & WS_CAPTION) == WS_CAPTION ? Scaled(23) : 0;
  return CRect(border, border + caption, border, border);
}

std::vector<Window*> TopLevelWindows() {
  std::vector<Window*> tops;
  for (auto& [h, w] : Reg().windows)
    if (!w->parent && !w->destroying) tops.push_back(w.get());
  return tops;
}

Window* TopLevel(Window* w) {
  while (w && w->parent) w = w->parent;
  return w;
}

bool PrefixMatch(const CString& item, const CString& prefix) {
  if (prefix.GetLength() > item.GetLength()) return false;
  return item.Left(prefix.GetLength()).CompareNoCase(prefix) == 0;
}
bool ExactMatch(const CString& item, const CString& text) { return item.CompareNoCase(text) == 0; }

void NotifyCommand(Window* w, int code) {
  if (!w->parent) return;
  ::SendMessage(w->parent->hwnd, WM_COMMAND, MAKEWPARAM(w->id, code), reinterpret_cast<LPARAM>(w->hwnd));
}

LRESULT NotifyParent(Window* w, NMHDR* hdr, UINT code) {
  hdr->hwndFrom = w->hwnd;
  hdr->idFrom = w->id;
  hdr->code = code;
  if (!w->parent) return 0;
  return ::SendMessage(w->parent->hwnd, WM_NOTIFY, w->id, reinterpret_cast<LPARAM>(hdr));
}

LRESULT ClassProc(Window* w, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (w->kind) {
    case Kind::ComboBox:
      if ((msg >= CB_GETEDITSEL && msg <= CB_SETDROPPEDWIDTH) || msg == WM_SETTEXT)
        return ListProc(w, msg, wParam, lParam, true);
      break;
    case Kind::ListBox:
      if (msg >= LB_ADDSTRING && msg <= LB_FINDSTRINGEXACT) return ListProc(w, msg, wParam, lParam, false);
      break;
    case Kind::Edit:
      if ((msg >= EM_GETSEL && msg <= EM_GETLIMITTEXT) || msg == WM_SETTEXT || msg == WM_CHAR || msg == WM_KEYDOWN)
        return EditProc(w, msg, wParam, lParam);
      break;
    case Kind::Button:
      if (msg >= BM_GETCHECK && msg <= BM_SETIMAGE) return ButtonProc(w, msg, wParam, lParam);
      break;
    case Kind::Static:
      if (msg == STM_SETIMAGE || msg == STM_SETICON) {
        HANDLE old = w->image;
        w->image = reinterpret_cast<HANDLE>(msg == STM_SETICON ? wParam : lParam);
        return reinterpret_cast<LRESULT>(old);
      }
      if (msg == STM_GETIMAGE || msg == STM_GETICON) return reinterpret_cast<LRESULT>(w->image);
      break;
    case Kind::Progress:
    case Kind::Trackbar:
    case Kind::UpDown:
      if (msg >= WM_USER && msg < WM_USER + 0x100) return RangeProc(w, msg, wParam, lParam);
      break;
    case Kind::Dialog:
      switch (msg) {
        case WM_CLOSE:
          ::SendMessage(w->hwnd, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                        reinterpret_cast<LPARAM>(::GetDlgItem(w->hwnd, IDCANCEL)));
          return 0;
        case DM_GETDEFID: return MAKELONG(w->defId, DC_HASDEFID);
        case DM_SETDEFID: {
          UINT old = w->defId;
          w->defId = UINT(wParam);
          for (Window* c : w->children) {
            if (c->kind != Kind::Button) continue;
            UINT t = c->style & BS_TYPEMASK;
            if (c->id == old && t == BS_DEFPUSHBUTTON) c->style = (c->style & ~BS_TYPEMASK) | BS_PUSHBUTTON;
            if (c->id == w->defId && t == BS_PUSHBUTTON) c->style = (c->style & ~BS_TYPEMASK) | BS_DEFPUSHBUTTON;
          }
          return TRUE;
        }
        case WM_INITDIALOG: return TRUE;
        default: break;
      }
      break;
    default: break;
  }
  switch (msg) {
    case WM_SETTEXT: w->text = reinterpret_cast<LPCTSTR>(lParam); return TRUE;
    case WM_GETTEXT: return CopyText(w->text, reinterpret_cast<LPTSTR>(lParam), int(wParam));
    case WM_GETTEXTLENGTH: return w->text.GetLength();
    case WM_SETFONT: w->font = reinterpret_cast<HFONT>(wParam); return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(w->font);
    case WM_SETICON: {
      int big = wParam == ICON_BIG ? 1 : 0;
      HICON old = w->icons[big];
      w->icons[big] = reinterpret_cast<HICON>(lParam);
      return reinterpret_cast<LRESULT>(old);
    }
    case WM_SETREDRAW: w->redraw = wParam != 0; return 0;
    case WM_CLOSE: ::DestroyWindow(w->hwnd); return 0;
    case WM_CONTEXTMENU:
      if (w->parent) return ::SendMessage(w->parent->hwnd, WM_CONTEXTMENU, wParam, lParam);
      return 0;
    case WM_ERASEBKGND: return TRUE;
    case WM_MOUSEACTIVATE: return 1;  // MA_ACTIVATE
    case WM_SETCURSOR:
      // The parent is asked first; TRUE ends it there, else the arrow.
      if (w->parent && ::SendMessage(w->parent->hwnd, msg, wParam, lParam)) return TRUE;
      ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
      return FALSE;
    case WM_MOUSEWHEEL:
      if (w->parent) return ::SendMessage(w->parent->hwnd, msg, wParam, lParam);
      return FALSE;
    default: return 0;
  }
}

}  // namespace afxui

using afxui::Find;
using afxui::Window;

// ---- the platform's window functions

LRESULT SendMessage(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (!afxui::OnUiThread()) {
    // Carried out on the UI thread while this thread waits, as the platform does.
    LRESULT result = 0;
    afxui::RunOnUiThread([&] { result = ::SendMessage(hWnd, msg, wParam, lParam); });
    return result;
  }
  Window* w = Find(hWnd);
  if (!w) return 0;
  if (w->wndProc) return w->wndProc(hWnd, msg, wParam, lParam);
  return AfxOwnWindowProc(hWnd, msg, wParam, lParam);
}

BOOL PostMessage(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  {
    std::lock_guard<std::mutex> lock(afxui::QueueMutex());
    afxui::Queue().push_back({hWnd, msg, wParam, lParam, nullptr});
  }
  afxui::QueueCv().notify_all();
  return TRUE;
}

int AfxPumpWaitingMessages() {
  if (!afxui::OnUiThread()) return 0;  // the queue belongs to the UI thread
  int n = 0;
  for (;;) {
    afxui::Posted p;
    {
      std::lock_guard<std::mutex> lock(afxui::QueueMutex());
      if (afxui::Queue().empty()) break;
      p = afxui::Queue().front();
      afxui::Queue().pop_front();
    }
    if (p.call) {
      p.call();
    } else if (Find(p.hwnd)) {
      MSG m{p.hwnd, p.msg, p.wParam, p.lParam, 0, {0, 0}};
      if (!AfxPreTranslateMessage(&m)) ::SendMessage(m.hwnd, m.message, m.wParam, m.lParam);
    }
    ++n;
  }
  if (n) afxui::g_lastDelivery = afxui::g_now;
  return n;
}

LRESULT SendDlgItemMessage(HWND hDlg, int nID, UINT msg, WPARAM wParam, LPARAM lParam) {
  return ::SendMessage(::GetDlgItem(hDlg, nID), msg, wParam, lParam);
}

LRESULT DefWindowProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  Window* w = Find(hWnd);
  return w ? afxui::ClassProc(w, msg, wParam, lParam) : 0;
}

BOOL IsWindow(HWND hWnd) { return Find(hWnd) != nullptr; }
BOOL DestroyWindow(HWND hWnd) { return afxui::Destroy(hWnd); }

HWND GetDlgItem(HWND hDlg, int nID) {
  Window* w = Find(hDlg);
  if (!w) return nullptr;
  for (Window* c : w->children)
    if (c->id == UINT(nID)) return c->hwnd;
  return nullptr;
}

int GetDlgCtrlID(HWND hWnd) {
  Window* w = Find(hWnd);
  return w ? int(w->id) : 0;
}

HWND GetParent(HWND hWnd) {
  Window* w = Find(hWnd);
  if (!w) return nullptr;
  return w->parent ? w->parent->hwnd : w->owner;
}

HWND GetWindow(HWND hWnd, UINT nCmd) {
  Window* w = Find(hWnd);
  if (!w) return nullptr;
  if (nCmd == GW_CHILD) return w->children.empty() ? nullptr : w->children.front()->hwnd;
  if (nCmd == GW_OWNER) return w->owner;
  if (!w->parent) return nullptr;
  auto& sib = w->parent->children;
  auto it = std::find(sib.begin(), sib.end(), w);
  switch (nCmd) {
    case GW_HWNDFIRST: return sib.front()->hwnd;
    case GW_HWNDLAST: return sib.back()->hwnd;
    case GW_HWNDNEXT: return (it + 1) == sib.end() ? nullptr : (*(it + 1))->hwnd;
    case GW_HWNDPREV: return it == sib.begin() ? nullptr : (*(it - 1))->hwnd;
    default: return nullptr;
  }
}

BOOL IsChild(HWND hParent, HWND hWnd) {
  Window* w = Find(hWnd);
  for (w = w ? w->parent : nullptr; w; w = w->parent)
    if (w->hwnd == hParent) return TRUE;
  return FALSE;
}

BOOL SetWindowText(HWND hWnd, LPCTSTR text) {
  return ::SendMessage(hWnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text ? text : L"")) != -1;
}
int GetWindowText(HWND hWnd, LPTSTR buffer, int maxCount) {
  return int(::SendMessage(hWnd, WM_GETTEXT, WPARAM(maxCount), reinterpret_cast<LPARAM>(buffer)));
}
int GetWindowTextLength(HWND hWnd) { return int(::SendMessage(hWnd, WM_GETTEXTLENGTH, 0, 0)); }
BOOL SetDlgItemText(HWND hDlg, int nID, LPCTSTR text) { return ::SetWindowText(::GetDlgItem(hDlg, nID), text); }
UINT GetDlgItemText(HWND hDlg, int nID, LPTSTR buffer, int maxCount) {
  return UINT(::GetWindowText(::GetDlgItem(hDlg, nID), buffer, maxCount));
}

int GetClassName(HWND hWnd, LPTSTR buffer, int maxCount) {
  Window* w = Find(hWnd);
  return w ? afxui::CopyText(w->cls, buffer, maxCount) : 0;
}

BOOL EnableWindow(HWND hWnd, BOOL enable) {
  Window* w = Find(hWnd);
  if (!w) return FALSE;
  BOOL wasDisabled = (w->style & WS_DISABLED) != 0;
  if (bool(enable) == !wasDisabled) return wasDisabled;
  if (enable)
    w->style &= ~WS_DISABLED;
  else
    w->style |= WS_DISABLED;
  if (!enable && afxui::Reg().focus == hWnd) afxui::Reg().focus = nullptr;
  ::SendMessage(hWnd, WM_ENABLE, enable, 0);
  return wasDisabled;
}
BOOL IsWindowEnabled(HWND hWnd) {
  Window* w = Find(hWnd);
  return w && !(w->style & WS_DISABLED);
}

BOOL ShowWindow(HWND hWnd, int nCmdShow) {
  Window* w = Find(hWnd);
  if (!w) return FALSE;
  BOOL wasVisible = (w->style & WS_VISIBLE) != 0;
  bool show = nCmdShow != SW_HIDE;
  switch (nCmdShow) {
    case SW_SHOWMAXIMIZED:
      if (w->showCmd == SW_SHOWNORMAL) w->normalRect = w->rect;
      w->showCmd = SW_SHOWMAXIMIZED;
      w->rect = CRect(0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN));
      break;
    case SW_MINIMIZE:
    case SW_SHOWMINIMIZED:
    case SW_SHOWMINNOACTIVE:
      if (w->showCmd == SW_SHOWNORMAL) w->normalRect = w->rect;
      w->showCmd = SW_SHOWMINIMIZED;
      break;
    case SW_RESTORE:
    case SW_SHOWNORMAL:
      if (w->showCmd != SW_SHOWNORMAL) w->rect = w->normalRect;
      w->showCmd = SW_SHOWNORMAL;
      break;
    default: break;
  }
  if (show != bool(wasVisible)) {
    if (show)
      w->style |= WS_VISIBLE;
    else
      w->style &= ~WS_VISIBLE;
    ::SendMessage(hWnd, WM_SHOWWINDOW, show, 0);
    if (!show && afxui::Reg().focus && (afxui::Reg().focus == hWnd || ::IsChild(hWnd, afxui::Reg().focus)))
      afxui::Reg().focus = nullptr;
  }
  return wasVisible;
}

BOOL IsWindowVisible(HWND hWnd) {
  Window* self = Find(hWnd);
  for (Window* w = self; w; w = w->parent)
    if (!(w->style & WS_VISIBLE)) return FALSE;
  return self != nullptr;
}

LONG_PTR GetWindowLongPtr(HWND hWnd, int index) {
  Window* w = Find(hWnd);
  if (!w) return 0;
  switch (index) {
    case GWL_STYLE: return LONG_PTR(w->style);
    case GWL_EXSTYLE: return LONG_PTR(w->exStyle);
    case GWL_ID: return LONG_PTR(w->id);
    case GWLP_USERDATA: return w->userData;
    case GWLP_WNDPROC: return reinterpret_cast<LONG_PTR>(w->wndProc ? w->wndProc : AfxOwnWindowProc);
    default: return 0;
  }
}
LONG_PTR SetWindowLongPtr(HWND hWnd, int index, LONG_PTR value) {
  Window* w = Find(hWnd);
  if (!w) return 0;
  LONG_PTR old = GetWindowLongPtr(hWnd, index);
  switch (index) {
    case GWL_STYLE: w->style = DWORD(value); break;
    case GWL_EXSTYLE: w->exStyle = DWORD(value); break;
    case GWL_ID: w->id = UINT(value); break;
    case GWLP_USERDATA: w->userData = value; break;
    case GWLP_WNDPROC: {
      auto proc = reinterpret_cast<WNDPROC>(value);
      w->wndProc = proc == AfxOwnWindowProc ? nullptr : proc;
      break;
    }
    default: break;
  }
  return old;
}
LONG GetWindowLong(HWND hWnd, int index) { return LONG(GetWindowLongPtr(hWnd, index)); }
LONG SetWindowLong(HWND hWnd, int index, LONG value) {
  return LONG(SetWindowLongPtr(hWnd, index, LONG_PTR(DWORD(value))));
}

// Screen position of a window's client origin.
static CPoint ClientOrigin(Window* w) {
  CPoint p;
  for (; w; w = w->parent) {
    CRect in = afxui::FrameInsets(w);
    p.x += w->rect.left + in.left;
    p.y += w->rect.top + in.top;
  }
  return p;
}

BOOL GetWindowRect(HWND hWnd, LPRECT rect) {
  Window* w = Find(hWnd);
  if (!w || !rect) return FALSE;
  CRect r = w->rect;
  if (w->parent) {
    CPoint o = ClientOrigin(w->parent);
    r.OffsetRect(o.x, o.y);
  }
  *rect = r;
  return TRUE;
}

BOOL GetClientRect(HWND hWnd, LPRECT rect) {
  Window* w = Find(hWnd);
  if (!w || !rect) return FALSE;
  CRect in = afxui::FrameInsets(w);
  *rect = CRect(0, 0, std::max(0, w->rect.Width() - in.left - in.right),
                std::max(0, w->rect.Height() - in.top - in.bottom));
  return TRUE;
}

BOOL SetWindowPos(HWND hWnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags) {
  Window* w = Find(hWnd);
  if (!w) return FALSE;
  WINDOWPOS wp{hWnd, insertAfter, x, y, cx, cy, flags};
  if (flags & SWP_NOMOVE) wp.x = w->rect.left, wp.y = w->rect.top;
  if (flags & SWP_NOSIZE) wp.cx = w->rect.Width(), wp.cy = w->rect.Height();
  ::SendMessage(hWnd, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&wp));
  CRect old = w->rect;
  w->rect = CRect(wp.x, wp.y, wp.x + wp.cx, wp.y + wp.cy);
  if (w->showCmd == SW_SHOWNORMAL) w->normalRect = w->rect;
  if (!(flags & SWP_NOZORDER) && w->parent) {
    auto& sib = w->parent->children;
    if (insertAfter == HWND_TOP || insertAfter == HWND_TOPMOST) {
      std::erase(sib, w);
      sib.insert(sib.begin(), w);
    } else if (insertAfter == HWND_BOTTOM) {
      std::erase(sib, w);
      sib.push_back(w);
    } else if (Window* after = Find(insertAfter); after && after->parent == w->parent && after != w) {
      std::erase(sib, w);
      sib.insert(std::find(sib.begin(), sib.end(), after) + 1, w);
    }
  }
  if (insertAfter == HWND_TOPMOST && !(flags & SWP_NOZORDER)) w->exStyle |= WS_EX_TOPMOST;
  if (insertAfter == HWND_NOTOPMOST && !(flags & SWP_NOZORDER)) w->exStyle &= ~WS_EX_TOPMOST;
  if (flags & SWP_SHOWWINDOW) ::ShowWindow(hWnd, SW_SHOW);
  if (flags & SWP_HIDEWINDOW) ::ShowWindow(hWnd, SW_HIDE);
  ::SendMessage(hWnd, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&wp));
  if (old.left != w->rect.left || old.top != w->rect.top) {
    CPoint o = ClientOrigin(w);
    if (w->parent) {
      CPoint po = ClientOrigin(w->parent);
      o.x -= po.x;
      o.y -= po.y;
    }
    ::SendMessage(hWnd, WM_MOVE, 0, MAKELPARAM(o.x, o.y));
  }
  if (old.Width() != w->rect.Width() || old.Height() != w->rect.Height()) {
    CRect c;
    ::GetClientRect(hWnd, &c);
    UINT type = w->showCmd == SW_SHOWMAXIMIZED ? SIZE_MAXIMIZED : SIZE_RESTORED;
    ::SendMessage(hWnd, WM_SIZE, type, MAKELPARAM(c.Width(), c.Height()));
  }
  return TRUE;
}

BOOL MoveWindow(HWND hWnd, int x, int y, int cx, int cy, BOOL) {
  return ::SetWindowPos(hWnd, nullptr, x, y, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE);
}

BOOL ScreenToClient(HWND hWnd, LPPOINT pt) {
  Window* w = Find(hWnd);
  if (!w || !pt) return FALSE;
  CPoint o = ClientOrigin(w);
  pt->x -= o.x;
  pt->y -= o.y;
  return TRUE;
}
BOOL ClientToScreen(HWND hWnd, LPPOINT pt) {
  Window* w = Find(hWnd);
  if (!w || !pt) return FALSE;
  CPoint o = ClientOrigin(w);
  pt->x += o.x;
  pt->y += o.y;
  return TRUE;
}

BOOL GetWindowPlacement(HWND hWnd, WINDOWPLACEMENT* wp) {
  Window* w = Find(hWnd);
  if (!w || !wp) return FALSE;
  wp->length = sizeof(WINDOWPLACEMENT);
  wp->flags = 0;
  wp->showCmd = w->showCmd;
  wp->ptMinPosition = POINT{-1, -1};
  wp->ptMaxPosition = POINT{-1, -1};
  wp->rcNormalPosition = w->showCmd == SW_SHOWNORMAL ? w->rect : w->normalRect;
  return TRUE;
}
BOOL SetWindowPlacement(HWND hWnd, const WINDOWPLACEMENT* wp) {
  Window* w = Find(hWnd);
  if (!w || !wp) return FALSE;
  CRect r(wp->rcNormalPosition);
  ::SetWindowPos(hWnd, nullptr, r.left, r.top, r.Width(), r.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
  w->normalRect = r;
  UINT cmd = wp->showCmd;
  if (cmd == SW_SHOWMAXIMIZED || cmd == SW_SHOWMINIMIZED || cmd == SW_MINIMIZE || cmd == SW_HIDE || cmd == SW_RESTORE ||
      cmd == SW_SHOWNORMAL || cmd == SW_SHOW)
    ::ShowWindow(hWnd, int(cmd));
  return TRUE;
}

HWND SetFocus(HWND hWnd) {
  auto& reg = afxui::Reg();
  HWND old = reg.focus;
  if (hWnd == old) return old;
  if (hWnd && !Find(hWnd)) return nullptr;
  reg.focus = hWnd;
  if (old && Find(old)) {
    ::SendMessage(old, WM_KILLFOCUS, reinterpret_cast<WPARAM>(hWnd), 0);
    Window* o = Find(old);
    if (o) {
      if (o->kind == afxui::Kind::Edit) afxui::NotifyCommand(o, EN_KILLFOCUS);
      if (o->kind == afxui::Kind::ComboBox) afxui::NotifyCommand(o, CBN_KILLFOCUS);
      if (o->kind == afxui::Kind::ListBox && (o->style & LBS_NOTIFY)) afxui::NotifyCommand(o, LBN_KILLFOCUS);
      if (o->kind == afxui::Kind::Button && (o->style & BS_NOTIFY)) afxui::NotifyCommand(o, BN_KILLFOCUS);
    }
  }
  if (Window* n = Find(hWnd); n && reg.focus == hWnd) {
    if (Window* top = afxui::TopLevel(n)) reg.active = top->hwnd;
    ::SendMessage(hWnd, WM_SETFOCUS, reinterpret_cast<WPARAM>(old), 0);
    n = Find(hWnd);
    if (n) {
      if (n->kind == afxui::Kind::Edit) afxui::NotifyCommand(n, EN_SETFOCUS);
      if (n->kind == afxui::Kind::ComboBox) afxui::NotifyCommand(n, CBN_SETFOCUS);
      if (n->kind == afxui::Kind::ListBox && (n->style & LBS_NOTIFY)) afxui::NotifyCommand(n, LBN_SETFOCUS);
      if (n->kind == afxui::Kind::Button && (n->style & BS_NOTIFY)) afxui::NotifyCommand(n, BN_SETFOCUS);
    }
  }
  return old;
}
HWND GetFocus() { return afxui::OnUiThread() ? afxui::Reg().focus : nullptr; }
HWND GetActiveWindow() { return Find(afxui::Reg().active) ? afxui::Reg().active : nullptr; }
HWND GetForegroundWindow() { return GetActiveWindow(); }
BOOL SetForegroundWindow(HWND hWnd) {
  if (!Find(hWnd)) return FALSE;
  afxui::Reg().active = afxui::TopLevel(Find(hWnd))->hwnd;
  return TRUE;
}
HWND GetDesktopWindow() { return nullptr; }
BOOL InvalidateRect(HWND hWnd, const RECT*, BOOL) { return Find(hWnd) != nullptr; }
// Painting: the owner-drawn controls of the window draw themselves through
// their parents' WM_DRAWITEM.
BOOL UpdateWindow(HWND hWnd) {
  Window* w = Find(hWnd);
  if (!w) return FALSE;
  std::vector<HWND> all{hWnd};
  for (size_t i = 0; i < all.size(); ++i)
    if (Window* x = Find(all[i]))
      for (Window* c : x->children) all.push_back(c->hwnd);
  for (HWND h : all) {
    Window* x = Find(h);
    if (!x || !afxui::IsOwnerDrawn(x) || !(x->style & WS_VISIBLE)) continue;
    CClientDC dc(CWnd::FromHandle(h));
    afxui::DrawOwnerDrawn(x, &dc);
  }
  return TRUE;
}

UINT_PTR SetTimer(HWND hWnd, UINT_PTR id, UINT elapse, TIMERPROC proc) {
  Window* w = Find(hWnd);
  if (!w) return 0;
  w->timers[id] = afxui::Timer{elapse, afxui::Now() + std::max<UINT>(elapse, 1), proc};
  return id ? id : 1;
}
BOOL KillTimer(HWND hWnd, UINT_PTR id) {
  Window* w = Find(hWnd);
  return w && w->timers.erase(id) > 0;
}

BOOL CheckDlgButton(HWND hDlg, int nID, UINT check) {
  HWND h = ::GetDlgItem(hDlg, nID);
  if (!h) return FALSE;
  ::SendMessage(h, BM_SETCHECK, check, 0);
  return TRUE;
}
UINT IsDlgButtonChecked(HWND hDlg, int nID) {
  HWND h = ::GetDlgItem(hDlg, nID);
  return h ? UINT(::SendMessage(h, BM_GETCHECK, 0, 0)) : 0;
}
BOOL CheckRadioButton(HWND hDlg, int first, int last, int check) {
  for (int id = first; id <= last; ++id)
    if (HWND h = ::GetDlgItem(hDlg, id)) ::SendMessage(h, BM_SETCHECK, id == check ? BST_CHECKED : BST_UNCHECKED, 0);
  return TRUE;
}

namespace {
std::atomic<int> g_screenCx{1920}, g_screenCy{1080}, g_screenDpi{96};
}  // namespace
void AfxSetScreenSize(int cx, int cy) {
  g_screenCx = cx > 0 ? cx : 1920;
  g_screenCy = cy > 0 ? cy : 1080;
}
void AfxSetScreenDpi(int dpi) { g_screenDpi = dpi > 0 ? std::clamp(dpi, 48, 480) : 96; }
int AfxGetScreenDpi() { return g_screenDpi; }

int afxui::Scaled(int pixels) { return pixels * g_screenDpi / 96; }

void afxui::ListRows(const Window* w, int& top, int& height) {
  if (w && w->kind == Kind::ListView && !w->columns.empty()) {
    top = 1 + ListHeaderHeight() + 2;
    height = Scaled(17);
  } else {
    top = 2;
    height = Scaled(16);
  }
}

int afxui::ListHeaderHeight() { return Scaled(18); }

CDrawTarget afxui::ScreenMeasureTarget() {
  CDrawTarget target;
  target.kind = CDrawTargetKind::Pixels;
  target.width = target.height = 1;
  target.pixels = std::make_shared<std::vector<std::uint32_t>>(1, 0u);
  target.unitsPerInch = AfxGetScreenDpi();
  target.pixelsPerInch = AfxGetScreenDpi();
  return target;
}

int GetSystemMetrics(int index) {
  switch (index) {
    case SM_CXSCREEN: return g_screenCx;
    case SM_CYSCREEN: return g_screenCy;
    case SM_CXVSCROLL:
    case SM_CYHSCROLL: return 17;
    case SM_CYCAPTION: return 23;
    case SM_CXBORDER:
    case SM_CYBORDER: return 1;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME: return 3;
    case SM_CXFRAME:
    case SM_CYFRAME: return 8;
    case SM_CXICON:
    case SM_CYICON: return 32;
    case SM_CXSMICON:
    case SM_CYSMICON: return 16;
    case SM_XVIRTUALSCREEN:
    case SM_YVIRTUALSCREEN:
    case SM_CXVIRTUALSCREEN:
    case SM_CYVIRTUALSCREEN: return AfxVirtualScreenMetric(index);
    default: return 0;
  }
}

UINT RegisterWindowMessage(LPCTSTR name) {
  static std::mutex m;
  static std::map<std::wstring, UINT> names;
  std::lock_guard<std::mutex> lock(m);
  std::wstring key(name ? name : L"");
  for (auto& c : key) c = wchar_t(std::towupper(c));
  auto it = names.find(key);
  if (it != names.end()) return it->second;
  UINT id = 0xC000u + UINT(names.size());
  names.emplace(key, id);
  return id;
}

BOOL MessageBeep(UINT type) {
  AfxGetUserInteractionDriver()->Beep(type);
  return TRUE;
}

namespace {
std::mutex g_keysMutex;
std::map<int, bool>& Keys() {
  static std::map<int, bool> keys;
  return keys;
}
}  // namespace
SHORT GetKeyState(int nVirtKey) {
  std::lock_guard<std::mutex> lock(g_keysMutex);
  auto it = Keys().find(nVirtKey);
  return it != Keys().end() && it->second ? SHORT(-128) : SHORT(0);
}
void AfxSetKeyState(int nVirtKey, bool down) {
  std::lock_guard<std::mutex> lock(g_keysMutex);
  Keys()[nVirtKey] = down;
}

HWND SetCapture(HWND hWnd) {
  HWND old = afxui::Reg().capture;
  afxui::Reg().capture = hWnd;
  return old;
}
BOOL ReleaseCapture() {
  afxui::Reg().capture = nullptr;
  return TRUE;
}
HWND GetCapture() { return Find(afxui::Reg().capture) ? afxui::Reg().capture : nullptr; }

BOOL EndDialog(HWND hDlg, INT_PTR result) {
  CWnd* p = CWnd::FromHandlePermanent(hDlg);
  if (auto* dlg = dynamic_cast<CDialog*>(p)) {
    dlg->EndDialog(int(result));
    return TRUE;
  }
  if (p) {
    p->EndModalLoop(int(result));
    return TRUE;
  }
  return FALSE;
}

// Dialog units: a base unit of 6 x 12 pixels (4 x 8 dialog units).
namespace {
// The dialog base units: 6 x 12 pixels (a unit is 3/2 pixels either way)
// unless a display driver gives those of the face it draws with.
std::atomic<int> g_baseX{6}, g_baseY{12};
}  // namespace

void AfxSetDialogBaseUnits(int cx, int cy) {
  g_baseX = cx > 0 ? cx : 6;
  g_baseY = cy > 0 ? cy : 12;
}

LONG GetDialogBaseUnits() { return MAKELONG(g_baseX.load(), g_baseY.load()); }

CSize AfxMeasureDialogBaseUnits() {
  CDC dc;
  if (!dc.CreateTargetDC(afxui::ScreenMeasureTarget(), nullptr)) return CSize(0, 0);
  // As the platform measures a dialog's font: the mean width of the 52
  // letters, rounded, and the height of a line.
  const CSize letters = dc.GetTextExtent(CString(L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
  TEXTMETRIC tm{};
  dc.GetTextMetrics(&tm);
  return CSize((int(letters.cx) / 26 + 1) / 2, int(tm.tmHeight));
}

BOOL MapDialogRect(HWND, LPRECT rect) {
  if (!rect) return FALSE;
  const int bx = g_baseX, by = g_baseY;
  rect->left = rect->left * bx / 4;
  rect->right = rect->right * bx / 4;
  rect->top = rect->top * by / 8;
  rect->bottom = rect->bottom * by / 8;
  return TRUE;
}

int MessageBox(HWND owner, LPCTSTR text, LPCTSTR caption, UINT type) {
  if (!afxui::OnUiThread()) {
    // Asked from a worker: answered on the UI thread while the worker waits.
    int answer = 0;
    CString t(text ? text : L""), c(caption ? caption : L"Fehler");
    afxui::RunOnUiThread([&] { answer = ::MessageBox(owner, t, c, type); });
    return answer;
  }
  CString c = caption ? CString(caption) : CString(L"Fehler");
  return AfxGetUserInteractionDriver()->MessageBox(owner, CString(text ? text : L""), c, type);
}

// The control interface of the headless model for the built-in controls: the
// items a control shows (for snapshots) and a user's action carried out with
// the notifications a real control sends; owner draw of the built-in lists.
#include <algorithm>

#include "ui/native.h"

using afxui::Find;
using afxui::Kind;
using afxui::Window;

// A text wins over the row, and a row below zero stands for the control itself: a Click without
// text on row 2, column 0 reads "click item 2 column 0", on row -1 just "click". A kind without a
// case gives an empty string.
CString CUserAction::Describe() const {
  CString s;
  switch (kind) {
    case Click:
      if (!text.IsEmpty())
        s = L"click \"" + text + L"\"";
      else if (nRow >= 0)
        s.Format(L"click item %d column %d", nRow, nColumn);
      else
        s = L"click";
      break;
    case DoubleClick:
      if (nRow >= 0)
        s.Format(L"double-click item %d column %d", nRow, nColumn);
      else
        s = L"double-click";
      break;
    case RightClick:
      if (!text.IsEmpty())
        s = L"right-click \"" + text + L"\"";
      else if (nRow >= 0)
        s.Format(L"right-click item %d column %d", nRow, nColumn);
      else
        s = L"right-click";
      break;
    case EditCell:
      if (nRow >= 0)
        s.Format(L"edit item %d column %d to \"%s\"", nRow, nColumn, text.GetString());
      else
        s = L"type \"" + text + L"\"";
      break;
    case HeaderClick: s.Format(L"click the header of column %d", nColumn); break;
    case Key: s.Format(L"key %u", nKey); break;
    case Char: s = L"characters \"" + text + L"\""; break;
    // Column 0 is left out of the text: row 3 set to 1 reads "set the check box of item 3 to 1".
    case CheckItem:
      if (!text.IsEmpty())
        s.Format(L"set the check box of \"%s\" to %u", text.GetString(), nFlags);
      else if (nColumn != 0)
        s.Format(L"set the check box of item %d column %d to %u", nRow, nColumn, nFlags);
      else
        s.Format(L"set the check box of item %d to %u", nRow, nFlags);
      break;
    case Expand: s = (nFlags == TVE_COLLAPSE ? L"collapse \"" : L"expand \"") + text + L"\""; break;
    case Spin: s.Format(L"spin by %d", nDelta); break;
    case Select: s = L"select \"" + text + L"\""; break;
    case HeaderRightClick: s.Format(L"right-click the header of column %d", nColumn); break;
    case Copy: s = L"copy"; break;
    case Paste: s = L"paste"; break;
  }
  return s;
}

void CWnd::DescribeItems(std::vector<CString>& lines) const {
  if (Window* w = Find(m_hWnd)) afxui::DescribeBuiltin(w, lines);
}

// FALSE can come without a text in pWhy, for example when the control is destroyed by a handler
// halfway through the action, so a caller must not count on a reason. pWhy may be null.
BOOL CWnd::ApplyUserAction(const CUserAction& action, CString* pWhy) {
  Window* w = Find(m_hWnd);
  if (!w) {
    if (pWhy) *pWhy = L"the window is gone";
    return FALSE;
  }
  return afxui::ApplyBuiltin(w, action, pWhy);
}

namespace afxui {
namespace {

CString Mark(bool selected) { return selected ? L"* " : L"- "; }

// The node itself is not listed, just what is below it, so the call starts at the textless root.
// Children of a closed item are skipped. An open, selected, checked item at depth 1 gives two
// spaces, then "* (-) [x] " and its text.
void DescribeTree(const VxTreeItem_* node, int depth, const VxTreeItem_* sel, bool checks,
                  std::vector<CString>& lines) {
  for (auto& c : node->children) {
    CString line(L' ', depth * 2);
    line += Mark(c.get() == sel);
    // An item that has announced children but not received them yet still shows "(+)", so the
    // snapshot tells that it can be opened.
    bool expandable = !c->children.empty() || c->cChildren != 0;
    if (expandable) line += (c->state & TVIS_EXPANDED) ? L"(-) " : L"(+) ";
    // The state image index is kept from bit 12 up: 2 is a checked box, 0x2000 in the state. Index
    // 1, and 0 for a box not set yet, read as unchecked.
    if (checks) line += ((c->state & TVIS_STATEIMAGEMASK) >> 12) == 2 ? L"[x] " : L"[ ] ";
    line += c->text;
    lines.push_back(line);
    if (c->state & TVIS_EXPANDED) DescribeTree(c.get(), depth + 1, sel, checks, lines);
  }
}

// The separator goes before each part but the first, so an empty cell keeps its place: "a", "",
// "c" gives "a |  | c".
CString Joined(const std::vector<CString>& parts) {
  CString s;
  for (size_t i = 0; i < parts.size(); ++i) s += (i ? L" | " : L"") + parts[i];
  return s;
}

}  // namespace

// Lines are appended and earlier ones stay. Kinds that hold no items add nothing.
void DescribeBuiltin(const Window* w, std::vector<CString>& lines) {
  switch (w->kind) {
    case Kind::ComboBox:
    case Kind::ListBox: {
      // A multiple-selection list box keeps the selection in each item; other list boxes and combo
      // boxes keep it in curSel. Reading the wrong one would show a stale mark.
      bool multi = w->kind == Kind::ListBox && (w->style & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL));
      for (int i = 0; i < int(w->items.size()); ++i)
        lines.push_back(Mark(multi ? w->items[i].selected : i == w->curSel) + w->items[i].text);
      break;
    }
    case Kind::ListView: {
      if (!w->columns.empty()) {
        std::vector<CString> heads;
        for (auto& c : w->columns) heads.push_back(c.text);
        lines.push_back(L"columns: " + Joined(heads));
      }
      bool checks = (w->lvExStyle & LVS_EX_CHECKBOXES) != 0;
      for (auto& r : w->rows) {
        CString line = Mark(r.state & LVIS_SELECTED);
        if (checks) line += ((r.state & LVIS_STATEIMAGEMASK) >> 12) == 2 ? L"[x] " : L"[ ] ";
        lines.push_back(line + Joined(r.texts));
      }
      break;
    }
    case Kind::TreeView: DescribeTree(&w->root, 0, w->treeSel, (w->style & TVS_CHECKBOXES) != 0, lines); break;
    case Kind::Tab:
    case Kind::Header:
    case Kind::StatusBar:
    case Kind::ToolBar:
      // The four kinds share the tabs vector, but curSel has a meaning for a tab control alone, so
      // the entries of the others are all marked "- ".
      for (int i = 0; i < int(w->tabs.size()); ++i)
        lines.push_back(Mark(w->kind == Kind::Tab && i == w->curSel) + w->tabs[i].text);
      break;
    default: break;
  }
}

namespace {

BOOL Refuse(CString* pWhy, const CString& why) {
  if (pWhy) *pWhy = why;
  return FALSE;
}

// Setting the focus runs handlers that may destroy the control. Whoever calls this must look the
// window up again before using its Window pointer. A control that already has the focus gets no
// second round of focus messages.
void FocusOn(HWND h) {
  if (::GetFocus() != h) ::SetFocus(h);
}

bool IsAutoCheck(UINT type) { return type == BS_AUTOCHECKBOX || type == BS_AUTO3STATE || type == BS_AUTORADIOBUTTON; }

// The item at a path "Parent\\Child", opening the items on the way as a
// user would (a lazily filled item gets its children then).
VxTreeItem_* TreePath(HWND h, const CString& path, bool expandOnTheWay) {
  Window* w = Find(h);
  // An empty path names no item; without this test the loop would be skipped and the hidden root
  // returned as if it were one.
  if (!w || path.IsEmpty()) return nullptr;
  VxTreeItem_* cur = &w->root;
  CString rest = path;
  while (!rest.IsEmpty()) {
    // The path is taken apart from the left: "A\B" gives part "A" and rest "B", then part "B" and
    // an empty rest, which ends the loop.
    int sep = rest.Find(L'\\');
    CString part = sep < 0 ? rest : rest.Left(sep);
    rest = sep < 0 ? CString() : rest.Mid(sep + 1);
    // The test runs at the start of the next round, so the items above the target are opened while
    // the target itself keeps its state.
    if (cur != &w->root && expandOnTheWay && !(cur->state & TVIS_EXPANDED)) {
      // Opening comes before the search because the parent may add the children in its
      // TVN_ITEMEXPANDING handler. The same handler may refuse or destroy the tree, and both end
      // the search.
      if (!TreeExpand(w, cur, TVE_EXPAND, true) || !(w = Find(h))) return nullptr;
    }
    VxTreeItem_* next = nullptr;
    // Case is ignored and the first match wins, so of two siblings with the same text the second
    // cannot be reached by a path.
    for (auto& c : cur->children)
      if (c->text.CompareNoCase(part) == 0) {
        next = c.get();
        break;
      }
    if (!next) return nullptr;
    cur = next;
  }
  return cur;
}

// A click on a list-view row: the selection follows (a control-click adds
// to it or takes the row out of it), NM_CLICK goes to the parent.
BOOL ClickRow(Window* w, int row, int col, UINT flags, UINT code) {
  // The handle is kept because w may dangle after any message that reaches a handler. The
  // functions here look it up again with Find after such calls and stop when it gives null.
  HWND h = w->hwnd;
  // A single-selection list treats a control-click as a plain click, as it cannot hold a second
  // selected row.
  bool toggle = (flags & MK_CONTROL) && !(w->style & LVS_SINGLESEL);
  FocusOn(h);
  if (!(w = Find(h))) return FALSE;
  if (toggle) {
    bool on = (w->rows[row].state & LVIS_SELECTED) != 0;
    // Both bits are in the mask, so a row that is toggled off loses the focus mark together with
    // the selection.
    LvSetState(w, row, on ? 0 : LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  } else {
    // The other rows are deselected before the new one is selected. Window and row count are read
    // again in each round, so the loop ends if the list shrinks or disappears meanwhile.
    for (int i = 0; (w = Find(h)) && i < int(w->rows.size()); ++i)
      if (i != row && (w->rows[i].state & LVIS_SELECTED)) LvSetState(w, i, 0, LVIS_SELECTED);
    if (!(w = Find(h))) return FALSE;
    LvSetState(w, row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  }
  // The selection has been made by now, so a list destroyed at this point still counts as clicked;
  // just the notification is dropped.
  if (!(w = Find(h))) return TRUE;
  NMITEMACTIVATE nm{};
  nm.iItem = row;
  nm.iSubItem = col;
  nm.uKeyFlags = flags;
  NotifyParent(w, &nm.hdr, code);
  return TRUE;
}

// Gives -1 when no row has the focus, which DoubleClickControl reports as a double click on no
// item.
int FocusedRow(const Window* w) {
  for (int i = 0; i < int(w->rows.size()); ++i)
    if (w->rows[i].state & LVIS_FOCUSED) return i;
  return -1;
}

BOOL TypeText(Window* w, const CString& text, CString* pWhy) {
  HWND h = w->hwnd;
  CString value = text;
  // The style checks come before the focus moves, so a refused text leaves both the focus and the
  // contents as they were.
  if (w->kind == Kind::Edit) {
    if (w->style & ES_READONLY) return Refuse(pWhy, L"the edit is read-only");
    // One wrong character refuses the whole text instead of being dropped: "12a" and "-5" are both
    // turned down.
    if (w->style & ES_NUMBER)
      for (int i = 0; i < value.GetLength(); ++i)
        if (value[i] < L'0' || value[i] > L'9') return Refuse(pWhy, L"the edit accepts digits only");
    if (w->style & ES_UPPERCASE) value.MakeUpper();
    if (w->style & ES_LOWERCASE) value.MakeLower();
    FocusOn(h);
    if (!(w = Find(h))) return Refuse(pWhy, L"the edit was destroyed");
    UINT limit = w->limit;
    // A limit of 0 means none. With a limit of 5, "abcdefg" is cut to "abcde" and the parent gets
    // EN_MAXTEXT once the text is set.
    bool cut = limit && UINT(value.GetLength()) > limit;
    if (cut) value.Truncate(int(limit));
    // The old text has to be saved before WM_SETTEXT replaces it.
    w->undoText = w->text;
    ::SendMessage(h, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(value.GetString()));
    if ((w = Find(h))) {
      // Text set by a message does not count as a user's change, so the flags are set by hand
      // afterwards, and the caret goes behind the last character.
      w->modified = true;
      w->canUndo = true;
      w->selStart = w->selEnd = value.GetLength();
      if (cut) NotifyCommand(w, EN_MAXTEXT);
    }
    return TRUE;
  }
  if (w->kind == Kind::ComboBox) {
    // The low two bits hold the type of the combo box. A drop-down list has no edit part to type
    // into.
    if ((w->style & 3) == CBS_DROPDOWNLIST) return Refuse(pWhy, L"a drop-down list: choose an item");
    FocusOn(h);
    if (!(w = Find(h))) return Refuse(pWhy, L"the combo box was destroyed");
    if (w->limit && UINT(value.GetLength()) > w->limit) value.Truncate(int(w->limit));
    ::SendMessage(h, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(value.GetString()));
    // Typing brings both notifications, the update before the change. Each has its own lookup,
    // since the first handler may destroy the box.
    if ((w = Find(h))) NotifyCommand(w, CBN_EDITUPDATE);
    if ((w = Find(h))) NotifyCommand(w, CBN_EDITCHANGE);
    return TRUE;
  }
  return Refuse(pWhy, L"it takes no typed text");
}

BOOL ChooseItem(Window* w, int nIndex, UINT flags, CString* pWhy) {
  HWND h = w->hwnd;
  CString bad;
  bad.Format(L"there is no item %d", nIndex);
  switch (w->kind) {
    case Kind::ComboBox: {
      FocusOn(h);
      if (!(w = Find(h))) return FALSE;
      NotifyCommand(w, CBN_DROPDOWN);  // the list may be filled now
      if (!(w = Find(h))) return FALSE;
      // The range is checked after CBN_DROPDOWN, as an index may become valid in that handler. A
      // bad index still sends CBN_CLOSEUP, so the parent sees each opening closed again.
      if (nIndex < 0 || nIndex >= int(w->items.size())) {
        NotifyCommand(w, CBN_CLOSEUP);
        return Refuse(pWhy, bad);
      }
      ::SendMessage(h, CB_SETCURSEL, WPARAM(nIndex), 0);
      // CB_SETCURSEL does not notify the parent, so the messages a user's choice brings are sent
      // here, with the new selection already in place.
      for (int code : {CBN_SELCHANGE, CBN_SELENDOK, CBN_CLOSEUP})
        if ((w = Find(h))) NotifyCommand(w, code);
      return TRUE;
    }
    case Kind::ListBox: {
      if (nIndex < 0 || nIndex >= int(w->items.size())) return Refuse(pWhy, bad);
      FocusOn(h);
      if (!(w = Find(h))) return FALSE;
      // With items 0 and 2 selected, a click on item 1 leaves just 1 in an extended list, while a
      // control-click gives 0, 1 and 2. A LBS_MULTIPLESEL list toggles on a plain click too.
      if (w->style & LBS_EXTENDEDSEL) {
        if (flags & MK_CONTROL) {
          w->items[nIndex].selected = !w->items[nIndex].selected;
        } else {
          for (auto& it : w->items) it.selected = false;
          w->items[nIndex].selected = true;
        }
      } else if (w->style & LBS_MULTIPLESEL) {
        w->items[nIndex].selected = !w->items[nIndex].selected;
      } else {
        w->curSel = nIndex;
      }
      w->caret = nIndex;
      if (w->style & LBS_NOTIFY) NotifyCommand(w, LBN_SELCHANGE);
      return TRUE;
    }
    case Kind::ListView:
      if (nIndex < 0 || nIndex >= int(w->rows.size())) return Refuse(pWhy, bad);
      return ClickRow(w, nIndex, 0, flags, NM_CLICK);
    case Kind::Tab:
      if (nIndex < 0 || nIndex >= int(w->tabs.size())) return Refuse(pWhy, bad);
      TabSelect(w, nIndex, true);
      return TRUE;
    // Here nIndex is a position, not an item, so there is no item range to check. The scroll
    // message reports w->pos as it stands after TBM_SETPOS.
    case Kind::Trackbar: {
      ::SendMessage(h, TBM_SETPOS, TRUE, nIndex);
      if (!(w = Find(h)) || !w->parent) return TRUE;
      UINT msg = (w->style & 2) ? WM_VSCROLL : WM_HSCROLL;  // TBS_VERT
      // The parent's handle is taken before the first message, because w may be gone by the
      // second. The high word carries the position, the low word the code.
      HWND parent = w->parent->hwnd;
      ::SendMessage(parent, msg, MAKEWPARAM(TB_THUMBPOSITION, w->pos), reinterpret_cast<LPARAM>(h));
      ::SendMessage(parent, msg, MAKEWPARAM(TB_ENDTRACK, 0), reinterpret_cast<LPARAM>(h));
      return TRUE;
    }
    case Kind::ToolBar: {
      if (nIndex < 0 || nIndex >= int(w->tabs.size())) return Refuse(pWhy, bad);
      // An explicit owner gets the command before the parent does. The entry's data is the command
      // id, and with BN_CLICKED and a null lParam the message looks like a menu command.
      HWND owner = w->owner ? w->owner : (w->parent ? w->parent->hwnd : nullptr);
      ::SendMessage(owner, WM_COMMAND, MAKEWPARAM(UINT(w->tabs[nIndex].data), BN_CLICKED), 0);
      return TRUE;
    }
    case Kind::Header: {
      if (nIndex < 0 || nIndex >= int(w->tabs.size())) return Refuse(pWhy, bad);
      NMHEADER nm{};
      nm.iItem = nIndex;
      NotifyParent(w, &nm.hdr, HDN_ITEMCLICK);
      return TRUE;
    }
    default: return Refuse(pWhy, L"it has no items to choose from");
  }
}

// A mouse button pressed and released over the middle of a control, as the
// message loop delivers it (the windows' PreTranslateMessage first).
void MouseDownUp(HWND h, UINT down, UINT up, WPARAM buttonFlag) {
  CRect r;
  ::GetClientRect(h, &r);
  // The point is in client coordinates: a client area of 80 by 20 gives (40, 10).
  const LPARAM at = MAKELPARAM(r.CenterPoint().x, r.CenterPoint().y);
  MSG m{h, down, buttonFlag, at, 0, {0, 0}};
  // A TRUE from the translation means the message was consumed, so it must not be sent as well.
  // Otherwise the fields of m are sent, not the arguments, since a handler may have changed them.
  if (!AfxPreTranslateMessage(&m)) ::SendMessage(m.hwnd, m.message, m.wParam, m.lParam);
  MSG u{h, up, 0, at, 0, {0, 0}};
  // The press may have destroyed the window, so it is tested before the release. The button flag
  // is 0 because the button is up by then.
  if (::IsWindow(h) && !AfxPreTranslateMessage(&u)) ::SendMessage(u.hwnd, u.message, u.wParam, u.lParam);
}

BOOL ClickControl(Window* w, CString* pWhy) {
  HWND h = w->hwnd;
  if (w->kind == Kind::Button) {
    if ((w->style & BS_TYPEMASK) == BS_GROUPBOX) return Refuse(pWhy, L"it is a group box");
    FocusOn(h);
    if (!Find(h)) return Refuse(pWhy, L"it was destroyed");
    // The mouse messages let PreTranslateMessage and mouse handlers have their turn before
    // BM_CLICK. If they destroy the button, the click counts as done.
    MouseDownUp(h, WM_LBUTTONDOWN, WM_LBUTTONUP, MK_LBUTTON);
    if (!Find(h)) return TRUE;
    ::SendMessage(h, BM_CLICK, 0, 0);
    return TRUE;
  }
  // A static control without SS_NOTIFY does not report clicks, so it is refused like a control
  // that is no button.
  if (w->kind == Kind::Static && (w->style & SS_NOTIFY)) {
    NotifyCommand(w, STN_CLICKED);
    return TRUE;
  }
  return Refuse(pWhy, L"it is no button");
}

BOOL SetButtonCheck(Window* w, int nCheck, CString* pWhy) {
  UINT type = w->style & BS_TYPEMASK;
  if (w->kind != Kind::Button || type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON || type == BS_GROUPBOX)
    return Refuse(pWhy, L"it is no check box or radio button");
  bool radio = type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON;
  // A click on a box already in the wanted state would move it away from it, so nothing is sent.
  if (w->check == nCheck) return TRUE;
  if (radio && nCheck == BST_UNCHECKED) return Refuse(pWhy, L"a radio button is unchecked by choosing another one");
  HWND h = w->hwnd;
  FocusOn(h);
  // An automatic box goes one state further with each click, so a three-state box may need two to
  // get from unchecked to indeterminate. Other types leave the change to the parent, and one click
  // shows whether it makes it.
  int clicks = IsAutoCheck(type) ? 3 : 1;
  for (int i = 0; i < clicks; ++i) {
    ::SendMessage(h, BM_CLICK, 0, 0);
    if (!(w = Find(h)) || w->check == nCheck) break;
  }
  // A null w means the button was destroyed by its own click, which counts as success.
  if (w && w->check != nCheck) return Refuse(pWhy, L"it did not change its state on a click");
  return TRUE;
}

BOOL DoubleClickControl(Window* w, CString* pWhy) {
  HWND h = w->hwnd;
  FocusOn(h);
  if (!(w = Find(h))) return FALSE;
  switch (w->kind) {
    case Kind::ListBox:
      if (w->style & LBS_NOTIFY) NotifyCommand(w, LBN_DBLCLK);
      return TRUE;
    case Kind::ComboBox: NotifyCommand(w, CBN_DBLCLK); return TRUE;
    case Kind::Button: NotifyCommand(w, BN_DOUBLECLICKED); return TRUE;
    case Kind::Static:
      if (w->style & SS_NOTIFY) NotifyCommand(w, STN_DBLCLK);
      return TRUE;
    case Kind::ListView: {
      NMITEMACTIVATE nm{};
      // The row is found by its focus mark, which the click made by ApplyBuiltin has just set if
      // the action named a row.
      nm.iItem = FocusedRow(w);
      NotifyParent(w, &nm.hdr, NM_DBLCLK);
      // Activation needs a row, so a double click on the empty area sends NM_DBLCLK alone.
      if ((w = Find(h)) && nm.iItem >= 0) NotifyParent(w, &nm.hdr, LVN_ITEMACTIVATE);
      return TRUE;
    }
    case Kind::TreeView: {
      NMHDR hdr{};
      // Unless the parent takes it, a double click opens or closes the selected item.
      if (!NotifyParent(w, &hdr, NM_DBLCLK) && (w = Find(h)) && w->treeSel &&
          (!w->treeSel->children.empty() || w->treeSel->cChildren != 0))
        TreeExpand(w, w->treeSel, TVE_TOGGLE, true);
      return TRUE;
    }
    default: return Refuse(pWhy, L"it does not react to a double click");
  }
}

// Each kind first gets the messages of its own right click, then all share WM_CONTEXTMENU at the
// end. Kinds without a branch get that message alone.
BOOL RightClick(Window* w, const CUserAction& a, CString* pWhy) {
  HWND h = w->hwnd;
  if (w->kind == Kind::Button) {
    MouseDownUp(h, WM_RBUTTONDOWN, WM_RBUTTONUP, MK_RBUTTON);
  } else if (w->kind == Kind::ListView) {
    if (a.nRow >= int(w->rows.size())) return Refuse(pWhy, L"there is no such row");
    if (a.nRow >= 0) {
      // MK_RBUTTON does not contain MK_CONTROL, so the row becomes the sole selection before the
      // menu is asked for.
      if (!ClickRow(w, a.nRow, a.nColumn, MK_RBUTTON, NM_RCLICK)) return FALSE;
    } else {
      NMITEMACTIVATE nm{};
      // A row below zero is the empty area: the parent is told of item -1 and the selection stays.
      nm.iItem = -1;
      NotifyParent(w, &nm.hdr, NM_RCLICK);
    }
  } else if (w->kind == Kind::TreeView) {
    if (!a.text.IsEmpty()) {
      VxTreeItem_* item = TreePath(h, a.text, true);
      if (!item) return Refuse(pWhy, L"there is no item \"" + a.text + L"\"");
      if (!(w = Find(h))) return FALSE;
      TreeSelect(w, item, TVC_BYMOUSE);
    }
    if (!(w = Find(h))) return FALSE;
    NMHDR hdr{};
    NotifyParent(w, &hdr, NM_RCLICK);
  }
  if (!Find(h)) return TRUE;
  // WM_CONTEXTMENU takes screen coordinates, hence the window rectangle and not the client
  // rectangle used in MouseDownUp.
  CRect r;
  ::GetWindowRect(h, &r);
  ::SendMessage(h, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(h), MAKELPARAM(r.CenterPoint().x, r.CenterPoint().y));
  return TRUE;
}

// A label edited in place: the parent may refuse the edit at its start and
// refuse the text at its end.
BOOL EditLabel(Window* w, const CUserAction& a, CString* pWhy) {
  HWND h = w->hwnd;
  CString text = a.text;
  if (w->kind == Kind::ListView) {
    if (!(w->style & LVS_EDITLABELS)) return Refuse(pWhy, L"its labels cannot be edited");
    if (a.nRow < 0 || a.nRow >= int(w->rows.size())) return Refuse(pWhy, L"there is no such row");
    if (!ClickRow(w, a.nRow, 0, 0, NM_CLICK) || !(w = Find(h))) return FALSE;
    NMLVDISPINFO nm{};
    nm.item.iItem = a.nRow;
    nm.item.mask = LVIF_TEXT;
    // The label is copied so that pszText stays valid even if the handler changes the row's text.
    CString old = w->rows[a.nRow].texts.empty() ? CString() : w->rows[a.nRow].texts[0];
    nm.item.pszText = const_cast<LPTSTR>(old.GetString());
    // The two answers have opposite meanings: nonzero refuses the edit here, but accepts the new
    // text at LVN_ENDLABELEDIT.
    if (NotifyParent(w, &nm.hdr, LVN_BEGINLABELEDIT)) return Refuse(pWhy, L"the parent refused the edit");
    if (!(w = Find(h))) return FALSE;
    nm.item.pszText = const_cast<LPTSTR>(text.GetString());
    // The row is checked again, as the handler may have removed rows. A text the parent does not
    // accept leaves the old label, and the action still returns TRUE.
    if (NotifyParent(w, &nm.hdr, LVN_ENDLABELEDIT) && (w = Find(h)) && a.nRow < int(w->rows.size())) {
      if (w->rows[a.nRow].texts.empty()) w->rows[a.nRow].texts.resize(1);
      w->rows[a.nRow].texts[0] = text;
    }
    return TRUE;
  }
  if (!(w->style & TVS_EDITLABELS)) return Refuse(pWhy, L"its labels cannot be edited");
  // For a tree the action's text is the new label and not a path, so the item has to be selected
  // by an earlier action.
  VxTreeItem_* item = w->treeSel;
  if (!item) return Refuse(pWhy, L"no item is selected");
  NMTVDISPINFO nm{};
  nm.item.hItem = item;
  nm.item.lParam = LPARAM(item->data);
  CString old = item->text;
  nm.item.pszText = const_cast<LPTSTR>(old.GetString());
  if (NotifyParent(w, &nm.hdr, TVN_BEGINLABELEDIT)) return Refuse(pWhy, L"the parent refused the edit");
  if (!(w = Find(h))) return FALSE;
  nm.item.pszText = const_cast<LPTSTR>(text.GetString());
  // The text is stored only if the same item is still selected after the parent has answered.
  if (NotifyParent(w, &nm.hdr, TVN_ENDLABELEDIT) && (w = Find(h)) && w->treeSel == item) item->text = text;
  return TRUE;
}

BOOL CheckTreeItem(Window* w, const CUserAction& a, CString* pWhy) {
  HWND h = w->hwnd;
  if (!(w->style & TVS_CHECKBOXES)) return Refuse(pWhy, L"it has no check boxes");
  VxTreeItem_* item = TreePath(h, a.text, true);
  if (!item) return Refuse(pWhy, L"there is no item \"" + a.text + L"\"");
  if (!(w = Find(h))) return FALSE;
  FocusOn(h);
  if (!(w = Find(h))) return FALSE;
  // The platform tells the parent of the click before the box changes.
  NMHDR hdr{};
  NotifyParent(w, &hdr, NM_CLICK);
  if (!(w = Find(h))) return TRUE;
  // Just the state image bits are replaced, so flags such as TVIS_EXPANDED survive. Nonzero nFlags
  // stores 0x2000 (checked), zero 0x1000 (unchecked).
  item->state = (item->state & ~TVIS_STATEIMAGEMASK) | INDEXTOSTATEIMAGEMASK(a.nFlags ? 2 : 1);
  return TRUE;
}

BOOL SpinArrows(Window* w, int delta, CString* pWhy) {
  HWND h = w->hwnd;
  if (w->kind != Kind::UpDown) return Refuse(pWhy, L"it has no arrows");
  ::SendMessage(h, UDM_GETPOS32, 0, 0);  // takes the buddy's number
  if (!(w = Find(h))) return FALSE;
  NMUPDOWN nm{};
  nm.iPos = w->pos;
  nm.iDelta = delta;
  if (NotifyParent(w, &nm.hdr, UDN_DELTAPOS)) return TRUE;  // the parent kept the position
  if (!(w = Find(h))) return FALSE;
  // The limits may be given the wrong way round, as with lower 100 and upper 0; sorted, they give
  // 0 to 100.
  int lo = std::min(w->lower, w->upper), hi = std::max(w->lower, w->upper);
  // The delta is read back from the structure because the parent may change it in UDN_DELTAPOS.
  int pos = w->pos + nm.iDelta;
  // In a range of 0 to 10, one step up from 10 gives 11 and wraps to 0, one step down from 0 wraps
  // to 10. Without UDS_WRAP the clamp below holds the position at 10 or 0.
  if (w->style & UDS_WRAP) {
    if (pos > hi) pos = lo;
    if (pos < lo) pos = hi;
  }
  ::SendMessage(h, UDM_SETPOS32, 0, std::clamp(pos, lo, hi));
  if (!(w = Find(h)) || !w->parent) return TRUE;
  UINT msg = (w->style & 0x0040u) ? WM_HSCROLL : WM_VSCROLL;  // UDS_HORZ
  ::SendMessage(w->parent->hwnd, msg, MAKEWPARAM(SB_THUMBPOSITION, w->pos), reinterpret_cast<LPARAM>(h));
  return TRUE;
}

BOOL KeyTo(Window* w, UINT nKey) {
  HWND h = w->hwnd;
  FocusOn(h);
  if (!Find(h)) return FALSE;
  // The key goes through PreTranslateMessage first, as in a message loop. No WM_CHAR is made from
  // it, so text has to come as a Char action.
  MSG m{h, WM_KEYDOWN, nKey, 1, 0, {0, 0}};
  if (!AfxPreTranslateMessage(&m)) ::SendMessage(m.hwnd, m.message, m.wParam, m.lParam);
  MSG up{h, WM_KEYUP, nKey, 1, 0, {0, 0}};
  if (::IsWindow(h) && !AfxPreTranslateMessage(&up)) ::SendMessage(up.hwnd, up.message, up.wParam, up.lParam);
  return TRUE;
}

BOOL CharsTo(Window* w, const CString& text) {
  HWND h = w->hwnd;
  FocusOn(h);
  // Each character is a message of its own. If a handler destroys the window, the rest is dropped
  // and the result is still TRUE.
  for (int i = 0; i < text.GetLength() && Find(h); ++i) {
    MSG m{h, WM_CHAR, WPARAM(text[i]), 1, 0, {0, 0}};
    if (!AfxPreTranslateMessage(&m)) ::SendMessage(m.hwnd, m.message, m.wParam, m.lParam);
  }
  return TRUE;
}

}  // namespace

BOOL TreeExpand(Window* w, VxTreeItem_* item, UINT code, bool notify) {
  HWND h = w->hwnd;
  bool open = (item->state & TVIS_EXPANDED) != 0;
  bool want = code == TVE_TOGGLE ? !open : code == TVE_EXPAND;
  // An item already in the wanted state sends no notification, so a parent that fills items on
  // opening is not asked twice for an open one.
  if (want == open) return TRUE;
  NMTREEVIEW nm{};
  nm.action = want ? TVE_EXPAND : TVE_COLLAPSE;
  nm.itemNew.hItem = item;
  nm.itemNew.state = item->state;
  nm.itemNew.lParam = LPARAM(item->data);
  if (notify && NotifyParent(w, &nm.hdr, TVN_ITEMEXPANDING)) return FALSE;  // refused
  if (!(w = Find(h))) return FALSE;
  if (want)
    item->state |= TVIS_EXPANDED;
  else
    item->state &= ~TVIS_EXPANDED;
  // An item that announced children and got none loses its button.
  if (want && item->children.empty()) item->cChildren = 0;
  // The state is read again so that the second notification reports the item as it is after the
  // change.
  nm.itemNew.state = item->state;
  if (notify) NotifyParent(w, &nm.hdr, TVN_ITEMEXPANDED);
  return TRUE;
}

BOOL ApplyBuiltin(Window* w, const CUserAction& a, CString* pWhy) {
  HWND h = w->hwnd;
  switch (a.kind) {
    case CUserAction::Click:
      // A tree has no row numbers, so a click is passed on as a Select by path, on a copy because
      // the action is const.
      if (w->kind == Kind::TreeView) {
        CUserAction select = a;
        select.kind = CUserAction::Select;
        return ApplyBuiltin(w, select, pWhy);
      }
      // A row below zero means the control as a whole, except for a trackbar, where nRow is the
      // position and may be negative.
      if (a.nRow < 0 && w->kind != Kind::Trackbar) return ClickControl(w, pWhy);
      return ChooseItem(w, a.nRow, a.nFlags, pWhy);
    case CUserAction::DoubleClick:
      // A double click on a row starts with a single click, which sets the selection and focus
      // that DoubleClickControl reads.
      if (a.nRow >= 0 && !ChooseItem(w, a.nRow, 0, pWhy)) return FALSE;
      if (!(w = Find(h))) return FALSE;
      return DoubleClickControl(w, pWhy);
    case CUserAction::RightClick: return RightClick(w, a, pWhy);
    case CUserAction::EditCell:
      if (w->kind == Kind::ListView || w->kind == Kind::TreeView) return EditLabel(w, a, pWhy);
      return TypeText(w, a.text, pWhy);
    case CUserAction::HeaderClick: {
      // A header control of its own has its columns as items, while a list view's header belongs
      // to the list, which sends LVN_COLUMNCLICK with no row.
      if (w->kind == Kind::Header) return ChooseItem(w, a.nColumn, 0, pWhy);
      if (w->kind != Kind::ListView) return Refuse(pWhy, L"it has no header");
      if (a.nColumn < 0 || a.nColumn >= int(w->columns.size())) return Refuse(pWhy, L"there is no such column");
      NMLISTVIEW nm{};
      nm.iItem = -1;
      nm.iSubItem = a.nColumn;
      NotifyParent(w, &nm.hdr, LVN_COLUMNCLICK);
      return TRUE;
    }
    case CUserAction::Key: return KeyTo(w, a.nKey);
    case CUserAction::Char: return CharsTo(w, a.text);
    case CUserAction::CheckItem:
      if (w->kind == Kind::Button) return SetButtonCheck(w, int(a.nFlags), pWhy);
      if (w->kind == Kind::TreeView) return CheckTreeItem(w, a, pWhy);
      if (w->kind != Kind::ListView || !(w->lvExStyle & LVS_EX_CHECKBOXES))
        return Refuse(pWhy, L"it has no check boxes");
      if (a.nRow < 0 || a.nRow >= int(w->rows.size())) return Refuse(pWhy, L"there is no such row");
      FocusOn(h);
      if (!(w = Find(h))) return FALSE;
      LvSetState(w, a.nRow, INDEXTOSTATEIMAGEMASK(a.nFlags ? 2 : 1), LVIS_STATEIMAGEMASK);
      return TRUE;
    case CUserAction::Expand: {
      if (w->kind != Kind::TreeView) return Refuse(pWhy, L"it is no tree");
      VxTreeItem_* item = TreePath(h, a.text, true);
      if (!item) return Refuse(pWhy, L"there is no item \"" + a.text + L"\"");
      if (!(w = Find(h))) return FALSE;
      // An item with announced children passes even if it holds none yet, since the parent may add
      // them while it opens. Collapsing needs no children.
      if (a.nFlags != TVE_COLLAPSE && item->children.empty() && item->cChildren == 0)
        return Refuse(pWhy, L"the item \"" + a.text + L"\" has no children");
      if (!TreeExpand(w, item, a.nFlags == TVE_COLLAPSE ? TVE_COLLAPSE : TVE_EXPAND, true))
        return Refuse(pWhy, L"the parent refused to open \"" + a.text + L"\"");
      return TRUE;
    }
    case CUserAction::Select: {
      if (w->kind != Kind::TreeView) return Refuse(pWhy, L"it is no tree");
      VxTreeItem_* item = TreePath(h, a.text, true);
      if (!item) return Refuse(pWhy, L"there is no item \"" + a.text + L"\"");
      FocusOn(h);
      if (!(w = Find(h))) return FALSE;
      if (!TreeSelect(w, item, TVC_BYMOUSE)) return Refuse(pWhy, L"the selection was refused");
      if ((w = Find(h))) {
        // The hit is stored before NM_CLICK because a handler of that message commonly asks for
        // the item under the mouse. nFlags of 0 means the label was hit.
        w->treeHit = item;
        w->treeHitFlags = a.nFlags ? a.nFlags : TVHT_ONITEMLABEL;
        NMHDR hdr{};
        NotifyParent(w, &hdr, NM_CLICK);
      }
      return TRUE;
    }
    case CUserAction::Spin: return SpinArrows(w, a.nDelta, pWhy);
    case CUserAction::HeaderRightClick: return Refuse(pWhy, L"it has no header menu");
    case CUserAction::Copy:
    case CUserAction::Paste: return Refuse(pWhy, L"it does not copy or paste");
  }
  return Refuse(pWhy, L"unknown action");
}

// ---- owner draw

bool IsOwnerDrawn(const Window* w) {
  switch (w->kind) {
    // The types of buttons and statics are numbers in the low bits, so they are masked and
    // compared. The list styles below are single flags and can be tested by bit.
    case Kind::Button: return (w->style & BS_TYPEMASK) == BS_OWNERDRAW;
    case Kind::Static: return (w->style & 0x1Fu) == SS_OWNERDRAW;
    case Kind::ListBox: return (w->style & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) != 0;
    case Kind::ComboBox: return (w->style & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)) != 0;
    case Kind::ListView: return (w->style & LVS_OWNERDRAWFIXED) && (w->style & LVS_TYPEMASK) == LVS_REPORT;
    default: return false;
  }
}

namespace {
UINT CtlType(Kind kind) {
  switch (kind) {
    case Kind::Button: return ODT_BUTTON;
    case Kind::Static: return ODT_STATIC;
    case Kind::ListBox: return ODT_LISTBOX;
    case Kind::ComboBox: return ODT_COMBOBOX;
    // The default is right for list views because callers get here only after IsOwnerDrawn, which
    // rejects the remaining kinds.
    default: return ODT_LISTVIEW;
  }
}
bool IsListKind(const Window* w) { return w->kind == Kind::ListBox || w->kind == Kind::ComboBox; }
}  // namespace

// An index of -1 asks for one height shared by all items and stores it in itemHeight; other
// indexes store in itemHeights.
void MeasureItem(Window* w, int index) {
  if (!w->parent || !IsOwnerDrawn(w) || !IsListKind(w)) return;
  HWND h = w->hwnd;
  // The height starts at 16 and stays so if the parent does not answer. The item id is unsigned,
  // so -1 is sent as 0.
  MEASUREITEMSTRUCT mis{CtlType(w->kind), w->id, UINT(std::max(index, 0)), UINT(w->rect.Width()), 16, 0};
  if (index >= 0 && index < int(w->items.size())) mis.itemData = w->items[index].data;
  ::SendMessage(w->parent->hwnd, WM_MEASUREITEM, w->id, reinterpret_cast<LPARAM>(&mis));
  if (!(w = Find(h))) return;
  if (index < 0) {
    w->itemHeight = mis.itemHeight;
  } else {
    // Items may be measured out of order: if index 3 comes first, entries 0 to 2 are filled with
    // 16 until their own turn.
    if (w->itemHeights.size() <= size_t(index)) w->itemHeights.resize(size_t(index) + 1, 16);
    w->itemHeights[size_t(index)] = mis.itemHeight;
  }
}

void MeasureFixedItems(Window* w) {
  if (!w || !IsListKind(w) || !IsOwnerDrawn(w)) return;
  bool variable = (w->style & (w->kind == Kind::ListBox ? LBS_OWNERDRAWVARIABLE : CBS_OWNERDRAWVARIABLE)) != 0;
  // A variable list is left out here, as its heights belong to single items and are asked for one
  // by one.
  if (!variable) MeasureItem(w, -1);
}

void DrawOwnerDrawn(Window* w, CDC* dc, CPoint origin) {
  if (!w->parent || !IsOwnerDrawn(w)) return;
  HWND h = w->hwnd, parent = w->parent->hwnd;
  CRect client;
  ::GetClientRect(h, &client);
  UINT disabled = (w->style & WS_DISABLED) ? ODS_DISABLED : 0;
  UINT focus = ::GetFocus() == h ? ODS_FOCUS : 0;
  // w is captured by reference, so each call uses the pointer the loop below has just refreshed.
  // The rectangle is moved by origin on a copy, leaving the client coordinates of the caller
  // intact.
  auto send = [&](UINT item, const CRect& r, UINT state, ULONG_PTR data) {
    CRect at = r;
    at.OffsetRect(origin.x, origin.y);
    DRAWITEMSTRUCT dis{CtlType(w->kind),         w->id, item, ODA_DRAWENTIRE, state | disabled, h,
                       dc ? dc->m_hDC : nullptr, at,    data};
    ::SendMessage(parent, WM_DRAWITEM, w->id, reinterpret_cast<LPARAM>(&dis));
  };
  if (w->kind == Kind::Button || w->kind == Kind::Static) {
    UINT state = focus | (w->check == BST_CHECKED ? ODS_CHECKED : 0) | (w->pushed ? ODS_SELECTED : 0);
    send(0, client, state, 0);
    return;
  }
  int y = 0;
  size_t n = w->kind == Kind::ListView ? w->rows.size() : w->items.size();
  for (size_t i = 0; i < n; ++i) {
    if (!(w = Find(h))) return;
    // The count n was taken before the first message, and a WM_DRAWITEM handler may remove items,
    // so the index is checked against the present size.
    if (i >= (w->kind == Kind::ListView ? w->rows.size() : w->items.size())) return;
    UINT height = w->kind == Kind::ListView ? 17 : (i < w->itemHeights.size() ? w->itemHeights[i] : w->itemHeight);
    // A height of 0 would put the items on top of each other. With heights 16 and 20 the first
    // three tops are 0, 16 and 36.
    if (!height) height = 16;
    CRect r(0, y, client.Width(), y + int(height));
    y += int(height);
    bool selected = w->kind == Kind::ListView ? (w->rows[i].state & LVIS_SELECTED) != 0
                    : (w->style & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)) && w->kind == Kind::ListBox
                        ? w->items[i].selected
                        : int(i) == w->curSel;
    ULONG_PTR data = w->kind == Kind::ListView ? ULONG_PTR(w->rows[i].data) : ULONG_PTR(w->items[i].data);
    send(UINT(i), r, selected ? ODS_SELECTED : 0, data);
  }
}

}  // namespace afxui

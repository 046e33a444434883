// The desktop on a virtual display used as a planning engineer uses it: the
// drinking-water configuration by mouse from the drawing window (a
// temperature typed with a decimal comma, a building type chosen in its
// list, OK, "Speichern"; the saved drawing, read by ezdxf, holds the
// values), and closing the main window with unsaved changes (it asks;
// "Abbrechen" keeps it open, "Nein" ends without saving), and a heating
// command from the drawing window. The program runs
// in a fresh process of its own (its globals end with it); its hands run on
// another thread there and ask its UI thread where the controls are.
#include <afx/ui/propsheet.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <optional>
#include <chrono>
#include <climits>
#include <cstdio>
#include <thread>

#include <afx/encoding.h>
#include <afx/ui/pictures.h>
#include <calcbase/ModuleViews.h>

#include "CommandLine.h"
#include "DeskFixture.h"
#include "DrawingWnd.h"
#include "HintWnd.h"
#include "MainFrame.h"
#include "ProjectView.h"
#include "ScreenHands.h"

namespace desktest {
namespace {

constexpr int kColdTemperature = 21013, kBuildingType = 21006;
constexpr UINT kConfiguration = 12137;  // the configuration sheet's command

using xtest::WaitUntil;

// Whether the window has gone or is hidden.
bool Gone(HWND h) {
  bool gone = false;
  afxui::RunOnUiThread([&] { gone = !::IsWindow(h) || !::IsWindowVisible(h); });
  return gone;
}

// The shown top-level window that matches, null after ms.
HWND WaitForTop(const std::function<bool(const afxui::Window*)>& matches, int ms) {
  HWND found = nullptr;
  WaitUntil(
      [&] {
        afxui::RunOnUiThread([&] {
          auto* screen = dynamic_cast<CScreenDriver*>(AfxGetUserInteractionDriver());
          for (afxui::Window* w : afxui::TopLevelWindows())
            if ((w->style & WS_VISIBLE) && screen && screen->NativeWindow(w->hwnd) && matches(w)) found = w->hwnd;
        });
        return found != nullptr;
      },
      ms);
  return found;
}

bool Starts(const CString& text, const CString& start) { return text.Left(start.GetLength()) == start; }

// The window whose caption starts so.
HWND WaitForTop(const CString& start, int ms) {
  return WaitForTop([&](const afxui::Window* w) { return Starts(w->text, start); }, ms);
}

// The window holding a control whose text starts so.
HWND WaitForTopWithText(const CString& start, int ms) {
  return WaitForTop(
      [&](const afxui::Window* w) {
        return std::any_of(w->children.begin(), w->children.end(),
                           [&](const afxui::Window* c) { return Starts(c->text, start); });
      },
      ms);
}

// The window holding a control (at any depth: a property page's) with this text.
HWND WaitForTopHolding(const CString& text, int ms) {
  return WaitForTop(
      [&](const afxui::Window* w) {
        std::function<bool(const afxui::Window*)> holds = [&](const afxui::Window* p) {
          return std::any_of(p->children.begin(), p->children.end(), [&](const afxui::Window* c) {
            return ((c->style & WS_VISIBLE) && c->text == text) || holds(c);
          });
        };
        return holds(w);
      },
      ms);
}

CRect RectOf(HWND h) {
  CRect r;
  afxui::RunOnUiThread([&] { ::GetWindowRect(h, &r); });
  return r;
}

// The child of a window with this caption (its mnemonic mark aside).
HWND ChildWithText(HWND parent, const CString& text) {
  HWND found = nullptr;
  afxui::RunOnUiThread([&] {
    std::function<void(afxui::Window*)> walk = [&](afxui::Window* w) {
      for (afxui::Window* c : w->children) {
        CString shown = c->text;
        shown.Remove(L'&');
        if (shown == text) found = c->hwnd;
        walk(c);
      }
    };
    if (afxui::Window* w = afxui::Find(parent)) walk(w);
  });
  return found;
}

// The native window of the program's main window, 0 when it is not shown.
unsigned long MainWindow() {
  unsigned long frame = 0;
  afxui::RunOnUiThread([&] {
    auto* screen = dynamic_cast<CScreenDriver*>(AfxGetUserInteractionDriver());
    if (screen && AfxGetMainWnd() && AfxGetMainWnd()->m_hWnd) frame = screen->NativeWindow(AfxGetMainWnd()->m_hWnd);
  });
  return frame;
}

void Settle() {
  std::this_thread::sleep_for(std::chrono::milliseconds(80));
  afxui::RunOnUiThread([] {});
  afxui::RunOnUiThread([] {});
}

// What the hands report to the parent, one value a line: the text snapshot
// of the dialog before OK, the building type's value chosen.
struct Report {
  std::string snapshot;
  long buildingType = -1;
  std::string failed;
};

// The drawing window, the reason when it did not show.
const char* DrawingWindow(HWND& drawing) {
  drawing = WaitForTop(L"Zeichnung - ", 120000);
  return drawing ? nullptr : "no drawing window";
}

CDrawingWnd* DrawingOf(HWND drawing) { return dynamic_cast<CDrawingWnd*>(CWnd::FromHandlePermanent(drawing)); }

// The visible popup list (a menu), null after ms.
HWND WaitForPopup(int ms) {
  HWND list = nullptr;
  WaitUntil(
      [&] {
        afxui::RunOnUiThread([&] {
          for (afxui::Window* w : afxui::TopLevelWindows())
            if (w->cls == L"VxPopupList" && (w->style & WS_VISIBLE)) list = w->hwnd;
        });
        return list != nullptr;
      },
      ms);
  return list;
}

// A command by mouse: the drawing window's menu with this title opened, its
// line with the word (or the drawing's own command) clicked. The reason
// when it could not be done.
const char* MenuCommand(xtest::VirtualDisplay& display, HWND drawing, const CString& title, const CString& word) {
  HWND button = ChildWithText(drawing, title);
  if (!button) return "no such menu in the drawing window";
  int line = -1;
  afxui::RunOnUiThread([&] {
    CDrawingWnd* wnd = DrawingOf(drawing);
    if (!wnd) return;
    if (title == L"Zeichnung" && word == L"Speichern") line = 0;
    for (const DrawingModuleMenu& m : wnd->Commands().Menus())
      if (m.title == title)
        for (size_t i = 0; i < m.commands.size(); ++i)
          if (m.commands[i].word == word) line = int(i);
  });
  if (line < 0) return "the menu has no such command";
  CPoint at = RectOf(button).CenterPoint();
  display.Click(at.x, at.y);
  HWND list = WaitForPopup(10000);
  if (!list) return "the menu did not open";
  Settle();
  const CRect lines = RectOf(list);
  display.Click(lines.left + 30, lines.top + 2 + line * afxui::Scaled(20) + afxui::Scaled(10));
  Settle();
  return nullptr;
}

// A word typed into the drawing window's command line, and Enter (or what keys says).
void TypeCommand(xtest::VirtualDisplay& display, HWND drawing, const std::string& word,
                 const std::string& keys = "Return") {
  HWND line = nullptr;
  afxui::RunOnUiThread([&] {
    if (CDrawingWnd* wnd = DrawingOf(drawing)) line = wnd->CommandEdit().GetSafeHwnd();
  });
  if (!line) return;
  const CPoint at = RectOf(line).CenterPoint();
  display.Click(at.x, at.y);
  Settle();
  if (!word.empty()) display.Type(word);
  Settle();
  display.Do({"key", keys});
  Settle();
}

CString StatusOf(HWND drawing) {
  CString text;
  afxui::RunOnUiThread([&] {
    if (CDrawingWnd* wnd = DrawingOf(drawing)) text = wnd->Status();
  });
  return text;
}

CString CommandLineOf(HWND drawing) {
  CString text;
  afxui::RunOnUiThread([&] {
    if (CDrawingWnd* wnd = DrawingOf(drawing)) wnd->CommandEdit().GetWindowText(text);
  });
  return text;
}

// The user's steps (on the hands' thread of the child).
Report UseTheConfiguration(xtest::VirtualDisplay& display) {
  Report report;
  auto fail = [&](const char* why) {
    report.failed = why;
    return report;
  };
  HWND drawing = nullptr;
  if (const char* why = DrawingWindow(drawing)) return fail(why);
  if (const char* why = MenuCommand(display, drawing, L"Trinkwasser", L"1988KONFIG")) return fail(why);
  HWND dlg = WaitForTop(L"Konfiguration Trinkwasser", 60000);
  if (!dlg) return fail("no configuration dialog");
  Settle();
  HWND edit = nullptr, combo = nullptr;
  afxui::RunOnUiThread([&] {
    edit = ::GetDlgItem(dlg, kColdTemperature);
    combo = ::GetDlgItem(dlg, kBuildingType);
  });
  if (!edit || !combo) return fail("no temperature field or building type list");
  // A double click selects the field's text; the typed text replaces it.
  CPoint at = RectOf(edit).CenterPoint();
  display.Do({"mousemove", std::to_string(at.x), std::to_string(at.y), "click", "--repeat", "2", "--delay", "80", "1"});
  Settle();
  display.Type("12,5");
  Settle();
  // The building type's list opens under its field; the next entry.
  int current = -1, count = 0;
  afxui::RunOnUiThread([&] {
    current = int(::SendMessage(combo, CB_GETCURSEL, 0, 0));
    count = int(::SendMessage(combo, CB_GETCOUNT, 0, 0));
  });
  if (count < 2) return fail("the building type list has fewer than two entries");
  const int choose = (current + 1) % count;
  const CRect field = RectOf(combo);
  display.Click(field.left + 20, field.top + 10);
  HWND list = WaitForPopup(5000);
  if (!list) return fail("the building type list did not open");
  Settle();
  const CRect lines = RectOf(list);
  display.Click(lines.left + 20, lines.top + 2 + choose * afxui::Scaled(20) + afxui::Scaled(10));
  Settle();
  afxui::RunOnUiThread([&] {
    const int sel = int(::SendMessage(combo, CB_GETCURSEL, 0, 0));
    if (sel == choose) report.buildingType = long(::SendMessage(combo, CB_GETITEMDATA, WPARAM(sel), 0));
    report.snapshot = CStringA(AfxSnapshot(CWnd::FromHandle(dlg))).GetString();
  });
  HWND ok = nullptr;
  afxui::RunOnUiThread([&] { ok = ::GetDlgItem(dlg, IDOK); });
  at = RectOf(ok).CenterPoint();
  display.Click(at.x, at.y);
  Settle();
  if (const char* why = MenuCommand(display, drawing, L"Zeichnung", L"Speichern")) return fail(why);
  // The main window's close request ends the program.
  const unsigned long frame = MainWindow();
  if (!frame) return fail("no main window");
  display.Do({"key", "--window", std::to_string(frame), "alt+F4"});
  return report;
}

// The user's steps: the heating module's fluid command from the drawing
// window's heating menu; its dialog's caption reported, the dialog left with Escape.
Report UseAHeatingCommand(xtest::VirtualDisplay& display) {
  Report report;
  auto fail = [&](const char* why) {
    report.failed = why;
    return report;
  };
  HWND drawing = nullptr;
  if (const char* why = DrawingWindow(drawing)) return fail(why);
  std::vector<HWND> before;
  afxui::RunOnUiThread([&] {
    for (afxui::Window* w : afxui::TopLevelWindows())
      if (w->style & WS_VISIBLE) before.push_back(w->hwnd);
  });
  if (const char* why = MenuCommand(display, drawing, L"Heizung", L"HEIZMEDIUM")) return fail(why);
  HWND dlg = WaitForTop(
      [&](const afxui::Window* w) {
        return w->cls != L"VxPopupList" && std::count(before.begin(), before.end(), w->hwnd) == 0;
      },
      60000);
  if (!dlg) return fail("no window after the heating command");
  Settle();
  unsigned long native = 0;
  afxui::RunOnUiThread([&] {
    report.snapshot = CStringA(AfxSnapshot(CWnd::FromHandle(dlg))).GetString();
    if (auto* screen = dynamic_cast<CScreenDriver*>(AfxGetUserInteractionDriver())) native = screen->NativeWindow(dlg);
  });
  // Escape to the dialog until it has gone (a key before the window has the focus is lost).
  bool gone = false;
  for (int tries = 0; tries < 10 && !gone; ++tries) {
    display.Do({"key", "--window", std::to_string(native), "Escape"});
    gone = WaitUntil([&] { return Gone(dlg); }, 2000);
  }
  if (!gone) return fail("the heating dialog did not close with Escape");
  const unsigned long frame = MainWindow();
  if (!frame) return fail("no main window");
  display.Do({"key", "--window", std::to_string(frame), "alt+F4"});
  return report;
}

// The edit field on the row of a label of a dialog (right of it), null when none.
HWND FieldBeside(HWND dlg, const CString& label) {
  HWND found = nullptr;
  afxui::RunOnUiThread([&] {
    std::vector<afxui::Window*> all;
    std::function<void(afxui::Window*)> walk = [&](afxui::Window* w) {
      // Only what shows: a hidden page's controls are left out.
      for (afxui::Window* c : w->children)
        if (c->style & WS_VISIBLE) {
          all.push_back(c);
          walk(c);
        }
    };
    if (afxui::Window* w = afxui::Find(dlg)) walk(w);
    for (afxui::Window* l : all) {
      if (l->kind != afxui::Kind::Static || l->text != label) continue;
      CRect lr, er;
      ::GetWindowRect(l->hwnd, &lr);
      int nearest = INT_MAX;
      for (afxui::Window* e : all) {
        if (e->kind != afxui::Kind::Edit) continue;
        ::GetWindowRect(e->hwnd, &er);
        const int mid = er.CenterPoint().y;
        if (mid < lr.top - 4 || mid > lr.bottom + 4 || er.left < lr.left) continue;
        if (er.left - lr.left < nearest) nearest = er.left - lr.left, found = e->hwnd;
      }
      return;
    }
  });
  return found;
}

CString TextOf(HWND h) {
  CString text;
  afxui::RunOnUiThread([&] { CWnd::FromHandle(h)->GetWindowText(text); });
  return text;
}

// Escape to a dialog until it has gone (a key before the window has the focus is lost).
bool EscapeFrom(xtest::VirtualDisplay& display, HWND dlg) {
  unsigned long native = 0;
  afxui::RunOnUiThread([&] {
    if (auto* screen = dynamic_cast<CScreenDriver*>(AfxGetUserInteractionDriver())) native = screen->NativeWindow(dlg);
  });
  bool gone = false;
  for (int tries = 0; tries < 10 && !gone; ++tries) {
    display.Do({"key", "--window", std::to_string(native), "Escape"});
    gone = WaitUntil([&] { return Gone(dlg); }, 2000);
  }
  return gone;
}

// A value typed into a dialog's field (its text selected by a double click first), then OK.
bool TypeAndOk(xtest::VirtualDisplay& display, HWND dlg, HWND field, const std::string& value, CString& typed) {
  CPoint at = RectOf(field).CenterPoint();
  display.Do({"mousemove", std::to_string(at.x), std::to_string(at.y), "click", "--repeat", "2", "--delay", "80", "1"});
  Settle();
  display.Do({"key", "ctrl+a"});
  display.Type(value);
  Settle();
  typed = TextOf(field);
  HWND ok = nullptr;
  afxui::RunOnUiThread([&] { ok = ::GetDlgItem(dlg, IDOK); });
  if (!ok) return false;
  at = RectOf(ok).CenterPoint();
  display.Click(at.x, at.y);
  return WaitUntil([&] { return Gone(dlg); }, 5000);
}

// The user's steps: the drainage configuration from the drainage menu, a
// default flush volume changed and OK, the dialog opened again by its word typed
// into the command line (the value read back); the gas, drinking-water and
// heating configurations by their words typed, a value changed and OK
// (permitted pressure loss, highest static pressure, pipe volume
// surcharge), each opened again from its menu. What the second openings
// showed goes to the report.
Report UseTheModuleMenus(xtest::VirtualDisplay& display) {
  Report report;
  auto fail = [&](const char* why) {
    report.failed = why;
    return report;
  };
  HWND drawing = nullptr;
  if (const char* why = DrawingWindow(drawing)) return fail(why);
  std::string out;
  const auto open = [&](bool byMenu, const CString& title, const CString& word, const CString& tab) -> HWND {
    if (byMenu) {
      if (const char* why = MenuCommand(display, drawing, title, word)) {
        report.failed = why;
        return nullptr;
      }
    } else {
      TypeCommand(display, drawing, std::string(CStringA(word).GetString()));
    }
    HWND dlg = WaitForTopHolding(tab, 60000);
    if (!dlg) report.failed = "no dialog after " + std::string(CStringA(word).GetString());
    Settle();
    return dlg;
  };
  struct Step {
    CString title, word, label;
    std::string value;
    bool firstByMenu;
  };
  const Step steps[] = {
      {L"Abwasser", L"12056KONFIG", L"Vorgabe-Spülmenge [l]", "6", true},
      {L"Gas", L"VADARURAZOVKONFIG", L"zul. Druckverlust [Pa]", "250", false},
      {L"Trinkwasser", L"1988KONFIG", L"Maximaler Ruhedruck", "4500", false},
      {L"Heizung", L"HEIZKONFIG", L"Zuschlag Rohrvolumen für Formteile, Armaturen", "15", false},
  };
  for (const Step& step : steps) {
    HWND dlg = open(step.firstByMenu, step.title, step.word, step.label);
    if (!dlg) return report;
    HWND field = FieldBeside(dlg, step.label);
    if (!field) return fail("no field beside the label");
    out += CStringA(step.word).GetString() + std::string(" before=") + CStringA(TextOf(field)).GetString() + "\n";
    CString typed;
    if (!TypeAndOk(display, dlg, field, step.value, typed)) return fail("the dialog did not close with OK");
    out += CStringA(step.word).GetString() + std::string(" typed=") + CStringA(typed).GetString() + "\n";
    dlg = open(!step.firstByMenu, step.title, step.word, step.label);
    if (!dlg) return report;
    field = FieldBeside(dlg, step.label);
    if (!field) return fail("no field beside the label the second time");
    out += CStringA(step.word).GetString() + std::string(" after=") + CStringA(TextOf(field)).GetString() + "\n";
    if (!EscapeFrom(display, dlg)) return fail("the dialog did not close with Escape");
  }
  report.snapshot = out;
  const unsigned long frame = MainWindow();
  if (!frame) return fail("no main window");
  display.Do({"key", "--window", std::to_string(frame), "alt+F4"});
  return report;
}

// The user's steps at the command line: an unknown word, a word completed
// with Tab, the gas configuration run by its word and again by Enter alone;
// while that dialog is open, a click on the drawing window's drainage menu
// and a word typed there. What the drawing window said goes to the report.
Report UseTheCommandLine(xtest::VirtualDisplay& display) {
  Report report;
  auto fail = [&](const char* why) {
    report.failed = why;
    return report;
  };
  HWND drawing = nullptr;
  if (const char* why = DrawingWindow(drawing)) return fail(why);
  std::string out;
  const auto note = [&](const char* key, const CString& value) {
    out += std::string(key) + "=" + CStringA(value).GetString() + "\n";
  };
  TypeCommand(display, drawing, "ZZTOP");
  note("unknown", StatusOf(drawing));
  // Two hundred words typed fast, each ended by Enter: each is answered.
  std::vector<std::string> keys{"key", "--delay", "1"};
  for (int i = 1; i <= 200; ++i) {
    keys.insert(keys.end(), {"z", "z"});
    for (char c : std::to_string(i)) keys.push_back(std::string(1, c));
    keys.push_back("Return");
  }
  display.Do(keys);
  Settle();
  Settle();
  note("after the burst", StatusOf(drawing));
  TypeCommand(display, drawing, "12056bere", "Tab");
  note("completed", CommandLineOf(drawing));
  display.Do({"key", "Escape"});
  // A shared start that is a word itself ("1988"), then the next word.
  TypeCommand(display, drawing, "198", "Tab");
  note("common start", CommandLineOf(drawing));
  display.Do({"key", "Tab"});
  Settle();
  note("next Tab", CommandLineOf(drawing));
  display.Do({"key", "Escape"});
  TypeCommand(display, drawing, "vadaruraz", "Tab");
  note("candidates", StatusOf(drawing));
  display.Do({"key", "ctrl+a"});
  display.Do({"key", "BackSpace"});
  for (int round = 0; round < 2; ++round) {
    // The first round types the word, the second repeats it with Enter alone.
    TypeCommand(display, drawing, round == 0 ? "VADARURAZOVKONFIG" : "");
    HWND dlg = WaitForTopHolding(L"zul. Druckverlust [Pa]", 60000);
    if (!dlg) return fail(round == 0 ? "no gas configuration after its word" : "Enter did not repeat the command");
    Settle();
    if (round == 1) {
      // The modal dialog blocks the drawing window: its menu does not open.
      bool enabled = true;
      afxui::RunOnUiThread([&] { enabled = ::IsWindowEnabled(drawing) != FALSE; });
      note("drawing enabled while modal", enabled ? L"yes" : L"no");
      HWND button = ChildWithText(drawing, L"Abwasser");
      if (!button) return fail("no drainage menu");
      const CPoint at = RectOf(button).CenterPoint();
      display.Click(at.x, at.y);
      Settle();
      Settle();
      afxui::RunOnUiThread([] {});
      note("menu opened while modal", WaitForPopup(0) || WaitForPopup(100) ? L"yes" : L"no");
    }
    if (!EscapeFrom(display, dlg)) return fail("the gas configuration did not close with Escape");
    Settle();
  }
  bool enabled = false;
  afxui::RunOnUiThread([&] { enabled = ::IsWindowEnabled(drawing) != FALSE; });
  note("drawing enabled after", enabled ? L"yes" : L"no");
  note("status after", StatusOf(drawing));
  report.snapshot = out;
  const unsigned long frame = MainWindow();
  if (!frame) return fail("no main window");
  display.Do({"key", "--window", std::to_string(frame), "alt+F4"});
  return report;
}

// The user's steps: the heating calculation typed into the command line of
// the heating drawing; the report list that follows, a double click on its
// first row. The rows, the status lines and what the drawing window
// highlighted go to the report.
Report UseTheHeatingCalculation(xtest::VirtualDisplay& display) {
  Report report;
  auto fail = [&](const char* why) {
    report.failed = why;
    return report;
  };
  HWND drawing = nullptr;
  if (const char* why = DrawingWindow(drawing)) return fail(why);
  std::string out;
  const auto note = [&](const std::string& key, const CString& value) {
    out += key + "=" + CStringA(value).GetString() + "\n";
  };
  TypeCommand(display, drawing, "HEIZBERECHNUNG");
  HWND list = WaitForTop(L"Meldungen", 120000);
  if (!list) return fail("no report list after the calculation");
  Settle();
  note("status", StatusOf(drawing));
  // The progress window showed the calculation's steps and has gone.
  afxui::RunOnUiThread([&] {
    auto* screen = dynamic_cast<CScreenDriver*>(AfxGetUserInteractionDriver());
    if (!screen) return;
    int shownSteps = 0, onDisplay = 0, highest = -1;
    for (const CScreenDriver::ProgressStep& p : screen->ProgressSteps()) {
      if (p.percent < 0) continue;
      ++shownSteps;
      onDisplay += p.onDisplay ? 1 : 0;
      highest = std::max(highest, p.percent);
    }
    out += "progress steps=" + std::string(shownSteps > 1 ? "several" : "few") +
           " on display=" + std::string(onDisplay > 0 ? "yes" : "no") + " highest=" + std::to_string(highest) +
           " closed=" +
           std::string(!screen->ProgressSteps().empty() && screen->ProgressSteps().back().percent < 0 ? "yes" : "no") +
           " window now=" + std::string(screen->ProgressWindow() ? "yes" : "no") + "\n";
  });
  HWND rows = nullptr;
  std::vector<CString> firstHandles;
  afxui::RunOnUiThread([&] {
    CDrawingWnd* wnd = DrawingOf(drawing);
    if (!wnd) return;
    CListCtrl& l = wnd->ReportList().List();
    rows = l.GetSafeHwnd();
    for (int i = 0; i < l.GetItemCount(); ++i)
      out += "row=" + std::string(CStringA(l.GetItemText(i, 0) + L"|" + l.GetItemText(i, 1)).GetString()) + "|" +
             std::string(CStringA(l.GetItemText(i, 2).Left(40)).GetString()) + "\n";
    if (!wnd->ReportList().Reports().empty()) firstHandles = wnd->ReportList().Reports().front().handles;
  });
  if (!rows || firstHandles.empty()) return fail("no rows, or the first row names no element");
  // The first row: a double click.
  const CRect r = RectOf(rows);
  int top = 0, height = 0;
  afxui::RunOnUiThread([&] { afxui::ListRows(afxui::Find(rows), top, height); });
  const int y = r.top + top + height / 2, x = r.left + 60;
  display.Do({"mousemove", std::to_string(x), std::to_string(y), "click", "--repeat", "2", "--delay", "80", "1"});
  Settle();
  Settle();
  std::vector<CString> marked;
  afxui::RunOnUiThread([&] {
    if (CDrawingWnd* wnd = DrawingOf(drawing)) marked = wnd->Highlighted();
  });
  note("highlighted the first row's element", marked == firstHandles ? L"yes" : L"no");
  note("status after the double click", StatusOf(drawing).Left(60));
  report.snapshot = out;
  const unsigned long frame = MainWindow();
  if (!frame) return fail("no main window");
  display.Do({"key", "--window", std::to_string(frame), "alt+F4"});
  return report;
}

// The user's steps: the file menu opened by a click, its last entry
// ("Beenden") chosen with the arrow key and Enter.
Report EndFromTheFileMenu(xtest::VirtualDisplay& display) {
  Report report;
  unsigned long frame = 0;
  WaitUntil([&] { return (frame = MainWindow()) != 0; }, 120000);
  if (!frame) {
    report.failed = "no main window";
    return report;
  }
  // The menu bar's "Datei" button, where the screen shows it.
  CPoint at(-1, -1);
  afxui::RunOnUiThread([&] {
    CWnd* main = AfxGetMainWnd();
    std::function<void(afxui::Window*)> walk = [&](afxui::Window* w) {
      for (afxui::Window* c : w->children) {
        if (auto* bar = dynamic_cast<CMFCToolBar*>(CWnd::FromHandlePermanent(c->hwnd)))
          for (int i = 0; i < bar->GetCount(); ++i)
            if (CMFCToolBarButton* b = bar->GetButton(i); b && b->m_strText == L"&Datei") {
              at = b->Rect().CenterPoint();
              ::ClientToScreen(c->hwnd, &at);
            }
        walk(c);
      }
    };
    if (main) walk(afxui::Find(main->m_hWnd));
  });
  if (at.x < 0) {
    report.failed = "no file menu in the menu bar";
    return report;
  }
  HWND list = nullptr;
  for (int tries = 0; tries < 6 && !list; ++tries) {
    display.Click(at.x, at.y);
    list = WaitForPopup(3000);
  }
  if (!list) {
    report.failed = "the file menu did not open";
    return report;
  }
  Settle();
  display.Do({"key", "Up"});
  Settle();
  display.Do({"key", "Return"});
  return report;
}

// The user's steps: back and forward of the views on an empty history
// from the tool bar, then the mouse resting on "forward" (its tip shows
// below the pointer, drawn on the screen) and moved off it (the tip goes);
// the close box ends the program.
Report HoverTheToolBar(xtest::VirtualDisplay& display) {
  Report report;
  unsigned long frame = 0;
  WaitUntil([&] { return (frame = MainWindow()) != 0; }, 120000);
  if (!frame) {
    report.failed = "no main window";
    return report;
  }
  CPoint back(-1, -1), forward(-1, -1);
  afxui::RunOnUiThread([&] {
    auto* main = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
    if (!main) return;
    CMFCToolBar& bar = main->ToolBar();
    for (auto [command, at] : {std::pair<UINT, CPoint*>{kCmdPreviousView, &back}, {kCmdNextView, &forward}})
      if (CMFCToolBarButton* b = bar.GetButton(bar.CommandToIndex(command))) {
        *at = b->Rect().CenterPoint();
        ::ClientToScreen(bar.m_hWnd, at);
      }
  });
  if (back.x < 0 || forward.x < 0) {
    report.failed = "no view buttons in the tool bar";
    return report;
  }
  display.Click(back.x, back.y);
  Settle();
  display.Click(forward.x, forward.y);
  Settle();
  if (MainWindow() != frame) {
    report.failed = "the main window went after back and forward";
    return report;
  }
  // The tip of the button under the resting mouse, where the screen shows it.
  auto tip = [&](CString& label, CRect& rect) {
    afxui::RunOnUiThread([&] {
      CHintWnd* hint = ProgramHintWindow();
      label = hint && hint->IsWindowVisible() ? hint->HoverLabel() : CString();
      if (hint) hint->GetWindowRect(&rect);
    });
  };
  CString label;
  CRect rect;
  // Each step moves the pointer by one pixel (a motion the window sees) and reads the tip.
  int step = 0;
  WaitUntil(
      [&] {
        display.Do({"mousemove", std::to_string(forward.x + step++ % 2), std::to_string(forward.y)});
        Settle();
        tip(label, rect);
        return label == L"Nächste Ansicht";
      },
      11000);
  report.snapshot = std::string(CStringA(label).GetString()) + "\n";
  if (label != L"Nächste Ansicht") {
    report.failed = "no tip of its own over the forward button";
    return report;
  }
  if (rect.top <= forward.y) report.failed = "the tip is not below the pointer";
  // On the screen: the tip's pale face with dark text on it.
  std::vector<std::uint32_t> pixels;
  int w = 0, h = 0;
  Settle();
  if (!display.Screenshot(0, pixels, w, h) || rect.right > w || rect.bottom > h) {
    report.failed = "no screenshot of the tip";
    return report;
  }
  int face = 0, dark = 0;
  for (int y = rect.top + 2; y < rect.bottom - 2; ++y)
    for (int x = rect.left + 2; x < rect.right - 2; ++x) {
      const std::uint32_t p = pixels[size_t(y) * size_t(w) + size_t(x)] & 0xFFFFFFu;
      face += p == 0xFFFFE1u;
      dark += ((p >> 16) & 0xFF) < 96 && ((p >> 8) & 0xFF) < 96 && (p & 0xFF) < 96;
    }
  const int area = (rect.Width() - 4) * (rect.Height() - 4);
  report.snapshot +=
      "face " + std::to_string(face * 100 / std::max(area, 1)) + "%, dark " + std::to_string(dark) + "\n";
  if (face * 2 < area || dark < 20) report.failed = "the tip is not drawn on the screen";
  // The mouse off the tool bar: the tip goes.
  step = 0;
  WaitUntil(
      [&] {
        display.Do({"mousemove", std::to_string(forward.x + 300 + step++ % 2), std::to_string(forward.y + 400)});
        Settle();
        tip(label, rect);
        return label.IsEmpty();
      },
      11000);
  if (!label.IsEmpty() && report.failed.empty()) report.failed = "the tip stays after the mouse left";
  for (int tries = 0; tries < 6 && MainWindow(); ++tries) {
    display.Do({"key", "--window", std::to_string(frame), "alt+F4"});
    WaitUntil([] { return MainWindow() == 0; }, 5000);
  }
  return report;
}

// The user's view of the tool bar after the start: the buttons' states as
// the bar holds them, and on the screen the inked pixels (a channel below
// 160 on the bar's face of 240) of the back button (no view to go back to)
// beside those of the configuration button.
Report LookAtTheToolBar(xtest::VirtualDisplay& display) {
  Report report;
  unsigned long frame = 0;
  WaitUntil([&] { return (frame = MainWindow()) != 0; }, 120000);
  if (!frame) {
    report.failed = "no main window";
    return report;
  }
  // The state follows once the program has been idle after the start.
  bool disabled = false;
  WaitUntil(
      [&] {
        afxui::RunOnUiThread([&] {
          auto* main = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
          CMFCToolBarButton* b =
              main ? main->ToolBar().GetButton(main->ToolBar().CommandToIndex(kCmdPreviousView)) : nullptr;
          disabled = b && (b->m_nStyle & TBBS_DISABLED);
        });
        return disabled;
      },
      10000);
  Settle();
  Settle();
  CRect back, settings;
  afxui::RunOnUiThread([&] {
    auto* main = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
    if (!main) return;
    CMFCToolBar& bar = main->ToolBar();
    std::vector<CString> lines;
    bar.DescribeItems(lines);
    for (const CString& l : lines) report.snapshot += std::string(CStringA(l).GetString()) + "\n";
    for (auto [command, rect] : {std::pair<UINT, CRect*>{kCmdPreviousView, &back}, {kConfiguration, &settings}})
      if (CMFCToolBarButton* b = bar.GetButton(bar.CommandToIndex(command))) {
        *rect = b->Rect();
        ::ClientToScreen(bar.m_hWnd, &rect->TopLeft());
        ::ClientToScreen(bar.m_hWnd, &rect->BottomRight());
      }
  });
  std::vector<std::uint32_t> pixels;
  int w = 0, h = 0;
  if (back.IsRectEmpty() || settings.IsRectEmpty() || !display.Screenshot(0, pixels, w, h)) {
    report.failed = "no back or configuration button, or no screenshot";
    return report;
  }
  const auto dark = [&](const CRect& r) {
    int n = 0;
    for (int y = std::max(0, int(r.top)); y < std::min(h, int(r.bottom)); ++y)
      for (int x = std::max(0, int(r.left)); x < std::min(w, int(r.right)); ++x) {
        const std::uint32_t p = pixels[size_t(y) * size_t(w) + size_t(x)];
        n += std::min({(p >> 16) & 0xFFu, (p >> 8) & 0xFFu, p & 0xFFu}) < 160;
      }
    return n;
  };
  report.snapshot +=
      "dark back=" + std::to_string(dark(back)) + " configuration=" + std::to_string(dark(settings)) + "\n";
  for (int tries = 0; tries < 6 && MainWindow(); ++tries) {
    display.Do({"key", "--window", std::to_string(frame), "alt+F4"});
    WaitUntil([] { return MainWindow() == 0; }, 5000);
  }
  return report;
}

// The user's steps: the workbench's page button "Projektdaten", the
// project's node in its tree, a project number typed into the form that
// shows. What showed and what the project holds go to the report.
Report UseTheProjectData(xtest::VirtualDisplay& display) {
  Report report;
  unsigned long frame = 0;
  WaitUntil([&] { return (frame = MainWindow()) != 0; }, 120000);
  if (!frame) {
    report.failed = "no main window";
    return report;
  }
  const auto note = [&](const std::string& key, const CString& value) {
    report.snapshot += key + "=" + CStringA(value).GetString() + "\n";
  };
  CPoint button(-1, -1);
  afxui::RunOnUiThread([&] {
    auto* main = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
    if (!main) return;
    CWorkBenchBarTabCtrl& tabs = main->Workbench().Tabs();
    const int page = main->Workbench().FindTabInfoIndex(kPageProjectData);
    button = tabs.GetTabRect(page).CenterPoint();
    ::ClientToScreen(tabs.m_hWnd, &button);
  });
  if (button.x < 0) {
    report.failed = "no page button Projektdaten";
    return report;
  }
  display.Click(button.x, button.y);
  // The page's tree and the point of its first node.
  CPoint node(-1, -1);
  WaitUntil(
      [&] {
        afxui::RunOnUiThread([&] {
          auto* main = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
          CHtElementTree* tree = main ? main->Workbench().GetActiveTree() : nullptr;
          if (!tree || !tree->IsWindowVisible() || !tree->GetRootItem()) return;
          int top = 0, height = 0;
          afxui::ListRows(afxui::Find(tree->m_hWnd), top, height);
          if (height <= 0) return;
          node = CPoint(30, top + height / 2);  // the first row
          ::ClientToScreen(tree->m_hWnd, &node);
        });
        return node.x >= 0;
      },
      10000);
  if (node.x < 0) {
    report.failed = "no tree with a node on the page";
    return report;
  }
  Settle();
  display.Click(node.x, node.y);
  HWND number = nullptr;
  WaitUntil(
      [&] {
        afxui::RunOnUiThread([&] {
          auto* main = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
          CWnd* view = main ? main->ModuleTabs().CurrentView() : nullptr;
          if (dynamic_cast<CProjektView*>(view) && view->IsWindowVisible())
            number = ::GetDlgItem(view->m_hWnd, kIdNumber);
        });
        return number != nullptr;
      },
      10000);
  afxui::RunOnUiThread([&] {
    auto* main = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
    CWnd* view = main ? main->ModuleTabs().CurrentView() : nullptr;
    note("view", view ? CString(view->GetRuntimeClass()->m_lpszClassName) : CString(L"none"));
  });
  if (!number) {
    report.failed = "no project form after the click on the node";
    return report;
  }
  Settle();
  const CPoint at = RectOf(number).CenterPoint();
  display.Click(at.x, at.y);
  Settle();
  display.Type("2026-081");
  Settle();
  afxui::RunOnUiThread([&] {
    note("number", htGetProjectField(HtProjectField::Number));
    auto* app = dynamic_cast<CVexaroHTApp*>(AfxGetApp());
    note("modified", app && app->Document() && app->Document()->IsModified() ? L"yes" : L"no");
    // Ended without the question to save.
    if (app && app->Document()) app->Document()->SetModifiedFlag(FALSE);
  });
  for (int tries = 0; tries < 6 && MainWindow(); ++tries) {
    display.Do({"key", "--window", std::to_string(frame), "alt+F4"});
    WaitUntil([] { return MainWindow() == 0; }, 5000);
  }
  return report;
}

// The pixels of a rectangle (in the picture's coordinates) of a picture w wide.
std::vector<std::uint32_t> Part(const std::vector<std::uint32_t>& pixels, int w, const CRect& r) {
  std::vector<std::uint32_t> out;
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x) {
      const size_t at = size_t(y) * size_t(w) + size_t(x);
      out.push_back(at < pixels.size() ? pixels[at] & 0xFFFFFFu : 0u);
    }
  return out;
}

// The user's eyes on the status line while a module works: the module tells
// calcbase its status text and works (the UI thread held until the eyes have
// looked), then its completion message. The status bar on the screen during
// the work, before and after, compared with the program's own picture.
Report WatchTheStatusLine(xtest::VirtualDisplay& display) {
  Report report;
  auto fail = [&](const char* why) {
    report.failed = why;
    return report;
  };
  unsigned long frame = 0;
  WaitUntil([&] { return (frame = MainWindow()) != 0; }, 120000);
  if (!frame) return fail("no main window");
  Settle();
  CRect bar;  // in the frame's window
  afxui::RunOnUiThread([&] {
    auto* main = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
    if (!main) return;
    CRect outer;
    main->GetWindowRect(&outer);
    main->StatusBar().GetWindowRect(&bar);
    bar.OffsetRect(-outer.left, -outer.top);
  });
  std::vector<std::uint32_t> before, during, after, drawn;
  int w = 0, h = 0;
  if (bar.IsRectEmpty() || !display.Screenshot(frame, before, w, h)) return fail("no status bar or no screenshot");
  std::atomic<bool> working{false}, looked{false}, finished{false};
  std::thread work([&] {
    afxui::RunOnUiThread([&] {
      htSetStatusText(L"Rodevuzeberechnung wird ausgeführt...\n");
      CSize size;
      AfxDrawWindowPixels(AfxGetMainWnd(), drawn, size);
      working = true;
      WaitUntil([&] { return looked.load(); }, 20000);
      finished = true;
      htShowCompletionMessage(L"Rodevuzeberechnung ist abgeschlossen");
    });
  });
  WaitUntil([&] { return working.load(); }, 20000);
  const bool shot = working && display.Screenshot(frame, during, w, h);
  const bool held = working && !finished;
  looked = true;
  work.join();
  if (!shot) return fail("no screenshot during the work");
  CString shown;
  WaitUntil(
      [&] {
        afxui::RunOnUiThread([&] {
          if (auto* main = dynamic_cast<CMainFrame*>(AfxGetMainWnd())) shown = main->StatusBar().GetPaneText(0);
        });
        return shown == L"Rodevuzeberechnung ist abgeschlossen";
      },
      10000);
  Settle();
  // The completion message drawn (the loop is free again): the screen shows it once it differs.
  WaitUntil(
      [&] {
        return display.Screenshot(frame, after, w, h) &&
               xtest::DifferentShare(Part(after, w, bar), Part(during, w, bar), 0) > 0.0;
      },
      10000);
  const auto note = [&](const std::string& key, const std::string& value) {
    report.snapshot += key + "=" + value + "\n";
  };
  note("held while looking", held ? "yes" : "no");
  note("during the work as drawn",
       xtest::DifferentShare(Part(during, w, bar), Part(drawn, w, bar), 0) == 0.0 ? "yes" : "no");
  note("changed from before",
       xtest::DifferentShare(Part(during, w, bar), Part(before, w, bar), 0) > 0.0 ? "yes" : "no");
  note("completion", CStringA(shown).GetString());
  note("completion on the screen",
       xtest::DifferentShare(Part(after, w, bar), Part(during, w, bar), 0) > 0.0 ? "yes" : "no");
  if (const char* keep = std::getenv("VX_KEEP_PICTURES")) {
    // The three status bars side by side for a look (PPM).
    std::ofstream out(std::string(keep) + "/status-line.ppm", std::ios::binary);
    out << "P6\n" << bar.Width() << " " << bar.Height() * 3 << "\n255\n";
    for (const auto* shotPixels : {&before, &during, &after})
      for (std::uint32_t p : Part(*shotPixels, w, bar))
        out << char((p >> 16) & 0xFF) << char((p >> 8) & 0xFF) << char(p & 0xFF);
  }
  for (int tries = 0; tries < 6 && MainWindow(); ++tries) {
    display.Do({"key", "--window", std::to_string(frame), "alt+F4"});
    WaitUntil([] { return MainWindow() == 0; }, 5000);
  }
  return report;
}

// The screen point of a workbench page's button, (-1, -1) while it is not shown.
CPoint PageButton(unsigned page) {
  CPoint button(-1, -1);
  afxui::RunOnUiThread([&] {
    auto* main = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
    if (!main) return;
    CWorkBenchBarTabCtrl& tabs = main->Workbench().Tabs();
    const int index = main->Workbench().FindTabInfoIndex(page);
    if (index < 0 || !tabs.IsTabVisible(index) || tabs.GetTabRect(index).IsRectEmpty()) return;
    button = tabs.GetTabRect(index).CenterPoint();
    ::ClientToScreen(tabs.m_hWnd, &button);
  });
  return button;
}

// The screen point on a module's row of the start page (its switch), (-1, -1) while it is not shown.
CPoint ModuleRow(unsigned key) {
  CPoint row(-1, -1);
  afxui::RunOnUiThread([&] {
    auto* main = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
    CWorkBenchPaneMU* overview = main ? main->Workbench().Overview() : nullptr;
    if (!overview || !overview->IsWindowVisible()) return;
    for (const auto& b : main->Workbench().Modules())
      if (b->m_pModuleItem && b->m_pModuleItem->key == key && !b->Row().IsRectEmpty()) {
        row = CPoint(b->Row().left + afxui::Scaled(10), b->Row().CenterPoint().y);
        ::ClientToScreen(overview->m_hWnd, &row);
      }
  });
  return row;
}

// The user's steps to a module's scheme page: on the start page the heating
// module's row switched on by a click, the page button "Gebäudestruktur",
// the building's node; the module tab window shows the module's page. What
// showed goes to the report.
Report OpenTheSchemePage(xtest::VirtualDisplay& display) {
  Report report;
  auto fail = [&](const char* why) {
    report.failed = why;
    return report;
  };
  unsigned long frame = 0;
  WaitUntil([&] { return (frame = MainWindow()) != 0; }, 120000);
  if (!frame) return fail("no main window");
  const auto note = [&](const std::string& key, const std::string& value) {
    report.snapshot += key + "=" + value + "\n";
  };
  // The heating module's row on the start page (module number 800).
  CPoint row(-1, -1);
  WaitUntil([&] { return (row = ModuleRow(800)).x >= 0; }, 20000);
  if (row.x < 0) return fail("no row of the heating module on the start page");
  Settle();
  display.Click(row.x, row.y);
  bool on = false;
  WaitUntil(
      [&] {
        afxui::RunOnUiThread([&] {
          CHtModuleItem* item = htGlobalData.project ? htGlobalData.project->GetModuleItem(800) : nullptr;
          on = item && item->getIsAktiv();
        });
        return on;
      },
      10000);
  note("heating switched on", on ? "yes" : "no");
  // The building structure's page and its first node.
  CPoint button(-1, -1);
  WaitUntil([&] { return (button = PageButton(kPageBuilding)).x >= 0; }, 10000);
  if (button.x < 0) return fail("no page button Gebäudestruktur after the module was switched on");
  Settle();
  display.Click(button.x, button.y);
  CPoint node(-1, -1);
  WaitUntil(
      [&] {
        afxui::RunOnUiThread([&] {
          auto* main = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
          CHtElementTree* tree = main ? main->Workbench().GetActiveTree() : nullptr;
          if (!tree || !tree->IsWindowVisible() || !tree->GetRootItem()) return;
          int top = 0, height = 0;
          afxui::ListRows(afxui::Find(tree->m_hWnd), top, height);
          if (height <= 0) return;
          node = CPoint(afxui::Scaled(40), top + height / 2);
          ::ClientToScreen(tree->m_hWnd, &node);
        });
        return node.x >= 0;
      },
      10000);
  if (node.x < 0) return fail("no tree with a node on the page");
  Settle();
  display.Click(node.x, node.y);
  std::string shown;
  WaitUntil(
      [&] {
        afxui::RunOnUiThread([&] {
          auto* main = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
          CWnd* view = main ? main->ModuleTabs().CurrentView() : nullptr;
          if (view && view->IsWindowVisible()) shown = view->GetRuntimeClass()->m_lpszClassName;
        });
        return shown == "CSchemeView";
      },
      20000);
  note("view", shown.empty() ? "none" : shown);
  afxui::RunOnUiThread([&] {
    auto* main = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
    CWnd* view = main ? main->ModuleTabs().CurrentView() : nullptr;
    // The page hosts the scheme editor as a child filling it.
    int children = 0;
    if (afxui::Window* w = view ? afxui::Find(view->m_hWnd) : nullptr)
      for (afxui::Window* c : w->children) children += (c->style & WS_VISIBLE) ? 1 : 0;
    note("editor shown", children > 0 ? "yes" : "no");
  });
  // The page's commands as buttons of the module tab window: "Rodevuze berechnen" (13005)
  // clicked. The example's project holds no scheme: the status line says the calculation
  // runs, then no longer (nothing could be drawn, nothing calculated).
  CPoint calculate(-1, -1);
  afxui::RunOnUiThread([&] {
    auto* main = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
    if (!main) return;
    std::string shownButtons;
    for (UINT id : {13003u, 13005u, 13006u, 13007u, 13008u}) {
      CMFCToolBarButton* b = main->ModuleTabs().FindButton(id);
      shownButtons += b && b->IsVisible() && !b->Rect().IsRectEmpty() ? "1" : "0";
    }
    note("scheme buttons shown", shownButtons);
    if (CMFCToolBarButton* b = main->ModuleTabs().FindButton(13005)) {
      calculate = b->Rect().CenterPoint();
      ::ClientToScreen(main->ModuleTabs().m_hWnd, &calculate);
    }
  });
  if (calculate.x < 0) return fail("no button Rodevuze berechnen");
  const size_t logged = CDeskLog::Lines().size();
  display.Click(calculate.x, calculate.y);
  std::vector<CString> told;
  WaitUntil(
      [&] {
        told.clear();
        afxui::RunOnUiThread([&] {
          const std::vector<CString>& lines = CDeskLog::Lines();
          for (size_t i = logged; i < lines.size(); ++i)
            if (lines[i].Left(12) == L"Statuszeile:" || lines[i].Left(14) == L"Abgeschlossen:")
              told.push_back(lines[i]);
        });
        return told.size() >= 2;
      },
      20000);
  for (const CString& line : told) note("told", CStringA(line).GetString());
  afxui::RunOnUiThread([&] {
    auto* main = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
    note("status line", main ? std::string(CStringA(main->StatusBar().GetPaneText(0)).GetString()) : "none");
    if (auto* app = dynamic_cast<CVexaroHTApp*>(AfxGetApp()); app && app->Document())
      app->Document()->SetModifiedFlag(FALSE);
  });
  for (int tries = 0; tries < 6 && MainWindow(); ++tries) {
    display.Do({"key", "--window", std::to_string(frame), "alt+F4"});
    WaitUntil([] { return MainWindow() == 0; }, 5000);
  }
  return report;
}

// The user's steps on a storey's scheme settings: the heating module
// switched on, the page "Gebäudestruktur", the building opened by its
// button, "Erdgeschoss" clicked and its module tab "Einstellungen"; 120
// typed as its floor build-up, then "Obergeschoss" and "Erdgeschoss" again
// clicked; then the start page and the building structure again (the page
// opened afresh). What the field showed each time goes to the report.
Report KeepTheStoreySettings(xtest::VirtualDisplay& display) {
  Report report;
  auto fail = [&](const std::string& why) {
    report.failed = why;
    return report;
  };
  unsigned long frame = 0;
  WaitUntil([&] { return (frame = MainWindow()) != 0; }, 120000);
  if (!frame) return fail("no main window");
  // The heating module's row on the start page (module number 800).
  CPoint row(-1, -1);
  WaitUntil([&] { return (row = ModuleRow(800)).x >= 0; }, 20000);
  if (row.x < 0) return fail("no row of the heating module on the start page");
  Settle();
  display.Click(row.x, row.y);
  // The tree of the building structure's page: its lines, a point of a row
  // (its button or its text).
  std::vector<CString> lines;
  const auto treeLines = [&] {
    lines.clear();
    afxui::RunOnUiThread([&] {
      auto* main = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
      CHtElementTree* tree = main ? main->Workbench().GetActiveTree() : nullptr;
      if (tree && tree->IsWindowVisible()) tree->DescribeItems(lines);
    });
    return lines.size();
  };
  const auto rowPoint = [&](int index, bool button) {
    CPoint at(-1, -1);
    afxui::RunOnUiThread([&] {
      auto* main = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
      CHtElementTree* tree = main ? main->Workbench().GetActiveTree() : nullptr;
      if (!tree || !tree->IsWindowVisible()) return;
      int top = 0, height = 0;
      afxui::ListRows(afxui::Find(tree->m_hWnd), top, height);
      if (height <= 0) return;
      at = CPoint(button ? 2 + afxui::Scaled(8) : afxui::Scaled(60), top + index * height + height / 2);
      ::ClientToScreen(tree->m_hWnd, &at);
    });
    return at;
  };
  const auto showBuilding = [&]() -> const char* {
    CPoint button(-1, -1);
    WaitUntil([&] { return (button = PageButton(kPageBuilding)).x >= 0; }, 10000);
    if (button.x < 0) return "no page button Gebäudestruktur";
    display.Click(button.x, button.y);
    if (!WaitUntil([&] { return treeLines() > 0; }, 10000)) return "no tree on the page Gebäudestruktur";
    Settle();
    if (treeLines() < 3) {
      const CPoint open = rowPoint(0, true);
      display.Click(open.x, open.y);
      if (!WaitUntil([&] { return treeLines() >= 3; }, 10000)) return "the building did not open by its button";
    }
    return nullptr;
  };
  // A storey's row clicked (1 Erdgeschoss, 2 Obergeschoss), its settings tab; the build-up field.
  const auto showStorey = [&](int index, const CString& name) -> HWND {
    const CPoint at = rowPoint(index, false);
    display.Click(at.x, at.y);
    const bool selected = WaitUntil(
        [&] {
          bool yes = false;
          afxui::RunOnUiThread([&] {
            auto* main = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
            CHtElementTree* tree = main ? main->Workbench().GetActiveTree() : nullptr;
            HTREEITEM item = tree ? tree->GetSelectedItem() : nullptr;
            yes = item && tree->GetItemText(item) == name;
          });
          return yes;
        },
        10000);
    if (!selected) return nullptr;
    CPoint tab(-1, -1);
    WaitUntil(
        [&] {
          afxui::RunOnUiThread([&] {
            auto* main = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
            if (!main) return;
            for (const auto& t : main->ModuleTabs().SubTabs())
              if (t->Label() == L"Einstellungen" && !t->rect.IsRectEmpty()) {
                tab = t->rect.CenterPoint();
                ::ClientToScreen(main->ModuleTabs().m_hWnd, &tab);
              }
          });
          return tab.x >= 0;
        },
        10000);
    if (tab.x < 0) return nullptr;
    Settle();
    display.Click(tab.x, tab.y);
    HWND field = nullptr;
    WaitUntil(
        [&] {
          HWND view = nullptr;
          afxui::RunOnUiThread([&] {
            auto* main = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
            CWnd* v = main ? main->ModuleTabs().CurrentView() : nullptr;
            if (v && v->IsWindowVisible() && CString(v->GetRuntimeClass()->m_lpszClassName) == L"CStoreySettingsView")
              view = v->m_hWnd;
          });
          return view && (field = FieldBeside(view, L"Bodenaufbau (mm)")) != nullptr;
        },
        10000);
    Settle();
    return field;
  };
  const auto note = [&](const std::string& key, HWND field) {
    report.snapshot += key + "=" + std::string(CStringA(TextOf(field)).GetString()) + "\n";
  };
  if (const char* why = showBuilding()) return fail(why);
  HWND field = showStorey(1, L"Erdgeschoss");
  if (!field) return fail("no storey settings with a floor build-up for Erdgeschoss");
  note("Erdgeschoss before", field);
  const CPoint at = RectOf(field).CenterPoint();
  display.Do({"mousemove", std::to_string(at.x), std::to_string(at.y), "click", "--repeat", "2", "--delay", "80", "1"});
  Settle();
  display.Do({"key", "ctrl+a"});
  display.Type("120");
  Settle();
  note("typed", field);
  if (!(field = showStorey(2, L"Obergeschoss"))) return fail("no storey settings for Obergeschoss");
  note("Obergeschoss", field);
  if (!(field = showStorey(1, L"Erdgeschoss"))) return fail("no storey settings for Erdgeschoss again");
  note("Erdgeschoss again", field);
  // The page left for the start page and opened again.
  CPoint start(-1, -1);
  WaitUntil([&] { return (start = PageButton(kPageOverview)).x >= 0; }, 10000);
  if (start.x < 0) return fail("no page button Startseite");
  display.Click(start.x, start.y);
  Settle();
  if (const char* why = showBuilding()) return fail(why);
  if (!(field = showStorey(2, L"Obergeschoss")) || !(field = showStorey(1, L"Erdgeschoss")))
    return fail("no storey settings after the page was opened again");
  note("Erdgeschoss reopened", field);
  afxui::RunOnUiThread([&] {
    if (auto* app = dynamic_cast<CVexaroHTApp*>(AfxGetApp()); app && app->Document())
      app->Document()->SetModifiedFlag(FALSE);
  });
  for (int tries = 0; tries < 6 && MainWindow(); ++tries) {
    display.Do({"key", "--window", std::to_string(frame), "alt+F4"});
    WaitUntil([] { return MainWindow() == 0; }, 5000);
  }
  return report;
}

// The drawing window dragged aside (to the right half, lower), as a user
// does to see the main window's pages beside it; whether it got there.
bool MoveAside(xtest::VirtualDisplay& display, HWND drawing) {
  unsigned long native = 0;
  afxui::RunOnUiThread([&] {
    if (auto* screen = dynamic_cast<CScreenDriver*>(AfxGetUserInteractionDriver()))
      native = screen->NativeWindow(drawing);
  });
  if (!native) return false;
  display.Do({"windowmove", std::to_string(native), "940", "330"});
  const bool moved = WaitUntil([&] { return RectOf(drawing).left == 940; }, 10000);
  Settle();
  return moved;
}

// The module view the main window shows now, when of that class (null when
// none shows within 20 s).
HWND ShownModuleView(const CString& cls) {
  HWND view = nullptr;
  WaitUntil(
      [&] {
        afxui::RunOnUiThread([&] {
          auto* main = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
          CWnd* v = main ? main->ModuleTabs().CurrentView() : nullptr;
          if (v && v->IsWindowVisible() && CString(v->GetRuntimeClass()->m_lpszClassName) == cls) view = v->m_hWnd;
        });
        return view != nullptr;
      },
      20000);
  return view;
}

// The riser scheme from the drawing window: the heating scheme's storey
// settings by the menu "Schema" (the module switched on as its row on the
// start page would), a floor build-up typed for the ground floor, the
// scheme page by its typed word, the storey settings again by their typed
// word, then the project saved by the tool bar's "Speichern" and the program
// ended. With `again` only the storey settings are opened by their word.
Report UseTheSchemeFromTheDrawing(xtest::VirtualDisplay& display, bool again) {
  Report report;
  auto fail = [&](const std::string& why) {
    report.failed = why;
    return report;
  };
  HWND drawing = nullptr;
  if (const char* why = DrawingWindow(drawing)) return fail(why);
  const unsigned long frame = MainWindow();
  if (!frame) return fail("no main window");
  if (!MoveAside(display, drawing)) return fail("the drawing window did not move aside");
  const auto buildUp = [&]() -> HWND {
    HWND view = ShownModuleView(L"CStoreySettingsView"), field = nullptr;
    if (view) WaitUntil([&] { return (field = FieldBeside(view, L"Bodenaufbau (mm)")) != nullptr; }, 10000);
    Settle();
    return field;
  };
  const auto note = [&](const std::string& key, const CString& value) {
    report.snapshot += key + "=" + std::string(CStringA(value).GetString()) + "\n";
  };
  if (again) {
    TypeCommand(display, drawing, "SCHEMAHZGESCHOSS");
    HWND field = buildUp();
    if (!field) return fail("no storey settings after the typed word");
    note("Erdgeschoss after the restart", TextOf(field));
  } else {
    if (const char* why = MenuCommand(display, drawing, L"Schema", L"SCHEMAHZGESCHOSS")) return fail(why);
    HWND field = buildUp();
    if (!field) return fail("no storey settings with a floor build-up from the menu");
    note("Erdgeschoss before", TextOf(field));
    const CPoint at = RectOf(field).CenterPoint();
    display.Do(
        {"mousemove", std::to_string(at.x), std::to_string(at.y), "click", "--repeat", "2", "--delay", "80", "1"});
    Settle();
    display.Do({"key", "ctrl+a"});
    display.Type("120");
    Settle();
    note("typed", TextOf(field));
    TypeCommand(display, drawing, "SCHEMAHZ");
    note("scheme page", ShownModuleView(L"CSchemeView") ? L"yes" : L"no");
    // The page's calculation by its word: the page tells the status line.
    TypeCommand(display, drawing, "SCHEMAHZBERECHNEN");
    TypeCommand(display, drawing, "SCHEMAHZGESCHOSS");
    if (!(field = buildUp())) return fail("no storey settings by the typed word");
    note("Erdgeschoss again", TextOf(field));
    bool changed = false;
    afxui::RunOnUiThread([&] {
      auto* app = dynamic_cast<CVexaroHTApp*>(AfxGetApp());
      changed = app && app->Document() && app->Document()->IsModified();
    });
    note("project changed", changed ? L"yes" : L"no");
    // The project saved by the tool bar's button.
    CPoint save(-1, -1);
    afxui::RunOnUiThread([&] {
      auto* main = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
      if (!main) return;
      CMFCToolBar& bar = main->ToolBar();
      if (CMFCToolBarButton* b = bar.GetButton(bar.CommandToIndex(57603))) {
        save = b->Rect().CenterPoint();
        ::ClientToScreen(bar.m_hWnd, &save);
      }
    });
    if (save.x < 0) return fail("no button Speichern in the tool bar");
    display.Click(save.x, save.y);
    const bool saved = WaitUntil(
        [] {
          bool clean = false;
          afxui::RunOnUiThread([&] {
            auto* app = dynamic_cast<CVexaroHTApp*>(AfxGetApp());
            clean = app && app->Document() && !app->Document()->IsModified();
          });
          return clean;
        },
        20000);
    note("saved", saved ? L"yes" : L"no");
  }
  for (int tries = 0; tries < 6 && MainWindow(); ++tries) {
    display.Do({"key", "--window", std::to_string(frame), "alt+F4"});
    WaitUntil([] { return MainWindow() == 0; }, 5000);
  }
  return report;
}

// The pre-wall module from the drawing window: "Neue Ridarud" from its
// menu (the new wall's detail page shows in the main window), a number of 3
// walls typed there, the quick entry by its typed word, then the main
// window's "Vorherige Ansicht": the detail page shows the 3 again.
Report UseThePreWallsFromTheDrawing(xtest::VirtualDisplay& display) {
  Report report;
  auto fail = [&](const std::string& why) {
    report.failed = why;
    return report;
  };
  HWND drawing = nullptr;
  if (const char* why = DrawingWindow(drawing)) return fail(why);
  const unsigned long frame = MainWindow();
  if (!frame) return fail("no main window");
  if (!MoveAside(display, drawing)) return fail("the drawing window did not move aside");
  const auto count = [&]() -> HWND {
    HWND detail = ShownModuleView(L"CRidarudView"), field = nullptr;
    if (detail) WaitUntil([&] { return (field = FieldBeside(detail, L"Anzahl")) != nullptr; }, 10000);
    Settle();
    return field;
  };
  const auto note = [&](const std::string& key, const CString& value) {
    report.snapshot += key + "=" + std::string(CStringA(value).GetString()) + "\n";
  };
  if (const char* why = MenuCommand(display, drawing, L"Ridarud", L"RIDARUDNEU")) return fail(why);
  HWND field = count();
  if (!field) return fail("no detail page of the new wall with its number of walls");
  note("new wall", TextOf(field));
  const CPoint at = RectOf(field).CenterPoint();
  display.Do({"mousemove", std::to_string(at.x), std::to_string(at.y), "click", "--repeat", "2", "--delay", "80", "1"});
  Settle();
  display.Do({"key", "ctrl+a"});
  display.Type("3");
  Settle();
  TypeCommand(display, drawing, "RIDARUD");
  note("quick entry", ShownModuleView(L"CAbschnittView") ? L"yes" : L"no");
  CPoint back(-1, -1);
  afxui::RunOnUiThread([&] {
    auto* main = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
    if (!main) return;
    CMFCToolBar& bar = main->ToolBar();
    if (CMFCToolBarButton* b = bar.GetButton(bar.CommandToIndex(kCmdPreviousView))) {
      back = b->Rect().CenterPoint();
      ::ClientToScreen(bar.m_hWnd, &back);
    }
  });
  if (back.x < 0) return fail("no button Vorherige Ansicht");
  display.Click(back.x, back.y);
  if (!(field = count())) return fail("no detail page after Vorherige Ansicht");
  note("back", TextOf(field));
  afxui::RunOnUiThread([&] {
    if (auto* app = dynamic_cast<CVexaroHTApp*>(AfxGetApp()); app && app->Document())
      app->Document()->SetModifiedFlag(FALSE);
  });
  for (int tries = 0; tries < 6 && MainWindow(); ++tries) {
    display.Do({"key", "--window", std::to_string(frame), "alt+F4"});
    WaitUntil([] { return MainWindow() == 0; }, 5000);
  }
  return report;
}

// A desktop module's word whose element the project lacks: the storey
// settings of a project without storeys; the status line says so.
Report AskForAStoreyThatIsNotThere(xtest::VirtualDisplay& display) {
  Report report;
  HWND drawing = nullptr;
  if (const char* why = DrawingWindow(drawing)) {
    report.failed = why;
    return report;
  }
  const unsigned long frame = MainWindow();
  TypeCommand(display, drawing, "SCHEMAHZGESCHOSS");
  report.snapshot = "status=" + std::string(CStringA(StatusOf(drawing)).GetString()) + "\n";
  for (int tries = 0; tries < 6 && MainWindow(); ++tries) {
    display.Do({"key", "--window", std::to_string(frame), "alt+F4"});
    WaitUntil([] { return MainWindow() == 0; }, 5000);
  }
  return report;
}

// A calculation module's page of the configuration sheet, registered by
// the program's process of the test: a check box, its state when applied.
constexpr UINT kScreenModulePage = 64911, kScreenModuleBox = 64912;
std::atomic<int> g_moduleBoxApplied{-1};
class CScreenModulePage : public CPropertyPage {
  DECLARE_DYNCREATE(CScreenModulePage)

 public:
  CScreenModulePage() : CPropertyPage(kScreenModulePage) {}
  BOOL OnApply() override {
    g_moduleBoxApplied = IsDlgButtonChecked(kScreenModuleBox) ? 1 : 0;
    return TRUE;
  }
};
IMPLEMENT_DYNCREATE(CScreenModulePage, CPropertyPage)

void RegisterScreenModulePage() {
  static int handle = 0;
  CDialogTemplate t(kScreenModulePage, L"Testmodul", 200, 100, WS_CHILD | WS_CAPTION);
  t.AutoCheckBox(kScreenModuleBox, L"Testwert", CRect(5, 5, 120, 15));
  AfxRegisterDialogTemplate(reinterpret_cast<HINSTANCE>(&handle), t);
  htRegisterConfigPage(RUNTIME_CLASS(CScreenModulePage), 0);
}

// The user's steps: "Extras", "Konfiguration..." from the main window's
// menu bar; in the sheet's page list the module's page, its check box, OK.
// The list's entries and what the page applied go to the report.
Report UseTheConfigurationPages(xtest::VirtualDisplay& display) {
  Report report;
  unsigned long frame = 0;
  WaitUntil([&] { return (frame = MainWindow()) != 0; }, 120000);
  if (!frame) {
    report.failed = "no main window";
    return report;
  }
  CPoint at(-1, -1);
  afxui::RunOnUiThread([&] {
    CWnd* main = AfxGetMainWnd();
    std::function<void(afxui::Window*)> walk = [&](afxui::Window* w) {
      for (afxui::Window* c : w->children) {
        if (auto* bar = dynamic_cast<CMFCToolBar*>(CWnd::FromHandlePermanent(c->hwnd)))
          for (int i = 0; i < bar->GetCount(); ++i)
            if (CMFCToolBarButton* b = bar->GetButton(i); b && b->m_strText == L"&Extras") {
              at = b->Rect().CenterPoint();
              ::ClientToScreen(c->hwnd, &at);
            }
        walk(c);
      }
    };
    if (main) walk(afxui::Find(main->m_hWnd));
  });
  if (at.x < 0) {
    report.failed = "no menu Extras in the menu bar";
    return report;
  }
  HWND menu = nullptr;
  for (int tries = 0; tries < 6 && !menu; ++tries) {
    display.Click(at.x, at.y);
    menu = WaitForPopup(3000);
  }
  if (!menu) {
    report.failed = "the menu Extras did not open";
    return report;
  }
  Settle();
  const CRect lines = RectOf(menu);
  display.Click(lines.left + 30, lines.top + 2 + afxui::Scaled(10));  // its first line
  HWND sheet = WaitForTop(L"Konfiguration", 20000);
  if (!sheet) {
    report.failed = "no configuration sheet";
    return report;
  }
  Settle();
  HWND list = nullptr;
  int row = -1;
  afxui::RunOnUiThread([&] {
    auto* s = dynamic_cast<CMFCPropertySheet*>(CWnd::FromHandlePermanent(sheet));
    CListBox* l = s ? s->GetNavigationList() : nullptr;
    if (!l) return;
    list = l->GetSafeHwnd();
    CString pages;
    for (int i = 0; i < l->GetCount(); ++i) {
      CString text;
      l->GetText(i, text);
      pages += (i ? L"|" : L"") + text;
      if (text == L"Testmodul") row = i;
    }
    report.snapshot += "pages=" + std::string(CStringA(pages).GetString()) + "\n";
  });
  if (!list || row < 0) {
    report.failed = "no page list or no module page in it";
    return report;
  }
  int top = 0, height = 0;
  afxui::RunOnUiThread([&] { afxui::ListRows(afxui::Find(list), top, height); });
  const CRect lr = RectOf(list);
  display.Click(lr.left + 20, lr.top + top + row * height + height / 2);
  HWND box = nullptr;
  WaitUntil(
      [&] {
        HWND b = ChildWithText(sheet, L"Testwert");
        afxui::RunOnUiThread([&] {
          if (b && ::IsWindowVisible(b)) box = b;
        });
        return box != nullptr;
      },
      10000);
  if (!box) {
    report.failed = "the module page did not show";
    return report;
  }
  Settle();
  const CPoint c = RectOf(box).CenterPoint();
  display.Click(c.x, c.y);
  Settle();
  HWND ok = nullptr;
  afxui::RunOnUiThread([&] { ok = ::GetDlgItem(sheet, IDOK); });
  if (!ok) {
    report.failed = "no OK in the sheet";
    return report;
  }
  const CPoint o = RectOf(ok).CenterPoint();
  display.Click(o.x, o.y);
  if (!WaitUntil([&] { return Gone(sheet); }, 10000)) {
    report.failed = "the sheet did not close with OK";
    return report;
  }
  report.snapshot += "applied=" + std::to_string(g_moduleBoxApplied.load()) + "\n";
  for (int tries = 0; tries < 6 && MainWindow(); ++tries) {
    display.Do({"key", "--window", std::to_string(frame), "alt+F4"});
    WaitUntil([] { return MainWindow() == 0; }, 5000);
  }
  return report;
}

// A fresh folder with the example project and drawing, and a display.
class DeskOnScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!xtest::HasProgram("Xvfb") || !xtest::HasProgram("xdotool"))
      GTEST_SKIP() << "Xvfb and xdotool are not installed (scripts/setup.sh installs them)";
    dir = fs::temp_directory_path() / ("deskonscreen_" + std::to_string(::getpid()) + "_" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::copy_file(fs::path(DESKAPP_EXAMPLES) / "Haus.pro", dir / "Haus.pro");
    fs::copy_file(fs::path(DESKAPP_EXAMPLES) / "Haus_Trinkwasser.dxf", dir / "Haus_Trinkwasser.dxf");
    fs::copy_file(fs::path(DESKAPP_EXAMPLES) / "Haus_Heizung.dxf", dir / "Haus_Heizung.dxf");
    display.emplace(1920, 1080);
    ASSERT_TRUE(display->Ok()) << display->why;
  }
  void TearDown() override {
    display.reset();
    std::error_code ec;
    if (!dir.empty() && !HasFailure()) fs::remove_all(dir, ec);
  }
  // The program with the script's arguments in a fresh process of this
  // test program (the child test below) on the display, the script's hands
  // beside it there; the program's exit status (-1: it did not end within
  // the bound and was ended) and what the hands reported.
  int Run(const std::string& script, Report& report) {
    char self[4096] = {};
    const ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0) return -1;
    xtest::Child child =
        xtest::Spawn({self, "--gtest_filter=DeskOnScreenChild.DISABLED_Program", "--gtest_also_run_disabled_tests"},
                     xtest::EnvWith(display->name, {"DESK_SCREEN_SCRIPT=" + script, "DESK_SCREEN_DIR=" + dir.string(),
                                                    "VX_REGISTRY_FILE=" + (dir / "registry.vxreg").string(),
                                                    std::string("VX_INSTALL_ROOT=") + DESKAPP_INSTALL_ROOT}),
                     (dir / "out.txt").string(), (dir / "err.txt").string());
    const int rc = child.Wait(150000);
    std::ifstream in(dir / "report.txt");
    std::string type, line;
    std::getline(in, report.failed);
    std::getline(in, type);
    report.buildingType = type.empty() ? -1 : std::stol(type);
    while (std::getline(in, line)) report.snapshot += line + "\n";
    return rc;
  }
  std::string Logs() const { return ReadFile(dir / "err.txt") + ReadFile(dir / "deskapp.log"); }
  fs::path dir;
  std::optional<xtest::VirtualDisplay> display;
};

TEST_F(DeskOnScreen, DrinkingWaterConfigurationByMouse) {
  Report report;
  const int rc = Run("configuration", report);
  ASSERT_EQ("", report.failed) << Logs();
  ASSERT_EQ(0, rc) << Logs();
  // The text snapshot shows the dialog as the user left it.
  EXPECT_NE(std::string::npos, report.snapshot.find("12,5")) << report.snapshot;
  // The saved drawing's variables: 12.5 degrees Celsius as Kelvin, and the
  // building type chosen.
  const std::string out = Python(
      "import ezdxf\n"
      "d = ezdxf.readfile(\"" +
      (dir / "Haus_Trinkwasser.dxf").string() +
      "\")\n"
      "v = d.rootdict[\"Vexaro\"]\n"
      "for k in (\"TW_TEMPERATUR_K\", \"GEBAEUDE\"):\n"
      "    value = [t.value for t in v[k].tags if t.code != 70][0]\n"
      "    print(k, round(float(value), 6))\n");
  EXPECT_NE(std::string::npos, out.find("TW_TEMPERATUR_K 285.65")) << out;
  EXPECT_NE(std::string::npos, out.find("GEBAEUDE " + std::to_string(report.buildingType) + ".0")) << out;
}

// Another module's command from the drawing window: the heating module's
// fluid dialog opens over it and closes with Escape; the program ends with 0.
TEST_F(DeskOnScreen, HeatingCommandFromTheDrawingWindow) {
  Report report;
  const int rc = Run("heating", report);
  ASSERT_EQ("", report.failed) << Logs();
  ASSERT_EQ(0, rc) << Logs();
  EXPECT_EQ(0u, report.snapshot.find("Dialog 27131 \"Medium\"")) << report.snapshot;
  EXPECT_NE(std::string::npos, Logs().find("Befehl in der Zeichnung: HEIZMEDIUM")) << Logs();
}

// Each module's commands from the drawing window, as a user reaches them:
// the drainage configuration from its menu and by its typed word, the gas,
// drinking-water and heating configurations likewise; a value changed in
// each is there when the dialog opens again (the pressure in hPa, the
// surcharge in per cent, as the fields show them).
TEST_F(DeskOnScreen, ModuleDialogsFromMenuAndCommandLine) {
  Report report;
  const int rc = Run("modules", report);
  ASSERT_EQ("", report.failed) << Logs();
  ASSERT_EQ(0, rc) << Logs();
  EXPECT_NE(std::string::npos, report.snapshot.find("12056KONFIG before=9\n")) << report.snapshot;
  EXPECT_NE(std::string::npos, report.snapshot.find("12056KONFIG after=6\n")) << report.snapshot;
  EXPECT_NE(std::string::npos, report.snapshot.find("VADARURAZOVKONFIG before=300\n")) << report.snapshot;
  EXPECT_NE(std::string::npos, report.snapshot.find("VADARURAZOVKONFIG after=250\n")) << report.snapshot;
  EXPECT_NE(std::string::npos, report.snapshot.find("1988KONFIG before=5000.0\n")) << report.snapshot;
  EXPECT_NE(std::string::npos, report.snapshot.find("1988KONFIG after=4500.0\n")) << report.snapshot;
  EXPECT_NE(std::string::npos, report.snapshot.find("HEIZKONFIG before=10\n")) << report.snapshot;
  EXPECT_NE(std::string::npos, report.snapshot.find("HEIZKONFIG after=15\n")) << report.snapshot;
  for (const char* word : {"12056KONFIG", "VADARURAZOVKONFIG", "1988KONFIG", "HEIZKONFIG"})
    EXPECT_NE(std::string::npos, Logs().find(std::string("Befehl in der Zeichnung: ") + word)) << Logs();
}

// The riser scheme from the drawing window, as a user reaches it: its
// storey settings from the menu "Schema", a floor build-up of 120 mm typed
// for the ground floor, the scheme page, its calculation (the status line
// says it runs) and the storey settings again by their typed words (the 120
// is there), the project saved; after a restart the typed word shows the
// 120 again, and the project file holds it.
TEST_F(DeskOnScreen, RiserSchemeFromMenuAndCommandLineKeptInTheProject) {
  Report report;
  int rc = Run("scheme", report);
  ASSERT_EQ("", report.failed) << report.snapshot << Logs();
  ASSERT_EQ(0, rc) << Logs();
  EXPECT_EQ("Erdgeschoss before=0\ntyped=120\nscheme page=yes\nErdgeschoss again=120\nproject changed=yes\nsaved=yes\n",
            report.snapshot);
  for (const char* word : {"SCHEMAHZGESCHOSS", "SCHEMAHZ", "SCHEMAHZBERECHNEN"})
    EXPECT_NE(std::string::npos, Logs().find(std::string("Befehl in der Zeichnung: ") + word)) << Logs();
  EXPECT_NE(std::string::npos, Logs().find("Statuszeile: Rodevuzeberechnung wird ausgeführt...")) << Logs();
  // The saved project, read as UTF-16 by Python: the ground floor's scheme data.
  const std::string stored = Python("t = open(\"" + (dir / "Haus.pro").string() +
                                    "\", encoding=\"utf-16\").read()\n"
                                    "print([l.strip() for l in t.splitlines() if \"Bodenaufbau\" in l])\n");
  EXPECT_NE(std::string::npos, stored.find("Bodenaufbau = \"120\";")) << stored;
  Report after;
  rc = Run("schemeagain", after);
  ASSERT_EQ("", after.failed) << after.snapshot << Logs();
  ASSERT_EQ(0, rc) << Logs();
  EXPECT_EQ("Erdgeschoss after the restart=120\n", after.snapshot);
}

// The pre-wall module from the drawing window: a new wall from the menu
// "Ridarud" opens its detail page; the number of walls typed there (3, the
// new wall has 1) is shown again when the page is come back to after the
// quick entry was opened by its typed word.
TEST_F(DeskOnScreen, PreWallFromMenuAndCommandLine) {
  Report report;
  const int rc = Run("prewalls", report);
  ASSERT_EQ("", report.failed) << report.snapshot << Logs();
  ASSERT_EQ(0, rc) << Logs();
  EXPECT_EQ("new wall=1\nquick entry=yes\nback=3\n", report.snapshot);
  for (const char* word : {"RIDARUDNEU", "RIDARUD"})
    EXPECT_NE(std::string::npos, Logs().find(std::string("Befehl in der Zeichnung: ") + word)) << Logs();
}

// A desktop module's word that finds no element for its page (a project
// without storeys) is not reported as done (before: "Befehl beendet").
TEST_F(DeskOnScreen, DesktopModuleWordWithoutItsElementSaysNotDone) {
  const std::string project =
      "VexaroProjekt {\n VERSION = \"1\";\n Element {\n  type = \"1\";\n  name = \"Projekt\";\n  number = \"0\";\n"
      "  Daten {\n  }\n  Element {\n   type = \"2\";\n   name = \"Haus\";\n   number = \"0\";\n   Daten {\n   }\n"
      "  }\n }\n}\n";
  WriteFile(dir / "Haus.pro", "\xFF\xFE" + afx::EncodeUtf16LE(std::wstring(project.begin(), project.end())));
  Report report;
  const int rc = Run("nostorey", report);
  ASSERT_EQ("", report.failed) << report.snapshot << Logs();
  ASSERT_EQ(0, rc) << Logs();
  EXPECT_EQ("status=Befehl nicht ausgeführt: SCHEMAHZGESCHOSS\n", report.snapshot);
}

// The command line: an unknown word is named (each of 200 typed fast too), Tab completes a word (and
// lists the candidates of a shared start), Enter alone repeats the last
// command; while its modal dialog is open the drawing window takes no click.
TEST_F(DeskOnScreen, CommandLineCompletesRepeatsAndIsBlockedByAModalDialog) {
  Report report;
  const int rc = Run("commandline", report);
  ASSERT_EQ("", report.failed) << Logs();
  ASSERT_EQ(0, rc) << Logs();
  const std::string& r = report.snapshot;
  EXPECT_NE(std::string::npos, r.find("unknown=Unbekannter Befehl: \"ZZTOP\"\n")) << r;
  EXPECT_NE(std::string::npos, r.find("completed=12056BERECHNUNG\n")) << r;
  // "1988" is the drinking-water module's main word and the start of its
  // others: one Tab shows it, the next the word after it in sorted order.
  EXPECT_NE(std::string::npos, r.find("common start=1988\n")) << r;
  EXPECT_NE(std::string::npos, r.find("next Tab=1988BA")) << r;
  // Seven gas words start so: the configuration, colours, print, help,
  // products, strands and tables.
  EXPECT_NE(std::string::npos, r.find("candidates=7 Befehle: VADARURAZOVCOLORS, VADARURAZOVDRUCKEN")) << r;
  EXPECT_NE(std::string::npos, r.find("drawing enabled while modal=no\n")) << r;
  EXPECT_NE(std::string::npos, r.find("menu opened while modal=no\n")) << r;
  EXPECT_NE(std::string::npos, r.find("drawing enabled after=yes\n")) << r;
  EXPECT_NE(std::string::npos, r.find("status after=Befehl beendet: VADARURAZOVKONFIG\n")) << r;
  EXPECT_NE(std::string::npos, Logs().find("Zeichnung: unbekannter Befehl ZZTOP")) << Logs();
  EXPECT_NE(std::string::npos, r.find("after the burst=Unbekannter Befehl: \"ZZ200\"\n")) << r;
  size_t answered = 0;
  for (size_t at = Logs().find("Zeichnung: unbekannter Befehl ZZ"); at != std::string::npos;
       at = Logs().find("Zeichnung: unbekannter Befehl ZZ", at + 1))
    ++answered;
  EXPECT_EQ(201u, answered);  // ZZTOP and the two hundred
  EXPECT_EQ(std::string::npos, Logs().find("Befehl in der Zeichnung: ZZTOP")) << Logs();
}

// A calculation on the screen says what happened: its progress window shows
// its steps up to 100 % and closes at the end; the heating calculation
// of the example's heating drawing files one warning (a section of mixed
// pipe materials) and the hints that name the catalogue's default valves the
// radiators took (the drawing preselects none); the report list shows them,
// the status line counts them, and a double click on the first row
// highlights its section.
TEST_F(DeskOnScreen, CalculationShowsItsReportList) {
  Report report;
  const int rc = Run("calculation", report);
  ASSERT_EQ("", report.failed) << Logs();
  ASSERT_EQ(0, rc) << Logs();
  const std::string& r = report.snapshot;
  EXPECT_NE(std::string::npos, r.find("status=Befehl beendet: HEIZBERECHNUNG (0 Fehler, 1 Warnungen)\n")) << r;
  EXPECT_NE(std::string::npos, r.find("row=Warnung|Rodevuze Heizung|Teilstrecke: Ungleiche Rohrmaterialien")) << r;
  EXPECT_NE(std::string::npos, r.find("row=Hinweis|Rodevuze Heizung|Heizkörper Typ 11, 600 x 800: Standardar")) << r;
  EXPECT_NE(std::string::npos, r.find("progress steps=several on display=yes highest=100 closed=yes window now=no\n"))
      << r;
  EXPECT_NE(std::string::npos, r.find("highlighted the first row's element=yes\n")) << r;
  EXPECT_NE(std::string::npos, r.find("status after the double click=Warnung: Ungleiche Rohrmaterialien")) << r;
}

// The file menu ends the program ("Beenden"): an unchanged project asks
// nothing, the program ends with 0 and its project is unlocked.
TEST_F(DeskOnScreen, FileMenuEndsTheProgram) {
  Report report;
  const int rc = Run("exit", report);
  ASSERT_EQ("", report.failed) << Logs();
  ASSERT_EQ(0, rc) << Logs();
  EXPECT_FALSE(fs::exists(dir / "Haus.pr$"));
}

// The tool bar's buttons: back and forward where they lead nowhere leave
// the program running; the resting mouse shows a button's tip on the screen.
TEST_F(DeskOnScreen, ToolBarTipsAndViewButtons) {
  Report report;
  const int rc = Run("tooltips", report);
  ASSERT_EQ("", report.failed) << report.snapshot << Logs();
  ASSERT_EQ(0, rc) << Logs();
  EXPECT_EQ(0u, report.snapshot.find("Nächste Ansicht\n")) << report.snapshot;
}

// The tool bar shows a command that cannot run now disabled: back and
// forward with no view history are marked so and drawn greyed (three fifths
// of a grey of at least 128 over the face of 240: no channel below 160,
// 0.4 x 240 + 0.6 x 128 = 173) while the configuration
// button is drawn in its colours.
TEST_F(DeskOnScreen, ToolBarShowsDisabledCommands) {
  Report report;
  const int rc = Run("toolbarstate", report);
  ASSERT_EQ("", report.failed) << report.snapshot << Logs();
  ASSERT_EQ(0, rc) << Logs();
  const std::string& r = report.snapshot;
  // The bar's line of a command: "<id> image <n>[ disabled]".
  const auto line = [&](UINT command) {
    const std::string start = std::to_string(command) + " image ";
    const size_t at = r.find(start);
    return at == std::string::npos ? std::string() : r.substr(at, r.find('\n', at) - at);
  };
  for (UINT command : {kCmdPreviousView, kCmdNextView})
    EXPECT_NE(std::string::npos, line(command).find(" disabled")) << r;
  ASSERT_FALSE(line(kConfiguration).empty()) << r;
  EXPECT_EQ(std::string::npos, line(kConfiguration).find(" disabled")) << r;
  int back = -1, configuration = -1;
  std::sscanf(r.substr(r.find("dark back=")).c_str(), "dark back=%d configuration=%d", &back, &configuration);
  EXPECT_EQ(0, back) << r;
  EXPECT_GT(configuration, 10) << r;
}

// The page "Projektdaten": a click on its button and on the project's node
// shows the project form; a number typed into it is the project's at once
// and marks the project changed.
TEST_F(DeskOnScreen, ProjectDataPageShowsTheProjectForm) {
  Report report;
  const int rc = Run("projectdata", report);
  ASSERT_EQ("", report.failed) << report.snapshot << Logs();
  ASSERT_EQ(0, rc) << Logs();
  EXPECT_EQ("view=CProjektView\nnumber=2026-081\nmodified=yes\n", report.snapshot);
}

// The configuration sheet holds the pages calculation modules register:
// from the menu bar's "Extras", the module's page chosen in the page list,
// its check box ticked and OK: the page applied the ticked box.
TEST_F(DeskOnScreen, ConfigurationSheetShowsTheModulesPages) {
  Report report;
  const int rc = Run("configpages", report);
  ASSERT_EQ("", report.failed) << report.snapshot << Logs();
  ASSERT_EQ(0, rc) << Logs();
  EXPECT_EQ("pages=Testmodul|Online Aktualisierung\napplied=1\n", report.snapshot);
}

// The status line while a module works: its status text is on the screen
// before the work starts and while it holds the program (the screen shows the
// status bar as the program drew it with the text, not as before), and the
// completion message replaces it at the end.
TEST_F(DeskOnScreen, StatusLineShowsTheModulesStatusAndCompletionMessage) {
  Report report;
  const int rc = Run("statusline", report);
  ASSERT_EQ("", report.failed) << report.snapshot << Logs();
  ASSERT_EQ(0, rc) << Logs();
  EXPECT_EQ(
      "held while looking=yes\nduring the work as drawn=yes\nchanged from before=yes\n"
      "completion=Rodevuzeberechnung ist abgeschlossen\ncompletion on the screen=yes\n",
      report.snapshot);
  EXPECT_NE(std::string::npos, Logs().find("Statuszeile: Rodevuzeberechnung wird ausgeführt...")) << Logs();
}

// An extension module's page is reached from the workbench: the heating
// module switched on on the start page brings the building structure's page,
// and its building node shows the module's scheme page with its editor and
// its commands as buttons; its calculation tells the status line.
TEST_F(DeskOnScreen, SchemePageFromTheWorkbench) {
  Report report;
  const int rc = Run("schemepage", report);
  ASSERT_EQ("", report.failed) << report.snapshot << Logs();
  ASSERT_EQ(0, rc) << Logs();
  EXPECT_EQ(
      "heating switched on=yes\nview=CSchemeView\neditor shown=yes\nscheme buttons shown=11111\n"
      "told=Statuszeile: Rodevuzeberechnung wird ausgeführt...\ntold=Statuszeile: \nstatus line=Bereit\n",
      report.snapshot);
}

// A storey's scheme settings keep what is typed: the example's building
// holds its two storeys directly (no section); a floor build-up of 120 mm
// typed for "Erdgeschoss" is shown again after "Obergeschoss" (its own 0,
// as the project gives none) and after the page was left and opened again.
TEST_F(DeskOnScreen, StoreySettingsKeepTheBuildUp) {
  Report report;
  const int rc = Run("storeypage", report);
  ASSERT_EQ("", report.failed) << report.snapshot << Logs();
  ASSERT_EQ(0, rc) << Logs();
  EXPECT_EQ("Erdgeschoss before=0\ntyped=120\nObergeschoss=0\nErdgeschoss again=120\nErdgeschoss reopened=120\n",
            report.snapshot);
}

// The user's steps: the project changed, the main window's close request
// twice; its question answered "Abbrechen", then "Nein".
Report CloseWithUnsavedChanges(xtest::VirtualDisplay& display) {
  Report report;
  unsigned long frame = 0;
  WaitUntil([&] { return (frame = MainWindow()) != 0; }, 120000);
  if (!frame) {
    report.failed = "no main window";
    return report;
  }
  afxui::RunOnUiThread([] {
    auto* app = dynamic_cast<CVexaroHTApp*>(AfxGetApp());
    if (app && app->Document()) app->Document()->SetModifiedFlag(TRUE);
  });
  for (const wchar_t* answer : {L"Abbrechen", L"Nein"}) {
    // A key sent before the window manager has given the frame the focus is lost: ask again.
    HWND box = nullptr;
    for (int tries = 0; tries < 6 && !box; ++tries) {
      display.Do({"key", "--window", std::to_string(frame), "alt+F4"});
      box = WaitForTopWithText(L"Änderungen in ", 5000);
    }
    if (!box) {
      report.failed = "no question on closing";
      return report;
    }
    Settle();
    HWND button = ChildWithText(box, answer);
    if (!button) {
      report.failed = "no button " + std::string(CStringA(answer).GetString());
      return report;
    }
    const CPoint at = RectOf(button).CenterPoint();
    display.Click(at.x, at.y);
    Settle();
    // After "Abbrechen" the program goes on.
    if (CString(answer) == L"Abbrechen" && MainWindow() != frame) {
      report.failed = "the main window closed after Abbrechen";
      return report;
    }
  }
  return report;
}

TEST_F(DeskOnScreen, ClosingWithUnsavedChangesAsks) {
  const std::string before = ReadFile(dir / "Haus.pro");
  Report report;
  const int rc = Run("close", report);
  ASSERT_EQ("", report.failed) << Logs();
  ASSERT_EQ(0, rc) << Logs();
  EXPECT_EQ(before, ReadFile(dir / "Haus.pro")) << "Nein saves nothing";
  EXPECT_FALSE(fs::exists(dir / "Haus.pr$")) << "the project closed and unlocked";
}

// The program side of the tests above, in a process of its own (started by
// them, never on its own): the program on the display with the script's
// arguments and hands; it ends the process with the program's exit status.
TEST(DeskOnScreenChild, DISABLED_Program) {
  const char* script = std::getenv("DESK_SCREEN_SCRIPT");
  const char* folder = std::getenv("DESK_SCREEN_DIR");
  if (!script || !folder) GTEST_SKIP() << "started by the DeskOnScreen tests only";
  const fs::path dir(folder);
  const std::string which = script;
  const bool configuration = which == "configuration", heating = which == "heating";
  const bool modules = which == "modules", commandLine = which == "commandline", calculation = which == "calculation";
  std::vector<CString> arguments;
  if (configuration || heating || modules || commandLine || which == "scheme" || which == "schemeagain" ||
      which == "prewalls" || which == "nostorey")
    arguments = {L"--drawing", CString((dir / "Haus_Trinkwasser.dxf").c_str())};
  if (calculation) arguments = {L"--drawing", CString((dir / "Haus_Heizung.dxf").c_str())};
  arguments.push_back(CString((dir / "Haus.pro").c_str()));
  const std::string name = ::getenv("DISPLAY") ? ::getenv("DISPLAY") : "";
  xtest::VirtualDisplay display(name);  // the parent's display
  CDeskLog::SetFile(CString((dir / "deskapp.log").c_str()));
  // A module's page as a calculation module registers it at its start.
  if (which == "configpages") RegisterScreenModulePage();
  const auto write = [&](const Report& r) {
    std::ofstream(dir / "report.txt") << r.failed << "\n" << r.buildingType << "\n" << r.snapshot;
    std::fflush(nullptr);
  };
  Report mine;
  std::atomic<bool> handsDone{false};
  std::thread hands([&] {
    mine = configuration             ? UseTheConfiguration(display)
           : heating                 ? UseAHeatingCommand(display)
           : modules                 ? UseTheModuleMenus(display)
           : commandLine             ? UseTheCommandLine(display)
           : calculation             ? UseTheHeatingCalculation(display)
           : which == "exit"         ? EndFromTheFileMenu(display)
           : which == "tooltips"     ? HoverTheToolBar(display)
           : which == "toolbarstate" ? LookAtTheToolBar(display)
           : which == "projectdata"  ? UseTheProjectData(display)
           : which == "configpages"  ? UseTheConfigurationPages(display)
           : which == "statusline"   ? WatchTheStatusLine(display)
           : which == "schemepage"   ? OpenTheSchemePage(display)
           : which == "storeypage"   ? KeepTheStoreySettings(display)
           : which == "scheme"       ? UseTheSchemeFromTheDrawing(display, false)
           : which == "schemeagain"  ? UseTheSchemeFromTheDrawing(display, true)
           : which == "prewalls"     ? UseThePreWallsFromTheDrawing(display)
           : which == "nostorey"     ? AskForAStoreyThatIsNotThere(display)
                                     : CloseWithUnsavedChanges(display);
    // Hands that could not go on leave the program waiting: it ends here.
    if (!mine.failed.empty()) {
      write(mine);
      ::_exit(30);
    }
    afxui::RunOnUiThread([&] { handsDone = true; });
  });
  const int rc = RunDesk(ParseDeskOptions(arguments));
  // The hands' last questions are answered (they find no windows now).
  xtest::PumpPostedUntil([&] { return handsDone.load(); });
  hands.join();
  write(mine);
  ::_exit(rc);
}

}  // namespace
}  // namespace desktest

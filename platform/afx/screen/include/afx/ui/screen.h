// The screen driver: shows the top-level windows of the window model on an
// X display, painted by the model's own window pictures, and turns the
// display's mouse and keyboard events into the messages and user actions
// the model handles. Modal loops, message boxes, popup menus and the file
// and folder dialogs run on the display's event loop; timers fall due on
// the clock.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "afx/ui/driver.h"

// True when windows can be shown: a display is named (DISPLAY) and the
// run was not asked to go without windows (VX_NO_WINDOWS set to anything
// but empty or "0").
bool AfxScreenWanted();

class CScreenDriver : public CUserInteractionDriver {
 public:
  struct Impl;
  // Connects to the display (empty: DISPLAY); null with the reason when it
  // cannot. The window pictures need the 2D drawing backend installed.
  static std::unique_ptr<CScreenDriver> Open(const CString& display, CString* pWhy = nullptr);
  ~CScreenDriver() override;

  // Shows the windows and handles the display's events until pWnd is
  // destroyed (or the display is gone, which ends the program).
  void RunMessageLoop(CWnd* pWnd);
  // One round: the display's events, posted messages, timers, repaints
  // (always: the program may have changed its windows itself); waits at
  // most nWaitMs for something to happen.
  void Pump(int nWaitMs);
  // A round of a loop that waits for the user (as the modal loop's): the
  // windows are drawn only when something happened.
  void Wait(int nWaitMs);
  // The native window of a top-level model window (0 when not shown).
  unsigned long NativeWindow(HWND hWnd) const;
  // How many repaints went to the display (every window), for benchmarks.
  long Repaints() const;
  // Repaints every shown window now (whether it changed or not).
  void RepaintAll();
  // Puts the top-level window of the window on the display now, as it is
  // drawn, on the UI thread: for a text shown before long work that holds
  // the loop. False when that window is not shown.
  bool ShowNow(HWND hWnd);
  // Who answers a pick in the drawing: a window of the program that shows
  // the drawing and takes the click (null: a pick is cancelled, as
  // without a drawing). Returns the one before.
  using DrawingPicker = std::function<BOOL(const CString& prompt, BOOL bMultiple, std::vector<CString>& handles)>;
  DrawingPicker SetDrawingPicker(DrawingPicker picker);
  // The shapes the display draws cursors in.
  enum class PointerShape { Arrow, IBeam, Wait, Cross, SizeWE, SizeNS, Move, No, Hand, Rotate };
  // How the display shows a cursor the program loads from a library by its
  // name ("#310"): one of its own shapes (the library's picture is not
  // drawn). The system's cursors have theirs; others show the arrow.
  void SetCursorShape(const CString& name, PointerShape shape);
  // The shape shown over a top-level window now.
  PointerShape ShownCursor(HWND hWnd) const;

  // The progress window of long work: what it showed (its text and
  // percentage, one entry a change, "" with -1 when it closed), and whether
  // it was on the display then.
  struct ProgressStep {
    CString text;
    int percent = -1;
    bool onDisplay = false;
  };
  const std::vector<ProgressStep>& ProgressSteps() const;
  HWND ProgressWindow() const;

  void RunModalLoop(CWnd* pWnd) override;
  // Shows the progress of long work in the progress window at once (shown
  // false closes it); false when it could not.
  bool ShowProgress(const CString& text, int percent, bool shown);
  int MessageBox(HWND hOwner, const CString& text, const CString& caption, UINT nType) override;
  BOOL ChooseFile(CFileDialog& dlg, std::vector<CString>& paths) override;
  BOOL ChooseFolder(CFolderPickerDialog& dlg, CString& path) override;
  UINT TrackPopupMenu(CMenu& menu, UINT nFlags, CPoint pt, CWnd* pWnd) override;
  void Beep(UINT nType) override;
  BOOL PickInDrawing(const CString& prompt, BOOL bMultiple, std::vector<CString>& handles) override;

 private:
  CScreenDriver();
  std::unique_ptr<Impl> m;
};

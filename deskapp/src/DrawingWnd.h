// The drawing window of the desktop on a screen: the model space of the CAD
// host's drawing in a view of the graphics control (wheel zoom about the
// pointer, middle-button pan, rubber band, the view's context menu), and
// picks in the drawing answered by a click on an object, which is
// highlighted.
#pragma once

#include <afx/ui/controls.h>
#include <afx/ui/screen.h>
#include <afxwin.h>

#include <functional>
#include <vector>

#include <corebase/PrintPreviewSink.h>
#include <corebase/WaitProgress.h>

#include "DrawingCommands.h"
#include "ReportListWnd.h"

class AcDbDatabase;
class vxGsCtrl;

class CDrawingWnd : public CWnd {
 public:
  static constexpr int kMenuHeight = 24, kLineHeight = 22, kStatusHeight = 22;
  CDrawingWnd();
  ~CDrawingWnd() override;
  // Shows the database's model space in a window with the drawing's name
  // (a second call shows the new database in the same window).
  BOOL Show(AcDbDatabase* db, const CString& name, CWnd* owner, const CRect& rect);
  vxGsCtrl* Control() const { return m_ctrl; }
  // The view's window (the one that takes the mouse); null without one.
  CWnd* ViewWnd() const;
  // The handle of the object drawn nearest a point of the view's client
  // area, within `tolerance` pixels; empty when none.
  CString ObjectAt(CPoint viewClient, int tolerance = 5) const;
  // A pick: the prompt in the status line; a left click on an object picks
  // it (with bMultiple each click adds one, Enter ends), Escape or closing
  // the window cancels. `pump` runs one round of the program's loop.
  BOOL Pick(const CString& prompt, BOOL bMultiple, std::vector<CString>& handles, const std::function<void()>& pump);
  // The objects highlighted (the last pick's); empty clears.
  void Highlight(const std::vector<CString>& handles);
  const std::vector<CString>& Highlighted() const { return m_marked; }
  bool Picking() const { return m_picking; }
  // The outlines of an object in the view's pixels (for the highlight).
  std::vector<std::vector<CPoint>> Outline(const CString& handle) const;
  // The menus of the network modules loaded now (their command words, as the
  // CAD host's menus offer them) and the desktop modules' menus given, in the
  // window's menu row, and the command line that takes the same words.
  void ShowModuleMenus(std::vector<DrawingModuleMenu> desktop = {});
  CDrawingCommands& Commands() { return m_words; }
  // A command of the drawing itself in the menu "Zeichnung"; the view shows
  // the drawing afresh after it.
  bool AddCommand(const CString& caption, std::function<void()> run);
  // Runs a command word as typed into the command line (empty: the last
  // one again); the command line tells what happened.
  void RunTyped(const CString& typed);
  // The command line's text completed as far as the offered words agree;
  // the candidates in the status line.
  void CompleteTyped();
  void SetStatus(const CString& text);
  CString Status() const;
  CEdit& CommandEdit() { return m_line; }
  // The report list of the last command that changed the drawing's reports.
  CReportListWnd& ReportList() { return m_reportList; }
  // Shows an element of a report: highlighted, in the middle of the view and
  // zoomed so that it takes about a third of it (a position alone: centred).
  void ShowReport(const DrawingReport& report);
  // The menu row's button of a menu title, null when none.
  CWnd* MenuButton(const CString& title) const;
  static constexpr UINT kFirstMenuId = 200, kFirstItemId = 1000;

 protected:
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnClose();
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL PreTranslateMessage(MSG* pMsg) override;
  void PostNcDestroy() override {}
  DECLARE_MESSAGE_MAP()

 private:
  static LRESULT PickHook(int nCode, WPARAM wParam, LPARAM lParam);
  void PickAt(CPoint screen);
  void Layout();
  AcDbDatabase* m_db = nullptr;
  vxGsCtrl* m_ctrl = nullptr;
  CStatic m_status;
  CWnd* m_mark = nullptr;  // draws the highlight over the view
  std::vector<CString> m_marked;
  // the pick in progress
  bool m_picking = false, m_multiple = false, m_done = false, m_cancelled = false;
  std::vector<CString> m_picked;
  // The menu row: the drawing's own menu, then one per loaded module.
  void OpenMenu(size_t index);
  void RunMenuItem(UINT id);
  void RunWord(const CString& word, const DrawingModuleMenu* menu);
  void Redraw();
  struct Menu {
    CString title;
    CButton* button = nullptr;
    const DrawingModuleMenu* module = nullptr;  // null: the drawing's own commands
  };
  std::vector<Menu> m_menus;
  struct Item {
    CString caption;
    std::function<void()> run;
  };
  std::vector<Item> m_drawingItems;
  CDrawingCommands m_words{{}};
  CStatic m_prompt;
  CEdit m_line;
  std::vector<CString> m_candidates;  // the last completion's words
  size_t m_nextCandidate = 0;
  CReportListWnd m_reportList;
};

// The drawing in a window beside the main window on the screen; it answers
// the screen driver's picks in the drawing while it lives.
class CScreenDrawing {
 public:
  CScreenDrawing(CScreenDriver& screen, CWnd* frame);
  ~CScreenDrawing();
  CScreenDrawing(const CScreenDrawing&) = delete;
  CScreenDrawing& operator=(const CScreenDrawing&) = delete;
  // Shows the database (beside the frame) under the drawing's name; with
  // `save` the window offers to save the drawing (it answers whether it did).
  bool Show(AcDbDatabase* db, const CString& name, std::function<bool()> save = nullptr);
  CDrawingWnd& Window() { return m_wnd; }

 private:
  // A pick: in the host's current drawing (shown first when it is another).
  BOOL Pick(const CString& prompt, BOOL bMultiple, std::vector<CString>& handles);
  CScreenDriver& m_screen;
  CWnd* m_frame;
  CScreenDriver::DrawingPicker m_outer;
  WaitProgressSink m_outerProgress;
  PrintPreviewSink m_outerPreview;
  CDrawingWnd m_wnd;
  AcDbDatabase* m_shown = nullptr;
};

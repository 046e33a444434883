// The user-interaction driver: the one place through which modal dialogs,
// message boxes, file and folder dialogs, popup menus and beeps reach a
// user. Tests install a CScriptedDriver, batch runs a CBatchDriver.
//
// Windows belong to the UI thread (the thread that made the first window).
// Another thread posts messages (PostMessage) or sends them (SendMessage,
// carried out on the UI thread while the sender waits); a message box asked
// from another thread is answered on the UI thread. Every other window call
// from another thread is refused (logged, the call fails).
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <set>
#include <stdexcept>
#include <vector>

#include "afx/ui/commdlg.h"
#include "afx/ui/gdi.h"

class CUserInteractionDriver {
 public:
  virtual ~CUserInteractionDriver() = default;
  // Runs a modal window until pWnd->ContinueModal() is false; the driver
  // must see to it that the window ends.
  virtual void RunModalLoop(CWnd* pWnd) = 0;
  // Returns the id of the button the user pressed (IDOK, IDYES, ...).
  virtual int MessageBox(HWND hOwner, const CString& text, const CString& caption, UINT nType) = 0;
  // Returns FALSE when cancelled; otherwise fills paths.
  virtual BOOL ChooseFile(CFileDialog& dlg, std::vector<CString>& paths) = 0;
  virtual BOOL ChooseFolder(CFolderPickerDialog& dlg, CString& path) = 0;
  // Returns the chosen command id, 0 when dismissed.
  virtual UINT TrackPopupMenu(CMenu& menu, UINT nFlags, CPoint pt, CWnd* pWnd) = 0;
  virtual BOOL ChooseColor(CColorDialog& dlg, COLORREF& color) {
    (void)dlg, (void)color;
    return FALSE;
  }
  virtual void Beep(UINT nType) { (void)nType; }
  // A sound file asked to be played (PlaySound): nothing is played; the
  // base writes the request to the batch log.
  virtual void PlaySound(const CString& file, DWORD flags);
  // A programming fault found while a dialog runs (data exchange with a
  // control that does not exist): a scripted run fails, a batch run logs it
  // and cancels the dialog.
  virtual void ReportFault(CWnd* pWnd, const CString& what);
  // The PDF file a print job goes into; FALSE when cancelled.
  virtual BOOL ChoosePrintFile(CPrintDialog& dlg, CString& path) {
    (void)dlg, (void)path;
    return FALSE;
  }
  // Opens a file that this run has just written, with the program (empty:
  // the desktop's default handler). The base starts the program with an
  // argument vector, no shell, and does not wait; false when it could not.
  virtual BOOL OpenWrittenFile(const CString& path, const CString& program);
  // A pick in the drawing with a prompt: the handles of the picked objects
  // (one unless bMultiple); FALSE when the user cancelled.
  virtual BOOL PickInDrawing(const CString& prompt, BOOL bMultiple, std::vector<CString>& handles) {
    (void)prompt, (void)bMultiple, (void)handles;
    return FALSE;
  }
  // A point picked in the drawing with a prompt (world coordinates); FALSE when the user
  // cancelled.
  virtual BOOL PickPointInDrawing(const CString& prompt, double point[3]) {
    (void)prompt, (void)point;
    return FALSE;
  }
};

// Starts a program found on PATH (or named with its folder) with these
// arguments, no shell; does not wait for it. False when it cannot start.
BOOL AfxLaunchProgram(const std::vector<CString>& argv);

// The current driver; by default a process-wide batch driver.
CUserInteractionDriver* AfxGetUserInteractionDriver();
// Installs a driver (nullptr: back to the default); returns the previous one.
CUserInteractionDriver* AfxSetUserInteractionDriver(CUserInteractionDriver* pDriver);

// Installs a driver for the lifetime of the scope.
class CUserInteractionDriverScope {
 public:
  explicit CUserInteractionDriverScope(CUserInteractionDriver& driver) : m_prev(AfxSetUserInteractionDriver(&driver)) {}
  ~CUserInteractionDriverScope() { AfxSetUserInteractionDriver(m_prev); }
  CUserInteractionDriverScope(const CUserInteractionDriverScope&) = delete;
  CUserInteractionDriverScope& operator=(const CUserInteractionDriverScope&) = delete;

 private:
  CUserInteractionDriver* m_prev;
};

// The batch log: one process-wide sink for messages that a user would have
// seen (message boxes answered by the batch driver, wait and progress
// messages). stderr by default.
void AfxBatchLog(const CString& line);
// Appends to a file (UTF-8 lines); an empty path goes back to stderr.
BOOL AfxSetBatchLogFile(LPCTSTR lpszPath);
// Sends the lines to a function instead (tests); an empty function goes
// back to the file or stderr.
void AfxSetBatchLogSink(std::function<void(const CString&)> sink);

// A readable name of a window for logs and failures: kind, template id,
// caption and class.
CString AfxDescribeWindow(CWnd* pWnd);
// The name of a message-box button id ("OK", "Yes", ...).
CString AfxMessageBoxButtonName(int nID);
// The buttons of a message-box type in order, and the default one.
std::vector<int> AfxMessageBoxButtons(UINT nType);
int AfxMessageBoxDefaultButton(UINT nType);
// The class name of an object (from its run-time type).
CString AfxObjectClassName(const CObject* pObject);

// A text snapshot of a window and everything in it: one line per window
// (class, id, text, state: hidden, disabled, checked, focus), indented by
// depth, and under each control the items it describes (CWnd::DescribeItems):
// "* " marks a selected item, "- " another; a tree shows "(+)"/"(-)" for a
// closed/open item and "[x]"/"[ ]" for check boxes.
CString AfxSnapshot(CWnd* pWnd);
// The snapshot of one control of a window (found as the user's hand finds it).
CString AfxSnapshot(CWnd* pDlg, int nID);

// A picture of a window for a person reviewing it (or the batch log): the
// frame and the controls as plain boxes and texts from their rectangles and
// states, owner-drawn controls through their WM_DRAWITEM handlers, into a
// PNG or SVG file (by the extension) through the drawing backend (the 2D
// drawing library must be loaded). FALSE with the reason.
BOOL AfxSaveWindowPicture(CWnd* pWnd, LPCTSTR lpszPath, CString* pError = nullptr);
// The same picture into pixels in memory (rows top-down, 0xAARRGGBB, the
// window's size), on whole pixels as on a screen: what the screen driver
// shows of a top-level window.
BOOL AfxDrawWindowPixels(CWnd* pWnd, std::vector<std::uint32_t>& pixels, CSize& size, CString* pError = nullptr);
// The dialog base units of the face the window pictures draw text with (the
// mean letter width and the line height), as the platform takes them from
// a dialog's font; 0 x 0 without the drawing backend.
CSize AfxMeasureDialogBaseUnits();

// The driver's time: timers fall due on it, not on the clock, and both
// drivers let it pass while a dialog waits for a timer or a worker.
ULONGLONG AfxGetVirtualTime();
// Lets nMilliseconds of the driver's time pass: posted messages are handled
// and due timers fire in order. Returns the number of timer events.
int AfxRunTimers(UINT nMilliseconds);
// Handles posted messages and lets time pass until cond() is true or
// nBoundMs of the driver's time have passed (then FALSE); never hangs.
BOOL AfxWaitFor(const std::function<bool()>& cond, UINT nBoundMs);
// Records the calling thread as the UI thread (otherwise the first thread
// that makes a window is).
void AfxSetUiThread();
BOOL AfxIsUiThread();

// What a user does inside a window: each helper acts as the user's hand
// would (focus moves, notifications go to the parent). They return FALSE
// with a reason when the control is missing, hidden or disabled.
namespace AfxUser {
BOOL SetText(CWnd* pDlg, int nID, const CString& text, CString* pWhy = nullptr);
BOOL ChooseIndex(CWnd* pDlg, int nID, int nIndex, CString* pWhy = nullptr);
BOOL ChooseText(CWnd* pDlg, int nID, const CString& text, CString* pWhy = nullptr);
BOOL SetCheck(CWnd* pDlg, int nID, int nCheck, CString* pWhy = nullptr);
BOOL CheckRow(CWnd* pDlg, int nID, int nRow, BOOL bCheck, CString* pWhy = nullptr);
BOOL SelectTreeItem(CWnd* pDlg, int nID, const CString& path, CString* pWhy = nullptr);
BOOL DoubleClick(CWnd* pDlg, int nID, CString* pWhy = nullptr);
BOOL Press(CWnd* pDlg, int nID, CString* pWhy = nullptr);
BOOL Key(CWnd* pDlg, UINT nVirtKey, CString* pWhy = nullptr);
BOOL Resize(CWnd* pDlg, int cx, int cy, CString* pWhy = nullptr);
BOOL FireTimer(CWnd* pDlg, UINT_PTR nIDEvent, CString* pWhy = nullptr);
BOOL Close(CWnd* pDlg, CString* pWhy = nullptr);
// Any action, through the control's own interface (CWnd::ApplyUserAction).
BOOL Act(CWnd* pDlg, int nID, const CUserAction& action, CString* pWhy = nullptr);
}  // namespace AfxUser

// Raised by the scripted driver when the program shows something the
// script did not expect.
class CUserInteractionError : public std::runtime_error {
 public:
  explicit CUserInteractionError(const CString& what);
  CString m_strWhat;
};

// A test's user: plays a script of actions in the order the user would take
// them, records the messages shown, and fails on anything unexpected.
class CScriptedDriver : public CUserInteractionDriver {
 public:
  struct Action;
  struct MessageRecord {
    CString text;
    CString caption;
    UINT nType = 0;
    int nAnswer = 0;
  };

  CScriptedDriver();
  ~CScriptedDriver() override;

  // ---- the script, in the order the user acts
  // Inside the current modal dialog:
  CScriptedDriver& SetText(int nID, const CString& text);
  CScriptedDriver& Choose(int nID, int nIndex);           // combo, list box, list control row, tab
  CScriptedDriver& Choose(int nID, const CString& text);  // exact text, case ignored
  CScriptedDriver& Check(int nID, int nCheck = BST_CHECKED);
  CScriptedDriver& Uncheck(int nID) { return Check(nID, BST_UNCHECKED); }
  CScriptedDriver& CheckRow(int nID, int nRow, BOOL bCheck = TRUE);  // list control check boxes
  CScriptedDriver& SelectTreeItem(int nID, const CString& path);     // "Parent\\Child"
  CScriptedDriver& DoubleClick(int nID);                             // on the current item of a list
  CScriptedDriver& Press(int nID);                                   // a button (IDOK, IDCANCEL work as keys do)
  CScriptedDriver& Key(UINT nVirtKey);                               // to the focused control
  CScriptedDriver& Resize(int cx, int cy);
  CScriptedDriver& FireTimer(UINT_PTR nIDEvent);
  CScriptedDriver& Close();  // the window's close box
  // Through the control's interface (custom controls too):
  CScriptedDriver& Act(int nID, const CUserAction& action);
  CScriptedDriver& Click(int nID, int nRow, int nColumn = 0, UINT nFlags = 0);  // MK_CONTROL adds to a selection
  CScriptedDriver& DoubleClick(int nID, int nRow, int nColumn);
  CScriptedDriver& RightClick(int nID, int nRow = -1, int nColumn = 0);
  CScriptedDriver& EditCell(int nID, int nRow, int nColumn, const CString& text);
  CScriptedDriver& HeaderClick(int nID, int nColumn);
  CScriptedDriver& HeaderRightClick(int nID, int nColumn);
  CScriptedDriver& CheckCell(int nID, int nRow, int nColumn, BOOL bCheck = TRUE);  // a grid's check cell
  CScriptedDriver& Copy(int nID);                             // the selected items to the clipboard
  CScriptedDriver& Paste(int nID);                            // the clipboard at the current item
  CScriptedDriver& Type(int nID, const CString& characters);  // WM_CHAR, one per character
  CScriptedDriver& KeyTo(int nID, UINT nVirtKey);
  CScriptedDriver& Expand(int nID, const CString& path);
  CScriptedDriver& Collapse(int nID, const CString& path);
  CScriptedDriver& CheckTreeItem(int nID, const CString& path, BOOL bCheck = TRUE);
  // A click on the image of the tree item at the path (CTreeCtrl::HitTest
  // answers TVHT_ONITEMICON for it).
  CScriptedDriver& ClickTreeItemImage(int nID, const CString& path);
  CScriptedDriver& Spin(int nID, int nDelta);
  // Time: lets nMilliseconds of the driver's time pass (timers fire, posted
  // messages are handled); WaitFor does so until cond is true or the dialog
  // ends (an empty cond: until the dialog ends), failing after nBoundMs.
  CScriptedDriver& RunTimers(UINT nMilliseconds);
  CScriptedDriver& WaitFor(std::function<bool(CWnd&)> cond, const CString& description = L"a condition",
                           UINT nBoundMs = 60000);
  // The steps that follow belong to the dialog nIDTemplate (0: to any):
  // a step reached in another dialog fails.
  CScriptedDriver& In(UINT nIDTemplate);
  // Strict: every dialog that opens must be announced by ExpectDialog.
  CScriptedDriver& SetStrict(BOOL bStrict = TRUE) {
    m_bStrict = bStrict;
    return *this;
  }
  // A step of the test's own inside the current dialog.
  CScriptedDriver& Do(std::function<void(CWnd&)> fn, const CString& description = L"step");
  // The next dialog must be this one (template id or class name).
  CScriptedDriver& ExpectDialog(UINT nIDTemplate);
  CScriptedDriver& ExpectDialog(const CString& className);
  // Answers to the things that pop up:
  CScriptedDriver& Answer(int nButton, const CString& expectedTextPart = CString());
  CScriptedDriver& PickFile(const CString& path);
  CScriptedDriver& PickFiles(const std::vector<CString>& paths);
  CScriptedDriver& CancelFile();
  CScriptedDriver& PickFolder(const CString& path);
  CScriptedDriver& CancelFolder();
  CScriptedDriver& ChooseMenuItem(UINT nID);
  CScriptedDriver& ChooseMenuItem(const CString& text);
  // The same with the pointer x pixels right of the menu's left edge when it is chosen (the
  // pointer is moved there).
  CScriptedDriver& ChooseMenuItemAt(const CString& text, int x);
  CScriptedDriver& DismissMenu();
  CScriptedDriver& PickColor(COLORREF color);
  CScriptedDriver& PickPrintFile(const CString& path);  // the PDF of a print dialog
  CScriptedDriver& CancelPrint();
  // Picks in the drawing: objects by handle text, or cancel.
  CScriptedDriver& PickObject(const CString& handle) { return PickObjects({handle}); }
  CScriptedDriver& PickObjects(const std::vector<CString>& handles);
  CScriptedDriver& CancelPick();  // also cancels a point pick
  // A point picked in the drawing (world coordinates).
  CScriptedDriver& PickPoint(double x, double y, double z = 0.0);

  // ---- what happened
  const std::vector<MessageRecord>& Messages() const { return m_messages; }
  const std::vector<CString>& Log() const { return m_log; }
  int Beeps() const { return m_nBeeps; }
  size_t Remaining() const;
  // Descriptions of the actions not yet used, and the snapshot of the
  // window the script was last in.
  CString RemainingDescription() const;
  const CString& LastSnapshot() const { return m_lastSnapshot; }
  // Where failures go: by default a CUserInteractionError is thrown. A
  // handler that returns lets the driver cancel what is open.
  void SetFailureHandler(std::function<void(const CString&)> handler);

  // ---- the driver
  void RunModalLoop(CWnd* pWnd) override;
  int MessageBox(HWND hOwner, const CString& text, const CString& caption, UINT nType) override;
  BOOL ChooseFile(CFileDialog& dlg, std::vector<CString>& paths) override;
  BOOL ChooseFolder(CFolderPickerDialog& dlg, CString& path) override;
  UINT TrackPopupMenu(CMenu& menu, UINT nFlags, CPoint pt, CWnd* pWnd) override;
  BOOL ChooseColor(CColorDialog& dlg, COLORREF& color) override;
  void Beep(UINT nType) override;
  // Records the sound file asked for; nothing is played.
  void PlaySound(const CString& file, DWORD flags) override;
  const std::vector<CString>& Sounds() const { return m_sounds; }
  void ReportFault(CWnd* pWnd, const CString& what) override;
  BOOL ChoosePrintFile(CPrintDialog& dlg, CString& path) override;
  // Records the request; nothing is started.
  BOOL OpenWrittenFile(const CString& path, const CString& program) override;
  struct OpenRecord {
    CString path;
    CString program;
  };
  const std::vector<OpenRecord>& OpenedFiles() const { return m_opened; }
  BOOL PickInDrawing(const CString& prompt, BOOL bMultiple, std::vector<CString>& handles) override;
  BOOL PickPointInDrawing(const CString& prompt, double point[3]) override;

 private:
  std::vector<OpenRecord> m_opened;
  std::vector<CString> m_sounds;
  CScriptedDriver& Push(Action a);
  std::unique_ptr<Action> Pop();
  const Action* Peek() const;
  void Fail(const CString& what);
  std::deque<std::unique_ptr<Action>> m_queue;
  std::vector<MessageRecord> m_messages;
  std::vector<CString> m_log;
  int m_nBeeps = 0;
  std::function<void(const CString&)> m_onFailure;
  UINT m_nScope = 0;
  BOOL m_bStrict = FALSE;
  CString m_lastSnapshot;
};

// The user of a batch run: every message answered with its default button,
// dialogs cancelled unless accepted by id or class, preset paths given to
// the file and folder dialogs; everything written to the batch log.
class CBatchDriver : public CUserInteractionDriver {
 public:
  CBatchDriver() = default;
  // Dialogs accepted with OK (by template id or class name); all others are
  // cancelled.
  void AcceptDialog(UINT nIDTemplate) { m_acceptIds.insert(nIDTemplate); }
  void AcceptDialog(const CString& className) { m_acceptNames.insert(className); }
  // Paths given to the next file or folder dialogs, in order; without one a
  // file dialog is cancelled.
  void PresetFile(const CString& path) { m_files.push_back(path); }
  void PresetFolder(const CString& path) { m_folders.push_back(path); }
  // How long (the driver's time) a dialog may run on its timers or its
  // workers before it is accepted or cancelled.
  void SetWaitBound(UINT nMilliseconds) { m_nWaitBound = nMilliseconds; }
  // Each dialog the driver answers is drawn into this folder first
  // ("<n>-<template id>.png"), and the log names the picture.
  void SetPictureFolder(const CString& folder) { m_pictureFolder = folder; }
  // PDF paths given to the next print dialogs, in order; without one a
  // print dialog is cancelled.
  void PresetPrintFile(const CString& path) { m_printFiles.push_back(path); }

  void RunModalLoop(CWnd* pWnd) override;
  int MessageBox(HWND hOwner, const CString& text, const CString& caption, UINT nType) override;
  BOOL ChooseFile(CFileDialog& dlg, std::vector<CString>& paths) override;
  BOOL ChooseFolder(CFolderPickerDialog& dlg, CString& path) override;
  UINT TrackPopupMenu(CMenu& menu, UINT nFlags, CPoint pt, CWnd* pWnd) override;
  BOOL ChoosePrintFile(CPrintDialog& dlg, CString& path) override;
  // Logs the request; nothing is started.
  BOOL OpenWrittenFile(const CString& path, const CString& program) override;
  // A batch run has no user to pick: every pick is cancelled.
  BOOL PickInDrawing(const CString& prompt, BOOL bMultiple, std::vector<CString>& handles) override;
  BOOL PickPointInDrawing(const CString& prompt, double point[3]) override;

 private:
  std::set<UINT> m_acceptIds;
  std::set<CString> m_acceptNames;
  std::deque<CString> m_files;
  std::deque<CString> m_folders;
  UINT m_nWaitBound = 60000;
  CString m_pictureFolder;
  int m_nPictures = 0;
  std::deque<CString> m_printFiles;
};

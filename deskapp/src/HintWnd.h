// Context help: the help alias tables, the topic of the window under a
// point, the resting-mouse step that sends it to the main window, and the
// hover hint of a control.
#pragma once

#include <afx/ui/bars.h>
#include <afx/ui/tooltipmanager.h>
#include <afxwin.h>

#include <map>

constexpr UINT kMsgHelpTopic = 0x0598;
constexpr UINT kMsgHoverHint = 0x0599;
constexpr UINT_PTR kContextHelpTimer = 1998;

// The hover-hint request a window fills when asked with 0x599.
struct HoverHintRequest {
  CString label;
  CString description;
  HINSTANCE resources = nullptr;
  void* images = nullptr;
  int image = -1;
};

// The page of an alias line without a leading "./" and "html\" or "html/"
// (any case).
CString CleanAliasPage(const CString& page);

// Context-help identifiers to help topics, read from the alias files.
class HelpAliasTable {
 public:
  // Reads the alias files of the folder: the edition's own "<edition>.ali"
  // when there is one, else every "*.ali". The first topic of an identifier
  // stays; with `debug` each repeat is shown in a message box.
  void Load(const CString& folder, const CString& edition, bool debug);
  void Clear();
  bool IsEmpty() const { return m_topics.empty(); }
  bool Has(DWORD id) const { return m_topics.count(id) != 0; }
  // The topic of the identifier, else of its page (low word 0); empty for
  // none and for 0xFFFF0000.
  CString Topic(DWORD id) const;
  const CString& DefaultTopic() const { return m_default; }

 private:
  std::map<DWORD, CString> m_topics;
  CString m_default;
};

// The program's help aliases (loaded at start-up).
HelpAliasTable& ProgramHelpAliases();

// The topic of the window under the screen point: the smallest candidate
// window whose identifier is in the table; browser windows are not asked.
CString HelpTopicAt(const HelpAliasTable& table, CPoint screen, bool pageOnly = false);

// A text that is a formula (an expression, not a plain number) and its value.
bool FormulaValue(const CString& text, double& value);

class CHintWnd : public CToolTipCtrl {
 public:
  // The tool tip with the main window as parent and the 100 ms timer.
  BOOL Create(CWnd* main);
  // The step of timer 1998: after 700 ms of rest, with no button down, the
  // topic under the mouse goes to the main window (0x598).
  void ContextHelpStep();
  // Offered every message before it is dispatched.
  void HoverStep(const MSG& msg);
  const CString& HoverLabel() const { return m_label; }
  const CString& HoverDescription() const { return m_description; }
  CString LastTopic() const { return m_lastTopic; }
  const HelpAliasTable* table = &ProgramHelpAliases();
  // The icon of the hint shown (from the answering window's request): 20 x 20
  // with an image index of 0 or more, else none; drawn transparent at the
  // rectangle's top left, FALSE without an image list.
  CSize GetIconSize() const;
  BOOL OnDrawIcon(CDC* pDC, CRect rect);
  // The application's tool-tip parameters (the description width among them).
  void SetParams(const CMFCToolTipInfo& params);
  const CMFCToolTipInfo& Params() const { return m_params; }

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  afx_msg void OnPaint();
  DECLARE_MESSAGE_MAP()

 private:
  bool Show(HWND tool, const CString& label, const CString& description);
  // Shows the hint below the pointer (hides it without a label).
  void Place();
  CSize Layout(CDC& dc, CRect& label, CRect& description) const;
  CPoint m_last{-1, -1};
  int m_rest = 0;
  ULONGLONG m_shown = 0;
  bool m_everShown = false;
  CString m_label, m_description, m_lastTopic;
  HWND m_tool = nullptr;
  CImageList* m_images = nullptr;
  int m_image = -1;
  CMFCToolTipInfo m_params;
};

// The application's hint window (null before the start and after the end).
CHintWnd* ProgramHintWindow();
void StartHintWindow(CWnd* main);
void StopHintWindow();

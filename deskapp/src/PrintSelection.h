// Printing the layouts that modules register (registerPrintGroup): the
// choice for the current element, the dialog that offers it, and the
// chosen layout's pages into the PDF of the print dialog.
#pragma once

#include <afx/ui/controls.h>
#include <afx/ui/dialog.h>

#include <vector>

struct CHtPrintEntry;

// A layout that can be printed now: "<group>: <layout>".
struct PrintChoice {
  const CHtPrintEntry* entry = nullptr;
  CString label;
};
// The registered layouts of the element type that can be used now; when the
// type has none, the framework's defaults (type -1).
std::vector<PrintChoice> PrintChoices(int elementType);

// Prints the layout's pages into a PDF file; false with the reason (the
// file is then not left half-written).
bool PrintEntryToPdf(const CHtPrintEntry& entry, const CString& pdf, int& pages, CString& why);

class CDruckauswahlDlg : public CDialog {
 public:
  enum { IDD = 4103 };
  static constexpr UINT kList = 1001;
  CDruckauswahlDlg(CWnd* parent, std::vector<PrintChoice> choices);
  // The layout chosen with OK (null: none).
  const CHtPrintEntry* m_chosen = nullptr;

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  afx_msg void OnDoubleClick() { OnOK(); }
  DECLARE_MESSAGE_MAP()

 private:
  std::vector<PrintChoice> m_choices;
  CListBox m_list;
};

constexpr UINT kCmdPrintLayouts = 57609;
// Command 57609 when no view prints itself: the layouts of the current
// element, the chosen one into the PDF of the print dialog. Without layouts a
// message says so. False when nothing was printed.
bool PrintRegisteredLayout(CWnd* parent);

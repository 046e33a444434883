// The element data dialog of "Suchen && Ersetzen": a text searched in the
// names and short texts of an element and everything below it, and replaced.
#pragma once

#include <corebase/DialogExt.h>

#include <vector>

class CProElement;

class CEdmDialog : public CDialogExt {
 public:
  enum { IDD = 4041 };
  static constexpr UINT kSearch = 1001, kReplace = 1002, kMatchCase = 1003, kFound = 1004, kFind = 1005,
                        kReplaceAll = 1006, kCount = 1007;
  CEdmDialog(CProElement& root, CWnd* parent = nullptr);
  // Texts replaced while the dialog was open.
  int Replaced() const { return m_replaced; }

  // One text that holds the searched text: the element and whether it is its
  // name (else its short text).
  struct Hit {
    CProElement* element;
    bool name;
  };
  // The hits below and at `root`, depth first in the tree's order; an empty
  // search finds nothing.
  static std::vector<Hit> Find(CProElement& root, const CString& text, bool matchCase);
  // Replaces every occurrence in the hit's text; the number replaced.
  static int Replace(const Hit& hit, const CString& text, const CString& with, bool matchCase);

 protected:
  BOOL OnInitDialog() override;
  afx_msg void OnFind();
  afx_msg void OnReplaceAll();
  DECLARE_MESSAGE_MAP()

 private:
  void Search();
  CProElement& m_root;
  std::vector<Hit> m_hits;
  int m_replaced = 0;
};

// The dialog over the element; true when a text was replaced.
bool showEdmDialog(CWnd* parent, CProElement& element);

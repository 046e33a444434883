// The template chooser of a new project: the project templates of the data
// folder, listed by their project names.
#pragma once

#include <afx/ui/controls.h>
#include <afx/ui/dialog.h>

#include <vector>

class CVorlagenDlg : public CDialog {
 public:
  enum { IDD = 4005 };
  static constexpr UINT kList = 1060;
  explicit CVorlagenDlg(CWnd* pParent = nullptr);

  // The templates found: display name and path, in the folder's order.
  struct Entry {
    CString name, path;
  };
  // The folder of the templates (ends with a backslash) and the default
  // template in it.
  static CString TemplateFolder();
  static CString DefaultTemplate(const CString& extension);
  static std::vector<Entry> FindTemplates(const CString& extension);
  // Chooses a template for a new project: with fewer than two nothing is
  // asked and the path is empty; false when the user cancelled.
  static bool Choose(CWnd* parent, const CString& extension, CString& path);

  // The path chosen (empty: none).
  CString m_chosen;
  // The choice made on its own (the edition's), without waiting.
  bool m_autoChoice = false;
  CString m_extension;

 protected:
  BOOL OnInitDialog() override;
  afx_msg void OnSelChange();
  afx_msg void OnDoubleClick();
  DECLARE_MESSAGE_MAP()

 private:
  CListBox m_list;
  std::vector<Entry> m_entries;
};

// Editor of a project's preliminary remarks. Text blocks offered for
// insertion come from a remarks file ("Remarks.infx"): a text file (UTF-16LE
// with BOM or UTF-8) of blocks, each starting with a line "[Title]"; the lines
// up to the next title are the block's text. Lines before the first title and
// lines starting with ';' are ignored.
#pragma once

#include "corebase/DialogExt.h"

#include <vector>

class CDlgRemarks : public CDialogExt {
  DECLARE_DYNAMIC(CDlgRemarks)
 public:
  enum {
    IDD = 31100,
    IDC_REMARKS_TEXT = 31101,
    IDC_REMARKS_BLOCKS = 31102,
    IDC_REMARKS_INSERT = 31103,
  };
  struct Block {
    CString title;
    CString text;
  };

  explicit CDlgRemarks(CWnd* pParent = nullptr);

  // Edits `text` with the blocks of the remarks file; returns non-zero when
  // the user confirmed (text then holds the edited text), 0 otherwise (text
  // unchanged).
  INT_PTR DoModal(LPCTSTR lpszRemarksFile, CString& text);
  INT_PTR DoModal() override;

  // The blocks of a remarks file; false when it cannot be read.
  static bool ReadBlocks(LPCTSTR lpszPath, std::vector<Block>& blocks);

  CString m_strText;
  CString m_strFile;

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  afx_msg void OnInsert();
  afx_msg void OnBlockDblClk();

  std::vector<Block> m_blocks;
  DECLARE_MESSAGE_MAP()
};

// Edits the properties of one symbol of a symbol file. In a supplied
// (support) file outside master mode the symbol is locked: the changes go
// to the user's settings and to every loaded symbol of the same block.
#pragma once

#include <afxwin.h>

#include "VexaroPlanungUI/PlanungExport.h"
#include "corebase/DialogExt.h"

class CNode;
class CSymbolFile;

class PLANUNG_API CDlgSymbolProperties : public CDialogExt {
 public:
  enum {
    IDD = 3078,
    IDC_OSNAP_CURRENT = 1980,
    IDC_OSNAP_NEAREST = 1986,
    IDC_OSNAP_END = 1984,
    IDC_OSNAP_MID = 1985,
    IDC_OSNAP_INTERSECTION = 1988,
    IDC_OSNAP_NODE = 2000,
    IDC_CALC = 1973,
    IDC_BLOCK = 1974,
    IDC_BLOCK_BROWSE = 1975,
    IDC_SLIDE = 1976,
    IDC_SLIDE_BROWSE = 1977,
    IDC_INFO = 1978,
    IDC_TEXT = 1979,
    IDC_ASK_ATTRIBUTES = 1981,
    IDC_ASK_ROTATION = 1982,
    IDC_ADJUST_LAYER = 1983,
    IDC_NO_Z = 1987,
    IDC_SYMBOL_FACTOR = 1989,
    IDC_EXPLODE = 1990,
    IDC_ASK_SIZE = 1991,
    IDC_SECOND_BLOCK = 1992,
    IDC_PAIR = 1993,
    IDC_SECOND_BROWSE = 1994,
    IDC_ATTR1 = 1995,
    IDC_ATTR2 = 1996,
    IDC_ABBREVIATION = 1997,
    IDC_CREATE_BLOCK = 1998,
    IDC_CREATE_SLIDE = 1972,
    IDC_COMMAND = 2001,
    IDC_MEDIUM = 2003,
    IDC_LAYER_COMPONENT = 2049,
  };

  explicit CDlgSymbolProperties(CWnd* pParent = nullptr);
  void SetData(CSymbolFile* file, CNode* node);
  INT_PTR DoModal() override;
  // The symbol belongs to the supplied files (changes go to the user file).
  bool IsLocked() const;

  CSymbolFile* symbolFile = nullptr;
  CNode* symbolNode = nullptr;
  int modified = 0;
  int ridazoMode = 0;

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  afx_msg void OnEditChange(UINT nID);
  afx_msg void OnFlagClicked(UINT nID);
  afx_msg void OnOsnapCurrent();
  afx_msg void OnOsnapBit(UINT nID);
  afx_msg void OnSymbolFactor();
  afx_msg void OnAskSize();
  afx_msg void OnExplode();
  afx_msg void OnPair();
  afx_msg void OnBrowse(UINT nID);
  afx_msg void OnCreateBlock();
  afx_msg void OnCreateSlide();
  DECLARE_MESSAGE_MAP()

 private:
  void ApplyPairRule();
  void StoreText(const wchar_t* name, const CString& value);
  void StoreInt(const wchar_t* name, int value);
  CString Folder(const wchar_t* sub) const;
  // A name taken in the folder, with the extension when it has none.
  CString FullPath(const CString& name, const wchar_t* sub, const wchar_t* ext) const;
  CString Text(int id) const;
  bool Checked(int id) const { return IsDlgButtonChecked(id) == BST_CHECKED; }
  bool m_filling = false;
};

// The component definition: for a component drawn as a block, the data set and the
// technical-data record (by name or number) that fit its block, and the component's name; the
// chosen record's values in the info dialog.
#pragma once

#include <corebase/DialogExt.h>

class vxNetBauteil;
class vxNetTecData;

class CTWBauteilDefDialog : public CDialogExt {
 public:
  enum : UINT {
    IDD = 20141,
    IDC_INFO = 21084,
    IDC_DATASETS = 21085,
    IDC_NAMES = 21086,
    IDC_NUMBERS = 21087,
    IDC_NAME = 21088,
    IDC_HELP_BUTTON = 9
  };

  explicit CTWBauteilDefDialog(CWnd* parent = nullptr);
  void setBauteil(vxNetBauteil* component) { m_bauteil = component; }
  // The component's insert name or technical-data id, upper-cased, every "_ISO" removed.
  static CString BlockKey(const vxNetBauteil& component);
  // The entry of the list whose text is the number; else the first that begins with it; -1.
  static int FindNumber(const CStringArray& numbers, const CString& number);

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  afx_msg void OnDataSetChosen();
  afx_msg void OnNameChosen();
  afx_msg void OnNumberChosen();
  afx_msg void OnNameEdited();
  afx_msg void OnInfo();
  afx_msg void OnHelpButton();
  DECLARE_MESSAGE_MAP()

 private:
  CListBox* list(UINT id) const { return static_cast<CListBox*>(GetDlgItem(id)); }
  CString selectedText(UINT id) const;
  // The data set's fitting records into the names and numbers lists.
  void fillRecords(const CString& dataSet);
  // The record of the selected data set and number; null when there is none.
  vxNetTecData* selectedRecord() const;
  void showValues();

  vxNetBauteil* m_bauteil = nullptr;
  CString m_blockKey;
  CString m_name;
};

class CBauteilInfoDialog : public CDialogExt {
 public:
  enum : UINT { IDD = 20142, IDC_LIST = 21089 };

  CBauteilInfoDialog(CWnd* parent, const CString& caption, vxNetTecData* record);
  // The lines "label prefix\tvalue unit" of the record's shown attributes.
  static CStringArray Lines(vxNetTecData& record);

 protected:
  BOOL OnInitDialog() override;

 private:
  CString m_caption;
  vxNetTecData* m_record;
};

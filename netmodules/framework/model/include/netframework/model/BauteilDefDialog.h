// The component definition the modules share: for a component drawn as a block, the data set and
// the technical-data record (by name or number) that fit its block, and the component's name; the
// chosen record's values in the info dialog. Compiled into a module against its own model
// (vx_use_netframework_bauteildef); each module gives its template ids, help topics and block-name
// module.
#pragma once

#include <corebase/DialogExt.h>
#include <netcommon/CADWrapper.h>

class vxNetBauteil;
class vxNetTecData;

struct BauteilDefOptions {
  UINT templateId = 0;                                               // the definition dialog
  UINT infoTemplateId = 0;                                           // the info dialog
  CADWrapper::enModuletype module = CADWrapper::MODULE_TRINKWASSER;  // of the block-name mapping
  DWORD help = 0, helpButton = 0, infoHelp = 0;
  // A data-set name that is empty or begins with "Standard" (any case) becomes this one, when set.
  CString standardDataSet;
  // OK names the component by the record's designation key when the name shown is its
  // translation; otherwise a name equal to the designation is not stored.
  bool nameByDesignationKey = false;
};

class CBauteilDefDialog : public CDialogExt {
 public:
  enum : UINT {
    IDC_INFO = 21084,
    IDC_DATASETS = 21085,
    IDC_NAMES = 21086,
    IDC_NUMBERS = 21087,
    IDC_NAME = 21088,
    IDC_HELP_BUTTON = 9
  };

  CBauteilDefDialog(const BauteilDefOptions& options, CWnd* parent);
  void setBauteil(vxNetBauteil* component) { m_bauteil = component; }
  const BauteilDefOptions& options() const { return m_options; }
  // The component's insert name (its block name when the mapping gives a record reference),
  // upper-cased, every "_ISO" removed.
  static CString BlockKey(const vxNetBauteil& component, CADWrapper::enModuletype module);
  // The entry of the list whose text is the number; else the first that begins with it; -1.
  static int FindNumber(const CStringArray& numbers, const CString& number);

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  // After the record reached the component and its records were written: the module's own step.
  virtual void afterDefined(vxNetBauteil& component) { (void)component; }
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

  BauteilDefOptions m_options;
  vxNetBauteil* m_bauteil = nullptr;
  CString m_blockKey;
  CString m_name;
};

class CBauteilInfoDialog : public CDialogExt {
 public:
  enum : UINT { IDC_LIST = 21089 };

  CBauteilInfoDialog(UINT templateId, DWORD help, CWnd* parent, const CString& caption, vxNetTecData* record);
  // The lines "label prefix\tvalue unit" of the record's shown attributes.
  static CStringArray Lines(vxNetTecData& record);

 protected:
  BOOL OnInitDialog() override;

 private:
  DWORD m_help;
  CString m_caption;
  vxNetTecData* m_record;
};

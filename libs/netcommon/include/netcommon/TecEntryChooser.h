// The dialog "Klassifizierung": the user picks one technical-data record of
// a catalogue by file, group, subgroup and description, narrowed by a
// wildcard filter on the description.
#pragma once

#include "afx/string.h"
#include "corebase/DialogExt.h"
#include "netcommon/NetcommonExport.h"

class TecUtils;
struct TecInfo;

class NETCOMMON_API CTecEntryChooser : public CDialogExt {
 public:
  enum {
    IDD = 3048,
    IDC_FILES = 1312,
    IDC_GROUPS = 1315,
    IDC_SUBGROUPS = 1314,
    IDC_ENTRIES = 1311,
    IDC_FILTER = 1318,
    IDC_ENTRY_LABEL = 1319,
    IDC_INFO = 1320,
    IDC_NOTE = 1321,
    IDC_INFO_LABEL = 1322,
  };

  CTecEntryChooser(TecUtils* catalogue, TecInfo* initial, CWnd* parent = nullptr);

  // The chosen record after IDOK; null until then.
  TecInfo* selectedEntry = nullptr;

  // The "all" entry of the lists.
  static CString AllText();

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;

  void fillFiles();
  void fillGroups(const CString& file);
  void fillSubgroups(const CString& file, const CString& group);
  void fillEntries(const CString& file, const CString& group, const CString& subgroup, const CString& filter);
  void refreshEntries();

  afx_msg void OnFileChanged();
  afx_msg void OnGroupChanged();
  afx_msg void OnSubgroupChanged();
  afx_msg void OnFilterChanged();
  afx_msg void OnEntryChanged();
  afx_msg void OnEntryDoubleClick();
  DECLARE_MESSAGE_MAP()

 private:
  CString selectedText(int id) const;
  bool matches(const TecInfo& record, const CString& file, const CString& group, const CString& subgroup) const;

  TecUtils* m_catalogue;
  TecInfo* m_initial;
  bool m_initialising = false;
};

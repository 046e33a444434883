// The insulation table's dialog: one grid row per entry (row 0 the fixed "*" entry), keys handed
// out for new rows, the keys assigned to the pipes of picked sections and queried from a picked
// one, table files saved and loaded.
#pragma once

#include <afx/ui/controls.h>
#include <corebase/DialogExt.h>
#include <gridlib/VxGridCtrl.h>

#include "drainnet/DaemmungTabelle.h"

class CDaemmungDlg : public CDialogExt {
  DECLARE_DYNAMIC(CDaemmungDlg)
 public:
  enum { IDD = 3026, IDC_GRID = 1413, IDC_FILTER = 1414, IDC_HINT = 1293, IDC_FILTER_LABEL = 1415 };
  enum { IDC_QUERY = 1008, IDC_ASSIGN = 1466, IDC_CATALOGUE = 1412, IDC_SAVE = 1373, IDC_LOAD = 1243 };
  enum { kHelpTopic = 0x27210000 };
  // Grid columns.
  enum { kKey, kApplication, kChoice, kIgnore, kThickness, kLambda, kHersteller, kGruppe, kProdukt, kReihe };

  CDaemmungDlg(CWnd* parent, DaemmungTabelle* table);

  // The in-use flag of every entry whose key a pipe of the captured network carries.
  void markUsedEntries();
  DaemmungTabellenEintrag* entryAt(int row) const;
  bool isModified() const { return m_modified; }
  const CString& lastFile() const { return m_lastFile; }
  CVxGridCtrl& grid() { return m_grid; }

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  afx_msg void OnAssign();
  afx_msg void OnQuery();
  afx_msg void OnCatalogue();
  afx_msg void OnSave();
  afx_msg void OnLoad();
  afx_msg void OnHelpButton();
  DECLARE_MESSAGE_MAP()

 private:
  void cellValue(VXGRIDNOTIFY& nm) const;
  bool editCell(VXGRIDNOTIFY& nm);
  bool insertRow(int row);
  bool deleteRow(int row);
  void rowChanged(int row);
  CString defaultFile() const;
  CString fileFilter() const;
  void changed();

  CVxGridCtrl m_grid;
  CComboBox m_filter;
  DaemmungTabelle* m_table;
  CString m_lastFile;
  CString m_numberVariable;
  bool m_modified = false;
  bool m_inDelete = false;
};

// The drainage form: the rule-set key "EN12056".
class CDaemmung12056Dlg : public CDaemmungDlg {
  DECLARE_DYNAMIC(CDaemmung12056Dlg)
 public:
  CDaemmung12056Dlg(CWnd* parent, DaemmungTabelle* table);
};

// The module's insulation table (its first entry the fixed "*" entry once prepared).
DaemmungTabelle& GetAwDaemmungTabelle();
// The table's entries as the pipes look their insulation up by key.
void PublishAwDaemmungen(const DaemmungTabelle& table);
// The insulation command: the table prepared, the dialog shown, stored after OK. The result.
INT_PTR EditDaemmung(CWnd* parent);

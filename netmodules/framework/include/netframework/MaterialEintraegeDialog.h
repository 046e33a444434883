// The dialog "Material-Einstellungen": the module's pipe-material entries in
// a grid, their pipe systems and insulations chosen, ".lme" files, and the
// assignment of an entry to pipe sections picked in the drawing.
#pragma once

#include <corebase/DialogExt.h>
#include <gridlib/VxGridCtrl.h>

class LeitungsMaterialEintrag;
class vxNetTeilstrecke;  // the module's pipe section; the framework only passes it on
class vxUnitSetting;

// What the pipe-system selection is asked with.
struct PipeSystemSelectOptions {
  bool rigid = true;         // true: the rigid system, false: the flexible one
  int extraBits = 0;         // added to the editor's mode
  bool catalogFlag = false;  // the module's catalogue flag: adds 1024
  vxUnitSetting* diameter = nullptr;
  vxUnitSetting* roughness = nullptr;
  vxUnitSetting* nominal = nullptr;
  CString defaultRigid;
  CString defaultFlexible;
};

// The medium-independent dialog; a network module supplies the operations
// that reach its network model.
class CLeitungsMaterialEinträgeDialog : public CDialogExt {
  DECLARE_DYNAMIC(CLeitungsMaterialEinträgeDialog)
 public:
  enum { IDD = 27135, IDC_GRID = 2015, IDC_ASSIGN = 2016, IDC_REMOVE = 2017, IDC_QUERY = 2018 };
  enum { IDC_VISUAL = 2019, IDC_OPEN = 2020, IDC_SAVE = 2021 };
  // Grid columns.
  enum { kName, kRigid, kFlexible, kInsulation, kIgnore, kThickness, kLambda, kId };

  explicit CLeitungsMaterialEinträgeDialog(CWnd* parent = nullptr);

  int m_modified = 0;
  int m_mode = 0;               // 1: the buttons 2016 to 2019 are hidden
  int m_resetFilterId = 10000;  // the filter entry that resets the pipes' own settings

  // ---- what the module supplies
  virtual int isNetworkReady() = 0;
  virtual int getEntryIdOfObject(const CString& handle) = 0;
  virtual void showVisualisation(const CString& key) = 0;
  virtual void assignEntryToSection(vxNetTeilstrecke* section, int entryId, int resetLocal) = 0;
  virtual int isEntryInUse(LeitungsMaterialEintrag* entry) = 0;
  virtual int selectPipeSystem(LeitungsMaterialEintrag* entry, const PipeSystemSelectOptions& options);
  virtual int selectInsulation(LeitungsMaterialEintrag* entry);
  // The module's model steps of assignment and removal: the section of a
  // picked object that passes the medium filter (-1: none; pipesOnly: the
  // object must be a pipe), the components written back, the network layers
  // to select on, and the network state lowered to "captured".
  virtual vxNetTeilstrecke* findSection(const CString& handle, int filterId, bool pipesOnly) = 0;
  virtual void saveComponents(bool withProgress) = 0;
  virtual void getNetworkLayers(CStringList& layers) = 0;
  virtual void lowerNetworkState() = 0;

  // The name of a row inserted below an entry of this name.
  static CString nextName(const CString& above);
  // Where the last ".lme" file is kept per user (registry), and the path the
  // file dialogs start from.
  static CString lastFileValueName();
  static CString lastFile();

 protected:
  // The insulation editor on the entry's insulation with the unit settings
  // of diameter, thickness and conductivity (each may be null); on OK the
  // entry follows its series again. The editor's result.
  int editInsulation(LeitungsMaterialEintrag* entry, vxUnitSetting* diameter, vxUnitSetting* thickness,
                     vxUnitSetting* lambda);

  BOOL OnInitDialog() override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  BOOL PreTranslateMessage(MSG* pMsg) override;
  void OnOK() override;
  void OnCancel() override;
  afx_msg void OnAssign();
  afx_msg void OnRemove();
  afx_msg void OnQuery();
  afx_msg void OnVisual();
  afx_msg void OnOpenFile();
  afx_msg void OnSaveFile();
  DECLARE_MESSAGE_MAP()

 private:
  void setupGrid();
  LeitungsMaterialEintrag* entryAt(int row) const;
  void cellValue(VXGRIDNOTIFY& nm) const;
  void cellEdit(VXGRIDNOTIFY& nm);
  void runSelection(int row, int col);
  void resetCell(int row, int col);
  void insertRow(int row);
  void deleteRow(int row);
  void leaveRow(int row);
  bool networkLayers(CStringList& layers);
  int selectedRow() const;

  CVxGridCtrl m_grid;
};

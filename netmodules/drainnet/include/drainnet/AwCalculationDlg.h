// The drainage calculation dialog: the installation choice, the lists of flow paths, pipe sections
// and a third list (the components of a siphonic section, the ventilation sections of a gravity
// one), the calculation with its results, reports, labels and colours, the 3D pipes and the block
// insertion, the search, show and edit tools and the edits in the lists' cells. OK writes the
// results into the components; Cancel puts every element's records back as they were.
#pragma once

#include <afxwin.h>
#include <netframework/model/NetCalculationDlg.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "netmodel/vxNetTeilstrecke.h"

class CElementSnapshot;
using AwSectionSettingsCopy = AwSectionSettings;
class vxAWCalculationDlg : public vxNetCalculationDlg {
 public:
  enum : UINT {
    IDD = 30055,
    IDC_GLEICHGEWICHT = 1009,
    IDC_TS_SETTINGS = 1029,
    IDC_LU_FIX = 1036,
    IDC_SPLIT = 1037,
    IDC_LU_EDIT_DRAWING = 1039,
    IDC_ZENTRAL = 1044,
    IDC_MARK_MARGIN = 1055,
    IDC_EXZENTRISCH = 1157,
    IDC_RECHNEN = 1352,
    IDC_HOST = 1535,
  };
  // The colour table handed to every list: white, light green, light red, orange.
  static constexpr COLORREF kColors[4] = {RGB(255, 255, 255), RGB(150, 255, 140), RGB(255, 150, 140), RGB(255, 128, 0)};

  explicit vxAWCalculationDlg(CWnd* parent);
  ~vxAWCalculationDlg() override;

  // The list mode; the third list (kComponentsOnly) holds the components of a siphonic
  // installation, the ventilation sections of a gravity one.
  int getViewState() const { return m_listMode; }
  int getColumnMode() const { return m_columnMode; }
  bool isSiphonicMode() const;
  vxNetTeilstrecke* getCurrentLuTeilstrecke() const { return m_luTeilstrecke; }
  // After a block insertion (the dialog's result 1037): the start component of the current flow
  // path and the inserted block reference.
  const CString& getStartBauteilId() const { return m_startId; }
  const CString& getBlockRefId() const { return m_blockRefId; }
  // The component the dialog shows first when it opens (its flow path, section, installation);
  // without one, or when no installation holds it, the first flow path of the current installation.
  void setBauteilOnOpen(const CString& id) { m_openAt = id; }

  // Select-and-show: the four current objects made consistent, the lists redrawn with their rows,
  // the installation combo refilled.
  void SelectItems(vxNetAnlage* installation, vxNetFliessweg* path, vxNetTeilstrecke* section,
                   vxNetBauteil* component) override;
  // The locate operations of the report list and the tools.
  void LocateBauteilByNumber(int number);
  void LocateTeilstreckeByNumber(int number);
  void LocateFliesswegByNumber(int number);

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  BOOL PreTranslateMessage(MSG* pMsg) override;
  void OnOK() override;
  void OnCancel() override;
  UINT TextNumberBase() const override;
  void OnListModeApplied() override { UpdateModeControls(); }
  void OnListToggled(int ownMode) override;
  void SearchInList(int group) override;
  void ToggleDimensionFix() override { FixOrRelease(false); }

  afx_msg void OnHelpButton();
  afx_msg void OnHostButton();
  afx_msg void OnAnlageChanged();
  afx_msg void OnCalculateButton();
  afx_msg void OnShowResult();
  afx_msg void OnShowReports();
  afx_msg void OnLabel();
  afx_msg void OnUpdateLabels();
  afx_msg void OnVisualize();
  afx_msg void OnHydraulicBalance();
  afx_msg void OnEccentric();
  afx_msg void OnCentralComponent();
  afx_msg void OnShowFliessweg();
  afx_msg void OnShowTeilstrecke();
  afx_msg void OnShowThird();
  afx_msg void OnEditFliessweg();
  afx_msg void OnEditTeilstreckeButton();
  afx_msg void OnEditThird();
  afx_msg void OnEditSectionsInDrawing();
  afx_msg void OnEditBauteileInDrawing();
  afx_msg void OnSectionSettings();
  afx_msg void OnFixVentSections() { FixOrRelease(true); }
  afx_msg void OnSplit();
  DECLARE_MESSAGE_MAP()

 private:
  // ---- shell (AwCalculationDlg.cpp)
  void UpdateModeControls();
  void LayoutControls() override;
  void MarkReportButton();
  void RefillAnlagenCombo();
  // The calculation of "Rechnen", the balance box and the label update.
  void RunCalculation();
  void RecomputeEccentricState();
  // The 1535 action; true when the dialog may close.
  bool RunHostAction();
  // Fixing or releasing the nominal sizes of the sections (1022: the installation's, 1036: the
  // network's ventilation sections).
  void FixOrRelease(bool vent);
  void StoreWindowState();

  // ---- lists (AwCalculationLists.cpp)
  void SetupColumns();
  vxNetFliessweg* PathAt(int row) const;
  vxNetTeilstrecke* SectionAt(int row) const;
  vxNetTeilstrecke* VentAt(int row) const;
  vxNetBauteil* ComponentAt(int row) const;
  bool GetFliesswegCell(VXGRIDNOTIFY& nm) override;
  bool GetTeilstreckeCell(VXGRIDNOTIFY& nm) override;
  bool GetBauteilCell(VXGRIDNOTIFY& nm) override;
  bool GetFliesswegTip(VXGRIDNOTIFY& nm) override;
  bool GetTeilstreckeTip(VXGRIDNOTIFY& nm) override;
  bool GetBauteilTip(VXGRIDNOTIFY& nm) override;
  void OnFliesswegSelected(int row) override;
  void OnTeilstreckeSelected(int row) override;
  void OnBauteilSelected(int row) override;
  void OnFliesswegDblClick(int row) override;
  void OnTeilstreckeDblClick(int row) override;
  void OnBauteilDblClick(int row) override;
  // The edits of a cell; true when the edit belonged to the list (then select-and-show).
  bool SetFliesswegCell(VXGRIDNOTIFY&) override { return false; }
  bool SetTeilstreckeCell(VXGRIDNOTIFY& nm) override;
  bool SetBauteilCell(VXGRIDNOTIFY& nm) override;
  bool EditSectionCell(VXGRIDNOTIFY& nm);
  bool EditVentCell(VXGRIDNOTIFY& nm);
  void SelectCurrentRows();

  // ---- tools (AwCalculationTools.cpp)
  void SearchFliessweg();
  void SearchTeilstrecke();
  void SearchThird();
  // Locate the component by identifier: sets the current component, section, flow path and
  // installation; false when no installation holds it.
  bool LocateBauteilById(const CString& id);
  void EditSection(vxNetTeilstrecke* section);
  void EditComponent(vxNetBauteil* component, CWnd* parent);

  int m_columnMode = -1;
  int m_eccentric = 0;
  int m_balance = 0;
  vxNetTeilstrecke* m_luTeilstrecke = nullptr;  // not owned
  CString m_startId, m_blockRefId, m_openAt;
  std::vector<COLORREF> m_colorTable;
  // The records of every section's components as they were at opening, and what the sections
  // and components held by hand, for Cancel.
  std::unique_ptr<CElementSnapshot> m_opening;
  struct SectionAtOpening {
    vxNetTeilstrecke* section;
    AwSectionSettingsCopy settings;
    uint16_t fixedDn;
  };
  struct ComponentAtOpening {
    vxNetBauteil* component;
    uint16_t fixedDn;
    double fixedLength;  // 0: none
    double fixedHeight;  // -FLT_MAX: none
  };
  std::vector<SectionAtOpening> m_sectionsAtOpening;
  std::vector<ComponentAtOpening> m_componentsAtOpening;
  // The choice texts of the lists, made once per dialog (the DN lists per dimension table).
  const CString& DnChoices(const vxNetTeilstrecke* section);
  std::unordered_map<const void*, CString> m_dnChoices;
  CString m_typeChoices, m_ventChoices;
  int m_initialAvailable = 0;
  bool m_hostPressed = false;
};

// The network text of the 3D pipes: "NET" with a "BT" per component (its "ID", an "ANS" per
// connection record with "POS" x:y:z in "%.10f", and where the connected component lies in a
// section its "CON_ID", "DN" and a connected pipe's insulation), written with ':'.
CString BuildAwNetworkText(const CArray<vxNetBauteil*, vxNetBauteil*>& components);
// The insulation text of a pipe: "INS" / "BT" with "ID", "ISO_THICKNESS_M", "ISO_LAMBDA_W/MK" and
// "ISO_NAME" ("-" when empty); empty for no pipe.
CString BuildAwInsulationText(const vxNetBauteil* pipe);
// The calculation command's dialog over the parent (the CAD main window when none); its result.
// After a block insertion (1037) the network is captured and calculated again and the dialog
// opens anew at the flow path of the same start component; 1037 when that capture fails.
INT_PTR RunAwCalculationDialog(CWnd* parent);
// The roof area or gutter of the drawing element in the captured network: the network's own, or
// null when the element is a roof element the network does not hold or no roof element at all;
// `isRoof` (when given) tells whether the element is a roof element.
class CDachflaeche;
CDachflaeche* FindAwRoofElement(const CString& id, bool* isRoof);

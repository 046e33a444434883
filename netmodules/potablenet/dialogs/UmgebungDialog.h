// The room book dialog: the four lists of places edited in a grid, one tab
// per list, the pipe-material entry of each, the ambient file.
#pragma once

#include <corebase/DialogExt.h>
#include <gridlib/VxGridCtrl.h>

#include <memory>

#include "netmodel/RaumBuchDialog.h"

class CDesktopButton;
class UmgebungOrtEintrag;

class CUmgebungDialog : public CDialogExt, public CRaumBuchAuswahl {
 public:
  enum : UINT {
    IDD = 30068,
    IDC_HELP_BUTTON = 9,
    IDC_EDIT_ROOM_BOOK = 21152,
    IDC_ASSIGN = 21156,
    IDC_PLACE_TEXT = 21151,
    IDC_DELETE_ASSIGNMENTS = 8586,
    IDC_TEXT_INFO = 1451,
    IDC_TABS = 21154,
    IDC_LOAD = 21231,
    IDC_SAVE = 21232,
    IDC_MATERIAL_ENTRIES = 30138,
    IDC_GRID = 30124,
    IDC_HOT_AMBIENT = 21013,
    IDC_COLD_AMBIENT = 21014,
    IDC_HOT_LABEL = 30420,
    IDC_COLD_LABEL = 30417,
    IDC_STANDARD_INSULATION = 21158,
    IDC_INSULATION_TEXT = 30422,
    IDC_VISUALISATION = 30137,
  };
  static constexpr UINT kHelpTopic = 533200896;

  explicit CUmgebungDialog(CWnd* parent = nullptr);
  ~CUmgebungDialog() override;

  CVxGridCtrl& grid() { return m_grid; }
  int currentList() const { return m_list; }
  int getSelectedRaumIndex() const override;

  // The ambient file, as the buttons read and write it.
  bool loadUmgebungFile(const CString& path, bool overwrite);
  bool saveUmgebungFile(const CString& path);

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnOK() override;
  afx_msg LRESULT OnRefresh(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  void onTabChanged();
  void onValue(VXGRIDNOTIFY& nm);
  void onChoices(VXGRIDNOTIFY& nm);
  void onEditEnd(VXGRIDNOTIFY& nm);
  void onInsertRow(VXGRIDNOTIFY& nm);
  void onDeleteRow(VXGRIDNOTIFY& nm);
  void updateRoomBookButton();
  void assignToSelection();
  // The current row's entry when it has a name; null otherwise.
  const UmgebungOrtEintrag* currentNamedEntry() const;
  // The current row's name as a text on the module's text layer, placed by the user.
  void placeNameAsText();
  // "Zuweisen <" disabled; "Beschriften <" hidden in the Revit host, disabled otherwise.
  void resetRowButtons();
  // Mode 1 clears the places of the selected components' sections, 2 their pipes' material
  // entries, 3 both.
  void deleteAssignments(int mode);
  // Picks components until cancelled and shows what each one's section was given.
  void showSectionInfo();
  CString defaultFilePath() const;
  // The two global ambient temperatures into the module settings.
  void takeAmbientTemperatures();
  void refreshInsulationText();
  void editStandardInsulation();
  void showVisualisation();

  CVxGridCtrl m_grid;
  double m_hotAmbient = 10.0, m_coldAmbient = 25.0;  // °C
  std::unique_ptr<CDesktopButton> m_buttons[3];
  int m_list = 0;
  int m_fileVersion = 0;
};

// Adds `delta` to every section location index of the list (0 to 2) that is
// at least `firstIndex` (1-based) and saves the records of the sections
// changed, in one project transaction; the number of sections changed.
int RenumberSectionLocations(int list, int32_t firstIndex, int delta);

// What a pipe section was given: its strand, storey and room, the ambient temperatures of its pipes
// (°C, 0 not set), the pipe-material entry, the pipe's material and insulation.
class CTsInfoDlg : public CDialogExt {
 public:
  enum : UINT {
    IDD = 30070,
    IDC_STRAND = 21164,
    IDC_STOREY = 21165,
    IDC_ROOM = 21166,
    IDC_TEMPERATURES = 30037,
    IDC_PIPE = 30038,
    IDC_INSULATION = 30039,
    IDC_MATERIAL_ENTRY = 30040
  };
  explicit CTsInfoDlg(CWnd* parent = nullptr);
  // "PWC: x / PWH: y" of the temperatures above 0, one of them alone, or empty.
  CString temperatureLine() const;

  CString strand, storey, room;
  double coldCelsius = 0.0, hotCelsius = 0.0;
  CString materialEntry, pipe, insulation;

 protected:
  BOOL OnInitDialog() override;
};

// The consumer article sets of the gas catalogue: per pipe system, consumer group, installation
// kind and connection position the article set the catalogue names, its quantities, added and
// deleted articles and alternatives; written into the catalogue on OK only.
#pragma once

#include <list>
#include <vector>

#include <corebase/DialogExt.h>
#include <corebase/ImageWnd.h>
#include <gridlib/VxGridCtrl.h>
#include <matdb/ArtikelSet.h>

class CGasArtDlg : public CDialogExt {
 public:
  enum : UINT {
    IDD = 2112,
    IDC_ADD = 130,
    IDC_CONSUMER_GROUPS = 1049,
    IDC_GRID = 1050,
    IDC_SYSTEM = 1052,
    IDC_INSTALLATION_KIND = 1053,
    IDC_CONNECTION_POSITION = 1054,
    IDC_PICTURE = 1324,
    IDC_DELETE = 1325,
    IDC_RESET = 21233,
  };
  static constexpr UINT kHelpTopic = 0x23280000;
  // The connection positions a consumer-sets table may have; a table naming more is cut there.
  static constexpr int kMaxPositions = 20;
  // Item flags.
  static constexpr int kAlternative = 0x1, kHidden = 0x80, kVariantBits = 0xC00, kHiddenMark = 0x1000,
                       kMarkedItem = 0x20000, kMarkedQuantity = 0x40000;

  explicit CGasArtDlg(CWnd* parent = nullptr);
  ~CGasArtDlg() override;

  CString m_catalogue = L"Gas";
  CString m_title;

  // The set shown (a cell's own set, else the loaded set of the cell); null when none.
  CArtikelSet* GetCurrentSet();
  // The n-th item of the current set that is shown; null past the end.
  CArtikelSetItem* GetVisibleItem(int n);
  // Whether the item is kept out of the grid: flag 0x80, or 0x400 or 0x800 alone.
  static bool IsHiddenItem(int flags);
  int connectionPositionCount() const { return m_positionCount; }

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;
  void OnCancel() override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

  virtual void FillConnectionPositions();
  virtual void FillInstallationKinds();
  void OnSystemChanged();
  void OnConsumerGroupChanged();
  void OnInstallationKindChanged();
  void OnConnectionPositionChanged();
  void OnAddArticle();
  void OnDeleteArticle();
  void UpdateHiddenItems();
  // Gives the current cell its own copy of the set shown (under "ARTS…"), unless it has one.
  void EnsureCellSet();

 private:
  struct CellSet {
    CArtikelSet set;
    MATHANDLE table = 0, group = 0;
    int systemIndex = 0, groupIndex = 0, position = 0, kind = 0;
  };
  CString TableName(const wchar_t* format) const;
  CString Text(const CString& key) const;
  bool CellHandle(int kind, int position, MATHANDLE& set) const;
  void ShowPicture(MATHANDLE handle);
  bool WriteBack(CString& why);

  CComboBox m_positionCombo, m_kindCombo, m_systemCombo;
  CListBox m_groupList;
  CvxImageWnd m_picture;
  CVxGridCtrl m_grid;
  bool m_changed = false;
  MATHANDLE m_group = 0, m_consumerSets = 0, m_setGroups = 0, m_currentSet = 0, m_system = 0;
  CString m_groupKey;
  int m_positionCount = 0;
  bool m_noSet[kMaxPositions] = {};
  int m_kind = -1, m_position = -1;
  std::list<CArtikelSet> m_loaded;
  std::list<CellSet> m_cells;
};

// The article-set dialog: shows the article-set group that a pipe system's
// consumer-set table names for a consumer, mounting kind and connection kind,
// and edits it. Catalogue mode writes the changes into the catalogue on OK;
// component mode edits a copy of one component's set and hands it back.
// One class serves the framework's own form (resource 2112) and netcommon's
// form, the base of the consumer connection-set dialog (resource 3029).
#pragma once

#include <list>
#include <memory>
#include <vector>

#include "corebase/DialogExt.h"
#include "corebase/ImageWnd.h"
#include "gridlib/VxGridCtrl.h"
#include "matdb/ArtikelSet.h"
#include "netcommon/NetcommonExport.h"

// The picture of an article group (the catalogue's empty picture without a group) into the window;
// cleared when it does not load, nothing while the window does not exist.
NETCOMMON_API void ShowArticleGroupPicture(CvxImageWnd& picture, MATHANDLE group);

class NETCOMMON_API CSetArtDlg : public CDialogExt {
  DECLARE_DYNAMIC(CSetArtDlg)
 public:
  // The controls of one form.
  struct Ids {
    UINT consumers, system, mounting, connection, grid, picture, add, del, reset, fittings;
  };
  static const Ids kFrameworkIds;  // resource 2112 (no fittings box: 0)
  static const Ids kNetcommonIds;  // resource 3029
  enum { IDD_FRAMEWORK = 2112, IDD_NETCOMMON = 3006 };

  // netcommon's form (resource 3006, replaced by the derived dialog).
  explicit CSetArtDlg(CWnd* parent = nullptr);
  // The framework's own form: resource 2112 with its layout.
  static std::unique_ptr<CSetArtDlg> CreateFrameworkForm(CWnd* parent = nullptr);
  ~CSetArtDlg() override;

  INT_PTR DoModal() override;

  virtual void UpdateSet();
  virtual void UpdateElageCombo();
  // Sets the mounting kind and the consumer, runs the system change; in
  // component mode fills an empty own set from its group and takes the
  // variant from the target set's value (1: variant 2, 2: variant 1).
  void SetSelection(const CString& consumer, int mountingKind);
  // The set shown: own set, selection copy, group of the list, or null.
  CArtikelSet* GetCurrentSetArt();
  void UpdateItemFlags();
  void CopySetForSelection();
  // The visible items (without 0x1000), in set order.
  std::vector<CArtikelSetItem*> VisibleItems();

  // ---- what the owner sets before showing it
  int m_nVariante1 = 0, m_nVariante2 = 0;
  BYTE m_bFittings = 0;      // with no variant: set value 3
  BYTE m_bHideFittings = 0;  // hides the fittings check box
  int m_nLock = 0;
  int m_nFamily = 0;
  int m_nSetValue = 0;
  BYTE m_bChanged = 0;
  CString m_strKatalog;  // "DIN1988"
  CString m_strCaption;
  MATHANDLE m_hConsumer = 0;
  MATHANDLE m_hVerbraucherSets = 0, m_hGruppen = 0;
  MATHANDLE m_hGroup = 0;
  MATHANDLE m_hFittingT = 0, m_hFittingB = 0, m_hFittingR = 0;
  CArtikelSet* m_pTarget = nullptr;  // null: catalogue mode
  CArtikelSet m_ownSet;
  MATHANDLE m_hSystem = 0;
  CString m_strConsumer;
  int m_nPresetMounting = -1, m_nPresetConnection = -1;
  int m_nKindCount = 0;
  BYTE m_missing[8] = {};
  int m_nMounting = -1, m_nConnection = -1;
  std::list<CArtikelSet> m_groups;
  struct SelectionCopy {
    CArtikelSet set;
    MATHANDLE table = 0, consumer = 0;
    int systemIndex = 0, consumerIndex = 0, connection = 0, mounting = 0;
  };
  std::list<SelectionCopy> m_copies;
  int m_nModal = 0;

 protected:
  CSetArtDlg(UINT idd, const Ids& ids, bool frameworkForm, CWnd* parent);
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

  void OnSystemChanged();
  void OnConsumerChanged();
  void OnMountingChanged();
  void OnConnectionChanged();
  void OnAdd();
  void OnDelete();
  void OnReset();
  void UpdateDeleteButton(int row);
  void ShowPicture(MATHANDLE handle);
  // Makes the group current (component mode: the own set takes it), updates
  // the flags, grid and picture.
  void ShowGroup(MATHANDLE group);
  CString Text(const CString& name) const;
  CString Table(const wchar_t* format) const;
  bool GroupCell(int mounting, int connection, MATHANDLE& group) const;
  bool WriteCatalogue(CString& why);
  void DropCatalogueChanges();
  bool IsComponentMode() const { return m_pTarget != nullptr; }

  const Ids& m_ids;
  bool m_bFrameworkForm;
  CVxGridCtrl m_grid;
  CvxImageWnd m_picture;
  CComboBox m_connectionCombo, m_mountingCombo, m_systemCombo;
  CListBox m_consumerList;
};

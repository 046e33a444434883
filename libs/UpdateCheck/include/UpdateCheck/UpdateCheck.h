// What the desktop program calls: the weekly update check reported as a
// balloon (message 2303), the announcement of new manufacturer data sets with
// its HTML dialog, and the start of the installer.
#pragma once

#include <afx/module.h>
#include <memory>
#include <vector>

#include <afxdhtml.h>

#include "UpdateCheck/UpdateCheckExport.h"
#include "afx/string.h"
#include "corebase/ToolTipInfo.h"

class CNode;
class CWnd;

#define WM_UPDATECHECK_BALLOON (0x0400 + 1279)  // 2303
#define IDD_NEW_CATALOGS 112

namespace UpdateCheck {

// With an empty name nothing; else the check runs on a worker thread and, when
// it finds an update, posts 2303 to the window (lParam: the balloon record).
UC_API void ExecAsync(const wchar_t* productName, CWnd* pWnd);
// The balloon's click action: the installer without the data-set view.
UC_API void OnTooltipMouseClick();

// The update check itself (on the calling thread): true and the version in
// short form when an update of the product was found.
UC_API bool RunUpdateCheck(const wchar_t* productName, CString& version);
// The registry key of the product's check values (below the current user).
UC_API CString GetUpdateCheckKey(const wchar_t* productName);
// The process-wide balloon record.
UC_API VXTOOLTIPINFO* GetBalloonInfo();
// Waits for the worker threads started here to end (at most ms); true when
// they have.
UC_API bool WaitForWorkers(unsigned ms);

// While it lives, this library's resources are the current ones.
class UC_API CModuleResourceScope : public CResourceHandleScope {
 public:
  CModuleResourceScope();
};

}  // namespace UpdateCheck

struct UC_API CNewCatalogsInfoEntry {
  CString displayName;
  CString version;  // short form
  int announcedBefore = 0;
};

class UC_API LiveAnnouncement {
 public:
  static void AddProgName(const wchar_t* name);
  static void ResetProgNames();
  static void InitNotification(void (*callback)());
  static bool HasInfo();
  static void ShowDialog(CWnd* pParent, bool bCloseIfNothingNew);
  static bool StartInstaller(bool bShowDatasets);

  // The announcement check (on the calling thread): the number of data sets
  // whose newest version was not announced before.
  static int CheckAnnouncements();
  static const std::vector<std::unique_ptr<CNewCatalogsInfoEntry>>& GetAnnouncements();
  // "<temp>\VexaroLiveAnnouncement\AlreadyAnnounced.prd".
  static CString GetAnnouncedFile();
  // The announced tree of the last check (owned by the library).
  static CNode* GetAnnouncedTree();
  static const std::vector<CString>& GetProgNames();
};

// The announcement dialog: the library's page template filled with the new
// data sets; "id_ansehen" starts the installer with the data-set view.
class UC_API CNewCatalogsDlg : public CDHtmlDialog {
  DECLARE_DYNAMIC(CNewCatalogsDlg)
 public:
  explicit CNewCatalogsDlg(CWnd* pParent = nullptr);
  BOOL OnInitDialog() override;
  // The filled page's file (in the user's private folder).
  static CString GetTranslatedPagePath();
  // Replaces &, <, >, " and ' by their entities.
  static CString EscapeHtml(const CString& text);

  bool m_bCloseIfNothingNew = false;
};

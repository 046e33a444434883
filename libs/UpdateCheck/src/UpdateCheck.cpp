// The weekly update check with its balloon, the announcement check of new
// data sets, the announcement dialog and the installer start.
#include "UpdateCheck/UpdateCheck.h"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <mutex>

#include "Library.h"
#include "UpdateCheck/Download.h"
#include "UpdateCheck/InstGlobalData.h"
#include "afx/path.h"
#include "afx/registry.h"
#include "afx/thread.h"
#include "afx/ui/driver.h"
#include "coreext/CatalogManager.h"
#include "corebase/CurlManager.h"
#include "corebase/DataTree.h"
#include "corebase/FilePath.h"
#include "corebase/InstallRoot.h"
#include "corebase/RegUtil.h"
#include "corebase/SubStr.h"
#include "corebase/SysUtil.h"

namespace {

constexpr DWORD kBalloonStyle = 386561;
constexpr long long kWeekHours = 168;

std::atomic<int> g_workers{0};
std::mutex g_stateMutex;  // the product name, program names and callback
CString g_productName;
std::vector<CString> g_progNames;
void (*g_callback)() = nullptr;
std::vector<std::unique_ptr<CNewCatalogsInfoEntry>> g_announcements;
std::unique_ptr<CNode> g_announced;
VXTOOLTIPINFO* g_balloon = nullptr;

constexpr UINT kMsgShowDialog = 0x8000 + 0x156;  // WM_APP + 0x156: the dialog, asked from a worker

// A hidden window of the UI thread that shows the dialog when a worker asks.
class CUiRelay : public CWnd {
 public:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == kMsgShowDialog) {
      LiveAnnouncement::ShowDialog(reinterpret_cast<CWnd*>(lParam), wParam != 0);
      return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
};
CUiRelay* g_relay = nullptr;  // made on the UI thread, kept for the process

void ensureRelay() {
  if (g_relay || !AfxIsUiThread()) return;
  g_relay = new CUiRelay;
  g_relay->CreateEx(0, nullptr, L"", WS_POPUP, CRect(0, 0, 0, 0), nullptr, 0);
}

struct WorkerCount {
  WorkerCount() { g_workers.fetch_add(1); }
  ~WorkerCount() { g_workers.fetch_sub(1); }
};

void initStore() {
  GetInstGlobalData().Init(CRegUtil::getRegCompany(), L"VexaroSolutions", L"Software\\Vexaro GmbH\\vxInstaller");
}

// Lines of a command's argument text split at blanks; double quotes group.
std::vector<CString> splitArguments(const CString& text) {
  std::vector<CString> args;
  CString cur;
  bool quoted = false, any = false;
  for (int i = 0; i < text.GetLength(); ++i) {
    wchar_t c = text[i];
    if (c == L'"') {
      quoted = !quoted;
      any = true;
    } else if ((c == L' ' || c == L'\t') && !quoted) {
      if (any) args.push_back(cur);
      cur.Empty();
      any = false;
    } else {
      cur += c;
      any = true;
    }
  }
  if (any) args.push_back(cur);
  return args;
}

std::string canonical(const CString& path) {
  std::error_code ec;
  auto p = std::filesystem::weakly_canonical(std::filesystem::path(AfxNativePath(path)), ec);
  return ec ? std::string() : p.string();
}

// The program lies inside the installation root (links resolved).
bool insideInstallation(const CString& program) {
  std::string root = canonical(vxInstall::GetInstallRoot()), prog = canonical(program);
  if (root.empty() || prog.empty()) return false;
  if (root.back() != '/') root += '/';
  return prog.size() > root.size() && prog.compare(0, root.size(), root) == 0;
}

bool isProgramFile(const CString& path) {
  std::error_code ec;
  return !path.IsEmpty() && std::filesystem::is_regular_file(std::filesystem::path(AfxNativePath(path)), ec);
}

struct UpdateJob {
  CString product;
  CWnd* wnd;
};

UINT updateJobThread(void* param) {
  WorkerCount count;
  std::unique_ptr<UpdateJob> job(static_cast<UpdateJob*>(param));
  CString version;
  if (!UpdateCheck::RunUpdateCheck(job->product, version)) return 0;
  tVersion v;
  v.SetFromString(version);
  VXTOOLTIPINFO* info = UpdateCheck::GetBalloonInfo();
  info->dwStyle = kBalloonStyle;
  info->strTitle = uc::Tr(L"Ein Online-Update ist vorhanden.");
  info->nThird = 0;
  info->strText.Format(L"%s %s", uc::Tr(L"Version").GetString(), v.FormatVersion(true).GetString());
  info->strText += L"\n\n" + uc::Tr(L"Klicken Sie hier, um Online-Updater zu öffnen.");
  if (job->wnd) job->wnd->PostMessage(WM_UPDATECHECK_BALLOON, 0, reinterpret_cast<LPARAM>(info));
  return 0;
}

UINT announcementThread(void*) {
  WorkerCount count;
  int n = LiveAnnouncement::CheckAnnouncements();
  void (*cb)() = nullptr;
  {
    std::lock_guard lock(g_stateMutex);
    cb = g_callback;
  }
  if (n > 0 && cb) cb();
  return 0;
}

}  // namespace

// ---------------------------------------------------------------------------
// Update check

namespace UpdateCheck {

CString GetUpdateCheckKey(const wchar_t* productName) {
  return (GetConnectivityRegKey() ^ L"vxUpdater\\UpdateCheck\\") ^ (productName ? productName : L"");
}

VXTOOLTIPINFO* GetBalloonInfo() {
  static std::once_flag once;
  std::call_once(once, [] { g_balloon = new VXTOOLTIPINFO; });
  return g_balloon;
}

bool RunUpdateCheck(const wchar_t* productName, CString& version) {
  std::lock_guard retrieval(RetrievalLock());
  CString key = GetUpdateCheckKey(productName);
  __time64_t now = CTime::GetCurrentTime().GetTime();
  CRegKey reg;
  if (reg.Create(HKEY_CURRENT_USER, key) != ERROR_SUCCESS) return false;
  DWORD last = 0;
  if (reg.QueryDWORDValue(L"LastCheckTime", last) == ERROR_SUCCESS) {
    // The stored low 32 bits against the current time's; a time in the
    // future is stale, not recent.
    long long diff = (long long)(DWORD)now - (long long)last;
    if (diff >= 0 && diff / 3600 < kWeekHours) return false;
  }
  reg.DeleteValue(L"UpdateVersion");
  reg.SetDWORDValue(L"LastCheckTime", DWORD(now));
  initStore();
  CString error;
  CInstGlobalData& store = GetInstGlobalData();
  store.RetrieveData(1, false, error);
  for (const auto& p : store.products) {
    if (p->productName.Compare(productName) != 0) continue;
    const tProductUpdate* last = p->GetLastUpdate();
    if (!last) return false;
    CString v = last->toVersion.FormatVersion(false);
    if (reg.SetStringValue(L"UpdateVersion", v) != ERROR_SUCCESS) return false;
    version = v;
    return true;
  }
  return false;
}

void ExecAsync(const wchar_t* productName, CWnd* pWnd) {
  if (!productName || !*productName) return;
  {
    std::lock_guard lock(g_stateMutex);
    g_productName = productName;
  }
  CInstGlobalData::PrepareCatalogues();
  auto* job = new UpdateJob{CString(productName), pWnd};
  if (!AfxBeginThread(updateJobThread, job)) delete job;
}

void OnTooltipMouseClick() { LiveAnnouncement::StartInstaller(false); }

bool WaitForWorkers(unsigned ms) {
  auto idle = [] { return g_workers.load() == 0; };
  if (AfxIsUiThread()) return AfxWaitFor(idle, ms) != FALSE;
  for (unsigned waited = 0; !idle(); waited += 10) {
    if (waited >= ms) return false;
    Sleep(10);
  }
  return true;
}

}  // namespace UpdateCheck

// ---------------------------------------------------------------------------
// Announcements

void LiveAnnouncement::AddProgName(const wchar_t* name) {
  std::lock_guard lock(g_stateMutex);
  CString n(name ? name : L"");
  if (std::find(g_progNames.begin(), g_progNames.end(), n) == g_progNames.end()) g_progNames.push_back(n);
}

void LiveAnnouncement::ResetProgNames() {
  std::lock_guard lock(g_stateMutex);
  g_progNames.clear();
}

const std::vector<CString>& LiveAnnouncement::GetProgNames() { return g_progNames; }

void LiveAnnouncement::InitNotification(void (*callback)()) {
  {
    std::lock_guard lock(g_stateMutex);
    g_callback = callback;
  }
  ensureRelay();
  CInstGlobalData::PrepareCatalogues();
  AfxBeginThread(announcementThread, nullptr);
}

bool LiveAnnouncement::HasInfo() {
  std::lock_guard retrieval(RetrievalLock());
  return !g_announcements.empty();
}

const std::vector<std::unique_ptr<CNewCatalogsInfoEntry>>& LiveAnnouncement::GetAnnouncements() {
  return g_announcements;
}

CNode* LiveAnnouncement::GetAnnouncedTree() { return g_announced.get(); }

CString LiveAnnouncement::GetAnnouncedFile() {
  return CString(tSettings::GetFallbackFolder()) ^ L"VexaroLiveAnnouncement\\AlreadyAnnounced.prd";
}

int LiveAnnouncement::CheckAnnouncements() {
  std::lock_guard retrieval(RetrievalLock());
  g_announcements.clear();
  initStore();
  CString error;
  CInstGlobalData& store = GetInstGlobalData();
  store.RetrieveData(2, false, error);
  CNode* tree = TreeItems::ReadFromFile(GetAnnouncedFile(), 1);
  g_announced.reset(tree ? tree : new CNode(L"Root"));
  std::vector<CString> progNames;
  {
    std::lock_guard lock(g_stateMutex);
    progNames = g_progNames;
  }
  int count = 0;
  for (const auto& d : store.datasets) {
    CStringArray names;
    vxStrUtil::separatedStringToArray(d->programNames, L':', names);
    bool relevant = names.GetSize() == 0;
    for (int i = 0; i < names.GetSize() && !relevant; ++i)
      relevant = std::find(progNames.begin(), progNames.end(), names[i]) != progNames.end();
    const tDatasetUpdate* last = d->GetLastUpdate();
    if (!relevant || !last) continue;
    CString v = last->toVersion.FormatVersion(false);
    int before = 0;
    if (CLeaf* leaf = g_announced->FindLeaf(d->catalogueKey)) {
      CString old = leaf->GetValue(1);
      leaf->SetValue(1, v);
      if (vercmp(v, old) > 0)
        ++count;
      else
        before = 1;
    } else {
      g_announced->AddLeaf(d->catalogueKey, L"")->SetOnlyValue(v);
      ++count;
    }
    if (!d->hasCatalogInfo || !d->catalogInfo || vercmp(d->catalogInfo->getCatalogVersion(), v) < 0) {
      auto e = std::make_unique<CNewCatalogsInfoEntry>();
      e->displayName = d->GetDisplayName();
      e->version = v;
      e->announcedBefore = before;
      g_announcements.push_back(std::move(e));
    }
  }
  std::stable_sort(g_announcements.begin(), g_announcements.end(), [](const auto& a, const auto& b) {
    int c = vercmp(a->version, b->version);
    if (c != 0) return c > 0;
    return a->displayName.Compare(b->displayName) < 0;
  });
  return count;
}

bool LiveAnnouncement::StartInstaller(bool bShowDatasets) {
  const wchar_t* sep = L"\"%1\"";
  CString command, program, tail;
  bool registered = false;
  CRegKey key;
  if (key.Open(HKEY_CLASSES_ROOT, L"Vexaro.Updater.Package\\shell\\open\\command", KEY_READ) == ERROR_SUCCESS) {
    wchar_t buf[4096];
    ULONG chars = 4096;
    if (key.QueryStringValue(nullptr, buf, &chars) == ERROR_SUCCESS) {
      command = buf;
      registered = GetNotEmptyToken(command, sep, 0, program);
      GetNotEmptyToken(command, sep, 1, tail);
    }
  }
  program.Trim();
  program.Trim(L'"');
  program.Trim();
  // A registered program counts only inside the installation.
  if (!registered || !isProgramFile(program) || !insideInstallation(program)) {
    program = CRegUtil::findInstallerExeFile(true);
    tail.Empty();
    if (!isProgramFile(program)) return false;
  }
  CString lower = program;
  lower.MakeLower();
  if (lower.Find(L"vxinstaller") < 0) return false;
  std::vector<CString> args = splitArguments(tail);
  std::vector<CString> names;
  {
    std::lock_guard lock(g_stateMutex);
    names = g_progNames;
  }
  if (!names.empty()) {
    CString joined;
    for (size_t i = 0; i < names.size(); ++i) joined += (i ? L":" : L"") + names[i];
    args.push_back(L"-ProgNamesFilter:\"" + joined + L"\"");
  }
  if (bShowDatasets) args.push_back(L"-ShowDatasets");
  return LaunchAppAndWait(nullptr, program, args, 0, 0, 1000);
}

void LiveAnnouncement::ShowDialog(CWnd* pParent, bool bCloseIfNothingNew) {
  if (!AfxIsUiThread()) {
    // Windows belong to the UI thread: the dialog is shown there while this thread waits.
    if (g_relay) g_relay->SendMessage(kMsgShowDialog, bCloseIfNothingNew ? 1 : 0, reinterpret_cast<LPARAM>(pParent));
    return;
  }
  ensureRelay();
  UpdateCheck::CModuleResourceScope scope;
  CNewCatalogsDlg dlg(pParent);
  dlg.m_bCloseIfNothingNew = bCloseIfNothingNew;
  dlg.DoModal();
}

// ---------------------------------------------------------------------------
// The announcement dialog

IMPLEMENT_DYNAMIC(CNewCatalogsDlg, CDHtmlDialog)

namespace {
void registerDialogs(HINSTANCE h) {
  AfxRegisterDialogTemplate(h, CDialogTemplate(IDD_NEW_CATALOGS, L"Vexaro Live Announcement", 320, 220));
}
AFX_UI_RESOURCES(registerDialogs);
}  // namespace

CNewCatalogsDlg::CNewCatalogsDlg(CWnd* pParent) : CDHtmlDialog(IDD_NEW_CATALOGS, 0, pParent) {
  SetClickHandler(L"id_ansehen", [this]() -> HRESULT {
    LiveAnnouncement::StartInstaller(true);
    EndDialog(IDOK);
    return S_OK;
  });
}

CString CNewCatalogsDlg::EscapeHtml(const CString& text) {
  CString out;
  for (int i = 0; i < text.GetLength(); ++i) {
    switch (wchar_t c = text[i]) {
      case L'&': out += L"&amp;"; break;
      case L'<': out += L"&lt;"; break;
      case L'>': out += L"&gt;"; break;
      case L'"': out += L"&quot;"; break;
      case L'\'': out += L"&#39;"; break;
      default: out += c;
    }
  }
  return out;
}

CString CNewCatalogsDlg::GetTranslatedPagePath() {
  return CString(tSettings::GetFallbackFolder()) ^ L"LiveAnnouncement\\indexTranslated.html";
}

BOOL CNewCatalogsDlg::OnInitDialog() {
  CDHtmlDialog::OnInitDialog();
  CString page;
  vxStrUtil::readStringBufferFromFile(CString(uc::PictureFolder()) ^ L"LiveAnnouncement\\index.html", page, 3333);
  page.Replace(L"-TITLE-", EscapeHtml(uc::Tr(L"Neue Herstellerdatensätze")));
  page.Replace(L"-LISTTITLE-", EscapeHtml(uc::Tr(L"Es stehen neue Datensatz-Downloads zur Verfügung:")));
  page.Replace(L"-BUTTON_ANSEHEN-", EscapeHtml(uc::Tr(L"Ansehen ...")));
  auto slot = [](int i) {
    CString s;
    s.Format(L"-HST%i-", i);
    return s;
  };
  std::lock_guard retrieval(RetrievalLock());
  const auto& list = LiveAnnouncement::GetAnnouncements();
  int filled = 0;
  for (const auto& e : list)
    if (!e->announcedBefore && filled < 4) page.Replace(slot(filled++), EscapeHtml(e->displayName));
  if (filled > 0) {
    if (CNode* tree = LiveAnnouncement::GetAnnouncedTree()) {
      CString file = LiveAnnouncement::GetAnnouncedFile();
      CreateDirectoryRecursive(CFilePath(file).GetDirPath());
      tree->WriteToFile(file, false, true, true, 0, L':');
    }
  } else if (m_bCloseIfNothingNew) {
    EndDialog(1);
    return TRUE;
  }
  for (const auto& e : list)
    if (e->announcedBefore && filled < 4) page.Replace(slot(filled++), EscapeHtml(e->displayName));
  int next = filled;
  if (filled == 4 && list.size() > 4) {
    page.Replace(slot(4), L"...");
    next = 5;
  }
  for (int i = next; i <= 4; ++i) page.Replace(slot(i), L"");
  CString out = GetTranslatedPagePath();
  CreateDirectoryRecursive(CFilePath(out).GetDirPath());
  vxStrUtil::writeStringBufferToFile(page, out, false, 65001);
  Navigate(L"file://" + out);
  return TRUE;
}

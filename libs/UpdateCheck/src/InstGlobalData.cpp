// Catalogue retrieval: the server list, the three catalogues in the download
// folder, and the package, product and data-set records built from them.
#include "UpdateCheck/InstGlobalData.h"

#include <algorithm>
#include <cwctype>

#include "Library.h"
#include "UpdateCheck/Download.h"
#include "afx/path.h"
#include "afx/tchar.h"
#include "coreext/CatalogManager.h"
#include "corebase/DataTree.h"
#include "corebase/FilePath.h"
#include "corebase/SubStr.h"
#include "corebase/SysUtil.h"

namespace {

// Turns the server's catalogues into records of packages, products and data sets. After Init,
// RetrieveData reads the server list, whose addresses lead to the catalogues; FetchCatalogue
// mirrors one below the download folder, ForEachEntry walks its entries, and the Build methods
// make a record or answer null, which the Add methods drop. Paths named by the server pass
// IsSafeServerPath and IsPathInside before they become local ones. RetrieveData sets
// serverReachable, which decides whether further files are fetched or just local copies read.
// Init, RetrieveData and Uninit hold RetrievalLock throughout.
CString leafValue(const CNode& node, const wchar_t* name) { return node.GetStrLeafValue(nullptr, name); }

// The whole leaf text, ':' included.
CString leafText(const CNode& node, const wchar_t* name) {
  const CLeaf* l = node.FindLeaf(name);
  return l ? l->GetRawData() : CString();
}

// The first leaf that exists wins, in the order current language, English, no language; its value
// is not looked at for the choice. Empty when the node has none of them.
CString descriptionAddress(const CNode& node, const CString& folderUrl) {
  CString names[3];
  names[0].Format(L"DescrFileUrl_%s", uc::Language().GetString());
  names[1] = L"DescrFileUrl_EN";
  names[2] = L"DescrFileUrl";
  for (const CString& n : names)
    if (node.FindLeaf(n)) return JoinUrl(folderUrl, leafValue(node, n));
  return CString();
}

// The folder part and the file name of a server path ("a/b/c.zip" -> "a\b\", "c.zip").
void splitServerPath(const CString& rel, CString& folder, CString& name) {
  CString r = rel;
  r.Replace(L'\\', L'/');
  int slash = r.ReverseFind(L'/');
  folder = slash >= 0 ? r.Left(slash + 1) : CString();
  folder.Replace(L'/', L'\\');
  // Without a slash the position is -1, so Mid(0) takes the whole text as the name.
  name = r.Mid(slash + 1);
}

// Local folder below the download folder for a server path; false when the
// server path or the result is refused.
bool localFolderFor(const CDirPath& downloadFolder, const wchar_t* base, const CString& rel, CString& folder,
                    CString& name) {
  // Checked twice: the server's text before anything is built from it, and the finished path
  // against the download folder. A path ending in a slash has no file name and is refused. On
  // success the folder ends in a backslash.
  if (!IsSafeServerPath(rel, false)) return false;
  CString sub;
  splitServerPath(rel, sub, name);
  if (name.IsEmpty()) return false;
  folder = CString(downloadFolder) ^ base;
  if (!sub.IsEmpty()) folder = folder ^ sub;
  if (folder.Right(1) != L"\\") folder += L"\\";
  return IsPathInside(folder ^ name, downloadFolder);
}

// The download folder replaced by the unzip folder of the settings.
CString toUnzipFolder(const CString& path, const CDirPath& downloadFolder) {
  CString dl = downloadFolder;
  // Keeps the part below the download folder: with "C:\dl\" as that folder, "C:\dl\Updates\x"
  // becomes "Updates\x" below the unzip folder. Other paths come back unchanged.
  if (!dl.IsEmpty() && path.Left(dl.GetLength()).CompareNoCase(dl) == 0)
    return CString(GetSettings().GetUnzipPath()) ^ path.Mid(dl.GetLength());
  return path;
}

bool localExists(const CString& path) { return !path.IsEmpty() && PathFileExists(path) && !PathIsDirectory(path); }

}  // namespace

// ---------------------------------------------------------------------------
// Texts

LONGLONG ParseSizeText(const wchar_t* text) {
  // Dots are dropped as thousands separators: "1.234 KB" becomes 1234 * 1024 = 1263616. A text
  // without a leading number gives 0, as does one too large.
  CString s(text ? text : L"");
  s.Trim();
  s.Remove(L'.');
  s.Remove(L'(');
  CString upper = s;
  upper.MakeUpper();
  LONGLONG unit = 1;
  if (upper.Find(L"KB") >= 0)
    unit = 1024;
  else if (upper.Find(L"MB") >= 0)
    unit = 1048576;
  else if (upper.Find(L"GB") >= 0)
    unit = 1073741824;
  // The leading integer, then a decimal fraction of one or two digits after a
  // comma when a unit follows ("1,5 MB").
  int i = 0;
  LONGLONG whole = 0;
  bool any = false;
  while (i < s.GetLength() && std::iswdigit(s[i])) {
    // Stops before the multiplication could overflow on a long row of digits.
    if (whole > 922337203685LL) return 0;
    whole = whole * 10 + (s[i] - L'0');
    ++i;
    any = true;
  }
  if (!any) return 0;
  LONGLONG fracNum = 0, fracDen = 1;
  if (i < s.GetLength() && s[i] == L',') {
    int j = i + 1, digits = 0;
    while (j < s.GetLength() && std::iswdigit(s[j])) ++j, ++digits;
    int k = j;
    while (k < s.GetLength() && s[k] == L' ') ++k;
    CString rest = upper.Mid(k, 2);
    // The fraction counts only with one or two digits and a unit right behind it, otherwise the
    // part from the comma on is ignored. "1,5 MB" gives 1048576 + 5 * 1048576 / 10 = 1572864.
    if (digits >= 1 && digits <= 2 && unit > 1 && (rest == L"KB" || rest == L"MB" || rest == L"GB")) {
      for (int d = i + 1; d < j; ++d) {
        fracNum = fracNum * 10 + (s[d] - L'0');
        fracDen *= 10;
      }
    }
  }
  // The -1 leaves room for the fraction, which is less than one unit.
  if (whole > LONGLONG(0x7FFFFFFFFFFFFFFFLL) / unit - 1) return 0;
  return whole * unit + fracNum * unit / fracDen;
}

CTime ParseDateText(const wchar_t* text) {
  // Reads three numbers parted by dots or hyphens, with the year first or last. A text it can't
  // read gives time 0, which BuildDataset takes as "no date".
  CString s(text ? text : L"");
  s.Trim();
  wchar_t sep = 0;
  if (s.Find(L'.', 1) > 0)
    sep = L'.';
  else if (s.Find(L'-', 1) > 0)
    sep = L'-';
  if (!sep) return CTime(__time64_t(0));
  CStringArray parts;
  vxStrUtil::separatedStringToArray(s, sep, parts);
  if (parts.GetSize() != 3) return CTime(__time64_t(0));
  int v[3];
  for (int k = 0; k < 3; ++k) {
    CString p = parts[k];
    p.Trim();
    // Digits only, so a sign or a letter is refused, and at most six of them, so _wtoi can't
    // overflow.
    if (p.IsEmpty() || p.GetLength() > 6 || p.SpanIncluding(L"0123456789") != p) return CTime(__time64_t(0));
    v[k] = _wtoi(p);
  }
  // Brings the year to the front: 15.3.2024 is read as 15, 3, 2024 and becomes 2024, 3, 15. With
  // the year first nothing is swapped.
  if (v[0] < v[2]) std::swap(v[0], v[2]);
  // A day of 0 stands for the first of the month: 2024-03-00 becomes 1 March.
  int year = v[0], month = v[1], day = v[2] == 0 ? 1 : v[2];
  if (year < 1900 || month < 1 || month > 12 || day < 1 || day > 31) return CTime(__time64_t(0));
  return CTime(year, month, day, 0, 0, 0);
}

bool IsSafeServerPath(const wchar_t* relative, bool bFileNameOnly) {
  CString r(relative ? relative : L"");
  // A colon would allow a drive letter or an address with a scheme.
  if (r.IsEmpty() || r.Find(L':') >= 0 || r.Find(L'\0') >= 0) return false;
  if (bFileNameOnly) return r.FindOneOf(L"/\\") < 0 && r != L"." && r != L"..";
  if (r[0] == L'/' || r[0] == L'\\') return false;
  // Slashes at both ends and a single kind of separator let one search find "." and ".." as first,
  // middle or last part: "a\.." becomes "/a/../". A name such as "a..b" passes.
  CString probe = L"/" + r + L"/";
  probe.Replace(L'\\', L'/');
  return probe.Find(L"/../") < 0 && probe.Find(L"/./") < 0;
}

// Puts exactly one slash at the seam: "base/" and "\a\b.zip" give "base/a/b.zip". If one side is
// empty the other comes back without an added slash.
CString JoinUrl(const CString& base, const CString& relative) {
  CString a = base, b = relative;
  a.Replace(L'\\', L'/');
  b.Replace(L'\\', L'/');
  if (a.IsEmpty()) return b;
  if (b.IsEmpty()) return a;
  a.TrimRight(L'/');
  b.TrimLeft(L'/');
  return a + L"/" + b;
}

// Expects filename, size, crc32 and parts on the first four lines in this order. Further lines are
// ignored; a missing key or equals sign fails the file.
bool ReadCheckFile(const wchar_t* path, tCheckFile& out) {
  CStringArray lines;
  if (!vxStrUtil::readStringlistFromFile(path, lines, 1252) || lines.GetSize() < 4) return false;
  auto valueOf = [&](int line, const wchar_t* key, CString& value) {
    const CString& l = lines[line];
    int k = l.Find(key);
    if (k < 0) return false;
    int eq = l.Find(L'=', k + int(wcslen(key)));
    if (eq < 0) return false;
    value = l.Mid(eq + 1);
    value.Trim();
    return true;
  };
  // Filled apart from out, so the caller's record stays untouched when a later check fails.
  tCheckFile c;
  CString size, crc, parts;
  if (!valueOf(0, L"filename", c.fileName) || !valueOf(1, L"size", size) || !valueOf(2, L"crc32", crc) ||
      !valueOf(3, L"parts", parts))
    return false;
  // BuildPackage appends this name to a local folder without checking it again, so it must be a
  // bare file name.
  if (!IsSafeServerPath(c.fileName, true)) return false;
  // Up to 18 digits fit a 64-bit number; 19 might not.
  if (size.IsEmpty() || size.SpanIncluding(L"0123456789") != size || size.GetLength() > 18) return false;
  c.size = _wtoi64(size);
  CString hex = crc;
  if (hex.Left(2).CompareNoCase(L"0x") == 0) hex = hex.Mid(2);
  // At most eight hex digits, that is 32 bits, with or without "0x". An unreadable value doesn't
  // fail the file; hasCrc is just not set here, and BuildPackage hands it on as bChecked.
  if (!hex.IsEmpty() && hex.GetLength() <= 8 && hex.SpanIncluding(L"0123456789abcdefABCDEF") == hex) {
    c.crc32 = std::wcstoul(hex, nullptr, 16);
    c.hasCrc = true;
  }
  // Anything but one to eight digits counts as 0 and isn't an error.
  c.parts = parts.SpanIncluding(L"0123456789") == parts && !parts.IsEmpty() && parts.GetLength() < 9 ? _wtoi(parts) : 0;
  out = c;
  return true;
}

// ---------------------------------------------------------------------------
// The store

CInstGlobalData& GetInstGlobalData() {
  static CInstGlobalData data;
  return data;
}

tServerConnection& GetServerConn() {
  static tServerConnection conn;
  return conn;
}

// Recursive, so a thread that already holds it can call Init, RetrieveData or Uninit without
// blocking itself.
std::recursive_mutex& RetrievalLock() {
  static std::recursive_mutex lock;
  return lock;
}

void CInstGlobalData::InitCurlMgr() { GetCurlManager(0)->init(GetSettings().connection, nullptr); }

// The settings come first because InitCurlMgr takes its connection from them. Records of an
// earlier run are dropped, so pointers to them end here.
void CInstGlobalData::Init(const wchar_t* prog, const wchar_t* ed, const wchar_t* settingsKey) {
  std::lock_guard lock(RetrievalLock());
  GetSettings().Init(CDirPath(settingsKey));
  InitCurlMgr();
  packages.clear();
  products.clear();
  datasets.clear();
  retrieved = 0;
  program = prog ? prog : L"";
  edition = ed ? ed : L"";
  PrepareCatalogues();
}

void CInstGlobalData::PrepareCatalogues() {
  vxCatalogManager* cm = vxCatalogManager::getInstance();
  // Only one nobody has read yet: a refresh frees the records others hold.
  if (cm->getInfoFile().IsEmpty() && !cm->isScanned()) cm->init(L"desktop.info", L"", CStringArray());
  cm->ensureScanned();
}

void CInstGlobalData::Uninit() {
  std::lock_guard lock(RetrievalLock());
  packages.clear();
  products.clear();
  datasets.clear();
  // Released only after a RetrieveData; clearing the flag keeps a second Uninit from releasing
  // again.
  if (retrieved) vxCatalogManager::release();
  retrieved = 0;
}

// Takes over ownership. Null is what BuildPackage returns for an entry that isn't to be listed,
// and is ignored.
void CInstGlobalData::AddSoftwarePackage(tSoftwarePackage* p) {
  if (p) packages.emplace_back(p);
}
void CInstGlobalData::AddSoftwareProduct(tSoftwareProduct* p) {
  if (p) products.emplace_back(p);
}
void CInstGlobalData::AddDataset(tDataset* d) {
  if (d) datasets.emplace_back(d);
}

// Mode 0 reports an unreachable server and an unreadable list in errorText, mode 2 reads only the
// data sets when the server list isn't skipped. A folder that can't be created is reported in any
// mode.
void CInstGlobalData::RetrieveData(int mode, bool bSkipServerList, CString& errorText) {
  std::lock_guard lock(RetrievalLock());
  tSettings& s = GetSettings();
  // Cleared first, so that with bSkipServerList or offline the catalogues are read from disk and
  // not fetched.
  s.serverReachable = 0;
  bool datasetsOnly = false;
  if (!bSkipServerList) {
    CString listUrl = JoinUrl(s.connection.GetServerAddress(), L"serverlist_installer.inf");
    if (s.IsOnlineMode()) {
      // A reference into the settings: replacing the folder below changes the path that the rest
      // of the run uses.
      CDirPath& folder = s.GetDownloadPathRef();
      if (!PathIsDirectory(folder) && !CreateDirectoryRecursive(folder)) {
        errorText.Format(L"Failed to create directory:\n%s\n\nPlease check program settings.", folder.GetString());
        folder = tSettings::GetDefaultDownloadPathLocal();
        CreateDirectoryRecursive(folder);
      }
      CString localList = CString(s.GetDownloadPath()) ^ L"serverlist_installer.inf";
      if (IsDirectoryWritable(s.GetDownloadPath())) {
        // Quiet and without accepting an existing copy: success then proves that the server
        // answered just now, which serverReachable is to say.
        if (CDownloadQueue::DownloadFile(localList, listUrl, 1, 0, 0))
          s.serverReachable = 1;
        else if (mode == 0)
          errorText = uc::Tr(L"Der Online-Modus steht nicht zur Verfügung.");
      }
    }
    CString localList = CString(s.GetDownloadPath()) ^ L"serverlist_installer.inf";
    // Also reached offline or after a failed fetch; a list from an earlier run then supplies the
    // addresses.
    if (localExists(localList)) {
      if (!FindServerConnectionData(localList, program, GetServerConn())) {
        GetServerConn().Reset();
        if (mode == 0) errorText.Format(L"Failed to read server connection data for %s.", program.GetString());
      }
    }
    datasetsOnly = mode == 2;
  }
  if (!datasetsOnly) {
    ReadPackages();
    ReadProducts();
  }
  ReadDatasets();
  CString hotfix = CString(s.GetDownloadPath()) ^ L"Updates\\Vexaro Installation Center\\Hotfix\\";
  // The test for an empty path matters: without it the folder would be a relative one, and the
  // removal would act wherever the program happens to run.
  if (!s.GetDownloadPath().IsEmpty() && PathIsDirectory(hotfix)) RemoveDirectoryRecursive(hotfix);
  retrieved = 1;
}

// Mirrors the server's folder from the marker on: an address ending in "/Pub/Updates/" with the
// marker "/Updates/" leads to "Updates\" below the download folder. Empty means refused; a path
// that is returned need not exist yet, so ForEachEntry checks it.
CString CInstGlobalData::FetchCatalogue(const CString& folderUrl, const wchar_t* marker, const wchar_t* fileName) {
  tSettings& s = GetSettings();
  CDirPath dl = s.GetDownloadPath();
  if (dl.IsEmpty()) return CString();
  CString url = folderUrl;
  url.Replace(L'\\', L'/');
  // Lowered copies serve the search alone; the part is cut from the original and keeps its case.
  // Without the marker the part is empty and the file lies directly in the download folder.
  CString lowerUrl = url, lowerMarker = marker;
  lowerUrl.MakeLower();
  lowerMarker.MakeLower();
  int at = lowerUrl.Find(lowerMarker);
  CString part = at >= 0 ? url.Mid(at) : CString();
  part.Replace(L'/', L'\\');
  // Has to come before Normalized, which could resolve a ".." and so hide it.
  if (part.Find(L"..") >= 0 || part.Find(L':') >= 0) return CString();
  CString local = (CString(dl) ^ CDirPath(part).Normalized()) ^ fileName;
  if (!IsPathInside(local, dl)) return CString();
  // Not quiet, but an existing copy is accepted, so a failed fetch falls back on the catalogue of
  // an earlier run.
  if (s.serverReachable && !url.IsEmpty()) CDownloadQueue::DownloadFile(local, JoinUrl(url, fileName), 0, 1, 0);
  return local;
}

// Each entry node of a local catalogue to `each`, after fetching it when the server answers.
template <class Fn>
void CInstGlobalData::ForEachEntry(const CString& folderUrl, const wchar_t* marker, const wchar_t* fileName,
                                   const wchar_t* nodeName, Fn each) {
  CString local = FetchCatalogue(folderUrl, marker, fileName);
  if (local.IsEmpty() || !localExists(local)) return;
  // The tree lives only until this method ends, so `each` must copy what it needs and keep no
  // pointer to a node.
  std::unique_ptr<CNode> root(TreeItems::ReadFromFile(local, 1));
  if (!root) return;
  for (const CNode* n = root->FindChild(nodeName); n; n = root->FindChild(nodeName, n)) each(*n);
}

void CInstGlobalData::ReadPackages() {
  ForEachEntry(GetServerConn().m_softwareUrl, L"/Software/", L"software_packages.inf", L"Package",
               [this](const CNode& n) { AddSoftwarePackage(BuildPackage(n)); });
}

void CInstGlobalData::ReadProducts() {
  ForEachEntry(GetServerConn().m_updatesUrl, L"/Updates/", L"software_updates.inf", L"Product",
               [this](const CNode& n) { AddSoftwareProduct(BuildProduct(n)); });
}

void CInstGlobalData::ReadDatasets() {
  ForEachEntry(GetServerConn().m_datasetsUrl, L"/Datasets/", L"datasets.inf", L"Dataset",
               [this](const CNode& n) { AddDataset(BuildDataset(n)); });
  // Stable, so data sets with equal keys keep their order from the catalogue.
  std::stable_sort(datasets.begin(), datasets.end(),
                   [](const auto& a, const auto& b) { return a->catalogueKey.Compare(b->catalogueKey) < 0; });
}

// Builds one of two kinds: an archive whose size is listed in the catalogue, or a program
// described by a check file of its own. When the path is refused the package is still returned,
// with its file fields unfilled.
tSoftwarePackage* CInstGlobalData::BuildPackage(const CNode& node) {
  const tSettings& s = GetSettings();
  const CString& folderUrl = GetServerConn().m_softwareUrl;
  CDirPath dl = s.GetDownloadPath();
  auto p = std::make_unique<tSoftwarePackage>();
  p->name = leafValue(node, L"Name");
  p->edition = leafValue(node, L"Edition");
  p->descriptionAddress = descriptionAddress(node, folderUrl);
  CString archive = leafValue(node, L"ZipFileUrl");
  CString check = leafValue(node, L"CrcFileUrl");
  p->product.productName = leafValue(node, L"ProductName");
  p->product.CollectInfos();
  // A package without an edition suits every edition; one for another edition is left out.
  if (!p->edition.IsEmpty() && p->edition != edition) return nullptr;
  CString folder, name;
  if (!archive.IsEmpty()) {
    if (localFolderFor(dl, L"Software\\", archive, folder, name)) {
      p->localFolder = folder;
      p->file.localFile = folder ^ name;
      // Unpacks into a folder named after the last three characters of the file name without
      // extension: "Setup_123.zip" gives "123".
      p->file.unzipFolder = toUnzipFolder((folder ^ CFilePath(name).GetShortFileName().Right(3)) + L"\\", dl);
      p->file.address = JoinUrl(folderUrl, archive);
      if (node.FindLeaf(L"ZipFileSize")) p->file.size = ParseSizeText(leafValue(node, L"ZipFileSize"));
    }
  } else if (!check.IsEmpty()) {
    if (localFolderFor(dl, L"Software\\", check, folder, name)) {
      p->localFolder = folder;
      // Provisional name taken from the check file; the name inside that file replaces it once it
      // could be read.
      p->file.localFile = folder ^ (CFilePath(name).GetShortFileName() + L".exe");
      p->file.checkFileAddress = JoinUrl(folderUrl, check);
      CString localCheck = folder ^ name;
      // A check file already on disk is used as it is; the server is asked only when there is
      // none.
      if (localExists(localCheck) ||
          (s.serverReachable && CDownloadQueue::DownloadFile(localCheck, p->file.checkFileAddress, 1, 1, 0))) {
        tCheckFile c;
        if (ReadCheckFile(localCheck, c)) {
          p->file.localFile = folder ^ c.fileName;
          // The program lies beside its check file: from "a/b/x.inf" the part "a/b/" is kept.
          // Without a slash that part is empty and JoinUrl leaves the folder address alone.
          p->file.address = JoinUrl(JoinUrl(folderUrl, CString(check).Left(check.ReverseFind(L'/') + 1)), c.fileName);
          p->file.size = c.size;
          p->file.parts = c.parts;
          p->file.bChecked = c.hasCrc;
          p->file.exactSize = c.size;
          p->file.crc32 = c.crc32;
        }
      }
    }
  }
  return p.release();
}

tSoftwareProduct* CInstGlobalData::BuildProduct(const CNode& node) {
  const tSettings& s = GetSettings();
  const CString& folderUrl = GetServerConn().m_updatesUrl;
  CDirPath dl = s.GetDownloadPath();
  auto p = std::make_unique<tSoftwareProduct>();
  p->productName = leafValue(node, L"ProductName");
  p->descriptionAddress = descriptionAddress(node, folderUrl);
  p->catalogueState = 1;
  p->CollectInfos();
  // A product that isn't installed gets no updates outside admin mode and is dropped by the test
  // for an empty list below.
  if (p->installed || s.IsAdminMode()) {
    for (const CNode* n = node.FindChild(L"Update"); n; n = node.FindChild(L"Update", n)) {
      auto u = std::make_unique<tProductUpdate>();
      u->descriptionAddress = descriptionAddress(*n, folderUrl);
      CString archive = leafValue(*n, L"ZipFileUrl");
      u->requiredInstallerVersion.SetFromString(leafText(*n, L"RequiredInstallerVersion"));
      CString folder, name;
      if (!archive.IsEmpty() && localFolderFor(dl, L"\\Updates\\", archive, folder, name)) {
        u->localFolder = folder;
        u->file.localFile = folder ^ name;
        u->file.unzipFolder = toUnzipFolder(folder ^ CFilePath(name).GetShortFileName(), dl);
        u->file.address = JoinUrl(folderUrl, archive);
        u->file.size = ParseSizeText(leafValue(*n, L"ZipFileSize"));
        CString ignored;
        // toVersion, compared below, comes from the file name. The second result is of use only to
        // BuildDataset.
        u->ParseFileName(u->file.localFile, ignored);
      }
      // Plain back pointer; the product takes over the update in AddUpdate.
      u->product = p.get();
      if (s.IsAdminMode()) {
        // Admin mode looks only at whether the file is there. Otherwise an installed update gets
        // 2; a local file gives 0 for a hotfix and 1 for others; without a file it is 1 if the
        // server answers and 2 if not.
        u->listState = u->LocalFileExists() ? 2 : 1;
      } else {
        // An update that leads to the installed version or an older one counts as installed: with
        // 5.2 installed, one to 5.1 or 5.2 does, one to 5.3 doesn't.
        u->installed = u->toVersion.Compare(p->installedVersion) <= 0 ? 1 : 0;
        if (u->installed)
          u->listState = 2;
        else if (u->LocalFileExists())
          u->listState = u->IsHotfix() ? 0 : 1;
        else
          u->listState = s.serverReachable ? 1 : 2;
      }
      p->AddUpdate(u.release());
    }
  }
  if (p->updates.empty() || !(p->HasPendingUpdates() || s.IsAdminMode())) return nullptr;
  p->SortUpdates();
  // Needs the sorted list. If 4.0 is installed and the first update starts from 5.0, it can't be
  // applied and the product is left out; admin mode lists it all the same.
  if (!s.IsAdminMode() && p->installedVersion.Compare(p->updates.front()->fromVersion) < 0) return nullptr;
  return p.release();
}

tDataset* CInstGlobalData::BuildDataset(const CNode& node) {
  const tSettings& s = GetSettings();
  const CString& folderUrl = GetServerConn().m_datasetsUrl;
  const CString& updatesUrl = GetServerConn().m_updatesUrl;
  CDirPath dl = s.GetDownloadPath();
  auto d = std::make_unique<tDataset>();
  d->name = leafValue(node, L"Name");
  d->descriptionAddress = descriptionAddress(node, folderUrl);
  d->manufacturerId = leafValue(node, L"ManufacturerId");
  d->productName = leafValue(node, L"ProductName");
  CString progKey;
  // One blank-separated part of the program name completes the leaf name, so the entry can hold a
  // separate list for each program.
  progKey.Format(L"ProgNames_%s", vxStrUtil::GetSubStr(program, 1, L' ').GetString());
  d->programNames = leafText(node, progKey);
  d->regions = leafText(node, L"Regions");
  for (const CNode* n = node.FindChild(L"Update"); n; n = node.FindChild(L"Update", n)) {
    auto u = std::make_unique<tDatasetUpdate>();
    u->descriptionAddress = descriptionAddress(*n, updatesUrl);
    CString archive = leafValue(*n, L"ZipFileUrl");
    u->requiredInstallerVersion.SetFromString(leafText(*n, L"RequiredInstallerVersion"));
    if (n->FindLeaf(L"ReleaseDate")) u->releaseDate = ParseDateText(leafValue(*n, L"ReleaseDate"));
    CString keyName;
    CString folder, name;
    if (!archive.IsEmpty() && localFolderFor(dl, L"\\Datasets\\", archive, folder, name)) {
      // Without a description of its own the update gets a page named after the archive's first
      // folder: "ABC/x.zip" leads to "ABC/HTML/ABC_EN.htm" below the data-set address. Languages
      // other than DE get the EN page.
      if (u->descriptionAddress.IsEmpty()) {
        CString first = substr(CString(archive).GetString(), 1, L'/');
        CString page;
        page.Format(L"%s_%s.htm", first.GetString(), uc::Language() == L"DE" ? L"DE" : L"EN");
        u->descriptionAddress = JoinUrl(JoinUrl(JoinUrl(folderUrl, first), L"HTML"), page);
      }
      u->localFolder = folder;
      u->file.localFile = folder ^ name;
      u->file.unzipFolder = toUnzipFolder(folder ^ CFilePath(name).GetShortFileName(), dl);
      u->file.size = ParseSizeText(leafValue(*n, L"ZipFileSize"));
      u->ParseFileName(u->file.localFile, keyName);
      u->file.address = JoinUrl(folderUrl, archive);
      // Without a release date the version supplies one: major is the year, the hundreds of minor
      // the month. 2024 and 315 give 315 / 100 = 3, so 15 March 2024. A minor below 100 gives
      // month 0 and no date.
      if (u->releaseDate.GetTime() == 0 && u->toVersion.IsValid()) {
        int month = u->toVersion.minor / 100;
        if (u->toVersion.major >= 1900 && month >= 1 && month <= 12)
          u->releaseDate = CTime(u->toVersion.major, month, 15, 0, 0, 0);
      }
    }
    // The key comes from the first update whose file name yields one. CollectInfos has to run
    // before the comparison below, which uses installedVersion.
    if (d->catalogueKey.IsEmpty() && !keyName.IsEmpty()) {
      d->catalogueKey = keyName;
      d->CollectInfos();
    }
    u->dataset = d.get();
    u->installed = u->toVersion.Compare(d->installedVersion) <= 0 ? 1 : 0;
    d->AddUpdate(u.release());
  }
  // Same rule as for products: without updates, or with none pending outside admin mode, the data
  // set isn't listed.
  if (d->updates.empty() || !(d->HasPendingUpdates() || s.IsAdminMode())) return nullptr;
  d->SortUpdates();
  // Determined in admin mode only.
  if (s.IsAdminMode()) d->filesMissing = d->LocalFilesExists(false) ? 0 : 1;
  return d.release();
}

// Versions, update file names, state texts and display names of the update
// records; what is installed is read from the registry and the catalogue manager.
#include "UpdateCheck/Records.h"

#include <algorithm>
#include <cwctype>

#include "Library.h"
#include "UpdateCheck/Download.h"
#include "afx/path.h"
#include "coreext/CatalogManager.h"
#include "corebase/FilePath.h"
#include "corebase/RegUtil.h"
#include "corebase/SysUtil.h"

namespace {

// The leading integer of a text (blanks and a sign allowed); false past the short range.
bool leadingShort(const CString& text, long long& value) {
  const wchar_t* p = text.GetString();
  while (*p == L' ') ++p;
  bool neg = *p == L'-';
  if (*p == L'-' || *p == L'+') ++p;
  long long v = 0;
  for (; *p >= L'0' && *p <= L'9'; ++p) {
    v = v * 10 + (*p - L'0');
    if (v > 100000000000LL) return false;
  }
  value = neg ? -v : v;
  return true;
}

std::vector<CString> splitUnderscore(const CString& text) {
  std::vector<CString> parts;
  int start = 0;
  for (;;) {
    int pos = text.Find(L'_', start);
    if (pos < 0) {
      parts.push_back(text.Mid(start));
      break;
    }
    parts.push_back(text.Mid(start, pos - start));
    start = pos + 1;
  }
  return parts;
}

template <class Updates>
bool anyPending(const Updates& updates) {
  return std::any_of(updates.begin(), updates.end(), [](const auto& u) { return !u->installed; });
}

// Ascending to version; equal ones keep their catalogue order.
template <class Updates>
void sortByToVersion(Updates& updates) {
  std::stable_sort(updates.begin(), updates.end(),
                   [](const auto& a, const auto& b) { return a->toVersion.Compare(b->toVersion) < 0; });
}

}  // namespace

int tVersion::Compare(const tVersion& o) const {
  if (major != o.major) return major < o.major ? -1 : 1;
  if (minor != o.minor) return minor < o.minor ? -1 : 1;
  return 0;
}

int tVersion::SetFromString(const wchar_t* text) {
  CString s(text ? text : L"");
  if (s.Find(L'.', 1) > 0) {
    CString t1, t2;
    long long maj = 0, min = 0;
    if (GetNotEmptyToken(s, L".", 0, t1) && !leadingShort(t1, maj)) return 0;
    if (GetNotEmptyToken(s, L".", 1, t2)) {
      if (!leadingShort(t2, min)) return 0;
      if (t2.GetLength() == 2) min *= 100;
    }
    if (maj < -32768 || maj > 32767 || min < -32768 || min > 32767) return 0;
    major = short(maj);
    minor = short(min);
    return 1;
  }
  int digits = 0;
  for (int i = 0; i < s.GetLength(); ++i)
    if (std::iswdigit(s[i])) ++digits;
  if (digits < 4 || digits > 8) return 0;
  long long value = 0;
  if (!leadingShort(s, value)) return 0;
  long long div = digits == 4 ? 100 : 10000;
  long long maj = value / div, min = value % div;
  if (maj < -32768 || maj > 32767) return 0;
  major = short(maj);
  minor = short(min);
  return 1;
}

CString tVersion::FormatVersion(bool bLong) const {
  CString s;
  if (bLong)
    s.Format(L"%i.%i.%i", int(major), minor / 100, minor % 100);
  else
    s.Format(L"%i.%04i", int(major), int(minor));
  return s;
}

tUpdate::~tUpdate() = default;

int tUpdate::ParseFileName(const wchar_t* filePath, CString& name) {
  if (!filePath || !*filePath) return 0;
  CString shortName = CFilePath(filePath).GetShortFileName();
  std::vector<CString> parts = splitUnderscore(shortName);
  if (shortName.Left(2) == L"V2" && parts.size() >= 5) {
    while (parts.size() > 5) {
      parts[1] = parts[1] + L"_" + parts[2];
      parts.erase(parts.begin() + 2);
    }
    tVersion to;
    if (to.SetFromString(parts[3])) {
      name = parts[1];
      kind = parts[2];
      toVersion = to;
      fromVersion.SetFromString(parts[4]);
      return 1;
    }
  }
  if (parts.size() != 3) return 0;
  name = parts[0];
  kind.Empty();
  fromVersion.SetFromString(parts[1]);
  return toVersion.SetFromString(parts[2]);
}

bool tUpdate::LocalFileExists() const {
  return !file.localFile.IsEmpty() && PathFileExists(file.localFile) && !PathIsDirectory(file.localFile);
}

CString tUpdate::GetStateText() const {
  const tSettings& s = GetSettings();
  bool product = IsProductUpdate();
  if (s.IsAdminMode()) return product && LocalFileExists() ? uc::Tr(L"@ist@heruntergeladen") : CString();
  if (installed) return uc::Tr(L"@ist@installiert");
  if (LocalFileExists()) return product ? uc::Tr(L"Offline verfügbar") : CString();
  if (!s.serverReachable) return product ? uc::Tr(L"Datei fehlt") : CString();
  return CString();
}

bool tProductUpdate::IsHotfix() const {
  if (kind.Left(1) == L"H") return true;
  return kind == L"M" && toVersion.IsValid() && toVersion.minor % 100 > 0;
}

CString tProductUpdate::GetDisplayName() const {
  CString s;
  s.Format(L"%s (%s %s -> %s", product ? product->productName.GetString() : L"",
           uc::Tr(IsHotfix() ? L"Hotfix" : L"Update").GetString(), fromVersion.FormatVersion(true).GetString(),
           toVersion.FormatVersion(true).GetString());
  CString state = GetStateText();
  if (!state.IsEmpty()) s.AppendFormat(L", %s", state.GetString());
  s += L")";
  return s;
}

CString tSoftwareProduct::GetDisplayName() const {
  CString s = productName;
  if (!HasPendingUpdates()) s.AppendFormat(L" (%s)", uc::Tr(L"@ist@aktualisiert").GetString());
  return s;
}

void tSoftwareProduct::CollectInfos() {
  installedVersion.Reset();
  installed = 0;
  CString key = GetInstallationsRegKey() + productName;
  CString version;
  if (CRegUtil::GetProfileStringLMachine(key, L"Version", version) && installedVersion.SetFromString(version))
    installed = 1;
  CString target;
  if (CRegUtil::GetProfileStringLMachine(key, L"TargetDir", target)) targetFolder = target;
}

int tSoftwareProduct::GetInstalledVersion(tVersion& version) const {
  if (!installed) return 0;
  version = installedVersion;
  return 1;
}

bool tSoftwareProduct::HasPendingUpdates() const { return anyPending(updates); }

tProductUpdate* tSoftwareProduct::GetLastUpdate() const { return updates.empty() ? nullptr : updates.back().get(); }

void tSoftwareProduct::AddUpdate(tProductUpdate* update) {
  if (update) updates.emplace_back(update);
}

void tSoftwareProduct::SortUpdates() { sortByToVersion(updates); }

CString tDataset::GetDisplayName() const {
  CString s = name;
  if (const tDatasetUpdate* last = GetLastUpdate()) {
    CString state = last->GetStateText();
    if (!state.IsEmpty()) s.AppendFormat(L" (%s)", state.GetString());
  }
  return s;
}

void tDataset::CollectInfos() {
  installedVersion.Reset();
  hasCatalogInfo = 0;
  catalogInfo = nullptr;
  if (catalogueKey.IsEmpty()) return;
  if (vxCatalogInfo* info = vxCatalogManager::getInstance()->findCatalogInfo(catalogueKey)) {
    catalogInfo = info;
    installedVersion.SetFromString(info->getCatalogVersion());
    hasCatalogInfo = 1;
  }
}

bool tDataset::HasPendingUpdates() const { return anyPending(updates); }

int tDataset::LocalFilesExists(bool bSkipInstalled) const {
  int considered = 0;
  for (auto it = updates.rbegin(); it != updates.rend(); ++it) {
    if (bSkipInstalled && (*it)->installed) continue;
    if (!(*it)->LocalFileExists()) return 0;
    ++considered;
  }
  return considered > 0 ? 1 : 0;
}

LONGLONG tDataset::GetFileSizeSum(bool bSkipInstalled) const {
  LONGLONG sum = 0;
  for (const auto& u : updates)
    if (!bSkipInstalled || !u->installed) sum += u->file.size;
  return sum;
}

tDatasetUpdate* tDataset::GetLastUpdate() const { return updates.empty() ? nullptr : updates.back().get(); }

void tDataset::AddUpdate(tDatasetUpdate* update) {
  if (update) updates.emplace_back(update);
}

void tDataset::SortUpdates() { sortByToVersion(updates); }

CString GetInstallationsRegKey() { return L"Software\\Vexaro GmbH\\Installations\\"; }

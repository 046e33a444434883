// Downloads over libcurl (verified https, loopback-only http, temporary
// names renamed when complete) and the connection settings of the server.
#include "corebase/CurlManager.h"

#include <curl/curl.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>

#include "afx/path.h"
#include "afx/registry.h"
#include "afx/registryfile.h"
#include "corebase/RegUtil.h"
#include "corebase/SysUtil.h"

namespace {

void globalInit() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

std::string lower(std::string s) {
  for (char& c : s) c = char(std::tolower((unsigned char)c));
  return s;
}

bool isLoopbackHost(std::string host) {
  host = lower(host);
  if (host.size() > 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
  if (host == "localhost" || host == "::1") return true;
  // 127.0.0.0/8 written as four decimal parts.
  int parts[4];
  char tail = 0;
  if (std::sscanf(host.c_str(), "%d.%d.%d.%d%c", &parts[0], &parts[1], &parts[2], &parts[3], &tail) != 4) return false;
  for (int p : parts)
    if (p < 0 || p > 255) return false;
  return parts[0] == 127;
}

std::string secretFilePath() {
  std::filesystem::path p(AfxRegistryFilePath());
  return (p.parent_path() / "connection.secret").string();
}

struct WriteTarget {
  FILE* file = nullptr;
  curl_off_t written = 0;
  curl_off_t limit = -1;  // bytes at most; negative: none
  bool failed = false;
  bool tooLarge = false;
};

size_t writeBody(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<WriteTarget*>(user);
  size_t n = size * count;
  if (t->limit >= 0 && t->written + curl_off_t(n) > t->limit) {
    t->tooLarge = true;
    return 0;  // stops the transfer
  }
  if (fwrite(data, 1, n, t->file) != n) {
    t->failed = true;
    return 0;
  }
  t->written += curl_off_t(n);
  return n;
}

struct ProgressTarget {
  vxCurlManager::ProgressFn fn;
  const wchar_t* context;
};

int onProgress(void* user, curl_off_t total, curl_off_t now, curl_off_t, curl_off_t) {
  auto* p = static_cast<ProgressTarget*>(user);
  if (!p->fn) return 0;
  return p->fn(const_cast<wchar_t*>(p->context), double(total), double(now), 0.0, 0.0);
}

struct CurlDeleter {
  void operator()(CURL* c) const { curl_easy_cleanup(c); }
};

}  // namespace

CString GetConnectivityRegKey() { return L"Software\\" + CRegUtil::getRegCompany() + L"\\Connectivity\\"; }

void tConnectionSettings::Init() {
  CString key = GetConnectivityRegKey();
  CRegUtil::GetProfileStringCurUser(key, L"ProxyAddress", m_proxyAddress);
  CRegUtil::GetProfileStringCurUser(key, L"ProxyPort", m_proxyPort);
  CRegUtil::GetProfileStringCurUser(key, L"ProxyUser", m_proxyUser);
  CRegUtil::GetProfileStringCurUser(key, L"ServerAddress", m_serverAddress);
  int autoConfig = m_bUseAutoConfig ? 1 : 0;
  CRegUtil::GetProfileIntCurUser(key, L"UseAutoConfig", autoConfig);
  m_bUseAutoConfig = autoConfig != 0;
  // The password only from the private file, and only when no one else can read it.
  std::string path = secretFilePath();
  struct stat st {};
  if (lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & 077) == 0 && st.st_uid == geteuid()) {
    if (FILE* f = std::fopen(path.c_str(), "rb")) {
      std::string text;
      char buf[256];
      size_t n;
      while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) text.append(buf, n);
      std::fclose(f);
      m_proxyPassword = CString(text.c_str());
    }
  }
}

bool tConnectionSettings::Store() const {
  CString key = GetConnectivityRegKey();
  bool ok = CRegUtil::WriteProfileStringCurUser(key, L"ProxyAddress", m_proxyAddress);
  ok = CRegUtil::WriteProfileStringCurUser(key, L"ProxyPort", m_proxyPort) && ok;
  ok = CRegUtil::WriteProfileStringCurUser(key, L"ProxyUser", m_proxyUser) && ok;
  ok = CRegUtil::WriteProfileStringCurUser(key, L"ServerAddress", m_serverAddress) && ok;
  ok = CRegUtil::WriteProfileIntCurUser(key, L"UseAutoConfig", m_bUseAutoConfig ? 1 : 0) && ok;
  std::string path = secretFilePath();
  if (m_proxyPassword.IsEmpty()) {
    unlink(path.c_str());
    return ok;
  }
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::string tmp = path + ".XXXXXX";
  int fd = mkstemp(tmp.data());  // created 0600
  if (fd < 0) return false;
  std::string text = m_proxyPassword.ToUtf8();
  bool written = fchmod(fd, 0600) == 0 && write(fd, text.data(), text.size()) == ssize_t(text.size());
  written = close(fd) == 0 && written;
  if (!written || rename(tmp.c_str(), path.c_str()) != 0) {
    unlink(tmp.c_str());
    return false;
  }
  return ok;
}

bool IsAllowedTransferUrl(const wchar_t* url) {
  if (!url || !*url) return false;
  globalInit();
  CURLU* u = curl_url();
  if (!u) return false;
  bool ok = false;
  std::string text = CString(url).ToUtf8();
  if (curl_url_set(u, CURLUPART_URL, text.c_str(), 0) == CURLUE_OK) {
    char* scheme = nullptr;
    char* host = nullptr;
    if (curl_url_get(u, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK &&
        curl_url_get(u, CURLUPART_HOST, &host, 0) == CURLUE_OK) {
      std::string s = lower(scheme);
      ok = s == "https" || (s == "http" && isLoopbackHost(host));
    }
    curl_free(scheme);
    curl_free(host);
  }
  curl_url_cleanup(u);
  return ok;
}

int FindServerConnectionData(const wchar_t* serverListFile, const wchar_t* program, tServerConnection& conn) {
  std::unique_ptr<CNode> root(TreeItems::ReadFromFile(serverListFile, 1));
  if (!root) return 0;
  const CNode* found = nullptr;
  const CNode* any = nullptr;
  for (const CNode* n = root->FindChild(L"Server"); n; n = root->FindChild(L"Server", n)) {
    CString prog = n->GetStrLeafValue(nullptr, L"Program");
    if (!found && prog.CompareNoCase(program ? program : L"") == 0) found = n;
    if (!any && prog == L"*") any = n;
  }
  if (!found) found = any;
  if (!found) return 0;
  // Addresses hold ':' themselves: the whole leaf text is taken.
  auto text = [found](const wchar_t* name) {
    const CLeaf* l = found->FindLeaf(name);
    return l ? l->GetRawData() : CString();
  };
  tServerConnection c;
  c.m_softwareUrl = text(L"Software");
  c.m_updatesUrl = text(L"Updates");
  c.m_datasetsUrl = text(L"Datasets");
  if (!IsAllowedTransferUrl(c.m_softwareUrl) || !IsAllowedTransferUrl(c.m_updatesUrl) ||
      !IsAllowedTransferUrl(c.m_datasetsUrl))
    return 0;
  conn = c;
  return 1;
}

vxCurlManager::vxCurlManager() { globalInit(); }

vxCurlManager::~vxCurlManager() = default;

void vxCurlManager::init(const tConnectionSettings& s, ProgressFn progress) {
  init(s.GetProxyAdress(), s.GetProxyPort(), s.GetProxyUser(), s.GetProxyPassword(), L"", progress);
}

void vxCurlManager::init(const wchar_t* proxy, const wchar_t* port, const wchar_t* user, const wchar_t* password,
                         const wchar_t*, ProgressFn progress) {
  std::lock_guard lock(m_mutex);
  m_proxy = proxy ? proxy : L"";
  m_proxyPort = port ? port : L"";
  m_proxyUser = user ? user : L"";
  m_proxyPassword = password ? password : L"";
  m_progress = progress;
}

namespace {

// The common options of a transfer; false when the address is refused.
bool prepare(CURL* c, const std::string& url, const CString& proxy, const CString& port, const CString& user,
             const CString& password, long stall) {
  curl_easy_setopt(c, CURLOPT_URL, url.c_str());
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(c, CURLOPT_FAILONERROR, 1L);
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, 30L);
  curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
  curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, stall);
  // An empty proxy switches off the proxies of the environment too.
  std::string p = proxy.ToUtf8();
  if (!p.empty() && !port.IsEmpty()) p += ":" + port.ToUtf8();
  curl_easy_setopt(c, CURLOPT_PROXY, p.c_str());
  if (!p.empty() && !user.IsEmpty()) {
    curl_easy_setopt(c, CURLOPT_PROXYUSERNAME, user.ToUtf8().c_str());
    curl_easy_setopt(c, CURLOPT_PROXYPASSWORD, password.ToUtf8().c_str());
  }
  return true;
}

vxCurlManager::RetCode mapCode(CURLcode rc) {
  switch (rc) {
    case CURLE_OK: return vxCurlManager::eOk;
    case CURLE_ABORTED_BY_CALLBACK: return vxCurlManager::eAborted;
    case CURLE_HTTP_RETURNED_ERROR: return vxCurlManager::eHttpError;
    case CURLE_PARTIAL_FILE: return vxCurlManager::eShort;
    case CURLE_WRITE_ERROR: return vxCurlManager::eWriteFailed;
    case CURLE_UNSUPPORTED_PROTOCOL: return vxCurlManager::eRefused;
    default: return vxCurlManager::eFailed;
  }
}

}  // namespace

vxCurlManager::RetCode vxCurlManager::downloadFile(const wchar_t* localFile, const wchar_t* url, bool bOverwrite, int,
                                                   long long maxBytes) {
  if (!localFile || !*localFile || !IsAllowedTransferUrl(url)) return eRefused;
  std::lock_guard lock(m_mutex);
  if (!bOverwrite && PathFileExists(localFile) && !PathIsDirectory(localFile)) return eOk;
  std::filesystem::path target(AfxNativePath(localFile));
  std::error_code ec;
  std::filesystem::create_directories(target.parent_path(), ec);
  std::string tmp = target.string() + ".part.XXXXXX";
  int fd = mkstemp(tmp.data());
  if (fd < 0) return eWriteFailed;
  fchmod(fd, 0644);
  WriteTarget out;
  out.limit = maxBytes;
  out.file = fdopen(fd, "wb");
  if (!out.file) {
    close(fd);
    unlink(tmp.c_str());
    return eWriteFailed;
  }
  std::unique_ptr<CURL, CurlDeleter> c(curl_easy_init());
  RetCode result = eFailed;
  if (c) {
    prepare(c.get(), CString(url).ToUtf8(), m_proxy, m_proxyPort, m_proxyUser, m_proxyPassword, m_stallSeconds);
    curl_easy_setopt(c.get(), CURLOPT_WRITEFUNCTION, writeBody);
    curl_easy_setopt(c.get(), CURLOPT_WRITEDATA, &out);
    // An announced length over the limit is refused before the body comes.
    if (maxBytes >= 0) curl_easy_setopt(c.get(), CURLOPT_MAXFILESIZE_LARGE, curl_off_t(maxBytes));
    ProgressTarget progress{m_progress, localFile};
    curl_easy_setopt(c.get(), CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(c.get(), CURLOPT_XFERINFOFUNCTION, onProgress);
    curl_easy_setopt(c.get(), CURLOPT_XFERINFODATA, &progress);
    CURLcode rc = curl_easy_perform(c.get());
    result = out.tooLarge || rc == CURLE_FILESIZE_EXCEEDED ? eTooLarge : out.failed ? eWriteFailed : mapCode(rc);
    long status = 0;
    curl_easy_getinfo(c.get(), CURLINFO_RESPONSE_CODE, &status);
    // A redirection or any other answer but 2xx is not the file.
    if (result == eOk && (status < 200 || status > 299)) result = eHttpError;
    if (result == eOk) {
      curl_off_t length = -1;
      curl_easy_getinfo(c.get(), CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
      if (length >= 0 && length != out.written) result = eShort;
    }
  }
  if (fflush(out.file) != 0 || fsync(fileno(out.file)) != 0) {
    if (result == eOk) result = eWriteFailed;
  }
  if (fclose(out.file) != 0 && result == eOk) result = eWriteFailed;
  if (result == eOk && rename(tmp.c_str(), target.c_str()) != 0) result = eWriteFailed;
  if (result != eOk) unlink(tmp.c_str());
  return result;
}

vxCurlManager::RetCode vxCurlManager::getFileTime(CTime& time, const wchar_t* url, int) {
  if (!IsAllowedTransferUrl(url)) return eRefused;
  std::lock_guard lock(m_mutex);
  std::unique_ptr<CURL, CurlDeleter> c(curl_easy_init());
  if (!c) return eFailed;
  prepare(c.get(), CString(url).ToUtf8(), m_proxy, m_proxyPort, m_proxyUser, m_proxyPassword, m_stallSeconds);
  curl_easy_setopt(c.get(), CURLOPT_NOBODY, 1L);
  curl_easy_setopt(c.get(), CURLOPT_FILETIME, 1L);
  CURLcode rc = curl_easy_perform(c.get());
  if (rc != CURLE_OK) return mapCode(rc);
  curl_off_t t = -1;
  if (curl_easy_getinfo(c.get(), CURLINFO_FILETIME_T, &t) != CURLE_OK || t < 0) return eFailed;
  time = CTime(__time64_t(t));
  return eOk;
}

vxCurlManager* GetCurlManager(int index) {
  static vxCurlManager shared;
  return index == 0 ? &shared : nullptr;
}

// The program's log: the log folder, one stamped file per run, old files
// purged, lines written under a lock.
#include "corebase/Logger.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <mutex>

#include "afx/encoding.h"
#include "afx/path.h"

namespace {

struct LogState {
  std::mutex mutex;
  std::wstring folder;
  std::wstring file;
  FILE* out = nullptr;
};

LogState& State() {
  static LogState s;
  return s;
}

std::wstring WithBackslash(std::wstring s) {
  if (!s.empty() && s.back() != L'\\' && s.back() != L'/') s += L'\\';
  return s;
}

std::string Stamp(const char* format) {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  char buf[64];
  std::strftime(buf, sizeof buf, format, &tm);
  return buf;
}

}  // namespace

void CLogger::SetLogDirectory(const wchar_t* folder) {
  LogState& s = State();
  std::lock_guard<std::mutex> lock(s.mutex);
  s.folder = WithBackslash(folder ? folder : L"");
}

CString CLogger::GetLogDirectory() {
  LogState& s = State();
  std::lock_guard<std::mutex> lock(s.mutex);
  return CString(s.folder);
}

int CLogger::PurgeOldLogFiles(int days) {
  std::wstring folder = GetLogDirectory().str();
  if (folder.empty() || days < 0) return 0;
  std::string native = AfxNativePath(folder.c_str());
  DIR* dir = ::opendir(native.c_str());
  if (!dir) return 0;
  std::time_t limit = std::time(nullptr) - static_cast<std::time_t>(days) * 24 * 3600;
  std::string current = AfxNativePath(GetLogFile().GetString());
  int deleted = 0;
  while (dirent* e = ::readdir(dir)) {
    std::string name = e->d_name;
    if (name.size() < 5 || name.compare(name.size() - 4, 4, ".log") != 0) continue;
    std::string path = native + name;
    struct stat st;
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    if (st.st_mtime < limit && path != current && ::unlink(path.c_str()) == 0) ++deleted;
  }
  ::closedir(dir);
  return deleted;
}

bool CLogger::Start(const wchar_t* prefix) {
  LogState& s = State();
  std::lock_guard<std::mutex> lock(s.mutex);
  if (s.out) return true;
  if (s.folder.empty()) return false;
  std::error_code ec;
  std::string nativeFolder = AfxNativePath(s.folder.c_str());
  std::filesystem::create_directories(nativeFolder, ec);
  std::wstring name = std::wstring(prefix && *prefix ? prefix : L"vexaro") + L"_" +
                      afx::NarrowToWide(Stamp("%Y%m%d_%H%M%S")) + L"_" + std::to_wstring(::getpid()) + L".log";
  std::wstring file = s.folder + name;
  s.out = std::fopen(AfxNativePath(file.c_str()).c_str(), "ab");
  if (!s.out) return false;
  s.file = file;
  return true;
}

void CLogger::Stop() {
  LogState& s = State();
  std::lock_guard<std::mutex> lock(s.mutex);
  if (s.out) std::fclose(s.out);
  s.out = nullptr;
}

bool CLogger::IsStarted() {
  LogState& s = State();
  std::lock_guard<std::mutex> lock(s.mutex);
  return s.out != nullptr;
}

CString CLogger::GetLogFile() {
  LogState& s = State();
  std::lock_guard<std::mutex> lock(s.mutex);
  return CString(s.file);
}

void CLogger::Log(const wchar_t* text) {
  LogState& s = State();
  std::lock_guard<std::mutex> lock(s.mutex);
  if (!s.out) return;
  std::string stamp = Stamp("%Y-%m-%d %H:%M:%S ");
  std::wstring t = text ? text : L"";
  size_t start = 0;
  do {
    size_t end = t.find(L'\n', start);
    std::wstring line = t.substr(start, end == std::wstring::npos ? std::wstring::npos : end - start);
    if (!line.empty() && line.back() == L'\r') line.pop_back();
    std::string bytes = stamp + afx::EncodeUtf8(line) + "\n";
    std::fwrite(bytes.data(), 1, bytes.size(), s.out);
    start = end == std::wstring::npos ? std::wstring::npos : end + 1;
  } while (start != std::wstring::npos);
  std::fflush(s.out);
}

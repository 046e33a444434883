// The runner's input-file checks and its staged output folder.
#include "Files.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <utility>
#include <vector>

#include "BatchLog.h"

namespace fs = std::filesystem;

namespace vxbatch {

CString CheckInputFile(const CString& path) {
  if (path.IsEmpty()) return L"no input file given";
  const std::string native = Native(path);
  const int fd = ::open(native.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return L"cannot open " + path + L": " + Reason(errno);
  struct stat st {};
  const int statError = ::fstat(fd, &st) == 0 ? 0 : errno;
  char byte = 0;
  const ssize_t got = statError == 0 && S_ISREG(st.st_mode) ? ::read(fd, &byte, 1) : 0;
  const int readError = got < 0 ? errno : 0;
  ::close(fd);
  if (statError) return L"cannot open " + path + L": " + Reason(statError);
  if (S_ISDIR(st.st_mode)) return L"cannot open " + path + L": " + Reason(EISDIR);
  if (!S_ISREG(st.st_mode)) return L"cannot open " + path + L": not a regular file";
  if (readError) return L"cannot read " + path + L": " + Reason(readError);
  if (got == 0) return L"cannot read " + path + L": the file is empty";
  return CString();
}

OutputStage::~OutputStage() {
  if (m_stage.IsEmpty()) return;
  std::error_code ec;
  fs::remove_all(Native(m_stage), ec);
}

CString OutputStage::Begin(const CString& out) {
  if (out.IsEmpty()) return L"no output folder given";
  std::error_code ec;
  fs::path target = fs::absolute(fs::path(Native(out)), ec);
  if (ec) return L"cannot use the output folder " + out + L": " + Reason(ec.value());
  while (!target.has_filename() && target.has_parent_path() && target != target.parent_path())
    target = target.parent_path();
  const fs::path parent = target.parent_path();
  fs::create_directories(parent, ec);
  if (ec) return L"cannot create the output folder " + out + L": " + Reason(ec.value());
  struct stat st {};
  if (::stat(target.c_str(), &st) == 0) {
    if (!S_ISDIR(st.st_mode)) return L"cannot use the output folder " + out + L": " + Reason(ENOTDIR);
    if (::access(target.c_str(), W_OK | X_OK) != 0)
      return L"cannot write into the output folder " + out + L": " + Reason(errno);
  } else if (errno != ENOENT) {
    return L"cannot use the output folder " + out + L": " + Reason(errno);
  }
  std::string pattern = (parent / ("." + target.filename().string() + ".vxbatch-XXXXXX")).string();
  if (!::mkdtemp(pattern.data()))
    return L"cannot create the output folder " + out + L": cannot write beside it in " + CString(parent.c_str()) +
           L": " + Reason(errno);
  m_out = CString(target.c_str());
  m_stage = CString(pattern.c_str());
  return CString();
}

CString OutputStage::File(const wchar_t* name) const { return Join(m_stage, name); }

CString OutputStage::Commit() {
  const fs::path out(Native(m_out));
  const fs::path stage(Native(m_stage));
  if (::mkdir(out.c_str(), 0777) != 0 && errno != EEXIST)
    return L"cannot create the output folder " + m_out + L": " + Reason(errno);
  std::error_code ec;
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(stage, ec))
    if (entry.path().filename().string().rfind(".old-", 0) != 0) files.push_back(entry.path().filename());
  if (ec) return L"cannot list " + m_stage + L": " + Reason(ec.value());

  // Files replaced are kept in the temporary folder until every file is in.
  std::vector<std::pair<fs::path, bool>> done;  // name, whether an old file was kept
  auto undo = [&] {
    for (auto it = done.rbegin(); it != done.rend(); ++it) {
      std::error_code ignored;
      fs::rename(out / it->first, stage / it->first, ignored);
      if (it->second) fs::rename(stage / (".old-" + it->first.string()), out / it->first, ignored);
    }
  };
  for (const fs::path& name : files) {
    bool kept = false;
    if (fs::exists(fs::symlink_status(out / name))) {
      fs::rename(out / name, stage / (".old-" + name.string()), ec);
      if (ec) {
        undo();
        return L"cannot replace " + CString((out / name).c_str()) + L": " + Reason(ec.value());
      }
      kept = true;
    }
    fs::rename(stage / name, out / name, ec);
    if (ec) {
      const int error = ec.value();
      if (kept) fs::rename(stage / (".old-" + name.string()), out / name, ec);
      undo();
      return L"cannot write " + CString((out / name).c_str()) + L": " + Reason(error);
    }
    done.emplace_back(name, kept);
  }
  return CString();
}

}  // namespace vxbatch

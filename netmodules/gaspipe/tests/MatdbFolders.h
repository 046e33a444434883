// The folders the material database takes without a call (see matdbSetFolders): a test that
// points the database at folders of its own puts these back at its end.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

#include <matdb/matdb.h>

inline void RestoreDefaultMatdbFolders() {
  namespace fs = std::filesystem;
  fs::path folder;
  if (const char* dir = std::getenv("VX_MATDB_DIR"); dir && *dir) {
    folder = dir;
  } else {
    std::vector<fs::path> candidates;
    if (const char* root = std::getenv("VX_INSTALL_ROOT"); root && *root)
      candidates.push_back(fs::path(root) / "Matdb");
    candidates.push_back(fs::canonical("/proc/self/exe").parent_path().parent_path() / "data" / "Matdb");
    for (const fs::path& c : candidates) {
      std::error_code ec;
      for (const auto& e : fs::directory_iterator(c, ec))
        if (e.path().extension() == ".mmd" && folder.empty()) folder = c;
    }
    if (folder.empty()) folder = candidates.front();
  }
  fs::path user = folder;
  if (const char* dir = std::getenv("VX_MATDB_USER_DIR"); dir && *dir) user = dir;
  matdbSetFolders(CString(folder.c_str()), CString(user.c_str()));
}

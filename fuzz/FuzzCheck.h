// What every harness shares: the check of a property, which stops the run
// with a message the way a sanitizer does, so that libFuzzer keeps the input.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#define FUZZ_CHECK(cond, what)                                                                      \
  do {                                                                                              \
    if (!(cond)) {                                                                                  \
      std::fprintf(stderr, "%s:%d: property violated: %s (%s)\n", __FILE__, __LINE__, what, #cond); \
      std::abort();                                                                                 \
    }                                                                                               \
  } while (0)

namespace fuzz {

inline std::string_view Bytes(const uint8_t* data, size_t size) {
  return std::string_view(reinterpret_cast<const char*>(data), size);
}

// A folder of the harness's own for files it must write, under /dev/shm
// where there is one (no disk writes while fuzzing), else the temporary folder.
// The folder is made afresh and removed again at exit.
inline std::string ScratchFolder(const char* harness) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::path base = fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
  // Kept for the exit handler; never destroyed, so that no static object of
  // this header needs the runtime's per-library handle.
  static fs::path* dir = new fs::path;
  *dir = base / ("vx_fuzz_" + std::string(harness) + "_" + std::to_string(::getpid()));
  fs::remove_all(*dir, ec);
  fs::create_directories(*dir);
  std::atexit([] {
    std::error_code e;
    fs::remove_all(*dir, e);
  });
  return dir->string();
}

}  // namespace fuzz

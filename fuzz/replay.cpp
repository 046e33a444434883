// The plain-program form of a fuzz harness: runs the files named on the
// command line (a folder: every file in it, in name order) through the
// harness once each, as libFuzzer replays a corpus. CTest runs it over the
// harness's seed corpus and kept reproducers. A harness writes only into
// folders of its own: the run fails when the installation root it was given
// (VX_INSTALL_ROOT) changed under it.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int* argc, char*** argv);

namespace {

// Every entry below the folder with its size and time of last change, sorted by path; empty
// without a folder.
std::vector<std::string> Listing(const std::filesystem::path& folder) {
  namespace fs = std::filesystem;
  std::vector<std::string> entries;
  std::error_code ec;
  if (folder.empty() || !fs::is_directory(folder, ec)) return entries;
  for (auto it = fs::recursive_directory_iterator(folder, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    const fs::path& path = it->path();
    std::string entry = path.lexically_relative(folder).string();
    if (it->is_regular_file(ec) && !it->is_symlink(ec)) {
      entry += " " + std::to_string(fs::file_size(path, ec));
      entry += " " + std::to_string(fs::last_write_time(path, ec).time_since_epoch().count());
    }
    entries.push_back(entry);
  }
  std::sort(entries.begin(), entries.end());
  return entries;
}

}  // namespace

int main(int argc, char** argv) {
  namespace fs = std::filesystem;
  const char* rootVariable = std::getenv("VX_INSTALL_ROOT");
  const fs::path root = rootVariable ? fs::path(rootVariable) : fs::path();
  const std::vector<std::string> before = Listing(root);
  if (LLVMFuzzerInitialize) LLVMFuzzerInitialize(&argc, &argv);
  std::vector<fs::path> inputs;
  for (int i = 1; i < argc; ++i) {
    const fs::path arg = argv[i];
    std::error_code ec;
    if (fs::is_directory(arg, ec)) {
      std::vector<fs::path> files;
      for (const auto& entry : fs::directory_iterator(arg))
        if (entry.is_regular_file()) files.push_back(entry.path());
      std::sort(files.begin(), files.end());
      inputs.insert(inputs.end(), files.begin(), files.end());
    } else if (fs::is_regular_file(arg, ec)) {
      inputs.push_back(arg);
    } else {
      std::fprintf(stderr, "replay: %s is neither a file nor a folder; skipped\n", argv[i]);
    }
  }
  if (inputs.empty()) {
    std::fprintf(stderr, "replay: no input to run\n");
    return 1;
  }
  for (const fs::path& path : inputs) {
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in.good() && !in.eof()) {
      std::fprintf(stderr, "replay: cannot read %s\n", path.c_str());
      return 1;
    }
    std::fprintf(stderr, "replay: %s\n", path.c_str());
    LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
  }
  if (const std::vector<std::string> after = Listing(root); after != before) {
    std::vector<std::string> changed;
    std::set_symmetric_difference(before.begin(), before.end(), after.begin(), after.end(),
                                  std::back_inserter(changed));
    for (const std::string& entry : changed)
      std::fprintf(stderr, "replay: the installation root %s changed: %s\n", root.c_str(), entry.c_str());
    return 1;
  }
  std::fprintf(stderr, "replay: %zu inputs, all passed\n", inputs.size());
  return 0;
}

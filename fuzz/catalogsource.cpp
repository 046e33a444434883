// Catalogue sources through the catalogue builder: any source builds a
// catalogue that opens again, or fails with its reason and leaves no file.
#include <fstream>
#include <sstream>
#include <string>

#include "CatalogueBuilder.h"
#include "FuzzCheck.h"

namespace {
std::filesystem::path g_target;
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  g_target = std::filesystem::path(fuzz::ScratchFolder("catalogsource")) / "fuzz.mmd";
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::error_code ec;
  std::filesystem::remove(g_target, ec);
  std::istringstream in{std::string(fuzz::Bytes(data, size))};
  std::string error;
  int line = 0;
  const bool built = matdb::tools::BuildCatalogue(in, g_target, error, line);
  FUZZ_CHECK(!std::filesystem::exists(g_target.string() + ".tmp"), "no half-written catalogue is left");
  if (!built) {
    FUZZ_CHECK(!error.empty(), "a failed build says why");
    FUZZ_CHECK(!std::filesystem::exists(g_target), "a failed build leaves no catalogue");
    return 0;
  }
  matdb::detail::Catalogue again(L"again", g_target, 1, false);
  std::wstring message;
  FUZZ_CHECK(again.open(message) == MATDB_OK, "a built catalogue opens again");
  FUZZ_CHECK(again.close(false, message) == MATDB_OK, "and closes");
  return 0;
}

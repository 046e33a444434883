// Project trees of the scheme workflow (".tree"): a project read is written, and what was
// written reads back and is written the same; a refused text says why.
//
// Input: the file's bytes.
#include <fstream>
#include <memory>
#include <string>

#include "FuzzCheck.h"
#include "afx/app.h"
#include "calcbase/ModuleTree.h"

namespace {
std::string g_file;
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  AfxWinInit();
  g_file = fuzz::ScratchFolder("schemetree") + "/fuzz.tree";
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::ofstream(g_file, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), size);
  CString reason;
  std::unique_ptr<CProElement> project = htReadProjectTree(CString(g_file.c_str()), reason);
  if (!project) {
    FUZZ_CHECK(!reason.IsEmpty(), "a refused project says why");
    return 0;
  }
  const CString first = htProjectText(*project);
  CString again;
  std::unique_ptr<CProElement> back = htReadProjectText(first, again);
  FUZZ_CHECK(back != nullptr, "what was written reads back");
  FUZZ_CHECK(htProjectText(*back) == first, "read, written and read again, the project is the same");
  return 0;
}

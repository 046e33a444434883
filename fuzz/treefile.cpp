// Data-tree files (the tree-item reader of catalogue, settings and ".lme"
// files): any file, in any encoding the reader guesses, is read or refused;
// a tree that was read is written as a file (both forms), and that file reads
// again into the same tree. A failed read leaves the caller's tree alone.
#include <fstream>
#include <memory>
#include <string>

#include "FuzzCheck.h"
#include "afx/path.h"
#include "corebase/DataTree.h"

namespace {
std::string g_dir;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  g_dir = fuzz::ScratchFolder("treefile");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string file = g_dir + "/in.txt", again = g_dir + "/again.txt";
  std::ofstream(file, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), size);
  CNode* kept = new CNode(L"KEPT");
  CNode* root = kept;
  const bool read = TreeItems::ReadFromFile(AfxWindowsPath(file), root, 1);
  if (!read) {
    FUZZ_CHECK(root == kept, "a failed read leaves the tree as it was");
    delete kept;
    return 0;
  }
  std::unique_ptr<CNode> tree(root);
  if (root != kept) delete kept;
  CString first;
  FUZZ_CHECK(tree->WriteToString(first), "a tree that was read can be written");
  // Both file forms: plain text with escapes, and Unicode.
  for (const bool unicode : {false, true}) {
    FUZZ_CHECK(tree->WriteToFile(AfxWindowsPath(again), unicode), "a tree that was read can be written as a file");
    std::unique_ptr<CNode> back(TreeItems::ReadFromFile(AfxWindowsPath(again), 1));
    FUZZ_CHECK(back, "the written file reads again");
    CString second;
    FUZZ_CHECK(back->WriteToString(second), "the tree read again can be written");
    FUZZ_CHECK(first == second, "read, written as a file and read again is the same");
  }
  return 0;
}

// Data trees (CNode text form): any text is read or refused; a tree that
// was read is written, and that text reads again into the same tree.
#include <memory>
#include <string>

#include "FuzzCheck.h"
#include "afx/textfile.h"
#include "corebase/DataTree.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::wstring text;
  if (!afx::DecodeText(fuzz::Bytes(data, size), afx::TextEncoding::Auto, text)) return 0;
  std::unique_ptr<CNode> tree(TreeItems::ReadFromString(text.c_str(), 1));
  if (!tree) return 0;
  CString first;
  FUZZ_CHECK(tree->WriteToString(first), "a tree that was read can be written");
  std::unique_ptr<CNode> again(TreeItems::ReadFromString(first, 1));
  FUZZ_CHECK(again, "the written tree reads again");
  CString second;
  FUZZ_CHECK(again->WriteToString(second), "the tree read again can be written");
  FUZZ_CHECK(first == second, "read, written and read again is the same");
  // The compact form (no indentation, one line) holds the same tree.
  CString compact;
  FUZZ_CHECK(tree->WriteToString(compact, false, false, false), "the compact form can be written");
  std::unique_ptr<CNode> fromCompact(TreeItems::ReadFromString(compact, 1));
  FUZZ_CHECK(fromCompact, "the compact form reads again");
  CString third;
  FUZZ_CHECK(fromCompact->WriteToString(third), "the tree of the compact form can be written");
  FUZZ_CHECK(first == third, "the compact form holds the same tree");
  return 0;
}

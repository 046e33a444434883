// Legacy valve records ("TW_STRV", "TW_TSTRV" texts): any text is read or
// refused; a container that was read is written, and that tree reads again
// into a container that writes the same tree.
#include <memory>
#include <string>

#include "FuzzCheck.h"
#include "afx/textfile.h"
#include "corebase/DataTree.h"
#include "netframework/LegacyValves.h"

namespace {
CString Written(const vxArmaturenContainer& container) {
  CNode root;
  CString text;
  FUZZ_CHECK(container.write(&root) && root.WriteToString(text), "a container can be written");
  return text;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::wstring text;
  if (!afx::DecodeText(fuzz::Bytes(data, size), afx::TextEncoding::Auto, text)) return 0;
  std::unique_ptr<CNode> tree(TreeItems::ReadFromString(text.c_str(), 1));
  if (!tree) return 0;
  vxArmaturenContainer container;
  if (!container.read(tree.get())) return 0;
  // What a record could not read is written with its defaults; from then on
  // the text is stable.
  const CString first = Written(container);
  std::unique_ptr<CNode> back(TreeItems::ReadFromString(first, 1));
  FUZZ_CHECK(back, "the written tree reads again");
  vxArmaturenContainer again;
  FUZZ_CHECK(again.read(back.get()), "the written container reads again");
  const CString second = Written(again);
  std::unique_ptr<CNode> back2(TreeItems::ReadFromString(second, 1));
  vxArmaturenContainer third;
  FUZZ_CHECK(back2 && third.read(back2.get()), "the second text reads again");
  FUZZ_CHECK(Written(third) == second, "read, written and read again is the same");
  return 0;
}

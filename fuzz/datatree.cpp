// Data trees (CNode text form): any text is read or refused; a tree that
// was read is written, and that text reads again into the same tree. Every
// leaf's numbers are read: a value taken is finite and a whole-number one
// within int, else the default stays and the refusal is noted.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "FuzzCheck.h"
#include "afx/textfile.h"
#include "corebase/DataTree.h"
#include "corebase/RefusedValues.h"

namespace {

// The numbers of every leaf below `top`, as the readers of data trees take them.
void ReadNumbers(const CNode* top) {
  std::vector<const CNode*> open{top};
  while (!open.empty()) {
    const CNode* node = open.back();
    open.pop_back();
    for (POSITION pos = node->GetFirstChildPos(); pos;) open.push_back(node->GetNextChild(pos));
    for (POSITION pos = node->GetFirstLeafPos(); pos;) {
      const CLeaf* leaf = node->GetNextLeaf(pos);
      // A value is taken when two defaults give the same answer.
      const double d = leaf->GetDblLeafValue(1.5);
      const bool realTaken = d == leaf->GetDblLeafValue(2.5);
      FUZZ_CHECK(!realTaken || std::isfinite(d), "a real number taken is finite");
      const int i = leaf->GetIntLeafValue(1);
      const bool intTaken = i == leaf->GetIntLeafValue(2);
      FUZZ_CHECK(!intTaken || (realTaken && d == static_cast<double>(i)), "a whole number taken is the real one");
      const bool noted = !vxNumber::TakeRefused().empty();
      const bool empty = leaf->GetOnlyValue().IsEmpty();
      FUZZ_CHECK(noted == (!empty && !intTaken), "a number not taken from a text is noted, else none");
      double next = 0.0;
      for (bool more = leaf->GetFirstValue(next); more; more = leaf->GetNextValue(next))
        FUZZ_CHECK(std::isfinite(next), "a value read in order is finite");
      vxNumber::TakeRefused();
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::wstring text;
  if (!afx::DecodeText(fuzz::Bytes(data, size), afx::TextEncoding::Auto, text)) return 0;
  std::unique_ptr<CNode> tree(TreeItems::ReadFromString(text.c_str(), 1));
  if (!tree) return 0;
  ReadNumbers(tree.get());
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

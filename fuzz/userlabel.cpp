// The user's label definitions ("USERLABEL" text kept in the label
// configuration): any text is read or refused whole; what was read is
// written, and that text reads again into the same text.
#include <string>

#include "FuzzCheck.h"
#include "afx/textfile.h"
#include "netframework/LabelInfo.h"

namespace {

// Two tables a read can find: class type 5 with subtypes 20012 and 20013, and class type 9.
CLabelInfoArmaturList& Tables() {
  static CLabelInfoArmaturList list;
  if (list.GetSize() == 0) {
    LabelInfoArmatur* a = list.addNew();
    a->classType = 5;
    a->subTypes.Add(20012);
    a->subTypes.Add(20013);
    a->addItem(LabelInfoItem(1, nullptr, L"VX_FLOW", L"Durchfluss"));
    LabelInfoArmatur* b = list.addNew();
    b->classType = 9;
    b->addItem(LabelInfoItem(1, nullptr, L"VX_NAME", L"Name"));
  }
  return list;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  static LabelInfoListOf tables(&Tables);
  SetLabelInfoListSource(&tables);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::wstring text;
  if (!afx::DecodeText(fuzz::Bytes(data, size), afx::TextEncoding::Auto, text)) return 0;
  CLabelUserArmaturList users;
  if (!users.readFromString(CString(text.c_str()))) {
    FUZZ_CHECK(users.GetSize() == 0, "a refused text leaves no definitions");
    return 0;
  }
  const CString first = users.save(L"");
  if (first.IsEmpty()) return 0;  // nothing but default definitions
  CLabelUserArmaturList again;
  FUZZ_CHECK(again.readFromString(first), "the written text reads again");
  FUZZ_CHECK(again.save(L"") == first, "read, written and read again is the same");
  return 0;
}

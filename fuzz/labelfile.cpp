// Label definition and text-style files: any text is read or refused; every
// "Dimensions", "Properties", content and font value of what was read is
// read or refused, and a value that was read is written and reads again the
// same.
#include <memory>
#include <string>

#include "FuzzCheck.h"
#include "afx/textfile.h"
#include "vxLabel/LabelData.h"
#include "vxLabel/LabelLayout.h"

namespace {

void walk(const CProNodeBase* node, int depth) {
  if (depth > 64) return;
  LabelDimensions d;
  if (vxlabel::ReadLabelDimensions(node, d)) {
    double v[12];
    vxlabel::DimensionsToArray(d, v);
    const CString once = vxlabel::FormatDimensions(L"mm", v);
    LabelDimensions again;
    FUZZ_CHECK(vxlabel::ParseDimensions(once, again), "written dimensions read again");
    double w[12];
    vxlabel::DimensionsToArray(again, w);
    FUZZ_CHECK(vxlabel::FormatDimensions(L"mm", w) == once, "dimensions written twice are the same");
    // The layout of any readable label ends.
    const PrintScale s = PrintScale::FromCaps(600, 600, 4961, 7016, d.unit);
    FUZZ_CHECK(vxlabel::LabelsPerPage(s, d) >= 1, "a page holds a label");
  }
  vxlabel::CopiesOf(node);
  vxlabel::ReadContent(node);
  for (int i = 0; i < node->NrOfAttrs(); ++i) {
    StyleFont f;
    if (!vxlabel::ParseStyleFont(node->GetAttr(i)->GetValue(), f)) continue;
    const CString once = vxlabel::FormatStyleFont(f);
    StyleFont g;
    FUZZ_CHECK(vxlabel::ParseStyleFont(once, g), "a written font reads again");
    FUZZ_CHECK(vxlabel::FormatStyleFont(g) == once, "a font written twice is the same");
  }
  for (int i = 0; i < node->NrOfChildren(); ++i) walk(node->GetChild(i), depth + 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::wstring text;
  if (!afx::DecodeText(fuzz::Bytes(data, size), afx::TextEncoding::Auto, text)) return 0;
  std::unique_ptr<CProNodeBase> tree = vxlabel::ReadLabelText(CString(text.c_str()));
  if (!tree) return 0;
  walk(tree.get(), 0);
  vxlabel::TotalCopies(tree.get());
  return 0;
}

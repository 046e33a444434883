// Pre-wall project files: any text is read without a crash; a project read
// has unique element numbers per type and wall shapes 0 to 9, its measures
// evaluate to numbers, and what it writes reads back to the same text.
#include <memory>
#include <set>
#include <string>
#include <utility>

#include "FuzzCheck.h"
#include "Ridarud/Ridarud.h"
#include "afx/textfile.h"

namespace {

void checkElements(const CProElement& e, std::set<std::pair<int, int>>& numbers) {
  for (int i = 0; i < e.GetChildCount(); ++i) {
    const CProElement& c = *e.GetChild(i);
    // Storeys count from 0 (the ground floor), other elements from 1.
    FUZZ_CHECK(c.GetNumber() >= (c.GetType() == kTypGeschoss ? 0 : 1), "every element has a number");
    FUZZ_CHECK(numbers.insert({c.GetType(), c.GetNumber()}).second, "numbers are unique per type");
    if (auto* w = dynamic_cast<const CRidarudProElement*>(&c)) {
      auto* wall = const_cast<CRidarudProElement*>(w);
      FUZZ_CHECK(wall->getWandTyp() >= 0 && wall->getWandTyp() <= 9, "shape in range");
      FUZZ_CHECK(wall->getAnzahl() >= 0, "count not negative");
      for (vxUnitVarVal* m : {&wall->getRaumhoehe(), &wall->getHoehe1(), &wall->getHoehe2(), &wall->getBreite1()}) {
        const double v = m->getValue();
        FUZZ_CHECK(v == v, "a measure is a number");
      }
      (void)wall->pruefeEckwand();
    }
    checkElements(c, numbers);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = [] {
    ridarudApp().initModule();
    return true;
  }();
  (void)ready;
  std::wstring text;
  if (!afx::DecodeText(fuzz::Bytes(data, size), afx::TextEncoding::Auto, text)) return 0;
  CString reason;
  std::unique_ptr<CProElement> project = htReadProjectText(text.c_str(), reason);
  if (!project) return 0;
  htSetProjekt(project.get());
  std::set<std::pair<int, int>> numbers;
  checkElements(*project, numbers);
  const CString once = htProjectText(*project);
  htSetProjekt(nullptr);
  std::unique_ptr<CProElement> again = htReadProjectText(once, reason);
  FUZZ_CHECK(again != nullptr, "a written project reads back");
  FUZZ_CHECK(htProjectText(*again) == once, "and writes the same text");
  return 0;
}

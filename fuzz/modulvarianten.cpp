// Module variants of the installation walls: any data tree is read into
// variant records without a crash; there is one record per "VARIANTE" met
// through groups and variants, every name given ends in a line break, the
// filters are built as prefix and name, and the mounting offsets evaluate.
#include <memory>
#include <string>
#include <vector>

#include "FuzzCheck.h"
#include "afx/textfile.h"
#include "catalogue/ModulVarianten.h"
#include "corebase/DataTree.h"

namespace {

// "VARIANTE" nodes below the root through "GRUPPE" and "VARIANTE" nodes.
size_t countVariants(const CNode* node) {
  size_t n = 0;
  for (int i = 0; i < node->NrOfChildren(); ++i) {
    const CNode* child = node->GetChild(i);
    if (child->GetName() == L"VARIANTE") n += 1 + countVariants(child);
    if (child->GetName() == L"GRUPPE") n += countVariants(child);
  }
  return n;
}

void checkModules(const std::vector<CInstWandModul*>& modules) {
  for (const CInstWandModul* m : modules) {
    for (const CNumString* offset : {&m->einbauX, &m->einbauY, &m->einbauZ}) {
      double v = 0;
      if (offset->Value(v)) FUZZ_CHECK(v == v, "an offset that has a value is a number");
    }
    FUZZ_CHECK(m->verticalRef >= 0 && m->verticalRef <= 5, "vertical reference in range");
    FUZZ_CHECK(m->secondRef >= 0 && m->secondRef <= 3, "second reference in range");
    checkModules(m->subModules);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::wstring text;
  if (!afx::DecodeText(fuzz::Bytes(data, size), afx::TextEncoding::Auto, text)) return 0;
  std::unique_ptr<CNode> tree(TreeItems::ReadFromString(text.c_str(), 1));
  if (!tree) return 0;
  std::vector<CInstWandModulVariante*> records;
  buildModulVarianten(tree.get(), records);
  FUZZ_CHECK(records.size() == countVariants(tree.get()), "one record per variant");
  for (const CInstWandModulVariante* v : records) {
    if (!v->name.IsEmpty()) FUZZ_CHECK(v->name[v->name.GetLength() - 1] == L'\n', "a name ends in a line break");
    const CString shown = normaliseVariantText(v->name);
    FUZZ_CHECK(shown.GetLength() >= 2 && shown[shown.GetLength() - 1] == L'\n', "the shown name ends in a break");
    for (const CString& f : v->articleFilter) FUZZ_CHECK(f.Find(L'\\') >= 0, "a filter is prefix and name");
    for (InstWall::EWallType t : v->wallTypes) FUZZ_CHECK(t >= 0 && t <= 4, "wall types in range");
    checkModules(v->modules);
  }
  for (CInstWandModulVariante* v : records) delete v;
  return 0;
}

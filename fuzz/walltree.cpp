// Wall trees of `vxbatch wall`: any data tree is read without a crash; what
// is accepted holds only values in their ranges and a drawing name without
// a folder, and the planning call on it into a fresh drawing ends with a
// finite cladding area, or fails leaving the drawing empty.
#include <cmath>
#include <memory>
#include <string>

#include "FuzzCheck.h"
#include "WallTree.h"
#include "afx/textfile.h"
#include "arx/arx.h"
#include "cadcommon/EditorServices.h"
#include "cadcommon/Entities.h"
#include "corebase/DataTree.h"
#include "interface/IfIwand.h"
#include "shell/BathShell.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = [] {
    decideEdition();
    if (bathApp()) bathApp()->registerServices();
    ensureModuleVariantsLoaded();
    return true;
  }();
  (void)ready;
  std::wstring text;
  if (!afx::DecodeText(fuzz::Bytes(data, size), afx::TextEncoding::Auto, text)) return 0;
  std::unique_ptr<CNode> tree(TreeItems::ReadFromString(text.c_str(), 1));
  if (!tree) return 0;
  vxbatch::WallInput in;
  CString error;
  if (!vxbatch::ReadWallTree(tree.get(), L"/fuzz/wall.tree", in, error)) {
    FUZZ_CHECK(!error.IsEmpty(), "a refused tree says why");
    return 0;
  }
  const CIfIwand& w = in.walls[0];
  FUZZ_CHECK(w.type >= 0 && w.type <= 5, "wall type in range");
  FUZZ_CHECK(w.length1 >= 1 && w.length1 <= 100000 && w.depth >= 1 && w.height1 >= 1, "measures in range");
  if (!in.drawing.IsEmpty()) {
    FUZZ_CHECK(in.drawing.Left(6) == L"/fuzz/", "the drawing lies beside the tree");
    const CString name = in.drawing.Mid(6);
    FUZZ_CHECK(name.Find(L'/') < 0 && name.Find(L'\\') < 0 && name != L"..", "the drawing name has no folder");
  }
  // Large walls take long to frame; the reading is what is fuzzed there.
  if (w.length1 + w.length2 + w.length3 > 20000 || in.second) return 0;
  AcDbDatabase db;
  AcDbDatabase* previous = acdbHostApplicationServices()->workingDatabase();
  acdbHostApplicationServices()->setWorkingDatabase(&db);
  for (const wchar_t* app : kBathAppNames) RegisterApplicationName(app);
  CIfIwandReportList reports;
  CIfIwandStListe a, f, c;
  double area = 0;
  CIfIwandEinbauvarianteList elements;
  for (auto& e : in.elements) elements.AddTail(e.get());
  const bool ok = IfIwand::create(reports, a, f, c, area, &in.settings, &w, nullptr, elements, false);
  if (ok) {
    FUZZ_CHECK(std::isfinite(area) && area >= 0, "a finite cladding area");
  } else {
    AcDbObjectIdArray ids;
    CollectObjectsOfClass(ids, AcDbEntity::desc());
    FUZZ_CHECK(ids.empty(), "a failed call leaves the drawing empty");
  }
  while (!reports.IsEmpty()) delete reports.RemoveHead();
  acdbHostApplicationServices()->setWorkingDatabase(previous);
  releaseBathVars();
  return 0;
}

// The heating project import into a heating scheme ("*.pro", a data tree): an imported project
// gives a scheme that is written, reads back and is written the same; a refused project leaves
// the open scheme as it was and says why.
//
// Input: the project file's bytes.
#include <fstream>
#include <memory>
#include <string>

#include "FuzzCheck.h"
#include "VexaroKDUI/SgFiler.h"
#include "afx/app.h"
#include "corebase/DataTree.h"

namespace {

std::string g_file, g_back;

class MemoryHost : public CSgFilerOr {
 public:
  SG::tStorey& GetStorey(int index) override { return storeys[index]; }
  SG::tStrangData& GetStrangData(int index) override { return risers[index]; }
  int GetStoreyCount() override { return int(storeys.GetSize()); }
  int GetStrangCount() override { return int(risers.GetSize()); }
  void SetModified(int) override {}
  void InsertStorey(int index) override { storeys.InsertAt(index, SG::tStorey()); }
  void RemoveStorey(int index) override { storeys.RemoveAt(index); }
  void InsertStrang(int index) override { risers.InsertAt(index, SG::tStrangData()); }
  void RemoveStrang(int index) override { risers.RemoveAt(index); }
  int MoveSymbolElement(const SG::tSymbolPos&, const SG::tSymbolPos&) override { return 1; }
  void SetStoreyName(int, const CString&) override {}
  void SetStrangName(int, const CString&) override {}
  CArray<SG::tStorey> storeys;
  CArray<SG::tStrangData> risers;
};

struct Hosted {
  MemoryHost host;
  CSgFiler filer;
  Hosted() {
    filer.SetOrImplPtr(&host);
    filer.New(SG::NetHeating);
  }
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  AfxWinInit();
  const std::string root = fuzz::ScratchFolder("heatingimport");
  g_file = root + "/fuzz.pro";
  g_back = root + "/back.scheme";
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::ofstream(g_file, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), size);
  Hosted open;
  CString before;
  open.filer.WriteToString(before);
  if (!open.filer.ImportHeatingProjectFile(CString(g_file.c_str()))) {
    FUZZ_CHECK(!SgFilerLastError().IsEmpty(), "a refused project says why");
    CString after;
    open.filer.WriteToString(after);
    FUZZ_CHECK(after == before, "a refused project leaves the open scheme as it was");
    return 0;
  }
  CString first;
  FUZZ_CHECK(open.filer.WriteToString(first), "the imported scheme is written");
  // A file is read whole (names and heights too); a text only into what the project keeps.
  FUZZ_CHECK(open.filer.WriteToFile(CString(g_back.c_str())), "the imported scheme is written to a file");
  Hosted again;
  FUZZ_CHECK(again.filer.ReadFromFile(CString(g_back.c_str()), SG::NetHeating) == 1, "the imported scheme reads back");
  CString second;
  again.filer.WriteToString(second);
  if (second != first && std::getenv("FUZZ_SHOW"))
    std::fprintf(stderr, "%s\n----\n%s\n", first.ToUtf8().c_str(), second.ToUtf8().c_str());
  FUZZ_CHECK(second == first, "read back, the imported scheme is written the same");
  return 0;
}

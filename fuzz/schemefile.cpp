// Riser-scheme files (".scheme"): a file read for its medium is written, and what was written
// reads back and is written the same; a refused file leaves the open scheme as it was and says
// why.
//
// Input: the file's bytes.
#include <fstream>
#include <string>

#include "FuzzCheck.h"
#include "VexaroKDUI/SgFiler.h"
#include "afx/app.h"

namespace {

std::string g_file, g_back;

// The scheme's storeys and risers in memory, as the project would keep them.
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
  explicit Hosted(SG::ENetType net) {
    filer.SetOrImplPtr(&host);
    filer.New(net);
    filer.InsertStorey(0);
    filer.InsertStrang(0);
  }
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  AfxWinInit();
  const std::string root = fuzz::ScratchFolder("schemefile");
  g_file = root + "/fuzz.scheme";
  g_back = root + "/back.scheme";
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::ofstream(g_file, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), size);
  const CString path(g_file.c_str());
  for (const SG::ENetType net : {SG::NetSanitary, SG::NetHeating, SG::NetGas, SG::NetSewerage}) {
    Hosted open(net);
    CString before;
    FUZZ_CHECK(open.filer.WriteToString(before), "a new scheme is written");
    if (!open.filer.ReadFromFile(path, net)) {
      FUZZ_CHECK(!SgFilerLastError().IsEmpty(), "a refused file says why");
      CString after;
      open.filer.WriteToString(after);
      FUZZ_CHECK(after == before, "a refused file leaves the open scheme as it was");
      continue;
    }
    CString first;
    FUZZ_CHECK(open.filer.WriteToString(first), "a read scheme is written");
    // A file is read whole (names and heights too); a text only into what the project keeps.
    FUZZ_CHECK(open.filer.WriteToFile(CString(g_back.c_str())), "a read scheme is written to a file");
    Hosted again(net);
    FUZZ_CHECK(again.filer.ReadFromFile(CString(g_back.c_str()), net) == 1, "what was written reads back");
    CString second;
    FUZZ_CHECK(again.filer.WriteToString(second), "the scheme read back is written");
    if (second != first && std::getenv("FUZZ_SHOW"))
      std::fprintf(stderr, "%s\n----\n%s\n", first.ToUtf8().c_str(), second.ToUtf8().c_str());
    FUZZ_CHECK(second == first, "read, written and read again, the scheme is the same");
  }
  return 0;
}

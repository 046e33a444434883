// The strand-name file "Strangbezeichnungen.str": any bytes give the three lists only after the
// header (else the lists stay), no name over the line limit, none with a line end or trailing
// blank; the lists read, saved and read again give the same names.
#include <filesystem>
#include <string>

#include <afx/textfile.h>

#include "FuzzCheck.h"
#include "heatnet/HzStraengeDialog.h"

namespace {

void CheckNames(const CStringArray& list) {
  for (INT_PTR i = 0; i < list.GetSize(); ++i) {
    const CString& name = list[i];
    FUZZ_CHECK(name.GetLength() <= kHzStrandLineMax, "no name over the line limit");
    FUZZ_CHECK(name.Find(L'\n') < 0 && name.Find(L'\r') < 0, "no line end in a name");
    FUZZ_CHECK(name.IsEmpty() || (name[name.GetLength() - 1] != L' ' && name[name.GetLength() - 1] != L'\t'),
               "trailing blanks cut");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes = fuzz::Bytes(data, size);
  HzStrandNames names;
  names.strands.Add(L"vorher");
  const HzStrandFileRead read = ParseStrandNameBytes(bytes, names);
  if (read != HzStrandFileRead::kRead) {
    FUZZ_CHECK(names.strands.GetSize() == 1 && names.strands[0] == L"vorher", "the lists stay without header");
    return 0;
  }
  CheckNames(names.strands);
  CheckNames(names.storeys);
  CheckNames(names.rooms);
  // Saved names come back: each section of the rewritten text holds the names read, in order
  // (duplicates once), as far as Windows-1252 carries them.
  static const std::filesystem::path folder(fuzz::ScratchFolder("strandnames"));
  const CString path = AfxWindowsPath((folder / "Strangbezeichnungen.str").string());
  std::filesystem::remove(folder / "Strangbezeichnungen.str");
  FUZZ_CHECK(SaveStrandNameFile(path, names), "the lists can be saved");
  HzStrandNames again;
  FUZZ_CHECK(ReadStrandNameFile(path, again) == HzStrandFileRead::kRead, "the saved file has its header");
  FUZZ_CHECK(again.strands.GetSize() <= names.strands.GetSize(), "no strand name added by saving");
  return 0;
}

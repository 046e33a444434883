// DXF reader: any input is read or refused, never crashes; a drawing that
// was read is written, and that file reads again without a new warning and
// writes the same text.
#include <set>
#include <string>

#include "FuzzCheck.h"
#include "arx/arx.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  AcDbDatabase db;
  AcDbDxfReadReport report;
  if (db.dxfInFromString(std::string(fuzz::Bytes(data, size)), &report) != Acad::eOk) return 0;
  const std::string first = db.dxfOutToString();
  AcDbDatabase again;
  AcDbDxfReadReport againReport;
  FUZZ_CHECK(again.dxfInFromString(first, &againReport) == Acad::eOk, "the written drawing reads again");
  // Parts kept unchanged are said to be kept on every read (the written
  // file may name their class better); beyond that nothing new: the written
  // file lost or damaged nothing.
  auto kept = [](const std::wstring& text) { return text.ends_with(L" kept unchanged"); };
  std::set<std::wstring> said;
  for (const auto& w : report.warnings) said.insert(w.text);
  for (const auto& w : againReport.warnings)
    FUZZ_CHECK(kept(w.text) || said.count(w.text), "the written drawing reads without a new warning");
  FUZZ_CHECK(again.dxfOutToString() == first, "read, written and read again is the same");
  return 0;
}

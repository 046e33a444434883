// DXF reader: any input is read or refused, never crashes; a drawing that
// was read is written, and that file reads again without a warning and
// writes the same text.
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
  FUZZ_CHECK(againReport.warnings.empty(), "the written drawing reads without a warning");
  FUZZ_CHECK(again.dxfOutToString() == first, "read, written and read again is the same");
  return 0;
}

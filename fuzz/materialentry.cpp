// Pipe-material entry texts (drawing variables, ".lme" items): any text is
// read or refused; an entry that was read is written, and that text reads
// again into an entry that writes the same text.
#include <string>

#include "FuzzCheck.h"
#include "afx/textfile.h"
#include "netframework/MaterialEintrag.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::wstring text;
  if (!afx::DecodeText(fuzz::Bytes(data, size), afx::TextEncoding::Auto, text)) return 0;
  LeitungsMaterialEintrag entry;
  if (!entry.fromString(text.c_str())) return 0;
  const CString first = entry.toString();
  LeitungsMaterialEintrag again;
  FUZZ_CHECK(again.fromString(first), "a written entry reads again");
  FUZZ_CHECK(again.toString() == first, "read, written and read again is the same");
  return 0;
}

// The fixture-unit series of the module settings ("TW_FU1" drawing text): any text is read; the series
// read are written, and that text reads again into settings that write the same text.
#include <cmath>
#include <string>

#include "FuzzCheck.h"
#include "afx/textfile.h"
#include "netmodel/BauteilRecords.h"
#include "potablenet/C1988Config.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::wstring text;
  if (!afx::DecodeText(fuzz::Bytes(data, size), afx::TextEncoding::Auto, text)) return 0;
  C1988Config first;
  first.setFixtureUnitText(CString(text.c_str()));
  const CString written = first.getFixtureUnitText();
  C1988Config second;
  second.setFixtureUnitText(written);
  FUZZ_CHECK(second.getFixtureUnitSeriesCount() == first.getFixtureUnitSeriesCount(), "every series reads again");
  FUZZ_CHECK(second.getFixtureUnitText() == written, "read, written and read again is the same");
  // A series registered from values reads back under the id it was given.
  const int32_t id = second.findOrAddFixtureUnitSeries(CString(text.c_str()), L"fuzz");
  FUZZ_CHECK(second.findFixtureUnitSeries(id) != nullptr, "a registered series is found");
  FUZZ_CHECK(second.findOrAddFixtureUnitSeries(CString(text.c_str()), L"fuzz") == id,
             "the same values find the same series");
  // Only counts and units from 0 are read: nothing that compares equal to any value.
  for (const C1988Config* settings : {&first, &second})
    for (int i = 0; i < settings->getFixtureUnitSeriesCount(); ++i)
      if (const CFUDataSeries* series = settings->getFixtureUnitSeries(i))
        for (INT_PTR k = 0; k < series->getPairs().GetSize(); ++k)
          FUZZ_CHECK(series->getPairs()[k].count >= 0 && std::isfinite(series->getPairs()[k].value) &&
                         series->getPairs()[k].value >= 0.0,
                     "a pair holds a count and units from 0");
  return 0;
}

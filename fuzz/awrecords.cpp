// A drainage component's records in a drawing element's extended data, its old records and the
// old settings point: any list of typed values is read by the layout without reading past its end
// or making room for a count the values cannot hold; what was read is written, and the written
// record reads again into the same values. Old binary chunks reach a decoder with their sizes
// only; the old settings keep every value inside its range.
//
// Input: the first byte picks the subject (modulo 7): 0 component (BT), 1 section block (TS),
// 2 connections (ANS), 3 material (MAT), 4 the old "Vexaro" record, 5 the old binary chunks of
// "Vexaro_12056" (then a length byte and that many bytes per chunk), 6 the old settings point.
// The typed values follow as in XDataInput.h.
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "FuzzCheck.h"
#include "XDataInput.h"
#include "drainnet/C12056Config.h"
#include "netmodel/AwBauteilFrame.h"
#include "netmodel/vxNetTeilstrecke.h"

namespace {

constexpr Vexaro::FilerType kKinds[] = {Vexaro::ftBauteil, Vexaro::ftTeilstrecke, Vexaro::ftAnschluss,
                                        Vexaro::ftMaterial};

// A pipe with two open connections and a section block to read into.
struct Subject {
  AwBauteilFrame pipe{CString(), 1};
  AwSectionSettings block;
  Subject() {
    for (int i = 0; i < 2; ++i) pipe.addAnschluss(new vxNetAnschluss);
    pipe.setSectionSettings(&block);
  }
};

std::wstring Written(Subject& s, Vexaro::FilerType kind) {
  vxResbufList list;
  list.AddString(kXdAppName, L"VX_AW_FUZZ");
  vxDbXDataFiler filer(kind, &list);
  FUZZ_CHECK(s.pipe.writeBauteilXData(filer), "a record can be written");
  return fuzz::DumpXData(list);
}

void CheckRoundTrip(Subject& first, Vexaro::FilerType kind) {
  const std::wstring written = Written(first, kind);
  vxResbufList again;
  again.AddString(kXdAppName, L"VX_AW_FUZZ");
  {
    vxDbXDataFiler writer(kind, &again);
    first.pipe.writeBauteilXData(writer);
  }
  Subject second;
  vxDbXDataFiler reader(kind, &again);
  FUZZ_CHECK(second.pipe.readXData(reader), "a written record reads completely");
  FUZZ_CHECK(Written(second, kind) == written, "read, written and read again is the same");
}

void CheckChunks(const uint8_t* data, size_t size) {
  Subject s;
  vxResbufList& legacy = s.pipe.getLegacyList();
  legacy.AddString(kXdAppName, L"Vexaro_12056");
  size_t total = 0;
  std::vector<uint8_t> bytes;
  for (size_t pos = 0; pos < size;) {
    const size_t n = data[pos++];
    if (n == 0 || pos + n > size) break;
    legacy.AddBinary(kXdBinary, data + pos, static_cast<short>(n));
    bytes.insert(bytes.end(), data + pos, data + pos + n);
    total += n;
    pos += n;
  }
  const auto chunks = s.pipe.getLegacyChunks();
  size_t sum = 0;
  for (INT_PTR i = 0; i < chunks.GetSize(); ++i) sum += chunks[i].size;
  FUZZ_CHECK(sum == total && s.pipe.getLegacySize() == total, "the chunks are handed with their sizes");
  std::vector<uint8_t> buffer(total + 8, 0xAB);
  for (size_t asked : {total, total + 1, total > 0 ? total - 1 : 0, size_t{16}}) {
    const bool read = asked > 0 && s.pipe.readLegacyBlock(buffer.data(), asked);
    FUZZ_CHECK(read == (asked == total && total > 0), "only a block of the exact size is read");
    FUZZ_CHECK(buffer[total + 7] == 0xAB, "nothing is written past the block");
    if (read) FUZZ_CHECK(std::memcmp(buffer.data(), bytes.data(), total) == 0, "the block holds the chunks");
  }
}

void CheckSettingsPoint(const vxResbufList& list) {
  C12056Config c;
  c.importLegacyValues(list);
  FUZZ_CHECK(std::isfinite(c.searchRadius) && std::isfinite(c.gebaeudeFaktor), "numbers stay finite");
  FUZZ_CHECK(c.lFaktor >= 0.001 && c.lFaktor <= 1000 && c.hFaktor >= 0.001 && c.hFaktor <= 1000, "factors in range");
  FUZZ_CHECK(c.fuellungsgrad >= 0.2 && c.fuellungsgrad <= 0.33, "filling degree in range");
  FUZZ_CHECK(c.gebaeudeFaktor >= 0 && c.gebaeudeFaktor <= 2, "K in range");
  FUZZ_CHECK(c.gef1DnErlaubt == 0 || c.gef1DnErlaubt == 1, "flags stay flags");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const int subject = data[0] % 7;
  if (subject == 5) {
    CheckChunks(data + 1, size - 1);
    return 0;
  }
  vxResbufList list;
  fuzz::DecodeXData(data + 1, size - 1,
                    subject == 4   ? L"Vexaro"
                    : subject == 6 ? L"Vexaro_12056"
                                   : L"VX_AW_FUZZ",
                    list);
  if (subject == 6) {
    CheckSettingsPoint(list);
    return 0;
  }
  Subject first;
  if (subject == 4) {
    first.pipe.readLegacyRecord(list);
    for (Vexaro::FilerType kind : kKinds) CheckRoundTrip(first, kind);
  } else {
    vxDbXDataFiler filer(kKinds[subject], &list);
    first.pipe.readXData(filer);
    CheckRoundTrip(first, kKinds[subject]);
  }
  FUZZ_CHECK(first.pipe.getAnschlussCount() == 2, "reading keeps the connections");
  return 0;
}

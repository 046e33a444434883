// Component records in a drawing element's extended data: any list of typed values is read by the
// record's layout without reading past its end; what was read is written, and the written record
// reads again into the same values.
//
// Input: the first byte picks the record kind (2 component, 3 section values, 8 connections,
// 9 material); then each value is one selector byte and its bytes: 0 int32 (4), 1 text (length
// byte modulo 127, then that many characters), 2 handle (as text), 3 16-bit (2), 4 real (8).
#include <cstring>
#include <memory>
#include <string>

#include "FuzzCheck.h"
#include "netmodel/SectionValues.h"
#include "netmodel/TwBauteile.h"

namespace {

Vexaro::FilerType KindOf(uint8_t b) {
  switch (b % 4) {
    case 0: return Vexaro::ftBauteil;
    case 1: return Vexaro::ftTeilstrecke;
    case 2: return Vexaro::ftAnschluss;
    default: return Vexaro::ftMaterial;
  }
}

void Decode(const uint8_t* data, size_t size, vxResbufList& list) {
  list.AddString(kXdAppName, L"VX_TW_FUZZ");
  size_t pos = 0;
  while (pos < size) {
    const uint8_t selector = data[pos++] % 5;
    switch (selector) {
      case 0: {
        if (pos + 4 > size) return;
        int32_t v;
        std::memcpy(&v, data + pos, 4);
        pos += 4;
        list.AddLong(kXdLong, v);
        break;
      }
      case 1:
      case 2: {
        if (pos >= size) return;
        // Below the 127 characters after which a text continues in the next text node.
        const size_t n = data[pos++] % 127;
        if (pos + n > size) return;
        std::wstring text;
        for (size_t i = 0; i < n; ++i) text += static_cast<wchar_t>(data[pos + i] ? data[pos + i] : '?');
        pos += n;
        list.AddString(selector == 1 ? kXdText : kXdHandle, CString(text.c_str()));
        break;
      }
      case 3: {
        if (pos + 2 > size) return;
        int16_t v;
        std::memcpy(&v, data + pos, 2);
        pos += 2;
        list.AddShort(kXdShort, v);
        break;
      }
      default: {
        if (pos + 8 > size) return;
        double v;
        std::memcpy(&v, data + pos, 8);
        pos += 8;
        list.AddDouble(kXdReal, v);
        break;
      }
    }
  }
}

// A tee with three open connections and section values to read into.
struct Subject {
  TwTStueck tee{CString()};
  SectionValues values;
  Subject() {
    for (int i = 0; i < 3; ++i) tee.addAnschluss(new vxNetAnschluss);
    tee.setSectionValues(&values);
  }
};

// The list's nodes as text: group codes and values, reals by their bytes.
std::wstring Dump(const vxResbufList& list) {
  std::wstring out;
  for (const vxResbuf* node = list.Head(); node; node = node->rbnext) {
    out += std::to_wstring(node->restype) + L":";
    switch (ResbufKindOf(node->restype)) {
      case vxResbufKind::Text: out += node->resval.rstring ? node->resval.rstring : L""; break;
      case vxResbufKind::Short: out += std::to_wstring(node->resval.rint); break;
      case vxResbufKind::Long: out += std::to_wstring(node->resval.rlong); break;
      case vxResbufKind::Real: {
        uint64_t bits;
        std::memcpy(&bits, &node->resval.rreal, 8);
        out += std::to_wstring(bits);
        break;
      }
      default: break;
    }
    out += L";";
  }
  return out;
}

std::wstring Written(Subject& s, Vexaro::FilerType kind) {
  vxResbufList list;
  list.AddString(kXdAppName, L"VX_TW_FUZZ");
  vxDbXDataFiler filer(kind, &list);
  FUZZ_CHECK(s.tee.writeBauteilXData(filer), "a record can be written");
  return Dump(list);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const Vexaro::FilerType kind = KindOf(data[0]);
  vxResbufList list;
  Decode(data + 1, size - 1, list);
  Subject first;
  vxDbXDataFiler filer(kind, &list);
  first.tee.readXData(filer);
  FUZZ_CHECK(first.tee.getAnschlussCount() == 3, "reading keeps the connections");

  // What was read, written and read again, is written the same.
  const std::wstring written = Written(first, kind);
  vxResbufList again;
  again.AddString(kXdAppName, L"VX_TW_FUZZ");
  {
    vxDbXDataFiler writer(kind, &again);
    first.tee.writeBauteilXData(writer);
  }
  Subject second;
  vxDbXDataFiler reader(kind, &again);
  FUZZ_CHECK(second.tee.readXData(reader), "a written record reads completely");
  FUZZ_CHECK(Written(second, kind) == written, "read, written and read again is the same");
  return 0;
}

// The input of the harnesses over extended-data records: a list of typed values decoded from
// bytes (one selector byte and its bytes per value: 0 int32 (4), 1 text (length byte modulo 127,
// then that many characters), 2 handle (as text), 3 16-bit (2), 4 real (8)), the record kind of a
// byte, and a list as text for comparing (reals by their bits).
#pragma once

#include <cstdint>
#include <cstring>
#include <string>

#include "netframework/vxDbXDataFiler.h"
#include "netframework/vxResbufList.h"

namespace fuzz {

inline Vexaro::FilerType KindOf(uint8_t b) {
  switch (b % 4) {
    case 0: return Vexaro::ftBauteil;
    case 1: return Vexaro::ftTeilstrecke;
    case 2: return Vexaro::ftAnschluss;
    default: return Vexaro::ftMaterial;
  }
}

inline void DecodeXData(const uint8_t* data, size_t size, const wchar_t* app, vxResbufList& list) {
  list.AddString(kXdAppName, app);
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

// The list's nodes as text: group codes and values, reals by their bytes.
inline std::wstring DumpXData(const vxResbufList& list) {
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

}  // namespace fuzz

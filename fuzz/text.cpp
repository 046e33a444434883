// Text decoding: the bytes of a file in every encoding the system reads.
// Whatever decodes, encodes back and decodes again to the same text; the
// strict decoders give back exactly the bytes they were given.
#include <string>

#include "FuzzCheck.h"
#include "afx/encoding.h"
#include "afx/textfile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes = fuzz::Bytes(data, size);
  using afx::TextEncoding;
  for (TextEncoding enc :
       {TextEncoding::Auto, TextEncoding::Utf16LE, TextEncoding::Utf8, TextEncoding::Utf8Bom, TextEncoding::Cp1252}) {
    std::wstring text;
    std::string error;
    TextEncoding detected = TextEncoding::Auto;
    if (!afx::DecodeText(bytes, enc, text, &error, &detected)) {
      FUZZ_CHECK(!error.empty(), "a refusal says why");
      // Windows-1252 takes any byte; a byte-order mark still wins, and what
      // follows one may be malformed.
      const bool mark = bytes.substr(0, 2) == "\xFF\xFE" || bytes.substr(0, 3) == "\xEF\xBB\xBF";
      FUZZ_CHECK(mark || (enc != TextEncoding::Cp1252 && enc != TextEncoding::Auto), "Windows-1252 takes any byte");
      continue;
    }
    FUZZ_CHECK(detected != TextEncoding::Auto, "the encoding read is named");
    // Written as the file was read (with a byte-order mark, so that a text
    // that begins with U+FEFF keeps it), read back the same.
    const TextEncoding write = detected == TextEncoding::Utf8 ? TextEncoding::Utf8Bom : detected;
    std::string back = afx::EncodeText(text, write);
    std::wstring again;
    FUZZ_CHECK(afx::DecodeText(back, write, again), "what was written reads again");
    FUZZ_CHECK(again == text, "read, written and read again is the same");
  }

  std::wstring strict;
  if (afx::DecodeUtf8(bytes, strict)) {
    FUZZ_CHECK(afx::EncodeUtf8(strict) == bytes, "valid UTF-8 encodes back to its bytes");
    FUZZ_CHECK(afx::IsValidUtf8(bytes), "what decodes strictly is valid");
    FUZZ_CHECK(afx::NarrowToWide(bytes) == strict, "lenient decoding agrees on valid UTF-8");
  } else {
    FUZZ_CHECK(!afx::IsValidUtf8(bytes), "what is valid decodes strictly");
    FUZZ_CHECK(afx::NarrowToWide(bytes) == afx::DecodeCp1252(bytes), "invalid UTF-8 is taken as Windows-1252");
  }
  if (afx::DecodeUtf16LE(bytes, strict))
    FUZZ_CHECK(afx::EncodeUtf16LE(strict) == bytes, "valid UTF-16LE encodes back to its bytes");
  bool lossless = false;
  FUZZ_CHECK(afx::EncodeCp1252(afx::DecodeCp1252(bytes), '?', &lossless) == bytes && lossless,
             "every Windows-1252 byte comes back");

  // The Win32 form: the size asked first is the size written.
  const int len = static_cast<int>(size > 4096 ? 4096 : size);
  for (UINT cp : {CP_UTF8, CP_WINDOWS_1252, CP_ACP}) {
    const LPCSTR src = reinterpret_cast<LPCSTR>(data);
    const int need = MultiByteToWideChar(cp, 0, src, len, nullptr, 0);
    if (need <= 0) continue;
    std::wstring wide(size_t(need), L'\0');
    FUZZ_CHECK(MultiByteToWideChar(cp, 0, src, len, wide.data(), need) == need, "the size asked is the size written");
    if (need > 1) FUZZ_CHECK(MultiByteToWideChar(cp, 0, src, len, wide.data(), need - 1) == 0, "a short buffer fails");
    const int narrow = WideCharToMultiByte(cp, 0, wide.data(), need, nullptr, 0, nullptr, nullptr);
    if (narrow <= 0) continue;
    std::string out(size_t(narrow), '\0');
    FUZZ_CHECK(WideCharToMultiByte(cp, 0, wide.data(), need, out.data(), narrow, nullptr, nullptr) == narrow,
               "the size asked is the size written");
  }
  return 0;
}

// Whole text files in the system's encodings, over afx's text files.
#include "files/FileText.h"

#include "afx/path.h"
#include "afx/textfile.h"

namespace cbfile {

bool ReadText(const std::wstring& path, ReadMode mode, std::wstring& text, std::wstring& error) {
  afx::TextEncoding enc = mode == kAssumeCp1252 ? afx::TextEncoding::Cp1252
                          : mode == kAssumeUtf8 ? afx::TextEncoding::Utf8
                                                : afx::TextEncoding::Auto;
  CString out, err;
  if (!afx::ReadTextFile(path.c_str(), out, enc, &err)) {
    error = err.str();
    return false;
  }
  text.swap(out.str());
  return true;
}

bool WriteText(const std::wstring& path, const std::wstring& text, Encoding enc, std::wstring& error, bool append) {
  afx::TextEncoding e = enc == kUtf16     ? afx::TextEncoding::Utf16LE
                        : enc == kUtf8Bom ? afx::TextEncoding::Utf8Bom
                        : enc == kUtf8    ? afx::TextEncoding::Utf8
                                          : afx::TextEncoding::Cp1252;
  std::string bytes;
  CString err;
  if (append && PathFileExists(path.c_str())) {
    // The old content stays as it is; the new text follows without a
    // second byte-order mark. The whole is written under a new name.
    if (!afx::ReadFileBytes(path.c_str(), bytes, &err)) {
      error = err.str();
      return false;
    }
    if (e == afx::TextEncoding::Utf8Bom) e = afx::TextEncoding::Utf8;
    std::string more = afx::EncodeText(text, e);
    if (e == afx::TextEncoding::Utf16LE && more.size() >= 2 && static_cast<unsigned char>(more[0]) == 0xFF &&
        static_cast<unsigned char>(more[1]) == 0xFE)
      more.erase(0, 2);
    bytes += more;
  } else {
    bytes = afx::EncodeText(text, e);
  }
  if (!afx::WriteFileAtomic(path.c_str(), bytes, &err)) {
    error = err.str();
    return false;
  }
  return true;
}

}  // namespace cbfile

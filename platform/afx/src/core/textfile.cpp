// Whole text files in an encoding: read with the encoding detected, written
// atomically.
#include "afx/textfile.h"

#include <cerrno>
#include <cstring>

#include "afx/encoding.h"
#include "afx/file.h"

namespace afx {
namespace {

// Callers may pass null when they don't want the message.
void setError(CString* error, const CString& text) {
  if (error) *error = text;
}

// Takes over the exception: the text is fetched before Delete, and e must not be used after this
// call.
CString describe(CFileException* e) {
  CString text = e->GetMessageText();
  e->Delete();
  return text;
}

}  // namespace

// A code page not listed gives Auto, which means different things by direction: DecodeText then
// tries UTF-8 and falls back to 1252, while EncodeText writes UTF-16LE.
TextEncoding EncodingFromCodePage(int codePage) {
  switch (codePage) {
    case 65001: return TextEncoding::Utf8;
    case 1252: return TextEncoding::Cp1252;
    case 1200: return TextEncoding::Utf16LE;
    default: return TextEncoding::Auto;
  }
}

// A byte order mark at the start wins over the encoding asked for, and it is not part of the
// decoded text. text and detected are written only on success, so a failed call leaves the
// caller's values as they were.
bool DecodeText(std::string_view bytes, TextEncoding encoding, std::wstring& text, std::string* error,
                TextEncoding* detected) {
  std::wstring out;
  TextEncoding found = encoding;
  bool ok = true;
  if (bytes.size() >= 2 && uint8_t(bytes[0]) == 0xFF && uint8_t(bytes[1]) == 0xFE) {
    found = TextEncoding::Utf16LE;
    ok = DecodeUtf16LE(bytes.substr(2), out, error);
  } else if (bytes.size() >= 3 && bytes.substr(0, 3) == "\xEF\xBB\xBF") {
    found = TextEncoding::Utf8Bom;
    ok = DecodeUtf8(bytes.substr(3), out, error);
  } else {
    switch (encoding) {
      case TextEncoding::Utf16LE: ok = DecodeUtf16LE(bytes, out, error); break;
      case TextEncoding::Utf8:
      case TextEncoding::Utf8Bom:
        // No mark was found, so UTF-8 without one is reported even if the caller asked for
        // Utf8Bom. A caller that saves with the detected encoding then keeps the file unmarked.
        found = TextEncoding::Utf8;
        ok = DecodeUtf8(bytes, out, error);
        break;
      case TextEncoding::Cp1252: out = DecodeCp1252(bytes); break;
      case TextEncoding::Auto:
        // Text that is valid UTF-8, plain ASCII included, is taken as such. No error pointer is
        // passed, because a failure here only selects the fallback. The assignment to out below
        // replaces whatever the failed attempt left there.
        if (DecodeUtf8(bytes, out)) {
          found = TextEncoding::Utf8;
        } else {
          found = TextEncoding::Cp1252;
          out = DecodeCp1252(bytes);
        }
        break;
    }
  }
  if (!ok) return false;
  text = std::move(out);
  if (detected) *detected = found;
  return true;
}

std::string EncodeText(std::wstring_view text, TextEncoding encoding) {
  switch (encoding) {
    case TextEncoding::Utf16LE:
    case TextEncoding::Auto: {
      std::string out;
      // Room for the mark and one 16-bit unit per character; characters above U+FFFF need two
      // units and can make the string grow.
      out.reserve(2 + text.size() * 2);
      // The mark is what lets DecodeText recognise UTF-16LE later, whatever encoding its caller
      // passes.
      out = "\xFF\xFE";
      AppendUtf16LE(out, text);
      return out;
    }
    case TextEncoding::Utf8: return EncodeUtf8(text);
    case TextEncoding::Utf8Bom: return "\xEF\xBB\xBF" + EncodeUtf8(text);
    case TextEncoding::Cp1252: return EncodeCp1252(text);
  }
  // Reached only for a value outside the enumerators handled above.
  return std::string();
}

// Collects the file in a local string and moves it to bytes at the end, so a read that fails
// halfway leaves bytes untouched. An empty file is a success with empty bytes.
bool ReadFileBytes(LPCTSTR path, std::string& bytes, CString* error) {
  try {
    CFile f(path, CFile::modeRead | CFile::typeBinary);
    std::string data;
    char buf[65536];
    for (;;) {
      UINT n = f.Read(buf, sizeof buf);
      if (n == 0) break;
      data.append(buf, n);
    }
    f.Close();
    bytes = std::move(data);
    return true;
  } catch (CFileException* e) {
    // The failed call's errno: closing and removing the temporary file succeeded after it.
    const int reason = errno;
    setError(error, describe(e));
    // Set after the message is built and the exception deleted, since those steps may change errno
    // and the caller may want to read it.
    errno = reason;
    return false;
  }
}

bool WriteFileAtomic(LPCTSTR path, std::string_view bytes, CString* error) {
  try {
    CFile f(path, CFile::modeCreate | CFile::modeWrite | CFile::typeBinary);
    size_t done = 0;
    while (done < bytes.size()) {
      // Write takes a UINT count, so the data goes out in pieces of at most 1 GiB; a larger size_t
      // could be cut in the cast. Empty bytes skip the loop, and the file is still opened and
      // closed.
      UINT chunk = UINT(std::min<size_t>(bytes.size() - done, 1u << 30));
      f.Write(bytes.data() + done, chunk);
      done += chunk;
    }
    f.Close();
    return true;
  } catch (CFileException* e) {
    setError(error, describe(e));
    return false;
  }
}

// Two kinds of failure share the error text: the file could not be read, or its bytes don't
// decode. In both cases text stays unchanged.
bool ReadTextFile(LPCTSTR path, CString& text, TextEncoding encoding, CString* error, TextEncoding* detected) {
  std::string bytes;
  if (!ReadFileBytes(path, bytes, error)) return false;
  std::wstring decoded;
  std::string why;
  if (!DecodeText(bytes, encoding, decoded, &why, detected)) {
    CString msg;
    // path is wide and why is narrow, hence %s for one and %S for the other.
    msg.Format(L"The content of %s is not valid text: %S.", path, why.c_str());
    setError(error, msg);
    return false;
  }
  text = CString(std::move(decoded));
  return true;
}

bool WriteTextFile(LPCTSTR path, const CString& text, TextEncoding encoding, CString* error) {
  return WriteFileAtomic(path, EncodeText(text.str(), encoding), error);
}

// Accepts CR, LF and CR LF as line ends, also mixed in one file. L"a\r\n\nb" gives a, an empty
// line and b. lines is replaced only after the whole file has been read and split.
bool ReadTextLines(LPCTSTR path, CStringArray& lines, TextEncoding encoding, CString* error) {
  CString text;
  if (!ReadTextFile(path, text, encoding, error)) return false;
  CStringArray result;
  const std::wstring& t = text.str();
  size_t start = 0;
  for (size_t i = 0; i < t.size(); ++i) {
    if (t[i] == L'\r' || t[i] == L'\n') {
      result.Add(CString(std::wstring_view(t).substr(start, i - start)));
      // Steps over the LF of a CR LF pair, which would otherwise add an empty line.
      if (t[i] == L'\r' && i + 1 < t.size() && t[i + 1] == L'\n') ++i;
      start = i + 1;
    }
  }
  // Text after the last line end is a line of its own, but a final line end adds no empty line:
  // L"a\n" gives one line.
  if (start < t.size()) result.Add(CString(std::wstring_view(t).substr(start)));
  lines.Copy(result);
  return true;
}

// Puts lineEnd after each line, the last included, which ReadTextLines reads back without an extra
// line when lineEnd is one of its line ends. A null lineEnd runs the lines together.
bool WriteTextLines(LPCTSTR path, const CStringArray& lines, TextEncoding encoding, CString* error, LPCTSTR lineEnd) {
  std::wstring text;
  for (const CString& line : lines) {
    text += line.str();
    text += lineEnd ? lineEnd : L"";
  }
  return WriteFileAtomic(path, EncodeText(text, encoding), error);
}

}  // namespace afx

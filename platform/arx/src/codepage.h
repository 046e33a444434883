// Code pages of DXF files before R2007 ($DWGCODEPAGE) (internal).
#pragma once

#include <iconv.h>

#include <map>
#include <string>
#include <string_view>

namespace arxi {

class CodePage {
 public:
  // Windows-1252 until another is opened.
  CodePage();
  ~CodePage();
  CodePage(const CodePage&) = delete;
  CodePage& operator=(const CodePage&) = delete;

  // Opens a code page by its DXF name ("ANSI_1251", "ANSI_932" ...); false
  // (and unchanged) when the name is not known.
  bool open(const std::wstring& dxfName);
  // The DXF name, upper case.
  const std::wstring& name() const { return m_name; }
  // Text of the code page's bytes; a byte sequence the code page does not
  // define is taken as Windows-1252.
  std::wstring decode(std::string_view bytes) const;
  // Bytes of a text; characters the code page lacks become "\U+XXXX".
  std::string encode(std::wstring_view text) const;
  // Every character as "\U+XXXX".
  static std::string escape(std::wstring_view text);

 private:
  void close();
  std::wstring m_name;
  iconv_t m_in = reinterpret_cast<iconv_t>(-1), m_out = reinterpret_cast<iconv_t>(-1);
  mutable std::map<wchar_t, std::string> m_encoded;
};

}  // namespace arxi

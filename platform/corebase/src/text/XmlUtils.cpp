// Text in and out of pugixml documents.
#include "corebase/XmlUtils.h"

#include <sstream>

#include "afx/encoding.h"

// The document is emptied before parsing and again after an error, so neither old nor half-read
// content remains.
bool CPugiXmlUtils::readInViaXmlString(const CString& text, pugi::xml_document& doc) {
  doc.reset();
  std::string utf8 = afx::EncodeUtf8(text.str());
  pugi::xml_parse_result r = doc.load_buffer(utf8.data(), utf8.size(), pugi::parse_default, pugi::encoding_utf8);
  if (!r) {
    doc.reset();
    return false;
  }
  return true;
}

CString CPugiXmlUtils::xmlToString(const pugi::xml_document& doc, bool bIndent) {
  std::ostringstream out;
  // format_raw writes no indents, so the tab matters only with bIndent.
  doc.save(out, "\t", bIndent ? pugi::format_default : pugi::format_raw, pugi::encoding_utf8);
  std::wstring text;
  afx::DecodeUtf8(out.str(), text);
  return CString(text);
}

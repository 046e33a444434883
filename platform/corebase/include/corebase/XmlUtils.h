// Text in and out of pugixml documents.
#pragma once

#include <pugixml.hpp>

#include "afx/string.h"
#include "corebase/DataTree.h"

class CB_API CPugiXmlUtils {
 public:
  // Parses the text into the document (emptied first). False, with the
  // document empty, when the text is not well-formed.
  static bool readInViaXmlString(const CString& text, pugi::xml_document& doc);
  // The document as text: an XML declaration, then the elements, indented
  // with tabs when bIndent, else on one line.
  static CString xmlToString(const pugi::xml_document& doc, bool bIndent = true);
};

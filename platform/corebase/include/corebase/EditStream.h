// Text of rich edit controls: RTF turned into plain text.
#pragma once

#include "afx/string.h"
#include "corebase/DataTree.h"

class CB_API EditStream {
 public:
  // The plain text of an RTF text: paragraphs and line breaks become
  // "\r\n", tabs and table cells '\t'; \'hh bytes are read in the document's
  // code page (\ansicpgN, Windows-1252 by default), \uN as Unicode, skipping
  // the \ucN fallback characters; font, colour and style tables, pictures,
  // hidden destinations (\*) and field instructions are left out (a field
  // gives its result). Line breaks at the end are dropped. A text that does
  // not begin with "{\rtf" is returned as it is. Malformed RTF (unbalanced
  // braces, cut escapes, huge numbers) gives what could be read; it never
  // fails.
  static CString GetPlainText(const CString& rtf);
};

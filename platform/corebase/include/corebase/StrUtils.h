// Small text helpers.
#pragma once

#include "afx/string.h"
#include "corebase/DataTree.h"  // CB_API

namespace strUtils {
// The text with every line break ("\r\n", "\n" or "\r") replaced by one
// blank, for messages shown on one line.
CB_API CString RemoveUnnecessaryLineBreak(const CString& text);
}  // namespace strUtils

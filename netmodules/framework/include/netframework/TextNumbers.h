// Numbers read from whole text fields of stored texts (drawing variables,
// entry texts): a field that is not entirely a number does not read.
#pragma once

#include <afx/string.h>

// A decimal 32-bit integer filling the whole field; false (value unchanged)
// otherwise.
bool ParseWholeInt(const CString& text, int& value);
// A number with a decimal point filling the whole field; false otherwise.
bool ParseWholeDouble(const CString& text, double& value);

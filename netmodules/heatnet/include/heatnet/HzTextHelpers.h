// Small text helpers of the heating module.
#pragma once

#include <cwchar>

// Removes the trailing white space of the text in place; returns the buffer.
wchar_t* TrimRightInPlace(wchar_t* text);

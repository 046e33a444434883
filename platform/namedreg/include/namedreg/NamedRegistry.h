// Process-wide registry of named values. A library sets a text or an object
// address under a name; any other library of the process reads it back.
// Names are compared exactly. Texts and addresses are kept apart: a name may
// hold one of each. Safe to call from any thread.
#pragma once

#include "afx/string.h"

#define NAMEDREG_API __attribute__((visibility("default")))

namespace namedreg {

// The text set under the name; false (value untouched) when none is set.
NAMEDREG_API bool GetNamedString(const wchar_t* name, CString& value);
// The text set under the name, or the default when none is set.
NAMEDREG_API CString GetNamedString(const wchar_t* name, const wchar_t* defaultValue);
// Sets the text; a null value removes it.
NAMEDREG_API void SetNamedString(const wchar_t* name, const wchar_t* value);

// The address set under the name, null when none is set.
NAMEDREG_API void* GetNamedPtr(const wchar_t* name);
// Sets the address; null removes it.
NAMEDREG_API void SetNamedPtr(const wchar_t* name, void* value);

}  // namespace namedreg

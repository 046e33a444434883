// Registry helpers by root, key and value name: DWORD values, key creation
// and the names of a key's values.
#pragma once

#include "afx/collections.h"
#include "afx/registry.h"
#include "afx/string.h"
#include "corebase/DataTree.h"

// Creates the key (and its parents); true when it exists afterwards.
CB_API bool RegCreateKeyW(HKEY root, const wchar_t* key);
CB_API bool RegSetValueW(HKEY root, const wchar_t* key, const wchar_t* name, DWORD value);
// False (value unchanged) when the value is missing or no DWORD.
CB_API bool RegQueryValueW(HKEY root, const wchar_t* key, const wchar_t* name, DWORD& value);
// The names of the key's values in the store's order; false when the key
// cannot be opened (the array empty then).
CB_API bool RegEnumValues(HKEY root, const wchar_t* key, CStringArray& names);

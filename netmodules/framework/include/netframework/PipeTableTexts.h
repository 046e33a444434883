// The user texts of the pipe tables (the chosen reference tables of zeta
// values and of equivalent lengths), kept in the settings as entries
// "name;system key;text#".
#pragma once

#include <afx/string.h>

class DimTabBufferClass;

// Gives every table whose text from the database is empty or marked
// replaceable the text of its entry (the last matching one wins). False
// without tables.
bool ApplyDimensionTableTexts(DimTabBufferClass* tables, const CString& texts1, const CString& texts2);
// The entries of the tables' non-empty texts.
void CollectDimensionTableTexts(DimTabBufferClass& tables, CString& texts1, CString& texts2);

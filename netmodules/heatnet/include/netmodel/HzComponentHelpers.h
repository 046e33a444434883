// Small helpers the heating component classes share.
#pragma once

#include <vector>

#include <afx/string.h>

// The bytes of the element's old binary record ("Vexaro"); false without one or with none.
bool ReadHzLegacyBytes(const CString& id, std::vector<unsigned char>& bytes);
// A finite number at the start of a technical-data value; false otherwise.
bool ParseHzTecNumber(const CString& text, double& value);

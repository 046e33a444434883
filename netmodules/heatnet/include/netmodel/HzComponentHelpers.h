// Small helpers the heating component classes share.
#pragma once

#include <cstdint>
#include <vector>

#include <afx/string.h>

// The bytes of the element's old binary record ("Vexaro"); false without one or with none.
bool ReadHzLegacyBytes(const CString& id, std::vector<unsigned char>& bytes);
// A finite number at the start of a technical-data value; false otherwise.
bool ParseHzTecNumber(const CString& text, double& value);
// The text of an old wide-character record: UTF-16LE units up to the first zero or the end (an odd
// last byte is no unit).
CString HzWideTextOfBytes(const unsigned char* bytes, size_t size);
// The text of an old single-byte field (the system code page, read as Latin-1): bytes up to the
// first zero or the end.
CString HzNarrowTextOfBytes(const unsigned char* bytes, size_t size);

class vxNetBauteil;
// The number of the first flow path that holds the component, over the network's installations;
// 0 without network or when none holds it.
int32_t HzFlowPathNumber(const vxNetBauteil* component);

// The keys a drinking-water section and a consumer fill in their labels, in the order of their key
// tables.
#pragma once

#include <afx/string.h>

#include <vector>

std::vector<CString> SectionLabelKeys();
std::vector<CString> ConsumerLabelKeys();

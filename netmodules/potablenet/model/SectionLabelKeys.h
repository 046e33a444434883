// The keys a drinking-water section fills in its labels, in the order its key table answers them.
#pragma once

#include <afx/string.h>

#include <vector>

std::vector<CString> SectionLabelKeys();

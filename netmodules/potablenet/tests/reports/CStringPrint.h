// gtest prints texts of the module as UTF-8.
#pragma once

#include <ostream>

#include "afx/string.h"

inline void PrintTo(const CString& s, std::ostream* os) { *os << '"' << s.ToUtf8() << '"'; }

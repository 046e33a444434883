// Readable CString values in test failure messages.
#pragma once

#include <ostream>

#include "afx.h"

inline void PrintTo(const CString& s, std::ostream* os) { *os << '"' << s.ToUtf8() << '"'; }
inline void PrintTo(const CStringA& s, std::ostream* os) { *os << '"' << s.str() << '"'; }

// Expects `stmt` to throw an MFC exception of `type` (thrown as a pointer)
// and releases it.
#define EXPECT_AFX_THROW(stmt, type)                       \
  do {                                                     \
    bool thrown_ = false;                                  \
    try {                                                  \
      stmt;                                                \
    } catch (CException * e_) {                            \
      thrown_ = e_->IsKindOf(RUNTIME_CLASS(type));         \
      e_->Delete();                                        \
    }                                                      \
    EXPECT_TRUE(thrown_) << #stmt " did not throw " #type; \
  } while (0)

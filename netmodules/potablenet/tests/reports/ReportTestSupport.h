// Helpers of the report tests: the real host's bridge answering another host kind (for the reports
// host kind 1 withholds or changes) and the number after a label in a report's text.
#pragma once

#include <cmath>
#include <cwchar>
#include <string>

#include "ForwardingCadWrapper.h"
#include "netcommon/CadInterface.h"

namespace reporttest {

// The number after the first occurrence of the label; NaN without it.
inline double NumberAfter(const std::wstring& text, const std::wstring& label) {
  const size_t at = text.find(label);
  if (at == std::wstring::npos) return std::nan("");
  return std::wcstod(text.c_str() + at + label.size(), nullptr);
}

// While it lives, the bridge answers the host kind given; the real bridge is set again after.
class KindScope {
 public:
  explicit KindScope(int kind) : m_real(CadInterface::Get()), m_host(m_real, kind) { CadInterface::Set(&m_host); }
  ~KindScope() { CadInterface::Set(m_real); }
  KindScope(const KindScope&) = delete;
  KindScope& operator=(const KindScope&) = delete;

 private:
  CADWrapper* m_real;
  HostKindWrapper m_host;
};

}  // namespace reporttest

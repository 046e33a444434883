// The values of outside input refused in this process (vxNumber::Refusal texts), kept so that a
// run can say at its end that its input had values it could not use. Readers note each refusal
// here beside their own report (log, read report); the batch runner shows them and ends with its
// status for reported errors.
#pragma once

#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "corebase/CheckedNumber.h"

#ifndef CB_API
#define CB_API __attribute__((visibility("default")))
#endif

namespace vxNumber {

// Notes a refusal (the same text noted twice is kept once).
CB_API void NoteRefused(const std::wstring& text);
// The refusals noted since the last call, in order; the list is empty afterwards.
CB_API std::vector<std::wstring> TakeRefused();

// Where a reader logs a refusal; null for the process log (CLogger).
using RefusalLog = void (*)(const wchar_t* line);

// A refused value: its one text (Refusal: where, field, the value as found, why), logged and
// noted. The text is returned for a report of the caller's own.
CB_API std::wstring Refuse(const std::wstring& where, std::wstring_view field, std::wstring_view value,
                           const std::wstring& why, RefusalLog log = nullptr);

// The whole text as a number under the rule (Parse); a refused one leaves out unchanged and goes
// through Refuse. `where` is a text or a callable that gives it, asked only for a refusal.
template <class Where>
bool ReadOrRefuse(std::wstring_view text, double& out, const Rule& rule, Where&& where, std::wstring_view field,
                  RefusalLog log = nullptr) {
  std::wstring why;
  if (Parse(text, out, rule, &why)) return true;
  // The value as shown ends at a NUL (the reason names it).
  const std::wstring_view shown = text.substr(0, text.find(L'\0'));
  if constexpr (std::is_invocable_v<Where>)
    Refuse(std::wstring(where()), field, shown, why, log);
  else
    Refuse(std::wstring(where), field, shown, why, log);
  return false;
}

}  // namespace vxNumber

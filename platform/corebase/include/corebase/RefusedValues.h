// The values of outside input refused in this process (vxNumber::Refusal texts), kept so that a
// run can say at its end that its input had values it could not use. Readers note each refusal
// here beside their own report (log, read report); the batch runner shows them and ends with its
// status for reported errors.
#pragma once

#include <string>
#include <vector>

#ifndef CB_API
#define CB_API __attribute__((visibility("default")))
#endif

namespace vxNumber {

// Notes a refusal (the same text noted twice is kept once).
CB_API void NoteRefused(const std::wstring& text);
// The refusals noted since the last call, in order; the list is empty afterwards.
CB_API std::vector<std::wstring> TakeRefused();

}  // namespace vxNumber

// The commands that plug-ins offer in the host: a name and a function from
// an input text (a data tree in text form, may be empty) to a result text.
// A command answers false when it has no result.
#pragma once

#include <functional>
#include <vector>

#include "afx/string.h"

#define HOSTCOMMANDS_API __attribute__((visibility("default")))

namespace hostcmd {

using Command = std::function<bool(const CString& input, CString& result)>;

// Registers (or replaces) a command; names compare without case.
HOSTCOMMANDS_API void Register(const CString& name, Command command);
HOSTCOMMANDS_API void Unregister(const CString& name);
HOSTCOMMANDS_API bool IsRegistered(const CString& name);
// Runs the command; false when it is missing or has no result.
HOSTCOMMANDS_API bool Run(const CString& name, const CString& input, CString& result);
HOSTCOMMANDS_API std::vector<CString> Names();

}  // namespace hostcmd

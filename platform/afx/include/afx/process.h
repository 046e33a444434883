// Starting a program by its exact path and waiting for it to end: no shell and no command string,
// the arguments handed on one by one, no handles inherited beyond the standard ones, the caller's
// environment and working folder.
#pragma once

#include <vector>

#include "afx/string.h"
#include "afx/wintypes.h"

namespace afx {

// Starts the program and waits without limit until it ends. True when it started; `exitCode` is its
// exit status (or 128 + the signal that ended it). False when it could not be started: `error` is
// the Win32 error code of the failure (ERROR_FILE_NOT_FOUND, ERROR_ACCESS_DENIED ...).
AFX_EXT_CLASS bool RunProgramAndWait(const CString& path, const std::vector<CString>& arguments, DWORD& exitCode,
                                     DWORD& error);

}  // namespace afx

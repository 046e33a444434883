// Folder, version-text and program-start helpers of the update functions.
#pragma once

#include <vector>

#include "afx/string.h"
#include "afx/wintypes.h"
#include "corebase/DataTree.h"

class CWnd;
typedef struct _SECURITY_ATTRIBUTES* LPSECURITY_ATTRIBUTES;

// Compares two version texts part by part ("19.0300" < "19.1", "2019.3" >
// "19.9"): parts are split at '.', compared as numbers where both are
// digits, else as texts; a missing part counts as 0. -1, 0 or 1.
CB_API int vercmp(const wchar_t* a, const wchar_t* b);

// True when a file can be created in the folder (tried with a probe file).
CB_API bool IsDirectoryWritable(const wchar_t* folder);
// Creates the folder and its missing parents; true when it exists afterwards.
CB_API bool CreateDirectoryRecursive(const wchar_t* folder, LPSECURITY_ATTRIBUTES security = nullptr);
// Removes the folder with everything below it; symbolic links are removed,
// never followed. True when it is gone afterwards.
CB_API bool RemoveDirectoryRecursive(const wchar_t* folder);

// The bytes available to the caller on the file system that holds the path
// (its nearest existing folder); false when that cannot be asked. `fsId`
// receives an identity of the file system (for grouping paths).
CB_API bool GetFreeBytesOfPath(const wchar_t* path, ULONGLONG& freeBytes, ULONGLONG* fsId = nullptr);

// The token at `index` (from 0) among the non-empty parts of the text split
// at the separator text; false when there is none.
CB_API bool GetNotEmptyToken(const wchar_t* text, const wchar_t* separator, int index, CString& token);

// Starts the program with the arguments (one element each, no shell) and
// waits up to waitMs for it to end. True when it was started. `owner`,
// `flags` and `show` are kept for a windowing backend. The exit code is
// stored when it ended within the wait.
CB_API bool LaunchAppAndWait(CWnd* owner, const wchar_t* program, const std::vector<CString>& args, int flags, int show,
                             DWORD waitMs, int* exitCode = nullptr);

// Paths. The system names files and folders the Windows way
// ("PrintLayouts\", "..\CAD\"). Every call into the operating system goes
// through AfxNativePath, which turns backslashes into slashes and finds
// existing folders and files whatever the case of their names. Paths handed
// back to callers use backslashes.
#pragma once

#include <string>
#include <string_view>

#include "afx/string.h"
#include "afx/winerror.h"
#include "afx/wintypes.h"

// Operating-system path (UTF-8) for a path written the Windows way.
AFX_EXT_CLASS std::string AfxNativePath(LPCTSTR path);
// The same path written the Windows way, for a path of the operating system.
AFX_EXT_CLASS CString AfxWindowsPath(std::string_view nativePath);

#define INVALID_FILE_ATTRIBUTES ((DWORD)-1)
#define FILE_ATTRIBUTE_READONLY 0x00000001u
#define FILE_ATTRIBUTE_HIDDEN 0x00000002u
#define FILE_ATTRIBUTE_SYSTEM 0x00000004u
#define FILE_ATTRIBUTE_DIRECTORY 0x00000010u
#define FILE_ATTRIBUTE_ARCHIVE 0x00000020u
#define FILE_ATTRIBUTE_NORMAL 0x00000080u
#define MOVEFILE_REPLACE_EXISTING 0x00000001u
#define MOVEFILE_COPY_ALLOWED 0x00000002u
#define MOVEFILE_WRITE_THROUGH 0x00000008u

typedef struct _SECURITY_ATTRIBUTES* LPSECURITY_ATTRIBUTES;

// Win32 file system calls; failures set GetLastError().
AFX_EXT_CLASS BOOL PathFileExists(LPCTSTR path);
AFX_EXT_CLASS BOOL PathIsDirectory(LPCTSTR path);
AFX_EXT_CLASS DWORD GetFileAttributes(LPCTSTR path);
AFX_EXT_CLASS BOOL CreateDirectory(LPCTSTR path, LPSECURITY_ATTRIBUTES security);
// Creates the folder and all missing parents (as SHCreateDirectoryEx).
AFX_EXT_CLASS BOOL AfxCreateDirectories(LPCTSTR path);
AFX_EXT_CLASS BOOL RemoveDirectory(LPCTSTR path);
AFX_EXT_CLASS BOOL DeleteFile(LPCTSTR path);
AFX_EXT_CLASS BOOL MoveFile(LPCTSTR from, LPCTSTR to);
AFX_EXT_CLASS BOOL MoveFileEx(LPCTSTR from, LPCTSTR to, DWORD flags);
AFX_EXT_CLASS BOOL CopyFile(LPCTSTR from, LPCTSTR to, BOOL failIfExists);
// Writes the folder for temporary files with a trailing backslash; returns
// its length, or the needed size (with terminator) when the buffer is too small.
AFX_EXT_CLASS DWORD GetTempPath(DWORD bufferLength, LPTSTR buffer);
// Creates an empty file "<prefix up to 3 chars><hex>.tmp" in `folder`.
AFX_EXT_CLASS UINT GetTempFileName(LPCTSTR folder, LPCTSTR prefix, UINT unique, LPTSTR tempFileName);
AFX_EXT_CLASS DWORD GetCurrentDirectory(DWORD bufferLength, LPTSTR buffer);
AFX_EXT_CLASS BOOL SetCurrentDirectory(LPCTSTR path);
AFX_EXT_CLASS DWORD GetEnvironmentVariable(LPCTSTR name, LPTSTR buffer, DWORD size);
// The user's login name and the machine's name; size in characters with the
// terminator, updated to what was written (or needed).
AFX_EXT_CLASS BOOL GetUserName(LPTSTR buffer, LPDWORD size);
AFX_EXT_CLASS BOOL GetComputerName(LPTSTR buffer, LPDWORD size);
#define GetUserNameW GetUserName
#define GetComputerNameW GetComputerName

// Path text helpers (both separators are accepted).
AFX_EXT_CLASS LPTSTR PathFindFileName(LPCTSTR path);
AFX_EXT_CLASS LPTSTR PathFindExtension(LPCTSTR path);
AFX_EXT_CLASS BOOL PathRemoveFileSpec(LPTSTR path);
AFX_EXT_CLASS void PathRemoveExtension(LPTSTR path);
AFX_EXT_CLASS BOOL PathRenameExtension(LPTSTR path, LPCTSTR extension);  // buffer of MAX_PATH
AFX_EXT_CLASS LPTSTR PathAddBackslash(LPTSTR path);                      // buffer of MAX_PATH
AFX_EXT_CLASS LPTSTR PathRemoveBackslash(LPTSTR path);
AFX_EXT_CLASS BOOL PathAppend(LPTSTR path, LPCTSTR more);  // buffer of MAX_PATH
AFX_EXT_CLASS LPTSTR PathCombine(LPTSTR dest, LPCTSTR dir, LPCTSTR file);
AFX_EXT_CLASS BOOL PathIsRelative(LPCTSTR path);

namespace afx {
// CString forms of the helpers above.
AFX_EXT_CLASS CString PathJoin(const CString& dir, const CString& name);
AFX_EXT_CLASS CString PathFolder(const CString& path);  // with trailing backslash
AFX_EXT_CLASS CString PathFileName(const CString& path);
AFX_EXT_CLASS bool WildcardMatch(const wchar_t* pattern, const wchar_t* name);  // * and ?, any case
}  // namespace afx

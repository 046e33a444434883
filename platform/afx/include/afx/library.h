// Loading libraries by the system's own names. A name such as
// "Basis\netcommon_100x32.dll", "Rodevuze Arx\Rodevuze_2k3x32.dbx" or
// "NetTrinkw.dll" is mapped (in AfxMapLibraryName, the one place for it) to
// this platform's file name "libnetcommon.so", "libRodevuze.so",
// "libNetTrinkw.so". The file is looked for in the named folder, in the
// program's folder, in the folders of VX_LIBRARY_PATH (separated by ':'), and
// then where the dynamic linker looks. The instance handle of a library is
// its load address, the same as its AfxGetInstanceHandle.
#pragma once

#include "afx/string.h"
#include "afx/winerror.h"
#include "afx/wintypes.h"

#define LOAD_WITH_ALTERED_SEARCH_PATH 0x00000008u
#define LOAD_LIBRARY_AS_DATAFILE 0x00000002u
#define DONT_RESOLVE_DLL_REFERENCES 0x00000001u

// This platform's file name for a library named the Windows way.
AFX_EXT_CLASS CString AfxMapLibraryName(LPCTSTR systemName);

AFX_EXT_CLASS HMODULE LoadLibrary(LPCTSTR fileName);
AFX_EXT_CLASS HMODULE LoadLibraryEx(LPCTSTR fileName, HANDLE reserved, DWORD flags);
AFX_EXT_CLASS BOOL FreeLibrary(HMODULE module);
AFX_EXT_CLASS FARPROC GetProcAddress(HMODULE module, LPCSTR procName);
// A loaded library by name; nullptr gives the program.
AFX_EXT_CLASS HMODULE GetModuleHandle(LPCTSTR moduleName);
// Full path of the library or (for nullptr) the program, with backslashes.
AFX_EXT_CLASS DWORD GetModuleFileName(HMODULE module, LPTSTR fileName, DWORD size);
// Why the last LoadLibrary of this thread failed, in the dynamic linker's words.
AFX_EXT_CLASS CString AfxLastLoadError();
AFX_EXT_CLASS HINSTANCE AfxLoadLibrary(LPCTSTR fileName);
AFX_EXT_CLASS HINSTANCE AfxLoadLibraryEx(LPCTSTR fileName, HANDLE reserved, DWORD flags);
AFX_EXT_CLASS BOOL AfxFreeLibrary(HINSTANCE module);

#define LoadLibraryW LoadLibrary
#define LoadLibraryExW LoadLibraryEx
#define GetModuleHandleW GetModuleHandle
#define GetModuleFileNameW GetModuleFileName

// File and folder paths written the system's way (backslashes). The text
// operations here never touch the disk.
#pragma once

#include "afx/string.h"
#include "corebase/DataTree.h"

// Joins a path and a part with exactly one backslash between them
// ("a\" ^ "\b" -> "a\b"; "a" ^ "\" -> "a\"). An empty path gives the part.
CB_API CString operator^(const CString& path, const wchar_t* part);
CB_API CString operator^(const CString& path, const CString& part);

// A folder path. The text may or may not end with a backslash.
class CB_API CDirPath : public CString {
 public:
  CDirPath() = default;
  CDirPath(const wchar_t* path) : CString(path) {}
  CDirPath(const CString& path) : CString(path) {}

  // Forward slashes become backslashes, doubled separators one, "." parts
  // go and ".." parts take the part before them away.
  CDirPath& Normalize();
  CDirPath Normalized() const;
  // Without trailing backslash (a root "\" or "C:\" stays).
  CDirPath Trimmed() const;
  // Appends a folder name with one separator between, none after it.
  CDirPath& AppendDir(const wchar_t* name);
  // Name of the last folder ("C:\a\b\" -> "b").
  CString GetDirName() const;
  // The folder above, ending with a backslash ("C:\a\b\" -> "C:\a\").
  CDirPath GetParentDirPath() const;
  // "C:" of "C:\a"; "\\server\share" of a network path; empty otherwise.
  CString GetDrive() const;
  bool IsAbsolute() const;
  // Same folder after normalising, ignoring case and a trailing separator.
  bool IsEqual(const wchar_t* other) const;
};

// A file path.
class CB_API CFilePath : public CString {
 public:
  CFilePath() = default;
  CFilePath(const wchar_t* path) : CString(path) {}
  CFilePath(const CString& path) : CString(path) {}

  CFilePath& Normalize();
  CFilePath Normalized() const;
  // Folder part with trailing backslash (empty when there is none).
  CDirPath GetDirPath() const;
  // Name with extension.
  CString GetFileName() const;
  // Name without folder and extension.
  CString GetShortFileName() const;
  // Extension without the dot ("" when there is none).
  CString GetFileExt() const;
  void SetDirPath(const wchar_t* folder);
  void SetFileName(const wchar_t* name);
  // Replaces the name without touching folder and extension; a name that
  // carries its own extension replaces the extension too.
  void SetShortFileName(const wchar_t* name);
  // Replaces the extension ("dwg" or ".dwg"); an empty text removes it.
  void SetFileExt(const wchar_t* ext);
  bool IsAbsolute() const;
  bool IsEqual(const wchar_t* other) const;
};

// The name completed with a folder (when it has none) and a default
// extension (when it has none).
CB_API CString CompleteFilePath(const wchar_t* name, const wchar_t* folder, const wchar_t* defaultExt);

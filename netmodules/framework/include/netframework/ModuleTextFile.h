// A module text file (UTF-16LE with byte-order mark) written as its text comes: beside the file
// under a fresh name until finished, so an unfinished file leaves the old one as it was.
#pragma once

#include <string>
#include <string_view>

#include <afx/safefile.h>
#include <afx/string.h>

// The file is WriteModuleTextFile's of the parts joined. finish() ends it (false with errno, and
// nothing left behind, when a part could not be written); without it the file is not made.
class ModuleTextFileWriter {
 public:
  explicit ModuleTextFileWriter(const CString& path);
  ModuleTextFileWriter(const ModuleTextFileWriter&) = delete;
  ModuleTextFileWriter& operator=(const ModuleTextFileWriter&) = delete;
  void add(std::wstring_view text);
  bool finish();

 private:
  void flush();
  afx::FileBeside m_file;
  std::wstring m_pending;
};

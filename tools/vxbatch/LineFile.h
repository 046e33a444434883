// The runner's large listings, written line by line as they are made.
#pragma once

#include <afx/collections.h>
#include <afx/string.h>
#include <netframework/ModuleTextFile.h>

#include <string_view>

namespace vxbatch {

// A listing written as its lines are made, not held whole: the bytes vxStrUtil::writeStringlistToFile
// writes (UTF-16LE with byte-order mark, "\r\n" after each line, the text ending at a NUL), lines
// over the module text file writer; a listing never committed leaves the file as it was.
class LineFile {
 public:
  explicit LineFile(const CString& path);
  void Add(const CString& line);
  void AddText(std::wstring_view line);
  void Add(const CStringArray& lines);
  // False, with errno, when a write failed.
  bool Commit();

 private:
  ModuleTextFileWriter m_text;
  bool m_ended = false;  // a NUL ended the text
};

}  // namespace vxbatch

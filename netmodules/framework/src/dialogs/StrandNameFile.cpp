// The strand-name file's lines: split, walked block by block under a medium's rules, and written.
#include "netframework/StrandNameFile.h"

#include <cwchar>
#include <string>

// Converts between the text of a strand-name file and its lists of names. SplitStrandFileLines
// yields the lines that ForEachStrandFileName walks, handing each name with its list index to the
// callback. StrandFileLines builds the lines for the way back and WriteStrandFileLines saves them.
// Both directions share kStrandFileBlocks, whose order defines the list index.
CStringArray SplitStrandFileLines(std::wstring_view text, int lineMax) {
  CStringArray lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find_first_of(L"\r\n", start);
    if (end == std::wstring_view::npos) end = text.size();
    size_t length = end - start;
    if (lineMax > 0 && length > static_cast<size_t>(lineMax)) length = static_cast<size_t>(lineMax);
    lines.Add(CString(std::wstring(text.substr(start, length)).c_str()));
    // Takes a CR LF pair as one break: in "A\r\nB" end moves from 1 to 2 and the next line starts
    // at 3. Otherwise the LF would add an empty line.
    if (end < text.size() && text[end] == L'\r' && end + 1 < text.size() && text[end + 1] == L'\n') ++end;
    start = end + 1;
  }
  return lines;
}

bool ForEachStrandFileName(const CStringArray& lines, const StrandFileRules& rules,
                           const std::function<void(int list, const CString& name)>& take) {
  INT_PTR first = 0;
  if (rules.headerPrefix > 0) {
    // An empty file or a wrong header ends the walk before the callback has seen a name.
    if (lines.GetSize() == 0 || lines[0].GetLength() < rules.headerPrefix ||
        lines[0].Left(rules.headerPrefix).CompareNoCase(rules.header.Left(rules.headerPrefix)) != 0)
      return false;
    first = 1;
  }
  int open = -1;
  for (INT_PTR i = first; i < lines.GetSize(); ++i) {
    const CString& line = lines[i];
    if (!rules.keepEmpty && line.IsEmpty()) continue;
    if (rules.headerPrefix == 0 && line == rules.header) continue;
    // Outside a block only a start marker counts; other lines are dropped.
    if (open < 0) {
      for (int b = 0; b < kStrandFileLists; ++b)
        if (line == kStrandFileBlocks[b].start) open = b;
      continue;
    }
    const wchar_t* end = kStrandFileBlocks[open].end;
    if (rules.endByPrefix ? line.Left(static_cast<int>(std::wcslen(end))) == end : line == end) {
      open = -1;
      continue;
    }
    if (!rules.trimNames) {
      take(open, line);
      continue;
    }
    CString name = line;
    name.TrimRight();
    take(open, name);
  }
  return true;
}

CStringArray StrandFileLines(const CString& header, const CStringArray (&lists)[kStrandFileLists]) {
  CStringArray lines;
  lines.Add(header);
  for (int b = 0; b < kStrandFileLists; ++b) {
    lines.Add(kStrandFileBlocks[b].start);
    lines.Append(lists[b]);
    lines.Add(kStrandFileBlocks[b].end);
  }
  return lines;
}

bool WriteStrandFileLines(const CString& path, const CStringArray& lines, afx::TextEncoding encoding, CString* error) {
  std::wstring text;
  for (INT_PTR i = 0; i < lines.GetSize(); ++i) text += lines[i].GetString() + std::wstring(L"\r\n");
  return afx::WriteFileAtomic(path, afx::EncodeText(text, encoding), error);
}

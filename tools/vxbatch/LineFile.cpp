// A listing written as it is made, byte for byte as the whole-file writer writes it.
#include "LineFile.h"

#include <string_view>

namespace vxbatch {

LineFile::LineFile(const CString& path) : m_text(path) {}

void LineFile::Add(const CString& line) {
  AddText(std::wstring_view(static_cast<LPCTSTR>(line), static_cast<size_t>(line.GetLength())));
}

void LineFile::AddText(std::wstring_view text) {
  if (m_ended) return;
  if (const size_t nul = text.find(L'\0'); nul != std::wstring_view::npos) {
    m_text.add(text.substr(0, nul));
    m_ended = true;
  } else {
    m_text.add(text);
    m_text.add(L"\r\n");
  }
}

void LineFile::Add(const CStringArray& lines) {
  for (INT_PTR i = 0; i < lines.GetSize(); ++i) Add(lines[i]);
}

bool LineFile::Commit() { return m_text.finish(); }

}  // namespace vxbatch

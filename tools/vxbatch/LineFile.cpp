// A listing written as it is made, byte for byte as the whole-file writer writes it.
#include "LineFile.h"

#include <afx/encoding.h>
#include <afx/path.h>

#include <string_view>

namespace vxbatch {

namespace {

// Bytes gathered before they go to the file.
constexpr size_t kLineFileChunk = size_t(1) << 20;

}  // namespace

LineFile::LineFile(const CString& path) : m_file(AfxNativePath(path)) {
  m_bytes.reserve(kLineFileChunk + 4096);
  m_bytes = "\xFF\xFE";
}

void LineFile::Add(const CString& line) {
  if (m_ended) return;
  std::wstring_view text(static_cast<LPCTSTR>(line), static_cast<size_t>(line.GetLength()));
  if (const size_t nul = text.find(L'\0'); nul != std::wstring_view::npos) {
    m_bytes += afx::EncodeUtf16LE(text.substr(0, nul));
    m_ended = true;
  } else {
    m_bytes += afx::EncodeUtf16LE(text);
    m_bytes.append("\r\0\n\0", 4);
  }
  if (m_bytes.size() >= kLineFileChunk) Flush();
}

void LineFile::Add(const CStringArray& lines) {
  for (INT_PTR i = 0; i < lines.GetSize(); ++i) Add(lines[i]);
}

void LineFile::Flush() {
  m_file.Write(m_bytes);
  m_bytes.clear();
}

bool LineFile::Commit() {
  Flush();
  return m_file.Commit();
}

}  // namespace vxbatch

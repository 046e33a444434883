// The streamed module text file: characters gathered, encoded and written in pieces.
#include "netframework/ModuleTextFile.h"

#include <afx/encoding.h>
#include <afx/path.h>

namespace {
constexpr size_t kWrittenPiece = size_t(1) << 18;  // characters encoded at once
}  // namespace

ModuleTextFileWriter::ModuleTextFileWriter(const CString& path) : m_file(AfxNativePath(path)) {
  m_file.Write(std::string_view("\xFF\xFE", 2));
}

void ModuleTextFileWriter::add(std::wstring_view text) {
  if (!m_file.ok()) return;
  m_pending.append(text);
  if (m_pending.size() >= kWrittenPiece) flush();
}

// A wide character is one code point here, so a piece never cuts a surrogate pair.
void ModuleTextFileWriter::flush() {
  for (size_t at = 0; at < m_pending.size() && m_file.ok(); at += kWrittenPiece)
    m_file.Write(afx::EncodeUtf16LE(std::wstring_view(m_pending).substr(at, kWrittenPiece)));
  m_pending.clear();
}

bool ModuleTextFileWriter::finish() {
  flush();
  return m_file.Commit();
}

// Progress and failure lines of the batch runner, and its path helper.
#pragma once

#include <afx.h>
#include <afx/encoding.h>

#include <cstdio>

namespace vxbatch {

// A progress line of the batch log.
inline void Say(const CString& text) {
  std::printf("%s\n", afx::EncodeUtf8(static_cast<LPCTSTR>(text)).c_str());
  std::fflush(stdout);
}

// A failure: the message on stderr and the exit status 1.
inline int Fail(const CString& text) {
  std::fprintf(stderr, "vxbatch: %s\n", afx::EncodeUtf8(static_cast<LPCTSTR>(text)).c_str());
  return 1;
}

inline CString Join(const CString& folder, const wchar_t* name) {
  CString path = folder;
  if (!path.IsEmpty() && path.Right(1) != L"/" && path.Right(1) != L"\\") path += L"/";
  return path + name;
}

}  // namespace vxbatch

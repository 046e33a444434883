#include "FileText.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "afx/encoding.h"

namespace cbfile {

std::string NativePath(const std::wstring& path) {
  std::wstring p = path;
  for (auto& c : p)
    if (c == L'\\') c = L'/';
  return afx::EncodeUtf8(p);
}

static std::wstring SysError(const std::wstring& what, const std::wstring& path) {
  return what + L" \"" + path + L"\": " + afx::NarrowToWide(std::strerror(errno));
}

bool ReadText(const std::wstring& path, ReadMode mode, std::wstring& text, std::wstring& error) {
  std::string native = NativePath(path);
  FILE* f = std::fopen(native.c_str(), "rb");
  if (!f) {
    error = SysError(L"cannot open", path);
    return false;
  }
  std::string bytes;
  char buf[65536];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) bytes.append(buf, n);
  bool bad = std::ferror(f) != 0;
  std::fclose(f);
  if (bad) {
    error = SysError(L"cannot read", path);
    return false;
  }
  std::wstring out;
  std::string err;
  if (bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
      static_cast<unsigned char>(bytes[1]) == 0xFE) {
    if (!afx::DecodeUtf16LE(std::string_view(bytes).substr(2), out, &err)) {
      error = L"\"" + path + L"\" is not valid UTF-16LE: " + afx::NarrowToWide(err);
      return false;
    }
  } else if (bytes.size() >= 3 && bytes.compare(0, 3, "\xEF\xBB\xBF") == 0) {
    if (!afx::DecodeUtf8(std::string_view(bytes).substr(3), out, &err)) {
      error = L"\"" + path + L"\" is not valid UTF-8: " + afx::NarrowToWide(err);
      return false;
    }
  } else if (mode == kAssumeCp1252) {
    out = afx::DecodeCp1252(bytes);
  } else if (afx::IsValidUtf8(bytes)) {
    afx::DecodeUtf8(bytes, out, &err);
  } else if (mode == kAutoUtf) {
    out = afx::DecodeCp1252(bytes);
  } else {
    error = L"\"" + path + L"\" is not valid UTF-8";
    return false;
  }
  text.swap(out);
  return true;
}

bool WriteText(const std::wstring& path, const std::wstring& text, Encoding enc,
               std::wstring& error, bool append) {
  std::string bytes;
  bool existing = append && Exists(path);
  switch (enc) {
    case kUtf16:
      if (!existing) bytes = "\xFF\xFE";
      bytes += afx::EncodeUtf16LE(text);
      break;
    case kUtf8Bom:
      if (!existing) bytes = "\xEF\xBB\xBF";
      bytes += afx::EncodeUtf8(text);
      break;
    case kUtf8:
      bytes = afx::EncodeUtf8(text);
      break;
    case kCp1252:
      bytes = afx::EncodeCp1252(text);
      break;
  }
  std::string native = NativePath(path);
  if (append) {
    FILE* f = std::fopen(native.c_str(), "ab");
    if (!f) {
      error = SysError(L"cannot open", path);
      return false;
    }
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    ok = std::fclose(f) == 0 && ok;
    if (!ok) error = SysError(L"cannot write", path);
    return ok;
  }
  std::string tmp = native + ".tmp~" + std::to_string(::getpid());
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    error = SysError(L"cannot create", path);
    return false;
  }
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t w = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (w < 0) {
      if (errno == EINTR) continue;
      error = SysError(L"cannot write", path);
      ::close(fd);
      ::unlink(tmp.c_str());
      return false;
    }
    done += static_cast<size_t>(w);
  }
  if (::fsync(fd) != 0 || ::close(fd) != 0) {
    error = SysError(L"cannot write", path);
    ::unlink(tmp.c_str());
    return false;
  }
  if (::rename(tmp.c_str(), native.c_str()) != 0) {
    error = SysError(L"cannot replace", path);
    ::unlink(tmp.c_str());
    return false;
  }
  return true;
}

bool Exists(const std::wstring& path) {
  struct stat st;
  return ::stat(NativePath(path).c_str(), &st) == 0;
}

bool IsDirectory(const std::wstring& path) {
  struct stat st;
  return ::stat(NativePath(path).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace cbfile

#include "CoreUiSupport.h"

#include <afx/encoding.h>

#include <atomic>
#include <charconv>
#include <cmath>
#include <cwctype>
#include <fstream>
#include <iterator>
#include <unistd.h>

namespace fs = std::filesystem;

namespace coreui {

std::wstring trim(const std::wstring& s) {
  size_t a = 0, b = s.size();
  while (a < b && std::iswspace(s[a])) ++a;
  while (b > a && std::iswspace(s[b - 1])) --b;
  return s.substr(a, b - a);
}

std::vector<std::wstring> split(const std::wstring& s, wchar_t sep) {
  std::vector<std::wstring> out;
  size_t pos = 0;
  for (;;) {
    size_t end = s.find(sep, pos);
    out.push_back(s.substr(pos, end == std::wstring::npos ? std::wstring::npos : end - pos));
    if (end == std::wstring::npos) break;
    pos = end + 1;
  }
  return out;
}

bool parseDouble(const std::wstring& s, double& out) {
  std::wstring t = trim(s);
  if (t.empty()) return false;
  std::string narrow;
  for (wchar_t c : t) {
    if (c == L',') c = L'.';
    if (c > 127) return false;
    narrow.push_back(static_cast<char>(c));
  }
  const char* first = narrow.data();
  const char* last = first + narrow.size();
  if (*first == '+') ++first;
  double v = 0;
  auto res = std::from_chars(first, last, v);
  if (res.ec != std::errc() || res.ptr != last || !std::isfinite(v)) return false;
  out = v;
  return true;
}

std::string toUtf8(const std::wstring& s) { return afx::EncodeUtf8(s); }

std::wstring fromUtf8(const char* s) { return afx::NarrowToWide(s ? s : ""); }

fs::path nativePath(const std::wstring& path) {
  std::wstring p = path;
  for (wchar_t& c : p)
    if (c == L'\\') c = L'/';
  return fs::path(afx::EncodeUtf8(p));
}

fs::path tempSibling(const fs::path& target) {
  static std::atomic<unsigned> counter{0};
  fs::path name = target.filename();
  name += ".tmp" + std::to_string(::getpid()) + "_" + std::to_string(counter++);
  return target.parent_path() / ("." + name.string());
}

bool parseRect(const std::wstring& text, int& left, int& top, int& right, int& bottom) {
  std::vector<std::wstring> f = split(text, L',');
  if (f.size() != 4) return false;
  int v[4];
  for (int i = 0; i < 4; ++i) {
    double d = 0;
    if (!parseDouble(f[i], d) || d != static_cast<int>(d) || d < -100000 || d > 100000) return false;
    v[i] = static_cast<int>(d);
  }
  if (v[2] <= v[0] || v[3] <= v[1]) return false;
  left = v[0], top = v[1], right = v[2], bottom = v[3];
  return true;
}

bool fileExists(const std::wstring& path) {
  std::error_code ec;
  return !path.empty() && fs::is_regular_file(nativePath(path), ec);
}

bool readTextLines(const std::wstring& path, std::vector<std::wstring>& lines) {
  std::ifstream in(nativePath(path), std::ios::binary);
  if (!in) return false;
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return false;
  std::wstring text;
  if (bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
      static_cast<unsigned char>(bytes[1]) == 0xFE) {
    if (!afx::DecodeUtf16LE(std::string_view(bytes).substr(2), text)) return false;
  } else if (bytes.size() >= 3 && bytes.compare(0, 3, "\xEF\xBB\xBF") == 0) {
    if (!afx::DecodeUtf8(std::string_view(bytes).substr(3), text)) return false;
  } else if (afx::IsValidUtf8(bytes)) {
    afx::DecodeUtf8(bytes, text);
  } else {
    text = afx::DecodeCp1252(bytes);
  }
  lines.clear();
  std::wstring line;
  for (size_t i = 0; i < text.size(); ++i) {
    wchar_t c = text[i];
    if (c == L'\r' || c == L'\n') {
      if (c == L'\r' && i + 1 < text.size() && text[i + 1] == L'\n') ++i;
      lines.push_back(line);
      line.clear();
    } else {
      line += c;
    }
  }
  if (!line.empty()) lines.push_back(line);
  return true;
}

bool writeTextFileAtomic(const std::wstring& path, const std::wstring& text, bool bUnicode) {
  const fs::path target = nativePath(path);
  if (target.filename().empty()) return false;
  const fs::path temp = tempSibling(target);
  std::string bytes = bUnicode ? "\xFF\xFE" + afx::EncodeUtf16LE(text) : afx::EncodeCp1252(text);
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.flush();
    if (!out) {
      out.close();
      std::error_code ec;
      fs::remove(temp, ec);
      return false;
    }
  }
  std::error_code ec;
  fs::rename(temp, target, ec);
  if (ec) {
    fs::remove(temp, ec);
    return false;
  }
  return true;
}

}  // namespace coreui

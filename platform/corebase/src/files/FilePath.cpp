// Folder and file paths written the system's way: normalising, joining, parts
// and comparison, without touching the disk.
#include "corebase/FilePath.h"

#include <string>
#include <vector>

namespace {

bool IsSep(wchar_t c) { return c == L'\\' || c == L'/'; }

size_t LastSep(const std::wstring& s) { return s.find_last_of(L"\\/"); }

// Length of the root part ("C:\", "\\server\share\", "\") that ".." never
// removes.
size_t RootLength(const std::wstring& s) {
  if (s.size() >= 2 && s[1] == L':') return s.size() >= 3 && IsSep(s[2]) ? 3 : 2;
  if (s.size() >= 2 && IsSep(s[0]) && IsSep(s[1])) {
    size_t server = s.find_first_of(L"\\/", 2);
    if (server == std::wstring::npos) return s.size();
    size_t share = s.find_first_of(L"\\/", server + 1);
    return share == std::wstring::npos ? s.size() : share + 1;
  }
  if (!s.empty() && IsSep(s[0])) return 1;
  return 0;
}

std::wstring NormalizeText(const std::wstring& in) {
  std::wstring s = in;
  for (auto& c : s)
    if (c == L'/') c = L'\\';
  size_t root = RootLength(s);
  std::wstring head = s.substr(0, root);
  bool trailing = s.size() > root && IsSep(s.back());
  std::vector<std::wstring> parts;
  size_t i = root;
  while (i <= s.size()) {
    size_t j = s.find(L'\\', i);
    if (j == std::wstring::npos) j = s.size();
    std::wstring part = s.substr(i, j - i);
    if (part.empty() || part == L".") {
    } else if (part == L"..") {
      if (!parts.empty() && parts.back() != L"..")
        parts.pop_back();
      else if (root == 0)
        parts.push_back(part);
    } else {
      parts.push_back(part);
    }
    i = j + 1;
  }
  std::wstring out = head;
  for (size_t k = 0; k < parts.size(); ++k) {
    if (k) out += L'\\';
    out += parts[k];
  }
  if (trailing && !parts.empty()) out += L'\\';
  return out;
}

std::wstring Lower(std::wstring s) {
  for (auto& c : s) c = static_cast<wchar_t>(towlower(c));
  return s;
}

std::wstring TrimSep(std::wstring s) {
  s = NormalizeText(s);
  while (s.size() > RootLength(s) && IsSep(s.back())) s.pop_back();
  return s;
}

}  // namespace

CString operator^(const CString& path, const wchar_t* part) {
  std::wstring a = path.str();
  std::wstring b = part ? part : L"";
  if (a.empty()) return CString(b);
  while (!a.empty() && IsSep(a.back())) a.pop_back();
  size_t k = 0;
  while (k < b.size() && IsSep(b[k])) ++k;
  return CString(a + L'\\' + b.substr(k));
}

CString operator^(const CString& path, const CString& part) { return path ^ part.GetString(); }

// ---------------------------------------------------------------- CDirPath

CDirPath& CDirPath::Normalize() {
  str() = NormalizeText(str());
  return *this;
}

CDirPath CDirPath::Normalized() const {
  CDirPath p(*this);
  return p.Normalize();
}

CDirPath CDirPath::Trimmed() const {
  std::wstring s = str();
  while (s.size() > RootLength(s) && IsSep(s.back())) s.pop_back();
  return CDirPath(CString(s));
}

CDirPath& CDirPath::AppendDir(const wchar_t* name) {
  CString joined = static_cast<const CString&>(*this) ^ name;
  std::wstring s = joined.str();
  while (s.size() > RootLength(s) && IsSep(s.back())) s.pop_back();
  str() = s;
  return *this;
}

CString CDirPath::GetDirName() const {
  std::wstring s = Trimmed().str();
  size_t root = RootLength(s);
  if (s.size() <= root) return CString();
  size_t cut = LastSep(s);
  return CString(cut == std::wstring::npos || cut + 1 < root ? s : s.substr(cut + 1));
}

CDirPath CDirPath::GetParentDirPath() const {
  std::wstring s = Trimmed().str();
  size_t root = RootLength(s);
  if (s.size() <= root) return CDirPath(CString(s));
  size_t cut = LastSep(s);
  if (cut == std::wstring::npos || cut + 1 < root) return CDirPath(CString(s.substr(0, root)));
  return CDirPath(CString(s.substr(0, cut + 1)));
}

CString CDirPath::GetDrive() const {
  const std::wstring& s = str();
  if (s.size() >= 2 && s[1] == L':') return CString(s.substr(0, 2));
  if (s.size() >= 2 && IsSep(s[0]) && IsSep(s[1])) {
    std::wstring r = s.substr(0, RootLength(s));
    while (!r.empty() && IsSep(r.back())) r.pop_back();
    return CString(r);
  }
  return CString();
}

bool CDirPath::IsAbsolute() const { return RootLength(str()) > 0; }

bool CDirPath::IsEqual(const wchar_t* other) const {
  return Lower(TrimSep(str())) == Lower(TrimSep(other ? other : L""));
}

// ---------------------------------------------------------------- CFilePath

CFilePath& CFilePath::Normalize() {
  str() = NormalizeText(str());
  return *this;
}

CFilePath CFilePath::Normalized() const {
  CFilePath p(*this);
  return p.Normalize();
}

CDirPath CFilePath::GetDirPath() const {
  size_t cut = LastSep(str());
  return cut == std::wstring::npos ? CDirPath() : CDirPath(CString(str().substr(0, cut + 1)));
}

CString CFilePath::GetFileName() const {
  size_t cut = LastSep(str());
  return CString(cut == std::wstring::npos ? str() : str().substr(cut + 1));
}

CString CFilePath::GetShortFileName() const {
  std::wstring name = GetFileName().str();
  size_t dot = name.find_last_of(L'.');
  return CString(dot == std::wstring::npos || dot == 0 ? name : name.substr(0, dot));
}

CString CFilePath::GetFileExt() const {
  std::wstring name = GetFileName().str();
  size_t dot = name.find_last_of(L'.');
  return CString(dot == std::wstring::npos || dot == 0 ? std::wstring() : name.substr(dot + 1));
}

void CFilePath::SetDirPath(const wchar_t* folder) {
  CString name = GetFileName();
  str() = (CString(folder ? folder : L"") ^ name).str();
}

void CFilePath::SetFileName(const wchar_t* name) { str() = GetDirPath().str() + (name ? name : L""); }

void CFilePath::SetShortFileName(const wchar_t* name) {
  std::wstring n = name ? name : L"";
  CString ext = GetFileExt();
  bool ownExt = CFilePath(CString(n)).GetFileExt().GetLength() > 0;
  str() = GetDirPath().str() + n + (ownExt || ext.IsEmpty() ? L"" : L"." + ext.str());
}

void CFilePath::SetFileExt(const wchar_t* ext) {
  std::wstring e = ext ? ext : L"";
  if (!e.empty() && e[0] == L'.') e.erase(0, 1);
  str() = GetDirPath().str() + GetShortFileName().str() + (e.empty() ? L"" : L"." + e);
}

bool CFilePath::IsAbsolute() const { return RootLength(str()) > 0; }

bool CFilePath::IsEqual(const wchar_t* other) const {
  return Lower(NormalizeText(str())) == Lower(NormalizeText(other ? other : L""));
}

CString CompleteFilePath(const wchar_t* name, const wchar_t* folder, const wchar_t* defaultExt) {
  CFilePath path(CString(name ? name : L""));
  if (path.IsEmpty()) return CString();
  if (path.GetDirPath().IsEmpty() && folder && *folder) path = CString(folder) ^ path;
  if (path.GetFileExt().IsEmpty() && defaultExt && *defaultExt) {
    std::wstring e = defaultExt;
    if (e[0] == L'.') e.erase(0, 1);
    path.str() += L"." + e;
  }
  return path;
}

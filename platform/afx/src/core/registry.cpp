// The registry kept in a text file: reading and writing the file, the keys
// and values in memory, the Win32 registry calls and CRegKey.
#include "afx/registry.h"
#include "afx/registryfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <mutex>
#include <random>
#include <set>
#include <vector>

#include "afx/encoding.h"
#include "afx/safefile.h"

namespace {

const wchar_t* const kRootNames[] = {L"HKEY_CLASSES_ROOT", L"HKEY_CURRENT_USER", L"HKEY_LOCAL_MACHINE", L"HKEY_USERS"};
constexpr int kRoots = 4;

bool isStringType(DWORD type) { return type == REG_SZ || type == REG_EXPAND_SZ || type == REG_MULTI_SZ; }

bool sameName(const std::wstring& a, const std::wstring& b) {
  return a.size() == b.size() && CString(a).CompareNoCase(b.c_str()) == 0;
}

struct Value {
  std::wstring name;
  DWORD type = REG_NONE;
  std::wstring text;  // string types, exactly the characters given
  std::string bytes;  // other types
};

struct Key {
  std::wstring name;
  std::vector<Value> values;
  std::vector<std::unique_ptr<Key>> subkeys;

  Key* find(const std::wstring& n) const {
    for (auto& k : subkeys)
      if (sameName(k->name, n)) return k.get();
    return nullptr;
  }
  Key* findOrAdd(const std::wstring& n, bool* created = nullptr) {
    if (Key* k = find(n)) {
      if (created) *created = false;
      return k;
    }
    subkeys.push_back(std::make_unique<Key>());
    subkeys.back()->name = n;
    if (created) *created = true;
    return subkeys.back().get();
  }
  Value* findValue(const std::wstring& n) {
    for (auto& v : values)
      if (sameName(v.name, n)) return &v;
    return nullptr;
  }
};

struct Handle {
  int root;
  std::vector<std::wstring> path;
};

struct FileId {
  bool exists = false;
  dev_t dev = 0;
  ino_t ino = 0;
  off_t size = 0;
  long long mtimeNs = 0;
  bool operator==(const FileId&) const = default;
};

FileId identify(const std::string& path) {
  FileId id;
  struct stat st;
  if (::stat(path.c_str(), &st) == 0) {
    id.exists = true;
    id.dev = st.st_dev;
    id.ino = st.st_ino;
    id.size = st.st_size;
    id.mtimeNs = (long long)st.st_mtim.tv_sec * 1000000000LL + st.st_mtim.tv_nsec;
  }
  return id;
}

std::string storePath() {
  if (const char* env = std::getenv("VX_REGISTRY_FILE"); env && *env) return env;
  std::string base;
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg)
    base = xdg;
  else if (const char* home = std::getenv("HOME"); home && *home)
    base = std::string(home) + "/.config";
  else {
    // Never a shared folder: the private folder of this run.
    const std::string run = afx::PrivateTempFolder();
    return run.empty() ? std::string() : run + "registry.vxreg";
  }
  return base + "/vexaro/registry.vxreg";
}

// ---------------------------------------------------------------------------
// Text form

void appendQuoted(std::string& out, const std::wstring& s) {
  out += '"';
  for (wchar_t w : s) {
    char32_t c = char32_t(w);
    switch (c) {
      case '\\': out += "\\\\"; break;
      case '"': out += "\\\""; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      case 0: out += "\\0"; break;
      default:
        if (c < 0x20 || c == 0x7F || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) {
          char buf[24];
          std::snprintf(buf, sizeof buf, "\\u{%X}", unsigned(c));
          out += buf;
        } else {
          out += afx::EncodeUtf8(std::wstring_view(&w, 1));
        }
    }
  }
  out += '"';
}

void writeKey(std::string& out, const Key& key, const std::wstring& path) {
  out += "key ";
  appendQuoted(out, path);
  out += '\n';
  static const char hex[] = "0123456789abcdef";
  for (const Value& v : key.values) {
    out += "val ";
    appendQuoted(out, v.name);
    out += ' ' + std::to_string(v.type) + ' ';
    if (isStringType(v.type)) {
      appendQuoted(out, v.text);
    } else {
      out += "hex:";
      for (unsigned char b : v.bytes) {
        out += hex[b >> 4];
        out += hex[b & 15];
      }
    }
    out += '\n';
  }
  for (const auto& sub : key.subkeys) writeKey(out, *sub, path + L"\\" + sub->name);
}

class Parser {
 public:
  Parser(const std::wstring& text, Key* roots) : m_text(text), m_roots(roots) {}

  bool run(std::string& error) {
    std::vector<std::wstring> lines;
    size_t start = 0;
    while (start < m_text.size()) {
      size_t nl = m_text.find(L'\n', start);
      if (nl == std::wstring::npos) {
        lines.push_back(m_text.substr(start));
        break;
      }
      lines.push_back(m_text.substr(start, nl - start));
      start = nl + 1;
    }
    if (lines.empty() || lines[0] != L"VXREG 1") return fail(error, 1, "missing header \"VXREG 1\"");
    if (lines.size() < 2 || lines.back() != L"end" || m_text.back() != L'\n')
      return fail(error, lines.size(), "the file is truncated (no \"end\" line)");
    Key* current = nullptr;
    for (size_t i = 1; i + 1 < lines.size(); ++i) {
      m_line = lines[i];
      m_pos = 0;
      std::wstring word = token();
      if (word == L"key") {
        std::wstring path;
        if (!quoted(path) || !atEnd()) return fail(error, i + 1, "bad key line");
        // Names are passed as C strings: one with a NUL could not be reached.
        if (path.find(L'\0') != std::wstring::npos) return fail(error, i + 1, "NUL character in a key name");
        current = makeKey(path);
        if (!current) return fail(error, i + 1, "bad or repeated key path");
      } else if (word == L"val") {
        if (!current) return fail(error, i + 1, "value before any key");
        Value v;
        if (!quoted(v.name)) return fail(error, i + 1, "bad value name");
        if (v.name.find(L'\0') != std::wstring::npos) return fail(error, i + 1, "NUL character in a value name");
        std::wstring type = token();
        if (type.empty() || type.size() > 10 || type.find_first_not_of(L"0123456789") != std::wstring::npos)
          return fail(error, i + 1, "bad value type");
        unsigned long long t = std::stoull(type);
        if (t > 0xFFFFFFFFull) return fail(error, i + 1, "bad value type");
        v.type = DWORD(t);
        if (isStringType(v.type)) {
          if (!quoted(v.text)) return fail(error, i + 1, "bad string value");
        } else if (!hexBytes(v.bytes)) {
          return fail(error, i + 1, "bad binary value");
        }
        if (!atEnd()) return fail(error, i + 1, "unexpected text after the value");
        if (current->findValue(v.name)) return fail(error, i + 1, "repeated value name");
        current->values.push_back(std::move(v));
      } else {
        return fail(error, i + 1, "unknown line");
      }
    }
    return true;
  }

 private:
  static bool fail(std::string& error, size_t line, const char* what) {
    error = "line " + std::to_string(line) + ": " + what;
    return false;
  }
  std::wstring token() {
    while (m_pos < m_line.size() && m_line[m_pos] == L' ') ++m_pos;
    size_t s = m_pos;
    while (m_pos < m_line.size() && m_line[m_pos] != L' ') ++m_pos;
    return m_line.substr(s, m_pos - s);
  }
  bool atEnd() {
    while (m_pos < m_line.size() && m_line[m_pos] == L' ') ++m_pos;
    return m_pos == m_line.size();
  }
  bool quoted(std::wstring& out) {
    while (m_pos < m_line.size() && m_line[m_pos] == L' ') ++m_pos;
    if (m_pos >= m_line.size() || m_line[m_pos] != L'"') return false;
    ++m_pos;
    out.clear();
    while (m_pos < m_line.size()) {
      wchar_t c = m_line[m_pos++];
      if (c == L'"') return true;
      if (c != L'\\') {
        out += c;
        continue;
      }
      if (m_pos >= m_line.size()) return false;
      wchar_t e = m_line[m_pos++];
      switch (e) {
        case L'\\': out += L'\\'; break;
        case L'"': out += L'"'; break;
        case L'n': out += L'\n'; break;
        case L'r': out += L'\r'; break;
        case L't': out += L'\t'; break;
        case L'0': out += L'\0'; break;
        case L'u': {
          if (m_pos >= m_line.size() || m_line[m_pos] != L'{') return false;
          size_t close = m_line.find(L'}', m_pos);
          if (close == std::wstring::npos || close == m_pos + 1 || close - m_pos > 9) return false;
          unsigned long v = 0;
          for (size_t k = m_pos + 1; k < close; ++k) {
            wchar_t h = m_line[k];
            int d = (h >= L'0' && h <= L'9')   ? h - L'0'
                    : (h >= L'A' && h <= L'F') ? h - L'A' + 10
                    : (h >= L'a' && h <= L'f') ? h - L'a' + 10
                                               : -1;
            if (d < 0) return false;
            v = v * 16 + unsigned(d);
          }
          out += wchar_t(v);
          m_pos = close + 1;
          break;
        }
        default: return false;
      }
    }
    return false;  // no closing quote
  }
  bool hexBytes(std::string& out) {
    std::wstring t = token();
    if (t.compare(0, 4, L"hex:") != 0 || (t.size() - 4) % 2 != 0) return false;
    out.clear();
    for (size_t k = 4; k < t.size(); k += 2) {
      int hi = hexDigit(t[k]), lo = hexDigit(t[k + 1]);
      if (hi < 0 || lo < 0) return false;
      out += char(hi * 16 + lo);
    }
    return true;
  }
  static int hexDigit(wchar_t h) {
    if (h >= L'0' && h <= L'9') return h - L'0';
    if (h >= L'a' && h <= L'f') return h - L'a' + 10;
    if (h >= L'A' && h <= L'F') return h - L'A' + 10;
    return -1;
  }
  Key* makeKey(const std::wstring& path) {
    std::vector<std::wstring> parts;
    size_t s = 0;
    for (;;) {
      size_t b = path.find(L'\\', s);
      parts.push_back(path.substr(s, b == std::wstring::npos ? std::wstring::npos : b - s));
      if (b == std::wstring::npos) break;
      s = b + 1;
    }
    int root = -1;
    for (int r = 0; r < kRoots; ++r)
      if (parts[0] == kRootNames[r]) root = r;
    if (root < 0) return nullptr;
    Key* k = &m_roots[root];
    for (size_t i = 1; i < parts.size(); ++i) {
      if (parts[i].empty()) return nullptr;
      k = k->findOrAdd(parts[i]);
    }
    if (!m_seen.insert(k).second) return nullptr;  // the same key twice
    return k;
  }

  const std::wstring& m_text;
  Key* m_roots;
  std::wstring m_line;
  size_t m_pos = 0;
  std::set<Key*> m_seen;
};

// ---------------------------------------------------------------------------
// The store

class Store {
 public:
  std::mutex mutex;

  // Reads the file when it is new or was changed by someone else.
  LSTATUS ensureLoaded() {
    std::string path = storePath();
    FileId id = identify(path);
    if (m_loaded && path == m_path && id == m_id) return ERROR_SUCCESS;
    if (!m_error.empty() && path == m_path && id == m_id) return ERROR_BADDB;
    m_path = path;
    m_id = id;
    m_loaded = false;
    m_error.clear();
    Key fresh[kRoots];
    for (int r = 0; r < kRoots; ++r) fresh[r].name = kRootNames[r];
    if (id.exists) {
      std::string bytes;
      if (!readAll(path, bytes)) {
        m_error = errno == EPERM ? "the registry file " + path + " belongs to another user; it is not read"
                                 : "cannot read the registry file " + path + ": " + std::strerror(errno);
        report();
        return ERROR_CANTREAD;
      }
      std::wstring text;
      std::string why;
      if (!afx::DecodeUtf8(bytes, text, &why)) {
        m_error = "the registry file " + path + " is not valid UTF-8 (" + why + ")";
        report();
        return ERROR_BADDB;
      }
      Parser parser(text, fresh);
      if (!parser.run(why)) {
        m_error = "the registry file " + path + " is malformed, " + why + "; it is left unchanged";
        report();
        return ERROR_BADDB;
      }
    }
    for (int r = 0; r < kRoots; ++r) m_roots[r] = std::move(fresh[r]);
    m_loaded = true;
    return ERROR_SUCCESS;
  }

  LSTATUS save() {
    std::string out = "VXREG 1\n";
    for (int r = 0; r < kRoots; ++r)
      if (!m_roots[r].values.empty() || !m_roots[r].subkeys.empty()) writeKey(out, m_roots[r], kRootNames[r]);
    out += "end\n";
    if (!writeAtomic(m_path, out)) {
      m_loaded = false;  // the next call reads the file again
      return ERROR_CANTWRITE;
    }
    m_id = identify(m_path);
    return ERROR_SUCCESS;
  }

  Key* key(int root, const std::vector<std::wstring>& path) {
    Key* k = &m_roots[root];
    for (const auto& p : path) {
      k = k->find(p);
      if (!k) return nullptr;
    }
    return k;
  }
  Key* root(int r) { return &m_roots[r]; }
  std::string error() const { return m_error; }
  void reset() {
    m_loaded = false;
    m_error.clear();
    m_path.clear();
  }

 private:
  void report() { std::fprintf(stderr, "registry: %s\n", m_error.c_str()); }
  static bool readAll(const std::string& path, std::string& out) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || st.st_uid != ::geteuid()) {
      ::close(fd);
      errno = EPERM;
      return false;
    }
    char buf[65536];
    for (;;) {
      ssize_t n = ::read(fd, buf, sizeof buf);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        ::close(fd);
        return false;
      }
      if (n == 0) break;
      out.append(buf, size_t(n));
    }
    ::close(fd);
    return true;
  }
  static bool writeAtomic(const std::string& path, const std::string& data) {
    std::error_code ec;
    std::filesystem::path p(path);
    if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path(), ec);
    static std::mt19937_64 rng{std::random_device{}()};
    std::string tmp = path + "." + std::to_string(::getpid()) + "." + std::to_string(rng() & 0xFFFFFF) + ".tmp";
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    size_t done = 0;
    bool ok = true;
    while (done < data.size()) {
      ssize_t n = ::write(fd, data.data() + done, data.size() - done);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        ok = false;
        break;
      }
      done += size_t(n);
    }
    if (ok && ::fdatasync(fd) != 0) ok = false;
    if (::close(fd) != 0) ok = false;
    if (ok && ::rename(tmp.c_str(), path.c_str()) != 0) ok = false;
    if (!ok) ::unlink(tmp.c_str());
    return ok;
  }

  Key m_roots[kRoots];
  bool m_loaded = false;
  std::string m_path;
  FileId m_id;
  std::string m_error;
};

Store& store() {
  static Store* s = new Store;
  return *s;
}

int predefinedRoot(HKEY key) {
  auto v = reinterpret_cast<ULONG_PTR>(key);
  if (v >= 0x80000000u && v <= 0x80000003u) return int(v - 0x80000000u);
  return -1;
}

bool resolve(HKEY key, int& root, std::vector<std::wstring>& path) {
  if (!key) return false;
  int r = predefinedRoot(key);
  if (r >= 0) {
    root = r;
    path.clear();
    return true;
  }
  auto* h = reinterpret_cast<Handle*>(key);
  root = h->root;
  path = h->path;
  return true;
}

bool split(LPCTSTR subKey, std::vector<std::wstring>& parts) {
  if (!subKey) return true;
  std::wstring s(subKey);
  size_t start = 0;
  while (start <= s.size()) {
    size_t b = s.find(L'\\', start);
    if (b == std::wstring::npos) b = s.size();
    if (b > start) parts.push_back(s.substr(start, b - start));
    start = b + 1;
  }
  return true;
}

HKEY newHandle(int root, std::vector<std::wstring> path) {
  return reinterpret_cast<HKEY>(new Handle{root, std::move(path)});
}

// Looks up the key of a handle; ERROR_KEY_DELETED when it went away.
LSTATUS locate(HKEY key, Key*& k) {
  int root;
  std::vector<std::wstring> path;
  if (!resolve(key, root, path)) return ERROR_INVALID_HANDLE;
  LSTATUS st = store().ensureLoaded();
  if (st != ERROR_SUCCESS) return st;
  k = store().key(root, path);
  return k ? ERROR_SUCCESS : ERROR_KEY_DELETED;
}

LSTATUS copyOutName(const std::wstring& name, LPTSTR out, LPDWORD chars) {
  if (!chars) return ERROR_INVALID_PARAMETER;
  if (!out || *chars < name.size() + 1) {
    *chars = DWORD(name.size() + 1);
    return ERROR_MORE_DATA;
  }
  std::wmemcpy(out, name.c_str(), name.size() + 1);
  *chars = DWORD(name.size());
  return ERROR_SUCCESS;
}

LSTATUS copyOutValue(const Value& v, LPDWORD type, LPBYTE data, LPDWORD dataSize) {
  if (type) *type = v.type;
  const void* src = isStringType(v.type) ? static_cast<const void*>(v.text.data()) : v.bytes.data();
  DWORD size = DWORD(isStringType(v.type) ? v.text.size() * sizeof(wchar_t) : v.bytes.size());
  if (!dataSize) return data ? ERROR_INVALID_PARAMETER : ERROR_SUCCESS;
  if (data && *dataSize < size) {
    *dataSize = size;
    return ERROR_MORE_DATA;
  }
  if (data && size) std::memcpy(data, src, size);
  *dataSize = size;
  return ERROR_SUCCESS;
}

}  // namespace

// ---------------------------------------------------------------------------
// Win32 calls

LSTATUS RegOpenKeyEx(HKEY key, LPCTSTR subKey, DWORD, REGSAM, PHKEY result) {
  if (!result) return ERROR_INVALID_PARAMETER;
  *result = nullptr;
  std::lock_guard lock(store().mutex);
  int root;
  std::vector<std::wstring> path;
  if (!resolve(key, root, path)) return ERROR_INVALID_HANDLE;
  split(subKey, path);
  LSTATUS st = store().ensureLoaded();
  if (st != ERROR_SUCCESS) return st;
  Key* k = store().key(root, path);
  if (!k) return ERROR_FILE_NOT_FOUND;
  // Keep the names as stored.
  std::vector<std::wstring> real;
  Key* walk = store().root(root);
  for (const auto& p : path) {
    walk = walk->find(p);
    real.push_back(walk->name);
  }
  *result = newHandle(root, std::move(real));
  return ERROR_SUCCESS;
}

LSTATUS RegOpenKey(HKEY key, LPCTSTR subKey, PHKEY result) {
  return RegOpenKeyEx(key, subKey, 0, KEY_ALL_ACCESS, result);
}

LSTATUS RegCreateKeyEx(HKEY key, LPCTSTR subKey, DWORD, LPTSTR, DWORD, REGSAM, LPSECURITY_ATTRIBUTES, PHKEY result,
                       LPDWORD disposition) {
  if (!result) return ERROR_INVALID_PARAMETER;
  *result = nullptr;
  std::lock_guard lock(store().mutex);
  int root;
  std::vector<std::wstring> path;
  if (!resolve(key, root, path)) return ERROR_INVALID_HANDLE;
  LSTATUS st = store().ensureLoaded();
  if (st != ERROR_SUCCESS) return st;
  Key* k = store().key(root, path);
  if (!k) return ERROR_KEY_DELETED;
  std::vector<std::wstring> parts;
  split(subKey, parts);
  bool createdAny = false;
  for (const auto& p : parts) {
    bool created = false;
    k = k->findOrAdd(p, &created);
    createdAny = createdAny || created;
    path.push_back(k->name);
  }
  if (createdAny) {
    st = store().save();
    if (st != ERROR_SUCCESS) return st;
  }
  if (disposition) *disposition = createdAny ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
  *result = newHandle(root, std::move(path));
  return ERROR_SUCCESS;
}

LSTATUS RegCreateKey(HKEY key, LPCTSTR subKey, PHKEY result) {
  return RegCreateKeyEx(key, subKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, result, nullptr);
}

LSTATUS RegCloseKey(HKEY key) {
  if (!key) return ERROR_INVALID_HANDLE;
  if (predefinedRoot(key) >= 0) return ERROR_SUCCESS;
  delete reinterpret_cast<Handle*>(key);
  return ERROR_SUCCESS;
}

LSTATUS RegFlushKey(HKEY key) {
  std::lock_guard lock(store().mutex);
  Key* k = nullptr;
  return locate(key, k);
}

LSTATUS RegQueryValueEx(HKEY key, LPCTSTR valueName, LPDWORD, LPDWORD type, LPBYTE data, LPDWORD dataSize) {
  std::lock_guard lock(store().mutex);
  Key* k = nullptr;
  LSTATUS st = locate(key, k);
  if (st != ERROR_SUCCESS) return st;
  Value* v = k->findValue(valueName ? valueName : L"");
  if (!v) return ERROR_FILE_NOT_FOUND;
  return copyOutValue(*v, type, data, dataSize);
}

LSTATUS RegSetValueEx(HKEY key, LPCTSTR valueName, DWORD, DWORD type, const BYTE* data, DWORD dataSize) {
  if (!data && dataSize) return ERROR_INVALID_PARAMETER;
  std::lock_guard lock(store().mutex);
  Key* k = nullptr;
  LSTATUS st = locate(key, k);
  if (st != ERROR_SUCCESS) return st;
  std::wstring name = valueName ? valueName : L"";
  Value* v = k->findValue(name);
  if (!v) {
    k->values.push_back(Value{name, type, {}, {}});
    v = &k->values.back();
  }
  v->type = type;
  v->text.clear();
  v->bytes.clear();
  if (isStringType(type)) {
    v->text.assign(reinterpret_cast<const wchar_t*>(data), dataSize / sizeof(wchar_t));
  } else if (dataSize) {
    v->bytes.assign(reinterpret_cast<const char*>(data), dataSize);
  }
  return store().save();
}

LSTATUS RegDeleteValue(HKEY key, LPCTSTR valueName) {
  std::lock_guard lock(store().mutex);
  Key* k = nullptr;
  LSTATUS st = locate(key, k);
  if (st != ERROR_SUCCESS) return st;
  std::wstring name = valueName ? valueName : L"";
  for (auto it = k->values.begin(); it != k->values.end(); ++it) {
    if (sameName(it->name, name)) {
      k->values.erase(it);
      return store().save();
    }
  }
  return ERROR_FILE_NOT_FOUND;
}

namespace {

LSTATUS deleteKey(HKEY key, LPCTSTR subKey, bool tree) {
  std::lock_guard lock(store().mutex);
  Key* parent = nullptr;
  LSTATUS st = locate(key, parent);
  if (st != ERROR_SUCCESS) return st;
  std::vector<std::wstring> parts;
  split(subKey, parts);
  if (parts.empty()) {
    if (!tree) return ERROR_INVALID_PARAMETER;
    // The key itself: empty it.
    parent->values.clear();
    parent->subkeys.clear();
    return store().save();
  }
  for (size_t i = 0; i + 1 < parts.size(); ++i) {
    parent = parent->find(parts[i]);
    if (!parent) return ERROR_FILE_NOT_FOUND;
  }
  for (auto it = parent->subkeys.begin(); it != parent->subkeys.end(); ++it) {
    if (sameName((*it)->name, parts.back())) {
      if (!tree && !(*it)->subkeys.empty()) return ERROR_ACCESS_DENIED;
      parent->subkeys.erase(it);
      return store().save();
    }
  }
  return ERROR_FILE_NOT_FOUND;
}

}  // namespace

LSTATUS RegDeleteKey(HKEY key, LPCTSTR subKey) {
  if (!subKey || !*subKey) return ERROR_INVALID_PARAMETER;
  return deleteKey(key, subKey, false);
}

LSTATUS RegDeleteTree(HKEY key, LPCTSTR subKey) { return deleteKey(key, subKey, true); }

LSTATUS RegEnumKeyEx(HKEY key, DWORD index, LPTSTR name, LPDWORD nameChars, LPDWORD, LPTSTR keyClass,
                     LPDWORD classChars, PFILETIME) {
  std::lock_guard lock(store().mutex);
  Key* k = nullptr;
  LSTATUS st = locate(key, k);
  if (st != ERROR_SUCCESS) return st;
  if (index >= k->subkeys.size()) return ERROR_NO_MORE_ITEMS;
  if (keyClass && classChars && *classChars) keyClass[0] = 0;
  if (classChars) *classChars = 0;
  return copyOutName(k->subkeys[index]->name, name, nameChars);
}

LSTATUS RegEnumValue(HKEY key, DWORD index, LPTSTR name, LPDWORD nameChars, LPDWORD, LPDWORD type, LPBYTE data,
                     LPDWORD dataSize) {
  std::lock_guard lock(store().mutex);
  Key* k = nullptr;
  LSTATUS st = locate(key, k);
  if (st != ERROR_SUCCESS) return st;
  if (index >= k->values.size()) return ERROR_NO_MORE_ITEMS;
  st = copyOutName(k->values[index].name, name, nameChars);
  if (st != ERROR_SUCCESS) return st;
  return copyOutValue(k->values[index], type, data, dataSize);
}

LSTATUS RegQueryInfoKey(HKEY key, LPTSTR keyClass, LPDWORD classChars, LPDWORD, LPDWORD subKeys, LPDWORD maxSubKeyLen,
                        LPDWORD maxClassLen, LPDWORD values, LPDWORD maxValueNameLen, LPDWORD maxValueLen,
                        LPDWORD securityDescriptor, PFILETIME) {
  std::lock_guard lock(store().mutex);
  Key* k = nullptr;
  LSTATUS st = locate(key, k);
  if (st != ERROR_SUCCESS) return st;
  if (keyClass && classChars && *classChars) keyClass[0] = 0;
  if (classChars) *classChars = 0;
  if (maxClassLen) *maxClassLen = 0;
  if (securityDescriptor) *securityDescriptor = 0;
  DWORD maxSub = 0, maxName = 0, maxData = 0;
  for (auto& s : k->subkeys) maxSub = std::max<DWORD>(maxSub, DWORD(s->name.size()));
  for (auto& v : k->values) {
    maxName = std::max<DWORD>(maxName, DWORD(v.name.size()));
    maxData = std::max<DWORD>(maxData, DWORD(isStringType(v.type) ? v.text.size() * sizeof(wchar_t) : v.bytes.size()));
  }
  if (subKeys) *subKeys = DWORD(k->subkeys.size());
  if (maxSubKeyLen) *maxSubKeyLen = maxSub;
  if (values) *values = DWORD(k->values.size());
  if (maxValueNameLen) *maxValueNameLen = maxName;
  if (maxValueLen) *maxValueLen = maxData;
  return ERROR_SUCCESS;
}

CString AfxRegistryError() {
  std::lock_guard lock(store().mutex);
  return CString(store().error().c_str());
}

void AfxRegistryReset() {
  std::lock_guard lock(store().mutex);
  store().reset();
}

std::string AfxRegistryFilePath() { return storePath(); }

// ---------------------------------------------------------------------------
// CRegKey

CRegKey& CRegKey::operator=(CRegKey& other) {
  if (this != &other) {
    Close();
    m_hKey = other.Detach();
  }
  return *this;
}

LONG CRegKey::Create(HKEY parent, LPCTSTR keyName, LPTSTR keyClass, DWORD options, REGSAM access,
                     LPSECURITY_ATTRIBUTES security, LPDWORD disposition) {
  HKEY key = nullptr;
  LONG st = RegCreateKeyEx(parent, keyName, 0, keyClass, options, access, security, &key, disposition);
  if (st == ERROR_SUCCESS) {
    Close();
    m_hKey = key;
  }
  return st;
}

LONG CRegKey::Open(HKEY parent, LPCTSTR keyName, REGSAM access) {
  HKEY key = nullptr;
  LONG st = RegOpenKeyEx(parent, keyName, 0, access, &key);
  if (st == ERROR_SUCCESS) {
    Close();
    m_hKey = key;
  }
  return st;
}

LONG CRegKey::Close() {
  LONG st = ERROR_SUCCESS;
  if (m_hKey) st = RegCloseKey(m_hKey);
  m_hKey = nullptr;
  return st;
}

HKEY CRegKey::Detach() {
  HKEY k = m_hKey;
  m_hKey = nullptr;
  return k;
}

void CRegKey::Attach(HKEY key) {
  Close();
  m_hKey = key;
}

LONG CRegKey::QueryValue(LPCTSTR name, DWORD* type, void* data, ULONG* bytes) {
  return RegQueryValueEx(m_hKey, name, nullptr, type, static_cast<LPBYTE>(data), bytes);
}

LONG CRegKey::QueryStringValue(LPCTSTR name, LPTSTR value, ULONG* chars) {
  if (!chars) return ERROR_INVALID_PARAMETER;
  DWORD type = 0, size = 0;
  LONG st = RegQueryValueEx(m_hKey, name, nullptr, &type, nullptr, &size);
  if (st != ERROR_SUCCESS) return st;
  if (type != REG_SZ && type != REG_EXPAND_SZ) return ERROR_INVALID_DATA;
  std::wstring text(size / sizeof(wchar_t), L'\0');
  st = RegQueryValueEx(m_hKey, name, nullptr, &type, reinterpret_cast<LPBYTE>(text.data()), &size);
  if (st != ERROR_SUCCESS) return st;
  text.resize(std::wcslen(text.c_str()));
  if (!value || *chars < text.size() + 1) {
    *chars = ULONG(text.size() + 1);
    return ERROR_MORE_DATA;
  }
  std::wmemcpy(value, text.c_str(), text.size() + 1);
  *chars = ULONG(text.size() + 1);
  return ERROR_SUCCESS;
}

LONG CRegKey::QueryMultiStringValue(LPCTSTR name, LPTSTR value, ULONG* chars) {
  if (!chars) return ERROR_INVALID_PARAMETER;
  DWORD type = 0, size = 0;
  LONG st = RegQueryValueEx(m_hKey, name, nullptr, &type, nullptr, &size);
  if (st != ERROR_SUCCESS) return st;
  if (type != REG_MULTI_SZ) return ERROR_INVALID_DATA;
  ULONG need = size / sizeof(wchar_t);
  if (!value || *chars < need) {
    *chars = need;
    return ERROR_MORE_DATA;
  }
  DWORD bytes = *chars * sizeof(wchar_t);
  st = RegQueryValueEx(m_hKey, name, nullptr, &type, reinterpret_cast<LPBYTE>(value), &bytes);
  *chars = bytes / sizeof(wchar_t);
  return st;
}

LONG CRegKey::QueryDWORDValue(LPCTSTR name, DWORD& value) {
  DWORD type = 0, v = 0, size = sizeof v;
  LONG st = RegQueryValueEx(m_hKey, name, nullptr, &type, reinterpret_cast<LPBYTE>(&v), &size);
  if (st == ERROR_MORE_DATA) return ERROR_INVALID_DATA;
  if (st != ERROR_SUCCESS) return st;
  if (type != REG_DWORD || size != sizeof v) return ERROR_INVALID_DATA;
  value = v;
  return ERROR_SUCCESS;
}

LONG CRegKey::QueryQWORDValue(LPCTSTR name, ULONGLONG& value) {
  DWORD type = 0, size = sizeof(ULONGLONG);
  ULONGLONG v = 0;
  LONG st = RegQueryValueEx(m_hKey, name, nullptr, &type, reinterpret_cast<LPBYTE>(&v), &size);
  if (st == ERROR_MORE_DATA) return ERROR_INVALID_DATA;
  if (st != ERROR_SUCCESS) return st;
  if (type != REG_QWORD || size != sizeof v) return ERROR_INVALID_DATA;
  value = v;
  return ERROR_SUCCESS;
}

LONG CRegKey::QueryBinaryValue(LPCTSTR name, void* value, ULONG* bytes) {
  DWORD type = 0;
  DWORD size = bytes ? *bytes : 0;
  LONG st = RegQueryValueEx(m_hKey, name, nullptr, &type, static_cast<LPBYTE>(value), &size);
  if (bytes) *bytes = size;
  if (st != ERROR_SUCCESS) return st;
  return type == REG_BINARY ? ERROR_SUCCESS : ERROR_INVALID_DATA;
}

LONG CRegKey::SetValue(LPCTSTR name, DWORD type, const void* data, ULONG bytes) {
  return RegSetValueEx(m_hKey, name, 0, type, static_cast<const BYTE*>(data), bytes);
}

LONG CRegKey::SetStringValue(LPCTSTR name, LPCTSTR value, DWORD type) {
  if (!value) return ERROR_INVALID_PARAMETER;
  return RegSetValueEx(m_hKey, name, 0, type, reinterpret_cast<const BYTE*>(value),
                       DWORD((std::wcslen(value) + 1) * sizeof(wchar_t)));
}

LONG CRegKey::SetMultiStringValue(LPCTSTR name, LPCTSTR value) {
  if (!value) return ERROR_INVALID_PARAMETER;
  const wchar_t* p = value;
  while (*p) p += std::wcslen(p) + 1;
  return RegSetValueEx(m_hKey, name, 0, REG_MULTI_SZ, reinterpret_cast<const BYTE*>(value),
                       DWORD((p - value + 1) * sizeof(wchar_t)));
}

LONG CRegKey::SetDWORDValue(LPCTSTR name, DWORD value) {
  return RegSetValueEx(m_hKey, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
}

LONG CRegKey::SetQWORDValue(LPCTSTR name, ULONGLONG value) {
  return RegSetValueEx(m_hKey, name, 0, REG_QWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
}

LONG CRegKey::SetBinaryValue(LPCTSTR name, const void* value, ULONG bytes) {
  return RegSetValueEx(m_hKey, name, 0, REG_BINARY, static_cast<const BYTE*>(value), bytes);
}

LONG CRegKey::DeleteValue(LPCTSTR name) { return RegDeleteValue(m_hKey, name); }
LONG CRegKey::DeleteSubKey(LPCTSTR name) { return RegDeleteKey(m_hKey, name); }
LONG CRegKey::RecurseDeleteKey(LPCTSTR name) {
  if (!name || !*name) return ERROR_INVALID_PARAMETER;
  return RegDeleteTree(m_hKey, name);
}

LONG CRegKey::EnumKey(DWORD index, LPTSTR name, LPDWORD chars, PFILETIME lastWrite) {
  return RegEnumKeyEx(m_hKey, index, name, chars, nullptr, nullptr, nullptr, lastWrite);
}

namespace afx {

CString ProfileKeyPath(LPCTSTR registryKey, LPCTSTR profileName, LPCTSTR section) {
  CString path(L"Software\\");
  path += registryKey ? registryKey : L"";
  if (profileName && *profileName) path += CString(L"\\") + profileName;
  if (section && *section) path += CString(L"\\") + section;
  return path;
}

}  // namespace afx

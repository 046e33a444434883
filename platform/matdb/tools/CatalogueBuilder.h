// Builds an SQLite catalogue from its text source (see data/Matdb/README.txt),
// for the catalogue builder and its fuzz harness.
#pragma once

#include <charconv>
#include <filesystem>
#include <istream>
#include <map>
#include <string>
#include <vector>

#include "Store.h"

namespace matdb::tools {

using namespace matdb::detail;

namespace detail_build {

inline std::vector<std::string> split(const std::string& line, char sep) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (true) {
    const size_t pos = line.find(sep, start);
    parts.push_back(line.substr(start, pos == std::string::npos ? std::string::npos : pos - start));
    if (pos == std::string::npos) return parts;
    start = pos + 1;
  }
}

inline std::string unescape(const std::string& s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '\\' && i + 1 < s.size()) {
      const char c = s[++i];
      out += c == 'n' ? '\n' : c == 't' ? '\t' : c;
    } else {
      out += s[i];
    }
  }
  return out;
}

class Builder {
 public:
  explicit Builder(Catalogue& cat) : m_cat(cat) {}

  bool line(const std::string& raw, std::string& error) {
    std::string text = raw;
    if (!text.empty() && text.back() == '\r') text.pop_back();
    if (text.empty() || text[0] == '#') return true;
    const auto f = split(text, '\t');
    const std::string& what = f[0];
    if (what == "readonly" && f.size() == 2) {
      m_readOnly = f[1] == "1";
      return true;
    }
    if (what == "key" && f.size() == 2) {
      uint32_t local = 0;
      return check(m_cat.createKey(w(f[1]), local), error);
    }
    if (what == "table" && f.size() >= 3) {
      uint32_t node = 0;
      std::vector<char> letters;
      if (!f[2].empty())
        for (const auto& t : split(f[2], ',')) letters.push_back(t.empty() ? '?' : t[0]);
      if (!table(f[1], letters, f.size() > 3 ? f[3] : std::string(), node, error)) return false;
      m_types[f[1]] = letters;
      return true;
    }
    if ((what == "row" || what == "ref") && f.size() >= 3) {
      uint32_t node = 0, row = 0;
      if (!find(f[1], node, error) || !rowKey(node, f[2], row, error)) return false;
      if (!check(m_cat.addRow(node, row), error)) return false;
      const auto& letters = m_types[f[1]];
      for (size_t i = 3; i < f.size(); ++i) {
        if (f[i].empty()) continue;
        const size_t col = i - 3;
        if (col >= letters.size()) {
          error = "more values than columns";
          return false;
        }
        if (!cell(node, row, static_cast<int>(col), 0, letters[col], f[i], error)) return false;
      }
      return true;
    }
    if (what == "cell" && f.size() == 7) {
      uint32_t node = 0, row = 0;
      int col = 0, sub = 0;
      if (!find(f[1], node, error) || !rowKey(node, f[2], row, error)) return false;
      if (!number(f[3], col) || !number(f[4], sub) || f[5].size() != 1) {
        error = "bad cell address";
        return false;
      }
      return cell(node, row, col, sub, f[5][0], f[6], error);
    }
    error = "unknown or incomplete line";
    return false;
  }

  bool finish(std::string& error) { return check(m_cat.setReadOnlyFlag(m_readOnly), error); }

 private:
  static std::wstring w(const std::string& s) { return fromUtf8(unescape(s).c_str()); }

  template <typename T>
  static bool number(const std::string& s, T& v) {
    const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
  }

  static bool check(int result, std::string& error) {
    if (result == MATDB_OK) return true;
    error = "material database error " + std::to_string(result);
    return false;
  }

  // "@name": the row of the child table of that name; "@.path": the table at
  // that path from the root; else a key.
  bool rowKey(uint32_t node, const std::string& key, uint32_t& row, std::string& error) {
    if (key.size() > 2 && key[0] == '@' && key[1] == '.') return find(key.substr(2), row, error);
    if (key.size() > 1 && key[0] == '@') {
      if (m_cat.findChild(node, w(key.substr(1)), row) == MATDB_OK) return true;
      error = "no child table " + key.substr(1);
      return false;
    }
    return check(m_cat.createKey(w(key), row), error);
  }

  bool find(const std::string& path, uint32_t& node, std::string& error) {
    if (m_cat.findChild(0, w(path), node) == MATDB_OK) return true;
    error = "no table " + path;
    return false;
  }

  bool table(const std::string& path, const std::vector<char>& letters, const std::string& comment, uint32_t& node,
             std::string& error) {
    uint32_t parent = 0;
    const auto parts = split(path, '.');
    for (size_t i = 0; i < parts.size(); ++i) {
      const bool last = i + 1 == parts.size();
      if (m_cat.findChild(parent, w(parts[i]), node) != MATDB_OK) {
        std::vector<int> layout;
        if (last)
          for (char c : letters)
            layout.push_back(c == 'H'   ? MATDB_COL_HANDLE
                             : c == 'T' ? MATDB_COL_TEXT
                             : c == 'I' ? MATDB_COL_INT
                                        : MATDB_COL_REAL);
        if (!check(m_cat.createNode(parent, w(parts[i]), MATDB_KIND_TABLE, 0, layout,
                                    last ? w(comment) : std::wstring(), node),
                   error))
          return false;
      }
      parent = node;
    }
    return true;
  }

  bool cell(uint32_t node, uint32_t row, int col, int sub, char type, const std::string& text, std::string& error) {
    CellValue v;
    switch (type) {
      case 'T':
        v.type = kCellText;
        v.text = w(text);
        break;
      case 'I': {
        int32_t i = 0;
        if (!number(text, i)) {
          error = "bad integer " + text;
          return false;
        }
        v.type = kCellInt;
        v.integer = i;
        break;
      }
      case 'D':
      case 'F': {
        double d = 0;
        if (!number(text, d)) {
          error = "bad number " + text;
          return false;
        }
        v.type = type == 'D' ? kCellDouble : kCellFloat;
        v.real = type == 'D' ? d : static_cast<double>(static_cast<float>(d));
        break;
      }
      case 'H': {
        uint32_t local = 0;  // "~": no handle
        if (text != "~" && !check(m_cat.createKey(w(text), local), error)) return false;
        v.type = kCellHandle;
        v.integer = local;
        break;
      }
      default: error = std::string("unknown type ") + type; return false;
    }
    return check(m_cat.writeCell(node, row, sub, col, v), error);
  }

  Catalogue& m_cat;
  std::map<std::string, std::vector<char>> m_types;
  bool m_readOnly = false;
};

}  // namespace detail_build

// Builds the catalogue `target` from the source text `in`. The catalogue is
// written beside the target and renamed into place only when complete, so a
// failure never leaves a half-written catalogue. On failure `error` holds the
// reason and `lineNo` the line it was found at (0: none).
inline bool BuildCatalogue(std::istream& in, const std::filesystem::path& target, std::string& error, int& lineNo) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::create_directories(target.parent_path(), ec);
  const fs::path temp = target.string() + ".tmp";
  fs::remove(temp, ec);
  lineNo = 0;
  bool ok = true;
  {
    Catalogue cat(L"build", temp, 1, true);
    std::wstring message;
    if (cat.open(message) != MATDB_OK) {
      error = toUtf8(message);
      return false;
    }
    detail_build::Builder builder(cat);
    std::string line;
    while (ok && std::getline(in, line)) {
      ++lineNo;
      if (lineNo == 1 && line.rfind("\xEF\xBB\xBF", 0) == 0) line.erase(0, 3);
      ok = builder.line(line, error);
    }
    if (ok) ok = builder.finish(error);
    ok = cat.close(ok, message) == MATDB_OK && ok;
    if (!ok && error.empty()) error = toUtf8(message);
  }
  if (!ok) {
    fs::remove(temp, ec);
    return false;
  }
  fs::rename(temp, target, ec);
  if (ec) {
    lineNo = 0;
    error = "cannot write " + target.string();
    fs::remove(temp, ec);
    return false;
  }
  return true;
}

}  // namespace matdb::tools

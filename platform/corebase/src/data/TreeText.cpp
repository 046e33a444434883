// Text form of the data trees: writer, reader and the XML form.
#include "afx/shown.h"
#include <cstdio>
#include <memory>
#include <string>

#include "files/FileText.h"
#include "corebase/Logger.h"
#include "corebase/DataTree.h"

namespace {

const int kMaxDepth = 512;

bool IsBareChar(wchar_t c) {
  return (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z') || (c >= L'0' && c <= L'9') || c == L'_' || c == L'.' ||
         c == L'-';
}

void AppendQuoted(std::wstring& out, const std::wstring& s) {
  out += L'"';
  for (wchar_t c : s) {
    switch (c) {
      case L'"': out += L"\\\""; break;
      case L'\\': out += L"\\\\"; break;
      case L'\n': out += L"\\n"; break;
      case L'\r': out += L"\\r"; break;
      case L'\t': out += L"\\t"; break;
      default:
        if (c < 0x20 || c == 0x7F || (c >= 0xD800 && c <= 0xDFFF) || c == 0xFEFF) {
          wchar_t buf[8];
          swprintf(buf, 8, L"\\u%04X", static_cast<unsigned>(c));
          out += buf;
        } else {
          out += c;
        }
    }
  }
  out += L'"';
}

void AppendName(std::wstring& out, const std::wstring& name) {
  bool bare = !name.empty();
  for (wchar_t c : name)
    if (!IsBareChar(c)) bare = false;
  if (bare)
    out += name;
  else
    AppendQuoted(out, name);
}

struct Writer {
  bool indent, newLines;
  std::wstring out;

  void Begin(int level) {
    if (indent) out.append(static_cast<size_t>(level > 0 ? level : 0), L'\t');
  }
  void End() { out += newLines ? L"\r\n" : L" "; }

  void Node(const CNode& node, int level) {
    Begin(level);
    AppendName(out, node.GetName().str());
    out += L" {";
    End();
    for (int i = 0; i < node.NrOfLeaves(); ++i) {
      const CLeaf* leaf = node.GetLeaf(i);
      Begin(level + 1);
      AppendName(out, leaf->GetName().str());
      out += L" = ";
      AppendQuoted(out, leaf->GetRawData().str());
      out += L';';
      End();
    }
    for (int i = 0; i < node.NrOfChildren(); ++i) Node(*node.GetChild(i), level + 1);
    Begin(level);
    out += L'}';
    End();
  }
};

void AppendXmlText(std::wstring& out, const std::wstring& s) {
  for (wchar_t c : s) {
    switch (c) {
      case L'&': out += L"&amp;"; break;
      case L'<': out += L"&lt;"; break;
      case L'>': out += L"&gt;"; break;
      case L'"': out += L"&quot;"; break;
      default: out += c;
    }
  }
}

struct XmlWriter {
  bool indent, newLines;
  std::wstring out;

  void Begin(int level) {
    if (indent) out.append(static_cast<size_t>(level > 0 ? level : 0), L'\t');
  }
  void End() {
    if (newLines) out += L"\r\n";
  }
  void Node(const CNode& node, int level) {
    Begin(level);
    const std::wstring& name = node.GetName().str();
    if (node.NrOfLeaves() == 0 && node.NrOfChildren() == 0) {
      out += L'<' + name + L"/>";
      End();
      return;
    }
    out += L'<' + name + L'>';
    End();
    for (int i = 0; i < node.NrOfLeaves(); ++i) {
      const CLeaf* leaf = node.GetLeaf(i);
      Begin(level + 1);
      out += L'<' + leaf->GetName().str() + L'>';
      AppendXmlText(out, leaf->GetRawData().str());
      out += L"</" + leaf->GetName().str() + L'>';
      End();
    }
    for (int i = 0; i < node.NrOfChildren(); ++i) Node(*node.GetChild(i), level + 1);
    Begin(level);
    out += L"</" + name + L'>';
    End();
  }
};

// ---------------------------------------------------------------- reader

struct Parser {
  const std::wstring& s;
  size_t pos = 0;
  std::wstring error;

  explicit Parser(const std::wstring& text) : s(text) {
    if (!s.empty() && s[0] == 0xFEFF) pos = 1;
  }

  bool Fail(const std::wstring& what) {
    if (!error.empty()) return false;
    size_t line = 1, col = 1;
    for (size_t i = 0; i < pos && i < s.size(); ++i) {
      if (s[i] == L'\n') {
        ++line;
        col = 1;
      } else {
        ++col;
      }
    }
    wchar_t buf[64];
    swprintf(buf, 64, L"line %zu, column %zu: ", line, col);
    error = buf + what;
    return false;
  }

  void SkipBlanks() {
    while (pos < s.size() && (s[pos] == L' ' || s[pos] == L'\t' || s[pos] == L'\r' || s[pos] == L'\n')) ++pos;
  }

  bool Quoted(std::wstring& out) {
    ++pos;  // opening quote
    out.clear();
    while (pos < s.size()) {
      wchar_t c = s[pos++];
      if (c == L'"') return true;
      if (c == L'\r' || c == L'\n') {
        --pos;
        return Fail(L"line break inside a quoted text (missing closing quote)");
      }
      if (c != L'\\') {
        out += c;
        continue;
      }
      if (pos >= s.size()) break;
      wchar_t e = s[pos++];
      switch (e) {
        case L'"': out += L'"'; break;
        case L'\\': out += L'\\'; break;
        case L'n': out += L'\n'; break;
        case L'r': out += L'\r'; break;
        case L't': out += L'\t'; break;
        case L'u': {
          if (pos + 4 > s.size()) {
            pos = s.size();
            return Fail(L"text ends inside an escape");
          }
          unsigned v = 0;
          for (int k = 0; k < 4; ++k) {
            wchar_t h = s[pos++];
            v <<= 4;
            if (h >= L'0' && h <= L'9')
              v |= h - L'0';
            else if (h >= L'a' && h <= L'f')
              v |= h - L'a' + 10;
            else if (h >= L'A' && h <= L'F')
              v |= h - L'A' + 10;
            else
              return Fail(L"bad \\u escape");
          }
          out += static_cast<wchar_t>(v);
          break;
        }
        default: --pos; return Fail(L"unknown escape \\" + std::wstring(1, e));
      }
    }
    return Fail(L"text ends inside a quoted text (missing closing quote)");
  }

  bool Name(std::wstring& out) {
    SkipBlanks();
    if (pos >= s.size()) return Fail(L"text ends where a name was expected");
    if (s[pos] == L'"') return Quoted(out);
    size_t start = pos;
    while (pos < s.size() && IsBareChar(s[pos])) ++pos;
    if (pos == start) return Fail(L"a name was expected, found '" + afx::ShownText(std::wstring(1, s[pos])) + L"'");
    out.assign(s, start, pos - start);
    return true;
  }

  bool Expect(wchar_t c, const wchar_t* what) {
    SkipBlanks();
    if (pos >= s.size()) return Fail(std::wstring(L"text ends where ") + what + L" was expected");
    if (s[pos] != c)
      return Fail(std::wstring(what) + L" expected, found '" + afx::ShownText(std::wstring(1, s[pos])) + L"'");
    ++pos;
    return true;
  }

  // Reads the items of a node after its '{' up to and including '}'.
  bool Body(CNode& node, int depth) {
    if (depth > kMaxDepth) return Fail(L"nodes nested too deeply");
    for (;;) {
      SkipBlanks();
      if (pos >= s.size()) return Fail(L"text ends inside node \"" + node.GetName().str() + L"\" (missing '}')");
      if (s[pos] == L'}') {
        ++pos;
        return true;
      }
      std::wstring name;
      if (!Name(name)) return false;
      SkipBlanks();
      if (pos >= s.size()) return Fail(L"text ends after the name \"" + name + L"\"");
      if (s[pos] == L'=') {
        ++pos;
        SkipBlanks();
        if (pos >= s.size()) return Fail(L"text ends where the value of \"" + name + L"\" was expected");
        if (s[pos] != L'"') return Fail(L"the value of \"" + name + L"\" must be quoted");
        std::wstring value;
        if (!Quoted(value)) return false;
        if (!Expect(L';', L"';'")) return false;
        node.AddLeaf(new CLeaf(name.c_str(), value.c_str(), true));
      } else if (s[pos] == L'{') {
        ++pos;
        CNode* child = node.AddChild(name.c_str());
        if (!Body(*child, depth + 1)) return false;
      } else {
        return Fail(L"'=' or '{' expected after \"" + name + L"\"");
      }
    }
  }

  CNode* Tree() {
    SkipBlanks();
    if (pos >= s.size()) {
      Fail(L"the text is empty");
      return nullptr;
    }
    std::wstring name;
    if (!Name(name)) return nullptr;
    if (!Expect(L'{', L"'{'")) return nullptr;
    auto root = std::make_unique<CNode>(name.c_str());
    if (!Body(*root, 1)) return nullptr;
    SkipBlanks();
    if (pos < s.size()) {
      Fail(L"unexpected text after the end of the tree");
      return nullptr;
    }
    return root.release();
  }
};

thread_local std::wstring t_lastError;

}  // namespace

bool CNode::WriteToString(CString& text, bool /*bUnicode*/, bool bIndent, bool bNewLines, int level,
                          wchar_t /*sep*/) const {
  if (m_simpleXml) {
    XmlWriter w{bIndent, bNewLines, {}};
    w.Node(*this, level);
    text = w.out;
    return true;
  }
  Writer w{bIndent, bNewLines, {}};
  w.Node(*this, level);
  text = w.out;
  return true;
}

bool CNode::WriteToFile(const wchar_t* path, bool bUnicode, bool bIndent, bool bNewLines, int level,
                        wchar_t sep) const {
  if (!path || !*path) return false;
  CString text;
  if (!WriteToString(text, bUnicode, bIndent, bNewLines, level, sep)) return false;
  std::wstring error;
  return cbfile::WriteText(path, text.str(), cbfile::kUtf16, error);
}

namespace {

CNode* Parse(const std::wstring& text) {
  Parser p(text);
  CNode* root = p.Tree();
  t_lastError = root ? std::wstring() : p.error;
  return root;
}

CNode* ReadFile(const wchar_t* path) {
  std::wstring text, error;
  if (!path || !*path) {
    t_lastError = L"no file name";
    return nullptr;
  }
  if (!cbfile::ReadText(path, cbfile::kAutoUtf, text, error)) {
    t_lastError = error;
    return nullptr;
  }
  CNode* root = Parse(text);
  if (!root) t_lastError = std::wstring(path) + L": " + t_lastError;
  return root;
}

}  // namespace

namespace TreeItems {

CNode* ReadFromString(const wchar_t* text, int /*bQuiet*/) { return Parse(text ? text : L""); }

bool ReadFromString(const wchar_t* text, CNode*& root, int bQuiet) {
  CNode* read = ReadFromString(text, bQuiet);
  if (!read) return false;
  root = read;
  return true;
}

// A file that cannot be read is noted in the log unless the caller expects
// that (bQuiet).
CNode* ReadFromFile(const wchar_t* path, int bQuiet) {
  CNode* root = ReadFile(path);
  if (!root && !bQuiet) CLogger::Log((L"Data tree not read: " + t_lastError).c_str());
  return root;
}

bool ReadFromFile(const wchar_t* path, CNode*& root, int bQuiet) {
  CNode* read = ReadFromFile(path, bQuiet);
  if (!read) return false;
  root = read;
  return true;
}

CString GetLastError() { return CString(t_lastError); }

}  // namespace TreeItems

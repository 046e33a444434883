// Print engine over text layouts, the print view and frame.
#include "corebase/PrintEngine.h"

#include "CoreUiSupport.h"
#include "corebase/DataTree.h"
#include "corebase/Translation.h"

#include <afx/textfile.h>

#include <algorithm>

namespace {

constexpr wchar_t kPageMark = L'\x01';
constexpr wchar_t kPagesMark = L'\x02';

struct Item {
  enum Kind { kText, kEach, kIf, kIfNot, kNewPage } kind = kText;
  std::wstring text;  // the line, or the key / child name of a block
  std::vector<Item> body;
};

bool startsWith(const std::wstring& s, const wchar_t* prefix) { return s.rfind(prefix, 0) == 0; }

// The directive word of a line ("#EACH"), or empty for a text line.
std::wstring directive(const std::wstring& line, std::wstring& rest) {
  std::wstring t = coreui::trim(line);
  if (t.size() < 2 || t[0] != L'#' || !std::iswupper(t[1])) return {};
  size_t end = 1;
  while (end < t.size() && std::iswupper(t[end])) ++end;
  rest = coreui::trim(t.substr(end));
  return t.substr(0, end);
}

}  // namespace

struct CPrintEngine::Layout {
  int linesPerPage = 0;
  std::vector<std::wstring> header;
  std::vector<std::wstring> footer;
  std::vector<Item> body;
};

// ---------------------------------------------------------------- layout reader

namespace {

bool parseLayoutImpl(const std::vector<std::wstring>& lines, int& linesPerPage, std::vector<std::wstring>& header,
                     std::vector<std::wstring>& footer, std::vector<Item>& body, std::wstring& error) {
  std::vector<std::vector<Item>*> stack{&body};
  enum { kBody, kHeader, kFooter } section = kBody;
  for (size_t n = 0; n < lines.size(); ++n) {
    const std::wstring& line = lines[n];
    const std::wstring where = L"Zeile " + std::to_wstring(n + 1) + L": ";
    if (startsWith(line, L";")) continue;
    std::wstring rest;
    const std::wstring word = directive(line, rest);
    if (section != kBody) {
      if ((section == kHeader && word == L"#ENDHEADER") || (section == kFooter && word == L"#ENDFOOTER")) {
        section = kBody;
      } else if (!word.empty()) {
        error = where + L"im Kopf oder Fuß ist nur Text erlaubt";
        return false;
      } else {
        (section == kHeader ? header : footer).push_back(line);
      }
      continue;
    }
    if (word.empty()) {
      stack.back()->push_back({Item::kText, line, {}});
    } else if (word == L"#LINES") {
      double v = 0;
      if (!coreui::parseDouble(rest, v) || v < 0 || v > 100000 || v != static_cast<int>(v)) {
        error = where + L"ungültige Zeilenzahl";
        return false;
      }
      linesPerPage = static_cast<int>(v);
    } else if (word == L"#HEADER" || word == L"#FOOTER") {
      if (stack.size() > 1) {
        error = where + L"Kopf und Fuß nicht innerhalb eines Blocks";
        return false;
      }
      section = word == L"#HEADER" ? kHeader : kFooter;
      (section == kHeader ? header : footer).clear();
    } else if (word == L"#NEWPAGE") {
      stack.back()->push_back({Item::kNewPage, {}, {}});
    } else if (word == L"#EACH" || word == L"#IF" || word == L"#IFNOT") {
      if (word != L"#EACH" && rest.empty()) {
        error = where + word + L" ohne Schlüssel";
        return false;
      }
      const Item::Kind kind = word == L"#EACH" ? Item::kEach : word == L"#IF" ? Item::kIf : Item::kIfNot;
      stack.back()->push_back({kind, rest, {}});
      stack.push_back(&stack.back()->back().body);
    } else if (word == L"#END") {
      if (stack.size() == 1) {
        error = where + L"#END ohne Block";
        return false;
      }
      stack.pop_back();
    } else {
      error = where + L"unbekannte Anweisung " + word;
      return false;
    }
  }
  if (section != kBody) {
    error = L"Kopf oder Fuß nicht abgeschlossen";
    return false;
  }
  if (stack.size() != 1) {
    error = L"Block nicht mit #END abgeschlossen";
    return false;
  }
  return true;
}

const CDataTree::Value* findBelow(const CDataTree* node, const std::wstring& key) {
  for (int i = 0; i < node->GetChildCount(); ++i) {
    const CDataTree* child = node->GetChild(i);
    if (const CDataTree::Value* v = child->FindValue(key.c_str())) return v;
    if (const CDataTree::Value* v = findBelow(child, key)) return v;
  }
  return nullptr;
}

// The value in the node or the nearest enclosing node, else the first one
// below the page's data node (so that page headers see the report's values).
std::wstring findValue(const CDataTree* node, const CDataTree* data, const std::wstring& key) {
  for (const CDataTree* n = node; n; n = n->GetParent())
    if (const CDataTree::Value* v = n->FindValue(key.c_str())) return v->text.GetString();
  if (data)
    if (const CDataTree::Value* v = findBelow(data, key)) return v->text.GetString();
  return {};
}

std::wstring align(const std::wstring& text, int width) {
  const size_t w = static_cast<size_t>(std::abs(width));
  if (text.size() >= w) return text;
  return width < 0 ? text + std::wstring(w - text.size(), L' ') : std::wstring(w - text.size(), L' ') + text;
}

}  // namespace

// ---------------------------------------------------------------- the engine

class LayoutRun {
 public:
  LayoutRun(const CPrintEngine::Layout& layout, CTranslationModule* module,
            std::vector<std::vector<std::wstring>>& pages)
      : m_layout(layout), m_module(module), m_pages(pages) {}

  void run(const CDataTree* data) {
    m_data = data;
    m_body.clear();
    m_nodePages = 0;
    emitItems(m_layout.body, data);
    if (!m_body.empty() || m_nodePages == 0) closePage();
  }

 private:
  std::wstring fill(const std::wstring& line, const CDataTree* node) const {
    std::wstring out;
    for (size_t i = 0; i < line.size(); ++i) {
      const wchar_t c = line[i];
      if ((c == L'{' || c == L'}') && i + 1 < line.size() && line[i + 1] == c) {
        out += c;
        ++i;
        continue;
      }
      size_t close = c == L'{' ? line.find(L'}', i + 1) : std::wstring::npos;
      if (close == std::wstring::npos) {
        out += c;
        continue;
      }
      std::wstring inner = line.substr(i + 1, close - i - 1);
      i = close;
      if (!inner.empty() && inner[0] == L'@') {
        out += translate(inner.substr(1));
        continue;
      }
      int width = 0;
      size_t comma = inner.rfind(L',');
      if (comma != std::wstring::npos) {
        double w = 0;
        if (coreui::parseDouble(inner.substr(comma + 1), w) && std::abs(w) <= 1000) {
          width = static_cast<int>(w);
          inner = inner.substr(0, comma);
        }
      }
      inner = coreui::trim(inner);
      if (inner == L"PAGE") {
        out += kPageMark;
      } else if (inner == L"PAGES") {
        out += kPagesMark;
      } else {
        out += align(findValue(node, m_data, inner), width);
      }
    }
    return out;
  }

  std::wstring translate(const std::wstring& text) const {
    if (!m_module) return text;
    return m_module->TranslateText(text.c_str()).GetString();
  }

  int bodyCapacity() const {
    if (m_layout.linesPerPage <= 0) return 0;
    const int frame =
        static_cast<int>(m_layout.footer.size()) + (m_data->m_bHeader ? static_cast<int>(m_layout.header.size()) : 0);
    return std::max(1, m_layout.linesPerPage - frame);
  }

  void emit(const std::wstring& line) {
    const int cap = bodyCapacity();
    if (cap > 0 && static_cast<int>(m_body.size()) >= cap) closePage();
    m_body.push_back(line);
  }

  void closePage() {
    std::vector<std::wstring> page;
    if (m_data->m_bHeader)
      for (const auto& h : m_layout.header) page.push_back(fill(h, m_data));
    page.insert(page.end(), m_body.begin(), m_body.end());
    for (const auto& f : m_layout.footer) page.push_back(fill(f, m_data));
    m_pages.push_back(std::move(page));
    m_body.clear();
    ++m_nodePages;
  }

  void emitItems(const std::vector<Item>& items, const CDataTree* node) {
    for (const Item& item : items) {
      switch (item.kind) {
        case Item::kText: emit(fill(item.text, node)); break;
        case Item::kNewPage:
          if (!m_body.empty()) closePage();
          break;
        case Item::kIf:
        case Item::kIfNot:
          if (findValue(node, m_data, item.text).empty() == (item.kind == Item::kIfNot)) emitItems(item.body, node);
          break;
        case Item::kEach:
          for (int i = 0; i < node->GetChildCount(); ++i) {
            const CDataTree* child = node->GetChild(i);
            if (item.text.empty() || child->GetName() == item.text.c_str()) emitItems(item.body, child);
          }
          break;
      }
    }
  }

  const CPrintEngine::Layout& m_layout;
  CTranslationModule* m_module;
  std::vector<std::vector<std::wstring>>& m_pages;
  const CDataTree* m_data = nullptr;
  std::vector<std::wstring> m_body;
  int m_nodePages = 0;
};

CPrintEngine* CPrintEngine::newInstance(CTranslationModule* module) { return new CPrintEngine(module); }

CPrintEngine::CPrintEngine(CTranslationModule* module) : m_module(module) {}

CPrintEngine::~CPrintEngine() = default;

BOOL CPrintEngine::SetMaskFilePath(LPCTSTR path) {
  m_maskPath = path ? path : L"";
  m_layout.reset();
  m_data.clear();
  m_pages.clear();
  m_curPage = 0;
  m_error.Empty();
  CStringArray read;
  if (!afx::ReadTextLines(m_maskPath, read)) {
    m_error = L"Drucklayout nicht lesbar: " + m_maskPath;
    coreui::logLine(m_error.GetString());
    return FALSE;
  }
  std::vector<std::wstring> lines;
  for (const CString& line : read) lines.push_back(line.str());
  auto layout = std::make_unique<Layout>();
  std::wstring error;
  if (!parseLayoutImpl(lines, layout->linesPerPage, layout->header, layout->footer, layout->body, error)) {
    m_error = CString((L"Drucklayout fehlerhaft: " + std::wstring(m_maskPath.GetString()) + L": " + error).c_str());
    coreui::logLine(m_error.GetString());
    return FALSE;
  }
  m_layout = std::move(layout);
  return TRUE;
}

void CPrintEngine::SetDataPtr(CDataTree* data) {
  if (data && std::find(m_data.begin(), m_data.end(), data) == m_data.end()) m_data.push_back(data);
}

int CPrintEngine::WriteTempFile(int index) {
  m_pages.clear();
  if (!m_layout) return 0;
  LayoutRun run(*m_layout, m_module, m_pages);
  for (size_t i = 0; i < m_data.size(); ++i)
    if (index < 0 || static_cast<size_t>(index) == i) run.run(m_data[i]);
  return GetPageCount();
}

std::vector<CString> CPrintEngine::GetPageLines(int page, int pageOffset) const {
  std::vector<CString> out;
  if (page < 0 || page >= GetPageCount()) return out;
  const std::wstring number = std::to_wstring(page + 1 + pageOffset);
  const std::wstring count = std::to_wstring(GetPageCount());
  for (const std::wstring& line : m_pages[static_cast<size_t>(page)]) {
    std::wstring s;
    for (wchar_t c : line) {
      if (c == kPageMark)
        s += number;
      else if (c == kPagesMark)
        s += count;
      else
        s += c;
    }
    out.emplace_back(s.c_str());
  }
  return out;
}

BOOL CPrintEngine::RenderPage(int index, int pageOffset) {
  const int page = m_curPage + index;
  if (page < 0 || page >= GetPageCount()) return FALSE;
  std::vector<CString> lines = GetPageLines(page, pageOffset);
  if (m_dc) {
    int y = 0;
    for (const CString& line : lines) {
      coreui::drawTextLine(m_dc, 0, y, line.GetString());
      y += 16;
    }
  }
  return TRUE;
}

BOOL CPrintEngine::OutputToTextFile(LPCTSTR path, int bUnicode) {
  if (!m_layout) {
    // Without a layout there is nothing to write; an old file stays as it is.
    m_error = CString(L"Kein Drucklayout geladen: ") + m_maskPath;
    coreui::logLine(m_error.GetString());
    return FALSE;
  }
  std::wstring text;
  for (int p = 0; p < GetPageCount(); ++p)
    for (const CString& line : GetPageLines(p)) {
      text += line.GetString();
      text += L"\r\n";
    }
  if (!afx::WriteTextFile(path ? path : L"", CString(std::move(text)),
                          bUnicode ? afx::TextEncoding::Utf16LE : afx::TextEncoding::Cp1252)) {
    m_error = CString(L"Textdatei kann nicht geschrieben werden: ") + (path ? path : L"");
    coreui::logLine(m_error.GetString());
    return FALSE;
  }
  return TRUE;
}

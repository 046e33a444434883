// Print engine over text layouts, the print view and frame.
#include "corebase/PrintEngine.h"

#include "CoreUiSupport.h"
#include "corebase/DataTree.h"
#include "corebase/Translation.h"

#include <afx/encoding.h>
#include <afx/file.h>
#include <afx/textfile.h>
#include <afx/ui/atlimage.h>
#include <unistd.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cwchar>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>

namespace {

constexpr wchar_t kPageMark = L'\x01';
constexpr wchar_t kPagesMark = L'\x02';
constexpr wchar_t kBreakMark = L'\x03';  // "{|}": where a row too wide for the page goes on

// The printed page: A4 portrait with margins, in millimetres.
constexpr double kPageWidthMm = 210, kPageHeightMm = 297;
constexpr double kMarginLeftMm = 20, kMarginRightMm = 15, kMarginTopMm = 15, kMarginBottomMm = 15;
constexpr int kDefaultFontSize = 10;  // points
constexpr double kLineSpacing = 1.2;  // line height per font size
constexpr double kRuleWidthPt = 0.5;
constexpr double kMmPerInch = 25.4, kPointsPerInch = 72;
// No printed text is smaller than this, subscripts included.
constexpr double kLegibleFontSize = 7;  // points
// The advance of a character of the monospaced face, per em.
constexpr double kAdvancePerEm = 1233.0 / 2048.0;
// A heading among the last lines of a full page goes to the next page with them.
constexpr int kKeepWithHeading = 5;
// A row wrapped at "{|}" goes on indented by this many columns.
constexpr int kContinuationIndent = 6;

// The characters a line of that font size holds between the margins.
size_t ColumnsOnPage(int size) {
  const double em = (size > 0 ? size : kDefaultFontSize) * kMmPerInch / kPointsPerInch;
  return static_cast<size_t>((kPageWidthMm - kMarginLeftMm - kMarginRightMm) / (em * kAdvancePerEm));
}

// A print job's state, per thread: a layout on a thread of its own runs as a job of its own.
thread_local int g_documentPages = 0;  // {PAGES} of a print job of several engines; 0: the engine's own
thread_local int g_pageBudget = -1;    // pages every engine together may still lay out; < 0: no limit
thread_local bool g_pagesCut = false;  // a layout stopped at the budget since LimitPages
thread_local bool g_cutNoted = false;  // a report builder left rows out (NoteCut) since LimitPages
thread_local int g_lostPages = 0;      // errno of a kept page that could not be read back, its data let go
thread_local CPrintEngine::PageNotes* g_pageNotes = nullptr;  // the renders are noted there, not drawn

// How a printed line looks: its font size in points and weight.
struct Style {
  int size = 0;  // 0: the default size
  bool bold = false;
};

// A piece of a text line as the layout reads it: text as it stands, a fixed text to translate
// ("{@...}"), a mark ("{|}", "{PAGE}", "{PAGES}") or a value by its key, aligned in a width.
struct Piece {
  enum Kind { kLiteral, kTranslated, kBreak, kPage, kPages, kNodeValue, kValue } kind = kLiteral;
  std::wstring text;  // the text, the text to translate or the key
  int width = 0;
  // A value's key as the layout run (`run`) found it last: the tree's copy of the key, the value
  // found in the node `aboveOf` or one enclosing it (the parent of the rows of a table), and the
  // value found below the page's data node `belowOf`.
  mutable unsigned run = 0;
  mutable const CDataTree* keysRoot = nullptr;
  mutable const CString* key = nullptr;
  mutable const CDataTree* aboveOf = nullptr;
  mutable const CDataTree::Value* above = nullptr;
  mutable const CDataTree* belowOf = nullptr;
  mutable const CDataTree::Value* below = nullptr;
  // What an earlier run found is let go of.
  void startRun(unsigned r) const {
    if (run == r) return;
    run = r;
    keysRoot = nullptr;
    key = nullptr;
    aboveOf = nullptr;
    above = nullptr;
    belowOf = nullptr;
    below = nullptr;
  }
};

struct Item {
  enum Kind { kText, kRule, kEach, kIf, kIfNot, kIfNode, kNewPage, kPicture } kind = kText;
  std::wstring text;  // the line, or the key / child name of a block
  std::vector<Item> body;
  Style style;                       // of a text line
  double widthMm = 0, heightMm = 0;  // of a picture
  // The line's pieces, read from `text` when the line is first filled.
  mutable std::shared_ptr<const std::vector<Piece>> pieces = nullptr;
};

// Whether a laid-out line holds a {PAGE} or {PAGES} mark.
bool HasPageMarks(std::wstring_view text) {
  return std::any_of(text.begin(), text.end(), [](wchar_t c) { return c == kPageMark || c == kPagesMark; });
}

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
  bool paper = true;               // a layout for paper, not one of the text variants ("TXT_...")
  bool bracketSubscripts = false;  // a value's "<sub>x</sub>" laid out as "(x)"
  std::vector<Item> header;        // text lines and rules
  std::vector<Item> footer;
  std::vector<Item> body;
};

// A laid-out line of a page: its text (page-number marks not yet filled in),
// or a rule.
struct CPrintEngine::PageLine {
  std::wstring text;
  int size = 0;
  bool bold = false;
  bool rule = false;
  bool footer = false;     // printed at the foot of the page
  bool continued = false;  // the rest of the line before, wrapped on paper
  // A picture: the image file and the rectangle it is drawn into.
  bool picture = false;
  double widthMm = 0, heightMm = 0;
};

// ---------------------------------------------------------------- layout reader

namespace {

constexpr int kMinFontSize = 4, kMaxFontSize = 72;  // points

// Parses a print layout's lines into header, footer and body items (texts, fields, pictures, rules and
// the style words); false with the line and reason in `error` for a line it cannot read.
bool parseLayoutImpl(const std::vector<std::wstring>& lines, int& linesPerPage, std::vector<Item>& header,
                     std::vector<Item>& footer, std::vector<Item>& body, std::wstring& error) {
  std::vector<std::vector<Item>*> stack{&body};
  enum { kBody, kHeader, kFooter } section = kBody;
  Style style;  // set by #FONTSIZE, #BOLD and #REGULAR for the lines after them
  for (size_t n = 0; n < lines.size(); ++n) {
    const std::wstring& line = lines[n];
    const std::wstring where = L"Zeile " + std::to_wstring(n + 1) + L": ";
    if (startsWith(line, L";")) continue;
    std::wstring rest;
    const std::wstring word = directive(line, rest);
    // Style words and rules are allowed everywhere.
    if (word == L"#FONTSIZE") {
      double v = 0;
      if (!coreui::parseDouble(rest, v) || v < kMinFontSize || v > kMaxFontSize || v != static_cast<int>(v)) {
        error = where + L"ungültige Schriftgröße";
        return false;
      }
      style.size = static_cast<int>(v);
      continue;
    }
    if (word == L"#BOLD" || word == L"#REGULAR") {
      style.bold = word == L"#BOLD";
      continue;
    }
    std::vector<Item>& target = section == kHeader ? header : section == kFooter ? footer : *stack.back();
    if (word == L"#RULE") {
      target.push_back({Item::kRule, {}, {}, style});
      continue;
    }
    if (section != kBody) {
      if ((section == kHeader && word == L"#ENDHEADER") || (section == kFooter && word == L"#ENDFOOTER")) {
        section = kBody;
      } else if (!word.empty()) {
        error = where + L"im Kopf oder Fuß ist nur Text erlaubt";
        return false;
      } else {
        target.push_back({Item::kText, line, {}, style});
      }
      continue;
    }
    if (word.empty()) {
      target.push_back({Item::kText, line, {}, style});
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
    } else if (word == L"#PICTURE") {
      // #PICTURE KEY width height (millimetres)
      std::wstring key, w, h;
      std::wistringstream in(rest);
      in >> key >> w >> h;
      double wv = 0, hv = 0;
      if (key.empty() || !coreui::parseDouble(w, wv) || !coreui::parseDouble(h, hv) || !(wv > 0) || !(hv > 0) ||
          wv > 1000 || hv > 1000) {
        error = where + L"#PICTURE braucht Schlüssel, Breite und Höhe in mm";
        return false;
      }
      Item item{Item::kPicture, key, {}, style};
      item.widthMm = wv;
      item.heightMm = hv;
      stack.back()->push_back(std::move(item));
    } else if (word == L"#NEWPAGE") {
      stack.back()->push_back({Item::kNewPage, {}, {}, {}});
    } else if (word == L"#EACH" || word == L"#IF" || word == L"#IFNOT" || word == L"#IFNODE") {
      if (word != L"#EACH" && rest.empty()) {
        error = where + word + L" ohne Schlüssel";
        return false;
      }
      const Item::Kind kind = word == L"#EACH"    ? Item::kEach
                              : word == L"#IF"    ? Item::kIf
                              : word == L"#IFNOT" ? Item::kIfNot
                                                  : Item::kIfNode;
      stack.back()->push_back({kind, rest, {}, {}});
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

const CDataTree::Value* findBelow(const CDataTree* node, std::wstring_view key) {
  for (int i = 0; i < node->GetChildCount(); ++i) {
    const CDataTree* child = node->GetChild(i);
    if (const CDataTree::Value* v = child->FindValueOf(key)) return v;
    if (const CDataTree::Value* v = findBelow(child, key)) return v;
  }
  return nullptr;
}

// Pieces of a printed line: "<sub>...</sub>" is a subscript.
struct TextRun {
  std::wstring_view text;
  bool sub = false;
};

// The runs of a text into `runs`, as views into the text.
void SplitSubscripts(std::wstring_view text, std::vector<TextRun>& runs) {
  static constexpr std::wstring_view kOpen = L"<sub>", kClose = L"</sub>";
  runs.clear();
  size_t from = 0;
  while (from < text.size()) {
    const size_t open = text.find(kOpen, from);
    const size_t close = open == std::wstring_view::npos ? open : text.find(kClose, open + kOpen.size());
    if (close == std::wstring_view::npos) {
      runs.push_back({text.substr(from), false});
      break;
    }
    if (open > from) runs.push_back({text.substr(from, open - from), false});
    runs.push_back({text.substr(open + kOpen.size(), close - open - kOpen.size()), true});
    from = close + kClose.size();
  }
}

// A combining mark (the dot of q̇) is drawn on the character before it and takes no column.
bool IsCombining(wchar_t c) { return c >= 0x0300 && c <= 0x036F; }

// What a text holds of the marks its measure depends on: combining marks, "{|}" marks and "<".
struct TextMarks {
  size_t combining = 0;
  size_t breaks = 0;
  bool angle = false;
};

TextMarks MarksOf(std::wstring_view text) {
  TextMarks m;
  size_t i = 0;
#if defined(__SSE2__) && WCHAR_MAX > 0xFFFF
  // Four characters at a time (a report measures every line of its pages a few times).
  const __m128i bias = _mm_set1_epi32(static_cast<int>(0x80000000u));
  const __m128i base = _mm_set1_epi32(0x0300), span = _mm_set1_epi32(static_cast<int>(0x80000070u));
  const __m128i breakMark = _mm_set1_epi32(kBreakMark), open = _mm_set1_epi32(L'<');
  __m128i combining = _mm_setzero_si128(), breaks = _mm_setzero_si128(), angle = _mm_setzero_si128();
  for (; i + 4 <= text.size(); i += 4) {
    const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + i));
    // c - 0x300 below 0x70 as unsigned numbers: compared signed with the top bit turned.
    const __m128i off = _mm_xor_si128(_mm_sub_epi32(c, base), bias);
    combining = _mm_sub_epi32(combining, _mm_cmplt_epi32(off, span));
    breaks = _mm_sub_epi32(breaks, _mm_cmpeq_epi32(c, breakMark));
    angle = _mm_or_si128(angle, _mm_cmpeq_epi32(c, open));
  }
  alignas(16) std::uint32_t lanes[3][4];
  _mm_store_si128(reinterpret_cast<__m128i*>(lanes[0]), combining);
  _mm_store_si128(reinterpret_cast<__m128i*>(lanes[1]), breaks);
  _mm_store_si128(reinterpret_cast<__m128i*>(lanes[2]), angle);
  for (int k = 0; k < 4; ++k) {
    m.combining += lanes[0][k];
    m.breaks += lanes[1][k];
    m.angle = m.angle || lanes[2][k] != 0;
  }
#endif
  for (; i < text.size(); ++i) {
    const wchar_t c = text[i];
    m.combining += IsCombining(c);
    m.breaks += c == kBreakMark;
    m.angle = m.angle || c == L'<';
  }
  return m;
}

// Whether the text holds a combining mark or a "<": most texts hold neither, their printed length
// their length.
bool HasMarks(std::wstring_view text) {
  size_t i = 0;
#if defined(__SSE2__) && WCHAR_MAX > 0xFFFF
  const __m128i bias = _mm_set1_epi32(static_cast<int>(0x80000000u));
  const __m128i base = _mm_set1_epi32(0x0300), span = _mm_set1_epi32(static_cast<int>(0x80000070u));
  const __m128i open = _mm_set1_epi32(L'<');
  __m128i any = _mm_setzero_si128();
  for (; i + 4 <= text.size(); i += 4) {
    const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + i));
    const __m128i off = _mm_xor_si128(_mm_sub_epi32(c, base), bias);
    any = _mm_or_si128(any, _mm_or_si128(_mm_cmplt_epi32(off, span), _mm_cmpeq_epi32(c, open)));
  }
  if (_mm_movemask_epi8(any) != 0) return true;
#endif
  for (; i < text.size(); ++i)
    if (IsCombining(text[i]) || text[i] == L'<') return true;
  return false;
}

size_t Columns(std::wstring_view text) { return HasMarks(text) ? text.size() - MarksOf(text).combining : text.size(); }

size_t PrintedLength(std::wstring_view text, const TextMarks& marks) {
  const size_t columns = text.size() - marks.combining;
  if (!marks.angle || text.find(L"<sub>") == std::wstring_view::npos) return columns;  // most texts: no marks
  std::vector<TextRun> runs;
  SplitSubscripts(text, runs);
  size_t n = 0;
  for (const TextRun& run : runs) n += Columns(run.text);
  return n;
}

size_t PrintedLength(std::wstring_view text) {
  return HasMarks(text) ? PrintedLength(text, MarksOf(text)) : text.size();
}

constexpr double kSubscriptSize = 0.7;   // of the line's font
constexpr double kSubscriptDrop = 0.25;  // of the line's font, below the text

// Appends the text aligned in the width (subscript marks take no columns).
void appendAligned(std::wstring& out, const std::wstring& text, int width) {
  const size_t w = static_cast<size_t>(std::abs(width));
  const size_t n = w == 0 ? 0 : PrintedLength(text);
  if (n < w && width > 0) out.append(w - n, L' ');
  out += text;
  if (n < w && width < 0) out.append(w - n, L' ');
}

}  // namespace

// ---------------------------------------------------------------- the engine

// Where a page begins: enough of a layout's state to lay that page out again on its own.
struct CPrintEngine::PageStart {
  // One level of the layout's blocks: the item laid out, the child of an #EACH, the line piece.
  struct Frame {
    size_t item = 0;
    int child = 0;
    size_t piece = 0;
  };
  size_t data = 0;                // the data node (of the engine's list)
  std::vector<Frame> path;        // outermost block first; empty: the data node's start
  bool inItem = false;            // the page begins with the deepest item's piece, not at the item
  std::vector<PageLine> carried;  // lines carried over from the page before (a heading, a wrapped row)
  bool pageHeader = true;
  int nodePages = 0;
};

namespace {

// A file of the temporary folder ($TMPDIR, else /tmp) that no other name reaches and that goes when
// it is closed; null when none can be made.
std::FILE* OpenTempFile() {
  const char* folder = std::getenv("TMPDIR");
  std::string path = std::string(folder && *folder ? folder : "/tmp") + "/vx_pages_XXXXXX";
  const int fd = ::mkstemp(path.data());
  if (fd < 0) return nullptr;
  ::unlink(path.c_str());
  std::FILE* file = ::fdopen(fd, "w+b");
  if (!file) ::close(fd);
  return file;
}

// The characters of `in` below `limit` (0x80 or 0x8000) while they last, one byte each (0x80) or two
// in UTF-16LE (0x8000), into `out`; how many. `marks` is set when one of them is a page mark.
template <std::uint32_t limit>
size_t NarrowRun(const wchar_t* in, size_t n, char* out, bool& marks) {
  static_assert(limit == 0x80 || limit == 0x8000);
  static_assert(kPageMark < kPagesMark && kPagesMark < 3);
  size_t i = 0;
#if defined(__SSE2__) && WCHAR_MAX > 0xFFFF
  // Eight characters at a time (a report's pages are kept and read back line by line).
  const __m128i high = _mm_set1_epi32(static_cast<int>(~(limit - 1))), zero = _mm_setzero_si128();
  const __m128i three = _mm_set1_epi32(3);
  __m128i low = zero;
  for (; i + 8 <= n; i += 8) {
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i + 4));
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(_mm_or_si128(a, b), high), zero)) != 0xFFFF) break;
    low = _mm_or_si128(low, _mm_or_si128(_mm_cmplt_epi32(a, three), _mm_cmplt_epi32(b, three)));
    const __m128i units = _mm_packs_epi32(a, b);  // below 0x8000: as they are
    if constexpr (limit == 0x80)
      _mm_storel_epi64(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(units, units));
    else
      _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 2 * i), units);
  }
  marks = marks || _mm_movemask_epi8(low) != 0;
#endif
  for (; i < n && static_cast<std::uint32_t>(in[i]) < limit; ++i) {
    marks = marks || static_cast<std::uint32_t>(in[i]) < 3;
    if constexpr (limit == 0x80) {
      out[i] = static_cast<char>(in[i]);
    } else {
      out[2 * i] = static_cast<char>(in[i] & 0xFF);
      out[2 * i + 1] = static_cast<char>(static_cast<std::uint32_t>(in[i]) >> 8);
    }
  }
  return i;
}

// The bytes of `in` below 0x80 while they last, a character each, into `out`; how many.
size_t WidenAscii(const unsigned char* in, size_t n, wchar_t* out) {
  size_t i = 0;
#if defined(__SSE2__) && WCHAR_MAX > 0xFFFF
  const __m128i zero = _mm_setzero_si128();
  for (; i + 8 <= n; i += 8) {
    const __m128i bytes = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(in + i));
    if ((_mm_movemask_epi8(bytes) & 0xFF) != 0) break;
    const __m128i units = _mm_unpacklo_epi8(bytes, zero);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_unpacklo_epi16(units, zero));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i + 4), _mm_unpackhi_epi16(units, zero));
  }
#endif
  for (; i < n && in[i] < 0x80; ++i) out[i] = static_cast<wchar_t>(in[i]);
  return i;
}

}  // namespace

// The pages of a layout as they were laid out, in a temporary file that goes with the store: per
// page its lines, each its flags, font size, picture size and text, numbers and characters written
// in as few bytes as their value takes (seven bits to a byte).
class CPrintEngine::PageStore {
 public:
  using PageLine = CPrintEngine::PageLine;
  PageStore() : m_file(OpenTempFile()) {}
  ~PageStore() {
    if (m_file) std::fclose(m_file);
  }
  PageStore(const PageStore&) = delete;
  PageStore& operator=(const PageStore&) = delete;

  bool Good() const { return m_file && !m_failed; }
  size_t Count() const { return m_pages.size(); }

  // A store of the same pages that reads them through a file descriptor of its own (the pages
  // written so far are flushed first); null when there is none to make. The two may be read on
  // two threads, and either may go first.
  std::unique_ptr<PageStore> Reader() {
    if (!Good() || (m_writing && std::fflush(m_file) != 0)) return nullptr;
    m_writing = false;
    const int fd = ::dup(::fileno(m_file));
    if (fd < 0) return nullptr;
    std::FILE* file = ::fdopen(fd, "rb");
    if (!file) {
      ::close(fd);
      return nullptr;
    }
    std::unique_ptr<PageStore> reader(new PageStore(file));
    reader->m_pages = m_pages;
    reader->m_end = m_end;
    reader->m_writing = false;
    return reader;
  }

  // A page of one part or several in their order (header, body, footer).
  void Add(std::initializer_list<const std::vector<PageLine>*> parts) {
    if (!Good()) return;
    // Room for the page at once: a number takes at most ten bytes, a character five.
    size_t most = 10, count = 0;
    for (const auto* lines : parts) {
      count += lines->size();
      for (const PageLine& line : *lines) most += 1 + 5 + 2 * sizeof(double) + 10 + 5 * line.text.size();
    }
    if (m_write.size() < most) m_write.resize(std::max(most, 2 * m_write.size()));
    m_put = m_write.data();
    putNumber(count);
    for (const auto* lines : parts) {
      for (const PageLine& line : *lines) {
        *m_put++ = static_cast<char>((line.bold ? 1 : 0) | (line.rule ? 2 : 0) | (line.footer ? 4 : 0) |
                                     (line.continued ? 8 : 0) | (line.picture ? 16 : 0));
        putNumber(static_cast<std::uint32_t>(line.size));
        if (line.picture) {
          putDouble(line.widthMm);
          putDouble(line.heightMm);
        }
        putNumber(line.text.size());
        const wchar_t* text = line.text.data();
        for (size_t i = 0, n = line.text.size(); i < n;) {
          bool marks = false;
          const size_t ascii = NarrowRun<0x80>(text + i, n - i, m_put, marks);
          m_put += ascii;
          i += ascii;
          if (i < n) putNumber(static_cast<std::uint32_t>(text[i++]));
        }
      }
    }
    const auto bytes = static_cast<size_t>(m_put - m_write.data());
    if (std::fwrite(m_write.data(), 1, bytes, m_file) != bytes) {
      m_failed = true;
      return;
    }
    m_pages.push_back({m_end, bytes});
    m_end += static_cast<std::int64_t>(bytes);
  }

  // The page's lines into `lines`, whose lines' texts keep their room for the next page read.
  bool Read(size_t page, std::vector<PageLine>& lines) {
    if (!Good() || page >= m_pages.size()) {
      lines.clear();
      return false;
    }
    if (m_writing && std::fflush(m_file) != 0) {
      lines.clear();
      return false;
    }
    m_writing = false;
    m_bytes.resize(m_pages[page].second);
    // Read at the page's place, the file's position left as it is (a reader shares it).
    size_t got = 0;
    while (got < m_bytes.size()) {
      const ssize_t n = ::pread(::fileno(m_file), m_bytes.data() + got, m_bytes.size() - got,
                                static_cast<off_t>(m_pages[page].first) + static_cast<off_t>(got));
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      got += static_cast<size_t>(n);
    }
    if (got != m_bytes.size()) {
      if (errno == 0) errno = EIO;
      lines.clear();
      return false;
    }
    m_at = 0;
    const std::uint64_t count = number();
    // A line takes at least three bytes: no more lines than the page's bytes hold.
    lines.resize(static_cast<size_t>(std::min<std::uint64_t>(count, m_bytes.size())));
    size_t n = 0;
    for (; n < lines.size() && m_at < m_bytes.size(); ++n) {
      PageLine& line = lines[n];
      std::wstring room = std::move(line.text);
      line = PageLine();
      line.text = std::move(room);
      const unsigned flags = static_cast<unsigned char>(m_bytes[m_at++]);
      line.bold = flags & 1;
      line.rule = flags & 2;
      line.footer = flags & 4;
      line.continued = flags & 8;
      line.picture = flags & 16;
      line.size = static_cast<int>(static_cast<std::uint32_t>(number()));
      if (line.picture) {
        line.widthMm = getDouble();
        line.heightMm = getDouble();
      }
      const std::uint64_t length = number();
      line.text.resize(static_cast<size_t>(std::min<std::uint64_t>(length, m_bytes.size() - m_at)));
      // Through pointers of their own: a store through the text's would make every byte read the
      // pointers again.
      wchar_t* const out = line.text.data();
      const auto* const in = reinterpret_cast<const unsigned char*>(m_bytes.data());
      const size_t chars = line.text.size(), end = m_bytes.size();
      size_t i = 0, at = m_at;
      while (i < chars && at < end) {
        const size_t ascii = WidenAscii(in + at, std::min(chars - i, end - at), out + i);
        i += ascii;
        at += ascii;
        if (i == chars || at == end) break;
        m_at = at;
        out[i++] = static_cast<wchar_t>(static_cast<std::uint32_t>(number()));
        at = m_at;
      }
      m_at = at;
      line.text.resize(i);
    }
    lines.resize(n);
    return n == count;
  }

 private:
  void putNumber(std::uint64_t v) {
    while (v >= 0x80) {
      *m_put++ = static_cast<char>(0x80 | (v & 0x7F));
      v >>= 7;
    }
    *m_put++ = static_cast<char>(v);
  }
  std::uint64_t number() {
    std::uint64_t v = 0;
    for (int shift = 0; m_at < m_bytes.size() && shift < 64; shift += 7) {
      const auto b = static_cast<unsigned char>(m_bytes[m_at++]);
      v |= static_cast<std::uint64_t>(b & 0x7F) << shift;
      if (!(b & 0x80)) break;
    }
    return v;
  }
  void putDouble(double d) {
    std::memcpy(m_put, &d, sizeof d);
    m_put += sizeof d;
  }
  double getDouble() {
    double d = 0;
    if (m_at + sizeof d <= m_bytes.size()) std::memcpy(&d, m_bytes.data() + m_at, sizeof d);
    m_at += sizeof d;
    return d;
  }

  explicit PageStore(std::FILE* file) : m_file(file) {}

  std::FILE* m_file;
  bool m_failed = false;
  bool m_writing = true;
  std::string m_bytes;                                   // the page being read
  std::vector<char> m_write;                             // room for the page being written
  char* m_put = nullptr;                                 // where writing stands in it
  size_t m_at = 0;                                       // where reading stands in it
  std::vector<std::pair<std::int64_t, size_t>> m_pages;  // each page's place in the file and its bytes
  std::int64_t m_end = 0;
};

// The lines of the pages that only #NEWPAGE ends (such a page may hold a whole report) as the count
// lays them out, in a temporary file that goes with the store: per line its kind and its text, read
// back line by line; per page the widest line as the text output fills it in. A line without page
// numbers is kept in UTF-16LE as the text file takes it (its length in bytes), any other one by its
// characters' numbers (its length in characters).
class CPrintEngine::LineStore {
 public:
  using PageLine = CPrintEngine::PageLine;
  LineStore() : m_file(OpenTempFile()) {}
  ~LineStore() {
    if (m_file) std::fclose(m_file);
  }
  LineStore(const LineStore&) = delete;
  LineStore& operator=(const LineStore&) = delete;

  bool Good() const { return m_file && !m_failed; }
  size_t Count() const { return m_pages.size(); }

  // A line's kind in the file.
  static constexpr unsigned kRule = 1, kPicture = 2, kNumbered = 4;

  // A line of the page (from 0) being laid out.
  void Add(const PageLine& line, int page) {
    if (!Good()) return;
    // At most ten bytes for the length and five for a character.
    const size_t most = 1 + 10 + 5 * line.text.size();
    if (m_bytes.size() < most) m_bytes.resize(std::max(most, 2 * m_bytes.size()));
    char* const start = m_bytes.data();
    const unsigned kind = (line.rule ? kRule : 0) | (line.picture ? kPicture : 0);
    // UTF-16LE after room for the kind and the length; a page mark or a character that UTF-16 does
    // not keep as it is sends the line to the numbered form.
    char* out = start + 11;
    bool numbered = false;
    const size_t plain = NarrowRun<0x8000>(line.text.data(), line.text.size(), out, numbered);
    out += 2 * plain;
    for (wchar_t ch : std::wstring_view(line.text).substr(plain)) {
      const auto unit = static_cast<std::uint32_t>(ch);
      numbered |=
          unit <= static_cast<std::uint32_t>(kPagesMark) || (unit >= 0xD800 && unit <= 0xDFFF) || unit > 0x10FFFF;
      if (unit < 0x10000) {
        out[0] = static_cast<char>(unit & 0xFF);
        out[1] = static_cast<char>(unit >> 8);
        out += 2;
      } else {
        const std::uint32_t high = 0xD800 + ((unit - 0x10000) >> 10), low = 0xDC00 + ((unit - 0x10000) & 0x3FF);
        out[0] = static_cast<char>(high & 0xFF);
        out[1] = static_cast<char>(high >> 8);
        out[2] = static_cast<char>(low & 0xFF);
        out[3] = static_cast<char>(low >> 8);
        out += 4;
      }
    }
    char* from = start;
    size_t pageMarks = 0, pagesMarks = 0;
    if (!numbered) {
      // The kind and the length just before the text.
      const auto bytes = static_cast<size_t>(out - (start + 11));
      char head[11];
      char* h = head;
      *h++ = static_cast<char>(kind);
      h = putNumber(h, bytes);
      from = start + 11 - (h - head);
      std::memcpy(from, head, static_cast<size_t>(h - head));
    } else {
      out = start;
      *out++ = static_cast<char>(kind | kNumbered);
      out = putNumber(out, line.text.size());
      for (wchar_t ch : line.text) {
        const auto unit = static_cast<std::uint32_t>(ch);
        if (unit < 0x80) {
          *out++ = static_cast<char>(unit);
          pageMarks += ch == kPageMark;
          pagesMarks += ch == kPagesMark;
        } else {
          out = putNumber(out, unit);
        }
      }
    }
    const auto bytes = static_cast<size_t>(out - from);
    if (std::fwrite(from, 1, bytes, m_file) != bytes) m_failed = true;
    m_end += static_cast<std::int64_t>(bytes);
    if (line.rule) return;
    if (line.picture) {
      m_widest.plain = std::max(m_widest.plain, line.text.size() + 2);  // "[file]"
      return;
    }
    // {PAGE} filled in now, {PAGES} when the count is known.
    const size_t length = line.text.size() - pageMarks - pagesMarks + pageMarks * std::to_wstring(page + 1).size();
    if (pagesMarks == 0)
      m_widest.plain = std::max(m_widest.plain, length);
    else
      m_widest.counted.push_back({length, pagesMarks});
  }

  // The page laid out since the last ends: kept, or left out (its lines go).
  void EndPage(bool kept) {
    if (kept) {
      m_pages.push_back({m_start, m_end - m_start, std::move(m_widest)});
    } else if (Good() && fseeko(m_file, static_cast<off_t>(m_start), SEEK_SET) != 0) {
      m_failed = true;
    }
    if (!kept) m_end = m_start;
    m_widest = Widest();
    m_start = m_end;
  }

  // The widest line of the page, {PAGES} with that many digits.
  size_t WidestOf(size_t page, size_t countDigits) const {
    const Widest& w = m_pages[page].widest;
    size_t widest = w.plain;
    for (const auto& [length, marks] : w.counted) widest = std::max(widest, length + marks * countDigits);
    return widest;
  }

  // Hands each line of the page to `take` in order: its kind (kRule, kPicture, kNumbered) and, of a
  // numbered line, its text in `text`, else its UTF-16LE bytes; false when the file cannot be read.
  using Take = std::function<void(unsigned kind, std::string_view utf16, std::wstring& text)>;
  bool ForEach(size_t page, const Take& take) {
    if (!Good() || page >= m_pages.size()) return false;
    if (std::fflush(m_file) != 0 || fseeko(m_file, static_cast<off_t>(m_pages[page].offset), SEEK_SET) != 0)
      return false;
    std::int64_t left = m_pages[page].bytes;
    std::vector<char>& buffer = m_read;
    if (buffer.size() < (1u << 20)) buffer.resize(1u << 20);
    size_t at = 0, filled = 0;
    // `n` bytes from `at` in the buffer: what is left of it moved to its start, the rest read.
    auto have = [&](size_t n) {
      if (filled - at >= n) return true;
      std::memmove(buffer.data(), buffer.data() + at, filled - at);
      filled -= at;
      at = 0;
      if (buffer.size() < n) buffer.resize(n);
      while (filled < n) {
        if (left <= 0) return false;
        const size_t got =
            std::fread(buffer.data() + filled, 1,
                       static_cast<size_t>(std::min<std::int64_t>(left, buffer.size() - filled)), m_file);
        if (got == 0) return false;
        filled += got;
        left -= static_cast<std::int64_t>(got);
      }
      return true;
    };
    auto number = [&](std::uint64_t& v) {
      v = 0;
      for (int shift = 0; shift < 64; shift += 7) {
        if (!have(1)) return false;
        const auto b = static_cast<unsigned char>(buffer[at++]);
        v |= static_cast<std::uint64_t>(b & 0x7F) << shift;
        if (!(b & 0x80)) return true;
      }
      return false;
    };
    std::wstring text;
    while (have(1)) {
      const unsigned kind = static_cast<unsigned char>(buffer[at++]);
      std::uint64_t length = 0, ch = 0;
      // A length no page's bytes can hold is a damaged file.
      if (!number(length) || length > static_cast<std::uint64_t>(m_pages[page].bytes)) return false;
      if (!(kind & kNumbered)) {
        if (length % 2 != 0 || !have(static_cast<size_t>(length))) return false;
        take(kind, std::string_view(buffer.data() + at, static_cast<size_t>(length)), text);
        at += static_cast<size_t>(length);
        continue;
      }
      text.resize(static_cast<size_t>(length));
      for (size_t i = 0; i < text.size();) {
        // A run of ASCII characters in the buffer (a byte each) is taken at once.
        while (i < text.size() && at < filled && !(buffer[at] & 0x80))
          text[i++] = static_cast<wchar_t>(static_cast<unsigned char>(buffer[at++]));
        if (i == text.size()) break;
        if (!number(ch)) return false;
        text[i++] = static_cast<wchar_t>(static_cast<std::uint32_t>(ch));
      }
      take(kind, {}, text);
    }
    const bool whole = left == 0 && at == filled;
    // Writing goes on at the end.
    return fseeko(m_file, static_cast<off_t>(m_end), SEEK_SET) == 0 && whole;
  }

 private:
  struct Widest {
    size_t plain = 0;                                // of the lines without {PAGES}
    std::vector<std::pair<size_t, size_t>> counted;  // of those with: length without it, its marks
  };
  struct Page {
    std::int64_t offset = 0, bytes = 0;
    Widest widest;
  };
  static char* putNumber(char* out, std::uint64_t v) {
    while (v >= 0x80) {
      *out++ = static_cast<char>(0x80 | (v & 0x7F));
      v >>= 7;
    }
    *out++ = static_cast<char>(v);
    return out;
  }

  std::FILE* m_file;
  bool m_failed = false;
  std::string m_bytes;       // room for the line being written
  std::vector<char> m_read;  // a part of a page being read
  std::vector<Page> m_pages;
  std::int64_t m_start = 0, m_end = 0;  // where the page being laid out begins, where the file ends
  Widest m_widest;                      // of the page being laid out
};

// Lays the engine's data nodes out page by page. Counting notes where each page begins and keeps
// no page (the shared page budget applies); taking lays out the one page that begins at a start.
class LayoutRun {
 public:
  using PageLine = CPrintEngine::PageLine;
  using PageStart = CPrintEngine::PageStart;
  using Sink = std::function<void(PageLine&&)>;
  LayoutRun(const CPrintEngine::Layout& layout, CTranslationModule* module,
            std::map<std::wstring, std::wstring>& translations)
      : m_run(NextRun()),
        m_layout(layout),
        m_module(module),
        m_translations(translations),
        m_unpaged(!layout.paper && layout.linesPerPage <= 0) {}

  // The page count; starts[n] is where page n begins. Each page kept goes into the store as it is
  // closed, when there is one (not for pages that only #NEWPAGE ends: they hold no lines here).
  int count(const std::vector<CDataTree*>& data, int index, std::vector<PageStart>& starts,
            CPrintEngine::PageStore* store = nullptr, CPrintEngine::LineStore* lines = nullptr) {
    for (const auto* items : {&m_layout.header, &m_layout.body, &m_layout.footer}) learnTexts(*items);
    m_starts = &starts;
    m_store = m_unpaged ? nullptr : store;
    m_lines = m_unpaged ? lines : nullptr;
    m_needStart = true;
    for (size_t i = 0; i < data.size(); ++i)
      if (index < 0 || static_cast<size_t>(index) == i) run(data[i], i, false);
    starts.resize(static_cast<size_t>(m_kept));
    return m_kept;
  }

  // The lines of the page that begins at `from`; handed to `sink` one by one instead, as they are
  // laid out, when the layout's pages end only at #NEWPAGE (such a page may hold a whole report).
  std::vector<PageLine> take(const std::vector<CDataTree*>& data, int index, const PageStart& from,
                             const Sink* sink = nullptr) {
    m_sink = m_unpaged ? sink : nullptr;
    m_body = from.carried;
    m_summed = 0;
    m_pageHeader = from.pageHeader;
    m_nodePages = from.nodePages;
    m_resume = from.path.empty() ? nullptr : &from;
    for (size_t i = from.data; i < data.size() && !m_stop; ++i)
      if (index < 0 || static_cast<size_t>(index) == i) run(data[i], i, i == from.data && m_resume);
    return std::move(m_page);
  }

 private:
  void run(const CDataTree* data, size_t at, bool resumed) {
    if (m_data != data) m_below.clear();
    m_data = data;
    m_dataIndex = at;
    if (!resumed) {
      m_body.clear();
      m_nodePages = 0;
      m_pageHeader = data->m_bHeader;
      noteStart(nullptr, false);
    }
    emitItems(m_layout.body, data);
    if (!m_stop && (!pageEmpty() || m_nodePages == 0)) closePage();
  }

  // A page whose length nothing limits keeps no lines while counting, and hands them on while taking.
  bool pageEmpty() const { return m_body.empty() && m_held == 0; }

  void place(PageLine&& line) {
    if (!m_unpaged || (!m_starts && !m_sink)) {
      if (m_body.empty()) m_summed = 0;  // a new page's lines
      m_body.push_back(std::move(line));
      return;
    }
    if (m_sink) {
      if (pageEmpty()) sendHeader();
      (*m_sink)(std::move(line));
    } else if (m_lines) {
      if (pageEmpty()) keepHeader();
      m_lines->Add(line, m_kept);
      spare(line.text);
    }
    ++m_held;
  }

  void sendHeader() {
    if (m_pageHeader)
      for (const auto& h : m_layout.header)
        for (PageLine& piece : Wrapped(lineOf(h, m_data))) (*m_sink)(std::move(piece));
  }

  // Counting into the line store: the header and the footer as taking hands them on.
  void keepHeader() {
    if (m_pageHeader)
      for (const auto& h : m_layout.header)
        for (PageLine& piece : Wrapped(lineOf(h, m_data))) m_lines->Add(piece, m_kept);
  }
  void keepFooter() {
    if (pageEmpty()) keepHeader();
    for (const auto& f : m_layout.footer) {
      PageLine line = lineOf(f, m_data);
      line.footer = true;
      m_lines->Add(line, m_kept);
    }
  }

  // Counting stops where the page budget ran out, taking once its page is done.
  bool stopped() const { return m_stop || (m_starts && g_pagesCut); }

  // Notes where the page after the one just closed begins (once): at the start of the data node
  // (no path), at the current piece of the current item, or after it.
  void noteStart(const std::vector<PageStart::Frame>* path, bool inItem) {
    if (!m_starts || !m_needStart) return;
    m_needStart = false;
    PageStart start;
    start.data = m_dataIndex;
    if (path) start.path = *path;
    if (path && !inItem) ++start.path.back().item;
    start.inItem = inItem;
    start.carried = m_body;
    start.pageHeader = m_pageHeader;
    start.nodePages = m_nodePages;
    m_starts->push_back(std::move(start));
  }

 private:
  // The pieces of a line: "{{" and "}}" stand for a brace, "{@text}" is translated, "{|}" marks
  // where a row may wrap, "{PAGE}" and "{PAGES}" are the page numbers, "{key}" or "{key,width}" a
  // value of the node or one above it ("{.key}": of the node only), a negative width aligns left.
  static std::vector<Piece> Parse(const std::wstring& line) {
    std::vector<Piece> pieces;
    auto literal = [&pieces](wchar_t c) {
      if (pieces.empty() || pieces.back().kind != Piece::kLiteral) pieces.push_back({Piece::kLiteral, {}, 0});
      pieces.back().text += c;
    };
    for (size_t i = 0; i < line.size(); ++i) {
      const wchar_t c = line[i];
      if ((c == L'{' || c == L'}') && i + 1 < line.size() && line[i + 1] == c) {
        literal(c);
        ++i;
        continue;
      }
      size_t close = c == L'{' ? line.find(L'}', i + 1) : std::wstring::npos;
      if (close == std::wstring::npos) {
        literal(c);
        continue;
      }
      std::wstring inner = line.substr(i + 1, close - i - 1);
      i = close;
      if (!inner.empty() && inner[0] == L'@') {
        pieces.push_back({Piece::kTranslated, inner.substr(1), 0});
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
      if (inner == L"|")
        pieces.push_back({Piece::kBreak, {}, 0});
      else if (inner == L"PAGE")
        pieces.push_back({Piece::kPage, {}, 0});
      else if (inner == L"PAGES")
        pieces.push_back({Piece::kPages, {}, 0});
      else if (!inner.empty() && inner[0] == L'.')
        pieces.push_back({Piece::kNodeValue, inner.substr(1), width});
      else
        pieces.push_back({Piece::kValue, inner, width});
    }
    return pieces;
  }

  // The text of the value in the node or the nearest enclosing node, else (`below`) of the first
  // one below the page's data node, so that page headers see the report's values; empty when none.
  // A line's piece keeps what the run found for its key: the tree's copy of the key, compared by
  // its address in the nodes of that tree, and the value below the data node.
  const std::wstring& valueOf(const CDataTree* node, bool below, std::wstring_view key,
                              const Piece* piece = nullptr) const {
    static const std::wstring kNone;
    if (piece) piece->startRun(m_run);
    if (const CDataTree::Value* v = findAbove(node, key, piece)) return v->text.str();
    if (!below || !m_data) return kNone;
    if (piece && piece->belowOf == m_data) return piece->below ? piece->below->text.str() : kNone;
    // The search below the data node finds the same value for a key all through the node.
    auto known = m_below.find(key);
    if (known == m_below.end())
      known = m_below.emplace(std::wstring(key), m_data->MayHoldKey(key) ? findBelow(m_data, key) : nullptr).first;
    if (piece) {
      piece->belowOf = m_data;
      piece->below = known->second;
    }
    return known->second ? known->second->text.str() : kNone;
  }

  // The value in the node or the nearest enclosing node; null when there is none.
  static const CDataTree::Value* findAbove(const CDataTree* node, std::wstring_view key, const Piece* piece) {
    if (!piece) {
      for (const CDataTree* n = node; n; n = n->GetParent())
        if (const CDataTree::Value* v = n->FindValueOf(key)) return v;
      return nullptr;
    }
    if (const CDataTree::Value* v = findIn(node, key, *piece)) return v;
    const CDataTree* parent = node->GetParent();
    if (parent && piece->aboveOf != parent) {
      piece->aboveOf = parent;
      piece->above = nullptr;
      for (const CDataTree* n = parent; n && !piece->above; n = n->GetParent()) piece->above = findIn(n, key, *piece);
    }
    return parent ? piece->above : nullptr;
  }

  // The value of the node by the piece's key: by the tree's copy of the key where the run has met it.
  static const CDataTree::Value* findIn(const CDataTree* n, std::wstring_view key, const Piece& piece) {
    if (piece.key && n->KeysRoot() == piece.keysRoot) return n->FindValueOfKey(*piece.key);
    const CDataTree::Value* v = n->FindValueOf(key);
    if (v) {
      piece.keysRoot = n->KeysRoot();
      piece.key = &v->key;
    }
    return v;
  }

  void appendValue(std::wstring& out, const std::wstring& text, int width) const {
    if (!m_layout.bracketSubscripts || text.find(L"<sub>") == std::wstring::npos) {
      appendAligned(out, text, width);
      return;
    }
    std::wstring bracketed;
    bracketed.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
      if (text.compare(i, 5, L"<sub>") == 0) {
        bracketed += L'(';
        i += 5;
      } else if (text.compare(i, 6, L"</sub>") == 0) {
        bracketed += L')';
        i += 6;
      } else {
        bracketed += text[i++];
      }
    }
    appendAligned(out, bracketed, width);
  }

  std::wstring fill(const Item& item, const CDataTree* node) const {
    if (!item.pieces) item.pieces = std::make_shared<const std::vector<Piece>>(Parse(item.text));
    std::wstring out = spareText();
    out.reserve(item.text.size());
    for (const Piece& piece : *item.pieces) {
      switch (piece.kind) {
        case Piece::kLiteral: out += piece.text; break;
        case Piece::kTranslated: out += translate(piece.text); break;
        case Piece::kBreak: out += kBreakMark; break;
        case Piece::kPage: out += kPageMark; break;
        case Piece::kPages: out += kPagesMark; break;
        case Piece::kNodeValue: appendValue(out, valueOf(node, false, piece.text, &piece), piece.width); break;
        case Piece::kValue: appendValue(out, valueOf(node, true, piece.text, &piece), piece.width); break;
      }
    }
    return out;
  }

  // Translates the layout's fixed texts ("{@...}", found as fill finds them) once, up front.
  void learnTexts(const std::vector<Item>& items) const {
    for (const Item& item : items) {
      learnTexts(item.body);
      if (item.kind != Item::kText) continue;
      const std::wstring& line = item.text;
      for (size_t i = 0; i < line.size(); ++i) {
        if ((line[i] == L'{' || line[i] == L'}') && i + 1 < line.size() && line[i + 1] == line[i]) {
          ++i;
          continue;
        }
        const size_t close = line[i] == L'{' ? line.find(L'}', i + 1) : std::wstring::npos;
        if (close == std::wstring::npos) continue;
        if (close > i + 1 && line[i + 1] == L'@') translate(line.substr(i + 2, close - i - 2));
        i = close;
      }
    }
  }

  // The layout's fixed texts in the language of the first pass, also when a page is laid out again.
  std::wstring translate(const std::wstring& text) const {
    if (!m_module) return text;
    const auto known = m_translations.find(text);
    if (known != m_translations.end()) return known->second;
    return m_translations[text] = m_module->TranslateText(text.c_str()).GetString();
  }

  int bodyCapacity() const {
    if (m_layout.linesPerPage <= 0) return 0;
    const int frame =
        static_cast<int>(m_layout.footer.size()) + (m_pageHeader ? static_cast<int>(m_layout.header.size()) : 0);
    return std::max(1, m_layout.linesPerPage - frame);
  }

  PageLine lineOf(const Item& item, const CDataTree* node) const {
    PageLine line;
    line.size = item.style.size;
    line.bold = item.style.bold;
    line.rule = item.kind == Item::kRule;
    if (!line.rule) line.text = fill(item, node);
    return line;
  }

  // A page gets the header unless the data node, or the node of its first line or one above it,
  // has it cleared.
  bool headerWanted(const CDataTree* node) const {
    for (const CDataTree* n = node; n; n = n->GetParent()) {
      if (!n->m_bHeader) return false;
      if (n == m_data) break;
    }
    return m_data->m_bHeader;
  }

  void emit(PageLine line, const CDataTree* node) {
    size_t& piece = m_path.back().piece;
    if (m_resume) {
      // Laying out a page again: the pieces before its first one were on the page before.
      if (piece++ < m_resume->path.back().piece) return;
      m_resume = nullptr;
      place(std::move(line));
      return;
    }
    if (pageEmpty()) m_pageHeader = headerWanted(node);
    const int cap = bodyCapacity();
    if ((cap > 0 && static_cast<int>(m_body.size()) >= cap) || (!m_body.empty() && !fitsOnPaper(line))) {
      std::vector<PageLine> carried = TakeOrphanedHeading(line.continued);
      closePage();
      m_pageHeader = headerWanted(node);
      m_body = std::move(carried);
      m_summed = 0;
      noteStart(&m_path, true);
    }
    place(std::move(line));
    ++piece;
  }

  static double HeightMm(const PageLine& line) {
    if (line.picture) return line.heightMm;
    return (line.size > 0 ? line.size : kDefaultFontSize) * kMmPerInch / kPointsPerInch * kLineSpacing;
  }

  // On paper a page also ends where its lines would run past the bottom margin at their own size.
  bool fitsOnPaper(const PageLine& line) const {
    if (!m_layout.paper) return true;
    constexpr double kRoom = kPageHeightMm - kMarginTopMm - kMarginBottomMm + 1e-6;
    // The body's height kept from the lines before (lines are only added to a page until it closes,
    // see place); summed in the order below where the kept sum lands too near the room to tell.
    if (m_summed == 0 || m_summed > m_body.size()) m_summed = 0, m_summedMm = 0;
    for (; m_summed < m_body.size(); ++m_summed) m_summedMm += HeightMm(m_body[m_summed]);
    double frame = 0;
    if (m_pageHeader)
      for (const Item& h : m_layout.header) frame += ItemHeightMm(h);
    for (const Item& f : m_layout.footer) frame += ItemHeightMm(f);
    if (std::abs(HeightMm(line) + m_summedMm + frame - kRoom) > 1e-9)
      return HeightMm(line) + m_summedMm + frame <= kRoom;
    double used = HeightMm(line);
    for (const PageLine& l : m_body) used += HeightMm(l);
    if (m_pageHeader)
      for (const Item& h : m_layout.header) used += ItemHeightMm(h);
    for (const Item& f : m_layout.footer) used += ItemHeightMm(f);
    return used <= kRoom;
  }

  // A header or footer line's height by its style alone (filling it would search the report).
  static double ItemHeightMm(const Item& item) {
    return (item.style.size > 0 ? item.style.size : kDefaultFontSize) * kMmPerInch / kPointsPerInch * kLineSpacing;
  }

  // On paper the lines of a full page that go on the next one with the line that does not fit: a
  // wrapped row stays whole, and a heading (a bold line) among the last lines, with the lines after
  // it, starts the next page instead: a heading stands above the first rows of its table.
  std::vector<PageLine> TakeOrphanedHeading(bool nextContinues) {
    std::vector<PageLine> carried;
    if (!m_layout.paper) return carried;
    size_t from = m_body.size();
    if (nextContinues)
      while (from > 1 && m_body[from - 1].continued) --from;
    if (nextContinues && from > 1) --from;  // the row's first line
    const size_t n = from;
    for (size_t i = n > kKeepWithHeading ? n - kKeepWithHeading : 1; i < n; ++i) {
      if (!m_body[i].bold || m_body[i].rule || m_body[i].text.empty() || m_body[i - 1].bold) continue;
      from = i;
      break;
    }
    if (from == 0 || from >= m_body.size()) return carried;
    carried.assign(m_body.begin() + static_cast<std::ptrdiff_t>(from), m_body.end());
    m_body.erase(m_body.begin() + static_cast<std::ptrdiff_t>(from), m_body.end());
    return carried;
  }

  // A value holding line breaks prints as several lines.
  void emitText(PageLine line, const CDataTree* node) {
    size_t from = 0;
    for (size_t nl = line.text.find(L'\n'); nl != std::wstring::npos; nl = line.text.find(L'\n', from)) {
      PageLine part = line;
      part.text = line.text.substr(from, nl - from);
      if (!part.text.empty() && part.text.back() == L'\r') part.text.pop_back();
      emitWrapped(std::move(part), node);
      from = nl + 1;
    }
    if (from > 0) line.text.erase(0, from);
    emitWrapped(std::move(line), node);
  }

  // On paper a line wider than the page goes on in the next line: a row at its "{|}" marks (the
  // rows of a table alike, so that their columns stay aligned), other text between words, a word
  // longer than the line where the line ends. The text output keeps the line whole.
  void emitWrapped(PageLine line, const CDataTree* node) {
    size_t marks = 0;
    TextMarks found;
    if (!FitsWidth(line, marks, &found)) {
      WrapInto(std::move(line), &found, [&](PageLine&& piece) { emit(std::move(piece), node); });
      return;
    }
    if (marks > 0) line.text.erase(std::remove(line.text.begin(), line.text.end(), kBreakMark), line.text.end());
    line.continued = false;
    emit(std::move(line), node);
  }

  // Whether the line is printed as it stands, not wrapped (as Wrapped would hand it on whole); with
  // `marks` non-zero when it holds "{|}" marks (their count on paper).
  // `scanned` takes the text's marks where they were counted.
  bool FitsWidth(const PageLine& line, size_t& marks, TextMarks* scanned = nullptr) const {
    marks = 0;
    if (!m_layout.paper || line.rule || line.picture) {
      marks = line.text.find(kBreakMark) != std::wstring::npos ? 1 : 0;
      return true;
    }
    const TextMarks found = MarksOf(line.text);
    if (scanned) *scanned = found;
    marks = found.breaks;
    return PrintedLength(line.text, found) - marks <= ColumnsOnPage(line.size);
  }

  // The pieces of a line as printed: on paper as many as it takes to fit the page's width.
  std::vector<PageLine> Wrapped(PageLine line) const {
    std::vector<PageLine> pieces;
    WrapInto(std::move(line), nullptr, [&pieces](PageLine&& piece) { pieces.push_back(std::move(piece)); });
    return pieces;
  }

  // The pieces of the line as Wrapped gives them, handed to `out` one by one; `known`: the line's
  // marks where they were counted already. The pieces' texts take the room of texts let go of.
  template <class Out>
  void WrapInto(PageLine line, const TextMarks* known, Out&& out) const {
    const size_t columns = ColumnsOnPage(line.size);
    bool continued = false;
    while (m_layout.paper && !line.rule && !line.picture) {
      const TextMarks found = known ? *known : MarksOf(line.text);
      known = nullptr;
      if (PrintedLength(line.text, found) - found.breaks <= columns) break;
      const size_t cut =
          found.angle || found.combining > 0 ? BreakAt(line.text, columns) : PlainBreakAt(line.text, columns);
      std::wstring rest = spareText();
      if (line.text[cut] == kBreakMark) {
        rest.assign(kContinuationIndent, L' ');
        rest.append(line.text, cut + 1);
      } else {
        const size_t lead = std::min(HangingIndent(line.text, cut), columns / 2);
        const size_t from = line.text.find_first_not_of(L' ', cut);
        rest.assign(lead, L' ');
        if (from != std::wstring::npos) rest.append(line.text, from);
      }
      // The first piece: the line's style with the text before the cut, its marks and trailing
      // blanks left out.
      std::wstring text = std::move(line.text);
      PageLine first = line;  // without the text
      line.text = std::move(text);
      first.text = spareText();
      first.text.assign(line.text, 0, cut);
      first.text.erase(std::remove(first.text.begin(), first.text.end(), kBreakMark), first.text.end());
      first.text.erase(first.text.find_last_not_of(L' ') + 1);
      first.continued = continued;
      continued = true;
      const bool restBlank = rest.find_first_not_of(L' ') == std::wstring::npos;
      line.text.swap(rest);
      spare(rest);
      out(std::move(first));
      if (restBlank) return;
    }
    line.text.erase(std::remove(line.text.begin(), line.text.end(), kBreakMark), line.text.end());
    line.continued = continued;
    out(std::move(line));
  }

  // Text wrapped between words goes on below the start of its column: after the last gap of two or
  // more blanks before the cut, else below the line's own indent.
  static size_t HangingIndent(std::wstring_view text, size_t cut) {
    const std::wstring_view head = text.substr(0, cut);
    const size_t lead = head.find_first_not_of(L' ');
    for (size_t gap = head.rfind(L"  "); gap != std::wstring::npos && gap > lead; gap = head.rfind(L"  ", gap - 1)) {
      const size_t start = head.find_first_not_of(L' ', gap);
      if (start != std::wstring::npos && start < cut) return PrintedLength(head.substr(0, start));
      if (gap == 0) break;
    }
    return lead == std::wstring::npos ? 0 : lead;
  }

  static std::wstring Trimmed(const std::wstring& text) {
    const size_t from = text.find_first_not_of(L' ');
    return from == std::wstring::npos ? std::wstring() : text.substr(from);
  }

  // Where a line is cut so that its first part holds at most `columns` printed characters: the last
  // "{|}" mark within them, else the last blank, else the last character that fits (never inside a
  // subscript mark).
  static size_t BreakAt(const std::wstring& text, size_t columns) {
    size_t printed = 0, lastMark = 0, lastBlank = 0, lastFit = 0;
    bool inTag = false, seenText = false;
    for (size_t i = 0; i < text.size(); ++i) {
      if (text[i] == L'<' && (text.compare(i, 5, L"<sub>") == 0 || text.compare(i, 6, L"</sub>") == 0)) inTag = true;
      if (inTag) {
        if (text[i] == L'>') inTag = false;
        continue;
      }
      if (text[i] == kBreakMark) {
        if (printed <= columns && i > 0) lastMark = i;
        continue;
      }
      if (printed >= columns) break;
      if (text[i] == L' ' && seenText) lastBlank = i;
      if (text[i] != L' ') seenText = true;
      if (IsCombining(text[i])) continue;
      ++printed;
      lastFit = i + 1;
    }
    if (lastMark > 0) return lastMark;
    if (lastBlank > 0) return lastBlank;
    return std::max<size_t>(lastFit, 1);
  }

  // BreakAt of a text without "<" and combining marks, where every character but a "{|}" mark takes a
  // column: the marks looked up, not each character.
  static size_t PlainBreakAt(const std::wstring& text, size_t columns) {
    size_t stop = text.size(), from = 0, marks = 0, lastMark = 0;
    for (size_t at = text.find(kBreakMark);; at = text.find(kBreakMark, at + 1)) {
      const size_t end = at == std::wstring::npos ? text.size() : at;
      // The characters from `from` on take the columns from - marks onwards; the first at `columns`
      // is where the walk stops.
      if (end - from > columns - (from - marks)) {
        stop = from + (columns - (from - marks));
        break;
      }
      if (at == std::wstring::npos) break;
      if (at > 0) lastMark = at;
      ++marks;
      from = at + 1;
    }
    if (lastMark > 0) return lastMark;
    // No mark after the first character before the stop: the last blank after text, else the stop.
    if (stop > 0) {
      const size_t blank = text.rfind(L' ', stop - 1);
      const wchar_t skipped[] = {L' ', kBreakMark, 0};
      if (blank != std::wstring::npos && text.find_first_not_of(skipped) < blank) return blank;
    }
    const size_t lastFit = stop == 1 && text[0] == kBreakMark ? 0 : stop;
    return std::max<size_t>(lastFit, 1);
  }

  void closePage() {
    if (m_stop) return;
    if (m_starts) {
      if (g_pageBudget == 0) {
        g_pagesCut = true;
        if (m_lines) m_lines->EndPage(false);
      } else {
        if (m_lines) {
          keepFooter();
          m_lines->EndPage(true);
        }
        if (g_pageBudget > 0) --g_pageBudget;
        ++m_kept;
        m_needStart = true;
        if (m_store) {
          frameOf();
          static const std::vector<PageLine> kNoLines;
          m_store->Add({m_pageHeader ? &m_headerLines : &kNoLines, &m_body, &m_footerLines});
        }
      }
      recycle(m_body);
      m_held = 0;
      ++m_nodePages;
      return;
    }
    if (m_sink) {
      if (pageEmpty()) sendHeader();
      for (const auto& f : m_layout.footer) {
        PageLine line = lineOf(f, m_data);
        line.footer = true;
        (*m_sink)(std::move(line));
      }
      m_held = 0;
      ++m_nodePages;
      m_stop = true;
      return;
    }
    m_page = framedPage();
    m_body.clear();
    ++m_nodePages;
    m_stop = true;
  }

  // The header's lines (wrapped) and the footer's of the data node's pages: they show the node's
  // values, the same on each of its pages, and are filled once for the node.
  void frameOf() {
    if (m_framed == m_data) return;
    m_framed = m_data;
    m_headerLines.clear();
    m_footerLines.clear();
    for (const auto& h : m_layout.header)
      for (PageLine& piece : Wrapped(lineOf(h, m_data))) m_headerLines.push_back(std::move(piece));
    for (const auto& f : m_layout.footer) {
      m_footerLines.push_back(lineOf(f, m_data));
      m_footerLines.back().footer = true;
    }
  }

  // The page being closed as it is printed: the header (unless left out), its lines, the footer.
  std::vector<PageLine> framedPage() {
    frameOf();
    std::vector<PageLine> page;
    if (m_pageHeader) page = m_headerLines;
    page.insert(page.end(), std::make_move_iterator(m_body.begin()), std::make_move_iterator(m_body.end()));
    page.insert(page.end(), m_footerLines.begin(), m_footerLines.end());
    return page;
  }

  // A text let go of: its room kept for the lines filled next.
  void spare(std::wstring& text) const {
    if (text.capacity() > std::wstring().capacity() && m_spare.size() < kSpareTexts) m_spare.push_back(std::move(text));
  }

  // An empty text with the room of one let go of, where there is one.
  std::wstring spareText() const {
    if (m_spare.empty()) return std::wstring();
    std::wstring text = std::move(m_spare.back());
    m_spare.pop_back();
    text.clear();
    return text;
  }

  // The lines let go of, their texts' room kept for the lines filled next.
  void recycle(std::vector<PageLine>& lines) {
    for (PageLine& line : lines) spare(line.text);
    lines.clear();
  }

  // Lays out the items for the node. Laying a page out again, the blocks on the way to the page's
  // first line start where it stands; the rest runs as on the first pass.
  void emitItems(const std::vector<Item>& items, const CDataTree* node) {
    const size_t depth = m_path.size();
    size_t first = 0;
    int firstChild = 0;
    bool encloses = false;  // the item at `first` holds the page's first line
    if (m_resume) {
      const PageStart::Frame& at = m_resume->path[depth];
      first = at.item;
      firstChild = at.child;
      if (depth + 1 < m_resume->path.size())
        encloses = true;
      else if (!m_resume->inItem)
        m_resume = nullptr;
    }
    m_path.push_back({});
    for (size_t i = first; i < items.size() && !stopped(); ++i) {
      m_path[depth] = {i, 0, 0};
      const Item& item = items[i];
      const bool inside = encloses && i == first;
      switch (item.kind) {
        case Item::kText: emitText(lineOf(item, node), node); break;
        case Item::kRule: emit(lineOf(item, node), node); break;
        case Item::kPicture: {
          PageLine line;
          line.picture = true;
          line.text = valueOf(node, true, item.text);
          line.widthMm = item.widthMm;
          line.heightMm = item.heightMm;
          emit(std::move(line), node);
          break;
        }
        case Item::kNewPage:
          if (!pageEmpty()) {
            closePage();
            noteStart(&m_path, false);
          }
          break;
        case Item::kIf:
        case Item::kIfNot:
          // ".KEY": the current or an enclosing node only, as in the placeholders.
          if (inside ||
              (!item.text.empty() && item.text[0] == L'.' ? valueOf(node, false, std::wstring_view(item.text).substr(1))
                                                          : valueOf(node, true, item.text))
                      .empty() == (item.kind == Item::kIfNot))
            emitItems(item.body, node);
          break;
        case Item::kIfNode:
          if (inside || node->GetName() == item.text.c_str()) emitItems(item.body, node);
          break;
        case Item::kEach:
          for (int c = inside ? firstChild : 0; c < node->GetChildCount() && !stopped(); ++c) {
            m_path[depth].child = c;
            const CDataTree* child = node->GetChild(c);
            if (item.text.empty() || child->GetName() == item.text.c_str()) emitItems(item.body, child);
          }
          break;
      }
    }
    m_path.pop_back();
  }

  // The run's number, told apart from every other run's (see Piece).
  static unsigned NextRun() {
    static std::atomic<unsigned> runs{0};
    unsigned run = 0;
    while (run == 0) run = ++runs;
    return run;
  }
  const unsigned m_run;
  const CPrintEngine::Layout& m_layout;
  CTranslationModule* m_module;
  std::map<std::wstring, std::wstring>& m_translations;
  const CDataTree* m_data = nullptr;
  mutable std::map<std::wstring, const CDataTree::Value*, std::less<>> m_below;  // found below m_data by key
  size_t m_dataIndex = 0;
  std::vector<PageLine> m_body;
  // The height of m_body's first m_summed lines (see fitsOnPaper); 0 where its lines were replaced.
  mutable size_t m_summed = 0;
  mutable double m_summedMm = 0;
  // The frame of the data node m_framed's pages (see frameOf).
  const CDataTree* m_framed = nullptr;
  std::vector<PageLine> m_headerLines, m_footerLines;
  // Room of texts let go of, for the lines filled next.
  static constexpr size_t kSpareTexts = 256;
  mutable std::vector<std::wstring> m_spare;
  size_t m_held = 0;  // lines of the page not kept in m_body
  const bool m_unpaged;
  const Sink* m_sink = nullptr;
  int m_nodePages = 0;
  bool m_pageHeader = true;  // the page being filled gets the header
  std::vector<PageStart::Frame> m_path;
  // Counting: where the pages begin, how many were kept, whether the next one's start is due.
  std::vector<PageStart>* m_starts = nullptr;
  CPrintEngine::PageStore* m_store = nullptr;
  CPrintEngine::LineStore* m_lines = nullptr;
  int m_kept = 0;
  bool m_needStart = false;
  // Taking: the start laid out from (until its first line), the page, and whether it is done.
  const PageStart* m_resume = nullptr;
  std::vector<PageLine> m_page;
  bool m_stop = false;
};

namespace {

// The file name of a layout path (either slash).
std::wstring fs_name(const std::wstring& path) {
  const size_t slash = path.find_last_of(L"\\/");
  return slash == std::wstring::npos ? path : path.substr(slash + 1);
}

}  // namespace

void CPrintEngine::SetDocumentPageCount(int pages) { g_documentPages = std::max(0, pages); }

void CPrintEngine::LimitPages(int pages) {
  g_pageBudget = pages < 0 ? -1 : pages;
  g_pagesCut = false;
  g_cutNoted = false;
}

int CPrintEngine::PagesLeft() { return g_pageBudget; }

bool CPrintEngine::PagesWereCut() { return g_pagesCut || g_cutNoted; }

void CPrintEngine::NoteCut() { g_cutNoted = true; }

bool CPrintEngine::TakePages(int pages) {
  // A layout stops at once after a cut, and cuts at a page it closes with no page left.
  if (g_pagesCut || pages < 0 || (g_pageBudget >= 0 && g_pageBudget < pages)) return false;
  if (g_pageBudget > 0) g_pageBudget -= pages;
  return true;
}

CPrintEngine::SeparatePagesScope::SeparatePagesScope()
    : m_documentPages(g_documentPages), m_budget(g_pageBudget), m_cut(g_pagesCut), m_cutNoted(g_cutNoted) {
  g_documentPages = 0;
  g_pageBudget = -1;
  g_pagesCut = false;
  g_cutNoted = false;
}

CPrintEngine::SeparatePagesScope::~SeparatePagesScope() {
  g_documentPages = m_documentPages;
  g_pageBudget = m_budget;
  g_pagesCut = m_cut;
  g_cutNoted = m_cutNoted;
}

int CPrintEngine::TakeLostPages() {
  const int lost = g_lostPages;
  g_lostPages = 0;
  return lost;
}

const int CPrintEngine::kMostLinesOnPaper = static_cast<int>(
    (kPageHeightMm - kMarginTopMm - kMarginBottomMm) / (kMinFontSize * kMmPerInch / kPointsPerInch * kLineSpacing) +
    1e-6);

int CPrintEngine::MostLinesPerPage() const {
  if (!m_layout) return -1;
  int most = m_layout->linesPerPage > 0 ? m_layout->linesPerPage : -1;
  if (m_layout->paper) most = most > 0 ? std::min(most, kMostLinesOnPaper) : kMostLinesOnPaper;
  return most;
}

CPrintEngine* CPrintEngine::newInstance(CTranslationModule* module) { return new CPrintEngine(module); }

CPrintEngine::CPrintEngine(CTranslationModule* module) : m_module(module) {}

CPrintEngine::~CPrintEngine() = default;

BOOL CPrintEngine::SetMaskFilePath(LPCTSTR path) {
  m_maskPath = path ? path : L"";
  m_layout.reset();
  m_data.clear();
  m_pageCount = 0;
  m_starts.clear();
  m_store.reset();
  m_lines.reset();
  m_laidOutPage = -1;
  m_laidOut.clear();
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
  const std::wstring name = fs_name(m_maskPath.GetString());
  layout->paper = name.rfind(L"TXT_", 0) != 0;
  m_layout = std::move(layout);
  return TRUE;
}

void CPrintEngine::SetBracketedSubscripts(bool on) {
  if (m_layout) m_layout->bracketSubscripts = on;
}

void CPrintEngine::SetDataPtr(CDataTree* data) {
  if (data && std::find(m_data.begin(), m_data.end(), data) == m_data.end()) m_data.push_back(data);
}

int CPrintEngine::WriteTempFile(int index) {
  m_pageCount = 0;
  m_starts.clear();
  m_laidOutPage = -1;
  m_laidOut.clear();
  m_translations.clear();
  m_index = index;
  m_store.reset();
  m_lines.reset();
  if (!m_layout) return 0;
  if (m_layout->paper || m_layout->linesPerPage > 0)
    m_store = std::make_unique<PageStore>();
  else
    m_lines = std::make_unique<LineStore>();
  if (m_store && !m_store->Good()) m_store.reset();  // no temporary file: the pages are laid out again
  if (m_lines && !m_lines->Good()) m_lines.reset();
  m_pageCount =
      LayoutRun(*m_layout, m_module, m_translations).count(m_data, index, m_starts, m_store.get(), m_lines.get());
  if (m_store && (!m_store->Good() || m_store->Count() != static_cast<size_t>(m_pageCount))) m_store.reset();
  if (m_lines && (!m_lines->Good() || m_lines->Count() != static_cast<size_t>(m_pageCount))) m_lines.reset();
  return m_pageCount;
}

bool CPrintEngine::LetGoOfData() {
  if (!m_store || !m_store->Good()) return false;
  m_data.clear();
  return true;
}

bool CPrintEngine::WritesTextWithoutData() const {
  if (!m_layout) return false;
  const bool unpaged = !m_layout->paper && m_layout->linesPerPage <= 0;
  return unpaged ? m_lines && m_lines->Good() : m_store && m_store->Good();
}

const std::vector<CPrintEngine::PageLine>& CPrintEngine::LaidOutPage(int page) const {
  if (page != m_laidOutPage) {
    // Laid out again where the store has no page (without data nodes: an empty page). A kept page
    // whose data went and that cannot be read back (a full disk) is lost: the print says so.
    if (!m_store || !m_store->Read(static_cast<size_t>(page), m_laidOut)) {
      if (m_store && m_data.empty() && g_lostPages == 0) g_lostPages = errno ? errno : EIO;
      m_laidOut =
          LayoutRun(*m_layout, m_module, m_translations).take(m_data, m_index, m_starts[static_cast<size_t>(page)]);
    }
    m_laidOutPage = page;
  }
  return m_laidOut;
}

std::wstring CPrintEngine::FillPageNumbers(const std::wstring& line, int page, int pageOffset) const {
  return FillNumbers(line, page, pageOffset, GetPageCount());
}

std::wstring CPrintEngine::FillNumbers(const std::wstring& line, int page, int pageOffset, int pageCount) {
  if (!HasPageMarks(line)) return line;
  const std::wstring number = std::to_wstring(page + 1 + pageOffset);
  const std::wstring count = std::to_wstring(g_documentPages > 0 ? g_documentPages : pageCount);
  std::wstring s;
  for (wchar_t c : line) {
    if (c == kPageMark)
      s += number;
    else if (c == kPagesMark)
      s += count;
    else
      s += c;
  }
  return s;
}

std::vector<CString> CPrintEngine::GetPageLines(int page, int pageOffset) const {
  std::vector<CString> out;
  if (page < 0 || page >= GetPageCount()) return out;
  const auto& lines = LaidOutPage(page);
  std::vector<std::wstring> texts;
  size_t widest = 0;
  for (const PageLine& line : lines) {
    texts.push_back(line.rule      ? std::wstring()
                    : line.picture ? L"[" + line.text + L"]"
                                   : FillPageNumbers(line.text, page, pageOffset));
    widest = std::max(widest, texts.back().size());
  }
  // A rule is as wide as the page's widest line.
  for (size_t i = 0; i < lines.size(); ++i)
    out.emplace_back(lines[i].rule ? std::wstring(std::max<size_t>(widest, 1), L'-').c_str() : texts[i].c_str());
  return out;
}

namespace {

// A 24- or 32-bit uncompressed BMP file: its header and rows; false for
// anything else (the picture then stays empty).
bool readBmp(const std::wstring& path, BITMAPINFO& info, std::vector<unsigned char>& bits) {
  std::string raw;
  if (!afx::ReadFileBytes(path.c_str(), raw)) return false;
  const std::vector<unsigned char> file(raw.begin(), raw.end());
  if (file.size() < 54 || file[0] != 'B' || file[1] != 'M') return false;
  auto u32 = [&](size_t at) {
    return static_cast<std::uint32_t>(file[at]) | static_cast<std::uint32_t>(file[at + 1]) << 8 |
           static_cast<std::uint32_t>(file[at + 2]) << 16 | static_cast<std::uint32_t>(file[at + 3]) << 24;
  };
  const std::uint32_t offset = u32(10), headerSize = u32(14);
  const auto width = static_cast<std::int32_t>(u32(18)), height = static_cast<std::int32_t>(u32(22));
  const int bpp = file[28] | file[29] << 8;
  const std::uint32_t compression = u32(30);
  if (headerSize < 40 || width <= 0 || height == 0 || width > 16384 || std::abs(height) > 16384 ||
      (bpp != 24 && bpp != 32) || compression != 0)
    return false;
  const size_t stride = (static_cast<size_t>(width) * static_cast<size_t>(bpp / 8) + 3) & ~size_t(3);
  const size_t size = stride * static_cast<size_t>(std::abs(height));
  if (offset > file.size() || file.size() - offset < size) return false;
  std::memset(&info, 0, sizeof info);
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = static_cast<WORD>(bpp);
  info.bmiHeader.biCompression = BI_RGB;
  bits.assign(file.begin() + offset, file.begin() + static_cast<std::ptrdiff_t>(offset + size));
  return true;
}

}  // namespace

void CPrintEngine::drawPicture(CDC& dc, const std::wstring& path, int x, int y, int width, int height) {
  BITMAPINFO info;
  std::vector<unsigned char> bits;
  if (path.empty() || width < 1 || height < 1 || !readBmp(path, info, bits)) return;
  // Kept to the picture's proportions inside the rectangle.
  const double pw = info.bmiHeader.biWidth, ph = std::abs(info.bmiHeader.biHeight);
  const double f = std::min(width / pw, height / ph);
  const int w = std::max(1, static_cast<int>(std::lround(pw * f))),
            h = std::max(1, static_cast<int>(std::lround(ph * f)));
  StretchDIBits(dc.GetSafeHdc(), x, y, w, h, 0, 0, static_cast<int>(pw), static_cast<int>(ph), bits.data(), &info,
                DIB_RGB_COLORS, SRCCOPY);
}

BOOL CPrintEngine::RenderPage(int index, int pageOffset) {
  const int page = m_curPage + index;
  if (page < 0 || page >= GetPageCount()) return FALSE;
  if (!m_dc) return TRUE;
  if (g_pageNotes) {
    g_pageNotes->note(*this, page, pageOffset);
    return TRUE;
  }
  DrawPage(*m_dc, LaidOutPage(page), page, pageOffset, GetPageCount(), m_outputSize, m_scrollOffset);
  return TRUE;
}

void CPrintEngine::DrawPage(CDC& dc, const std::vector<PageLine>& lines, int page, int pageOffset, int pageCount,
                            CSize outputSize, CPoint scrollOffset) {
  // An output size fixes the page's width on the device, and so the scale.
  const double dpi =
      outputSize.cx > 0 ? outputSize.cx * kMmPerInch / kPageWidthMm : std::max(1, dc.GetDeviceCaps(LOGPIXELSY));
  const double mm = dpi / kMmPerInch;
  const double ox = scrollOffset.x, oy = scrollOffset.y;
  const double availW = (kPageWidthMm - kMarginLeftMm - kMarginRightMm) * mm;
  const double availH = (kPageHeightMm - kMarginTopMm - kMarginBottomMm) * mm;
  auto emOf = [&](const PageLine& l) { return (l.size > 0 ? l.size : kDefaultFontSize) * dpi / kPointsPerInch; };

  // Monospaced text: a line is as wide as its characters. The page shrinks
  // as a whole when its lines are too wide or too many. A line's text stands
  // as it is laid out unless it holds page numbers.
  std::vector<std::wstring> numbered(lines.size());
  std::vector<std::wstring_view> texts(lines.size());
  double height = 0, footerHeight = 0, widestEm = 0;
  for (size_t i = 0; i < lines.size(); ++i) {
    const PageLine& l = lines[i];
    if (!l.rule && !l.picture) {
      if (HasPageMarks(l.text)) {
        numbered[i] = FillNumbers(l.text, page, pageOffset, pageCount);
        texts[i] = numbered[i];
      } else {
        texts[i] = l.text;
      }
    }
    height += l.picture ? l.heightMm * mm : emOf(l) * kLineSpacing;
    if (l.footer) footerHeight += emOf(l) * kLineSpacing;
    widestEm = std::max(widestEm, emOf(l) * static_cast<double>(PrintedLength(texts[i])));
  }
  CFont probe;
  probe.CreateFont(-1000, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, FIXED_PITCH | FF_MODERN,
                   L"DejaVu Sans Mono");
  CFont* old = dc.SelectObject(&probe);
  const double advance = dc.GetTextExtent(L"0000000000", 10).cx / 10000.0;  // per em
  double scale = 1;
  if (widestEm * advance > availW) scale = availW / (widestEm * advance);
  if (height * scale > availH) scale = availH / height;
  // Never below the legible size: a page too full for it runs into its bottom margin.
  int smallest = kMaxFontSize;
  for (const PageLine& l : lines)
    if (!l.rule && !l.picture) smallest = std::min(smallest, l.size > 0 ? l.size : kDefaultFontSize);
  scale = std::max(scale, std::min(1.0, kLegibleFontSize / smallest));
  const double legibleEm = kLegibleFontSize * dpi / kPointsPerInch;

  std::map<std::pair<int, bool>, std::unique_ptr<CFont>> fonts;
  dc.SetBkMode(TRANSPARENT);
  dc.SetTextColor(RGB(0, 0, 0));
  const int left = static_cast<int>(std::lround(kMarginLeftMm * mm + ox));
  const int right = static_cast<int>(std::lround((kPageWidthMm - kMarginRightMm) * mm + ox));
  CPen rulePen(PS_SOLID, std::max(1, static_cast<int>(std::lround(kRuleWidthPt * dpi / kPointsPerInch * scale))),
               RGB(0, 0, 0));
  double y = kMarginTopMm * mm + oy;
  bool inFooter = false;
  std::vector<TextRun> runs;
  for (size_t i = 0; i < lines.size(); ++i) {
    const PageLine& l = lines[i];
    if (l.footer && !inFooter) {
      inFooter = true;  // the footer stands on the bottom margin
      y = std::max(y, kMarginTopMm * mm + oy + availH - footerHeight * scale);
    }
    const double em = emOf(l) * scale;
    const double lineHeight = l.picture ? l.heightMm * mm * scale : em * kLineSpacing;
    if (l.picture) {
      drawPicture(dc, l.text, left, static_cast<int>(std::lround(y)),
                  static_cast<int>(std::lround(l.widthMm * mm * scale)), static_cast<int>(std::lround(lineHeight)));
    } else if (l.rule) {
      const int ry = static_cast<int>(std::lround(y + lineHeight / 2));
      CPen* oldPen = dc.SelectObject(&rulePen);
      dc.MoveTo(left, ry);
      dc.LineTo(right, ry);
      dc.SelectObject(oldPen);
    } else if (!texts[i].empty()) {
      auto fontOf = [&](double size) {
        const int h = std::max(1, static_cast<int>(std::lround(size)));
        auto& font = fonts[{h, l.bold}];
        if (!font) {
          font = std::make_unique<CFont>();
          font->CreateFont(-h, 0, 0, 0, l.bold ? FW_BOLD : FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0,
                           FIXED_PITCH | FF_MODERN, L"DejaVu Sans Mono");
        }
        return font.get();
      };
      // The cell is centred in the line's height; a subscript is smaller and lower.
      const double top = y + (lineHeight - em * 1.164) / 2;
      double x = left;
      SplitSubscripts(texts[i], runs);
      for (const TextRun& run : runs) {
        if (run.text.empty()) continue;
        const double size = run.sub ? std::max(em * kSubscriptSize, std::min(em, legibleEm)) : em;
        dc.SelectObject(fontOf(size));
        const double runTop = run.sub ? top + em * (1.0 - kSubscriptSize + kSubscriptDrop) : top;
        dc.TextOut(static_cast<int>(std::lround(x)), static_cast<int>(std::lround(runTop)), run.text.data(),
                   static_cast<int>(run.text.size()));
        x += em * advance * static_cast<double>(Columns(run.text));  // a column per character, as counted
      }
    }
    y += lineHeight;
  }
  dc.SelectObject(old);
}

// What a noted render reads: the engine's kept pages through a reader of their own.
struct CPrintEngine::PageNotes::Kept {
  std::unique_ptr<PageStore> store;
  int pageCount = 0;
  std::vector<PageLine> lines;  // the page read last
  int linesOf = -1;
};

CPrintEngine::PageNotes::PageNotes() = default;

CPrintEngine::PageNotes::~PageNotes() { End(); }

void CPrintEngine::PageNotes::Begin() { g_pageNotes = this; }

void CPrintEngine::PageNotes::End() {
  if (g_pageNotes == this) g_pageNotes = nullptr;
}

void CPrintEngine::PageNotes::NextPage() { m_pages.emplace_back(); }

void CPrintEngine::PageNotes::note(const CPrintEngine& engine, int page, int pageOffset) {
  if (m_pages.empty()) m_refused = true;
  if (m_refused) return;
  const PageStore* store = engine.m_store.get();
  if (!store || !store->Good() || store->Count() != static_cast<size_t>(engine.GetPageCount())) {
    m_refused = true;
    return;
  }
  std::shared_ptr<Kept>& kept = m_kept[store];
  if (!kept) {
    kept = std::make_shared<Kept>();
    kept->store = engine.m_store->Reader();
    kept->pageCount = engine.GetPageCount();
    if (!kept->store) {
      m_refused = true;
      return;
    }
  }
  m_pages.back().push_back({kept, page, pageOffset, g_documentPages, engine.m_outputSize, engine.m_scrollOffset});
}

void CPrintEngine::PageNotes::Render(size_t page, CDC& dc) const {
  if (page >= m_pages.size()) return;
  const int documentPages = g_documentPages;
  for (const Note& note : m_pages[page]) {
    Kept& kept = *note.kept;
    if (kept.linesOf != note.page) {
      errno = 0;
      if (!kept.store->Read(static_cast<size_t>(note.page), kept.lines) && g_lostPages == 0)
        g_lostPages = errno ? errno : EIO;
      kept.linesOf = note.page;
    }
    g_documentPages = note.documentPages;
    DrawPage(dc, kept.lines, note.page, note.pageOffset, kept.pageCount, note.outputSize, note.scrollOffset);
  }
  g_documentPages = documentPages;
}

namespace {

bool HasRule(const std::vector<Item>& items) {
  return std::any_of(items.begin(), items.end(),
                     [](const Item& item) { return item.kind == Item::kRule || HasRule(item.body); });
}

}  // namespace

BOOL CPrintEngine::OutputToTextFile(LPCTSTR path, int bUnicode) {
  if (!m_layout) {
    // Without a layout there is nothing to write; an old file stays as it is.
    m_error = CString(L"Kein Drucklayout geladen: ") + m_maskPath;
    coreui::logLine(m_error.GetString());
    return FALSE;
  }
  // Page by page, so that the text of a long report is never held whole.
  const afx::TextEncoding encoding = bUnicode ? afx::TextEncoding::Utf16LE : afx::TextEncoding::Cp1252;
  try {
    CFile file(path ? path : L"", CFile::modeCreate | CFile::modeWrite | CFile::typeBinary);
    auto write = [&](const std::string& bytes, size_t from) {
      if (bytes.size() > from) file.Write(bytes.data() + from, static_cast<UINT>(bytes.size() - from));
    };
    const std::string mark = afx::EncodeText(L"", encoding);  // UTF-16's byte-order mark, once
    write(mark, 0);
    const bool unpaged = !m_layout->paper && m_layout->linesPerPage <= 0;
    const bool rules = HasRule(m_layout->header) || HasRule(m_layout->body) || HasRule(m_layout->footer);
    for (int p = 0; p < GetPageCount(); ++p) {
      if (!unpaged) {
        std::wstring text;
        for (const CString& line : GetPageLines(p)) {
          text += line.GetString();
          text += L"\r\n";
        }
        write(afx::EncodeText(text, encoding), mark.size());
        continue;
      }
      // A page that only #NEWPAGE ends may hold a whole report: it is written line by line as the
      // count laid it out, a rule as wide as its widest line (where no line store could be kept:
      // laid out again, measured in a pass before).
      const PageStart& start = m_starts[static_cast<size_t>(p)];
      auto textOf = [&](const PageLine& line) {
        return line.picture ? L"[" + line.text + L"]" : FillPageNumbers(line.text, p, 0);
      };
      if (m_lines) {
        const size_t countDigits = std::to_wstring(g_documentPages > 0 ? g_documentPages : GetPageCount()).size();
        const std::wstring rule(std::max<size_t>(m_lines->WidestOf(static_cast<size_t>(p), countDigits), 1), L'-');
        // The lines encoded as they come into one buffer, written a part at a time.
        std::string bytes;
        auto put = [&](std::wstring_view piece) {
          if (bUnicode)
            afx::AppendUtf16LE(bytes, piece);
          else
            bytes += afx::EncodeCp1252(piece);
        };
        const bool read =
            m_lines->ForEach(static_cast<size_t>(p), [&](unsigned kind, std::string_view utf16, std::wstring& line) {
              const bool isRule = kind & LineStore::kRule, picture = kind & LineStore::kPicture;
              if (!(kind & LineStore::kNumbered)) {
                // No page numbers: the bytes as they are kept (the text again for another encoding).
                if (!bUnicode) afx::DecodeUtf16LE(utf16, line);
                auto putKept = [&] { bUnicode ? bytes.append(utf16) : bytes += afx::EncodeCp1252(line); };
                if (isRule) {
                  put(rule);
                } else if (picture) {
                  put(L"[");
                  putKept();
                  put(L"]");
                } else {
                  putKept();
                }
              } else if (isRule) {
                put(rule);
              } else if (picture) {
                put(L"[");
                put(line);
                put(L"]");
              } else if (std::none_of(line.begin(), line.end(),
                                      [](wchar_t c) { return c == kPageMark || c == kPagesMark; })) {
                put(line);  // most lines: no page numbers, no copy
              } else {
                put(FillPageNumbers(line, p, 0));
              }
              put(L"\r\n");
              if (bytes.size() >= (1u << 19)) {
                write(bytes, 0);
                bytes.clear();
              }
            });
        if (!read) AfxThrowFileException(CFileException::genericException, errno ? errno : EIO);
        write(bytes, 0);
        continue;
      }
      size_t widest = 0;
      const LayoutRun::Sink measure = [&](PageLine&& line) {
        if (!line.rule) widest = std::max(widest, textOf(line).size());
      };
      if (rules) LayoutRun(*m_layout, m_module, m_translations).take(m_data, m_index, start, &measure);
      std::wstring text;
      const LayoutRun::Sink out = [&](PageLine&& line) {
        text += line.rule ? std::wstring(std::max<size_t>(widest, 1), L'-') : textOf(line);
        text += L"\r\n";
        if (text.size() >= (1u << 18)) {
          write(afx::EncodeText(text, encoding), mark.size());
          text.clear();
        }
      };
      LayoutRun(*m_layout, m_module, m_translations).take(m_data, m_index, start, &out);
      write(afx::EncodeText(text, encoding), mark.size());
    }
    file.Close();
    m_lines.reset();  // its disk space; another output lays the pages out again
  } catch (CFileException* e) {
    // The system's reason (the failed call's errno): a full disk is not a missing folder.
    const int reason = errno;
    e->Delete();
    m_lines.reset();
    m_error = CString(L"Textdatei kann nicht geschrieben werden: ") + (path ? path : L"") + L" (" +
              CString(std::strerror(reason)) + L")";
    coreui::logLine(m_error.GetString());
    return FALSE;
  }
  return TRUE;
}

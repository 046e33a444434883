// Reads the columns of a BIFF8 or BIFF5 spreadsheet template: the compound
// file's workbook stream, its shared strings (BIFF8; BIFF5 keeps its texts
// in the cells, in the workbook's code page), number formats and cell
// formats, and the first worksheet's cells and column widths. Every offset
// and chain is checked against the file; a file that breaks them is refused.
#include "XltTemplate.h"

#include <afx/encoding.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <map>

namespace xlt {
namespace {

constexpr unsigned char kSignature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
constexpr std::uint32_t kEndOfChain = 0xFFFFFFFE, kFreeSector = 0xFFFFFFFF;
constexpr int kMaxColumns = 256;

std::uint16_t u16(const std::string& b, size_t at) {
  return static_cast<std::uint16_t>(static_cast<unsigned char>(b[at]) | (static_cast<unsigned char>(b[at + 1]) << 8));
}
std::uint32_t u32(const std::string& b, size_t at) { return u16(b, at) | (std::uint32_t(u16(b, at + 2)) << 16); }

struct Refused {
  std::wstring why;
};

// The sectors of the compound file and its streams.
class CompoundFile {
 public:
  explicit CompoundFile(const std::string& bytes) : m_b(bytes) {
    if (!IsCompoundFile(bytes) || bytes.size() < 512) throw Refused{L"no compound file"};
    const unsigned shift = u16(bytes, 0x1E), miniShift = u16(bytes, 0x20);
    if ((shift != 9 && shift != 12) || miniShift != 6) throw Refused{L"unknown sector size"};
    m_sector = size_t{1} << shift;
    m_mini = size_t{1} << miniShift;
    m_cutoff = u32(bytes, 0x38);
    // The sectors of the allocation table: 109 in the header, the rest in a chain of their own.
    std::vector<std::uint32_t> fatSectors;
    for (size_t i = 0; i < 109; ++i) {
      const std::uint32_t s = u32(bytes, 0x4C + 4 * i);
      if (s != kFreeSector) fatSectors.push_back(s);
    }
    std::uint32_t difat = u32(bytes, 0x44);
    for (std::uint32_t n = u32(bytes, 0x48), k = 0; k < n && difat != kEndOfChain && difat != kFreeSector; ++k) {
      const size_t at = offset(difat);
      const size_t per = m_sector / 4 - 1;
      for (size_t i = 0; i < per; ++i) {
        const std::uint32_t s = u32(bytes, at + 4 * i);
        if (s != kFreeSector) fatSectors.push_back(s);
      }
      difat = u32(bytes, at + 4 * per);
      // A chain in a circle would name more sectors than the file has.
      if (fatSectors.size() > sectorCount()) throw Refused{L"allocation table larger than the file"};
    }
    if (fatSectors.size() > sectorCount()) throw Refused{L"allocation table larger than the file"};
    for (std::uint32_t s : fatSectors) {
      const size_t at = offset(s);
      for (size_t i = 0; i < m_sector / 4; ++i) m_fat.push_back(u32(bytes, at + 4 * i));
    }
    m_directory = chain(m_fat, u32(bytes, 0x30), [&](std::uint32_t s) { return sectorBytes(s); });
  }

  // The stream of that name (its bytes, of the size its entry gives).
  bool stream(const std::u16string& name, std::string& out) const {
    for (size_t e = 0; e + 128 <= m_directory.size(); e += 128) {
      const size_t nameBytes = u16(m_directory, e + 0x40);
      const unsigned type = static_cast<unsigned char>(m_directory[e + 0x42]);
      if (type != 2 || nameBytes < 2 || nameBytes > 64) continue;
      std::u16string entry;
      for (size_t i = 0; i + 2 < nameBytes; i += 2) entry += char16_t(u16(m_directory, e + i));
      if (entry != name) continue;
      const std::uint32_t start = u32(m_directory, e + 0x74), size = u32(m_directory, e + 0x78);
      if (size < m_cutoff) {
        // In the mini stream, which the root entry holds.
        const std::string ministream =
            chain(m_fat, u32(m_directory, 0x74), [&](std::uint32_t s) { return sectorBytes(s); });
        const std::string minifatBytes = chain(m_fat, u32(m_b, 0x3C), [&](std::uint32_t s) { return sectorBytes(s); });
        std::vector<std::uint32_t> minifat;
        for (size_t i = 0; i + 4 <= minifatBytes.size(); i += 4) minifat.push_back(u32(minifatBytes, i));
        out = chain(minifat, start, [&](std::uint32_t s) {
          if ((size_t(s) + 1) * m_mini > ministream.size()) throw Refused{L"mini sector outside the mini stream"};
          return ministream.substr(size_t(s) * m_mini, m_mini);
        });
      } else {
        out = chain(m_fat, start, [&](std::uint32_t s) { return sectorBytes(s); });
      }
      if (out.size() < size) throw Refused{L"stream shorter than its entry says"};
      out.resize(size);
      return true;
    }
    return false;
  }

 private:
  size_t sectorCount() const { return (m_b.size() - 512) / m_sector + 1; }
  size_t offset(std::uint32_t s) const {
    const size_t at = (size_t(s) + 1) * m_sector;
    if (s >= 0xFFFFFFFA || at + m_sector > m_b.size()) throw Refused{L"sector outside the file"};
    return at;
  }
  std::string sectorBytes(std::uint32_t s) const { return m_b.substr(offset(s), m_sector); }
  // The sectors of a chain one after the other; a chain longer than the
  // table has entries runs in a circle.
  template <class Read>
  static std::string chain(const std::vector<std::uint32_t>& table, std::uint32_t start, Read read) {
    std::string out;
    size_t steps = 0;
    for (std::uint32_t s = start; s != kEndOfChain; s = table[s]) {
      if (s >= table.size() || ++steps > table.size()) throw Refused{L"broken sector chain"};
      out += read(s);
    }
    return out;
  }

  const std::string& m_b;
  size_t m_sector = 512, m_mini = 64;
  std::uint32_t m_cutoff = 4096;
  std::vector<std::uint32_t> m_fat;
  std::string m_directory;
};

// Reads over the pieces of a record and its continuations; characters
// that go on in the next piece start there with a new flags byte.
class Pieces {
 public:
  explicit Pieces(std::vector<std::string> pieces) : m_p(std::move(pieces)) {}
  std::uint8_t byte() {
    step();
    return static_cast<std::uint8_t>(m_p[m_i][m_at++]);
  }
  std::uint16_t word() { return std::uint16_t(byte() | (byte() << 8)); }
  std::uint32_t dword() { return word() | (std::uint32_t(word()) << 16); }
  void skip(size_t n) {
    for (size_t k = 0; k < n; ++k) byte();
  }
  std::wstring chars(size_t count, bool wide) {
    std::wstring s;
    for (size_t k = 0; k < count; ++k) {
      if (m_at >= m_p[m_i].size()) {
        step();
        wide = (byte() & 1) != 0;
      }
      s += wide ? wchar_t(word()) : wchar_t(byte());
    }
    return s;
  }
  // A string with a 16-bit count, its flags and the rich-text and
  // extension data behind it.
  std::wstring string() {
    const std::uint16_t count = word();
    const std::uint8_t flags = byte();
    const std::uint16_t runs = (flags & 8) ? word() : 0;
    const std::uint32_t ext = (flags & 4) ? dword() : 0;
    std::wstring s = chars(count, (flags & 1) != 0);
    skip(size_t(runs) * 4 + ext);
    return s;
  }
  // The bytes of an older (BIFF5) text, decoded by the caller.
  std::string narrow(size_t count) {
    std::string s;
    for (size_t k = 0; k < count; ++k) s += char(byte());
    return s;
  }

 private:
  void step() {
    while (m_i < m_p.size() && m_at >= m_p[m_i].size()) ++m_i, m_at = 0;
    if (m_i >= m_p.size()) throw Refused{L"record ends inside a value"};
  }
  std::vector<std::string> m_p;
  size_t m_i = 0, m_at = 0;
};

struct Record {
  std::uint16_t type = 0;
  std::string data;
  size_t next = 0;  // offset of the record after it
};

bool record(const std::string& s, size_t at, Record& r) {
  if (at + 4 > s.size()) return false;
  r.type = u16(s, at);
  const size_t len = u16(s, at + 2);
  if (at + 4 + len > s.size()) throw Refused{L"record longer than the workbook"};
  r.data = s.substr(at + 4, len);
  r.next = at + 4 + len;
  return true;
}

// The record's data with the continuations that follow it.
std::vector<std::string> withContinuations(const std::string& s, Record& r) {
  std::vector<std::string> pieces{r.data};
  Record c;
  while (record(s, r.next, c) && c.type == 0x003C) {
    pieces.push_back(c.data);
    r.next = c.next;
  }
  return pieces;
}

// The built-in number formats a template names by number.
std::string builtInFormat(unsigned id) {
  switch (id) {
    case 1: return "0";
    case 2: return "0.00";
    case 3: return "#,##0";
    case 4: return "#,##0.00";
    case 9: return "0%";
    case 10: return "0.00%";
    case 11: return "0.00E+00";
    case 49: return "@";
    default: return "";
  }
}

// An older workbook's text in its code page: Windows-1252 (the default, also
// for plain ASCII); in another code page only ASCII texts are read.
std::wstring decode(const std::string& text, unsigned codePage) {
  if (codePage == 1252 || codePage == 367) return afx::DecodeCp1252(text);
  for (char c : text)
    if (static_cast<unsigned char>(c) >= 0x80)
      throw Refused{L"text in code page " + std::to_wstring(codePage) + L", which is not read"};
  return afx::DecodeCp1252(text);
}

struct Cell {
  bool text = false;
  std::wstring value;
  unsigned xf = 0;
};

}  // namespace

bool IsCompoundFile(const std::string& bytes) {
  return bytes.size() >= 8 && std::memcmp(bytes.data(), kSignature, 8) == 0;
}

// The template's columns from its first worksheet: titles from the first row with a text, formats from
// the row below; false (and the reason) for a file that is not such a workbook or breaks its own structure.
bool ReadTemplateColumns(const std::string& bytes, std::vector<TemplateColumn>& columns, std::wstring& why) {
  columns.clear();
  try {
    const CompoundFile file(bytes);
    std::string book;
    if (!file.stream(u"Workbook", book) && !file.stream(u"Book", book)) {
      why = L"no workbook in the file";
      return false;
    }
    Record r;
    const unsigned version = record(book, 0, r) && r.type == 0x0809 && r.data.size() >= 2 ? u16(r.data, 0) : 0;
    if (version != 0x0600 && version != 0x0500) {
      why = L"no BIFF8 or BIFF5 workbook";
      return false;
    }
    const bool biff5 = version == 0x0500;
    unsigned codePage = 1252;
    // The workbook's globals: strings, formats, cell formats, the first worksheet.
    std::vector<std::wstring> strings;
    std::map<unsigned, std::string> formats;
    std::vector<unsigned> xfFormats;
    size_t sheetAt = 0;
    for (size_t at = r.next; record(book, at, r);) {
      at = r.next;
      if (r.type == 0x000A) break;
      if (r.type == 0x00FC) {
        Pieces p(withContinuations(book, r));
        at = r.next;
        p.dword();
        const std::uint32_t unique = p.dword();
        for (std::uint32_t k = 0; k < unique && k < 1000000; ++k) strings.push_back(p.string());
      } else if (r.type == 0x0042 && r.data.size() >= 2) {
        codePage = u16(r.data, 0);
      } else if (r.type == 0x041E && biff5 && r.data.size() >= 3) {
        Pieces p({r.data});
        const unsigned id = p.word();
        const size_t count = p.byte();
        formats[id] = afx::EncodeUtf8(decode(p.narrow(count), codePage));
      } else if (r.type == 0x041E && r.data.size() >= 5) {
        Pieces p({r.data});
        const unsigned id = p.word();
        formats[id] = afx::EncodeUtf8(p.string());
      } else if (r.type == 0x00E0 && r.data.size() >= 4) {
        xfFormats.push_back(u16(r.data, 2));
      } else if (r.type == 0x0085 && r.data.size() >= 6 && !sheetAt && r.data[5] == 0) {
        sheetAt = u32(r.data, 0);
      }
    }
    if (!sheetAt || !record(book, sheetAt, r) || r.type != 0x0809) {
      why = L"no worksheet in the workbook";
      return false;
    }
    std::map<unsigned, std::map<unsigned, Cell>> cells;      // row, column
    std::map<unsigned, std::pair<double, unsigned>> widths;  // column: characters, cell format
    auto put = [&](unsigned row, unsigned col, Cell c) {
      if (col < kMaxColumns) cells[row][col] = std::move(c);
    };
    for (size_t at = r.next; record(book, at, r);) {
      at = r.next;
      const std::string& d = r.data;
      if (r.type == 0x000A) break;
      if (r.type == 0x007D && d.size() >= 8) {
        for (unsigned col = u16(d, 0); col <= u16(d, 2) && col < kMaxColumns; ++col)
          widths[col] = {u16(d, 4) / 256.0, u16(d, 6)};
      } else if (r.type == 0x00FD && d.size() >= 10) {
        const std::uint32_t index = u32(d, 6);
        if (index >= strings.size()) throw Refused{L"cell names a string that is not there"};
        put(u16(d, 0), u16(d, 2), {true, strings[index], u16(d, 4)});
      } else if ((r.type == 0x0204 || r.type == 0x00D6) && biff5 && d.size() >= 8) {
        // An older text cell: its count and bytes (a rich text's runs after them).
        Pieces p({d.substr(6)});
        const std::uint16_t count = p.word();
        put(u16(d, 0), u16(d, 2), {true, decode(p.narrow(count), codePage), u16(d, 4)});
      } else if (r.type == 0x0204 && d.size() >= 9) {
        Pieces p({d.substr(6)});
        const std::uint16_t count = p.word();
        const std::uint8_t flags = p.byte();
        put(u16(d, 0), u16(d, 2), {true, p.chars(count, (flags & 1) != 0), u16(d, 4)});
      } else if ((r.type == 0x0201 || r.type == 0x0203 || r.type == 0x027E) && d.size() >= 6) {
        put(u16(d, 0), u16(d, 2), {false, {}, u16(d, 4)});
      } else if (r.type == 0x00BE && d.size() >= 6) {
        const unsigned row = u16(d, 0), first = u16(d, 2);
        for (size_t i = 0; 4 + 2 * i + 2 + 2 <= d.size(); ++i)
          put(row, first + unsigned(i), {false, {}, u16(d, 4 + 2 * i)});
      } else if (r.type == 0x00BD && d.size() >= 6) {
        const unsigned row = u16(d, 0), first = u16(d, 2);
        for (size_t i = 0; 4 + 6 * i + 6 + 2 <= d.size(); ++i)
          put(row, first + unsigned(i), {false, {}, u16(d, 4 + 6 * i)});
      }
    }
    auto formatOf = [&](unsigned xf) -> std::string {
      if (xf >= xfFormats.size()) return {};
      const unsigned id = xfFormats[xf];
      const auto f = formats.find(id);
      std::string s = f != formats.end() ? f->second : builtInFormat(id);
      return s == "General" ? std::string() : s;
    };
    // The titles: the first row with a text; the formats: the row below.
    const std::map<unsigned, Cell>* titles = nullptr;
    unsigned titleRow = 0;
    for (const auto& [row, line] : cells) {
      for (const auto& [col, c] : line)
        if (c.text && !c.value.empty()) titles = &line;
      if (titles) {
        titleRow = row;
        break;
      }
    }
    const auto below = titles ? cells.find(titleRow + 1) : cells.end();
    int count = 0;
    if (titles && !titles->empty()) count = std::max(count, int(titles->rbegin()->first) + 1);
    if (!widths.empty()) count = std::max(count, int(widths.rbegin()->first) + 1);
    if (below != cells.end() && !below->second.empty()) count = std::max(count, int(below->second.rbegin()->first) + 1);
    for (int col = 0; col < count; ++col) {
      TemplateColumn c;
      if (titles)
        if (auto t = titles->find(unsigned(col)); t != titles->end() && t->second.text) c.title = t->second.value;
      const auto w = widths.find(unsigned(col));
      if (w != widths.end() && w->second.first > 0 && w->second.first < 256) c.width = w->second.first;
      if (below != cells.end())
        if (auto f = below->second.find(unsigned(col)); f != below->second.end())
          c.numberFormat = formatOf(f->second.xf);
      if (c.numberFormat.empty() && w != widths.end()) c.numberFormat = formatOf(w->second.second);
      columns.push_back(std::move(c));
    }
    return true;
  } catch (const Refused& r) {
    columns.clear();
    why = r.why;
    return false;
  }
}

}  // namespace xlt

// Joining PDF parts: each part's cross-reference table gives its objects; the dictionaries are read
// token by token so that references are renumbered, stream data is copied as it is.
#include "PdfJoin.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

namespace draw2d::pdfjoin {

namespace {

bool isSpace(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\f' || c == '\0'; }
bool isDelimiter(char c) {
  return c == '(' || c == ')' || c == '<' || c == '>' || c == '[' || c == ']' || c == '{' || c == '}' || c == '/' ||
         c == '%';
}

struct Token {
  enum Kind { Integer, Word, Name, Open, Close, OpenArray, CloseArray, Other };
  Kind kind = Other;
  size_t begin = 0, end = 0;  // in the object's text
};

// The tokens of an object up to its stream or its end: `rest` is where the bytes copied as they
// are begin (the keyword "stream" or "endobj").
struct Lexed {
  std::vector<Token> tokens;
  size_t rest = 0;
};

bool lex(std::string_view text, Lexed& out) {
  out.tokens.clear();
  size_t i = 0;
  const size_t n = text.size();
  while (i < n) {
    const char c = text[i];
    if (isSpace(c)) {
      ++i;
    } else if (c == '%') {
      while (i < n && text[i] != '\n' && text[i] != '\r') ++i;
    } else if (c == '(') {
      const size_t b = i++;
      for (int depth = 1; depth > 0; ++i) {
        if (i >= n) return false;
        if (text[i] == '\\')
          ++i;
        else if (text[i] == '(')
          ++depth;
        else if (text[i] == ')')
          --depth;
      }
      out.tokens.push_back({Token::Other, b, i});
    } else if (c == '<' && i + 1 < n && text[i + 1] == '<') {
      out.tokens.push_back({Token::Open, i, i + 2});
      i += 2;
    } else if (c == '>' && i + 1 < n && text[i + 1] == '>') {
      out.tokens.push_back({Token::Close, i, i + 2});
      i += 2;
    } else if (c == '<') {
      const size_t b = i;
      while (i < n && text[i] != '>') ++i;
      if (i >= n) return false;
      out.tokens.push_back({Token::Other, b, ++i});
    } else if (c == '[' || c == ']') {
      out.tokens.push_back({c == '[' ? Token::OpenArray : Token::CloseArray, i, i + 1});
      ++i;
    } else if (c == '/') {
      const size_t b = i++;
      while (i < n && !isSpace(text[i]) && !isDelimiter(text[i])) ++i;
      out.tokens.push_back({Token::Name, b, i});
    } else if (isDelimiter(c)) {
      out.tokens.push_back({Token::Other, i, i + 1});
      ++i;
    } else {
      const size_t b = i;
      bool digits = true;
      while (i < n && !isSpace(text[i]) && !isDelimiter(text[i])) {
        digits = digits && text[i] >= '0' && text[i] <= '9';
        ++i;
      }
      const std::string_view word = text.substr(b, i - b);
      if (word == "stream" || word == "endobj") {
        out.rest = b;
        return true;
      }
      out.tokens.push_back({digits ? Token::Integer : Token::Word, b, i});
    }
  }
  return false;  // no end of the object
}

long long integer(std::string_view text, const Token& t) {
  long long v = 0;
  for (size_t i = t.begin; i < t.end; ++i) v = v * 10 + (text[i] - '0');
  return v;
}

// Whether tokens[i..i+2] are a reference "n g R".
bool isRef(std::string_view text, const std::vector<Token>& t, size_t i) {
  return i + 2 < t.size() && t[i].kind == Token::Integer && t[i + 1].kind == Token::Integer &&
         t[i + 2].kind == Token::Word && text.substr(t[i + 2].begin, t[i + 2].end - t[i + 2].begin) == "R";
}

// The index after the value starting at tokens[i].
size_t skipValue(std::string_view text, const std::vector<Token>& t, size_t i) {
  if (i >= t.size()) return i;
  if (t[i].kind == Token::Open || t[i].kind == Token::OpenArray) {
    int depth = 0;
    for (; i < t.size(); ++i) {
      if (t[i].kind == Token::Open || t[i].kind == Token::OpenArray) ++depth;
      if (t[i].kind == Token::Close || t[i].kind == Token::CloseArray) {
        if (--depth == 0) return i + 1;
      }
    }
    return i;
  }
  return isRef(text, t, i) ? i + 3 : i + 1;
}

struct Entry {
  std::string key;  // without the slash
  size_t value = 0, valueEnd = 0;
};

// The entries of the dictionary whose "<<" is tokens[at].
std::vector<Entry> entries(std::string_view text, const std::vector<Token>& t, size_t at) {
  std::vector<Entry> out;
  if (at >= t.size() || t[at].kind != Token::Open) return out;
  size_t i = at + 1;
  while (i < t.size() && t[i].kind == Token::Name) {
    Entry e;
    e.key = std::string(text.substr(t[i].begin + 1, t[i].end - t[i].begin - 1));
    e.value = i + 1;
    e.valueEnd = skipValue(text, t, i + 1);
    out.push_back(e);
    i = e.valueEnd;
  }
  return out;
}

const Entry* find(const std::vector<Entry>& es, const char* key) {
  for (const Entry& e : es)
    if (e.key == key) return &e;
  return nullptr;
}

// A part's objects are kept as their places only (a long document has some six objects a page);
// each is read token by token where it is needed.
struct Part {
  std::string_view data;
  std::vector<std::string_view> objects;  // by number: from "n 0 obj" to the next object or the table
  std::vector<long long> placed;          // the numbers in the order of the file
  std::vector<bool> isPage;               // by number: a dictionary of /Type /Page
  long long catalog = 0, pages = 0, info = 0;
  std::vector<long long> kids;
  size_t firstObject = 0;  // the header ends here

  std::string_view object(long long number) const {
    return number > 0 && static_cast<size_t>(number) < objects.size() ? objects[static_cast<size_t>(number)]
                                                                      : std::string_view();
  }
};

// Reads an unsigned number at data[at], after white space; false when there is none.
bool number(std::string_view data, size_t& at, long long& v) {
  while (at < data.size() && isSpace(data[at])) ++at;
  if (at >= data.size() || data[at] < '0' || data[at] > '9') return false;
  v = 0;
  while (at < data.size() && data[at] >= '0' && data[at] <= '9') v = v * 10 + (data[at++] - '0');
  return true;
}

// The object's body tokens start after "n g obj".
constexpr size_t kBody = 3;

// The object's tokens, after checking that it begins "n 0 obj".
bool lexObject(std::string_view text, long long number, Lexed& lexed) {
  const auto& t = lexed.tokens;
  return !text.empty() && lex(text, lexed) && t.size() >= kBody && t[0].kind == Token::Integer &&
         integer(text, t[0]) == number && t[1].kind == Token::Integer && integer(text, t[1]) == 0 &&
         text.substr(t[2].begin, t[2].end - t[2].begin) == "obj";
}

using Done = std::function<void(size_t)>;

// One part's objects by its cross-reference table, its trailer's root and its page tree's kids in
// order; false with the reason for anything but cairo's plain form.
bool readPart(std::string_view data, Part& p, const Done& done, std::string& error) {
  p.data = data;
  const size_t sx = data.rfind("startxref");
  size_t at = sx == std::string_view::npos ? data.size() : sx + 9;
  long long xref = 0;
  if (!number(data, at, xref) || xref <= 0 || static_cast<size_t>(xref) + 4 > data.size() ||
      data.substr(static_cast<size_t>(xref), 4) != "xref") {
    error = "no cross-reference table";
    return false;
  }
  at = static_cast<size_t>(xref) + 4;
  std::vector<std::pair<size_t, long long>> placed;  // offset, object number
  for (;;) {
    while (at < data.size() && isSpace(data[at])) ++at;
    if (data.substr(at, 7) == "trailer") break;
    long long first = 0, count = 0;
    if (!number(data, at, first) || !number(data, at, count)) {
      error = "a broken cross-reference table";
      return false;
    }
    for (long long k = 0; k < count; ++k) {
      long long offset = 0, generation = 0;
      if (!number(data, at, offset) || !number(data, at, generation)) {
        error = "a broken cross-reference table";
        return false;
      }
      while (at < data.size() && isSpace(data[at])) ++at;
      if (at >= data.size()) {
        error = "a broken cross-reference table";
        return false;
      }
      const char kind = data[at++];
      if (kind != 'n') continue;
      if (generation != 0 || offset <= 0 || offset >= xref) {
        error = "an object outside the file";
        return false;
      }
      placed.push_back({static_cast<size_t>(offset), first + k});
    }
  }
  if (placed.empty()) {
    error = "no objects";
    return false;
  }
  std::sort(placed.begin(), placed.end());
  p.firstObject = placed.front().first;
  long long highest = 0;
  for (const auto& place : placed) highest = std::max(highest, place.second);
  p.objects.assign(static_cast<size_t>(highest) + 1, std::string_view());
  p.isPage.assign(static_cast<size_t>(highest) + 1, false);
  Lexed lexed;
  for (size_t k = 0; k < placed.size(); ++k) {
    const size_t end = k + 1 < placed.size() ? placed[k + 1].first : static_cast<size_t>(xref);
    const std::string_view text = data.substr(placed[k].first, end - placed[k].first);
    if (!lexObject(text, placed[k].second, lexed)) {
      error = "object " + std::to_string(placed[k].second) + " is not where the table places it";
      return false;
    }
    const auto es = entries(text, lexed.tokens, kBody);
    const Entry* type = find(es, "Type");
    const Token* value = type && type->value < lexed.tokens.size() ? &lexed.tokens[type->value] : nullptr;
    p.isPage[static_cast<size_t>(placed[k].second)] =
        value && text.substr(value->begin, value->end - value->begin) == "/Page";
    p.objects[static_cast<size_t>(placed[k].second)] = text;
    p.placed.push_back(placed[k].second);
    if (done) done(placed[k].first);
  }

  // The trailer's catalog and information, the catalog's page tree and its pages.
  Lexed trailer;
  const std::string_view trailerText = data.substr(at + 7);
  const std::string withEnd = std::string(trailerText.substr(0, trailerText.find("startxref"))) + " endobj";
  lex(withEnd, trailer);
  const auto te = entries(withEnd, trailer.tokens, 0);
  auto refOf = [](std::string_view text, const std::vector<Token>& t, const Entry* e) -> long long {
    return e && isRef(text, t, e->value) ? integer(text, t[e->value]) : 0;
  };
  p.catalog = refOf(withEnd, trailer.tokens, find(te, "Root"));
  p.info = refOf(withEnd, trailer.tokens, find(te, "Info"));
  // The dictionary of an object: its text and tokens in `text` and `tokens`, its entries in `out`.
  auto dict = [&](long long number, std::string_view& text, Lexed& tokens, std::vector<Entry>& out) {
    text = p.object(number);
    if (!lexObject(text, number, tokens)) return false;
    out = entries(text, tokens.tokens, kBody);
    return true;
  };
  std::vector<Entry> ce, pe;
  std::string_view catalog, pages;
  Lexed tree;
  if (!dict(p.catalog, catalog, lexed, ce) || ce.size() != 2 || !find(ce, "Type") || !find(ce, "Pages")) {
    error = "a catalog holding more than its pages";
    return false;
  }
  p.pages = refOf(catalog, lexed.tokens, find(ce, "Pages"));
  const bool haveTree = dict(p.pages, pages, tree, pe);
  const Entry* kids = haveTree ? find(pe, "Kids") : nullptr;
  if (!haveTree || pe.size() != 3 || !find(pe, "Type") || !find(pe, "Count") || !kids ||
      tree.tokens[kids->value].kind != Token::OpenArray) {
    error = "a page tree other than one list of pages";
    return false;
  }
  for (size_t i = kids->value + 1; i + 1 < kids->valueEnd; i += 3) {
    if (!isRef(pages, tree.tokens, i)) {
      error = "a page tree other than one list of pages";
      return false;
    }
    const long long kid = integer(pages, tree.tokens[i]);
    if (kid <= 0 || static_cast<size_t>(kid) >= p.isPage.size() || !p.isPage[static_cast<size_t>(kid)]) {
      error = "a page tree other than one list of pages";
      return false;
    }
    p.kids.push_back(kid);
  }
  return true;
}

}  // namespace

// Every part read, its objects renumbered into one file with one page tree in the document's
// order, written piece by piece through `write`, with its own cross-reference table and trailer.
bool Join(const std::vector<std::string_view>& parts, const std::vector<PagePlace>& order,
          const std::function<bool(std::string_view)>& write, std::string& error,
          const std::function<void(size_t, size_t)>& done) {
  std::vector<Part> read(parts.size());
  for (size_t k = 0; k < parts.size(); ++k) {
    const Done partDone = done ? Done([&done, k](size_t before) { done(k, before); }) : Done();
    if (!readPart(parts[k], read[k], partDone, error)) {
      error = "cannot join the pages written in part " + std::to_string(k + 1) + ": " + error;
      return false;
    }
  }
  if (read.empty()) {
    error = "no pages to join";
    return false;
  }
  // Every page once.
  size_t pageCount = 0;
  std::vector<std::vector<bool>> used(read.size());
  for (size_t k = 0; k < read.size(); ++k) {
    used[k].assign(read[k].kids.size(), false);
    pageCount += read[k].kids.size();
  }
  bool ordered = order.size() == pageCount;
  for (const PagePlace& at : order) {
    if (!ordered || at.part >= read.size() || at.index >= used[at.part].size() || used[at.part][at.index]) {
      ordered = false;
      break;
    }
    used[at.part][at.index] = true;
  }
  if (!ordered) {
    error = "the order of the pages does not name each page once";
    return false;
  }

  // New numbers: 1 the page tree, then the parts' objects (0: left out), the information and the
  // catalog.
  std::vector<std::vector<long long>> renumber(read.size());
  long long next = 2;
  for (size_t k = 0; k < read.size(); ++k) {
    renumber[k].assign(read[k].objects.size(), 0);
    for (long long number : read[k].placed)
      if (number != read[k].catalog && number != read[k].pages && number != read[k].info)
        renumber[k][static_cast<size_t>(number)] = next++;
  }
  const long long info = read[0].info ? next++ : 0;
  const long long catalog = next++;
  std::vector<long long> offsets(static_cast<size_t>(next), 0);

  std::string out;
  size_t written = 0;
  bool failed = false;
  auto flush = [&](bool always) {
    if (failed || (!always && out.size() < (1u << 20))) return;
    if (!out.empty() && !write(out)) failed = true;
    written += out.size();
    out.clear();
  };
  auto begin = [&](long long number) {
    offsets[static_cast<size_t>(number)] = static_cast<long long>(written + out.size());
    out += std::to_string(number);
    out += " 0 obj\n";
  };
  // An object of part k under its new number, its references renumbered.
  Lexed lexed;
  auto copy = [&](size_t k, long long old) -> bool {
    const std::string_view text = read[k].object(old);
    lexObject(text, old, lexed);  // read once before
    begin(renumber[k][static_cast<size_t>(old)]);
    const auto& t = lexed.tokens;
    size_t from = t.size() > kBody ? t[kBody].begin : lexed.rest;
    for (size_t i = kBody; i < t.size(); ++i) {
      if (!isRef(text, t, i)) continue;
      const long long target = integer(text, t[i]);
      long long to = target == read[k].pages ? 1 : 0;
      if (!to && target > 0 && static_cast<size_t>(target) < renumber[k].size())
        to = renumber[k][static_cast<size_t>(target)];
      if (!to) {
        error = "object " + std::to_string(old) + " of part " + std::to_string(k + 1) + " refers to object " +
                std::to_string(target) + ", which the part does not hold";
        return false;
      }
      out.append(text.substr(from, t[i].begin - from));
      out += std::to_string(to);
      from = t[i].end;
      i += 2;
    }
    out.append(text.substr(from));
    if (!out.empty() && out.back() != '\n') out += '\n';
    flush(false);
    return true;
  };

  out.append(parts[0].substr(0, read[0].firstObject));
  for (size_t k = 0; k < read.size() && !failed; ++k) {
    for (long long number : read[k].placed) {
      if (renumber[k][static_cast<size_t>(number)] && !copy(k, number)) return false;
      if (done) done(k, static_cast<size_t>(read[k].object(number).data() - parts[k].data()));
    }
  }
  begin(1);
  out += "<< /Type /Pages\n   /Kids [";
  for (const PagePlace& at : order) {
    out += ' ';
    out += std::to_string(renumber[at.part][static_cast<size_t>(read[at.part].kids[at.index])]);
    out += " 0 R";
  }
  out += " ]\n   /Count " + std::to_string(order.size()) + "\n>>\nendobj\n";
  if (info) {
    // The first part's information (its producer and date) holds no references.
    const std::string_view text = read[0].object(read[0].info);
    if (!lexObject(text, read[0].info, lexed)) {
      error = "cannot join the pages written in part 1: no document information";
      return false;
    }
    begin(info);
    out.append(text.substr(lexed.tokens.size() > kBody ? lexed.tokens[kBody].begin : lexed.rest));
    if (out.back() != '\n') out += '\n';
  }
  begin(catalog);
  out += "<< /Type /Catalog\n   /Pages 1 0 R\n>>\nendobj\n";
  const size_t xref = written + out.size();
  out += "xref\n0 " + std::to_string(next) + "\n0000000000 65535 f \n";
  char entry[32];
  for (long long number = 1; number < next; ++number) {
    std::snprintf(entry, sizeof entry, "%010lld 00000 n \n", offsets[static_cast<size_t>(number)]);
    out += entry;
  }
  out += "trailer\n<< /Size " + std::to_string(next) + "\n   /Root " + std::to_string(catalog) + " 0 R\n";
  if (info) out += "   /Info " + std::to_string(info) + " 0 R\n";
  out += ">>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
  flush(true);
  if (failed) {
    error = "the joined file could not be written";
    return false;
  }
  return true;
}

}  // namespace draw2d::pdfjoin

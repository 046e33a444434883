// Wildcard matching of block and family names. Patterns come from data
// files and from the user, so they are matched directly, never turned into
// regular expressions.
#include <vector>

#include "netcommon/TecUtils.h"

namespace {

struct Token {
  enum Kind { kLiteral, kAnyOne, kAnyRun, kDigit, kSet } kind = kLiteral;
  wchar_t ch = 0;
  bool negated = false;
  std::vector<std::pair<wchar_t, wchar_t>> ranges;  // of a set

  bool Matches(wchar_t c) const {
    switch (kind) {
      case kLiteral: return c == ch;
      case kAnyOne: return true;
      case kDigit: return c >= L'0' && c <= L'9';
      case kSet: {
        bool in = false;
        for (const auto& [lo, hi] : ranges) in = in || (c >= lo && c <= hi);
        return in != negated;
      }
      case kAnyRun: return false;
    }
    return false;
  }
};

// False for a malformed pattern (a set without its closing bracket, or an
// empty set).
bool Tokenize(const CString& pattern, std::vector<Token>& tokens) {
  const int n = pattern.GetLength();
  for (int i = 0; i < n; ++i) {
    const wchar_t c = pattern[i];
    Token t;
    if (c == L'*') {
      if (!tokens.empty() && tokens.back().kind == Token::kAnyRun) continue;
      t.kind = Token::kAnyRun;
    } else if (c == L'?') {
      t.kind = Token::kAnyOne;
    } else if (c == L'#') {
      t.kind = Token::kDigit;
    } else if (c == L'[') {
      t.kind = Token::kSet;
      int j = i + 1;
      if (j < n && (pattern[j] == L'!' || pattern[j] == L'^')) t.negated = true, ++j;
      bool closed = false;
      for (; j < n; ++j) {
        if (pattern[j] == L']' && !t.ranges.empty()) {
          closed = true;
          break;
        }
        wchar_t lo = pattern[j], hi = lo;
        if (j + 2 < n && pattern[j + 1] == L'-' && pattern[j + 2] != L']') {
          hi = pattern[j + 2];
          j += 2;
        }
        if (hi < lo) return false;
        t.ranges.emplace_back(lo, hi);
      }
      if (!closed) return false;
      i = j;
    } else {
      t.ch = c;
    }
    tokens.push_back(std::move(t));
  }
  return true;
}

// Whole-name match; a run wildcard backtracks to its last position only,
// so the work stays proportional to name length times pattern length.
bool MatchTokens(const std::vector<Token>& tokens, const CString& name) {
  const size_t n = static_cast<size_t>(name.GetLength());
  size_t t = 0, s = 0;
  size_t starToken = SIZE_MAX, starName = 0;
  while (s < n) {
    if (t < tokens.size() && tokens[t].kind == Token::kAnyRun) {
      starToken = t++;
      starName = s;
    } else if (t < tokens.size() && tokens[t].Matches(name[static_cast<int>(s)])) {
      ++t;
      ++s;
    } else if (starToken != SIZE_MAX) {
      t = starToken + 1;
      s = ++starName;
    } else {
      return false;
    }
  }
  while (t < tokens.size() && tokens[t].kind == Token::kAnyRun) ++t;
  return t == tokens.size();
}

}  // namespace

bool MatchNamePatterns(const CString& name, const CString& patterns) {
  if (name.IsEmpty()) return false;
  CString upperName = name;
  upperName.MakeUpper();
  // One pass over the list: the name is upper-cased once, each field cut once.
  const int length = patterns.GetLength();
  for (int start = 0; start < length;) {
    int comma = patterns.Find(L',', start);
    if (comma < 0) comma = length;
    if (comma == start) return false;  // an empty field ends the list
    CString pattern = patterns.Mid(start, comma - start);
    pattern.MakeUpper();
    std::vector<Token> tokens;
    if (Tokenize(pattern, tokens) && MatchTokens(tokens, upperName)) return true;
    start = comma + 1;
  }
  return false;
}

bool NamePatternsValid(const CString& patterns) {
  const int length = patterns.GetLength();
  for (int start = 0; start < length;) {
    int comma = patterns.Find(L',', start);
    if (comma < 0) comma = length;
    CString pattern = patterns.Mid(start, comma - start);
    pattern.MakeUpper();
    std::vector<Token> tokens;
    if (!Tokenize(pattern, tokens)) return false;
    start = comma + 1;
  }
  return true;
}

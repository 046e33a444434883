// The run-time class registry (by name and DXF name), kind-of tests, and
// wildcard matching with work bounded by the lengths of text and pattern.
#include "arx/rx.h"

#include <cwchar>
#include <cwctype>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "strutil.h"

namespace {

struct ClassRegistry {
  std::mutex mutex;
  std::map<std::wstring, AcRxClass*> byName;
  std::map<std::wstring, AcRxClass*> byDxfName;
  std::vector<AcRxClass*> all;
};

ClassRegistry& registry() {
  static ClassRegistry* r = new ClassRegistry;  // lives for the process
  return *r;
}

}  // namespace

AcRxClass::AcRxClass(const wchar_t* name, AcRxClass* parent, AcRxPseudoConstructor ctor, const wchar_t* dxfName,
                     const wchar_t* appName, int proxyFlags, bool custom)
    : m_name(name ? name : L""),
      m_dxfName(dxfName ? dxfName : L""),
      m_appName(appName ? appName : L""),
      m_parent(parent),
      m_ctor(ctor),
      m_proxyFlags(proxyFlags),
      m_custom(custom) {}

bool AcRxClass::isDerivedFrom(const AcRxClass* other) const {
  for (const AcRxClass* c = this; c; c = c->m_parent)
    if (c == other) return true;
  return false;
}

void acrxRegisterClass(AcRxClass* cls) {
  auto& r = registry();
  std::lock_guard<std::mutex> lock(r.mutex);
  r.byName[cls->name()] = cls;
  if (*cls->dxfName()) r.byDxfName[cls->dxfName()] = cls;
  r.all.push_back(cls);
}

AcRxClass* acrxFindClass(const wchar_t* name) {
  auto& r = registry();
  std::lock_guard<std::mutex> lock(r.mutex);
  auto it = r.byName.find(name ? name : L"");
  return it == r.byName.end() ? nullptr : it->second;
}

AcRxClass* acrxFindClassByDxfName(const wchar_t* dxfName) {
  auto& r = registry();
  std::lock_guard<std::mutex> lock(r.mutex);
  auto it = r.byDxfName.find(dxfName ? dxfName : L"");
  return it == r.byDxfName.end() ? nullptr : it->second;
}

std::vector<AcRxClass*> acrxAllClasses() {
  auto& r = registry();
  std::lock_guard<std::mutex> lock(r.mutex);
  return r.all;
}

AcRxClass* AcRxObject::desc() {
  static AcRxClass* cls = [] {
    auto* c = new AcRxClass(L"AcRxObject", nullptr, nullptr, L"");
    acrxRegisterClass(c);
    return c;
  }();
  return cls;
}

AcRxClass* AcRxObject::isA() const { return desc(); }

// ---- wildcard matching ----

namespace {

bool isAlpha(wchar_t c) { return std::iswalpha(c) != 0 || (c >= 0xC0 && c <= 0x24F && c != 0xD7 && c != 0xF7); }
bool isDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }

// One position of a pattern alternative.
struct WcToken {
  enum Kind { kStar, kAny, kDigit, kAlpha, kOther, kSet, kChar } kind = kChar;
  wchar_t ch = 0;
  bool negate = false;
  std::vector<std::pair<wchar_t, wchar_t>> ranges;
};

wchar_t fold(wchar_t c, bool ic) { return ic ? arxi::upper(c) : c; }

bool tokenMatches(const WcToken& t, wchar_t c, bool ic) {
  switch (t.kind) {
    case WcToken::kAny: return true;
    case WcToken::kDigit: return isDigit(c);
    case WcToken::kAlpha: return isAlpha(c);
    case WcToken::kOther: return !isAlpha(c) && !isDigit(c);
    case WcToken::kChar: return fold(c, ic) == t.ch;
    case WcToken::kSet: {
      wchar_t u = fold(c, ic);
      bool found = false;
      for (const auto& [lo, hi] : t.ranges)
        if (u >= lo && u <= hi) found = true;
      return found != t.negate;
    }
    case WcToken::kStar: break;
  }
  return false;
}

// The tokens of the alternative [p, pend); runs of stars become one.
std::vector<WcToken> tokenize(const wchar_t* p, const wchar_t* pend, bool ic) {
  std::vector<WcToken> tokens;
  while (p < pend) {
    WcToken t;
    switch (*p) {
      case L'*':
        if (tokens.empty() || tokens.back().kind != WcToken::kStar) {
          t.kind = WcToken::kStar;
          tokens.push_back(t);
        }
        ++p;
        continue;
      case L'?': t.kind = WcToken::kAny; break;
      case L'#': t.kind = WcToken::kDigit; break;
      case L'@': t.kind = WcToken::kAlpha; break;
      case L'.': t.kind = WcToken::kOther; break;
      case L'`':
        if (p + 1 < pend) ++p;
        t.ch = fold(*p, ic);
        break;
      case L'[': {
        t.kind = WcToken::kSet;
        const wchar_t* q = p + 1;
        if (q < pend && *q == L'~') {
          t.negate = true;
          ++q;
        }
        bool first = true;
        while (q < pend && (first || *q != L']')) {
          wchar_t lo = *q;
          if (lo == L'`' && q + 1 < pend) lo = *++q;
          if (q + 2 < pend && q[1] == L'-' && q[2] != L']') {
            t.ranges.emplace_back(fold(lo, ic), fold(q[2], ic));
            q += 3;
          } else {
            t.ranges.emplace_back(fold(lo, ic), fold(lo, ic));
            ++q;
          }
          first = false;
        }
        p = q < pend ? q + 1 : q;  // after ']'
        tokens.push_back(std::move(t));
        continue;
      }
      default: t.ch = fold(*p, ic); break;
    }
    tokens.push_back(std::move(t));
    ++p;
  }
  return tokens;
}

// Greedy match with one back-tracking point (the last star): each step
// advances the text or the star's start, so the work is bounded by the
// product of the two lengths, whatever the pattern.
bool matchTokens(const wchar_t* s, const std::vector<WcToken>& tokens, bool ic) {
  const size_t n = std::wcslen(s);
  size_t si = 0, ti = 0, starTi = std::wstring::npos, starSi = 0;
  while (si < n) {
    if (ti < tokens.size() && tokens[ti].kind == WcToken::kStar) {
      starTi = ti++;
      starSi = si;
    } else if (ti < tokens.size() && tokenMatches(tokens[ti], s[si], ic)) {
      ++ti;
      ++si;
    } else if (starTi != std::wstring::npos) {
      ti = starTi + 1;
      si = ++starSi;
    } else {
      return false;
    }
  }
  while (ti < tokens.size() && tokens[ti].kind == WcToken::kStar) ++ti;
  return ti == tokens.size();
}

// An alternative without wild cards (a layer's or block's name) matches its text alone: compared
// as it stands, without tokens built for every text it is tried on.
bool literal(const wchar_t* p, const wchar_t* pend) {
  for (; p < pend; ++p)
    if (std::wcschr(L"*?#@.`[", *p)) return false;
  return true;
}

bool equalsLiteral(const wchar_t* s, const wchar_t* p, const wchar_t* pend, bool ic) {
  for (; p < pend; ++p, ++s)
    if (!*s || fold(*s, ic) != fold(*p, ic)) return false;
  return !*s;
}

// The tokens of an alternative, kept for the last few alternatives of this thread: a filter tries
// the same pattern on every entity of a drawing.
const std::vector<WcToken>& tokensOf(const wchar_t* p, const wchar_t* pend, bool ic) {
  struct Kept {
    std::wstring text;
    bool ic = false;
    std::vector<WcToken> tokens;
  };
  constexpr size_t kKept = 8;
  thread_local Kept kept[kKept];
  thread_local size_t next = 0;
  const std::wstring_view text(p, static_cast<size_t>(pend - p));
  for (const Kept& k : kept)
    if (k.ic == ic && k.text == text && !k.text.empty()) return k.tokens;
  Kept& k = kept[next];
  next = (next + 1) % kKept;
  k.text.assign(text);
  k.ic = ic;
  k.tokens = tokenize(p, pend, ic);
  return k.tokens;
}

}  // namespace

bool acutWcMatchEx(const wchar_t* string, const wchar_t* pattern, bool ignoreCase) {
  if (!string || !pattern) return false;
  const wchar_t* p = pattern;
  while (true) {
    // One alternative runs up to an unquoted ',' outside a set.
    const wchar_t* q = p;
    int depth = 0;
    while (*q) {
      if (*q == L'`' && q[1]) {
        q += 2;
        continue;
      }
      if (*q == L'[')
        depth = 1;
      else if (*q == L']')
        depth = 0;
      else if (*q == L',' && depth == 0)
        break;
      ++q;
    }
    bool negate = (*p == L'~');
    const wchar_t* start = negate ? p + 1 : p;
    bool m = literal(start, q) ? equalsLiteral(string, start, q, ignoreCase)
                               : matchTokens(string, tokensOf(start, q, ignoreCase), ignoreCase);
    if (negate ? !m : m) return true;
    if (!*q) return false;
    p = q + 1;
  }
}

bool acutWcMatch(const wchar_t* string, const wchar_t* pattern) { return acutWcMatchEx(string, pattern, false); }

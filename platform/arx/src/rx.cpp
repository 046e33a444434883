#include "arx/rx.h"

#include <cwctype>
#include <map>
#include <mutex>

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
    : m_name(name ? name : L""), m_dxfName(dxfName ? dxfName : L""), m_appName(appName ? appName : L""),
      m_parent(parent), m_ctor(ctor), m_proxyFlags(proxyFlags), m_custom(custom) {}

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

bool charEq(wchar_t a, wchar_t b, bool ic) { return ic ? arxi::upper(a) == arxi::upper(b) : a == b; }

// Matches one set "[...]" at p (p points after '['); sets end to after ']'.
bool matchSet(const wchar_t* p, wchar_t c, bool ic, const wchar_t*& end) {
    bool negate = false;
    if (*p == L'~') { negate = true; ++p; }
    bool found = false;
    bool first = true;
    while (*p && (first || *p != L']')) {
        wchar_t lo = *p;
        if (lo == L'`' && p[1]) lo = *++p;
        if (p[1] == L'-' && p[2] && p[2] != L']') {
            wchar_t hi = p[2];
            wchar_t cc = ic ? arxi::upper(c) : c;
            wchar_t l2 = ic ? arxi::upper(lo) : lo, h2 = ic ? arxi::upper(hi) : hi;
            if (cc >= l2 && cc <= h2) found = true;
            p += 3;
        } else {
            if (charEq(c, lo, ic)) found = true;
            ++p;
        }
        first = false;
    }
    end = (*p == L']') ? p + 1 : p;
    return found != negate;
}

bool matchOne(const wchar_t* s, const wchar_t* p, const wchar_t* pend, bool ic) {
    while (p < pend) {
        wchar_t pc = *p;
        if (pc == L'*') {
            while (p < pend && *p == L'*') ++p;
            if (p == pend) return true;
            for (const wchar_t* t = s;; ++t) {
                if (matchOne(t, p, pend, ic)) return true;
                if (!*t) return false;
            }
        }
        if (!*s) return false;
        switch (pc) {
        case L'?': break;
        case L'#': if (!isDigit(*s)) return false; break;
        case L'@': if (!isAlpha(*s)) return false; break;
        case L'.': if (isAlpha(*s) || isDigit(*s)) return false; break;
        case L'[': {
            const wchar_t* e = nullptr;
            if (!matchSet(p + 1, *s, ic, e)) return false;
            p = e;
            ++s;
            continue;
        }
        case L'`':
            if (p + 1 < pend) ++p;
            if (!charEq(*s, *p, ic)) return false;
            break;
        default:
            if (!charEq(*s, pc, ic)) return false;
        }
        ++p;
        ++s;
    }
    return *s == 0;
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
            if (*q == L'`' && q[1]) { q += 2; continue; }
            if (*q == L'[') depth = 1;
            else if (*q == L']') depth = 0;
            else if (*q == L',' && depth == 0) break;
            ++q;
        }
        bool negate = (*p == L'~');
        const wchar_t* start = negate ? p + 1 : p;
        bool m = matchOne(string, start, q, ignoreCase);
        if (negate ? !m : m) return true;
        if (!*q) return false;
        p = q + 1;
    }
}

bool acutWcMatch(const wchar_t* string, const wchar_t* pattern) {
    return acutWcMatchEx(string, pattern, false);
}

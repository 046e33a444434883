// Component type codes by type name: the beginning of the name, case
// ignored, against a fixed list of prefixes.
#include "potablenet/TypeCodes.h"

namespace {

struct TypePrefix {
  const wchar_t* prefix;
  int compared;  // characters compared; beyond the prefix's end the name must end too
  int code;
};

// In the order of comparison.
const TypePrefix kPrefixes[] = {
    {L"Haus", 4, 100},
    {L"Druc", 4, 101},
    {L"Ventu", 5, 123},
    {L"Stra", 4, 102},
    {L"Pump", 4, 103},
    {L"Form", 4, 104},
    {L"T-St", 4, 105},
    {L"Vert", 4, 106},
    {L"Verb", 4, 107},
    {L"Ausl", 4, 107},
    {L"Eing", 4, 108},
    {L"Ausg", 4, 109},
    {L"Wass", 4, 110},
    {L"Absc", 4, 111},
    {L"Misc", 4, 117},
    {L"Z\u00e4hl", 4, 112},
    {L"Enth", 4, 115},
    {L"Dosi", 4, 116},
    {L"Dose", 4, 113},
    {L"Hydr", 4, 118},
    {L"vxFilter", 9, 114},
    {L"vxSysTrenner", 13, 119},
    {L"vxRueckfluss", 13, 120},
    {L"vxAbsperrVentil", 16, 121},
    {L"vxAusdehnungsgefaess", 16, 122},
    {L"vxCooler", 9, 125},
    {L"vxRad", 6, 126},
    {L"Artikel", 4, 127},
};

// Lower case of ASCII and Latin-1 letters.
wchar_t Lower(wchar_t c) {
  if (c >= L'A' && c <= L'Z') return static_cast<wchar_t>(c + 32);
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return static_cast<wchar_t>(c + 32);
  return c;
}

// Compares at most `n` characters, the end of a text counting as one.
bool SameStart(const CString& name, const wchar_t* prefix, int n) {
  const int length = name.GetLength();
  for (int i = 0; i < n; ++i) {
    const wchar_t a = i < length ? name[i] : L'\0';
    const wchar_t b = prefix[i];
    if (Lower(a) != Lower(b)) return false;
    if (b == L'\0') return true;
  }
  return true;
}

}  // namespace

int GetBauteilTypeFromName(const CString& name) {
  if (name.IsEmpty()) return 0;
  for (const TypePrefix& p : kPrefixes)
    if (SameStart(name, p.prefix, p.compared)) return p.code;
  return 0;
}

// Pipe-type names by calculation standard.
#include "potablenet/PipeTypeTexts.h"

#include "ModuleText.h"
#include "potablenet/C1988Config.h"

namespace {

// Maps a pipe-type code and a calculation standard to a translated short name through one table
// with two naming columns. The overload without a standard takes it from the module settings.
struct LeitungstypRow {
  int code;
  const wchar_t* older;    // standards 0, 1, 2, 5
  const wchar_t* current;  // standards 3, 4, 6 to 9
};

// Codes 33 and 34 share their texts with 1 and 2, so a text cannot be turned back into a code.
constexpr LeitungstypRow kLeitungstypen[] = {
    {1, L"@Leitungstyp@TWK", L"@Leitungstyp@PWC"},  {2, L"@Leitungstyp@TWW", L"@Leitungstyp@PWH"},
    {3, L"@Leitungstyp@TWM", L"@Leitungstyp@PWM"},  {8, L"@Leitungstyp@TWZ", L"@Leitungstyp@PWH-C"},
    {32, L"@Leitungstyp@TWR", L"@Leitungstyp@R"},   {33, L"@Leitungstyp@TWK", L"@Leitungstyp@PWC"},
    {34, L"@Leitungstyp@TWW", L"@Leitungstyp@PWH"}, {64, L"@Leitungstyp@TWZK", L"@Leitungstyp@PWC-C"},
};

}  // namespace

CString GetLeitungstypText(int code, int standard) {
  if (standard < 0 || standard > 9) return CString();
  // Code 8 selects the key ending in "TWZ" for standard 5 and "PWH-C" for standard 3. An unknown
  // code or a standard outside 0 to 9 gives an empty string.
  const bool older = standard <= 2 || standard == 5;
  for (const LeitungstypRow& row : kLeitungstypen)
    if (row.code == code) return Translate(older ? row.older : row.current);
  return CString();
}

CString GetLeitungstypText(int code) {
  const C1988Config* c = GetModuleSettings();
  return c ? GetLeitungstypText(code, c->calculationStandard) : CString();
}

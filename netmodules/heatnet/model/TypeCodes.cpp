// The heating type codes by the first letters of a name, and the framework's hook over them.
#include "heatnet/TypeCodes.h"

namespace {

struct Prefix {
  const wchar_t* text;
  int length;
  int code;
};

// Tested in this order; the first match wins ("Verbr" compares four letters).
constexpr Prefix kPrefixes[] = {
    {L"Kess", 4, HZ_ERZEUGER},
    {L"Verbr", 4, HZ_HEIZKOERPER},
    {L"Vent", 4, HZ_ABSPERRARMATUR},
    {L"Pump", 4, HZ_PUMPE},
    {L"T-St", 4, HZ_TSTUECK},
    {L"KreuzTSt", 8, HZ_TSTUECKKREUZ},
    {L"Form", 4, HZ_FORMSTUECK},
    {L"Eing", 4, HZ_STRANGEINGANG},
    {L"Ausg", 4, HZ_STRANGAUSGANG},
    {L"Stra", 4, HZ_STRANGARMATUR},
    {L"Durchfl", 7, HZ_DURCHFLUSSREGLER},
    {L"Drossel", 7, HZ_DROSSELARMATUR},
    {L"Rege", 4, HZ_ZWEIWEGEARMATUR},
    {L"Vert", 4, HZ_ANBINDEVERTEILER},
    {L"Misc", 4, HZ_DREIWEGEARMATUR},
    {L"Diff", 4, HZ_DIFFDRUCKREGLER},
    {L"Enthalpiet", 10, HZ_ENTHALPIEUEBERTRAGER},
    {L"Wohnungsst", 10, HZ_FLATSTATION},
    {L"Abschluss", 9, HZ_ENDBAUTEIL},
};

}  // namespace

int HzTypeCodeFromName(const CString& name) {
  for (const Prefix& p : kPrefixes)
    if (name.GetLength() >= p.length && name.Left(p.length).CompareNoCase(CString(p.text).Left(p.length)) == 0)
      return p.code;
  return 0;
}

int GetBauteilTypeFromName(const CString& name) { return HzTypeCodeFromName(name); }

int HzTecTypeFlag(int type, const CString& value) {
  if (type == HZ_DREIWEGEARMATUR) return value.Find(L"abzweig") >= 0 ? 1 : 0;
  if (type == HZ_DIFFDRUCKREGLER) return value.Find(L"geber") >= 0 ? 1 : 0;
  return -1;
}

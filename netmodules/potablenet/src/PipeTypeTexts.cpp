// Pipe-type names by calculation standard and small helpers of the commands.
#include "potablenet/NetworkHelpers.h"

#include <algorithm>

#include <matdb/matdb.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>

#include "ModuleText.h"
#include "netmodel/vxNetBauteil.h"
#include "potablenet/C1988Config.h"

namespace {

constexpr double kZeroCelsius = 273.15;  // K

struct LeitungstypRow {
  int code;
  const wchar_t* older;    // standards 0, 1, 2, 5
  const wchar_t* current;  // standards 3, 4, 6 to 9
};

constexpr LeitungstypRow kLeitungstypen[] = {
    {1, L"@Leitungstyp@TWK", L"@Leitungstyp@PWC"},  {2, L"@Leitungstyp@TWW", L"@Leitungstyp@PWH"},
    {3, L"@Leitungstyp@TWM", L"@Leitungstyp@PWM"},  {8, L"@Leitungstyp@TWZ", L"@Leitungstyp@PWH-C"},
    {32, L"@Leitungstyp@TWR", L"@Leitungstyp@R"},   {33, L"@Leitungstyp@TWK", L"@Leitungstyp@PWC"},
    {34, L"@Leitungstyp@TWW", L"@Leitungstyp@PWH"}, {64, L"@Leitungstyp@TWZK", L"@Leitungstyp@PWC-C"},
};

}  // namespace

CString GetLeitungstypText(int code, int standard) {
  if (standard < 0 || standard > 9) return CString();
  const bool older = standard <= 2 || standard == 5;
  for (const LeitungstypRow& row : kLeitungstypen)
    if (row.code == code) return Translate(older ? row.older : row.current);
  return CString();
}

CString GetLeitungstypText(int code) {
  const C1988Config* c = GetModuleSettings();
  return c ? GetLeitungstypText(code, c->calculationStandard) : CString();
}

bool SelectComponentsByWindow(CStringArray& handles, const CStringList& layers) {
  CADWrapper* cad = CadInterface::Get();
  if (!cad) return false;
  cad->printMessage(Translate(L"Bauteile mit Fenster wählen:"));
  return cad->selectObjectsOnLayers(CString(), handles, layers, CString());
}

bool SelectComponentsWithPrompt(CStringArray& handles, const CStringList& layers) {
  CADWrapper* cad = CadInterface::Get();
  return cad && cad->selectObjectsOnLayers(CString(), handles, layers, Translate(L"Bauteile mit Fenster wählen:"));
}

vxNetBauteil* FindAdjacentPipe(vxNetBauteil* component) {
  if (!component) return nullptr;
  if (component->isRohr()) return component;
  if (component->getConnectedCount() > 3) return nullptr;
  // The neighbour on the first connected connection.
  vxNetBauteil* previous = component;
  vxNetBauteil* next = nullptr;
  for (int i = 0; i < component->getAnschlussCount() && !next; ++i) component->getConnectedBauteil(i, next);
  // A chain can close on itself: never more steps than components it could pass.
  for (int steps = 0; next && !next->isRohr() && steps < 100000; ++steps) {
    if (next->getConnectedCount() > 3) return nullptr;
    vxNetBauteil* after = nullptr;
    if (!next->getOtherConnected(previous, after)) return nullptr;
    previous = next;
    next = after;
  }
  return next && next->isRohr() ? next : nullptr;
}

bool ReadArticleConnections(const CString& catalogue, MATHANDLE article, int32_t& first, int32_t& second) {
  first = second = 0;
  if (matdbSelectCatalog(catalogue) != MATDB_OK) return false;
  MATHANDLE table = 0;
  if (matdbFindNode(0, L"Anschluesse", table) != MATDB_OK || !table) return false;
  if (matdbReadCellInt(first, table, article, 0, 0) != MATDB_OK) first = 0;
  if (matdbReadCellInt(second, table, article, 0, 1) != MATDB_OK) second = 0;
  if (first == 0) first = second;
  if (second == 0) second = first;
  return first != 0;
}

double ScaleByRatio(double a, double b, double c) { return a > 0 && b > 0 && c > 0 ? a * c / b : 0.0; }

double ScaleByCelsiusRatio(double value, double t1, double t2) {
  if (!(value > 0 && t1 > 0 && t2 > 0)) return 0.0;
  return value * (t1 - kZeroCelsius) / (t2 - kZeroCelsius);
}

int MoveZerosToEnd(int32_t* values, int count) {
  if (!values || count < 2) return 0;
  std::stable_partition(values, values + count, [](int32_t v) { return v != 0; });
  return count - 1;
}

// Reference zeta values: the defaults, the material design tables of the material database by
// code, and the lookup by DN and second DN.
#include "drainnet/CZetaReferenz.h"

#include <limits>

#include <PipeTab/DimTab.h>
#include <matdb/matdb.h>

#include "drainnet/C12056Config.h"
#include "drainnet/DrainModule.h"

namespace {

struct DefaultRow {
  const wchar_t* code;
  float value;
};

// The built-in values: each list holds one entry of DN 1, so it applies to every DN.
constexpr DefaultRow kDefaults[] = {
    {L"TVA45", 0.6f}, {L"TVD45", 0.3f}, {L"DIF", 0.3f}, {L"RED", 0.3f}, {L"W11", 0.1f}, {L"W15", 0.1f}, {L"W22", 0.2f},
    {L"W30", 0.3f},   {L"W45", 0.4f},   {L"W70", 0.6f}, {L"W90", 0.8f}, {L"TRS", 1.5f}, {L"ABL", 1.0f},
};

// The codes read from the material tables: the defaults without "W70".
constexpr const wchar_t* kMaterialCodes[] = {L"TVA45", L"TVD45", L"DIF", L"RED", L"W11", L"W15",
                                             L"W22",   L"W30",   L"W45", L"W90", L"TRS", L"ABL"};

const ZETA* EntryFor(const ZetaList& list, int32_t dn) {
  if (list.empty()) return nullptr;
  const int16_t wanted = static_cast<int16_t>(dn);
  for (const auto& entry : list)
    if (entry->DN >= wanted) return entry.get();
  return list.back().get();
}

// A cell of the form DN and value: the DN as its integer part, the value as its number part.
bool ReadZetaCell(MATHANDLE table, MATHANDLE row, int column, int16_t& dn, float& value) {
  int32_t n = 0;
  double v = 0.0;
  if (matdbReadCellInt(n, table, row, 0, column) != MATDB_OK ||
      matdbReadCellDouble(v, table, row, 1, column) != MATDB_OK)
    return false;
  if (n < std::numeric_limits<int16_t>::min() || n > std::numeric_limits<int16_t>::max()) return false;
  if (!(v == v) || v > std::numeric_limits<float>::max() || v < -std::numeric_limits<float>::max()) return false;
  dn = static_cast<int16_t>(n);
  value = static_cast<float>(v);
  return true;
}

std::unique_ptr<CZetaReferenz>& Holder() {
  static std::unique_ptr<CZetaReferenz> holder;
  return holder;
}

}  // namespace

bool LookupZeta(const ZetaList& list, int32_t dn1, int32_t dn2, double& value) {
  value = 0.0;
  const ZETA* entry = EntryFor(list, dn1);
  if (!entry) return false;
  if (const auto* red = dynamic_cast<const ZETA_RED*>(entry); red && dn2 >= 1)
    if (const ZETA* second = EntryFor(red->byDn2, dn2)) entry = second;
  value = entry->value;
  return true;
}

void CZetaReferenz::loadDefaults() {
  m_defaults.clear();
  for (const DefaultRow& row : kDefaults) m_defaults[row.code].push_back(std::make_unique<ZETA>(1, row.value));
}

CZetaReferenz::ZetaMap CZetaReferenz::loadMaterialTables(const CString& materialReference) {
  ZetaMap map;
  if (materialReference.IsEmpty()) return map;
  if (m_codes.IsEmpty())
    for (const wchar_t* code : kMaterialCodes) m_codes.Add(code);
  MATHANDLE reference = 0;
  const bool haveReference = matdbFindNode(0, materialReference, reference) == MATDB_OK && reference;
  for (INT_PTR k = 0; k < m_codes.GetSize(); ++k) {
    ZetaList& list = map[m_codes[k]];
    MATHANDLE table = 0;
    if (!haveReference || matdbFindNode(reference, m_codes[k], table) != MATDB_OK || !table) continue;
    const int columns = matdbGetColumnCount(table);
    MATHANDLE row = 0;
    for (int r = matdbGetFirstRow(table, row); r == MATDB_OK; r = matdbGetNextRow(table, row, row)) {
      int16_t dn = 0, dn2 = 0;
      float value = 0.0f, value2 = 0.0f;
      if (!ReadZetaCell(table, row, 0, dn, value)) continue;
      if (columns > 1 && ReadZetaCell(table, row, 1, dn2, value2)) {
        auto red = std::make_unique<ZETA_RED>(dn, value);
        for (int c = 1; c < columns && ReadZetaCell(table, row, c, dn2, value2); ++c)
          red->byDn2.push_back(std::make_unique<ZETA>(dn2, value2));
        list.push_back(std::move(red));
      } else {
        list.push_back(std::make_unique<ZETA>(dn, value));
      }
    }
  }
  return map;
}

bool CZetaReferenz::findInMap(const ZetaMap& map, const CString& code, int32_t dn1, int32_t dn2, double& value) {
  const auto it = map.find(code);
  if (it == map.end()) return false;
  return LookupZeta(it->second, dn1, dn2, value);
}

bool CZetaReferenz::getZeta(const DimTabClass* pipeSystem, const CString& code, CZetaWert& zeta, int32_t dn1,
                            int32_t dn2) {
  return getZeta(pipeSystem ? pipeSystem->m_sRefTab1 : CString(), code, zeta, dn1, dn2);
}

bool CZetaReferenz::getZeta(const CString& materialReference, const CString& code, CZetaWert& zeta, int32_t dn1,
                            int32_t dn2) {
  zeta.determined = 0.0;
  if (!zeta.isEingegeben()) zeta.source = CZetaWert::kUnset;
  double value = 0.0;
  const C12056Config* config = GetAwConfig();
  if (config && config->manufacturerZeta != 0 && !materialReference.IsEmpty()) {
    auto it = m_materials.find(materialReference);
    if (it == m_materials.end())
      it = m_materials.emplace(materialReference, loadMaterialTables(materialReference)).first;
    if (findInMap(it->second, code, dn1, dn2, value)) {
      zeta.determined = value;
      if (zeta.source != CZetaWert::kEntered) zeta.source = CZetaWert::kMaterial;
      return true;
    }
  }
  if (m_defaults.empty()) loadDefaults();
  if (!findInMap(m_defaults, code, dn1, dn2, value)) return false;
  zeta.determined = value;
  if (zeta.source != CZetaWert::kEntered) zeta.source = CZetaWert::kReference;
  return true;
}

void CZetaReferenz::clear() {
  m_defaults.clear();
  m_materials.clear();
}

CZetaReferenz& GetZetaReferenz() {
  std::unique_ptr<CZetaReferenz>& holder = Holder();
  if (!holder) holder = std::make_unique<CZetaReferenz>();
  return *holder;
}

void ReleaseZetaReferenz() { Holder().reset(); }

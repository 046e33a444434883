// Reference lengths of fittings: loading the sets of the pipe-system
// catalogues, the value of a kind at a DN, and the list for the pipe-table
// dialog.
#include "sizing/RefLength.h"

#include <algorithm>

#include <corebase/Units.h>
#include <matdb/MatCatalogueScope.h>
#include <matdb/MatManager.h>
#include <matdb/matdb.h>
#include <PipeTab/DimTab.h>

#include "potablenet/C1988Config.h"
#include "potablenet/PotableModule.h"
#include "potablenet/Standards.h"

namespace {

constexpr const wchar_t* kRsTw = L"RS_TW";
constexpr int kMetre = 1001;          // unit code of the stored lengths
constexpr int kSystemTextSite = 227;  // message number of an unreadable system text

CString RowName(MATHANDLE row) {
  CString name;
  if (matdbGetNodeName(row, name) != MATDB_OK) matdbGetKeyText(row, name);
  return name;
}

}  // namespace

CString GetRefLengthKey(int kind) {
  switch (kind) {
    case kRefLengthW90: return L"W90";
    case kRefLengthW45: return L"W45";
    case kRefLengthTA: return L"TA";
    case kRefLengthTD: return L"TD";
    default: return CString();
  }
}

int GetRefLengthKindOfFitting(int fittingType) {
  if (fittingType == 50400) return kRefLengthW90;
  if (fittingType == 50401) return kRefLengthW45;
  return kRefLengthTD;
}

// ---------------------------------------------------------------- one set

const std::map<int, double>& CTwRefLengthContainer::values(int kind) const {
  return m_values[kind >= 0 && kind < 4 ? kind : kRefLengthW90];
}

void CTwRefLengthContainer::setValue(int kind, int dn, double metres) {
  m_values[kind >= 0 && kind < 4 ? kind : kRefLengthW90][dn] = metres;
}

bool CTwRefLengthContainer::isComplete() const {
  if (m_systemText.IsEmpty() || m_values[kRefLengthTA].empty() || m_values[kRefLengthTD].empty() ||
      m_values[kRefLengthW90].empty())
    return false;
  if (!m_values[kRefLengthW45].empty()) return true;
  const C1988Config* settings = GetModuleSettings();
  return settings && IsUsNorm(settings->calculationStandard);
}

double CTwRefLengthContainer::getValue(int kind, int dn) const {
  const std::map<int, double>& map = values(kind);
  if (map.empty()) return 0.0;
  const auto it = map.lower_bound(dn);
  return it != map.end() ? it->second : map.rbegin()->second;
}

void CTwRefLengthContainer::loadKind(MATHANDLE setTable, int kind) {
  MATHANDLE table = 0;
  if (matdbFindNode(setTable, GetRefLengthKey(kind), table) != MATDB_OK) return;
  MATHANDLE row = 0;
  for (int r = matdbGetFirstRow(table, row); r == MATDB_OK; r = matdbGetNextRow(table, row, row)) {
    int32_t dn = 0, unit = 0;
    double value = 0.0;
    if (matdbReadCellInt(dn, table, row, 0, 0) != MATDB_OK ||
        matdbReadCellDouble(value, table, row, 0, 1) != MATDB_OK ||
        matdbReadCellInt(unit, table, row, 0, 2) != MATDB_OK)
      continue;
    // A row in a unit that is no length cannot be converted to metres.
    if (!vxUnits::unitTrans(value, unit, kMetre)) continue;
    setValue(kind, dn, value);
  }
}

void CTwRefLengthContainer::loadAll(MATHANDLE setTable) {
  for (int kind : {kRefLengthW90, kRefLengthW45, kRefLengthTA, kRefLengthTD}) loadKind(setTable, kind);
}

// ---------------------------------------------------------------- loading

void GetRsTwCatalogs(vxCatalogInfoList& list) {
  vxCatalogManager::getInstance()->getFilteredCatalogList(list, kRsTw, L"");
}

void ForEachRefLengthTable(const CString& pipeSystemKey, const std::function<void(MATHANDLE)>& visit) {
  vxCatalogInfoList catalogues;
  GetRsTwCatalogs(catalogues);
  MatCatalogueScope keepCurrent;
  for (POSITION pos = catalogues.GetHeadPosition(); pos;) {
    vxCatalogInfo* info = catalogues.GetNext(pos);
    const CString key = vxCatalogManager::getInstance()->ensureMMDLoaded(info, kRsTw);
    if (key.IsEmpty() || (key != L"USER" && key != L"NESY" && key != pipeSystemKey)) continue;
    MATHANDLE din = 0, refLaengen = 0;
    if (matdbSelectCatalog(key) != MATDB_OK || matdbFindNode(0, L"DIN1988", din) != MATDB_OK ||
        matdbFindNode(din, L"RefLaengen", refLaengen) != MATDB_OK)
      continue;
    visit(refLaengen);
  }
}

std::vector<std::unique_ptr<CTwRefLengthContainer>> LoadRefLengthSets(MATHANDLE refLaengen) {
  std::vector<std::unique_ptr<CTwRefLengthContainer>> sets;
  MATHANDLE row = 0;
  for (int r = matdbGetFirstRow(refLaengen, row); r == MATDB_OK; r = matdbGetNextRow(refLaengen, row, row)) {
    const CString name = RowName(row);
    CString systemText;
    const int read = matdbReadCellText(systemText, refLaengen, row, 0, 0);
    if (read != MATDB_OK || systemText.IsEmpty()) {
      CMatManager::ShowMatError(read, kSystemTextSite);
      continue;
    }
    auto set = std::make_unique<CTwRefLengthContainer>(name);
    set->setSystemText(systemText);
    MATHANDLE setTable = 0;
    if (matdbFindNode(refLaengen, name, setTable) == MATDB_OK) set->loadAll(setTable);
    sets.push_back(std::move(set));
  }
  return sets;
}

// ---------------------------------------------------------------- manager

void CTwRefLengthManager::clear() {
  m_sets.clear();
  m_pipeSystem.Empty();
}

void CTwRefLengthManager::load() {
  clear();
  if (const DimTabBufferClass* tables = GetPipeTableBuffer()) m_pipeSystem = tables->GetKatalog();
  ForEachRefLengthTable(m_pipeSystem, [this](MATHANDLE refLaengen) {
    for (auto& set : LoadRefLengthSets(refLaengen)) {
      // An incomplete set is left out (not an earlier complete one of the same name).
      if (set->isComplete()) m_sets.push_back(std::move(set));
    }
  });
}

double CTwRefLengthManager::getRefLength(const CString& setName, int kind, int dn) {
  const DimTabBufferClass* tables = GetPipeTableBuffer();
  const CString pipeSystem = tables ? tables->GetKatalog() : CString();
  if (pipeSystem != m_pipeSystem) clear();
  if (m_sets.empty()) load();
  const auto it =
      std::find_if(m_sets.begin(), m_sets.end(), [&](const auto& set) { return set->getName() == setName; });
  return it != m_sets.end() ? (*it)->getValue(kind, dn) : 0.0;
}

void ListRefLengthSets(DimTabClass* table, std::map<CString, CString>& names) {
  if (!table) return;
  names.clear();
  ForEachRefLengthTable(table->m_sKatalogKey, [&names](MATHANDLE refLaengen) {
    for (const auto& set : LoadRefLengthSets(refLaengen))
      if (set->isComplete()) names[set->getName()] = set->getSystemText();
  });
}

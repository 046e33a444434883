// Zeta lookup of fittings: built-in reference families, the materials' own
// families and the material tables of fittings and branches.
#include "sizing/ZetaReferenz.h"

#include <limits>

#include <matdb/ArtikelSet.h>
#include <matdb/matdb.h>

#include "netmodel/BauteilRecords.h"
#include "potablenet/C1988Config.h"
#include "potablenet/ModuleProfile.h"

namespace {

// The built-in reference coefficients for the DIN 1988-300 zeta tables of
// metal systems (copper, gunmetal, steel), welded plastic systems (PE, PB,
// PVC-C) and plastic and composite systems (PE-X, multilayer). A row holds
// the values of its leading DNs; a row that ends early has no larger DN.
struct BuiltInRow {
  const wchar_t* key;
  // Tied to a nominal diameter by position alone: value i belongs to entry i of the DN list given
  // to Fill(). Leaving one out in the middle would shift the later ones to wrong diameters.
  std::vector<float> values;
};

// Holds DN 60, which the plastic list does not, so the lists part from the eighth place on: the
// ninth value of a metal row is for DN 65, that of a plastic row for DN 80.
const std::vector<int16_t> kMetallDn = {12, 15, 20, 25, 32, 40, 50, 60, 65, 80, 100};
const std::vector<int16_t> kKunststoffDn = {12, 15, 20, 25, 32, 40, 50, 65, 80, 100};

// Built on the first call and kept. WS, WSD and WSA end at DN 20, so findByDn() answers a larger
// request with their last figure: WS at DN 50 gives 5.7.
const std::vector<BuiltInRow>& MetallRows() {
  static const std::vector<BuiltInRow> rows = {
      {L"TA", {2.1f, 2.3f, 1.2f, 2.0f, 1.6f, 1.0f, 0.9f, 1.0f, 1.1f, 1.1f, 1.1f}},
      {L"TD", {0.9f, 0.7f, 0.7f, 0.7f, 0.5f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f}},
      {L"TG", {0.0f, 0.0f, 0.1f, 0.3f, 0.6f, 0.8f, 0.9f, 1.0f, 1.1f, 1.1f, 1.1f}},
      {L"TVA", {1.7f, 1.6f, 1.5f, 1.5f, 1.4f, 1.4f, 1.4f, 1.9f, 1.8f, 1.8f, 1.8f}},
      {L"TVD", {3.3f, 3.0f, 2.8f, 2.8f, 2.6f, 2.8f, 2.8f, 3.8f, 3.5f, 3.5f, 3.5f}},
      {L"TVG", {1.9f, 2.0f, 2.0f, 1.8f, 1.3f, 1.7f, 1.7f, 1.8f, 2.4f, 2.4f, 2.4f}},
      {L"W90", {1.7f, 1.1f, 1.0f, 1.7f, 1.6f, 0.4f, 0.4f, 0.3f, 0.6f, 0.6f, 0.6f}},
      {L"W45", {1.7f, 1.6f, 1.6f, 0.4f, 0.4f, 0.3f, 0.3f, 0.2f, 0.3f, 0.3f, 0.3f}},
      {L"RED", {2.1f, 1.6f, 1.6f, 1.6f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f}},
      {L"WS", {1.4f, 3.2f, 5.7f}},
      {L"WSD", {3.4f, 3.0f, 2.4f}},
      {L"WSA", {1.0f, 3.5f, 5.5f}},
      {L"STV", {2.0f, 2.3f, 1.2f, 2.0f, 1.6f, 1.0f, 0.9f, 1.0f, 1.1f, 1.1f, 1.1f}},
      {L"K", {0.7f, 0.4f, 0.4f, 0.6f, 0.8f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f}},
  };
  return rows;
}

const std::vector<BuiltInRow>& KunststoffSchweissRows() {
  static const std::vector<BuiltInRow> rows = {
      {L"TA", {2.4f, 2.6f, 1.4f, 2.3f, 1.8f, 1.2f, 1.1f, 1.2f, 1.3f, 1.3f}},
      {L"TD", {1.1f, 0.9f, 0.9f, 0.9f, 0.6f, 0.2f, 0.2f, 0.2f, 0.2f, 0.2f}},
      {L"TG", {0.01f, 0.3f, 0.3f, 0.4f, 0.7f, 0.7f, 1.1f, 1.3f, 1.3f, 1.3f}},
      {L"TVA", {2.0f, 1.9f, 1.8f, 1.8f, 1.6f, 1.6f, 1.6f, 2.0f, 2.0f, 2.0f}},
      {L"TVD", {3.8f, 3.5f, 3.2f, 3.2f, 3.0f, 3.2f, 3.2f, 4.0f, 4.0f, 4.0f}},
      {L"TVG", {2.2f, 2.3f, 2.3f, 2.0f, 1.6f, 1.9f, 1.9f, 2.7f, 2.7f, 2.7f}},
      {L"W90", {2.0f, 1.3f, 1.2f, 2.0f, 1.9f, 0.5f, 0.5f, 0.7f, 0.7f, 0.7f}},
      {L"W45", {2.0f, 1.9f, 1.9f, 0.5f, 0.5f, 0.4f, 0.4f, 0.4f, 0.4f, 0.4f}},
      {L"RED", {2.4f, 1.9f, 1.9f, 1.9f, 0.2f, 0.2f, 0.2f, 0.2f, 0.2f}},
      {L"WS", {1.6f, 3.7f}},
      {L"WSD", {4.0f, 3.5f}},
      {L"WSA", {3.0f, 2.0f}},
      {L"STV", {2.3f, 2.6f}},
      {L"K", {0.8f, 0.5f, 0.5f, 0.7f, 0.9f, 0.2f, 0.2f, 0.2f, 0.2f, 0.2f}},
  };
  return rows;
}

const std::vector<BuiltInRow>& KunststoffRows() {
  static const std::vector<BuiltInRow> rows = {
      {L"TA", {17.2f, 8.1f, 5.6f, 9.3f, 3.5f, 3.0f, 3.1f, 4.1f, 3.5f, 3.5f}},
      {L"TD", {6.0f, 3.6f, 2.1f, 4.8f, 1.1f, 0.8f, 0.7f, 0.8f, 0.8f, 0.8f}},
      {L"TG", {11.5f, 6.8f, 5.3f, 3.7f, 3.5f, 3.0f, 3.1f, 4.1f, 4.0f, 4.0f}},
      {L"TVA", {17.0f, 10.0f, 8.0f, 5.0f, 5.5f, 4.5f, 4.0f, 3.5f, 3.5f, 3.5f}},
      {L"TVD", {35.0f, 23.0f, 16.0f, 11.0f, 10.0f, 9.0f, 8.0f, 7.0f, 6.0f, 6.0f}},
      {L"TVG", {27.0f, 17.0f, 12.0f, 9.0f, 8.0f, 7.0f, 6.0f, 5.0f, 5.0f, 5.0f}},
      {L"W90", {17.3f, 7.4f, 5.7f, 8.3f, 3.3f, 3.0f, 3.5f, 4.0f, 4.0f, 4.0f}},
      {L"W45", {3.0f, 2.5f, 2.0f, 1.5f, 1.3f, 1.0f, 1.0f, 1.0f, 1.0f, 1.5f}},
      {L"RED", {3.1f, 2.6f, 2.0f, 1.0f, 0.6f, 1.3f, 0.3f, 0.5f, 0.4f}},
      {L"WS", {8.1f, 6.6f}},
      {L"WSD", {5.0f, 4.5f, 4.0f}},
      {L"WSA", {4.0f, 3.5f, 3.0f}},
      {L"STV", {4.5f, 3.0f}},
      {L"K", {3.1f, 3.5f, 2.1f, 5.0f, 0.9f, 0.9f, 0.9f, 0.7f, 0.7f, 0.7f}},
  };
  return rows;
}

// Appends to the tables without clearing them, so the family must be empty: a second run would put
// the small DNs behind the large ones and break the ascending order that findByDn() needs.
void Fill(ZetaFamilie& family, const std::vector<int16_t>& dns, const std::vector<BuiltInRow>& rows) {
  for (const BuiltInRow& row : rows) {
    ZetaTabelle& table = family[row.key];
    for (size_t i = 0; i < row.values.size() && i < dns.size(); ++i) table.add(dns[i], row.values[i]);
  }
}

}  // namespace

// ---------------------------------------------------------------- tables

bool ZetaTabelle::findByDn(const ZetaTabelle& table, int dn, double& zeta) {
  // An empty table stands for a key that the family cannot answer; false lets getZeta() go on to
  // the next family instead of taking 0 as a coefficient.
  if (table.m_rows.empty()) {
    zeta = 0.0;
    return false;
  }
  // Takes the next larger size when the DN itself is missing. The first hit is right only with
  // ascending rows. DN 60 in the plastic table TA finds 12 to 50 too small and takes the row of DN
  // 65, 4.1.
  for (const ZETA& row : table.m_rows) {
    if (row.dn >= dn) {
      zeta = row.zeta;
      return true;
    }
  }
  // Above the largest DN the last row stands in: DN 125 in the metal table TA gives 1.1, the
  // figure of DN 100.
  zeta = table.m_rows.back().zeta;
  return true;
}

// ---------------------------------------------------------------- reference holder

CZetaReferenz::CZetaReferenz() {
  for (const wchar_t* key :
       {L"TA", L"TD", L"TG", L"TVA", L"TVD", L"TVG", L"W90", L"W45", L"RED", L"WS", L"WSD", L"WSA", L"STV", L"K"})
    m_keys.Add(key);
}

CZetaReferenz::~CZetaReferenz() { clear(); }

void CZetaReferenz::clear() {
  // Counted up so that callers holding earlier answers can tell they are out of date. Pointers
  // from materialFamily() dangle after this call, and the built-in families are empty until
  // builtInFamily() fills them again. The resolved names stay, since a name's family does not
  // depend on the figures.
  ++m_generation;
  m_metall.clear();
  m_kunststoffSchweiss.clear();
  m_kunststoff.clear();
  m_materials.clear();
}

bool CZetaReferenz::lookup(const ZetaFamilie& family, const CString& key, int dn, double& zeta) {
  const auto it = family.find(key);
  // The two failures differ in the output: an unknown key leaves zeta as it was, an empty table
  // sets it to 0.
  return it != family.end() && ZetaTabelle::findByDn(it->second, dn, zeta);
}

CZetaReferenz::BuiltIn CZetaReferenz::resolveBuiltIn(const CString& familyName) {
  for (const auto& [name, kind] : m_resolved)
    if (name == familyName) return kind;
  BuiltIn kind = BuiltIn::kNone;
  if (familyName.CompareNoCase(L"RefZeta_Metall") == 0)
    kind = BuiltIn::kMetall;
  else if (familyName.CompareNoCase(L"RefZeta_Kunststoff") == 0)
    kind = BuiltIn::kKunststoff;
  else if (familyName.CompareNoCase(L"RefZeta_Kunststoff_Schweiss") == 0)
    kind = BuiltIn::kKunststoffSchweiss;
  // Names that match nothing are kept too, as kNone, so they are not compared afresh. The limit
  // keeps the scan above short.
  if (m_resolved.size() < kResolvedNames) m_resolved.emplace_back(familyName, kind);
  return kind;
}

const ZetaFamilie* CZetaReferenz::builtInFamily(const CString& familyName) {
  switch (resolveBuiltIn(familyName)) {
    case BuiltIn::kMetall:
      // Empty means not yet filled or dropped by clear(); the test also keeps Fill() from running
      // twice on the same family.
      if (m_metall.empty()) Fill(m_metall, kMetallDn, MetallRows());
      return &m_metall;
    case BuiltIn::kKunststoff:
      if (m_kunststoff.empty()) Fill(m_kunststoff, kKunststoffDn, KunststoffRows());
      return &m_kunststoff;
    case BuiltIn::kKunststoffSchweiss:
      if (m_kunststoffSchweiss.empty()) Fill(m_kunststoffSchweiss, kKunststoffDn, KunststoffSchweissRows());
      return &m_kunststoffSchweiss;
    case BuiltIn::kNone: break;
  }
  return nullptr;
}

CString CZetaReferenz::materialFamilyName(MATHANDLE material) {
  MATHANDLE zeta = 0;
  CString path, catalogue;
  if (!material || matdbFindNode(material, L"Zeta", zeta) != MATDB_OK || matdbGetFullName(zeta, path) != MATDB_OK ||
      matdbGetCatalogName(matdbGetHandleCatalog(zeta), catalogue) != MATDB_OK)
    return CString();
  return catalogue + L"." + path;
}

ZetaFamilie CZetaReferenz::loadMaterialFamily(const CString& familyName) const {
  ZetaFamilie family;
  for (int k = 0; k < m_keys.GetSize(); ++k) {
    // The entry is made before the table is opened, so a missing table leaves an empty one and
    // lookup() fails for that key alone.
    ZetaTabelle& table = family[m_keys[k]];
    MATHANDLE node = 0;
    if (matdbFindNode(0, familyName + L"." + m_keys[k], node) != MATDB_OK) continue;
    MATHANDLE row = 0;
    for (int r = matdbGetFirstRow(node, row); r == MATDB_OK; r = matdbGetNextRow(node, row, row)) {
      int32_t dn = 0;
      double zeta = 0.0;
      if (matdbReadCellInt(dn, node, row, 0, 0) != MATDB_OK || matdbReadCellDouble(zeta, node, row, 0, 1) != MATDB_OK)
        continue;
      // A DN that a table row cannot hold is no row of the table.
      if (dn < std::numeric_limits<int16_t>::min() || dn > std::numeric_limits<int16_t>::max()) continue;
      // Rows enter in the database's order, so the source table has to be sorted by ascending DN
      // for findByDn() to pick the right one.
      table.add(static_cast<int16_t>(dn), static_cast<float>(zeta));
    }
  }
  return family;
}

const ZetaFamilie* CZetaReferenz::materialFamily(MATHANDLE material) {
  if (!material) return nullptr;
  if (const auto it = m_materials.find(material); it != m_materials.end()) return it->second.get();
  const CString name = materialFamilyName(material);
  // A material without a family is not cached and is asked for again next time, whereas a family
  // whose tables turned out empty is kept.
  if (name.IsEmpty()) return nullptr;
  auto family = std::make_unique<ZetaFamilie>(loadMaterialFamily(name));
  // The map owns the family; the pointer handed out holds until clear().
  return m_materials.emplace(material, std::move(family)).first->second.get();
}

bool CZetaReferenz::getZeta(MATHANDLE material, const CString& familyName, const CString& key, int dn,
                            CZetaWert& zeta) {
  // Cleared first, so a failed search leaves no figure from an earlier one.
  zeta.determined = 0.0;
  if (!zeta.isEingegeben()) zeta.source = CZetaWert::kUnset;
  // An entered value keeps its mark while the determined value is still filled in beside it.
  const int32_t found = zeta.source == CZetaWert::kEntered ? CZetaWert::kEntered : CZetaWert::kMaterial;
  double value = 0.0;

  const C1988Config* settings = GetModuleSettings();
  // The material's own figure wins when the switch is on. A missing family, key or table falls
  // through to the built-in family, so the source can differ from key to key.
  if (settings && settings->manufacturerZeta != 0 && material) {
    const ZetaFamilie* own = materialFamily(material);
    if (own && lookup(*own, key, dn, value)) {
      zeta.determined = value;
      zeta.source = found;
      return true;
    }
  }

  const ZetaFamilie* reference = builtInFamily(familyName);
  if (!reference || !lookup(*reference, key, dn, value)) return false;
  zeta.determined = value;
  if (zeta.source != CZetaWert::kEntered) zeta.source = CZetaWert::kReference;
  return true;
}

CZetaReferenz& GetZetaReferenz() {
  static CZetaReferenz holder;
  return holder;
}

// ---------------------------------------------------------------- material tables

void CMaterialZetaTabellen::takeSettings() {
  // A copy: a later change of the settings takes effect at the next call. Without settings both
  // switches count as off.
  const C1988Config* settings = GetModuleSettings();
  m_manufacturerZeta = settings ? settings->manufacturerZeta : 0;
  m_comparisonZeta = settings ? settings->comparisonZeta : 0;
}

bool CMaterialZetaTabellen::isEnabled() const {
  return GetModuleProfile().manufacturerZeta != 0 && m_manufacturerZeta != 0;
}

void CMaterialZetaTabellen::forget() {
  m_material = 0;
  m_branchTable = 0;
  m_fittingTable = 0;
}

bool CMaterialZetaTabellen::loadForMaterial(MATHANDLE material) {
  if (m_mode == 0) return false;
  if (!material) {
    forget();
    return false;
  }
  // Set ahead of the shortcut below, so that a switch between modes 1 and 2 works for a material
  // that is already loaded.
  m_columnFlag = m_mode == 2;
  if (material == m_material && m_branchTable && m_fittingTable) return true;
  // Dropped before opening, so a failure cannot leave the former material's tables in place for
  // the new one.
  forget();
  MATHANDLE branches = 0, fittings = 0;
  const bool opened = matdbFindNode(material, L"Zeta.Abzweige", branches) == MATDB_OK &&
                      matdbFindNode(material, L"Zeta.Formteile", fittings) == MATDB_OK;
  if (!opened) return false;
  m_material = material;
  m_branchTable = branches;
  m_fittingTable = fittings;
  return true;
}

bool CMaterialZetaTabellen::getFormteilZeta(MATHANDLE article, double& zeta) const {
  float value = 0.0f;
  if (!m_fittingTable || !article ||
      matdbReadCellFloat(value, m_fittingTable, article, m_columnFlag ? 1 : 0, 0) != MATDB_OK)
    return false;
  zeta = value;
  return true;
}

bool CMaterialZetaTabellen::sumArtikelZeta(const CArtikelSet& articles, double& sum) const {
  sum = 0.0;
  if (!m_fittingTable || articles.IsEmpty()) return false;
  // Tells a true sum of 0 from a set in which no article has a value. Articles without one are
  // passed over: 0.5, none and 1.2 give 1.7 and true.
  bool any = false;
  POSITION pos = articles.GetHeadPosition();
  while (pos) {
    const CArtikelSetItem* item = articles.GetNext(pos);
    double zeta = 0.0;
    if (item && getFormteilZeta(item->m_hArtikel, zeta)) {
      sum += zeta;
      any = true;
    }
  }
  return any;
}

std::vector<MATHANDLE> SetArticles(const CArtikelSet& set) {
  std::vector<MATHANDLE> articles;
  POSITION pos = set.GetHeadPosition();
  while (pos)
    if (const CArtikelSetItem* item = set.GetNext(pos); item && item->m_hArtikel) articles.push_back(item->m_hArtikel);
  return articles;
}

CMaterialZetaTabellen* GetMaterialZetaTabellen() {
  static std::unique_ptr<CMaterialZetaTabellen> holder = std::make_unique<CMaterialZetaTabellen>();
  return holder.get();
}

// The bill of material of a pipe section: its additional 90° and 45° bends, as bend articles of
// the pipe system with their protective sleeves where the material offers them, else as generic
// bend lines of the technical data; the material determination of the section's components.
#include <matdb/matdb.h>
#include <PipeTab/DimTab.h>
#include <netcommon/StListe.h>
#include <netframework/RodeVuzeSystem.h>
#include <netframework/vxNetTecManager.h>

#include "BomLines.h"
#include "ModuleText.h"
#include "netmodel/vxNetTeilstrecke.h"
#include "potablenet/C1988Config.h"

namespace {

// Sort keys of the generic bend lines. The 45° bend has a key of its own: "ZZ16" with six digits
// is the end cap's.
constexpr const wchar_t* kBend90Key = L"ZZ16%03d";
constexpr const wchar_t* kBend45Key = L"ZZ25%06d";

// The article of the table whose two connections fit the dimension key; 0 when none.
MATHANDLE FindFitting(CRodeVuzeSystem& system, MATHANDLE table, MATHANDLE key) {
  MATHANDLE pair[2] = {key, key};
  MATHANDLE found[2] = {0, 0};
  MATHANDLE article = 0;
  return table && system.FindKupplung(article, table, pair, found, true, false) ? article : 0;
}

}  // namespace

void vxNetTeilstrecke::updateBogenArtikel() {
  vxNetBauteil* pipe = findBauteilByType(BT_ROHR);
  if (!pipe) return;
  m_bogenArtikel.RemoveAll();
  const uint16_t pieces = m_bauteile.GetSize() > 0 ? m_bauteile[0]->getPieceCount() : 0;
  const int32_t m = pieces < 2 ? 1 : pieces;
  m_bogen45 = m_values.bends45 * m;
  m_bogen90 = m_values.bends90 * m;

  CRodeVuzeSystem* system = pipe->getRohrSystem();
  int32_t key = 0;
  if (!system || !pipe->queryValue(kQueryArticleKey, &key, 0)) return;
  for (INT_PTR i = 0; i < m_bauteile.GetSize(); ++i) {
    m_bauteile[i]->setRohrSystem(system);
    m_bauteile[i]->determineMaterial(key);
  }
  const MATHANDLE dimension = static_cast<MATHANDLE>(key);
  const MATHANDLE sleeves =
      FindSystemTable(*system, hasMedium(MEDIUM_KALT) ? SystemTable::kSleevesCold : SystemTable::kSleevesWarm);
  const bool protectiveTubes = pipe->queryValue(kQueryProtectiveTube, nullptr, 0) == 1;
  auto takeArticles = [&](SystemTable bendTable, int32_t& count) {
    if (count <= 0) return;
    const MATHANDLE bend = FindFitting(*system, FindSystemTable(*system, bendTable), dimension);
    if (!bend) return;
    m_bogenArtikel.Add(static_cast<float>(count), bend, 0);
    if (protectiveTubes)
      if (const MATHANDLE sleeve = FindFitting(*system, sleeves, dimension))
        m_bogenArtikel.Add(2.0f * static_cast<float>(count), sleeve, 0);
    count = 0;
  };
  takeArticles(SystemTable::kBends45, m_bogen45);
  takeArticles(SystemTable::kBends90, m_bogen90);
}

void vxNetTeilstrecke::determineMaterials() {
  vxNetBauteil* pipe = findBauteilByType(BT_ROHR);
  int32_t key = 0;
  if (pipe && pipe->getRohrSystem() && pipe->queryValue(kQueryArticleKey, &key, 0)) {
    updateBogenArtikel();  // every component at the pipe's dimension, then the bends
    return;
  }
  for (INT_PTR i = 0; i < m_bauteile.GetSize(); ++i)
    if (m_bauteile[i]) m_bauteile[i]->determineMaterial(key);
}

bool vxNetTeilstrecke::addBillOfMaterials(int, StListeClass& list, double) {
  // Most sections have no extra bends: nothing to look up.
  if (m_bogenArtikel.IsEmpty() && m_bogen90 <= 0 && m_bogen45 <= 0) return true;
  const C1988Config* settings = GetModuleSettings();
  if (!m_bogenArtikel.IsEmpty()) {
    const BomCatalogue catalogue =
        OpenBomCatalogue(settings ? settings->catalogueKey : CString(), settings ? settings->catalogueName : CString());
    AddArticleSetLines(list, m_bogenArtikel, CString(), catalogue, 1.0);
  }

  vxNetTecManager* store = GetTecManager();
  vxNetBauteil* pipe = findBauteilByType(BT_ROHR);
  auto genericLine = [&](const wchar_t* entryName, int32_t count, const wchar_t* keyFormat) {
    vxNetTecData* entry = count > 0 && store ? store->findTecData(entryName) : nullptr;
    if (!entry) return;
    CString description = entry->getBezeichnung() + Translate(L"\n(zusätzlich aus Teilstrecken)") + L"\n";
    CString dimensionText;
    int dn = 0;
    if (pipe) {
      if (const SDim* dim = pipe->getConnectionDimension(nullptr)) {
        dimensionText = dim->name;
        dn = dim->DN;
      }
      vxNetBauteil* neighbour = nullptr;
      CString t;
      if (pipe->getConnectedBauteil(0, neighbour) && neighbour && neighbour->getConnectionDimensionText(pipe, t)) {
        CString line;
        line.Format(L"%s - %s\n", static_cast<const wchar_t*>(t), static_cast<const wchar_t*>(t));
        description += Translate(L"Ggf. weiteres Material für Verbindung(en):") + L"\n" + line;
      }
    }
    CString sortKey;
    sortKey.Format(keyFormat, dn);
    list.AddMMDArtikel(static_cast<float>(count), Translate(L"@Stückliste_Menge@Stck"), CString(), CString(),
                       entry->getNumber(), description, dimensionText, dn, sortKey, 0);
  };
  genericLine(L"FIT_R90", m_bogen90, kBend90Key);
  genericLine(L"FIT_R135", m_bogen45, kBend45Key);
  return true;
}

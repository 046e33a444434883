// What the components' material determination shares: the catalogue, the branch kind of an
// angle, the joints between neighbours with their accessories and the transition text, and the
// lines of article sets and of components without article.
#include <cmath>
#include <vector>

#include <matdb/ArtikelSet.h>
#include <matdb/matdb.h>
#include <netcommon/StListe.h>
#include <netframework/BomArticles.h>
#include <netframework/RodeVuzeSystem.h>
#include <netframework/TextHelpers.h>

#include "drainnet/AwMaterial.h"
#include "drainnet/C12056Config.h"
#include "drainnet/DrainModule.h"
#include "drainnet/TypeCodes.h"
#include "netmodel/vxNetBauteil.h"

namespace {


// The pipe system's dimension short text of a connection kind, else the kind itself.
CString ShortDimensionText(const CRodeVuzeSystem* system, const CString& kind) {
  CString text;
  if (system && system->m_hDimensionkurzel)
    if (const MATHANDLE key = matdbGetKeyHandle(kind)) matdbReadCellText(text, system->m_hDimensionkurzel, key, 0, 0);
  return text.IsEmpty() ? kind : text;
}

// The articles a table lists in the row of `article`, columns 0, 1 ... until one cannot be read.
std::vector<MATHANDLE> RowArticles(MATHANDLE table, MATHANDLE article) {
  std::vector<MATHANDLE> found;
  MATHANDLE value = 0;
  for (int column = 0; table && article && matdbReadCellHandle(value, table, article, 0, column) == MATDB_OK; ++column)
    if (value) found.push_back(value);
  return found;
}

MATHANDLE SystemTable(const CRodeVuzeSystem* system, const wchar_t* name) {
  MATHANDLE table = 0;
  if (!system || !system->GetSystem() || matdbFindNode(system->GetSystem(), name, table) != MATDB_OK) return 0;
  return table;
}

}  // namespace

CRodeVuzeSystem* AwMaterialSystem(const vxNetBauteil& component) {
  CRodeVuzeSystem* own = component.getRohrsystem();
  return own ? own : component.getMaterialTable();
}

CString AwStlUnitPieces() { return TranslateModuleText(L"@Stückliste_Menge@Stck"); }
CString AwStlUnitMetres() { return TranslateModuleText(L"@Stückliste_Länge@m"); }

CString GetMaterialKatalog(const vxNetBauteil&) {
  const C12056Config* config = GetAwConfig();
  const CString key = config ? config->catalogueKey : CString();
  if (key.IsEmpty() || matdbSelectCatalog(key) != MATDB_OK) return L"USER";
  return key;
}

int AwAbzweigArt(double angle) {
  if (!std::isfinite(angle)) return 6;
  const int degrees = static_cast<int>(angle);
  if (degrees >= 80) return 6;
  if (degrees >= 60) return 5;
  if (degrees >= 45) return 4;
  if (degrees >= 30) return 3;
  return 6;
}

CString GetUebergangText(const vxNetBauteil& component, int index, bool eccentric) {
  CString text = TranslateModuleText(eccentric ? L"Übergangsstück exzentrisch" : L"Übergangsstück");
  const CRodeVuzeSystem* system = AwMaterialSystem(component);
  const vxNetAnschluss* own = component.getAnschlussAt(index);
  CString facing;
  if (own && own->connected) {
    const int back = own->connected->findAnschlussTo(&component);
    if (const vxNetAnschluss* other = back >= 0 ? own->connected->getAnschlussAt(back) : nullptr) facing = other->text;
  }
  text += L"\n" + ShortDimensionText(system, own ? own->text : CString()) + L" - " + ShortDimensionText(system, facing);
  return text;
}

bool FindUebergangDin1986(const vxNetBauteil& component, const CString& catalogue, CArtikelSet& set, MATHANDLE own,
                          MATHANDLE other) {
  CRodeVuzeSystem* system = AwMaterialSystem(component);
  if (!system || !own || !other || catalogue.IsEmpty()) return false;
  MATHANDLE list = 0;
  if (matdbFindNode(0, catalogue + L".DIN1986.ReduzierungenUebergaenge", list) != MATDB_OK || !list) return false;
  MATHANDLE article = 0;
  const MATHANDLE pair[2] = {own, other};
  if (!system->FindUebergang(article, list, pair) || !article) return false;
  set.Add(1.0f, article, 0);
  return true;
}

void SetAnschlussMarke(vxNetBauteil& component, bool settled) {
  for (int i = 0; i < component.getAnschlussCount(); ++i) component.setAnschlussErledigt(i, settled);
}

void CollectAnschlusszubehoer(const vxNetBauteil& component, CArtikelSet& set, bool brackets) {
  const CRodeVuzeSystem* system = AwMaterialSystem(component);
  if (!system) return;
  std::vector<std::pair<MATHANDLE, float>> articles;
  for (POSITION pos = set.GetHeadPosition(); pos;)
    if (const CArtikelSetItem* item = set.GetNext(pos)) articles.emplace_back(item->m_hArtikel, item->m_fMenge);
  const MATHANDLE accessories = SystemTable(system, L"Anschlusszubehoer");
  const int type = component.getTypeCode();
  const MATHANDLE clamps = brackets ? SystemTable(system, type == AW_ABZWEIG || type == AW_DOPPELABZWEIG
                                                              ? L"SicherungsschellenAbzweig"
                                                              : L"Sicherungsschellen")
                                    : 0;
  for (const auto& [article, quantity] : articles) {
    for (const MATHANDLE extra : RowArticles(accessories, article)) set.Add(quantity, extra, 0);
    for (const MATHANDLE clamp : RowArticles(clamps, article)) set.Add(quantity, clamp, 0);
  }
}

bool DetermineJoint(vxNetBauteil& component, int index, const CString& catalogue, bool eccentric, bool brackets) {
  vxNetAnschluss* connection = component.getAnschlussAt(index);
  if (!connection || component.isAnschlussErledigt(index) || !connection->connected) return false;
  vxNetBauteil* neighbour = connection->connected;
  const int back = neighbour->findAnschlussTo(&component);
  const vxNetAnschluss* facing = back >= 0 ? neighbour->getAnschlussAt(back) : nullptr;
  if (!facing) return false;
  const MATHANDLE own = connection->text.IsEmpty() ? 0 : matdbGetKeyHandle(connection->text);
  const MATHANDLE other = facing->text.IsEmpty() ? 0 : matdbGetKeyHandle(facing->text);
  CArtikelSet set;
  CRodeVuzeSystem* system = AwMaterialSystem(component);
  bool resolved = system && (system->AddReduzierungen(&set, own, other, 0, eccentric) ||
                             system->AddReduzierungen(&set, own, other, 0, !eccentric));
  if (!resolved) resolved = FindUebergangDin1986(component, catalogue, set, own, other);
  CollectAnschlusszubehoer(component, set, brackets);
  if (!set.IsEmpty()) AddAwArtikelSet(catalogue, set, component.getAnschlussStueckliste(), 1.0);
  if (!resolved)
    component.getAnschlussStueckliste().AddMMDArtikel(1.0f, AwStlUnitPieces(), CString(), CString(), CString(),
                                                      GetUebergangText(component, index, eccentric), CString(), 0,
                                                      L"zz", 0);
  component.setAnschlussErledigt(index, resolved);
  return true;
}

int AddAwArtikelSet(const CString& catalogue, const CArtikelSet& set, StListeClass& list, double factor) {
  if (set.IsEmpty()) return 0;
  CString name;
  if (const MATCATALOG handle = matdbGetCurrentCatalog()) matdbGetDisplayName(handle, name);
  return AddArtikelSetToStueckliste(catalogue, name.IsEmpty() ? catalogue : name, set, list, factor);
}

void AddAwGenericLine(const vxNetBauteil& component, StListeClass& list, const wchar_t* key) {
  list.AddMMDArtikel(1.0f, AwStlUnitPieces(), CString(), CString(), CString(), component.getInfoText(), CString(), 0,
                     key, 0);
}

// The material of a component: its two article sets (connection fittings, protective sleeves), their
// bill-of-material lines, the hint on further connection material, and taking a chosen article.
#include <algorithm>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <corebase/DataTree.h>

#include <matdb/ArtikelSet.h>
#include <matdb/matdb.h>
#include <netcommon/StListe.h>
#include <netframework/MatHelpers.h>
#include <netframework/RodeVuzeSystem.h>
#include <netframework/vxReportUtil.h>
#include <vdiparts/ArmaturContainer.h>

#include "BomLines.h"
#include "ModuleText.h"
#include "netmodel/MaterialFrame.h"
#include "netmodel/TwBauteile.h"
#include "netmodel/vxNetContainer.h"
#include "potablenet/C1988Config.h"
#include "potablenet/NetChecks.h"
#include "potablenet/ValveHelpers.h"

namespace {

// The pipe dimension keys at the connections (0 where none); false when no connection has one.
bool PipeKeys(vxNetBauteil& component, CArray<int32_t, int32_t>& keys) {
  keys.SetSize(component.getAnschlussCount());
  for (INT_PTR i = 0; i < keys.GetSize(); ++i) keys[i] = 0;
  return component.getConnectionDimensions(keys);
}

// Whether a connection names an article of its own.
bool HasConnectionText(const vxNetBauteil& component) {
  for (int i = 0; i < component.getAnschlussCount(); ++i)
    if (!component.getAnschlussAt(i)->text.IsEmpty()) return true;
  return false;
}

// The short text of a connection key in the pipe system's "Dimensionkurzel"; empty when missing.
CString DimensionShortText(const CRodeVuzeSystem* system, const CString& key) {
  CString text;
  if (!system || !system->m_hDimensionkurzel) return text;
  const MATHANDLE row = matdbGetKeyHandle(key);
  if (!row || matdbReadCellText(text, system->m_hDimensionkurzel, row, 0, 0) != MATDB_OK) text.Empty();
  return text;
}

}  // namespace

void ReportMissingPipeSystem(vxNetBauteil& component) {
  vxNetContainer* net = GetNetContainer();
  ReportTo(kReportError, kLevelMissingMaterial, Translate(L"Fehlendes Rohrmaterial"),
           Translate(L"Kein Rohrsystem gefunden. Material kann nicht ermittelt werden."),
           {.installation = net ? net->getCurrentAnlage() : nullptr, .component = &component, .point = vxBasePoint3d()},
           true);
}

bool BeginMaterial(vxNetBauteil& component) {
  component.getArtikelSet(0).RemoveAll();
  component.getArtikelSet(1).RemoveAll();
  if (component.getRohrSystem()) return true;
  ReportMissingPipeSystem(component);
  return false;
}

CArray<HygieneArticle, const HygieneArticle&> ReadHygieneArticles(const CString& text) {
  CArray<HygieneArticle, const HygieneArticle&> articles;
  if (text.IsEmpty()) return articles;
  std::unique_ptr<CNode> root(TreeItems::ReadFromString(text, 1));
  if (!root || root->GetName() != L"TW_HYG") return articles;
  const CNode* cable = root->FindChild(L"CABLE");
  if (!cable) return articles;
  for (const CLeaf* leaf = cable->FindLeaf(L"ART"); leaf; leaf = cable->FindLeaf(L"ART", leaf)) {
    HygieneArticle a;
    if (!leaf->GetValue(1, a.catalogue) || !leaf->GetValue(2, a.key)) continue;
    a.catalogue.Trim();
    a.key.Trim();
    // A catalogue is a name of the material database, never a path.
    if (a.catalogue.IsEmpty() || a.key.IsEmpty() || a.catalogue.FindOneOf(L"\\/:*?\"<>|") >= 0 ||
        a.catalogue.Find(L"..") >= 0)
      continue;
    articles.Add(a);
  }
  return articles;
}

bool ReadMaterialKeys(vxNetBauteil& component, CArray<int32_t, int32_t>& keys, int count, bool pair) {
  keys.SetSize(std::max(count, 1));
  for (INT_PTR i = 0; i < keys.GetSize(); ++i) keys[i] = 0;
  if (!component.getConnectionDimensions(keys)) return false;
  if (pair && keys.GetSize() >= 2) {
    if (!keys[0]) keys[0] = keys[1];
    if (!keys[1]) keys[1] = keys[0];
  }
  for (INT_PTR i = 0; i < keys.GetSize(); ++i)
    if (keys[i]) return true;
  return false;
}

bool JoinConnectionArticle(vxNetBauteil& component, MATHANDLE article, MATHANDLE pipeKey) {
  CRodeVuzeSystem* system = component.getRohrSystem();
  if (!system || !article || !pipeKey) return false;
  if (system->AddReduzierungen(&component.getArtikelSet(1), pipeKey, article, 0, false)) return true;
  ReportMissingTransition(&component, pipeKey, article);
  return false;
}

MATHANDLE FindSystemTableNamed(const CRodeVuzeSystem& system, const CString& name) {
  MATHANDLE table = 0;
  if (name.IsEmpty() || !system.GetSystem() || matdbFindNode(system.GetSystem(), name, table) != MATDB_OK) return 0;
  return table;
}

void AddExpandedArticle(CArtikelSet& set, MATHANDLE article, float quantity, int32_t number) {
  if (!article) return;
  CArtikelSet expanded;
  expanded.Add(quantity, article, number);
  matdbExpandArticleGroups(expanded, 0);
  POSITION pos = expanded.GetHeadPosition();
  while (pos)
    if (const CArtikelSetItem* item = expanded.GetNext(pos)) set.Add(item->m_fMenge, item->m_hArtikel, item->m_nFlags);
}

bool ReadArticleConnections(MATHANDLE article, MATHANDLE connections[2]) {
  connections[0] = connections[1] = 0;
  if (const MATCATALOG catalogue = article ? matdbGetHandleCatalog(article) : 0) matdbActivateCatalog(catalogue);
  MATHANDLE table = 0;
  if (!article || matdbFindNode(0, L"Anschluesse", table) != MATDB_OK) return false;
  for (int i = 0; i < 2; ++i)
    if (matdbReadCellHandle(connections[i], table, article, 0, i) != MATDB_OK) connections[i] = 0;
  return connections[0] || connections[1];
}

void SelectDefaultCatalogue() {
  if (const C1988Config* settings = GetModuleSettings(); settings && !settings->catalogueKey.IsEmpty())
    matdbSelectCatalog(settings->catalogueKey);
}

void vxNetBauteil::determineMaterial(int) {
  if (m_extras) {
    m_extras->artikelSet1.RemoveAll();
    m_extras->artikelSet2.RemoveAll();
  }
  if (!m_rohrSystem) {
    ReportMissingPipeSystem(*this);
    return;
  }
  // The keys serve both sets (taking the connection articles leaves them as they are); they are
  // asked for only when a connection names an article or the system has sleeves.
  CArray<int32_t, int32_t> keys;
  if (HasConnectionText(*this) && PipeKeys(*this, keys)) addConnectionArticles(keys);

  const MATHANDLE sleeves =
      FindSystemTable(*m_rohrSystem, m_medium == MEDIUM_KALT ? SystemTable::kSleevesCold : SystemTable::kSleevesWarm);
  if (!sleeves) return;
  if (keys.IsEmpty()) PipeKeys(*this, keys);
  AddProtectiveSleeves(*this, *m_rohrSystem, sleeves, keys);
}

void AddProtectiveSleeves(vxNetBauteil& component, CRodeVuzeSystem& system, MATHANDLE sleeves,
                          const CArray<int32_t, int32_t>& keys) {
  for (int i = 0; i < component.getAnschlussCount() && i < keys.GetSize(); ++i) {
    vxNetBauteil* neighbour = component.getAnschlussAt(i)->connected;
    if (!neighbour || neighbour->queryValue(kQueryProtectiveTube, nullptr, 0) != 1) continue;
    MATHANDLE pair[2] = {static_cast<MATHANDLE>(keys[i]), static_cast<MATHANDLE>(keys[i])};
    MATHANDLE found[2] = {0, 0};
    MATHANDLE sleeve = 0;
    if (system.FindKupplung(sleeve, sleeves, pair, found, true, false) && sleeve)
      component.getArtikelSet(1).Add(1.0f, sleeve, 0);
  }
}

bool vxNetBauteil::addConnectionArticles(const CArray<int32_t, int32_t>& pipeKeys) {
  bool any = false;
  for (int i = 0; i < getAnschlussCount(); ++i) {
    const CString& text = m_anschluesse[i]->text;
    if (text.IsEmpty()) continue;
    any = true;
    const MATHANDLE article = matdbGetKeyHandle(text);
    if (!article || !m_rohrSystem) continue;
    const MATHANDLE pipeKey = i < pipeKeys.GetSize() ? static_cast<MATHANDLE>(pipeKeys[i]) : 0;
    // No reducer needed or found: the connection article itself.
    if (!m_rohrSystem->AddReduzierungen(&extras().artikelSet2, pipeKey, article, 0, false))
      extras().artikelSet2.Add(1.0f, article, 0);
  }
  return any;
}

namespace {

// The pre-text of a set: that of its pre-text handle, else that of its first article.
CString SetPreText(const CArtikelSet& set, MATHANDLE preText) {
  if (!preText) {
    POSITION pos = set.GetHeadPosition();
    const CArtikelSetItem* first = pos ? set.GetNext(pos) : nullptr;
    preText = first ? first->m_hArtikel : 0;
  }
  return preText ? GetArtikelVortext(L"DIN1988", preText) : CString();
}

int AddComponentArticleLines(vxNetBauteil& component, const CString& catalogueKey, StListeClass& list, double quantity,
                             MATHANDLE preText1, MATHANDLE preText2) {
  CArtikelSet& first = component.getArtikelSet(0);
  CArtikelSet& second = component.getArtikelSet(1);
  if (first.IsEmpty() && second.IsEmpty()) return 0;
  const C1988Config* settings = GetModuleSettings();
  const BomCatalogue catalogue = OpenBomCatalogue(catalogueKey, settings ? settings->catalogueName : CString());
  int added = AddArticleSetLines(list, first, SetPreText(first, preText1), catalogue, quantity);
  added += AddArticleSetLines(list, second, SetPreText(second, preText2), catalogue, quantity);
  return added;
}

}  // namespace

int vxNetBauteil::addMaterialArticles(StListeClass&, StListeClass& materialList, double quantity) {
  const C1988Config* settings = GetModuleSettings();
  return AddComponentArticleLines(*this, settings ? settings->catalogueKey : CString(), materialList, quantity,
                                  readExtras().preTextTable1, readExtras().preTextTable2);
}

int vxNetBauteil::listMaterialArticles(const CString& catalogue, StListeClass& list, int, double quantity) {
  return AddComponentArticleLines(*this, catalogue, list, quantity, readExtras().preTextTable1,
                                  readExtras().preTextTable2);
}

void vxNetBauteil::applyMaterialArticle(MATHANDLE article) {
  if (!article || m_typeCode == BT_STRANGEINGANG || m_typeCode == BT_STRANGAUSGANG) return;
  CString name;
  if (matdbGetArticleText(article, name) != MATDB_OK) {
    if (!m_rohrSystem) return;
    article = m_rohrSystem->ResolveArtikelSetGruppe(article);
    if (matdbGetArticleText(article, name) != MATDB_OK) return;
  }
  setName(name);
  const MATCATALOG catalogue = matdbGetHandleCatalog(article);
  if (catalogue) matdbActivateCatalog(catalogue);
  setDataSetName(GetCatalogueManufacturer(catalogue));
}

CString vxNetBauteil::getConnectionMaterialHint() {
  // Each connected end's dimension text and connection key; the lines are made only where the ends
  // differ, a uniform hint names the last end alone.
  struct End {
    CString d;
    const CString* t;
  };
  End ends[4];
  std::vector<End> more;
  size_t count = 0;
  bool uniform = true;
  int referenceDn = 0;
  const CString* referenceT = nullptr;
  for (int i = 0; i < getAnschlussCount(); ++i) {
    vxNetBauteil* neighbour = m_anschluesse[i]->connected;
    End end{CString(), &m_anschluesse[i]->text};
    if (!neighbour || !neighbour->getConnectionDimensionText(this, end.d)) continue;
    const SDim* dim = neighbour->getConnectionDimension(this);
    const int dn = dim ? dim->DN : 0;
    if (count == 0) {
      referenceDn = dn;
      referenceT = end.t;
    } else if (dn != referenceDn || *end.t != *referenceT) {
      uniform = false;
    }
    if (count < std::size(ends))
      ends[count] = std::move(end);
    else
      more.push_back(std::move(end));
    ++count;
  }
  if (count == 0) return CString();
  const auto at = [&](size_t k) -> const End& { return k < std::size(ends) ? ends[k] : more[k - std::size(ends)]; };
  CString result = Translate(L"Ggf. weiteres Material für Verbindung(en):");
  std::wstring& out = result.str();
  out += L'\n';
  // "%s auf %s" of a dimension text and its key's short text.
  const auto appendOn = [&](const End& e) {
    CString line;
    line.Format(Translate(L"%s auf %s"), static_cast<const wchar_t*>(e.d),
                static_cast<const wchar_t*>(DimensionShortText(m_rohrSystem, *e.t)));
    out += line.GetString();
  };
  const End& last = at(count - 1);
  if (!uniform || last.d.IsEmpty()) {
    // Every end names its own pipe: a reducing tee's three sizes.
    for (size_t k = 0; k < count; ++k) {
      const End& e = at(k);
      if (!e.t->IsEmpty() && *e.t != e.d) {
        if (k > 0) out += L" - ";
        appendOn(e);
      } else if (k > 0) {
        out += L" - ";
        out += e.d.GetString();
      } else {
        out += e.d.str();
      }
    }
    return result;
  }
  if (!last.t->IsEmpty())
    appendOn(last);
  else
    out += last.d.str();
  return result;
}

bool vxNetBauteil::determineArmaturMaterial(const ARMATUR& ref, StListeClass& list) {
  const vxVDIArmaturen::vxArmatur* valve = TwArmaturContainer::instance().getArmatur(ref);
  if (!valve) return false;
  CArray<int32_t, int32_t> keys;
  PipeKeys(*this, keys);
  if (keys.GetSize() == 0) keys.Add(0);
  // The valve's connection keys: to the connection whose number is the key's kind (0, 1, 2),
  // else to the connection at the key's own position.
  if (m_rohrSystem && valve->getAnschlussCount() == getAnschlussCount()) {
    for (int k = 0; k < valve->getAnschlussCount(); ++k) {
      const vxVDIArmaturen::vxArmAnschluss& a = valve->getAnschlussAt(k);
      const int kind = a.nValue >= 0 && a.nValue <= 2 ? a.nValue : -1;
      vxNetAnschluss* target = nullptr;
      for (int i = 0; i < getAnschlussCount() && !target; ++i)
        if (m_anschluesse[i]->number == kind) target = m_anschluesse[i];
      if (!target || target->number == -1) target = m_anschluesse[k];
      target->text = a.sKey;
    }
  }
  const double count = std::max<int>(1, m_pieceCount);
  bool reducers = false;
  if (m_rohrSystem) {
    CArtikelSet set;
    for (int i = getAnschlussCount() - 1; i >= 0; --i) {
      const MATHANDLE article = matdbGetKeyHandle(m_anschluesse[i]->text);
      const MATHANDLE pipeKey = i < keys.GetSize() ? static_cast<MATHANDLE>(keys[i]) : 0;
      if (article) m_rohrSystem->AddReduzierungen(&set, pipeKey, article, 0, false);
    }
    if (!set.IsEmpty()) {
      const C1988Config* settings = GetModuleSettings();
      const BomCatalogue catalogue =
          OpenBomCatalogue(settings ? settings->catalogueKey : CString(), m_rohrSystem->GetName());
      reducers = AddArticleSetLines(list, set, CString(), catalogue, count) > 0;
    }
  }
  CString dnText;
  dnText.Format(Translate(L"DN %d"), valve->getDN());
  CString description = valve->getModell() ? valve->getModell()->getModelType() : CString();
  description += L", " + Translate(L"Ventildimension") + L": " + dnText;
  if (const vxVDIArmaturen::vxArmaturenModell* model = valve->getModell())
    description += L", " + model->getAusfuehrung(L", ");
  CString catalogue = valve->getVxCatID(), manufacturer, text, unit;
  if (LookupArtikelInfo(valve->getVxCatID(), catalogue, manufacturer, valve->getArtikelNr(), text, unit) &&
      !manufacturer.IsEmpty())
    description = manufacturer + L"\n" + description;
  if (!reducers) description += L"\n" + getConnectionMaterialHint();
  const CString name = valve->getArtikelNr();
  list.AddMMDArtikel(static_cast<float>(count), Translate(L"@Stückliste_Menge@Stck"), manufacturer, valve->getVxCatID(),
                     name, description, dnText, valve->getDN(), name, 0);
  AddVdiAccessoriesToBom(static_cast<float>(count), *valve, list);
  return true;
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

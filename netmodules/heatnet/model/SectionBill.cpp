// The bill of materials of the heating network: the sections' elbows (articles of the pipe
// system, or generic lines), the installations' additional material and the driver that collects
// the lines of sections, components and installations.
#include <algorithm>

#include <corebase/StringFormat.h>
#include <matdb/ArtikelSet.h>
#include <matdb/matdb.h>
#include <netcommon/StListe.h>
#include <netframework/BomArticles.h>
#include <netframework/BomCatalogue.h>
#include <netframework/RodeVuzeSystem.h>
#include <netframework/TextHelpers.h>
#include <netframework/vxNetTecManager.h>

#include "heatnet/HzClassification.h"
#include "heatnet/HzKonfiguration.h"
#include "netmodel/CHzRodevuze.h"
#include "netmodel/HzCalculation.h"
#include "netmodel/HzFittingMaterial.h"
#include "netmodel/HzHeizkoerper.h"
#include "netmodel/vxNetAnlage.h"
#include "netmodel/vxNetBauteil.h"
#include "netmodel/vxNetTeilstrecke.h"

namespace {

constexpr int kSectionBillArticleQuery = 130;  // a pipe answers its dimension article
constexpr int kSectionBillTextQuery = 36;      // ... and its dimension text

}  // namespace

// Turns the elbow counts into articles of the pipe system. A count that finds its article is set
// to 0; one that doesn't is kept, and addBillOfMaterials writes a generic line for it. This must
// therefore run before the bill is collected, and no elbow is listed twice.
void vxNetTeilstrecke::determineElbowMaterial() {
  m_fittingArticles.RemoveAll();
  m_furtherArticles.RemoveAll();
  m_elbows90 = m_elbows45 = 0;
  getElbowCounts(m_elbows45, m_elbows90);
  vxNetBauteil* pipe = getRohr();
  CRodeVuzeSystem* system = pipe ? pipe->getRohrSystem() : nullptr;
  int32_t article = 0;
  // Without a pipe, a pipe system or a dimension article both counts stay, so all elbows become
  // generic lines.
  if (!system || pipe->queryValue(kSectionBillArticleQuery, &article, 0) == 0 || !article) return;
  const MATHANDLE pipeArticle = static_cast<MATHANDLE>(article);
  const MATCATALOG catalogue = system->GetSystem() ? matdbGetHandleCatalog(system->GetSystem()) : 0;
  // The rows point to the member counts, so clearing a count through them changes the section
  // itself.
  const struct {
    int32_t* count;
    const wchar_t* group;
  } kinds[] = {{&m_elbows45, L"Bogen 45\u00b0"}, {&m_elbows90, L"Bogen 90\u00b0"}};
  for (const auto& kind : kinds) {
    if (*kind.count <= 0) continue;
    const MATHANDLE elbows = CatalogueTable(catalogue, kind.group, false);
    // Medium sides other than 0 and 1 have no sleeve list; the elbows are then added without
    // sleeves.
    const MATHANDLE sleeves = m_mediumSide == 0 || m_mediumSide == 1 ? FindHzSleeveList(*system, m_mediumSide == 0) : 0;
    // An elbow joins two ends of the same pipe, so both sides of the search get the same article.
    MATHANDLE pair[2] = {pipeArticle, pipeArticle};
    MATHANDLE facing[2] = {0, 0};
    MATHANDLE elbow = 0;
    // Leaving here keeps the count above 0, which is what sends these elbows to the generic lines.
    if (!elbows || !system->FindKupplung(elbow, elbows, pair, facing, true, false) || !elbow) continue;
    const MATHANDLE pipeSystem = system->GetSystem();
    for (const MATHANDLE side : facing) {
      AddVerbindungszubehoer(&pipeSystem, static_cast<int>(pipeArticle), static_cast<int>(side), m_furtherArticles);
      if (side) system->AddReduzierungen(&m_furtherArticles, pipeArticle, side, 0, false);
    }
    // The quantity is the number of elbows; the sleeve articles below get twice that, one per end:
    // 3 elbows give 3 elbow articles and 6 of each sleeve article.
    m_fittingArticles.Add(static_cast<float>(*kind.count), elbow, 0);
    CArtikelSet sleeve;
    if (sleeves && pipe->queryValue(55, nullptr, 0) == 1 && AddHzSleeve(*system, sleeves, pipeArticle, sleeve))
      for (POSITION at = sleeve.GetHeadPosition(); at;)
        m_fittingArticles.Add(2.0f * static_cast<float>(*kind.count), sleeve.GetNext(at)->m_hArtikel, 0);
    *kind.count = 0;
  }
}

// Lists the articles found by determineElbowMaterial, then a generic line for each elbow count
// that is left. It reads the counts without changing them and returns true even if nothing was
// added.
bool vxNetTeilstrecke::addBillOfMaterials(StListeClass& list) {
  const CHzKonfiguration* config = GetHzKonfiguration();
  const CString catalogueKey = config ? config->catalogueKey : CString();
  const CString catalogueName = config ? config->catalogueName : CString();
  if (!m_fittingArticles.IsEmpty())
    AddArtikelSetToStueckliste(catalogueKey, catalogueName, m_fittingArticles, list, 1.0);
  vxNetBauteil* pipe = getRohr();
  // Without a pipe the dimension is 0 and its text stays empty.
  const int dn = pipe ? pipe->getOwnDruckverlustDaten().DN : 0;
  CString dimensionText;
  if (pipe) pipe->getDimensionText(dimensionText);
  // The hint names the pipe's connection text on both sides.
  CString hint;
  vxNetBauteil* joined = nullptr;
  CString pipeText;
  // The hint is built just when the pipe has a connected component and answers the text query;
  // otherwise it stays empty.
  if (pipe && pipe->getConnectedBauteil(0, joined) && joined &&
      pipe->queryValue(kSectionBillTextQuery, &pipeText, 0) != 0)
    hint = TranslateModuleText(L"Ggf. weiteres Material f\u00fcr Verbindung(en):") + L"\n" +
           FormatText(L"%s - %s\n", pipeText, pipeText);
  vxNetTecManager* store = GetTecManager();
  const struct {
    int32_t count;
    const wchar_t* record;
    const wchar_t* prefix;
  } generic[] = {{m_elbows90, L"FIT_R90", L"ZZ53"}, {m_elbows45, L"FIT_R135", L"ZZ54"}};
  for (const auto& g : generic) {
    // Without the store or the record no generic line is written for that angle.
    if (g.count <= 0 || !store) continue;
    const vxNetTecData* tec = store->findTecData(g.record);
    if (!tec) continue;
    const CString text =
        tec->getBezeichnung() + TranslateModuleText(L"\n(zus\u00e4tzlich aus Teilstrecken)") + L"\n" + hint;
    // The last text joins the prefix and the dimension in six digits, so 90 degree elbows in DN 25
    // get ZZ53000025 and each dimension has its own key.
    list.AddMMDArtikel(static_cast<float>(g.count), TranslateModuleText(L"@St\u00fcckliste_Menge@Stck"), CString(),
                       catalogueName, tec->getNumber(), text, dimensionText, dn,
                       FormatText(L"%s%06d", CString(g.prefix), dn), 0);
  }
  return true;
}

bool vxNetAnlage::addAdditionalMaterial(StListeClass& list) {
  AddZentrixStueckliste(this, list);
  addAdditionalMaterialLines(list);
  return true;
}

// Called once after all sections, so each installation's additional material follows the component
// lines.
void CHzRodevuze::addMaterialOfAll(StListeClass& list) {
  for (vxNetAnlage* installation : m_anlagen) installation->addAdditionalMaterial(list);
}

// Returns false just when there is no network; an empty network gives true and adds nothing.
bool CollectHzBillOfMaterials(StListeClass& list) {
  CHzRodevuze* net = GetHzNetwork();
  if (!net) return false;
  // The loop makes each installation the current one while its lines are collected, so the former
  // one is remembered and set again afterwards.
  vxNetAnlage* current = net->getCurrentAnlage();
  for (vxNetAnlage* installation : net->getAnlagen()) {
    net->setCurrentAnlage(installation);
    // All marks of the installation are cleared before the first line is written. Clearing them
    // section by section in the loop below would list a component shared by two sections twice.
    for (vxNetTeilstrecke* s : installation->getTeilstrecken())
      for (vxNetBauteil* c : s->getBauteile()) c->setVisited(false);
    for (vxNetTeilstrecke* s : installation->getTeilstrecken()) {
      s->addBillOfMaterials(list);
      for (vxNetBauteil* c : s->getBauteile()) {
        // A component can belong to several sections; just its first appearance adds lines.
        if (c->isVisited()) continue;
        c->setVisited(true);
        // A radiator with valves is asked twice: its valves' lines, then its own line.
        if (auto* radiator = dynamic_cast<HzHeizkoerper*>(c); radiator && radiator->hasValves()) {
          // The pass number tells the radiator which lines to write, and it is set back to 0 so
          // that later calls start with the first pass.
          radiator->radiatorLinePass = 0;
          radiator->addBillOfMaterials(list);
          radiator->radiatorLinePass = 1;
          radiator->addBillOfMaterials(list);
          radiator->radiatorLinePass = 0;
          continue;
        }
        c->addBillOfMaterials(list);
      }
    }
  }
  net->setCurrentAnlage(current);
  net->addMaterialOfAll(list);
  return true;
}

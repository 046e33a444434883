// Protective sleeves and the missing-pipe-system report of the heating junctions.
#include "netmodel/HzFittingMaterial.h"

#include <matdb/ArtikelSet.h>
#include <matdb/matdb.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netframework/BomArticles.h>
#include <netframework/MatHelpers.h>
#include <netframework/NetModule.h>
#include <netframework/CurrentReports.h>
#include <netframework/RodeVuzeSystem.h>
#include <netframework/TextHelpers.h>
#include <netframework/vxReportUtil.h>

#include "netmodel/CHzRodevuze.h"
#include "netmodel/vxNetBauteil.h"
#include "netmodel/vxNetTeilstrecke.h"
#include "heatnet/HzReportLevels.h"

// The word after the comma in the table name selects the cold or the warm sleeve list, and the
// lookup uses the catalogue that the system's own node belongs to. A system without a node gives
// 0, which AddHzSleeve takes as "no list".
MATHANDLE FindHzSleeveList(const CRodeVuzeSystem& system, bool cold) {
  const MATHANDLE node = system.GetSystem();
  if (!node) return 0;
  return CatalogueTable(matdbGetHandleCatalog(node), cold ? L"Schutzt\u00fcllen, kalt" : L"Schutzt\u00fcllen, warm",
                        false);
}

// The same article is passed for both ends, so the coupling search looks for a part that fits this
// one pipe on either side. On a hit one piece goes into the set; whenever the result is false, the
// set has not been touched.
bool AddHzSleeve(CRodeVuzeSystem& system, MATHANDLE list, MATHANDLE article, CArtikelSet& set) {
  if (!list || !article) return false;
  MATHANDLE pair[2] = {article, article};
  MATHANDLE facing[2] = {0, 0};
  MATHANDLE sleeve = 0;
  if (!system.FindKupplung(sleeve, list, pair, facing, true, false) || !sleeve) return false;
  set.Add(1.0f, sleeve, 0);
  return true;
}

// True only if the connection exists, has a counterpart, and that counterpart answers query 55
// with exactly 1. An open end gives false.
bool HzNeedsSleeveAt(const vxNetBauteil& component, int connection) {
  const vxNetAnschluss* c = component.getAnschlussAt(connection);
  return c && c->connected && c->connected->queryValue(55, nullptr, 0) == 1;
}

void ReportHzMissingPipeSystem(vxNetBauteil& component) {
  ReportTo(kReportError, kLevelMissingMaterial, TranslateModuleText(L"Fehlendes Rohrmaterial"),
           TranslateModuleText(L"Kein Rohrsystem gefunden. Material kann nicht ermittelt werden."),
           {.installation = GetHzCurrentAnlage(), .component = &component}, true);
}

// Connections that belong to neither section keep the direction they had. If both arguments name
// the same section, the first test wins and it gets 0. A null argument matches nothing, because s
// is tested before it is compared.
void MarkHzConnectionsBySections(vxNetBauteil& component, const vxNetTeilstrecke* first,
                                 const vxNetTeilstrecke* second) {
  for (int i = 0; i < component.getAnschlussCount(); ++i) {
    vxNetAnschluss* c = component.getAnschlussAt(i);
    if (!c) continue;
    const vxNetTeilstrecke* s = c->connected ? c->connected->getTeilstrecke() : nullptr;
    if (s && s == first)
      c->flowDirection = 0;
    else if (s && s == second)
      c->flowDirection = 1;
  }
}

// Returns 1 when a report was written, otherwise 0. Nothing happens unless the drawing variable
// VX3D_RIDAZOMODE can be read and is not zero.
int ReportMissingFittingMaterial(vxNetBauteil* component, MATHANDLE first, MATHANDLE second) {
  CADWrapper* cad = CadInterface::Get();
  int master = 0;
  if (!cad || !component ||
      !cad->getIntVariable(static_cast<CADWrapper::enModuletype>(GetNetModuleNumber()), L"VX3D_RIDAZOMODE", master,
                           2) ||
      master == 0)
    return 0;
  vxReportUtil* reports = GetCurrentNetReports();
  if (!reports || !GetHzNetwork()) return 0;
  // The static buffer survives the call and each call overwrites its text, so the function counts
  // on one caller at a time.
  static CString text;
  text.Format(TranslateModuleText(L"\n%s Nr. %d: Es konnten nicht alle notwendigen Reduzierungen/ \u00dcberg\u00e4nge/ "
                                  L"Formteile gefunden werden.\n Anschluss 1: %s\n Anschluss 2: %s"),
              component->getDisplayName().GetString(), component->getNumber(), GetMatHandleText(first).GetString(),
              GetMatHandleText(second).GetString());
  ReportTo(reports, kReportWarning, kHzLevelMaterialTrace, TranslateModuleText(L"DEBUG Hinweis Material"), text,
           {.installation = GetHzCurrentAnlage(), .component = component}, true);
  return 1;
}

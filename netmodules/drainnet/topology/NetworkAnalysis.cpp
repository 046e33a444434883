// The analysis of a captured drainage network: the module pool's connected components cut into
// sections, linked into flow paths from the outlet to every inlet, vents joined, everything
// numbered and put into installations; left-over components reported.
#include <utility>
#include <vector>

#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netframework/ModuleTranslate.h>
#include <netframework/model/vxNetBauteilPool.h>
#include <netframework/smallbuffer.h>
#include <netframework/vxReportUtil.h>

#include "drainnet/C12056Config.h"
#include "drainnet/DrainModule.h"
#include "drainnet/TypeCodes.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetFliessweg.h"

namespace {

CString T(const wchar_t* text) { return ModuleTranslate(text); }

void Unhighlight(const vxNetBauteilArray& all) {
  for (INT_PTR i = 0; i < all.GetSize(); ++i)
    if (all[i]) all[i]->unhighlight();
}

}  // namespace

// The whole drainage analysis: sections, flow paths, vent joins, numbering and installations.
bool vxNetContainer::analyzeNetwork() {
  C12056Config* config = GetAwConfig();
  if (!config) return false;
  config->netState = 1;
  const auto fail = [config](vxNetContainer* net, const wchar_t* title, const wchar_t* text) {
    ReportTo(net->getReports(), kReportError, kLevelFirst, T(title), T(text), {});
    config->netState = 0;
    return false;
  };
  const vxNetBauteilPool* pool = ModuleComponentPool();
  if (!pool) {
    ReportTo(getReports(), kReportDebug, kLevelFirst, L"Keine Bauteile vorhanden!", CString(), {});
    config->netState = 0;
    return false;
  }
  const vxNetBauteilArray& all = pool->getBauteile();
  Unhighlight(all);
  smallbuffer drainSet, ventSet;
  vxNetBauteilArray drainList;
  for (INT_PTR i = 0; i < all.GetSize(); ++i) {
    vxNetBauteil* c = all[i];
    if (!c) continue;
    if ((c->getMedium() & AW_MED_LUEFTUNG) || c->getTypeCode() == AW_BELUEFTUNGSVENTIL) {
      ventSet.insert(c);
    } else {
      drainSet.insert(c);
      drainList.Add(c);
    }
  }
  if (drainSet.empty())
    return fail(this, L"Keine Abwasserleitungen gefunden.", L"Dieses Abwassernetz enthält keine Abwasserleitungen.");

  vxNetBauteilArray startList, ambiguous;
  if (!CollectBauteileOfType(drainList, startList, AW_HAUSANSCHLUSS, -1))
    CollectBauteileOfType(drainList, startList, AW_APPARAT, AW_APP_DRUCKUEBERGANG);
  if (startList.GetSize() == 0)
    return fail(this, L"Kein Netzanfang gefunden", L"Dieses Abwassernetz enthält keinen Anfang.");
  FindConnectedStartBauteile(startList, ambiguous);
  if (ambiguous.GetSize() > 0 && !reportMehrdeutigeAnfaenge(ambiguous, startList.GetSize() > 0)) {
    config->netState = 0;
    return false;
  }
  smallbuffer starts, ventStarts;
  for (INT_PTR i = 0; i < startList.GetSize(); ++i) starts.insert(startList[i]);

  buildPressureSections(drainSet);
  buildDrainSections(drainSet, starts);
  for (vxNetBauteil* c : ventSet)
    if (c->getTypeCode() == AW_ENTLUEFTER || c->getTypeCode() == AW_BELUEFTUNGSVENTIL || c->hasOpenVentEnd())
      ventStarts.insert(c);
  buildVentSections(ventSet, ventStarts);

  // Sections holding a network end go last, in their order.
  vxNetTeilstreckeArray ends;
  for (INT_PTR i = m_sections.GetSize() - 1; i >= 0; --i)
    if (hasNetEnd(m_sections[i])) {
      ends.InsertAt(0, m_sections[i]);
      m_sections.RemoveAt(i);
    }
  m_sections.Append(ends);

  linkDrainSections(starts);
  createDrainFliesswege();
  expandDrainFliesswege();
  assignFliesswegEnds();
  if (!checkFliesswegEnds()) return false;
  linkVentSections(ventStarts);
  createVentFliesswege();
  expandVentFliesswege();
  orientCirculationVents();
  attachVentFliesswege();
  if (!checkVentAttachments()) return false;

  // The values set by hand at a section live in its components' records: merged back into every
  // drain and vent section, so that a new capture keeps them.
  for (const vxNetTeilstreckeArray* sections : {&m_sections, &m_ventSections})
    for (INT_PTR i = 0; i < sections->GetSize(); ++i)
      if ((*sections)[i]) (*sections)[i]->mergeStoredValues();
  // The pool's two dimension passes: every component takes its size, then fits it to its pipe
  // table; each failure is one report of the failing component.
  if (vxNetBauteilPool* components = ModuleComponentPool()) {
    components->assignDimensions();
    components->fitDimensions();
  }
  numberFliesswege();
  setTeilstreckenMedien();
  resetTeilstreckenMarks();
  for (INT_PTR i = 0; i < m_sections.GetSize(); ++i)
    if (m_sections[i] && !m_sections[i]->getMark()) m_sections[i]->resetCalculation();
  attachPumpVents();
  checkCirculationVents();
  markPumpPressurePipes();
  propagateIndirectVenting();
  vxNetFliessweg::SectionSums ventSums;
  for (INT_PTR i = 0; i < m_ventPaths.GetSize(); ++i) m_ventPaths[i]->updateSums(ventSums);

  refineStackTypes();
  config->netState = 1;
  splitAtPressureTransition();
  if (!checkMixedNetworks()) return false;
  countFliesswege();
  collectDachflaechen();
  assignVentFliesswegeToAnlagen();
  // Sections learn their flow path (the stack checks walk a vent section's own flow path).
  for (INT_PTR a = 0; a < m_installations.GetSize(); ++a) m_installations[a]->assignOwnership();
  // An installation's additional material lives on its outlet's drawing object: read it back, so
  // that a new capture keeps it.
  for (INT_PTR a = 0; a < m_installations.GetSize(); ++a) m_installations[a]->loadZusatzmaterial();
  for (INT_PTR a = 0; a < m_installations.GetSize(); ++a)
    if (!m_installations[a]->isDruckentwaesserung()) OrientAnlageConnections(m_installations[a]);
  for (INT_PTR a = 0; a < m_installations.GetSize(); ++a)
    if (m_installations[a]->isDruckentwaesserung()) OrientAnlageConnections(m_installations[a]);
  if (GetNetContainer() == this) OrientVentConnections();

  const int left = static_cast<int>(drainSet.size() + ventSet.size());
  if (left > 0) {
    CString text;
    if (left < 2) {
      text = T(L"Es wurde ein Bauteil erfasst, welches keiner Teilstrecke bzw. Fließweg zugeordnet werden konnte.");
    } else {
      text.Format(
          T(L"Es wurden %d Bauteile erfasst, welche keiner Teilstrecke bzw. Fließweg zugeordnet werden konnten."),
          left);
    }
    text += L"\n" + T(L"Bitte prüfen Sie die Layer aller betroffenen Bauteile.") + L"\n" +
            T(L"@Hiernach folgen Reports mit den Bauteilbezeichnungen@Folgende Bauteile sind betroffen:");
    ReportTo(getReports(), kReportWarning, kLevelFirst,
             T(left == 1 ? L"Nicht verbundenes Bauteil gefunden" : L"Nicht verbundene Bauteile gefunden"), text, {});
    for (const smallbuffer* set : {&drainSet, &ventSet})
      for (vxNetBauteil* c : *set) {
        CString named;
        named.Format(T(L"Bauteil: \"%s\""), c->getDisplayName().GetString());
        ReportTo(getReports(), kReportWarning, kLevelSecond, T(L"Nicht verbundenes Bauteil gefunden"), named,
                 {.component = c, .point = c->getMidPoint()});
      }
  }
  Unhighlight(all);
  return config->netState > 0;
}

void vxNetContainer::setTeilstreckenMedien() {
  // The classification gives the components their calculation media; their line kinds, which the
  // later steps read, are kept and join the media of their sections.
  std::vector<std::pair<vxNetBauteil*, int16_t>> kinds;
  for (const vxNetTeilstreckeArray* sections : {&m_sections, &m_ventSections})
    for (INT_PTR i = 0; i < sections->GetSize(); ++i)
      for (INT_PTR k = 0; k < (*sections)[i]->getBauteile().GetSize(); ++k)
        if (vxNetBauteil* c = (*sections)[i]->getBauteile()[k])
          kinds.emplace_back(c, static_cast<int16_t>(c->getMedium()));
  classifyLeitungstypen();
  resetTeilstreckenMarks();
  classifyLueftung();
  for (const auto& [c, kind] : kinds) c->setMedium(kind);
  for (const vxNetTeilstreckeArray* sections : {&m_sections, &m_ventSections})
    for (INT_PTR i = 0; i < sections->GetSize(); ++i) {
      vxNetTeilstrecke* s = (*sections)[i];
      int medium = s->getMedium();
      for (INT_PTR k = 0; k < s->getBauteile().GetSize(); ++k)
        if (s->getBauteile()[k]) medium |= s->getBauteile()[k]->getMedium();
      s->setMedium(static_cast<int16_t>(medium));
    }
}

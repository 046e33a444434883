// The listing of a captured network's pipes and junctions for batch runs: per drawn pipe its pipe
// system, DN, length and insulation; per tee, cross tee, fitting and manifold its flow situation
// and the zeta and loss it charges each of its sections.
#include <set>

#include <netframework/MaterialEintrag.h>
#include <netframework/ResultFiles.h>

#include "heatnet/HzCapture.h"
#include "heatnet/TypeCodes.h"
#include "netmodel/CHzDruckverlustDaten.h"
#include "netmodel/CHzRodevuze.h"
#include "netmodel/HzRohr.h"
#include "netmodel/HzTStueck.h"
#include "netmodel/vxNetAnlage.h"
#include "netmodel/vxNetTeilstrecke.h"

namespace {

bool IsJunction(int32_t type) {
  return type == HZ_TSTUECK || type == HZ_TSTUECKKREUZ || type == HZ_FORMSTUECK || type == HZ_ANBINDEVERTEILER;
}

// The drawn pipe with the DN of the network's (maybe virtual) piece.
void ListPipe(HzRohr& pipe, int dn, CString& out) {
  CString insulation;
  if (!pipe.getDaemmungText(insulation, true, true)) insulation = pipe.hasOwnDaemmung() ? L"eigene" : L"-";
  const CString system = pipe.getTranslatedRohrsystemName();
  CString line;
  line.Format(L"  %s: %s, DN %d, %.3f m, %s\r\n", pipe.getId().GetString(),
              system.IsEmpty() ? L"-" : system.GetString(), dn, pipe.getLength(), insulation.GetString());
  out += line;
}

void ListJunction(vxNetBauteil& component, CString& out) {
  CString line;
  const auto* tee = dynamic_cast<const HzTStueck*>(&component);
  // Each section once, in the order of the connections; the situation follows from the marks.
  std::set<const vxNetTeilstrecke*> seen;
  CString parts, marks;
  for (int i = 0; i < component.getAnschlussCount(); ++i) {
    const vxNetAnschluss* c = component.getAnschlussAt(i);
    marks.AppendFormat(i ? L"/%d" : L"%d", c ? c->flowDirection : -1);
    vxNetTeilstrecke* section = c && c->connected ? c->connected->getTeilstrecke() : nullptr;
    if (!section || !seen.insert(section).second) continue;
    component.prepareCalculation(section);
    const CHzDruckverlustDaten& r = component.getDruckverlustDaten(section);
    CString part;
    part.Format(L"; TS %d: Zeta %.2f, %.1f Pa", section->getNumber(), r.fittingZeta, r.fittingZetaLoss);
    parts += part;
  }
  CString situation = L"-";
  if (tee) situation.Format(L"%d", tee->getFlowSituation());
  line.Format(L"  %s: %d, Richtungen %s, Situation %s%s\r\n", component.getId().GetString(), component.getTypeCode(),
              marks.GetString(), situation.GetString(), parts.GetString());
  out += line;
}

}  // namespace

CString HzPipeListingText() {
  CString pipes = L"Rohre\r\n", junctions = L"Formteile, T-St\u00fccke und Verteiler\r\n";
  CHzRodevuze* net = GetHzNetwork();
  if (!net) return L"Kein Netz erfasst.\r\n";
  std::set<const vxNetBauteil*> listed;
  for (vxNetAnlage* a : net->getAnlagen())
    for (vxNetTeilstrecke* s : a->getTeilstrecken())
      for (vxNetBauteil* c : s->getBauteile()) {
        if (!c) continue;
        // A virtual pipe stands for the drawn one, which is listed once.
        auto* pipe = c->isRohr() ? dynamic_cast<HzRohr*>(c->hasCopySource() ? c->getCopySource() : c) : nullptr;
        if (pipe) {
          if (!pipe->getId().IsEmpty() && listed.insert(pipe).second)
            ListPipe(*pipe, c->getConnectionDimension(nullptr) ? c->getConnectionDimension(nullptr)->DN : 0, pipes);
        } else if (IsJunction(c->getTypeCode()) && listed.insert(c).second) {
          ListJunction(*c, junctions);
        }
      }
  return pipes + L"\r\n" + junctions;
}

CString HzMaterialEntryListingText() {
  const MaterialEintragsManager& entries = GetMaterialEintragsManager();
  CString out;
  out.Format(L"Leitungsmaterial-Eintr\u00e4ge: %d\r\n", entries.GetSize());
  for (int i = 0; i < entries.GetSize(); ++i) {
    const LeitungsMaterialEintrag* e = entries.GetAt(i);
    CString line;
    line.Format(L"  %d: %s; D\u00e4mmung %s, %s %d mm\r\n", e->m_id, e->m_name.GetString(),
                e->m_iso.m_text1.IsEmpty() ? L"-" : e->m_iso.m_text1.GetString(),
                e->m_iso.m_ignoreSeries ? L"neutral" : L"Katalog", e->m_iso.m_thickness);
    out += line;
  }
  return out;
}

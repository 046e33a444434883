// The batch listing of the sub-networks: per sub-network outlet its kind, link, heat rate, mass
// flow, loss and water content (and what its section carries, the linked sub-network's demand
// included), per fresh-water station its primary flow, set value and pump, per inlet its link or
// its own data. The runner reaches it by its C name after the calculation.
#include <unordered_set>

#include <netframework/ResultFiles.h>
#include <netframework/model/vxNetBauteilPool.h>
#include <netframework/vxNetAnschluss.h>

#include "heatnet/HeatModule.h"
#include "heatnet/HzCapture.h"
#include "heatnet/TypeCodes.h"
#include "netmodel/HzStrangausgang.h"
#include "netmodel/HzStrangeingang.h"
#include "netmodel/vxNetTeilstrecke.h"

namespace {

const wchar_t* KindText(int32_t subtype) {
  switch (subtype) {
    case HZ_AUSGANG_TEILNETZENDE: return L"Teilnetzende";
    case HZ_AUSGANG_WASSERERWAERMER: return L"Trinkwassererw\u00e4rmer";
    case HZ_AUSGANG_FRISCHWASSERSTATION: return L"Frischwasserstation";
    case HZ_AUSGANG_UEBERTRAGER: return L"W\u00e4rme\u00fcbertrager";
    case HZ_AUSGANG_FBH_VERTEILER: return L"Fu\u00dfbodenheizungs-Verteiler";
    case HZ_AUSGANG_BK_MODUL: return L"Betonkernmodul";
    case HZ_AUSGANG_FBH_MODUL: return L"Fu\u00dfbodenheizungs-Modul";
    case HZ_AUSGANG_FBH_KREIS: return L"Fu\u00dfbodenheizkreis";
    case HZ_AUSGANG_WOHNUNGSSTATION: return L"Wohnungsstation";
    default: return L"Verbraucher";
  }
}

void OutletLines(HzStrangausgang& o, CString& text) {
  CString link = L"-";
  if (!o.anbindungsKey.IsEmpty())
    link.Format(L"%s (%s)", o.anbindungsKey.GetString(), o.hasOwnDemand() ? L"nicht verbunden" : L"verbunden");
  double volume = 0.0;
  o.getWaterVolume(volume, false);
  const vxNetTeilstrecke* s = o.getTeilstrecke();
  // A joined outlet stands in no section of its own: what it hands on flows through the sections
  // of its neighbours, the linked sub-network's supply and return.
  if (!s && !o.hasOwnDemand() && o.getAnschlussCount() > 0 && o.getAnschlussAt(0)->connected)
    s = o.getAnschlussAt(0)->connected->getTeilstrecke();
  text.AppendFormat(
      L"  Teilnetzende %s %s: %s, Anbindung %s, Phi %.0f W, m %.2f kg/h, dp %.0f Pa, V %.1f l, "
      L"Strecke Phi %.0f W, m %.2f kg/h\r\n",
      o.getId().GetString(), HzListingName(o).GetString(), KindText(o.getSubType()), link.GetString(),
      o.hasOwnDemand() ? o.getDesignHeatRate() : 0.0, o.hasOwnDemand() ? o.getMassFlow() : 0.0,
      o.getOwnDruckverlustDaten().getPressureLoss(), volume * 1000.0, s ? s->getFlux().getHeatFlowGlz(-1) : 0.0,
      s ? s->getFlux().getMassFlowGlz(-1) * 3600.0 : 0.0);
  if (o.getSubType() != HZ_AUSGANG_FRISCHWASSERSTATION) return;
  const vxPumpe* pump = o.pumpe.getPumpe();
  text.AppendFormat(
      L"    Frischwasserstation: m(prim) %.1f kg/h, dp(Soll) %.0f Pa, kv(Einst) %.3f m\u00b3/h, Pumpe %s\r\n",
      o.getStationMassFlow(), o.getDiffPressureLoss(), o.kvEinstellung, pump ? pump->getTyp().GetString() : L"-");
}

void InletLines(HzStrangeingang& i, CString& text) {
  if (i.isLinked()) {
    text.AppendFormat(L"  Teilnetzstart %s %s: verkn\u00fcpft mit %s\r\n", i.getId().GetString(),
                      HzListingName(i).GetString(), i.getLinkedOutletKey().GetString());
    return;
  }
  text.AppendFormat(
      L"  Teilnetzstart %s %s: Anlage %s, VL %.1f \u00b0C, RL %.1f \u00b0C, Anteil %.0f %%, V %.1f l, dp %.0f "
      L"Pa, Zeta %.2f\r\n",
      i.getId().GetString(), HzListingName(i).GetString(), i.getLinkageName().GetString(), i.vorlauftemperatur - 273.15,
      i.ruecklauftemperatur - 273.15, i.erzeugerAnteil, i.wasservolumen, i.druckverlust, i.zeta);
}

}  // namespace

// Writes "Teilnetze_Heizung.txt" (UTF-16) into the folder for the captured pool: its outlets,
// then its inlets, in pool order (the linked ones after the others), each by its element
// identifier and name. 1 written, -1 when the file could not be written (or the folder
// is null).
extern "C" __attribute__((visibility("default"))) int HzSubnetListingForBatch(const wchar_t* folder) {
  if (!folder) return -1;
  CString outlets, inlets;
  std::unordered_set<const vxNetBauteil*> listed;
  const auto list = [&](vxNetBauteil* c) {
    if (!c || !listed.insert(c).second) return;
    if (auto* o = dynamic_cast<HzStrangausgang*>(c)) OutletLines(*o, outlets);
    if (auto* i = dynamic_cast<HzStrangeingang*>(c)) InletLines(*i, inlets);
  };
  // The linked outlets and inlets leave the network's parts when the capture joins them: they
  // stand in the pool's lists of sub-network ends and starts.
  if (vxNetBauteilPool* pool = ModuleComponentPool()) {
    for (vxNetBauteil* c = pool->firstBauteil(); c; c = pool->nextBauteil()) list(c);
    for (vxNetBauteil* c : pool->getStrangAusgaenge()) list(c);
    for (vxNetBauteil* c : pool->getStrangEingaenge()) list(c);
  }
  CString text = L"Teilnetze\r\n";
  text += outlets.IsEmpty() && inlets.IsEmpty() ? CString(L"  keine Teilnetzenden und -starts\r\n") : outlets + inlets;
  return WriteModuleTextFile(HzBatchFilePath(folder, L"Teilnetze_Heizung.txt"), text) ? 1 : -1;
}

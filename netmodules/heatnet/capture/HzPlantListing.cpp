// The batch listing of the plant room: per generator and coupling of the captured network its design
// data, per buffer and separator its volume or cross section, per safety valve its response pressure
// and DN, per expansion vessel its volumes and pressures with the hint. The runner reaches it by
// its C name after the capture.
#include <set>
#include <vector>

#include <netframework/ResultFiles.h>

#include "heatnet/HzCapture.h"
#include "heatnet/TypeCodes.h"
#include "netmodel/CHzRodevuze.h"
#include "netmodel/HzEndbauteil.h"
#include "netmodel/HzEnthalpieuebertrager.h"
#include "netmodel/HzEnthalpieuebertragerDlg.h"
#include "netmodel/HzErzeuger.h"
#include "netmodel/vxNetAnlage.h"
#include "netmodel/vxNetTeilstrecke.h"

CString HzListingName(const vxNetBauteil& c) {
  CString name = c.vxNetBauteil::getDisplayName();
  name.Replace(L"\r", L" ");
  name.Replace(L"\n", L" ");
  return name.IsEmpty() ? CString(L"-") : name;
}

namespace {

void GeneratorLines(HzErzeuger& g, CString& text) {
  const double share = g.getLeistungsanteil();
  text.AppendFormat(
      L"Erzeuger %s%s: VL %.1f \u00b0C, RL %.1f \u00b0C, Anteil %.0f %%, W\u00e4rmestrom %.0f W, "
      L"Massenstrom %.4f kg/s, ",
      HzListingName(g).GetString(), IsHzDesignFromAttributes(g) ? L" (aus Attributen)" : L"",
      g.vorlauftemperatur - 273.15, g.ruecklauftemperatur - 273.15, share * 100.0, g.durchfluss.getHeatFlowGlz(-1),
      g.durchfluss.getMassFlowGlz(-1));
  if (g.verlustModus == 1)
    text.AppendFormat(L"Druckverlust %.0f Pa\r\n", g.druckverlust);
  else
    text.AppendFormat(L"Zeta %.2f\r\n", g.zeta);
}

void CouplingLines(HzEnthalpieuebertrager& c, CString& text) {
  const CString name = HzListingName(c);
  switch (c.getSubType()) {
    case HZ_KOPPLUNG_UEBERTRAGER: {
      c.applyTemperaturModus(0);
      text.AppendFormat(
          L"W\u00e4rme\u00fcbertrager %s: prim\u00e4r %.1f/%.1f \u00b0C, sekund\u00e4r %.1f/%.1f \u00b0C, "
          L"Anteil %.0f %%, W\u00e4rmestrom %.0f W, Massenstrom %.4f kg/s, ",
          name.GetString(), c.primaerTemperaturen.supply - 273.15, c.primaerTemperaturen.ret - 273.15,
          c.sekundaerTemperaturen.supply - 273.15, c.sekundaerTemperaturen.ret - 273.15, c.erzeugerAnteil,
          c.auslegungsLeistung, c.primaerMassenstrom);
      if (c.verlustModus == 1)
        text.AppendFormat(L"Druckverlust %.0f/%.0f Pa\r\n", c.druckverlustPrimaer, c.druckverlustSekundaer);
      else if (c.verlustModus == 2)
        text.AppendFormat(L"kv %.3f/%.3f m\u00b3/h\r\n", c.kvPrimaer, c.kvSekundaer);
      else
        text.AppendFormat(L"Zeta %.2f/%.2f\r\n", c.zetaEin, c.zetaAus);
      return;
    }
    case HZ_KOPPLUNG_PUFFERSPEICHER: {
      double volume = 0.0;
      c.getWaterVolume(volume, true);
      text.AppendFormat(L"Pufferspeicher %s: Volumen %.0f l (%s)\r\n", name.GetString(), volume * 1000.0,
                        c.volumenPrimaer > 0.0 ? L"vorgegeben" : L"berechnet");
      return;
    }
    case HZ_KOPPLUNG_WEICHE: {
      int d = 0, a = 0;
      if (HzSeparatorCrossSection(c.getDesignVolumeFlow(), c.maxGeschwindigkeit, d, a))
        text.AppendFormat(L"Hydraulische Weiche %s: %.1f m/s, \u00d8 %d mm, %d x %d mm\r\n", name.GetString(),
                          c.maxGeschwindigkeit, d, a, a);
      else
        text.AppendFormat(L"Hydraulische Weiche %s: %.1f m/s, kein Durchfluss\r\n", name.GetString(),
                          c.maxGeschwindigkeit);
      return;
    }
    default: text.AppendFormat(L"Verteiler %s: Volumen %.0f l\r\n", name.GetString(), c.volumenPrimaer); return;
  }
}

void EndPartLines(HzEndbauteil& e, CString& text) {
  CSubAbschluss* sub = e.getSubObject();
  if (auto* valve = dynamic_cast<CSubSicherheitsventil*>(sub)) {
    valve->calculate(true);
    text.AppendFormat(L"Sicherheitsventil %s: %.1f kW, H %.2f m, Ansprechdruck %.1f bar, DN %d\r\n",
                      HzListingName(e).GetString(), valve->heatOutput, valve->staticHeight, valve->blowOffPressure,
                      valve->dn);
  } else if (auto* vessel = dynamic_cast<CSubAusdehnungsgefaess*>(sub)) {
    vessel->calculate(true);
    CString hint = vessel->hint;
    hint.Replace(L"\n", L" ");
    text.AppendFormat(
        L"Ausdehnungsgef\u00e4\u00df %s: V %.0f l, Ve %.1f l, p0 %.2f bar, pe %.2f bar, Vn %.1f l, "
        L"pa %.2f ... %.2f bar, DN %d; %s\r\n",
        HzListingName(e).GetString(), vessel->getWaterVolume(), vessel->expansionVolume, vessel->getPrePressure(),
        vessel->finalPressure, vessel->getNominalVolume(), vessel->initialPressureMin, vessel->initialPressureMax,
        vessel->dn, hint.GetString());
  }
}

}  // namespace

// Writes "Erzeuger_Heizung.txt" (UTF-16) into the folder for the captured network: per installation
// its generators, couplings and end parts with what they hold and size. 1 written, -1 when the file
// could not be written; a folder of null writes nothing (-1).
extern "C" __attribute__((visibility("default"))) int HzPlantListingForBatch(const wchar_t* folder) {
  if (!folder) return -1;
  CString text;
  const CHzRodevuze* net = GetHzNetwork();
  if (!net || net->getAnlagen().IsEmpty()) text = L"Kein Netz erfasst.\r\n";
  std::set<const vxNetBauteil*> seen;
  int number = 0;
  if (net)
    for (vxNetAnlage* a : net->getAnlagen()) {
      text.AppendFormat(L"Anlage %d\r\n", ++number);
      std::vector<vxNetBauteil*> parts;
      for (vxNetBauteil* s : a->getSources()) parts.push_back(s);
      for (vxNetTeilstrecke* s : a->getTeilstrecken())
        if (s)
          for (vxNetBauteil* c : s->getBauteile()) parts.push_back(c);
      for (vxNetBauteil* c : parts) {
        if (!c || !seen.insert(c).second) continue;
        CString line;
        if (auto* g = dynamic_cast<HzErzeuger*>(c))
          GeneratorLines(*g, line);
        else if (auto* k = dynamic_cast<HzEnthalpieuebertrager*>(c))
          CouplingLines(*k, line);
        else if (auto* e = dynamic_cast<HzEndbauteil*>(c))
          EndPartLines(*e, line);
        if (!line.IsEmpty()) text += L"  " + line;
      }
    }
  return WriteModuleTextFile(HzBatchFilePath(folder, L"Erzeuger_Heizung.txt"), text) ? 1 : -1;
}

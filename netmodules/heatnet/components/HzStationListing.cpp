// The batch listing of the apartment stations: per station its kind, hot-water load, primary flow
// and pressure difference, set value and setting, setting kv, mixing pump with its head and its reports. The
// runner reaches it by its C name after the calculation.
#include <netframework/ResultFiles.h>
#include <netframework/model/vxNetBauteilPool.h>
#include <netframework/vxReportUtil.h>

#include "heatnet/HeatModule.h"
#include "heatnet/HzCapture.h"
#include "netmodel/CHzRodevuze.h"
#include "netmodel/HzFlatstation.h"

namespace {

const wchar_t* StationKindText(int32_t subtype) {
  switch (subtype) {
    case HZ_WOST_FBH: return L"mit Fu\u00dfbodenheizungs-Verteiler";
    case HZ_WOST_FBH_ZWEI_KREISE: return L"mit Fu\u00dfbodenheizungs-Verteiler, zwei Heizkreise";
    case HZ_WOST_BEIMISCH: return L"mit Beimischkreis";
    case HZ_WOST_BEIMISCH_ZWEI_KREISE: return L"mit Beimischkreis, zwei Heizkreise";
    case HZ_WOST_EINFACH: return L"einfach";
    default: return L"ohne Stationsdaten";
  }
}

void StationLines(const HzFlatstation& s, CString& text) {
  const double load = s.twwLeistung > 0.0 ? s.twwLeistung : HzFlatstation::DefaultDhwHeat();
  CString setting;
  if (!s.getSettingText(setting)) setting = L"-";
  const vxPumpe* pump = s.pumpe.getPumpe();
  // The mixing pump's head at its operating point after the design.
  CString head;
  if (s.hasMixingPump()) head.Format(L", H %.2f m", s.pumpeFoerderhoehe);
  text.AppendFormat(
      L"  Wohnungsstation %s %s: %s, TWW %.0f W, m(prim) %.1f kg/h, dp(prim) %.0f Pa, dp(Soll) %.0f Pa, "
      L"Einstellung %s, kv(Einst) %.3f m\u00b3/h, Mischpumpe %s%s\r\n",
      s.getId().GetString(), HzListingName(s).GetString(), StationKindText(s.getSubType()), load,
      s.getDhwPrimaryMassFlow(), s.primaerDifferenzdruck, s.getDiffPressureLoss(), setting.GetString(), s.kvEinstellung,
      pump ? (pump->getTyp().IsEmpty() ? pump->getName() : pump->getTyp()).GetString()
           : (s.hasMixingPump() ? L"eigene" : L"-"),
      head.GetString());
  CHzRodevuze* net = GetHzNetwork();
  if (!net || !net->getReports()) return;
  const vxReportUtil& reports = *net->getReports();
  for (INT_PTR i = 0; i < reports.GetSize(); ++i) {
    const auto* r = reports.GetAt(i);
    if (r->component != &s) continue;
    CString line = r->text;
    line.Remove(L'\r');
    const int cut = line.Find(L'\n');
    if (cut >= 0) line = line.Left(cut);
    text.AppendFormat(L"    %s: %s: %s\r\n",
                      r->kind == kReportWarning ? L"Warnung"
                      : r->kind == kReportError ? L"Fehler"
                                                : L"Hinweis",
                      r->title.str().GetString(), line.GetString());
  }
}

}  // namespace

// Writes "Stationen_Heizung.txt" (UTF-16) into the folder for the captured pool, its stations in
// pool order. 1 written, -1 when the file could not be written (or the folder is null).
extern "C" __attribute__((visibility("default"))) int HzStationListingForBatch(const wchar_t* folder) {
  if (!folder) return -1;
  CString lines;
  if (vxNetBauteilPool* pool = ModuleComponentPool())
    for (vxNetBauteil* c = pool->firstBauteil(); c; c = pool->nextBauteil())
      if (const auto* s = dynamic_cast<const HzFlatstation*>(c)) StationLines(*s, lines);
  CString text = L"Wohnungsstationen\r\n";
  text += lines.IsEmpty() ? CString(L"  keine Wohnungsstationen\r\n") : lines;
  return WriteModuleTextFile(HzBatchFilePath(folder, L"Stationen_Heizung.txt"), text) ? 1 : -1;
}

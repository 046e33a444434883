// The main job's water-heater step: after the capture of the house, each heater's loss data on the
// drinking-water path, its circulation kv and its hot-water temperature, on the batch log and as a
// Unicode text file.
#include "HeaterListing.h"

#include <corebase/SubStr.h>

#include "BatchLog.h"
#include "ComponentWalk.h"
#include "netmodel/TwBauteile.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetTeilstrecke.h"

namespace vxbatch {

namespace {

constexpr const wchar_t* kHeaterListing = L"Wassererwaermer_Trinkwasser.txt";
constexpr double kCelsiusZero = 273.15;  // K
constexpr double kLitresPerCubicMetre = 1000.0;

}  // namespace

int ListWassererwaermer(const CString& folder) {
  vxNetContainer* net = GetNetContainer();
  if (!net) return Fail(L"no captured network for the water heaters");
  CStringArray lines;
  lines.Add(L"Trinkwassererwärmer");
  lines.Add(
      L"Bauteil\tBezeichnung\tArt\tSpeichervolumen l\tDruckverlust PWH Pa\tDruckverlust PWC Pa\t"
      L"Druckverlust Pa\tkv Zirkulation m3/h\tÖffnungsdruck Pa\tWarmwassertemperatur °C");
  ForEachComponentOnce<TwWassererwaermer>(*net, [&lines](TwWassererwaermer& heater) {
    heater.calculate();
    // The element's own storage volume, else that of its technical data (m³ there).
    const double volume = heater.speichervolumen > 0.0 ? heater.speichervolumen
                                                       : static_cast<double>(heater.volumenwert) * kLitresPerCubicMetre;
    CString line;
    line.Format(L"%d\t%s\t%s\t%.0f\t%.0f\t%.0f\t%.0f\t%.3f\t%.0f\t%.1f", static_cast<int>(heater.getNumber()),
                static_cast<const wchar_t*>(heater.getDisplayName()),
                heater.isStation() ? L"Frischwasserstation" : L"Speicher", volume,
                static_cast<double>(heater.pwhDruckverlust), heater.pwcDruckverlust, heater.gesamtDruckverlust,
                heater.getKvZirkulation(), heater.getOeffnungsdruckZirkulation(),
                heater.getWarmwassertemperatur() - kCelsiusZero);
    lines.Add(line);
  });
  return WriteListing(folder, kHeaterListing, L"Trinkwassererwärmer: ", lines);
}

}  // namespace vxbatch

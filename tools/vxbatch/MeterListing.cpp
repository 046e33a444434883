// The main job's meter step: after the sizing every meter's size, maximum flow and maximum loss, as
// the sizing calculated them, are listed on the batch log and in a Unicode text file.
#include "MeterListing.h"

#include <corebase/SubStr.h>

#include "BatchLog.h"
#include "Files.h"
#include "ValveListing.h"
#include "netmodel/TwBauteile.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetTeilstrecke.h"

namespace vxbatch {

namespace {
constexpr const wchar_t* kMeterListing = L"Zaehler_Trinkwasser.txt";
constexpr double kSecondsPerHour = 3600.0;
}  // namespace

int ListZaehler(const CString& folder, const std::vector<TwKatalogArmatur*>* valves) {
  vxNetContainer* net = GetNetContainer();
  if (!net) return Fail(L"no captured network for the meters");
  CStringArray lines;
  lines.Add(L"Zähler: Baugröße und maximaler Druckverlust");
  lines.Add(L"Handle\tBauteil\tArt\tBaugröße\tQmax m³/h\tmax. Druckverlust Pa\tDruckverlust Pa");
  // The sized network holds each meter's size and loss at its design flow. A meter is a catalogue
  // valve: met in the valves' walk in the same order.
  const std::vector<TwKatalogArmatur*> walked = valves ? std::vector<TwKatalogArmatur*>() : SizedValves();
  for (TwKatalogArmatur* valve : valves ? *valves : walked) {
    auto* each = dynamic_cast<TwZaehler*>(valve);
    if (!each) continue;
    TwZaehler& meter = *each;
    CString size;
    meter.getDimensionText(size);
    const wchar_t* kind = meter.getSubType() == TwZaehler::kEnthaerter ? L"Enthärtung"
                          : meter.getSubType() == TwZaehler::kDosierer ? L"Dosierung"
                                                                       : L"Wasserzähler";
    CString line;
    line.Format(L"%s\t%s\t%s\t%s\t%.3f\t%.0f\t%.0f", static_cast<const wchar_t*>(meter.getId()),
                static_cast<const wchar_t*>(meter.getDisplayName()), kind,
                static_cast<const wchar_t*>(size.IsEmpty() ? CString(L"-") : size), meter.maxFlow * kSecondsPerHour,
                static_cast<double>(meter.maxPressureLoss),
                static_cast<double>(meter.getDruckverlust().getGesamtDruckverlust()));
    lines.Add(line);
  }
  return WriteListing(folder, kMeterListing, L"Zähler: ", lines);
}

}  // namespace vxbatch

// The water-heater demand report.
#include "reports/WaterHeaterReport.h"

#include <corebase/DataTree.h>
#include <corebase/Translation.h>
#include <corebase/Units.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netcommon/UnitSettings.h>
#include <netframework/model/vxNetBauteilPool.h>
#include <netframework/FormattedText.h>

#include "ModuleText.h"
#include "netmodel/TwWasserbereiter.h"
#include "netmodel/vxNetBauteil.h"
#include "netmodel/vxNetIterator.h"
#include "netmodel/vxNetTeilstrecke.h"
#include "potablenet/C1988Config.h"
#include "potablenet/PotableModule.h"
#include "potablenet/Standards.h"
#include "reports/ReportFrame.h"
#include "sizing/Din4708.h"

namespace {

constexpr double kWhrCelsiusZero = 273.15;
constexpr double kWhrWhPerKWh = 1000.0;
constexpr double kWhrMinutesPerHour = 60.0;

// The network's water heaters in the pool's order, with their demand data loaded; heaters whose data
// do not load are left out.
template <class F>
void WhrForEachHeater(F f) {
  vxNetBauteilPool* pool = ModuleComponentPool();
  if (!pool) return;
  vxNetBauteilIterator it(pool);
  for (vxNetBauteil* b = it.first(); b; b = it.next()) {
    auto* heater = dynamic_cast<TwWassererwaermer*>(b);
    if (!heater || b->getTypeCode() != BT_WASSERERWAERMER || heater->bedarfsDaten.IsEmpty()) continue;
    CTWEDaten data;
    if (!data.fromText(heater->bedarfsDaten)) continue;
    if (!f(*heater, data)) return;
  }
}

CString WhrValue(double value, vxUnitSetting* unit) {
  return vxUnits::base2TargetString(value, unit) + L" " + vxUnits::getUnitLabel(unit);
}

void WhrAddHeater(CDataTree* parent, TwWassererwaermer& heater, CTWEDaten& data) {
  const C1988Config* settings = GetModuleSettings();
  const double cold = (settings ? settings->coldWaterTemperature : 283.15) - kWhrCelsiusZero;
  const double hot = heater.getWarmwassertemperatur() - kWhrCelsiusZero;
  data.setTemperaturen(static_cast<float>(cold), static_cast<float>(hot));
  data.recalculate();

  CDataTree* node = parent->AddChild(L"SPEICHER");
  const vxNetTeilstrecke* section = heater.getTeilstrecke();
  CString numbers;
  numbers.Format(Translate(L"Nr. %ld, Teilstrecke Nr. %ld"), static_cast<long>(heater.getNumber()),
                 section ? static_cast<long>(section->getNumber()) : 0L);
  node->AddValue(L"NAME", (heater.getDisplayName() + L", " + numbers));
  CString location;
  if (section && section->appendLocationText(false, location)) node->AddValue(L"POSITION", location);
  node->AddValue(L"N", FormattedNumber(L"%.2f", data.getBedarfskennzahl()));
  node->AddValue(L"NTEXT", Translate(data.isBedarfskennzahlBerechnet()
                                         ? L"(Die Bedarfskennzahl wurde anhand der Wohnungen berechnet)"
                                         : L"(Die Bedarfskennzahl wurde händisch angegeben)")
                               .GetString());
  CString period;
  period.Format(L"%.0f %s", data.bedarfszeitraum * kWhrMinutesPerHour,
                vxTranslation::TranslateUnits(L"min").GetString());
  node->AddValue(L"Z", period);
  node->AddValue(L"Q", WhrValue(data.waermebedarfZ / kWhrWhPerKWh, usEnergie_kWh()));
  CString volume;
  volume.Format(
      L"%s                  %s %s %s/ %s %s", WhrValue(data.speichervolumen, usSpeicherVolumen_l()).GetString(),
      Translate(L"Temperaturen").GetString(), vxUnits::base2TargetString(cold, usTemperatur_DegC()).GetString(),
      vxUnits::getUnitLabel(usTemperatur_DegC()).GetString(),
      vxUnits::base2TargetString(hot, usTemperatur_DegC()).GetString(),
      vxUnits::getUnitLabel(usTemperatur_DegC()).GetString());
  node->AddValue(L"VOL", volume);
  node->AddValue(L"Qp", WhrValue(data.ladeleistung, usLeistung_W()));

  for (const auto& type : data.getWohnungstypen()) {
    CDataTree* flat = node->AddChild(L"WOHNUNG");
    flat->AddValue(L"ANZ", static_cast<int>(type->anzahl));
    flat->AddValue(L"BEZ", type->name);
    flat->AddValue(L"RAU", FormattedNumber(L"%.1f", type->raumzahl));
    flat->AddValue(
        L"PER",
        FormattedNumber(type->isBelegungszahlBerechnet() ? L"%.1f" : L"%.1f*", type->getBelegungszahl()).GetString());
    const double n = type->getBedarfskennzahl(data);
    flat->AddValue(L"N", FormattedNumber(type->isBedarfskennzahlBerechnet() ? L"%.2f" : L"%.2f*", n).GetString());
    flat->AddValue(L"SN", FormattedNumber(L"%.2f", n * type->anzahl));
    if (type->getZapfstellenSumme(data) <= 0) continue;
    CDataTree* list = flat->AddChild(L"ZAPFSTELLEN");
    for (const Zapfstelle& tap : data.getZapfstellen()) {
      const int count = type->getZapfstellenAnzahl(tap.id);
      if (count <= 0) continue;
      CDataTree* row = list->AddChild(L"ZAPFSTELLE");
      row->AddValue(L"ANZ", count);
      row->AddValue(L"BEZ", (tap.name + L" (" + tap.code + L")"));
      row->AddValue(L"L", static_cast<int>(tap.volume));
      row->AddValue(L"Q", static_cast<int>(tap.waermebedarf));
    }
  }
}

}  // namespace

bool IsSpeicherAvailable() {
  if (IsDiagramMode()) return false;
  CADWrapper* cad = CadInterface::Get();
  if (!cad || cad->getHostKind() == HostKind::Editorless) return false;
  const C1988Config* settings = GetModuleSettings();
  if (!settings) return false;
  if (settings->calculationStandard != kStdDin1988_3 && settings->calculationStandard != kStdDin1988_300) return false;
  if (!IsNetReportAvailable()) return false;
  bool found = false;
  WhrForEachHeater([&](TwWassererwaermer&, CTWEDaten&) {
    found = true;
    return false;
  });
  return found;
}

void BuildWaterHeaterDemandReport(vxNetAnlage* installation, CDataTree* node, int) {
  if (!node) return;
  CDataTree* top = AddTwInstallationNode(node, installation, -1, L"ANLAGE");
  WhrForEachHeater([&](TwWassererwaermer& heater, CTWEDaten& data) {
    WhrAddHeater(top, heater, data);
    return true;
  });
}

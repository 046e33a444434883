// The pressure-booster report from the installation's pump list.
#include "reports/BoosterReport.h"

#include <corebase/DataTree.h>
#include <corebase/Units.h>
#include <netcommon/UnitSettings.h>

#include "ModuleText.h"
#include "netmodel/TwPumpe.h"
#include "netmodel/vxNetAnlage.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetTeilstrecke.h"
#include "netmodel/vxZirkAnlage.h"
#include "reports/ReportFrame.h"

namespace {

// Pump flows are held per second while the flow setting is fed values per hour: 0.002 m³/s times
// 3600 gives 7.2 m³/h.
constexpr double kSecondsPerHour = 3600.0;

CString Bracketed(vxUnitSetting* unit) { return L"[" + vxUnits::getUnitLabel(unit) + L"]"; }

bool HasPumps(vxNetAnlage* installation) { return installation && installation->getPumpen().GetSize() > 0; }

// The pump must not be null; section and installation may be. A missing section prints as number
// 0, and a missing or unnamed installation gets the fallback name. The kind is three lines for a
// chosen pump, one line for a neutral one.
CString Designation(TwPumpe* pump, vxNetTeilstrecke* section, vxNetAnlage* installation) {
  CString kind;
  if (pump->getPumpenManager().hasPumpe()) {
    CString manufacturer, series, name;
    pump->getPumpenBezeichnung(manufacturer, series, name);
    kind = manufacturer + L"\n" + series + L"\n" + name;
  } else {
    kind = Translate(L"Neutrale Druckerhöhungsanlage");
  }
  CString installationName = installation ? installation->getDisplayName() : CString();
  if (installationName.IsEmpty()) installationName = Translate(L"Unbenannte Anlage");
  CString text;
  text.Format(Translate(L"%s\nBauteil %d, Teilstrecke %d\n%s"), kind.GetString(), static_cast<int>(pump->getNumber()),
              section ? static_cast<int>(section->getNumber()) : 0, installationName.GetString());
  CString location;
  // The position line is added only when the section reports a location, so the text does not end
  // in an empty label.
  if (section && section->appendLocationText(false, location))
    text += L"\n" + Translate(L"Position:") + L" " + location;
  return text;
}

}  // namespace

bool IsPumpenAvailable() {
  if (IsDiagramMode()) return false;
  vxNetContainer* net = GetNetContainer();
  if (!net) return false;
  // A current installation decides alone: if it has no pumps the answer is false, even when
  // another installation has some.
  if (vxNetAnlage* current = net->getCurrentAnlage()) return !dynamic_cast<vxZirkAnlage*>(current) && HasPumps(current);
  for (INT_PTR i = 0; i < net->getAnlagen().GetSize(); ++i)
    if (HasPumps(net->getAnlagen()[i])) return true;
  return false;
}

// The units are written before the installation is tested, so a null installation still gives a
// heading, just without rows. The case index is ignored; the node is built with -1.
void BuildPressureBoosterReport(vxNetAnlage* installation, CDataTree* node, int) {
  if (!node) return;
  CDataTree* top = AddTwInstallationNode(node, installation, -1, L"ANLAGE");
  CDataTree* heading = top->AddChild(L"KOPF");
  heading->AddValue(L"UNIT_LH", Bracketed(usVolumenStrom_m3h2()));
  heading->AddValue(L"UNIT_H", Bracketed(usPumpenFoerderHoehe_m()));
  heading->AddValue(L"UNIT_T", Bracketed(usTemperatur_K()));
  if (!installation) return;
  int number = 0;
  for (INT_PTR i = 0; i < installation->getPumpen().GetSize(); ++i) {
    TwPumpe* pump = installation->getPumpen()[i];
    if (!pump) continue;
    vxNetTeilstrecke* section = pump->getTeilstrecke();
    CDataTree* row = heading->AddChild(L"ZEILE");
    CString nr;
    // Counted per row written, not per list index, so null entries leave no gaps in the numbering.
    nr.Format(L"%d", ++number);
    row->AddValue(L"NR", nr);
    row->AddValue(L"Q", vxUnits::base2TargetString(pump->flow * kSecondsPerHour, usVolumenStrom_m3h2()));
    row->AddValue(L"DP", vxUnits::base2TargetString(pump->head, usPumpenFoerderHoehe_m()));
    row->AddValue(L"NPSH", vxUnits::base2TargetString(pump->npsh, usPumpenFoerderHoehe_m()));
    // GetString gives both branches the same pointer type; the temporary string lives until
    // AddValue returns.
    row->AddValue(L"T",
                  section ? vxUnits::base2TargetString(section->getTemperature(), usTemperatur_K()).GetString() : L"-");
    row->AddValue(L"BEZ", Designation(pump, section, installation));
  }
}

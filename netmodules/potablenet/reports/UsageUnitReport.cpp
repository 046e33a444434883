// The usage-unit report.
#include "reports/UsageUnitReport.h"

#include <corebase/DataTree.h>

#include "ModuleText.h"
#include "demand/Nutzungseinheit.h"
#include "netmodel/TwVerbraucher.h"
#include "netmodel/vxNetAnlage.h"
#include "netmodel/vxNetBauteil.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetTeilstrecke.h"
#include "potablenet/C1988Config.h"
#include "potablenet/Standards.h"
#include "potablenet/UmgebungOrte.h"
#include "reports/ReportFrame.h"
#include "sizing/UsageUnits.h"

namespace {

const vxNetTeilstrecke* UurSectionOf(const vxNetBauteil* component) {
  if (const vxNetTeilstrecke* own = component->getTeilstrecke()) return own;
  vxNetContainer* net = GetNetContainer();
  return net ? net->findTeilstreckeOf(component) : nullptr;
}

// The unit's own name; else room, storey and strand of the first tapping point whose section
// names a room; else "ohne Bezeichnung".
CString UurUnitName(const vxNetNutzungseinheit& unit) {
  if (!unit.name.IsEmpty()) return unit.name;
  for (INT_PTR i = 0; i < unit.bauteile.GetSize(); ++i) {
    const vxNetTeilstrecke* section = unit.bauteile[i] ? UurSectionOf(unit.bauteile[i]) : nullptr;
    if (!section) continue;
    const SectionValues& where = section->getSectionValues();
    CString room, storey, strand;
    GetUmgebungNames(where.pipeRunIndex, where.storeyIndex, where.roomIndex, room, storey, strand);
    if (room.IsEmpty()) continue;
    CString name = room;
    if (!storey.IsEmpty()) name += L", " + storey;
    if (!strand.IsEmpty()) name += L", " + strand;
    return name;
  }
  return Translate(L"ohne Bezeichnung");
}

CString UurPeakFlowState(const vxNetBauteil* tap) {
  const auto* consumer = dynamic_cast<const TwVerbraucher*>(tap);
  const int mode = consumer ? consumer->getPeakFlowMode() : -1;
  return Translate(mode == 0   ? L"@Spitzendurchfluss@nicht berücksichtigt"
                   : mode == 1 ? L"@Spitzendurchfluss@berücksichtigt"
                               : L"@Spitzendurchfluss@automatisch");
}

}  // namespace

bool IsNutzungseinheitAvailable() {
  if (!IsNetReportAvailable()) return false;
  C1988Config* settings = GetModuleSettings();
  if (!settings || settings->networkState < 2 || settings->calculationStandard != kStdDin1988_300 ||
      !settings->considerUsageUnits)
    return false;
  vxNetContainer* net = GetNetContainer();
  return CountUsageUnitsOfInstallation(settings->getNutzungseinheiten(), net ? net->getCurrentAnlage() : nullptr) > 0;
}

void BuildUsageUnitReport(vxNetAnlage* installation, CDataTree* node, int) {
  if (!node) return;
  CDataTree* top = AddTwInstallationNode(node, installation, -1, L"ANLAGE");
  C1988Config* settings = GetModuleSettings();
  if (!settings || !installation) return;
  const CNutzungseinheitListe& units = settings->getNutzungseinheiten();
  for (INT_PTR i = 0; i < units.GetSize(); ++i) {
    const vxNetNutzungseinheit* unit = units[i];
    if (!unit || GetUsageUnitInstallation(*unit) != installation) continue;
    CDataTree* row = top->AddChild(L"NE");
    CString text;
    text.Format(L"%s %d, %s", Translate(L"Nutzungseinheit Nr.").GetString(), static_cast<int>(i + 1),
                UurUnitName(*unit).GetString());
    row->AddValue(L"NE1", text);
    text.Format(L"%s: %d", Translate(L"Anzahl gleichzeitiger Nutzer").GetString(),
                static_cast<int>(unit->nutzerAnzahl));
    row->AddValue(L"NE2", text);
    text.Format(L"%s: %d", Translate(L"Anzahl Entnahmestellen").GetString(),
                static_cast<int>(unit->bauteile.GetSize()));
    row->AddValue(L"NE3", text);
    for (INT_PTR k = 0; k < unit->bauteile.GetSize(); ++k) {
      const vxNetBauteil* tap = unit->bauteile[k];
      if (!tap) continue;
      CDataTree* child = row->AddChild(L"ZAPF");
      text.Format(L"Nr. %d, %s", static_cast<int>(tap->getNumber()), tap->getDisplayName().GetString());
      child->AddValue(L"ZAPF", text);
      child->AddValue(L"STATE", UurPeakFlowState(tap));
    }
  }
}

// The sampling-valve position list.
#include "reports/SamplingValveList.h"

#include <cmath>

#include <corebase/DataTree.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netcommon/UnitSettings.h>
#include <corebase/Units.h>

#include "ModuleText.h"
#include "netmodel/vxNetAnlage.h"
#include "netmodel/TwVerbraucher.h"
#include "netmodel/vxNetBauteil.h"
#include "netmodel/vxNetFliessweg.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetTeilstrecke.h"
#include "netmodel/vxZirkAnlage.h"
#include "potablenet/C1988Config.h"
#include "potablenet/NetLookups.h"
#include "reports/ReportFrame.h"

namespace {

bool HasValves(vxNetAnlage* installation) {
  vxNetBauteilArray valves;
  // A null installation counts as holding no valves, so the loop over all installations can pass
  // its entries straight in.
  return installation && CollectProbenahmeBauteile(installation, valves, false) > 0;
}

// The flag only affects a named position: "Position: Keller" without it, the label and "Keller" on
// two lines with it. The unnamed text stays on one line either way.
CString PositionText(const vxNetTeilstrecke* section, bool lineBreakAfterLabel) {
  CString location;
  // The location is used only when the call reports success; a missing section takes the fallback
  // below.
  if (section && section->appendLocationText(false, location))
    return Translate(L"Position:") + (lineBreakAfterLabel ? L"\n" : L" ") + location;
  return Translate(L"Position: Nicht benannt");
}

// A valve without a section still gets its full text, with section number 0 and the unnamed
// position. The valve itself must not be null.
CString ValveText(const vxNetBauteil* valve) {
  const vxNetTeilstrecke* section = valve->getTeilstrecke();
  CString numbers;
  numbers.Format(Translate(L"Bauteil Nr. %ld, Teilstrecke Nr. %ld"), static_cast<long>(valve->getNumber()),
                 section ? static_cast<long>(section->getNumber()) : 0L);
  CString text = Translate(L"Probenahmeventil:") + L"\n" + Translate(L"Bezeichnung:") + valve->getDisplayName() +
                 L"\n" + numbers + L"\n";
  return text + PositionText(section, false);
}

bool HasFlushingConsumers(vxNetAnlage* installation) {
  vxNetBauteilArray consumers;
  return installation && CollectVerbraucherBySpuelart(installation, consumers, false, -1) > 0;
}

// A position list offered in a host with an editor, the network captured, and an installation
// (the current one, else any) holding what it lists.
bool PositionListAvailable(bool (*holds)(vxNetAnlage*)) {
  // The cheap conditions come first, so the callback runs only once a network with at least one
  // installation is there.
  if (IsDiagramMode()) return false;
  CADWrapper* cad = CadInterface::Get();
  if (!cad || cad->getHostKind() == HostKind::Editorless) return false;
  vxNetContainer* net = GetNetContainer();
  const C1988Config* settings = GetModuleSettings();
  if (!net || !settings || settings->networkState < 1 || net->getAnlagen().GetSize() == 0) return false;
  // A current installation decides alone: if it is a circulation installation or holds nothing to
  // list, the answer is false even when another installation would qualify.
  if (vxNetAnlage* current = net->getCurrentAnlage()) return !dynamic_cast<vxZirkAnlage*>(current) && holds(current);
  for (INT_PTR i = 0; i < net->getAnlagen().GetSize(); ++i)
    if (holds(net->getAnlagen()[i])) return true;
  return false;
}

CString FlushingDeviceText(const TwVerbraucher& consumer) {
  const vxNetTeilstrecke* section = consumer.getTeilstrecke();
  const auto* path = section ? dynamic_cast<const vxNetFliessweg*>(section->getOwner()) : nullptr;
  // A section not owned directly by a flow path is shown under its first one; with no path at all
  // the number printed is 0.
  if (!path && section) path = section->getFliesswegAt(0);
  CString numbers;
  // The translated strings are temporaries that live until the call ends, so the pointers handed
  // to the variadic format stay valid.
  numbers.Format(L"%s %d, %s %d, %s %d", Translate(L"Bauteil-Nr.").GetString(), static_cast<int>(consumer.getNumber()),
                 Translate(L"Teilstrecke-Nr.").GetString(), section ? static_cast<int>(section->getNumber()) : 0,
                 Translate(L"Fließweg-Nr.").GetString(), path ? static_cast<int>(path->getNumber()) : 0);
  CString text = Translate(L"Bezeichnung:") + L" " + consumer.getDisplayName() + L" " + numbers;
  const auto volume = [&](const wchar_t* medium, double litres, bool entered) {
    CString line;
    line.Format(L"%s %s: %.2f %s (%s)", Translate(L"Spülvolumen").GetString(), Translate(medium).GetString(),
                std::round(litres * 100.0) / 100.0, vxUnits::getUnitLabel(usSpeicherVolumen_l()).GetString(),
                Translate(entered ? L"manuelle Vorgabe" : L"nach Auslegung").GetString());
    text += L"\n" + line;
  };
  const double cold = consumer.getSpuelmengeKalt(), warm = consumer.getSpuelmengeWarm();
  const bool coldEntered = consumer.hasSpuelmengeKaltVorgabe(), warmEntered = consumer.hasSpuelmengeWarmVorgabe();
  if (consumer.anschluesseKalt >= 1) volume(L"PWC", cold, coldEntered);
  // With more than one connection of a medium, the second line carries the other quantity. Two
  // cold connections and no warm one give PWC with the cold volume, then PWC with the warm volume;
  // when spuelart is 1 only the first line appears. One connection of each gives one PWC and one
  // PWH line.
  if (consumer.anschluesseKalt > 1 && consumer.spuelart != 1) volume(L"PWC", warm, warmEntered);
  if (consumer.anschluesseWarm >= 1) volume(L"PWH", warm, warmEntered);
  if (consumer.anschluesseWarm > 1 && consumer.spuelart != 1) volume(L"PWH", cold, coldEntered);
  return text + L"\n" + PositionText(section, true);
}

}  // namespace

bool IsProbenahmeventileAvailable() { return PositionListAvailable(HasValves); }

bool IsSpuelkastenAvailable() { return PositionListAvailable(HasFlushingConsumers); }

// The case index is ignored and -1 passed on, so the installation's node carries no stage.
void BuildFlushingDeviceList(vxNetAnlage* installation, CDataTree* node, int) {
  if (!node) return;
  CDataTree* top = AddTwInstallationNode(node, installation, -1, L"ANLAGE");
  // Added before the installation is checked, so the list node exists even when it gets no rows.
  CDataTree* list = top->AddChild(L"LISTE");
  if (!installation) return;
  vxNetBauteilArray consumers;
  // Takes the same -1 as HasFlushingConsumers; change both together, or the report may be offered
  // with nothing to list.
  CollectVerbraucherBySpuelart(installation, consumers, true, -1);
  int number = 0;
  for (INT_PTR i = 0; i < consumers.GetSize(); ++i) {
    const auto* consumer = dynamic_cast<const TwVerbraucher*>(consumers[i]);
    if (!consumer) continue;
    CDataTree* row = list->AddChild(L"ZEILE");
    // Counts written rows rather than the index, so a skipped entry leaves no gap in the
    // numbering.
    row->AddValue(L"NR", ++number);
    row->AddValue(L"BEZ", FlushingDeviceText(*consumer));
  }
}

void BuildSamplingValveList(vxNetAnlage* installation, CDataTree* node, int) {
  if (!node) return;
  CDataTree* top = AddTwInstallationNode(node, installation, -1, L"ANLAGE");
  CDataTree* list = top->AddChild(L"LISTE");
  if (!installation) return;
  vxNetBauteilArray valves;
  CollectProbenahmeBauteile(installation, valves, true);
  for (INT_PTR i = 0; i < valves.GetSize(); ++i) {
    CDataTree* row = list->AddChild(L"ZEILE");
    // No entry is skipped here, so the index plus one already numbers the rows from 1 without
    // gaps.
    row->AddValue(L"NR", static_cast<int>(i + 1));
    row->AddValue(L"BEZ", ValveText(valves[i]));
  }
}

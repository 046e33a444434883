// The sampling-valve position list.
#include "reports/SamplingValveList.h"

#include <corebase/DataTree.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>

#include "ModuleText.h"
#include "netmodel/vxNetAnlage.h"
#include "netmodel/vxNetBauteil.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetTeilstrecke.h"
#include "netmodel/vxZirkAnlage.h"
#include "potablenet/C1988Config.h"
#include "potablenet/NetLookups.h"
#include "reports/ReportFrame.h"

namespace {

constexpr int kEditorlessHost = 1;

bool HasValves(vxNetAnlage* installation) {
  vxNetBauteilArray valves;
  return installation && CollectProbenahmeBauteile(installation, valves, false) > 0;
}

CString ValveText(const vxNetBauteil* valve) {
  const vxNetTeilstrecke* section = valve->getTeilstrecke();
  CString numbers;
  numbers.Format(Translate(L"Bauteil Nr. %ld, Teilstrecke Nr. %ld"), static_cast<long>(valve->getNumber()),
                 section ? static_cast<long>(section->getNumber()) : 0L);
  CString text = Translate(L"Probenahmeventil:") + L"\n" + Translate(L"Bezeichnung:") + valve->getDisplayName() +
                 L"\n" + numbers + L"\n";
  CString location;
  if (section && section->appendLocationText(false, location))
    text += Translate(L"Position:") + L" " + location;
  else
    text += Translate(L"Position: Nicht benannt");
  return text;
}

}  // namespace

bool IsProbenahmeventileAvailable() {
  if (IsDiagramMode()) return false;
  CADWrapper* cad = CadInterface::Get();
  if (!cad || cad->getHostType() == kEditorlessHost) return false;
  vxNetContainer* net = GetNetContainer();
  const C1988Config* settings = GetModuleSettings();
  if (!net || !settings || settings->networkState < 1 || net->getAnlagen().GetSize() == 0) return false;
  if (vxNetAnlage* current = net->getCurrentAnlage())
    return !dynamic_cast<vxZirkAnlage*>(current) && HasValves(current);
  for (INT_PTR i = 0; i < net->getAnlagen().GetSize(); ++i)
    if (HasValves(net->getAnlagen()[i])) return true;
  return false;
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
    row->AddValue(L"NR", static_cast<int>(i + 1));
    row->AddValue(L"BEZ", ValveText(valves[i]).GetString());
  }
}

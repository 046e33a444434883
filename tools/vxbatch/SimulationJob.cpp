// The simulated circulation in the sizing listing and its flow-path chart.
#include "SimulationJob.h"

#include <corebase/SubStr.h>

#include "BatchLog.h"
#include "Files.h"
#include "demand/TemperaturCharts.h"
#include "demand/ZirkAnlageErgebnis.h"
#include "demand/ZirkSimulation.h"
#include "netmodel/ZirkFliesswegErgebnis.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetFliessweg.h"
#include "netmodel/vxZirkAnlage.h"
#include "potablenet/C1988Config.h"

namespace vxbatch {

namespace {

// The file ListSizedSections writes: it must exist before this job runs, which reads it, adds to
// it and writes it again. The two names must stay the same.
constexpr const wchar_t* kSimListing = L"Bemessung_Trinkwasser.txt";

// The installation's worst flow path, else its first with a partner.
vxNetFliessweg* SimChartPath(vxZirkAnlage& installation) {
  // The fallback needs both a partner and a result; null when no path has them, and the
  // installation then gets no chart.
  if (vxNetFliessweg* worst = installation.getErgebnis().worstPath) return worst;
  vxNetFliesswegArray& paths = installation.getZirkFliesswege();
  for (INT_PTR i = 0; i < paths.GetSize(); ++i)
    if (paths[i] && paths[i]->getZirkPartner() && paths[i]->getZirkErgebnis()) return paths[i];
  return nullptr;
}

}  // namespace

int ListCirculationSimulation(const CString& folder, bool example) {
  C1988Config* settings = GetModuleSettings();
  vxNetContainer* net = GetNetContainer();
  if (!settings || !net || net->getZirkAnlagen().GetSize() == 0) return 0;
  // The drawing's own setting, put back after the second pass.
  const int asked = settings->circulationSimulation;
  if (!asked && !example) return 0;
  if (!asked) {
    // The circulation as the design built it (sizes, valves, pump heads) is simulated.
    Say(L"Zweiter Durchgang mit Zirkulationssimulation (TW_ZIRKSIMULATION in den Einstellungen des Laufs)");
    settings->circulationSimulation = 1;
    // Each installation is made the current one while it is simulated; the one current before is
    // set again after the loop.
    vxNetAnlage* current = net->getCurrentAnlage();
    vxZirkAnlageArray& installations = net->getZirkAnlagen();
    for (INT_PTR a = 0; a < installations.GetSize(); ++a) {
      vxZirkAnlage* z = installations[a];
      if (!z) continue;
      net->setCurrentAnlage(z);
      // The cases run first, then the results are collected and summed up. The listing and the
      // charts below read the results after this pass.
      RunZirkSimulationCases(*z);
      CollectZirkAnlageErgebnis(*z);
      WriteZirkZusammenfassung(*z);
    }
    net->setCurrentAnlage(current);
    settings->circulationSimulation = asked;
  }
  CStringArray lines;
  const CString listing = Join(folder, kSimListing);
  // The sizing lines are read back whole, since the listing is written anew with the simulation's
  // lines behind them.
  if (!vxStrUtil::readStringlistFromFile(listing, lines)) return Fail(L"cannot read " + listing);
  lines.Add(L"");
  lines.Add(L"Zirkulationssimulation");
  lines.Add(L"Zirkulationsanlage\tSchritte\tNorm Pa\tausgeglichen");
  vxZirkAnlageArray& installations = net->getZirkAnlagen();
  for (INT_PTR a = 0; a < installations.GetSize(); ++a) {
    vxZirkAnlage* z = installations[a];
    if (!z) continue;
    // The normal case alone is listed, both after the second pass and when the drawing itself
    // asked for the simulation.
    const CZirkAnlageErgebnis::Set& r = z->getErgebnis().normal;
    CString line;
    line.Format(L"%d\t%d\t%.3f\t%s", static_cast<int>(z->getNumber()), static_cast<int>(r.simulationSteps),
                r.simulationNorm, r.simulationBalanced ? L"ja" : L"nein");
    lines.Add(line);
  }
  lines.Add(L"Zirkulationsanlage\tFließweg\tṁ simuliert kg/s");
  for (INT_PTR a = 0; a < installations.GetSize(); ++a) {
    vxZirkAnlage* z = installations[a];
    // An empty entry gives no paths, and the inner loop's condition then skips it.
    vxNetFliesswegArray* paths = z ? &z->getZirkFliesswege() : nullptr;
    for (INT_PTR i = 0; paths && i < paths->GetSize(); ++i) {
      vxNetFliessweg* path = (*paths)[i];
      // A path without a partner or without a result gets no line.
      const CZirkFliesswegErgebnis* r = path && path->getZirkPartner() ? path->getZirkErgebnis() : nullptr;
      if (!r) continue;
      CString line;
      // Six decimals because circulation flows are small: 0.0125 kg/s is written as 0.012500.
      line.Format(L"%d\t%d\t%.6f", static_cast<int>(z->getNumber()), static_cast<int>(path->getNumber()),
                  r->normal.massFlow);
      lines.Add(line);
    }
  }
  // A listing that cannot be written ends the job with its status before a chart is drawn.
  if (int rc = WriteListing(folder, kSimListing, L"Bemessung mit Zirkulationssimulation: ", lines)) return rc;
  for (INT_PTR a = 0; a < installations.GetSize(); ++a) {
    vxZirkAnlage* z = installations[a];
    vxNetFliessweg* path = z ? SimChartPath(*z) : nullptr;
    if (!path) continue;
    CString name;
    // Both numbers go into the name, so installations with different numbers do not overwrite each
    // other's picture: installation 1 with path 4 gives Zirkulation_1_Fliessweg_4.png.
    name.Format(L"Zirkulation_%d_Fliessweg_%d.png", static_cast<int>(z->getNumber()),
                static_cast<int>(path->getNumber()));
    CString error;
    // The first chart that fails ends the job; the listing and the pictures already written stay
    // in the folder.
    if (!ExportFliesswegTemperatur(*path, *z, Join(folder, name), &error))
      return Fail(L"cannot write the flow-path chart " + name + L": " + error);
    Say(L"Temperaturverlauf des Fließwegs gezeichnet: " + name);
  }
  return 0;
}

}  // namespace vxbatch

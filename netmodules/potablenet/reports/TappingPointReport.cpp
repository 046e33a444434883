// The tapping-point table and the pressure-balance table of an installation's flow paths.
#include "reports/TappingPointReport.h"

#include <corebase/DataTree.h>
#include <corebase/Units.h>
#include <netcommon/UnitSettings.h>

#include <vector>

#include "ModuleText.h"
#include "netmodel/TwBauteile.h"
#include "netmodel/vxNetAnlage.h"
#include "netmodel/vxNetBauteil.h"
#include "netmodel/vxNetFliessweg.h"
#include "netmodel/vxNetIterator.h"
#include "netmodel/vxNetTeilstrecke.h"
#include "potablenet/C1988Config.h"
#include "potablenet/Standards.h"
#include "reports/ReportFrame.h"
#include "sizing/PartialFlux.h"

namespace {

// Partial-flow flags the table sums over.
constexpr int32_t kTpWarmFlag = 1;
constexpr int32_t kTpColdFlag = 2;
constexpr int32_t kTpContinuousFlag = 4;
constexpr int32_t kTpDesignFlag = 8;
// Queries of a tapping point: its effective DN, and whether its peak flow is its own.
constexpr int kTpQueryDn = 34;
constexpr int kTpQueryOwnPeak = 36;

CString TpUnit(vxUnitSetting* unit) { return L"[" + vxUnits::getUnitLabel(unit) + L"]"; }
CString TpFlow(double flow) { return vxUnits::base2TargetString(flow, usVolumenStrom_m3s()); }
CString TpPressure(double pa) { return vxUnits::base2TargetString(pa, usDruckVerlust_Pa()); }

// The paths both tables list: those with an end component other than an end cap.
std::vector<vxNetFliessweg*> TpPaths(vxNetAnlage* installation) {
  std::vector<vxNetFliessweg*> paths;
  vxNetFliesswegIterator cursor(installation, 0);
  for (vxNetFliessweg* path = cursor.first(); path; path = cursor.next())
    if (path->hasEndBauteil()) paths.push_back(path);
  return paths;
}

// The end component's name ("?" without one), then the last section's location on its own line.
CString TpDesignation(vxNetFliessweg& path) {
  vxNetBauteil* end = path.getEndBauteil();
  CString text = end ? end->getDisplayName() : CString(L"?");
  CString location;
  if (vxNetTeilstrecke* last = path.lastTeilstrecke(); last && last->appendLocationText(false, location))
    text += L"\n" + location;
  return text;
}

// A sub-network outlet whose section lies inside a sub-network is no tapping point of this one.
bool TpInsideSubNetwork(const vxNetBauteil& end) {
  if (end.getTypeCode() != BT_STRANGAUSGANG) return false;
  const vxNetTeilstrecke* section = end.getTeilstrecke();
  return section && section->getTeilnetzTiefe() > 0;
}

void TpTapRow(CDataTree* heading, vxNetFliessweg& path, vxNetBauteil& end, int standard) {
  CDataTree* row = heading->AddChild(L"ZEILE");
  row->AddValue(L"NR", static_cast<double>(path.getNumber()), L"%.0f");
  row->AddValue(L"BEZ", TpDesignation(path));
  FluxContainer none;
  const vxNetTeilstrecke* section = end.getTeilstrecke();
  const FluxContainer& flows = section ? section->getPartialFlows() : none;
  const double fire = flows.getLoeschwasserFlow();
  if (standard == kStdVewin) {
    row->AddValue(L"TEK", flows.sumNlQuadraticUnits(kTpColdFlag), L"%.2f");
    row->AddValue(L"TEW", flows.sumNlQuadraticUnits(kTpWarmFlag), L"%.2f");
    row->AddValue(L"SE", flows.sumNlQuarticUnits(), L"%.2f");
    row->AddValue(L"CV", TpFlow(flows.sumColdFlow(kTpContinuousFlag) + flows.sumWarmFlow(kTpContinuousFlag)));
    row->AddValue(L"BSH", TpFlow(fire));
  } else {
    const double coldDesign = flows.sumColdFlow(kTpDesignFlag) + (standard == kStdSnip ? fire : 0.0);
    row->AddValue(L"QKW", TpFlow(coldDesign));
    row->AddValue(L"QWW", TpFlow(flows.sumWarmFlow(kTpDesignFlag)));
    row->AddValue(L"QKD", TpFlow(flows.sumColdFlow(kTpContinuousFlag) + fire));
    row->AddValue(L"QWD", TpFlow(flows.sumWarmFlow(kTpContinuousFlag)));
  }
  int32_t dn = 0;
  if (end.queryValue(kTpQueryDn, &dn, 0))
    row->AddValue(L"DN", vxUnits::base2TargetString(static_cast<double>(dn), usNormDurchmesser_DN()));
  if (end.queryValue(kTpQueryOwnPeak, nullptr, 0)) row->AddValue(L"CONS", L"X");
  row->AddValue(L"PMIN", TpPressure(end.getFlowPressure()));
}

// The flow path's balance for the case: its own, or the stage's when it has stage results.
const CDruckbilanz& TpBalance(vxNetFliessweg& path, int caseIndex) {
  if (caseIndex == 1 || caseIndex == 2)
    if (const vxNetFliessweg::UFCData* ufc = path.getUFCData(false)) return ufc->bilanz[caseIndex - 1];
  return path.getDruckbilanz();
}

void TpBalanceRow(CDataTree* heading, vxNetFliessweg& path, int caseIndex) {
  const CDruckbilanz& b = TpBalance(path, caseIndex);
  CDataTree* row = heading->AddChild(L"ZEILE");
  row->AddValue(L"NR", static_cast<double>(path.getNumber()), L"%.0f");
  row->AddValue(L"BEZ", TpDesignation(path));
  row->AddValue(L"PMINV", TpPressure(b.supplyPressure));
  row->AddValue(L"PMINFL", TpPressure(b.minFlowPressure));
  row->AddValue(L"DPG", TpPressure(b.getGeodaetischerDruck()));
  // Under SVGW W3 both count with 0.85.
  row->AddValue(L"Z", TpPressure(b.getEinzelwiderstaende()));
  row->AddValue(L"RL", TpPressure(b.getRohrreibung()));
  row->AddValue(L"DPA", TpPressure(static_cast<double>(b.apparatusLoss1) + b.apparatusLoss2));
  // The sections' seventh loss values, summed by the balance.
  row->AddValue(L"DPP", TpPressure(b.getZusatzverlust()));
  row->AddValue(L"DPREST", TpPressure(b.getRestdruck()));
}

}  // namespace

void BuildTappingPointReport(vxNetAnlage* installation, CDataTree* node, int caseIndex) {
  if (!installation || !node) return;
  const C1988Config* settings = GetModuleSettings();
  const int standard = settings ? settings->calculationStandard : kStdDin1988_300;
  const std::vector<vxNetFliessweg*> paths = TpPaths(installation);

  CDataTree* taps = AddTwInstallationNode(node, installation, caseIndex, L"ENTNAHMEARMATUREN")->AddChild(L"KOPF");
  if (!IsUsNorm(standard)) taps->AddValue(L"UNIT_LS", TpUnit(usVolumenStrom_ls()));
  taps->AddValue(L"DRUCK", TpUnit(usDruckVerlust_Pa()));
  taps->AddValue(L"DUCHFLUSS_KONST",
                 Translate(standard == kStdSvgwW3 ? L"Spitzendurchfluss" : L"Dauerdurchfluss").GetString());
  for (vxNetFliessweg* path : paths) path->getEndBauteil()->setVisited(false);
  for (vxNetFliessweg* path : paths) {
    vxNetBauteil* end = path->getEndBauteil();
    // A tap at the end of several flow paths is listed once, under the first.
    if (end->isVisited() || TpInsideSubNetwork(*end)) continue;
    end->setVisited(true);
    TpTapRow(taps, *path, *end, standard);
  }

  CDataTree* balances = AddTwInstallationNode(node, installation, -1, L"FLIESSWEGE")->AddChild(L"KOPF");
  balances->AddValue(L"UNIT_LS", TpUnit(usVolumenStrom_ls()));
  balances->AddValue(L"DRUCK", TpUnit(usDruckVerlust_Pa()));
  for (vxNetFliessweg* path : paths) TpBalanceRow(balances, *path, caseIndex);
}

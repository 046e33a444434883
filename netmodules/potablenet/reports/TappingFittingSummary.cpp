// The tapping-fitting summary from the installation's sorted tapping-point records.
#include "reports/TappingFittingSummary.h"

#include <corebase/DataTree.h>
#include <corebase/Units.h>
#include <netcommon/UnitSettings.h>

#include "netmodel/vxNetAnlage.h"
#include "potablenet/C1988Config.h"
#include "potablenet/Standards.h"
#include "reports/ReportFrame.h"

namespace {

constexpr double kLitresPerCubicMetre = 1000.0;

CString Litres(double flow) { return vxUnits::base2TargetString(flow * kLitresPerCubicMetre, usVolumenStrom_ls()); }
// An empty cell for no flow.
CString Cell(double flow) { return flow > 0.0 ? Litres(flow) : CString(); }

}  // namespace

void BuildTappingFittingSummary(vxNetAnlage* installation, CDataTree* node, int caseIndex) {
  if (!node) return;
  const C1988Config* settings = GetModuleSettings();
  const int standard = settings ? settings->calculationStandard : kStdDin1988_300;
  CDataTree* top = AddTwInstallationNode(node, installation, caseIndex, L"ANLAGE");
  CDataTree* heading = top->AddChild(L"KOPF");
  if (!IsUsNorm(standard)) heading->AddValue(L"UNIT_LS", (L"[" + vxUnits::getUnitLabel(usVolumenStrom_ls()) + L"]"));
  double total = 0.0;
  if (installation) {
    installation->sortEntnahmestellen();
    const auto& records = installation->getEntnahmestellen();
    for (INT_PTR i = 0; i < records.GetSize(); ++i) {
      const vxNetAnlage::EntnahmestellePrintData* record = records[i];
      if (!record) continue;
      CDataTree* row = heading->AddChild(L"ZEILE");
      row->AddValue(L"NAME", record->kindText);
      row->AddValue(L"N", static_cast<int>(record->count));
      row->AddValue(L"QRK", Cell(record->kalt));
      row->AddValue(L"QRW", Cell(record->warm));
      row->AddValue(L"QDK", Cell(record->normKalt));
      row->AddValue(L"QDW", Cell(record->normWarm));
      row->AddValue(L"Q", Cell(record->sum));
      total += record->sum;
    }
  }
  heading->AddValue(L"QGES", Litres(total));
}

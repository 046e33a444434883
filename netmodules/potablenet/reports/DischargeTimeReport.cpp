// The ejection-time report.
#include "reports/DischargeTimeReport.h"

#include <cmath>

#include <corebase/DataTree.h>
#include <corebase/Units.h>
#include <netcommon/UnitSettings.h>

#include "ModuleText.h"
#include "demand/Ausstosszeit.h"
#include "netmodel/TwRohr.h"
#include "netmodel/TwVerbraucher.h"
#include "netmodel/vxNetAnlage.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetFliessweg.h"
#include "netmodel/vxNetTeilstrecke.h"
#include "potablenet/C1988Config.h"
#include "potablenet/NetTexts.h"
#include "potablenet/Standards.h"
#include "reports/ReportFrame.h"

namespace {

constexpr double kDtrLitresPerCubicMetre = 1000.0;
// A flow of 9 l/min divided by this gives 0.00015 m³/s.
constexpr double kDtrMinutes = 60000.0;  // l/min per m³/s
constexpr int kDtrVariesMethod = 3;      // the test values vary per tapping point

// Seconds with one decimal; from kNie upwards, the mark for a time that is never reached, the
// infinity sign is printed instead of a number.
CString DtrTime(double seconds) {
  CString text;
  if (seconds >= AusstosszeitBerechnung::kNie)
    text.Format(L"%c", static_cast<wchar_t>(0x221E));
  else
    text.Format(L"%.1f", seconds);
  return text;
}

// Length (m) and water volume (m³) of the pipe run of both chains.
void DtrPipeRun(const AusstosszeitBerechnung& result, double& length, double& volume) {
  // Both sums restart here, so the caller's old values don't matter.
  length = volume = 0.0;
  for (int chain : {1, 2})
    for (const CPipe& piece : result.getKette(chain)) {
      length += piece.length;
      // A piece without a pipe still counts towards the length but adds no volume. Otherwise the
      // volume is the circular cross-section times the length: 10 m with an inner diameter of
      // 0.016 m hold about 0.00201 m³, printed from 2.01 l.
      const double d = piece.pipe ? piece.pipe->getDimension().innerDiameter : 0.0;
      volume += M_PI / 4.0 * d * d * piece.length;
    }
}

}  // namespace

bool IsAusstosszeitAvailable() {
  if (!IsNetReportAvailable()) return false;
  vxNetContainer* net = GetNetContainer();
  return net && HasAusstosszeitErgebnisse(net->getCurrentAnlage());
}

// Fills the tree top down: the method texts on the installation node, the units in one heading
// node, then the rows as children of that heading. Without settings it falls back to the DIN
// 1988-300 standard, comfort level 1 and a test temperature of 0. The case index is not used.
void BuildDischargeTimeReport(vxNetAnlage* installation, CDataTree* node, int) {
  if (!node) return;
  const C1988Config* settings = GetModuleSettings();
  const int standard = settings ? settings->calculationStandard : kStdDin1988_300;
  const bool svgw = standard == kStdSvgwW3;
  const bool varies = settings && settings->ejection.method == kDtrVariesMethod;
  CDataTree* top = AddTwInstallationNode(node, installation, -1, L"ANLAGE");
  top->AddValue(L"AUSSTOSSBEZ", Translate(L"Ausstoßzeit der Entnahmestellen"));
  top->AddValue(L"AUSSTOSSNAME", settings ? settings->ejection.getMethodText().GetString() : L"");
  // Both texts stay at "variiert" when the method takes its test values from the tapping points,
  // since no single value holds for the whole report; without settings they stay so too.
  CString temperature = Translate(L"variiert"), time = Translate(L"variiert");
  if (!varies && settings) {
    temperature = vxUnits::base2TargetStringLabeled(settings->ejection.getPruefTemperatur(), usTemperatur_DegC());
    settings->ejection.getPruefzeitText(time, true);
  }
  top->AddValue(L"AUSSTOSSTEMP", temperature);
  top->AddValue(L"AUSSTOSSZEIT", time);

  CDataTree* heading = top->AddChild(L"KOPF");
  heading->AddValue(L"UNIT_L", vxUnits::getUnitLabel(usLeitungslaenge_m()));
  heading->AddValue(L"QR", GetFormelzeichen(3, svgw ? L"A" : L"r", 0, false).GetString());
  heading->AddValue(L"UNIT_QR", vxUnits::getUnitLabel(usVolumenStrom_m3s()));
  heading->AddValue(L"UNIT_LVOL", vxUnits::getUnitLabel(usSpeicherVolumen_l()));
  heading->AddValue(L"UNIT_TTEST", vxUnits::getUnitLabel(usTemperatur_DegC()));
  heading->AddValue(L"UNIT_TIME", vxUnits::getUnitLabel(usAusstosszeit_s()));
  heading->AddValue(L"UNIT_TSTAT", vxUnits::getUnitLabel(usTemperatur_DegC()));
  heading->AddValue(L"UNIT_TIME2", vxUnits::getUnitLabel(usAusstosszeit_s()));
  // The node and its heading with the units exist by now, so a missing installation gives a table
  // without rows.
  if (!installation) return;

  const vxNetFliesswegArray& paths = installation->getFliesswege();
  for (INT_PTR i = 0; i < paths.GetSize(); ++i) {
    const vxNetFliessweg* path = paths[i];
    const AusstosszeitBerechnung* result = path ? GetAusstosszeitErgebnis(path) : nullptr;
    // Paths without a result get no row, so the printed path numbers can have gaps.
    if (!result) continue;
    const TwVerbraucher* tap = result->getVerbraucher();
    CDataTree* row = heading->AddChild(L"ZEILE");
    CString location;
    const INT_PTR sections = path->getTeilstreckenCount();
    // The path's last section, the one at its end, supplies the location; a path without sections
    // leaves the column empty.
    if (const vxNetTeilstrecke* last = sections > 0 ? path->getTeilstreckeAt(sections - 1) : nullptr)
      last->appendLocationText(false, location);
    row->AddValue(L"ORT", location);
    CString number;
    number.Format(L"%d", static_cast<int>(path->getNumber()));
    row->AddValue(L"TS", number);
    // GetString gives both branches the same pointer type. The temporary string lives until
    // AddValue returns, so the pointer is valid during the call.
    row->AddValue(L"BEZ", tap ? tap->getDisplayName().GetString() : L"");
    double length = 0.0, volume = 0.0;
    DtrPipeRun(*result, length, volume);
    row->AddValue(L"LAE", vxUnits::base2TargetString(length, usLeitungslaenge_m()));
    const int level = settings ? settings->comfortLevel : 1;
    // With varying test values the tap's own flow for the comfort level is used, converted from
    // l/min to m³/s; otherwise the flow comes from the result. The test temperature below follows
    // the same choice, so both columns describe the same test.
    const double flow = varies && tap ? tap->getPruefdurchfluss(level) / kDtrMinutes : result->getPruefdurchfluss();
    row->AddValue(L"Q", vxUnits::base2TargetString(flow, usVolumenStrom_m3s()));
    row->AddValue(L"V",
                  vxUnits::base2TargetString(volume * kDtrLitresPerCubicMetre, usSpeicherVolumen_l()).GetString());
    const double testTemperature =
        varies && tap ? tap->getVdi6003Wert() : (settings ? settings->ejection.getPruefTemperatur() : 0.0);
    row->AddValue(L"T1", vxUnits::base2TargetString(testTemperature, usTemperatur_DegC()));
    row->AddValue(L"T2", DtrTime(result->getAusstosszeit()));
    // Under the SVGW standard the steady-state temperature and time are printed as a dash.
    row->AddValue(
        L"T3",
        svgw ? L"-" : vxUnits::base2TargetString(result->getBeharrungstemperatur(), usTemperatur_DegC()).GetString());
    row->AddValue(L"T4", svgw ? L"-" : DtrTime(result->getBeharrungszeit()).GetString());
  }
}

// The data of the heating result reports: per installation the general report (project data,
// fluid, sizing criterion, counts and totals), the flow paths, the sections, the sections per flow
// path, the pumps and the pipe heat losses, as named texts of the report data tree.
#include <algorithm>
#include <cmath>
#include <utility>

#include <corebase/DataTree.h>
#include <corebase/StringFormat.h>
#include <corebase/Translation.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netcommon/Projekt.h>
#include <netcommon/StListe.h>
#include <netframework/TextHelpers.h>

#include "heatnet/HzKonfiguration.h"
#include "heatnet/HzModule.h"
#include "heatnet/HzReports.h"
#include "heatnet/TypeCodes.h"
#include "heatnet/ValveHydraulics.h"
#include "netmodel/CHzMediumManager.h"
#include "netmodel/CHzRodevuze.h"
#include "netmodel/HzCalculation.h"
#include "netmodel/HzCircuits.h"
#include "netmodel/HzHeizkoerper.h"
#include "netmodel/HzPumpe.h"
#include "netmodel/HzStrangausgang.h"
#include "netmodel/HzTopologyParts.h"
#include "netmodel/vxNetAnlage.h"

namespace {

CString HzRdT(const wchar_t* text) { return TranslateModuleText(text); }
CString HzRdUnit(const wchar_t* unit) { return vxTranslation::TranslateUnits(unit); }

// A null installation and one with an empty display name both end at the substitute name, so
// callers can pass either and never get an empty text.
CString HzRdInstallationName(const vxNetAnlage* installation) {
  const CString name = installation ? installation->getDisplayName() : CString();
  return name.IsEmpty() ? HzRdT(L"Unbenannte Anlage") : name;
}

// A report node with the installation's name and the program.
CDataTree* HzRdReportNode(CDataTree* parent, const vxNetAnlage* installation) {
  // Parent of the rows in the flow path, section, pump and heat loss reports; the general report
  // builds its two nodes itself. Without a CAD wrapper the node carries only the installation's
  // name.
  CDataTree* node = parent->AddChild(L"BERICHT");
  node->AddValue(L"ANLAGE", HzRdInstallationName(installation).GetString());
  if (CADWrapper* cad = CadInterface::Get()) cad->addProgramName(*node, GetModuleTitle());
  return node;
}

// The flow paths of all independent parts, part after part.
vxNetFliesswegArray HzRdFlowPaths(vxNetAnlage* installation) {
  vxNetFliesswegArray paths;
  // The array gathers pointers to the paths held by the parts. The order of parts and of the paths
  // within them is kept, and the reports print their rows in this order.
  for (vxHzIndependSection* part : installation->getIndependSections()) paths.Append(part->getFliesswege());
  return paths;
}

// The flow path ends at a heat consumer: a consumer end other than the system couplings 30101 to
// 30103 (which pass heat on).
bool HzRdEndsAtHeatConsumer(const vxNetFliessweg* path) {
  // Has to come first: the next line reads end component 0 without a check of its own and relies
  // on this answer for there being one.
  if (!path->endsAtConsumer()) return false;
  const int sub = path->getEndBauteile()[0]->getSubType();
  // Only the first end component decides. Sub-type 30102 gives false, 30100 and 30104 give true.
  return sub < 30101 || sub > 30103;
}

CString HzRdStrandName(const vxNetTeilstrecke* section) {
  // Entry 1 of the section's stored shorts selects the strand name, entry 2 in the next function
  // the storey name; the valve list reads the same two entries. Without a configuration or a
  // section the text is empty, and callers then leave out the line.
  const CHzKonfiguration* c = GetHzKonfiguration();
  return c && section ? c->getStrandName(section->getStoredValues().shorts[1]) : CString();
}
CString HzRdStoreyName(const vxNetTeilstrecke* section) {
  const CHzKonfiguration* c = GetHzKonfiguration();
  return c && section ? c->getStoreyName(section->getStoredValues().shorts[2]) : CString();
}

// ", " and the consumer's room text for a radiator or a sub-network outlet, when it has one.
CString HzRdRoomText(const vxNetBauteil* component) {
  // The cast gives null for a null pointer as well as for another component type, so both end at
  // the empty text. Separators are added by the callers.
  if (const auto* radiator = dynamic_cast<const HzHeizkoerper*>(component)) return radiator->radiatorData.getRoomText();
  return CString();
}

// The design loads of the path's consumers (W): the heat-consumer paths only.
double HzRdFlowPathLoad(vxNetAnlage* installation, const vxNetFliessweg* path) {
  // A path that ends at a system coupling gets 0, which the flow path form of FormatHzHeatFlow
  // prints as "-".
  if (!HzRdEndsAtHeatConsumer(path)) return 0.0;
  CHzRodevuze* net = installation->getNetwork();
  // The partial fluxes are read while the network has a current installation. One that is already
  // set is left as it is; only a setting made here is taken back after the loop, so the network
  // leaves this function in the state it came in.
  const bool setCurrent = net && !net->getCurrentAnlage();
  if (setCurrent) net->setCurrentAnlage(installation);
  double load = 0.0;
  for (const vxNetBauteil* end : path->getEndBauteile()) {
    HzFlux::HzPartialFlux part;
    // End components that report no partial flux add nothing. Two ends with 800 W and 1200 W give
    // 2000 W.
    if (end->getPartialFlux(part)) load += part.heatFlow100;
  }
  if (setCurrent) net->setCurrentAnlage(nullptr);
  return load;
}

// DPR, ZT, DPE, DPV, DPA and DPG of the seven losses: pipe friction; component and fitting zeta;
// kv, control valve and setting; fixed.
// Answers the total (DPG).
float HzRdAddLosses(CDataTree* row, const float (&sums)[7], const CString& zeta) {
  // The indices fix the order in which both callers must fill the array. With 400, 50, 30, 0, 120,
  // 0 and 200 the row shows DPR 400, DPE 80, DPV 120, DPA 200 and DPG 800.
  row->AddValue(L"DPR", static_cast<double>(sums[0]), L"%.0f");
  row->AddValue(L"ZT", zeta.GetString());
  row->AddValue(L"DPE", static_cast<double>(sums[1]) + sums[2], L"%.0f");
  row->AddValue(L"DPV", static_cast<double>(sums[3]) + sums[4] + sums[5], L"%.0f");
  row->AddValue(L"DPA", static_cast<double>(sums[6]), L"%.0f");
  // The total is taken from the unrounded losses, so it can differ from the sum of the printed
  // columns: 10.4 and 20.4 print as 10 and 20, their total 30.8 as 31.
  float total = 0.0f;
  for (float s : sums) total += s;
  row->AddValue(L"DPG", static_cast<double>(total), L"%.0f");
  return total;
}

// Serves both the section report and the list of sections per flow path. The flag changes only the
// form of the heat flow and the mass flow; all other columns are the same in both.
void HzRdAddSectionRow(CDataTree* parent, const vxNetTeilstrecke* section, bool sectionReport) {
  const CHzDruckverlustDaten& r = section->getDruckverlustDaten();
  CDataTree* row = parent->AddChild(L"TS");
  row->AddValue(L"TS", FormatText(L"%d", section->getNumber()).GetString());
  row->AddValue(L"WS", FormatHzHeatFlow(section->getFlux().getHeatFlowGlz(-1),
                                        sectionReport ? HzHeatFlowForm::kSection : HzHeatFlowForm::kFlowPathSection)
                           .GetString());
  row->AddValue(L"MS", FormatHzSectionMassFlow(section, sectionReport).GetString());
  row->AddValue(L"LEN", static_cast<double>(section->getLength()), L"%.1f");
  // The asterisk marks a nominal size that is fixed on the section: a fixed DN 25 prints as "*25",
  // one without such a setting as "25".
  row->AddValue(
      L"DIM", FormatText(L"%s%d", section->getFixedNennweite() != 0 ? L"*" : L"", static_cast<int>(r.DN)).GetString());
  // The velocity can carry a sign; the report shows its magnitude only.
  row->AddValue(L"WW", std::fabs(static_cast<double>(r.velocity)), L"%.2f");
  row->AddValue(L"RW", static_cast<double>(r.pressureGradient), L"%.0f");
  const double zeta = static_cast<double>(r.componentZeta) + r.fittingZeta;
  // Same order as HzRdAddLosses expects: friction, two zeta losses, three valve losses, and the
  // fixed loss last.
  const float sums[7] = {r.pipeFrictionLoss, r.componentZetaLoss, r.fittingZetaLoss, r.kvLoss,
                         r.controlValveLoss, r.settingLoss,       r.fixedLoss};
  // A zeta sum of 0 leaves the column blank instead of printing "0.0". The returned total is
  // needed only by the flow path report.
  HzRdAddLosses(row, sums, zeta != 0.0 ? FormatText(L"%.1f", zeta) : CString());
}

// "Fließweg Nr. n", the consumer and its room text, on one line.
CString HzRdFlowPathTitle(const vxNetFliessweg* path) {
  CString text = FormatText(L"%s %s %d", HzRdT(L"Fließweg"), HzRdT(L"Nr."), path->getNumber());
  // A path without end components gets a title of its number alone. With several ends only the
  // first is named.
  if (!path->getEndBauteile().IsEmpty()) {
    const vxNetBauteil* consumer = path->getEndBauteile()[0];
    text += L", " + FormatText(L"%s %s %d", consumer->getDisplayName(), HzRdT(L"Nr."), consumer->getNumber());
    const CString room = HzRdRoomText(consumer);
    if (!room.IsEmpty()) text += L", " + room;
  }
  // The pair of carriage return and line feed must be replaced before the single line feed; the
  // other way round the carriage returns would stay in the text.
  text.Replace(L"\r\n", L", ");
  text.Replace(L"\n", L", ");
  return text;
}

// Returns the description of the sizing criterion and writes its limits into the second argument.
// The modes can be set together, so the order of the tests below decides which combination is
// reported.
CString HzRdCriterion(const CHzKonfiguration& c, CString& values) {
  const CString rMax = HzRdT(L"R(max)"), wMax = HzRdT(L"w(max)");
  const CString pa = HzRdUnit(L"Pa/m"), ms = HzRdUnit(L"m/s");
  const bool r = c.hasCalcMode(1), w = c.hasCalcMode(2), byDn = c.hasCalcMode(4);
  // Built once for the two branches that size by DN. With limits of 50 at DN 15 and 100 at DN 100
  // it reads "R(max)(DN 15) = 50 Pa/m - R(max)(DN 100) = 100 Pa/m", before translation.
  const CString byDnText = FormatText(L"%s(DN %d) = %.0f %s - %s(DN %d) = %.0f %s", rMax, c.optDnMin, c.optRMin, pa,
                                      rMax, c.optDnMax, c.optRMax, pa);
  if (r && w) {
    values = FormatText(L"%s = %.0f %s, %s = %.2f %s", rMax, c.rMax, pa, wMax, c.wMax, ms);
    return HzRdT(L"Begrenzung des Rohrreibungsdruckgefälles und der Geschwindigkeit");
  }
  // Mode 2 is not set from here on. Mode 1 wins over mode 4: with both set, the single limit is
  // reported and the limits by DN are not.
  if (r) {
    values = FormatText(L"%s = %.0f %s", rMax, c.rMax, pa);
    return HzRdT(L"Begrenzung des Rohrreibungsdruckgefälles");
  }
  // Mode 1 is ruled out by the branches above, so the gradient limit here comes from the two DN
  // points only.
  if (byDn && w) {
    values = byDnText + FormatText(L"/ %s = %.2f %s", wMax, c.wMax, ms);
    return HzRdT(L"Begrenzung des Rohrreibungsdruckgefälles und der Geschwindigkeit in Abhängigkeit der Nennweite");
  }
  if (byDn) {
    values = byDnText;
    return HzRdT(L"Begrenzung des Rohrreibungsdruckgefälles in Abhängigkeit der Nennweite");
  }
  if (w) {
    values = FormatText(L"%s = %.2f %s", wMax, c.wMax, ms);
    return HzRdT(L"Begrenzung der Geschwindigkeit");
  }
  // None of the reported modes is set: the caller's text is cleared too, so that no earlier
  // content stays beside the empty description.
  values.Empty();
  return CString();
}

}  // namespace

CString FormatHzHeatFlow(double watts, HzHeatFlowForm form) {
  switch (form) {
    case HzHeatFlowForm::kFlowPath:
      // The negated comparison catches zero, negative values and also NaN, which would pass a
      // plain "less or equal" test.
      if (!(watts > 1e-10)) return L"-";
      if (watts < 100000.0) return FormatText(L"%.0f", watts);
      // From 100000 W the value is shortened: 250000 becomes "250.00k" and 1500000 becomes
      // "1.50M".
      if (watts < 1000000.0) return FormatText(L"%.2fk", watts * 0.001);
      return FormatText(L"%.2fM", watts / 1000000.0);
    case HzHeatFlowForm::kFlowPathSection:
      if (!(watts > 1e-10)) return CString();
      // Watts stay in full up to one million here, other than in the form above: 250000 prints as
      // "250000", 2500000 as "2500.0k", and 12400000 as "12M" because the last format has no
      // decimals.
      if (watts < 1000000.0) return FormatText(L"%.0f", watts);
      if (watts < 10000000.0) return FormatText(L"%.1fk", watts * 0.001);
      return FormatText(L"%.fM", watts / 1000000.0);
    case HzHeatFlowForm::kSection:
      // Only an exact zero is left blank. A negative heat flow passes the next test whatever its
      // size and prints in full watts, so -2500000 stays "-2500000"; 12400000 becomes "12.400M".
      if (watts == 0.0) return CString();
      if (watts < 1000000.0) return FormatText(L"%.0f", watts);
      if (watts < 10000000.0) return FormatText(L"%.1fk", watts * 0.001);
      return FormatText(L"%.3fM", watts / 1000000.0);
  }
  return CString();
}

CString FormatHzSectionMassFlow(const vxNetTeilstrecke* section, bool sectionReport) {
  const double m = section->getFlux().getMassFlowGlz(-1);
  // Follows the heat flow forms: the section report blanks only an exact zero and shows negative
  // flows, the flow path list blanks everything that is not clearly positive.
  if (sectionReport ? m == 0.0 : !(m > 1e-10)) return CString();
  // Converts kg/s to kg/h; a leading ">" marks a section with a simultaneity setting. 0.05 kg/s
  // gives 180, padded with spaces on the left.
  return FormatText(section->hasSimultaneitySetting() ? L">%5.0f" : L"%7.0f", m * 3600.0);
}

// Writes two sibling nodes: KOPF with the project data for the page header and DATEN with the
// calculation's figures. Both repeat the installation and program name.
void AddGeneralReportData(vxNetAnlage* installation, CDataTree* node) {
  CADWrapper* cad = CadInterface::Get();
  const CString name = HzRdInstallationName(installation);
  CDataTree* header = node->AddChild(L"KOPF");
  header->AddValue(L"ANLAGE", name.GetString());
  if (cad) cad->addProgramName(*header, GetModuleTitle());
  ProjektClass project;
  project.Load();
  header->AddValue(L"Z_NAME", cad ? cad->getDrawingName(false).GetString() : L"");
  // The pairs hold addresses of the project's strings, not copies, so the project object must
  // outlive the loop that reads them. GEZ_DAT is written under two keys, its own and PR_DATUM.
  const std::pair<const wchar_t*, const CString*> values[] = {
      {L"Z_NR", &project.Z_NR},         {L"INHALT_1", &project.INHALT_1}, {L"INHALT_2", &project.INHALT_2},
      {L"GEZ_NAME", &project.GEZ_NAME}, {L"PR_NR", &project.PR_NR},       {L"PR_1", &project.PR_1},
      {L"PR_2", &project.PR_2},         {L"PR_STR", &project.PR_STR},     {L"PR_LKZ", &project.PR_LKZ},
      {L"PR_PLZ", &project.PR_PLZ},     {L"PR_ORT", &project.PR_ORT},     {L"PR_TEL", &project.PR_TEL},
      {L"PR_FAX", &project.PR_FAX},     {L"PR_EMAIL", &project.PR_EMAIL}, {L"PR_SB", &project.PR_SB},
      {L"BH_1", &project.BH_1},         {L"BH_2", &project.BH_2},         {L"BH_STR", &project.BH_STR},
      {L"BH_LKZ", &project.BH_LKZ},     {L"BH_PLZ", &project.BH_PLZ},     {L"BH_ORT", &project.BH_ORT},
      {L"BH_TEL", &project.BH_TEL},     {L"BH_FAX", &project.BH_FAX},     {L"BH_EMAIL", &project.BH_EMAIL},
      {L"BH_SB", &project.BH_SB},       {L"PL_1", &project.PL_1},         {L"PL_2", &project.PL_2},
      {L"PL_STR", &project.PL_STR},     {L"PL_LKZ", &project.PL_LKZ},     {L"PL_PLZ", &project.PL_PLZ},
      {L"PL_ORT", &project.PL_ORT},     {L"PL_TEL", &project.PL_TEL},     {L"PL_FAX", &project.PL_FAX},
      {L"PL_EMAIL", &project.PL_EMAIL}, {L"PL_SB", &project.PL_SB},       {L"PR_BEM1", &project.PR_BEM1},
      {L"GEZ_DAT", &project.GEZ_DAT},   {L"PR_DATUM", &project.GEZ_DAT},
  };
  for (const auto& [key, value] : values) header->AddValue(key, value->GetString());
  // In a host without an editor the node is flagged as no header; its values have been added all
  // the same.
  if (cad && cad->getHostKind() == HostKind::Editorless) header->m_bHeader = false;

  CDataTree* data = node->AddChild(L"DATEN");
  data->AddValue(L"ANLAGE", name.GetString());
  if (cad) cad->addProgramName(*data, GetModuleTitle());
  const int fluid = installation->getFluidIndex();
  data->AddValue(L"MEDIUM", CHzMediumManager::instance().getMedium(fluid).GetName());
  // Both temperatures are in kelvin and go to the fluid functions as they are; only the printed
  // T_V and T_R are shifted, 343.15 to 70.0.
  const double supply = installation->getSupplyTemperature(), ret = installation->getReturnTemperature();
  data->AddValue(L"T_V", supply - 273.15, L"%.1f");
  data->AddValue(L"T_R", ret - 273.15, L"%.1f");
  data->AddValue(L"RHO_V", GetFluidDensity(fluid, supply), L"%.1f");
  data->AddValue(L"RHO_R", GetFluidDensity(fluid, ret), L"%.1f");
  // Divided by 1000 for the print with three decimals: 4190 becomes 4.190.
  data->AddValue(L"CP_V", GetFluidHeatCapacity(fluid, supply) / 1000.0, L"%.3f");
  data->AddValue(L"CP_R", GetFluidHeatCapacity(fluid, ret) / 1000.0, L"%.3f");
  data->AddValue(L"NY_V", GetFluidViscosity(fluid, supply) * 1e9, L"%.1f");
  data->AddValue(L"NY_R", GetFluidViscosity(fluid, ret) * 1e9, L"%.1f");
  // Both texts stay empty without a configuration, but ANNAHME and S1 are added in any case, so
  // the report finds the keys.
  CString criterion, criterionValues;
  if (const CHzKonfiguration* c = GetHzKonfiguration()) {
    criterion = HzRdCriterion(*c, criterionValues);
    const CHzBauteilStatistik& counters = installation->getStatistik();
    // The simultaneity rule is named only if one of the two component counters shows that the
    // installation has such parts. It is appended after the sizing limits, separated by an empty
    // line.
    if (counters.get(10) > 0 || counters.get(11) > 0)
      criterionValues += L"\n\n" + HzRdT(L"Gleichzeitigkeit der dezentralen Trinkwassererwärmung") + L"\n" +
                         c->dhwSimultaneity.getName();
  }
  data->AddValue(L"ANNAHME", criterion.GetString());
  data->AddValue(L"S1", criterionValues.GetString());
  // The rules that give a size or a kv beyond the sizing criterion and the balancing.
  CString rules;
  if (const CHzKonfiguration* c = GetHzKonfiguration(); c && c->sizeDescending)
    rules = HzRdT(L"Leitungen fallend dimensioniert: zum Erzeuger hin nicht kleiner als dahinter") + L"\n" +
            HzRdT(L"(Primärleitungen einer Beimischschaltung in der Nennweite der Sekundärleitungen)");
  const vxNetBauteilArray& parts = installation->getBauteile();
  // The component array may hold null entries, hence the check before the type is read. One
  // three-way or two-way control valve is enough for the note, which starts a new line only if the
  // sizing rule stands before it.
  if (std::any_of(parts.begin(), parts.end(), [](const vxNetBauteil* b) {
        return b && (b->getTypeCode() == HZ_DREIWEGEARMATUR || b->getTypeCode() == HZ_ZWEIWEGEARMATUR);
      }))
    rules += (rules.IsEmpty() ? L"" : L"\n") +
             HzRdT(L"Regelarmaturen: kvs nach Mindestautorität und Mindestdruckverlust, auch über den Abgleich hinaus");
  data->AddValue(L"REGELN", rules.GetString());
  const HzBerechnungsStatistik& s = installation->getCalculationStatistics();
  data->AddValue(L"HS", FormatText(L"%ld", static_cast<long>(s.validPaths)).GetString());
  data->AddValue(L"TS", FormatText(L"%ld", static_cast<long>(installation->getTeilstrecken().GetSize())).GetString());
  data->AddValue(L"BA", FormatText(L"%ld", static_cast<long>(installation->getBauteile().GetSize())).GetString());
  // From kg/s to kg/h and, in the next line, from W to kW: 0.5 becomes 1800, and 45000 becomes
  // 45.0.
  data->AddValue(L"MS", installation->getMaxMassFlow() * 3600.0, L"%.0f");
  data->AddValue(L"HL", installation->getMaxHeatFlow() * 0.001, L"%.1f");
  // The highest loss among the independent parts counts, not their sum. Without parts it stays 0.
  float worst = 0.0f;
  for (const vxHzIndependSection* part : installation->getIndependSections())
    worst = std::max(worst, static_cast<float>(part->getMaxPressureLoss()));
  data->AddValue(L"GP", static_cast<double>(worst), L"%.0f");
  // The same value in bar: 25000 Pa gives 0.250.
  data->AddValue(L"GB", worst * 0.00001, L"%.3f");
  data->AddValue(L"LR", s.pipeLength, L"%.2f");
  data->AddValue(L"WI", s.volume.total() * 1000.0, L"%.1f");
}

void AddFlowPathReportData(vxNetAnlage* installation, CDataTree* node) {
  CDataTree* list = HzRdReportNode(node, installation)->AddChild(L"LISTE");
  for (vxNetFliessweg* path : HzRdFlowPaths(installation)) {
    // Paths to system couplings pass this test as well. They get a row, with "-" as their load.
    if (!path->endsAtConsumer()) continue;
    CDataTree* row = list->AddChild(L"FW");
    row->AddValue(L"HS", FormatText(L"%ld", static_cast<long>(path->getNumber())).GetString());
    row->AddValue(L"WL", FormatHzHeatFlow(HzRdFlowPathLoad(installation, path), HzHeatFlowForm::kFlowPath).GetString());
    row->AddValue(L"AT", FormatText(L"%ld", static_cast<long>(path->getTeilstrecken().GetSize())).GetString());
    row->AddValue(L"LEN", static_cast<double>(path->getLength()), L"%.1f");
    // The path's sums are numbered differently from the loss array: sum 4 is the fixed loss and
    // goes to the end, behind sums 5 to 7.
    const float sums[7] = {path->getSum(1), path->getSum(2), path->getSum(3), path->getSum(5),
                           path->getSum(6), path->getSum(7), path->getSum(4)};
    // The zeta column stays blank, as a path row gives no zeta sum over its sections.
    const float total = HzRdAddLosses(row, sums, CString());
    // A controller's throttling at the design point, which the path's sections do not hold.
    const vxNetBauteil* controller = nullptr;
    // Hands back the throttled pressure and, through the second argument, the controller that
    // causes it; the pointer stays null if none is found.
    const double throttle = GetHzControllerThrottle(path, &controller);
    // A smaller throttle would print as 0 without decimals, so all three values are left out
    // together.
    if (controller && throttle >= 0.5) {
      row->AddValue(L"DDRN", FormatText(L"%ld", static_cast<long>(controller->getNumber())).GetString());
      row->AddValue(L"DDR", throttle, L"%.0f");
      // Adds the throttle to the path's own losses: 18000 with a throttle of 3500 gives 21500.
      row->AddValue(L"DDRG", total + throttle, L"%.0f");
    }
  }
}

void AddFlowPathSectionReportData(vxNetAnlage* installation, CDataTree* node) {
  CDataTree* report = HzRdReportNode(node, installation);
  for (vxNetFliessweg* path : HzRdFlowPaths(installation)) {
    if (!path->endsAtConsumer()) continue;
    CDataTree* flowPath = report->AddChild(L"FLIESSWEG");
    flowPath->AddValue(L"FL", HzRdFlowPathTitle(path).GetString());
    // A section shared by several flow paths appears again under each of them, unlike in the
    // section report, which goes through the installation's own list.
    for (const vxNetTeilstrecke* section : path->getTeilstrecken()) HzRdAddSectionRow(flowPath, section, false);
  }
}

void AddSectionReportData(vxNetAnlage* installation, CDataTree* node) {
  CDataTree* list = HzRdReportNode(node, installation)->AddChild(L"LISTE");
  for (const vxNetTeilstrecke* section : installation->getTeilstrecken()) HzRdAddSectionRow(list, section, true);
}

void AddPumpReportData(vxNetAnlage* installation, CDataTree* node) {
  CDataTree* list = HzRdReportNode(node, installation)->AddChild(L"LISTE");
  // Runs on through all pumps of all parts and is never reset. A pump with three bill of material
  // lines takes the numbers 1 to 3, the next pump starts at 4.
  double number = 0.0;
  // The part's pumps, in the order its flow paths found them.
  for (vxHzIndependSection* part : installation->getIndependSections())
    for (vxNetBauteil* component : part->getPumps()) {
      // Entries in the pump list that are not of this class are skipped and use up no number.
      auto* pump = dynamic_cast<HzPumpe*>(component);
      if (!pump) continue;
      const vxNetTeilstrecke* section = pump->getTeilstrecke();
      const double density = section ? section->getDruckverlustDaten().density : 0.0;
      const double Q = section ? GetSectionVolumeFlow(section->getFlux(), density) : 0.0;
      // The pump head is held as a pressure and needs the density of the water in the pump's
      // section to become a head.
      const double DP = CalcHeadFromPressure(pump->getPumpHead(), density);
      const double T = (section ? section->getFlux().waterTemperature : 0.0) - 273.15;
      CDataTree* row = list->AddChild(L"PUMPE");
      // Captures by reference, so each call writes the operating point of the current pump into
      // its current row. Both branches below use it.
      auto addValues = [&] {
        row->AddValue(L"Q", Q, L"%.3f");
        row->AddValue(L"DP", DP, L"%.2f");
        row->AddValue(L"T", T, L"%.1f");
      };
      // A pump with product data is described by its bill of materials; the continue below then
      // keeps it from also getting the general text.
      if (pump->hasPumpData()) {
        StListeClass lines;
        pump->addBillOfMaterials(lines);
        for (INT_PTR i = 0; i < lines.GetSize(); ++i) {
          row->AddValue(L"NR", number += 1.0, L"%.0f");
          row->AddValue(L"BEZ", lines[i]->shortText.GetString());
          addValues();
        }
        continue;
      }
      row->AddValue(L"NR", number += 1.0, L"%.0f");
      addValues();
      // A pump without product data is identified by its place in the network: component and
      // section number, then strand and storey where they have a name. A pump without a section
      // shows section 0.
      CString text = FormatText(L"%s\n%s %d, %s %d", pump->getDisplayName(), HzRdT(L"Bauteil"), pump->getNumber(),
                                HzRdT(L"Teilstrecke"), section ? section->getNumber() : 0);
      const CString strand = HzRdStrandName(section), storey = HzRdStoreyName(section);
      if (!strand.IsEmpty()) text += L"\n" + strand;
      if (!storey.IsEmpty()) text += L"\n" + storey;
      row->AddValue(L"BEZ", text.GetString());
    }
}

void AddHeatLossReportData(vxNetAnlage* installation, CDataTree* node) {
  CDataTree* report = HzRdReportNode(node, installation);
  // A reference into the installation's last statistics: this report formats stored results and
  // calculates no losses itself.
  const CHzWaermeverlustStatistik& h = installation->getCalculationStatistics().heatLosses;
  const CString celsius = HzRdUnit(L"°C"), perMetre = HzRdUnit(L"W/m");
  CString text = HzRdT(L"Wärmeverluste der Rohre bei Auslegungs-Betriebstemperatur (ohne Stichleitungen)");
  text += L"\n" + FormatText(L" - %s: %s %s", HzRdT(L"Umgebungstemperatur (min/max)"), h.formatAmbient(), celsius);
  text += L"\n" + FormatText(L" - %s: %s %s", HzRdT(L"Betriebstemperatur (min/max)"), h.formatOperating(), celsius);
  text += L"\n" +
          FormatText(L" - %s: %s %s", HzRdT(L"Spezifischer Wärmeverlust (min/max)"), h.formatLossPerMetre(), perMetre);
  text += L"\n" + FormatText(L" - %s: %.1f %s", HzRdT(L"Mittlerer spezifischer Wärmeverlust"),
                             h.getMeanSpecificHeatLoss(), perMetre);
  // The share is cut to a whole number, and the rest is taken from that cut number, so that both
  // always add up to 100: 72.8 prints as 72% and 28%.
  text += L"\n" + FormatText(L" - %s: %d%s/ %d%s", HzRdT(L"Anteil gedämmter/ ungedämmter Leitungen"),
                             static_cast<int>(h.insulatedShare), L"%", 100 - static_cast<int>(h.insulatedShare), L"%");
  text += L"\n";
  text += L"\n" + FormatText(L" - %s: %.0f %s (%.2f %s)", HzRdT(L"Summe der Leitungswärmeverluste"), h.totalLoss,
                             HzRdUnit(L"W"), h.totalLoss * 0.001, HzRdUnit(L"kW"));
  // The magnitude is used so that the sign of the heat flow does not turn the share negative. With
  // no heat flow the share is 0 and the division is skipped: 900 W of losses against 45000 W give
  // 2%.
  const double design = std::fabs(installation->getMaxHeatFlow());
  text += L"\n" + FormatText(L" - %s: %.0f %s", HzRdT(L"Anteil der Leitungswärmeverluste am Gesamtwärmestrom"),
                             design > 0.0 ? h.totalLoss / design * 100.0 : 0.0, L"%");
  report->AddChild(L"TEXT")->AddValue(L"TEXT", text.GetString());
  if (CADWrapper* cad = CadInterface::Get()) cad->addProgramName(*report, GetModuleTitle());

  CDataTree* list = report->AddChild(L"LISTE");
  for (vxNetFliessweg* path : HzRdFlowPaths(installation)) {
    // Stricter than the flow path reports: paths that end at system couplings have no row here.
    if (!HzRdEndsAtHeatConsumer(path)) continue;
    vxNetTeilstreckeArray supply, ret;
    SplitFlowPath(path, supply, ret);
    // The last section of the supply half is taken as the one that delivers to the consumer. It
    // supplies the names, the mass flow and the temperatures of the row.
    const vxNetTeilstrecke* section = supply.IsEmpty() ? nullptr : supply[supply.GetSize() - 1];
    const vxNetBauteil* consumer = path->getEndBauteile()[0];
    CString text = FormatText(L"%s\n%s %d, %s %d", consumer->getDisplayName(), HzRdT(L"Bauteil"), consumer->getNumber(),
                              HzRdT(L"Teilstrecke"), section ? section->getNumber() : 0);
    const CString room = HzRdRoomText(consumer);
    // The room follows the section number after a comma, strand and storey on lines of their own;
    // empty parts leave no blank line.
    if (!room.IsEmpty()) text += L",\n" + room;
    const CString strand = HzRdStrandName(section), storey = HzRdStoreyName(section);
    if (!strand.IsEmpty()) text += L"\n" + strand;
    if (!storey.IsEmpty()) text += L"\n" + storey;
    CDataTree* row = list->AddChild(L"FW");
    row->AddValue(L"NR", FormatText(L"%d", path->getNumber()).GetString());
    row->AddValue(L"BEZ", text.GetString());
    const HzFlux* flux = section ? &section->getFlux() : nullptr;
    // Temperatures are in kelvin, so a value of 0 can stand for "not computed" in the outlet test
    // below.
    const double design = flux ? flux->designSupplyTemperature : 0.0;
    // Without a computed outlet temperature the section lost nothing.
    const double outlet = flux && flux->supplyOutletTemperature > 0.0 ? flux->supplyOutletTemperature : design;
    row->AddValue(L"MSTROM", flux ? flux->getMassFlowGlz(-1) * 3600.0 : 0.0, L"%.1f");
    row->AddValue(L"TSOLL", design - 273.15, L"%.1f");
    row->AddValue(L"TIST", outlet - 273.15, L"%.1f");
    // The kelvin offset cancels out in the difference. A design of 343.15 and an outlet of 341.65
    // print as 70.0, 68.5 and 1.5; if the outlet falls back to the design value, DT is 0.0.
    row->AddValue(L"DT", design - outlet, L"%.1f");
  }
}

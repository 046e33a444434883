// The SNiP flow and demand overview, the peak-flow report's builder by standard and its print-theme
// operations.
#include <corebase/DataTree.h>
#include <corebase/Interpolation.h>

#include <algorithm>
#include <vector>
#include <netframework/FormattedText.h>

#include "ModuleText.h"
#include "demand/PeakFlow.h"
#include "demand/SnipGebaeude.h"
#include "demand/SnipPeakFlow.h"
#include "netmodel/vxNetAnlage.h"
#include "netmodel/vxNetBauteil.h"
#include "netmodel/vxNetTeilstrecke.h"
#include "potablenet/C1988Config.h"
#include "potablenet/Standards.h"
#include "reports/PeakFlowReport.h"
#include "reports/ReportFrame.h"
#include "sizing/PartialFlux.h"

namespace {

// Produces the SNiP overview of flows and demands for the section at an installation's start
// component, and chooses between it and the general peak-flow report.
// BuildDurchflussUebersichtReport has SfoAddRow write one row per building type, and each call
// also adds to a shared SfoSums. Once the rows are done, those sums give the hourly probabilities,
// peaks and unevenness factors, so the rows must come first. The per-second values are not
// recomputed but read from the section's stored results. The print and export operations at the
// end both name the same report.
constexpr double kSfoLitre = 0.001;  // m³ per l
constexpr double kSfoSecondsPerHour = 3600.0;
constexpr double kSfoHourlyPeakFactor = 5.0 * kSfoLitre;  // Q_hr = 5 · q0,hr · α_hr, l/h to m³/h
constexpr int32_t kSfoHotCounted = PF_WARM | PF_BERUECKSICHTIGT;
constexpr int32_t kSfoColdCounted = PF_KALT | PF_BERUECKSICHTIGT;
// Narrows the counted fixtures to those also marked with PF_GLEICHZEITIG. The per-second totals
// use these counts, the building-type rows the wider ones.
constexpr int32_t kSfoHotSimultaneous = kSfoHotCounted | PF_GLEICHZEITIG;
constexpr int32_t kSfoColdSimultaneous = kSfoColdCounted | PF_GLEICHZEITIG;

CString SfoCount(long value) {
  CString text;
  text.Format(L"%ld", value);
  return text;
}

// Three keys of one kind: total, hot, cold.
void SfoTriple(CDataTree* node, const wchar_t* tot, const wchar_t* hot, const wchar_t* cold, double t, double h,
               double c, const wchar_t* format) {
  node->AddValue(tot, FormattedNumber(format, t));
  node->AddValue(hot, FormattedNumber(format, h));
  node->AddValue(cold, FormattedNumber(format, c));
}

// Running sums over the building types of the section.
struct SfoSums {
  double dailyCold = 0.0, dailyHot = 0.0;      // m³/day
  double averageCold = 0.0, averageHot = 0.0;  // m³/h
  // Sum of N * P_hr over the types, with N the fixture count and P_hr the hourly probability of
  // use.
  double sCold = 0.0, sHot = 0.0, sTotal = 0.0;
  // The same sum weighted with q0,hr. Dividing w by s later yields the mean hourly fixture flow in
  // l/h.
  double wCold = 0.0, wHot = 0.0, wTotal = 0.0;
};

void SfoAddRow(CDataTree* table, const FluxContainer& flows, vxNetTeilstrecke& section, int32_t type, SfoSums& sums) {
  SNiP_GebaudeDaten data;
  GetSnipGebaeudeDaten(type, data);
  const long nCold = flows.sumCountOfType(type, kSfoColdCounted);
  const long nHot = flows.sumCountOfType(type, kSfoHotCounted);
  // The larger count, not the sum: 50 cold and 30 hot fixtures make 50 in total.
  const long nTotal = std::max(nCold, nHot);
  const long users = GetSectionPersons(section, type);
  const double hours = data.getNutzungsdauer();
  // The table data give total and hot demand; cold is the difference, held at 0 if hot exceeds
  // total.
  const double dayCold = std::max(data.quDayTot - data.quDayHot, 0.0);
  const double hourCold = std::max(data.quHrTot - data.quHrHot, 0.0);

  CDataTree* row = table->AddChild(L"ZEILE");
  CString name;
  GetSnipGebaeudeName(type, name, false);
  row->AddValue(L"BEZ", name);
  row->AddValue(L"U_TOT", SfoCount(users));
  row->AddValue(L"U_HOT", SfoCount(users));
  row->AddValue(L"U_COLD", SfoCount(users));
  row->AddValue(L"N_TOT", SfoCount(nTotal));
  row->AddValue(L"N_HOT", SfoCount(nHot));
  row->AddValue(L"N_COLD", SfoCount(nCold));
  SfoTriple(row, L"T_TOT", L"T_HOT", L"T_COLD", hours, hours, hours, L"%.1f");
  SfoTriple(row, L"Q_TOT_U_M", L"Q_HOT_U_M", L"Q_COLD_U_M", data.quDayTot, data.quDayHot, dayCold, L"%.1f");
  SfoTriple(row, L"Q_TOT_HR_U", L"Q_HOT_HR_U", L"Q_COLD_HR_U", data.quHrTot, data.quHrHot, hourCold, L"%.1f");
  SfoTriple(row, L"Q_TOT_0", L"Q_HOT_0", L"Q_COLD_0", data.q0Tot, data.q0Single, data.q0Single, L"%.2f");
  SfoTriple(row, L"Q_TOT_0_HR", L"Q_HOT_0_HR", L"Q_COLD_0_HR", data.q0hrTot, data.q0hrSingle, data.q0hrSingle, L"%.1f");

  // Types without cold fixtures add no cold demand, and the check on the hours protects the
  // division below.
  if (nCold > 0 && hours > 0.0) {
    const double volume = dayCold * users * kSfoLitre;
    sums.dailyCold += volume;
    // Each type is averaged over its own hours of use, which is why the averages are summed here
    // and not derived from the daily total: 180 l for 50 users are 9 m³ a day, over 24 h 0.375
    // m³/h.
    sums.averageCold += volume / hours;
  }
  if (nHot > 0 && hours > 0.0) {
    const double volume = data.quDayHot * users * kSfoLitre;
    sums.dailyHot += volume;
    sums.averageHot += volume / hours;
  }
  const double q0 = data.q0Single, q0hr = data.q0hrSingle;
  // Probability of use: hourly demand of all users divided by what the fixtures would deliver in
  // an hour. 5.6 l/h for 100 users with 50 fixtures of 0.2 l/s give 560 / 36000 = 0.0156. Without
  // fixtures or flow it is 0.
  const double pCold = q0 * nCold > 0.0 ? hourCold * users / (nCold * q0 * kSfoSecondsPerHour) : 0.0;
  const double pHot = q0 * nHot > 0.0 ? data.quHrHot * users / (q0 * kSfoSecondsPerHour * nHot) : 0.0;
  // With both media present the total uses the combined fixture flows; with only one, that
  // medium's demand and the single-medium flows stand for the total.
  const bool both = nHot > 0 && nCold >= 1, one = nHot > 0 || nCold >= 1;
  const double hourTotal = both ? data.quHrHot + hourCold : nHot > 0 ? data.quHrHot : nCold >= 1 ? hourCold : 0.0;
  const double q0Total = both ? data.q0Tot : one ? q0 : 0.0;
  const double q0hrTotal = both ? data.q0hrTot : one ? q0hr : 0.0;
  const double pTotal = nTotal * q0Total > 0.0 ? hourTotal * users / (nTotal * q0Total * kSfoSecondsPerHour) : 0.0;
  const auto hourly = [](double p, double perSecond, double perHour) {
    // Turns the per-second probability into the hourly one. With P = 0.01556, 0.2 l/s and 200 l/h
    // the result is 3600 * 0.01556 * 0.2 / 200 = 0.056.
    return perHour != 0.0 ? kSfoSecondsPerHour * p * perSecond / perHour : 0.0;
  };
  const double hrCold = hourly(pCold, q0, q0hr), hrHot = hourly(pHot, q0, q0hr);
  const double hrTotal = hourly(pTotal, q0Total, q0hrTotal);
  // Continuing those numbers, 50 fixtures add 50 * 0.056 = 2.8 to s and 200 * 2.8 = 560 to w.
  sums.sCold += nCold * hrCold;
  sums.sHot += nHot * hrHot;
  sums.sTotal += nTotal * hrTotal;
  sums.wCold += q0hr * nCold * hrCold;
  sums.wHot += q0hr * nHot * hrHot;
  sums.wTotal += q0hrTotal * nTotal * hrTotal;
}

}  // namespace

double GetSnipKMin(double kMax) {
  // Written as a negated comparison so that NaN also returns 0, the value used when there is no
  // maximum factor.
  if (!(kMax > 0.0)) return 0.0;
  // Filled once on the first call and kept for later ones. The points run in ascending order of
  // the maximum factor; 2.0, for example, gives 0.21.
  static const CLinearInterpolation table = [] {
    CLinearInterpolation t;
    const double points[][2] = {{1.0, 1.0},  {1.2, 0.74},  {1.4, 0.54}, {1.6, 0.4},   {1.8, 0.29},
                                {2.0, 0.21}, {2.25, 0.14}, {2.5, 0.1},  {2.75, 0.07}, {3.0, 0.04}};
    for (const auto& p : points) t.Add(p[0], p[1]);
    return t;
  }();
  // Beyond the points the end values hold.
  return table.GetY(kMax, true);
}

void BuildDurchflussUebersichtReport(vxNetAnlage* installation, CDataTree* node) {
  if (!node) return;
  CDataTree* top = AddTwInstallationNode(node, installation, -1, L"ANLAGE");
  CDataTree* table = top->AddChild(L"TABELLE");
  // Without an installation, start component or section the table is still written, with section
  // number 0 and zero totals.
  vxNetBauteil* start = installation ? installation->getStartBauteil() : nullptr;
  vxNetTeilstrecke* section = start ? start->getTeilstrecke() : nullptr;
  CString title;
  title.Format(L"%s %ld, %s", Translate(L"Teilstrecke Nr.").GetString(),
               section ? static_cast<long>(section->getNumber()) : 0L,
               Translate(L"Übersicht Durchflüsse und Bedarfe").GetString());
  table->AddValue(L"TABLETITLE", title);

  SfoSums sums;
  long users = 0, nSum = 0, nHot = 0, nCold = 0, nHotAll = 0, nColdAll = 0;
  double p[3] = {}, alpha[3] = {}, design[3] = {};
  if (section) {
    const FluxContainer& flows = section->getPartialFlows();
    std::vector<int32_t> listed;
    for (int i = 0; i < flows.getCount(); ++i) {
      const PartialFlux* entry = flows.getAt(i);
      if (!entry || !IsBuildTypeSupported(installation, entry->buildType, false)) continue;
      // SfoAddRow already covers all partial flows of a type, so a type met a second time must be
      // skipped or its demand would be added twice.
      if (std::find(listed.begin(), listed.end(), entry->buildType) != listed.end()) continue;
      listed.push_back(entry->buildType);
      SfoAddRow(table, flows, *section, entry->buildType, sums);
    }
    // Counts the users of all usage units, without the filter on supported building types that the
    // rows pass through.
    for (const auto& [unit, count] : section->getUsageUnitData().counts) users += count;
    nCold = flows.sumUnitCount(kSfoColdSimultaneous);
    nHot = flows.sumUnitCount(kSfoHotSimultaneous);
    nSum = std::max(nCold, nHot);
    nColdAll = flows.sumUnitCount(kSfoColdCounted);
    nHotAll = flows.sumUnitCount(kSfoHotCounted);
    const double* kept = section->getUsageUnitData().values;
    for (int k = 0; k < 3; ++k) {
      // Relies on the stored values lying in the order total, hot, cold from each start index, the
      // order in which SfoTriple takes them.
      p[k] = kept[kSnipPTotal + k];
      alpha[k] = kept[kSnipAlphaTotal + k];
    }
    // From m³/s to l/s: 0.0012 / 0.001 = 1.2. The total comes from GetSectionPeakFlow, hot and
    // cold from the stored values.
    design[0] = GetSectionPeakFlow(section) / kSfoLitre;
    design[1] = kept[kSnipPeakHot] / kSfoLitre;
    design[2] = kept[kSnipPeakCold] / kSfoLitre;
  }

  table->AddValue(L"U_SUM", SfoCount(users));
  table->AddValue(L"N_SUM", SfoCount(nSum));
  SfoTriple(table, L"Q_TOT_24H", L"Q_HOT_24H", L"Q_COLD_24H", sums.dailyHot + sums.dailyCold, sums.dailyHot,
            sums.dailyCold, L"%.4f");
  SfoTriple(table, L"P_TOT", L"P_HOT", L"P_COLD", p[0], p[1], p[2], L"%.4f");
  SfoTriple(table, L"NP_TOT", L"NP_HOT", L"NP_COLD", p[0] * nSum, p[1] * nHot, p[2] * nCold, L"%.4f");
  SfoTriple(table, L"ALPHA_TOT", L"ALPHA_HOT", L"ALPHA_COLD", alpha[0], alpha[1], alpha[2], L"%.4f");
  SfoTriple(table, L"Q_TOT", L"Q_HOT", L"Q_COLD", design[0], design[1], design[2], L"%.4f");

  // Hourly values: total, hot, cold.
  const long counts[3] = {nSum, nHotAll, nColdAll};
  const double s[3] = {sums.sTotal, sums.sHot, sums.sCold}, w[3] = {sums.wTotal, sums.wHot, sums.wCold};
  const double average[3] = {sums.averageCold + sums.averageHot, sums.averageHot, sums.averageCold};
  double pHr[3], alphaHr[3], peakHr[3], kMax[3], kMin[3];
  CPeakFlowTable& alphaTable = GetPeakFlowTable();
  for (int k = 0; k < 3; ++k) {
    // Mean hourly probability over the fixtures: 2.8 / 50 = 0.056.
    pHr[k] = counts[k] >= 1 ? s[k] / counts[k] : 0.0;
    alphaHr[k] = GetSnipAlpha(alphaTable, static_cast<int32_t>(counts[k]), pHr[k]);
    // Mean fixture flow weighted by use: 560 / 2.8 = 200 l/h. With nothing in use it is 0, and so
    // is the peak.
    const double q0hr = s[k] > 0.0 ? w[k] / s[k] : 0.0;
    // With 200 l/h and an alpha of 0.5 the hourly peak is 0.005 * 200 * 0.5 = 0.5 m³/h.
    peakHr[k] = kSfoHourlyPeakFactor * q0hr * alphaHr[k];
    // Ratio of the peak hour to the average hour. It has to be known before the minimum factor,
    // which is looked up from it; a zero average gives 0 for both.
    kMax[k] = average[k] > 0.0 ? peakHr[k] / average[k] : 0.0;
    kMin[k] = GetSnipKMin(kMax[k]);
  }
  SfoTriple(table, L"P_TOT_HR", L"P_HOT_HR", L"P_COLD_HR", pHr[0], pHr[1], pHr[2], L"%.4f");
  SfoTriple(table, L"NP_TOT_HR", L"NP_HOT_HR", L"NP_COLD_HR", counts[0] * pHr[0], counts[1] * pHr[1],
            counts[2] * pHr[2], L"%.4f");
  SfoTriple(table, L"ALPHA_TOT_HR", L"ALPHA_HOT_HR", L"ALPHA_COLD_HR", alphaHr[0], alphaHr[1], alphaHr[2], L"%.4f");
  SfoTriple(table, L"Q_TOT_HR", L"Q_HOT_HR", L"Q_COLD_HR", peakHr[0], peakHr[1], peakHr[2], L"%.4f");
  SfoTriple(table, L"Q_TOT_CPT", L"Q_HOT_CPT", L"Q_COLD_CPT", average[0], average[1], average[2], L"%.4f");
  SfoTriple(table, L"K_TOT_MAX", L"K_HOT_MAX", L"K_COLD_MAX", kMax[0], kMax[1], kMax[2], L"%.2f");
  SfoTriple(table, L"K_TOT_MIN", L"K_HOT_MIN", L"K_COLD_MIN", kMin[0], kMin[1], kMin[2], L"%.2f");
  // The lowest hourly flow is the average scaled down: 2 m³/h with a minimum factor of 0.21 give
  // 0.42 m³/h.
  SfoTriple(table, L"Q_MIN_HR_TOT", L"Q_MIN_HR_HOT", L"Q_MIN_HR_COLD", average[0] * kMin[0], average[1] * kMin[1],
            average[2] * kMin[2], L"%.4f");
}

void BuildSpitzendurchflussByStandard(vxNetAnlage* installation, CDataTree* node, int caseIndex) {
  const C1988Config* settings = GetModuleSettings();
  // The case index reaches only the general report; the SNiP overview has no cases. Missing
  // settings also lead to the general report.
  if (settings && settings->calculationStandard == kStdSnip)
    BuildDurchflussUebersichtReport(installation, node);
  else
    BuildPeakFlowReport(installation, node, caseIndex);
}

void PrintTwSpitzendurchfluss(CDC* pDC, CPrintInfo* pInfo, const CStringArray&, int& pageCount) {
  BuildTwReport(TwReport::kSpitzendurchfluss, pDC, pInfo, pageCount);
}

void ExportTwSpitzendurchflussText(const CString& outputValue, const CString& path, const CStringArray&,
                                   int& pageCounter) {
  ExportTwReport(TwReport::kSpitzendurchfluss, outputValue, path, pageCounter);
}

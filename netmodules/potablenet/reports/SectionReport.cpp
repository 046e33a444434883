// The section report of an installation: the standard table, or Vewin's own.
#include "reports/SectionReport.h"

#include <corebase/DataTree.h>
#include <corebase/Units.h>
#include <netcommon/UnitSettings.h>
#include <netframework/PrintThemes.h>

#include <cmath>
#include <cwchar>

#include "ModuleText.h"
#include "netmodel/vxNetAnlage.h"
#include "netmodel/vxZirkAnlage.h"
#include "netmodel/vxNetIterator.h"
#include "netmodel/vxNetTeilstrecke.h"
#include "potablenet/C1988Config.h"
#include "potablenet/NetTexts.h"
#include "potablenet/Standards.h"
#include "reports/ReportFrame.h"
#include "reports/SectionRows.h"
#include "sizing/PartialFlux.h"

namespace {

// Fills a data tree with the pipe-section table of one installation. BuildSectionReport creates a
// short-lived SectionTable, whose constructor takes over the calculation settings and adds the
// heading node; its run then writes the unit headings and picks the kind of rows by calculation
// standard. Standard rows go through AddSectionReportRow, which like the heading functions is
// callable from outside and therefore reads the module settings itself. Values arrive in metres,
// pascals, kelvins and m³/s and become text in the configured display units only as they are added
// to a node.
constexpr double kLitresPerCubicMetre = 1000.0;
constexpr wchar_t kSigmaSign = 0x03A3;
constexpr wchar_t kZetaSign = 0x03B6;

CString UnitHeading(vxUnitSetting* unit) { return L"[" + vxUnits::getUnitLabel(unit) + L"]"; }
CString Converted(double value, vxUnitSetting* unit) { return vxUnits::base2TargetString(value, unit); }

// The stage's record; the section's own without stage results.
const CDruckverlust& SrStageRecord(vxNetTeilstrecke& section, int caseIndex) {
  // Cases 1 and 2 map to array indices 0 and 1, so case 2 reads druckverlust[1]. The result is a
  // reference to a record held elsewhere, so it must not outlive the section's data.
  if (caseIndex == 1 || caseIndex == 2)
    if (const vxNetTeilstrecke::UFCData* ufc = section.getUFCData(false)) return ufc->druckverlust[caseIndex - 1];
  return section.getDruckverlust();
}

// "R", with the table's own columns "RL", then "DPA" and "DPG".
void SrAddLossValues(CDataTree* row, const CDruckverlust& loss, double length, bool friction) {
  // The sign of the friction loss is dropped first. The gradient divides by the length passed in,
  // not by the section's own: 1300 Pa over 4 m print as 325.0.
  row->AddValue(L"R", GetGefaelleText(std::fabs(loss.frictionLoss), length));
  if (friction) row->AddValue(L"RL", Converted(std::fabs(loss.frictionLoss), usDruckVerlust_Pa()));
  // The two apparatus losses are added with their signs and only the sum is made positive; the
  // cast makes the addition run in double.
  row->AddValue(L"DPA", Converted(std::fabs(static_cast<double>(loss.apparatusLoss1) + loss.apparatusLoss2),
                                  usDruckVerlust_Pa()));
  row->AddValue(L"DPG", Converted(std::fabs(loss.getGesamtDruckverlust()), usDruckVerlust_Pa()));
}

// Without module settings DIN 1988-300 applies. SectionTable and AddSectionReportRow fall back to
// the same standard, which keeps headings and rows in step.
int SrReportStandard() {
  const C1988Config* settings = GetModuleSettings();
  return settings ? settings->calculationStandard : kStdDin1988_300;
}

class SectionTable {
 public:
  SectionTable(vxNetAnlage* installation, CDataTree* node, int caseIndex)
      : m_installation(installation), m_case(caseIndex) {
    // Missing settings leave the member defaults in place: DIN 1988-300, cold water at 283.15 K
    // (10 °C) and no length surcharge.
    if (const C1988Config* settings = GetModuleSettings()) {
      m_standard = settings->calculationStandard;
      m_coldK = settings->coldWaterTemperature;
      m_surcharge = settings->lumpSumSharePercent;
    }
    // The KOPF node carries the heading values and is also the parent of the TS rows.
    m_heading = AddTwInstallationNode(node, installation, caseIndex, L"TEILSTRECKEN")->AddChild(L"KOPF");
  }

  // Under NF DTU the table ends after the unit headings, without rows. Vewin rows come without the
  // column headings of the standard table.
  void run() {
    AddSectionUnitHeadings(m_heading);
    if (m_standard == kStdNfDtu) return;
    if (m_standard == kStdVewin) {
      vewinRows();
      return;
    }
    AddSectionColumnHeadings(m_heading, false);
    vxNetTeilstreckenIterator sections(m_installation);
    // A circulation installation keeps its sections in its own arrays.
    if (auto* circulation = dynamic_cast<vxZirkAnlage*>(m_installation)) sections.setZirkAnlage(circulation);
    // The circulation installation has to be set on the iterator before first() starts the walk.
    for (vxNetTeilstrecke* section = sections.first(); section; section = sections.next()) standardRow(*section);
  }

 private:
  void standardRow(vxNetTeilstrecke& section) { AddSectionReportRow(m_heading, section, m_case, false); }

  // Looks the sections up by number from 1 and ends at the first number not found. The rows are
  // therefore in numerical order, and the numbering has to be without gaps for the table to be
  // complete.
  void vewinRows() {
    for (int32_t number = 1;; ++number) {
      vxNetTeilstrecke* section = nullptr;
      if (!m_installation->findTeilstrecke(number, section) || !section) return;
      vewinRow(*section);
    }
  }

  // The case index plays no part here: a Vewin row shows the section's own losses, not those of a
  // stage.
  void vewinRow(vxNetTeilstrecke& section) {
    const CDruckverlust& loss = section.getDruckverlust();
    CDataTree* row = m_heading->AddChild(L"TS");
    row->AddValue(L"NR", static_cast<double>(section.getNumber()), L"%.0f");
    CString dn = L"-";
    if (section.getDimension().DN != 0) dn.Format(L"%d", static_cast<int>(section.getDimension().DN));
    row->AddValue(L"DN", dn);
    // A section with a consumer but no pipe has only its number, DN and destination printed.
    if (!IsVerbraucherTeilstrecke(section)) {
      const FluxContainer& flows = section.getPartialFlows();
      row->AddValue(L"TE", flows.sumNlQuadraticUnits(0), L"%.1f");
      row->AddValue(L"SE", flows.sumNlQuarticUnits(), L"%.1f");
      row->AddValue(L"CV", Converted(flows.sumContinuousFlow(0), usVolumenStrom_m3s()));
      row->AddValue(L"BSH", Converted(flows.getLoeschwasserFlow(), usVolumenStrom_m3s()));
      // The flow is in m³/s while this unit setting expects l/s: 0.00035 becomes 0.35 before
      // conversion.
      row->AddValue(L"QS", Converted(loss.flow * kLitresPerCubicMetre, usVolumenStrom_ls()));
      // Only a section carrying warm water shows its own temperature; the others show the
      // configured cold-water temperature.
      const double temperature = section.hasMedium(MEDIUM_WARM) ? section.getTemperature() : m_coldK;
      row->AddValue(L"T", Converted(temperature, usTemperatur_K()));
      row->AddValue(L"W", Converted(std::fabs(loss.velocity), usGeschwindigkeit_ms()));
      CString written;
      // "%f" keeps six decimals, and the conversion then works on that text instead of the number.
      written.Format(L"%f", static_cast<double>(section.getLength()));
      row->AddValue(L"L", vxUnits::base2TargetString(written.GetString(), usLeitungslaenge_m()));
      row->AddValue(L"FZ", m_surcharge);
      const double length = section.getLength();
      // The surcharge is a percentage on top of the length: 12 m with 20 % give 12 * 1.2 = 14.4 m.
      // The cast avoids integer division, which would turn 20 / 100 into 0.
      row->AddValue(L"LSUM",
                    Converted(length * (static_cast<double>(m_surcharge) / 100.0 + 1.0), usLeitungslaenge_m()));
      SrAddLossValues(row, loss, length, false);
    }
    row->AddValue(L"DETAIL", GetTeilstreckeAnbindungText(section));
  }

  vxNetAnlage* m_installation;
  int m_case;
  int m_standard = kStdDin1988_300;
  double m_coldK = 283.15;
  int32_t m_surcharge = 0;
  CDataTree* m_heading = nullptr;
};

}  // namespace

void BuildSectionReport(vxNetAnlage* installation, CDataTree* node, int caseIndex) {
  if (!installation || !node) return;
  // The temporary lives for this one statement, so the raw pointers it stores need to stay valid
  // only during run.
  SectionTable(installation, node, caseIndex).run();
}

void AddSectionReportRow(CDataTree* parent, vxNetTeilstrecke& section, int caseIndex, bool writtenLength) {
  const C1988Config* settings = GetModuleSettings();
  const int standard = settings ? settings->calculationStandard : kStdDin1988_300;
  const bool us = IsUsNorm(standard);
  const CDruckverlust& loss = SrStageRecord(section, caseIndex);
  CDataTree* row = parent->AddChild(L"TS");
  row->AddValue(L"NR", static_cast<double>(section.getNumber()), L"%.0f");
  row->AddValue(L"TYP", section.getMediumShortText());
  row->AddValue(L"WST", GetTeilstreckeWerkstoffText(section));
  row->AddValue(L"DN", GetTeilstreckeDimensionText(&section));
  row->AddValue(L"DA", GetTeilstreckeAussenText(&section));
  row->AddValue(L"DI", GetTeilstreckeInnenText(&section));
  double length = section.getLength();
  if (writtenLength) {
    // The length as "%f" writes it, converted as a text; the gradient divides by that length.
    CString written;
    written.Format(L"%f", length);
    // Reading the text back makes the gradient use the rounded length: 3.14159265 m is written as
    // 3.141593 and divides as 3.141593.
    length = std::wcstod(written.GetString(), nullptr);
    row->AddValue(L"L", vxUnits::base2TargetString(written.GetString(), usLeitungslaenge_m()));
  } else {
    row->AddValue(L"L", Converted(length, usLeitungslaenge_m()));
  }
  // The same column holds fixture units under the US codes and the summed design flow in l/s
  // otherwise; AddSectionColumnHeadings makes the matching choice for its title.
  if (us)
    row->AddValue(L"QR", GetTeilstreckeFixtureUnits(section), L"%.1f");
  else
    row->AddValue(L"QR",
                  Converted(GetTeilstreckeSummenDurchfluss(section) * kLitresPerCubicMetre, usVolumenStrom_ls()));
  // Three cases: a consumer without a pipe shows "-", a section with continuous flow shows its
  // flow behind the bracketed abbreviation and through the m³/s setting, and the rest show the
  // flow in l/s.
  CString peak;
  if (IsVerbraucherTeilstrecke(section))
    peak = L"-";
  else if (section.getPartialFlows().hasContinuousFlow())
    peak.Format(L"(%s) %s", GetDauerdurchflussKuerzel().GetString(),
                Converted(std::fabs(loss.flow), usVolumenStrom_m3s()).GetString());
  else
    peak = Converted(std::fabs(loss.flow) * kLitresPerCubicMetre, usVolumenStrom_ls());
  row->AddValue(L"QS", peak);
  row->AddValue(L"W", Converted(loss.velocity, usGeschwindigkeit_ms()));
  // Under the US codes the single resistances appear as an equivalent length, otherwise as the
  // plain zeta sum with two decimals.
  if (us)
    row->AddValue(L"ZTA", Converted(GetTeilstreckeZetaLaenge(section), usLeitungslaenge_m()));
  else
    row->AddValue(L"ZTA", static_cast<double>(loss.zeta), L"%.2f");
  row->AddValue(L"Z", Converted(std::fabs(loss.zetaLoss), usDruckVerlust_Pa()));
  SrAddLossValues(row, loss, length, true);
  row->AddValue(L"DETAIL", GetTeilstreckeAnbindungText(section));
}

void AddSectionUnitHeadings(CDataTree* h) {
  const int standard = SrReportStandard();
  h->AddValue(L"UNIT_T", UnitHeading(usTemperatur_K()));
  h->AddValue(L"UNIT_L", UnitHeading(usLeitungslaenge_m()));
  if (!IsUsNorm(standard)) h->AddValue(L"UNIT_LS", UnitHeading(usVolumenStrom_ls()));
  h->AddValue(L"UNIT_MS", UnitHeading(usGeschwindigkeit_ms()));
  h->AddValue(L"DRUCK", UnitHeading(usDruckVerlust_Pa()));
  h->AddValue(L"DRUCKM", GetGefaelleUnitHeading());
  AddSectionDnHeadings(h);
}

void AddSectionDnHeadings(CDataTree* h) {
  const bool svgw = SrReportStandard() == kStdSvgwW3;
  const bool html = GetPrintThemeRegistry().getOutputValue().IsEmpty();
  // Both branches yield pointers into temporary strings. They stay valid until the whole AddValue
  // call ends, so they must not be stored in a variable first.
  h->AddValue(L"DN", svgw ? (GetFormelzeichen(12, L"a", 0, html) + L"xs").GetString()
                          : vxUnits::getUnitLabel(usNormDurchmesser_DN()).GetString());
  h->AddValue(L"DNUNIT", svgw ? UnitHeading(usRohrdurchmesser_mm()).GetString() : L"");
  h->AddValue(L"DAUNIT", UnitHeading(usRohrdurchmesser_mm()));
}

void AddSectionColumnHeadings(CDataTree* h, bool flowPathPeak) {
  const int standard = SrReportStandard();
  const bool us = IsUsNorm(standard), svgw = standard == kStdSvgwW3;
  const bool html = GetPrintThemeRegistry().getOutputValue().IsEmpty();
  CString text;
  if (us)
    text.Format(L"%c%s", kSigmaSign, Translate(L"@Fixture Units@FU").GetString());
  else
    text = GetFormelzeichen(3, svgw ? L"A" : L"r", 1, html);
  h->AddValue(L"QR", text);
  // SVGW W3 replaces the subscript in both variants. Only the flow-path form passes through
  // Translate.
  const CString peak = flowPathPeak ? Translate(svgw ? L"A,Max" : L"r,max") : CString(svgw ? L"D" : L"s");
  h->AddValue(L"QS", GetFormelzeichen(3, peak.GetString(), 0, html));
  if (us)
    text.Format(L"%c%s", kSigmaSign, Translate(L"L(äquiv.)").GetString());
  else
    text.Format(L"%c%c", kSigmaSign, kZetaSign);
  h->AddValue(L"SUMZETA", text);
  // ZTA needs a unit only here, because it is a length under the US codes and a bare number
  // elsewhere.
  if (us) h->AddValue(L"ZTAUNIT", UnitHeading(usLeitungslaenge_m()));
}

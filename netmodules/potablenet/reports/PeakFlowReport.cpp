// The peak-flow report of an installation from the partial flows of its first section.
#include "reports/PeakFlowReport.h"

#include <corebase/DataTree.h>
#include <corebase/Units.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netcommon/UnitSettings.h>
#include <netframework/PrintThemes.h>
#include <netframework/FormattedText.h>

#include "ModuleText.h"
#include "netmodel/vxNetAnlage.h"
#include "netmodel/vxNetBauteil.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetTeilstrecke.h"
#include "potablenet/C1988Config.h"
#include "potablenet/NetTexts.h"
#include "potablenet/PipeTypeTexts.h"
#include "potablenet/Standards.h"
#include "reports/ReportFrame.h"
#include "sizing/PartialFlux.h"

namespace {

constexpr int kNoPrefix = 0, kSigma = 1;
constexpr int32_t kConsumerType = 107;

CString Flow(double value) { return vxUnits::base2TargetString(value, usVolumenStrom_m3s()); }
CString FlowLabeled(double value) { return Flow(value) + L" " + vxUnits::getUnitLabel(usVolumenStrom_m3s()); }

bool ClassicStandard(int standard) {
  return standard == kStdDin1988_3 || standard == kStdDin1988_300 || standard == kStdSvgwW3;
}

CString SectionLine(const vxNetTeilstrecke* section, const vxNetBauteil* start) {
  CString line;
  const bool mixedAtConsumer = section->getMedium() == MEDIUM_MISCH && section->findBauteilByType(kConsumerType) &&
                               !section->findBauteilByType(BT_ROHR);
  if (mixedAtConsumer) {
    line.Format(L"%s %ld", Translate(L"Teilstrecke Nr.").GetString(), static_cast<long>(section->getNumber()));
  } else {
    line.Format(L"%s %ld, %s", Translate(L"Teilstrecke Nr.").GetString(), static_cast<long>(section->getNumber()),
                GetMediumText(static_cast<int>(section->getMedium())).GetString());
  }
  CString part;
  part.Format(L", %s %s %d", start->getDisplayName().GetString(), Translate(L"Nr.").GetString(),
              static_cast<int>(start->getNumber()));
  line += part;
  // The location prints on a line of its own.
  CString location;
  if (section->appendLocationText(false, location)) line += L"\n" + location;
  return line;
}

CString Joined(const CStringArray& lines) {
  CString text;
  for (INT_PTR i = 0; i < lines.GetSize(); ++i) text += (i ? L"\n" : L"") + lines[i];
  return text;
}

void AddCaption(CStringArray& captions, const wchar_t* word) {
  CString caption;
  caption.Format(L"%s :", Translate(word).GetString());
  captions.Add(caption);
}

}  // namespace

bool IsSpitzendurchflussAvailable() {
  const C1988Config* settings = GetModuleSettings();
  return IsNetReportAvailable() && settings && settings->networkState >= 2;
}

void BuildPeakFlowReport(vxNetAnlage* installation, CDataTree* node, int) {
  if (!node) return;
  const C1988Config* settings = GetModuleSettings();
  const int standard = settings ? settings->calculationStandard : kStdDin1988_300;
  const bool classic = ClassicStandard(standard), vewin = standard == kStdVewin;
  const bool html = GetPrintThemeRegistry().getOutputValue().IsEmpty();
  const bool svgw = standard == kStdSvgwW3;

  CDataTree* top = AddTwInstallationNode(node, installation, -1, L"ANLAGE");
  CDataTree* heading = top->AddChild(L"KOPF");
  heading->AddValue(L"QR", GetFormelzeichen(3, svgw ? L"A" : L"r", kSigma, html).GetString());
  heading->AddValue(
      L"QRMAX", GetFormelzeichen(3, Translate(svgw ? L"A,Max" : L"r,max").GetString(), kNoPrefix, html).GetString());
  heading->AddValue(L"UNIT_LS", vxUnits::getUnitLabel(usVolumenStrom_ls()));

  const vxNetBauteil* start = installation ? installation->getStartBauteil() : nullptr;
  vxNetTeilstrecke* section = start ? start->getTeilstrecke() : nullptr;
  if (!section) return;
  heading->AddValue(L"TS", SectionLine(section, start));

  const FluxContainer& flows = section->getPartialFlows();
  const CString letter = GetDauerdurchflussKuerzel();
  for (int i = 0; i < flows.getCount(); ++i) {
    const PartialFlux* entry = flows.getAt(i);
    if (!entry) continue;
    CDataTree* row = heading->AddChild(L"ZEILE");
    CString name;
    GetBuildTypeName(name, entry->buildType, false);
    row->AddValue(L"BEZ", name);
    CString medium = L"?";
    if (entry->flags & PF_WARM)
      medium = GetLeitungstypText(MEDIUM_WARM);
    else if (entry->flags & PF_KALT)
      medium = GetLeitungstypText(MEDIUM_KALT);
    row->AddValue(L"TEMP", medium);
    row->AddValue(L"ANZ", static_cast<int>(entry->count));
    const wchar_t* consider = (entry->flags & PF_BERUECKSICHTIGT)         ? L"Ja"
                              : (entry->flags & PF_NICHT_BERUECKSICHTIGT) ? L"Nein"
                                                                          : nullptr;
    row->AddValue(L"CONSIDER", consider ? Translate(consider).GetString() : L"?");
    const bool continuous = (entry->flags & PF_DAUER) != 0;
    const bool typed = entry->buildType != TWPartialFluxFilter::Loeschwasser;
    if (classic) {
      auto flowText = [&](double value) {
        CString text = Flow(value);
        if (continuous && typed) text.Format(L"(%s) %s", letter.GetString(), Flow(value).GetString());
        return text;
      };
      row->AddValue(L"QR", flowText(entry->flow));
      row->AddValue(L"QRMAX", flowText(entry->maxFlow));
    } else if (vewin) {
      if (const auto* nl = dynamic_cast<const PartialFlux_NL*>(entry)) {
        row->AddValue(L"TE", FormattedNumber(L"%.2f", nl->tapUnits2));
        row->AddValue(L"SE", FormattedNumber(L"%.2f", nl->tapUnits4));
      }
      row->AddValue(L"CV", Flow(continuous && typed ? entry->flow : 0.0).GetString());
      row->AddValue(L"BSH", Flow(typed ? 0.0 : entry->flow).GetString());
    }
  }

  CStringArray captions, values;
  CADWrapper* cad = CadInterface::Get();
  const bool fireLine = !cad || cad->getHostKind() != HostKind::Editorless;
  const double peak = section->getDruckverlust().flow;
  if (classic) {
    double considered = 0.0, ignored = 0.0;
    for (int i = 0; i < flows.getCount(); ++i) {
      const PartialFlux* entry = flows.getAt(i);
      if (!entry || !(entry->flags & PF_GLEICHZEITIG)) continue;
      if (entry->flags & PF_BERUECKSICHTIGT) considered += std::abs(entry->flow);
      if (entry->flags & PF_NICHT_BERUECKSICHTIGT) ignored += std::abs(entry->flow);
    }
    AddCaption(captions, L"Summendurchfluss");
    CString sum;
    sum.Format(L"%s (%s %s)", FlowLabeled(considered).GetString(), Translate(L"n.b.").GetString(),
               FlowLabeled(ignored).GetString());
    values.Add(sum);
    AddCaption(captions, L"Dauerdurchfluss");
    values.Add(FlowLabeled(flows.sumContinuousFlow(0)));
  } else if (vewin) {
    // The unit counts are plain counts.
    AddCaption(captions, L"Zapfeinheit TE");
    values.Add(FormattedNumber(L"%.2f", flows.sumNlQuadraticUnits(0)));
    AddCaption(captions, L"Spüleinheit SE");
    values.Add(FormattedNumber(L"%.2f", flows.sumNlQuarticUnits()));
    AddCaption(captions, L"Konstantdurchfluss CV");
    values.Add(FlowLabeled(flows.sumContinuousFlow(0)));
  }
  if (classic || vewin) {
    if (fireLine) {
      AddCaption(captions, vewin ? L"Löschwasserdurchfluss BSH" : L"Löschwasserdurchfluss");
      values.Add(FlowLabeled(flows.getLoeschwasserFlow()));
    }
    AddCaption(captions, L"Spitzendurchfluss");
    values.Add(FlowLabeled(peak));
  }
  heading->AddValue(L"QS", Joined(captions));
  heading->AddValue(L"QS1", Joined(values));
}

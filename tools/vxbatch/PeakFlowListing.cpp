// The main job's peak-flow step: after the capture of the house, every section's peak flow under
// DIN 1988-300, on the batch log and as a Unicode text file.
#include "PeakFlowListing.h"

#include <afx/formatappend.h>
#include <corebase/SubStr.h>

#include <string>
#include <string_view>

#include "BatchLog.h"
#include "demand/PeakFlow.h"
#include "netmodel/vxNetAnlage.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetTeilstrecke.h"
#include "potablenet/C1988Config.h"
#include "potablenet/Standards.h"
#include "sizing/PartialFlux.h"

namespace vxbatch {

namespace {

constexpr const wchar_t* kPeakFlowListing = L"Spitzendurchfluesse_Trinkwasser.txt";
constexpr int32_t kConsidered = PF_GLEICHZEITIG | PF_BERUECKSICHTIGT;

void AppendLitres(std::wstring& line, double cubicMetres) { afx::AppendFixed(line, cubicMetres * 1000.0, 4); }

}  // namespace

int ListPeakFlows(const CString& folder) {
  C1988Config* settings = GetModuleSettings();
  vxNetContainer* net = GetNetContainer();
  if (!settings || !net) return Fail(L"no captured network for the peak flows");
  const int standard = settings->calculationStandard;
  settings->calculationStandard = kStdDin1988_300;
  RecalculateDurchfluesse();
  settings->calculationStandard = standard;

  CStringArray lines;
  lines.Add(L"Spitzendurchflüsse nach " + GetNormName(kStdDin1988_300));
  lines.Add(L"Anlage\tTeilstrecke\tMedium\tSumme l/s\tDauer l/s\tSpitzendurchfluss l/s");
  vxNetAnlageArray& installations = net->getAnlagen();
  // Each line is made in one buffer.
  std::wstring line;
  for (INT_PTR a = 0; a < installations.GetSize(); ++a) {
    vxNetTeilstreckeArray& sections = installations[a]->getTeilstrecken();
    for (INT_PTR i = 0; i < sections.GetSize(); ++i) {
      const vxNetTeilstrecke* s = sections[i];
      const FluxContainer& flows = s->getPartialFlows();
      line.clear();
      afx::AppendInt(line, static_cast<int>(installations[a]->getNumber()));
      line += L'\t';
      afx::AppendInt(line, static_cast<int>(s->getNumber()));
      line += L'\t';
      afx::AppendInt(line, static_cast<unsigned>(s->getMedium()));
      line += L'\t';
      AppendLitres(line, flows.sumColdFlow(kConsidered) + flows.sumWarmFlow(kConsidered));
      line += L'\t';
      AppendLitres(line, flows.sumContinuousFlow(PF_DAUER));
      line += L'\t';
      AppendLitres(line, GetSectionPeakFlow(s));
      lines.Add(CString(std::wstring_view(line)));
    }
  }
  return WriteListing(folder, kPeakFlowListing, L"Spitzendurchflüsse: ", lines);
}

}  // namespace vxbatch

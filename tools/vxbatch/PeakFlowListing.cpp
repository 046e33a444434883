// The main job's peak-flow step: after the capture of the house, every section's peak flow under
// DIN 1988-300, on the batch log and as a Unicode text file.
#include "PeakFlowListing.h"

#include <afx/formatappend.h>
#include <corebase/SubStr.h>

#include <string>

#include "BatchLog.h"
#include "demand/PeakFlow.h"
#include "netmodel/vxNetAnlage.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetTeilstrecke.h"
#include "potablenet/C1988Config.h"
#include "potablenet/Standards.h"
#include "sizing/PartialFlux.h"
#include "sizing/WalkAhead.h"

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

  // The lines are made one after the other in one text.
  std::wstring text;
  text.reserve(static_cast<size_t>(net->getTeilstrecken().GetSize()) * 48);
  int lineCount = 0;
  auto endLine = [&text, &lineCount] {
    text += L"\r\n";
    ++lineCount;
  };
  text += (L"Spitzendurchflüsse nach " + GetNormName(kStdDin1988_300)).str();
  endLine();
  text += L"Anlage\tTeilstrecke\tMedium\tSumme l/s\tDauer l/s\tSpitzendurchfluss l/s";
  endLine();
  vxNetAnlageArray& installations = net->getAnlagen();
  for (INT_PTR a = 0; a < installations.GetSize(); ++a) {
    vxNetTeilstreckeArray& sections = installations[a]->getTeilstrecken();
    for (INT_PTR i = 0; i < sections.GetSize(); ++i) {
      // The sections next in turn and their flows are asked ahead: they lie far apart.
      PrefetchSectionsAhead(sections.GetData(), sections.GetSize(), i, true);
      const vxNetTeilstrecke* s = sections[i];
      const FluxContainer& flows = s->getPartialFlows();
      afx::AppendInt(text, static_cast<int>(installations[a]->getNumber()));
      text += L'\t';
      afx::AppendInt(text, static_cast<int>(s->getNumber()));
      text += L'\t';
      afx::AppendInt(text, static_cast<unsigned>(s->getMedium()));
      text += L'\t';
      AppendLitres(text, flows.sumColdFlow(kConsidered) + flows.sumWarmFlow(kConsidered));
      text += L'\t';
      AppendLitres(text, flows.sumContinuousFlow(PF_DAUER));
      text += L'\t';
      AppendLitres(text, GetSectionPeakFlow(s));
      endLine();
    }
  }
  return WriteListingText(folder, kPeakFlowListing, L"Spitzendurchflüsse: ", text, lineCount);
}

}  // namespace vxbatch

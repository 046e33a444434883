// The listing of the sized siphonic installations, "Druckentwaesserung.txt" (UTF-16).
#include <cmath>

#include <afx/string.h>
#include <netframework/ResultFiles.h>

#include "DesignCommon.h"
#include "drainnet/AwAblaufEx.h"
#include "drainnet/SiphonicSizing.h"
#include "netmodel/SiphonicHydraulics.h"
#include "netmodel/vxNetAnlage.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetFliessweg.h"
#include "netmodel/vxNetTeilstrecke.h"

namespace {

CString Line(const wchar_t* pattern, std::initializer_list<FmtPar> args) {
  return FormatTextList(pattern, args) + L"\r\n";
}

// The fill time; without start-up flows (no flow path whose drain lies above its connection
// pipes) it cannot be worked out, and the line says so rather than 0 s.
CString FillTimeLine(double factor, double volume, double flowSum, double seconds) {
  // The negated comparison also sends a NaN flow sum to this branch. The seconds are printed as
  // passed in, not worked out from the other figures.
  if (!(flowSum > 1e-10))
    return Line(L"Füllzeit: %.1f * %.1f l / %.1f l/s: nicht bestimmbar (keine Anlaufvolumenströme)",
                {factor, volume, flowSum});
  return Line(L"Füllzeit: %.1f * %.1f l / %.1f l/s = %.0f s", {factor, volume, flowSum, seconds});
}

// λ back from R = λ/d · ρv²/2; 0 without dynamic pressure.
double Lambda(const vxNetTeilstrecke* s) {
  // The inner diameter is in mm and is converted to m. With R = 200 Pa/m, d = 0.1 m and a dynamic
  // pressure of 2000 Pa the result is 0.01.
  const double dynamic = s->getDynamicPressure();
  const double d = s->getTsDaten().innerDiameter * 0.001;
  return dynamic > 0.0 ? s->getFrictionGradient() * d / dynamic : 0.0;
}

// The siphonic flow path of the least available pressure per length to its transition.
const vxNetFliessweg* CriticalPath(const vxNetAnlage* installation) {
  const vxNetFliessweg* critical = nullptr;
  double least = 0.0;
  for (INT_PTR p = 0; p < installation->getFliesswege().GetSize(); ++p) {
    const vxNetFliessweg* path = installation->getFliesswege()[p];
    if (!path || !path->isDruckentwaesserung()) continue;
    const double length = path->getLengthToTransition();
    // 60000 Pa over 40 m gives 1500 Pa/m and is more critical than 50000 Pa over 25 m with 2000
    // Pa/m. Of equal quotients the first path stays, and without a siphonic path the result is
    // null.
    const double quotient = length > 0.0 ? path->getAvailablePressure() / length : 0.0;
    if (!critical || quotient < least) {
      critical = path;
      least = quotient;
    }
  }
  return critical;
}

}  // namespace

CString AwSiphonicListingText() {
  CString text = L"Druckentwässerung\r\n";
  vxNetContainer* net = GetNetContainer();
  int installations = 0;
  // Pressure per metre of water column, which turns the residual into a height: at 1000 kg/m³ it
  // is 9810 Pa/m, so 4905 Pa are 0.50 m.
  const double weight = AwSiphonicDensity() * 9.81;
  for (INT_PTR a = 0; net && a < net->getAnlagenArray().GetSize(); ++a) {
    vxNetAnlage* installation = net->getAnlagenArray()[a];
    if (!installation || !installation->isDruckentwaesserung()) continue;
    ++installations;
    // The number is the position among all installations, counted from 1. Installations that are
    // not siphonic are skipped but still counted, so the numbers can have gaps.
    text += Line(L"Anlage %d", {static_cast<int>(a + 1)});
    const vxNetFliessweg* critical = CriticalPath(installation);
    for (INT_PTR p = 0; p < installation->getFliesswege().GetSize(); ++p) {
      vxNetFliessweg* path = installation->getFliesswege()[p];
      if (!path || !path->isDruckentwaesserung()) continue;
      const double residual = path->getAvailablePressure() - path->getTotalLoss();
      text += FormatTextList(L"Fließweg %d: A %.0f Pa, Verluste %.0f Pa, Restdruck %.1f mbar = %.2f m",
                             {static_cast<int>(path->getNumber()), path->getAvailablePressure(), path->getTotalLoss(),
                              residual * 0.01, weight > 0.0 ? residual / weight : 0.0}) +
              (path == critical ? L", ungünstigster Fließweg\r\n" : L"\r\n");
      // The flow line appears only if the path starts at a component of this drain class;
      // otherwise it is left out.
      if (const auto* drain = dynamic_cast<const AwAblaufEx*>(path->getStartBauteil()))
        text += Line(L"  Ablauf: Qsoll %.3f l/s, Qist %.3f l/s", {drain->getDesignFlow(), drain->getBalancedFlow()});
      const vxNetTeilstreckeArray& sections = path->getTeilstrecken();
      // Listed from the drain downstream, hence the descending index.
      for (INT_PTR i = sections.GetSize() - 1; i >= 0; --i) {
        const vxNetTeilstrecke* s = sections[i];
        if (!s) continue;
        // Ends the list at the first flagged relief section. The section holding the relief
        // apparatus is still printed if the flags come from MarkReliefSections, which starts them
        // after it.
        if (s->isEntspannungsstrecke()) break;
        text += Line(
            L"  TS %d: DN %d, di %.1f mm, v %.3f m/s, lambda %.4f, R %.1f Pa/m, zeta %.2f, Reibung %.0f Pa, "
            L"Einzel %.0f Pa, Gesamt %.0f Pa, Leitungstyp %d",
            {static_cast<int>(s->getNumber()), s->getNennweite(), static_cast<double>(s->getTsDaten().innerDiameter),
             s->getVelocity(), Lambda(s), s->getFrictionGradient(), s->getZetaSum(), s->getFrictionLoss(),
             s->getLocalLoss(), s->getTotalLoss(), s->getLeitungstyp()});
      }
    }
    // The start-up records of the run; without a fill-time record the fill time worked out here.
    bool filled = false;
    if (const auto* siphonic = dynamic_cast<const C3806Anlage*>(installation))
      for (const CAnlaufbedingung& r : siphonic->getAnlaufbedingungen()) {
        // Only records of kind 0 and 2 are printed; others are passed over. A record without a
        // section shows the number 0.
        if (r.kind == 0)
          text += Line(
              L"Anlaufbedingung TS %d: di max %.0f mm, h %.0f Pa, A %.0f Pa, Qa %.3f l/s, Qa/1.2 %.3f l/s, "
              L"Einlauf %d",
              {r.section ? static_cast<int>(r.section->getNumber()) : 0, r.maxDiameter, r.staticPressure,
               r.availablePressure, r.startFlow, r.startFlowReduced, r.inlet});
        if (r.kind == 2) {
          // A recorded fill time takes the place of the calculation below, so the listing shows
          // the value of the run and not a second one.
          filled = true;
          text += FillTimeLine(r.factor, r.volume, r.flowSum, r.seconds);
        }
      }
    if (!filled) {
      const AnlaufzeitErgebnis fill = BerechneAnlaufzeit(installation);
      text += FillTimeLine(fill.factor, fill.volume, fill.flowSum, fill.seconds);
    }
  }
  // Also the text when there is no network at all, since the loop then never starts.
  if (installations == 0) text += L"Keine Druckentwässerung.\r\n";
  return text;
}

// Writes the listing of the current network's siphonic installations as "Druckentwaesserung.txt"
// into the folder; 1 written, -1 when it could not be.
extern "C" __attribute__((visibility("default"))) int AwSiphonicListingForBatch(const wchar_t* folder) {
  if (!folder) return -1;
  CString path(folder);
  // A separator is added only if the folder does not already end in one of either kind. An empty
  // folder gets none, because the name would then point to the root instead of the current
  // directory.
  if (!path.IsEmpty() && path.Right(1) != L"/" && path.Right(1) != L"\\") path += L"/";
  // An existing network is not required: the file is then written with the line saying that there
  // is no siphonic drainage, and the result is still 1.
  return WriteModuleTextFile(path + L"Druckentwaesserung.txt", AwSiphonicListingText()) ? 1 : -1;
}

// The sizing listing of the calculated network and the module's batch entry of the calculation:
// the module object calculates as the desktop drives it, then the listing, the installations'
// result summaries and the reports are written into the output folder.
#include <cmath>
#include <set>

#include <afx/textfile.h>
#include <namedreg/NamedRegistry.h>
#include <netframework/KdRnModuleExports.h>
#include <netframework/ResultFiles.h>
#include <netframework/vxReportUtil.h>

#include "heatnet/HzRunHooks.h"
#include "heatnet/HzCapture.h"
#include "heatnet/HzCommands.h"
#include "heatnet/HzKonfiguration.h"
#include "heatnet/TypeCodes.h"
#include "netmodel/CHzAuslegung.h"
#include "netmodel/CHzRodevuze.h"
#include "netmodel/HzCalculation.h"
#include "netmodel/HzHeizkoerper.h"
#include "netmodel/HzTopologyParts.h"
#include "netmodel/vxNetAnlage.h"
#include "netmodel/vxNetFliessweg.h"
#include "netmodel/vxNetTeilstrecke.h"

namespace {

constexpr double kSizingGravity = 9.81;

CString SizingWho(const vxNetBauteil* c) {
  CString text;
  text.Format(L"%d %s [%s]", c->getTypeCode(), c->getDisplayName().GetString(), c->getId().GetString());
  return text;
}

// The flow path's loss: its seven loss shares, as the worst-path search sums them.
double SizingPathLoss(const vxNetFliessweg* path) {
  float sum = 0.0f;
  for (int place = 1; place <= 7; ++place) sum += path->getSum(place);
  return sum;
}

// The density of the component's own record, else of the first section that holds it.
double SizingDensity(vxNetBauteil* c, vxNetAnlage* a) {
  if (c->getOwnDruckverlustDaten().density > 0.0f) return c->getOwnDruckverlustDaten().density;
  for (vxNetTeilstrecke* s : a->getTeilstrecken())
    for (vxNetBauteil* in : s->getBauteile())
      if (in == c && s->getDruckverlustDaten().density > 0.0f) return s->getDruckverlustDaten().density;
  return 0.0;
}

// A residual as listed: no "-0.0" for nothing left.
double SizingResidual(double residual) { return std::fabs(residual) < 0.05 ? 0.0 : residual; }

// The drawn element of a pipe: the element a captured piece was made for, else its own.
const vxNetBauteil* SizingDrawnPipe(const vxNetBauteil* c) { return c->getCopySource() ? c->getCopySource() : c; }

}  // namespace

// The sizing listing's text: sections, flow paths, pumps and regulating components.
CString HzSizingListingText() {
  CString out;
  const auto line = [&out](const CString& text) { out += text + L"\r\n"; };
  CHzRodevuze* net = GetHzNetwork();
  const CHzKonfiguration* config = GetHzKonfiguration();
  if (!net || !config || config->netState < 2) {
    line(L"Kein Netz berechnet.");
    return out;
  }
  CString text;
  int position = 0;
  for (vxNetAnlage* a : net->getAnlagen()) {
    if (position > 0) line(CString());
    text.Format(L"Anlage %d: %s", ++position, a->getDisplayName().GetString());
    text.TrimRight();
    line(text);
    line(L"  Teilstrecken:");
    // Each drawn pipe with the DN of the section it receives its values from.
    const std::map<const vxNetBauteil*, const vxNetBauteil*> pieces = HzDrawnPipePieces();
    CString pipeLines;
    for (vxNetTeilstrecke* s : a->getTeilstrecken()) {
      const CHzDruckverlustDaten& r = s->getDruckverlustDaten();
      CString pipes;
      for (vxNetBauteil* c : s->getBauteile()) {
        if (!c->isRohr()) continue;
        const vxNetBauteil* drawn = SizingDrawnPipe(c);
        if (pipes.Find(drawn->getId()) < 0) pipes += (pipes.IsEmpty() ? L"" : L", ") + drawn->getId();
        if (drawn != c && (!pieces.count(drawn) || pieces.at(drawn) != c)) continue;
        text.Format(L"    Rohr %s: DN %d\r\n", drawn->getId().GetString(), static_cast<int>(r.DN));
        pipeLines += text;
      }
      text.Format(L"    TS %d: %s, %s, L %.3f m, DN %d, m %.2f kg/h, w %.4f m/s, R %.2f Pa/m, dp %.1f Pa; Rohre %s",
                  s->getNumber(), HzSectionKindName(s->getKind()), HzSectionSideName(s->getMediumSide()),
                  static_cast<double>(r.length), static_cast<int>(r.DN), s->getFlux().getMassFlowGlz(-1) * 3600.0,
                  static_cast<double>(r.velocity), static_cast<double>(r.pressureGradient), r.getPressureLoss(),
                  pipes.IsEmpty() ? L"-" : pipes.GetString());
      line(text);
    }
    line(L"  Rohre:");
    out += pipeLines;
    line(L"  Fließwege:");
    for (vxHzIndependSection* part : a->getIndependSections())
      for (vxNetFliessweg* p : part->getFliesswege()) {
        text.Format(L"    Teilnetz %d, FW %d: Verlust %.1f Pa%s", part->getIndex(), p->getNumber(), SizingPathLoss(p),
                    p->isWorst() ? L", ungünstigster Fließweg" : L"");
        // A controller's throttling at the design point, which its section does not hold.
        const vxNetBauteil* controller = nullptr;
        if (const double throttle = GetHzControllerThrottle(p, &controller); controller && throttle >= 0.05) {
          CString share;
          share.Format(L"; Differenzdruckregler Nr. %d drosselt %.1f Pa, zusammen %.1f Pa",
                       static_cast<int>(controller->getNumber()), throttle, SizingPathLoss(p) + throttle);
          text += share;
        }
        // With the presettings chosen: the loss as built and its residual against the listed loss.
        if (double residual = 0.0; GetHzBuiltResidual(p, residual)) {
          CString built;
          built.Format(L"; mit Voreinstellung %.1f Pa, Rest %.1f Pa", SizingPathLoss(p) + residual,
                       SizingResidual(residual));
          text += built;
        }
        line(text);
      }
    line(L"  Förderhöhen:");
    std::set<const vxNetBauteil*> feeders;
    for (vxNetBauteil* c : a->getBauteile())
      if (c->getTypeCode() == HZ_PUMPE) feeders.insert(c);
    for (vxHzIndependSection* part : a->getIndependSections())
      for (vxNetBauteil* c : part->getSources()) feeders.insert(c);
    for (vxNetBauteil* c : a->getBauteile()) {
      if (!feeders.count(c)) continue;
      const double pa = c->getPumpHead(), rho = SizingDensity(c, a);
      text.Format(L"    %s: %.1f Pa, %.4f m", SizingWho(c).GetString(), pa,
                  rho > 0.0 ? pa / (rho * kSizingGravity) : 0.0);
      line(text);
    }
    line(L"  Regelnde Bauteile:");
    for (vxNetBauteil* c : a->getBauteile()) {
      const auto* radiator = dynamic_cast<const HzHeizkoerper*>(c);
      if (!radiator) continue;
      text.Format(L"    %s: dp %.1f Pa, kv(Soll) %.4f m³/h", SizingWho(c).GetString(), radiator->throttlePressure,
                  radiator->kvRequired);
      // The chosen presetting with its kv and the throttling it gives.
      if (double built = 0.0; radiator->getBuiltThrottle(built)) {
        CString setting, more;
        radiator->getValveSettingText(setting, true);
        more.Format(L"; Einstellung \"%s\", kv(Einstellung) %.4f m³/h, dp(Einstellung) %.1f Pa, Rest %.1f Pa",
                    setting.GetString(), radiator->kvTotal, built, SizingResidual(built - radiator->throttlePressure));
        text += more;
      }
      line(text);
    }
    line(L"  Heizkörper:");
    for (vxNetBauteil* c : a->getBauteile()) {
      const auto* radiator = dynamic_cast<const HzHeizkoerper*>(c);
      if (!radiator) continue;
      text.Format(L"    Heizkörper %s: %.2f kg/h", c->getId().GetString(), radiator->design().massFlow);
      line(text);
    }
  }
  return out;
}

namespace {
// A batch run asks nobody for missing design temperatures: the calculation stops instead, as
// when the user cancels the question.
struct NobodyAskedForDesign : HzRunHooks {
  bool asked = false;
  bool askDesignTemperatures(CWnd*) override {
    asked = true;
    return false;
  }
};

// The text file in the folder with the text appended (UTF-16, as the module writes its files).
bool SizingAppend(const CString& path, const CString& text) {
  CString old;
  if (!afx::ReadTextFile(path, old)) old.Empty();
  return WriteModuleTextFile(path, old + text);
}
}  // namespace

// Calculates the captured drawing through the module object as the desktop does (its
// runCalculation), then writes "Bemessung_Heizung.txt" (UTF-16) into the folder and appends the
// installations' result summaries to "results.txt" and the reports to "errlog.txt". `written`
// (when given) takes whether the results reached the drawing. 1 calculated, 0 not calculated,
// -1 when a file could not be written.
extern "C" __attribute__((visibility("default"))) int HzCalculationForBatch(const wchar_t* folder, int* written) {
  if (!folder) return -1;
  auto* module = static_cast<CKdRnModuleExports*>(namedreg::GetNamedPtr(L"KDNETHEIZUNG2_PTR"));
  if (!module) return -1;
  NobodyAskedForDesign design;
  {
    HzRunHooksScope scope(design);
    module->runCalculation();
  }
  CHzRodevuze* net = GetHzNetwork();
  const CHzKonfiguration* config = GetHzKonfiguration();
  const bool calculated = net && config && config->netState >= 2;
  CString reports, summaries;
  bool failedWrite = false;
  if (net) {
    int count = 0;
    reports = net->getReports()->errorLogText(nullptr, &count);
    HzForwardBatchReports(*net->getReports(), 0);
    for (INT_PTR i = 0; i < net->getReports()->GetSize(); ++i)
      if (net->getReports()->GetAt(i)->title == L"Ergebnisse nicht geschrieben") failedWrite = true;
    for (vxNetAnlage* a : net->getAnlagen())
      if (const CStringArray* lines = a->getResultLines())
        for (INT_PTR i = 0; i < lines->GetSize(); ++i) summaries += lines->GetAt(i) + L"\r\n";
  }
  if (design.asked) reports += L"Bemessung wurde durch den Benutzer abgebrochen!\r\n\r\n";
  if (!calculated) reports += L"Bemessung nicht ausgeführt.\r\n\r\n";
  if (written) *written = calculated && !failedWrite ? 1 : 0;
  if (!WriteModuleTextFile(HzBatchFilePath(folder, L"Bemessung_Heizung.txt"), HzSizingListingText())) return -1;
  if (!SizingAppend(HzBatchFilePath(folder, L"results.txt"), summaries)) return -1;
  if (!SizingAppend(HzBatchFilePath(folder, L"errlog.txt"), reports)) return -1;
  return calculated ? 1 : 0;
}

// Writes "Bemessung_Heizung.txt" (UTF-16) of the network calculated last into the folder, without
// calculating (a caller that ran the calculation itself through the module object). 1 written, -1
// when the file could not be written.
extern "C" __attribute__((visibility("default"))) int HzSizingListingForBatch(const wchar_t* folder) {
  if (!folder) return -1;
  return WriteModuleTextFile(HzBatchFilePath(folder, L"Bemessung_Heizung.txt"), HzSizingListingText()) ? 1 : -1;
}

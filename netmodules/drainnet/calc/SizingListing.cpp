// The sizing listing of a calculated network for batch runs: per installation its standard and
// building type, per section its sizes, slope, filling, velocity and flows, then the reports.
#include <cfloat>

#include <afx/textfile.h>
#include <namedreg/NamedRegistry.h>
#include <netframework/FormattedText.h>
#include <netframework/KdRnModuleExports.h>
#include <netframework/ResultFiles.h>
#include <netframework/vxReportUtil.h>

#include "DesignCommon.h"
#include "drainnet/AwSiphonicPrints.h"
#include "drainnet/AwCapture.h"
#include "drainnet/DrainModule.h"
#include "drainnet/DrainageDriver.h"
#include "drainnet/C12056Config.h"
#include "drainnet/GravityDesign.h"
#include "drainnet/GravityHydraulics.h"
#include "drainnet/Pumpe.h"
#include "drainnet/TypeCodes.h"
#include "netmodel/vxNetAnlage.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetFliessweg.h"
#include "netmodel/vxNetTeilstrecke.h"

namespace {

// A stack of rain water only, sized by the Wyly-Eaton equation (stack offsets are left out: a
// flat one is sized as a collecting pipe).
bool RainStack(vxNetTeilstrecke& s) { return s.getLeitungstyp() == kAwFallleitung && GetMediumClass(&s) == 2; }

CString SizingLine(vxNetTeilstrecke& s) {
  const CTsDaten& d = s.getTsDaten();
  const double slope = s.getGefaelle();
  const double di = awdesign::InnerDiameter(&s);
  CString line =
      L"  Teilstrecke " + FormattedNumber(L"%.0f", s.getNumber()) +
      FormattedNumber(L": Leitungstyp %.0f", s.getLeitungstyp()) + FormattedNumber(L", Medium %.0f", s.getMedium()) +
      FormattedNumber(L", Lüftungsart %.0f", s.getLueftungsart()) + FormattedNumber(L", DN %.0f", s.getNennweite()) +
      FormattedNumber(L", di %.1f mm", di) + FormattedNumber(L", Länge %.2f m", s.getLength()) +
      // A stack is sized as vertical (its slope the greatest number).
      (slope >= FLT_MAX || RainStack(s) ? CString(L", senkrecht")
                                        : FormattedNumber(L", Gefälle %.2f cm/m", slope * 100.0)) +
      FormattedNumber(L", Qww %.3f", d.qww) + FormattedNumber(L", Qtot %.3f l/s", d.qtot);
  // A section with rain water lists its rain flow as well.
  if (awdesign::CarriesRain(&s) && !(s.getMedium() & AW_MED_LUEFTUNG)) line += FormattedNumber(L", Qr %.3f l/s", d.qr);
  // Foul connection pipes and stacks take their sizes from the tables; the others by partial
  // filling, listed with the filling and velocity at their whole flow and the capacity at the
  // allowed filling.
  // A rain-water stack by the Wyly-Eaton equation: the inner diameter its rain flow needs at its
  // allowed filling.
  if (RainStack(s)) {
    const double f = GetMaxFuellungsgrad(&s);
    return line + FormattedNumber(L", f %.2f", f) +
           FormattedNumber(L", di erf. %.1f mm", GetWylyEatonInnendurchmesser(d.qCombined, f)) +
           L", Bemessung nach Wyly-Eaton\r\n";
  }
  // A lifting plant's pressure line runs full: its velocity.
  if (awdesign::IsPressureLine(&s) && !(s.getMedium() & AW_MED_DRUCKENTWAESSERUNG))
    return line + FormattedNumber(L", v %.3f m/s", d.velocity) + L", Druckleitung\r\n";
  if (!IsPartialFillingRule(&s)) return line + L", Bemessung nach Tabelle\r\n";
  const double allowed = GetMaxFuellungsgrad(&s);
  const double capacity = allowed > 0.0 ? GetTeilfuellungsDurchfluss(di / 1000.0, allowed, slope) * 1000.0 : 0.0;
  // Without slope or size it carries nothing: no filling.
  const double fill = IsSizedByPartialFilling(&s) ? GetFuellungsgradAmDurchfluss(&s) : 0.0;
  const double velocity = GetTeilfuellungsGeschwindigkeit(di / 1000.0, fill, d.qCombined / 1000.0);
  return line + FormattedNumber(L", h/d %.3f", fill) + FormattedNumber(L", v %.3f m/s", velocity) +
         FormattedNumber(L", Qmax %.3f l/s", capacity) + FormattedNumber(L" bei h/d %.2f", allowed) +
         L", Bemessung nach Teilfüllung\r\n";
}

const wchar_t* StandardName(int standard) {
  switch (standard) {
    case 0: return L"DIN 1986-100";
    case 1: return L"DIN EN 12056";
    case 2: return L"ÖNORM B 2501";
    case 3: return L"SP 30.13330";
    default: return L"?";
  }
}

}  // namespace

namespace {

// Every section of a siphonic installation's flow paths, but a drain's own, has a size, and no
// input of the installation was refused.
bool IsSiphonicSized(const vxNetAnlage* installation) {
  if (!IsAnlageDimensioned(installation)) return false;
  for (INT_PTR p = 0; p < installation->getFliesswege().GetSize(); ++p) {
    const vxNetFliessweg* path = installation->getFliesswege()[p];
    if (!path || !path->isDruckentwaesserung()) continue;
    for (INT_PTR i = 0; i < path->getTeilstrecken().GetSize(); ++i)
      if (const vxNetTeilstrecke* s = path->getTeilstrecken()[i];
          s && !s->isSingleSiphonicDrain() && s->getNennweite() <= 0)
        return false;
  }
  return true;
}

}  // namespace

CString AwSizingListingText() {
  vxNetContainer* net = GetNetContainer();
  CString text = L"Bemessung Abwasser\r\n";
  if (!net || net->getAnlagenArray().GetSize() == 0) return text + L"Kein Netz erfasst.\r\n";
  const C12056Config& config = awdesign::Config();
  text += CString(L"Verfahren: ") + StandardName(config.verfahren) +
          FormattedNumber(L", Gebäudetyp %.0f\r\n", config.gebaeude);
  for (INT_PTR a = 0; a < net->getAnlagenArray().GetSize(); ++a) {
    vxNetAnlage* installation = net->getAnlagenArray()[a];
    text += FormattedNumber(L"\r\nAnlage %.0f: ", double(a + 1)) +
            (installation->isDruckentwaesserung()
                 ? CString(IsSiphonicSized(installation) ? L"Druckentwässerung, bemessen"
                                                         : L"Druckentwässerung, NICHT BEMESSEN")
             : IsAnlageDimensioned(installation) ? CString(L"Freispiegel, bemessen")
                                                 : CString(L"Freispiegel, NICHT BEMESSEN")) +
            L"\r\n";
    for (const vxNetTeilstreckeArray* sections : {&installation->getTeilstrecken(), &installation->getLuTeilstrecken()})
      for (INT_PTR i = 0; i < sections->GetSize(); ++i) {
        vxNetTeilstrecke& section = *(*sections)[i];
        text += SizingLine(section);
        // The pipes with the size the drawing keeps for them, checked after the save.
        for (INT_PTR c = 0; c < section.getBauteile().GetSize(); ++c)
          if (const vxNetBauteil* pipe = section.getBauteile()[c]; pipe && pipe->isRohr())
            text += L"    Rohr " + pipe->getId() + FormattedNumber(L": DN %.0f\r\n", section.getNennweite());
        // A lifting plant with its flow and the heads of its pressure line.
        for (INT_PTR c = 0; c < section.getBauteile().GetSize(); ++c)
          if (const auto* plant = dynamic_cast<const Pumpe*>(section.getBauteile()[c]))
            text += L"    Hebeanlage " + plant->getId() + FormattedNumber(L": Förderstrom %.3f l/s", plant->getFlow()) +
                    FormattedNumber(L", Hgeo %.3f m", plant->getHgeo()) +
                    FormattedNumber(L", Hr %.3f m", plant->getHr()) + FormattedNumber(L", Ha %.3f m", plant->getHa()) +
                    FormattedNumber(L", Htot %.3f m", plant->getHtot()) +
                    FormattedNumber(L", Förderhöhe %.3f m", plant->getHead()) +
                    FormattedNumber(L", Mindest-DN %.0f\r\n", plant->getMinDn());
      }
  }
  if (net->getReports()) text += L"\r\nMeldungen\r\n" + net->getReports()->errorLogText(nullptr);
  return text;
}

// Calculates the captured network through the module object as the desktop does (its
// runCalculation: the calculation, then the results written into the drawing), then writes
// "Bemessung_Abwasser.txt" and the gravity and siphonic installations' summaries as "results.txt"
// (UTF-16) into the folder and appends the calculation's reports to "errlog.txt". `counts` (four values, when
// given) takes the number of installations not sized, of reports and of errors among them, and
// whether the results were written (1) or an element refused them (0; named in `failed` of `size`
// characters, when given). 1 sized, 0 not (no network, or an installation whose sizing did not
// finish), -1 when a file could not be written or the module object is missing.
extern "C" __attribute__((visibility("default"))) int AwSizingForBatch(const wchar_t* folder, int* counts,
                                                                       wchar_t* failed, int size) {
  if (!folder) return -1;
  auto* module = static_cast<CKdRnModuleExports*>(namedreg::GetNamedPtr(L"KDNETABWASSER_PTR"));
  if (!module) return -1;
  int reports = 0, errors = 0;
  const CString log = RunAwBatchStep([module] { module->runCalculation(); }, &reports, &errors);
  vxNetContainer* net = GetNetContainer();
  const C12056Config* config = GetAwConfig();
  const bool calculated = net && config && config->netState >= 2;
  int unsized = 0;
  if (net)
    for (INT_PTR a = 0; a < net->getAnlagenArray().GetSize(); ++a)
      if (vxNetAnlage* installation = net->getAnlagenArray()[a];
          installation->isDruckentwaesserung() ? !IsSiphonicSized(installation) : !IsAnlageDimensioned(installation))
        ++unsized;
  const AwResultsWrite& write = LastAwResultsWrite();
  if (counts) {
    counts[0] = unsized;
    counts[1] = reports;
    counts[2] = errors;
    counts[3] = write.state == 1 ? 1 : 0;
  }
  if (failed && size > 0) {
    wcsncpy(failed, write.failed.GetString(), static_cast<size_t>(size - 1));
    failed[size - 1] = 0;
  }
  const CString listing = calculated ? AwSizingListingText() : CString(L"Bemessung Abwasser\r\nNicht berechnet.\r\n");
  if (!WriteModuleTextFile(FileInFolder(folder, L"Bemessung_Abwasser.txt"), listing)) return -1;
  // The gravity installations' summaries, one after the other.
  CString summaries;
  if (calculated)
    for (INT_PTR a = 0; a < net->getAnlagenArray().GetSize(); ++a) {
      CStringArray& lines = net->getAnlagenArray()[a]->getSummaryLines();
      for (INT_PTR i = 0; i < lines.GetSize(); ++i) summaries += lines[i];
      // The siphonic installations' summaries too.
      CStringArray siphonic;
      DruckentwaesserungZusammenfassung(siphonic, net->getAnlagenArray()[a]);
      for (INT_PTR i = 0; i < siphonic.GetSize(); ++i) summaries += siphonic[i];
    }
  if (!WriteModuleTextFile(FileInFolder(folder, L"results.txt"), summaries)) return -1;
  CString old;
  if (!afx::ReadTextFile(FileInFolder(folder, L"errlog.txt"), old)) old.Empty();
  if (!WriteModuleTextFile(FileInFolder(folder, L"errlog.txt"), old + log)) return -1;
  return calculated && unsized == 0 ? 1 : 0;
}

// The sizing listing "Bemessung_Abwasser.txt" (UTF-16) of the network calculated before (the
// scheme workflow's calculation), written into the folder: 1 written, 0 no calculated network,
// -1 when the file could not be written.
extern "C" __attribute__((visibility("default"))) int AwSizingListingForBatch(const wchar_t* folder) {
  if (!folder) return -1;
  const C12056Config* config = GetAwConfig();
  if (!GetNetContainer() || !config || config->netState < 2) return 0;
  return WriteModuleTextFile(FileInFolder(folder, L"Bemessung_Abwasser.txt"), AwSizingListingText()) ? 1 : -1;
}

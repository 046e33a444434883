// The design limits of a gravity section by calculation standard, pipe type and medium: least
// slope, allowed filling, velocities, the size values of single connection pipes, the slope a
// flow needs, and the run of a single connection pipe with its application limits.
#include <algorithm>
#include <cmath>
#include <set>

#include <netframework/CurrentReports.h>
#include <netframework/NumericHelpers.h>
#include <netframework/TextHelpers.h>
#include <netframework/vxReportUtil.h>

#include "DesignCommon.h"
#include "drainnet/AwUtilities.h"
#include "drainnet/DrainDesignTables.h"
#include "drainnet/DrainModule.h"
#include "drainnet/GravityDesign.h"
#include "drainnet/TypeCodes.h"
#include "netmodel/vxNetAnlage.h"
#include "netmodel/vxNetFliessweg.h"
#include "netmodel/vxNetTeilstrecke.h"
#include "drainnet/AwReportLevels.h"

namespace awdesign {

// The fallback is built once and lives until the program ends, so the reference stays valid in
// both cases. Without a configuration object all callers share the same defaults.
const C12056Config& Config() {
  if (const C12056Config* c = GetAwConfig()) return *c;
  static const C12056Config defaults;
  return defaults;
}

int Standard() { return Config().verfahren; }
bool CarriesFoul(const vxNetTeilstrecke* s) { return (s->getMedium() & AW_MED_SCHMUTZ) != 0; }
bool CarriesRain(const vxNetTeilstrecke* s) { return (s->getMedium() & AW_MED_REGEN) != 0; }
// A section with neither bit is not rain only, and CarriesFoul is false for it as well, so the two
// are not opposites.
bool RainOnly(const vxNetTeilstrecke* s) { return CarriesRain(s) && !CarriesFoul(s); }
bool IsPressureLine(const vxNetTeilstrecke* s) { return (s->getMedium() & AW_MED_DRUCKLEITUNG) != 0; }
bool IsSiphonic(const vxNetTeilstrecke* s) { return (s->getMedium() & AW_MED_DRUCKENTWAESSERUNG) != 0; }
bool IsVented(const vxNetTeilstrecke* s) { return s->getLueftungsLink() != nullptr; }
bool IsStackType(int type) { return type == kAwFallleitung || type == kAwFallleitungsverziehung; }

vxNetBauteil* FindNetEnd(const vxNetTeilstrecke* s) {
  const vxNetBauteilArray& parts = s->getBauteile();
  for (INT_PTR i = parts.GetSize() - 1; i >= 0; --i)
    if (parts[i] && parts[i]->isNetEnd()) return parts[i];
  return nullptr;
}

vxNetAnlage* InstallationOf(const vxNetTeilstrecke* s) {
  return s && s->getFliessweg() ? s->getFliessweg()->getAnlage() : nullptr;
}

double EditedSlope(const vxNetTeilstrecke* s) {
  const double slope = s->getSettings().slope;
  return slope > 0.00001 ? slope : 0.0;
}

CString Naming(const vxNetTeilstrecke* s, bool lineFeed) {
  CString out;
  FormatTsBenennung(out, s->getSettings(), true, lineFeed);
  return out;
}

CString Text(const wchar_t* pattern, std::initializer_list<FmtPar> args) {
  return FormatTextList(TranslateModuleText(pattern).GetString(), args);
}

void ReportAt(ReportKind kind, ReportLevel level, const wchar_t* title, const CString& text, vxNetAnlage* installation,
              vxNetFliessweg* path, vxNetTeilstrecke* section, vxNetBauteil* component, bool merge) {
  ReportTo(kind, level, TranslateModuleText(title), text,
           {.installation = installation, .flowPath = path, .section = section, .component = component}, merge);
}

void Report(ReportKind kind, ReportLevel level, const wchar_t* title, const CString& text, vxNetTeilstrecke* s,
            bool merge) {
  ReportAt(kind, level, title, text, InstallationOf(s), nullptr, s, nullptr, merge);
}

void ReportInstallation(ReportKind kind, ReportLevel level, const wchar_t* title, const CString& text,
                        vxNetAnlage* installation, bool merge) {
  ReportAt(kind, level, title, text, installation, nullptr, nullptr, nullptr, merge);
}

double InnerDiameter(const vxNetTeilstrecke* s) { return s->getTsDaten().innerDiameter; }

void VisitFromDrainEnds(vxNetAnlage* installation,
                        const std::function<bool(vxNetTeilstrecke* s, const vxNetTeilstrecke* below)>& visit) {
  if (!installation) return;
  // These are the same section marks that DimensionGravitySections uses to record what is sized.
  // Starting a visit in the middle of that pass would wipe its progress.
  installation->clearTeilstreckenMarks();
  const vxNetFliesswegArray& paths = installation->getFliesswege();
  for (INT_PTR p = 0; p < paths.GetSize(); ++p) {
    if (!paths[p]) continue;
    const vxNetTeilstreckeArray& run = paths[p]->getTeilstrecken();
    for (INT_PTR i = run.GetSize() - 1; i >= 0; --i) {
      vxNetTeilstrecke* s = run[i];
      if (!s || s->getMark() != 0 || IsSiphonic(s)) continue;
      // A section the visit refuses stays unmarked and is offered again by the next flow path that
      // runs through it, possibly with another section below it.
      if (visit(s, i > 0 ? run[i - 1] : nullptr)) s->setMark(1);
    }
  }
}

}  // namespace awdesign

using namespace awdesign;

namespace {

// The components of a subtype in the section and every section upstream of it (each once).
int CountUpstreamSubtype(const vxNetTeilstrecke* start, int32_t subType) {
  int count = 0;
  // Guards against counting a section twice when it is reached over two branches, and ends the
  // walk when the upstream links form a loop.
  std::set<const vxNetTeilstrecke*> seen;
  std::vector<const vxNetTeilstrecke*> work{start};
  while (!work.empty()) {
    const vxNetTeilstrecke* s = work.back();
    work.pop_back();
    if (!s || !seen.insert(s).second) continue;
    for (INT_PTR i = 0; i < s->getBauteile().GetSize(); ++i)
      if (const vxNetBauteil* c = s->getBauteile()[i]; c && c->getSubType() == subType) ++count;
    for (INT_PTR i = 0; i < s->getUpstream().GetSize(); ++i) work.push_back(s->getUpstream()[i]);
  }
  return count;
}

bool HoldsSubtype(const vxNetTeilstrecke* s, int32_t subType) {
  for (INT_PTR i = 0; i < s->getBauteile().GetSize(); ++i)
    if (s->getBauteile()[i] && s->getBauteile()[i]->getSubType() == subType) return true;
  return false;
}

// The manhole test: open manholes in and upstream, and not only one in this very section.
bool ManholeTest(const vxNetTeilstrecke* s) {
  const int m = CountUpstreamSubtype(s, AW_APP_SCHACHT_OFFEN);
  // One open manhole in s itself gives false, one further upstream gives true, and two or more
  // give true wherever they stand.
  return m > 0 && (m != 1 || !HoldsSubtype(s, AW_APP_SCHACHT_OFFEN));
}

// The manhole rule applied to the value found so far.
double ManholeRule(const vxNetTeilstrecke* s, double d) {
  // The condition of ManholeTest turned into a value: with d = 0.7, a single open manhole upstream
  // gives 1.0, while none at all, or just the one in s, leaves 0.7.
  const int m = CountUpstreamSubtype(s, AW_APP_SCHACHT_OFFEN);
  if (m == 0) return d;
  return m == 1 && HoldsSubtype(s, AW_APP_SCHACHT_OFFEN) ? d : 1.0;
}

bool DinOrEn(int standard) { return standard == kAwDin1986 || standard == kAwEn12056; }

// The hand-set slope beats the drawn one, and the drawn one beats the least slope. Unlike
// GetMindestgefaelle, a drawn slope is taken here even when it is below the least slope or
// negative.
double SlopeInUseForFilling(vxNetTeilstrecke* s) {
  double slope = Config().gefIgnor || !HasSlopedRun(s) ? GetMindestgefaelle(s) : GetGezeichnetesGefaelle(s);
  if (const double edited = EditedSlope(s); edited > 0.0) slope = edited;
  return slope;
}

}  // namespace

// Gives 2 for rain alone, 3 for rain with foul, and 1 for everything else, a section with neither
// bit included. That is why callers still ask CarriesFoul within class 1.
int GetMediumClass(const vxNetTeilstrecke* section) {
  if (CarriesRain(section)) return CarriesFoul(section) ? 3 : 2;
  return 1;
}

// Returns the height the pipe loses along the flow, negative when it rises, and puts its
// horizontal length into run. Length 5 with height 3 leaves 16 for the squared horizontal part,
// more than 9, so run is 4 and the fall 3 or -3. Length 5 with height 4 leaves 9, less than 16:
// the pipe is vertical, and fall and run are both 0.
double GetRohrFall(const vxNetBauteil* pipe, double* run) {
  if (run) *run = 0.0;
  if (!pipe || !pipe->isRohr()) return 0.0;
  const double h = std::fabs(pipe->getHeightDifference());
  const double l = pipe->getLength();
  // Rounding can make this zero or slightly negative for an upright pipe; the test below returns
  // before the square root is taken. Its negated form also catches NaN.
  const double horizontal2 = l * l - h * h;
  // A piece that runs more up than along is vertical.
  if (!(horizontal2 > 1e-12) || !(horizontal2 > h * h)) return 0.0;
  // Only the sign of drop matters, as the amount comes from h. A pipe with fewer than two
  // connections therefore counts as falling with the flow.
  double drop = 1.0;
  if (pipe->getAnschlussCount() >= 2) {
    // The flow enters at the connection marked 0 (a drain line's second one when not marked).
    const vxNetAnschluss* first = pipe->getAnschlussAt(0);
    const bool entersFirst = first && first->flowDirection == 0;
    const vxBasePoint3d a = entersFirst ? pipe->getFirstConnectionPoint() : pipe->getSecondConnectionPoint();
    const vxBasePoint3d b = entersFirst ? pipe->getSecondConnectionPoint() : pipe->getFirstConnectionPoint();
    drop = AwHeightAlongZ() ? a.z - b.z : a.y - b.y;
  }
  if (run) *run = std::sqrt(horizontal2);
  return drop < 0.0 ? -h : h;
}

// Divides the summed fall by the summed run, so long pipes weigh more: a run of 4 falling 0.04 and
// a run of 1 falling 0.06 give 0.10 / 5 = 0.02, not the mean of the two slopes. A rising pipe
// takes away from the sum. The result 0 can mean a level pipe or no sloped pipe at all;
// HasSlopedRun tells the two apart.
double GetGezeichnetesGefaelle(const vxNetTeilstrecke* section) {
  // Only the sloped pipes count: a vertical piece (a stack foot or top) adds no run.
  double fall = 0.0, run = 0.0;
  for (INT_PTR i = 0; i < section->getBauteile().GetSize(); ++i) {
    double own = 0.0;
    fall += GetRohrFall(section->getBauteile()[i], &own);
    run += own;
  }
  return run > 1e-9 ? fall / run : 0.0;
}

bool HasSlopedRun(const vxNetTeilstrecke* section) {
  for (INT_PTR i = 0; i < section->getBauteile().GetSize(); ++i) {
    double own = 0.0;
    GetRohrFall(section->getBauteile()[i], &own);
    if (own > 1e-9) return true;
  }
  return false;
}

// The least slope from the standard alone, as a ratio, without configuration, drawing or hand-set
// value; GetMindestgefaelle adds those. The DN is a parameter, so the value can be asked for a
// size the section does not have yet.
double GetNormMindestgefaelle(vxNetTeilstrecke* s, int dn) {
  const int standard = Standard();
  const bool rain = GetMediumClass(s) == 2;
  // One to DN: 0.01 for DN 100 and 0.005 for DN 200. Without a DN the value falls back to 0.005,
  // which also avoids a division by zero.
  const double perDn = dn > 0 ? 1.0 / dn : 0.005;
  // Settled before the switch, so the pipe type plays no part under this standard.
  if (standard == kAwSp30) return rain && CarriesRain(s) ? 0.005 : perDn;
  const double oenormWide = rain && dn > 200 ? 2.0 / dn : 0.01;
  // A lambda, so that the walk through all upstream sections runs only for the two pipe types that
  // use it. DN 250 gives 2 / 250 = 0.008, which becomes 0.02 once a component of the subtype
  // AW_APP_FETTABSCHEIDER lies in the section or upstream.
  const auto oenormCollecting = [&] {
    double g = dn > 200 ? 2.0 / dn : 0.01;
    if (CountUpstreamSubtype(s, AW_APP_FETTABSCHEIDER) > 0 && g < 0.02) g = 0.02;
    return g;
  };
  switch (s->getLeitungstyp()) {
    case kAwEinzelanschluss:
      if (standard == kAwOenorm) return oenormWide;
      return rain || IsVented(s) ? 0.005 : 0.01;
    case kAwSammelanschluss:
      if (standard == kAwOenorm) return oenormWide;
      return rain ? 0.005 : 0.01;
    case kAwFallleitung: return 0.0;
    case kAwSammelleitung:
      if (standard == kAwOenorm) return oenormCollecting();
      // Zero leaves the decision to the configured least slope, because GetMindestgefaelle takes
      // the larger of the two.
      if (standard == kAwEn12056) return 0.0;
      return CarriesFoul(s) && CarriesRain(s) ? perDn : 0.005;
    case kAwGrundleitung:
      if (standard == kAwOenorm) return oenormCollecting();
      if (standard == kAwEn12056) return 0.0;
      return CarriesFoul(s) ? perDn : 0.005;
    default: return 0.005;
  }
}

// Yields the slope to size with, not just a lower bound. It starts from the larger of the
// standard's and the configured value, lets the drawn slope replace that where the settings allow,
// and lets a hand-set slope override everything. The configured values are in cm/m, hence the
// division by 100.
double GetMindestgefaelle(vxNetTeilstrecke* s) {
  const C12056Config& cfg = Config();
  const int dn = s->getNennweite();
  const int type = s->getLeitungstyp();
  const double a = GetNormMindestgefaelle(s, dn);
  double c = 0.0;
  switch (type) {
    case kAwEinzelanschluss: c = RainOnly(s) ? cfg.gefMinSaEaRw / 100.0 : 0.0; break;
    case kAwSammelanschluss:
      c = Standard() == kAwSp30 ? cfg.gefMinSammel / 100.0 : RainOnly(s) ? cfg.gefMinSaEaRw / 100.0 : 0.0;
      break;
    case kAwSammelleitung: c = cfg.gefMinSammel / 100.0; break;
    case kAwGrundleitung:
      c = cfg.gefMinGrund / 100.0;
      // Can only lower the configured value: 1.0 cm/m is 0.01, which drops to 0.005 at DN 200 but
      // stays 0.01 at DN 80, where 1/DN is 0.0125. The standard's value still holds as the floor
      // through the max below.
      if (CarriesFoul(s) && cfg.gef1DnErlaubt && dn > 0) c = std::min(c, 1.0 / dn);
      break;
    case kAwFallleitungsverziehung: c = RainOnly(s) ? cfg.gefMinFvRw / 100.0 : 0.0; break;
    default: break;
  }
  double result = std::max(a, c);
  if (type != kAwFallleitung && !cfg.gefIgnor && HasSlopedRun(s)) {
    // With a least slope of 0.01, a drawn 0.02 is always taken. A drawn 0.008 is taken only when
    // setGefMin is off; otherwise 0.01 stays.
    const double drawn = GetGezeichnetesGefaelle(s);
    // A rise against the flow (reported on its own) is sized at the least slope.
    if (drawn >= 0.0 && !(cfg.setGefMin && drawn < result)) result = drawn;
  }
  if (const double edited = EditedSlope(s); edited > 0.0) result = edited;
  return result;
}

// Besides returning the limit, this stores it in the section's record, where
// GetFuellungsgradAmDurchfluss reads it for sections not sized by partial filling. A call made
// only to look at the value therefore changes the section.
double GetMaxFuellungsgrad(vxNetTeilstrecke* s) {
  const C12056Config& cfg = Config();
  const int standard = Standard();
  const int mc = GetMediumClass(s);
  // Pumped water raises the limits only with the setting on, a flow qp above zero and the DIN or
  // EN standard; under the other standards qp has no influence here.
  const bool pumped = cfg.fuellPlus && s->getTsDaten().qp > 0.0f && DinOrEn(standard);
  double d = 0.5;
  switch (s->getLeitungstyp()) {
    case kAwEinzelanschluss:
    case kAwSammelanschluss: d = mc == 2 ? 0.7 : 0.5; break;
    case kAwFallleitung: d = mc == 2 ? cfg.fuellungsgrad : 0.0; break;
    case kAwFallleitungsverziehung:
      // The border is a slope of tan 10°, about 0.176: a flatter rain offset is limited like a
      // lying pipe at 0.7, a steeper one like a rain stack by the configured degree.
      d = mc == 2 ? (SlopeInUseForFilling(s) < std::tan(10.0 * M_PI / 180.0) ? 0.7 : cfg.fuellungsgrad) : 0.0;
      break;
    case kAwSammelleitung:
    case kAwGrundleitung:
      if (mc == 2) {
        d = standard == kAwOenorm ? 0.8 : 0.7;
        if (DinOrEn(standard) && cfg.fuellPlusSchacht) d = ManholeRule(s, d);
      } else if (mc == 1) {
        if (CarriesFoul(s)) {
          d = pumped && ManholeTest(s) ? 1.0 : 0.7;
        } else {
          d = DinOrEn(standard) ? 0.5 : 0.7;
          if (pumped) d = 0.7;
        }
      } else if (mc == 3) {
        if (CarriesFoul(s)) {
          d = standard == kAwOenorm ? 0.8 : 0.7;
          if (pumped && ManholeTest(s)) d = 1.0;
          // The manhole rule applies here from DN 150 upwards, so the limit depends on the present
          // size and has to be asked again after the DN changes.
          if (cfg.fuellPlusSchacht && s->getNennweite() > 149) d = ManholeRule(s, d);
        } else {
          d = standard == kAwEn12056 || standard == kAwSp30 ? 0.7 : 0.5;
          if (pumped) d = 0.7;
        }
      }
      break;
    default: break;
  }
  s->getTsDaten().fillingDegree = static_cast<float>(d);
  return d;
}

// Looks at pipe type and medium alone, so it can be asked before the section has a size.
// IsSizedByPartialFilling additionally needs a slope and an inner diameter above zero.
bool IsPartialFillingRule(const vxNetTeilstrecke* s) {
  const int type = s->getLeitungstyp();
  // Siphonic sections run full under their own calculation.
  if (IsStackType(type) || IsPressureLine(s) || IsSiphonic(s) || (s->getMedium() & AW_MED_LUEFTUNG)) return false;
  // Foul connection pipes take their sizes from the tables; rain ones (and mixed collective ones)
  // are sized by their capacity.
  if (type == kAwEinzelanschluss && !RainOnly(s)) return false;
  return !(type == kAwSammelanschluss && GetMediumClass(s) == 1);
}

bool IsSizedByPartialFilling(const vxNetTeilstrecke* s) {
  return IsPartialFillingRule(s) && s->getGefaelle() > 0.0 && InnerDiameter(s) > 0.0;
}

// Computes the filling from the actual flow only where slope and diameter exist; elsewhere it
// hands back the degree stored in the record, which may be the limit and not a filling reached.
double GetFuellungsgradAmDurchfluss(const vxNetTeilstrecke* s) {
  if (!IsSizedByPartialFilling(s)) return s->getTsDaten().fillingDegree;
  // The whole flow: foul, rain and pumped water together.
  return GetFuellungsgradFuerDurchfluss(InnerDiameter(s), s->getTsDaten().qCombined, s->getGefaelle());
}

// In m/s; 0.0 means that no least velocity is demanded. Pressure lines are settled first, so they
// get 0.7 under every standard.
double GetMinFliessgeschwindigkeit(vxNetTeilstrecke* s) {
  if (Standard() == kAwSp30 || IsPressureLine(s)) return 0.7;
  if (Standard() != kAwDin1986) return 0.0;
  const int type = s->getLeitungstyp();
  const int mc = GetMediumClass(s);
  if ((type == kAwSammelanschluss || type == kAwSammelleitung) && mc == 1) return 0.5;
  if (type == kAwGrundleitung && mc == 1) return CarriesFoul(s) ? 0.7 : 0.5;
  if (type == kAwGrundleitung && mc == 2 && CarriesFoul(s)) return 0.7;
  return 0.0;
}

// The largest double and 100.0 both stand for no practical limit, so the result can be compared
// with a velocity without a special case.
double GetMaxFliessgeschwindigkeit(vxNetTeilstrecke* s) {
  if (IsPressureLine(s)) return Standard() == kAwSp30 ? std::numeric_limits<double>::max() : 2.3;
  const int type = s->getLeitungstyp();
  if (Standard() == kAwDin1986 && (type == kAwSammelanschluss || type == kAwSammelleitung || type == kAwGrundleitung) &&
      CarriesFoul(s))
    return 2.5;
  return 100.0;
}

int GetMinInnendurchmesserEAL(vxNetTeilstrecke* s, double q, int wcs, double flushVolume, double bends) {
  return awtables::GetAwDesignTables().singleSize(IsVented(s), q, wcs, flushVolume, bends);
}

// Keeps dn while the connection run stays within 0.2 of height and 180 degrees of bends. Beyond
// that dn still holds for a load sum from 2.0 at DN 90 or more, and for 1.5 at DN 70. Otherwise
// the result lies above dn: 50 gives 57, and 70 with a sum of 1.0 gives 71.
int GetOenormEALNennweite(vxNetTeilstrecke* s, int dn, double sumDu) {
  const AwAnschlussWerte run = GetAnschlussleitungsWerte(s);
  if (run.fallHeight <= 0.2 && run.bends <= 180.0) return dn;
  if (sumDu >= 2.0 && dn >= 90) return dn;
  // Rounded first, because a sum of decimal fractions need not hit 1.5 exactly.
  if (RoundToDecimals(sumDu, 1) == 1.5 && dn == 70) return 70;
  return dn == 50 ? 57 : dn + 1;
}

// Expects q in m³/s, as the factor 1000 in the report shows, whereas qCombined in the section
// record is in l/s. A j0 below 1e-6 means that no starting slope is given, and the section's own
// is used. On failure a report is filed and the solver's slope is returned all the same, so the
// caller cannot tell from the value.
double GetErforderlichesGefaelle(double q, double di, double fillRatio, vxNetTeilstrecke* s, double j0) {
  if (j0 < 1e-6) j0 = GetMindestgefaelle(s);
  const double vmin = GetMinFliessgeschwindigkeit(s);
  const double upper =
      s->getLeitungstyp() == kAwFallleitungsverziehung && !CarriesFoul(s) ? std::tan(M_PI * 10.0 / 180.0) : 0.1;
  const AwSlopeResult r = SolveErforderlichesGefaelle(q, di, fillRatio, j0, vmin, upper);
  if (r.end == AwSlopeEnd::NoPipe)
    Report(kReportError, kAwLevelSlopeAndFlow, L"Gefälle nicht ermittelt",
           Naming(s, true) + Text(L"Die Teilstrecke hat keinen Innendurchmesser; ein Gefälle kann nicht ermittelt "
                                  L"werden.\n"),
           s);
  if (r.end == AwSlopeEnd::NotFound || r.end == AwSlopeEnd::Capped)
    Report(kReportError, kAwLevelSlopeAndFlow, L"Gefälle nicht ermittelt",
           Naming(s, true) +
               Text(r.end == AwSlopeEnd::Capped
                        ? L"Die Suche nach dem erforderlichen Gefälle kam nach 1!%d Schritten nicht zum Ende; es "
                          L"wird 2!%.2fcm/m angesetzt.\n"
                        : L"Kein Gefälle bis 2!%.2fcm/m führt 3!%.2fl/s mit der geforderten Fließgeschwindigkeit "
                          L"ab.\n",
                    {r.steps, r.slope * 100.0, q * 1000.0}) +
               Text(L"Abhilfe: Erhöhen Sie die Nennweite oder erlauben Sie eine freie Dimensionierung dieser "
                    L"Teilstrecke.\n"),
           s);
  return r.slope;
}

// Solves for the filling at the section's combined flow. An overloaded pipe is reported as an
// error, yet the solver's ratio is still returned.
double GetTeilstreckenFuellungsgrad(vxNetTeilstrecke* s) {
  const double q = s->getTsDaten().qCombined;
  const double slope = s->getGefaelle();
  const AwFillResult r = SolveFuellungsgrad(InnerDiameter(s), q, slope);
  if (r.end == AwFillEnd::Overloaded) {
    double largest = 0.0;
    // This call works in metres and m³/s, so the diameter is scaled down from mm here and the flow
    // scaled up to l/s for the text.
    GetLargestFlowFillRatio(InnerDiameter(s) * 0.001, slope, &largest);
    Report(kReportError, kAwLevelSectionLoad, L"Teilstrecke überlastet",
           Naming(s, true) +
               Text(L"Der Durchfluss von 1!%.2fl/s übersteigt die größte Abflussleistung der Leitung von 2!%.2fl/s "
                    L"(Innendurchmesser 3!%.1fmm, Gefälle 4!%.2fcm/m).\n",
                    {q, largest * 1000.0, InnerDiameter(s), slope * 100.0}) +
               Text(L"Abhilfe: Erhöhen Sie die Nennweite oder das Gefälle dieser Teilstrecke.\n"),
           s);
  }
  return r.fillRatio;
}

// Sums length, height and bends from s down to the end of the connection pipes. The flow path is
// stored from the outlet upwards, so going down means a falling index, and the first section that
// is not a connection pipe ends the sum. Without a network end in s, without a flow path, or when
// s is not in that path, the initial values come back.
AwAnschlussWerte GetAnschlussleitungsWerte(vxNetTeilstrecke* s) {
  AwAnschlussWerte w;
  if (!FindNetEnd(s) || !s->getFliessweg()) return w;
  const vxNetTeilstreckeArray& run = s->getFliessweg()->getTeilstrecken();
  INT_PTR i = run.GetSize() - 1;
  while (i >= 0 && run[i] != s) --i;
  // The order must match the bend counters in the section settings, which are multiplied by
  // position.
  static constexpr int kAngles[5] = {15, 30, 45, 60, 90};
  for (; i >= 0; --i) {
    vxNetTeilstrecke* t = run[i];
    const int type = t->getLeitungstyp();
    if (type != kAwEinzelanschluss && type != kAwSammelanschluss) break;
    const double length = t->getLength();
    w.runLength += length;
    if (type == kAwEinzelanschluss) w.singleLength += length;
    // The section's own bends (its elbows by angle class, and those set by hand); the record's
    // counts hold everything upstream as well.
    for (int b = 0; b < 5; ++b) w.bends += kAngles[b] * t->getSettings().bends[b];
    for (INT_PTR c = 0; c < t->getBauteile().GetSize(); ++c) {
      const vxNetBauteil* part = t->getBauteile()[c];
      // Absolute heights, so a rise and a drop add up instead of cancelling each other.
      w.fallHeight += std::fabs(part->getHeightDifference());
      if (part->getTypeCode() == AW_BOGEN) {
        const int angle = part->getAngle();
        // Rounds up to the next angle class: 40 degrees counts as 45, and anything above 60 counts
        // as 90. Two such 40 degree elbows and one hand-set 90 degree bend make 180.
        w.bends += angle <= 15 ? 15 : angle <= 30 ? 30 : angle <= 45 ? 45 : angle <= 60 ? 60 : 90;
      }
    }
  }
  return w;
}

AwAnwendungsgrenzen GetAnwendungsgrenzen(vxNetTeilstrecke* s) {
  const awtables::AwDesignTables& tables = awtables::GetAwDesignTables();
  const awtables::ApplicationLimits l = tables.applicationLimits(Standard(), IsVented(s));
  AwAnwendungsgrenzen g{l.hMax, l.lMax, s->getNennweite() <= 70 ? l.lMaxSmallDn : l.lMaxLargeDn, l.bMax, l.q1, l.q2};
  if (s->getLeitungstyp() == kAwSammelanschluss) {
    // The table entry -2.0 is no limit itself but says that the limit depends on the discharge
    // coefficient and has to be looked up with it. Only q1 changes for collective pipes; q2 stays
    // as read.
    g.q1 = l.q1Collective == -2.0 ? tables.dinCollectiveLimit(s->getAbflusskennzahl()) : l.q1Collective;
  }
  return g;
}

// False only when a pipe rises against the flow and the settings do not put the least slope in its
// place. With setGefMin on, a rise is a mere warning and the result stays true.
bool CheckGegengefaelle(vxNetAnlage* installation) {
  using namespace awdesign;
  // Drawn slopes left out of the sizing leave a drawn rise without effect.
  if (!installation || Config().gefIgnor) return true;
  const bool takeLeast = Config().setGefMin != 0;
  bool sound = true;
  std::set<const vxNetTeilstrecke*> seen;
  for (INT_PTR p = 0; p < installation->getFliesswege().GetSize(); ++p) {
    vxNetFliessweg* path = installation->getFliesswege()[p];
    for (INT_PTR i = 0; i < path->getTeilstrecken().GetSize(); ++i) {
      vxNetTeilstrecke* s = path->getTeilstrecken()[i];
      // A section shared by many flow paths is examined once, which keeps its pipes from being
      // reported repeatedly. A hand-set slope overrides the drawing, so a drawn rise has no effect
      // there.
      if (!seen.insert(s).second || IsSiphonic(s) || IsPressureLine(s) || EditedSlope(s) > 0.0) continue;
      for (INT_PTR c = 0; c < s->getBauteile().GetSize(); ++c) {
        vxNetBauteil* pipe = s->getBauteile()[c];
        double run = 0.0;
        const double fall = GetRohrFall(pipe, &run);
        // Vertical pieces come back with run 0 and are passed over. A fall of -0.02 over a run of
        // 2.0 is reported as -1.00 cm/m.
        if (!(fall < 0.0) || !(run > 0.0)) continue;
        CString text = Text(
            L"Das Rohr 1!%s [2!%s] der Teilstrecke Nr.3!%d steigt entgegen der Fließrichtung "
            L"(Gefälle 4!%.2fcm/m).",
            {pipe->getDisplayName(), pipe->getId(), static_cast<int>(s->getNumber()), fall / run * 100.0});
        text += L"\n";
        text += takeLeast ? Text(L"Für die Teilstrecke wird das Mindestgefälle angesetzt.")
                          : Text(
                                L"Abhilfe: Zeichnen Sie die Leitung mit Gefälle in Fließrichtung oder lassen Sie "
                                L"in der Konfiguration das Mindestgefälle ansetzen.");
        ReportAt(takeLeast ? kReportWarning : kReportError, takeLeast ? kLevelFifth : kAwLevelDesignData,
                 L"Gegengefälle ermittelt", text, installation, nullptr, s, pipe, false);
        if (!takeLeast) sound = false;
      }
    }
  }
  return sound;
}

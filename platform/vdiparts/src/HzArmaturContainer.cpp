// The heating valve container of the process: its catalogue files and the searches of the
// flow-limiting bodies and single-pipe fittings.
#include "vdiparts/HzArmaturContainer.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

using namespace vxVDIArmaturen;

// The container is built on the first call and lives until the process ends. Every caller gets the
// same object, so catalogue files read through one reference are there for all the others.
HzArmaturContainer& HzArmaturContainer::instance() {
  static HzArmaturContainer container;
  return container;
}

// Pairs a fitting type with its file name inside the catalogue folder. loadKatalog reads the files
// in this order, so a new heating type needs a line here before loadKatalog can fill it.
const std::vector<RnArmaturContainer::KatalogDatei>& HzArmaturContainer::kHzKatalogDateien() {
  static const std::vector<KatalogDatei> files = {
      {AT_THKV, L"Thermostatventile.txt"},
      {AT_RUECKLAUFVERSCHRAUBUNG, L"Ruecklaufverschraubungen.txt"},
      {AT_EINROHRVERSCHRAUBUNG, L"Einrohrverschraubungen.txt"},
      {AT_HZ_ABSPERRARMATUR, L"Absperrarmaturen_Heizung.txt"},
      {AT_HZ_ABSPERRARMATUR_VERKN, L"Absperrarmaturen_Heizung_Paar.txt"},
      {AT_VARIABLER_WIDERSTAND, L"Drosselarmaturen.txt"},
      {AT_DURCHFLUSSREGLER, L"Durchflussregler.txt"},
      {AT_HZ_RUECKSCHLAGVENTIL, L"Rueckschlagventile.txt"},
      {AT_SECHSWEGEVENTIL, L"Sechswegeventile.txt"},
      {AT_SECHSWEGEVENTIL_DFR, L"Sechswegeventile_DFR.txt"},
      {AT_DIFFDRUCKREGLER, L"Differenzdruckregler.txt"},
      {AT_DIFFDRUCKREGLER_DFR, L"Differenzdruckregler_DFR.txt"},
      {AT_DIFFDRUCKGEBER, L"Differenzdruckgeber.txt"},
      {AT_DREIWEGE_MISCHVENTIL, L"Dreiwegemischventile.txt"},
      {AT_DREIWEGE_VERTEILVENTIL, L"Dreiwegeverteilventile.txt"},
      {AT_ZWEIWEGEVENTIL, L"Zweiwegeventile.txt"},
  };
  return files;
}

// Lets the base class read its own files first, then adds the heating files. The result is the sum
// of both counts, and messages is handed through to each file read.
int HzArmaturContainer::loadKatalog(const CString& folder, CStringArray* messages) {
  int taken = RnArmaturContainer::loadKatalog(folder, messages);
  CString base = folder;
  // File names are appended directly, so a folder without a closing separator gets one. An empty
  // folder stays empty, since a lone backslash would turn the relative names into paths from the
  // drive root.
  if (!base.IsEmpty() && base.Right(1) != L"\\" && base.Right(1) != L"/") base += L"\\";
  for (const KatalogDatei& f : kHzKatalogDateien()) taken += readKatalogDatei(base + f.name, f.typ, messages);
  return taken;
}

namespace {

// The setting of the smallest limit flow that still reaches Q.
RnArmaturContainer::Passt DfrPasst(double Q) {
  // Q is captured by value because the returned predicate is used after this function has ended.
  return [Q](const vxArmatur& a, int& setting) {
    const auto* d = dynamic_cast<const vxArmaturTHKVDFR*>(&a);
    // The cast drops plain thermostatic valves that share the type AT_THKV with the flow-limiting
    // ones.
    if (!d || d->m_kurve14.isEmpty() || !RnArmaturContainer::reaches(d->getDurchflussMax(), Q)) return false;
    setting = 0;
    // The last index that reaches Q wins, so the flows have to fall with the index for this to be
    // the smallest. With 300, 200 and 100 and a Q of 150, settings 0 and 1 reach it and 1 stays.
    for (int i = 0; i < d->m_kurve14.getSize(); ++i)
      if (RnArmaturContainer::reaches(d->m_kurve14.getAt(i).y4, Q)) setting = i;
    return true;
  };
}

// A flow regulator (or a six-way valve's regulator part) whose largest flow reaches Q; the
// setting of the smallest flow that still reaches Q.
RnArmaturContainer::Passt ReglerPasst(double Q) {
  // getDFR yields the regulator itself or the regulator part of a combined valve, so one predicate
  // serves each type that findGlobalDurchflussregler and findLocalDurchflussregler are given.
  return [Q](const vxArmatur& a, int& setting) {
    const vxArmaturDFR* d = HzArmaturContainer::getDFR(&a);
    if (!d || d->m_kurveDurchfluss.isEmpty() || !RnArmaturContainer::reaches(d->getDurchflussMax(), Q)) return false;
    setting = 0;
    for (int i = 0; i < d->m_kurveDurchfluss.getSize(); ++i)
      if (RnArmaturContainer::reaches(d->m_kurveDurchfluss.getAt(i).y, Q)) setting = i;
    return true;
  };
}

// The limiter's setting of the smallest flow that still reaches Q; -1 when none does.
int LimiterSetting(const vxArmaturDFR& d, double Q) {
  // Unlike the predicates above, this starts at -1, so that DdrPasst can refuse a regulator whose
  // limiter is too small. As there, the last match is the smallest flow only when the flows fall
  // with the index.
  int setting = -1;
  for (int i = 0; i < d.m_kurveDurchfluss.getSize(); ++i)
    if (RnArmaturContainer::reaches(d.m_kurveDurchfluss.getAt(i).y, Q)) setting = i;
  return setting;
}

// Builds the test for differential pressure regulators with and without a limiter. setPoint is in
// hPa like the catalogue's setpoints; findSollwert is given it times 100, in pascals.
RnArmaturContainer::Passt DdrPasst(double kvLimit, double setPoint, bool withLimiter, double Q) {
  // Written as a negation so that NaN also counts as no limit, along with zero, negative values
  // and anything from 1e9 up.
  const bool noLimit = !(kvLimit > 0) || kvLimit >= 1e9;
  const double s = setPoint > 0 && std::isfinite(setPoint) ? setPoint : 0.0;
  return [=](const vxArmatur& a, int& setting) {
    const auto* d = dynamic_cast<const vxArmaturDDR*>(&a);
    if (!d || d->getSollwertCount() == 0) return false;
    if (withLimiter) {
      const auto* l = dynamic_cast<const vxArmaturDDRDFR*>(&a);
      if (!l) return false;
      // A Q that is not positive skips the limiter test, yet the fitting must still be one with a
      // limiter.
      if (Q > 0 && LimiterSetting(l->m_dfr, Q) < 0) return false;
    }
    // Only setpoint 0 is compared, so it has to be the largest. Both sides are rounded to whole
    // pascals: 99.996 hPa becomes 10000 and still meets a wanted 100 hPa, while 99.99 hPa becomes
    // 9999 and fails.
    if (std::floor(d->getSollwert(0) * 100.0 + 0.5) < std::floor(s * 100.0 + 0.5)) return false;
    if (!noLimit && !(d->getKvMax() > 0 && RnArmaturContainer::reaches(d->getKvMax(), kvLimit))) return false;
    setting = d->findSollwert(s * 100.0);
    return true;
  };
}

// The catalogue's own text goes before the number. The range check also catches the -1 that marks
// a reference without a setting.
CString SollwertText(const vxArmaturDDR& d, int i) {
  if (i < 0 || i >= d.getSollwertCount()) return CString();
  if (!d.m_kurveDp.getAt(i).text.IsEmpty()) return d.m_kurveDp.getAt(i).text;
  CString t;
  t.Format(L"%g hPa", d.getSollwert(i));
  return t;
}

// Picks the setting whose radiator share lies nearest to the wanted one. No fitting with a curve
// is refused for a poor match, so callers that need a tolerance must check the share themselves.
RnArmaturContainer::Passt EavPasst(double share, double kS) {
  return [share, kS](const vxArmatur& a, int& setting) {
    const auto* e = dynamic_cast<const vxArmaturEAV*>(&a);
    if (!e || e->m_kurve14.isEmpty()) return false;
    double best = DBL_MAX;
    for (int i = 0; i < e->m_kurve14.getSize(); ++i) {
      const double d = std::fabs(HzArmaturContainer::getAnteilEAV(e->m_kurve14.getAt(i), kS) - share);
      // With shares 0.20, 0.35 and 0.50 and a wanted 0.30 the distances are 0.10, 0.05 and 0.20,
      // so setting 1 is taken. The strict comparison keeps the lower setting on a tie.
      if (d < best) {
        best = d;
        setting = i;
      }
    }
    return true;
  };
}

}  // namespace

// nLokal is cleared before the search, so a hit refers to the global catalogue and not to a local
// model left in ref.
bool HzArmaturContainer::findGlobalTHKVDurchflussregler(double Q, ARMATUR& ref, bool bDnFest) const {
  ref.nLokal = 0;
  return findIn(globalModelle(AT_THKV), AT_THKV, ref, bDnFest, DfrPasst(Q));
}

// Searches the model that ref already points to, so ref must be filled in before the call and its
// nLokal is not cleared here.
bool HzArmaturContainer::findLocalTHKVDurchflussregler(double Q, ARMATUR& ref, bool bDnFest) const {
  return findIn(lokalesModell(ref), AT_THKV, ref, bDnFest, DfrPasst(Q));
}

bool HzArmaturContainer::findGlobalDurchflussregler(double Q, ARMATUR& ref, int typ, bool bDnFest) const {
  ref.nLokal = 0;
  // The negated test also catches NaN. Id and setting are reset because findIn is not reached and
  // ref would otherwise still show an earlier hit.
  if (!(Q > 0) || !std::isfinite(Q)) {
    ref.nId = 0;
    ref.nEinstellung = -1;
    return false;
  }
  return findIn(globalModelle(typ), typ, ref, bDnFest, ReglerPasst(Q));
}

bool HzArmaturContainer::findLocalDurchflussregler(double Q, ARMATUR& ref, int typ, bool bDnFest) const {
  if (!(Q > 0) || !std::isfinite(Q)) {
    ref.nId = 0;
    ref.nEinstellung = -1;
    return false;
  }
  return findIn(lokalesModell(ref), typ, ref, bDnFest, ReglerPasst(Q));
}

// Uses the predicate without a limiter, so the flow of 0.0 passed along is never looked at.
bool HzArmaturContainer::findGlobalDiffdruckregler(double kvLimit, double setPoint, ARMATUR& ref, bool bDnFest) const {
  ref.nLokal = 0;
  return findIn(globalModelle(AT_DIFFDRUCKREGLER), AT_DIFFDRUCKREGLER, ref, bDnFest,
                DdrPasst(kvLimit, setPoint, false, 0.0));
}

bool HzArmaturContainer::findLocalDiffdruckregler(double kvLimit, double setPoint, ARMATUR& ref, bool bDnFest) const {
  return findIn(lokalesModell(ref), AT_DIFFDRUCKREGLER, ref, bDnFest, DdrPasst(kvLimit, setPoint, false, 0.0));
}

bool HzArmaturContainer::findGlobalDiffdruckreglerDFR(double kvLimit, double setPoint, double Q, ARMATUR& ref,
                                                      bool bDnFest) const {
  ref.nLokal = 0;
  return findIn(globalModelle(AT_DIFFDRUCKREGLER_DFR), AT_DIFFDRUCKREGLER_DFR, ref, bDnFest,
                DdrPasst(kvLimit, setPoint, true, Q));
}

bool HzArmaturContainer::findLocalDiffdruckreglerDFR(double kvLimit, double setPoint, double Q, ARMATUR& ref,
                                                     bool bDnFest) const {
  return findIn(lokalesModell(ref), AT_DIFFDRUCKREGLER_DFR, ref, bDnFest, DdrPasst(kvLimit, setPoint, true, Q));
}

// Turns the setting stored in ref into text without searching again. The unnamed second argument
// has no influence on it.
CString HzArmaturContainer::getEinstellungDDR(const ARMATUR& ref, double) const {
  const auto* d = dynamic_cast<const vxArmaturDDR*>(getArmatur(ref));
  return d ? SollwertText(*d, ref.nEinstellung) : CString();
}

// Joins the setpoint text and the limiter text, for example "150 hPa / 3". Without a positive Q
// only the setpoint is given, and without a setpoint text only the limiter.
CString HzArmaturContainer::getEinstellungDDR_DFR(const ARMATUR& ref, double kv, double Q) const {
  CString text = getEinstellungDDR(ref, kv);
  const auto* d = dynamic_cast<const vxArmaturDDRDFR*>(getArmatur(ref));
  if (!d || !(Q > 0)) return text;
  const int i = LimiterSetting(d->m_dfr, Q);
  // A flow above the range: the most open setting.
  const int setting = i >= 0 ? i : 0;
  // Must come before getAt: an empty curve makes LimiterSetting return -1, which was turned into
  // index 0, and there is no point 0 to read.
  if (d->m_dfr.m_kurveDurchfluss.isEmpty()) return text;
  CString limiter = d->m_dfr.m_kurveDurchfluss.getAt(setting).text;
  if (limiter.IsEmpty()) limiter.Format(L"%g", d->m_dfr.m_kurveDurchfluss.getAt(setting).x);
  return text.IsEmpty() ? limiter : text + L" / " + limiter;
}

// 0.0 is also the answer when ref leads to no differential pressure regulator.
double HzArmaturContainer::getPAbweichungDDR(const ARMATUR& ref, double kv) const {
  const auto* d = dynamic_cast<const vxArmaturDDR*>(getArmatur(ref));
  return d ? d->getPAbweichung(kv) * 100.0 : 0.0;
}

// Takes the kv from one of two sources: a flow regulator, alone or as part of another valve, or
// the curve of a thermostatic valve at the setting in ref. kv is 0 whenever the result is false.
bool HzArmaturContainer::getKvMaxDFR(const ARMATUR& ref, double Q, double rho, double& kv) const {
  kv = 0;
  const vxArmatur* a = getArmatur(ref);
  const auto* ddr = dynamic_cast<const vxArmaturDDRDFR*>(a);
  if (const vxArmaturDFR* r = ddr ? &ddr->m_dfr : getDFR(a)) {
    // With a known working pressure the kv follows from Q at that pressure; without one the kvs of
    // the whole fitting stands in.
    if (r->getWirkdruck() > 0)
      kv = _kvWert(Q, r->getWirkdruck() * 100.0, rho);
    else
      kv = a->getKvs();
    return kv > 0;
  }
  const auto* d = dynamic_cast<const vxArmaturTHKVDFR*>(a);
  if (!d || ref.nEinstellung < 0 || ref.nEinstellung >= d->m_kurve14.getSize()) return false;
  kv = d->m_kurve14.getAt(ref.nEinstellung).y1;
  return true;
}

// Circuit and passage lie in series, and the bypass is parallel to both. Parallel paths share the
// flow in the ratio of their kv values: a series value of 1.0 beside a bypass of 3.0 gives 1.0 /
// 4.0 = 0.25.
double HzArmaturContainer::getAnteilEAV(const curveNode14& p, double kS) {
  const double kD = _kvSerie(kS, p.y2);
  // With both paths practically closed the sum is near zero, and the share is set to 0 instead of
  // dividing.
  return kD + p.y1 > kEps ? kD / (kD + p.y1) : 0.0;
}

bool HzArmaturContainer::findGlobalEinrohrVerschraubung(double share, double kS, ARMATUR& ref) const {
  ref.nLokal = 0;
  return findIn(globalModelle(AT_EINROHRVERSCHRAUBUNG), AT_EINROHRVERSCHRAUBUNG, ref, false, EavPasst(share, kS));
}

bool HzArmaturContainer::findLocalEinrohrVerschraubung(double share, double kS, ARMATUR& ref) const {
  return findIn(lokalesModell(ref), AT_EINROHRVERSCHRAUBUNG, ref, false, EavPasst(share, kS));
}

// Reads bypass (y1) and passage (y2) at the setting in ref. Both are 0 when the fitting or the
// setting does not fit.
bool HzArmaturContainer::getKvIstEAV(const ARMATUR& ref, double& bypass, double& passage) const {
  bypass = passage = 0;
  const auto* e = dynamic_cast<const vxArmaturEAV*>(getArmatur(ref));
  if (!e || ref.nEinstellung < 0 || ref.nEinstellung >= e->m_kurve14.getSize()) return false;
  bypass = e->m_kurve14.getAt(ref.nEinstellung).y1;
  passage = e->m_kurve14.getAt(ref.nEinstellung).y2;
  return true;
}

// Gives the range of shares the fitting can reach over all its settings with this circuit, the
// same shares EavPasst chooses from.
bool HzArmaturContainer::getHKMassenstromAnteileEAV(const vxArmatur* fitting, double kS, double& min, double& max) {
  min = max = 0;
  const auto* e = dynamic_cast<const vxArmaturEAV*>(fitting);
  if (!e || e->m_kurve14.isEmpty()) return false;
  // The extreme start values let the first point set both limits. They are set only after the
  // check for an empty curve, so a false result leaves 0 and 0.
  min = DBL_MAX;
  max = -DBL_MAX;
  for (int i = 0; i < e->m_kurve14.getSize(); ++i) {
    const double x = getAnteilEAV(e->m_kurve14.getAt(i), kS);
    min = std::min(min, x);
    max = std::max(max, x);
  }
  return true;
}

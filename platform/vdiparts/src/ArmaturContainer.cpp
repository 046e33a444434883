// The valve container: the catalogue read from its files, references to its
// valves, the searches over the preselection, and the valve kinds' curves.
#include "vdiparts/ArmaturContainer.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <memory>
#include <vector>

#include <afx/collections.h>
#include <afx/tchar.h>
#include <afx/path.h>
#include <corebase/DataTree.h>
#include <corebase/WndUtil.h>

using namespace vxVDIArmaturen;

namespace vxVDIArmaturen {

// The model owns its valves: pointers to them end with the model.
vxArmaturenModell::~vxArmaturenModell() {
  for (vxArmatur* a : m_armaturen) delete a;
}

// ---------------------------------------------------------------- curves

float vxArmaturEA::getQmax() const {
  // z is the flow of a point. The points need not be sorted; an empty curve gives 0.
  float q = 0.0f;
  for (int i = 0; i < m_kurveEA.getSize(); ++i) q = i == 0 ? m_kurveEA.getAt(i).z : std::max(q, m_kurveEA.getAt(i).z);
  return q;
}

// The first point seeds the minimum. Starting from 0 would give 0 for every curve with positive
// flows only.
float vxArmaturEA::getQmin() const {
  float q = 0.0f;
  for (int i = 0; i < m_kurveEA.getSize(); ++i) q = i == 0 ? m_kurveEA.getAt(i).z : std::min(q, m_kurveEA.getAt(i).z);
  return q;
}

// Interpolates linearly over a copy sorted by flow, so the stored order does not matter. Outside
// the curve's flows the answer is 0, not an extrapolation, which callers cannot tell from a loss
// of 0.
double vxArmaturEA::getDp(double Q) const {
  std::vector<curveNode> points;
  for (int i = 0; i < m_kurveEA.getSize(); ++i) points.push_back(m_kurveEA.getAt(i));
  if (points.empty()) return 0.0;
  std::stable_sort(points.begin(), points.end(), [](const curveNode& a, const curveNode& b) { return a.z < b.z; });
  if (Q < points.front().z || Q > points.back().z) return 0.0;
  for (size_t i = 1; i < points.size(); ++i) {
    const curveNode& a = points[i - 1];
    const curveNode& b = points[i];
    if (Q > b.z) continue;
    // Reached when the two smallest flows are equal and Q is that flow; the division below would
    // be by zero.
    if (b.z == a.z) return b.x;
    // With 50 at flow 100 and 150 at flow 200, Q = 150 gives 50 + 100 * 50 / 100 = 100.
    return a.x + (b.x - a.x) * (Q - a.z) / (b.z - a.z);
  }
  return points.back().x;
}

// In this curve y is the flow and x the pressure loss, with the points in falling order of flow.
// Above the largest and below the smallest flow the loss follows the square of the flow; between
// points it is linear. An opening point changes the part below the smallest flow.
double vxArmaturSicherung::getDp(double Q) const {
  if (Q <= 0) return 0;
  const CKurve& k = m_kurveDpQ;
  // Points with a flow; an opening point (flow 0) may close the curve.
  int n = k.getSize();
  const bool oeffnung = n > 0 && k.getLast().y == 0;
  if (oeffnung) --n;
  // Without flow points an opening point alone gives a constant loss, else the kvs decides: Q =
  // 2000 at kvs 4 makes r = 0.5, so 0.25 bar or 250 hPa. Without a kvs the loss is 0.
  if (n <= 0) {
    if (oeffnung) return k.getLast().x;
    const double kvs = getKvs();
    if (kvs <= 0) return 0;
    const double r = Q / 1000.0 / kvs;
    return r * r * 1000.0;  // bar to hPa
  }
  const curveNode& first = k.getAt(0);  // largest flow
  // Twice the largest flow gives four times its loss: 200 at 1000 becomes 800 at 2000.
  if (Q >= first.y) return first.x * (Q / first.y) * (Q / first.y);
  const curveNode& low = k.getAt(n - 1);  // smallest flow
  if (Q <= low.y) {
    // The loss starts at the opening pressure instead of 0: from 20 at no flow to 50 at flow 400,
    // Q = 200 gives 35.
    if (oeffnung) {
      const curveNode& o = k.getLast();
      return o.x + (low.x - o.x) * Q / low.y;
    }
    return low.x * (Q / low.y) * (Q / low.y);
  }
  // As the flows fall, the first b not above Q closes the interval from below, and a is its upper
  // end.
  for (int i = 1; i < n; ++i) {
    const curveNode& a = k.getAt(i - 1);
    const curveNode& b = k.getAt(i);
    if (Q >= b.y) return b.x + (a.x - b.x) * (Q - b.y) / (a.y - b.y);
  }
  return low.x;
}

// x is the temperature in rising order, y the kv. Outside the curve the nearest end point holds. A
// curve without points gives DBL_MAX, so it meets any finite kv asked of it.
double vxArmaturThermoDross::getKv(const CKurve& k, double t) {
  if (k.isEmpty()) return DBL_MAX;
  if (t <= k.getFirst().x) return k.getFirst().y;
  if (t >= k.getLast().x) return k.getLast().y;
  for (int i = 1; i < k.getSize(); ++i) {
    const curveNode& a = k.getAt(i - 1);
    const curveNode& b = k.getAt(i);
    // From kv 0.8 at 50 to 0.2 at 60, t = 55 gives 0.5.
    if (t <= b.x) return a.y + (b.y - a.y) * (t - a.x) / (b.x - a.x);
  }
  return k.getLast().y;
}

// An exact set temperature wins at once; a nearest one is given only with `bNaechste`, else null.
// With curves for 55 and 60, asking 58 gives the curve of 60 or null. The pointer leads into
// m_kurven and lasts only while that vector is unchanged.
const CEinstellungKurve* vxArmaturThermoDross::getFunktion(double dSollTemp, bool bNaechste) const {
  const CEinstellungKurve* best = nullptr;
  double bestD = DBL_MAX;
  for (const CEinstellungKurve& k : m_kurven) {
    const double d = std::fabs(k.getEinstellungZahl() - dSollTemp);
    if (d < 1e-6) return &k;
    // Strictly smaller, so of two equally near curves the first is kept.
    if (bNaechste && d < bestD) {
      bestD = d;
      best = &k;
    }
  }
  return best;
}

// The largest kv over all set temperatures at this water temperature; 0 without curves.
double vxArmaturThermoDross::getKvMaxByTemperatur(double dTemp) const {
  double kv = 0;
  for (const CEinstellungKurve& k : m_kurven) kv = std::max(kv, getKv(k, dTemp));
  return kv;
}

// -1 means that no curve has a point. isInKvRange relies on this negative value to refuse such a
// valve.
double vxArmaturThermoDross::getKvMin() const {
  double kv = -1;
  for (const CEinstellungKurve& k : m_kurven)
    for (int i = 0; i < k.getSize(); ++i) kv = kv < 0 ? k.getAt(i).y : std::min<double>(kv, k.getAt(i).y);
  return kv;
}

double vxArmaturThermoDross::getKvMax() const {
  double kv = -1;
  for (const CEinstellungKurve& k : m_kurven)
    for (int i = 0; i < k.getSize(); ++i) kv = std::max<double>(kv, k.getAt(i).y);
  return kv;
}

// Curves are held at their last kv beyond their end, so one that stops below 70 °C counts when its
// last kv is above 0.
bool vxArmaturThermoDross::hasDesinfektion() const {
  constexpr double kDesinfektion = 70.0;  // °C, thermal disinfection
  for (const CEinstellungKurve& k : m_kurven)
    if (getKv(k, kDesinfektion) > 0) return true;
  return false;
}

// The lowest set temperature of the curves, whatever their order; -1 without curves.
double vxArmaturThermoDross::getReglerTempMin() const {
  double t = -1;
  for (const CEinstellungKurve& k : m_kurven) {
    const double soll = k.getEinstellungZahl();
    t = t < 0 ? soll : std::min(t, soll);
  }
  return t;
}

double vxArmaturThermoDross::getReglerTempMax() const {
  double t = -1;
  for (const CEinstellungKurve& k : m_kurven) t = std::max(t, k.getEinstellungZahl());
  return t;
}

// Takes the first curve, in stored order, whose kv at dTemp reaches the kv asked. Curves for 55,
// 60 and 65 giving 0.2, 0.5 and 0.9 at dTemp answer kv 0.5 with index 1, set temperature 60 and
// nIndex2 = 2. On failure all three outputs are -1.
bool vxArmaturThermoDross::findEinstelltemperatur(double kv, double dTemp, double& dSollTemp, int& nIndex, int& nIndex2,
                                                  bool bNaechste) const {
  dSollTemp = -1;
  nIndex = nIndex2 = -1;
  int taken = -1;
  for (size_t i = 0; i < m_kurven.size() && taken < 0; ++i)
    if (getKv(m_kurven[i], dTemp) >= kv) taken = static_cast<int>(i);
  // When no curve reaches the kv, the one that comes closest from below is taken, the first of
  // equals.
  if (taken < 0 && bNaechste) {
    double best = -1;
    for (size_t i = 0; i < m_kurven.size(); ++i) {
      const double v = getKv(m_kurven[i], dTemp);
      if (v != DBL_MAX && v > best) {
        best = v;
        taken = static_cast<int>(i);
      }
    }
  }
  if (taken < 0) return false;
  nIndex = taken;
  // The following curve, or -1 when the last one was taken.
  nIndex2 = taken + 1 < static_cast<int>(m_kurven.size()) ? taken + 1 : -1;
  dSollTemp = m_kurven[static_cast<size_t>(taken)].getEinstellungZahl();
  return true;
}

// An index outside the curve, such as the -1 of a reference without a setting, gives 0.
double vxArmaturDruckminderer::getdP_bar(int nEinstellung) const {
  if (nEinstellung < 0 || nEinstellung >= m_kurveDruck.getSize()) return 0;
  return m_kurveDruck.getAt(nEinstellung).y;
}

// 0 for a usable curve, -1 without points, -2 for a pressure that is not finite or not positive,
// -3 when pressure or x does not rise strictly. The strict rise makes the last match in
// findEinstellung also the highest pressure not above the one asked.
int vxArmaturDruckminderer::checkDruckkurve() const {
  if (m_kurveDruck.isEmpty()) return -1;
  for (int i = 0; i < m_kurveDruck.getSize(); ++i) {
    const curveNode& p = m_kurveDruck.getAt(i);
    if (!std::isfinite(p.y) || p.y <= 0) return -2;
    if (i > 0 && (p.y <= m_kurveDruck.getAt(i - 1).y || p.x <= m_kurveDruck.getAt(i - 1).x)) return -3;
  }
  return 0;
}

// Gives the last setting whose pressure does not exceed p: with 3, 4 and 5 bar, p = 4.5 gives
// index 1. Below the lowest pressure it is index 0, for p of 0 or less the last setting, and -1
// only for an empty curve.
int vxArmaturDruckminderer::findEinstellung(double p) const {
  const int n = m_kurveDruck.getSize();
  if (n == 0) return -1;
  if (p <= 0) return n - 1;
  // Compared in whole hundredths of a bar, the precision of the search.
  const auto hundredths = [](double bar) { return std::llround(bar * 100.0); };
  // Rounding keeps tiny differences from costing a setting: p = 3.999 becomes 400 hundredths and
  // still matches a point of 4.00 bar.
  int found = 0;
  for (int i = 0; i < n; ++i)
    if (hundredths(m_kurveDruck.getAt(i).y) <= hundredths(p)) found = i;
  return found;
}

}  // namespace vxVDIArmaturen

// ---------------------------------------------------------------- container

int vxArmaturDDR::findSollwert(double requiredPa) const {
  // Searches from the last point back, so the last one that reaches the requirement wins. The
  // points' z times 100 is compared in Pa: with z of 300, 200 and 100, 15000 Pa gives index 1.
  // When none reaches it, index 0 is returned; -1 is kept for an empty curve.
  if (m_kurveDp.isEmpty()) return -1;
  // Both sides are rounded to whole pascals, so that single precision does not decide. A
  // requirement that is not finite counts as 0.
  const double r = std::isfinite(requiredPa) ? std::floor(requiredPa + 0.5) : 0.0;
  for (int i = m_kurveDp.getUpperBound(); i >= 0; --i)
    if (std::floor(m_kurveDp.getAt(i).z * 100.0 + 0.5) >= r) return i;
  return 0;
}

// Linear between the points by rising kv in x, and held at the end values outside them; 0 without
// a curve.
double vxArmaturDDR::getPAbweichung(double kv) const {
  const CKurve& k = m_kurveKvXp;
  if (k.isEmpty()) return 0.0;
  // Written as a negation so that a NaN kv also ends here, with the first value.
  if (!(kv > k.getFirst().x)) return k.getFirst().y;
  for (int i = 1; i < k.getSize(); ++i) {
    const curveNode &a = k.getAt(i - 1), &b = k.getAt(i);
    if (kv <= b.x) return a.y + (b.y - a.y) * (kv - a.x) / (b.x - a.x);
  }
  return k.getLast().y;
}

// Pairs of kvs and DN, built once and shared by all callers. Both values must stay in rising
// order, since waehleKvs takes the first fit from the end as the largest.
const std::vector<KVS_NENNWEITE>& RnArmaturContainer::kvsStandardreihe() {
  static const std::vector<KVS_NENNWEITE> series = {
      {0.4, 15},  {0.63, 15}, {1.0, 15},  {1.6, 15},   {2.5, 15},   {4, 15},     {6.3, 20},
      {10, 25},   {16, 32},   {25, 40},   {40, 50},    {63, 65},    {100, 80},   {160, 100},
      {250, 125}, {400, 150}, {630, 200}, {1000, 250}, {1600, 300}, {2500, 400}, {4000, 500},
  };
  return series;
}

// Picks the largest valve that still gives at least the target pressure loss at Q and is no wider
// than the pipe. Returns an index into the list, 0 when no entry fits and -1 for an empty list.
int RnArmaturContainer::waehleKvs(const std::vector<KVS_NENNWEITE>& list, double Q, double rho, double target,
                                  int pipeDn) {
  if (list.empty()) return -1;
  // The standard series starts at DN 15, so a DN 12 pipe is treated as 15; otherwise each entry
  // would be too wide. A pipeDn of 0 or less sets no limit.
  const int dnLimit = pipeDn > 0 ? std::max(pipeDn, 15) : 0;
  // The test comes before the decrement, so the unsigned index ends cleanly after entry 0.
  for (size_t i = list.size(); i-- > 0;) {
    const KVS_NENNWEITE& e = list[i];
    if (dnLimit > 0 && e.dn > dnLimit) continue;
    // Without a target the first entry within the DN limit is taken: pipeDn 25 on the standard
    // series gives index 7, kvs 10.
    if (target <= 0 || _dpWert(Q, e.kvs, rho) >= target) return static_cast<int>(i);
  }
  return 0;
}

RnArmaturContainer::~RnArmaturContainer() {
  removeAll();
  removeKatalog();
}

// Deletes the preselection, both lists of which own their models. The catalogue stays, and with it
// the valves that references lead to.
void RnArmaturContainer::removeAll() {
  for (auto* m : m_local) delete m;
  for (auto* m : m_global) delete m;
  m_local.clear();
  m_global.clear();
}

// Takes ownership of any non-null m as a local model, also when it returns false later. The
// catalogue gets its own copy unless it already knows the model, because references are resolved
// only there.
bool RnArmaturContainer::append(vxArmaturenModell* m) {
  if (!m) return false;
  addLocal(m);
  if (!m->getKatalogId().IsEmpty() && findKatalogModell(m->getKatalogId())) return true;
  if (m->getKatalogId().IsEmpty()) {
    // The same model appended before keeps its catalogue copy and ids.
    for (const auto* k : m_katalog)
      if (k->getKatalogId().Left(9) == L"VX_MODUL_" && k->getManufacturer() == m->getManufacturer() &&
          k->getModelType() == m->getModelType() && k->getArmaturenTyp() == m->getArmaturenTyp() &&
          k->getArmaturCount() == m->getArmaturCount()) {
        m->setKatalogId(k->getKatalogId());
        // Valve ids are taken over by DN, not by position, so a different order of the valves does
        // no harm.
        for (int i = 0; i < m->getArmaturCount(); ++i)
          for (int j = 0; j < k->getArmaturCount(); ++j)
            if (k->getArmaturAt(j)->getDN() == m->getArmaturAt(i)->getDN())
              m->getArmaturAt(i)->setId(k->getArmaturAt(j)->getId());
        return true;
      }
  }
  if (m->getKatalogId().IsEmpty()) {
    // Takes the lowest free number: with VX_MODUL_1 and VX_MODUL_3 in the catalogue the model
    // becomes VX_MODUL_2.
    for (int n = 1;; ++n) {
      CString id;
      id.Format(L"VX_MODUL_%d", n);
      if (!findKatalogModell(id)) {
        m->setKatalogId(id);
        break;
      }
    }
  }
  // Numbering goes on above the highest id in the catalogue, as a reference names its valve by id
  // alone. With 120 as the highest, three valves get 121 to 123.
  int nextId = 1;
  for (const auto* k : m_katalog)
    for (int i = 0; i < k->getArmaturCount(); ++i) nextId = std::max(nextId, k->getArmaturAt(i)->getId() + 1);
  for (int i = 0; i < m->getArmaturCount(); ++i) m->getArmaturAt(i)->setId(nextId++);
  // Ids are set before this point because the copy is made from the written text. Going through
  // text gives a separate object, so the local list and the catalogue each delete their own.
  const CString key = L"VxModul";
  auto copy = std::make_unique<vxArmaturenModell>();
  if (!copy->readFromString(m->writeToString(key), key)) return false;
  m_katalog.push_back(copy.release());
  return true;
}

// One index over both lists, global models first: with 3 global and 2 local models, index 4 is the
// second local one. Out of range gives null.
vxVDIArmaturen::vxArmaturenModell* RnArmaturContainer::getAtGlobal(int i) const {
  if (i < 0 || i >= getCount()) return nullptr;
  return i < getGlobalCount() ? m_global[static_cast<size_t>(i)] : m_local[static_cast<size_t>(i - getGlobalCount())];
}

// Replaces the preselection, and does so before the node is tested, so a null node leaves it
// empty. Models that cannot be read are dropped without a message.
int RnArmaturContainer::readArmaturesFromNode(const CNode* node, const CString& key) {
  removeAll();
  if (!node) return 0;
  for (const CNode* child = node->FindChild(key); child; child = node->FindChild(key, child)) {
    auto model = std::make_unique<vxVDIArmaturen::vxArmaturenModell>();
    if (model->read(child, false)) addLocal(model.release());
  }
  return getCount();
}

// Valve and model pointers obtained from the catalogue, for instance through getArmatur, are
// invalid after this.
void RnArmaturContainer::removeKatalog() {
  for (auto* m : m_katalog) delete m;
  m_katalog.clear();
}

// Ties each file to the one valve type it may hold; readKatalogDatei refuses others. The order
// also sets the catalogue's order and which of two models with the same id is kept: the one read
// first.
const std::vector<RnArmaturContainer::KatalogDatei>& RnArmaturContainer::kKatalogDateien() {
  static const std::vector<KatalogDatei> files = {
      {AT_FESTWIDERSTAND, L"Absperrarmaturen.txt"},
      {AT_STRANGVENTIL, L"Strangregulierventile.txt"},
      {AT_THERMOSTRANGVENTIL, L"Zirkulationsregulierventile.txt"},
      {AT_RUECKFLUSSVERHINDERER, L"Rueckflussverhinderer.txt"},
      {AT_SYSTEMTRENNER, L"Systemtrenner.txt"},
      {AT_DRUCKMINDERER, L"Druckminderer.txt"},
      {AT_ZAEHLER, L"Wasserzaehler.txt"},
      {AT_VENTURI, L"Venturiduesen.txt"},
      {AT_ENTNAHMEARMATUR, L"Entnahmearmaturen.txt"},
  };
  return files;
}

// Replaces the whole catalogue and returns the number of models taken. A file that cannot be read
// adds 0 and a message, and the remaining files are still read.
int RnArmaturContainer::loadKatalog(const CString& folder, CStringArray* messages) {
  removeKatalog();
  int taken = 0;
  CString base = folder;
  if (!base.IsEmpty() && base.Right(1) != L"\\" && base.Right(1) != L"/") base += L"\\";
  for (const KatalogDatei& f : kKatalogDateien()) taken += readKatalogDatei(base + f.name, f.typ, messages);
  return taken;
}

// Each model has to pass all checks before it enters the catalogue; a refused one is noted and
// freed, and reading goes on with the next. `messages` may be null.
int RnArmaturContainer::readKatalogDatei(const CString& path, enArmaturenTyp typ, CStringArray* messages) {
  auto note = [&](const CString& text) {
    if (messages) messages->Add(L"Armaturenkatalog \"" + path + L"\": " + text);
  };
  std::unique_ptr<CNode> root(TreeItems::ReadFromFile(path, 1));
  if (!root) {
    note(L"nicht lesbar (" + TreeItems::GetLastError() + L")");
    return 0;
  }
  int taken = 0;
  for (const CNode* n = root->FindChild(L"MODELL"); n; n = root->FindChild(L"MODELL", n)) {
    auto m = std::make_unique<vxArmaturenModell>();
    const CString id = n->FindLeaf(L"KATALOG") ? n->FindLeaf(L"KATALOG")->GetRawData() : CString();
    if (!m->read(n, true)) {
      note(m->getFehler() + L"; übergangen");
      continue;
    }
    // findKatalogModell returns the first match, so a second model with the same id could never be
    // found.
    if (id.IsEmpty() || findKatalogModell(id)) {
      note(L"Modell \"" + id + L"\": KATALOG fehlt oder ist doppelt; übergangen");
      continue;
    }
    if (m->getArmaturenTyp() != typ) {
      note(L"Modell \"" + id + L"\": Ventiltyp gehört nicht in diese Datei; übergangen");
      continue;
    }
    // A reference carries only the valve's id, so an id already in the catalogue would lead to the
    // other valve. One such id drops the whole model.
    bool idFrei = true;
    for (int i = 0; i < m->getArmaturCount() && idFrei; ++i) {
      ARMATUR ref;
      ref.nId = m->getArmaturAt(i)->getId();
      if (getArmatur(ref)) {
        CString t;
        t.Format(L"Modell \"%s\", Armatur %d: ID schon vergeben; übergangen", id.GetString(), ref.nId);
        note(t);
        idFrei = false;
      }
    }
    if (!idFrei) continue;
    m->setFileName(path);
    // Ownership passes to the catalogue only here, after the last check.
    m_katalog.push_back(m.release());
    ++taken;
  }
  return taken;
}

// Throws for an index out of range, where getAtGlobal returns null.
vxArmaturenModell* RnArmaturContainer::getKatalogAt(int i) const {
  if (i < 0 || i >= getKatalogCount()) throw std::invalid_argument("catalogue model index");
  return m_katalog[static_cast<size_t>(i)];
}

vxArmaturenModell* RnArmaturContainer::findKatalogModell(const CString& katalogId) const {
  for (auto* m : m_katalog)
    if (m->getKatalogId() == katalogId) return m;
  return nullptr;
}

// ---------------------------------------------------------------- references

vxArmatur* RnArmaturContainer::getArmatur(const ARMATUR& ref) const {
  // Only nId is read; DN, type and setting of the reference play no part. An id of 0 or less means
  // no valve. The search covers the catalogue, not the copies in the preselection.
  if (ref.nId <= 0) return nullptr;
  for (auto* m : m_katalog)
    for (int i = 0; i < m->getArmaturCount(); ++i)
      if (m->getArmaturAt(i)->getId() == ref.nId) return m->getArmaturAt(i);
  return nullptr;
}

vxArmaturenModell* RnArmaturContainer::getArmaturenModell(const ARMATUR& ref) const {
  const vxArmatur* a = getArmatur(ref);
  return a ? a->getModell() : nullptr;
}

// Clears a reference whose valve is not in the catalogue and returns true only then; one that was
// empty already gives false.
bool RnArmaturContainer::dropUnknown(ARMATUR& ref) const {
  if (ref.nId <= 0 || getArmatur(ref)) return false;
  ref.clear();
  return true;
}

// Turns the preselection into the catalogue models it stands for, global ones first, each once. A
// stored model without a counterpart in the catalogue is left out, because the valve ids found
// must be resolvable by getArmatur.
std::vector<vxArmaturenModell*> RnArmaturContainer::globalModelle(int typ) const {
  std::vector<vxArmaturenModell*> out;
  for (const auto* list : {&m_global, &m_local})
    for (const auto* stored : *list) {
      vxArmaturenModell* m = findKatalogModell(stored->getKatalogId());
      if (m && m->getArmaturenTyp() == typ && std::find(out.begin(), out.end(), m) == out.end()) out.push_back(m);
    }
  return out;
}

// The model of the reference as a list of one, so that the local searches can use findIn. An
// unknown reference gives an empty list, on which findIn fails.
std::vector<vxArmaturenModell*> RnArmaturContainer::lokalesModell(const ARMATUR& ref) const {
  if (vxArmaturenModell* m = getArmaturenModell(ref)) return {m};
  return {};
}

// Without `bKatalog` it counts the preselected models as globalModelle sees them, so duplicates
// count once.
int RnArmaturContainer::getCountOf(int typ, bool bKatalog) const {
  if (!bKatalog) return static_cast<int>(globalModelle(typ).size());
  return static_cast<int>(
      std::count_if(m_katalog.begin(), m_katalog.end(), [typ](auto* m) { return m->getArmaturenTyp() == typ; }));
}

// The DNs in the order of the model's valves, not sorted. For an unknown reference the list is
// emptied as well.
bool RnArmaturContainer::getNennweitenFromArmatur(const ARMATUR& ref, std::vector<int>& dns) const {
  dns.clear();
  const vxArmaturenModell* m = getArmaturenModell(ref);
  if (!m) return false;
  for (int i = 0; i < m->getArmaturCount(); ++i) dns.push_back(m->getArmaturAt(i)->getDN());
  return true;
}

CString RnArmaturContainer::getManufacturer(const ARMATUR& ref) const {
  const vxArmaturenModell* m = getArmaturenModell(ref);
  return m ? m->getManufacturer() : CString();
}

CString RnArmaturContainer::getModelType(const ARMATUR& ref) const {
  const vxArmaturenModell* m = getArmaturenModell(ref);
  return m ? m->getModelType() : CString();
}

CString RnArmaturContainer::getAusfuehrung(const ARMATUR& ref, const CString& sSeparator) const {
  const vxArmaturenModell* m = getArmaturenModell(ref);
  return m ? m->getAusfuehrung(sSeparator) : CString();
}

CString RnArmaturContainer::getArtikelNr(const ARMATUR& ref) const {
  const vxArmatur* a = getArmatur(ref);
  return a ? a->getArtikelNr() : CString();
}

// The valve is of this kind itself or contains such a part. In the second case the pointer leads
// into the valve and lives as long as it does; null for other kinds and for null.
const vxArmaturDFR* RnArmaturContainer::getDFR(const vxArmatur* a) {
  if (const auto* d = dynamic_cast<const vxArmaturDFR*>(a)) return d;
  if (const auto* s = dynamic_cast<const vxArmaturSechsWegeRegelarmaturMitDFR*>(a)) return &s->getDFRAnteil();
  return nullptr;
}

// The index is checked against getSettingCount, so both must choose the same curve for each kind.
// A new kind of valve has to be added to both, and to getSettingKv if it has a kv.
CString RnArmaturContainer::getEinstellung(const ARMATUR& ref) const {
  const vxArmatur* a = getArmatur(ref);
  const int i = ref.nEinstellung;
  if (!a || i < 0 || i >= getSettingCount(a)) return CString();
  if (const auto* d = dynamic_cast<const vxArmaturDross*>(a)) return d->m_kurveDross.getAt(i).text;
  if (const auto* t = dynamic_cast<const vxArmaturTHKV*>(a)) return t->m_kurveKv.getAt(i).text;
  if (const auto* f = dynamic_cast<const vxArmaturTHKVDFR*>(a)) return f->m_kurve14.getAt(i).text;
  if (const auto* e = dynamic_cast<const vxArmaturEAV*>(a)) return e->m_kurve14.getAt(i).text;
  if (const vxArmaturDFR* r = getDFR(a)) return r->m_kurveDurchfluss.getAt(i).text;
  return CString();
}

// 0 for null and for kinds without settings, which makes every index out of range for the callers.
int RnArmaturContainer::getSettingCount(const vxArmatur* a) {
  if (const auto* d = dynamic_cast<const vxArmaturDross*>(a)) return d->m_kurveDross.getSize();
  if (const auto* t = dynamic_cast<const vxArmaturTHKV*>(a)) return t->m_kurveKv.getSize();
  if (const auto* f = dynamic_cast<const vxArmaturTHKVDFR*>(a)) return f->m_kurve14.getSize();
  if (const auto* e = dynamic_cast<const vxArmaturEAV*>(a)) return e->m_kurve14.getSize();
  if (const vxArmaturDFR* r = getDFR(a)) return r->m_kurveDurchfluss.getSize();
  return 0;
}

// The kv lies in a different member depending on the kind: y, y1 or y2. Kinds reached through
// getDFR have settings but no kv, so they give -1 as an invalid index does.
double RnArmaturContainer::getSettingKv(const vxArmatur* a, int i) {
  if (!a || i < 0 || i >= getSettingCount(a)) return -1;
  if (const auto* d = dynamic_cast<const vxArmaturDross*>(a)) return d->m_kurveDross.getAt(i).y;
  if (const auto* t = dynamic_cast<const vxArmaturTHKV*>(a)) return t->m_kurveKv.getAt(i).y;
  if (const auto* f = dynamic_cast<const vxArmaturTHKVDFR*>(a)) return f->m_kurve14.getAt(i).y1;
  if (const auto* e = dynamic_cast<const vxArmaturEAV*>(a)) return e->m_kurve14.getAt(i).y2;
  return -1;
}

bool RnArmaturContainer::getKvIst(const ARMATUR& ref, double& kv) const {
  kv = 0;
  const double v = getSettingKv(getArmatur(ref), ref.nEinstellung);
  // Only negative values mean "no kv"; a setting with kv 0 is valid and returns true.
  if (v < 0) return false;
  kv = v;
  return true;
}

// ---------------------------------------------------------------- searches

bool RnArmaturContainer::findIn(const std::vector<vxArmaturenModell*>& models, int typ, ARMATUR& ref, bool bDnFest,
                                const Passt& passt) {
  // Finds the valve with the smallest DN that `passt` accepts, over all models of the type; of
  // equal DNs the first one wins. The predicate also supplies the setting.
  const vxArmatur* best = nullptr;
  int bestSetting = -1;
  for (const vxArmaturenModell* m : models) {
    if (m->getArmaturenTyp() != typ) continue;
    for (int i = 0; i < m->getArmaturCount(); ++i) {
      const vxArmatur* a = m->getArmaturAt(i);
      // A fixed DN must match exactly. Otherwise ref.nDN is the lower limit, and 0 or less sets
      // none: with 15, 20 and 25 on offer, 20 admits 20 and 25.
      const bool dnOk = bDnFest ? a->getDN() == ref.nDN : ref.nDN <= 0 || a->getDN() >= ref.nDN;
      // Valves no smaller than the best so far are skipped before the predicate runs. findThermoIn
      // depends on the predicate being asked only about possible improvements.
      if (!dnOk || (best && a->getDN() >= best->getDN())) continue;
      // Reset for each valve, so a predicate that sets nothing leaves -1, no setting.
      int setting = -1;
      if (!passt(*a, setting)) continue;
      best = a;
      bestSetting = setting;
    }
  }
  // Only id and setting are cleared; the DN asked for stays in the reference.
  if (!best) {
    ref.nId = 0;
    ref.nEinstellung = -1;
    return false;
  }
  ref.nId = best->getId();
  ref.nDN = best->getDN();
  ref.nTyp = typ;
  ref.nEinstellung = bestSetting;
  return true;
}

// Any valve of the type will do, so the smallest DN not below ref.nDN is taken, without a setting.
// nLokal = 0 marks the reference as one from the preselection, even when nothing is found.
bool RnArmaturContainer::findGlobalFestwiderstand(const CString&, int typ, ARMATUR& ref) const {
  ref.nLokal = 0;
  return findIn(globalModelle(typ), typ, ref, false, [](const vxArmatur&, int&) { return true; });
}

bool RnArmaturContainer::isInKvRange(const vxArmatur* valve, double kv) {
  if (!valve) return false;
  const double lo = valve->getKvMin(), hi = valve->getKvMax();
  // The limits belong to the range. A lower limit of -1, a valve without curve points, fails the
  // first test.
  return lo >= 0 && hi >= lo && kv >= lo && kv <= hi;
}

// With settings of kv 0.5, 1.0 and 1.6, a kv of 1.1 gives index 2, the first that reaches it, or
// with `bNaechste` index 1, the nearest. -1 for other kinds of valve or when no setting fits.
int RnArmaturContainer::findEinstellung(const vxArmatur* valve, double kv, bool bNaechste) {
  const auto* d = dynamic_cast<const vxArmaturDross*>(valve);
  if (!d) return -1;
  const CKurve& k = d->m_kurveDross;
  int nearest = -1;
  double nearestD = DBL_MAX;
  for (int i = 0; i < k.getSize(); ++i) {
    if (!bNaechste && k.getAt(i).y >= kv) return i;
    const double dist = std::fabs(k.getAt(i).y - kv);
    if (dist < nearestD) {
      nearestD = dist;
      nearest = i;
    }
  }
  return bNaechste ? nearest : -1;
}

namespace {

constexpr double kGanzOffen = 1e9;  // a kv of at least this asks for the most open setting

}  // namespace

// The tolerance of a millionth absorbs single precision: 0.7 stored as a float is slightly below
// 0.7 and still counts as reaching it.
bool RnArmaturContainer::reaches(double value, double target) { return value >= target - 1e-6 * std::fabs(target); }

namespace {

// The heating rule of the header: kv-set thermostatic bodies and return fittings.
RnArmaturContainer::Passt HzKvPasst(double kv, bool bNaechste) {
  // kv and mode are captured by value, so the predicate can outlive this call. Valves of the
  // THKVDFR kind are refused although they have settings.
  return [kv, bNaechste](const vxArmatur& a, int& setting) {
    if (dynamic_cast<const vxArmaturTHKVDFR*>(&a)) return false;
    const int n = RnArmaturContainer::getSettingCount(&a);
    if (n == 0) return false;
    // The last setting counts as the most open one, so the settings must be stored in opening
    // order.
    if (kv >= kGanzOffen) {
      setting = n - 1;
      return true;
    }
    // Even in nearest mode the most open setting has to reach the kv; a body too small is refused
    // rather than approximated.
    if (!RnArmaturContainer::reaches(RnArmaturContainer::getSettingKv(&a, n - 1), kv)) return false;
    setting = -1;
    double nearest = DBL_MAX;
    // With kvs 0.1, 0.3 and 0.6 a kv of 0.35 gives index 2 as the first that reaches it, and index
    // 1 as the nearest.
    for (int i = 0; i < n; ++i) {
      const double k = RnArmaturContainer::getSettingKv(&a, i);
      if (!bNaechste && RnArmaturContainer::reaches(k, kv)) {
        setting = i;
        break;
      }
      if (bNaechste && std::fabs(k - kv) < nearest) {
        nearest = std::fabs(k - kv);
        setting = i;
      }
    }
    return setting >= 0;
  };
}

bool IsHzKvTyp(int typ) { return typ == AT_THKV || typ == AT_RUECKLAUFVERSCHRAUBUNG || typ == AT_VARIABLER_WIDERSTAND; }

// Chooses the rule by type. Outside the heating types the kv must lie within the valve's range,
// and a valve for which findEinstellung knows no setting is refused.
RnArmaturContainer::Passt KvPasst(double kv, bool bNaechste, int typ) {
  if (IsHzKvTyp(typ)) return HzKvPasst(kv, bNaechste);
  return [kv, bNaechste](const vxArmatur& a, int& setting) {
    if (!RnArmaturContainer::isInKvRange(&a, kv)) return false;
    setting = RnArmaturContainer::findEinstellung(&a, kv, bNaechste);
    return setting >= 0;
  };
}

}  // namespace

bool RnArmaturContainer::findGlobalVariablenWiderstand(double kv, int typ, ARMATUR& ref, bool bNaechste,
                                                       bool bDnFest) const {
  ref.nLokal = 0;
  return findIn(globalModelle(typ), typ, ref, bDnFest, KvPasst(kv, bNaechste, typ));
}

// Stays within the model of the reference and leaves nLokal as it is. The DN is a lower limit, so
// a larger valve of the same model may be taken.
bool RnArmaturContainer::findArmaturenEinstellung(double kv, int typ, bool bNaechste, ARMATUR& ref) const {
  return findIn(lokalesModell(ref), typ, ref, false, KvPasst(kv, bNaechste, typ));
}

// kv is the value to reach and kvMax the most allowed. With `bGrenze` kv is not used.
bool RnArmaturContainer::findGlobalVariablesTHKV(double kv, double kvMax, bool bGrenze, ARMATUR& ref) const {
  ref.nLokal = 0;
  // A kvMax of 1e9 or more means no limit.
  const bool limited = kvMax < kGanzOffen;
  // With the limit the body stays fully open: its most open kv must keep within kvMax.
  const Passt passt = HzKvPasst(bGrenze ? kGanzOffen : kv, false);
  // The captures by reference are sound because findIn calls the predicate only during this call.
  return findIn(globalModelle(AT_THKV), AT_THKV, ref, false, [&](const vxArmatur& a, int& setting) {
    if (!dynamic_cast<const vxArmaturTHKV*>(&a) || !passt(a, setting)) return false;
    // The arguments are swapped on purpose: kvMax has to reach the setting's kv, which means the
    // kv may not exceed it.
    if (bGrenze) return !limited || reaches(kvMax, getSettingKv(&a, setting));
    // kvMax is the largest kv allowed: a setting above it gives way to the most open one within
    // it, or the most closed one when none is within it.
    if (limited && !reaches(kvMax, getSettingKv(&a, setting))) {
      // With kvs 0.1, 0.3 and 0.6, kv 0.5 and kvMax 0.4 the setting first found is index 2; it
      // gives way to index 1. With kvMax 0.05 it stays at index 0.
      setting = 0;
      for (int i = 0; i < getSettingCount(&a); ++i)
        if (reaches(kvMax, getSettingKv(&a, i))) setting = i;
    }
    return true;
  });
}

// Compares the exact class of the valve: unlike the dynamic_cast tests elsewhere, a derived class
// does not match its base.
bool RnArmaturContainer::bHasGlobalTHKVType(const std::type_info& kind) const {
  for (const vxArmaturenModell* m : globalModelle(AT_THKV))
    for (int i = 0; i < m->getArmaturCount(); ++i)
      if (typeid(*m->getArmaturAt(i)) == kind) return true;
  return false;
}

// Created on the first call and shared by the whole process.
TwArmaturContainer& TwArmaturContainer::instance() {
  static TwArmaturContainer container;
  return container;
}

namespace {

// The curve reaches the flow; without points a kvs takes any flow.
bool DecktFluss(const vxArmaturSicherung& s, double Q) {
  if (s.m_kurveDpQ.isEmpty()) return s.getKvs() > 0;
  return Q <= s.getQmax();
}

// The pressure is tested only with `mitDruck`, and a maximum of 0 or less sets no limit. The
// setting is left alone, so the reference found has -1.
RnArmaturContainer::Passt SicherungPasst(double Q, double p, bool mitDruck) {
  return [Q, p, mitDruck](const vxArmatur& a, int&) {
    const auto* s = dynamic_cast<const vxArmaturSicherung*>(&a);
    if (!s || !DecktFluss(*s, Q)) return false;
    return !mitDruck || s->getMaxBetriebsdruck() <= 0 || p <= s->getMaxBetriebsdruck();
  };
}

// The lowest set temperature whose curve gives kv at the temperature.
RnArmaturContainer::Passt ThermoPasst(double kv, double t, double& soll, double& soll2) {
  // soll and soll2 are the caller's variables, which must outlive the predicate. They change with
  // the valves tried, and a refused valve sets soll to -1.
  return [kv, t, &soll, &soll2](const vxArmatur& a, int& setting) {
    const auto* d = dynamic_cast<const vxArmaturThermoDross*>(&a);
    int next = -1;
    if (!d || !d->findEinstelltemperatur(kv, t, soll, setting, next, false)) return false;
    // -1 when the curve taken is the last one and has no successor.
    soll2 = next >= 0 ? d->m_kurven[static_cast<size_t>(next)].getEinstellungZahl() : -1.0;
    return true;
  };
}

}  // namespace

// The valve must pass the flow; no operating pressure is asked.
bool TwArmaturContainer::findGlobalRFV(double Q, ARMATUR& ref, bool bDnFest) const {
  ref.nLokal = 0;
  return findIn(globalModelle(AT_RUECKFLUSSVERHINDERER), AT_RUECKFLUSSVERHINDERER, ref, bDnFest,
                SicherungPasst(Q, 0, false));
}

bool TwArmaturContainer::findLocalRFV(double Q, ARMATUR& ref, bool bDnFest) const {
  return findIn(lokalesModell(ref), AT_RUECKFLUSSVERHINDERER, ref, bDnFest, SicherungPasst(Q, 0, false));
}

// In addition to the flow, the operating pressure p must be within the valve's maximum.
bool TwArmaturContainer::findGlobalTrenner(double Q, double p, ARMATUR& ref, bool bDnFest) const {
  ref.nLokal = 0;
  return findIn(globalModelle(AT_SYSTEMTRENNER), AT_SYSTEMTRENNER, ref, bDnFest, SicherungPasst(Q, p, true));
}

bool TwArmaturContainer::findLocalTrenner(double Q, double p, ARMATUR& ref, bool bDnFest) const {
  return findIn(lokalesModell(ref), AT_SYSTEMTRENNER, ref, bDnFest, SicherungPasst(Q, p, true));
}

namespace {
RnArmaturContainer::Passt VenturiPasst(double Q) {
  // A valve of another kind is refused, even if its model carries this type.
  return [Q](const vxArmatur& a, int&) {
    const auto* v = dynamic_cast<const vxArmaturVenturi*>(&a);
    return v && v->coversFlow(Q);
  };
}
}  // namespace

// `dn` replaces the DN in the reference before the search: the exact DN with `bDnFest`, else the
// lower limit.
bool TwArmaturContainer::findGlobalVenturi(double Q, ARMATUR& ref, int dn, bool bDnFest) const {
  ref.nLokal = 0;
  ref.nDN = dn;
  return findIn(globalModelle(AT_VENTURI), AT_VENTURI, ref, bDnFest, VenturiPasst(Q));
}

bool TwArmaturContainer::findLocalVenturi(double Q, ARMATUR& ref, int dn, bool bDnFest) const {
  const auto models = lokalesModell(ref);
  ref.nDN = dn;
  return findIn(models, AT_VENTURI, ref, bDnFest, VenturiPasst(Q));
}

// Returns the set temperatures of the valve that findIn settles on, next to the reference; both
// are -1 when none fits.
bool TwArmaturContainer::findThermoIn(const std::vector<vxArmaturenModell*>& models, double kv, double dTemp,
                                      double& dSollTemp, double& dSollTemp2, ARMATUR& ref, bool bDnFest) {
  double soll = -1, soll2 = -1;
  // The set temperatures of the smallest valve that fits.
  double bestSoll = -1, bestSoll2 = -1;
  int bestDn = 0;
  auto passt = ThermoPasst(kv, dTemp, soll, soll2);
  // soll alone would not do: a smaller valve tried later and refused would overwrite it with -1.
  // The values are therefore kept at each acceptance, by the same smaller-DN rule as in findIn.
  const bool found = findIn(models, AT_THERMOSTRANGVENTIL, ref, bDnFest, [&](const vxArmatur& a, int& setting) {
    if (!passt(a, setting)) return false;
    if (bestDn == 0 || a.getDN() < bestDn) {
      bestDn = a.getDN();
      bestSoll = soll;
      bestSoll2 = soll2;
    }
    return true;
  });
  dSollTemp = found ? bestSoll : -1;
  dSollTemp2 = found ? bestSoll2 : -1;
  return found;
}

bool TwArmaturContainer::findGlobalThermoDrossel(double kv, double dTemp, double& dSollTemp, double& dSollTemp2,
                                                 ARMATUR& ref, bool bDnFest) const {
  ref.nLokal = 0;
  return findThermoIn(globalModelle(AT_THERMOSTRANGVENTIL), kv, dTemp, dSollTemp, dSollTemp2, ref, bDnFest);
}

// Searches the model of the reference only; the second set temperature is not handed on.
bool TwArmaturContainer::findLocalThermoDrossel(double kv, double dTemp, double& dSollTemp, ARMATUR& ref,
                                                bool bDnFest) const {
  double soll2 = -1;
  return findThermoIn(lokalesModell(ref), kv, dTemp, dSollTemp, soll2, ref, bDnFest);
}

namespace {

// A pressure reducer passes the flow (up to its QMAX, any flow without one)
// and gives the setting for the outlet pressure p.
RnArmaturContainer::Passt DruckmindererPasst(double p, double Q) {
  // A setting is missing only when the valve has no pressure curve. An outlet pressure below the
  // lowest one still accepts the valve, with setting 0.
  return [p, Q](const vxArmatur& a, int& setting) {
    const auto* d = dynamic_cast<const vxArmaturDruckminderer*>(&a);
    if (!d || (d->getQmax() > 0 && Q > d->getQmax())) return false;
    setting = d->findEinstellung(p);
    return setting >= 0;
  };
}

}  // namespace

bool TwArmaturContainer::findGlobalDM(double p, double Q, ARMATUR& ref, bool bDnFest) const {
  ref.nLokal = 0;
  return findIn(globalModelle(AT_DRUCKMINDERER), AT_DRUCKMINDERER, ref, bDnFest, DruckmindererPasst(p, Q));
}

bool TwArmaturContainer::findLocalDM(double p, double Q, ARMATUR& ref, bool bDnFest) const {
  return findIn(lokalesModell(ref), AT_DRUCKMINDERER, ref, bDnFest, DruckmindererPasst(p, Q));
}

namespace {

// A water meter of the range of use asked (0: any) whose nominal flow reaches the flow; at a fixed
// DN the meter of that DN whatever the flow (the check after the sizing tells when it is too small).
RnArmaturContainer::Passt ZaehlerPasst(int einsatzbereich, double Q, bool bDnFest) {
  // For Q = 3, meters with nominal flows 2.5 and 4 leave the second. With a fixed DN the 2.5 is
  // accepted too, and so is a meter without a nominal flow.
  return [einsatzbereich, Q, bDnFest](const vxArmatur& a, int&) {
    const auto* z = dynamic_cast<const vxArmaturZaehler*>(&a);
    return z && (einsatzbereich == 0 || z->getEinsatzbereich() == einsatzbereich) &&
           (bDnFest || (z->getQn() > 0 && Q <= z->getQn()));
  };
}

}  // namespace

bool TwArmaturContainer::findGlobalZaehler(int nEinsatzbereich, double Q, ARMATUR& ref, bool bDnFest) const {
  ref.nLokal = 0;
  return findIn(globalModelle(AT_ZAEHLER), AT_ZAEHLER, ref, bDnFest, ZaehlerPasst(nEinsatzbereich, Q, bDnFest));
}

bool TwArmaturContainer::findLocalZaehler(int, double Q, ARMATUR& ref, bool bDnFest) const {
  // The user's model is kept whatever its range of use: the check after the sizing tells.
  return findIn(lokalesModell(ref), AT_ZAEHLER, ref, bDnFest, ZaehlerPasst(0, Q, bDnFest));
}

// Only references with nLokal set count as local; the global searches set it to 0, and those give
// null here, as does a valve of another kind.
const vxArmaturEA* TwArmaturContainer::findLocalEntnahme(const ARMATUR& ref) const {
  if (ref.nId <= 0 || ref.nLokal == 0) return nullptr;
  return dynamic_cast<const vxArmaturEA*>(getArmatur(ref));
}

// The type of consumer must match exactly. The flow is not looked at, so the smallest DN not below
// ref.nDN decides.
bool TwArmaturContainer::findGlobalEntnahmeArmatur(int verbraucherTyp, ARMATUR& ref) const {
  ref.nLokal = 0;
  return findIn(globalModelle(AT_ENTNAHMEARMATUR), AT_ENTNAHMEARMATUR, ref, false,
                [verbraucherTyp](const vxArmatur& a, int&) {
                  const auto* tap = dynamic_cast<const vxArmaturEA*>(&a);
                  return tap && tap->m_nVerbraucherTyp == verbraucherTyp;
                });
}

// Each entry carries its number as data: the kv for valves set by kv, the set temperature for
// thermostatic ones. `value` is matched against it within a millionth, relative above 1 and
// absolute below; without a match nothing stays selected. Returns the number of entries, 0 for
// other valves.
int TwArmaturContainer::fillEinstellungsCombo(CDblComboBox* combo, const ARMATUR& ref, double value) const {
  if (!combo) return 0;
  // Emptied before the valve is looked up, so an unknown reference leaves no entries of the
  // previous valve.
  combo->ResetContent();
  const vxArmatur* a = getArmatur(ref);
  if (const auto* d = dynamic_cast<const vxArmaturDross*>(a)) {
    // Runs backwards, so the last setting of the curve stands at the top.
    for (int i = d->m_kurveDross.getUpperBound(); i >= 0; --i) {
      const curveNode& p = d->m_kurveDross.getAt(i);
      CString text = p.text;
      text.Trim();
      // A setting without a label is shown by its kv with three decimals, such as 0.63 as 0.630.
      if (text.IsEmpty()) text.Format(L"%.3f", p.y);
      combo->AddString(text, p.y);
    }
  } else if (const auto* t = dynamic_cast<const vxArmaturThermoDross*>(a)) {
    for (const CEinstellungKurve& k : t->m_kurven) {
      CString text;
      text.Format(L"%.1f", k.getEinstellungZahl());
      combo->AddString(text, k.getEinstellungZahl());
    }
  }
  // Curve values are kept in single precision.
  if (combo->SelectValue(value, 1e-6 * std::max(1.0, std::fabs(value))) < 0) combo->SetCurSel(-1);
  return combo->GetCount();
}

// Pumps: their curves and control curves, their text form, the catalogue
// file and the manager that holds an assigned pump.
#include "vdiparts/Pumpe.h"

#include <algorithm>
#include <cmath>

#include <afx/collections.h>
#include <corebase/DataTree.h>
#include <corebase/InstallRoot.h>
#include <corebase/Interpolation.h>

#include "Zahlen.h"

using vxVDIArmaturen::Lese;
using vxVDIArmaturen::Zahl;

namespace {

// Flows in a catalogue file are per hour, while the curves are held per second.
constexpr double kSekundenProStunde = 3600.0;
constexpr double kPaProHpa = 100.0;  // a setpoint of the catalogue in hPa
// Written by write and demanded by read, so texts already stored become unreadable if it changes.
const wchar_t* const kTextRoot = L"PMP";

// An absent leaf and an empty one both give an empty text. Where the difference matters, the
// callers ask FindLeaf first.
CString Text(const CNode* node, const wchar_t* name) {
  const CLeaf* l = node->FindLeaf(name);
  return l ? l->GetRawData() : CString();
}

// An optional number leaf: absent keeps `def`; false for a text that is no number.
bool Zahlfeld(const CNode* node, const wchar_t* name, double& out, double def = 0) {
  out = def;
  const CLeaf* l = node->FindLeaf(name);
  return !l || Lese(l->GetRawData(), out);
}

}  // namespace

// ---------------------------------------------------------------- curves

double vxPumpenKennlinie::getQAt(int i) const {
  return i >= 0 && i < getSize() ? m_punkte[static_cast<size_t>(i)].first : DBL_MAX;
}

double vxPumpenKennlinie::getHAt(int i) const {
  return i >= 0 && i < getSize() ? m_punkte[static_cast<size_t>(i)].second : DBL_MAX;
}

// A curve with fewer than two points leaves f empty, which getWert then answers with kUndefiniert
// and getQmin and getQmax with DBL_MAX.
void vxPumpenKennlinie::getFunktion(CLinearInterpolation& f) const {
  f.RemoveAll();
  if (getSize() < 2) return;
  for (const auto& [q, h] : m_punkte) f.Add(q, h);
}

// Never extrapolates: a Q outside the first and last flow, or one that is not finite, gives
// kUndefiniert. Callers have to compare with that value before using the result as a head.
double vxPumpenKennlinie::getWert(const CLinearInterpolation& f, double Q) {
  const int n = f.getSize();
  if (n < 1 || !std::isfinite(Q) || Q < f.GetX(0) || Q > f.GetX(n - 1)) return kUndefiniert;
  for (int i = 0; i < n; ++i) {
    if (f.GetX(i) < Q) continue;
    // Q lies on point i or between i - 1 and i.
    if (f.GetYAt(i) >= kUndefiniert) return kUndefiniert;
    // Interpolating between a real head and the marker would give a number below the marker that
    // looks like a head. With flows 0, 1, 2 and an undefined head at 1, a Q of 1.5 is undefined,
    // while a Q of exactly 2 depends on its own point alone.
    if (f.GetX(i) > Q && i > 0 && f.GetYAt(i - 1) >= kUndefiniert) return kUndefiniert;
    break;
  }
  const double y = f.GetY(Q, false);
  return std::isfinite(y) ? y : kUndefiniert;
}

double vxPumpenKennlinie::getQmin(const CLinearInterpolation& f) { return f.IsEmpty() ? DBL_MAX : f.GetX(0); }

double vxPumpenKennlinie::getQmax(const CLinearInterpolation& f) {
  return f.IsEmpty() ? DBL_MAX : f.GetX(f.getSize() - 1);
}

// ---------------------------------------------------------------- pump

bool vxPumpe::getStatischeKennlinie(int index, CLinearInterpolation& c) const {
  // Only a bad index gives false. A step whose curve has too few points gives true and an empty c.
  c.RemoveAll();
  if (index < 0 || index >= getStufen()) return false;
  m_kennlinien[static_cast<size_t>(index)].getFunktion(c);
  return true;
}

// Builds the control curve in c1: the setpoint line up to Qs, then the highest curve down to its
// end. c2 is only cleared. Each false return comes before the first point is added, so c1 is empty
// then. dSollwert is in pascals.
bool vxPumpe::getRegelkennlinie(double dSollwert, int nAuswahl, CLinearInterpolation& c1, CLinearInterpolation& c2,
                                int) const {
  c1.RemoveAll();
  c2.RemoveAll();
  if (m_kennlinien.empty() || !(dSollwert > 0)) return false;
  // Setpoints compared in whole pascals.
  if (m_dSollMax > 0 && std::llround(dSollwert) > std::llround(m_dSollMax * kPaProHpa)) return false;
  // The last curve is taken as the highest one, so the order of the curves in the file matters.
  const vxPumpenKennlinie& max = m_kennlinien.back();
  const int n = max.getSize();
  // A setpoint above the head at the first flow can't be held anywhere on the curve.
  if (n < 2 || max.getHAt(0) >= vxPumpenKennlinie::kUndefiniert || dSollwert > max.getHAt(0)) return false;
  // Qs: where the highest curve falls to the setpoint (its last flow when it stays above).
  double qs = max.getQmax();
  int nach = n;  // first point beyond Qs
  for (int i = 1; i < n; ++i) {
    const double h0 = max.getHAt(i - 1), h1 = max.getHAt(i);
    if (h1 >= vxPumpenKennlinie::kUndefiniert) return false;
    if (h1 > dSollwert) continue;
    const double q0 = max.getQAt(i - 1), q1 = max.getQAt(i);
    // For points (0, 50000), (2, 40000), (4, 20000) and a setpoint of 30000, Qs is 2 + 2 * 10000 /
    // 20000 = 3. Equal heads can only occur here when the curve starts flat at the setpoint;
    // taking q0 avoids dividing zero by zero.
    qs = h0 == h1 ? q0 : q0 + (q1 - q0) * (h0 - dSollwert) / (h0 - h1);
    nach = i;
    break;
  }
  // The sloping line needs both a pump with RG_DPV and a selection of 0; otherwise the line is
  // constant.
  const bool variabel = nAuswahl == 0 && m_nRegelung == RG_DPV;
  const double q0 = max.getQmin();
  // The sloping line runs from half the setpoint at zero flow to the full one at Qs. With a
  // setpoint of 30000, Qs 3 and a first flow of 1 it starts at 15000 + 15000 / 3 = 20000.
  c1.Add(q0, variabel ? dSollwert / 2.0 + dSollwert / 2.0 * (qs > 0 ? q0 / qs : 0.0) : dSollwert);
  // When the curve meets the setpoint at its first flow, a second point would repeat that flow.
  if (qs > q0) c1.Add(qs, dSollwert);
  // Continues along the highest curve. A point lying exactly on Qs is left out, as it was just
  // added; if the curve never falls to the setpoint, nach is n and nothing follows.
  for (int i = nach; i < n; ++i)
    if (max.getQAt(i) > qs) c1.Add(max.getQAt(i), max.getHAt(i));
  return true;
}

// The point is reached when it lies on or below a usable curve. A flow outside a curve counts as
// not reached by it.
bool vxPumpe::erreicht(const Netzpunkt& p) const {
  CLinearInterpolation f;
  // A pump with steps may run on any of its curves, so all are tried; for the other kinds the last
  // curve alone decides.
  const size_t first = m_nRegelung == RG_STUFEN ? 0 : (m_kennlinien.empty() ? 0 : m_kennlinien.size() - 1);
  for (size_t i = first; i < m_kennlinien.size(); ++i) {
    m_kennlinien[i].getFunktion(f);
    const double h = vxPumpenKennlinie::getWert(f, p.dQ);
    if (h < vxPumpenKennlinie::kUndefiniert && h >= p.dH) return true;
  }
  return false;
}

// Checks everything into local variables and assigns only at the end, so a failed read changes
// nothing but the error text. bSI tells the units of the curve points: true for the text form,
// false for a catalogue file.
bool vxPumpe::read(const CNode* node, bool bSI) {
  m_sFehler.Empty();
  auto fail = [this](const CString& t) {
    m_sFehler = t;
    return false;
  };
  if (!node) return fail(L"keine Daten");
  const CString name = Text(node, L"NAME");
  if (name.IsEmpty()) return fail(L"Pumpe ohne NAME");
  const CString wo = L"Pumpe \"" + name + L"\": ";
  double regelung = 0, sollMin = 0, sollMax = 0, dn = 0, pn = 0, tmin = 0, tmax = 0, tkurz = 0, einsatz = 0;
  const std::pair<const wchar_t*, double*> felder[] = {
      {L"REGELUNG", &regelung}, {L"SOLLMIN", &sollMin}, {L"SOLLMAX", &sollMax}, {L"DN", &dn},          {L"PN", &pn},
      {L"TMIN", &tmin},         {L"TMAX", &tmax},       {L"TKURZ", &tkurz},     {L"EINSATZ", &einsatz}};
  // An absent number counts as 0, but a text that is no number rejects the pump.
  for (const auto& [feld, wert] : felder)
    if (!Zahlfeld(node, feld, *wert)) return fail(wo + feld + L" \"" + Text(node, feld) + L"\" ist keine Zahl");
  // Only whole values from RG_STUFEN to RG_DPV pass, which makes the later cast to int exact.
  if (regelung != std::floor(regelung) || regelung < static_cast<double>(RG_STUFEN) ||
      regelung > static_cast<double>(RG_DPV))
    return fail(wo + L"REGELUNG \"" + Text(node, L"REGELUNG") + L"\" ist keine Regelungsart von 0 bis 3");
  if (dn < 0 || dn > 10000 || dn != std::floor(dn)) return fail(wo + L"DN \"" + Text(node, L"DN") + L"\"");
  unsigned bereich = 0;
  if (node->FindLeaf(L"EINSATZ") && !vxNumber::ToInteger(einsatz, bereich))
    return fail(wo + L"EINSATZ \"" + Text(node, L"EINSATZ") + L"\" ist keine ganze Zahl von 0 bis 4294967295");
  // A catalogue flow of 3.6 per hour becomes 0.001 per second, and heads in metres become pascals.
  // Only curve points are converted; setpoints stay in hPa in both forms.
  const double qFaktor = bSI ? 1.0 : 1.0 / kSekundenProStunde;
  const double hFaktor = bSI ? 1.0 : vxPumpenKennlinie::kPaProMeter;
  std::vector<vxPumpenKennlinie> kennlinien;
  for (const CNode* k = node->FindChild(L"KENNLINIE"); k; k = node->FindChild(L"KENNLINIE", k)) {
    vxPumpenKennlinie kl;
    kl.setName(Text(k, L"NAME"));
    int nr = 0;
    // Starting at -1 lets the first point have a flow of 0.
    double vorher = -1;  // the previous point's flow as written
    for (const CLeaf* l = k->FindLeaf(L"P"); l; l = k->FindLeaf(L"P", l)) {
      ++nr;
      double q = 0, h = 0;
      // Flows must rise strictly, because getWert looks for the first point not below Q and
      // interpolates between neighbours. A repeated flow therefore rejects the whole pump, not
      // just the point.
      if (l->GetValueCount() != 2 || !Lese(l->GetValue(1), q) || !Lese(l->GetValue(2), h) || q < 0 || q <= vorher) {
        CString t;
        t.Format(L"Kennlinie \"%s\", Punkt %d \"%s\": keine Zahl, negativ oder nicht steigend",
                 kl.getName().GetString(), nr, l->GetRawData().GetString());
        return fail(wo + t);
      }
      vorher = q;
      // The marker for an undefined head is no length, so it is carried over without the factor.
      kl.addPunkt(q * qFaktor, h >= vxPumpenKennlinie::kUndefiniert ? h : h * hFaktor);
    }
    kennlinien.push_back(kl);
  }
  // From here on nothing can be refused any more, and the checked values replace the old ones.
  m_sName = name;
  m_sBestellNr = Text(node, L"BESTELLNR");
  m_sRegelungTyp = Text(node, L"REGELUNGTYP");
  m_sSpannung = Text(node, L"SPANNUNG");
  m_sTyp = Text(node, L"TYP");
  m_bDezentral = Text(node, L"DEZENTRAL") == L"1";
  m_nRegelung = static_cast<int>(regelung);  // a whole number of 0 to 3, checked above
  m_dSollMin = sollMin;
  m_dSollMax = sollMax;
  m_nDN = static_cast<int>(dn);
  m_dPN = pn;
  m_dTmin = tmin;
  m_dTmax = tmax;
  m_dTkurz = tkurz;
  // The text form carries manufacturer and series; a catalogue file sets them from its nodes.
  if (node->FindLeaf(L"HERSTELLER")) m_hersteller.setName(Text(node, L"HERSTELLER"));
  if (node->FindLeaf(L"HERSTELLERID")) m_hersteller.setID(Text(node, L"HERSTELLERID"));
  if (node->FindLeaf(L"SERIE")) m_serie.setName(Text(node, L"SERIE"));
  if (node->FindLeaf(L"EINSATZ")) m_serie.setEinsatzbereich(bereich);
  // Replaces the former curves as a whole. A node without KENNLINIE leaves the pump with none,
  // which is no error here.
  m_kennlinien.swap(kennlinien);
  return true;
}

// The counterpart of read with bSI true: flows and heads are written as held, without converting
// back. TYP and DEZENTRAL are left out when not set, which read takes as empty and false.
void vxPumpe::write(CNode* node, bool bMitKennlinien) const {
  node->AddLeaf(L"NAME", m_sName);
  node->AddLeaf(L"HERSTELLER", m_hersteller.getName());
  node->AddLeaf(L"HERSTELLERID", m_hersteller.getID());
  node->AddLeaf(L"SERIE", m_serie.getName());
  node->AddLeaf(L"EINSATZ", Zahl(m_serie.getEinsatzbereich()));
  node->AddLeaf(L"BESTELLNR", m_sBestellNr);
  node->AddLeaf(L"REGELUNG", m_nRegelung);
  node->AddLeaf(L"REGELUNGTYP", m_sRegelungTyp);
  const std::pair<const wchar_t*, double> zahlen[] = {
      {L"SOLLMIN", m_dSollMin}, {L"SOLLMAX", m_dSollMax}, {L"DN", static_cast<double>(m_nDN)},
      {L"PN", m_dPN},           {L"TMIN", m_dTmin},       {L"TMAX", m_dTmax},
      {L"TKURZ", m_dTkurz}};
  for (const auto& [name, wert] : zahlen) node->AddLeaf(name, Zahl(wert));
  node->AddLeaf(L"SPANNUNG", m_sSpannung);
  if (!m_sTyp.IsEmpty()) node->AddLeaf(L"TYP", m_sTyp);
  if (m_bDezentral) node->AddLeaf(L"DEZENTRAL", L"1");
  // Such a text can still be read, but the pump then has no curves, so erreicht and
  // getRegelkennlinie give false.
  if (!bMitKennlinien) return;
  for (const vxPumpenKennlinie& k : m_kennlinien) {
    CNode* n = node->AddChild(L"KENNLINIE");
    n->AddLeaf(L"NAME", k.getName());
    for (int i = 0; i < k.getSize(); ++i) {
      CLeaf* l = n->AddLeaf(L"P", L"");
      l->SetValue(1, Zahl(k.getQAt(i)));
      l->SetValue(2, Zahl(k.getHAt(i)));
    }
  }
}

// ---------------------------------------------------------------- manager

vxPumpenManager::vxPumpenManager(const vxPumpenManager& o)
    : m_pumpe(o.m_pumpe ? std::make_unique<vxPumpe>(*o.m_pumpe) : nullptr), m_sKatalog(o.m_sKatalog) {}

// Like the copy constructor, makes a pump of its own so that the two managers don't share one. The
// loaded catalogue is not copied.
vxPumpenManager& vxPumpenManager::operator=(const vxPumpenManager& o) {
  if (this != &o) {
    m_pumpe = o.m_pumpe ? std::make_unique<vxPumpe>(*o.m_pumpe) : nullptr;
    m_sKatalog = o.m_sKatalog;
  }
  return *this;
}

// Without a pump the text is empty, and read refuses an empty text.
CString vxPumpenManager::write(bool bMitKennlinien) const {
  if (!m_pumpe) return CString();
  CNode root(kTextRoot);
  root.AddLeaf(L"KATALOG", m_sKatalog);
  m_pumpe->write(root.AddChild(L"PUMPE"), bMitKennlinien);
  CString text;
  root.WriteToString(text, false, false, false);
  return text;
}

// The old pump is dropped first, so after any failure the manager holds no pump and m_sFehler
// tells why. An empty sKatalog accepts data of any catalogue.
bool vxPumpenManager::read(const CString& text, const CString& sKatalog) {
  m_pumpe.reset();
  m_sFehler.Empty();
  auto fail = [this](const CString& t) {
    m_sFehler = t;
    return false;
  };
  if (text.IsEmpty()) return fail(L"keine Pumpendaten");
  if (text.GetLength() > kMaxTextLaenge) return fail(L"Pumpendaten zu lang");
  std::unique_ptr<CNode> root(TreeItems::ReadFromString(text, 1));
  if (!root || root->GetName() != kTextRoot) return fail(L"keine Pumpendaten (unbekanntes Format)");
  const CString katalog = Text(root.get(), L"KATALOG");
  if (!sKatalog.IsEmpty() && katalog.CompareNoCase(sKatalog) != 0)
    return fail(L"Pumpendaten des Katalogs \"" + katalog + L"\"");
  auto p = std::make_unique<vxPumpe>();
  // A missing PUMPE node arrives in read as a null pointer and is reported there. The new pump is
  // taken over only after it was read completely.
  if (!p->read(root->FindChild(L"PUMPE"), true)) return fail(p->getFehler());
  m_pumpe = std::move(p);
  m_sKatalog = katalog;
  return true;
}

namespace {
vxPumpenManager* gInstance = nullptr;  // the shared manager of the selections
}  // namespace

// Created on first use and kept until removeInstance; callers must not delete it.
vxPumpenManager* vxPumpenManager::instance() {
  if (!gInstance) gInstance = new vxPumpenManager;
  return gInstance;
}

// Pointers from an earlier instance() are invalid afterwards. Resetting gInstance lets the next
// call build a new, empty manager and makes a second removal harmless.
void vxPumpenManager::removeInstance() {
  delete gInstance;
  gInstance = nullptr;
}

// The key is both the file name and the catalogue name that write puts into the text. It is set
// even when no pump could be read.
int vxPumpenManager::readAllPumpData(const CString& key, CStringArray* messages) {
  const int n = readKatalogDatei(vxInstall::GetInstallRoot() + L"Support\\Pumpen\\" + key + L".txt", messages);
  m_sKatalog = key;
  return n;
}

// Clears the catalogue first, so pointers from getKatalogAt and findKatalogPumpe end here, even if
// the new file can't be read. Faulty entries are reported and skipped, and the count covers only
// pumps taken.
int vxPumpenManager::readKatalogDatei(const CString& path, CStringArray* messages) {
  m_katalog.clear();
  auto note = [&](const CString& text) {
    if (messages) messages->Add(L"Pumpenkatalog \"" + path + L"\": " + text);
  };
  std::unique_ptr<CNode> root(TreeItems::ReadFromFile(path, 1));
  if (!root) {
    note(L"nicht lesbar (" + TreeItems::GetLastError() + L")");
    return 0;
  }
  for (const CNode* h = root->FindChild(L"HERSTELLER"); h; h = root->FindChild(L"HERSTELLER", h)) {
    vxPumpenHersteller hersteller;
    hersteller.setName(Text(h, L"NAME"));
    hersteller.setID(Text(h, L"ID"));
    for (const CNode* s = h->FindChild(L"SERIE"); s; s = h->FindChild(L"SERIE", s)) {
      vxPumpenSerie serie;
      serie.setName(Text(s, L"NAME"));
      unsigned einsatz = 0;
      if (s->FindLeaf(L"EINSATZ") && !vxVDIArmaturen::LeseGanz(Text(s, L"EINSATZ"), einsatz)) {
        note(L"Serie \"" + serie.getName() + L"\": EINSATZ \"" + Text(s, L"EINSATZ") +
             L"\" ist keine ganze Zahl von 0 bis 4294967295; übergangen");
        // Leaves out the series with all its pumps, since they would take over its range of use.
        continue;
      }
      serie.setEinsatzbereich(einsatz);
      for (const CNode* n = s->FindChild(L"PUMPE"); n; n = s->FindChild(L"PUMPE", n)) {
        auto p = std::make_unique<vxPumpe>();
        if (!p->read(n, false)) {
          note(p->getFehler() + L"; übergangen");
          continue;
        }
        // Set after read, so the enclosing nodes win over any such leaves in the pump itself. The
        // duplicate test below also needs the manufacturer.
        p->getPumpenHersteller() = hersteller;
        p->getSerie() = serie;
        // The series plays no part: the same name under the same manufacturer is a duplicate even
        // in another series, and the first one stays.
        if (findKatalogPumpe(hersteller.getName(), p->getName())) {
          note(L"Pumpe \"" + p->getName() + L"\" doppelt; übergangen");
          continue;
        }
        m_katalog.push_back(std::move(p));
      }
    }
  }
  return getKatalogCount();
}

// The catalogue keeps ownership, and an index out of range gives a null pointer.
const vxPumpe* vxPumpenManager::getKatalogAt(int i) const {
  return i >= 0 && i < getKatalogCount() ? m_katalog[static_cast<size_t>(i)].get() : nullptr;
}

const vxPumpe* vxPumpenManager::findKatalogPumpe(const CString& hersteller, const CString& name) const {
  for (const auto& p : m_katalog)
    if (p->getHersteller() == hersteller && p->getName() == name) return p.get();
  return nullptr;
}

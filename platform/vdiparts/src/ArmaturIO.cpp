// Valves and valve models read from and written to data trees: fields,
// curves by kind, and the checks that refuse faulty catalogue data.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <initializer_list>
#include <memory>
#include <set>
#include <string>

#include <afx/tchar.h>
#include <corebase/DataTree.h>

#include "Zahlen.h"
#include "vdiparts/ArmaturContainer.h"

namespace vxVDIArmaturen {

namespace {

// Translates valves and valve models to and from trees of named nodes and leaves, refusing faulty
// data with a German message that names the spot. A model's read creates one valve object per
// ARMATUR node; the valve's read takes the common fields and then hands the same node to readKind
// for what its kind adds. Writing mirrors this path through write and writeKind. The helpers in
// the unnamed namespace hold the shared rules for numbers and curves, and error texts gain their
// prefix on the way up.
CString Text(const CNode* node, const wchar_t* name) {
  const CLeaf* l = node->FindLeaf(name);
  return l ? l->GetRawData() : CString();
}

// Point order a kind's curve must keep: x strictly rising (+1), falling
// (-1) or free (0); y not falling (+1), not rising (-1) or free (0).
struct Ordnung {
  int x;
  int y;
};

void SchreibeKurve(CNode* parent, const wchar_t* name, const CKurve& k, const CString* einstellung = nullptr) {
  // An empty curve leaves no node behind, unless it carries a setting: then the node is written
  // for the setting's sake.
  if (k.isEmpty() && !einstellung) return;
  CNode* n = parent->AddChild(name);
  if (einstellung) n->AddLeaf(L"EINSTELLUNG", *einstellung);
  if (!k.getUnitX().IsEmpty()) n->AddLeaf(L"EINHEIT_X", k.getUnitX());
  if (!k.getUnitX2().IsEmpty()) n->AddLeaf(L"EINHEIT_X2", k.getUnitX2());
  if (!k.getUnitY().IsEmpty()) n->AddLeaf(L"EINHEIT_Y", k.getUnitY());
  for (int i = 0; i < k.getSize(); ++i) {
    const curveNode& p = k.getAt(i);
    CString v = Zahl(p.x) + L":" + Zahl(p.y);
    // Values are told apart by position, so a text in fourth place needs a third value even if z
    // is 0. The point 2, 0.5 without text has two values; with a text it has x, y, 0 and the text.
    if (p.z != 0 || !p.text.IsEmpty()) v += L":" + Zahl(p.z);
    CLeaf* l = n->AddLeaf(L"P", v);
    if (!p.text.IsEmpty()) l->SetValue(4, p.text);
  }
}

// Points "x:y[:z[:text]]"; every value finite and not negative, in the
// kind's order. An error names the point.
bool LeseKurve(const CNode* n, CKurve& k, Ordnung ord, CString& fehler) {
  // Emptied at the start, so points of an earlier read never mix with new ones. After an error the
  // curve still holds the points before the faulty one, and callers must give up on it.
  k.removeData();
  k.setUnitX(Text(n, L"EINHEIT_X"));
  k.setUnitX2(Text(n, L"EINHEIT_X2"));
  k.setUnitY(Text(n, L"EINHEIT_Y"));
  int nr = 0;
  // Passing the previous leaf continues the search behind it, which yields the points in file
  // order.
  for (const CLeaf* l = n->FindLeaf(L"P"); l; l = n->FindLeaf(L"P", l)) {
    ++nr;
    const CString raw = l->GetRawData();
    double x = 0, y = 0, z = 0;
    const int count = l->GetValueCount();
    // The third value is checked only if present, otherwise z stays 0. The float check belongs
    // here because the points are stored as float further down.
    if (count < 2 || !Lese(l->GetValue(1), x) || !Lese(l->GetValue(2), y) || (count > 2 && !Lese(l->GetValue(3), z)) ||
        x < 0 || y < 0 || z < 0 || !PasstInFloat(x) || !PasstInFloat(y) || !PasstInFloat(z)) {
      fehler.Format(L"Kurve %s, Punkt %d \"%s\": keine Zahl, nicht endlich, negativ oder zu groß",
                    n->GetName().GetString(), nr, raw.GetString());
      return false;
    }
    const CString text = l->GetValue(4);
    // The first point has no predecessor and is free. With the order {+1, -1}, the point 50:2 may
    // be followed by 55:1 but not by 55:3 or 45:1.
    if (!k.isEmpty()) {
      const curveNode& prev = k.getLast();
      const bool xOk = ord.x == 0 || (ord.x > 0 ? x > prev.x : x < prev.x);
      const bool yOk = ord.y == 0 || (ord.y > 0 ? y >= prev.y : y <= prev.y);
      if (!xOk || !yOk) {
        fehler.Format(L"Kurve %s, Punkt %d \"%s\": nicht in der Reihenfolge der Kurve", n->GetName().GetString(), nr,
                      raw.GetString());
        return false;
      }
    }
    k.add(curveNode(static_cast<float>(x), text, static_cast<float>(y), static_cast<float>(z)));
  }
  // A node without any points also counts as success; callers that need a curve test isEmpty
  // themselves.
  return true;
}

// The leaves of the table that are there, each a number from 0 on; every value is 0 first, and an
// absent leaf leaves it so. False at the first leaf that is no such number, the error naming it.
bool LeseNichtNegativ(const CNode* node, std::initializer_list<std::pair<const wchar_t*, double*>> felder,
                      CString& fehler) {
  // Zeroing is a loop of its own: if reading stops at a faulty leaf, the fields behind it are
  // already 0 instead of keeping values from an earlier read.
  for (const auto& [name, wert] : felder) *wert = 0;
  for (const auto& [name, wert] : felder) {
    const CLeaf* l = node->FindLeaf(name);
    if (!l) continue;
    // The number is parsed straight into the target, so after a failure that target can hold the
    // refused value.
    if (!Lese(l->GetRawData(), *wert) || *wert < 0) {
      fehler = CString(name) + L" \"" + l->GetRawData() + L"\" ist keine Zahl von 0 an";
      return false;
    }
  }
  return true;
}

// Points "x:y1:y2:y3:y4[:text]" of a four-value curve; x strictly rising, every value finite and
// not negative; y4 strictly falling when `y4Faellt`. An error names the point.
bool LeseKurve14(const CNode* n, CKurve14& k, bool y4Faellt, CString& fehler) {
  k.removeData();
  int nr = 0;
  for (const CLeaf* l = n->FindLeaf(L"P"); l; l = n->FindLeaf(L"P", l)) {
    ++nr;
    double v[5] = {};
    bool ok = l->GetValueCount() >= 5;
    // Leaf values count from 1, hence i + 1. The loop ends at the first bad value, as ok is part
    // of its condition.
    for (int i = 0; ok && i < 5; ++i) ok = Lese(l->GetValue(i + 1), v[i]) && v[i] >= 0 && PasstInFloat(v[i]);
    // The order is tested against the last stored point, which needs the curve to have one. With
    // y4Faellt set, a y4 of 3 may follow 4, but 4 may not follow 4.
    if (ok && !k.isEmpty()) ok = v[0] > k.getLast().x && (!y4Faellt || v[4] < k.getLast().y4);
    if (!ok) {
      fehler.Format(L"Kurve %s, Punkt %d \"%s\": keine 5 Zahlen von 0 an oder nicht in der Reihenfolge der Kurve",
                    n->GetName().GetString(), nr, l->GetRawData().GetString());
      return false;
    }
    curveNode14 p;
    p.x = static_cast<float>(v[0]);
    p.y1 = static_cast<float>(v[1]);
    p.y2 = static_cast<float>(v[2]);
    p.y3 = static_cast<float>(v[3]);
    p.y4 = static_cast<float>(v[4]);
    // Position 6, behind the five numbers.
    p.text = l->GetValue(6);
    k.add(p);
  }
  // Unlike LeseKurve, this reader treats a curve without points as an error, so its callers need
  // no test of their own.
  if (k.isEmpty()) {
    fehler = n->GetName() + L" ohne Punkte";
    return false;
  }
  return true;
}

void SchreibeKurve14(CNode* parent, const wchar_t* name, const CKurve14& k) {
  CNode* n = parent->AddChild(name);
  for (int i = 0; i < k.getSize(); ++i) {
    const curveNode14& p = k.getAt(i);
    CLeaf* l =
        n->AddLeaf(L"P", Zahl(p.x) + L":" + Zahl(p.y1) + L":" + Zahl(p.y2) + L":" + Zahl(p.y3) + L":" + Zahl(p.y4));
    if (!p.text.IsEmpty()) l->SetValue(6, p.text);
  }
}

// An optional number of 0 or more ("XP"); absent keeps the default given.
bool LeseXp(const CNode* node, double& xp, double fehlt, CString& fehler) {
  // The default is set before the leaf is looked up, so it also replaces a value from an earlier
  // read.
  xp = fehlt;
  const CLeaf* l = node->FindLeaf(L"XP");
  if (!l) return true;
  if (!Lese(l->GetRawData(), xp) || xp < 0) {
    fehler = L"XP \"" + l->GetRawData() + L"\" ist keine Zahl von 0 an";
    return false;
  }
  return true;
}

// For curves where only x has to rise and y may go either way.
const Ordnung kAllgemein{+1, 0};
const Ordnung kEinstellung{+1, +1};         // setting up, kv up
const Ordnung kSollTemp{+1, -1};            // temperature up, kv down
const Ordnung kDpQ{-1, -1};                 // loss down, flow down
const Ordnung kEinstellungFallend{+1, -1};  // setting up, flow down
const Ordnung kFrei{0, 0};                  // any order (sorted by the kind)

}  // namespace

// ---------------------------------------------------------------- valve

bool vxArmatur::read(const CNode* node) {
  // Fields are filled while reading, so a false return leaves the valve partly changed. The
  // model's read therefore works on fresh objects and drops them on failure.
  m_sFehler.Empty();
  if (!node) return fehler(L"keine Daten");
  int id = 0, dn = 0;
  if (!LeseGanz(Text(node, L"ID"), id, 1))
    return fehler(L"ID \"" + Text(node, L"ID") + L"\" ist keine positive ganze Zahl");
  m_nId = id;
  CString name;
  // From here on messages carry the valve's number; before this point the number itself was in
  // doubt.
  name.Format(L"Armatur %d: ", m_nId);
  // Accepts 1 to 10000; a missing leaf gives an empty text and ends in the same message.
  if (!LeseGanz(Text(node, L"DN"), dn, 1, 10000))
    return fehler(name + L"DN \"" + Text(node, L"DN") + L"\" ist keine positive ganze Zahl");
  m_nDN = dn;
  m_sAusfuehrung = Text(node, L"AUSFUEHRUNG");
  m_sArtikelNr = Text(node, L"ARTIKELNR");
  m_sDatanorm = Text(node, L"DATANORM");
  m_sStLB = Text(node, L"STLB");
  m_sEAN = Text(node, L"EAN");
  CString f;
  if (!LeseNichtNegativ(node,
                        {{L"TMAX", &m_dMaxTemp},
                         {L"PMAX", &m_dMaxDruck},
                         {L"DPMAX", &m_dMaxDp},
                         {L"KVS", &m_dKvs},
                         {L"ZETA", &m_dZeta},
                         {L"SCHLIESSDRUCK", &m_dSchliessdruck}},
                        f))
    return fehler(name + f);
  // The connection and accessory lists are emptied first, since the loops only append.
  m_anschluesse.clear();
  // The middle value goes through _wtoi, so text that is no number becomes 0 rather than an error.
  for (const CLeaf* l = node->FindLeaf(L"ANSCHLUSS"); l; l = node->FindLeaf(L"ANSCHLUSS", l))
    m_anschluesse.push_back({l->GetValue(1), _wtoi(l->GetValue(2)), l->GetValue(3)});
  m_zubehoer.clear();
  for (const CLeaf* l = node->FindLeaf(L"ZUBEHOER"); l; l = node->FindLeaf(L"ZUBEHOER", l)) {
    // Quantity, kind and flag follow article number and text; missing ones keep 1, 0 and 0.
    vxArmaturZubehoer z{l->GetValue(1), l->GetValue(2)};
    double menge = 1;
    // An empty quantity keeps the 1 set above, while one that is present must be a number from 0
    // on that fits into a float. An explicit 0 is accepted.
    if (!l->GetValue(3).IsEmpty() && (!Lese(l->GetValue(3), menge) || menge < 0 || !PasstInFloat(menge)))
      return fehler(name + L"ZUBEHOER \"" + l->GetValue(1) + L"\": Menge \"" + l->GetValue(3) + L"\"");
    z.fMenge = static_cast<float>(menge);
    z.nArt = _wtoi(l->GetValue(4));
    z.nFlag = _wtoi(l->GetValue(5));
    m_zubehoer.push_back(z);
  }
  if (const CNode* k = node->FindChild(L"KURVE"); k && !LeseKurve(k, m_kurve, kAllgemein, f)) return fehler(name + f);
  // Must come after the common fields: some kinds, such as vxArmaturRSV, judge their data by
  // getKvs(). The kind's message is put together with the valve's number here, so readKind need
  // not know the prefix.
  if (!readKind(node)) return fehler(name + m_sFehler);
  return true;
}

// Leaves out empty texts and zero numbers, as read yields the same values for missing leaves. ID
// and DN are written in any case because read insists on them.
bool vxArmatur::write(CNode* node) const {
  if (!node) return false;
  node->AddLeaf(L"ID", m_nId);
  node->AddLeaf(L"DN", m_nDN);
  const std::pair<const wchar_t*, const CString*> texte[] = {{L"AUSFUEHRUNG", &m_sAusfuehrung},
                                                             {L"ARTIKELNR", &m_sArtikelNr},
                                                             {L"DATANORM", &m_sDatanorm},
                                                             {L"STLB", &m_sStLB},
                                                             {L"EAN", &m_sEAN}};
  for (const auto& [name, text] : texte)
    if (!text->IsEmpty()) node->AddLeaf(name, *text);
  const std::pair<const wchar_t*, double> zahlen[] = {{L"TMAX", m_dMaxTemp}, {L"PMAX", m_dMaxDruck},
                                                      {L"DPMAX", m_dMaxDp},  {L"KVS", m_dKvs},
                                                      {L"ZETA", m_dZeta},    {L"SCHLIESSDRUCK", m_dSchliessdruck}};
  for (const auto& [name, wert] : zahlen)
    if (wert != 0) node->AddLeaf(name, Zahl(wert));
  for (const vxArmAnschluss& a : m_anschluesse) {
    // The leaf starts empty and is then filled by position, in the order in which read takes the
    // values apart.
    CLeaf* l = node->AddLeaf(L"ANSCHLUSS", L"");
    l->SetValue(1, a.sKey);
    l->SetValue(2, CString(std::to_wstring(a.nValue).c_str()));
    l->SetValue(3, a.sText);
  }
  for (const vxArmaturZubehoer& z : m_zubehoer) {
    CLeaf* l = node->AddLeaf(L"ZUBEHOER", L"");
    l->SetValue(1, z.sArtikelNr);
    l->SetValue(2, z.sText);
    l->SetValue(3, Zahl(z.fMenge));
    l->SetValue(4, CString(std::to_wstring(z.nArt).c_str()));
    l->SetValue(5, CString(std::to_wstring(z.nFlag).c_str()));
  }
  SchreibeKurve(node, L"KURVE", m_kurve);
  // The kind's own fields go into the same node as the common ones, so a kind's leaf names must
  // not clash with those above.
  writeKind(node);
  return true;
}

// Needs a setting curve with at least one point, while the three numbers are optional. They are
// float fields, so they are read by a loop here with a range check instead of through
// LeseNichtNegativ, which fills doubles.
bool vxArmaturDross::readKind(const CNode* node) {
  m_sEinstellEinheit = Text(node, L"EINSTELLEINHEIT");
  double v = 0;
  const std::pair<const wchar_t*, float*> felder[] = {
      {L"KVDESINF", &m_fKvThermDesinf}, {L"DPMIN", &m_fDpMin}, {L"DPMAX_EINSTELLUNG", &m_fDpMax}};
  for (const auto& [name, wert] : felder) {
    *wert = 0;
    if (const CLeaf* l = node->FindLeaf(name)) {
      if (!Lese(l->GetRawData(), v) || v < 0 || !PasstInFloat(v))
        return fehler(CString(name) + L" \"" + l->GetRawData() + L"\"");
      *wert = static_cast<float>(v);
    }
  }
  const CNode* k = node->FindChild(L"EINSTELLKURVE");
  if (!k) return fehler(L"keine EINSTELLKURVE");
  CString f;
  if (!LeseKurve(k, m_kurveDross, kEinstellung, f)) return fehler(f);
  if (m_kurveDross.isEmpty()) return fehler(L"EINSTELLKURVE ohne Punkte");
  return true;
}

void vxArmaturDross::writeKind(CNode* node) const {
  if (!m_sEinstellEinheit.IsEmpty()) node->AddLeaf(L"EINSTELLEINHEIT", m_sEinstellEinheit);
  if (m_fKvThermDesinf != 0) node->AddLeaf(L"KVDESINF", Zahl(m_fKvThermDesinf));
  if (m_fDpMin != 0) node->AddLeaf(L"DPMIN", Zahl(m_fDpMin));
  if (m_fDpMax != 0) node->AddLeaf(L"DPMAX_EINSTELLUNG", Zahl(m_fDpMax));
  // The curve's setting and kv must still be in rising order, or the next read will refuse it.
  SchreibeKurve(node, L"EINSTELLKURVE", m_kurveDross);
}

bool vxArmaturThermoDross::readKind(const CNode* node) {
  // The list is built anew; each SOLLKURVE node below becomes one curve for one set temperature.
  m_kurven.clear();
  std::set<double> solls;
  for (const CNode* k = node->FindChild(L"SOLLKURVE"); k; k = node->FindChild(L"SOLLKURVE", k)) {
    CEinstellungKurve kurve;
    kurve.setEinstellung(Text(k, L"EINSTELLUNG"));
    double soll = 0;
    // Duplicates are found by numeric value, so two spellings of the same number clash as well.
    // The insert stands last in the condition and so runs only for a valid temperature above 0.
    if (!Lese(kurve.getEinstellung(), soll) || soll <= 0 || !solls.insert(soll).second)
      return fehler(L"SOLLKURVE: Solltemperatur \"" + kurve.getEinstellung() +
                    L"\" fehlt, ist keine Zahl oder doppelt");
    CString f;
    if (!LeseKurve(k, kurve, kSollTemp, f)) return fehler(f);
    if (kurve.isEmpty()) return fehler(L"SOLLKURVE " + kurve.getEinstellung() + L" ohne Punkte");
    m_kurven.push_back(kurve);
  }
  if (m_kurven.empty()) return fehler(L"keine SOLLKURVE");
  // Sorted by number, not by text: 9 comes before 57, where a text comparison would put "57"
  // first.
  std::stable_sort(m_kurven.begin(), m_kurven.end(), [](const CEinstellungKurve& a, const CEinstellungKurve& b) {
    return a.getEinstellungZahl() < b.getEinstellungZahl();
  });
  return true;
}

void vxArmaturThermoDross::writeKind(CNode* node) const {
  for (const CEinstellungKurve& k : m_kurven) {
    const CString soll = k.getEinstellung();
    // Handing over the setting makes SchreibeKurve write the temperature into each curve's node,
    // where readKind demands it.
    SchreibeKurve(node, L"SOLLKURVE", k, &soll);
  }
}

bool vxArmaturRSV::readKind(const CNode* node) {
  m_sEinstellEinheit = Text(node, L"EINSTELLEINHEIT");
  // Emptied up front, so that with no DPKURVE node the test below sees an empty curve and not an
  // old one.
  m_kurveDpQ.removeData();
  if (const CNode* k = node->FindChild(L"DPKURVE")) {
    CString f;
    if (!LeseKurve(k, m_kurveDpQ, kDpQ, f)) return fehler(f);
  }
  // The pressure loss has to come from somewhere: a curve or a kvs above 0. A DPKURVE without
  // points is acceptable as long as there is a kvs.
  if (m_kurveDpQ.isEmpty() && getKvs() <= 0) return fehler(L"weder DPKURVE noch KVS");
  return true;
}

void vxArmaturRSV::writeKind(CNode* node) const {
  if (!m_sEinstellEinheit.IsEmpty()) node->AddLeaf(L"EINSTELLEINHEIT", m_sEinstellEinheit);
  SchreibeKurve(node, L"DPKURVE", m_kurveDpQ);
}

bool vxArmaturSicherung::readKind(const CNode* node) {
  // The base part has already stored its message when it fails, so only false is passed on.
  if (!vxArmaturRSV::readKind(node)) return false;
  m_bFesterOefnDp = false;
  CString f;
  if (!LeseNichtNegativ(node, {{L"OEFFNUNGSDP_FEST", &m_dFesterOefnDp}, {L"PEMIN", &m_dMinEingangsdruck}}, f))
    return fehler(f);
  // The flag follows the presence of the leaf, not its value: a leaf with 0 means a fixed opening
  // pressure of 0, a missing leaf means none is fixed.
  m_bFesterOefnDp = node->FindLeaf(L"OEFFNUNGSDP_FEST") != nullptr;
  return true;
}

void vxArmaturSicherung::writeKind(CNode* node) const {
  vxArmaturRSV::writeKind(node);
  // Tested by flag, so that a fixed value of 0 is written too and survives the next read.
  if (m_bFesterOefnDp) node->AddLeaf(L"OEFFNUNGSDP_FEST", Zahl(m_dFesterOefnDp));
  if (m_dMinEingangsdruck != 0) node->AddLeaf(L"PEMIN", Zahl(m_dMinEingangsdruck));
}

bool vxArmaturDruckminderer::readKind(const CNode* node) {
  m_sEinstellEinheit = Text(node, L"EINSTELLEINHEIT");
  CString f;
  // A missing QMAX becomes 0, and writeKind drops a 0 again.
  if (!LeseNichtNegativ(node, {{L"QMAX", &m_dQmax}}, f)) return fehler(f);
  const CNode* k = node->FindChild(L"DRUCKKURVE");
  if (!k) return fehler(L"keine DRUCKKURVE");
  if (!LeseKurve(k, m_kurveDruck, kEinstellung, f)) return fehler(f);
  // LeseKurve lets an empty node pass, so the demand for at least one point is made here.
  if (m_kurveDruck.isEmpty()) return fehler(L"DRUCKKURVE ohne Punkte");
  return true;
}

void vxArmaturDruckminderer::writeKind(CNode* node) const {
  if (!m_sEinstellEinheit.IsEmpty()) node->AddLeaf(L"EINSTELLEINHEIT", m_sEinstellEinheit);
  if (m_dQmax != 0) node->AddLeaf(L"QMAX", Zahl(m_dQmax));
  SchreibeKurve(node, L"DRUCKKURVE", m_kurveDruck);
}

bool vxArmaturZaehler::readKind(const CNode* node) {
  CString f;
  if (!LeseNichtNegativ(node, {{L"QN", &m_dQn}, {L"DPN", &m_dDpn}, {L"QMAX", &m_dQmax}, {L"QMIN", &m_dQmin}}, f))
    return fehler(f);
  // Cold water is the default when the leaf is missing.
  m_nEinsatzbereich = EB_KALT;
  if (const CLeaf* l = node->FindLeaf(L"EINSATZBEREICH")) {
    // Text that is no number turns into 0, which is neither of the two permitted values and so
    // ends in the error.
    const int eb = _wtoi(l->GetRawData());
    if (eb != EB_KALT && eb != EB_WARM)
      return fehler(L"EINSATZBEREICH \"" + l->GetRawData() + L"\" ist weder 1 (kalt) noch 2 (warm)");
    m_nEinsatzbereich = eb;
  }
  return true;
}

void vxArmaturZaehler::writeKind(CNode* node) const {
  const std::pair<const wchar_t*, double> felder[] = {
      {L"QN", m_dQn}, {L"DPN", m_dDpn}, {L"QMAX", m_dQmax}, {L"QMIN", m_dQmin}};
  for (const auto& [name, wert] : felder)
    if (wert != 0) node->AddLeaf(name, Zahl(wert));
  // Written for either value, so the range of use never hangs on the reader's default.
  node->AddLeaf(L"EINSATZBEREICH", m_nEinsatzbereich);
}

bool vxArmaturVenturi::readKind(const CNode* node) {
  CString f;
  if (!LeseNichtNegativ(node, {{L"DPMIN", &m_dDpMin}, {L"DPMAX", &m_dDpMax}, {L"QMIN", &m_dQMin}, {L"QMAX", &m_dQMax}},
                        f))
    return fehler(f);
  m_kurveVenturi.removeData();
  if (const CNode* k = node->FindChild(L"VENTURIKURVE"))
    if (!LeseKurve(k, m_kurveVenturi, kEinstellung, f)) return fehler(f);
  // As with vxArmaturRSV, a curve or a kvs above 0 has to be there; the kvs was read before
  // readKind was called.
  if (m_kurveVenturi.isEmpty() && getKvs() <= 0) return fehler(L"weder VENTURIKURVE noch KVS");
  return true;
}

void vxArmaturVenturi::writeKind(CNode* node) const {
  const std::pair<const wchar_t*, double> felder[] = {
      {L"DPMIN", m_dDpMin}, {L"DPMAX", m_dDpMax}, {L"QMIN", m_dQMin}, {L"QMAX", m_dQMax}};
  for (const auto& [name, wert] : felder)
    if (wert != 0) node->AddLeaf(name, Zahl(wert));
  SchreibeKurve(node, L"VENTURIKURVE", m_kurveVenturi);
}

bool vxArmaturTHKV::readKind(const CNode* node) {
  m_sEinstellEinheit = Text(node, L"EINSTELLEINHEIT");
  CString f;
  // A valve without XP gets 2.0. An XP of 0 is valid and differs from a missing one.
  if (!LeseXp(node, m_dXp, 2.0, f)) return fehler(f);
  const CNode* k = node->FindChild(L"KVKURVE");
  if (!k) return fehler(L"keine KVKURVE");
  if (!LeseKurve(k, m_kurveKv, kEinstellung, f)) return fehler(f);
  if (m_kurveKv.isEmpty()) return fehler(L"KVKURVE ohne Punkte");
  return true;
}

void vxArmaturTHKV::writeKind(CNode* node) const {
  if (!m_sEinstellEinheit.IsEmpty()) node->AddLeaf(L"EINSTELLEINHEIT", m_sEinstellEinheit);
  // Written even when it is 0: left out, it would come back as the default 2.0.
  node->AddLeaf(L"XP", Zahl(m_dXp));
  SchreibeKurve(node, L"KVKURVE", m_kurveKv);
}

bool vxArmaturTHKVDFR::readKind(const CNode* node) {
  m_sEinstellEinheit = Text(node, L"EINSTELLEINHEIT");
  CString f;
  if (!LeseXp(node, m_dXp, 2.0, f)) return fehler(f);
  const CNode* k = node->FindChild(L"DFRKURVE");
  if (!k) return fehler(L"keine DFRKURVE");
  // The true demands a strictly falling y4 from point to point. A curve without points is already
  // refused inside LeseKurve14.
  if (!LeseKurve14(k, m_kurve14, true, f)) return fehler(f);
  return true;
}

void vxArmaturTHKVDFR::writeKind(CNode* node) const {
  if (!m_sEinstellEinheit.IsEmpty()) node->AddLeaf(L"EINSTELLEINHEIT", m_sEinstellEinheit);
  node->AddLeaf(L"XP", Zahl(m_dXp));
  SchreibeKurve14(node, L"DFRKURVE", m_kurve14);
}

bool vxArmaturEAV::readKind(const CNode* node) {
  m_sEinstellEinheit = Text(node, L"EINSTELLEINHEIT");
  CString f;
  // The default -1 marks XP as not given. It cannot be confused with read data, since LeseXp
  // refuses negative numbers.
  if (!LeseXp(node, m_dXp, -1.0, f)) return fehler(f);
  const CNode* k = node->FindChild(L"EAVKURVE");
  if (!k) return fehler(L"keine EAVKURVE");
  // Here y4 may run in any direction; only x has to rise.
  if (!LeseKurve14(k, m_kurve14, false, f)) return fehler(f);
  return true;
}

void vxArmaturEAV::writeKind(CNode* node) const {
  if (!m_sEinstellEinheit.IsEmpty()) node->AddLeaf(L"EINSTELLEINHEIT", m_sEinstellEinheit);
  // Leaves out the -1 for "not given", which the reader would refuse, but does write a 0.
  if (m_dXp >= 0) node->AddLeaf(L"XP", Zahl(m_dXp));
  SchreibeKurve14(node, L"EAVKURVE", m_kurve14);
}

bool vxArmaturEA::readKind(const CNode* node) {
  m_sEinstellEinheit = Text(node, L"EINSTELLEINHEIT");
  CString f;
  // The consumer kind and the flag take part in the common number table, which fills doubles, and
  // are converted afterwards.
  double kind = 0, own = 0;
  if (!LeseNichtNegativ(node,
                        {{L"VERBRAUCHERTYP", &kind},
                         {L"QKALT", &m_dQKalt},
                         {L"QWARM", &m_dQWarm},
                         {L"PMINKALT", &m_dPMinKalt},
                         {L"PMINWARM", &m_dPMinWarm},
                         {L"EIGENE_SPUELART", &own}},
                        f))
    return fehler(f);
  // Only the upper bound is left to test, as negative values were refused above. The comparison is
  // made on the double, before the conversion to int cuts off decimals.
  if (kind > 8) return fehler(L"VERBRAUCHERTYP ist keine Verbraucherart (0 bis 8)");
  m_nVerbraucherTyp = static_cast<int>(kind);
  m_bEigeneSpuelart = own > 0;
  // The curve is optional; without an EAKURVE node it stays empty and the valve is still accepted.
  m_kurveEA.removeData();
  if (const CNode* k = node->FindChild(L"EAKURVE"))
    if (!LeseKurve(k, m_kurveEA, {+1, 0}, f)) return fehler(f);
  return true;
}

void vxArmaturEA::writeKind(CNode* node) const {
  if (!m_sEinstellEinheit.IsEmpty()) node->AddLeaf(L"EINSTELLEINHEIT", m_sEinstellEinheit);
  // The kind is written even when 0, unlike the numbers that follow.
  node->AddLeaf(L"VERBRAUCHERTYP", m_nVerbraucherTyp);
  for (const auto& [name, value] : {std::pair{L"QKALT", m_dQKalt}, std::pair{L"QWARM", m_dQWarm},
                                    std::pair{L"PMINKALT", m_dPMinKalt}, std::pair{L"PMINWARM", m_dPMinWarm}})
    if (value != 0) node->AddLeaf(name, Zahl(value));
  if (m_bEigeneSpuelart) node->AddLeaf(L"EIGENE_SPUELART", 1);
  SchreibeKurve(node, L"EAKURVE", m_kurveEA);
}

// Reports through f instead of the valve's own error text, so that it serves two callers: readKind
// for a regulator on its own, and LeseDfrAnteil for one built into another valve, which puts "DFR:
// " in front of the message.
bool vxArmaturDFR::readDfr(const CNode* node, CString& f) {
  m_sEinstellEinheit = Text(node, L"EINSTELLEINHEIT");
  double wirkdruck = 0;
  if (!LeseNichtNegativ(node, {{L"WIRKDRUCK", &wirkdruck}}, f)) return false;
  // The field is a float, so a number that only a double can hold is refused before the cast.
  if (!PasstInFloat(wirkdruck)) {
    f = L"WIRKDRUCK \"" + Text(node, L"WIRKDRUCK") + L"\" ist zu groß";
    return false;
  }
  m_fWirkdruck = static_cast<float>(wirkdruck);
  const CNode* k = node->FindChild(L"DFRKURVE");
  if (!k) {
    f = L"keine DFRKURVE";
    return false;
  }
  // With a rising setting the flow must not rise: 1:300 followed by 2:200 passes, 2:400 does not.
  if (!LeseKurve(k, m_kurveDurchfluss, kEinstellungFallend, f)) return false;
  if (m_kurveDurchfluss.isEmpty()) {
    f = L"DFRKURVE ohne Punkte";
    return false;
  }
  return true;
}

void vxArmaturDFR::writeDfr(CNode* node) const {
  if (!m_sEinstellEinheit.IsEmpty()) node->AddLeaf(L"EINSTELLEINHEIT", m_sEinstellEinheit);
  if (m_fWirkdruck != 0) node->AddLeaf(L"WIRKDRUCK", Zahl(m_fWirkdruck));
  SchreibeKurve(node, L"DFRKURVE", m_kurveDurchfluss);
}

bool vxArmaturDFR::readKind(const CNode* node) {
  CString f;
  // fehler runs only when readDfr has failed; it stores the message and makes the result false.
  return readDfr(node, f) || fehler(f);
}

void vxArmaturDFR::writeKind(CNode* node) const { writeDfr(node); }

bool vxArmaturSechsWegeRegelarmatur::readKind(const CNode* node) {
  m_sEinstellEinheit = Text(node, L"EINSTELLEINHEIT");
  CString f;
  // Both curves are optional and emptied first. A valve with neither of them is still accepted, so
  // users of the curves must expect empty ones.
  m_kurveHeizen.removeData();
  m_kurveKuehlen.removeData();
  if (const CNode* k = node->FindChild(L"HEIZKURVE"); k && !LeseKurve(k, m_kurveHeizen, kEinstellungFallend, f))
    return fehler(f);
  if (const CNode* k = node->FindChild(L"KUEHLKURVE"); k && !LeseKurve(k, m_kurveKuehlen, kEinstellungFallend, f))
    return fehler(f);
  return true;
}

void vxArmaturSechsWegeRegelarmatur::writeKind(CNode* node) const {
  if (!m_sEinstellEinheit.IsEmpty()) node->AddLeaf(L"EINSTELLEINHEIT", m_sEinstellEinheit);
  SchreibeKurve(node, L"HEIZKURVE", m_kurveHeizen);
  SchreibeKurve(node, L"KUEHLKURVE", m_kurveKuehlen);
}

namespace {

// The regulator part of a valve: the node "DFR" below it, read as a flow regulator's fields.
bool LeseDfrAnteil(const CNode* node, vxArmaturDFR& dfr, vxArmaturObject* parent, CString& f) {
  const CNode* part = node->FindChild(L"DFR");
  if (!part) {
    f = L"kein DFR-Anteil";
    return false;
  }
  // Starting from a new regulator drops all values of an earlier read. It also replaces the
  // parent, which is why setParent has to come after it.
  dfr = vxArmaturDFR();
  if (!dfr.readDfr(part, f)) {
    f = L"DFR: " + f;
    return false;
  }
  dfr.setParent(parent);
  return true;
}

}  // namespace

bool vxArmaturSechsWegeRegelarmaturMitDFR::readKind(const CNode* node) {
  if (!vxArmaturSechsWegeRegelarmatur::readKind(node)) return false;
  CString f;
  // The regulator is a member of this valve and gets the valve itself as parent.
  return LeseDfrAnteil(node, m_dfr, this, f) || fehler(f);
}

void vxArmaturSechsWegeRegelarmaturMitDFR::writeKind(CNode* node) const {
  vxArmaturSechsWegeRegelarmatur::writeKind(node);
  // The regulator needs a child node of its own: it uses the leaf name EINSTELLEINHEIT just like
  // the outer valve, and in one node the two units would collide.
  m_dfr.writeDfr(node->AddChild(L"DFR"));
}

bool vxArmaturDDR::readKind(const CNode* node) {
  m_sEinstellEinheit = Text(node, L"EINSTELLEINHEIT");
  CString f;
  double kvMin = 0, kvMax = 0;
  if (!LeseNichtNegativ(node, {{L"KVMIN", &kvMin}, {L"KVMAX", &kvMax}}, f)) return fehler(f);
  // A KVMAX of 0 stands for no upper limit: KVMIN 3 with KVMAX 0 passes, KVMIN 3 with KVMAX 2 is
  // refused.
  if (kvMax > 0 && kvMin > kvMax) return fehler(L"KVMIN über KVMAX");
  // Taken over only after the check, so a contradictory pair never reaches the members.
  m_dKvMin = kvMin;
  m_dKvMax = kvMax;
  m_kurveDp.removeData();
  m_kurveKvXp.removeData();
  if (const CNode* k = node->FindChild(L"SOLLWERTKURVE")) {
    // Read into a local table first, because the member gets its points in a different order from
    // the file's.
    CKurve table;
    if (!LeseKurve(k, table, kFrei, f)) return fehler(f);
    // Largest set point first, equal ones in the order given.
    std::vector<curveNode> points;
    for (int i = 0; i < table.getSize(); ++i) points.push_back(table.getAt(i));
    // The set point is each point's z: points with z 10, 20, 10 end up as 20, 10, 10, and the
    // stable sort keeps the two tens in file order.
    std::stable_sort(points.begin(), points.end(), [](const curveNode& a, const curveNode& b) { return a.z > b.z; });
    m_kurveDp.setUnitX(table.getUnitX());
    m_kurveDp.setUnitY(table.getUnitY());
    for (const curveNode& p : points) m_kurveDp.add(p);
  }
  if (const CNode* k = node->FindChild(L"KVXPKURVE"); k && !LeseKurve(k, m_kurveKvXp, kAllgemein, f)) return fehler(f);
  return true;
}

void vxArmaturDDR::writeKind(CNode* node) const {
  if (!m_sEinstellEinheit.IsEmpty()) node->AddLeaf(L"EINSTELLEINHEIT", m_sEinstellEinheit);
  if (m_dKvMin != 0) node->AddLeaf(L"KVMIN", Zahl(m_dKvMin));
  if (m_dKvMax != 0) node->AddLeaf(L"KVMAX", Zahl(m_dKvMax));
  SchreibeKurve(node, L"SOLLWERTKURVE", m_kurveDp);
  SchreibeKurve(node, L"KVXPKURVE", m_kurveKvXp);
}

bool vxArmaturDDRDFR::readKind(const CNode* node) {
  // The base part comes first and covers the outer valve's fields; the DFR node is read only if
  // those were accepted.
  if (!vxArmaturDDR::readKind(node)) return false;
  CString f;
  return LeseDfrAnteil(node, m_dfr, this, f) || fehler(f);
}

void vxArmaturDDRDFR::writeKind(CNode* node) const {
  vxArmaturDDR::writeKind(node);
  m_dfr.writeDfr(node->AddChild(L"DFR"));
}

// Tells whether a flow lies in the working range, both ends included. QMAX takes precedence;
// without it the curve's last point sets the limit, which is its largest x because the curve
// rises. With neither there is no upper limit. Example: QMIN 1, no QMAX and a curve ending at 5
// refuse 0.5 and 6 but accept 5.
bool vxArmaturVenturi::coversFlow(double Q) const {
  if (Q < m_dQMin) return false;
  if (m_dQMax > 0) return Q <= m_dQMax;
  return m_kurveVenturi.isEmpty() || Q <= m_kurveVenturi.getLast().x;
}

// ---------------------------------------------------------------- model

vxArmatur* vxArmaturenModell::createArmatur(enArmaturenTyp typ) {
  // Creates an empty valve of the class that suits the kind; the caller owns it. The class decides
  // what the data must contain: kinds mapped to vxArmaturDross, for instance, cannot be read
  // without an EINSTELLKURVE. vxArmaturTHKVDFR does not occur here, as the kind alone does not
  // reveal it; the model's read picks it by the data.
  switch (typ) {
    case AT_FESTWIDERSTAND: return new vxArmatur;
    case AT_STRANGVENTIL: return new vxArmaturDross;
    case AT_THERMOSTRANGVENTIL: return new vxArmaturThermoDross;
    case AT_RUECKFLUSSVERHINDERER:
    case AT_SYSTEMTRENNER: return new vxArmaturSicherung;
    case AT_DRUCKMINDERER: return new vxArmaturDruckminderer;
    case AT_ZAEHLER: return new vxArmaturZaehler;
    case AT_VENTURI: return new vxArmaturVenturi;
    case AT_ENTNAHMEARMATUR: return new vxArmaturEA;
    case AT_THKV: return new vxArmaturTHKV;
    case AT_RUECKLAUFVERSCHRAUBUNG: return new vxArmaturDross;
    case AT_EINROHRVERSCHRAUBUNG: return new vxArmaturEAV;
    case AT_HZ_ABSPERRARMATUR:
    case AT_HZ_ABSPERRARMATUR_VERKN:
    case AT_HZ_RUECKSCHLAGVENTIL: return new vxArmatur;
    case AT_VARIABLER_WIDERSTAND: return new vxArmaturDross;
    case AT_DURCHFLUSSREGLER: return new vxArmaturDFR;
    case AT_SECHSWEGEVENTIL: return new vxArmaturSechsWegeRegelarmatur;
    case AT_SECHSWEGEVENTIL_DFR: return new vxArmaturSechsWegeRegelarmaturMitDFR;
    case AT_DIFFDRUCKREGLER: return new vxArmaturDDR;
    case AT_DIFFDRUCKREGLER_DFR: return new vxArmaturDDRDFR;
    case AT_DIFFDRUCKGEBER:
    case AT_DREIWEGE_MISCHVENTIL:
    case AT_DREIWEGE_VERTEILVENTIL:
    case AT_ZWEIWEGEVENTIL: return new vxArmatur;
    // Callers have to test for null: a model may carry a kind number for which there is no class
    // here.
    default: return nullptr;
  }
}

void vxArmaturenModell::removeAllArmaturen() {
  // The model owns its valves, so pointers handed out earlier, such as those from getArmaturAt,
  // are dangling after this.
  for (vxArmatur* a : m_armaturen) delete a;
  m_armaturen.clear();
}

CString vxArmaturenModell::getAusfuehrung(const CString& sSeparator) const {
  CString joined;
  std::set<std::wstring> seen;
  for (const vxArmatur* a : m_armaturen) {
    const CString& t = a->getAusfuehrung();
    // Each text counts once, in the order of its first appearance: valves with "A", "B", "A" and
    // separator ", " give "A, B".
    if (t.IsEmpty() || !seen.insert(t.GetString()).second) continue;
    if (!joined.IsEmpty()) joined += sSeparator;
    joined += t;
  }
  return joined;
}

bool vxArmaturenModell::read(const CNode* node, bool bMitArmaturen) {
  m_sFehler.Empty();
  // Stores the message and returns false, so each check below can leave in a single statement.
  auto fail = [this](const CString& text) {
    m_sFehler = text;
    return false;
  };
  if (!node) return fail(L"keine Daten");
  const CString katalog = Text(node, L"KATALOG");
  // Valve kinds of other modules (flow dividers 5572, ...) are kept: any number the kind can hold.
  constexpr int kMaxTyp = 8191;
  int typ = AT_KEIN;
  // A missing leaf leaves AT_KEIN in place. A number without a valve class passes here too and
  // fails only if the node contains valves.
  if (const CLeaf* l = node->FindLeaf(L"VENTILTYP"); l && !LeseGanz(l->GetRawData(), typ, int(AT_KEIN), kMaxTyp))
    return fail(L"Modell \"" + katalog + L"\": VENTILTYP \"" + l->GetRawData() + L"\" ist keine Ventilart");
  const enArmaturenTyp eTyp = static_cast<enArmaturenTyp>(typ);
  int armaturTyp = AT_UNBEKANNT;
  if (const CLeaf* l = node->FindLeaf(L"ARMATURTYP");
      l && !LeseGanz(l->GetRawData(), armaturTyp, int(AT_UNBEKANNT), int(AT_1703)))
    return fail(L"Modell \"" + katalog + L"\": ARMATURTYP \"" + l->GetRawData() + L"\" ist keine Armaturart");
  // Valves are read into a new list first: a faulty one leaves the model as it was.
  std::vector<std::unique_ptr<vxArmatur>> armaturen;
  // These sets span all valves of the model and reveal duplicates while reading.
  std::set<int> ids, dns;
  // A control valve series has several kvs to a DN: each pair once, and every valve with a kvs.
  const bool regel = vxArmaturenModell::isRegelventilTyp(eTyp);
  std::set<std::pair<int, double>> serie;
  for (const CNode* n = node->FindChild(L"ARMATUR"); n; n = node->FindChild(L"ARMATUR", n)) {
    // A thermostatic valve body with a flow-limiter curve is one with flow limiter.
    std::unique_ptr<vxArmatur> a(eTyp == AT_THKV && n->FindChild(L"DFRKURVE") ? new vxArmaturTHKVDFR
                                                                              : createArmatur(eTyp));
    if (!a) return fail(L"Modell \"" + katalog + L"\": Armaturen eines unbekannten Ventiltyps");
    if (!a->read(n)) return fail(L"Modell \"" + katalog + L"\", " + a->getFehler());
    // The negated comparison refuses anything that is not clearly above 0, including a missing
    // KVS, which was read as 0.
    if (regel && !(a->getKvs() > 0)) {
      CString t;
      t.Format(L"Modell \"%s\", Armatur %d: ohne KVS", katalog.GetString(), a->getId());
      return fail(t);
    }
    // In a control valve series DN 15 with kvs 1.6 and DN 15 with kvs 2.5 may stand side by side;
    // in other kinds a second DN 15 is a duplicate. The ID must be unique in both cases.
    const bool doppelt = regel ? !serie.insert({a->getDN(), a->getKvs()}).second : !dns.insert(a->getDN()).second;
    if (!ids.insert(a->getId()).second || doppelt) {
      CString t;
      t.Format(L"Modell \"%s\", Armatur %d: ID oder DN %d doppelt", katalog.GetString(), a->getId(), a->getDN());
      return fail(t);
    }
    armaturen.push_back(std::move(a));
  }
  // Only callers that ask for valves get an error for a model without any; readFromString does not
  // ask.
  if (bMitArmaturen && armaturen.empty()) return fail(L"Modell \"" + katalog + L"\": keine Armaturen");
  // Ascending by DN, then by kvs. Other code builds on this order: selectLocalArmatur takes the
  // last valve as the largest.
  std::stable_sort(armaturen.begin(), armaturen.end(), [](const auto& a, const auto& b) {
    return a->getDN() != b->getDN() ? a->getDN() < b->getDN() : a->getKvs() < b->getKvs();
  });
  // No check follows from here on, so the model changes only once the whole node has been
  // accepted. Version and date become 0 if they are missing or no number.
  m_nVersion = _wtoi(Text(node, L"VERSION"));
  m_sFileName = Text(node, L"DATEI");
  m_sModellTyp = Text(node, L"TYP");
  m_sHersteller = Text(node, L"HERSTELLER");
  m_sIndex = Text(node, L"INDEX");
  m_sKatalogId = katalog;
  m_nDatum = _wtoi(Text(node, L"DATUM"));
  m_eTyp = static_cast<en700ArmaturTyp>(armaturTyp);
  m_nTyp = eTyp;
  // The old valves are deleted only now, after the new list is complete.
  removeAllArmaturen();
  // release hands each valve over to the model, whose removeAllArmaturen deletes it later.
  for (auto& a : armaturen) addArmatur(a.release());
  return true;
}

bool vxArmaturenModell::write(CNode* node) const {
  if (!node) return false;
  // The head fields are written even when empty or 0, unlike the optional fields of the valves.
  node->AddLeaf(L"VERSION", m_nVersion);
  node->AddLeaf(L"DATEI", m_sFileName);
  node->AddLeaf(L"TYP", m_sModellTyp);
  node->AddLeaf(L"HERSTELLER", m_sHersteller);
  node->AddLeaf(L"INDEX", m_sIndex);
  node->AddLeaf(L"KATALOG", m_sKatalogId);
  node->AddLeaf(L"DATUM", m_nDatum);
  node->AddLeaf(L"ARMATURTYP", static_cast<int>(m_eTyp));
  node->AddLeaf(L"VENTILTYP", static_cast<int>(m_nTyp));
  for (const vxArmatur* a : m_armaturen) a->write(node->AddChild(L"ARMATUR"));
  return true;
}

CString vxArmaturenModell::writeToString(const CString& key) const {
  // The key becomes the root's name, and readFromString accepts the text only under the same key.
  CNode root(key);
  write(&root);
  CString text;
  root.WriteToString(text, false, false, false);
  return text;
}

bool vxArmaturenModell::readFromString(const CString& text, const CString& key) {
  if (text.IsEmpty()) return false;
  // The unique_ptr frees the tree on every way out; read copies what it needs into the model.
  std::unique_ptr<CNode> root(TreeItems::ReadFromString(text, 1));
  // Unreadable text or a foreign key ends here without touching the model. m_sFehler is not set in
  // this case, so it may still hold the message of an earlier read.
  if (!root || root->GetName() != key) return false;
  // The false lets a model without valves through, so a stored head alone can be read back.
  return read(root.get(), false);
}

}  // namespace vxVDIArmaturen

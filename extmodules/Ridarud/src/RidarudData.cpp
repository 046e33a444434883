// The project data, the wall element with its measures and keywords, and
// their stored records.
#include <cmath>
#include <string>

#include "afx/ui/driver.h"
#include "corebase/CheckedNumber.h"
#include "corebase/Logger.h"

#include "Ridarud/Ridarud.h"
#include "RidarudIntern.h"

namespace ridarud {

// A root that is not a project, as with an element not yet inserted, and a project without this
// module's data both fall through to the open project. A null element skips the loop and takes the
// same path; ridarudBeplankung relies on that.
CRidarudProjektDaten* projektDatenOf(const CProElement* element) {
  const CProElement* root = element;
  while (root && root->GetParent()) root = root->GetParent();
  if (root && root->GetType() == kTypProjekt)
    if (auto* d = dynamic_cast<CRidarudProjektDaten*>(getModuleData(root, kRidarudModul))) return d;
  return ridarudProjektDaten();
}

int beplankungOf(const CProElement* element) {
  const CRidarudProjektDaten* d = projektDatenOf(element);
  // The 18 and 20 repeat the constructor default of m_beplankung, so a wall measures the same with
  // and without project data; change both places together.
  return d ? d->getBeplankung() : (isSolvaneLine ? 18 : 20);
}

}  // namespace ridarud

using ridarud::projektDatenOf;

CRidarudProjektDaten* ridarudProjektDaten() {
  // dynamic_cast turns missing data, or data of another class, into null. Callers must test for
  // it, as beplankungOf and the wall's constructor do.
  return dynamic_cast<CRidarudProjektDaten*>(getModuleData(htGlobalData.getProjekt(), kRidarudModul));
}

int ridarudBeplankung() { return ridarud::beplankungOf(nullptr); }

// ---- project data

CRidarudProjektDaten::CRidarudProjektDaten()
    : CProElex(L"RIDARUD", kRidarudModul), m_beplankung(isSolvaneLine ? 18 : 20) {}

// Project data that is not attached to an owner has nothing to mark, so a change made before
// attaching passes quietly.
void CRidarudProjektDaten::markProject() {
  if (getOwner()) getOwner()->NeedToCalc(kRidarudModul, true);
}

// The comparison comes first so that storing the same value again does not put the project up for
// recalculation.
void CRidarudProjektDaten::setMarking(int& field, int v) {
  if (field == v) return;
  field = v;
  markProject();
}

// Marks the project but does not visit the walls: each wall copies this value in its constructor
// and keeps its own from then on.
void CRidarudProjektDaten::setStdFussbodenaufbau(double v) {
  if (m_stdFussbodenaufbau == v) return;
  m_stdFussbodenaufbau = v;
  markProject();
}

// Unlike the floor build-up, a new panel type is pushed into the walls that already exist. Without
// an owner the walls of the open project are visited instead.
void CRidarudProjektDaten::setVerkleidungsplatteTyp(int v) {
  if (m_verkleidungsplatteTyp == v) return;
  m_verkleidungsplatteTyp = v;
  CProElement* project = getOwner() ? getOwner() : htGlobalData.getProjekt();
  for (CProElement* e = nextElement(project, kTypVorwand, nullptr); e; e = nextElement(project, kTypVorwand, e))
    if (auto* wall = dynamic_cast<CRidarudProElement*>(e)) wall->setVerkleidungsplatteTyp(v);
  markProject();
}

bool CRidarudProjektDaten::readAttribute(const CProAttBase& attr) {
  if (attr.GetName() != L"RIDARUD") return false;
  // Reading moves a position inside the attribute and collects refusals there, so it works on a
  // copy and leaves the const argument alone.
  CProAttBase a(attr.GetName(), attr.GetValue());
  a.getSubStringReset();
  // The record has no field names, just positions: this order must equal the one in writeNode and
  // the one of the names below.
  int* fields[13] = {
      &m_beplankung,        &m_maxStablaenge,         &m_vormontage,   &m_maxNettoLaenge, &m_maxNettoBreite,
      &m_maxGewicht,        &m_verkleidungsplatteTyp, &m_stlLangtext,  &m_stlSchieneTyp,  &m_stlVerbinderTyp,
      &m_stlBeplankungsTyp, &m_stlSpachtelTyp,        &m_stlListenForm};
  // Holds one name more than the array above: the fourteenth belongs to the floor build-up, which
  // is read after the loop.
  const std::initializer_list<const wchar_t*> names = {L"Beplankung",         L"max. Stablänge",
                                                       L"Vormontage",         L"max. Nettolänge",
                                                       L"max. Nettobreite",   L"max. Gewicht",
                                                       L"Verkleidungsplatte", L"Langtext",
                                                       L"Schienen",           L"Verbinder",
                                                       L"Beplankungen",       L"Spachtel",
                                                       L"Listenform",         L"Standard-Fußbodenaufbau"};
  for (int i = 0; i < 13; ++i) {
    // Starts from the present value. When a read fails the loop ends, and the fields not reached
    // stay as they are. Example: -5 at i = 3 is reported as "max. Nettolänge" and m_maxNettoLaenge
    // is not touched.
    int v = *fields[i];
    if (!a.getSubStringChecked(v, true)) break;
    // A value no planner types (a damaged record) keeps the default.
    if (v < 0 || v > 1000000)
      ridarud::meldeAbgelehnt(L"Projektdaten", names.begin()[i], std::to_wstring(v), L"must be from 0 to 1000000");
    else
      *fields[i] = v;
  }
  // Read into a local so that a refused number cannot reach the member; the accepted range is 0 to
  // 100000.
  double floor = m_stdFussbodenaufbau;
  if (a.getSubStringChecked(floor, true, vxNumber::Rule::Within(0.0, 100000.0))) m_stdFussbodenaufbau = floor;
  // Reports what the checked reads refused. Integers outside 0 to 1000000 were already reported in
  // the loop.
  ridarud::meldeAbgelehnt(L"Projektdaten", a, names);
  return true;
}

// Writes thirteen integers and then the floor build-up into one attribute. The position is the
// format, so a new field belongs at the end, here and in readAttribute, or older records are read
// shifted.
void CRidarudProjektDaten::writeNode(CProNodeBase& elementNode) const {
  CProNodeBase* node = elementNode.AddChild(L"RIDARUD");
  CProAttBase* a = node->AddAttr(L"RIDARUD", L"");
  a->setSubStringReset();
  for (int v : {m_beplankung, m_maxStablaenge, m_vormontage, m_maxNettoLaenge, m_maxNettoBreite, m_maxGewicht,
                m_verkleidungsplatteTyp, m_stlLangtext, m_stlSchieneTyp, m_stlVerbinderTyp, m_stlBeplankungsTyp,
                m_stlSpachtelTyp, m_stlListenForm})
    a->setSubString(v);
  a->setSubString(m_stdFussbodenaufbau);
  a->setSubStringFlush();
}

// ---- refused values

void ridarud::meldeAbgelehnt(const CString& where, const wchar_t* field, const std::wstring& value,
                             const std::wstring& why) {
  const CString text(vxNumber::Refusal(where.GetString(), field, value, why).c_str());
  CLogger::Log(L"Ridarud: " + text);
  AfxBatchLog(L"Ridarud: " + text);
}

// The attribute passed must be the copy the fields were read from, since the refusals are kept on
// it.
void ridarud::meldeAbgelehnt(const CString& where, const CProAttBase& attr,
                             std::initializer_list<const wchar_t*> fields) {
  for (const CVxSubStr::Refused& r : attr.getSubStringRefusals()) {
    // Refusals count fields from 1, the names from 0. A field beyond the names is reported by
    // attribute and number: with the six names given for "GD", field 9 appears as "GD 9".
    const int i = r.field - 1;
    const std::wstring field = i >= 0 && i < static_cast<int>(fields.size())
                                   ? std::wstring(fields.begin()[i])
                                   : attr.GetName().GetString() + std::wstring(L" ") + std::to_wstring(r.field);
    meldeAbgelehnt(where, field.c_str(), r.text.GetString(), r.why);
  }
}

// ---- wall

CRidarudProElement::CRidarudProElement()
    : CProElement(kTypVorwand, L""),
      m_raumhoehe(usRidarudMasse(), 2500, this),
      m_fussbodenaufbau(usRidarudMasse(), 100),
      m_breite1(usRidarudMasse(), 2500, this),
      m_breite2(usRidarudMasse(), 1000, this),
      m_breite3(usRidarudMasse(), 1500, this),
      m_tiefe1(usRidarudMasse(), 240, this),
      m_tiefe2(usRidarudMasse(), 240, this),
      m_hoehe1(usRidarudMasse(), 1130, this),
      m_hoehe2(usRidarudMasse(), 1130, this),
      m_hoehe3(usRidarudMasse(), 2600, this) {
  SetName(rdText(L"Installationswand"));
  CProModuleState& st = moduleState();
  st.flags |= 0x01 | 0x10;
  st.numberPattern = L"IW$NR2";
  // Replaces the 2500 of the initialiser by the keyword, for which evalKeyword gives the storey
  // height.
  m_raumhoehe.setText(rdText(L"Geschoss"));
  // Any shape but 0 will do here: setWandTyp(0) then meets a real change of shape.
  m_wandTyp = 6;
  setWandTyp(0);
  // The wall has no parent during construction, so its defaults come from the open project;
  // without one they are panel type 0 and a floor build-up of 100.
  const CRidarudProjektDaten* d = ridarudProjektDaten();
  m_verkleidungsplatteTyp = d ? d->getVerkleidungsplatteTyp() : 0;
  m_fussbodenaufbau.setValue(d ? d->getStdFussbodenaufbau() : 100.0);
}

// Zero is accepted, a negative count is refused and changes nothing. readAttribute applies the
// same limit.
bool CRidarudProElement::setAnzahl(int v) {
  if (v < 0) return false;
  setInt(m_anzahl, v);
  return true;
}

// An unchanged value does not mark the wall. The mark is set while the field still holds its old
// value.
void CRidarudProElement::setInt(int& field, int v) {
  if (field == v) return;
  markForRecalc();
  field = v;
}

// Compares numbers, not texts: a keyword that evaluates to the number already held counts as no
// change.
void CRidarudProElement::setMeasure(vxUnitVarVal& field, const vxUnitVarVal& v) {
  if (field.getValue() == v.getValue()) return;
  markForRecalc();
  field.assign(v);
}

void CRidarudProElement::setHoehe1(const vxUnitVarVal& v) {
  if (m_hoehe1.getValue() == v.getValue()) return;
  markForRecalc();
  m_hoehe1.assign(v);
  // On shape 0 the second height follows the first: setting 1200 gives 1200 for both. On other
  // shapes it is independent.
  if (m_wandTyp == 0) m_hoehe2.assign(v);
}

// Hands out pointers to the wall's own lists. The wall keeps ownership, and the next setResults
// changes what they point to.
void CRidarudProElement::getResults(CIfIwandStListe*& bauteile, CIfIwandStListe*& rahmen, CIfIwandStListe*& beplankung,
                                    double& flaeche) {
  bauteile = &m_stlBauteile;
  rahmen = &m_stlRahmenmaterial;
  beplankung = &m_stlBeplankungsmaterial;
  flaeche = m_beplankungsFlaeche;
}

// The lists must not be this wall's own, as getResults returns them: each target is emptied before
// its source is appended.
void CRidarudProElement::setResults(const CIfIwandStListe& bauteile, const CIfIwandStListe& rahmen,
                                    const CIfIwandStListe& beplankung, double flaeche) {
  m_stlBauteile.RemoveAll();
  m_stlBauteile.Append(bauteile);
  m_stlRahmenmaterial.RemoveAll();
  m_stlRahmenmaterial.Append(rahmen);
  m_stlBeplankungsmaterial.RemoveAll();
  m_stlBeplankungsmaterial.Append(beplankung);
  m_beplankungsFlaeche = flaeche;
}

// Asks for the state without demanding one; a wall that has none reports 0 errors.
int CRidarudProElement::getFehler() const {
  const CProModuleState* st = moduleStateIfAny();
  return st ? st->errorCount : 0;
}

void CRidarudProElement::setFehler(int n) { moduleState().errorCount = n; }

// The offsets do not follow the shape number: shape 4 gives the base icon + 2, shape 2 gives + 6,
// shapes 6 to 9 share + 10, and 0 and 1 use the base icon itself.
int CRidarudProElement::getTreeIcon() const {
  int add = 0;
  switch (m_wandTyp) {
    case 2: add = 6; break;
    case 3: add = 8; break;
    case 4: add = 2; break;
    case 5: add = 4; break;
    case 6:
    case 7:
    case 8:
    case 9: add = 10; break;
    default: break;
  }
  return ridarudApp().m_wandIcon + add;
}

// ---- keywords

namespace {

bool SameText(const CString& a, const CString& b) { return a.CompareNoCase(b) == 0; }

// Keywords that refer to each other ("raumhoch" as room height) stop here.
thread_local int g_evalDepth = 0;

}  // namespace

// On a match, `text` is replaced by the one spelling that evalKeyword compares with, whatever
// case, blanks or short form was typed. Without a match it is left exactly as it came.
bool CRidarudProElement::isKeyword(CString& text) const {
  CString t = text;
  t.Trim();
  if (t.IsEmpty()) return false;
  const CString autoText = rdText(L"@automatisch berechnet@auto");
  const CString mittig = rdText(L"mittig");
  const CString raumhoch = rdText(L"raumhoch");
  const CString geschoss = rdText(L"Geschoss");
  if (SameText(t, autoText)) {
    text = autoText;
  } else if (SameText(t, mittig)) {
    text = mittig;
  } else if (SameText(t, rdText(L"@Raumhoch@RH")) || SameText(t, raumhoch)) {
    text = raumhoch;
  } else if (SameText(t, rdText(L"@Geschosshoch@GH")) || SameText(t, geschoss)) {
    text = geschoss;
  } else {
    return false;
  }
  return true;
}

// raumhochWert reads the room height, which may itself hold a keyword and lead back here. Three
// nested calls are evaluated, the fourth returns 0 and ends the circle. Keywords without a height
// of their own, such as "mittig", also give 0.
double CRidarudProElement::evalKeyword(const CString& text) const {
  if (g_evalDepth > 2) return 0;
  ++g_evalDepth;
  double v = 0;
  if (SameText(text, rdText(L"raumhoch")))
    v = raumhochWert();
  else if (SameText(text, rdText(L"Geschoss")))
    v = geschossHoehe();
  // Must be reached on every path after the increment, or later evaluations on this thread would
  // stop too early.
  --g_evalDepth;
  return v;
}

// Clear height above the finished floor: 2500 - 100 = 2400.
double CRidarudProElement::raumhochWert() const { return m_raumhoehe.getValue() - m_fussbodenaufbau.getValue(); }

double CRidarudProElement::geschossHoehe() const {
  double mm = 0;
  return htStoreyHeight(this, mm) ? mm : 2550.0;
}

// ---- stored record

bool CRidarudProElement::readAttribute(const CProAttBase& attr) {
  if (attr.GetName() == L"Mat") {
    // Both members are filled here and both go back into htArticleSetText in writeNode, so they
    // have to be kept together.
    htArticleSetFromText(attr.GetValue(), m_zusatzmaterial, &m_zusatzUnbekannt);
    return true;
  }
  if (attr.GetName() != L"GD") return CProElement::readAttribute(attr);
  CProAttBase a(attr.GetName(), attr.GetValue());
  a.getSubStringReset();
  // Preset with the present values, so fields after a failed read keep them.
  int values[6] = {m_anzahl, m_wandTyp, m_links, m_rechts, m_lage, m_verkleidungsplatteTyp};
  for (int& v : values)
    if (!a.getSubStringChecked(v, false)) break;
  CString where;
  where.Format(L"%s %i", GetName().GetString(), GetNumber());
  ridarud::meldeAbgelehnt(where, a, {L"Anzahl", L"Wandtyp", L"links", L"rechts", L"Lage", L"Verkleidungsplatte"});
  // Values that no setter takes keep their defaults.
  if (values[0] >= 0) m_anzahl = values[0];
  // The members are set directly, not through the setters, so loading a wall does not mark it for
  // recalculation.
  if (values[1] >= 0 && values[1] <= 9) m_wandTyp = values[1];
  m_links = values[2];
  m_rechts = values[3];
  m_lage = values[4];
  m_verkleidungsplatteTyp = values[5];
  // Same order as the measures in writeNode; the two lists must change together.
  vxUnitVarVal* measures[10] = {&m_breite1, &m_breite2, &m_breite3, &m_hoehe1,    &m_hoehe2,
                                &m_hoehe3,  &m_tiefe1,  &m_tiefe2,  &m_raumhoehe, &m_fussbodenaufbau};
  for (vxUnitVarVal* m : measures) {
    CString text;
    if (!a.getSubString(text, false)) break;
    m->setRawText(text);
  }
  // The record holds plain numbers, so keywords are recovered by comparing values, once every
  // measure is in. With room height 2500 and floor build-up 100, a height stored as 2400 becomes
  // "raumhoch" again and follows later changes; a typed 2400 does so too.
  const double raumhoch = raumhochWert();
  for (vxUnitVarVal* h : {&m_hoehe1, &m_hoehe2, &m_hoehe3})
    if (!h->isText() && h->getValue() == raumhoch) h->setText(rdText(L"raumhoch"));
  if (!m_raumhoehe.isText() && m_raumhoehe.getValue() == geschossHoehe()) m_raumhoehe.setText(rdText(L"Geschoss"));
  return true;
}

void CRidarudProElement::writeNode(CProNodeBase& node) const {
  CProElement::writeNode(node);
  CProAttBase* gd = node.AddAttr(L"GD", L"");
  gd->setSubStringReset();
  for (int v : {m_anzahl, m_wandTyp, m_links, m_rechts, m_lage, m_verkleidungsplatteTyp}) gd->setSubString(v);
  // Stores the evaluated number even where the field shows a keyword; readAttribute turns matching
  // numbers back into keywords.
  for (const vxUnitVarVal* m : {&m_breite1, &m_breite2, &m_breite3, &m_hoehe1, &m_hoehe2, &m_hoehe3, &m_tiefe1,
                                &m_tiefe2, &m_raumhoehe, &m_fussbodenaufbau})
    gd->setSubString(m->getValue());
  gd->setSubStringFlush();
  node.AddAttr(L"Mat", htArticleSetText(m_zusatzmaterial, &m_zusatzUnbekannt));
}

bool CRidarudProElement::onNotify(int code) {
  // While the data is locked the code stops here and does not reach the base class. Otherwise the
  // base class gets it after the wall's own work.
  if (htGlobalData.isLocked()) return true;
  if (code == 0) {
    setFehler(0);
    m_warnungen = 0;
  } else if (code == 2) {
    berechneKonstruktion();
  } else if (code == 3) {
    htClearCalc(this, kRidarudModul);
  }
  return CProElement::onNotify(code);
}

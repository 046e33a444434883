// Sanitary elements: the kinds and actuation plates, the variant choice and
// its distances, positions along a wall face and the choice texts.
#include <map>
#include <memory>

#include "RidarudIntern.h"
#include "corebase/DataTree.h"
#include "corebase/SubStr.h"
#include "catalogue/ModulVarianten.h"
#include "interface/IfIwand.h"

// Gives sanitary elements their kind, installation variant, actuation plate and place along a wall
// face. A catalogue shared by the elements is built once from the kind table and the plate file;
// the plate lookups read it as it stands, so initSaniKatalog must have run before them. Choosing a
// kind picks a variant, and the variant sets height, plate and distance. Distances form a chain:
// each element stores its distance from the one before it on the same side, so changing one shifts
// those that follow.
const wchar_t* kUrinalMechanischWort = L"Druckspüler";

namespace {

// `kind` is the number written into stored records, so existing numbers must keep their meaning;
// the place in the table just sets the order of the choice lists.
struct Kind {
  int kind;
  const wchar_t* name;
  const wchar_t* block;
  const wchar_t* group;  // plate group, null for none
};
// In list order.
const Kind kKinds[] = {
    {6, L"Armatur Dusche", L"3DBAD_KER\\ARMATUR_DU", nullptr},
    {7, L"Armatur Badewanne", L"3DBAD_KER\\ARMATUR_BW", nullptr},
    {8, L"Armatur Küchenspüle", L"3DBAD_KER\\ARMATUR_KUE", nullptr},
    {9, L"Armatur Sonstige", L"3DBAD_KER\\ARMATUR_SO", nullptr},
    {0, L"WC", L"3DBAD_KER\\wch35x55", L"WC"},
    {1, L"WC barrierefrei", L"3DBAD_KER\\WCBF", L"WC"},
    {12, L"WC bodenstehend", L"3DBAD_KER\\standwc", L"WC"},
    {2, L"Waschtisch", L"3DBAD_KER\\wt35x25", nullptr},
    {3, L"Waschtisch barierefrei", L"3DBAD_KER\\WTBF_60x40", nullptr},
    {4, L"Urinal", L"3DBAD_KER\\ur30x25", nullptr},
    {5, L"Bidet", L"3DBAD_KER\\bih35x55", nullptr},
    {10, L"Ausgussbecken", L"3DBAD_KER\\ab45x35", nullptr},
    {11, L"Befestigungselement", L"3DBAD_ACC\\BEFESTIGUNG", nullptr},
};

// Filled by initSaniKatalog and emptied as a whole by resetSaniKatalog. `built` also covers a
// plate file that could not be read: it is not tried again until a reset.
struct Catalogue {
  bool built = false;
  std::map<int, CString> kindName;
  std::map<CString, int> nameKind;
  std::map<int, CString> kindBlock;
  // Plate group -> plates in file order with their colours.
  std::map<CString, std::vector<std::pair<CString, std::vector<CString>>>> plates;
  // The first two lead from an article number to its plate name and colour. The third leads back,
  // with name and colour joined without a separator as key, so each lookup must join them in that
  // order.
  std::map<CString, CString> articlePlate, articleColour, plateColourArticle;
  // Starts with a bar, so getTypListe can put the current name directly in front.
  CString typListeRest;
};

Catalogue& cat() {
  static Catalogue c;
  return c;
}

// The pointer leads into the catalogue and must not be kept across resetSaniKatalog. An unknown
// group or plate gives null.
const std::vector<CString>* ColoursOf(const CString& group, const CString& plate) {
  auto g = cat().plates.find(group);
  if (g == cat().plates.end()) return nullptr;
  for (const auto& p : g->second)
    if (p.first == plate) return &p.second;
  return nullptr;
}

// A plate already filed gets its colours replaced, not a second entry. ReadPlates depends on this,
// as it files the plate again after each colour.
void FilePlate(const CString& group, const CString& name, const std::vector<CString>& colours) {
  auto& list = cat().plates[group];
  for (auto& p : list)
    if (p.first == name) {
      p.second = colours;
      return;
    }
  list.emplace_back(name, colours);
}

void ReadPlates() {
  CString root = ridarudApp().m_katalogPfad;
  // Without a catalogue path, or with an unreadable file, the maps stay empty: plate lists hold no
  // plates and the setters for name and colour change nothing.
  if (root.IsEmpty()) return;
  if (root.Right(1) != L"\\" && root.Right(1) != L"/") root += L"\\";
  const CString path = root + L"MMD\\Betaetigungen.prd";
  std::unique_ptr<CNode> tree(TreeItems::ReadFromFile(path, 1));
  if (!tree) return;
  for (int g = 0; g < tree->NrOfChildren(); ++g) {
    const CNode* group = tree->GetChild(g);
    const CString& gname = group->GetName();
    // Just these three groups can be offered, and the names must match those getPlattenGruppe
    // returns. Articles of other groups still enter the article maps below, so a stored article
    // can be named.
    const bool used = gname == L"WC" || gname == L"Urinal" || gname == L"Urinal mechanisch";
    for (int p = 0; p < group->NrOfChildren(); ++p) {
      const CNode* plate = group->GetChild(p);
      CString name;
      std::vector<CString> colours;
      for (int l = 0; l < plate->NrOfLeaves(); ++l) {
        const CLeaf* leaf = plate->GetLeaf(l);
        if (leaf->GetName() == L"Name") {
          name = leaf->GetOnlyValue();
          // Filed as soon as the name is known, so a plate without any colour is listed too.
          if (used && !name.IsEmpty()) FilePlate(gname, name, colours);
        } else if (leaf->GetName() == L"Farbe") {
          // A colour before any "Name" has no plate to belong to.
          const CString colour = leaf->GetValue(1), article = leaf->GetValue(2);
          if (name.IsEmpty() || article.IsEmpty()) continue;
          colours.push_back(colour);
          if (used) FilePlate(gname, name, colours);
          cat().articlePlate[article] = name;
          cat().articleColour[article] = colour;
          cat().plateColourArticle[name + colour] = article;
        }
      }
    }
  }
}

// Frees the records of a variant list.
struct VariantList {
  // Owns the records in the list, so a pointer to one must not outlive this object; copy the text
  // out, as setSaniTyp does.
  CIfIwandEinbauvarianteList list;
  ~VariantList() {
    while (!list.IsEmpty()) delete list.RemoveHead();
  }
};

// Searches from the second character, so a match at the very start does not count: "1120" is found
// in "WC 1120" but not in "1120 WC".
bool ContainsAfterFirst(const CString& text, const CString& part) {
  const int at = text.Find(part, 1);
  return at >= 1;
}

}  // namespace

void initSaniKatalog() {
  Catalogue& c = cat();
  if (c.built) return;
  c.built = true;
  for (int i = static_cast<int>(std::size(kKinds)) - 1; i >= 0; --i)
    c.kindName[kKinds[i].kind] = rdText(kKinds[i].name);
  // Needs kindName complete, since the name lookup is its reverse. If two kinds had the same text,
  // the later one in the table would win.
  for (const Kind& k : kKinds) {
    c.nameKind[c.kindName[k.kind]] = k.kind;
    c.kindBlock[k.kind] = k.block;
  }
  for (const Kind& k : kKinds) c.typListeRest += L"|" + c.kindName[k.kind];
  ReadPlates();
}

// The next initSaniKatalog builds everything afresh. Call it before using the plate lookups again,
// since they do not build the catalogue themselves.
void resetSaniKatalog() { cat() = Catalogue(); }

// The two arrays run in parallel: kinds[i] belongs to names[i].
void getSaniTypen(CStringArray& names, CUIntArray& kinds) {
  initSaniKatalog();
  names.RemoveAll();
  kinds.RemoveAll();
  for (const Kind& k : kKinds) {
    names.Add(cat().kindName[k.kind]);
    kinds.Add(static_cast<UINT>(k.kind));
  }
}

// Reads the table, not the catalogue, so it works before initSaniKatalog. The empty result for an
// unknown kind serves readAttribute as its validity test.
CString saniBlockname(int kind) {
  for (const Kind& k : kKinds)
    if (k.kind == kind) return k.block;
  return CString();
}

// ---- element

CSaniElemElex::CSaniElemElex()
    : CProElex(L"RIDARUD", kRidarudModul), m_abstand(usRidarudMasse(), 500), m_einbauhoehe(usRidarudMasse(), 100) {
  // Makes sure the plate lookups find a filled catalogue for any element that exists.
  initSaniKatalog();
  setSaniTyp(0);
  m_seite = 0;
}

CString CSaniElemElex::getTypName() const {
  initSaniKatalog();
  auto it = cat().kindName.find(m_saniTyp);
  return it == cat().kindName.end() ? CString() : it->second;
}

CString CSaniElemElex::getBlockname() const { return saniBlockname(m_saniTyp); }

// Null while the element is not placed in a wall; position and distances then have no reference.
CRidarudProElement* CSaniElemElex::wall() const {
  return dynamic_cast<CRidarudProElement*>(getParentOfType(getOwner(), kTypVorwand));
}

// Takes the first variant that names the current height class, else the first of the list. If the
// kind has no variants, the kind still changes, but variant, height and distance stay.
void CSaniElemElex::setSaniTyp(int kind) {
  if (kind == m_saniTyp) return;
  m_saniTyp = kind;
  VariantList v;
  IfIwand::getPossibleVariantenForSaniElem(v.list, getBlockname());
  int h = currentHeightClass;
  // A WC in height class 1300 is looked up as 1120; other kinds search for "1300" itself.
  if (h == 1300 && kind == 0) h = 1120;
  const CIfIwandEinbauvariante* chosen = nullptr;
  if (h > 0) {
    CString number;
    number.Format(L"%d", h);
    for (POSITION p = v.list.GetHeadPosition(); p && !chosen;) {
      const CIfIwandEinbauvariante* r = v.list.GetNext(p);
      if (!ContainsAfterFirst(r->variantName, number)) continue;
      // Kind 2 has an accessible counterpart, kind 3, so at 1120 its accessible variants are
      // passed over, even if they come first.
      if (h == 1120 && kind == 2 && ContainsAfterFirst(r->variantName, L"barrierefrei")) continue;
      chosen = r;
    }
  }
  if (!chosen && !v.list.IsEmpty()) chosen = v.list.GetHead();
  if (!chosen) return;
  // Set directly, because setEinbauvariante returns early on an equal text and would skip the new
  // kind's defaults.
  m_einbauvariante = chosen->variantName;
  applyEinbauvariante();
}

// A null or unknown name leaves the element unchanged.
void CSaniElemElex::setSaniTypByName(const wchar_t* name) {
  initSaniKatalog();
  auto it = cat().nameKind.find(name ? name : L"");
  if (it != cat().nameKind.end()) setSaniTyp(it->second);
}

namespace {

// Variant texts are kept as the catalogue gives them: each line ended by CR LF.
CString VariantText(const CString& text) { return text.IsEmpty() ? text : normaliseVariantText(text); }

}  // namespace

void CSaniElemElex::setEinbauvariante(const wchar_t* text) {
  // Normalised before comparing, so a text that differs just in its line ends is no change and
  // does not reset height and distance.
  const CString normal = VariantText(text ? text : L"");
  if (m_einbauvariante == normal) return;
  m_einbauvariante = normal;
  applyEinbauvariante();
}

// Overwrites height, plate and label with the variant's defaults, then fits the distances to the
// neighbours. A variant the catalogue does not know changes nothing.
void CSaniElemElex::applyEinbauvariante() {
  std::unique_ptr<CIfIwandEinbauvariante> own(IfIwand::getEinbauVariante(getBlockname(), m_einbauvariante));
  if (!own) return;
  m_einbauhoehe.setValue(own->referenceHeight);
  m_betaetigung = own->defaultActuation;
  m_bezeichnung = vxStrUtil::GetSubStr(own->firstModuleArticle, 2, L'|');
  CRidarudProElement* w = wall();
  // Without a wall there are no neighbours, and the distance keeps its value.
  if (!w) return;
  CSaniElemElex* before = nullptr;
  CSaniElemElex* after = nullptr;
  bool passed = false;
  // Walks the wall's elements in child order, skipping the other side. `before` ends as the last
  // one ahead of this element, `after` as the first one behind it.
  for (CProElement* e = nextChild(w, kTypSaniElement, nullptr); e; e = nextChild(w, kTypSaniElement, e)) {
    auto* x = dynamic_cast<CSaniElemElex*>(getModuleData(e, kRidarudModul));
    if (!x || x->m_seite != m_seite) continue;
    if (x == this) {
      passed = true;
      continue;
    }
    if (!passed) before = x;
    if (passed && !after) after = x;
  }
  std::unique_ptr<CIfIwandEinbauvariante> prev(
      before ? IfIwand::getEinbauVariante(before->getBlockname(), before->m_einbauvariante) : nullptr);
  if (prev) {
    // Half of each movement width must fit between the two: 300 + 250 gives 550. On the Solvane
    // line the two articles named below get a fixed 250 instead.
    double d = prev->halfMovementWidth + own->halfMovementWidth;
    if (isSolvaneLine && (prev->firstModuleArticle == L"530118" || own->firstModuleArticle == L"530125")) d = 250;
    m_abstand.setValue(d);
  } else {
    double d = own->wallDistance;
    // The first element on its side measures from the wall's end. On the Solvane line with
    // getLinks() at 0 the cladding is added: 400 becomes 418 with a cladding of 18.
    if (isSolvaneLine && w->getLinks() == 0) d += ridarud::beplankungOf(w);
    m_abstand.setValue(d);
  }
  std::unique_ptr<CIfIwandEinbauvariante> next(
      after ? IfIwand::getEinbauVariante(after->getBlockname(), after->m_einbauvariante) : nullptr);
  if (next) {
    const double need = next->halfMovementWidth + own->halfMovementWidth;
    // The next element is pushed away but not pulled closer: with 550 needed, 500 becomes 550 and
    // 700 stays. Those behind it shift along, since their distances are relative.
    if (after->m_abstand.getValue() < need) after->m_abstand.setValue(need);
  }
}

// The check against the variant applies on the Solvane line, and there just when the variant is
// known. It reads into a copy, so a refused text leaves the height as it was.
bool CSaniElemElex::setEinbauhoehe(const wchar_t* text) {
  if (isSolvaneLine) {
    std::unique_ptr<CIfIwandEinbauvariante> v(IfIwand::getEinbauVariante(getBlockname(), m_einbauvariante));
    if (v) {
      // The height read as the field reads it; a text that is no height is not taken (before,
      // "45abc" was checked as 45).
      vxUnitDblVal read = m_einbauhoehe;
      if (!read.setText(text ? text : L"") || !IfIwand::checkEinbauHoehe(v.get(), read.getValue())) return false;
    }
  }
  return m_einbauhoehe.setText(text);
}

// Adds the distances of the elements on the same side up to and including this one: 400 and 550
// put the second at 950. Without a wall the result is 0.
vxUnitDblVal CSaniElemElex::getPosition() const {
  vxUnitDblVal p(usRidarudMasse(), 0);
  CRidarudProElement* w = wall();
  if (!w) return p;
  double sum = 0;
  for (CProElement* e = nextChild(w, kTypSaniElement, nullptr); e; e = nextChild(w, kTypSaniElement, e)) {
    auto* x = dynamic_cast<CSaniElemElex*>(getModuleData(e, kRidarudModul));
    if (!x || x->m_seite != m_seite) continue;
    sum += x->m_abstand.getValue();
    if (x == this) break;
  }
  p.setValue(sum);
  return p;
}

// Puts the whole difference into this element's own distance, so the ones behind move with it. At
// position 950 with distance 550, a target of 1000 gives 600; a target of 300 would give -100 and
// is refused.
bool CSaniElemElex::setPosition(const vxUnitDblVal& p) {
  const double d = m_abstand.getValue() + (p.getValue() - getPosition().getValue());
  if (d < 0) return false;
  m_abstand.setValue(d);
  return true;
}

// ---- plates

CString CSaniElemElex::getPlattenGruppe() const {
  switch (m_saniTyp) {
    case 0:
    case 1:
    case 12: return L"WC";
    case 4:
      // For a urinal the variant text decides, except on the Solvane line, where the group is
      // fixed. Any other variant has no plate, and its choice lists are empty.
      if (isSolvaneLine || m_einbauvariante.Find(L"UP-Spülsystem") >= 0) return L"Urinal";
      if (m_einbauvariante.Find(kUrinalMechanischWort) >= 0) return L"Urinal mechanisch";
      return CString();
    default: return CString();
  }
}

CString CSaniElemElex::getBetaetigungName() const {
  auto it = cat().articlePlate.find(m_betaetigung);
  return it == cat().articlePlate.end() ? CString() : it->second;
}

CString CSaniElemElex::getBetaetigungFarbe() const {
  auto it = cat().articleColour.find(m_betaetigung);
  return it == cat().articleColour.end() ? CString() : it->second;
}

// Keeps the plate and changes the colour, if an article exists for that pair; otherwise the plate
// stays as it was.
void CSaniElemElex::setBetaetigungFarbe(const wchar_t* colour) {
  const CString c = colour ? colour : L"";
  if (c == getBetaetigungFarbe()) return;
  auto it = cat().plateColourArticle.find(getBetaetigungName() + c);
  if (it != cat().plateColourArticle.end()) m_betaetigung = it->second;
}

// Tries to keep the present colour. If the new plate does not come in it, the plate's first colour
// in the file is taken, provided the plate belongs to the element's group.
void CSaniElemElex::setBetaetigungName(const wchar_t* name) {
  const CString n = name ? name : L"";
  if (n == getBetaetigungName()) return;
  auto it = cat().plateColourArticle.find(n + getBetaetigungFarbe());
  if (it != cat().plateColourArticle.end()) {
    m_betaetigung = it->second;
    return;
  }
  const std::vector<CString>* colours = ColoursOf(getPlattenGruppe(), n);
  if (!colours || colours->empty()) return;
  it = cat().plateColourArticle.find(n + colours->front());
  if (it != cat().plateColourArticle.end()) m_betaetigung = it->second;
}

// ---- choice texts

CString CSaniElemElex::getTypListe() const {
  // The current choice stands first and appears again at its place in the list, for example
  // "WC|Armatur Dusche|...|WC|...". The other lists below are built the same way.
  initSaniKatalog();
  return getTypName() + cat().typListeRest;
}

CString CSaniElemElex::getVariantenListe() const {
  VariantList v;
  IfIwand::getPossibleVariantenForSaniElem(v.list, getBlockname());
  CString out = m_einbauvariante;
  for (POSITION p = v.list.GetHeadPosition(); p;) out += L"|" + v.list.GetNext(p)->variantName;
  return out;
}

CString CSaniElemElex::getBetaetigungListe() const {
  const CString group = getPlattenGruppe();
  if (group.IsEmpty()) return CString();
  // An article the catalogue does not know has no name, so the text then begins with a bar.
  CString out = getBetaetigungName();
  auto g = cat().plates.find(group);
  if (g != cat().plates.end())
    for (const auto& p : g->second) out += L"|" + p.first;
  return out;
}

CString CSaniElemElex::getFarbListe() const {
  const CString group = getPlattenGruppe();
  if (group.IsEmpty()) return CString();
  CString out = getBetaetigungFarbe();
  if (const std::vector<CString>* colours = ColoursOf(group, getBetaetigungName()))
    for (const CString& c : *colours) out += L"|" + c;
  return out;
}

// ---- stored record

bool CSaniElemElex::readAttribute(const CProAttBase& attr) {
  if (attr.GetName() != L"RIDARUD") return false;
  CProAttBase a(attr.GetName(), attr.GetValue());
  a.getSubStringReset();
  // Read into locals, so that the members change just after the tests below.
  double abstand = m_abstand.getValue(), hoehe = m_einbauhoehe.getValue();
  int kind = m_saniTyp;
  // An empty text field is an empty text: the defaults of the new element
  // (a WC's plate) must not fill it.
  a.getSubStringChecked(kind, true) && a.getSubString(m_einbauvariante, false) &&
      a.getSubString(m_betaetigung, false) && a.getSubStringChecked(abstand, true) &&
      a.getSubStringChecked(hoehe, true) && a.getSubStringChecked(m_seite, true) &&
      a.getSubString(m_bezeichnung, false);
  ridarud::meldeAbgelehnt(L"Sanitärelement \"" + (getOwner() ? getOwner()->GetName() : m_bezeichnung) + L"\"", a,
                          {L"Art", L"Einbauvariante", L"Betätigung", L"Abstand", L"Einbauhöhe", L"Seite"});
  // Brings the stored text into the form setEinbauvariante compares with.
  m_einbauvariante = VariantText(m_einbauvariante);
  // An unknown kind keeps the element's kind.
  if (!saniBlockname(kind).IsEmpty()) m_saniTyp = kind;
  // Infinity and NaN are dropped and the present value stays. applyEinbauvariante is not called
  // when loading, as it would replace the stored height, plate and distance by the variant's
  // defaults.
  if (std::isfinite(abstand)) m_abstand.setValue(abstand);
  if (std::isfinite(hoehe)) m_einbauhoehe.setValue(hoehe);
  return true;
}

// The order of the seven fields is the format and must match the chain of reads in readAttribute.
void CSaniElemElex::writeNode(CProNodeBase& elementNode) const {
  CProNodeBase* node = elementNode.AddChild(L"RIDARUD");
  CProAttBase* a = node->AddAttr(L"RIDARUD", L"");
  a->setSubStringReset();
  a->setSubString(m_saniTyp);
  a->setSubString(m_einbauvariante);
  a->setSubString(m_betaetigung);
  a->setSubString(m_abstand.getValue());
  a->setSubString(m_einbauhoehe.getValue());
  a->setSubString(m_seite);
  a->setSubString(m_bezeichnung);
  a->setSubStringFlush();
}

// The insulation catalogue's nodes and lookups, the insulation choice and
// the keys of new user nodes.
#include "netframework/IsoCatalog.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <memory>
#include <string>

#include <corebase/Logger.h>
#include <corebase/RefusedValues.h>
#include <corebase/SubStr.h>
#include <corebase/Translation.h>
#include <matdb/matdb.h>

#include "netframework/CurrentReports.h"
#include "netframework/ModuleTranslate.h"
#include "netframework/vxReportUtil.h"

namespace {
// Keeps the insulation catalogue as a tree: an IsoManager2K at the root, below it manufacturers,
// product groups, products, series and dimensions. An IsoSelection names a place in it by four
// keys, adds thickness and lambda, and converts to and from text. Lookups go down key by key, with
// fallbacks where a key is not found, and product lookups heed the trade code that nodes read from
// the root. SetUpIsoManager has to run before GetIsoManager returns a catalogue.
constexpr double kPi = 3.14159265358979323846;
}  // namespace

// ---------------------------------------------------------------- IsoSelection

IsoSelection& IsoSelection::operator=(const IsoSelection& other) {
  m_text1 = other.m_text1;
  m_text2 = other.m_text2;
  m_hersteller = other.m_hersteller;
  m_gruppe = other.m_gruppe;
  m_produkt = other.m_produkt;
  m_reihe = other.m_reihe;
  m_ignoreSeries = other.m_ignoreSeries;
  m_thickness = other.m_thickness;
  m_lambda = other.m_lambda;
  return *this;
}

// The texts m_text1 and m_text2 do not count: choices that differ only in them are equal. Lambda
// is compared exactly, without a tolerance.
bool IsoSelection::operator==(const IsoSelection& o) const {
  return m_hersteller == o.m_hersteller && m_gruppe == o.m_gruppe && m_produkt == o.m_produkt && m_reihe == o.m_reihe &&
         m_ignoreSeries == o.m_ignoreSeries && m_thickness == o.m_thickness && m_lambda == o.m_lambda;
}

void IsoSelection::reset() {
  m_text1.Empty();
  m_text2.Empty();
  m_hersteller.Empty();
  m_gruppe.Empty();
  m_produkt.Empty();
  m_reihe.Empty();
  m_ignoreSeries = 0;
  m_thickness = 0;
  // Remains in force when a text brings no usable lambda, since fromString and fromShortString
  // start with a reset.
  m_lambda = 0.04;
  m_extra = 0;
}

CString IsoSelection::getDisplayText(const IsoManager2K* root) const {
  // An incomplete choice gives an empty text, whereas a complete one whose nodes cannot be found
  // gives the word for unknown.
  if (m_hersteller.IsEmpty() || m_gruppe.IsEmpty() || m_produkt.IsEmpty() || m_reihe.IsEmpty()) return CString();
  const IsoBaseObject* h = root ? root->findChild(m_hersteller, true) : nullptr;
  const IsoBaseObject* g = h ? h->findChildOrFilledDefault(m_gruppe, true) : nullptr;
  const IsoBaseObject* p = g ? g->findChildByKey(m_produkt) : nullptr;
  const IsoBaseObject* s = p ? p->findChildOrDefault(m_reihe) : nullptr;
  if (!h || !p || !s) return ModuleTranslate(L"unbekannt");
  CString text;
  text.Format(L"%s: %s (%s)", h->getDataText().GetString(), p->getDataText().GetString(), s->getDataText().GetString());
  return text;
}

namespace {

void LogRefusal(const CString& name, const wchar_t* field, const std::wstring& value, const std::wstring& why) {
  const std::wstring refusal =
      vxNumber::Refusal(L"Dämmung \"" + std::wstring(name.GetString()) + L"\"", field, value, why);
  CLogger::Log(refusal.c_str());
  vxNumber::NoteRefused(refusal);
}

// The refused numbers of a stored choice; fields from `first` on have the given names.
void LogRefusals(const CVxSubStr& list, const CString& name, std::initializer_list<const wchar_t*> fields, int first) {
  for (const CVxSubStr::Refused& r : list.Refusals()) {
    // Maps a field number to its name: fromString passes first = 7 because six texts come before,
    // so a refusal in field 8 gives index 1, "Dicke". A field outside the given names is reported
    // as "Wert".
    const int i = r.field - first;
    const std::wstring field = i >= 0 && i < static_cast<int>(fields.size()) ? fields.begin()[i] : L"Wert";
    LogRefusal(name, field.c_str(), r.text.GetString(), r.why);
  }
}

}  // namespace

CString IsoSelection::toKeyText() const {
  CVxSubStr list;
  list.AddInit(L':');
  list.Add(m_hersteller);
  list.Add(m_gruppe);
  list.Add(m_produkt);
  list.Add(m_reihe);
  return list.AddEnd();
}

bool IsoSelection::fromString(const CString& text, wchar_t separator) {
  reset();
  CVxSubStr list;
  if (!list.GetInit(text, separator)) return false;
  for (CString* value : {&m_text1, &m_text2, &m_hersteller, &m_gruppe, &m_produkt, &m_reihe}) list.Get(*value, true);
  // Read into a local first, so that a negative number can be refused: -5 is logged and
  // m_thickness keeps the 0 from the reset.
  int thickness = m_thickness;
  // The fields are read in the order toText writes them. The chain stops at the first read that
  // returns false, and the fields after it keep their reset values.
  list.GetChecked(m_ignoreSeries, true) && list.GetChecked(thickness, true) &&
      list.GetChecked(m_lambda, true, vxNumber::Rule::Positive());
  LogRefusals(list, m_text2, {L"Reihe ignorieren", L"Dicke", L"Lambda"}, 7);
  if (thickness >= 0)
    m_thickness = thickness;
  else
    LogRefusal(m_text2, L"Dicke", std::to_wstring(thickness), L"must be at least 0");
  return true;
}

CString& IsoSelection::toText(CString& text, wchar_t separator) const {
  CVxSubStr list;
  list.AddInit(separator);
  for (const CString* value : {&m_text1, &m_text2, &m_hersteller, &m_gruppe, &m_produkt, &m_reihe}) list.Add(*value);
  list.Add(m_ignoreSeries);
  list.Add(m_thickness);
  list.Add(m_lambda);
  text = list.AddEnd();
  return text;
}

// Fills no manufacturer, group or series key, so getDisplayText gives an empty text and
// findBySelection null until the caller adds them.
bool IsoSelection::fromShortString(const CString& text, wchar_t separator) {
  reset();
  CVxSubStr list;
  if (!list.GetInit(text, separator)) return false;
  CString skipped;
  list.Get(m_text1, true);
  list.Get(m_text2, true);
  list.Get(m_produkt, true);
  // The fourth field is read only to get past it; the thickness is the fifth, which is why
  // LogRefusals gets 5 below.
  list.Get(skipped, true);
  int thickness = m_thickness;
  list.GetChecked(thickness, true);
  LogRefusals(list, m_text2, {L"Dicke"}, 5);
  if (thickness >= 0)
    m_thickness = thickness;
  else
    LogRefusal(m_text2, L"Dicke", std::to_wstring(thickness), L"must be at least 0");
  return true;
}

// Does no reset, unlike the other two readers: only the four keys are replaced, while texts,
// thickness and lambda stay. If the text cannot be opened, the choice is left unchanged.
bool IsoSelection::fromKeyText(const CString& text) {
  CVxSubStr list;
  if (!list.GetInit(text, L':')) return false;
  CString keys[4];
  for (CString& key : keys) list.Get(key);
  m_hersteller = keys[0];
  m_gruppe = keys[1];
  m_produkt = keys[2];
  m_reihe = keys[3];
  return true;
}

// ---------------------------------------------------------------- IsoBaseObject

IsoBaseObject::~IsoBaseObject() { IsoBaseObject::clear(); }

void IsoBaseObject::clear() {
  m_parent = nullptr;
  m_order = 0;
  m_key.Empty();
  m_name.Empty();
  m_defaultKey.Empty();
  // A node owns its children, so pointers to nodes below it are invalid after this.
  while (!m_children.empty()) {
    delete m_children.back();
    m_children.pop_back();
  }
}

IsoBaseObject* IsoBaseObject::getChild(int index) const {
  return index >= 0 && index < getChildCount() ? m_children[static_cast<size_t>(index)] : nullptr;
}

void IsoBaseObject::removeChild(int index) {
  if (index < 0 || index >= getChildCount()) return;
  delete m_children[static_cast<size_t>(index)];
  m_children.erase(m_children.begin() + index);
}

void IsoBaseObject::sortChildren() {
  // The sort is stable: children with the same m_order keep the order in which they were added.
  std::stable_sort(m_children.begin(), m_children.end(),
                   [](const IsoBaseObject* a, const IsoBaseObject* b) { return a->m_order < b->m_order; });
}

int IsoBaseObject::indexOf(const IsoBaseObject* child) const {
  for (int i = 0; i < getChildCount(); ++i)
    if (m_children[static_cast<size_t>(i)] == child) return i;
  return -1;
}

int IsoBaseObject::findChildIndex(const CString& key) const {
  for (int i = 0; i < getChildCount(); ++i)
    if (m_children[static_cast<size_t>(i)]->m_key == key) return i;
  return -1;
}

// Without a default key the first child is the default. A default key that no child has gives
// index -1 and so null, not the first child.
IsoBaseObject* IsoBaseObject::getDefaultChild() const {
  if (m_defaultKey.IsEmpty()) return getChild(0);
  return getChild(findChildIndex(m_defaultKey));
}

IsoBaseObject* IsoBaseObject::findChild(const CString& key, bool fallback) const {
  if (IsoBaseObject* c = getChild(findChildIndex(key))) return c;
  return fallback ? getDefaultChild() : nullptr;
}

IsoBaseObject* IsoBaseObject::findChildOrDefault(const CString& key) const { return findChild(key, true); }

// Tests key and text part child by child, so an earlier child whose translated text contains the
// part comes before a later one with the right key. Empty arguments match nothing.
IsoBaseObject* IsoBaseObject::findChildByKeyOrName(const CString& key, const CString& part) const {
  for (IsoBaseObject* c : m_children) {
    if (!key.IsEmpty() && c->m_key == key) return c;
    if (!part.IsEmpty() && c->getDataText().Find(part) >= 0) return c;
  }
  return nullptr;
}

IsoBaseObject* IsoBaseObject::findGrandchild(const CString& key, const CString& part) const {
  for (IsoBaseObject* c : m_children)
    if (IsoBaseObject* g = c->findChildByKeyOrName(key, part)) return g;
  return nullptr;
}

CString IsoBaseObject::getDataText() const {
  return CTranslationManager::GetInstance().GetDataText(m_name, ModuleTranslationModule());
}

const IsoBaseObject* IsoBaseObject::root() const {
  const IsoBaseObject* node = this;
  while (node->m_parent) node = node->m_parent;
  return node;
}

// The trade code sits in the manager at the root. A node whose tree has no manager at the top
// counts as bit 1.
int IsoBaseObject::tradeBit() const {
  const auto* manager = dynamic_cast<const IsoManager2K*>(root());
  return manager ? GetIsoTradeBit(manager->getTradeCode()) : 1;
}

// Only products can qualify, so the trade functions find something on a product group, while on a
// manufacturer or a product they count 0.
bool IsoBaseObject::isTradeChild(const IsoBaseObject* child) const {
  const auto* product = dynamic_cast<const IsoProdukt*>(child);
  return product && product->isForTrade(tradeBit());
}

int IsoBaseObject::countTradeChildren() const {
  return static_cast<int>(
      std::count_if(m_children.begin(), m_children.end(), [this](const IsoBaseObject* c) { return isTradeChild(c); }));
}

IsoBaseObject* IsoBaseObject::getNthTradeChild(int n) const {
  if (n < 0) return nullptr;
  // n is lowered only at children of the trade, because && stops before it at the others. With n =
  // 1 the first match lowers it to 0 and the second is returned.
  for (IsoBaseObject* c : m_children)
    if (isTradeChild(c) && n-- == 0) return c;
  return nullptr;
}

IsoBaseObject* IsoBaseObject::getDefaultTradeChild() const {
  if (!m_defaultKey.IsEmpty())
    for (IsoBaseObject* c : m_children)
      if (isTradeChild(c) && c->m_key == m_defaultKey) return c;
  return getNthTradeChild(0);
}

// Falls back to the default product of the trade, so a result does not prove that the key exists;
// a caller who needs that has to compare m_key.
IsoBaseObject* IsoBaseObject::findChildByKey(const CString& key) const {
  for (IsoBaseObject* c : m_children)
    if (isTradeChild(c) && c->m_key == key) return c;
  return getDefaultTradeChild();
}

// Counts positions among the children of the current trade, as getNthTradeChild does, not in
// m_children. With A of another trade, then B and the remembered C, the result is 1.
int IsoBaseObject::findRememberedChildPosition() const {
  const auto* group = dynamic_cast<const IsoProduktGruppe*>(this);
  if (!group || group->m_rememberedProduct.IsEmpty()) return -1;
  int position = -1;
  for (IsoBaseObject* c : m_children) {
    if (!isTradeChild(c)) continue;
    ++position;
    if (c->m_key == group->m_rememberedProduct) return position;
  }
  return position;
}

IsoBaseObject* IsoBaseObject::findChildOrFilledDefault(const CString& key, bool fallback) const {
  if (IsoBaseObject* c = getChild(findChildIndex(key))) return c;
  if (!fallback) return nullptr;
  // A fallback group must hold at least one product of the trade, or the product lookup after it
  // would come back empty. First the default group is tried, then the first suitable one. A group
  // found by its own key skips this test.
  if (IsoBaseObject* d = getChild(findChildIndex(m_defaultKey)); d && d->countTradeChildren() > 0) return d;
  for (IsoBaseObject* c : m_children)
    if (c->countTradeChildren() > 0) return c;
  return nullptr;
}

// Returns the first active dimension that is large enough, so the children must be sorted by
// m_daMax. With 22, 35 and 48, a diameter of 30 gives 35 and one of 50 gives null.
IsoBaseObject* IsoBaseObject::findChildForValue(double diameter) const {
  for (IsoBaseObject* c : m_children) {
    const auto* dim = dynamic_cast<const IsoDim*>(c);
    if (dim && dim->m_active && dim->m_daMax >= diameter) return c;
  }
  return nullptr;
}

CString IsoBaseObject::getVortext() const {
  const auto* series = dynamic_cast<const IsoDimReihe*>(this);
  const auto* product = series ? dynamic_cast<const IsoProdukt*>(m_parent) : nullptr;
  const auto* group = product ? dynamic_cast<const IsoProduktGruppe*>(product->m_parent) : nullptr;
  const IsoBaseObject* hersteller = group ? group->m_parent : nullptr;
  if (!hersteller) return CString();
  // The most specific key wins: that of the series, then of the product, then of the group.
  CString key = series->m_vortextKey;
  if (key.IsEmpty()) key = product->m_vortextKey;
  if (key.IsEmpty()) key = group->m_vortextKey;
  if (key.IsEmpty()) return CString();
  MATHANDLE table = 0, texts = 0;
  // The texts are in the manufacturer's own file, which has to be made current before its nodes
  // can be searched.
  if (matdbSetCurrentFile(hersteller->m_key) != MATDB_OK || matdbFindNode(0, L"Daemmsysteme", table) != MATDB_OK ||
      matdbFindNode(table, L"Vortexte", texts) != MATDB_OK)
    return CString();
  CString text;
  const MATHANDLE row = matdbGetKeyHandle(key);
  if (!row || matdbReadCellText(text, texts, row, 0, 0) != MATDB_OK) return CString();
  text.Replace(L"\r\n", L"\n");
  return text;
}

// Has to be called on the root, since its children are searched for the manufacturer. The steps
// match those of getDisplayText; keep both alike, or the text shown would name another series than
// the one found here.
IsoBaseObject* IsoBaseObject::findBySelection(const IsoSelection* choice) const {
  if (!choice || choice->m_hersteller.IsEmpty() || choice->m_gruppe.IsEmpty() || choice->m_produkt.IsEmpty() ||
      choice->m_reihe.IsEmpty())
    return nullptr;
  IsoBaseObject* h = findChild(choice->m_hersteller, true);
  IsoBaseObject* g = h ? h->findChildOrFilledDefault(choice->m_gruppe, true) : nullptr;
  IsoBaseObject* p = g ? g->findChildByKey(choice->m_produkt) : nullptr;
  return p ? p->findChildOrDefault(choice->m_reihe) : nullptr;
}

// ---------------------------------------------------------------- IsoDim, IsoDimReihe

void IsoDim::clear() {
  IsoBaseObject::clear();
  m_active = 1;
  m_lambda = 0.0;
  m_daMax = 0;
  m_thickness = 0.0;
  m_kind = 0;
  m_factor = 1.0;
  m_articleNumber.Empty();
}

CString IsoDim::getKindText() const { return GetIsoKindText(m_kind); }

double IsoDim::quantityForLength(double length, double outerDiameter) const {
  if (m_factor == 0.0 || !std::isfinite(m_factor)) {
    // No quantity can be worked out: 0, and the article is reported once per list.
    if (vxReportUtil* reports = GetCurrentNetReports()) {
      CString text;
      text.Format(ModuleTranslate(L"Der Dämmartikel %s hat keinen Mengenfaktor; seine Menge ist 0."),
                  m_articleNumber.GetString());
      reports->addReportWith(ReportElementInfo{}, kReportWarning, kLevelThird,
                             ModuleTranslate(L"Dämmartikel ohne Mengenfaktor"), text, nullptr, CString(), 0, nullptr,
                             nullptr, nullptr, kUnsetReportPoint, true);
    }
    return 0.0;
  }
  // The area uses the diameter at the middle of the insulation, with the thickness in millimetres
  // and the rest in metres. For 20 mm on a 0.06 m pipe of 2 m length: (0.02 + 0.06) * pi * 2 =
  // about 0.503 m².
  const double quantity = isSoldByArea() ? (m_thickness / 1000.0 + outerDiameter) * kPi * length : length;
  return quantity / m_factor;
}

CString IsoDim::unitText() const { return vxTranslation::TranslateUnits(isSoldByArea() ? L"m²" : L"m"); }

CString GetIsoKindText(int kind) {
  return ModuleTranslate(kind == 0 ? L"Schlauch" : kind == 1 ? L"Platte" : L"unbekannt");
}

// Orders by diameter instead of m_order, which findChildForValue and applyActiveList depend on.
// The casts are unchecked, so a series may hold only IsoDim children.
void IsoDimReihe::sortChildren() {
  std::stable_sort(m_children.begin(), m_children.end(), [](const IsoBaseObject* a, const IsoBaseObject* b) {
    return static_cast<const IsoDim*>(a)->m_daMax < static_cast<const IsoDim*>(b)->m_daMax;
  });
}

// Walks pairs and dimensions side by side, so both must ascend by diameter. With dimensions 22,
// 35, 48 and pairs (22,1), (30,0), (48,0), the first sets 22, the second is skipped because 35 is
// larger, and the third moves on to 48; 35 keeps its state. A diameter of 0 ends the list.
void IsoDimReihe::applyActiveList(const std::vector<std::pair<int, int>>& pairs) {
  size_t dim = 0;
  const size_t count = m_children.size();
  for (const auto& [d, a] : pairs) {
    if (dim >= count || d == 0) return;
    IsoDim* current = getDim(static_cast<int>(dim));
    if (current->m_daMax > d) continue;  // no dimension of that diameter
    while (current->m_daMax < d) {
      if (++dim >= count) return;
      current = getDim(static_cast<int>(dim));
    }
    if (current->m_daMax == d) {
      current->m_active = a;
      ++dim;
    }
  }
}

// ---------------------------------------------------------------- trade, keys

int GetIsoTradeBit(int tradeCode) {
  // Codes 6 and 7 share the bits of 1 and 3 and so see the same products; an unknown code is
  // treated like 1.
  switch (tradeCode) {
    case 1: return 1;
    case 2: return 2;
    case 3: return 4;
    case 4: return 8;
    case 5: return 16;
    case 6: return 1;
    case 7: return 4;
    default: return 1;
  }
}

int IsoManager2K::getModuleNumber() const {
  // Unlike the trade bits, these numbers keep all seven codes apart, and an unknown code gives 0.
  switch (m_tradeCode) {
    case 1: return 1;
    case 2: return 7;
    case 3: return 2;
    case 4: return 3;
    case 5: return 4;
    case 6: return 5;
    case 7: return 8;
    default: return 0;
  }
}

namespace {

// The prefix followed by the first n = 1, 2 ... that gives a key no child of
// the parent has.
CString FreeKey(const IsoBaseObject* parent, const CString& prefix) {
  // Only the direct children of the parent are checked. If PG_USER_31 is taken, the prefix
  // PG_USER_3 gives PG_USER_32; without a parent n stays 1.
  for (int n = 1;; ++n) {
    CString key;
    key.Format(L"%s%d", prefix.GetString(), n);
    if (!parent || parent->findChildIndex(key) < 0) return key;
  }
}

// Counts from 1; 0 means no node, no parent or not listed there.
int PositionInParent(const IsoBaseObject* node) {
  return node && node->m_parent ? node->m_parent->indexOf(node) + 1 : 0;
}

}  // namespace

CString MakeUserGroupKey(const IsoBaseObject* hersteller) {
  CString prefix;
  prefix.Format(L"PG_USER_%d", PositionInParent(hersteller));
  return FreeKey(hersteller, prefix);
}

CString MakeUserProductKey(const IsoBaseObject* gruppe) {
  CString prefix;
  prefix.Format(L"PR_USER_%d", PositionInParent(gruppe));
  return FreeKey(gruppe, prefix);
}

CString MakeUserSeriesKey(const IsoBaseObject* produkt) {
  const IsoBaseObject* gruppe = produkt ? produkt->m_parent : nullptr;
  CString prefix;
  // The prefix joins the group's position and its number of products: position 2 with 5 products
  // gives DG_USER_25, and the first free key is DG_USER_251.
  prefix.Format(L"DG_USER_%d%d", PositionInParent(gruppe), gruppe ? gruppe->getChildCount() : 0);
  return FreeKey(produkt, prefix);
}

// ---------------------------------------------------------------- the module's catalogue

namespace {
std::unique_ptr<IsoManager2K>& ModuleIsoManager() {
  static std::unique_ptr<IsoManager2K> manager;
  return manager;
}
}  // namespace

IsoManager2K* GetIsoManager() { return ModuleIsoManager().get(); }

IsoManager2K& SetUpIsoManager(int tradeCode) {
  auto& manager = ModuleIsoManager();
  if (!manager) manager = std::make_unique<IsoManager2K>();
  // The trade code is set before the reload, which runs on each call, also when the manager
  // already exists.
  manager->setTradeCode(tradeCode);
  manager->reload();
  return *manager;
}

// Deletes the whole tree, so node pointers taken earlier become invalid and GetIsoManager returns
// null until the next set-up.
void ReleaseIsoManager() { ModuleIsoManager().reset(); }

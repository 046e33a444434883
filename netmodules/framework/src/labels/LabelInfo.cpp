// Label value items and their effective properties, label-element tables and
// their lists, the user's label definitions and their "USERLABEL" text, and
// the alignment words.
#include "netframework/LabelInfo.h"
#include "netframework/NetModule.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <cwchar>
#include <vector>

#include <afx/object.h>
#include <corebase/ProNode.h>
#include <corebase/Units.h>

#include "netframework/ModuleTranslate.h"
#include <corebase/CheckedNumber.h>

const wchar_t* const LabelUserItem::kNoPrefix = L"N0~PR3F1X";
const wchar_t* const LabelUserItem::kNoPostfix = L"N0~P0STF1X";

namespace {

LabelUserItem* g_currentUserItem = nullptr;

constexpr int32_t kDefaultOrientation = 3;  // automatic

CString ByBlockLayer() { return ModuleTranslate(L"@ACAD-Parameter@VONBLOCK"); }

// The setter rule: the module default stores the marker, the effective value
// changes nothing, anything else is stored.
template <class T>
void ApplySetter(T& field, const T& value, const T& moduleDefault, const T& marker, const T& effective) {
  if (value == moduleDefault)
    field = marker;
  else if (!(value == effective))
    field = value;
}

bool ParseInt(const CString& text, int32_t& value) {
  const wchar_t* s = text.GetString();
  wchar_t* end = nullptr;
  errno = 0;
  const long v = std::wcstol(s, &end, 10);
  if (end == s || *end != L'\0' || errno == ERANGE || v < INT32_MIN || v > INT32_MAX) return false;
  value = static_cast<int32_t>(v);
  return true;
}

bool ParseDouble(const CString& text, double& value) { return vxNumber::Parse(text.GetString(), value); }

// The fields of an attribute value.
std::vector<CString> Fields(CProAttBase& attr) {
  std::vector<CString> fields;
  attr.getSubStringReset();
  CString f;
  while (attr.getSubString(f)) fields.push_back(f);
  return fields;
}

template <class... Values>
void AddValues(CProNodeBase& node, const wchar_t* name, const Values&... values) {
  auto* attr = new CProAttBase(name);
  attr->setSubStringReset();
  (attr->setSubString(values), ...);
  attr->setSubStringFlush();
  node.AddAttr(attr);
}

LabelClassKey KeyOfDefinition(const LabelUserArmatur& d) {
  LabelClassKey key;
  key.classType = d.classType;
  key.subType = d.subTypes.empty() ? -1 : d.subTypes.front();
  key.runtimeClass = d.className.IsEmpty() ? nullptr : CRuntimeClass::FromName(d.className.GetString());
  return key;
}

CString ClassName(const CRuntimeClass* rc) {
  return rc && rc->m_lpszClassName ? CString(rc->m_lpszClassName) : CString();
}

// Whether the two classes have the same name, compared as stored (asked for every table at every
// component's labels, so without converting the names).
bool SameClassName(const CRuntimeClass* a, const CRuntimeClass* b) {
  if (a == b) return true;
  const char* x = a && a->m_lpszClassName ? a->m_lpszClassName : "";
  const char* y = b && b->m_lpszClassName ? b->m_lpszClassName : "";
  return std::strcmp(x, y) == 0;
}

}  // namespace

// ---- user items and the current one

bool LabelUserItem::isDefault() const {
  return shown == -1 && unit == -1 && precision == -1 && showUnit == -1 && prefix == kNoPrefix &&
         postfix == kNoPostfix && textHeight == -1.0 && textWidth == -1.0 && textColor == -1 && orientation == -1 &&
         layer.IsEmpty();
}

const LabelUserItem& GetLabelDefaults() {
  static const LabelUserItem defaults = [] {
    LabelUserItem d;
    d.textHeight = 2.5;
    d.textWidth = 1.0;
    d.textColor = 0;
    return d;
  }();
  return defaults;
}

LabelUserItem* GetCurrentLabelUserItem() { return g_currentUserItem; }

CCurrentLabelUserItem::CCurrentLabelUserItem(LabelUserItem* item) : m_previous(g_currentUserItem) {
  g_currentUserItem = item;
}

CCurrentLabelUserItem::~CCurrentLabelUserItem() { g_currentUserItem = m_previous; }

// ---- effective properties

void LabelInfoItem::moveUserUnitIntoSetting() const {
  LabelUserItem* u = g_currentUserItem;
  if (!u || !hasUnitSetting()) return;
  if (u->unit != -1) {
    unit->unitSetting->setTargetUnit(u->unit);
    u->unit = -1;
  }
  if (u->precision != -1) {
    unit->unitSetting->setPrecision(u->precision);
    u->precision = -1;
  }
}

bool LabelInfoItem::isShown() const {
  const LabelUserItem* u = g_currentUserItem;
  return (u && u->shown != -1 ? u->shown : shownByDefault) != 0;
}

int32_t LabelInfoItem::defaultUnit() const {
  if (hasUnitSetting()) return unit->unitSetting->getTargetUnit();
  return unit ? unit->unitId : kLabelUnitDefault;
}

int32_t LabelInfoItem::getUnit() const {
  if (hasUnitSetting()) {
    moveUserUnitIntoSetting();
    return unit->unitSetting->getTargetUnit();
  }
  const LabelUserItem* u = g_currentUserItem;
  return u && u->unit != -1 ? u->unit : defaultUnit();
}

int32_t LabelInfoItem::defaultPrecision() const {
  if (hasUnitSetting()) return unit->unitSetting->getPrecision();
  if (unit && unit->unitList)
    for (INT_PTR i = 0; i < unit->unitList->GetSize(); ++i)
      if ((*unit->unitList)[i].unit == unit->unitId) return (*unit->unitList)[i].precision;
  return -1;
}

int32_t LabelInfoItem::getPrecision() const {
  if (hasUnitSetting()) {
    moveUserUnitIntoSetting();
    return unit->unitSetting->getPrecision();
  }
  const LabelUserItem* u = g_currentUserItem;
  return u && u->precision != -1 ? u->precision : defaultPrecision();
}

bool LabelInfoItem::defaultShowUnit() const {
  const bool hasPrecision = unit && (unit->unitSetting ? unit->unitSetting->getTargetUnit() != kLabelUnitDN
                                                       : unit->valueKind == 1 && unit->unitId != kLabelUnitNone);
  if (!hasPrecision) return false;
  return unit->showUnit == 1;
}

bool LabelInfoItem::getShowUnit() const {
  const LabelUserItem* u = g_currentUserItem;
  return u && u->showUnit != -1 ? u->showUnit != 0 : defaultShowUnit();
}

CString LabelInfoItem::defaultPrefix() const { return unit ? unit->prefix : CString(); }
CString LabelInfoItem::defaultPostfix() const { return unit ? unit->postfix : CString(); }

CString LabelInfoItem::getPrefix() const {
  const LabelUserItem* u = g_currentUserItem;
  return u && u->prefix != LabelUserItem::kNoPrefix ? u->prefix : defaultPrefix();
}

CString LabelInfoItem::getPostfix() const {
  const LabelUserItem* u = g_currentUserItem;
  return u && u->postfix != LabelUserItem::kNoPostfix ? u->postfix : defaultPostfix();
}

double LabelInfoItem::getTextHeight() const {
  const LabelUserItem* u = g_currentUserItem;
  return u && u->textHeight != -1.0 ? u->textHeight : GetLabelDefaults().textHeight;
}

double LabelInfoItem::getTextWidth() const {
  const LabelUserItem* u = g_currentUserItem;
  return u && u->textWidth != -1.0 ? u->textWidth : GetLabelDefaults().textWidth;
}

int32_t LabelInfoItem::getTextColor() const {
  const LabelUserItem* u = g_currentUserItem;
  return u && u->textColor != -1 ? u->textColor : GetLabelDefaults().textColor;
}

int32_t LabelInfoItem::getOrientation() const {
  const LabelUserItem* u = g_currentUserItem;
  return u && u->orientation != -1 ? u->orientation : kDefaultOrientation;
}

CString LabelInfoItem::getLayer() const {
  const LabelUserItem* u = g_currentUserItem;
  return u && !u->layer.IsEmpty() ? u->layer : ByBlockLayer();
}

bool LabelInfoItem::hasNumericUnit() const {
  if (!unit) return false;
  return unit->unitSetting ? unit->unitSetting->getTargetUnit() != kLabelUnitDN : unit->valueKind == 1;
}

// ---- setters

void LabelInfoItem::setShown(int32_t value) const {
  if (LabelUserItem* u = g_currentUserItem) ApplySetter(u->shown, value, shownByDefault, -1, int32_t(isShown()));
}

void LabelInfoItem::setUnit(int32_t value) const {
  if (LabelUserItem* u = g_currentUserItem; u && !hasUnitSetting())
    ApplySetter(u->unit, value, defaultUnit(), -1, getUnit());
}

void LabelInfoItem::setPrecision(int32_t value) const {
  if (LabelUserItem* u = g_currentUserItem; u && !hasUnitSetting())
    ApplySetter(u->precision, value, defaultPrecision(), -1, getPrecision());
}

void LabelInfoItem::setShowUnit(int32_t value) const {
  LabelUserItem* u = g_currentUserItem;
  if (!u || !hasNumericUnit()) return;
  const int32_t moduleDefault = defaultShowUnit() ? 1 : 0;
  if (value == moduleDefault) {
    if (u->showUnit != -1) u->showUnit = -1;
  } else if (value != (getShowUnit() ? 1 : 0)) {
    u->showUnit = value;
  }
}

void LabelInfoItem::setPrefix(const CString& value) const {
  if (LabelUserItem* u = g_currentUserItem)
    ApplySetter(u->prefix, value, defaultPrefix(), CString(LabelUserItem::kNoPrefix), getPrefix());
}

void LabelInfoItem::setPostfix(const CString& value) const {
  if (LabelUserItem* u = g_currentUserItem)
    ApplySetter(u->postfix, value, defaultPostfix(), CString(LabelUserItem::kNoPostfix), getPostfix());
}

void LabelInfoItem::setTextHeight(double value) const {
  if (LabelUserItem* u = g_currentUserItem)
    ApplySetter(u->textHeight, value, GetLabelDefaults().textHeight, -1.0, getTextHeight());
}

void LabelInfoItem::setTextWidth(double value) const {
  if (LabelUserItem* u = g_currentUserItem)
    ApplySetter(u->textWidth, value, GetLabelDefaults().textWidth, -1.0, getTextWidth());
}

void LabelInfoItem::setTextColor(int32_t value) const {
  if (LabelUserItem* u = g_currentUserItem)
    ApplySetter(u->textColor, value, GetLabelDefaults().textColor, -1, getTextColor());
}

void LabelInfoItem::setOrientation(int32_t value) const {
  if (LabelUserItem* u = g_currentUserItem)
    ApplySetter(u->orientation, value, kDefaultOrientation, -1, getOrientation());
}

void LabelInfoItem::setLayer(const CString& value) const {
  LabelUserItem* u = g_currentUserItem;
  if (!u) return;
  const CString layer = value == ByBlockLayer() ? CString(L"VONBLOCK") : value;
  if (layer == L"VONBLOCK")
    u->layer.Empty();
  else if (layer != getLayer())
    u->layer = layer;
}

// ---- unit texts

CString LabelInfoItem::getUnitText() const {
  if (!unit) return CString();
  const int32_t code = getUnit();
  if (code == kLabelUnitNone) return L"-";
  if (code == kLabelUnitDefault || code == kLabelUnitDefault2) return CString();
  return vxUnits::getUnitLabel(code);
}

bool LabelInfoItem::takesPrefix() const {
  const CString text = getUnitText();
  return text != L"DN" && text != L"NPS";
}

CString LabelInfoItem::getUnitChoiceList() const {
  if (!unit || unit->unitSetting || !unit->unitList) return CString();
  CString list;
  bool onlyNone = true;
  for (INT_PTR i = 0; i < unit->unitList->GetSize(); ++i) {
    const int32_t code = (*unit->unitList)[i].unit;
    if (code == kLabelUnitDefault || code == kLabelUnitDefault2) continue;
    if (code != kLabelUnitNone) onlyNone = false;
    list += L"|";
    list += code == kLabelUnitNone ? CString(L"-") : vxUnits::getUnitLabel(code);
  }
  return onlyNone ? CString() : list;
}

int32_t LabelInfoItem::unitFromLabel(const CString& label) const {
  if (hasUnitSetting()) return unit->unitSetting->getTargetUnit();
  if (!unit || !unit->unitList) return kLabelUnitDefault;
  if (label == L"-") return kLabelUnitNone;
  int32_t found = kLabelUnitDefault;
  for (INT_PTR i = 0; i < unit->unitList->GetSize(); ++i)
    if (vxUnits::getUnitLabel((*unit->unitList)[i].unit) == label) found = (*unit->unitList)[i].unit;
  return found;
}

CString LabelInfoItem::getPrecisionText() const {
  if (hasUnitSetting() && unit->unitSetting->getFormat() != 0)
    return vxUnits::getUnitPrecName(unit->unitSetting->getFormat(), getPrecision());
  CString text;
  text.Format(L"%d", getPrecision());
  return text;
}

bool LabelInfoItem::doUnitContextMenu(CWnd* window, CPoint point) const {
  return hasUnitSetting() && vxUnits::doVxUnitContextMenu(unit->unitSetting, window, point, 1);
}

// ---- tables

LabelClassKey LabelInfoArmatur::getClassKey() const {
  LabelClassKey key;
  key.classType = classType;
  key.subType = subTypes.GetSize() > 0 ? subTypes[0] : -1;
  key.runtimeClass = runtimeClass;
  return key;
}

bool LabelInfoArmatur::listsSubType(int32_t subType) const {
  if (subTypes.GetSize() == 0) return subType == -1;
  for (INT_PTR i = 0; i < subTypes.GetSize(); ++i)
    if (subTypes[i] == subType) return true;
  return false;
}

INT_PTR LabelInfoArmatur::findItem(const CString& key) const {
  for (INT_PTR i = 0; i < items.GetSize(); ++i)
    if (items[i].key == key) return i;
  return -1;
}

const LabelInfoItem* LabelInfoArmatur::getItemInUserOrder(INT_PTR position, LabelUserArmatur* definition) const {
  if (position < 0 || position >= items.GetSize()) return nullptr;
  if (!definition || definition->positions.empty()) return &items[position];
  auto& map = definition->positions;
  const auto at = map.find(static_cast<int32_t>(position));
  if (at != map.end()) {
    const INT_PTR index = findItem(at->second);
    if (index >= 0) return &items[index];
    map.erase(at);
    return &items[position];
  }
  for (INT_PTR i = 0; i < items.GetSize(); ++i)
    if (definition->positionOf(items[i].key) < 0) {
      map[static_cast<int32_t>(position)] = items[i].key;
      definition->findOrAddItem(items[i].key);  // the saved text keeps positions in the user items
      return &items[i];
    }
  return &items[position];
}

void LabelInfoArmatur::moveItemToPosition(const CString& key, int32_t position, LabelUserArmatur& definition) const {
  auto& map = definition.positions;
  if (map.empty())
    for (INT_PTR i = 0; i < items.GetSize(); ++i) map[static_cast<int32_t>(i)] = items[i].key;
  // The item that held the position takes the moved item's old one, so that
  // no item is shown twice or lost.
  const int32_t old = definition.positionOf(key);
  const auto displaced = map.find(position);
  if (old >= 0 && old != position) {
    if (displaced != map.end())
      map[old] = displaced->second;
    else
      map.erase(old);
  }
  map[position] = key;
  // The saved text keeps each position in its user item.
  for (const auto& [at, mapped] : map) definition.findOrAddItem(mapped);
}

template <class Apply>
void LabelInfoArmatur::applyToAll(CLabelUserArmaturList& users, Apply apply) const {
  const LabelClassKey key = getClassKey();
  for (INT_PTR i = items.GetSize() - 1; i >= 0; --i) {
    LabelUserItem* user = users.findItem(key, items[i].key);
    if (!user) return;  // the class has no table in the module
    CCurrentLabelUserItem current(user);
    apply(items[i]);
  }
}

void LabelInfoArmatur::setUserAlignmentAll(CLabelUserArmaturList& users, int32_t orientation) const {
  applyToAll(users, [orientation](const LabelInfoItem& item) { item.setOrientation(orientation); });
}

void LabelInfoArmatur::setUserTextHeightAll(CLabelUserArmaturList& users, double height) const {
  applyToAll(users, [height](const LabelInfoItem& item) { item.setTextHeight(height); });
}

void LabelInfoArmatur::setUserTextWidthAll(CLabelUserArmaturList& users, double width) const {
  applyToAll(users, [width](const LabelInfoItem& item) { item.setTextWidth(width); });
}

void LabelInfoArmatur::setUserColorAll(CLabelUserArmaturList& users, int32_t color) const {
  applyToAll(users, [color](const LabelInfoItem& item) { item.setTextColor(color); });
}

void LabelInfoArmatur::setLayerForAll(CLabelUserArmaturList& users, const CString& layer) const {
  applyToAll(users, [&layer](const LabelInfoItem& item) { item.setLayer(layer); });
}

LabelInfoArmatur* CLabelInfoArmaturList::addNew() {
  auto* table = new LabelInfoArmatur;
  tables.Add(table);
  return table;
}

void CLabelInfoArmaturList::removeAll() {
  if (ownsEntries)
    for (INT_PTR i = 0; i < tables.GetSize(); ++i) delete tables[i];
  tables.RemoveAll();
}

LabelInfoArmatur* CLabelInfoArmaturList::findByClassKey(const LabelClassKey& key) const {
  for (INT_PTR i = tables.GetSize() - 1; i >= 0; --i) {
    LabelInfoArmatur* t = tables[i];
    const bool classMatches = key.runtimeClass && t->runtimeClass ? SameClassName(key.runtimeClass, t->runtimeClass)
                                                                  : key.classType > 0 && key.classType == t->classType;
    if (classMatches && t->listsSubType(key.subType)) return t;
  }
  return nullptr;
}

#define VX_LABEL_LIST_APPLY(name, type)                                                \
  void CLabelInfoArmaturList::name(CLabelUserArmaturList& users, type value) const {   \
    for (INT_PTR i = tables.GetSize() - 1; i >= 0; --i) tables[i]->name(users, value); \
  }
VX_LABEL_LIST_APPLY(setUserAlignmentAll, int32_t)
VX_LABEL_LIST_APPLY(setUserTextHeightAll, double)
VX_LABEL_LIST_APPLY(setUserTextWidthAll, double)
VX_LABEL_LIST_APPLY(setUserColorAll, int32_t)
VX_LABEL_LIST_APPLY(setLayerForAll, const CString&)
#undef VX_LABEL_LIST_APPLY

namespace {
// The source in place: the innermost scope's, else the module's.
LabelInfoListSource*& ListSourceSlot() {
  static LabelInfoListSource* source = nullptr;
  return source;
}
}  // namespace

void SetLabelInfoListSource(LabelInfoListSource* source) { ListSourceSlot() = source; }

LabelInfoListScope::LabelInfoListScope(LabelInfoListSource& source) : vxHookScope(ListSourceSlot(), source) {}

CLabelInfoArmaturList* GetModuleLabelInfoList() {
  LabelInfoListSource* source = ListSourceSlot();
  return source ? &source->labelInfoList() : nullptr;
}

bool LabelInfoTableLess(const LabelInfoArmatur* a, const LabelInfoArmatur* b, const CString& sectionCaption) {
  const bool sa = a->caption == sectionCaption, sb = b->caption == sectionCaption;
  if (sa != sb) return sa;
  return !sa && a->caption.Compare(b->caption) < 0;
}

void SortLabelInfoTables(CLabelInfoArmaturList& list, const CString& sectionCaption) {
  std::vector<LabelInfoArmatur*> sorted(list.tables.GetData(), list.tables.GetData() + list.tables.GetSize());
  std::stable_sort(sorted.begin(), sorted.end(),
                   [&sectionCaption](const LabelInfoArmatur* a, const LabelInfoArmatur* b) {
                     return LabelInfoTableLess(a, b, sectionCaption);
                   });
  for (size_t i = 0; i < sorted.size(); ++i) list.tables[static_cast<INT_PTR>(i)] = sorted[i];
}

// ---- user definitions

bool LabelUserArmatur::isDefault() const {
  if (!positions.empty() || !rightName.IsEmpty() || !leftName.IsEmpty() || rightSource != 2 || leftSource != 2)
    return false;
  for (const LabelUserItem& item : items)
    if (!item.isDefault()) return false;
  return true;
}

bool LabelUserArmatur::listsSubType(int32_t subType) const {
  if (subTypes.empty()) return subType == -1;
  for (int32_t s : subTypes)
    if (s == subType) return true;
  return false;
}

LabelUserItem* LabelUserArmatur::findItem(const CString& key) {
  for (size_t i = items.size(); i-- > 0;)
    if (items[i].key == key) return &items[i];
  return nullptr;
}

LabelUserItem& LabelUserArmatur::findOrAddItem(const CString& key) {
  if (LabelUserItem* item = findItem(key)) return *item;
  items.emplace_back(key);
  return items.back();
}

int32_t LabelUserArmatur::positionOf(const CString& key) const {
  for (const auto& [position, k] : positions)
    if (k == key) return position;
  return -1;
}

LabelUserArmatur* CLabelUserArmaturList::findOrAdd(const LabelClassKey& key) {
  for (size_t i = m_definitions.size(); i-- > 0;) {
    LabelUserArmatur* d = m_definitions[i].get();
    const bool matches = key.runtimeClass ? d->className == ClassName(key.runtimeClass)
                                          : d->classType == key.classType && d->listsSubType(key.subType);
    if (matches) return d;
  }
  CLabelInfoArmaturList* tables = GetModuleLabelInfoList();
  const LabelInfoArmatur* table = tables ? tables->findByClassKey(key) : nullptr;
  if (!table) return nullptr;
  auto d = std::make_unique<LabelUserArmatur>();
  d->classType = table->classType;
  for (INT_PTR i = 0; i < table->subTypes.GetSize(); ++i) d->subTypes.push_back(table->subTypes[i]);
  d->className = ClassName(table->runtimeClass);
  m_definitions.push_back(std::move(d));
  return m_definitions.back().get();
}

LabelUserItem* CLabelUserArmaturList::findItem(const LabelClassKey& key, const CString& attributeKey) {
  LabelUserArmatur* d = findOrAdd(key);
  return d ? &d->findOrAddItem(attributeKey) : nullptr;
}

void CLabelUserArmaturList::refreshUnits() {
  CLabelInfoArmaturList* tables = GetModuleLabelInfoList();
  if (!tables) return;
  for (const auto& d : m_definitions) {
    const LabelInfoArmatur* table = tables->findByClassKey(KeyOfDefinition(*d));
    if (!table) continue;
    for (LabelUserItem& user : d->items) {
      const INT_PTR index = table->findItem(user.key);
      if (index < 0 || !table->items[index].hasUnitSetting()) continue;
      const vxUnitSetting* setting = table->items[index].unit->unitSetting;
      user.unit = setting->getTargetUnit();
      user.precision = setting->getPrecision();
    }
  }
}

CString CLabelUserArmaturList::save(const CString& fileName) {
  refreshUnits();
  bool allDefault = true;
  for (const auto& d : m_definitions) allDefault = allDefault && d->isDefault();
  if (allDefault && fileName.IsEmpty()) return CString();

  CProNodeBase root(L"USERLABEL");
  AddValues(root, L"VERSION", 1);
  AddValues(root, L"GEWERK", GetModuleNetCode());
  AddValues(root, L"COMMENT", CString(L"User-Daten Label"));
  for (const auto& d : m_definitions) {
    if (d->isDefault()) continue;
    CProNodeBase* node = root.AddChild(L"ARMATUR");
    if (d->classType > 0) AddValues(*node, L"CLASSTYPE", int(d->classType));
    if (!d->subTypes.empty()) {
      auto* attr = new CProAttBase(L"SUBCLASSTYPE");
      attr->setSubStringReset();
      for (int32_t s : d->subTypes) attr->setSubString(int(s));
      attr->setSubStringFlush();
      node->AddAttr(attr);
    }
    if (!d->className.IsEmpty()) AddValues(*node, L"CLASSNAME", d->className);
    if (!d->leftName.IsEmpty() || !d->rightName.IsEmpty())
      AddValues(*node, L"LABEL_L_AND_R", d->leftName, d->rightName);
    AddValues(*node, L"LABELSRC_L_AND_R", int(d->leftSource), int(d->rightSource));
    const bool mapped = !d->positions.empty();
    for (const LabelUserItem& item : d->items) {
      if (!mapped && item.isDefault()) continue;
      CProNodeBase* child = node->AddChild(item.key.GetString());
      if (const int32_t seq = d->positionOf(item.key); mapped && seq >= 0) AddValues(*child, L"SEQ", int(seq));
      if (item.shown != -1) AddValues(*child, L"ACTIVE", int(item.shown));
      if (item.unit != -1) AddValues(*child, L"UNIT", int(item.unit));
      if (item.precision >= 0) AddValues(*child, L"PRECISION", int(item.precision));
      if (item.showUnit >= 0) AddValues(*child, L"SHOWUNIT", int(item.showUnit));
      if (item.prefix != LabelUserItem::kNoPrefix) AddValues(*child, L"PREFIX", item.prefix);
      if (item.postfix != LabelUserItem::kNoPostfix) AddValues(*child, L"POSTFIX", item.postfix);
      if (item.textHeight != -1.0) AddValues(*child, L"TEXTHEIGHT", item.textHeight);
      if (item.textWidth != -1.0) AddValues(*child, L"TEXTWIDTH", item.textWidth);
      if (item.textColor != -1) AddValues(*child, L"TEXTCOLOR", int(item.textColor));
      if (item.orientation != -1) AddValues(*child, L"ORIENTATION", int(item.orientation));
      if (!item.layer.IsEmpty()) AddValues(*child, L"LAYER", item.layer);
    }
  }
  if (!fileName.IsEmpty()) return root.WriteToFile(fileName.GetString(), true, false) ? CString(L"OK") : CString();
  CString text;
  return root.WriteToString(text) ? text : CString();
}

bool CLabelUserArmaturList::readFromString(const CString& text) {
  deleteAll();
  if (text.IsEmpty()) return false;
  std::unique_ptr<CProNodeBase> root(CProNodeBase::ReadFromString(text.GetString(), 0));
  if (!root || root->GetName() != L"USERLABEL") return false;
  if (!readDefinitions(*root)) {
    deleteAll();
    return false;
  }
  return true;
}

bool CLabelUserArmaturList::readDefinitions(const CProNodeBase& root) {
  for (int n = 0; n < root.NrOfChildren(); ++n) {
    const CProNodeBase* node = root.GetChild(n);
    if (node->GetName() != L"ARMATUR") continue;
    LabelUserArmatur read;
    for (int a = 0; a < node->NrOfAttrs(); ++a) {
      CProAttBase* attr = node->GetAttr(a);
      const std::vector<CString> f = Fields(*attr);
      const CString& name = attr->GetName();
      if (name == L"CLASSTYPE") {
        if (f.size() != 1 || !ParseInt(f[0], read.classType)) return false;
      } else if (name == L"SUBCLASSTYPE") {
        for (const CString& field : f) {
          int32_t v = 0;
          if (!ParseInt(field, v)) return false;
          if (v == 0) break;
          if (v != -1 && v < 10000) v = (v / 1000) * 10000 + v % 1000;
          read.subTypes.push_back(v);
        }
      } else if (name == L"CLASSNAME") {
        if (f.size() != 1) return false;
        read.className = f[0];
      } else if (name == L"LABEL_L_AND_R") {
        if (f.size() != 2) return false;
        read.leftName = f[0];
        read.rightName = f[1];
      } else if (name == L"LABELSRC_L_AND_R") {
        if (f.size() != 2 || !ParseInt(f[0], read.leftSource) || !ParseInt(f[1], read.rightSource)) return false;
      }
    }
    if (read.leftSource == 1 && read.leftName.IsEmpty()) read.leftSource = 2;
    if (read.rightSource == 1 && read.rightName.IsEmpty()) read.rightSource = 2;

    LabelUserArmatur* d = findOrAdd(KeyOfDefinition(read));
    if (!d) continue;
    d->leftName = read.leftName;
    d->rightName = read.rightName;
    d->leftSource = read.leftSource;
    d->rightSource = read.rightSource;
    for (int c = 0; c < node->NrOfChildren(); ++c) {
      const CProNodeBase* child = node->GetChild(c);
      LabelUserItem item(child->GetName());
      for (int a = 0; a < child->NrOfAttrs(); ++a) {
        CProAttBase* attr = child->GetAttr(a);
        const std::vector<CString> f = Fields(*attr);
        const CString& name = attr->GetName();
        if (f.size() != 1) {
          if (f.empty() && (name == L"PREFIX" || name == L"POSTFIX" || name == L"LAYER")) {
            (name == L"PREFIX" ? item.prefix : name == L"POSTFIX" ? item.postfix : item.layer).Empty();
            continue;
          }
          return false;
        }
        int32_t* integer = name == L"SEQ"           ? nullptr
                           : name == L"ACTIVE"      ? &item.shown
                           : name == L"UNIT"        ? &item.unit
                           : name == L"PRECISION"   ? &item.precision
                           : name == L"SHOWUNIT"    ? &item.showUnit
                           : name == L"TEXTCOLOR"   ? &item.textColor
                           : name == L"ORIENTATION" ? &item.orientation
                                                    : nullptr;
        if (name == L"SEQ") {
          int32_t seq = 0;
          if (!ParseInt(f[0], seq)) return false;
          d->positions[seq] = item.key;
        } else if (integer) {
          if (!ParseInt(f[0], *integer)) return false;
        } else if (name == L"TEXTHEIGHT" || name == L"TEXTWIDTH") {
          if (!ParseDouble(f[0], name == L"TEXTHEIGHT" ? item.textHeight : item.textWidth)) return false;
        } else if (name == L"PREFIX") {
          item.prefix = f[0];
        } else if (name == L"POSTFIX") {
          item.postfix = f[0];
        } else if (name == L"LAYER") {
          item.layer = f[0];
        }  // other attributes are skipped
      }
      d->findOrAddItem(item.key) = item;
    }
  }
  return true;
}

// ---- alignment words

CString GetAlignmentWord(int32_t orientation) {
  switch (orientation) {
    case 0: return ModuleTranslate(L"@Label-Ausrichtung@zentriert");
    case 1: return ModuleTranslate(L"@Label-Ausrichtung@links");
    case 2: return ModuleTranslate(L"@Label-Ausrichtung@rechts");
    case 3: return ModuleTranslate(L"@Label-Ausrichtung@auto");
    default: return CString();
  }
}

int32_t GetAlignmentFromWord(const CString& word) {
  if (word == GetAlignmentWord(3)) return 3;
  if (word == GetAlignmentWord(1)) return 1;
  if (word == GetAlignmentWord(2)) return 2;
  if (word == GetAlignmentWord(0)) return 0;
  return 3;
}

const CString& GetAlignmentChoiceList() {
  static const CString list =
      L"|" + GetAlignmentWord(3) + L"|" + GetAlignmentWord(1) + L"|" + GetAlignmentWord(2) + L"|" + GetAlignmentWord(0);
  return list;
}

// The labelling manager: options, folders, attributes of label values and the
// attribute filter of a label insertion.
#include "netframework/model/NetLabel.h"

#include <corebase/Translation.h>
#include <cmath>
#include <vector>
#include <corebase/vxAttribute.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netcommon/DrawingScale.h>
#include <netframework/ModuleFolders.h>
#include <netframework/NetModule.h>

#include <netframework/vxNetLayerGruppe.h>

#include "netmodel/vxNetBauteil.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetTeilstrecke.h"

namespace {

CADWrapper::enModuletype ModuleType() { return static_cast<CADWrapper::enModuletype>(GetNetModuleNumber()); }

// What AttributeFilterCallback needs to know about the running insertion. Both pointers are
// borrowed, so the component and section must outlive the callback; a null section means the label
// belongs to the component itself.
struct FilterContext {
  vxNetBauteil* component = nullptr;
  vxNetTeilstrecke* section = nullptr;
};
FilterContext& Filter() {
  static FilterContext context;
  return context;
}

// The user's item of a class and key when the user made one; nothing is added.
LabelUserItem* FindUserItem(const CLabelUserArmaturList& users, const LabelClassKey& key, const CString& itemKey) {
  // The search runs from the back, so of two entries that fit the same class the one added later
  // wins.
  for (INT_PTR i = users.GetSize() - 1; i >= 0; --i) {
    LabelUserArmatur* d = users.GetAt(i);
    if (!d || d->classType != key.classType) continue;
    // A subtype of -1 in the key, or an entry without subtypes, fits everything in the class. An
    // entry listing 1 and 2 is passed over for subtype 3 but taken for -1.
    if (key.subType != -1 && !d->subTypes.empty() && !d->listsSubType(key.subType)) continue;
    // The first fitting entry decides: when it has no item of this key, the entries before it are
    // not asked.
    return d->findItem(itemKey);
  }
  return nullptr;
}

// The attribute collectAttributes has just filled from the first item of its key in the table of
// the class: the table fill a component's filler asks for again would find that item and write
// the same values.
struct TableFilled {
  const vxAttribute* attribute = nullptr;
  LabelClassKey classKey;
};
// Holds one mark at a time. It is written by TableFilledScope and used up by
// fillAttributeFromTable.
TableFilled& JustFilled() {
  static TableFilled filled;
  return filled;
}

bool SameClassKey(const LabelClassKey& a, const LabelClassKey& b) {
  return a.classType == b.classType && a.subType == b.subType && a.runtimeClass == b.runtimeClass;
}

// Marks the attribute filled for the element's filler and forgets it when the filler returns.
class TableFilledScope {
 public:
  // The mark is the address of the attribute, so the filler has to pass on this very object; a
  // copy of it takes the normal way through the table.
  TableFilledScope(const vxAttribute& attribute, const LabelClassKey& classKey) {
    JustFilled() = {&attribute, classKey};
  }
  // Without this a later attribute at the same stack address could match an old mark and be
  // returned unfilled.
  ~TableFilledScope() { JustFilled() = TableFilled(); }
  // A copied scope would clear the mark when it dies, while the first one is still in use.
  TableFilledScope(const TableFilledScope&) = delete;
  TableFilledScope& operator=(const TableFilledScope&) = delete;
};

// Whether no item before `index` has the key of the item at `index`.
bool FirstOfKey(const LabelInfoArmatur& table, INT_PTR index) {
  // For keys A, B, A the indices 0 and 1 give true and index 2 gives false. Such a repeated item
  // must not be marked as filled, since the table fill would take its values from index 0.
  const CString& key = table.items[index].key;
  for (INT_PTR j = 0; j < index; ++j)
    if (table.items[j].key == key) return false;
  return true;
}

}  // namespace

// What a table item and the user's item give an attribute, read in the order the fill reads them.
struct CLabelTableFillScope::Fill {
  CString key, caption, prefix, postfix;
  bool showUnit = false;
  bool hasUnitSetting = false;
  // Borrowed from the unit of the table item, and set only together with hasUnitSetting. In that
  // case precision and unit stay at -1.
  vxUnitSetting* unitSetting = nullptr;
  int32_t precision = -1;
  int32_t unit = -1;
  int32_t shownByDefault = 1;
};

// One answer of the tables. With found false it records that the key is missing, and fill then
// holds nothing of use.
struct CLabelTableFillScope::Kept {
  LabelClassKey classKey;
  CString key;
  bool found = false;
  Fill fill;
};

namespace {

using TableFill = CLabelTableFillScope::Fill;
using KeptTableFill = CLabelTableFillScope::Kept;

TableFill TableFillOf(const LabelInfoItem& item, const LabelUserItem* user) {
  // The getters below take no user item as argument, so it has to be the current one before the
  // first of them is called.
  CCurrentLabelUserItem scope(const_cast<LabelUserItem*>(user));
  TableFill f;
  f.key = item.key;
  f.caption = item.caption;
  f.prefix = item.takesPrefix() ? item.getPrefix() : CString();
  f.postfix = item.getPostfix();
  f.showUnit = item.getShowUnit();
  f.hasUnitSetting = item.hasUnitSetting();
  if (f.hasUnitSetting) {
    f.unitSetting = item.unit->unitSetting;
  } else {
    f.precision = item.getPrecision();
    f.unit = item.getUnit();
  }
  f.shownByDefault = item.shownByDefault;
  return f;
}

// Also overwrites the key of the attribute with the key of the table item, so a caller that still
// needs the requested key must use it before this call.
void ApplyTableFill(vxAttribute& attribute, const TableFill& f) {
  attribute.key = f.key;
  attribute.caption = f.caption;
  attribute.prefix = f.prefix;
  attribute.postfix = f.postfix;
  attribute.showUnit = f.showUnit;
  // With a unit setting, the attribute's own precision and index are left as they were. Without
  // one, the old pointer is cleared so that a reused attribute does not keep the setting of its
  // last fill.
  if (f.hasUnitSetting) {
    attribute.unitSetting = f.unitSetting;
  } else {
    attribute.unitSetting = nullptr;
    attribute.displayPrecision = f.precision;
    // A unit of 2 sets index 2; a unit of -1 means no choice and keeps the index the attribute
    // came with.
    if (f.unit >= 0) attribute.index = f.unit;
  }
  attribute.shownByDefault = f.shownByDefault;
}

// The fills of the scope living on this thread: by class key and attribute key, with whether the
// tables had the key at all.
thread_local std::vector<KeptTableFill>* t_keptFills = nullptr;

}  // namespace

// Scopes nest: the new one starts with no fills and hides the outer one until it ends. While a
// scope lives, changes to the table or to userLabels do not show for keys it has already kept.
CLabelTableFillScope::CLabelTableFillScope() : m_previous(t_keptFills) { t_keptFills = &m_kept; }

// Puts the outer scope back, which is only right when scopes end in reverse order of their start
// on the same thread.
CLabelTableFillScope::~CLabelTableFillScope() { t_keptFills = m_previous; }

vxNetLabel::~vxNetLabel() { userLabels.deleteAll(); }

int vxNetLabel::runLabelDialog(const vxNetTeilstreckeArray&, const vxNetBauteilArray&) { return 0; }

// Tries three sources in turn: the mark left by collectAttributes, the fills kept by the current
// scope, then the tables. False means that the class or key is unknown, and the attribute is then
// unchanged.
bool vxNetLabel::fillAttributeFromTable(vxAttribute& attribute, const LabelClassKey& classKey) {
  if (JustFilled().attribute == &attribute) {
    const bool same = SameClassKey(JustFilled().classKey, classKey);
    // The mark is good for one request. It is dropped even when the class key differs, and the
    // fill then goes on through the tables.
    JustFilled() = TableFilled();
    if (same) return true;
  }
  std::vector<KeptTableFill>* kept = t_keptFills;
  if (kept)
    for (const KeptTableFill& k : *kept)
      if (k.key == attribute.key && SameClassKey(k.classKey, classKey)) {
        if (k.found) ApplyTableFill(attribute, k.fill);
        return k.found;
      }
  CLabelInfoArmaturList* list = GetModuleLabelInfoList();
  LabelInfoArmatur* table = list ? list->findByClassKey(classKey) : nullptr;
  const INT_PTR index = table ? table->findItem(attribute.key) : -1;
  if (index < 0) {
    // A miss is kept as well, so the next request for this key ends in the loop above without a
    // table search.
    if (kept) kept->push_back({classKey, attribute.key, false, TableFill()});
    return false;
  }
  const LabelInfoItem& item = table->items[index];
  LabelUserItem* user = FindUserItem(userLabels, classKey, attribute.key);
  CCurrentLabelUserItem scope(user);
  const TableFill fill = TableFillOf(item, user);
  // Kept before the fill is applied, because ApplyTableFill replaces attribute.key and later
  // requests are compared with the key as asked for.
  if (kept) kept->push_back({classKey, attribute.key, true, fill});
  ApplyTableFill(attribute, fill);
  return true;
}

CString vxNetLabel::getDefaultLegendKeyLeft() { return CString(); }
CString vxNetLabel::getDefaultLegendKeyRight() { return CString(); }
bool vxNetLabel::labelByOptions(const vxNetTeilstreckeArray&, const vxNetBauteilArray&) { return false; }

void vxNetLabel::resetOptions() {
  options = vxLabelOptions();
  userLabels.deleteAll();
}

// Resets first, so each option whose variable is not in the drawing has its default and nothing
// remains from an earlier key.
void vxNetLabel::loadOptions(const CString& key) {
  resetOptions();
  CADWrapper* cad = CadInterface::Get();
  if (!cad) return;
  const CADWrapper::enModuletype m = ModuleType();
  CString userData;
  if (cad->getStringVariable(m, key + L"_LABEL_USER_DATA", userData, 0) && !userData.IsEmpty())
    userLabels.readFromString(userData);
  int value = 0;
  int userBlock = 0;
  if (cad->getIntVariable(m, key + L"_LABEL_ANSICHTBESCHRIFTEN", value, 0)) options.viewLabels = value;
  if (cad->getIntVariable(m, key + L"_LABEL_BEZUGSLINIE", value, 0)) options.leaderLine = value;
  if (cad->getIntVariable(m, key + L"_LABEL_USERBLOCK", value, 0)) userBlock = value;
  if (cad->getIntVariable(m, key + L"_LABEL_MULTIPLE_LABEL", value, 0)) options.multipleLabels = value;
  if (cad->getIntVariable(m, key + L"_LABEL_FILTER", value, 0)) options.filter = value;
  if (cad->getIntVariable(m, key + L"_LABEL_MODE", value, 0)) options.mode = value;
  CString layer;
  if (cad->getStringVariable(m, key + L"_LABEL_LASTSELLAYER", layer, 0)) options.labelLayer = layer;
  double real = 0.0;
  if (cad->getDoubleVariable(m, key + L"_LABEL_TS_TOLER", real, 0)) options.minLength = real;
  // Needs the user entries read above. An entry with a left name and no right name gets leftSource
  // 1 and rightSource 2.
  if (userBlock == 1) {
    for (INT_PTR i = 0; i < userLabels.GetSize(); ++i) {
      LabelUserArmatur* d = userLabels.GetAt(i);
      d->leftSource = d->leftName.IsEmpty() ? 2 : 1;
      d->rightSource = d->rightName.IsEmpty() ? 2 : 1;
    }
    cad->storeIntVariable(m, key + L"_LABEL_USERBLOCK", 0, 0);
  }
  // A text height that is no height (not finite, not above 0, above 100 mm) keeps the default.
  if (cad->getDoubleVariable(m, L"RN_LABEL_TEXTHEIGHT", real, 0) && IsLabelTextHeight(real)) options.textHeight = real;
}

// The variable names must match those in loadOptions. All but the text height carry the key as
// prefix; the height has one name, so the last save sets it for every key.
void vxNetLabel::saveOptions(const CString& key) {
  CADWrapper* cad = CadInterface::Get();
  if (!cad) return;
  const CADWrapper::enModuletype m = ModuleType();
  cad->storeStringVariable(m, key + L"_LABEL_USER_DATA", userLabels.save(CString()), 0);
  cad->storeIntVariable(m, key + L"_LABEL_ANSICHTBESCHRIFTEN", options.viewLabels, 0);
  cad->storeIntVariable(m, key + L"_LABEL_BEZUGSLINIE", options.leaderLine, 0);
  cad->storeIntVariable(m, key + L"_LABEL_MULTIPLE_LABEL", options.multipleLabels, 0);
  cad->storeIntVariable(m, key + L"_LABEL_FILTER", options.filter, 0);
  cad->storeIntVariable(m, key + L"_LABEL_MODE", options.mode, 0);
  cad->storeStringVariable(m, key + L"_LABEL_LASTSELLAYER", options.labelLayer, 0);
  cad->storeDoubleVariable(m, key + L"_LABEL_TS_TOLER", options.minLength, 0);
  cad->storeDoubleVariable(m, L"RN_LABEL_TEXTHEIGHT", options.textHeight, 0);
}

// Kinds 0 and 1 depend on the host and end in its version folder; kind 2 is the plain Labels
// folder under the module data for any host. An unknown kind gives an empty path.
CString vxNetLabel::getLabelFolder(int kind) const {
  const bool revit = IsRevitHost();
  const CString labels = revit ? L"LabelsRevit\\" : L"Labels\\";
  switch (kind) {
    case 0: return GetModuleDataFolder(GetModuleObject()) + labels + hostVersionFolder;
    case 1: return GetModuleLayoutFolder() + labels + hostVersionFolder;
    case 2: return GetModuleDataFolder(GetModuleObject()) + L"Labels\\";
    default: return CString();
  }
}

CString vxNetLabel::getTemplateName() const { return L"Label_Template_" + GetNetKey(); }

void vxNetLabel::updateSectionLabels(const vxNetTeilstreckeArray& sections) {
  for (INT_PTR i = 0; i < sections.GetSize(); ++i)
    if (sections[i]) sections[i]->updateLabels(CString());
}

void vxNetLabel::updateBauteilLabels(const vxNetBauteilArray& components) {
  for (INT_PTR i = 0; i < components.GetSize(); ++i)
    if (components[i]) components[i]->updateLabels(CString());
}

// Goes through the class's table in its order and lets the element fill each item. Items the
// element cannot fill are left out, so the result can be shorter than the table.
int vxNetLabel::collectAttributes(vxNetBauteil& element, vxAttributeArray& attributes, bool onlyActive,
                                  bool markShown) {
  const LabelClassKey classKey = LabelKeyOf(element.getTypeKey());
  CLabelInfoArmaturList* list = GetModuleLabelInfoList();
  LabelInfoArmatur* table = list ? list->findByClassKey(classKey) : nullptr;
  // Returns before the array is emptied: for a class without a table the caller's array keeps its
  // contents, and only the result 0 tells.
  if (!table) return 0;
  attributes.RemoveAll();
  // Size 0 with the table's length as growth step: the first Add reserves room for all items, so
  // later ones do not reallocate.
  attributes.SetSize(0, table->items.GetSize());
  for (INT_PTR i = 0; i < table->items.GetSize(); ++i) {
    const LabelInfoItem& item = table->items[i];
    LabelUserItem* user = FindUserItem(userLabels, classKey, item.key);
    // Has to be in place before isShown is asked, and stays until the end of the pass so that the
    // element's filler runs under the same user item.
    CCurrentLabelUserItem scope(user);
    const bool active = item.isShown();
    if (!active && onlyActive) continue;
    vxAttribute attribute;
    attribute.key = item.key;
    attribute.key.Trim();
    FillAttributeFromLabelItem(attribute, item, user);
    bool filled = false;
    // Only the first item of a key may skip the second table fill; for a repeated one the filler
    // has to ask the table itself.
    if (FirstOfKey(*table, i)) {
      TableFilledScope once(attribute, classKey);
      filled = element.fillLabelAttribute(attribute);
    } else {
      filled = element.fillLabelAttribute(attribute);
    }
    if (!filled) continue;
    attribute.shown = markShown ? active : false;
    attributes.Add(attribute);
  }
  return static_cast<int>(attributes.GetSize());
}

int vxNetLabel::writeAttributeData(vxNetBauteil& element, bool markShown, int first, int second) {
  vxAttributeArray attributes;
  // Passes onlyActive as false, so hidden attributes are written too; with markShown the shown
  // flag tells them apart.
  const int count = collectAttributes(element, attributes, false, markShown);
  CADWrapper* cad = CadInterface::Get();
  if (count > 0 && cad) cad->setAttributeData(GetNetModuleNumber(), element.getId(), attributes, first, second);
  return count;
}

bool vxNetLabel::textLayers(CStringList& layers) const {
  layers.RemoveAll();
  if (vxNetContainer* net = GetNetContainer())
    if (vxNetLayerGruppe* group = net->findLayerGruppe(L"Texte")) group->getLayers(layers, true);
  CADWrapper* cad = CadInterface::Get();
  // Adds to the names already collected from the layer group, so the list must not be emptied
  // between the two steps.
  if (cad) cad->getTextLayerNames(GetNetModuleNumber(), layers, false);
  // New labels go to the label layer: it counts as a text layer too.
  if (!options.labelLayer.IsEmpty() && !layers.Find(options.labelLayer)) layers.AddTail(options.labelLayer);
  return !layers.IsEmpty();
}

// The runtimeClass keeps its default here. As SameClassKey compares it too, keys to be matched
// with these must leave it at the default as well.
LabelClassKey LabelKeyOf(const vxBauteilTypeKey& key) {
  LabelClassKey classKey;
  classKey.classType = key.type;
  classKey.subType = key.subType;
  return classKey;
}

// The result is the table's own default, not the user's choice; collectAttributes ignores it and
// asks isShown instead.
bool FillAttributeFromLabelItem(vxAttribute& attribute, const LabelInfoItem& item, const LabelUserItem* user) {
  ApplyTableFill(attribute, TableFillOf(item, user));
  return item.shownByDefault != 0;
}

// To be called right before the insertion whose callback should be filtered. The context serves
// one callback, and a second call replaces the first.
void SetAttributeFilterContext(vxNetBauteil* component, vxNetTeilstrecke* section) {
  Filter().component = component;
  Filter().section = section;
}

bool AttributeFilterCallback(const CString& elementId, vxAttributeArray& attributes) {
  FilterContext context = Filter();
  // Cleared before any filling, so a later callback without a new context leaves its attributes
  // unfiltered.
  Filter() = FilterContext();
  if (context.component && context.component->getId() == elementId) {
    CSectionLabelPipeScope pipe(context.section ? context.component : nullptr);
    // Runs backwards because RemoveAt moves the rest down: removing index 1 of 3 puts the former
    // index 2 there, which has been checked already.
    for (INT_PTR i = attributes.GetSize() - 1; i >= 0; --i) {
      // The filler works on a copy; only its answer counts, and the attributes that stay keep the
      // values they came with.
      vxAttribute copy = attributes[i];
      const bool filled =
          context.section ? context.section->fillLabelAttribute(copy) : context.component->fillLabelAttribute(copy);
      if (!filled) attributes.RemoveAt(i);
    }
  }
  return attributes.GetSize() > 0;
}

// The plot scale; 1:50 when the drawing has none or one that is no scale.
double GetDrawingScale() { return ReadPlotScale(CadInterface::Get()); }

// Stored under module type 0, not under the current module as the label options are.
void SetDrawingScale(double scale) {
  CADWrapper* cad = CadInterface::Get();
  if (cad) cad->storeDoubleVariable(static_cast<CADWrapper::enModuletype>(0), L"MASSSTAB", scale, 0);
}

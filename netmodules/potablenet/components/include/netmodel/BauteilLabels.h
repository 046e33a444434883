// Label values of the components: the value formats by kind, the items every component offers,
// the label-element table of a class, the frame of fillLabelAttribute and the value setters.
#pragma once

#include <netframework/HookScope.h>

#include <cstdint>
#include <functional>
#include <initializer_list>

#include <netframework/LabelInfo.h>

class vxNetBauteil;
struct vxAttribute;

// The shared value format of a kind (0 to 75); null for any other kind.
const LabelValueFormat* GetLabelUnit(int kind);
// Name, number, storey, room and pipe-run items.
void AddCommonLabelItems(LabelInfoItemArray& items);

// One own item of a label table: shown at first (1) or not (0), value format kind (GetLabelUnit),
// key and caption (a translation key).
struct LabelRow {
  int shown;
  int kind;
  const wchar_t* key;
  const wchar_t* caption;
};
void AddLabelRows(LabelInfoItemArray& items, std::initializer_list<LabelRow> rows);
// Adds one table to the list: the caption (a translation key), class type and subtypes, the common
// items, then the rows.
LabelInfoArmatur& AddLabelTable(CLabelInfoArmaturList& list, const wchar_t* captionKey, int32_t classType,
                                std::initializer_list<int32_t> subTypes, std::initializer_list<LabelRow> rows = {});

// Fills a class's label-element list once: while it is empty, one table (AddLabelTable without
// rows), then the class's own items.
void FillLabelTable(CLabelInfoArmaturList& list, const wchar_t* captionKey, int32_t classType,
                    std::initializer_list<int32_t> subTypes, const std::function<void(LabelInfoArmatur&)>& ownItems);
// The same with the class's own items as rows.
void FillLabelTable(CLabelInfoArmaturList& list, const wchar_t* captionKey, int32_t classType,
                    std::initializer_list<int32_t> subTypes, std::initializer_list<LabelRow> rows);

// How an attribute is prepared before a component fills it: the labelling manager's table and the
// user's settings (its own source, beside the labels), unless a scope puts another in place (a test).
class LabelAttributePreparer {
 public:
  virtual ~LabelAttributePreparer() = default;
  virtual void prepare(const vxNetBauteil& component, vxAttribute& attribute);
};
class LabelAttributePreparerScope : public vxHookScope<LabelAttributePreparer> {
 public:
  explicit LabelAttributePreparerScope(LabelAttributePreparer& preparer);
};

// The steps every class's fillLabelAttribute takes: a component with a copy source answers
// through it; the labelling manager prepares the attribute; the class's own keys; then the base.
bool FillBauteilLabelAttribute(vxNetBauteil& component, vxAttribute& attribute,
                               const std::function<bool(vxAttribute&)>& ownKeys);

// The attribute's key is the long key or its short code (exact comparison).
bool IsLabelKey(const vxAttribute& attribute, const wchar_t* key, const wchar_t* shortCode = nullptr);
// A real value: kind 1, the value, the quantity's unit code, 1000000 in the further code, the
// precision in decimal places.
void SetLabelReal(vxAttribute& attribute, double value, int32_t unitCode, int32_t precision);
// An integer: kind 2, unit code 1000002.
void SetLabelInteger(vxAttribute& attribute, int32_t value);

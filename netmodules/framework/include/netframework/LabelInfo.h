// What a network element class offers to labels and what the user changed in
// them: value formats (prefix, kind, unit), label value items with their
// effective properties, the label-element table of a class and lists of such
// tables; the user's label items and definitions per class, saved as the
// "USERLABEL" text; the alignment words.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include <afx/collections.h>
#include <afx/string.h>
#include <afx/wintypes.h>
#include <netframework/HookScope.h>

class vxUnitSetting;
class CProNodeBase;
class CWnd;
struct CRuntimeClass;

// Unit codes with a meaning of their own.
constexpr int32_t kLabelUnitNone = 22003;       // no unit, shown as "-"
constexpr int32_t kLabelUnitDefault = 1000001;  // the value's own unit
constexpr int32_t kLabelUnitDefault2 = 1000002;
constexpr int32_t kLabelUnitDN = 81001;  // nominal diameter

// One unit the user may choose for a value, with its default precision (decimals).
struct LabelUnit {
  int32_t unit = 0;
  int32_t precision = 0;
};
typedef CArray<LabelUnit, const LabelUnit&> LabelUnitArray;

// Format of a label value: prefix, kind (0 text, 1 number, 2 whole number) and unit, given either
// by a unit setting or by a unit id with its list of units.
struct LabelValueFormat {
  CString prefix;
  CString postfix;
  int32_t valueKind = 0;
  int32_t unitId = 0;  // 0 when a unit setting gives the unit
  std::unique_ptr<LabelUnitArray> unitList;
  int32_t showUnit = 1;
  vxUnitSetting* unitSetting = nullptr;  // not owned
};

// What the user set for one value of a class; -1, the markers and an empty
// layer mean the module default.
class LabelUserItem {
 public:
  static const wchar_t* const kNoPrefix;   // "N0~PR3F1X"
  static const wchar_t* const kNoPostfix;  // "N0~P0STF1X"

  LabelUserItem() = default;
  explicit LabelUserItem(const CString& attributeKey) : key(attributeKey) {}

  bool isDefault() const;

  CString key;
  int32_t shown = -1;
  int32_t unit = -1;
  int32_t precision = -1;
  int32_t showUnit = -1;
  CString prefix = kNoPrefix;
  CString postfix = kNoPostfix;
  double textHeight = -1.0;
  double textWidth = -1.0;
  int32_t textColor = -1;    // colour index
  int32_t orientation = -1;  // 0 centred, 1 left, 2 right, 3 automatic
  CString layer;             // empty: by block
};

// The module's label defaults: prefix and postfix markers, text height 2.5, width 1.0, colour 0.
const LabelUserItem& GetLabelDefaults();

// The user item that the value items' queries and setters work on; null
// when none. Set by the labelling engine and the operations below.
LabelUserItem* GetCurrentLabelUserItem();
// Makes an item current for its lifetime and restores the previous one.
class CCurrentLabelUserItem {
 public:
  explicit CCurrentLabelUserItem(LabelUserItem* item);
  ~CCurrentLabelUserItem();
  CCurrentLabelUserItem(const CCurrentLabelUserItem&) = delete;
  CCurrentLabelUserItem& operator=(const CCurrentLabelUserItem&) = delete;

 private:
  LabelUserItem* m_previous;
};

// One value that a label element offers. Its effective properties are the
// current user item's where that holds its own value, else the module's.
class LabelInfoItem {
 public:
  LabelInfoItem() = default;
  LabelInfoItem(int32_t shown, const LabelValueFormat* format, const CString& attributeKey, const CString& text)
      : caption(text), key(attributeKey), unit(format), shownByDefault(shown) {}

  bool isShown() const;
  int32_t getUnit() const;
  int32_t getPrecision() const;
  bool getShowUnit() const;
  CString getPrefix() const;
  CString getPostfix() const;
  double getTextHeight() const;
  double getTextWidth() const;
  int32_t getTextColor() const;
  int32_t getOrientation() const;
  CString getLayer() const;

  // The module defaults of the same properties.
  int32_t defaultUnit() const;
  int32_t defaultPrecision() const;
  bool defaultShowUnit() const;
  CString defaultPrefix() const;
  CString defaultPostfix() const;

  // A unit setting whose unit is not the nominal diameter, or a number.
  bool hasNumericUnit() const;
  // The label of the effective unit: "-" for no unit, empty for the value's own unit.
  CString getUnitText() const;
  // A nominal width (unit "DN" or "NPS") is written without a prefix.
  bool takesPrefix() const;
  bool hasUnitSetting() const { return unit && unit->unitSetting; }

  // Setters on the current user item; nothing without one.
  void setShown(int32_t value) const;
  void setUnit(int32_t value) const;
  void setPrecision(int32_t value) const;
  void setShowUnit(int32_t value) const;
  void setPrefix(const CString& value) const;
  void setPostfix(const CString& value) const;
  void setTextHeight(double value) const;
  void setTextWidth(double value) const;
  void setTextColor(int32_t value) const;
  void setOrientation(int32_t value) const;
  void setLayer(const CString& value) const;

  // Texts of the label dialogs.
  CString getUnitChoiceList() const;
  int32_t unitFromLabel(const CString& label) const;
  CString getPrecisionText() const;
  bool doUnitContextMenu(CWnd* window, CPoint point) const;

  CString caption;
  CString key;
  const LabelValueFormat* unit = nullptr;  // shared, not owned
  int32_t shownByDefault = 1;

 private:
  // Moves a unit or precision that the user item holds into the unit setting.
  void moveUserUnitIntoSetting() const;
};
typedef CArray<LabelInfoItem, const LabelInfoItem&> LabelInfoItemArray;

// The element-class key: class type, first subtype or -1, run-time class.
struct LabelClassKey {
  int32_t classType = 0;
  int32_t subType = -1;
  CRuntimeClass* runtimeClass = nullptr;
};

class LabelUserArmatur;
class CLabelUserArmaturList;

// Label-element table of one element class.
class LabelInfoArmatur {
 public:
  void addItem(const LabelInfoItem& item) { items.Add(item); }
  LabelClassKey getClassKey() const;
  bool listsSubType(int32_t subType) const;
  // The index of the item with the key, or -1.
  INT_PTR findItem(const CString& key) const;

  // The item shown at a position in the user's order of the class's
  // definition (null for none); null beyond the table.
  const LabelInfoItem* getItemInUserOrder(INT_PTR position, LabelUserArmatur* definition) const;
  // Shows the item with the key at the position.
  void moveItemToPosition(const CString& key, int32_t position, LabelUserArmatur& definition) const;

  // Apply one property to every item of the table (from the last), creating
  // definition and items in the user list as needed.
  void setUserAlignmentAll(CLabelUserArmaturList& users, int32_t orientation) const;
  void setUserTextHeightAll(CLabelUserArmaturList& users, double height) const;
  void setUserTextWidthAll(CLabelUserArmaturList& users, double width) const;
  void setUserColorAll(CLabelUserArmaturList& users, int32_t color) const;
  void setLayerForAll(CLabelUserArmaturList& users, const CString& layer) const;

  LabelInfoItemArray items;
  int32_t classType = 0;
  CArray<int32_t, int32_t> subTypes;
  CString caption;
  CRuntimeClass* runtimeClass = nullptr;
  int32_t value = 0;

 private:
  template <class Apply>
  void applyToAll(CLabelUserArmaturList& users, Apply apply) const;
};

// List of label-element tables; deletes them when it owns them.
class CLabelInfoArmaturList {
 public:
  explicit CLabelInfoArmaturList(int32_t owns = 1) : ownsEntries(owns) {}
  ~CLabelInfoArmaturList() { removeAll(); }
  CLabelInfoArmaturList(const CLabelInfoArmaturList&) = delete;
  CLabelInfoArmaturList& operator=(const CLabelInfoArmaturList&) = delete;

  // Appends a new, empty table and returns it.
  LabelInfoArmatur* addNew();
  void removeAll();
  INT_PTR GetSize() const { return tables.GetSize(); }
  LabelInfoArmatur* GetAt(INT_PTR i) const { return tables[i]; }
  // The table of a class, searched from the last; null when none.
  LabelInfoArmatur* findByClassKey(const LabelClassKey& key) const;

  void setUserAlignmentAll(CLabelUserArmaturList& users, int32_t orientation) const;
  void setUserTextHeightAll(CLabelUserArmaturList& users, double height) const;
  void setUserTextWidthAll(CLabelUserArmaturList& users, double width) const;
  void setUserColorAll(CLabelUserArmaturList& users, int32_t color) const;
  void setLayerForAll(CLabelUserArmaturList& users, const CString& layer) const;

  int32_t ownsEntries = 1;
  CArray<LabelInfoArmatur*, LabelInfoArmatur*> tables;
};

// Where the framework finds the module's list of all label-element tables.
class LabelInfoListSource {
 public:
  virtual ~LabelInfoListSource() = default;
  virtual CLabelInfoArmaturList& labelInfoList() = 0;
};
// The list of a function (the module's, a test's).
class LabelInfoListOf : public LabelInfoListSource {
 public:
  explicit LabelInfoListOf(CLabelInfoArmaturList& (*list)()) : m_list(list) {}
  CLabelInfoArmaturList& labelInfoList() override { return m_list(); }

 private:
  CLabelInfoArmaturList& (*const m_list)();
};
// The module's source, handed to the framework at the library's load; it lives as long as the
// library.
void SetLabelInfoListSource(LabelInfoListSource* source);
// Puts a source in place while it lasts (a test's); the one before comes back at its end.
class LabelInfoListScope : public vxHookScope<LabelInfoListSource> {
 public:
  explicit LabelInfoListScope(LabelInfoListSource& source);
};
// The list of the source in place; null before the module handed its source over.
CLabelInfoArmaturList* GetModuleLabelInfoList();
// Orders a module's joined tables: the pipe section's table (by its caption) first, the others
// by caption, tables of equal caption in the order given.
void SortLabelInfoTables(CLabelInfoArmaturList& list, const CString& sectionCaption);
// The order of SortLabelInfoTables: true when a sorts before b (the section's table before every
// other, never before itself; the others by caption, case-sensitive).
bool LabelInfoTableLess(const LabelInfoArmatur* a, const LabelInfoArmatur* b, const CString& sectionCaption);

// What the user changed in the labels of one element class.
class LabelUserArmatur {
 public:
  bool isDefault() const;
  bool listsSubType(int32_t subType) const;
  // The item with the key (searched from the last), appended as a default item when missing.
  LabelUserItem& findOrAddItem(const CString& key);
  LabelUserItem* findItem(const CString& key);
  // The position of a key in the position map, or -1.
  int32_t positionOf(const CString& key) const;

  int32_t classType = 0;
  std::vector<int32_t> subTypes;
  CString className;
  CString rightName;
  CString leftName;
  int32_t rightSource = 2;  // 1: the named label of that side
  int32_t leftSource = 2;
  std::map<int32_t, CString> positions;
  std::vector<LabelUserItem> items;
};

// The user's definitions of every class; owns them.
class CLabelUserArmaturList {
 public:
  CLabelUserArmaturList() = default;
  CLabelUserArmaturList(const CLabelUserArmaturList&) = delete;
  CLabelUserArmaturList& operator=(const CLabelUserArmaturList&) = delete;

  void deleteAll() { m_definitions.clear(); }
  INT_PTR GetSize() const { return static_cast<INT_PTR>(m_definitions.size()); }
  LabelUserArmatur* GetAt(INT_PTR i) const { return m_definitions[static_cast<size_t>(i)].get(); }

  // The definition of a class, searched from the last; appended for a class
  // that has a table in the module's list; null otherwise.
  LabelUserArmatur* findOrAdd(const LabelClassKey& key);
  // The definition, then its item (appended as needed); null when no table matches the class.
  LabelUserItem* findItem(const LabelClassKey& key, const CString& attributeKey);

  // Writes the definitions that are not default ones: to the file (result
  // "OK", or empty on failure), or without a file name as the returned
  // text (empty when every definition is a default one, or on failure).
  CString save(const CString& fileName);
  // Replaces the definitions by those of the text; false, with none left,
  // for an empty, malformed or truncated text.
  bool readFromString(const CString& text);

 private:
  void refreshUnits();
  bool readDefinitions(const CProNodeBase& root);

  std::vector<std::unique_ptr<LabelUserArmatur>> m_definitions;
};

// Alignment words (translated) and their choice list.
CString GetAlignmentWord(int32_t orientation);
int32_t GetAlignmentFromWord(const CString& word);
const CString& GetAlignmentChoiceList();

// One attribute value passed between the network modules and the CAD
// bridge (label values, block attributes, attribute data bound to drawing
// objects), and the helpers that keep such values in a data tree.
#pragma once

#include "afx/string.h"
#include "corebase/DataTree.h"

class vxUnitSetting;

typedef int enUnit;      // unit code (Units.h)
typedef int enUnitPrec;  // precision code: number of decimals

// One value with its caption and group: a text, a number with its unit and
// precision, or an integer.
struct CB_API vxAttribute {
  CString caption;  // name shown for the value
  CString group;    // caption of its group
  CString text;     // the value as text
  double dblValue = 0.0;
  int intValue = 0;
  int valueType = -1;  // -1 none, 0 text, 1 number, 2 integer
  int shownByDefault = 1;
  enUnit unit = 1000001;             // unit code of the number
  enUnit displayUnit = 1000001;      // unit in which it is shown
  enUnitPrec precision = 0;          // precision code of the number
  enUnitPrec displayPrecision = -1;  // precision in which it is shown (set by the label engine); -1 none
  int conversion = 1000000;
  int index = 0;
  vxUnitSetting* unitSetting = nullptr;  // when set, its units and precision win
  bool storeNew = false;                 // add the value to stored data that lacks it
  CString key;                           // parameter key or block-attribute tag
  CString prefix;                        // text the label writes before the value (not stored)
  CString postfix;                       // text the label writes after the value (not stored)
  bool showUnit = false;                 // the label shows the unit also where withUnit is false (not stored)
  bool shown = false;

  // A text value: valueType 0, precision 0, no display precision, unit 1000001.
  void setText(const wchar_t* value);
  // A number in the unit with the precision: valueType 1.
  void setDouble(double value, enUnit unitCode, enUnitPrec precisionCode);
  // An integer: valueType 2, unit 1000002.
  void setInt(int value);
  // Empties the text and zeroes the numbers (the kind stays).
  void clearValue();
  // Makes a filled value fit to be written: a number that is not finite
  // becomes 0. With a unit setting, a number in another unit of the
  // setting's quantity is converted into the setting's base unit, and a
  // number of another quantity drops the setting (it shows in its own unit).
  // Without one, a number is converted into its display unit when that is a
  // unit of the same quantity, and takes the display precision when there is
  // one. False for an attribute without a value (valueType -1).
  bool checkAttribute();
  // Unit code and precision code in force (those of the unit setting when set).
  enUnit effectiveUnit() const;
  enUnitPrec effectivePrecision() const;
  // The value as shown: a text as it is; a number in the unit setting's
  // target unit (else its own unit) with its precision; an integer in
  // decimal. With withUnit or showUnit the unit label follows a number or
  // integer that has one (a nominal width "DN" comes first). A value that
  // shows is put between prefix (and a blank unless the prefix ends in one)
  // and postfix; an empty value stays empty, as does valueType -1.
  CString getText(bool withUnit) const;
};

// Attribute values in a data tree: a root with one child per key; the value
// is value number 1 of the child's leaf "value" (values separated by ':').
// A number's node also holds leaves "unit" and "prec"; a node made with a
// parameter group (not -1) a leaf "group"; with an extra text a leaf "extra".
// Every node holds its value type in the leaf "type" (0, 1, 2).
class CB_API vxAttrHelper {
 public:
  // New nodes (owned by the caller).
  static CNode* createNode(const wchar_t* key, const wchar_t* text, int parameterGroup = -1,
                           const wchar_t* extra = L"");
  static CNode* createNode(const wchar_t* key, double value, enUnit unit, enUnitPrec precision, int parameterGroup = -1,
                           const wchar_t* extra = L"");
  static CNode* createNode(const wchar_t* key, int value, int parameterGroup = -1, const wchar_t* extra = L"");
  // The node of one attribute by its valueType; null for any other type.
  static CNode* createNode(const vxAttribute& attribute);
  // Renew a node's value (and type, unit, precision); false for a null node.
  static bool refreshNode(CNode* node, const wchar_t* text);
  static bool refreshNode(CNode* node, double value, enUnit unit, enUnitPrec precision);
  static bool refreshNode(CNode* node, int value);
  static bool refreshNode(CNode* node, const vxAttribute& attribute);

  // Compressing folds the leaves "type", "unit" and "prec" of every child
  // into the leaf "value" (value numbers 2 to 4), so that each value takes
  // one leaf; decompressing restores them. Value number 1 stays the value.
  static void compressRootNode(CNode* root);
  static void deCompressRootNode(CNode* root);
  // The node of one attribute as createNode makes it and compressRootNode folds it, made so at
  // once (the write-back makes one for every value of every element); null for another type.
  static CNode* createCompressedNode(const vxAttribute& attribute);
  // A new tree (owned by the caller; both inputs stay the caller's): the
  // existing nodes in their order, each replaced by the new node of the same
  // name when there is one, then the new nodes whose names were not there.
  static CNode* mergeNewNodesWithExistingNodes(const CNode* existing, const CNode* newNodes);
};

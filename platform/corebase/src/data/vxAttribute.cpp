// Attribute values as text with their unit, and their nodes in a data tree:
// made, refreshed, compressed and merged.
#include "corebase/vxAttribute.h"

#include <charconv>
#include <cmath>
#include <cwctype>
#include <string>
#include <vector>

#include "afx/formatappend.h"
#include "corebase/Units.h"
#include "data/ValueText.h"

void vxAttribute::setText(const wchar_t* value) {
  text = value ? value : L"";
  valueType = 0;
  precision = 0;
  displayPrecision = -1;
  unit = VXUNIT_TEXT;
}

void vxAttribute::setDouble(double value, enUnit unitCode, enUnitPrec precisionCode) {
  dblValue = value;
  unit = unitCode;
  precision = precisionCode;
  valueType = 1;
}

void vxAttribute::setInt(int value) {
  intValue = value;
  unit = VXUNIT_NUMBER;
  valueType = 2;
}

void vxAttribute::clearValue() {
  text.Empty();
  dblValue = 0.0;
  intValue = 0;
}

namespace {

// A unit of a measured quantity (not one of the special codes).
bool IsQuantityUnit(int code) { return code < 1000000 && vxUnits::isKnownUnit(code); }

}  // namespace

bool vxAttribute::checkAttribute() {
  if (valueType < 0 || valueType > 2) return false;
  if (valueType != 1) return true;
  if (!std::isfinite(dblValue)) dblValue = 0.0;
  if (unitSetting) {
    const int base = unitSetting->getBaseUnit();
    if (IsQuantityUnit(unit) && IsQuantityUnit(base) && unit != base) {
      if (vxUnits::unitTrans(dblValue, unit, base))
        unit = base;
      else
        unitSetting = nullptr;
    }
    return true;
  }
  if (IsQuantityUnit(unit) && IsQuantityUnit(displayUnit) && displayUnit != unit &&
      vxUnits::unitTrans(dblValue, unit, displayUnit))
    unit = displayUnit;
  if (displayPrecision >= 0) precision = displayPrecision;
  return true;
}

enUnit vxAttribute::effectiveUnit() const { return unitSetting ? unitSetting->getBaseUnit() : unit; }

enUnitPrec vxAttribute::effectivePrecision() const { return unitSetting ? unitSetting->getPrecision() : precision; }

CString vxAttribute::getText(bool withUnit) const {
  const bool unitToo = withUnit || showUnit;
  auto labeled = [&](const CString& number, int unitCode) {
    CString label = vxUnits::getUnitLabel(unitCode);
    if (!unitToo || label.IsEmpty()) return number;
    return unitCode == 81001 ? label + L" " + number : number + L" " + label;
  };
  CString value;
  switch (valueType) {
    case 0: value = text; break;
    case 1:
      if (unitSetting)
        value = unitToo ? vxUnits::base2TargetStringLabeled(dblValue, unitSetting)
                        : vxUnits::base2TargetString(dblValue, unitSetting);
      else
        value = labeled(vxUnits::formatValue(dblValue, unit, VXUNIT_FORMAT_FIXED, precision), unit);
      break;
    case 2: {
      // The decimal text std::to_wstring writes, without its formatted printing.
      std::wstring digits;
      afx::AppendInt(digits, intValue);
      value = labeled(CString(std::move(digits)), unit);
      break;
    }
    default: break;
  }
  if (value.IsEmpty() || (prefix.IsEmpty() && postfix.IsEmpty())) return value;
  const bool space = !prefix.IsEmpty() && !std::iswspace(prefix[prefix.GetLength() - 1]);
  std::wstring shown;
  shown.reserve(prefix.str().size() + 1 + value.str().size() + postfix.str().size());
  shown += prefix.str();
  if (space) shown += L' ';
  shown += value.str();
  shown += postfix.str();
  return CString(std::move(shown));
}

namespace {

void setLeaf(CNode* node, const wchar_t* name, const wchar_t* value) {
  if (CLeaf* leaf = node->FindLeaf(name))
    leaf->SetOnlyValue(value);
  else
    node->AddLeaf(new CLeaf(name, value, false));
}

void setLeaf(CNode* node, const wchar_t* name, int value) { setLeaf(node, name, std::to_wstring(value).c_str()); }

void removeLeaf(CNode* node, const wchar_t* name) {
  if (CLeaf* leaf = node->FindLeaf(name)) node->DeleteLeaf(leaf);
}

CNode* newNode(const wchar_t* key, int parameterGroup, const wchar_t* extra) {
  auto* node = new CNode(key ? key : L"");
  if (parameterGroup != -1) setLeaf(node, L"group", parameterGroup);
  if (extra && *extra) setLeaf(node, L"extra", extra);
  return node;
}

// A whole number's decimal text, as std::to_wstring writes it (without its formatted printing).
std::wstring wholeText(int v) {
  char buf[16];
  auto res = std::to_chars(buf, buf + sizeof buf, v);
  return std::wstring(buf, res.ptr);
}

// Shortest text that reads back as the same number.
std::wstring numberText(double v) {
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof buf, v);
  return std::wstring(buf, res.ptr);
}

}  // namespace

CNode* vxAttrHelper::createNode(const wchar_t* key, const wchar_t* text, int parameterGroup, const wchar_t* extra) {
  CNode* node = newNode(key, parameterGroup, extra);
  refreshNode(node, text);
  return node;
}

CNode* vxAttrHelper::createNode(const wchar_t* key, double value, enUnit unit, enUnitPrec precision, int parameterGroup,
                                const wchar_t* extra) {
  CNode* node = newNode(key, parameterGroup, extra);
  refreshNode(node, value, unit, precision);
  return node;
}

CNode* vxAttrHelper::createNode(const wchar_t* key, int value, int parameterGroup, const wchar_t* extra) {
  CNode* node = newNode(key, parameterGroup, extra);
  refreshNode(node, value);
  return node;
}

CNode* vxAttrHelper::createNode(const vxAttribute& a) {
  switch (a.valueType) {
    case 0: return createNode(a.key, a.text);
    case 1: return createNode(a.key, a.dblValue, a.effectiveUnit(), a.effectivePrecision());
    case 2: return createNode(a.key, a.intValue);
    default: return nullptr;
  }
}

bool vxAttrHelper::refreshNode(CNode* node, const wchar_t* text) {
  if (!node) return false;
  setLeaf(node, L"value", text ? text : L"");
  setLeaf(node, L"type", 0);
  removeLeaf(node, L"unit");
  removeLeaf(node, L"prec");
  return true;
}

bool vxAttrHelper::refreshNode(CNode* node, double value, enUnit unit, enUnitPrec precision) {
  if (!node) return false;
  setLeaf(node, L"value", numberText(value).c_str());
  setLeaf(node, L"type", 1);
  setLeaf(node, L"unit", unit);
  setLeaf(node, L"prec", precision);
  return true;
}

bool vxAttrHelper::refreshNode(CNode* node, int value) {
  if (!node) return false;
  setLeaf(node, L"value", value);
  setLeaf(node, L"type", 2);
  removeLeaf(node, L"unit");
  removeLeaf(node, L"prec");
  return true;
}

bool vxAttrHelper::refreshNode(CNode* node, const vxAttribute& a) {
  switch (a.valueType) {
    case 0: return refreshNode(node, a.text);
    case 1: return refreshNode(node, a.dblValue, a.effectiveUnit(), a.effectivePrecision());
    case 2: return refreshNode(node, a.intValue);
    default: return false;
  }
}

void vxAttrHelper::compressRootNode(CNode* root) {
  if (!root) return;
  for (int i = 0; i < root->NrOfChildren(); ++i) {
    CNode* child = root->GetChild(i);
    CLeaf* value = child->FindLeaf(L"value");
    CLeaf* type = child->FindLeaf(L"type");
    if (!value || !type) continue;
    // value:type[:unit][:prec], an empty unit before a precision; the text joined once.
    std::vector<std::wstring> fields{value->GetValue(1).str(), type->GetValue(1).str()};
    for (const wchar_t* name : {L"unit", L"prec"}) {
      if (CLeaf* leaf = child->FindLeaf(name)) {
        fields.resize(name[0] == L'u' ? 3 : 4);
        fields.back() = leaf->GetValue(1).str();
        child->DeleteLeaf(leaf);
      }
    }
    value->SetRawData(cbval::Join(fields, L':').c_str());
    child->DeleteLeaf(type);
  }
}

CNode* vxAttrHelper::createCompressedNode(const vxAttribute& a) {
  // As compressRootNode joins the fields: each escaped, where only a text can hold a separator or
  // a backslash.
  std::wstring raw;
  switch (a.valueType) {
    case 0: raw = cbval::Escape(a.text.GetString(), L':') + L":0"; break;
    case 1:
      raw = numberText(a.dblValue) + L":1:" + wholeText(a.effectiveUnit()) + L":" + wholeText(a.effectivePrecision());
      break;
    case 2: raw = wholeText(a.intValue) + L":2"; break;
    default: return nullptr;
  }
  auto* node = new CNode(a.key);
  node->AddLeaf(new CLeaf(L"value", raw.c_str(), true));
  return node;
}

void vxAttrHelper::deCompressRootNode(CNode* root) {
  if (!root) return;
  for (int i = 0; i < root->NrOfChildren(); ++i) {
    CNode* child = root->GetChild(i);
    CLeaf* value = child->FindLeaf(L"value");
    if (!value || value->GetValueCount() < 2 || child->FindLeaf(L"type")) continue;
    CString type = value->GetValue(2), unit = value->GetValue(3), prec = value->GetValue(4);
    CString v = value->GetValue(1);
    value->SetOnlyValue(v);
    setLeaf(child, L"type", type);
    if (!unit.IsEmpty()) setLeaf(child, L"unit", unit);
    if (!prec.IsEmpty()) setLeaf(child, L"prec", prec);
  }
}

CNode* vxAttrHelper::mergeNewNodesWithExistingNodes(const CNode* existing, const CNode* newNodes) {
  auto* result = new CNode(existing ? existing->GetName() : (newNodes ? newNodes->GetName() : CString()));
  if (existing) {
    for (int i = 0; i < existing->NrOfChildren(); ++i) {
      const CNode* old = existing->GetChild(i);
      const CNode* repl = newNodes ? newNodes->FindChild(old->GetName()) : nullptr;
      result->AddChild((repl ? repl : old)->Clone());
    }
  }
  if (newNodes) {
    for (int i = 0; i < newNodes->NrOfChildren(); ++i) {
      const CNode* n = newNodes->GetChild(i);
      if (!result->FindChild(n->GetName())) result->AddChild(n->Clone());
    }
  }
  return result;
}

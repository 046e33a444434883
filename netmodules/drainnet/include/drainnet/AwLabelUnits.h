// The label units of the drainage values (prefix, kind, default unit, unit choices).
#pragma once

#include <afx/string.h>

struct LabelValueFormat;
struct LabelClassKey;
struct vxAttribute;

constexpr int kAwLabelUnitCount = 48;
constexpr int kAwUnitDischarge = 10;
constexpr int kAwUnitRoom = 45;

// The label unit of a value number 0 to 47, owned by the table; null outside.
const LabelValueFormat* GetAwLabelUnit(int number);
// The value number of a label key; -1 for a key without one.
int GetAwLabelUnitNumber(const CString& key);
// GetAwLabelUnit of the key's number; null for a key without one.
const LabelValueFormat* GetAwLabelUnitOfKey(const CString& key);
// Prefix, postfix, shown unit and precision of the class's label item for the attribute's key
// (with the user's settings); the attribute is left as it is when the class has no such item.
void PrepareAwLabelAttribute(vxAttribute& attribute, const LabelClassKey& classKey);

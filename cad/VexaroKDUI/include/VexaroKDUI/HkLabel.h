// Radiator labels: the label block's attributes filled from the radiator's
// record and connection-system text.
#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "VexaroKDUI/KdUiExport.h"
#include "afx/string.h"
#include "arx/db.h"

struct tHkRecord;

// Fills the label from the radiator (its own data, else the heating
// module's); false when the label is null or cannot be opened, or the
// radiator carries no data.
KDUI_API bool UpdateHkLabel(const AcDbObjectId* radiator, const AcDbObjectId* label);
// The texts of the label tags in their order (a label holds any subset);
// withManufacturer is the setting "HK_TEXTMITHERSTELLER". With `wanted`, only
// the tags it answers true for are made.
KDUI_API std::vector<std::pair<CString, CString>> HkLabelTexts(
    const tHkRecord& record, const CString& catalogueText, int withManufacturer,
    const std::function<bool(const wchar_t* tag)>& wanted = nullptr);
// Sets the attribute's text; nothing when it cannot be opened for write.
KDUI_API void SetAttributeTextById(const AcDbObjectId& attribute, const CString& text);
// A value rounded half up to a tenth, as the labels print it.
KDUI_API double HkRoundTenth(double v);

namespace hklabel {
// value >= low and high >= value, each within the tolerance.
KDUI_API bool IsBetween(double low, double high, double value, double tolerance);
}  // namespace hklabel

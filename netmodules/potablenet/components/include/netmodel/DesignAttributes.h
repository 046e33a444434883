// Design values a drawing gives a component in its block attributes, or the whole drawing in a
// drawing variable (the configuration's store, `vxbatch network --set NAME=VALUE`): a booster's
// head, mode and outlet pressure, a reducer's outlet pressure, a circulation valve's kind and set
// temperature. A value that is not a number with a decimal point within its range is refused with
// a report that names the element, the field and the value; the calculation then ends with errors.
#pragma once

#include <afx/string.h>

class vxNetBauteil;

enum class DesignValue { kAbsent, kTaken, kRefused };

// The number of the attribute `tag` of the component's block, else of the drawing variable
// `drawingName` (null: none), within [lo, hi].
DesignValue ReadDesignNumber(const vxNetBauteil& component, const wchar_t* tag, const wchar_t* drawingName, double lo,
                             double hi, double& value);
// The text of the attribute `tag`, else of the drawing variable `drawingName`, trimmed; kAbsent when
// both are empty.
DesignValue ReadDesignText(const vxNetBauteil& component, const wchar_t* tag, const wchar_t* drawingName,
                           CString& value);
// Reports a refused design value of the component: the element, the field, the value and why.
void ReportDesignRefusal(const vxNetBauteil& component, const wchar_t* field, const CString& value, const CString& why);

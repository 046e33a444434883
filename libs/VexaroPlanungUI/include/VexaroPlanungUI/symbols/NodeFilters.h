// Whether a symbol page or symbol is shown in this edition, region and with
// the feature switches that are on. A node without a filter leaf passes.
#pragma once

#include "VexaroPlanungUI/PlanungExport.h"

class CNode;

namespace NodeFilters {

// "Version": an optional sign '+'/'-', then version names separated by ':'.
PLANUNG_API int CheckTqmVersion(const CNode* node);
// Every "Region" leaf ("+" or "-", then a region token) must pass.
PLANUNG_API int CheckRegion(const CNode* node);
// "BetaCode": the named feature switch must be on.
PLANUNG_API int CheckBetaCode(const CNode* node);
// The debug override: never on here.
PLANUNG_API int CheckDebug(const CNode* node);
// Version, then beta switch.
PLANUNG_API int CheckSymbolFilters(const CNode* node);
// Version, region, then beta switch.
PLANUNG_API int CheckPageFilters(const CNode* node);

// The edition's version name and the region token are read once; this
// makes the next filter read them again (after a change of edition).
PLANUNG_API void ForgetProcessValues();

}  // namespace NodeFilters

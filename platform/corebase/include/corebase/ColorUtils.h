// Colour mixing of the desktop drawing.
#pragma once

#include <afxwin.h>

#include "corebase/DataTree.h"

namespace ColorUtils {
// The colour t of the way from a to b, channel by channel, rounded (t 0 gives a, 1 gives b; t is kept
// between 0 and 1).
CB_API COLORREF CalcGradientColor(COLORREF a, COLORREF b, double t);
}  // namespace ColorUtils

// The colours of the colour display of network values: the ramp between a
// low and a high colour, the value at a legend step and the palette of
// distinct classes. Colours are 0x00BBGGRR.
#pragma once

#include <afx/wintypes.h>

// The ramp colour of a value: the high colour at the high value, the low
// colour at the low value, clamped outside; the high colour when the range
// is empty. A value that is not a number gets the low colour.
COLORREF InterpolateColor(double high, double low, double value, COLORREF colorHigh, COLORREF colorLow);
// The value at a position between the bottom and the top position, clamped;
// the top value when the positions do not span a range.
double InterpolateValue(double top, double bottom, double position, double valueBottom, double valueTop);
// The palette colour of a class position: 16 given colours, then for every
// further position a fixed colour, the same in every process and unlike the
// 16 given ones.
COLORREF GetIndexedColor(unsigned index);

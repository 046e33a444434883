// The rounding of the calculation and its checks: the framework's
// RoundToDecimals (halves upwards).
#pragma once

#include <netframework/NumericHelpers.h>

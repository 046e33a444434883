#include <gtest/gtest.h>

#include "VexaroCharts/ChartCtrl.h"

TEST(ChartCtrl, Builds) { CChartCtrl c; }

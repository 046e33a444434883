// The throttle valve: its bypass mark, cleared with every calculation reset.
#include "netmodel/HzDrosselarmatur.h"

void HzDrosselarmatur::resetCalculation() {
  HzBauteilFrame::resetCalculation();
  m_bypass = false;
}

// The sizing columns of a section in the capture listing: its DN limits, velocity limit, height
// difference and geodetic pressure difference.
#include "netmodel/vxNetTeilstrecke.h"
#include "potablenet/NetCapture.h"

namespace {

CString Limit(int32_t dn) {
  CString text(L"-");
  if (dn > 0) text.Format(L"%d", static_cast<int>(dn));
  return text;
}

}  // namespace

CString SectionSizingHeader() { return L"DN min\tDN max\tv max m/s\tHöhe m\tp geod Pa"; }

CString SectionSizingColumns(vxNetTeilstrecke& section) {
  int32_t minDn = -1, maxDn = -1;
  float velocity = 0.0f;
  const bool limited = section.getDimensionLimits(&minDn, &maxDn, &velocity);
  CString velocityText(L"-");
  if (limited) velocityText.Format(L"%.2f", velocity);
  CString heights;
  heights.Format(L"%.3f\t%.0f", section.getHoehendifferenz(), section.calculateGeodaetischerDruck());
  return Limit(minDn) + L"\t" + Limit(maxDn) + L"\t" + velocityText + L"\t" + heights;
}

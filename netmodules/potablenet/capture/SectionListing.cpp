// The sizing columns of a section in the capture listing: its DN limits, velocity limit, height
// difference and geodetic pressure difference.
#include <afx/formatappend.h>

#include "netmodel/vxNetTeilstrecke.h"
#include "potablenet/NetCapture.h"

namespace {

void AppendLimit(std::wstring& out, int32_t dn) {
  if (dn > 0)
    afx::AppendInt(out, dn);
  else
    out += L'-';
}

}  // namespace

CString SectionSizingHeader() { return L"DN min\tDN max\tv max m/s\tHöhe m\tp geod Pa"; }

void AppendSectionSizingColumns(std::wstring& out, vxNetTeilstrecke& section) {
  int32_t minDn = -1, maxDn = -1;
  float velocity = 0.0f;
  const bool limited = section.getDimensionLimits(&minDn, &maxDn, &velocity);
  AppendLimit(out, minDn);
  out += L'\t';
  AppendLimit(out, maxDn);
  out += L'\t';
  if (limited)
    afx::AppendFixed(out, velocity, 2);
  else
    out += L'-';
  out += L'\t';
  afx::AppendFixed(out, section.getHoehendifferenz(), 3);
  out += L'\t';
  afx::AppendFixed(out, section.calculateGeodaetischerDruck(), 0);
}

CString SectionSizingColumns(vxNetTeilstrecke& section) {
  std::wstring text;
  AppendSectionSizingColumns(text, section);
  return CString(std::move(text));
}

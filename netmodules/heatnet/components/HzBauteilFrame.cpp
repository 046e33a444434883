// Shared operations of the heating component classes.
#include "netmodel/HzBauteilFrame.h"

#include <algorithm>

#include <PipeTab/DimTab.h>
#include <netframework/TextHelpers.h>

// Takes component dimensions from the connected neighbours and turns dimensions into display text.
// The methods that fetch dimensions ask each joined component for the SDim it shows towards this
// one, and return -4 as soon as a connection is open or a neighbour shows none, before any own
// value is changed. connectionDimensionFacing works in the other direction and maps a neighbour to
// one of two own ends by connection index. The text methods read stored values only.
int16_t HzBauteilFrame::assignLargestConnectionDn(SDim& own) {
  int largest = 0;
  for (int i = 0; i < getAnschlussCount(); ++i) {
    vxNetBauteil* joined = nullptr;
    if (!getConnectedBauteil(i, joined) || !joined) return -4;
    const SDim* facing = joined->getConnectionDimension(this);
    if (!facing) return -4;
    largest = std::max(largest, facing->DN);
  }
  own.DN = own.armatur = largest;
  CHzDruckverlustDaten& r = getOwnDruckverlustDaten();
  r.DN = r.connectionDN = static_cast<int16_t>(largest);
  return static_cast<int16_t>(largest);
}

int32_t HzBauteilFrame::dnText(const SDim& own, CString& text) {
  text.Format(TranslateModuleText(L"DN %d"), own.DN);
  return own.DN;
}

int16_t HzBauteilFrame::takeConnectionDimensions(SDim (&own)[2]) {
  SDim* facing[2] = {};
  for (int i = 0; i < 2; ++i) {
    vxNetBauteil* joined = nullptr;
    if (!getConnectedBauteil(i, joined) || !joined) return -4;
    facing[i] = joined->getConnectionDimension(this);
    if (!facing[i]) return -4;
  }
  // Writing waits for this second loop, so an open second end cannot leave the first end already
  // changed.
  for (int i = 0; i < 2; ++i) {
    if (facing[i]->DN == own[i].DN) continue;
    own[i].DN = facing[i]->armatur;
    own[i].armatur = facing[i]->armatur;
    own[i].di = facing[i]->di;
    own[i].name.Format(TranslateModuleText(L"DN %d"), own[i].DN);
  }
  return static_cast<int16_t>(std::max(own[0].DN, own[1].DN));
}

SDim* HzBauteilFrame::connectionDimensionFacing(SDim (&own)[2], vxNetBauteil* neighbour) {
  if (!neighbour) return nullptr;
  for (int i = 0; i < 2; ++i) {
    vxNetBauteil* joined = nullptr;
    if (getConnectedBauteil(i, joined) && joined == neighbour) return &own[i];
  }
  return nullptr;
}

int32_t HzBauteilFrame::pairDnText(const SDim (&own)[2], CString& text) {
  text.Empty();
  const int first = own[0].DN, second = own[1].DN;
  const CString format = TranslateModuleText(L"DN %d");
  if (first > 0) text.Format(format, first);
  // Equal ends give one entry, "DN 25"; ends of 25 and 20 give "DN 25/DN 20".
  if (first != second && second > 0) {
    CString part;
    part.Format(format, second);
    text += L"/" + part;
  }
  return first;
}

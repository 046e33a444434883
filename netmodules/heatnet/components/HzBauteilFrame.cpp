// Shared operations of the heating component classes.
#include "netmodel/HzBauteilFrame.h"

#include <algorithm>

#include <PipeTab/DimTab.h>
#include <netframework/TextHelpers.h>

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

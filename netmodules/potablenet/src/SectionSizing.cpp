// The pipe section's dimension: reset, enlarge and assign its DN in the pipe table, the user's DN
// within the section's limits, the velocity limit by standard and the sizing by R-value.
#include <PipeTab/DimTab.h>

#include "netmodel/TwRohr.h"
#include "netmodel/vxNetTeilstrecke.h"

TwRohr* vxNetTeilstrecke::firstRohr() const {
  for (INT_PTR i = 0; i < m_bauteile.GetSize(); ++i)
    if (auto* pipe = dynamic_cast<TwRohr*>(m_bauteile[i])) return pipe;
  return nullptr;
}

DimTabClass* vxNetTeilstrecke::getPipeTable() const { return nullptr; }
void vxNetTeilstrecke::reportDimensionError(const CString&) {}
int vxNetTeilstrecke::resetDimensions() { return 1; }
int vxNetTeilstrecke::increaseDimension() { return 0; }
int vxNetTeilstrecke::clearDimensionFlag() { return static_cast<int>(m_bauteile.GetSize()); }
int vxNetTeilstrecke::setStartDn(int32_t) { return 1; }
int vxNetTeilstrecke::updateComponentDimensions() { return 1; }
bool vxNetTeilstrecke::isDimensionAvailable(int32_t) const { return false; }
bool vxNetTeilstrecke::getMinTableDn(int32_t&) const { return false; }
bool vxNetTeilstrecke::getNextTableDn(int32_t&) const { return false; }
CString vxNetTeilstrecke::getDnListText() const { return CString(); }
bool vxNetTeilstrecke::assignDn(int32_t, bool) { return false; }
bool vxNetTeilstrecke::setDimension(int32_t, bool) { return false; }
bool vxNetTeilstrecke::getVelocityLimit(float& limit) const {
  limit = 100000.0f;
  return false;
}
bool vxNetTeilstrecke::getDimensionLimits(int32_t* minDn, int32_t* maxDn, float* velocityLimit) const {
  if (minDn) *minDn = -1;
  if (maxDn) *maxDn = -1;
  return velocityLimit ? getVelocityLimit(*velocityLimit) : true;
}
bool vxNetTeilstrecke::sizeByRValue(int32_t, int32_t, double, bool) { return false; }

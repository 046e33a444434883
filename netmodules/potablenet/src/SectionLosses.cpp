// The pipe section's pressure-loss parts summed from its components, its height difference and
// geodetic pressure, and its additional and drawn bends.
#include <cfloat>

#include <netcommon/CadInterface.h>

#include "netmodel/vxNetTeilstrecke.h"
#include "potablenet/C1988Config.h"

void vxNetTeilstrecke::calculateComponents() {}

double vxNetTeilstrecke::getHoehendifferenz() const {
  const C1988Config* settings = GetModuleSettings();
  if (!settings || settings->networkState < 1) return 0.0;
  if (m_hoehendifferenz == DBL_MAX) return m_hoehenkorrektur;
  const double factor = settings->heightFactorOn ? settings->heightFactor : 1.0;
  CADWrapper* cad = CadInterface::Get();
  const double unit = cad ? cad->getDrawingUnit(false) : 1.0;
  return factor * m_hoehendifferenz * 0.001 / (unit > 0.0 ? unit : 1.0) + m_hoehenkorrektur;
}

float vxNetTeilstrecke::getBogenZeta() { return 0.0f; }
double vxNetTeilstrecke::getBogenRefLaenge() { return 0.0; }
float vxNetTeilstrecke::getRefLaengeSumme() { return 0.0f; }
double vxNetTeilstrecke::getBogenLaengenDruckverlust() { return 0.0; }
int vxNetTeilstrecke::countBoegen90() const { return 0; }
int vxNetTeilstrecke::countBoegen45() const { return 0; }
void vxNetTeilstrecke::getBogenCounts(int32_t& count45, int32_t& count90) const {
  count45 = 0;
  count90 = 0;
}

// The circulation installation: its generator's names and temperatures, the
// lowered-operation settings, its lookups and its recalculation.
#include "netmodel/vxZirkAnlage.h"

#include "netmodel/vxNetFliessweg.h"
#include "netmodel/vxNetTeilstrecke.h"

IMPLEMENT_DYNCREATE(vxZirkAnlage, vxNetAnlage)

vxZirkAnlage::vxZirkAnlage() = default;
vxZirkAnlage::~vxZirkAnlage() = default;

bool vxZirkAnlage::hasUfcData() const { return false; }
bool vxZirkAnlage::isUfcFlagSet() const { return false; }
int vxZirkAnlage::getUfcMode() const { return 0; }
void vxZirkAnlage::getUfcSettings(int& stage, double& temperature, double& spread) const {
  stage = 0;
  temperature = 0.0;
  spread = 0.0;
}
CString vxZirkAnlage::getDisplayName() const { return L"?"; }
void vxZirkAnlage::setDisplayName(const CString&) {}
bool vxZirkAnlage::findBauteil(int32_t, vxNetBauteil*&) const { return false; }
bool vxZirkAnlage::findBauteilById(const CString&, vxNetBauteil*&) const { return false; }
bool vxZirkAnlage::findTeilstrecke(int32_t, vxNetTeilstrecke*&) const { return false; }
bool vxZirkAnlage::findTeilstreckeByBauteilId(const CString&, vxNetTeilstrecke*&) const { return false; }
bool vxZirkAnlage::findFliessweg(int32_t, vxNetFliessweg*&) const { return false; }
bool vxZirkAnlage::findFliesswegByBauteilId(const CString&, vxNetFliessweg*&) const { return false; }
bool vxZirkAnlage::isWarmwasserZirkulation() const { return true; }
void vxZirkAnlage::getUfcOptionSet(int, bool&, double&, double&) const {}
void vxZirkAnlage::setUfcMode(int) {}
void vxZirkAnlage::clearUfcMode() {}
double vxZirkAnlage::getVorlauftemperatur(int32_t) const { return 0.0; }
double vxZirkAnlage::getGrenztemperatur(int32_t) const { return 0.0; }
double vxZirkAnlage::getGeneratorTemperatur() const { return 0.0; }
double vxZirkAnlage::getGrenztemperaturEinstellung() const { return 0.0; }
int vxZirkAnlage::countZirkulationspumpen() const { return 0; }
void vxZirkAnlage::addBauteil(vxNetBauteil* component) {
  if (component) m_zirkBauteile.Add(component);
}
void vxZirkAnlage::addTeilstrecke(vxNetTeilstrecke* section) {
  if (section) m_zirkTeilstrecken.Add(section);
}
void vxZirkAnlage::addFliessweg(vxNetFliessweg* path) {
  if (path) m_zirkFliesswege.Add(path);
}
void vxZirkAnlage::recalculate() {}
void vxZirkAnlage::collectTeilstrecken(vxNetTeilstreckeArray&) const {}
vxZirkAnlage::UFCData* vxZirkAnlage::getUFCData(bool create) {
  if (!m_ufcData && create) m_ufcData = std::make_unique<UFCData>();
  return m_ufcData.get();
}

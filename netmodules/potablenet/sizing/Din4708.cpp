// DIN 4708 part 2: tapping points, apartment types, the demand characteristic and the "TWE" block.
#include "sizing/Din4708.h"

float Wohnungstyp::getBelegungszahl() const { return belegungszahl; }
float Wohnungstyp::getBedarfskennzahl(const CTWEDaten&) const { return bedarfskennzahl; }
void Wohnungstyp::setValues(int16_t apartments, const CString& typeName, float rooms, float occupancy, float n) {
  anzahl = apartments;
  name = typeName;
  raumzahl = rooms;
  setBelegungszahl(occupancy);
  setBedarfskennzahl(n);
}
int16_t Wohnungstyp::getZapfstellenAnzahl(int16_t) const { return 0; }
void Wohnungstyp::setZapfstellenAnzahl(int16_t, int16_t) {}
int32_t Wohnungstyp::getZapfstellenSumme(const CTWEDaten&) const { return 0; }

CTWEDaten::CTWEDaten() { initTables(); }
void CTWEDaten::initTables() {}
const Zapfstelle* CTWEDaten::findZapfstelle(int16_t) const { return nullptr; }
Wohnungstyp& CTWEDaten::addWohnungstyp() {
  m_wohnungstypen.push_back(std::make_unique<Wohnungstyp>());
  return *m_wohnungstypen.back();
}
void CTWEDaten::setTemperaturen(float cold, float hot) {
  kaltwasserTemperatur = cold;
  warmwasserTemperatur = hot;
}
void CTWEDaten::recalculate() {}
float CTWEDaten::getBedarfsvolumenstrom() { return bedarfsvolumenstrom; }
double CTWEDaten::erf(double) const { return 0.0; }
CString CTWEDaten::toText() const { return CString(); }
bool CTWEDaten::fromText(const CString&) { return false; }

// The siphonic drainage settings record and its drawing variables.
#include "drainnet/C3806Config.h"

#include "drainnet/AwVariables.h"

void C3806Config::setDefaults(int32_t m) {
  method = m;
  downpipeLength = 2.0;
  alternativeCurve = 0;
  onlyQrSoll = 0;
  airPressure = 101325.0;
  if (m == 0 || m == 1) {
    viscosity = 1.31e-6;
    density = 1000.0;
    roughness = 0.1;
    maxReliefVelocity = 2.5;
    minDownpipeVelocity = 0.5;
    minVelocity = 0.5;
    surcharge = 0;
    positivePressureBalance = 0;
    centuryRainComplete = m == 1 ? 1 : 0;
    negativePressureLimit = -90000.0;
  } else if (m == 2) {
    viscosity = 1.14e-6;
    density = 1000.0;
    roughness = 0.15;
    maxReliefVelocity = 3.0;
    minDownpipeVelocity = 2.2;
    minVelocity = 1.0;
    surcharge = 10;
    positivePressureBalance = 1;
    centuryRainComplete = 1;
    negativePressureLimit = -76800.0;
  }
}

void C3806Config::saveToDrawing() const {
  StoreAwInt(L"DRUCKROHR_NORM", method);
  StoreAwInt(L"DRUCKROHR_LEISTUNGSKURVE2", alternativeCurve);
  StoreAwInt(L"DRUCKROHR_POSITIVDRUCKBILANZ", positivePressureBalance);
  StoreAwDouble(L"DRUCKROHR_FALLLEITUNGSHOEHE", downpipeLength);
  StoreAwDouble(L"DRUCKROHR_RAUHEIT", roughness);
  StoreAwInt(L"DRUCKROHR_JAHRHUNDERTREGENVOLLSTAENDIG", centuryRainComplete);
  StoreAwDouble(L"DRUCKROHR_DICHTE", density);
  StoreAwDouble(L"DRUCKROHR_VISKOS", viscosity);
  StoreAwDouble(L"DRUCKROHR_WMIN", minVelocity);
  StoreAwDouble(L"DRUCKROHR_WMIN_FALL", minDownpipeVelocity);
  StoreAwDouble(L"DRUCKROHR_WMAX_ENTSP", maxReliefVelocity);
  StoreAwInt(L"DRUCKROHR_ZUSCHLAG", surcharge);
  StoreAwInt(L"DRUCKROHR_ONLYQRSOLL", onlyQrSoll);
}

void C3806Config::loadFromDrawing() {
  int m = method;
  ReadAwInt(L"DRUCKROHR_NORM", m, {0, 2});
  setDefaults(m);
  // The ranges of the settings page.
  ReadAwInt(L"DRUCKROHR_LEISTUNGSKURVE2", alternativeCurve, kFlag);
  ReadAwInt(L"DRUCKROHR_POSITIVDRUCKBILANZ", positivePressureBalance, kFlag);
  ReadAwDouble(L"DRUCKROHR_FALLLEITUNGSHOEHE", downpipeLength, {0.5, 100});
  ReadAwDouble(L"DRUCKROHR_RAUHEIT", roughness, {0, 1});
  ReadAwInt(L"DRUCKROHR_JAHRHUNDERTREGENVOLLSTAENDIG", centuryRainComplete, kFlag);
  ReadAwDouble(L"DRUCKROHR_DICHTE", density, {900, 1100});
  ReadAwDouble(L"DRUCKROHR_VISKOS", viscosity, {0.1e-6, 10e-6});
  ReadAwDouble(L"DRUCKROHR_WMIN", minVelocity, {0, 2});
  ReadAwDouble(L"DRUCKROHR_WMIN_FALL", minDownpipeVelocity, {0, 5});
  ReadAwDouble(L"DRUCKROHR_WMAX_ENTSP", maxReliefVelocity, {0, 10});
  ReadAwInt(L"DRUCKROHR_ZUSCHLAG", surcharge, {0, 100});
  ReadAwInt(L"DRUCKROHR_ONLYQRSOLL", onlyQrSoll, kFlag);
}

// The neutral circulation pump: head, pressure gain, design for a required pressure.
#include "netmodel/HzPumpe.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include <netframework/vxNetTecManager.h>

namespace {

constexpr double kGravity = 9.81;

double Density(const CHzDruckverlustDaten& r) { return r.density; }

bool ParseNumber(const CString& text, double& value) {
  const std::string s = text.ToUtf8();
  char* end = nullptr;
  const double v = std::strtod(s.c_str(), &end);
  if (end == s.c_str() || !std::isfinite(v)) return false;
  value = v;
  return true;
}

}  // namespace

double CalcHeadFromPressure(double pressure, double density) {
  if (!(density > 1e-10)) return 0.0;
  return pressure / (density * kGravity);
}

double CalcPressureFromHead(double head, double density) { return density * kGravity * head; }

void HzPumpe::setDefaults() {
  head = flow = fixedPressureDifference = zeta = 0.0;
  flags = 0;
  setLinked(true);
}

bool HzPumpe::actsAsPumpFor(const vxNetTeilstrecke*) const { return true; }

double HzPumpe::getPumpHead() const { return CalcPressureFromHead(head, Density(getOwnDruckverlustDaten())); }

void HzPumpe::setPumpHead(double required) {
  if (!(required > 0.0)) required = 0.0;
  head = CalcHeadFromPressure(required, Density(getOwnDruckverlustDaten()));
}

void HzPumpe::resetPumpSetting() {
  if (hasOperatingSetting()) return;
  head = 0.0;
}

void HzPumpe::prepareCalculation(vxNetTeilstrecke*) {
  CHzDruckverlustDaten& r = getOwnDruckverlustDaten();
  r.clearResults();
  if (flags & kFixedPressureDifference)
    r.setFixedPressureLoss(fixedPressureDifference);
  else
    r.setFittingZeta(zeta);
  flow = static_cast<float>(r.velocity * r.crossSection * 3600.0f);
  r.setPressureGain(getPumpHead());
}

void HzPumpe::resetCalculation() {
  vxNetBauteil::resetCalculation();
  resetPumpSetting();
  getOwnDruckverlustDaten().setPressureGain(0.0);
}

bool HzPumpe::setTecData(vxNetTecData* tecData) {
  vxNetBauteil::setTecData(tecData);
  head = flow = fixedPressureDifference = zeta = 0.0;
  flags = 0;
  if (!tecData) return true;
  for (int i = 0; i < tecData->getRowCount(); ++i) {
    const vxTecRow* row = tecData->getRow(i);
    double value = 0.0;
    if (!row || row->getRawValue().IsEmpty() || !ParseNumber(row->getRawValue(), value)) continue;
    const CString tag = row->getTag().Left(4);
    if (tag.CompareNoCase(L"#ZTA") == 0) {
      zeta = value;
      if (value > 0.0) flags = 0;
    } else if (tag.CompareNoCase(L"#DPP") == 0) {
      fixedPressureDifference = value;
      if (value > 0.0) flags |= kFixedPressureDifference;
    } else if (tag.CompareNoCase(L"#FHP") == 0) {
      head = value;
      if (value > 0.0) flags |= kHeadGiven;
    }
  }
  return true;
}

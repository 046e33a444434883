// The gas apparatus: a zeta and up to two measured points, one for gas and one for air.
#include <corebase/vxAttribute.h>
#include <netframework/ModuleTranslate.h>
#include <netframework/vxDbXDataFiler.h>

#include <cmath>

#include "gaspipe/GasNetUtils.h"
#include "netmodel/vxGasArmaturen.h"

IMPLEMENT_DYNCREATE(vxGasApparat, vxNetBauteil)

void vxGasApparat::setDefaults() {
  m_result.clear();
  m_operatingPressure = 0.0;
  m_usedDn = 0;
  m_zeta = 0.0;
  m_gasFlow = m_airFlow = m_gasLoss = m_airLoss = 0.0;
  m_givenDn = -1;
  m_connectionKind = -1;
}

bool vxGasApparat::setZeta(double zeta) {
  if (!IsGasNonNegative(zeta)) return false;
  m_zeta = zeta;
  return true;
}

bool vxGasApparat::setGasPoint(double flow, double pascal) {
  if (!IsGasNonNegative(flow) || !IsGasNonNegative(pascal)) return false;
  m_gasFlow = flow;
  m_gasLoss = pascal;
  return true;
}

bool vxGasApparat::setAirPoint(double flow, double pascal) {
  if (!IsGasNonNegative(flow) || !IsGasNonNegative(pascal)) return false;
  m_airFlow = flow;
  m_airLoss = pascal;
  return true;
}

bool vxGasApparat::setBauteilTecData(const vxBauteilTecData& data) {
  vxNetBauteil::setBauteilTecData(data);
  setDefaults();
  ForEachTecExtension(data, [this](const CString& tag, const CString& value) {
    double zeta = 0.0;
    if (tag == L"#ZTA" && TakeTecNumber(value, zeta)) setZeta(zeta);
  });
  return true;
}

int32_t vxGasApparat::calculate() {
  m_result.clear();
  GasStepInput input;
  if (!TakeGasStepInput(*this, m_givenDn, input)) return -1;
  m_usedDn = input.dn;
  m_operatingPressure = input.operatingPressure;
  const double v = input.flow;
  m_result.zeta = m_zeta;
  m_result.singleResistance = m_zeta * input.dynamicPressure;
  double loss = 0.0;
  if (m_gasFlow > 0.0 && m_gasLoss > 0.0) loss += m_gasLoss * (v / m_gasFlow) * (v / m_gasFlow);
  if (m_airFlow > 0.0 && m_airLoss > 0.0) loss += (v / m_airFlow) * (v / m_airFlow) * GetRelativeDensity() * m_airLoss;
  m_result.apparatus = loss;
  GiveConnectionsDimension(*this, m_usedDn, m_connectionKind);
  return 99;
}

bool vxGasApparat::readXData(vxDbXDataFiler& filer) {
  if (!vxNetBauteil::readXData(filer) || !readGasXData(filer)) return false;
  switch (filer.filerType()) {
    case Vexaro::ftBauteil: {
      double zeta = 0.0, gas = 0.0, air = 0.0, gasLoss = 0.0, airLoss = 0.0;
      int32_t dn = -1;
      if (!filer.readDouble(zeta) || !filer.readDouble(gas) || !filer.readDouble(air) || !filer.readDouble(gasLoss) ||
          !filer.readDouble(airLoss) || !filer.readInt32(dn))
        return false;
      setZeta(zeta);
      setGasPoint(gas, gasLoss);
      setAirPoint(air, airLoss);
      m_givenDn = dn;
      return true;
    }
    case Vexaro::ftAnschluss: m_connectionKind = ReadGasConnectionKind(filer); return true;
    default: return true;
  }
}

bool vxGasApparat::writeBauteilXData(vxDbXDataFiler& filer) {
  if (!vxNetBauteil::writeBauteilXData(filer) || !writeGasXData(filer)) return false;
  switch (filer.filerType()) {
    case Vexaro::ftBauteil:
      return filer.writeDouble(m_zeta) && filer.writeDouble(m_gasFlow) && filer.writeDouble(m_airFlow) &&
             filer.writeDouble(m_gasLoss) && filer.writeDouble(m_airLoss) && filer.writeInt32(m_givenDn);
    case Vexaro::ftAnschluss: return filer.writeInt32(m_connectionKind);
    default: return true;
  }
}

bool vxGasApparat::fillLabelAttribute(vxAttribute& attribute) {
  return FillGasCommonLabel(*this, m_result, m_usedDn, attribute);
}

CString vxGasApparat::getLabelElementKey() const { return GetGasLabelElementKey(L"VX_GS_APPARATUS"); }

bool vxGasApparat::readParameterValues() {
  const bool loss = ReadGasParameter(*this, L"VX_GS_PRESSURE_DIFFERENCE_TOTAL", 19001, m_result.apparatus);
  const bool zeta = ReadGasParameter(*this, L"VX_GS_ZETA", 22003, m_result.zeta);
  return loss || zeta;
}

CString vxGasApparat::getDescription() const {
  return BuildGasDescription(getDisplayName(), CStringArray(), getPassivschutz(), m_operatingPressure,
                             GetConnectionArticlesText(this));
}

CLabelInfoArmaturList& vxGasApparat::getLabelInfos() {
  static GasLabelTables tables(false, [](CLabelInfoArmaturList& list) {
    AddGasLabelTable(list, L"@Label-Element@Apparat", RUNTIME_CLASS(vxGasApparat),
                     {{true, 0, L"VX_GS_ELEMENT_NAME", L"@Label@Name"},
                      {true, 36, L"VX_GS_ELEMENT_NUMBER", L"@Label@Nummer"},
                      {true, 39, L"VX_GS_ELEMENT_DN", L"@Label@Nennweite"},
                      {true, 5, L"VX_GS_PRESSURE_DIFFERENCE_TOTAL", L"@Label@Druckverlust"},
                      {false, 14, L"VX_GS_ZETA", L"@Label@Zeta"},
                      {false, 23, L"VX_GS_LENGTH_EQUIVALENT_PIPE", L"@Label@Äquivalente Rohrlänge"}});
  });
  return tables.get();
}

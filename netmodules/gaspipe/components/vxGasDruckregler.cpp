// The gas pressure regulator: the outlet pressure of the stage behind it and, combined with a flow
// monitor, the monitor's nominal flow and closing factor.
#include <corebase/vxAttribute.h>
#include <netframework/ModuleTranslate.h>
#include <netframework/vxDbXDataFiler.h>

#include <cmath>

#include "gaspipe/GasNetUtils.h"
#include "netmodel/vxGasArmaturen.h"
#include "netmodel/vxGasBauteile.h"

IMPLEMENT_DYNCREATE(vxGasDruckregler, vxNetBauteil)

void vxGasDruckregler::setDefaults() {
  m_subtype = kPlain;
  m_index = -1;
  m_connectionKind = -1;
  m_outlet = -1.0;
  m_minDifference = 1000.0;
  m_type = 0;
  m_usedDn = 0;
  m_vn = 0.0;
  m_givenDn = 0;
  m_factor = 0.0;
}

bool vxGasDruckregler::setBauteilTecData(const vxBauteilTecData& data) {
  vxNetBauteil::setBauteilTecData(data);
  setDefaults();
  ForEachTecExtension(data, [this](const CString& tag, const CString& value) {
    int monitor = 0;
    double number = 0.0;
    if (tag == L"#GSW" && TakeTecInteger(value, monitor)) m_subtype = monitor > 0 ? kWithMonitor : kPlain;
    if (tag == L"#PBA" && TakeTecNumber(value, number)) m_outlet = number;
    if (tag == L"#DPM" && TakeTecNumber(value, number) && number >= 0.0) m_minDifference = number;
  });
  return true;
}

double vxGasDruckregler::getOutletPressure(int unit) const {
  return ConvertPressureFromPa(unit, m_outlet > 0.0 ? m_outlet : GetNominalSupplyPressure());
}

int vxGasDruckregler::setOutletPressure(double value, int unit) {
  if (unit < 0 || unit > 3 || !std::isfinite(value)) return 1;
  m_outlet = value * (unit == 0 ? 1.0 : unit == 2 ? 100000.0 : 100.0);
  return 0;
}

bool vxGasDruckregler::getOutletPressure(double& pascal) const {
  pascal = getOutletPressure(0);
  return true;
}

int32_t vxGasDruckregler::calculate() {
  GasStepInput input;
  if (!TakeGasStepInput(*this, m_givenDn, input)) return -1;
  const vxGasTeilstrecke& s = *input.section;
  m_inletPressure = input.operatingPressure;
  m_usedDn = input.dn;
  if (hasFlowMonitor()) {
    const int procedure = GetGasProcedure();
    double flow = s.getLoadSum(3);
    if (procedure == kGasTrf2012) flow *= std::sqrt(GetOperatingDensity(5000.0) / 0.784);
    const bool trf2012 = procedure == kGasTrf2012;
    m_type = trf2012 ? 1 : 2;
    m_factor = trf2012 ? 1.45 : 1.8;
    const bool single = s.getConsumerCount() == 1;
    m_index = procedure == kGasTrgi2018 ? SelectFlowMonitorIndexTrgi2018(s.getLoadSum(1), s.getLargestLoad(), single)
                                        : SelectFlowMonitorIndex(flow, single);
    m_vn = GetFlowMonitorNominalFlow(m_index);
  }
  GiveConnectionsDimension(*this, m_usedDn, m_connectionKind);
  return 99;
}

bool vxGasDruckregler::readXData(vxDbXDataFiler& filer) {
  if (!vxNetBauteil::readXData(filer) || !readGasXData(filer)) return false;
  switch (filer.filerType()) {
    case Vexaro::ftBauteil: {
      double outlet = -1.0, minimum = 1000.0;
      int32_t skipped = 0, dn = 0;
      if (!filer.readDouble(outlet) || !filer.readInt32(skipped) || !filer.readInt32(dn) || !filer.readDouble(minimum))
        return false;
      if (std::isfinite(outlet)) m_outlet = outlet;
      m_givenDn = dn;
      if (std::isfinite(minimum) && minimum >= 0.0) m_minDifference = minimum;
      return true;
    }
    case Vexaro::ftAnschluss: m_connectionKind = ReadGasConnectionKind(filer); return true;
    default: return true;
  }
}

bool vxGasDruckregler::writeBauteilXData(vxDbXDataFiler& filer) {
  if (!vxNetBauteil::writeBauteilXData(filer) || !writeGasXData(filer)) return false;
  switch (filer.filerType()) {
    case Vexaro::ftBauteil:
      return filer.writeDouble(m_outlet) && filer.writeInt32(0) && filer.writeInt32(m_givenDn) &&
             filer.writeDouble(m_minDifference);
    case Vexaro::ftAnschluss: return filer.writeInt32(m_connectionKind);
    default: return true;
  }
}

bool vxGasDruckregler::fillLabelAttribute(vxAttribute& attribute) {
  if (FillGasPressureDeviceLabel(*this, m_usedDn, L"VX_GS_PRESSURE_CONTROLER", getOutletPressure(0), attribute))
    return true;
  const CString& key = attribute.key;
  if (key == L"VX_GS_EXCESSFLOWVALVE_NOMINAL_FLOWRATE") {
    attribute.setDouble(getNominalFlow(), 15001, 1);
  } else if (key == L"VX_GS_EXCESSFLOWVALVE_CLOSING_COEFFICIENT") {
    attribute.setDouble(getClosingFactor(), 22003, 2);
  } else if (key == L"VX_GS_EXCESSFLOWVALVE_CLOSING_FLOWRATE") {
    attribute.setDouble(getClosingFlow(), 15001, 2);
  } else {
    return false;
  }
  return true;
}

CString vxGasDruckregler::getLabelElementKey() const {
  return GetGasLabelElementKey(hasFlowMonitor() ? L"VX_GS_PRESSURE_CONTROLLER_GS" : L"VX_GS_PRESSURE_CONTROLLER");
}

// The outlet pressure's element parameter is not taken back: its label value is the outlet pressure.
bool vxGasDruckregler::readParameterValues() {
  if (!hasFlowMonitor()) return false;
  const bool vn = ReadGasParameter(*this, L"VX_GS_EXCESSFLOWVALVE_NOMINAL_FLOWRATE", 15001, m_vn);
  const bool f = ReadGasParameter(*this, L"VX_GS_EXCESSFLOWVALVE_CLOSING_COEFFICIENT", 22003, m_factor);
  return vn || f;
}

CString vxGasDruckregler::getDescription() const {
  CString text = getDisplayName();
  if (getPassivschutz() == 1) text += L"\n" + ModuleTranslate(L"mit Passivschutz");
  CString line;
  line.Format(L"%s %.2f/ %.2f %s", ModuleTranslate(L"Betriebsdruck").GetString(),
              std::isfinite(m_inletPressure) ? m_inletPressure * 0.01 : 0.0, getOutletPressure(1),
              ModuleTranslate(L"mbar").GetString());
  text += L"\n" + line;
  const CString connections = GetConnectionArticlesText(this);
  if (!connections.IsEmpty()) text += L"\n" + connections;
  return text;
}

CLabelInfoArmaturList& vxGasDruckregler::getLabelInfos() {
  static GasLabelTables tables(false, [](CLabelInfoArmaturList& list) {
    const std::vector<GasLabelRow> plain = {{true, 0, L"VX_GS_ELEMENT_NAME", L"@Label@Name"},
                                            {true, 36, L"VX_GS_ELEMENT_NUMBER", L"@Label@Nummer"},
                                            {true, 39, L"VX_GS_ELEMENT_DN", L"@Label@Nennweite"},
                                            {true, 12, L"VX_GS_PRESSURE_CONTROLER", L"@Label@Ausgangsdruck"}};
    AddGasLabelTable(list, L"@Label-Element@Druckregler", RUNTIME_CLASS(vxGasDruckregler), plain);
    std::vector<GasLabelRow> monitor = plain;
    monitor.push_back({true, 27, L"VX_GS_EXCESSFLOWVALVE_NOMINAL_FLOWRATE", L"@Label@GS-Nennvolumenstrom"});
    monitor.push_back({false, 28, L"VX_GS_EXCESSFLOWVALVE_CLOSING_FLOWRATE", L"@Label@GS-Schließvolumenstrom"});
    monitor.push_back({false, 30, L"VX_GS_EXCESSFLOWVALVE_CLOSING_COEFFICIENT", L"@Label@GS-Schließfaktor"});
    AddGasLabelTable(list, L"@Label-Element@Druckregler (GS)", RUNTIME_CLASS(vxGasDruckregler), monitor);
  });
  return tables.get();
}

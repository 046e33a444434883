// The main shut-off device at the house entry.
#include <corebase/vxAttribute.h>
#include <netframework/ModuleTranslate.h>
#include <netframework/vxDbXDataFiler.h>

#include <cmath>

#include "gaspipe/GasNetUtils.h"
#include "netmodel/vxGasBauteile.h"

// Supplies the pressure with which the gas enters the net and gives its dimension to its
// connections. The pressure is held in pascal and can come from setPressure(), the technical data,
// the saved record or a parameter; the last one to write wins. calculate() passes it on to the
// pipe section and keeps the DN that results, apart from the DN given by the user. Labels and
// texts show the resulting DN, while the given one is saved.
IMPLEMENT_DYNCREATE(vxGasHAE, vxNetEingang)

void vxGasHAE::setDefaults() {
  m_usedDn = 0;
  m_givenDn = 0;
  m_pressure = 0.0;
  m_connectionKind = -1;
}

// Converts to pascal and returns 0, or returns 1 and leaves the pressure alone for a value that is
// not finite or an unknown unit. A value of 23 in unit 1 or 3 becomes 2300 Pa, and 1 in unit 2
// becomes 100000 Pa.
int vxGasHAE::setPressure(double value, int unit) {
  if (!std::isfinite(value)) return 1;
  switch (unit) {
    case 0: m_pressure = value; return 0;
    case 1:
    case 3: m_pressure = value * 100.0; return 0;
    case 2: m_pressure = value * 100000.0; return 0;
    default: return 1;
  }
}

// Succeeds even while no pressure has been set; the caller then gets 0.0.
bool vxGasHAE::getStartPressure(double& pascal) const {
  pascal = m_pressure;
  return true;
}

bool vxGasHAE::setBauteilTecData(const vxBauteilTecData& data) {
  vxNetBauteil::setBauteilTecData(data);
  setDefaults();
  ForEachTecExtension(data, [this](const CString& tag, const CString& value) {
    // The number is taken over without conversion, so the tag has to be in pascal like the member.
    if (tag == L"#PBE") TakeTecNumber(value, m_pressure);
  });
  return true;
}

int32_t vxGasHAE::calculate() {
  GasStepInput input;
  // The given DN goes in as the wish, and input.dn is what the step then works with. If no input
  // can be had, the connections and the last DN stay as they are.
  if (!TakeGasStepInput(*this, m_givenDn, input)) return -1;
  // A regulator inside the section keeps it at its outlet stage; the device works at the supply.
  if (input.section->getPressureStageSplit() < 0) input.section->setOperatingPressure(m_pressure, 0);
  m_usedDn = input.dn;
  GiveConnectionsDimension(*this, m_usedDn, m_connectionKind);
  return 99;
}

bool vxGasHAE::readXData(vxDbXDataFiler& filer) {
  if (!vxNetEingang::readXData(filer) || !readGasXData(filer)) return false;
  switch (filer.filerType()) {
    case Vexaro::ftBauteil: {
      double pressure = 0.0;
      int32_t dn = 0;
      CString name;
      if (!filer.readDouble(pressure) || !filer.readInt32(dn) || !filer.readString(name)) return false;
      // A stored pressure that is not finite becomes 0, so it cannot spread through later
      // calculations. All three values are read before the first member changes, in the order in
      // which they are written.
      m_pressure = std::isfinite(pressure) ? pressure : 0.0;
      m_givenDn = dn;
      m_installationName = name;
      return true;
    }
    case Vexaro::ftAnschluss: m_connectionKind = ReadGasConnectionKind(filer); return true;
    default: return true;
  }
}

bool vxGasHAE::writeBauteilXData(vxDbXDataFiler& filer) {
  if (!vxNetEingang::writeBauteilXData(filer) || !writeGasXData(filer)) return false;
  switch (filer.filerType()) {
    case Vexaro::ftBauteil:
      // The given DN is stored, not the calculated one, so that a DN from the calculation does not
      // turn into a user's choice on loading.
      return filer.writeDouble(m_pressure) && filer.writeInt32(m_givenDn) && filer.writeString(m_installationName);
    case Vexaro::ftAnschluss: return filer.writeInt32(m_connectionKind);
    default: return true;
  }
}

bool vxGasHAE::fillLabelAttribute(vxAttribute& attribute) {
  return FillGasPressureDeviceLabel(*this, m_usedDn, L"VX_GS_PRESSURE_INITIAL", m_pressure, attribute);
}

CString vxGasHAE::getLabelElementKey() const { return GetGasLabelElementKey(L"VX_GS_VALVE_MAINSHUTOFF"); }

// Overwrites the same member that calculate() uses and the record stores, so a changed parameter
// takes effect in the next calculation.
bool vxGasHAE::readParameterValues() { return ReadGasParameter(*this, L"VX_GS_PRESSURE_INITIAL", 19001, m_pressure); }

CString vxGasHAE::getSizedName() const {
  CString size;
  // Before the first calculation the DN is 0, and the name then gets an empty size rather than
  // "0".
  if (m_usedDn > 0) size.Format(L"%d", m_usedDn);
  return ReplaceGasSizeWord(getDisplayName(), L"DN ", size);
}

CString vxGasHAE::getDescription() const {
  return BuildGasDescription(getSizedName(), CStringArray(), getPassivschutz(), m_pressure,
                             GetConnectionArticlesText(this));
}

CLabelInfoArmaturList& vxGasHAE::getLabelInfos() {
  // One static table serves all devices of this class.
  static GasLabelTables tables(false, [](CLabelInfoArmaturList& list) {
    AddGasLabelTable(list, L"@Label-Element@Hauptabsperreinrichtung (HAE, Eingang)", RUNTIME_CLASS(vxGasHAE),
                     {{true, 0, L"VX_GS_ELEMENT_NAME", L"@Label@Bezeichnung"},
                      {true, 36, L"VX_GS_ELEMENT_NUMBER", L"@Label@Bauteil-Nr."},
                      {true, 39, L"VX_GS_ELEMENT_DN", L"@Label@Nennweite"},
                      {true, 11, L"VX_GS_PRESSURE_INITIAL", L"@Label@Eingangsdruck"}});
  });
  return tables.get();
}

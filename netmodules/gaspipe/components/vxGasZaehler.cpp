// The gas meter: size table, size choice and pressure loss.
#include <corebase/StringFormat.h>
#include <corebase/vxAttribute.h>
#include <netframework/ModuleTranslate.h>
#include <netframework/vxDbXDataFiler.h>
#include <netframework/vxReportUtil.h>

#include <cmath>

#include "gaspipe/GasNetUtils.h"
#include "netmodel/vxGasBauteile.h"
#include "netmodel/vxGasNetContainer.h"
#include "netmodel/vxNetAnlage.h"

IMPLEMENT_DYNCREATE(vxGasZaehler, vxNetBauteil)

namespace {

constexpr double kMeterTiny = 1e-10;
constexpr double kMeterBore = 0.0279;  // m, the reference bore of G4 and G6 under ÖVGW

struct MeterSize {
  const wchar_t* name;
  double qn, qmax;
  int dn;
};
// Qmax of G16 is 20 m³/h under TRGI 2018 (set in getSizeData).
constexpr MeterSize kMeterSizes[] = {
    {L"", 0.0, 0.0, 0},           {L"G1,6", 1.6, 2.5, 25},   {L"G2,5", 2.5, 4.0, 25},      {L"G4", 4.0, 6.0, 25},
    {L"G6", 6.0, 10.0, 25},       {L"G10", 10.0, 16.0, 40},  {L"G16", 16.0, 25.0, 40},     {L"G25", 25.0, 40.0, 50},
    {L"G40", 40.0, 65.0, 80},     {L"G65", 65.0, 100.0, 80}, {L"G100", 100.0, 160.0, 100}, {L"G160", 160.0, 250.0, 150},
    {L"G250", 250.0, 400.0, 200},
};

}  // namespace

void vxGasZaehler::getSizeData(int index, double& qn, double& qmax, int& dn) {
  if (index < 0 || index > kLastSize) {
    qn = -1.0;
    qmax = 0.0;
    dn = -1;
    return;
  }
  const MeterSize& s = kMeterSizes[index];
  qn = s.qn;
  qmax = index == 6 && GetGasProcedure() == kGasTrgi2018 ? 20.0 : s.qmax;
  dn = s.dn;
}

CString vxGasZaehler::getSizeName(int index) {
  return index >= 1 && index <= kLastSize ? CString(kMeterSizes[index].name) : CString();
}

double vxGasZaehler::getNominalFlow(int index) {
  double qn = 0.0, qmax = 0.0;
  int dn = 0;
  getSizeData(index, qn, qmax, dn);
  return qn;
}

int vxGasZaehler::findSizeForFlow(double flow) {
  if (!(flow > 0.0)) return 0;  // also NaN
  for (int i = 1; i <= kLastSize; ++i) {
    double qn = 0.0, qmax = 0.0;
    int dn = 0;
    getSizeData(i, qn, qmax, dn);
    if (qn < 0.0) break;
    if (!(qmax < flow)) return i;
  }
  return kLastSize;
}

int vxGasZaehler::findSizeForNominalFlow(double value) {
  if (!(value > 0.0)) return 0;
  for (int i = 1; i <= kLastSize; ++i)
    if (!(kMeterSizes[i].qn < value)) return i;
  return kLastSize;
}

double vxGasZaehler::calcTrgiPressureLoss(double flow, double density, double qn) {
  if (!(qn > 0.0) || !std::isfinite(flow) || !std::isfinite(density)) return 0.0;
  double f = 100.0;
  if (GetGasProcedure() == kGasTrgi2018) {
    if (qn <= 2.5)
      f = 75.0;
    else if (qn <= 4.0)
      f = 100.0;
    else if (qn == 6.0 || qn == 10.0)
      f = 130.0;
    else
      f = 160.0;
  } else if (qn == 16.0) {
    f = 160.0;
  } else if (qn > 16.0) {
    f = 135.0;
  }
  const double ratio = flow / (1.5 * qn);
  return f * (density / 0.784) * ratio * ratio + 30.0;
}

void vxGasZaehler::setDefaults() {
  m_result.clear();
  m_operatingPressure = 0.0;
  m_designFlow = 0.0;
  m_dn = 0;
  m_size = 0;
  m_fixedSize = 0;
}

bool vxGasZaehler::setGivenLoss(bool given, double pascal) {
  if (!std::isfinite(pascal) || pascal < 0.0) return false;
  m_givenLossFlag = given ? 1 : 0;
  m_givenLoss = pascal;
  return true;
}

bool vxGasZaehler::setBauteilTecData(const vxBauteilTecData& data) {
  vxNetBauteil::setBauteilTecData(data);
  setDefaults();
  ForEachTecExtension(data, [this](const CString& tag, const CString& value) {
    if (tag == L"#DPV") {
      TakeTecInteger(value, m_givenLossFlag);
    } else if (tag == L"#STZ") {
      if (value == L"Einrohr" || value == L"Einstutzen") m_oneSocket = 1;
      if (value == L"Zweirohr" || value == L"Zweistutzen") m_oneSocket = 0;
    }
  });
  return true;
}

void vxGasZaehler::report(ReportLevel level, const wchar_t* title, const wchar_t* text) {
  ReportGasWarning(*this, level, title, text);
}

int32_t vxGasZaehler::calculate() {
  m_result.clear();
  GasStepInput input;
  if (!TakeGasStepInput(*this, 0, input)) return -1;
  const int procedure = GetGasProcedure();
  m_operatingPressure = input.operatingPressure;
  // The size follows the load sum; the loss the section's (peak) flow.
  m_designFlow = input.section->getLoadSum(3);
  const double flow = input.flow;
  if (m_fixedSize > 0) {
    m_size = m_fixedSize;
  } else {
    const double minimum = procedure == kGasTrf1996 || procedure == kGasTrf2012 ? 2.5 : 4.0;
    const int byFlow = findSizeForFlow(m_designFlow);
    const int least = findSizeForNominalFlow(minimum);
    m_size = byFlow > least ? byFlow : least;
  }
  double qn = 0.0, qmax = 0.0;
  getSizeData(m_size, qn, qmax, m_dn);
  const double rho = GetOperatingDensity(m_operatingPressure);

  if (procedure == kGasOevgw) {
    double d = 0.0, re = 0.0;
    const double zeta = GetOevgwMeterZeta(flow / 3600.0, m_operatingPressure, m_size, d, re);
    m_result.zeta = zeta;
    m_result.reynolds = re;
    m_result.diameter = d;
    if (zeta >= kMeterTiny) {
      const double v = GetVelocity(flow / 3600.0, kMeterBore);
      m_result.singleResistance = std::fabs(v) * v * rho / 2.0 * zeta;
    } else {
      m_result.apparatus = calcTrgiPressureLoss(flow, rho, qn);
      if (!hasGivenLoss())
        report(kLevelThird, L"Unter-/ Überschreitung der Druckverlustgrenze Gaszähler",
               L"Für Gaszähler kleiner G4 und größer G6 existiert kein Druckverlust-Ansatz nach ÖVGW G11.\n Es wird "
               L"der Druckverlustansatz nach TRGI verwendet.\n Alternativ kann ein Druckverlust vom Zähler-Hersteller "
               L"vorgegeben werden.");
    }
  } else {
    m_result.apparatus = calcTrgiPressureLoss(flow, rho, qn);
  }
  if (procedure == kGasTrf2012 && qn > 16.0)
    report(kLevelThird, L"Überschreitung der zulässigen Bauteilgröße Gaszähler",
           L"Ein Gaszähler größer als G16 ist ermittelt worden.\nNach TRF 2012 sollte bei Zählern vom Typ größer als "
           L"G16 auf Grund von anderen Druckverlustkennlinien ein Druckverlust vom Zähler-Hersteller vorgegeben "
           L"werden.");
  if (hasGivenLoss()) {
    m_result.apparatus = m_givenLoss;
    m_result.singleResistance = 0.0;
    m_result.zeta = 0.0;
  }
  if (flow > 0.0 && !(m_result.getTotal(0) > 0.0))
    report(kLevelFirst, L"Fehlende Druckverlustangabe Gaszähler",
           L"Der Gaszähler weist keinen Druckverlust auf.\n Abhilfe: Den Gaszähler prüfen ggf. einen Druckverlust "
           L"vorgeben.");
  GiveConnectionsDimension(*this, m_dn, m_connectionKind);
  for (int i = 0; i < getAnschlussCount(); ++i)
    if (vxNetAnschluss* a = getAnschluss(i)) a->generated = false;
  return 99;
}

bool vxGasZaehler::getPressureLossResult(double* buffer) const { return CopyGasLossResult(m_result, buffer); }

bool vxGasZaehler::readXData(vxDbXDataFiler& filer) {
  if (!vxNetBauteil::readXData(filer) || !readGasXData(filer)) return false;
  switch (filer.filerType()) {
    case Vexaro::ftBauteil: {
      double qn = 0.0, loss = 0.0;
      int32_t one = 1, given = 0;
      CString designation;
      if (!filer.readDouble(qn) || !filer.readInt32(one) || !filer.readInt32(given) || !filer.readDouble(loss) ||
          !filer.readString(designation))
        return false;
      // A stored Qn between sizes takes the next larger size.
      m_fixedSize = findSizeForNominalFlow(qn);
      m_oneSocket = one;
      m_givenLossFlag = given;
      m_givenLoss = std::isfinite(loss) && loss >= 0.0 ? loss : 0.0;
      m_designation = designation;
      return true;
    }
    case Vexaro::ftAnschluss: m_connectionKind = ReadGasConnectionKind(filer); return true;
    default: return true;
  }
}

bool vxGasZaehler::writeBauteilXData(vxDbXDataFiler& filer) {
  if (!vxNetBauteil::writeBauteilXData(filer) || !writeGasXData(filer)) return false;
  switch (filer.filerType()) {
    case Vexaro::ftBauteil:
      return filer.writeDouble(m_fixedSize > 0 ? getNominalFlow(m_fixedSize) : 0.0) && filer.writeInt32(m_oneSocket) &&
             filer.writeInt32(m_givenLossFlag) && filer.writeDouble(m_givenLoss) && filer.writeString(m_designation);
    case Vexaro::ftAnschluss: return filer.writeInt32(m_connectionKind);
    default: return true;
  }
}

bool vxGasZaehler::fillLabelAttribute(vxAttribute& attribute) {
  const CString& key = attribute.key;
  if (key == L"VX_GS_ELEMENT_NAME") {
    attribute.setText(getDisplayName());
  } else if (key == L"VX_GS_ELEMENT_NAME_SHORT" || key == L"KBZ") {
    attribute.setText(FormatText(L"1!%s2!%.1f", ModuleTranslate(L"@Gaszählerkürzel@G"), getNominalFlow(m_size)));
  } else if (key == L"VX_GS_ELEMENT_DN") {
    attribute.setInt(m_dn);
  } else {
    return FillGasCommonLabel(*this, m_result, m_dn, attribute);
  }
  return true;
}

CString vxGasZaehler::getLabelElementKey() const { return GetGasLabelElementKey(L"VX_GS_METER"); }

bool vxGasZaehler::readParameterValues() {
  const bool loss = ReadGasParameter(*this, L"VX_GS_PRESSURE_DIFFERENCE_TOTAL", 19001, m_result.apparatus);
  const bool zeta = ReadGasParameter(*this, L"VX_GS_ZETA", 22003, m_result.zeta);
  return loss || zeta;
}

CString vxGasZaehler::getSizedName() const {
  return hasGivenLoss() ? getDisplayName() : ReplaceGasSizeWord(getDisplayName(), L"G", getSizeName(m_size).Mid(1));
}

CString vxGasZaehler::getStuecklistenText() const {
  CString line;
  if (hasGivenLoss()) {
    line = m_designation;
    const auto* section = dynamic_cast<const vxGasTeilstrecke*>(getOwnerTeilstrecke());
    if (section && section->getEffectiveDn() > 0) line.AppendFormat(L", DN %d", section->getEffectiveDn());
  } else {
    line.Format(L"%s G%.1f DN %d",
                ModuleTranslate(isOneSocket() ? L"Einstutzenzähler" : L"Zweistutzenzähler").GetString(),
                getNominalFlow(m_size), m_dn);
  }
  CStringArray lines;
  lines.Add(line);
  return BuildGasDescription(getSizedName(), lines, getPassivschutz(), m_operatingPressure, CString());
}

CLabelInfoArmaturList& vxGasZaehler::getLabelInfos() {
  static GasLabelTables tables(true, [](CLabelInfoArmaturList& list) {
    AddGasLabelTable(list, L"@Label-Element@Zähler", RUNTIME_CLASS(vxGasZaehler),
                     {{true, 0, L"VX_GS_ELEMENT_NAME", L"@Label@Bezeichnung"},
                      {true, 0, L"VX_GS_ELEMENT_NAME_SHORT", L"@Label@Kurzbezeichnung"},
                      {true, 36, L"VX_GS_ELEMENT_NUMBER", L"@Label@Bauteil-Nr."},
                      {true, 39, L"VX_GS_ELEMENT_DN", L"@Label@Nennweite"},
                      {true, 5, L"VX_GS_PRESSURE_DIFFERENCE_TOTAL", L"@Label@Druckverlust"},
                      {false, 23, L"VX_GS_LENGTH_EQUIVALENT_PIPE", L"@Label@Äquivalente Rohrlänge"},
                      {false, 14, L"VX_GS_ZETA", L"@Label@Zeta"}});
  });
  return tables.get();
}

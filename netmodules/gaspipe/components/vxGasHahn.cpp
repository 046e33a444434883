// The shut-off valve; in front of a meter the meter valve.
#include <corebase/vxAttribute.h>
#include <netframework/ModuleTranslate.h>
#include <netframework/vxDbXDataFiler.h>

#include "gaspipe/GasNetUtils.h"
#include "netmodel/GasArticleLists.h"
#include "netmodel/vxGasArmaturen.h"
#include "netmodel/vxGasBauteile.h"

// Calculates a shut-off valve from a table of valve sizes, with one table for straight and one for
// corner valves. calculate() chooses the row, lets a meter behind the valve override it, and turns
// the row into a loss by flow coefficient or by zeta, depending on procedure and data. Much of the
// work, such as starting the step, choosing the row and giving the connections their values, lies
// in the base class shared with other table valves. The saved record holds the fixed DN, zeta and
// form, from which the row is found again.
IMPLEMENT_DYNCREATE(vxGasHahn, vxGasTabellenArmatur)

GasValveEntry vxGasHahn::getTableEntry(int index, bool corner) {
  // An index means a row of one of these two tables only, so it must always be used with the form
  // it was found for.
  return tableRow(corner ? L"VALVE_CORNER" : L"VALVE_STRAIGHT", index);
}

void vxGasHahn::setDefaults() {
  resetValveValues();
  m_houseEntry = false;
  m_fed = 0;
  m_applianceValve = 0;
}

bool vxGasHahn::setBauteilTecData(const vxBauteilTecData& data) {
  vxNetBauteil::setBauteilTecData(data);
  setDefaults();
  // The data set's kind (#STP), as the consumer reads its kind.
  m_houseEntry = data.m_texts[3] == L"HAE";
  ForEachTecExtension(data, [this](const CString& tag, const CString& value) {
    double zeta = 0.0;
    // The zeta is handed on only if the text could be read as a number; otherwise the value from
    // the defaults remains.
    if (tag == L"#ZTA" && TakeTecNumber(value, zeta)) setTecZeta(zeta);
    if (tag == L"#ECK") TakeTecInteger(value, m_corner);
    if (tag == L"#FED") TakeTecInteger(value, m_fed);
  });
  return true;
}

int32_t vxGasHahn::calculate() {
  GasStepInput input;
  if (!beginStep(input)) return -1;
  // A valve in front of a meter does not count as an appliance valve as well; the article search
  // compares this mark.
  if (m_meterValve) m_applianceValve = 0;
  const bool corner = isCorner();
  chooseEntry(input, true);
  double qn = 0.0;
  if (const vxGasZaehler* meter = meterBehind(qn)) {
    double qmax = 0.0;
    // The meter decides the size of its valve. The row chosen before is therefore replaced by the
    // one for the meter's DN, and only then is the entry read.
    vxGasZaehler::getSizeData(meter->getChosenSize(), qn, qmax, m_dn);
    m_meterValve = true;
    m_entry = findTableIndex(m_dn, corner);
  }
  const GasValveEntry entry = getTableEntry(m_entry, corner);
  takeEntryDn(entry, input);
  const double coefficientLoss = GetFlowCoefficientLoss(input.flow, entry, GetRelativeDensity());
  // A row fixed by the user books its loss as apparatus loss, a row chosen automatically as valve
  // loss. Rows without a positive vref give none.
  if (entry.vref > 0.0) (m_fixedEntry > 0 ? m_result.apparatus : m_result.valve) = coefficientLoss;
  if (GetGasProcedure() == kGasOevgw) {
    double bore = 0.0, re = 0.0;
    // From an hourly to a per-second flow: 3.6 m³/h becomes 0.001 m³/s.
    const double flow = input.flow / 3600.0;
    const double zeta = hasSpringValve() ? GetSpringValveZeta(m_dn, flow, m_operatingPressure, corner, bore, re)
                                         : GetValveZeta(m_dn, flow, m_operatingPressure, corner, bore, re);
    m_result.zeta = zeta;
    m_result.reynolds = re;
    m_result.diameter = bore;
    m_result.singleResistance = singleResistance(input, zeta);
    // Once a zeta applies, the loss from the flow coefficient is dropped, or the valve would be
    // counted twice. Without a usable zeta the coefficient loss stays.
    if (zeta > kGasValveTiny) m_result.apparatus = m_result.valve = 0.0;
  } else if (m_tecZeta > kGasValveTiny) {
    m_result.zeta = m_tecZeta;
    m_result.singleResistance = m_tecZeta * input.dynamicPressure;
  } else if (m_meterValve && qn <= 16.0) {
    // A meter valve of a small meter is part of the meter's loss.
    m_result.apparatus = m_result.valve = 0.0;
  }
  giveConnections();
  return 99;
}

bool vxGasHahn::readXData(vxDbXDataFiler& filer) {
  if (!vxNetBauteil::readXData(filer) || !readGasXData(filer)) return false;
  if (filer.filerType() != Vexaro::ftBauteil) return readTail(filer);
  int32_t fixedDn = 0, corner = 0;
  double zeta = 0.0;
  if (!readValveRecord(filer, fixedDn, zeta) || !filer.readInt32(corner)) return false;
  m_corner = corner;
  setTecZeta(zeta);
  // The record holds a DN, not a row number, so it does not depend on the order of the table. The
  // form must be set before this lookup because it selects the table. A DN of 0 or less means that
  // no row is fixed.
  m_fixedEntry = fixedDn > 0 ? findTableIndex(fixedDn, isCorner()) : 0;
  return true;
}

bool vxGasHahn::writeBauteilXData(vxDbXDataFiler& filer) {
  if (!vxNetBauteil::writeBauteilXData(filer) || !writeGasXData(filer)) return false;
  if (filer.filerType() != Vexaro::ftBauteil) return writeTail(filer);
  // The order must stay that of readXData(), where the first two values come from
  // readValveRecord() and the form follows.
  return filer.writeInt32(getTableDn(m_fixedEntry, isCorner())) && filer.writeDouble(m_tecZeta) &&
         filer.writeInt32(m_corner);
}

CString vxGasHahn::getLabelElementKey() const { return GetGasLabelElementKey(L"VX_GS_VALVE"); }

bool vxGasHahn::listMaterialChoices(const CString& catalogue, CStringArray& keys, CStringArray& texts) {
  // For spring valves no articles are offered; the lists of the caller are not touched in this
  // case.
  if (hasSpringValve()) return false;
  // The catalogue asked for stands in the member only during the lookup, which reads it from
  // there.
  const CString kept = m_catalogue;
  m_catalogue = catalogue;
  const bool listed = m_meterValve ? listZaehlerHahnArticles(keys, texts) : listHahnArticles(keys, texts);
  m_catalogue = kept;
  return listed;
}

bool vxGasHahn::listHahnArticles(CStringArray& keys, CStringArray& texts) const {
  keys.RemoveAll();
  texts.RemoveAll();
  const int corner = m_corner, appliance = m_applianceValve, dn = m_dn;
  // Form, appliance mark and DN must all be equal. Unlike for the flow monitor, a DN outside the
  // offered sizes finds nothing.
  const auto fits = [=](MATHANDLE table, MATHANDLE row) {
    int c = 0, a = 0, d = 0;
    return GasArticleInt(table, row, 0, c) && GasArticleInt(table, row, 1, a) && GasArticleInt(table, row, 2, d) &&
           c == corner && a == appliance && d == dn;
  };
  return LookupGasArticles({this, m_catalogue, m_pipesOnly, L"Haehne"}, GasArticleRowFilter(fits), keys, texts);
}

bool vxGasHahn::listZaehlerHahnArticles(CStringArray& keys, CStringArray& texts) const {
  return listMeterValveRows(false, keys, texts);
}

CString vxGasHahn::getStuecklistenText() const { return billHead(nullptr, true); }

CLabelInfoArmaturList& vxGasHahn::getLabelInfos() {
  static GasLabelTables tables(false, [](CLabelInfoArmaturList& list) {
    AddGasLabelTable(list, L"@Label-Element@Absperrhahn", RUNTIME_CLASS(vxGasHahn), valveLabelRows());
  });
  return tables.get();
}

// The thermal shut-off device, alone or combined with a shut-off valve.
#include <corebase/vxAttribute.h>
#include <netframework/ModuleTranslate.h>
#include <netframework/vxDbXDataFiler.h>

#include "gaspipe/GasNetUtils.h"
#include "netmodel/GasArticleLists.h"
#include "netmodel/vxGasArmaturen.h"
#include "netmodel/vxGasBauteile.h"

// Calculates the loss of a thermal shut-off device in straight or corner form and lists the
// articles that fit it. calculate() picks a table entry by the section's DN, but a combined device
// with a gas meter behind it takes its DN from the meter's size instead. That result, held in
// m_meterValve, m_dn and m_valveChoice, later decides which article table is searched and what the
// bill text says, so both depend on a calculation having run.
IMPLEMENT_DYNCREATE(vxGasTAE, vxGasTabellenArmatur)

GasValveEntry vxGasTAE::getTableEntry(int index, bool corner) {
  return tableRow(corner ? L"TAE_CORNER" : L"TAE_STRAIGHT", index);
}

// The reference row for a device in a gas socket, independent of the table file; the procedure
// changes just its DN. vxGasVerbraucher::calculate() passes it to GetFlowCoefficientLoss(): a flow
// of 1.1 at relative density 0.6 gives (1.1 / 2.2)² * 100 * 0.6 = 15.
GasValveEntry vxGasTAE::getSocketEntry() { return {2.2, 100.0, GetGasProcedure() == kGasTrgi2018 ? 12 : 15}; }

void vxGasTAE::setDefaults() {
  resetValveValues();
  m_combined = 0;
  m_valveChoice = -1;
}

bool vxGasTAE::setBauteilTecData(const vxBauteilTecData& data) {
  vxNetBauteil::setBauteilTecData(data);
  setDefaults();
  ForEachTecExtension(data, [this](const CString& tag, const CString& value) {
    double zeta = 0.0;
    if (tag == L"#ZTA" && TakeTecNumber(value, zeta)) setTecZeta(zeta);
    if (tag == L"#ECK") TakeTecInteger(value, m_corner);
    if (tag == L"#GKH") TakeTecInteger(value, m_combined);
  });
  return true;
}

int32_t vxGasTAE::calculate() {
  GasStepInput input;
  if (!beginStep(input)) return -1;
  const bool corner = isCorner();
  // With false no loss is written yet: the meter may still change the entry, and a given zeta
  // replaces the table loss altogether.
  chooseEntry(input, false);
  double qn = 0.0;
  // A device alone never becomes a meter valve.
  if (isCombined())
    if (const vxGasZaehler* meter = meterBehind(qn)) {
      double qmax = 0.0;
      // The meter's size supplies m_dn, and the entry is then searched by that DN. This overrides
      // the entry chosen above, a fixed one included.
      vxGasZaehler::getSizeData(meter->getChosenSize(), qn, qmax, m_dn);
      m_meterValve = true;
      m_entry = findTableIndex(m_dn, corner);
      m_valveChoice = 0;
    }
  // Read after the meter has had its say, so that the DN and the loss come from the same row.
  const GasValveEntry entry = getTableEntry(m_entry, corner);
  takeEntryDn(entry, input);
  if (m_tecZeta > kGasValveTiny) {
    m_result.zeta = m_tecZeta;
    m_result.singleResistance = singleResistance(input, m_tecZeta);
  } else if (entry.vref > 0.0) {
    (m_fixedEntry > 0 ? m_result.apparatus : m_result.valve) =
        GetFlowCoefficientLoss(input.flow, entry, GetRelativeDensity());
  }
  giveConnections();
  return 99;
}

bool vxGasTAE::readXData(vxDbXDataFiler& filer) {
  if (!vxNetBauteil::readXData(filer) || !readGasXData(filer)) return false;
  if (filer.filerType() != Vexaro::ftBauteil) return readTail(filer);
  int32_t fixedDn = 0, corner = 0, combined = 0;
  double zeta = 0.0;
  if (!readValveRecord(filer, fixedDn, zeta) || !filer.readInt32(corner) || !filer.readInt32(combined)) return false;
  // The form has to be in place before the fixed DN is looked up below, because straight and
  // corner devices have separate tables and the same DN may sit at another index.
  m_corner = corner;
  m_combined = combined;
  setTecZeta(zeta);
  m_fixedEntry = fixedDn > 0 ? findTableIndex(fixedDn, isCorner()) : 0;
  return true;
}

bool vxGasTAE::writeBauteilXData(vxDbXDataFiler& filer) {
  if (!vxNetBauteil::writeBauteilXData(filer) || !writeGasXData(filer)) return false;
  if (filer.filerType() != Vexaro::ftBauteil) return writeTail(filer);
  return filer.writeInt32(getTableDn(m_fixedEntry, isCorner())) && filer.writeDouble(m_tecZeta) &&
         filer.writeInt32(m_corner) && filer.writeInt32(m_combined);
}

bool vxGasTAE::fillLabelAttribute(vxAttribute& attribute) {
  if (!vxGasTabellenArmatur::fillLabelAttribute(attribute)) return false;
  if (attribute.key == L"VX_GS_ELEMENT_DN") SetLabelValueSuffix(attribute, isCorner() ? L" E" : L" D");
  return true;
}

CString vxGasTAE::getLabelElementKey() const { return GetGasLabelElementKey(L"VX_GS_THERMALSHUTOFF"); }

bool vxGasTAE::listMaterialChoices(const CString& catalogue, CStringArray& keys, CStringArray& texts) {
  // The article search reads the catalogue from the member, so the requested one is put in for the
  // call and the valve's own choice is restored afterwards.
  const CString kept = m_catalogue;
  m_catalogue = catalogue;
  const bool listed = m_meterValve ? listZaehlerHahnArticles(keys, texts) : listTAEArticles(keys, texts);
  m_catalogue = kept;
  return listed;
}

bool vxGasTAE::listTAEArticles(CStringArray& keys, CStringArray& texts) const {
  keys.RemoveAll();
  texts.RemoveAll();
  // The kind column holds 0 for a device alone, 1 for one combined with a meter valve and 2 for
  // any other combination. m_valveChoice is 0 once calculate() has found a meter, and -1 after the
  // defaults.
  const int kind = !isCombined() ? 0 : m_valveChoice == 0 ? 1 : 2;
  const int corner = m_corner, dn = m_dn;
  const auto fits = [=](MATHANDLE table, MATHANDLE row) {
    int c = 0, k = 0, d = 0;
    return GasArticleInt(table, row, 0, c) && GasArticleInt(table, row, 1, k) && GasArticleInt(table, row, 2, d) &&
           c == corner && k == kind && d == dn;
  };
  return LookupGasArticles({this, m_catalogue, m_pipesOnly, L"ThermischeAbsperrEinrichtung"}, GasArticleRowFilter(fits),
                           keys, texts);
}

bool vxGasTAE::listZaehlerHahnArticles(CStringArray& keys, CStringArray& texts) const {
  return listMeterValveRows(true, keys, texts);
}

CString vxGasTAE::getStuecklistenText() const { return billHead(L"mit TAE", true); }

CLabelInfoArmaturList& vxGasTAE::getLabelInfos() {
  static GasLabelTables tables(true, [](CLabelInfoArmaturList& list) {
    AddGasLabelTable(list, L"@Label-Element@Thermisch auslösende Absperreinrichtung (TAE)", RUNTIME_CLASS(vxGasTAE),
                     valveLabelRows());
  });
  return tables.get();
}

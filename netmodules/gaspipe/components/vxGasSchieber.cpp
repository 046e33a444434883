// The gas gate valve.
#include <corebase/vxAttribute.h>
#include <netframework/ModuleTranslate.h>
#include <netframework/vxDbXDataFiler.h>

#include "gaspipe/GasNetUtils.h"
#include "netmodel/GasArticleLists.h"
#include "netmodel/vxGasArmaturen.h"
#include "netmodel/vxGasBauteile.h"

// Calculates the gate valve's pressure loss from a table row of reference flow by DN, from a given
// zeta or, under ÖVGW, from that procedure's own zeta. calculate() has the base class read the
// section's input and pick an entry, takes the DN from it, fills m_result and hands the DN on to
// the connections. The fixed entry and the zeta are kept in the XData record, which is read in the
// order it is written.
IMPLEMENT_DYNCREATE(vxGasSchieber, vxGasTabellenArmatur)

GasValveEntry vxGasSchieber::getTableEntry(int index, bool) { return tableRow(L"GATE_VALVE", index); }

void vxGasSchieber::setDefaults() { resetValveValues(); }

// The reset comes before the tags are read, so a zeta from #ZTA survives it; an unreadable or
// refused value leaves the 0 of the reset.
bool vxGasSchieber::setBauteilTecData(const vxBauteilTecData& data) {
  vxNetBauteil::setBauteilTecData(data);
  setDefaults();
  ForEachTecExtension(data, [this](const CString& tag, const CString& value) {
    double zeta = 0.0;
    if (tag == L"#ZTA" && TakeTecNumber(value, zeta)) setTecZeta(zeta);
  });
  return true;
}

int32_t vxGasSchieber::calculate() {
  GasStepInput input;
  if (!beginStep(input)) return -1;
  // With true, an automatic choice already writes the entry's loss into m_result.valve; a fixed
  // entry writes nothing here and gets its loss further down.
  chooseEntry(input, true);
  const GasValveEntry entry = getTableEntry(m_entry);
  takeEntryDn(entry, input);
  if (GetGasProcedure() == kGasOevgw) {
    m_result.zeta = GetOevgwGateValveZeta();
    m_result.singleResistance = singleResistance(input, GetOevgwGateValveZeta());
    // Under ÖVGW the zeta loss replaces the table loss, so the part that chooseEntry() may have
    // written is taken out again.
    m_result.apparatus = m_result.valve = 0.0;
  } else if (m_tecZeta > kGasValveTiny) {
    // The automatic entry's valve part stays beside the zeta loss.
    m_result.zeta = m_tecZeta;
    m_result.singleResistance = m_tecZeta * input.dynamicPressure;
  } else if (entry.vref > 0.0) {
    (m_fixedEntry > 0 ? m_result.apparatus : m_result.valve) =
        GetFlowCoefficientLoss(input.flow, entry, GetRelativeDensity());
  }
  GiveConnectionsDimension(*this, m_dn, m_connectionKind);
  for (int i = 0; i < getAnschlussCount(); ++i)
    if (vxNetAnschluss* a = getAnschluss(i)) a->generated = false;
  return 99;
}

bool vxGasSchieber::readXData(vxDbXDataFiler& filer) {
  if (!vxNetBauteil::readXData(filer) || !readGasXData(filer)) return false;
  switch (filer.filerType()) {
    case Vexaro::ftBauteil: {
      int32_t fixedDn = 0;
      double zeta = 0.0;
      if (!readValveRecord(filer, fixedDn, zeta)) return false;
      setTecZeta(zeta);
      // The record holds a DN, not an index, so it is searched in the table again. A DN of 0 or
      // less leaves the choice automatic.
      m_fixedEntry = fixedDn > 0 ? findTableIndex(fixedDn) : 0;
      return true;
    }
    case Vexaro::ftAnschluss: return readTail(filer);
    default: return true;
  }
}

bool vxGasSchieber::writeBauteilXData(vxDbXDataFiler& filer) {
  if (!vxNetBauteil::writeBauteilXData(filer) || !writeGasXData(filer)) return false;
  switch (filer.filerType()) {
    case Vexaro::ftBauteil: return filer.writeInt32(getTableDn(m_fixedEntry)) && filer.writeDouble(m_tecZeta);
    case Vexaro::ftAnschluss: return writeTail(filer);
    default: return true;
  }
}

CString vxGasSchieber::getLabelElementKey() const { return GetGasLabelElementKey(L"VX_GS_VALVE_GATE"); }

CString vxGasSchieber::getStuecklistenText() const { return billHead(nullptr, false); }

CLabelInfoArmaturList& vxGasSchieber::getLabelInfos() {
  static GasLabelTables tables(false, [](CLabelInfoArmaturList& list) {
    AddGasLabelTable(list, L"@Label-Element@Absperrschieber", RUNTIME_CLASS(vxGasSchieber), valveLabelRows());
  });
  return tables.get();
}

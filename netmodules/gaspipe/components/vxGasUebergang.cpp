// The gas transition: the larger dynamic pressure of its two sections times its zeta (the reducer
// correlation under ÖVGW), and a given loss.
#include <corebase/vxAttribute.h>
#include <netframework/ModuleTranslate.h>
#include <netframework/vxDbXDataFiler.h>

#include <cmath>

#include "gaspipe/GasNetUtils.h"
#include "netmodel/vxGasArmaturen.h"
#include "GasFittings.h"

// Calculates the loss of a transition between two sections and copies the size of the adjoining
// pipes to its connections. calculate() reads the section at connection 0 as its input and the one
// at connection 1 for comparison, then fills m_result with a zeta loss and the given loss as
// separate parts. The zeta is either the one given or, under ÖVGW, one derived from both
// diameters. Both given values can come from the tags or the XData record, through setters that
// refuse negative numbers.
IMPLEMENT_DYNCREATE(vxGasUebergang, vxNetUebergang)

void vxGasUebergang::setDefaults() {
  m_result.clear();
  m_givenLoss = 0.0;
  m_operatingPressure = 0.0;
  m_pipesOnly = true;
  m_connectionKind = -1;
}

bool vxGasUebergang::setTecZeta(double zeta) {
  if (!IsGasNonNegative(zeta)) return false;
  m_tecZeta = zeta;
  return true;
}

// A refused value leaves the previous loss in place and is reported by false.
bool vxGasUebergang::setGivenLoss(double pascal) {
  if (!IsGasNonNegative(pascal)) return false;
  m_givenLoss = pascal;
  return true;
}

bool vxGasUebergang::setBauteilTecData(const vxBauteilTecData& data) {
  vxNetUebergang::setBauteilTecData(data);
  // The reset sets the given loss to 0, so it has to come before the #DPA tag is read.
  setDefaults();
  ForEachTecExtension(data, [this](const CString& tag, const CString& value) {
    double number = 0.0;
    if (tag == L"#ZTA" && TakeTecNumber(value, number)) setTecZeta(number);
    if (tag == L"#DPA" && TakeTecNumber(value, number)) setGivenLoss(number);
  });
  return true;
}

int32_t vxGasUebergang::calculate() {
  m_result.clear();
  GasStepInput input;
  if (!TakeGasStepInput(*this, 0, input)) return -1;
  const vxGasTeilstrecke& s = *input.section;
  m_operatingPressure = input.operatingPressure;
  const double da = s.getInnerDiameter(), va = s.getVelocity(), pa = s.getDynamicPressure();
  // Without a second section these start values describe a transition of equal bores whose other
  // side has no flow, so the maxima below fall back on the first section.
  double db = da, vb = 0.0, pb = 0.0;
  if (const vxGasTeilstrecke* other = GetSectionAtConnection(*this, 1)) {
    db = other->getInnerDiameter();
    vb = other->getVelocity();
    pb = other->getDynamicPressure();
  }
  // The larger and the smaller diameter are sorted out here, so it does not matter which
  // connection the wide pipe is on. The larger velocity goes with them.
  const double zeta = GetGasProcedure() == kGasOevgw
                          ? GetReducerZeta(ZetaTableOf(*this), std::max(da, db), std::min(da, db), std::max(va, vb),
                                           m_operatingPressure)
                          : m_tecZeta;
  m_result.zeta = zeta;
  // The section with the higher dynamic pressure sets the loss: with 2 Pa and 5 Pa and a zeta of
  // 0.4 it is 5 * 0.4 = 2 Pa.
  m_result.singleResistance = std::max(pa, pb) * zeta;
  m_result.apparatus = m_givenLoss;
  for (int i = 0; i < getAnschlussCount(); ++i) {
    vxNetAnschluss* a = getAnschluss(i);
    if (!a) continue;
    vxNetBauteil* n = nullptr;
    // The neighbour counts just when it is a pipe; its connection 0 then stands for the size of
    // the whole pipe.
    const vxNetAnschluss* p = getConnectedBauteil(i, n) && n && n->isRohr() ? n->getAnschluss(0) : nullptr;
    if (!p) {
      ReportFittingArrangement(*this, L"Unzulässige Bauteilanordnung Übergang",
                               L"Der Übergang muss an jeder Anschlussseite an ein Stück Rohr angeschlossen "
                               L"sein.\nEs kann sonst zu Fehlern bei der Materialermittlung kommen.");
      // A side without a pipe is reported and keeps its old size, while the remaining sides are
      // still handled and the calculation still returns 99.
      continue;
    }
    // The old text is dropped along with the generated mark, since the size is now taken from the
    // pipe.
    a->text.Empty();
    a->generated = false;
    a->nominalSize = p->nominalSize;
    a->size1 = p->size1;
    a->size2 = p->size2;
  }
  m_pipesOnly = AreAllNeighboursPipes(this);
  return 99;
}

bool vxGasUebergang::readXData(vxDbXDataFiler& filer) {
  if (!vxNetUebergang::readXData(filer) || !readGasXData(filer)) return false;
  switch (filer.filerType()) {
    case Vexaro::ftBauteil: {
      double zeta = 0.0, loss = 0.0;
      // Both numbers are read before either is taken, so a record that breaks off changes neither
      // the zeta nor the loss.
      if (!filer.readDouble(zeta) || !filer.readDouble(loss)) return false;
      setTecZeta(zeta);
      setGivenLoss(loss);
      return true;
    }
    case Vexaro::ftAnschluss: m_connectionKind = ReadGasConnectionKind(filer); return true;
    default: return true;
  }
}

bool vxGasUebergang::writeBauteilXData(vxDbXDataFiler& filer) {
  if (!vxNetUebergang::writeBauteilXData(filer) || !writeGasXData(filer)) return false;
  switch (filer.filerType()) {
    // The zeta goes before the given loss; readXData() depends on this order.
    case Vexaro::ftBauteil: return filer.writeDouble(m_tecZeta) && filer.writeDouble(m_givenLoss);
    case Vexaro::ftAnschluss: return filer.writeInt32(m_connectionKind);
    default: return true;
  }
}

bool vxGasUebergang::fillLabelAttribute(vxAttribute& attribute) {
  return FillFittingLabel(*this, m_result, m_tecZeta, attribute);
}

CString vxGasUebergang::getLabelElementKey() const { return GetGasLabelElementKey(L"VX_GS_TRANSITION"); }

bool vxGasUebergang::readParameterValues() {
  // The loss overwrites the apparatus part of the current result, not m_givenLoss, so the next
  // calculation replaces it. The zeta lasts, as it goes into m_tecZeta.
  const bool loss = ReadGasParameter(*this, L"VX_GS_PRESSURE_DIFFERENCE_TOTAL", 19001, m_result.apparatus);
  const bool zeta = ReadGasParameter(*this, L"VX_GS_ZETA", 22003, m_tecZeta);
  return loss || zeta;
}

CString vxGasUebergang::getStuecklistenText() const {
  return FittingBillText(*this, getPassivschutz(), m_operatingPressure);
}

CLabelInfoArmaturList& vxGasUebergang::getLabelInfos() {
  static GasLabelTables tables(false, [](CLabelInfoArmaturList& list) {
    AddGasLabelTable(list, L"@Label-Element@Fitting: Übergang, Reduzierung, Formstück", RUNTIME_CLASS(vxGasUebergang),
                     FittingLabelRows());
  });
  return tables.get();
}

// The gas elbow: its zeta from the user, the technical data, the procedure's ".vol" file or, under
// ÖVGW, the bend correlation with the spacing factor of its neighbouring runs.
#include <corebase/vxAttribute.h>
#include <netframework/ModuleImages.h>
#include <netframework/ModuleTranslate.h>
#include <netframework/vxDbXDataFiler.h>
#include <netframework/vxNetTecManager.h>

#include <cmath>

#include "gaspipe/GasNetUtils.h"
#include "netmodel/vxGasArmaturen.h"
#include "GasFittings.h"

// Gives an elbow its zeta and turns it into a single resistance with the dynamic pressure of the
// section. The zeta from the technical data and the one from the user are kept apart, with -1
// meaning that the user gave none. Under ÖVGW a calculated bend zeta replaces them. The tags can
// come from the assigned data set or, through reloadVolData(), from the file of the current
// procedure, and both ways end in takeTecTags(). On loading, the data set must be in place before
// the user's zeta is judged against it.
IMPLEMENT_DYNCREATE(vxGasRichtungsaenderung, vxNetRichtungsaenderung)

void vxGasRichtungsaenderung::setDefaults() {
  m_result.clear();
  m_angle = 90;
  m_tecZeta = 0.0;
  // Zero is a valid zeta, so a negative number has to mark the missing user value.
  m_userZeta = -1.0;
  m_operatingPressure = 0.0;
  m_pipesOnly = true;
}

// Changes only what the tags provide: a missing, unreadable or negative zeta keeps the present
// one. Callers that need a clean start set the defaults first.
void vxGasRichtungsaenderung::takeTecTags(const vxBauteilTecData& data) {
  ForEachTecExtension(data, [this](const CString& tag, const CString& value) {
    double zeta = 0.0;
    if (tag == L"#ZTA" && TakeTecNumber(value, zeta) && IsGasNonNegative(zeta)) m_tecZeta = zeta;
    if (tag == L"#WIN") TakeTecInteger(value, m_angle);
  });
}

bool vxGasRichtungsaenderung::setBauteilTecData(const vxBauteilTecData& data) {
  vxNetRichtungsaenderung::setBauteilTecData(data);
  setDefaults();
  takeTecTags(data);
  return true;
}

bool vxGasRichtungsaenderung::setUserZeta(double zeta) {
  if (!std::isfinite(zeta) || zeta < 0.0) return false;
  // A value equal to that of the data set is stored as "none", so the elbow goes on following the
  // data set if its zeta changes later. With a data zeta of 0.7, entering 0.7 gives -1 and
  // entering 0.9 stays 0.9.
  m_userZeta = zeta == m_tecZeta ? -1.0 : zeta;
  return true;
}

// The order of the names follows the numbers of the procedures. A number outside 0 to 5 gives an
// empty name, at which reloadVolData() stops.
CString vxGasRichtungsaenderung::getVolFileName(int procedure) {
  static const wchar_t* const kNames[] = {L"TRGI_2008", L"TRF", L"Verf_Frei", L"ÖVGW", L"TRF_2012", L"TRGI_2018"};
  return procedure >= 0 && procedure <= 5 ? CString(kNames[procedure]) : CString();
}

// Looks up the elbow's data set by name in the file of the current procedure and takes its tags.
// It returns false, with angle and zeta unchanged, if a name or folder is empty, the file cannot
// be read or no record matches.
bool vxGasRichtungsaenderung::reloadVolData() {
  const CString name = getVolFileName(GetGasProcedure());
  const CString folder = GetModuleImageFolder();
  const CString dataSet = tecData().m_texts[5];
  if (name.IsEmpty() || folder.IsEmpty() || dataSet.IsEmpty()) return false;
  vxNetTecFile file(name, folder + name + L".vol", nullptr);
  if (!file.readFile()) return false;
  for (int i = 0; i < file.getTecDataCount(); ++i) {
    const vxNetTecData* record = file.getTecData(i);
    // The first record with the name is used; later ones of the same name are not looked at.
    if (!record || record->getBezeichnung() != dataSet) continue;
    vxBauteilTecData tags;
    // The rows are repacked as tag and value pairs, so that file data pass through the same checks
    // as an assigned data set.
    for (int r = 0; r < record->getRowCount(); ++r)
      if (const vxTecRow* row = record->getRow(r))
        tags.m_extensions.push_back(vxTecDataEx{row->getTag(), row->getRawValue()});
    takeTecTags(tags);
    return true;
  }
  return false;
}

int32_t vxGasRichtungsaenderung::calculate() {
  m_result.clear();
  GasStepInput input;
  if (!TakeGasStepInput(*this, 0, input)) return -1;
  const vxGasTeilstrecke& s = *input.section;
  const double d = s.getInnerDiameter();
  m_operatingPressure = input.operatingPressure;
  double zeta = getZeta();
  if (GetGasProcedure() == kGasOevgw) {
    // The correlation takes the place of the value from getZeta(), so a zeta from user or data set
    // has no effect under ÖVGW.
    zeta = GetBendZeta(d, input.dn, ZetaTableOf(*this), s.getLambda(), getAngle());
    double l0 = 0.0, l1 = 0.0;
    FindClassAlongPipes(this, 1, RUNTIME_CLASS(vxGasRichtungsaenderung), l1);
    FindClassAlongPipes(this, 0, RUNTIME_CLASS(vxGasRichtungsaenderung), l0);
    // Guards the divisions by the inner diameter. Distances and diameter must be in the same unit
    // for the ratio to make sense.
    if (d > 0.0) {
      // Bends closer than 30 diameters influence each other.
      const bool near0 = l0 / d < 30.0, near1 = l1 / d < 30.0;
      const double f0 = GetBendDistanceFactor(l0, d), f1 = GetBendDistanceFactor(l1, d);
      if (near0 && near1)
        zeta *= std::max(f0, f1);
      else if (near0)
        zeta *= f0;
      else if (near1)
        zeta *= f1;
    }
  }
  m_result.zeta = zeta;
  m_result.singleResistance = input.dynamicPressure * zeta;
  for (int i = 0; i < getAnschlussCount(); ++i) {
    vxNetAnschluss* a = getAnschluss(i);
    if (!a) continue;
    vxNetBauteil* n = nullptr;
    // An open end is no reason for a message; only a connected neighbour that is not a pipe is.
    // The calculation continues either way.
    if (getConnectedBauteil(i, n) && n && !n->isRohr())
      ReportFittingArrangement(*this, L"Unzulässige Bauteilanordnung Richtungsänderung",
                               L"Der Bogen muss an jeder Seite an ein Stück Rohr angeschlossen sein.\nEs kann sonst "
                               L"zu Fehlern bei der Materialermittlung kommen.");
    a->text.Empty();
    a->generated = false;
    // Each connection gets the section's measures, so they follow a changed pipe size with every
    // calculation.
    a->nominalSize = input.dn;
    a->size1 = s.getOuterDiameter();
    a->size2 = d;
  }
  m_pipesOnly = AreAllNeighboursPipes(this);
  return 99;
}

bool vxGasRichtungsaenderung::readXData(vxDbXDataFiler& filer) {
  if (!vxNetRichtungsaenderung::readXData(filer) || !readGasXData(filer)) return false;
  if (filer.filerType() != Vexaro::ftBauteil) return true;
  double user = -1.0;
  CString dataSet;
  if (!filer.readDouble(user) || !filer.readString(dataSet)) return false;
  // The reload is needed only if the stored data set differs from the present one. It has to come
  // before the next step, which compares the user's value with the zeta of the data set just
  // loaded.
  if (!dataSet.IsEmpty() && dataSet != tecData().m_texts[5]) {
    setTecName(dataSet);
    reloadVolData();
  }
  // The same rule as in setUserZeta(), but a value that is negative or not finite becomes "none"
  // here instead of being refused. This also reads back the -1 that is written for a missing user
  // value.
  m_userZeta = std::isfinite(user) && user >= 0.0 && user != m_tecZeta ? user : -1.0;
  return true;
}

bool vxGasRichtungsaenderung::writeBauteilXData(vxDbXDataFiler& filer) {
  if (!vxNetRichtungsaenderung::writeBauteilXData(filer) || !writeGasXData(filer)) return false;
  if (filer.filerType() != Vexaro::ftBauteil) return true;
  return filer.writeDouble(m_userZeta) && filer.writeString(tecData().m_texts[5]);
}

bool vxGasRichtungsaenderung::fillLabelAttribute(vxAttribute& attribute) {
  return FillFittingLabel(*this, m_result, getZeta(), attribute);
}

CString vxGasRichtungsaenderung::getLabelElementKey() const { return GetGasLabelElementKey(L"VX_GS_FITTING_ELBOW"); }

bool vxGasRichtungsaenderung::readParameterValues() {
  const bool loss = ReadGasParameter(*this, L"VX_GS_PRESSURE_DIFFERENCE_TOTAL", 19001, m_result.apparatus);
  // The parameter replaces the zeta of the data set, not the user's value. Both reads are made
  // before their results are joined, so neither can be skipped.
  const bool zeta = ReadGasParameter(*this, L"VX_GS_ZETA", 22003, m_tecZeta);
  return loss || zeta;
}

CString vxGasRichtungsaenderung::getStuecklistenText() const {
  return FittingBillText(*this, getPassivschutz(), m_operatingPressure);
}

CLabelInfoArmaturList& vxGasRichtungsaenderung::getLabelInfos() {
  // Built once and shared by all elbows; the label rows come from the helper for fittings.
  static GasLabelTables tables(false, [](CLabelInfoArmaturList& list) {
    AddGasLabelTable(list, L"@Label-Element@Fitting: Bogen, Winkel", RUNTIME_CLASS(vxGasRichtungsaenderung),
                     FittingLabelRows());
  });
  return tables.get();
}

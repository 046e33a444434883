// The apparatus, the elbow and the transition: in-line parts whose loss is a zeta, measured points
// or a given loss.
#include <corebase/vxAttribute.h>
#include <netframework/ModuleImages.h>
#include <netframework/ModuleTranslate.h>
#include <netframework/vxDbXDataFiler.h>
#include <netframework/vxNetTecManager.h>
#include <PipeTab/DimTab.h>

#include <cmath>

#include "gaspipe/GasNetUtils.h"
#include "netmodel/vxGasArmaturen.h"
#include "netmodel/vxNetClassRegistry.h"

// Gives the three in-line gas parts their life cycle: take technical data, calculate, keep the
// values in the drawing, and answer labels and bill texts. Technical data first resets a part
// through setDefaults and then applies the recognised extension tags, so tags override defaults.
// calculate clears m_result, fetches the flow state of the section through TakeGasStepInput and
// returns 99, or -1 if that input can't be had. In m_result, values[1] holds a loss in pascal that
// doesn't come from a zeta, values[3] the zeta loss and values[4] the zeta itself. The read and
// write methods of a part must use the same field order, since the values carry no names.
IMPLEMENT_DYNCREATE(vxGasApparat, vxNetBauteil)
IMPLEMENT_DYNCREATE(vxGasRichtungsaenderung, vxNetRichtungsaenderung)
IMPLEMENT_DYNCREATE(vxGasUebergang, vxNetUebergang)

namespace {

// Guards the setters against NaN, infinity and negative numbers. Zero passes, so a value can be
// set back to "no loss".
bool FiniteNonNegative(double value) { return std::isfinite(value) && value >= 0.0; }

// Only the ÖVGW formulas for bends and reducers use this index. A part without a pipe table gets
// 0.
int ZetaTableOf(const vxNetBauteilGasExt& ext) {
  const DimTabClass* table = ext.getPipeTable();
  return table ? GetZetaTableIndex(table->m_sRefTab1) : 0;
}

// Name, number, total loss, equivalent length and zeta of the two fittings.
std::vector<GasLabelRow> FittingLabelRows() {
  // The elbow and the transition share these rows, so a new row shows up in both label tables. Its
  // key must be one that FillFittingLabel can answer.
  return {{true, 0, L"VX_GS_ELEMENT_NAME", L"@Label@Bezeichnung"},
          {true, 36, L"VX_GS_ELEMENT_NUMBER", L"@Label@Bauteil-Nr."},
          {true, 5, L"VX_GS_PRESSURE_DIFFERENCE_TOTAL", L"@Label@Druckverlust"},
          {false, 23, L"VX_GS_LENGTH_EQUIVALENT_PIPE", L"@Label@Äquivalente Rohrlänge"},
          {false, 14, L"VX_GS_ZETA", L"@Label@Zeta"}};
}

// The fittings' label values: number (also "NUM"), name, the given zeta, total loss and
// equivalent length.
bool FillFittingLabel(vxNetBauteil& part, const GasPressureLossResult& result, double zeta, vxAttribute& attribute) {
  const CString& key = attribute.key;
  // Zeta is answered from the argument, before the common code is asked, so the caller decides
  // which zeta the label shows.
  if (key == L"VX_GS_ZETA") {
    attribute.setDouble(zeta, 22003, 1);
    return true;
  }
  // These keys are refused here, so the common code never gets to answer them for a fitting. That
  // also fits the 0 passed below as nominal size, as a fitting has no size of its own to show.
  if (key == L"KBZ" || key == L"DN" || key == L"DPG" || key == L"L_Z" || key == L"ZTA" || key == L"VX_GS_ELEMENT_DN")
    return false;
  return FillGasCommonLabel(part, result, 0, attribute);
}

// The bill text of a fitting: the technical data's designation and the common lines.
CString FittingBillText(const vxNetBauteil& part, int passive, double operatingPressure) {
  // The bill text starts from getTecName, whereas the apparatus uses getDisplayName for its
  // description. The empty array means that a fitting adds no extra lines of its own.
  return BuildGasDescription(part.getTecName(), CStringArray(), passive, operatingPressure,
                             GetConnectionArticlesText(&part));
}

// The arrangement warning of a fitting joined to something other than a pipe.
void ReportFittingArrangement(vxNetBauteil& part, const wchar_t* title, const wchar_t* text) {
  ReportGasWarning(part, 10, title, text);
}

}  // namespace

// Finds the gas section to which the neighbour at the given connection belongs. The answer is null
// if nothing is connected there, if the neighbour has no section, or if its section isn't a gas
// section, so callers must check it.
vxGasTeilstrecke* GetSectionAtConnection(const vxNetBauteil& component, int index) {
  vxNetBauteil* n = nullptr;
  if (!component.getConnectedBauteil(index, n) || !n) return nullptr;
  return dynamic_cast<vxGasTeilstrecke*>(n->getOwnerTeilstrecke());
}

// ---- the apparatus

void vxGasApparat::setDefaults() {
  // A flow of 0 means that no measured point is given, and -1 marks the nominal size and the
  // connection kind as not set.
  m_result.clear();
  m_operatingPressure = 0.0;
  m_usedDn = 0;
  m_zeta = 0.0;
  m_gasFlow = m_airFlow = m_gasLoss = m_airLoss = 0.0;
  m_givenDn = -1;
  m_connectionKind = -1;
}

bool vxGasApparat::setZeta(double zeta) {
  // A rejected value leaves the old zeta in place, which the callers that ignore the answer rely
  // on.
  if (!FiniteNonNegative(zeta)) return false;
  m_zeta = zeta;
  return true;
}

bool vxGasApparat::setGasPoint(double flow, double pascal) {
  // Both numbers are checked before either is stored, so flow and loss always belong to the same
  // point.
  if (!FiniteNonNegative(flow) || !FiniteNonNegative(pascal)) return false;
  m_gasFlow = flow;
  m_gasLoss = pascal;
  return true;
}

bool vxGasApparat::setAirPoint(double flow, double pascal) {
  // Same rule as for the gas point. The loss here is the one measured with air; calculate converts
  // it to gas by the relative density.
  if (!FiniteNonNegative(flow) || !FiniteNonNegative(pascal)) return false;
  m_airFlow = flow;
  m_airLoss = pascal;
  return true;
}

bool vxGasApparat::setBauteilTecData(const vxBauteilTecData& data) {
  vxNetBauteil::setBauteilTecData(data);
  // The reset must come before the tags are read, or it would wipe out the zeta just taken from
  // them.
  setDefaults();
  ForEachTecExtension(data, [this](const CString& tag, const CString& value) {
    double zeta = 0.0;
    // A text that isn't a number never reaches setZeta, and a negative number is turned down
    // there. In both cases the zeta stays at the default 0.
    if (tag == L"#ZTA" && TakeTecNumber(value, zeta)) setZeta(zeta);
  });
  return true;
}

int32_t vxGasApparat::calculate() {
  // Cleared before the input is fetched, so that a failed calculation doesn't leave the figures of
  // an earlier run behind.
  m_result.clear();
  GasStepInput input;
  if (!TakeGasStepInput(*this, m_givenDn, input)) return -1;
  m_usedDn = input.dn;
  m_operatingPressure = input.operatingPressure;
  const double v = input.flow;
  m_result.values[4] = m_zeta;
  m_result.values[3] = m_zeta * input.dynamicPressure;
  double loss = 0.0;
  // The loss grows with the square of the flow. A point of 100 Pa at flow 2 gives 100 * 1.5 * 1.5
  // = 225 Pa at flow 3. Both numbers must be above zero, which also keeps an unset point from
  // dividing by zero.
  if (m_gasFlow > 0.0 && m_gasLoss > 0.0) loss += m_gasLoss * (v / m_gasFlow) * (v / m_gasFlow);
  // An air point is scaled in the same way and then by the relative density of the gas. With 50 Pa
  // at flow 10, a flow of 20 and a density of 0.6, this adds 4 * 0.6 * 50 = 120 Pa. If both points
  // are given, their losses add up.
  if (m_airFlow > 0.0 && m_airLoss > 0.0) loss += (v / m_airFlow) * (v / m_airFlow) * GetRelativeDensity() * m_airLoss;
  m_result.values[1] = loss;
  // Comes after m_usedDn has been set from the input, since the connections take over that size.
  GiveConnectionsDimension(*this, m_usedDn, m_connectionKind);
  return 99;
}

bool vxGasApparat::readXData(vxDbXDataFiler& filer) {
  // The base class and the gas extension read their own data first. This must match the order in
  // writeBauteilXData, or each later value would be taken from the wrong place.
  if (!vxNetBauteil::readXData(filer) || !readGasXData(filer)) return false;
  switch (filer.filerType()) {
    case Vexaro::ftBauteil: {
      double zeta = 0.0, gas = 0.0, air = 0.0, gasLoss = 0.0, airLoss = 0.0;
      int32_t dn = -1;
      // The two flows are stored before the two losses, so the pairs can only be put together once
      // everything is read. Reading into locals also means that a failed read changes none of
      // these members.
      if (!filer.readDouble(zeta) || !filer.readDouble(gas) || !filer.readDouble(air) || !filer.readDouble(gasLoss) ||
          !filer.readDouble(airLoss) || !filer.readInt32(dn))
        return false;
      // The setters check the stored numbers again. An unusable one is skipped without failing the
      // read, and the member keeps its value.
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
      // Zeta, gas flow, air flow, gas loss, air loss, nominal size: readXData expects exactly this
      // order. A new value has to be added in both places.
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
  // Both reads are done before the results are combined. Written as one expression with ||, a
  // found loss would keep the zeta from being read.
  const bool loss = ReadGasParameter(*this, L"VX_GS_PRESSURE_DIFFERENCE_TOTAL", 19001, m_result.values[1]);
  const bool zeta = ReadGasParameter(*this, L"VX_GS_ZETA", 22003, m_result.values[4]);
  return loss || zeta;
}

CString vxGasApparat::getDescription() const {
  return BuildGasDescription(getDisplayName(), CStringArray(), getPassivschutz(), m_operatingPressure,
                             GetConnectionArticlesText(this));
}

CLabelInfoArmaturList& vxGasApparat::getLabelInfos() {
  // The static table is built on the first call and shared by all apparatuses, so every caller
  // gets a reference to the same list.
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

// ---- the elbow

void vxGasRichtungsaenderung::setDefaults() {
  m_result.clear();
  // An elbow counts as 90 degrees until a "#WIN" tag says otherwise. A user zeta of -1 means that
  // the user gave none.
  m_angle = 90;
  m_tecZeta = 0.0;
  m_userZeta = -1.0;
  m_operatingPressure = 0.0;
  m_pipesOnly = true;
}

// Shared by setBauteilTecData and reloadVolData. It touches only the zeta and the angle, so a
// reload leaves the user's zeta and the other members alone.
void vxGasRichtungsaenderung::takeTecTags(const vxBauteilTecData& data) {
  ForEachTecExtension(data, [this](const CString& tag, const CString& value) {
    double zeta = 0.0;
    if (tag == L"#ZTA" && TakeTecNumber(value, zeta) && FiniteNonNegative(zeta)) m_tecZeta = zeta;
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
  // A zeta equal to that of the technical data isn't kept as a user value. With m_tecZeta at 0.7,
  // entering 0.7 stores -1 and entering 0.9 stores 0.9.
  m_userZeta = zeta == m_tecZeta ? -1.0 : zeta;
  return true;
}

CString vxGasRichtungsaenderung::getVolFileName(int procedure) {
  static const wchar_t* const kNames[] = {L"TRGI_2008", L"TRF", L"Verf_Frei", L"ÖVGW", L"TRF_2012", L"TRGI_2018"};
  // The procedure number is the index into kNames, so the order of the names matters, and a new
  // name also needs the upper bound raised. Any other number gives an empty name, on which
  // reloadVolData gives up.
  return procedure >= 0 && procedure <= 5 ? CString(kNames[procedure]) : CString();
}

bool vxGasRichtungsaenderung::reloadVolData() {
  const CString name = getVolFileName(GetGasProcedure());
  const CString folder = GetModuleImageFolder();
  const CString dataSet = tecData().m_texts[5];
  // Without a procedure file, an image folder or a data set name there is nothing to look up. The
  // elbow then keeps its present zeta and angle.
  if (name.IsEmpty() || folder.IsEmpty() || dataSet.IsEmpty()) return false;
  vxNetTecFile file(name, folder + name + L".vol", nullptr);
  if (!file.readFile()) return false;
  for (int i = 0; i < file.getTecDataCount(); ++i) {
    const vxNetTecData* record = file.getTecData(i);
    // The first record with the name of the data set wins; its rows are turned into extension tags
    // so that takeTecTags can read them like normal technical data.
    if (!record || record->getBezeichnung() != dataSet) continue;
    vxBauteilTecData tags;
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
  // Under ÖVGW the zeta is worked out from the pipe's diameter, lambda and the angle, and replaces
  // the one from getZeta. The other procedures use getZeta unchanged.
  if (GetGasProcedure() == kGasOevgw) {
    zeta = GetBendZeta(d, input.dn, ZetaTableOf(*this), s.getLambda(), getAngle());
    double l0 = 0.0, l1 = 0.0;
    FindClassAlongPipes(this, 1, RUNTIME_CLASS(vxGasRichtungsaenderung), l1);
    FindClassAlongPipes(this, 0, RUNTIME_CLASS(vxGasRichtungsaenderung), l0);
    if (d > 0.0) {
      // Bends closer than 30 diameters influence each other.
      const bool near0 = l0 / d < 30.0, near1 = l1 / d < 30.0;
      const double f0 = GetBendDistanceFactor(l0, d), f1 = GetBendDistanceFactor(l1, d);
      // With an inner diameter of 20, the limit lies at 600. Bends at 400 and 800 are 20 and 40
      // diameters away, so only the factor of the first applies. If both are near, the larger
      // factor is used alone; the two aren't multiplied.
      if (near0 && near1)
        zeta *= std::max(f0, f1);
      else if (near0)
        zeta *= f0;
      else if (near1)
        zeta *= f1;
    }
  }
  m_result.values[4] = zeta;
  m_result.values[3] = input.dynamicPressure * zeta;
  for (int i = 0; i < getAnschlussCount(); ++i) {
    vxNetAnschluss* a = getAnschluss(i);
    if (!a) continue;
    vxNetBauteil* n = nullptr;
    // Only a connected neighbour that isn't a pipe is reported; an open end passes silently. The
    // warning doesn't stop the calculation.
    if (getConnectedBauteil(i, n) && n && !n->isRohr())
      ReportFittingArrangement(*this, L"Unzulässige Bauteilanordnung Richtungsänderung",
                               L"Der Bogen muss an jeder Seite an ein Stück Rohr angeschlossen sein.\nEs kann sonst "
                               L"zu Fehlern bei der Materialermittlung kommen.");
    // Both ends of an elbow get the same size, taken from its section: size1 is the outer and
    // size2 the inner diameter.
    a->text.Empty();
    a->generated = false;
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
  // A data set that differs from the present one is loaded before the user zeta is judged, because
  // the comparison below needs the zeta of that data set.
  if (!dataSet.IsEmpty() && dataSet != tecData().m_texts[5]) {
    setTecName(dataSet);
    reloadVolData();
  }
  // Same rule as in setUserZeta: a stored value that is negative, not finite or equal to m_tecZeta
  // becomes -1.
  m_userZeta = std::isfinite(user) && user >= 0.0 && user != m_tecZeta ? user : -1.0;
  return true;
}

bool vxGasRichtungsaenderung::writeBauteilXData(vxDbXDataFiler& filer) {
  if (!vxNetRichtungsaenderung::writeBauteilXData(filer) || !writeGasXData(filer)) return false;
  if (filer.filerType() != Vexaro::ftBauteil) return true;
  // The name of the data set is saved, but not its zeta or angle; readXData gets those again
  // through reloadVolData.
  return filer.writeDouble(m_userZeta) && filer.writeString(tecData().m_texts[5]);
}

bool vxGasRichtungsaenderung::fillLabelAttribute(vxAttribute& attribute) {
  return FillFittingLabel(*this, m_result, getZeta(), attribute);
}

CString vxGasRichtungsaenderung::getLabelElementKey() const { return GetGasLabelElementKey(L"VX_GS_FITTING_ELBOW"); }

bool vxGasRichtungsaenderung::readParameterValues() {
  // Both parameters are read before the answers are joined, so finding one doesn't skip the other.
  // The zeta goes to m_tecZeta and not to the user value.
  const bool loss = ReadGasParameter(*this, L"VX_GS_PRESSURE_DIFFERENCE_TOTAL", 19001, m_result.values[1]);
  const bool zeta = ReadGasParameter(*this, L"VX_GS_ZETA", 22003, m_tecZeta);
  return loss || zeta;
}

CString vxGasRichtungsaenderung::getStuecklistenText() const {
  return FittingBillText(*this, getPassivschutz(), m_operatingPressure);
}

CLabelInfoArmaturList& vxGasRichtungsaenderung::getLabelInfos() {
  static GasLabelTables tables(false, [](CLabelInfoArmaturList& list) {
    AddGasLabelTable(list, L"@Label-Element@Fitting: Bogen, Winkel", RUNTIME_CLASS(vxGasRichtungsaenderung),
                     FittingLabelRows());
  });
  return tables.get();
}

// ---- the transition

void vxGasUebergang::setDefaults() {
  m_result.clear();
  m_givenLoss = 0.0;
  m_operatingPressure = 0.0;
  m_pipesOnly = true;
  m_connectionKind = -1;
}

bool vxGasUebergang::setTecZeta(double zeta) {
  if (!FiniteNonNegative(zeta)) return false;
  m_tecZeta = zeta;
  return true;
}

// A loss given in pascal stands beside the zeta: calculate puts it into values[1] and leaves the
// zeta loss in values[3].
bool vxGasUebergang::setGivenLoss(double pascal) {
  if (!FiniteNonNegative(pascal)) return false;
  m_givenLoss = pascal;
  return true;
}

bool vxGasUebergang::setBauteilTecData(const vxBauteilTecData& data) {
  vxNetUebergang::setBauteilTecData(data);
  setDefaults();
  ForEachTecExtension(data, [this](const CString& tag, const CString& value) {
    double number = 0.0;
    // The tags are independent, so a transition can carry a zeta, a given loss or both.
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
  // The far side starts with the own diameter and no velocity or pressure. If connection 1 leads
  // to no gas section, the maxima below therefore fall back on the transition's own section.
  double db = da, vb = 0.0, pb = 0.0;
  if (const vxGasTeilstrecke* other = GetSectionAtConnection(*this, 1)) {
    db = other->getInnerDiameter();
    vb = other->getVelocity();
    pb = other->getDynamicPressure();
  }
  // Sorting by size makes the result independent of the drawing direction: diameters 20 and 25 are
  // passed as 25 and 20 either way. The ÖVGW formula gets the higher of the two velocities; other
  // procedures use the zeta of the technical data.
  const double zeta = GetGasProcedure() == kGasOevgw
                          ? GetReducerZeta(ZetaTableOf(*this), std::max(da, db), std::min(da, db), std::max(va, vb),
                                           m_operatingPressure)
                          : m_tecZeta;
  m_result.values[4] = zeta;
  // The zeta refers to the higher dynamic pressure of the two sides. With 2 and 5 Pa and a zeta of
  // 0.4 the loss is 2 Pa.
  m_result.values[3] = std::max(pa, pb) * zeta;
  m_result.values[1] = m_givenLoss;
  for (int i = 0; i < getAnschlussCount(); ++i) {
    vxNetAnschluss* a = getAnschluss(i);
    if (!a) continue;
    vxNetBauteil* n = nullptr;
    // Each end takes its size from the pipe joined to it, since the two sides may differ. An open
    // end is treated like a wrong neighbour: it is reported and its connection data stay as they
    // were.
    const vxNetAnschluss* p = getConnectedBauteil(i, n) && n && n->isRohr() ? n->getAnschluss(0) : nullptr;
    if (!p) {
      ReportFittingArrangement(*this, L"Unzulässige Bauteilanordnung Übergang",
                               L"Der Übergang muss an jeder Anschlussseite an ein Stück Rohr angeschlossen "
                               L"sein.\nEs kann sonst zu Fehlern bei der Materialermittlung kommen.");
      continue;
    }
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
      // Both values are read before either is set, in the order in which writeBauteilXData stores
      // them.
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
  // Read one after the other, so that a loss that is found doesn't suppress reading the zeta.
  const bool loss = ReadGasParameter(*this, L"VX_GS_PRESSURE_DIFFERENCE_TOTAL", 19001, m_result.values[1]);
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

// The fitting: subtypes from the technical data, its loss by mode (zeta, pressure loss, kvs value
// or reference length), zeta by standard with the reducer's hand-over to the smaller section, its
// dimension passed through, records, old blocks, labels and bill-of-material line.
#include "netmodel/TwFormstueck.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <vector>

#include <matdb/ArtikelSet.h>
#include <matdb/matdb.h>
#include <netframework/LabelInfo.h>
#include <netframework/UnitFactors.h>
#include <netframework/RodeVuzeSystem.h>
#include <netframework/vxNetTecManager.h>
#include <netframework/vxReportUtil.h>

#include "model/BomLines.h"
#include "ModuleText.h"
#include "corebase/vxAttribute.h"
#include "netmodel/BauteilFamilies.h"
#include "netmodel/BauteilLabels.h"
#include "netmodel/FittingDlgs.h"
#include "netmodel/FittingServices.h"
#include "netmodel/MaterialFrame.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetFliessweg.h"
#include "netmodel/vxNetTeilstrecke.h"
#include "netmodel/vxZirkAnlage.h"
#include "potablenet/C1988Config.h"
#include "potablenet/NetChecks.h"
#include "potablenet/Standards.h"
#include "potablenet/WaterProperties.h"
#include "sizing/RefLength.h"
#include "sizing/ZetaReferenz.h"
#include "TwReportLevels.h"

namespace {
// determineZeta uses these fixed values under the fixed-value standards. The table standards look
// a zeta up by DN instead.
constexpr double kElbow90 = 0.7;                                // DIN 1988-3
constexpr double kElbow45 = 0.3;                                // DIN 1988-3
constexpr double kReducer = 0.4;                                // DIN 1988-3, without neighbour section
// Widening 0.4f gives 0.4000000059604645, not the double 0.4, so this constant and kReducer differ
// from the eighth decimal on. Replacing one by the other changes results in the last digits.
constexpr double kReducerHandOver = static_cast<double>(0.4f);  // the table's single-precision value
constexpr double kRefLengthTolerance = 1e-6;                    // m
}  // namespace

TwFormstueck::TwFormstueck(const CString& id, int32_t typeCode) : TwBauteilFrame(id, typeCode) {}

// The allocation does not throw: when memory runs out the caller gets a null pointer and has to
// test for it.
vxNetBauteil* TwFormstueck::create(const CString& id) { return new (std::nothrow) TwFormstueck(id); }

// Translates the type text of the technical data by exact, case-sensitive comparison. "W90" gives
// kBogen90, while "w90" or an unknown text gives -1, which none of the subtype branches in this
// class match.
void TwFormstueck::setSubtypeFromText(const CString& text) {
  static const struct {
    const wchar_t* text;
    int32_t subType;
  } kTypes[] = {{L"W90", kBogen90}, {L"W45", kBogen45},           {L"RED", kReduzierung}, {L"INL", kInlinerFuss},
                {L"K", kKupplung},  {L"RESISTANCE", kWiderstand}, {L"TAP", kZapfstueck}};
  // Reset before the search, so that a text without a match does not leave the subtype of the
  // previous data behind.
  m_subType = -1;
  for (const auto& t : kTypes)
    if (text == t.text) m_subType = t.subType;
}

// Maps the stored mode to one the current standard can calculate, without changing what is stored.
// Under the US codes default and zeta become the reference length; elsewhere default and reference
// length become zeta. Pressure loss and kvs pass through. A fitting stored with kModeZeta is
// therefore calculated by length while a US code is set and by zeta again after switching back.
int32_t TwFormstueck::getEffectiveMode() const {
  if (IsUsNorm(GetCalculationStandard())) return mode == kModeDefault || mode == kModeZeta ? kModeRefLength : mode;
  return mode == kModeDefault || mode == kModeRefLength ? kModeZeta : mode;
}

// The dialog's choice for the effective mode. The numbers must stay the reverse of modeFromIndex:
// 0 zeta, 1 pressure loss, 2 kvs value, 3 reference length.
int TwFormstueck::getModeIndex() const {
  switch (getEffectiveMode()) {
    case kModeDruckverlust: return 1;
    case kModeKvs: return 2;
    case kModeRefLength: return 3;
    default: return 0;
  }
}

// Turns the dialog's choice back into a stored mode. Zeta and reference length are stored as such
// when a value stands behind them; otherwise the default is stored and the fitting follows the
// standard. Index 3 with a length of 0 gives kModeDefault, with 0.5 m it gives kModeRefLength.
int32_t TwFormstueck::modeFromIndex(int index, const CZetaWert& zeta, double refLength) {
  switch (index) {
    case 0: return zeta.isEingegeben() ? kModeZeta : kModeDefault;
    case 1: return kModeDruckverlust;
    case 2: return kModeKvs;
    case 3: return refLength > kRefLengthTolerance ? kModeRefLength : kModeDefault;
    default: return kModeDefault;
  }
}

CString TwFormstueck::getLabelElementKey() const { return isBogen() ? L"VX_PW_FITTING_ELBOW" : L"VX_PW_FITTING"; }

// Rebuilds the fitting's values from new technical data. The fields are reset before the tags are
// read, because a tag that is absent writes nothing and the previous article's value would stay.
bool TwFormstueck::setTecData(vxNetTecData* tecData) {
  TwBauteilFrame::setTecData(tecData);
  zeta = CZetaWert();
  mode = kModeDefault;
  legacyValue = pressureLoss = 0.0f;
  inlinerRun = nullptr;
  m_subType = -1;
  m_samplingValve = false;
  if (tecData && !tecData->getSubtypeText().IsEmpty()) setSubtypeFromText(tecData->getSubtypeText());
  for (TecTagWalker tag(tecData); tag.next();) {
    if (tag.is(L"#ZTA")) {
      // The mode stays at default here; getEffectiveMode turns that into zeta outside the US
      // codes, so the catalogue value needs no mode of its own.
      zeta.setEingegeben(tag.value());
    } else if (tag.is(L"#DPP")) {
      pressureLoss = static_cast<float>(tag.value(TecTagWalker::kMbar));
      // A positive loss makes the fitting a constant-loss part. A tag with 0 stores the 0 and
      // leaves the mode at default.
      if (pressureLoss > 0.0f) mode = kModeDruckverlust;
    } else if (tag.is(L"#DMW")) {
      m_diameterChange = tag.value() != 0.0;
    } else if (tag.is(L"#PBV")) {
      m_samplingValve = tag.value() != 0.0;
    }
  }
  return true;
}

// Puts the fitting back to its state without any input. kModeZeta here and the kModeDefault of
// setTecData lead to the same calculation, since getEffectiveMode treats both alike under every
// standard.
void TwFormstueck::setDefaults() {
  TwBauteilFrame::setDefaults();
  zeta = CZetaWert();
  // Negative means that no length was entered. A 0 would count as an entry, because getRefLength
  // takes every value from 0 upwards.
  refLength = -1.0;
  kvsValue = 0.0;
  legacyValue = pressureLoss = 0.0f;
  mode = kModeZeta;
  for (SDim& d : connectionDims) d = SDim();
  inlinerRun = nullptr;
  m_subType = -1;
  m_diameterChange = false;
}

// Reads the base part first, then the values in the order writeBauteilXData puts them: zeta,
// pressure loss, mode, kvs value. A change of order in one method has to be made in the other as
// well.
bool TwFormstueck::readXData(vxDbXDataFiler& filer) {
  if (!vxNetBauteil::readXData(filer)) return false;
  BauteilValueReader own(filer);
  // An inactive reader means that this record holds nothing for the fitting. That is no failure,
  // so the answer is still true.
  if (!own.active()) return true;
  // -1 stands for "no zeta in the record": if it is still there after reading, the zeta keeps its
  // present state and is not marked as entered.
  double entered = -1.0;
  own(entered)(pressureLoss)(mode)(kvsValue);
  // A stored value counts as entered (see the tee): with its source unset it would give way.
  if (entered != -1.0) zeta.setEingegeben(entered);
  return true;
}

// The entered zeta goes into the record, not the one found by determineZeta, which is looked up
// again at the next calculation.
bool TwFormstueck::writeBauteilXData(vxDbXDataFiler& filer) {
  if (!vxNetBauteil::writeBauteilXData(filer)) return false;
  BauteilValueWriter own(filer);
  return own(zeta.entered)(pressureLoss)(mode)(kvsValue).ok();
}

// Takes over values from the drawing's parameters. Just the value of the effective mode hands over
// an address; the other rows carry a null pointer, so a parameter that does not belong to the mode
// cannot change the fitting.
bool TwFormstueck::readParameterValues() {
  const int32_t effective = getEffectiveMode();
  // The locals start with the present values, so the assignments below write back unchanged what
  // was not delivered. The zeta starts at -1 instead, because calling setEingegeben without a new
  // value would turn a determined zeta into an entered one.
  double z = -1.0, loss = pressureLoss, kvs = kvsValue, length = refLength;
  const bool taken = ReadParameterValues(
      getId(), {{L"VX_PW_ZETA", 22003, effective == kModeZeta ? &z : nullptr},
                {L"VX_PW_PRESSURE_DIFFERENCE", 19001, effective == kModeDruckverlust ? &loss : nullptr},
                {L"VX_PW_KV_VALUE", 15001, effective == kModeKvs ? &kvs : nullptr},
                {L"VX_PW_LENGTH_EQU_VALUE", 15001, effective == kModeRefLength ? &length : nullptr}});
  if (z != -1.0) zeta.setEingegeben(z);
  pressureLoss = static_cast<float>(loss);
  kvsValue = kvs;
  refLength = length;
  return taken;
}

// Fills the fitting's own label keys through the shared helper. The lambda answers true for a key
// it has filled and false for a key that is not one of its own.
bool TwFormstueck::fillLabelAttribute(vxAttribute& attribute) {
  return FillBauteilLabelAttribute(*this, attribute, [this](vxAttribute& a) {
    if (IsLabelKey(a, L"VX_PW_ZETA", L"ZETA")) {
      // Under another mode the zeta plays no part in the loss, so the label shows 0 instead of a
      // value that is not used.
      SetLabelReal(a, getEffectiveMode() == kModeZeta ? zeta.getZeta() : 0.0, 22003, 2);
    } else if (IsLabelKey(a, L"VX_PW_PRESSURE_DIFFERENCE", L"DP")) {
      const CZirkErgebnis* results = getZirkErgebnis();
      // A fitting in a circulation shows the circulation's total loss. Without results, or outside
      // a circulation, the supply loss is shown.
      SetLabelReal(
          a, results && isCirculation() ? results->getGesamtDruckverlust() : m_druckverlust.getGesamtDruckverlust(),
          19001, 0);
    } else if (IsLabelKey(a, L"VX_PW_KV_VALUE", L"KV")) {
      SetLabelReal(a, kvsValue, 15001, 1);
    } else {
      return false;
    }
    return true;
  });
}

// Takes the values of an old block of three 4-byte values (12 bytes) or of its short form with the
// first value alone (4 bytes). A block of another size is refused before anything is changed.
bool TwFormstueck::readLegacyXData() {
  LegacyBlock block;
  if (!block.load(getLegacyData())) return false;
  if (block.size() != 12 && block.size() != 4) return false;
  legacyValue = block.floatAt(0);
  pressureLoss = block.floatAt(1);  // 0 beyond a 4-byte block
  mode = block.int32At(2);
  return true;
}

namespace {

// The last section at a connection whose DN differs from the fitting's own section; null when none.
vxNetTeilstrecke* NeighbourSection(const vxNetBauteil& fitting) {
  const vxNetTeilstrecke* own = fitting.getTeilstrecke();
  if (!own) return nullptr;
  vxNetTeilstrecke* found = nullptr;
  for (int i = 0; i < fitting.getAnschlussCount(); ++i) {
    vxNetBauteil* n = nullptr;
    // An open connection is passed over, so a fitting at the end of a run simply has fewer
    // candidates.
    if (!fitting.getConnectedBauteil(i, n)) continue;
    vxNetTeilstrecke* s = n->getTeilstrecke();
    // The loop does not stop at the first hit: if both ends differ from the fitting's own section,
    // the connection with the higher index wins.
    if (s && s->getDimension().DN != own->getDimension().DN) found = s;
  }
  return found;
}

}  // namespace

void TwFormstueck::determineZeta() {
  // Cleared at the start because two ways out below do not write it: the hand-over to the
  // neighbour and the standard that stores nothing. Both then leave 0 here.
  m_druckverlust.zeta = 0.0f;
  // The lookups below are skipped while isTabellenwert() holds. A table value left from the
  // previous run would therefore block the new one.
  ClearDeterminedZeta(zeta);
  // A fitting without a pipe system of its own takes the one of its neighbour, connection 0 before
  // connection 1. Without any system the material stage is skipped.
  if (!getRohrSystem())
    for (int i = 0; i < 2; ++i) {
      vxNetBauteil* n = nullptr;
      if (getConnectedBauteil(i, n) && n->getRohrSystem()) {
        setRohrSystem(n->getRohrSystem());
        break;
      }
    }
  CRodeVuzeSystem* system = getRohrSystem();
  CMaterialZetaTabellen* tables = GetMaterialZetaTabellen();
  if (system && tables && tables->loadForMaterial(system->GetSystem())) {
    CArray<int32_t, int32_t> ids;
    ids.SetSize(2);
    // 0 stands for "no pipe at this end". getConnectionDimensions leaves the key of such an end
    // untouched, so it has to be preset.
    ids[0] = ids[1] = 0;
    getConnectionDimensions(ids);
    const MATHANDLE h0 = static_cast<MATHANDLE>(ids[0]), h1 = static_cast<MATHANDLE>(ids[1]);
    const CString name = m_tecData ? m_tecData->getBezeichnung() : CString();
    const int flag = tables->getMode() == 2 ? 1 : 0;
    const ZetaFormteilRecord* r = system->FindZetaFormteile(h0, h1, name, flag);
    // Second attempt by articles: determineMaterial fills the article sets first, then the
    // articles of both sets are searched together. The detour runs only when the direct search by
    // the two pipe keys and the name found nothing.
    if (!r) {
      determineMaterial(0);
      std::vector<MATHANDLE> articles = SetArticles(getArtikelSet(0));
      for (MATHANDLE a : SetArticles(getArtikelSet(1))) articles.push_back(a);
      r = system->FindZetaFormteileByArticles(h0, h1, name, articles, flag);
    }
    // A record with zeta 0 counts as no value, so the standard below still gets its turn.
    if (r && r->zeta > 0.0f) SetDeterminedZeta(zeta, r->zeta, CZetaWert::kMaterial);
  }

  const int standard = GetCalculationStandard();
  // Reducer and coupling share one path; the neighbouring section decides between them. A reducer
  // between two sections of equal DN is treated as a coupling, and a coupling between DN 32 and DN
  // 25 as a reducer.
  const bool reducer = m_subType == kReduzierung || m_subType == kKupplung;
  vxNetTeilstrecke* own = getTeilstrecke();
  vxNetTeilstrecke* neighbour = reducer ? NeighbourSection(*this) : nullptr;
  if (IsReferenceTableStandard(standard) || IsUsNorm(standard)) {
    // The table family belongs to the section, so without a section nothing is looked up and the
    // zeta stays as the material stage left it.
    if (own) {
      const CString& family = own->getZetaTableName();
      const MATHANDLE material = system ? system->GetSystem() : 0;
      const auto lookup = [&](const wchar_t* key, int dn) {
        // A value from the material stage has precedence over the reference table.
        if (!zeta.isTabellenwert()) GetZetaReferenz().getZeta(material, family, key, dn, zeta);
      };
      if (m_subType == kBogen90) lookup(L"W90", m_dimension.DN);
      if (m_subType == kBogen45) lookup(L"W45", m_dimension.DN);
      // The reducer's row is read with the smaller DN: between DN 32 and DN 25 it is the row of DN
      // 25. The neighbour's DN differs for certain, as NeighbourSection returns no other section.
      if (reducer && neighbour)
        lookup(L"RED", std::min(neighbour->getDimension().DN, own->getDimension().DN));
      else if (reducer)
        lookup(L"K", m_dimension.DN);
    }
  } else if (IsFixedValueStandard(standard)) {
    const auto fixed = [&](double value) {
      // Same precedence as in the table branch: the fixed value fills the gap and does not replace
      // a material value.
      if (!zeta.isTabellenwert()) SetDeterminedZeta(zeta, value, CZetaWert::kReference);
    };
    if (m_subType == kBogen90) fixed(kElbow90);
    if (m_subType == kBogen45) fixed(kElbow45);
    if (reducer) fixed(neighbour ? kReducerHandOver : kReducer);
  } else {
    return;  // NF DTU 60.11 stores nothing
  }
  // The zeta of a reducer belongs to the smaller section. With own DN 32 and neighbour DN 25 the
  // neighbour gets it and this fitting keeps 0, so it is not counted twice; with own DN 25 and
  // neighbour DN 32 it stays here.
  if (neighbour && own && neighbour->getDimension().DN < own->getDimension().DN) {
    HandZetaToSection(neighbour, zeta.getZeta());
    return;
  }
  m_druckverlust.zeta = static_cast<float>(zeta.getZeta());
}

// The equivalent pipe length in metres: an entered one, 0 included, else the table's value for the
// section. With useEntered false the entry is ignored, which gives the dialog the value to reset
// to.
double TwFormstueck::getRefLength(bool useEntered) {
  if (useEntered && refLength >= 0.0) return refLength;
  vxNetTeilstrecke* section = getTeilstrecke();
  C1988Config* settings = GetModuleSettings();
  if (!section || !settings) return 0.0;
  const int kind = m_subType == kBogen90 ? kRefLengthW90 : m_subType == kBogen45 ? kRefLengthW45 : kRefLengthTD;
  // A fitting whose dimension is not assigned yet borrows the DN of its section for the table.
  const int dn = m_dimension.DN > 0 ? m_dimension.DN : section->getDimension().DN;
  return settings->getRefLengthManager().getRefLength(section->getRefLaengenTabelle(), kind, dn);
}

// Works out the supply loss in the way the effective mode asks for. Zeta mode leaves a coefficient
// in m_druckverlust.zeta, the constant loss and the kvs value fill apparatusLoss1, and the
// reference length is turned into zetaLoss by way of the friction gradient.
int32_t TwFormstueck::calculate() {
  // Both fields are cleared first, because a change of mode would otherwise leave the other mode's
  // share in the result.
  m_druckverlust.zeta = 0.0f;
  m_druckverlust.apparatusLoss1 = 0.0f;
  vxNetTeilstrecke* section = getTeilstrecke();
  // Without a section the medium is unknown, and cold water is assumed.
  const double temperature = section ? GetMediumTemperatur(static_cast<int>(section->getMedium()), nullptr, section)
                                     : GetMediumTemperatur(MEDIUM_KALT, nullptr, nullptr);
  const double area = section ? section->getDimension().getFlowArea() : m_dimension.getFlowArea();
  const double density = GetWasserDichte(temperature);
  switch (getEffectiveMode()) {
    case kModeZeta:
      determineZeta();
      // For a fitting with circulation results the same zeta also goes into those; without them
      // the call returns at once.
      calculatePressureLoss();
      break;
    case kModeDruckverlust: m_druckverlust.apparatusLoss1 = pressureLoss; break;
    case kModeRefLength: {
      // An area of 0 gives velocity 0 instead of a division by zero.
      const double velocity = area > 0.0 ? m_druckverlust.flow / area : 0.0;
      m_druckverlust.velocity = static_cast<float>(velocity);
      const double c = GetSectionHazenWilliamsC(section);
      m_druckverlust.zetaLoss =
          static_cast<float>(getRefLength(true) * CalculatePressureGradient(velocity, GetWasserViskositaet(temperature),
                                                                            density, m_dimension, c));
      break;
    }
    case kModeKvs:
      // The flow is a volume flow (divided by the area it gives the velocity), so the mass flow
      // passed on is density times flow.
      m_druckverlust.apparatusLoss1 =
          static_cast<float>(GetKvVerlust(kvsValue, density, density * m_druckverlust.flow));
      break;
  }
  return 99;
}

// The circulation's counterpart to calculate(): it writes into the circulation results and does
// nothing for a fitting that has none.
void TwFormstueck::calculatePressureLoss() {
  CZirkErgebnis* results = getZirkErgebnis();
  if (!results) return;
  m_druckverlust.zeta = 0.0f;
  results->resetForCalculationCase(GetCalculationCase());
  switch (getEffectiveMode()) {
    case kModeZeta:
      // Has to run before the next line, which reads the field it fills. If the zeta was handed to
      // a smaller section, 0 is passed on here.
      determineZeta();
      SetCirculationZetaLoss(*this, m_druckverlust.zeta);
      break;
    case kModeRefLength: {
      const double area = m_dimension.getFlowArea();
      const double length = getRefLength(true);
      const double c = GetSectionHazenWilliamsC(getTeilstrecke());
      for (CZirkErgebnis::Set* set : {&results->disinfection, &results->normal}) {
        // The water properties are taken at the mean of inlet and outlet: 333 K and 328 K give
        // 330.5 K.
        const double mean = (set->inletTemperature + set->outletTemperature) / 2.0;
        const double density = GetWasserDichte(mean);
        const float velocity = area > 0.0 ? static_cast<float>(results->normal.massFlow / density / area) : 0.0f;
        set->singleResistances = static_cast<float>(
            length * CalculatePressureGradient(velocity, GetWasserViskositaet(mean), density, m_dimension, c));
      }
      break;
    }
    case kModeDruckverlust:
      // A constant loss cannot be used inside a circulation. The user gets an error report and no
      // loss is written.
      if (vxReportUtil* reports = GetCurrentNetReports()) {
        const vxNetContainer* net = GetNetContainer();
        ReportTo(reports, kReportError, kTwLevelValveSetting, Translate(L"Unzulässige Bauteileinstellung"),
                 Translate(L"Das Formstück kann innerhalb von Zirkulationskreisen\n nicht mit konstantem "
                           L"Druckverlust verwendet werden."),
                 {.installation = net ? static_cast<vxNetAnlage*>(net->getCurrentZirkAnlage()) : nullptr,
                  .component = this,
                  .point = vxBasePoint3d()},
                 true);
      }
      break;
    default: break;
  }
}

// Tells a neighbour which size it meets here. A fitting with a change of diameter answers with its
// own entry for that end. Any other fitting passes the question through: the neighbour at end 1
// gets what the neighbour at end 0 offers, and the reverse. Null means that the asker is not
// connected here or that the other end is open.
SDim* TwFormstueck::getConnectionDimension(vxNetBauteil* neighbour) {
  const int index = neighbour ? findAnschlussIndex(neighbour) : -1;
  if (m_diameterChange) return index >= 0 && index < 2 ? &connectionDims[static_cast<size_t>(index)] : nullptr;
  vxNetBauteil *n0 = nullptr, *n1 = nullptr;
  getConnectedBauteil(0, n0);
  getConnectedBauteil(1, n1);
  if (n0 && n0 == n1) {
    // Both ends on one neighbour: a drawing fault, reported; asking it would loop back here.
    if (vxReportUtil* reports = GetCurrentNetReports()) {
      CString text;
      text.Format(Translate(L"Das Formstück verweist mit beiden Enden auf den selben Nachbarn \"%s\" (ObjectId "
                            L"%s).\nBitte Konstruktion oder Einstellung des Anschluss-Suchradius prüfen.\nDoppeltes "
                            L"Bauteil an den selben Koordinaten?"),
                  static_cast<const wchar_t*>(n0->getDisplayName()), static_cast<const wchar_t*>(n0->getId()));
      ReportTo(reports, kReportError, kLevelThird, Translate(L"Fehlerhafte Konstruktion"), text,
               {.component = n0, .point = vxBasePoint3d()}, true);
    }
    return nullptr;
  }
  // The other neighbour is asked with this fitting as the asker, so a chain of fittings passes the
  // question on until a part with a size of its own answers.
  if (index == 1) return n0 ? n0->getConnectionDimension(this) : nullptr;
  if (index == 0) return n1 ? n1->getConnectionDimension(this) : nullptr;
  return nullptr;
}

// Collects the sizes at both ends and lets the fitting take the larger one. An open end stops the
// work with -4; an entry already made for end 0 stays then.
int16_t TwFormstueck::assignDimension() {
  for (int i = 0; i < 2; ++i) {
    vxNetBauteil* n = nullptr;
    if (!getConnectedBauteil(i, n)) return -4;
    const SDim* theirs = n->getConnectionDimension(this);
    SDim& entry = connectionDims[static_cast<size_t>(i)];
    // No answer or an unchanged DN leaves the entry and the fitting's dimension as they are.
    if (!theirs || theirs->DN == entry.DN) continue;
    entry.DN = theirs->DN;
    entry.armatur = theirs->DN;
    entry.di = theirs->di;
    FormatDimensionText(entry.DN, entry.name);
    // The fitting's dimension grows here and is not reduced: DN 25 at one end and DN 32 at the
    // other give DN 32, whichever end comes first.
    if (entry.DN > m_dimension.DN) {
      m_dimension.DN = entry.DN;
      // Table entries are in millimetres, the dimension in metres.
      m_dimension.innerDiameter = theirs->di * units::kMetresPerMillimetre;
      m_dimension.outerDiameter = theirs->da * units::kMetresPerMillimetre;
    }
  }
  return static_cast<int16_t>(m_dimension.DN);
}

// Equal ends are written once, as "DN 32", different ones as "DN 32xDN 25". The number returned is
// the DN of end 0 in both cases.
int32_t TwFormstueck::getDimensionText(CString& text) const {
  text.Empty();
  const int32_t dn0 = connectionDims[0].DN, dn1 = connectionDims[1].DN;
  if (dn0 == dn1) {
    if (dn0 > 0) text.Format(Translate(L"DN %d"), dn0);
    return dn0;
  }
  CString part;
  if (dn0 > 0) text.Format(Translate(L"DN %d"), dn0);
  if (dn1 > 0) {
    part.Format(Translate(L"DN %d"), dn1);
    text += L"x" + part;
  }
  return dn0;
}

// Reads the article keys of the pipes at both ends. The key of an end that is open or holds
// another component is not written, so a caller has to preset the entries to tell "no pipe" from
// an old value.
bool TwFormstueck::getConnectionDimensions(CArray<int32_t, int32_t>& keys) {
  if (keys.GetSize() < 2) keys.SetSize(2);
  for (int i = 0; i < 2; ++i) {
    vxNetBauteil* n = nullptr;
    if (!getConnectedBauteil(i, n) || n->getTypeCode() != BT_ROHR) continue;
    int32_t id = 0;
    n->queryValue(kQueryArticleKey, &id, 0);
    keys[i] = id;
  }
  return true;
}

bool TwFormstueck::addBillOfMaterials(StListeClass& list, StListeClass* materialList, double quantity) {
  if (!m_tecData || m_tecData->getStlFlag() == 0) return false;
  // A piece count below 1 is billed as one piece.
  if (AddArticleSetLines(*this, list, materialList, quantity * std::max<int>(1, m_pieceCount), getId())) return true;
  // An inliner foot without article lines is complete without an entry of its own. True ends the
  // matter here and keeps the base class from writing a general line.
  if (AreInlinerPipesAllowed() && m_subType == kInlinerFuss) return true;
  return vxNetBauteil::addBillOfMaterials(list, materialList, quantity);
}

CLabelInfoArmaturList& TwFormstueck::getLabelElements() {
  // One table under the US codes and one under the others: their rows differ.
  static CLabelInfoArmaturList lists[2];
  const bool us = IsUsNorm(GetCalculationStandard());
  CLabelInfoArmaturList& list = lists[us ? 1 : 0];
  // Each list is built at its first use and then kept, so the translated captions stay those of
  // that first call.
  if (list.GetSize() > 0) return list;
  // Yields the function that adds the columns: zeta and pressure loss for each table, then the kv
  // value where kv is set, else the equivalent length under the US codes. A table with the kv
  // column does not get the length column.
  const auto own = [us](bool kv) {
    return [us, kv](LabelInfoArmatur& t) {
      t.items.Add(LabelInfoItem(0, GetLabelUnit(16), L"VX_PW_ZETA", Translate(L"@Label@Zeta-Wert")));
      t.items.Add(LabelInfoItem(0, GetLabelUnit(4), L"VX_PW_PRESSURE_DIFFERENCE", Translate(L"@Label@Druckverlust")));
      if (kv)
        t.items.Add(LabelInfoItem(0, GetLabelUnit(50), L"VX_PW_KV_VALUE", Translate(L"@Label@Kv-Wert")));
      else if (us)
        t.items.Add(
            LabelInfoItem(0, GetLabelUnit(27), L"VX_PW_LENGTH_EQU_VALUE", Translate(L"@Label@Längenäquivalent")));
    };
  };
  const auto table = [&](const wchar_t* caption, std::initializer_list<int32_t> subTypes, bool kv) {
    own(kv)(AddLabelTable(list, caption, BT_FORMSTUECK, subTypes));
  };
  table(L"@Label-Element@Fitting: Bogen, Winkel", {kBogen90, kBogen45}, false);
  table(L"@Label-Element@Fitting: Reduzierung, Übergang, Inliner Fußstück", {kReduzierung, kInlinerFuss, kKupplung},
        false);
  table(L"@Label-Element@Hydraulischer Widerstand", {kWiderstand}, true);
  return list;
}

// Hands the dialog two functions: the first copies the fitting's values into it, the second takes
// them back.
INT_PTR TwFormstueck::showPropertiesDialog(CWnd* parent) {
  CFormstueckDlg dlg(this, IsUsNorm(GetCalculationStandard()), parent);
  return RunBauteilDialog(
      *this, dlg,
      [&] {
        dlg.m_pressureLoss = pressureLoss;
        // The table's length goes along beside the current one, so that the dialog can return to
        // it without asking the fitting again.
        dlg.m_resetRefLength = getRefLength(false);
        dlg.m_refLength = getRefLength(true);
        dlg.m_changed = refLength >= 0.0;
        dlg.m_zeta = zeta;
        dlg.m_index = getModeIndex();
        dlg.m_kvs = kvsValue;
      },
      [&] {
        mode = modeFromIndex(dlg.m_index, dlg.m_zeta, dlg.m_refLength);
        pressureLoss = static_cast<float>(dlg.m_pressureLoss);
        zeta = dlg.m_zeta;
        kvsValue = dlg.m_kvs;
        // Without the mark the entry is dropped by writing -1, and getRefLength follows the table
        // again.
        refLength = dlg.m_changed ? dlg.m_refLength : -1.0;
      });
}

// Chooses the connecting article for the two pipes and books it in article set 0: first a coupling
// from the table named in the technical data, else a transition built from reducers. Protective
// sleeves follow in either case.
void TwFormstueck::determineMaterial(int) {
  if (!BeginMaterial(*this)) return;
  CArray<int32_t, int32_t> keys;
  if (!ReadMaterialKeys(*this, keys, 2, true)) return;
  CRodeVuzeSystem& system = *getRohrSystem();
  CArtikelSet& own = getArtikelSet(0);
  const CString tableName = m_tecData ? m_tecData->getMmtKey() : CString();
  const MATHANDLE table = FindSystemTableNamed(system, tableName);
  // An inliner foot gets no coupling while inliner pipes are allowed, but still goes through the
  // sleeves below.
  if (!(AreInlinerPipesAllowed() && m_subType == kInlinerFuss)) {
    MATHANDLE pair[2] = {static_cast<MATHANDLE>(keys[0]), static_cast<MATHANDLE>(keys[1])};
    MATHANDLE found[2] = {0, 0};
    MATHANDLE article = 0;
    // The second call differs in one switch and runs only when the first found nothing.
    const bool hit = table && (system.FindKupplung(article, table, pair, found, true, false) ||
                               system.FindKupplung(article, table, pair, found, false, false));
    if (hit && article) {
      applyMaterialArticle(article);
      own.Add(1.0f, article, 0);
      // Each end receives the connection the coupling search found for it, together with the key
      // of the pipe it joins.
      JoinConnectionArticle(*this, found[0], pair[0]);
      JoinConnectionArticle(*this, found[1], pair[1]);
    } else if (tableName == L"ReduzierungenUebergaenge" && pair[0] != pair[1]) {
      // Reached only for two different pipe keys, as equal pipes need no transition. A pair the
      // system cannot bridge is reported with both keys.
      if (!system.AddReduzierungen(&own, pair[0], pair[1], 0, false)) ReportMissingTransition(this, pair[0], pair[1]);
    }
  }
  // The sleeve table depends on the medium: cold water has one of its own, all other media share
  // the warm one.
  if (const MATHANDLE sleeves =
          FindSystemTable(system, m_medium == MEDIUM_KALT ? SystemTable::kSleevesCold : SystemTable::kSleevesWarm))
    AddProtectiveSleeves(*this, system, sleeves, keys);
}

// The backflow preventer: loss by catalogue valve, size variant or own values, its circulation
// losses, the check of its catalogue valve, records, dimensions and labels.
#include "netmodel/TwRueckflussverhinderer.h"

#include <algorithm>
#include <cmath>
#include <new>

#include <corebase/Units.h>
#include <netcommon/UnitSettings.h>
#include <netframework/FrameworkUtils.h>
#include <netframework/UnitFactors.h>
#include <netframework/LabelInfo.h>
#include <netframework/vxNetTecManager.h>
#include <netframework/vxReportUtil.h>
#include <vdiparts/ArmaturContainer.h>

#include "ModuleText.h"
#include "corebase/vxAttribute.h"
#include "netmodel/BauteilFamilies.h"
#include "netmodel/BauteilLabels.h"
#include "netmodel/Druckverluste.h"
#include "netmodel/SicherungsArmatur.h"
#include "netmodel/RueckflussverhindererDlg.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetTeilstrecke.h"
#include "potablenet/NetChecks.h"
#include "potablenet/WaterProperties.h"
#include "sizing/Rounding.h"
#include "TwReportLevels.h"

using vxVDIArmaturen::vxArmaturSicherung;

namespace {
constexpr double kKvLoss = 100000.0;     // Pa at the kv flow
constexpr double kVariantLimit = 200.0;  // hPa, the loss a size variant may have at the design flow

// Pa of the flow Q (m³/s) through kv (m³/h), sign kept.
double KvLoss(double Q, double kv) {
  // Multiplying |V| by V keeps the direction, so a reversed flow gives a negative loss. A flow of
  // 0.0005 m³/s is 1.8 m³/h; through a kv of 3.6 it loses 1.8² · 100000 / 3.6² = 25000 Pa. The kv
  // must not be 0, which both callers in calculate check beforehand.
  const double perHour = 3600.0 * Q;
  return std::fabs(perHour) * perHour * kKvLoss / (kv * kv);
}
}  // namespace

TwRueckflussverhinderer::TwRueckflussverhinderer(const CString& id, int32_t typeCode)
    : TwKatalogArmatur(id, typeCode, AT_RUECKFLUSSVERHINDERER) {}

vxNetBauteil* TwRueckflussverhinderer::create(const CString& id) {
  // A failed allocation gives null instead of an exception, so the result has to be checked before
  // use.
  return new (std::nothrow) TwRueckflussverhinderer(id);
}

CString TwRueckflussverhinderer::getLabelElementKey() const { return L"VX_PW_BACKFLOW_PREVENTER"; }

void TwRueckflussverhinderer::setDefaults() {
  TwKatalogArmatur::setDefaults();
  openingPressureLoss = kDefaultOpeningLoss;
  kvValue = zetaValue = 0.0f;
  // In automatic mode the size variants of the data set supply the losses; the own zeta and kv
  // come into play once another mode is set.
  lossMode = kModeZetaAuto;
  m_samplingValve = false;
  m_diameterChange = false;
}

// Puts DN, zeta, kv, opening loss and mode back to their start values before reading, so a tag
// that the new data set lacks cannot leave a value of the previous one behind.
bool TwRueckflussverhinderer::setTecData(vxNetTecData* tecData) {
  nominalDn = 0;
  openingPressureLoss = kDefaultOpeningLoss;
  kvValue = zetaValue = 0.0f;
  lossMode = kModeZetaAuto;
  m_samplingValve = false;
  readTecArmatur(
      tecData,
      [this](const TecTagWalker& tag) {
        // The handler answers true for a tag it has used up and false for one it does not know.
        // Tags ending in a list entry feed the size variants, while #ZTA sets the single own zeta.
        if (tag.is(L"#ZTD"))
          tecArmatur.setZetaFromEntry(tag.text());
        else if (tag.is(L"#ZTA"))
          zetaValue = static_cast<float>(tag.value());
        else if (tag.is(L"#ZPD"))
          tecArmatur.setZetaAndDpMinFromEntry(tag.text());
        else if (tag.is(L"#POD"))
          tecArmatur.setDpMinFromEntry(tag.text());
        else if (tag.is(L"#PBV"))
          m_samplingValve = static_cast<int>(tag.value()) != 0;
        else
          return false;
        return true;
      },
      true);
  // Without size variants the automatic mode would have nothing to look up, so the valve works
  // with its own zeta and opening loss instead.
  if (tecArmatur.getCount() == 0) lossMode = kModeZetaManuell;
  return true;
}

bool TwRueckflussverhinderer::readXData(vxDbXDataFiler& filer) {
  if (!TwKatalogArmatur::readXData(filer)) return false;
  BauteilValueReader own(filer);
  // The order of these five values is the record format and has to match writeBauteilXData. If the
  // reader is not active for this filer, the values stay as they are and the call still succeeds.
  if (own.active()) own(openingPressureLoss)(kvValue)(zetaValue)(nominalDn)(lossMode);
  return true;
}

bool TwRueckflussverhinderer::writeBauteilXData(vxDbXDataFiler& filer) {
  if (!TwKatalogArmatur::writeBauteilXData(filer)) return false;
  BauteilValueWriter own(filer);
  return own(openingPressureLoss)(kvValue)(zetaValue)(nominalDn)(lossMode).ok();
}

bool TwRueckflussverhinderer::readParameterValues() {
  double zeta = 0.0;
  // The zeta gets a target only in manual mode; in the other modes a null pointer is handed over
  // in its place.
  bool taken = ReadParameterValues(getId(), {{L"VX_PW_ZETA", 22003, lossMode == kModeZetaManuell ? &zeta : nullptr}});
  if (taken) zetaValue = static_cast<float>(zeta);
  int dn = 0;
  // A DN of 0 counts as not given: the present nominalDn stays, and the attribute does not count
  // as taken.
  if (ReadElementAttributeInt(getId(), L"VX_PW_ELEMENT_DN", dn) && dn != 0) {
    nominalDn = dn;
    taken = true;
  }
  return taken;
}

bool TwRueckflussverhinderer::readLegacyXData() {
  LegacyBlock block;
  if (!block.load(getLegacyData())) return false;
  // Old records hold the same five values in the same order as today's, addressed by position:
  // three floats, then two integers.
  openingPressureLoss = block.floatAt(0);
  kvValue = block.floatAt(1);
  zetaValue = block.floatAt(2);
  nominalDn = block.int32At(3);
  lossMode = block.int32At(4);
  return true;
}

// Picks the size variant for a wanted DN, with the section's DN, the loss limit in hPa and the
// flow in m³/h as further conditions. The result can be null, so each caller tests it before
// reading zeta, kvs or opening pressure.
CArmatur* TwRueckflussverhinderer::findTecVariant(int dn) const {
  return findVariant(dn, m_dimension.DN, kVariantLimit, getVariantFlow() * 3600.0);
}

bool TwRueckflussverhinderer::findGlobalArmatur(ARMATUR& ref) const {
  // The catalogue search takes the flow in litres per hour, unlike findTecVariant with its m³/h:
  // 0.0005 m³/s becomes 1800 here. A nominalDn above 0 tells the search that the size is fixed.
  return TwArmaturContainer::instance().findGlobalRFV(getVariantFlow() * units::kLitresPerHourPerCubicMetrePerSecond,
                                                      ref, nominalDn > 0);
}

void TwRueckflussverhinderer::reportRedefinition(double loss, bool circulation) {
  CString text;
  text.Format(Translate(L"Das Ventil sollte aufgrund des Druckverlusts von %s %s in einen Rueckflussverhinderer mit "
                        L"größerer Leistung umdefiniert werden."),
              vxUnits::base2TargetString(loss, usDruckVerlust_Pa()).GetString(),
              vxUnits::getUnitLabel(usDruckVerlust_Pa()).GetString());
  addValveReport(kReportWarning, kLevelFifth, Translate(L"Umdefinierung Ventil"), text, false, circulation);
}

void TwRueckflussverhinderer::reportMissingValues(bool circulation) {
  addValveReport(kReportWarning, kLevelFifth, Translate(L"Fehlende Kvs-Wert-/ Zeta-Wertangaben"),
                 Translate(L"Das Ventil hat weder Zeta noch kvs-Werte. Auslegung nicht möglich."), false, circulation);
}

int32_t TwRueckflussverhinderer::calculate() {
  // Has to come before loading and before the branches: loadArmatur writes apparatusLoss2, and the
  // zeta branch adds to it. Clearing later would wipe out the catalogue loss, not clearing would
  // pile up losses from call to call.
  m_druckverlust.zeta = m_druckverlust.apparatusLoss1 = m_druckverlust.apparatusLoss2 = 0.0f;
  const double Q = m_druckverlust.flow;
  if (shouldLoadArmatur()) loadArmatur();
  // The order of the branches is the order of precedence: catalogue valve, zeta variants, kvs
  // variants, then the own values by mode. If none applies, the missing values are reported and
  // the losses stay 0.
  if (namesArmatur()) {
    // the losses loadArmatur set stand
  } else if (tecArmatur.hasZetaValues() && lossMode == kModeZetaAuto) {
    // The zeta variant goes by the DN of the section, whereas the kvs variant further down goes by
    // the valve's own nominalDn. Opening pressures of variants are in hPa; 5 hPa adds 500 Pa.
    const CArmatur* v = findTecVariant(m_dimension.DN);
    m_druckverlust.zeta = v ? static_cast<float>(v->m_dZeta) : 0.0f;
    if (v) m_druckverlust.apparatusLoss2 += static_cast<float>(v->m_dDpMin * units::kPaPerHpa);
  } else if (!tecArmatur.isUserDefined() && tecArmatur.hasKvsValues()) {
    if (const CArmatur* v = findTecVariant(nominalDn)) {
      // A variant without a kvs contributes just its opening pressure, which also avoids dividing
      // by 0.
      double loss = v->m_dKvs > 0.0 ? KvLoss(Q, v->m_dKvs) : 0.0;
      loss += v->m_dDpMin * units::kPaPerHpa;
      m_druckverlust.apparatusLoss2 = static_cast<float>(loss);
      // A high loss is worth a report when the size is fixed or the last variant has been reached.
      // With a free size and an earlier variant no report is made.
      if ((nominalDn > 0 || isLastVariant(v)) && loss > kRedefineLoss) reportRedefinition(loss, false);
    }
  } else if (lossMode == kModeZetaManuell) {
    m_druckverlust.zeta = zetaValue;
    m_druckverlust.apparatusLoss1 = openingPressureLoss;
  } else if (lossMode == kModeKv) {
    const double loss = kvValue > 0.0f ? KvLoss(Q, kvValue) : 0.0;
    m_druckverlust.apparatusLoss1 = static_cast<float>(loss + openingPressureLoss);
  } else {
    reportMissingValues(false);
  }
  // Runs last because the circulation part can replace m_druckverlust.zeta with the zeta it used.
  calculatePressureLoss();
  return 99;
}

void TwRueckflussverhinderer::calculatePressureLoss() {
  CZirkErgebnis* results = getZirkErgebnis();
  if (!results) return;
  // Clears the results first; the branches below that find no valve or variant then leave the
  // cleared state standing.
  results->resetForCalculationCase(GetCalculationCase());
  struct SetOf {
    // A reference, so what the lambdas write through the array lands in the circulation results
    // themselves.
    CZirkErgebnis::Set& set;
    double density;
  };
  const auto densityOf = [](const CZirkErgebnis::Set& s) {
    return GetWasserDichte((s.inletTemperature + s.outletTemperature) / 2.0);
  };
  SetOf sets[] = {{results->normal, densityOf(results->normal)},
                  {results->disinfection, densityOf(results->disinfection)}};
  // kv part and opening part of both sets.
  const auto byKv = [&](double kv, double opening) {
    // Both sets share kv and opening pressure but differ in density and mass flow, so the loss is
    // worked out for each one.
    for (SetOf& s : sets) {
      s.set.kv = kv;
      s.set.apparatusLoss =
          GetKvDruckverlust(kv, s.density, s.set.massFlow) + GetOeffnungsDruckverlust(s.set.massFlow, opening);
    }
    results->openingPressure = opening;
  };
  // zeta part and opening part of both sets.
  const auto byZeta = [&](double zeta, double opening) {
    // The zeta part goes to the single resistances and the opening part to the apparatus loss, so
    // the total counts neither twice. The zeta is also kept in m_druckverlust, from where the
    // label reads it.
    m_druckverlust.zeta = static_cast<float>(zeta);
    for (SetOf& s : sets) {
      s.set.singleResistances = GetZetaDruckverlust(zeta, s.density, s.set.massFlow, m_dimension);
      s.set.apparatusLoss = GetOeffnungsDruckverlust(s.set.massFlow, opening);
    }
    results->openingPressure = opening;
  };

  if (namesArmatur()) {
    const auto* valve = dynamic_cast<const vxArmaturSicherung*>(getKatalogArmatur());
    if (!valve) return;
    // An own kv takes precedence over the curve of the catalogue valve.
    if (lossMode == kModeKv) {
      byKv(kvValue, openingPressureLoss);
      return;
    }
    // The curve is read with the hourly mass flow where loadArmatur passes litres per hour, so one
    // kilogram of water counts as one litre. The curve gives hPa, the opening part is already in
    // Pa.
    for (SetOf& s : sets)
      s.set.apparatusLoss = valve->getDp(s.set.massFlow * 3600.0) * units::kPaPerHpa +
                            GetOeffnungsDruckverlust(s.set.massFlow, openingPressureLoss);
    results->openingPressure = openingPressureLoss;
  } else if (tecArmatur.hasZetaValues() && lossMode == kModeZetaAuto) {
    if (const CArmatur* v = findTecVariant(m_dimension.DN)) byZeta(v->m_dZeta, v->m_dDpMin * units::kPaPerHpa);
  } else if (tecArmatur.isUserDefined() || !tecArmatur.hasKvsValues()) {
    if (lossMode == kModeZetaManuell)
      byZeta(zetaValue, openingPressureLoss);
    else if (lossMode == kModeKv)
      byKv(kvValue, openingPressureLoss);
    else
      reportMissingValues(true);
  } else if (const CArmatur* v = findTecVariant(nominalDn)) {
    byKv(v->m_dKvs, v->m_dDpMin * units::kPaPerHpa);
    // The same test as in calculate, but the normal set alone decides; a high loss in the
    // disinfection set raises no report.
    if ((nominalDn >= 1 || isLastVariant(v)) && results->normal.apparatusLoss > kRedefineLoss)
      reportRedefinition(results->normal.apparatusLoss, true);
  }
}

bool TwRueckflussverhinderer::loadArmatur() {
  // The preset comes before the search, which then fills armatur from the local or the global
  // valves. A failed search shows up later in getKatalogArmatur, not in the result of this method,
  // which is true in either case.
  presetArmatur();
  const double F = getVariantFlow() * units::kLitresPerHourPerCubicMetrePerSecond;
  if (isLocalArmatur())
    TwArmaturContainer::instance().findLocalRFV(F, armatur, nominalDn > 0);
  else
    findGlobalArmatur(armatur);
  if (const auto* valve = dynamic_cast<const vxArmaturSicherung*>(getKatalogArmatur())) {
    const double opening = valve->getOefnDp();
    // A missing or negative opening pressure becomes 0, so it cannot reduce the loss. The curve
    // value below is treated likewise.
    openingPressureLoss = opening > 0.0 ? static_cast<float>(opening * units::kPaPerHpa) : 0.0f;
    const double curve = valve->getDp(F);
    const double curveLoss = curve > 0.0 ? curve * units::kPaPerHpa : 0.0;
    m_druckverlust.apparatusLoss2 = static_cast<float>(curveLoss);
    // A fixed opening pressure replaces the one just read and is used in Pa as it stands. It is
    // added to the curve loss: 1000 Pa fixed and 40 hPa from the curve give 5000 Pa.
    if (valve->hasFesterOefnDp()) {
      openingPressureLoss = static_cast<float>(valve->getFesterOefnDp());
      m_druckverlust.apparatusLoss2 = static_cast<float>(valve->getFesterOefnDp() + curveLoss);
    }
  }
  return true;
}

void TwRueckflussverhinderer::selectArmatur() {
  const double F = m_druckverlust.flow * units::kLitresPerHourPerCubicMetrePerSecond;
  const vxVDIArmaturen::vxArmatur* valve = getKatalogArmatur();
  if (!valve) {
    reportNoSuitableArmatur();
    return;
  }
  // Limit values are checked for a catalogue valve of whatever class, hence before the cast. The
  // checks after it need a backflow valve and a flow above 0.
  CheckArmaturGrenzwerte(this, getTeilstrecke(), valve);
  const auto* safety = dynamic_cast<const vxArmaturSicherung*>(valve);
  if (!safety || !(F > 0.0)) return;
  // One usable source is enough: the warning appears only if the curve yields no loss at this flow
  // and the kvs is missing too.
  if (safety->getDp(F) <= kNotGiven && safety->getKvs() < kNotGiven)
    addValveReport(kReportWarning, kLevelFifth, Translate(L"Fehlende Kvs-Wertangabe"),
                   Translate(L"Die Armatur hat keinen kvs-Wert und eine unvollständige Kennlinie.\nEs kann kein "
                             L"Druckverlust ermittelt werden."),
                   false);
  ReportSicherungFlowLimits(*this, *safety, F, kTwLevelDesignValues);
}

void TwRueckflussverhinderer::determineMaterial(int) { determineValveMaterial(); }

bool TwRueckflussverhinderer::addBillOfMaterials(StListeClass& list, StListeClass* materialList, double quantity) {
  return addValveBillOfMaterials(list, materialList, quantity, true);
}

bool TwRueckflussverhinderer::fillLabelAttribute(vxAttribute& attribute) {
  return FillBauteilLabelAttribute(*this, attribute, [this](vxAttribute& a) {
    if (FillKatalogArmaturLabel(armatur, a)) return true;
    // Shows the zeta the last calculation used, which may come from a size variant and differ from
    // the own zetaValue.
    if (IsLabelKey(a, L"VX_PW_ZETA", L"ZETA")) {
      SetLabelReal(a, m_druckverlust.zeta, 22003, 2);
    } else if (IsLabelKey(a, L"VX_PW_PRESSURE_DIFFERENCE", L"DP")) {
      const CZirkErgebnis* results = getZirkErgebnis();
      SetLabelReal(
          a, results && isCirculation() ? results->getGesamtDruckverlust() : m_druckverlust.getGesamtDruckverlust(),
          19001, 0);
    } else if (IsLabelKey(a, L"VX_PW_ELEMENT_DN", L"DN")) {
      CString text;
      SetLabelInteger(a, getDimensionText(text));
    } else {
      return false;
    }
    return true;
  });
}

CLabelInfoArmaturList& TwRueckflussverhinderer::getLabelElements() {
  static CLabelInfoArmaturList list;
  FillLabelTable(list, L"@Label-Element@Rückflussverhinderer", BT_RUECKFLUSSVERHINDERER, {}, [](LabelInfoArmatur& t) {
    AddLabelRows(t.items, {{1, 56, L"VX_PW_ELEMENT_DN", L"@Label@Nennweite"},
                           {1, 4, L"VX_PW_PRESSURE_DIFFERENCE", L"@Label@Druckverlust"},
                           {0, 16, L"VX_PW_ZETA", L"@Label@Zeta-Wert"}});
    AddKatalogArmaturLabelItems(t.items);
  });
  return list;
}

INT_PTR TwRueckflussverhinderer::showPropertiesDialog(CWnd* parent) {
  // Calculates first, so the dialog opens with losses and flow that match the present values.
  calculate();
  CRueckflussverhindererDlg dlg(this, parent);
  return RunBauteilDialog(
      *this, dlg,
      [&] {
        dlg.m_storedOpeningLoss = dlg.m_openingLoss = openingPressureLoss;
        dlg.m_kv = kvValue;
        dlg.m_storedZeta = dlg.m_zeta = zetaValue;
        dlg.m_mode = lossMode;
        dlg.m_shownDn = nominalDn;
        dlg.m_armatur = armatur;
        // The dialog keeps "fixed" and the DN apart, while the valve expresses both in nominalDn,
        // where 0 means a free size.
        dlg.m_fest = nominalDn > 0 ? 1 : 0;
        if (GetNetContainer()) {
          const CZirkErgebnis* results = getZirkErgebnis();
          const bool circulation = results && isCirculation();
          const bool disinfection = IsZirkDesinfektionView();
          dlg.m_flow = static_cast<float>(
              circulation ? (disinfection ? results->getVolumenstromDesinfektion() : results->getVolumenstrom())
                          : m_druckverlust.flow);
          dlg.m_dimension = m_dimension;
          dlg.m_pressureLoss = circulation ? (disinfection ? results->disinfection : results->normal).apparatusLoss
                                           : m_druckverlust.getGesamtDruckverlust();
        } else {
          dlg.m_pressureLoss = m_druckverlust.getGesamtDruckverlust();
        }
      },
      [&] {
        openingPressureLoss = static_cast<float>(dlg.m_storedOpeningLoss);
        kvValue = static_cast<float>(dlg.m_kv);
        zetaValue = static_cast<float>(dlg.m_storedZeta);
        // Releasing the size drops the shown DN; the 0 lets the next search choose freely again.
        nominalDn = dlg.m_fest ? dlg.m_shownDn : 0;
        armatur = dlg.m_armatur;
        lossMode = dlg.m_mode;
      });
}

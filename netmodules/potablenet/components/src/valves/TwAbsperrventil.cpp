// The shut-off valve: technical data, its loss by source (catalogue valve, size variants, neutral
// kv or zeta), circulation losses, records, labels, material and bill-of-material lines.
#include "netmodel/TwAbsperrventil.h"

#include <cmath>
#include <new>

#include <corebase/Units.h>
#include <netcommon/UnitSettings.h>
#include <netframework/FrameworkUtils.h>
#include <netframework/UnitFactors.h>
#include <netframework/LabelInfo.h>
#include <netframework/vxNetTecManager.h>
#include <vdiparts/ArmaturContainer.h>

#include "ModuleText.h"
#include "corebase/vxAttribute.h"
#include "netmodel/AbsperrVentilDlg.h"
#include "netmodel/BauteilFamilies.h"
#include "netmodel/BauteilLabels.h"
#include "netmodel/SicherungsArmatur.h"
#include "netmodel/Druckverluste.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetFliessweg.h"
#include "netmodel/vxNetTeilstrecke.h"
#include "potablenet/WaterProperties.h"

using vxVDIArmaturen::vxArmatur;

namespace {
constexpr double kVariantLimit = 100.0;        // hPa, the size variant's loss at the design flow
constexpr double kRedefinitionLoss = 10000.0;  // Pa, above it a larger valve is asked for

// |3600·Q| · 3600·Q · 100000 / kv² (Pa), Q in m³/s, kv in m³/h.
double KvLoss(double q, double kv) {
  // Multiplying by the absolute value keeps the sign of the flow, so reversed flow gives a
  // negative loss. Example: 0.001 m³/s is 3.6 m³/h, and with kv 3.6 the loss is 3.6 · 3.6 · 100000
  // / 12.96 = 100000 Pa.
  const double qh = units::kSecondsPerHour * q;
  // A kv of 0 or less gives no loss instead of a division by zero.
  return kv > 0.0 ? std::fabs(qh) * qh * units::kPaPerBar / (kv * kv) : 0.0;
}
}  // namespace

TwAbsperrventil::TwAbsperrventil(const CString& id, int32_t typeCode)
    : TwKatalogArmatur(id, typeCode, AT_FESTWIDERSTAND) {}

// Gives null when memory runs out instead of throwing, so the result has to be tested.
vxNetBauteil* TwAbsperrventil::create(const CString& id) { return new (std::nothrow) TwAbsperrventil(id); }

CString TwAbsperrventil::getLabelElementKey() const { return L"VX_PW_VALVE"; }

// ---- technical data and records

bool TwAbsperrventil::setTecData(vxNetTecData* tecData) {
  // Values of the previous record are cleared before reading, as a tag absent from the new record
  // would otherwise leave the old value in place.
  kvValue = 0.0f;
  zetaValue = 0.0f;
  nominalDn = 0;
  lossMode = kModeZetaAuto;
  m_samplingValve = false;
  armatur.clear();
  readTecArmatur(
      tecData,
      [this](const TecTagWalker& tag) {
        // Two kinds of zeta are kept apart: #ZTD feeds the size variants in tecArmatur, #ZTA the
        // single zetaValue used in manual mode. Tags not handled here are answered with false.
        if (tag.is(L"#ZTD")) {
          tecArmatur.setZetaFromEntry(tag.text());
        } else if (tag.is(L"#ZTA")) {
          zetaValue = static_cast<float>(tag.value());
        } else if (tag.is(L"#PBV")) {
          m_samplingValve = tag.value() != 0.0;
        } else if (tag.is(L"#DMW")) {
          m_diameterChange = tag.value() != 0.0;
        } else {
          return false;
        }
        return true;
      },
      true);
  // Has to follow the reading of the record, which fills the variants. Without variants there is
  // nothing to choose a zeta from, so the valve switches to its single zetaValue.
  if (tecArmatur.getCount() == 0) lossMode = kModeZetaManuell;
  return true;
}

void TwAbsperrventil::setDefaults() {
  TwKatalogArmatur::setDefaults();
  kvValue = 0.0f;
  zetaValue = 0.0f;
  lossMode = kModeZetaAuto;
  m_samplingValve = false;
  m_diameterChange = false;
}

bool TwAbsperrventil::readXData(vxDbXDataFiler& filer) {
  if (!TwKatalogArmatur::readXData(filer)) return false;
  // The values are read by position, after those of the base class. The order must stay the same
  // as in writeBauteilXData, or stored values would land in the wrong members.
  BauteilValueReader own(filer);
  own(kvValue)(zetaValue)(nominalDn)(lossMode);
  return true;
}

bool TwAbsperrventil::writeBauteilXData(vxDbXDataFiler& filer) {
  if (!TwKatalogArmatur::writeBauteilXData(filer)) return false;
  BauteilValueWriter own(filer);
  return own(kvValue)(zetaValue)(nominalDn)(lossMode).ok();
}

bool TwAbsperrventil::readLegacyXData() {
  LegacyBlock block;
  if (!block.load(getLegacyData())) return false;
  // The four legacy values stand in the same order as in the current record. If the block does not
  // load, the members keep their values.
  kvValue = block.floatAt(0);
  zetaValue = block.floatAt(1);
  nominalDn = block.int32At(2);
  lossMode = block.int32At(3);
  return true;
}

bool TwAbsperrventil::readParameterValues() {
  bool taken = false;
  int dn = 0;
  // An attribute of 0 is ignored, so it cannot take back a nominal size that was set earlier.
  if (ReadElementAttributeInt(getId(), L"VX_PW_ELEMENT_DN", dn) && dn != 0) {
    nominalDn = dn;
    taken = true;
  }
  // The helper works on a double while the member is a float, hence the copy, which is written
  // back after a successful read. In kv mode no target is passed for the zeta, so zetaValue stays
  // as it is.
  double z = zetaValue;
  if (ReadParameterValues(getId(), {{L"VX_PW_ZETA", 22003,
                                     lossMode == kModeZetaAuto || lossMode == kModeZetaManuell ? &z : nullptr}})) {
    zetaValue = static_cast<float>(z);
    taken = true;
  }
  return taken;
}

// ---- size variants

CArmatur* TwAbsperrventil::findTecVariant(int dn) const {
  // Callers choose what dn means: the pipe's DN for zeta variants, nominalDn for kvs variants,
  // where 0 stands for a size that is not fixed. The design flow is converted from m³/s to m³/h.
  return findVariant(dn, getLargerConnectionDn(), kVariantLimit, getVariantFlow() * units::kSecondsPerHour);
}

// ---- calculation

void TwAbsperrventil::onArmaturLoaded(const vxArmatur& valve) {
  // The loaded valve decides the loss mode, replacing the one set before: a given kvs selects kv,
  // otherwise the automatic zeta applies.
  lossMode = valve.getKvs() > kNotGiven ? kModeKv : kModeZetaAuto;
}

void TwAbsperrventil::checkRedefinition(const CArmatur* variant, double loss, bool circulation) {
  // A high loss is reported only if no larger variant can still be picked, that is with a fixed
  // nominal size or at the last variant. Exactly 10000 Pa is still accepted; 12000 Pa with a free
  // size and a larger variant left stays quiet. The negated comparison also ends the method for
  // NaN.
  if (!(nominalDn > 0 || isLastVariant(variant)) || !(loss > kRedefinitionLoss)) return;
  CString text;
  text.Format(Translate(L"Dieses Absperrventil sollte aufgrund des Druckverlusts von %s %s in ein Absperrventil mit "
                        L"größerer Leistung umdefiniert werden."),
              vxUnits::base2TargetString(loss, usDruckVerlust_Pa()).GetString(),
              vxUnits::getUnitLabel(usDruckVerlust_Pa()).GetString());
  addValveReport(kReportWarning, kLevelFifth, Translate(L"Umdefinierung Absperrventil"), text, true, circulation);
}

void TwAbsperrventil::reportNoValues(bool circulation) {
  addValveReport(kReportWarning, kLevelFifth, Translate(L"Fehlende Kvs-Wert-/ Zeta-Wertangabe"),
                 Translate(L"Dieses Absperrventil hat weder Zeta- noch kvs-Werte. Auslegung nicht möglich."), true,
                 circulation);
}

int32_t TwAbsperrventil::calculate() {
  // The flow is taken at float precision, the same precision in which the losses are stored.
  const double q = static_cast<float>(m_druckverlust.flow);
  // The branches below set at most one of these three, so leftovers from the previous run would
  // otherwise be added to the new loss.
  m_druckverlust.zeta = 0.0f;
  m_druckverlust.apparatusLoss1 = 0.0f;
  m_druckverlust.apparatusLoss2 = 0.0f;
  if (shouldLoadArmatur()) loadArmatur();
  // The order of the tests is the order of precedence: catalogue valve, zeta variants, kvs
  // variants, manual zeta, single kv. The empty branch is needed, as it keeps the later sources
  // from being applied on top of the catalogue valve.
  if (namesArmatur()) {
    // the catalogue valve's loss stands
  } else if (tecArmatur.hasZetaValues() && lossMode == kModeZetaAuto) {
    // The variant is looked up by the pipe's DN; calculatePressureLoss uses the same m_dimension
    // to turn the zeta into a pressure loss.
    const CArmatur* variant = findTecVariant(m_dimension.DN);
    m_druckverlust.zeta = variant ? static_cast<float>(variant->m_dZeta) : 0.0f;
  } else if (!tecArmatur.isUserDefined() && tecArmatur.hasKvsValues()) {
    // If no variant is found, the losses stay 0 and no report is made here. A variant without a
    // kvs also keeps 0, which is below the limit of checkRedefinition.
    if (const CArmatur* variant = findTecVariant(nominalDn)) {
      if (variant->m_dKvs > 0.0) m_druckverlust.apparatusLoss2 = static_cast<float>(KvLoss(q, variant->m_dKvs));
      checkRedefinition(variant, m_druckverlust.apparatusLoss2, false);
    }
  } else if (lossMode == kModeZetaManuell) {
    m_druckverlust.zeta = zetaValue;
  } else if (lossMode == kModeKv) {
    if (kvValue > 0.0f) m_druckverlust.apparatusLoss1 = static_cast<float>(KvLoss(q, kvValue));
  } else {
    reportNoValues(false);
  }
  // Runs after each of the branches above, including the one that reported missing values. It
  // fills the circulation results and repeats the choice of the source for them, so a change in
  // precedence has to be made in both methods.
  calculatePressureLoss();
  return 99;
}

void TwAbsperrventil::calculatePressureLoss() {
  CZirkErgebnis* results = getZirkErgebnis();
  if (!results) return;
  // The sets are reset before the first early return below, so a source without usable values does
  // not leave the losses of an earlier run standing.
  results->resetForCalculationCase(GetCalculationCase());
  const double area = m_dimension.getFlowArea();
  // Applies one formula to the normal and the disinfection operation, each with its own mass flow
  // and a density at its mean temperature: 60 at the inlet and 55 at the outlet give 57.5.
  const auto forSets = [&](const auto& apply) {
    for (CZirkErgebnis::Set* set : {&results->normal, &results->disinfection}) {
      const double rho = GetWasserDichte((set->inletTemperature + set->outletTemperature) / 2.0);
      apply(*set, rho, set->massFlow);
    }
  };
  // If a valve is named but the catalogue returns null, the method falls through to the sources
  // below. A found valve ends it, even when it has neither kvs nor zeta.
  if (const vxArmatur* valve = namesArmatur() ? getKatalogArmatur() : nullptr) {
    if (valve->getKvs() > kNotGiven) {
      forSets([&](CZirkErgebnis::Set& s, double rho, double m) {
        s.kv = valve->getKvs();
        s.apparatusLoss = GetKvDruckverlust(s.kv, rho, m);
      });
    } else if (valve->getZeta() > kNotGiven && area > 0.0) {
      forSets([&](CZirkErgebnis::Set& s, double rho, double m) {
        s.singleResistances = GetZetaDruckverlust(valve->getZeta(), rho, m, m_dimension);
      });
    }
    return;
  }
  if (tecArmatur.hasZetaValues() && lossMode == kModeZetaAuto) {
    // The zeta is determined again here, so the member is also right when this method runs without
    // calculate before it.
    const CArmatur* variant = findTecVariant(m_dimension.DN);
    m_druckverlust.zeta = variant ? static_cast<float>(variant->m_dZeta) : 0.0f;
    if (variant && area > 0.0)
      forSets([&](CZirkErgebnis::Set& s, double rho, double m) {
        s.singleResistances = GetZetaDruckverlust(variant->m_dZeta, rho, m, m_dimension);
        // The minimum opening pressure of the variant is given in hPa and handed over in Pa: 20
        // hPa become 2000 Pa. It is kept apart from the zeta loss, which goes to
        // singleResistances.
        s.apparatusLoss = GetOeffnungsDruckverlust(m, variant->m_dDpMin * units::kPaPerHpa);
      });
    return;
  }
  // This is the exact opposite of the kvs variant condition in calculate, so what remains after
  // this block is the kvs variant case.
  if (tecArmatur.isUserDefined() || !tecArmatur.hasKvsValues()) {
    if (lossMode == kModeZetaManuell) {
      if (area > 0.0)
        forSets([&](CZirkErgebnis::Set& s, double rho, double m) {
          s.singleResistances = GetZetaDruckverlust(zetaValue, rho, m, m_dimension);
        });
    } else if (lossMode == kModeKv) {
      forSets([&](CZirkErgebnis::Set& s, double rho, double m) {
        s.kv = kvValue;
        s.apparatusLoss = GetKvDruckverlust(kvValue, rho, m);
      });
    } else {
      reportNoValues(true);
    }
    return;
  }
  const CArmatur* variant = findTecVariant(nominalDn);
  if (!variant) return;
  forSets([&](CZirkErgebnis::Set& s, double rho, double m) {
    s.kv = variant->m_dKvs;
    // Two parts are added: the loss from the kvs at this mass flow and the one from the opening
    // pressure.
    s.apparatusLoss =
        GetKvDruckverlust(variant->m_dKvs, rho, m) + GetOeffnungsDruckverlust(m, variant->m_dDpMin * units::kPaPerHpa);
  });
  // The check looks at normal operation; the loss during disinfection does not lead to a report.
  checkRedefinition(variant, results->normal.apparatusLoss, true);
}

// ---- labels

bool TwAbsperrventil::fillLabelAttribute(vxAttribute& attribute) {
  return FillBauteilLabelAttribute(*this, attribute, [this](vxAttribute& a) {
    // The catalogue keys are tried first; the section and the valve's own values are needed just
    // for the remaining ones.
    if (FillKatalogArmaturLabel(armatur, a)) return true;
    vxNetTeilstrecke* section = getTeilstrecke();
    if (IsLabelKey(a, L"VX_PW_ZETA", L"ZETA")) {
      SetLabelReal(a, zetaValue, 22003, 2);
    } else if (IsLabelKey(a, L"VX_PW_PRESSURE_DIFFERENCE", L"DP")) {
      const CZirkErgebnis* results = getZirkErgebnis();
      // In a circulation line the loss comes from the circulation results, otherwise from the
      // valve's ordinary pressure loss.
      SetLabelReal(
          a, results && isCirculation() ? results->getGesamtDruckverlust() : m_druckverlust.getGesamtDruckverlust(),
          19001, 0);
    } else if (IsLabelKey(a, L"VX_PW_ELEMENT_DN", L"DN")) {
      CString text;
      SetLabelInteger(a, getDimensionText(text));
    } else if (IsLabelKey(a, L"VX_PW_MEDIUM_TYPE")) {
      a.setText(section ? section->getLeitungstypText(true) : CString());
    } else if (IsLabelKey(a, L"VX_PW_FLOWPATH_NUMBER")) {
      // A section may belong to several flow paths; the label names the first one and shows 0 if
      // there is none.
      const vxNetFliessweg* path = section && section->getFliesswegCount() > 0 ? section->getFliesswegAt(0) : nullptr;
      SetLabelInteger(a, path ? path->getNumber() : 0);
    } else if (IsLabelKey(a, L"VX_PW_LEG_NUMBER")) {
      SetLabelInteger(a, section ? section->getNumber() : 0);
    } else {
      return false;
    }
    return true;
  });
}

CLabelInfoArmaturList& TwAbsperrventil::getLabelElements() {
  static CLabelInfoArmaturList list;
  // The rows are added in three steps to place the shared catalogue items between the size and
  // loss rows and the rows for section and zeta.
  FillLabelTable(list, L"@Label-Element@Armatur, Absperrarmatur", BT_ABSPERRVENTIL, {}, [](LabelInfoArmatur& t) {
    AddLabelRows(t.items, {{1, 56, L"VX_PW_ELEMENT_DN", L"@Label@Nennweite"},
                           {1, 4, L"VX_PW_PRESSURE_DIFFERENCE", L"@Label@Druckverlust"}});
    AddKatalogArmaturLabelItems(t.items);
    AddLabelRows(t.items, {{0, 0, L"VX_PW_MEDIUM_TYPE", L"@Label Medium@Mediumstyp"},
                           {0, 55, L"VX_PW_FLOWPATH_NUMBER", L"@Label@Fließweg-Nummer"},
                           {0, 54, L"VX_PW_LEG_NUMBER", L"@Label@Teilstrecken-Nummer"},
                           {0, 16, L"VX_PW_ZETA", L"@Label@Zeta-Wert"}});
  });
  return list;
}

// ---- material

void TwAbsperrventil::determineMaterial(int) { determineValveMaterial(); }

bool TwAbsperrventil::addBillOfMaterials(StListeClass& list, StListeClass* materialList, double quantity) {
  return addValveBillOfMaterials(list, materialList, quantity, true);
}

// ---- dialog

INT_PTR TwAbsperrventil::showPropertiesDialog(CWnd* parent) {
  // Must precede the dialog, which shows flow and pressure loss as calculated and not as last
  // stored.
  calculate();
  CAbsperrVentilDlg dlg(this, parent);
  return RunBauteilDialog(
      *this, dlg,
      [&] {
        dlg.m_kvValue = kvValue;
        dlg.m_zetaManuell = 0.0;
        dlg.m_zetaEdit = zetaValue;
        dlg.m_shownDn = nominalDn;
        dlg.m_lossMode = lossMode;
        dlg.m_armatur = armatur;
        // The fixed flag is derived from nominalDn above 0 and turned back on acceptance: a
        // cleared flag stores 0, which frees the size for the variant search.
        dlg.m_fest = nominalDn > 0;
        dlg.m_dimension = m_dimension;
        // Flow and loss are filled in with a net container present; without one the dialog keeps
        // its own initial values. For circulation, the view setting decides between the
        // disinfection and the normal flow.
        if (GetNetContainer()) {
          const CZirkErgebnis* results = getZirkErgebnis();
          const bool circulation = results && isCirculation();
          dlg.m_flow = circulation ? (IsZirkDesinfektionView() ? results->getVolumenstromDesinfektion()
                                                               : results->getVolumenstrom())
                                   : m_druckverlust.flow;
          dlg.m_pressureLoss = circulation ? results->shown().apparatusLoss : m_druckverlust.getGesamtDruckverlust();
        }
      },
      [&] {
        kvValue = static_cast<float>(dlg.m_kvValue);
        zetaValue = static_cast<float>(dlg.m_zetaManuell);
        nominalDn = dlg.m_fest ? dlg.m_shownDn : 0;
        armatur = dlg.m_armatur;
        lossMode = dlg.m_lossMode;
      });
}

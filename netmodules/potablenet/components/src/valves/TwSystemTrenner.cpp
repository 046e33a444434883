// The system separator: loss by catalogue valve, size variant or nominal values, the check of its
// catalogue valve, records, dimension text and labels.
#include "netmodel/TwSystemTrenner.h"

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
#include "netmodel/BauteilFamilies.h"
#include "netmodel/BauteilLabels.h"
#include "netmodel/SicherungsArmatur.h"
#include "netmodel/SystemTrennerDlg.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetTeilstrecke.h"
#include "potablenet/NetChecks.h"
#include "sizing/Rounding.h"

using vxVDIArmaturen::vxArmaturSicherung;

namespace {
constexpr double kKvLoss = 100000.0;     // Pa at the kv flow
constexpr double kVariantLimit = 200.0;  // hPa, the loss a size variant may have at the design flow
}  // namespace

TwSystemTrenner::TwSystemTrenner(const CString& id, int32_t typeCode)
    : TwKatalogArmatur(id, typeCode, AT_SYSTEMTRENNER) {}

vxNetBauteil* TwSystemTrenner::create(const CString& id) { return new (std::nothrow) TwSystemTrenner(id); }

CString TwSystemTrenner::getLabelElementKey() const { return L"VX_PW_PIPE_INTERRUPTER"; }

void TwSystemTrenner::setDefaults() {
  TwKatalogArmatur::setDefaults();
  nominalPressureLoss = kDefaultNominalLoss;
  nominalFlow = 0.0f;
  autoNominalFlow = 1;
  m_diameterChange = false;
}

bool TwSystemTrenner::setTecData(vxNetTecData* tecData) {
  nominalDn = 0;
  nominalPressureLoss = kDefaultNominalLoss;
  nominalFlow = 0.0f;
  autoNominalFlow = 1;
  readTecArmatur(
      tecData,
      [this](const TecTagWalker& tag) {
        if (!tag.is(L"#DPM")) return false;
        nominalPressureLoss = static_cast<float>(tag.value(units::kPaPerHpa));
        return true;
      },
      true);
  return true;
}

bool TwSystemTrenner::readXData(vxDbXDataFiler& filer) {
  if (!TwKatalogArmatur::readXData(filer)) return false;
  BauteilValueReader own(filer);
  if (own.active()) own(nominalPressureLoss)(nominalFlow)(nominalDn)(autoNominalFlow);
  return true;
}

bool TwSystemTrenner::writeBauteilXData(vxDbXDataFiler& filer) {
  if (!TwKatalogArmatur::writeBauteilXData(filer)) return false;
  BauteilValueWriter own(filer);
  return own(nominalPressureLoss)(nominalFlow)(nominalDn)(autoNominalFlow).ok();
}

bool TwSystemTrenner::readParameterValues() {
  if (autoNominalFlow != 0) return false;
  double loss = nominalPressureLoss, flow = nominalFlow;
  const bool taken = ReadParameterValues(
      getId(), {{L"VX_PW_PRESSURE_DIFFERENCE_MAX", 19001, &loss}, {L"VX_PW_FLOWRATE_MAX", 15002, &flow}});
  nominalPressureLoss = static_cast<float>(loss);
  nominalFlow = static_cast<float>(flow);
  return taken;
}

bool TwSystemTrenner::readLegacyXData() {
  LegacyBlock block;
  if (!block.load(getLegacyData())) return false;
  nominalPressureLoss = block.floatAt(0);
  nominalFlow = block.floatAt(1);
  nominalDn = block.int32At(2);
  autoNominalFlow = block.int32At(3);
  return true;
}

CArmatur* TwSystemTrenner::findTecVariant(int dn) const {
  return findVariant(dn, getLargerConnectionDn(), kVariantLimit, m_druckverlust.flow * 3600.0);
}

double TwSystemTrenner::getInletPressure() const {
  const vxNetTeilstrecke* section = getTeilstrecke();
  return section ? section->getStartPressure() * units::kBarPerPa : 0.0;
}

bool TwSystemTrenner::findGlobalArmatur(ARMATUR& ref) const {
  return TwArmaturContainer::instance().findGlobalTrenner(
      m_druckverlust.flow * units::kLitresPerHourPerCubicMetrePerSecond, getInletPressure(), ref, nominalDn > 0);
}

int32_t TwSystemTrenner::calculate() {
  const double Q = m_druckverlust.flow;
  m_druckverlust.apparatusLoss1 = m_druckverlust.apparatusLoss2 = m_druckverlust.zeta = 0.0f;
  if (shouldLoadArmatur()) loadArmatur();
  if (namesArmatur()) return 99;
  if (tecArmatur.getCount() > 0) {
    nominalFlow = static_cast<float>(Q);
    const CArmatur* v = findTecVariant(nominalDn);
    if (!v) return 99;
    if (v->m_dKvs > 0.0) {
      const double perHour = 3600.0 * Q;
      m_druckverlust.apparatusLoss2 =
          static_cast<float>(std::fabs(perHour) * perHour * kKvLoss / (v->m_dKvs * v->m_dKvs));
    }
    if ((nominalDn > 0 || isLastVariant(v)) && m_druckverlust.apparatusLoss2 > kRedefineLoss) {
      const vxUnitSetting* kv = usDurchflusskoeffizient_m3h();
      CString text;
      text.Format(Translate(L"Der System-Trenner (Qs = %s %s) sollte aufgrund des Leistungsbereichs (%.1f ... %.1f %s) "
                            L"in einen System-Trenner mit größerer Leistung umdefiniert werden."),
                  vxUnits::base2TargetString(Q, usVolumenStrom_m3s()).GetString(),
                  vxUnits::getUnitLabel(usVolumenStrom_m3s()).GetString(),
                  vxUnits::base2TargetVal(tecArmatur.firstVariant()->m_dKvs, kv),
                  vxUnits::base2TargetVal(tecArmatur.lastVariant()->m_dKvs, kv), vxUnits::getUnitLabel(kv).GetString());
      addValveReport(kReportWarning, kLevelFifth, Translate(L"Umdefinierung System-Trenner"), text, false);
    }
  } else if (autoNominalFlow == 1) {
    nominalPressureLoss = kDefaultNominalLoss;
    m_druckverlust.apparatusLoss1 = kDefaultNominalLoss;
    nominalFlow = static_cast<float>(Q);
  } else if (nominalFlow > 0.0f) {
    const double r = Q / nominalFlow;
    m_druckverlust.apparatusLoss1 = static_cast<float>(r * r * nominalPressureLoss);
  }
  return 99;
}

bool TwSystemTrenner::loadArmatur() {
  const bool dropped = isLocalArmatur() && !TwArmaturContainer::instance().getArmatur(armatur);
  presetArmatur();
  if (dropped) autoNominalFlow = 1;
  nominalFlow = static_cast<float>(m_druckverlust.flow);
  const double F = m_druckverlust.flow * units::kLitresPerHourPerCubicMetrePerSecond;
  if (isLocalArmatur())
    TwArmaturContainer::instance().findLocalTrenner(F, getInletPressure(), armatur, nominalDn > 0);
  else
    findGlobalArmatur(armatur);
  if (const auto* valve = dynamic_cast<const vxArmaturSicherung*>(getKatalogArmatur())) {
    autoNominalFlow = 0;
    m_druckverlust.apparatusLoss2 = static_cast<float>(valve->getDp(F) * units::kPaPerHpa);
  }
  return true;
}

void TwSystemTrenner::selectArmatur() {
  const double F = m_druckverlust.flow * units::kLitresPerHourPerCubicMetrePerSecond;
  const vxVDIArmaturen::vxArmatur* valve = getKatalogArmatur();
  if (!valve) {
    reportNoSuitableArmatur();
    return;
  }
  CheckArmaturGrenzwerte(this, getTeilstrecke(), valve);
  const auto* safety = dynamic_cast<const vxArmaturSicherung*>(valve);
  if (!safety) return;
  if (safety->getDp(F) <= kNotGiven)
    addValveReport(
        kReportWarning, kLevelFirst, Translate(L"Unvollständige Kennlinie"),
        Translate(L"Die Armatur hat eine unvollständige Kennlinie.\nEs kann kein Druckverlust ermittelt werden."),
        false);
  ReportSicherungFlowLimits(*this, *safety, F, kLevelSecond);
  if (RoundToDecimals(safety->getMinEingangsdruck(), 3) > RoundToDecimals(getInletPressure(), 3))
    addValveReport(kReportWarning, kLevelFourth, Translate(L"Unterschreitung des Eingangsdrucks"),
                   Translate(L"Der vorliegende Eingangsdruck ist kleiner als der min. Eingangsdruck dieser Armatur."),
                   false);
}

int32_t TwSystemTrenner::getDimensionText(CString& text) const {
  text.Empty();
  if (getKatalogArmatur() || tecArmatur.getCount() == 0) {
    const int32_t dn = TwKatalogArmatur::getDimensionText(text);
    return getKatalogArmatur() ? dn : connectionDims[0].DN;
  }
  const CArmatur* v = findTecVariant(nominalDn);
  return v ? v->m_nDN : 0;
}

void TwSystemTrenner::determineMaterial(int) { determineValveMaterial(); }

bool TwSystemTrenner::addBillOfMaterials(StListeClass& list, StListeClass* materialList, double quantity) {
  return addValveBillOfMaterials(list, materialList, quantity, false, BomForm::Separator);
}

bool TwSystemTrenner::fillLabelAttribute(vxAttribute& attribute) {
  return FillBauteilLabelAttribute(*this, attribute, [this](vxAttribute& a) {
    if (FillKatalogArmaturLabel(armatur, a)) return true;
    if (IsLabelKey(a, L"VX_PW_PRESSURE_DIFFERENCE", L"DP")) {
      SetLabelReal(a, m_druckverlust.getGesamtDruckverlust(), 19001, 0);
    } else if (IsLabelKey(a, L"VX_PW_PRESSURE_DIFFERENCE_MAX", L"DPMAX")) {
      SetLabelReal(a, nominalPressureLoss, 19001, 0);
    } else if (IsLabelKey(a, L"VX_PW_FLOWRATE_MAX", L"VMAX")) {
      SetLabelReal(a, nominalFlow, 15002, 3);
      a.conversion = 15001;
    } else {
      return false;
    }
    return true;
  });
}

CLabelInfoArmaturList& TwSystemTrenner::getLabelElements() {
  static CLabelInfoArmaturList list;
  FillLabelTable(list, L"@Label-Element@Rohrtrenner", BT_SYSTEMTRENNER, {}, [](LabelInfoArmatur& t) {
    AddLabelRows(t.items, {{1, 34, L"VX_PW_FLOWRATE_MAX", L"@Label@Max. Durchfluss"},
                           {1, 4, L"VX_PW_PRESSURE_DIFFERENCE", L"@Label@Druckverlust"},
                           {0, 9, L"VX_PW_PRESSURE_DIFFERENCE_MAX", L"@Label@Max. Druckverlust"}});
    AddKatalogArmaturLabelItems(t.items);
  });
  return list;
}

INT_PTR TwSystemTrenner::showPropertiesDialog(CWnd* parent) {
  calculate();
  CSystemTrennerDlg dlg(this, parent);
  return RunBauteilDialog(
      *this, dlg,
      [&] {
        dlg.m_nominalLoss = nominalPressureLoss;
        dlg.m_nominalFlow = nominalFlow * 3600.0;
        dlg.m_auto = autoNominalFlow != 0 ? 1 : 0;
        dlg.m_shownDn = nominalDn;
        dlg.m_fest = nominalDn > 0 ? 1 : 0;
        dlg.m_armatur = armatur;
        dlg.m_designFlow = GetNetContainer() ? m_druckverlust.flow * 3600.0 : 0.0;
        dlg.m_pressureLoss = m_druckverlust.getGesamtDruckverlust();
      },
      [&] {
        nominalPressureLoss = static_cast<float>(dlg.m_nominalLoss);
        nominalDn = dlg.m_fest ? dlg.m_shownDn : 0;
        armatur = dlg.m_armatur;
        autoNominalFlow = dlg.m_auto ? 1 : 0;
        nominalFlow = static_cast<float>(dlg.m_nominalFlow / 3600.0);
      });
}

// The pressure reducer: calculate, records, element parameters, labels, the catalogue reducer
// (search for the preset pressure, checks after the sizing) and the property dialog's values.
#include "netmodel/TwDruckminderer.h"

#include <cmath>
#include <new>

#include <corebase/Units.h>
#include <corebase/vxAttribute.h>
#include <netcommon/UnitSettings.h>
#include <netframework/LabelInfo.h>
#include <netframework/UnitFactors.h>
#include <netframework/vxReportUtil.h>
#include <vdiparts/ArmaturContainer.h>

#include "ModuleText.h"
#include "netmodel/BauteilFamilies.h"
#include "netmodel/BauteilLabels.h"
#include "netmodel/DesignAttributes.h"
#include "netmodel/DruckmindererDlg.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetTeilstrecke.h"
#include "potablenet/NetChecks.h"
#include "sizing/Rounding.h"

using vxVDIArmaturen::vxArmaturDruckminderer;

namespace {
constexpr double kGreaterBy = 1e-10;  // Pa: an outlet pressure this much above the preset exceeds it

// Adds a report of the checks after the sizing (merged, for the installation being calculated).
void Report(TwDruckminderer& reducer, ReportKind kind, ReportLevel level, const wchar_t* title, const CString& text) {
  // Without a container the report is still made, with a null installation.
  vxNetContainer* container = GetNetContainer();
  ReportTo(kind, level, Translate(title), text,
           {.installation = container ? container->getCurrentAnlage() : nullptr,
            .section = reducer.getTeilstrecke(),
            .component = &reducer},
           true);
}

}  // namespace

TwDruckminderer::TwDruckminderer(const CString& id, int32_t typeCode) : TwBauteilFrame(id, typeCode) {
  armatur.clear();
}

vxNetBauteil* TwDruckminderer::create(const CString& id) { return new (std::nothrow) TwDruckminderer(id); }

// Takes the catalogue valve first, then the preset, then the reducer's own loss. lossMode selects
// one kind of loss: 0 stands for the zeta, other values for the fixed pressure loss, and the
// unused one stays at the 0 set here.
int32_t TwDruckminderer::calculate() {
  m_druckverlust.zeta = 0.0f;
  m_druckverlust.apparatusLoss1 = 0.0f;
  m_druckverlust.apparatusLoss2 = 0.0f;
  const TwArmaturContainer& container = TwArmaturContainer::instance();
  // Loading needs either a chosen local valve or a global model for reducers; otherwise the
  // reference in armatur is left as it is.
  if ((armatur.nId > 0 && armatur.nLokal == 1) || container.bHasGlobalArmaturenmodell(AT_DRUCKMINDERER)) loadArmatur();
  // Has to come after loadArmatur, which writes the pressure of the chosen setting to
  // outletPressure. With a preset of 350000 Pa and a setting of 4 bar, outletPressure is 400000
  // after loading and 350000 after this line.
  if (presetPressure > 0.0 && outletMode == 1) outletPressure = presetPressure;
  if (lossMode == 0)
    m_druckverlust.zeta = zetaValue;
  else
    m_druckverlust.apparatusLoss1 = pressureLoss;
  return 99;
}

void TwDruckminderer::prepareCalculation() {
  TwBauteilFrame::prepareCalculation();
  double bar = 0.0;
  // The design value is read in bar and stored in Pa, so 3.5 becomes 350000. It sets mode and both
  // pressures together, as calculate honours the preset in mode 1 only. Without an accepted value
  // the earlier settings stand.
  if (ReadDesignNumber(*this, kAttrOutlet, kVarOutlet, kMinOutletBar, kMaxOutletBar, bar) == DesignValue::kTaken) {
    outletMode = 1;
    presetPressure = outletPressure = bar * units::kPaPerBar;
  }
}

// Returns true even if no valve was found; whether one was found shows in container.getArmatur,
// which selectArmatur asks later.
bool TwDruckminderer::loadArmatur() {
  const TwArmaturContainer& container = TwArmaturContainer::instance();
  // A fixed nominal size goes before the pipe's DN. The same test is passed to the search, which
  // thus learns whether the size is fixed.
  armatur.nDN = nominalDn > 0 ? nominalDn : m_dimension.DN;
  // The DN is set again after a drop, so the search below starts with the intended size. nId and
  // nLokal are tested after this step and therefore reflect its outcome.
  if (armatur.nLokal == 1 && container.dropUnknown(armatur)) armatur.nDN = nominalDn > 0 ? nominalDn : m_dimension.DN;
  // The search gets the preset in bar with two decimals and the flow in l/h: 351234 Pa become 3.51
  // bar, and 0.0005 m³/s become 1800 l/h. A preset of 0 is passed on as 0.
  const double p = RoundToDecimals(presetPressure / units::kPaPerBar, 2);
  const double Q = static_cast<float>(getDesignFlow() * units::kLitresPerHourPerCubicMetrePerSecond);
  if (armatur.nId > 0 && armatur.nLokal == 1)
    container.findLocalDM(p, Q, armatur, nominalDn > 0);
  else
    container.findGlobalDM(p, Q, armatur, nominalDn > 0);
  // The cast gives null for a missing valve or another valve type. Then, as with a setting that
  // has no positive pressure, outletPressure keeps its value.
  if (const auto* valve = dynamic_cast<const vxArmaturDruckminderer*>(container.getArmatur(armatur))) {
    const double bar = valve->getdP_bar(armatur.nEinstellung);
    if (bar > 0.0) outletPressure = bar * units::kPaPerBar;
  }
  return true;
}

// Chooses nothing itself: it checks the valve and setting that loadArmatur left in armatur and
// reports problems, so loading has to come first.
void TwDruckminderer::selectArmatur() {
  const TwArmaturContainer& container = TwArmaturContainer::instance();
  const vxVDIArmaturen::vxArmatur* valve = container.getArmatur(armatur);
  if (!valve) {
    // The missing valve is reported only if the container counts reducers at all; with none there,
    // the method ends quietly.
    if (container.getCountOf(AT_DRUCKMINDERER, false) > 0)
      Report(*this, kReportWarning, kLevelFourth, L"Ungeeignete Ventilauswahl",
             Translate(L"Es konnte keine passende Armatur gefunden werden.") + L"\n" +
                 Translate(L"Es müssen ggf. weitere geeignete Armaturen in der Vorauswahl hinzufügt werden."));
    return;
  }
  CheckArmaturGrenzwerte(this, getTeilstrecke(), valve);
  const auto* reducer = dynamic_cast<const vxArmaturDruckminderer*>(valve);
  // A faulty curve does not end the checks; the setting is examined as well, so one run can report
  // both.
  if (reducer && reducer->checkDruckkurve() < 0)
    Report(*this, kReportError, kLevelSecond, L"Fehlerhafte Druckkurve Druckminderer",
           Translate(L"Die Ausgangsdruckkurve des Druckminderers ist fehlerhaft."));
  const double bar = reducer ? reducer->getdP_bar(armatur.nEinstellung) : 0.0;
  // A valve that is not a reducer has bar 0 and is caught here too. The negated comparison also
  // covers NaN. The return keeps an unusable setting out of the comparison with the preset.
  if (armatur.nEinstellung < 0 || !(bar > 0.0)) {
    Report(*this, kReportError, kLevelSecond, L"Ungeeignete Ventilauswahl",
           Translate(L"Es konnte keine passende Einstellung des Druckminderers gefunden werden!"));
    return;
  }
  // A preset above 0 against the outlet pressure of the chosen setting.
  const double chosen = bar * units::kPaPerBar;
  // Just an excess counts. With a preset of 350000 Pa, a chosen 400000 Pa is reported, while
  // 300000 Pa is not. The tiny margin keeps rounding in the bar conversion from raising the
  // report.
  if (presetPressure > 0.0 && chosen - presetPressure > kGreaterBy) {
    CString text;
    text.Format(Translate(L"Die angegebene Druckvorgabe von %s %s kann von der gewählten Armatur nicht erzeugt "
                          L"werden. Eingestellter Ausgangsdruck %s %s."),
                static_cast<const wchar_t*>(vxUnits::base2TargetString(presetPressure, usVersorgungsDruck_Pa())),
                static_cast<const wchar_t*>(vxUnits::getUnitLabel(usVersorgungsDruck_Pa())),
                static_cast<const wchar_t*>(vxUnits::base2TargetString(chosen, usVersorgungsDruck_Pa())),
                static_cast<const wchar_t*>(vxUnits::getUnitLabel(usVersorgungsDruck_Pa())));
    Report(*this, kReportWarning, kLevelSecond, L"Geforderte Druckvorgabe nicht erreichbar", text);
  }
}

// The pointer is untyped, so the caller must pass an ARMATUR; the type test can only reject a
// selection for another kind of valve. A rejected selection leaves the current one in place, an
// accepted one is copied.
bool TwDruckminderer::takeArmaturSelection(void* selection) {
  const auto* ref = static_cast<const ARMATUR*>(selection);
  if (!ref || ref->nTyp != AT_DRUCKMINDERER) return false;
  armatur = *ref;
  return true;
}

// Leaves presetPressure alone. While a preset above 0 exists, the next calculate puts it back over
// the pressure given here.
void TwDruckminderer::setOutletPressure(double pressure) {
  outletMode = 1;
  outletPressure = pressure;
}

float TwDruckminderer::getPresetOrOutletPressure() const {
  return static_cast<float>(presetPressure > 0.0 ? presetPressure : outletPressure);
}

// ---- records

bool TwDruckminderer::readXData(vxDbXDataFiler& filer) {
  if (!vxNetBauteil::readXData(filer)) return false;
  // For the material filer the record consists of just the two catalogue numbers, matching
  // writeBauteilXData. The return is needed because the reducer's own values do not follow there.
  if (filer.filerType() == Vexaro::ftMaterial) {
    int32_t id = 0, local = 0;
    // Both numbers are read into locals first, so an incomplete pair does not change armatur.
    if (filer.readInt32(id) && filer.readInt32(local)) {
      armatur.nId = id;
      armatur.nLokal = local;
    }
    return true;
  }
  BauteilValueReader own(filer);
  // Read by position; the order has to match the one in writeBauteilXData.
  own(zetaValue)(pressureLoss)(lossMode)(outletMode)(outletPressure)(nominalDn)(presetPressure);
  return true;
}

bool TwDruckminderer::writeBauteilXData(vxDbXDataFiler& filer) {
  if (!vxNetBauteil::writeBauteilXData(filer)) return false;
  if (filer.filerType() == Vexaro::ftMaterial) {
    filer.writeInt32(armatur.nId);
    filer.writeInt32(armatur.nLokal);
    return filer.status();
  }
  BauteilValueWriter own(filer);
  // A writer that is not active counts as success, with none of the reducer's own values written.
  if (!own.active()) return true;
  return own(zetaValue)(pressureLoss)(lossMode)(outletMode)(outletPressure)(nominalDn)(presetPressure).ok();
}

bool TwDruckminderer::readLegacyXData() {
  LegacyBlock block;
  // The minimum of 16 covers the four values of 4 bytes each read below, so a shorter block is
  // refused before a member changes. Outlet mode and pressures are not part of this record and
  // keep their values.
  if (!block.load(getLegacyData()) || block.size() < 16) return false;
  zetaValue = block.floatAt(0);
  pressureLoss = block.floatAt(1);
  lossMode = block.int32At(2);
  nominalDn = block.int32At(3);
  return true;
}

bool TwDruckminderer::readParameterValues() {
  // The locals start with the members' values, so writing them back without a test is harmless for
  // a value that was not read. Zeta is offered in loss mode 0 and the outlet pressure in outlet
  // mode 1, while the pressure loss is offered in both modes.
  double z = zetaValue, outlet = outletPressure, loss = pressureLoss;
  const bool taken =
      ReadParameterValues(getId(), {{L"VX_PW_ZETA", 22003, lossMode == 0 ? &z : nullptr},
                                    {L"VX_PW_PRESSURE_CONTROLER", 19001, outletMode == 1 ? &outlet : nullptr},
                                    {L"VX_PW_PRESSURE_DIFFERENCE", 19001, &loss}});
  zetaValue = static_cast<float>(z);
  outletPressure = outlet;
  pressureLoss = static_cast<float>(loss);
  return taken;
}

bool TwDruckminderer::setTecData(vxNetTecData* tecData) {
  TwBauteilFrame::setTecData(tecData);
  // The defaults are set before the tags are read, so a record without a positive #DPP ends in
  // zeta mode with the default zeta.
  zetaValue = kZetaDefault;
  pressureLoss = 0.0f;
  lossMode = 0;
  armatur.clear();
  // A record's pressure loss (#DPP, mbar) is the reducer's own loss instead of its zeta.
  for (TecTagWalker tag(tecData); tag.next();)
    if (tag.is(L"#DPP") && tag.value(TecTagWalker::kMbar) > 0.0) {
      // Storing the loss and switching the mode belong together, since calculate ignores
      // pressureLoss in mode 0. If the tag occurs more than once, the last positive value stays.
      pressureLoss = static_cast<float>(tag.value(TecTagWalker::kMbar));
      lossMode = 1;
    }
  return true;
}

void TwDruckminderer::setDefaults() {
  TwBauteilFrame::setDefaults();
  zetaValue = kZetaDefault;
  pressureLoss = 0.0f;
  // Zero means zeta as the loss source, no fixed size and no outlet pressure of its own.
  lossMode = nominalDn = outletMode = 0;
  outletPressure = presetPressure = 0.0;
  setDiameterChange(true);
  armatur.clear();
}

int32_t TwDruckminderer::getDimensionText(CString& text) const {
  // The size of the catalogue valve goes before that of the frame, as the two can differ.
  if (const vxVDIArmaturen::vxArmatur* valve = TwArmaturContainer::instance().getArmatur(armatur))
    return FormatDimensionText(valve->getDN(), text);
  return TwBauteilFrame::getDimensionText(text);
}

// ---- labels

CString TwDruckminderer::getLabelElementKey() const { return L"VX_PW_PRESSURE_CONTROLLER"; }

bool TwDruckminderer::fillLabelAttribute(vxAttribute& attribute) {
  return FillBauteilLabelAttribute(*this, attribute, [this](vxAttribute& a) {
    const TwArmaturContainer& container = TwArmaturContainer::instance();
    if (IsLabelKey(a, L"VX_PW_ELEMENT_MANUFACTURER_NAME", L"HER")) {
      a.setText(container.getManufacturer(armatur));
    } else if (IsLabelKey(a, L"VX_PW_ELEMENT_TYPE_NAME", L"TYP")) {
      a.setText(container.getModelType(armatur));
    } else if (IsLabelKey(a, L"VX_PW_ELEMENT_MODEL_NAME", L"AUSF")) {
      a.setText(container.getAusfuehrung(armatur));
    } else if (IsLabelKey(a, L"VX_PW_ELEMENT_ARTICLE_NUMBER")) {
      a.setText(container.getArtikelNr(armatur));
    } else if (IsLabelKey(a, L"VX_PW_ZETA", L"ZETA")) {
      // With a catalogue valve or a fixed pressure loss the label gets 0, because the zeta does
      // not describe the reducer then. Otherwise it shows the calculated zeta, so it follows
      // calculate and not a later change of zetaValue.
      const bool catalogue = armatur.nId > 0 && armatur.nDN > 0;
      SetLabelReal(a, lossMode == 0 && !catalogue ? m_druckverlust.zeta : 0.0, 22003, 2);
    } else if (IsLabelKey(a, L"VX_PW_PRESSURE_DIFFERENCE", L"DP")) {
      const vxNetTeilstrecke* section = getTeilstrecke();
      // The pressure surplus at the section's outlet is added to the reducer's own loss. Without a
      // section the label gets 0, even if a loss has been calculated.
      SetLabelReal(a, section ? m_druckverlust.getGesamtDruckverlust() + section->getOutletPressureSurplus() : 0.0,
                   19001, 0);
    } else if (IsLabelKey(a, L"VX_PW_PRESSURE_CONTROLER", L"AD")) {
      SetLabelReal(a, outletPressure, 19001, 0);
    } else if (IsLabelKey(a, L"VX_PW_ELEMENT_DN", L"DN")) {
      CString text;
      SetLabelInteger(a, getDimensionText(text));
    } else {
      return false;
    }
    return true;
  });
}

CLabelInfoArmaturList& TwDruckminderer::getLabelElements() {
  // One table serves the instances; its keys are the ones the lambda in fillLabelAttribute
  // answers, so a new row needs a branch there.
  static CLabelInfoArmaturList list;
  FillLabelTable(list, L"@Label-Element@Druckminderer", BT_DRUCKMINDERER, {},
                 {{1, 56, L"VX_PW_ELEMENT_DN", L"@Label@Nennweite"},
                  {0, 12, L"VX_PW_PRESSURE_CONTROLER", L"@Label@Ausgangsdruck"},
                  {0, 4, L"VX_PW_PRESSURE_DIFFERENCE", L"@Label@Druckverlust"},
                  {0, 16, L"VX_PW_ZETA", L"@Label@Zeta-Wert"},
                  {0, 0, L"VX_PW_ELEMENT_MANUFACTURER_NAME", L"@Label@Hersteller"},
                  {0, 0, L"VX_PW_ELEMENT_TYPE_NAME", L"@Label@Modell"},
                  {0, 0, L"VX_PW_ELEMENT_MODEL_NAME", L"@Label@Ausführung"},
                  {0, 0, L"VX_PW_ELEMENT_ARTICLE_NUMBER", L"@Label@Artikelnummer"}});
  return list;
}

// ---- dialog

INT_PTR TwDruckminderer::showPropertiesDialog(CWnd* parent) {
  // Brings the catalogue reference and the outlet pressure up to date before they are copied to
  // the dialog.
  calculate();
  CDruckmindererDlg dlg(this, parent);
  const vxNetTeilstrecke* section = getTeilstrecke();
  return RunBauteilDialog(
      *this, dlg,
      [&] {
        dlg.m_lossMode = lossMode;
        dlg.m_pressureLoss = pressureLoss;
        dlg.m_zeta = zetaValue;
        dlg.m_outletMode = outletMode;
        // The dialog works in m³/h: 0.0005 m³/s are shown as 1.8.
        dlg.m_flow = getDesignFlow() * 3600.0;
        dlg.m_dn = nominalDn;
        dlg.m_fest = nominalDn > 0;
        dlg.m_armatur = armatur;
        dlg.m_preset = getPresetOrOutletPressure();
        dlg.m_sectionOutletPressure = section ? section->getOutletPressure() : 0.0;
        // Outside mode 1 the dialog shows the section's pressure instead of the stored one.
        dlg.m_outletPressure = outletMode == 1 ? outletPressure : dlg.m_sectionOutletPressure;
      },
      [&] {
        pressureLoss = static_cast<float>(dlg.m_pressureLoss);
        zetaValue = static_cast<float>(dlg.m_zeta);
        // Reduces the dialog's choice to 0 or 1, the two values used elsewhere in this class.
        lossMode = dlg.m_lossMode != 0 ? 1 : 0;
        armatur = dlg.m_armatur;
        // A cleared flag stores 0, so loadArmatur goes back to the pipe's DN.
        nominalDn = dlg.m_fest ? dlg.m_dn : 0;
        outletMode = dlg.m_outletMode;
        // Outside mode 1 the field holds the section's pressure, which must not be stored as the
        // reducer's own.
        if (outletMode == 1) outletPressure = dlg.m_outletPressure;
        presetPressure = dlg.m_preset;
      });
}

// The filter: technical data, its loss from the size variants' kvs or from nominal flow and
// nominal loss, the check against the nominal maximum under SP 30.13330.2016, records and labels.
#include "netmodel/TwFilter.h"

#include <cmath>
#include <new>

#include <corebase/StringFormat.h>
#include <corebase/Units.h>
#include <netcommon/UnitSettings.h>
#include <netframework/LabelInfo.h>
#include <netframework/UnitFactors.h>
#include <netframework/vxNetTecManager.h>

#include "ModuleText.h"
#include "corebase/vxAttribute.h"
#include "netmodel/BauteilFamilies.h"
#include "netmodel/BauteilLabels.h"
#include "netmodel/FilterDlg.h"
#include "netmodel/FittingServices.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetTeilstrecke.h"
#include "potablenet/Standards.h"
#include "sizing/PartialFlux.h"

namespace {
constexpr double kLimitOtherStandards = 200.0;  // hPa, the size variant's loss at the design flow
constexpr double kRedefinitionLoss = 30000.0;   // Pa, above it a filter of larger capacity is asked for
constexpr double kNominalLossSp = 12500.0;      // Pa, the default under SP 30.13330.2016
constexpr double kNominalLossOther = 20000.0;   // Pa
constexpr double kNoSection = 50000.0;          // Pa, the nominal maximum without a section
// The bound is inclusive: DN 50 still counts as small, DN 65 does not.
constexpr int kSmallSectionDn = 50;

bool IsSp30() { return GetCalculationStandard() == kStdSnip; }
}  // namespace

// The default loss is taken from the calculation standard in force at construction. A later change
// of standard does not touch the field until setDefaults, setTecData or the automatic branch of
// calculate writes it again.
TwFilter::TwFilter(const CString& id, int32_t typeCode) : TwKatalogArmatur(id, typeCode, AT_KEIN) {
  nominalPressureLoss = static_cast<float>(getDefaultNominalPressureLoss());
}

// A failed allocation gives null instead of an exception, so the caller has to test the result.
vxNetBauteil* TwFilter::create(const CString& id) { return new (std::nothrow) TwFilter(id); }

CString TwFilter::getLabelElementKey() const { return L"VX_PW_FILTER"; }

double TwFilter::getDefaultNominalPressureLoss() { return IsSp30() ? kNominalLossSp : kNominalLossOther; }

// Returns the nominal maximum in Pa for the section's DN and use. With fire-fighting flow, DN 50
// gives 50000 and DN 65 gives 25000; without it the same sizes give 25000 and 12500.
double TwFilter::getNormMaxPressureLoss() const {
  const vxNetTeilstrecke* section = getTeilstrecke();
  if (!section) return kNoSection;
  const bool fireFighting = section->getPartialFlows().getLoeschwasserFlow() > 0.0;
  const bool small = section->getDimension().DN <= kSmallSectionDn;
  if (fireFighting) return small ? 50000.0 : 25000.0;
  return small ? 25000.0 : 12500.0;
}

// ---- technical data and records

bool TwFilter::setTecData(vxNetTecData* tecData) {
  // The fields are reset before the tags are read, so a data set without a #DPM tag ends up with
  // the standard's default and not with the loss of the data set before it.
  nominalDn = 0;
  kvEntry = 0;
  nominalPressureLoss = static_cast<float>(getDefaultNominalPressureLoss());
  autoNominalFlow = 1;
  nominalFlow = 0.0f;
  readTecArmatur(
      tecData,
      [this](const TecTagWalker& tag) {
        // False hands the tag on to the shared reader; true keeps the shared reader from looking
        // at it.
        if (!tag.is(L"#DPM")) return false;
        nominalPressureLoss = static_cast<float>(tag.value(TecTagWalker::kMbar));
        return true;
      },
      true);
  return true;
}

// The base clears the size variants and the entered DN. Only the filter's own fields are left to
// do here, and with autoNominalFlow at 1 the next calculate works from the default nominal loss.
void TwFilter::setDefaults() {
  TwKatalogArmatur::setDefaults();
  nominalPressureLoss = static_cast<float>(getDefaultNominalPressureLoss());
  nominalFlow = 0.0f;
  autoNominalFlow = 1;
  kvEntry = 0;
  m_diameterChange = false;
}

bool TwFilter::readXData(vxDbXDataFiler& filer) {
  if (!TwKatalogArmatur::readXData(filer)) return false;
  BauteilValueReader own(filer);
  // The values have no names in the record, so this sequence has to stay the same as the one in
  // writeBauteilXData. The base's part comes first in both.
  own(nominalPressureLoss)(nominalFlow)(nominalDn)(autoNominalFlow)(kvEntry);
  return true;
}

bool TwFilter::writeBauteilXData(vxDbXDataFiler& filer) {
  if (!TwKatalogArmatur::writeBauteilXData(filer)) return false;
  BauteilValueWriter own(filer);
  return own(nominalPressureLoss)(nominalFlow)(nominalDn)(autoNominalFlow)(kvEntry).ok();
}

// The old block holds four values in the order loss, flow, DN, automatic flag. It has no kvEntry,
// so that field keeps its value.
bool TwFilter::readLegacyXData() {
  LegacyBlock block;
  if (!block.load(getLegacyData())) return false;
  nominalPressureLoss = block.floatAt(0);
  nominalFlow = block.floatAt(1);
  nominalDn = block.int32At(2);
  autoNominalFlow = block.int32At(3);
  return true;
}

bool TwFilter::readParameterValues() {
  // The parameter reader works on doubles while the fields are floats. The locals start with the
  // present values, so an entry that is not written comes back unchanged.
  double flow = nominalFlow, loss = nominalPressureLoss;
  const bool taken = ReadParameterValues(
      getId(), {{L"VX_PW_FLOWRATE_MAX", 15002, &flow}, {L"VX_PW_PRESSURE_DIFFERENCE_MAX", 19001, &loss}});
  nominalFlow = static_cast<float>(flow);
  nominalPressureLoss = static_cast<float>(loss);
  return taken;
}

// ---- size variants and dimension

CArmatur* TwFilter::findTecVariant(int dn) const {
  // findVariant expects hPa. Under SP 30.13330.2016 the section's limit is converted, so 12500 Pa
  // becomes 125 hPa; otherwise the fixed 200 hPa applies.
  const double limit = IsSp30() ? getNormMaxPressureLoss() * units::kHpaPerPa : kLimitOtherStandards;
  // The flow goes over in m³/h: 0.001 m³/s becomes 3.6. As the larger connection DN is the lower
  // bound, no variant is found before a connection has its DN.
  return findVariant(dn, getLargerConnectionDn(), limit, m_druckverlust.flow * units::kSecondsPerHour);
}

int32_t TwFilter::getDimensionText(CString& text) const {
  if (tecArmatur.getCount() == 0) return TwKatalogArmatur::getDimensionText(text);
  // With size variants the text stays empty on purpose of the return value: the DN is handed back
  // as a number, and getDisplayName then has nothing to append to the name.
  text.Empty();
  const CArmatur* variant = findTecVariant(nominalDn);
  return variant ? variant->m_nDN : 0;
}

// ---- calculation

int32_t TwFilter::calculate() {
  const float q = static_cast<float>(m_druckverlust.flow);
  // The losses are cleared first because several paths below set none: no variant found, a variant
  // without kvs, or a manual nominal flow of 0. Those paths end with a loss of 0 and not with that
  // of the previous run.
  m_druckverlust.apparatusLoss1 = 0.0f;
  m_druckverlust.apparatusLoss2 = 0.0f;
  m_druckverlust.zetaLoss = 0.0f;
  // Size variants take precedence. The nominal flow and nominal loss count only when the technical
  // data has no variants.
  if (tecArmatur.getCount() > 0) {
    if (const CArmatur* variant = findTecVariant(nominalDn)) {
      // The design flow replaces the nominal flow, so the label and the dialog show the flow the
      // variant was calculated with.
      nominalFlow = q;
      const double qh = units::kSecondsPerHour * q;
      // The loss is (Q/kvs)² bar, and fabs keeps the sign of the flow. 3.6 m³/h through a kvs of
      // 7.2 gives 0.25 bar, that is 25000 Pa. A kvs of 0 would divide by zero and is left out.
      if (variant->m_dKvs > 0.0)
        m_druckverlust.apparatusLoss2 =
            static_cast<float>(std::fabs(qh) * qh * units::kPaPerBar / (variant->m_dKvs * variant->m_dKvs));
      // The warning is for a size that was entered or for the last variant, where the search has
      // no further size to offer. With 3.6 m³/h and a kvs of 6.0 the loss is 36000 Pa, which is
      // above 30000 and is reported.
      if ((nominalDn > 0 || isLastVariant(variant)) && m_druckverlust.apparatusLoss2 > kRedefinitionLoss) {
        const auto kvs = [](const CArmatur* v) {
          return vxUnits::base2TargetString(v ? v->m_dKvs : 0.0, usDurchflusskoeffizient_m3h());
        };
        CString text;
        text.Format(Translate(L"Dieser Filter (Qs = %s %s) sollte aufgrund des Leistungsbereichs (%s ... %s %s) in "
                              L"einen Filter mit größerer Leistung umdefiniert werden."),
                    vxUnits::base2TargetString(qh, usVolumenStrom_m3h2()).GetString(),
                    vxUnits::getUnitLabel(usVolumenStrom_m3h2()).GetString(),
                    kvs(tecArmatur.firstVariant()).GetString(), kvs(tecArmatur.lastVariant()).GetString(),
                    vxUnits::getUnitLabel(usDurchflusskoeffizient_m3h()).GetString());
        addValveReport(kReportWarning, kLevelFifth, Translate(L"Umdefinierung Filter"), text, true);
      }
    }
  } else if (autoNominalFlow == 1) {
    // In automatic mode the full nominal loss is charged whatever the flow is, and an earlier
    // value of nominalPressureLoss is overwritten. Under SP 30.13330.2016 the loss then equals the
    // limit, so the strict comparison below stays quiet.
    nominalPressureLoss = static_cast<float>(IsSp30() ? getNormMaxPressureLoss() : kNominalLossOther);
    m_druckverlust.apparatusLoss1 = nominalPressureLoss;
    nominalFlow = q;
  } else if (nominalFlow > 0.0f) {
    // The loss grows with the square of the flow: half the nominal flow with a nominal loss of
    // 20000 Pa gives 5000 Pa. The condition above keeps a nominal flow of 0 out of the division.
    const float ratio = q / nominalFlow;
    m_druckverlust.apparatusLoss1 = ratio * ratio * nominalPressureLoss;
  }
  if (IsSp30()) {
    // Size variants put their loss into apparatus loss 2: the whole apparatus loss is compared.
    const double loss = static_cast<double>(m_druckverlust.apparatusLoss1) + m_druckverlust.apparatusLoss2;
    // The limit depends on the section's DN and fire-fighting flow, so it is fetched anew in each
    // calculation.
    const double limit = getNormMaxPressureLoss();
    if (loss > limit) {
      const vxUnitSetting* unit = usDruckVerlust_Pa();
      const CString label = vxUnits::getUnitLabel(unit);
      // The text's placeholders begin at 2: the first argument is not shown.
      const CString text = FormatText(Translate(L"Filter überschreitet maximalen Norm-Druckverlust von 2!%s 3!%s wird "
                                                L"um 4!%s 5!%s überschritten."),
                                      getDisplayName(), vxUnits::base2TargetString(limit, unit), label,
                                      vxUnits::base2TargetString(loss - limit, unit), label);
      addValveReport(kReportWarning, kLevelFifth, Translate(L"Überschreitung maximaler Filterdruckverlust"), text,
                     true);
    }
  }
  // The result is the same on each path; an exceeded limit shows up as a report and not in the
  // return value.
  return 99;
}

// ---- labels

bool TwFilter::fillLabelAttribute(vxAttribute& attribute) {
  return FillBauteilLabelAttribute(*this, attribute, [this](vxAttribute& a) {
    if (IsLabelKey(a, L"VX_PW_PRESSURE_DIFFERENCE", L"DP")) {
      // This is the total loss of the component in the present calculation, while the MAX key
      // below gives the nominal loss.
      SetLabelReal(a, m_druckverlust.getGesamtDruckverlust(), 19001, 0);
    } else if (IsLabelKey(a, L"VX_PW_PRESSURE_DIFFERENCE_MAX", L"DPMAX")) {
      SetLabelReal(a, nominalPressureLoss, 19001, 0);
    } else if (IsLabelKey(a, L"VX_PW_FLOWRATE_MAX", L"VMAX")) {
      SetLabelReal(a, nominalFlow, 15002, 2);
    } else if (IsLabelKey(a, L"VX_PW_ELEMENT_DN", L"DN")) {
      // The text is only needed for the call. The label takes the returned DN, which is also given
      // when the text is empty.
      CString text;
      SetLabelInteger(a, getDimensionText(text));
    } else {
      // An unknown key is answered with false, so that it does not count as filled.
      return false;
    }
    return true;
  });
}

CLabelInfoArmaturList& TwFilter::getLabelElements() {
  // The list is static because a reference to it is returned. The table is filled in on each call,
  // into the same object.
  static CLabelInfoArmaturList list;
  FillLabelTable(list, L"@Label-Element@Filter", BT_FILTER, {},
                 {{1, 56, L"VX_PW_ELEMENT_DN", L"@Label@Nennweite"},
                  {1, 4, L"VX_PW_PRESSURE_DIFFERENCE", L"@Label@Druckverlust"},
                  {0, 9, L"VX_PW_PRESSURE_DIFFERENCE_MAX", L"@Label@Max. Druckverlust"},
                  {0, 34, L"VX_PW_FLOWRATE_MAX", L"@Label@Max. Durchfluss"}});
  return list;
}

// ---- material

void TwFilter::determineMaterial(int) { determineValveMaterial(); }

bool TwFilter::addBillOfMaterials(StListeClass& list, StListeClass* materialList, double quantity) {
  // The last argument switches off the catalogue valve's material, so the lines come from the
  // article sets or the generic line.
  return addValveBillOfMaterials(list, materialList, quantity, false);
}

// ---- dialog

INT_PTR TwFilter::showPropertiesDialog(CWnd* parent) {
  // The calculation runs before the fields are copied, since it may rewrite the nominal flow and
  // nominal loss that the dialog shows. It can also add reports.
  calculate();
  CFilterDlg dlg(this, parent);
  return RunBauteilDialog(
      *this, dlg,
      [&] {
        dlg.m_nominalPressureLoss = nominalPressureLoss;
        // The dialog works in m³/h and the component in m³/s; the second function divides by the
        // same factor on the way back.
        dlg.m_nominalFlow = nominalFlow * units::kSecondsPerHour;
        dlg.m_shownDn = nominalDn;
        dlg.m_autoNominalFlow = autoNominalFlow;
        dlg.m_kvEntry = kvEntry;
        // Without a network container the design flow is shown as 0.
        dlg.m_flow = GetNetContainer() ? m_druckverlust.flow * units::kSecondsPerHour : 0.0;
      },
      [&] {
        nominalPressureLoss = static_cast<float>(dlg.m_nominalPressureLoss);
        nominalDn = dlg.m_shownDn;
        autoNominalFlow = dlg.m_autoNominalFlow;
        kvEntry = dlg.m_kvEntry;
        nominalFlow = static_cast<float>(dlg.m_nominalFlow / units::kSecondsPerHour);
      });
}

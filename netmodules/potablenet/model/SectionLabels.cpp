// The label values of a pipe section: its label-element table, the value of
// each key and the section's label references.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include <PipeTab/DimTab.h>
#include <corebase/StringFormat.h>
#include <corebase/Translation.h>
#include <corebase/vxAttribute.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netframework/LabelInfo.h>
#include <netframework/NetModule.h>
#include <netframework/model/NetLabel.h>

#include "ModuleText.h"
#include "demand/SnipPeakFlow.h"
#include "netmodel/BauteilLabels.h"
#include "netmodel/TwBauteile.h"
#include "netmodel/vxNetTeilstrecke.h"
#include "potablenet/C1988Config.h"
#include "potablenet/UsageUnitSums.h"
#include "potablenet/Standards.h"
#include "sizing/PartialFlux.h"

namespace {

void AddRows(LabelInfoArmatur& table, std::initializer_list<LabelRow> rows) { AddLabelRows(table.items, rows); }

void BuildSectionTable(CLabelInfoArmaturList& list, int standard) {
  LabelInfoArmatur& t = *list.addNew();
  t.caption = Translate(L"@Label-Element@Teilstrecke");
  t.classType = 1;
  AddRows(t, {{1, 0, L"VX_PW_LEG_TYPE_NAME", L"@Label@Leitungstyp"},
              {0, 0, L"VX_PW_FLUID_NAME", L"@Label@Bezeichnung des Mediums"},
              {1, 54, L"VX_PW_LEG_NUMBER", L"@Label@Teilstrecken-Nummer"},
              {1, 56, L"VX_PW_LEG_DN", L"@Label@Nennweite"},
              {1, 27, L"VX_PW_LEG_LENGTH", L"@Label@Länge"},
              {0, 29, L"VX_PW_LEG_HEIGHT", L"@Label@Höhe"},
              {0, 69, L"VX_PW_SURROUNDING_STOREYNAME", L"@Label Umgebungsdef@Geschossbezeichnung"},
              {0, 68, L"VX_PW_SURROUNDING_ROOMNAME", L"@Label Umgebungsdef@Raumbezeichnung"},
              {0, 70, L"VX_PW_SURROUNDING_PIPERUNNAME", L"@Label Umgebungsdef@Strangbezeichnung"}});
  if (standard == kStdSnip)
    AddRows(t, {{1, 60, L"VX_PW_NMBR_WATER_CONSUMERS", L"@Label@Anzahl Personen"},
                {1, 61, L"VX_PW_NMBR_TAPPING_POINTS", L"@Label@Anzahl Entnahmestellen"},
                {1, 62, L"VX_PW_COEFF_ALPHA", L"@Label@Koeffizient Alpha"},
                {1, 63, L"VX_PW_COEFF_PROBABILITY", L"@Label@Koeffizient Probabilität"}});
  if (standard == kStdVewin)
    AddRows(t, {{1, 2, L"VX_PW_LEG_TAPPING_UNIT", L"@Label@Zapfeinheit"},
                {1, 3, L"VX_PW_LEG_FLUSHING_UNIT", L"@Label@Spüleinheit"}});
  if (standard == kStdSvgwW3) AddRows(t, {{1, 1, L"VX_PW_LOADING_UNIT", L"@Label@LU (Belastungswert)"}});
  AddRows(t, {{0, 37, L"VX_PW_FLOWRATE_SUM_PWC", L"@Label@Summendurchfluss (PWC)"},
              {0, 38, L"VX_PW_FLOWRATE_SUM_PWH", L"@Label@Summendurchfluss (PWH)"},
              {0, 36, L"VX_PW_FLOWRATE_SUM", L"@Label@Summendurchfluss"},
              {0, 40, L"VX_PW_FLOWRATE_PWC_CONTINUOUS", L"@Label@Dauerdurchfluss (PWC)"},
              {0, 41, L"VX_PW_FLOWRATE_PWH_CONTINUOUS", L"@Label@Dauerdurchfluss (PWH)"},
              {0, 39, L"VX_PW_FLOWRATE_CONTINUOUS", L"@Label@Dauerdurchfluss"},
              {0, 42, L"VX_PW_FLOWRATE_FIREPROTECT", L"@Label@Durchfluss Löschwasser"},
              {0, 34, L"VX_PW_FLOWRATE_PEAK", L"@Label@Spitzendurchfluss"},
              {1, 35, L"VX_PW_FLOWRATE_PEAK_CONTINUOUS", L"@Label@Spitzen- und Dauerdurchfluss"},
              {0, 15, L"VX_PW_VELOCITY", L"@Label@Fließgeschwindigkeit"},
              {0, 46, L"VX_PW_FLUID_VOLUME", L"@Label@Fluidvolumen"},
              {0, 14, L"VX_PW_PRESSURE_GRADIENT", L"@Label@R-Wert"},
              {0, 5, L"VX_PW_PRESSURE_DIFFERENCE_PIPE", L"@Label@Druckverluste aus Rohrreibung"},
              {0, 8, L"VX_PW_PRESSURE_DIFFERENCE_ZETA", L"@Label@Druckverluste durch Einzelwiderstände"},
              {0, 7, L"VX_PW_PRESSURE_DIFFERENCE_VALVE", L"@Label@Druckverluste in Apparaten"},
              {0, 6, L"VX_PW_PRESSURE_DIFFERENCE_TOTAL", L"@Label@Gesamtdruckverlust"},
              {0, 52, L"VX_PW_LEG_DIAMETER_OUTER", L"@Label@Außendurchmesser"},
              {0, 51, L"VX_PW_LEG_DIAMETER_INNER", L"@Label@Innendurchmesser"},
              {0, 0, L"VX_PW_MATERIAL_DIMENSION_NAME", L"@Label@Material + Dimension"},
              {0, 0, L"VX_PW_DIMENSION_NAME", L"@Label@Dimensionsbezeichnung"},
              {0, 0, L"VX_PW_INSULATION_NAME", L"@Label@Iso-Material"},
              {0, 0, L"VX_PW_MATERIAL_DIMENSION_INSULATION_NAME", L"@Label@Material + Dimension + Iso-Material"},
              {0, 16, L"VX_PW_ZETA", L"@Label@Zeta-Wert"},
              {0, 48, L"VX_PW_CIRC_TEMPERATURE_IN", L"@Label@Eintrittstemperatur"},
              {0, 49, L"VX_PW_CIRC_TEMPERATURE_OUT", L"@Label@Austrittstemperatur"},
              {0, 50, L"VX_PW_CIRC_KV_VALUE", L"@Label@Kv-Wert"},
              {0, 4, L"VX_PW_CIRC_PRESSURE_DIFFERENCE_THROTTLEVALVE", L"@Label@Druckverlust durch Regulierventile"},
              {0, 44, L"VX_PW_MASSFLOWRATE_PWH_C", L"@Label@Massenstrom (Zirkulation)"},
              {0, 59, L"VX_PW_PIPE_HEATLOSS", L"@Label@Wärmestrom Rohr"},
              {0, 59, L"VX_PW_PIPE_HEATLOSS_TD", L"@Label@Wärmestrom Rohr bei thermischer Desinfektion"},
              {0, 59, L"VX_PW_LEG_HEATLOSS", L"@Label@Wärmestrom Teilstrecke"},
              {0, 59, L"VX_PW_LEG_HEATLOSS_TD", L"@Label@Wärmestrom Teilstrecke bei thermischer Desinfektion"}});
  if (standard >= kStdUpc2015 && standard <= kStdIpc2018)
    AddRows(t, {{0, 65, L"VX_PW_US_WSFU_TOTAL", L"@Label WSFU Total@Durchflusseinheit gesamt"},
                {0, 67, L"VX_PW_US_WSFU_COLD", L"@Label WFSU Cold@Durchflusseinheit kalt"},
                {0, 66, L"VX_PW_US_WSFU_HOT", L"@Label WFSU Hot@Durchflusseinheit heiss"}});
}

bool Is(const vxAttribute& a, const wchar_t* key, const wchar_t* s1 = nullptr, const wchar_t* s2 = nullptr) {
  return a.key == key || (s1 && a.key == s1) || (s2 && a.key == s2);
}

void Number(vxAttribute& a, double value, int unit, int precision, int display = 1000000) {
  a.setDouble(std::isfinite(value) ? value : 0.0, unit, precision);
  a.displayUnit = display == 1000000 ? unit : display;
  a.conversion = 1000000;
}

vxNetBauteil* FirstPipe(const vxNetTeilstrecke& section) {
  for (INT_PTR i = 0; i < section.getBauteilCount(); ++i) {
    vxNetBauteil* c = section.getBauteilAt(i);
    if (c && c->isRohr()) return c;
  }
  return nullptr;
}

// The pipe whose label is filled when it lies in the section, else the first pipe.
vxNetBauteil* LabelPipe(const vxNetTeilstrecke& section) {
  vxNetBauteil* holder = GetSectionLabelPipe();
  return section.containsBauteil(holder) ? holder : FirstPipe(section);
}

// A number in the format, without its fraction when that is only zeros ("28.0" -> "28").
CString WithoutZeroFraction(const wchar_t* format, double value) {
  CString text;
  text.Format(format, value);
  const int point = text.Find(L'.');
  if (point >= 0 && text.Mid(point + 1).SpanIncluding(L"0").GetLength() == text.GetLength() - point - 1)
    text = text.Left(point);
  return text;
}

// The pipe's table name with the outer diameter and the wall thickness of its table entry
// (mm); false without a table or entry.
struct PipeTableData {
  CString name;
  double outer = 0.0;
  double wall = 0.0;
};
bool GetPipeTableData(vxNetBauteil* pipe, PipeTableData& data) {
  const TwRohr* rohr = dynamic_cast<TwRohr*>(pipe);
  if (!rohr || !rohr->getDimTab()) return false;
  const SDim& entry = rohr->getTabellenEintrag();
  if (entry.da <= 0.0) return false;
  data.name = rohr->getDimTabName();
  data.outer = entry.da;
  data.wall = (entry.da - entry.di) / 2.0;
  return true;
}

// Fixture units shown: negative sums as 0.
double ShownUnits(double units) { return units > 0.0 ? units : 0.0; }

}  // namespace

CLabelInfoArmaturList& vxNetTeilstrecke::getLabelElementTable() {
  static CLabelInfoArmaturList list(1);
  static int builtFor = -2;
  const C1988Config* settings = GetModuleSettings();
  const int standard = settings ? settings->calculationStandard : -1;
  if (standard != builtFor || list.GetSize() == 0) {
    list.removeAll();
    builtFor = standard;
    BuildSectionTable(list, standard);
  }
  return list;
}

bool vxNetTeilstrecke::fillLabelAttribute(vxAttribute& a) {
  LabelClassKey key;
  key.classType = 1;
  GetNetLabel().fillAttributeFromTable(a, key);
  const bool circ = isCirculation();
  const CZirkErgebnis* z = getZirkErgebnis();
  const CDruckverlust& dv = getDruckverlust();
  const double peak = std::fabs(dv.flow);
  const double cont = std::fabs(m_partialFlows.sumContinuousFlow(0));
  const double circFlow = z ? z->getVolumenstrom() : 0.0;
  const CString nr = Translate(L"Nr."), dn = Translate(L"DN"), m = Translate(L"m");
  vxNetBauteil* pipe = FirstPipe(*this);
  if (Is(a, L"VX_PW_LEG_NUMBER", L"NUM")) {
    a.setInt(getNumber());
  } else if (Is(a, L"VX_PW_LEG_TYPE_NAME", L"LEI")) {
    a.setText(getLeitungstypText(true));
  } else if (Is(a, L"VX_PW_LEG_DN", L"DN", L"DIM")) {
    a.setInt(m_dimension.DN);
  } else if (Is(a, L"VX_PW_LEG_LENGTH", L"LAE")) {
    Number(a, getLength(), 1001, 1);
  } else if (Is(a, L"VX_PW_LEG_HEIGHT")) {
    Number(a, circ ? 0.0 : getHoehendifferenz(), 1001, 2);
  } else if (Is(a, L"VX_PW_LEG_TAPPING_UNIT", L"TE")) {
    Number(a, circ ? 0.0 : m_partialFlows.sumNlQuadraticUnits(0), 22003, 0);
  } else if (Is(a, L"VX_PW_LEG_FLUSHING_UNIT", L"SE")) {
    Number(a, circ ? 0.0 : m_partialFlows.sumNlQuarticUnits(), 22003, 0);
  } else if (Is(a, L"VX_PW_NMBR_TAPPING_POINTS")) {
    const int32_t points = std::max(sumUnitCount(17), sumUnitCount(18));
    Number(a, circ ? 0.0 : static_cast<double>(points), 1000002, 0);
  } else if (Is(a, L"VX_PW_LOADING_UNIT", L"LU")) {
    const double flows = std::fabs(m_partialFlows.sumColdFlow(16)) + std::fabs(m_partialFlows.sumWarmFlow(16));
    Number(a, circ ? 0.0 : flows * 1000.0 * 10.0, 22003, 0);
  } else if (Is(a, L"VX_PW_FLOWRATE_SUM_PWC", L"QKW")) {
    Number(a, circ ? 0.0 : std::fabs(m_partialFlows.sumColdFlow(24)), 15002, 2, 15003);
  } else if (Is(a, L"VX_PW_FLOWRATE_SUM_PWH", L"QWW")) {
    Number(a, circ ? 0.0 : std::fabs(m_partialFlows.sumWarmFlow(24)), 15002, 2, 15003);
  } else if (Is(a, L"VX_PW_FLOWRATE_SUM", L"QSS")) {
    Number(a, circ ? 0.0 : std::fabs(m_partialFlows.sumColdFlow(16) + m_partialFlows.sumWarmFlow(16)), 15002, 2, 15003);
  } else if (Is(a, L"VX_PW_FLOWRATE_PWC_CONTINUOUS", L"QKD")) {
    Number(a, circ ? 0.0 : std::fabs(m_partialFlows.sumColdFlow(4)), 15002, 2, 15003);
  } else if (Is(a, L"VX_PW_FLOWRATE_PWH_CONTINUOUS", L"QWD")) {
    Number(a, circ ? 0.0 : std::fabs(m_partialFlows.sumWarmFlow(4)), 15002, 2, 15003);
  } else if (Is(a, L"VX_PW_FLOWRATE_CONTINUOUS", L"QSD", L"CV")) {
    Number(a, circ ? 0.0 : cont, 15002, 2, 15003);
  } else if (Is(a, L"VX_PW_FLOWRATE_FIREPROTECT", L"BSH")) {
    Number(a, circ ? 0.0 : m_partialFlows.getLoeschwasserFlow(), 15002, 2, 15003);
  } else if (Is(a, L"VX_PW_FLOWRATE_PEAK", L"QSP")) {
    Number(a, circ ? circFlow : peak - cont, 15002, 2, 15003);
  } else if (Is(a, L"VX_PW_FLOWRATE_PEAK_CONTINUOUS", L"QS")) {
    Number(a, circ ? circFlow : peak, 15002, 2, 15003);
  } else if (Is(a, L"VX_PW_VELOCITY", L"GES")) {
    const double area = m_dimension.getFlowArea();
    Number(a, circ ? (area > 0.0 ? circFlow / area : 0.0) : std::fabs(dv.velocity), 21001, 2);
  } else if (Is(a, L"VX_PW_FLUID_VOLUME", L"VOL")) {
    Number(a, m_dimension.getFlowArea() * getLength(), 3001, 3);
  } else if (Is(a, L"VX_PW_PRESSURE_GRADIENT", L"RWE")) {
    const double l = getLength();
    Number(a, circ || l <= 0.0 ? 0.0 : std::fabs(dv.frictionLoss / l), 18001, 2);
  } else if (Is(a, L"VX_PW_PRESSURE_DIFFERENCE_PIPE", L"RML")) {
    Number(a, circ ? 0.0 : std::fabs(dv.frictionLoss), 19001, 1);
  } else if (Is(a, L"VX_PW_ZETA", L"SZE")) {
    Number(a, dv.zeta, 22003, 1);
  } else if (Is(a, L"VX_PW_PRESSURE_DIFFERENCE_ZETA", L"ZWE")) {
    Number(a, circ ? 0.0 : std::fabs(dv.zetaLoss), 19001, 0);
  } else if (Is(a, L"VX_PW_PRESSURE_DIFFERENCE_VALVE", L"DPA")) {
    Number(a, circ ? 0.0 : std::fabs(dv.apparatusLoss1 + dv.apparatusLoss2), 19001, 0);
  } else if (Is(a, L"VX_PW_PRESSURE_DIFFERENCE_TOTAL", L"DPG")) {
    // The losses less what a pump of the section raises.
    Number(a, circ ? 0.0 : std::fabs(dv.getGesamtDruckverlust() - dv.pumpPressure), 19001, 0);
  } else if (Is(a, L"VX_PW_CIRC_PRESSURE_DIFFERENCE_THROTTLEVALVE", L"DPV")) {
    Number(a, z ? z->getArmaturverlust() : 0.0, 19001, 0);
  } else if (Is(a, L"VX_PW_CIRC_TEMPERATURE_IN", L"TI")) {
    if (!z) return false;
    Number(a, z->getEintrittstemperatur(), 5001, 1);
  } else if (Is(a, L"VX_PW_CIRC_TEMPERATURE_OUT", L"TO")) {
    if (!z) return false;
    Number(a, z->getAustrittstemperatur(), 5001, 1);
  } else if (Is(a, L"VX_PW_MASSFLOWRATE_PWH_C")) {
    Number(a, z ? z->getMassenstrom() : 0.0, 16003, 1);
  } else if (Is(a, L"VX_PW_NMBR_WATER_CONSUMERS")) {
    Number(a, circ ? 0.0 : static_cast<double>(SumMapValues(getUsageUnitData())), 1000002, 0);
  } else if (Is(a, L"VX_PW_COEFF_ALPHA")) {
    Number(a, circ ? 0.0 : getUsageUnitData().values[kSnipAlphaTotal], 22003, 3);
  } else if (Is(a, L"VX_PW_COEFF_PROBABILITY")) {
    Number(a, circ ? 0.0 : getUsageUnitData().values[kSnipPTotal], 22003, 3);
  } else if (Is(a, L"VX_PW_CIRC_KV_VALUE", L"KVV")) {
    double kv = 0.0;
    for (INT_PTR i = 0; z && i < getBauteilCount(); ++i) {
      const vxNetBauteil* c = getBauteilAt(i);
      if (c && c->getTypeCode() == BT_STRANGVENTIL) {
        if (const CZirkErgebnis* valve = c->getZirkErgebnis()) kv = valve->normal.kv;
        break;
      }
    }
    Number(a, kv, 15001, 3);
  } else if (Is(a, L"VX_PW_PIPE_HEATLOSS") || Is(a, L"VX_PW_PIPE_HEATLOSS_TD")) {
    const vxNetBauteil* holder = LabelPipe(*this);
    const CZirkErgebnis* r = holder ? holder->getZirkErgebnis() : nullptr;
    const bool td = Is(a, L"VX_PW_PIPE_HEATLOSS_TD");
    Number(a, r ? (td ? r->disinfection.heatLoss : r->normal.heatLoss) : 0.0, 7001, 1);
  } else if (Is(a, L"VX_PW_LEG_HEATLOSS")) {
    Number(a, z ? z->normal.heatLoss : 0.0, 7001, 1);
  } else if (Is(a, L"VX_PW_LEG_HEATLOSS_TD")) {
    Number(a, z ? z->disinfection.heatLoss : 0.0, 7001, 1);
  } else if (Is(a, L"VX_PW_LEG_DIAMETER_OUTER", L"DA")) {
    Number(a, getPipeOuterDiameter(), 1001, 1);
  } else if (Is(a, L"VX_PW_LEG_DIAMETER_INNER")) {
    Number(a, getPipeInnerDiameter(), 1001, 1);
  } else if (Is(a, L"VX_PW_DIMENSION_NAME", L"DMB")) {
    CString text;
    if (pipe) pipe->getDimensionName(text);
    a.setText(text);
  } else if (Is(a, L"VX_PW_MATERIAL_DIMENSION_NAME", L"MDM", L"KDM")) {
    CString text;
    if (pipe) pipe->getDimensionText(text);
    a.setText(text);
  } else if (Is(a, L"VX_PW_INSULATION_NAME", L"ISO") || Is(a, L"VX_PW_MATERIAL_DIMENSION_INSULATION_NAME", L"MDI")) {
    CString dimension, insulation;
    if (TwRohr* rohr = dynamic_cast<TwRohr*>(pipe)) {
      rohr->getDaemmungText(insulation, false, false);
      rohr->getDimensionText(dimension);
    }
    if (Is(a, L"VX_PW_INSULATION_NAME", L"ISO")) {
      a.setText(insulation);
    } else if (!dimension.IsEmpty() && !insulation.IsEmpty()) {
      a.setText(dimension + L" " + insulation);
    } else {
      a.setText(dimension.IsEmpty() ? insulation : dimension);
    }
  } else if (a.key.CompareNoCase(L"TDL") == 0) {
    CString text;
    text.Format(L"%s%d %s%d", nr.GetString(), getNumber(), dn.GetString(), m_dimension.DN);
    if (getLength() - GetNetLabel().options.minLength > 1e-10) {
      CString length;
      length.Format(L" %.1f%s", getLength(), m.GetString());
      text += length;
    }
    a.setText(text);
  } else if (a.key.CompareNoCase(L"TDM") == 0) {
    PipeTableData t;
    CString text;
    if (GetPipeTableData(pipe, t))
      text.Format(L"%s %sx%s", t.name.GetString(), WithoutZeroFraction(L"%.1f", t.outer).GetString(),
                  WithoutZeroFraction(L"%.1f", t.wall).GetString());
    a.setText(text);
  } else if (a.key.CompareNoCase(L"TDQ") == 0) {
    const CString l = vxTranslation::TranslateUnits(circ ? L"l/h" : L"l/s");
    a.setText(circ
                  ? FormatText(L"1!%s2!%d 3!%s4!%d 5!%.1f6!%s", nr, getNumber(), dn, m_dimension.DN,
                               std::fabs(circFlow) * 3.6e6, l)
                  : FormatText(L"1!%s2!%d 3!%s4!%d 5!%.2f6!%s", nr, getNumber(), dn, m_dimension.DN, peak * 1000.0, l));
  } else if (Is(a, L"TSWDAQ") || Is(a, L"TSWDAL")) {
    // Number, table name and outer diameter, then the peak flow or the length.
    PipeTableData t;
    CString text;
    if (GetPipeTableData(pipe, t)) {
      CString last;
      if (Is(a, L"TSWDAQ")) {
        text.Format(L"%s%d %s %s", nr.GetString(), getNumber(), t.name.GetString(),
                    WithoutZeroFraction(L"%.1f", t.outer).GetString());
        last = WithoutZeroFraction(L"%.2f", peak * 1000.0) + vxTranslation::TranslateUnits(L"l/s");
      } else {
        text.Format(L"%s%d %s %.1f", nr.GetString(), getNumber(), t.name.GetString(), t.outer);
        if (getLength() - GetNetLabel().options.minLength > 1e-10) last.Format(L"%.1f%s", getLength(), m.GetString());
      }
      if (!last.IsEmpty()) text += L" " + last;
    }
    a.setText(text);
  } else if (Is(a, L"VX_PW_US_WSFU_COLD")) {
    Number(a, ShownUnits(m_partialFlows.sumColdFixtureUnits()), 1000000, 2);
  } else if (Is(a, L"VX_PW_US_WSFU_HOT")) {
    Number(a, ShownUnits(m_partialFlows.sumHotFixtureUnits()), 1000000, 2);
  } else if (Is(a, L"VX_PW_US_WSFU_TOTAL")) {
    const double cold = m_partialFlows.sumColdFixtureUnits(), hot = m_partialFlows.sumHotFixtureUnits();
    const double total = m_partialFlows.sumTotalFixtureUnits();
    double units = total;
    if (isMedium(1) && cold >= total) units = cold;
    if (isMedium(2) && hot >= total) units = hot;
    Number(a, ShownUnits(units), 1000000, 2);
  } else if (Is(a, L"VX_PW_SURROUNDING_STOREYNAME", L"VX_PW_SURROUNDING_STOREYNR") ||
             Is(a, L"VX_PW_SURROUNDING_ROOMNAME", L"VX_PW_SURROUNDING_ROOMNR") ||
             Is(a, L"VX_PW_SURROUNDING_PIPERUNNAME", L"VX_PW_SURROUNDING_STRANGNR")) {
    // The location names come through the first component's own filler.
    vxNetBauteil* first = getBauteilCount() > 0 ? getBauteilAt(0) : nullptr;
    if (!first) return false;
    return first->vxNetBauteil::fillLabelAttribute(a);
  } else if (Is(a, L"VX_PW_FLUID_NAME")) {
    if (!pipe) return false;
    CADWrapper* cad = CadInterface::Get();
    a.setText(cad ? cad->getMediumNameOfLayer(pipe->getId()) : CString());
  } else {
    return false;
  }
  return true;
}

CString vxNetTeilstrecke::getLabelRef(const CString& kind) const { return GetSectionLabelRef(*this, kind); }

bool vxNetTeilstrecke::getLabelRefs(labelIDArray& ids, const CString& kind) const {
  return CollectSectionLabelIds(*this, ids, kind);
}

bool vxNetTeilstrecke::addLabelRef(const CString& handle, const vxNetBauteil* component) {
  return AddSectionLabelRef(*this, handle, component, CString());
}

void vxNetTeilstrecke::removeLabelRefs(const CString& kind) { RemoveSectionLabelRefs(*this, kind); }

void vxNetTeilstrecke::updateLabels(const CString& kind) { RefreshSectionLabels(*this, kind); }

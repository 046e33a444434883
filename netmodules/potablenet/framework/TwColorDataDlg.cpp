// The drinking-water colour-data dialog: the values of one entry for every
// pipe (and consumer) of the captured network and its circulation.
#include "potablenet/TwColorDataDlg.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <unordered_set>

#include <afxwin.h>
#include <corebase/Units.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netcommon/UnitSettings.h>
#include <PipeTab/DimTab.h>
#include <netframework/MaterialEintrag.h>
#include <netframework/ModuleFunctions.h>
#include <netframework/ModuleTranslate.h>
#include <netframework/NumericHelpers.h>
#include <netframework/model/vxNetBauteilPool.h>

#include "netmodel/TwBauteile.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetTeilstrecke.h"
#include "netmodel/vxZirkAnlage.h"
#include "potablenet/C1988Config.h"
#include "potablenet/ModuleProfile.h"
#include "potablenet/WaterProperties.h"
#include "sizing/PartialFlux.h"
#include "potablenet/PotableModule.h"

namespace {

// Collects, for one chosen entry, a value or class for the pipes and consumers of the network and
// its circulation and hands it to the display object. collectColorData walks the sections and
// calls fillColorDataEntries for each component, which finds the key's row in kColorKeys and runs
// either its measure or its classify function. A measure returns an optional number that is shown
// in a unit setting, while a classify function writes text, value and colour itself. The visited
// marks of the components are shared state: they are cleared before and after the walk and keep a
// component from being entered twice. ShowColorDataDialog is the entry point that wraps the dialog
// in a CAD interaction.
constexpr COLORREF kNoValue = RGB(160, 160, 160);
constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kOrange = RGB(255, 130, 0);

// A missing length gives 0 instead of a division by zero, so such a part is shown with the value 0
// and not in grey.
double PerLength(double value, double length) { return length > 0.0 ? value / length : 0.0; }

// What a key's value is read from, and the three forms an entry takes: a number (in its unit
// setting), a class (text, value, colour) or grey for a component without a value.
struct ColorValueInput {
  // Holds a reference and bare pointers, so it is meant to live only for one component's
  // evaluation. Section and component are checked for null before it is built.
  vxDisplayColor& display;
  vxNetTeilstrecke* section;
  vxNetBauteil* component;

  void none() const { display.addNonUsedData(component, kNoValue); }
  // The value arrives in the base unit. Without a unit setting it is stored as it is, so the
  // measure must then have converted it already.
  void numeric(bool has, double base, const vxUnitSetting* unit) const {
    if (!has) {
      none();
      return;
    }
    if (unit && unit->isDiscrete()) {
      // A discrete unit setting: classes of the value's display text.
      display.addDiskreteData(component, vxUnits::base2TargetString(base, unit), vxUnits::base2TargetVal(base, unit),
                              0);
      return;
    }
    display.addDoubleData(component, unit ? vxUnits::base2TargetVal(base, unit) : base);
  }
  void discrete(const CString& text, double value, COLORREF color = 0) const {
    display.addDiskreteData(component, text, value, color);
  }
  void level(int value) const {
    CString text;
    text.Format(L"Level: %d", value);
    discrete(text, value);
  }
  const FluxContainer& flows() const { return section->getPartialFlows(); }
  const CDruckverlust& loss() const { return section->getDruckverlust(); }
  // The section carries flows (its loss is then a result).
  bool flow() const { return !flows().isEmpty(); }
  // The flows taken into account, cold and hot.
  double summedFlow() const {
    // Cold and hot are added with their signs and only the total is made positive.
    return std::fabs(flows().sumColdFlow(PF_BERUECKSICHTIGT) + flows().sumWarmFlow(PF_BERUECKSICHTIGT));
  }
  // How many such components the element stands for.
  int repeat() const { return component->getPieceCount(); }
  // Null for anything that is not a pipe, so users must test it.
  TwRohr* pipe() const { return dynamic_cast<TwRohr*>(component); }
};

using Measure = std::optional<double> (*)(const ColorValueInput&);
using UnitOf = vxUnitSetting* (*)();
using Classify = void (*)(const ColorValueInput&);

// One key of the list: either a number (none: grey) shown in a unit setting (none: as it is),
// or its own classes.
struct ColorKeyRow {
  // Exactly one of measure and classify is set. The evaluation tests classify first and otherwise
  // calls measure without a check, so a row with neither would crash. Building rows with Number
  // and Classes keeps this rule.
  const wchar_t* key;
  Measure measure;
  UnitOf unit;
  Classify classify;
  bool consumers;  // the key of consumers, not of pipes
};

constexpr ColorKeyRow Number(const wchar_t* key, Measure measure, UnitOf unit = nullptr) {
  return {key, measure, unit, nullptr, false};
}
constexpr ColorKeyRow Classes(const wchar_t* key, Classify classify, bool consumers = false) {
  return {key, nullptr, nullptr, classify, consumers};
}

// The value argument is computed before the call, even when has is false. Callers must therefore
// guard a null pointer or a zero divisor inside that argument too.
std::optional<double> If(bool has, double value) { return has ? std::optional<double>(value) : std::nullopt; }

// Circulation values need results at the section and the component.
template <double (*Value)(const CZirkErgebnis& sr, const CZirkErgebnis& cr, const ColorValueInput& in)>
std::optional<double> Circulation(const ColorValueInput& in) {
  // The value function is a template argument, so each use becomes a plain function that fits the
  // Measure pointer; a lambda given here cannot capture anything.
  const CZirkErgebnis* sr = in.section->getZirkErgebnis();
  const CZirkErgebnis* cr = in.component->getZirkErgebnis();
  if (!sr || !cr) return std::nullopt;
  return Value(*sr, *cr, in);
}

// The circulation flow through the component's own cross-section.
double CirculationVelocity(const CZirkErgebnis&, const CZirkErgebnis& cr, const ColorValueInput& in) {
  // Volume flow over area gives m/s. A component without a flow area yields 0, not grey.
  const double area = in.component->getDimension().getFlowArea();
  return area > 0.0 ? cr.getVolumenstrom() / area : 0.0;
}

// A pipe's value; other components are grey.
template <void (*Show)(const ColorValueInput& in, TwRohr& pipe)>
void OfPipe(const ColorValueInput& in) {
  if (TwRohr* pipe = in.pipe())
    Show(in, *pipe);
  else
    in.none();
}

// What the last standstill calculation left on the pipe: the temperature in °C, the time in min
// (a target that is never reached, or no calculation yet, has no value).
std::optional<double> StandstillTemperature(const ColorValueInput& in) {
  const TwRohr* pipe = in.pipe();
  // Kelvin is stored, and 0 or less counts as no result: 298.15 becomes 25 °C. The second test of
  // pipe is needed because the argument is evaluated in any case.
  return If(pipe && pipe->getStillstandTemperatur() > 0.0, pipe ? pipe->getStillstandTemperatur() - 273.15 : 0.0);
}
std::optional<double> StandstillTime(const ColorValueInput& in) {
  const TwRohr* pipe = in.pipe();
  // Here only a negative time means no value, so 0 is a valid result. 90 s become 1.5 min.
  return If(pipe && !(pipe->getStillstandZeit() < 0.0), pipe ? pipe->getStillstandZeit() / 60.0 : 0.0);
}

// Circulation sections and components that stand for several pieces are shown in grey. Otherwise
// 350000 Pa becomes 3500 hPa, which rounds up to class 4 with the text "3000 - 4000".
void StaticPressureClass(const ColorValueInput& in) {
  if (in.section->isCirculation() || in.repeat() >= 2) {
    in.none();
    return;
  }
  // The static pressure (hPa) in classes of 1000 hPa, bounded by the settings' maximum.
  const vxNetTeilstrecke& s = *in.section;
  // The factor 0.01 turns Pa into hPa; the rest rounds to two decimals. That keeps tiny
  // calculation residues from lifting a value into the next class: 3000.001 becomes 3000.00 and
  // stays in class 3.
  const double p =
      std::round((s.getOutletPressureWithoutLosses() + s.getOutletPressureSurplus()) * 0.01 * 100.0) / 100.0;
  const C1988Config* settings = GetModuleSettings();
  // Without settings the limit is 5000 hPa. Exactly 5000 still belongs to "4000 - 5000"; 6200 is
  // shown as "> 5000".
  const double maximum = (settings ? settings->maxStaticPressure : 500000.0) * 0.01;
  const int k = p > 0.0 ? static_cast<int>(std::ceil(p / 1000.0)) : 0;
  CString text;
  if (p < 0.0) {
    in.discrete(L"< 0", -1);
  } else if (p > maximum) {
    text.Format(L"> %.0f", maximum);
    // The limit itself serves as the class value, while the regular classes use their small
    // running number.
    in.discrete(text, maximum);
  } else {
    text.Format(L"%i - %i", (k - 1) * 1000, k * 1000);
    in.discrete(text, k);
  }
}

void VelocityLimitClass(const ColorValueInput& in) {
  float limit = 0.0f;
  if (!in.section->getVelocityLimit(limit)) {
    in.none();
    return;
  }
  CString text;
  // A limit of 100000 or more stands for no limit. Only the text changes; the class value stays
  // the stored number.
  if (limit >= 100000.0f)
    text = ModuleTranslate(L"Kein Limit");
  else
    text.Format(L"%.2f", limit);
  in.discrete(text, limit);
}

void SectionLineTypeClass(const ColorValueInput& in) {
  const uint32_t medium = in.section->getMedium();
  CString text = GetMediumText(static_cast<int>(medium));
  // The medium is tested bit by bit, hot before cold, so a section with both bits (3) reads PWH.
  // With circulation results the general medium text stays.
  if (!in.section->getZirkErgebnis() && (medium & 2u))
    text = ModuleTranslate(L"@Warmwasser@PWH");
  else if (!in.section->getZirkErgebnis() && (medium & 1u))
    text = ModuleTranslate(L"@Warmwasser@PWC");
  in.discrete(text, medium);
}

void SpecialBuildingClass(const ColorValueInput& in) {
  const int32_t type = in.section->getGebaeudetyp();
  CString text;
  GetBuildTypeName(text, type, false);
  // Special buildings carry their simultaneity in the text, so two sections of this type with 40
  // and 60 percent get different texts but the same class value.
  if (type == TWPartialFluxFilter::Sondergebaeude) {
    const CString name = text;
    text.Format(L"%s (%.0f%%)", name.GetString(), in.section->getSectionValues().simultaneity);
  }
  in.discrete(text, type);
}

void CountClass(const ColorValueInput& in, int32_t count) {
  CString text;
  text.Format(L"%i", count);
  in.discrete(text, count);
}

void MaterialEntryClass(const ColorValueInput& in, TwRohr& pipe) {
  const int32_t id = pipe.getMaterialEintragId();
  CString text;
  // A negative id means no assignment. An id whose entry does not exist is reported as unknown, so
  // it stays distinguishable from an unassigned pipe.
  if (id < 0)
    text = ModuleTranslate(L"keine Zuweisung");
  else if (!GetMaterialEintragsManager().getEintrag(id))
    text = ModuleTranslate(L"Unbekannte Material-Einstellung");
  else
    text = GetMaterialEintragsManager().getEntryName(id);
  in.discrete(text, id);
}

// The pipe system the pipe's own choice or its material entry leads to, in its palette colour.
void PipeSystemClass(const ColorValueInput& in, TwRohr& pipe) {
  const DimTabClass* table = pipe.findDimTab();
  COLORREF colour = 0;
  CString text;
  if (table) {
    // The name is copied first, so translating it leaves the pipe table itself unchanged.
    text = table->m_sName;
    if (DimTabBufferClass* tables = GetPipeTableBuffer()) tables->TranslateName(text);
    // A palette index of 0 or below, or one that cannot be converted, leaves the colour at 0, the
    // same as the default of discrete().
    if (table->m_nFarbe <= 0 || !AciToRgb(table->m_nFarbe, colour)) colour = 0;
  }
  if (text.IsEmpty()) text = ModuleTranslate(L"Unbekanntes System");
  // The class value is the id of the material entry, not of the pipe system, so pipes of one
  // system can carry different values.
  in.discrete(text, pipe.getMaterialEintragId(), colour);
}

void ExtraBendsClass(const ColorValueInput& in) {
  int32_t n45 = 0, n90 = 0;
  in.section->getBogenCounts(n45, n90);
  CString text;
  if (n45 > 0 && n90 > 0)
    text.Format(L"%d Stck. 45°, %d Stck. 90°", n45, n90);
  else if (n45 > 0)
    text.Format(L"%d Stck. 45°", n45);
  else if (n90 > 0)
    text.Format(L"%d Stck. 90°", n90);
  else
    text = L"kein Zusatzbogen";
  // The value counts in steps of 45°: one 90° bend and two 45° bends both give 2, and the text
  // tells them apart.
  in.discrete(text, n45 + 2.0 * n90);
}

// The hygiene value read as a Reynolds number.
void FlowFormClass(const ColorValueInput& in) {
  // The section has a single hygiene value, which several keys read in their own way: here as a
  // Reynolds number, for CLR_HYGIENE_STATUS merely as greater than zero.
  const double re = in.section->getHygieneValue();
  const bool harnek = GetModuleProfile().firmKey == L"HARNEK";
  // The tests run from the highest bound down. At 5000 HARNEK shows the mixed form (2, orange) and
  // other firms turbulent flow (3, green); at 1000 both show laminar flow, in red for HARNEK and
  // in orange otherwise.
  if (harnek && re > 8000.0)
    in.discrete(ModuleTranslate(L"turbulente Strömung"), 3, kGreen);
  else if (harnek && re > 2320.0)
    in.discrete(ModuleTranslate(L"laminare/ turbulente Strömung"), 2, kOrange);
  else if (!harnek && re > 2320.0)
    in.discrete(ModuleTranslate(L"turbulente Strömung"), 3, kGreen);
  else if (re > 1.0)
    in.discrete(ModuleTranslate(L"laminare Strömung"), 1, harnek ? kRed : kOrange);
  else
    in.discrete(ModuleTranslate(L"keine Strömung"), 0, kNoValue);
}

void WorstPathClass(const ColorValueInput& in) {
  // Only sections marked as unfavourable get a class. The medium is compared as a whole, not by
  // bits, so each value other than 1 and 2 ends up as mixed water.
  if (!in.section->isUnguenstig())
    in.none();
  else if (in.section->getMedium() == 1)
    in.discrete(ModuleTranslate(L"Kaltwasser"), 2, kGreen);
  else if (in.section->getMedium() == 2)
    in.discrete(ModuleTranslate(L"Warmwasser"), 1, kRed);
  else
    in.discrete(ModuleTranslate(L"Mischwasser"), 0, RGB(255, 0, 255));
}

// In the circulation display the class needs circulation results and carries the percentage as its value.
void InsulationPercentClass(const ColorValueInput& in, TwRohr& pipe) {
  const bool circulation = in.display.netKind == L"Z";
  if (circulation && !in.section->getZirkErgebnis()) {
    in.none();
    return;
  }
  const int32_t percent = pipe.getDaemmProzent();
  // The bounds are lower limits: 49 falls into "<50%", 50 into "50%" and 120 into "100%".
  const wchar_t* cls = percent < 1     ? L"0%"
                       : percent < 50  ? L"<50%"
                       : percent < 100 ? L"50%"
                       : percent < 200 ? L"100%"
                                       : L"200%";
  // Outside the circulation display the class value is 0 for each class, so only the text
  // separates them there.
  in.discrete(cls, circulation ? percent : 0);
}

// Every key of the drinking-water colour display; the classes' texts and values are kept by the
// drawings' colour legends.
const ColorKeyRow kColorKeys[] = {
    Number(L"CLR_GESCHW", [](const ColorValueInput& in) { return If(in.flow(), std::fabs(in.loss().velocity)); },
           usGeschwindigkeit_ms),
    Number(L"CLR_QKW_QWW",
           [](const ColorValueInput& in) {
             // A section without flow is shown in grey, not as 0.
             const double q = in.summedFlow();
             return If(q > 0.0, q);
           },
           usVolumenStrom_m3s),
    Number(L"CLR_QKD_QWD",
           [](const ColorValueInput& in) {
             const double q = std::fabs(in.flows().sumContinuousFlow(0));
             return If(q > 0.0, q);
           },
           usVolumenStrom_m3s),
    Number(L"CLR_QLW",
           [](const ColorValueInput& in) {
             const double q = std::fabs(in.flows().getLoeschwasserFlow());
             return If(q > 0.0, q);
           },
           usVolumenStrom_m3s),
    Number(L"CLR_NEVOL",
           [](const ColorValueInput& in) {
             const double q = std::fabs(in.flows().sumPeakFlowBound());
             return If(q > 0.0, q);
           },
           usVolumenStrom_m3s),
    // The peak over the flows taken into account, in percent with one decimal.
    Number(L"CLR_GLEICHZEITIGKEIT",
           [](const ColorValueInput& in) {
             const double summed = in.summedFlow();
             const bool has = in.flow() && summed > 0.0;
             // 0.5 over 1.5 is 33.33 percent; multiplied by 10, rounded and divided by 10 it is
             // 33.3. The inner condition avoids the division by zero, because the argument is
             // computed even without a value.
             return If(has, has ? std::round(std::fabs(in.loss().flow) * 100.0 / summed * 10.0) / 10.0 : 0.0);
           }),
    // The flow pressure left at the section's end, for sections of a pressure zone and components
    // that stand for one element only.
    Number(L"CLR_PREST",
           [](const ColorValueInput& in) {
             return If(in.section->getDruckzone() >= 0 && in.repeat() < 2,
                       in.section->getOutletPressure() + in.section->getOutletPressureSurplus());
           },
           usDruckVerlust_Pa),
    Classes(L"CLR_PRUHEREST", StaticPressureClass),
    Classes(L"CLR_RAUHIGKEIT",
            [](const ColorValueInput& in) {
              const double roughness = in.component->getDimension().roughness;
              CString text;
              text.Format(L"%.2f 10^-6 mm", roughness / 0.000001);
              in.discrete(text, roughness);
            }),
    Classes(L"CLR_WMAX", VelocityLimitClass),
    Classes(L"CLR_GEBTYP",
            [](const ColorValueInput& in) {
              // A ring section is shown as such whatever its building type is, and takes -1 as its
              // class value.
              const bool ring = in.section->getRingFlag() != 0;
              in.discrete(ring ? ModuleTranslate(L"Ringleitung") : in.flows().getBuildTypeText(),
                          ring ? -1 : in.section->getGebaeudetyp());
            }),
    Classes(L"CLR_LEITUNGSTYP_TS", SectionLineTypeClass),
    Classes(L"CLR_LEITUNGSTYP_BT",
            [](const ColorValueInput& in) {
              in.discrete(GetMediumText(in.component->getMedium()), in.component->getMedium());
            }),
    Classes(L"CLR_SONDER_GLZ", SpecialBuildingClass),
    Classes(L"CLR_PERSONEN",
            [](const ColorValueInput& in) {
              int32_t persons = 0;
              // Adds the counts of all usage units; the unit itself plays no part.
              for (const auto& [unit, count] : in.section->getUsageUnitData().counts) persons += count;
              CountClass(in, persons);
            }),
    // Draw-off points taken into account, of the hot or the cold side, whichever has more.
    Classes(L"CLR_NUMBERSINKS",
            [](const ColorValueInput& in) {
              CountClass(in, std::max(in.section->sumUnitCount(PF_WARM | PF_BERUECKSICHTIGT),
                                      in.section->sumUnitCount(PF_KALT | PF_BERUECKSICHTIGT)));
            }),
    Classes(L"CLR_MATEINSTELLUNG", OfPipe<MaterialEntryClass>),
    Classes(L"CLR_MATERIAL", OfPipe<PipeSystemClass>),
    Number(L"CLR_QS", [](const ColorValueInput& in) { return If(in.flow(), std::fabs(in.loss().flow)); },
           usVolumenStrom_m3s),
    Number(L"CLR_DPGES",
           [](const ColorValueInput& in) { return If(in.flow(), std::fabs(in.loss().getGesamtDruckverlust())); },
           usDruckVerlust_Pa),
    Number(L"CLR_RWERT",
           [](const ColorValueInput& in) {
             // Only pipe friction over the section's length enters here, not the total loss that
             // CLR_DPGES shows.
             return If(in.flow(), std::fabs(PerLength(in.loss().frictionLoss, in.section->getLength())));
           },
           usDruckVerlust_Pa),
    Number(L"CLR_ZDPGES", Circulation<[](const CZirkErgebnis& sr, const CZirkErgebnis&, const ColorValueInput&) {
             // The circulation keys have no unit setting, so each converts its own value and the
             // result must match the unit label of the entry list. Here Pa become hPa.
             return sr.getGesamtDruckverlust() * 0.01;
           }>),
    Number(L"CLR_ZRWERT",
           Circulation<[](const CZirkErgebnis&, const CZirkErgebnis& cr, const ColorValueInput& in) {
             // Unlike the total loss above, friction and length are taken from the component, not
             // from the section.
             return PerLength(cr.getRohrreibung(), in.component->getLength()) * 0.01;
           }>),
    Number(L"CLR_ZMASSSTROM", Circulation<[](const CZirkErgebnis&, const CZirkErgebnis& cr, const ColorValueInput&) {
             // From kg/s to kg/h: 0.05 becomes 180.
             return cr.getMassenstrom() * 3600.0;
           }>),
    Number(L"CLR_ZTEMP", Circulation<[](const CZirkErgebnis&, const CZirkErgebnis& cr, const ColorValueInput&) {
             return cr.getMitteltemperatur() - 273.15;
           }>),
    Number(L"CLR_ZTEMPDIFF",
           Circulation<[](const CZirkErgebnis&, const CZirkErgebnis& cr, const ColorValueInput& in) {
             return PerLength(cr.getTemperaturdifferenz(), in.component->getLength());
           }>),
    Number(L"CLR_ZQSPEZ", Circulation<[](const CZirkErgebnis&, const CZirkErgebnis& cr, const ColorValueInput& in) {
             return PerLength(cr.getWaermeverlust(), in.component->getLength());
           }>),
    Number(L"CLR_ZGESCHW", Circulation<CirculationVelocity>),
    Number(L"CLR_REYZZIRK",
           Circulation<[](const CZirkErgebnis& sr, const CZirkErgebnis& cr, const ColorValueInput& in) {
             // Velocity times hydraulic diameter over viscosity: 0.5 m/s in 0.02 m at 0.0000005
             // m²/s gives 20000. The viscosity is taken at the section's temperature.
             return CirculationVelocity(sr, cr, in) * in.component->getDimension().getHydraulicDiameter() /
                    GetWasserViskositaet(in.section->getTemperature());
           }>),
    Number(L"CLR_KUMQ",
           [](const ColorValueInput& in) -> std::optional<double> {
             const CZirkErgebnis* sr = in.section->getZirkErgebnis();
             if (!sr || !in.component->getZirkErgebnis()) return std::nullopt;
             // The current view decides whether the heat of disinfection or of normal operation is
             // read. A sum of exactly 0 counts as no value.
             const double heat = (IsZirkDesinfektionView() ? sr->disinfection : sr->normal).cumulativeHeat;
             return If(heat != 0.0, heat);
           }),
    Classes(L"CLR_DN",
            [](const ColorValueInput& in) {
              // A component that is not a pipe leaves without any entry, not even the grey one.
              if (!in.component->isRohr()) return;
              CString text;
              text.Format(ModuleTranslate(L"DN %d"), in.component->getDimension().DN);
              in.discrete(text, in.component->getDimension().DN);
            }),
    Classes(L"CLR_DAxS",
            [](const ColorValueInput& in) {
              const CRohrDimension& d = in.component->getDimension();
              CString text;
              // Diameters are in metres. The factor 500 converts to millimetres and halves the
              // difference: 0.028 and 0.025 give a wall of 1.5 and the text "28x1.5".
              text.Format(L"%gx%g", d.outerDiameter * 1000.0, (d.outerDiameter - d.innerDiameter) * 500.0);
              // The outer diameter alone is the class value, so pipes that differ only in wall
              // thickness share it.
              in.discrete(text, d.outerDiameter);
            }),
    Classes(L"CLR_DINNEN",
            [](const ColorValueInput& in) {
              const double inner = in.component->getDimension().innerDiameter * 1000.0;
              CString text;
              text.Format(L"%.1f", inner);
              in.discrete(text, inner);
            }),
    Classes(L"CLR_DNFIX",
            [](const ColorValueInput& in) {
              const bool fixed = in.component->getDimension().set;
              in.discrete(ModuleTranslate(fixed ? L"@Status@Nennweite fest" : L"@Status@Nennweite frei"), fixed ? 1 : 0);
            }),
    Classes(L"CLR_EDITLAENGE",
            [](const ColorValueInput& in) {
              const bool fixed = in.section->hasFixedLength();
              in.discrete(ModuleTranslate(fixed ? L"@Status@Editiert" : L"@Status@Nicht editiert"), fixed ? 1 : 0);
            }),
    Classes(L"CLR_ZUSATZBOGEN", ExtraBendsClass),
    Classes(L"CLR_ZDATEN",
            [](const ColorValueInput& in) {
              const bool has = in.section->getZirkErgebnis() != nullptr;
              in.discrete(has ? L"MIT ZDATEN" : L"OHNE ZDATEN", has ? 1 : 0);
            }),
    Number(L"CLR_HYGIENE_SPUELUNG",
           [](const ColorValueInput& in) {
             const double value = in.section->getHygieneValue();
             // Amounts up to 0.0001 are treated as no flushing and shown in grey.
             return If(std::fabs(value) > 0.0001, value);
           }),
    Number(L"CLR_HYGIENE_SPUELUNG3",
           [](const ColorValueInput& in) {
             const double value = in.section->getHygieneValue();
             // The bound of 1 matches the limit below which FlowFormClass reports no flow.
             return If(std::fabs(value) > 1.0, value);
           }),
    Classes(L"CLR_HYGIENE_STATUS",
            [](const ColorValueInput& in) {
              if (in.section->getHygieneValue() > 0.0)
                in.discrete(ModuleTranslate(L"Leitung gespült"), 1, kGreen);
              else
                in.none();
            }),
    Classes(L"CLR_HYGIENE_SPUELUNG2", FlowFormClass),
    Classes(L"CLR_UFLTS", WorstPathClass),
    Classes(L"CLR_NUTZEINH",
            [](const ColorValueInput& in) {
              const int32_t index = in.section->getNutzungseinheitIndex();
              if (index < 0)
                in.none();
              else  // neighbouring usage units differ in their trailing blanks
                in.discrete(ModuleTranslate(L"Nutzungseinheit") + CString(L' ', index % 5), index % 5);
            }),
    Classes(L"CLR_ANBINDUNG",
            [](const ColorValueInput& in) {
              CString text;
              text.Format(L"%d", int(in.section->getNachfolger().GetSize()));
              in.discrete(text, double(in.section->getNachfolger().GetSize()));
            }),
    Number(L"CLR_HPLUS_TRANSIENT_TEMPERATUR", StandstillTemperature),
    Number(L"CLR_AQLOP_TRANSIENT_TEMPERATUR", StandstillTemperature),
    Number(L"CLR_HPLUS_ZEIT", StandstillTime),
    Number(L"CLR_AQLOP_ZEIT", StandstillTime),
    Classes(L"CLR_ISOPROZENT", OfPipe<InsulationPercentClass>),
    Classes(L"CLR_ISODICKE", OfPipe<[](const ColorValueInput& in, TwRohr& pipe) {
              const double mm = pipe.getDaemmdicke(false) * 1000.0;
              CString text;
              text.Format(L"%.0f %s", mm, L"mm");
              in.discrete(text, mm);
            }>),
    Classes(L"CLR_ISOLAMBDA", OfPipe<[](const ColorValueInput& in, TwRohr& pipe) {
              const double lambda = pipe.getWaermeleitfaehigkeit(false);
              CString text;
              text.Format(L"%.3f", lambda);
              in.discrete(text, lambda);
            }>),
    Classes(L"CLR_ISOSYSTEM", OfPipe<[](const ColorValueInput& in, TwRohr& pipe) {
              CString text;
              // A failed lookup and an empty text both mean no insulation. The class value is 0
              // for all systems, so only the text distinguishes them.
              if (!pipe.getDaemmungText(text, false, false) || text.IsEmpty()) text = ModuleTranslate(L"keine Dämmung");
              in.discrete(text, 0);
            }>),
    Classes(L"CLR_UMGTEMP", OfPipe<[](const ColorValueInput& in, TwRohr& pipe) {
              // The value is already in °C, so nothing is subtracted, unlike for the circulation
              // and standstill temperatures.
              const double celsius = pipe.getUmgebungstemperatur();
              CString text;
              text.Format(L"%.1f", celsius);
              in.discrete(text, celsius);
            }>),
    Classes(L"CLR_ANZSTL",
            [](const ColorValueInput& in) {
              // Only components that stand for more than one piece are given a class.
              if (in.repeat() <= 1) {
                in.none();
                return;
              }
              CString text;
              text.Format(L"Faktor: %d", in.repeat());
              in.discrete(text, in.repeat());
            }),
    Classes(L"CLR_TSLEVEL", [](const ColorValueInput& in) { in.level(in.section->getTeilnetzTiefe()); }),
    Classes(L"CLR_TSPRESSLEVEL", [](const ColorValueInput& in) { in.level(in.section->getDruckzone()); }),
    Classes(L"CLR_NE_REK",
            [](const ColorValueInput& in) {
              const bool marked = in.section->isUsageUnitMarked();
              in.discrete(marked ? L"1" : L"0", marked ? 1 : 0);
            }),
    Classes(L"CLR_TSG3D",
            [](const ColorValueInput& in) {
              const bool schematic = in.section->isSchematic();
              in.discrete(schematic ? L"Schema" : L"Grundriss/3D", schematic ? 1 : 0);
            }),
    Classes(
        L"CLR_VDI6003Daten_BT",
        [](const ColorValueInput& in) {
          // This is the one row for consumers. Anything that is not such a consumer, or has no
          // data, falls into the red class.
          const auto* tap = dynamic_cast<const TwVerbraucher*>(in.component);
          if (tap && tap->hasVdi6003Daten())
            in.discrete(ModuleTranslate(L"VDI 6003 Daten"), 1, RGB(0, 255, 0));
          else
            in.discrete(ModuleTranslate(L"keine Daten vorhanden"), 0, RGB(255, 0, 0));
        },
        true),
};

// Returns the first row with exactly this key, or null. The pointer refers to the constant table
// and stays valid.
const ColorKeyRow* FindColorKeyRow(const CString& key) {
  for (const ColorKeyRow& row : kColorKeys)
    if (key == row.key) return &row;
  return nullptr;
}

}  // namespace

vxTwColorDataDlg::vxTwColorDataDlg(CWnd* parent) : vxColorDataDlg(parent) {}

// An empty key means the entry currently selected in the display. On false, the previously
// collected values are already gone, but display.current is unchanged; it is replaced only after a
// complete run.
bool vxTwColorDataDlg::collectColorData(const CString& key) {
  vxDisplayColor& display = GetDisplayColor();
  display.clearObjectData();
  SColorData* entry = key.IsEmpty() ? display.getColorData(display.selectedIndex) : display.findColorData(key);
  if (!entry) {
    ShowModuleMessageBox(L"Keine Daten gefunden!", MB_OK | MB_ICONINFORMATION);
    return false;
  }
  vxNetContainer* container = GetNetContainer();
  vxNetBauteilPool* pool = ModuleComponentPool();
  if (!container || !pool) return false;
  BeginWaitCursor();
  const vxNetBauteilArray& all = pool->getBauteile();
  // The marks may still be set from earlier use, and a mark left behind would make the walk skip
  // that component.
  for (INT_PTR i = 0; i < all.GetSize(); ++i)
    if (all[i]) all[i]->setVisited(false);
  const auto visit = [&](vxNetTeilstrecke* section, bool consumers) {
    for (vxNetBauteil* component : section->getBauteile()) {
      if (!component) continue;
      const int32_t type = component->getTypeCode();
      // Consumers are accepted only in the pass over the network sections; the circulation pass
      // takes pipes alone.
      if (type != BT_ROHR && !(consumers && type == BT_VERBRAUCHER)) continue;
      // A copy stands for its source; every component goes to the display once.
      if (component->hasCopySource() && component->getCopySource()) component = component->getCopySource();
      if (component->isVisited()) continue;
      component->setVisited(true);
      fillColorDataEntries(entry, section, component);
    }
  };
  // The network runs first. A pipe that also belongs to a circulation section is then already
  // marked and keeps the entry made with its network section.
  for (vxNetTeilstrecke* section : container->getTeilstrecken())
    if (section) visit(section, true);
  // The circulation: the sections of its installations and those the capture keeps for it, each once.
  std::unordered_set<vxNetTeilstrecke*> done;
  // The lists gathered here may overlap, so the set above lets each section through only once.
  vxNetTeilstreckeArray circulation;
  for (vxZirkAnlage* installation : container->getZirkAnlagen())
    if (installation) {
      installation->collectTeilstrecken(circulation);
      circulation.Append(installation->getZirkTeilstrecken());
    }
  circulation.Append(container->getZirkTeilstrecken());
  for (vxNetTeilstrecke* section : circulation)
    if (section && done.insert(section).second) visit(section, false);
  // Leaves the marks cleared for whoever uses them next.
  for (INT_PTR i = 0; i < all.GetSize(); ++i)
    if (all[i]) all[i]->setVisited(false);
  EndWaitCursor();
  // The entry is copied, so the display knows which unit, colours and precision belong to the
  // collected values.
  display.current = *entry;
  return true;
}

void vxTwColorDataDlg::fillColorDataEntries(SColorData* entry, vxNetTeilstrecke* section, vxNetBauteil* component) {
  if (!entry || !section || !component) return;
  const ColorKeyRow* row = FindColorKeyRow(entry->dataKey);
  // Consumers have their one key; keys this list does not know leave the component without an entry.
  const bool consumer = component->getTypeCode() == BT_VERBRAUCHER;
  // The kinds must match in both directions: a consumer gets nothing for CLR_DN, and a pipe
  // nothing for the consumer key.
  if (!row || consumer != row->consumers) return;
  const ColorValueInput in{GetDisplayColor(), section, component};
  if (row->classify) {
    row->classify(in);
    return;
  }
  const std::optional<double> value = row->measure(in);
  // The 0.0 is only a filler, as numeric() ignores it when there is no value. The unit setting is
  // fetched at this moment, so a changed setting takes effect on the next collection.
  in.numeric(value.has_value(), value.value_or(0.0), row->unit ? row->unit() : nullptr);
}

// The keys come in table order, which differs from the order of the entries in the display list.
std::vector<CString> vxTwColorDataDlg::ColorKeys() {
  std::vector<CString> keys;
  for (const ColorKeyRow& row : kColorKeys) keys.emplace_back(row.key);
  return keys;
}

void ShowColorDataDialog(CWnd* owner, const CString& key, int reset) {
  vxNetBauteilPool* pool = ModuleComponentPool();
  if (!pool) return;
  CADWrapper* cad = CadInterface::Get();
  // Each start needs its matching end below. The only early return lies before this line, so add
  // no other between the two.
  if (cad) cad->beginDrawingInteraction(owner, 0);
  vxTwColorDataDlg dialog(cad ? cad->getMainWindow() : nullptr);
  // With a key, the dialog object is only handed on to ShowColorDataByKey. Without one the user
  // chooses in the modal dialog, and colours are applied only after OK.
  if (!key.IsEmpty())
    ShowColorDataByKey(&dialog, pool->getBauteile(), key, reset, GetDisplayColor().netKind);
  else if (dialog.DoModal() == IDOK)
    GetDisplayColor().applyColors();
  if (cad) cad->endDrawingInteraction(owner, 0);
}

// The labels of a gas pipe section: its label-element table, the value of each key, the pipe's
// values (those of its section), the module's joined list of every class's tables, and the
// attribute data a component writes with them.
#include <cmath>
#include <utility>
#include <vector>

#include <corebase/StringFormat.h>
#include <corebase/Translation.h>
#include <corebase/vxAttribute.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netframework/LabelInfo.h>
#include <netframework/NetModule.h>
#include <netframework/NumericHelpers.h>
#include <netframework/TextHelpers.h>
#include <netframework/model/NetLabel.h>

#include "gaspipe/GasCalc.h"
#include "gaspipe/GasCalculation.h"
#include "netmodel/GasBauteilFamily.h"
#include "netmodel/vxGasArmaturen.h"
#include "netmodel/vxGasBauteile.h"
#include "netmodel/vxGasTeilstrecke.h"

namespace {

// A value of the section in mm, written "%.1f" without a trailing ".0".
CString Millimetres(double metres) {
  // Example: 0.0218 m gives "21.8". 0.022 m gives "22.0", which loses its last two characters and
  // becomes "22".
  CString text;
  text.Format(L"%.1f", metres * 1000.0);
  if (text.Right(2) == L".0") text = text.Left(text.GetLength() - 2);
  return text;
}

// Made once: the key's type is that of every section.
const LabelClassKey& SectionLabelKey() {
  // The type key can only be asked of an object, so the first call builds a temporary section for
  // it. The runtime class is the pipe's, not the section's, because the section's label table is
  // entered under vxGasRohr; with another class here the key and the table would no longer fit
  // together.
  static const LabelClassKey key = [] {
    const vxBauteilTypeKey type = vxGasTeilstrecke().getTypeKey();
    LabelClassKey made;
    made.classType = type.type;
    made.subType = type.subType;
    made.runtimeClass = RUNTIME_CLASS(vxGasRohr);
    return made;
  }();
  return key;
}

using TablesOfClass = CLabelInfoArmaturList& (*)();

// The classes in their order: section, consumer, apparatus, meter, regulator, flow monitor, main
// shut-off device, tap, gate valve, thermal shut-off device, tee, cross tee, bend, transition. The
// sub-network start and end join at their place once they offer tables.
const TablesOfClass kClasses[] = {
    &GetSectionLabelInfoList,
    &vxGasVerbraucher::getLabelInfos,
    &vxGasApparat::getLabelInfos,
    &vxGasZaehler::getLabelInfos,
    &vxGasDruckregler::getLabelInfos,
    &vxGasGS::getLabelInfos,
    &vxGasHAE::getLabelInfos,
    &vxGasHahn::getLabelInfos,
    &vxGasSchieber::getLabelInfos,
    &vxGasTAE::getLabelInfos,
    &vxGasAbzweig::getLabelInfos,
    &vxGasDoppelabzweig::getLabelInfos,
    &vxGasRichtungsaenderung::getLabelInfos,
    &vxGasUebergang::getLabelInfos,
};

}  // namespace

// The key texts of these rows are compared literally in vxGasTeilstrecke::fillLabelAttribute. A
// key changed or added only here finds no branch there, and its value is then left out of the data
// that is written. The holder is static, but the tables in it can be rebuilt, so keep no pointer
// to a table beyond the current use.
CLabelInfoArmaturList& GetSectionLabelInfoList() {
  static GasLabelTables tables(true, [](CLabelInfoArmaturList& list) {
    AddGasLabelTable(
        list, L"@Label-Element@Teilstrecke", RUNTIME_CLASS(vxGasRohr),
        {{true, 37, L"VX_GS_LEG_NUMBER", L"@Label@Teilstrecken-Nummer"},
         {true, 39, L"VX_GS_LEG_DN", L"@Label@Nennweite"},
         {true, 21, L"VX_GS_LEG_LENGTH", L"@Label@Länge"},
         {false, 23, L"VX_GS_LEG_LENGTH_EQUIVALENT_PIPE", L"@Label@Länge (äquivalent)"},
         {false, 22, L"VX_GS_LEG_LENGTH_TOTAL", L"@Label@Länge (total)"},
         {false, 25, L"VX_GS_FLOWRATE_SUM", L"@Label@Volumenstrom"},
         {true, 26, L"VX_GS_FLOWRATE_PEAK", L"@Label@Spitzenvolumenstrom"},
         {false, 33, L"VX_GS_DESIGN_LOAD_SUM", L"@Label@Streckenbelastung"},
         {true, 31, L"VX_GS_DESIGN_LOAD_PEAK", L"@Label@Spitzenbelastung"},
         {false, 35, L"VX_GS_DIAMETER_OUTSIDE", L"@Label@Außendurchmesser"},
         {false, 34, L"VX_GS_DIAMETER_INSIDE", L"@Label@Innendurchmesser"},
         {false, 1, L"VX_GS_PRESSURE_DIFFERENCE_FITTINGS", L"@Label@Druckverlust (Formteil)"},
         {false, 2, L"VX_GS_PRESSURE_DIFFERENCE_VALVE", L"@Label@Druckverlust (Apparat)"},
         {false, 3, L"VX_GS_PRESSURE_DIFFERENCE_PIPE", L"@Label@Druckverlust (Rohrreibung)"},
         {false, 4, L"VX_GS_PRESSURE_DIFFERENCE_PIPE_FITTINGS", L"@Label@Druckverlust (Rohr- und Formteil)"},
         {false, 5, L"VX_GS_PRESSURE_DIFFERENCE_TOTAL", L"@Label@Druckverlust (Total)"},
         {false, 5, L"VX_GS_LEG_PRESSURE_RESIDUE", L"@Label@Restdruck Teilstrecke"},
         {false, 29, L"VX_GS_SIMULATEINITY", L"@Label@Gleichzeitigkeit"},
         {false, 13, L"VX_GS_VELOCITY", L"@Label@Geschwindigkeit"},
         {false, 14, L"VX_GS_ZETA", L"@Label@Zeta"},
         {false, 6, L"VX_GS_PRESSURE_GRADIENT", L"@Label@R-Wert"},
         {false, 24, L"VX_GS_LEG_HEIGHT", L"@Label@Höhe"},
         {false, 0, L"VX_GS_TYPE_NAME", L"@Label@Leitungstyp"},
         {false, 0, L"VX_GS_MATERIAL_NAME", L"@Label@Material"},
         {false, 0, L"VX_GS_PIPE_DIMENSIONS_NAME", L"@Label@Rohrbezeichnung"}});
  });
  return tables.get();
}

CLabelInfoArmaturList& GetGasModuleLabelInfoList() {
  static CLabelInfoArmaturList list(0);
  // What the list was joined from, in the order of kClasses. The list itself is sorted afterwards
  // and so cannot serve for the comparison. The caption is kept as a copy, so that a table whose
  // caption changed at the same address is noticed too.
  static std::vector<std::pair<LabelInfoArmatur*, CString>> joined;
  // A class's tables are built again when the rule set changed, also behind this list's back: the
  // list is joined anew whenever the tables or their captions are not the ones it holds, so that
  // it never keeps a freed table. Compared in place: the write-back asks for the list at every
  // attribute of every component.
  size_t at = 0;
  // An empty list, as on the first call, goes straight to the joining below.
  bool same = list.GetSize() > 0;
  for (const TablesOfClass tables : kClasses) {
    if (!same) break;
    const CLabelInfoArmaturList& own = tables();
    // The bound is tested before joined is indexed, and the remembered pointer is only compared,
    // not followed, since its table may be gone. The caption read is that of the table the class
    // offers now.
    for (INT_PTR i = 0; same && i < own.GetSize(); ++i, ++at)
      same = at < joined.size() && joined[at].first == own.GetAt(i) && joined[at].second == own.GetAt(i)->caption;
  }
  // The count catches tables that have dropped out at the end: with 14 remembered and 13 offered,
  // all 13 can match while at stops at 13.
  if (same && at == joined.size()) return list;
  // All classes are asked again from the start, because the loop above stops at the first
  // difference and may not have reached the later ones.
  std::vector<std::pair<LabelInfoArmatur*, CString>> current;
  for (const TablesOfClass tables : kClasses) {
    const CLabelInfoArmaturList& own = tables();
    for (INT_PTR i = 0; i < own.GetSize(); ++i) current.emplace_back(own.GetAt(i), own.GetAt(i)->caption);
  }
  list.removeAll();
  for (const auto& entry : current) list.tables.Add(entry.first);
  joined = std::move(current);
  // Sorting touches only the list; joined keeps the order of the classes, which the next
  // comparison walks through.
  SortLabelInfoTables(list, TranslateModuleText(L"@Label-Element@Teilstrecke"));
  return list;
}

namespace {
// The framework's label definitions find the module's tables through the list.
const bool kLabelInfoListHandedOver = [] {
  // The constant exists for its initializer, which hands the source over while the program's
  // statics are set up. The source is static because only its address is passed on, and it has to
  // outlive this function.
  static LabelInfoListOf source(&GetGasModuleLabelInfoList);
  SetLabelInfoListSource(&source);
  return true;
}();
}  // namespace

// Most values answer to a full key and to a short code. The attribute first takes what the table
// says about it, then one branch sets the value. For an unknown key the result is false, although
// the attribute may already carry the table's settings, so a caller must go by the result.
bool vxGasTeilstrecke::fillLabelAttribute(vxAttribute& attribute) {
  GetNetLabel().fillAttributeFromTable(attribute, SectionLabelKey());
  const CString key = attribute.key;
  const bool trgi2018 = GetGasProcedure() == kGasTrgi2018;
  // Exact comparison, including case; a null code means that the value has only its full key. The
  // composed texts TDM, TDL and TDQ further down are compared without regard to case.
  const auto is = [&key](const wchar_t* full, const wchar_t* code) { return key == full || (code && key == code); };
  // Numeric values other than the section number go through here, so a result that is infinite or
  // not a number is written as 0 and does not reach the drawing. Whole numbers and texts leave the
  // attribute's conversion as it was.
  const auto number = [&attribute](double value, int unit, int precision) {
    attribute.setDouble(std::isfinite(value) ? value : 0.0, unit, precision);
    attribute.conversion = 1000000;
  };
  if (is(L"VX_GS_LEG_NUMBER", L"NUM")) {
    attribute.setInt(getNumber());
  } else if (is(L"VX_GS_DESIGN_LOAD_SUM", L"QSB")) {
    number(getLoadSum(1), 7002, 1);
  } else if (is(L"VX_GS_DESIGN_LOAD_PEAK", L"Q")) {
    // Under TRGI 2018 the peak load is rounded to a whole number before it is written: 17.6
    // becomes 18. Other procedures pass the value on unrounded.
    number(trgi2018 ? RoundToDecimals(getPeakLoad(1), 0) : getPeakLoad(1), 7002, 1);
  } else if (is(L"VX_GS_FLOWRATE_SUM", L"VSB")) {
    // The argument of getLoadSum and getPeakLoad selects the quantity: 1 for the load, 3 for the
    // volume flow.
    number(getLoadSum(3), 15001, 1);
  } else if (is(L"VX_GS_FLOWRATE_PEAK", L"V")) {
    number(getPeakLoad(3), 15001, 1);
  } else if (is(L"VX_GS_SIMULATEINITY", L"FG")) {
    // The factor is a fraction and the label shows percent: 0.85 is written as 85.
    number(getSimultaneityFactor() * 100.0, 22001, 1);
  } else if (is(L"VX_GS_VELOCITY", L"GES")) {
    number(getVelocity(), 21001, 1);
  } else if (is(L"VX_GS_LEG_DN", L"DN") || key == L"DIM") {
    // The nominal width answers to a third key, DIM, besides the usual two.
    number(getEffectiveDn(), 81001, 0);
  } else if (is(L"VX_GS_DIAMETER_OUTSIDE", L"DA")) {
    // Diameters are held in metres and written in mm: 0.0223 becomes 22.3. The inner diameter
    // keeps one decimal more than the outer.
    number(getOuterDiameter() * 1000.0, 1004, 1);
  } else if (is(L"VX_GS_DIAMETER_INSIDE", L"DI")) {
    number(getInnerDiameter() * 1000.0, 1004, 2);
  } else if (is(L"VX_GS_PRESSURE_DIFFERENCE_FITTINGS", L"DPF")) {
    number(getSingleResistanceLoss(0), 19001, 0);
  } else if (is(L"VX_GS_PRESSURE_DIFFERENCE_VALVE", L"DPA")) {
    // One label for two separate parts, the apparatus loss and the valve loss.
    number(getApparatusLoss(0) + getValveLoss(0), 19001, 0);
  } else if (is(L"VX_GS_PRESSURE_DIFFERENCE_PIPE", L"DPR")) {
    // Under TRGI 2018 the loss follows from gradient times total length, here with unrounded
    // factors; otherwise the friction loss is taken as calculated.
    number(trgi2018 ? getPressureGradient() * getTotalLength() : getPipeFrictionLoss(0), 19001, 0);
  } else if (is(L"VX_GS_PRESSURE_DIFFERENCE_PIPE_FITTINGS", nullptr)) {
    // Under TRGI 2018 both factors are rounded to whole numbers first, so the value can differ
    // from the pipe loss above: a gradient of 2.4 over 7.6 m gives 2 * 8 = 16 here and 18.24
    // there. Other procedures add friction and single resistances.
    number(trgi2018 ? RoundToDecimals(getPressureGradient(), 0) * RoundToDecimals(getTotalLength(), 0)
                    : getPipeFrictionLoss(0) + getSingleResistanceLoss(0),
           19001, 0);
  } else if (is(L"VX_GS_PRESSURE_DIFFERENCE_TOTAL", L"DPG")) {
    number(getLossWithTee(nullptr, 0), 19001, 0);
  } else if (is(L"VX_GS_ZETA", L"ZTA")) {
    number(getZetaSum(), 22003, 1);
  } else if (is(L"VX_GS_PRESSURE_GRADIENT", L"RWT")) {
    number(getPressureGradient(), 18001, 2);
  } else if (is(L"VX_GS_LEG_HEIGHT", nullptr)) {
    number(getHeightDifference(), 1001, 1);
  } else if (is(L"VX_GS_LEG_LENGTH", L"L_R")) {
    number(getLength(), 1001, 1);
  } else if (is(L"VX_GS_LEG_LENGTH_EQUIVALENT_PIPE", L"L_Z")) {
    number(getEquivalentLength(), 1001, 1);
  } else if (is(L"VX_GS_LEG_LENGTH_TOTAL", L"L_G")) {
    number(getLength() + getEquivalentLength(), 1001, 1);
  } else if (is(L"VX_GS_LEG_PRESSURE_RESIDUE", nullptr)) {
    number(getResidualPressure(nullptr, 0), 19001, 1);
  } else if (is(L"VX_GS_TYPE_NAME", L"TYP")) {
    attribute.setText(getLeitungsartText());
  } else if (is(L"VX_GS_MATERIAL_NAME", L"MDM")) {
    attribute.setText(TranslateModuleText(getPipeSystemName()));
  } else if (is(L"VX_GS_PIPE_DIMENSIONS_NAME", L"RBZ")) {
    attribute.setText(getPipeDescription());
  } else if (key.CompareNoCase(L"TDM") == 0) {
    CString text;
    // Outer diameter and wall thickness, which is half the difference of the diameters: 0.022 m
    // outside and 0.020 m inside end in "22x1". GetString is needed because Format takes plain
    // character pointers; the temporaries live until the call has returned.
    text.Format(L"%s %sx%s", getPipeTableName().GetString(), Millimetres(getOuterDiameter()).GetString(),
                Millimetres((getOuterDiameter() - getInnerDiameter()) / 2.0).GetString());
    attribute.setText(text);
  } else if (key.CompareNoCase(L"TDL") == 0) {
    // The six numbered places take the six values in their order, and each format has to fit the
    // type of its value; hence the number's cast to int for %d.
    attribute.setText(FormatTextList(
        L"1!%s2!%d 3!%s4!%d 5!%.1f6!%s",
        {FmtPar(TranslateModuleText(L"DN")), FmtPar(getEffectiveDn()), FmtPar(TranslateModuleText(L"Nr.")),
         FmtPar(static_cast<int>(getNumber())), FmtPar(getLength()), FmtPar(vxTranslation::TranslateUnits(L"m"))}));
  } else if (key.CompareNoCase(L"TDQ") == 0) {
    // Like TDL, but with the peak load in W, without decimals, in place of the length.
    attribute.setText(FormatTextList(
        L"1!%s2!%d 3!%s4!%d, 5!%.0f6!%s",
        {FmtPar(TranslateModuleText(L"DN")), FmtPar(getEffectiveDn()), FmtPar(TranslateModuleText(L"Nr.")),
         FmtPar(static_cast<int>(getNumber())), FmtPar(getPeakLoad(0)), FmtPar(vxTranslation::TranslateUnits(L"W"))}));
  } else {
    return false;
  }
  return true;
}

// The cast gives null both for a pipe without a section and for one whose section is not a gas
// section; then the general component answers.
bool vxGasRohr::fillLabelAttribute(vxAttribute& attribute) {
  if (auto* section = dynamic_cast<vxGasTeilstrecke*>(getOwnerTeilstrecke()))
    return section->fillLabelAttribute(attribute);
  return vxNetBauteil::fillLabelAttribute(attribute);
}

// Returns the number of attributes written, 0 if the component has no table or none of its keys
// has a value, and -1 if there is no CAD or it refuses the data.
int WriteGasLabelAttributeData(vxNetBauteil& component, bool markShown, int first, int second) {
  const vxBauteilTypeKey type = component.getTypeKey();
  LabelClassKey key;
  key.classType = type.type;
  key.subType = type.subType;
  key.runtimeClass = component.GetRuntimeClass();
  // The table belongs to the joined list and may be freed when the rule set changes, so the
  // pointer is used within this call only.
  const LabelInfoArmatur* table = GetGasModuleLabelInfoList().findByClassKey(key);
  if (!table) return 0;
  vxAttributeArray attributes;
  for (INT_PTR i = 0; i < table->items.GetSize(); ++i) {
    const LabelInfoItem& item = table->items[i];
    vxAttribute attribute;
    attribute.key = item.key;
    // Keys are compared exactly later on, so a blank at either end would make the value unknown.
    attribute.key.Trim();
    GetNetLabel().fillAttributeFromTable(attribute, key);
    if (!component.fillLabelAttribute(attribute)) continue;
    // Set after the filling, so that it overrides what the table or the component put there.
    // Without markShown all attributes are written hidden.
    attribute.shown = markShown ? item.isShown() : false;
    // The calculated values are the element's data: an element without them gets them.
    attribute.storeNew = true;
    attributes.Add(attribute);
  }
  // Tested before the CAD is asked for: having nothing to write is no failure, even without a CAD.
  if (attributes.IsEmpty()) return 0;
  CADWrapper* cad = CadInterface::Get();
  if (!cad || !cad->setAttributeData(GetNetModuleNumber(), component.getId(), attributes, first, second)) return -1;
  return static_cast<int>(attributes.GetSize());
}

namespace {
// The writer in place: the innermost scope's, else the module's.
GasLabelWriter*& Writer() {
  static GasLabelWriter own;
  static GasLabelWriter* writer = &own;
  return writer;
}
}  // namespace

int GasLabelWriter::write(vxNetBauteil& component, bool markShown, int first, int second) {
  return WriteGasLabelAttributeData(component, markShown, first, second);
}

// Only a reference is taken, so the writer has to live at least as long as the scope.
GasLabelWriterScope::GasLabelWriterScope(GasLabelWriter& writer) : vxHookScope(Writer(), writer) {}

// Goes through the writer in place, unlike WriteGasLabelAttributeData, which addresses the CAD
// directly. Only a negative result is noted as refused; 0 means there was nothing to write.
int WriteGasLabelAttributes(vxNetBauteil& component, bool markShown, int first, int second) {
  const int written = Writer()->write(component, markShown, first, second);
  if (written < 0) NoteGasLabelWriteRefused(component.getId());
  return written;
}

void vxNetTeilstrecke::updateLabels(const CString& kind) { RefreshSectionLabels(*this, kind); }

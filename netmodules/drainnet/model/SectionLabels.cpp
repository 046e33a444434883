// The labels of a drainage pipe section: its label-element table (by the calculation standard),
// the value of each key and short code, the pipe's values (those of its section), and the module's
// list of every class's label-element tables with the section's first.
#include <corebase/Translation.h>
#include <corebase/vxAttribute.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netframework/LabelInfo.h>
#include <netframework/TextHelpers.h>
#include <netframework/model/NetLabel.h>

#include <cmath>
#include <cwchar>
#include <initializer_list>
#include <iterator>
#include <unordered_map>
#include <utility>
#include <vector>

#include "drainnet/AWFormteil.h"
#include "drainnet/Apparat.h"
#include "drainnet/AwAblauf.h"
#include "drainnet/AwDruckablauf.h"
#include "drainnet/AwEndstuecke.h"
#include "drainnet/AwLabelUnits.h"
#include "drainnet/AwLabels.h"
#include "drainnet/AwRohr.h"
#include "drainnet/GravityDesign.h"
#include "drainnet/AwStrangeingang.h"
#include "drainnet/AwVocabulary.h"
#include "drainnet/C12056Config.h"
#include "drainnet/CDachflaeche.h"
#include "drainnet/DrainModule.h"
#include "drainnet/FluxContainer.h"
#include "drainnet/Hausanschluss.h"
#include "drainnet/Pumpe.h"
#include "drainnet/Schlauch.h"
#include "drainnet/TypeCodes.h"
#include "drainnet/Verbraucher.h"
#include "netmodel/vxNetTeilstrecke.h"

namespace {

// Kept untranslated and in one place, because the table gets its translation as caption and the
// sorting finds the section's table by that same text.
constexpr const wchar_t* kSectionCaption = L"@Label-Element@Teilstrecke";

// Without a configuration the result is 0, which the table builder treats like every standard
// other than 3.
int CurrentStandard() {
  const C12056Config* config = GetAwConfig();
  return config ? config->verfahren : 0;
}

// One line of the label table: whether it is shown by default, its caption before translation, and
// the key by which the value is asked for later.
struct SectionRow {
  int shown;
  const wchar_t* caption;
  const wchar_t* key;
};

// The unit is not part of the row but derived from its key, so a new row needs a key that
// GetAwLabelUnitOfKey can answer for.
void AddRows(LabelInfoArmatur& table, std::initializer_list<SectionRow> rows) {
  for (const SectionRow& row : rows)
    table.addItem(LabelInfoItem(row.shown, GetAwLabelUnitOfKey(row.key), row.key, TranslateModuleText(row.caption)));
}

// Adds the rows in three blocks: common ones, those of the standard, and common ones again. A key
// added here also needs a branch in fillLabelAttribute, or its attribute is left out of the write.
void BuildSectionTable(CLabelInfoArmaturList& list, int standard) {
  LabelInfoArmatur* table = list.addNew();
  table->caption = TranslateModuleText(kSectionCaption);
  table->classType = 1;
  AddRows(*table, {{1, L"@Label@Teilstrecken-Nummer", L"VX_WW_LEG_NUMBER"},
                   {1, L"@Label@Nennweite", L"VX_WW_LEG_DN"},
                   {1, L"@Label@Leitungstyp", L"VX_WW_TYPE_NAME"},
                   {0, L"@Label@Leitungstyp-Kürzel", L"VX_WW_TYPE_NAME_SHORT"},
                   {0, L"@Label@Leitungsmedium/-art", L"VX_WW_FLUID_NAME"},
                   {0, L"@Label@Bezeichnung des Mediums", L"VX_WW_FLUID_NAME2"},
                   {0, L"@Label@Leitungsmedium-Kürzel", L"VX_WW_FLUID_NAME_SHORT"},
                   {1, L"@Label@Länge", L"VX_WW_LEG_LENGTH"},
                   {0, L"@Label@Höhe", L"VX_WW_LEG_HEIGHT"},
                   {1, L"@Label@Gefälle", L"VX_WW_SLOPE"},
                   {0, L"@Label@Gefälle-Verhältnis", L"VX_WW_SLOPE_INVERS"},
                   {0, L"@Label@Außendurchmesser", L"VX_WW_DIAMETER_OUTER"},
                   {0, L"@Label@Innendurchmesser", L"VX_WW_DIAMETER_INNER"}});
  // Standard 3 has rows for persons, tapping points and two coefficients in place of the discharge
  // units and the frequency factor.
  if (standard == 3)
    AddRows(*table, {{1, L"@Label@Anzahl Personen", L"VX_WW_NMBR_WATER_CONSUMERS"},
                     {1, L"@Label@Anzahl Entnahmestellen", L"VX_WW_NMBR_TAPPING_POINTS"},
                     {1, L"@Label@Koeffizient Alpha", L"VX_WW_COEFF_ALPHA"},
                     {1, L"@Label@Koeffizient Probabilität", L"VX_WW_COEFF_PROBABILITY"}});
  else
    AddRows(*table, {{0, L"@Label@Anschlusswert", L"VX_WW_DISCHARGE_UNIT"},
                     {0, L"@Label@max. Anschlusswert", L"VX_WW_DISCHARGE_UNIT_MAXSINGLE"},
                     {0, L"@Label@Abflusskennzahl", L"VX_WW_FREQUENCYFACTOR"}});
  AddRows(*table, {{0, L"@Label Flowrate@Schmutzwasserabfluss", L"VX_WW_FLOWRATE_WASTEWATER"},
                   {0, L"@Label@Pumpenförderstrom", L"VX_WW_FLOWRATE_PUMP"},
                   {0, L"@Label@Dauerabfluss", L"VX_WW_FLOWRATE_CONTINUOUS"},
                   {1, L"@Label@Berechnungsabfluss", L"VX_WW_FLOWRATE_TOTAL"},
                   {0, L"@Label@Berechnungsregenspende", L"VX_WW_DESIGN_RAIN"},
                   {0, L"@Label@Niederschlagsfläche", L"VX_WW_RAIN_AREA"},
                   {1, L"@Label@Regenwasserabfluss", L"VX_WW_FLOWRATE_RAIN"},
                   {0, L"@Label@Mischwasserabfluss", L"VX_WW_FLOWRATE_MIXED"},
                   {0, L"@Label@Fließgeschwindigkeit", L"VX_WW_VELOCITY"},
                   {0, L"@Label@Füllgrad", L"VX_WW_FILLING_DEGREE"},
                   {0, L"@Label@Dimensionsbezeichnung", L"VX_WW_DIMENSIONS_NAME"},
                   {0, L"@Label@Bez. Material und Dimension", L"VX_WW_MATERIAL_DIMENSION_NAME"},
                   {0, L"@Label@Isolationskürzel", L"VX_WW_INSULATION_NAME"},
                   {0, L"@Label@Bez. Mat., Dim. und Iso.", L"VX_WW_DIMENSION_INSULATION_NAME"},
                   {0, L"@Label@Anzahl Bögen", L"VX_WW_QUANTITY_ELBOWS"},
                   {0, L"@Label@Anzahl Küchenablaufstellen", L"VX_WW_QUANTITY_KITCHEN_TAPS"},
                   {0, L"@Label@Anzahl WC", L"VX_WW_QUANTITY_WC"},
                   {0, L"@Label Umgebungsdef@Geschossbezeichnung", L"VX_WW_SURROUNDING_STOREYNAME"},
                   {0, L"@Label Umgebungsdef@Raumbezeichnung", L"VX_WW_SURROUNDING_ROOMNAME"},
                   {0, L"@Label Umgebungsdef@Strangbezeichnung", L"VX_WW_SURROUNDING_PIPERUNNAME"}});
}

// "%.1f" without a trailing ".0".
CString OneDecimal(double value) {
  // 110.0 becomes "110" and 3.2 stays "3.2". Rounding comes first, so 2.96 gives "3".
  CString text;
  text.Format(L"%.1f", value);
  if (text.Right(2) == L".0") text = text.Left(text.GetLength() - 2);
  return text;
}

// The dimension record of a pipe or fitting; null for other components.
const SDim* DimensionOf(const vxNetBauteil* component) {
  // A null component passes through both casts as null, so callers need not check for it. The
  // pointer returned refers to the component's own record and is valid no longer than the
  // component.
  if (const auto* pipe = dynamic_cast<const AwRohr*>(component)) return &pipe->getDim();
  if (const auto* fitting = dynamic_cast<const AWFormteil*>(component)) return &fitting->getDim();
  return nullptr;
}

// The medium names of the layers met while a memo is in place, by layer name.
std::unordered_map<CString, CString>*& LayerMedia() {
  // Null means that no memo is in place. The map belongs to the AwLayerMediumMemo that set the
  // pointer.
  static std::unordered_map<CString, CString>* media = nullptr;
  return media;
}

// The medium name of the element's layer: taken apart once per layer while a memo is in place.
CString MediumNameOfLayer(CADWrapper& cad, const CString& handle) {
  std::unordered_map<CString, CString>* media = LayerMedia();
  if (!media) return cad.getMediumNameOfLayer(handle);
  // The element's layer is still asked for on every call; the memo saves the second lookup.
  // try_emplace adds an empty name for a new layer, which the next line fills, and an empty answer
  // is remembered as well.
  const auto [at, added] = media->try_emplace(cad.getObjectLayer(handle));
  if (added) at->second = cad.getMediumNameOfLayer(handle);
  return at->second;
}

CString TableNameOf(const vxNetBauteil* component) {
  if (const auto* pipe = dynamic_cast<const AwRohr*>(component)) return pipe->getRohrsystemKey();
  if (const auto* fitting = dynamic_cast<const AWFormteil*>(component)) return fitting->getRohrsystemKey();
  return CString();
}

// "<name> <outer>x<wall>" of the section's pipe or fitting; empty without one.
CString TableDimensionText(const vxNetBauteil* component) {
  // With da 110 and di 103.6 the second number is (110 - 103.6) / 2 = 3.2, so the text ends in
  // "110x3.2".
  const SDim* dim = DimensionOf(component);
  if (!dim) return CString();
  return TableNameOf(component) + L" " + OneDecimal(dim->da) + L"x" + OneDecimal((dim->da - dim->di) / 2.0);
}

}  // namespace

// Of nested memos the outermost one holds the names. An inner one finds the pointer set and leaves
// it, so it profits from the names already collected.
AwLayerMediumMemo::AwLayerMediumMemo() : m_outer(LayerMedia()) {
  if (!m_outer) LayerMedia() = &m_media;
}

// Only the memo that set the pointer clears it. This has to happen here, before its map is
// destroyed, or later lookups would go to a dead map.
AwLayerMediumMemo::~AwLayerMediumMemo() {
  if (!m_outer) LayerMedia() = nullptr;
}

// Builds the table on first use and again whenever the calculation standard has changed. Pointers
// to the table must not be kept across such a change.
CLabelInfoArmaturList& GetTeilstreckeLabelInfoList() {
  static CLabelInfoArmaturList list;
  static int builtFor = -1;
  const int standard = CurrentStandard();
  if (standard != builtFor) {
    list.removeAll();
    builtFor = standard;
  }
  if (list.GetSize() == 0) BuildSectionTable(list, standard);
  return list;
}

// A slope of 0.02 gives "1:50"; 0.015 gives 66.67 and so "1:67". Zero and negative slopes give
// "-", which also keeps the division away from zero.
CString GetSlopeRatioText(const vxNetTeilstrecke& section) {
  const double slope = section.getLabelSlope();
  if (slope <= 0.0) return L"-";
  CString text;
  text.Format(L"1:%.0f", 1.0 / slope);
  return text;
}

// The slope as labels show it: 0 for ventilation, for line types 3 and 7, and for a value that is
// not finite. A negative slope is passed on; just the ratio text turns it into a dash.
double vxNetTeilstrecke::getLabelSlope() const {
  const int type = getLeitungstyp();
  if ((getMedium() & AW_MED_LUEFTUNG) || type == 3 || type == 7) return 0.0;
  const double slope = getGefaelle();
  return std::isfinite(slope) && slope != 0.0 ? slope : 0.0;
}

// One label attribute of the section by its key: medium, DN, flow, slope, filling, lengths, heights,
// names and the other section values; false for a key it does not know.
bool vxNetTeilstrecke::fillLabelAttribute(vxAttribute& attribute) {
  // Runs before the key is copied, so the comparisons below use the key as the preparation leaves
  // it.
  PrepareAwLabelAttribute(attribute, LabelKeyOf(getTypeKey()));
  const CString key = attribute.key;
  // The key against literal names, their lengths first: an attribute passes up to some forty of them.
  const auto is = [&key](const auto&... names) {
    // The size of a literal includes its closing zero, hence the length plus one: "DN" has size 3
    // and matches a key of length 2. Comparing characters after the lengths agree keeps the read
    // inside both texts.
    const size_t length = static_cast<size_t>(key.GetLength());
    return ((length + 1 == std::size(names) && std::wmemcmp(key.GetString(), names, length) == 0) || ...);
  };
  // This and the two lambdas below return true, so that a branch can store its value and leave in
  // one statement. Values that are not finite are stored as 0.
  const auto number = [&attribute](double value, int unit, int precision) {
    attribute.setDouble(std::isfinite(value) ? value : 0.0, static_cast<enUnit>(unit),
                        static_cast<enUnitPrec>(precision));
    return true;
  };
  const auto integer = [&attribute](int value) {
    attribute.setInt(value);
    return true;
  };
  const auto text = [&attribute](const CString& value) {
    attribute.setText(value);
    return true;
  };
  const int medium = getMedium();
  // The vent bit overrules the others: a vent section is neither foul nor rain, whatever else its
  // medium says. Foul and rain can both be true, for mixed water.
  const bool vent = (medium & AW_MED_LUEFTUNG) != 0;
  const bool foul = (medium & AW_MED_SCHMUTZ) && !vent;
  const bool rain = (medium & (AW_MED_REGEN | AW_MED_DRUCKENTWAESSERUNG)) && !vent;
  const CTsDaten& d = m_daten;
  // Both pointers may be null, in a section without pipe or fitting; the branches below check them
  // before use.
  const vxNetBauteil* part = getRohrOrFormteil();
  const SDim* dim = DimensionOf(part);
  // Values that make sense for foul water alone read 0 in other sections, so old results in the
  // record do not reach the label.
  const auto foulValue = [&](double value) { return foul ? value : 0.0; };

  // Most values answer to a long key and a short code. Both must stay in the same branch for the
  // two to show the same value.
  if (is(L"VX_WW_LEG_NUMBER", L"NUM")) return integer(m_number);
  if (is(L"VX_WW_TYPE_NAME_SHORT", L"TNU")) {
    CString abbreviation =
        vent ? GetLueftungsartKuerzel(getLueftungsart()) : GetLeitungstypKuerzel(getLeitungstyp(), getLage());
    // The short code TNU appends the section number, as in ", 12", except for vents; the long key
    // gives the abbreviation alone.
    if (key == L"TNU" && !vent) abbreviation.AppendFormat(L", %d", m_number);
    return text(abbreviation);
  }
  if (is(L"VX_WW_TYPE_NAME", L"LTYP"))
    return text(vent ? GetLueftungsartName(getLueftungsart()) : GetLeitungstypName(getLeitungstyp(), getLage()));
  // The medium's kind (foul, rain, mixed, vent) without the line bits.
  const int kind = medium & (AW_MED_MISCH | AW_MED_LUEFTUNG);
  if (is(L"VX_WW_FLUID_NAME_SHORT")) return text(GetMediumKuerzel(kind));
  if (is(L"VX_WW_FLUID_NAME")) return text(GetMediumName(kind));
  if (is(L"VX_WW_FLUID_NAME2")) {
    CADWrapper* cad = CadInterface::Get();
    // False instead of an empty text: the attribute is then not filled by the section, and a pipe
    // goes on to ask its base class.
    if (!part || !cad) return false;
    return text(MediumNameOfLayer(*cad, part->getId()));
  }
  if (is(L"VX_WW_LEG_LENGTH", L"LAE")) return number(getLength(), 1001, 1);
  if (is(L"VX_WW_LEG_HEIGHT", L"HOE")) return number(getHeightDifference(), 1001, 1);
  if (is(L"VX_WW_SLOPE", L"GEF")) return number(getLabelSlope(), 24003, 4);
  // Uses the same label slope as the branch above, so slope and ratio do not contradict each
  // other.
  if (is(L"VX_WW_SLOPE_INVERS", L"KGF")) return text(GetSlopeRatioText(*this));
  if (is(L"VX_WW_FILLING_DEGREE", L"FUE")) {
    // The degree comes as a fraction and is stored as a percentage: 0.5 becomes 50. Results of
    // zero or below are stored as 0.
    const double fill = GetFuellungsgradAmDurchfluss(this);
    return number(fill > 0.0 ? fill * 100.0 : 0.0, 22001, 0);
  }
  // Goes through getNennweite, so a size fixed by hand is shown before the calculated one.
  if (is(L"VX_WW_LEG_DN", L"DN", L"DIM")) return integer(getNennweite());
  if (is(L"VX_WW_DIAMETER_OUTER", L"DA")) return number(dim ? dim->da : 0.0, 1004, 1);
  if (is(L"VX_WW_DIAMETER_INNER", L"RDI")) return number(dim ? dim->di : 0.0, 1004, 1);
  // Four keys share one block because the last of them joins what the others show separately. The
  // insulation text comes from pipes alone; with a fitting it stays empty.
  if (is(L"VX_WW_DIMENSIONS_NAME", L"DMB") || is(L"VX_WW_MATERIAL_DIMENSION_NAME", L"MDM") ||
      is(L"VX_WW_INSULATION_NAME", L"ISO") || is(L"VX_WW_DIMENSION_INSULATION_NAME", L"MDI")) {
    CString dimension, insulation;
    if (part && is(L"VX_WW_DIMENSIONS_NAME", L"DMB")) part->getDimensionName(dimension);
    if (part && !is(L"VX_WW_DIMENSIONS_NAME", L"DMB")) part->getDimensionText(dimension);
    if (const auto* pipe = dynamic_cast<const AwRohr*>(part)) pipe->getDaemmungText(insulation, true);
    if (is(L"VX_WW_DIMENSIONS_NAME", L"DMB") || is(L"VX_WW_MATERIAL_DIMENSION_NAME", L"MDM")) return text(dimension);
    if (is(L"VX_WW_INSULATION_NAME", L"ISO")) return text(insulation);
    // The comma is set only between two texts that are both there; otherwise the one that is not
    // empty stands alone.
    if (!dimension.IsEmpty() && !insulation.IsEmpty()) return text(dimension + L", " + insulation);
    return text(dimension.IsEmpty() ? insulation : dimension);
  }
  if (is(L"VX_WW_DISCHARGE_UNIT", L"DU")) return number(foulValue(d.du), 15003, 2);
  if (is(L"VX_WW_DISCHARGE_UNIT_MAXSINGLE", L"DUMAX")) return number(foulValue(d.duMax), 15003, 1);
  if (is(L"VX_WW_FREQUENCYFACTOR", L"ABK")) return number(foulValue(getAbflusskennzahl()), 22003, 1);
  if (is(L"VX_WW_FLOWRATE_WASTEWATER", L"QWW")) return number(foulValue(d.qww), 15003, 1);
  // Unlike the foul water flows around it, the pump flow is also shown for rain water; vents alone
  // are left out.
  if (is(L"VX_WW_FLOWRATE_PUMP", L"QP")) return number(vent ? 0.0 : d.qp, 15003, 1);
  if (is(L"VX_WW_FLOWRATE_CONTINUOUS", L"QC")) return number(foulValue(d.qc), 15003, 1);
  // With rain water the whole flow of the section.
  if (is(L"VX_WW_FLOWRATE_TOTAL", L"QTOT")) return number(rain ? d.qCombined : foulValue(d.qtot), 15003, 1);
  if (is(L"VX_WW_NMBR_WATER_CONSUMERS")) return integer(foul ? SumListCounts(m_snip) : 0);
  if (is(L"VX_WW_NMBR_TAPPING_POINTS")) {
    // The flux container is reached for foul water alone; other sections store 0.
    number(foul ? m_flux->sumPartialFlux(8, 0) : 0, 1000002, 0);
    attribute.displayUnit = 1000000;
    return true;
  }
  if (is(L"VX_WW_COEFF_ALPHA") || is(L"VX_WW_COEFF_PROBABILITY")) {
    // The two coefficients share unit, precision and display unit, so the key is tested once more
    // to choose between them.
    number(foulValue(is(L"VX_WW_COEFF_ALPHA") ? m_snip.alpha : m_snip.p), 22003, 3);
    attribute.displayUnit = 1000000;
    return true;
  }
  if (is(L"VX_WW_DESIGN_RAIN", L"RSP")) {
    // The project's REGENSPENDE variable counts if it can be read. The default is set again after
    // a failed read, so that nothing the call may have left in the variable is used.
    double rain300 = 300.0;
    if (CADWrapper* cad = CadInterface::Get())
      if (!cad->getDoubleVariable(CADWrapper::MODULE_ABWASSER, L"REGENSPENDE", rain300, 0)) rain300 = 300.0;
    return number(rain ? rain300 : 0.0, 17001, 2);
  }
  if (is(L"VX_WW_RAIN_AREA", L"DFL")) return number(rain ? d.rainArea : 0.0, 2001, 1);
  if (is(L"VX_WW_FLOWRATE_RAIN", L"QR")) return number(rain ? d.qr : 0.0, 15003, 1);
  // Needs both the foul and the rain bit; a section under pressure drainage without the rain bit
  // shows 0, although it counts as rain above.
  if (is(L"VX_WW_FLOWRATE_MIXED", L"QM"))
    return number((medium & AW_MED_SCHMUTZ) && (medium & AW_MED_REGEN) && !vent ? d.qm : 0.0, 15003, 1);
  if (is(L"VX_WW_VELOCITY", L"GES")) return number(d.velocity > 0.0f ? d.velocity : 0.0, 21001, 1);
  if (is(L"VX_WW_QUANTITY_WC", L"AWC")) return integer(foul ? d.wcs : 0);
  if (is(L"VX_WW_QUANTITY_ELBOWS", L"ABO"))
    return integer(d.bends[0] + d.bends[1] + d.bends[2] + d.bends[3] + d.bends[4]);
  if (is(L"VX_WW_QUANTITY_KITCHEN_TAPS", L"AKU")) return integer(foul ? d.kitchenSinks : 0);
  if (key == L"TDM") return text(TableDimensionText(part));
  if (key == L"TDL") {
    CString value;
    // Gives a text like "Nr.12 DN 100 3.5 m", with the words and the unit in the language of the
    // user.
    value.Format(L"%s%d %s %d %.1f %s", TranslateModuleText(L"Nr.").GetString(), m_number,
                 TranslateModuleText(L"DN").GetString(), getNennweite(), getLength(),
                 vxTranslation::TranslateUnits(L"m").GetString());
    return text(value);
  }
  if (key == L"TSWDAL") {
    // Without a dimension the text is empty but the key still counts as answered, so the attribute
    // is written.
    if (!dim) return text(CString());
    CString value;
    // Size and length go through OneDecimal, so a length of 3.0 reads "3" here, while the TDL text
    // above gives "3.0".
    value.Format(L"%s%d %s %s %s %s", TranslateModuleText(L"Nr.").GetString(), m_number, TableNameOf(part).GetString(),
                 OneDecimal(dim->da).GetString(), OneDecimal(getLength()).GetString(),
                 vxTranslation::TranslateUnits(L"m").GetString());
    return text(value);
  }
  if (key == L"SumDU_Qtot_KGF") {
    if (!foul) return text(CString());
    CString value;
    // For example "Nr.4 DU12.5 Qt3.1 1:50"; the last part is a dash for a section without slope.
    value.Format(L"%s%d DU%.1f Qt%.1f %s", TranslateModuleText(L"Nr.").GetString(), m_number, d.du, d.qtot,
                 GetSlopeRatioText(*this).GetString());
    return text(value);
  }
  // The keys ending in NAME and in NR give the same text, the name from the configuration.
  const bool storey = is(L"VX_WW_SURROUNDING_STOREYNAME", L"VX_WW_SURROUNDING_STOREYNR");
  const bool room = is(L"VX_WW_SURROUNDING_ROOMNAME", L"VX_WW_SURROUNDING_ROOMNR");
  const bool run = is(L"VX_WW_SURROUNDING_PIPERUNNAME", L"VX_WW_SURROUNDING_STRANGNR");
  if (storey || room || run) {
    const C12056Config* config = GetAwConfig();
    // Answers with an empty text, not with false, so no other source is asked for the name.
    if (!config) return text(CString());
    return text(storey ? config->getGeschossName(m_settings.geschoss)
                : room ? config->getRaumName(m_settings.raum)
                       : config->getStrangName(m_settings.strang));
  }
  return false;
}

// The section's value comes first, since the pipe is labelled with the table of its section. The
// base class answers for pipes without a section and for keys the section leaves open.
bool AwRohr::fillLabelAttribute(vxAttribute& attribute) {
  if (vxNetTeilstrecke* section = getTeilstrecke())
    if (section->fillLabelAttribute(attribute)) return true;
  return vxNetBauteil::fillLabelAttribute(attribute);
}

// Uses the same translated caption as the sorting in GetBauteilLabelInfoList, so both place the
// section's table alike.
bool CompareLabelInfoArmatur(const LabelInfoArmatur* a, const LabelInfoArmatur* b) {
  return LabelInfoTableLess(a, b, TranslateModuleText(kSectionCaption));
}

// Joins the tables of all classes into one list of borrowed pointers. Asking the sources may
// itself rebuild their tables, so the joined list is checked on every call before it is returned.
CLabelInfoArmaturList& GetBauteilLabelInfoList() {
  static CLabelInfoArmaturList list(0);
  static std::vector<const LabelInfoArmatur*> joined;
  // Each class list rebuilds its tables when the standard changed: the list is joined anew
  // whenever the tables are not the ones it holds, so that it never keeps a freed table.
  using Tables = CLabelInfoArmaturList& (*)();
  const Tables sources[] = {&GetTeilstreckeLabelInfoList,
                            &Verbraucher::getLabelInfo,
                            &AwAblauf::getLabelInfoArmatur,
                            &AwStrangeingang::getLabelInfoArmatur,
                            &Hausanschluss::getLabelInfoList,
                            &Bogen::getLabelInfoList,
                            &Abzweig::getLabelInfoList,
                            &Doppelabzweig::getLabelInfoList,
                            &Apparat::getLabelInfoList,
                            &Pumpe::getLabelInfoArmatur,
                            &Schlauch::getLabelInfo,
                            &Abschluss::getLabelInfoList,
                            &Entluefter::getLabelInfoList,
                            &Belueftungsventil::getLabelInfoList,
                            &AwDruckablauf::getLabelInfo,
                            &CDachflaeche::getLabelInfo,
                            &CRinne::getLabelInfo};
  // Compared in place first: the write-back asks for the list at every attribute of every component.
  size_t at = 0;
  // An empty list counts as changed, which makes the first call build it.
  bool same = list.GetSize() > 0;
  for (const Tables source : sources) {
    if (!same) break;
    const CLabelInfoArmaturList& own = source();
    // Compares the pointers without following them, as those in joined may belong to tables
    // already removed. The size test stops the comparison when the sources now have more tables
    // than before.
    for (INT_PTR i = 0; same && i < own.GetSize(); ++i, ++at) same = at < joined.size() && joined[at] == own.GetAt(i);
  }
  // The count must match too: if the last source lost a table, all pairs compared would be equal
  // and the stale rest would go unnoticed.
  if (same && at == joined.size()) return list;
  std::vector<const LabelInfoArmatur*> current;
  for (const Tables source : sources) {
    const CLabelInfoArmaturList& own = source();
    for (INT_PTR i = 0; i < own.GetSize(); ++i) current.push_back(own.GetAt(i));
  }
  list.removeAll();
  // The const is cast away because the list stores plain pointers; the tables remain the property
  // of their classes.
  for (const LabelInfoArmatur* table : current) list.tables.Add(const_cast<LabelInfoArmatur*>(table));
  // Marks the entries as not owned, so that emptying this list does not free tables that the class
  // lists still hold.
  list.ownsEntries = 0;
  // Keeps the order in which the sources deliver their tables. The list is sorted next, so a
  // comparison with the list itself would find differences where nothing has changed.
  joined = std::move(current);
  SortLabelInfoTables(list, TranslateModuleText(kSectionCaption));
  return list;
}

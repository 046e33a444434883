// The module settings: defaults by edition and region, the drawing
// variables they live in, their load and save, the valve choices and the
// one-time import of settings that older versions left on a marker point.
#include "potablenet/C1988Config.h"

#include <netframework/IsoCatalog.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

#include <corebase/BetaCode.h>
#include <corebase/RefusedValues.h>
#include <corebase/SubStr.h>
#include <corebase/Localizer.h>
#include <corebase/Units.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netframework/NetModule.h>
#include <netframework/XDataPointReader.h>
#include <netframework/vxResbufList.h>
#include <vdiparts/ArmaturContainer.h>
#include <netframework/FormattedText.h>

#include "ModuleText.h"
#include "demand/FixtureUnits.h"
#include "demand/Nutzungseinheit.h"
#include "netmodel/BauteilRecords.h"
#include "potablenet/ModuleProfile.h"
#include "sizing/RefLength.h"

namespace {

// Keeps the potable-water module's settings and moves them between memory and the drawing's
// variables. The list from Fields() ties a variable name to a member, its type and its check, and
// reading, storing and the state text work through that list. Loading begins with reset(), which
// lays down the defaults for what the drawing lacks or a check refuses; the legacy marker record
// is imported after the plain variables and overrides them. Valve models and unit settings live
// outside the settings object and are shared.
constexpr CADWrapper::enModuletype kTW = CADWrapper::MODULE_TRINKWASSER;
constexpr double kDataVersion = 17.0;  // "VERSION_1988" of every save

CADWrapper* Cad() { return CadInterface::Get(); }

// One record for the whole program run, not one per settings object: setDefaultCatalogue()
// replaces it, and a settings object takes it over at its next reset().
CatalogueRecord& DefaultCatalogueStore() {
  static CatalogueRecord record{L"Benutzerdefiniert", L"USER", L"RN_USER"};
  return record;
}

bool RegionIs(const wchar_t* token) { return CLocalizer::instance()->GetMyRegionsToken().CompareNoCase(token) == 0; }

// ---- the scalar variables: name, value, checks

enum class Kind { Int, Real, Text };

struct Field {
  const wchar_t* name;
  // Decides which of the three pointers below is set; the code follows that pointer without a null
  // test, so kind and pointer must agree.
  Kind kind;
  // The pointers lead into the settings object given to Fields(), so a list must not outlive that
  // object.
  int* i = nullptr;
  double* d = nullptr;
  CString* s = nullptr;
  std::function<bool(double)> valid;  // for numbers; null: any
};

// Exact comparison, so 2 or 0.5 is refused. The checks take a double so that whole and real
// variables share one signature.
bool IsFlag(double v) { return v == 0.0 || v == 1.0; }
// isfinite is needed for infinity, which would pass the comparison; NaN fails it anyway.
bool NonNegative(double v) { return std::isfinite(v) && v >= 0.0; }
bool Positive(double v) { return std::isfinite(v) && v > 0.0; }
// Both ends are excluded, so 0 K is refused. Celsius() below likewise refuses -273.15 itself.
bool Kelvin(double v) { return std::isfinite(v) && v > 0.0 && v < 1000.0; }
bool Celsius(double v) { return std::isfinite(v) && v > -273.15 && v < 700.0; }
// A factor on drawn lengths and heights: one that makes a section length (a float) infinite or 0 is none.
bool ScaleFactor(double v) { return std::isfinite(v) && v >= 1e-6 && v <= 1e6; }
// Both bounds belong to the range, and NaN fails both comparisons. The bounds are captured by
// value, since the check lives on in the field list.
std::function<bool(double)> Range(double lo, double hi) {
  return [lo, hi](double v) { return v >= lo && v <= hi; };
}

// Binds variables to the members of c themselves, not to copies. The load and save lists below
// name variables that are looked up here without a null test, so a name listed there must have a
// line here. A new setting needs both: the line here brings it into stateText(), the two lists
// bring it into the drawing.
std::vector<Field> Fields(C1988Config& c) {
  auto flag = [](const wchar_t* n, int& v) { return Field{n, Kind::Int, &v, nullptr, nullptr, IsFlag}; };
  auto integer = [](const wchar_t* n, int& v, std::function<bool(double)> ok) {
    return Field{n, Kind::Int, &v, nullptr, nullptr, std::move(ok)};
  };
  auto real = [](const wchar_t* n, double& v, std::function<bool(double)> ok) {
    return Field{n, Kind::Real, nullptr, &v, nullptr, std::move(ok)};
  };
  auto text = [](const wchar_t* n, CString& v) { return Field{n, Kind::Text, nullptr, nullptr, &v, nullptr}; };
  return {
      flag(L"TW_BUILDINGMAX", c.peakFlowLargestBuildingType),
      text(L"HERSTELLER_STL1988", c.billOfMaterialKey),
      text(L"HERSTELLER_DIN1988", c.catalogueName),
      text(L"HERSTELLER_KATALOG1988", c.catalogueKey),
      text(L"DEAKTIVIERTE_ROHRE_1988", c.deactivatedPipeSystems),
      real(L"TW_Z_MAXVENTILDP", c.maxCirculationValveLoss, NonNegative),
      flag(L"TW_Z_HYDABGLEICH", c.circulationBalancing),
      flag(L"ZIRKULATION_AUTOVOLUMENSTROM", c.autoCirculationFlow),
      integer(L"ZUSCHLAG1988", c.lumpSumSharePercent, Range(0, 100)),
      integer(L"TW_ZIRK_DELTA_T", c.circulationDeltaMode, Range(-100, 100)),  // a lowering is negative
      real(L"TW_ZIRK_GLOBALTAMB", c.ambientCirculation, Celsius),
      real(L"TW_ZIRK_GLOBALTAMB_WARM", c.ambientWarm, Celsius),
      flag(L"INLINER_ZIRKULATION", c.inlinerCirculation),
      real(L"MAXRUHEDRUCK", c.maxStaticPressure, NonNegative),
      real(L"MINRUHEDRUCKSNIP", c.minStaticPressureSnip, NonNegative),
      flag(L"TW_ZIRKSIMULATION", c.circulationSimulation),
      real(L"MAXOHNEZIRK", c.maxHotVolumeWithoutCirculation, NonNegative),
      real(L"TW_MAXVOLKALT", c.maxColdVolume, NonNegative),
      flag(L"TW_RINGLEITUNG", c.sizeRingLines),
      flag(L"TW_HERSTELLERZETA", c.manufacturerZeta),
      flag(L"TW_USE_WOST_DURCHFLUSS", c.useApartmentStationFlow),
      flag(L"TW_VERGLEICHSZETA", c.comparisonZeta),
      integer(L"TW_VERFAHREN", c.calculationStandard, Range(kStdDin1988_3, kStdIpc2018)),
      integer(L"TW_VERFAHRENRWERT", c.pressureLossMethod, Range(0, 1)),
      flag(L"TW_CONSIDER_NE", c.considerUsageUnits),
      integer(L"TW_ZIRK_ETA", c.circulationEfficiency, Range(0, 100)),
      real(L"TW_VZIRK", c.circulationVelocity, Positive),
      real(L"TW_VZIRKINLINER", c.inlinerCirculationVelocity, Positive),
      real(L"TW_RWERTZIRK", c.circulationPressureGradient, NonNegative),
      flag(L"TW_CONSIDERRWERTZIRK", c.useCirculationPressureGradient),
      real(L"TW_TEMPERATUR_K", c.coldWaterTemperature, Kelvin),
      real(L"TW_TEMPERATUR_WW", c.hotWaterTemperature, Kelvin),
      real(L"TW_TEMPERATUR_WTH", c.hotWaterTemperatureThermal, Kelvin),
      real(L"TW_TEMPERATUR_KW", c.coldCirculationTemperature, Kelvin),
      real(L"TW_TEMPERATUR_KTH", c.coldCirculationTemperatureThermal, Kelvin),
      real(L"TW_DTZIRK", c.circulationDrop, NonNegative),
      real(L"TW_DTZIRK_TH", c.circulationDropThermal, NonNegative),
      real(L"TW_DTZIRK_KW", c.coldCirculationDrop, NonNegative),
      real(L"TW_DTZIRK_KTH", c.coldCirculationDropThermal, NonNegative),
      integer(L"TW_ZDNMIN", c.minCirculationDn, Range(1, 10000)),
      real(L"TW_PMINTOL", c.minFlowPressureTolerance, NonNegative),
      real(L"TW_VMAX1", c.vmaxHouseConnection, Positive),
      real(L"TW_VMAX2", c.vmaxConsumerLowZeta, Positive),
      real(L"TW_VMAX3", c.vmaxConsumerHighZeta, Positive),
      real(L"TW_VMAXD", c.vmaxContinuousFlow, Positive),
      real(L"TW_VMAXFLEX", c.vmaxFlexible, Positive),
      flag(L"TW_DIMFALLEND", c.alwaysSizeFalling),
      text(L"TW_DEFAULTSTARR", c.defaultRigidPipeSystem),
      text(L"TW_DEFAULTFLEX", c.defaultFlexiblePipeSystem),
      flag(L"TW_NELABEL", c.usageUnitNameInLabels),
      integer(L"GEBAEUDE", c.buildingType, Range(0, 100000)),
      real(L"TW_VERTEILERSUCHRADIUS", c.manifoldSearchRadius, NonNegative),
      flag(L"TW_BTPARAMETER_CHOOSEALL", c.captureAllComponents),
      flag(L"TW_LAENGEN", c.lengthFactorOn),
      real(L"TW_LFAKTOR", c.lengthFactor, ScaleFactor),
      flag(L"TW_HOEHEN", c.heightFactorOn),
      real(L"TW_HFAKTOR", c.heightFactor, ScaleFactor),
      flag(L"TW_3DKONSLAYER", c.capture3dLayers),
      text(L"TW_PRUEFNAME", c.ejection.name),
      real(L"TW_PRUEFTEMPERATUR", c.ejection.testTemperature, Celsius),
      real(L"TW_PRUEFZEIT", c.ejection.testTime, NonNegative),
      flag(L"TW_AUSSTOSS", c.ejection.active),
      integer(L"TW_AUSSTOSSVERFAHREN", c.ejection.method, Range(0, 3)),
      flag(L"RAUMBUCH_DATEN", c.collectRoomBook),
      real(L"TW_SNiP_BETRIEBSDAUER", c.snipOperatingHours, Range(0.0, 24.0)),
      integer(L"TW_HC", c.hunterCurve, Range(0, 1000)),
      integer(L"TW_GOCC", c.occupancy, Range(0, 1)),
      integer(L"TW_GKOMFORTSTUFE", c.comfortLevel, Range(1, 3)),
      flag(L"TW_GRUPPENDIM", c.groupDimension),
      flag(L"ALWAYS_RECALCMAT", c.alwaysDetermineMaterial),
      flag(L"ROHRSTUECKLISTE_EINZELN", c.pipeBillPerPipeType),
      text(L"TW_ZETA_TO_SYSTEM", c.zetaTablesText),
      integer(L"INLINER_MAXDN", c.inlinerMaxDn, Range(0, 10000)),
      text(L"TW_RLE_TO_SYSTEM", c.referenceLengthTablesText),
  };
}

// Reports a refused value twice, in the module log and in the number notes, with the kept value
// beside it; it changes no setting itself.
void Rejected(const wchar_t* name, const CString& found, const CString& kept) {
  CString line;
  line.Format(L"Zeichnungsvariable \"%s\" ungültig (%s), Vorgabe %s bleibt", name, found.GetString(), kept.GetString());
  ModuleLog(line);
  vxNumber::NoteRefused(line.GetString());
}

// Reads one variable into its member; a value of the wrong type or out of
// range keeps the member and is logged. True when the variable exists.
bool ReadField(const Field& f, int saveKind) {
  CADWrapper* cad = Cad();
  switch (f.kind) {
    case Kind::Int: {
      // Read into a copy, so that a refused value leaves the member as it was. With a stored
      // ZUSCHLAG1988 of 150, Range(0, 100) fails, the report names 150 and the kept value, and the
      // setting stays.
      int v = *f.i;
      if (cad->getIntVariable(kTW, f.name, v, saveKind)) {
        if (!f.valid || f.valid(v))
          *f.i = v;
        else
          Rejected(f.name, RoundTripNumber(v), RoundTripNumber(*f.i));
        // True for a refused value as well: the variable exists, and loadFromDrawing() must not
        // take it as missing and define the default over it.
        return true;
      }
      break;
    }
    case Kind::Real: {
      double v = *f.d;
      if (cad->getDoubleVariable(kTW, f.name, v, saveKind)) {
        if (!f.valid || f.valid(v))
          *f.d = v;
        else
          Rejected(f.name, RoundTripNumber(v), RoundTripNumber(*f.d));
        return true;
      }
      break;
    }
    case Kind::Text: return cad->getStringVariable(kTW, f.name, *f.s, saveKind) != 0;
  }
  // A text that is no number under a numeric name.
  CString text;
  if (cad->getStringVariable(kTW, f.name, text, saveKind)) {
    Rejected(f.name, L"\"" + text + L"\"", f.kind == Kind::Int ? RoundTripNumber(*f.i) : RoundTripNumber(*f.d));
    return true;
  }
  return false;
}

void StoreField(const Field& f, int saveKind) {
  CADWrapper* cad = Cad();
  switch (f.kind) {
    case Kind::Int: cad->storeIntVariable(kTW, f.name, *f.i, saveKind); break;
    case Kind::Real: cad->storeDoubleVariable(kTW, f.name, *f.d, saveKind); break;
    case Kind::Text: cad->storeStringVariable(kTW, f.name, *f.s, saveKind); break;
  }
}

// Called while loading for a variable that was not found under a save kind; the value written is
// the member's present one, a default or one just read from the other kind.
void DefineField(const Field& f, int saveKind) {
  CADWrapper* cad = Cad();
  switch (f.kind) {
    case Kind::Int: cad->defineIntVariable(kTW, f.name, *f.i, saveKind); break;
    case Kind::Real: cad->defineDoubleVariable(kTW, f.name, *f.d, saveKind); break;
    case Kind::Text: cad->defineStringVariable(kTW, f.name, *f.s, saveKind); break;
  }
}

// Null for a name without a field. importLegacySettings() counts on that for TW_STRVMODE and
// TW_BTPARAMETER_COPYPAR, which have no member in the list.
const Field* FindField(const std::vector<Field>& fields, const wchar_t* name) {
  for (const Field& f : fields)
    if (CString(f.name) == name) return &f;
  return nullptr;
}

// The null entry makes the loader read the parameter-copy flags at that place. Nine fields are
// missing here because loadFromDrawing() reads them in steps of their own: two with save kind 1,
// three with a fallback between kinds, four after the fixture units.
const wchar_t* const kLoadOrder[] = {L"TW_BUILDINGMAX",
                                     L"HERSTELLER_STL1988",
                                     L"HERSTELLER_DIN1988",
                                     L"HERSTELLER_KATALOG1988",
                                     L"DEAKTIVIERTE_ROHRE_1988",
                                     L"TW_Z_MAXVENTILDP",
                                     L"TW_Z_HYDABGLEICH",
                                     L"ZIRKULATION_AUTOVOLUMENSTROM",
                                     L"ZUSCHLAG1988",
                                     L"TW_ZIRK_DELTA_T",
                                     L"TW_ZIRK_GLOBALTAMB",
                                     L"TW_ZIRK_GLOBALTAMB_WARM",
                                     L"INLINER_ZIRKULATION",
                                     L"MAXRUHEDRUCK",
                                     L"MINRUHEDRUCKSNIP",
                                     L"TW_ZIRKSIMULATION",
                                     L"MAXOHNEZIRK",
                                     L"TW_MAXVOLKALT",
                                     L"TW_RINGLEITUNG",
                                     L"TW_HERSTELLERZETA",
                                     L"TW_USE_WOST_DURCHFLUSS",
                                     L"TW_VERGLEICHSZETA",
                                     L"TW_VERFAHREN",
                                     L"TW_VERFAHRENRWERT",
                                     L"TW_CONSIDER_NE",
                                     L"TW_ZIRK_ETA",
                                     L"TW_VZIRK",
                                     L"TW_VZIRKINLINER",
                                     L"TW_RWERTZIRK",
                                     L"TW_CONSIDERRWERTZIRK",
                                     L"TW_TEMPERATUR_K",
                                     L"TW_TEMPERATUR_WW",
                                     L"TW_TEMPERATUR_WTH",
                                     L"TW_TEMPERATUR_KW",
                                     L"TW_TEMPERATUR_KTH",
                                     L"TW_DTZIRK",
                                     L"TW_DTZIRK_TH",
                                     L"TW_DTZIRK_KW",
                                     L"TW_DTZIRK_KTH",
                                     L"TW_ZDNMIN",
                                     L"TW_PMINTOL",
                                     L"TW_VMAX1",
                                     L"TW_VMAX2",
                                     L"TW_VMAX3",
                                     L"TW_VMAXD",
                                     L"TW_VMAXFLEX",
                                     L"TW_DIMFALLEND",
                                     L"TW_DEFAULTSTARR",
                                     L"TW_DEFAULTFLEX",
                                     L"TW_NELABEL",
                                     L"GEBAEUDE",
                                     L"TW_VERTEILERSUCHRADIUS",
                                     L"TW_BTPARAMETER_CHOOSEALL",
                                     nullptr,  // the parameter-copy flags
                                     L"TW_LAENGEN",
                                     L"TW_LFAKTOR",
                                     L"TW_HOEHEN",
                                     L"TW_HFAKTOR",
                                     L"TW_3DKONSLAYER",
                                     L"TW_PRUEFNAME",
                                     L"TW_PRUEFTEMPERATUR",
                                     L"TW_PRUEFZEIT",
                                     L"TW_AUSSTOSS",
                                     L"TW_AUSSTOSSVERFAHREN",
                                     L"RAUMBUCH_DATEN",
                                     L"TW_SNiP_BETRIEBSDAUER"};

// Has no null entry, since each name goes straight to the field lookup. TW_BTPARAMETER_CHOOSEALL
// and the parameter-copy flags are left out because saveToDrawing() stores them before this list.
const wchar_t* const kSaveOrder[] = {L"TW_BUILDINGMAX",
                                     L"HERSTELLER_STL1988",
                                     L"HERSTELLER_DIN1988",
                                     L"HERSTELLER_KATALOG1988",
                                     L"DEAKTIVIERTE_ROHRE_1988",
                                     L"TW_Z_MAXVENTILDP",
                                     L"TW_Z_HYDABGLEICH",
                                     L"ZIRKULATION_AUTOVOLUMENSTROM",
                                     L"ZUSCHLAG1988",
                                     L"GEBAEUDE",
                                     L"TW_ZIRKSIMULATION",
                                     L"TW_ZIRK_DELTA_T",
                                     L"TW_ZIRK_GLOBALTAMB",
                                     L"TW_ZIRK_GLOBALTAMB_WARM",
                                     L"INLINER_ZIRKULATION",
                                     L"MAXRUHEDRUCK",
                                     L"MINRUHEDRUCKSNIP",
                                     L"MAXOHNEZIRK",
                                     L"TW_MAXVOLKALT",
                                     L"TW_RINGLEITUNG",
                                     L"TW_HERSTELLERZETA",
                                     L"TW_USE_WOST_DURCHFLUSS",
                                     L"TW_VERGLEICHSZETA",
                                     L"TW_VERFAHREN",
                                     L"TW_VERFAHRENRWERT",
                                     L"TW_CONSIDER_NE",
                                     L"RAUMBUCH_DATEN",
                                     L"TW_ZIRK_ETA",
                                     L"TW_VZIRK",
                                     L"TW_VZIRKINLINER",
                                     L"TW_RWERTZIRK",
                                     L"TW_CONSIDERRWERTZIRK",
                                     L"TW_TEMPERATUR_K",
                                     L"TW_TEMPERATUR_WW",
                                     L"TW_TEMPERATUR_WTH",
                                     L"TW_TEMPERATUR_KW",
                                     L"TW_TEMPERATUR_KTH",
                                     L"TW_DTZIRK",
                                     L"TW_DTZIRK_TH",
                                     L"TW_DTZIRK_KW",
                                     L"TW_DTZIRK_KTH",
                                     L"TW_ZDNMIN",
                                     L"TW_PMINTOL",
                                     L"TW_VMAX1",
                                     L"TW_VMAX2",
                                     L"TW_VMAX3",
                                     L"TW_VMAXD",
                                     L"TW_VMAXFLEX",
                                     L"TW_DIMFALLEND",
                                     L"TW_DEFAULTSTARR",
                                     L"TW_DEFAULTFLEX",
                                     L"TW_VERTEILERSUCHRADIUS",
                                     L"TW_NELABEL",
                                     L"TW_LAENGEN",
                                     L"TW_LFAKTOR",
                                     L"TW_HOEHEN",
                                     L"TW_HFAKTOR",
                                     L"TW_3DKONSLAYER",
                                     L"TW_PRUEFNAME",
                                     L"TW_PRUEFTEMPERATUR",
                                     L"TW_PRUEFZEIT",
                                     L"TW_AUSSTOSS",
                                     L"TW_AUSSTOSSVERFAHREN",
                                     L"TW_SNiP_BETRIEBSDAUER"};

// The first six stand in step with the layer sets in getNetLayers(), so their order is fixed. The
// seventh is defined on loading but takes no part in the layer list.
const wchar_t* const kLayerVariables[] = {L"LAYER_TW_SYM", L"LAYER_TW_TWK", L"LAYER_TW_TWW", L"LAYER_TW_TWM",
                                          L"LAYER_TW_TWR", L"LAYER_TW_TWZ", L"LAYER_TW_TEXT"};

// Keywords of the legacy marker record.
struct LegacyKey {
  const wchar_t* keyword;
  const wchar_t* variable;
  // Selects the value type that the import accepts; a pair with another type is skipped.
  Kind kind;
};
const LegacyKey kLegacyKeys[] = {
    {L"STRVALL", L"TW_STRVMODE", Kind::Int},
    {L"ALLEBAUTEILE", L"TW_BTPARAMETER_CHOOSEALL", Kind::Int},
    {L"PARCOPY", L"TW_BTPARAMETER_COPYPAR", Kind::Int},
    {L"LAENGEN", L"TW_LAENGEN", Kind::Int},
    {L"LFAKTOR", L"TW_LFAKTOR", Kind::Real},
    {L"HOEHEN", L"TW_HOEHEN", Kind::Int},
    {L"HFAKTOR", L"TW_HFAKTOR", Kind::Real},
    {L"GEBAEUDE", L"GEBAEUDE", Kind::Int},
    {L"VZIRK", L"TW_VZIRK", Kind::Real},
    {L"VZIRKINLINER", L"TW_VZIRKINLINER", Kind::Real},
    {L"KTEMP", L"TW_TEMPERATUR_K", Kind::Real},
    {L"WTEMP", L"TW_TEMPERATUR_WW", Kind::Real},
    {L"DTZIRK", L"TW_DTZIRK", Kind::Real},
    {L"TH_WTEMP", L"TW_TEMPERATUR_WTH", Kind::Real},
    {L"TH_DTZIRK", L"TW_DTZIRK_TH", Kind::Real},
    {L"ZDNMIN", L"TW_ZDNMIN", Kind::Int},
    {L"PMINTOL", L"TW_PMINTOL", Kind::Real},
    {L"VMAX1", L"TW_VMAX1", Kind::Real},
    {L"VMAX2", L"TW_VMAX2", Kind::Real},
    {L"VMAX3", L"TW_VMAX3", Kind::Real},
    {L"VMAX4", L"TW_VMAXD", Kind::Real},
    {L"VMAXFLEX", L"TW_VMAXFLEX", Kind::Real},
    {L"DIMFALLEND", L"TW_DIMFALLEND", Kind::Int},
    {L"ROHRDEFAULT", L"TW_DEFAULTSTARR", Kind::Text},
    {L"ROHRDEFAULTFLEXIBEL", L"TW_DEFAULTFLEX", Kind::Text},
    {L"VERTEILERABSTAND", L"TW_VERTEILERSUCHRADIUS", Kind::Real},
};

// Group codes of DXF extended data. 1070 holds a 16-bit and 1071 a 32-bit whole number, so the
// import has to accept both for an integer.
constexpr short kXdText = 1000;
constexpr short kXdReal = 1040;
constexpr short kXdShort = 1070;
constexpr short kXdLong = 1071;
constexpr short kXdAppName = 1001;

// The items of a ';'-separated list up to the first empty one.
void AppendItems(const CString& text, CStringArray& items) {
  int start = 0;
  // <= lets an empty text or a closing semicolon give one empty item, which ends the loop: "A;B;"
  // yields A and B, "A;;C" yields A alone.
  while (start <= text.GetLength()) {
    int end = text.Find(L';', start);
    if (end < 0) end = text.GetLength();
    const CString item = text.Mid(start, end - start);
    if (item.IsEmpty()) break;
    items.Add(item);
    start = end + 1;
  }
}

// No semicolon at the end. AppendItems() reads the result back in full as long as no item is empty
// or holds a semicolon itself.
CString JoinItems(const CStringArray& items) {
  CString joined;
  for (INT_PTR i = 0; i < items.GetSize(); ++i) joined += (i ? L";" : L"") + items[i];
  return joined;
}

// The container is one for the whole program, so loading valves replaces those that another
// settings object loaded.
TwArmaturContainer& Valves() { return TwArmaturContainer::instance(); }

}  // namespace

// ---------------------------------------------------------------- copy flags

void BtParameterCopy::load() {
  // These three go past the field list, so no range check runs on them. They use save kind 1, here
  // and in save().
  CADWrapper* cad = Cad();
  cad->getIntVariable(kTW, L"TW_BTPARAMETER_ALL", allComponents, 1);
  cad->getIntVariable(kTW, L"TW_BTPARAMETER_COPYPAR", copyPar, 1);
  cad->getIntVariable(kTW, L"TW_BTPARAMETER_COPYPAR2", copyPar2, 1);
}

void BtParameterCopy::save() const {
  CADWrapper* cad = Cad();
  cad->storeIntVariable(kTW, L"TW_BTPARAMETER_ALL", allComponents, 1);
  cad->storeIntVariable(kTW, L"TW_BTPARAMETER_COPYPAR", copyPar, 1);
  cad->storeIntVariable(kTW, L"TW_BTPARAMETER_COPYPAR2", copyPar2, 1);
}

// ---------------------------------------------------------------- settings

C1988Config::C1988Config()
    : m_refLengths(std::make_unique<CTwRefLengthManager>()),
      m_nutzungseinheiten(std::make_unique<CNutzungseinheitListe>()) {
  // Runs after both members are made; reset() touches neither of them, so the reference length
  // manager and the usage unit list survive later resets.
  reset();
}

// Stands here, where the includes give the full types that unique_ptr needs for deleting.
C1988Config::~C1988Config() = default;

void C1988Config::setDefaultCatalogue(const CatalogueRecord& record) { DefaultCatalogueStore() = record; }

CatalogueRecord C1988Config::defaultCatalogue() { return DefaultCatalogueStore(); }

// Writes the settings into one text, so that two states can be compared as strings. Besides the
// fields it takes in members that have no entry in the list, the fixture series and the unit
// settings, though the latter do not belong to this object.
CString C1988Config::stateText() {
  CString text;
  const auto number = [&text](double v) {
    CString bits;
    // The bit pattern instead of decimals, so that even a change in the last digit shows: 1.0
    // becomes 3ff0000000000000. Whole numbers come through double unchanged, since an int fits
    // exactly.
    bits.Format(L"%llx;", static_cast<unsigned long long>(std::bit_cast<std::uint64_t>(v)));
    text += bits;
  };
  const auto words = [&text](const CString& s) {
    CString length;
    // The length in front keeps semicolons inside a text apart from the separators: "A;B" becomes
    // 3:A;B; and cannot be taken for two texts.
    length.Format(L"%d:", s.GetLength());
    text += length + s + L";";
  };
  for (const Field& f : Fields(*this)) {
    text += f.name;
    text += L"=";
    switch (f.kind) {
      case Kind::Int: number(*f.i); break;
      case Kind::Real: number(*f.d); break;
      case Kind::Text: words(*f.s); break;
    }
  }
  // These members have no entry in Fields() and would be missed by the loop above.
  for (const CString* s : {&catalogueCode, &inlinerPipeSystem, &snipUserBuildingsText, &snipValuesText}) words(*s);
  for (int v :
       {drawingType, inlinerMinDn, circulationCalculationDn, pipeDimensionQueryDn, static_cast<int>(calculationState),
        parameterCopy.allComponents, parameterCopy.copyPar, parameterCopy.copyPar2})
    number(v);
  for (INT_PTR i = 0; i < chosenComponents.GetSize(); ++i) words(chosenComponents[i]);
  words(getDefaultIsoText());
  words(getFixtureUnitText());
  words(vxUnits::saveSettingsString());
  return text;
}

CString C1988Config::getFixtureUnitText() const {
  CVxSubStr list;
  list.AddInit(L';');
  for (const auto& series : m_fixtureSeries) {
    // Writes the series as pairs, id;text. The values inside a text are parted by colons, so that
    // they do not break the outer list.
    list.Add(static_cast<int>(series->getId()));
    list.Add(series->writeText(L':', true));
  }
  return list.AddEnd();
}

void C1988Config::setFixtureUnitText(const CString& text) {
  CVxSubStr list;
  // A text that is no list leaves the series as they are. The method adds to those present; on
  // loading, reset() has emptied them before.
  if (!list.GetInit(text, L';')) return;
  for (int n = 1;; ++n) {
    int id = 0;
    CString seriesText;
    const size_t seen = list.Refusals().size();
    // Both parts are read before the refusal is looked at. Skipping the text of a refused id would
    // make the next round take that text for an id.
    if (!list.GetChecked(id) || !list.Get(seriesText)) break;
    if (list.Refusals().size() != seen) {
      const CVxSubStr::Refused& r = list.Refusals().back();
      const std::wstring refusal =
          vxNumber::Refusal(L"TW_FU1, Reihe " + std::to_wstring(n), L"Nummer", r.text.GetString(), r.why);
      ModuleLog(refusal.c_str());
      vxNumber::NoteRefused(refusal);
      continue;
    }
    // The first series with an id wins; a later one with the same id is dropped.
    if (findFixtureUnitSeries(id)) continue;
    auto series = std::make_unique<CFUDataSeries>();
    series->readText(seriesText, true, L':', CString(L"TW_FU1, Reihe ") + CString(std::to_wstring(id).c_str()));
    series->setId(id);
    m_fixtureSeries.push_back(std::move(series));
  }
}

int32_t C1988Config::findOrAddFixtureUnitSeries(const CString& valuesText, const CString& name) {
  auto series = std::make_unique<CFUDataSeries>();
  series->setName(name);
  series->readText(valuesText, false, L':', name + L", #FUC");
  int32_t largest = 0;
  for (const auto& present : m_fixtureSeries) {
    // An equal series is reused under its own id, and the new object is dropped.
    if (present->isEqual(*series)) return present->getId();
    largest = std::max(largest, present->getId());
  }
  // Largest id plus one, so gaps are not filled: ids 1 and 4 lead to 5, an empty list to 1.
  series->setId(largest + 1);
  m_fixtureSeries.push_back(std::move(series));
  return largest + 1;
}

// Searches from the back. The pointer holds while the series list grows, as the series themselves
// do not move, but not past a reset().
const CFUDataSeries* C1988Config::findFixtureUnitSeries(int32_t id) const {
  for (auto it = m_fixtureSeries.rbegin(); it != m_fixtureSeries.rend(); ++it)
    if ((*it)->getId() == id) return it->get();
  return nullptr;
}

// Every setting back to the defaults of the module's profile and catalogue.
void C1988Config::reset() {
  const ModuleProfile& profile = GetModuleProfile();
  chosenComponents.RemoveAll();
  zetaTablesText.Empty();
  deactivatedPipeSystems.Empty();
  referenceLengthTablesText.Empty();

  const CatalogueRecord& catalogue = DefaultCatalogueStore();
  catalogueName = catalogue.displayName;
  catalogueKey = catalogue.key;
  catalogueCode = catalogue.code;
  billOfMaterialKey = profile.billOfMaterialKey;

  circulationPressureGradient = 100.0;
  networkState = 0;
  autoCirculationFlow = 1;
  useCirculationPressureGradient = 0;
  inlinerCirculationVelocity = 1.0;
  coldCirculationTemperature = 288.15;
  coldCirculationTemperatureThermal = 288.15;
  coldCirculationDrop = 5.0;
  coldCirculationDropThermal = 5.0;
  // Depends on the profile's firm, as does manufacturerZeta further down; both have to be looked
  // at when a profile is added.
  circulationEfficiency = profile.firmKey == L"HARNEK" ? 0 : 100;
  usageUnitNameInLabels = 0;
  minCirculationDn = 12;
  circulationBalancing = 1;
  captureAllComponents = 1;
  parameterCopy = BtParameterCopy();
  drawingType = 1;

  inlinerPipeSystem.Format(L"HRNK#%s#Trabic P#PE-Xc-Rohr als innen liegende Zirkulationsleitung", L"DIN1988");

  lengthFactorOn = 1;
  lengthFactor = 1.0;
  heightFactorOn = 1;
  heightFactor = 1.0;
  capture3dLayers = 1;
  // Water temperatures are in kelvin (283.15 is 10 °C), whereas the ambient and test temperatures
  // below are in degrees Celsius.
  coldWaterTemperature = 283.15;
  minFlowPressureTolerance = 0.0;
  lumpSumSharePercent = 0;
  peakFlowLargestBuildingType = 1;
  manifoldSearchRadius = 200.0;
  alwaysSizeFalling = 1;
  pipeBillPerPipeType = 0;
  balancingValveMode = 0;
  calculationState = 0;
  defaultRigidPipeSystem.Empty();
  defaultFlexiblePipeSystem.Empty();
  m_defaultIsoText.Empty();

  ejection.method = 2;
  ejection.testTime = 10.0;
  ejection.testTemperature = 45.0;
  ejection.name = Translate(L"@Ausstoßzeit nach@Urteil AG Schöneberg (102 C 55/94)");

  ambientCirculation = 10.0;
  ambientWarm = 25.0;
  circulationDeltaMode = 0;
  inlinerCirculation = 0;
  minStaticPressureSnip = 200000.0;
  circulationCalculationDn = 10;
  pipeDimensionQueryDn = 20;
  maxHotVolumeWithoutCirculation = 3.0;
  inlinerMinDn = 25;
  maxColdVolume = 3.0;
  // loadFromDrawing() falls back to this same 32 for a stored value below 25; the two places
  // belong together.
  inlinerMaxDn = 32;
  circulationSimulation = 0;
  sizeRingLines = 1;
  comparisonZeta = 0;
  considerUsageUnits = 1;
  manufacturerZeta = profile.firmKey == L"HARNEK" || profile.firmKey == L"KALDR" ? 1 : 0;
  // Not set by the defaults of the record; a drawing without the variable
  // takes the dimension of a host group over only when told.
  groupDimension = 0;

  circulationVelocity = 0.5;
  useApartmentStationFlow = 0;
  calculationStandard = kStdDin1988_300;
  pressureLossMethod = 0;
  buildingType = 1;
  comfortLevel = 1;
  hunterCurve = 0;
  occupancy = 0;

  // Overwrites defaults set just above, so this has to come after them. The hot water temperature
  // and the static pressure have no default before this point and are set in both branches.
  if (RegionIs(L"RUS") || RegionIs(L"UKR")) {
    circulationVelocity = 1.5;
    calculationStandard = kStdSnip;
    buildingType = 305;
    hotWaterTemperature = 338.15;
    maxStaticPressure = 450000.0;
  } else {
    if (RegionIs(L"CHE")) calculationStandard = kStdSvgwW3;
    hotWaterTemperature = 333.15;
    maxStaticPressure = 500000.0;
  }

  circulationDrop = 5.0;
  alwaysDetermineMaterial = 1;
  collectRoomBook = 0;
  hotWaterTemperatureThermal = 348.15;
  circulationDropThermal = 5.0;
  maxCirculationValveLoss = 200.0;
  snipOperatingHours = 24.0;
  snipUserBuildingsText.Empty();
  snipValuesText.Empty();
  // Emptied so that setFixtureUnitText() starts without old series, whose ids would block the
  // drawing's own.
  m_fixtureSeries.clear();

  // Needs both the region and the switch. It comes after the regional block because it replaces
  // the standard and the static pressure set there, and it also changes the shared unit settings,
  // which lie outside this object.
  if (RegionIs(L"USA") && BetaCode::Check(kUsVariantSwitch)) {
    maxStaticPressure = 551580.0;
    calculationStandard = kStdIpc2018;
    pressureLossMethod = 1;
    ApplyUsUnitPreset(kPresetUs, vxUnits::getUnitSettingsArray());
  }
  // Last, because the limits follow from the calculation standard, which the blocks above may
  // still change.
  applyVelocityLimits();
}

void C1988Config::applyVelocityLimits() {
  double v[5];
  // A standard without limits leaves the five velocities as they are. The places in v are fixed,
  // from house connection to flexible pipe.
  if (!GetVelocityLimits(calculationStandard, v)) return;
  vmaxHouseConnection = v[0];
  vmaxConsumerLowZeta = v[1];
  vmaxConsumerHighZeta = v[2];
  vmaxContinuousFlow = v[3];
  vmaxFlexible = v[4];
}

// The insulation catalogue is not part of this module yet: the default
// insulation keeps the text stored in the drawing.
void C1988Config::applyDefaultInsulation() {
  // A stored choice stays as it is, whatever its form; only a missing one is made.
  if (!m_defaultIsoText.IsEmpty()) return;
  IsoSelection choice;
  IsoManager2K* iso = GetIsoManager();
  // Without an insulation manager or this maker the text stays empty, and a later call tries
  // again.
  IsoBaseObject* maker = iso ? iso->findChild(L"NESY", false) : nullptr;
  if (!maker) return;
  IsoBaseObject* group = nullptr;
  IsoBaseObject* product = nullptr;
  // !product in both conditions ends the two loops at the first match. The group is kept with it,
  // since its key goes into the choice.
  for (int g = 0; g < maker->getChildCount() && !product; ++g)
    for (int p = 0; p < maker->getChild(g)->getChildCount() && !product; ++p) {
      IsoBaseObject* candidate = maker->getChild(g)->getChild(p);
      if (candidate->m_key == L"RSKAlu" && candidate->m_name == L"Rockwool Steinwollmatte Klimarock / alukaschiert") {
        group = maker->getChild(g);
        product = candidate;
      }
    }
  // No match: the maker's first group and its first product take over. An empty first group gives
  // no product.
  if (!product && maker->getChildCount() > 0) {
    group = maker->getChild(0);
    product = group->getChildCount() > 0 ? group->getChild(0) : nullptr;
  }
  // Series 100 is preferred, else the product's first; without a product the series stays empty.
  IsoBaseObject* series = product ? product->findChild(L"100", false) : nullptr;
  if (!series && product && product->getChildCount() > 0) series = product->getChild(0);
  choice.m_hersteller = maker->m_key;
  // The group's key is written only along with a product, so without one the choice names the
  // maker alone.
  choice.m_gruppe = product && group ? group->m_key : CString();
  choice.m_produkt = product ? product->m_key : CString();
  choice.m_reihe = series ? series->m_key : CString();
  m_defaultIsoText = choice.toKeyText();
}

bool C1988Config::loadFromDrawing() {
  // Comes before any reading, so that it cannot wipe out what the drawing supplies.
  reset();
  CADWrapper* cad = Cad();
  const std::vector<Field> fields = Fields(*this);
  auto field = [&fields](const wchar_t* name) { return *FindField(fields, name); };

  // Defined as empty; getNetLayers() takes an empty text as the sign to use the network's own
  // layer names.
  for (const wchar_t* name : kLayerVariables) cad->defineStringVariable(kTW, name, L"", 0);
  ReadField(field(L"ALWAYS_RECALCMAT"), 1);
  ReadField(field(L"ROHRSTUECKLISTE_EINZELN"), 1);

  // The second group of drawing settings moved from kind 1 to kind 0.
  for (const wchar_t* name : {L"TW_ZETA_TO_SYSTEM", L"INLINER_MAXDN", L"TW_RLE_TO_SYSTEM"}) {
    const Field f = field(name);
    // Kind 0 comes first. A value found only under kind 1 is copied to kind 0, so the next load
    // finds it at once; with neither, the default is defined under both kinds.
    if (!ReadField(f, 0)) {
      if (ReadField(f, 1)) {
        DefineField(f, 0);
      } else {
        DefineField(f, 1);
        DefineField(f, 0);
      }
    }
    // A stored value below 25 becomes 32: 20 passes the field's range of 0 to 10000 and is raised
    // here. The address test picks the one field of the three that this concerns.
    if (f.i == &inlinerMaxDn && inlinerMaxDn < 25) inlinerMaxDn = 32;
  }

  for (const wchar_t* name : kLoadOrder) {
    if (!name)
      parameterCopy.load();
    else
      ReadField(field(name), 0);
  }

  CString text;
  if (!cad->getStringVariable(kTW, L"TW_DEFAULTISO", text, 0)) text.Empty();
  setDefaultIsoText(text);
  // text may still hold the insulation choice; without emptying it, a missing variable would have
  // that read as fixture series.
  if (!cad->getStringVariable(kTW, L"TW_FU1", text, 0)) text.Empty();
  setFixtureUnitText(text);

  for (const wchar_t* name : {L"TW_HC", L"TW_GOCC", L"TW_GKOMFORTSTUFE", L"TW_GRUPPENDIM"}) ReadField(field(name), 0);

  // After the variables above, because the legacy values overwrite the members and flags just
  // read.
  importLegacySettings();
  loadValves();
  checkDrawingType();
  loadSnipBuildings();
  // A failure here or with the unit settings is logged and loading goes on; the method returns
  // true in either case.
  if (!m_nutzungseinheiten->loadFromDrawing())
    ModuleLog(L"Zeichnungsvariable \"TW_NUTZEINH\" nicht lesbar, keine Nutzungseinheiten");

  if (cad->getStringVariable(kTW, L"TW_UNITSETTINGS", text, 0) && !vxUnits::loadSettingsString(text))
    ModuleLog(L"Zeichnungsvariable \"TW_UNITSETTINGS\" nicht lesbar, Einheiten bleiben");
  return true;
}

void C1988Config::saveToDrawing() {
  CADWrapper* cad = Cad();
  const std::vector<Field> fields = Fields(*this);
  auto field = [&fields](const wchar_t* name) { return *FindField(fields, name); };

  StoreField(field(L"ALWAYS_RECALCMAT"), 1);
  StoreField(field(L"ROHRSTUECKLISTE_EINZELN"), 1);
  StoreField(field(L"TW_BTPARAMETER_CHOOSEALL"), 0);
  parameterCopy.save();
  for (const wchar_t* name : {L"TW_ZETA_TO_SYSTEM", L"INLINER_MAXDN", L"TW_RLE_TO_SYSTEM"}) StoreField(field(name), 5);
  cad->storeDoubleVariable(kTW, L"VERSION_1988", kDataVersion, 0);
  for (const wchar_t* name : kSaveOrder) StoreField(field(name), 0);
  cad->storeStringVariable(kTW, L"TW_DEFAULTISO", getDefaultIsoText(), 0);
  cad->storeStringVariable(kTW, L"TW_FU1", getFixtureUnitText(), 0);
  for (const wchar_t* name : {L"TW_HC", L"TW_GOCC", L"TW_GKOMFORTSTUFE", L"TW_GRUPPENDIM"}) StoreField(field(name), 0);
  saveValves();
  saveSnipBuildings();
  m_nutzungseinheiten->saveToDrawing();
  cad->storeStringVariable(kTW, L"TW_UNITSETTINGS", vxUnits::saveSettingsString(), 0);
}

int C1988Config::getNetLayers(CStringList& list) {
  CADWrapper* cad = Cad();
  list.RemoveAll();
  // Runs in step with the first six names of kLayerVariables. The last two are not in rising
  // order: LAYER_TW_TWR goes with 8, LAYER_TW_TWZ with 7.
  static const int kLayerSets[] = {3, 4, 5, 6, 8, 7};
  CString texts[6];
  for (int i = 0; i < 6; ++i) {
    cad->getStringVariable(kTW, kLayerVariables[i], texts[i], 2);
    // A layer variable without text lets the network supply the names, which go into the list
    // directly; configured texts are gathered and added afterwards.
    if (texts[i].IsEmpty()) cad->getNetworkLayerNames(kLayerSets[i], list, false);
  }
  // Empty texts are left out, since AppendItems() stops at the first empty item: "A;B", "" and "C"
  // join to A;B;C and give three layers.
  CString joined;
  for (const CString& t : texts)
    if (!t.IsEmpty()) joined += (joined.IsEmpty() ? L"" : L";") + t;
  CStringArray parts;
  AppendItems(joined, parts);
  for (INT_PTR i = 0; i < parts.GetSize(); ++i) list.AddTail(parts[i]);
  cad->removeFrozenLayers(list);
  return static_cast<int>(list.GetCount());
}

int C1988Config::checkDrawingType() {
  const int type = Cad()->getDrawingType();
  if (type != drawingType) {
    // A change of drawing type sets the network state back to 0, the value reset() gives it.
    networkState = 0;
    drawingType = type;
  }
  return type;
}

bool C1988Config::loadValves() {
  TwArmaturContainer& valves = Valves();
  // Empties the shared container before the drawing's models go in, so a second load does not
  // double them.
  valves.removeAll();
  CADWrapper* cad = Cad();
  // Numbers run from 0 to the first variable that does not exist. A blank one does not end the
  // loop, as saveValves() blanks surplus variables rather than removing them.
  for (int n = 0;; ++n) {
    CString name, text;
    name.Format(L"TW_ARM_%d", n);
    if (!cad->getStringVariable(kTW, name, text, 0)) break;
    text.Trim();
    // Owned by hand: each path below either gives the model to the container or deletes it.
    auto* model = new vxVDIArmaturen::vxArmaturenModell;
    if (model->readFromString(text, L"TwArm")) {
      // A model made from the legacy valves is not in any catalogue file.
      if (model->getKatalogId().Left(9) == L"VX_MODUL_") {
        valves.append(model);
        continue;
      }
      // A model the catalogue of its type no longer holds is dropped (kept
      // while the catalogue has no model of that type at all).
      if (valves.getCountOf(model->getArmaturenTyp(), true) > 0 && !valves.findKatalogModell(model->getKatalogId())) {
        ModuleLog(L"Armatur \"" + model->getKatalogId() + L"\" in \"" + name + L"\" nicht mehr im Katalog, entfernt");
        delete model;
        continue;
      }
      valves.addLocal(model);
    } else if (const vxVDIArmaturen::vxArmaturenModell* named =
                   text.IsEmpty() ? nullptr : valves.findKatalogModell(text)) {
      // A model named by its catalogue key alone, as a drawing setting gives it.
      model->setKatalogId(named->getKatalogId());
      model->setArmaturenTyp(named->getArmaturenTyp());
      valves.addLocal(model);
    } else {
      // Said with the field and the value that could not be read (a single word: a catalogue
      // key the catalogue does not hold).
      if (!text.IsEmpty())
        ModuleWarning(L"Armatur in \"" + name + L"\" nicht lesbar, übergangen: " +
                      (text.FindOneOf(L"{ ") < 0
                           ? L"\"" + text + L"\": " + Translate(L"kein Modell des Armaturenkatalogs")
                       : model->getFehler().IsEmpty() ? Translate(L"kein Armaturenmodell")
                                                      : model->getFehler()));
      // Reached by blank texts too, which are dropped without a warning.
      delete model;
    }
  }
  return true;
}

bool C1988Config::saveValves() {
  TwArmaturContainer& valves = Valves();
  CADWrapper* cad = Cad();
  const int count = valves.getCount();
  int n = 0;
  // Runs through the global models first, then the local ones: with three global models, n = 4
  // reads local index 1. n is declared outside because the next loop goes on from it.
  for (; n < count; ++n) {
    const vxVDIArmaturen::vxArmaturenModell* model =
        n < valves.getGlobalCount() ? valves.getGlobalAt(n) : valves.getLocalAt(n - valves.getGlobalCount());
    if (!model) continue;
    CString name;
    name.Format(L"TW_ARM_%d", n);
    cad->storeStringVariable(kTW, name, model->writeToString(L"TwArm"), 0);
  }
  // Blanks what a longer list left behind: after five models and now three, TW_ARM_3 and TW_ARM_4
  // are emptied. Otherwise the next load would bring the old models back.
  for (;; ++n) {
    CString name, text;
    name.Format(L"TW_ARM_%d", n);
    if (!cad->getStringVariable(kTW, name, text, 0)) break;
    if (!text.IsEmpty()) cad->setStringVariable(kTW, name, L"", 0);
  }
  // Blanked when present; loadValves() takes its models from the TW_ARM_ variables alone.
  for (const wchar_t* name : {L"TW_STRV", L"TW_TSTRV"}) {
    CString text;
    if (cad->getStringVariable(kTW, name, text, 0)) cad->setStringVariable(kTW, name, L"", 0);
  }
  return true;
}

void C1988Config::saveSnipBuildings() {
  Cad()->storeStringVariable(kTW, L"TW_SNIP_USER_BUILDINGS", snipUserBuildingsText, 0);
  Cad()->storeStringVariable(kTW, L"TW_SNIP_SG_WERTE", snipValuesText, 0);
}

void C1988Config::loadSnipBuildings() {
  if (!Cad()->getStringVariable(kTW, L"TW_SNIP_USER_BUILDINGS", snipUserBuildingsText, 0))
    snipUserBuildingsText.Empty();
  if (!Cad()->getStringVariable(kTW, L"TW_SNIP_SG_WERTE", snipValuesText, 0)) snipValuesText.Empty();
}

CString C1988Config::getScopeText() const { return GetScopeText(occupancy); }

CString C1988Config::getComfortText() const { return GetKomfortstufeText(comfortLevel); }

bool C1988Config::importLegacySettings() {
  if (IsRevitHost()) return false;
  CXDataPointReader reader;
  // The marker is looked up by a fixed point and application name; without it nothing changes.
  if (!reader.find(vxBasePoint3d(3.4, 3.4, 3.4), L"Vexaro_1988")) return false;
  CADWrapper* cad = Cad();
  const std::vector<Field> fields = Fields(*this);
  CStringArray risers, storeys, rooms;

  // Whatever precedes the first application name is skipped, and then the name itself, so that the
  // pairs start at the next group.
  vxResbuf* node = reader.data().Head();
  while (node && node->restype != kXdAppName) node = node->rbnext;
  if (node) node = node->rbnext;
  // Keyword and value, pair by pair, up to the first group that is no text.
  for (; node && node->restype == kXdText && node->rbnext; node = node->rbnext->rbnext) {
    // The loop has checked the type; a null string still has to be caught and counts as an empty
    // keyword, which matches nothing.
    const CString keyword = node->resval.rstring ? node->resval.rstring : L"";
    const vxResbuf* value = node->rbnext;
    if (keyword == L"STRANG" || keyword == L"GESCHOSS" || keyword == L"RAUM") {
      // Lists under a repeated keyword add up. continue moves on by a whole pair, so a value of
      // the wrong type does not upset the pairing.
      if (value->restype == kXdText && value->resval.rstring)
        AppendItems(value->resval.rstring, keyword == L"STRANG" ? risers : keyword == L"GESCHOSS" ? storeys : rooms);
      continue;
    }
    const LegacyKey* key = nullptr;
    for (const LegacyKey& k : kLegacyKeys)
      if (keyword == k.keyword) key = &k;
    if (!key) continue;
    // May be null, hence the tests below: the two variables without a field still go into the
    // drawing, and their members are set by hand.
    const Field* f = FindField(fields, key->variable);
    switch (key->kind) {
      case Kind::Int: {
        // The value may come as a short or a long; any other type skips the pair, since continue
        // acts on the loop and not on the switch.
        int v = 0;
        if (value->restype == kXdShort)
          v = value->resval.rint;
        else if (value->restype == kXdLong)
          v = value->resval.rlong;
        else
          continue;
        if (f) *f->i = v;
        if (key->variable == CString(L"TW_STRVMODE")) balancingValveMode = v;
        if (key->variable == CString(L"TW_BTPARAMETER_COPYPAR")) parameterCopy.copyPar = v;
        cad->storeIntVariable(kTW, key->variable, v, CString(key->variable).Find(L"TW_BTPARAMETER") == 0 ? 1 : 0);
        break;
      }
      case Kind::Real: {
        if (value->restype != kXdReal) continue;
        if (f) *f->d = value->resval.rreal;
        // Stored in the drawing as well as in the member, so later loads find the value among the
        // ordinary variables.
        cad->storeDoubleVariable(kTW, key->variable, value->resval.rreal, 0);
        break;
      }
      case Kind::Text: {
        if (value->restype != kXdText) continue;
        const CString v = value->resval.rstring ? value->resval.rstring : L"";
        if (f) *f->s = v;
        cad->storeStringVariable(kTW, key->variable, v, 0);
        break;
      }
    }
  }
  // One list with content is enough for the three variables to be written, the empty ones as empty
  // texts.
  if (risers.GetSize() || storeys.GetSize() || rooms.GetSize()) {
    cad->storeStringVariable(kTW, L"TW_BEZ_STRAENGE", JoinItems(risers), 0);
    cad->storeStringVariable(kTW, L"TW_BEZ_GESCHOSSE", JoinItems(storeys), 0);
    cad->storeStringVariable(kTW, L"TW_BEZ_RAEUME", JoinItems(rooms), 0);
  }
  // True once the marker was found, even when no keyword in it was known.
  return true;
}

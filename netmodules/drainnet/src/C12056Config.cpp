// The drainage settings: defaults by region, their load from and save to the drawing variables
// in the settings' order, the hand-over of an earlier version's marker point, and the small
// queries (drawing kind, discharge coefficient, names, network layers).
#include "drainnet/C12056Config.h"

#include <cmath>

#include <vector>

#include <corebase/Localizer.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netframework/ModuleFunctions.h>
#include <netframework/XDataPointReader.h>
#include <netframework/vxDbXDataFiler.h>

#include "drainnet/AwVariables.h"
#include "drainnet/DrainModule.h"
#include "drainnet/EditionProfile.h"

namespace {

// May be null. The load, the save, the legacy import and the layer query each test for it before
// they touch the drawing.
CADWrapper* Cad() { return CadInterface::Get(); }

constexpr CADWrapper::enModuletype kModule = CADWrapper::MODULE_ABWASSER;

// Tells which member pointer of a Var is valid and which of the typed read and store functions is
// used.
enum class Kind { Int, Real, Text };

// One setting with its variable and the range of its dialog.
struct Var {
  const wchar_t* key;
  Kind kind;
  // Of the three member pointers the one that matches the kind is set and the others stay null.
  // The placeholder in FindVar has none set, which is why the text branches test s before using
  // it.
  int C12056Config::*i = nullptr;
  double C12056Config::*d = nullptr;
  CString C12056Config::*s = nullptr;
  // Passed to the numeric reads and also checked by importLegacyValues. Texts do not use it.
  AwRange range = kAnyNumber;
};

// I, D and T build a Var whose kind and member pointer agree. Adding rows through them keeps Read
// and Store from following a null pointer.
Var I(const wchar_t* key, int C12056Config::*field, AwRange range = kAnyNumber) {
  return {key, Kind::Int, field, nullptr, nullptr, range};
}
Var D(const wchar_t* key, double C12056Config::*field, AwRange range = kAnyNumber) {
  return {key, Kind::Real, nullptr, field, nullptr, range};
}
Var T(const wchar_t* key, CString C12056Config::*field) { return {key, Kind::Text, nullptr, nullptr, field}; }

// The single place that ties a variable name to its field, type and range. A new setting needs a
// row here and also its key in the load and save sequences; a row alone is neither read nor
// written. The table is built on the first call and its rows keep their addresses, so FindVar can
// hand out references.
const std::vector<Var>& Vars() {
  using C = C12056Config;
  static const std::vector<Var> vars = {
      T(L"HERSTELLER_STL1986", &C::bomProfile),
      T(L"HERSTELLER_1986", &C::catalogueText),
      T(L"HERSTELLER_KATALOG1986", &C::catalogueKey),
      I(L"DRUCKROHR_HERSTELLERZETA", &C::manufacturerZeta, kFlag),
      I(L"SHOWREDUKTION", &C::showReduktion, kFlag),
      I(L"REDUKTIONCOLOR", &C::reduktionColor, {0, 256}),
      D(L"REDUKTIONFAKTOR", &C::reduktionFaktor, {0.1, 10}),
      D(L"AW_FASEOHNEROHR", &C::faseOhneRohr, {0, 400}),
      D(L"AW_DISTANCE_ABLAUF_BOGEN", &C::distanceAblaufBogen, {0, 1000}),
      D(L"MASSSTAB", &C::drawingScale, {1e-6, 1e9}),
      I(L"AW_MAXPASSLAENGE", &C::maxPassLength, {0, 1e9}),
      I(L"AW_EXCENTREDUCTION", &C::excentReduction, kFlag),
      D(L"AW_DELETE_FAKTOR", &C::deleteFactor, {0, 20}),
      I(L"AW_BTPARAMETER_CHOOSEALL", &C::takeAll, kFlag),
      D(L"AW_SUCHRADIUS", &C::searchRadius),
      I(L"AW_LAENGEN", &C::laengen, kFlag),
      D(L"AW_LFAKTOR", &C::lFaktor, {0.001, 1000}),
      I(L"AW_HOEHEN", &C::hoehen, kFlag),
      D(L"AW_HFAKTOR", &C::hFaktor, {0.001, 1000}),
      I(L"AW_3DKONSLAYER", &C::konsLayer3d, kFlag),
      D(L"AW_GEBAEUDEFAKTOR", &C::gebaeudeFaktor, {0, 2}),
      I(L"AW_GEBAEUDE", &C::gebaeude, {0, 1000}),
      I(L"AW_SETGEFMIN", &C::setGefMin, kFlag),
      I(L"AW_GEFIGNOR", &C::gefIgnor, kFlag),
      I(L"AW_GEF1DNERLAUBT", &C::gef1DnErlaubt, kFlag),
      D(L"AW_GEFMINGRUND", &C::gefMinGrund, {0, 10}),
      D(L"AW_GEFMINSAMMEL", &C::gefMinSammel, {0, 10}),
      D(L"AW_GEFMIN_SA_EA_RW", &C::gefMinSaEaRw, {0, 10}),
      D(L"AW_GEFMIN_FV_RW", &C::gefMinFvRw, {0, 10000}),
      I(L"AW_FUELLPLUS", &C::fuellPlus, kFlag),
      I(L"AW_FUELLPLUSSCHACHT", &C::fuellPlusSchacht, kFlag),
      D(L"AW_SPUELMENGE", &C::spuelmenge, {0, 100000}),
      D(L"AW_VORGWC_DU", &C::vorgWcDu, {0, 100000}),
      I(L"AW_VORGWC_DN", &C::vorgWcDn, {0, 6400}),
      I(L"AW_VORGWC_ZUWEISUNGWIEUSER", &C::vorgWcZuweisung, kFlag),
      D(L"AW_FUELLUNGSGRAD", &C::fuellungsgrad, {0.2, 0.33}),
      I(L"AW_ABZWEIGTYP", &C::abzweigTyp, kFlag),
      T(L"AW_DEFAULTSTARR", &C::defaultStarr),
      T(L"AW_MATERIAL_TO_SYSTEM", &C::materialToSystem),
      D(L"AW_MINLENGTHFIX", &C::minLengthFix, {0, 1e9}),
      T(L"DEAKTIVIERTE_ROHRE_1986", &C::deaktivierteRohre),
      I(L"AW_VERFAHREN", &C::verfahren, {0, 3}),
      I(L"ALWAYS_RECALCMAT", &C::alwaysRecalcMat, kFlag),
      I(L"AW_UPDATELABELS", &C::updateLabels, kFlag),
      I(L"AW_BTPARAMETER_ALL", &C::parameterAll, kFlag),
      I(L"AW_BTPARAMETER_COPYPAR", &C::parameterCopy, kFlag),
      I(L"AW_BTPARAMETER_COPYPAR2", &C::parameterCopy2, kFlag),
      T(L"AW_SNIP_USER_BUILDINGS", &C::snipUserBuildingsText),
      T(L"AW_SNIP_SG_WERTE", &C::snipValuesText),
      D(L"AW_SNIP_BETRIEBSDAUER", &C::snipHours, {1, 24}),
  };
  return vars;
}

// Compares by content and with case. An unknown key yields a text entry without a field, so Read
// and Store do nothing with it and a misspelt key in an order list goes unnoticed.
const Var& FindVar(const wchar_t* key) {
  for (const Var& v : Vars())
    if (CString(v.key) == key) return v;
  static const Var none{L"", Kind::Text};
  return none;
}

// Reads one variable into its field through the member pointer. The save kind is not part of the
// table, so a load must name the same kind as the matching save: the three component parameter
// options, for example, use 1 on both sides.
void Read(C12056Config& c, const wchar_t* key, int saveKind = 0) {
  const Var& v = FindVar(key);
  switch (v.kind) {
    case Kind::Int: ReadAwInt(v.key, c.*v.i, v.range, saveKind); break;
    case Kind::Real: ReadAwDouble(v.key, c.*v.d, v.range, saveKind); break;
    case Kind::Text:
      // The null test covers the placeholder for unknown keys.
      if (v.s) ReadAwText(v.key, c.*v.s, saveKind);
      break;
  }
}

// Counterpart of Read. It writes the field as it stands, without passing the range.
void Store(const C12056Config& c, const wchar_t* key, int saveKind = 0) {
  const Var& v = FindVar(key);
  switch (v.kind) {
    case Kind::Int: StoreAwInt(v.key, c.*v.i, saveKind); break;
    case Kind::Real: StoreAwDouble(v.key, c.*v.d, saveKind); break;
    case Kind::Text:
      if (v.s) StoreAwText(v.key, c.*v.s, saveKind);
      break;
  }
}

// Step 5 of the load, after the siphonic record.
constexpr const wchar_t* kLoadOrder[] = {L"SHOWREDUKTION",
                                         L"REDUKTIONCOLOR",
                                         L"REDUKTIONFAKTOR",
                                         L"AW_FASEOHNEROHR",
                                         L"AW_DISTANCE_ABLAUF_BOGEN",
                                         L"MASSSTAB",
                                         L"AW_MAXPASSLAENGE",
                                         L"AW_EXCENTREDUCTION",
                                         L"AW_DELETE_FAKTOR",
                                         L"AW_BTPARAMETER_CHOOSEALL",
                                         L"AW_SUCHRADIUS",
                                         L"AW_LAENGEN",
                                         L"AW_LFAKTOR",
                                         L"AW_HOEHEN",
                                         L"AW_HFAKTOR",
                                         L"AW_3DKONSLAYER",
                                         L"AW_GEBAEUDEFAKTOR",
                                         L"AW_GEBAEUDE",
                                         L"AW_SETGEFMIN",
                                         L"AW_GEFIGNOR",
                                         L"AW_GEF1DNERLAUBT",
                                         L"AW_GEFMINGRUND",
                                         L"AW_GEFMINSAMMEL",
                                         L"AW_GEFMIN_SA_EA_RW",
                                         L"AW_GEFMIN_FV_RW",
                                         L"AW_FUELLPLUS",
                                         L"AW_FUELLPLUSSCHACHT",
                                         L"AW_SPUELMENGE",
                                         L"AW_VORGWC_DU",
                                         L"AW_VORGWC_DN",
                                         L"AW_VORGWC_ZUWEISUNGWIEUSER",
                                         L"AW_FUELLUNGSGRAD",
                                         L"AW_ABZWEIGTYP",
                                         L"AW_DEFAULTSTARR",
                                         L"AW_MINLENGTHFIX",
                                         L"DEAKTIVIERTE_ROHRE_1986"};

// The save's variables of kind 0 after "VERSION_12056".
constexpr const wchar_t* kSaveOrder[] = {L"HERSTELLER_STL1986",
                                         L"HERSTELLER_1986",
                                         L"HERSTELLER_KATALOG1986",
                                         L"AW_BTPARAMETER_CHOOSEALL",
                                         L"AW_SUCHRADIUS",
                                         L"AW_LAENGEN",
                                         L"AW_LFAKTOR",
                                         L"AW_HOEHEN",
                                         L"AW_HFAKTOR",
                                         L"AW_3DKONSLAYER",
                                         L"AW_GEBAEUDEFAKTOR",
                                         L"AW_GEBAEUDE",
                                         L"AW_SETGEFMIN",
                                         L"AW_GEFIGNOR",
                                         L"AW_GEF1DNERLAUBT",
                                         L"AW_GEFMINGRUND",
                                         L"AW_GEFMINSAMMEL",
                                         L"AW_GEFMIN_SA_EA_RW",
                                         L"AW_GEFMIN_FV_RW",
                                         L"AW_FUELLPLUS",
                                         L"AW_FUELLPLUSSCHACHT",
                                         L"AW_SPUELMENGE",
                                         L"AW_VORGWC_DU",
                                         L"AW_VORGWC_DN",
                                         L"AW_VORGWC_ZUWEISUNGWIEUSER",
                                         L"AW_FUELLUNGSGRAD",
                                         L"AW_ABZWEIGTYP",
                                         L"AW_DEFAULTSTARR",
                                         L"AW_MATERIAL_TO_SYSTEM",
                                         L"AW_MINLENGTHFIX",
                                         L"AW_FASEOHNEROHR",
                                         L"AW_DISTANCE_ABLAUF_BOGEN",
                                         L"AW_EXCENTREDUCTION",
                                         L"AW_DELETE_FAKTOR",
                                         L"AW_MAXPASSLAENGE",
                                         L"DEAKTIVIERTE_ROHRE_1986",
                                         L"SHOWREDUKTION",
                                         L"REDUKTIONCOLOR",
                                         L"REDUKTIONFAKTOR",
                                         L"DRUCKROHR_HERSTELLERZETA"};

// The SNiP buildings of the project (400 to 419), the own building 270 and the default operating period.
constexpr const wchar_t* kSnipVariables[] = {L"AW_SNIP_USER_BUILDINGS", L"AW_SNIP_SG_WERTE", L"AW_SNIP_BETRIEBSDAUER"};

// The order matters: getNetLayers pairs the first three entries by index with the layer kinds 9,
// 10 and 11. New names belong at the end.
constexpr const wchar_t* kLayerVariables[] = {L"LAYER_AW_SYM", L"LAYER_AW_SW", L"LAYER_AW_SWL", L"LAYER_AW_TEXT",
                                              L"LAYER_AW_FIX"};

// Splits at ';', each part up to the first empty one.
void AppendParts(const CString& text, CStringList& out) {
  int start = 0;
  while (start < text.GetLength()) {
    int end = text.Find(L';', start);
    if (end < 0) end = text.GetLength();
    const CString part = text.Mid(start, end - start);
    // An empty part ends the whole split, so "A;B;;C" gives A and B, and a leading ';' gives
    // nothing.
    if (part.IsEmpty()) return;
    // Adds to what the list already holds; getNetLayers relies on this to keep layer names
    // collected earlier.
    out.AddTail(part);
    start = end + 1;
  }
}

// Puts the parts back together with ';' between them and none at the end, in the form AppendParts
// splits.
CString Joined(const CStringList& parts) {
  CString text;
  for (POSITION pos = parts.GetHeadPosition(); pos;) {
    if (!text.IsEmpty()) text += L';';
    text += parts.GetNext(pos);
  }
  return text;
}

// Legacy keys of the marker point and the settings they set.
struct LegacyKey {
  const wchar_t* keyword;
  // Must be a key of Vars(), since the import takes field, type and range from there.
  const wchar_t* variable;
  int saveKind;
};
constexpr LegacyKey kLegacyKeys[] = {
    {L"ALLEBAUTEILE", L"AW_BTPARAMETER_CHOOSEALL", 1},
    {L"SUCHRADIUS", L"AW_SUCHRADIUS", 0},
    {L"PARCOPY", L"AW_BTPARAMETER_COPYPAR", 1},
    {L"LAENGEN", L"AW_LAENGEN", 0},
    {L"LFAKTOR", L"AW_LFAKTOR", 0},
    {L"HOEHEN", L"AW_HOEHEN", 0},
    {L"HFAKTOR", L"AW_HFAKTOR", 0},
    {L"K", L"AW_GEBAEUDEFAKTOR", 0},
    {L"GEBAEUDE", L"AW_GEBAEUDE", 0},
    {L"SETGEFMIN", L"AW_SETGEFMIN", 0},
    {L"GEFIGNOR", L"AW_GEFIGNOR", 0},
    {L"GEF1DNERLAUBT", L"AW_GEF1DNERLAUBT", 0},
    {L"GEFMINGRUND", L"AW_GEFMINGRUND", 0},
    {L"GEFMINSAMMEL", L"AW_GEFMINSAMMEL", 0},
    {L"FUELLPLUS", L"AW_FUELLPLUS", 0},
    {L"SPUELMENGE", L"AW_SPUELMENGE", 0},
    {L"FUELLUNGSGRAD", L"AW_FUELLUNGSGRAD", 0},
    {L"ABZWEIGTYP", L"AW_ABZWEIGTYP", 0},
    {L"ROHRDEFAULT", L"AW_DEFAULTSTARR", 0},
};

// A node with a null string pointer becomes an empty text. The caller has to make sure that the
// node is of the text type, because the value is read from a union member.
CString NodeText(const vxResbuf* node) { return node->resval.rstring ? CString(node->resval.rstring) : CString(); }

}  // namespace

C12056Config::C12056Config() {
  // setDefaults does not touch parameterAll, so its starting value comes from here, and a later
  // reset leaves it alone. The two copy options are assigned again by the call below, where
  // parameterCopy2 becomes 0.
  parameterAll = parameterCopy = parameterCopy2 = 1;
  setDefaults();
}

// The naming lists are released explicitly through ClearBenennungen, as setDefaults also does
// before a new load.
C12056Config::~C12056Config() { ClearBenennungen(namingLists); }

// Puts the settings into a complete starting state, with two choices depending on the region.
// loadFromDrawing calls it first, so a setting that the drawing does not supply cannot keep a
// value from the drawing loaded before.
void C12056Config::setDefaults() {
  const CString region = CLocalizer::instance()->GetMyRegionsToken();
  catalogueText.Empty();
  catalogueKey = L"USER";
  catalogueUserKey.Empty();
  bomProfile = GetEditionProfile().bomKey;
  drawingScale = 50.0;
  takeAll = 1;
  searchRadius = 1.0;
  manufacturerZeta = 0;
  furtherFlag = 1;
  faseOhneRohr = 141.0;
  distanceAblaufBogen = 100.0;
  minLengthFix = 0.5;
  deleteFactor = 3.0;
  maxPassLength = 0;
  excentReduction = 1;
  showReduktion = 0;
  reduktionColor = 104;
  reduktionFaktor = 1.0;
  drawingType = 1;
  parameterCopy = 1;
  parameterCopy2 = 0;
  laengen = 1;
  lFaktor = 1.0;
  hoehen = 1;
  hFaktor = 1.0;
  konsLayer3d = 1;
  ClearBenennungen(namingLists);
  defaultStarr.Empty();
  defaultFlex.Empty();
  deaktivierteRohre.Empty();
  materialToSystem.Empty();
  gebaeudeFaktor = 0.5;
  gebaeude = 1;
  rain.reset();
  // The float literal is widened on purpose of type, not rounded back: the stored limit is about
  // 1.79999995, slightly below 1.8, which matters for a comparison at exactly 1.8.
  sectionLengthLimit = static_cast<double>(1.8f);
  setGefMin = 1;
  gefIgnor = 1;
  gefMinGrund = 0.5;
  gef1DnErlaubt = 1;
  gefMinSammel = 0.5;
  gefMinSaEaRw = 0.5;
  // A slope of 10 degrees in percent: tan(10°) is about 0.1763, so the value is about 17.63.
  gefMinFvRw = std::tan(10.0 * M_PI / 180.0) * 100.0;
  spuelmenge = 9.0;
  vorgWcDu = 0.0;
  vorgWcDn = 0;
  vorgWcZuweisung = 0;
  fuellungsgrad = 0.33;
  abzweigTyp = 0;
  alwaysRecalcMat = 1;
  updateLabels = 1;
  fuellPlus = 0;
  fuellPlusSchacht = 1;
  siphonic.setDefaults(region == L"GBR" ? 2 : 0);
  snipHours = 24.0;
  snipValuesText.Empty();
  snipUserBuildingsText.Empty();
  // The region only chooses the starting procedure. loadFromDrawing reads AW_VERFAHREN afterwards,
  // so a value stored in the drawing can replace it.
  if (region.CompareNoCase(L"RUS") == 0 || region.CompareNoCase(L"UKR") == 0)
    verfahren = 3;
  else if (region.CompareNoCase(L"OES") == 0)
    verfahren = 2;
  else
    verfahren = 0;
  selection.RemoveAll();
  netState = 0;
}

// These three options use save kind 1, unlike most settings, and must match saveParameterOptions.
// They form their own pair of methods so that they can be loaded and saved without the rest.
void C12056Config::loadParameterOptions() {
  Read(*this, L"AW_BTPARAMETER_ALL", 1);
  Read(*this, L"AW_BTPARAMETER_COPYPAR", 1);
  Read(*this, L"AW_BTPARAMETER_COPYPAR2", 1);
}

void C12056Config::saveParameterOptions() const {
  Store(*this, L"AW_BTPARAMETER_ALL", 1);
  Store(*this, L"AW_BTPARAMETER_COPYPAR", 1);
  Store(*this, L"AW_BTPARAMETER_COPYPAR2", 1);
}

// Loads in a fixed sequence: defaults, rain variables, single settings, siphonic record, naming
// lists, legacy point, rain. Later steps build on earlier ones, so the order should be kept.
bool C12056Config::loadFromDrawing() {
  CADWrapper* cad = Cad();
  setDefaults();
  // The defaults are already in place here, so without a CAD connection the object is still usable
  // and false only says that nothing was read.
  if (!cad) return false;
  for (const wchar_t* layer : kLayerVariables) cad->defineStringVariable(kModule, layer, CString(), 0);
  double stored = 0.0;
  // Both flags must be determined before the defines below, which supply values under the same
  // names. After that, a rain value from the drawing could no longer be told from the default. A
  // stored value that is not finite counts as missing.
  designRainDefaulted = !cad->getDoubleVariable(kModule, L"REGENSPENDE", stored, 0) || !std::isfinite(stored);
  centuryRainDefaulted = !cad->getDoubleVariable(kModule, L"JAHRHUNDERTREGEN", stored, 0) || !std::isfinite(stored);
  cad->defineDoubleVariable(kModule, L"REGENSPENDE", 300.0, 0);
  cad->defineDoubleVariable(kModule, L"FREIFLREGENSPENDE", 250.0, 0);
  cad->defineDoubleVariable(kModule, L"JAHRHUNDERTREGEN", 500.0, 0);
  Read(*this, L"ALWAYS_RECALCMAT", 1);
  Read(*this, L"AW_UPDATELABELS", 1);
  loadParameterOptions();
  // The material per pipe system moves from save kind 1 to kind 0.
  if (!ReadAwText(L"AW_MATERIAL_TO_SYSTEM", materialToSystem, 0)) {
    if (!ReadAwText(L"AW_MATERIAL_TO_SYSTEM", materialToSystem, 1))
      cad->defineStringVariable(kModule, L"AW_MATERIAL_TO_SYSTEM", materialToSystem, 1);
    cad->defineStringVariable(kModule, L"AW_MATERIAL_TO_SYSTEM", materialToSystem, 0);
  }
  for (const wchar_t* key :
       {L"HERSTELLER_STL1986", L"HERSTELLER_1986", L"HERSTELLER_KATALOG1986", L"DRUCKROHR_HERSTELLERZETA"})
    Read(*this, key);
  siphonic.loadFromDrawing();
  for (const wchar_t* key : kLoadOrder) Read(*this, key);
  LoadBenennungen(namingLists);
  Read(*this, L"AW_VERFAHREN");
  for (const wchar_t* key : kSnipVariables) Read(*this, key);
  // Runs after the settings are read, so accepted legacy values replace the loaded ones. It also
  // runs before the rain record is loaded, so that the site and rain keys it writes are already in
  // the drawing by then.
  importLegacyPoint();
  rain.loadFromDrawing();
  checkDrawingType();
  return true;
}

// Writes the fields under the save kinds that loadFromDrawing uses. Without a CAD connection it
// returns silently, so callers get no sign that nothing was saved.
void C12056Config::saveToDrawing() const {
  if (!Cad()) return;
  Store(*this, L"ALWAYS_RECALCMAT", 1);
  Store(*this, L"AW_UPDATELABELS", 1);
  saveParameterOptions();
  StoreAwDouble(L"VERSION_12056", 17.0);
  for (const wchar_t* key : kSaveOrder) Store(*this, key);
  siphonic.saveToDrawing();
  SaveBenennungen(namingLists);
  rain.saveToDrawing();
  Store(*this, L"AW_VERFAHREN");
  for (const wchar_t* key : kSnipVariables) Store(*this, key);
}

// Looks for the marker point at (3.6, 3.6, 3.6) with the application name "Vexaro_12056" and
// passes its extended data on. Without such a point the settings stay as loaded.
void C12056Config::importLegacyPoint() {
  if (!Cad()) return;
  CXDataPointReader reader;
  if (!reader.find(vxBasePoint3d(3.6, 3.6, 3.6), L"Vexaro_12056")) return;
  importLegacyValues(reader.data());
}

// Takes over values from a flat chain of keyword and value nodes. Each accepted value goes both
// into this object and into the drawing variable, apart from the naming lists, which are written
// first and loaded again at the end. Unknown keywords and values of the wrong type are skipped
// pair by pair.
void C12056Config::importLegacyValues(const vxResbufList& data) {
  const vxResbuf* node = data.Head();
  while (node && node->restype != kXdAppName) node = node->rbnext;
  // Steps past the application name to the first keyword. If no name was found, the node is null
  // and the loop below does not run.
  if (node) node = node->rbnext;
  bool listsChanged = false;
  // Keyword and value, pair by pair, up to the first keyword that is no text.
  for (; node && node->restype == kXdText && node->rbnext; node = node->rbnext->rbnext) {
    const CString keyword = NodeText(node);
    const vxResbuf* value = node->rbnext;
    const bool isText = value->restype == kXdText;
    if (keyword == L"STRANG" || keyword == L"GESCHOSS" || keyword == L"RAUM") {
      // Each continue in this loop still runs the step in the loop header, so the walk moves on by
      // a whole pair and stays aligned on keywords.
      if (!isText) continue;
      CStringList parts;
      // Splitting and joining again cuts the text at its first empty part before it is stored.
      AppendParts(NodeText(value), parts);
      StoreAwText(keyword == L"STRANG"     ? L"AW_BEZ_STRAENGE"
                  : keyword == L"GESCHOSS" ? L"AW_BEZ_GESCHOSSE"
                                           : L"AW_BEZ_RAEUME",
                  Joined(parts));
      // The lists in memory are not updated here; one reload after the loop covers all three
      // keywords.
      listsChanged = true;
      continue;
    }
    if (keyword == L"BAUORT") {
      if (!isText) continue;
      rain.site.name = NodeText(value);
      // The name is set first because the stored line is formatted from the whole site record.
      StoreAwText(L"AW_BAUORT", rain.site.formatLine());
      StoreAwInt(L"AW_BAUORT_VERSION", 3);
      continue;
    }
    if (keyword == L"REGEN" || keyword == L"JARREGEN") {
      CString key;
      if (isText)
        key = NodeText(value);
      else if (value->restype == kXdReal)
        key.Format(L"%g", value->resval.rreal);
      else
        continue;
      (keyword == L"REGEN" ? rain.designKey : rain.centuryKey) = key;
      StoreAwText(keyword == L"REGEN" ? L"AW_REGEN" : L"AW_JARREGEN", key);
      continue;
    }
    const LegacyKey* legacy = nullptr;
    for (const LegacyKey& k : kLegacyKeys)
      if (keyword == k.keyword) legacy = &k;
    if (!legacy) continue;
    const Var& v = FindVar(legacy->variable);
    switch (v.kind) {
      case Kind::Int: {
        // The node's type is checked before its value is read, since the value sits in a union and
        // would otherwise be misread.
        if (value->restype != kXdShort) continue;
        const int n = value->resval.rint;
        // A value outside the setting's range is ignored, and the loaded one stays in the field
        // and in the drawing.
        if (!(n >= v.range.lo && n <= v.range.hi)) continue;
        this->*v.i = n;
        break;
      }
      case Kind::Real: {
        // The finite test is needed besides the range: a NaN fails both comparisons and would
        // otherwise be accepted. For FUELLUNGSGRAD, with a range of 0.2 to 0.33, a value of 0.5 is
        // skipped.
        if (value->restype != kXdReal || !std::isfinite(value->resval.rreal) || value->resval.rreal < v.range.lo ||
            value->resval.rreal > v.range.hi)
          continue;
        this->*v.d = value->resval.rreal;
        break;
      }
      case Kind::Text:
        if (!isText || !v.s) continue;
        this->*v.s = NodeText(value);
        break;
    }
    // Reached after a value has been accepted, because each rejection above continues with the
    // next pair.
    Store(*this, legacy->variable, legacy->saveKind);
  }
  // The lists were loaded before the import, so they have to be read again to show the names just
  // stored.
  if (listsChanged) LoadBenennungen(namingLists);
}

int C12056Config::checkDrawingType() { return TakeDrawingType(drawingType, netState); }

// Returns the coefficient for a building type. Type 0 means the project's building: with gebaeude
// at 1, a call with 0 gives 0.5.
double C12056Config::getAbflusskennzahl(int type) const {
  // Procedure 3 returns 1.0 whatever the type, so this test comes before the type is looked at.
  if (verfahren == 3) return 1.0;
  if (type == 0) type = gebaeude;
  switch (type) {
    case 1:
    case 2:
    case 5:
    case 6: return 0.5;
    case 3:
    case 4:
    case 7:
    case 8:
    case 9:
    case 10: return 0.7;
    case 11: return 1.2;
    // Type 12 takes the factor from the settings, which starts at 0.5 and has a range of 0 to 2.
    case 12: return gebaeudeFaktor;
    // Covers types 13 and 14, numbers outside the table and a project building that is itself 0.
    default: return 1.0;
  }
}

// The three name queries differ in the list index: 0 for stacks, 1 for storeys, 2 for rooms. A
// number without an entry gives an empty name.
CString C12056Config::getStrangName(int number) const {
  const baseDataElement* e = FindBenennungEntry(namingLists, 0, number);
  return e ? e->name : CString();
}

CString C12056Config::getGeschossName(int number) const {
  const baseDataElement* e = FindBenennungEntry(namingLists, 1, number);
  return e ? e->name : CString();
}

CString C12056Config::getRaumName(int number) const {
  const baseDataElement* e = FindBenennungEntry(namingLists, 2, number);
  return e ? e->name : CString();
}

// Collects the layers of the network, either from the drawing variables or, where a variable is
// empty, from the layer names of that kind. The list passed in is emptied first, also when there
// is no CAD connection and 0 is returned.
int C12056Config::getNetLayers(CStringList& layers) const {
  layers.RemoveAll();
  CADWrapper* cad = Cad();
  if (!cad) return 0;
  CString joined;
  // Matches the first three entries of kLayerVariables by index: 9 for LAYER_AW_SYM, 10 for
  // LAYER_AW_SW and 11 for LAYER_AW_SWL.
  const int kinds[] = {9, 10, 11};
  for (int i = 0; i < 3; ++i) {
    CString text;
    cad->getStringVariable(kModule, kLayerVariables[i], text, 2);
    if (text.IsEmpty()) {
      cad->getNetworkLayerNames(kinds[i], layers, false);
      continue;
    }
    if (!joined.IsEmpty()) joined += L';';
    joined += text;
  }
  // The texts are split after the loop, so names from variables follow those that came from the
  // CAD side.
  AppendParts(joined, layers);
  cad->removeFrozenLayers(layers);
  // Counted after the frozen layers have been taken out, so the result can be 0 although layers
  // are defined.
  return static_cast<int>(layers.GetCount());
}

bool AwHeightAlongZ() {
  const C12056Config* c = GetAwConfig();
  // Without settings the height is taken along Z. With the default drawing type of 1 the answer is
  // false.
  return !c || c->drawingType == 0 || c->drawingType == 2;
}

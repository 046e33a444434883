// The gas settings in the drawing's variables.
#include "gaspipe/GasSettings.h"

#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include <corebase/CheckedNumber.h>

#include <afx/ui/driver.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netframework/model/NetLabel.h>
#include <netframework/FormattedText.h>

#include "gaspipe/GasEntry.h"
#include "gaspipe/GasTexts.h"
#include "netmodel/vxGasNetContainer.h"

namespace {

// Moves the gas settings between the container and the drawing's variables kept under MODULE_GAS.
// Saving and loading walk one shared table of rows with different callbacks, so both directions
// use the same keys and fields. On load a number has to pass its checks before it replaces the
// field; a refused one is logged, and a refusal that matters to a result is also kept until the
// next load. The load then derives the catalogue folder and reads the pipe tables, which is why
// those steps come after the variables.
CADWrapper* Cad() { return CadInterface::Get(); }
constexpr CADWrapper::enModuletype kGas = CADWrapper::MODULE_GAS;
constexpr double kSettingsVersion = 17.0;

void LogRefused(const wchar_t* key, const CString& found, const CString& kept) {
  LogModuleLine(L"Rodevuze Gas: ", L"Zeichnungsvariable \"" + CString(key) + L"\" ungültig (" + found +
                                       L"), der Wert " + kept + L" bleibt");
}

// Filled by Accepted while the settings are read and emptied at the start of the next
// LoadGasSettings, so the list describes the latest load only.
std::vector<CString> g_refusals;
// While the settings are read before the module first wrote them: the names the drawing holds.
std::set<std::wstring>* g_given = nullptr;

// Does nothing unless a load has pointed g_given at the container's set, so the readers can call
// it unconditionally.
void NoteGiven(const wchar_t* key) {
  if (g_given) g_given->insert(key);
}

// The variables a result depends on: a value outside their range is refused for the calculation,
// never replaced in silence.
struct CheckedVariable {
  const wchar_t* key;
  vxNumber::Rule rule;
};
// A variable listed here meets this rule before its row's own range. GAS_GLEICHZEITIGKEIT shows
// why both exist: its row allows the whole integer range, and only the rule Within(0, 1) limits
// it.
const CheckedVariable kChecked[] = {
    {L"GAS_GASVERFAHREN", vxNumber::Rule::Within(0, 5)},    {L"GAS_GLEICHZEITIGKEIT", vxNumber::Rule::Within(0, 1)},
    {L"GAS_ZULDP", vxNumber::Rule::Positive(100000.0)},     {L"GAS_NORMDICHTE", vxNumber::Rule::Positive(10.0)},
    {L"GAS_NORMHEIZWERT", vxNumber::Rule::Positive(200.0)}, {L"GAS_VISKOSITAET", vxNumber::Rule::Positive(1.0)},
};

// Compares the text through CString, because two equal keys may be different pointers. The
// returned pointer leads into the static table and stays valid; null means the variable has no
// rule.
const vxNumber::Rule* CheckedRule(const wchar_t* key) {
  for (const CheckedVariable& c : kChecked)
    if (CString(c.key) == key) return &c.rule;
  return nullptr;
}

// False (and the refusal kept) when the variable is one a result depends on and the value breaks
// its rule.
bool Accepted(const wchar_t* key, double value) {
  const vxNumber::Rule* rule = CheckedRule(key);
  std::wstring why;
  // A variable without a rule passes here and is left to the caller's range check. The reason text
  // is filled by the check and goes into the refusal below.
  if (!rule || vxNumber::Check(value, *rule, &why)) return true;
  const CString drawing = Cad()->getDrawingName(false);
  g_refusals.push_back(
      CString(vxNumber::Refusal(std::wstring(drawing.GetString()), std::wstring(L"drawing variable ") + key, value, why)
                  .c_str()));
  return false;
}

// An integer variable; a value outside [lo, hi] keeps the field and is logged.
void ReadInt(const wchar_t* key, int32_t& field, int lo = INT32_MIN, int hi = INT32_MAX) {
  // The present field value is the starting value, and a variable the drawing does not hold leaves
  // the field as it is.
  int v = field;
  if (!Cad()->getIntVariable(kGas, key, v, 0)) return;
  // Noted before the checks, so a variable whose value is refused still counts as given by the
  // drawing.
  NoteGiven(key);
  if (!Accepted(key, v)) {
    LogRefused(key, RoundTripNumber(v), RoundTripNumber(field));
    return;
  }
  // A value that fails only this range is logged but does not enter g_refusals. With the default
  // bounds the test can never fail.
  if (v < lo || v > hi) {
    LogRefused(key, RoundTripNumber(v), RoundTripNumber(field));
    return;
  }
  field = v;
}

// A double variable; one that is not finite or below `lo` keeps the field and is logged.
void ReadDouble(const wchar_t* key, double& field, double lo = -HUGE_VAL) {
  double v = field;
  if (!Cad()->getDoubleVariable(kGas, key, v, 0)) return;
  NoteGiven(key);
  if (!Accepted(key, v)) {
    LogRefused(key, RoundTripNumber(v), RoundTripNumber(field));
    return;
  }
  // The finite test is needed beside the comparison: NaN is not below any bound and would
  // otherwise reach the field. With the default bound of -HUGE_VAL every finite number passes.
  if (!std::isfinite(v) || v < lo) {
    LogRefused(key, RoundTripNumber(v), RoundTripNumber(field));
    return;
  }
  field = v;
}

// Texts have no check; whatever the drawing holds replaces the field, an empty text included.
void ReadText(const wchar_t* key, CString& field, int saveKind = 0) {
  CString v = field;
  if (!Cad()->getStringVariable(kGas, key, v, saveKind)) return;
  NoteGiven(key);
  field = v;
}

// Every row from "GAS_GASVERFAHREN" to "GAS_3DKONSLAYER", in the table's order: a reader or a
// writer visits each with its field.
struct Fields {
  std::function<void(const wchar_t*, int32_t&, int, int)> integer;
  std::function<void(const wchar_t*, double&, double)> real;
  std::function<void(const wchar_t*, CString&)> text;
};

// The callbacks get references to the fields, so a reader changes them in place and a writer just
// reads them. A new setting needs one row here and is then both saved and loaded. The two numbers
// after an integer field are its permitted range, the one after a real its lower bound; the
// writers ignore them.
void VisitSettingRows(vxGasNetContainer& c, const Fields& f) {
  GasEinstellungen& s = c.settings();
  f.integer(L"GAS_GASVERFAHREN", s.verfahren, 0, 5);
  f.integer(L"GAS_LAMBDAMODELL", s.lambdaModell, INT32_MIN, INT32_MAX);
  f.integer(L"GAS_EINZELWIDERSTANDANZEIGE", s.einzelwiderstandAnzeige, INT32_MIN, INT32_MAX);
  f.integer(L"GAS_DRUCKVERLUSTANZEIGE", s.druckverlustAnzeige, INT32_MIN, INT32_MAX);
  f.integer(L"GAS_LEISTUNGANZEIGE", s.leistungAnzeige, INT32_MIN, INT32_MAX);
  f.integer(L"GAS_RECALCMAT", s.recalcMat, INT32_MIN, INT32_MAX);
  f.integer(L"GAS_RECALCEDIT", s.recalcEdit, INT32_MIN, INT32_MAX);
  f.integer(L"GAS_GSABGLEICH", s.gsAbgleich, INT32_MIN, INT32_MAX);
  f.integer(L"GAS_GEWERBLICH", s.gewerblich, INT32_MIN, INT32_MAX);
  f.integer(L"GAS_DIMPREDR", s.dimPreDr, INT32_MIN, INT32_MAX);
  f.integer(L"GAS_WMAX", s.useWMax, INT32_MIN, INT32_MAX);
  f.real(L"GAS_USEWMAX", s.wMax, -HUGE_VAL);
  f.real(L"GAS_ZULDP", s.zulDp, 0.0);
  f.real(L"GAS_NORMDICHTE", s.normDichte, -HUGE_VAL);
  f.real(L"GAS_NORMHEIZWERT", s.normHeizwert, -HUGE_VAL);
  f.real(L"GAS_VISKOSITAET", s.viskositaet, -HUGE_VAL);
  f.text(L"GAS_FLUIDBEZEICHNUNG", s.fluidBezeichnung);
  f.real(L"GAS_HOEHENLAGE", s.hoehenlage, -HUGE_VAL);
  f.integer(L"GAS_KINDRUCK", s.kinDruck, INT32_MIN, INT32_MAX);
  f.integer(L"GAS_SCHWEREDRUCK", s.schwereDruck, INT32_MIN, INT32_MAX);
  f.integer(L"GAS_GLEICHZEITIGKEIT", s.gleichzeitigkeit, INT32_MIN, INT32_MAX);

  // These values sit behind getters and setters, so they travel through locals and are set back
  // after the rows. A save runs the setters too, with the values it has just read.
  double radius = c.getDistance(), lengthFactor = c.getLengthFactor(), heightFactor = c.getHeightFactor();
  int32_t heights = c.usesHeightFactor() ? 1 : 0, lengths = c.usesLengthFactor() ? 1 : 0, layers3d = c.get3dKonsLayer();
  f.real(L"GAS_SUCHRADIUS", radius, -HUGE_VAL);
  f.real(L"GAS_LFAKTOR", lengthFactor, -HUGE_VAL);
  f.real(L"GAS_HFAKTOR", heightFactor, -HUGE_VAL);
  f.integer(L"GAS_HOEHEN", heights, INT32_MIN, INT32_MAX);
  f.integer(L"GAS_LAENGEN", lengths, INT32_MIN, INT32_MAX);
  f.integer(L"GAS_3DKONSLAYER", layers3d, INT32_MIN, INT32_MAX);
  c.setDistance(radius);
  // Factor and switch are set together, so this has to wait until both GAS_LFAKTOR and GAS_LAENGEN
  // have been visited; the same holds for the height pair.
  c.setLengthFactor(lengthFactor, lengths != 0);
  c.setHeightFactor(heightFactor, heights != 0);
  c.set3dKonsLayer(layers3d);
}

}  // namespace

// Without a container or a CAD there is nothing to store, and that counts as success.
bool SaveGasSettings() {
  vxGasNetContainer* c = GetGasNetContainer();
  CADWrapper* cad = Cad();
  if (!c || !cad) return true;
  // From here on a load no longer records which names the drawing holds, since the drawing will
  // then hold the module's own values.
  c->setSettingsWritten();
  cad->storeDoubleVariable(kGas, L"VERSION_GAS", kSettingsVersion, 0);
  VisitSettingRows(*c, {[cad](const wchar_t* key, int32_t& v, int, int) { cad->storeIntVariable(kGas, key, v, 0); },
                        [cad](const wchar_t* key, double& v, double) { cad->storeDoubleVariable(kGas, key, v, 0); },
                        [cad](const wchar_t* key, CString& v) { cad->storeStringVariable(kGas, key, v, 0); }});
  c->btParameter().store();
  cad->storeStringVariable(kGas, L"GAS_DEAKTIVIERTE_ROHRE", c->getDeaktivierteRohre(), 0);
  cad->storeStringVariable(kGas, L"GAS_ROHR_DEFAULTSTARR", c->getDefaultStarr(), 0);
  cad->storeStringVariable(kGas, L"GAS_ROHR_DEFAULTFLEXIBEL", c->getDefaultFlexibel(), 0);
  cad->storeStringVariable(kGas, L"GAS_HERSTELLER_ADDITIONALROHRSYSTEME", JoinStringList(c->additionalPipeSystems()),
                           0);
  cad->storeStringVariable(kGas, L"GAS_HERSTELLER", c->catalogueText(), 0);
  cad->storeStringVariable(kGas, L"GAS_HERSTELLER_KATALOG", c->catalogueKey(), 0);
  cad->storeStringVariable(kGas, L"GAS_ZETA_TO_SYSTEM", c->zetaToSystem(), 5);
  GetNetLabel().saveOptions(L"GAS");
  return true;
}

// Returns the list itself, which the next load clears; a caller that needs the refusals longer has
// to copy them.
const std::vector<CString>& GetGasSettingRefusals() { return g_refusals; }

bool LoadGasSettings() {
  vxGasNetContainer* c = GetGasNetContainer();
  CADWrapper* cad = Cad();
  // Cleared before the early return, so refusals of an earlier drawing do not linger when there is
  // no container or CAD.
  g_refusals.clear();
  if (!c || !cad) return true;
  // A procedure other than the present one brings its gas data (density, calorific value,
  // viscosity, budget, simultaneity rule, friction law); the drawing's own values then override them.
  struct Noting {
    // Points g_given at the container's set only as long as the module has not written its
    // settings; otherwise the set of the earlier load is left alone.
    explicit Noting(vxGasNetContainer& c) {
      if (c.settingsWritten()) return;
      c.settingsGivenByDrawing().clear();
      g_given = &c.settingsGivenByDrawing();
    }
    // Resets the pointer on every way out of the load, so no later read writes into a container
    // that may be gone.
    ~Noting() { g_given = nullptr; }
    Noting(const Noting&) = delete;
    Noting& operator=(const Noting&) = delete;
  } noting(*c);
  // The procedure is read ahead of the rows because its defaults would overwrite values already
  // taken from the drawing. With procedure 0 present and 3 in the drawing, 3 and its defaults are
  // set here and the rows then put the drawing's own values on top. A stored 7 is passed over here
  // and refused with a log line when its row is read.
  int procedure = c->settings().verfahren;
  if (cad->getIntVariable(kGas, L"GAS_GASVERFAHREN", procedure, 0) && procedure != c->settings().verfahren &&
      procedure >= 0 && procedure <= 5) {
    c->settings().verfahren = procedure;
    c->settings().applyVerfahrenDefaults();
  }
  // Numbers come from the host's typed variables: the process locale is never touched.
  VisitSettingRows(*c, {[](const wchar_t* key, int32_t& v, int lo, int hi) { ReadInt(key, v, lo, hi); },
                        [](const wchar_t* key, double& v, double lo) { ReadDouble(key, v, lo); },
                        [](const wchar_t* key, CString& v) { ReadText(key, v); }});
  // Starts from a fresh object, so parameters of an earlier load do not remain where load() sets
  // nothing.
  c->btParameter() = GasBtParameterSettings();
  c->btParameter().load();
  CString deactivated = c->getDeaktivierteRohre(), rigid = c->getDefaultStarr(), flexible = c->getDefaultFlexibel();
  ReadText(L"GAS_DEAKTIVIERTE_ROHRE", deactivated, 2);
  ReadText(L"GAS_ROHR_DEFAULTSTARR", rigid);
  ReadText(L"GAS_ROHR_DEFAULTFLEXIBEL", flexible);
  ReadText(L"GAS_HERSTELLER", c->catalogueText());
  ReadText(L"GAS_HERSTELLER_KATALOG", c->catalogueKey());
  c->setDeaktivierteRohre(deactivated);
  c->setDefaultStarr(rigid);
  c->setDefaultFlexibel(flexible);
  // Starts empty, unlike the texts above: when the variable is missing, the present list is not
  // used as the fallback.
  CString additional;
  cad->getStringVariable(kGas, L"GAS_HERSTELLER_ADDITIONALROHRSYSTEME", additional, 0);
  SplitToStringList(additional, c->additionalPipeSystems());

  // A reference into the container, so a successful read lands there directly. Kind 0 is tried
  // first, then kind 1; if both are missing, the container's text is defined under both. When only
  // kind 1 has it, that text is carried over to kind 0.
  CString& zeta = c->zetaToSystem();
  if (!cad->getStringVariable(kGas, L"GAS_ZETA_TO_SYSTEM", zeta, 0)) {
    if (!cad->getStringVariable(kGas, L"GAS_ZETA_TO_SYSTEM", zeta, 1))
      cad->defineStringVariable(kGas, L"GAS_ZETA_TO_SYSTEM", zeta, 1);
    cad->defineStringVariable(kGas, L"GAS_ZETA_TO_SYSTEM", zeta, 0);
  }

  CheckDrawingType();
  if (c->getLayerGruppenCount() == 0) c->createLayerGroups();
  // The folder follows from the catalogue key read above, so this cannot move ahead of
  // GAS_HERSTELLER_KATALOG. The pipe tables are loaded afterwards and the default systems resolved
  // last.
  c->catalogueFolder() = GetGasCatalogueFolder(c->catalogueKey());
  c->loadPipeTables();
  c->resolveDefaultTables();
  GetNetLabel().loadOptions(L"GAS");
  cad->getDrawingUnit(true);
  return true;
}

// Takes over the host's drawing type. Only a real change sets the net state back to 1, which is
// below the 10 that isNetCaptured asks for; repeated calls with the same type leave a captured net
// alone.
void CheckDrawingType() {
  vxGasNetContainer* c = GetGasNetContainer();
  if (!c || !Cad()) return;
  const int kind = Cad()->getDrawingType();
  if (kind == c->getDrawingType()) return;
  c->setDrawingType(kind);
  c->setNetState(1);
}

// The heating configuration in drawing variables: the field table with both kinds' keys and
// checks, load and save in their fixed orders, the valve preselection and the lookups.
#include "heatnet/HzKonfiguration.h"
#include "heatnet/HzCommands.h"
#include "heatnet/HzNetLabel.h"

#include <cmath>
#include <cstdint>
#include <cwchar>
#include <functional>
#include <vector>

#include <afx/ui/driver.h>
#include <corebase/RefusedValues.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netframework/NetModule.h>
#include <netframework/ModuleFunctions.h>
#include <netframework/XDataPointReader.h>
#include <netframework/vxDbXDataFiler.h>
#include <netframework/ProjectTransaction.h>
#include <vdiparts/HzArmaturContainer.h>
#include <netframework/FormattedText.h>

#include "heatnet/HeatModule.h"
#include "heatnet/HzOldVentilDlg.h"

namespace {

// Fetched anew on each call and may be null. load(), save(), getNetLayers() and
// takeOverHandedSettings() test it once at their start; ReadField, StoreField, ReadText and
// ReadNumber use it untested, so call them only after such a test.
CADWrapper* Cad() { return CadInterface::Get(); }
CADWrapper::enModuletype Module() { return static_cast<CADWrapper::enModuletype>(GetNetModuleNumber()); }
// Network kind 1 is cooling and any other number counts as heating. The choice of key names hangs
// on this test throughout.
bool Cooling() { return GetHzNetKind() == 1; }

// Start values for the catalogue and bill-of-material fields, shared by all configurations.
// setDefaults() copies them, so a change reaches a configuration at its next setDefaults() or
// load(), not at once.
struct Defaults {
  CString catalogueKey = L"RN_USER";
  CString catalogueName = L"Benutzerdefiniert";
  CString catalogueFile = L"USER";
  CString bomKey;
};

// A function-local static is built at first use, so the setters may run before any configuration
// exists.
Defaults& DefaultValues() {
  static Defaults d;
  return d;
}

// Returns a reference to the pointer itself, so that SetHzKonfiguration can assign through it and
// GetHzKonfiguration can read it.
CHzKonfiguration*& Instance() {
  static CHzKonfiguration* instance = nullptr;
  return instance;
}

void Log(const CString& line) { LogModuleLine(L"Rodevuze Heizung: ", line); }

enum class Kind { Int, Real, Text };

// One setting: its name for each network kind and where its value lives. Exactly one of i, d and s
// is set, the one that matches kind. They point into a configuration object, so a Field must not
// outlive the object it was built from.
struct Field {
  const wchar_t* heatKey;
  const wchar_t* coolKey;
  Kind kind;
  int* i = nullptr;
  double* d = nullptr;
  CString* s = nullptr;
  std::function<bool(double)> valid;  // for numbers; null: any finite value
  // Handed through to the CADWrapper calls. Load and save must pass the same number for a setting,
  // which is why it sits in the table and not at the calls.
  int saveKind = 0;

  // The kind is asked at each call and is not fixed when the table is built.
  const wchar_t* key() const { return Cooling() ? coolKey : heatKey; }
};

// Both ends belong to the range: Range(0, 100) takes 0 and 100 and refuses 100.5. NaN fails both
// comparisons and is refused as well.
std::function<bool(double)> Range(double lo, double hi) {
  return [lo, hi](double v) { return v >= lo && v <= hi; };
}

// Builds the table afresh with pointers into c. load() reads through it and save() writes through
// it, so a setting's key, type and check are stated once for both directions.
std::vector<Field> Fields(CHzKonfiguration& c) {
  auto integer = [](const wchar_t* h, const wchar_t* k, int& v, std::function<bool(double)> ok = nullptr) {
    // The values are given by position, so their order must follow the members of Field. saveKind
    // is left at 0 here and set further down for a few keys.
    return Field{h, k, Kind::Int, &v, nullptr, nullptr, std::move(ok)};
  };
  auto real = [](const wchar_t* h, const wchar_t* k, double& v, std::function<bool(double)> ok = nullptr) {
    return Field{h, k, Kind::Real, nullptr, &v, nullptr, std::move(ok)};
  };
  auto text = [](const wchar_t* h, const wchar_t* k, CString& v) {
    return Field{h, k, Kind::Text, nullptr, nullptr, &v, nullptr};
  };
  const auto percent = Range(0, 100);
  const auto factor = Range(0.001, 1000);
  // The sequence of this table has no effect on the drawing; kLoadOrder and kSaveOrder decide
  // that. A new setting needs an entry here and its heating key in both order tables, otherwise it
  // is silently not loaded or not saved.
  std::vector<Field> fields = {
      text(L"HERSTELLER_HEIZUNG", L"HERSTELLER_KAELTE", c.catalogueKey),
      text(L"HERSTELLER_KATALOGNAME", L"HERSTELLER_KATALOGKAELTE", c.catalogueName),
      text(L"HERSTELLER_STLHEIZUNG", L"HERSTELLER_STLKAELTE", c.bomKey),
      integer(L"HZ_BTPARAMETER_CHOOSEALL", L"KA_BTPARAMETER_CHOOSEALL", c.captureAllComponents),
      real(L"HZ_SUCHRADIUS", L"KA_SUCHRADIUS", c.searchRadius, Range(0, 1000)),
      integer(L"HZ_BTPARAMETER_ALL", L"KA_BTPARAMETER_ALL", c.parameterCopy.all),
      integer(L"HZ_BTPARAMETER_COPYPAR", L"KA_BTPARAMETER_COPYPAR", c.parameterCopy.copyData),
      integer(L"HZ_BTPARAMETER_COPYPAR2", L"KA_BTPARAMETER_COPYPAR2", c.parameterCopy.copyLengths),
      integer(L"HZ_3DKONSLAYER", L"KA_3DKONSLAYER", c.capture3dLayers),
      text(L"DEAKTIVIERTE_ROHRE_HEIZUNG", L"DEAKTIVIERTE_ROHRE_KAELTE", c.deactivatedPipes),
      integer(L"HZ_LAENGEN", L"KA_LAENGEN", c.useLengthFactor),
      real(L"HZ_LFAKTOR", L"KA_LFAKTOR", c.lengthFactor, factor),
      integer(L"HZ_HOEHEN", L"KA_HOEHEN", c.useHeightFactor),
      real(L"HZ_HFAKTOR", L"KA_HFAKTOR", c.heightFactor, factor),
      integer(L"HZ_CALCMODE", L"KA_CALCMODE", c.calcMode),
      integer(L"HZ_OPT_DNMIN", L"KA_OPT_DNMIN", c.optDnMin),
      integer(L"HZ_OPT_DNMAX", L"KA_OPT_DNMAX", c.optDnMax),
      real(L"HZ_RWERT", L"KA_RWERT", c.rMax),
      real(L"HZ_OPT_RMIN", L"KA_OPT_RMIN", c.optRMin),
      real(L"HZ_OPT_RMAX", L"KA_OPT_RMAX", c.optRMax),
      real(L"HZ_TOLERANZ_ABGL", L"KA_TOLERANZ_ABGL", c.balancingTolerance, Range(0, 100000)),
      real(L"HZ_WMAX", L"KA_WMAX", c.wMax),
      real(L"HZ_WMAX_ANSCHLUSS", L"KA_WMAX_ANSCHLUSS", c.wMaxConnection),
      integer(L"ZUSCHLAGHEIZUNG", L"KA_ZUSCHLAGHEIZUNG", c.fittingLossShare, percent),
      integer(L"HYDRAULISCHER_ABGLEICH", L"KA_HYDRAULISCHER_ABGLEICH", c.balanceAfterCalculation),
      integer(L"HZ_DIMFALLEND", L"KA_DIMFALLEND", c.sizeDescending),
      real(L"HZ_DPMAX_THKV", L"KA_DPMAX_THKV", c.maxThermostaticValveLoss, Range(0, 100000)),
      integer(L"HZ_THKVALL", L"KA_THKVALL", c.thkvAll),
      integer(L"HZ_THKVMODE", L"KA_THKVMODE", c.thkvMode),
      integer(L"HZ_THKVDPMIN", L"KA_THKVDPMIN", c.thkvDpMin),
      integer(L"HZ_THKVDPMAX", L"KA_THKVDPMAX", c.thkvDpMax),
      real(L"HZ_THKVAUTMAX", L"KA_THKVAUTMAX", c.thkvAuthorityMax),
      real(L"HZ_THKVAUTMIN", L"KA_THKVAUTMIN", c.thkvAuthorityMin),
      real(L"HZ_THKVREALAUTMAX", L"KA_THKVREALAUTMAX", c.thkvRealAuthorityMax),
      real(L"HZ_THKVREALAUTMIN", L"KA_THKVREALAUTMIN", c.thkvRealAuthorityMin),
      real(L"HZ_DPMIN_STRV", L"KA_DPMIN_STRV", c.minLossBalancingValve),
      real(L"HZ_DPMIN_DDR", L"KA_DPMIN_DDR", c.minLossDiffPressureController),
      integer(L"HZ_RLVALL", L"KA_RLVALL", c.rlvAll),
      integer(L"HZ_RLVOPEN", L"KA_RLVOPEN", c.rlvOpen),
      integer(L"HZ_SEARCHCOMBINATION", L"KA_SEARCHCOMBINATION", c.searchCombination),
      integer(L"USE_ALLEVENTILE", L"KA_USE_ALLEVENTILE", c.useAllValves),
      integer(L"HZ_LWAERMEVERLUST", L"KA_LWAERMEVERLUST", c.pipeHeatLoss),
      // -100 to 1000 °C, kept in kelvin
      real(L"HZ_UMGTEMPERATUR", L"KA_UMGTEMPERATUR", c.ambientTemperature, Range(173.15, 1273.15)),
      text(L"HZ_DEFAULTSTARR", L"KA_DEFAULTSTARR", c.defaultRigidPipeSystem),
      text(L"HZ_DEFAULTFLEX", L"KA_DEFAULTFLEX", c.defaultFlexiblePipeSystem),
      integer(L"ALWAYS_RECALCMAT", L"ALWAYS_RECALCMAT", c.alwaysRecalcMaterial),
      integer(L"HZ_VOLZUSCHLAG", L"KA_VOLZUSCHLAG", c.volumeSurcharge, percent),
      integer(L"HZ_MAXDPDDRPROZ", L"KA_MAXDPDDRPROZ", c.maxDiffPressureSurplus, percent),
      integer(L"HZ_MAXABW_EINROHR", L"KA_MAXABW_EINROHR", c.maxSinglePipeDeviation, percent),
      integer(L"HZ_PRINT_XPWERT", L"KA_PRINT_XPWERT", c.labelXpValue),
      integer(L"HZ_AUSLEGUNGSMODUS", L"KA_AUSLEGUNGSMODUS", c.designMode),
      text(L"HZ_REVIT_PAR_HEATRATE", L"KA_REVIT_PAR_HEATRATE", c.familyHeatRateParameter),
      text(L"HZ_REVIT_PAR_FLOWRATE", L"KA_REVIT_PAR_FLOWRATE", c.familyFlowRateParameter),
      integer(L"HZ_REVIT_PAR_INDEX", L"KA_REVIT_PAR_INDEX", c.familyParameterIndex),
  };
  // The heating key decides for both kinds, so a cooling key such as KA_BTPARAMETER_ALL gets the
  // same saveKind as its heating partner. Find() == 0 means the key begins with that text.
  // FindHandOverTarget passes the same 1 for its two parameter-copy names and has to follow a
  // change made here.
  for (Field& f : fields) {
    const CString key(f.heatKey);
    if (key == L"ALWAYS_RECALCMAT" || key.Find(L"HZ_BTPARAMETER_") == 0) f.saveKind = 1;
  }
  return fields;
}

// The order of the load (heating names; the parameter-copy record is one entry).
const wchar_t* const kLoadOrder[] = {L"ALWAYS_RECALCMAT",
                                     L"HERSTELLER_STLHEIZUNG",
                                     L"HERSTELLER_HEIZUNG",
                                     L"HERSTELLER_KATALOGNAME",
                                     L"ZUSCHLAGHEIZUNG",
                                     L"HYDRAULISCHER_ABGLEICH",
                                     L"HZ_DIMFALLEND",
                                     L"HZ_DPMAX_THKV",
                                     L"USE_ALLEVENTILE",
                                     L"HZ_BTPARAMETER_CHOOSEALL",
                                     L"HZ_SUCHRADIUS",
                                     nullptr,
                                     L"DEAKTIVIERTE_ROHRE_HEIZUNG",
                                     L"HZ_SEARCHCOMBINATION",
                                     L"HZ_CALCMODE",
                                     L"HZ_RWERT",
                                     L"HZ_WMAX",
                                     L"HZ_WMAX_ANSCHLUSS",
                                     L"HZ_TOLERANZ_ABGL",
                                     L"HZ_OPT_DNMIN",
                                     L"HZ_OPT_DNMAX",
                                     L"HZ_OPT_RMIN",
                                     L"HZ_OPT_RMAX",
                                     L"HZ_LAENGEN",
                                     L"HZ_LFAKTOR",
                                     L"HZ_HOEHEN",
                                     L"HZ_HFAKTOR",
                                     L"HZ_3DKONSLAYER",
                                     L"HZ_THKVALL",
                                     L"HZ_THKVMODE",
                                     L"HZ_THKVREALAUTMIN",
                                     L"HZ_THKVREALAUTMAX",
                                     L"HZ_THKVAUTMIN",
                                     L"HZ_THKVAUTMAX",
                                     L"HZ_THKVDPMIN",
                                     L"HZ_THKVDPMAX",
                                     L"HZ_DPMIN_STRV",
                                     L"HZ_DPMIN_DDR",
                                     L"HZ_RLVALL",
                                     L"HZ_RLVOPEN",
                                     L"HZ_DEFAULTFLEX",
                                     L"HZ_DEFAULTSTARR",
                                     L"HZ_AUSLEGUNGSMODUS",
                                     L"HZ_UMGTEMPERATUR",
                                     L"HZ_LWAERMEVERLUST",
                                     L"HZ_VOLZUSCHLAG",
                                     L"HZ_MAXDPDDRPROZ",
                                     L"HZ_MAXABW_EINROHR",
                                     L"HZ_PRINT_XPWERT",
                                     L"HZ_REVIT_PAR_HEATRATE",
                                     L"HZ_REVIT_PAR_FLOWRATE",
                                     L"HZ_REVIT_PAR_INDEX"};

// The order of the save after "ALWAYS_RECALCMAT" and the version.
const wchar_t* const kSaveOrder[] = {L"HERSTELLER_HEIZUNG",
                                     L"HERSTELLER_KATALOGNAME",
                                     L"HERSTELLER_STLHEIZUNG",
                                     L"ZUSCHLAGHEIZUNG",
                                     L"HYDRAULISCHER_ABGLEICH",
                                     L"HZ_DIMFALLEND",
                                     L"HZ_DPMAX_THKV",
                                     L"USE_ALLEVENTILE",
                                     L"HZ_BTPARAMETER_CHOOSEALL",
                                     L"HZ_SUCHRADIUS",
                                     nullptr,
                                     L"HZ_SEARCHCOMBINATION",
                                     L"HZ_CALCMODE",
                                     L"HZ_RWERT",
                                     L"HZ_WMAX",
                                     L"HZ_WMAX_ANSCHLUSS",
                                     L"HZ_TOLERANZ_ABGL",
                                     L"DEAKTIVIERTE_ROHRE_HEIZUNG",
                                     L"HZ_OPT_DNMIN",
                                     L"HZ_OPT_DNMAX",
                                     L"HZ_OPT_RMIN",
                                     L"HZ_OPT_RMAX",
                                     L"HZ_LAENGEN",
                                     L"HZ_LFAKTOR",
                                     L"HZ_HOEHEN",
                                     L"HZ_HFAKTOR",
                                     L"HZ_3DKONSLAYER",
                                     L"HZ_THKVALL",
                                     L"HZ_THKVMODE",
                                     L"HZ_THKVREALAUTMIN",
                                     L"HZ_THKVREALAUTMAX",
                                     L"HZ_THKVAUTMIN",
                                     L"HZ_THKVAUTMAX",
                                     L"HZ_THKVDPMIN",
                                     L"HZ_THKVDPMAX",
                                     L"HZ_DPMIN_STRV",
                                     L"HZ_DPMIN_DDR",
                                     L"HZ_RLVALL",
                                     L"HZ_RLVOPEN",
                                     L"HZ_DEFAULTFLEX",
                                     L"HZ_DEFAULTSTARR",
                                     L"HZ_AUSLEGUNGSMODUS",
                                     L"HZ_UMGTEMPERATUR",
                                     L"HZ_LWAERMEVERLUST",
                                     L"HZ_VOLZUSCHLAG",
                                     L"HZ_MAXDPDDRPROZ",
                                     L"HZ_MAXABW_EINROHR",
                                     L"HZ_PRINT_XPWERT",
                                     L"HZ_REVIT_PAR_HEATRATE",
                                     L"HZ_REVIT_PAR_FLOWRATE",
                                     L"HZ_REVIT_PAR_INDEX"};

// These three keys take the place of the nullptr entry in kLoadOrder and kSaveOrder, in this
// sequence.
const wchar_t* const kCopyRecord[] = {L"HZ_BTPARAMETER_ALL", L"HZ_BTPARAMETER_COPYPAR", L"HZ_BTPARAMETER_COPYPAR2"};

// Reports a refused value in two places, the module's log and the list kept by vxNumber. It
// changes no setting: the callers simply leave the field as it was, and kept is the text of that
// value.
void Rejected(const wchar_t* name, const CString& found, const CString& kept) {
  const CString line =
      L"Zeichnungsvariable \"" + CString(name) + L"\" ungültig (" + found + L"), Vorgabe " + kept + L" bleibt";
  Log(line);
  vxNumber::NoteRefused(line.GetString());
}

// Finiteness is tested first, so NaN and infinity are refused even for fields without a check of
// their own. Whole numbers come through here too; a 32-bit int fits into a double without loss.
bool Acceptable(const Field& f, double v) { return std::isfinite(v) && (!f.valid || f.valid(v)); }

// Reads one setting into its field. A missing variable changes nothing and is not reported, a
// number that fails its check is reported, and a number field whose variable holds a text is
// reported too. In each of these cases the field keeps the value setDefaults() gave it.
void ReadField(const Field& f) {
  CADWrapper* cad = Cad();
  const wchar_t* name = f.key();
  switch (f.kind) {
    case Kind::Int: {
      // The value is read into a local copy, so an unacceptable number never gets into the
      // configuration.
      int v = *f.i;
      if (cad->getIntVariable(Module(), name, v, f.saveKind)) {
        if (Acceptable(f, v))
          *f.i = v;
        else
          Rejected(name, RoundTripNumber(v), RoundTripNumber(*f.i));
        // Leaves for accepted and refused numbers alike. The text lookup at the end is meant for
        // the case that no number was found under the name.
        return;
      }
      break;
    }
    case Kind::Real: {
      double v = *f.d;
      if (cad->getDoubleVariable(Module(), name, v, f.saveKind)) {
        if (Acceptable(f, v))
          *f.d = v;
        else
          Rejected(name, RoundTripNumber(v), RoundTripNumber(*f.d));
        return;
      }
      break;
    }
    // Texts have no check and go straight into the field.
    case Kind::Text: cad->getStringVariable(Module(), name, *f.s, f.saveKind); return;
  }
  // A text under a numeric name.
  CString text;
  // Reached by number fields alone, hence the choice between just Int and Real. With text "abc"
  // under HZ_SUCHRADIUS the log names "abc" and the radius that stays in force.
  if (cad->getStringVariable(Module(), name, text, f.saveKind))
    Rejected(name, L"\"" + text + L"\"", f.kind == Kind::Int ? RoundTripNumber(*f.i) : RoundTripNumber(*f.d));
}

// Writes the field as it stands, with no check. A value outside its range would be stored and then
// refused by ReadField at the next load.
void StoreField(const Field& f) {
  CADWrapper* cad = Cad();
  switch (f.kind) {
    case Kind::Int: cad->storeIntVariable(Module(), f.key(), *f.i, f.saveKind); break;
    case Kind::Real: cad->storeDoubleVariable(Module(), f.key(), *f.d, f.saveKind); break;
    case Kind::Text: cad->storeStringVariable(Module(), f.key(), *f.s, f.saveKind); break;
  }
}

// The search goes by the heating key for cooling networks as well; the cooling name comes in later
// through Field::key(). The result refers into the vector and is valid as long as that is.
const Field& FindField(const std::vector<Field>& fields, const wchar_t* heatKey) {
  for (const Field& f : fields)
    if (CString(f.heatKey) == heatKey) return f;
  // Reached when an order table names a key that Fields() does not have, so a misspelt entry stops
  // the load or save at that point instead of being passed over.
  throw std::logic_error("configuration key without field");
}

template <size_t N>
void ForEachInOrder(const std::vector<Field>& fields, const wchar_t* const (&order)[N],
                    const std::function<void(const Field&)>& action) {
  // The array is taken by reference, so its length N is deduced and entries can be added without
  // keeping a count. A nullptr entry expands to the three keys of kCopyRecord at that place.
  for (const wchar_t* name : order) {
    if (name) {
      action(FindField(fields, name));
      continue;
    }
    for (const wchar_t* copyKey : kCopyRecord) action(FindField(fields, copyKey));
  }
}

// "HZ_X" of heating as cooling names it.
CString KindKey(const wchar_t* heatKey) {
  // For cooling, "HZ_GLOBAL_RLV" becomes "KA_GLOBAL_RLV": the first three characters are replaced.
  // For heating, or for a name that does not begin with "HZ_", the name comes back unchanged. It
  // serves settings outside the field table.
  CString key(heatKey);
  if (Cooling() && key.Find(L"HZ_") == 0) key = L"KA_" + key.Mid(3);
  return key;
}

// The found flag of the lookup is dropped, so callers cannot tell a missing variable from an empty
// one.
CString ReadText(const CString& name, int saveKind = 0) {
  CString text;
  Cad()->getStringVariable(Module(), name, text, saveKind);
  return text;
}

// ---- The settings hand-over point

// One pair of the hand-over point: the setting's name and its value group.
struct HandOverPair {
  CString name;
  // Tells which one of whole, real and text counts. InPlace stands for a value of no supported
  // type; no target accepts it, so such a pair ends up refused in the log.
  vxResbufKind kind = vxResbufKind::InPlace;  // of the value group: Short, Long, Real, Text or none
  int32_t whole = 0;
  double real = 0.0;
  CString text;
};

// The pairs after the application name: a text group with the name, then one value group (whole
// number, real or text). A name group that is no text ends the reading, as does a name without a
// value; false when that happened.
bool ReadHandOverValues(const vxResbufList& data, std::vector<HandOverPair>& pairs) {
  // Everything up to and including the application name is skipped. If there is none, node ends up
  // null, no pair is read and the result is true.
  const vxResbuf* node = data.Head();
  while (node && node->restype != kXdAppName) node = node->rbnext;
  if (node) node = node->rbnext;
  // Each round uses up two groups, the name and its value. The test at the top of the body
  // guarantees that node->rbnext exists when the step reads through it.
  for (; node; node = node->rbnext->rbnext) {
    // Pairs collected before this point stay in the vector, and the caller applies them although
    // the result is false.
    if (node->restype != kXdText || !node->rbnext) return false;
    HandOverPair pair;
    // A null string pointer becomes an empty name, which matches no target and is refused by name
    // later.
    pair.name = node->resval.rstring ? CString(node->resval.rstring) : CString();
    const vxResbuf* value = node->rbnext;
    pair.kind = ResbufKindOf(value->restype);
    switch (pair.kind) {
      case vxResbufKind::Short: pair.whole = value->resval.rint; break;
      case vxResbufKind::Long: pair.whole = value->resval.rlong; break;
      case vxResbufKind::Real: pair.real = value->resval.rreal; break;
      case vxResbufKind::Text: pair.text = value->resval.rstring ? CString(value->resval.rstring) : CString(); break;
      // The pair is kept although its value cannot be used. The name and value rhythm of the list
      // stays intact and the refusal shows up in the log under its name.
      default: pair.kind = vxResbufKind::InPlace; break;
    }
    pairs.push_back(pair);
  }
  return true;
}

// A text for the log, cut to 60 characters.
CString Shown(const CString& text) { return text.GetLength() > 60 ? text.Left(60) + L"…" : text; }

// What a name sets: a scalar with its key (heating form), or one of the lists.
struct HandOverTarget {
  // Whole takes a number of the 16-bit range, Loss one from 0 to 100000, Real a finite number
  // within lo and hi. Names replaces a list with the parts of one text, while List adds one text
  // as one entry.
  enum Kind { Whole, Loss, Real, Text, Names, List } kind;
  const wchar_t* key = nullptr;
  int saveKind = 0;
  int* whole = nullptr;
  double* real = nullptr;
  CString* text = nullptr;
  CStringList* list = nullptr;
  double lo = -HUGE_VAL, hi = HUGE_VAL;  // inclusive, but above 0 when `positive`
  bool positive = false;
  bool single = false;   // rounded to single precision
  bool restart = false;  // a list emptied first
};

// The target of a name (compared exactly), or none.
bool FindHandOverTarget(CHzKonfiguration& c, const CString& name, HandOverTarget& t) {
  using K = HandOverTarget;
  // Each of these helpers starts by assigning a fresh target, so no bound, flag or pointer from
  // earlier use of t is left over. They capture by reference and write into the caller's t.
  auto whole = [&](const wchar_t* key, int& v, int saveKind = 0) {
    t = K{K::Whole};
    t.key = key;
    t.whole = &v;
    t.saveKind = saveKind;
  };
  auto real = [&](const wchar_t* key, double& v, double lo = -HUGE_VAL, double hi = HUGE_VAL, bool single = false) {
    t = K{K::Real};
    t.key = key;
    t.real = &v;
    t.lo = lo;
    t.hi = hi;
    t.single = single;
  };
  // Has a kind of its own because the upper bound of 100000 lies beyond the 16-bit range, which
  // ends at 32767, that a Whole target accepts.
  auto loss = [&](const wchar_t* key, int& v) {
    t = K{K::Loss};
    t.key = key;
    t.whole = &v;
    t.lo = 0;
    t.hi = 100000;
  };
  auto text = [&](const wchar_t* key, CString& v) {
    t = K{K::Text};
    t.key = key;
    t.text = &v;
  };
  auto list = [&](K::Kind kind, CStringList& l, bool restart) {
    t = K{kind};
    t.list = &l;
    t.restart = restart;
  };
  // A valve list: its own name empties it; the name and one more character appends.
  auto valves = [&](const wchar_t* stem, CStringList& l) {
    // With stem "HK2R", the name "HK2R" empties the list and then adds its text, "HK2R1" adds to
    // what is there, and "HK2R12" does not match. The limit of one extra character also keeps
    // longer names such as "HK2RALL" from counting as valve entries.
    const int n = static_cast<int>(wcslen(stem));
    if (name.Left(n) != stem || name.GetLength() > n + 1) return false;
    list(K::List, l, name.GetLength() == n);
    return true;
  };
  // The keys are the heating forms, because the hand-over is left out for cooling. Bounds are
  // repeated here from Fields(), for instance 0.001 to 1000 for both factors; change them in both
  // places, or a value taken here may be refused at the next load. HK2RAUT and HK2RAUTMIN set the
  // same field.
  if (name == L"STRANG")
    list(K::Names, c.strandNames, true);
  else if (name == L"GESCHOSS")
    list(K::Names, c.storeyNames, true);
  else if (name == L"ALLEBAUTEILE")
    whole(L"HZ_BTPARAMETER_CHOOSEALL", c.captureAllComponents, 1);
  else if (name == L"SUCHRADIUS") {
    real(L"HZ_SUCHRADIUS", c.searchRadius, 0, 1000, true);
    // Raises the lower bound from "0 or more" to "above 0": a handed radius of 0 is refused.
    t.positive = true;
  } else if (name == L"PARCOPY")
    whole(L"HZ_BTPARAMETER_COPYPAR", c.parameterCopy.copyData, 1);
  else if (name == L"LAENGEN")
    whole(L"HZ_LAENGEN", c.useLengthFactor);
  else if (name == L"LFAKTOR")
    real(L"HZ_LFAKTOR", c.lengthFactor, 0.001, 1000, true);
  else if (name == L"HOEHEN")
    whole(L"HZ_HOEHEN", c.useHeightFactor);
  else if (name == L"HFAKTOR")
    real(L"HZ_HFAKTOR", c.heightFactor, 0.001, 1000, true);
  else if (name == L"ANNAHME")
    whole(L"HZ_CALCMODE", c.calcMode);
  else if (name == L"RMAX")
    real(L"HZ_RWERT", c.rMax);
  else if (name == L"VMAX")
    real(L"HZ_WMAX", c.wMax);
  else if (name == L"VMAXHKANSCHLUSS")
    real(L"HZ_WMAX_ANSCHLUSS", c.wMaxConnection);
  else if (name == L"HK2RALL")
    whole(L"HZ_THKVALL", c.thkvAll);
  else if (name == L"HK2RMODE")
    whole(L"HZ_THKVMODE", c.thkvMode);
  else if (name == L"HK2RAUT" || name == L"HK2RAUTMIN")
    real(L"HZ_THKVAUTMIN", c.thkvAuthorityMin);
  else if (name == L"HK2RAUTMAX")
    real(L"HZ_THKVAUTMAX", c.thkvAuthorityMax);
  else if (name == L"HK2RDPMIN")
    loss(L"HZ_THKVDPMIN", c.thkvDpMin);
  else if (name == L"HK2RDPMAX")
    loss(L"HZ_THKVDPMAX", c.thkvDpMax);
  else if (name == L"RLVALL")
    whole(L"HZ_RLVALL", c.rlvAll);
  else if (name == L"RLVOFFEN")
    whole(L"HZ_RLVOPEN", c.rlvOpen);
  else if (name == L"SEARCHCOMBINATION")
    whole(L"HZ_SEARCHCOMBINATION", c.searchCombination);
  else if (name == L"ROHRDEFAULT")
    text(L"HZ_DEFAULTSTARR", c.defaultRigidPipeSystem);
  else if (name == L"ROHRDEFAULTFLEXIBEL")
    text(L"HZ_DEFAULTFLEX", c.defaultFlexiblePipeSystem);
  else if (!valves(L"HK2R", c.globalThermostaticValves) && !valves(L"RLV", c.globalReturnValves) &&
           !valves(L"STRV", c.globalBalancingValves))
    return false;
  return true;
}

// Takes one pair into its target; empty when taken, else why it was refused.
CString TakeHandOverPair(const HandOverPair& p, const HandOverTarget& t) {
  CADWrapper* cad = Cad();
  // The module is fixed because takeOverHandedSettings() returns early for cooling and the target
  // keys are heating names.
  const auto heating = CADWrapper::MODULE_HEIZUNG;
  const bool isText = p.kind == vxResbufKind::Text;
  const bool isShort = p.kind == vxResbufKind::Short;
  const bool isLong = p.kind == vxResbufKind::Long;
  const bool isReal = p.kind == vxResbufKind::Real;
  switch (t.kind) {
    case HandOverTarget::Names: {
      if (!isText) return L"kein Text";
      // The split empties the list first, so the handed names replace those of the drawing, and an
      // empty text leaves no names at all. The list is written to the drawing later, by
      // takeOverHandedSettings().
      SplitStringList(p.text, *t.list);  // up to the first empty part
      return CString();
    }
    case HandOverTarget::List:
      if (!isText) return L"kein Text";
      // An empty text under the bare name therefore clears the list without adding anything.
      // Entries handed under names with an extra character then follow in the order of the pairs.
      if (t.restart) t.list->RemoveAll();
      if (!p.text.IsEmpty()) t.list->AddTail(p.text);
      return CString();
    case HandOverTarget::Text:
      if (!isText) return L"kein Text";
      *t.text = p.text;
      // Scalars go into the drawing at once as well as into the configuration, so they last even
      // if save() is never called.
      cad->storeStringVariable(heating, t.key, p.text, t.saveKind);
      return CString();
    case HandOverTarget::Whole:
      // A 32-bit group is accepted if its number fits into 16 bits: 20000 is taken, 40000 is
      // refused.
      if (!isShort && !(isLong && p.whole >= INT16_MIN && p.whole <= INT16_MAX)) return L"keine 16-Bit-Ganzzahl";
      *t.whole = p.whole;
      cad->storeIntVariable(heating, t.key, p.whole, t.saveKind);
      return CString();
    case HandOverTarget::Loss:
      // A 16-bit or a 32-bit group, each taken whole.
      if (!isShort && !isLong) return L"keine Ganzzahl";
      if (p.whole < t.lo || p.whole > t.hi) return L"außerhalb 0 bis 100000 Pa";
      *t.whole = p.whole;
      cad->storeIntVariable(heating, t.key, p.whole, t.saveKind);
      return CString();
    case HandOverTarget::Real: {
      if (!isReal) return L"keine Zahl";
      // Has to come before the range test: comparisons with NaN are false, so NaN would slip
      // through the bounds below.
      if (!std::isfinite(p.real)) return L"nicht endlich";
      // The separate test for positive is needed because a value of 0 passes a lower bound of 0.
      if (p.real < t.lo || p.real > t.hi || (t.positive && p.real <= 0)) {
        CString range;
        // Both patterns take the same two numbers in the same order, so one call serves either
        // wording.
        range.Format(t.positive ? L"nicht über %g bis %g" : L"außerhalb %g bis %g", t.lo, t.hi);
        return range;
      }
      // The range is checked on the number as handed over and the rounding comes after. With
      // single set, 0.1 is kept as about 0.100000001, and the configuration and the drawing
      // receive the same rounded number.
      const double v = t.single ? static_cast<double>(static_cast<float>(p.real)) : p.real;
      *t.real = v;
      cad->storeDoubleVariable(heating, t.key, v, t.saveKind);
      return CString();
    }
  }
  // Each case above returns, so this is reached just for a kind outside the enumeration.
  return L"unbekannt";
}

// Renders the value for the log. Texts are quoted and cut by Shown(), and reals use the same
// number format as the messages of Rejected().
CString HandOverValueText(const HandOverPair& p) {
  switch (p.kind) {
    case vxResbufKind::Text: return L"\"" + Shown(p.text) + L"\"";
    case vxResbufKind::Real: return RoundTripNumber(p.real);
    case vxResbufKind::Short:
    case vxResbufKind::Long: {
      CString s;
      s.Format(L"%d", p.whole);
      return s;
    }
    default: return L"?";
  }
}

// The number-th name of a list, 1-based.
CString NthName(const CStringList& list, int n) {
  // A number below 1 or beyond the count gives an empty text, not an error. FindIndex counts from
  // 0, hence n - 1 below: n = 1 is the head of the list.
  if (n < 1 || n > list.GetCount()) return CString();
  POSITION pos = list.FindIndex(n - 1);
  return pos ? list.GetAt(pos) : CString();
}

// The two overloads serve the hot-water buffer; the type of the member passed in picks the right
// one. The name is used as given, without KindKey, so heating and cooling share these names. A
// missing variable leaves the value alone.
void ReadNumber(const wchar_t* name, int& value) {
  int v = value;
  if (Cad()->getIntVariable(Module(), name, v, 0)) value = v;
}

void ReadNumber(const wchar_t* name, double& value) {
  double v = value;
  if (!Cad()->getDoubleVariable(Module(), name, v, 0)) return;
  // NaN and infinity are refused and reported. There is no further range check for these values.
  if (std::isfinite(v))
    value = v;
  else
    Rejected(name, RoundTripNumber(v), RoundTripNumber(value));
}

}  // namespace

CHzKonfiguration* GetHzKonfiguration() { return Instance(); }
// Only the pointer is stored: the previous object is not deleted and the new one is not taken
// over. Whoever owns the configuration must set another pointer, or null, before destroying it.
void SetHzKonfiguration(CHzKonfiguration* configuration) { Instance() = configuration; }

// Call this before a configuration is created or loaded; existing ones keep their catalogue until
// their next setDefaults().
void CHzKonfiguration::setDefaultCatalogue(const CString& key, const CString& name, const CString& file) {
  DefaultValues().catalogueKey = key;
  DefaultValues().catalogueName = name;
  DefaultValues().catalogueFile = file;
}

void CHzKonfiguration::setDefaultBomKey(const CString& bomKey) { DefaultValues().bomKey = bomKey; }

// Goes through setDefaults(), which in turn assigns an object made with the nullptr constructor.
// Using the default constructor there would call setDefaults() again without end.
CHzKonfiguration::CHzKonfiguration() { setDefaults(); }

// Resets the object by assigning a fresh one, after setting aside the members that belong to the
// session and not to the drawing. A new member of that sort must be added both to the copies here
// and to the restoring lines below, or each load() will reset it.
void CHzKonfiguration::setDefaults() {
  // The in-memory fields keep their values: they are not the drawing's.
  const CStringArray selection = [this] {
    CStringArray copy;
    copy.Append(selectedElements);
    return copy;
  }();
  const double z90 = zeta90Elbow, z45 = zeta45Elbow;
  const int stationMode = apartmentStationMode, settingMode = valveSettingMode;
  const bool kvTargets = kvTargetsInForce;
  const unsigned char balancing = balancingInProgress;
  const CString oldRecord = oldMaterialRecordName, dimensionText = dimensionSelectionText;
  *this = CHzKonfiguration(nullptr);
  // Append adds to the array and does not replace it, so this must come after the assignment that
  // brought in the fresh object.
  selectedElements.Append(selection);
  zeta90Elbow = z90;
  zeta45Elbow = z45;
  apartmentStationMode = stationMode;
  valveSettingMode = settingMode;
  kvTargetsInForce = kvTargets;
  balancingInProgress = balancing;
  oldMaterialRecordName = oldRecord;
  dimensionSelectionText = dimensionText;
  // The shared defaults are read after the assignment, which would otherwise overwrite them.
  const Defaults& d = DefaultValues();
  catalogueKey = d.catalogueKey;
  catalogueName = d.catalogueName;
  catalogueFile = d.catalogueFile;
  bomKey = d.bomKey;
  SetDhwSimultaneityDefaults(*this);
}

// Sets the defaults, then lays the drawing's values over them, then the handed-over settings, and
// last reads the valves. The result is true in every case: refused values are found in the log and
// through vxNumber, not in the return value.
bool CHzKonfiguration::load() {
  CADWrapper* cad = Cad();
  // Comes before the reading so that a missing or refused variable falls back to the default and
  // not to a value from the drawing loaded before.
  setDefaults();
  // Without a CAD connection the configuration is still usable, with its defaults.
  if (!cad) return true;
  // Project values that are only defined when missing.
  cad->defineDoubleVariable(static_cast<CADWrapper::enModuletype>(0), L"MASSSTAB", 50.0, 0);
  const bool cooling = Cooling();
  // The names are spelled out for both kinds because they do not follow the "HZ_" to "KA_" swap of
  // KindKey: LAYER_HEIZUNG_TEXT, for example, stands beside LAYER_KA_TEXT. An empty layer text is
  // meaningful: getNetLayers() then asks for the network's own layer names.
  const wchar_t* defined[][2] = {
      {cooling ? L"STDVERTEILER_KAELTE" : L"STDVERTEILER_HEIZUNG", L""},
      {cooling ? L"LAYER_KA_SYM" : L"LAYER_HE_SYM", L""},
      {cooling ? L"LAYER_KA_VL" : L"LAYER_HE_VL", L""},
      {cooling ? L"LAYER_KA_RL" : L"LAYER_HE_RL", L""},
      {cooling ? L"LAYER_KA_TEXT" : L"LAYER_HEIZUNG_TEXT", L""},
      {cooling ? L"MEDIUM_KAELTE" : L"MEDIUM_HEIZUNG", L"Wasser.mdd"},
  };
  for (const auto& d : defined) cad->defineStringVariable(Module(), d[0], d[1], 0);

  // The table points into this object and is dropped at the end of the load.
  const std::vector<Field> fields = Fields(*this);
  ForEachInOrder(fields, kLoadOrder, ReadField);

  LoadDhwSimultaneity(*this);
  // dhwBuffer is read number by number here, while SaveDhwBufferRecord() writes it through the
  // record's own write(). The names used in the two places have to agree.
  ReadNumber(L"HZ_TWW_BUFFER_PIPECAPACITANCE", dhwBuffer.pipeCapacitance);
  ReadNumber(L"HZ_TWW_BUFFER_PIPEHEATLOSS", dhwBuffer.pipeHeatLoss);
  ReadNumber(L"HZ_TWW_BUFFER_USAGETIME", dhwBuffer.usageTime);
  ReadNumber(L"HZ_TWW_BUFFER_ETA", dhwBuffer.eta);
  ReadNumber(L"HZ_TWW_BUFFER_ONLY_DHW", dhwBuffer.onlyDhw);

  const CString returnValves = ReadText(KindKey(L"HZ_GLOBAL_RLV"));
  const CString thermostaticValves = ReadText(KindKey(L"HZ_GLOBAL_THKV"));
  const CString balancingValves = ReadText(KindKey(L"HZ_GLOBAL_STRV"));
  // Each call replaces the list; an entry is a group of three parts joined by semicolons.
  ParseTripleList(returnValves, globalReturnValves);
  ParseTripleList(thermostaticValves, globalThermostaticValves);
  ParseTripleList(balancingValves, globalBalancingValves);

  // Uses the split that keeps empty names, since strands and storeys are looked up by their
  // position: dropping an empty one would shift all later numbers.
  SplitNameList(ReadText(KindKey(L"HZ_BEZ_STRAENGE")), strandNames);
  SplitNameList(ReadText(KindKey(L"HZ_BEZ_GESCHOSSE")), storeyNames);

  // Must follow the reading above. Handed values then win over the drawing's, and the lists that
  // are written back contain the drawing's entries where no handed pair replaced them. Run
  // earlier, it would overwrite the stored lists before they were read.
  takeOverHandedSettings();
  loadValvePreselection();
  checkDrawingType();
  // The labelling manager's options of the network kind.
  GetNetLabel().loadOptions(GetHzNetKind() == 1 ? L"KA" : L"HZ");
  return true;
}

// Applies settings left in the drawing as a data point. False means there was nothing to take
// over: a cooling network, no CAD or no such point. True means a point was found, even if each of
// its pairs was refused.
bool CHzKonfiguration::takeOverHandedSettings() {
  if (Cooling() || !Cad()) return false;
  CXDataPointReader reader;
  if (!reader.find(vxBasePoint3d(3.1, 3.1, 3.1), L"DUV")) return false;
  std::vector<HandOverPair> pairs;
  // A false result does not discard the pairs read up to the fault; they are applied below and the
  // gap is logged after them.
  const bool whole = ReadHandOverValues(reader.data(), pairs);
  for (const HandOverPair& p : pairs) {
    // The description is built before the pair is applied, so accepted and refused pairs read
    // alike in the log, with long names and texts cut.
    const CString what = L"Übergabe \"" + Shown(p.name) + L"\" = " + HandOverValueText(p);
    // The kind given here is just a start value; the target is used after FindHandOverTarget has
    // filled it.
    HandOverTarget target{HandOverTarget::Whole};
    if (!FindHandOverTarget(*this, p.name, target)) {
      Log(what + L" abgelehnt (unbekannter Name)");
      continue;
    }
    // One refused pair does not stop the others. An empty reason means the value was taken.
    const CString refused = TakeHandOverPair(p, target);
    Log(refused.IsEmpty() ? what + L" übernommen" : what + L" abgelehnt (" + refused + L")");
  }
  if (!whole) Log(L"Übergabe: Werte nach einem ungültigen Namen wurden nicht gelesen");
  CADWrapper* cad = Cad();
  const auto heating = CADWrapper::MODULE_HEIZUNG;
  // TakeHandOverPair stores scalars itself but changes lists in memory alone, because several
  // pairs can add to one list. The five lists are therefore stored once, after the last pair,
  // whether or not a pair touched them.
  cad->storeStringVariable(heating, L"HZ_GLOBAL_RLV", JoinStringList(globalReturnValves), 0);
  cad->storeStringVariable(heating, L"HZ_GLOBAL_THKV", JoinStringList(globalThermostaticValves), 0);
  cad->storeStringVariable(heating, L"HZ_GLOBAL_STRV", JoinStringList(globalBalancingValves), 0);
  cad->storeStringVariable(heating, L"HZ_BEZ_STRAENGE", JoinStringList(strandNames), 0);
  cad->storeStringVariable(heating, L"HZ_BEZ_GESCHOSSE", JoinStringList(storeyNames), 0);
  return true;  // the reader erases the point
}

// Writes the whole configuration in one transaction. False comes back without CAD or when the
// transaction cannot be opened; the results of the single stores do not enter into it.
bool CHzKonfiguration::save() {
  CADWrapper* cad = Cad();
  if (!cad) return false;
  // Opened before the first store and alive until the function returns, so all the stores below
  // fall within it.
  CProjectTransaction transaction(kTransactionCommit, false);
  if (transaction.failed()) return false;
  const std::vector<Field> fields = Fields(*this);
  StoreField(FindField(fields, L"ALWAYS_RECALCMAT"));
  // Written on each save, with the name depending on the network kind. load() does not read it
  // back.
  cad->storeDoubleVariable(Module(), Cooling() ? L"VERSION_KAELTE" : L"VERSION_HEIZUNG", 17.0, 0);
  ForEachInOrder(fields, kSaveOrder, StoreField);
  // The strand and storey names lie outside the field table and are stored as one text each. The
  // three global valve lists are not written here; takeOverHandedSettings() stores those.
  cad->storeStringVariable(Module(), KindKey(L"HZ_BEZ_STRAENGE"), JoinStringList(strandNames), 0);
  cad->storeStringVariable(Module(), KindKey(L"HZ_BEZ_GESCHOSSE"), JoinStringList(storeyNames), 0);
  SaveDhwSimultaneity(*this);
  SaveDhwBufferRecord(*this);
  saveValvePreselection();
  return true;
}

namespace {

// Numbers start at 0: HZ_ARM_0, HZ_ARM_1 and so on, or KA_ARM_0 for cooling. Loading and saving
// share this function and so agree on the names.
CString PreselectionName(int n) {
  CString name;
  name.Format(Cooling() ? L"KA_ARM_%d" : L"HZ_ARM_%d", n);
  return name;
}

}  // namespace

// Refills the shared valve container from the numbered variables of the drawing. An entry may be a
// complete model text, a catalogue key, empty or unreadable. The CAD connection is used untested,
// so it must exist.
void CHzKonfiguration::loadValvePreselection() {
  HzArmaturContainer& valves = HzArmaturContainer::instance();
  // The container is shared by the program, so valves from an earlier load must go before new ones
  // are added.
  valves.removeAll();
  unknownValveModels.clear();
  // The catalogue the preselection names and the default valves come from.
  if (valves.getKatalogCount() == 0) LoadHzValveCatalogue();
  CADWrapper* cad = Cad();
  // The first number without a variable ends the run. An empty entry does not end it, so emptied
  // entries may stand between filled ones.
  for (int n = 0;; ++n) {
    const CString name = PreselectionName(n);
    CString text;
    if (!cad->getStringVariable(Module(), name, text, 0)) break;
    text.Trim();
    // The container receives the object if its text can be read; otherwise it is deleted a few
    // lines further down.
    auto* model = new vxVDIArmaturen::vxArmaturenModell;
    // A model the catalogue does not know goes into it as a copy, so that the valve searches find
    // the drawing's own valves.
    if (!text.IsEmpty() && model->readFromString(text, L"HzArm")) {
      valves.append(model);
      continue;
    }
    // Reached for empty and for unreadable texts. The object is deleted in both cases, before the
    // empty entry is skipped and before the text is tried as a catalogue key.
    delete model;
    if (text.IsEmpty()) continue;
    // A model named by its catalogue key, as a drawing setting gives it.
    if (valves.findKatalogModell(text)) {
      // A new object is used because the first one was deleted after the failed reading. It
      // carries just the catalogue key, which the test above has found in the catalogue.
      auto* named = new vxVDIArmaturen::vxArmaturenModell;
      named->setKatalogId(text);
      valves.addGlobal(named);
      continue;
    }
    Log(L"Armatur in \"" + name + L"\" nicht lesbar, übergangen");
    // Kept besides the log line with the variable's name and its text, so that the user can be
    // shown which entries were passed over.
    unknownValveModels.push_back(name + L" = \"" + text + L"\"");
  }
}

// Writes the current valves from number 0 on and then clears what a longer earlier selection left
// behind.
bool CHzKonfiguration::saveValvePreselection() {
  HzArmaturContainer& valves = HzArmaturContainer::instance();
  CADWrapper* cad = Cad();
  const int count = valves.getCountGlobal();
  // Declared outside the loop because the clearing goes on from where the writing ended: with 2
  // valves, numbers 0 and 1 are written and clearing starts at 2.
  int n = 0;
  for (; n < count; ++n)
    if (const vxVDIArmaturen::vxArmaturenModell* model = valves.getAtGlobal(n))
      cad->storeStringVariable(Module(), PreselectionName(n), model->writeToString(L"HzArm"), 0);
  // Old entries are emptied, not removed: the next load skips them.
  for (;; ++n) {
    const CString name = PreselectionName(n);
    CString text;
    // Ends at the first missing number, the same rule by which loadValvePreselection() finds the
    // end.
    if (!cad->getStringVariable(Module(), name, text, 0)) break;
    // Entries that are already empty are left alone, so repeated saves do not write them again.
    if (!text.IsEmpty()) cad->setStringVariable(Module(), name, L"", 0);
  }
  return true;
}

// Collects the layer names of the network from three settings and returns their number. The list
// is emptied first, so without CAD the caller gets an empty list and 0.
int CHzKonfiguration::getNetLayers(CStringList& list) const {
  CADWrapper* cad = Cad();
  list.RemoveAll();
  if (!cad) return 0;
  const bool cooling = Cooling();
  const wchar_t* names[] = {cooling ? L"LAYER_KA_SYM" : L"LAYER_HE_SYM", cooling ? L"LAYER_KA_VL" : L"LAYER_HE_VL",
                            cooling ? L"LAYER_KA_RL" : L"LAYER_HE_RL"};
  // Runs parallel to names: index i must mean the same layer in both arrays, as the loop below
  // uses it for both.
  const int sets[] = {cooling ? 14 : 0, cooling ? 15 : 1, cooling ? 16 : 2};
  CString texts[3];
  for (int i = 0; i < 3; ++i) {
    texts[i] = ReadText(names[i], 2);
    // An empty setting is replaced by the network's own layer names, which go straight into list.
    // The layers that are set follow later through joined.
    if (texts[i].IsEmpty()) cad->getNetworkLayerNames(sets[i], list, false);
  }
  CString joined;
  // Separators are put between non-empty texts only. SplitStringList stops at the first empty
  // part, so "A", "" and "C" must give "A;C"; as "A;;C" the layer C would be lost.
  for (const CString& t : texts) {
    if (!joined.IsEmpty() && !t.IsEmpty()) joined += L";";
    joined += t;
  }
  CStringList parts;
  SplitStringList(joined, parts);
  // Appends the parts, which keeps the names that the loop above put into list.
  list.AddTail(&parts);
  // Done last so that it covers names from both sources; the count returned is taken after it.
  cad->removeFrozenLayers(list);
  return static_cast<int>(list.GetCount());
}

CString CHzKonfiguration::getStrandName(int n) const { return NthName(strandNames, n); }
CString CHzKonfiguration::getStoreyName(int n) const { return NthName(storeyNames, n); }

// Gives the permitted gradient for a nominal diameter: optRMin up to optDnMin, optRMax from
// optDnMax on, and a straight line between them. With 15 and 65 as diameters and 50 and 150 as
// gradients, dn = 40 gives 50 + 25 / 50 * 100 = 100.
double CHzKonfiguration::GetMaxGradientForDn(int dn) const {
  // The upper end is tested first, so with equal diameter bounds dn at that bound gives optRMax
  // and anything smaller gives optRMin.
  if (dn >= optDnMax) return optRMax;
  // The test for unequal bounds keeps the division below from having a zero divisor. The cast
  // there matters as well: divided as whole numbers, 25 / 50 would be 0.
  if (dn > optDnMin && optDnMax != optDnMin)
    return optRMin + static_cast<double>(dn - optDnMin) / (optDnMax - optDnMin) * (optRMax - optRMin);
  return optRMin;
}

// The combination search takes precedence: with it on the result is 2, whatever rlvOpen says.
int CHzKonfiguration::GetReturnValveMode() const {
  if (searchCombination) return 2;
  return rlvOpen ? 1 : 0;
}

int CHzKonfiguration::checkDrawingType() { return TakeDrawingType(drawingType, netState); }

void CHzKonfiguration::showOldValveDialog() {
  // The notice appears as soon as one of the three global lists has an entry.
  if (globalThermostaticValves.IsEmpty() && globalReturnValves.IsEmpty() && globalBalancingValves.IsEmpty()) return;
  RunOldValveNotice();
}

// ---- lists in one text

void ParseTripleList(const CString& text, CStringList& list) {
  // Cuts the text at every semicolon and regroups the parts by threes: "a;b;c;d;e;f" gives the
  // entries "a;b;c" and "d;e;f". An incomplete group at the end is dropped, so "a;b;c;d" gives one
  // entry.
  list.RemoveAll();
  std::vector<CString> fields;
  int start = 0;
  for (;;) {
    const int at = text.Find(L';', start);
    if (at < 0) {
      fields.push_back(text.Mid(start));
      break;
    }
    fields.push_back(text.Mid(start, at - start));
    start = at + 1;
  }
  // An index past the end reads as an empty part, so the end of the text and an empty part stop
  // the loop below in the same way.
  auto field = [&fields](size_t i) { return i < fields.size() ? fields[i] : CString(); };
  for (size_t i = 0; !field(i).IsEmpty(); i += 3) {
    // An empty second or third part ends the reading altogether; complete groups after it are not
    // taken either, since the count by threes can no longer be relied on.
    if (field(i + 1).IsEmpty() || field(i + 2).IsEmpty()) break;
    list.AddTail(field(i) + L";" + field(i + 1) + L";" + field(i + 2));
  }
}

// Entries are joined as they are, without escaping. Three-part entries rely on this: their own
// semicolons merge into one run, which ParseTripleList groups again. A name that contains a
// semicolon would come back as two names.
CString JoinStringList(const CStringList& list) {
  CString joined;
  bool first = true;
  // GetNext returns the entry and moves pos on, so the loop header has nothing but the flag to
  // update. The flag, not the length of joined, decides on the separator, so an empty first name
  // still keeps its place.
  for (POSITION pos = list.GetHeadPosition(); pos; first = false) {
    if (!first) joined += L";";
    joined += list.GetNext(pos);
  }
  return joined;
}

// Ends at the first empty part: "A;B;;C" gives A and B, and an empty text gives an empty list. Use
// SplitNameList where empty parts count.
void SplitStringList(const CString& text, CStringList& list) {
  list.RemoveAll();
  int start = 0;
  // After the last part, start lies one beyond the length and the loop ends. After a closing
  // semicolon, start equals the length, the part is empty and the break ends it, so "A;" gives
  // just A.
  while (start <= text.GetLength()) {
    int at = text.Find(L';', start);
    if (at < 0) at = text.GetLength();
    const CString part = text.Mid(start, at - start);
    if (part.IsEmpty()) break;
    list.AddTail(part);
    start = at + 1;
  }
}

// Keeps empty parts so that positions hold: "A;;C" gives three names and number 3 is still C. This
// makes it the counterpart of JoinStringList for the strand and storey names.
void SplitNameList(const CString& text, CStringList& list) {
  list.RemoveAll();
  // Without this test an empty text would give a list with one empty name. The other side of it is
  // that a list holding a single empty name comes back from the drawing as an empty list.
  if (text.IsEmpty()) return;
  int start = 0;
  for (;;) {
    const int at = text.Find(L';', start);
    // The last part has no semicolon after it and takes the rest of the text; the part is added
    // before the loop is left.
    list.AddTail(text.Mid(start, at < 0 ? text.GetLength() - start : at - start));
    if (at < 0) break;
    start = at + 1;
  }
}

// ---- the hot-water records

void SetDhwSimultaneityDefaults(CHzKonfiguration& configuration) { configuration.dhwSimultaneity.setDefaults(); }

void LoadDhwSimultaneity(CHzKonfiguration& configuration) { configuration.dhwSimultaneity.read(); }

void SaveDhwSimultaneity(const CHzKonfiguration& configuration) { configuration.dhwSimultaneity.write(); }

// Writes the whole buffer record in one go. Its counterpart is the group of ReadNumber calls in
// load(), so a new buffer value needs a line there too.
void SaveDhwBufferRecord(const CHzKonfiguration& configuration) { configuration.dhwBuffer.write(); }

// Reading and storing the drainage settings' drawing variables.
#include <cmath>

#include <afx/ui/driver.h>
#include <corebase/RefusedValues.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netframework/FormattedText.h>

#include "drainnet/AwVariables.h"

namespace {

CADWrapper* Cad() { return CadInterface::Get(); }

constexpr CADWrapper::enModuletype kModule = CADWrapper::MODULE_ABWASSER;

bool Inside(double v, AwRange range) { return std::isfinite(v) && v >= range.lo && v <= range.hi; }

// A variable of the name that holds a text no number can be read from.
void LogTextUnderNumber(const wchar_t* key, const CString& kept, int saveKind) {
  CString text;
  if (Cad()->getStringVariable(kModule, key, text, saveKind)) LogRefusedAwValue(key, L"\"" + text + L"\"", kept);
}

}  // namespace

void LogRefusedAwValue(const wchar_t* key, const CString& found, const CString& kept) {
  const CString refusal =
      L"Zeichnungsvariable \"" + CString(key) + L"\" ungültig (" + found + L"), Vorgabe " + kept + L" bleibt";
  LogModuleLine(L"Rodevuze Abwasser: ", refusal);
  // Noted for the run: a batch run ends with errors and names it.
  vxNumber::NoteRefused(refusal.GetString());
}

bool ReadAwInt(const wchar_t* key, int& value, AwRange range, int saveKind) {
  if (!Cad()) return false;
  double v = value;
  // Read as a number first, so that a real that is no whole number is refused, not rounded.
  if (!Cad()->getDoubleVariable(kModule, key, v, saveKind)) {
    LogTextUnderNumber(key, RoundTripNumber(value), saveKind);
    return false;
  }
  if (!Inside(v, range) || v != std::floor(v)) {
    LogRefusedAwValue(key, RoundTripNumber(v), RoundTripNumber(value));
    return false;
  }
  value = static_cast<int>(v);
  return true;
}

bool ReadAwDouble(const wchar_t* key, double& value, AwRange range, int saveKind) {
  if (!Cad()) return false;
  double v = value;
  if (!Cad()->getDoubleVariable(kModule, key, v, saveKind)) {
    LogTextUnderNumber(key, RoundTripNumber(value), saveKind);
    return false;
  }
  if (!Inside(v, range)) {
    LogRefusedAwValue(key, RoundTripNumber(v), RoundTripNumber(value));
    return false;
  }
  value = v;
  return true;
}

bool ReadAwText(const wchar_t* key, CString& value, int saveKind) {
  return Cad() && Cad()->getStringVariable(kModule, key, value, saveKind) != 0;
}

void StoreAwInt(const wchar_t* key, int value, int saveKind) {
  if (Cad()) Cad()->storeIntVariable(kModule, key, value, saveKind);
}

void StoreAwDouble(const wchar_t* key, double value, int saveKind) {
  if (Cad()) Cad()->storeDoubleVariable(kModule, key, value, saveKind);
}

void StoreAwText(const wchar_t* key, const CString& value, int saveKind) {
  if (Cad()) Cad()->storeStringVariable(kModule, key, value, saveKind);
}

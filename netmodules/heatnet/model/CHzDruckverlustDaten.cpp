// The pressure-loss record, its map per key, the names of valve characteristics and three-way
// kinds, the pointer rotation, the connection-system and value records and three text helpers.
#include "netmodel/CHzDruckverlustDaten.h"

#include <cmath>
#include <cwchar>

#include <netcommon/CadInterface.h>
#include <netframework/DrawingVariableList.h>
#include <netframework/TextHelpers.h>

#include "heatnet/ValveHydraulics.h"
#include <corebase/CheckedNumber.h>

namespace {

// A Kv up to this limit counts as not given. It also keeps the reciprocal squares in addKvInSeries
// away from a division by zero.
constexpr double kKvMin = 1e-5;
// One value for the whole module, not per record. Above 0 it switches off the single fitting zetas
// in setFittingZeta and addFittingZeta.
double g_surchargePercent = 0.0;

// Field `index` (from 0) of the text split at the separator; empty when there are fewer.
CString Field(const CString& text, wchar_t separator, int index) {
  int start = 0;
  for (int i = 0; i < index; ++i) {
    const int at = text.Find(separator, start);
    if (at < 0) return CString();
    start = at + 1;
  }
  const int end = text.Find(separator, start);
  return end < 0 ? text.Mid(start) : text.Mid(start, end - start);
}

// Separators plus one, so an empty text counts as one field.
int FieldCount(const CString& text, wchar_t separator) {
  int count = 1;
  for (int i = 0; i < text.GetLength(); ++i)
    if (text[i] == separator) ++count;
  return count;
}

// Accepts a decimal number only if it fills the whole trimmed text: " 12 " gives 12, "12a" and an
// empty text fail. On failure value keeps what it had, which parse relies on for its defaults.
bool ParseInt(const CString& text, int32_t& value) {
  const CString t = CString(text).Trim();
  if (t.IsEmpty()) return false;
  wchar_t* end = nullptr;
  const long v = std::wcstol(t.GetString(), &end, 10);
  if (!end || *end != 0 || v < INT32_MIN || v > INT32_MAX) return false;
  value = static_cast<int32_t>(v);
  return true;
}

bool ParseDouble(const CString& text, double& value) {
  const CString t = CString(text).Trim();
  return vxNumber::Parse(t.GetString(), value);
}

}  // namespace

double GetHzFittingSurchargePercent() { return g_surchargePercent; }
void SetHzFittingSurchargePercent(double percent) { g_surchargePercent = percent; }

// The loss zeta * w² * density / 2, but with the sign of the velocity, so a reversed flow gives a
// negative loss. In SI units, zeta 2, w = -1 and density 1000 give -1000.
double CHzDruckverlustDaten::zetaLoss(double zeta) const {
  const double w = velocity;
  return zeta * std::fabs(w) * w * density / 2.0;
}

// The loss is fixed with the velocity and density of this moment. They must be set beforehand, and
// a later change needs a new call.
void CHzDruckverlustDaten::setZeta(double zeta) {
  componentZeta = static_cast<float>(zeta);
  componentZetaLoss = static_cast<float>(zetaLoss(zeta));
}

// With a percentage surcharge in force, the single fittings must not count as well, so zeta and
// loss become 0 instead of the given value.
void CHzDruckverlustDaten::setFittingZeta(double zeta) {
  if (GetHzFittingSurchargePercent() > 0.0) {
    fittingZeta = 0.0f;
    fittingZetaLoss = 0.0f;
    return;
  }
  fittingZeta = static_cast<float>(zeta);
  fittingZetaLoss = static_cast<float>(zetaLoss(zeta));
}

// Adds to the zeta and loss collected so far; under a surcharge it also clears what was collected
// before.
void CHzDruckverlustDaten::addFittingZeta(double zeta) {
  if (GetHzFittingSurchargePercent() > 0.0) {
    fittingZeta = 0.0f;
    fittingZetaLoss = 0.0f;
    return;
  }
  fittingZeta += static_cast<float>(zeta);
  fittingZetaLoss += static_cast<float>(zetaLoss(zeta));
}

// For a loss known directly. Zeta becomes 0 because no coefficient stands behind this loss, and
// the surcharge is not consulted.
void CHzDruckverlustDaten::setFittingLoss(double loss) {
  fittingZeta = 0.0f;
  fittingZetaLoss = static_cast<float>(loss);
}

// Shared by the three setters below. They have separate losses but the same kv, so the last call
// decides its value. Velocity, cross-section and density must be set before, as the loss is
// calculated from them at once.
void CHzDruckverlustDaten::setKvLoss(double value, float& loss) {
  if (value <= kKvMin) {
    kv = 0.0f;
    loss = 0.0f;
    return;
  }
  kv = static_cast<float>(value);
  loss = static_cast<float>(CalcPressureLossFromKv(getVolumeFlow(), value, density));
}

void CHzDruckverlustDaten::setKvEinstellung(double value) { setKvLoss(value, settingLoss); }
void CHzDruckverlustDaten::setKv(double value) { setKvLoss(value, kvLoss); }
void CHzDruckverlustDaten::setKvRegelventil(double value) { setKvLoss(value, controlValveLoss); }

// For valves in series the values 1/kv² add up: 3 and 4 give 1 / sqrt(1/9 + 1/16) = 2.4. A missing
// value on either side leaves the other as it is. The losses are not touched.
void CHzDruckverlustDaten::addKvInSeries(double value) {
  if (value <= kKvMin) return;
  if (kv > kKvMin) {
    const double own = kv;
    kv = static_cast<float>(1.0 / std::sqrt(1.0 / (own * own) + 1.0 / (value * value)));
  } else {
    kv = static_cast<float>(value);
  }
}

// Adds a record that lies in series with this one: lengths, heights, zetas, losses and gain are
// summed, the Kv values combined. Velocity, cross-section and density stay those of this record,
// so its volume flow does not change.
void CHzDruckverlustDaten::add(const CHzDruckverlustDaten& o) {
  length += o.length;
  heightDifference += o.heightDifference;
  fittingZeta += o.fittingZeta;
  componentZeta += o.componentZeta;
  fittingZetaLoss += o.fittingZetaLoss;
  componentZetaLoss += o.componentZetaLoss;
  kvLoss += o.kvLoss;
  settingLoss += o.settingLoss;
  controlValveLoss += o.controlValveLoss;
  fixedLoss += o.fixedLoss;
  pipeFrictionLoss += o.pipeFrictionLoss;
  pressureGain += o.pressureGain;
  addKvInSeries(o.kv);
}

// Resets Kv, zetas and losses before a new calculation. Length, height difference, pressure gain
// and the flow data remain.
void CHzDruckverlustDaten::clearResults() {
  kv = fittingZeta = componentZeta = 0.0f;
  pipeFrictionLoss = componentZetaLoss = fittingZetaLoss = settingLoss = kvLoss = controlValveLoss = fixedLoss = 0.0f;
}

// With velocity in m/s and cross-section in m² the factor 3600 gives m³/h: 1 m/s through 0.001 m²
// is 3.6.
double CHzDruckverlustDaten::getVolumeFlow() const {
  return static_cast<double>(velocity) * static_cast<double>(crossSection) * 3600.0;
}

// The first operand is a double, so the whole sum is formed in double. Height difference and
// pressure gain are not part of it.
double CHzDruckverlustDaten::getPressureLoss() const {
  return static_cast<double>(pipeFrictionLoss) + componentZetaLoss + fittingZetaLoss + settingLoss + kvLoss +
         controlValveLoss + fixedLoss;
}

// Creates the record on first access. It lives on the heap, so the reference stays valid while
// other keys are added, until its own entry is removed or replaced.
CHzDruckverlustDaten& GetDruckverlustDaten(CHzDruckverlustMap& map, const void* key) {
  std::unique_ptr<CHzDruckverlustDaten>& entry = map[key];
  if (!entry) entry = std::make_unique<CHzDruckverlustDaten>();
  return *entry;
}

CString GetKennlinienName(int code) {
  switch (code) {
    case -1: return TranslateModuleText(L"Ohne Kennlinienangabe");
    case 0: return TranslateModuleText(L"Automatische Ermittlung");
    case 1: return TranslateModuleText(L"Lineare Kennlinie");
    case 2: return TranslateModuleText(L"Gleichprozentige Kennlinie");
    default: return L"?";
  }
}

CString GetDreiwegeArtName(int kind) {
  switch (kind) {
    case 30500: return TranslateModuleText(L"Gegenbauteil");
    case 30501: return TranslateModuleText(L"Dreiwege-Mischarmatur");
    case 30502: return TranslateModuleText(L"Dreiwege-Verteilarmatur");
    default: return L"?";
  }
}

// Moves the pointers by one place within the array: a, b, c becomes c, a, b with lastToFront and
// b, c, a without. False means there was nothing to rotate.
bool RotatePointerArray(void** items, INT_PTR count, bool lastToFront) {
  if (!items || count < 2) return false;
  if (lastToFront) {
    // Kept aside because the first step of the loop overwrites this slot.
    void* last = items[count - 1];
    for (INT_PTR i = count - 1; i > 0; --i) items[i] = items[i - 1];
    items[0] = last;
  } else {
    void* first = items[0];
    for (INT_PTR i = 0; i + 1 < count; ++i) items[i] = items[i + 1];
    items[count - 1] = first;
  }
  return true;
}

// These are also the defaults that parse leaves in place for missing fields.
void CHzAnbindesystem::reset() {
  quantity = 1;
  name.Empty();
  side.Empty();
}

// Reads "name;side;quantity". "3;L;2" takes entry 3 of the drawing's list as the name, sets the
// side to #AL and the quantity to 2. A first field of four or more characters is the name itself;
// a shorter one that is no number gives an empty name.
void CHzAnbindesystem::parse(const CString& text) {
  reset();
  const CString first = Field(text, L';', 0).Trim();
  if (!first.IsEmpty() && first.GetLength() < 4) {
    // An index into the drawing's list of connection systems (none without a drawing).
    CDrawingVariableList systems(L"HERSTELLER_ANBINDESYSTEME");
    if (CadInterface::Get()) systems.Load();
    int32_t index = -1;
    name = ParseInt(first, index) ? systems.GetAt(index) : CString();
  } else {
    name = first;
  }
  const CString second = Field(text, L';', 1).Trim();
  if (!second.IsEmpty()) side.Format(L"#A%c", second[0]);
  const CString third = Field(text, L';', 2).Trim();
  int32_t count = 0;
  // A missing or unreadable quantity keeps the 1 set by reset.
  if (!third.IsEmpty() && ParseInt(third, count)) quantity = count;
}

CString CHzAnbindesystem::format() const {
  CString letter;
  // The letter stands behind the "#A" that parse puts in front; a shorter side is written as an
  // empty field.
  if (side.GetLength() >= 3) letter = side.Mid(2, 1);
  CString text;
  text.Format(L"%s;%s;%d", name.GetString(), letter.GetString(), quantity);
  return text;
}

// Left wins if both are set; with neither, the side becomes empty.
void CHzAnbindesystem::setSide(bool left, bool right) { side = left ? L"#AL" : right ? L"#AR" : L""; }

// Needs at least nine fields and ignores further ones. Their order is not that of the member names
// (d2 comes before d1, d3 last) and must match format. Reading stops at the first invalid field,
// with the earlier members already overwritten.
bool CHzWertesatz::parse(const CString& text, wchar_t separator) {
  if (FieldCount(text, separator) < 9) return false;
  return ParseInt(Field(text, separator, 0), int1) && ParseInt(Field(text, separator, 1), int2) &&
         ParseDouble(Field(text, separator, 2), d2) && ParseDouble(Field(text, separator, 3), d1) &&
         ParseDouble(Field(text, separator, 4), d4) && ParseDouble(Field(text, separator, 5), d5) &&
         ParseDouble(Field(text, separator, 6), d6) && ParseInt(Field(text, separator, 7), int3) &&
         ParseDouble(Field(text, separator, 8), d3);
}

CString CHzWertesatz::format(wchar_t s) const {
  CString text;
  // 17 significant digits are enough for a double to come back from its text unchanged.
  text.Format(L"%d%c%d%c%.17g%c%.17g%c%.17g%c%.17g%c%.17g%c%d%c%.17g", int1, s, int2, s, d2, s, d1, s, d4, s, d5, s, d6,
              s, int3, s, d3);
  return text;
}

// Without a backslash the whole text is the first part.
CString GetFirstPathPart(const CString& text) { return Field(text, L'\\', 0); }

// "a#b#c#d#e" gives "e"; with fewer than five parts the result is empty.
CString GetHashPart5(const CString& text) { return Field(text, L'#', 4); }

// The third dot part of what stands before the first hash: "1.2.3#x" gives "3".
CString GetHashDotPart(const CString& text) { return Field(Field(text, L'#', 0), L'.', 2); }

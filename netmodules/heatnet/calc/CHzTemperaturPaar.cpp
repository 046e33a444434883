// The design temperature pair: its validity by network kind, the °C text the user types and the
// list of offered pairs.
#include "netmodel/CHzTemperaturPaar.h"

#include <cmath>
#include <cstdlib>

#include "corebase/CheckedNumber.h"
#include "heatnet/HeatModule.h"
#include "netframework/UnitFactors.h"

namespace {

constexpr double kMinSpread = 0.01 - 1e-9;  // K, 0.01 typed in °C survives the kelvin offset
constexpr double kSetLimit = 0.1;           // K

// The piece trimmed, with "," read as ".".
CString Piece(const CString& text) {
  CString p = text;
  p.Trim();
  p.Replace(L",", L".");
  return p;
}

// The temperature in kelvin of a °C text read whole; false when it is no finite number.
bool ReadCelsius(const CString& text, double& kelvin) {
  double c = 0.0;
  if (!vxNumber::Parse(std::wstring_view(text.GetString(), size_t(text.GetLength())), c)) return false;
  kelvin = c + units::kKelvinAtZeroCelsius;
  return true;
}

}  // namespace

bool CHzTemperaturPaar::isSet() const { return supply > kSetLimit && ret > kSetLimit; }

bool CHzTemperaturPaar::isSpreadValid() const {
  return GetHzNetKind() == 1 ? ret - supply >= kMinSpread : supply - ret >= kMinSpread;
}

bool CHzTemperaturPaar::equals(const CHzTemperaturPaar& other, double tolerance) const {
  return std::fabs(supply - other.supply) <= tolerance && std::fabs(ret - other.ret) <= tolerance;
}

bool ParseTemperaturePairText(const CString& text, CHzTemperaturPaar& pair, CString& message) {
  CString t = text;
  t.Trim();
  wchar_t separator = 0;
  if (t.Find(L'/') >= 0)
    separator = L'/';
  else if (t.Find(L' ') >= 0)
    separator = L' ';
  if (!separator) {
    message = L"Die Angaben m\u00fcssen durch ein Trennzeichen \"/\" oder Leerzeichen separiert werden.";
    return false;
  }
  const int first = t.Find(separator);
  const int second = t.Find(separator, first + 1);
  const CString supplyText = Piece(t.Left(first));
  const CString returnText = Piece(second < 0 ? t.Mid(first + 1) : t.Mid(first + 1, second - first - 1));
  if (supplyText.IsEmpty() || returnText.IsEmpty()) {
    message = L"Es muss eine Vor- und R\u00fccklauftemperatur angegeben werden.";
    return false;
  }
  CHzTemperaturPaar entered;
  if (!ReadCelsius(supplyText, entered.supply) || !ReadCelsius(returnText, entered.ret) || !entered.isValid()) {
    message = L"Die Temperaturangaben sind nicht g\u00fcltig.";
    return false;
  }
  pair = entered;
  message.Empty();
  return true;
}

CString BuildTemperaturePairList(int first, int last, int supplyStep, int largestSpread, int smallestSpread,
                                 int spreadStep) {
  CString list;
  if (first < last || supplyStep <= 0 || spreadStep <= 0) return list;
  for (int t = first; t >= last; t -= supplyStep)
    for (int s = largestSpread; s >= smallestSpread; s -= spreadStep) {
      CString entry;
      entry.Format(L"|%d/%d", t, t - s);
      list += entry;
    }
  return list;
}

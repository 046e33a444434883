// The gas drawing settings a run may set: the module's configuration variables.
#include "../DrawingSettings.h"

namespace vxbatch {

namespace {
using K = DrawingSetting::Kind;
}  // namespace

// Holds the gas variables a run may set, each row pairing a name with its kind, bounds, unit and
// help text. Callers share one constant table, built on first use.
const std::vector<DrawingSetting>& GasDrawingSettings() {
  // The last column is text even in Integer rows: GAS_GASVERFAHREN takes 0 to 5 but shows TRGI
  // 2018 there.
  static const std::vector<DrawingSetting> table = {
      {L"GAS_GASVERFAHREN", K::Integer, 0, 5, L"", L"procedure (see docs/gas.md)", L"TRGI 2018"},
      {L"GAS_GLEICHZEITIGKEIT", K::Integer, 0, 1, L"", L"peak load by simultaneity (1) or the sum (0)", L"1"},
      {L"GAS_ZULDP", K::Real, 0, 100000, L"Pa", L"permitted pressure loss of the installation", L"300"},
      {L"GAS_GSABGLEICH", K::Integer, 0, 1, L"", L"balance the flow monitors (1) or not (0)", L"1"},
      {L"GAS_NORMDICHTE", K::Real, 0.01, 10, L"kg/m³", L"density of the gas at standard conditions", L""},
      {L"GAS_NORMHEIZWERT", K::Real, 0.1, 200, L"kWh/m³", L"calorific value at standard conditions", L""},
      {L"GAS_HERSTELLER_KATALOG", K::Text, 0, 0, L"", L"the catalogue by its key", L""},
  };
  // Returned by reference, without copying the rows.
  return table;
}

}  // namespace vxbatch

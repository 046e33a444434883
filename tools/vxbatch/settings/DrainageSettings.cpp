// The drainage drawing settings a run may set: the module's configuration variables.
#include "../DrawingSettings.h"

namespace vxbatch {

namespace {
using K = DrawingSetting::Kind;
}  // namespace

// Holds the drainage variables a run may set, one row each with kind, lower and upper bound, unit
// and help text. The table is built on the first call and shared by later ones.
const std::vector<DrawingSetting>& DrainageDrawingSettings() {
  // Slopes count in cm per metre: 2 means 2 %, and the bound 10 means 1:10.
  static const std::vector<DrawingSetting> table = {
      {L"AW_VERFAHREN", K::Integer, 0, 3, L"", L"standard (see docs/drainage.md)", L""},
      {L"AW_GEFIGNOR", K::Integer, 0, 1, L"", L"ignore drawn slopes (1) or count them (0)", L"1"},
      {L"AW_SETGEFMIN", K::Integer, 0, 1, L"", L"a slope below the minimum takes the minimum (1) or is an error (0)",
       L""},
      {L"AW_GEBAEUDEFAKTOR", K::Real, 0, 2, L"", L"discharge coefficient K of the building", L""},
      {L"AW_FUELLUNGSGRAD", K::Real, 0.2, 0.33, L"", L"filling degree of the stacks", L""},
      {L"AW_GEFMINGRUND", K::Real, 0, 10, L"cm/m", L"least slope of buried pipes", L""},
      {L"AW_GEFMINSAMMEL", K::Real, 0, 10, L"cm/m", L"least slope of collecting pipes", L""},
  };
  // The static outlives the call, so the reference stays valid.
  return table;
}

}  // namespace vxbatch

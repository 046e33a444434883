// The drinking-water drawing settings a run may set: the module's configuration variables.
#include "../DrawingSettings.h"

namespace vxbatch {

namespace {
using K = DrawingSetting::Kind;
constexpr double kBig = 1e9;
}  // namespace

const std::vector<DrawingSetting>& PotableDrawingSettings() {
  static const std::vector<DrawingSetting> table = {
      {L"TW_VERFAHREN", K::Integer, 0, 9, L"",
       L"calculation standard: 0 DIN 1988-3, 1 VEWIN, 2 SNiP, 3 DIN 1988-300, 4 SVGW W3, 5 NF DTU, 6 UPC 2015, "
       L"7 IPC 2015, 8 UPC 2018, 9 IPC 2018",
       L"3"},
      {L"TW_DEFAULTSTARR", K::Text, 0, 0, L"", L"pipe system of lines (rigid pipes), by its catalogue name", L""},
      {L"TW_DEFAULTFLEX", K::Text, 0, 0, L"", L"pipe system of polylines (flexible pipes), by its catalogue name", L""},
      {L"TW_TEMPERATUR_K", K::Real, 273.16, 373.15, L"K", L"cold-water temperature", L"283.15"},
      {L"TW_TEMPERATUR_WW", K::Real, 273.16, 373.15, L"K", L"hot-water temperature", L"333.15"},
      {L"TW_DTZIRK", K::Real, 0, 100, L"K", L"temperature drop of the circulation", L"5"},
      {L"TW_VZIRK", K::Real, 0.01, 10, L"m/s", L"velocity of the circulation pipes", L"0.5"},
      {L"TW_ZDNMIN", K::Integer, 1, 10000, L"", L"smallest DN of circulation pipes", L"12"},
      {L"TW_Z_HYDABGLEICH", K::Integer, 0, 1, L"", L"balance the circulation (1) or not (0)", L"1"},
      {L"TW_Z_MAXVENTILDP", K::Real, 0, kBig, L"hPa", L"largest loss of a circulation valve", L"200"},
      {L"TW_PMINTOL", K::Real, 0, kBig, L"hPa", L"tolerance of the minimum flow pressure", L"0"},
      {L"TW_VMAX1", K::Real, 0.01, 20, L"m/s", L"largest velocity: house connection", L"2"},
      {L"TW_VMAX2", K::Real, 0.01, 20, L"m/s", L"largest velocity: consumer pipes with Σζ below 2.5", L"5"},
      {L"TW_VMAX3", K::Real, 0.01, 20, L"m/s", L"largest velocity: consumer pipes with Σζ from 2.5", L"2.5"},
      {L"TW_DIMFALLEND", K::Integer, 0, 1, L"", L"DN never grows along the flow (1) or may (0)", L"1"},
      {L"TW_CONSIDER_NE", K::Integer, 0, 1, L"", L"count usage units (1) or not (0)", L"1"},
      {L"GEBAEUDE", K::Integer, 0, 100000, L"", L"building type of the peak flow", L"1"},
  };
  return table;
}

}  // namespace vxbatch

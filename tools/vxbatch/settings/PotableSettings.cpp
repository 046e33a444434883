// The drinking-water drawing settings a run may set: the module's configuration variables.
#include "../DrawingSettings.h"

namespace vxbatch {

namespace {
using K = DrawingSetting::Kind;
// Wide upper bound for the two pressure rows in hPa that have no narrower limit. It keeps their
// range finite: 1e9 hPa is 1e11 Pa.
constexpr double kBig = 1e9;
}  // namespace

// Lists the drinking-water variables a run may set, with the kind and range a value is checked
// against. The command line's "--set" is tested against these rows: TW_VERFAHREN=12 is refused
// before the drawing is read because its row ends at 9. The table is built on the first call and
// does not change afterwards.
const std::vector<DrawingSetting>& PotableDrawingSettings() {
  // Row order shows to the user: the message for an unknown name lists the settings beginning with
  // HERSTELLER_KATALOG1988. Water temperatures are in kelvin, 283.15 being 10 °C and 333.15 being
  // 60 °C; their lower bound 273.16 leaves out 0 °C, which is 273.15. TW_ZV_SOLLTEMPERATUR is in
  // °C instead, so 60 °C is written 60 there. Pressures mix hPa and bar, where 1 bar is 1000 hPa.
  // A Σζ of exactly 2.5 belongs to TW_VMAX3, not TW_VMAX2.
  static const std::vector<DrawingSetting> table = {
      {L"HERSTELLER_KATALOG1988", K::Text, 0, 0, L"", L"the pipe catalogue by its key", L""},
      {L"HERSTELLER_DIN1988", K::Text, 0, 0, L"", L"the pipe catalogue's name as shown", L""},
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
      {L"TW_DEA_FOERDERHOEHE", K::Real, 0.1, 200, L"m",
       L"head of every booster station without a catalogue pump (a block attribute FOERDERHOEHE goes first)", L""},
      {L"TW_DEA_BETRIEBSART", K::Text, 0, 0, L"",
       L"mode of every booster station: Ungeregelt or Druckvorgabe (attribute BETRIEBSART goes first)", L""},
      {L"TW_DEA_AUSGANGSDRUCK", K::Real, 0.5, 25, L"bar",
       L"preset outlet pressure of every booster station (attribute AUSGANGSDRUCK goes first)", L""},
      {L"TW_DM_AUSGANGSDRUCK", K::Real, 0.5, 16, L"bar",
       L"outlet pressure of every pressure reducer (attribute AUSGANGSDRUCK goes first)", L""},
      {L"TW_ZV_VENTILART", K::Text, 0, 0, L"",
       L"kind of every circulation valve: Strangregulierventil or Thermostatventil (attribute VENTILART goes first)",
       L""},
      {L"TW_ZV_SOLLTEMPERATUR", K::Real, 20, 95, L"\u00b0C",
       L"set temperature of every thermostatic circulation valve (attribute SOLLTEMPERATUR goes first)", L""},
      {L"TW_ARM_0", K::Text, 0, 0, L"", L"valve preselection, first model (catalogue key, e.g. STRV)", L""},
      {L"TW_ARM_1", K::Text, 0, 0, L"", L"valve preselection, second model (catalogue key, e.g. TZV)", L""},
      {L"TW_ARM_2", K::Text, 0, 0, L"", L"valve preselection, third model (catalogue key, e.g. WZ-K)", L""},
      {L"TW_ARM_3", K::Text, 0, 0, L"", L"valve preselection, fourth model (catalogue key, e.g. WZ-WO)", L""},
      {L"TW_ARM_4", K::Text, 0, 0, L"", L"valve preselection, fifth model (catalogue key)", L""},
      {L"TW_ARM_5", K::Text, 0, 0, L"", L"valve preselection, sixth model (catalogue key)", L""},
  };
  // The initialisation of a local static runs once even if threads make the first call together,
  // and later calls just return the same object.
  return table;
}

}  // namespace vxbatch

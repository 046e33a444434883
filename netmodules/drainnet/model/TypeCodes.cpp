// The drainage type table: label element keys, open connections, apparatus kinds, and the
// factory's entries.
#include "drainnet/TypeCodes.h"

#include <cwchar>

#include "drainnet/AWFormteil.h"
#include "drainnet/Apparat.h"
#include "drainnet/AwAblauf.h"
#include "drainnet/AwDruckablauf.h"
#include "drainnet/AwEndstuecke.h"
#include "drainnet/AwRohr.h"
#include "drainnet/AwStrangeingang.h"
#include "drainnet/CDachflaeche.h"
#include "drainnet/Hausanschluss.h"
#include "drainnet/Pumpe.h"
#include "drainnet/Schlauch.h"
#include "drainnet/Verbraucher.h"
#include "netmodel/AwBauteilFrame.h"

namespace {

// Ties each drainage type code to its label key, its number of connections and the function that
// creates its component. The lookups go through FindType over kTypes, while
// RegisterAwComponentTypes fills the factory map separately with the same codes, so a new type
// needs an entry in both places. Special subtypes and connection counts are handled in the lookup
// functions before the table row applies.
struct TypeRow {
  int32_t code;
  const wchar_t* labelKey;
  int open;  // open connections are `open` - n; -1: no rule
};

constexpr TypeRow kTypes[] = {
    {AW_ROHR, L"", 2},
    {AW_HAUSANSCHLUSS, L"VX_WW_HOUSE_CONNECTION", 1},
    {AW_PUMPE, L"VX_WW_PUMP", 2},
    {AW_VERBRAUCHER, L"VX_WW_TAP", 1},
    {AW_STRANGEINGANG, L"VX_WW_INLET", 1},
    {AW_ABSCHLUSS, L"VX_WW_PIPE_END_PIECE", 1},
    {AW_ABLAUF, L"VX_WW_DRAINAGE", 2},
    {AW_BOGEN, L"VX_WW_FITTING_ELBOW", 2},
    {AW_ABZWEIG, L"VX_WW_FITTING_TEE", 3},
    {AW_DOPPELABZWEIG, L"VX_WW_FITTING_CROSS", 4},
    {AW_APPARAT, L"VX_WW_APPARATUS", 2},
    {AW_ENTLUEFTER, L"VX_WW_VENTILATION_EXHAUST", 1},
    {AW_BELUEFTUNGSVENTIL, L"VX_WW_VENTILATION_VALVE", 1},
    {AW_DRUCKABLAUF, L"VX_WW_DRAINAGE_SIPHONIC", 1},
    {AW_SCHLAUCH, L"VX_WW_HOSE", 2},
    {AW_DACHFLAECHE, L"VX_WW_ROOF", -1},
    {AW_RINNE, L"VX_WW_RAINGUTTER", -1},
};

// An unknown code gives null, which the callers turn into an empty key, -1 or 0.
const TypeRow* FindType(int32_t code) {
  for (const TypeRow& row : kTypes)
    if (row.code == code) return &row;
  return nullptr;
}

// Indexed by subtype minus AW_APP_BRANDSCHUTZ, so the names must follow the subtype codes in order
// and without gaps up to AW_APP_FETTABSCHEIDER.
constexpr const wchar_t* kApparatKinds[] = {L"Brandschutzmanschette",
                                            L"Reinigungsöffnung",
                                            L"Schiebemuffe",
                                            L"Teilstreckentrennung, Werkstofftrennung",
                                            L"Übergang auf Teilfüllung, Druckentwässerung",
                                            L"Übergang auf Entspannung, Druckentwässerung",
                                            L"Schacht (offen)",
                                            L"Schacht (geschlossen)",
                                            L"Absperrschieber",
                                            L"Rückflussverhinderer",
                                            L"Fettabscheider"};

template <int32_t code>
vxNetBauteil* MakeFrame(const CString& id) {
  return new (std::nothrow) AwBauteilFrame(id, code);
}

}  // namespace

CString AwLabelElementKey(int32_t typeCode, int32_t subType) {
  // These two subtypes have a label of their own and must be tested before the table, which knows
  // only the type.
  if (typeCode == AW_HAUSANSCHLUSS && subType == AW_NOTUEBERLAUF) return L"VX_WW_EMERGENCY_OVERFLOW";
  if (typeCode == AW_APPARAT && subType == AW_APP_DRUCKUEBERGANG) return L"VX_WW_APPARATUS_PRESSURE_JUNCTION";
  const TypeRow* row = FindType(typeCode);
  return row ? CString(row->labelKey) : CString();
}

// Returns how many connections should still be open: a tee with two connected gives 3 - 2 = 1. An
// unknown type or one without a rule gives -1, but so does a component with one connection more
// than its row allows.
int32_t AwExpectedOpenConnections(int32_t typeCode, int connected) {
  const TypeRow* row = FindType(typeCode);
  if (!row || row->open < 0) return -1;
  // A pump counts as complete with two or three connections; the row alone would give -1 for
  // three.
  if (typeCode == AW_PUMPE && (connected == 2 || connected == 3)) return 0;
  // A drain needs only one connection although its row allows two: none connected leaves 1 open,
  // and one or two connected leave 0.
  if (typeCode == AW_ABLAUF && connected <= 1) return 1 - connected;
  return row->open - connected;
}

CString AwApparatKindName(int32_t subType) {
  // The range check guards the array index below.
  if (subType < AW_APP_BRANDSCHUTZ || subType > AW_APP_FETTABSCHEIDER) return CString();
  return kApparatKinds[subType - AW_APP_BRANDSCHUTZ];
}

int AwTypeCodeFromName(const CString& name) {
  // Technical data name their component by its type number.
  CString text = name;
  text.Trim();
  if (text.IsEmpty()) return 0;
  wchar_t* end = nullptr;
  const long code = std::wcstol(text.GetString(), &end, 10);
  // The whole trimmed text has to be a decimal number, so a number followed by letters gives 0, as
  // does one that is not in the table.
  if (!end || *end != 0) return 0;
  return FindType(static_cast<int32_t>(code)) ? static_cast<int>(code) : 0;
}

CString AwBauteilFrame::getLabelElementKey() const { return AwLabelElementKey(m_typeCode, m_subType); }

// Assigns by key, so registering again replaces the creators instead of adding to them.
void RegisterAwComponentTypes(vxBauteilFactoryMap& map) {
  map[AW_ROHR] = CreateAwRohr;
  map[AW_HAUSANSCHLUSS] = CreateHausanschluss;
  map[AW_PUMPE] = CreatePumpe;
  map[AW_VERBRAUCHER] = CreateVerbraucher;
  map[AW_STRANGEINGANG] = CreateAwStrangeingang;
  map[AW_ABSCHLUSS] = CreateAbschluss;
  map[AW_ABLAUF] = CreateAwAblauf;
  map[AW_BOGEN] = CreateBogen;
  map[AW_ABZWEIG] = CreateAbzweig;
  map[AW_DOPPELABZWEIG] = CreateDoppelabzweig;
  map[AW_APPARAT] = CreateApparat;
  map[AW_ENTLUEFTER] = CreateEntluefter;
  map[AW_BELUEFTUNGSVENTIL] = CreateBelueftungsventil;
  map[AW_DRUCKABLAUF] = CreateAwDruckablauf;
  map[AW_SCHLAUCH] = CreateSchlauch;
  map[AW_DACHFLAECHE] = CreateDachflaeche;
  map[AW_RINNE] = CreateRinne;
}

// Fills the shared map that GetBauteilFactoryMap returns; components can be created by type code
// from it only after this has run.
void RegisterBauteilCreators() { RegisterAwComponentTypes(GetBauteilFactoryMap()); }

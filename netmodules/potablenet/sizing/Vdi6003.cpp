// VDI 6003: the six kinds of tapping point with their comfort-level flows, how many of each the
// calculated network holds, and the user's counts and tapping temperatures ("VDI6003UserData").
#include "sizing/Vdi6003.h"

#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>

#include <cstdint>
#include <set>
#include <netframework/UnitFactors.h>

#include "ModuleText.h"
#include "demand/SnipDataFiles.h"
#include "netmodel/vxNetAnlage.h"
#include "netmodel/vxNetBauteil.h"
#include "netmodel/vxNetContainer.h"
#include "potablenet/C1988Config.h"

namespace {

constexpr double kHotWater = 60.0;               // °C, the level values are flows of water at this temperature
constexpr double kDefaultTapTemperature = 60.0;  // °C
constexpr int32_t kConsumer = 107;
constexpr int kCalculated = 2;  // network state after a calculation
constexpr const wchar_t* kRoot = L"VDI6003DATA";
constexpr const wchar_t* kVariable = L"VDI6003UserData";

// The rows must stay in the order of their ids, starting at 1 without gaps, because fromText finds
// a row at index id - 1.
struct KindRow {
  int16_t id;
  const wchar_t* name;
  double useTemperature;  // °C
  double q[3];            // l/s for the comfort levels 1 to 3
  int32_t fixtureType;    // counted fixture type, 0 none
};

// VDI 6003, tapping flows of the comfort levels 1 to 3 and the use temperatures.
const KindRow kKinds[] = {
    {1, L"Waschbecken", 40.0, {0.05, 1.0 / 12.0, 0.1}, 50800},
    {2, L"Dusche", 42.0, {7.0 / 60.0, 0.15, 0.15}, 50801},
    {3, L"Badewanne", 45.0, {7.0 / 60.0, 1.0 / 6.0, 13.0 / 60.0}, 50806},
    {4, L"Küchenspüle", 50.0, {0.05, 1.0 / 12.0, 0.1}, 50802},
    {5, L"Sitzwaschbecken", 40.0, {0.0, 0.05, 0.05}, 50803},
    {6, L"Whirlpool/Großwanne", 50.0, {0.0, 13.0 / 60.0, 13.0 / 60.0}, 0},
};

}  // namespace

// The table must exist before loading, since the user data is written into its rows. A failed load
// is ignored and leaves the default values.
VDI6003Daten::VDI6003Daten() {
  buildTable();
  load();
}

// The Kelvin offsets cancel out, leaving the ratio of the Celsius temperatures. A shower of 7/60
// l/s at 42 °C gives 60 · 7/60 · 42/60 = 4.9 l/min.
double VDI6003Daten::levelValue(double litresPerSecond, double useTemperature) {
  const double tUse = useTemperature + units::kKelvinAtZeroCelsius, tHot = kHotWater + units::kKelvinAtZeroCelsius;
  if (litresPerSecond <= 0.0 || tUse - units::kKelvinAtZeroCelsius <= 0.0) return 0.0;
  return 60.0 * litresPerSecond * (tUse - units::kKelvinAtZeroCelsius) / (tHot - units::kKelvinAtZeroCelsius);
}

// Replaces all rows, so the user's counts and temperatures are gone until load or fromText is
// called again.
void VDI6003Daten::buildTable() {
  int32_t counts[6] = {};
  const C1988Config* settings = GetModuleSettings();
  vxNetContainer* container = GetNetContainer();
  const bool count = settings && settings->networkState >= kCalculated && container;
  if (count) {
    // Keeps a component that is listed in more than one installation from being counted twice.
    std::set<const vxNetBauteil*> seen;
    for (INT_PTR a = 0; a < container->getAnlagen().GetSize(); ++a) {
      vxNetAnlage* anlage = container->getAnlagen()[a];
      if (!anlage) continue;
      for (INT_PTR i = 0; i < anlage->getBauteile().GetSize(); ++i) {
        const vxNetBauteil* component = anlage->getBauteile()[i];
        if (!component || component->getTypeCode() != kConsumer || !seen.insert(component).second) continue;
        // The test for 0 keeps a row without a fixture type from counting consumers whose subtype
        // is 0.
        for (int k = 0; k < 6; ++k)
          if (kKinds[k].fixtureType != 0 && component->getSubType() == kKinds[k].fixtureType) ++counts[k];
      }
    }
  }
  m_zapfstellen.clear();
  for (int k = 0; k < 6; ++k) {
    const KindRow& row = kKinds[k];
    Zapfstelle tap;
    tap.id = row.id;
    tap.name = Translate(row.name);
    tap.stufe1 = levelValue(row.q[0], row.useTemperature);
    tap.stufe2 = levelValue(row.q[1], row.useTemperature);
    tap.stufe3 = levelValue(row.q[2], row.useTemperature);
    tap.zapftemperatur = kDefaultTapTemperature;
    // -1 means that no count is given. A counted number of 0 is stored as -1 too, so a kind that
    // is absent looks the same as a network not yet calculated.
    tap.anzahl = -1;
    tap.anzahlErfasst = count && counts[k] > 0 ? counts[k] : -1;
    m_zapfstellen.push_back(tap);
  }
}

// Stores just the id, count and temperature; names and level values come from buildTable. fromText
// reads the three values in this order and requires the VER leaf.
CString VDI6003Daten::toText() const {
  CNode root(kRoot);
  root.AddLeaf(L"VER", L"1");
  for (const Zapfstelle& tap : m_zapfstellen) {
    CLeaf* leaf = root.AddLeaf(L"ZPF", L"");
    leaf->InitSetValues();
    leaf->SetFirstValue(int(tap.id));
    leaf->SetNextValue(int(tap.anzahl));
    leaf->SetNextValue(tap.zapftemperatur);
    leaf->ExitSetValues();
  }
  return WriteMarkedTree(root);
}

// Reads all entries before it changes a row, so an error in the last one still leaves the table
// untouched.
bool VDI6003Daten::fromText(const CString& text) {
  std::unique_ptr<CNode> root = ReadMarkedTree(text, kRoot);
  if (!root || !root->FindLeaf(L"VER")) return false;
  struct Entry {
    int id, count;
    double temperature;
  };
  std::vector<Entry> entries;
  for (int i = 0; i < root->NrOfLeaves(); ++i) {
    const CLeaf* leaf = root->GetLeaf(i);
    if (leaf->GetName() != L"ZPF") continue;
    double v[3] = {};
    // Fewer than three values reject the whole text, while further values are ignored. GetValue
    // counts from 1.
    if (leaf->GetValueCount() < 3) return false;
    for (int k = 0; k < 3; ++k)
      if (!ParseNumberText(leaf->GetValue(k + 1).GetString(), v[k])) return false;
    // Must come before the casts below, as converting a double outside the range of int is
    // undefined in C++.
    if (!IsWholeNumberIn(v[0], INT32_MIN, INT32_MAX) || !IsWholeNumberIn(v[1], INT32_MIN, INT32_MAX)) return false;
    entries.push_back({int(v[0]), int(v[1]), v[2]});
  }
  for (const Entry& e : entries) {
    // An unknown id is skipped and does not make the text invalid: with six rows, id 7 has no
    // effect.
    if (e.id < 1 || e.id > int(m_zapfstellen.size())) continue;
    Zapfstelle& tap = m_zapfstellen[size_t(e.id - 1)];
    if (tap.name.IsEmpty()) continue;
    // The count is taken only while the row has none, the temperature each time. Entries (2, 3,
    // 45) and (2, 5, 50) on a fresh table leave row 2 with count 3 and 50 °C.
    if (tap.anzahl == -1) tap.anzahl = e.count;
    tap.zapftemperatur = e.temperature;
  }
  return true;
}

// False when there is no CAD connection, the variable cannot be read or its text is rejected; the
// table then stays as it was.
bool VDI6003Daten::load() {
  CADWrapper* cad = CadInterface::Get();
  CString text;
  if (!cad || !cad->getStringVariable(CADWrapper::MODULE_TRINKWASSER, kVariable, text, 0)) return false;
  return fromText(text);
}

bool VDI6003Daten::save() const {
  CADWrapper* cad = CadInterface::Get();
  const CString text = toText();
  if (!cad || text.IsEmpty()) return false;
  return cad->storeStringVariable(CADWrapper::MODULE_TRINKWASSER, kVariable, text, 0) != 0;
}

// What the valves with a table of reference flows by DN share: the table rules, the entry choice,
// the loss parts, records, labels, bill text and the meter-valve article rows.
#include "netmodel/vxGasArmaturen.h"

#include <corebase/vxAttribute.h>
#include <netframework/ModuleTranslate.h>
#include <netframework/vxDbXDataFiler.h>

#include <cmath>
#include <mutex>
#include <vector>

#include "gaspipe/GasNetUtils.h"
#include "netmodel/GasArticleLists.h"
#include "netmodel/vxGasBauteile.h"
#include "netmodel/vxGasNetContainer.h"

// Supplies the table lookup, loss formulas and record handling that the gate valve and the thermal
// shut-off device build on. A step runs in a fixed order: beginStep() clears the result and reads
// the section, chooseEntry() sets m_entry, takeEntryDn() turns the entry into m_dn, and
// singleResistance() and giveConnections() then use that DN. The reference rows are shared by all
// valves of the process and are not changed after loading. An entry index of 0 in m_fixedEntry
// stands for the automatic choice.
IMPLEMENT_DYNAMIC(vxGasTabellenArmatur, vxNetBauteil)

namespace {

constexpr int kTableLimit = 64;  // no table has more entries

// The tables of the installation's "Calculation\GasArmaturen_Durchflusskennwerte.txt", read once;
// a missing or broken file leaves every form empty (its first entry is the end).
const GasReferenceTables& ValveTables() {
  static GasReferenceTables tables;
  static std::once_flag once;
  // Callers arriving during the first read wait until it has finished, so no thread sees
  // half-filled tables.
  std::call_once(once, [] {
    if (!ReadGasReferenceTables(L"GasArmaturen_Durchflusskennwerte.txt", tables)) return;
    // Each row: index, Vref, Δpref, DN, in index order; a form with another row is dropped.
    for (auto& [name, rows] : tables) {
      // One bad row costs the whole form, since an index is also the position in the vector: rows
      // numbered 0, 1, 3 fail at position 2, and the form is emptied.
      bool sound = true;
      for (size_t i = 0; i < rows.size(); ++i)
        sound = sound && rows[i].size() == 4 && rows[i][0] == double(i) && rows[i][1] >= 0.0 && rows[i][2] >= 0.0 &&
                rows[i][3] >= 0.0;
      if (!sound) rows.clear();
    }
  });
  return tables;
}

}  // namespace

// An unknown name, a negative index or one past the last row gives a default entry. The scans
// below rely on this to find the end of a form, so they need no row count.
GasValveEntry vxGasTabellenArmatur::tableRow(const wchar_t* name, int index) {
  const auto it = ValveTables().find(name);
  if (it == ValveTables().end() || index < 0 || size_t(index) >= it->second.size()) return GasValveEntry();
  const std::vector<double>& row = it->second[size_t(index)];
  return {row[1], row[2], int(row[3])};
}

namespace {

// The last entry of the form before its end.
int LastEntry(GasValveTable table, bool corner) {
  // An empty form and a form with one row both give 0.
  int last = 0;
  for (int i = 0; i < kTableLimit && !table(i, corner).isEnd(); ++i) last = i;
  return last;
}

}  // namespace

std::vector<GasLabelRow> vxGasTabellenArmatur::valveLabelRows() {
  return {{true, 0, L"VX_GS_ELEMENT_NAME", L"@Label@Bezeichnung"},
          {true, 36, L"VX_GS_ELEMENT_NUMBER", L"@Label@Bauteil-Nr."},
          {true, 39, L"VX_GS_ELEMENT_DN", L"@Label@Nennweite"},
          {true, 5, L"VX_GS_PRESSURE_DIFFERENCE_TOTAL", L"@Label@Druckverlust"},
          {false, 23, L"VX_GS_LENGTH_EQUIVALENT_PIPE", L"@Label@Äquivalente Rohrlänge"},
          {false, 14, L"VX_GS_ZETA", L"@Label@Zeta"}};
}

// ---- the table rules

double GetFlowCoefficientLoss(double flow, const GasValveEntry& entry, double relativeDensity) {
  // Written as a negated comparison so that a NaN reference flow is caught along with 0 and
  // negative ones before the division.
  if (!(entry.vref > 0.0) || !std::isfinite(flow)) return 0.0;
  const double ratio = flow / entry.vref;
  // The loss grows with the square of the flow. At twice the reference flow, with a reference loss
  // of 100 and a relative density of 0.6, it is 2 * 2 * 100 * 0.6 = 240.
  return ratio * ratio * entry.dpref * relativeDensity;
}

int GetValveTableDn(GasValveTable table, int index, bool corner) { return table ? table(index, corner).dn : -1; }

// Looks for exactly this DN, not the next larger one. If the form lacks it, the last entry is
// returned: DN 40 in a form ending at DN 32 gives the index of DN 32.
int FindValveTableIndex(GasValveTable table, int dn, bool corner) {
  if (!table) return 0;
  for (int i = 0; i < kTableLimit && !table(i, corner).isEnd(); ++i)
    if (table(i, corner).dn == dn) return i;
  return LastEntry(table, corner);
}

// Takes the first entry whose DN is at least the section's, which is the smallest fitting one as
// long as the rows ascend by DN. With DN 10, 15, 20, 25, 32 a section of DN 22 gets index 3 (DN
// 25), and one of DN 40 the last index, 4.
int ChooseValveEntry(GasValveTable table, int sectionDn, bool corner) {
  if (!table) return 0;
  int chosen = LastEntry(table, corner);
  for (int i = 0; i < kTableLimit && !table(i, corner).isEnd(); ++i)
    if (table(i, corner).dn >= sectionDn) {
      chosen = i;
      break;
    }
  // Index 0 is not handed out: a hit there or an empty form gives 3. For an empty form that index
  // lies past the end, and takeEntryDn() then falls back on the section's DN.
  return chosen == 0 ? 3 : chosen;
}

// ---- what the table valves share

void vxGasTabellenArmatur::resetValveValues() {
  // The derived classes call this before they read their tags, so whatever the data leaves out has
  // these values. The catalogue and the article are not touched.
  m_result.clear();
  m_operatingPressure = 0.0;
  m_loadFlow = 0.0;
  m_dn = 0;
  m_meterValve = false;
  m_entry = 0;
  m_pipesOnly = true;
  m_fixedEntry = 0;
  m_corner = 0;
  m_tecZeta = 0.0;
  m_connectionKind = -1;
}

void vxGasTabellenArmatur::setFixedEntry(int index) {
  const GasValveTable t = table();
  // The upper bound depends on the form, so the corner flag must be set first. An index outside
  // the form returns the valve to the automatic choice.
  m_fixedEntry = t && index > 0 && index <= LastEntry(t, isCorner()) ? index : 0;
}

bool vxGasTabellenArmatur::setTecZeta(double zeta) {
  if (!IsGasNonNegative(zeta)) return false;
  m_tecZeta = zeta;
  return true;
}

bool vxGasTabellenArmatur::beginStep(GasStepInput& input) {
  // Cleared before the input is checked, so that a step that fails does not leave the losses of
  // the previous one behind.
  m_result.clear();
  if (!TakeGasStepInput(*this, 0, input)) return false;
  m_loadFlow = input.section->getLoadSum(3);
  m_operatingPressure = input.operatingPressure;
  return true;
}

// Returns true just for an automatic choice. A fixed entry comes first; in balancing state 1
// without one, m_entry keeps the value of the previous calculation, so the size does not change
// while balancing.
bool vxGasTabellenArmatur::chooseEntry(const GasStepInput& input, bool lossToValve) {
  if (m_fixedEntry > 0 || GetGasBalancingState() == 1) {
    if (m_fixedEntry > 0) m_entry = m_fixedEntry;
    return false;
  }
  m_entry = ChooseValveEntry(table(), input.dn, isCorner());
  if (lossToValve && table())
    m_result.valve = GetFlowCoefficientLoss(input.flow, table()(m_entry, isCorner()), GetRelativeDensity());
  return true;
}

double vxGasTabellenArmatur::singleResistance(const GasStepInput& input, double zeta) {
  double& bore = m_result.diameter;
  if (!(bore > kGasValveTiny) && m_dn != input.dn) bore = m_dn / 1000.0;
  if (bore > kGasValveTiny) {
    const double v = GetVelocity(input.flow / 3600.0, bore);
    // One factor is taken without its sign, so a reversed flow gives a negative loss instead of
    // losing its direction in the square.
    return std::fabs(v) * v * GetOperatingDensity(m_operatingPressure) / 2.0 * zeta;
  }
  return input.dynamicPressure * zeta;
}

// If the entry is the end of the form, a meter valve keeps the DN it took from the meter's size.
void vxGasTabellenArmatur::takeEntryDn(const GasValveEntry& entry, const GasStepInput& input) {
  if (!entry.isEnd())
    m_dn = entry.dn;
  else if (!m_meterValve)
    m_dn = input.dn;  // without the table the section's DN
}

void vxGasTabellenArmatur::giveConnections() {
  GiveConnectionsDimension(*this, m_dn, m_connectionKind);
  for (int i = 0; i < getAnschlussCount(); ++i)
    if (vxNetAnschluss* a = getAnschluss(i)) a->generated = false;
  if (m_meterValve) {
    vxNetBauteil* n = nullptr;
    // A meter valve has the meter at connection 1, so just the pipe side at connection 0 is asked.
    // Without a neighbour there the flag is false.
    m_pipesOnly = getConnectedBauteil(0, n) && n && n->isRohr();
  } else {
    m_pipesOnly = AreAllNeighboursPipes(this);
  }
}

// A meter without a chosen size counts as no meter, and qn is then 0.
const vxGasZaehler* vxGasTabellenArmatur::meterBehind(double& qn) const {
  qn = 0.0;
  const auto* meter = dynamic_cast<const vxGasZaehler*>(GetMeterAtConnection(1, this));
  if (!meter || meter->getChosenSize() == 0) return nullptr;
  qn = vxGasZaehler::getNominalFlow(meter->getChosenSize());
  return meter;
}

bool vxGasTabellenArmatur::fillLabelAttribute(vxAttribute& attribute) {
  return FillGasCommonLabel(*this, m_result, m_dn, attribute);
}

bool vxGasTabellenArmatur::readParameterValues() {
  // Both reads are done before they are combined; joined directly with ||, a loss that was taken
  // would keep the zeta from being read.
  const bool loss = ReadGasParameter(*this, L"VX_GS_PRESSURE_DIFFERENCE_TOTAL", 19001, m_result.apparatus);
  const bool zeta = ReadGasParameter(*this, L"VX_GS_ZETA", 22003, m_tecZeta);
  return loss || zeta;
}

// The DN comes before the zeta, as both derived classes write them.
bool vxGasTabellenArmatur::readValveRecord(vxDbXDataFiler& filer, int32_t& fixedDn, double& zeta) {
  return filer.readInt32(fixedDn) && filer.readDouble(zeta);
}

bool vxGasTabellenArmatur::readTail(vxDbXDataFiler& filer) {
  switch (filer.filerType()) {
    case Vexaro::ftAnschluss: m_connectionKind = ReadGasConnectionKind(filer); return true;
    case Vexaro::ftMaterial: return ReadGasArticleTexts(filer, m_catalogue, m_article);
    default: return true;
  }
}

bool vxGasTabellenArmatur::writeTail(vxDbXDataFiler& filer) {
  switch (filer.filerType()) {
    case Vexaro::ftAnschluss: return filer.writeInt32(m_connectionKind);
    case Vexaro::ftMaterial: return filer.writeString(m_catalogue) && filer.writeString(m_article);
    default: return true;
  }
}

CString vxGasTabellenArmatur::billHead(const wchar_t* extraLine, bool withForm) const {
  CString head = getDisplayName();
  CStringArray lines;
  CString line;
  // The meter is looked up afresh, so a valve whose meter is gone falls back to the plain DN line.
  // The extra line is added just in the meter case.
  const auto* meter = m_meterValve ? dynamic_cast<const vxGasZaehler*>(GetMeterAtConnection(1, this)) : nullptr;
  if (meter) {
    head = ModuleTranslate(L"Gaszählerhahn") +
           ModuleTranslate(meter->isOneSocket() ? L" für Einstutzenzähler" : L" für Zweistutzenzähler");
    line.Format(ModuleTranslate(L"G %.1f m³/h, DN %d"), vxGasZaehler::getNominalFlow(meter->getChosenSize()), m_dn);
    lines.Add(line);
    if (extraLine) lines.Add(ModuleTranslate(extraLine));
  } else {
    line.Format(L"DN %d", m_dn);
    lines.Add(line);
  }
  if (withForm) lines.Add(ModuleTranslate(isCorner() ? L"Eckform" : L"Durchgangsform"));
  return BuildGasDescription(head, lines, getPassivschutz(), m_operatingPressure, GetConnectionArticlesText(this));
}

bool vxGasTabellenArmatur::listMeterValveRows(bool withTae, CStringArray& keys, CStringArray& texts) const {
  const vxGasTabellenArmatur& valve = *this;
  // The lists are emptied before the meter is looked for, so a valve without one returns false and
  // leaves no old choices behind.
  keys.RemoveAll();
  texts.RemoveAll();
  const auto* meter = dynamic_cast<const vxGasZaehler*>(GetMeterAtConnection(1, &valve));
  if (!meter) return false;
  const double qn = vxGasZaehler::getNominalFlow(meter->getChosenSize());
  const int sockets = meter->isOneSocket() ? 1 : 2, corner = valve.isCorner() ? 1 : 0;
  const int tap = FindClassOverTwoWayParts(&valve, 1, 2, RUNTIME_CLASS(vxGasHahn)) ? 1 : 0;
  // The flow range includes both its ends: a row from 2.5 to 4 fits a nominal flow of 4. Form,
  // number of sockets and the presence of a tap within reach must match as well.
  const auto fits = [=](MATHANDLE table, MATHANDLE row) {
    double low = 0.0, high = 0.0, monitor = 0.0;
    int kind = 0, tae = 0, c = 0, t = 0;
    if (!GasArticleDouble(table, row, 0, low) || !GasArticleDouble(table, row, 1, high) ||
        !GasArticleInt(table, row, 2, kind) || !GasArticleInt(table, row, 3, tae) || !GasArticleInt(table, row, 5, c) ||
        !GasArticleInt(table, row, 6, t))
      return false;
    // The result is not checked here, so a row without a readable column 4 is not dropped for that
    // reason.
    GasArticleDouble(table, row, 4, monitor);
    // With a shut-off device the value in column 4 does not matter; without one, a row with a
    // value above 0 there is left out.
    const bool taeRow = withTae ? tae == 1 : tae != 1 && !(monitor > 0.0);
    return taeRow && low <= qn && qn <= high && c == corner && kind == sockets && t == tap;
  };
  return LookupGasArticles({&valve, valve.getCatalogue(), valve.pipesOnly(), L"GasZaehlerHaehne"},
                           GasArticleRowFilter(fits), keys, texts);
}

// The valves with a table of reference flows by DN: shut-off valve and meter valve, thermal
// shut-off device and gate valve.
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

// The shared base gets runtime type information only, while the three concrete valves can also be
// created from their runtime class. The label tables below are entered under these runtime
// classes.
IMPLEMENT_DYNAMIC(vxGasTabellenArmatur, vxNetBauteil)
IMPLEMENT_DYNCREATE(vxGasHahn, vxGasTabellenArmatur)
IMPLEMENT_DYNCREATE(vxGasTAE, vxGasTabellenArmatur)
IMPLEMENT_DYNCREATE(vxGasSchieber, vxGasTabellenArmatur)

namespace {

// A zeta or a bore up to this value counts as not given.
constexpr double kValveTiny = 1e-10;
constexpr int kTableLimit = 64;  // no table has more entries

// The tables of the installation's "Calculation\GasArmaturen_Durchflusskennwerte.txt", read once;
// a missing or broken file leaves every form empty (its first entry is the end).
const GasReferenceTables& ValveTables() {
  // The reading counts as done even if it failed, so a file put in place later is noticed only
  // after a restart. Threads that arrive during the first reading wait for it.
  static GasReferenceTables tables;
  static std::once_flag once;
  std::call_once(once, [] {
    if (!ReadGasReferenceTables(L"GasArmaturen_Durchflusskennwerte.txt", tables)) return;
    // Each row: index, Vref, Δpref, DN, in index order; a form with another row is dropped.
    for (auto& [name, rows] : tables) {
      bool sound = true;
      // The index must equal the row's position because FromTable addresses rows by position. A
      // value that is not a number fails the comparisons too. One bad row empties its whole form;
      // the other forms stay.
      for (size_t i = 0; i < rows.size(); ++i)
        sound = sound && rows[i].size() == 4 && rows[i][0] == double(i) && rows[i][1] >= 0.0 && rows[i][2] >= 0.0 &&
                rows[i][3] >= 0.0;
      if (!sound) rows.clear();
    }
  });
  return tables;
}

// An unknown form, a negative index and an index past the last row give the default entry, which
// is how the loops over a table find its end.
GasValveEntry FromTable(const wchar_t* name, int index) {
  const auto it = ValveTables().find(name);
  if (it == ValveTables().end() || index < 0 || size_t(index) >= it->second.size()) return GasValveEntry();
  const std::vector<double>& row = it->second[size_t(index)];
  return {row[1], row[2], int(row[3])};
}

// The last entry of the form before its end.
int LastEntry(GasValveTable table, bool corner) {
  // With five entries, 0 to 4, the result is 4. An empty table gives 0 as well, the same as a
  // table with a single entry. The limit ends the loop even for a table function that reports no
  // end.
  int last = 0;
  for (int i = 0; i < kTableLimit && !table(i, corner).isEnd(); ++i) last = i;
  return last;
}

bool FiniteNonNegative(double value) { return std::isfinite(value) && value >= 0.0; }

// Name, number, DN, total loss, equivalent length and zeta.
std::vector<GasLabelRow> GasValveLabelRows() {
  // Shared by the tables of the shut-off valve, the thermal device and the gate valve, so a change
  // here shows in all three.
  return {{true, 0, L"VX_GS_ELEMENT_NAME", L"@Label@Bezeichnung"},
          {true, 36, L"VX_GS_ELEMENT_NUMBER", L"@Label@Bauteil-Nr."},
          {true, 39, L"VX_GS_ELEMENT_DN", L"@Label@Nennweite"},
          {true, 5, L"VX_GS_PRESSURE_DIFFERENCE_TOTAL", L"@Label@Druckverlust"},
          {false, 23, L"VX_GS_LENGTH_EQUIVALENT_PIPE", L"@Label@Äquivalente Rohrlänge"},
          {false, 14, L"VX_GS_ZETA", L"@Label@Zeta"}};
}

}  // namespace

// ---- the table rules

double GetFlowCoefficientLoss(double flow, const GasValveEntry& entry, double relativeDensity) {
  // Written as a negation so that a reference flow that is not a number is turned away as well as
  // 0, by which the next line would divide.
  if (!(entry.vref > 0.0) || !std::isfinite(flow)) return 0.0;
  const double ratio = flow / entry.vref;
  // The loss grows with the square of the flow: 1.1 through an entry with reference flow 2.2 and
  // loss 100 gives 0.5 * 0.5 * 100 = 25, times the relative density. The sign of the flow is lost
  // in the square.
  return ratio * ratio * entry.dpref * relativeDensity;
}

int GetValveTableDn(GasValveTable table, int index, bool corner) { return table ? table(index, corner).dn : -1; }

// Looks for the exact DN and falls back to the last entry, so the result does not tell whether the
// DN was found. With the DNs 0, 15, 20, 25, DN 20 gives 2 and DN 32 gives 3.
int FindValveTableIndex(GasValveTable table, int dn, bool corner) {
  if (!table) return 0;
  for (int i = 0; i < kTableLimit && !table(i, corner).isEnd(); ++i)
    if (table(i, corner).dn == dn) return i;
  return LastEntry(table, corner);
}

// Takes the first entry that is at least as wide as the section, or the last one if none is. With
// the DNs 0, 15, 20, 25, a section of DN 18 gives 2 and one of DN 40 gives 3.
int ChooseValveEntry(GasValveTable table, int sectionDn, bool corner) {
  if (!table) return 0;
  int chosen = LastEntry(table, corner);
  for (int i = 0; i < kTableLimit && !table(i, corner).isEnd(); ++i)
    if (table(i, corner).dn >= sectionDn) {
      chosen = i;
      break;
    }
  // Index 0 is not handed out for a given table; 3 takes its place, also when the form is empty.
  // The lookup then yields the end entry and takeEntryDn falls back to another DN.
  return chosen == 0 ? 3 : chosen;
}

// ---- what the table valves share

void vxGasTabellenArmatur::resetValveValues() {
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
  // An index outside 1 to the last entry sets the automatic choice. The limit depends on the form,
  // so corner or straight has to be settled before this call.
  m_fixedEntry = t && index > 0 && index <= LastEntry(t, isCorner()) ? index : 0;
}

// A negative, infinite or undefined zeta is refused and the former one stays. 0 is accepted and
// means that no zeta is given.
bool vxGasTabellenArmatur::setTecZeta(double zeta) {
  if (!FiniteNonNegative(zeta)) return false;
  m_tecZeta = zeta;
  return true;
}

bool vxGasTabellenArmatur::beginStep(GasStepInput& input) {
  // Cleared before the input is taken, so that a step that fails leaves no results of the previous
  // one.
  m_result.clear();
  if (!TakeGasStepInput(*this, 0, input)) return false;
  m_loadFlow = input.section->getLoadSum(3);
  m_operatingPressure = input.operatingPressure;
  return true;
}

// Returns true only if the entry was chosen anew. A fixed entry prevails; in balancing state 1
// without one, the entry of the earlier calculation stays, so that the size does not change
// meanwhile. With lossToValve the loss of an automatic entry goes to values[2] at once.
bool vxGasTabellenArmatur::chooseEntry(const GasStepInput& input, bool lossToValve) {
  if (m_fixedEntry > 0 || GetGasBalancingState() == 1) {
    if (m_fixedEntry > 0) m_entry = m_fixedEntry;
    return false;
  }
  m_entry = ChooseValveEntry(table(), input.dn, isCorner());
  if (lossToValve && table())
    m_result.values[2] = GetFlowCoefficientLoss(input.flow, table()(m_entry, isCorner()), GetRelativeDensity());
  return true;
}

// Needs m_dn to be final, so it is called after takeEntryDn. A bore already in values[6] is used.
// Otherwise the valve's DN stands in for it if it differs from the section's: DN 25 gives 0.025 m,
// and the value is stored in the result through the reference.
double vxGasTabellenArmatur::singleResistance(const GasStepInput& input, double zeta) {
  double& bore = m_result.values[6];
  if (!(bore > kValveTiny) && m_dn != input.dn) bore = m_dn / 1000.0;
  if (bore > kValveTiny) {
    // The flow is per hour, the velocity per second, hence 3600. One factor v without its
    // magnitude keeps the sign, so a reversed flow gives a negative loss. With v = 2, density 0.8
    // and zeta 0.5 the result is 4 * 0.8 / 2 * 0.5 = 0.8.
    const double v = GetVelocity(input.flow / 3600.0, bore);
    return std::fabs(v) * v * GetOperatingDensity(m_operatingPressure) / 2.0 * zeta;
  }
  // Same DN as the section and no bore of its own: the section's dynamic pressure applies
  // unchanged.
  return input.dynamicPressure * zeta;
}

// The entry's DN comes first. Without an entry a meter valve keeps the DN it got from its meter,
// and another valve takes the section's.
void vxGasTabellenArmatur::takeEntryDn(const GasValveEntry& entry, const GasStepInput& input) {
  if (!entry.isEnd())
    m_dn = entry.dn;
  else if (!m_meterValve)
    m_dn = input.dn;  // without the table the section's DN
}

// Called at the end of a calculation, because it passes on the final m_dn and depends on
// m_meterValve.
void vxGasTabellenArmatur::giveConnections() {
  GiveConnectionsDimension(*this, m_dn, m_connectionKind);
  for (int i = 0; i < getAnschlussCount(); ++i)
    if (vxNetAnschluss* a = getAnschluss(i)) a->generated = false;
  if (m_meterValve) {
    // The meter sits at connection 1 of a meter valve and is no pipe, so only the neighbour at
    // connection 0 decides here.
    vxNetBauteil* n = nullptr;
    m_pipesOnly = getConnectedBauteil(0, n) && n && n->isRohr();
  } else {
    m_pipesOnly = AreAllNeighboursPipes(this);
  }
}

// A meter whose size is not chosen yet counts as no meter. In both cases qn is 0, so a caller can
// read it without testing the pointer.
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
  // Both parameters are read before the results are combined; joined in one expression, a loss
  // that was found would keep the zeta from being read.
  const bool loss = ReadGasParameter(*this, L"VX_GS_PRESSURE_DIFFERENCE_TOTAL", 19001, m_result.values[1]);
  const bool zeta = ReadGasParameter(*this, L"VX_GS_ZETA", 22003, m_tecZeta);
  return loss || zeta;
}

// The start of the record, DN before zeta, in the order in which the valves write it. The DN is
// stored and not the index, so the entry can be found again in a table whose rows have moved.
bool vxGasTabellenArmatur::readValveRecord(vxDbXDataFiler& filer, int32_t& fixedDn, double& zeta) {
  return filer.readInt32(fixedDn) && filer.readDouble(zeta);
}

// The parts of the data beyond the component's own record. A part with nothing to read here is a
// success, as a false would make the whole reading fail.
bool vxGasTabellenArmatur::readTail(vxDbXDataFiler& filer) {
  switch (filer.filerType()) {
    case Vexaro::ftAnschluss: m_connectionKind = ReadGasConnectionKind(filer); return true;
    case Vexaro::ftMaterial: return ReadGasArticleTexts(filer, m_catalogue, m_article);
    default: return true;
  }
}

// Counterpart of readTail: what is written for a part here must be what is read for it there.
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
  // The flag alone is not enough: if the meter has since gone, the valve is described like an
  // ordinary one, with its display name and DN.
  const auto* meter = m_meterValve ? dynamic_cast<const vxGasZaehler*>(GetMeterAtConnection(1, this)) : nullptr;
  if (meter) {
    // Two translated parts make up the heading; the blank between them belongs to the second text.
    head = ModuleTranslate(L"Gaszählerhahn") +
           ModuleTranslate(meter->isOneSocket() ? L" für Einstutzenzähler" : L" für Zweistutzenzähler");
    line.Format(ModuleTranslate(L"G %.1f m³/h, DN %d"), vxGasZaehler::getNominalFlow(meter->getChosenSize()), m_dn);
    lines.Add(line);
    // The extra line appears with a meter only, such as "mit TAE" for a combined device.
    if (extraLine) lines.Add(ModuleTranslate(extraLine));
  } else {
    line.Format(L"DN %d", m_dn);
    lines.Add(line);
  }
  if (withForm) lines.Add(ModuleTranslate(isCorner() ? L"Eckform" : L"Durchgangsform"));
  return BuildGasDescription(head, lines, getPassivschutz(), m_operatingPressure, GetConnectionArticlesText(this));
}

// ---- the shut-off valve

GasValveEntry vxGasHahn::getTableEntry(int index, bool corner) {
  // The names must match the forms in the file; a name that is not found acts like an empty table.
  return FromTable(corner ? L"VALVE_CORNER" : L"VALVE_STRAIGHT", index);
}

void vxGasHahn::setDefaults() {
  resetValveValues();
  m_houseEntry = false;
  m_fed = 0;
  m_applianceValve = 0;
}

// The defaults come before the data set is evaluated; set later, they would wipe out what was just
// taken from it.
bool vxGasHahn::setBauteilTecData(const vxBauteilTecData& data) {
  vxNetBauteil::setBauteilTecData(data);
  setDefaults();
  // The data set's kind (#STP), as the consumer reads its kind.
  m_houseEntry = data.m_texts[3] == L"HAE";
  ForEachTecExtension(data, [this](const CString& tag, const CString& value) {
    double zeta = 0.0;
    if (tag == L"#ZTA" && TakeTecNumber(value, zeta)) setTecZeta(zeta);
    if (tag == L"#ECK") TakeTecInteger(value, m_corner);
    if (tag == L"#FED") TakeTecInteger(value, m_fed);
  });
  return true;
}

// Finds the entry from the section, a fixed choice or the meter, takes the DN from it, and then
// fills the losses. In m_result, values[1] and values[2] hold the loss from the table, values[3]
// the loss from zeta, and values[4] to values[6] zeta, Reynolds number and bore.
int32_t vxGasHahn::calculate() {
  GasStepInput input;
  if (!beginStep(input)) return -1;
  if (m_meterValve) m_applianceValve = 0;
  const bool corner = isCorner();
  chooseEntry(input, true);
  double qn = 0.0;
  // Comes after chooseEntry so that the meter prevails: its size gives the DN, and the entry is
  // looked up again for that DN, even where one had been fixed.
  if (const vxGasZaehler* meter = meterBehind(qn)) {
    double qmax = 0.0;
    vxGasZaehler::getSizeData(meter->getChosenSize(), qn, qmax, m_dn);
    m_meterValve = true;
    m_entry = findTableIndex(m_dn, corner);
  }
  const GasValveEntry entry = getTableEntry(m_entry, corner);
  takeEntryDn(entry, input);
  const double coefficientLoss = GetFlowCoefficientLoss(input.flow, entry, GetRelativeDensity());
  // A fixed entry's loss goes to values[1], an automatic one's to values[2]. For a meter valve
  // this replaces the loss that chooseEntry worked out for the section's entry.
  if (entry.vref > 0.0) m_result.values[m_fixedEntry > 0 ? 1 : 2] = coefficientLoss;
  if (GetGasProcedure() == kGasOevgw) {
    double bore = 0.0, re = 0.0;
    const double flow = input.flow / 3600.0;
    const double zeta = hasSpringValve() ? GetSpringValveZeta(m_dn, flow, m_operatingPressure, corner, bore, re)
                                         : GetValveZeta(m_dn, flow, m_operatingPressure, corner, bore, re);
    // The bore has to be in values[6] before singleResistance runs, as that reads it from there.
    m_result.values[4] = zeta;
    m_result.values[5] = re;
    m_result.values[6] = bore;
    m_result.values[3] = singleResistance(input, zeta);
    // With a zeta the loss is already in values[3], and the table's loss would count twice.
    // Without one the table's loss remains.
    if (zeta > kValveTiny) m_result.values[1] = m_result.values[2] = 0.0;
  } else if (m_tecZeta > kValveTiny) {
    // A zeta given for the valve works on the section's dynamic pressure; the table's loss stays
    // in its place.
    m_result.values[4] = m_tecZeta;
    m_result.values[3] = m_tecZeta * input.dynamicPressure;
  } else if (m_meterValve && qn <= 16.0) {
    // A meter valve of a small meter is part of the meter's loss.
    m_result.values[1] = m_result.values[2] = 0.0;
  }
  giveConnections();
  return 99;
}

bool vxGasHahn::readXData(vxDbXDataFiler& filer) {
  if (!vxNetBauteil::readXData(filer) || !readGasXData(filer)) return false;
  if (filer.filerType() != Vexaro::ftBauteil) return readTail(filer);
  int32_t fixedDn = 0, corner = 0;
  double zeta = 0.0;
  if (!readValveRecord(filer, fixedDn, zeta) || !filer.readInt32(corner)) return false;
  m_corner = corner;
  setTecZeta(zeta);
  // The form must be known before the DN is turned into an index, so m_corner is set first: corner
  // and straight have separate tables, in which the same DN can have different positions. A DN of
  // 0 or less means the automatic choice.
  m_fixedEntry = fixedDn > 0 ? findTableIndex(fixedDn, isCorner()) : 0;
  return true;
}

bool vxGasHahn::writeBauteilXData(vxDbXDataFiler& filer) {
  if (!vxNetBauteil::writeBauteilXData(filer) || !writeGasXData(filer)) return false;
  if (filer.filerType() != Vexaro::ftBauteil) return writeTail(filer);
  // The order must stay that of readXData: DN, zeta, corner.
  return filer.writeInt32(getTableDn(m_fixedEntry, isCorner())) && filer.writeDouble(m_tecZeta) &&
         filer.writeInt32(m_corner);
}

CString vxGasHahn::getLabelElementKey() const { return GetGasLabelElementKey(L"VX_GS_VALVE"); }

bool vxGasHahn::listMaterialChoices(const CString& catalogue, CStringArray& keys, CStringArray& texts) {
  if (hasSpringValve()) return false;
  // The listing functions read the catalogue from the member, so it is exchanged for the duration
  // of the call and then put back; asking for choices does not change the valve's own catalogue.
  const CString kept = m_catalogue;
  m_catalogue = catalogue;
  const bool listed = m_meterValve ? listZaehlerHahnArticles(keys, texts) : listHahnArticles(keys, texts);
  m_catalogue = kept;
  return listed;
}

bool vxGasHahn::listHahnArticles(CStringArray& keys, CStringArray& texts) const {
  keys.RemoveAll();
  texts.RemoveAll();
  // Copied to locals so that the filter holds the values themselves and not a pointer to the
  // valve.
  const int corner = m_corner, appliance = m_applianceValve, dn = m_dn;
  const auto fits = [=](MATHANDLE table, MATHANDLE row) {
    int c = 0, a = 0, d = 0;
    // Columns 0 to 2 are form, appliance valve and DN. A row in which one of them cannot be read
    // does not fit.
    return GasArticleInt(table, row, 0, c) && GasArticleInt(table, row, 1, a) && GasArticleInt(table, row, 2, d) &&
           c == corner && a == appliance && d == dn;
  };
  return LookupGasArticles({this, m_catalogue, m_pipesOnly, L"Haehne"}, GasArticleRowFilter(fits), keys, texts);
}

namespace {

// The meter-valve rows of "GasZaehlerHaehne" with or without thermal shut-off.
bool ListMeterValveRows(const vxGasTabellenArmatur& valve, bool withTae, CStringArray& keys, CStringArray& texts) {
  // Emptied first, so that a valve without a meter leaves no entries of an earlier call.
  keys.RemoveAll();
  texts.RemoveAll();
  const auto* meter = dynamic_cast<const vxGasZaehler*>(GetMeterAtConnection(1, &valve));
  if (!meter) return false;
  const double qn = vxGasZaehler::getNominalFlow(meter->getChosenSize());
  const int sockets = meter->isOneSocket() ? 1 : 2, corner = valve.isCorner() ? 1 : 0;
  // Rows for a valve with and without a further shut-off valve on the meter's side are kept apart
  // by column 6.
  const int tap = FindClassOverTwoWayParts(&valve, 1, 2, RUNTIME_CLASS(vxGasHahn)) ? 1 : 0;
  const auto fits = [=](MATHANDLE table, MATHANDLE row) {
    double low = 0.0, high = 0.0, monitor = 0.0;
    int kind = 0, tae = 0, c = 0, t = 0;
    if (!GasArticleDouble(table, row, 0, low) || !GasArticleDouble(table, row, 1, high) ||
        !GasArticleInt(table, row, 2, kind) || !GasArticleInt(table, row, 3, tae) || !GasArticleInt(table, row, 5, c) ||
        !GasArticleInt(table, row, 6, t))
      return false;
    // Read outside the test above, so a row is not dropped for want of this column.
    GasArticleDouble(table, row, 4, monitor);
    // With thermal shut-off only column 3 counts. Without it, rows with a value above 0 in column
    // 4 are left out as well. The limits of the flow range belong to it: a row from 2.5 to 6 fits
    // a meter of 6.
    const bool taeRow = withTae ? tae == 1 : tae != 1 && !(monitor > 0.0);
    return taeRow && low <= qn && qn <= high && c == corner && kind == sockets && t == tap;
  };
  return LookupGasArticles({&valve, valve.getCatalogue(), valve.pipesOnly(), L"GasZaehlerHaehne"},
                           GasArticleRowFilter(fits), keys, texts);
}

}  // namespace

bool vxGasHahn::listZaehlerHahnArticles(CStringArray& keys, CStringArray& texts) const {
  return ListMeterValveRows(*this, false, keys, texts);
}

CString vxGasHahn::getStuecklistenText() const { return billHead(nullptr, true); }

CLabelInfoArmaturList& vxGasHahn::getLabelInfos() {
  static GasLabelTables tables(false, [](CLabelInfoArmaturList& list) {
    AddGasLabelTable(list, L"@Label-Element@Absperrhahn", RUNTIME_CLASS(vxGasHahn), GasValveLabelRows());
  });
  return tables.get();
}

// ---- the thermal shut-off device

GasValveEntry vxGasTAE::getTableEntry(int index, bool corner) {
  return FromTable(corner ? L"TAE_CORNER" : L"TAE_STRAIGHT", index);
}

// A fixed entry that does not come from the file; only its DN depends on the procedure. At half
// the reference flow, 1.1, it gives a loss of 25 times the relative density.
GasValveEntry vxGasTAE::getSocketEntry() { return {2.2, 100.0, GetGasProcedure() == kGasTrgi2018 ? 12 : 15}; }

void vxGasTAE::setDefaults() {
  resetValveValues();
  m_combined = 0;
  m_valveChoice = -1;
}

bool vxGasTAE::setBauteilTecData(const vxBauteilTecData& data) {
  vxNetBauteil::setBauteilTecData(data);
  setDefaults();
  ForEachTecExtension(data, [this](const CString& tag, const CString& value) {
    double zeta = 0.0;
    if (tag == L"#ZTA" && TakeTecNumber(value, zeta)) setTecZeta(zeta);
    if (tag == L"#ECK") TakeTecInteger(value, m_corner);
    if (tag == L"#GKH") TakeTecInteger(value, m_combined);
  });
  return true;
}

// Unlike the shut-off valve, this one has either a loss from zeta or one from the table. That is
// why chooseEntry is told not to enter a loss: it would remain beside the zeta loss.
int32_t vxGasTAE::calculate() {
  GasStepInput input;
  if (!beginStep(input)) return -1;
  const bool corner = isCorner();
  chooseEntry(input, false);
  double qn = 0.0;
  // A device alone never becomes a meter valve.
  if (isCombined())
    if (const vxGasZaehler* meter = meterBehind(qn)) {
      double qmax = 0.0;
      vxGasZaehler::getSizeData(meter->getChosenSize(), qn, qmax, m_dn);
      m_meterValve = true;
      m_entry = findTableIndex(m_dn, corner);
      // Choice 0 marks the combination with a meter valve; listTAEArticles turns it into kind 1.
      m_valveChoice = 0;
    }
  const GasValveEntry entry = getTableEntry(m_entry, corner);
  takeEntryDn(entry, input);
  if (m_tecZeta > kValveTiny) {
    m_result.values[4] = m_tecZeta;
    // Uses the device's own bore if its DN differs from the section's: DN 15 in a section of DN 20
    // is calculated with 0.015 m.
    m_result.values[3] = singleResistance(input, m_tecZeta);
  } else if (entry.vref > 0.0) {
    m_result.values[m_fixedEntry > 0 ? 1 : 2] = GetFlowCoefficientLoss(input.flow, entry, GetRelativeDensity());
  }
  giveConnections();
  return 99;
}

bool vxGasTAE::readXData(vxDbXDataFiler& filer) {
  if (!vxNetBauteil::readXData(filer) || !readGasXData(filer)) return false;
  if (filer.filerType() != Vexaro::ftBauteil) return readTail(filer);
  int32_t fixedDn = 0, corner = 0, combined = 0;
  double zeta = 0.0;
  // The record of the shut-off valve plus one more number; writeBauteilXData keeps the same order.
  if (!readValveRecord(filer, fixedDn, zeta) || !filer.readInt32(corner) || !filer.readInt32(combined)) return false;
  m_corner = corner;
  m_combined = combined;
  setTecZeta(zeta);
  m_fixedEntry = fixedDn > 0 ? findTableIndex(fixedDn, isCorner()) : 0;
  return true;
}

bool vxGasTAE::writeBauteilXData(vxDbXDataFiler& filer) {
  if (!vxNetBauteil::writeBauteilXData(filer) || !writeGasXData(filer)) return false;
  if (filer.filerType() != Vexaro::ftBauteil) return writeTail(filer);
  return filer.writeInt32(getTableDn(m_fixedEntry, isCorner())) && filer.writeDouble(m_tecZeta) &&
         filer.writeInt32(m_corner) && filer.writeInt32(m_combined);
}

bool vxGasTAE::fillLabelAttribute(vxAttribute& attribute) {
  if (!vxGasTabellenArmatur::fillLabelAttribute(attribute)) return false;
  // The letter after the DN tells the forms apart, E for corner and D for straight. It is added
  // after the common filling, since the value has to be there first.
  if (attribute.key == L"VX_GS_ELEMENT_DN") SetLabelValueSuffix(attribute, isCorner() ? L" E" : L" D");
  return true;
}

CString vxGasTAE::getLabelElementKey() const { return GetGasLabelElementKey(L"VX_GS_THERMALSHUTOFF"); }

bool vxGasTAE::listMaterialChoices(const CString& catalogue, CStringArray& keys, CStringArray& texts) {
  // As with the shut-off valve, the catalogue is exchanged only while the articles are listed.
  const CString kept = m_catalogue;
  m_catalogue = catalogue;
  const bool listed = m_meterValve ? listZaehlerHahnArticles(keys, texts) : listTAEArticles(keys, texts);
  m_catalogue = kept;
  return listed;
}

bool vxGasTAE::listTAEArticles(CStringArray& keys, CStringArray& texts) const {
  keys.RemoveAll();
  texts.RemoveAll();
  // Kind 0 is the device alone, 1 the combination with valve choice 0, 2 a combination with
  // another choice, including the default -1.
  const int kind = !isCombined() ? 0 : m_valveChoice == 0 ? 1 : 2;
  const int corner = m_corner, dn = m_dn;
  const auto fits = [=](MATHANDLE table, MATHANDLE row) {
    int c = 0, k = 0, d = 0;
    return GasArticleInt(table, row, 0, c) && GasArticleInt(table, row, 1, k) && GasArticleInt(table, row, 2, d) &&
           c == corner && k == kind && d == dn;
  };
  return LookupGasArticles({this, m_catalogue, m_pipesOnly, L"ThermischeAbsperrEinrichtung"}, GasArticleRowFilter(fits),
                           keys, texts);
}

bool vxGasTAE::listZaehlerHahnArticles(CStringArray& keys, CStringArray& texts) const {
  return ListMeterValveRows(*this, true, keys, texts);
}

CString vxGasTAE::getStuecklistenText() const { return billHead(L"mit TAE", true); }

CLabelInfoArmaturList& vxGasTAE::getLabelInfos() {
  static GasLabelTables tables(true, [](CLabelInfoArmaturList& list) {
    AddGasLabelTable(list, L"@Label-Element@Thermisch auslösende Absperreinrichtung (TAE)", RUNTIME_CLASS(vxGasTAE),
                     GasValveLabelRows());
  });
  return tables.get();
}

// ---- the gate valve

GasValveEntry vxGasSchieber::getTableEntry(int index, bool) { return FromTable(L"GATE_VALVE", index); }

void vxGasSchieber::setDefaults() { resetValveValues(); }

bool vxGasSchieber::setBauteilTecData(const vxBauteilTecData& data) {
  vxNetBauteil::setBauteilTecData(data);
  setDefaults();
  ForEachTecExtension(data, [this](const CString& tag, const CString& value) {
    double zeta = 0.0;
    if (tag == L"#ZTA" && TakeTecNumber(value, zeta)) setTecZeta(zeta);
  });
  return true;
}

// The automatic entry's loss is entered in values[2] straight away. The branches below then either
// clear it, leave it beside the zeta loss, or write it again from the entry.
int32_t vxGasSchieber::calculate() {
  GasStepInput input;
  if (!beginStep(input)) return -1;
  chooseEntry(input, true);
  const GasValveEntry entry = getTableEntry(m_entry);
  takeEntryDn(entry, input);
  if (GetGasProcedure() == kGasOevgw) {
    m_result.values[4] = GetOevgwGateValveZeta();
    // No bore has been entered for this step, so singleResistance derives one from the DN if that
    // differs from the section's.
    m_result.values[3] = singleResistance(input, GetOevgwGateValveZeta());
    m_result.values[1] = m_result.values[2] = 0.0;
  } else if (m_tecZeta > kValveTiny) {
    // The automatic entry's valve part stays beside the zeta loss.
    m_result.values[4] = m_tecZeta;
    m_result.values[3] = m_tecZeta * input.dynamicPressure;
  } else if (entry.vref > 0.0) {
    m_result.values[m_fixedEntry > 0 ? 1 : 2] = GetFlowCoefficientLoss(input.flow, entry, GetRelativeDensity());
  }
  // Done here directly and not through giveConnections, so m_pipesOnly is left as it is.
  GiveConnectionsDimension(*this, m_dn, m_connectionKind);
  for (int i = 0; i < getAnschlussCount(); ++i)
    if (vxNetAnschluss* a = getAnschluss(i)) a->generated = false;
  return 99;
}

// Only the component's own record and the connections carry data of this class. Article texts are
// neither read nor written, and reading and writing have to stay alike in this.
bool vxGasSchieber::readXData(vxDbXDataFiler& filer) {
  if (!vxNetBauteil::readXData(filer) || !readGasXData(filer)) return false;
  switch (filer.filerType()) {
    case Vexaro::ftBauteil: {
      int32_t fixedDn = 0;
      double zeta = 0.0;
      if (!readValveRecord(filer, fixedDn, zeta)) return false;
      setTecZeta(zeta);
      // The stored DN is turned back into an index of the current table; 0 or less leaves the
      // choice automatic.
      m_fixedEntry = fixedDn > 0 ? findTableIndex(fixedDn) : 0;
      return true;
    }
    case Vexaro::ftAnschluss: return readTail(filer);
    default: return true;
  }
}

bool vxGasSchieber::writeBauteilXData(vxDbXDataFiler& filer) {
  if (!vxNetBauteil::writeBauteilXData(filer) || !writeGasXData(filer)) return false;
  switch (filer.filerType()) {
    case Vexaro::ftBauteil: return filer.writeInt32(getTableDn(m_fixedEntry)) && filer.writeDouble(m_tecZeta);
    case Vexaro::ftAnschluss: return writeTail(filer);
    default: return true;
  }
}

CString vxGasSchieber::getLabelElementKey() const { return GetGasLabelElementKey(L"VX_GS_VALVE_GATE"); }

CString vxGasSchieber::getStuecklistenText() const { return billHead(nullptr, false); }

CLabelInfoArmaturList& vxGasSchieber::getLabelInfos() {
  static GasLabelTables tables(false, [](CLabelInfoArmaturList& list) {
    AddGasLabelTable(list, L"@Label-Element@Absperrschieber", RUNTIME_CLASS(vxGasSchieber), GasValveLabelRows());
  });
  return tables.get();
}

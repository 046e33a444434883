// The tee and the cross tee: their zetas by flow situation, their own losses under ÖVGW, the
// tee's meter manifold.
#include <corebase/vxAttribute.h>
#include <matdb/MatCatalogueScope.h>
#include <matdb/matdb.h>
#include <netframework/ModuleTranslate.h>
#include <netframework/vxDbXDataFiler.h>
#include <netframework/vxReportUtil.h>
#include <PipeTab/DimTab.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "gaspipe/GasNetUtils.h"
#include "gaspipe/GasTexts.h"
#include "netmodel/vxGasBauteile.h"
#include "netmodel/vxGasNetContainer.h"
#include "netmodel/vxNetAnlage.h"
#include "gaspipe/GasReportLevels.h"

// Supplies the runtime class data behind RUNTIME_CLASS and IsKindOf, on which the label tables and
// the material determination depend, and lets the framework create a tee by its class.
IMPLEMENT_DYNCREATE(vxGasAbzweig, vxNetAbzweig)
IMPLEMENT_DYNCREATE(vxGasDoppelabzweig, vxNetDoppelabzweig)

namespace {

// A flow at or below this counts as none, which keeps the flow ratio from being divided by zero.
constexpr double kTeeTiny = 1e-10;

vxGasTeilstrecke* SectionOf(const vxNetBauteil* component) {
  return component ? dynamic_cast<vxGasTeilstrecke*>(component->getOwnerTeilstrecke()) : nullptr;
}

// Returns null past the last connection, so a distributor tee with two connections can be asked
// for its third.
vxNetAnschluss* ConnectionAt(const vxNetBauteil& part, int index) {
  return index < part.getAnschlussCount() ? part.getAnschluss(index) : nullptr;
}

// Adds the zeta to the section that owns the component joined at the connection.
void AddZetaAt(const vxNetBauteil& part, int index, double zeta) {
  const vxNetAnschluss* a = ConnectionAt(part, index);
  // An open connection, or a neighbour outside any gas section, takes no zeta; the value is
  // dropped silently.
  if (vxGasTeilstrecke* s = a ? SectionOf(a->connected) : nullptr) s->addExtraZeta(zeta);
}

int ZetaTableIndexOf(vxNetBauteilGasExt& ext) {
  const DimTabClass* table = ext.getPipeTable();
  return table ? GetZetaTableIndex(table->m_sRefTab1) : 0;
}

// Brings the array to the given size and resets each entry. Connections that the calculation skips
// therefore read as zero loss and not as the result of an earlier step.
void SizeBranchEntries(CArray<GasBranchEntry, const GasBranchEntry&>& entries, int count) {
  if (entries.GetSize() != count) entries.RemoveAll();
  entries.SetSize(count);
  for (INT_PTR i = 0; i < entries.GetSize(); ++i) entries[i] = GasBranchEntry();
}

// The reduction part toward the joined section (loss with the larger dynamic pressure, zeta).
GasBranchEntry ReductionToward(int tableIndex, const vxGasTeilstrecke& own, const vxGasTeilstrecke& joined, double pe) {
  const double d = own.getInnerDiameter(), di = joined.getInnerDiameter();
  // The diameters are sorted, so widening and narrowing use the same reducer value: 20 to 25 is
  // looked up like 25 to 20. The larger velocity goes into the lookup, and the larger dynamic
  // pressure turns the zeta into a loss.
  const double zr = GetReducerZeta(tableIndex, std::max(d, di), std::min(d, di),
                                   std::max(own.getVelocity(), joined.getVelocity()), pe);
  return {zr * std::max(own.getDynamicPressure(), joined.getDynamicPressure()), zr};
}

// The loss of the entry whose connection leads to the section.
bool BranchLossToward(const vxNetBauteil& part, const CArray<GasBranchEntry, const GasBranchEntry&>& entries,
                      const vxGasTeilstrecke& toward, double& pascal) {
  pascal = 0.0;
  // Bounded by both counts, because the entries keep their size from the last calculation while
  // the connections may have changed.
  for (int i = 0; i < part.getAnschlussCount() && i < entries.GetSize(); ++i) {
    const vxNetAnschluss* a = part.getAnschluss(i);
    // Sections are compared by identity. If two connections lead to the same section, the first
    // one decides.
    if (a && SectionOf(a->connected) == &toward) {
      pascal = entries[i].loss;
      return true;
    }
  }
  return false;
}

// Pipes at every side give their dimension to the connection; anything else is reported.
void TakePipeDimensions(vxNetBauteil& part) {
  bool misplaced = false;
  for (int i = 0; i < part.getAnschlussCount(); ++i) {
    vxNetAnschluss* a = part.getAnschluss(i);
    // An open side is left alone and is not reported; only a joined part that is no pipe counts as
    // misplaced.
    if (!a || !a->connected) continue;
    if (!a->connected->isRohr()) {
      misplaced = true;
      continue;
    }
    // The pipe's connection 0 is read whichever end touches the tee.
    const vxNetAnschluss* p = a->connected->getAnschluss(0);
    if (!p) continue;
    a->text = p->text;
    a->nominalSize = p->nominalSize;
    a->size1 = p->size1;
    a->size2 = p->size2;
  }
  vxGasNetContainer* c = GetGasNetContainer();
  // Reported after the loop, so a part with several wrong neighbours gives a single message.
  if (misplaced && c && c->getReports())
    ReportTo(c->getReports(), kReportWarning, kGasLevelDesignCheck,
             ModuleTranslate(L"Unzulässige Bauteilanordnung Abzweig"),
             ModuleTranslate(L"Der Abzweig muss an jeder Seite an ein Stück Rohr angeschlossen "
                             L"sein.\nEs kann sonst zu Fehlern bei der Materialermittlung kommen."),
             {.installation = c->getCurrentAnlage(), .component = &part});
}

// The nominal supply pressure less the section's residual pressure toward its second following
// section.
double TeeLabelLoss(const vxNetBauteil& part) {
  const double supply = GetNominalSupplyPressure();
  const vxGasTeilstrecke* s = SectionOf(&part);
  if (!s) return supply;
  // Index 1 is the second following section, so at least two must exist. Otherwise null is passed
  // for the residual pressure.
  const vxGasTeilstrecke* next = s->getFollowingCount() > 1 ? s->getFollowing(1) : nullptr;
  return supply - s->getResidualPressure(next, 0);
}

// The tee's and the cross's label values: number, name (also by its short code, when there is
// one), the loss from the supply pressure and the stored zetas (2 decimals).
bool FillTeeLabel(vxNetBauteil& part, vxAttribute& attribute, const wchar_t* nameCode, const wchar_t* const* keys,
                  const double* zetas, int count) {
  const CString& key = attribute.key;
  if (key == L"VX_GS_ELEMENT_NUMBER" || key == L"NUM") {
    // The zeta keys are searched last, and a key that matches nothing returns false with the
    // attribute unchanged. The cross passes a short code for the name; the tee passes null and so
    // does not answer that code.
    attribute.setInt(part.getNumber());
  } else if (key == L"VX_GS_ELEMENT_NAME" || (nameCode && key == nameCode)) {
    attribute.setText(part.getDisplayName());
  } else if (key == L"VX_GS_PRESSURE_DIFFERENCE_TOTAL") {
    attribute.setDouble(TeeLabelLoss(part), 19001, 2);
  } else {
    for (int i = 0; i < count; ++i)
      if (key == keys[i]) {
        attribute.setDouble(zetas[i], 22003, 2);
        return true;
      }
    return false;
  }
  return true;
}

// Label keys of the zetas in the order of the class's values.
constexpr const wchar_t* kTeeZetaKeys[] = {L"VX_GS_ZETA_DISJUNCT_TRANSIT",     L"VX_GS_ZETA_DISJUNCT_BRANCH",
                                           L"VX_GS_ZETA_DISJUNCT_COUNTERFLOW", L"VX_GS_ZETA_CONJUNCT_TRANSIT",
                                           L"VX_GS_ZETA_CONJUNCT_BRANCH",      L"VX_GS_ZETA_CONJUNCT_COUNTERFLOW"};
// Must stay in the order of the label keys above: TakeZetaTags and FillTeeLabel both use the
// position as the index into the same zeta array.
constexpr const wchar_t* kTeeZetaTags[] = {L"#TDT", L"#TAT", L"#TGT", L"#TDV", L"#TAV", L"#TGV"};
// The cross has no counterflow values, so its four positions differ from the tee's six and the two
// key lists cannot be exchanged.
constexpr const wchar_t* kCrossZetaKeys[] = {L"VX_GS_ZETA_DISJUNCT_TRANSIT", L"VX_GS_ZETA_DISJUNCT_BRANCH",
                                             L"VX_GS_ZETA_CONJUNCT_TRANSIT", L"VX_GS_ZETA_CONJUNCT_BRANCH"};
constexpr const wchar_t* kCrossZetaTags[] = {L"#TDT", L"#TAT", L"#TDV", L"#TAV"};

// Zeta tags of the technical data: decimal numbers; letters, negative or not finite values keep
// the default.
void TakeZetaTags(const vxBauteilTecData& data, const wchar_t* const* tags, double* zetas, int count) {
  // Changes only the zetas whose tag is present with a usable number, so the defaults must be set
  // beforehand. If a tag occurs twice, the last usable value stays.
  ForEachTecExtension(data, [&](const CString& tag, const CString& value) {
    for (int i = 0; i < count; ++i) {
      double z = 0.0;
      if (tag == tags[i] && TakeTecNumber(value, z) && std::isfinite(z) && z >= 0.0) zetas[i] = z;
    }
  });
}

bool ReadZetas(vxDbXDataFiler& filer, double* zetas, int count) {
  // Values go to a buffer first, so a read that fails halfway leaves the caller's zetas as they
  // were. The buffer limits count to 6.
  double read[6] = {};
  for (int i = 0; i < count; ++i)
    if (!filer.readDouble(read[i])) return false;
  // A stored value that is negative or not finite becomes 0 instead of making the read fail.
  for (int i = 0; i < count; ++i) zetas[i] = std::isfinite(read[i]) && read[i] >= 0.0 ? read[i] : 0.0;
  return true;
}

// Writes in array order, which is the order ReadZetas expects.
bool WriteZetas(vxDbXDataFiler& filer, const double* zetas, int count) {
  for (int i = 0; i < count; ++i)
    if (!filer.writeDouble(zetas[i])) return false;
  return true;
}

bool ReadZetaParameters(vxNetBauteil& part, const wchar_t* const* keys, double* zetas, int count) {
  bool taken = false;
  // The read stands to the left of the or on purpose: turned round, the first parameter found
  // would keep the rest from being read.
  for (int i = 0; i < count; ++i) taken = ReadGasParameter(part, keys[i], 22003, zetas[i]) || taken;
  return taken;
}

// The cross has no counterflow zetas, so its table omits those two rows; the other rows are the
// same in both.
void AddTeeLabelTable(CLabelInfoArmaturList& list, const wchar_t* caption, CRuntimeClass* cls, bool counterflow) {
  std::initializer_list<GasLabelRow> tee = {
      {true, 0, L"VX_GS_ELEMENT_NAME", L"@Label@Name"},
      {true, 36, L"VX_GS_ELEMENT_NUMBER", L"@Label@Nummer"},
      {false, 15, L"VX_GS_ZETA_DISJUNCT_TRANSIT", L"@Label@Zeta (Trennung, Durchgang)"},
      {false, 16, L"VX_GS_ZETA_DISJUNCT_BRANCH", L"@Label@Zeta (Trennung, Abzweig)"},
      {false, 17, L"VX_GS_ZETA_CONJUNCT_TRANSIT", L"@Label@Zeta (Vereinigung, Durchgang)"},
      {false, 18, L"VX_GS_ZETA_CONJUNCT_BRANCH", L"@Label@Zeta (Vereinigung, Abzweig)"},
      {false, 19, L"VX_GS_ZETA_DISJUNCT_COUNTERFLOW", L"@Label@Zeta (Gegenstrom, Trennung)"},
      {false, 20, L"VX_GS_ZETA_CONJUNCT_COUNTERFLOW", L"@Label@Zeta (Gegenstrom, Vereinigung)"},
      {false, 5, L"VX_GS_PRESSURE_DIFFERENCE_TOTAL", L"@Label@Druckverlust"}};
  std::initializer_list<GasLabelRow> cross = {
      {true, 0, L"VX_GS_ELEMENT_NAME", L"@Label@Name"},
      {true, 36, L"VX_GS_ELEMENT_NUMBER", L"@Label@Nummer"},
      {false, 15, L"VX_GS_ZETA_DISJUNCT_TRANSIT", L"@Label@Zeta (Trennung, Durchgang)"},
      {false, 16, L"VX_GS_ZETA_DISJUNCT_BRANCH", L"@Label@Zeta (Trennung, Abzweig)"},
      {false, 17, L"VX_GS_ZETA_CONJUNCT_TRANSIT", L"@Label@Zeta (Vereinigung, Durchgang)"},
      {false, 18, L"VX_GS_ZETA_CONJUNCT_BRANCH", L"@Label@Zeta (Vereinigung, Abzweig)"},
      {false, 5, L"VX_GS_PRESSURE_DIFFERENCE_TOTAL", L"@Label@Druckverlust"}};
  AddGasLabelTable(list, caption, cls, counterflow ? tee : cross);
}

}  // namespace

// ---- tee

void vxGasAbzweig::setDefaults() {
  m_result.clear();
  // -1 means that no flow pattern has been recognised; distributeZeta sets 0 to 3.
  m_situation = -1;
  m_operatingPressure = 0.0;
  for (double& z : m_zeta) z = 0.0;
  m_dn = 0;
  m_firstFlag = 1;
  m_shortTeeInChain = 0;
  m_distributor = 0;
  // 1 stands for a meter with one socket, 0 for one with two. calculate replaces it once it finds
  // the meter.
  m_meterKind = 1;
  m_chainEnd = 0;
  m_meterDn = m_manifoldMeterDn = m_manifoldBarDn = 0;
  m_places = 0;
  m_branch.RemoveAll();
}

bool vxGasAbzweig::setBauteilTecData(const vxBauteilTecData& data) {
  vxNetAbzweig::setBauteilTecData(data);
  // Defaults are set after the base class has taken the data and before the tags are read; in the
  // reverse order they would wipe the zetas just taken.
  setDefaults();
  TakeZetaTags(data, kTeeZetaTags, m_zeta, 6);
  ForEachTecExtension(data, [this](const CString& tag, const CString& value) {
    if (tag == L"#VTB") TakeTecInteger(value, m_distributor);
  });
  return true;
}

// A distributor tee is complete with two connections, as at the end of a bar, and a normal tee
// needs three. With one connected the distributor lacks 1 and the normal tee lacks 2.
int vxGasAbzweig::getMissingConnections(int connected) const {
  if (m_distributor) return connected >= 2 ? 0 : 2 - connected;
  return 3 - connected;
}

// Classifies the tee by its flow directions, 0 in and 1 out, with connection 1 as the branch.
// Splitting and joining zetas go to the neighbouring sections, counterflow zetas stay with the tee
// as its own. The section values are added up, so a second run without clearing them would count
// them twice.
void vxGasAbzweig::distributeZeta() {
  m_situation = -1;
  m_ownZeta = 0.0;
  const vxNetAnschluss* c0 = ConnectionAt(*this, 0);
  const vxNetAnschluss* c1 = ConnectionAt(*this, 1);
  const vxNetAnschluss* c2 = ConnectionAt(*this, 2);
  if (!c0 || !c1 || (!m_distributor && !c2)) return;
  const int d0 = c0->flowDirection, d1 = c1->flowDirection, d2 = c2 ? c2->flowDirection : -1;
  if (d1 == 1) {
    // Flow enters at 0 and leaves at 1 and 2: the branch section gets the branch zeta, the one at
    // 2 the through zeta. The next case is the same with the run reversed.
    if (c2 && d0 == 0 && d2 == 1) {
      m_situation = 0;
      AddZetaAt(*this, 1, m_zeta[kTAT]);
      AddZetaAt(*this, 2, m_zeta[kTDT]);
      return;
    }
    if (c2 && d0 == 1 && d2 == 0) {
      m_situation = 0;
      AddZetaAt(*this, 1, m_zeta[kTAT]);
      AddZetaAt(*this, 0, m_zeta[kTDT]);
      return;
    }
    // Both ends of the run flow in and the branch carries all of it away. The zeta belongs to
    // neither incoming section alone and is kept for calculate.
    if (c2 && d0 == 0 && d2 == 0) {
      m_situation = 3;
      m_ownZeta = m_zeta[kTGV];
      return;
    }
    // Reached by a distributor tee without a third connection. There is no through path, so just
    // the branch zeta is given out.
    if (d0 == 0) {
      m_situation = 0;
      AddZetaAt(*this, 1, m_zeta[kTAT]);
    }
  } else if (d1 == 0 && c2) {
    // The branch flows in and joins the run: its section takes the branch zeta, and the outgoing
    // end of the run takes the through zeta.
    if (d0 == 0 && d2 == 1) {
      m_situation = 2;
      AddZetaAt(*this, 1, m_zeta[kTAV]);
      AddZetaAt(*this, 2, m_zeta[kTDV]);
    } else if (d0 == 1 && d2 == 0) {
      m_situation = 2;
      AddZetaAt(*this, 1, m_zeta[kTAV]);
      AddZetaAt(*this, 0, m_zeta[kTDV]);
    } else if (d0 == 1 && d2 == 1) {
      // The branch feeds both ends of the run, so the zeta is again the tee's own.
      m_situation = 1;
      m_ownZeta = m_zeta[kTGT];
    }
  }
}

// Fills one entry per connection with the loss toward the section joined there. It reads the
// situation, so distributeZeta must have run for the current flow directions.
void vxGasAbzweig::calculateBranchLosses() {
  const vxGasTeilstrecke* own = SectionOf(this);
  if (!own) return;
  const double d = own->getInnerDiameter(), w = own->getVelocity(), pe = own->getOperatingPressure(0);
  const double ownFlow = own->getFlowRate();
  const int index = ZetaTableIndexOf(*this);
  SizeBranchEntries(m_branch, getAnschlussCount());
  for (int i = 0; i < getAnschlussCount(); ++i) {
    const vxNetAnschluss* a = getAnschluss(i);
    const vxGasTeilstrecke* joined = a ? SectionOf(a->connected) : nullptr;
    // Inflow connections keep their zero entry; losses are stated only toward sections that the
    // gas flows into.
    if (!a || a->flowDirection == 0 || !joined) continue;
    // The joined section's share of the tee's own flow. With 10 in the tee's section, 4 in the
    // joined one and a velocity of 5, f is 0.4, wb is 2 and wp is 3.
    const double f = ownFlow > kTeeTiny ? joined->getFlowRate() / ownFlow : 0.0;
    const double wb = f * w, wp = (1.0 - f) * w;
    double zt = 0.0;
    bool teePart = false;
    // When the branch feeds both ends of the run, each end is treated as a branch. In a plain
    // split only connection 1 is, and the other outflow uses the through value.
    if (m_situation == 1 && (i == 0 || i == 2)) {
      zt = GetTeeBranchZeta(index, d, w, wb, wp, pe);
      teePart = true;
    } else if (m_situation == 0) {
      zt = i == 1 ? GetTeeBranchZeta(index, d, w, wb, wp, pe) : GetTeeThroughZeta(index, d, w, wp, pe);
      teePart = true;
    }
    // In the joining situations and in an unrecognised one the entry stays zero, without even the
    // reduction part.
    if (!teePart) continue;
    const GasBranchEntry r = ReductionToward(index, *own, *joined, pe);
    // The tee's zeta is applied to the dynamic pressure of its own section, while the reduction
    // part already carries its loss with the larger pressure of the two.
    m_branch[i] = {r.loss + zt * own->getDynamicPressure(), r.zeta + zt};
  }
}

// This form cannot tell a section that is not joined from a loss of zero. Use the one with the
// output value where that matters.
double vxGasAbzweig::getBranchLoss(const vxGasTeilstrecke& toward) const {
  double loss = 0.0;
  BranchLossToward(*this, m_branch, toward, loss);
  return loss;
}

bool vxGasAbzweig::getBranchLoss(const vxGasTeilstrecke& toward, double& pascal) const {
  return BranchLossToward(*this, m_branch, toward, pascal);
}

void vxGasAbzweig::setConnectionDimensions(vxGasAbzweig& tee, int meterDn, int barDn) {
  for (int i = 0; i < tee.getAnschlussCount(); ++i) {
    vxNetAnschluss* a = tee.getAnschluss(i);
    if (!a) continue;
    // Connection 1 leads to the meter, the others belong to the bar.
    const int dn = i == 1 ? meterDn : barDn;
    a->nominalSize = dn;
    a->text = FormatAnschlussText(dn, -1);
    // The DN is in millimetres and the sizes in metres: DN 25 becomes 0.025.
    a->size1 = a->size2 = dn * 0.001;
  }
}

// Lists the other distributor tees of the same bar, without this tee, and finds the largest
// diameters among them. The search starts from this tee's own diameters and meter kind, so those
// must be current.
void vxGasAbzweig::collectManifoldChain(CArray<vxGasAbzweig*, vxGasAbzweig*>& chain, int& barDn, int& meterDn) {
  chain.RemoveAll();
  meterDn = m_meterDn;
  barDn = m_dn;
  m_shortTeeInChain = 0;
  std::set<const vxNetBauteil*> seen{this};
  // Walks from this tee in one direction and then in the other. Both walks share the set of
  // visited tees, so none is listed twice.
  for (bool outgoing : {false, true}) {
    vxNetBauteil* at = this;
    while (vxNetBauteil* next = GetDistributorTeeAt(at, outgoing)) {
      if (!seen.insert(next).second) break;  // a ring of tees ends the walk
      at = next;
      auto* tee = dynamic_cast<vxGasAbzweig*>(next);
      // A tee for another kind of meter is not counted, but the walk goes on beyond it.
      if (!tee || tee->m_meterKind != m_meterKind) continue;
      chain.Add(tee);
      meterDn = std::max(meterDn, tee->m_meterDn);
      barDn = std::max(barDn, tee->m_dn);
      if (tee->getAnschlussCount() < 3) m_shortTeeInChain = 1;
    }
  }
  meterDn = std::max(meterDn, 25);
  // Neither diameter falls below 25, and the bar is never smaller than the meter connection. Found
  // values of 20 for the meter and 15 for the bar both become 25; 40 and 32 become 40 and 40.
  barDn = std::max({barDn, 25, meterDn});
}

// Takes the section's values, then determines either losses per branch or a single loss of the
// tee, and last the connection dimensions. Returns -1 without input; the old result is cleared by
// then.
int32_t vxGasAbzweig::calculate() {
  m_result.clear();
  GasStepInput input;
  if (!TakeGasStepInput(*this, 0, input)) return -1;
  m_dn = input.dn;
  m_operatingPressure = input.operatingPressure;
  if (GetGasProcedure() == kGasOevgw) {
    calculateBranchLosses();
  } else {
    // Outside the ÖVGW procedure only a counterflow tee has a zeta of its own. In the other
    // situations it is 0 here, because the sections already hold the values.
    m_result.zeta = m_ownZeta;
    m_result.singleResistance = m_ownZeta * input.dynamicPressure;
  }
  if (m_distributor) {
    // A distributor tee with just two connections closes the bar.
    m_chainEnd = getAnschlussCount() == 2 ? 1 : 0;
    const auto* meter = dynamic_cast<const vxGasZaehler*>(FindMeterBehindTee(this));
    if (!meter) return 99;  // no meter: the manifold values stay
    m_meterKind = meter->isOneSocket() ? 1 : 0;
    double qn = 0.0, qmax = 0.0;
    // Must come before the chain is collected, since the chain search starts with this meter
    // diameter and compares the meter kind set above.
    vxGasZaehler::getSizeData(meter->getChosenSize(), qn, qmax, m_meterDn);
    CArray<vxGasAbzweig*, vxGasAbzweig*> chain;
    collectManifoldChain(chain, m_manifoldBarDn, m_manifoldMeterDn);
    // The chain leaves out this tee, hence the added one.
    m_places = int(chain.GetSize()) + 1;
    setConnectionDimensions(*this, m_manifoldMeterDn, m_manifoldBarDn);
    // All tees of the bar get the same dimensions, so that the manifold appears as one piece
    // whichever tee was calculated last.
    for (INT_PTR i = 0; i < chain.GetSize(); ++i)
      setConnectionDimensions(*chain[i], m_manifoldMeterDn, m_manifoldBarDn);
    return 99;
  }
  TakePipeDimensions(*this);
  return 99;
}

// Says how many manifold articles of one catalogue row cover the bar, or 0 if the row does not
// suit. ER rows belong to meters with one socket, ZR rows to those with two.
int vxGasAbzweig::manifoldArticleCount(const CString& kind, int meterDn, int barDn, int places) const {
  if (kind != (m_meterKind ? L"ER" : L"ZR")) return 0;
  // The meter diameter has to match exactly, while the bar may be larger than needed.
  if (meterDn != m_manifoldMeterDn || barDn < m_manifoldBarDn || m_places < 1) return 0;
  // Articles with three places are used only if they fill up exactly, and for up to 18 places: 9
  // places take 3 articles, 7 places take none.
  if (kind == L"ER" && places == 3) return m_places % 3 == 0 && m_places <= 18 ? m_places / 3 : 0;
  // Articles with two places are rounded up, so 5 places take 3 articles and one place stays free.
  if (kind == L"ER" && places == 2) return std::max(1, (m_places + 1) / 2);
  if (kind == L"ZR" && places == 1) return m_places;
  return 0;
}

bool vxGasAbzweig::chooseManifoldArticle(int& count, CString& article) const {
  const DimTabClass* pipes = getPipeTable();
  if (!pipes || !pipes->m_hNode) return false;
  MatCatalogueScope scope(pipes->m_hNode);
  MATHANDLE table = 0;
  if (matdbFindNode(0, L"Gas.Verteiler", table) != MATDB_OK || !table) return false;
  MATHANDLE row = 0;
  // The first suitable row is taken, so the order of the table decides between several that fit.
  for (int rc = matdbGetFirstRow(table, row); rc == MATDB_OK && row; rc = matdbGetNextRow(table, row, row)) {
    CString kind;
    int32_t barDn = 0, meterDn = 0, places = 0;
    // A row with an unreadable cell is passed over and does not end the search.
    if (matdbReadCellText(kind, table, row, 0, 3) != MATDB_OK ||
        matdbReadCellInt(barDn, table, row, 0, 0) != MATDB_OK ||
        matdbReadCellInt(meterDn, table, row, 0, 1) != MATDB_OK ||
        matdbReadCellInt(places, table, row, 0, 2) != MATDB_OK)
      continue;
    const int n = manifoldArticleCount(kind, meterDn, barDn, places);
    if (n < 1) continue;
    CString name;
    if (matdbGetKeyText(row, name) != MATDB_OK) continue;
    // The outputs are written only for a complete hit; on false the caller's values are unchanged.
    count = n;
    article = name;
    return true;
  }
  return false;
}

bool vxGasAbzweig::getPressureLossResult(double* buffer) const { return CopyGasLossResult(m_result, buffer); }

bool vxGasAbzweig::readXData(vxDbXDataFiler& filer) {
  if (!vxNetAbzweig::readXData(filer) || !readGasXData(filer)) return false;
  if (filer.filerType() != Vexaro::ftBauteil) return true;
  // Read into locals first, so a failed read does not leave the tee with new zetas and an old
  // distributor flag.
  double zetas[6] = {};
  int32_t distributor = 0;
  if (!ReadZetas(filer, zetas, 6) || !filer.readInt32(distributor)) return false;
  std::copy(zetas, zetas + 6, m_zeta);
  m_distributor = distributor;
  return true;
}

bool vxGasAbzweig::writeBauteilXData(vxDbXDataFiler& filer) {
  if (!vxNetAbzweig::writeBauteilXData(filer) || !writeGasXData(filer)) return false;
  if (filer.filerType() != Vexaro::ftBauteil) return true;
  // The order, zetas and then the distributor flag, must match readXData, because the values carry
  // no names.
  return WriteZetas(filer, m_zeta, 6) && filer.writeInt32(m_distributor);
}

bool vxGasAbzweig::fillLabelAttribute(vxAttribute& attribute) {
  return FillTeeLabel(*this, attribute, nullptr, kTeeZetaKeys, m_zeta, 6);
}

CString vxGasAbzweig::getLabelElementKey() const { return GetGasLabelElementKey(L"VX_GS_FITTING_TEE"); }

bool vxGasAbzweig::readParameterValues() { return ReadZetaParameters(*this, kTeeZetaKeys, m_zeta, 6); }

CString vxGasAbzweig::getDescription() const {
  CStringArray lines;
  if (m_distributor) {
    CString line;
    // The number of places comes from calculate; before the first calculation with a meter the
    // text shows 0.
    line.Format(ModuleTranslate(m_meterKind ? L"für %d Einstutzenzähler" : L"für %d Zweistutzenzähler"), m_places);
    lines.Add(line);
  }
  return BuildGasDescription(getDisplayName(), lines, getPassivschutz(), m_operatingPressure,
                             GetConnectionArticlesText(this));
}

// The tables are static, so all tees share one set, and a change made through the returned list
// shows for each of them.
CLabelInfoArmaturList& vxGasAbzweig::getLabelInfos() {
  static GasLabelTables tables(true, [](CLabelInfoArmaturList& list) {
    AddTeeLabelTable(list, L"@Label-Element@Fitting: T-Stück", RUNTIME_CLASS(vxGasAbzweig), true);
  });
  return tables.get();
}

// ---- cross tee

void vxGasDoppelabzweig::setDefaults() {
  m_result.clear();
  m_ownZeta = 0.0;
  m_operatingPressure = 0.0;
  m_dn = 0.0;
  for (double& z : m_zeta) z = 0.0;
}

bool vxGasDoppelabzweig::setBauteilTecData(const vxBauteilTecData& data) {
  vxNetDoppelabzweig::setBauteilTecData(data);
  // As in the tee, the defaults come before the tags, so that data without zeta tags leaves zeros
  // and not old values.
  setDefaults();
  TakeZetaTags(data, kCrossZetaTags, m_zeta, 4);
  return true;
}

// Recognises just two patterns, one inflow with three outflows and the reverse. With two in and
// two out the situation stays -1 and no section gets a zeta.
void vxGasDoppelabzweig::distributeZeta() {
  m_situation = -1;
  m_ownZeta = 0.0;
  int in = 0, out = 0, firstIn = -1, firstOut = -1;
  for (int i = 0; i < 4; ++i) {
    const vxNetAnschluss* a = ConnectionAt(*this, i);
    // All four connections must exist before any zeta is given out, so an incomplete cross changes
    // no section.
    if (!a) return;
    // The counter is raised for each inflow, but only the first one is remembered; in the
    // one-inflow case that is the inlet itself.
    if (a->flowDirection == 0 && in++ == 0) firstIn = i;
    if (a->flowDirection == 1 && out++ == 0) firstOut = i;
  }
  if (in == 1 && out == 3) {
    m_situation = 0;
    // The connections are numbered around the cross, so the neighbours of the inlet are branches
    // and the one opposite is the passage. With the inlet at 3, the branches are 0 and 2 and the
    // passage is 1.
    AddZetaAt(*this, (firstIn + 1) % 4, m_zeta[kTAT]);
    AddZetaAt(*this, (firstIn + 3) % 4, m_zeta[kTAT]);
    AddZetaAt(*this, (firstIn + 2) % 4, m_zeta[kTDT]);
  } else if (out == 1 && in == 3) {
    m_situation = 1;
    // The mirrored case, counted from the single outlet: both side inflows get the joining branch
    // zeta, the opposite inflow the joining through zeta.
    AddZetaAt(*this, (firstOut + 1) % 4, m_zeta[kTAV]);
    AddZetaAt(*this, (firstOut + 3) % 4, m_zeta[kTAV]);
    AddZetaAt(*this, (firstOut + 2) % 4, m_zeta[kTDV]);
  }
}

void vxGasDoppelabzweig::calculateBranchLosses() {
  const vxGasTeilstrecke* own = SectionOf(this);
  if (!own) return;
  // Taken from the member, so calculate has to store the operating pressure before it calls this
  // method.
  const double pe = m_operatingPressure;
  const int index = ZetaTableIndexOf(*this);
  SizeBranchEntries(m_branch, getAnschlussCount());
  int k = -1;
  for (int i = 0; i < getAnschlussCount() && k < 0; ++i)
    if (getAnschluss(i) && getAnschluss(i)->flowDirection == 0) k = i;
  // Adding 6 modulo 4 is the same as adding 2, the opposite side: an inlet at 1 gives 7 % 4 = 3.
  const int o = (k + 6) % 4;
  for (int i = 0; i < getAnschlussCount(); ++i) {
    const vxNetAnschluss* a = getAnschluss(i);
    const vxGasTeilstrecke* joined = a ? SectionOf(a->connected) : nullptr;
    if (!joined) continue;
    // Unlike the tee, the cross uses fixed values for passage and branch that do not depend on the
    // flow shares. The inlet has no such zeta, but still gets its reduction part.
    const double zt = i == k ? 0.0 : i == o ? GetOevgwTeeZetaPassage() : GetOevgwTeeZetaBranch();
    const GasBranchEntry r = ReductionToward(index, *own, *joined, pe);
    m_branch[i] = {zt * own->getDynamicPressure() + r.loss, zt + r.zeta};
  }
}

double vxGasDoppelabzweig::getBranchLoss(const vxGasTeilstrecke& toward) const {
  double loss = 0.0;
  BranchLossToward(*this, m_branch, toward, loss);
  return loss;
}

bool vxGasDoppelabzweig::getBranchLoss(const vxGasTeilstrecke& toward, double& pascal) const {
  return BranchLossToward(*this, m_branch, toward, pascal);
}

int32_t vxGasDoppelabzweig::calculate() {
  m_result.clear();
  GasStepInput input;
  if (!TakeGasStepInput(*this, 0, input)) return -1;
  m_dn = input.dn;
  m_operatingPressure = input.operatingPressure;
  if (GetGasProcedure() == kGasOevgw) {
    calculateBranchLosses();
  } else {
    // distributeZeta leaves the cross's own zeta at 0 in all patterns, so outside the ÖVGW
    // procedure its losses lie in the neighbouring sections.
    m_result.zeta = m_ownZeta;
    m_result.singleResistance = m_ownZeta * input.dynamicPressure;
  }
  TakePipeDimensions(*this);
  return 99;
}

bool vxGasDoppelabzweig::getPressureLossResult(double* buffer) const { return CopyGasLossResult(m_result, buffer); }

bool vxGasDoppelabzweig::readXData(vxDbXDataFiler& filer) {
  if (!vxNetDoppelabzweig::readXData(filer) || !readGasXData(filer)) return false;
  // Reading straight into the member is possible because ReadZetas stores nothing until all four
  // values have been read.
  return filer.filerType() != Vexaro::ftBauteil || ReadZetas(filer, m_zeta, 4);
}

bool vxGasDoppelabzweig::writeBauteilXData(vxDbXDataFiler& filer) {
  if (!vxNetDoppelabzweig::writeBauteilXData(filer) || !writeGasXData(filer)) return false;
  return filer.filerType() != Vexaro::ftBauteil || WriteZetas(filer, m_zeta, 4);
}

bool vxGasDoppelabzweig::fillLabelAttribute(vxAttribute& attribute) {
  // Passes a short code for the name, which the tee does not accept.
  return FillTeeLabel(*this, attribute, L"NAME", kCrossZetaKeys, m_zeta, 4);
}

CString vxGasDoppelabzweig::getLabelElementKey() const { return GetGasLabelElementKey(L"VX_GS_FITTING_CROSS"); }

bool vxGasDoppelabzweig::readParameterValues() { return ReadZetaParameters(*this, kCrossZetaKeys, m_zeta, 4); }

CString vxGasDoppelabzweig::getDescription() const {
  return BuildGasDescription(getDisplayName(), CStringArray(), getPassivschutz(), m_operatingPressure,
                             GetConnectionArticlesText(this));
}

CLabelInfoArmaturList& vxGasDoppelabzweig::getLabelInfos() {
  static GasLabelTables tables(true, [](CLabelInfoArmaturList& list) {
    AddTeeLabelTable(list, L"@Label-Element@Fitting: Kreuz-T-Stück", RUNTIME_CLASS(vxGasDoppelabzweig), false);
  });
  return tables.get();
}

// The sub-network outlet: its demand tags, the link to a sub-network start, what it takes over from
// the start and the partial flows it hands to the demand collection.
#include "netmodel/TwStrangausgang.h"

#include <cmath>
#include <new>

#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netframework/LabelInfo.h>
#include <netframework/UnitFactors.h>
#include <netframework/model/vxNetBauteilPool.h>
#include <netframework/vxNetTecManager.h>
#include <netframework/vxReportUtil.h>

#include "ModuleText.h"
#include "corebase/vxAttribute.h"
#include "demand/SnipGebaeude.h"
#include "netmodel/BauteilLabels.h"
#include "netmodel/ZirkErgebnis.h"
#include "netmodel/vxNetFliessweg.h"
#include "netmodel/BauteilFamilies.h"
#include "netmodel/TwStrangeingang.h"
#include "netmodel/TwVerbraucher.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetTeilstrecke.h"
#include "potablenet/C1988Config.h"
#include "potablenet/PotableModule.h"
#include "potablenet/Standards.h"
#include "sizing/CalculationState.h"
#include "sizing/PartialFlux.h"

namespace {
constexpr int32_t kSnipDefaultBuilding = 305;  // SNiP building of an outlet outside any section
constexpr int32_t kPeakSimultaneous = PF_BERUECKSICHTIGT | PF_GLEICHZEITIG;  // 24
constexpr int32_t kPeakContinuous = PF_BERUECKSICHTIGT | PF_DAUER;           // 20
constexpr int kCalculated = 99;                                              // the answer of every calculate

// Falls back to DIN 1988-300 when no module settings exist, so callers always get a standard to
// branch on.
int32_t CurrentStandard() {
  const C1988Config* settings = GetModuleSettings();
  return settings ? settings->calculationStandard : kStdDin1988_300;
}

// The component's section, else the one the network container finds for it.
vxNetTeilstrecke* SectionOf(const vxNetBauteil& component) {
  if (vxNetTeilstrecke* section = component.getTeilstrecke()) return section;
  // The result can still be null, if there is no container or it finds no section, so callers must
  // test it.
  const vxNetContainer* container = GetNetContainer();
  return container ? container->findTeilstreckeOf(&component) : nullptr;
}

// Under the US codes: the start's fixture units and outlet pressure, and its design flow (m³/s, as
// the start keeps it) as the flow of the start section's medium.
void TakeUsValuesOfStart(TwStrangausgang& outlet, vxNetBauteil& start) {
  // The pressure is taken before the type test, so a start that is not a TwStrangeingang still
  // passes on its pressure, but no units or flow.
  outlet.mindestfliessdruck = static_cast<float>(start.getOutletPressure());
  const auto* inlet = dynamic_cast<const TwStrangeingang*>(&start);
  if (!inlet) return;
  outlet.fuData = inlet->fu;
  const vxNetTeilstrecke* section = SectionOf(start);
  // One flow field is written and the other keeps its value. A start without a section takes the
  // warm branch.
  if (section && section->getMedium() == MEDIUM_KALT)
    outlet.durchflussKalt = inlet->durchflussKalt;
  else
    outlet.durchflussWarm = inlet->durchflussWarm;
}

}  // namespace

// The output is zeroed before the lookup, so it has a defined value going in. addTeildurchfluesse
// ignores the return value and uses the number directly.
bool GetSnipZapfstellenDurchfluss(int32_t building, double& litresPerSecond) {
  litresPerSecond = 0.0;
  return CurrentSnipBuildingSource().tapFlow(building, litresPerSecond);
}

// Nearly everything in this class depends on m_teilnetzstart. prepareCalculation resolves the
// stored link id to that pointer. With it set, demand and pressure come from the linked start;
// while it is null, the outlet's own entered values apply. The fixture record starts with kind 4,
// whose occupancy label takes its text from the module settings.
TwStrangausgang::TwStrangausgang(const CString& id, int32_t typeCode) : TwBauteilFrame(id, typeCode) {
  fuData.kind = 4;
}

vxNetBauteil* TwStrangausgang::create(const CString& id) { return new (std::nothrow) TwStrangausgang(id); }

void TwStrangausgang::setDefaults() {
  TwBauteilFrame::setDefaults();
  mindestfliessdruck = durchflussKalt = durchflussWarm = dauerdurchflussKalt = dauerdurchflussWarm = 0.0f;
  hoehendifferenz = 0.0f;
  hoehendifferenzModus = 0;
  m_verknuepfungsId.Empty();
  spitzendurchflussBeruecksichtigen = 1;
  maxEinzeldurchfluss = 0.0f;
  anschlussDim = SDim();
  m_verknuepft = 0;
  m_teilnetzstart = nullptr;
  reserviertInt = anzahlKalt = anzahlWarm = 0;
  // Here -1 means that no size is known; queryValue answers 0 for it.
  m_startNennweite = -1;
  // Negative stands for no given minimum pressure, the same answer getMinFlowPressure gives for an
  // outlet without a link.
  m_teilnetzMindestdruck = -1.0f;
  m_nutzungseinheitIndex = -1;
  fixtureCodeAktiv = 0;
  fuData = CFUData();
  // Replacing the whole record drops the kind, so it is set again as in the constructor.
  fuData.kind = 4;
  fuListe.clear();
  fixtureCode = -1;
  fixtureVariante = 0;
}

// Resets the demand fields, reads the tags, then applies rules that need the complete set of tags.
// Those steps must stay behind the loop, because the tags may come in any order.
bool TwStrangausgang::setTecData(vxNetTecData* tecData) {
  TwBauteilFrame::setTecData(tecData);
  m_startNennweite = -1;
  m_teilnetzMindestdruck = -1.0f;
  mindestfliessdruck = durchflussKalt = durchflussWarm = dauerdurchflussKalt = dauerdurchflussWarm = 0.0f;
  hoehendifferenzModus = 0;
  hoehendifferenz = 0.0f;
  spitzendurchflussBeruecksichtigen = 1;
  maxEinzeldurchfluss = 0.0f;
  fixtureCodeAktiv = 0;
  reserviertInt = anzahlKalt = anzahlWarm = 0;
  fuListe.clear();  // read again from the record, never twice
  m_invalidTecValue = false;

  for (TecTagWalker tag(tecData); tag.next();) {
    double value = 0.0;
    // On a failed conversion the field keeps its reset value and the flag is raised;
    // prepareCalculation reports it later, when the network is being processed.
    const auto number = [&](double scale) {
      if (tag.number(value, scale)) return true;
      m_invalidTecValue = true;  // a value that is no number is not given
      return false;
    };
    if (tag.is(L"#PMN")) {
      if (number(TecTagWalker::kMbar)) mindestfliessdruck = static_cast<float>(value);
    } else if (tag.is(L"#QKW")) {
      if (number(units::kCubicMetresPerLitre)) durchflussKalt = static_cast<float>(value);
    } else if (tag.is(L"#QWW")) {
      if (number(units::kCubicMetresPerLitre)) durchflussWarm = static_cast<float>(value);
    } else if (tag.is(L"#QKD")) {
      if (number(units::kCubicMetresPerLitre)) dauerdurchflussKalt = static_cast<float>(value);
    } else if (tag.is(L"#QWD")) {
      if (number(units::kCubicMetresPerLitre)) dauerdurchflussWarm = static_cast<float>(value);
    } else if (tag.is(L"#MPR")) {
      if (number(TecTagWalker::kMbar)) m_teilnetzMindestdruck = static_cast<float>(value);
    } else if (tag.is(L"#BER")) {
      // The fraction is cut off before the test: 0.5 counts as 0 and switches the peak flow off,
      // while 1 and -1 both switch it on.
      if (number(1.0)) spitzendurchflussBeruecksichtigen = std::trunc(value) != 0.0 ? 1 : 0;
    } else {
      ReadFixtureTag(tag, *this, fuListe, fixtureCode, fixtureCodeAktiv);
    }
  }
  // A record with both continuous and peak flow, such as 0.1 l/s and 0.3 l/s, is excluded from the
  // peak. Standing behind the loop, this overrides a #BER tag wherever it appeared.
  if (dauerdurchflussKalt + dauerdurchflussWarm > 0.0f && durchflussKalt + durchflussWarm > 0.0f)
    spitzendurchflussBeruecksichtigen = 0;
  // The record never names a link: whatever was linked is cleared.
  m_verknuepfungsId.Empty();
  m_verknuepft = 0;
  // Runs last so that values from the US record replace those just read.
  if (IsUsNorm(CurrentStandard()) && tecData) readUsStandardData(*tecData);
  return true;
}

// Returns true if the tag was one of the two fixture tags, whether or not it changed anything.
// #FUN adds a record to the list and turns the series code off; #FUC sets the series code. If a
// record has both, the later tag decides codeActive.
bool ReadFixtureTag(const TecTagWalker& tag, const vxNetBauteil& owner, std::vector<CFUData>& list, int32_t& code,
                    int32_t& codeActive) {
  if (tag.is(L"#FUN")) {
    CFUData record;
    record.kind = 4;
    record.readText(tag.text(), L':', [&owner] { return owner.getDisplayName() + L" (" + owner.getId() + L"), #FUN"; });
    list.push_back(record);
    codeActive = 0;
    return true;
  }
  if (!tag.is(L"#FUC")) return false;
  // Without settings the series cannot be looked up: code stays unchanged, yet the tag still
  // counts as handled.
  if (C1988Config* settings = GetModuleSettings()) {
    code = settings->findOrAddFixtureUnitSeries(tag.text(), owner.getDisplayName());
    const int32_t standard = settings->calculationStandard;
    // Only the two UPC editions activate the series. Under another standard the code is stored but
    // codeActive keeps its value.
    if (standard == kStdUpc2015 || standard == kStdUpc2018) codeActive = 1;
  }
  return true;
}

// Looks up the same record number in the file of the current US standard and lays its values over
// those from setTecData.
void TwStrangausgang::readUsStandardData(const vxNetTecData& record) {
  const vxNetTecManager* manager = GetTecManager();
  vxNetTecData* usRecord =
      manager ? manager->searchTecDataInFile(GetNormKey(CurrentStandard()), record.getNumber()) : nullptr;
  for (TecTagWalker tag(usRecord); tag.next();) {
    double value = 0.0;
    if (tag.is(L"#PMN")) {
      // A value that cannot be converted leaves the one from the main record in place and does not
      // raise m_invalidTecValue.
      if (tag.number(value, TecTagWalker::kMbar)) mindestfliessdruck = static_cast<float>(value);
    } else if (tag.is(L"#QKW")) {
      if (tag.number(value)) durchflussKalt = static_cast<float>(value);
    } else if (tag.is(L"#QWW")) {
      if (tag.number(value)) durchflussWarm = static_cast<float>(value);
    } else {
      // New #FUN records go behind those of the main record. The first entry, used below for
      // fuData, therefore comes from the main record if it had any.
      ReadFixtureTag(tag, *this, fuListe, fixtureCode, fixtureCodeAktiv);
    }
  }
  // The fixture units: the first record of the list (the occupancy tables are not read yet).
  if (!fuListe.empty()) fuData.assign(fuListe.front());
}

// A stored id consisting of just "0" means no link and is returned as empty; a longer id that
// starts with 0 passes unchanged. Callers should use this getter, not the field, to test for a
// link.
CString TwStrangausgang::getVerknuepfungsId() const {
  if (m_verknuepfungsId.GetLength() == 1 && m_verknuepfungsId[0] == L'0') return CString();
  return m_verknuepfungsId;
}

// Cuts the id to its maximum length and stores it. The pointer to the start is not updated until
// prepareCalculation resolves the id.
void TwStrangausgang::setVerknuepfungsId(const CString& id) { m_verknuepfungsId = id.Left(kMaxVerknuepfungsId); }

// Sets pointer and flag together, because addTeildurchfluesse and takeOverLinkedResults test both.
void TwStrangausgang::setTeilnetzstart(vxNetBauteil* start) {
  m_teilnetzstart = start;
  m_verknuepft = start ? 1 : 0;
}

// Drops the result of the previous run first, so a start that has since been deleted or changed is
// not used through an old pointer, then resolves the id again.
void TwStrangausgang::prepareCalculation() {
  m_startNennweite = -1;
  m_verknuepft = 0;
  m_teilnetzstart = nullptr;
  m_nutzungseinheitIndex = -1;

  const CString id = getVerknuepfungsId();
  CADWrapper* cad = CadInterface::Get();
  vxNetBauteilPool* pool = ModuleComponentPool();
  // The drawing is asked whether the object still exists before the pool is searched, so an id
  // left over from an erased object is not linked.
  if (!id.IsEmpty() && cad && pool && cad->isValidObject(id)) {
    vxNetBauteil* start = pool->findBauteilInSecondArray(id);
    // The link holds only if the found component is a sub-network start and carries the same
    // medium as this outlet.
    if (start && start->getTypeCode() == BT_STRANGEINGANG && HaveSameMedium(this, start)) setTeilnetzstart(start);
  }

  vxNetTeilstrecke* section = getTeilstrecke();
  if (section) {
    if (m_teilnetzstart) {
      // Ties the two sections together, so this outlet's section knows the section its flow
      // continues in.
      section->setTeilnetzTeilstrecke(SectionOf(*m_teilnetzstart));
      // The start is calculated before its outlet pressure is read in the next statement.
      m_teilnetzstart->calculate();
      mindestfliessdruck = static_cast<float>(m_teilnetzstart->getOutletPressure());
    } else {
      // Clears a tie from an earlier run when the link no longer resolves.
      section->setTeilnetzTeilstrecke(nullptr);
    }
  }

  const C1988Config* settings = GetModuleSettings();
  // Reported only for an outlet that has a link id which did not resolve. One that was never
  // linked has an empty id and passes silently, as does any outlet while networkState is below 1.
  if (!m_teilnetzstart && section && settings && settings->networkState >= 1 && !id.IsEmpty()) {
    CString text;
    for (const wchar_t* line :
         {L"Teilnetzende ist nicht verknüpft.",
          L"Ein ehemals angebundenes Teilnetzende gehört nicht mehr zum erfassten Netz.",
          L"Abhilfe: Volumenstrom am Teilnetzende eintragen.", L"Abhilfe: Teilnetzende neu verbinden."})
      text += L"\n " + Translate(line);
    AddBauteilReport(*this, kReportError, kLevelSecond, L"Unvollständige Teilnetzverknüpfung", text);
  }
  // Raised while the catalogue record was read in setTecData and reported here.
  if (m_invalidTecValue) ReportUngueltigeTecWerte(*this);
}

// For a linked outlet this refreshes the demand fields; for an unlinked one it changes nothing and
// only warns if no demand was entered. The return value is the same in every case, so it does not
// tell success from failure.
int32_t TwStrangausgang::calculate() {
  if (m_teilnetzstart) {
    if (IsUsNorm(CurrentStandard())) {
      TakeUsValuesOfStart(*this, *m_teilnetzstart);
      return kCalculated;
    }
    // The flows come from this outlet's own section, whereas takeOverLinkedResults reads the
    // section of the start. Without a section the fields keep their previous values.
    if (const vxNetTeilstrecke* section = getTeilstrecke()) {
      const FluxContainer& flows = section->getPartialFlows();
      // The sums are stored as magnitudes, so a negative sum still gives a positive demand.
      durchflussKalt = static_cast<float>(std::fabs(flows.sumColdFlow(kPeakSimultaneous)));
      dauerdurchflussKalt = static_cast<float>(std::fabs(flows.sumColdFlow(kPeakContinuous)));
      durchflussWarm = static_cast<float>(std::fabs(flows.sumWarmFlow(kPeakSimultaneous)));
      dauerdurchflussWarm = static_cast<float>(std::fabs(flows.sumWarmFlow(kPeakContinuous)));
      const double pressure = section->getOutletPressure();
      // A negative section pressure is stored as 0.
      mindestfliessdruck = pressure > 0.0 ? static_cast<float>(pressure) : 0.0f;
    }
    return kCalculated;
  }
  // An outlet excluded from the peak counts as having demand, which suppresses the warning even
  // with all flows at 0.
  bool hasDemand = spitzendurchflussBeruecksichtigen == 0 || dauerdurchflussKalt > 0.0f || dauerdurchflussWarm > 0.0f;
  // SNiP demand is counted in taps, so an entered peak flow does not help there: durchflussKalt
  // above 0 with no taps and no continuous flow still brings the warning.
  if (CurrentStandard() == kStdSnip)
    hasDemand = hasDemand || anzahlKalt > 0 || anzahlWarm > 0;
  else
    hasDemand = hasDemand || durchflussKalt > 0.0f || durchflussWarm > 0.0f;
  if (!hasDemand)
    AddBauteilReport(*this, kReportWarning, kLevelFirst, L"Fehlende Volumenstromangabe",
                     Translate(L"Keine Volumenstrom-Daten an diesem Teilnetzende."));
  return kCalculated;
}

// Copies pressure, flows and nominal size from the start and its section. Without a link or an own
// section it only marks the size as unknown.
void TwStrangausgang::takeOverLinkedResults() {
  if (!getTeilstrecke() || !m_teilnetzstart || m_verknuepft == 0) {
    m_startNennweite = -1;
    return;
  }
  // Must come before the outlet pressure is read below.
  m_teilnetzstart->calculate();
  const vxNetTeilstrecke* startSection = SectionOf(*m_teilnetzstart);
  // A start without a section leaves all fields, including the size, as they were.
  if (!startSection) return;
  mindestfliessdruck = static_cast<float>(m_teilnetzstart->getOutletPressure());
  const FluxContainer& flows = startSection->getPartialFlows();
  // The cold flow includes the firefighting flow of the start's section, which calculate does not
  // add.
  durchflussKalt = static_cast<float>(flows.sumColdFlow(kPeakSimultaneous) + flows.getLoeschwasserFlow());
  durchflussWarm = static_cast<float>(flows.sumWarmFlow(kPeakSimultaneous));
  // The filter here is PF_DAUER alone, without the PF_BERUECKSICHTIGT flag that calculate combines
  // with it.
  dauerdurchflussKalt = static_cast<float>(flows.sumColdFlow(PF_DAUER));
  dauerdurchflussWarm = static_cast<float>(flows.sumWarmFlow(PF_DAUER));
  m_startNennweite = startSection->getDimension().DN;
  // Done last, because under the US codes the start's own values must replace the sums stored
  // above.
  if (IsUsNorm(CurrentStandard())) TakeUsValuesOfStart(*this, *m_teilnetzstart);
}

// Returns false only if the base part fails. Missing or incomplete own values still give true,
// since a component without them is accepted.
bool TwStrangausgang::readXData(vxDbXDataFiler& filer) {
  if (!vxNetBauteil::readXData(filer)) return false;
  BauteilValueReader own(filer);
  if (!own.active()) return true;
  // Mode and peak flag are stored as 32-bit values but kept in narrower fields, so they pass
  // through locals that begin with the present values.
  int32_t mode = hoehendifferenzModus, peak = spitzendurchflussBeruecksichtigen, reserved = 0;
  own(mindestfliessdruck)(durchflussKalt)(
      durchflussWarm)(dauerdurchflussKalt)(dauerdurchflussWarm)(hoehendifferenz)(maxEinzeldurchfluss)(mode)(peak);
  // Leaves before the locals are copied back, so a broken first group changes neither the mode nor
  // the peak flag.
  if (!own.ok()) return true;
  CString link;
  // The link sits between the two groups of values and may be stored as text or as a handle, so it
  // is read separately, at exactly this point.
  if (filer.readTextOrHandle(link)) setVerknuepfungsId(link);
  CString fuText;
  // reserved takes up the placeholder 0 that writeBauteilXData writes; without it the following
  // values would shift by one.
  own(reserviertInt)(anzahlKalt)(m_startNennweite)(reserved)(anzahlWarm)(fixtureCodeAktiv)(fixtureCode)(fuText);
  // Mode 2 is turned into 0, as in readLegacyXData.
  hoehendifferenzModus = static_cast<int16_t>(mode == 2 ? 0 : mode);
  spitzendurchflussBeruecksichtigen = static_cast<unsigned char>(peak != 0 ? 1 : 0);
  // An empty text leaves fuData as it is, including its kind.
  if (!fuText.IsEmpty()) fuData.readText(fuText, L':', getDisplayName() + L" (" + getId() + L"), Belastungseinheiten");
  return true;
}

// The order of first group, link handle and second group is the format readXData expects. Mode and
// peak flag are widened to 32 bits to match the locals used there.
bool TwStrangausgang::writeBauteilXData(vxDbXDataFiler& filer) {
  if (!vxNetBauteil::writeBauteilXData(filer)) return false;
  BauteilValueWriter own(filer);
  own(mindestfliessdruck)(durchflussKalt)(
      durchflussWarm)(dauerdurchflussKalt)(dauerdurchflussWarm)(hoehendifferenz)(maxEinzeldurchfluss)(static_cast<
                                                                                                      int32_t>(
      hoehendifferenzModus))(static_cast<int32_t>(spitzendurchflussBeruecksichtigen));
  // Goes through the getter, so a stored "0" is written as an empty link.
  if (!own.ok() || !filer.writeHandle(getVerknuepfungsId())) return false;
  return own(reserviertInt)(anzahlKalt)(m_startNennweite)(int32_t{0})(
             anzahlWarm)(fixtureCodeAktiv)(fixtureCode)(fuData.writeText(L':'))
      .ok();
}

bool TwStrangausgang::readParameterValues() {
  // The values are copied to doubles for the call and written back afterwards; one that was not
  // replaced returns unchanged.
  double values[5] = {mindestfliessdruck, durchflussKalt, durchflussWarm, dauerdurchflussKalt, dauerdurchflussWarm};
  const bool taken = ReadParameterValues(getId(), {{L"VX_PW_PRESSURE_MIN", 19001, &values[0]},
                                                   {L"VX_PW_DESIGN_FLOWRATE_PWC", 15002, &values[1]},
                                                   {L"VX_PW_DESIGN_FLOWRATE_PWH", 15002, &values[2]},
                                                   {L"VX_PW_DESIGN_FLOWRATE_PWC_CONTINUOUS", 15002, &values[3]},
                                                   {L"VX_PW_DESIGN_FLOWRATE_PWH_CONTINUOUS", 15002, &values[4]}});
  mindestfliessdruck = static_cast<float>(values[0]);
  durchflussKalt = static_cast<float>(values[1]);
  durchflussWarm = static_cast<float>(values[2]);
  dauerdurchflussKalt = static_cast<float>(values[3]);
  dauerdurchflussWarm = static_cast<float>(values[4]);
  return taken;
}

// Layout by byte offset: six floats fill 0 to 23, the mode is at 24, the link text runs from 26 to
// 58, the peak flag is at 59 and a last float starts at 60. A 60-byte block ends before that
// float, so the largest single flow becomes 0. Other sizes are refused before any field changes.
bool TwStrangausgang::readLegacyXData() {
  LegacyBlock block;
  if (!block.load(getLegacyData())) return false;
  constexpr size_t kFull = 64, kShort = 60;
  if (block.size() != kFull && block.size() != kShort) return false;
  mindestfliessdruck = block.floatAt(0);
  durchflussKalt = block.floatAt(1);
  durchflussWarm = block.floatAt(2);
  dauerdurchflussKalt = block.floatAt(3);
  dauerdurchflussWarm = block.floatAt(4);
  hoehendifferenz = block.floatAt(5);
  const int16_t mode = block.int16AtOffset(24);
  hoehendifferenzModus = mode == 2 ? 0 : mode;
  setVerknuepfungsId(block.textAt(26, 33));
  spitzendurchflussBeruecksichtigen = block.byteAtOffset(59);
  maxEinzeldurchfluss = block.size() == kFull ? block.floatAt(15) : 0.0f;
  return true;
}

CString TwStrangausgang::getLabelElementKey() const {
  // Circulation results take precedence, so an outlet that has them uses this key under the US
  // codes as well.
  if (hasCirculationResults()) return L"VX_PW_OUTLET_CIRC";
  return IsUsNorm(CurrentStandard()) ? L"VX_PW_OUTLET_US" : L"VX_PW_OUTLET";
}

double TwStrangausgang::getMinFlowPressure() const {
  // The result can be -1 for a linked outlet too, if its record gave no #MPR value.
  return m_teilnetzstart && maxEinzeldurchfluss > 0.0f ? m_teilnetzMindestdruck : -1.0;
}

// For kQueryDn the return value says whether a size is known and the size goes to value, which
// must point to an int32_t or be null. For kQueryPeakFlow the return value is itself the answer
// and value is not written.
int TwStrangausgang::queryValue(int key, void* value, int) {
  if (key == kQueryDn) {
    if (m_startNennweite <= 0) return 0;
    if (value) *static_cast<int32_t*>(value) = m_startNennweite;
    return 1;
  }
  if (key == kQueryPeakFlow) return spitzendurchflussBeruecksichtigen;
  return 0;
}

// Takes the size from the linked start if there is one, otherwise from the neighbour at connection
// 0. Returns the DN, or -4 without touching any dimension.
int16_t TwStrangausgang::assignDimension() {
  vxNetBauteil* partner = m_teilnetzstart;
  if (!partner) getConnectedBauteil(0, partner);
  const SDim* theirs = partner ? partner->getConnectionDimension(this) : nullptr;
  if (!theirs) return -4;
  // With equal nominal sizes the stored inner diameter stays, even if the partner's differs.
  if (theirs->DN != anschlussDim.DN) {
    anschlussDim.DN = theirs->DN;
    anschlussDim.armatur = theirs->DN;
    anschlussDim.di = theirs->di;
    anschlussDim.name.Format(Translate(L"DN %d"), anschlussDim.DN);
  }
  m_dimension.DN = anschlussDim.DN;
  m_dimension.innerDiameter = anschlussDim.di * units::kMetresPerMillimetre;
  m_dimension.outerDiameter = anschlussDim.da * units::kMetresPerMillimetre;
  return static_cast<int16_t>(anschlussDim.DN);
}

// Uses the connection size in anschlussDim, not m_dimension, for both the text and the return
// value.
int32_t TwStrangausgang::getDimensionText(CString& text) const {
  text.Format(Translate(L"DN %d"), anschlussDim.DN);
  return anschlussDim.DN;
}

// An unlinked outlet answers 0 here, while getFlowPressure falls back to the entered minimum
// pressure.
double TwStrangausgang::getOutletPressure() const {
  return m_teilnetzstart ? m_teilnetzstart->getOutletPressure() : 0.0;
}

double TwStrangausgang::getFlowPressure() const {
  return m_teilnetzstart ? m_teilnetzstart->getOutletPressure() : mindestfliessdruck;
}

// Replaces the content of the container. A linked outlet passes on a copy of the start section's
// flows; an unlinked one builds entries from its own fields in the form the current standard
// needs. If the link has no section, the own fields are used as well.
void TwStrangausgang::addTeildurchfluesse(FluxContainer& container, int32_t art) {
  container.clear();
  if (m_teilnetzstart && m_verknuepft == 1) {
    if (const vxNetTeilstrecke* startSection = SectionOf(*m_teilnetzstart)) {
      container.copyFrom(startSection->getPartialFlows());
      return;
    }
  }
  // In the other evaluation modes and while flushing, an outlet that did not copy linked flows
  // contributes nothing: the container stays empty.
  if (HydraulicEvaluationMode() != kEvaluationNormal || CurrentFlowDistributionMode() == kFlowFlushing) return;

  const bool considered = spitzendurchflussBeruecksichtigen != 0;
  // Peak flows of an excluded outlet are still entered, but under the other group. Continuous
  // flows are entered only when the outlet is considered.
  const int32_t group = considered ? PF_BERUECKSICHTIGT : PF_NICHT_BERUECKSICHTIGT;
  const double qk = durchflussKalt, qw = durchflussWarm;
  const double qkD = dauerdurchflussKalt, qwD = dauerdurchflussWarm;
  const vxNetTeilstrecke* section = SectionOf(*this);

  switch (const int32_t standard = CurrentStandard()) {
    case kStdDin1988_3:
    case kStdDin1988_300:
    case kStdSvgwW3:
    case kStdNfDtu: {
      // Without a section the building type defaults to residential.
      const int32_t type = section ? section->getGebaeudetyp() : TWPartialFluxFilter::Wohngebaeude;
      if (qk > 0.0) container.addColdFlux(type, qk, PF_GLEICHZEITIG, group, qk);
      if (qw > 0.0) container.addWarmFlux(type, qw, PF_GLEICHZEITIG, group, qw);
      if (considered) {
        if (qkD > 0.0) container.addColdFlux(type, qkD, PF_DAUER, PF_BERUECKSICHTIGT, 0.0);
        if (qwD > 0.0) container.addWarmFlux(type, qwD, PF_DAUER, PF_BERUECKSICHTIGT, 0.0);
        // An entered largest single flow replaces maxFlow in each entry that is not continuous.
        // With a cold peak of 0.0003 m³/s and a largest flow of 0.00007, the entry keeps its flow
        // and gets 0.00007 as its maximum.
        if (maxEinzeldurchfluss > 0.0f)
          for (int i = 0; i < container.getCount(); ++i)
            if (PartialFlux* e = container.getAt(i); !(e->flags & PF_DAUER)) e->maxFlow = maxEinzeldurchfluss;
      }
      break;
    }
    case kStdVewin: {
      // The building type is fixed here and the section's type is not consulted.
      const int32_t type = TWPartialFluxFilter::Wohngebaeude;
      if (qk > 0.0) container.appendNationalFlux(type, qk, PF_KALT, PF_GLEICHZEITIG, group, 0.0);
      if (qw > 0.0) container.appendNationalFlux(type, qw, PF_WARM, PF_GLEICHZEITIG, group, 0.0);
      if (considered && qkD > 0.0) container.appendNationalFlux(type, qkD, PF_KALT, PF_DAUER, PF_BERUECKSICHTIGT, 0.0);
      if (considered && qwD > 0.0) container.appendNationalFlux(type, qwD, PF_WARM, PF_DAUER, PF_BERUECKSICHTIGT, 0.0);
      break;
    }
    case kStdSnip: {
      // A section whose type is 0 or negative also uses the default building.
      const int32_t building =
          section && section->getGebaeudetyp() > 0 ? section->getGebaeudetyp() : kSnipDefaultBuilding;
      double litres = 0.0;
      // The flow of one tap comes from the building table; the entered peak flows are not used
      // under this standard.
      GetSnipZapfstellenDurchfluss(building, litres);
      const double q = litres * units::kCubicMetresPerLitre;
      const auto addTaps = [&](int32_t medium, int32_t taps) {
        // Makes one entry per medium instead of one per tap: three cold taps at 0.2 l/s give one
        // entry of 0.0002 m³/s with a count of 3. The search by flags finds the entry just added,
        // because the container was cleared at the start and holds no other simultaneous entry of
        // that medium.
        if (taps <= 0 || !container.appendNationalFlux(building, q, medium, PF_GLEICHZEITIG, group, q)) return;
        if (PartialFlux* entry = container.findByFlags(medium | PF_GLEICHZEITIG); entry && taps > 1)
          entry->count = taps;
      };
      addTaps(PF_KALT, anzahlKalt);
      addTaps(PF_WARM, anzahlWarm);
      if (considered && qkD > 0.0)
        container.appendNationalFlux(building, qkD, PF_KALT, PF_DAUER, PF_BERUECKSICHTIGT, 0.0);
      if (considered && qwD > 0.0)
        container.appendNationalFlux(building, qwD, PF_WARM, PF_DAUER, PF_BERUECKSICHTIGT, 0.0);
      break;
    }
    default:
      // A standard that is neither listed above nor a US code leaves the container empty.
      if (!IsUsNorm(standard)) break;
      // With an active series the demand comes from the code alone, and art and fuData are
      // ignored.
      if (fixtureCodeAktiv) {
        container.addUsSeriesFlux(fixtureCode, getSubType(), fixtureVariante);
      } else {
        // art 1 asks for the cold side. It also carries the total flag if there are no warm taps;
        // with anzahlWarm above 0 it is PF_KALT alone. Any other art gives the warm side with the
        // total flag.
        const int32_t flags = art == 1 ? (anzahlWarm > 0 ? PF_KALT : PF_KALT | PF_US_GESAMT) : PF_WARM | PF_US_GESAMT;
        container.addUsFixtureFlux(fuData, flags, getSubType(), fixtureVariante);
      }
      break;
  }
}

bool TwStrangausgang::fillLabelAttribute(vxAttribute& attribute) {
  return FillBauteilLabelAttribute(*this, attribute, [this](vxAttribute& a) {
    // Under SNiP the peak flow labels show 0, because demand is counted in taps there and the
    // entered flows have no effect.
    const bool snip = CurrentStandard() == kStdSnip;
    const struct {
      const wchar_t* key;
      const wchar_t* code;
      float value;
    } kFlows[] = {
        {L"VX_PW_DESIGN_FLOWRATE_PWC", L"QKW", snip ? 0.0f : durchflussKalt},
        {L"VX_PW_DESIGN_FLOWRATE_PWH", L"QWW", snip ? 0.0f : durchflussWarm},
        {L"VX_PW_DESIGN_FLOWRATE_PWC_CONTINUOUS", L"QKD", dauerdurchflussKalt},
        {L"VX_PW_DESIGN_FLOWRATE_PWH_CONTINUOUS", L"QWD", dauerdurchflussWarm},
    };
    for (const auto& f : kFlows)
      if (IsLabelKey(a, f.key, f.code)) {
        SetLabelReal(a, f.value, 15002, 2);
        return true;
      }
    // Negative fixture units are shown as 0.
    const auto units = [](double v) { return v < 0.0 ? 0.0 : v; };
    if (IsLabelKey(a, L"VX_PW_LINKAGE_NAME", L"BEZ")) {
      CString text;
      if (m_teilnetzstart) {
        const auto* start = dynamic_cast<const TwAnlagenStart*>(m_teilnetzstart);
        CString name = start ? start->getAnlagenName() : CString();
        // A start without a system name, or one that is not a TwAnlagenStart, is shown by its
        // display name. Without a link the text is empty.
        if (name.IsEmpty()) name = m_teilnetzstart->getDisplayName();
        text = Translate(L"Verknüpft mit") + L": " + name;
      }
      a.setText(text);
    } else if (IsLabelKey(a, L"VX_PW_PRESSURE_MIN", L"PMIN")) {
      const vxNetTeilstrecke* section = getTeilstrecke();
      // A linked outlet shows the pressure calculated for its own section; without a link or
      // section the value of getFlowPressure is used.
      SetLabelReal(a, m_teilnetzstart && section ? section->getOutletPressure() : getFlowPressure(), 19001, 0);
    } else if (IsLabelKey(a, L"VX_PW_MASSFLOWRATE_PWH_C", L"QZ")) {
      SetLabelReal(a, hasCirculationResults() ? getZirkErgebnis()->getMassenstrom() : 0.0, 16001, 1);
    } else if (IsLabelKey(a, L"VX_PW_FLOWPATH_NUMBER", L"FL")) {
      // Stays 0 if no flow path ends at this outlet. The loop stops at the first path ending here
      // that has a number other than 0.
      int32_t number = 0;
      if (vxNetContainer* net = GetNetContainer())
        for (INT_PTR i = 0; i < net->getFliesswege().GetSize() && number == 0; ++i)
          if (net->getFliesswege()[i]->getEndBauteil() == this) number = net->getFliesswege()[i]->getNumber();
      SetLabelInteger(a, number);
    } else if (IsLabelKey(a, L"VX_PW_US_OCCUPANCY")) {
      static const wchar_t* const kOccupancy[] = {L"@User defined@benutzerdefiniert", L"@private@privat",
                                                  L"@public@öffentlich", L"@special/others@spezial/andere"};
      CString text;
      // Kinds 0 to 3 index the table directly, so the range test must match its four entries. Kind
      // 4 takes its text from the settings, and any other value gives an empty label.
      if (fuData.kind >= 0 && fuData.kind < 4) {
        text = Translate(kOccupancy[fuData.kind]);
      } else if (fuData.kind == 4) {
        const C1988Config* settings = GetModuleSettings();
        text = (settings ? settings->getScopeText() : CString()) + L" " + Translate(L"(global)");
      }
      a.setText(text);
    } else if (IsLabelKey(a, L"VX_PW_US_WSFU_TOTAL")) {
      SetLabelReal(a, units(fuData.totalUnits), 1000000, 2);
    } else if (IsLabelKey(a, L"VX_PW_US_WSFU_COLD")) {
      SetLabelReal(a, units(fuData.coldUnits), 1000000, 2);
    } else if (IsLabelKey(a, L"VX_PW_US_WSFU_HOT")) {
      SetLabelReal(a, units(fuData.hotUnits), 1000000, 2);
    } else {
      return false;
    }
    return true;
  });
}

CLabelInfoArmaturList& TwStrangausgang::getLabelElements() {
  // One table under the US codes and one under the others: their rows differ.
  static CLabelInfoArmaturList lists[2];
  // The standard is looked up on each call, so changing it in the settings selects the other
  // table.
  const bool us = IsUsNorm(CurrentStandard());
  CLabelInfoArmaturList& list = lists[us ? 1 : 0];
  FillLabelTable(list, L"@Label-Element@Teilnetzende", BT_STRANGAUSGANG, {}, [us](LabelInfoArmatur& t) {
    const auto add = [&t](int shown, int unit, const wchar_t* key, const wchar_t* caption) {
      t.items.Add(LabelInfoItem(shown, GetLabelUnit(unit), key, Translate(caption)));
    };
    add(1, 11, L"VX_PW_PRESSURE_MIN", L"@Label@Mindestfließdruck");
    add(1, 32, L"VX_PW_DESIGN_FLOWRATE_PWC", L"@Label@Durchfluss (PWC)");
    add(1, 33, L"VX_PW_DESIGN_FLOWRATE_PWH", L"@Label@Durchfluss (PWH)");
    add(0, 40, L"VX_PW_DESIGN_FLOWRATE_PWC_CONTINUOUS", L"@Label@Dauerdurchfluss (PWC)");
    add(0, 41, L"VX_PW_DESIGN_FLOWRATE_PWH_CONTINUOUS", L"@Label@Dauerdurchfluss (PWH)");
    add(0, 0, L"VX_PW_LINKAGE_NAME", L"@Label@Verknüpfungs-Bezeichnung");
    add(0, 55, L"VX_PW_FLOWPATH_NUMBER", L"@Label@Fließweg-Nummer");
    add(0, 44, L"VX_PW_MASSFLOWRATE_PWH_C", L"@Label@Massenstrom (Zirkulation)");
    // The rows below exist only in the US table; those above are common to both.
    if (!us) return;
    add(0, 0, L"VX_PW_US_OCCUPANCY", L"@Label Occupancy@Nutzung");
    add(0, 65, L"VX_PW_US_WSFU_TOTAL", L"@Label WSFU Total@Durchflusseinheit gesamt");
    add(0, 67, L"VX_PW_US_WSFU_COLD", L"@Label WFSU Cold@Durchflusseinheit kalt");
    add(0, 66, L"VX_PW_US_WSFU_HOT", L"@Label WFSU Hot@Durchflusseinheit heiss");
  });
  return list;
}

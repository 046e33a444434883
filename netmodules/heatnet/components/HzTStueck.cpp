// Tees and cross tees: zeta by flow situation, records, dimensions, labels and bill.
#include "netmodel/HzTStueck.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include <corebase/vxAttribute.h>
#include <netframework/CurrentReports.h>
#include <netframework/LabelInfo.h>
#include <netframework/RodeVuzeSystem.h>
#include <netframework/vxReportUtil.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netframework/FrameworkUtils.h>
#include <netframework/TextHelpers.h>
#include <netframework/vxDbXDataFiler.h>
#include <netframework/vxNetTecManager.h>

#include "heatnet/HzNetLabel.h"
#include "heatnet/HzRunHooks.h"
#include "heatnet/HeatModule.h"
#include "heatnet/HzClassification.h"
#include "heatnet/HzKonfiguration.h"
#include "heatnet/TypeCodes.h"
#include "netmodel/HzComponentHelpers.h"
#include "netmodel/HzFittingMaterial.h"
#include "netmodel/CHzRodevuze.h"
#include "netmodel/HzTopologyParts.h"
#include <corebase/CheckedNumber.h>

namespace {

// The tags, label keys and short keys of the zeta values.
struct ZetaKey {
  // Compared with the first four characters of a technical data tag, ignoring case.
  const wchar_t* tag;
  // Not used as it stands: it is turned into the key of the net kind before an element is read,
  // and attributes are compared through IsNetKindKey.
  const wchar_t* label;
  // Must match an attribute's key exactly, including case.
  const wchar_t* shortKey;
};
// Row i describes zeta[i]. The defaults below, the records and the parameters use the same index,
// so a changed order would assign stored values to other flow situations.
const ZetaKey kTeeKeys[HzTStueck::kZetaCount] = {
    {L"#TAT", L"VX_HT_ZETA_DISJUNCT_BRANCH", L"ZTA_TAT"},
    {L"#TAV", L"VX_HT_ZETA_CONJUNCT_BRANCH", L"ZTA_TAV"},
    {L"#TDT", L"VX_HT_ZETA_DISJUNCT_TRANSIT", L"ZTA_TDT"},
    {L"#TGT", L"VX_HT_ZETA_DISJUNCT_COUNTERFLOW", L"ZTA_TGT"},
    {L"#TGV", L"VX_HT_ZETA_CONJUNCT_COUNTERFLOW", L"ZTA_TGV"},
    {L"#TDV", L"VX_HT_ZETA_CONJUNCT_TRANSIT", L"ZTA_TDV"},
};
// Used when the technical data has no value: 1.5 and 1.0 for the branch when dividing and
// combining, 0.5 for the straight run in both cases, 3.0 for the two counterflow cases.
const double kTeeDefaults[HzTStueck::kZetaCount] = {1.5, 1.0, 0.5, 3.0, 3.0, 0.5};
// The cross tee's values in its storage order and their keys in the tee's table.
const int kCrossKeys[HzTStueckKreuz::kCrossZetaCount] = {HzTStueck::TAT, HzTStueck::TDT, HzTStueck::TAV,
                                                         HzTStueck::TDV};
// The same numbers as the tee's, in the cross tee's storage order.
const double kCrossDefaults[HzTStueckKreuz::kCrossZetaCount] = {1.5, 0.5, 1.0, 0.5};

// Takes the tagged values of the technical data.
void ReadTags(vxNetTecData* tecData, const int* keys, int count, double* values) {
  // Without technical data the values stay as the caller filled them, which is why the callers
  // enter the defaults first.
  if (!tecData) return;
  for (int i = 0; i < tecData->getRowCount(); ++i) {
    const vxTecRow* row = tecData->getRow(i);
    double value = 0.0;
    // A row without a readable number is skipped, so its zeta keeps the default and does not
    // become 0.
    if (!row || row->getRawValue().IsEmpty() || !ParseHzTecNumber(row->getRawValue(), value)) continue;
    const CString tag = row->getTag().Left(4);
    // The keys array translates the caller's index into a row of the tee's table. That way the
    // cross tee can use the same tags with another storage order. A later row with the same tag
    // replaces an earlier one.
    for (int k = 0; k < count; ++k)
      if (tag.CompareNoCase(kTeeKeys[keys[k]].tag) == 0) values[k] = value;
  }
}

// False means the attribute is no zeta value of this fitting, and the caller then passes it on to
// the base class.
bool FillZeta(vxAttribute& attribute, const int* keys, int count, const double* values) {
  for (int k = 0; k < count; ++k) {
    const ZetaKey& z = kTeeKeys[keys[k]];
    if (!IsNetKindKey(attribute.key, z.label) && attribute.key.Compare(z.shortKey) != 0) continue;
    attribute.dblValue = values[k];
    attribute.valueType = 1;
    attribute.unit = 22003;
    attribute.conversion = 22003;
    attribute.precision = 2;
    return true;
  }
  return false;
}

// The index counts doubles, not bytes: index 2 starts at byte 16. The caller must have checked the
// size, and a value that is not finite counts 0.
double DoubleAt(const std::vector<unsigned char>& bytes, size_t index) {
  double v = 0.0;
  std::memcpy(&v, bytes.data() + 8 * index, sizeof v);
  return std::isfinite(v) ? v : 0.0;
}

// Maps each index to itself, so the tee can use the helpers written for a translated order.
const int kAllTeeKeys[HzTStueck::kZetaCount] = {0, 1, 2, 3, 4, 5};

// The zeta values of the component record (other records carry none).
bool WriteZetaRecord(vxDbXDataFiler& filer, const double* zeta, int count) {
  // Other record kinds get no numbers, and the filer's status is returned in both cases.
  if (filer.filerType() == Vexaro::ftBauteil)
    for (int i = 0; i < count; ++i) filer.writeDouble(zeta[i]);
  return filer.status();
}

// Reads them all or changes nothing; a value that is not finite counts 0.
bool ReadZetaRecord(vxDbXDataFiler& filer, double* zeta, int count) {
  if (filer.filerType() != Vexaro::ftBauteil) return true;
  // Values are collected here first; writing directly into the target would leave a mix of old and
  // new ones if the record broke off.
  std::vector<double> read(static_cast<size_t>(count), 0.0);
  for (double& z : read)
    if (!filer.readDouble(z)) return false;
  for (int i = 0; i < count; ++i)
    zeta[i] = std::isfinite(read[static_cast<size_t>(i)]) ? read[static_cast<size_t>(i)] : 0.0;
  return true;
}

}  // namespace

// Defined outside the unnamed namespace because the inlet's technical data is parsed with it as
// well.
bool ParseHzTecNumber(const CString& text, double& value) { return vxNumber::Parse(text.GetString(), value); }

// ---- tee

HzTStueck::HzTStueck(const CString& id) : HzTStueck(id, HZ_TSTUECK, 3) {}

// The number of connections drives all loops, and the arrays in these methods have four places, so
// it may not exceed 4.
HzTStueck::HzTStueck(const CString& id, int32_t typeCode, int connections)
    : HzBauteilFrame(id, typeCode), m_connections(connections) {
  // Only the tee's part runs here. The cross tee's members do not exist yet, so its constructor
  // calls its own setDefaults afterwards.
  HzTStueck::setDefaults();
}

vxNetBauteil* HzTStueck::create(const CString& id) { return new (std::nothrow) HzTStueck(id); }

void HzTStueck::setDefaults() {
  // A new tee starts at 0; the usual values such as 1.5 enter only through setTecData.
  std::fill(std::begin(zeta), std::end(zeta), 0.0);
  for (SDim& d : m_dims) d.reset();
  m_situation = kUnknown;
}

CString HzTStueck::getLabelElementKey() const { return MakeNetKindKey(L"VX_HT_FITTING_TEE"); }

namespace {
// The zeta items of the tee's table; the cross tee offers the first four.
const HzLabelRow kZetaRows[] = {
    {L"@Label@Zeta-Wert (Trennung, Durchgang)", L"VX_HT_ZETA_DISJUNCT_TRANSIT", 17, 0},
    {L"@Label@Zeta-Wert (Trennung, Abzweig)", L"VX_HT_ZETA_DISJUNCT_BRANCH", 18, 0},
    {L"@Label@Zeta-Wert (Vereinigung, Abzweig)", L"VX_HT_ZETA_CONJUNCT_BRANCH", 20, 0},
    {L"@Label@Zeta-Wert (Vereinigung, Durchgang)", L"VX_HT_ZETA_CONJUNCT_TRANSIT", 19, 0},
    {L"@Label@Zeta-Wert (Gegenstrom, Trennung)", L"VX_HT_ZETA_DISJUNCT_COUNTERFLOW", 21, 0},
    {L"@Label@Zeta-Wert (Gegenstrom, Vereinigung)", L"VX_HT_ZETA_CONJUNCT_COUNTERFLOW", 22, 0},
};
}  // namespace

CLabelInfoArmaturList& HzTStueck::getLabelInfos() {
  static CLabelInfoArmaturList list;
  // Tee and cross tee have a list of their own each, shared by all their objects and filled only
  // when the helper asks for it.
  static HzLabelTables tables{list};
  if (tables.needsBuild())
    AddHzLabelTable(list, L"@Label-Element@Fitting: T-St\u00fcck", HZ_TSTUECK, {},
                    {kZetaRows[0], kZetaRows[1], kZetaRows[2], kZetaRows[3], kZetaRows[4], kZetaRows[5]});
  return list;
}

CLabelInfoArmaturList& HzTStueckKreuz::getLabelInfos() {
  static CLabelInfoArmaturList list;
  static HzLabelTables tables{list};
  if (tables.needsBuild())
    AddHzLabelTable(list, L"@Label-Element@Fitting: Kreuz-T-St\u00fcck", HZ_TSTUECKKREUZ, {},
                    {kZetaRows[0], kZetaRows[1], kZetaRows[2], kZetaRows[3]});
  return list;
}

bool HzTStueck::fillLabelAttribute(vxAttribute& attribute) {
  PrepareHzLabelAttribute(*this, attribute);
  // The zeta values are tried first, and the base class is asked only if none of them matches.
  return FillZeta(attribute, kAllTeeKeys, kZetaCount, zeta) || vxNetBauteil::fillLabelAttribute(attribute);
}

bool HzTStueck::setTecData(vxNetTecData* tecData) {
  vxNetBauteil::setTecData(tecData);
  // The order matters: the tags replace single defaults, and the rest keep theirs. The other way
  // round the defaults would overwrite the article's values.
  std::copy(std::begin(kTeeDefaults), std::end(kTeeDefaults), zeta);
  ReadTags(tecData, kAllTeeKeys, kZetaCount, zeta);
  return true;
}

bool HzTStueck::writeBauteilXData(vxDbXDataFiler& filer) {
  // The common part comes first and readXData expects it so. If writing it fails, no zeta values
  // follow.
  return vxNetBauteil::writeBauteilXData(filer) && WriteZetaRecord(filer, zeta, kZetaCount);
}

bool HzTStueck::readXData(vxDbXDataFiler& filer) {
  return vxNetBauteil::readXData(filer) && ReadZetaRecord(filer, zeta, kZetaCount);
}

bool HzTStueck::readLegacyXData() {
  std::vector<unsigned char> bytes;
  // Nothing has been changed when the bytes cannot be read.
  if (!ReadHzLegacyBytes(getId(), bytes)) return false;
  // The size decides the layout: 48 bytes are all six values in table order.
  if (bytes.size() == 48) {
    for (int i = 0; i < kZetaCount; ++i) zeta[i] = DoubleAt(bytes, static_cast<size_t>(i));
  } else if (bytes.size() == 40) {
    // Five values: the combining run, last in the table, is not stored in this layout and gets its
    // default 0.5.
    for (int i = 0; i < 5; ++i) zeta[i] = DoubleAt(bytes, static_cast<size_t>(i));
    zeta[TDV] = 0.5;
  } else if (bytes.size() == 32) {
    // The four-value layout has an order of its own, so the positions are assigned by hand. The
    // two combining values are not taken from it and get the defaults 1.0 and 0.5.
    zeta[TAT] = DoubleAt(bytes, 0);
    zeta[TGT] = DoubleAt(bytes, 2);
    zeta[TGV] = DoubleAt(bytes, 3);
    zeta[TAV] = 1.0;
    zeta[TDV] = 0.5;
  } else {
    return false;
  }
  return true;
}

bool HzTStueck::readParameterValues() {
  bool taken = false;
  for (int i = 0; i < kZetaCount; ++i) {
    double value = 0.0;
    if (!ReadElementAttributeDouble(getId(), MakeNetKindKey(kTeeKeys[i].label), 22003, value)) continue;
    // A parameter of practically 0 counts as not filled in, so the zeta from the technical data
    // stays.
    if (!std::isfinite(value) || !(std::fabs(value) > 1e-10)) continue;
    zeta[i] = value;
    taken = true;
  }
  // True as soon as one value was taken over.
  return taken;
}

// The tee itself has no switching function; it has one only if its node is a separation point. The
// two methods below hand the temperatures to the same node and do nothing without one.
bool HzTStueck::hasSchaltung(const vxNetFliessweg*) const { return m_node && m_node->isTrennstelle(); }

bool HzTStueck::getSchaltungsValues(CHzTemperaturPaar& pair) const {
  return m_node && m_node->getAuslegungstemperaturen(pair);
}

void HzTStueck::setSchaltungsValues(const CHzTemperaturPaar& pair) {
  if (m_node) m_node->applyToControlValve(pair);
}

int HzTStueck::getNennweite(const vxNetTeilstrecke* section) const {
  // Searched with find, so asking for a nominal size adds no entry to the map. A section without a
  // record gets the size from the tee's own data.
  auto it = m_records.find(section);
  return it != m_records.end() ? it->second->DN : getOwnDruckverlustDaten().DN;
}

CHzDruckverlustDaten& HzTStueck::getDruckverlustDaten(const vxNetTeilstrecke* section) {
  // Each section has a record of its own, because the pipes at one tee get different zeta values.
  // Without a section the tee's own record is meant.
  return section ? GetDruckverlustDaten(m_records, section) : getOwnDruckverlustDaten();
}

vxNetTeilstrecke* HzTStueck::sectionAt(int connection) const {
  const vxNetAnschluss* c = getAnschlussAt(connection);
  // A free connection, or a neighbour without section, gives null.
  return c && c->connected ? c->connected->getTeilstrecke() : nullptr;
}

bool HzTStueck::beginSituation(vxNetTeilstrecke* section, int marks[4], vxNetTeilstrecke* sections[4]) {
  // The old result is removed before any check, so a tee that cannot be judged does not keep the
  // zeta of an earlier run.
  if (section) getDruckverlustDaten(section).clearResults();
  m_situation = kUnknown;
  // The situation can be read only if each connection exists; an incomplete tee stays unknown.
  if (!section || getAnschlussCount() != m_connections) return false;
  for (int i = 0; i < m_connections; ++i) {
    const vxNetAnschluss* c = getAnschlussAt(i);
    if (!c) return false;
    marks[i] = c->flowDirection;
    sections[i] = sectionAt(i);
  }
  return true;
}

void HzTStueck::assignSupplyReturnSides(vxNetTeilstrecke* first, vxNetTeilstrecke* second) {
  MarkHzConnectionsBySections(*this, first, second);
}

void HzTStueck::storeZeta(vxNetTeilstrecke* section, double value) {
  getDruckverlustDaten(section).setFittingZeta(static_cast<float>(value));
}

void HzTStueck::prepareCalculation(vxNetTeilstrecke* section) {
  int marks[4] = {-1, -1, -1, -1};
  vxNetTeilstrecke* sections[4] = {};
  // After success marks and sections are filled for each connection. Connection 1 is the branch, 0
  // and 2 are the ends of the run.
  if (!beginSituation(section, marks, sections)) return;
  // A mark of 0 is flow into the tee and 1 flow out of it. Other marks are not counted, so no
  // situation below fits and the section gets no zeta.
  int zeros = 0, ones = 0, zeroAt = -1, oneAt = -1;
  for (int i = 0; i < 3; ++i) {
    if (marks[i] == 0) {
      ++zeros;
      zeroAt = i;
    } else if (marks[i] == 1) {
      ++ones;
      oneAt = i;
    }
  }
  const bool atBranch = section == sections[1];
  const bool atRun = section == sections[0] || section == sections[2];
  // Both counterflow cases must be tested before the general ones, whose counts they also meet.
  // Marks 1, 0, 1 mean that the water enters through the branch and leaves at both ends: the
  // branch gets 0 and each end the TGT value.
  if (zeros == 1 && ones == 2 && zeroAt == 1) {
    m_situation = kDividingCounterflow;
    if (atBranch)
      storeZeta(section, 0.0);
    else if (atRun)
      storeZeta(section, zeta[TGT]);
  } else if (ones == 1 && zeros == 2 && oneAt == 1) {
    m_situation = kCombiningCounterflow;
    if (atBranch)
      storeZeta(section, 0.0);
    else if (atRun)
      storeZeta(section, zeta[TGV]);
  } else if (ones == 2 && zeros == 1) {
    m_situation = kDividing;
    // The connection with the whole flow gets 0, so the loss is counted only in the partial flows.
    // With marks 0, 1, 1 the section at 0 gets 0, the branch TAT and the section at 2 TDT.
    storeZeta(section, section == sections[zeroAt] ? 0.0 : atBranch ? zeta[TAT] : zeta[TDT]);
  } else if (zeros == 2 && ones == 1) {
    m_situation = kCombining;
    // The mirror case: with marks 0, 0, 1 the section at 2 has the joined flow and gets 0, the
    // branch gets TAV and the section at 0 TDV.
    storeZeta(section, section == sections[oneAt] ? 0.0 : atBranch ? zeta[TAV] : zeta[TDV]);
  }
}

SDim* HzTStueck::getConnectionDimension(vxNetBauteil* neighbour) {
  // Returns a pointer into the tee's own array, so it is valid only as long as the tee. An unknown
  // neighbour or null gives null.
  const int index = neighbour ? findAnschlussIndex(neighbour) : -1;
  return index >= 0 && index < m_connections ? &m_dims[index] : nullptr;
}

int16_t HzTStueck::assignDimension() {
  SDim* found[4] = {};
  for (int i = 0; i < m_connections; ++i) {
    const vxNetAnschluss* c = getAnschlussAt(i);
    found[i] = c && c->connected ? c->connected->getConnectionDimension(this) : nullptr;
    // All neighbours are asked before anything is copied, so -4 leaves the tee's dimensions
    // unchanged.
    if (!found[i]) return -4;
  }
  int largest = 0;
  for (int i = 0; i < m_connections; ++i) {
    // Copied only if the nominal size differs; with the same size the other details of the present
    // dimension stay.
    if (found[i]->DN != m_dims[i].DN) m_dims[i] = *found[i];
    largest = std::max(largest, m_dims[i].DN);
  }
  return static_cast<int16_t>(largest);
}

int32_t HzTStueck::getDimensionText(CString& text) const {
  const int a = m_dims[0].DN, b = m_dims[1].DN, c = m_dims[2].DN;
  if (a == b && b == c) {
    text.Format(TranslateModuleText(L"DN %d"), a);
    // Equal sizes get a range of their own: three times 50 gives 900050.
    return a + 900000;
  }
  // The larger run end is named first and the branch second. Sizes 50, 32, 40 and the mirrored 40,
  // 32, 50 both give "DN 50x32x40" and the number 5360, so they count as the same size.
  if (c < a) {
    text.Format(TranslateModuleText(L"DN %dx%dx%d"), a, b, c);
    return a * 100 + b * 10 + c;
  }
  text.Format(TranslateModuleText(L"DN %dx%dx%d"), c, b, a);
  return c * 100 + b * 10 + a;
}

bool HzTStueck::addBillOfMaterials(StListeClass& list) {
  // A copy adds no lines here, nor does a tee without a bill of its own.
  if (!hasOwnBillOfMaterials() || hasCopySource()) return false;
  const CHzKonfiguration* config = GetHzKonfiguration();
  // At least one piece is counted, even if the multiplicity is 0 or negative.
  const double count = std::max<int>(1, getMultiplicity());
  // The articles found by determineMaterial come first. The base class adds its lines only if
  // there were none, so nothing is listed twice.
  if (addArtikelSetLines(list, config ? config->catalogueKey : CString(), config ? config->catalogueName : CString(),
                         count) > 0)
    return true;
  return vxNetBauteil::addBillOfMaterials(list);
}

// The cross tee overrides this step only; the rest of determineMaterial serves both fittings.
int HzTStueck::findFitting(CRodeVuzeSystem& system, MATHANDLE& article, const MATHANDLE* wanted, MATHANDLE* found) {
  return system.FindTStueck(article, false, wanted, found);
}

void HzTStueck::determineMaterial() {
  // Emptied before the early exits, so a tee without pipe system, dimensions or matching article
  // does not keep old articles.
  getArtikelSet(0).RemoveAll();
  getArtikelSet(1).RemoveAll();
  CRodeVuzeSystem* system = getRohrSystem();
  if (!system) {
    ReportHzMissingPipeSystem(*this);
    return;
  }
  CArray<int32_t, int32_t> keys;
  // One key is needed for each connection, because the loops below read that many.
  if (!getConnectionDimensions(keys) || keys.GetSize() < m_connections) return;
  // A second array is needed: wanted is reordered for the search, while keys stays in connection
  // order for the sleeves at the end.
  MATHANDLE wanted[4] = {};
  for (int i = 0; i < m_connections; ++i) wanted[i] = static_cast<MATHANDLE>(keys[i]);
  // The run ends first, the branch last.
  if (m_connections == 3) std::swap(wanted[1], wanted[2]);
  const MATHANDLE sleeves = FindHzSleeveList(*system, hasReturnPipeConnected());
  MATHANDLE article = 0;
  MATHANDLE found[4] = {};
  const int result = findFitting(*system, article, wanted, found);
  // Without an article the data set's name and number are cleared so that they do not describe an
  // earlier find. The component's name is cleared for the tee only.
  if (result == 0 || !article) {
    if (getTypeCode() == HZ_TSTUECK) m_name.Empty();
    m_dataSetName.Empty();
    m_dataSetNumber.Empty();
    return;
  }
  applyMaterialArticle(article);
  // Set 0 holds the fitting itself, set 1 the accessories, reducers and sleeves.
  getArtikelSet(0).Add(1.0f, article, 0);
  // A fitting whose connections need adapters: the connection accessory and the reducers to each
  // pipe.
  if (result == -1) {
    const MATHANDLE node = system->GetSystem();
    for (int i = 0; i < m_connections; ++i) {
      // wanted and found have the same reordered sequence, so equal indexes mean the same
      // connection.
      AddVerbindungszubehoer(&node, static_cast<int>(wanted[i]), static_cast<int>(found[i]), getArtikelSet(1));
      // A reducer is needed only where both sizes are known and differ.
      if (found[i] && wanted[i] && found[i] != wanted[i])
        system->AddReduzierungen(&getArtikelSet(1), found[i], wanted[i], 0, false);
    }
  }
  if (sleeves)
    for (int i = 0; i < m_connections; ++i)
      if (HzNeedsSleeveAt(*this, i)) AddHzSleeve(*system, sleeves, static_cast<MATHANDLE>(keys[i]), getArtikelSet(1));
}

// ---- cross tee

int HzTStueckKreuz::findFitting(CRodeVuzeSystem& system, MATHANDLE& article, const MATHANDLE* wanted,
                                MATHANDLE* found) {
  // With four connections nothing was swapped before, so the sizes arrive in connection order.
  return CurrentHzRunHooks().findCrossFitting(system, article, wanted, found);
}

// The base constructor has already set the tee's defaults. This call adds the cross tee's own
// values, which exist only now.
HzTStueckKreuz::HzTStueckKreuz(const CString& id) : HzTStueck(id, HZ_TSTUECKKREUZ, 4) { HzTStueckKreuz::setDefaults(); }

vxNetBauteil* HzTStueckKreuz::create(const CString& id) { return new (std::nothrow) HzTStueckKreuz(id); }

void HzTStueckKreuz::setDefaults() {
  HzTStueck::setDefaults();
  // The cross tee calculates and saves with crossZeta; the inherited zeta array just stays at 0.
  std::fill(std::begin(crossZeta), std::end(crossZeta), 0.0);
}

CString HzTStueckKreuz::getLabelElementKey() const { return MakeNetKindKey(L"VX_HT_FITTING_CROSS"); }

bool HzTStueckKreuz::fillLabelAttribute(vxAttribute& attribute) {
  PrepareHzLabelAttribute(*this, attribute);
  return FillZeta(attribute, kCrossKeys, kCrossZetaCount, crossZeta) || vxNetBauteil::fillLabelAttribute(attribute);
}

bool HzTStueckKreuz::setTecData(vxNetTecData* tecData) {
  vxNetBauteil::setTecData(tecData);
  std::copy(std::begin(kCrossDefaults), std::end(kCrossDefaults), crossZeta);
  // Uses the tee's tags through kCrossKeys, so "#TDT" goes to place 1 here and to its own place in
  // the tee.
  ReadTags(tecData, kCrossKeys, kCrossZetaCount, crossZeta);
  return true;
}

bool HzTStueckKreuz::writeBauteilXData(vxDbXDataFiler& filer) {
  return vxNetBauteil::writeBauteilXData(filer) && WriteZetaRecord(filer, crossZeta, kCrossZetaCount);
}

bool HzTStueckKreuz::readXData(vxDbXDataFiler& filer) {
  // The cross tee's record has four numbers after the common part, not six, so the tee's method
  // must not read it.
  return vxNetBauteil::readXData(filer) && ReadZetaRecord(filer, crossZeta, kCrossZetaCount);
}

bool HzTStueckKreuz::readLegacyXData() {
  std::vector<unsigned char> bytes;
  // The tee also has a 32 byte layout, but here the four numbers lie in the cross tee's storage
  // order and are all taken.
  if (!ReadHzLegacyBytes(getId(), bytes) || bytes.size() != 32) return false;
  for (int i = 0; i < kCrossZetaCount; ++i) crossZeta[i] = DoubleAt(bytes, static_cast<size_t>(i));
  return true;
}

void HzTStueckKreuz::prepareCalculation(vxNetTeilstrecke* section) {
  int marks[4] = {-1, -1, -1, -1};
  vxNetTeilstrecke* sections[4] = {};
  if (!beginSituation(section, marks, sections)) return;
  int zeros = 0, ones = 0, zeroAt = -1, oneAt = -1;
  for (int i = 0; i < 4; ++i) {
    if (marks[i] == 0) {
      ++zeros;
      zeroAt = i;
    } else if (marks[i] == 1) {
      ++ones;
      oneAt = i;
    }
  }
  int first = -1;
  double branch = 0.0, straight = 0.0;
  // One inflow and three outflows divide the flow. The opposite case below combines it, and first
  // is the connection carrying the whole flow.
  if (zeros == 1 && ones == 3) {
    m_situation = kCrossDividing;
    first = zeroAt;
    branch = crossZeta[cTAT];
    straight = crossZeta[cTDT];
  } else if (ones == 1 && zeros == 3) {
    m_situation = kCrossCombining;
    first = oneAt;
    branch = crossZeta[cTAV];
    straight = crossZeta[cTDV];
  } else {
    // Two inflows against two outflows, or an unmarked connection, leave the situation unknown and
    // the section without a zeta.
    return;
  }
  // Around the cross from the single connection: itself, a branch, the opposite, a branch.
  if (section == sections[first])
    storeZeta(section, 0.0);
  else if (section == sections[(first + 1) % 4] || section == sections[(first + 3) % 4])
    storeZeta(section, branch);
  else if (section == sections[(first + 2) % 4])
    storeZeta(section, straight);
}

// The opposite connection is named second and the branch third, unlike the tee: sizes 50, 32, 40,
// 32 give "DN 50x40x32".
int32_t HzTStueckKreuz::getDimensionText(CString& text) const {
  const int a = m_dims[0].DN, b = m_dims[1].DN, c = m_dims[2].DN, d = m_dims[3].DN;
  if (a == b && b == c && c == d)
    text.Format(TranslateModuleText(L"DN %d"), a);
  else
    text.Format(TranslateModuleText(L"DN %dx%dx%d"), a, c, b);
  // For the sizes 50, 32, 40, 32 this is 55000 + 320 + 40 = 55360.
  return a * 1100 + b * 10 + c;
}

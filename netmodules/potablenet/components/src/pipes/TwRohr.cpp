// The drinking-water pipe: table and material, dimension slots, length, water temperature,
// velocity and friction, heat loss, insulation, records and old blocks.
#include "netmodel/TwRohr.h"

#include <limits>
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include <afx/encoding.h>
#include <afx/formatappend.h>
#include <corebase/Translation.h>
#include <corebase/RefusedValues.h>
#include <corebase/SubStr.h>
#include <matdb/matdb.h>
#include <netcommon/CadInterface.h>
#include <netcommon/StListe.h>
#include <netframework/BomArticles.h>
#include <netframework/MatHelpers.h>
#include <netframework/ModuleFunctions.h>
#include <netframework/UnitFactors.h>
#include <netframework/MaterialEintrag.h>
#include <netframework/NumericHelpers.h>
#include <netframework/RodeVuzeSystem.h>
#include <netframework/vxDbXDataFiler.h>
#include <netframework/vxNetTecManager.h>

#include "model/ModelLinks.h"
#include "ModuleText.h"
#include "netmodel/BauteilFamilies.h"
#include "netmodel/BauteilLabels.h"
#include "netmodel/FittingServices.h"
#include "netmodel/GeometryScope.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetTeilstrecke.h"
#include "potablenet/C1988Config.h"
#include "potablenet/ModuleProfile.h"
#include "potablenet/PotableModule.h"
#include "potablenet/ProjectData.h"
#include "potablenet/WaterProperties.h"
#include "sizing/CalculationState.h"
#include "sizing/PipeHeat.h"

// The length modes are stored in the pipe's records (a drawing's and the legacy block): their numbers stay.
static_assert(TwRohr::kLaengeGlobal == 0 && TwRohr::kLaengeZeichnung == 1 && TwRohr::kLaengeFest == 2,
              "the stored length modes");

namespace {
constexpr double kUnsetKelvin = 223.0;  // an own temperature below this is not set
constexpr double kAlphaOuter = 10.0;    // W/(m² K), outer surface of an insulated pipe
constexpr double kHazenWilliamsDefault = 140.0;
constexpr int kDrinkingWaterMode = 3;        // the pipe tables' sizing mode of drinking water
constexpr uint32_t kDefaultEntryFlag = 0x2;  // a default size of drinking water
constexpr int kNameReserve = 24;             // characters kept for entry names: no allocation while sizing
// A drawn arc longer than this many times its chord (an arc of more than about 325°) is no pipe run.
constexpr double kArcToChordLimit = 10.0;

const C1988Config* Settings() { return GetModuleSettings(); }

double Distance(const vxBasePoint3d& a, const vxBasePoint3d& b) {
  return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z));
}

// The bytes of the old block behind "Vexaro_1988"; empty without one.
std::vector<unsigned char> LegacyBytes(vxResbufList& list) {
  // The size is asked for first, then the buffer filled. A failed read empties the buffer, so
  // callers have just one case to test.
  std::vector<unsigned char> bytes(GetXDataBinarySize(list, L"Vexaro_1988"));
  if (!bytes.empty() && !ReadXDataBinary(list, bytes.size(), bytes.data(), L"Vexaro_1988", false)) bytes.clear();
  return bytes;
}

// Reads two bytes with the low one first. A position beyond the end gives 0, so short blocks need
// no test of their own. The bytes FF FF give -1.
int16_t Int16At(const std::vector<unsigned char>& bytes, size_t offset) {
  if (offset + 2 > bytes.size()) return 0;
  return static_cast<int16_t>(bytes[offset] | (bytes[offset + 1] << 8));
}

// Each byte is widened to 32 bits before it is shifted; as a plain int, a top byte from 80 hex
// upwards would run into the sign bit.
uint32_t Word32At(const std::vector<unsigned char>& bytes, size_t offset) {
  if (offset + 4 > bytes.size()) return 0;
  return static_cast<uint32_t>(bytes[offset]) | (static_cast<uint32_t>(bytes[offset + 1]) << 8) |
         (static_cast<uint32_t>(bytes[offset + 2]) << 16) | (static_cast<uint32_t>(bytes[offset + 3]) << 24);
}

// The records store reals by their bits.
static_assert(sizeof(float) == 4 && std::numeric_limits<float>::is_iec559, "a stored real is a 32-bit IEEE value");
float FloatAt(const std::vector<unsigned char>& bytes, size_t offset) {
  const uint32_t bits = Word32At(bytes, offset);
  float value = 0.0f;
  // Copying the bits is the defined way to read them as a float; a pointer cast would break the
  // aliasing rules and could meet an unaligned address.
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

// NaN, infinity and the two extreme double values stand for "no flow known". frictionAt treats
// them as still water.
bool IsMissingFlow(double flow) { return !std::isfinite(flow) || flow >= DBL_MAX || flow <= -DBL_MAX; }

// The catalogue's neutral manufacturer, and the insulation choice of a catalogue product.
IsoManager2K* IsoCatalogue() { return GetIsoManager(); }

// True if the catalogue still holds the series the choice names. A choice from an older catalogue
// can fail here and then gives way to the next source in getDaemmungsauswahl.
bool CatalogueKnows(const IsoSelection& choice) {
  const IsoManager2K* catalogue = IsoCatalogue();
  return catalogue && catalogue->findBySelection(&choice) != nullptr;
}

// Such a choice carries thickness and conductivity itself and needs no catalogue entry.
bool IsUserDefined(const IsoSelection& choice) { return choice.m_ignoreSeries == 1; }

// The dimension entry of a catalogue choice for an outer diameter (m); null without one.
const IsoDim* CatalogueDim(const IsoSelection& choice, double outerDiameter) {
  const IsoManager2K* catalogue = IsoCatalogue();
  const IsoBaseObject* series = catalogue ? catalogue->findBySelection(&choice) : nullptr;
  if (!series) return nullptr;
  // The diameter is rounded to whole millimetres before the search: 0.0269 m is looked up as 27. A
  // child of another type gives null as well.
  return dynamic_cast<const IsoDim*>(
      series->findChildForValue(std::round(outerDiameter / units::kMetresPerMillimetre)));
}

// The settings' default insulation choice, read from its text once per text.
const IsoSelection* SettingsIsoChoice() {
  // The parsed choice is kept between calls, and the pointer returned leads to this one object. It
  // is overwritten when the settings' text changes, so a caller should not hold on to it.
  static CString s_text;
  static IsoSelection s_choice;
  static bool s_valid = false;
  const C1988Config* settings = Settings();
  if (!settings) return nullptr;
  const CString text = settings->getDefaultIsoText();
  // An empty text passes through here at every call and ends with s_valid false, so a former
  // choice does not live on.
  if (text != s_text || text.IsEmpty()) {
    s_text = text;
    s_choice.reset();
    s_valid = !text.IsEmpty() && s_choice.fromKeyText(text);
  }
  return s_valid ? &s_choice : nullptr;
}

}  // namespace

// ---- creation and defaults

TwRohr::TwRohr(const CString& id, int32_t typeCode) : TwBauteilFrame(id, typeCode) {
  // m_dim is a new size already: only its name goes (as clearEntry does).
  m_dim.name.Empty();
  m_dim.name.Preallocate(kNameReserve);
}

void TwRohr::clearEntry() {
  // The new entry takes the place of the whole old one, its name buffer included, which is why the
  // buffer is reserved again below.
  m_dim = SDim();
  m_dim.name.Empty();  // no entry: no name either
  m_dim.name.Preallocate(kNameReserve);
}

TwRohr::~TwRohr() = default;

vxNetBauteil* TwRohr::create(const CString& id) { return new (std::nothrow) TwRohr(id); }

void TwRohr::setDefaults() {
  TwBauteilFrame::setDefaults();
  m_festeLaenge = 0.0f;
  m_altWert32 = 0;
  m_laengenModus = kLaengeGlobal;
  m_altWert16 = 0;
  // Lies below the limit of kUnsetKelvin, so the ambient temperature of the settings applies.
  m_umgebungstemperatur = -51.0f;
  m_daemmdicke = 0.0;
  m_umgebungKelvin = 0.0;
  m_wandLambda = 0.0;
  m_daemmLambda = 0.0;
  // An empty text drops the own insulation and tries the old insulation key. This comes after the
  // ambient temperature, since the old record can bring one of its own.
  setDaemmung(CString());
  // -1 means no choice. With both fields at -1, findDimTab goes on to the default system of the
  // settings.
  m_materialEintragId = -1;
  m_rohrsystemIndex = -1;
}

// ---- table and material

DimTabClass* TwRohr::findDimTab() {
  // Looks for the pipe table in three places: the system chosen for this pipe, the material entry,
  // then the settings' default. Null means that the pipe has no table and so no sizes.
  DimTabBufferClass* tables = GetPipeTableBuffer();
  if (m_rohrsystemIndex >= 0) {
    const CString name = GetRohrsystemNameByIndex(m_rohrsystemIndex);
    // Once the index yields a name the search ends here, even if that table does not exist: the
    // pipe then has no table instead of silently taking another one.
    if (!name.IsEmpty()) return tables ? tables->GetTab(m_linie, name) : nullptr;
  }
  if (m_materialEintragId >= 0) {
    // Unlike the index above, a material entry without a table for this kind of pipe lets the
    // search go on to the default.
    if (DimTabClass* table = GetMaterialEintragsManager().getPipeTable(m_materialEintragId, m_linie)) return table;
  }
  const C1988Config* settings = Settings();
  if (!settings || !tables) return nullptr;
  // Straight pipes take the default of the rigid systems, polylines that of the flexible ones.
  const CString& name = m_linie ? settings->defaultRigidPipeSystem : settings->defaultFlexiblePipeSystem;
  return name.IsEmpty() ? nullptr : tables->GetTab(m_linie, name);
}

// Pipes without an own choice share one empty selection, so reading does not create an object for
// each of them.
const IsoSelection& TwRohr::getDaemmungsEigene() const {
  static const IsoSelection none;
  return m_ownIso ? *m_ownIso : none;
}

// The writing access: it creates the selection at first use. Call it only where something is to be
// stored.
IsoSelection& TwRohr::ownIso() {
  if (!m_ownIso) m_ownIso = std::make_unique<IsoSelection>();
  return *m_ownIso;
}

void TwRohr::copyPipeData(const TwRohr& from) {
  // If neither pipe has an own choice nothing is created. If only the target has one, it is
  // overwritten with the empty selection.
  if (m_ownIso || from.m_ownIso) ownIso() = from.getDaemmungsEigene();
  m_daemmModus = from.m_daemmModus;
  m_festeLaenge = from.m_festeLaenge;
  m_altWert32 = from.m_altWert32;
  m_laengenModus = from.m_laengenModus;
  m_umgebungstemperatur = from.m_umgebungstemperatur;
  m_altWert16 = from.m_altWert16;
  m_alteDaemmung = from.m_alteDaemmung;
  m_dim = from.m_dim;
  m_dimTab = from.m_dimTab;
  m_materialEintragId = from.m_materialEintragId;
  m_rohrsystemIndex = from.m_rohrsystemIndex;
  m_daemmdicke = from.m_daemmdicke;
  m_wandLambda = from.m_wandLambda;
  m_daemmLambda = from.m_daemmLambda;
}

CString TwRohr::getDimTabName() const { return m_dimTab ? m_dimTab->m_sName : CString(); }

// The translation works on a copy; the table keeps its own name, which getDimTabName returns.
CString TwRohr::getRohrsystemName() const {
  if (!m_dimTab) return CString();
  CString name = m_dimTab->m_sName;
  if (DimTabBufferClass* tables = GetPipeTableBuffer()) tables->TranslateName(name);
  return name;
}

// Keeps the last translated name per thread, since neighbouring pipes mostly share a table. The
// reference returned holds until the next call for another table on the same thread.
const CString& TwRohr::getRohrsystemNameInRun() const {
  struct Last {
    const DimTabBufferClass* tables = nullptr;
    const DimTabClass* table = nullptr;
    CString name;  // the table's own name
    CString text;  // its translation
  };
  thread_local Last last;
  const DimTabBufferClass* tables = GetPipeTableBuffer();
  // Comparing the address alone is not enough: a renamed table, or a new one at the old address,
  // shows in the name.
  if (!m_dimTab || m_dimTab != last.table || tables != last.tables || m_dimTab->m_sName != last.name) {
    last.tables = tables;
    last.table = m_dimTab;
    last.name = m_dimTab ? m_dimTab->m_sName : CString();
    last.text = getRohrsystemName();
  }
  return last.text;
}

CString TwRohr::getTabellenKuerzel() const { return m_dimTab ? m_dimTab->m_sKurzbez : CString(); }

// Derives everything that depends on the table, in this order: the table, its roughness and
// material system, then the size, since assignDimension searches the table just found.
int16_t TwRohr::applyLeitungsMaterial() {
  m_dimTab = findDimTab();
  if (m_dimTab) {
    m_dimension.roughness = m_dimTab->m_fRauhigkeit * units::kMetresPerMillimetre;
    // The material system of the table's catalogue, rule set "DIN1988".
    if (!m_dimTab->m_sKatalogKey.IsEmpty() && matdbSelectCatalog(m_dimTab->m_sKatalogKey) == MATDB_OK)
      m_rohrSystem = GetStandardRodeVuzeSystem(L"DIN1988");
  } else {
    // Without a table no roughness, name, system index or entry may remain from the former one.
    // The closing assignDimension then returns -4.
    m_dimension.roughness = 0.0;
    setName(CString());
    m_rohrsystemIndex = -1;
    clearEntry();
  }
  return assignDimension();
}

// New technical data lead to a new choice of table. The answer is true even if none was found,
// which shows in m_dimTab.
bool TwRohr::setTecData(vxNetTecData* tecData) {
  m_tecData = tecData;
  applyLeitungsMaterial();
  return true;
}

// The roughness coefficient for the friction law. 0 means that it is not needed, under another law
// or without a table; a table without a value gives 140 and a warning.
double TwRohr::getHazenWilliamsC() {
  const C1988Config* settings = Settings();
  if (!settings || settings->pressureLossMethod != kFrictionHazenWilliams || !m_dimTab) return 0.0;
  // The small limit instead of 0 keeps a rounding remnant from passing as a coefficient.
  if (m_dimTab->m_fRauhKoeff > 1e-6) return m_dimTab->m_fRauhKoeff;
  AddModelReport(kReportWarning, kLevelFirst, Translate(L"Fehlende Angabe Rohrreibungsdruckverluste"),
                 Translate(L"Für die Berechnung des Rohrreibungsdruckverlustes nach Hazen-Williams wurde im "
                           L"verwendeten Rohrsystem kein Rauheits-Koeffizient hinterlegt. Es wird ein Wert von 140 "
                           L"verwendet.") +
                     L"\n" +
                     Translate(L"Bitte wählen Sie in den Rohrtabellen ein anderes Rohrsystem oder geben Sie dort "
                               L"einen passenden Wert ein."),
                 this);
  return kHazenWilliamsDefault;
}

// ---- dimension slots

void TwRohr::takeEntry(const SDim& entry) {
  // Table entry and calculated dimension are always set together here, with the diameters
  // converted from millimetres to metres: da 28 becomes 0.028. Whether the size is fixed is left
  // untouched.
  m_dim = entry;
  m_dimension.DN = entry.DN;
  m_dimension.innerDiameter = entry.di * units::kMetresPerMillimetre;
  m_dimension.outerDiameter = entry.da * units::kMetresPerMillimetre;
}

// The entry a table search fills: one per thread, so that the searches allocate nothing.
SDim& TwRohr::searchEntry() {
  // The contents last until the next search on the same thread. Whoever wants to keep a result has
  // to copy it, as takeEntry does.
  thread_local SDim entry = [] {
    SDim e;
    e.name.Preallocate(kNameReserve);
    return e;
  }();
  return entry;
}

// Searches the table from dn upwards (direction 1) or downwards (-1). Callers read a result above
// 0 as a hit; -4 means that there is no table.
int TwRohr::searchTable(int dn, int direction, SDim& out) const {
  if (!m_dimTab) return -4;
  out.DN = 0;  // a search that finds nothing leaves no entry behind
  return m_dimTab->Dimensioniere(kDrinkingWaterMode, &out, dn, direction);
}

bool TwRohr::inlinerRangeApplies() const { return AreInlinerPipesAllowed() && m_dimension.getInliner() != nullptr; }

// Gives the pipe's table entry and brings it up to date first if its DN no longer matches the
// dimension. The answer is never null and points into the pipe itself; the neighbour asking makes
// no difference.
SDim* TwRohr::getConnectionDimension(vxNetBauteil*) {
  if (!m_dimTab) {
    // The entry is rebuilt only if something is in it, so repeated calls without a table do not
    // allocate a name buffer each time.
    if (m_dim.DN != 0 || !m_dim.name.IsEmpty()) clearEntry();
    return &m_dim;
  }
  // Without a hit the former entry stays in place.
  if (m_dim.DN != m_dimension.DN && searchTable(m_dimension.DN, 1, searchEntry()) > 0) m_dim = searchEntry();
  return &m_dim;
}

// Takes the first permitted table entry whose DN reaches the pipe's own. With entries 20 and 25 a
// pipe of DN 22 gets 25, and a pipe of DN 0 the first permitted one. The result is the DN, -4
// without a table, or -3 if the size lies above the table.
int16_t TwRohr::assignDimension() {
  if (!m_dimTab) return -4;
  const SDim* largest = nullptr;  // the last entry that may be taken
  const SDim* same = nullptr;     // an entry of the pipe's own DN, taken or not
  for (SDim* d = m_dimTab->GetFirst(); d; d = d->next) {
    // Noted before the filter below, because a size that is not offered by default must still be
    // recognised as one the table holds.
    if (m_dimension.DN > 0 && d->DN == m_dimension.DN && !same) same = d;
    // A size that is not fixed may only become a default size; a fixed one may be any entry.
    if (!m_dimension.set && !(d->flags & kDefaultEntryFlag)) continue;
    largest = d;
    if (d->DN < m_dimension.DN) continue;
    takeEntry(*d);
    m_dimension.roughness = m_dimTab->m_fRauhigkeit * units::kMetresPerMillimetre;
    return static_cast<int16_t>(m_dimension.DN);
  }
  // Above the last size the table offers: a size the table holds all the same stays as it is, with
  // the table's diameters; a size the table lacks (the table was changed under the pipe) takes the
  // table's largest, so that no diameters of another table stay behind, and is too large. A table
  // that offers nothing leaves the pipe as it is.
  const SDim* entry = same ? same : largest;
  if (!entry) return static_cast<int16_t>(m_dimension.DN);
  takeEntry(*entry);
  m_dimension.roughness = m_dimTab->m_fRauhigkeit * units::kMetresPerMillimetre;
  // -3 is returned although the largest entry has been taken: the pipe has matching diameters, and
  // the caller learns that they are too small.
  return same ? static_cast<int16_t>(m_dimension.DN) : -3;
}

// Brings the pipe to a size its table offers before the sizing starts: a fixed size is checked, a
// free one begins at the smallest entry.
int16_t TwRohr::fitDimension() {
  const C1988Config* settings = Settings();
  if (inlinerRangeApplies() && m_dimension.set && settings) {
    const int maxDn = settings->inlinerMaxDn;
    const int minDn = settings->inlinerMinDn;
    // std::clamp requires the lower limit not to exceed the upper one. If the settings hold 15 as
    // minimum and 12 as maximum, the inner minimum makes both limits 12.
    m_dimension.DN = std::clamp(m_dimension.DN, std::min(minDn, maxDn), maxDn);
  }
  if (!m_dimTab) return -4;
  // A free pipe searches from 0 upwards and so finds the smallest size; a fixed one searches from
  // its own DN.
  const int result = searchTable(m_dimension.set ? m_dimension.DN : 0, 1, searchEntry());
  if (result < 0) {
    // A search can fail and still leave an entry. The pipe takes it and stays fixed; without an
    // entry the fixing is lifted.
    if (searchEntry().DN != 0) {
      takeEntry(searchEntry());
      m_dimension.set = true;
    } else {
      m_dimension.set = false;
    }
  } else if (!m_dimension.set) {
    takeEntry(searchEntry());
  }
  return static_cast<int16_t>(result);
}

// One step up for the sizing. -5 means that the size may not change, because it is fixed or at the
// inliner's upper limit; a result above 0 means that the next size was taken.
int16_t TwRohr::increaseDimension() {
  if (m_dimension.set) return -5;
  const C1988Config* settings = Settings();
  if (inlinerRangeApplies() && settings && m_dimension.DN >= settings->inlinerMaxDn) return -5;
  if (!m_dimTab) return -4;
  // Starting at DN + 1 keeps the present size out of the search: from DN 20 it begins at 21 and
  // can stop at 25.
  const int result = searchTable(m_dimension.DN + 1, 1, searchEntry());
  if (result > 0) takeEntry(searchEntry());
  return static_cast<int16_t>(result);
}

// The mirror of increaseDimension: it searches downwards from DN - 1 and stops at the inliner's
// lower limit.
int16_t TwRohr::decreaseDimension() {
  if (m_dimension.set) return -5;
  const C1988Config* settings = Settings();
  if (inlinerRangeApplies() && settings && settings->inlinerMinDn >= m_dimension.DN) return -5;
  if (!m_dimTab) return -4;
  const int result = searchTable(m_dimension.DN - 1, -1, searchEntry());
  if (result > 0) takeEntry(searchEntry());
  return static_cast<int16_t>(result);
}

int32_t TwRohr::getDimensionText(CString& text) const {
  // The cast is needed because the access may refresh the entry. This const method can therefore
  // write to the pipe.
  const SDim* entry = const_cast<TwRohr*>(this)->getConnectionDimension(nullptr);
  text = getTabellenKuerzel() + L" " + entry->name;
  return m_dimension.DN;
}

int32_t TwRohr::getDimensionName(CString& text) const {
  const SDim* entry = const_cast<TwRohr*>(this)->getConnectionDimension(nullptr);
  // An entry without a name, as after clearEntry, falls back to the bare DN.
  if (!entry->name.IsEmpty())
    text = entry->name;
  else
    text.Format(Translate(L"DN %d"), m_dimension.DN);
  return m_dimension.DN;
}

// ---- length

double TwRohr::getLength() const {
  // A fixed length counts as entered, without the drawing unit or the length factor. The other
  // modes measure the drawing.
  if (m_laengenModus == kLaengeFest) return m_festeLaenge;
  return const_cast<TwRohr*>(this)->calculateDrawnLength();
}

// A length of 0 or less does not set a length but lifts the fixing, and the drawing counts again.
void TwRohr::setFixedLength(double length) {
  // Distances kept for a running calculation belong to the former state and are dropped before
  // anything changes.
  FixedGeometryScope::forgetKept();
  if (length <= 0.0) {
    m_laengenModus = kLaengeGlobal;
    return;
  }
  m_festeLaenge = static_cast<float>(length);
  m_laengenModus = kLaengeFest;
}

// Without a CAD host or an object id the array comes back empty with count 0, so callers can rely
// on the count alone.
int TwRohr::getPolylinePoints(vxBasePoint3dArray& points) const {
  points.RemoveAll();
  CADWrapper* cad = CadInterface::Get();
  if (!cad || m_id.IsEmpty()) return 0;
  return cad->getObjectPoints(m_id, points);
}

double TwRohr::calculateDrawnLength() {
  double drawn = 0.0;
  // In a circulation an inliner pipe is measured straight between its connections, even if it was
  // drawn as a polyline.
  const bool straight = m_zirkErgebnis && m_zirkErgebnis->inliner;
  if (m_linie || straight) {
    // Read once per calculation: the sizing asks for the length at every step.
    const uint32_t scope = FixedGeometryScope::current();
    // Scope 0 means that no calculation is running: the distance is then measured at each call,
    // since the drawing can change in between.
    if (scope == 0 || m_distanceScope != scope) {
      m_connectionDistance = Distance(getFirstConnectionPoint(), getSecondConnectionPoint());
      m_distanceScope = scope;
    }
    drawn = m_connectionDistance;
  } else {
    // The polyline is read from the drawing once: the sizing asks for the length at every step,
    // and a changed drawing is captured again into new components.
    if (m_polylineLength < 0.0) m_polylineLength = readPolylineLength();
    drawn = m_polylineLength;
  }
  CADWrapper* cad = CadInterface::Get();
  // Without a CAD host one drawing unit counts as given, with factor 1.
  const double unit = cad ? cad->getDrawingUnit(false) : 1.0;
  const C1988Config* settings = Settings();
  // The length is narrowed to single precision here, so all calculations start from the same
  // rounded value.
  return static_cast<float>(DrawnLength(drawn, {unit, settings ? settings->lengthFactor : 1.0}));
}

// Measures the polyline twice, by its chords and along the curve, and uses one to check the other.
// calculateDrawnLength keeps the result, so a warning appears once per reading and not at each
// sizing step.
double TwRohr::readPolylineLength() {
  vxBasePoint3dArray points;
  const int n = getPolylinePoints(points);
  double chords = 0.0;  // the closing segment is among the points of a closed polyline
  for (int i = 1; i < n; ++i) chords += Distance(points[i - 1], points[i]);
  CADWrapper* cad = CadInterface::Get();
  // -1 stands for "not measured" and leads to the chord length below without a warning.
  const double along = cad && !m_id.IsEmpty() ? cad->getCurveLength(m_id) : -1.0;
  if (n < 2) {
    AddBauteilReport(*this, kReportWarning, kLevelFirst, L"Fehlerhafte Rohrgeometrie",
                     Translate(L"Die Polylinie des Rohrs hat weniger als zwei Stützpunkte; ihre Länge ist 0."));
    return 0.0;
  }
  if (along < 0.0) return chords;  // not measured along the curve
  // A curve is never shorter than its chords, so the larger value counts. With chords of 2 and a
  // curve of 25 the limit of 20 is exceeded: the check fails and the chords are used with a
  // warning. NaN and infinity fail it too.
  if (std::isfinite(along) && along <= kArcToChordLimit * chords) return std::max(along, chords);
  {
    CString text;
    text.Format(Translate(L"Die Bögen der Polylinie ergeben keine plausible Länge; das Rohr wird mit der Länge "
                          L"seiner Sehnen (%.3f) gerechnet."),
                chords);
    AddBauteilReport(*this, kReportWarning, kLevelFirst, L"Fehlerhafte Rohrgeometrie", text);
  }
  return chords;
}

// Switches between polyline and straight pipe. Both kept lengths must go: -1 forces a new reading
// of the polyline, and the distances of the running calculation are dropped.
void TwRohr::setPolyline(bool polyline) {
  m_linie = !polyline;
  m_polylineLength = -1.0;
  FixedGeometryScope::forgetKept();
}

// For a polyline this is the middle of its longest segment, which always lies on that segment's
// chord; the middle between the two ends could lie far from the pipe.
vxBasePoint3d TwRohr::getMidPoint() const {
  if (m_linie) return vxNetBauteil::getMidPoint();
  vxBasePoint3dArray points;
  const int n = getPolylinePoints(points);
  // A single point is its own middle; without points the origin is returned.
  if (n < 2) return n == 1 ? points[0] : vxBasePoint3d{0.0, 0.0, 0.0};
  int longest = 1;
  // Starts below 0 so that even segments of length 0 are taken and the choice is never left open.
  double best = -1.0;
  for (int i = 1; i < n; ++i) {
    const double d = Distance(points[i - 1], points[i]);
    if (d > best) {
      best = d;
      longest = i;
    }
  }
  const vxBasePoint3d& a = points[longest - 1];
  const vxBasePoint3d& b = points[longest];
  return {(a.x + b.x) / 2.0, (a.y + b.y) / 2.0, (a.z + b.z) / 2.0};
}

// ---- calculation

double TwRohr::getWassertemperatur() const {
  // The mean water temperature in kelvin that the friction is calculated with. Without settings
  // 283.15 K applies to cold water and 333.15 K to hot water.
  const C1988Config* settings = Settings();
  const double cold = settings ? settings->coldWaterTemperature : 283.15;
  const double hot = settings ? settings->hotWaterTemperature : 333.15;
  const auto sectionTemperature = [&]() {
    vxNetTeilstrecke* section = getTeilstrecke();
    return section ? section->getTemperature() : hot;
  };
  // The bits are tested in a fixed order, so a medium with several of them follows the first
  // match. The ring bit does not matter here.
  if (m_medium & MEDIUM_WARM) return sectionTemperature();
  // Half of the drop is taken off, which gives the mean along the circulation: 333.15 K with a
  // drop of 5 K becomes 330.65 K. The cold circulation warms up on its way, so its half is added
  // below.
  if (m_medium & MEDIUM_ZIRK) return sectionTemperature() - (settings ? settings->circulationDrop : 5.0) / 2.0;
  if (m_medium & MEDIUM_KALTZIRK)
    return settings ? settings->coldCirculationTemperature + settings->coldCirculationDrop / 2.0 : cold;
  return cold;
}

double TwRohr::pressureGradient(double velocity, double temperatureK) {
  return pressureGradientAt(m_dimension, velocity, temperatureK);
}

double TwRohr::pressureGradientAt(const CRohrDimension& dimension, double velocity, double temperatureK) {
  // Still water loses nothing under every friction law; the memo is made only for flowing pipes
  // (at capture no pipe carries a flow yet).
  if (velocity == 0.0) return 0.0;
  const C1988Config* settings = Settings();
  const int method = settings ? settings->pressureLossMethod : kFrictionDarcyWeisbach;  // GetFrictionMethod()
  return pressureGradientAt(dimension, velocity, temperatureK, method);
}

// Works out the flow area for callers that do not have it yet; gradientAt takes it ready-made.
double TwRohr::pressureGradientAt(const CRohrDimension& dimension, double velocity, double temperatureK, int method) {
  return gradientAt(dimension, dimension.getFlowArea(), velocity, temperatureK, method);
}

// The core of all friction calculations. The area comes from the caller, so velocity and gradient
// rest on the same value and it is not worked out twice.
double TwRohr::gradientAt(const CRohrDimension& dimension, double area, double velocity, double temperatureK,
                          int method) {
  if (velocity == 0.0) return 0.0;
  // The coefficient counts (and is looked for) under Hazen-Williams alone.
  const double c = method == kFrictionHazenWilliams ? getHazenWilliamsC() : 0.0;
  const PipeFlowSection pipe{dimension.innerDiameter, area, dimension.roughness};
  // m_gradients remembers results by these inputs. Anything new that influences the gradient
  // therefore has to become part of the arguments.
  const double r = m_gradients.get(method, velocity, temperatureK, pipe, c);
  // A gradient that cannot be calculated counts as 0, since a NaN would spread through all sums of
  // the flow path.
  return std::isfinite(r) ? r : 0.0;
}

// Gathers what does not depend on the pipe's size: flow, temperature, length and friction law. The
// sizing can try several sizes with one set; after a change of flow or length it has to be
// gathered anew.
TwRohr::FrictionInputs TwRohr::frictionInputs() const {
  const C1988Config* settings = Settings();
  FrictionInputs inputs;
  inputs.flow = m_druckverlust.flow;
  inputs.temperatureK = getWassertemperatur();
  inputs.length = getLength();
  inputs.method = settings ? settings->pressureLossMethod : kFrictionDarcyWeisbach;  // GetFrictionMethod()
  return inputs;
}

void TwRohr::frictionAt(const CRohrDimension& dimension, float& velocity, float& frictionLoss) {
  frictionAt(dimension, frictionInputs(), velocity, frictionLoss);
}

// Works out velocity and loss for any dimension without touching the pipe's own results; these are
// written just where the caller passes them in.
void TwRohr::frictionAt(const CRohrDimension& dimension, const FrictionInputs& inputs, float& velocity,
                        float& frictionLoss) {
  const double area = dimension.getFlowArea();
  const double flow = inputs.flow;
  // No area or no known flow gives velocity 0 and with it a loss of 0.
  const double w = area > 0.0 && !IsMissingFlow(flow) ? flow / area : 0.0;
  velocity = static_cast<float>(w);
  // The gradient is rounded to float before the length is applied. Moving the cast behind the
  // product would change the last digits of the loss.
  const float r = static_cast<float>(gradientAt(dimension, area, w, inputs.temperatureK, inputs.method));
  frictionLoss = static_cast<float>(inputs.length * r);
}

bool TwRohr::frictionAtDn(int32_t dn, float& velocity, float& frictionLoss) {
  return frictionAtDn(dn, frictionInputs(), velocity, frictionLoss);
}

// Tries a size without assigning it. False asks the caller to go the long way by assignDimension
// and calculate: for circulation pipes, without a table, or above the offered sizes.
bool TwRohr::frictionAtDn(int32_t dn, const FrictionInputs& inputs, float& velocity, float& frictionLoss) {
  if (m_zirkErgebnis || !m_dimTab) return false;
  // The entry assignDimension takes for a DN that is not fixed.
  const SDim* taken = nullptr;
  // Must follow the same rule as assignDimension for a free size, the first default entry with DN
  // >= dn; otherwise the trial and the later assignment would give different losses.
  for (const SDim* d = m_dimTab->GetFirst(); d && !taken; d = d->next)
    if ((d->flags & kDefaultEntryFlag) && d->DN >= dn) taken = d;
  // Above the offered sizes assignDimension reports, or leaves the pipe as it is: calculated so.
  if (!taken) return false;
  // A dimension of its own, filled like takeEntry and assignDimension would fill the pipe's,
  // diameters and roughness in metres.
  CRohrDimension trial;
  trial.DN = taken->DN;
  trial.innerDiameter = taken->di * units::kMetresPerMillimetre;
  trial.outerDiameter = taken->da * units::kMetresPerMillimetre;
  trial.roughness = m_dimTab->m_fRauhigkeit * units::kMetresPerMillimetre;
  frictionAt(trial, inputs, velocity, frictionLoss);
  return true;
}

int32_t TwRohr::calculate() {
  // The supply part comes first and does not need circulation results.
  frictionAt(m_dimension, m_druckverlust.velocity, m_druckverlust.frictionLoss);
  // Runs before calculatePressureLoss, because the circulation's friction uses the outlet
  // temperatures written here.
  calculateHeatLoss();
  calculatePressureLoss();
  return 99;
}

// Friction of the circulation for normal operation and, where the module profile has it, thermal
// disinfection. Calculation cases other than 0 are reset and go no further.
void TwRohr::calculatePressureLoss() {
  if (!m_zirkErgebnis) return;
  const int32_t calculationCase = GetCalculationCase();
  m_zirkErgebnis->resetForCalculationCase(calculationCase);
  if (calculationCase != 0) return;
  const double area = m_dimension.getFlowArea();
  const double length = getLength();
  const auto friction = [&](CZirkErgebnis::Set& set, double volumeFlow) {
    const double w = area > 0.0 && std::isfinite(volumeFlow) ? volumeFlow / area : 0.0;
    // The gradient is taken at the mean of inlet and outlet temperature, for each set with its own
    // temperatures.
    set.pipeFriction = length * pressureGradient(w, (set.inletTemperature + set.outletTemperature) / 2.0);
  };
  friction(m_zirkErgebnis->normal, m_zirkErgebnis->getVolumenstrom());
  if (GetModuleProfile().thermalDisinfection)
    friction(m_zirkErgebnis->disinfection, m_zirkErgebnis->getVolumenstromDesinfektion());
}

// Heat given off by a circulation pipe. Case 0 handles both operating sets from their
// temperatures; the other cases handle the current set by the balance of its enthalpy flows. Null
// means that the pipe is not in a circulation.
CZirkErgebnis* TwRohr::calculateHeatLoss() {
  if (!m_zirkErgebnis) return nullptr;
  const double length = getLength();
  const double tAmb = GetUmgebungstemperaturKelvin(*this);
  const double di = m_dimension.innerDiameter;
  const double da = m_dimension.outerDiameter;
  const bool straight = m_zirkErgebnis->inliner;
  const int32_t calculationCase = GetCalculationCase();
  if (calculationCase == 0) {
    // Thickness and conductivity as getDaemmdicke(true) and getWaermeleitfaehigkeit(true) give them,
    // from one look-up of the insulation chosen (the circulation asks every pipe at every pass).
    if (hasTabellenDaemmung()) {
      // The same order of sources as in getDaemmungsauswahl: insulation that belongs to the table
      // entry goes before any choice.
      m_daemmdicke = m_dim.fFurther1 * units::kMetresPerMillimetre;
      m_daemmLambda = m_dim.fFurther2;
    } else if (const IsoSelection* choice = getDaemmungsauswahl(); !choice) {
      m_daemmdicke = 0.0;
      m_daemmLambda = 0.0;
    } else if (IsUserDefined(*choice)) {
      m_daemmdicke = choice->m_thickness * units::kMetresPerMillimetre;
      m_daemmLambda = choice->m_lambda;
    } else {
      const IsoDim* dim = CatalogueDim(*choice, m_dimension.outerDiameter);
      // A product without an entry for this diameter counts as no insulation, with thickness and
      // conductivity both 0.
      m_daemmdicke = dim ? dim->m_thickness * units::kMetresPerMillimetre : 0.0;
      m_daemmLambda = dim ? dim->m_lambda : 0.0;
    }
    const double s = m_daemmdicke;
    const double lambda = m_daemmLambda;
    // The thickness lies on both sides: a pipe of 28 mm with 20 mm of insulation has an outer
    // diameter of 0.028 + 2 * 0.020 = 0.068 m.
    const double u = CalcPipeHeatTransmission(di, da, da + 2.0 * s, m_wandLambda, lambda, 0.0, kAlphaOuter);
    // For pipes in connection with an inliner both temperatures are already given, except in the
    // heat pass of the sizing. Their heat loss follows from the temperatures and not the reverse.
    const bool fromOwnTemperatures = (straight || m_dimension.hasInliner()) && !CirculationSizingHeatPass();
    for (CZirkErgebnis::Set* set : {&m_zirkErgebnis->normal, &m_zirkErgebnis->disinfection}) {
      const double cp = GetWasserWaermekapazitaet((set->inletTemperature + set->outletTemperature) / 2.0);
      const double m = set->massFlow;
      if (fromOwnTemperatures) {
        // A drop of 2 K at cp 4180 J/(kg K) and 0.05 kg/s gives 418 W.
        set->heatLoss = (set->inletTemperature - set->outletTemperature) * cp * m;
        continue;
      }
      // Calculated with the inlet temperature over the whole length. The result can be too large
      // for a small flow, which is corrected below.
      double q = (set->inletTemperature - tAmb) * length * u;
      // Without flow no outlet temperature can be derived; it stays as it was, and the heat loss
      // is still recorded.
      if (m > 0.0 && cp > 0.0) {
        set->outletTemperature = set->inletTemperature - q / (cp * m);
        // Water cannot cool below its surroundings or warm beyond them. Inlet 333 K, ambient 293
        // K, length * u = 15 W/K and cp * m = 10 W/K give 600 W and an outlet of 273 K; limited,
        // it is 400 W and 293 K.
        if ((q >= 0.0 && tAmb > set->outletTemperature) || (q < 0.0 && tAmb < set->outletTemperature)) {
          q = (set->inletTemperature - tAmb) * cp * m;
          set->outletTemperature = set->inletTemperature - q / (cp * m);
        }
      }
      set->heatLoss = q;
    }
    return m_zirkErgebnis;
  }
  CZirkErgebnis::Set& set = m_zirkErgebnis->current();
  const double m = set.massFlow;
  const double tIn = set.inletTemperature;
  double outletEnergy;
  if (straight || (m_dimension.getInliner() && AreInlinerPipesAllowed())) {
    // With an inliner the outlet temperature is given and only its enthalpy flow is formed, with
    // the heat capacity at the inlet temperature.
    outletEnergy = set.outletTemperature * GetWasserWaermekapazitaet(tIn) * m;
  } else {
    // False takes the catalogue thickness kept from an earlier look-up and saves the search. The
    // conductivity in the next line comes from the kept value for every kind of insulation.
    const double s = getDaemmdicke(false);
    const double lambda = getWaermeleitfaehigkeit(false);
    const double u = CalcPipeHeatTransmission(di, da, da + 2.0 * s, m_wandLambda, lambda, 0.0, kAlphaOuter);
    set.outletTemperature = GetAustrittstemperatur(u, tAmb, tIn, m, length);
    outletEnergy = GetWasserWaermekapazitaet(set.outletTemperature) * m * set.outletTemperature;
  }
  set.outletEnthalpyFlow = outletEnergy;
  // The heat loss is the difference of the two flows, so the inlet's enthalpy flow has to be set
  // before this call.
  set.heatLoss = set.inletEnthalpyFlow - outletEnergy;
  return m_zirkErgebnis;
}

// An own temperature counts if it is above the limit for "not set", else the value of the settings
// for the line. -51 °C gives 222.15 K and leads to the settings, 20 °C stays 293.15 K.
double GetUmgebungstemperaturKelvin(double ownCelsius, uint16_t medium) {
  const C1988Config* settings = Settings();
  double kelvin = ownCelsius + units::kKelvinAtZeroCelsius;
  if (kelvin < kUnsetKelvin) {
    // Whole values are compared, not bits: these are the cold line, its ring and the cold
    // circulation. Without settings they get 25 °C, the other media 10 °C.
    const bool coldLine = medium == MEDIUM_KALTZIRK || medium == MEDIUM_KALT || medium == (MEDIUM_KALT | MEDIUM_RING);
    const double global =
        settings ? (coldLine ? settings->ambientWarm : settings->ambientCirculation) : (coldLine ? 25.0 : 10.0);
    kelvin = global + units::kKelvinAtZeroCelsius;
  }
  // The supplement is added in both cases, to an entered temperature as well.
  return kelvin + (settings ? settings->circulationDeltaMode : 0);
}

// The pipe's form of the calculation. Besides the answer it leaves the ambient temperature without
// the supplement in m_umgebungKelvin, even though the pipe is passed as const.
double GetUmgebungstemperaturKelvin(const TwRohr& pipe) {
  const double own = pipe.m_umgebungstemperatur + units::kKelvinAtZeroCelsius;
  pipe.m_umgebungKelvin = own;
  const double result = GetUmgebungstemperaturKelvin(static_cast<double>(pipe.m_umgebungstemperatur), pipe.getMedium());
  // For a value from the settings the supplement is taken off again, so the field has the same
  // meaning in both cases.
  if (own < kUnsetKelvin) pipe.m_umgebungKelvin = result - (Settings() ? Settings()->circulationDeltaMode : 0);
  return result;
}

// ---- insulation

bool TwRohr::hasTabellenDaemmung() const { return m_dim.fFurther1 > 0.0f && m_dim.fFurther2 > 0.0f; }

// Decides which insulation applies: the pipe's own, the material entry's, then the settings'
// default. Null has two meanings, no insulation or insulation from the table entry, so callers
// have to ask hasTabellenDaemmung as well.
const IsoSelection* TwRohr::getDaemmungsauswahl(DaemmAuswahl* source) const {
  const auto answer = [source](DaemmAuswahl kind, const IsoSelection* choice) {
    if (source) *source = kind;
    return choice;
  };
  if (hasTabellenDaemmung()) return answer(DaemmAuswahl::Keine, nullptr);
  const IsoSelection& own = getDaemmungsEigene();
  // An own choice the catalogue no longer knows does not count, and the search goes on to the next
  // source.
  if (m_daemmModus == kDaemmungEigene && (IsUserDefined(own) || CatalogueKnows(own)))
    return answer(DaemmAuswahl::Eigene, &own);
  // Without an own choice the material entry's insulation holds, else the settings' default.
  if (const IsoSelection* entry = GetMaterialEintragsManager().getIsoSelection(m_materialEintragId);
      entry && (IsUserDefined(*entry) || CatalogueKnows(*entry)))
    return answer(DaemmAuswahl::Material, entry);
  const uint16_t medium = m_medium;
  // The default applies to lines that carry heat and to the cold circulation. Cold water gets it
  // only as part of a circulation; a plain cold pipe stays without.
  const bool hotLine = medium == MEDIUM_WARM || medium == MEDIUM_MISCH || medium == MEDIUM_ZIRK ||
                       medium == (MEDIUM_WARM | MEDIUM_RING) || medium == MEDIUM_KALTZIRK;
  const bool coldInCirculation =
      (medium == MEDIUM_KALT || medium == (MEDIUM_KALT | MEDIUM_RING)) && m_zirkErgebnis != nullptr;
  if (hotLine || coldInCirculation)
    if (const IsoSelection* standard = SettingsIsoChoice()) return answer(DaemmAuswahl::Standard, standard);
  return answer(DaemmAuswahl::Keine, nullptr);
}

// The insulation's thickness in metres, kept in the pipe as well. Without recompute a catalogue
// product keeps the thickness last found, while table and user values are read anew each time.
double TwRohr::getDaemmdicke(bool recompute) {
  if (hasTabellenDaemmung()) {
    m_daemmdicke = m_dim.fFurther1 * units::kMetresPerMillimetre;
    return m_daemmdicke;
  }
  const IsoSelection* choice = getDaemmungsauswahl();
  if (!choice) {
    m_daemmdicke = 0.0;
  } else if (IsUserDefined(*choice)) {
    m_daemmdicke = choice->m_thickness * units::kMetresPerMillimetre;
  } else if (recompute) {
    const IsoDim* dim = CatalogueDim(*choice, m_dimension.outerDiameter);
    m_daemmdicke = dim ? dim->m_thickness * units::kMetresPerMillimetre : 0.0;
  }
  return m_daemmdicke;
}

// Without recompute this returns the kept value, whatever its source; after a change of insulation
// the first call has to pass true.
double TwRohr::getWaermeleitfaehigkeit(bool recompute) {
  if (!recompute) return m_daemmLambda;
  if (hasTabellenDaemmung()) {
    m_daemmLambda = m_dim.fFurther2;
    return m_daemmLambda;
  }
  const IsoSelection* choice = getDaemmungsauswahl();
  if (!choice) {
    m_daemmLambda = 0.0;
  } else if (IsUserDefined(*choice)) {
    m_daemmLambda = choice->m_lambda;
  } else {
    const IsoDim* dim = CatalogueDim(*choice, m_dimension.outerDiameter);
    m_daemmLambda = dim ? dim->m_lambda : 0.0;
  }
  return m_daemmLambda;
}

// Compares the insulation with the required thickness, converted to a conductivity of 0.035. With
// 20 mm required, 20 mm at 0.035 give 100 percent and the same thickness at 0.070 gives 50.
int32_t TwRohr::getDaemmProzent() {
  const double required = GetDaemmdickeEnEV(m_dimension.innerDiameter, 100);
  const double s = getDaemmdicke(true);
  const double lambda = getWaermeleitfaehigkeit(true);
  // Written as a negation so that NaN ends here too. Without insulation the conductivity is 0,
  // which would otherwise be divided by.
  if (!(required > 0.0) || !(lambda > 0.0)) return 0;
  return static_cast<int32_t>(std::lround(s * 1000.0 / required * (0.035 / lambda) * 100.0));
}

// Accepts four forms: empty drops the own choice, "DEFAULTINSULATION" switches to the default, a
// text with colons holds the keys and the mode as getDaemmungsString writes them, and anything
// else is taken as the name or key of a neutral product.
bool TwRohr::setDaemmung(const CString& text) {
  if (text.IsEmpty()) {
    m_daemmModus = kDaemmungEigene;
    if (m_ownIso) m_ownIso->reset();
    // An old insulation key can still supply the choice that was just emptied.
    convertLegacyDaemmung();
    return true;
  }
  if (text == L"DEFAULTINSULATION") {
    // The own keys stay stored, so a later return to the own mode finds them again.
    m_daemmModus = kDaemmungStandard;
    return true;
  }
  if (text.Find(L':') >= 0) {
    CVxSubStr parts;
    if (!parts.GetInit(text, L':')) return false;
    CString keys[4];
    for (CString& key : keys) parts.Get(key);
    // Empty keys leave an unmade choice unmade: it reads empty all the same.
    if (m_ownIso || !keys[0].IsEmpty() || !keys[1].IsEmpty() || !keys[2].IsEmpty() || !keys[3].IsEmpty()) {
      IsoSelection& own = ownIso();
      own.m_hersteller = keys[0];
      own.m_gruppe = keys[1];
      own.m_produkt = keys[2];
      own.m_reihe = keys[3];
    }
    // The mode after the keys: own (0) or standard (1); anything else is named and the own one taken.
    int mode = kDaemmungEigene;
    // This branch concerns a number that was read properly but stands for no mode. What the reader
    // could not read is handled in the loop below.
    if (parts.GetChecked(mode, true) && parts.Refusals().empty() && mode != kDaemmungEigene &&
        mode != kDaemmungStandard) {
      const std::wstring refusal =
          vxNumber::Refusal(std::wstring(getDisplayName().GetString()) + L" (" + getId().GetString() + L")",
                            L"Dämmung, Art", std::to_wstring(mode), L"must be 0 or 1");
      ModuleLog(refusal.c_str());
      // Noted besides the log entry, so that the refusal can be collected from there; the same
      // happens for each refused field below.
      vxNumber::NoteRefused(refusal);
      mode = kDaemmungEigene;
    }
    for (const CVxSubStr::Refused& r : parts.Refusals()) {
      const std::wstring refusal =
          vxNumber::Refusal(std::wstring(getDisplayName().GetString()) + L" (" + getId().GetString() + L")",
                            L"Dämmung, Art", r.text.GetString(), r.why);
      ModuleLog(refusal.c_str());
      vxNumber::NoteRefused(refusal);
    }
    m_daemmModus = mode;
    return true;
  }
  // The mode is set before the search, so it is the own one even if no product is found and false
  // is returned.
  m_daemmModus = kDaemmungEigene;
  IsoManager2K* catalogue = IsoCatalogue();
  IsoBaseObject* neutral = catalogue ? catalogue->findChild(L"NESY", false) : nullptr;
  if (!neutral) return false;
  for (int g = 0; g < neutral->getChildCount(); ++g) {
    IsoBaseObject* group = neutral->getChild(g);
    for (int p = 0; p < group->getChildCount(); ++p) {
      IsoBaseObject* product = group->getChild(p);
      // The first product that fits by name or key and has the series "100" wins. One without this
      // series is passed over and the search goes on.
      if (product->m_name != text && product->m_key != text) continue;
      IsoBaseObject* series = product->findChild(L"100", false);
      if (!series) continue;
      ownIso().m_hersteller = neutral->m_key;
      ownIso().m_gruppe = group->m_key;
      ownIso().m_produkt = product->m_key;
      ownIso().m_reihe = series->m_key;
      return true;
    }
  }
  return false;
}

// The order manufacturer, group, product, series, mode is the one setDaemmung reads. Pipes without
// an own choice write empty keys, which do not create a selection when read back.
CString TwRohr::getDaemmungsString() const {
  CVxSubStr parts;
  parts.AddInit(L':');
  const IsoSelection& own = getDaemmungsEigene();
  parts.Add(own.m_hersteller);
  parts.Add(own.m_gruppe);
  parts.Add(own.m_produkt);
  parts.Add(own.m_reihe);
  parts.Add(m_daemmModus);
  return parts.AddEnd();
}

bool TwRohr::setDaemmungsBeschreibung(const CString& text) {
  if (!text.IsEmpty()) ownIso().m_text1 = text;
  return false;
}

// Turns the old seven-character key into today's choice. The drawing keeps the old insulations as
// numbered variables; the record with the same key supplies the kind, the product name and the
// ambient temperature.
bool TwRohr::convertLegacyDaemmung() {
  CADWrapper* cad = CadInterface::Get();
  if (!cad || m_alteDaemmung.IsEmpty()) return false;
  for (int i = 0;; ++i) {
    CString name, record;
    name.Format(L"Daemmungen_DIN1988_%d", i);
    // The variables are numbered without gaps: the first one missing ends the search.
    if (!cad->getStringVariable(CADWrapper::MODULE_TRINKWASSER, name, record, 0)) return false;
    CVxSubStr fields;
    // A record that cannot be split is skipped and does not end the search.
    if (!fields.GetInit(record, L'^')) continue;
    CString values[6];
    for (CString& v : values) fields.Get(v);
    if (values[0] != m_alteDaemmung) continue;
    const int kind = TecValueOf(values[3]) > 0 ? static_cast<int>(TecValueOf(values[3])) : 0;
    // Taken from the matching record before the kind is tested, so the temperature arrives even if
    // no product follows from it.
    m_umgebungstemperatur = static_cast<float>(TecValueOf(values[5]));
    if (kind != 1 && kind != 2) return true;
    IsoManager2K* catalogue = IsoCatalogue();
    IsoBaseObject* neutral = catalogue ? catalogue->findChild(L"NESY", false) : nullptr;
    if (!neutral) return true;
    for (int g = 0; g < neutral->getChildCount(); ++g) {
      IsoBaseObject* group = neutral->getChild(g);
      for (int p = 0; p < group->getChildCount(); ++p) {
        IsoBaseObject* product = group->getChild(p);
        if (product->m_name != values[2]) continue;
        // Kind 1 leads to the series "50", kind 2 to "100".
        IsoBaseObject* series = product->findChild(kind == 1 ? L"50" : L"100", false);
        if (!series) continue;
        ownIso().m_hersteller = neutral->m_key;
        ownIso().m_gruppe = group->m_key;
        ownIso().m_produkt = product->m_key;
        ownIso().m_reihe = series->m_key;
        return true;
      }
    }
    // The record was found, so the answer is true even if the catalogue has no such product; the
    // own choice is then left as it was.
    return true;
  }
}

// Describes the insulation for labels and bills. False means that there is nothing to describe,
// either because the pipe is not insulated or because the insulation belongs to the table entry.
// The compact form stays on one line; the full one adds diameter and conductivity.
bool TwRohr::getDaemmungText(CString& text, bool compact, bool brief) {
  text.Empty();
  const IsoSelection* choice = getDaemmungsauswahl();
  if (hasTabellenDaemmung() || !choice) return false;
  const double daMm = m_dimension.outerDiameter / units::kMetresPerMillimetre;
  CString lambdaText;
  if (IsUserDefined(*choice)) {
    text = Translate(L"@IsoText@Neutrale Dämmungszuweisung");
    CString part;
    if (compact) {
      part.Format(Translate(L"@IsoText@Dicke %d mm"), choice->m_thickness);
      text += L", " + part;
    } else if (!brief) {
      CString bound, thickness;
      bound.Format(Translate(L"@IsoText@D(innen) bis %.f mm"), daMm);
      thickness.Format(Translate(L"@IsoText@Dicke %d mm"), choice->m_thickness);
      lambdaText.Format(L"%c %.3f %s", L'\u03bb', choice->m_lambda, static_cast<const wchar_t*>(Translate(L"W/(mK)")));
      text += L"\n" + bound + L", " + thickness + L", " + lambdaText;
    }
    return true;
  }
  const IsoManager2K* catalogue = IsoCatalogue();
  const IsoBaseObject* series = catalogue ? catalogue->findBySelection(choice) : nullptr;
  const IsoDim* dim = CatalogueDim(*choice, m_dimension.outerDiameter);
  // A choice the catalogue cannot resolve still gets a text, so the gap is visible to the user.
  if (!series || !dim) {
    text = Translate(L"@IsoText@Unbekannte Dämmungszuweisung");
    return true;
  }
  // The names are found by climbing from the series to product, group and manufacturer. Each step
  // may be missing and then yields an empty name.
  const IsoBaseObject* product = series->m_parent;
  const IsoBaseObject* group = product ? product->m_parent : nullptr;
  const IsoBaseObject* maker = group ? group->m_parent : nullptr;
  const CString productName = product ? product->m_name : CString();
  const CString makerName = maker ? maker->m_name : CString();
  CString thickness;
  thickness.Format(Translate(L"@IsoText@Dicke %g mm"), dim->m_thickness);
  if (compact) {
    // The brief form leaves out the product and begins with the manufacturer.
    if (!brief) text = productName + L", ";
    text += makerName + L", " + thickness;
  } else {
    text = productName + L" (" + (group ? group->m_name : CString()) + L")\n" + makerName + L" (" + series->m_name +
           L")\n";
    CString bound;
    // An entry without an upper diameter shows the pipe's own instead.
    bound.Format(Translate(L"@IsoText@D(innen) bis %.f mm"), dim->m_daMax > 0 ? double(dim->m_daMax) : daMm);
    lambdaText.Format(L"%c %.3f %s", L'\u03bb', dim->m_lambda, static_cast<const wchar_t*>(Translate(L"W/(mK)")));
    text += thickness + L", " + bound + L", " + lambdaText;
  }
  if (text.IsEmpty()) text = Translate(L"@IsoText@Unbekannte Dämmungszuweisung");
  return true;
}

// ---- names, labels and queries

CString TwRohr::getDisplayName() const {
  // A name of the pipe's own goes first, then the article database's text for the table, and at
  // last the table name as it is.
  CString name = vxNetBauteil::getDisplayName();
  if (!name.IsEmpty() || !m_dimTab || m_dimTab->m_sName.IsEmpty()) return name;
  // The article database's text of the table name, else the name itself.
  CString text = ReadTableNameText(m_dimTab->m_sKatalog, m_dimTab->m_sName);
  return text.IsEmpty() ? m_dimTab->m_sName : text;
}

CString TwRohr::getDataSetName() const {
  if (m_dimTab && !m_dimTab->m_sName.IsEmpty()) return m_dimTab->m_sName;
  return vxNetBauteil::getDataSetName();
}

bool TwRohr::fillLabelAttribute(vxAttribute& attribute) {
  return FillBauteilLabelAttribute(*this, attribute, [this](vxAttribute& a) {
    constexpr int32_t kWatt = 7001;
    if (IsLabelKey(a, L"VX_PW_PIPE_HEATLOSS")) {
      // Outside a circulation no heat loss is calculated and the label shows 0.
      SetLabelReal(a, m_zirkErgebnis ? m_zirkErgebnis->normal.heatLoss : 0.0, kWatt, 1);
      return true;
    }
    if (IsLabelKey(a, L"VX_PW_PIPE_HEATLOSS_TD")) {
      SetLabelReal(a, m_zirkErgebnis ? m_zirkErgebnis->disinfection.heatLoss : 0.0, kWatt, 1);
      return true;
    }
    return false;
  });
}

// Answers queries by key, with value as output for most of them. For the ambient temperature and
// the inliner switch it is the input, so these two change the pipe.
int TwRohr::queryValue(int key, void* value, int) {
  switch (key) {
    case kQueryArticleKey:
      if (value) *static_cast<int32_t*>(value) = static_cast<int32_t>(getConnectionDimension(nullptr)->hKey);
      return 1;
    case kQueryDnShort:
      if (value) *static_cast<int16_t*>(value) = static_cast<int16_t>(m_dimension.DN);
      return 1;
    case kQueryMinDnArticleKey: {
      const C1988Config* settings = Settings();
      const int minDn = settings ? settings->pipeDimensionQueryDn : 20;
      // Uses an entry of its own, so the query changes neither the pipe's size nor the shared
      // search entry.
      SDim entry;
      const int result = searchTable(minDn - 1, 1, entry);
      if (value) *static_cast<int32_t*>(value) = result > 0 ? static_cast<int32_t>(entry.hKey) : 0;
      return 1;
    }
    case kQueryProtectiveTube: return m_dimTab ? m_dimTab->hasSchutzrohr() : 0;
    case kQueryAmbientTemperature:
      if (value) m_umgebungstemperatur = *static_cast<const float*>(value);
      return 1;
    case kQueryInliner: {
      if (!m_zirkErgebnis || !value) return 0;
      // Only a pipe in a circulation can become an inliner. With it the pipe turns straight or
      // back into a polyline, and distances already kept no longer fit.
      const bool on = *static_cast<const int32_t*>(value) != 0;
      m_zirkErgebnis->inliner = on;
      m_linie = !on;
      FixedGeometryScope::forgetKept();
      return on ? 1 : 0;
    }
    case kQueryHasInliner: return m_dimension.hasInliner() ? 1 : 0;
    default: return 0;
  }
}

// ---- records and old blocks

bool TwRohr::writeBauteilXData(vxDbXDataFiler& filer) {
  // The pipe's values are spread over two records: length and temperature in the component record,
  // material and insulation in the material record. The order in each has to match readXData.
  if (!vxNetBauteil::writeBauteilXData(filer)) return false;
  if (filer.filerType() == Vexaro::ftBauteil) {
    filer.writeFloat(m_festeLaenge);
    filer.writeFloat(m_umgebungstemperatur);
    filer.writeInt32(m_laengenModus);
  } else if (filer.filerType() == Vexaro::ftMaterial) {
    filer.writeInt32(m_materialEintragId);
    filer.writeInt32(m_rohrsystemIndex);
    filer.writeString(getDaemmungsString());
  }
  return filer.status();
}

// Counterpart of writeBauteilXData that also reads older versions. Before version 7 the insulation
// stood in the component record, since then in the material record; the system index exists from
// version 2 on.
bool TwRohr::readXData(vxDbXDataFiler& filer) {
  if (!vxNetBauteil::readXData(filer)) return false;
  const int32_t version = getReadVersion();
  if (filer.filerType() == Vexaro::ftBauteil) {
    // Read into an int32_t first because the record holds 32 bits and the field 16. If the read
    // fails, the mode stays as it was.
    int32_t mode = m_laengenModus;
    if (!filer.readFloat(m_festeLaenge) || !filer.readFloat(m_umgebungstemperatur) || !filer.readInt32(mode))
      return filer.status();
    m_laengenModus = static_cast<int16_t>(mode);
    if (version < 7) {
      int32_t old = 0;
      CString key, insulation;
      if (filer.readInt32(old)) m_altWert16 = static_cast<int16_t>(old);
      // Cut to seven characters, the length of the key in the old blocks, because
      // convertLegacyDaemmung compares for equality.
      if (filer.readString(key)) m_alteDaemmung = key.Left(7);
      if (filer.readString(insulation)) setDaemmung(insulation);
    }
  } else if (filer.filerType() == Vexaro::ftMaterial) {
    int32_t id = -1;
    // An entry that no longer exists in the material manager is dropped, and the pipe falls back
    // to the settings' table.
    if (filer.readInt32(id)) m_materialEintragId = GetMaterialEintragsManager().getEintrag(id) ? id : -1;
    if (version >= 2) {
      int32_t index = -1;
      if (filer.readInt32(index)) m_rohrsystemIndex = index;
    }
    // Has to come after entry and index, since findDimTab decides by both.
    applyLeitungsMaterial();
    CString insulation;
    if (version >= 7 && filer.readString(insulation)) setDaemmung(insulation);
  }
  return filer.status();
}

// Reads the old binary block, packed without gaps: a real at 0, a 32-bit number at 4, the length
// mode at 8, the ambient temperature at 10 and a 16-bit number at 14. The longer form of 24 bytes
// adds the insulation key from 16 on.
bool TwRohr::readLegacyXData() {
  const std::vector<unsigned char> bytes = LegacyBytes(extras().legacyData);
  if (bytes.empty()) return false;
  if (bytes.size() == 24 || bytes.size() == 16) {
    m_festeLaenge = FloatAt(bytes, 0);
    m_altWert32 = static_cast<int32_t>(Word32At(bytes, 4));
    m_laengenModus = Int16At(bytes, 8);
    m_umgebungstemperatur = FloatAt(bytes, 10);
    m_altWert16 = Int16At(bytes, 14);
    if (bytes.size() == 24) {
      std::string key;
      // At most seven characters, ending earlier at a zero byte; the last byte of the block is not
      // read.
      for (size_t i = 16; i < 23 && bytes[i] != 0; ++i) key.push_back(static_cast<char>(bytes[i]));
      m_alteDaemmung = CString(afx::DecodeCp1252(key).c_str());
    }
  }
  // Comes after the block, because it needs the key and may replace the ambient temperature just
  // read.
  convertLegacyDaemmung();
  double number = 0.0;
  const CString& dataSetName = readExtras().dataSetName;
  // In old drawings the data-set name can hold the number of the pipe system. The upper limit
  // keeps the conversion within 32 bits, and the name is emptied so that the number is not shown
  // as a name.
  if (!dataSetName.IsEmpty() && TecNumberOf(dataSetName, number) && number >= 0.0 && number < 1e9) {
    m_rohrsystemIndex = static_cast<int32_t>(number);
    extras().dataSetName.Empty();
  }
  if (m_rohrsystemIndex >= 0) applyLeitungsMaterial();
  return true;
}

// Copies the location record of 41 bytes out of old blocks of different layouts and returns how
// many bytes were found. The rest of the record is zero.
size_t TwRohr::readLegacyLocationBlock(const unsigned char* block, size_t size, unsigned char record[41]) {
  std::memset(record, 0, 41);
  if (!block) return 0;
  // From 65 bytes on the record lies behind a head of 24 bytes, at positions 24 to 64.
  if (size >= 65) {
    std::memcpy(record, block + 24, 40);
    record[40] = block[64];
    return 41;
  }
  // This layout has a head of 16 bytes. It has to be tested before the general case, which would
  // start at byte 24 and lose the first eight bytes.
  if (size == 57) {
    std::memcpy(record, block + 16, 40);
    record[40] = block[56];
    return 41;
  }
  if (size <= 24) return 0;
  // A shortened block gives what is there: 40 bytes hold 16 bytes of the record.
  const size_t count = std::min<size_t>(size - 24, 41);
  std::memcpy(record, block + 24, count);
  return count;
}

// ---- bill of materials

namespace {

using SetRow = RohrMaterialSetRow;

// What a pipe's bill line takes of its article, DN and medium (all but the quantity's length), for
// the lines made without a material list while a BomReadScope lives: the pipes of a network share
// a few articles.
struct KnownPipeLine {
  // These fields up to the names form the key of a kept line; a new influence on the line's text
  // has to be added here and to the comparison in pipeBillLine.
  MATHANDLE article = 0, further = 0, sets = 0;
  const CRodeVuzeSystem* system = nullptr;
  int dn = 0;
  uint32_t medium = 0;
  bool describe = false, perPipeType = false;
  CString displayName, entryName;  // the entry's name where the line is described
  // Quantity per metre. Each pipe multiplies it by its own length, which is why the length is not
  // part of the key.
  double factor = 1.0;
  CString unit, dataSetNumber, description, dimensionText, articleKey, preText;
};

struct KnownPipeLines {
  // Number of the reading scope the lines belong to. Another number makes them worthless, as the
  // article data may have changed in between.
  std::uint64_t life = 0;
  std::vector<KnownPipeLine> lines;
};

constexpr size_t kKnownPipeLinesKept = 64;  // a few articles: searched one by one

KnownPipeLines& PipeLines() {
  static KnownPipeLines known;
  return known;
}

}  // namespace

// Separates bill lines by medium when the settings ask for it. The whole value is compared, so a
// combination not listed here gets "#?".
CString GetRohrMediumSuffix(uint16_t medium) {
  switch (medium) {
    case MEDIUM_KALT:
    case MEDIUM_RING:
    case MEDIUM_KALT | MEDIUM_RING: return L"#TW";
    case MEDIUM_WARM:
    case MEDIUM_WARM | MEDIUM_RING: return L"#TWW";
    case MEDIUM_MISCH:
    case MEDIUM_MISCH | MEDIUM_RING: return L"#TWM";
    case MEDIUM_ZIRK: return L"#TWZW";
    case MEDIUM_KALTZIRK: return L"#TWZK";
    default: return L"#?";
  }
}

// The pipe line of the bill: the couplings per bar and the set's further rows into the material
// list on the way.
bool TwRohr::pipeBillLine(PipeBillLine& line, StListeClass* materialList, const CString* displayName) {
  // Brings the size up to date with the table, because article, DN and text below are taken from
  // the entry.
  assignDimension();
  const SDim& entry = *getConnectionDimension(nullptr);  // the pipe's own, unchanged below
  const int dn = m_dimension.DN;
  line.dn = dn;
  double length = getLength();
  // A pipe without length makes no line, and the false tells the callers to add nothing.
  if (length <= 0.0) return false;
  // A copied pipe is billed with the length of its source. All copies of that source are marked as
  // visited along with it, so that they are not billed again.
  if (hasCopySource()) {
    vxNetBauteil* source = getCopySource();
    length = source->getLength();
    if (vxNetContainer* container = GetNetContainer()) {
      vxNetBauteilArray grouped;
      container->getVirtualsOfParent(source->getId(), grouped);
      for (INT_PTR i = 0; i < grouped.GetSize(); ++i) grouped[i]->setVisited(true);
    }
  }
  const double total = length * std::max<int>(1, m_pieceCount);
  line.total = total;

  const C1988Config* settings = Settings();
  const bool perPipeType = settings && settings->pipeBillPerPipeType;
  // The line of a pipe whose display name is given and that adds nothing to a material list.
  KnownPipeLines* known = nullptr;
  KnownPipeLine key;
  if (!materialList && displayName) {
    if (const std::uint64_t life = BomReadScopeLife()) {
      known = &PipeLines();
      // The first line of a new scope discards the lines of the previous one.
      if (known->life != life) *known = KnownPipeLines{life, {}};
      key.article = entry.hRow;
      key.further = entry.hFurther;
      key.system = m_rohrSystem;
      key.sets = m_rohrSystem ? m_rohrSystem->m_hRohrmaterialsets : 0;
      key.dn = dn;
      key.medium = static_cast<uint32_t>(m_medium);
      key.describe = line.describe;
      key.perPipeType = perPipeType;
      for (const KnownPipeLine& k : known->lines) {
        // The entry's name only matters for a described line, because it is part of no other text.
        if (k.article != key.article || k.further != key.further || k.system != key.system || k.sets != key.sets ||
            k.dn != dn || k.medium != key.medium || k.describe != key.describe || k.perPipeType != perPipeType ||
            k.displayName != *displayName || (line.describe && k.entryName != entry.name))
          continue;
        line.unit = k.unit;
        line.dataSetNumber = k.dataSetNumber;
        line.description = k.description;
        line.dimensionText = k.dimensionText;
        line.articleKey = k.articleKey;
        line.preText = k.preText;
        // The texts come from the kept line, the quantity from this pipe's own length.
        line.quantity = static_cast<float>(k.factor * total);
        return true;
      }
    }
  }
  line.dimensionText.Format(ScopedTranslation(L"DN %d", Translate), dn);
  // The piece unit of the couplings and set rows, translated where one is listed.
  std::optional<CString> piecesText;
  const auto pieces = [&piecesText]() -> const CString& {
    if (!piecesText) piecesText = Translate(L"@Stückliste_Menge@Stck");
    return *piecesText;
  };

  const MATHANDLE pipeArticle = entry.hRow;
  const ArticleTexts own = ReadArticle(pipeArticle);
  // The line carries the data-set number; the pipe keeps its own.
  CString& dataSetNumber = line.dataSetNumber;
  dataSetNumber = own.number;
  const CString& maker = own.manufacturer;
  const CString& makerCode = own.code;

  // Couplings per bar length, into the material list.
  double bar = 5.0;  // m
  // 5 m is the bar length unless the entry or the system names another.
  ReadRohrStangenlaenge(entry, m_rohrSystem, bar);
  MATHANDLE couplings = 0;
  // Couplings are listed for tables marked for it, and from one full bar on.
  if (materialList && m_dimTab && (m_dimTab->m_nUsage & (1u << 29)) && total >= bar && m_rohrSystem &&
      matdbFindNode(m_rohrSystem->GetSystem(), L"Kupplungen", couplings) == MATDB_OK) {
    MATHANDLE pair[2] = {entry.hKey, entry.hKey};
    MATHANDLE found[2] = {0, 0};
    MATHANDLE coupling = 0;
    if (m_rohrSystem->FindKupplung(coupling, couplings, pair, found, true, false) && coupling) {
      const ArticleTexts c = ReadArticle(coupling);
      // One coupling for each full bar: 12 m with bars of 5 m give 2.
      materialList->AddMMDArtikel(static_cast<float>(std::floor(total / bar)), c.unit.IsEmpty() ? pieces() : c.unit,
                                  maker, makerCode, c.number, c.shortText, CString(), 0,
                                  BillArticleNumber(L"ZZ%s%04d%s", c.prefix, dn, c.number), 0);
    }
  }

  // The pipe line's article, description, quantity factor and article number.
  CString& description = line.description;
  CString& articleKey = line.articleKey;
  ArticleTexts setArticle;
  const ArticleTexts* lineArticle = &own;
  double factor = 1.0;
  std::vector<SetRow> setRows;
  // The line takes its text from the pipe's article, else from the first row of its material set,
  // else from the pipe's name with a "USER" number.
  if (!own.shortText.IsEmpty()) {
    description = own.shortText;
    articleKey = BillArticleNumber(L"%s%04d%s", own.prefix, dn, dataSetNumber);
  } else if (setRows = ReadRohrMaterialSet(m_rohrSystem ? m_rohrSystem->m_hRohrmaterialsets : 0, pipeArticle);
             !setRows.empty()) {
    setArticle = ReadArticle(setRows.front().article);
    lineArticle = &setArticle;
    dataSetNumber = setArticle.number;
    description = setArticle.shortText;
    // The set's first row stands for the pipe itself; its factor converts metres into the
    // article's quantity. The remaining rows go into the material list, with the total length
    // applied to their own factors.
    factor = setRows.front().factor;
    articleKey = BillArticleNumber(L"%s%04d%s", setArticle.prefix, dn, dataSetNumber);
    for (size_t i = 1; i < setRows.size() && materialList; ++i) {
      const ArticleTexts a = ReadArticle(setRows[i].article);
      materialList->AddMMDArtikel(static_cast<float>(setRows[i].factor * total), a.unit.IsEmpty() ? pieces() : a.unit,
                                  maker, makerCode, a.number, a.shortText, CString(), 0,
                                  BillArticleNumber(L"ZZ%s%04d%s", a.prefix, dn, a.number), 0);
    }
  } else {
    const CString name = displayName ? *displayName : getDisplayName();  // read from the catalogue: once
    if (line.describe) description = name + L"\n" + entry.name;
    if (dn >= 0) {
      // As "USER%s%04d" writes it.
      std::wstring& key = articleKey.str();
      key = L"USER";
      key += name.GetString();
      // Pads the DN to four digits: 25 becomes "0025". Longer numbers stay as they are.
      for (int digits = dn < 10 ? 1 : dn < 100 ? 2 : dn < 1000 ? 3 : 4; digits < 4; ++digits) key += L'0';
      afx::AppendInt(key, dn);
    } else {
      articleKey.Format(L"USER%s%04d", static_cast<const wchar_t*>(name), dn);
    }
  }
  // Added after the three ways of forming the number, so pipes of the same article but different
  // media become separate lines.
  if (perPipeType) articleKey += GetRohrMediumSuffix(m_medium);
  if (dataSetNumber.Find(L'#') >= 0) dataSetNumber.Empty();
  line.unit = ScopedTranslation(L"@Stückliste_Länge@m", Translate);
  // The article's unit replaces the metre, except where the manufacturer code is "USER".
  if (makerCode != L"USER" && !lineArticle->unit.IsEmpty()) line.unit = lineArticle->unit;
  line.quantity = static_cast<float>(factor * total);

  // The pre-text.
  CString& preText = line.preText;
  if (const MATHANDLE table = CatalogueTable(matdbGetHandleCatalog(entry.hFurther), L"Rohrvortexte", true);
      table && entry.hFurther)
    matdbReadCellText(preText, table, entry.hFurther, 0, 0);
  // This entry stands for "no pre-text".
  if (preText == L"RVT-NONE") preText.Empty();
  preText.Replace(L"\r\n", L"\n");
  // Kept only when all texts are complete. When the limit is reached, further articles are simply
  // worked out each time.
  if (known && known->lines.size() < kKnownPipeLinesKept) {
    key.displayName = *displayName;
    if (line.describe) key.entryName = entry.name;
    key.factor = factor;
    key.unit = line.unit;
    key.dataSetNumber = line.dataSetNumber;
    key.description = line.description;
    key.dimensionText = line.dimensionText;
    key.articleKey = line.articleKey;
    key.preText = line.preText;
    known->lines.push_back(std::move(key));
  }
  return true;
}

// Gives the first line the pipe would add to the bill without building a list. A name and no
// material list are passed, which is the case pipeBillLine can answer from its kept lines.
bool TwRohr::firstBillLine(BillLineFields& fields, const CString& displayName) {
  PipeBillLine line;
  line.describe = false;
  if (!pipeBillLine(line, nullptr, &displayName)) return false;
  // As the list takes them: a pre-text as a text line, a line of no quantity not at all.
  if (!line.preText.IsEmpty()) {
    // The pre-text precedes the pipe line and carries the same number with "!" in front, as in
    // addBillOfMaterials.
    fields = {L"!" + line.articleKey, CString(), 1.0f, L"_VT"};
    return true;
  }
  if (line.quantity == 0.0f) return false;
  fields = {std::move(line.articleKey), std::move(line.dimensionText), line.quantity, std::move(line.unit)};
  return true;
}

// The pipe's bill lines: couplings per bar into the material list, the pre-text and pipe line by
// length, then the insulation by length outside the system's own CAD host.
bool TwRohr::addBillOfMaterials(StListeClass& list, StListeClass* materialList, double) {
  PipeBillLine line;
  // The material list is filled during this call, before the pipe's own line enters the main list.
  if (!pipeBillLine(line, materialList, nullptr)) return false;
  const C1988Config* settings = Settings();
  // A static empty text, so that the references below have something lasting to refer to without
  // settings or a table.
  static const CString kNone;
  const CString& catalogueKey = settings ? settings->catalogueKey : kNone;
  const CString& tableName = m_dimTab ? m_dimTab->m_sName : kNone;
  const double total = line.total;
  const CString& unit = line.unit;
  if (!line.preText.IsEmpty())
    list.AddMMDArtikel(1.0f, L"_VT", tableName, catalogueKey, line.dataSetNumber, line.preText, CString(), 0,
                       L"!" + line.articleKey, 0);
  list.AddMMDArtikel(line.quantity, unit, tableName, catalogueKey, line.dataSetNumber, line.description,
                     line.dimensionText, line.dn, line.articleKey, 0);

  // Insulation by length, outside the system's own CAD host.
  CADWrapper* cad = CadInterface::Get();
  // This host gets no insulation lines, and neither does an inliner pipe, which lies inside
  // another one.
  const bool ownHost = cad && cad->getHostKind() == HostKind::Editorless;
  CString insulation;
  if (ownHost || (m_zirkErgebnis && m_zirkErgebnis->inliner) || !getDaemmungText(insulation, false, false) ||
      insulation.IsEmpty())
    return true;
  const IsoSelection* choice = getDaemmungsauswahl();
  if (!choice) return true;
  if (IsUserDefined(*choice)) {
    CString key;
    // A user-defined insulation has no article, so the number is formed from its values: 20 mm
    // with 0.035 W/(mK) give "ISO#USR00200035". Equal insulations therefore get the same number.
    key.Format(L"ISO#%s%04d%04d", L"USR", choice->m_thickness, static_cast<int>(choice->m_lambda * 1000.0));
    list.AddMMDArtikel(static_cast<float>(total), unit, CString(), CString(), CString(), insulation, CString(), 0, key,
                       0);
    return true;
  }
  const IsoManager2K* catalogue = IsoCatalogue();
  const IsoBaseObject* series = catalogue ? catalogue->findBySelection(choice) : nullptr;
  const IsoDim* dim = CatalogueDim(*choice, m_dimension.outerDiameter);
  // The pipe line is already in the list, so an insulation the catalogue cannot resolve ends the
  // work without a failure.
  if (!series || !dim) return true;
  const IsoBaseObject* product = series->m_parent;
  const IsoBaseObject* group = product ? product->m_parent : nullptr;
  const IsoBaseObject* isoMaker = group ? group->m_parent : nullptr;
  const CString makerName = isoMaker ? isoMaker->m_name : CString();
  CString key;
  // Group, product, series, diameter limit and article number form the key, so each size of a
  // product gets its own line.
  key.Format(L"ISO#%s%s%s%04d%s", static_cast<const wchar_t*>(group ? group->m_name : CString()),
             static_cast<const wchar_t*>(product ? product->m_name : CString()),
             static_cast<const wchar_t*>(series->m_name), dim->m_daMax,
             static_cast<const wchar_t*>(dim->m_articleNumber));
  if (const CString tender = series->getVortext(); !tender.IsEmpty())
    list.AddMMDArtikel(1.0f, L"_VT", makerName, makerName, CString(), tender, CString(), 0, L"!" + key, 0);
  // Without a limit in the catalogue the pipe's outer diameter counts, cut to whole millimetres.
  const int bound =
      dim->m_daMax > 0 ? dim->m_daMax : static_cast<int>(m_dimension.outerDiameter / units::kMetresPerMillimetre);
  list.AddMMDArtikel(static_cast<float>(total), unit, makerName, makerName, dim->m_articleNumber, insulation, CString(),
                     bound, key, 0);
  return true;
}

// The heating component base: construction from the drawing element, the defaults of the
// virtual operations, connections and neighbours, the open-connection table and colours.
#include "netmodel/vxNetBauteil.h"

#include <vector>

#include <corebase/Translation.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <matdb/matdb.h>
#include <netframework/BomArticles.h>
#include <netframework/BomCatalogue.h>
#include <netframework/NetModule.h>
#include <netframework/RodeVuzeSystem.h>
#include <netframework/TextHelpers.h>
#include <netframework/vxNetTecManager.h>

#include "heatnet/HeatModule.h"
#include "heatnet/TypeCodes.h"

namespace {

// May be null when no drawing interface is present, which is why the callers test the result
// before using it.
CADWrapper* Cad() { return CadInterface::Get(); }

}  // namespace

// The id must be set before loadConnections, which reads the connection records by it. Connections
// taken from the drawing here start with an undetermined flow direction.
vxNetBauteil::vxNetBauteil(const CString& id, int32_t typeCode) : m_typeCode(typeCode) {
  m_id = id;
  m_recordVersion = kRecordVersion;
  // Only a pipe takes its medium side from its drawing layer. The order of the tests matters: the
  // drawing is asked only when it exists and there is an id to ask with.
  if (typeCode == HZ_ROHR && Cad() && !id.IsEmpty()) m_mediumSide = GetHzMediumSideOfLayer(Cad()->getObjectLayer(id));
  loadConnections(true);
}

// The component owns its connection records and deletes them. The neighbours they point to are not
// deleted here.
vxNetBauteil::~vxNetBauteil() {
  for (INT_PTR i = 0; i < m_anschluesse.GetSize(); ++i) delete m_anschluesse[i];
}

// Appends the drawing's records to those already held; nothing happens without a drawing or an id.
// The records become the component's own and are freed by its destructor.
void vxNetBauteil::loadConnections(bool markUndetermined) {
  CADWrapper* cad = Cad();
  if (!cad || m_id.IsEmpty()) return;
  const wchar_t* pattern = IsRevitHost() ? L"HZ" : L"P[1-9]*,H*,R*,V*,X*";
  vxNetAnschlussPtrArray records;
  const bool ok = cad->getConnectionRecords(m_id, pattern, 1, records);
  for (INT_PTR i = 0; i < records.GetSize(); ++i) {
    if (!records[i]) continue;
    // After a failed call the array may still hold records. They are deleted rather than kept,
    // because nobody else takes them over from here.
    if (!ok) {
      delete records[i];
      continue;
    }
    if (markUndetermined) records[i]->flowDirection = -1;
    m_anschluesse.Add(records[i]);
  }
  // Gives back the spare capacity left from growing the array one record at a time.
  m_anschluesse.FreeExtra();
}

// ---- default bodies of the virtual operations

void vxNetBauteil::setTeilstrecke(vxNetTeilstrecke* section) { m_section = section; }
vxNetTeilstrecke* vxNetBauteil::getTeilstrecke() const { return m_section; }
bool vxNetBauteil::readParameterValues() { return false; }

void vxNetBauteil::showInDrawing() {
  CADWrapper* cad = Cad();
  if (!cad) return;
  vxBaseExtents box;
  addToExtents(box);
  // Zooms only when the component added something to the box and the host can zoom; the marking
  // below happens in either case.
  if (box.isValid() && cad->canZoom()) cad->zoomToExtents(box);
  // The highlight has to be on while the view is refreshed and is taken back right after, so the
  // component does not stay marked.
  highlight();
  cad->showLocation(getMidPoint(), nullptr, 0.0, -1);
  cad->refreshView();
  unhighlight();
}

void vxNetBauteil::setName(const CString& name) { m_name = name; }
void vxNetBauteil::setDataSetName(const CString& name) { m_dataSetName = name; }
void vxNetBauteil::setDataSetNumber(const CString& number) { m_dataSetNumber = number; }
void vxNetBauteil::setMmdFileName(const CString& name) { m_mmdFileName = name; }

// A name given to the component wins; otherwise the text is derived from its technical data.
CString vxNetBauteil::getDisplayName() const {
  if (!m_name.IsEmpty()) return m_name;
  return GetHzTecDataText(m_tecData);
}

CString vxNetBauteil::getDataSetName() const { return m_dataSetName; }
CString vxNetBauteil::getDataSetNumber() const { return m_dataSetNumber; }
CString vxNetBauteil::getMmdFileName() const { return m_mmdFileName; }

// The average of all connection positions: two connections at x = 0 and x = 4 give x = 2.
vxBasePoint3d vxNetBauteil::getMidPoint() const {
  vxBasePoint3d mid{0.0, 0.0, 0.0};
  const int n = getAnschlussCount();
  // Guards the division below; a component without connections reports the origin.
  if (n == 0) return mid;
  for (int i = 0; i < n; ++i) {
    mid.x += m_anschluesse[i]->position.x;
    mid.y += m_anschluesse[i]->position.y;
    mid.z += m_anschluesse[i]->position.z;
  }
  return {mid.x / n, mid.y / n, mid.z / n};
}

int vxNetBauteil::getPolylinePoints(vxBasePoint3dArray&) const { return 0; }
bool vxNetBauteil::isRohr() const { return m_typeCode == HZ_ROHR; }
bool vxNetBauteil::isPolyline() const { return false; }
void vxNetBauteil::setPolyline(bool) {}
bool vxNetBauteil::isMirrored() const { return m_mirrored != 0; }
void vxNetBauteil::setMirrored(bool mirrored) { m_mirrored = mirrored ? 1 : 0; }
bool vxNetBauteil::hasCopySource() const { return m_copySource != nullptr; }
bool vxNetBauteil::isNetStart() const { return m_typeCode == HZ_ERZEUGER || m_typeCode == HZ_STRANGEINGANG; }
bool vxNetBauteil::isNetEnd() const {
  // The subtype 30308 ends the net whatever the type code of the component is.
  return m_typeCode == HZ_HEIZKOERPER || m_typeCode == HZ_STRANGAUSGANG || m_subType == 30308;
}
bool vxNetBauteil::isHeatExchanger() const { return false; }
bool vxNetBauteil::isHydraulicDecoupler() const { return false; }
bool vxNetBauteil::actsAsPumpFor(const vxNetTeilstrecke*) const { return false; }
CString vxNetBauteil::getLinkedHandle() const { return m_linkedHandle; }
void vxNetBauteil::setLinkedHandle(const CString& handle) { m_linkedHandle = handle; }
void vxNetBauteil::setFluidIndex(int) {}
int vxNetBauteil::getFluidIndex() const { return -1; }
HzBypass* vxNetBauteil::getControlSchaltungsKnoten() const { return nullptr; }
HzBypass* vxNetBauteil::getSchaltungsKnoten() const { return nullptr; }
void vxNetBauteil::setSchaltungsKnoten(HzBypass*) {}
bool vxNetBauteil::hasSchaltung(const vxNetFliessweg*) const { return false; }
bool vxNetBauteil::getMassenstromVerhaeltnis(double&) const { return false; }
CString vxNetBauteil::getAnlagenName() const { return CString(); }
void vxNetBauteil::setAnlagenName(const CString&) {}
void vxNetBauteil::assignSupplyReturnSides(vxNetTeilstrecke*, vxNetTeilstrecke*) {}
double vxNetBauteil::getLeistungsanteil() const { return 1.0; }
void vxNetBauteil::setConsumerKind(int) {}
bool vxNetBauteil::isEinrohranschluss() const { return false; }
double vxNetBauteil::getEinrohrAnteil() const { return 1.0; }
// The base ignores the section and always agrees, so a component that tells its sections apart has
// to override this.
bool vxNetBauteil::isInTeilstrecke(const vxNetTeilstrecke*) const { return true; }
bool vxNetBauteil::getArmaturDescription(CString&) const { return false; }
bool vxNetBauteil::getSettingText(CString&) const { return false; }
bool vxNetBauteil::getResultLine(CString&) const { return false; }
bool vxNetBauteil::getArmaturKey(ARMATUR&) const { return false; }
void vxNetBauteil::setDesignPressureDifference(double) {}
void vxNetBauteil::prepareArmaturTeilstrecken() {}
vxNetTeilstrecke* vxNetBauteil::getArmaturTeilstrecke() const { return nullptr; }
bool vxNetBauteil::takeArmaturSelection(void*) { return false; }

// A given nominal width takes precedence over the one in the pressure loss data, and 0 means none
// is given: given 25 and calculated 32 answer 25. The section makes no difference in the base.
int vxNetBauteil::getNennweite(const vxNetTeilstrecke*) const {
  return m_givenDN != 0 ? static_cast<int>(m_givenDN) : static_cast<int>(m_druckverlust.DN);
}

// Only the pointer is kept, and the destructor does not delete it, so the data must live at least
// as long as the component uses it.
bool vxNetBauteil::setTecData(vxNetTecData* tecData) {
  m_tecData = tecData;
  return true;
}

// Drops the technical data of a pipe; other components keep theirs.
void vxNetBauteil::refreshPipeSystem() {
  if (isRohr()) setTecData(nullptr);
}

bool vxNetBauteil::hasName() const { return !m_name.IsEmpty(); }
// The base holds one record for all sections. It is returned by reference, so what a caller writes
// changes the component itself.
CHzDruckverlustDaten& vxNetBauteil::getDruckverlustDaten(const vxNetTeilstrecke*) { return m_druckverlust; }
bool vxNetBauteil::checkArrangement() { return true; }
void vxNetBauteil::selectArmatur() {}
bool vxNetBauteil::getPartialFlux(HzFlux::HzPartialFlux&) const { return false; }
bool vxNetBauteil::applyTemperaturModus(int) { return false; }
int vxNetBauteil::getTemperaturModus() const { return 0; }
bool vxNetBauteil::setTemperaturModus(int) { return false; }
bool vxNetBauteil::getSchaltungsValues(CHzTemperaturPaar&) const { return false; }
void vxNetBauteil::setSchaltungsValues(const CHzTemperaturPaar&) {}
bool vxNetBauteil::getTemperatures(CHzTemperaturPaar&) const { return false; }
bool vxNetBauteil::setTemperatures(const CHzTemperaturPaar&) { return false; }
bool vxNetBauteil::getVerbraucherTemperaturen(CHzTemperaturPaar&) const { return false; }
void vxNetBauteil::setVerbraucherTemperaturen(const CHzTemperaturPaar&) {}

bool vxNetBauteil::getWaterVolume(double& volume, bool) const {
  // The volume is set even though the answer is false, so a caller that adds it up regardless adds
  // nothing.
  volume = 0.0;
  return false;
}

void vxNetBauteil::setPresetValue(double, int) {}
void vxNetBauteil::resetPumpSetting() {}
double vxNetBauteil::getPumpHead() const { return 0.0; }
void vxNetBauteil::setPumpHead(double) {}
bool vxNetBauteil::hasOperatingSetting() const { return false; }
vxNetTeilstrecke* vxNetBauteil::getPumpTeilstrecke() const { return nullptr; }
bool vxNetBauteil::hasDiffPressureControl() const { return false; }
bool vxNetBauteil::isDiffPressureControlActive() const { return false; }
void vxNetBauteil::setDiffPressureValue(double) {}
double vxNetBauteil::getDiffPressureSetpoint(bool) const { return 0.0; }
double vxNetBauteil::getDiffPressureLoss() const { return 0.0; }
bool vxNetBauteil::hasDiffPressureInfo() const { return false; }
// Negative counts pass as well: surplus connections, or a type without an expectation, also count
// as fully connected. collectConnectedGroup is stricter and wants exactly 0.
bool vxNetBauteil::isFullyConnected() const { return getOpenConnectionCount() < 1; }

// How many connections are still missing when n are joined. A two-way component with 1 gives 1,
// with 2 gives 0 and with 3 gives -1, so a negative result means more than expected.
int32_t vxNetBauteil::getExpectedOpenConnections(int n) const {
  switch (m_typeCode) {
    case HZ_ROHR:
    case HZ_STRANGARMATUR:
    case HZ_PUMPE:
    case HZ_FORMSTUECK:
    case HZ_STRANGEINGANG:
    case HZ_STRANGAUSGANG:
    case HZ_ERZEUGER:
    case HZ_HEIZKOERPER:
    case HZ_DIFFDRUCKREGLER:
    case HZ_DROSSELARMATUR:
    case HZ_ZWEIWEGEARMATUR: return 2 - n;
    case HZ_TSTUECK: return 3 - n;
    case HZ_TSTUECKKREUZ: return 4 - n;
    // Two connections are the minimum and any further ones are welcome, so the result never turns
    // negative here.
    case HZ_ANBINDEVERTEILER: return n >= 2 ? 0 : 2 - n;
    case HZ_ABSPERRARMATUR:
    // Two subtypes have four connections, the others of these types two.
    case HZ_DURCHFLUSSREGLER: return m_subType == 30900 || m_subType == 30901 ? 4 - n : 2 - n;
    case HZ_ENTHALPIEUEBERTRAGER:
      // The subtype sets the count: exactly four for the first pair, at least four for the second
      // pair, and at least two for the rest.
      if (m_subType == 30100 || m_subType == 30103) return 4 - n;
      if (m_subType == 30101 || m_subType == 30102) return n < 4 ? 4 - n : 0;
      return n < 2 ? 2 - n : 0;
    // Complete with two or three connections: 1 still lacks 2, while 4 is one too many and gives
    // -1.
    case HZ_DREIWEGEARMATUR: return n == 2 || n == 3 ? 0 : 3 - n;
    // One connection is expected and a second one is accepted; three give -2.
    case HZ_ENDBAUTEIL: return n == 2 ? 0 : 1 - n;
    // Complete with 2, 4 or 6 connections. Other counts are measured against four, so 3 lacks one
    // and 5 gives -1.
    case HZ_FLATSTATION: return n == 2 || n == 4 || n == 6 ? 0 : 4 - n;
    // No expectation is known for the type. The value is not 0, so collectConnectedGroup does not
    // count such a component as closed.
    default: return -1;
  }
}

int32_t vxNetBauteil::getOpenConnectionCount() const { return getExpectedOpenConnections(getConnectedCount()); }
// The value of IDCANCEL, so vxNetAnlage::showSettingsDialog saves nothing for a component without
// a dialog of its own.
INT_PTR vxNetBauteil::showPropertiesDialog(CWnd*) { return 2; }
bool vxNetBauteil::readLegacyXData() { return false; }
void vxNetBauteil::resetCalculation() { m_bomMarker = 0; }
// Not negative, so vxNetAnlage::resetDimensions accepts a component that has no dimension to fit.
int16_t vxNetBauteil::fitDimension() { return 5100; }
int16_t vxNetBauteil::increaseDimension() { return 5100; }
int16_t vxNetBauteil::decreaseDimension() { return 5100; }

int32_t vxNetBauteil::getDimensionName(CString& text) const {
  text.Empty();
  return 0;
}

bool vxNetBauteil::reservedSlot122() { return false; }
bool vxNetBauteil::reservedSlot123() { return false; }
int vxNetBauteil::queryValue(int, void*, int) { return 0; }
void vxNetBauteil::applyMaterialArticle(MATHANDLE article) {
  if (!article) return;
  // The article's short text, else that of the group the pipe system resolves it to.
  CString text = ReadArticle(article).shortText;
  // The group is looked up only when the article itself has no short text and a pipe system is
  // there to resolve it.
  if (text.IsEmpty() && m_rohrSystem) text = ReadArticle(m_rohrSystem->ResolveArtikelSetGruppe(article)).shortText;
  // Name and manufacturer are replaced only by non-empty texts, so an article without entries does
  // not wipe what the component already has.
  if (!text.IsEmpty()) setName(text);
  const CString manufacturer = GetCatalogueManufacturer(matdbGetHandleCatalog(article));
  if (!manufacturer.IsEmpty()) m_dataSetName = manufacturer;
}

bool vxNetBauteil::getConnectionDimensions(CArray<int32_t, int32_t>& keys) {
  bool answered = false;
  // Grows the array to one key per connection and never shrinks it, so a longer array keeps its
  // extra entries.
  if (keys.GetSize() < getAnschlussCount()) keys.SetSize(getAnschlussCount());
  for (int i = 0; i < getAnschlussCount(); ++i) {
    vxNetBauteil* neighbour = m_anschluesse[i]->connected;
    if (!neighbour) continue;
    // The neighbour writes into a copy, and only a non-zero answer is taken over. Keys of open
    // connections or of neighbours that do not answer, as in the base queryValue, keep the
    // caller's value.
    int32_t key = keys[i];
    if (neighbour->queryValue(130, &key, 0) != 0) {
      keys[i] = key;
      answered = true;
    }
  }
  return answered;
}

double vxNetBauteil::getLength() const { return 0.0; }
void vxNetBauteil::setFixedLength(double) {}
bool vxNetBauteil::hasFixedLength() const { return false; }
double vxNetBauteil::calculateDrawnLength() { return 0.0; }
double vxNetBauteil::getHeightDifference() const { return 0.0; }
void vxNetBauteil::setHeightDifference(double) {}
bool vxNetBauteil::isHeightDifferenceGiven() const { return false; }
double vxNetBauteil::calculateHeightDifference() { return 0.0; }
vxBauteilTypeKey vxNetBauteil::getTypeKey() const { return {m_typeCode, m_subType, 0}; }

// ---- connections and neighbours

bool vxNetBauteil::getAnschluss(int index, vxNetAnschluss*& connection) const {
  // An index out of range leaves the caller's pointer untouched, so the pointer may be used only
  // after a true result.
  if (index < 0 || index >= getAnschlussCount()) return false;
  connection = m_anschluesse[index];
  return true;
}

bool vxNetBauteil::getConnectedBauteil(int index, vxNetBauteil*& component) const {
  const vxNetAnschluss* connection = getAnschlussAt(index);
  if (!connection || !connection->connected) return false;
  component = connection->connected;
  return true;
}

// Measures against the connection records the component holds, whereas isFullyConnected measures
// against the number its type expects.
bool vxNetBauteil::isFullyJoined() const { return getConnectedCount() == getAnschlussCount(); }

// Closes up the array in place and keeps the order: open, b, open, d becomes b, d. Indices taken
// before the call may no longer fit afterwards.
void vxNetBauteil::dropOpenConnections() {
  INT_PTR kept = 0;
  for (INT_PTR i = 0; i < m_anschluesse.GetSize(); ++i) {
    if (m_anschluesse[i]->connected)
      m_anschluesse[kept++] = m_anschluesse[i];
    else
      delete m_anschluesse[i];
  }
  // Cuts off only the tail, whose pointers have by now been moved forward or deleted, so nothing
  // is freed twice.
  m_anschluesse.SetSize(kept);
}

bool vxNetBauteil::hasReturnPipeConnected() const {
  for (int i = 0; i < getAnschlussCount(); ++i) {
    const vxNetBauteil* neighbour = m_anschluesse[i]->connected;
    // Medium side 0 is the return, as in getMediumSideText.
    if (neighbour && neighbour->isRohr() && neighbour->getMediumSide() == 0) return true;
  }
  return false;
}

// Walks the net breadth first from this component and adds everything reachable to the group. The
// result is true only if each visited component has exactly the connections it expects. Components
// already in the group count as visited and are not followed, so the group should normally start
// empty.
bool vxNetBauteil::collectConnectedGroup(smallbuffer& group) {
  std::vector<vxNetBauteil*> order{this};
  group.insert(this);
  bool closed = true;
  // Runs by index because the vector grows inside the loop, and growing would invalidate
  // iterators.
  for (size_t next = 0; next < order.size(); ++next) {
    vxNetBauteil* component = order[next];
    // The walk goes on after an open component, so the group is complete even when the answer is
    // false.
    if (component->getOpenConnectionCount() != 0) closed = false;
    for (int i = 0; i < component->getAnschlussCount(); ++i) {
      vxNetBauteil* neighbour = component->m_anschluesse[i]->connected;
      // The insert doubles as the visited test: it succeeds only for a new component, which is
      // what ends the walk in a net with loops.
      if (neighbour && group.insert(neighbour)) order.push_back(neighbour);
    }
  }
  return closed;
}

CString vxNetBauteil::getMediumSideText() const {
  switch (m_mediumSide) {
    case 1: return TranslateModuleText(L"Vorlauf");
    case 0: return TranslateModuleText(L"Rücklauf");
    case -1: return TranslateModuleText(L"Undefiniert");
    default: return CString();
  }
}

const CString& vxNetBauteil::getConnectionText(int index) const {
  // Static because the method returns a reference; a local empty string would be gone by the time
  // the caller reads it.
  static const CString empty;
  const vxNetAnschluss* connection = getAnschlussAt(index);
  return connection ? connection->text : empty;
}

void vxNetBauteil::reloadPipeData() {
  if (!isRohr()) return;
  // The stored records are read first, so that the material entry is applied to the current data
  // and not overwritten by it.
  loadXData(ComponentRecordKinds());
  ApplyHzPipeMaterialEntry(this);
}

// ---- colours

bool vxNetBauteil::getColorIndex(int& color) const { return Cad() && Cad()->getColorIndex(m_id, color); }

// Remembers the original colour once, while m_savedColor is still -1. With original 3, colouring
// with 1 and then with 5 keeps 3 as the colour to restore.
void vxNetBauteil::setResultColor(int color) {
  CADWrapper* cad = Cad();
  if (!cad) return;
  if (m_savedColor == -1) {
    int present = -1;
    if (getColorIndex(present)) {
      m_savedColor = present;
      // Stored before the drawing is changed, so the original colour is in the component's records
      // by the time the result colour appears.
      saveMainRecords();
    }
  }
  cad->setColorIndex(m_id, static_cast<unsigned short>(color));
}

void vxNetBauteil::restoreColor() {
  if (m_savedColor == -1 || !Cad()) return;
  // The saved colour is forgotten only when the drawing has accepted it, so a failed attempt can
  // be repeated.
  if (Cad()->setColorIndex(m_id, static_cast<unsigned short>(m_savedColor))) m_savedColor = -1;
}

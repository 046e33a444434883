// The component base: construction from the drawing element, the default bodies of the virtual
// operations, connections and neighbours, the medium check, colours and the group walk.
#include "netmodel/vxNetBauteil.h"

#include <afx/formatappend.h>
#include <corebase/vxAttribute.h>
#include <netframework/BlockStorage.h>
#include <netcommon/CadInterface.h>
#include <matdb/matdb.h>
#include <netframework/AnschlussDialog.h>
#include <netframework/ModuleFunctions.h>
#include <netframework/NetModule.h>
#include <netframework/model/NetLabel.h>
#include <netframework/vxReportUtil.h>

#include "ModuleText.h"
#include "ModelLinks.h"
#include "potablenet/C1988Config.h"
#include "netmodel/GeometryScope.h"

namespace {

// Builds a component from its drawing element, ties it to its neighbours through connection
// records it owns, and gives plain default answers for operations that derived components can
// replace. Construction reads the connections and, for pipes, the medium; the medium check, the
// count of open connections and the group walk later follow the neighbours noted in those records.
// Seldom needed data is allocated only when it is first written or asked for. The drawing
// interface can be null, so the code tests it before use.
CADWrapper* Cad() { return CadInterface::Get(); }

// Neighbours that fail this test are skipped by checkConnectionMedia: they neither give the
// component its medium nor contradict it.
bool IsUsableMedium(uint16_t medium) { return medium != 0 && medium != MEDIUM_UNBEKANNT && !(medium & MEDIUM_RING); }

}  // namespace

// ---- block storage

vxBlockStorage& NetModelBlocks() {
  // Never destroyed: objects may outlive the static destructors.
  static vxBlockStorage* blocks = new vxBlockStorage;
  return *blocks;
}

void* vxNetBauteil::operator new(std::size_t size) { return NetModelBlocks().allocate(size); }
void* vxNetBauteil::operator new(std::size_t size, const std::nothrow_t&) noexcept {
  return NetModelBlocks().allocateOrNull(size);
}
// The storage needs the same size that was asked for at allocation. When an object is deleted
// through a base pointer, a virtual destructor is what makes this the size of the real class.
void vxNetBauteil::operator delete(void* block, std::size_t size) noexcept { NetModelBlocks().release(block, size); }

// ---- construction

vxNetBauteil::vxNetBauteil(const CString& id, int32_t typeCode) : m_typeCode(typeCode) {
  m_recordVersion = kRecordVersion;
  m_id = id;
  m_medium = MEDIUM_UNBEKANNT;
  // Only pipes take their medium from the layer; other components start as unknown and get theirs
  // from the neighbours in checkConnectionMedia.
  if (typeCode == BT_ROHR && Cad()) m_medium = GetMediumFromLayer(Cad()->getObjectLayer(id), false);
  // Comes after m_id is set, since without an identifier no connections are read.
  readConnectionsFromElement();
}

// The component owns its connection records but not the neighbours they point to, so only the
// records are deleted.
vxNetBauteil::~vxNetBauteil() {
  delete m_zirkErgebnis;
  DeleteBauteilTecData(m_bauteilTecData);
  for (INT_PTR i = 0; i < m_anschluesse.GetSize(); ++i) delete m_anschluesse[i];
  m_anschluesse.RemoveAll();
}

// Allocates on first use and is therefore meant for writing; readers go through readExtras, which
// shares one empty record among all components without extras.
vxNetBauteil::Extras& vxNetBauteil::extras() {
  if (!m_extras) m_extras = std::make_unique<Extras>();
  return *m_extras;
}

const vxNetBauteil::Extras& vxNetBauteil::readExtras() const {
  static const Extras none;
  return m_extras ? *m_extras : none;
}

void vxNetBauteil::setExtraText(CString Extras::*field, const CString& text) {
  // An empty text for a component without extras changes nothing and so allocates nothing. Where
  // extras exist, the empty text must be written, or the earlier one would remain.
  if (m_extras || !text.IsEmpty()) extras().*field = text;
}

void vxNetBauteil::readConnectionsFromElement() {
  if (!Cad() || m_id.IsEmpty()) return;
  // One list for every element of the thread: it keeps its room.
  thread_local vxNetAnschlussPtrArray records;
  records.RemoveAll();
  // A failed call may already have put records into the list. They are deleted here, as nothing
  // else owns them, and the list is emptied because the next element on this thread uses it again.
  if (!Cad()->getConnectionRecords(m_id, kConnectionFilter, 1, records)) {
    for (INT_PTR i = 0; i < records.GetSize(); ++i) delete records[i];
    records.RemoveAll();
    return;
  }
  // Sized once: the list is allocated at its final length.
  INT_PTR kept = m_anschluesse.GetSize();
  m_anschluesse.SetSize(kept + records.GetSize());
  for (INT_PTR i = 0; i < records.GetSize(); ++i) {
    if (!records[i]) continue;
    records[i]->kindNumber = -1;
    m_anschluesse[kept++] = records[i];
  }
  // Null records were skipped, so the list may be shorter than planned: 2 held and 3 read, one of
  // them null, are sized to 5 and cut to 4.
  m_anschluesse.SetSize(kept);
  m_anschluesse.FreeExtra();
  // Only the pointers are dropped here; the records now belong to m_anschluesse.
  records.RemoveAll();
}

void vxNetBauteil::setZirkErgebnis(CZirkErgebnis* result) {
  // Setting the record already held must return here, because the delete below would free the very
  // record being set. Any other record passes into the component's ownership.
  if (result == m_zirkErgebnis) return;
  FixedGeometryScope::forgetKept();  // a pipe's inliner flag changes how its length is read
  delete m_zirkErgebnis;
  m_zirkErgebnis = result;
}

// ---- virtual operations: base bodies

bool vxNetBauteil::readParameterValues() { return false; }

void vxNetBauteil::showInDrawing() {
  if (!Cad()) return;
  vxBaseExtents box;
  addToExtents(box);
  // A component that adds nothing to the box leaves it invalid; the view then stays where it is,
  // but the location is still shown.
  if (box.isValid() && Cad()->canZoom()) Cad()->zoomToExtents(box);
  highlight();
  Cad()->showLocation(getAxisMidPoint(), nullptr, 0.0, -1);
  Cad()->refreshView();
  unhighlight();
}

void vxNetBauteil::setName(const CString& name) { m_name = name; }
void vxNetBauteil::setDataSetName(const CString& name) { setExtraText(&Extras::dataSetName, name); }
void vxNetBauteil::setDataSetNumber(const CString& number) { setExtraText(&Extras::dataSetNumber, number); }
void vxNetBauteil::setMmdFileName(const CString& name) { setExtraText(&Extras::mmdFileName, name); }

CString vxNetBauteil::getDisplayName() const {
  if (!m_name.IsEmpty()) return m_name;
  return GetTecDataDesignation(m_tecData);
}

CString vxNetBauteil::getDataSetName() const { return readExtras().dataSetName; }
CString vxNetBauteil::getDataSetNumber() const { return readExtras().dataSetNumber; }
CString vxNetBauteil::getMmdFileName() const { return readExtras().mmdFileName; }
double vxNetBauteil::getMinFlowPressure() const { return -1.0; }

// The mean of all connection points: (0, 0, 0) and (2, 0, 4) give (1, 0, 2). Without connections
// the result is the origin, which a caller cannot tell from a real midpoint there.
vxBasePoint3d vxNetBauteil::getMidPoint() const {
  vxBasePoint3d mid{0.0, 0.0, 0.0};
  const INT_PTR n = m_anschluesse.GetSize();
  if (n == 0) return mid;
  for (INT_PTR i = 0; i < n; ++i) {
    mid.x += m_anschluesse[i]->position.x;
    mid.y += m_anschluesse[i]->position.y;
    mid.z += m_anschluesse[i]->position.z;
  }
  mid.x /= static_cast<double>(n);
  mid.y /= static_cast<double>(n);
  mid.z /= static_cast<double>(n);
  return mid;
}

int vxNetBauteil::getPolylinePoints(vxBasePoint3dArray&) const { return 0; }
bool vxNetBauteil::updateLabels(const CString& kind) { return RefreshComponentLabels(*this, kind); }
bool vxNetBauteil::fillLabelAttribute(vxAttribute& attribute) {
  const CString& key = attribute.key;
  if (key == L"VX_PW_ELEMENT_NAME" || key == L"NAME") {
    attribute.setText(getDisplayName());
    return true;
  }
  if (key == L"VX_PW_ELEMENT_NUMBER" || key == L"NUM") {
    // Number 0 means that none was given, so the label stays blank instead of showing a zero.
    if (m_number != 0) {
      attribute.setInt(m_number);
      attribute.dblValue = 0.0;
    } else {
      attribute.setText(L"");
    }
    return true;
  }
  // The location names come from the component's section; without one nothing is set.
  static const wchar_t* const kSurroundings[] = {L"VX_PW_SURROUNDING_STOREYNAME",  L"VX_PW_SURROUNDING_STOREYNR",
                                                 L"VX_PW_SURROUNDING_ROOMNAME",    L"VX_PW_SURROUNDING_ROOMNR",
                                                 L"VX_PW_SURROUNDING_PIPERUNNAME", L"VX_PW_SURROUNDING_STRANGNR"};
  for (const wchar_t* k : kSurroundings)
    if (key == k) return true;
  // False says that the key is unknown here; the surrounding keys above return true although they
  // set nothing.
  return false;
}

bool vxNetBauteil::isRohr() const { return m_typeCode == BT_ROHR; }
bool vxNetBauteil::isPolyline() const { return false; }
void vxNetBauteil::setPolyline(bool) {}

// A BT_STRANGEINGANG starts the net only while it has a single connection; with two it lies within
// the net. isNetEnd treats BT_STRANGAUSGANG the same way.
bool vxNetBauteil::isNetStart() const {
  return m_typeCode == BT_HAUSANSCHLUSS || (m_typeCode == BT_STRANGEINGANG && getAnschlussCount() == 1);
}

bool vxNetBauteil::isNetEnd() const {
  return m_typeCode == BT_VERBRAUCHER || m_typeCode == BT_HYDRANT || m_typeCode == BT_ABSCHLUSS ||
         (m_typeCode == BT_STRANGAUSGANG && getAnschlussCount() == 1);
}

bool vxNetBauteil::isSchemaSymbol() const { return false; }
bool vxNetBauteil::isCirculation() const { return m_medium == MEDIUM_ZIRK || m_medium == MEDIUM_KALTZIRK; }
bool vxNetBauteil::isHotWaterCirculation() const { return m_medium == MEDIUM_ZIRK; }
bool vxNetBauteil::isColdWaterCirculation() const { return m_medium == MEDIUM_KALTZIRK; }
bool vxNetBauteil::setTecData(vxNetTecData*) { return true; }

bool vxNetBauteil::setBauteilTecData(const vxBauteilTecData& tecData) {
  AssignBauteilTecData(m_bauteilTecData, tecData);
  return true;
}

bool vxNetBauteil::hasName() const { return !m_name.IsEmpty(); }
bool vxNetBauteil::isFullyConnected() const { return getOpenConnectionCount() < 1; }

// Takes the number of linked connections and returns how many are missing: a BT_TSTUECK with 2
// gives 1, with 3 gives 0, and with 4 gives -1, one too many. Types with a range give 0 anywhere
// inside it.
int32_t vxNetBauteil::getExpectedOpenConnections(int n) const {
  switch (m_typeCode) {
    case BT_TSTUECK:
    case BT_MISCHER: return 3 - n;
    case BT_VERTEILER: return n > 1 ? 0 : 2 - n;
    case BT_ROHR:
    case BT_DRUCKMINDERER:
    case BT_STRANGVENTIL:
    case BT_PUMPE:
    case BT_FORMSTUECK:
    case BT_ZAEHLER:
    case BT_FILTER:
    case BT_ENTHAERTUNG:
    case BT_DOSIERUNG:
    case BT_SYSTEMTRENNER:
    case BT_RUECKFLUSSVERHINDERER:
    case BT_ABSPERRVENTIL:
    case BT_WASSERKUEHLER:
    case BT_RADIATOR: return 2 - n;
    case BT_VERBRAUCHER: return (n == 1 || n == 2) ? 0 : 2 - n;
    case BT_STRANGEINGANG:
    case BT_STRANGAUSGANG:
    case BT_AUSDEHNUNGSGEFAESS: return (n == 1 || n == 2) ? 0 : 1 - n;
    case BT_HAUSANSCHLUSS:
    case BT_ABSCHLUSS:
    case BT_HYDRANT: return 1 - n;
    case BT_WASSERERWAERMER:
      // From 2 to 4 connections are complete: 1 gives 1, 3 gives 0 and 5 gives -1. BT_DOSE works
      // the same way with 2 to 3.
      if (n < 2) return 2 - n;
      return n > 4 ? 4 - n : 0;
    case BT_DOSE:
      if (n < 2) return 2 - n;
      return n > 3 ? 3 - n : 0;
    case BT_VENTURIDUESE:
    case BT_TSTUECKKREUZ: return 4 - n;
    case BT_TWMSCONTROLLER: return n;
    // An unlisted type counts as fully connected in isFullyConnected, which asks for less than 1,
    // but keeps a group from being closed in collectConnectedGroup, which asks for exactly 0.
    default: return -1;
  }
}

int32_t vxNetBauteil::getOpenConnectionCount() const { return getExpectedOpenConnections(getConnectedCount()); }
bool vxNetBauteil::readLegacyXData() { return false; }
void vxNetBauteil::prepareCalculation() {}
int16_t vxNetBauteil::fitDimension() { return 5100; }
int16_t vxNetBauteil::increaseDimension() { return 5100; }
int16_t vxNetBauteil::decreaseDimension() { return 5100; }

int32_t vxNetBauteil::getDimensionName(CString& text) const {
  text.Empty();
  return 0;
}

// `keys` is indexed by connection and must be sized by the caller; connections beyond its end are
// passed over. Entries without a pipe that answers keep their old value, so the result true means
// at least one was filled, not all.
bool vxNetBauteil::getConnectionDimensions(CArray<int32_t, int32_t>& keys) {
  bool any = false;
  for (int i = 0; i < getAnschlussCount(); ++i) {
    vxNetBauteil* neighbour = m_anschluesse[i]->connected;
    if (!neighbour || neighbour->getTypeCode() != BT_ROHR || i >= keys.GetSize()) continue;
    int32_t key = 0;
    if (neighbour->queryValue(kQueryArticleKey, &key, 0)) {
      keys[i] = key;
      any = true;
    }
  }
  return any;
}

INT_PTR vxNetBauteil::showConnectionDialog(CWnd* parent) {
  const bool noMaterial = m_typeCode == BT_ROHR || m_typeCode == BT_TSTUECK || m_typeCode == BT_TSTUECKKREUZ ||
                          m_typeCode == BT_VENTURIDUESE || m_typeCode == BT_DOSE ||
                          (m_typeCode == BT_FORMSTUECK && !m_diameterChange) || m_typeCode == BT_STRANGEINGANG ||
                          m_typeCode == BT_STRANGAUSGANG;
  // These types have no material to assign, so the user gets a notice and the caller the same
  // answer as for a cancelled dialog.
  if (noMaterial) {
    ShowModuleMessageBox(Translate(L"An diesem Element ist keine besondere Materialzuordnung möglich."),
                         MB_OK | MB_ICONINFORMATION, Translate(L"Hinweis"));
    return IDCANCEL;
  }
  // One row per connection: its index, the neighbour's DN, its text.
  if (const C1988Config* settings = GetModuleSettings(); settings && !settings->catalogueKey.IsEmpty())
    matdbSelectCatalog(settings->catalogueKey);
  CMAnschlussDialog dialog(parent);
  dialog.m_nameKey = getDisplayName();
  for (int i = 0; i < getAnschlussCount(); ++i) {
    const vxNetAnschluss* connection = getAnschlussAt(i);
    if (!connection) continue;
    const int dn = connection->connected ? connection->connected->getDimension().DN : 0;
    dialog.addEntry(i, dn, connection->text);
  }
  const INT_PTR answer = dialog.DoModal();
  // Any answer but OK leaves the connection texts untouched; they are written only below.
  if (answer != IDOK) return answer;
  // Null connections got no row, so a row number may differ from the connection's index: with
  // connection 1 missing, row 1 belongs to connection 2. The index kept in the entry is what
  // counts.
  for (int row = 0; row < dialog.GetEntryCount(); ++row)
    if (vxNetAnschluss* connection = getAnschlussAt(dialog.GetEntry(row).index))
      connection->text = dialog.GetEntry(row).key;
  return answer;
}

int vxNetBauteil::queryValue(int, void*, int) { return 0; }
double vxNetBauteil::getLength() const { return 0.0; }
void vxNetBauteil::setFixedLength(double) {}
bool vxNetBauteil::hasFixedLength() const { return false; }
double vxNetBauteil::calculateDrawnLength() { return 0.0; }

// The base component causes no loss of its own, but the values of the current case must still be
// cleared, or those of an earlier run would be added up again.
void vxNetBauteil::calculatePressureLoss() {
  if (m_zirkErgebnis) m_zirkErgebnis->resetForCalculationCase(GetCalculationCase());
}

// The base component loses no heat, so the water leaves as warm as it came in, in both sets and
// whatever the calculation case. Null means there is no result record to fill.
CZirkErgebnis* vxNetBauteil::calculateHeatLoss() {
  if (!m_zirkErgebnis) return nullptr;
  for (CZirkErgebnis::Set* set : {&m_zirkErgebnis->normal, &m_zirkErgebnis->disinfection}) {
    set->outletTemperature = set->inletTemperature;
    set->heatLoss = 0.0;
  }
  return m_zirkErgebnis;
}

double vxNetBauteil::getPumpHead(vxPumpOperatingPoint) { return 0.0; }
bool vxNetBauteil::isCirculationPump() const { return false; }
bool vxNetBauteil::hasPumpData() const { return false; }
bool vxNetBauteil::hasOperatingSetting(bool) const { return false; }
bool vxNetBauteil::setMaxPumpSetting(bool) { return false; }
void vxNetBauteil::checkPumpSelection(vxNetAnlage*, double, bool) {}
vxNetFliessweg* vxNetBauteil::getDesignFliessweg(bool) const { return nullptr; }
void vxNetBauteil::setDesignFliessweg(vxNetFliessweg*, bool) {}
void vxNetBauteil::setManualHead() {}
void vxNetBauteil::clearManualHead() {}
bool vxNetBauteil::isHeightDifferenceGiven() const { return false; }
void vxNetBauteil::setHeightDifferenceMode(int16_t) {}
void vxNetBauteil::setHeightDifference(double) {}
double vxNetBauteil::getHeightDifference() const { return 0.0; }
bool vxNetBauteil::hasOutletPressure() const { return false; }
double vxNetBauteil::getOutletPressure() const { return 0.0; }
double vxNetBauteil::getSetOutletPressure() const { return 0.0; }
double vxNetBauteil::getFlowPressure() const { return 0.0; }
void vxNetBauteil::setOutletPressure(double) {}
bool vxNetBauteil::takeArmaturSelection(void*) { return false; }
bool vxNetBauteil::loadArmatur() { return true; }
void vxNetBauteil::selectArmatur() {}
vxBauteilTypeKey vxNetBauteil::getTypeKey() const { return {m_typeCode, m_subType, 0}; }
int32_t vxNetBauteil::getNutzungseinheitIndex() const { return -1; }
void vxNetBauteil::setNutzungseinheitIndex(int32_t) {}
bool vxNetBauteil::hasCopySource() const { return m_copySource != nullptr; }

// ---- connections and neighbours

vxNetTeilstrecke* vxNetBauteil::getTeilstrecke() const {
  const vxNetBauteil* component = this;
  // A chain of copy sources ends at the component whose section counts; a loop gives up.
  for (int guard = 0; component->hasCopySource() && guard < 1000; ++guard) component = component->m_copySource;
  // The cast is not checked, so it holds only while the owner of the component reached is a
  // section; without an owner the result is null.
  return reinterpret_cast<vxNetTeilstrecke*>(component->getOwner());
}

bool vxNetBauteil::getAnschluss(int index, vxNetAnschluss*& connection) const {
  connection = getAnschlussAt(index);
  return connection != nullptr;
}

vxNetAnschluss* vxNetBauteil::getIntermediateAnschluss(int index) const {
  // Positions 0 and 1 are not intermediate, so index 0 means list position 2. A negative index is
  // refused first, because -1 would otherwise reach position 1.
  return index < 0 ? nullptr : getAnschlussAt(index + 2);
}

bool vxNetBauteil::getConnectedBauteil(int index, vxNetBauteil*& component) const {
  const vxNetAnschluss* connection = getAnschlussAt(index);
  component = connection ? connection->connected : nullptr;
  return component != nullptr;
}

bool vxNetBauteil::areAllConnectionsLinked() const { return getConnectedCount() == getAnschlussCount(); }

// Searches from the end, so with neighbours A, B and C a call with A finds C. The result true only
// says that there is a connection not leading to `component`; if that connection is open, `other`
// is null.
bool vxNetBauteil::getOtherConnected(const vxNetBauteil* component, vxNetBauteil*& other) const {
  for (int i = getAnschlussCount() - 1; i >= 0; --i) {
    if (m_anschluesse[i]->connected == component) continue;
    other = m_anschluesse[i]->connected;
    return true;
  }
  other = nullptr;
  return false;
}

// Closes the gaps in place: linked, open, linked becomes two entries in their old order. Later
// connections move to lower indexes, so an index taken before the call may no longer fit.
void vxNetBauteil::dropUnlinkedConnections() {
  INT_PTR kept = 0;
  for (INT_PTR i = 0; i < m_anschluesse.GetSize(); ++i) {
    if (m_anschluesse[i]->connected) {
      m_anschluesse[kept++] = m_anschluesse[i];
    } else {
      delete m_anschluesse[i];
    }
  }
  m_anschluesse.SetSize(kept);
}

vxBasePoint3d vxNetBauteil::getSecondConnectionPoint() const {
  // With fewer than two connections the first point serves as the second, so both ends fall
  // together.
  return getAnschlussCount() > 1 ? m_anschluesse[1]->position : getFirstConnectionPoint();
}

// ---- dimension, media, group walk

int32_t vxNetBauteil::setDimensionDN(int32_t dn) {
  // The wanted DN is stored before fitDimension runs, so that an override can start from it. Its
  // answer then replaces the wish, and the DN returned may differ from the one passed in.
  m_dimension.DN = static_cast<int16_t>(dn);
  m_dimension.set = false;
  m_dimension.DN = fitDimension();
  return m_dimension.DN;
}

// Only a component without a known medium takes one from its neighbours; a known medium is not
// compared with theirs. The result is false only when differing media meet at a type that has no
// rule of its own below.
bool vxNetBauteil::checkConnectionMedia() {
  bool ok = true;
  if (m_medium == 0 || m_medium == MEDIUM_UNBEKANNT) {
    uint16_t first = 0;
    for (int i = 0; i < getAnschlussCount(); ++i) {
      const vxNetBauteil* neighbour = m_anschluesse[i]->connected;
      if (!neighbour) continue;
      const uint16_t d = neighbour->getMedium();
      if (!IsUsableMedium(d)) continue;
      // The first usable neighbour sets the medium. For BT_DOSE circulation is only provisional:
      // circulation followed by cold ends as cold, and so does cold followed by circulation, which
      // the next test skips.
      if (first == 0 || (m_typeCode == BT_DOSE && first == MEDIUM_ZIRK)) {
        first = d;
        m_medium = d;
        continue;
      }
      // Circulation may meet any other medium without a conflict, so only two different media, the
      // later one not circulation, get past this line.
      if (d == first || d == MEDIUM_ZIRK) continue;
      switch (m_typeCode) {
        case BT_TSTUECK:
        case BT_TSTUECKKREUZ:
          // A tee that began with circulation takes the first other medium it meets. `first` still
          // says circulation, but m_medium no longer does, so a third neighbour cannot change it
          // again.
          if (m_medium == MEDIUM_ZIRK) m_medium = d;
          break;
        case BT_VERBRAUCHER:
        case BT_MISCHER:
          // In this method m_diameterChange records that more than one medium, or for a consumer
          // more than one connection, meets at the component.
          m_diameterChange = true;
          m_medium = MEDIUM_MISCH;
          break;
        case BT_WASSERERWAERMER:
          m_diameterChange = true;
          m_medium = MEDIUM_KALT;
          break;
        case BT_DOSE: m_diameterChange = true; break;
        default: {
          CString text;
          text.Format(Translate(L"Fehlerhafte Leitungsanbindung zwischen Bauteilen %s und %s"),
                      static_cast<const wchar_t*>(getDisplayName()),
                      static_cast<const wchar_t*>(neighbour->getDisplayName()));
          // The error symbol is drawn at the connection concerned, and only if AddModelReport
          // returned true and there is a drawing.
          if (AddModelReport(kReportError, kLevelFirst, Translate(L"Fehlerhafte Leitungsanbindung"), text, this) &&
              Cad())
            Cad()->insertReportSymbol(m_anschluesse[i]->position, L"error");
          ok = false;
          break;
        }
      }
    }
  }
  const int count = getAnschlussCount();
  // Stands outside the medium test, so it also applies to a consumer whose medium was known from
  // the start.
  if (m_typeCode == BT_VERBRAUCHER && count > 1) m_diameterChange = true;
  // Must follow the medium loop, which may have set the flag: a BT_DOSE with one or two
  // connections loses it again as soon as one neighbour is not a pipe.
  if (m_typeCode == BT_DOSE && (count == 1 || count == 2)) {
    for (int i = 0; i < count; ++i) {
      const vxNetBauteil* neighbour = m_anschluesse[i]->connected;
      if (neighbour && !neighbour->isRohr()) {
        m_diameterChange = false;
        break;
      }
    }
  }
  return ok;
}

// A component other than a pipe gives the text stored at its connection to `asker`, and false if
// that is empty or there is no such connection. A pipe always has an answer, whoever asks.
bool vxNetBauteil::getConnectionDimensionText(const vxNetBauteil* asker, CString& text) const {
  if (!isRohr()) {
    const vxNetAnschluss* connection = getAnschlussAt(findAnschlussIndex(asker));
    text = connection ? connection->text : CString();
    return !text.IsEmpty();
  }
  // As "DN %d" or "%s DN %d" writes it.
  getDimensionName(text);
  std::wstring& out = text.str();
  if (out.empty()) {
    out = L"DN ";
  } else {
    // The text is cut at its first null character; otherwise the part appended next would stand
    // behind it and be lost to readers of a C string. DN 20 gives "DN 20" alone, or "X DN 20"
    // after the name "X".
    out.resize(wcslen(out.c_str()));
    out += L" DN ";
  }
  afx::AppendInt(out, m_dimension.DN);
  return true;
}

bool vxNetBauteil::collectConnectedGroup(smallbuffer& group) {
  // Breadth first: the group lists its members in the order they were reached, and its index is
  // the set of members reached so far; `order` is the queue of members whose neighbours are due.
  std::vector<vxNetBauteil*> order{this};
  group.insert(this);
  bool allClosed = true;
  // The queue grows while it is read, and push_back may move its storage, so the loop goes by
  // index and asks for the size each time.
  for (size_t next = 0; next < order.size(); ++next) {
    vxNetBauteil* component = order[next];
    // An open connection, or one too many, only changes the result; the walk goes on, because the
    // caller needs the whole group either way.
    if (component->getOpenConnectionCount() != 0) allClosed = false;
    for (int i = 0; i < component->getAnschlussCount(); ++i) {
      vxNetBauteil* neighbour = component->m_anschluesse[i]->connected;
      // insert refuses a component that is already a member, so each is queued once at most and
      // rings come to an end. Members put into the group before the call are not walked from here
      // either.
      if (neighbour && group.insert(neighbour)) order.push_back(neighbour);
    }
  }
  return allClosed;
}

// ---- colours

void vxNetBauteil::getElementColor(int& color) const {
  if (Cad()) Cad()->getColorIndex(m_id, color);
}

void vxNetBauteil::setElementColor(int& color) {
  if (!Cad()) return;
  // The value -1 means that no colour is kept. Only the first change stores one: after red and
  // then blue, the kept colour is still the one from before red.
  if (m_previousColor == -1) {
    int current = 0;
    if (Cad()->getColorIndex(m_id, current)) {
      m_previousColor = current;
      saveMainRecords();
    }
  }
  Cad()->setColorIndex(m_id, static_cast<unsigned short>(color));
}

void vxNetBauteil::restoreElementColor() {
  if (m_previousColor == -1 || !Cad()) return;
  // The kept colour is given up only once the drawing has taken it back, so a failed attempt can
  // be repeated later.
  if (Cad()->setColorIndex(m_id, static_cast<unsigned short>(m_previousColor))) {
    m_previousColor = -1;
    saveMainRecords();
  }
}

// Without `create` the result is null while there is no record, so reading does not allocate one.
// The component keeps the ownership; getUFCData follows the same rule.
vxNetBauteil::ProjektProperties* vxNetBauteil::getProjektProperties(bool create) {
  if (!m_projektProperties && create) m_projektProperties = std::make_unique<ProjektProperties>();
  return m_projektProperties.get();
}

bool vxNetBauteil::hasProjektNumber() const { return m_projektProperties && !m_projektProperties->number.IsEmpty(); }

vxNetBauteil::UFCData* vxNetBauteil::getUFCData(bool create) {
  if (!m_ufcData && create) m_ufcData = std::make_unique<UFCData>();
  return m_ufcData.get();
}

// The drainage component base: construction from the drawing element, the defaults of the
// virtual operations, connections and neighbours, points, colours, the connection-medium check
// with the section breaks of fixtures and elbows, and the connected group.
#include "netmodel/vxNetBauteil.h"

#include <cmath>
#include <deque>

#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netframework/CurrentReports.h>
#include <netframework/NetModule.h>
#include <netframework/PfeilSettings.h>
#include <netframework/TextHelpers.h>
#include <netframework/vxReportUtil.h>
#include <netframework/DrawingMarks.h>

#include "drainnet/C12056Config.h"
#include "drainnet/DrainModule.h"
#include "drainnet/TypeCodes.h"

namespace {

// Asked anew at each use and possibly null, so the callers test it.
CADWrapper* Cad() { return CadInterface::Get(); }

bool IsBranch(int type) { return type == AW_ABZWEIG || type == AW_DOPPELABZWEIG; }

}  // namespace

// The connections are read from the drawing element by its id, so the methods that count or walk
// connections work on what was loaded here.
vxNetBauteil::vxNetBauteil(const CString& id, int32_t typeCode) : m_typeCode(typeCode) {
  m_id = id;
  m_recordVersion = kRecordVersion;
  m_anschluesse.loadFromElement(id, kConnectionPattern);
}

vxNetBauteil::~vxNetBauteil() = default;

// ---- default bodies of the virtual operations

// The element parameters of a Revit host (name and data-set name); this system's CAD plug-in
// has none to give.
bool vxNetBauteil::readParameterValues() { return false; }

// The view is refreshed between highlight and unhighlight, so the redraw happens while the
// component is highlighted and its arrow is set. Zooming is left out when the arrow settings do
// not ask for it.
void vxNetBauteil::showInDrawing() {
  CADWrapper* cad = Cad();
  if (!cad) return;
  CPfeilSettings& arrow = GetPfeilSettings();
  if (arrow.m_showAndZoom) {
    vxBaseExtents box;
    addToExtents(box);
    WidenZoomExtents(box);
    cad->zoomToExtents(box);
  }
  highlight();
  arrow.ShowAt(getMidPoint(), 0, -1);
  cad->refreshView();
  unhighlight();
}

void vxNetBauteil::setName(const CString& name) { m_name = name; }

// Without create the result is null until some caller has asked for creation. The component keeps
// ownership of the returned object.
vxNetBauteil::ProjektProperties* vxNetBauteil::getProjektProperties(bool create) {
  if (!m_projectProperties && create) m_projectProperties = std::make_unique<ProjektProperties>();
  return m_projectProperties.get();
}
void vxNetBauteil::setDataSetName(const CString& name) { m_dataSetName = name; }
void vxNetBauteil::setDataSetNumber(const CString& number) { m_dataSetNumber = number; }
void vxNetBauteil::setMmdFileName(const CString& name) { m_mmdFileName = name; }

// The given name wins; an empty one is replaced by a text made from the technical data.
CString vxNetBauteil::getDisplayName() const {
  if (!m_name.IsEmpty()) return m_name;
  return GetAwTecDataText(m_tecData);
}

CString vxNetBauteil::getDataSetName() const { return m_dataSetName; }
CString vxNetBauteil::getDataSetNumber() const { return m_dataSetNumber; }
CString vxNetBauteil::getMmdFileName() const { return m_mmdFileName; }
int vxNetBauteil::getPolylinePoints(vxBasePoint3dArray&) const { return 0; }

// A component with one connection sits at that connection, and the drawing is not asked. Otherwise
// the host's position counts, with the origin as the answer when there is no host or it knows no
// position.
vxBasePoint3d vxNetBauteil::getPosition() const {
  if (getAnschlussCount() == 1) return getFirstConnectionPoint();
  vxBasePoint3d point{0.0, 0.0, 0.0};
  if (Cad() && Cad()->getObjectPosition(m_id, point)) return point;
  // A fresh origin is returned, not the local point, so nothing a failed query may have written
  // there gets out.
  return {0.0, 0.0, 0.0};
}

bool vxNetBauteil::isRohr() const { return m_typeCode == AW_ROHR; }
bool vxNetBauteil::isPolyline() const { return m_polyline; }
void vxNetBauteil::setPolyline(bool polyline) { m_polyline = polyline; }
bool vxNetBauteil::isFormteil() const {
  return m_typeCode == AW_BOGEN || m_typeCode == AW_ABZWEIG || m_typeCode == AW_DOPPELABZWEIG;
}
bool vxNetBauteil::isNetStart() const { return m_typeCode == AW_HAUSANSCHLUSS; }
// A drain ends the network only while it has a single connection; with two, water passes through
// it. The other listed types are ends whatever their connections.
bool vxNetBauteil::isNetEnd() const {
  switch (m_typeCode) {
    case AW_VERBRAUCHER:
    case AW_STRANGEINGANG:
    case AW_ABSCHLUSS:
    case AW_DRUCKABLAUF: return true;
    case AW_ABLAUF: return getAnschlussCount() == 1;
    default: return false;
  }
}
bool vxNetBauteil::isPressureJunction() const { return m_subType == AW_APP_DRUCKUEBERGANG; }
int vxNetBauteil::getAngle() const { return 0; }
bool vxNetBauteil::setTecData(vxNetTecData*) { return true; }
// A negative count, meaning more connections than expected, counts as fully connected too.
bool vxNetBauteil::isFullyConnected() const { return getOpenConnectionCount() < 1; }

int32_t vxNetBauteil::getExpectedOpenConnections(int connected) const {
  return AwExpectedOpenConnections(m_typeCode, connected);
}

// An open vent end accounts for exactly one open connection: 1 becomes 0, while 2 stays 2 and the
// component still counts as open.
int32_t vxNetBauteil::getOpenConnectionCount() const {
  const int32_t open = getExpectedOpenConnections(getConnectedCount());
  return m_openVentEnd && open == 1 ? 0 : open;
}

void vxNetBauteil::calculateZeta() {}
bool vxNetBauteil::readLegacyXData() { return false; }
void vxNetBauteil::initMedium() {}
int16_t vxNetBauteil::fitDimension() { return 5100; }
int16_t vxNetBauteil::setDimension(int16_t dn) { return dn; }

int32_t vxNetBauteil::getDimensionName(CString& text) const {
  text.Empty();
  return 0;
}

int vxNetBauteil::reservedQuery() { return 0; }
int vxNetBauteil::queryValue(int, void*, int) { return 0; }
// Articles, connection articles and both parts lists go together with the settled flag, so the
// component no longer counts as settled once its material is gone.
void vxNetBauteil::clearMaterial() {
  m_articles.RemoveAll();
  m_connectionArticles.RemoveAll();
  m_stueckliste.clear();
  m_anschlussStueckliste.clear();
  m_settled = 0;
}
bool vxNetBauteil::getConnectionDimensions(CArray<int32_t, int32_t>&) { return false; }
CRodeVuzeSystem* vxNetBauteil::getRohrsystem() const { return nullptr; }
INT_PTR vxNetBauteil::showConnectionDialog(CWnd*) { return 2; }
int vxNetBauteil::addPartialFlux(FluxContainer&, int32_t) { return 0; }
double vxNetBauteil::getLength() const { return 0.0; }
void vxNetBauteil::setFixedLength(double) {}
bool vxNetBauteil::hasFixedLength() const { return false; }
double vxNetBauteil::calculateDrawnLength() { return 0.0; }
double vxNetBauteil::getHeightDifference() const { return 0.0; }
void vxNetBauteil::setHeightDifference(double) {}
bool vxNetBauteil::isHeightDifferenceGiven() const { return false; }
double vxNetBauteil::calculateDrawnHeightDifference() { return 0.0; }
CString vxNetBauteil::getAnlagenName() const { return CString(); }
vxBauteilTypeKey vxNetBauteil::getTypeKey() const { return {m_typeCode, m_subType, 0}; }
bool vxNetBauteil::hasCopySource() const { return false; }

// Compares the run across with the rise between the two connection points. With height along z, a
// step of 3, 4, 5 gives 5 across and 5 along, which is a tie and so not more horizontal. With
// height along y, the z difference does not enter at all.
bool vxNetBauteil::isMoreHorizontal() const {
  const vxBasePoint3d a = getFirstConnectionPoint();
  const vxBasePoint3d b = getSecondConnectionPoint();
  const bool alongZ = AwHeightAlongZ();
  const double dx = b.x - a.x, dy = b.y - a.y, dz = b.z - a.z;
  const double across = alongZ ? std::hypot(dx, dy) : std::fabs(dx);
  const double along = std::fabs(alongZ ? dz : dy);
  // Rounding to ten decimals keeps tiny floating-point differences from deciding between two equal
  // lengths.
  const auto round10 = [](double v) { return std::round(v * 1e10) / 1e10; };
  return round10(across) > round10(along);
}

// ---- connections

int vxNetBauteil::findAnschlussBySide(int side) const {
  // Looks at the first two connections at most, even on a branch with more; -1 means neither has
  // the wanted flow direction.
  for (int i = 0; i < getAnschlussCount() && i < 2; ++i)
    if (getAnschlussAt(i)->flowDirection == side) return i;
  return -1;
}

// The owner is stored under another pointer type. Casting back to the type it was stored from
// gives the same pointer, so m_owner should be written and read through this pair.
vxNetTeilstrecke* vxNetBauteil::getTeilstrecke() const { return reinterpret_cast<vxNetTeilstrecke*>(m_owner); }
void vxNetBauteil::setTeilstrecke(vxNetTeilstrecke* section) { m_owner = reinterpret_cast<vxNetObject*>(section); }

// ---- colours

bool vxNetBauteil::getColor(int& color) const { return Cad() && Cad()->getColorIndex(m_id, color); }

// The colour found before the first change is remembered and later changes leave it alone. With
// colour 3 in the drawing, setColor(1) and then setColor(5) still lead back to 3 in restoreColor.
void vxNetBauteil::setColor(int color) {
  CADWrapper* cad = Cad();
  if (!cad) return;
  // A negative value means that no colour is remembered. Reading must come before setColorIndex,
  // or the new colour would be remembered as the old one.
  if (m_savedColor < 0) {
    int current = -1;
    if (cad->getColorIndex(m_id, current)) {
      m_savedColor = current;
      saveMainRecords();
    }
  }
  cad->setColorIndex(m_id, static_cast<unsigned short>(color));
}

void vxNetBauteil::restoreColor() {
  CADWrapper* cad = Cad();
  if (!cad || m_savedColor < 0) return;
  // The remembered colour is forgotten only once the host has accepted it, so a refused call can
  // be repeated.
  if (cad->setColorIndex(m_id, static_cast<unsigned short>(m_savedColor))) m_savedColor = -1;
}

// ---- the connected group and the medium check

bool vxNetBauteil::collectConnected(std::set<vxNetBauteil*>& reached) {
  // The set is both result and visited list. Components already in it are not queued, so a caller
  // can fill it beforehand to bound the walk; this component is walked in any case.
  std::deque<vxNetBauteil*> queue{this};
  reached.insert(this);
  bool closed = true;
  while (!queue.empty()) {
    vxNetBauteil* c = queue.front();
    queue.pop_front();
    // One open connection anywhere settles the return value, but the walk goes on because the
    // caller also needs the complete set.
    if (c->getOpenConnectionCount() != 0) closed = false;
    for (int i = 0; i < c->getAnschlussCount(); ++i) {
      vxNetBauteil* n = nullptr;
      if (c->getConnectedBauteil(i, n) && reached.insert(n).second) queue.push_back(n);
    }
  }
  return closed;
}

// Walks twice: first over a set copied from the group to learn whether the network is closed, then
// over the group itself to fill it in order. Components already in the group bound both walks
// alike.
bool vxNetBauteil::collectConnectedGroup(smallbuffer& group) {
  std::set<vxNetBauteil*> reached;
  for (vxNetBauteil* c : group) reached.insert(c);
  const bool closed = collectConnected(reached);
  // The group keeps the order components were first reached in: this one, then breadth-first.
  std::deque<vxNetBauteil*> queue{this};
  group.insert(this);
  while (!queue.empty()) {
    vxNetBauteil* c = queue.front();
    queue.pop_front();
    for (int i = 0; i < c->getAnschlussCount(); ++i) {
      vxNetBauteil* n = nullptr;
      if (c->getConnectedBauteil(i, n) && group.insert(n)) queue.push_back(n);
    }
  }
  return closed;
}

namespace {

void ReportMediaFault(vxNetBauteil* component) {
  ReportTo(kReportError, kLevelFirst, TranslateModuleText(L"Leitungsanbindung fehlerhaft"),
           TranslateModuleText(L"Fehlerhafte Leitungsanbindung zwischen Bauteilen"), {.component = component}, true);
}

// Walks from `start` away from the elbow: true when it reaches a pump, fixture or pipe-run inlet
// before any branch.
bool ReachesSource(vxNetBauteil* elbow, vxNetBauteil* start) {
  // Entering the elbow as visited keeps the walk on the side of the start component, since it
  // cannot pass back through the elbow.
  std::set<vxNetBauteil*> visited{elbow};
  std::deque<vxNetBauteil*> queue{start};
  while (!queue.empty()) {
    vxNetBauteil* c = queue.front();
    queue.pop_front();
    const int type = c->getTypeCode();
    // The walk is breadth-first, so the first branch or source taken from the queue decides for
    // the whole walk.
    if (IsBranch(type)) return false;
    if (type == AW_PUMPE || type == AW_VERBRAUCHER || type == AW_STRANGEINGANG) return true;
    // Components are marked when taken out, not when queued, so one reached along two ways can be
    // queued twice; the second copy is dropped here.
    if (!visited.insert(c).second) continue;
    for (int i = 0; i < c->getAnschlussCount(); ++i) {
      vxNetBauteil* n = nullptr;
      if (c->getConnectedBauteil(i, n) && !visited.count(n)) queue.push_back(n);
    }
  }
  return false;
}

}  // namespace

// Returns 1 when the neighbours' media fit and 0 after a reported fault. It is more than a check:
// it can change m_medium of pumps and branches and sets the section break of fixtures and elbows.
// Hoses are exempt and leave at once.
int vxNetBauteil::checkConnectionMedia() {
  if (m_typeCode == AW_SCHLAUCH) return 1;
  int result = 1;
  const int n = getAnschlussCount();
  // Gives null for an unconnected side, which the cases below treat as no fault.
  const auto neighbour = [this](int i) {
    vxNetBauteil* c = nullptr;
    getConnectedBauteil(i, c);
    return c;
  };
  if (n == 1) {
    vxNetBauteil* other = neighbour(0);
    if (other && other->getMedium() != m_medium && m_typeCode != AW_DRUCKABLAUF) {
      MarkErrorAt(getMidPoint());
      ReportMediaFault(this);
      result = 0;
    }
  } else if (n == 2) {
    if (m_typeCode == AW_PUMPE) {
      // A two-way pump takes the waste-water medium whatever it had before. Its neighbours are
      // then measured against waste and pressure pipe, not against the pump's former medium.
      m_medium = AW_MED_ABWASSERLEITUNG;
      for (int i = 0; i < 2; ++i) {
        vxNetBauteil* other = neighbour(i);
        if (other && other->getMedium() != AW_MED_ABWASSERLEITUNG && other->getMedium() != AW_MED_DRUCKLEITUNG) {
          ReportMediaFault(this);
          result = 0;
        }
      }
    } else {
      for (int i = 0; i < 2; ++i) {
        vxNetBauteil* other = neighbour(i);
        if (!other || other->getMedium() == m_medium) continue;
        const int type = other->getTypeCode();
        // At a pump, a branch or a hose the medium may change, so a difference towards such a
        // neighbour is accepted.
        if (type == AW_PUMPE || IsBranch(type) || type == AW_SCHLAUCH) continue;
        MarkErrorAt(getAnschlussAt(i)->position);
        ReportMediaFault(this);
        result = 0;
      }
    }
  } else if (n > 2) {
    if (m_typeCode == AW_PUMPE) {
      m_medium = AW_MED_ABWASSERLEITUNG;
      int vents = 0;
      for (int i = 0; i < n; ++i)
        if (vxNetBauteil* other = neighbour(i); other && other->getMedium() == AW_MED_LUEFTUNG) ++vents;
      // Leaving out the vent connections, a pump needs exactly two: three connections with one
      // vent pass, four with one vent leave three and are reported. An unconnected side counts as
      // non-vent.
      if (n - vents != 2) {
        ReportMediaFault(this);
        result = 0;
      }
    } else if (IsBranch(m_typeCode) && m_medium == AW_MED_LUEFTUNG) {
      // A vent branch touching a single non-vent neighbour carries waste water as well and changes
      // its medium, so the first such neighbour ends the loop.
      for (int i = 0; i < n; ++i)
        if (vxNetBauteil* other = neighbour(i); other && other->getMedium() != AW_MED_LUEFTUNG) {
          m_medium = AW_MED_ABWASSERLEITUNG;
          break;
        }
    }
  }
  if (m_typeCode == AW_VERBRAUCHER && n > 1) m_sectionBreak = 1;
  if (m_typeCode == AW_BOGEN && n == 2) {
    vxNetBauteil* a = neighbour(0);
    vxNetBauteil* b = neighbour(1);
    // An elbow next to a component that already breaks the section is left as it is, which avoids
    // two breaks side by side. Both neighbours must be present, and at least one must be a two-way
    // component.
    if (a && b && (a->getAnschlussCount() == 2 || b->getAnschlussCount() == 2) && !a->hasSectionBreak() &&
        !b->hasSectionBreak() && (m_medium & AW_MED_ABWASSERLEITUNG) != 0) {
      a->prepareCalculation();
      b->prepareCalculation();
      m_sectionBreak = 0;
      // The break belongs where the run turns between more horizontal and more vertical, so it is
      // set only when the two neighbours differ in that respect.
      if (a->getAnschlussCount() >= 2 && b->getAnschlussCount() >= 2 && a->isMoreHorizontal() != b->isMoreHorizontal())
        m_sectionBreak = 1;
      // The break is withdrawn if either side leads to a source before a branch. Between a
      // horizontal pipe and a vertical one that runs straight on to a fixture, it goes from 1 back
      // to 0.
      if (m_sectionBreak && (ReachesSource(this, a) || ReachesSource(this, b))) m_sectionBreak = 0;
    }
  }
  return result;
}

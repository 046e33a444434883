// The gas component base: connections, label references, colours, technical data and the
// records of kinds 2, 3, 8 and 9.
#include "netmodel/vxNetBauteil.h"

#include <algorithm>
#include <cmath>

#include <corebase/Translation.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netframework/ModuleFunctions.h>
#include <netframework/RecordReading.h>
#include <netframework/NetModule.h>
#include <netframework/PfeilSettings.h>
#include <netframework/model/ComponentHelpers.h>

#include "gaspipe/GasBauteilDialogs.h"
#include <netframework/vxReportUtil.h>

#include "netmodel/GasMaterial.h"
#include "netmodel/vxNetClassRegistry.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetFliessweg.h"
#include "netmodel/vxNetRohr.h"
#include "netmodel/vxNetTeilstrecke.h"

// Keeps a gas component's connections, technical data, label references and saved colour, and
// moves them between memory and the records attached to its drawing object. Loading and saving
// walk the requested record kinds, opening a filer for each, and the read and write methods switch
// on that kind. The stored version decides which fields are expected, and a record of a newer
// version is afterwards left unwritten. Connections are owned pointers whose links to neighbours
// carry all questions about open ends and partners. Derived kinds append their own values to the
// main record through two hooks.
IMPLEMENT_DYNCREATE(vxNetBauteil, vxNetObject)
IMPLEMENT_DYNCREATE(vxNetAbzweig, vxNetBauteil)
IMPLEMENT_DYNCREATE(vxNetDoppelabzweig, vxNetBauteil)
IMPLEMENT_DYNCREATE(vxNetEingang, vxNetBauteil)
IMPLEMENT_DYNCREATE(vxNetAusgang, vxNetBauteil)
IMPLEMENT_DYNCREATE(vxNetEndbauteil, vxNetBauteil)

namespace {

CADWrapper* Cad() { return CadInterface::Get(); }
CADWrapper::enModuletype Module() { return static_cast<CADWrapper::enModuletype>(GetNetModuleNumber()); }

// An empty text skips the translation and stays empty.
CString DataText(const CString& text) {
  return text.IsEmpty() ? text : CTranslationManager::GetInstance().GetDataText(text, GetModuleTranslationModule());
}

// Gives each kind its own bit in a 32-bit mask: kind 3 becomes 8. The mask keeps the shift below
// 32, where it would be undefined.
uint32_t KindBit(Vexaro::FilerType kind) { return 1u << (static_cast<unsigned>(kind) & 31u); }

// Without a CAD host no handle counts as valid, so label references are then dropped on reading
// and refused on adding.
bool ValidObject(const CString& handle) { return !handle.IsEmpty() && Cad() && Cad()->isValidObject(handle); }

}  // namespace

namespace GasAnschluss {

// Position, direction, number and sizes stay; what goes is the link, the text and the marks.
void Reset(vxNetAnschluss& connection) {
  connection.connected = nullptr;
  connection.enabled = true;
  connection.generated = false;
  connection.text.Empty();
  connection.kindNumber = -1;
}

// Finds the connection on the other side that points back at the owner. A link set on one side
// only has no partner and gives null.
vxNetAnschluss* GetPartnerAnschluss(const vxNetAnschluss& connection, const vxNetBauteil* owner) {
  vxNetBauteil* other = connection.connected;
  if (!other) return nullptr;
  const int index = other->indexOfConnectedBauteil(owner);
  return index >= 0 ? other->getAnschlussAt(index) : nullptr;
}

}  // namespace GasAnschluss

vxNetBauteil::vxNetBauteil() { m_recordVersion = kRecordVersion; }

vxNetBauteil::~vxNetBauteil() {
  // The component owns its connection records, including those handed over by addAnschluss and
  // setAnschluss.
  for (INT_PTR i = 0; i < m_anschluesse.GetSize(); ++i) delete m_anschluesse[i];
  m_anschluesse.RemoveAll();
}

// ---- vxNetObject operations

void vxNetBauteil::setCalculated(bool calculated) {
  // True concerns this component alone, while false spreads upward: one changed part makes the
  // results above it outdated.
  m_calculated = calculated;
  if (calculated) return;
  // Section, flow path and installation above.
  vxNetObject* owner = m_owner;
  // Three steps are enough for section, flow path and installation; the loop ends earlier when an
  // owner is absent.
  for (int level = 0; level < 3 && owner; ++level) {
    owner->setCalculated(false);
    owner = owner->getOwner();
  }
}

int32_t vxNetBauteil::transferConnectionData() {
  if (isRohr()) return 0;
  for (INT_PTR i = 0; i < m_anschluesse.GetSize(); ++i) {
    vxNetAnschluss* own = m_anschluesse[i];
    // Connections that are switched off or have a fixed size keep their data.
    if (!own->enabled || own->size1Fixed || own->size2Fixed) continue;
    vxNetBauteil* pipe = own->connected;
    // A component between this one and the pipe is looked past, once: of its first two links the
    // one not leading back here is taken. If that is no pipe either, the connection is left alone.
    if (pipe && !pipe->isRohr()) {
      vxNetBauteil* behind = nullptr;
      pipe->getConnectedBauteil(0, behind);
      if (behind == this) {
        behind = nullptr;
        pipe->getConnectedBauteil(1, behind);
      }
      pipe = behind;
    }
    if (!pipe || !pipe->isRohr()) continue;
    if (vxNetAnschluss* source = pipe->getAnschlussAt(0)) *own = *source;
  }
  return 0;
}

// Answers true when at least one kind could be read; a kind without a stored record is simply
// passed over.
bool vxNetBauteil::loadXData(const vxFilerTypeArray& kinds) {
  CADWrapper* cad = Cad();
  if (!cad || m_id.IsEmpty()) return false;
  // Type and subtype joined form the key that saveXData stores next to the records; comparing it
  // shows whether they were written for this type.
  const CString join = m_tecData.m_texts[2] + m_tecData.m_texts[3];
  CString stored;
  if (!cad->getObjectStringVariable(Module(), GetLastTecTypeVariable(), stored, 0, m_id))
    cad->getObjectStringVariable(Module(), L"VX_LAST_TECTYPE", stored, 0, m_id);
  if (!stored.IsEmpty() && stored != join) {
    // For these two branch types a differing key is accepted as long as it contains the
    // component's own type text.
    const bool kanal = stored.Find(L"vxKanalAbzweig") >= 0 || stored.Find(L"vxKanalDoppelabzweig") >= 0;
    if (!kanal || stored.Find(m_tecData.m_texts[2]) < 0) return true;  // records of another component type
  }
  bool any = false;
  for (INT_PTR i = 0; i < kinds.GetSize(); ++i) {
    const CString name = GetXDataAppName(kinds[i]);
    if (name.IsEmpty()) continue;
    vxResbufList list;
    if (!cad->getXData(m_id, list, name)) continue;
    vxDbXDataFiler filer(kinds[i], &list);
    if (readXData(filer)) any = true;
  }
  // Host parameters are a fallback, asked only when no record was readable.
  if (!any && cad->getHostKind() == HostKind::Families && readHostParameters()) any = true;
  return any;
}

bool vxNetBauteil::saveXData(const vxFilerTypeArray& kinds) {
  CADWrapper* cad = Cad();
  if (!cad || m_id.IsEmpty()) return false;
  vxBauteilTecData data;
  getBauteilTecData(data);
  // Stored with every save, because loadXData passes over the records when this key does not fit
  // the component.
  cad->storeObjectStringVariable(Module(), GetLastTecTypeVariable(), data.m_texts[2] + data.m_texts[3], 0, m_id);
  for (INT_PTR i = 0; i < kinds.GetSize(); ++i) {
    const CString name = GetXDataAppName(kinds[i]);
    if (name.IsEmpty() || (m_newerKinds & KindBit(kinds[i]))) continue;  // a newer record stays as it is
    vxResbufList list;
    list.AddString(kXdAppName, name);
    vxDbXDataFiler filer(kinds[i], &list);
    // A kind that refuses to write, such as connections supplied by the element itself, leaves its
    // stored record untouched.
    if (!writeBauteilXData(filer)) continue;
    cad->setXData(m_id, list);
  }
  if (vxNetContainer* container = GetCurrentNetContainer()) container->onBauteilChanged(this);
  return true;
}

// Resets the values in memory kind by kind before the base class removes the stored records. With
// reload set, technical data are then read afresh from the object.
bool vxNetBauteil::removeXData(const vxFilerTypeArray& kinds, int reload) {
  for (INT_PTR i = 0; i < kinds.GetSize(); ++i) {
    switch (kinds[i]) {
      case Vexaro::ftBauteil: resetBauteilTecData(); break;
      case Vexaro::ftAnschluss:
        // Network objects keep their connections, since those come from the element and not from
        // the record.
        if (!isNetworkObject()) resetAnschluesse();
        break;
      case Vexaro::ftMaterial: m_tecData = vxBauteilTecData(); break;
      default: break;
    }
  }
  // Reloading is done below through the container, so the base is told not to.
  const bool removed = vxNetObject::removeXData(kinds, 0);
  if (reload) {
    vxBauteilTecData fresh;
    if (vxNetContainer* container = GetCurrentNetContainer();
        container && container->readBauteilDaten(fresh, m_id, false))
      setBauteilTecData(fresh);
  }
  return removed;
}

// Marks a record kind of a newer version so that saveXData skips it; writing in the present layout
// would lose fields unknown here. The message comes once per component, however many kinds are
// newer.
void vxNetBauteil::noteReadVersion(int32_t version, Vexaro::FilerType kind) {
  m_readVersion = version;
  if (version <= kRecordVersion) return;
  m_newerKinds |= KindBit(kind);
  if (m_newerReported) return;
  m_newerReported = true;
  ReportTo(kReportError, kLevelFirst,
           L"Die Daten der Elemente dieser Zeichnung wurden mit h\u00f6herer Versionsnummer gespeichert.\n"
           L"Das Abspeichern dieses Projekts kann zu Datenverlust f\u00fchren!",
           L"Differenz zu aktueller Versionsnummer", {.component = this, .point = getMidPoint()}, true);
}

// Each kind begins with its version. Fields were added with rising versions, so the conditions
// below must stay as they are for old drawings to remain readable.
bool vxNetBauteil::readXData(vxDbXDataFiler& filer) {
  int32_t version = 0;
  if (!filer.readInt32(version)) return false;
  if (version <= 0) return false;
  const Vexaro::FilerType kind = filer.filerType();
  noteReadVersion(version, kind);
  // Records up to version 3 carry two more integers after the version, which are read and
  // discarded: version 3 skips two, version 4 none.
  auto skipOld = [&] {
    int32_t skipped = 0;
    return version > 3 || (filer.readInt32(skipped) && filer.readInt32(skipped));
  };
  switch (kind) {
    case Vexaro::ftBauteil: {
      int32_t number = 0;
      if (!filer.readInt32(number)) return false;
      m_number = number;
      if (version >= 2) {
        int32_t color = -1;
        if (!filer.readInt32(color)) return false;
        m_savedColor = color;
      }
      CString first, second;
      if (!filer.readString(first) || !filer.readString(second)) return false;
      // Older records keep a label here. It counts as the component's own text only if it differs
      // from the translated catalogue name; from version 7 on, the text read further down replaces
      // it.
      if (!second.IsEmpty() && second != DataText(m_tecData.m_texts[5])) m_text = second;
      bool changed = false;
      if (!filer.readBool(changed)) return false;
      m_dataChanged = changed ? 1 : 0;
      if (version >= 5) {
        int32_t count = 0;
        // Each reference takes two entries, handle and kind, so the count can be checked against
        // what the record still holds.
        if (!ReadRecordCount(filer, 2, count)) return false;
        labelIDArray refs;
        for (int32_t i = 0; i < count; ++i) {
          CString handle, labelKind;
          if (!filer.readHandle(handle) || !filer.readTextOrHandle(labelKind)) return false;
          // References to labels that have been deleted from the drawing are dropped here.
          if (ValidObject(handle)) refs.Add(labelID(handle, labelKind));
        }
        // The old list is replaced only after the whole new one could be read.
        m_labelRefs.Copy(refs);
      } else {
        CString handle;
        // Before version 3 the handle was stored as plain text; from 3 on it is a real handle.
        // Such records know one label without a kind.
        if (!(version < 3 ? filer.readString(handle) : filer.readHandle(handle))) return false;
        m_labelRefs.RemoveAll();
        if (ValidObject(handle)) m_labelRefs.Add(labelID(handle, CString()));
      }
      if (version >= 7) {
        CString text;
        if (!filer.readString(text)) return false;
        m_text = text;
      }
      return readOwnBauteilValues(filer);
    }
    case Vexaro::ftTeilstrecke: return skipOld();
    case Vexaro::ftAnschluss: {
      if (isNetworkObject() && getAnschlussCount() > 0) {
        const vxBaseVector3d& d = m_anschluesse[0]->normal;
        if (d.x != 0.0 || d.y != 0.0 || d.z != 0.0) return true;  // the element gives its connections
      }
      if (!skipOld()) return false;
      int16_t count = 0;
      if (!filer.readInt16(count)) return false;
      // A record for another number of connections does not fit and is refused; the second test
      // makes sure that seven values per connection are really there.
      if (count != getAnschlussCount() || !RecordCountFits(filer, 7, count)) return false;
      struct Values {
        int16_t value = 0;
        bool flag = false, fixed1 = false, fixed2 = false;
        double number = 0.0, number2 = 0.0;
        CString text;
      };
      // Read completely before anything is assigned: a failure at the third of four connections
      // leaves all four unchanged.
      std::vector<Values> read(static_cast<size_t>(count));
      for (Values& v : read) {
        if (!filer.readInt16(v.value) || !filer.readBool(v.flag) || !filer.readDouble(v.number) ||
            !filer.readBool(v.fixed1) || !filer.readDouble(v.number2) || !filer.readBool(v.fixed2) ||
            !filer.readString(v.text))
          return false;
        // One infinite or undefined size rejects the whole record, so it cannot reach the
        // calculation.
        if (!std::isfinite(v.number) || !std::isfinite(v.number2)) return false;
      }
      for (int i = 0; i < count; ++i) {
        vxNetAnschluss& c = *m_anschluesse[i];
        const Values& v = read[static_cast<size_t>(i)];
        c.number = v.value;
        c.sizeKnown = v.flag;
        c.size1 = v.number;
        c.size1Fixed = v.fixed1;
        c.size2 = v.number2;
        c.size2Fixed = v.fixed2;
        c.text = v.text;
      }
      return true;
    }
    case Vexaro::ftMaterial: {
      if (!skipOld()) return false;
      CString texts[4];
      for (int i = 0; i < 3; ++i)
        if (!filer.readString(texts[i])) return false;
      // The fourth text exists from version 6 on; for older records m_moreTexts[8] keeps its
      // present value.
      if (version >= 6 && !filer.readString(texts[3])) return false;
      for (int i = 0; i < 3; ++i) m_tecData.m_moreTexts[5 + i] = texts[i];
      if (version >= 6) m_tecData.m_moreTexts[8] = texts[3];
      return true;
    }
    default: return false;
  }
}

// Field order and types mirror readXData for the current version. A new field needs a higher
// kRecordVersion and a matching condition there, or existing records are misread.
bool vxNetBauteil::writeBauteilXData(vxDbXDataFiler& filer) {
  filer.writeInt32(kRecordVersion);
  switch (filer.filerType()) {
    case Vexaro::ftBauteil:
      // Slot of the number, written as 0; the reader takes it over as m_number.
      filer.writeInt32(0);
      filer.writeInt32(m_savedColor);
      // The two empty texts hold the places that older layouts used, so that the fields after them
      // stay in position.
      filer.writeString(CString());
      filer.writeString(CString());
      filer.writeBool(m_dataChanged != 0);
      filer.writeInt32(static_cast<int32_t>(m_labelRefs.GetSize()));
      for (INT_PTR i = 0; i < m_labelRefs.GetSize(); ++i) {
        filer.writeHandle(m_labelRefs[i].handle);
        // The kind is a text: written as one, so that a drawing's handle translation leaves it alone.
        filer.writeString(m_labelRefs[i].kind);
      }
      filer.writeString(m_text);
      writeOwnBauteilValues(filer);
      break;
    case Vexaro::ftAnschluss:
      if (isNetworkObject() && getAnschlussCount() > 0) {
        const vxBaseVector3d& d = m_anschluesse[0]->normal;
        // False makes saveXData leave this kind out, matching the reader, which ignores the record
        // in the same case.
        if (d.x != 0.0 || d.y != 0.0 || d.z != 0.0) return false;
      }
      filer.writeInt16(static_cast<int16_t>(getAnschlussCount()));
      for (INT_PTR i = 0; i < m_anschluesse.GetSize(); ++i) {
        const vxNetAnschluss& c = *m_anschluesse[i];
        filer.writeInt16(static_cast<int16_t>(c.number));
        filer.writeBool(c.sizeKnown);
        filer.writeDouble(c.size1);
        filer.writeBool(c.size1Fixed);
        filer.writeDouble(c.size2);
        filer.writeBool(c.size2Fixed);
        filer.writeString(c.text);
      }
      break;
    case Vexaro::ftMaterial:
      for (int i = 0; i < 4; ++i) filer.writeString(m_tecData.m_moreTexts[5 + i]);
      break;
    default: break;
  }
  return filer.status();
}

// Called at the end of the main record. A derived class that overrides one of the two hooks must
// override the other with the same fields in the same order.
bool vxNetBauteil::readOwnBauteilValues(vxDbXDataFiler&) { return true; }

bool vxNetBauteil::writeOwnBauteilValues(vxDbXDataFiler&) { return true; }

// ---- component operations

// The data dialog of the kinds that have their pages (2 without a dialog for the others).
INT_PTR vxNetBauteil::showPropertiesDialog(CWnd* parent) { return ShowGasBauteilDialog(this, parent); }

bool vxNetBauteil::setBauteilTecData(const vxBauteilTecData& data) {
  m_tecData = data;
  return true;
}

bool vxNetBauteil::getBauteilTecData(vxBauteilTecData& data) const {
  data = m_tecData;
  return true;
}

// Clears only catalogue name and own text; type, number and the other data stay.
void vxNetBauteil::resetBauteilTecData() {
  m_tecData.m_texts[5].Empty();
  m_text.Empty();
}

bool vxNetBauteil::setBauteilDaten(const vxBauteilTecData& data) { return setBauteilTecData(data); }

bool vxNetBauteil::isNetStart() const { return false; }
bool vxNetBauteil::isNetEnd() const { return false; }
bool vxNetBauteil::hasCopySource() const { return m_copySource != nullptr; }
int vxNetBauteil::getAnschlussCount() const { return static_cast<int>(m_anschluesse.GetSize()); }
void vxNetBauteil::setText(const CString& text) { m_text = text; }
// The component's own text goes first, and the translated catalogue name fills in when it is
// empty.
CString vxNetBauteil::getText() const { return m_text.IsEmpty() ? getTecName() : m_text; }
CString vxNetBauteil::getTecName() const { return DataText(m_tecData.m_texts[5]); }
CString vxNetBauteil::getTecClassName() const { return m_tecData.m_texts[2]; }
CString vxNetBauteil::getTecNumber() const { return m_tecData.m_texts[0]; }
void vxNetBauteil::setTecName(const CString& name) { m_tecData.m_texts[5] = name; }
// Classes derived from vxNetRohr count as pipes too.
bool vxNetBauteil::isRohr() const { return IsKindOf(RUNTIME_CLASS(vxNetRohr)); }

vxNetAnschluss* vxNetBauteil::getAnschluss(int index) const {
  return index >= 0 && index < m_anschluesse.GetSize() ? m_anschluesse[index] : nullptr;
}

// Straight distance between the two connections. Components with another number of connections, or
// a unit factor of 0, have no length.
double vxNetBauteil::getDrawnLength() {
  if (getAnschlussCount() != 2) return 0.0;
  const double factor = GasDrawingUnitFactor();
  if (factor == 0.0) return 0.0;
  return DrawnLength(distance(m_anschluesse[0]->position, m_anschluesse[1]->position), {factor});
}

bool vxNetBauteil::allowsOpenEnds() const { return false; }
// Expects two connections: one connected leaves 1 missing, three connected give -1. Derived kinds
// with other needs override it.
int vxNetBauteil::getMissingConnections(int connected) const { return 2 - connected; }
int vxNetBauteil::checkOpenConnections() const { return getMissingConnections(getConnectedCount()); }

void vxNetBauteil::showInDrawing() {
  CADWrapper* cad = Cad();
  if (!cad) return;
  CPfeilSettings& arrow = GetPfeilSettings();
  // Components that are no network objects, or have a copy source, are shown with an arrow at
  // their midpoint; the others are selected in the view by handle.
  if (!isNetworkObject() || hasCopySource()) {
    if (arrow.m_showAndZoom) {
      vxBaseExtents extents;
      getConnectionExtents(extents);
      cad->zoomToExtents(extents);
    }
    cad->highlightObject(m_id, 1);
    arrow.ShowAt(getMidPoint(), 0, -1);
    cad->refreshView();
    cad->unhighlightObject(m_id);
    return;
  }
  CStringArray handles;
  handles.Add(m_id);
  cad->selectObjectsInView(arrow.m_showAndZoom, handles);
}

vxBasePoint3d vxNetBauteil::getFirstConnectionPoint() const {
  return getAnschlussCount() > 0 ? m_anschluesse[0]->position : vxBasePoint3d();
}

// With a single connection both ends coincide, so callers get a usable point without checking the
// count.
vxBasePoint3d vxNetBauteil::getSecondConnectionPoint() const {
  return getAnschlussCount() > 1 ? m_anschluesse[1]->position : getFirstConnectionPoint();
}

// Midway between the first two connections: (0, 0, 0) and (4, 2, 0) give (2, 1, 0). Further
// connections do not count, and without any the default point is returned.
vxBasePoint3d vxNetBauteil::getMidPoint() const {
  const int count = getAnschlussCount();
  if (count == 0) return vxBasePoint3d();
  const vxBasePoint3d a = getFirstConnectionPoint();
  if (count == 1) return a;
  const vxBasePoint3d b = getSecondConnectionPoint();
  return {(a.x + b.x) / 2, (a.y + b.y) / 2, (a.z + b.z) / 2};
}

bool vxNetBauteil::readHostParameters() { return false; }
bool vxNetBauteil::isPolyline() const { return false; }
void vxNetBauteil::setPolyline(bool) {}

int vxNetBauteil::getPolylinePoints(vxBasePoint3dArray& points) const {
  return Cad() ? Cad()->getObjectPoints(m_id, points) : 0;
}

bool vxNetBauteil::updateLabels(const CString&) { return false; }
bool vxNetBauteil::fillLabelAttribute(vxAttribute&) { return false; }
CString vxNetBauteil::getLabelElementKey() const { return CString(); }
bool vxNetBauteil::addBillOfMaterials(StListeClass&) { return false; }
bool vxNetBauteil::getPressureLossResult(double*) const { return false; }
bool vxNetBauteil::listMaterialChoices(const CString&, CStringArray&, CStringArray&) { return false; }
bool vxNetBauteil::readParameterValues() { return false; }

vxBauteilTypeKey vxNetBauteil::getTypeKey() const {
  // Type 0 and the index value; the class itself is the object's run-time class.
  return {0, m_index, 0};
}

// ---- connections

bool vxNetBauteil::getAnschlussAt(int index, vxNetAnschluss*& connection) const {
  connection = getAnschluss(index);
  return connection != nullptr;
}

// Takes ownership and deletes the record it replaces. On false nothing was taken, and the caller
// still has to free the connection.
bool vxNetBauteil::setAnschluss(int index, vxNetAnschluss* connection) {
  if (index < 0 || index >= m_anschluesse.GetSize() || !connection) return false;
  // Setting the same pointer again must not delete it.
  if (m_anschluesse[index] != connection) delete m_anschluesse[index];
  m_anschluesse[index] = connection;
  return true;
}

// The component owns the record from here on and deletes it in its destructor.
void vxNetBauteil::addAnschluss(vxNetAnschluss* connection) {
  if (connection) m_anschluesse.Add(connection);
}

bool vxNetBauteil::getConnectedBauteil(int index, vxNetBauteil*& component) const {
  const vxNetAnschluss* c = getAnschluss(index);
  component = c ? c->connected : nullptr;
  return component != nullptr;
}

// Sets this side only. The neighbour needs its own call, since connectsTo asks for links in both
// directions.
bool vxNetBauteil::setConnectedBauteil(int index, vxNetBauteil* component) {
  vxNetAnschluss* c = getAnschluss(index);
  if (!c) return false;
  c->connected = component;
  return true;
}

// Finds the way onward: the first neighbour that is not the given one. With null it is simply the
// first neighbour.
bool vxNetBauteil::getOtherConnectedBauteil(const vxNetBauteil* component, vxNetBauteil*& other) const {
  other = nullptr;
  for (INT_PTR i = 0; i < m_anschluesse.GetSize() && !other; ++i)
    if (m_anschluesse[i]->connected && m_anschluesse[i]->connected != component) other = m_anschluesse[i]->connected;
  return other != nullptr;
}

int vxNetBauteil::indexOfConnectedBauteil(const vxNetBauteil* component) const {
  // Without this test null would match the first open connection.
  if (!component) return -1;
  for (INT_PTR i = 0; i < m_anschluesse.GetSize(); ++i)
    if (m_anschluesse[i]->connected == component) return static_cast<int>(i);
  return -1;
}

// Appends what the drawing offers to the connections already present, so calling it twice lists
// them twice. The records become the component's property.
int vxNetBauteil::readAnschluesse(bool markIndex) {
  CADWrapper* cad = Cad();
  if (!cad) return getAnschlussCount();
  vxNetAnschlussPtrArray records;
  // The connection points of a block: its attributes or sub-blocks named by the registry's pattern.
  cad->getConnectionRecords(m_id, GetNetClassRegistry().blockPattern.GetString(), 0, records);
  std::vector<vxNetAnschluss*> added;
  for (INT_PTR i = 0; i < records.GetSize(); ++i)
    if (records[i]) added.push_back(records[i]);
  // Sorts the new ones by number, since connections are addressed by index; equal numbers keep the
  // order of the drawing.
  std::stable_sort(added.begin(), added.end(),
                   [](const vxNetAnschluss* a, const vxNetAnschluss* b) { return a->number < b->number; });
  for (vxNetAnschluss* c : added) {
    if (markIndex) c->kindNumber = -1;
    m_anschluesse.Add(c);
  }
  return getAnschlussCount();
}

// Deletes connections without a neighbour. Pipes are exempt, because their open ends are real
// ends.
void vxNetBauteil::rebuildAnschluesse(bool keepOpen) {
  if (isRohr() || keepOpen) return;
  // Runs backwards, so removing an entry does not shift those still to be checked. Indexes of
  // later connections do change.
  for (INT_PTR i = m_anschluesse.GetSize() - 1; i >= 0; --i) {
    if (m_anschluesse[i]->connected) continue;
    delete m_anschluesse[i];
    m_anschluesse.RemoveAt(i);
  }
}

void vxNetBauteil::resetAnschluesse() {
  for (INT_PTR i = 0; i < m_anschluesse.GetSize(); ++i) GasAnschluss::Reset(*m_anschluesse[i]);
}

void vxNetBauteil::getConnectionExtents(vxBaseExtents& extents) const {
  for (INT_PTR i = 0; i < m_anschluesse.GetSize(); ++i) extents.addPoint(m_anschluesse[i]->position);
}

// Appends to the caller's array and returns its whole size, including points that were in it
// before.
int vxNetBauteil::getOpenConnectionPoints(vxBasePoint3dArray& points) const {
  for (INT_PTR i = 0; i < m_anschluesse.GetSize(); ++i)
    if (m_anschluesse[i]->enabled && !m_anschluesse[i]->connected) points.Add(m_anschluesse[i]->position);
  return static_cast<int>(points.GetSize());
}

// Disabled connections do not count as open, so a component with none enabled is fully connected.
bool vxNetBauteil::isFullyConnected() const {
  for (INT_PTR i = 0; i < m_anschluesse.GetSize(); ++i)
    if (m_anschluesse[i]->enabled && !m_anschluesse[i]->connected) return false;
  return true;
}

bool vxNetBauteil::isUnconnected() const { return getConnectedCount() == 0; }

int vxNetBauteil::getConnectedCount() const {
  int count = 0;
  for (INT_PTR i = 0; i < m_anschluesse.GetSize(); ++i)
    if (m_anschluesse[i]->enabled && m_anschluesse[i]->connected) ++count;
  return count;
}

int vxNetBauteil::getOpenConnectionCount() const {
  int count = 0;
  for (INT_PTR i = 0; i < m_anschluesse.GetSize(); ++i)
    if (m_anschluesse[i]->enabled && !m_anschluesse[i]->connected) ++count;
  return count;
}

bool vxNetBauteil::belongsToPipe(const vxNetBauteil*) const { return false; }

// Answers 0 for no connection, 1 for a fitting that belongs to its pipe where each has a single
// connection, and 2 for connections that meet and are linked.
int vxNetBauteil::connectsTo(const vxNetBauteil* other) const {
  if (!other || other == this) return 0;
  auto fittingOf = [](const vxNetBauteil* fitting, const vxNetBauteil* pipe) {
    return !fitting->isRohr() && pipe->isRohr() && fitting->getAnschlussCount() == 1 &&
           pipe->getAnschlussCount() == 1 && fitting->belongsToPipe(pipe);
  };
  if (fittingOf(this, other) || fittingOf(other, this)) return 1;
  const double tolerance = vxNetContainer::getPointTolerance();
  for (INT_PTR i = 0; i < m_anschluesse.GetSize(); ++i)
    for (int j = 0; j < other->getAnschlussCount(); ++j) {
      const vxNetAnschluss* a = m_anschluesse[i];
      const vxNetAnschluss* b = other->getAnschlussAt(j);
      // Being close is not enough: two parts lying at the same point without links to each other
      // give 0.
      if (distance(a->position, b->position) <= tolerance && a->connected == other && b->connected == this) return 2;
    }
  return 0;
}

// The result is indexed like the connections; entries are filled where a pipe is connected whose
// own connection back here carries a text.
bool vxNetBauteil::getArticleNumbers(CStringArray& numbers) const {
  numbers.SetSize(m_anschluesse.GetSize());
  bool any = false;
  for (INT_PTR i = 0; i < m_anschluesse.GetSize(); ++i) {
    const vxNetAnschluss* own = m_anschluesse[i];
    if (!own->connected || !own->connected->isRohr()) continue;
    if (const vxNetAnschluss* back = GasAnschluss::GetPartnerAnschluss(*own, this); back && !back->text.IsEmpty()) {
      numbers[i] = back->text;
      any = true;
    }
  }
  return any;
}

bool vxNetBauteil::collectConnectedGroup(smallbuffer& group) { return CollectConnectedGroup(this, group); }

bool vxNetBauteil::addToExtents(vxBaseExtents& box) const {
  getConnectionExtents(box);
  return getAnschlussCount() > 0;
}

// Translates a catalogue record into the component's data and hands it to setBauteilTecData, so
// that derived kinds react to it as to any other change.
bool vxNetBauteil::setTecData(vxNetTecData* record) {
  if (!record) return false;
  vxBauteilTecData data;
  data.m_texts[0] = record->getNumber();
  data.m_texts[1] = record->getBlockPatterns();
  data.m_texts[2] = record->getTypeText();
  data.m_texts[3] = record->getSubtypeText();
  data.m_texts[4] = record->getKennung();
  data.m_texts[5] = record->getBezeichnung();
  data.m_moreTexts[0] = record->getDefaultPatterns();
  if (const vxTecRow* maker = record->findRow(L"#HER")) data.m_moreTexts[5] = maker->getRawValue();
  data.m_moreTexts[6] = record->getCatalogKey();
  data.m_moreTexts[8] = record->getMmtKey();
  // All rows are kept as tag and raw value, including the maker row already used above.
  for (int i = 0; i < record->getRowCount(); ++i)
    data.m_extensions.push_back({record->getRow(i)->getTag(), record->getRow(i)->getRawValue()});
  return setBauteilTecData(data);
}

// ---- labels

void vxNetBauteil::saveMainRecords() { saveXData(ComponentRecordKinds()); }

// References are kept at the label owner, not necessarily at this component. An invalid handle or
// a pair already listed changes nothing and saves nothing.
void vxNetBauteil::addLabelRef(const CString& handle, const CString& kind) {
  vxNetBauteil* owner = labelOwner();
  if (!ValidObject(handle)) return;
  const labelID ref(handle, kind);
  for (INT_PTR i = 0; i < owner->m_labelRefs.GetSize(); ++i)
    if (owner->m_labelRefs[i] == ref) return;
  owner->m_labelRefs.Add(ref);
  owner->saveMainRecords();
}

// Removes all references of a kind and saves once at the end, and only if something was removed.
void vxNetBauteil::removeLabelRefs(const CString& kind) {
  vxNetBauteil* owner = labelOwner();
  bool removed = false;
  for (INT_PTR i = owner->m_labelRefs.GetSize() - 1; i >= 0; --i)
    if (owner->m_labelRefs[i].kind == kind) {
      owner->m_labelRefs.RemoveAt(i);
      removed = true;
    }
  if (removed) owner->saveMainRecords();
}

void vxNetBauteil::removeLabelRef(const CString& handle, const CString& kind) {
  vxNetBauteil* owner = labelOwner();
  bool removed = false;
  for (INT_PTR i = owner->m_labelRefs.GetSize() - 1; i >= 0; --i)
    if (owner->m_labelRefs[i].handle == handle && owner->m_labelRefs[i].kind == kind) {
      owner->m_labelRefs.RemoveAt(i);
      removed = true;
    }
  // References live in the main record, so rewriting that one kind is enough.
  if (removed) owner->saveXDataKind(Vexaro::ftBauteil);
}

CString vxNetBauteil::getLabelRef(const CString& kind) const { return LastLabelRef(labelOwner()->m_labelRefs, kind); }

// Adds to the caller's list without emptying it; the answer tells whether this call found any.
bool vxNetBauteil::getLabelRefs(labelIDArray& refs, const CString& kind) const {
  const vxNetBauteil* owner = labelOwner();
  bool any = false;
  for (INT_PTR i = 0; i < owner->m_labelRefs.GetSize(); ++i)
    if (owner->m_labelRefs[i].kind == kind) {
      refs.Add(owner->m_labelRefs[i]);
      any = true;
    }
  return any;
}

// Replaces the whole list unchecked, unlike addLabelRef, and saves at once.
void vxNetBauteil::setLabelIds(const labelIDArray& ids) {
  labelOwner()->m_labelRefs.Copy(ids);
  labelOwner()->saveMainRecords();
}

// The run-time class is tested before the cast, so an owner of another kind gives null.
vxNetTeilstrecke* vxNetBauteil::getOwnerTeilstrecke() const {
  return m_owner && m_owner->IsKindOf(RUNTIME_CLASS(vxNetTeilstrecke)) ? static_cast<vxNetTeilstrecke*>(m_owner)
                                                                       : nullptr;
}

// ---- colours

void vxNetBauteil::showResultColor(int color) {
  CADWrapper* cad = Cad();
  if (!cad) return;
  // The colour is noted before the first change only. An object of colour 7 shown in 1 and then in
  // 3 still keeps 7; noting it again would store a result colour as the original.
  if (m_savedColor < 0) {
    int current = -1;
    if (cad->getColorIndex(m_id, current)) {
      m_savedColor = current;
      // Saved before the object is recoloured, so the original colour can still be restored after
      // the drawing was closed.
      saveMainRecords();
    }
  }
  cad->setColorIndex(m_id, static_cast<unsigned short>(color));
}

void vxNetBauteil::restoreColor() {
  CADWrapper* cad = Cad();
  if (!cad || m_savedColor < 0) return;
  cad->setColorIndex(m_id, static_cast<unsigned short>(m_savedColor));
  // Back to -1, so the next showResultColor notes the colour anew; saving carries this into the
  // record.
  m_savedColor = -1;
  saveMainRecords();
}

// ---- intermediate classes

bool vxNetAbzweig::setBauteilTecData(const vxBauteilTecData& data) {
  // Marks the data as changed; the main record stores the mark as a flag.
  m_dataChanged = 1;
  return vxNetBauteil::setBauteilTecData(data);
}

bool vxNetDoppelabzweig::setBauteilTecData(const vxBauteilTecData& data) {
  m_dataChanged = 1;
  return vxNetBauteil::setBauteilTecData(data);
}

// Keeps pointer and id in step. Only the id goes into the record, as a pointer means nothing after
// loading.
void vxNetEingang::setSource(vxNetBauteil* source) {
  m_source = source;
  m_sourceId = source ? source->getId() : CString();
}

bool vxNetEingang::readOwnBauteilValues(vxDbXDataFiler& filer) {
  CString id, text;
  // Both texts must be readable before either is taken over; reading sets the id but not the
  // pointer.
  if (!filer.readString(id) || !filer.readString(text)) return false;
  m_sourceId = id;
  m_secondText = text;
  return true;
}

bool vxNetEingang::writeOwnBauteilValues(vxDbXDataFiler& filer) {
  filer.writeString(m_sourceId);
  return filer.writeString(m_secondText);
}

// The targets follow the main record's own fields, their count first; the old list survives until
// all handles are read.
bool vxNetAusgang::readOwnBauteilValues(vxDbXDataFiler& filer) {
  int16_t count = 0;
  if (!filer.readInt16(count) || !RecordCountFits(filer, 1, count)) return false;
  CStringArray handles;
  for (int i = 0; i < count; ++i) {
    CString handle;
    // Depends on the version that noteReadVersion stored at the start of the same record: text
    // before version 3, a real handle since.
    if (!(m_readVersion < 3 ? filer.readString(handle) : filer.readHandle(handle))) return false;
    handles.Add(handle);
  }
  m_targetHandles.Copy(handles);
  return true;
}

// The count is written as a 16-bit value ahead of the handles, just as the reader expects it.
bool vxNetAusgang::writeOwnBauteilValues(vxDbXDataFiler& filer) {
  filer.writeInt16(static_cast<int16_t>(m_targetHandles.GetSize()));
  for (INT_PTR i = 0; i < m_targetHandles.GetSize(); ++i) filer.writeHandle(m_targetHandles[i]);
  return filer.status();
}

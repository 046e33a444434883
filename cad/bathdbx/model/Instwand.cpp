// The installation wall, the free functions on wall bodies and the wall
// registry.
#include "model/Instwand.h"

#include <cfloat>
#include <cwchar>
#include <stdexcept>

#include "arx/dbents.h"
#include "base3d/framework/FrameworkHelpers.h"
#include "base3d/framework/vxFrameworkManager.h"
#include "base3d/framework/vxLayerPartManagers.h"
#include "cadcommon/Blocks.h"
#include "cadcommon/Entities.h"
#include "construction/IwKonstruktion.h"
#include "cadcommon/Handles.h"
#include "cadcommon/Layers.h"
#include "cadcommon/VexaroVars.h"
#include "catalogue/IwProduct.h"
#include "corebase/NumString.h"
#include "model/Eckwand.h"
#include "model/IwTolerance.h"
#include "model/Ridarud.h"
#include "shell/BathShell.h"

namespace {

const wchar_t* kNoWall = L"Das ist keine gültige Installationswand.";

AcDbDatabase* working() { return acdbHostApplicationServices()->workingDatabase(); }

// The "VEXARO_Iwand" data of an object; empty when it has none.
void readWallData(const AcDbObjectId& id, RESBUFCLASS& list) {
  list.Empty();
  AcDbObject* obj = nullptr;
  if (acdbOpenObject(obj, id, AcDb::kForRead) != Acad::eOk) return;
  resbuf* rb = obj->xData(kWallApp);
  obj->close();
  if (rb) list.AddChain(rb);
}

// Shape code when the data mark a wall body: "VEXARO_Iwand", then a 1000
// "HARNEK_QUILLON", then a 1071. cursor is left on the shape node.
bool parseWallHead(const RESBUFCLASS& list, resbuf*& cursor, int& shape) {
  resbuf* rb = list.Head();
  if (!rb || rb->restype != 1001) return false;
  rb = rb->rbnext;
  if (!rb || rb->restype != 1000 || !rb->resval.rstring || std::wcscmp(rb->resval.rstring, kWallMarker) != 0)
    return false;
  rb = rb->rbnext;
  if (!rb || rb->restype != 1071) return false;
  shape = rb->resval.rlong;
  cursor = rb;
  return true;
}

}  // namespace

double getCladdingThickness() {
  if (working()) return bathVars()->getDouble(L"IW_VERKLEIDUNGSDICKE", 5, DBL_MAX);
  return bathVars()->getDouble(L"IW_VERKLEIDUNGSDICKE_CFG", 1, DBL_MAX);
}

CInstwand::CInstwand() {
  m_net.vertices.reserve(8);
  m_claddingThickness = getCladdingThickness();
  m_drawingUnit = bathVars()->getDouble(L"ZEICHNUNGSEINHEIT", 0, 1.0);
  // The macro carries the value as "%.2f" prints it.
  const double cladding = bathVars()->getDouble(L"IW_VERKLEIDUNGSDICKE", 2, DBL_MAX);
  CNumString::DefineMacro(L"VERKLEIDUNGSDICKE", std::wcstod(afx::Format(L"%.2f", cladding).c_str(), nullptr));
}

// The construction goes first because its destructor still writes to this wall. The derived part
// is already gone here, so asRidarud and asEckwand give null and code run from that destructor may
// not call the pure virtual methods.
CInstwand::~CInstwand() {
  delete m_pKonstruktion;  // its destructor clears the slot
  delete m_pDescription;
  delete m_pSettings;
}

void CInstwand::setNumber(int number) {
  m_number = number;
  m_name = bathFormat(L"Installationswand %i", number);
}

// The stored shape code picks the kind and the cast confirms it, so a code that does not fit the
// object's class gives null.
CRidarud* CInstwand::asRidarud() { return m_shape >= 0 && m_shape <= 4 ? dynamic_cast<CRidarud*>(this) : nullptr; }
CEckwand* CInstwand::asEckwand() { return m_shape == 5 || m_shape == 6 ? dynamic_cast<CEckwand*>(this) : nullptr; }

CIfIwand* CInstwand::makeDescription() {
  delete m_pDescription;
  m_pDescription = new CIfIwand();
  return m_pDescription;
}

CIfIwandSettings* CInstwand::makeSettings() {
  delete m_pSettings;
  m_pSettings = new CIfIwandSettings();
  return m_pSettings;
}

double CInstwand::getFrameDepth() const {
  if (m_mounting == 0) return getDepth() - m_claddingThickness;
  if (m_mounting == 1) return getDepth() - 2 * m_claddingThickness;
  return 0;
}

CString CInstwand::getLayerName(const wchar_t* trade, const wchar_t* component, int colourFlag,
                                const wchar_t* medium) const {
  if (m_number <= 0) return L"";
  AcDbDatabase* db = working();
  CString key;
  key.Format(L"%02i", m_number);
  // Asking for a layer name can change the drawing: the wall's plan type, keyed "07" for number 7,
  // is created when missing. It must exist before plan is looked up below. getWallNumberOfEntity
  // reads the number back from this key.
  if (vxPlanartenManager::instance()->getAtDictkuerzel(key, db).isNull()) {
    CString name;
    name.Format(L"%s %i", static_cast<const wchar_t*>(bathTranslate(L"Installationswand")), m_number);
    FrameworkHelpers::appendPlanart(name, key, key, 50, 25, 18, 18, db);
  }
  AcDbObjectId storey = m_storeyId, installation = m_installationId;
  AcDbObjectId actStorey, actInstallation;
  vxGeschossManager::instance()->getActSelection(actStorey, actInstallation, db);
  if (storey.isNull()) storey = actStorey;
  if (installation.isNull()) installation = vxAnlagenManager::instance()->getActSelection(db);
  AcDbObjectId med = vxMedienManager::instance()->getAtDictkuerzel(medium ? medium : L"$OHNE$", db);
  AcDbObjectId comp = vxKomponentenManager::instance()->getAtDictkuerzel(component, db);
  AcDbObjectId plan = vxPlanartenManager::instance()->getAtDictkuerzel(key, db);
  AcDbObjectId tr = vxGewerkeManager::instance()->getAtDictkuerzel(trade, db);
  return vxFrameworkManager::getLayername(storey, installation, tr, plan, comp, med, colourFlag, 0, db);
}

// The name comes from the body's layer, not from m_number: plan key "07" and installation "H1"
// give "Installationswand H1-7" when untranslated, and an installation ".." is left out. m_name
// serves when the body cannot be opened or its layer lacks these parts.
CString CInstwand::getDisplayName() const {
  AcDbEntity* ent = nullptr;
  if (acdbOpenObject(ent, m_entityId, AcDb::kForRead) != Acad::eOk) return m_name;
  CString layer = ent->layer();
  ent->close();
  CString storey, installation, trade, plan, component, medium;
  if (!vxFrameworkManager::deComposeLayername(layer, storey, installation, trade, plan, component, medium) ||
      installation.IsEmpty() || plan.IsEmpty())
    return m_name;
  while (!plan.IsEmpty() && plan[0] == L'0') plan = plan.Mid(1);
  CString out;
  const CString wall = bathTranslate(L"Installationswand");
  if (installation != L"..")
    out.Format(L"%s %s-%s", static_cast<const wchar_t*>(wall), static_cast<const wchar_t*>(installation),
               static_cast<const wchar_t*>(plan));
  else
    out.Format(L"%s %s", static_cast<const wchar_t*>(wall), static_cast<const wchar_t*>(plan));
  return out;
}

void CInstwand::reportRefused(const CString& lines) const {
  if (lines.IsEmpty()) return;
  const CString name = getDisplayName();
  int start = 0;
  while (start < lines.GetLength()) {
    int end = lines.Find(L'\n', start);
    // The last line needs no line break, and a final break adds no empty line: "a\nb" and "a\nb\n"
    // both print two lines.
    if (end < 0) end = lines.GetLength();
    bathPrint(name + L": " + lines.Mid(start, end - start) + L"\n");
    start = end + 1;
  }
}

// Walks the nodes in the order in which writeXData puts them; a node of another type than expected
// is left for the next step. tail points into list, so list has to live as long as tail is used.
bool CInstwand::readXData(const AcDbObjectId& body, RESBUFCLASS& list, resbuf*& tail) {
  tail = nullptr;
  readWallData(body, list);
  resbuf* rb = nullptr;
  int shape = 0;
  if (!parseWallHead(list, rb, shape)) return false;
  m_shape = shape;
  m_dataFlags = 0;
  m_dataVersion = 0;
  rb = rb->rbnext;
  if (rb && rb->restype == 1071) {
    m_dataFlags = rb->resval.rlong & 0xFFFF;
    // One number holds two: 131077 is 0x00020005, flags 5 and version 2. The unsigned cast keeps a
    // set top bit from spreading in the shift. Without this node the version stays 0 and the
    // branch for older data applies.
    m_dataVersion = (static_cast<std::uint32_t>(rb->resval.rlong) >> 16) & 0xFFFF;
    rb = rb->rbnext;
  }
  // Data before version 2 are taken to hold no pre-assembly, description or settings nodes: the
  // drawing variable supplies the first, and whatever is left goes to the wall kind as tail.
  if (m_dataVersion < 2) {
    m_preAssembly = bathVars()->getInt(L"IW_VORFERTIGUNG", 4, 0, body);
    tail = rb;
    return true;
  }
  if (rb && rb->restype == 1070) {
    m_preAssembly = rb->resval.rint;
    rb = rb->rbnext;
  }
  if (rb && rb->restype == 1000) {
    // An empty text creates no description, which mirrors writeXData writing "" for a null one.
    if (rb->resval.rstring && *rb->resval.rstring) reportRefused(makeDescription()->fromText(rb->resval.rstring));
    rb = rb->rbnext;
  }
  if (rb && rb->restype == 1000) {
    if (rb->resval.rstring && *rb->resval.rstring) reportRefused(makeSettings()->fromText(rb->resval.rstring));
    rb = rb->rbnext;
  }
  tail = rb;
  return true;
}

bool CInstwand::writeXData() {
  RESBUFCLASS list;
  list.Add(1001, kWallApp);
  list.Add(1000, kWallMarker);
  list.Add(1071, m_shape);
  // The mask keeps flags above bit 15 out of the version half, which readXData takes from the
  // upper 16 bits.
  list.Add(1071, (m_dataFlags & 0xFFFF) | (kWallDataVersion << 16));
  list.Add(1070, m_preAssembly);
  list.Add(1000, m_pDescription ? static_cast<const wchar_t*>(m_pDescription->toText()) : L"");
  list.Add(1000, m_pSettings ? static_cast<const wchar_t*>(m_pSettings->toText()) : L"");
  // Additions of the wall kind go last, because readXData returns what follows the settings as
  // tail.
  appendXData(list);
  if (!XData::SetXData(m_entityId, list)) return false;
  // getWallNumberOfEntity falls back on this variable when the layer gives no number.
  if (m_number > 0) bathVars()->make_set(L"IW_ID", m_number, 4, m_entityId);
  return true;
}

int CInstwand::collectModuleBlockers() {
  // A list once filled is returned unchanged, so references added later are not picked up; after
  // an empty result the next call searches again.
  if (m_modules.GetSize() > 0) return static_cast<int>(m_modules.GetSize());
  const CString ownHandle = getHandleText(m_xdata);
  if (ownHandle.IsEmpty()) return 0;
  AcDbObjectIdArray refs;
  CollectObjectsOfClass(refs, AcDbBlockReference::desc());
  for (const auto& id : refs) {
    AcDbEntity* ent = nullptr;
    if (acdbOpenObject(ent, id, AcDb::kForRead) != Acad::eOk) continue;
    RESBUFCLASS product, owner;
    if (resbuf* rb = ent->xData(L"VEXARO_PRODUCT")) product.AddChain(rb);
    if (resbuf* rb = ent->xData(kWallObjectApp)) owner.AddChain(rb);
    ent->close();
    if (product.IsEmpty() || getHandleText(owner) != ownHandle) continue;
    // After the application name: an optional 1071 (0 or less: skipped),
    // the catalogue name and the article number.
    resbuf* rb = product.Head()->rbnext;
    if (rb && rb->restype == 1071) {
      if (rb->resval.rlong <= 0) continue;
      rb = rb->rbnext;
    }
    if (!rb || rb->restype != 1000 || !rb->rbnext || rb->rbnext->restype != 1000) continue;
    const CString catalogue = rb->resval.rstring ? rb->resval.rstring : L"";
    const CString article = rb->rbnext->resval.rstring ? rb->rbnext->resval.rstring : L"";
    CIwProduct* p = findIwProduct(catalogue, article);
    if (!p || !p->getRootItem() || p->getRootItem()->getStrID().CompareNoCase(getWallSystemCatalogue()) != 0) continue;
    if (isZeroTol(p->m_geometry[0], 1e-10) && isZeroTol(p->m_geometry[1], 1e-10)) continue;
    CIwBlocker b;
    b.objectId = id;
    b.product = p;
    b.xLeft = p->m_geometry[0];
    b.xRight = p->m_geometry[1];
    b.zTop = p->m_geometry[2];
    b.zBottom = p->m_geometry[3];
    // The sum must exceed 800: 500 + 300 leaves 0, 600 + 300 gives 1.
    b.gripModule = p->m_geometry[2] + p->m_geometry[3] > 800 ? 1 : 0;
    m_modules.Add(std::move(b));
  }
  return static_cast<int>(m_modules.GetSize());
}

// ---- free functions ----

int getWallKind(const AcDbObjectId& body, bool quiet) {
  RESBUFCLASS list;
  readWallData(body, list);
  resbuf* rb = nullptr;
  int shape = -1;
  if (parseWallHead(list, rb, shape)) return shape;
  if (!quiet) showMessage(bathTranslate(kNoWall), MB_ICONWARNING, 0);
  return -1;
}

CString getHandleText(const RESBUFCLASS& list) {
  resbuf* rb = list.Find(1005);
  return rb && rb->resval.rstring ? CString(rb->resval.rstring) : CString();
}

// A polyface mesh is returned without a look at its data; getWallKind decides whether it is a
// wall. Other objects lead to the body through the handle in their "VEXARO_IwEinricht" data.
AcDbObjectId findWallBody(const AcDbObjectId& object, bool quiet) {
  AcDbEntity* ent = nullptr;
  if (acdbOpenObject(ent, object, AcDb::kForRead) != Acad::eOk) return AcDbObjectId();
  if (AcDbPolyFaceMesh::cast(ent)) {
    ent->close();
    return object;
  }
  const bool isRef = AcDbBlockReference::cast(ent) != nullptr;
  RESBUFCLASS list;
  if (resbuf* rb = ent->xData(kWallObjectApp)) list.AddChain(rb);
  ent->close();
  const CString handle = getHandleText(list);
  if (!handle.IsEmpty()) {
    AcDbObjectId body = objIdFromHandleString(handle, object.database());
    AcDbPolyFaceMesh* mesh = nullptr;
    // The typed open fails for an object of another class, so a handle that leads to something
    // other than a mesh is not accepted.
    if (acdbOpenObject(mesh, body, AcDb::kForRead) == Acad::eOk) {
      mesh->close();
      return body;
    }
  }
  if (!quiet && isRef) showMessage(bathTranslate(kNoWall), MB_ICONWARNING, 0);
  return AcDbObjectId();
}

int getWallNumberOfEntity(const AcDbObjectId& body) {
  AcDbEntity* ent = nullptr;
  if (acdbOpenObject(ent, body, AcDb::kForRead) != Acad::eOk) return -1;
  CString layer = ent->layer();
  ent->close();
  const CString plan = FrameworkHelpers::DecomposeLayerPartDKey(layer, 3, body.database());
  // Base 10 is given explicitly so that the leading zero of a key such as "08" does not make it
  // octal.
  if (!plan.IsEmpty() && plan[0] >= L'0' && plan[0] <= L'9') return static_cast<int>(std::wcstol(plan, nullptr, 10));
  int id = 0;
  if (bathVars()->get(L"IW_ID", id, 4, body)) return id;
  CString name;
  int number = -1;
  if (bathVars()->get(L"IW_NAME", name, 4, body) && std::swscanf(name, L"Installationswand %i", &number) == 1) {
    bathVars()->make_set(L"IW_ID", number, 4, body);
    return number;
  }
  return -1;
}

CInstwand* getWallOfEntity(const AcDbObjectId& object, bool quiet, bool redraw, bool useRegistry) {
  CWallRegistry& registry = CWallRegistry::instance();
  if (useRegistry) {
    // The registry is keyed by body id, so a query with a block reference misses it, reads the
    // wall anew and has put replace the stored one. A body erased since it was read no longer
    // opens, and its entry is dropped.
    if (CInstwand* wall = registry.find(object)) {
      AcDbEntity* ent = nullptr;
      if (acdbOpenObject(ent, object, AcDb::kForRead) == Acad::eOk) {
        ent->close();
        return wall;
      }
      registry.remove(object);
    }
  }
  AcDbObjectId body = findWallBody(object, quiet);
  if (body.isNull()) return nullptr;
  const int kind = getWallKind(body, quiet);
  std::unique_ptr<CInstwand> wall;
  if (kind >= 0 && kind <= 4)
    wall = std::make_unique<CRidarud>();
  else if (kind == 5 || kind == 6)
    wall = std::make_unique<CEckwand>();
  else
    return nullptr;
  wall->m_entityId = body;
  if (!wall->readFromEntity(redraw)) return nullptr;
  if (!useRegistry) return wall.release();
  CInstwand* raw = wall.release();
  // put takes over raw in either case and has already deleted it when it returns false, so raw may
  // not be touched then and the caller gets null.
  return registry.put(body, raw) ? raw : nullptr;
}

void eraseWallObjects(const resbuf* filter, const CString& handle) {
  // An empty handle would equal the empty text of each object without owner data, and those would
  // be erased.
  if (handle.IsEmpty()) return;
  AcDbObjectIdArray ids;
  CollectObjectsOfClass(ids, filter);
  for (const auto& id : ids) {
    AcDbEntity* ent = nullptr;
    if (acdbOpenObject(ent, id, AcDb::kForWrite) != Acad::eOk) continue;
    RESBUFCLASS list;
    if (resbuf* rb = ent->xData(kWallObjectApp)) list.AddChain(rb);
    if (getHandleText(list) == handle) ent->erase();
    ent->close();
  }
}

// ---- registry ----

std::int32_t parkMillerStep(std::int32_t x) {
  // Schrage: 2^31 - 1 = 16807 * 127773 + 2836.
  const std::int32_t hi = x / 127773, lo = x % 127773;
  // Splitting x keeps both products within 32 bits, where 16807 * x could overflow. x = 127773
  // gives hi = 1, lo = 0 and t = -2836; adding 2^31 - 1 yields 2147480811, which is 16807 *
  // 127773.
  std::int32_t t = 16807 * lo - 2836 * hi;
  if (t <= 0) t += 2147483647;
  return t;
}

unsigned CWallRegistry::hashOf(const AcDbObjectId& id) {
  // Only the low 31 bits enter the hash; ids that collide are told apart by the full comparison in
  // find. 0 becomes 1 because it lies outside the generator's range of 1 to 2^31 - 2.
  const auto v = static_cast<std::int32_t>(id.handle().value() & 0x7FFFFFFF);
  return static_cast<unsigned>(parkMillerStep(v == 0 ? 1 : v));
}

CWallRegistry& CWallRegistry::instance() {
  static CWallRegistry registry;
  return registry;
}

CInstwand* CWallRegistry::find(const AcDbObjectId& id) const {
  for (const auto& e : m_buckets[hashOf(id) % kBuckets])
    if (e.id == id) return e.wall.get();
  return nullptr;
}

void CWallRegistry::unlinkEverywhere(const CInstwand* wall) {
  // Walls may hold pointers to each other, so the others have to drop theirs before this one is
  // deleted. Entries are dereferenced untested, which means that put may not be given a null wall.
  for (auto& bucket : m_buckets)
    for (auto& e : bucket)
      if (e.wall.get() != wall) e.wall->forgetWall(wall);
}

bool CWallRegistry::put(const AcDbObjectId& id, CInstwand* wall) {
  auto& bucket = m_buckets[hashOf(id) % kBuckets];
  for (auto& e : bucket)
    if (e.id == id) {
      // Storing the same object again must stop here: reset with the pointer it already holds
      // would delete the wall and keep its address.
      if (e.wall.get() == wall) return true;
      if (e.wall->m_pKonstruktion) {
        delete wall;
        return false;
      }
      // Has to precede reset, which deletes the old wall.
      unlinkEverywhere(e.wall.get());
      e.wall.reset(wall);
      return true;
    }
  bucket.push_back({id, std::unique_ptr<CInstwand>(wall)});
  return true;
}

// An unknown id also ends in false, so the result does not tell it apart from a wall that is held.
bool CWallRegistry::remove(const AcDbObjectId& id) {
  auto& bucket = m_buckets[hashOf(id) % kBuckets];
  for (auto it = bucket.begin(); it != bucket.end(); ++it)
    if (it->id == id) {
      if (it->wall->m_pKonstruktion) return false;
      unlinkEverywhere(it->wall.get());
      bucket.erase(it);
      return true;
    }
  return false;
}

void CWallRegistry::clear() {
  // Unlike remove, this also deletes walls that a construction works on, and it calls no
  // forgetWall.
  for (auto& bucket : m_buckets) {
    bucket.clear();  // each wall deletes its construction
  }
}

int CWallRegistry::count() const {
  int n = 0;
  for (const auto& bucket : m_buckets) n += static_cast<int>(bucket.size());
  return n;
}

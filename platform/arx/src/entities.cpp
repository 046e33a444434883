// Entities: common properties (layer, linetype, colour), lines, lightweight
// and vertex polylines, circles, arcs and points, with their DXF form.
#include "afx/shown.h"
#include <algorithm>
#include <cmath>

#include "dbimpl.h"
#include "strutil.h"

using Acad::ErrorStatus;

// Keeps entity properties in two forms: an entity inside a database refers to its layer and
// linetype by record handle, while one outside holds pending names that subAddedToDatabase
// resolves on entry. Property changes on resident entities run through forSubents, so a polyline
// can pass them on to its vertices and end marker. DXF output starts with the base class and each
// class adds its own marker and groups; input starts with the most derived class and hands unknown
// codes down to its base. A read context, one per thread, decides whether a layer, linetype or
// text style missing by name is created during a read.
AcDbReadContext*& acdbCurrentReadContext() {
  // The pointer starts as null on each thread and is returned by reference, so a caller can
  // install a context by assignment. Null means no missing records are created.
  static thread_local AcDbReadContext* ctx = nullptr;
  return ctx;
}

// Looks a record up by name and creates it only if the current read context allows that. A null
// handle means the name is empty, creation is off, the table is none of the three known here, or
// the name could not be kept. Callers choose their own fallback: setLayer reports eKeyNotFound,
// subAddedToDatabase takes layer 0.
AcDbHandle acdbResolveRecord(AcDbDatabaseImpl* impl, std::wstring_view table, const std::wstring& name) {
  AcDbHandle h = impl->findRecord(table, name);
  if (!h.isNull() || name.empty()) return h;
  AcDbReadContext* ctx = acdbCurrentReadContext();
  if (!ctx || !ctx->createMissingRecords) return h;
  AcDbSymbolTableRecord* rec = nullptr;
  if (table == L"LAYER")
    rec = new AcDbLayerTableRecord;
  else if (table == L"LTYPE")
    rec = new AcDbLinetypeTableRecord;
  else if (table == L"STYLE")
    rec = new AcDbTextStyleTableRecord;
  if (!rec) return h;
  // The name must be stored in the record before the record goes into the table. On refusal the
  // record still belongs to this function, so it is deleted, and the note tells the user that the
  // default is used instead.
  if (!arxiKeepName(rec, name)) {
    delete rec;
    ctx->notes.emplace_back(ctx->currentLine, L"missing " + std::wstring(table) + L" record '" + arxiShownName(name) +
                                                  L"' not created: a name cannot hold a NUL character; default used");
    return h;
  }
  h = impl->addRecord(std::wstring(table), rec);
  ctx->notes.emplace_back(ctx->currentLine, L"missing " + std::wstring(table) + L" record '" + name + L"' created");
  return h;
}

ErrorStatus AcDbObjectIterator::entity(AcDbEntity*& ent, AcDb::OpenMode mode, bool openErased) const {
  return acdbOpenObject(ent, objectId(), mode, openErased);
}

// ---------------------------------------------------------------- entity

ARX_DEFINE_ABSTRACT_CLASS(AcDbEntity, AcDbObject)
ARX_DEFINE_ABSTRACT_CLASS(AcDbCurve, AcDbEntity)

template <class F>
ErrorStatus AcDbEntity::forSubents(bool doSubents, F f) {
  // The write check covers this entity alone; subentities get a noteWrite call below instead.
  CHECK_WRITE();
  f(this);
  if (doSubents && database()) {
    // Handles are collected first and then looked up one by one, so one that no longer leads to an
    // entity is skipped. The walk goes one level deep: a polyline with three vertices and an end
    // marker gives five calls of f, one for itself and four for its parts.
    std::vector<AcDbHandle> subs;
    subEntities(subs);
    for (AcDbHandle h : subs)
      if (auto* e = database()->impl()->findAs<AcDbEntity>(h)) {
        // Must come before f, so that the write is noted while the subentity still has its old
        // values.
        database()->impl()->noteWrite(e);
        f(e);
      }
  }
  return Acad::eOk;
}

// Plain entities have no parts. Classes that own subentities override this, and forSubents depends
// on it.
void AcDbEntity::subEntities(std::vector<AcDbHandle>&) const {}

ErrorStatus AcDbEntity::setColor(const AcCmColor& c, bool doSubents) {
  return forSubents(doSubents, [&](AcDbEntity* e) {
    e->m_color = c;
    // A trueColor of -1 means none. Without this reset dxfOutFields would go on writing the old
    // group 420 beside the new colour.
    e->m_rare.change([](AcDbEntityRare& v) { v.trueColor = -1; });
  });
}

ErrorStatus AcDbEntity::setColorIndex(std::uint16_t index, bool doSubents) {
  // The index is unsigned, so one test covers the range: 257 is accepted and 258 refused, before
  // any write check is made.
  if (index > 257) return Acad::eOutOfRange;
  return setColor(AcCmColor(index), doSubents);
}

// An entity outside a database is judged against the host's working database. The result can be
// null when there is none, so callers test it.
static AcDbDatabase* lookupDb(const AcDbObject* o) {
  return o->database() ? o->database() : acdbHostApplicationServices()->workingDatabase();
}

std::wstring AcDbEntity::layer() const {
  // Outside a database an empty pending name stands for the default layer, which matches what
  // subAddedToDatabase picks later.
  if (!database()) return m_pendingLayer.empty() ? L"0" : m_pendingLayer.str();
  return database()->impl()->recordName(m_layer);
}

// For an entity outside a database the id is found by name in the working database. It is a null
// id if there is no such database, and carries a null handle if that database lacks the layer.
AcDbObjectId AcDbEntity::layerId() const {
  if (database()) return AcDbObjectId(database(), m_layer);
  AcDbDatabase* db = lookupDb(this);
  return db ? AcDbObjectId(db, db->impl()->findRecord(L"LAYER", layer())) : AcDbObjectId();
}

ErrorStatus AcDbEntity::setLayer(const wchar_t* name, bool doSubents) {
  CHECK_WRITE();
  if (!name || !*name) return Acad::eInvalidInput;
  if (database()) {
    // Inside a database this may create the layer when a read context permits it. The lookup is
    // done once, and the same handle is then given to each subentity.
    AcDbHandle h = acdbResolveRecord(database()->impl(), L"LAYER", name);
    if (h.isNull()) return Acad::eKeyNotFound;
    return forSubents(doSubents, [&](AcDbEntity* e) {
      e->m_layer = h;
      e->m_pendingLayer.clear();
    });
  }
  // Outside a database the name is only checked, never created. With no working database there is
  // nothing to check against, and the name is accepted as it stands. doSubents has no effect on
  // this path.
  if (AcDbDatabase* db = lookupDb(this); db && db->impl()->findRecord(L"LAYER", name).isNull())
    return Acad::eKeyNotFound;
  m_pendingLayer = name;
  return Acad::eOk;
}

ErrorStatus AcDbEntity::setLayer(AcDbObjectId id, bool doSubents) {
  CHECK_WRITE();
  AcDbDatabase* db = id.database();
  // The id must lead to a layer record; an id of another kind of object gives eInvalidInput just
  // as a null id does.
  auto* rec = db ? db->impl()->findAs<AcDbLayerTableRecord>(id.handle()) : nullptr;
  if (!rec) return Acad::eInvalidInput;
  // Handles have meaning only within one database, so a handle from another drawing must not be
  // stored here.
  if (database() && db != database()) return Acad::eWrongDatabase;
  if (!database()) {
    // With no database to tie a handle to, the record's name is kept. The id may therefore come
    // from any database, and the name is resolved again in the one the entity finally joins.
    m_pendingLayer = rec->getName();
    return Acad::eOk;
  }
  return forSubents(doSubents, [&](AcDbEntity* e) {
    e->m_layer = id.handle();
    e->m_pendingLayer.clear();
  });
}

// Same scheme as layer(): pending text outside a database, the record's current name inside, so
// renaming the record shows up at once.
std::wstring AcDbEntity::linetype() const {
  if (!database()) return m_pendingLinetype.empty() ? L"ByLayer" : m_pendingLinetype.str();
  return database()->impl()->recordName(m_linetype);
}

// Works as layerId() does, with the linetype table in place of the layer table.
AcDbObjectId AcDbEntity::linetypeId() const {
  if (database()) return AcDbObjectId(database(), m_linetype);
  AcDbDatabase* db = lookupDb(this);
  return db ? AcDbObjectId(db, db->impl()->findRecord(L"LTYPE", linetype())) : AcDbObjectId();
}

ErrorStatus AcDbEntity::setLinetype(const wchar_t* name, bool doSubents) {
  CHECK_WRITE();
  if (!name || !*name) return Acad::eInvalidInput;
  if (database()) {
    // Follows the layer version: resolve once, possibly creating the record during a read, then
    // share the handle.
    AcDbHandle h = acdbResolveRecord(database()->impl(), L"LTYPE", name);
    if (h.isNull()) return Acad::eKeyNotFound;
    return forSubents(doSubents, [&](AcDbEntity* e) {
      e->m_linetype = h;
      e->m_pendingLinetype.clear();
    });
  }
  // As with layers, the check uses the working database and does not create a record.
  if (AcDbDatabase* db = lookupDb(this); db && db->impl()->findRecord(L"LTYPE", name).isNull())
    return Acad::eKeyNotFound;
  m_pendingLinetype = name;
  return Acad::eOk;
}

ErrorStatus AcDbEntity::setLinetype(AcDbObjectId id, bool doSubents) {
  CHECK_WRITE();
  AcDbDatabase* db = id.database();
  auto* rec = db ? db->impl()->findAs<AcDbLinetypeTableRecord>(id.handle()) : nullptr;
  if (!rec) return Acad::eInvalidInput;
  // As for layers, a linetype handle from a different database is refused rather than stored.
  if (database() && db != database()) return Acad::eWrongDatabase;
  if (!database()) {
    m_pendingLinetype = rec->getName();
    return Acad::eOk;
  }
  return forSubents(doSubents, [&](AcDbEntity* e) {
    e->m_linetype = id.handle();
    e->m_pendingLinetype.clear();
  });
}

ErrorStatus AcDbEntity::setLinetypeScale(double s, bool doSubents) {
  // Written as a negated comparison so that NaN is refused along with zero and negative scales.
  if (!(s > 0.0)) return Acad::eInvalidInput;
  return forSubents(doSubents, [&](AcDbEntity* e) { e->m_rare.change([&](AcDbEntityRare& v) { v.ltscale = s; }); });
}

ErrorStatus AcDbEntity::setLineWeight(AcDb::LineWeight lw, bool doSubents) {
  return forSubents(doSubents, [&](AcDbEntity* e) { e->m_lineweight = lw; });
}

ErrorStatus AcDbEntity::setVisibility(AcDb::Visibility v, bool doSubents) {
  return forSubents(doSubents, [&](AcDbEntity* e) { e->m_visibility = v; });
}

ErrorStatus AcDbEntity::setPropertiesFrom(const AcDbEntity* o, bool doSubents) {
  if (!o) return Acad::eNullObjectPointer;
  CHECK_WRITE();
  // Layer and linetype travel by name and not by id, so the source entity may live in another
  // database. An unknown layer ends the copy here, before any property has changed.
  if (ErrorStatus es = setLayer(o->layer().c_str(), doSubents); es != Acad::eOk) return es;
  setLinetype(o->linetype().c_str(), doSubents);
  setColor(o->color(), doSubents);
  setLinetypeScale(o->linetypeScale(), doSubents);
  setLineWeight(o->lineWeight(), doSubents);
  return setVisibility(o->visibility(), doSubents);
}

// Defaults for entities without geometry of their own: no extents, and no transform. Shapes
// override both.
ErrorStatus AcDbEntity::getGeomExtents(AcDbExtents&) const { return Acad::eInvalidExtents; }
ErrorStatus AcDbEntity::transformBy(const AcGeMatrix3d&) { return Acad::eNotApplicable; }
// Highlighting touches a display flag alone and makes no write check, so an entity need not be
// open for write.
ErrorStatus AcDbEntity::highlight() {
  m_highlighted = true;
  return Acad::eOk;
}
ErrorStatus AcDbEntity::unhighlight() {
  m_highlighted = false;
  return Acad::eOk;
}

// Turns pending names into handles once the entity has a database. It expects database() to be set
// already. Afterwards both pending names are empty, and the handles are the sole source of layer
// and linetype.
void AcDbEntity::subAddedToDatabase() {
  auto* impl = database()->impl();
  bool found = false;  // a record just found by name exists
  if (!m_pendingLayer.empty()) {
    // During a read this can create the layer. If the name stays unresolved, the handle is null
    // and the entity ends up on layer 0.
    m_layer = acdbResolveRecord(impl, L"LAYER", m_pendingLayer.str());
    m_pendingLayer.clear();
    found = !m_layer.isNull();
  }
  // A handle just found by name needs no second lookup. One the entity brought along is kept if it
  // still leads to an object in this database; otherwise layer 0 takes its place.
  if (!found && (m_layer.isNull() || !impl->find(m_layer))) m_layer = impl->findRecord(L"LAYER", L"0");
  if (!m_pendingLinetype.empty()) {
    m_linetype = acdbResolveRecord(impl, L"LTYPE", m_pendingLinetype.str());
    m_pendingLinetype.clear();
  }
  // Kept static so that the string is not built anew for each entity added.
  static const std::wstring kByLayer = L"ByLayer";
  // A null or dead linetype handle falls back to ByLayer, which covers both an unresolved pending
  // name and an entity that never had a linetype.
  if (m_linetype.isNull() || !impl->find(m_linetype)) m_linetype = impl->findRecord(L"LTYPE", kByLayer);
}

void AcDbEntity::dxfOutFields(AcDbDxfFiler* f) const {
  AcDbObject::dxfOutFields(f);
  f->writeSubclassMarker(L"AcDbEntity");
  bool paper = m_paperSpace;
  if (database()) {
    // Entities of paper space (and what they own) say so.
    const AcDbObject* o = this;
    // Climbs the owner chain. For a vertex of a polyline in paper space the first turn finds the
    // polyline as owner, and the second finds paper space and sets the flag. The limit of eight
    // steps keeps a circular owner chain from looping for ever.
    for (int depth = 0; o && !paper && depth < 8; ++depth) {
      AcDbHandle owner = o->ownerId().handle();
      paper = owner == database()->impl()->paperSpace;
      // Model space is a block record, no entity: the walk ends there without looking it up.
      o = owner == database()->impl()->modelSpace ? nullptr : AcDbEntity::cast(database()->impl()->find(owner));
    }
  }
  if (paper) f->writeInt16(67, 1);
  if (database()) {
    // Uses the stored name by reference, where layer() would return a copy.
    f->writeString(8, database()->impl()->recordNameText(m_layer));
    static const std::wstring kByLayer = L"ByLayer";
    const std::wstring& lt = database()->impl()->recordNameText(m_linetype);
    // ByLayer is what a reader assumes when group 6 is absent, so it is left out. The comparison
    // ignores case because the stored spelling may differ.
    if (!lt.empty() && !arxi::iequals(lt, kByLayer)) f->writeString(6, lt);
  } else {
    f->writeString(8, layer());
    std::wstring lt = linetype();
    if (!lt.empty() && !arxi::iequals(lt, L"ByLayer")) f->writeString(6, lt);
  }
  // From here on a group is written only where the value differs from its default, which keeps
  // ordinary entities short. A property without a group must therefore start at that same default
  // when read back.
  if (!m_color.isByLayer()) f->writeInt16(62, m_color.colorIndex());
  const AcDbEntityRare& rare = m_rare.get();
  if (rare.trueColor >= 0) f->writeInt32(420, rare.trueColor);
  if (!m_transparency.isByLayer()) f->writeInt32(440, static_cast<std::int32_t>(m_transparency.serializeOut()));
  if (m_lineweight != AcDb::kLnWtByLayer) f->writeInt16(370, m_lineweight);
  if (rare.ltscale != 1.0) f->writeDouble(48, rare.ltscale);
  if (m_visibility == AcDb::kInvisible) f->writeInt16(60, 1);
  if (!rare.material.isNull()) f->writeHandle(347, rare.material);
  // The plot style object only when it is in the drawing (a copy into
  // another drawing leaves it behind), its kind with it.
  const bool styleThere = !rare.plotStyle.isNull() && database() && database()->impl()->find(rare.plotStyle);
  // Kind 3 depends on the style object, so without that object neither 380 nor 390 is written.
  // Kinds 0 to 2 stand alone and are written in any case; -1 means unset.
  if (m_plotStyleType >= 0 && (m_plotStyleType != 3 || styleThere)) f->writeInt16(380, m_plotStyleType);
  if (styleThere) f->writeHandle(390, rare.plotStyle);
}

bool AcDbEntity::dxfInGroup(AcDbDxfFiler* f, const AcDbDxfGroup& g) {
  // The same code can mean something else under another subclass marker, so these cases apply only
  // while the filer is in the entity part. Everything else goes to the base class.
  if (!f->inEntitySubclass()) return AcDbObject::dxfInGroup(f, g);
  switch (g.code) {
    case 8:
      // An empty pending name means nothing is pending, so an empty group is replaced by an
      // explicit layer 0.
      if (g.value.empty())
        m_pendingLayer = L"0";
      else
        m_pendingLayer = g.value;
      return true;
    // Only the name is kept here; the handle is looked up in subAddedToDatabase, where the
    // database is known.
    case 6: m_pendingLinetype = g.value; return true;
    case 62: {
      int c = f->toInt(g);
      // The sign is dropped, so -5 is read as colour 5.
      if (c < 0) c = -c;
      // An index above 257 is reported with its line, and the colour the entity had stays in
      // force.
      if (c > 257)
        f->setError(g.line, L"colour index out of range '" + afx::ShownText(g.value) + L"'");
      else
        m_color = AcCmColor(static_cast<std::uint16_t>(c));
      return true;
    }
    case 420: {
      const int v = f->toInt(g);
      // Keeps the low 24 bits, so 0x1FF0000 becomes 0xFF0000. A negative value becomes -1, the
      // mark for no true colour, which dxfOutFields does not write.
      m_rare.change([&](AcDbEntityRare& r) { r.trueColor = v >= 0 ? (v & 0xFFFFFF) : -1; });
      return true;
    }
    case 440: m_transparency.serializeIn(static_cast<std::uint32_t>(f->toInt(g))); return true;
    case 370: m_lineweight = static_cast<AcDb::LineWeight>(f->toInt(g)); return true;
    case 48: {
      const double s = f->toDouble(g);
      m_rare.change([&](AcDbEntityRare& r) { r.ltscale = s; });
      return true;
    }
    case 60: m_visibility = f->toInt(g) ? AcDb::kInvisible : AcDb::kVisible; return true;
    case 67: m_paperSpace = f->toInt(g) != 0; return true;
    case 347: {
      const AcDbHandle h = f->toHandle(g);
      m_rare.change([&](AcDbEntityRare& r) { r.material = h; });
      return true;
    }
    case 380: {
      const int v = f->toInt(g);
      // Values outside 0 to 3 become -1, so an unknown kind is forgotten and not written back.
      m_plotStyleType = v >= 0 && v <= 3 ? static_cast<std::int16_t>(v) : std::int16_t(-1);
      return true;
    }
    case 390: {
      const AcDbHandle h = f->toHandle(g);
      m_rare.change([&](AcDbEntityRare& r) { r.plotStyle = h; });
      return true;
    }
    default: return AcDbObject::dxfInGroup(f, g);
  }
}

// ---------------------------------------------------------------- line

ARX_DEFINE_CLASS(AcDbLine, AcDbCurve, L"LINE")

ErrorStatus AcDbLine::setStartPoint(const AcGePoint3d& p) {
  CHECK_WRITE();
  m_start = p;
  return Acad::eOk;
}
ErrorStatus AcDbLine::setEndPoint(const AcGePoint3d& p) {
  CHECK_WRITE();
  m_end = p;
  return Acad::eOk;
}
ErrorStatus AcDbLine::setNormal(const AcGeVector3d& n) {
  CHECK_WRITE();
  // A zero vector has no direction to normalise. Refusing it keeps m_normal at unit length, which
  // the code that builds planes from normals relies on.
  if (n.isZeroLength()) return Acad::eInvalidInput;
  m_normal = n.normal();
  return Acad::eOk;
}
ErrorStatus AcDbLine::setThickness(double t) {
  CHECK_WRITE();
  m_thickness = t;
  return Acad::eOk;
}

ErrorStatus AcDbLine::getGeomExtents(AcDbExtents& ext) const {
  ext = AcDbExtents(m_start, m_end);
  return Acad::eOk;
}

ErrorStatus AcDbLine::transformBy(const AcGeMatrix3d& m) {
  CHECK_WRITE();
  m_start.transformBy(m);
  m_end.transformBy(m);
  // The normal turns with the line, but a scale in the matrix would also change its length, hence
  // the new normalisation.
  m_normal.transformBy(m).normalize();
  return Acad::eOk;
}

void AcDbLine::dxfOutFields(AcDbDxfFiler* f) const {
  AcDbCurve::dxfOutFields(f);
  f->writeSubclassMarker(L"AcDbLine");
  // Thickness and normal are written only when they differ from 0 and the Z axis, the values a
  // reader assumes.
  if (m_thickness != 0.0) f->writeDouble(39, m_thickness);
  f->writePoint3d(10, m_start);
  f->writePoint3d(11, m_end);
  if (!m_normal.isEqualTo(AcGeVector3d::kZAxis)) f->writeVector3d(210, m_normal);
}

bool AcDbLine::dxfInGroup(AcDbDxfFiler* f, const AcDbDxfGroup& g) {
  switch (g.code) {
    case 10: m_start = f->readPoint(g); return true;
    case 11: m_end = f->readPoint(g); return true;
    case 39: m_thickness = f->toDouble(g); return true;
    case 210: {
      m_normal = arxiReadNormal(f, g);
      return true;
    }
    default: return AcDbCurve::dxfInGroup(f, g);
  }
}

// ---------------------------------------------------------------- lightweight polyline

ARX_DEFINE_CLASS(AcDbPolyline, AcDbCurve, L"LWPOLYLINE")

ErrorStatus AcDbPolyline::addVertexAt(unsigned int index, const AcGePoint2d& pt, double bulge, double sw, double ew) {
  CHECK_WRITE();
  // An index equal to the size is allowed and appends: with three vertices, 3 adds at the end and
  // 4 is refused.
  if (index > m_verts.size()) return Acad::eInvalidIndex;
  Vertex v;
  v.pt = pt;
  v.bulge = bulge;
  // Negative widths are stored as 0 and not refused.
  v.startWidth = sw < 0.0 ? 0.0 : sw;
  v.endWidth = ew < 0.0 ? 0.0 : ew;
  m_verts.insert(m_verts.begin() + index, v);
  return Acad::eOk;
}

ErrorStatus AcDbPolyline::removeVertexAt(unsigned int index) {
  CHECK_WRITE();
  if (index >= m_verts.size()) return Acad::eInvalidIndex;
  m_verts.erase(m_verts.begin() + index);
  return Acad::eOk;
}

// Gives the point as stored, in the coordinates of the polyline's own plane. The overload for 3D
// points gives world coordinates.
ErrorStatus AcDbPolyline::getPointAt(unsigned int index, AcGePoint2d& pt) const {
  if (index >= m_verts.size()) return Acad::eInvalidIndex;
  pt = m_verts[index].pt;
  return Acad::eOk;
}

ErrorStatus AcDbPolyline::getPointAt(unsigned int index, AcGePoint3d& pt) const {
  if (index >= m_verts.size()) return Acad::eInvalidIndex;
  // The elevation supplies the third coordinate in the plane's system, and the normal then carries
  // the point into the world. With the Z axis as normal, vertex (1, 2) at elevation 5 comes out as
  // (1, 2, 5).
  pt = AcGePoint3d(m_verts[index].pt.x, m_verts[index].pt.y, m_elevation);
  pt.transformBy(AcGeMatrix3d::planeToWorld(m_normal));
  return Acad::eOk;
}

ErrorStatus AcDbPolyline::setPointAt(unsigned int index, const AcGePoint2d& pt) {
  CHECK_WRITE();
  if (index >= m_verts.size()) return Acad::eInvalidIndex;
  m_verts[index].pt = pt;
  return Acad::eOk;
}

ErrorStatus AcDbPolyline::getBulgeAt(unsigned int index, double& bulge) const {
  if (index >= m_verts.size()) return Acad::eInvalidIndex;
  bulge = m_verts[index].bulge;
  return Acad::eOk;
}

// A bulge describes the segment that starts at this vertex; 0 is a straight segment. Its sign
// gives the direction of the arc, which is why transformBy flips it under a mirror.
ErrorStatus AcDbPolyline::setBulgeAt(unsigned int index, double bulge) {
  CHECK_WRITE();
  if (index >= m_verts.size()) return Acad::eInvalidIndex;
  m_verts[index].bulge = bulge;
  return Acad::eOk;
}

ErrorStatus AcDbPolyline::getWidthsAt(unsigned int index, double& sw, double& ew) const {
  if (index >= m_verts.size()) return Acad::eInvalidIndex;
  sw = m_verts[index].startWidth;
  ew = m_verts[index].endWidth;
  return Acad::eOk;
}

ErrorStatus AcDbPolyline::setClosed(bool c) {
  CHECK_WRITE();
  m_closed = c;
  return Acad::eOk;
}
ErrorStatus AcDbPolyline::setElevation(double e) {
  CHECK_WRITE();
  m_elevation = e;
  return Acad::eOk;
}
ErrorStatus AcDbPolyline::setNormal(const AcGeVector3d& n) {
  CHECK_WRITE();
  if (n.isZeroLength()) return Acad::eInvalidInput;
  m_normal = n.normal();
  return Acad::eOk;
}
ErrorStatus AcDbPolyline::setConstantWidth(double w) {
  CHECK_WRITE();
  m_constWidth = w;
  // Replaces the widths of all present vertices, including ones set individually. Vertices added
  // later bring their own.
  for (auto& v : m_verts) v.startWidth = v.endWidth = w;
  return Acad::eOk;
}

ErrorStatus AcDbPolyline::getStartPoint(AcGePoint3d& p) const {
  if (m_verts.empty()) return Acad::eDegenerateGeometry;
  return getPointAt(0, p);
}

ErrorStatus AcDbPolyline::getEndPoint(AcGePoint3d& p) const {
  if (m_verts.empty()) return Acad::eDegenerateGeometry;
  // A closed polyline ends where it starts, at vertex 0. The empty test above is needed because
  // numVerts() - 1 would wrap round on an unsigned count.
  return getPointAt(m_closed ? 0u : numVerts() - 1, p);
}

ErrorStatus AcDbPolyline::getGeomExtents(AcDbExtents& ext) const {
  if (m_verts.empty()) return Acad::eInvalidExtents;
  ext = AcDbExtents();
  for (unsigned i = 0; i < numVerts(); ++i) {
    AcGePoint3d p;
    getPointAt(i, p);
    ext.addPoint(p);
  }
  return Acad::eOk;
}

// Takes the vertices out to world space, transforms them there, and lays them back into the plane
// of the new normal, since vertices are stored as 2D points.
ErrorStatus AcDbPolyline::transformBy(const AcGeMatrix3d& m) {
  CHECK_WRITE();
  // All world points must be gathered before the normal or elevation changes, because getPointAt
  // uses both.
  std::vector<AcGePoint3d> world;
  for (unsigned i = 0; i < numVerts(); ++i) {
    AcGePoint3d p;
    getPointAt(i, p);
    world.push_back(p.transformBy(m));
  }
  AcGeVector3d n = m_normal;
  n.transformBy(m);
  // A matrix that collapses the normal leaves no plane to store the vertices in. Nothing has been
  // modified at this point, so the polyline stays as it was.
  if (n.isZeroLength()) return Acad::eInvalidInput;
  m_normal = n.normal();
  AcGeMatrix3d toPlane = AcGeMatrix3d::worldToPlane(m_normal);
  for (unsigned i = 0; i < numVerts(); ++i) {
    AcGePoint3d q = world[i];
    q.transformBy(toPlane);
    m_verts[i].pt = AcGePoint2d(q.x, q.y);
    // One elevation serves the whole polyline, so it is taken from the first vertex.
    if (i == 0) m_elevation = q.z;
  }
  // A negative determinant means a mirror, which reverses the turning direction of each arc
  // segment: a bulge of 0.5 becomes -0.5.
  if (m.det() < 0)
    for (auto& v : m_verts) v.bulge = -v.bulge;
  return Acad::eOk;
}

void AcDbPolyline::dxfOutFields(AcDbDxfFiler* f) const {
  AcDbCurve::dxfOutFields(f);
  f->writeSubclassMarker(L"AcDbPolyline");
  f->writeInt32(90, static_cast<std::int32_t>(m_verts.size()));
  f->writeInt16(70, (m_closed ? 1 : 0) | (m_plinegen ? 128 : 0));
  // Has to precede the vertices, because dxfInGroup gives each new vertex the constant width known
  // at that moment.
  f->writeDouble(43, m_constWidth);
  if (m_elevation != 0.0) f->writeDouble(38, m_elevation);
  for (const auto& v : m_verts) {
    f->writePoint2d(10, v.pt);
    // Both widths are written if either differs. With a constant width of 0.5, a vertex of 0.5 and
    // 1.0 writes groups 40 and 41, while one of 0.5 and 0.5 writes neither and gets its widths
    // back from group 43.
    if (v.startWidth != m_constWidth || v.endWidth != m_constWidth) {
      f->writeDouble(40, v.startWidth);
      f->writeDouble(41, v.endWidth);
    }
    if (v.bulge != 0.0) f->writeDouble(42, v.bulge);
  }
  if (!m_normal.isEqualTo(AcGeVector3d::kZAxis)) f->writeVector3d(210, m_normal);
}

bool AcDbPolyline::dxfInGroup(AcDbDxfFiler* f, const AcDbDxfGroup& g) {
  switch (g.code) {
    case 90: {
      // The count follows from the vertices; room for them is made at once.
      int n = f->toInt(g);
      // The count is merely a hint. The upper limit keeps an absurd number in the file from
      // claiming a huge block of memory; the vertices are then still read, and the vector grows as
      // needed.
      if (n > 0 && n < 1000000 && m_verts.empty()) m_verts.reserve(static_cast<size_t>(n));
      return true;
    }
    case 70: {
      int fl = f->toInt(g);
      m_closed = fl & 1;
      m_plinegen = (fl & 128) != 0;
      return true;
    }
    case 43: m_constWidth = f->toDouble(g); return true;
    case 38: m_elevation = f->toDouble(g); return true;
    // Each group 10 starts a new vertex, and the groups 40, 41 and 42 that follow apply to it
    // until the next one.
    case 10: {
      Vertex v;
      v.pt.x = f->toDouble(g);
      // The y coordinate is expected in the very next group. If another code comes instead, it is
      // pushed back so that it is still handled in its turn.
      if (const AcDbDxfGroup* n = f->nextItem()) {
        if (n->code == 20)
          v.pt.y = f->toDouble(*n);
        else
          f->pushBackItem();
      }
      v.startWidth = v.endWidth = m_constWidth;
      m_verts.push_back(v);
      return true;
    }
    case 40:
      // A width or bulge ahead of the first vertex has nowhere to go. It is dropped, but still
      // counts as handled, so the base class does not see it.
      if (!m_verts.empty()) m_verts.back().startWidth = f->toDouble(g);
      return true;
    case 41:
      if (!m_verts.empty()) m_verts.back().endWidth = f->toDouble(g);
      return true;
    case 42:
      if (!m_verts.empty()) m_verts.back().bulge = f->toDouble(g);
      return true;
    case 210: {
      m_normal = arxiReadNormal(f, g);
      return true;
    }
    default: return AcDbCurve::dxfInGroup(f, g);
  }
}

// ---------------------------------------------------------------- vertices

ARX_DEFINE_ABSTRACT_CLASS(AcDbVertex, AcDbEntity)
ARX_DEFINE_CLASS(AcDb2dVertex, AcDbVertex, L"")
ARX_DEFINE_CLASS(AcDb3dPolylineVertex, AcDbVertex, L"")
ARX_DEFINE_CLASS(AcDbSequenceEnd, AcDbEntity, L"SEQEND")

ErrorStatus AcDb2dVertex::setPosition(const AcGePoint3d& p) {
  CHECK_WRITE();
  m_pos = p;
  return Acad::eOk;
}
ErrorStatus AcDb2dVertex::setBulge(double b) {
  CHECK_WRITE();
  m_bulge = b;
  return Acad::eOk;
}

void AcDb2dVertex::dxfOutFields(AcDbDxfFiler* f) const {
  AcDbVertex::dxfOutFields(f);
  // A vertex needs two markers after the entity part: the common vertex one, then the one that
  // tells its kind.
  f->writeSubclassMarker(L"AcDbVertex");
  f->writeSubclassMarker(L"AcDb2dVertex");
  f->writePoint3d(10, m_pos);
  if (m_startWidth != 0.0) f->writeDouble(40, m_startWidth);
  if (m_endWidth != 0.0) f->writeDouble(41, m_endWidth);
  if (m_bulge != 0.0) f->writeDouble(42, m_bulge);
  f->writeInt16(70, m_flags);
}

bool AcDb2dVertex::dxfInGroup(AcDbDxfFiler* f, const AcDbDxfGroup& g) {
  switch (g.code) {
    case 10: m_pos = f->readPoint(g); return true;
    case 40: m_startWidth = f->toDouble(g); return true;
    case 41: m_endWidth = f->toDouble(g); return true;
    case 42: m_bulge = f->toDouble(g); return true;
    case 70: m_flags = f->toInt(g); return true;
    default: return AcDbVertex::dxfInGroup(f, g);
  }
}

ErrorStatus AcDb3dPolylineVertex::setPosition(const AcGePoint3d& p) {
  CHECK_WRITE();
  m_pos = p;
  return Acad::eOk;
}

void AcDb3dPolylineVertex::dxfOutFields(AcDbDxfFiler* f) const {
  AcDbVertex::dxfOutFields(f);
  f->writeSubclassMarker(L"AcDbVertex");
  f->writeSubclassMarker(L"AcDb3dPolylineVertex");
  f->writePoint3d(10, m_pos);
  // The flag is fixed by the class and not stored, so the reader below parses group 70 and ignores
  // its value.
  f->writeInt16(70, 32);
}

bool AcDb3dPolylineVertex::dxfInGroup(AcDbDxfFiler* f, const AcDbDxfGroup& g) {
  switch (g.code) {
    case 10: m_pos = f->readPoint(g); return true;
    case 70: f->toInt(g); return true;
    default: return AcDbVertex::dxfInGroup(f, g);
  }
}

// ---------------------------------------------------------------- polylines with vertices

ARX_DEFINE_ABSTRACT_CLASS(AcDbPolylineWithVertices, AcDbCurve)
ARX_DEFINE_CLASS(AcDb2dPolyline, AcDbPolylineWithVertices, L"")
ARX_DEFINE_CLASS(AcDb3dPolyline, AcDbPolylineWithVertices, L"")

static AcDbHandle ensureSeqend(AcDbEntity* owner, AcDbHandle current) {
  auto* impl = owner->database()->impl();
  if (!current.isNull() && impl->find(current)) return current;
  return impl->makeSeqend(owner);
}

ErrorStatus AcDbPolylineWithVertices::appendVertex(AcDbObjectId& id, AcDbVertex* v) {
  // Cleared first, so the caller gets a null id on each failure path.
  id = AcDbObjectId();
  if (!v) return Acad::eNullObjectPointer;
  if (!database()) return Acad::eNotInDatabase;
  CHECK_WRITE();
  // Each polyline class takes one kind of vertex, and the check comes before the vertex is added,
  // so a wrong one never enters the database.
  if (!acceptsVertex(v)) return Acad::eNotThatKindOfClass;
  // A vertex that is already resident has an owner, and must not end up in a second polyline's
  // list.
  if (v->database()) return Acad::eAlreadyInDb;
  // Adds the vertex with this polyline as its owner. The list is extended only after this
  // succeeds, so a failure leaves the polyline as it was.
  ErrorStatus es = database()->impl()->add(v, handle());
  if (es != Acad::eOk) return es;
  // The vertex takes the polyline's layer, replacing any it had. This comes after the add, because
  // layerId() refers to this database.
  v->setLayer(layerId(), false);
  m_vertices.push_back(v->handle());
  m_seqend = ensureSeqend(this, m_seqend);
  id = v->objectId();
  return Acad::eOk;
}

ErrorStatus AcDbPolylineWithVertices::appendVertex(AcDbVertex* v) {
  AcDbObjectId id;
  return appendVertex(id, v);
}

// Lists vertices in drawing order. Handles that lead nowhere are left out in either case, erased
// vertices only if skipErased is set; outside a database the list is empty.
AcDbObjectIdArray AcDbPolylineWithVertices::vertexIds(bool skipErased) const {
  AcDbObjectIdArray r;
  if (!database()) return r;
  for (AcDbHandle h : m_vertices) {
    AcDbObject* o = database()->impl()->find(h);
    if (o && (!skipErased || !o->isErased())) r.emplace_back(database(), h);
  }
  return r;
}

// The iterator is allocated here and the caller has to delete it. It walks the ids gathered at
// this moment, so vertices appended later do not appear.
AcDbObjectIterator* AcDbPolylineWithVertices::vertexIterator() const { return new AcDbObjectIterator(vertexIds()); }

ErrorStatus AcDbPolylineWithVertices::setClosed(bool c) {
  CHECK_WRITE();
  // Bit 1 is the closed flag, and the other bits survive: flags of 5 become 4 when the polyline is
  // opened.
  m_flags = c ? (m_flags | 1) : (m_flags & ~1);
  return Acad::eOk;
}

void AcDbPolylineWithVertices::ownedObjects(std::vector<AcDbHandle>& out) const {
  AcDbCurve::ownedObjects(out);
  // Vertices come first and the end marker last, the order in which a DXF file lists them.
  out.insert(out.end(), m_vertices.begin(), m_vertices.end());
  if (!m_seqend.isNull()) out.push_back(m_seqend);
}

// Feeds forSubents, so the end marker follows layer, colour and the other shared properties just
// as the vertices do.
void AcDbPolylineWithVertices::subEntities(std::vector<AcDbHandle>& out) const {
  out.insert(out.end(), m_vertices.begin(), m_vertices.end());
  if (!m_seqend.isNull()) out.push_back(m_seqend);
}

// Collects the world positions of vertices that are not erased, with worldPositionOf hiding the
// difference between 2D and 3D kinds. An empty result is what the start, end and extents methods
// report as an error.
std::vector<AcGePoint3d> AcDbPolylineWithVertices::vertexPoints() const {
  std::vector<AcGePoint3d> pts;
  if (!database()) return pts;
  for (AcDbHandle h : m_vertices) {
    auto* v = database()->impl()->findAs<AcDbVertex>(h);
    if (v && !v->isErased()) pts.push_back(worldPositionOf(v));
  }
  return pts;
}

ErrorStatus AcDbPolylineWithVertices::transformVertices(const AcGeMatrix3d& m) {
  // Vertices can be reached only through a database, so outside one there is nothing to move and
  // the call succeeds.
  if (!database()) return Acad::eOk;
  for (AcDbHandle h : m_vertices) {
    auto* impl = database()->impl();
    if (auto* v3 = impl->findAs<AcDb3dPolylineVertex>(h)) {
      // The position is set directly, past setPosition and its write check, so the write has to be
      // noted here first.
      impl->noteWrite(v3);
      AcGePoint3d p = v3->position();
      v3->m_pos = p.transformBy(m);
    }
  }
  return Acad::eOk;
}

ErrorStatus AcDb2dPolyline::setElevation(double e) {
  CHECK_WRITE();
  m_elevation = e;
  return Acad::eOk;
}
ErrorStatus AcDb2dPolyline::setNormal(const AcGeVector3d& n) {
  CHECK_WRITE();
  if (n.isZeroLength()) return Acad::eInvalidInput;
  m_normal = n.normal();
  return Acad::eOk;
}

AcGePoint3d AcDb2dPolyline::vertexPosition(const AcDb2dVertex& v) const {
  // The height comes from the polyline's elevation, and the z stored in the vertex is ignored.
  AcGePoint3d p(v.position().x, v.position().y, m_elevation);
  return p.transformBy(AcGeMatrix3d::planeToWorld(m_normal));
}

AcGePoint3d AcDb2dPolyline::worldPositionOf(const AcDbVertex* v) const {
  auto* v2 = AcDb2dVertex::cast(v);
  return v2 ? vertexPosition(*v2) : AcGePoint3d();
}

bool AcDb2dPolyline::acceptsVertex(const AcDbVertex* v) const { return AcDb2dVertex::cast(v) != nullptr; }

ErrorStatus AcDb2dPolyline::getStartPoint(AcGePoint3d& p) const {
  auto pts = vertexPoints();
  if (pts.empty()) return Acad::eDegenerateGeometry;
  p = pts.front();
  return Acad::eOk;
}

ErrorStatus AcDb2dPolyline::getEndPoint(AcGePoint3d& p) const {
  auto pts = vertexPoints();
  if (pts.empty()) return Acad::eDegenerateGeometry;
  // A closed polyline ends at its first vertex that is not erased, as vertexPoints leaves erased
  // ones out.
  p = isClosed() ? pts.front() : pts.back();
  return Acad::eOk;
}

ErrorStatus AcDb2dPolyline::getGeomExtents(AcDbExtents& ext) const {
  auto pts = vertexPoints();
  if (pts.empty()) return Acad::eInvalidExtents;
  ext = AcDbExtents();
  for (const auto& p : pts) ext.addPoint(p);
  return Acad::eOk;
}

ErrorStatus AcDb2dPolyline::transformBy(const AcGeMatrix3d& m) {
  CHECK_WRITE();
  if (!database()) return Acad::eNotInDatabase;
  AcGeVector3d n = m_normal;
  n.transformBy(m);
  // Checked before any vertex is touched, so a matrix that collapses the normal leaves the
  // polyline unchanged.
  if (n.isZeroLength()) return Acad::eInvalidInput;
  AcGeVector3d newNormal = n.normal();
  AcGeMatrix3d toPlane = AcGeMatrix3d::worldToPlane(newNormal);
  auto* impl = database()->impl();
  bool first = true;
  for (AcDbHandle h : m_vertices) {
    auto* v = impl->findAs<AcDb2dVertex>(h);
    if (!v) continue;
    AcGePoint3d w = vertexPosition(*v);
    w.transformBy(m).transformBy(toPlane);
    impl->noteWrite(v);
    v->m_pos = AcGePoint3d(w.x, w.y, 0.0);
    if (first) {
      m_elevation = w.z;
      first = false;
    }
  }
  m_normal = newNormal;
  return Acad::eOk;
}

void AcDb2dPolyline::dxfOutFields(AcDbDxfFiler* f) const {
  AcDbPolylineWithVertices::dxfOutFields(f);
  f->writeSubclassMarker(L"AcDb2dPolyline");
  f->writeInt16(66, 1);
  // This point exists to carry the elevation in z; x and y are 0, and the reader takes z alone.
  f->writePoint3d(10, AcGePoint3d(0, 0, m_elevation));
  // Bit 8 marks a 3D polyline in DXF, where both kinds share one entity name, so it is removed
  // here: 9 is written as 1. AcDb3dPolyline sets the same bit.
  f->writeInt16(70, m_flags & ~8);
  if (m_type != AcDb::k2dSimplePoly)
    f->writeInt16(75, m_type == AcDb::k2dQuadSplinePoly ? 5 : m_type == AcDb::k2dCubicSplinePoly ? 6 : 0);
  if (!m_normal.isEqualTo(AcGeVector3d::kZAxis)) f->writeVector3d(210, m_normal);
}

bool AcDb2dPolyline::dxfInGroup(AcDbDxfFiler* f, const AcDbDxfGroup& g) {
  switch (g.code) {
    case 66: f->toInt(g); return true;
    case 10: m_elevation = f->readPoint(g).z; return true;
    case 70: m_flags = f->toInt(g); return true;
    case 210: {
      m_normal = arxiReadNormal(f, g);
      return true;
    }
    default: return AcDbPolylineWithVertices::dxfInGroup(f, g);
  }
}

AcGePoint3d AcDb3dPolyline::worldPositionOf(const AcDbVertex* v) const {
  auto* v3 = AcDb3dPolylineVertex::cast(v);
  return v3 ? v3->position() : AcGePoint3d();
}

bool AcDb3dPolyline::acceptsVertex(const AcDbVertex* v) const { return AcDb3dPolylineVertex::cast(v) != nullptr; }

ErrorStatus AcDb3dPolyline::getStartPoint(AcGePoint3d& p) const {
  auto pts = vertexPoints();
  if (pts.empty()) return Acad::eDegenerateGeometry;
  p = pts.front();
  return Acad::eOk;
}

ErrorStatus AcDb3dPolyline::getEndPoint(AcGePoint3d& p) const {
  auto pts = vertexPoints();
  if (pts.empty()) return Acad::eDegenerateGeometry;
  p = isClosed() ? pts.front() : pts.back();
  return Acad::eOk;
}

ErrorStatus AcDb3dPolyline::getGeomExtents(AcDbExtents& ext) const {
  auto pts = vertexPoints();
  if (pts.empty()) return Acad::eInvalidExtents;
  ext = AcDbExtents();
  for (const auto& p : pts) ext.addPoint(p);
  return Acad::eOk;
}

ErrorStatus AcDb3dPolyline::transformBy(const AcGeMatrix3d& m) {
  CHECK_WRITE();
  return transformVertices(m);
}

void AcDb3dPolyline::dxfOutFields(AcDbDxfFiler* f) const {
  AcDbPolylineWithVertices::dxfOutFields(f);
  f->writeSubclassMarker(L"AcDb3dPolyline");
  f->writeInt16(66, 1);
  // A 3D polyline has no elevation, so the point is just the origin, and the reader parses and
  // discards it.
  f->writePoint3d(10, AcGePoint3d());
  f->writeInt16(70, m_flags | 8);
}

bool AcDb3dPolyline::dxfInGroup(AcDbDxfFiler* f, const AcDbDxfGroup& g) {
  switch (g.code) {
    case 66: f->toInt(g); return true;
    case 10: f->readPoint(g); return true;
    // The bit is forced on when reading as well, so the flags agree with the class whatever the
    // file says.
    case 70: m_flags = f->toInt(g) | 8; return true;
    default: return AcDbPolylineWithVertices::dxfInGroup(f, g);
  }
}

// ---------------------------------------------------------------- circle, arc

ARX_DEFINE_CLASS(AcDbCircle, AcDbCurve, L"CIRCLE")
ARX_DEFINE_CLASS(AcDbArc, AcDbCircle, L"ARC")

ErrorStatus AcDbCircle::setCenter(const AcGePoint3d& c) {
  CHECK_WRITE();
  m_center = c;
  return Acad::eOk;
}
ErrorStatus AcDbCircle::setRadius(double r) {
  CHECK_WRITE();
  // The negated form refuses NaN as well as zero and negative radii.
  if (!(r > 0.0)) return Acad::eInvalidInput;
  m_radius = r;
  return Acad::eOk;
}
ErrorStatus AcDbCircle::setNormal(const AcGeVector3d& n) {
  CHECK_WRITE();
  if (n.isZeroLength()) return Acad::eInvalidInput;
  m_normal = n.normal();
  return Acad::eOk;
}

// Angles are in radians, counted from the X axis that the arbitrary axis rule derives from the
// normal. With the Z axis as normal, centre at the origin and radius 2, an angle of pi/2 gives (0,
// 2, 0).
AcGePoint3d AcDbCircle::pointAtAngle(double a) const {
  AcGeVector3d ax = acgeArbitraryXAxis(m_normal);
  AcGeVector3d ay = m_normal.crossProduct(ax).normal();
  return m_center + ax * (m_radius * std::cos(a)) + ay * (m_radius * std::sin(a));
}

ErrorStatus AcDbCircle::getStartPoint(AcGePoint3d& p) const {
  p = pointAtAngle(0.0);
  return Acad::eOk;
}

ErrorStatus AcDbCircle::getGeomExtents(AcDbExtents& ext) const {
  AcGeVector3d n = m_normal.normal();
  // Along each axis a circle reaches radius times sqrt(1 - n*n), n being the normal's component
  // there. A circle of radius 2 facing Z reaches 2 in x, 2 in y and 0 in z. The max guards against
  // a component rounded slightly above 1, whose root would be NaN.
  AcGeVector3d d(m_radius * std::sqrt(std::max(0.0, 1 - n.x * n.x)), m_radius * std::sqrt(std::max(0.0, 1 - n.y * n.y)),
                 m_radius * std::sqrt(std::max(0.0, 1 - n.z * n.z)));
  ext = AcDbExtents(m_center - d, m_center + d);
  return Acad::eOk;
}

ErrorStatus AcDbCircle::transformBy(const AcGeMatrix3d& m) {
  CHECK_WRITE();
  // The radius is found by moving a point of the circle along with the centre and measuring the
  // distance again: a uniform scale of 3 turns radius 2 into 6. The point must be taken before
  // centre and normal change.
  AcGeVector3d u = acgeArbitraryXAxis(m_normal) * m_radius;
  AcGePoint3d onCircle = m_center + u;
  m_center.transformBy(m);
  onCircle.transformBy(m);
  m_radius = m_center.distanceTo(onCircle);
  m_normal.transformBy(m).normalize();
  if (m.det() < 0) m_normal.negate();
  return Acad::eOk;
}

void AcDbCircle::dxfOutFields(AcDbDxfFiler* f) const {
  AcDbCurve::dxfOutFields(f);
  f->writeSubclassMarker(L"AcDbCircle");
  if (m_thickness != 0.0) f->writeDouble(39, m_thickness);
  AcGePoint3d c = m_center;
  // The centre is held in world coordinates, but DXF wants it in the system of the circle's plane.
  // With the Z axis as normal the two agree and no conversion is needed.
  if (!m_normal.isEqualTo(AcGeVector3d::kZAxis)) c.transformBy(AcGeMatrix3d::worldToPlane(m_normal));
  f->writePoint3d(10, c);
  f->writeDouble(40, m_radius);
  if (!m_normal.isEqualTo(AcGeVector3d::kZAxis)) f->writeVector3d(210, m_normal);
}

bool AcDbCircle::dxfInGroup(AcDbDxfFiler* f, const AcDbDxfGroup& g) {
  if (f->subclass() == L"AcDbArc") return AcDbCurve::dxfInGroup(f, g);
  switch (g.code) {
    case 10: m_center = f->readPoint(g); return true;  // in the object system; converted at the end
    case 40: m_radius = f->toDouble(g); return true;
    case 39: m_thickness = f->toDouble(g); return true;
    case 210: {
      m_normal = arxiReadNormal(f, g);
      return true;
    }
    default: return AcDbCurve::dxfInGroup(f, g);
  }
}

// The centre can be converted only here, since group 210 with the normal may follow group 10. It
// is converted in place, so this must run once per read.
ErrorStatus AcDbCircle::dxfInEnd(AcDbDxfFiler* f) {
  // A zero normal from the file would give no plane, so the Z axis replaces it before the
  // conversion.
  if (m_normal.isZeroLength()) m_normal = AcGeVector3d::kZAxis;
  if (!m_normal.isEqualTo(AcGeVector3d::kZAxis)) m_center.transformBy(AcGeMatrix3d::planeToWorld(m_normal));
  return AcDbCurve::dxfInEnd(f);
}

ErrorStatus AcDbArc::setStartAngle(double a) {
  CHECK_WRITE();
  m_startAngle = a;
  return Acad::eOk;
}
ErrorStatus AcDbArc::setEndAngle(double a) {
  CHECK_WRITE();
  m_endAngle = a;
  return Acad::eOk;
}
ErrorStatus AcDbArc::getStartPoint(AcGePoint3d& p) const {
  p = pointAtAngle(m_startAngle);
  return Acad::eOk;
}
ErrorStatus AcDbArc::getEndPoint(AcGePoint3d& p) const {
  p = pointAtAngle(m_endAngle);
  return Acad::eOk;
}

ErrorStatus AcDbArc::getGeomExtents(AcDbExtents& ext) const {
  // An arc runs from start to end with rising angle, so an end below the start gets full turns
  // added: 270 to 90 degrees becomes 270 to 450.
  double a0 = m_startAngle, a1 = m_endAngle;
  while (a1 < a0) a1 += 2 * M_PI;
  ext = AcDbExtents();
  const int n = 64;
  // The box is built from 65 evenly spaced points, both ends included, so its accuracy depends on
  // the step; for a half circle that is about 2.8 degrees.
  for (int i = 0; i <= n; ++i) ext.addPoint(pointAtAngle(a0 + (a1 - a0) * i / n));
  return Acad::eOk;
}

ErrorStatus AcDbArc::transformBy(const AcGeMatrix3d& m) {
  CHECK_WRITE();
  // Start and end points must be taken while centre, radius, normal and angles still describe the
  // old arc, because the base call below replaces the first three.
  AcGePoint3d s, e;
  getStartPoint(s);
  getEndPoint(e);
  s.transformBy(m);
  e.transformBy(m);
  if (ErrorStatus es = AcDbCircle::transformBy(m); es != Acad::eOk) return es;
  // Angles are measured from the axis that belongs to the new normal, so this has to follow the
  // base call.
  AcGeVector3d ax = acgeArbitraryXAxis(m_normal);
  m_startAngle = ax.angleTo(s - m_center, m_normal);
  m_endAngle = ax.angleTo(e - m_center, m_normal);
  if (m.det() < 0) std::swap(m_startAngle, m_endAngle);
  return Acad::eOk;
}

void AcDbArc::dxfOutFields(AcDbDxfFiler* f) const {
  AcDbCircle::dxfOutFields(f);
  f->writeSubclassMarker(L"AcDbArc");
  // Angles are held in radians and written in degrees: pi/2 goes out as 90. dxfInGroup converts
  // back.
  f->writeDouble(50, m_startAngle * 180.0 / M_PI);
  f->writeDouble(51, m_endAngle * 180.0 / M_PI);
}

bool AcDbArc::dxfInGroup(AcDbDxfFiler* f, const AcDbDxfGroup& g) {
  // The angles are handled ahead of the subclass test, so they are accepted under either marker.
  switch (g.code) {
    case 50: m_startAngle = f->toDouble(g) * M_PI / 180.0; return true;
    case 51: m_endAngle = f->toDouble(g) * M_PI / 180.0; return true;
    default: break;
  }
  // AcDbCircle::dxfInGroup passes over its own groups while the subclass is AcDbArc. Renaming the
  // subclass lets a centre or radius that comes late still be read.
  if (f->subclass() == L"AcDbArc") f->setSubclass(L"AcDbCircle");  // tolerate circle groups after the marker
  bool r = AcDbCircle::dxfInGroup(f, g);
  return r;
}

// ---------------------------------------------------------------- point

ARX_DEFINE_CLASS(AcDbPoint, AcDbEntity, L"POINT")

ErrorStatus AcDbPoint::setPosition(const AcGePoint3d& p) {
  CHECK_WRITE();
  m_pos = p;
  return Acad::eOk;
}
ErrorStatus AcDbPoint::setNormal(const AcGeVector3d& n) {
  CHECK_WRITE();
  if (n.isZeroLength()) return Acad::eInvalidInput;
  m_normal = n.normal();
  return Acad::eOk;
}
ErrorStatus AcDbPoint::getGeomExtents(AcDbExtents& ext) const {
  // A point has no size, so both corners of the box coincide.
  ext = AcDbExtents(m_pos, m_pos);
  return Acad::eOk;
}
ErrorStatus AcDbPoint::transformBy(const AcGeMatrix3d& m) {
  CHECK_WRITE();
  m_pos.transformBy(m);
  m_normal.transformBy(m).normalize();
  return Acad::eOk;
}

void AcDbPoint::dxfOutFields(AcDbDxfFiler* f) const {
  AcDbEntity::dxfOutFields(f);
  f->writeSubclassMarker(L"AcDbPoint");
  f->writePoint3d(10, m_pos);
  if (m_thickness != 0.0) f->writeDouble(39, m_thickness);
  if (!m_normal.isEqualTo(AcGeVector3d::kZAxis)) f->writeVector3d(210, m_normal);
}

bool AcDbPoint::dxfInGroup(AcDbDxfFiler* f, const AcDbDxfGroup& g) {
  switch (g.code) {
    case 10: m_pos = f->readPoint(g); return true;
    case 39: m_thickness = f->toDouble(g); return true;
    case 210: {
      m_normal = arxiReadNormal(f, g);
      return true;
    }
    // Parsed and dropped: the class has no field for it, and returning true keeps the group from
    // the base class.
    case 50: f->toDouble(g); return true;
    default: return AcDbEntity::dxfInGroup(f, g);
  }
}

void AcDbPolylineWithVertices::subAddedToDatabase() {
  // Goes first, so the polyline's own layer and linetype handles are settled before it is passed
  // on as owner of an end marker.
  AcDbCurve::subAddedToDatabase();
  // No end marker is made while the database is reading. Otherwise one is ensured at once, so even
  // a polyline without vertices has its end marker.
  if (!database()->impl()->reading) m_seqend = ensureSeqend(this, m_seqend);
}

// Symbol tables and their records: blocks with their entities, layers,
// linetypes, text styles and the generic records, with their DXF form.
#include <algorithm>

#include "dbimpl.h"
#include "strutil.h"

using Acad::ErrorStatus;

ARX_DEFINE_ABSTRACT_CLASS(AcDbSymbolTableRecord, AcDbObject)
ARX_DEFINE_ABSTRACT_CLASS(AcDbSymbolTable, AcDbObject)
ARX_DEFINE_CLASS(AcDbBlockTable, AcDbSymbolTable, L"")
ARX_DEFINE_CLASS(AcDbLayerTable, AcDbSymbolTable, L"")
ARX_DEFINE_CLASS(AcDbLinetypeTable, AcDbSymbolTable, L"")
ARX_DEFINE_CLASS(AcDbTextStyleTable, AcDbSymbolTable, L"")
ARX_DEFINE_CLASS(AcDbRegAppTable, AcDbSymbolTable, L"")
ARX_DEFINE_CLASS(AcDbGenericTable, AcDbSymbolTable, L"")
ARX_DEFINE_CLASS(AcDbBlockTableRecord, AcDbSymbolTableRecord, L"BLOCK_RECORD")
ARX_DEFINE_CLASS(AcDbLayerTableRecord, AcDbSymbolTableRecord, L"LAYER")
ARX_DEFINE_CLASS(AcDbLinetypeTableRecord, AcDbSymbolTableRecord, L"LTYPE")
ARX_DEFINE_CLASS(AcDbTextStyleTableRecord, AcDbSymbolTableRecord, L"STYLE")
ARX_DEFINE_CLASS(AcDbRegAppTableRecord, AcDbSymbolTableRecord, L"APPID")
ARX_DEFINE_CLASS(AcDbGenericTableRecord, AcDbSymbolTableRecord, L"")
ARX_DEFINE_CLASS(AcDbBlockBegin, AcDbEntity, L"BLOCK")
ARX_DEFINE_CLASS(AcDbBlockEnd, AcDbEntity, L"ENDBLK")

static bool validSymbolName(const std::wstring& n) {
  if (n.empty() || n.size() > 255) return false;
  for (wchar_t c : n)
    if (c < 0x20 || std::wstring(L"<>/\\\":;?,|=`").find(c) != std::wstring::npos) return false;
  return true;
}

bool arxiNameKeepable(const std::wstring& name) { return !name.empty() && name.find(L'\0') == std::wstring::npos; }

bool arxiKeepName(AcDbSymbolTableRecord* rec, const std::wstring& name) {
  if (!rec || !arxiNameKeepable(name)) return false;
  rec->m_name = name;
  return true;
}

std::wstring arxiShownName(const std::wstring& name) {
  std::wstring shown;
  for (wchar_t c : name) c == L'\0' ? shown += L"^@" : shown += c;
  return shown;
}

// ---------------------------------------------------------------- records

ErrorStatus AcDbSymbolTableRecord::setName(const wchar_t* name) {
  CHECK_WRITE();
  std::wstring n = name ? name : L"";
  if (!validSymbolName(n) && !(n.size() > 1 && n[0] == L'*' && validSymbolName(n.substr(1))) &&
      !(n.size() > 1 && n[0] == L'$'))
    return Acad::eInvalidInput;
  if (database() && !ownerId().isNull()) {
    AcDbHandle other = database()->impl()->findRecord(
        static_cast<AcDbSymbolTable*>(database()->impl()->find(ownerId().handle()))->tableName(), n);
    if (!other.isNull() && other != handle()) return Acad::eDuplicateRecordName;
  }
  m_name = n;
  return Acad::eOk;
}

void AcDbSymbolTableRecord::dxfOutFields(AcDbDxfFiler* f) const {
  AcDbObject::dxfOutFields(f);
  f->writeSubclassMarker(L"AcDbSymbolTableRecord");
  f->writeSubclassMarker(recordSubclass());
  f->writeString(2, m_name);
}

bool AcDbSymbolTableRecord::dxfInGroup(AcDbDxfFiler* f, const AcDbDxfGroup& g) {
  if (g.code == 2) {
    m_name = g.value;
    return true;
  }
  if (g.code == 70) {
    m_flags = f->toInt(g);
    return true;
  }
  return AcDbObject::dxfInGroup(f, g);
}

ErrorStatus AcDbSymbolTableIterator::getRecordId(AcDbObjectId& id) const {
  if (done()) return Acad::eInvalidIndex;
  id = m_ids[m_pos];
  return Acad::eOk;
}

ErrorStatus AcDbSymbolTableIterator::getRecord(AcDbSymbolTableRecord*& rec, AcDb::OpenMode mode,
                                               bool openErased) const {
  rec = nullptr;
  if (done()) return Acad::eInvalidIndex;
  return acdbOpenObject(rec, m_ids[m_pos], mode, openErased);
}

// ---------------------------------------------------------------- tables

ErrorStatus AcDbSymbolTable::getAt(const wchar_t* name, AcDbObjectId& id, bool getErased) const {
  id = AcDbObjectId();
  if (!name || !database()) return Acad::eInvalidInput;
  // The key in a buffer made once for the walk.
  const std::wstring key(name);
  AcDbDatabaseImpl* impl = database()->impl();
  if (!getErased && !key.empty() && !impl->reading && impl->find(handle()) == this) {
    // The record found before by that name, while it still has it (the list decides otherwise).
    const AcDbHandle h = impl->findNamedRecord(this, key);
    if (h.isNull()) return Acad::eKeyNotFound;
    id = impl->id(h);
    return Acad::eOk;
  }
  for (AcDbHandle h : m_records) {
    auto* r = database()->impl()->findAs<AcDbSymbolTableRecord>(h);
    if (!r || (!getErased && r->isErased())) continue;
    if (arxi::iequals(r->m_name, key)) {
      id = r->objectId();
      return Acad::eOk;
    }
  }
  return Acad::eKeyNotFound;
}

ErrorStatus AcDbSymbolTable::getAt(const wchar_t* name, AcDbSymbolTableRecord*& rec, AcDb::OpenMode mode,
                                   bool openErased) const {
  rec = nullptr;
  AcDbObjectId id;
  ErrorStatus es = getAt(name, id, openErased);
  return es == Acad::eOk ? acdbOpenObject(rec, id, mode, openErased) : es;
}

bool AcDbSymbolTable::has(const wchar_t* name) const {
  AcDbObjectId id;
  return getAt(name, id) == Acad::eOk;
}

bool AcDbSymbolTable::has(AcDbObjectId id) const {
  if (id.database() != database()) return false;
  for (AcDbHandle h : m_records)
    if (h == id.handle()) return !id.isErased();
  return false;
}

ErrorStatus AcDbSymbolTable::add(AcDbObjectId& id, AcDbSymbolTableRecord* rec) {
  id = AcDbObjectId();
  if (!rec) return Acad::eNullObjectPointer;
  if (!database()) return Acad::eNotInDatabase;
  CHECK_WRITE();
  if (rec->database()) return Acad::eAlreadyInDb;
  if (!acceptsRecord(rec)) return Acad::eNotThatKindOfClass;
  if (!validSymbolName(rec->getName()) && !(rec->getName().size() > 1 && rec->getName()[0] == L'*'))
    return Acad::eInvalidInput;
  if (has(rec->getName().c_str())) return Acad::eDuplicateRecordName;
  ErrorStatus es = database()->impl()->add(rec, handle());
  if (es != Acad::eOk) return es;
  m_records.push_back(rec->handle());
  id = rec->objectId();
  return Acad::eOk;
}

ErrorStatus AcDbSymbolTable::add(AcDbSymbolTableRecord* rec) {
  AcDbObjectId id;
  return add(id, rec);
}

AcDbObjectIdArray AcDbSymbolTable::recordIds(bool skipErased) const {
  AcDbObjectIdArray r;
  if (!database()) return r;
  for (AcDbHandle h : m_records) {
    AcDbObject* o = database()->impl()->find(h);
    if (o && (!skipErased || !o->isErased())) r.emplace_back(database(), h);
  }
  return r;
}

ErrorStatus AcDbSymbolTable::newIterator(AcDbSymbolTableIterator*& it, bool atBeginning, bool skipDeleted) const {
  it = new AcDbSymbolTableIterator(recordIds(skipDeleted));
  if (!atBeginning)
    while (!it->done()) it->step();
  return Acad::eOk;
}

void AcDbSymbolTable::ownedObjects(std::vector<AcDbHandle>& out) const {
  AcDbObject::ownedObjects(out);
  out.insert(out.end(), m_records.begin(), m_records.end());
}

void AcDbSymbolTable::dxfOutFields(AcDbDxfFiler* f) const {
  f->writeString(2, m_tableName);
  AcDbObject::dxfOutFields(f);
  f->writeSubclassMarker(L"AcDbSymbolTable");
  int n = 0;
  if (database())
    for (AcDbHandle h : m_records) {
      AcDbObject* o = database()->impl()->find(h);
      if (o && !o->isErased()) ++n;
    }
  f->writeInt16(70, n);
}

bool AcDbSymbolTable::dxfInGroup(AcDbDxfFiler* f, const AcDbDxfGroup& g) {
  if (g.code == 70 || g.code == 71) {
    f->toInt(g);
    return true;
  }
  return AcDbObject::dxfInGroup(f, g);
}

bool AcDbGenericTable::acceptsRecord(const AcDbSymbolTableRecord* rec) const {
  auto* g = AcDbGenericTableRecord::cast(rec);
  return g && arxi::iequals(g->tableName(), m_tableName);
}

void AcDbGenericTable::dxfOutFields(AcDbDxfFiler* f) const {
  AcDbSymbolTable::dxfOutFields(f);
  if (m_tableName == L"DIMSTYLE") {
    f->writeSubclassMarker(L"AcDbDimStyleTable");
    f->writeInt16(71, 0);
  }
}

// ---------------------------------------------------------------- block table record

ErrorStatus AcDbBlockTableRecord::appendAcDbEntity(AcDbObjectId& id, AcDbEntity* ent) {
  id = AcDbObjectId();
  if (!ent) return Acad::eNullObjectPointer;
  if (!database()) return Acad::eNotInDatabase;
  CHECK_WRITE();
  if (ent->database()) return Acad::eAlreadyInDb;
  ErrorStatus es = database()->impl()->add(ent, handle());
  if (es != Acad::eOk) return es;
  m_entities.push_back(ent->handle());
  id = ent->objectId();
  return Acad::eOk;
}

ErrorStatus AcDbBlockTableRecord::appendAcDbEntity(AcDbEntity* ent) {
  AcDbObjectId id;
  return appendAcDbEntity(id, ent);
}

AcDbObjectIdArray AcDbBlockTableRecord::entityIds(bool skipErased) const {
  AcDbObjectIdArray r;
  if (!database()) return r;
  for (AcDbHandle h : m_entities) {
    AcDbObject* o = database()->impl()->find(h);
    if (o && (!skipErased || !o->isErased())) r.emplace_back(database(), h);
  }
  return r;
}

void AcDbBlockTableRecord::forEachEntityForRead(const std::function<void(AcDbEntity*)>& f) const {
  if (!database()) return;
  AcDbDatabaseImpl* impl = database()->impl();
  const std::vector<AcDbHandle> handles = m_entities;
  // In runs: the entries of a run found (their index places asked for a run ahead) and their
  // objects asked for, then the run's entities visited.
  constexpr size_t kRun = 32;
  AcDbDatabaseImpl::Entry* entries[kRun];
  for (size_t start = 0; start < handles.size(); start += kRun) {
    const size_t n = std::min(kRun, handles.size() - start);
    for (size_t k = 0; k < n; ++k) {
      if (start + kRun + k < handles.size()) impl->objects.prefetch(handles[start + kRun + k].value());
      entries[k] = impl->entry(handles[start + k]);
      if (entries[k] && entries[k]->obj) __builtin_prefetch(entries[k]->obj.get());
    }
    for (size_t k = 0; k < n; ++k) {
      AcDbDatabaseImpl::Entry* e = entries[k];
      if (!e || !e->obj || e->obj->isErased()) continue;
      // As open for read does.
      impl->resolveProxy(*e);
      if (e->writer) continue;
      auto* entity = AcDbEntity::cast(e->obj.get());
      if (!entity) continue;
      ++e->readers;
      f(entity);
      if (e->readers > 0) --e->readers;
    }
  }
}

ErrorStatus AcDbBlockTableRecord::newIterator(AcDbBlockTableRecordIterator*& it, bool atBeginning,
                                              bool skipDeleted) const {
  it = new AcDbBlockTableRecordIterator(entityIds(skipDeleted));
  it->start(atBeginning);
  return Acad::eOk;
}

ErrorStatus AcDbBlockTableRecordIterator::getEntityId(AcDbObjectId& id) const {
  if (done()) return Acad::eInvalidIndex;
  id = m_ids[m_pos];
  return Acad::eOk;
}

ErrorStatus AcDbBlockTableRecordIterator::getEntity(AcDbEntity*& ent, AcDb::OpenMode mode, bool openErased) const {
  ent = nullptr;
  if (done()) return Acad::eInvalidIndex;
  return acdbOpenObject(ent, m_ids[m_pos], mode, openErased);
}

ErrorStatus AcDbBlockTableRecord::setOrigin(const AcGePoint3d& p) {
  CHECK_WRITE();
  m_origin = p;
  return Acad::eOk;
}
ErrorStatus AcDbBlockTableRecord::setComments(const wchar_t* s) {
  CHECK_WRITE();
  m_comments = s ? s : L"";
  return Acad::eOk;
}
ErrorStatus AcDbBlockTableRecord::setBlockFlags(int fl) {
  CHECK_WRITE();
  m_blockFlags = fl;
  return Acad::eOk;
}

bool AcDbBlockTableRecord::isLayout() const {
  return arxi::iequals(m_name, L"*Model_Space") || arxi::toUpper(m_name).rfind(L"*PAPER_SPACE", 0) == 0;
}

bool AcDbBlockTableRecord::hasAttributeDefinitions() const {
  if (!database()) return false;
  for (AcDbHandle h : m_entities) {
    auto* d = database()->impl()->findAs<AcDbAttributeDefinition>(h);
    if (d && !d->isErased()) return true;
  }
  return false;
}

void AcDbBlockTableRecord::ownedObjects(std::vector<AcDbHandle>& out) const {
  AcDbSymbolTableRecord::ownedObjects(out);
  out.insert(out.end(), m_entities.begin(), m_entities.end());
  if (!m_begin.isNull()) out.push_back(m_begin);
  if (!m_end.isNull()) out.push_back(m_end);
}

void AcDbBlockTableRecord::dxfOutFields(AcDbDxfFiler* f) const {
  AcDbSymbolTableRecord::dxfOutFields(f);
  if (!m_layout.isNull()) f->writeHandle(340, m_layout);
}

bool AcDbBlockTableRecord::dxfInGroup(AcDbDxfFiler* f, const AcDbDxfGroup& g) {
  if (g.code == 340) {
    m_layout = f->toHandle(g);
    return true;
  }
  if (g.code == 70) {
    f->toInt(g);
    return true;
  }  // units of insertion
  if (g.code == 280 || g.code == 281) {
    f->toInt(g);
    return true;
  }
  if (g.code == 310) return true;  // preview image
  return AcDbSymbolTableRecord::dxfInGroup(f, g);
}

// ---------------------------------------------------------------- layer

ErrorStatus AcDbLayerTableRecord::setColor(const AcCmColor& c) {
  CHECK_WRITE();
  if (c.colorIndex() < 1 || c.colorIndex() > 255) return Acad::eInvalidInput;
  m_color = c;
  return Acad::eOk;
}
ErrorStatus AcDbLayerTableRecord::setIsFrozen(bool v) {
  CHECK_WRITE();
  m_flags = v ? m_flags | 1 : m_flags & ~1;
  return Acad::eOk;
}
ErrorStatus AcDbLayerTableRecord::setIsOff(bool v) {
  CHECK_WRITE();
  m_off = v;
  return Acad::eOk;
}
ErrorStatus AcDbLayerTableRecord::setIsLocked(bool v) {
  CHECK_WRITE();
  m_flags = v ? m_flags | 4 : m_flags & ~4;
  return Acad::eOk;
}
ErrorStatus AcDbLayerTableRecord::setIsHidden(bool v) {
  CHECK_WRITE();
  m_hidden = v;
  return Acad::eOk;
}
ErrorStatus AcDbLayerTableRecord::setIsPlottable(bool v) {
  CHECK_WRITE();
  m_plot = v;
  return Acad::eOk;
}
ErrorStatus AcDbLayerTableRecord::setLineWeight(AcDb::LineWeight lw) {
  CHECK_WRITE();
  m_lineweight = lw;
  return Acad::eOk;
}

AcDbObjectId AcDbLayerTableRecord::linetypeObjectId() const { return AcDbObjectId(database(), m_linetype); }

ErrorStatus AcDbLayerTableRecord::setLinetypeObjectId(AcDbObjectId id) {
  CHECK_WRITE();
  if (id.isNull() || !id.database() || !id.database()->impl()->findAs<AcDbLinetypeTableRecord>(id.handle()))
    return Acad::eInvalidInput;
  if (database() && id.database() != database()) return Acad::eWrongDatabase;
  m_linetype = id.handle();
  m_pendingLinetype.clear();
  return Acad::eOk;
}

void AcDbLayerTableRecord::subAddedToDatabase() {
  auto* impl = database()->impl();
  if (!m_pendingLinetype.empty()) m_linetype = acdbResolveRecord(impl, L"LTYPE", m_pendingLinetype);
  m_pendingLinetype.clear();
  if (!AcDbLinetypeTableRecord::cast(impl->find(m_linetype))) m_linetype = impl->findRecord(L"LTYPE", L"Continuous");
}

void AcDbLayerTableRecord::dxfOutFields(AcDbDxfFiler* f) const {
  AcDbSymbolTableRecord::dxfOutFields(f);
  f->writeInt16(70, m_flags & ~(2 | 16 | 32 | 64));
  int c = m_color.colorIndex();
  f->writeInt16(62, m_off ? -c : c);
  std::wstring lt = database() ? database()->impl()->recordName(m_linetype) : L"";
  f->writeString(6, lt.empty() ? L"Continuous" : lt);
  if (!m_plot) f->writeInt16(290, 0);
  f->writeInt16(370, m_lineweight);
  // The plot style object only when it is in the drawing.
  if (!m_plotStyle.isNull() && database() && database()->impl()->find(m_plotStyle)) f->writeHandle(390, m_plotStyle);
  if (m_trueColor >= 0) f->writeInt32(420, m_trueColor);
}

AcCmEntityColor AcDbLayerTableRecord::entityColor() const {
  AcCmEntityColor c;
  if (m_trueColor >= 0)
    c.setRGB((m_trueColor >> 16) & 0xFF, (m_trueColor >> 8) & 0xFF, m_trueColor & 0xFF);
  else
    c.setColorIndex(m_color.colorIndex());
  return c;
}

ErrorStatus AcDbLayerTableRecord::setEntityColor(const AcCmEntityColor& c) {
  CHECK_WRITE();
  if (c.isByColor()) {
    m_trueColor = static_cast<std::int32_t>(c.color() & 0xFFFFFF);
    m_color = AcCmColor(AcCmEntityColor::lookUpACI(c.red(), c.green(), c.blue()));
  } else if (c.isByACI() && c.colorIndex() >= 1 && c.colorIndex() <= 255) {
    m_trueColor = -1;
    m_color = AcCmColor(static_cast<std::uint16_t>(c.colorIndex()));
  } else {
    return Acad::eInvalidInput;
  }
  return Acad::eOk;
}

bool AcDbLayerTableRecord::dxfInGroup(AcDbDxfFiler* f, const AcDbDxfGroup& g) {
  switch (g.code) {
    case 62: {
      int c = f->toInt(g);
      m_off = c < 0;
      c = c < 0 ? -c : c;
      m_color = AcCmColor(static_cast<std::uint16_t>(c >= 1 && c <= 255 ? c : 7));
      return true;
    }
    case 6: m_pendingLinetype = g.value; return true;
    case 290: m_plot = f->toInt(g) != 0; return true;
    case 420: {
      const int v = f->toInt(g);
      m_trueColor = v >= 0 ? (v & 0xFFFFFF) : -1;
      return true;
    }
    case 370: m_lineweight = static_cast<AcDb::LineWeight>(f->toInt(g)); return true;
    case 390: m_plotStyle = f->toHandle(g); return true;
    case 347:
    case 348: f->toHandle(g); return true;
    default: return AcDbSymbolTableRecord::dxfInGroup(f, g);
  }
}

// ---------------------------------------------------------------- linetype

ErrorStatus AcDbLinetypeTableRecord::setComments(const wchar_t* s) {
  CHECK_WRITE();
  m_comments = s ? s : L"";
  return Acad::eOk;
}
ErrorStatus AcDbLinetypeTableRecord::setDashes(const std::vector<double>& d) {
  CHECK_WRITE();
  m_dashes = d;
  m_elements.resize(d.size());
  return Acad::eOk;
}
const AcDbLinetypeTableRecord::Element* AcDbLinetypeTableRecord::elementAt(int i) const {
  return i >= 0 && static_cast<size_t>(i) < m_elements.size() ? &m_elements[static_cast<size_t>(i)] : nullptr;
}
std::wstring AcDbLinetypeTableRecord::textAt(int i) const {
  const Element* e = elementAt(i);
  return e && (e->type & 2) ? e->text : std::wstring();
}
AcDbObjectId AcDbLinetypeTableRecord::shapeStyleAt(int i) const {
  const Element* e = elementAt(i);
  return e && database() ? AcDbObjectId(database(), e->style) : AcDbObjectId();
}
double AcDbLinetypeTableRecord::shapeScaleAt(int i) const {
  const Element* e = elementAt(i);
  return e ? e->scale : 0.0;
}
AcGeVector3d AcDbLinetypeTableRecord::shapeOffsetAt(int i) const {
  const Element* e = elementAt(i);
  return e ? AcGeVector3d(e->dx, e->dy, 0.0) : AcGeVector3d();
}
double AcDbLinetypeTableRecord::shapeRotationAt(int i) const {
  const Element* e = elementAt(i);
  return e ? e->rotation : 0.0;
}
ErrorStatus AcDbLinetypeTableRecord::setTextAt(int i, const wchar_t* text, AcDbObjectId style, double scale, double dx,
                                               double dy, double rotation) {
  CHECK_WRITE();
  if (i < 0 || i >= numDashes()) return Acad::eInvalidIndex;
  m_elements.resize(m_dashes.size());
  Element& e = m_elements[static_cast<size_t>(i)];
  e.type = text && *text ? 2 : 0;
  e.text = text ? text : L"";
  e.style = style.handle();
  e.scale = scale;
  e.dx = dx;
  e.dy = dy;
  e.rotation = rotation;
  return Acad::eOk;
}
double AcDbLinetypeTableRecord::dashLengthAt(int i) const {
  return (i >= 0 && i < numDashes()) ? m_dashes[static_cast<size_t>(i)] : 0.0;
}
double AcDbLinetypeTableRecord::patternLength() const {
  double s = 0.0;
  for (double d : m_dashes) s += d < 0 ? -d : d;
  return s;
}

void AcDbLinetypeTableRecord::dxfOutFields(AcDbDxfFiler* f) const {
  AcDbSymbolTableRecord::dxfOutFields(f);
  f->writeInt16(70, 0);
  f->writeString(3, m_comments);
  f->writeInt16(72, 65);
  f->writeInt16(73, numDashes());
  f->writeDouble(40, patternLength());
  for (size_t i = 0; i < m_dashes.size(); ++i) {
    f->writeDouble(49, m_dashes[i]);
    const Element* e = elementAt(static_cast<int>(i));
    if (!e || e->type == 0) {
      f->writeInt16(74, 0);
      continue;
    }
    f->writeInt16(74, e->type);
    f->writeInt16(75, e->shape);
    f->writeHandle(340, e->style);
    f->writeDouble(46, e->scale);
    f->writeDouble(50, e->rotation);
    f->writeDouble(44, e->dx);
    f->writeDouble(45, e->dy);
    if (e->type & 2) f->writeString(9, e->text);
  }
}

bool AcDbLinetypeTableRecord::dxfInGroup(AcDbDxfFiler* f, const AcDbDxfGroup& g) {
  switch (g.code) {
    case 3: m_comments = g.value; return true;
    case 49:
      m_dashes.push_back(f->toDouble(g));
      m_elements.emplace_back();
      return true;
    case 72:
    case 73: f->toInt(g); return true;
    case 40: f->toDouble(g); return true;
  }
  // The element groups follow their dash.
  Element* e = m_elements.empty() ? nullptr : &m_elements.back();
  switch (g.code) {
    case 74: {
      const int v = f->toInt(g);
      if (e) e->type = v & 6;
      return true;
    }
    case 75: {
      const int v = f->toInt(g);
      if (e) e->shape = v;
      return true;
    }
    case 44:
    case 45:
    case 46:
    case 50: {
      const double v = f->toDouble(g);
      if (e) (g.code == 44 ? e->dx : g.code == 45 ? e->dy : g.code == 46 ? e->scale : e->rotation) = v;
      return true;
    }
    case 9:
      if (e) e->text = g.value;
      return true;
    case 340: {
      const AcDbHandle h = f->toHandle(g);
      if (e) e->style = h;
      return true;
    }
    default: return AcDbSymbolTableRecord::dxfInGroup(f, g);
  }
}

// ---------------------------------------------------------------- text style

ErrorStatus AcDbTextStyleTableRecord::setFileName(const wchar_t* s) {
  CHECK_WRITE();
  m_font = s ? s : L"";
  return Acad::eOk;
}
ErrorStatus AcDbTextStyleTableRecord::setTextSize(double h) {
  CHECK_WRITE();
  m_size = h;
  return Acad::eOk;
}
ErrorStatus AcDbTextStyleTableRecord::setXScale(double s) {
  CHECK_WRITE();
  m_xscale = s;
  return Acad::eOk;
}

void AcDbTextStyleTableRecord::dxfOutFields(AcDbDxfFiler* f) const {
  AcDbSymbolTableRecord::dxfOutFields(f);
  f->writeInt16(70, m_flags & 5);
  f->writeDouble(40, m_size);
  f->writeDouble(41, m_xscale);
  f->writeDouble(50, m_oblique);
  f->writeInt16(71, m_genFlags);
  f->writeDouble(42, m_lastHeight);
  f->writeString(3, m_font);
  f->writeString(4, m_bigFont);
}

bool AcDbTextStyleTableRecord::dxfInGroup(AcDbDxfFiler* f, const AcDbDxfGroup& g) {
  switch (g.code) {
    case 40: m_size = f->toDouble(g); return true;
    case 41: m_xscale = f->toDouble(g); return true;
    case 50: m_oblique = f->toDouble(g); return true;
    case 42: m_lastHeight = f->toDouble(g); return true;
    case 71: m_genFlags = f->toInt(g); return true;
    case 3: m_font = g.value; return true;
    case 4: m_bigFont = g.value; return true;
    default: return AcDbSymbolTableRecord::dxfInGroup(f, g);
  }
}

// ---------------------------------------------------------------- generic records

void AcDbGenericTableRecord::dxfOutFields(AcDbDxfFiler* f) const {
  AcDbSymbolTableRecord::dxfOutFields(f);
  bool wroteFlags = false;
  for (const auto& g : m_groups) {
    if (g.code == 70) wroteFlags = true;
  }
  if (!wroteFlags) f->writeInt16(70, m_flags);
  for (const auto& g : m_groups) f->writeRaw(g);
}

bool AcDbGenericTableRecord::dxfInGroup(AcDbDxfFiler*, const AcDbDxfGroup& g) {
  if (g.code == 100) {
    // A marker holding NUL stays a group of its own: the record's marker is written as a C string,
    // which would cut it (and "AcDbSymbolTableRecord" with a NUL after it would vanish).
    if (g.value.find(L'\0') != std::wstring::npos)
      m_groups.push_back(g);
    else if (g.value != L"AcDbSymbolTableRecord" && m_subclass.empty())
      m_subclass = g.value;
    else if (g.value != L"AcDbSymbolTableRecord" && g.value != m_subclass)
      m_groups.push_back(g);
    return true;
  }
  if (g.code == 2 && m_name.empty()) {
    m_name = g.value;
    return true;
  }
  m_groups.push_back(g);
  return true;
}

void AcDbBlockTableRecord::subAddedToDatabase() {
  auto* impl = database()->impl();
  if (impl->reading) return;
  if (m_begin.isNull() || !impl->find(m_begin)) {
    auto* b = new AcDbBlockBegin;
    impl->add(b, handle(), AcDbHandle(), false);
    m_begin = b->handle();
  }
  if (m_end.isNull() || !impl->find(m_end)) {
    auto* e = new AcDbBlockEnd;
    impl->add(e, handle(), AcDbHandle(), false);
    m_end = e->handle();
  }
}

// Copies between databases: a drawing's model space into a block definition
// (insert) and a block definition into a new drawing (wblock).
#include <map>

#include "dbimpl.h"
#include "strutil.h"

using Acad::ErrorStatus;

// Copies objects from one database into another by writing a source object's DXF groups to a filer
// and reading them into a new object of the same class. fill walks a block's entities, copyEntity
// brings over the records and sub-objects an entity needs, and copyBlock calls fill again for the
// block behind a reference. Copies get new handles from the target, so the links to blocks,
// attributes, vertices and text styles are set anew once a copy is added. insert and wblock each
// build one cloner and hand fill a block record that is already in its database.
struct AcDbCloner {
  const AcDbDatabaseImpl& src;
  AcDbDatabaseImpl& dst;
  std::map<std::uint64_t, AcDbHandle> blocks;  // source block -> copy

  // A new object of the source object's class holding its data (not yet in
  // the target database).
  AcDbObject* copyData(const AcDbObject* o) {
    AcDbDxfFiler out(src.self);
    o->dxfOutFields(&out);
    const auto& gs = out.groups();
    size_t i = 0;
    while (i < gs.size()) {
      int c = gs[i].code;
      // The handle (5, 105) and the owner (330) belong to the source database, so they are left
      // out. The loop stops at the first other group: for 5, 330, 100, 8 it ends with i = 2 and
      // reading starts at the 100.
      if (c == 5 || c == 105 || c == 330) {
        ++i;
        continue;
      }
      // A braced 102 group is skipped whole, with the handles inside it. If its "}" is absent, the
      // inner loop runs to the end and the step after it puts i one past the size, which is why
      // the start of the copy below is clamped.
      if (c == 102 && !gs[i].value.empty() && gs[i].value[0] == L'{') {
        while (i < gs.size() && !(gs[i].code == 102 && gs[i].value == L"}")) ++i;
        ++i;
        continue;
      }
      break;
    }
    AcDbObject* obj = nullptr;
    // These three classes keep their type or table name as data, which create() has no way to pass
    // on, so they are built with that name.
    if (auto* pe = AcDbProxyEntity::cast(o))
      obj = new AcDbProxyEntity(pe->originalDxfName());
    else if (auto* po = AcDbProxyObject::cast(o))
      obj = new AcDbProxyObject(po->originalDxfName());
    else if (auto* gr = AcDbGenericTableRecord::cast(o))
      obj = new AcDbGenericTableRecord(gr->tableName().c_str(), L"");
    else
      obj = AcDbObject::cast(o->isA()->create());
    if (!obj) return nullptr;
    AcDbDxfFiler in(dst.self,
                    std::vector<AcDbDxfGroup>(gs.begin() + static_cast<long>(std::min(i, gs.size())), gs.end()));
    AcDbDxfGroup g;
    while (in.readItem(g)) {
      // The filer learns the subclass before the object sees the marker, so that each later group
      // is read in the subclass it was written under.
      if (g.code == 100) in.setSubclass(g.value);
      obj->dxfInGroup(&in, g);
    }
    obj->dxfInEnd(&in);
    if (in.hasError()) {
      delete obj;
      return nullptr;
    }
    // Extended data is taken over in packed form. Its application gets an APPID record in the
    // target, since setXDataFrom refuses names that have none.
    for (const auto& app : o->m_xdata) {
      ensureRecord(L"APPID", app.app.str());
      obj->m_xdata.push_back(app);
    }
    return obj;
  }

  // Finds the named record in the target or else makes it there, from the source's record or, if
  // that gives none, with the class defaults. A record the target already has is used as it is,
  // even when its properties differ from the source's. An empty name gives a null handle, as does
  // a table other than the four below when the source has nothing to copy.
  AcDbHandle ensureRecord(const std::wstring& table, const std::wstring& name) {
    if (name.empty()) return AcDbHandle();
    AcDbHandle h = dst.findRecord(table, name);
    if (!h.isNull()) return h;
    AcDbSymbolTableRecord* rec = nullptr;
    if (auto* s = src.findAs<AcDbSymbolTableRecord>(src.findRecord(table, name))) {
      // The layer's linetype goes first, so that it is already in the target when the copied layer
      // reads its fields.
      if (auto* layer = AcDbLayerTableRecord::cast(s))
        ensureRecord(L"LTYPE", src.recordName(layer->linetypeObjectId().handle()));
      rec = AcDbSymbolTableRecord::cast(copyData(s));
    }
    if (!rec) {
      if (table == L"LAYER")
        rec = new AcDbLayerTableRecord;
      else if (table == L"LTYPE")
        rec = new AcDbLinetypeTableRecord;
      else if (table == L"STYLE")
        rec = new AcDbTextStyleTableRecord;
      else if (table == L"APPID")
        rec = new AcDbRegAppTableRecord;
      else
        return AcDbHandle();
      arxiKeepName(rec, name);
    }
    return dst.addRecord(table, rec);
  }

  // Copies an entity with what it owns into the target block record.
  void copyEntity(const AcDbEntity* e, AcDbBlockTableRecord* owner) {
    ensureRecord(L"LAYER", e->layer());
    ensureRecord(L"LTYPE", e->linetype());
    AcDbHandle block;
    // The block is settled before the reference is copied: without a block the reference is
    // dropped, and nothing has been added yet.
    if (auto* ref = AcDbBlockReference::cast(e)) {
      block = copyBlock(ref->m_block);
      if (block.isNull()) return;
    }
    auto* copy = AcDbEntity::cast(copyData(e));
    if (!copy) return;
    // add gives the copy its handle, so it must come before the handle is listed and before
    // sub-objects name it as their owner.
    add(copy, owner->handle());
    owner->m_entities.push_back(copy->handle());
    if (auto* text = AcDbText::cast(e)) setStyle(AcDbText::cast(copy), text);
    if (auto* ref = AcDbBlockReference::cast(copy)) {
      ref->m_block = block;
      ref->m_pendingBlockName.clear();
      for (const auto& aid : AcDbBlockReference::cast(e)->attributeIds()) {
        auto* a = src.findAs<AcDbAttribute>(aid.handle());
        auto* ac = a ? AcDbAttribute::cast(copyData(a)) : nullptr;
        if (!ac) continue;
        ensureRecord(L"LAYER", a->layer());
        add(ac, ref->handle());
        setStyle(ac, a);
        ref->m_attributes.push_back(ac->handle());
      }
      if (!ref->m_attributes.empty()) ref->m_seqend = dst.makeSeqend(ref);
    } else if (auto* pl = AcDbPolylineWithVertices::cast(copy)) {
      pl->m_vertices.clear();
      for (const auto& vid : AcDbPolylineWithVertices::cast(e)->vertexIds()) {
        auto* v = src.find(vid.handle());
        auto* vc = v ? AcDbEntity::cast(copyData(v)) : nullptr;
        if (!vc) continue;
        add(vc, pl->handle());
        pl->m_vertices.push_back(vc->handle());
      }
      if (pl->m_seqend.isNull() || !dst.find(pl->m_seqend)) pl->m_seqend = dst.makeSeqend(pl);
    }
  }

  void add(AcDbObject* o, AcDbHandle owner) {
    bool wasReading = dst.reading;
    dst.reading = true;  // sequence ends are made here, not by the objects
    // The old value of reading is put back rather than false, so a target that was already being
    // read stays in that state.
    dst.add(o, owner, AcDbHandle(), false);
    dst.reading = wasReading;
  }

  void setStyle(AcDbText* copy, const AcDbText* orig) {
    if (!copy) return;
    AcDbHandle h = ensureRecord(L"STYLE", src.recordName(orig->textStyle().handle()));
    if (h.isNull()) return;
    // Needs a copy that is already added, because the open state is kept in its database entry.
    // The write flag is raised by hand around setTextStyle, without open and the snapshot it would
    // take.
    auto* e = dst.entry(copy->handle());
    e->writer = true;
    copy->setTextStyle(AcDbObjectId(dst.self, h));
    e->writer = false;
  }

  // The copy of a source block (an existing one of the same name is used).
  AcDbHandle copyBlock(AcDbHandle srcBlock) {
    auto it = blocks.find(srcBlock.value());
    if (it != blocks.end()) return it->second;
    auto* rec = src.findAs<AcDbBlockTableRecord>(srcBlock);
    if (!rec) return AcDbHandle();
    AcDbHandle existing = dst.findRecord(L"BLOCK_RECORD", rec->getName());
    if (!existing.isNull()) {
      blocks[srcBlock.value()] = existing;
      return existing;
    }
    auto* copy = new AcDbBlockTableRecord;
    arxiKeepName(copy, rec->getName());
    copy->setOrigin(rec->origin());
    copy->setComments(rec->comments().c_str());
    copy->setBlockFlags(rec->blockFlags());
    AcDbHandle h = dst.addRecord(L"BLOCK_RECORD", copy);
    // Noted before fill runs: a block that refers to itself, directly or through others, then
    // finds its copy here instead of recursing without end.
    blocks[srcBlock.value()] = h;
    fill(rec, copy);
    return h;
  }

  void fill(const AcDbBlockTableRecord* from, AcDbBlockTableRecord* to) {
    for (const auto& id : from->entityIds())
      if (auto* e = src.findAs<AcDbEntity>(id.handle())) copyEntity(e, to);
  }
};

// Makes a new block from the source's model space. When the name is taken, the status is
// eDuplicateRecordName but blockId still names the existing block.
ErrorStatus AcDbDatabase::insert(AcDbObjectId& blockId, const wchar_t* blockName, AcDbDatabase* source) {
  blockId = AcDbObjectId();
  if (!source || source == this || !blockName || !*blockName) return Acad::eInvalidInput;
  AcDbHandle existing = m_impl->findRecord(L"BLOCK_RECORD", blockName);
  if (!existing.isNull()) {
    blockId = AcDbObjectId(this, existing);
    return Acad::eDuplicateRecordName;
  }
  auto* ms = source->impl()->findAs<AcDbBlockTableRecord>(source->impl()->modelSpace);
  if (!ms) return Acad::eNoDatabase;
  auto* rec = new AcDbBlockTableRecord;
  if (rec->setName(blockName) != Acad::eOk) {
    delete rec;
    return Acad::eInvalidInput;
  }
  AcDbTypedValueArray base;
  if (source->getHeaderVariable(L"$INSBASE", base) && !base.empty()) rec->setOrigin(base[0].pt);
  AcDbHandle h = m_impl->addRecord(L"BLOCK_RECORD", rec);
  // addRecord has already deleted the record when it fails, so it is not deleted here, unlike
  // after a refused name above.
  if (h.isNull()) return Acad::eInvalidInput;
  AcDbCloner c{*source->impl(), *m_impl, {}};
  c.fill(ms, rec);
  blockId = AcDbObjectId(this, h);
  return Acad::eOk;
}

ErrorStatus AcDbDatabase::wblock(AcDbDatabase*& output, AcDbObjectId blockId) {
  output = nullptr;
  if (blockId.database() != this) return Acad::eWrongDatabase;
  auto* rec = m_impl->findAs<AcDbBlockTableRecord>(blockId.handle());
  if (!rec || rec->isErased()) return Acad::eKeyNotFound;
  // The new drawing belongs to the caller through output. Its default model space receives the
  // entities, and the block's origin travels as $INSBASE, where insert picks it up again.
  auto* db = new AcDbDatabase(true);
  auto* ms = db->impl()->findAs<AcDbBlockTableRecord>(db->impl()->modelSpace);
  AcDbCloner c{*m_impl, *db->impl(), {}};
  c.fill(rec, ms);
  db->setHeaderVariable(L"$INSBASE", {AcDbTypedValue::point(10, rec->origin())});
  output = db;
  return Acad::eOk;
}

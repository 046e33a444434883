// Extended data and extension-dictionary records.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <utility>

#include "RodevuzeCADWrapper.h"
#include "wrapper/DrawingHelpers.h"
#include "arx/arx.h"
#include "base3d/objects/vxDbConnectedObject.h"
#include "cadcommon/Handles.h"
#include "netframework/vxResbufList.h"

namespace {

// The object of the working drawing with that handle text.
AcDbObjectId resolveHandle(const CString& handle) { return rdv::ResolveHandle(handle); }

// The id of that handle text in the working drawing, not looked up: opening it finds the object
// (or fails as opening a missing one does).
AcDbObjectId idToOpen(const CString& handle) {
  AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  AcDbHandle h;
  if (!db || !AcDbHandle::parse(std::wstring_view(handle.GetString(), size_t(handle.GetLength())), h) || h.isNull())
    return AcDbObjectId();
  return AcDbObjectId(db, h);
}

// Copies a host chain into the list (emptied first); the list owns its
// texts and binary chunks. False when a node cannot be copied.
bool hostChainToList(const resbuf* chain, vxResbufList& list) {
  list.Empty();
  for (const resbuf* rb = chain; rb; rb = rb->rbnext) {
    vxResbuf node;
    std::memset(&node, 0, sizeof(node));
    node.restype = rb->restype;
    switch (acdbRbValueKind(rb->restype)) {
      case RTSTR:
        // The list must own the text: refuse a group it would not copy.
        if (ResbufKindOf(rb->restype) != vxResbufKind::Text) {
          list.Empty();
          return false;
        }
        node.resval.rstring = rb->resval.rstring;
        break;
      case RTBINARY:
        if (ResbufKindOf(rb->restype) != vxResbufKind::Binary) {
          list.Empty();
          return false;
        }
        node.resval.rbinary.clen = rb->resval.rbinary.clen;
        node.resval.rbinary.buf = reinterpret_cast<unsigned char*>(rb->resval.rbinary.buf);
        break;
      case RTREAL: node.resval.rreal = rb->resval.rreal; break;
      case RT3DPOINT: std::memcpy(node.resval.rpoint, rb->resval.rpoint, sizeof(node.resval.rpoint)); break;
      case RTSHORT: node.resval.rint = rb->resval.rint; break;
      case RTLONG: node.resval.rlong = rb->resval.rlong; break;
      case RTINT64:
        static_assert(sizeof(node.resval) >= sizeof(std::int64_t));
        std::memcpy(&node.resval, &rb->resval.mnInt64, sizeof(std::int64_t));
        break;
      case RTENAME:
        static_assert(sizeof(node.resval) >= sizeof(ads_name));
        std::memcpy(&node.resval, rb->resval.rlname, sizeof(ads_name));
        break;
      default: break;
    }
    if (!list.AddCopy(&node)) {
      list.Empty();
      return false;
    }
  }
  list.Rewind();
  return true;
}

// The list's nodes as the drawing's typed values, as a host chain of copies of them would give
// them; false for a group code the drawing does not know.
// The array's values are taken over in place (their texts keep their room): each is reset first.
bool listToTypedValues(const vxResbufList& list, AcDbTypedValueArray& values) {
  size_t used = 0;
  for (const vxResbuf* node = list.Head(); node; node = node->rbnext) {
    if (used == values.size()) values.emplace_back();
    AcDbTypedValue& v = values[used++];
    v.str.clear();
    v.bin.clear();
    v.dbl = 0.0;
    v.i = 0;
    v.pt = AcGePoint3d();
    v.code = node->restype;
    if (acdbDxfKindOf(v.code) == AcDbDxfKind::kInvalid) return false;
    switch (acdbRbValueKind(node->restype)) {
      case RTSTR: v.str = node->resval.rstring ? node->resval.rstring : L""; break;
      case RTBINARY: {
        const short n = node->resval.rbinary.buf ? node->resval.rbinary.clen : 0;
        if (n > 0) v.bin.assign(node->resval.rbinary.buf, node->resval.rbinary.buf + n);
        break;
      }
      case RTREAL: v.dbl = node->resval.rreal; break;
      case RT3DPOINT: v.pt = AcGePoint3d(node->resval.rpoint[0], node->resval.rpoint[1], node->resval.rpoint[2]); break;
      case RTSHORT: v.i = node->resval.rint; break;
      case RTLONG: v.i = node->resval.rlong; break;
      case RTINT64: {
        std::int64_t i = 0;
        std::memcpy(&i, &node->resval, sizeof(i));
        v.i = i;
        break;
      }
      case RTENAME: {
        ads_name name;
        std::memcpy(name, &node->resval, sizeof(ads_name));
        AcDbObjectId id;
        if (acdbGetObjectId(id, name) == Acad::eOk) v.str = id.handle().ascii();
        break;
      }
      default: break;
    }
  }
  values.resize(used);
  return true;
}

}  // namespace

bool RodevuzeCADWrapper::getXData(const CString& handle, vxResbufList& data, const CString& appName) {
  data.Empty();
  const AcDbObjectId id = resolveHandle(handle);
  if (rdv::KnownWithoutXData(id)) return false;
  AcDbObject* obj = nullptr;
  if (acdbOpenObject(obj, id, AcDb::kForRead) != Acad::eOk) return false;
  bool ok = false;
  // An empty name would mean every application: ask only for the one named.
  if (!appName.IsEmpty()) {
    resbuf* chain = obj->xData(appName);
    ok = hostChainToList(chain, data);
    acutRelRb(chain);
  }
  rdv::NoteObjectHoldings(*obj);
  obj->close();
  return ok && !data.IsEmpty();
}

bool RodevuzeCADWrapper::setXData(const CString& handle, vxResbufList& data) {
  // Taken into the drawing's typed values at once, without a host chain between.
  if (data.IsEmpty()) return false;
  // One array for every write of this thread (the labels and the write-back write many).
  thread_local AcDbTypedValueArray values;
  const bool known = listToTypedValues(data, values);
  AcDbObject* obj = nullptr;
  if (acdbOpenObject(obj, idToOpen(handle), AcDb::kForWrite) != Acad::eOk) return false;
  Acad::ErrorStatus es = known ? obj->setXDataFrom(values) : Acad::eInvalidDxfCode;
  obj->close();
  return es == Acad::eOk;
}

bool RodevuzeCADWrapper::getObjectDictRecord(const CString& handle, const CString& recordName, vxResbufList& data,
                                             int& version) {
  data.Empty();
  AcDbObject* obj = nullptr;
  if (acdbOpenObject(obj, resolveHandle(handle), AcDb::kForRead) != Acad::eOk) return false;
  AcDbObjectId extId = obj->extensionDictionary();
  obj->close();
  if (extId.isNull()) return false;

  AcDbDictionary* ext = nullptr;
  if (acdbOpenObject(ext, extId, AcDb::kForRead) != Acad::eOk) return false;
  AcDbObjectId subId;
  Acad::ErrorStatus es = ext->getAt(L"VexaroObjectDict", subId);
  ext->close();
  if (es != Acad::eOk) return false;

  AcDbDictionary* sub = nullptr;
  if (acdbOpenObject(sub, subId, AcDb::kForRead) != Acad::eOk) return false;
  AcDbObjectId recordId;
  es = sub->getAt(recordName, recordId);
  sub->close();
  if (es != Acad::eOk) return false;

  AcDbObject* entry = nullptr;
  if (acdbOpenObject(entry, recordId, AcDb::kForRead) != Acad::eOk) return false;
  auto* record = AcDbXrecord::cast(entry);
  if (!record) {
    entry->close();
    return false;
  }
  resbuf* chain = nullptr;
  bool ok = false;
  if (record->rbChain(&chain) == Acad::eOk && chain && chain->restype == 90) {
    // The version first, then the record's data without it.
    if (hostChainToList(chain->rbnext, data)) {
      version = chain->resval.rlong;
      data.Rewind();
      ok = true;
    }
  }
  record->close();
  acutRelRb(chain);
  return ok;
}

bool RodevuzeCADWrapper::askConnectedObjectFirst(const CString& handle, int first, int second) {
  vxDbConnectedObject* obj = nullptr;
  if (acdbOpenObject(obj, resolveHandle(handle), AcDb::kForRead) != Acad::eOk) return false;
  int answer = obj->askFirst(first, second);
  obj->close();
  return answer != 0;
}

bool RodevuzeCADWrapper::askConnectedObjectSecond(const CString& handle, int first, int second) {
  vxDbConnectedObject* obj = nullptr;
  if (acdbOpenObject(obj, resolveHandle(handle), AcDb::kForRead) != Acad::eOk) return false;
  int answer = obj->askSecond(first, second);
  obj->close();
  return answer != 0;
}

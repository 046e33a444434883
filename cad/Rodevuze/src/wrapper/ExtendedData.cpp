// Extended data and extension-dictionary records.
#include <cstdlib>
#include <cstring>

#include "RodevuzeCADWrapper.h"
#include "arx/arx.h"
#include "base3d/objects/vxDbConnectedObject.h"
#include "cadcommon/Handles.h"
#include "netframework/vxResbufList.h"

namespace {

// The object of the working drawing with that handle text.
AcDbObjectId resolveHandle(const CString& handle) { return objIdFromHandleString(handle); }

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

// A new host chain with a copy of every node of the list; null for an
// empty list. The caller frees it with acutRelRb.
resbuf* listToHostChain(const vxResbufList& list) {
  resbuf* head = nullptr;
  resbuf* last = nullptr;
  for (const vxResbuf* node = list.Head(); node; node = node->rbnext) {
    resbuf* rb = acutNewRb(node->restype);
    switch (acdbRbValueKind(node->restype)) {
      case RTSTR: rb->resval.rstring = acutNewString(node->resval.rstring ? node->resval.rstring : L""); break;
      case RTBINARY: {
        short n = node->resval.rbinary.buf ? node->resval.rbinary.clen : 0;
        if (n < 0) n = 0;
        rb->resval.rbinary.clen = n;
        rb->resval.rbinary.buf = static_cast<char*>(std::malloc(n > 0 ? n : 1));
        if (n > 0) std::memcpy(rb->resval.rbinary.buf, node->resval.rbinary.buf, n);
        break;
      }
      case RTREAL: rb->resval.rreal = node->resval.rreal; break;
      case RT3DPOINT: std::memcpy(rb->resval.rpoint, node->resval.rpoint, sizeof(rb->resval.rpoint)); break;
      case RTSHORT: rb->resval.rint = node->resval.rint; break;
      case RTLONG: rb->resval.rlong = node->resval.rlong; break;
      case RTINT64: std::memcpy(&rb->resval.mnInt64, &node->resval, sizeof(std::int64_t)); break;
      case RTENAME: std::memcpy(rb->resval.rlname, &node->resval, sizeof(ads_name)); break;
      default: break;
    }
    if (last)
      last->rbnext = rb;
    else
      head = rb;
    last = rb;
  }
  return head;
}

}  // namespace

bool RodevuzeCADWrapper::getXData(const CString& handle, vxResbufList& data, const CString& appName) {
  data.Empty();
  AcDbObject* obj = nullptr;
  if (acdbOpenObject(obj, resolveHandle(handle), AcDb::kForRead) != Acad::eOk) return false;
  bool ok = false;
  // An empty name would mean every application: ask only for the one named.
  if (!appName.IsEmpty()) {
    resbuf* chain = obj->xData(appName);
    ok = hostChainToList(chain, data);
    acutRelRb(chain);
  }
  obj->close();
  return ok && !data.IsEmpty();
}

bool RodevuzeCADWrapper::setXData(const CString& handle, vxResbufList& data) {
  resbuf* chain = listToHostChain(data);
  if (!chain) return false;
  AcDbObject* obj = nullptr;
  if (acdbOpenObject(obj, resolveHandle(handle), AcDb::kForWrite) != Acad::eOk) {
    acutRelRb(chain);
    return false;
  }
  Acad::ErrorStatus es = obj->setXData(chain);
  obj->close();
  acutRelRb(chain);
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

// Connection records.
#include <cwctype>
#include <memory>
#include <set>
#include <vector>

#include "RodevuzeCADWrapper.h"
#include "base3d/objects/vxDbConnectedObject.h"
#include "duct3d/vxDbDuct.h"
#include "netframework/vxNetAnschluss.h"
#include "wrapper/NetObjectAccess.h"

using netobj::Opened;
using netobj::toVx;

namespace {

// A connection point found in a block reference: its position, text and the
// tag or name that sorts it.
struct BlockConnection {
  AcGePoint3d position;
  CString text;
  int key = 99;
};

// Sort key of a tag: the number after a leading 'P' or 'p' followed by a
// digit, else 99.
int SortKey(const std::wstring& tag) {
  if (tag.size() >= 2 && (tag[0] == L'P' || tag[0] == L'p') && std::iswdigit(tag[1])) {
    int n = 0;
    for (size_t i = 1; i < tag.size() && std::iswdigit(tag[i]); ++i) n = n * 10 + (tag[i] - L'0');
    return n;
  }
  return 99;
}

// The exchange sort of the connection points by key (ties may change places,
// as callers know it).
void SortByKey(std::vector<BlockConnection>& items) {
  for (size_t i = 0; i + 1 < items.size(); ++i)
    for (size_t j = i + 1; j < items.size(); ++j)
      if (items[j].key < items[i].key) std::swap(items[i], items[j]);
}

// B: the attributes of a block reference whose tags match the pattern, at
// their text positions. Without such attributes, the connection sub-blocks
// of its definition (nested references whose block names match the
// pattern), placed by the reference's transform. False when none is found.
bool CollectBlockConnections(const AcDbBlockReference* ref, const wchar_t* pattern, std::vector<BlockConnection>& out) {
  out.clear();
  const wchar_t* pat = pattern ? pattern : L"";
  const auto attributes = ref->attributeIds(false);
  out.reserve(attributes.size());
  for (const auto& aid : attributes) {
    Opened<AcDbAttribute> att(aid, AcDb::kForRead);
    if (!att) continue;
    std::wstring tag = att->tag();
    if (!acutWcMatch(tag.c_str(), pat)) continue;
    BlockConnection c;
    c.position = att->position();
    c.text = att->textString().c_str();
    c.key = SortKey(tag);
    out.push_back(c);
  }
  if (out.empty()) {
    AcGeMatrix3d xf = ref->blockTransform();
    Opened<AcDbBlockTableRecord> def(ref->blockTableRecord(), AcDb::kForRead);
    if (def) {
      for (const auto& eid : def->entityIds()) {
        Opened<AcDbBlockReference> sub(eid, AcDb::kForRead);
        if (!sub) continue;
        Opened<AcDbBlockTableRecord> subDef(sub->blockTableRecord(), AcDb::kForRead);
        if (!subDef) continue;
        std::wstring name = subDef->getName();
        if (!acutWcMatch(name.c_str(), pat)) continue;
        BlockConnection c;
        c.position = sub->position();
        c.position.transformBy(xf);
        c.key = SortKey(name);
        out.push_back(c);
      }
    }
  }
  SortByKey(out);
  return !out.empty();
}

bool IsTransitionOrFlange(const std::wstring& cls) { return cls == L"VXDBUEBERGANG" || cls == L"VXDBFlansch"; }

AcGePoint3d Midpoint(const AcGePoint3d& a, const AcGePoint3d& b) { return a + (b - a) * 0.5; }

// P: the position of a connection, walked across transitions and flanges
// and settled with the partner's position where a distance tolerance allows.
AcGePoint3d ConnectionPosition(const VxAnschluss& c) {
  const AcGePoint3d p0 = c.getPosition();
  AcGePoint3d result = p0;
  VxAnschluss cur = c;
  AcDbObjectId partner = c.getConBauteilId();
  int partnerNo = c.getConAnsNr();
  std::set<AcDbObjectId> visited;
  bool settle = false;  // go to the tolerance step (4) rather than the midpoint step (3)
  for (;;) {
    visited.insert(partner);
    Opened<AcDbEntity> obj(partner, AcDb::kForRead);
    if (!obj) {
      settle = true;
      break;
    }
    auto* net = obj.as<vxDbConnectedObject>();
    if (!net || !IsTransitionOrFlange(netobj::dxfName(net))) break;
    const VxAnschluss* c2 = net->getAnschluss(partnerNo == 0 ? 1 : 0);
    if (!c2) break;
    result = c2->getPosition();
    partner = c2->getConBauteilId();
    partnerNo = c2->getConAnsNr();
    cur = *c2;
    if (visited.count(partner)) break;
  }
  if (!settle) {
    if (!result.isEqualTo(p0)) return Midpoint(p0, result);
  }
  // 4: the distance tolerance of the last connection reached.
  double t = cur.getConnectionDistanceTolerance();
  if (t == 0.0) return result;
  Opened<vxDbConnectedObject> other(cur.getConBauteilId(), AcDb::kForRead);
  if (other && cur.getConAnsNr() >= 0) {
    if (const VxAnschluss* d = other->getAnschluss(cur.getConAnsNr())) {
      if (d->getConnectionDistanceTolerance() == 0.0)
        result = d->getPosition();
      else
        result = Midpoint(cur.getPosition(), d->getPosition());
    }
  }
  return result;
}

bool IsDuctType(int t) { return vxIsKanalVerbindung(t); }

// R: the record of one connection; duct is the duct piece or variant the
// connection belongs to (null for other objects), index its number when given.
vxNetAnschluss* MakeRecord(const VxAnschluss& c, const vxDbConnectedObject* duct, int index) {
  auto* r = new vxNetAnschluss;
  r->position = toVx(ConnectionPosition(c));
  r->xAxis = toVx(c.getXVec());
  r->yAxis = toVx(c.getYVec());
  r->normal = toVx(c.getNormal());
  switch (c.getVerbindungsTyp()) {
    case 1:
    case 5:
      r->shape = 0;
      r->sizeKnown = true;
      r->setDiameter(c.getDurchmesser());
      break;
    case 14:
    case 30:
    case 33:
      r->shape = 0;
      r->sizeKnown = true;
      r->size1 = c.getDurchmesser();
      r->size1Fixed = true;
      r->size1Limit = 0.0;
      break;
    case 15:
    case 29:
    case 32:
    case 13:
    case 28:
    case 31: {
      int t = c.getVerbindungsTyp();
      r->shape = (t == 15 || t == 29 || t == 32) ? 1 : 2;
      r->sizeKnown = true;
      r->setWidth(c.getBreite());
      r->setHeight(c.getHoehe());
      break;
    }
    default: break;
  }
  if (duct) {
    if (c.isStatusBit(VxAnschluss::kStatusVerschlossen)) r->enabled = false;
    if (auto* variant = vxDbVariant::cast(duct); variant && index >= 0) {
      int dir = variant->getRichtung();
      if (dir == 0 && (index == 0 || index == 1))
        r->kindNumber = index;
      else if (dir == 1 && (index == 0 || index == 1))
        r->kindNumber = 1 - index;
    }
  }
  CString calc = c.getBerechnungsTyp();
  if (calc == L"ZUL" || calc == L"AUL")
    r->airKind = 1;
  else if (calc == L"ABL")
    r->airKind = 2;
  else if (calc == L"FOL")
    r->airKind = 0;
  return r;
}

void AddRecord(vxNetAnschlussPtrArray& records, const vxDbConnectedObject* obj, int i, const vxDbConnectedObject* duct,
               int index) {
  if (const VxAnschluss* c = obj->getAnschluss(i)) records.Add(MakeRecord(*c, duct, index));
}

// C: the end points of a line (start, end) or of a polyline (end, start); none when they meet.
void CurveEndPoints(AcDbEntity* ent, vxBasePoint3dArray& points) {
  auto* curve = AcDbCurve::cast(ent);
  if (!curve) return;
  if (auto* line = AcDbLine::cast(ent)) {
    AcGeTol tol;
    tol.setEqualPoint(1e-10);
    if (!line->startPoint().isEqualTo(line->endPoint(), tol)) {
      points.Add(toVx(line->startPoint()));
      points.Add(toVx(line->endPoint()));
    }
  } else if (AcDbPolyline::cast(ent) || AcDb2dPolyline::cast(ent) || AcDb3dPolyline::cast(ent)) {
    AcGePoint3d start, end;
    if (curve->getEndPoint(end) == Acad::eOk && curve->getStartPoint(start) == Acad::eOk && !start.isEqualTo(end)) {
      points.Add(toVx(end));
      points.Add(toVx(start));
    }
  }
}

int MediumCodeOf(const CString& calc) {
  if (calc.CompareNoCase(L"VL") == 0) return 0;
  if (calc.CompareNoCase(L"RL") == 0) return 1;
  if (calc.CompareNoCase(L"KW") == 0) return 2;
  if (calc.CompareNoCase(L"WW") == 0) return 3;
  return -1;
}

}  // namespace

bool RodevuzeCADWrapper::getConnectionRecords(const CString& handle, const wchar_t* pattern, int /*mode*/,
                                              vxNetAnschlussPtrArray& records) {
  AcDbObjectId id = netobj::resolve(handle);
  Opened<AcDbEntity> ent(id, AcDb::kForRead);
  if (!ent) return false;

  if (const auto* ref = ent.as<AcDbBlockReference>()) {
    std::vector<BlockConnection> found;
    const bool any = CollectBlockConnections(ref, pattern, found);
    ent.close();
    if (!any) return false;
    for (const auto& c : found) {
      auto* r = new vxNetAnschluss;
      r->position = toVx(c.position);
      if (!c.text.IsEmpty()) r->text = c.text;
      records.Add(r);
    }
    return records.GetSize() > 0;
  }

  if (auto* obj = ent.as<vxDbConnectedObject>()) {
    std::wstring cls = netobj::dxfName(obj);
    if (cls == L"vxDbRohr" || cls == L"vxDbFlexRohr") {
      for (int i = 0; i < obj->getAnschlussCount(1); ++i) AddRecord(records, obj, i, nullptr, -1);
    } else if (cls == L"vxDbBogen" || cls == L"VXDBENDBAUTEIL") {
      for (int i = 0; i < obj->getAnschlussCount(0); ++i) AddRecord(records, obj, i, nullptr, -1);
    } else if (cls == L"vxDbTStueck") {
      if (obj->isFitting() && obj->getAnschlussCount(0) == 3)
        for (int i = 0; i < 3; ++i) AddRecord(records, obj, i, nullptr, -1);
    } else if (cls == L"VXDBPIPEAREA") {
      for (int i = 0; i < obj->getAnschlussCount(0); ++i) {
        const VxAnschluss* c = obj->getAnschluss(i);
        if (c->getConAnsNr() == -3 || c->getSwpNr() < 0 || !(c->getDn() > 0.0)) continue;
        records.Add(MakeRecord(*c, nullptr, -1));
      }
    } else if (cls == L"VXDBNETCOMPONENT") {
      // M: no current module is known to the bridge.
      CString station;
      bool isStation = getObjectStringVariable(static_cast<enModuletype>(0), L"WOST_DATEN", station, 4, handle) != 0;
      int n = obj->getAnschlussCount(0);
      for (int i = 0; i < n; ++i) {
        const VxAnschluss* c = obj->getAnschluss(i);
        if (c->getConAnsNr() == -3 || c->getVerwendung() == L"SWP" || !(c->getDn() > 0.0) ||
            c->getVerbindungsTyp() == kVtElektro)
          continue;
        std::unique_ptr<vxNetAnschluss> r(MakeRecord(*c, nullptr, -1));
        if (n >= 4 && isStation) {
          if (!c->istBelegt()) continue;
          if (!c->getVerwendung().IsEmpty()) r->text = c->getVerwendung();
          r->mediumCode = MediumCodeOf(c->getBerechnungsTyp());
        }
        records.Add(r.release());
      }
    } else if (cls == L"VXDBDUCT" || cls == L"VXDBVARIANT") {
      int n = obj->getAnschlussCount(0);
      if (obj->isFitting() && n == 3) {
        for (int i : {0, 2, 1}) AddRecord(records, obj, i, obj, -1);
      } else if (obj->isFitting() && n == 4) {
        auto* variant = vxDbVariant::cast(obj);
        if (variant && variant->getVariantenNr() == 1704) {
          for (int i : {0, 1, 2, 3}) AddRecord(records, obj, i, obj, -1);
        } else {
          for (int i : {0, 2, 1, 3}) AddRecord(records, obj, i, obj, -1);
        }
      } else {
        for (int i = 0; i < obj->getAnschlussCount(1); ++i) {
          const VxAnschluss* c = obj->getAnschluss(i);
          if (c->getConAnsNr() == -3 || c->getSwpNr() < 0) continue;
          if (IsDuctType(c->getVerbindungsTyp())) records.Add(MakeRecord(*c, obj, i));
        }
      }
    }
    return true;
  }

  // Lines and polylines: their end points, read from the entity open here.
  if (!ent.as<AcDbCurve>()) return false;
  vxBasePoint3dArray points;
  CurveEndPoints(ent.get(), points);
  ent.close();
  if (points.GetSize() == 0) return false;
  for (INT_PTR i = 0; i < points.GetSize(); ++i) {
    auto* r = new vxNetAnschluss;
    r->position = points[i];
    records.Add(r);
  }
  return true;
}

bool RodevuzeCADWrapper::getConnectionPositions(const CString& handle, const wchar_t* pattern, int mode,
                                                vxBasePoint3dArray& points) {
  points.RemoveAll();
  Opened<AcDbEntity> ent(netobj::resolve(handle), AcDb::kForRead);
  if (!ent) return false;
  // A block reference's positions are those of its connection records, taken without the records.
  if (const auto* ref = ent.as<AcDbBlockReference>()) {
    std::vector<BlockConnection> found;
    if (CollectBlockConnections(ref, pattern, found))
      for (const auto& c : found) points.Add(toVx(c.position));
    return true;
  }
  if (!ent.as<AcDbCurve>()) {
    ent.close();
    vxNetAnschlussPtrArray records;
    getConnectionRecords(handle, pattern, mode, records);
    for (INT_PTR i = 0; i < records.GetSize(); ++i) {
      points.Add(records[i]->position);
      delete records[i];
    }
    return true;
  }
  CurveEndPoints(ent.get(), points);
  return points.GetSize() > 0;
}

// Aligned dimensions: fields, DXF form, and the picture block drawn from the
// extension-line points, the dimension-line point and the text.
#include <algorithm>
#include <cmath>
#include <cwchar>

#include "arx/dbdim.h"
#include "arx/dbsymtb.h"
#include "dbimpl.h"

using Acad::ErrorStatus;

// Keeps the points, text and sizes of an aligned dimension and turns them into a picture block and
// into DXF. Setters change only the fields; recomputeDimensionBlock() has to run afterwards to
// redraw the block and store the sizes as extended data, from which dxfInEnd() takes them back.
// While reading, the dimension's groups are kept in m_read beside the parsed fields. If the type
// code names another kind, m_foreign is set and dxfOutFields() writes the kept groups instead of
// the fields.
ARX_DEFINE_CLASS(AcDbAlignedDimension, AcDbEntity, L"DIMENSION")

namespace {

bool finitePoint(const AcGePoint3d& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }
// The comparison alone would let infinity through.
bool positive(double v) { return std::isfinite(v) && v > 0; }

double headerReal(const AcDbDatabase* db, const wchar_t* name) {
  AcDbTypedValueArray v;
  // No database, no such variable, or a value that is not finite and positive all give 2.5, so
  // callers get a usable size.
  if (!db || !db->getHeaderVariable(name, v) || v.empty()) return 2.5;
  const double d = v.front().dbl;
  return positive(d) ? d : 2.5;
}

}  // namespace

double acdbDimensionTextHeight(const AcDbDatabase* db) { return headerReal(db, L"$DIMTXT"); }
double acdbDimensionArrowSize(const AcDbDatabase* db) { return headerReal(db, L"$DIMASZ"); }

// Null text becomes empty, and for empty text the picture shows the rounded measurement.
AcDbAlignedDimension::AcDbAlignedDimension(const AcGePoint3d& xLine1, const AcGePoint3d& xLine2,
                                           const AcGePoint3d& dimLine, const wchar_t* text)
    : m_x1(xLine1), m_x2(xLine2), m_dimLine(dimLine), m_text(text ? text : L"") {}

ErrorStatus AcDbAlignedDimension::setXLine1Point(const AcGePoint3d& p) {
  CHECK_WRITE();
  m_x1 = p;
  return Acad::eOk;
}
ErrorStatus AcDbAlignedDimension::setXLine2Point(const AcGePoint3d& p) {
  CHECK_WRITE();
  m_x2 = p;
  return Acad::eOk;
}
ErrorStatus AcDbAlignedDimension::setDimLinePoint(const AcGePoint3d& p) {
  CHECK_WRITE();
  m_dimLine = p;
  return Acad::eOk;
}
ErrorStatus AcDbAlignedDimension::setDimensionText(const wchar_t* text) {
  CHECK_WRITE();
  m_text = text ? text : L"";
  return Acad::eOk;
}
ErrorStatus AcDbAlignedDimension::setNormal(const AcGeVector3d& n) {
  CHECK_WRITE();
  // A zero vector has no direction to normalise, so it is refused and the old normal stays.
  if (n.isZeroLength()) return Acad::eInvalidInput;
  m_normal = n.normal();
  return Acad::eOk;
}
ErrorStatus AcDbAlignedDimension::setTextLineSpacingStyle(int style) {
  CHECK_WRITE();
  // Strict here, while dxfInGroup() accepts any number and turns all but 2 into 1.
  if (style != 1 && style != 2) return Acad::eInvalidInput;
  m_spacingStyle = style;
  return Acad::eOk;
}
ErrorStatus AcDbAlignedDimension::setTextLineSpacingFactor(double factor) {
  CHECK_WRITE();
  // The negated range also refuses NaN, for which every comparison is false.
  if (!(factor >= 0.25 && factor <= 4.0)) return Acad::eInvalidInput;
  m_spacingFactor = factor;
  return Acad::eOk;
}
ErrorStatus AcDbAlignedDimension::setDimasz(double v) {
  CHECK_WRITE();
  // Zero is allowed, unlike for text height and scale; ticks and overshoots then have no length.
  if (!std::isfinite(v) || v < 0) return Acad::eInvalidInput;
  m_asz = v;
  return Acad::eOk;
}
ErrorStatus AcDbAlignedDimension::setDimtxt(double v) {
  CHECK_WRITE();
  if (!positive(v)) return Acad::eInvalidInput;
  m_txt = v;
  return Acad::eOk;
}
ErrorStatus AcDbAlignedDimension::setDimscale(double v) {
  CHECK_WRITE();
  if (!positive(v)) return Acad::eInvalidInput;
  m_scale = v;
  return Acad::eOk;
}

// Projects both extension points onto the dimension line, takes the middle and moves 0.6 scaled
// text heights sideways. With points (0,0) and (10,0), line point (3,5), normal Z, height 2.5 and
// scale 1, the projections are (0,5) and (10,5) and the result is (5,6.5).
AcGePoint3d AcDbAlignedDimension::textPosition() const {
  const AcGeVector3d d = m_x2 - m_x1;
  // Coinciding points give no direction to project along.
  if (d.isZeroLength()) return m_dimLine;
  const AcGeVector3d u = d.normal();
  const AcGePoint3d p1 = m_dimLine + u * (m_x1 - m_dimLine).dotProduct(u);
  const AcGePoint3d p2 = m_dimLine + u * (m_x2 - m_dimLine).dotProduct(u);
  const AcGeVector3d side = m_normal.crossProduct(u).normal();
  return AcGePoint3d((p1.x + p2.x) / 2, (p1.y + p2.y) / 2, (p1.z + p2.z) / 2) + side * (m_txt * m_scale * 0.6);
}

// Redraws the picture from the fields. A block that can be opened is emptied and used again, so
// its name and id stay; otherwise a new one is made under the first free name.
ErrorStatus AcDbAlignedDimension::recomputeDimensionBlock() {
  CHECK_WRITE();
  AcDbDatabase* db = database();
  if (!db) return Acad::eNotInDatabase;
  // Checked before the block is touched, so a bad coordinate leaves the old picture standing.
  if (!finitePoint(m_x1) || !finitePoint(m_x2) || !finitePoint(m_dimLine)) return Acad::eInvalidInput;
  AcDbBlockTable* table = nullptr;
  if (db->getBlockTable(table, AcDb::kForWrite) != Acad::eOk) return Acad::eNullObjectId;
  AcDbBlockTableRecord* block = nullptr;
  AcDbObjectId blockId;
  if (!m_block.empty() && table->getAt(m_block.c_str(), blockId) == Acad::eOk &&
      acdbOpenObject(block, blockId, AcDb::kForWrite) == Acad::eOk) {
    for (const AcDbObjectId& id : block->entityIds()) {
      AcDbEntity* e = nullptr;
      if (acdbOpenObject(e, id, AcDb::kForWrite) != Acad::eOk) continue;
      e->erase();
      e->close();
    }
  } else {
    // Also reached when m_block names a block that cannot be found or opened. With *D1 and *D2
    // taken, the new name is *D3.
    for (unsigned n = 1;; ++n) {
      m_block = L"*D" + std::to_wstring(n);
      if (!table->has(m_block.c_str())) break;
    }
    block = new AcDbBlockTableRecord;
    block->setName(m_block.c_str());
    block->setBlockFlags(1);
    if (ErrorStatus es = table->add(blockId, block); es != Acad::eOk) {
      // The table has not taken the record, so it is still this method's to delete. On success it
      // stays open for the entities added below.
      delete block;
      table->close();
      return es;
    }
  }
  table->close();

  // Lines, ticks and text in world coordinates, in the plane of the normal.
  const double asz = m_asz * m_scale, txt = m_txt * m_scale;
  const AcGeVector3d d = m_x2 - m_x1;
  // Coinciding points still need a direction for drawing, so the arbitrary axis of the normal
  // stands in.
  const AcGeVector3d u = d.isZeroLength() ? acgeArbitraryXAxis(m_normal) : d.normal();
  const AcGeVector3d side = m_normal.crossProduct(u).normal();
  const AcGePoint3d p1 = m_dimLine + u * (m_x1 - m_dimLine).dotProduct(u);
  const AcGePoint3d p2 = m_dimLine + u * (m_x2 - m_dimLine).dotProduct(u);
  // Takes over the entity: closed once the block has it, deleted if the block refuses it. The
  // caller must not use the pointer afterwards. Colour index 0 is ByBlock, so the picture takes
  // its colour from what shows it.
  auto add = [&](AcDbEntity* e) {
    e->setLayer(L"0");
    e->setColorIndex(0);
    if (block->appendAcDbEntity(e) == Acad::eOk)
      e->close();
    else
      delete e;
  };
  auto line = [&](const AcGePoint3d& a, const AcGePoint3d& b) {
    auto* l = new AcDbLine(a, b);
    l->setNormal(m_normal);
    add(l);
  };
  auto beyond = [&](const AcGePoint3d& from, const AcGePoint3d& to) {
    const AcGeVector3d v = to - from;
    // Extends the line by half the arrow size: from (0,0) to (0,5) with size 2.5 it ends at
    // (0,6.25). If both points coincide there is no direction to extend in.
    return v.isZeroLength() ? to : to + v.normal() * (asz * 0.5);
  };
  line(m_x1, beyond(m_x1, p1));
  line(m_x2, beyond(m_x2, p2));
  line(p1, p2);
  // The sum of the two unit vectors makes a 45-degree slant; at size 2.5 the tick reaches 1.25
  // along and 1.25 across, to either side of the point.
  const AcGeVector3d tick = (u + side) * (asz * 0.5);
  line(p1 - tick, p1 + tick);
  line(p2 - tick, p2 + tick);
  // Empty text shows the measurement as a whole number, 12.6 as "13". The temporary string lives
  // until the constructor call is over, so its pointer is valid there.
  auto* text = new AcDbText(p1, m_text.empty() ? std::to_wstring(std::lround(measurement())).c_str() : m_text.c_str());
  text->setNormal(m_normal);
  text->setHeight(txt);
  // The text runs along the line: its rotation in the plane of the normal.
  text->setRotation(acgeArbitraryXAxis(m_normal).angleTo(u, m_normal));
  text->setHorizontalMode(AcDb::kTextCenter);
  text->setVerticalMode(AcDb::kTextBottom);
  // This is the bottom centre of the text, a quarter of its height off the line; textPosition()
  // answers a different point.
  text->setAlignmentPoint(AcGePoint3d((p1.x + p2.x) / 2, (p1.y + p2.y) / 2, (p1.z + p2.z) / 2) + side * (txt * 0.25));
  add(text);
  block->close();

  // The overrides, so that a program that draws the dimension anew keeps them.
  AcDbTypedValueArray data = {AcDbTypedValue::text(1001, L"ACAD"), AcDbTypedValue::text(1000, L"DSTYLE"),
                              AcDbTypedValue::text(1002, L"{"),    AcDbTypedValue::integer(1070, 41),
                              AcDbTypedValue::real(1040, m_asz),   AcDbTypedValue::integer(1070, 140),
                              AcDbTypedValue::real(1040, m_txt),   AcDbTypedValue::integer(1070, 40),
                              AcDbTypedValue::real(1040, m_scale), AcDbTypedValue::text(1002, L"}")};
  // The chain is released here whether or not setXData() succeeded.
  if (resbuf* rb = acdbTypedValuesToRb(data, db)) {
    setXData(rb);
    acutRelRb(rb);
  }
  return Acad::eOk;
}

ErrorStatus AcDbAlignedDimension::getGeomExtents(AcDbExtents& ext) const {
  // Taken from the three defining points alone, not from the picture block.
  ext = AcDbExtents(m_x1, m_x2);
  ext.addPoint(m_dimLine);
  return Acad::eOk;
}

ErrorStatus AcDbAlignedDimension::transformBy(const AcGeMatrix3d& m) {
  CHECK_WRITE();
  m_x1.transformBy(m);
  m_x2.transformBy(m);
  m_dimLine.transformBy(m);
  AcGeVector3d n = m_normal;
  n.transformBy(m);
  // A scaling matrix changes the length, so the normal is made a unit vector again; if the matrix
  // flattens it to zero, the old one stays.
  if (!n.isZeroLength()) m_normal = n.normal();
  return Acad::eOk;
}

void AcDbAlignedDimension::dxfOutFields(AcDbDxfFiler* f) const {
  AcDbEntity::dxfOutFields(f);
  if (m_foreign) {
    auto put = [f](const ReadGroup& r) {
      // A kept point group holds only the text of x, because readPoint() consumed the groups of y
      // and z; all three are written from the parsed point.
      if (r.isPoint)
        f->writePoint3d(r.group.code, r.point);
      else
        f->writeRaw(r.group);
    };
    const bool marked =
        std::any_of(m_read.begin(), m_read.end(), [](const ReadGroup& r) { return r.group.code == 100; });
    // With markers among the kept groups, their order already carries the structure, so they are
    // replayed unchanged.
    if (marked) {
      for (const ReadGroup& r : m_read) put(r);
      return;
    }
    // Read without subclass markers (R12): the common groups, then those of the dimension's kind under its
    // markers, then the rest.
    int kind = 0;
    for (const ReadGroup& r : m_read)
      if (r.group.code == 70) kind = f->toInt(r.group) & 15;
    struct Part {
      const wchar_t* marker;
      std::vector<int> codes;
    };
    std::vector<Part> parts;
    // Chooses which markers to supply and which codes belong under each. Kind 0 needs two, with
    // its angles under the second; an unlisted kind gets none, and its special groups go out in
    // the last pass.
    switch (kind) {
      case 0: parts = {{L"AcDbAlignedDimension", {12, 13, 14}}, {L"AcDbRotatedDimension", {50, 52}}}; break;
      case 1: parts = {{L"AcDbAlignedDimension", {12, 13, 14, 50}}}; break;
      case 2: parts = {{L"AcDb2LineAngularDimension", {13, 14, 15, 16}}}; break;
      case 3: parts = {{L"AcDbDiametricDimension", {15, 40}}}; break;
      case 4: parts = {{L"AcDbRadialDimension", {15, 40}}}; break;
      case 5: parts = {{L"AcDb3PointAngularDimension", {13, 14, 15}}}; break;
      case 6: parts = {{L"AcDbOrdinateDimension", {13, 14}}}; break;
      default: break;
    }
    const std::vector<int> common = {1, 2, 3, 10, 11, 41, 42, 51, 53, 70, 71, 72, 210};
    auto in = [](const std::vector<int>& codes, int code) {
      return std::find(codes.begin(), codes.end(), code) != codes.end();
    };
    f->writeSubclassMarker(L"AcDbDimension");
    for (const ReadGroup& r : m_read)
      if (in(common, r.group.code)) put(r);
    for (const Part& part : parts) {
      f->writeSubclassMarker(part.marker);
      for (const ReadGroup& r : m_read)
        if (in(part.codes, r.group.code)) put(r);
    }
    // Whatever neither list names is written last, so no kept group is lost: a code 13 in a kind 4
    // dimension ends up here.
    for (const ReadGroup& r : m_read) {
      bool placed = in(common, r.group.code);
      for (const Part& part : parts) placed = placed || in(part.codes, r.group.code);
      if (!placed) put(r);
    }
    return;
  }
  f->writeSubclassMarker(L"AcDbDimension");
  f->writeString(2, m_block);
  f->writePoint3d(10, m_dimLine);
  // The text point is in the coordinates of the normal's plane.
  AcGePoint3d t = textPosition();
  t.transformBy(AcGeMatrix3d::worldToPlane(m_normal));
  f->writePoint3d(11, t);
  // The low four bits are 1, which dxfInGroup() takes as aligned, so reading this back leaves
  // m_foreign false.
  f->writeInt16(70, 1 | 32);
  f->writeInt16(71, 5);
  f->writeInt16(72, m_spacingStyle);
  f->writeDouble(41, m_spacingFactor);
  f->writeDouble(42, measurement());
  f->writeString(1, m_text);
  f->writeString(3, L"Standard");
  if (!m_normal.isEqualTo(AcGeVector3d::kZAxis)) f->writeVector3d(210, m_normal);
  f->writeSubclassMarker(L"AcDbAlignedDimension");
  f->writePoint3d(13, m_x1);
  f->writePoint3d(14, m_x2);
}

bool AcDbAlignedDimension::dxfInGroup(AcDbDxfFiler* f, const AcDbDxfGroup& g) {
  const std::wstring& sub = f->subclass();
  // Without subclass markers (R12) the entity takes its groups and the dimension the rest.
  const bool unmarked = sub.empty() && g.code != 100;
  if (unmarked && AcDbEntity::dxfInGroup(f, g)) return true;
  // With no marker seen, whatever the entity declined is the dimension's. Otherwise it owns each
  // marker other than AcDbEntity and the groups under it.
  const bool own = unmarked || (g.code == 100 ? g.value != L"AcDbEntity" : (!sub.empty() && sub != L"AcDbEntity"));
  if (!own) return AcDbEntity::dxfInGroup(f, g);
  // Every group is kept: a dimension of another kind is written back as read.
  if ((g.code >= 10 && g.code <= 18) || g.code == 210) {
    // Consumes the y and z groups too, so they do not arrive here separately.
    const AcGePoint3d p = f->readPoint(g);
    m_read.push_back({g, true, p});
    switch (g.code) {
      case 10: m_dimLine = p; break;
      case 13: m_x1 = p; break;
      case 14: m_x2 = p; break;
      case 210:
        // A zero vector is ignored and the normal set before stays.
        if (!AcGeVector3d(p.x, p.y, p.z).isZeroLength()) m_normal = AcGeVector3d(p.x, p.y, p.z).normal();
        break;
      default: break;
    }
    return true;
  }
  m_read.push_back({g, false, AcGePoint3d()});
  if (g.code == 100) return true;
  switch (g.code) {
    case 70: m_foreign = (f->toInt(g) & 15) != 1; return true;
    case 2: m_block = g.value; return true;
    case 1: m_text = g.value; return true;
    case 72: {
      const int v = f->toInt(g);
      m_spacingStyle = v == 2 ? 2 : 1;
      return true;
    }
    case 41: {
      const double v = f->toDouble(g);
      // An unusable factor is skipped rather than reported, and the previous value stays.
      if (v >= 0.25 && v <= 4.0) m_spacingFactor = v;
      return true;
    }
    default: return true;  // type, attachment, measurement, style: kept by the points
  }
}

ErrorStatus AcDbAlignedDimension::dxfInEnd(AcDbDxfFiler* f) {
  // Overrides from the "ACAD" data: pairs of a 1070 code and its value.
  if (const AcDbTypedValueArray items = xDataItems(L"ACAD"); !items.empty()) {
    int code = 0;
    for (const AcDbTypedValue& v : items) {
      // Remembers which setting the next 1040 belongs to: 1070/41 followed by 1040/3.0 sets m_asz
      // to 3.0. Values the setters would refuse are passed over.
      if (v.code == 1070) code = static_cast<int>(v.i);
      if (v.code != 1040) continue;
      if (code == 41 && std::isfinite(v.dbl) && v.dbl >= 0) m_asz = v.dbl;
      if (code == 140 && positive(v.dbl)) m_txt = v.dbl;
      if (code == 40 && positive(v.dbl)) m_scale = v.dbl;
    }
  }
  return AcDbEntity::dxfInEnd(f);
}

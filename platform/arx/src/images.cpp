// Raster images, their definitions and materials: fields, DXF form and the
// drawing of an image.
#include <cmath>

#include "arx/dbimage.h"
#include "dbimpl.h"

using Acad::ErrorStatus;

// Stores raster images, image definitions and materials, checks what their setters are given, and
// reads and writes them as DXF groups. On reading, each dxfInGroup takes the groups of its own
// subclass and passes markers and foreign groups to its base class. Groups of its own that no case
// handles go through keepGroup into m_other, and dxfOutFields writes them back after the known
// ones. An image stores its edges per pixel, so size and orientation depend on each other and are
// changed through setImageSize and setOrientation.
#define ARX_DEFINE_LISTED_CLASS(T, PARENT, DXFNAME) \
  ARX_DEFINE_CLASS_EX(                              \
      T, PARENT, []() -> AcRxObject* { return new T; }, DXFNAME, L"ObjectDBX Classes", 0, true)
ARX_DEFINE_LISTED_CLASS(AcDbRasterImageDef, AcDbObject, L"IMAGEDEF")
ARX_DEFINE_LISTED_CLASS(AcDbRasterImage, AcDbEntity, L"IMAGE")
ARX_DEFINE_LISTED_CLASS(AcDbMaterial, AcDbObject, L"MATERIAL")
#undef ARX_DEFINE_LISTED_CLASS

namespace {

// A group of the class's own subclass that it does not model: kept. A new
// subclass marker starts the object's groups afresh.
bool keepGroup(AcDbDxfFiler* f, const AcDbDxfGroup& g, const wchar_t* subclass, std::vector<AcDbDxfGroup>& other,
               bool& own) {
  // The marker itself is never kept: returning false leaves it to the caller's base class.
  // Clearing the list here stops a second read from doubling the kept groups.
  if (g.code == 100) {
    own = g.value == subclass;
    if (own) other.clear();
    return false;
  }
  // The filer's current subclass decides, so groups that belong to a base class are not stored
  // here and written twice.
  own = f->subclass() == subclass;
  if (own) other.push_back(g);
  return own;
}

// Rejects NaN, infinities, zero and negative values; image sizes are used as divisors, so none of
// these may get in.
bool finitePositive(double v) { return std::isfinite(v) && v > 0; }

}  // namespace

// ---------------------------------------------------------------- definition

ErrorStatus AcDbRasterImageDef::setSourceFileName(const wchar_t* file) {
  // Write access is checked before the argument, as in the other setters here, so a refused call
  // changes nothing. An empty name is accepted, a null one is not.
  if (ErrorStatus es = assertWriteEnabled(); es != Acad::eOk) return es;
  if (!file) return Acad::eInvalidInput;
  m_file = file;
  return Acad::eOk;
}

ErrorStatus AcDbRasterImageDef::setSize(double width, double height) {
  if (ErrorStatus es = assertWriteEnabled(); es != Acad::eOk) return es;
  if (!finitePositive(width) || !finitePositive(height)) return Acad::eInvalidInput;
  m_size = {width, height};
  return Acad::eOk;
}

void AcDbRasterImageDef::dxfOutFields(AcDbDxfFiler* f) const {
  AcDbObject::dxfOutFields(f);
  f->writeSubclassMarker(L"AcDbRasterImageDef");
  f->writeInt32(90, 0);
  f->writeString(1, m_file);
  f->writePoint2d(10, m_size);
  f->writePoint2d(11, m_pixel);
  for (const AcDbDxfGroup& g : m_other)
    if (g.code != 90) f->writeRaw(g);
}

bool AcDbRasterImageDef::dxfInGroup(AcDbDxfFiler* f, const AcDbDxfGroup& g) {
  bool own = false;
  // For a marker, keepGroup may clear the kept list; for a group of another subclass it stores
  // nothing. Either way the base class gets the group.
  if (g.code == 100 || f->subclass() != L"AcDbRasterImageDef") {
    keepGroup(f, g, L"AcDbRasterImageDef", m_other, own);
    return AcDbObject::dxfInGroup(f, g);
  }
  switch (g.code) {
    case 1: m_file = g.value; return true;
    case 10: {
      const AcGePoint3d p = f->readPoint(g);
      m_size = {p.x, p.y};
      return true;
    }
    case 11: {
      const AcGePoint3d p = f->readPoint(g);
      m_pixel = {p.x, p.y};
      return true;
    }
    default: return keepGroup(f, g, L"AcDbRasterImageDef", m_other, own);
  }
}

// ---------------------------------------------------------------- image

ErrorStatus AcDbRasterImage::setImageDefId(AcDbObjectId def) {
  if (ErrorStatus es = assertWriteEnabled(); es != Acad::eOk) return es;
  if (database() && def.database() != database()) return Acad::eWrongDatabase;
  // Looks the target up without opening it and accepts only an image definition, so m_def is not
  // set to another kind of object through this method.
  if (def.database() && !AcDbRasterImageDef::cast(def.database()->impl()->find(def.handle())))
    return Acad::eNotThatKindOfClass;
  m_def = def.handle();
  return Acad::eOk;
}

// Turns the stored vectors for one pixel into the full edges: 0.5 units per pixel over 200 pixels
// gives an edge of 100.
void AcDbRasterImage::getOrientation(AcGePoint3d& origin, AcGeVector3d& u, AcGeVector3d& v) const {
  origin = m_origin;
  u = m_uPixel * m_size.x;
  v = m_vPixel * m_size.y;
}

// Takes full edges and divides them by the pixel counts, the reverse of getOrientation. Edges of
// zero length are refused, as the picture would have no area.
ErrorStatus AcDbRasterImage::setOrientation(const AcGePoint3d& origin, const AcGeVector3d& u, const AcGeVector3d& v) {
  if (ErrorStatus es = assertWriteEnabled(); es != Acad::eOk) return es;
  if (u.isZeroLength() || v.isZeroLength()) return Acad::eInvalidInput;
  m_origin = origin;
  m_uPixel = u / m_size.x;
  m_vPixel = v / m_size.y;
  return Acad::eOk;
}

ErrorStatus AcDbRasterImage::setImageSize(double width, double height) {
  if (ErrorStatus es = assertWriteEnabled(); es != Acad::eOk) return es;
  if (!finitePositive(width) || !finitePositive(height)) return Acad::eInvalidInput;
  // The picture keeps its place and extent.
  m_uPixel = m_uPixel * (m_size.x / width);
  m_vPixel = m_vPixel * (m_size.y / height);
  m_size = {width, height};
  return Acad::eOk;
}

// False asks for viewportDraw, where the image is really drawn.
bool AcDbRasterImage::worldDraw(AcGiWorldDraw*) { return false; }

void AcDbRasterImage::viewportDraw(AcGiViewportDraw* vd) {
  if (vd) vd->geometry().rasterImageDc(objectId());
}

// Adds all four corners, since for a rotated or skewed picture the origin and the far corner alone
// do not bound it.
ErrorStatus AcDbRasterImage::getGeomExtents(AcDbExtents& ext) const {
  AcGePoint3d o;
  AcGeVector3d u, v;
  getOrientation(o, u, v);
  ext = AcDbExtents(o, o);
  ext.addPoint(o + u);
  ext.addPoint(o + v);
  ext.addPoint(o + u + v);
  return Acad::eOk;
}

ErrorStatus AcDbRasterImage::transformBy(const AcGeMatrix3d& m) {
  if (ErrorStatus es = assertWriteEnabled(); es != Acad::eOk) return es;
  AcGePoint3d o;
  AcGeVector3d u, v;
  getOrientation(o, u, v);
  // Moves corner points rather than the edge vectors and takes the differences afterwards, so a
  // translation cancels out of u and v.
  AcGePoint3d pu = o + u, pv = o + v;
  o.transformBy(m);
  pu.transformBy(m);
  pv.transformBy(m);
  // A transform that flattens an edge to nothing is refused by setOrientation, and the image stays
  // unchanged because only local copies were moved.
  return setOrientation(o, pu - o, pv - o);
}

void AcDbRasterImage::dxfOutFields(AcDbDxfFiler* f) const {
  AcDbEntity::dxfOutFields(f);
  f->writeSubclassMarker(L"AcDbRasterImage");
  f->writeInt32(90, 0);
  f->writePoint3d(10, m_origin);
  f->writeVector3d(11, m_uPixel);
  f->writeVector3d(12, m_vPixel);
  f->writePoint2d(13, m_size);
  f->writeHandle(340, m_def);
  f->writeInt16(70, m_display);
  for (const AcDbDxfGroup& g : m_other)
    if (g.code != 90) f->writeRaw(g);
}

bool AcDbRasterImage::dxfInGroup(AcDbDxfFiler* f, const AcDbDxfGroup& g) {
  bool own = false;
  if (g.code == 100 || f->subclass() != L"AcDbRasterImage") {
    keepGroup(f, g, L"AcDbRasterImage", m_other, own);
    return AcDbEntity::dxfInGroup(f, g);
  }
  switch (g.code) {
    case 10: m_origin = f->readPoint(g); return true;
    // Groups 11 and 12 hold the vectors per pixel just as they are stored, so it does not matter
    // whether the size in group 13 comes before or after them.
    case 11: m_uPixel = f->readPoint(g).asVector(); return true;
    case 12: m_vPixel = f->readPoint(g).asVector(); return true;
    case 13: {
      const AcGePoint3d p = f->readPoint(g);
      // A picture has at least one pixel a side.
      m_size = {finitePositive(p.x) ? p.x : 1.0, finitePositive(p.y) ? p.y : 1.0};
      return true;
    }
    case 340: m_def = f->toHandle(g); return true;
    case 70: m_display = f->toInt(g); return true;
    default: return keepGroup(f, g, L"AcDbRasterImage", m_other, own);
  }
}

// ---------------------------------------------------------------- material

ErrorStatus AcDbMaterial::setName(const wchar_t* name) {
  if (ErrorStatus es = assertWriteEnabled(); es != Acad::eOk) return es;
  if (!name || !*name) return Acad::eInvalidInput;
  m_name = name;
  return Acad::eOk;
}

ErrorStatus AcDbMaterial::setAmbient(const AcGiMaterialColor& c) {
  if (ErrorStatus es = assertWriteEnabled(); es != Acad::eOk) return es;
  m_ambient = c;
  return Acad::eOk;
}

ErrorStatus AcDbMaterial::setDiffuse(const AcGiMaterialColor& c) {
  if (ErrorStatus es = assertWriteEnabled(); es != Acad::eOk) return es;
  m_diffuse = c;
  return Acad::eOk;
}

ErrorStatus AcDbMaterial::setSpecular(const AcGiMaterialColor& c, double gloss) {
  if (ErrorStatus es = assertWriteEnabled(); es != Acad::eOk) return es;
  m_specular = c;
  m_gloss = gloss;
  return Acad::eOk;
}

namespace {
// The colour value is written only for an override. An inherited colour keeps its method and
// factor in the file, but its value is lost.
void writeColor(AcDbDxfFiler* f, int methodCode, int factorCode, int valueCode, const AcGiMaterialColor& c) {
  f->writeInt16(methodCode, c.method());
  f->writeDouble(factorCode, c.factor());
  if (c.method() == AcGiMaterialColor::kOverride)
    f->writeInt32(valueCode, static_cast<std::int32_t>(c.color().color()));
}
}  // namespace

void AcDbMaterial::dxfOutFields(AcDbDxfFiler* f) const {
  AcDbObject::dxfOutFields(f);
  f->writeSubclassMarker(L"AcDbMaterial");
  f->writeString(1, m_name);
  writeColor(f, 70, 40, 90, m_ambient);
  writeColor(f, 71, 41, 91, m_diffuse);
  f->writeDouble(44, m_gloss);
  writeColor(f, 73, 45, 92, m_specular);
  // These need no filter as in the image classes, because each code written above has its own case
  // in dxfInGroup and never reaches m_other.
  for (const AcDbDxfGroup& g : m_other) f->writeRaw(g);
}

bool AcDbMaterial::dxfInGroup(AcDbDxfFiler* f, const AcDbDxfGroup& g) {
  bool own = false;
  if (g.code == 100 || f->subclass() != L"AcDbMaterial") {
    keepGroup(f, g, L"AcDbMaterial", m_other, own);
    return AcDbObject::dxfInGroup(f, g);
  }
  auto method = [&](AcGiMaterialColor& c) {
    // Any method other than 1 is read as inherit, so an unknown number cannot produce an invalid
    // method.
    c.setMethod(f->toInt(g) == 1 ? AcGiMaterialColor::kOverride : AcGiMaterialColor::kInherit);
    return true;
  };
  auto factor = [&](AcGiMaterialColor& c) {
    c.setFactor(f->toDouble(g));
    return true;
  };
  auto value = [&](AcGiMaterialColor& c) {
    AcCmEntityColor e;
    // The packed colour is written as a signed 32-bit number, so it may be negative in the file.
    // Reading it wide and then narrowing restores the same bits: -1 becomes 0xFFFFFFFF.
    e.setColor(static_cast<std::uint32_t>(f->toInt64(g)));
    c.setColor(e);
    return true;
  };
  switch (g.code) {
    case 1: m_name = g.value; return true;
    case 70: return method(m_ambient);
    case 40: return factor(m_ambient);
    case 90: return value(m_ambient);
    case 71: return method(m_diffuse);
    case 41: return factor(m_diffuse);
    case 91: return value(m_diffuse);
    case 73: return method(m_specular);
    case 45: return factor(m_specular);
    case 92: return value(m_specular);
    case 44: m_gloss = f->toDouble(g); return true;
    // A group such as 72, which has no case here, is kept and written back by dxfOutFields.
    default: return keepGroup(f, g, L"AcDbMaterial", m_other, own);
  }
}

// A null id removes the entity's material. Any other id must belong to the entity's database, if
// it has one, and name an AcDbMaterial; the checks come before the change, so a refused id leaves
// the old material in place.
ErrorStatus AcDbEntity::setMaterial(AcDbObjectId material) {
  if (ErrorStatus es = assertWriteEnabled(); es != Acad::eOk) return es;
  if (material.isNull()) {
    m_rare.change([](AcDbEntityRare& v) { v.material = AcDbHandle(); });
    return Acad::eOk;
  }
  if (database() && material.database() != database()) return Acad::eWrongDatabase;
  if (material.database() && !AcDbMaterial::cast(material.database()->impl()->find(material.handle())))
    return Acad::eNotThatKindOfClass;
  m_rare.change([&](AcDbEntityRare& v) { v.material = material.handle(); });
  return Acad::eOk;
}

// Raster images placed in a drawing (IMAGE with its IMAGEDEF) and materials
// (MATERIAL) with their ambient, diffuse and specular colours. Groups these
// classes do not model are kept and written back as they were read. They are
// registered while the library loads and listed in a drawing's CLASSES
// section as the other classes of their kind.
#pragma once

#include <string>
#include <vector>

#include "arx/dbents.h"
#include "arx/dxf.h"

// The picture file of one or more raster images; kept in the named-object
// dictionary "ACAD_IMAGE_DICT".
class AcDbRasterImageDef : public AcDbObject {
 public:
  ARX_DECLARE_DBCLASS(AcDbRasterImageDef)
  AcDbRasterImageDef() = default;
  // The file as written in the drawing.
  const std::wstring& sourceFileName() const { return m_file; }
  Acad::ErrorStatus setSourceFileName(const wchar_t* file);
  // Size in pixels (x the width, y the height).
  AcGePoint2d size() const { return m_size; }
  Acad::ErrorStatus setSize(double width, double height);
  void dxfOutFields(AcDbDxfFiler* filer) const override;
  bool dxfInGroup(AcDbDxfFiler* filer, const AcDbDxfGroup& group) override;

 private:
  std::wstring m_file;
  AcGePoint2d m_size{0, 0};
  AcGePoint2d m_pixel{1, 1};
  std::vector<AcDbDxfGroup> m_other;
};

// A raster image: its definition, the lower-left corner and the vectors of
// the whole picture's bottom (u) and left (v) edges.
class AcDbRasterImage : public AcDbEntity {
 public:
  ARX_DECLARE_DBCLASS(AcDbRasterImage)
  AcDbRasterImage() = default;
  AcDbObjectId imageDefId() const { return AcDbObjectId(database(), m_def); }
  Acad::ErrorStatus setImageDefId(AcDbObjectId def);
  // Size in pixels (x the width, y the height).
  AcGePoint2d imageSize() const { return m_size; }
  void getOrientation(AcGePoint3d& origin, AcGeVector3d& u, AcGeVector3d& v) const;
  // u and v span the whole picture; the pixel size follows from the image size.
  Acad::ErrorStatus setOrientation(const AcGePoint3d& origin, const AcGeVector3d& u, const AcGeVector3d& v);
  Acad::ErrorStatus setImageSize(double width, double height);
  // Drawn in device coordinates: worldDraw asks for viewportDraw.
  bool worldDraw(AcGiWorldDraw* wd) override;
  void viewportDraw(AcGiViewportDraw* vd) override;
  Acad::ErrorStatus getGeomExtents(AcDbExtents& ext) const override;
  Acad::ErrorStatus transformBy(const AcGeMatrix3d& m) override;
  void dxfOutFields(AcDbDxfFiler* filer) const override;
  bool dxfInGroup(AcDbDxfFiler* filer, const AcDbDxfGroup& group) override;

 private:
  AcGePoint3d m_origin;
  AcGeVector3d m_uPixel{1, 0, 0}, m_vPixel{0, 1, 0};
  AcGePoint2d m_size{1, 1};
  AcDbHandle m_def;
  int m_display = 1;  // shown
  std::vector<AcDbDxfGroup> m_other;
};

// A colour of a material: taken from the entity (kInherit) or its own
// (kOverride), with a factor.
class AcGiMaterialColor {
 public:
  enum Method { kInherit = 0, kOverride = 1 };
  AcGiMaterialColor() = default;
  AcGiMaterialColor(const AcCmEntityColor& color, Method method = kOverride, double factor = 1.0)
      : m_color(color), m_method(method), m_factor(factor) {}
  Method method() const { return m_method; }
  double factor() const { return m_factor; }
  const AcCmEntityColor& color() const { return m_color; }
  void setMethod(Method m) { m_method = m; }
  void setFactor(double f) { m_factor = f; }
  void setColor(const AcCmEntityColor& c) { m_color = c; }

 private:
  AcCmEntityColor m_color{0, 0, 0};
  Method m_method = kInherit;
  double m_factor = 1.0;
};

// A material; kept in the named-object dictionary "ACAD_MATERIAL" and named
// by entities (group 347).
class AcDbMaterial : public AcDbObject {
 public:
  ARX_DECLARE_DBCLASS(AcDbMaterial)
  AcDbMaterial() = default;
  const std::wstring& name() const { return m_name; }
  Acad::ErrorStatus setName(const wchar_t* name);
  void ambient(AcGiMaterialColor& color) const { color = m_ambient; }
  void diffuse(AcGiMaterialColor& color) const { color = m_diffuse; }
  void specular(AcGiMaterialColor& color, double& gloss) const {
    color = m_specular;
    gloss = m_gloss;
  }
  Acad::ErrorStatus setAmbient(const AcGiMaterialColor& color);
  Acad::ErrorStatus setDiffuse(const AcGiMaterialColor& color);
  Acad::ErrorStatus setSpecular(const AcGiMaterialColor& color, double gloss);
  void dxfOutFields(AcDbDxfFiler* filer) const override;
  bool dxfInGroup(AcDbDxfFiler* filer, const AcDbDxfGroup& group) override;

 private:
  std::wstring m_name;
  AcGiMaterialColor m_ambient, m_diffuse, m_specular;
  double m_gloss = 0.5;
  std::vector<AcDbDxfGroup> m_other;
};

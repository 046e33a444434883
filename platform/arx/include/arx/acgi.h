// The drawing protocol of entities: the interfaces an entity draws itself
// through (geometry, traits, context, viewport), entity colours with the
// colour-index palette, transparency and text styles for drawing.
#pragma once

#include <cstdint>
#include <string>

#include "arx/db.h"

class AcDbTextStyleTableRecord;
class AcDbEntity;
class AcDbPolyline;

// Colour of an entity: a method byte (by layer, by block, by colour with an
// RGB value, by colour index) and 24 bits of value.
class AcCmEntityColor {
 public:
  enum ColorMethod : std::uint8_t {
    kByLayer = 0xC0,
    kByBlock = 0xC1,
    kByColor = 0xC2,
    kByACI = 0xC3,
    kByPen = 0xC4,
    kForeground = 0xC5,
    kNone = 0xC8,
  };
  AcCmEntityColor() = default;
  AcCmEntityColor(std::uint8_t r, std::uint8_t g, std::uint8_t b) { setRGB(r, g, b); }
  ColorMethod colorMethod() const { return static_cast<ColorMethod>(m_value >> 24); }
  void setColorMethod(ColorMethod m) { m_value = (m_value & 0xFFFFFFu) | (static_cast<std::uint32_t>(m) << 24); }
  bool isByLayer() const { return colorMethod() == kByLayer; }
  bool isByBlock() const { return colorMethod() == kByBlock; }
  bool isByColor() const { return colorMethod() == kByColor; }
  bool isByACI() const { return colorMethod() == kByACI; }
  // Index 0 gives by block, 256 by layer, 1..255 by colour index.
  void setColorIndex(int index);
  // The index of a by-index colour (0 by block, 256 by layer, else 7 for a true colour).
  int colorIndex() const;
  void setRGB(std::uint8_t r, std::uint8_t g, std::uint8_t b);
  std::uint8_t red() const;
  std::uint8_t green() const;
  std::uint8_t blue() const;
  // Method byte and value as one number (red in bits 16-23, blue lowest).
  std::uint32_t color() const { return m_value; }
  void setColor(std::uint32_t value) { m_value = value; }
  bool operator==(const AcCmEntityColor& o) const { return m_value == o.m_value; }
  bool operator!=(const AcCmEntityColor& o) const { return m_value != o.m_value; }

  // RGB of a colour index 0..255 as 0xRRGGBB (the standard index palette).
  static std::uint32_t lookUpRGB(std::uint8_t index);
  // The nearest colour index 1..255 to an RGB value.
  static std::uint8_t lookUpACI(std::uint8_t r, std::uint8_t g, std::uint8_t b);

 private:
  std::uint32_t m_value = static_cast<std::uint32_t>(kByLayer) << 24;
};

// Transparency: by layer, by block or an alpha value (255 opaque). The DXF
// form (group 440) is the method in the high byte and the alpha lowest.
class AcCmTransparency {
 public:
  enum transparencyMethod : std::uint8_t { kByLayer = 0, kByBlock = 1, kByAlpha = 2 };
  AcCmTransparency() = default;
  explicit AcCmTransparency(std::uint8_t alpha) : m_method(kByAlpha), m_alpha(alpha) {}
  bool isByLayer() const { return m_method == kByLayer; }
  bool isByBlock() const { return m_method == kByBlock; }
  bool isByAlpha() const { return m_method == kByAlpha; }
  void setMethod(transparencyMethod m) { m_method = m; }
  // 255 (opaque) unless by alpha.
  std::uint8_t alpha() const { return m_method == kByAlpha ? m_alpha : 255; }
  void setAlpha(std::uint8_t a) {
    m_method = kByAlpha;
    m_alpha = a;
  }
  std::uint32_t serializeOut() const { return (static_cast<std::uint32_t>(m_method) << 24) | m_alpha; }
  // A value of an unknown method is refused (false) and leaves this unchanged.
  bool serializeIn(std::uint32_t v);
  bool operator==(const AcCmTransparency& o) const { return m_method == o.m_method && alpha() == o.alpha(); }

 private:
  transparencyMethod m_method = kByLayer;
  std::uint8_t m_alpha = 255;
};

enum AcGiRegenType {
  eAcGiRegenTypeInvalid = 0,
  kAcGiStandardDisplay = 2,
  kAcGiHideOrShadeCommand = 3,
  kAcGiRenderCommand = 4,
  kAcGiShadedDisplay = 4,
};
enum AcGiFillType { kAcGiFillAlways = 1, kAcGiFillNever = 2 };
enum AcGiArcType { kAcGiArcSimple = 0, kAcGiArcSector = 1, kAcGiArcChord = 2 };
enum AcGiOrientationType { kAcGiCounterClockwise = -1, kAcGiNoOrientation = 0, kAcGiClockwise = 1 };

// Font and sizes of drawn text.
class AcGiTextStyle {
 public:
  AcGiTextStyle() = default;
  // From a text style record: font file, big font, size, width factor,
  // obliquing angle and, for a TrueType file (".ttf"), the typeface.
  static Acad::ErrorStatus fromAcDbTextStyle(AcGiTextStyle& out, const AcDbObjectId& styleId);
  static Acad::ErrorStatus fromAcDbTextStyle(AcGiTextStyle& out, const AcDbTextStyleTableRecord* rec);

  void setFont(const std::wstring& typeface, bool bold, bool italic, int charset, int pitchAndFamily) {
    m_typeface = typeface;
    m_bold = bold;
    m_italic = italic;
    m_charset = charset;
    m_pitch = pitchAndFamily;
  }
  void font(std::wstring& typeface, bool& bold, bool& italic, int& charset, int& pitchAndFamily) const {
    typeface = m_typeface;
    bold = m_bold;
    italic = m_italic;
    charset = m_charset;
    pitchAndFamily = m_pitch;
  }
  const std::wstring& fileName() const { return m_file; }
  void setFileName(const std::wstring& f) { m_file = f; }
  const std::wstring& bigFontFileName() const { return m_bigFont; }
  void setBigFontFileName(const std::wstring& f) { m_bigFont = f; }
  double textSize() const { return m_size; }
  void setTextSize(double s) { m_size = s; }
  double xScale() const { return m_xscale; }
  void setXScale(double s) { m_xscale = s; }
  double obliquingAngle() const { return m_oblique; }
  void setObliquingAngle(double a) { m_oblique = a; }
  double trackingPercent() const { return m_tracking; }
  void setTrackingPercent(double t) { m_tracking = t; }
  bool isBackward() const { return m_backward; }
  void setBackward(bool b) { m_backward = b; }
  bool isUpsideDown() const { return m_upsideDown; }
  void setUpsideDown(bool b) { m_upsideDown = b; }
  bool isVertical() const { return m_vertical; }
  void setVertical(bool b) { m_vertical = b; }
  bool isUnderlined() const { return m_underlined; }
  bool isOverlined() const { return m_overlined; }

 private:
  std::wstring m_typeface, m_file, m_bigFont;
  bool m_bold = false, m_italic = false;
  int m_charset = 0, m_pitch = 0;
  double m_size = 1.0, m_xscale = 1.0, m_oblique = 0.0, m_tracking = 1.0;
  bool m_backward = false, m_upsideDown = false, m_vertical = false, m_underlined = false, m_overlined = false;
};

// Edge, face and vertex data of meshes and shells.
class AcGiEdgeData {
 public:
  const short* colors() const { return m_colors; }
  const AcCmEntityColor* trueColors() const { return m_trueColors; }
  const std::uint8_t* visibility() const { return m_visibility; }
  void setColors(const short* c) { m_colors = c; }
  void setTrueColors(const AcCmEntityColor* c) { m_trueColors = c; }
  void setVisibility(const std::uint8_t* v) { m_visibility = v; }

 private:
  const short* m_colors = nullptr;
  const AcCmEntityColor* m_trueColors = nullptr;
  const std::uint8_t* m_visibility = nullptr;
};
class AcGiFaceData {
 public:
  const AcGeVector3d* normals() const { return m_normals; }
  void setNormals(const AcGeVector3d* n) { m_normals = n; }

 private:
  const AcGeVector3d* m_normals = nullptr;
};
class AcGiVertexData {
 public:
  const AcGeVector3d* normals() const { return m_normals; }
  void setNormals(const AcGeVector3d* n) { m_normals = n; }
  AcGiOrientationType orientationFlag() const { return m_orientation; }
  void setOrientationFlag(AcGiOrientationType o) { m_orientation = o; }

 private:
  const AcGeVector3d* m_normals = nullptr;
  AcGiOrientationType m_orientation = kAcGiNoOrientation;
};

// Properties that the following primitives are drawn with.
class AcGiSubEntityTraits : public AcRxObject {
 public:
  ARX_DECLARE_CLASS(AcGiSubEntityTraits)
  virtual void setColor(std::uint16_t index) = 0;
  virtual void setTrueColor(const AcCmEntityColor& color) = 0;
  virtual void setLayer(AcDbObjectId id) = 0;
  virtual void setLineType(AcDbObjectId id) = 0;
  virtual void setSelectionMarker(long marker) = 0;
  virtual void setFillType(AcGiFillType type) = 0;
  virtual void setLineWeight(AcDb::LineWeight lw) = 0;
  virtual void setLineTypeScale(double scale) = 0;
  virtual void setThickness(double t) = 0;
  virtual void setMaterial(AcDbObjectId id) = 0;
  virtual void setTransparency(const AcCmTransparency& t) = 0;
  virtual std::uint16_t color() const = 0;
  virtual AcCmEntityColor trueColor() const = 0;
  virtual AcDbObjectId layerId() const = 0;
  virtual AcDbObjectId lineTypeId() const = 0;
  virtual AcGiFillType fillType() const = 0;
  virtual AcDb::LineWeight lineWeight() const = 0;
  virtual double lineTypeScale() const = 0;
  virtual double thickness() const = 0;
  virtual AcDbObjectId materialId() const = 0;
  virtual AcCmTransparency transparency() const = 0;
};

// What an entity draws with, in model coordinates.
class AcGiGeometry : public AcRxObject {
 public:
  ARX_DECLARE_CLASS(AcGiGeometry)
  virtual void getModelToWorldTransform(AcGeMatrix3d& m) const = 0;
  virtual void getWorldToModelTransform(AcGeMatrix3d& m) const = 0;
  virtual bool pushModelTransform(const AcGeVector3d& normal) = 0;
  virtual bool pushModelTransform(const AcGeMatrix3d& m) = 0;
  virtual bool popModelTransform() = 0;
  virtual bool circle(const AcGePoint3d& center, double radius, const AcGeVector3d& normal) const = 0;
  virtual bool circle(const AcGePoint3d& p1, const AcGePoint3d& p2, const AcGePoint3d& p3) const = 0;
  virtual bool circularArc(const AcGePoint3d& center, double radius, const AcGeVector3d& normal,
                           const AcGeVector3d& startVector, double sweepAngle,
                           AcGiArcType arcType = kAcGiArcSimple) const = 0;
  virtual bool circularArc(const AcGePoint3d& start, const AcGePoint3d& point, const AcGePoint3d& end,
                           AcGiArcType arcType = kAcGiArcSimple) const = 0;
  virtual bool polyline(std::uint32_t n, const AcGePoint3d* points, const AcGeVector3d* normal = nullptr,
                        long baseMarker = -1) const = 0;
  virtual bool polygon(std::uint32_t n, const AcGePoint3d* points) const = 0;
  virtual bool mesh(std::uint32_t rows, std::uint32_t columns, const AcGePoint3d* points,
                    const AcGiEdgeData* edges = nullptr, const AcGiFaceData* faces = nullptr,
                    const AcGiVertexData* vertices = nullptr, bool autoGenerateNormals = true) const = 0;
  virtual bool shell(std::uint32_t nbVertex, const AcGePoint3d* points, std::uint32_t faceListSize,
                     const std::int32_t* faceList, const AcGiEdgeData* edges = nullptr,
                     const AcGiFaceData* faces = nullptr, const AcGiVertexData* vertices = nullptr,
                     const void* props = nullptr, bool autoGenerateNormals = true) const = 0;
  virtual bool text(const AcGePoint3d& position, const AcGeVector3d& normal, const AcGeVector3d& direction,
                    const wchar_t* msg, std::int32_t length, bool raw, const AcGiTextStyle& style) const = 0;
  virtual bool text(const AcGePoint3d& position, const AcGeVector3d& normal, const AcGeVector3d& direction,
                    double height, double width, double oblique, const wchar_t* msg) const = 0;
  virtual bool xline(const AcGePoint3d& p1, const AcGePoint3d& p2) const = 0;
  virtual bool ray(const AcGePoint3d& p1, const AcGePoint3d& p2) const = 0;
  // Segments of a lightweight polyline from a vertex (numSegs 0: to the end).
  virtual bool pline(const AcDbPolyline& pl, std::uint32_t fromIndex = 0, std::uint32_t numSegs = 0) const = 0;
  // A block table record (its entities) or an entity.
  virtual bool draw(AcRxObject* drawable) const = 0;
  virtual bool worldLine(const AcGePoint3d points[2]) = 0;
  virtual bool rowOfDots(int count, const AcGePoint3d& start, const AcGeVector3d& step) const = 0;
};
class AcGiWorldGeometry : public AcGiGeometry {
 public:
  ARX_DECLARE_CLASS(AcGiWorldGeometry)
};
class AcGiViewportGeometry : public AcGiGeometry {
 public:
  ARX_DECLARE_CLASS(AcGiViewportGeometry)
  // Draws a raster image entity in device coordinates (false when drawn).
  virtual bool rasterImageDc(const AcDbObjectId& imageId) const = 0;
};

// The drawing's context: the database drawn and what the renderer offers.
class AcGiContext : public AcRxObject {
 public:
  ARX_DECLARE_CLASS(AcGiContext)
  virtual bool isPsOut() const = 0;
  virtual bool isPlotGeneration() const = 0;
  virtual AcDbDatabase* database() const = 0;
  virtual bool isBoundaryClipping() const = 0;
  virtual bool isNesting() const = 0;
  virtual AcCmEntityColor effectiveColor() const = 0;
  virtual AcDb::LineWeight byBlockLineWeight() const = 0;
  virtual AcDbObjectId byBlockLinetype() const = 0;
  virtual bool supportsTrueTypeText() = 0;
};

class AcGiViewport : public AcRxObject {
 public:
  ARX_DECLARE_CLASS(AcGiViewport)
  virtual void getModelToEyeTransform(AcGeMatrix3d& m) const = 0;
  virtual void getEyeToModelTransform(AcGeMatrix3d& m) const = 0;
  virtual void getWorldToEyeTransform(AcGeMatrix3d& m) const = 0;
  virtual void getEyeToWorldTransform(AcGeMatrix3d& m) const = 0;
  virtual bool isPerspective() const = 0;
  virtual double linetypeScaleMultiplier() const = 0;
  virtual double linetypeGenerationCriteria() const = 0;
  virtual bool layerVisible(const AcDbObjectId& id) const = 0;
  virtual AcGeVector3d viewDir() const = 0;
  virtual std::uint32_t viewportId() const = 0;
};

// What worldDraw and viewportDraw receive.
class AcGiCommonDraw : public AcRxObject {
 public:
  ARX_DECLARE_CLASS(AcGiCommonDraw)
  virtual AcGiRegenType regenType() const = 0;
  virtual bool regenAbort() const = 0;
  virtual AcGiSubEntityTraits& subEntityTraits() const = 0;
  virtual AcGiGeometry* rawGeometry() const = 0;
  virtual bool isDragging() const = 0;
  virtual double deviation(int type, const AcGePoint3d& p) const = 0;
  virtual std::uint32_t numberOfIsolines() const = 0;
  virtual AcGiContext* context() = 0;
  virtual bool secondaryCall() const { return false; }
};
class AcGiWorldDraw : public AcGiCommonDraw {
 public:
  ARX_DECLARE_CLASS(AcGiWorldDraw)
  virtual AcGiWorldGeometry& geometry() const = 0;
};
class AcGiViewportDraw : public AcGiCommonDraw {
 public:
  ARX_DECLARE_CLASS(AcGiViewportDraw)
  virtual AcGiViewport& viewport() const = 0;
  virtual AcGiViewportGeometry& geometry() const = 0;
  virtual std::uint32_t sequenceNumber() const = 0;
  virtual bool isValidId(std::uint32_t id) const = 0;
  virtual AcDbObjectId viewportObjectId() const = 0;
};

// Entities of the drawing database.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "arx/acgi.h"
#include "arx/db.h"
#include "arx/dxf.h"  // the mesh records keep their groups

// Walks ids owned by an object (attributes of a block reference, vertices
// of a polyline). The caller deletes the iterator.
class AcDbObjectIterator {
 public:
  explicit AcDbObjectIterator(AcDbObjectIdArray ids) : m_ids(std::move(ids)) {}
  bool done() const { return m_pos >= m_ids.size(); }
  void step() { ++m_pos; }
  void start() { m_pos = 0; }
  AcDbObjectId objectId() const { return done() ? AcDbObjectId() : m_ids[m_pos]; }
  // Opens the current entity; the caller closes it.
  Acad::ErrorStatus entity(class AcDbEntity*& ent, AcDb::OpenMode mode, bool openErased = false) const;

 private:
  AcDbObjectIdArray m_ids;
  size_t m_pos = 0;
};

// Values few objects set, held apart: an object whose values are all at their defaults
// (V::isDefault) holds none.
template <class V>
class AcDbRareValues {
 public:
  AcDbRareValues() = default;
  AcDbRareValues(const AcDbRareValues& o) : m_values(o.m_values ? new V(*o.m_values) : nullptr) {}
  AcDbRareValues& operator=(const AcDbRareValues& o) {
    if (this != &o) m_values.reset(o.m_values ? new V(*o.m_values) : nullptr);
    return *this;
  }
  const V& get() const { return m_values ? *m_values : defaults(); }
  // Changes them; values left at their defaults by the change are not made.
  template <class F>
  void change(F f) {
    if (m_values) {
      f(*m_values);
      return;
    }
    V v;
    f(v);
    if (!v.isDefault()) m_values.reset(new V(v));
  }

 private:
  static const V& defaults() {
    static const V kDefaults;
    return kDefaults;
  }
  std::unique_ptr<V> m_values;
};

// What few entities set: true colour, linetype scale, material, plot style.
struct AcDbEntityRare {
  std::int32_t trueColor = -1;  // 0xRRGGBB, -1 none
  double ltscale = 1.0;
  AcDbHandle material, plotStyle;
  bool isDefault() const { return trueColor == -1 && ltscale == 1.0 && material.isNull() && plotStyle.isNull(); }
};

// Base of the drawable objects: colour, layer, linetype, lineweight and
// visibility, extents and transformation.
class AcDbEntity : public AcDbObject {
 public:
  ARX_DECLARE_CLASS(AcDbEntity)

  AcDbObjectId blockId() const { return ownerId(); }

  AcCmColor color() const { return m_color; }
  std::uint16_t colorIndex() const { return m_color.colorIndex(); }
  Acad::ErrorStatus setColor(const AcCmColor& c, bool doSubents = true);
  Acad::ErrorStatus setColorIndex(std::uint16_t index, bool doSubents = true);

  // Layer by name or id. A name is resolved in the entity's database, or
  // in the working database while the entity is new; a new entity that
  // names a layer unknown there gets it resolved when it is added (layer
  // "0" when its database has no such layer).
  std::wstring layer() const;
  AcDbObjectId layerId() const;
  Acad::ErrorStatus setLayer(const wchar_t* name, bool doSubents = true);
  Acad::ErrorStatus setLayer(AcDbObjectId layer, bool doSubents = true);

  std::wstring linetype() const;
  AcDbObjectId linetypeId() const;
  Acad::ErrorStatus setLinetype(const wchar_t* name, bool doSubents = true);
  Acad::ErrorStatus setLinetype(AcDbObjectId linetype, bool doSubents = true);
  double linetypeScale() const { return m_rare.get().ltscale; }
  Acad::ErrorStatus setLinetypeScale(double s, bool doSubents = true);

  AcDb::LineWeight lineWeight() const { return m_lineweight; }
  Acad::ErrorStatus setLineWeight(AcDb::LineWeight lw, bool doSubents = true);
  AcDb::Visibility visibility() const { return m_visibility; }
  Acad::ErrorStatus setVisibility(AcDb::Visibility v, bool doSubents = true);
  // Copies layer, colour, linetype, linetype scale, lineweight and visibility.
  Acad::ErrorStatus setPropertiesFrom(const AcDbEntity* other, bool doSubents = true);

  virtual Acad::ErrorStatus getGeomExtents(AcDbExtents& ext) const;
  virtual Acad::ErrorStatus transformBy(const AcGeMatrix3d& m);

  // True colour (DXF 420) over the colour index, and transparency (440).
  AcCmEntityColor entityColor() const;
  Acad::ErrorStatus setEntityColor(const AcCmEntityColor& c);
  AcCmTransparency transparency() const { return m_transparency; }
  Acad::ErrorStatus setTransparency(const AcCmTransparency& t);
  // The material (DXF 347); null for the layer's.
  AcDbObjectId materialId() const { return AcDbObjectId(database(), m_rare.get().material); }
  Acad::ErrorStatus setMaterial(AcDbObjectId material);
  // Draws the entity through the drawing protocol; false asks for
  // viewportDraw. The built-in kinds draw themselves here.
  virtual bool worldDraw(AcGiWorldDraw* wd);
  virtual void viewportDraw(AcGiViewportDraw* vd);

  // Highlighting (there is no display here: accepted and remembered).
  Acad::ErrorStatus highlight();
  Acad::ErrorStatus unhighlight();
  bool isHighlighted() const { return m_highlighted; }

  void dxfOutFields(AcDbDxfFiler* filer) const override;
  bool dxfInGroup(AcDbDxfFiler* filer, const AcDbDxfGroup& group) override;
  bool isInPaperSpace() const { return m_paperSpace; }

 protected:
  AcDbEntity() = default;
  void subAddedToDatabase() override;
  // Sub-entities that take over colour, layer ... with doSubents.
  virtual void subEntities(std::vector<AcDbHandle>& out) const;

 private:
  friend struct AcDbDatabaseImpl;
  friend struct AcDbDxfReader;
  friend struct AcDbCloner;
  template <class F>
  Acad::ErrorStatus forSubents(bool doSubents, F f);
  // Small fields first (they fill the room after the object's own), then the rest by size.
  AcCmColor m_color;
  AcCmTransparency m_transparency;
  bool m_paperSpace = false;
  bool m_highlighted = false;
  // The plot style as read (380: 0 by layer, 1 by block, 2 the dictionary's
  // default, 3 the object 390 names; -1 not given).
  std::int16_t m_plotStyleType = -1;
  AcDb::Visibility m_visibility = AcDb::kVisible;
  AcDb::LineWeight m_lineweight = AcDb::kLnWtByLayer;
  AcDbHandle m_layer, m_linetype;
  AcDbPendingName m_pendingLayer, m_pendingLinetype;
  AcDbRareValues<AcDbEntityRare> m_rare;
};

// Base of the entities with a start and an end point.
class AcDbCurve : public AcDbEntity {
 public:
  ARX_DECLARE_CLASS(AcDbCurve)
  virtual Acad::ErrorStatus getStartPoint(AcGePoint3d& p) const = 0;
  virtual Acad::ErrorStatus getEndPoint(AcGePoint3d& p) const = 0;
  virtual bool isClosed() const { return false; }

 protected:
  AcDbCurve() = default;
};

class AcDbLine : public AcDbCurve {
 public:
  ARX_DECLARE_DBCLASS(AcDbLine)
  AcDbLine() = default;
  AcDbLine(const AcGePoint3d& start, const AcGePoint3d& end) : m_start(start), m_end(end) {}
  AcGePoint3d startPoint() const { return m_start; }
  AcGePoint3d endPoint() const { return m_end; }
  Acad::ErrorStatus setStartPoint(const AcGePoint3d& p);
  Acad::ErrorStatus setEndPoint(const AcGePoint3d& p);
  AcGeVector3d normal() const { return m_normal; }
  Acad::ErrorStatus setNormal(const AcGeVector3d& n);
  double thickness() const { return m_thickness; }
  Acad::ErrorStatus setThickness(double t);
  Acad::ErrorStatus getStartPoint(AcGePoint3d& p) const override {
    p = m_start;
    return Acad::eOk;
  }
  Acad::ErrorStatus getEndPoint(AcGePoint3d& p) const override {
    p = m_end;
    return Acad::eOk;
  }
  Acad::ErrorStatus getGeomExtents(AcDbExtents& ext) const override;
  Acad::ErrorStatus transformBy(const AcGeMatrix3d& m) override;
  void dxfOutFields(AcDbDxfFiler* filer) const override;
  bool dxfInGroup(AcDbDxfFiler* filer, const AcDbDxfGroup& group) override;

 private:
  AcGePoint3d m_start, m_end;
  AcGeVector3d m_normal{0, 0, 1};
  double m_thickness = 0.0;
};

// Lightweight polyline: vertices in its object coordinate system (normal,
// elevation) with bulges and widths.
class AcDbPolyline : public AcDbCurve {
 public:
  ARX_DECLARE_DBCLASS(AcDbPolyline)
  AcDbPolyline() = default;
  unsigned int numVerts() const { return static_cast<unsigned int>(m_verts.size()); }
  Acad::ErrorStatus addVertexAt(unsigned int index, const AcGePoint2d& pt, double bulge = 0.0, double startWidth = -1.0,
                                double endWidth = -1.0);
  Acad::ErrorStatus removeVertexAt(unsigned int index);
  Acad::ErrorStatus getPointAt(unsigned int index, AcGePoint2d& pt) const;
  // The vertex in world coordinates.
  Acad::ErrorStatus getPointAt(unsigned int index, AcGePoint3d& pt) const;
  Acad::ErrorStatus setPointAt(unsigned int index, const AcGePoint2d& pt);
  Acad::ErrorStatus getBulgeAt(unsigned int index, double& bulge) const;
  Acad::ErrorStatus setBulgeAt(unsigned int index, double bulge);
  Acad::ErrorStatus getWidthsAt(unsigned int index, double& startWidth, double& endWidth) const;
  bool isClosed() const override { return m_closed; }
  Acad::ErrorStatus setClosed(bool closed);
  double elevation() const { return m_elevation; }
  Acad::ErrorStatus setElevation(double e);
  AcGeVector3d normal() const { return m_normal; }
  Acad::ErrorStatus setNormal(const AcGeVector3d& n);
  double constantWidth() const { return m_constWidth; }
  Acad::ErrorStatus setConstantWidth(double w);
  Acad::ErrorStatus getStartPoint(AcGePoint3d& p) const override;
  Acad::ErrorStatus getEndPoint(AcGePoint3d& p) const override;
  Acad::ErrorStatus getGeomExtents(AcDbExtents& ext) const override;
  Acad::ErrorStatus transformBy(const AcGeMatrix3d& m) override;
  void dxfOutFields(AcDbDxfFiler* filer) const override;
  bool dxfInGroup(AcDbDxfFiler* filer, const AcDbDxfGroup& group) override;

 private:
  struct Vertex {
    AcGePoint2d pt;
    double bulge = 0.0, startWidth = 0.0, endWidth = 0.0;
  };
  std::vector<Vertex> m_verts;
  bool m_closed = false;
  bool m_plinegen = false;
  double m_elevation = 0.0;
  double m_constWidth = 0.0;
  AcGeVector3d m_normal{0, 0, 1};
};

// Base of the vertex objects of a polyline (DXF "VERTEX").
class AcDbVertex : public AcDbEntity {
 public:
  ARX_DECLARE_CLASS(AcDbVertex)
  std::wstring dxfTypeName() const override { return L"VERTEX"; }

 protected:
  AcDbVertex() = default;
};

// Vertex of a 2D polyline: position in the polyline's object coordinate system.
class AcDb2dVertex : public AcDbVertex {
 public:
  ARX_DECLARE_DBCLASS(AcDb2dVertex)
  AcDb2dVertex() = default;
  explicit AcDb2dVertex(const AcGePoint3d& position, double bulge = 0.0) : m_pos(position), m_bulge(bulge) {}
  AcGePoint3d position() const { return m_pos; }
  Acad::ErrorStatus setPosition(const AcGePoint3d& p);
  double bulge() const { return m_bulge; }
  Acad::ErrorStatus setBulge(double b);
  double startWidth() const { return m_startWidth; }
  double endWidth() const { return m_endWidth; }
  void dxfOutFields(AcDbDxfFiler* filer) const override;
  bool dxfInGroup(AcDbDxfFiler* filer, const AcDbDxfGroup& group) override;

 private:
  friend class AcDb2dPolyline;
  AcGePoint3d m_pos;
  double m_bulge = 0.0, m_startWidth = 0.0, m_endWidth = 0.0;
  int m_flags = 0;
};

// Vertex of a 3D polyline: position in world coordinates.
class AcDb3dPolylineVertex : public AcDbVertex {
 public:
  ARX_DECLARE_DBCLASS(AcDb3dPolylineVertex)
  AcDb3dPolylineVertex() = default;
  explicit AcDb3dPolylineVertex(const AcGePoint3d& position) : m_pos(position) {}
  AcGePoint3d position() const { return m_pos; }
  Acad::ErrorStatus setPosition(const AcGePoint3d& p);
  void dxfOutFields(AcDbDxfFiler* filer) const override;
  bool dxfInGroup(AcDbDxfFiler* filer, const AcDbDxfGroup& group) override;

 private:
  friend class AcDbPolylineWithVertices;
  AcGePoint3d m_pos;
};

// End marker of the vertices of a polyline or the attributes of a block
// reference in DXF.
class AcDbSequenceEnd : public AcDbEntity {
 public:
  ARX_DECLARE_DBCLASS(AcDbSequenceEnd)
  AcDbSequenceEnd() = default;
};

// Base of the polylines with vertex objects.
class AcDbPolylineWithVertices : public AcDbCurve {
 public:
  ARX_DECLARE_CLASS(AcDbPolylineWithVertices)
  // Appends a new vertex; the polyline must be in a database and open for
  // write. The vertex stays open for write.
  Acad::ErrorStatus appendVertex(AcDbObjectId& id, AcDbVertex* vertex);
  Acad::ErrorStatus appendVertex(AcDbVertex* vertex);
  AcDbObjectIterator* vertexIterator() const;
  AcDbObjectIdArray vertexIds(bool skipErased = true) const;
  bool isClosed() const override { return (m_flags & 1) != 0; }
  Acad::ErrorStatus setClosed(bool closed);
  Acad::ErrorStatus makeClosed() { return setClosed(true); }
  Acad::ErrorStatus makeOpen() { return setClosed(false); }
  std::wstring dxfTypeName() const override { return L"POLYLINE"; }
  void ownedObjects(std::vector<AcDbHandle>& out) const override;
  AcDbHandle seqendHandle() const { return m_seqend; }

 protected:
  AcDbPolylineWithVertices() = default;
  void subAddedToDatabase() override;
  void subEntities(std::vector<AcDbHandle>& out) const override;
  // World positions of the vertices that open, in order.
  std::vector<AcGePoint3d> vertexPoints() const;
  virtual AcGePoint3d worldPositionOf(const AcDbVertex* v) const = 0;
  virtual bool acceptsVertex(const AcDbVertex* v) const = 0;
  Acad::ErrorStatus transformVertices(const AcGeMatrix3d& m);
  friend struct AcDbDatabaseImpl;
  friend struct AcDbDxfReader;
  friend struct AcDbCloner;
  std::vector<AcDbHandle> m_vertices;
  AcDbHandle m_seqend;
  int m_flags = 0;
};

// 2D polyline ("POLYLINE"): vertex objects in its object coordinate system.
class AcDb2dPolyline : public AcDbPolylineWithVertices {
 public:
  ARX_DECLARE_DBCLASS(AcDb2dPolyline)
  AcDb2dPolyline() = default;
  AcDb::Poly2dType polyType() const { return m_type; }
  double elevation() const { return m_elevation; }
  Acad::ErrorStatus setElevation(double e);
  AcGeVector3d normal() const { return m_normal; }
  Acad::ErrorStatus setNormal(const AcGeVector3d& n);
  // A vertex's position in world coordinates, as the polyline places it.
  AcGePoint3d vertexPosition(const AcDb2dVertex& v) const;
  Acad::ErrorStatus getStartPoint(AcGePoint3d& p) const override;
  Acad::ErrorStatus getEndPoint(AcGePoint3d& p) const override;
  Acad::ErrorStatus getGeomExtents(AcDbExtents& ext) const override;
  Acad::ErrorStatus transformBy(const AcGeMatrix3d& m) override;
  void dxfOutFields(AcDbDxfFiler* filer) const override;
  bool dxfInGroup(AcDbDxfFiler* filer, const AcDbDxfGroup& group) override;

 protected:
  AcGePoint3d worldPositionOf(const AcDbVertex* v) const override;
  bool acceptsVertex(const AcDbVertex* v) const override;

 private:
  AcDb::Poly2dType m_type = AcDb::k2dSimplePoly;
  double m_elevation = 0.0;
  AcGeVector3d m_normal{0, 0, 1};
};

// 3D polyline ("POLYLINE" with flag 8): vertex objects in world coordinates.
class AcDb3dPolyline : public AcDbPolylineWithVertices {
 public:
  ARX_DECLARE_DBCLASS(AcDb3dPolyline)
  AcDb3dPolyline() { m_flags = 8; }
  AcDb::Poly3dType polyType() const { return AcDb::k3dSimplePoly; }
  Acad::ErrorStatus getStartPoint(AcGePoint3d& p) const override;
  Acad::ErrorStatus getEndPoint(AcGePoint3d& p) const override;
  Acad::ErrorStatus getGeomExtents(AcDbExtents& ext) const override;
  Acad::ErrorStatus transformBy(const AcGeMatrix3d& m) override;
  void dxfOutFields(AcDbDxfFiler* filer) const override;
  bool dxfInGroup(AcDbDxfFiler* filer, const AcDbDxfGroup& group) override;

 protected:
  AcGePoint3d worldPositionOf(const AcDbVertex* v) const override;
  bool acceptsVertex(const AcDbVertex* v) const override;
};

// Polyface mesh (POLYLINE flag 64) and polygon mesh (flag 16): the fields of
// the mesh and of its vertices and face records are kept as read and written
// back unchanged.
class AcDbMeshVertex : public AcDbVertex {
 public:
  ARX_DECLARE_DBCLASS(AcDbMeshVertex)
  AcDbMeshVertex() = default;
  AcGePoint3d position() const;
  // Moves a mesh vertex (open for write); a face record has no position of its own
  // (eNotApplicable).
  Acad::ErrorStatus setPosition(const AcGePoint3d& p);
  int vertexFlags() const;
  // A vertex of a polyface mesh at a point (flags 64 + 128).
  static AcDbMeshVertex* newPolyFaceVertex(const AcGePoint3d& p);
  // A face record of up to four vertex numbers (from 1; 0 for none; a
  // negative number hides the edge that starts at that vertex).
  static AcDbMeshVertex* newFaceRecord(int v0, int v1, int v2, int v3);
  bool isFaceRecord() const;
  // Vertex number i (0 to 3) of a face record, 0 when it has none.
  int faceVertexAt(int i) const;
  void dxfOutFields(AcDbDxfFiler* filer) const override;
  bool dxfInGroup(AcDbDxfFiler* filer, const AcDbDxfGroup& group) override;

 private:
  std::vector<AcDbDxfGroup> m_groups;
};

class AcDbMeshPolyline : public AcDbPolylineWithVertices {
 public:
  ARX_DECLARE_CLASS(AcDbMeshPolyline)
  Acad::ErrorStatus getStartPoint(AcGePoint3d& p) const override;
  Acad::ErrorStatus getEndPoint(AcGePoint3d& p) const override;
  Acad::ErrorStatus getGeomExtents(AcDbExtents& ext) const override;
  // Vertex counts in M (0) and N (1) of a polygon mesh, vertices and faces
  // (0, 1) of a polyface mesh (DXF 71, 72).
  int meshCount(int which) const;
  void dxfOutFields(AcDbDxfFiler* filer) const override;
  bool dxfInGroup(AcDbDxfFiler* filer, const AcDbDxfGroup& group) override;

 protected:
  AcDbMeshPolyline() = default;
  virtual const wchar_t* meshSubclass() const = 0;
  AcGePoint3d worldPositionOf(const AcDbVertex* v) const override;
  bool acceptsVertex(const AcDbVertex* v) const override;
  // Sets (or adds) an integer group of the mesh's own part; a mesh made in
  // code first gets the groups a mesh read from DXF has (66, 10, 70).
  void setIntGroup(int code, int value);
  int intGroup(int code) const;

 private:
  std::vector<AcDbDxfGroup> m_groups;
};

class AcDbPolyFaceMesh : public AcDbMeshPolyline {
 public:
  ARX_DECLARE_DBCLASS(AcDbPolyFaceMesh)
  AcDbPolyFaceMesh() { m_flags = 64; }
  // Mesh built from code: the mesh must be in a database and open for
  // write; vertices come before the face records that name them.
  Acad::ErrorStatus appendPolyFaceVertex(const AcGePoint3d& p);
  Acad::ErrorStatus appendFaceRecord(int v0, int v1, int v2, int v3);
  // The vertices and the face records (four vertex numbers each), in order.
  void getVertices(std::vector<AcGePoint3d>& out) const;
  void getFaceRecords(std::vector<std::array<int, 4>>& out) const;
  int numVertices() const;
  int numFaces() const;

 protected:
  const wchar_t* meshSubclass() const override { return L"AcDbPolyFaceMesh"; }
};

class AcDbPolygonMesh : public AcDbMeshPolyline {
 public:
  ARX_DECLARE_DBCLASS(AcDbPolygonMesh)
  AcDbPolygonMesh() { m_flags = 16; }

 protected:
  const wchar_t* meshSubclass() const override { return L"AcDbPolygonMesh"; }
};

class AcDbCircle : public AcDbCurve {
 public:
  ARX_DECLARE_DBCLASS(AcDbCircle)
  AcDbCircle() = default;
  AcDbCircle(const AcGePoint3d& center, const AcGeVector3d& normal, double radius)
      : m_center(center), m_normal(normal.normal()), m_radius(radius) {}
  AcGePoint3d center() const { return m_center; }
  Acad::ErrorStatus setCenter(const AcGePoint3d& c);
  double radius() const { return m_radius; }
  Acad::ErrorStatus setRadius(double r);
  AcGeVector3d normal() const { return m_normal; }
  Acad::ErrorStatus setNormal(const AcGeVector3d& n);
  bool isClosed() const override { return true; }
  Acad::ErrorStatus getStartPoint(AcGePoint3d& p) const override;
  Acad::ErrorStatus getEndPoint(AcGePoint3d& p) const override { return getStartPoint(p); }
  Acad::ErrorStatus getGeomExtents(AcDbExtents& ext) const override;
  Acad::ErrorStatus transformBy(const AcGeMatrix3d& m) override;
  void dxfOutFields(AcDbDxfFiler* filer) const override;
  bool dxfInGroup(AcDbDxfFiler* filer, const AcDbDxfGroup& group) override;

  Acad::ErrorStatus dxfInEnd(AcDbDxfFiler* filer) override;

 protected:
  AcGePoint3d pointAtAngle(double a) const;
  AcGePoint3d m_center;
  AcGeVector3d m_normal{0, 0, 1};
  double m_radius = 0.0;
  double m_thickness = 0.0;
};

// Arc: angles in radians, counter-clockwise about the normal from the
// normal's arbitrary x axis.
class AcDbArc : public AcDbCircle {
 public:
  ARX_DECLARE_DBCLASS(AcDbArc)
  AcDbArc() = default;
  AcDbArc(const AcGePoint3d& center, const AcGeVector3d& normal, double radius, double startAngle, double endAngle)
      : AcDbCircle(center, normal, radius), m_startAngle(startAngle), m_endAngle(endAngle) {}
  double startAngle() const { return m_startAngle; }
  double endAngle() const { return m_endAngle; }
  Acad::ErrorStatus setStartAngle(double a);
  Acad::ErrorStatus setEndAngle(double a);
  bool isClosed() const override { return false; }
  Acad::ErrorStatus getStartPoint(AcGePoint3d& p) const override;
  Acad::ErrorStatus getEndPoint(AcGePoint3d& p) const override;
  Acad::ErrorStatus getGeomExtents(AcDbExtents& ext) const override;
  Acad::ErrorStatus transformBy(const AcGeMatrix3d& m) override;
  void dxfOutFields(AcDbDxfFiler* filer) const override;
  bool dxfInGroup(AcDbDxfFiler* filer, const AcDbDxfGroup& group) override;

 private:
  double m_startAngle = 0.0, m_endAngle = 0.0;
};

// The value of a single-line text, kept small (a drawing holds hundreds of thousands): up to seven
// characters below 256 in the object, a longer text in one block of its own size, a byte a
// character where every one is below 256.
class AcDbTextValue {
 public:
  AcDbTextValue() = default;
  explicit AcDbTextValue(std::wstring_view text) { assign(text); }
  AcDbTextValue(const AcDbTextValue& o) { copyFrom(o); }
  AcDbTextValue(AcDbTextValue&& o) noexcept : m_bits(o.m_bits) { o.m_bits = 0; }
  AcDbTextValue& operator=(const AcDbTextValue& o) {
    if (this != &o) copyFrom(o);
    return *this;
  }
  AcDbTextValue& operator=(AcDbTextValue&& o) noexcept {
    std::swap(m_bits, o.m_bits);
    return *this;
  }
  ~AcDbTextValue() { release(); }
  void assign(std::wstring_view text);
  std::wstring str() const;
  size_t size() const;
  bool empty() const { return m_bits == 0; }
  // The characters when every one is printable ASCII and none a caret (written as they are),
  // copied into `scratch` where the object holds them; false otherwise.
  bool plainAscii(std::string_view& text, char (&scratch)[8]) const;

 private:
  struct Block {
    std::uint32_t size;
    std::uint8_t wide;   // characters of a wchar_t each, else a byte each
    std::uint8_t plain;  // printable ASCII without a caret
  };
  static constexpr size_t kBlockHead = 8;
  static_assert(sizeof(std::uintptr_t) == 8);
  void release();
  void copyFrom(const AcDbTextValue& o);
  const Block* block() const { return reinterpret_cast<const Block*>(m_bits); }
  // 0: empty. Low bit set: the text in the object (bits 1 to 3 its length, bit 4 plain, bytes 1 to
  // 7 its characters). Else a Block followed by the characters.
  std::uintptr_t m_bits = 0;
};

// Single-line text. Positions are in world coordinates.
class AcDbText : public AcDbEntity {
 public:
  ARX_DECLARE_DBCLASS(AcDbText)
  AcDbText() = default;
  AcDbText(const AcGePoint3d& position, const wchar_t* text, AcDbObjectId style = AcDbObjectId(), double height = 0.0,
           double rotation = 0.0);
  AcGePoint3d position() const { return m_position; }
  Acad::ErrorStatus setPosition(const AcGePoint3d& p);
  AcGePoint3d alignmentPoint() const { return m_alignment; }
  Acad::ErrorStatus setAlignmentPoint(const AcGePoint3d& p);
  bool isDefaultAlignment() const { return m_hmode == AcDb::kTextLeft && m_vmode == AcDb::kTextBase; }
  std::wstring textString() const { return m_text.str(); }
  Acad::ErrorStatus setTextString(const wchar_t* s);
  double height() const { return m_height; }
  Acad::ErrorStatus setHeight(double h);
  double rotation() const { return m_rotation; }
  Acad::ErrorStatus setRotation(double r);
  double widthFactor() const { return m_rare.get().widthFactor; }
  Acad::ErrorStatus setWidthFactor(double w);
  double oblique() const { return m_rare.get().oblique; }
  Acad::ErrorStatus setOblique(double a);
  AcDb::TextHorzMode horizontalMode() const { return m_hmode; }
  Acad::ErrorStatus setHorizontalMode(AcDb::TextHorzMode m);
  AcDb::TextVertMode verticalMode() const { return m_vmode; }
  Acad::ErrorStatus setVerticalMode(AcDb::TextVertMode m);
  AcDbObjectId textStyle() const;
  Acad::ErrorStatus setTextStyle(AcDbObjectId style);
  AcGeVector3d normal() const { return m_normal; }
  Acad::ErrorStatus setNormal(const AcGeVector3d& n);
  Acad::ErrorStatus getGeomExtents(AcDbExtents& ext) const override;
  Acad::ErrorStatus transformBy(const AcGeMatrix3d& m) override;
  void dxfOutFields(AcDbDxfFiler* filer) const override;
  bool dxfInGroup(AcDbDxfFiler* filer, const AcDbDxfGroup& group) override;

  Acad::ErrorStatus dxfInEnd(AcDbDxfFiler* filer) override;

 protected:
  friend class AcDbAttribute;
  void subAddedToDatabase() override;
  // Writes the text part (first AcDbText subclass); the second subclass
  // (vertical mode) is written by the caller as its kind wants.
  void writeTextFields(AcDbDxfFiler* filer) const;
  bool readTextGroup(AcDbDxfFiler* filer, const AcDbDxfGroup& g);
  AcGePoint3d m_position, m_alignment;
  AcDbTextValue m_text;
  double m_height = 2.5, m_rotation = 0.0;
  AcDb::TextHorzMode m_hmode = AcDb::kTextLeft;
  AcDb::TextVertMode m_vmode = AcDb::kTextBase;
  AcGeVector3d m_normal{0, 0, 1};
  AcDbHandle m_style;
  // What few texts set: width factor, oblique angle, thickness, generation flags.
  struct Rare {
    double widthFactor = 1.0, oblique = 0.0, thickness = 0.0;
    int genFlags = 0;
    bool isDefault() const { return widthFactor == 1.0 && oblique == 0.0 && thickness == 0.0 && genFlags == 0; }
  };
  AcDbRareValues<Rare> m_rare;
};

// Multi-line text: insertion point, height, reference width, attachment and
// the contents with their inline codes (see acdbMTextLines). Groups it does
// not use are kept as read and written back after its own.
class AcDbMText : public AcDbEntity {
 public:
  ARX_DECLARE_DBCLASS(AcDbMText)
  enum AttachmentPoint {
    kTopLeft = 1,
    kTopCenter,
    kTopRight,
    kMiddleLeft,
    kMiddleCenter,
    kMiddleRight,
    kBottomLeft,
    kBottomCenter,
    kBottomRight
  };
  AcDbMText() = default;
  AcGePoint3d location() const { return m_location; }
  Acad::ErrorStatus setLocation(const AcGePoint3d& p);
  std::wstring contents() const { return m_contents; }
  Acad::ErrorStatus setContents(const wchar_t* s);
  double textHeight() const { return m_height; }
  Acad::ErrorStatus setTextHeight(double h);
  double width() const { return m_width; }
  Acad::ErrorStatus setWidth(double w);
  AttachmentPoint attachment() const { return m_attachment; }
  Acad::ErrorStatus setAttachment(AttachmentPoint a);
  // Distance of two baselines: 5/3 of the height times the spacing factor.
  double lineSpacing() const;
  double lineSpacingFactor() const { return m_spacingFactor; }
  AcGeVector3d normal() const { return m_normal; }
  // The text's x axis in world coordinates.
  AcGeVector3d direction() const;
  double rotation() const;
  AcDbObjectId textStyle() const;
  Acad::ErrorStatus getGeomExtents(AcDbExtents& ext) const override;
  Acad::ErrorStatus transformBy(const AcGeMatrix3d& m) override;
  void dxfOutFields(AcDbDxfFiler* filer) const override;
  bool dxfInGroup(AcDbDxfFiler* filer, const AcDbDxfGroup& group) override;
  Acad::ErrorStatus dxfInEnd(AcDbDxfFiler* filer) override;

 protected:
  void subAddedToDatabase() override;

 private:
  AcGePoint3d m_location;
  AcGeVector3d m_normal{0, 0, 1};
  AcGeVector3d m_direction;  // zero: from the rotation
  double m_rotationDeg = 0.0;
  bool m_hasRotation = false;
  double m_height = 2.5, m_width = 0.0, m_spacingFactor = 1.0;
  AttachmentPoint m_attachment = kTopLeft;
  std::wstring m_contents;
  AcDbHandle m_style;
  std::vector<AcDbDxfGroup> m_kept;
  bool m_embedded = false;  // reading the groups after 101
};

// Attribute definition of a block: tag, prompt, default text and flags; each
// reference of the block gets an attribute from it.
class AcDbAttributeDefinition : public AcDbText {
 public:
  ARX_DECLARE_DBCLASS(AcDbAttributeDefinition)
  AcDbAttributeDefinition() = default;
  AcDbAttributeDefinition(const AcGePoint3d& position, const wchar_t* text, const wchar_t* tag, const wchar_t* prompt,
                          AcDbObjectId style = AcDbObjectId());
  const std::wstring& tag() const { return m_tag.str(); }
  Acad::ErrorStatus setTag(const wchar_t* t);
  std::wstring prompt() const { return m_prompt; }
  Acad::ErrorStatus setPrompt(const wchar_t* p);
  bool isInvisible() const { return (m_attFlags & 1) != 0; }
  Acad::ErrorStatus setInvisible(bool v);
  bool isConstant() const { return (m_attFlags & 2) != 0; }
  Acad::ErrorStatus setConstant(bool v);
  bool isVerifiable() const { return (m_attFlags & 4) != 0; }
  Acad::ErrorStatus setVerifiable(bool v);
  bool isPreset() const { return (m_attFlags & 8) != 0; }
  Acad::ErrorStatus setPreset(bool v);
  void dxfOutFields(AcDbDxfFiler* filer) const override;
  bool dxfInGroup(AcDbDxfFiler* filer, const AcDbDxfGroup& group) override;

 private:
  friend class AcDbAttribute;
  AcDbSharedName m_tag;
  std::wstring m_prompt;
  int m_attFlags = 0;
};

// Attribute of a block reference: tag and value, owned by the reference.
class AcDbAttribute : public AcDbText {
 public:
  ARX_DECLARE_DBCLASS(AcDbAttribute)
  AcDbAttribute() = default;
  AcDbAttribute(const AcGePoint3d& position, const wchar_t* text, const wchar_t* tag,
                AcDbObjectId style = AcDbObjectId());
  const std::wstring& tag() const { return m_tag.str(); }
  Acad::ErrorStatus setTag(const wchar_t* t);
  bool isInvisible() const { return (m_attFlags & 1) != 0; }
  Acad::ErrorStatus setInvisible(bool v);
  bool isConstant() const { return (m_attFlags & 2) != 0; }
  // Takes tag, text, style and the other properties of a definition, placed
  // by the transform of the block reference.
  Acad::ErrorStatus setAttributeFromBlock(const AcDbAttributeDefinition* def, const AcGeMatrix3d& blockTransform);
  void dxfOutFields(AcDbDxfFiler* filer) const override;
  bool dxfInGroup(AcDbDxfFiler* filer, const AcDbDxfGroup& group) override;

 private:
  friend class AcDbBlockReference;
  // The definition's text, tag, flags, colour and line weight (not its layer), unplaced.
  void takeDefinition(const AcDbAttributeDefinition& def);
  AcDbSharedName m_tag;
  int m_attFlags = 0;
};

class AcDbPoint : public AcDbEntity {
 public:
  ARX_DECLARE_DBCLASS(AcDbPoint)
  AcDbPoint() = default;
  explicit AcDbPoint(const AcGePoint3d& p) : m_pos(p) {}
  AcGePoint3d position() const { return m_pos; }
  Acad::ErrorStatus setPosition(const AcGePoint3d& p);
  AcGeVector3d normal() const { return m_normal; }
  Acad::ErrorStatus setNormal(const AcGeVector3d& n);
  Acad::ErrorStatus getGeomExtents(AcDbExtents& ext) const override;
  Acad::ErrorStatus transformBy(const AcGeMatrix3d& m) override;
  void dxfOutFields(AcDbDxfFiler* filer) const override;
  bool dxfInGroup(AcDbDxfFiler* filer, const AcDbDxfGroup& group) override;

 private:
  AcGePoint3d m_pos;
  AcGeVector3d m_normal{0, 0, 1};
  double m_thickness = 0.0;
};

// Block reference (insert): position in world coordinates, rotation about
// the normal, scale factors; attributes are objects it owns.
class AcDbBlockReference : public AcDbEntity {
 public:
  ARX_DECLARE_DBCLASS(AcDbBlockReference)
  AcDbBlockReference() = default;
  AcDbBlockReference(const AcGePoint3d& position, AcDbObjectId blockTableRecord);

  AcDbObjectId blockTableRecord() const;
  Acad::ErrorStatus setBlockTableRecord(AcDbObjectId block);
  AcGePoint3d position() const { return m_position; }
  Acad::ErrorStatus setPosition(const AcGePoint3d& p);
  double rotation() const { return m_rotation; }
  Acad::ErrorStatus setRotation(double r);
  AcGeScale3d scaleFactors() const { return m_scale; }
  Acad::ErrorStatus setScaleFactors(const AcGeScale3d& s);
  AcGeVector3d normal() const { return m_normal; }
  Acad::ErrorStatus setNormal(const AcGeVector3d& n);
  // From the block definition's coordinates (relative to its origin) to
  // world coordinates: T(position) * OCS(normal) * R(rotation) * S(scale) *
  // T(-origin of the block).
  AcGeMatrix3d blockTransform() const;
  // Sets position, rotation, scale and normal from a transform of the form
  // above (the block's origin is taken into account).
  Acad::ErrorStatus setBlockTransform(const AcGeMatrix3d& m);
  Acad::ErrorStatus transformBy(const AcGeMatrix3d& m) override;
  Acad::ErrorStatus getGeomExtents(AcDbExtents& ext) const override;
  Acad::ErrorStatus geomExtentsBestFit(AcDbExtents& ext,
                                       const AcGeMatrix3d& parentXform = AcGeMatrix3d::kIdentity) const;

  // Appends a new attribute; the reference must be in a database and open
  // for write. The attribute stays open for write.
  Acad::ErrorStatus appendAttribute(AcDbObjectId& id, AcDbAttribute* attribute);
  Acad::ErrorStatus appendAttribute(AcDbAttribute* attribute);
  // Appends an attribute for each attribute definition of the block that is not constant, as
  // setAttributeFromBlock and appendAttribute make them one by one (each on its definition's layer,
  // or on the reference's where that is "0"), with the records found once for all of them. The
  // reference must be in the working database and open for write; false (nothing appended) when
  // it is not or its definition does not open: the caller appends them one by one.
  bool appendAttributesFromBlock(int& appended);
  AcDbObjectIterator* attributeIterator() const;
  AcDbObjectIdArray attributeIds(bool skipErased = true) const;

  void dxfOutFields(AcDbDxfFiler* filer) const override;
  bool dxfInGroup(AcDbDxfFiler* filer, const AcDbDxfGroup& group) override;
  Acad::ErrorStatus dxfInEnd(AcDbDxfFiler* filer) override;
  void ownedObjects(std::vector<AcDbHandle>& out) const override;
  AcDbHandle seqendHandle() const { return m_seqend; }

 protected:
  void subEntities(std::vector<AcDbHandle>& out) const override;
  // Extents of the referenced block under a transform (depth guards cycles).
  Acad::ErrorStatus extentsUnder(const AcGeMatrix3d& xform, AcDbExtents& ext, int depth) const;

 private:
  friend struct AcDbDatabaseImpl;
  friend struct AcDbDxfReader;
  friend struct AcDbCloner;
  AcDbHandle m_block;
  AcDbPendingName m_pendingBlockName;  // block named in a DXF file, resolved after reading
  AcGePoint3d m_position;
  double m_rotation = 0.0;
  AcGeScale3d m_scale;
  AcGeVector3d m_normal{0, 0, 1};
  std::vector<AcDbHandle> m_attributes;
  AcDbHandle m_seqend;
};

// Property of a dynamic block reference.
class AcDbDynBlockReferenceProperty {
 public:
  AcDbDynBlockReferenceProperty(std::wstring name, double value) : m_name(std::move(name)), m_value(value) {}
  const std::wstring& propertyName() const { return m_name; }
  double value() const { return m_value; }

 private:
  std::wstring m_name;
  double m_value;
};
using AcDbDynBlockReferencePropertyArray = std::vector<AcDbDynBlockReferenceProperty>;

// The dynamic-block view of a block reference. Properties are kept in the
// reference's extension dictionary, record "VX_DYNBLOCK_PROPS" (pairs of a
// name, group 1, and a value, group 40). A reference with that record is a
// dynamic block.
class AcDbDynBlockReference {
 public:
  explicit AcDbDynBlockReference(AcDbObjectId blockRef) : m_ref(blockRef) {}
  static const wchar_t* kRecordName;
  bool isDynamicBlock() const;
  Acad::ErrorStatus getBlockProperties(AcDbDynBlockReferencePropertyArray& props) const;
  // Sets (or adds) a property; opens the reference for write.
  Acad::ErrorStatus setProperty(const std::wstring& name, double value);

 private:
  AcDbObjectId m_ref;
};

// 3D solid. Only the solids this system draws are modelled (the frustum);
// a solid read from a file keeps its modeller data unchanged.
class AcDb3dSolid : public AcDbEntity {
 public:
  ARX_DECLARE_DBCLASS(AcDb3dSolid)
  AcDb3dSolid() = default;
  // Truncated cone centred on the origin, axis along z: from z = -height/2
  // (elliptic base with radii xRadius, yRadius) to z = +height/2 (top radius
  // topXRadius in x, scaled like the base in y).
  Acad::ErrorStatus createFrustum(double height, double xRadius, double yRadius, double topXRadius);
  bool isFrustum() const { return m_kind == 1; }
  void getFrustum(double& height, double& xRadius, double& yRadius, double& topXRadius) const;
  AcGeMatrix3d transform() const { return m_xform; }
  Acad::ErrorStatus getGeomExtents(AcDbExtents& ext) const override;
  Acad::ErrorStatus transformBy(const AcGeMatrix3d& m) override;
  void dxfOutFields(AcDbDxfFiler* filer) const override;
  bool dxfInGroup(AcDbDxfFiler* filer, const AcDbDxfGroup& group) override;
  Acad::ErrorStatus dxfInEnd(AcDbDxfFiler* filer) override;

 private:
  int m_kind = 0;  // 0 none or foreign data, 1 frustum
  double m_height = 0, m_xr = 0, m_yr = 0, m_topr = 0;
  AcGeMatrix3d m_xform;
  std::vector<std::wstring> m_data;  // modeller data lines as read
};

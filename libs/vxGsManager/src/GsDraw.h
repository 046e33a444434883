// The drawing side of the view control: the drawing objects entities draw
// through (vxGi...), the scene of a view with its display lists, and the
// process-wide drawing state; stroke fonts and linetype dashes.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "arx/acgi.h"
#include "arx/dbents.h"
#include "arx/dbsymtb.h"
#include "corebase/vxBaseGeometry.h"

inline constexpr double kVxPi = 3.14159265358979323846;

class vxGrSysView;
class vxGrSysScene;
class vxGiSubEntityTraits;
class vxShapeFont;

// One shape of a stroke font.
struct vxShapeChar {
  int code = 0;
  int count = 0;
  std::wstring name;
  std::vector<int> values;
};

// A stroke font: shapes by code; shape 0 holds the header values.
class vxShapeFont {
 public:
  // Parses one header and data line; false (no shape) for a bad header.
  static bool parsePair(const std::string& header, const std::string& data, vxShapeChar& out);
  // The built-in table for a font file name (any case): TXT, ROMANS or simplex.
  static const vxShapeFont& forFileName(const std::wstring& fileName);
  // Loads text pairs up to "END".
  void load(const std::vector<std::string>& lines);
  const vxShapeChar* find(int code) const;
  double above() const;
  const std::string& name() const { return m_name; }
  size_t size() const { return m_shapes.size(); }

 private:
  std::map<int, vxShapeChar> m_shapes;
  std::string m_name;
};

// The text lines of the built-in tables (generated from fonts/*.shp).
const char* vxBuiltinFontText(int which);  // 0 romans, 1 simplex, 2 txt

// Draws a message in a stroke font (position, normal, rotation in radians,
// height, width factor); answers the end position.
AcGePoint3d vxDrawShapeText(const vxShapeFont& font, const std::wstring& message, const AcGePoint3d& position,
                            const AcGeVector3d& normal, double angle, double height, double widthFactor,
                            bool vertical = false);

// The process-wide state of a redraw (user-interface thread only).
struct vxGsDrawState {
  vxGrSysScene* currentScene = nullptr;
  vxGiSubEntityTraits* traits = nullptr;
  AcGiRegenType regenType = kAcGiShadedDisplay;
  AcGeMatrix3d accumulated;
  std::vector<AcGeMatrix3d> stack;
  std::vector<AcCmEntityColor> colorStack;
  int blockDepth = 0;  // nesting of block definitions being drawn
  static vxGsDrawState& get();
  // The colour that by-block colours inherit (grey without one).
  AcCmEntityColor inherited() const;
  void resetTransforms() {
    accumulated.setToIdentity();
    stack.clear();
  }
};

// Deepest nesting of block definitions drawn (a block that refers to itself
// is drawn this deep, not forever).
constexpr int kMaxBlockDepth = 8;

class vxGiSubEntityTraits : public AcGiSubEntityTraits {
 public:
  ARX_DECLARE_CLASS(vxGiSubEntityTraits)
  vxGiSubEntityTraits();
  void setColor(std::uint16_t index) override;
  void setTrueColor(const AcCmEntityColor& color) override;
  void setTrueColorQuiet(const AcCmEntityColor& color) { m_trueColor = color; }
  void setColorQuiet(std::uint16_t index) { m_colorIndex = index; }
  void setLayer(AcDbObjectId id) override { m_layer = id; }
  void setLineType(AcDbObjectId id) override { m_linetype = id; }
  void setSelectionMarker(long marker) override { m_marker = marker; }
  void setFillType(AcGiFillType type) override { m_fill = type; }
  void setLineWeight(AcDb::LineWeight lw) override { m_lineweight = lw; }
  void setLineTypeScale(double s) override { m_ltscale = s; }
  void setThickness(double t) override { m_thickness = t; }
  void setMaterial(AcDbObjectId id) override;
  void setTransparency(const AcCmTransparency& t) override { m_transparency = t; }
  std::uint16_t color() const override { return m_colorIndex; }
  AcCmEntityColor trueColor() const override { return m_trueColor; }
  AcDbObjectId layerId() const override { return m_layer; }
  AcDbObjectId lineTypeId() const override { return m_linetype; }
  AcGiFillType fillType() const override { return m_fill; }
  AcDb::LineWeight lineWeight() const override { return m_lineweight; }
  double lineTypeScale() const override { return m_ltscale; }
  double thickness() const override { return m_thickness; }
  AcDbObjectId materialId() const override { return m_material; }
  AcCmTransparency transparency() const override { return m_transparency; }
  // Sends the colour (r, g, b)/255 as material and colour with the traits' alpha.
  void applyRGB(std::uint32_t rgb, bool colorToo) const;

 private:
  std::uint16_t m_colorIndex = 7;
  AcCmEntityColor m_trueColor{0, 0, 0};
  AcDbObjectId m_layer, m_linetype, m_material;
  long m_marker = 0;
  AcGiFillType m_fill = kAcGiFillAlways;
  AcDb::LineWeight m_lineweight = AcDb::kLnWtByLwDefault;
  double m_ltscale = 1.0, m_thickness = 0.0;
  AcCmTransparency m_transparency;
};

// The geometry every drawing object forwards to.
class vxGiGeometryFA : public AcGiGeometry {
 public:
  ARX_DECLARE_CLASS(vxGiGeometryFA)
  void getModelToWorldTransform(AcGeMatrix3d& m) const override;
  void getWorldToModelTransform(AcGeMatrix3d& m) const override;
  bool pushModelTransform(const AcGeVector3d& normal) override;
  bool pushModelTransform(const AcGeMatrix3d& m) override;
  bool popModelTransform() override;
  bool circle(const AcGePoint3d& center, double radius, const AcGeVector3d& normal) const override;
  bool circle(const AcGePoint3d& p1, const AcGePoint3d& p2, const AcGePoint3d& p3) const override;
  bool circularArc(const AcGePoint3d& center, double radius, const AcGeVector3d& normal,
                   const AcGeVector3d& startVector, double sweepAngle, AcGiArcType arcType) const override;
  bool circularArc(const AcGePoint3d& start, const AcGePoint3d& point, const AcGePoint3d& end,
                   AcGiArcType arcType) const override;
  bool polyline(std::uint32_t n, const AcGePoint3d* points, const AcGeVector3d* normal, long baseMarker) const override;
  bool polygon(std::uint32_t n, const AcGePoint3d* points) const override;
  bool mesh(std::uint32_t rows, std::uint32_t columns, const AcGePoint3d* points, const AcGiEdgeData* edges,
            const AcGiFaceData* faces, const AcGiVertexData* vertices, bool autoGenerateNormals) const override;
  bool shell(std::uint32_t nbVertex, const AcGePoint3d* points, std::uint32_t faceListSize,
             const std::int32_t* faceList, const AcGiEdgeData* edges, const AcGiFaceData* faces,
             const AcGiVertexData* vertices, const void* props, bool autoGenerateNormals) const override;
  bool text(const AcGePoint3d& position, const AcGeVector3d& normal, const AcGeVector3d& direction, const wchar_t* msg,
            std::int32_t length, bool raw, const AcGiTextStyle& style) const override;
  bool text(const AcGePoint3d& position, const AcGeVector3d& normal, const AcGeVector3d& direction, double height,
            double width, double oblique, const wchar_t* msg) const override;
  bool xline(const AcGePoint3d&, const AcGePoint3d&) const override { return true; }
  bool ray(const AcGePoint3d&, const AcGePoint3d&) const override { return true; }
  bool pline(const AcDbPolyline& pl, std::uint32_t fromIndex, std::uint32_t numSegs) const override;
  bool draw(AcRxObject* drawable) const override;
  bool worldLine(const AcGePoint3d points[2]) override;
  bool rowOfDots(int count, const AcGePoint3d& start, const AcGeVector3d& step) const override;

  // Linetype-aware polyline.
  void linetypePolyline(std::uint32_t n, const AcGePoint3d* points, const AcGeVector3d* normal) const;

 private:
  void applyTraits() const;
  void drawDashed(std::uint32_t n, const AcGePoint3d* p, const AcDbLinetypeTableRecord* lt, double scale) const;
};

// Draws the entities of a block definition (with the list cache) or one entity.
void vxDrawBlockDefinition(AcDbBlockTableRecord* btr);
void vxDrawEntity(AcDbEntity* ent);
// Draws entities by id, each between pushed and popped properties.
void vxDrawEntities(const AcDbObjectIdArray& ids);
// Traits from an entity (colour rules by layer and block, linetype, weight).
// Answers whether the entity's colour is by block (it then keeps the enclosing one).
bool vxSetTraitsFromEntity(vxGiSubEntityTraits& traits, const AcDbEntity* ent);

// What a scene measured of the model: the layers it left out, the model space's entities with
// the box each adds to the extents (none: never left out of a drawing), and the extents.
struct vxGsModelIndex {
  std::vector<AcDbObjectId> excluded;
  AcDbObjectIdArray ids;
  std::vector<vxBaseExtents> boxes;
  vxBaseExtents extents;
};

// Scene of a view: excluded layers, model space, extents and display lists.
class vxGrSysScene {
 public:
  // `measured`: what an earlier scene of the same model measured, taken over when it left out
  // the same layers (the model not having changed since).
  vxGrSysScene(vxGrSysView* view, AcDbDatabase* db, const std::vector<std::wstring>* frozen,
               std::shared_ptr<const vxGsModelIndex> measured = nullptr);
  ~vxGrSysScene();
  void draw();
  // Draws the model once, recording no list of it; `cullOutside` leaves out the entities whose
  // box lies well outside the view's picture (an orthographic view).
  void drawOnce(bool cullOutside);
  const std::shared_ptr<const vxGsModelIndex>& measured() const { return m_index; }
  void deleteDisplayLists();
  const vxBaseExtents& extents() const { return m_extents; }
  bool isExcluded(AcDbObjectId layer) const;
  // The display list of a block key (0: none).
  unsigned blockList(const std::wstring& key) const;
  void storeBlockList(const std::wstring& key, unsigned list) { m_blockLists[key] = list; }
  size_t blockListCount() const { return m_blockLists.size(); }
  unsigned modelList() const { return m_modelList; }
  AcDbDatabase* database() const { return m_db; }
  vxGrSysView* view() const { return m_view; }
  // True the first time a left-out picture (its image and file) is named:
  // the warning is given once for the drawing, not at every drawing of it.
  bool firstLeftOut(const std::wstring& key) { return m_leftOut.insert(key).second; }
  // The pictures named so far; a new scene of the same drawing takes them over.
  std::set<std::wstring>& leftOutPictures() { return m_leftOut; }

 private:
  void computeExtents();
  void drawModel(bool cullOutside = false);
  std::map<std::wstring, unsigned> m_blockLists;
  std::vector<AcDbObjectId> m_excluded;
  AcDbObjectId m_modelSpace;
  AcDbDatabase* m_db;
  vxGrSysView* m_view;
  unsigned m_modelList = 0;
  vxBaseExtents m_extents;
  std::shared_ptr<const vxGsModelIndex> m_index;
  std::set<std::wstring> m_leftOut;
};

inline vxBasePoint3d vxToBase(const AcGePoint3d& p) { return {p.x, p.y, p.z}; }
inline vxBaseVector3d vxToBase(const AcGeVector3d& v) { return {v.x, v.y, v.z}; }
vxBaseMatrix4d vxToBase(const AcGeMatrix3d& m);

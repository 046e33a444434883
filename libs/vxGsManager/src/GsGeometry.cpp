// The drawing objects: traits, the geometry entities draw through, the world
// and viewport draw objects, context and viewport; blocks and entities drawn
// into display lists.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "GsDraw.h"
#include "afx/encoding.h"
#include "afx/path.h"
#include "arx/dbimage.h"
#include "corebase/InstallRoot.h"
#include "gldraw/gldraw.h"

using gldraw::graphicsInterface;

// Entities draw through the objects here, and their calls end as gldraw calls. vxDrawEntity
// resolves an entity's colour, linetype, weight and transparency into the shared traits, hands the
// entity a world draw object and, if worldDraw answers false, a viewport draw object as well. Both
// objects forward geometry to a vxGiGeometryFA, which has no fields of its own: transforms, the
// stack of inherited colours, the traits and the current scene live in vxGsDrawState. Block
// definitions come back in through vxGiGeometryFA::draw and are kept as display lists in the
// scene, so the traits must be set before drawing and pushes must match pops.
ARX_DEFINE_ABSTRACT_CLASS(vxGiSubEntityTraits, AcGiSubEntityTraits)
ARX_DEFINE_ABSTRACT_CLASS(vxGiGeometryFA, AcGiGeometry)

namespace {

// Splits 0xRRGGBB into floats from 0 to 1, so 0x996633 gives 0.6, 0.4, 0.2. The factor f dims the
// three colour channels and leaves alpha as passed, so a dimmed highlight keeps the transparency
// of its surface.
vxBaseColorF rgbF(std::uint32_t rgb, float alpha, float f = 1.0f) {
  return {((rgb >> 16) & 0xFF) / 255.0f * f, ((rgb >> 8) & 0xFF) / 255.0f * f, (rgb & 0xFF) / 255.0f * f, alpha};
}

// RGB of a colour; index 7 (white on a dark screen) draws black on our white.
std::uint32_t rgbOf(const AcCmEntityColor& c) {
  // An index colour has no RGB of its own and goes through the palette. For the other methods the
  // low 24 bits are taken, because the top byte of the packed value is not part of the RGB.
  if (c.isByACI())
    return c.colorIndex() == 7 ? 0 : AcCmEntityColor::lookUpRGB(static_cast<std::uint8_t>(c.colorIndex()));
  return c.color() & 0xFFFFFF;
}

// NaN or infinity in a single coordinate is enough to refuse the point.
bool finitePoint(const AcGePoint3d& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }

// Answers an entity's questions about its surroundings with fixed values: screen output, no plot,
// no clipping, no nesting. By-block colours are not resolved here but through
// vxGsDrawState::inherited.
class vxGiContext : public AcGiContext {
 public:
  ARX_DECLARE_CLASS(vxGiContext)
  bool isPsOut() const override { return false; }
  bool isPlotGeneration() const override { return false; }
  // The working database of the host, which is not taken from the scene being drawn.
  AcDbDatabase* database() const override { return acdbHostApplicationServices()->workingDatabase(); }
  bool isBoundaryClipping() const override { return false; }
  bool isNesting() const override { return false; }
  AcCmEntityColor effectiveColor() const override { return AcCmEntityColor(0, 0, 0); }
  AcDb::LineWeight byBlockLineWeight() const override { return AcDb::kLnWt000; }
  AcDbObjectId byBlockLinetype() const override { return AcDbObjectId(); }
  bool supportsTrueTypeText() override { return true; }
};

// A viewport with identity transforms: for an entity that asks, eye, world and model coordinates
// coincide and the view looks along Z. The real camera is therefore not visible to an entity's
// viewportDraw.
class vxGiViewport : public AcGiViewport {
 public:
  ARX_DECLARE_CLASS(vxGiViewport)
  void getModelToEyeTransform(AcGeMatrix3d& m) const override { m.setToIdentity(); }
  void getEyeToModelTransform(AcGeMatrix3d& m) const override { m.setToIdentity(); }
  void getWorldToEyeTransform(AcGeMatrix3d& m) const override { m.setToIdentity(); }
  void getEyeToWorldTransform(AcGeMatrix3d& m) const override { m.setToIdentity(); }
  bool isPerspective() const override { return false; }
  double linetypeScaleMultiplier() const override { return 1.0; }
  double linetypeGenerationCriteria() const override { return 0.001; }
  // Layers are filtered earlier, in vxDrawEntity, by the scene's excluded list, so nothing is
  // hidden at this point.
  bool layerVisible(const AcDbObjectId&) const override { return true; }
  AcGeVector3d viewDir() const override { return AcGeVector3d::kZAxis; }
  std::uint32_t viewportId() const override { return 0; }
};

// World and viewport geometry forward to one vxGiGeometryFA.
#define VX_FORWARD_GEOMETRY                                                                                            \
  void getModelToWorldTransform(AcGeMatrix3d& m) const override { m_fa.getModelToWorldTransform(m); }                  \
  void getWorldToModelTransform(AcGeMatrix3d& m) const override { m_fa.getWorldToModelTransform(m); }                  \
  bool pushModelTransform(const AcGeVector3d& n) override { return m_fa.pushModelTransform(n); }                       \
  bool pushModelTransform(const AcGeMatrix3d& m) override { return m_fa.pushModelTransform(m); }                       \
  bool popModelTransform() override { return m_fa.popModelTransform(); }                                               \
  bool circle(const AcGePoint3d& c, double r, const AcGeVector3d& n) const override { return m_fa.circle(c, r, n); }   \
  bool circle(const AcGePoint3d& a, const AcGePoint3d& b, const AcGePoint3d& c) const override {                       \
    return m_fa.circle(a, b, c);                                                                                       \
  }                                                                                                                    \
  bool circularArc(const AcGePoint3d& c, double r, const AcGeVector3d& n, const AcGeVector3d& s, double sw,            \
                   AcGiArcType t) const override {                                                                     \
    return m_fa.circularArc(c, r, n, s, sw, t);                                                                        \
  }                                                                                                                    \
  bool circularArc(const AcGePoint3d& a, const AcGePoint3d& b, const AcGePoint3d& c, AcGiArcType t) const override {   \
    return m_fa.circularArc(a, b, c, t);                                                                               \
  }                                                                                                                    \
  bool polyline(std::uint32_t n, const AcGePoint3d* p, const AcGeVector3d* nrm, long m) const override {               \
    return m_fa.polyline(n, p, nrm, m);                                                                                \
  }                                                                                                                    \
  bool polygon(std::uint32_t n, const AcGePoint3d* p) const override { return m_fa.polygon(n, p); }                    \
  bool mesh(std::uint32_t r, std::uint32_t c, const AcGePoint3d* p, const AcGiEdgeData* e, const AcGiFaceData* f,      \
            const AcGiVertexData* v, bool a) const override {                                                          \
    return m_fa.mesh(r, c, p, e, f, v, a);                                                                             \
  }                                                                                                                    \
  bool shell(std::uint32_t nv, const AcGePoint3d* p, std::uint32_t ls, const std::int32_t* fl, const AcGiEdgeData* e,  \
             const AcGiFaceData* f, const AcGiVertexData* v, const void* pr, bool a) const override {                  \
    return m_fa.shell(nv, p, ls, fl, e, f, v, pr, a);                                                                  \
  }                                                                                                                    \
  bool text(const AcGePoint3d& p, const AcGeVector3d& n, const AcGeVector3d& d, const wchar_t* m, std::int32_t l,      \
            bool r, const AcGiTextStyle& s) const override {                                                           \
    return m_fa.text(p, n, d, m, l, r, s);                                                                             \
  }                                                                                                                    \
  bool text(const AcGePoint3d& p, const AcGeVector3d& n, const AcGeVector3d& d, double h, double w, double o,          \
            const wchar_t* m) const override {                                                                         \
    return m_fa.text(p, n, d, h, w, o, m);                                                                             \
  }                                                                                                                    \
  bool xline(const AcGePoint3d& a, const AcGePoint3d& b) const override { return m_fa.xline(a, b); }                   \
  bool ray(const AcGePoint3d& a, const AcGePoint3d& b) const override { return m_fa.ray(a, b); }                       \
  bool pline(const AcDbPolyline& pl, std::uint32_t f, std::uint32_t n) const override { return m_fa.pline(pl, f, n); } \
  bool draw(AcRxObject* d) const override { return m_fa.draw(d); }                                                     \
  bool worldLine(const AcGePoint3d p[2]) override { return m_fa.worldLine(p); }                                        \
  bool rowOfDots(int c, const AcGePoint3d& s, const AcGeVector3d& st) const override {                                 \
    return m_fa.rowOfDots(c, s, st);                                                                                   \
  }

// The geometry handed out by vxGiWorldDraw. It has the forwarding methods alone; raster images
// need the viewport geometry below.
class vxGiWorldGeometry : public AcGiWorldGeometry {
 public:
  ARX_DECLARE_CLASS(vxGiWorldGeometry)
  VX_FORWARD_GEOMETRY
 private:
  mutable vxGiGeometryFA m_fa;
};

// Adds rasterImageDc to the forwarded methods, so an image entity reaches its picture through
// viewportDraw.
class vxGiViewportGeometry : public AcGiViewportGeometry {
 public:
  ARX_DECLARE_CLASS(vxGiViewportGeometry)
  VX_FORWARD_GEOMETRY
  bool rasterImageDc(const AcDbObjectId& imageId) const override;

 private:
  mutable vxGiGeometryFA m_fa;
};

// One context serves every draw object; it has no fields, so sharing it carries nothing from one
// entity to the next.
vxGiContext& sharedContext() {
  static vxGiContext ctx;
  return ctx;
}

// The draw object passed to worldDraw. It lives for one entity in vxDrawEntity and copies the
// regeneration type when built, so the answer stays the same for that entity even if the
// process-wide value changes meanwhile.
class vxGiWorldDraw : public AcGiWorldDraw {
 public:
  ARX_DECLARE_CLASS(vxGiWorldDraw)
  vxGiWorldDraw() : m_regen(vxGsDrawState::get().regenType) {}
  AcGiRegenType regenType() const override { return m_regen; }
  bool regenAbort() const override { return false; }
  // Dereferences the process-wide traits pointer, which must be set by then; vxDrawEntity returns
  // early when it is null.
  AcGiSubEntityTraits& subEntityTraits() const override { return *vxGsDrawState::get().traits; }
  AcGiGeometry* rawGeometry() const override { return &m_geometry; }
  bool isDragging() const override { return false; }
  double deviation(int, const AcGePoint3d&) const override { return 0.5; }
  std::uint32_t numberOfIsolines() const override { return 3; }
  AcGiContext* context() override { return &sharedContext(); }
  AcGiWorldGeometry& geometry() const override { return m_geometry; }

 private:
  AcGiRegenType m_regen;
  // Mutable because the const accessors above hand out a non-const geometry, on which entities
  // push and pop transforms.
  mutable vxGiWorldGeometry m_geometry;
};

// The draw object passed to viewportDraw, built after worldDraw has answered false. It shares the
// traits and the context with the world draw object but offers a viewport and the geometry that
// can show raster images.
class vxGiViewportDraw : public AcGiViewportDraw {
 public:
  ARX_DECLARE_CLASS(vxGiViewportDraw)
  vxGiViewportDraw() : m_regen(vxGsDrawState::get().regenType) {}
  AcGiRegenType regenType() const override { return m_regen; }
  bool regenAbort() const override { return false; }
  AcGiSubEntityTraits& subEntityTraits() const override { return *vxGsDrawState::get().traits; }
  AcGiGeometry* rawGeometry() const override { return &m_geometry; }
  bool isDragging() const override { return false; }
  double deviation(int, const AcGePoint3d&) const override { return 0.5; }
  std::uint32_t numberOfIsolines() const override { return 1; }
  AcGiContext* context() override { return &sharedContext(); }
  AcGiViewport& viewport() const override { return m_viewport; }
  AcGiViewportGeometry& geometry() const override { return m_geometry; }
  std::uint32_t sequenceNumber() const override { return 0; }
  bool isValidId(std::uint32_t) const override { return true; }
  AcDbObjectId viewportObjectId() const override { return AcDbObjectId(); }

 private:
  AcGiRegenType m_regen;
  mutable vxGiViewportGeometry m_geometry;
  mutable vxGiViewport m_viewport;
};
}  // namespace

ARX_DEFINE_ABSTRACT_CLASS(vxGiContext, AcGiContext)
ARX_DEFINE_ABSTRACT_CLASS(vxGiViewport, AcGiViewport)
ARX_DEFINE_ABSTRACT_CLASS(vxGiWorldGeometry, AcGiWorldGeometry)
ARX_DEFINE_ABSTRACT_CLASS(vxGiViewportGeometry, AcGiViewportGeometry)
ARX_DEFINE_ABSTRACT_CLASS(vxGiWorldDraw, AcGiWorldDraw)
ARX_DEFINE_ABSTRACT_CLASS(vxGiViewportDraw, AcGiViewportDraw)

vxBaseMatrix4d vxToBase(const AcGeMatrix3d& m) {
  vxBaseMatrix4d r;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) r.m[i][j] = m.entry[i][j];
  return r;
}

// Created at the first call and kept for the life of the process, so draw objects and traits can
// be built at any time without passing the state along.
vxGsDrawState& vxGsDrawState::get() {
  static vxGsDrawState s;
  return s;
}

// The colour on top of the stack is that of the nearest enclosing entity with a colour of its own.
// By-block entities push nothing, so through several by-block levels the outer colour still shows.
AcCmEntityColor vxGsDrawState::inherited() const {
  return colorStack.empty() ? AcCmEntityColor(128, 128, 128) : colorStack.back();
}

// ---------------------------------------------------------------- traits

vxGiSubEntityTraits::vxGiSubEntityTraits() {
  // Standard display starts unfilled, other regeneration types filled. This is a starting value:
  // vxSetTraitsFromEntity sets the fill type again for every entity.
  m_fill = vxGsDrawState::get().regenType == kAcGiStandardDisplay ? kAcGiFillNever : kAcGiFillAlways;
}

// Ambient and diffuse take the full colour and the third material colour a third of it: 0x996633
// sends 0.6, 0.4, 0.2 and then 0.2, 0.133, 0.067. Alpha is read from the stored transparency, so
// setTransparency must come first.
void vxGiSubEntityTraits::applyRGB(std::uint32_t rgb, bool colorToo) const {
  const float a = m_transparency.alpha() / 255.0f;
  const vxBaseColorF c = rgbF(rgb, a);
  graphicsInterface::setMaterial(c, c, rgbF(rgb, a, 1.0f / 3.0f));
  if (colorToo) graphicsInterface::setColor(c);
}

void vxGiSubEntityTraits::setColor(std::uint16_t index) {
  m_colorIndex = index;
  // Limited to 255 before the narrowing cast; otherwise 256, the by-layer index, would wrap to 0.
  // The stored index keeps the value as given.
  const std::uint32_t rgb = AcCmEntityColor::lookUpRGB(static_cast<std::uint8_t>(std::min<int>(index, 255)));
  const float a = m_transparency.alpha() / 255.0f;
  const vxBaseColorF c = rgbF(rgb, a);
  // The material changes here, while gldraw's plain colour stays as it was; applyRGB with colorToo
  // sets both.
  graphicsInterface::setMaterial(c, c, c);
}

void vxGiSubEntityTraits::setTrueColor(const AcCmEntityColor& color) {
  // A by-block colour is stored unresolved and sends nothing to gldraw, so the colour already in
  // force goes on.
  if (color.isByBlock()) {
    m_trueColor = color;
    return;
  }
  AcCmEntityColor c = vxGsDrawState::get().inherited();
  if (c.isByACI()) {
    const int idx = c.colorIndex();
    const std::uint32_t rgb = idx == 7 ? 0 : AcCmEntityColor::lookUpRGB(static_cast<std::uint8_t>(idx));
    c.setRGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
  }
  m_trueColor = c;
  if (c.isByColor()) applyRGB(c.color() & 0xFFFFFF, false);
}

void vxGiSubEntityTraits::setMaterial(AcDbObjectId id) {
  AcDbMaterial* material = nullptr;
  // A null id or a material that cannot be opened leaves gldraw's material alone; the id is stored
  // below in either case.
  if (!id.isNull() && acdbOpenObject(material, id, AcDb::kForRead) == Acad::eOk) {
    AcGiMaterialColor ambient, diffuse, specular;
    double gloss = 0;
    material->ambient(ambient);
    material->diffuse(diffuse);
    material->specular(specular, gloss);
    material->close();
    const std::uint32_t a = rgbOf(ambient.color()), d = rgbOf(diffuse.color()), sp = rgbOf(specular.color());
    // A material whose three colours are all black is taken as having none, and the entity's own
    // colour stays in force. One channel above zero in any of the three is enough to send it.
    if (a != 0 || d != 0 || sp != 0) {
      const float alpha = m_transparency.alpha() / 255.0f;
      graphicsInterface::setMaterial(rgbF(a, alpha), rgbF(d, alpha), rgbF(sp, alpha));
    }
  }
  m_material = id;
}

// ---------------------------------------------------------------- geometry

namespace {

// The native path with its links resolved, empty when it does not exist.
std::string resolved(const std::string& native) {
  // With a null buffer realpath allocates the result, which is freed here after the copy. It also
  // fails for a path that does not exist, and the empty answer is what pictureRefusal reports as
  // not found.
  char* real = ::realpath(native.c_str(), nullptr);
  if (!real) return std::string();
  std::string out(real);
  std::free(real);
  return out;
}

// True for a path strictly inside the folder; both must already be resolved, as this is a plain
// text comparison. An empty path or folder, which is how resolved reports failure, never matches.
bool below(const std::string& path, const std::string& folder) {
  if (folder.empty() || path.empty()) return false;
  // The root needs its own case, since it already ends in the slash that the test below expects
  // after the folder's name.
  if (folder == "/") return true;
  // The slash after the prefix keeps sibling folders apart: /a/bc/x.png starts with /a/b, but the
  // next character is c, so it is not below /a/b.
  return path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 && path[folder.size()] == '/';
}

// Why the picture file is not shown (null when it is): it must lie in the
// drawing's folder or below it, or in the installation.
const char* pictureRefusal(const std::wstring& file, const std::wstring& drawingFolder) {
  // File and folders all go through realpath, so links and .. segments are gone before the
  // comparison, and a link inside the folder that leads elsewhere is judged by its target.
  const std::string real = resolved(afx::EncodeUtf8(file));
  if (real.empty()) return "not found";
  if (below(real, resolved(AfxNativePath(drawingFolder.c_str()))) ||
      below(real, resolved(AfxNativePath(vxInstall::GetInstallRoot()))))
    return nullptr;
  return "not inside the drawing's folder";
}

}  // namespace

// Shows the picture of a raster image as a textured quad. The answer is true when the image or its
// definition cannot be opened or the picture is refused, and false once the quad has been handed
// over or a corner is not finite.
bool vxGiViewportGeometry::rasterImageDc(const AcDbObjectId& imageId) const {
  AcDbRasterImage* image = nullptr;
  if (acdbOpenObject(image, imageId, AcDb::kForRead) != Acad::eOk) return true;
  AcGePoint3d o;
  AcGeVector3d u, v;
  image->getOrientation(o, u, v);
  const AcDbObjectId defId = image->imageDefId();
  // The file name is read while the image is still open, because the image is closed before its
  // definition is opened.
  const std::wstring drawing = image->database() ? image->database()->fileName() : std::wstring();
  image->close();
  AcDbRasterImageDef* def = nullptr;
  if (defId.isNull() || acdbOpenObject(def, defId, AcDb::kForRead) != Acad::eOk) return true;
  const std::wstring source = def->sourceFileName();
  def->close();
  // A name without a folder of its own is looked for beside the drawing first.
  std::wstring file;
  afx::DecodeUtf8(AfxNativePath(source.c_str()), file);
  const size_t slash = drawing.find_last_of(L"\\/");
  // A leading slash or backslash, or a colon anywhere as in a drive letter, makes the name rooted.
  // Other names, including ones with subfolders, are tried relative to the drawing.
  const bool rooted =
      !source.empty() && (source[0] == L'\\' || source[0] == L'/' || source.find(L':') != std::wstring::npos);
  if (!rooted && slash != std::wstring::npos) {
    const std::wstring beside = drawing.substr(0, slash + 1) + source;
    // The name beside the drawing replaces the plain one when such a file exists; if not, the
    // plain name goes on to the check below.
    if (PathFileExists(beside.c_str())) afx::DecodeUtf8(AfxNativePath(beside.c_str()), file);
  }
  // A drawing read from a file shows pictures of its own folder (or below
  // it) and of the installation only, links resolved.
  if (slash != std::wstring::npos) {
    const char* why = pictureRefusal(file, drawing.substr(0, slash + 1));
    if (why) {
      const std::wstring handle = imageId.handle().ascii();
      // The scene remembers image handle and source together, so one image warns once however
      // often the view is redrawn. Without a scene there is nothing to remember with, and the
      // warning is repeated.
      vxGrSysScene* scene = vxGsDrawState::get().currentScene;
      if (!scene || scene->firstLeftOut(handle + L"|" + source))
        std::fprintf(stderr, "warning: picture %s of image %s left out: %s\n", afx::EncodeUtf8(source).c_str(),
                     afx::EncodeUtf8(handle).c_str(), why);
      return true;
    }
  }
  // The corners run round the picture from its origin, up v first. With o = (0,0), u = (4,0) and v
  // = (0,3) they are (0,0), (0,3), (4,3), (4,0); another order would turn, mirror or cross the
  // picture.
  const AcGePoint3d corners[4] = {o, o + v, o + u + v, o + u};
  for (const AcGePoint3d& p : corners)
    if (!finitePoint(p)) return false;
  // A picture that cannot be read is left out.
  graphicsInterface::texturedQuad(file, vxToBase(corners[0]), vxToBase(corners[1]), vxToBase(corners[2]),
                                  vxToBase(corners[3]));
  return false;
}

// Passes the fill type and line weight of the current traits to gldraw just before a primitive is
// drawn, so an entity may change them between primitives. Colour is not sent here; it went out
// when it was set.
void vxGiGeometryFA::applyTraits() const {
  const vxGiSubEntityTraits* t = vxGsDrawState::get().traits;
  if (!t) return;
  graphicsInterface::setPolygonMode(t->fillType() == kAcGiFillAlways ? 2 : 1);
  graphicsInterface::setLineWeight(t->lineWeight());
}

void vxGiGeometryFA::getModelToWorldTransform(AcGeMatrix3d& m) const { m = vxGsDrawState::get().accumulated.inverse(); }
void vxGiGeometryFA::getWorldToModelTransform(AcGeMatrix3d& m) const { m = vxGsDrawState::get().accumulated; }

// Pushes gldraw's stack and this one together. The new matrix is multiplied on the right, so it
// acts on the points first and the enclosing transforms after it, as nested blocks need.
bool vxGiGeometryFA::pushModelTransform(const AcGeMatrix3d& m) {
  vxGsDrawState& s = vxGsDrawState::get();
  graphicsInterface::pushModelTransform(vxToBase(m));
  s.stack.push_back(m);
  s.accumulated = s.accumulated * m;
  return true;
}

// Both forms push gldraw's stack, so that every pop has its push.
bool vxGiGeometryFA::pushModelTransform(const AcGeVector3d& normal) {
  return pushModelTransform(AcGeMatrix3d::planeToWorld(normal));
}

bool vxGiGeometryFA::popModelTransform() {
  vxGsDrawState& s = vxGsDrawState::get();
  // A pop without a push leaves gldraw's stack untouched and answers false, so the two stacks stay
  // the same depth.
  if (s.stack.empty()) {
    s.accumulated.setToIdentity();
    return false;
  }
  graphicsInterface::popModelTransform();
  // The last two levels are restored exactly, as identity or as the one matrix left. Deeper ones
  // multiply by the inverse of the top, turning A*B*C into A*B; rounding from this is gone once
  // the stack is back to one matrix. The top must still be on the stack here, so pop_back comes
  // last.
  if (s.stack.size() == 1)
    s.accumulated.setToIdentity();
  else if (s.stack.size() == 2)
    s.accumulated = s.stack.front();
  else
    s.accumulated = s.accumulated * s.stack.back().inverse();
  s.stack.pop_back();
  return true;
}

bool vxGiGeometryFA::circle(const AcGePoint3d& c, double r, const AcGeVector3d& n) const {
  applyTraits();
  // ceil(2 pi / acos(0.99)) = 45, within 32..64.
  const int segs = std::clamp(static_cast<int>(std::ceil(2 * kVxPi / std::acos(0.99))), 32, 64);
  graphicsInterface::circle(vxToBase(c), r, vxToBase(n), segs);
  return false;
}

namespace {
// Circle through three points: false when they are on one line.
bool circleThrough(const AcGePoint3d& a, const AcGePoint3d& b, const AcGePoint3d& c, AcGePoint3d& centre, double& r,
                   AcGeVector3d& n) {
  // The normal is the cross product of the two chords from a, and its squared length nn divides
  // the offset to the centre. For (0,0), (2,0), (0,2) the normal is (0,0,4), nn is 16 and the
  // offset (32,32,0)/32, giving centre (1,1,0) and radius 1.414.
  const AcGeVector3d ab = b - a, ac = c - a;
  n = ab.crossProduct(ac);
  const double nn = n.dotProduct(n);
  // Written as a negated comparison so that NaN is refused too. Collinear and coinciding points
  // give nn = 0 and end here, before the division.
  if (!(nn > 1e-20) || !std::isfinite(nn)) return false;
  const AcGeVector3d t = (n.crossProduct(ab) * ac.dotProduct(ac) + ac.crossProduct(n) * ab.dotProduct(ab)) / (2 * nn);
  centre = a + t;
  r = t.length();
  n = n.normal();
  return true;
}
}  // namespace

// Answers false both when the circle is drawn and when the points lie on one line, so the answer
// does not tell the two apart.
bool vxGiGeometryFA::circle(const AcGePoint3d& p1, const AcGePoint3d& p2, const AcGePoint3d& p3) const {
  AcGePoint3d c;
  double r = 0;
  AcGeVector3d n;
  if (!circleThrough(p1, p2, p3, c, r, n)) return false;
  return circle(c, r, n);
}

// Draws the arc as a strip of chords by turning the start vector step by step round the normal.
// The length of the start vector fixes the size drawn; r serves the choice of chord count alone,
// so callers must keep the two in agreement. A negative sweep turns the other way.
bool vxGiGeometryFA::circularArc(const AcGePoint3d& c, double r, const AcGeVector3d& normal, const AcGeVector3d& sv,
                                 double sweep, AcGiArcType) const {
  if (std::fabs(r) <= 1e-10 || !std::isfinite(r) || !std::isfinite(sweep) || !finitePoint(c)) return false;
  // A sweep of 0 draws nothing, more than a full turn a full turn.
  if (sweep == 0) return false;
  sweep = std::clamp(sweep, -2 * kVxPi, 2 * kVxPi);
  applyTraits();
  const double turn = std::fabs(sweep) / (2 * kVxPi);
  // The angle at which the chord count aims shrinks as r grows. The lower bound on r - 1 keeps the
  // argument of acos valid for radii up to 1, where r = 0.4 would otherwise give -1.5 and NaN.
  const double step = std::acos(std::max(r - 1, std::numeric_limits<double>::min()) / r);
  int n = static_cast<int>(std::ceil(std::fabs(sweep) / step));
  // The limits scale with the part of a turn covered: 32 to 64 chords for a full circle, 8 to 16
  // for a quarter. A full circle of r = 10 asks for 14 and gets 32; one of r = 1000 asks for 141
  // and gets 64.
  n = std::clamp(n, static_cast<int>(std::ceil(32 * turn)), static_cast<int>(std::ceil(64 * turn)));
  n = std::max(n, 1);
  std::vector<vxBasePoint3d> pts;
  pts.reserve(static_cast<size_t>(n) + 1);
  AcGeVector3d v = sv;
  // Runs to n inclusive, since n chords need n + 1 points; the last one lies at the end of the
  // sweep.
  for (int i = 0; i <= n; ++i) {
    pts.push_back(vxToBase(c + v));
    v.rotateBy(sweep / n, normal);
  }
  graphicsInterface::setNormal(vxToBase(normal));
  graphicsInterface::lineStrip(n + 1, pts.data());
  graphicsInterface::points(n + 1, pts.data());
  return false;
}

bool vxGiGeometryFA::circularArc(const AcGePoint3d& s, const AcGePoint3d& m, const AcGePoint3d& e,
                                 AcGiArcType t) const {
  AcGePoint3d c;
  double r = 0;
  AcGeVector3d n;
  if (!circleThrough(s, m, e, c, r, n)) return false;
  const AcGeVector3d sv = s - c;
  // Measured round the normal of start, middle, end, in which order the three points run
  // counter-clockwise, so the positive angle from start to end passes through the middle point.
  const double sweep = sv.angleTo(e - c, n);
  return circularArc(c, r, n, sv, sweep > 0 ? sweep : 2 * kVxPi, t);
}

bool vxGiGeometryFA::polyline(std::uint32_t n, const AcGePoint3d* points, const AcGeVector3d* normal, long) const {
  applyTraits();
  linetypePolyline(n, points, normal);
  return false;
}

bool vxGiGeometryFA::polygon(std::uint32_t n, const AcGePoint3d* points) const {
  applyTraits();
  // Larger counts are dropped without drawing, before memory is taken for them.
  if (n > 1000000) return false;
  std::vector<vxBasePoint3d> p;
  for (std::uint32_t i = 0; i < n; ++i) p.push_back(vxToBase(points[i]));
  graphicsInterface::polygon(static_cast<int>(n), p.data());
  return false;
}

namespace {
// Edge visibilities and colours; per-face and per-vertex normals.
void edgeData(const AcGiEdgeData* e, size_t edges, gldraw::EdgeData& out) {
  const int vs = gldraw::viewInterface::getCurrentViewInterface()
                     ? gldraw::viewInterface::getCurrentViewInterface()->getVisualStyle()
                     : 2;
  if (!e || vs == 0 || vs == 2) return;
  out.visibility.assign(edges, 0);
  if (e->visibility())
    for (size_t i = 0; i < edges; ++i) out.visibility[i] = e->visibility()[i];
  else
    out.visibility.clear();
  if (vs == 5 || vs == 6) return;
  for (size_t i = 0; i < edges; ++i) {
    std::uint32_t rgb = 0;
    if (e->trueColors())
      rgb = rgbOf(e->trueColors()[i]);
    else if (e->colors())
      rgb = AcCmEntityColor::lookUpRGB(static_cast<std::uint8_t>(e->colors()[i] & 0xFF));
    // Reorders 0xRRGGBB into opaque 0xAABBGGRR, which puts red in the lowest byte: 0xFF8000
    // becomes 0xFF0080FF. An edge with neither kind of colour comes out opaque black.
    out.colors.push_back(0xFF000000u | ((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF));
  }
}
// Copies normals for visual styles up to 3 and none above. Vertex normals win over face normals,
// so at most one of the two outputs is filled.
void normals(const AcGiFaceData* f, size_t faces, const AcGiVertexData* v, size_t vertices, gldraw::FaceData& fo,
             gldraw::VertexData& vo) {
  const int vs = gldraw::viewInterface::getCurrentViewInterface()
                     ? gldraw::viewInterface::getCurrentViewInterface()->getVisualStyle()
                     : 2;
  if (vs > 3) return;
  if (v && v->normals()) {
    // Clockwise vertex order flips the vertex normals; face normals are passed on unchanged.
    const double sign = v->orientationFlag() == kAcGiClockwise ? -1 : 1;
    for (size_t i = 0; i < vertices; ++i) vo.normals.push_back(vxToBase(v->normals()[i] * sign));
  } else if (f && f->normals()) {
    for (size_t i = 0; i < faces; ++i) fo.normals.push_back(vxToBase(f->normals()[i]));
  }
}
}  // namespace

bool vxGiGeometryFA::mesh(std::uint32_t rows, std::uint32_t cols, const AcGePoint3d* points, const AcGiEdgeData* e,
                          const AcGiFaceData* f, const AcGiVertexData* v, bool) const {
  applyTraits();
  // The product is taken in size_t, as 100000 by 100000 does not fit in 32 bits. A single row or
  // column passes the test and simply has no faces.
  if (rows < 1 || cols < 1 || rows > 100000 || cols > 100000 || static_cast<size_t>(rows) * cols > 4000000)
    return false;
  std::vector<vxBasePoint3d> p;
  for (size_t i = 0; i < static_cast<size_t>(rows) * cols; ++i) p.push_back(vxToBase(points[i]));
  gldraw::EdgeData ed;
  gldraw::FaceData fd;
  gldraw::VertexData vd;
  // Edges between rows plus edges along the rows: 3 rows of 4 points have 4*2 + 3*3 = 17 edges and
  // 2*3 = 6 faces. The edge and face arrays the entity passes must be at least this long.
  edgeData(e, static_cast<size_t>(cols) * (rows - 1) + static_cast<size_t>(rows) * (cols - 1), ed);
  normals(f, static_cast<size_t>(rows - 1) * (cols - 1), v, p.size(), fd, vd);
  graphicsInterface::mesh(static_cast<int>(rows), static_cast<int>(cols), p.data(), e ? &ed : nullptr, &fd, &vd);
  return false;
}

bool vxGiGeometryFA::shell(std::uint32_t nv, const AcGePoint3d* points, std::uint32_t listSize,
                           const std::int32_t* faceList, const AcGiEdgeData* e, const AcGiFaceData* f,
                           const AcGiVertexData* v, const void*, bool) const {
  applyTraits();
  if (nv > 4000000 || listSize > 16000000) return false;
  size_t edges = 0, faces = 0;
  // Walks the face list to size the edge and face data. Each entry is a corner count followed by
  // that many indices; a negative count is a hole, which adds edges but no face. The list
  // 4,0,1,2,3,-3,4,5,6 gives 7 edges and 1 face.
  for (std::uint32_t i = 0; i < listSize;) {
    // Held in 64 bits so that negating the smallest 32-bit count cannot overflow.
    const std::int64_t cnt = faceList[i];
    const std::int64_t m = cnt < 0 ? -cnt : cnt;
    // A zero count or one reaching past the end of the list stops the count, so the walk never
    // reads beyond listSize.
    if (m == 0 || m > listSize - i - 1) break;
    edges += static_cast<size_t>(m);
    if (cnt > 0) ++faces;
    i += static_cast<std::uint32_t>(m) + 1;
  }
  std::vector<vxBasePoint3d> p;
  for (std::uint32_t i = 0; i < nv; ++i) p.push_back(vxToBase(points[i]));
  gldraw::EdgeData ed;
  gldraw::FaceData fd;
  gldraw::VertexData vd;
  edgeData(e, edges, ed);
  normals(f, faces, v, nv, fd, vd);
  graphicsInterface::shell(static_cast<int>(nv), p.data(), static_cast<int>(listSize), faceList, e ? &ed : nullptr, &fd,
                           &vd);
  return false;
}

bool vxGiGeometryFA::text(const AcGePoint3d&, const AcGeVector3d&, const AcGeVector3d&, double, double, double,
                          const wchar_t*) const {
  return true;
}

// Draws a lightweight polyline segment by segment, straight ones through polyline, so that
// linetypes apply, and bulged ones as arcs. An empty polyline or a start index past the last
// vertex draws nothing.
bool vxGiGeometryFA::pline(const AcDbPolyline& pl, std::uint32_t from, std::uint32_t numSegs) const {
  const std::uint32_t nv = pl.numVerts();
  if (nv == 0 || from >= nv) return false;
  // A closed polyline has one segment more than an open one with the same vertices, the one
  // leading back from the last vertex.
  const std::uint32_t segCount = pl.isClosed() ? nv : nv - 1;
  const std::uint32_t to = numSegs ? std::min(segCount, from + numSegs + 1) : segCount;
  const AcGeVector3d n = pl.normal();
  bool lastWasPoint = true;
  for (std::uint32_t i = from; i < to; ++i) {
    AcGePoint3d a, b;
    pl.getPointAt(i, a);
    pl.getPointAt(i + 1 < nv ? i + 1 : from, b);
    double bulge = 0;
    pl.getBulgeAt(i, bulge);
    if (a.isEqualTo(b)) {
      // A zero-length segment shows as a dot at the start or after another zero-length one, but
      // not right after a drawn segment, whose end already marks the place. The starting value
      // true is what lets a polyline of a single spot show at all.
      if (lastWasPoint) {
        const vxBasePoint3d p = vxToBase(a);
        graphicsInterface::setNormal(vxToBase(n));
        graphicsInterface::points(1, &p);
      }
      lastWasPoint = true;
      continue;
    }
    lastWasPoint = false;
    if (std::fabs(bulge) > 1e-10 && std::isfinite(bulge)) {
      // Arc of the bulge: sweep 4 atan(bulge), counter-clockwise for a positive one.
      const double sweep = 4 * std::atan(bulge);
      const AcGeVector3d chord = b - a;
      const double c = chord.length();
      // Radius from chord and half sweep. A bulge of 0.41421 gives a sweep of 90 degrees; with a
      // chord of 10, r is 7.071 and h below is 5.
      const double r = c / (2 * std::sin(std::fabs(sweep) / 2));
      const AcGeVector3d toMid = chord / 2;
      // Points to the left of the chord as seen against the normal, where the centre of a
      // counter-clockwise arc below a half turn lies. Past a half turn the cosine in h turns
      // negative and moves the centre to the other side; at bulge 1 h is 0 and the centre is the
      // chord's midpoint.
      AcGeVector3d perp = n.crossProduct(chord).normal();
      const double h = r * std::cos(std::fabs(sweep) / 2);
      const AcGePoint3d centre = a + toMid + perp * (sweep > 0 ? h : -h);
      circularArc(centre, r, n, a - centre, sweep, kAcGiArcSimple);
    } else {
      const AcGePoint3d seg[2] = {a, b};
      polyline(2, seg, &n, -1);
    }
  }
  return false;
}

// Entry point for nested drawing. An entity is wrapped in pushed properties here, while a block
// definition is not, because vxDrawEntities does that for each of its entities. Answers true even
// for an object of neither kind.
bool vxGiGeometryFA::draw(AcRxObject* drawable) const {
  if (auto* btr = AcDbBlockTableRecord::cast(drawable)) {
    vxDrawBlockDefinition(btr);
  } else if (auto* ent = AcDbEntity::cast(drawable)) {
    graphicsInterface::pushProperties(0);
    vxDrawEntity(ent);
    graphicsInterface::popProperties();
  }
  return true;
}

bool vxGiGeometryFA::worldLine(const AcGePoint3d pts[2]) {
  AcGeMatrix3d m;
  getWorldToModelTransform(m);
  AcGePoint3d p[2] = {pts[0], pts[1]};
  p[0].transformBy(m);
  p[1].transformBy(m);
  return polyline(2, p, nullptr, -1);
}

bool vxGiGeometryFA::rowOfDots(int count, const AcGePoint3d&, const AcGeVector3d& step) const {
  if (count < 1 || count > 1000000) return false;
  std::vector<vxBasePoint3d> p;
  for (int i = 0; i < count; ++i) p.push_back(vxToBase(AcGePoint3d::kOrigin + step * i));
  graphicsInterface::points(count, p.data());
  return false;
}

// ---------------------------------------------------------------- blocks and entities

namespace {
const char* methodName(AcCmEntityColor::ColorMethod m) {
  switch (m) {
    case AcCmEntityColor::kByLayer: return "kByLayer";
    case AcCmEntityColor::kByBlock: return "kByBlock";
    case AcCmEntityColor::kByColor: return "kByColor";
    case AcCmEntityColor::kByACI: return "kByACI";
    default: return nullptr;
  }
}

// Names a display list by the record's address and the inherited colour. The colour belongs in the
// key because by-block entities have it recorded in the list: one block inserted in red and in
// green needs two lists.
std::wstring blockKey(const AcDbBlockTableRecord* btr, const AcCmEntityColor& c) {
  char buf[256];
  const char* name = methodName(c.colorMethod());
  char method[16];
  // A method without a name is written as its number, so that different unnamed methods still give
  // different keys.
  if (!name) {
    std::snprintf(method, sizeof method, "%d", static_cast<int>(c.colorMethod()));
    name = method;
  }
  const std::uint32_t v = c.color() & 0xFFFFFF;
  std::snprintf(buf, sizeof buf, "%lx;%s;ci=%i;R=%i;G=%i;B=%i;li=%i;pi=%i\r\n",
                static_cast<unsigned long>(reinterpret_cast<std::uintptr_t>(btr)), name, c.colorIndex(),
                static_cast<int>((v >> 16) & 0xFF), static_cast<int>((v >> 8) & 0xFF), static_cast<int>(v & 0xFF),
                static_cast<int>(static_cast<std::int16_t>(v & 0xFFFF)), static_cast<int>(v & 0xFFFF));
  return std::wstring(buf, buf + std::char_traits<char>::length(buf));
}

// Transparency of a layer: XDATA "AcCmTransparency" (1071), else opaque.
AcCmTransparency layerTransparency(const AcDbLayerTableRecord* layer) {
  AcCmTransparency t(255);
  for (const AcDbTypedValue& v : layer->xDataItems(L"AcCmTransparency"))
    if (v.code == 1071) {
      AcCmTransparency r;
      if (r.serializeIn(static_cast<std::uint32_t>(v.i))) t = r.isByAlpha() ? r : AcCmTransparency(255);
    }
  return t;
}
}  // namespace

// Resolves by-layer settings against the entity's layer and by-block colour against the colour
// stack, then stores the result in the traits. If the layer cannot be opened, by-layer values go
// in unresolved. The caller has to apply the material colour itself when the answer is false.
bool vxSetTraitsFromEntity(vxGiSubEntityTraits& traits, const AcDbEntity* ent) {
  int colorIndex = ent->colorIndex();
  AcCmEntityColor color = ent->entityColor();
  AcDbObjectId linetype = ent->linetypeId();
  AcDb::LineWeight lw = ent->lineWeight();
  AcCmTransparency transparency = ent->transparency();
  std::wstring ltName = ent->linetype();
  for (auto& ch : ltName) ch = static_cast<wchar_t>(std::towupper(ch));
  // A continuous linetype is stored as a null id, whether the entity names it here or its layer
  // does below. Names are compared in upper case.
  if (ltName == L"CONTINUOUS") linetype = AcDbObjectId();
  const AcGiFillType fill = ent->isHighlighted() ? kAcGiFillNever : kAcGiFillAlways;
  AcDbLayerTableRecord* layer = nullptr;
  if (acdbOpenObject(layer, ent->layerId(), AcDb::kForRead) == Acad::eOk) {
    if (colorIndex == 256 || color.isByLayer()) {
      // Objects on layer 0 take the colour of the block reference they are drawn through, so
      // by-layer becomes by-block here, index 0. On any other layer the layer's own colour is
      // used.
      if (layer->getName() == L"0") {
        colorIndex = 0;
        color.setColorIndex(0);
      } else {
        colorIndex = layer->color().colorIndex();
        color = layer->entityColor();
      }
    }
    if (ltName == L"BYLAYER") {
      linetype = layer->linetypeObjectId();
      AcDbLinetypeTableRecord* lt = nullptr;
      if (acdbOpenObject(lt, linetype, AcDb::kForRead) == Acad::eOk) {
        std::wstring n = lt->getName();
        for (auto& ch : n) ch = static_cast<wchar_t>(std::towupper(ch));
        if (n == L"CONTINUOUS") linetype = AcDbObjectId();
        lt->close();
      }
    }
    // A negative layer weight is a marker such as default rather than a width, and is drawn as
    // 0.25 mm.
    if (lw == AcDb::kLnWtByLayer) lw = layer->lineWeight() < 0 ? AcDb::kLnWt025 : layer->lineWeight();
    if (transparency.isByLayer()) transparency = layerTransparency(layer);
    layer->close();
  }
  // Must come before setMaterial and setColor, which read the stored transparency for the alpha
  // they send.
  traits.setTransparency(transparency);
  traits.setMaterial(ent->materialId());
  const bool byBlock = color.isByBlock();
  // A colour of the entity's own is applied by the caller with its material: the index alone here.
  if (byBlock)
    traits.setColor(static_cast<std::uint16_t>(colorIndex));
  else
    traits.setColorQuiet(static_cast<std::uint16_t>(colorIndex));
  // The stored colour is the resolved one, so readers of trueColor never have to look at the stack
  // themselves.
  if (byBlock) color = vxGsDrawState::get().inherited();
  // Stored as it is (no call to gldraw here).
  traits.setTrueColorQuiet(color);
  traits.setLayer(ent->layerId());
  traits.setLineType(linetype);
  traits.setSelectionMarker(0);
  traits.setFillType(fill);
  traits.setLineWeight(lw);
  traits.setLineTypeScale(ent->linetypeScale());
  traits.setThickness(0);
  return byBlock;
}

// Draws one open entity; the caller opens and closes it and wraps it in pushed properties.
// Invisible entities and those on layers the scene excludes are skipped, including inside blocks,
// so a recorded block list reflects the exclusions of its own scene.
void vxDrawEntity(AcDbEntity* ent) {
  vxGsDrawState& s = vxGsDrawState::get();
  if (!ent || ent->visibility() == AcDb::kInvisible) return;
  if (s.currentScene && s.currentScene->isExcluded(ent->layerId())) return;
  if (auto* def = AcDbAttributeDefinition::cast(ent)) {
    // An attribute definition shows when it lies directly in model space. Inside a block it is a
    // template, and the attributes of the reference are drawn instead.
    if (!s.currentScene || def->ownerId() != s.currentScene->database()->modelSpaceId()) return;
  }
  if (!s.traits) return;
  const bool byBlock = vxSetTraitsFromEntity(*s.traits, ent);
  const AcCmEntityColor c = s.traits->trueColor();
  if (!byBlock) {
    // While this entity draws, its colour is what by-block parts of nested blocks inherit. A
    // by-block entity pushes nothing, so its nested blocks see the enclosing colour.
    s.colorStack.push_back(c);
    s.traits->applyRGB(rgbOf(c), true);
  }
  const bool pushed = !byBlock;
  const AcGiRegenType saved = s.regenType;
  {
    // The inner scope ends the draw objects before the regeneration type is put back, so a change
    // made while the entity draws does not reach the next one.
    vxGiWorldDraw wd;
    if (!ent->worldDraw(&wd)) {
      vxGiViewportDraw vd;
      ent->viewportDraw(&vd);
    }
  }
  s.regenType = saved;
  // Popped before the attributes are drawn, so a by-block attribute takes the colour around the
  // reference, not the reference's own.
  if (pushed) s.colorStack.pop_back();
  // The attributes of a block reference.
  if (auto* br = AcDbBlockReference::cast(ent)) {
    for (const AcDbObjectId& id : br->attributeIds()) {
      AcDbAttribute* att = nullptr;
      if (acdbOpenObject(att, id, AcDb::kForRead) != Acad::eOk) continue;
      if (!att->isInvisible()) vxDrawEntity(att);
      att->close();
    }
  }
}

// Opens, draws and closes each entity, skipping ids that cannot be opened. The pushed properties
// keep the colour or weight of one entity from leaking into the next. The depth counter is raised
// for the whole run and stops recursion in vxDrawBlockDefinition.
void vxDrawEntities(const AcDbObjectIdArray& ids) {
  vxGsDrawState& s = vxGsDrawState::get();
  ++s.blockDepth;
  for (const AcDbObjectId& id : ids) {
    AcDbEntity* ent = nullptr;
    if (acdbOpenObject(ent, id, AcDb::kForRead) != Acad::eOk) continue;
    graphicsInterface::pushProperties(0);
    vxDrawEntity(ent);
    graphicsInterface::popProperties();
    ent->close();
  }
  --s.blockDepth;
}

void vxDrawBlockDefinition(AcDbBlockTableRecord* btr) {
  vxGsDrawState& s = vxGsDrawState::get();
  // Counting from depth 0, a block that contains itself is drawn at depths 0 to 7 and refused at
  // 8.
  if (!btr || s.blockDepth >= kMaxBlockDepth) return;
  const std::wstring key = blockKey(btr, s.inherited());
  vxGrSysScene* scene = s.currentScene;
  if (scene) {
    const unsigned list = scene->blockList(key);
    // A list recorded earlier under the same key is replayed under the current transform without
    // opening the block's entities again.
    if (list != 0) {
      gldraw::displayListInterface::callDisplayList(list);
      return;
    }
  }
  const AcDbObjectIdArray ids = btr->entityIds();
  // Block lists are recorded only when no other list is being recorded.
  const unsigned nr = gldraw::displayListInterface::getNewDisplayListNr(1);
  // When a list is already open, as for a block nested in another, recording does not start and
  // the entities go into that outer list.
  const bool recording = nr != 0 && gldraw::displayListInterface::newDisplayList(nr, false);
  vxDrawEntities(ids);
  if (recording) {
    const unsigned ended = gldraw::displayListInterface::endDisplayList();
    // Stored only after the list is closed and its number matches, so a later lookup never finds a
    // half-recorded list.
    if (ended == nr && scene) scene->storeBlockList(key, nr);
  } else if (nr != 0) {
    // The number was reserved but not used, so it is given back; otherwise every nested block
    // would use one up.
    gldraw::displayListInterface::deleteDisplayLists(nr, 1);
  }
}

// The static primitive, property and display-list interfaces, and the
// transient axis, floor and grid.
#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "internal.h"

namespace gldraw {

namespace {
using detail::num;
using detail::pt;
using detail::vec;

int g_modelDepth = 0;      // model transforms pushed and not popped
int g_propertyDepth = 0;   // properties pushed and not popped
unsigned g_recording = 0;  // the list being recorded
int g_polygonMode = 2;     // as last set (recorded lists keep their own)
bool g_executing = true;   // the list being recorded runs as it records

// The properties a drawing changes most (colour, normal, material, line width), as they stand
// in the context: what each was last set to, or unknown.
struct Tracked {
  bool colorKnown = false, normalKnown = false, materialKnown = false, widthKnown = false;
  GLfloat color[4] = {};
  double normal[3] = {};
  GLfloat material[2][13] = {};  // front, back: ambient, diffuse, specular, shininess
  GLfloat width = 1;
};
Tracked g_tracked;

// A level of pushed properties. Outside a recording it starts without the context's attribute
// stack: the properties above are put back by value when it ends; it takes the stack (becomes
// real) before anything else changes, or one of them whose value was not known at its start.
struct Level {
  bool real = false;
  Tracked start;  // as the level began
  Tracked taken;  // as it stood when it took the attribute stack
};
std::vector<Level> g_levels;

// Values a popped level put back that the context does not hold yet: set before anything is
// drawn, recorded or pushed, and dropped where a setter changes them first (a flush in the
// driver for each value set).
struct Pending {
  bool color = false, normal = false, material = false, width = false;
  Tracked to;
  bool any() const { return color || normal || material || width; }
};
Pending g_pending;
constexpr GLbitfield kPropertyBits = GL_CURRENT_BIT | GL_LIGHTING_BIT | GL_POLYGON_BIT | GL_LINE_BIT | GL_POINT_BIT;

void settle();

void takeStack(Level& level) {
  settle();
  glPushAttrib(kPropertyBits);
  level.real = true;
  level.taken = g_tracked;
}

// The innermost level takes the attribute stack (before a change the values cannot undo).
void realize() {
  if (!g_levels.empty() && !g_levels.back().real) takeStack(g_levels.back());
}

// Before a tracked property changes: a level that did not know its value takes the stack.
void changing(bool Tracked::*known) {
  if (g_recording == 0 && !g_levels.empty() && !g_levels.back().real && !(g_levels.back().start.*known)) realize();
}

bool noted() { return g_recording == 0 || g_executing; }

void applyColor(const GLfloat (&c)[4]) {
  glColor4f(c[0], c[1], c[2], c[3]);
  if (!noted()) return;
  std::copy(c, c + 4, g_tracked.color);
  g_tracked.colorKnown = true;
}

void applyNormal(double x, double y, double z) {
  glNormal3d(x, y, z);
  if (!noted()) return;
  g_tracked.normal[0] = x, g_tracked.normal[1] = y, g_tracked.normal[2] = z;
  g_tracked.normalKnown = true;
}

void applyMaterial(const GLfloat (&m)[2][13]) {
  const bool same = std::equal(m[0], m[0] + 13, m[1]);
  for (int side = 0; side < (same ? 1 : 2); ++side) {
    const GLenum face = same ? GL_FRONT_AND_BACK : side == 0 ? GL_FRONT : GL_BACK;
    glMaterialfv(face, GL_AMBIENT, m[side]);
    glMaterialfv(face, GL_DIFFUSE, m[side] + 4);
    glMaterialfv(face, GL_SPECULAR, m[side] + 8);
    glMaterialf(face, GL_SHININESS, m[side][12]);
  }
  if (!noted()) return;
  std::copy(&m[0][0], &m[0][0] + 26, &g_tracked.material[0][0]);
  g_tracked.materialKnown = true;
}

void applyWidth(GLfloat w) {
  glLineWidth(w);
  if (!noted()) return;
  g_tracked.width = w;
  g_tracked.widthKnown = true;
}

// The pending values set in the context.
void settle() {
  if (!g_pending.any()) return;
  const Pending p = g_pending;
  g_pending = Pending();
  if (!deviceInterface::current()) return;
  if (p.color) applyColor(p.to.color);
  if (p.normal) applyNormal(p.to.normal[0], p.to.normal[1], p.to.normal[2]);
  if (p.material) applyMaterial(p.to.material);
  if (p.width) applyWidth(p.to.width);
}

// The properties as the drawing stands: the context's with the pending values.
Tracked effective() {
  Tracked t = g_tracked;
  if (g_pending.color) std::copy(g_pending.to.color, g_pending.to.color + 4, t.color), t.colorKnown = true;
  if (g_pending.normal) std::copy(g_pending.to.normal, g_pending.to.normal + 3, t.normal), t.normalKnown = true;
  if (g_pending.material)
    std::copy(&g_pending.to.material[0][0], &g_pending.to.material[0][0] + 26, &t.material[0][0]),
        t.materialKnown = true;
  if (g_pending.width) t.width = g_pending.to.width, t.widthKnown = true;
  return t;
}

// Puts back the known values of `to` that the context no longer holds: pending until needed.
void restore(const Tracked& to) {
  if (to.colorKnown) {
    g_pending.color = !g_tracked.colorKnown || !std::equal(to.color, to.color + 4, g_tracked.color);
    std::copy(to.color, to.color + 4, g_pending.to.color);
  }
  if (to.normalKnown) {
    g_pending.normal = !g_tracked.normalKnown || !std::equal(to.normal, to.normal + 3, g_tracked.normal);
    std::copy(to.normal, to.normal + 3, g_pending.to.normal);
  }
  if (to.materialKnown) {
    g_pending.material =
        !g_tracked.materialKnown || !std::equal(&to.material[0][0], &to.material[0][0] + 26, &g_tracked.material[0][0]);
    std::copy(&to.material[0][0], &to.material[0][0] + 26, &g_pending.to.material[0][0]);
  }
  if (to.widthKnown) {
    g_pending.width = !g_tracked.widthKnown || to.width != g_tracked.width;
    g_pending.to.width = to.width;
  }
}

std::string pointsText(int n, const vxBasePoint3d* p) {
  std::string s = std::to_string(n);
  for (int i = 0; i < n && i < 64; ++i) s += " " + pt(p[i]);
  return s;
}

bool allFinite(int n, const vxBasePoint3d* p) {
  for (int i = 0; i < n; ++i)
    if (!detail::finite(p[i])) return false;
  return true;
}

void vertex(const vxBasePoint3d& p) { glVertex3d(p.x, p.y, p.z); }
void normal(const vxBaseVector3d& n) {
  if (noted()) g_pending.normal = false;
  // Outside a recording a normal the context holds already is not set again (a flush in the driver).
  if (g_recording == 0 && g_tracked.normalKnown && g_tracked.normal[0] == n.x && g_tracked.normal[1] == n.y &&
      g_tracked.normal[2] == n.z)
    return;
  changing(&Tracked::normalKnown);
  applyNormal(n.x, n.y, n.z);
}

vxBaseVector3d faceNormal(int n, const vxBasePoint3d* p, const int* idx = nullptr) {
  // Newell's method.
  vxBaseVector3d r;
  for (int i = 0; i < n; ++i) {
    const vxBasePoint3d& a = p[idx ? idx[i] : i];
    const vxBasePoint3d& b = p[idx ? idx[(i + 1) % n] : (i + 1) % n];
    r.x += (a.y - b.y) * (a.z + b.z);
    r.y += (a.z - b.z) * (a.x + b.x);
    r.z += (a.x - b.x) * (a.y + b.y);
  }
  return normalized(r);
}

// How a filled face is drawn in the current style: lit (shaded), filled
// with the background and outlined (hidden), outlined (wireframe), or filled
// flat as the polygon mode says.
enum class FaceStyle { Lit, Hidden, Outline, Flat };
constexpr float kDarkBody = 0.15f;  // luminance below which a lit body would look black
constexpr float kBodyGrey = 0.75f;  // the light grey such a body is lit in
FaceStyle faceStyle() {
  const int vs = detail::currentViewState().visualStyle;
  if (vs == kVsWireframe || g_polygonMode == 1) return FaceStyle::Outline;
  if (vs == kVsHidden) return FaceStyle::Hidden;
  if (detail::isShadedStyle(vs)) return FaceStyle::Lit;
  return FaceStyle::Flat;
}

// Draws faces given as index loops, with optional per-face and per-vertex
// normals, in the current face style; then the visible edges where asked.
void drawFaces(const vxBasePoint3d* pts, const std::vector<std::vector<int>>& faces,
               const std::vector<std::vector<int>>& holes, const FaceData* fd, const VertexData* vd, const EdgeData* ed,
               bool edgesToo) {
  // Faces change the lighting and push attributes of their own.
  realize();
  settle();
  const FaceStyle fs = faceStyle();
  auto fill = [&](bool lit) {
    if (lit) glEnable(GL_LIGHTING);
    for (size_t f = 0; f < faces.size(); ++f) {
      const auto& loop = faces[f];
      if (loop.size() < 3) continue;
      const bool haveFaceN = fd && f < fd->normals.size();
      normal(haveFaceN ? fd->normals[f] : faceNormal(static_cast<int>(loop.size()), pts, loop.data()));
      glBegin(GL_POLYGON);
      for (int i : loop) {
        if (vd && static_cast<size_t>(i) < vd->normals.size()) normal(vd->normals[i]);
        vertex(pts[i]);
      }
      glEnd();
    }
    if (lit) glDisable(GL_LIGHTING);
  };
  auto outline = [&]() {
    size_t e = 0;
    auto loopEdges = [&](const std::vector<int>& loop) {
      for (size_t i = 0; i < loop.size(); ++i, ++e) {
        if (ed && e < ed->visibility.size() && ed->visibility[e] == 0 && !ed->visibility.empty()) continue;
        if (ed && e < ed->colors.size()) {
          const std::uint32_t c = ed->colors[e];
          glColor4ub(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF, 255);
        }
        glBegin(GL_LINES);
        vertex(pts[loop[i]]);
        vertex(pts[loop[(i + 1) % loop.size()]]);
        glEnd();
      }
    };
    glPushAttrib(GL_CURRENT_BIT);
    for (const auto& l : faces) loopEdges(l);
    for (const auto& l : holes) loopEdges(l);
    glPopAttrib();
  };
  switch (fs) {
    case FaceStyle::Lit: {
      // A body in a colour that shows black on the white ground would light to
      // black all over: its faces are lit in a light grey and its edges drawn
      // over them in its colour.
      GLfloat d[4] = {0, 0, 0, 1};
      glGetMaterialfv(GL_FRONT, GL_DIFFUSE, d);
      const bool dark = 0.3f * d[0] + 0.59f * d[1] + 0.11f * d[2] < kDarkBody;
      if (!dark) {
        fill(true);
        if (edgesToo) outline();
        break;
      }
      glPushAttrib(GL_LIGHTING_BIT | GL_POLYGON_BIT);
      const GLfloat grey[4] = {kBodyGrey, kBodyGrey, kBodyGrey, d[3]}, spec[4] = {0.2f, 0.2f, 0.2f, d[3]};
      glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, grey);
      glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, grey);
      glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, spec);
      glEnable(GL_POLYGON_OFFSET_FILL);
      glPolygonOffset(1, 1);
      fill(true);
      glPopAttrib();
      outline();
      break;
    }
    case FaceStyle::Flat:
      fill(false);
      if (edgesToo) outline();
      break;
    case FaceStyle::Hidden: {
      const vxBaseColorF& bg = detail::currentViewState().background;
      glPushAttrib(GL_CURRENT_BIT | GL_POLYGON_BIT);
      glEnable(GL_POLYGON_OFFSET_FILL);
      glPolygonOffset(1, 1);
      glColor4f(bg.r, bg.g, bg.b, 1);
      fill(false);
      glPopAttrib();
      outline();
      break;
    }
    case FaceStyle::Outline: outline(); break;
  }
}
}  // namespace

namespace detail {
void resetStacks() {
  settle();
  while (!g_levels.empty()) {
    if (g_levels.back().real) glPopAttrib();
    g_levels.pop_back();
  }
  g_propertyDepth = 0;
  g_modelDepth = 0;
  g_polygonMode = 2;
  g_tracked = Tracked();
}

void setNormal(double x, double y, double z) {
  if (noted()) g_pending.normal = false;
  changing(&Tracked::normalKnown);
  applyNormal(x, y, z);
}

void settleProperties() { settle(); }

void forgetProperties() {
  g_pending = Pending();
  g_tracked = Tracked();
}

void readProperties() {
  settle();
  g_tracked = Tracked();
  if (!deviceInterface::current()) return;
  glGetFloatv(GL_CURRENT_COLOR, g_tracked.color);
  GLfloat n[3] = {0, 0, 1};
  glGetFloatv(GL_CURRENT_NORMAL, n);
  for (int i = 0; i < 3; ++i) g_tracked.normal[i] = n[i];
  for (int side = 0; side < 2; ++side) {
    const GLenum face = side == 0 ? GL_FRONT : GL_BACK;
    GLfloat* m = g_tracked.material[side];
    glGetMaterialfv(face, GL_AMBIENT, m);
    glGetMaterialfv(face, GL_DIFFUSE, m + 4);
    glGetMaterialfv(face, GL_SPECULAR, m + 8);
    glGetMaterialfv(face, GL_SHININESS, m + 12);
  }
  glGetFloatv(GL_LINE_WIDTH, &g_tracked.width);
  if (glGetError() != GL_NO_ERROR) return;
  g_tracked.colorKnown = g_tracked.normalKnown = g_tracked.materialKnown = g_tracked.widthKnown = true;
}
}  // namespace detail

void graphicsInterface::pushModelTransform(const vxBaseMatrix4d& m) {
  GLDRAW_LOG("graphicsInterface::pushModelTransform");
  double c[16];
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) c[j * 4 + i] = std::isfinite(m.m[i][j]) ? m.m[i][j] : (i == j ? 1 : 0);
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glMultMatrixd(c);
  ++g_modelDepth;
}

void graphicsInterface::popModelTransform() {
  GLDRAW_LOG("graphicsInterface::popModelTransform");
  if (g_modelDepth <= 0) return;
  glMatrixMode(GL_MODELVIEW);
  glPopMatrix();
  --g_modelDepth;
}

void graphicsInterface::setNormal(const vxBaseVector3d& n) {
  GLDRAW_LOG("graphicsInterface::setNormal " + vec(n));
  normal(n);
}

void graphicsInterface::lineStrip(int n, const vxBasePoint3d* p, const vxBaseVector3d* nrm) {
  GLDRAW_LOG("graphicsInterface::lineStrip " + pointsText(n, p));
  if (n < 1 || !p || !allFinite(n, p)) return;
  if (nrm) normal(*nrm);
  settle();
  glBegin(n == 1 ? GL_POINTS : GL_LINE_STRIP);
  for (int i = 0; i < n; ++i) vertex(p[i]);
  glEnd();
}

void graphicsInterface::lines(int n, const vxBasePoint3d* p) {
  GLDRAW_LOG("graphicsInterface::lines " + pointsText(n, p));
  if (n < 2 || !p || !allFinite(n, p)) return;
  settle();
  glBegin(GL_LINES);
  for (int i = 0; i + 1 < n; i += 2) {
    vertex(p[i]);
    vertex(p[i + 1]);
  }
  glEnd();
}

void graphicsInterface::points(int n, const vxBasePoint3d* p) {
  GLDRAW_LOG("graphicsInterface::points " + pointsText(n, p));
  if (n < 1 || !p) return;
  settle();
  glBegin(GL_POINTS);
  for (int i = 0; i < n; ++i)
    if (detail::finite(p[i])) vertex(p[i]);
  glEnd();
}

void graphicsInterface::polygon(int n, const vxBasePoint3d* p, const vxBaseVector3d* nrm) {
  GLDRAW_LOG("graphicsInterface::polygon " + pointsText(n, p));
  if (n < 3 || !p || !allFinite(n, p)) return;
  std::vector<std::vector<int>> faces(1);
  for (int i = 0; i < n; ++i) faces[0].push_back(i);
  FaceData fd;
  if (nrm) fd.normals.push_back(*nrm);
  drawFaces(p, faces, {}, nrm ? &fd : nullptr, nullptr, nullptr, false);
}

void graphicsInterface::circle(const vxBasePoint3d& c, double radius, const vxBaseVector3d& n, int segments) {
  GLDRAW_LOG("graphicsInterface::circle " + pt(c) + ", " + num(radius) + ", " + vec(n) + ", " +
             std::to_string(segments));
  if (!detail::finite(c) || !std::isfinite(radius) || segments < 3 || segments > 100000) return;
  vxBaseVector3d z = normalized(n);
  if (length(z) == 0) z = {0, 0, 1};
  const vxBaseVector3d x =
      normalized(std::fabs(z.x) < 1.0 / 64 && std::fabs(z.y) < 1.0 / 64 ? cross(vxBaseVector3d{0, 1, 0}, z)
                                                                        : cross(vxBaseVector3d{0, 0, 1}, z));
  const vxBaseVector3d y = cross(z, x);
  normal(z);
  settle();
  glBegin(GL_LINE_LOOP);
  for (int i = 0; i < segments; ++i) {
    const double a = 2 * detail::kPi * i / segments;
    vertex(c + x * (radius * std::cos(a)) + y * (radius * std::sin(a)));
  }
  glEnd();
}

void graphicsInterface::mesh(int rows, int columns, const vxBasePoint3d* p, const EdgeData* edges,
                             const FaceData* faces, const VertexData* vertices) {
  GLDRAW_LOG("graphicsInterface::mesh " + std::to_string(rows) + ", " + std::to_string(columns));
  if (rows < 1 || columns < 1 || !p || rows > 1000000 / columns || !allFinite(rows * columns, p)) return;
  std::vector<std::vector<int>> loops;
  for (int r = 0; r + 1 < rows; ++r)
    for (int c = 0; c + 1 < columns; ++c)
      loops.push_back({r * columns + c, r * columns + c + 1, (r + 1) * columns + c + 1, (r + 1) * columns + c});
  drawFaces(p, loops, {}, faces, vertices, edges, edges != nullptr);
}

void graphicsInterface::shell(int nv, const vxBasePoint3d* p, int listSize, const int* faceList, const EdgeData* edges,
                              const FaceData* faces, const VertexData* vertices) {
  GLDRAW_LOG("graphicsInterface::shell " + std::to_string(nv) + ", " + std::to_string(listSize));
  if (nv < 1 || !p || !faceList || !allFinite(nv, p)) return;
  std::vector<std::vector<int>> loops, holes;
  for (int i = 0; i < listSize;) {
    const int count = faceList[i++];
    const int m = std::abs(count);
    if (count == 0 || m > listSize - i) break;
    std::vector<int> loop;
    bool ok = true;
    for (int k = 0; k < m; ++k) {
      const int v = faceList[i + k];
      if (v < 0 || v >= nv) ok = false;
      loop.push_back(v);
    }
    i += m;
    if (!ok) continue;
    (count < 0 ? holes : loops).push_back(std::move(loop));
  }
  drawFaces(p, loops, holes, faces, vertices, edges, edges != nullptr);
}

void graphicsInterface::pushProperties(int which) {
  GLDRAW_LOG("graphicsInterface::pushProperties " + std::to_string(which));
  g_levels.push_back(Level{false, effective(), Tracked()});
  // A recorded list keeps the attribute stack: it runs later in another state.
  if (g_recording != 0) takeStack(g_levels.back());
  ++g_propertyDepth;
}

void graphicsInterface::popProperties() {
  GLDRAW_LOG("graphicsInterface::popProperties");
  if (g_propertyDepth <= 0 || g_levels.empty()) return;
  const Level level = g_levels.back();
  g_levels.pop_back();
  --g_propertyDepth;
  if (level.real) {
    glPopAttrib();
    if (noted()) g_tracked = level.taken;
    // What the level left pending is undone with it.
    g_pending = Pending();
  }
  if (g_recording == 0) restore(level.start);
}

void graphicsInterface::setPolygonMode(int mode) {
  GLDRAW_LOG("graphicsInterface::setPolygonMode " + std::to_string(mode));
  g_polygonMode = mode == 1 ? 1 : 2;
}

void graphicsInterface::setLineWeight(int weight) {
  GLDRAW_LOG("graphicsInterface::setLineWeight " + std::to_string(weight));
  const detail::ViewState& st = detail::currentViewState();
  double px = 1;
  if (weight > 0) px = weight / 100.0 * st.dpi / 25.4;
  if (noted()) g_pending.width = false;
  changing(&Tracked::widthKnown);
  applyWidth(static_cast<float>(std::clamp(px, 1.0, 16.0)));
}

void graphicsInterface::setMaterial(const vxBaseColorF& a, const vxBaseColorF& d, const vxBaseColorF& s) {
  GLDRAW_LOG("graphicsInterface::setMaterial " + detail::col(a) + ", " + detail::col(d) + ", " + detail::col(s));
  const GLfloat side[13] = {a.r, a.g, a.b, a.a, d.r, d.g, d.b, d.a, s.r, s.g, s.b, s.a, 20.0f};
  GLfloat m[2][13];
  std::copy(side, side + 13, m[0]);
  std::copy(side, side + 13, m[1]);
  if (noted()) g_pending.material = false;
  // Outside a recording a material the context holds already is not set again (a flush in the driver).
  if (g_recording == 0 && g_tracked.materialKnown && std::equal(&m[0][0], &m[0][0] + 26, &g_tracked.material[0][0]))
    return;
  changing(&Tracked::materialKnown);
  applyMaterial(m);
}

void graphicsInterface::setColor(const vxBaseColorF& c) {
  GLDRAW_LOG("graphicsInterface::setColor " + detail::col(c));
  const GLfloat f[4] = {c.r, c.g, c.b, c.a};
  if (noted()) g_pending.color = false;
  if (g_recording == 0 && g_tracked.colorKnown && std::equal(f, f + 4, g_tracked.color)) return;
  changing(&Tracked::colorKnown);
  applyColor(f);
}

vxBasePoint3d graphicsInterface::getPixelToWorld(double px, double py) {
  viewInterface* v = viewInterface::getCurrentViewInterface();
  return v ? v->getRealPixelToWorld(px, py) : vxBasePoint3d{px, py, 0};
}

unsigned displayListInterface::getNewDisplayListNr(int range) {
  const unsigned n = deviceInterface::current() ? glGenLists(std::max(1, range)) : 0;
  GLDRAW_LOG("displayListInterface::getNewDisplayListNr " + std::to_string(range) + " -> " + std::to_string(n));
  return n;
}

bool displayListInterface::newDisplayList(unsigned number, bool compileOnly) {
  GLDRAW_LOG("displayListInterface::newDisplayList " + std::to_string(number));
  if (g_recording != 0 || number == 0 || !deviceInterface::current()) return false;
  // What the list changes stays within the attribute stack of the level it is made in.
  realize();
  settle();
  glNewList(number, compileOnly ? GL_COMPILE : GL_COMPILE_AND_EXECUTE);
  if (glGetError() != GL_NO_ERROR) return false;
  g_recording = number;
  g_executing = !compileOnly;
  return true;
}

unsigned displayListInterface::endDisplayList() {
  GLDRAW_LOG("displayListInterface::endDisplayList " + std::to_string(g_recording));
  const unsigned n = g_recording;
  if (n != 0) glEndList();
  g_recording = 0;
  g_executing = true;
  return n;
}

void displayListInterface::callDisplayList(unsigned number) {
  GLDRAW_LOG("displayListInterface::callDisplayList " + std::to_string(number));
  if (number == 0 || !deviceInterface::current()) return;
  settle();
  glCallList(number);
  // A list puts back what it changes; its values are not followed here.
  if (noted()) g_tracked = Tracked();
}

bool displayListInterface::isDisplayList(unsigned number) {
  return number != 0 && deviceInterface::current() && glIsList(number) == GL_TRUE;
}

void displayListInterface::deleteDisplayLists(unsigned number, int range) {
  GLDRAW_LOG("displayListInterface::deleteDisplayLists " + std::to_string(number) + ", " + std::to_string(range));
  if (number != 0 && range > 0 && deviceInterface::current()) glDeleteLists(number, range);
}

namespace {
class Transients : public transientGraphicsInterface {
 public:
  void enableAxis(bool on) override { m_axis = on; }
  void enableFloor(bool on) override { m_floor = on; }
  bool isFloorEnabled() const override { return m_floor; }
  void enableGrid(bool on) override { m_grid = on; }
  void draw(const vxBaseExtents& e) override {
    GLDRAW_LOG(std::string("transientGraphicsInterface::draw") + (m_axis ? " axis" : "") + (m_floor ? " floor" : "") +
               (m_grid ? " grid" : ""));
    if (!e.isValid() || !detail::finite(e.minPoint) || !detail::finite(e.maxPoint)) return;
    const double size = std::max({e.maxPoint.x - e.minPoint.x, e.maxPoint.y - e.minPoint.y, 1e-6});
    const double z = e.minPoint.z;
    settle();
    glPushAttrib(GL_CURRENT_BIT | GL_ENABLE_BIT | GL_LINE_BIT);
    glDisable(GL_LIGHTING);
    if (m_floor) {
      glEnable(GL_POLYGON_OFFSET_FILL);
      glPolygonOffset(2, 2);
      glColor4f(0.85f, 0.85f, 0.8f, 1);
      glBegin(GL_QUADS);
      glVertex3d(e.minPoint.x - size * 0.1, e.minPoint.y - size * 0.1, z);
      glVertex3d(e.maxPoint.x + size * 0.1, e.minPoint.y - size * 0.1, z);
      glVertex3d(e.maxPoint.x + size * 0.1, e.maxPoint.y + size * 0.1, z);
      glVertex3d(e.minPoint.x - size * 0.1, e.maxPoint.y + size * 0.1, z);
      glEnd();
    }
    if (m_grid) {
      const double step = std::pow(10.0, std::floor(std::log10(size / 4)));
      glColor4f(0.7f, 0.7f, 0.7f, 1);
      glBegin(GL_LINES);
      const double x0 = std::floor(e.minPoint.x / step) * step, y0 = std::floor(e.minPoint.y / step) * step;
      for (int i = 0; i <= 200 && x0 + i * step <= e.maxPoint.x + step; ++i) {
        glVertex3d(x0 + i * step, y0, z);
        glVertex3d(x0 + i * step, e.maxPoint.y + step, z);
      }
      for (int i = 0; i <= 200 && y0 + i * step <= e.maxPoint.y + step; ++i) {
        glVertex3d(x0, y0 + i * step, z);
        glVertex3d(e.maxPoint.x + step, y0 + i * step, z);
      }
      glEnd();
    }
    if (m_axis) {
      const double l = size / 5;
      glLineWidth(2);
      glBegin(GL_LINES);
      glColor4f(1, 0, 0, 1);
      glVertex3d(0, 0, 0);
      glVertex3d(l, 0, 0);
      glColor4f(0, 0.7f, 0, 1);
      glVertex3d(0, 0, 0);
      glVertex3d(0, l, 0);
      glColor4f(0, 0, 1, 1);
      glVertex3d(0, 0, 0);
      glVertex3d(0, 0, l);
      glEnd();
    }
    glPopAttrib();
  }

 private:
  bool m_axis = false, m_floor = false, m_grid = false;
};
}  // namespace

transientGraphicsInterface* transientGraphicsInterface::create() { return new Transients; }
void transientGraphicsInterface::destroy(transientGraphicsInterface* t) { delete t; }

}  // namespace gldraw

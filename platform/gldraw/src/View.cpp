// Camera, projection, draw passes with jittered accumulation, overlays and
// pixel reading of a view.
#include <GL/gl.h>

#include <algorithm>
#include <cmath>

#include "internal.h"

namespace gldraw {

namespace {
using detail::num;
using detail::pt;
using detail::vec;

// Keeps a camera as eye, target, up vector and visible height, and turns it into the OpenGL
// matrices that drawing and the pixel mapping share. Camera calls change these fields only;
// drawInit loads them into the context, so a change shows from the next drawInit on. A plain frame
// runs drawInit, drawModelBegin, the drawing, then drawModelEnd. An accumulated frame starts with
// drawInitAccum, repeats setJitter, the plain sequence and drawModelEndAccum for each pass, and
// ends with drawAccumEnd. Overlays are drawn in viewport pixels between beginOverlay and
// endOverlay, which leave the matrices and attributes as they were.
constexpr double kOrbitDegPerPixel = 0.5;

// The matrix is indexed row first while OpenGL reads column by column, so m[i][j] goes to c[j * 4
// + i]; the translation in m[0][3] lands in c[12].
void loadMatrix(const vxBaseMatrix4d& m) {
  double c[16];
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) c[j * 4 + i] = m.m[i][j];
  glLoadMatrixd(c);
}

class GlView;
// Not owned. It is null until a view is made current and again once that view is deleted;
// currentViewState then falls back to g_defaultState.
GlView* g_currentView = nullptr;
detail::ViewState g_defaultState;

class GlView : public viewInterface {
 public:
  ~GlView() override {
    // Without this, currentViewState would read a deleted view.
    if (g_currentView == this) g_currentView = nullptr;
  }
  void makeCurrent() override {
    GLDRAW_LOG("viewInterface::makeCurrent");
    g_currentView = this;
  }
  const detail::ViewState& state() const { return m_state; }

  void setView(const vxBasePoint3d& position, const vxBasePoint3d& target, const vxBaseVector3d& up) override {
    GLDRAW_LOG("viewInterface::setView " + pt(position) + ", " + pt(target) + ", " + vec(up));
    m_pos = position;
    m_target = target;
    m_up = normalized(up);
    fixUp();
  }
  vxBasePoint3d getCamPosition() const override { return m_pos; }
  vxBasePoint3d getCamTarget() const override { return m_target; }
  vxBaseVector3d getCamUpVector() const override { return m_up; }

  // With factor 2 and a point 10 units right of the target, the camera shifts 10 * (1 - 1/2) = 5
  // units and the height halves. The point is then 5 units from the centre of a view half as high,
  // which is the same place on screen.
  void zoom(double factor, const vxBasePoint3d& about) override {
    GLDRAW_LOG("viewInterface::zoom " + num(factor) + ", " + pt(about));
    // Written as a negation so that NaN is refused together with zero and negative factors.
    if (!(factor > 0) || !std::isfinite(factor)) return;
    // The point under the cursor keeps its place: move the target towards it.
    const vxBaseVector3d shift = (about - m_target) * (1.0 - 1.0 / factor);
    // The part of the shift along the view direction is removed, so zooming slides the camera
    // sideways but never moves it nearer to or further from its target.
    const vxBaseVector3d along = viewDir() * dot(shift, viewDir());
    const vxBaseVector3d inPlane = shift - along;
    m_target = m_target + inPlane;
    m_pos = m_pos + inPlane;
    setHeight(m_height / factor);
  }
  void zoomToExtents(const vxBaseExtents& e) override {
    GLDRAW_LOG("viewInterface::zoomToExtents " + pt(e.minPoint) + ", " + pt(e.maxPoint));
    vxBaseExtents ext = e;
    // Empty or non-finite extents are replaced by a cube of side 2 around the origin, so the
    // camera stays finite.
    if (!ext.isValid() || !detail::finite(ext.minPoint) || !detail::finite(ext.maxPoint))
      ext = vxBaseExtents({-1, -1, -1}, {1, 1, 1});
    const vxBasePoint3d c = center(ext);
    // Read before the target and eye are overwritten, because viewDir derives from both; the view
    // keeps its direction and only its place and size change.
    const vxBaseVector3d d = viewDir();
    m_target = c;
    // The eye ends up at distance 1, possibly inside the model. That does not clip it, since the
    // parallel depth range extends behind the eye and perspective computes an eye of its own.
    m_pos = c - d;
    // Fit the projected corners into the viewport.
    const vxBaseVector3d right = normalized(cross(d, m_up)), up = cross(right, d);
    double w = 0, h = 0, r = 0;
    // The three bits of i choose minimum or maximum on x, y and z, which gives the eight corners.
    // Distances from the centre are doubled to get full width and height.
    for (int i = 0; i < 8; ++i) {
      const vxBasePoint3d p{i & 1 ? ext.maxPoint.x : ext.minPoint.x, i & 2 ? ext.maxPoint.y : ext.minPoint.y,
                            i & 4 ? ext.maxPoint.z : ext.minPoint.z};
      const vxBaseVector3d v = p - c;
      w = std::max(w, std::fabs(dot(v, right)) * 2);
      h = std::max(h, std::fabs(dot(v, up)) * 2);
      r = std::max(r, length(v));
    }
    const double aspect = this->aspect();
    // The width is converted to the height that would show it, and the larger need wins, plus 5
    // percent margin. Extents of 200 by 100 in a picture of aspect 2 give max(100, 200 / 2) * 1.05
    // = 105.
    double height = std::max(h, w / aspect) * 1.05;
    // A single point, or a line seen end on, has no projected size and gets height 2.
    if (!(height > 1e-9) || !std::isfinite(height)) height = 2;
    // Four times the corner radius leaves room to orbit without the model leaving the depth range.
    m_depth = std::max(r * 4, 1.0);
    if (!std::isfinite(m_depth)) m_depth = 1e6;
    setHeight(height);
  }
  // The zoom factor is the visible world height, so a larger value shows more and makes things
  // smaller.
  double getZoomFactor() const override { return m_height; }
  void setZoomFactor(double f) override {
    GLDRAW_LOG("viewInterface::setZoomFactor " + num(f));
    setHeight(f);
  }
  void pan(const vxBaseVector3d& v) override {
    GLDRAW_LOG("viewInterface::pan " + vec(v));
    m_pos = m_pos + v;
    m_target = m_target + v;
  }
  // Dragging 100 pixels turns the camera by 50 degrees about the target, keeping its distance. The
  // flag picks the axis for horizontal movement: the view's own up vector when true, world Z when
  // false.
  void orbit(double dx, double dy, bool flag) override {
    GLDRAW_LOG("viewInterface::orbit " + num(dx) + ", " + num(dy) + ", " + (flag ? "true" : "false"));
    const vxBaseVector3d d = viewDir();
    const vxBaseVector3d right = normalized(cross(d, m_up));
    const vxBaseVector3d axisH = flag ? m_up : vxBaseVector3d{0, 0, 1};
    const vxBaseMatrix4d rh = vxBaseMatrix4d::rotation(-dx * kOrbitDegPerPixel * detail::kPi / 180, axisH);
    const vxBaseMatrix4d rv = vxBaseMatrix4d::rotation(-dy * kOrbitDegPerPixel * detail::kPi / 180, right);
    // The right-hand factor acts first: the tilt uses the right axis of the camera as it stands,
    // and the horizontal turn follows.
    const vxBaseMatrix4d r = rh * rv;
    m_pos = m_target + r * (m_pos - m_target);
    m_up = normalized(r * m_up);
    fixUp();
  }
  void orbitRoll(double amount) override {
    GLDRAW_LOG("viewInterface::orbitRoll " + num(amount));
    // Turning about the view direction keeps up perpendicular to it, so fixUp is not needed here.
    m_up = normalized(vxBaseMatrix4d::rotation(amount * kOrbitDegPerPixel * detail::kPi / 180, viewDir()) * m_up);
  }
  void setProjection(int projection) override {
    GLDRAW_LOG("viewInterface::setProjection " + std::to_string(projection));
    // 1 is perspective; any other value falls back to parallel projection.
    m_projection = projection == 1 ? 1 : 0;
  }
  int getProjection() const override { return m_projection; }

  void setViewport(int x, int y, int width, int height) override {
    GLDRAW_LOG("viewInterface::setViewport " + std::to_string(x) + ", " + std::to_string(y) + ", " +
               std::to_string(width) + ", " + std::to_string(height));
    m_vx = x;
    m_vy = y;
    m_vw = std::max(1, width);
    m_vh = std::max(1, height);
    // The full picture is reset to this viewport, so a viewport showing part of a larger picture
    // needs setViewportRatios called after setViewport.
    m_fullW = m_vw;
    m_fullH = m_vh;
    // The device is only ever enlarged to hold the viewport, never shrunk.
    if (deviceInterface* dev = deviceInterface::current())
      if (dev->width() < x + m_vw || dev->height() < y + m_vh)
        dev->resize(std::max(dev->width(), x + m_vw), std::max(dev->height(), y + m_vh));
  }
  void setViewportRatios(double l, double t, double r, double b, int fullWidth, int fullHeight) override {
    GLDRAW_LOG("viewInterface::setViewportRatios " + num(l) + ", " + num(t) + ", " + num(r) + ", " + num(b) + ", " +
               std::to_string(fullWidth) + ", " + std::to_string(fullHeight));
    m_ratio[0] = l;
    m_ratio[1] = t;
    m_ratio[2] = r;
    m_ratio[3] = b;
    m_fullW = std::max(1, fullWidth);
    m_fullH = std::max(1, fullHeight);
  }

  // Pixels count from the viewport's top left corner. A pixel has no depth of its own, so the
  // target's depth is used and the result lies in the plane through the target facing the camera.
  // Jitter is left out so that the answer does not depend on the pass. A matrix without an inverse
  // yields the target.
  vxBasePoint3d getRealPixelToWorld(double px, double py) const override {
    const vxBaseMatrix4d m = matrix(false);
    bool ok = false;
    const vxBaseMatrix4d inv = m.inverse(&ok);
    if (!ok) return m_target;
    const double z = (m * m_target).z;
    return inv * vxBasePoint3d{2.0 * px / m_vw - 1.0, 1.0 - 2.0 * py / m_vh, z};
  }
  // In a 200 pixel wide viewport showing 210 units around x = 0, x = 40 becomes 40 / 105 in clip
  // space and pixel (0.38095 + 1) / 2 * 200 = 138.095.
  vxBasePoint3d getRealWorldToPixel(const vxBasePoint3d& world) const override {
    const vxBasePoint3d n = matrix(false) * world;
    return {(n.x + 1.0) / 2.0 * m_vw, (1.0 - n.y) / 2.0 * m_vh, n.z};
  }

  void setVisualStyle(int style) override {
    GLDRAW_LOG("viewInterface::setVisualStyle " + std::to_string(style));
    m_state.visualStyle = style;
  }
  int getVisualStyle() const override { return m_state.visualStyle; }

  void drawInit() override {
    GLDRAW_LOG("viewInterface::drawInit");
    detail::resetStacks();
    glViewport(m_vx, m_vy, m_vw, m_vh);
    // glClear ignores the viewport but obeys the scissor box, so this keeps the clear from wiping
    // the rest of the device.
    glEnable(GL_SCISSOR_TEST);
    glScissor(m_vx, m_vy, m_vw, m_vh);
    const vxBaseColorF& bg = m_state.background;
    glClearColor(bg.r, bg.g, bg.b, 1.0f);
    glClearDepth(1.0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_PROJECTION);
    // The jitter is taken up here, so setJitter must come before drawInit in each pass.
    loadMatrix(projection(true));
    glMatrixMode(GL_MODELVIEW);
    loadMatrix(modelView());
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_CULL_FACE);
    glEnable(GL_NORMALIZE);
    glShadeModel(GL_SMOOTH);
    glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, GL_TRUE);
    // A head light: set while the model-view is the camera's only.
    glPushMatrix();
    // OpenGL transforms a light position by the model-view matrix in force at the call. With the
    // identity it is fixed relative to the camera, and w = 0 makes it a direction.
    glLoadIdentity();
    const GLfloat pos[] = {0.3f, 0.5f, 1.0f, 0.0f}, white[] = {0.8f, 0.8f, 0.8f, 1}, amb[] = {0.3f, 0.3f, 0.3f, 1};
    glLightfv(GL_LIGHT0, GL_POSITION, pos);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, white);
    glLightfv(GL_LIGHT0, GL_SPECULAR, white);
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, amb);
    glPopMatrix();
    glEnable(GL_LIGHT0);
    glDisable(GL_LIGHTING);
    glColor4f(0, 0, 0, 1);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glLineWidth(1.0f);
    glPointSize(1.0f);
    // Comes last so that the tracked properties match the colour and line width just set in the
    // context.
    detail::readProperties();
  }
  void drawInitAccum() override {
    GLDRAW_LOG("viewInterface::drawInitAccum");
    glClearAccum(0, 0, 0, 0);
    glClear(GL_ACCUM_BUFFER_BIT);
  }
  void setJitter(double x, double y) override {
    GLDRAW_LOG("viewInterface::setJitter " + num(x) + ", " + num(y));
    m_jitter[0] = x;
    m_jitter[1] = y;
  }
  void setJitterFactor(double f) override {
    GLDRAW_LOG("viewInterface::setJitterFactor " + num(f));
    m_jitterFactor = f;
  }
  void drawModelBegin() override {
    GLDRAW_LOG("viewInterface::drawModelBegin");
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
  }
  void drawModelEnd() override {
    GLDRAW_LOG("viewInterface::drawModelEnd");
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    // Runs after the matrix is popped; transforms and properties left pushed by the model do not
    // carry over into later drawing.
    detail::resetStacks();
    detail::readProperties();
  }
  void drawModelEndAccum(int passes) override {
    GLDRAW_LOG("viewInterface::drawModelEndAccum " + std::to_string(passes));
    // Each pass adds an equal share: with 4 passes, four quarters sum to full brightness. The same
    // count must be given for every pass of a frame.
    glAccum(GL_ACCUM, 1.0f / static_cast<float>(std::max(1, passes)));
  }
  void drawAccumEnd() override {
    GLDRAW_LOG("viewInterface::drawAccumEnd");
    glAccum(GL_RETURN, 1.0f);
  }
  void enableFullSceneAntiAliasing(bool on) override {
    GLDRAW_LOG(std::string("viewInterface::enableFullSceneAntiAliasing ") + (on ? "true" : "false"));
    m_fsaa = on;
  }

  void drawRectangle(int left, int right, int bottom, int top, const vxBaseColorF& c) override {
    GLDRAW_LOG("viewInterface::drawRectangle " + std::to_string(left) + ", " + std::to_string(right) + ", " +
               std::to_string(bottom) + ", " + std::to_string(top) + ", " + detail::col(c));
    beginOverlay();
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glColor4f(c.r, c.g, c.b, c.a);
    glBegin(GL_QUADS);
    glVertex2d(left, top);
    glVertex2d(right, top);
    glVertex2d(right, bottom);
    glVertex2d(left, bottom);
    glEnd();
    glColor4f(c.r, c.g, c.b, 1);
    glBegin(GL_LINE_LOOP);
    // Half a pixel inwards puts the outline on pixel centres inside the fill: left 10 and right 20
    // draw columns 10 and 19. This expects top to be less than bottom, as y runs downwards.
    glVertex2d(left + 0.5, top + 0.5);
    glVertex2d(right - 0.5, top + 0.5);
    glVertex2d(right - 0.5, bottom - 0.5);
    glVertex2d(left + 0.5, bottom - 0.5);
    glEnd();
    endOverlay();
  }
  void drawOrbitCircle(const vxBasePoint3d& c, double radius, double grip, const vxBaseColorB& color) override {
    GLDRAW_LOG("viewInterface::drawOrbitCircle " + pt(c) + ", " + num(radius) + ", " + num(grip));
    beginOverlay();
    glColor4ub(color.r, color.g, color.b, color.a);
    auto ring = [](double x, double y, double r) {
      // 64 steps of pi / 32 make one full turn, and the loop closes itself.
      glBegin(GL_LINE_LOOP);
      for (int i = 0; i < 64; ++i)
        glVertex2d(x + r * std::cos(i * detail::kPi / 32), y + r * std::sin(i * detail::kPi / 32));
      glEnd();
    };
    ring(c.x, c.y, radius);
    ring(c.x - radius, c.y, grip);
    ring(c.x + radius, c.y, grip);
    ring(c.x, c.y - radius, grip);
    ring(c.x, c.y + radius, grip);
    endOverlay();
  }
  void drawBorder() override {
    GLDRAW_LOG("viewInterface::drawBorder");
    beginOverlay();
    glColor4ub(m_border.r, m_border.g, m_border.b, m_border.a);
    // OpenGL rejects a line width of zero or less, hence the minimum of 1.
    glLineWidth(static_cast<float>(std::max(1, m_borderWidth)));
    glBegin(GL_LINE_LOOP);
    glVertex2d(0.5, 0.5);
    glVertex2d(m_vw - 0.5, 0.5);
    glVertex2d(m_vw - 0.5, m_vh - 0.5);
    glVertex2d(0.5, m_vh - 0.5);
    glEnd();
    endOverlay();
  }
  void setBorderProperties(const vxBaseColorB& color, int width) override {
    m_border = color;
    m_borderWidth = width;
  }
  void setOutputDevice(int device) override {
    GLDRAW_LOG("viewInterface::setOutputDevice " + std::to_string(device));
    m_state.outputDevice = device;
  }
  int getOutputDevice() const override { return m_state.outputDevice; }
  void setDPI(double dpi) override {
    GLDRAW_LOG("viewInterface::setDPI " + num(dpi));
    if (dpi > 0 && std::isfinite(dpi)) m_state.dpi = dpi;
  }
  double getDPI() const override { return m_state.dpi; }
  vxBaseColorF getBackgroundColor() const override { return m_state.background; }
  void setBackgroundColor(const vxBaseColorF& c) override { m_state.background = c; }

  bool getPixels(int x, int y, int width, int height, std::uint8_t* buffer) const override {
    GLDRAW_LOG("viewInterface::getPixels " + std::to_string(x) + ", " + std::to_string(y) + ", " +
               std::to_string(width) + ", " + std::to_string(height));
    if (!buffer || width <= 0 || height <= 0 || !deviceInterface::current()) return false;
    glFinish();
    // Rows are padded to 4 bytes, so the buffer needs ((width * 3 + 3) & ~3) * height bytes; 5
    // pixels take 16 bytes, not 15. Rows arrive bottom first, and x and y count from the device's
    // lower left corner, unlike the overlay coordinates.
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(x, y, width, height, GL_BGR, GL_UNSIGNED_BYTE, buffer);
    return glGetError() == GL_NO_ERROR;
  }
  // Includes the jitter, so it matches what the current pass draws, unlike the pixel mapping.
  vxBaseMatrix4d worldToClip() const override { return matrix(true); }

 private:
  vxBaseVector3d viewDir() const {
    const vxBaseVector3d d = normalized(m_target - m_pos);
    // When eye and target coincide the view looks down -Z, so the matrices still have a direction
    // to build on.
    return length(d) > 0 ? d : vxBaseVector3d{0, 0, -1};
  }
  // Keeps the up vector perpendicular to the view direction and not parallel to it.
  void fixUp() {
    const vxBaseVector3d d = viewDir();
    vxBaseVector3d up = m_up - d * dot(m_up, d);
    // Up was parallel to the view. World Z replaces it unless the camera looks nearly along Z,
    // where Y is taken. The projection is repeated below because the replacement need not be
    // perpendicular.
    if (length(up) < 1e-9) up = std::fabs(d.z) < 0.9 ? vxBaseVector3d{0, 0, 1} : vxBaseVector3d{0, 1, 0};
    m_up = normalized(up - d * dot(up, d));
  }
  void setHeight(double h) {
    // Zero, negative, NaN and infinite heights are ignored and the old one stays, because
    // projection divides by values derived from it.
    if (h > 1e-12 && std::isfinite(h)) m_height = h;
  }
  double aspect() const { return static_cast<double>(m_fullW) / m_fullH; }
  vxBaseMatrix4d modelView() const {
    const vxBaseVector3d f = viewDir();
    const vxBaseVector3d s = normalized(cross(f, m_up)), u = cross(s, f);
    vxBasePoint3d eye = m_pos;
    // In perspective the stored eye gives only the direction. The distance follows from the height
    // and a 40 degree vertical field of view: height 2 puts the eye 1 / tan(20) = 2.747 units from
    // the target.
    if (m_projection == 1) eye = m_target - f * (m_height / 2 / std::tan(20.0 * detail::kPi / 180));
    vxBaseMatrix4d m;
    const vxBaseVector3d rows[3] = {s, u, -f};
    for (int i = 0; i < 3; ++i) {
      m.m[i][0] = rows[i].x;
      m.m[i][1] = rows[i].y;
      m.m[i][2] = rows[i].z;
      // The last column is the negated eye position expressed in the camera's axes, which moves
      // the eye to the origin.
      m.m[i][3] = -(rows[i].x * eye.x + rows[i].y * eye.y + rows[i].z * eye.z);
    }
    return m;
  }
  vxBaseMatrix4d projection(bool withJitter) const {
    const double h = m_height / 2, w = h * aspect();
    vxBaseMatrix4d p;
    if (m_projection == 1) {
      const double dist = h / std::tan(20.0 * detail::kPi / 180);
      // The near plane must stay in front of the eye, so it is held at no less than a thousandth
      // of the distance, even when the depth range reaches past the eye.
      const double n = std::max(dist - m_depth, dist * 1e-3), f = dist + m_depth;
      // Scaling by n / dist makes the plane through the target exactly m_height high, so switching
      // projection keeps the size of things at the target.
      const double t = h * n / dist, r = w * n / dist;
      p.m[0][0] = n / r;
      p.m[1][1] = n / t;
      p.m[2][2] = -(f + n) / (f - n);
      p.m[2][3] = -2 * f * n / (f - n);
      p.m[3][2] = -1;
      p.m[3][3] = 0;
    } else {
      // The depth range reaches both ways around the target.
      const double dist = distance(m_pos, m_target);
      // May be negative, which a parallel projection allows: distance 1 and depth 400 give a range
      // from -399 to 401, so geometry behind the eye is drawn too.
      const double n = dist - m_depth, f = dist + m_depth;
      p.m[0][0] = 1 / w;
      p.m[1][1] = 1 / h;
      p.m[2][2] = -2 / (f - n);
      p.m[2][3] = -(f + n) / (f - n);
    }
    // The part of the view this viewport shows, then the jitter.
    const double l = m_ratio[0], t = m_ratio[1], r = m_ratio[2], b = m_ratio[3];
    vxBaseMatrix4d win;
    // Maps the range from -l to r of the full picture onto the whole viewport. For the left half,
    // l = 1 and r = 0 give scale 2 and offset 1, so -1 stays at -1 and 0 moves to 1. Sums that are
    // not positive leave the full picture.
    if (r + l > 0 && t + b > 0) {
      win.m[0][0] = 2 / (r + l);
      win.m[0][3] = -(r - l) / (r + l);
      win.m[1][1] = 2 / (t + b);
      win.m[1][3] = -(t - b) / (t + b);
    }
    vxBaseMatrix4d jit;
    if (withJitter) {
      // Clip space is 2 wide, so 2 / m_vw is one pixel: a jitter of 0.5 at width 200 shifts by
      // 0.005.
      jit.m[0][3] = m_jitter[0] * m_jitterFactor * 2.0 / m_vw;
      jit.m[1][3] = m_jitter[1] * m_jitterFactor * 2.0 / m_vh;
    }
    // The jitter is applied last, after the window scaling, so it remains a fraction of a viewport
    // pixel whatever part of the picture is shown.
    return jit * win * p;
  }
  vxBaseMatrix4d matrix(bool withJitter) const { return projection(withJitter) * modelView(); }
  void beginOverlay() const {
    // Must precede glPushAttrib: values set after it would be undone by glPopAttrib in endOverlay.
    detail::settleProperties();
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    // One unit is one pixel, with the origin at the viewport's top left and y downwards.
    glOrtho(0, m_vw, m_vh, 0, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
  }
  void endOverlay() const {
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    // Attributes do not include the matrices, which are popped separately. Popping attributes last
    // also restores the caller's matrix mode.
    glPopAttrib();
  }

  vxBasePoint3d m_pos{0, 0, 1}, m_target{0, 0, 0};
  vxBaseVector3d m_up{0, 1, 0};
  // m_height is the world height of the full picture at the target; m_depth is how far the depth
  // range extends to either side of the target.
  double m_height = 2, m_depth = 1e4;
  int m_projection = 0;
  // Sizes are kept at 1 or more because the aspect, jitter and pixel mapping divide by them.
  int m_vx = 0, m_vy = 0, m_vw = 1, m_vh = 1, m_fullW = 1, m_fullH = 1;
  // Left, top, right and bottom reach from the picture's centre, in halves of the full size; all 1
  // shows the whole picture.
  double m_ratio[4] = {1, 1, 1, 1};
  double m_jitter[2] = {0, 0};
  double m_jitterFactor = 1;
  bool m_fsaa = false;
  vxBaseColorB m_border{128, 128, 128, 255};
  int m_borderWidth = 1;
  detail::ViewState m_state;
};
}  // namespace

// The caller owns the view and ends it with destroy, which accepts null. Creating a view does not
// make it current.
viewInterface* viewInterface::create() { return new GlView; }
void viewInterface::destroy(viewInterface* view) { delete view; }
viewInterface* viewInterface::getCurrentViewInterface() { return g_currentView; }

namespace detail {
const ViewState& currentViewState() { return g_currentView ? g_currentView->state() : g_defaultState; }
bool isShadedStyle(int style) { return style >= 0 && style <= 3; }
bool finite(const vxBasePoint3d& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }
}  // namespace detail

}  // namespace gldraw

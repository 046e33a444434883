// OpenGL drawing off screen: a rendering context per device (an OSMesa
// context with depth and accumulation buffers), a camera and draw passes per
// view, static primitive and display-list interfaces that draw into the
// current view, and the transient axis, floor and grid. A switch logs every
// call received, one line each, for tests.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "corebase/vxBaseGeometry.h"

namespace gldraw {

// Visual styles of a view (the numbers the callers pass).
enum vxBaseVisualStyleEnum {
  kVsFlat = 0,
  kVsFlatWithEdges = 1,
  kVsShaded = 2,
  kVsShadedWithEdges = 3,
  kVsWireframe = 5,
  kVsHidden = 6,
  kVsNone = 28,
};

// The call log: when on, every call of the interfaces below appends a line
// "name arg, arg, ...".
void setCallLogging(bool on);
bool isCallLogging();
const std::vector<std::string>& callLog();
void clearCallLog();
// Appends a line while logging is on (for callers that log their own steps).
void logCall(const std::string& line);

// An OpenGL rendering context on a device context. The pixel-format flags are
// kept as given; the context draws into its own pixel buffer, which grows to
// the viewport that a view sets.
class deviceInterface {
 public:
  // Null when no context can be made.
  static deviceInterface* create(void* hdc, unsigned long pixelFormatFlags);
  static void destroy(deviceInterface* device);
  // The device made current last (null: none).
  static deviceInterface* current();

  virtual ~deviceInterface() = default;
  virtual bool makeCurrent() = 0;
  virtual void finishDrawing() = 0;
  virtual unsigned long pixelFormatFlags() const = 0;
  virtual void* hdc() const = 0;
  // Buffer size in pixels; resize keeps the context and its lists.
  virtual bool resize(int width, int height) = 0;
  virtual int width() const = 0;
  virtual int height() const = 0;
  // Rows bottom-up, RGBA bytes.
  virtual const std::uint8_t* buffer() const = 0;
};

// Camera, projection and draw passes of one view.
class viewInterface {
 public:
  static viewInterface* create();
  static void destroy(viewInterface* view);
  // The view made current last (null: none).
  static viewInterface* getCurrentViewInterface();

  virtual ~viewInterface() = default;
  virtual void makeCurrent() = 0;

  // Camera.
  virtual void setView(const vxBasePoint3d& position, const vxBasePoint3d& target, const vxBaseVector3d& up) = 0;
  virtual vxBasePoint3d getCamPosition() const = 0;
  virtual vxBasePoint3d getCamTarget() const = 0;
  virtual vxBaseVector3d getCamUpVector() const = 0;
  // Scales the visible field by 1/factor keeping the world point under the same pixel.
  virtual void zoom(double factor, const vxBasePoint3d& about) = 0;
  virtual void zoomToExtents(const vxBaseExtents& extents) = 0;
  // World units per view height.
  virtual double getZoomFactor() const = 0;
  virtual void setZoomFactor(double f) = 0;
  virtual void pan(const vxBaseVector3d& v) = 0;
  // Turns the camera about the target by pixels; with the flag about the
  // view's horizontal axis, else about the world Z axis (and the horizontal
  // axis for dy).
  virtual void orbit(double dx, double dy, bool flag) = 0;
  virtual void orbitRoll(double amount) = 0;
  // 0 parallel, 1 perspective.
  virtual void setProjection(int projection) = 0;
  virtual int getProjection() const = 0;

  // Viewport in pixels of the device.
  virtual void setViewport(int x, int y, int width, int height) = 0;
  // The part of the view that the viewport shows: left, top, right, bottom
  // as in normalised coordinates [-l, r] x [-b, t]; the full view's pixel
  // size gives the aspect. (1, 1, 1, 1) with the viewport's size: all of it.
  virtual void setViewportRatios(double l, double t, double r, double b, int fullWidth, int fullHeight) = 0;

  // Pixels (x right, y down, from the viewport's top left) and world points
  // on the plane through the target facing the camera.
  virtual vxBasePoint3d getRealPixelToWorld(double px, double py) const = 0;
  virtual vxBasePoint3d getRealWorldToPixel(const vxBasePoint3d& world) const = 0;

  virtual void setVisualStyle(int style) = 0;
  virtual int getVisualStyle() const = 0;

  // Draw passes.
  virtual void drawInit() = 0;
  virtual void drawInitAccum() = 0;
  virtual void setJitter(double x, double y) = 0;
  virtual void setJitterFactor(double f) = 0;
  virtual void drawModelBegin() = 0;
  virtual void drawModelEnd() = 0;
  virtual void drawModelEndAccum(int passes) = 0;
  virtual void drawAccumEnd() = 0;
  virtual void enableFullSceneAntiAliasing(bool on) = 0;

  // Overlays in pixels of the viewport.
  virtual void drawRectangle(int left, int right, int bottom, int top, const vxBaseColorF& color) = 0;
  virtual void drawOrbitCircle(const vxBasePoint3d& centre, double radius, double gripRadius,
                               const vxBaseColorB& color) = 0;
  virtual void drawBorder() = 0;
  virtual void setBorderProperties(const vxBaseColorB& color, int width) = 0;

  // 2 draws for a printer or a bitmap (line widths follow the DPI).
  virtual void setOutputDevice(int device) = 0;
  virtual int getOutputDevice() const = 0;
  virtual void setDPI(double dpi) = 0;
  virtual double getDPI() const = 0;

  virtual vxBaseColorF getBackgroundColor() const = 0;
  virtual void setBackgroundColor(const vxBaseColorF& color) = 0;
  // Reads the rectangle (x, y from the bottom left) of the current device
  // into 24-bit rows, bottom-up, blue-green-red, each row padded to 4 bytes.
  virtual bool getPixels(int x, int y, int width, int height, std::uint8_t* buffer) const = 0;
  // The matrices in use (projection * model-view) for tests.
  virtual vxBaseMatrix4d worldToClip() const = 0;
};

// Data for mesh and shell: per edge a visibility and an optional colour
// (red, green, blue, alpha bytes); per face and per vertex an optional normal.
struct EdgeData {
  std::vector<std::uint8_t> visibility;
  std::vector<std::uint32_t> colors;  // 0xAABBGGRR as four bytes r, g, b, a in memory
};
struct FaceData {
  std::vector<vxBaseVector3d> normals;
};
struct VertexData {
  std::vector<vxBaseVector3d> normals;
};

// Primitives and properties, drawn into the current view.
class graphicsInterface {
 public:
  static void pushModelTransform(const vxBaseMatrix4d& m);
  // Pops what a push put on; more pops than pushes do nothing.
  static void popModelTransform();
  static void setNormal(const vxBaseVector3d& n);
  static void lineStrip(int n, const vxBasePoint3d* points, const vxBaseVector3d* normal = nullptr);
  static void lines(int n, const vxBasePoint3d* points);
  static void points(int n, const vxBasePoint3d* points);
  static void polygon(int n, const vxBasePoint3d* points, const vxBaseVector3d* normal = nullptr);
  static void circle(const vxBasePoint3d& centre, double radius, const vxBaseVector3d& normal, int segments);
  static void mesh(int rows, int columns, const vxBasePoint3d* points, const EdgeData* edges, const FaceData* faces,
                   const VertexData* vertices);
  // Face list: per face a count then as many vertex indices; a negative
  // count is a hole (its loop is drawn as edges only).
  static void shell(int nv, const vxBasePoint3d* points, int listSize, const int* faceList, const EdgeData* edges,
                    const FaceData* faces, const VertexData* vertices);
  // TrueType text through FreeType (DejaVu faces for unknown names); size in
  // world units, rotation in degrees about the normal.
  static void text(const std::wstring& message, const std::wstring& typeface, bool bold, bool italic, int charset,
                   int pitchAndFamily, double size, double widthFactor, double oblique, double tracking, bool backward,
                   bool upsideDown, bool vertical, bool overlined, bool underlined, const vxBasePoint3d& position,
                   const vxBaseVector3d& normal, double rotationDegrees);
  // An image file on the quad of four corners; a file that does not load
  // draws nothing and gives false.
  static bool texturedQuad(const std::wstring& file, const vxBasePoint3d& p0, const vxBasePoint3d& p1,
                           const vxBasePoint3d& p2, const vxBasePoint3d& p3);
  static void pushProperties(int which);
  static void popProperties();
  // 1 outlines, 2 filled.
  static void setPolygonMode(int mode);
  // Line weight in hundredths of a millimetre (negative: the thinnest line).
  static void setLineWeight(int weight);
  static void setMaterial(const vxBaseColorF& ambient, const vxBaseColorF& diffuse, const vxBaseColorF& specular);
  static void setColor(const vxBaseColorF& color);
  static vxBasePoint3d getPixelToWorld(double px, double py);
};

// Compiled drawing of the current context.
class displayListInterface {
 public:
  static unsigned getNewDisplayListNr(int range);
  // False while another list is recorded.
  static bool newDisplayList(unsigned number, bool compileOnly);
  // The number of the list ended (0: none was recorded).
  static unsigned endDisplayList();
  static void callDisplayList(unsigned number);
  static bool isDisplayList(unsigned number);
  static void deleteDisplayLists(unsigned number, int range);
};

// Axis cross, floor and grid drawn with a view for given extents.
class transientGraphicsInterface {
 public:
  static transientGraphicsInterface* create();
  static void destroy(transientGraphicsInterface* t);
  virtual ~transientGraphicsInterface() = default;
  virtual void enableAxis(bool on) = 0;
  virtual void enableFloor(bool on) = 0;
  virtual bool isFloorEnabled() const = 0;
  virtual void enableGrid(bool on) = 0;
  virtual void draw(const vxBaseExtents& extents) = 0;
};

}  // namespace gldraw

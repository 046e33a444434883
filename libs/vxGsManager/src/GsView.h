// A view of the control: its settings, OpenGL device and gldraw view, scene
// and transient graphics; redraw passes and rendering off screen.
#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "GsDraw.h"
#include "afx/ui/gdi.h"
#include "gldraw/gldraw.h"

class vxGsCtrlImplementation;
class vxGrSysView;
namespace ATL {
class CImage;
}

// The window of a view: mouse, wheel, keys and the context menu navigate
// the view; it sets its cursor itself.
class vxGrSysViewWnd : public CWnd {
 public:
  // Cursor ids of the library.
  enum {
    kCurPan = 310,
    kCurLight = 105,
    kCurDark = 311,
    kCurFree = 312,
    kCurHoriz = 108,
    kCurVert = 106,
    kCurRoll = 107
  };
  // Registered while the library loads.
  static constexpr int kCursorIds[7] = {kCurPan, kCurLight, kCurDark, kCurFree, kCurHoriz, kCurVert, kCurRoll};
  explicit vxGrSysViewWnd(vxGrSysView* view) : m_view(view) {}
  vxGrSysView* view() const { return m_view; }
  ~vxGrSysViewWnd() override;
  BOOL PreTranslateMessage(MSG* pMsg) override;
  // The cursor of an id of the library.
  static HCURSOR cursor(int id);
  int orbitMode() const { return m_orbitMode; }
  int captures() const { return m_captures; }
  void setEmulatedShift(bool on) { m_emulatedShift = on; }
  // The view window's pixels as a new 24-bit image of its client size.
  ATL::CImage* getImageBuffer();

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  // Redraws the view and puts its pixels into the window (as a swap of
  // buffers shows them).
  afx_msg void OnPaint();
  DECLARE_MESSAGE_MAP()

 private:
  void capture();
  void releaseCapture();
  void resetInteraction();
  void zoomToBand();
  void contextMenu(CPoint pt);
  HCURSOR normalCursor() const;
  HCURSOR orbitCursor() const;
  CPoint screenCursor() const;
  void onMouseMove(CPoint pt);
  // The view's pixels of the client area, 24-bit bottom-up rows; false
  // when the view cannot be drawn.
  bool readPixels(int& w, int& h, std::vector<std::uint8_t>& bits);
  vxGrSysView* m_view;
  int m_orbitMode = 0;
  bool m_orbiting = false, m_panning = false, m_bandActive = false;
  int m_bandState = 0;
  CPoint m_last;
  vxBaseRect2i m_band;
  int m_captures = 0;
  bool m_emulatedShift = false;
  ATL::CImage* m_image = nullptr;
};

// The library's instance and translation module, registered while it loads.
HINSTANCE vxGsInstance();
class CTranslationModule;
CTranslationModule* vxGsTranslations();

// Every pixel that is not exactly white becomes black.
void vxGsBlackWhite(ATL::CImage& img);
// Tiles a side for a printed area of w x h pixels within the limits (in
// megabytes of 24-bit pixels); s gets the down-scale for the first limit.
int vxGsTiles(int w, int h, double maxMegabytes, double tileMegabytes, double& s);
// Pixels of a poster of a target in millimetres at 1:50 and the printer's
// dots per inch, fitted to the page height.
void vxGsPosterSize(double targetW, double targetH, int dpi, int pageHeight, double& w, double& h);

struct vxGrSysViewConfig {
  bool changed = true;
  std::vector<std::wstring> frozen;
  int options = 3;
  int viewpoint = 0;
  int visualStyle = 2;
};

// The part of the view a tile shows (viewport ratios and the full size).
// An off-screen 24-bit bottom-up bitmap: a DIB section selected into a
// memory context.
struct vxGrSysBitmap {
  CDC dc;
  HBITMAP bitmap = nullptr;
  void* bits = nullptr;
  int width = 0, height = 0;
  vxGrSysBitmap() = default;
  vxGrSysBitmap(const vxGrSysBitmap&) = delete;
  vxGrSysBitmap& operator=(const vxGrSysBitmap&) = delete;
  ~vxGrSysBitmap();
  // False when the section cannot be made.
  bool create(int w, int h);

 private:
  CBitmap* m_old = nullptr;
};

struct vxGsTile {
  double l = 1, t = 1, r = 1, b = 1;
  int fullWidth = 1, fullHeight = 1;
};

class vxGrSysView {
 public:
  vxGrSysView(vxGsCtrlImplementation* parent, const vxGrSysViewConfig& settings);
  ~vxGrSysView();
  vxGrSysView(const vxGrSysView&) = delete;
  vxGrSysView& operator=(const vxGrSysView&) = delete;

  vxGrSysViewConfig& settings() { return m_settings; }
  const vxGrSysViewConfig& settings() const { return m_settings; }
  gldraw::viewInterface* glView() const { return m_view; }
  vxGrSysScene* scene() const { return m_scene; }
  const vxBaseRect2i& rect() const { return m_rect; }
  int width() const { return m_width; }
  int height() const { return m_height; }

  void setRect(const vxBaseRect2i& r);
  void setViewportSize(int w, int h);
  void setVisualStyle(int style);
  void setViewpoint(int viewpoint);
  void zoomToExtents();
  // `sameModel`: the model has not changed since the scene was made, what it measured is kept.
  void rebuildScene(AcDbDatabase* db, const std::vector<std::wstring>* frozen, bool sameModel = false);
  // Makes the device current and sets the drawing state; false when it cannot.
  bool applySettings();
  // `once`: the scene is drawn without recording its list (it is not drawn again); `cullOutside`
  // then leaves out what lies outside the picture.
  void redraw(bool once = false, bool cullOutside = false);
  // Renders into a bitmap of bmpW x bmpH and copies it into the rectangle of
  // the context; false when the bitmap or the copy fails.
  // The window of the view, made as a child of parent (null: none).
  void createWindow(CWnd* parent);
  vxGrSysViewWnd* window() const { return m_wnd; }
  vxGsCtrlImplementation* control() const { return m_parent; }
  void setRubberBand(const vxBaseRect2i& r, const vxBaseColorF& c) {
    m_rubberBand = r;
    m_rubberColor = c;
  }
  const vxBaseRect2i& rubberBand() const { return m_rubberBand; }
  // Orbiting: the applied viewpoint becomes -1.
  void orbit(double dx, double dy, bool flag);
  void orbitRoll(double amount);
  // The floor toggled (option 4).
  void toggleFloor();
  vxBasePoint3d orbitCentre() const { return {m_width / 2.0, m_height / 2.0, 0}; }
  double orbitRadius() const { return std::min(m_width, m_height) / 2.0 * 0.75; }
  bool renderOffscreen(CDC* target, const vxBaseRect2i& dest, int bmpW, int bmpH, double dpi,
                       const vxGsTile* tile = nullptr, bool keepOutput = false, bool cullOutside = false);
  // An off-screen bitmap of w x h becomes the device; the scene is rebuilt
  // without frozen layers. Each redraw leaves its picture in the bitmap.
  bool enableOfflineDrawing(int w, int h);
  // The memory context of that bitmap; null without one.
  CDC* offlineDC() const { return m_offline ? &m_offline->dc : nullptr; }

 private:
  vxGsCtrlImplementation* m_parent;
  vxGrSysViewConfig m_settings;
  vxGrSysScene* m_scene = nullptr;
  gldraw::viewInterface* m_view = nullptr;
  gldraw::deviceInterface* m_device = nullptr;
  gldraw::transientGraphicsInterface* m_transients = nullptr;
  // The device of enableOfflineDrawing and its bitmap.
  gldraw::deviceInterface* m_offlineDevice = nullptr;
  std::unique_ptr<vxGrSysBitmap> m_offline;
  vxGrSysViewWnd* m_wnd = nullptr;
  vxBaseRect2i m_rect{0, 0, 500, 500};
  vxBaseRect2i m_rubberBand;
  vxBaseColorF m_rubberColor{1, 0, 0, 0.5f};
  int m_width = 500, m_height = 500;
  double m_jitterFactor = 1;
};

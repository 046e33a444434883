// Views: camera for a viewpoint, the redraw passes (jittered with
// anti-aliasing), and rendering off screen into a device context.
#include "GsView.h"

#include <atlimage.h>

#include <cmath>

#include "afx/ui/dibsection.h"

namespace {
// Runs one view: its camera, its scene, the device it draws on and the window or bitmap behind
// that. Changes are stored in m_settings, and redraw hands them to the camera, the transient
// graphics and the shared draw state before it draws one pass, or four jittered ones with
// anti-aliasing. Display lists belong to a device's context, so code that changes the device
// deletes the lists first, while the old context is current. renderOffscreen borrows the same
// camera for a temporary bitmap, then puts back size, options and device and rebuilds the scene.
const double kViewDirs[16][3] = {{0, 0, -1},
                                 {0, 0, 1},
                                 {1, 0, 0},
                                 {-1, 0, 0},
                                 {0, 1, 0},
                                 {0, -1, 0},
                                 {1, 1, -1},
                                 {-1, 1, -1},
                                 {-1, -1, -1},
                                 {1, -1, -1},
                                 {1, 1, 1},
                                 {-1, 1, 1},
                                 {-1, -1, 1},
                                 {1, -1, 1},
                                 {-0.502943, 0.766441, -0.39952},
                                 {-0.502943, 0.766441, 0.39952}};
// Offsets for the anti-aliasing passes; redraw indexes this with its pass number, so the pass
// count must not exceed the rows here.
const double kJitter[4][2] = {{-0.208147, 0.35373}, {0.203849, -0.35378}, {-0.292626, -0.149945}, {0.296924, 0.149994}};
}  // namespace

vxGrSysBitmap::~vxGrSysBitmap() {
  if (!bitmap) return;
  // GDI does not delete a bitmap that is still selected into a device context, so the old one goes
  // back in first.
  dc.SelectObject(m_old);
  DeleteObject(bitmap);
}

// Works once per object: with a bitmap in place it returns false and changes nothing.
bool vxGrSysBitmap::create(int w, int h) {
  if (bitmap || !dc.CreateCompatibleDC(nullptr)) return false;
  BITMAPINFO bmi{};
  // A positive height stores the rows bottom up, and each row is padded to 4 bytes: 5 pixels take
  // 15 bytes and occupy 16.
  bmi.bmiHeader = {sizeof(BITMAPINFOHEADER), w, h, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
  bitmap = CreateDIBSection(dc.GetSafeHdc(), &bmi, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!bitmap) return false;
  m_old = dc.SelectObject(CBitmap::FromHandle(bitmap));
  width = w;
  height = h;
  return true;
}

vxGrSysView::vxGrSysView(vxGsCtrlImplementation* parent, const vxGrSysViewConfig& settings)
    : m_parent(parent), m_settings(settings) {
  m_transients = gldraw::transientGraphicsInterface::create();
  m_view = gldraw::viewInterface::create();
  m_view->setBorderProperties({128, 128, 128, 255}, 1);
  m_device = gldraw::deviceInterface::create(nullptr, 0x80000025);
}

vxGrSysView::~vxGrSysView() {
  // The scene's destructor does not free its lists, so they go here, while the device still
  // exists.
  if (m_device && m_device->makeCurrent() && m_scene) m_scene->deleteDisplayLists();
  gldraw::viewInterface::destroy(m_view);
  m_view = nullptr;
  if (m_wnd) {
    m_wnd->DestroyWindow();
    delete m_wnd;
    m_wnd = nullptr;
  }
  // The off-screen bitmap is a member and so outlives this body; its device context is still there
  // when the device goes.
  gldraw::deviceInterface::destroy(m_device);
  delete m_scene;
  gldraw::transientGraphicsInterface::destroy(m_transients);
}

void vxGrSysView::createWindow(CWnd* parent) {
  if (!parent || m_wnd) return;
  m_wnd = new vxGrSysViewWnd(this);
  const RECT rc{0, 0, 500, 500};
  // On failure m_wnd returns to null, so a later call can try again.
  if (!m_wnd->Create(nullptr, L"vxGrSysViewWnd", WS_CHILD | WS_VISIBLE, rc, parent, 0xFFFF)) {
    delete m_wnd;
    m_wnd = nullptr;
  }
}

void vxGrSysView::setRect(const vxBaseRect2i& r) {
  m_rect = r;
  if (m_wnd && m_wnd->GetSafeHwnd()) {
    const RECT rc{r.left, r.top, r.right, r.bottom};
    m_wnd->MoveWindow(&rc, TRUE);
    m_wnd->InvalidateRect(nullptr);
    RECT client{};
    m_wnd->GetClientRect(&client);
    // With a window, its client area sets the viewport size rather than the rectangle asked for.
    setViewportSize(client.right - client.left, client.bottom - client.top);
    return;
  }
  setViewportSize(r.width(), r.height());
}

bool vxGrSysView::enableOfflineDrawing(int w, int h) {
  auto bitmap = std::make_unique<vxGrSysBitmap>();
  // Bitmap and device are both made before the old device is given up, so a failure leaves the
  // view as it was.
  if (!bitmap->create(w, h)) return false;
  gldraw::deviceInterface* dev = gldraw::deviceInterface::create(bitmap->dc.GetSafeHdc(), 0x80000028);
  if (!dev) return false;
  if (m_device && m_device->makeCurrent() && m_scene) m_scene->deleteDisplayLists();
  gldraw::deviceInterface::destroy(m_device);
  // m_offlineDevice is a second pointer to the same device, by which redraw knows that its picture
  // belongs in the bitmap.
  m_device = m_offlineDevice = dev;
  m_offline = std::move(bitmap);
  setViewportSize(w, h);
  AcDbDatabase* db = m_scene ? m_scene->database() : nullptr;
  if (db && applySettings()) rebuildScene(db, nullptr);
  return true;
}

void vxGrSysView::orbit(double dx, double dy, bool flag) {
  m_view->orbit(dx, dy, flag);
  // After a free turn the camera no longer matches a numbered viewpoint, which -1 records.
  m_settings.viewpoint = -1;
}

void vxGrSysView::orbitRoll(double amount) {
  m_view->orbitRoll(amount);
  m_settings.viewpoint = -1;
}

void vxGrSysView::toggleFloor() {
  const bool on = !m_transients->isFloorEnabled();
  // The option bit must follow the switch, since applySettings sets the floor from it at every
  // redraw.
  m_settings.options = on ? (m_settings.options | 4) : (m_settings.options & ~4);
  m_transients->enableFloor(on);
}

void vxGrSysView::setViewportSize(int w, int h) {
  // At least 1, because the scene's culling divides by these sizes.
  m_width = std::max(1, w);
  m_height = std::max(1, h);
  if (m_device && m_device->makeCurrent()) {
    m_device->resize(m_width, m_height);
    m_view->makeCurrent();
    m_view->setViewport(0, 0, m_width, m_height);
  }
}

void vxGrSysView::setVisualStyle(int style) {
  // Recorded lists hold the look of the old style; the flag makes the next redraw delete them.
  if (m_settings.visualStyle != style) m_settings.changed = true;
  m_settings.visualStyle = style;
  m_view->setVisualStyle(style);
}

void vxGrSysView::setViewpoint(int vp) {
  m_settings.viewpoint = vp;
  // A number outside the table is remembered, but the camera stays where it is.
  if (vp < 0 || vp > 15) return;
  const vxBaseVector3d d = normalized(vxBaseVector3d{kViewDirs[vp][0], kViewDirs[vp][1], kViewDirs[vp][2]});
  // Viewpoints 0 and 1 look along z, where z cannot serve as the up direction, so they use y.
  const vxBaseVector3d up = vp <= 1 ? vxBaseVector3d{0, 1, 0} : vxBaseVector3d{0, 0, 1};
  m_view->setView(vxBasePoint3d{0, 0, 0} - d, {0, 0, 0}, up);
  zoomToExtents();
}

void vxGrSysView::zoomToExtents() {
  if (m_scene) m_view->zoomToExtents(m_scene->extents());
}

void vxGrSysView::rebuildScene(AcDbDatabase* db, const std::vector<std::wstring>* frozen, bool sameModel) {
  // Deletes in whichever context is current, so the caller must have made the lists' own device
  // current.
  if (m_scene && gldraw::deviceInterface::current()) m_scene->deleteDisplayLists();
  std::set<std::wstring> named;
  std::shared_ptr<const vxGsModelIndex> measured;
  if (m_scene && m_scene->database() == db) {
    // Names of left-out pictures carry over to the new scene only for the same database.
    named.swap(m_scene->leftOutPictures());
    // With sameModel the caller vouches that the entities are unchanged. The shared pointer keeps
    // the index alive when the old scene is deleted.
    if (sameModel) measured = m_scene->measured();
  }
  delete m_scene;
  m_scene = new vxGrSysScene(this, db, frozen, std::move(measured));
  m_scene->leftOutPictures().swap(named);
}

bool vxGrSysView::applySettings() {
  if (!m_device || !m_device->makeCurrent()) return false;
  vxGsDrawState& s = vxGsDrawState::get();
  const int vs = m_settings.visualStyle;
  // Styles 0 to 3 are shaded, 5 is standard, 6 is hidden or shaded, and others, such as 4, give
  // the invalid type.
  s.regenType = vs >= 0 && vs <= 3 ? kAcGiShadedDisplay
                : vs == 5          ? kAcGiStandardDisplay
                : vs == 6          ? kAcGiHideOrShadeCommand
                                   : eAcGiRegenTypeInvalid;
  s.resetTransforms();
  m_view->makeCurrent();
  m_view->setVisualStyle(vs);
  m_view->enableFullSceneAntiAliasing((m_settings.options & 64) != 0);
  // The draw state is shared, so another view's scene may have been current until now.
  s.currentScene = m_scene;
  m_transients->enableAxis((m_settings.options & 16) != 0);
  m_transients->enableFloor((m_settings.options & 4) != 0);
  m_transients->enableGrid((m_settings.options & 8) != 0);
  return true;
}

void vxGrSysView::redraw(bool once, bool cullOutside) {
  // The flag is cleared only once the lists are gone; if the context cannot be made current, it
  // stays set for a later redraw.
  if (m_settings.changed && m_scene && m_device && m_device->makeCurrent()) {
    m_scene->deleteDisplayLists();
    m_settings.changed = false;
  }
  if (!applySettings()) return;
  const bool aa = (m_settings.options & 64) != 0;
  const int passes = aa ? 4 : 1;
  if (aa) m_view->drawInitAccum();
  // Each pass clears, draws the whole picture with its own jitter and adds it to the accumulation.
  for (int k = 0; k < passes; ++k) {
    if (aa) {
      m_view->setJitterFactor(m_jitterFactor);
      m_view->setJitter(kJitter[k][0], kJitter[k][1]);
    } else {
      m_view->setJitter(0, 0);
    }
    m_view->drawInit();
    m_view->drawModelBegin();
    if (m_scene) {
      m_transients->draw(m_scene->extents());
      if (once)
        m_scene->drawOnce(cullOutside);
      else
        m_scene->draw();
    }
    m_view->drawModelEnd();
    if (m_rubberBand.width() > 0 && m_rubberBand.height() > 0)
      m_view->drawRectangle(m_rubberBand.left, m_rubberBand.right, m_rubberBand.bottom, m_rubberBand.top,
                            m_rubberColor);
    // The circle's radius is three quarters of half the shorter side: 225 pixels in a view of 800
    // by 600.
    if (m_settings.options & 128)
      m_view->drawOrbitCircle({m_width / 2.0, m_height / 2.0, 0}, std::min(m_width, m_height) / 2.0 * 0.75, 15,
                              {0, 255, 0, 255});
    if (m_settings.options & 32) m_view->drawBorder();
    if (aa) m_view->drawModelEndAccum(passes);
  }
  if (aa) m_view->drawAccumEnd();
  m_device->finishDrawing();
  // The off-screen device leaves its picture in its bitmap.
  if (m_device == m_offlineDevice && m_offline && m_width == m_offline->width && m_height == m_offline->height &&
      m_view->getPixels(0, 0, m_width, m_height, static_cast<std::uint8_t*>(m_offline->bits)))
    GdiFlush();
}

bool vxGrSysView::renderOffscreen(CDC* target, const vxBaseRect2i& dest, int bmpW, int bmpH, double dpi,
                                  const vxGsTile* tile, bool keepOutput, bool cullOutside) {
  if (!target || bmpW < 1 || bmpH < 1 || bmpW > 16384 || bmpH > 16384) return false;
  const int savedDevice = m_view->getOutputDevice();
  const double savedDpi = m_view->getDPI();
  if (!keepOutput) {
    m_view->setOutputDevice(2);
    m_view->setDPI(dpi);
  }
  const int savedOptions = m_settings.options;
  const vxBaseRect2i savedBand = m_rubberBand;
  // Orbit circle, anti-aliasing and rubber band belong to the screen and are kept out of this
  // picture.
  m_settings.options &= ~(128 | 64);
  m_rubberBand = vxBaseRect2i();

  vxGrSysBitmap bitmap;
  bool ok = false;
  // The scene's lists live in the window's context: drop them there first.
  if (bitmap.create(bmpW, bmpH) && m_device && m_device->makeCurrent() && m_scene) m_scene->deleteDisplayLists();
  gldraw::deviceInterface* temp =
      bitmap.bitmap ? gldraw::deviceInterface::create(bitmap.dc.GetSafeHdc(), 0x80000038) : nullptr;
  if (temp) {
    gldraw::deviceInterface* window = m_device;
    // The members called below all draw through m_device, so swapping it redirects them to the
    // bitmap.
    m_device = temp;
    const vxBaseRect2i keep = m_rect;
    const int keepW = m_width, keepH = m_height;
    if (applySettings()) {
      setViewportSize(bmpW, bmpH);
      if (tile) m_view->setViewportRatios(tile->l, tile->t, tile->r, tile->b, tile->fullWidth, tile->fullHeight);
      AcDbDatabase* db = m_scene ? m_scene->database() : nullptr;
      // The model is as the scene measured it; the scene is drawn this once.
      rebuildScene(db, nullptr, true);
      m_settings.changed = false;
      redraw(true, cullOutside);
      ok = m_view->getPixels(0, 0, bmpW, bmpH, static_cast<std::uint8_t*>(bitmap.bits));
      // These lists live in the temporary context and must go before it is destroyed. Their
      // numbers are cleared too, so the later rebuild does not delete them in the window's
      // context.
      m_scene->deleteDisplayLists();
    }
    m_device = window;
    gldraw::deviceInterface::destroy(temp);
    // Destroying the temporary device leaves its context unusable, so the window's is made current
    // before sizes and scene are restored.
    if (m_device) m_device->makeCurrent();
    if (tile) m_view->setViewportRatios(1, 1, 1, 1, keepW, keepH);
    m_rect = keep;
    setViewportSize(keepW, keepH);
    AcDbDatabase* db = m_scene ? m_scene->database() : nullptr;
    // Brings back the view's own frozen layers; the boxes are measured again if the list of
    // left-out layers differs.
    rebuildScene(db, &m_settings.frozen, true);
  }
  if (ok) {
    BITMAPINFO bmi{};
    bmi.bmiHeader = {sizeof(BITMAPINFOHEADER), bmpW, bmpH, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
    ok = StretchDIBits(target->GetSafeHdc(), dest.left, dest.top, dest.width(), dest.height(), 0, 0, bmpW, bmpH,
                       bitmap.bits, &bmi, DIB_RGB_COLORS, SRCCOPY) != GDI_ERROR;
  }
  // Reached whether or not the rendering succeeded, so a failed one also leaves the settings as
  // they were.
  m_settings.options = savedOptions;
  m_rubberBand = savedBand;
  m_view->setOutputDevice(savedDevice);
  m_view->setDPI(savedDpi);
  return ok;
}

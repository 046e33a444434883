// The graphics view control: shows the model space of a drawing database in
// one to four views rendered with OpenGL off screen, and renders those views
// into pictures, onto printer pages and as posters of several pages.
#pragma once

#include <atlimage.h>

#include "afx/ui/gdi.h"
#include "afx/ui/printinfo.h"
#include "arx/db.h"
#include "corebase/vxBaseGeometry.h"

class vxGsCtrl {
 public:
  // 0 one view; 1, 2 two; 3-8 three; 9-11 four; other values none.
  enum ctrlConfigEnum { kConfigSingle = 0, kConfigTwo = 1, kConfigThree = 3, kConfigFour = 9, kConfigNone = 12 };
  enum viewpointEnum {
    kTop = 0,
    kBottom,
    kLeft,
    kRight,
    kFront,
    kBack,
    kIsoSW,
    kIsoSE,
    kIsoNE,
    kIsoNW,
    kIsoSWBelow,
    kIsoSEBelow,
    kIsoNEBelow,
    kIsoNWBelow,
    kObliqueAbove,
    kObliqueBelow,
  };
  enum visualStyleEnum { kShaded = 2, kWireframe = 5, kHidden = 6 };
  enum printPositioningEnum { kPrintPage = 0, kPrintExtents = 1, kPrintWindow = 2 };
  // Option bits of a view.
  enum {
    kOpt3dNavigation = 1,
    kOptStyleMenu = 2,
    kOptFloor = 4,
    kOptGrid = 8,
    kOptAxis = 16,
    kOptBorder = 32,
    kOptAntiAlias = 64,
    kOptExclusiveOrbit = 128
  };

  // A control of the given client rectangle (its size is the views' size);
  // the text and style are kept.
  static vxGsCtrl* createInstance(const wchar_t* text, unsigned long style, const RECT& rect, CWnd* parent,
                                  unsigned id);
  static vxGsCtrl* createInstance(unsigned long style, const RECT& rect, CWnd* parent, unsigned id);
  // A control in place of the dialog item of that id (its size is the
  // item's client size); null when the parent has no such item.
  static vxGsCtrl* createInstance(unsigned id, CWnd* parent);
  // Deletes the control; null does nothing.
  static void destroyInstance(vxGsCtrl* ctrl);
  virtual ~vxGsCtrl() = default;

  // Requested settings; they take effect at updateViews. View -1 is the
  // default entry and every view's.
  virtual bool setModelHasChanged(AcDbDatabase* db, bool redraw) = 0;
  virtual bool setViewpoint(int view, int viewpoint, bool redraw) = 0;
  virtual bool setViewStyle(int view, int style, bool redraw) = 0;
  virtual bool setFrozenLayers(int view, const CStringList& names, bool redraw) = 0;
  virtual bool setViewOptions(int view, int bits, bool redraw) = 0;
  virtual bool enableViewOptions(int view, int bits, bool redraw) = 0;
  virtual bool disableViewOptions(int view, int bits, bool redraw) = 0;
  virtual bool setViewConfig(int config, bool redraw) = 0;
  virtual void activateUpdateView() = 0;
  virtual void deactivateUpdateView() = 0;

  virtual bool updateViews() = 0;
  // As updateViews, but the views are not drawn: for a caller that only renders them off screen
  // (pictures, direct renders), which draws them itself.
  virtual bool applyViews() = 0;
  virtual void redrawGl() = 0;
  virtual void setZoom(double direction) = 0;
  virtual void setView(const AcGeVector3d& position, const AcGeVector3d& target, const AcGeVector3d& up) = 0;
  virtual void getCamPerspective(AcGeVector3d& position, AcGeVector3d& target, AcGeVector3d& up) const = 0;
  virtual double getZoomFactor() const = 0;
  virtual void setZoomFactor(double f) = 0;
  // The client size changed (the views are laid out again).
  virtual void setSize(int width, int height) = 0;

  virtual bool createBMP(int view, const CString& path, int width, int height, bool keepAspect, int dpi,
                         bool blackWhite) = 0;
  virtual bool createBMP(const CString& path, int width, int height, int viewpoint, int visualStyle, int dpi,
                         bool blackWhite) = 0;
  virtual CDC* createImage(int width, int height, ATL::CImage& image) = 0;
  virtual bool doPrint(CDC* dc, CPrintInfo* info) = 0;
  virtual bool renderToDC(int view, CDC* dc, CPrintInfo* info, double maxMegabytes, double tileMegabytes,
                          bool unused) = 0;
  virtual bool printPoster(int view, CDC* dc, CPrintInfo* info, int positioning, double maxMegabytes,
                           double tileMegabytes) = 0;

  // The current view's window, which takes mouse and keys; null without
  // a window or a current view.
  virtual CWnd* getInputWnd() const = 0;
  virtual void setEmulatedShift(int on) = 0;
  // The current view redrawn and read into an image of its window's client
  // size, which the window keeps until the next call; null without one.
  virtual ATL::CImage* getImageBuffer() = 0;
  // The current view rendered at the rectangle's size into the context at
  // its top left; false without a view or when the bitmap fails.
  virtual bool directRender2dc(CDC* dc, CRect rect) = 0;
  // The current view draws into a bitmap of width x height from now on;
  // false without a view or for a size outside 1..16384.
  virtual bool enableOfflineDrawing(int width, int height) = 0;
  // The control's window (null when it was made without a parent).
  virtual CWnd* getWnd() = 0;

  // State for callers and tests.
  virtual int appliedOptions(int view) const = 0;
  virtual int viewCount() const = 0;
  virtual int currentViewIndex() const = 0;  // -1: none
  virtual vxBaseRect2i viewRect(int view) const = 0;
  virtual int appliedViewpoint(int view) const = 0;
  virtual vxBaseExtents getModelExtents() const = 0;
  // World point of the current view at a pixel of the current view; and back.
  virtual vxBasePoint3d pixelToWorld(double x, double y) const = 0;
  virtual vxBasePoint3d worldToPixel(const vxBasePoint3d& p) const = 0;
};

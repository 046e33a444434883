// The view control: requested and applied settings per view, the views of a
// configuration and their layout, pictures, printing and posters.
#include <cmath>
#include <filesystem>
#include <map>
#include <memory>

#include "GsView.h"
#include "afx/path.h"
#include "vxGsManager/vxGsCtrl.h"

namespace {
// Settings run in two stages: setters write to a map of requested settings, and applyViews copies
// them into a map of applied ones, creates or drops views to fit the configuration, lays them out
// and rebuilds the scenes that need it. updateViews does the same and then draws, so a setter
// called alone changes no view. Pictures, printing and posters scale the views' layout rectangles
// to the target size and have each view render off screen into a device context. Large pages are
// cut into tiles to bound memory. The view border is an option bit that printing clears and puts
// back around a render.
int viewCountOf(int config) {
  if (config == 0) return 1;
  if (config == 1 || config == 2) return 2;
  if (config >= 3 && config <= 8) return 3;
  if (config >= 9 && config <= 11) return 4;
  return 0;
}
// Halves go up for negative values too: 2.5 gives 3 and -2.5 gives -2, where std::round would give
// -3.
int roundHalfUp(double v) { return static_cast<int>(std::floor(v + 0.5)); }
std::vector<std::wstring> names(const CStringList& list) {
  std::vector<std::wstring> out;
  for (POSITION p = list.GetHeadPosition(); p;) out.emplace_back(list.GetNext(p).GetString());
  return out;
}
}  // namespace

// Only the three colour bytes are compared, so white counts as white whatever its top byte holds.
// Anything else, even a very light grey, turns opaque black. An image without pixel rows is left
// alone.
void vxGsBlackWhite(ATL::CImage& img) {
  std::uint32_t* px = img.GetPixelRows();
  if (!px) return;
  for (size_t i = 0; i < static_cast<size_t>(img.GetWidth()) * img.GetHeight(); ++i)
    if ((px[i] & 0xFFFFFF) != 0xFFFFFF) px[i] = 0xFF000000u;
}

// Returns the tiles per side and sets s, the linear scale that brings a 24-bit picture down to
// maxMb. For 4096 x 4096, M is 48; with maxMb 12, s is sqrt(12 / 48) = 0.5, and with tileMb 6 the
// result is ceil(sqrt(24 / 6)) = 2. The reduced picture takes s * s * M, which is at most s * M,
// so the count errs towards smaller tiles. Both limits must be above 0.
int vxGsTiles(int w, int h, double maxMb, double tileMb, double& s) {
  const double M = static_cast<double>(w) * h * 3 / 1048576.0;
  s = M > 0 ? std::min(1.0, std::sqrt(maxMb / M)) : 1.0;
  return std::max(1, static_cast<int>(std::ceil(std::sqrt(s * M / tileMb))));
}

// Converts millimetres at a scale of 1:50 into device pixels. At 254 dpi, 12700 x 6350 becomes
// 2540 x 1270. Only the page height limits the result: with a page 635 high both sides are halved
// to 1270 x 635, while the width may run over several pages.
void vxGsPosterSize(double targetW, double targetH, int dpi, int pageHeight, double& w, double& h) {
  w = std::round(dpi / 25.4 * targetW / 50);
  h = std::round(dpi / 25.4 * targetH / 50);
  if (pageHeight < h && h > 0) {
    const double f = pageHeight / h;
    w = std::round(w * f);
    h = std::round(h * f);
  }
}

class vxGsCtrlImplementation : public vxGsCtrl, public CWnd {
 public:
  // An empty or reversed rectangle falls back to 100 per side, because rendering later divides by
  // both sizes. Entry -1 has to exist from the start, since views without settings of their own
  // copy it.
  vxGsCtrlImplementation(const RECT& rect) {
    m_width = rect.right - rect.left > 0 ? rect.right - rect.left : 100;
    m_height = rect.bottom - rect.top > 0 ? rect.bottom - rect.top : 100;
    m_requested[-1] = vxGrSysViewConfig();
    m_requestedDb = acdbHostApplicationServices()->workingDatabase();
  }
  // The views go first because they were given this control as their parent. A subclassed window
  // belongs to the dialog and is only released, while one made by createInstance is destroyed
  // here.
  ~vxGsCtrlImplementation() override {
    m_views.clear();
    if (GetSafeHwnd()) {
      if (m_subclassed)
        UnsubclassWindow();
      else
        DestroyWindow();
    }
  }
  bool m_subclassed = false;

  // ---- requested settings
  template <class F>
  bool forRequested(int view, F f) {
    // Entry -1 sits in the same map, so this loop changes the default along with the views' own
    // entries and overrides what was set for single views before.
    if (view == -1) {
      for (auto& [i, c] : m_requested) f(c);
      return true;
    }
    // A view's first own setting starts from a copy of the default at that moment. Later changes
    // reach it through its own index or through -1.
    if (!m_requested.count(view)) m_requested[view] = m_requested[-1];
    f(m_requested[view]);
    return true;
  }
  // Null selects the host's working database. The entries are flagged even when the pointer stays
  // the same, because the content of the drawing may differ. The pointer is kept without taking
  // ownership.
  bool setModelHasChanged(AcDbDatabase* db, bool redraw) override {
    m_requestedDb = db ? db : acdbHostApplicationServices()->workingDatabase();
    for (auto& [i, c] : m_requested) c.changed = true;
    if (redraw) redrawGl();
    return true;
  }
  bool setViewpoint(int view, int vp, bool redraw) override {
    // -2 means leave as it is, here and for the style and the configuration.
    if (vp != -2) forRequested(view, [&](vxGrSysViewConfig& c) { c.viewpoint = vp; });
    if (redraw) redrawGl();
    return true;
  }
  bool setViewStyle(int view, int style, bool redraw) override {
    if (style != -2)
      forRequested(view, [&](vxGrSysViewConfig& c) {
        // The comparison has to come before the assignment. A new style asks for a scene rebuild,
        // which a new viewpoint or new option bits do not.
        if (c.visualStyle != style) c.changed = true;
        c.visualStyle = style;
      });
    if (redraw) redrawGl();
    return true;
  }
  bool setFrozenLayers(int view, const CStringList& list, bool redraw) override {
    const std::vector<std::wstring> n = names(list);
    forRequested(view, [&](vxGrSysViewConfig& c) {
      // The lists are compared in order, so the same layer names in another sequence also count as
      // a change.
      if (c.frozen != n) {
        c.frozen = n;
        c.changed = true;
      }
    });
    if (redraw) redrawGl();
    return true;
  }
  bool setViewOptions(int view, int bits, bool redraw) override {
    forRequested(view, [&](vxGrSysViewConfig& c) { c.options = bits; });
    if (redraw) redrawGl();
    return true;
  }
  bool enableViewOptions(int view, int bits, bool redraw) override {
    forRequested(view, [&](vxGrSysViewConfig& c) { c.options |= bits; });
    if (redraw) redrawGl();
    return true;
  }
  bool disableViewOptions(int view, int bits, bool redraw) override {
    forRequested(view, [&](vxGrSysViewConfig& c) { c.options &= ~bits; });
    if (redraw) redrawGl();
    return true;
  }
  bool setViewConfig(int config, bool redraw) override {
    if (config != -2) m_requestedConfig = config;
    if (redraw) redrawGl();
    return true;
  }
  void activateUpdateView() override { m_active = true; }
  void deactivateUpdateView() override { m_active = false; }

  // ---- views
  bool updateViews() override {
    // While updating is switched off this reports success without doing anything; the requests
    // stay stored for the first call after activateUpdateView.
    if (!m_active) return true;
    if (!applyViews()) return false;
    for (auto& [i, v] : m_views) v->redraw();
    return true;
  }
  bool applyViews() override {
    if (!m_active) return true;
    m_db = m_requestedDb;
    if (!m_db) return false;
    // Entered only when the configuration number differs. Going from 1 to 2 keeps both views with
    // their cameras and just lays them out again.
    if (m_requestedConfig != m_appliedConfig) {
      const int n = viewCountOf(m_requestedConfig);
      // Indices run from 0 without holes, so dropping the last entry of both maps keeps their keys
      // equal and the lower views untouched.
      while (static_cast<int>(m_views.size()) > n) {
        m_views.erase(std::prev(m_views.end()));
        m_applied.erase(std::prev(m_applied.end()));
      }
      for (int i = static_cast<int>(m_views.size()); i < n; ++i) createView(i);
      // The highest remaining view is current, or none.
      m_current = m_views.empty() ? -1 : m_views.rbegin()->first;
      layout();
      m_appliedConfig = m_requestedConfig;
    }
    for (auto& [i, applied] : m_applied) {
      // A view without requests of its own gets a copy of the default here, so from now on it has
      // its own entry.
      if (!m_requested.count(i)) m_requested[i] = m_requested[-1];
      const vxGrSysViewConfig& req = m_requested[i];
      // The applied flag is combined with the requested one, not overwritten, so a rebuild already
      // pending for the view is not lost.
      applied.changed = applied.changed || req.changed;
      if (applied.frozen != req.frozen) {
        applied.frozen = req.frozen;
        applied.changed = true;
      }
      applied.options = req.options;
      applied.viewpoint = req.viewpoint;
      if (applied.visualStyle != req.visualStyle) applied.changed = true;
      applied.visualStyle = req.visualStyle;
      auto it = m_views.find(i);
      if (it == m_views.end()) continue;
      vxGrSysView& v = *it->second;
      // The view takes its settings before the rebuild, and the viewpoint comes last so that it is
      // set on a view that already holds the new scene.
      v.settings() = applied;
      v.applySettings();
      v.setVisualStyle(applied.visualStyle);
      if (applied.changed) v.rebuildScene(m_db, &applied.frozen);
      v.setViewpoint(applied.viewpoint);
    }
    return true;
  }
  void createView(int i) {
    // Settings are looked up in the order applied, requested, default.
    vxGrSysViewConfig cfg = m_applied.count(i) ? m_applied[i] : m_requested.count(i) ? m_requested[i] : m_requested[-1];
    m_applied[i] = cfg;
    m_views[i] = std::make_unique<vxGrSysView>(this, cfg);
    // Without a window of its own the control creates none for its views, which then serve
    // off-screen rendering only.
    if (GetSafeHwnd()) m_views[i]->createWindow(this);
    m_current = i;
  }
  // Fills a grid of ceil(sqrt(n)) columns row by row, taking the views in the order 0, 2, 1, 3.
  // With three views, 0 is at the top left, 2 at the top right, and 1 takes the whole lower row
  // because the last view is stretched to the right edge. With four, the left column holds 0 and
  // 1.
  void layout() {
    const int n = static_cast<int>(m_views.size());
    if (n == 0) return;
    const int cols = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(n))));
    const int rows = (n + cols - 1) / cols;
    const int cw = m_width / cols, ch = m_height / rows;
    static const int order[4] = {0, 2, 1, 3};
    int pos = 0;
    for (int k = 0; k < 4 && pos < n; ++k) {
      const int idx = order[k];
      if (idx >= n) continue;
      const int c = pos % cols, r = pos / cols;
      vxBaseRect2i rect{c * cw, r * ch, (c + 1) * cw, (r + 1) * ch};
      // The last column and row absorb the remainder of the integer division: at a width of 801
      // the cells are 0 to 400 and 400 to 801.
      if (c == cols - 1 || pos == n - 1) rect.right = m_width;
      if (r == rows - 1) rect.bottom = m_height;
      m_views[idx]->setRect(rect);
      ++pos;
    }
  }
  // Null when no view exists, since m_current is then -1 and no view has that key. Callers have to
  // test the result.
  vxGrSysView* current() const {
    auto it = m_views.find(m_current);
    return it == m_views.end() ? nullptr : it->second.get();
  }
  void redrawGl() override {
    if (vxGrSysView* v = current()) v->redraw();
  }
  void setZoom(double direction) override {
    vxGrSysView* v = current();
    if (!v) return;
    const vxBasePoint3d w = v->glView()->getRealPixelToWorld(m_width / 2, m_height / 2);
    // Only the sign of the direction counts; zero goes with the positive ones.
    v->glView()->zoom(direction < 0 ? 0.9 : 1.1, w);
    v->redraw();
  }
  // Moves the camera without drawing; the picture follows at the next redraw. setZoomFactor works
  // the same way.
  void setView(const AcGeVector3d& p, const AcGeVector3d& t, const AcGeVector3d& u) override {
    if (vxGrSysView* v = current()) v->glView()->setView({p.x, p.y, p.z}, {t.x, t.y, t.z}, {u.x, u.y, u.z});
  }
  void getCamPerspective(AcGeVector3d& p, AcGeVector3d& t, AcGeVector3d& u) const override {
    // Without a current view the three output arguments keep the caller's values.
    if (vxGrSysView* v = current()) {
      const vxBasePoint3d a = v->glView()->getCamPosition(), b = v->glView()->getCamTarget();
      const vxBaseVector3d c = v->glView()->getCamUpVector();
      p = {a.x, a.y, a.z};
      t = {b.x, b.y, b.z};
      u = {c.x, c.y, c.z};
    }
  }
  double getZoomFactor() const override { return current() ? current()->glView()->getZoomFactor() : 0.0; }
  void setZoomFactor(double f) override {
    if (vxGrSysView* v = current()) v->glView()->setZoomFactor(f);
  }
  void setSize(int w, int h) override {
    if (w == m_width && h == m_height) return;
    // At least 1, as the scales of pictures and pages divide by these sizes.
    m_width = std::max(1, w);
    m_height = std::max(1, h);
    if (!m_views.empty()) layout();
  }

  // ---- pictures
  bool renderViews(int view, CDC* dc, int W, int H, double dpi, bool keepAspect) {
    // An empty target counts as success, not as a failure.
    if (W <= 0 || H <= 0) return true;
    double sx = static_cast<double>(W) / m_width, sy = static_cast<double>(H) / m_height;
    int ox = 0, oy = 0;
    // The smaller scale wins and the rest is split into two margins. A control of 800 x 600 in a
    // picture of 1600 x 1600 gives scales 2 and 2.67, so s is 2 and oy is (1600 - 1200) / 2 = 200.
    if (keepAspect) {
      const double s = std::min(sx, sy);
      if (sx > s) ox = roundHalfUp((W - s * m_width) / 2);
      if (sy > s) oy = roundHalfUp((H - s * m_height) / 2);
      sx = sy = s;
    }
    bool ok = true;
    if (view == -1) {
      for (auto& [i, v] : m_views) {
        const vxBaseRect2i& r = v->rect();
        // Rounding down at the left and top and up at the right and bottom lets neighbouring views
        // meet or overlap by a pixel, so no unpainted seam remains between them.
        const vxBaseRect2i d{
            static_cast<int>(std::floor(r.left * sx)) + ox, static_cast<int>(std::floor(r.top * sy)) + oy,
            static_cast<int>(std::ceil(r.right * sx)) + ox, static_cast<int>(std::ceil(r.bottom * sy)) + oy};
        // The call stands before the ok so that the remaining views are still rendered after one
        // has failed.
        ok = v->renderOffscreen(dc, d, d.width(), d.height(), dpi) && ok;
      }
      return ok;
    }
    auto it = m_views.find(view);
    if (it == m_views.end()) return false;
    // A single view is rendered over the control's whole area, not in its cell of the layout.
    const vxBaseRect2i d{0, 0, static_cast<int>(std::ceil(m_width * sx)) + ox,
                         static_cast<int>(std::ceil(m_height * sy)) + oy};
    return it->second->renderOffscreen(dc, d, d.width(), d.height(), dpi);
  }
  // A bare file name has no parent part and counts as existing, as it refers to the current
  // folder. The error code overload keeps a failing check from throwing.
  static bool folderExists(const CString& path) {
    std::filesystem::path p(AfxNativePath(path));
    std::error_code ec;
    return p.parent_path().empty() || std::filesystem::is_directory(p.parent_path(), ec);
  }
  bool createBMP(int view, const CString& path, int w, int h, bool keepAspect, int dpi, bool bw) override {
    // These limits also end the retry below. From 1600 x 1200 at 96 dpi the resolution halves to
    // 48, 24, 12, 6, 3, 1 and then 0, which is refused, so a path that cannot be written ends in
    // false after seven attempts.
    if (w < 1 || h < 1 || dpi < 1 || path.IsEmpty() || w > 16384 || h > 16384 || !folderExists(path)) return false;
    ATL::CImage img;
    if (!img.Create(w, h, 24)) return false;
    CDC* dc = CDC::FromHandle(img.GetDC());
    const bool ok = renderViews(view, dc, w, h, dpi, keepAspect);
    // The context is given back before the pixels are changed directly and before the image is
    // saved.
    img.ReleaseDC();
    if (bw) vxGsBlackWhite(img);
    if (img.Save(path) == S_OK) return ok;
    // The half-size retry's answer is the answer (it wrote the file or not).
    return createBMP(view, path, w / 2, h / 2, keepAspect, dpi / 2, bw);
  }
  bool createBMP(const CString& path, int w, int h, int vp, int style, int dpi, bool bw) override {
    if (w <= 0 || h <= 0 || dpi <= 0 || path.IsEmpty() || w > 16384 || h > 16384 || !folderExists(path)) return false;
    if (style != -2) setViewStyle(-1, style, false);
    if (vp != -2) setViewpoint(-1, vp, false);
    ATL::CImage img;
    if (!img.Create(w, h, 24)) return false;
    // Borders are left out of these pictures. Each view's border bit is remembered under its index
    // as 0 or 32, so the OR afterwards restores it without switching on a border that was off.
    std::map<int, int> borders;
    for (auto& [i, v] : m_views) {
      borders[i] = v->settings().options & 32;
      v->settings().options &= ~32;
    }
    CDC* dc = CDC::FromHandle(img.GetDC());
    const bool ok = renderViews(-1, dc, w, h, dpi, false);
    img.ReleaseDC();
    for (auto& [i, v] : m_views) v->settings().options |= borders[i];
    if (bw) vxGsBlackWhite(img);
    if (img.Save(path) == S_OK) return ok;
    // -2 keeps the retry from setting the style and viewpoint a second time.
    return createBMP(path, w / 2, h / 2, -2, -2, dpi / 2, bw);
  }
  // On success the returned context is still held by the image, and the caller has to release it
  // through the image before saving. Whether the views rendered is not reported.
  CDC* createImage(int w, int h, ATL::CImage& image) override {
    if (!image.Create(w, h, 24)) return nullptr;
    CDC* dc = CDC::FromHandle(image.GetDC());
    renderViews(-1, dc, w, h, 96, true);
    return dc;
  }

  // ---- printing
  bool doPrint(CDC* dc, CPrintInfo*) override {
    // Accepts only a context in the middle of a print job. The layout is then stretched over the
    // whole printable area without keeping its proportions.
    if (!dc || !dc->m_bPrinting) return false;
    return renderViews(-1, dc, dc->GetDeviceCaps(HORZRES), dc->GetDeviceCaps(VERTRES), dc->GetDeviceCaps(LOGPIXELSX),
                       false);
  }

  // Renders a view in tiles onto a rectangle of the page; the last column and
  // row of tiles reach the rectangle's right and bottom edges.
  bool renderTiled(vxGrSysView& v, CDC* dc, const vxBaseRect2i& page, const vxBaseRect2i& poster,
                   const vxBaseRect2i& pageOrigin, double dpi, double maxMb, double tileMb) {
    // page is the part to print and poster the full area of the view, both in poster pixels;
    // pageOrigin is where the current sheet begins.
    const int w = page.width(), h = page.height();
    if (w <= 0 || h <= 0) return true;
    double s = 1;
    const int g = vxGsTiles(w, h, maxMb, tileMb, s);
    const int tw = w / g, th = h / g;
    bool ok = true;
    for (int j = 0; j < g; ++j)
      for (int i = 0; i < g; ++i) {
        const vxBaseRect2i t{page.left + i * tw, page.top + j * th, i == g - 1 ? page.right : page.left + (i + 1) * tw,
                             j == g - 1 ? page.bottom : page.top + (j + 1) * th};
        // The bitmap is smaller than its place on the page when s is below 1, and the renderer
        // stretches it to dest. At least one pixel is kept for very thin tiles.
        const int bw = std::max(1, static_cast<int>(std::floor(t.width() * s)));
        const int bh = std::max(1, static_cast<int>(std::floor(t.height() * s)));
        const double L = poster.left, T = poster.top, R = poster.right, B = poster.bottom;
        vxGsTile tile;
        // Each value is the distance of a tile edge from the poster's centre, counted outwards in
        // half widths or half heights. The full poster gives 1 on all four. A tile from 250 to 500
        // on a poster 1000 wide gives l = 0.5 and r = 0: it starts halfway to the left edge and
        // ends at the centre.
        tile.l = 1 - 2 * (t.left - L) / (R - L);
        tile.t = 1 - 2 * (t.top - T) / (B - T);
        tile.r = 2 * (t.right - L) / (R - L) - 1;
        tile.b = 2 * (t.bottom - T) / (B - T) - 1;
        // Both full sizes use the same factor, so they keep the poster's proportions up to
        // truncation. A tile of 500 x 400 on a poster of 1000 x 800 has k = 0.5 and gives 500000 x
        // 400000.
        const double k = std::min((t.bottom - t.top) / (B - T), (t.right - t.left) / (R - L));
        tile.fullWidth = std::max(1, static_cast<int>(poster.width() * k * 1000));
        tile.fullHeight = std::max(1, static_cast<int>(poster.height() * k * 1000));
        const vxBaseRect2i dest{t.left - pageOrigin.left, t.top - pageOrigin.top, t.right - pageOrigin.left,
                                t.bottom - pageOrigin.top};
        // The resolution drops together with the bitmap: with s = 0.5 a printer of 600 dpi is
        // rendered at 300.
        ok = v.renderOffscreen(dc, dest, bw, bh, s * dpi, &tile) && ok;
      }
    return ok;
  }

  bool renderToDC(int, CDC* dc, CPrintInfo*, double maxMb, double tileMb, bool) override {
    if (!dc) return false;
    const int W = dc->GetDeviceCaps(HORZRES), H = dc->GetDeviceCaps(VERTRES), dpi = dc->GetDeviceCaps(LOGPIXELSX);
    // Checked before any rendering because vxGsTiles divides by the tile limit and takes the root
    // of a quotient with maxMb.
    if (W <= 0 || H <= 0 || dpi <= 0 || maxMb <= 0 || tileMb <= 0) return false;
    bool ok = true;
    for (int i = 0; i < static_cast<int>(m_views.size()); ++i) {
      auto it = m_views.find(i);
      if (it == m_views.end()) return false;
      vxGrSysView& v = *it->second;
      const int border = v.settings().options & 32;
      v.settings().options &= ~32;
      const double sx = static_cast<double>(W) / m_width, sy = static_cast<double>(H) / m_height;
      const vxBaseRect2i& r = v.rect();
      const vxBaseRect2i page{static_cast<int>(std::floor(r.left * sx)), static_cast<int>(std::floor(r.top * sy)),
                              static_cast<int>(std::ceil(r.right * sx)), static_cast<int>(std::ceil(r.bottom * sy))};
      // The view's cell is both the printed part and the poster, so the view appears complete in
      // it, and the empty origin leaves the cell at its place on the page.
      ok = renderTiled(v, dc, page, page, {}, dpi, maxMb, tileMb) && ok;
      v.settings().options |= border;
    }
    return ok;
  }

  bool printPoster(int view, CDC* dc, CPrintInfo* info, int positioning, double maxMb, double tileMb) override {
    if (!dc || !info || maxMb <= 0 || tileMb <= 0) return false;
    const int HR = dc->GetDeviceCaps(HORZRES), VR = dc->GetDeviceCaps(VERTRES);
    const int LX = dc->GetDeviceCaps(LOGPIXELSX), LY = dc->GetDeviceCaps(LOGPIXELSY);
    // With just one view, -1 means that view, which lets extents printing work without an index.
    if (view == -1 && m_views.size() == 1) view = m_views.begin()->first;
    vxGrSysView* single = view >= 0 && m_views.count(view) ? m_views[view].get() : nullptr;
    double tw = 0, th = 0;
    if (positioning == kPrintPage) {
      // Page positioning is for one-page jobs only.
      if (info->GetMinPage() != info->GetMaxPage()) return false;
      tw = HR;
      th = VR;
    } else if (positioning == kPrintExtents) {
      // Extents are measured in x and y, so this needs one chosen view that already shows the top
      // viewpoint and has a scene.
      if (!single || single->settings().viewpoint != 0 || !single->scene()) return false;
      const vxBaseExtents& e = single->scene()->extents();
      if (!e.isValid()) return false;
      tw = roundHalfUp(e.maxPoint.x - e.minPoint.x);
      th = roundHalfUp(e.maxPoint.y - e.minPoint.y);
    } else {
      if (view >= 0 && !single) return false;
      // One view out of several counts with its own cell; otherwise the whole control is the area
      // to print.
      tw = single && m_views.size() > 1 ? single->rect().width() : m_width;
      th = single && m_views.size() > 1 ? single->rect().height() : m_height;
    }
    if (tw <= 0 || th <= 0) return false;
    const int pages = static_cast<int>(info->GetMaxPage()) - static_cast<int>(info->GetMinPage()) + 1;
    double pw = 0, ph = 0;
    vxGsPosterSize(tw, th, LX, VR, pw, ph);
    if (HR <= 0 || VR <= 0 || LX <= 0 || LY <= 0 || pages < 1) return false;
    double sx = pw / tw, sy = ph / th;
    int ox = 0, oy = 0;
    // Width and height were rounded separately, so the two scales can differ slightly; the smaller
    // one serves both directions and keeps the proportions.
    if (positioning != kPrintPage) {
      const double s = std::min(sx, sy);
      if (pages == 1) {
        ox = roundHalfUp((pw - s * tw) / 2);
        oy = roundHalfUp((ph - s * th) / 2);
      }
      sx = sy = s;
    }
    std::vector<vxGrSysView*> todo;
    if (single) {
      todo.push_back(single);
    } else {
      // A view index that does not exist ends here; a negative one prints all views in index
      // order.
      if (view >= 0) return false;
      for (int i = 0; i < static_cast<int>(m_views.size()); ++i) {
        if (!m_views.count(i)) return false;
        todo.push_back(m_views[i].get());
      }
    }
    const int pageNr = static_cast<int>(info->m_nCurPage);
    // Page numbers start at 1 and the sheets lie side by side. With three pages of width 2000,
    // page 2 is column 1 and covers x from 2000 to 4000 of the poster.
    const int col = (pageNr - 1) % pages, row = (pageNr - 1) / pages;
    const vxBaseRect2i pageRect{col * HR, row * VR, (col + 1) * HR, (row + 1) * VR};
    bool ok = true;
    for (vxGrSysView* v : todo) {
      const int border = v->settings().options & 32;
      v->settings().options &= ~32;
      vxBaseRect2i vr{0, 0, static_cast<int>(tw), static_cast<int>(th)};
      if (positioning == kPrintWindow && m_views.size() > 1 && !single) vr = v->rect();
      if (positioning == kPrintPage) {
        // The view's cell is carried over from the control's size to the page's size.
        const vxBaseRect2i& r = v->rect();
        vr = {static_cast<int>(r.left * tw / m_width), static_cast<int>(r.top * th / m_height),
              static_cast<int>(r.right * tw / m_width), static_cast<int>(r.bottom * th / m_height)};
      }
      const vxBaseRect2i poster{
          static_cast<int>(std::floor(vr.left * sx)) + ox, static_cast<int>(std::floor(vr.top * sy)) + oy,
          static_cast<int>(std::ceil(vr.right * sx)) + ox, static_cast<int>(std::ceil(vr.bottom * sy)) + oy};
      // Only the part of the poster on this sheet is rendered. A sheet the poster does not reach
      // stays empty and still counts as success.
      const vxBaseRect2i printed = poster.intersect(pageRect);
      if (!printed.isEmpty()) {
        // At 1:50 the view shows exactly the extents; its camera is restored after.
        const double zoom = v->glView()->getZoomFactor();
        if (positioning == kPrintExtents) v->glView()->setZoomFactor(th);
        // For a poster 5000 wide, page 2 prints 2000 to 4000, and subtracting the sheet's origin
        // puts that at 0 to 2000 on the paper.
        ok = renderTiled(*v, dc, printed, poster, pageRect, LX, maxMb, tileMb) && ok;
        v->glView()->setZoomFactor(zoom);
      }
      v->settings().options |= border;
    }
    return ok;
  }

  // ---- state
  int viewCount() const override { return static_cast<int>(m_views.size()); }
  int currentViewIndex() const override { return current() ? m_current : -1; }
  vxBaseRect2i viewRect(int view) const override {
    auto it = m_views.find(view);
    return it == m_views.end() ? vxBaseRect2i() : it->second->rect();
  }
  int appliedViewpoint(int view) const override {
    auto it = m_views.find(view);
    return it == m_views.end() ? -1 : it->second->settings().viewpoint;
  }
  vxBaseExtents getModelExtents() const override {
    return current() && current()->scene() ? current()->scene()->extents() : vxBaseExtents();
  }
  int appliedOptions(int view) const override {
    auto it = m_views.find(view);
    return it == m_views.end() ? 0 : it->second->settings().options;
  }
  CWnd* getInputWnd() const override { return current() ? current()->window() : nullptr; }
  void setEmulatedShift(int on) override {
    if (current() && current()->window()) current()->window()->setEmulatedShift(on != 0);
  }
  ATL::CImage* getImageBuffer() override {
    vxGrSysView* v = current();
    if (!v || !v->window()) return nullptr;
    // Drawn first so that the buffer shows the present state of the view.
    v->redraw();
    return v->window()->getImageBuffer();
  }
  bool directRender2dc(CDC* dc, CRect rect) override {
    vxGrSysView* v = current();
    if (!v || !dc) return false;
    const vxBaseRect2i r{rect.left, rect.top, rect.right, rect.bottom};
    return v->renderOffscreen(dc, {r.left, r.top, r.left + r.width(), r.top + r.height()}, r.width(), r.height(),
                              v->glView()->getDPI(), nullptr, true, true);
  }
  bool enableOfflineDrawing(int width, int height) override {
    vxGrSysView* v = current();
    if (!v || width < 1 || height < 1 || width > 16384 || height > 16384) return false;
    if (!v->enableOfflineDrawing(width, height)) return false;
    // Reached only once the current view has switched; after a failure the other views keep their
    // scenes.
    for (auto& [i, view] : m_views)
      if (view.get() != v) view->rebuildScene(m_db, nullptr);
    v->redraw();
    return true;
  }
  CWnd* getWnd() override { return GetSafeHwnd() ? static_cast<CWnd*>(this) : nullptr; }
  vxBasePoint3d pixelToWorld(double x, double y) const override {
    return current() ? current()->glView()->getRealPixelToWorld(x, y) : vxBasePoint3d{};
  }
  vxBasePoint3d worldToPixel(const vxBasePoint3d& p) const override {
    return current() ? current()->glView()->getRealWorldToPixel(p) : vxBasePoint3d{};
  }

 private:
  int m_width = 100, m_height = 100;
  AcDbDatabase* m_db = nullptr;
  AcDbDatabase* m_requestedDb = nullptr;
  // The applied value starts at -1, unlike the requested 0, so the first applyViews creates a view
  // even when no configuration was ever set.
  int m_appliedConfig = -1, m_requestedConfig = 0;
  bool m_active = true;
  int m_current = -1;
  // Key -1 is the default; the other keys are view indices and may name views that do not exist
  // yet.
  std::map<int, vxGrSysViewConfig> m_requested;
  std::map<int, std::unique_ptr<vxGrSysView>> m_views;
  // Has the same keys as m_views; createView and the shrinking in applyViews change both together.
  std::map<int, vxGrSysViewConfig> m_applied;
};

vxGsCtrl* vxGsCtrl::createInstance(const wchar_t* text, unsigned long style, const RECT& rect, CWnd* parent,
                                   unsigned id) {
  auto* c = new vxGsCtrlImplementation(rect);
  // Without a parent window the control stays windowless and can still render pictures. The caller
  // owns the object and gives it back through destroyInstance.
  if (parent && parent->GetSafeHwnd()) c->Create(L"STATIC", text ? text : L"", style, rect, parent, id);
  return c;
}
vxGsCtrl* vxGsCtrl::createInstance(unsigned id, CWnd* parent) {
  CWnd* item = parent ? parent->GetDlgItem(static_cast<int>(id)) : nullptr;
  if (!item) return nullptr;
  RECT rc{};
  item->GetClientRect(&rc);
  auto* c = new vxGsCtrlImplementation(rc);
  if (!c->SubclassDlgItem(id, parent)) {
    delete c;
    return nullptr;
  }
  // Set only after the subclassing has succeeded; it tells the destructor to hand the window back
  // to the dialog.
  c->m_subclassed = true;
  return c;
}
vxGsCtrl* vxGsCtrl::createInstance(unsigned long style, const RECT& rect, CWnd* parent, unsigned id) {
  return createInstance(L"", style, rect, parent, id);
}
void vxGsCtrl::destroyInstance(vxGsCtrl* ctrl) { delete ctrl; }

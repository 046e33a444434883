// Pictures of a drawing through the graphics view control: the top view in
// wireframe (Draufsicht.png), the south-west iso view shaded (Iso_SW.png)
// and the top view as a plan to scale (Plan_1-50.pdf): the drawing's extents
// in its unit turned into paper millimetres, tiled over as many pages as they
// need with a margin and an overlap strip, each page marked with its place,
// and an overview page of the tiling before them. The drawing's texts are
// written on the plan as text of the PDF, so that they can be found and read.
#include "ViewJob.h"

#include <afx.h>
#include <afx/encoding.h>
#include <afx/shown.h>
#include <atlimage.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "BatchLog.h"
#include "Files.h"
#include "arx/db.h"
#include "arx/dbents.h"
#include "arx/dbsymtb.h"
#include "arx/dxf.h"
#include "arx/textcodes.h"
#include "draw2d/CairoBackend.h"
#include "vxGsManager/vxGsCtrl.h"

namespace vxbatch {

namespace {

// Paper sizes in portrait, millimetres.
struct Paper {
  const wchar_t* name;
  double width, height;
};
constexpr Paper kPapers[] = {
    {L"A4", 210, 297}, {L"A3", 297, 420}, {L"A2", 420, 594}, {L"A1", 594, 841}, {L"A0", 841, 1189}};

constexpr double kMarginMm = 10;   // unprinted edge of every page
constexpr double kOverlapMm = 10;  // strip that two neighbouring pages both show
constexpr int kMaxPages = 500;     // the most pages a plan may take
constexpr int kDpi = 150;          // pixels of the pages' pictures per inch
constexpr double kMmPerInch = 25.4;
constexpr double kStripPixels = 16e6;  // the most pixels of pages drawn at once

struct PlanOptions {
  int scale = 50;  // 1:scale
  Paper paper = kPapers[0];
};

int Px(double mm) { return static_cast<int>(std::lround(mm * kDpi / kMmPerInch)); }

// The plan laid over its pages: what every page prints of the paper plan
// (paper millimetres from the plan's upper left corner).
struct PlanLayout {
  double planW = 0, planH = 0;    // the drawing's extents on paper
  double printW = 0, printH = 0;  // printable part of a page
  int columns = 1, rows = 1;
  double offsetX = 0, offsetY = 0;  // the plan's corner in the grid (centred in it)
  double worldPerMm = 1;            // drawing units per paper millimetre
  double minX = 0, maxY = 0;        // the extents' upper left corner (drawing units)
  int sheets() const { return columns * rows; }
  double stepX() const { return printW - kOverlapMm; }
  double stepY() const { return printH - kOverlapMm; }
  double gridW() const { return columns * stepX() + kOverlapMm; }
  double gridH() const { return rows * stepY() + kOverlapMm; }
  // The world point shown at paper point (x, y) of the grid.
  double worldX(double x) const { return minX + (x - offsetX) * worldPerMm; }
  double worldY(double y) const { return maxY - (y - offsetY) * worldPerMm; }
  // The paper point of a world point.
  double paperX(double wx) const { return offsetX + (wx - minX) / worldPerMm; }
  double paperY(double wy) const { return offsetY + (maxY - wy) / worldPerMm; }
};

// Pages needed along one side: one when the plan fits, else as many as the
// steps of (printable - overlap) need to reach over it.
double PagesAlong(double plan, double print) {
  if (plan <= print) return 1;
  return std::ceil((plan - kOverlapMm) / (print - kOverlapMm));
}

// The layout, or why there is none.
CString Lay(const vxBaseExtents& e, double unitMm, const PlanOptions& o, PlanLayout& l) {
  const double w = e.maxPoint.x - e.minPoint.x, h = e.maxPoint.y - e.minPoint.y;
  if (!e.isValid() || (w <= 0 && h <= 0)) return L"the drawing's extents are 0 × 0: there is nothing to plot";
  if (!std::isfinite(w) || !std::isfinite(h)) return L"the drawing's extents are not finite: there is nothing to plot";
  l.worldPerMm = o.scale / unitMm;
  l.planW = w / l.worldPerMm;
  l.planH = h / l.worldPerMm;
  l.printW = o.paper.width - 2 * kMarginMm;
  l.printH = o.paper.height - 2 * kMarginMm;
  const double columns = PagesAlong(l.planW, l.printW), rows = PagesAlong(l.planH, l.printH);
  if (!(columns * rows <= kMaxPages)) {
    CString text;
    text.Format(
        L"the plan at 1:%d on %s would need %.0f pages (%.0f × %.0f), more than %d; choose a smaller scale "
        L"(--scale) or a larger paper (--paper)",
        o.scale, o.paper.name, columns * rows, columns, rows, kMaxPages);
    return text;
  }
  l.columns = static_cast<int>(columns);
  l.rows = static_cast<int>(rows);
  l.offsetX = (l.gridW() - l.planW) / 2;
  l.offsetY = (l.gridH() - l.planH) / 2;
  l.minX = e.minPoint.x;
  l.maxY = e.maxPoint.y;
  return CString();
}

// A text of the drawing, as it is written on the plan.
struct PlanText {
  std::vector<AcDbTextLine> lines;
  double x = 0, y = 0;  // where it stands (drawing units)
  double height = 0;    // drawing units
  double spacing = 0;   // from one baseline to the next (drawing units)
  double rotation = 0;  // radians
  int horizontal = 0, vertical = 0;
  double wrap = 0;  // reference width of a multi-line text (drawing units), 0 = none
};

// Whether the plan writes the text: one with something to show, at a place, of a height above 0.
// A height of 0 or below (the reader keeps the drawing's value) is refused, named with the drawing,
// the text's kind and handle and the value.
bool Shown(const PlanText& p, const CString& input, const AcDbEntity& e) {
  const bool any = std::any_of(p.lines.begin(), p.lines.end(), [](const AcDbTextLine& l) { return !l.empty(); });
  if (!any || !std::isfinite(p.x) || !std::isfinite(p.y)) return false;
  std::wstring why;
  if (vxNumber::Check(p.height, vxNumber::Rule::Positive(), &why)) return true;
  const std::wstring kind = AcDbText::cast(&e) ? L"TEXT " : L"MTEXT ";
  vxNumber::Refuse(std::wstring(input.GetString()) + L": " + kind + e.handle().ascii(), L"height",
                   vxNumber::Shown(p.height), why);
  return false;
}

// Takes the texts out of the model space (the plan writes them itself).
std::vector<PlanText> TakeTexts(AcDbDatabase& db, const CString& input) {
  std::vector<PlanText> texts;
  AcDbBlockTableRecord* ms = nullptr;
  if (acdbOpenObject(ms, db.modelSpaceId(), AcDb::kForRead) != Acad::eOk) return texts;
  const AcDbObjectIdArray ids = ms->entityIds();
  ms->close();
  for (const AcDbObjectId& id : ids) {
    AcDbEntity* e = nullptr;
    if (acdbOpenObject(e, id, AcDb::kForWrite) != Acad::eOk) continue;
    PlanText p;
    if (auto* t = AcDbText::cast(e)) {
      const AcGePoint3d at = t->isDefaultAlignment() ? t->position() : t->alignmentPoint();
      p = {{acdbTextRuns(t->textString())},
           at.x,
           at.y,
           t->height(),
           0.0,
           t->rotation(),
           t->horizontalMode(),
           t->verticalMode()};
    } else if (auto* m = AcDbMText::cast(e)) {
      // Attachment 1..9: top, middle, bottom rows of left, centre, right.
      static const int kHorizontal[3] = {AcDb::kTextLeft, AcDb::kTextCenter, AcDb::kTextRight};
      static const int kVertical[3] = {AcDb::kTextTop, AcDb::kTextVertMid, AcDb::kTextBottom};
      const int a = m->attachment() - 1;
      p = {acdbMTextLines(m->contents()),
           m->location().x,
           m->location().y,
           m->textHeight(),
           m->lineSpacing(),
           m->rotation(),
           kHorizontal[a % 3],
           kVertical[a / 3],
           m->width()};
    } else {
      e->close();
      continue;
    }
    if (Shown(p, input, *e)) texts.push_back(p);
    e->erase();
    e->close();
  }
  return texts;
}

CString Number(int n) { return CString(std::to_wstring(n).c_str()); }

class PlanWriter {
 public:
  PlanWriter(vxGsCtrl& ctrl, const PlanLayout& layout, const PlanOptions& options, const CString& drawing)
      : m_ctrl(ctrl), m_l(layout), m_o(options), m_drawing(drawing) {}

  int Write(const CString& path, const std::vector<PlanText>& texts) {
    CDC dc;
    CString why;
    const auto backend = OpenPdf(dc, path, Px(m_o.paper.width), Px(m_o.paper.height), kDpi, why);
    if (!backend) return Fail(why);
    bool first = true;
    auto page = [&]() {
      if (!first) dc.StartPage();
      first = false;
    };
    if (m_l.sheets() > 1) {
      page();
      if (!Overview(dc)) {
        dc.AbortDoc();
        return Fail(L"cannot draw the overview of " + path);
      }
      dc.EndPage();
    }
    // The sheets of a row are drawn in strips of several pages at once: every drawing of the view
    // compiles the whole scene, a strip costs what one page costs.
    const int perStrip = std::max(
        1,
        std::min(m_l.columns, static_cast<int>(kStripPixels / (static_cast<double>(Px(m_l.printW)) * Px(m_l.printH)))));
    for (int r = 0; r < m_l.rows; ++r)
      for (int c0 = 0; c0 < m_l.columns; c0 += perStrip) {
        const int c1 = std::min(m_l.columns, c0 + perStrip);
        const double x0 = c0 * m_l.stepX(), w = (c1 - c0 - 1) * m_l.stepX() + m_l.printW;
        ATL::CImage strip;
        if (!strip.Create(Px(w), Px(m_l.printH), 24)) {
          dc.AbortDoc();
          return Fail(L"cannot draw the plan " + path + L": no memory for a strip of its pages");
        }
        CDC* stripDc = CDC::FromHandle(strip.GetDC());
        const bool drawn = Render(*stripDc, x0, r * m_l.stepY(), w, m_l.printH, CRect(0, 0, Px(w), Px(m_l.printH)));
        for (int c = c0; drawn && c < c1; ++c) {
          page();
          Sheet(dc, r, c, texts, *stripDc, Px((c - c0) * m_l.stepX()));
          dc.EndPage();
        }
        strip.ReleaseDC();
        if (!drawn) {
          dc.AbortDoc();
          return Fail(L"cannot draw the plan " + path);
        }
      }
    if (!dc.EndDoc()) return Fail(L"cannot write " + path + L": " + backend->GetLastError());
    CString done;
    done.Format(L"Plan 1:%d auf %d Blatt %s (%d Spalte(n) × %d Zeile(n))%s: %s", m_o.scale, m_l.sheets(),
                m_o.paper.name, m_l.columns, m_l.rows, m_l.sheets() > 1 ? L" und einer Übersicht" : L"",
                path.GetString());
    Say(done);
    return 0;
  }

 private:
  // The top view showing the paper rectangle (x, y, w, h) of the grid, drawn into `dest`.
  bool Render(CDC& dc, double x, double y, double w, double h, const CRect& dest) {
    const double cx = m_l.worldX(x + w / 2), cy = m_l.worldY(y + h / 2);
    AcGeVector3d pos, target, up;
    m_ctrl.getCamPerspective(pos, target, up);
    const double z = target.z;
    m_ctrl.setView(AcGeVector3d(cx, cy, z + 1), AcGeVector3d(cx, cy, z), AcGeVector3d(0, 1, 0));
    m_ctrl.setZoomFactor(h * m_l.worldPerMm);
    return m_ctrl.directRender2dc(&dc, dest);
  }

  void Mark(CDC& dc, const CString& text) {
    CFont font;
    font.CreateFont(-Px(3), 0, 0, 0, 400, 0, 0, 0, 0, 0, 0, 0, 0, L"Sans");
    CFont* old = dc.SelectObject(&font);
    dc.SetTextColor(RGB(0, 0, 0));
    dc.SetBkMode(TRANSPARENT);
    dc.TextOut(Px(kMarginMm), Px(m_o.paper.height - kMarginMm + 3), text);
    dc.SelectObject(old);
  }

  CString Head() const {
    CString head;
    head.Format(L"Plan 1:%d, %s — %s", m_o.scale, m_o.paper.name, FileName(m_drawing).GetString());
    return head;
  }
  static CString FileName(const CString& path) {
    const int slash = std::max(path.ReverseFind(L'/'), path.ReverseFind(L'\\'));
    return slash >= 0 ? path.Mid(slash + 1) : path;
  }

  // A sheet: its part of the drawn strip (from `stripX`), the texts over it, its mark.
  void Sheet(CDC& dc, int r, int c, const std::vector<PlanText>& texts, CDC& strip, int stripX) {
    const double x0 = c * m_l.stepX(), y0 = r * m_l.stepY();
    const CRect dest(Px(kMarginMm), Px(kMarginMm), Px(kMarginMm) + Px(m_l.printW), Px(kMarginMm) + Px(m_l.printH));
    dc.BitBlt(dest.left, dest.top, dest.Width(), dest.Height(), &strip, stripX, 0, SRCCOPY);
    for (const PlanText& t : texts) Write(dc, t, x0, y0);
    // Texts reaching over the printable part end at its edge, as the drawing does.
    const int W = Px(m_o.paper.width), H = Px(m_o.paper.height);
    dc.FillSolidRect(0, 0, W, dest.top, RGB(255, 255, 255));
    dc.FillSolidRect(0, dest.bottom, W, H - dest.bottom, RGB(255, 255, 255));
    dc.FillSolidRect(0, 0, dest.left, H, RGB(255, 255, 255));
    dc.FillSolidRect(dest.right, 0, W - dest.right, H, RGB(255, 255, 255));
    CString mark;
    mark.Format(L"Blatt %d/%d, Zeile %d Spalte %d — ", r * m_l.columns + c + 1, m_l.sheets(), r + 1, c + 1);
    Mark(dc, mark + Head());
  }

  // A drawing's text on the page whose grid window starts at (x0, y0), where it reaches into it.
  void Write(CDC& dc, const PlanText& t, double x0, double y0) {
    const double hMm = t.height / m_l.worldPerMm;
    if (hMm < 0.3) return;  // too small to be read at this scale
    const double px = m_l.paperX(t.x) - x0, py = m_l.paperY(t.y) - y0;
    // Cap height of a CAD text is about 0.7 of the font's em.
    CFont font;
    const int em = std::max(1, Px(hMm / 0.7));
    const int tenths = static_cast<int>(std::lround(t.rotation * 1800 / 3.14159265358979323846)) % 3600;
    font.CreateFont(-em, 0, tenths, tenths, 400, 0, 0, 0, 0, 0, 0, 0, 0, L"Sans");
    CFont* old = dc.SelectObject(&font);
    CPen pen(PS_SOLID, std::max(1, em / 16), RGB(0, 0, 0));
    CPen* oldPen = dc.SelectObject(&pen);
    TEXTMETRIC tm{};
    dc.GetTextMetrics(&tm);
    const double pxPerWorld = kDpi / kMmPerInch / m_l.worldPerMm;
    const double step = t.spacing * pxPerWorld;
    // Stacked pieces in a face of 0.7 the size.
    CFont small;
    small.CreateFont(-std::max(1, static_cast<int>(std::lround(em * 0.7))), 0, tenths, tenths, 400, 0, 0, 0, 0, 0, 0, 0,
                     0, L"Sans");
    const auto extent = [&](const std::wstring& text, bool stacked) {
      if (!stacked) return static_cast<double>(dc.GetTextExtent(CString(text.c_str())).cx);
      dc.SelectObject(&small);
      const double cx = dc.GetTextExtent(CString(text.c_str())).cx;
      dc.SelectObject(&font);
      return cx;
    };
    const auto runWidth = [&](const AcDbTextRun& r) {
      if (!r.stack) return extent(r.text, false);
      if (r.stack == L'#') return extent(r.upper + L'/' + r.lower, true);
      return std::max(extent(r.upper, true), extent(r.lower, true));
    };
    const auto lineWidth = [&](const AcDbTextLine& line) {
      const bool stacked = std::any_of(line.begin(), line.end(), [](const AcDbTextRun& r) { return r.stack != 0; });
      if (!stacked) return extent(acdbTextOfLine(line), false);
      double w = 0;
      for (const AcDbTextRun& r : line) w += runWidth(r);
      return w;
    };
    const std::vector<AcDbTextLine> lines = acdbWrapTextLines(t.lines, t.wrap * pxPerWorld, lineWidth);
    const double more = step * static_cast<double>(lines.size() - 1);  // below the first line
    // From the text's point to the top left of the first line's cell, across the text.
    double down = -tm.tmAscent;
    if (t.vertical == AcDb::kTextTop) down = 0;
    if (t.vertical == AcDb::kTextVertMid || t.horizontal == AcDb::kTextMid) down = -(tm.tmAscent + more) / 2.0;
    if (t.vertical == AcDb::kTextBottom) down = -tm.tmAscent - tm.tmDescent - more;
    const double ca = std::cos(t.rotation), sa = std::sin(t.rotation);
    // Paper y runs downwards: "along" turns counterclockwise, "down" is below the text.
    auto at = [&](double along, double below, double& x, double& y) {
      x = Px(kMarginMm + px) + along * ca + below * sa;
      y = Px(kMarginMm + py) - along * sa + below * ca;
    };
    const CRect page(Px(kMarginMm), Px(kMarginMm), Px(kMarginMm + m_l.printW), Px(kMarginMm + m_l.printH));
    dc.SetTextColor(RGB(0, 0, 0));
    dc.SetBkMode(TRANSPARENT);
    const auto segment = [&](double along0, double below0, double along1, double below1) {
      double xa = 0, ya = 0, xb = 0, yb = 0;
      at(along0, below0, xa, ya);
      at(along1, below1, xb, yb);
      dc.MoveTo(static_cast<int>(std::lround(xa)), static_cast<int>(std::lround(ya)));
      dc.LineTo(static_cast<int>(std::lround(xb)), static_cast<int>(std::lround(yb)));
    };
    const auto textAt = [&](double along, double below, const std::wstring& text) {
      double x = 0, y = 0;
      at(along, below, x, y);
      dc.TextOut(static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)), CString(text.c_str()));
    };
    for (size_t i = 0; i < lines.size(); ++i) {
      const AcDbTextLine& line = lines[i];
      if (acdbTextOfLine(line).empty()) continue;
      const double width = lineWidth(line);
      double along = 0;
      if (t.horizontal == AcDb::kTextCenter || t.horizontal == AcDb::kTextMid) along = -width / 2.0;
      if (t.horizontal == AcDb::kTextRight) along = -width;
      const double below = down + step * static_cast<double>(i);
      double x = 0, y = 0;
      at(along, below, x, y);
      const double reach = width + em + more;
      if (x + reach < page.left || x - reach > page.right || y + reach < page.top || y - reach > page.bottom) continue;
      const bool stacked = std::any_of(line.begin(), line.end(), [](const AcDbTextRun& r) { return r.stack != 0; });
      if (!stacked) textAt(along, below, acdbTextOfLine(line));
      // Each piece from its start: stacked pieces drawn here, lines under and over the marked pieces.
      std::wstring before;
      double from = along;
      for (const AcDbTextRun& r : line) {
        double to = 0;
        if (stacked) {
          to = from + runWidth(r);
        } else {
          before += r.text;
          to = along + extent(before, false);
        }
        if (stacked && !r.stack) textAt(from, below, r.text);
        if (r.stack) {
          // Numerator over the bar at half a capital above the baseline (0.88 em below the cell's
          // top), denominator below it; across a slash the numerator sits upper left, the
          // denominator lower right.
          const double base = below + em * 0.88, cap = em * 0.68, smallEm = em * 0.7;
          const double wu = extent(r.upper, true), wl = extent(r.lower, true), ws = extent(L"/", true);
          const double w = to - from;
          dc.SelectObject(&small);
          if (r.stack == L'#') {
            textAt(from, base - cap * 0.35 - smallEm * 0.88, r.upper);
            textAt(from + wu + ws, base + cap * 0.15 - smallEm * 0.88, r.lower);
          } else {
            textAt(from + (w - wu) / 2.0, base - cap * 0.6 - smallEm * 0.88, r.upper);
            textAt(from + (w - wl) / 2.0, base - cap * 0.4 - smallEm * 0.2, r.lower);
          }
          dc.SelectObject(&font);
          if (r.stack == L'#')
            segment(from + wu + ws * 0.1, base + cap * 0.15, from + wu + ws * 0.9, base - cap * 1.05);
          if (r.stack == L'/') segment(from, base - cap * 0.5, to, base - cap * 0.5);
        }
        // From the drawn glyphs: the baseline about 0.88 em below the cell's top, capitals 0.68 em high.
        if (r.underline) segment(from, below + em * 1.0, to, below + em * 1.0);
        if (r.overline) segment(from, below + em * 0.1, to, below + em * 0.1);
        from = to;
      }
    }
    dc.SelectObject(oldPen);
    dc.SelectObject(old);
  }

  // The whole plan reduced onto one page with the sheets' frames and numbers.
  bool Overview(CDC& dc) {
    CFont font;
    font.CreateFont(-Px(5), 0, 0, 0, 700, 0, 0, 0, 0, 0, 0, 0, 0, L"Sans");
    CFont* old = dc.SelectObject(&font);
    dc.SetTextColor(RGB(0, 0, 0));
    dc.SetBkMode(TRANSPARENT);
    CString head;
    head.Format(L"Übersicht: %d Blatt (%d Spalte(n) × %d Zeile(n))", m_l.sheets(), m_l.columns, m_l.rows);
    dc.TextOut(Px(kMarginMm), Px(kMarginMm), head);
    dc.SelectObject(old);
    // The grid fitted below the heading.
    const double top = kMarginMm + 12, availW = m_l.printW, availH = m_o.paper.height - kMarginMm - top;
    const double k = std::min(availW / m_l.gridW(), availH / m_l.gridH());  // overview mm per plan mm
    const double left = kMarginMm + (availW - k * m_l.gridW()) / 2;
    const CRect dest(Px(left), Px(top), Px(left + k * m_l.gridW()), Px(top + k * m_l.gridH()));
    if (!Render(dc, 0, 0, m_l.gridW(), m_l.gridH(), dest)) return false;
    CPen pen(PS_SOLID, 2, RGB(200, 0, 0));
    CPen* oldPen = dc.SelectObject(&pen);
    CFont small;
    small.CreateFont(-Px(4), 0, 0, 0, 700, 0, 0, 0, 0, 0, 0, 0, 0, L"Sans");
    old = dc.SelectObject(&small);
    dc.SetTextColor(RGB(200, 0, 0));
    for (int r = 0; r < m_l.rows; ++r)
      for (int c = 0; c < m_l.columns; ++c) {
        const double x = left + k * c * m_l.stepX(), y = top + k * r * m_l.stepY();
        const int x1 = Px(x), y1 = Px(y), x2 = Px(x + k * m_l.printW), y2 = Px(y + k * m_l.printH);
        const POINT frame[5] = {{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}, {x1, y1}};
        dc.Polyline(frame, 5);
        dc.TextOut(x1 + Px(2), y1 + Px(2), Number(r * m_l.columns + c + 1));
      }
    dc.SelectObject(old);
    dc.SelectObject(oldPen);
    Mark(dc, L"Übersicht — " + Head());
    return true;
  }

  vxGsCtrl& m_ctrl;
  const PlanLayout& m_l;
  const PlanOptions& m_o;
  CString m_drawing;
};

// The drawing's unit in millimetres from $INSUNITS (none: millimetres, said); 0 with `error` for a
// unit that is not read.
double UnitMillimetres(AcDbDatabase& db, const CString& input, CString& error) {
  AcDbTypedValueArray values;
  const int code =
      db.getHeaderVariable(L"$INSUNITS", values) && !values.empty() ? static_cast<int>(values.front().i) : 0;
  const DrawingUnitOfCode unit = UnitOfInsunits(code);
  if (unit.metres > 0) return unit.metres * 1000;
  if (code != 0) {
    error.Format(L"%s: the drawing unit $INSUNITS %d is not read; draw in mm, cm, dm, m, inches or feet",
                 input.GetString(), code);
    return 0;
  }
  Warn(input + L": the drawing names no unit ($INSUNITS 0): it is read in millimetres");
  return 1;
}

int view(const CString& input, const CString& folder, const PlanOptions& options) {
  AcDbDatabase db(false, true);
  AcDbDxfReadReport report;
  if (db.dxfIn(input, &report) != Acad::eOk) return Fail(DxfReadFailure(input, report));
  WarnOfReadNotes(input, report);
  CString error;
  const double unitMm = UnitMillimetres(db, input, error);
  if (unitMm <= 0) return Fail(error);
  const RECT rc{0, 0, 800, 600};
  std::unique_ptr<vxGsCtrl, void (*)(vxGsCtrl*)> ctrl(vxGsCtrl::createInstance(L"", 0, rc, nullptr, 0xFFFF),
                                                      vxGsCtrl::destroyInstance);
  ctrl->setModelHasChanged(&db, false);
  // The views are only rendered off screen: they are applied, not drawn on their own.
  // The plan first: a drawing it refuses gives no pictures either.
  ctrl->setViewpoint(-1, vxGsCtrl::kTop, false);
  ctrl->setViewStyle(-1, vxGsCtrl::kWireframe, false);
  if (!ctrl->applyViews()) return Fail(L"cannot draw " + input);
  PlanLayout layout;
  error = Lay(ctrl->getModelExtents(), unitMm, options, layout);
  if (!error.IsEmpty()) return Fail(input + L": " + error);

  struct Picture {
    const wchar_t* name;
    int viewpoint, style;
  };
  for (const Picture& p : {Picture{L"Draufsicht.png", vxGsCtrl::kTop, vxGsCtrl::kWireframe},
                           Picture{L"Iso_SW.png", vxGsCtrl::kIsoSW, vxGsCtrl::kShaded}}) {
    ctrl->setViewpoint(-1, p.viewpoint, false);
    ctrl->setViewStyle(-1, p.style, false);
    if (!ctrl->applyViews()) return Fail(L"cannot draw " + input);
    const CString path = Join(folder, p.name);
    if (!ctrl->createBMP(-1, path, 1600, 1200, false, 96, false)) return Fail(L"cannot write " + path);
    Say(CString(L"Bild: ") + path);
  }
  const std::vector<PlanText> texts = TakeTexts(db, input);
  ctrl->setModelHasChanged(&db, false);
  ctrl->setViewpoint(-1, vxGsCtrl::kTop, false);
  ctrl->setViewStyle(-1, vxGsCtrl::kWireframe, false);
  if (!ctrl->applyViews()) return Fail(L"cannot draw " + input);
  PlanWriter writer(*ctrl, layout, options, input);
  return writer.Write(Join(folder, L"Plan_1-50.pdf"), texts);
}

// "1:100" -> 100; 0 when it is not a scale.
int ScaleOf(const std::string& text) {
  if (text.rfind("1:", 0) != 0 || text.size() < 3) return 0;
  char* end = nullptr;
  errno = 0;
  const long n = std::strtol(text.c_str() + 2, &end, 10);
  if (*end || errno || n < 1 || n > 100000) return 0;
  return static_cast<int>(n);
}

int Usage() {
  std::fprintf(stderr,
               "vxbatch: view takes [--scale 1:<n>] [--paper A4|A3|A2|A1|A0], a drawing and an output folder\n");
  return 2;
}
}  // namespace

int RunViewCommand(int argc, char** argv) {
  PlanOptions options;
  std::vector<std::string> files;
  for (int i = 2; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--scale" || arg == "--paper") {
      if (i + 1 >= argc) return Usage();
      const std::string value = argv[++i];
      if (arg == "--scale") {
        options.scale = ScaleOf(value);
        if (options.scale == 0) {
          std::fprintf(stderr, "vxbatch: --scale takes 1:<n> with n from 1 to 100000, not %s\n",
                       afx::ShownBytes(value).c_str());
          return 2;
        }
        continue;
      }
      bool found = false;
      for (const Paper& p : kPapers)
        if (afx::NarrowToWide(value) == p.name) options.paper = p, found = true;
      if (!found) {
        std::fprintf(stderr, "vxbatch: --paper takes A4, A3, A2, A1 or A0, not %s\n", afx::ShownBytes(value).c_str());
        return 2;
      }
      continue;
    }
    if (arg.size() > 1 && arg[0] == '-') {
      std::fprintf(stderr, "vxbatch: unknown option of view: %s\n", afx::ShownBytes(arg).c_str());
      return 2;
    }
    files.push_back(arg);
  }
  if (files.size() != 2) return Usage();
  const CString input(afx::NarrowToWide(files[0]).c_str());
  const CString out(afx::NarrowToWide(files[1]).c_str());
  CString error = CheckInputFile(input);
  if (error.IsEmpty()) error = CheckInputAndOutput(input, out);
  if (error.IsEmpty()) error = CheckDrawingFile(input);
  if (!error.IsEmpty()) return Fail(error);
  OutputStage stage;
  error = stage.Begin(out);
  if (!error.IsEmpty()) return Fail(error);
  RemoveStageOnStopSignal(stage);
  g_shown = {stage.Folder(), out};
  const int rc = ShowRefused(view(input, stage.Folder(), options));
  g_shown = {};
  if (rc != 0 && rc != kNotSized) return Fail(L"nothing written into " + out);
  error = stage.Commit();
  if (!error.IsEmpty()) return Fail(error + L"; nothing written into " + out);
  Say(L"fertig: " + out);
  return rc;
}

}  // namespace vxbatch

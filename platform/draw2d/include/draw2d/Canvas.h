// The 2D drawing interface: a canvas on a PDF (pages), a PNG or an SVG file
// (one picture), drawn with cairo and pango. Charts, pictures of dialogs and
// report pages are drawn through it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace draw2d {

// Pixels: a picture in memory (Canvas::OpenPixels), no file.
enum class Format { Pdf, Png, Svg, Pixels };

struct Color {
  double r = 0, g = 0, b = 0, a = 1;
  // From a Windows colour value (0x00BBGGRR).
  static Color FromColorRef(std::uint32_t rgb);
};

// Faces: a monospaced request or a name like "Courier" gives DejaVu Sans
// Mono, a serif name ("Times", "Serif") DejaVu Serif, anything else DejaVu
// Sans, so that metrics are the same on every machine.
struct Font {
  std::string family;  // as the caller named it (UTF-8); may be empty
  double size = 12;    // em size in canvas units
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool monospace = false;
};

struct Stroke {
  enum Dash { Solid, Dashed, Dotted, DashDot, DashDotDot };
  Color color;
  double width = 0;  // canvas units; 0 is a hairline (a pixel, or 1/600 inch)
  Dash dash = Solid;
};

struct Point {
  double x = 0, y = 0;
};

// What a line of text takes: its cell (width by the line height) and where
// the baseline lies below its top.
struct TextSize {
  double width = 0;
  double height = 0;
  double baseline = 0;
};

struct FontMetrics {
  double ascent = 0;
  double descent = 0;
  double height = 0;  // the line height
  double averageCharWidth = 0;
  double maxCharWidth = 0;
};

// A drawing surface of width x height canvas units, unitsPerInch units to
// the inch, y downwards. The file is written under a temporary name in the
// same folder and renamed when Finish succeeds; a canvas that is destroyed
// unfinished, or whose writing fails, leaves any old file in place (and none
// of the temporaries, a PDF's worker threads' among them: SetPageWorkers).
class Canvas {
 public:
  // Null with the reason (naming the path) when the file cannot be begun.
  // A PNG has pixelsPerInch pixels to the inch and starts white.
  static std::unique_ptr<Canvas> Open(Format format, const std::string& path, double width, double height,
                                      double unitsPerInch, std::string* error = nullptr, double pixelsPerInch = 96);
  // A canvas on width x height pixels in memory (rows top-down, 0xAARRGGBB),
  // one unit a pixel, 96 to the inch; the pixels must outlive it. Shapes at
  // whole-number coordinates land on whole pixels with no smoothing, as a
  // Windows device context draws them: a one-pixel line leaves out its end
  // point, a rectangle's outline runs along its inner edge, a fill covers the
  // pixels whose centres lie inside. Text stays smoothed. Finish writes
  // nothing and succeeds.
  static std::unique_ptr<Canvas> OpenPixels(std::uint32_t* pixels, int width, int height, std::string* error = nullptr);
  ~Canvas();
  Canvas(const Canvas&) = delete;
  // Pixels only: shapes smoothed and placed at their exact coordinates, as a
  // smoothing graphics surface draws them (whole-pixel placement when off).
  void SetSmoothing(bool on);
  Canvas& operator=(const Canvas&) = delete;

  Format format() const;
  double width() const;
  double height() const;
  double unitsPerInch() const;
  // Pixel size of a PNG (0 for the others).
  int pixelWidth() const;
  int pixelHeight() const;

  TextSize Measure(const Font& font, std::string_view utf8);
  FontMetrics Metrics(const Font& font);
  // Draws one line of text with the top left corner of its cell at (x, y). A text whose characters
  // were all drawn before in the font is drawn from the glyphs they had, without shaping it again.
  // On a PDF or SVG such texts of one colour are written together, one run for each font, before the
  // next shape, text of another colour or shaped text, and at the page's end.
  void Text(const Font& font, const Color& color, double x, double y, std::string_view utf8);
  // Whether texts are drawn from glyphs learnt before (on by default; off: every text is shaped).
  void SetKnownGlyphs(bool on);
  // The same turned counterclockwise by angle degrees about (x, y) (90: the
  // text runs upward, its cell to the right of x).
  void Text(const Font& font, const Color& color, double x, double y, std::string_view utf8, double angle);

  void Line(double x1, double y1, double x2, double y2, const Stroke& stroke);
  void Polyline(const std::vector<Point>& points, const Stroke& stroke);
  // Separate segments, each two points of `ends` (a last odd point is left out), in one path with
  // one stroke: what many Line calls of one stroke draw, in one drawing operation.
  void Lines(const std::vector<Point>& ends, const Stroke& stroke);
  // Shapes: a null stroke draws no outline, a null fill fills nothing.
  void Polygon(const std::vector<Point>& points, const Stroke* stroke, const Color* fill);
  void Rect(double x, double y, double w, double h, const Stroke* stroke, const Color* fill);
  void Ellipse(double x, double y, double w, double h, const Stroke* stroke, const Color* fill);
  // Draws the block (sx, sy, sw, sh) of a picture (rows top-down, 0xAARRGGBB,
  // srcWidth to a row) into the rectangle (x, y, w, h), pixel by pixel (no
  // smoothing when scaled).
  void Image(double x, double y, double w, double h, const std::uint32_t* pixels, int srcWidth, int srcHeight, int sx,
             int sy, int sw, int sh);

  // Ends the current page; what is drawn next goes on a new one. A PNG or
  // SVG has one page: false (and nothing changes) for a second one.
  bool EndPage();
  int PageCount() const;
  // PDF, before the first page ends: the threads that write the pages (1: every page is written
  // as it ends, by the calling thread; 0: the default, VX_PDF_WORKERS or the cores the process may
  // run on, at most 4). With more, each page after the first is recorded as it is drawn and
  // written by one of them; Finish joins what they wrote, the pages in their order.
  void SetPageWorkers(int count);
  // PDF, before anything is drawn: the pages are written as they are drawn by the canvas's own
  // writer instead of cairo's surface (the same operators in the same order, the fonts embedded as
  // subsets), for pages of texts (turned ones too) and solid lines in opaque colours. Anything else
  // (a shape, a picture, a dashed line, an underlined or half-transparent text, a glyph the writer
  // cannot embed) refuses the file: Finish fails and DirectRefused tells why, so that the caller can
  // draw the document again without.
  void SetDirectPages();
  bool DirectRefused() const;
  // Ends the open page (if drawn on, or when there is none yet), writes the
  // file and renames it into place; false with the reason.
  bool Finish();
  // Gives up: the temporary file is removed, an old file stays.
  void Abort();
  const std::string& Error() const;

 private:
  struct Impl;
  explicit Canvas(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> m;
};

}  // namespace draw2d

// Vector slides (".sld") and slide libraries (".slb"), kept as a list of
// moves and coloured lines and drawn into a rectangle of a device context.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

#include "VexaroPlanungUI/PlanungExport.h"
#include "afx/wintypes.h"

class CDC;
class CPen;

struct SlidePoint {
  std::int32_t x = 0;
  std::int32_t y = 0;      // upwards
  std::int16_t color = 0;  // <= 0: move here; 1..255: line in that colour
};

class PLANUNG_API CSlide {
 public:
  CSlide();
  ~CSlide();
  CSlide(const CSlide&) = delete;
  CSlide& operator=(const CSlide&) = delete;

  // With an empty library path `slideName` is a slide file, otherwise the
  // name of a slide in that library. 1 when read (a file ending before its
  // end record keeps the points read so far), 0 on failure.
  int Load(const wchar_t* libraryPath, const wchar_t* slideName);
  // stretch 0 keeps the proportions and centres, 1 fills the rectangle.
  // A slide without extents draws nothing.
  int Draw(CDC* dc, const RECT& rect, int stretch);
  void SetForegroundColor(COLORREF color) { foregroundColor = color; }
  int IsLoaded() const { return loaded; }
  void Clear();
  COLORREF ColorFromIndex(std::int16_t index) const;
  void AddPoint(int x, int y, std::int16_t color);

  std::vector<SlidePoint> points;
  std::unique_ptr<CPen> pen;
  CPen* oldPen = nullptr;
  std::uint16_t highX = 0;
  std::uint16_t highY = 0;
  COLORREF foregroundColor = 0xFFFFFF;
  int loaded = 0;

 private:
  bool ReadSlide(std::FILE* f);
};

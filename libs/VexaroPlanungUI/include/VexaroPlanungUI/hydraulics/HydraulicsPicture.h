// The settings of the hydraulic-circuit dialog and the schematic of the
// chosen heating circuit: pipes coloured by temperature, pumps, valves and,
// once an opening is set with the small up/down control, the flow shares.
#pragma once

#include <cstdint>

#include "VexaroPlanungUI/PlanungExport.h"
#include "afx/wintypes.h"

class CWnd;
namespace draw2d {
class Canvas;
}

// A rectangle of float coordinates (x, y, width, height).
struct PLANUNG_API CHydRectF {
  float x = 0, y = 0, w = 0, h = 0;
  // Left and top edges inclusive, right and bottom exclusive.
  bool Contains(float px, float py) const { return px >= x && py >= y && px < x + w && py < y + h; }
};

class PLANUNG_API CHydraulicsPicture {
 public:
  // Circuit kinds.
  enum { eBeimisch = 0, eBeimischKonst = 1, eVerteil = 2, eEinspritz3 = 3, eWeiche = 4, eEinspritz2 = 5, eDrossel = 6 };

  int eHydMode = 0;
  int eVentilType = 0;  // 0 fitting, 1 valve, 2 cock
  int bStellmotor = 1;
  int bVorlauf = 1;
  int bRueckflVerh = 1;
  int bKonstBeimDross = 1;
  RECT rcClient{0, 0, 0, 0};
  CWnd* pWnd = nullptr;                 // not owned
  draw2d::Canvas* pGraphics = nullptr;  // valid only while drawing
  int nOpening = -1;                    // 0..100, -1 not set
  float fBaseLineWidth = 1.5f;
  float xSupply = 0, xReturn = 0;
  float yConsumer = 0;
  std::uint32_t clrBackground = 0xFF000000;  // ARGB
  CHydRectF rcUp, rcDown;
  float fPixelOffset = 0;  // 0.5 while drawing: pixel centres at whole numbers

  // Draws the whole picture into the window's client area (nothing without a window handle).
  void Paint(CWnd* wnd);
  // Draws the picture into the rectangle of a canvas (the paint context's, or a file's).
  void Draw(draw2d::Canvas& canvas, const RECT& client, std::uint32_t background);
  // Kind change: the opening returns to unset.
  void SetMode(int mode);
  void Invalidate();
  // The opening control's reaction to a click; true when an arrow was hit.
  bool Click(int x, int y);
  bool HitTest(int x, int y) const;
  // Separator circuit: the primary share P and the cross flow C in percent
  // (C < 0: the cross flow runs from supply to return).
  static void WeicheShares(int opening, int& primary, int& cross);

 private:
  float X(float p) const;
  float Y(float p) const;
  float Lw() const;
  float S() const;  // label size in points, unit of the opening control
  // Client rectangle, pipe positions and the opening control's hit areas.
  void Layout(const RECT& client);
  void DrawCircuit();
  void DrawKind01(int k);
  void DrawKind2();
  void DrawKind3();
  void DrawKind4();
  void DrawKind5();
  void DrawKind6();
  void DrawTop(std::uint32_t supplyColor);
  void DrawOpeningControl();
  // Primitives in percent coordinates.
  void Pipe(float x1, float y1, float x2, float y2, std::uint32_t color);
  void Pump(float x1, float y1, float x2, float y2);
  void Consumer(float x1, float y1, float x2, float y2);
  void Throttle(float x1, float y1, float x2, float y2);
  void NonReturn(float x1, float y1, float x2, float y2);
  void Separator(float x1, float y1, float x2, float y2);
  void Arrow(float x, float y, float angle, std::uint32_t color);
  void Label(float x, float y, const wchar_t* text);
  void LabelPercent(float x, float y, int value);
  void ControlValve(float x, float y1, float y2, bool fillA, bool threeWay);
  void ControlValveAt(float y1, float y2, bool fillA, bool threeWay);
  // Colour rules.
  std::uint32_t Flowing() const;
  std::uint32_t ArrowColor() const;
  std::uint32_t Mixed() const;
  std::uint32_t MixedQ(float q) const;
  std::uint32_t Returning() const;
  std::uint32_t Bypassing() const;
};

// mix(h) = (255, near(255 h), 0, near(255 (1 - h))) as ARGB.
PLANUNG_API std::uint32_t HydMixColor(float h);

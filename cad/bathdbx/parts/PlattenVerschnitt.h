// Board cutting: surface pieces of the cladding faces cut into raw boards,
// by area for the Solvane line, by a cutting plan with joints on the
// profiles and nesting of the small parts for the Quillon line.
#pragma once

#include <cstdint>
#include <vector>

#include "interface/IfIwandRecords.h"

// A rectangle (left, top, right, bottom) with top the lower y; empty when
// right <= left or bottom <= top.
struct BATHDBX_API tRect {
  uint32_t left = 0, top = 0, right = 0, bottom = 0;
  bool isEmpty() const { return right <= left || bottom <= top; }
  uint32_t width() const { return isEmpty() ? 0 : right - left; }
  uint32_t height() const { return isEmpty() ? 0 : bottom - top; }
  uint64_t area() const { return uint64_t(width()) * height(); }
  bool operator==(const tRect& o) const {
    return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
  }
};

// One surface piece: outline kind 0 rectangle, 1 rising and 4 falling
// slope, 2 one ridge, 3 flat top between two slopes (heights in mm).
struct BATHDBX_API tFlaechenStueck {
  tFlaechenStueck() = default;
  tFlaechenStueck(int kind, uint32_t width, uint32_t height, uint32_t a = 0, uint32_t b = 0, uint32_t c = 0,
                  uint32_t d = 0);
  // The piece from millimetre values rounded to whole mm; false for a
  // negative or non-finite value or a kind outside 0 to 4.
  static bool make(int kind, double width, double height, double a, double b, double c, double d, tFlaechenStueck& out);

  std::vector<uint32_t> profilePositions;  // ascending, from the left edge
  CString name;
  uint32_t width = 0;
  uint32_t height = 0;
  uint32_t height1 = 0;
  uint32_t height2 = 0;
  uint32_t ridgeX = 0;
  uint32_t slopeWidth = 0;
  int32_t kind = 0;
  int32_t index = 0;

  // The cut positions: 0, the profile positions, the width.
  std::vector<uint32_t> cutPositions() const;
  // Height of the top edge at cut position i (h for kind 0 and for a piece
  // without profiles).
  uint32_t heightAt(size_t i) const;
  // Height of the outline's top edge at x.
  double topAt(double x) const;
  // Area of the outline in mm².
  double getArea() const;
};

// One part cut from a board.
struct BATHDBX_API tPlatte {
  int32_t surface = 0;
  int32_t column = 0;
  tRect boardRect;
  uint32_t width = 0, height = 0;
  tRect surfaceRect;
};

// One raw board with the parts placed on it.
struct BATHDBX_API tGrundPlatte {
  std::vector<tPlatte> parts;
};

class BATHDBX_API CMinPlattenVerschnitt {
 public:
  struct tRest {
    int32_t board = 0;
    tRect rect;
  };

  // Board size of the active line: Solvane 1300 x 600, Quillon 1000 x 1500.
  void init();
  // Empties the board list and fills it with the boards for all pieces.
  // False (list empty) for a piece of width or height 0, larger than
  // 1 km, of an unknown kind, or with profiles that are not strictly
  // ascending inside the piece.
  bool cut(const std::vector<tFlaechenStueck>& pieces, std::vector<tGrundPlatte>& boards);
  // Bounding rectangle of the part of the piece's outline inside rect.
  static tRect clipOutline(const tFlaechenStueck& piece, const tRect& rect);

  uint32_t boardWidth = 1000;
  uint32_t boardHeight = 1500;

 private:
  struct Work;
  void cutVertical(const tFlaechenStueck& piece, Work& work);
  void cutHorizontal(const tFlaechenStueck& piece, Work& work);
  void nest(Work& work);
};

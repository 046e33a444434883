// Blocks of pixels copied with a transparent colour or blended by alpha,
// gradient fills, and the image-list functions of the common controls.
#include <algorithm>
#include <cmath>

#include "afx/ui/pictures.h"
#include "ui/native.h"

namespace {

// Composes blocks of pixels onto device contexts. TransparentBlt and AlphaBlend let Scaled cut and
// stretch the source, then rewrite the top byte of each pixel as its opacity; GradientFill
// computes its pixels itself. These paths end in DrawPixelBlock, which mixes with the existing
// pixels through Mix where the context can read them and otherwise draws runs of sufficiently
// opaque pixels through the backend. The two functions at the end resolve handles and pass the
// call on to CImageList.
std::uint32_t Mix(std::uint32_t dst, std::uint32_t src, unsigned alpha) {
  auto ch = [&](int shift) {
    const unsigned d = (dst >> shift) & 0xFF, s = (src >> shift) & 0xFF;
    // Adding 127 rounds to nearest: 200 over 0 at alpha 127 is 25400 / 255, and gives 100 instead
    // of 99. Alpha 0 returns d and 255 returns s exactly.
    return ((s * alpha + d * (255 - alpha) + 127) / 255) << shift;
  };
  return 0xFF000000u | ch(16) | ch(8) | ch(0);
}

// The source block scaled to the destination's size (nearest pixel), and
// which of its pixels lie inside the source bitmap.
struct Block {
  // Row by row at the destination's size; 0 where the sample fell outside the source.
  std::vector<std::uint32_t> pixels;
  // 1 where a source pixel was read. Kept apart from the pixels because a source word may itself
  // be 0.
  std::vector<char> inside;
};
// Sizes of zero or less are refused, so there is no mirroring and no division by zero below.
bool Scaled(const std::vector<std::uint32_t>& src, int srcW, int srcH, int xSrc, int ySrc, int nSrcWidth,
            int nSrcHeight, int nDestWidth, int nDestHeight, Block& out) {
  if (nDestWidth <= 0 || nDestHeight <= 0 || nSrcWidth <= 0 || nSrcHeight <= 0) return false;
  out.pixels.assign(size_t(nDestWidth) * size_t(nDestHeight), 0u);
  out.inside.assign(out.pixels.size(), 0);
  for (int y = 0; y < nDestHeight; ++y) {
    // With ySrc 10 and 2 source rows over 4, the rows read are 10, 10, 11, 11.
    const int sy = ySrc + int((long long)y * nSrcHeight / nDestHeight);
    for (int x = 0; x < nDestWidth; ++x) {
      const int sx = xSrc + int((long long)x * nSrcWidth / nDestWidth);
      if (sx < 0 || sy < 0 || sx >= srcW || sy >= srcH) continue;
      const size_t i = size_t(y) * size_t(nDestWidth) + size_t(x);
      out.pixels[i] = src[size_t(sy) * size_t(srcW) + size_t(sx)];
      out.inside[i] = 1;
    }
  }
  return true;
}

}  // namespace

// Takes nWidth * nHeight words whose top byte is opacity and whose colours are not premultiplied.
void CDC::DrawPixelBlock(int x, int y, int nWidth, int nHeight, const std::uint32_t* pixels) {
  if ((!m_backend && !m_pixels) || !pixels || nWidth <= 0 || nHeight <= 0) return;
  if (m_pixels) {
    // Mixed with what the bitmap holds, inside it.
    const int x0 = std::max(0, x), y0 = std::max(0, y);
    // Clipping to the bitmap: x = -3 with nWidth 10 leaves columns 0 to 6, which read the block
    // from its column 3 on.
    const int x1 = std::min(m_pixelWidth, x + nWidth), y1 = std::min(m_pixelHeight, y + nHeight);
    if (x1 <= x0 || y1 <= y0) return;
    std::vector<std::uint32_t> block(size_t(x1 - x0) * size_t(y1 - y0));
    for (int row = y0; row < y1; ++row)
      for (int col = x0; col < x1; ++col) {
        const std::uint32_t s = pixels[size_t(row - y) * size_t(nWidth) + size_t(col - x)];
        const std::uint32_t d = (*m_pixels)[size_t(row) * size_t(m_pixelWidth) + size_t(col)];
        // The caller's block is indexed from x, y and the clipped one from x0, y0. Mix returns an
        // opaque word, so the result can be drawn as a plain copy.
        block[size_t(row - y0) * size_t(x1 - x0) + size_t(col - x0)] = Mix(d, s, s >> 24);
      }
    if (m_backend) {
      m_backend->DrawPixels(CRect(x0, y0, x1, y1), block.data(), x1 - x0, y1 - y0, CRect(0, 0, x1 - x0, y1 - y0));
    } else {
      for (int row = y0; row < y1; ++row)
        std::copy_n(block.data() + size_t(row - y0) * size_t(x1 - x0), x1 - x0,
                    m_pixels->data() + size_t(row) * size_t(m_pixelWidth) + size_t(x0));
    }
    return;
  }
  // No pixels to mix with: runs of pixels at least half opaque.
  for (int row = 0; row < nHeight; ++row) {
    int col = 0;
    while (col < nWidth) {
      // Opacity is a yes or no here: 127 is dropped and 128 is drawn in full.
      if ((pixels[size_t(row) * size_t(nWidth) + size_t(col)] >> 24) < 128) {
        ++col;
        continue;
      }
      int end = col;
      while (end < nWidth && (pixels[size_t(row) * size_t(nWidth) + size_t(end)] >> 24) >= 128) ++end;
      // The whole block is passed with its size, and the source rectangle picks the run, so
      // nothing is copied.
      m_backend->DrawPixels(CRect(x + col, y + row, x + end, y + row + 1), pixels, nWidth, nHeight,
                            CRect(col, row, end, row + 1));
      col = end;
    }
  }
}

BOOL CDC::TransparentBlt(int xDest, int yDest, int nDestWidth, int nDestHeight, CDC* pSrcDC, int xSrc, int ySrc,
                         int nSrcWidth, int nSrcHeight, UINT clrTransparent) {
  if (!pSrcDC) return FALSE;
  // A source without pixels counts as success with nothing drawn.
  if (!pSrcDC->m_pixels) return TRUE;
  Block block;
  if (!Scaled(*pSrcDC->m_pixels, pSrcDC->m_pixelWidth, pSrcDC->m_pixelHeight, xSrc, ySrc, nSrcWidth, nSrcHeight,
              nDestWidth, nDestHeight, block))
    return FALSE;
  // The key is put into the order of the pixel words, with red high, since COLORREF keeps red low.
  const std::uint32_t key = std::uint32_t(GetRValue(clrTransparent)) << 16 |
                            std::uint32_t(GetGValue(clrTransparent)) << 8 | std::uint32_t(GetBValue(clrTransparent));
  for (size_t i = 0; i < block.pixels.size(); ++i) {
    std::uint32_t& v = block.pixels[i];
    // The top byte turns into an opacity for DrawPixelBlock: 0 for the key colour and for samples
    // outside the source, 255 otherwise. The comparison leaves the source's top byte out.
    v = block.inside[i] && (v & 0xFFFFFFu) != key ? (v | 0xFF000000u) : 0u;
  }
  DrawPixelBlock(xDest, yDest, nDestWidth, nDestHeight, block.pixels.data());
  return TRUE;
}

BOOL CDC::AlphaBlend(int xDest, int yDest, int nDestWidth, int nDestHeight, CDC* pSrcDC, int xSrc, int ySrc,
                     int nSrcWidth, int nSrcHeight, BLENDFUNCTION blend) {
  if (!pSrcDC || blend.BlendOp != AC_SRC_OVER) return FALSE;
  if (!pSrcDC->m_pixels) return TRUE;
  Block block;
  if (!Scaled(*pSrcDC->m_pixels, pSrcDC->m_pixelWidth, pSrcDC->m_pixelHeight, xSrc, ySrc, nSrcWidth, nSrcHeight,
              nDestWidth, nDestHeight, block))
    return FALSE;
  const unsigned constant = blend.SourceConstantAlpha;
  const bool perPixel = (blend.AlphaFormat & AC_SRC_ALPHA) != 0;
  for (size_t i = 0; i < block.pixels.size(); ++i) {
    std::uint32_t& v = block.pixels[i];
    // Without AC_SRC_ALPHA the top byte of the source has no meaning as alpha, so pixels inside
    // count as opaque.
    const unsigned a = !block.inside[i] ? 0u : perPixel ? (v >> 24) : 255u;
    // Both opacities multiply: 128 with a constant of 128 gives 64.
    v = (v & 0xFFFFFFu) | std::uint32_t((a * constant + 127) / 255) << 24;
  }
  DrawPixelBlock(xDest, yDest, nDestWidth, nDestHeight, block.pixels.data());
  return TRUE;
}

// Elements are drawn in order, so an index out of range returns FALSE with the earlier elements
// already painted.
BOOL CDC::GradientFill(TRIVERTEX* pVertices, ULONG nVertices, void* pMesh, ULONG nMeshElements, DWORD dwMode) {
  if (!pVertices || !pMesh) return FALSE;
  // Weighs three vertex colours by w, which sums to 1. A COLOR16 carries its colour in the high
  // byte, so 0xFF00 counts as 255; the clamp takes up weights slightly below zero.
  auto colorAt = [](const TRIVERTEX* v[3], const double w[3]) {
    auto ch = [&](COLOR16 TRIVERTEX::*c) {
      double s = 0;
      for (int i = 0; i < 3; ++i) s += w[i] * (v[i]->*c >> 8);
      return std::uint32_t(std::clamp(std::lround(s), 0L, 255L));
    };
    return 0xFF000000u | ch(&TRIVERTEX::Red) << 16 | ch(&TRIVERTEX::Green) << 8 | ch(&TRIVERTEX::Blue);
  };
  for (ULONG m = 0; m < nMeshElements; ++m) {
    const TRIVERTEX* v[3];
    if (dwMode == GRADIENT_FILL_TRIANGLE) {
      const auto& t = static_cast<GRADIENT_TRIANGLE*>(pMesh)[m];
      if (t.Vertex1 >= nVertices || t.Vertex2 >= nVertices || t.Vertex3 >= nVertices) return FALSE;
      v[0] = &pVertices[t.Vertex1], v[1] = &pVertices[t.Vertex2], v[2] = &pVertices[t.Vertex3];
      // Twice the signed area of the triangle. Zero means that the points lie on a line; such a
      // triangle is skipped because det divides the weights below.
      const double det =
          double(v[1]->y - v[2]->y) * (v[0]->x - v[2]->x) + double(v[2]->x - v[1]->x) * (v[0]->y - v[2]->y);
      if (det == 0) continue;
      const LONG top = std::min({v[0]->y, v[1]->y, v[2]->y}), bottom = std::max({v[0]->y, v[1]->y, v[2]->y});
      const LONG left = std::min({v[0]->x, v[1]->x, v[2]->x}), right = std::max({v[0]->x, v[1]->x, v[2]->x});
      // The pixels at the triangle's points and inside it, the vertices'
      // own pixels included, each taking the colour at its corner.
      std::vector<std::uint32_t> row(size_t(right - left + 1));
      for (LONG y = top; y <= bottom; ++y) {
        // A word of 0 has opacity 0, so pixels outside the triangle keep the background.
        std::fill(row.begin(), row.end(), 0u);
        for (LONG x = left; x <= right; ++x) {
          double w[3];
          // Weights of the three vertices at (x, y): at a vertex its own weight is 1 and the
          // others are 0, and inside they lie between.
          w[0] = (double(v[1]->y - v[2]->y) * (x - v[2]->x) + double(v[2]->x - v[1]->x) * (y - v[2]->y)) / det;
          w[1] = (double(v[2]->y - v[0]->y) * (x - v[2]->x) + double(v[0]->x - v[2]->x) * (y - v[2]->y)) / det;
          w[2] = 1 - w[0] - w[1];
          // The small tolerance keeps pixels exactly on an edge that rounding puts just below
          // zero.
          if (w[0] < -1e-9 || w[1] < -1e-9 || w[2] < -1e-9) continue;
          row[size_t(x - left)] = colorAt(v, w);
        }
        DrawPixelBlock(left, y, int(right - left + 1), 1, row.data());
      }
    } else {
      const auto& r = static_cast<GRADIENT_RECT*>(pMesh)[m];
      if (r.UpperLeft >= nVertices || r.LowerRight >= nVertices) return FALSE;
      const TRIVERTEX& a = pVertices[r.UpperLeft];
      const TRIVERTEX& b = pVertices[r.LowerRight];
      const LONG left = std::min(a.x, b.x), right = std::max(a.x, b.x);
      const LONG top = std::min(a.y, b.y), bottom = std::max(a.y, b.y);
      // Unlike the triangle, the rectangle leaves out its right column and bottom row.
      if (right <= left || bottom <= top) continue;
      const bool vertical = dwMode == GRADIENT_FILL_RECT_V;
      std::vector<std::uint32_t> block(size_t(right - left) * size_t(bottom - top));
      for (LONG y = top; y < bottom; ++y)
        for (LONG x = left; x < right; ++x) {
          // One less than the size, so that the last pixel reaches colour b: 5 pixels get t = 0,
          // 0.25, 0.5, 0.75, 1. A single pixel has span 0 and takes colour a.
          const double span = vertical ? double(bottom - top - 1) : double(right - left - 1);
          const double t = span > 0 ? (vertical ? (y - top) : (x - left)) / span : 0;
          // colorAt expects three vertices; the third repeats b with weight 0.
          const TRIVERTEX* three[3] = {&a, &b, &b};
          const double w[3] = {1 - t, t, 0};
          block[size_t(y - top) * size_t(right - left) + size_t(x - left)] = colorAt(three, w);
        }
      DrawPixelBlock(left, top, int(right - left), int(bottom - top), block.data());
    }
  }
  return TRUE;
}

// ---- the image-list functions

int ImageList_AddMasked(HIMAGELIST himl, HBITMAP hbmImage, COLORREF crMask) {
  // An unknown handle of either kind gives -1, the same answer as a failed Add.
  CImageList* list = CImageList::FromHandle(himl);
  CBitmap* bitmap = CBitmap::FromHandle(hbmImage);
  return list && bitmap ? list->Add(bitmap, crMask) : -1;
}

BOOL ImageList_Draw(HIMAGELIST himl, int i, HDC hdcDst, int x, int y, UINT fStyle) {
  CImageList* list = CImageList::FromHandle(himl);
  CDC* dc = CDC::FromHandle(hdcDst);
  return list && dc ? list->Draw(dc, i, CPoint(x, y), fStyle) : FALSE;
}

// The sheet of a drawn riser scheme: the title block below the scheme at
// the right with the drawing texts and the logo, the frame around scheme and
// title block, the remarks box, the page division for printing, and the
// raster image definitions the logo uses.
#include <afx.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "KdUiLibrary.h"
#include "SgEditorSupport.h"
#include "VexaroKDUI/App.h"
#include "VexaroKDUI/ConnectTools.h"
#include "VexaroKDUI/KdUiModule.h"
#include "VexaroKDUI/SgDrawing.h"
#include "VexaroKDUI/SgFiler.h"
#include "arx/dbdict.h"
#include "arx/dbimage.h"
#include "arx/dbsymtb.h"
#include "base3d/framework/FrameworkHelpers.h"
#include "cadcommon/Blocks.h"
#include "cadcommon/Layers.h"
#include "cadcommon/VexaroVars.h"
#include "corebase/FilePath.h"
#include "corebase/Localizer.h"

using namespace SG;

// The host module is called through its virtual operations only.
#define KDUI_CALLS_NET_MODULE __attribute__((no_sanitize("vptr")))

namespace {

constexpr double kSheetMargin = 400.0;   // mm around scheme and title block
constexpr double kA3Width = 420.0;       // mm, the page unless the drawing sets one
constexpr double kA3Height = 297.0;      // mm
constexpr int kMaxRemarkLines = 8;       // lines of the remarks box
constexpr int kMaxRemarkChars = 165;     // a line's characters that fit 7000 u at the width factor 0.4
constexpr double kPageTolerance = 1e-9;  // page counts of sheets that are whole pages wide

// Whole pages of a width: a sheet exactly n pages wide is n pages.
double WholePages(double widths) { return std::ceil(widths - kPageTolerance); }

AcDbObjectId FormatLayer() { return FrameworkHelpers::GetLayerId(nullptr, L"@FORMAT", nullptr, true); }

AcDbObjectId AddSheetLine(const AcGePoint3d& a, const AcGePoint3d& b, const AcDbObjectId& layer) {
  return DrawLine(a, b, layer);
}

uint32_t BigEndian32(const unsigned char* p) { return uint32_t(p[0]) << 24 | p[1] << 16 | p[2] << 8 | p[3]; }
int32_t LittleEndian32(const unsigned char* p) {
  return int32_t(uint32_t(p[0]) | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24);
}

// Title block texts: never below 2 mm on paper, never narrower than 0.7,
// 1 mm clear of the cell's right edge.
constexpr double kMinTextPaper = 2.0;  // mm
constexpr double kMinWidthFactor = 0.7;
constexpr double kCellGapPaper = 1.0;  // mm
constexpr double kLineTolerance = 1e-6;

double TextWidth(const AcDbText* text) {
  AcDbExtents e;
  return text->getGeomExtents(e) == Acad::eOk ? e.maxPoint().x - e.minPoint().x : 0.0;
}

// The right edge of the cell the point stands in: the nearest vertical
// line of the block to its right that spans its height, else the block's
// right edge.
double CellRight(const std::vector<std::pair<AcGePoint3d, AcGePoint3d>>& lines, const AcGePoint3d& p, double y,
                 double fallback) {
  double right = fallback;
  for (const auto& [a, b] : lines) {
    if (std::fabs(a.x - b.x) > kLineTolerance) continue;
    const double lo = std::min(a.y, b.y), hi = std::max(a.y, b.y);
    if (a.x > p.x + kLineTolerance && lo <= y && y <= hi) right = std::min(right, a.x);
  }
  return right;
}

// Fits each attribute of the title block reference into its cell with the
// text model's widths: first a lower height (not under 2 mm on paper at the
// scale), then a narrower width factor, then the text cut with "...".
// Returns the tags of the texts cut.
CStringArray FitTitleBlockTexts(const AcDbObjectId& ref, double paperScale) {
  CStringArray cut;
  AcDbBlockReference* block = nullptr;
  if (acdbOpenObject(block, ref, AcDb::kForRead) != Acad::eOk || !block) return cut;
  const AcGeMatrix3d toWorld = block->blockTransform();
  const AcDbObjectId defId = block->blockTableRecord();
  const AcDbObjectIdArray attributes = block->attributeIds();
  block->close();
  std::vector<std::pair<AcGePoint3d, AcGePoint3d>> lines;
  AcDbExtents frame;
  AcDbBlockTableRecord* def = nullptr;
  if (acdbOpenObject(def, defId, AcDb::kForRead) == Acad::eOk && def) {
    for (const AcDbObjectId& id : def->entityIds()) {
      AcDbLine* line = nullptr;
      if (acdbOpenObject(line, id, AcDb::kForRead) != Acad::eOk || !line) continue;
      AcGePoint3d a = line->startPoint(), b = line->endPoint();
      line->close();
      a.transformBy(toWorld);
      b.transformBy(toWorld);
      lines.emplace_back(a, b);
      frame.addPoint(a);
      frame.addPoint(b);
    }
    def->close();
  }
  if (frame.isEmpty() || !(paperScale > 0.0)) return cut;
  const double minHeight = kMinTextPaper * paperScale, gap = kCellGapPaper * paperScale;
  for (const AcDbObjectId& id : attributes) {
    AcDbAttribute* a = nullptr;
    if (acdbOpenObject(a, id, AcDb::kForWrite) != Acad::eOk || !a) continue;
    std::wstring text = a->textString();
    const AcGePoint3d p = a->position();
    const double room = CellRight(lines, p, p.y + a->height() / 2, frame.maxPoint().x) - gap - p.x;
    if (a->height() < minHeight) a->setHeight(minHeight);
    double width = TextWidth(a);
    if (!text.empty() && room > 0.0 && width > room) {
      a->setHeight(std::max(minHeight, a->height() * room / width));
      width = TextWidth(a);
      if (width > room) {
        a->setWidthFactor(std::max(kMinWidthFactor, a->widthFactor() * room / width));
        width = TextWidth(a);
      }
      if (width > room) {
        // The model's width grows with the characters: start from the share
        // that fits, then take off until it does.
        size_t keep = size_t(double(text.size()) * room / width);
        keep = std::min(keep, text.size());
        for (;; --keep) {
          std::wstring shorter = text.substr(0, keep);
          while (!shorter.empty() && shorter.back() == L' ') shorter.pop_back();
          a->setTextString((shorter + L"...").c_str());
          if (TextWidth(a) <= room || keep == 0) break;
        }
        cut.Add(CString(a->tag().c_str()));
      }
    }
    a->close();
  }
  return cut;
}

}  // namespace

bool ReadPictureSize(const CString& file, int& width, int& height) {
  width = height = 0;
  FILE* f = std::fopen(AfxNativePath(file.GetString()).c_str(), "rb");
  if (!f) return false;
  unsigned char head[26] = {};
  const size_t n = std::fread(head, 1, sizeof head, f);
  std::fclose(f);
  static const unsigned char kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (n >= 24 && std::memcmp(head, kPng, 8) == 0 && std::memcmp(head + 12, "IHDR", 4) == 0) {
    width = int(BigEndian32(head + 16));
    height = int(BigEndian32(head + 20));
  } else if (n >= 26 && head[0] == 'B' && head[1] == 'M') {
    width = LittleEndian32(head + 18);
    height = std::abs(LittleEndian32(head + 22));  // negative for top-down rows
  } else {
    return false;
  }
  return width > 0 && height > 0 && width < (1 << 16) && height < (1 << 16);
}

void LoadRasterImageDef(AcDbObjectId& imageDef, const CString& file) {
  imageDef = AcDbObjectId();
  int w = 0, h = 0;
  AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  if (!db || !ReadPictureSize(file, w, h)) return;
  auto* def = new AcDbRasterImageDef;
  def->setSourceFileName(file.GetString());
  def->setSize(w, h);
  AcDbDictionary* nod = nullptr;
  if (db->getNamedObjectsDictionary(nod, AcDb::kForWrite) != Acad::eOk || !nod) {
    delete def;
    return;
  }
  AcDbObjectId dictId;
  AcDbDictionary* dict = nullptr;
  if (nod->getAt(L"ACAD_IMAGE_DICT", dictId) == Acad::eOk) {
    acdbOpenObject(dict, dictId, AcDb::kForWrite);
  } else {
    dict = new AcDbDictionary;
    if (nod->setAt(L"ACAD_IMAGE_DICT", dict, dictId) != Acad::eOk) {
      delete dict;
      dict = nullptr;
    }
  }
  nod->close();
  if (!dict) {
    delete def;
    return;
  }
  const CString key = CFilePath(file).GetShortFileName();
  if (dict->getAt(key.GetString(), imageDef) == Acad::eOk) {
    delete def;
  } else if (dict->setAt(key.GetString(), def, imageDef) == Acad::eOk) {
    def->close();
  } else {
    delete def;
    imageDef = AcDbObjectId();
  }
  dict->close();
}

void CSgDrawing::GetSchemePageSize(double& width, double& height) {
  width = kA3Width;
  height = kA3Height;
  if (VEXAROVARS* vars = KdUiVars()) {
    // Read with their defaults: a drawing without the setting prints on A3.
    width = vars->getDouble(L"SCHEMA_SEITENBREITE", VST_ANY, kA3Width);
    height = vars->getDouble(L"SCHEMA_SEITENHOEHE", VST_ANY, kA3Height);
  }
  if (!(width > 0.0) || !(height > 0.0) || !std::isfinite(width) || !std::isfinite(height)) width = height = 0.0;
}

// The sheet: the title block below the scheme at the right with its texts fitted to their cells,
// the logo, the remarks and legend of the smart edition, the frame and the page division.
KDUI_CALLS_NET_MODULE void CSgDrawing::DrawTitleBlock(const tSchemeDrawParams& params) {
  const double u = m_drawingUnit, m = kSheetMargin * u;
  const double scale = m_symbolScale.sy;
  // The page in drawing units at the symbol scale (its x-value holds u).
  double wp = 0.0, hp = 0.0;
  GetSchemePageSize(wp, hp);
  wp *= m_symbolScale.sx;
  hp *= m_symbolScale.sx;

  const AcDbObjectId titleDef = LoadLabelBlock(L"Schriftfeld_Handwerker", TRUE);
  AcDbExtents be;
  if (titleDef.isNull() || !GetBlockDefExtents(titleDef, be)) {
    Problem(kdui::Tr(L"Schriftfeld fehlt: kein Blatt gezeichnet."));
    return;
  }
  const double bw = (be.maxPoint().x - be.minPoint().x) * scale, bh = (be.maxPoint().y - be.minPoint().y) * scale;
  const AcDbExtents& se = m_extents.extents;
  if (se.isEmpty()) {
    Problem(kdui::Tr(L"Das Schema hat keine Ausdehnung: kein Blatt gezeichnet."));
    return;
  }
  const double W = se.maxPoint().x - se.minPoint().x, H = se.maxPoint().y - se.minPoint().y;
  double rh = bh + m, TW = std::max(W, bw) + 2 * m, TH = H + rh + m;

  const bool smart = m_pFiler->IsTessaplanSmart();
  CStringArray lines;
  CString remarks;
  double remarksWidth = 0.0, factor = 0.8;
  AcDbObjectId legend;
  if (smart) {
    double rw = bw;
    const auto found = m_drawingTexts.find(L"BEMERKUNGEN");
    if (found != m_drawingTexts.end()) {
      remarks = found->second;
      // What the box cannot show is cut with a report: eight lines, each
      // as long as fits the widest box at the smallest width factor.
      CString kept;
      int count = 0;
      bool cut = false;
      for (int start = 0; start <= remarks.GetLength() && count < kMaxRemarkLines; ++count) {
        int end = remarks.Find(L"\r\n", start);
        if (end < 0) end = remarks.GetLength();
        CString line = remarks.Mid(start, end - start);
        if (line.GetLength() > kMaxRemarkChars) {
          line = line.Left(kMaxRemarkChars);
          cut = true;
        }
        if (count) kept += L"\r\n";
        kept += line;
        start = end + 2;
        if (count + 1 == kMaxRemarkLines && start < remarks.GetLength()) cut = true;
      }
      if (cut) Problem(kdui::Tr(L"Bemerkungen gekürzt: sie passen nicht in das Bemerkungsfeld."));
      remarks = kept;
      double width = 0.0;
      if (FitRemarkText(remarks, lines, width, factor)) {
        remarksWidth = width;
        rw += width;
      }
    }
    legend = CreateLegendBlock();
    AcDbExtents le;
    if (!legend.isNull() && GetBlockDefExtents(legend, le)) {
      rw += (le.maxPoint().x - le.minPoint().x) * scale;
      rh = std::max(rh, (le.maxPoint().y - le.minPoint().y) * scale);
      TH = H + rh + m;
    }
    if (rw > TW) TW = rw;
  }
  const bool fit = params.Flag3 != 0, fill = params.Flag4 != 0;
  if (fit && wp > 0 && hp > 0) {
    const double r = hp < TH ? hp / TH : 1.0;
    TW = WholePages(TW * r / wp) * wp / r;
  }
  if (fill && hp > 0 && TH < hp) {
    rh += (hp - TH) / 2;
    TH = hp;
  }
  const AcDbObjectId layer = FormatLayer();
  const double x1 = se.maxPoint().x + m, y0 = se.minPoint().y - rh;
  const CString layerName = vxLayerUtil::getLayername(layer);
  m_titleBlockId = VexaroInsert(titleDef, layerName, AcGePoint3d(x1, y0, 0), 0.0, m_symbolScale, AcGeVector3d::kZAxis);
  const double x0 = x1 - TW, y1 = y0 + TH;
  AddSheetLine(AcGePoint3d(x1, y0, 0), AcGePoint3d(x0, y0, 0), layer);
  AddSheetLine(AcGePoint3d(x1, y0, 0), AcGePoint3d(x1, y1, 0), layer);
  AddSheetLine(AcGePoint3d(x1, y1, 0), AcGePoint3d(x0, y1, 0), layer);
  AddSheetLine(AcGePoint3d(x0, y0, 0), AcGePoint3d(x0, y1, 0), layer);
  m_extents.extents.addPoint(AcGePoint3d(x1, y0, 0));
  m_extents.extents.addPoint(AcGePoint3d(x0, y1, 0));

  // The logo in the box spanned by the title block's two points.
  AcGePoint3d lo, hi;
  COrNetModuleExports* host = CKdUiModule::GetImplPtr()->GetHostModule(m_pFiler->GetNetType());
  CString logo;
  if (host) host->getLogoFile(logo);
  if (!logo.IsEmpty() && GetTitleBlockFrame(lo, hi)) {
    AcDbObjectId def;
    LoadRasterImageDef(def, logo);
    AcDbRasterImageDef* image = nullptr;
    if (def.isNull() || acdbOpenObject(image, def, AcDb::kForRead) != Acad::eOk || !image) {
      Problem(kdui::Tr(L"Logo ist kein lesbares Bild: ") + logo);
    } else {
      const AcGePoint2d px = image->size();
      image->close();
      const double dx = (hi.x - lo.x) * 0.1, dy = (hi.y - lo.y) * 0.1;
      lo += AcGeVector3d(dx, dy, 0);
      hi -= AcGeVector3d(dx, dy, 0);
      const double boxW = hi.x - lo.x, boxH = hi.y - lo.y;
      const double s = std::min(boxW / px.x, boxH / px.y);
      AcGePoint3d origin = lo;
      if (boxW / px.x > boxH / px.y)
        origin.x += (boxW - px.x * s) / 2;  // the height limits the size
      else
        origin.y += (boxH - px.y * s) / 2;
      auto* raster = new AcDbRasterImage;
      raster->setImageDefId(def);
      raster->setImageSize(px.x, px.y);
      raster->setOrientation(origin, AcGeVector3d(px.x * s, 0, 0), AcGeVector3d(0, px.y * s, 0));
      raster->setLayer(layer);
      ObjektEinfuegen(raster);
    }
  }
  if (remarksWidth > 0) DrawRemarks(remarks, lines, remarksWidth, factor);
  if (!m_titleBlockId.isNull())
    for (const auto& [key, value] : m_drawingTexts) {
      CString text = value;
      text.Replace(L"\r\n", L" ");
      text.TrimRight();
      SetBlockAttribute(m_titleBlockId, key, text);
    }
  if (!m_titleBlockId.isNull()) {
    const CStringArray cut = FitTitleBlockTexts(m_titleBlockId, scale);
    for (INT_PTR i = 0; i < cut.GetSize(); ++i)
      Problem(kdui::Tr(L"Schriftfeld: Text gekürzt, er passt nicht in sein Feld: ") + cut[i]);
  }
  m_drawingTexts.clear();
  if (smart && !legend.isNull())
    VexaroInsert(legend, layerName, AcGePoint3d(x0, y0, 0), 0.0, m_symbolScale, AcGeVector3d::kZAxis);

  // Pages: dashed lines where the printer's pages meet.
  if (hp > 0 && wp > 0) {
    const double r = hp < TH ? hp / TH : 1.0;
    const double wc = wp / r;
    const int n = int(WholePages(r * TW / wp));
    if (n > 1) {
      const CString lin = CLocalizer::instance()->GetLocalizedFile(kdui::App().Get(9) + L"acadiso.lin", 1);
      AcDbObjectId dashed = vxLineTypeUtil::loadLinetype(L"ACAD_ISO02W100", lin.GetString());
      if (dashed.isNull()) dashed = vxLineTypeUtil::loadLinetype(L"ACAD_ISO02W100");
      for (int k = 1; k < n; ++k) {
        auto* line = new AcDbLine(AcGePoint3d(x0 + k * wc, y0, 0), AcGePoint3d(x0 + k * wc, y1, 0));
        line->setColorIndex(7);
        line->setLineWeight(AcDb::kLnWtByLayer);
        if (!dashed.isNull()) line->setLinetype(dashed);
        line->setLayer(layerName.GetString());
        const AcDbObjectId id = ObjektEinfuegen(line);
        if (id.isNull()) continue;
        tLineSeg seg;
        seg.Read(id);
        m_pageLines.push_back(seg);
      }
    }
    m_pFiler->Counter = std::max(n, 1);
  } else {
    m_pFiler->Counter = 1;
  }
}

BOOL CSgDrawing::DrawRemarks(const CString& /*text*/, const CStringArray& lines, double width, double widthFactor) {
  const double u = m_drawingUnit;
  AcDbExtents e;
  if (!GetBlockRefExtents(m_titleBlockId, e) || width < u) return FALSE;
  const double xr = e.minPoint().x - width, yt = e.maxPoint().y;
  const double x = xr + 80 * u, h = m_labelScale.sy;
  double y = yt - 65 * u;
  AcDbObjectId style;
  const AcDbObjectId project = FindBlockAttribute(m_titleBlockId, L"PROJEKT");
  AcDbAttribute* attribute = nullptr;
  if (!project.isNull() && acdbOpenObject(attribute, project, AcDb::kForRead) == Acad::eOk && attribute) {
    style = attribute->textStyle();
    attribute->close();
  }
  const AcDbObjectId layer = FormatLayer();
  for (const CString& line : lines) {
    y -= h;
    auto* text = new AcDbText(AcGePoint3d(x, y, 0), line.GetString(), style, h);
    text->setWidthFactor(widthFactor);
    text->setLayer(layer);
    ObjektEinfuegen(text);
    y -= 0.5 * h;
  }
  AddSheetLine(AcGePoint3d(xr, yt, 0), AcGePoint3d(e.minPoint().x, yt, 0), layer);
  AddSheetLine(AcGePoint3d(xr, yt, 0), AcGePoint3d(xr, e.minPoint().y, 0), layer);
  return TRUE;
}

// Aligned dimensions, written as DXF DIMENSION entities with a picture block
// ("*D<n>") of their lines, ticks and text, so that other programs show them.
#pragma once

#include <string>
#include <vector>

#include "arx/db.h"
#include "arx/dbents.h"
#include "arx/dxf.h"

// A DIMENSION of another kind read from a file is kept as read and written
// back unchanged; only aligned ones are modelled.
class AcDbAlignedDimension : public AcDbEntity {
 public:
  ARX_DECLARE_DBCLASS(AcDbAlignedDimension)
  AcDbAlignedDimension() = default;
  AcDbAlignedDimension(const AcGePoint3d& xLine1, const AcGePoint3d& xLine2, const AcGePoint3d& dimLine,
                       const wchar_t* text = L"");

  AcGePoint3d xLine1Point() const { return m_x1; }
  AcGePoint3d xLine2Point() const { return m_x2; }
  AcGePoint3d dimLinePoint() const { return m_dimLine; }
  Acad::ErrorStatus setXLine1Point(const AcGePoint3d& p);
  Acad::ErrorStatus setXLine2Point(const AcGePoint3d& p);
  Acad::ErrorStatus setDimLinePoint(const AcGePoint3d& p);
  // The distance of the two extension-line points.
  double measurement() const { return m_x1.distanceTo(m_x2); }
  std::wstring dimensionText() const { return m_text; }
  Acad::ErrorStatus setDimensionText(const wchar_t* text);
  AcGeVector3d normal() const { return m_normal; }
  Acad::ErrorStatus setNormal(const AcGeVector3d& n);
  // 1 at least, 2 exactly.
  int textLineSpacingStyle() const { return m_spacingStyle; }
  Acad::ErrorStatus setTextLineSpacingStyle(int style);
  double textLineSpacingFactor() const { return m_spacingFactor; }
  Acad::ErrorStatus setTextLineSpacingFactor(double factor);
  // Style overrides: arrow size, text height and overall scale.
  double dimasz() const { return m_asz; }
  double dimtxt() const { return m_txt; }
  double dimscale() const { return m_scale; }
  Acad::ErrorStatus setDimasz(double v);
  Acad::ErrorStatus setDimtxt(double v);
  Acad::ErrorStatus setDimscale(double v);
  // The picture block's name ("" until it is drawn).
  std::wstring dimBlockName() const { return m_block; }
  AcGePoint3d textPosition() const;

  // Draws the picture block anew and writes the overrides as the "ACAD"
  // extended data; the dimension must be in a database and open for write.
  Acad::ErrorStatus recomputeDimensionBlock();

  Acad::ErrorStatus getGeomExtents(AcDbExtents& ext) const override;
  Acad::ErrorStatus transformBy(const AcGeMatrix3d& m) override;
  void dxfOutFields(AcDbDxfFiler* filer) const override;
  bool dxfInGroup(AcDbDxfFiler* filer, const AcDbDxfGroup& group) override;
  Acad::ErrorStatus dxfInEnd(AcDbDxfFiler* filer) override;

 private:
  AcGePoint3d m_x1, m_x2, m_dimLine;
  std::wstring m_text;
  AcGeVector3d m_normal = AcGeVector3d::kZAxis;
  int m_spacingStyle = 1;
  double m_spacingFactor = 1.0;
  double m_asz = 2.5, m_txt = 2.5, m_scale = 1.0;
  std::wstring m_block;
  // As read: a dimension of another kind than aligned keeps its groups.
  struct ReadGroup {
    AcDbDxfGroup group;
    bool isPoint;
    AcGePoint3d point;
  };
  std::vector<ReadGroup> m_read;
  bool m_foreign = false;
};

// The drawing's dimension defaults: $DIMTXT and $DIMASZ of the header, 2.5
// each when missing or not positive.
double acdbDimensionTextHeight(const AcDbDatabase* db);
double acdbDimensionArrowSize(const AcDbDatabase* db);

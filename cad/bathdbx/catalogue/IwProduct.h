// The wall product of the catalogue kind "BADPLANUNG": the base product's
// data plus mounting data, fixing range, wall geometry and weight, read
// from the product's node or from the catalogue's extension-data file
// ("Mmd\ExtData.prd" for "Harnek Solvane", ".prdx" for the others).
#pragma once

#include <array>
#include <cstdint>

#include "coreext/CatalogManager.h"
#include "interface/IfIwandRecords.h"

class BATHDBX_API CIwProduct : public vxCatalogProduct {
  DECLARE_DYNCREATE(CIwProduct)

 public:
  enum Flags : uint32_t { FLAG_INVISIBLE = 0x8, FLAG_ANG_USER = 0x100, FLAG_BARRIEREFREI = 0x200 };
  enum MountingPlace : int32_t { INBODEN = 0, AUFBODEN = 1, INWAND = 2, ANWAND = 3, INDECKE = 4, UNTERDECKE = 5 };
  // The mounting height that stands for the reference height ("RH").
  static constexpr double kReferenceHeight = -1.0;

  CIwProduct() = default;
  ~CIwProduct() override = default;

  bool setFromNode(CNode* node, const CString& catalogPath) override;
  bool setFromFile(const wchar_t* path) override;
  CString getBmpPathName() override;
  CString getKtext() override;
  CString getLtext() override;

  bool isFixingHeightAllowed(double height) const;
  // True when the mounting height is the reference height ("RH").
  bool mountsAtReferenceHeight() const { return m_mountingHeight == kReferenceHeight; }
  // The mounting height for a variant's reference height: that height
  // itself for "RH", else the product's height.
  double mountingHeightAt(double referenceHeight) const {
    return mountsAtReferenceHeight() ? referenceHeight : m_mountingHeight;
  }
  // The text before the first '|', or the whole text.
  static CString articleBase(const CString& text);

  uint32_t m_flags = 0;
  double m_weight = 0;
  double m_mountingHeight = 0;
  double m_fixingMin = 0, m_fixingMax = 0;
  std::array<double, 4> m_geometry{};
  double m_geometry6 = 0;
  std::array<double, 4> m_geometryExtra{};
  int32_t m_mountingPlace = 0;
  int32_t m_heightNotFromRawFloor = 0;
  double m_geometry5 = 0;
  CString m_dataFile;
  CString m_fixingDrawing;

 private:
  void readData(const CNode* source);
  template <class F>
  CString withArticleBase(F base);
};

// The wall product of an article in a catalogue; null when there is none or
// the product is of another class.
BATHDBX_API CIwProduct* findIwProduct(const wchar_t* catalog, const wchar_t* article);

// Forgets the extension data read so far (the plug-in's end).
BATHDBX_API void releaseIwProductData();

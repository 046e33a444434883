// The pipe of a heating or cooling network: one drawn line or polyline with its pipe system, its
// dimension entry, drawn or fixed length and height difference, insulation and articles.
#pragma once

#include <cstddef>
#include <cstdint>

#include <PipeTab/DimTab.h>

#include "heatnet/HzPipeMaterialAccess.h"
#include "netmodel/HzBauteilFrame.h"

class DimTabClass;
class IsoSelection;
class IsoBaseObject;
class IsoDim;

// The values of a pipe's old binary record ("Vexaro").
struct HzRohrLegacyValues {
  float fixedLength = 0.0f;
  float fixedHeightDifference = 0.0f;
  int16_t daemmungCode = 0;
  int16_t heightDifferenceMode = 0;
  int16_t lengthMode = 0;
  char daemmungName[9] = {};
};
// Reads the record's bytes: 70 or 26 bytes carry the 26-byte layout with the insulation name, any
// other size the 18-byte layout without it. Bytes the record lacks read as 0.
HzRohrLegacyValues ParseHzRohrLegacyRecord(const unsigned char* bytes, size_t size);
// The stored section results in an old record of `size` bytes: from byte 26 (44 bytes) of a
// 70-byte record, from byte 18 of a 58-byte record (40 bytes), else from byte 18 (32 bytes); what
// the record lacks reads as 0. Six reals, a seventh from bytes 28-31, three shorts from bytes 32,
// 40 and 42 of the results.
void ParseHzRohrLegacyResults(const unsigned char* bytes, size_t size, HzSectionValues& values);
// The bars of a pipe run for its couplings: round(length / bar length), 0 for a run shorter than
// one bar or without a bar length.
int CountHzCouplingBars(double length, double barLength);
// The article key of a neutral insulation: "ISO#USR" with the thickness (mm) and the conductivity
// × 1000, four digits each.
CString MakeHzNeutralIsoKey(int thickness, double lambda);
// The axis of drawn height differences, the configuration's drawing type (VX3D_ZEICHNUNGSTYP, 1
// without a configuration): types 1, 3 and 4 take Y, the others Z. The setter changes the
// configuration's value (nothing without a configuration).
int GetHzHeightAxisMode();
void SetHzHeightAxisMode(int mode);

class HzRohr : public HzBauteilFrame, public HzPipeMaterialAccess {
 public:
  // A length's or height difference's mode as the records store it: taken from the drawing, or
  // given by hand (fixed).
  enum : int16_t { kModeDrawn = 0, kModeFixed = 2 };

  explicit HzRohr(const CString& id);
  ~HzRohr() override = default;
  static vxNetBauteil* create(const CString& id);

  bool isRohr() const override { return true; }
  // A virtual child without a pipe system of its own takes its drawn pipe's when it joins a
  // section.
  void setTeilstrecke(vxNetTeilstrecke* section) override;
  void setDefaults() override;
  // Kind 2: fixed length and height difference, insulation code, both modes and a text (the old
  // insulation name, 8 characters at most); kind 9: material entry and pipe-system index.
  bool writeBauteilXData(vxDbXDataFiler& filer) override;
  bool readXData(vxDbXDataFiler& filer) override;
  bool readLegacyXData() override;
  // The stored results of an old drawing for the pipe's section; false without them.
  bool readLegacyResults(HzSectionValues& values) const;
  // "VX_HT_LEG_LENGTH" and "VX_HT_LEG_HEIGHT": finite values above 1e-10 in magnitude are taken.
  bool readParameterValues() override;
  CString getDisplayName() const override;
  CString getDataSetName() const override;
  vxBasePoint3d getMidPoint() const override;
  int getPolylinePoints(vxBasePoint3dArray& points) const override;
  CString getLabelElementKey() const override { return CString(); }
  // In a section the section answers the label values; else the base.
  bool fillLabelAttribute(vxAttribute& attribute) override;
  bool isPolyline() const override { return !m_isStraight; }
  void setPolyline(bool polyline) override { m_isStraight = !polyline; }
  bool setTecData(vxNetTecData* tecData) override;
  // The pipe dialog; OK takes length and height difference with their modes.
  INT_PTR showPropertiesDialog(CWnd* parent) override;
  void prepareCalculation(vxNetTeilstrecke* section) override;
  SDim* getConnectionDimension(vxNetBauteil*) override { return &m_dimension; }
  int16_t fitDimension() override;
  int16_t increaseDimension() override;
  int16_t decreaseDimension() override;
  int16_t assignDimension() override;
  bool addBillOfMaterials(StListeClass& list) override;
  int32_t getDimensionText(CString& text) const override;
  int32_t getDimensionName(CString& text) const override;
  int queryValue(int key, void* buffer, int flag) override;
  double getLength() const override;
  void setFixedLength(double length) override;
  bool hasFixedLength() const override { return m_lengthMode == kModeFixed; }
  double calculateDrawnLength() override;
  double getHeightDifference() const override;
  void setHeightDifference(double difference) override;
  bool isHeightDifferenceGiven() const override { return m_heightDifferenceMode == kModeFixed; }
  double calculateHeightDifference() override;

  // Pipe system: the drawing's system at the index, the material entry's, else the settings'
  // default rigid or flexible system.
  DimTabClass* findRohrsystem() const;
  void updateRohrsystem();
  // Takes the table (or none) as the pipe system and assigns the dimension.
  void useRohrsystem(DimTabClass* table);
  DimTabClass* getRohrsystemTable() const { return m_rohrsystem; }
  CString getRohrsystemName() const;
  CString getTranslatedRohrsystemName() const;

  // Insulation: λ (W/(m K)) and the inner, outer and insulated diameters (m).
  bool getDaemmungGeometrie(double& lambda, double& innerDiameter, double& outerDiameter,
                            double& insulatedDiameter) const;
  double getDaemmungLambda() const;
  double getDaemmungDicke() const;  // m
  CString getDaemmungDickeText() const;
  bool getDaemmungText(CString& text, bool brief, bool compact) const;
  bool hasOwnDaemmung() const { return m_dimension.fFurther1 > 0.0f && m_dimension.fFurther2 > 0.0f; }
  const IsoSelection* getIsoSelection() const;
  // The operating range of the pipe's article (K); 0 when not given.
  double getMinTemperature() const;
  double getMaxTemperature() const;

  float fixedLength = 0.0f;
  float fixedHeightDifference = 0.0f;
  int16_t legacyDaemmungCode = 0;
  int16_t heightDifferenceMode() const { return m_heightDifferenceMode; }
  int16_t lengthMode() const { return m_lengthMode; }
  CString daemmungName;
  int32_t materialEintragId = -1;
  int32_t rohrsystemIndex = -1;
  // The material-entry dialog's access; the pipe system follows with the next technical data.
  int32_t getMaterialEintragId() const override { return materialEintragId; }
  void setMaterialEintragId(int32_t id) override { materialEintragId = id; }
  void setRohrsystemIndex(int32_t index) override { rohrsystemIndex = index; }
  float rauheit = 0.0f;

 private:
  // A virtual child at an apartment station or a sub-network inlet: no length of its own.
  bool isLinkedVirtualChild() const;
  void resolveLegacyDaemmung();
  void convertLegacyDaemmungCode();
  // The insulation thickness (mm) and λ of a neutral choice or a catalogue dimension; false
  // without.
  bool choiceValues(double& thicknessMm, double& lambda) const;
  const IsoDim* catalogueDim() const;
  double getMinMaxTemperature(int column) const;
  // A maker's insulation: a text line, then the dimension's article from the maker's catalogue by
  // the insulation quantity (by length or area) and unit; the settings' catalogue again after.
  void addMakerDaemmungLines(StListeClass& list, const CString& maker, const IsoBaseObject& series, const IsoDim& dim,
                             double length, const CString& dnText, int dn) const;

  SDim m_dimension;
  DimTabClass* m_rohrsystem = nullptr;  // owned by the pipe tables
  bool m_isStraight = true;
  int16_t m_heightDifferenceMode = kModeDrawn;
  int16_t m_lengthMode = kModeDrawn;
};
static_assert(HzRohr::kModeDrawn == 0 && HzRohr::kModeFixed == 2, "the pipe records keep these modes");

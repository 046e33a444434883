// The drainage pipe: a straight or polyline pipe element with its drawn or fixed length and height
// difference, its pipe system's dimension table and entry, its insulation key, its records and
// the old binary record of earlier drawings.
#pragma once

#include <PipeTab/DimTab.h>

#include <cstdint>

#include <matdb/ArtikelSet.h>

#include "netmodel/vxNetBauteil.h"

#include <netframework/IsoCatalog.h>

class DimTabClass;
class StListeClass;
struct AwSectionSettings;

class AwRohr : public vxNetBauteil {
 public:
  // A length's or height difference's mode as the records store it: taken from the drawing, or
  // given by hand (fixed).
  enum : int16_t { kModeDrawn = 0, kModeFixed = 2 };

  // The height difference that is no fixed value (either float limit).
  static constexpr double kNoHeight = -3.4028235e38;

  explicit AwRohr(const CString& id);
  ~AwRohr() override;

  bool readXData(vxDbXDataFiler& filer) override;
  bool writeBauteilXData(vxDbXDataFiler& filer) override;
  bool readParameterValues() override { return false; }
  CString getInfoText() const override { return getDisplayName(); }
  CString getDisplayName() const override;
  CString getDataSetName() const override;
  int getPolylinePoints(vxBasePoint3dArray& points) const override;
  CString getLabelElementKey() const override { return CString(); }
  // The pipe's label values are its section's.
  bool fillLabelAttribute(vxAttribute& attribute) override;
  bool isPolyline() const override { return m_rigid == 0; }
  // A flexible pipe is reported and treated as rigid by the calculation.
  void setPolyline(bool flexible) override;
  bool setTecData(vxNetTecData* tecData) override;
  void setDefaults() override;
  INT_PTR showPropertiesDialog(CWnd* parent) override;
  bool readLegacyXData() override;
  void prepareCalculation() override;
  SDim* getConnectionDimension(vxNetBauteil*) override { return &m_dim; }
  int16_t fitDimension() override { return setDimension(0); }
  int16_t setDimension(int16_t dn) override;
  int16_t assignDimension() override;
  bool getMaterialArticles(vxArticleArray& articles, vxArticleArray& connectionArticles) override;
  // The pipe lines (pieces or length), its sockets, accessories, insulation and the joint at its
  // first end.
  bool determineMaterial() override;
  int32_t getDimensionText(CString& text) const override;
  int32_t getDimensionName(CString& text) const override;
  // Key 15 sets the insulation key from the text at `buffer`, key 16 copies it into the
  // CString at `buffer`; 1 for these, 0 for any other key.
  int queryValue(int key, void* buffer, int flag) override;
  double getLength() const override;
  void setFixedLength(double length) override;
  bool hasFixedLength() const override { return m_lengthMode == kModeFixed; }
  double calculateDrawnLength() override;
  double getHeightDifference() const override;
  void setHeightDifference(double difference) override;
  bool isHeightDifferenceGiven() const override { return m_heightMode == kModeFixed; }
  double calculateDrawnHeightDifference() override;
  // The pipe-system record of the dimension table's catalogue (may be null).
  CRodeVuzeSystem* getRohrsystem() const override { return m_materialTable; }

  // Takes the table of the pipe-system index (or the settings' default system) and assigns the
  // dimension.
  void resolveRohrsystem();
  // The pipe system "DIN1986" of the catalogue of the dimension table.
  void assignRodeVuzeSystem();
  DimTabClass* getDimTab() const { return m_dimTab; }
  CString getRohrsystemName() const;
  CString getRohrsystemKey() const;
  MATHANDLE getArtikel() const { return m_dim.hRow; }
  const SDim& getDim() const { return m_dim; }
  // The value in the column of the pipe's row of the material table "RohrListe"; 0 when the
  // table or the row cannot be read.
  double getMaterialTableValue(int column) const;
  CString getDaemmungKey() const { return m_daemmungKey; }
  void setDaemmungKey(const CString& key) { m_daemmungKey = key; }
  int32_t getRohrsystemIndex() const { return m_rohrsystemIndex; }
  void setRohrsystemIndex(int32_t index) { m_rohrsystemIndex = index; }
  bool isRigid() const { return m_rigid != 0; }
  // The old values of the pipe's section carried by the old binary record after the pipe part;
  // true when the record held a section part (the other fields of `out` are 0 then).
  bool readLegacySectionRecord(AwSectionSettings& out) const;
  // The pre-insulated pipe: its dimension entry has an insulation thickness and conductivity.
  bool hasEntryDaemmung() const { return m_dim.fFurther1 > 0.0f && m_dim.fFurther2 > 0.0f; }
  // The module's insulation assignment of the pipe's key; null when none.
  const IsoSelection* findDaemmungEntry() const;
  // The catalogue's dimension series of a catalogue assignment (null for a neutral one), and the
  // path manufacturer, product group, product, series; false when the series is not found.
  IsoBaseObject* findIsoNode() const;
  bool findIsoPath(IsoBaseObject* path[4]) const;
  // Conductivity W/(m K) and thickness m: the entry's own for a pre-insulated pipe, a neutral
  // assignment's, else the catalogue dimension's for the insulation diameter; 0 without.
  double getWaermeleitfaehigkeit() const;
  double getDaemmdicke() const;
  // "%g mm" of the thickness; empty without one.
  CString getDaemmdickeText() const;
  // The text of the assignment (the short form without the dimension line); false for a
  // pre-insulated pipe or one without key.
  bool getDaemmungText(CString& text, bool shortForm) const;
  // The insulation's lines for the pipe length: the catalogue article (and its tender text) by
  // its quantity, else one line of the length with the assignment's text.
  void addDaemmungToStueckliste(StListeClass* list, double length) const;
  // The pipe's own articles: emptied when its technical data are set; the material determination
  // lists them, with their accessories and clamps, among the connection articles.
  CArtikelSet& getArtikelSet() { return m_artikelSet; }

 private:
  float m_fixedLength = 0.0f;
  int16_t m_lengthMode = kModeDrawn;
  float m_fixedHeight = 0.0f;
  int16_t m_heightMode = kModeDrawn;
  CString m_daemmungKey;
  uint8_t m_rigid = 1;
  SDim m_dim;
  int32_t m_reservedIndex = -1;
  int32_t m_rohrsystemIndex = -1;
  DimTabClass* m_dimTab = nullptr;  // not owned
  CArtikelSet m_artikelSet;
};
static_assert(AwRohr::kModeDrawn == 0 && AwRohr::kModeFixed == 2, "the pipe records keep these modes");

// The module's insulation assignments: key, application, manufacturer, product group, product,
// series; the ignore-series flag marks a neutral assignment with its own thickness (mm) and
// conductivity.
IsoSelectionList& GetAwDaemmungen();

// The component factory's maker of type code 1.
vxNetBauteil* CreateAwRohr(const CString& id);

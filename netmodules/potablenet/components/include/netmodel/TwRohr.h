// The drinking-water pipe: its table entry, length, insulation and ambient temperature, and its
// velocity, friction loss and heat loss for the sizing and the circulation calculation.
#pragma once

#include <cstdint>
#include <memory>

#include <PipeTab/DimTab.h>
#include <netframework/IsoCatalog.h>

#include "netmodel/TwBauteile.h"
#include "potablenet/WaterProperties.h"

class DimTabClass;

class TwRohr : public TwBauteilFrame {
 public:
  // Length modes.
  enum : int16_t { kLaengeGlobal = 0, kLaengeZeichnung = 1, kLaengeFest = 2 };
  // Insulation modes: the pipe's own choice, or the default of its material entry or the settings.
  enum : int32_t { kDaemmungEigene = 0, kDaemmungStandard = 1 };
  // A choice of the insulation in effect.
  enum class DaemmAuswahl { Keine, Eigene, Material, Standard };

  explicit TwRohr(const CString& id, int32_t typeCode = BT_ROHR);
  ~TwRohr() override;
  static vxNetBauteil* create(const CString& id);

  // Slots.
  int32_t calculate() override;
  // The velocity (m/s) and friction loss (Pa) the pipe would have at the DN, as assigning the DN
  // (not fixed, without inliner) and calculating give them; the pipe stays as it is. False, with
  // nothing found, for a pipe with circulation results or without an offered size from the DN on.
  bool frictionAtDn(int32_t dn, float& velocity, float& frictionLoss);
  // What frictionAtDn reads of the pipe besides the DN: its flow, water temperature, length and
  // the friction law. No DN changes them: the trials of one sizing read them once.
  struct FrictionInputs {
    double flow = 0.0;
    double temperatureK = 0.0;
    double length = 0.0;
    int method = 0;
  };
  FrictionInputs frictionInputs() const;
  // frictionAtDn with the inputs read before.
  bool frictionAtDn(int32_t dn, const FrictionInputs& inputs, float& velocity, float& frictionLoss);
  bool readXData(vxDbXDataFiler& filer) override;
  bool writeBauteilXData(vxDbXDataFiler& filer) override;
  CString getDisplayName() const override;
  CString getDataSetName() const override;
  vxBasePoint3d getMidPoint() const override;
  int getPolylinePoints(vxBasePoint3dArray& points) const override;
  bool fillLabelAttribute(vxAttribute& attribute) override;
  CString getLabelElementKey() const override { return CString(); }
  bool isPolyline() const override { return !m_linie; }
  void setPolyline(bool polyline) override;
  bool setTecData(vxNetTecData* tecData) override;
  void setDefaults() override;
  INT_PTR showPropertiesDialog(CWnd* parent) override;
  bool readLegacyXData() override;
  // The pipe's own table entry (the same for both ends); an empty entry without table.
  SDim* getConnectionDimension(vxNetBauteil* neighbour) override;
  int16_t fitDimension() override;
  int16_t increaseDimension() override;
  int16_t decreaseDimension() override;
  int16_t assignDimension() override;
  int32_t getDimensionText(CString& text) const override;
  int32_t getDimensionName(CString& text) const override;
  bool addBillOfMaterials(StListeClass& list, StListeClass* materialList, double quantity) override;
  // The first line addBillOfMaterials adds to an empty list (the pre-text's where the pipe has
  // one): its article number, dimension text, quantity and unit. False where that is not the pipe
  // line or its pre-text (no length, or a pipe line of no quantity: the insulation's may come
  // first), so the whole bill tells. Reads
  // the pipe line alone, without couplings, set rows or insulation; `displayName` is the pipe's
  // getDisplayName().
  struct BillLineFields {
    CString articleKey;
    CString dimensionText;
    float quantity = 0.0f;
    CString unit;
  };
  bool firstBillLine(BillLineFields& fields, const CString& displayName);
  int queryValue(int key, void* value, int extra) override;
  double getLength() const override;
  void setFixedLength(double length) override;
  bool hasFixedLength() const override { return m_laengenModus == kLaengeFest; }
  double calculateDrawnLength() override;
  void calculatePressureLoss() override;
  CZirkErgebnis* calculateHeatLoss() override;

  // Table and material.
  DimTabClass* findDimTab();
  DimTabClass* getDimTab() const { return m_dimTab; }
  // The untranslated name of the table; empty without one.
  CString getDimTabName() const;
  // The table's name translated; empty without table.
  CString getRohrsystemName() const;
  // The same made once for pipes of one table after another: this thread's last answer while the
  // pipe tables, the table and its name stay (the text stays up to the thread's next call).
  const CString& getRohrsystemNameInRun() const;
  CString getTabellenKuerzel() const;
  // Finds the table, takes its roughness and material system; returns assignDimension's result.
  int16_t applyLeitungsMaterial();
  const SDim& getTabellenEintrag() const { return m_dim; }
  int32_t getMaterialEintragId() const { return m_materialEintragId; }
  void setMaterialEintragId(int32_t id) { m_materialEintragId = id; }
  int32_t getRohrsystemIndex() const { return m_rohrsystemIndex; }
  void setRohrsystemIndex(int32_t index) { m_rohrsystemIndex = index; }
  // The Hazen-Williams coefficient; 0 unless that method is set and the pipe has a table.
  double getHazenWilliamsC();
  double getWandLambda() const { return m_wandLambda; }

  // Water temperature (K) of the pipe's medium.
  double getWassertemperatur() const;

  // Length.
  // Asks the memory ahead for the length figures and the pipe table calculate() reads.
  void prefetchGradients() const {
    __builtin_prefetch(&m_laengenModus);
    __builtin_prefetch(&m_distanceScope);
    __builtin_prefetch(&m_dimTab);
  }
  int16_t getLaengenModus() const { return m_laengenModus; }
  void setLaengenModus(int16_t mode) { m_laengenModus = mode; }
  float getFesteLaenge() const { return m_festeLaenge; }

  // Ambient temperature (°C; below -50.15 not set).
  float getUmgebungstemperatur() const { return m_umgebungstemperatur; }
  void setUmgebungstemperatur(float celsius) { m_umgebungstemperatur = celsius; }

  // Insulation.
  bool setDaemmung(const CString& text);
  CString getDaemmungsString() const;
  bool setDaemmungsBeschreibung(const CString& text);
  // The choice in effect and where it comes from (null for none).
  const IsoSelection* getDaemmungsauswahl(DaemmAuswahl* source = nullptr) const;
  bool hasTabellenDaemmung() const;
  // Thickness (m) and conductivity (W/(m K)); cached, recomputed when asked.
  double getDaemmdicke(bool recompute);
  double getWaermeleitfaehigkeit(bool recompute);
  // The thickness as percent of the required thickness, scaled by 0.035 / lambda.
  int32_t getDaemmProzent();
  // Standing water: the temperature (K) after the standstill time and the time (s, −1 never) until
  // the target temperature, as the last standstill calculation left them.
  double getStillstandTemperatur() const { return m_stillstandTemperatur; }
  void setStillstandTemperatur(double kelvin) { m_stillstandTemperatur = kelvin; }
  double getStillstandZeit() const { return m_stillstandZeit; }
  void setStillstandZeit(double seconds) { m_stillstandZeit = seconds; }
  bool getDaemmungText(CString& text, bool compact, bool brief);
  bool convertLegacyDaemmung();
  int32_t getDaemmungsModus() const { return m_daemmModus; }
  // The pipe's own choice; made on the first write, read as the empty choice until then.
  const IsoSelection& getDaemmungsEigene() const;
  IsoSelection& getDaemmungsEigene() { return ownIso(); }
  CString getAlteDaemmung() const { return m_alteDaemmung; }

  // Reads the pipe's old location block (the stored bytes) into a 41-byte record: from a block of
  // at least 65 bytes the 40 at 24 and the byte at 64, from one of 57 bytes the 40 at 16 and the
  // byte at 56, else the bytes from 24 on as far as the block goes; the rest stays zero. Returns
  // the count of bytes taken.
  static size_t readLegacyLocationBlock(const unsigned char* block, size_t size, unsigned char record[41]);

  // Takes over the pipe data of another pipe (a virtual piece of it): table and table entry,
  // material entry and pipe-system index, insulation, length mode, fixed length and ambient
  // temperature.
  void copyPipeData(const TwRohr& from);

 private:
  // The drawn length of the polyline in drawing units: along its arcs as the CAD bridge measures
  // them, else along its vertices; a report names a polyline whose length is not plausible.
  double readPolylineLength();

  IsoSelection& ownIso();
  // The bill's pipe line and its pre-text (empty without one); with `materialList` the couplings
  // and the material set's further rows go there; `displayName` the pipe's getDisplayName() where
  // the caller has it. False where the pipe has no length.
  struct PipeBillLine {
    double total = 0.0;  // m, all pieces
    float quantity = 0.0f;
    int dn = 0;
    bool describe = true;  // the description made (the bill's text of the line)
    CString unit, dataSetNumber, description, dimensionText, articleKey, preText;
  };
  bool pipeBillLine(PipeBillLine& line, StListeClass* materialList, const CString* displayName);
  // Takes a table entry (DN, diameters in m, roughness from the table).
  void takeEntry(const SDim& entry);
  // The empty entry of a pipe without table.
  void clearEntry();
  int searchTable(int dn, int direction, SDim& out) const;
  static SDim& searchEntry();
  // Inliner pipes allowed and the pipe has an inliner: its DN stays within the settings' range.
  bool inlinerRangeApplies() const;
  double pressureGradient(double velocity, double temperatureK);
  // The gradient (Pa/m) of the pipe at the dimension.
  double pressureGradientAt(const CRohrDimension& dimension, double velocity, double temperatureK);
  // Velocity and friction loss of the pipe at the dimension.
  void frictionAt(const CRohrDimension& dimension, float& velocity, float& frictionLoss);
  void frictionAt(const CRohrDimension& dimension, const FrictionInputs& inputs, float& velocity, float& frictionLoss);
  // The gradient (Pa/m) at the dimension by the friction law given.
  double pressureGradientAt(const CRohrDimension& dimension, double velocity, double temperatureK, int method);
  // The same with the dimension's flow area found before.
  double gradientAt(const CRohrDimension& dimension, double area, double velocity, double temperatureK, int method);

  std::unique_ptr<IsoSelection> m_ownIso;  // own insulation choice; null while never written
  int32_t m_daemmModus = kDaemmungStandard;
  float m_festeLaenge = 0.0f;
  int32_t m_altWert32 = 0;
  int16_t m_laengenModus = kLaengeGlobal;
  float m_umgebungstemperatur = 10.0f;
  int16_t m_altWert16 = 0;
  CString m_alteDaemmung;
  bool m_linie = true;
  SDim m_dim;
  DimTabClass* m_dimTab = nullptr;  // not owned
  int32_t m_materialEintragId = -1;
  int32_t m_rohrsystemIndex = -1;
  double m_daemmdicke = 0.0;
  mutable double m_umgebungKelvin = 0.0;
  double m_wandLambda = 0.0;
  double m_daemmLambda = 0.0;
  double m_polylineLength = -1.0;     // drawing units along the polyline; below 0 not yet read
  double m_connectionDistance = 0.0;  // drawing units between the connections, read in m_distanceScope
  uint32_t m_distanceScope = 0;       // the FixedGeometryScope of m_connectionDistance; 0 none
  PressureGradientMemo m_gradients;
  double m_stillstandTemperatur = 0.0;
  double m_stillstandZeit = -1.0;
  friend double GetUmgebungstemperaturKelvin(const TwRohr& pipe);
};
static_assert(TwRohr::kLaengeGlobal == 0 && TwRohr::kLaengeZeichnung == 1 && TwRohr::kLaengeFest == 2,
              "the pipe records keep these modes");

// Ambient temperature (K) of a component with an own ambient temperature (°C): below 223 K the
// settings' global value by medium; plus the settings' "TW_ZIRK_DELTA_T".
double GetUmgebungstemperaturKelvin(const TwRohr& pipe);
double GetUmgebungstemperaturKelvin(double ownCelsius, uint16_t medium);

// The medium suffix of a pipe line's article number when pipes are listed by medium.
CString GetRohrMediumSuffix(uint16_t medium);

// The module settings of the drinking-water calculation: one object, kept in
// drawing variables of the current drawing (module number 2), loaded and
// saved completely.
#pragma once

#include <afx/collections.h>
#include <afx/string.h>

#include <memory>
#include <vector>

#include "potablenet/Standards.h"

// The three flags of the copy and reset of component data.
struct BtParameterCopy {
  int allComponents = 1;
  int copyPar = 1;
  int copyPar2 = 1;
  // Reads the flags (save kind 1); a missing variable leaves its flag.
  void load();
  void save() const;
};

class CFUDataSeries;

// A catalogue as the settings keep it.
struct CatalogueRecord {
  CString displayName;
  CString key;
  CString code;
};

class CTwRefLengthManager;
class CNutzungseinheitListe;

class C1988Config {
 public:
  C1988Config();
  ~C1988Config();
  C1988Config(const C1988Config&) = delete;
  C1988Config& operator=(const C1988Config&) = delete;

  // All defaults, by edition and region.
  void reset();
  bool loadFromDrawing();
  void saveToDrawing();
  int getNetLayers(CStringList& list);
  int checkDrawingType();
  bool loadValves();
  bool saveValves();
  void loadSnipBuildings();
  void saveSnipBuildings();
  void applyVelocityLimits();
  void applyDefaultInsulation();
  bool importLegacySettings();
  CString getDefaultIsoText() const { return m_defaultIsoText; }
  void setDefaultIsoText(const CString& text) { m_defaultIsoText = text; }
  // The fixture-unit series of the US codes as one text (TW_FU1): id and series text of each series.
  CString getFixtureUnitText() const;
  // Appends the series of the text whose ids are not present yet.
  void setFixtureUnitText(const CString& text);
  // The id of the first series with equal values, else of the new series appended (one above the
  // largest id, 1 for the first).
  int32_t findOrAddFixtureUnitSeries(const CString& valuesText, const CString& name);
  // The last series with the id; null when none.
  const CFUDataSeries* findFixtureUnitSeries(int32_t id) const;
  int getFixtureUnitSeriesCount() const { return int(m_fixtureSeries.size()); }
  // The series at the index, in the settings' order; null outside.
  const CFUDataSeries* getFixtureUnitSeries(int index) const {
    return index >= 0 && index < getFixtureUnitSeriesCount() ? m_fixtureSeries[size_t(index)].get() : nullptr;
  }
  CString getScopeText() const;
  CString getComfortText() const;
  // Every member the capture and the calculation read, stored or not (the network state apart),
  // as one text; numbers by their bits. Equal texts: equal settings.
  CString stateText();

  // The default catalogue that reset takes over (from the catalogue list).
  static void setDefaultCatalogue(const CatalogueRecord& record);
  static CatalogueRecord defaultCatalogue();

  // Members, in the order of the settings record.
  CString catalogueName;                              // HERSTELLER_DIN1988
  CString catalogueKey;                               // HERSTELLER_KATALOG1988
  CString catalogueCode;                              // not stored
  CString billOfMaterialKey;                          // HERSTELLER_STL1988
  int circulationEfficiency = 100;                    // TW_ZIRK_ETA
  int usageUnitNameInLabels = 0;                      // TW_NELABEL
  int considerUsageUnits = 1;                         // TW_CONSIDER_NE
  int peakFlowLargestBuildingType = 1;                // TW_BUILDINGMAX
  CString zetaTablesText;                             // TW_ZETA_TO_SYSTEM
  CString deactivatedPipeSystems;                     // DEAKTIVIERTE_ROHRE_1988
  CString referenceLengthTablesText;                  // TW_RLE_TO_SYSTEM
  int buildingType = 1;                               // GEBAEUDE
  double circulationVelocity = 0.5;                   // TW_VZIRK
  double inlinerCirculationVelocity = 1.0;            // TW_VZIRKINLINER
  double circulationPressureGradient = 100.0;         // TW_RWERTZIRK
  int useCirculationPressureGradient = 0;             // TW_CONSIDERRWERTZIRK
  double hotWaterTemperature = 333.15;                // TW_TEMPERATUR_WW
  double circulationDrop = 5.0;                       // TW_DTZIRK
  double hotWaterTemperatureThermal = 348.15;         // TW_TEMPERATUR_WTH
  double circulationDropThermal = 5.0;                // TW_DTZIRK_TH
  double coldCirculationTemperature = 288.15;         // TW_TEMPERATUR_KW
  double coldCirculationDrop = 5.0;                   // TW_DTZIRK_KW
  double coldCirculationTemperatureThermal = 288.15;  // TW_TEMPERATUR_KTH
  double coldCirculationDropThermal = 5.0;            // TW_DTZIRK_KTH
  CString inlinerPipeSystem;                          // not stored
  int drawingType = 1;                                // not stored
  int captureAllComponents = 1;                       // TW_BTPARAMETER_CHOOSEALL
  int capture3dLayers = 1;                            // TW_3DKONSLAYER
  BtParameterCopy parameterCopy;                      // TW_BTPARAMETER_ALL, _COPYPAR, _COPYPAR2
  int lengthFactorOn = 1;                             // TW_LAENGEN
  double lengthFactor = 1.0;                          // TW_LFAKTOR
  int heightFactorOn = 1;                             // TW_HOEHEN
  double heightFactor = 1.0;                          // TW_HFAKTOR
  int lumpSumSharePercent = 0;                        // ZUSCHLAG1988
  double coldWaterTemperature = 283.15;               // TW_TEMPERATUR_K
  double minFlowPressureTolerance = 0.0;              // TW_PMINTOL
  double vmaxHouseConnection = 2.0;                   // TW_VMAX1
  double vmaxConsumerLowZeta = 5.0;                   // TW_VMAX2
  double vmaxConsumerHighZeta = 2.5;                  // TW_VMAX3
  double vmaxContinuousFlow = 2.0;                    // TW_VMAXD
  double vmaxFlexible = 5.0;                          // TW_VMAXFLEX
  int alwaysSizeFalling = 1;                          // TW_DIMFALLEND
  int pipeBillPerPipeType = 0;                        // ROHRSTUECKLISTE_EINZELN
  unsigned char calculationState = 0;                 // not stored
  int minCirculationDn = 12;                          // TW_ZDNMIN
  int balancingValveMode = 0;                         // TW_STRVMODE
  double manifoldSearchRadius = 200.0;                // TW_VERTEILERSUCHRADIUS, mm
  CString defaultRigidPipeSystem;                     // TW_DEFAULTSTARR
  CString defaultFlexiblePipeSystem;                  // TW_DEFAULTFLEX
  int circulationSimulation = 0;                      // TW_ZIRKSIMULATION
  int inlinerCirculation = 0;                         // INLINER_ZIRKULATION
  int inlinerMinDn = 25;                              // not stored
  int inlinerMaxDn = 32;                              // INLINER_MAXDN
  int circulationCalculationDn = 10;                  // not stored
  int pipeDimensionQueryDn = 20;                      // not stored
  double maxStaticPressure = 500000.0;                // MAXRUHEDRUCK
  double minStaticPressureSnip = 200000.0;            // MINRUHEDRUCKSNIP
  double maxHotVolumeWithoutCirculation = 3.0;        // MAXOHNEZIRK, l
  double maxColdVolume = 3.0;                         // TW_MAXVOLKALT, l
  int sizeRingLines = 1;                              // TW_RINGLEITUNG
  int manufacturerZeta = 0;                           // TW_HERSTELLERZETA
  int groupDimension = 0;                             // TW_GRUPPENDIM
  int useApartmentStationFlow = 0;                    // TW_USE_WOST_DURCHFLUSS
  int comparisonZeta = 0;                             // TW_VERGLEICHSZETA
  int alwaysDetermineMaterial = 1;                    // ALWAYS_RECALCMAT
  int autoCirculationFlow = 1;                        // ZIRKULATION_AUTOVOLUMENSTROM
  int circulationBalancing = 1;                       // TW_Z_HYDABGLEICH
  double maxCirculationValveLoss = 200.0;             // TW_Z_MAXVENTILDP
  int calculationStandard = kStdDin1988_300;          // TW_VERFAHREN
  int pressureLossMethod = 0;                         // TW_VERFAHRENRWERT
  CAusstosszeitEinstellung ejection;                  // TW_AUSSTOSS, TW_PRUEFNAME, ...
  int collectRoomBook = 0;                            // RAUMBUCH_DATEN
  double snipOperatingHours = 24.0;                   // TW_SNiP_BETRIEBSDAUER
  double ambientCirculation = 10.0;                   // TW_ZIRK_GLOBALTAMB, °C
  double ambientWarm = 25.0;                          // TW_ZIRK_GLOBALTAMB_WARM, °C
  int circulationDeltaMode = 0;                       // TW_ZIRK_DELTA_T
  int hunterCurve = 0;                                // TW_HC
  int occupancy = 0;                                  // TW_GOCC
  int comfortLevel = 1;                               // TW_GKOMFORTSTUFE
  CStringArray chosenComponents;                      // not stored here
  int networkState = 0;                               // not stored

  // Stored texts of members whose classes are kept elsewhere; read and
  // written back unchanged.
  CString snipUserBuildingsText;  // TW_SNIP_USER_BUILDINGS
  CString snipValuesText;         // TW_SNIP_SG_WERTE

  // The reference lengths of fittings, loaded per pipe system.
  CTwRefLengthManager& getRefLengthManager() { return *m_refLengths; }
  // The usage units ("TW_NUTZEINH"), read and stored with the settings.
  CNutzungseinheitListe& getNutzungseinheiten() { return *m_nutzungseinheiten; }

  // Lowers the network state to at most `level`.
  void lowerNetworkState(int level) {
    if (networkState > level) networkState = level;
  }

 private:
  void loadScalar(const wchar_t* name);
  void saveScalar(const wchar_t* name);

  CString m_defaultIsoText;                                     // TW_DEFAULTISO
  std::vector<std::unique_ptr<CFUDataSeries>> m_fixtureSeries;  // TW_FU1
  std::unique_ptr<CTwRefLengthManager> m_refLengths;
  std::unique_ptr<CNutzungseinheitListe> m_nutzungseinheiten;
};

namespace potable_detail {
// Kept by the module's initialisation and release (PotableModule.cpp).
extern C1988Config* g_moduleSettings;
}  // namespace potable_detail

// The module's settings; null before the initialisation made them. Read
// inline: the sizing asks for them in every step.
inline C1988Config* GetModuleSettings() { return potable_detail::g_moduleSettings; }

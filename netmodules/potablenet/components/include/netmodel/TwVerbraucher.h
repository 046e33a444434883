// The consumer (tapping point): its demand settings, the design values of its technical data
// and of its tapping valve, and the effective values an unset setting falls back to.
#pragma once

#include <utility>
#include <vector>

#include <netframework/LabelInfo.h>

#include "netmodel/BauteilRecords.h"
#include "netmodel/TwBauteile.h"

class FluxContainer;
class vxNetFliessweg;
namespace vxVDIArmaturen {
class vxArmaturEA;
}

class TwVerbraucher : public TwBauteilFrame {
 public:
  // Design values of the technical data (m³/s, Pa); -1 where the record gives none.
  struct TecDaten {
    int16_t dn = -1;    // "#BDN"
    float qkw = -1.0f;  // "#QKW" design flow cold
    float qww = -1.0f;  // "#QWW" design flow hot
    float qkd = -1.0f;  // "#QKD" continuous flow cold
    float qwd = -1.0f;  // "#QWD" continuous flow hot
    float pmn = -1.0f;  // "#PMN" minimum flow pressure
  };
  // Operating point of the tapping valve: cold flow, hot flow (m³/s), pressure loss (Pa); -1 none.
  struct Betriebspunkt {
    float kalt = -1.0f;
    float warm = -1.0f;
    float druckverlust = -1.0f;
  };

  explicit TwVerbraucher(const CString& id, int32_t typeCode = BT_VERBRAUCHER);
  static vxNetBauteil* create(const CString& id);

  // Reads the design tags; a value that is no number counts as not given. The fixture records
  // ("#FUN", "#FUC") give the fixture units of the project's scope, else those of the first record.
  bool setTecData(vxNetTecData* tecData) override;
  void setDefaults() override;
  // Reports technical data with a value that is no number.
  void prepareCalculation() override;
  // The connection set: the one chosen, else the pipe system's set for its wall plate's connection
  // kind and installation type (else that of "DIN1988"), joined to its pipes; hygiene accessories;
  // sleeves where its pipes need them.
  void determineMaterial(int unused) override;
  // From the pipes at the connections, through a wall plate its pipes; -4 at an open connection.
  // The DN is that of the largest entry when all entries have it, else 0.
  int16_t assignDimension() override;
  // The consumer set of the wall plate's connection kind and installation position, shown in the
  // pipe system's set dialog: 1 when it was taken, 2 otherwise (each refusal with its message).
  INT_PTR showConnectionDialog(CWnd* parent) override;
  // Nothing without "#STL"; the assigned valve's articles, the record's accessory rows, then with a
  // flushing kind the component articles (the generic line too for kinds 1 and 4), else the base lines.
  bool addBillOfMaterials(StListeClass& list, StListeClass* materialList, double quantity) override;
  double getMinFlowPressure() const override { return m_mindestdruckTec; }
  double getFlowPressure() const override;

  // Records: the demand settings and flushing settings in the component record, the valve in the
  // material record; the old block of 29 or 27 bytes; the element parameters of a Revit host.
  bool readXData(vxDbXDataFiler& filer) override;
  bool writeBauteilXData(vxDbXDataFiler& filer) override;
  bool readLegacyXData() override;
  bool readParameterValues() override;
  // The check before sizing: the valve's operating point, the peak-flow rule of flushing stations
  // and the report of a considered tapping point without any flow; 99.
  int32_t calculate() override;
  INT_PTR showPropertiesDialog(CWnd* parent) override;
  CString getLabelElementKey() const override;
  bool fillLabelAttribute(vxAttribute& attribute) override;
  // The table of label values; built anew when the calculation standard changes.
  static CLabelInfoArmaturList& getLabelElements();
  bool isSchemaSymbol() const override { return schemaSymbol; }
  // 34 the effective DN (int32_t), 36 considered for the peak flow, 106 an entered flow, 107 an
  // entered minimum flow pressure.
  int queryValue(int key, void* value, int extra) override;
  // A tapping-valve selection (type code 5560 or 5568): its valve id, assigned.
  bool takeArmaturSelection(void* selection) override;
  bool isHeightDifferenceGiven() const override { return hoehendifferenzModus == 1; }
  void setHeightDifferenceMode(int16_t mode) override { hoehendifferenzModus = mode; }
  void setHeightDifference(double difference) override { hoehendifferenz = static_cast<float>(difference); }
  double getHeightDifference() const override { return hoehendifferenz; }

  // The tapping valve's operating point for the DN: flows by connection mix, the loss of its curve at
  // the design flow, else its minimum flow pressures; false (point -1) when no tapping valve is found.
  // A valve the catalogue does not know is cleared first.
  bool computeArmaturBetriebspunkt(int32_t dn);
  // The valve choice and its checks (not for flushing stations): no valve, valve without flow or
  // pressure values, design flows outside the valve's curve.
  void selectArmatur() override;
  // The valve kind of the fixture type (0 for an outlet valve, a washing machine or another type).
  int32_t getArmaturVerbraucherTyp() const;

  // SP 30.13330: the device flow (m³/s) of the building type of the consumer's section, else 0.
  double getSnipDurchfluss() const;
  // The "#ZTP" value of the VDI 6003 record.
  double getVdi6003Wert() const { return vdi6003.prueftemperatur; }
  // The VDI 6003 record was read and holds a test flow, a test time and a temperature.
  bool hasVdi6003Daten() const;
  // Flushing time (s): flushing volume / (design flow × 1000); 0 without a design flow.
  double getSpueldauerKalt() const;
  double getSpueldauerWarm() const;
  // Water (l) of the pipe run the consumer flushes: the first section of positive length of its
  // flow path, walked from the consumer; 0 for flushing kinds 0 and 1.
  double getFunktionsspuelmengeKalt() const;
  double getFunktionsspuelmengeWarm() const;
  // The hot-water flow path's discharge time (s) when the evaluation is on, else -1.
  double getAusstosszeit() const;
  int32_t getNutzungseinheitIndex() const override { return m_nutzungseinheitIndex; }
  void setNutzungseinheitIndex(int32_t index) override { m_nutzungseinheitIndex = index; }

  // Effective values: the entered value when not negative, else the table and valve values.
  double getDurchflussKalt() const;
  double getDurchflussWarm() const;
  double getDauerdurchflussKalt() const;
  double getDauerdurchflussWarm() const;
  // The continuous flow when positive, else the design flow.
  double getBerechnungsdurchflussKalt() const;
  double getBerechnungsdurchflussWarm() const;
  double getMindestfliessdruck() const;
  // The standard's continuous flows; outside SP 30.13330 and the US codes the continuous flows.
  double getNormdurchflussKalt() const { return getDauerdurchflussKalt(); }
  double getNormdurchflussWarm() const { return getDauerdurchflussWarm(); }
  // 1 when the consumer draws hot water (a hot-water design or continuous flow), else 0.
  int32_t hasWarmwasser() const { return getDurchflussWarm() > 0.0 || getDauerdurchflussWarm() > 0.0 ? 1 : 0; }
  // Entered DN, else the valve's DN, else the table DN, else 0.
  int32_t getEffektiveNennweite() const;
  // A medium is in continuous-flow mode when a continuous flow is entered that the entered
  // design flow does not override.
  bool isDauerdurchflussModus(bool warm) const;

  // 0 not considered, 1 considered, else the automatic decision (-1 while undecided).
  int32_t getPeakFlowMode() const;
  // Empties the container and adds the consumer's partial flows by the calculation standard; `art`
  // is the kind of the flow path asking (1 cold, 2 or 3 hot).
  void addTeildurchfluesse(FluxContainer& container, int32_t art);

  // Flushing volume (l) as magnitude; for cistern flushing the next cistern size.
  double getSpuelmengeKalt() const;
  double getSpuelmengeWarm() const;
  // The flushing volume was entered (stored above 0); a design value is kept as its negative.
  bool hasSpuelmengeKaltVorgabe() const { return spuelmengeKalt > 0.0f; }
  bool hasSpuelmengeWarmVorgabe() const { return spuelmengeWarm > 0.0f; }

  const TecDaten& getTecDaten() const { return m_tec; }
  bool hasUngueltigeTecWerte() const { return m_invalidTecValue; }

  // The demand settings as the dialogs and the record keep them.
  float mindestfliessdruck = -1.0f;
  float durchflussKalt = -1.0f;
  float durchflussWarm = -1.0f;
  float dauerdurchflussKalt = -1.0f;
  float dauerdurchflussWarm = -1.0f;
  int16_t nennweite = -1;
  signed char spitzendurchfluss = 2;  // 0 not considered, 1 considered, 2 automatic
  int32_t spitzeAutomatikErgebnis = -1;
  int32_t spitzeVorgabe = -1;  // "#BER"
  int32_t anschluesseKalt = 0;
  int32_t anschluesseWarm = 0;
  int32_t einbaulage = -1;        // of the wall plate, as the last evaluation gave it
  int32_t anschlussartDose = -1;  // of the wall plate's pipes, as the last evaluation gave it
  int32_t spuelart = 0;           // "#ASK": 0 none, 1 cistern, 2 and 3 flushing stations, 4 from the valve
  float spuelmenge = 0.0f;
  float spuelmengeKalt = 0.0f;
  float spuelmengeWarm = 0.0f;
  bool druckspueler = false;  // "#DSP"
  // Flows of a flushing device (m³/s), set by the sizing from the DN at its branch point.
  float spueldurchflussKalt = 0.0f;
  float spueldurchflussWarm = 0.0f;
  int32_t armaturId = 0;
  int32_t armaturDn = 0;
  int32_t armaturZugewiesen = 0;  // the valve was chosen for this consumer
  int32_t armaturWeitere[2] = {-1, -1};
  float hoehendifferenz = 0.0f;
  int16_t hoehendifferenzModus = 0;  // 1: height difference given
  bool schemaSymbol = false;         // "#G3D" in a 3D drawing with schematic symbols
  int32_t belegungTec = -1;          // the occupancy that "#FUC" names
  Betriebspunkt armaturBetriebspunkt;
  bool einzelauswertung = false;  // marked by the temperature and ejection-time evaluations
  CFUData fu;                     // fixture units (US codes)
  int32_t fuAusTabelle = 0;       // 1: one fixture of the occupancy series `belegung`
  int32_t belegung = -1;
  std::vector<CFUData> fuListe;  // "#FUN" records of the technical data (private, public ...)
  // Hot-water demand at the heater: the fitting flows (m³/s) of comfort levels 1 to 3, negative for the
  // hot design flow, and the tapping temperature (°C), not above 0 for the heater's own temperature.
  float komfortDurchfluss[3] = {-1.0f, -1.0f, -1.0f};
  float zapftemperatur = -1.0f;
  // Use frequency ("VX_PW_USE_FREQ").
  float nutzungshaeufigkeit = 0.0f;
  // VDI 6003 test values: "#ZTP" the test temperature (°C: 40, 42, 45 or 50; -1 none) and the six
  // "#KST" values in this order: test time (s) and test flow (l/min) of comfort level 1, then of
  // level 2, then of level 3; -1 each when not given.
  struct Vdi6003Werte {
    float prueftemperatur = -1.0f;
    float kst[6] = {-1.0f, -1.0f, -1.0f, -1.0f, -1.0f, -1.0f};
    bool gelesen = false;  // a "VDI6003" record was found for the consumer
  } vdi6003;
  // A comfort level other than 2 or 3 reads level 1.
  float getPruefzeit(int comfortLevel) const { return vdi6003.kst[2 * KomfortIndex(comfortLevel)]; }
  float getPruefdurchfluss(int comfortLevel) const { return vdi6003.kst[2 * KomfortIndex(comfortLevel) + 1]; }
  // Flushing settings: how far the flush route runs (0 up to the riser, 1 up to the tee, 2 up to a
  // named element), the elements' identifiers for cold and hot water and the flushed-section counts.
  struct Spuelung {
    int32_t bisArt = 0;
    CString bisKalt;
    CString bisWarm;
    int32_t anzahlKalt = 0;
    int32_t anzahlWarm = 0;
  } spuelung;
  // The flow paths whose routes the design flush volumes were taken from (not owned; rewritten by
  // every calculation of the network).
  vxNetFliessweg* spuelFliesswegKalt = nullptr;
  vxNetFliessweg* spuelFliesswegWarm = nullptr;

 private:
  static int KomfortIndex(int level) { return level == 2 || level == 3 ? level - 1 : 0; }
  void readUsTecData(vxNetTecData* tecData, int32_t standard);
  // The local tapping valve, else the global one for the fixture kind; its DN and id are taken.
  const vxVDIArmaturen::vxArmaturEA* findTappingValve();
  // Flushing kinds 1 to 3 stay; otherwise 4 for a valve with a flushing kind of its own, else 0.
  void updateSpuelartFromValve(const vxVDIArmaturen::vxArmaturEA& valve);
  void readVdi6003(vxNetTecData* tecData);
  // Functional flush volume along the flow path of the first (cold) or second kind.
  double functionalFlushVolume(bool warm) const;
  TecDaten m_tec;
  float m_mindestdruckTec = -1.0f;  // "#MPR"
  bool m_invalidTecValue = false;
  std::vector<std::pair<const wchar_t*, double>> m_refusedTecValues;  // tag and value (l/s), reported
  int32_t m_nutzungseinheitIndex = -1;
};

// One warning per tapping point whose technical data hold a value that is no number (merged into an
// equal report); nothing without a report list.
void ReportUngueltigeTecWerte(vxNetBauteil& component);

// Whether a consumer counts for the peak flow: 0, 1, or its automatic decision (-1 undecided).
int32_t IsConsumerActive(const TwVerbraucher& consumer);

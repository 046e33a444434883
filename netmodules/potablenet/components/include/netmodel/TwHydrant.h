// The hydrant: a fire-fighting water point with a minimum flow pressure, a fire-fighting water flow and
// a connection DN, each entered or taken from its table values and its tapping valve.
#pragma once

#include <vector>

#include <vdiparts/Armatur.h>

#include "netmodel/BauteilRecords.h"
#include "netmodel/TwBauteile.h"

class FluxContainer;
class CLabelInfoArmaturList;

class TwHydrant : public TwBauteilFrame {
 public:
  // How the hydrant counts in the calculation.
  enum Beruecksichtigung : unsigned char {
    kMitMindestdruck = 0,         // its minimum flow pressure only
    kMitMindestdruckUndFlow = 1,  // minimum flow pressure and fire-fighting water flow
    kNichtBeruecksichtigt = 2,
  };
  // Table values (m³/s, Pa); -1 where no source gives one.
  struct Tabellenwerte {
    int32_t dn = -1;
    float durchflussKalt = -1.0f;
    float durchflussWarm = -1.0f;
    float dauerdurchflussKalt = -1.0f;
    float dauerdurchflussWarm = -1.0f;
    float mindestdruck = -1.0f;
    // Empty: the DN and all five values negative.
    bool isLeer() const;
  };

  explicit TwHydrant(const CString& id, int32_t typeCode = BT_HYDRANT);
  static vxNetBauteil* create(const CString& id);

  // Resets the entered values, reads the record's tags and the standard's table record of the same
  // name; reports when neither gives a table value. A value that is no number counts as not given.
  bool setTecData(vxNetTecData* tecData) override;
  void setDefaults() override;
  void prepareCalculation() override;
  // The hydrant's catalogue valve (loadArmatur), then 99.
  int32_t calculate() override;
  // The old block by its stored length: 20 bytes all fields, 16 bytes without the minimum DN (which
  // becomes 50); other lengths are not read. A height-difference mode of 2 reads as 0. True when a
  // block was read.
  bool readLegacyXData() override;
  // "DN %d" with the component's DN, also when it is not positive; returns the DN.
  int32_t getDimensionText(CString& text) const override;
  // Nothing without "#STL" or pipe system; the catalogue article's lines, else the generic line.
  bool addBillOfMaterials(StListeClass& list, StListeClass* materialList, double quantity) override;
  // 0 when not considered, else getMindestdruck.
  double getFlowPressure() const override;
  // The component record: after the shared part the entered values and settings (kind 2), the valve
  // id and its assigned flag (kind 9). A height-difference mode of 2 reads as 0.
  bool readXData(vxDbXDataFiler& filer) override;
  bool writeBauteilXData(vxDbXDataFiler& filer) override;
  // The element's DN, minimum flow pressure and fire-fighting water flow, each when |value| > 1e-10.
  bool readParameterValues() override;
  bool isSchemaSymbol() const override { return schemaSymbol != 0; }
  CString getLabelElementKey() const override { return L"VX_PW_HYDRANT"; }
  bool fillLabelAttribute(vxAttribute& attribute) override;
  static CLabelInfoArmaturList& getLabelElements();
  // The connection entry when the neighbour sits at connection 0, else none.
  SDim* getConnectionDimension(vxNetBauteil* neighbour) override;
  // The connection entry from each neighbour; the component's DN from connection 0; -4 at an open
  // connection.
  int16_t assignDimension() override;
  // A tapping valve selection (5560, 5568) becomes the hydrant's assigned valve.
  bool takeArmaturSelection(void* selection) override;
  // The tapping valve's design flow and its loss at the design flow; a chosen valve the catalogue no
  // longer knows is dropped. True when a tapping valve was found.
  bool loadArmatur() override;
  // The valve's limits against the design flow; a chosen valve that no longer fits is reported and
  // cleared.
  void selectArmatur() override;
  // The valve reference as the catalogue takes it.
  ARMATUR getArmaturAuswahl() const;
  void setArmaturAuswahl(const ARMATUR& selection);
  void clearArmaturAuswahl();
  // 9 flat rate; 34 the connection DN (int32_t); 36 considered with its flow; 106, 107 entered flow,
  // entered pressure.
  int queryValue(int key, void* value, int extra) override;
  bool isHeightDifferenceGiven() const override { return hoehendifferenzModus == 1; }
  void setHeightDifferenceMode(int16_t mode) override { hoehendifferenzModus = mode; }
  void setHeightDifference(double difference) override { hoehendifferenz = static_cast<float>(difference); }
  double getHeightDifference() const override { return hoehendifferenz; }

  // Reads "#PMN", "#QKD", "#QWD", "#QKW", "#QWW", "#BDN" of the record of that name in the standard's
  // data file; false when the file has no such record.
  bool readNormTabellenwerte(const CString& recordName);
  // The larger of the table minimum pressure and the valve's pressure loss (each 0 when negative).
  double getTabellenMindestdruck() const;
  // The larger of the table continuous cold flow and the valve's design flow (each 0 when negative).
  double getTabellenDurchfluss() const;
  // Entered when not negative, else the table value.
  double getMindestdruck() const;
  double getBerechnungsdurchfluss() const;
  // The valve's DN when a valve is assigned, else the table DN when not negative, else 0.
  int32_t getAnschlussDN() const;
  const Tabellenwerte& getTabellenwerte() const { return m_tabelle; }
  bool hasUngueltigeTecWerte() const { return m_invalidTecValue; }
  // After calculate: under the US codes the US dialog, else the German one.
  INT_PTR showPropertiesDialog(CWnd* parent) override;
  // The connection articles of its connections only, no sleeves.
  void determineMaterial(int unused) override;

  // Empties the container and adds the fire-fighting water flow, or under the US codes the fixture
  // units; nothing while an evaluation pass runs.
  void addTeildurchfluesse(FluxContainer& container);

  // Entered values (-1 not entered) and settings as the dialog and the record keep them.
  float mindestfliessdruck = -1.0f;
  float loeschwasserdurchfluss = -1.0f;
  float hoehendifferenz = 0.0f;
  int16_t hoehendifferenzModus = 0;
  unsigned char beruecksichtigung = kMitMindestdruckUndFlow;
  unsigned char pauschal = 0;
  int16_t mindestnennweite = -1;
  SDim anschlussDim;
  int32_t schemaSymbol = 0;
  // The tapping valve: id (0 none), DN, assigned flag; its design flow (m³/s) and pressure loss (Pa),
  // -1 none.
  int32_t armaturId = 0;
  int32_t armaturDn = 0;
  int32_t armaturZugewiesen = 0;
  int32_t armaturWeitere[2] = {-1, -1};
  float armaturDurchfluss = -1.0f;
  float armaturReserve = -1.0f;
  float armaturDruckverlust = -1.0f;
  int32_t fixtureCodeAktiv = 0;
  CFUData fuData;
  std::vector<CFUData> fuListe;
  int32_t fixtureCode = -1;
  unsigned char fixtureVariante = 0;

 private:
  Tabellenwerte m_tabelle;
  bool m_invalidTecValue = false;
};

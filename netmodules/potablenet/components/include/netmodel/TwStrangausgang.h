// The sub-network outlet: ends a network where a separately drawn sub-network continues. It carries
// its own demand, or is linked to a sub-network start whose outlet pressure and partial flows it takes.
#pragma once

#include <vector>

#include "netmodel/BauteilFamilies.h"
#include "netmodel/BauteilRecords.h"
#include "netmodel/TwBauteile.h"

class CLabelInfoArmaturList;
class FluxContainer;
class vxAttribute;

// The fixture tags of a tapping point's technical data: "#FUN" appends a fixture-unit record (and
// switches the fixture code off), "#FUC" registers its series under the owner's display name and,
// under UPC, switches the fixture code on. False for any other tag.
bool ReadFixtureTag(const TecTagWalker& tag, const vxNetBauteil& owner, std::vector<CFUData>& list, int32_t& code,
                    int32_t& codeActive);

class TwStrangausgang : public TwBauteilFrame {
 public:
  // Longest drawing identifier of a linked start.
  static constexpr int kMaxVerknuepfungsId = 32;

  explicit TwStrangausgang(const CString& id, int32_t typeCode = BT_STRANGAUSGANG);
  static vxNetBauteil* create(const CString& id);

  // Reads the demand tags; a value that is no number counts as not given. Clears the link.
  bool setTecData(vxNetTecData* tecData) override;
  void setDefaults() override;
  // The record behind the base values: demand, link text, SNiP counts, US values.
  bool readXData(vxDbXDataFiler& filer) override;
  bool writeBauteilXData(vxDbXDataFiler& filer) override;
  // The element's pressure and flows where given.
  bool readParameterValues() override;
  // The old block of 64 bytes, or of 60 without the largest single flow.
  bool readLegacyXData() override;
  CString getLabelElementKey() const override;
  bool fillLabelAttribute(vxAttribute& attribute) override;
  // The label-element table, built once (the US rows under a US code).
  static CLabelInfoArmaturList& getLabelElements();
  // Resolves the link through the component pool and links the sections; reports a link that
  // names no start of the captured network.
  void prepareCalculation() override;
  // Linked: takes the flows of its section; unlinked: warns when it carries no demand. Returns 99.
  int32_t calculate() override;
  // Under the US codes the US dialog, else the German one.
  INT_PTR showPropertiesDialog(CWnd* parent) override;
  // `teilnetzMindestdruck` while linked with a single flow, else -1.
  double getMinFlowPressure() const override;
  // 34: the start section's DN (int32_t) when above 0; 36: the peak-flow flag.
  int queryValue(int key, void* value, int extra) override;
  bool isHeightDifferenceGiven() const override { return hoehendifferenzModus == 1; }
  void setHeightDifferenceMode(int16_t mode) override { hoehendifferenzModus = mode; }
  void setHeightDifference(double difference) override { hoehendifferenz = static_cast<float>(difference); }
  double getHeightDifference() const override { return hoehendifferenz; }
  // The linked start's outlet pressure, else 0.
  double getOutletPressure() const override;
  double getSetOutletPressure() const override { return getOutletPressure(); }
  // The linked start's outlet pressure, else `mindestfliessdruck`.
  double getFlowPressure() const override;
  // The connection entry, whoever asks.
  SDim* getConnectionDimension(vxNetBauteil*) override { return &anschlussDim; }
  // The DN of the linked start, else of the neighbour at connection 0; -4 without a partner or its
  // entry. The component's dimension follows the entry.
  int16_t assignDimension() override;
  // "DN %d" with the entry's DN; returns it.
  int32_t getDimensionText(CString& text) const override;
  int32_t getNutzungseinheitIndex() const override { return m_nutzungseinheitIndex; }
  void setNutzungseinheitIndex(int32_t index) override { m_nutzungseinheitIndex = index; }

  // The identifier of the linked start; a stored "0" reads as empty.
  CString getVerknuepfungsId() const;
  CString getLinkedStartId() const { return getVerknuepfungsId(); }
  // Keeps at most kMaxVerknuepfungsId characters.
  void setVerknuepfungsId(const CString& id);
  // The start resolved by prepareCalculation (null when not linked).
  vxNetBauteil* getTeilnetzstart() const { return m_teilnetzstart; }
  // Links to a start (the link flag follows) or, with null, unlinks.
  void setTeilnetzstart(vxNetBauteil* start);
  bool isVerknuepft() const { return m_verknuepft == 1; }
  // Result data of a circulation calculation present and the outlet in a circulation medium.
  bool hasCirculationResults() const { return getZirkErgebnis() != nullptr && isCirculation(); }
  // The link flag as a dialog sets it; the start is resolved again before the next calculation.
  void setVerknuepft(bool linked) { m_verknuepft = linked ? 1 : 0; }
  int32_t getStartNennweite() const { return m_startNennweite; }
  float getTeilnetzMindestdruck() const { return m_teilnetzMindestdruck; }

  // Under the US codes: the standard's record of the same name gives the minimum flow pressure, the
  // flows (in the code's units, unscaled) and the fixture tags; the fixture units follow the list.
  void readUsStandardData(const vxNetTecData& record);
  // Called by the sizing: the start's outlet pressure and its section's flows and DN.
  void takeOverLinkedResults();
  // Empties the container, then copies the linked start section's flows, or adds the outlet's own
  // flows by the calculation standard; `art` is the kind of the flow path asking (1 cold).
  void addTeildurchfluesse(FluxContainer& container, int32_t art);
  bool hasUngueltigeTecWerte() const { return m_invalidTecValue; }

  // Demand values as the dialogs and the record keep them (Pa, m³/s).
  float mindestfliessdruck = 0.0f;
  float durchflussKalt = 0.0f;
  float durchflussWarm = 0.0f;
  float dauerdurchflussKalt = 0.0f;
  float dauerdurchflussWarm = 0.0f;
  float hoehendifferenz = 0.0f;
  int16_t hoehendifferenzModus = 0;  // 1: height difference given
  unsigned char spitzendurchflussBeruecksichtigen = 1;
  float maxEinzeldurchfluss = 0.0f;  // largest single flow of the tapping points behind the outlet
  SDim anschlussDim;
  int32_t reserviertInt = 0;
  int32_t anzahlKalt = 0;  // SNiP: tapping points
  int32_t anzahlWarm = 0;
  int32_t fixtureCodeAktiv = 0;  // US: a fixture-code series replaces the fixture units
  CFUData fuData;                // US fixture units, kind 4
  std::vector<CFUData> fuListe;  // "#FUN" records
  int32_t fixtureCode = -1;      // US: series id from "#FUC"
  unsigned char fixtureVariante = 0;

 private:
  CString m_verknuepfungsId;
  int32_t m_verknuepft = 0;
  vxNetBauteil* m_teilnetzstart = nullptr;  // not owned
  int32_t m_startNennweite = -1;
  float m_teilnetzMindestdruck = -1.0f;  // "#MPR"
  int32_t m_nutzungseinheitIndex = -1;
  bool m_invalidTecValue = false;
};

// SNiP tap flow (l/s) of a building number from the SNiP building source in place
// (demand/SnipGebaeude.h); false when the building is not known.
bool GetSnipZapfstellenDurchfluss(int32_t building, double& litresPerSecond);

// The flow divider of a ring line: its kinds and data-set codes, its characteristic rows (from a
// catalogue valve curve, a product data set, the built-in figure table or a kv value), the fits of
// its through path and ring, what it writes into the sizing, and its checks after the sizing.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include <matdb/matdb.h>
#include <netframework/LabelInfo.h>
#include <netframework/TecArmatur.h>
#include <vdiparts/Armatur.h>

#include "netmodel/TwBauteilFrame.h"
#include <netframework/vxReportUtil.h>

class CLabelInfoArmaturList;
class vxNetFliessweg;

// 3×3 normal equations of m = c0 + c1·x + c2·x² by Cramer's rule; zeros and false when
// |det| ≤ 1e-10.
bool SolveQuadraticFit(double n, double sx, double sx2, double sx3, double sx4, double sy, double sxy, double sx2y,
                       double& c0, double& c1, double& c2);
// [[S2, S3], [S3, S4]]·(a1, a2) = (Sy, S2y) by Cramer's rule; zeros and false when the system is
// singular relative to its size (|det| ≤ 1e-10·S2·S4, det = S2·S4 − S3²).
bool SolveThroughFit(double s2, double s3, double s4, double sy, double s2y, double& a1, double& a2);

// One characteristic row of a divider. Flows in l/s; pressure values as read (hPa).
struct VenturiArm {
  enum { kInlet = 0, kRingA = 1, kRingB = 2, kOutlet = 3 };
  std::array<int32_t, 4> dn{};        // inlet, ring A, ring B, outlet
  std::array<int32_t, 4> articles{};  // connection articles, same order
  float zetaRing = 0.0f;
  float zetaThrough = 0.0f;
  int32_t article = 0;                          // the divider article
  std::vector<double> throughDp;                // through-path loss at the flows below
  std::vector<double> throughFlow;              // flows of the through curve
  std::vector<double> mainGrid;                 // main flows with a ring curve, ascending
  std::vector<double> ringGrid;                 // ring flows of every ring curve
  std::vector<std::vector<double>> ringCurves;  // one per main-grid value

  bool isComplete() const {
    return !throughDp.empty() && !throughFlow.empty() && !mainGrid.empty() && !ringGrid.empty() && !ringCurves.empty();
  }
  // The first index whose through value is above 0; -1 without one.
  int firstPositiveIndex() const;
  double getFirstPositiveFlow() const;
  double getFirstPositiveDp() const;
  // The through loss at flow q: proportional to the flow below the first positive point of the
  // through curve, else the fallback.
  double throughLossAt(double q, double fallback) const;

  // Field by field, little-endian; lists as a 32-bit count and their doubles.
  void appendTo(std::vector<uint8_t>& bytes) const;
  // Reads one row at `offset` (moved past it); false, with the row untouched, when the bytes end
  // early or a count exceeds what is left.
  bool readFrom(const std::vector<uint8_t>& bytes, size_t& offset);
};
// A row list as bytes (a 32-bit row count first) and back; false for damaged data (rows kept).
std::vector<uint8_t> WriteVenturiArms(const std::vector<VenturiArm>& rows);
bool ReadVenturiArms(const std::vector<uint8_t>& bytes, std::vector<VenturiArm>& rows);

// The built-in figure table: model number and its entries ("DN:kv", "DN:dp(min) hPa",
// "inlet:ringA:ringB:outlet").
struct VenturiFigureTable {
  int32_t model = 0;
  std::vector<CString> kv;
  std::vector<CString> dpMin;
  std::vector<CString> connections;
  void clear() { *this = VenturiFigureTable(); }
  // The table of model 640 or 650; empty for any other number.
  static VenturiFigureTable forModel(int32_t model);
};

class TwVenturiDuese : public TwBauteilFrame {
 public:
  enum { kModeCatalogue = 0, kModeProductData = 1, kModeManual = 2 };
  static constexpr float kDefaultZetaRing = 1.3f;
  static constexpr float kDefaultZetaThrough = 5.0f;

  explicit TwVenturiDuese(const CString& id, int32_t typeCode = BT_VENTURIDUESE);
  ~TwVenturiDuese() override;
  static vxNetBauteil* create(const CString& id);

  // ---- slots
  INT_PTR showPropertiesDialog(CWnd* parent) override;
  int32_t calculate() override;
  bool readXData(vxDbXDataFiler& filer) override;
  bool writeBauteilXData(vxDbXDataFiler& filer) override;
  bool readParameterValues() override;
  CString getDisplayName() const override;
  CString getLabelElementKey() const override;
  bool fillLabelAttribute(vxAttribute& attribute) override;
  static CLabelInfoArmaturList& getLabelElements();
  bool setTecData(vxNetTecData* tecData) override;
  void setDefaults() override;
  bool readLegacyXData() override;
  void prepareCalculation() override;
  int16_t assignDimension() override;
  int32_t getDimensionText(CString& text) const override;
  bool takeArmaturSelection(void* selection) override;
  bool loadArmatur() override;
  void selectArmatur() override;
  void calculatePressureLoss() override;
  CZirkErgebnis* calculateHeatLoss() override;
  // The frame's steps, then by kind: the nozzle of kind 1 from its table with two ring adapters,
  // else the valve material (the data row's articles, the material article or the catalogue
  // valve's article with their connections joined). Without a divider article the names are cleared.
  void determineMaterial(int unused) override;
  // Kind 1: the nozzle for the inlet's DN from the table the technical data name (else "Venturi"),
  // the system's tee for inlet and outlet with ring A as branch for the two ring adapters (quantity 2), each of the
  // four connections joined to the adapter's end it meets.
  void addNozzleArticles(const CArray<int32_t, int32_t>& keys);
  void addValveArticles(const CArray<int32_t, int32_t>& keys);
  // Only with a record that lists material and a material article: the catalogue valve's lines
  // when the catalogue knows it; else the lines of both article sets (the generic line when the
  // first is empty), maker and code from the material article's catalogue or, in product-data
  // mode, from the data set.
  bool addBillOfMaterials(StListeClass& list, StListeClass* materialList, double quantity) override;

  // ---- kinds and codes
  // 0 neutral, 1 HRNK nozzle, 2 catalogue data, 3 KALD separator, 4 GFJG, 5 FRRW; at most one holds.
  virtual bool isBauart(int kind) const;
  bool isMode(int t) const;
  bool hasFigureModel() const;
  int32_t getModelNumber() const;
  CString determineMmdCode();
  CString getProductName() const;
  CString getReportTitle(bool isError) const;
  CString getDnText() const;
  // The material article's manufacturer code (empty without article).
  CString getArticleCode() const { return articleCode; }
  // The default catalogue code of the module settings.
  static CString getDefaultCatalogueCode();

  // ---- hydraulics
  // inlet, outlet, ring A, ring B; by the flow roles of connections 0 and 1 (the host gives no
  // order of its own).
  bool getConnectionOrder(int& inlet, int& outlet, int& ringA, int& ringB) const;
  // l/s: case 0 the design flow, 1 circulation, 2 circulation during thermal disinfection.
  double getInletFlow(int calcCase) const;
  CArmatur* getTecVariant() const;
  bool findDataRow(VenturiArm& row) const;
  void getThroughCoefficients(double& a1, double& a2) const;
  double getThroughPressureLoss(int calcCase) const;
  double getThroughPressureLossAt(double flow) const;
  bool getRingCoefficients(double& c0, double& c1, double& c2, int calcCase) const;
  bool hasCurveData() const;
  void addRowFromValveCurve(const vxVDIArmaturen::CKurve& curve);
  void addRowFromKv(double flowLimit, CArmatur* variant);
  void applyFigureModel(int32_t model);
  // Rows from a product data set. The data set's code is mmdCode ("USER": the settings' default
  // catalogue code); a code with '\', '/' or '.' is refused with a report. Tables are searched
  // first in the article's own table "<catalogue>.Artikel.<key>", then in "<code>.DIN1988":
  //   Venturi                 row = divider article: [0] ζ through, [1] ζ ring, [2] curve name
  //   Venturi.Druckdifferenz_Venturi           first row: the ring-flow grid (l/s), columns 0..
  //   Venturi.Druckdifferenz_Venturi.<curve>   per row [0] main flow (l/s), [1..] ring values (Pa)
  //   Venturi.Druckdifferenz_Durchgang.<curve> per row [0] flow (l/s), [1] through loss (Pa)
  //   Anschluesse  row = divider article: [0..3] connection of inlet, ring A, ring B, outlet (H)
  //   Dimensionen  row = connection: [0] DN
  // (beside Venturi in the article's table, else "<code>.Anschluesse", "<code>.Dimensionen").
  // A ring curve shorter than the grid, a missing or non-finite value counts as 0; ring values
  // below 0 count as 0; main-grid rows are kept ascending. A row needs all four connections.
  bool loadDataRows(MATHANDLE article, const CString& mmdCode);
  // The row's divider article into the first article set; its four connection articles (in
  // product-data mode those of the pipe's data set, when it has them) with the fittings that join
  // each to its neighbour's dimension, else the article itself, into the second.
  void addDataRowArticles(const VenturiArm& row);
  void applySectionZetas();

  // The through loss a label shows (Pa): 0 without pipe section; from the curve data, else
  // ζ through · ρ · w² / 2 at the section's velocity.
  double getLabelThroughLoss();

  // ---- checks
  void checkPlacement();
  void runChecks(int flag);
  void checkRingTopology(bool isDividerRing);
  void checkRingShutOffValves();
  void checkRingApparatus();
  void checkFlushingConsumer();
  // With ring sizing on: for each laminar ring section the withdrawal of each flushing consumer at
  // which the ring turns turbulent, against the peak flow behind the divider.
  void checkRingTurbulence();
  void checkRingDimension();
  void checkCirculationConnection();
  void checkOpeningPressureCirculation();
  void checkOpeningPressureRing();
  void checkThermostaticCirculationValve();
  static int countDividersOnFlowPath(const vxNetFliessweg* path);

  bool addFlushingConsumer(vxNetBauteil* consumer);
  vxNetBauteil* getFlushingConsumer(int index) const;
  int getFlushingConsumerCount() const { return static_cast<int>(flushingConsumers.size()); }

  // ---- data
  float zetaRing = 0.0f;
  float zetaThrough = 0.0f;
  CTecArmatur tecArmatur;
  ARMATUR armatur;
  std::vector<VenturiArm> rows;
  CString modelText;
  VenturiFigureTable figures;
  int32_t dnFixed = 0;
  int32_t mode = -1;
  std::vector<vxNetBauteil*> flushingConsumers;  // not owned
  double enteredOpeningPressure = 0.0;           // Pa
  double enteredKv = 0.0;                        // m³/h
  MATHANDLE article = 0;                         // the material article
  CString articleCode;                           // its manufacturer code

 private:
  bool m_inRingCirculation = false;  // calculateHeatLoss is walking the ring
  // A report of the divider for the installation being calculated; nothing without a container.
  void report(ReportKind kind, ReportLevel level, const CString& title, const CString& text, bool merge) const;
  // The DN of each connection's neighbour (0 for a circulation section or no neighbour).
  std::array<int32_t, 4> neighbourDns() const;
  // The section of the component at connection i; null without.
  vxNetTeilstrecke* sectionAt(int i) const;
  vxNetBauteil* neighbourAt(int i) const;
  // The rows of one "Venturi" table (see loadDataRows), appended; the number added.
  int readDataRows(MATHANDLE venturi, MATHANDLE connections, MATHANDLE dimensions);
  // Connection 0 and 1 roles are (0, 1) or (1, 0); the index of the one whose role is 1.
  int outflowMainConnection() const;
  // The ring flow path of the divider (FindFliesswegByVenturiDuese); null without.
  vxNetFliessweg* ringFliessweg() const;
};

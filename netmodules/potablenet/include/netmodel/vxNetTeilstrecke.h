// A pipe section: the run of components between two branch points through which one flow passes,
// with its summed results and the values it keeps at every component (record kind 3).
#pragma once

#include <cfloat>
#include <cstddef>
#include <cstdint>
#include <array>
#include <new>
#include <map>
#include <memory>
#include <memory_resource>
#include <set>
#include <utility>
#include <vector>

#include <afx/collections.h>
#include <afx/string.h>
#include <matdb/ArtikelSet.h>
#include <netcommon/vxBaseGeometry.h>
#include <netframework/vxNetObject.h>

#include "netmodel/BauteilRecords.h"
#include "netmodel/SectionValues.h"
#include "netmodel/ZirkErgebnis.h"
#include "netmodel/vxNetBauteil.h"
#include "sizing/PartialFlux.h"

class C1988Config;
class CLabelInfoArmaturList;

class DimTabClass;
class StListeClass;
class TwRohr;
class vxNetFliessweg;
class vxNetTeilstrecke;
class vxZirkAnlage;

typedef CArray<vxNetTeilstrecke*, vxNetTeilstrecke*> vxNetTeilstreckeArray;
typedef CArray<vxNetFliessweg*, vxNetFliessweg*> vxNetFliesswegArray;

// The flow paths of a capture's tree of ways in the order of a walk of the tree: the flow paths
// through a section of it (those whose end lies beyond it) are a range of the order, the latest
// of the capture's flow paths first.
struct vxNetFliesswegOrder {
  static constexpr uint32_t kNone = UINT32_MAX;
  std::vector<vxNetFliessweg*> paths;
  std::vector<uint32_t> ways;     // the capture's number of each (its index in the capture's array)
  std::vector<uint32_t> parents;  // the place of the flow path each branches from; kNone for none
  std::vector<uint32_t> shared;   // the sections each shares with it (its first ones)
  // The flow paths' sections together pass the listing bound: listings and reports name a flow
  // path by the one it branches from and its own sections.
  bool listedShort = false;
  // No section at two places of the store (the ways make a tree of sections): the sections two
  // flow paths share are the first ones of both.
  bool sectionsOnce = true;
};

// A set of addresses without removal: open addressing in one array, so a
// section's thousands of flow paths cost no allocation each.
class vxPointerSet {
 public:
  // False when the set already holds p.
  bool insert(const void* p);
  bool contains(const void* p) const;
  bool empty() const { return m_count == 0; }
  void clear() {
    m_slots.clear();
    m_count = 0;
  }
  // Room for `count` pointers without growing.
  void reserve(size_t count);

 private:
  size_t slotOf(const void* p) const;
  void rehash(size_t slots);
  std::vector<const void*> m_slots;  // null: free; size a power of two
  size_t m_count = 0;
};

// Size of a pipe's old section block.
inline constexpr size_t kOldSectionBlockSize = 41;

class vxNetTeilstrecke : public vxNetObject {
  DECLARE_DYNCREATE(vxNetTeilstrecke)

 public:
  // Sections live in the model's block storage (NetModelBlocks).
  static void* operator new(std::size_t size);
  static void* operator new(std::size_t size, const std::nothrow_t&) noexcept;
  static void operator delete(void* block, std::size_t size) noexcept;

  // Results of the lowered-operation stages 1 and 2.
  struct UFCData {
    virtual ~UFCData() = default;
    CDruckverlust druckverlust[2];
    SectionValues values[2];
    FluxContainer flows[2];
    CZirkStufenErgebnisse zirk;
  };
  // Usage units counted for the section: unit index in the settings' list -> count, and the
  // values of the SNiP demand (among them the probability P and the coefficient alpha).
  struct UsageUnitData {
    std::map<int32_t, int32_t> counts;
    double values[8] = {};
  };

  vxNetTeilstrecke();
  ~vxNetTeilstrecke() override;
  vxNetTeilstrecke(const vxNetTeilstrecke&) = delete;
  vxNetTeilstrecke& operator=(const vxNetTeilstrecke&) = delete;

  // Sets the section's own traversal mark only (isVisited still answers the inherited mark).
  void setVisited(bool visited) override;

  // Own virtual operations, in slot order.
  virtual bool addBillOfMaterials(int kind, StListeClass& list, double factor);
  virtual void calculatePressureLoss();
  virtual void calculateTemperatures();
  // Circulation results for the section and its components when it carries circulation or a
  // ring line; true when made (none made when the section has them already).
  bool createCirculationRecords();
  // Heat loss, outlet temperature and pressure loss of the design (normal and, with thermal
  // disinfection, the disinfection set).
  void calculateCirculationDesign();
  // In a lowered-operation stage (case 3, the current installation's active stage 1 or 2): the
  // circulation results of the section and its components copied into their records of that stage.
  void keepCirculationStage();
  // Mass-flow distribution of the circulation: a child takes part with circulation results.
  bool takesPartInDistribution() const;
  // Downstream heat-loss sums (normal, disinfection; W) of the section and what follows it.
  void sumDownstreamHeatLoss(double& normal, double& disinfection);
  // The section's mass flows split over the children taking part, by their downstream sums.
  void splitByHeatLoss();
  // The same by branch factors of the installation.
  void splitByBranchFactors(vxZirkAnlage& installation);
  // The branches below the section allow the split by branch factors.
  bool checkBranchStructure(vxZirkAnlage& installation);
  // Smallest circulation DN and largest circulation velocity (m/s, to 2 decimals).
  int getZirkMinDn() const;
  double getZirkMaxGeschwindigkeit() const;
  virtual vxBauteilTypeKey getTypeKey() const;
  // Writes the kinds 2, 8, 9 and 3 of every component, each pointed at this section's values;
  // virtual pieces write none. False when a write failed.
  virtual bool saveComponentsXData();
  // Reads and merges every component's section values (old pipe blocks converted).
  virtual bool loadComponentsXData();

  // Component list and lookups.
  vxNetBauteil* firstBauteil();
  vxNetBauteil* nextBauteil();
  vxNetBauteil* lastBauteil();
  vxNetBauteil* getBauteilAt(INT_PTR index) const;
  INT_PTR getBauteilCount() const { return m_bauteile.GetSize(); }
  const vxNetBauteilArray& getBauteile() const { return m_bauteile; }
  bool containsBauteil(const vxNetBauteil* component) const;
  // The same as containsBauteil, for the component pool.
  bool hasBauteil(const vxNetBauteil* component) const { return containsBauteil(component); }
  vxNetBauteil* findBauteilByType(int32_t typeCode) const;
  bool findBauteilById(const CString& id, vxNetBauteil*& component) const;
  bool findBauteilByNumber(int32_t number, vxNetBauteil*& component) const;
  vxNetBauteil* findNetEndBauteil() const;
  vxNetBauteil* findNetStartBauteil() const;
  // Appends unless null or listed already; true when appended.
  bool addBauteil(vxNetBauteil* component);
  // Appends a successor (null ignored, duplicates allowed).
  void addNachfolger(vxNetTeilstrecke* section);
  const vxNetTeilstreckeArray& getNachfolger() const { return m_nachfolger; }
  // The flow paths through the section: those added one by one, then the ranges of an order.
  bool addFliessweg(vxNetFliessweg* path);
  // The same without the search of the list, for a caller that meets each
  // section once per flow path and no flow path twice (the capture): skips
  // only null and the path listed last.
  bool appendFliessweg(vxNetFliessweg* path);
  // Lists the flow paths [begin, end) of the order after those listed (each range once; every
  // range of the section is of the same order).
  void listFliesswege(const std::shared_ptr<const vxNetFliesswegOrder>& order, uint32_t begin, uint32_t end);
  // The ranges in the order of their first flow path's capture number, the latest first.
  void sortListedRanges();
  // Gives back the spare room of the flow path list (once the capture has filled it).
  void trimFliesswege() {
    m_fliesswege.FreeExtra();
    m_listedRanges.shrink_to_fit();
  }
  bool addPartnerFliessweg(vxNetFliessweg* path);
  bool hasFliessweg(const vxNetFliessweg* path) const;
  vxNetFliessweg* getFliesswegAt(INT_PTR index) const;
  vxNetFliessweg* getPartnerFliesswegAt(INT_PTR index) const;
  INT_PTR getFliesswegCount() const { return m_fliesswege.GetSize() + m_listedCount; }
  // The order whose ranges the section lists; null when none.
  const vxNetFliesswegOrder* getListedOrder() const { return m_listedOrder.get(); }
  const std::vector<std::pair<uint32_t, uint32_t>>& getListedRanges() const { return m_listedRanges; }
  INT_PTR getPartnerFliesswegCount() const { return m_partnerFliesswege.GetSize(); }
  bool addToExtents(vxBaseExtents& box) const;
  void selectInView() const;
  // Appends the components' identifiers, from the last component to the first.
  void collectElementIds(CStringArray& ids) const;
  // The identifiers collectElementIds appends, collected once and shared by the reports that name
  // the section or a flow path through it; collected anew after the section took a component. (A
  // component's identifier stays while it belongs to a section.)
  const std::shared_ptr<const CStringArray>& getElementIds() const;
  // The components' identifiers in their order, collected once like getElementIds.
  const std::shared_ptr<const CStringArray>& getComponentIds() const;
  void highlightAll();
  void unhighlightAll();
  bool isSingleConsumer() const;
  double getPipeOuterDiameter() const;
  double getPipeInnerDiameter() const;
  // The reference point of the section's labels; false (zero point) without components.
  bool getMidPoint(vxBasePoint3d& point) const;
  // Labels: the section's label-element table (rebuilt for another calculation standard), one
  // label value by its key, the references held on its pipes and the refresh of its labels.
  static CLabelInfoArmaturList& getLabelElementTable();
  bool fillLabelAttribute(vxAttribute& attribute);
  CString getLabelRef(const CString& kind) const;
  bool getLabelRefs(labelIDArray& ids, const CString& kind) const;
  bool addLabelRef(const CString& handle, const vxNetBauteil* component);
  void removeLabelRefs(const CString& kind);
  void updateLabels(const CString& kind);

  // Medium.
  bool hasMedium(uint32_t flags) const;
  bool isMedium(uint32_t value) const { return m_medium == value; }
  bool isCirculation() const;
  bool matchesMediumFlags(const std::set<uint32_t>& selection) const;
  void determineMedium();
  uint32_t getMedium() const { return m_medium; }
  void setMedium(uint32_t medium) { m_medium = medium; }
  double getTemperature();
  int32_t getGebaeudetyp() const;

  // Texts.
  CString getLeitungstypText(bool shortText) const;
  bool appendLocationText(bool newLine, CString& text) const;
  CString getMediumShortText() const;

  // Lengths and pressures. The length is kept within a FixedGeometryScope.
  float getLength() const;
  // What a kept length holds for, read once for the sections of a walk: the open scope, the
  // drawing unit and the length factor.
  struct LengthScale {
    uint32_t scope = 0;
    double unit = 1.0;
    double factor = 1.0;
  };
  static LengthScale getLengthScale();
  // getLength() with the scale read before.
  float getLength(const LengthScale& scale) const;
  bool hasFixedLength() const;
  float getDrawnLength() const;
  void setLength(double length);
  double getOutletPressure() const;
  double getOutletPressureWithoutLosses() const;

  // Dimensions (one DN for all components) and sizing.
  // The dimension table of the first pipe (its own, else the one of its pipe system); null without.
  DimTabClass* getPipeTable() const;
  // Clears the set flag and the DN, fits every component; 0 when a component failed (one report).
  int resetDimensions();
  // Enlarges every component by one table step; 0 when nothing was done or a component failed.
  int increaseDimension();
  // Clears the set flag of the section and of every component; the number of components.
  int clearDimensionFlag();
  // Every component takes the DN unfixed and fits it; then the flags are cleared. 1.
  int setStartDn(int32_t dn);
  // Assigns every component its dimension; the first pipe's record becomes the section's. 1.
  int updateComponentDimensions();
  // The pipe table has an entry of this DN (offered for sizing or not).
  bool isDimensionAvailable(int32_t dn) const;
  // The DN of the table's first offered entry; false without one.
  bool getMinTableDn(int32_t& dn) const;
  // The next offered DN above the given one; false (DN unchanged) when none.
  bool getNextTableDn(int32_t& dn) const;
  // "|<DN>" per offered entry, "|<DN>*" per other entry; empty without pipe.
  CString getDnListText() const;
  // Takes the DN (with check only one the table has), unfixed, into every component. False when refused.
  bool assignDn(int32_t dn, bool check);
  // The user's DN: refused (message) outside the section's limits; else fixed into every component.
  bool setDimension(int32_t dn, bool check);
  // The section's own maximum velocity, else the setting of the standard (m/s); false without pipe.
  bool getVelocityLimit(float& limit) const;
  // Minimum DN (-1 none), maximum DN (-1 none) and velocity limit; each may be null. The result is
  // that of getVelocityLimit when the limit is asked, else true.
  bool getDimensionLimits(int32_t* minDn, int32_t* maxDn, float* velocityLimit) const;
  // What the sizing by R-value found at one offered DN: the pipe-friction gradient (Pa/m), the
  // velocity and its limit (m/s) with the section calculated at it.
  struct RValuePoint {
    int32_t dn = 0;
    double r = 0.0;
    float velocity = 0.0f;
    float limit = 0.0f;
  };
  // The points of one section, and what the last calculation by the sizing read and handed on.
  // The lists take their memory from the allocator given (a sizing keeps the points of a flow
  // path's sections in one arena); copies use the default one.
  struct RValuePoints : std::pmr::vector<RValuePoint> {
    RValuePoints() = default;
    explicit RValuePoints(const allocator_type& allocator)
        : std::pmr::vector<RValuePoint>(allocator), calculatedWith(allocator), neighbours(allocator) {}
    int32_t calculatedDn = 0;  // DN of that calculation; 0 none
    std::pmr::vector<uint64_t> calculatedWith;
    // The components of other sections connected to the section's, found at the first calculation.
    bool neighboursFound = false;
    struct Neighbour {
      const vxNetBauteil* component;
      const vxNetTeilstrecke* section;  // its section, null for none
    };
    std::pmr::vector<Neighbour> neighbours;
    // Found at the first sizing (the components stay while a section is sized): the first pipe,
    // whether every component is calculated by its DN alone, whether the pipes answer for their
    // friction at a DN, and the section's length.
    bool shapeFound = false;
    TwRohr* firstPipe = nullptr;
    bool byDnAlone = false;
    bool pipesAnswer = false;
    double length = 0.0;
    // The last sizing that walked known points alone: its bounds, the targets that walk the same
    // way (from `low` up to below `high`), the DN it kept and its result.
    struct Walk {
      bool valid = false;
      int32_t startDn = 0, maxDn = 0;
      bool keepFirst = false;
      double low = 0.0, high = 0.0;
      int32_t dn = 0;
      bool result = false;
    } lastWalk;
  };
  // Sizes by the target pipe-friction gradient (Pa/m; negative: velocity only) from the start DN up
  // to the maximum DN (0 or less: none), then checks the velocity. True when the limit is kept.
  // `known` keeps the points found by earlier sizings while the section's flow stays: a section
  // whose calculation depends on its DN alone tries a new DN by asking its pipes (else calculates)
  // and is calculated at the DN it keeps only when it was calculated last at another DN or when
  // what that calculation read or handed on has changed since. Other sections ignore it.
  bool sizeByRValue(int32_t startDn, int32_t maxDn, double targetR, bool keepFirst, RValuePoints* known = nullptr);

  // Bill of material: the additional bends as the pipe system's bend articles (with protective
  // sleeves), the rest kept as counts for the generic bend lines.
  void updateBogenArtikel();
  // The material of every component at the first pipe's connection dimension, and the bend articles;
  // without a pipe system each component reports its missing material.
  void determineMaterials();

  // Hydraulics of the section: the loss parts summed from its components and its heights.
  // Allocates nothing on its common path.
  void calculateComponents();
  // Asks the memory ahead for what calculateComponents reads, in steps that each follow the
  // pointers the step before brought in: 0 the section's own figures, 1 its component list, 2 its
  // components, 3 their connections and a pipe's gradients. A pass over many sections takes the
  // steps for the sections next in turn, the last step for the next one.
  static constexpr int kPrefetchSteps = 4;
  void prefetchCalculation(int step) const;
  // Asks the memory ahead for what a flow path's balance reads of the section: its losses, its
  // geodetic pressure and height correction, its kept length.
  void prefetchBalanceParts() const {
    __builtin_prefetch(&m_druckverlust);
    __builtin_prefetch(&m_geodaetischerDruck);
    __builtin_prefetch(&m_keptLength);
  }
  // Height difference (m) including the height correction and height factor; 0 before a capture.
  double getHoehendifferenz() const;
  // What turns drawn heights into metres, read once for the sections of a walk: the settings
  // (null before a capture: heights 0), their height factor and the drawing unit.
  struct HeightScale {
    const C1988Config* settings = nullptr;
    double factor = 1.0;
    double unit = 1.0;
  };
  static HeightScale getHeightScale();
  // getHoehendifferenz() with the scale read before.
  double getHoehendifferenz(const HeightScale& scale) const;
  // Geodetic pressure difference (Pa) of the height difference at the section's water
  // temperature; kept as the section's.
  double calculateGeodaetischerDruck();
  // Zeta sum of the additional bends under the calculation standard.
  float getBogenZeta();
  // Equivalent length (m) of the additional bends (US codes).
  double getBogenRefLaenge();
  // Equivalent length (m) of the additional bends, the fittings and the extra US value.
  float getRefLaengeSumme();
  // Pressure loss (Pa) of the bends' equivalent length at the section's friction gradient.
  double getBogenLaengenDruckverlust();
  // Drawn bends among the section's fittings.
  int countBoegen90() const;
  int countBoegen45() const;
  // The additional bends when the section holds a pipe, else 0 and 0.
  void getBogenCounts(int32_t& count45, int32_t& count90) const;

  // Plain accessors.
  CDruckverlust& getDruckverlust() { return m_druckverlust; }
  const CDruckverlust& getDruckverlust() const { return m_druckverlust; }
  SectionValues& getSectionValues() { return m_values; }
  const SectionValues& getSectionValues() const { return m_values; }
  bool isSectionVisited() const { return m_sectionVisited; }
  int32_t getDruckzone() const { return m_druckzone; }
  void setDruckzone(int32_t zone) { m_druckzone = zone; }
  bool isSchematic() const { return m_schematic; }
  void setSchematic(bool schematic) { m_schematic = schematic; }
  CZirkErgebnis* getZirkErgebnis() const { return m_zirkErgebnis; }
  // Takes ownership; the previous results are deleted.
  void setZirkErgebnis(CZirkErgebnis* results);
  int16_t getTeilnetzTiefe() const { return m_teilnetzTiefe; }
  void setTeilnetzTiefe(int16_t depth) { m_teilnetzTiefe = depth; }
  float getExtraZeta() const { return m_extraZeta; }
  void setExtraZeta(float zeta) { m_extraZeta = zeta; }
  double getExtraUsValue() const { return m_extraUsValue; }
  void setExtraUsValue(double value) { m_extraUsValue = value; }
  // The reference zeta table of the section's pipe table; without one a report and "RefZeta_Metall".
  // The name is the table's own (no copy), valid while the pipe tables are.
  const CString& getZetaTableName();
  // The reference-length table of the section's pipe table; without one a report and an empty name.
  CString getRefLaengenTabelle();
  float getExtraApparatLossA() const { return m_extraApparatLossA; }
  float getExtraApparatLossB() const { return m_extraApparatLossB; }
  void setExtraApparatLossB(float loss) { m_extraApparatLossB = loss; }
  float getOutletPressureSurplus() const { return m_outletPressureSurplus; }
  void setOutletPressureSurplus(float surplus) { m_outletPressureSurplus = surplus; }
  double getHygieneValue() const { return m_hygieneValue; }
  void setHygieneValue(double value) { m_hygieneValue = value; }
  bool isUsageUnitMarked() const { return m_usageUnitMark; }
  void setUsageUnitMark(bool mark) { m_usageUnitMark = mark; }
  bool isBehindVerteiler() const { return m_behindVerteiler; }
  void setBehindVerteiler(bool mark) { m_behindVerteiler = mark; }
  CRohrDimension& getDimension() { return m_dimension; }
  const CRohrDimension& getDimension() const { return m_dimension; }
  FluxContainer& getPartialFlows() { return m_partialFlows; }
  const FluxContainer& getPartialFlows() const { return m_partialFlows; }
  // The summed count of the partial flows with the flags (25 cold and 26 hot consumers).
  int32_t sumUnitCount(int32_t flags) const { return m_partialFlows.sumUnitCount(flags); }
  int32_t getNutzungseinheitIndex() const { return m_nutzungseinheitIndex; }
  void setNutzungseinheitIndex(int32_t index) { m_nutzungseinheitIndex = index; }
  vxNetTeilstrecke* getTeilnetzTeilstrecke() const { return m_teilnetzTeilstrecke; }
  void setTeilnetzTeilstrecke(vxNetTeilstrecke* section) { m_teilnetzTeilstrecke = section; }
  bool isZirkPathMarked() const { return m_zirkPathMark; }
  void setZirkPathMark(bool mark) { m_zirkPathMark = mark; }
  int32_t getRingFlag() const { return m_ringFlag; }
  void setRingFlag(int32_t flag) { m_ringFlag = flag; }
  // The section lies in the ring of a flow divider whose circulation runs through the ring.
  bool isRingZirkulation() const { return m_ringZirkulation; }
  void setRingZirkulation(bool on) { m_ringZirkulation = on; }
  CArtikelSet& getBogenArtikel() { return m_bogenArtikel; }
  int32_t getBogen90Count() const { return m_bogen90; }
  int32_t getBogen45Count() const { return m_bogen45; }
  void setBogenCounts(int32_t count90, int32_t count45) {
    m_bogen90 = count90;
    m_bogen45 = count45;
  }
  // Made on first use: only the SNiP demand counts usage units.
  UsageUnitData& getUsageUnitData() {
    if (!m_usageUnits) m_usageUnits = std::make_unique<UsageUnitData>();
    return *m_usageUnits;
  }
  // The cached height difference in drawing units; DBL_MAX when not yet computed.
  double getHoehendifferenzCache() const { return m_hoehendifferenz; }
  void setHoehendifferenzCache(double difference) {
    m_hoehendifferenz = difference;
    ++s_heightGeneration;
  }
  // Raised by every setHoehendifferenzCache, so that sums of cached heights are taken again.
  static uint64_t getHeightGeneration() { return s_heightGeneration; }
  double getHoehenkorrektur() const { return m_hoehenkorrektur; }
  void setHoehenkorrektur(double correction) { m_hoehenkorrektur = correction; }
  double getGeodaetischerDruck() const { return m_geodaetischerDruck; }
  void setGeodaetischerDruck(double pressure) { m_geodaetischerDruck = pressure; }
  double getStartPressure() const { return m_startPressure; }
  void setStartPressure(double pressure) { m_startPressure = pressure; }
  double getStaticStartPressure() const { return m_staticStartPressure; }
  void setStaticStartPressure(double pressure) { m_staticStartPressure = pressure; }
  UFCData* getUFCData(bool create);
  // On a most unfavourable flow path (marked after the sizing of its installation).
  bool isUnguenstig() const { return m_unguenstig; }
  void setUnguenstig(bool mark) { m_unguenstig = mark; }

  // Reads a pipe's old section block (the stored bytes, little-endian) into the values and the
  // length to spread; false, with both untouched, for a block shorter than the layout.
  static bool convertOldSectionBlock(const unsigned char* bytes, size_t size, SectionValues& values, float& length);

 private:
  // The first pipe of the section; null without.
  TwRohr* firstRohr() const;
  // The pipe table of the pipe given (the section's first); null without.
  static DimTabClass* pipeTableOf(TwRohr* pipe);
  // getVelocityLimit with the section's first pipe given.
  bool velocityLimitWith(const TwRohr* pipe, float& limit) const;
  // The components getDimensionLimits asks for a minimum DN (the first consumer of each of the first
  // successors, then the section's own net end; null where none). Within a FixedGeometryScope the
  // sections and their components stay: found once, again after this section took a component or
  // successor.
  static constexpr size_t kMinDnAsked = 4;
  const std::array<vxNetBauteil*, kMinDnAsked>& getMinDnAsked() const;
  // One report kind 0, level 1 "Fehlerhafte Dimensionierung" with the message, for this section.
  void reportDimensionError(const CString& message);
  // `appName`: the application name of the section records.
  bool readComponentValues(vxNetBauteil* component, const CString& appName, SectionValues& values, bool& converted);

  int32_t m_cursor = 0;
  vxNetBauteilArray m_bauteile;                                // not owned
  mutable std::shared_ptr<const CStringArray> m_elementIds;    // getElementIds; null until asked
  mutable std::shared_ptr<const CStringArray> m_componentIds;  // getComponentIds; null until asked
  // containsBauteil of a long section: the first m_membersKnown components of m_bauteile (which
  // only grows) as a set.
  mutable vxPointerSet m_members;
  mutable INT_PTR m_membersKnown = 0;
  CDruckverlust m_druckverlust;
  // Next to the losses: what the walks along the flow paths read and write of each section.
  double m_hoehenkorrektur = 0.0;
  double m_geodaetischerDruck = 0.0;
  double m_startPressure = 0.0;
  double m_staticStartPressure = 0.0;
  int32_t m_druckzone = -1;
  float m_outletPressureSurplus = 0.0f;
  SectionValues m_values;
  bool m_sectionVisited = false;
  uint32_t m_medium = 0;
  bool m_schematic = false;
  CZirkErgebnis* m_zirkErgebnis = nullptr;  // owned
  int16_t m_teilnetzTiefe = 0;
  float m_extraZeta = 0.0f;
  double m_extraUsValue = 0.0;
  float m_extraApparatLossA = 0.0f;
  float m_extraApparatLossB = 0.0f;
  double m_hygieneValue = 0.0;
  bool m_usageUnitMark = false;
  bool m_behindVerteiler = false;
  CRohrDimension m_dimension;
  FluxContainer m_partialFlows;
  int32_t m_nutzungseinheitIndex = -1;
  vxNetTeilstreckeArray m_nachfolger;                 // not owned
  vxNetTeilstrecke* m_teilnetzTeilstrecke = nullptr;  // not owned
  bool m_zirkPathMark = false;
  int32_t m_ringFlag = 0;
  bool m_ringZirkulation = false;
  CArtikelSet m_bogenArtikel;
  int32_t m_bogen90 = 0;
  int32_t m_bogen45 = 0;
  std::unique_ptr<UsageUnitData> m_usageUnits;
  mutable std::array<vxNetBauteil*, kMinDnAsked> m_minDnAsked{};  // as found in m_minDnScope
  mutable uint32_t m_minDnScope = 0;                              // 0: found outside a scope
  mutable double m_hoehendifferenz = DBL_MAX;                     // computed on first use
  inline static uint64_t s_heightGeneration = 0;
  mutable float m_keptLength = 0.0f;      // getLength() as read in m_lengthScope
  mutable uint32_t m_lengthScope = 0;     // its FixedGeometryScope; 0 none
  mutable double m_keptLengthUnit = 0.0;  // the drawing unit and length factor it was read with
  mutable double m_keptLengthFactor = 0.0;
  vxNetFliesswegArray m_fliesswege;  // not owned
  std::shared_ptr<const vxNetFliesswegOrder> m_listedOrder;
  std::vector<std::pair<uint32_t, uint32_t>> m_listedRanges;  // of m_listedOrder, after m_fliesswege
  INT_PTR m_listedCount = 0;                                  // the flow paths of m_listedRanges
  vxNetFliesswegArray m_partnerFliesswege;                    // not owned
  vxPointerSet m_fliesswegSet;                                // members of a long m_fliesswege
  vxPointerSet m_partnerFliesswegSet;                         // members of a long m_partnerFliesswege
  UFCData* m_ufcData = nullptr;                               // owned
  bool m_unguenstig = false;
};

// The names of the room book's lists: 0 pipe runs, 1 storeys, 2 rooms.
const CStringArray& GetUmgebungListe(int kind);
// The name at the values' 1-based location index of the kind (0 pipe run, 1 storey, 2 room);
// empty for index 0, an index beyond the list or another kind.
CString GetUmgebungName(const SectionValues& values, int kind);

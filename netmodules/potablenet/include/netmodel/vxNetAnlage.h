// An installation of the drinking-water network: everything fed by one start
// component (house connection or sub-network inlet) with its flow paths,
// sections, components and controllers; lookups, the dimension check, the
// section pass and the tapping-point summary.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <afx/collections.h>
#include <afx/string.h>
#include <netcommon/vxBaseGeometry.h>
#include <netframework/vxNetObject.h>

class vxNetBauteil;
class vxNetFliessweg;
class vxNetTeilstrecke;
class TwPumpe;
class TwDruckminderer;
class SectionCalculationMemo;

typedef CArray<vxNetBauteil*, vxNetBauteil*> vxNetBauteilArray;
typedef CArray<vxNetFliessweg*, vxNetFliessweg*> vxNetFliesswegArray;
typedef CArray<vxNetTeilstrecke*, vxNetTeilstrecke*> vxNetTeilstreckeArray;

class vxNetAnlage : public vxNetObject {
  DECLARE_DYNCREATE(vxNetAnlage)

 public:
  // One line of the tapping-point summary: consumers of one kind with equal flows.
  class EntnahmestellePrintData {
   public:
    virtual ~EntnahmestellePrintData() = default;
    CString kindText;
    int32_t fixtureKind = 0;
    int32_t count = 0;
    double kalt = 0.0;
    double warm = 0.0;
    double normKalt = 0.0;
    double normWarm = 0.0;
    double sum = 0.0;
  };
  // Summary lines of the two lowered-operation stages, made on demand.
  struct UFCData {
    std::unique_ptr<CStringArray> stufe1;
    std::unique_ptr<CStringArray> stufe2;
  };
  // What the calculation leaves for the installation; it fills the rest of
  // its summary itself.
  // A most unfavourable flow path of the sizing with its pressure stage (-1 unset).
  struct ungFliesswegDaten {
    vxNetFliessweg* fliessweg = nullptr;  // not owned
    int32_t stufe = -1;
  };
  struct CalculationSummary {
    // The design values of a calculation, as the installation summary reads them.
    struct DesignValues {
      int32_t flowPathCount = 0;
      int32_t sectionCount = 0;
      int32_t componentCount = 0;
      float coldLength = 0.0f;  // m
      float hotLength = 0.0f;
      float circulationLength = 0.0f;
      float maxHeight = 0.0f;           // m above the riser start
      vxNetBauteil* highest = nullptr;  // not owned
      float highestGeodetic = 0.0f;     // Pa, geodetic pressure difference of the highest flow path
      float coldVolume = 0.0f;          // m³
      float hotVolume = 0.0f;
      float circulationVolume = 0.0f;
      float flushedCold = 0.0f;  // flushed floor volume, m³
      float flushedHot = 0.0f;
      int16_t maxDn = 0;
      int16_t minDn = 0;
      float supplyPressure = 0.0f;  // Pa, at the network start
    };
    DesignValues design;
    // Those of the two lowered-operation stages.
    DesignValues stageDesign[2];
    CString text;
    vxNetFliesswegArray firstGroup;   // marked with colour 3
    vxNetFliesswegArray secondGroup;  // marked with colour 1
    // The most unfavourable flow paths the sizing found, in the order found.
    CArray<ungFliesswegDaten, const ungFliesswegDaten&> unguenstigste;
    // Those and the text of the two lowered-operation stages.
    CArray<ungFliesswegDaten, const ungFliesswegDaten&> stageUnguenstigste[2];
    CString stageText[2];
    void clear();
  };
  // A room of the room book as the calculation found it in this installation.
  struct RaumEintrag {
    // A flow path ending in the room: its end component, kind (1 cold, 2 or 3 warm) and number.
    struct FliesswegEintrag {
      vxNetBauteil* verbraucher = nullptr;  // not owned
      vxNetFliessweg* fliessweg = nullptr;  // not owned
      int32_t art = 0;
      int32_t nummer = 0;
    };
    int32_t raumIndex = 0;  // 1-based in the room list
    CString name;
    // Lowest and highest ambient temperature of the pipes passed (°C); none passed: min > max.
    double minTemperatur = 151.0;
    double maxTemperatur = -51.0;
    CString geschosse;  // at most two names, ", "-joined
    CString straenge;
    vxNetBauteilArray bauteile;  // the end components, once each; not owned
    CArray<FliesswegEintrag, const FliesswegEintrag&> fliesswege;
    bool loeschwasser = false;  // a hydrant ends here
    // Use and frequency, protection, maintenance, operator qualification, remarks.
    CString texte[5];
  };

  // A record the calculation hands to the installation to own.
  class OwnedRecord {
   public:
    virtual ~OwnedRecord() = default;
    virtual void empty() {}
  };

  vxNetAnlage();
  ~vxNetAnlage() override;
  vxNetAnlage(const vxNetAnlage&) = delete;
  vxNetAnlage& operator=(const vxNetAnlage&) = delete;

  // Marks every component, last to first; the installation's own mark stays.
  void setVisited(bool visited) override;

  virtual bool hasUfcData() const;
  virtual bool isUfcFlagSet() const;
  virtual int getUfcMode() const;
  virtual void getUfcSettings(int& stage, double& temperature, double& spread) const;
  // The name the start component keeps, else "Trinkwasseranlage Nr. %d".
  virtual CString getDisplayName() const;
  virtual void setDisplayName(const CString& name);
  // Components, then controllers; out: the last one looked at when none matches.
  virtual bool findBauteil(int32_t number, vxNetBauteil*& component) const;
  virtual bool findBauteilById(const CString& id, vxNetBauteil*& component) const;
  // Ordinary, then ring-line sections.
  virtual bool findTeilstrecke(int32_t number, vxNetTeilstrecke*& section) const;
  virtual bool findTeilstreckeByBauteilId(const CString& id, vxNetTeilstrecke*& section) const;
  virtual bool findFliessweg(int32_t number, vxNetFliessweg*& path) const;
  // The flow path that holds the component or whose partner holds it.
  virtual bool findFliesswegByBauteilId(const CString& id, vxNetFliessweg*& path) const;

  vxNetBauteil* findBauteilByType(int32_t typeCode) const;
  // Component identifiers, last to first, then those of the controllers.
  void collectElementIds(CStringArray& ids) const;
  // The identifiers collectElementIds appends, shared by the reports that name the installation;
  // collected anew when a component or an identifier differs from those of the last collection.
  std::shared_ptr<const CStringArray> getElementIds() const;
  bool getExtents(vxBaseExtents& box) const;
  // Every component chooses its fitting, from the last to the first.
  void selectArmaturen();
  // Every section's losses, last to first (a section whose kept calculation still holds is left
  // as it is), then every flow path's pressure balance.
  void calculateSections();
  // Sections calculated and left alone by calculateSections so far.
  uint64_t getCalculatedSections() const;
  uint64_t getReusedSections() const;
  // Gives back what calculateSections keeps for its next pass (which then calculates every
  // section afresh): for a run that calculates no more.
  void releaseSectionMemo();
  // Each component assigns its dimension; failures are reported, answer false.
  bool checkDimensions();
  bool collectEntnahmestellen();
  void sortEntnahmestellen();
  const CArray<EntnahmestellePrintData*, EntnahmestellePrintData*>& getEntnahmestellen() const {
    return m_entnahmestellen;
  }
  CStringArray& getSummaryLines(int stage);
  void markFlowPaths();
  void clearOwnedRecords();

  vxNetBauteil* getStartBauteil() const { return m_start; }
  void setStartBauteil(vxNetBauteil* start) { m_start = start; }
  vxNetFliesswegArray& getFliesswege() { return m_fliesswege; }
  vxNetFliesswegArray& getPartnerFliesswege() { return m_partnerFliesswege; }
  vxNetTeilstreckeArray& getTeilstrecken() { return m_teilstrecken; }
  vxNetTeilstreckeArray& getRingTeilstrecken() { return m_ringTeilstrecken; }
  vxNetBauteilArray& getBauteile() { return m_bauteile; }
  vxNetBauteilArray& getRegler() { return m_regler; }
  CArray<TwPumpe*, TwPumpe*>& getPumpen() { return m_pumpen; }
  CArray<TwDruckminderer*, TwDruckminderer*>& getDruckminderer() { return m_druckminderer; }
  CArray<vxNetAnlage*, vxNetAnlage*>& getZirkAnlagen() { return m_zirkAnlagen; }
  CalculationSummary& getCalculationSummary() { return m_summary; }
  // The rooms of the room book, in the order the flow paths met them; renewed by each calculation.
  std::vector<RaumEintrag>& getRaumEintraege() { return m_raumEintraege; }
  const std::vector<RaumEintrag>& getRaumEintraege() const { return m_raumEintraege; }
  CArray<OwnedRecord*, OwnedRecord*>& getOwnedRecords() { return m_ownedRecords; }
  // The sizing's phase: 2 while dimensions and sections are recomputed after the flushing devices.
  int32_t getCalculationPhase() const { return m_calculationPhase; }
  void setCalculationPhase(int32_t phase) { m_calculationPhase = phase; }

 protected:
  // Searches over two arrays that the installation kinds share: the first
  // entry with the number; the first component with the identifier (the last
  // one looked at stays in `component` when none has it); the first section
  // holding a component with the identifier.
  template <class T>
  static bool findNumberIn(const CArray<T*, T*>& first, const CArray<T*, T*>& second, int32_t number, T*& found) {
    for (const CArray<T*, T*>* items : {&first, &second})
      for (INT_PTR i = 0; i < items->GetSize(); ++i)
        if ((*items)[i] && (*items)[i]->getNumber() == number) {
          found = (*items)[i];
          return true;
        }
    return false;
  }
  static bool findIdIn(const vxNetBauteilArray& first, const vxNetBauteilArray& second, const CString& id,
                       vxNetBauteil*& component);
  static bool findHolderIn(const vxNetTeilstreckeArray& first, const vxNetTeilstreckeArray& second, const CString& id,
                           vxNetTeilstrecke*& section);

 private:
  void deleteEntnahmestellen();

  std::unique_ptr<CStringArray> m_textLines;
  vxNetBauteil* m_start = nullptr;
  int32_t m_value1 = 0;
  int32_t m_value2 = 0;
  void* m_reference = nullptr;
  vxNetFliesswegArray m_fliesswege;
  vxNetFliesswegArray m_partnerFliesswege;
  vxNetTeilstreckeArray m_teilstrecken;
  vxNetTeilstreckeArray m_ringTeilstrecken;
  vxNetBauteilArray m_bauteile;
  vxNetBauteilArray m_regler;
  CArray<TwPumpe*, TwPumpe*> m_pumpen;
  CArray<TwDruckminderer*, TwDruckminderer*> m_druckminderer;
  CArray<vxNetAnlage*, vxNetAnlage*> m_zirkAnlagen;
  CalculationSummary m_summary;
  std::vector<RaumEintrag> m_raumEintraege;
  CArray<OwnedRecord*, OwnedRecord*> m_ownedRecords;  // owned
  int32_t m_value16 = 0;
  int32_t m_calculationPhase = 0;
  CArray<EntnahmestellePrintData*, EntnahmestellePrintData*> m_entnahmestellen;  // owned
  std::unique_ptr<UFCData> m_ufcData;
  std::unique_ptr<SectionCalculationMemo> m_sectionMemo;     // made at the first calculateSections
  mutable std::shared_ptr<const CStringArray> m_elementIds;  // getElementIds; null until asked
};

typedef CArray<vxNetAnlage*, vxNetAnlage*> vxNetAnlageArray;

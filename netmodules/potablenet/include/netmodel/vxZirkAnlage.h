// A circulation installation: the circulation loop of one water heater (or
// drinking-water cooler) with its circulation sections and flow paths, the
// draw-off sections it keeps warm, its pumps, balancing valves and results.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "netmodel/vxNetAnlage.h"

class smallbuffer;
class vxNetContainer;
class vxNetFliessweg;
class vxZirkDrawOffIndex;

// Circulation results of a circulation installation.
class CZirkAnlageErgebnis {
 public:
  virtual ~CZirkAnlageErgebnis() = default;
  void clear() { *this = CZirkAnlageErgebnis(); }

  // One operating set: normal operation or thermal disinfection.
  struct Set {
    double heatFlow = 0.0;               // W, all sections
    double heatFlowSupply = 0.0;         // W, supply sections
    double heatFlowCirculation = 0.0;    // W, circulation sections
    double volumeFlow = 0.0;             // m³/s at the start component
    double maxLoss = 0.0;                // Pa, largest flow-path total
    double minLoss = 0.0;                // Pa, smallest flow-path total
    double temperatureDifference = 0.0;  // K, supply − return at the generator
    int32_t simulationSteps = 0;         // Newton steps of the simulated run; 0 not simulated
    double simulationNorm = 0.0;         // Pa, final residual norm of the simulated run
    bool simulationBalanced = false;
  };
  void reset() { clear(); }

  vxNetFliessweg* worstPath = nullptr;              // not owned
  vxNetFliessweg* worstPathDisinfection = nullptr;  // not owned
  double zirkLaenge = 0.0;                          // circulation pipe length (m)
  double supplyLength = 0.0;                        // supply pipe length (m)
  double zirkVolumen = 0.0;                         // circulation pipe volume (m³)
  double supplyVolume = 0.0;                        // supply pipe volume (m³)
  double shortestPath = 0.0;                        // m
  double longestPath = 0.0;                         // m
  int32_t minDn = 0;
  int32_t maxDn = 0;
  int32_t backflowPreventers = 0;
  int32_t radiators = 0;
  int32_t inlinerPaths = 0;
  Set normal;
  Set disinfection;
};

class vxZirkAnlage : public vxNetAnlage {
  DECLARE_DYNCREATE(vxZirkAnlage)

 public:
  // Results of the two lowered-operation stages.
  struct UFCData {
    virtual ~UFCData() = default;
    CZirkAnlageErgebnis stufe1;
    CZirkAnlageErgebnis stufe2;
  };

  vxZirkAnlage();
  ~vxZirkAnlage() override;

  bool hasUfcData() const override;
  bool isUfcFlagSet() const override;
  int getUfcMode() const override;
  void getUfcSettings(int& stage, double& temperature, double& spread) const override;
  CString getDisplayName() const override;
  void setDisplayName(const CString& name) override;
  bool findBauteil(int32_t number, vxNetBauteil*& component) const override;
  bool findBauteilById(const CString& id, vxNetBauteil*& component) const override;
  bool findTeilstrecke(int32_t number, vxNetTeilstrecke*& section) const override;
  bool findTeilstreckeByBauteilId(const CString& id, vxNetTeilstrecke*& section) const override;
  bool findFliessweg(int32_t number, vxNetFliessweg*& path) const override;
  bool findFliesswegByBauteilId(const CString& id, vxNetFliessweg*& path) const override;

  // A hot-water circulation: no generator, or one that is no water cooler.
  bool isWarmwasserZirkulation() const;
  // The heater's lowered-operation stage 1 or 2; untouched for other stages.
  void getUfcOptionSet(int stage, bool& on, double& temperature, double& spread) const;
  void setUfcMode(int mode);
  void clearUfcMode();
  // Supply and limit temperature (K) of a calculation case.
  double getVorlauftemperatur(int32_t calculationCase) const;
  double getGrenztemperatur(int32_t calculationCase) const;
  double getGeneratorTemperatur() const;
  double getGrenztemperaturEinstellung() const;
  int countZirkulationspumpen() const;

  // Appends unless null.
  void addBauteil(vxNetBauteil* component);
  void addTeilstrecke(vxNetTeilstrecke* section);
  void addFliessweg(vxNetFliessweg* path);

  void recalculate();
  // The sections of the flow dividers' ring flow paths, in flow order.
  void collectTeilstrecken(vxNetTeilstreckeArray& sections) const;

  // Builds the circulation sections from the circulation list (components taken
  // out of it), appends them to the container's circulation sections; false, reported.
  bool collectZirkulation(vxNetContainer* container, vxNetTeilstreckeArray& containerSections, smallbuffer& zirkList);
  // Successor links, circulation flow paths and their draw-off partners; false, reported. The
  // draw-off partners from `drawOffs` where it holds this installation (one index made for all
  // installations of the container), else from an index of this installation's own.
  bool determineFliesswege(vxNetContainer* container, vxZirkDrawOffIndex* drawOffs = nullptr);
  // The draw-off flow path a circulation flow path returns from: new, owned by the
  // caller, or null; without the recompute flag an existing partner.
  vxNetFliessweg* findEntnahmeFliessweg(vxNetContainer* container, vxNetFliessweg* path, bool recompute);

  // Entries by index of the circulation flow paths, the circulation sections, the supply sections
  // and the draw-off components; an index out of range throws the invalid-argument exception.
  vxNetFliessweg* getFliessweg(INT_PTR index) const;
  vxNetTeilstrecke* getTeilstrecke(INT_PTR index) const;
  vxNetTeilstrecke* getTeilstrecke2(INT_PTR index) const;
  vxNetBauteil* getZusatzBauteil(INT_PTR index) const;

  // Lowered-operation results, made with the create flag.
  UFCData* getUFCData(bool create);

  vxNetBauteil* getGenerator() const { return m_generator; }
  void setGenerator(vxNetBauteil* generator) { m_generator = generator; }
  CZirkAnlageErgebnis& getErgebnis() { return m_ergebnis; }
  bool isSymmetrisch() const { return m_symmetrisch; }
  void setSymmetrisch(bool symmetric) { m_symmetrisch = symmetric; }
  vxNetBauteilArray& getStrangventile() { return m_strangventile; }
  vxNetBauteilArray& getZirkPumpen() { return m_pumpen; }
  vxNetBauteilArray& getVenturiDuesen() { return m_venturiDuesen; }
  vxNetBauteilArray& getZirkBauteile() { return m_zirkBauteile; }
  vxNetBauteilArray& getEntnahmeBauteile() { return m_entnahmeBauteile; }
  vxNetTeilstreckeArray& getZirkTeilstrecken() { return m_zirkTeilstrecken; }
  vxNetTeilstreckeArray& getEntnahmeTeilstrecken() { return m_entnahmeTeilstrecken; }
  vxNetFliesswegArray& getZirkFliesswege() { return m_zirkFliesswege; }
  const vxNetBauteilArray& getZirkBauteile() const { return m_zirkBauteile; }
  const vxNetBauteilArray& getEntnahmeBauteile() const { return m_entnahmeBauteile; }
  const vxNetTeilstreckeArray& getZirkTeilstrecken() const { return m_zirkTeilstrecken; }
  const vxNetTeilstreckeArray& getEntnahmeTeilstrecken() const { return m_entnahmeTeilstrecken; }
  const vxNetFliesswegArray& getZirkFliesswege() const { return m_zirkFliesswege; }

 private:
  CZirkAnlageErgebnis m_ergebnis;
  bool m_symmetrisch = false;
  vxNetBauteilArray m_strangventile;
  vxNetBauteilArray m_pumpen;
  vxNetBauteilArray m_venturiDuesen;
  vxNetBauteilArray m_zirkBauteile;
  vxNetBauteilArray m_entnahmeBauteile;
  vxNetTeilstreckeArray m_zirkTeilstrecken;
  vxNetTeilstreckeArray m_entnahmeTeilstrecken;
  vxNetFliesswegArray m_zirkFliesswege;
  vxNetBauteil* m_generator = nullptr;
  std::unique_ptr<UFCData> m_ufcData;
  std::vector<std::unique_ptr<vxNetFliessweg>> m_ownedPartners;  // the draw-off flow paths made here
};

typedef CArray<vxZirkAnlage*, vxZirkAnlage*> vxZirkAnlageArray;

// The circulation installation of the current network whose circulation or draw-off sections hold
// the component's section; null without a network or when none does.
vxZirkAnlage* FindZirkAnlageOfBauteil(const vxNetBauteil& component);

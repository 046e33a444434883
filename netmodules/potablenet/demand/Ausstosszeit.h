// Ejection time: how long a hot-water tapping point, opened with its test flow, takes until the
// water there reaches the test temperature. A transient simulation of the water temperature along
// the pipes from the last circulated section (or from where the medium begins) to the tap, or under
// SVGW W3 twice the transit time (SIA 385/2); the check of every hot and mixed-water flow path.
#pragma once

#include <cstdint>
#include <vector>

#include "netmodel/vxNetFliessweg.h"
#include "sizing/SizingChecks.h"

class TwRohr;
class TwVerbraucher;
class vxNetAnlage;

// One temperature node: the current and the next value (°C).
struct TEMPFIELD {
  double current = 0.0;
  double next = 0.0;
};

// One pipe of a chain with what the simulation needs of it.
struct CPipe {
  TwRohr* pipe = nullptr;
  double length = 0.0;  // m
  int firstNode = 0;    // node indices held in the chain
  int lastNode = 0;
  double dx = 0.0;        // m, cell length
  double cellTime = 0.0;  // s, dx / v
  double a = 0.0;         // m²/s, diffusivity of water
  double v = 0.0;         // m/s, magnitude
  double k = 0.0;         // 1/s, loss rate U / (rho cp A)
  double loss = 0.0;      // W/(m K), heat transmission per metre U
  double ambient = 0.0;   // °C
  double area = 0.0;      // m²
  bool ring = false;
  double tIn = 0.0;  // °C, steady state
  double tOut = 0.0;
};

class AusstosszeitBerechnung : public vxNetFliessweg::AttachedResult {
 public:
  static constexpr double kNie = 1e10;  // s: the test temperature is never reached

  // True when a result exists. The flow distribution and the only-tap flag are back on every exit.
  // `circulated`: the sections of the installation kept warm by circulation.
  bool calculate(vxNetFliessweg* path, vxNetAnlage* installation, const CirculatedSectionSet& circulated);

  double getAusstosszeit() const { return m_ejection; }
  double getErlaubteZeit() const { return m_permitted; }
  // The temperature at the tap now (°C): chain 1's last node, with chain 2 the mix of both.
  double getZapftemperatur() const;
  double getPrueftemperatur() const { return m_testTemperature; }
  double getStarttemperatur() const { return m_start; }
  double getBeharrungstemperatur() const { return m_steady; }
  double getBeharrungszeit() const { return m_timeToSteady; }
  double getZeitschritt() const { return m_dt; }
  double getPruefdurchfluss() const { return m_testFlow; }  // m³/s
  bool endsAtCirculation() const { return m_circulatedEnd; }
  vxNetFliessweg* getFliessweg() const { return m_path; }
  TwVerbraucher* getVerbraucher() const { return m_consumer; }

  // Chains 1 and 2 (chain 2 only through a ring line).
  int getKnotenAnzahl(int chain) const;
  double getKnotenTemperatur(int chain, int node) const;
  double getLaenge(int chain) const;
  // Distance (m) of the node from its chain's start.
  double getKnotenAbstand(int chain, int node) const;
  // Smallest and largest DN of the pipes of both chains (0 without pipes).
  int32_t getMinDn() const;
  int32_t getMaxDn() const;
  const std::vector<CPipe>& getKette(int chain) const { return chain == 2 ? m_chain2 : m_chain1; }

  // Step by step from outside (the ejection dialog), on the grid and time step of calculate():
  // the fields back at their initial state, one time step of both chains, and the loop's checks.
  // False from startSteps() without a usable grid (no chain, no time step, no finite transit).
  bool startSteps();
  void step();
  bool isPrueftemperaturErreicht() const { return getZapftemperatur() >= m_testTemperature; }
  // The tap within 0.5 % of 60 K of the steady temperature.
  bool isStationaer() const;
  // The larger chain's transit time Σ L / v (s): the volume exchange time; infinite without flow.
  double getAustauschzeit() const;
  // The water in the chain's pipes (m³); of chain 2 only the pipes chain 1 does not hold.
  double getVolumen(int chain) const;

  // The time step of the fields (interior nodes), node 0 kept, the last node extrapolated.
  static void advance(std::vector<TEMPFIELD>& field, const std::vector<CPipe>& pipes, double dt, double start,
                      double initial);
  // Nodes and cells of a chain whose start cell is dx0: the pipes' node indices, dx and cell
  // times; the node count.
  static int discretise(std::vector<CPipe>& pipes, double dx0);

 private:
  // `transit`: the longer chain's transit time.
  bool simulate(double transit);
  void steadyState();

  vxNetFliessweg* m_path = nullptr;
  TwVerbraucher* m_consumer = nullptr;
  vxNetAnlage* m_installation = nullptr;
  std::vector<CPipe> m_chain1, m_chain2;
  std::vector<TEMPFIELD> m_field1, m_field2;
  double m_start = 0.0;
  double m_initial = 0.0;
  double m_steady = 0.0;
  double m_dt = 0.0;
  double m_testFlow = 0.0;
  double m_permitted = 0.0;
  double m_ejection = kNie;
  double m_timeToSteady = 0.0;
  double m_testTemperature = 0.0;
  bool m_circulatedEnd = false;
  double m_capacity1 = 0.0, m_capacity2 = 0.0;  // at the chains' meeting point
};

// The ejection times of the installation's hot and mixed flow paths, their reports and the heater
// advice.
void CalculateAusstosszeiten(vxNetAnlage* installation);
// The driver's step.
void AusstosszeitStep(vxNetAnlage* installation, int pass);
// The result attached to the flow path; null without.
AusstosszeitBerechnung* GetAusstosszeitErgebnis(const vxNetFliessweg* path);
// A captured network of state above 0, the evaluation active and a result at a flow path of the
// installation (of every installation for none).
bool HasAusstosszeitErgebnisse(vxNetAnlage* installation);

// The inliner of a circulation flow path: the return laid inside the hot-water riser. Hot water
// rises in the annulus, turns at the top and falls inside the inliner; the two streams exchange
// heat through the inliner wall while the annulus loses heat to the surroundings. A finite-
// difference model along the height, solved as one linear system of 2N equations.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "netmodel/vxNetFliessweg.h"

class vxNetBauteil;
class vxNetTeilstrecke;

class CInlinerModell : public vxNetFliessweg::AttachedResult {
 public:
  // Results of one set (normal operation or thermal disinfection); temperatures in °C.
  struct Ergebnis {
    double inletTemperature = 0.0;                          // main pipe, bottom
    double topTemperature = 0.0;                            // where the water turns
    double outletTemperature = 0.0;                         // inliner, bottom
    double massFlow = 0.0;                                  // kg/s
    std::vector<std::pair<double, double>> mainProfile;     // height (m) -> °C
    std::vector<std::pair<double, double>> inlinerProfile;  // height (m) -> °C
    bool solved = false;
  };

  // L1 main-pipe length, L2 inliner length (m): L = max(L1, L2), N = max(floor(2·L), 2) cells of L/N.
  void discretize(double mainLength, double inlinerLength);
  double getMainLength() const { return m_mainLength; }
  double getInlinerLength() const { return m_inlinerLength; }
  double getLength() const { return m_length; }
  int32_t getCellCount() const { return m_cells; }
  double getCellHeight() const { return m_cellHeight; }

  // One set: inlet temperature (°C), mass flow (kg/s, at least 1e-6), cp (J/(kg·K)), heat transfer
  // of the main pipe to the surroundings and through the inliner wall (W/(m·K)) and the ambient
  // temperature (°C). False (results cleared) when the system has no solution.
  bool solve(bool disinfection, double inletTemperature, double massFlow, double cp, double transferAmbient,
             double transferInliner, double ambient);
  const Ergebnis& getErgebnis(bool disinfection) const { return disinfection ? m_disinfection : m_normal; }
  // A profile's temperature at a height, linear between the nodes; the end values outside.
  static double profileAt(const std::vector<std::pair<double, double>>& profile, double height);

  // ---- the model on its flow path
  vxNetFliessweg* path = nullptr;                  // not owned
  vxNetBauteil* startBauteil = nullptr;            // first inliner fitting
  vxNetBauteil* branchBauteil = nullptr;           // inliner branch, where the return enters
  vxNetBauteil* endBauteil = nullptr;              // second inliner fitting
  std::vector<vxNetTeilstrecke*> mainSections;     // start up to the branch
  std::vector<vxNetTeilstrecke*> inlinerSections;  // branch to the end
  // L1 and L2 of the sections.
  void discretize();
  // Length-weighted mean ambient (°C) and heat transfer of the main pipes to the surroundings, and
  // the transfer through the inliner wall (W/(m·K)): 10 without an inliner pipe.
  void getWaermeuebergang(double& ambient, double& transferAmbient, double& transferInliner) const;
  // Solves the set from the first main section's inlet temperature and mass flow.
  bool solve(bool disinfection);
  // The set's profiles into the sections' and components' temperatures (K).
  void applyTemperatures(bool disinfection);
  // Main and inliner sections count as visited for the temperature propagation.
  void markSectionsDone();
  // The inliner fittings and the branch point to the model; detach clears what still points here.
  void attachToComponents();
  void detachFromComponents();

 private:
  double m_mainLength = 0.0;
  double m_inlinerLength = 0.0;
  double m_length = 0.0;
  int32_t m_cells = 2;
  double m_cellHeight = 0.0;
  Ergebnis m_normal;
  Ergebnis m_disinfection;
};

// The heat-transfer fluids of the heating and cooling network: the project's global fluid and the
// installation fluids of heat sources, kept as drawing variables, and the fluid physics the
// hydraulic calculation uses.
#pragma once

#include <memory>
#include <vector>

#include <PipeTab/MediumTab.h>
#include <afx/string.h>

class CWnd;

class CHzMediumManager {
 public:
  static CHzMediumManager& instance();

  CHzMediumManager(const CHzMediumManager&) = delete;
  CHzMediumManager& operator=(const CHzMediumManager&) = delete;

  // The fluid with that pin; the global fluid for a negative number or a pin no fluid has.
  MediumTabClass& getMedium(int number);
  // The fluid with that pin (searched from the end) or null.
  MediumTabClass* findMedium(int pin);
  // Takes ownership; the fluid's pin is the last used pin + 1. Returns the pin.
  int addMedium(std::unique_ptr<MediumTabClass> medium);
  // Deletes every fluid with that pin.
  void removeMedium(int pin);
  CString getMediumDisplayName(int pin);
  // True while no network is captured, it has no current installation or the choice of fluids per
  // heat source is off; else whether more than one installation has a heat source of that fluid.
  bool isMediumShared(int pin) const;

  // clear, loadGlobalMedium, loadInstallationMedia; true.
  bool reload();
  void clear();
  // True when the global fluid has rows afterwards.
  bool loadGlobalMedium();
  void loadInstallationMedia();
  void saveMedia();
  void saveGlobalMedium();
  // Reads the fluid file a drawing variable names (or the default file) from the content folder's
  // "Calculation\"; true when a file was loaded.
  bool loadMediumFile(const CString& variable, const CString& defaultName, MediumTabClass& medium);

  // The fluid editors; the installation one sets `number` to the new pin or -1.
  void editGlobalMedium(CWnd* parent);
  void editInstallationMedium(CWnd* parent, int& number);

  MediumTabClass& getGlobalMedium() { return m_global; }
  int getMediumCount() const { return static_cast<int>(m_media.size()); }
  MediumTabClass* getMediumAt(int index) { return m_media.at(static_cast<size_t>(index)).get(); }
  int getLastUsedPin() const { return m_lastUsedPin; }

  // The fluid folder: content folder + "Calculation\".
  static CString getCalculationFolder();

 private:
  CHzMediumManager() = default;
  ~CHzMediumManager() = default;

  std::vector<std::unique_ptr<MediumTabClass>> m_media;
  MediumTabClass m_global;
  // The global fluid came from its stored text (the dialog's last OK): its name is the user's.
  bool m_globalStored = false;
  int m_lastUsedPin = 1;
};

// Properties of fluid `number` (-1 the global fluid) at T in K; a table answer of 1e-10 or less
// (or not a number) gives 1000 kg/m³, 1e-6 m²/s and 4200 J/(kg K).
double GetFluidDensity(int number, double T);
double GetFluidViscosity(int number, double T);
double GetFluidHeatCapacity(int number, double T);

// Q / (cp((T1 + T2) / 2) × (T1 − T2)); 0 when |T1 − T2| < 1e-10.
double CalcMassFlowFromHeat(int number, double Q, double T1, double T2);
// cp((T1 + T2) / 2) × m × (T1 − T2).
double CalcHeatFromMassFlow(int number, double m, double T1, double T2);
// Q / (ΔT × cp(T)); 0 when ΔT < 1e-10.
double CalcMassFlowFromSpread(int number, double Q, double dT, double T);
// Outlet temperature of a heat flow Q given off by the mass flow m entering at Tin, with cp at the
// mean temperature; false for |m| < 1e-10, a result that is not a number, or no convergence.
bool CalcOutletTemperature(int number, double Q, double m, double Tin, double& Tout);
inline constexpr int kMaxOutletTemperatureSteps = 100;
// Ta − exp(−L k / (m cp)) (Ta − Tin); Tin for L ≤ 0, Ta for m cp ≤ 0.
double CalcPipeOutletTemperature(const double& L, const double& Ta, const double& Tin, const double& m, const double& k,
                                 const double& cp);

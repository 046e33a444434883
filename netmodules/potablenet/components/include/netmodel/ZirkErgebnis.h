// Circulation results of a component or pipe section: one set for normal operation and one for
// thermal disinfection. Calculation accessors follow the calculation case (1 and 3 normal, 0 and 2
// disinfection); display accessors follow the result view switch.
#pragma once

#include <cstdint>
#include <memory>

class CZirkErgebnis {
 public:
  // One result set; pressures in Pa, kv in m³/h, mass flow in kg/s, heat in W, temperatures in K.
  struct Set {
    double apparatusLoss = 0.0;
    double singleResistances = 0.0;  // report column "Z"
    double pipeFriction = 0.0;       // "RL"
    double valveLoss = 0.0;          // balancing valve
    double totalLoss = 0.0;          // "DPGES"
    double kv = 0.0;
    double massFlow = 0.0;
    double heatLoss = 0.0;
    double cumulativeHeat = 0.0;  // heat flow downstream
    double inletTemperature = 0.0;
    double outletTemperature = 0.0;
    double inletEnthalpyFlow = 0.0;
    double outletEnthalpyFlow = 0.0;
  };

  static constexpr double kNormalTemperature = 333.15;        // K, a new record's normal set
  static constexpr double kDisinfectionTemperature = 348.15;  // K, a new record's disinfection set

  CZirkErgebnis() { init(kNormalTemperature, kDisinfectionTemperature); }

  // All values 0, both flags cleared, the temperatures of the sets (inlet and outlet) as given.
  void init(double normalTemperature, double disinfectionTemperature);
  // Clears the opening pressure and the pressure values (apparatus loss to kv) of the sets the
  // case recomputes: 0 both, 1 and 3 normal, 2 disinfection.
  void resetForCalculationCase(int32_t calculationCase);
  // Adds another record in the current case: opening pressure, the pressure values and the kv
  // values combined in series.
  void add(const CZirkErgebnis& other);

  // Volume flow of a set: mass flow / water density at the set's mean temperature (m³/s).
  double getVolumenstrom() const;
  double getVolumenstromDesinfektion() const;

  // Display getters (result view switch).
  const Set& shown() const;
  double getApparateverlust() const { return shown().apparatusLoss; }
  double getEinzelwiderstaende() const { return shown().singleResistances; }
  double getRohrreibung() const { return shown().pipeFriction; }
  double getArmaturverlust() const { return shown().valveLoss; }
  double getGesamtDruckverlust() const { return shown().totalLoss; }
  double getMassenstrom() const { return shown().massFlow; }
  double getWaermeverlust() const { return shown().heatLoss; }
  double getEintrittstemperatur() const { return shown().inletTemperature; }
  double getAustrittstemperatur() const { return shown().outletTemperature; }
  double getMitteltemperatur() const { return (shown().inletTemperature + shown().outletTemperature) / 2.0; }
  double getTemperaturdifferenz() const { return shown().inletTemperature - shown().outletTemperature; }

  // Calculation accessors: the set of the current calculation case.
  Set& current();
  const Set& current() const;
  double getCalcMassenstrom() const { return current().massFlow; }
  double getCalcMitteltemperatur() const { return (current().inletTemperature + current().outletTemperature) / 2.0; }
  void setCalcMassenstrom(double v) { current().massFlow = v; }
  void addCalcMassenstrom(double v) { current().massFlow += v; }
  void addCalcApparateverlust(double v) { current().apparatusLoss += v; }
  void addCalcEinzelwiderstaende(double v) { current().singleResistances += v; }
  void addCalcArmaturverlust(double v) { current().valveLoss += v; }

  bool inliner = false;
  double openingPressure = 0.0;  // Pa, summed spring opening pressure
  Set normal;
  Set disinfection;
  bool visited = false;
};

// The result view switch "thermische Desinfektion": display accessors show the disinfection set.
bool IsZirkDesinfektionView();
void SetZirkDesinfektionView(bool disinfection);

// Series combination of two kv values (m³/h): kv1·kv2 / sqrt(kv1² + kv2²) when both exceed 1e-10,
// else the second when it does, else the first.
double CombineKvInSeries(double kv1, double kv2);

// Circulation results of the lowered-operation stages 1 and 2 of a section or component, each made
// on first request and owned here.
class CZirkStufenErgebnisse {
 public:
  // The record of stage 1 or 2, made with the create flag; null for another stage or when missing.
  CZirkErgebnis* get(int stage, bool create);
  const CZirkErgebnis* get(int stage) const;
  // Copies the record into the stage's record when that exists (with the create flag: made first).
  void copyFrom(const CZirkErgebnis& record, int stage, bool create);

 private:
  std::unique_ptr<CZirkErgebnis> m_stufen[2];
};

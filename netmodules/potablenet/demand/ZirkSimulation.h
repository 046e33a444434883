// The circulation simulation: the mass flow of every circulation flow path found by Newton's method
// so that the pump pressure of each flow path equals the losses along its loop; temperatures and
// losses are recomputed at every trial. Also the disinfection loop of the simulated run.
#pragma once

#include <functional>

class vxNetBauteil;
class vxNetFliessweg;
class vxZirkAnlage;

// ---- constants of the simulation
constexpr double kZirkSimDifferenceStep = 0.1 / 3600.0;  // kg/s, forward-difference Jacobian
constexpr double kZirkSimLowestMassFlow = 1e-12;         // kg/s, floor of the variables
constexpr double kZirkSimSmallestStep = 1e-12;           // the line search gives up below it
constexpr int kZirkSimMaxSteps = 100;                    // Newton steps of one run

// The system the Newton step works on: n mass flows, their residuals from the current state.
class CZirkNewtonSystem {
 public:
  virtual ~CZirkNewtonSystem() = default;
  virtual int size() const = 0;
  virtual double variable(int i) const = 0;
  // Stores the variable (kg/s) without evaluating.
  virtual void setVariable(int i, double value) = 0;
  // The value at the start of the step.
  virtual void setIterate(int i, double value) = 0;
  // Adds h to variable j and to the flows it carries (no redistribution); with evaluate the
  // temperatures and losses are recomputed.
  virtual void shift(int j, double h, bool evaluate) = 0;
  // Residual (Pa) of row i in the current state.
  virtual double residual(int i) = 0;
  // The whole evaluation for the stored variables: flows, temperatures, losses.
  virtual void evaluate() = 0;
  // Convergence tolerance (Pa).
  virtual double tolerance() const = 0;
  // Polled at the step's marked points.
  virtual bool cancelRequested() = 0;
};

// Largest |r_i| of the system (0 without rows).
double ZirkResidualNorm(CZirkNewtonSystem& system);
// How one Newton step ended.
enum class ZirkStepEnd : int {
  kCancelled = -1,
  kStalled = 0,   // no progress: a singular system, or the line search exhausted
  kAccepted = 1,  // a trial step accepted
  kConverged = 2,
};
// One step. norm holds the norm of the current state on entry and of the state left on return;
// lambda the last step length tried.
ZirkStepEnd ZirkNewtonStep(CZirkNewtonSystem& system, double& lambda, double& norm);

// 20 Pa up to 20 flow paths, evenly to 40 Pa at 40, 40 Pa above.
double GetZirkSimulationToleranz(int paths);
// Progress (%) shown for a residual norm (Pa).
int GetZirkSimulationProzent(double norm);
// The kind of the final report for a norm (Pa) not converged: 0 error above 1000 Pa, 1 warning from
// 100 Pa, 2 hint above 0 (the run then counts as balanced), -1 none.
int GetZirkNormReportKind(double norm);

// ---- the installation
// The circulation flow paths with a partner, in installation order (the numbering of the variables).
int CountZirkSimulationPaths(vxZirkAnlage& installation);
// True when the installation is balanced. The calculation case (1 or 2) is set by the caller.
bool SimulateCirculation(vxZirkAnlage& installation);
ZirkStepEnd CirculationNewtonStep(vxZirkAnlage& installation, double& lambda, double& norm);
void InitPathMassFlows(vxZirkAnlage& installation);
// Inlet and outlet temperature (current set, K) of every section with circulation results.
void InitCirculationTemperatures(vxZirkAnlage& installation, double temperature);
void CalculateInstallationPressureLosses(vxZirkAnlage& installation);
// The norm (Pa) of the current state; true when it lies strictly below the tolerance.
bool ComputeCirculationResidualNorm(vxZirkAnlage& installation, double& norm);
vxNetBauteil* FindCirculationPump(vxZirkAnlage& installation, vxNetFliessweg& path);
// Every pipe of the current network recomputes its ambient temperature and insulation data.
void RefreshPipeThermalData();

// The simulated run of one installation (normal operation, then thermal disinfection when it is
// switched on, with the rise of pumps and heater temperature); the case is 0 again afterwards.
// simulate defaults to SimulateCirculation.
void RunZirkSimulationCases(vxZirkAnlage& installation,
                            const std::function<bool(vxZirkAnlage&)>& simulate = std::function<bool(vxZirkAnlage&)>());

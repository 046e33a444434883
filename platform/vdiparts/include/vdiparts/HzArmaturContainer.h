// The heating valve container: the project's valve preselection of the
// heating and cooling networks and the valve catalogue they choose from.
#pragma once

#include "vdiparts/ArmaturContainer.h"

// Besides the drinking-water files the heating catalogue reads its own (kHzKatalogDateien):
// thermostatic valve bodies (4446), return screw fittings (4447) and single-pipe connection
// fittings (4457).
//
// Search rules of the heating kinds (flows in m³/h, kv in m³/h), over the preselection (global)
// or the model of the referenced valve (local), smallest DN as the base container's rules say:
// - a body with flow limiter suits a flow Q when its largest limit flow reaches Q; its setting is
//   the one of the smallest limit flow that still reaches Q;
// - a single-pipe fitting suits any wanted share; its setting is the one whose radiator share
//   kD / (kD + bypass kv), kD = _kvSerie(kS, passage kv), lies nearest to the share (the lower
//   setting on a tie), kS the kv of radiator and thermostatic valve in series.
class HzArmaturContainer : public RnArmaturContainer {
 public:
  // The one container of the process.
  static HzArmaturContainer& instance();

  static const std::vector<KatalogDatei>& kHzKatalogDateien();
  // The drinking-water files and the heating files of the folder (messages as the base says).
  int loadKatalog(const CString& folder, CStringArray* messages = nullptr);

  bool findGlobalTHKVDurchflussregler(double Q, ARMATUR& ref, bool bDnFest) const;
  bool findLocalTHKVDurchflussregler(double Q, ARMATUR& ref, bool bDnFest) const;
  // The kv of a body with flow limiter at its setting (its y1); false, kv 0, without one. The
  // flow and density are those of the operating point (the curve's kv does not depend on them).
  bool getKvMaxDFR(const ARMATUR& ref, double Q, double rho, double& kv) const;

  bool findGlobalEinrohrVerschraubung(double share, double kS, ARMATUR& ref) const;
  bool findLocalEinrohrVerschraubung(double share, double kS, ARMATUR& ref) const;
  // Bypass and passage kv of the fitting at its setting; false, both 0, without one.
  bool getKvIstEAV(const ARMATUR& ref, double& bypass, double& passage) const;
  // The least and the largest radiator share (fractions) the fitting's settings give with kS;
  // false, both 0, for no single-pipe fitting.
  static bool getHKMassenstromAnteileEAV(const vxVDIArmaturen::vxArmatur* fitting, double kS, double& min, double& max);
  // The radiator share of one fitting setting with kS (0 when nothing passes).
  static double getAnteilEAV(const vxVDIArmaturen::curveNode14& setting, double kS);
};

// The heating valve container: the project's valve preselection of the
// heating and cooling networks and the valve catalogue they choose from.
#pragma once

#include "vdiparts/ArmaturContainer.h"

// Besides the drinking-water files the heating catalogue reads its own (kHzKatalogDateien):
// thermostatic valve bodies (4446), return screw fittings (4447), single-pipe connection fittings
// (4457), shut-off valves (4445, linked 4449), throttle and balancing valves (4448), flow
// regulators (4452), check valves (4458), six-way valves (4459, with regulator 4460),
// differential-pressure controllers (4450, with flow limiter 4454), differential-pressure sensors
// (4451) and the control valves (three-way mixing 4453 and diverting 4455, two-way 4456: series of
// kvs and DN, see vxArmaturenModell::read).
//
// Search rules of the heating kinds (flows in m³/h, kv in m³/h), over the preselection (global)
// or the model of the referenced valve (local), smallest DN as the base container's rules say:
// - a body with flow limiter suits a flow Q when its largest limit flow reaches Q; its setting is
//   the one of the smallest limit flow that still reaches Q;
// - a flow regulator (4452, or the regulator part of a six-way valve 4460) suits a flow Q when the
//   largest flow of its setting range reaches Q; its setting is the one of the smallest flow that
//   still reaches Q (the smallest setting for a Q below the range: the checks tell). A Q of 0 or
//   less, or not a number, is no search: the id becomes 0 and the answer false;
// - a single-pipe fitting suits any wanted share; its setting is the one whose radiator share
//   kD / (kD + bypass kv), kD = _kvSerie(kS, passage kv), lies nearest to the share (the lower
//   setting on a tie), kS the kv of radiator and thermostatic valve in series;
// - a differential-pressure controller (4450) suits a kv limit L and a set point S (hPa) when its
//   set-point table reaches S (its largest set point × 100 at least S × 100, both rounded to whole
//   Pa) and, unless L is 1e9 or more, its kv range is given and its KVMAX reaches L; its setting is
//   the set point vxArmaturDDR::findSollwert finds for S × 100 Pa (the smallest that reaches S).
//   An S of 0 or less or not a number asks for no set point (the smallest is taken); an L of 0 or
//   less or not a number sets no limit;
// - a controller with flow limiter (4454) besides suits a flow Q when the largest flow of its
//   limiter reaches Q (any limiter for a Q of 0 or less or not a number).
class HzArmaturContainer : public RnArmaturContainer {
 public:
  // The one container of the process.
  static HzArmaturContainer& instance();

  static const std::vector<KatalogDatei>& kHzKatalogDateien();
  // The drinking-water files and the heating files of the folder (messages as the base says).
  int loadKatalog(const CString& folder, CStringArray* messages = nullptr);

  bool findGlobalTHKVDurchflussregler(double Q, ARMATUR& ref, bool bDnFest) const;
  bool findLocalTHKVDurchflussregler(double Q, ARMATUR& ref, bool bDnFest) const;
  // Flow regulators of the type (4452 or 4460) for the flow Q (m³/h), rules above.
  bool findGlobalDurchflussregler(double Q, ARMATUR& ref, int typ, bool bDnFest) const;
  bool findLocalDurchflussregler(double Q, ARMATUR& ref, int typ, bool bDnFest) const;
  // The kv (m³/h) at the operating point. A body with flow limiter: the kv of its setting (its y1;
  // the curve's kv does not depend on flow and density). A flow regulator, a six-way valve's
  // regulator part or a differential-pressure controller's flow limiter: the kv that passes Q (m³/h) at its least pressure difference with the
  // density rho, Q * sqrt(1e5 / (WIRKDRUCK * 100) * rho / 1000), or its kvs without a least
  // pressure difference. False, kv 0, when there is no such valve (or setting) or no kv.
  bool getKvMaxDFR(const ARMATUR& ref, double Q, double rho, double& kv) const;

  // Differential-pressure controllers (4450) and those with flow limiter (4454), rules above.
  bool findGlobalDiffdruckregler(double kvLimit, double setPoint, ARMATUR& ref, bool bDnFest) const;
  bool findLocalDiffdruckregler(double kvLimit, double setPoint, ARMATUR& ref, bool bDnFest) const;
  bool findGlobalDiffdruckreglerDFR(double kvLimit, double setPoint, double Q, ARMATUR& ref, bool bDnFest) const;
  bool findLocalDiffdruckreglerDFR(double kvLimit, double setPoint, double Q, ARMATUR& ref, bool bDnFest) const;
  // The setting text of a controller: the label of the set point at the reference's setting (its
  // set point "%g hPa" without label); empty without controller or setting. The kv does not change
  // a controller's setting.
  CString getEinstellungDDR(const ARMATUR& ref, double kv) const;
  // A controller with flow limiter: its set point's text, " / " and the label of the limiter's
  // setting for Q (the smallest flow that still reaches Q); the set point's text alone when Q is 0
  // or less.
  CString getEinstellungDDR_DFR(const ARMATUR& ref, double kv, double Q) const;
  // The P deviation (Pa) of the referenced controller at kv (vxArmaturDDR::getPAbweichung × 100);
  // 0 without controller.
  double getPAbweichungDDR(const ARMATUR& ref, double kv) const;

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

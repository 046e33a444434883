// The configuration of the heating or cooling network of the current drawing: catalogue and
// bill-of-material keys, sizing and balancing limits, valve design limits, capture options, valve
// lists, strand and storey names, the hot-water records and the network state. It lives in drawing
// variables; every key has a heating and a cooling name, chosen by the network kind at each call.
#pragma once

#include <vector>

#include <afx/collections.h>
#include <afx/string.h>

#include <cstddef>

#include "netmodel/CHzTwwGleichzeitigkeit.h"

// The parameter copy and reset choices (storage kind 1).
struct HzParameterCopy {
  int all = 1;          // HZ_BTPARAMETER_ALL: 1 all components, 0 a selection
  int copyData = 1;     // HZ_BTPARAMETER_COPYPAR
  int copyLengths = 1;  // HZ_BTPARAMETER_COPYPAR2
};

// The hot-water simultaneity of apartment stations ("HZ_TWW_SIM_" keys) and the buffer storage
// ("HZ_TWW_BUFFER_" keys).
using HzDhwSimultaneity = CHzTwwGleichzeitigkeit;
using HzDhwBuffer = CHzTwwBufferDaten;

class CHzKonfiguration {
 public:
  CHzKonfiguration();

  void setDefaults();
  // Reads the drawing's values; a missing one keeps its default, a value of the wrong type, not
  // finite or out of range keeps its default and is logged. Always true.
  bool load();
  // Heating only: the settings another program left on the hand-over point of the drawing, each
  // taken inside its range and stored at once (every value taken or refused is logged); the
  // point is erased. False in cooling, in the Revit host and without a point.
  bool takeOverHandedSettings();
  // Writes every stored value inside one committing project transaction.
  bool save();
  void loadValvePreselection();
  // The preselection entries of the last load that named no model ("HZ_ARM_0 = \"…\""), for the
  // calculation's report list.
  std::vector<CString> unknownValveModels;
  bool saveValvePreselection();
  // The network's layers; their number.
  int getNetLayers(CStringList& list) const;
  // The n-th name, 1-based; empty outside the list.
  CString getStrandName(int n) const;
  CString getStoreyName(int n) const;
  double GetMaxGradientForDn(int dn) const;
  // 2 best combination, 1 return screw fittings, 0 thermostatic valves.
  int GetReturnValveMode() const;
  // True when every bit of the mask is set in calcMode.
  bool hasCalcMode(int mask) const { return (mask & calcMode) == mask; }
  // The pipe-sizing criteria: 1 friction gradient, 2 velocity, 4 gradient by nominal diameter.
  void setSizingCriteria(int32_t mask) { calcMode = mask; }
  int checkDrawingType();
  // The old valve notice (RunOldValveNotice) when any of the three old valve lists holds an entry.
  void showOldValveDialog();

  // The catalogue entry and bill-of-material key the defaults take (set at start-up).
  static void setDefaultCatalogue(const CString& key, const CString& name, const CString& file);
  static void setDefaultBomKey(const CString& bomKey);

  CString catalogueKey;
  CString catalogueName;
  CString catalogueFile;
  CString bomKey;
  int captureAllComponents = 1;
  double searchRadius = 1.0;
  HzParameterCopy parameterCopy;
  int capture3dLayers = 1;
  CString deactivatedPipes;
  int drawingType = 1;
  int useLengthFactor = 1;
  double lengthFactor = 1.0;
  int useHeightFactor = 1;
  double heightFactor = 1.0;
  int calcMode = 3;
  int optDnMin = 15;
  int optDnMax = 150;
  double rMax = 100.0;
  double optRMin = 70.0;
  double optRMax = 200.0;
  double balancingTolerance = 100.0;
  double wMax = 0.8;
  double wMaxConnection = 0.5;
  int fittingLossShare = 0;
  int balanceAfterCalculation = 1;
  HzDhwSimultaneity dhwSimultaneity;
  HzDhwBuffer dhwBuffer;
  int sizeDescending = 1;
  double maxThermostaticValveLoss = 25000.0;
  CStringList globalThermostaticValves;
  int thkvAll = 0;
  int thkvMode = 0;
  int thkvDpMin = 1000;
  int thkvDpMax = 20000;
  double thkvAuthorityMax = 0.7;
  double thkvAuthorityMin = 0.3;
  double thkvRealAuthorityMax = 0.7;
  double thkvRealAuthorityMin = 0.3;
  double minLossBalancingValve = 0.0;
  double minLossDiffPressureController = 0.0;
  CStringList globalReturnValves;
  int rlvAll = 0;
  int rlvOpen = 0;
  int searchCombination = 0;
  CStringList globalBalancingValves;
  int useAllValves = 0;
  int pipeHeatLoss = 1;
  double ambientTemperature = 293.15;
  CString defaultRigidPipeSystem;
  CString defaultFlexiblePipeSystem;
  CStringList strandNames;
  CStringList storeyNames;
  int alwaysRecalcMaterial = 1;
  int volumeSurcharge = 10;
  int maxDiffPressureSurplus = 20;
  int maxSinglePipeDeviation = 5;
  CStringArray selectedElements;
  int netState = 0;
  int labelXpValue = 1;
  int designMode = 0;
  CString familyHeatRateParameter;
  CString familyFlowRateParameter;
  int familyParameterIndex = 0;

  // Held in memory only, read by the network model and the balancing.
  double zeta90Elbow = 0.7;
  double zeta45Elbow = 0.3;
  int apartmentStationMode = 0;  // 0 priority, 1 parallel
  int valveSettingMode = 1;      // 0 valves are left open, 1 minimum losses are preset
  int viewZoomFlag = 1;          // objects shown in the drawing are zoomed to (0: not)
  bool kvTargetsInForce = false;
  unsigned char balancingInProgress = 0;
  CString oldMaterialRecordName;
  CString dimensionSelectionText;

 private:
  // The members' initial values only.
  explicit CHzKonfiguration(std::nullptr_t) {}
};

// The module's one configuration; null before the start-up made it.
CHzKonfiguration* GetHzKonfiguration();
void SetHzKonfiguration(CHzKonfiguration* configuration);

// The three parts of each complete ";"-separated triple, joined again with ";".
void ParseTripleList(const CString& text, CStringList& list);
// The items joined with ";".
CString JoinStringList(const CStringList& list);
// The items up to the first empty part of a ";"-separated text.
void SplitStringList(const CString& text, CStringList& list);
// Every part of a ";"-separated list of names, empty ones too (sections refer to a name by its
// position); none for an empty text.
void SplitNameList(const CString& text, CStringList& list);

// The hot-water records in the drawing (heating keys in both kinds).
void SetDhwSimultaneityDefaults(CHzKonfiguration& configuration);
void LoadDhwSimultaneity(CHzKonfiguration& configuration);
void SaveDhwSimultaneity(const CHzKonfiguration& configuration);
void SaveDhwBufferRecord(const CHzKonfiguration& configuration);

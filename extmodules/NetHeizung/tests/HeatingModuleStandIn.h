// The heating module's object as the tests play it: the module's class with
// its operations recording what they are asked and answering as told.
#pragma once

#include <vector>

#include "heatnet/KdNetHeizung2.h"

struct HeatingStandInLog {
  int oldValveNotices = 0;
  int oldValveChoice = 1;
  int calculations = 0;
  int resets = 0;
  int labellings = 0;
  bool captured = false;
  std::vector<CString> katalog, settings, materials;
  std::vector<std::pair<bool, int>> defaults;
  CString strangValves, thermostatic, returnValves;
  std::vector<CString> radiatorValves;
  std::vector<CString> valveNodes;  // the makers of the valves handed as a node
  std::vector<KdRnModule::tReport> reportsToGive;
};

// The one stand-in object and its log (cleared by Reset).
CKdNetHeizung2& HeatingStandIn();
HeatingStandInLog& HeatingLog();
void ResetHeatingLog();

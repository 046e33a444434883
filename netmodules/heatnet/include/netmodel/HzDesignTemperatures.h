// Design temperatures of heat sources and circuits: whether a component dialog may edit them, the
// confirmation of a changed pair with the user's temperature-change mode, and the helpers that keep
// the sources of one installation on one pair and fluid.
#pragma once

#include <afx/string.h>
#include <corebase/DialogExt.h>

#include "netmodel/CHzTemperaturPaar.h"

class CWnd;
class vxNetAnlage;
class vxNetBauteil;

// The temperature-change modes, in the order of the dialog's choices.
enum HzTemperaturModus : int {
  kHzModusUnveraendert = 0,  // keep outputs and mass flows
  kHzModusLeistung = 1,      // keep outputs, recalculate mass flows
  kHzModusMassenstrom = 2,   // keep mass flows, recalculate outputs
  kHzModusIndividuell = 3,   // each consumer by its own setting
};

// The question which mode a changed pair applies to the consumers behind it.
class CTemperaturDialog : public CDialogExt {
 public:
  enum : UINT { IDD = 233, IDC_HINWEIS = 1561, IDC_MODUS0 = 1446, IDC_MODUS1, IDC_MODUS2, IDC_MODUS3 };
  explicit CTemperaturDialog(CWnd* parent = nullptr);

  int choice = 0;
  CString hint;
  CString caption;

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;
};

// 1 the design temperatures may be edited, 0 not now (no captured network or no circuit yet), −1
// the component has none.
int GetTemperatureEditState(const vxNetBauteil* component);
// Read-only state and hint of the dialog's temperature controls; true for states 1 and −1.
bool UpdateTemperatureControls(CWnd* dialog, const vxNetBauteil* component);
// The fluid button 1548 and its label 30403: shown outside host type 1, enabled for state 1.
void UpdateMediumControls(CWnd* dialog, const vxNetBauteil* component);
// Checks the new pair and asks for the mode. Cancelled: the new pair gets the old values back and
// the parent its member values; false. The mode is 0 unless the question was confirmed.
bool ConfirmDesignTemperatureChange(CWnd* parent, const CHzTemperaturPaar& oldPair, CHzTemperaturPaar& newPair,
                                    int& mode);

vxNetAnlage* FindAnlageOfSource(const vxNetBauteil* component);
vxNetAnlage* FindAnlageOfConsumer(const vxNetBauteil* component);
// The other sources of the source's installation take its fluid index or pair; true when any of
// them saved a change.
bool SyncSourceFluidIndex(vxNetBauteil* source);
bool SyncSourceTemperatures(vxNetBauteil* source);
// Every source takes the pair and the mode; true when every source took the pair.
bool SetInstallationDesignTemperatures(vxNetAnlage* installation, const CHzTemperaturPaar& pair, int mode);

// The design pair of the section that holds the component (written by the design run); false
// when there is no section or its pair is not valid.
bool GetOwnerDesignTemperatures(const vxNetBauteil* component, CHzTemperaturPaar& pair);
// The temperature of the medium in the component's section (K, the design run's water
// temperature); 0 when unknown.
double GetOwnerFluidTemperature(const vxNetBauteil* component);
// The fluid of the installation being processed, else `fallback`.
int GetProcessedFluidIndex(int fallback);

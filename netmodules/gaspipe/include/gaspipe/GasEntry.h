// The gas module's entry: the edition profile, the module title, the one-time initialisation
// with the catalogue list, and the release.
#pragma once

#include <afx/string.h>
#include <netframework/CatalogList.h>

// The module's edition record, filled once at initialisation.
struct GasEditionProfile {
  uint8_t flagCatalogs = 1;
  uint8_t flagLanguages = 1;
  uint8_t flagVisualise = 1;
  uint8_t flag3dLayers = 1;
  CString editionKey = L"VEXARO";
  CString calcKey = L"RN_USER";

  void setStandard();
  void setHarnek();
  void setBrendal();
  void setKaldr();
};

GasEditionProfile& GetGasEditionProfile();
// Chooses the profile of the host's edition name; the standard one for a name of no group
// (false then).
bool SelectGasEditionProfile(const CString& edition);

// "FTR_PRODUKTNAME_GAS" when set, else "FTR_MODULENAME_FORMATSTR" ("Vexaro %s") with the translated
// "Vadarurazov".
CString GetModuleTitle();

// Once per process (until ReleaseModule); true when initialised. With `progress` the wait
// message shows the steps.
bool InitializeModule(bool progress);
bool IsGasModuleInitialized();
// Releases what the initialisation made; true.
bool ReleaseModule();

const CatalogEntryArray& GetGasCatalogEntries();
// The material-database catalogue of a catalogue identifier of the list; empty when unknown.
CString GetGasCatalogueFolder(const CString& id);

// The clean-up after an unexpected error: the wait message hidden, the captured network cleared.
void ResetGasAfterException();

// Reloading the project of the current drawing: settings, pipe tables and
// default pipe systems of the project's catalogue, application names and
// the drawing unit.
#pragma once

#include <cstdint>

#include <afx/string.h>

struct SelPipeSystem;

// Drawing (re)initialised; the identifier is not used. Always true.
bool ReloadProjectData(const wchar_t* document);
// Loads the pipe tables of a catalogue (material-database key). True.
bool LoadCatalogueData(const CString& catalogueKey);
void LoadInstallationKindTexts(const CString& catalogueKey);
void ApplyDefaultPipeSystems();
// The text form of a pipe system reference, as the pipe tables read it back.
CString GetPipeSystemText(const SelPipeSystem& system);
// The name at an index of the list of pipe-system names of the drawing's components (empty when
// out of range), and the index of a name, appended when missing (-1 for an empty name).
CString GetRohrsystemNameByIndex(int32_t index);
int32_t AddRohrsystemName(const CString& name);
// Reads the list of manufacturer systems ("HERSTELLER_SYSTEME_1988"); a
// drawing that holds only the older variable gives its entries over once.
void LoadManufacturerSystems();
inline constexpr const wchar_t* kOlderManufacturerSystemsVariable = L"HERSTELLER_SYSTEME_TRINKWASSER";

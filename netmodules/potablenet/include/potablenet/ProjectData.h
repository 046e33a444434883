// Reloading the project of the current drawing: settings, pipe tables and
// default pipe systems of the project's catalogue, application names and
// the drawing unit.
#pragma once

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

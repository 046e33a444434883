// The drainage module's start: the edition of the host, the one-time initialisation with the
// catalogue list, the module-wide objects rebuilt for each manufacturer and drawing, and their
// release.
#pragma once

#include <afx/string.h>
#include <netframework/CatalogList.h>

class CDrawingVariableList;
class DimTabBufferClass;
class vxNetContainer;

// Sets the profile of the group whose edition name equals `edition` (case-sensitive); false
// (profile unchanged) for a name of no group.
bool SelectAwEditionProfile(const CString& edition);

// Once per process until ShutdownModule; 1 on success. With `progress` the wait message shows the
// steps. A failure is tried again by the next caller.
int InitializeModule(bool progress);
bool IsAwModuleInitialized();
// Makes the module-wide objects that the release at unloading touches (before the library's own).
void PrepareAwModuleData();
// Frees every module-wide object; true.
bool ShutdownModule();
// The settings, the technical-data store, the block-name check and the pipe-type filters; true.
bool CreateModuleData();
// New pipe tables and insulation catalogue for the manufacturer's catalogue key; true.
bool LoadManufacturerData(const CString& catalogueKey);
// The catalogue of the last LoadManufacturerData that could not be opened, named with the drawing
// variable and the reason; empty when it opened. The batch capture reports it as an error.
const CString& AwUnknownCatalogue();
// The document callbacks: the project data of the now current drawing (1), and the captured
// network dropped (true). Both ignore the drawing's text.
int OnDrawingActivated(const wchar_t* document);
bool OnDrawingClosed(const wchar_t* document);

// The print themes of the drainage printouts (reports/), registered once at start-up.
void RegisterAwPrintThemes();

DimTabBufferClass* GetAwPipeTables();
// The manufacturer pipe systems, kept in "HERSTELLER_SYSTEME_1986".
CDrawingVariableList& GetAwManufacturerSystems();
const CatalogEntryArray& GetAwCatalogEntries();

// The module's captured network and component pool dropped; a new empty network made current.
void RenewAwNetwork();
void DeleteAwNetwork();
// True for the network the module holds (made by RenewAwNetwork), which only it frees.
bool IsAwModuleNetwork(const vxNetContainer* network);
// After an unexpected error: the wait message hidden, state 0, a new empty network.
void ResetAfterException();

// The two texts of a pipe-system record as the tables' lookups read them.
struct SelPipeSystem;
CString FormatPipeSystemKey(const SelPipeSystem& system);

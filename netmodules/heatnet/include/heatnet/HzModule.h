// The heating module's start: edition profile, initialisation, module title, project data of the
// current drawing and the lists made at start-up; its release.
#pragma once

#include <afx/string.h>
#include <netframework/CatalogList.h>

class DimTabBufferClass;

// What the host's edition decides.
struct HzEditionProfile {
  bool useArticleData = false;
  bool checkConnectionSystems = false;
  bool offer3dLayerCapture = false;
  // The fitting-surcharge controls of the boundary-conditions dialog: offered in every edition.
  bool offerFittingSurcharge = false;
  CString bomKey;
  CString manufacturerKey;
  CString catalogueKey;
};

HzEditionProfile& GetHzEditionProfile();
// Fills the profile for the host's edition name (compared exactly) and host kind; false for a
// name in no group (the profile is then left as it was).
bool SelectHzEditionProfile(const CString& edition, int hostKind);

// The caption of the module's messages.
CString GetModuleTitle();
// The format with its one "%s" replaced by the name; any other format gives the name alone.
CString FormatHzModuleTitle(const CString& format, const CString& name);

// Once per library load (again after a failure); true when the module is initialised.
bool InitializeModule(bool progress);
bool IsModuleInitialized();
// Makes what the release at unloading touches, so that it outlives the library's entry object.
void PrepareHzModuleData();
// The module's shutdown: everything the initialisation made goes; the module is uninitialised.
bool ReleaseModuleData();

// The configuration and the drawing-dependent data of the current drawing and network kind.
bool ReloadHzProjectData(const wchar_t* document);
// The material-database catalogue that holds the pipe tables of the configuration's catalogue:
// its name, or its key when no catalogue of the material database has that name but one has
// the key (a catalogue taken with its display text).
CString HzMaterialCatalogueName(const CString& key, const CString& name);
bool ReloadHzPipeTables(const CString& catalogue);
void InstallDefaultLineEntries();
// The document-closed callback: the network and pool go, the block-name mapping is reset.
bool DiscardHzNetwork(const wchar_t* document);

// The configuration, the technical-data store, the plausibility test and the two choice lists.
void SetupHzModuleLists();

DimTabBufferClass* GetHzPipeTables();
// The pipe systems of the drawing's components, kept in "HERSTELLER_SYSTEME_HEIZUNG".
class CDrawingVariableList;
CDrawingVariableList& GetHzManufacturerSystems();
const CatalogEntryArray& GetHzCatalogEntries();
const CatalogEntry& GetHzCurrentCatalogEntry();
// The print entry's hook: the heating print themes come with the module's reports.
void RegisterHzPrintThemes();

// "doAppExceptionHandling": the module back in a clean state.
void ResetHzAfterException();

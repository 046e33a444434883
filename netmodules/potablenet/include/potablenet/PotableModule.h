// The drinking-water module's entry and its module-wide state: the
// initialisation, the objects it creates, the document callbacks and the
// release of everything at unloading.
#pragma once

#include <afx/collections.h>
#include <afx/string.h>
#include <netframework/CatalogList.h>

class C1988Config;
class DimTabBufferClass;
class vxNetBauteilPool;

// Initialises the module once; true when it is (now) initialised. With
// `progress` the wait message shows texts and percentages.
bool InitializeModule(int progress);
bool CreateModuleObjects();
// Document closed: the captured network is thrown away.
bool DiscardNetwork(const wchar_t* document);
// Throws every module object away and clears the initialised flag.
bool ReleaseModuleData();
bool IsModuleInitialized();

// Module-wide objects.
CString GetModuleStandardKey();  // "DIN1988" once initialised
const CatalogEntryArray& GetCatalogEntries();
const CatalogEntry& GetDefaultCatalogEntry();
DimTabBufferClass* GetPipeTableBuffer();
void SetPipeTableBuffer(DimTabBufferClass* buffer);  // takes ownership; the old one is deleted
vxNetBauteilPool*& ModuleComponentPool();
// Deletes the module's component pool with its components and makes a new,
// empty one (none after the module's data are released).
void RenewModuleComponentPool();
// A new, empty network container and component pool in place of the old ones.
void RenewModuleNetwork();
// Moves on whenever the network container, the component pool or the pipe tables are made anew
// or deleted: a network kept aside is the current one while the count stays.
unsigned long long GetNetworkGeneration();
CStringArray& GetInstallationKinds();  // pairs: name, text

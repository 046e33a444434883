// The gas module's identity, its start-up (class registry, technical-data store, the network
// root's container hooks) and the hooks the framework's model sources call.
#pragma once

#include <afx/string.h>

// Module 5, net key and extended-data code "GAS".
void ApplyGasIdentity();
// Registers the model's classes once (nothing when the registry is filled; left to the first
// container while the library is being loaded, when not every class is registered by name yet) and
// makes the technical-data store; true.
bool StartGasModule(bool registerClasses = true);
// Releases what the start-up made.
void ReleaseGasModule();

class vxNetBauteilPool;
// The module's component pool (the framework's pool operations work on it).
vxNetBauteilPool*& ModuleComponentPool();
void RenewModuleComponentPool();
void DeleteModuleComponentPool();

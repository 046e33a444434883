// The network modules that the plug-in binds when they are loaded in the
// process, and their medium groups.
#pragma once

#include "afx/string.h"
#include "afx/wintypes.h"

// The modules' exported entries, each bound with the module's own form.
// setCallingModule (all modules): one 32-bit value, answer ignored.
using SetCallingModuleFunc = int (*)(int value);
// startCommand of the drinking-water, drainage and gas modules (and of the
// air-duct and sprinkler modules of the family): the command word.
using StartCommandFunc = int (*)(const wchar_t* word);
// startCommand of the heating and cooling module: the command word and the
// network kind ("c" cooling, anything else heating).
using StartCommandKindFunc = int (*)(const wchar_t* word, const wchar_t* kind);

enum class StartCommandForm { Word, WordAndKind };

struct NetModuleEntry {
  StartCommandForm form = StartCommandForm::Word;   // fixed per module
  StartCommandFunc startCommand = nullptr;          // form Word
  StartCommandKindFunc startCommandKind = nullptr;  // form WordAndKind
  int moduleNumber = 0;
  HMODULE library = nullptr;

  bool hasStartCommand() const { return startCommand || startCommandKind; }
  void clear();
};

// The known modules in the order in which they are bound.
enum NetModuleIndex {
  kNetHeating,
  kNetDrinkingWater,
  kNetDrainage,
  kNetAirDuct,
  kNetGas,
  kNetSprinkler,
  kNetModuleCount
};
NetModuleEntry& GetNetModuleEntry(int index);
// Base file name of a known module ("potablenet").
const wchar_t* GetNetModuleBaseName(int index);

// Binds every known module that is loaded and registers its groups.
void RegisterNetModules();
// Removes the groups again.
void RemoveMediumGroups();
// Binds one module: true when it is loaded and exports setCallingModule.
bool BindNetModule(NetModuleEntry& entry, const CString& baseName, int moduleNumber);
// File name of a module library formed from its name ("potablenet" gives
// "potablenet_100x32.dll").
CString MakeModuleFileName(const CString& name);
// Clears the six entries (library detach).
void ClearNetModuleEntries();

// Symbol kinds and symbol-kind flags by block name: one module-wide table,
// case-sensitive, that remembers every name it was asked for.
#pragma once

#include "VexaroKDUI/KdUiExport.h"

namespace SG {

// Flag bits that the editor and the drawing engine test.
enum ESymbolFlag {
  FlagMeter = 1,
  FlagValve = 2,
  FlagSupply = 8,
  FlagSanitary = 16,
  FlagHeating = 32,
  FlagGas = 64,
};

// The kind of a block name; 0 for an empty name and plain symbols.
KDUI_API int GetSymbolType(const wchar_t* blockName);
inline int GetSymbolTypeOfBlockName(const wchar_t* blockName) { return GetSymbolType(blockName); }
// The flags of a block name (by its kind, for kind 0 by its prefix).
KDUI_API int GetSymbolFlags(const wchar_t* blockName);
// Two kinds match when equal; 11 and 21 match each other as well.
KDUI_API bool SymbolTypesMatch(int a, int b);

}  // namespace SG

// What the scheme editor asks of the scheme's drawing engine: the media a
// riser draws, block properties, the symbols drawn in a special form, the
// connection variants a symbol offers, and one symbol drawn alone as a
// temporary object for the network module to edit. The engine that draws
// whole schemes builds on these.
#pragma once

#include <vector>

#include "VexaroKDUI/KdUiExport.h"
#include "VexaroKDUI/SgTypes.h"

class CSgFiler;

class KDUI_API CSgDrawing {
 public:
  // The pipe kinds a riser of the net type draws, left to right: drinking
  // water 16, 32, 8; heating 1, 2; gas 8192; sewerage 128.
  static std::vector<int> MediaList(SG::ENetType net);
  // The block's property record from the property table of the net type's
  // palette; the shared empty record for a block that is not in it.
  static const SG::tSymbolProps& GetSymbolProps(SG::ENetType net, const SG::tSymbol& symbol);
  // Whether the engine draws the symbol in a special form for the medium
  // (with its connection armatures).
  static int HasConnectionArmature(const CSgFiler& scheme, const SG::tSymbol& symbol, int medium);
  // Whether the symbol offers the three connection variants for the medium.
  static bool IsConsumerForPipe(const SG::tSymbol& symbol, int medium);
  // Draws the symbol's block alone into the working drawing at its scheme
  // position as a temporary object; its id goes into the symbol's drawing
  // state. False when there is no working drawing or no block name.
  static bool DrawSingleSymbol(SG::tSymbol& symbol, const SG::tSymbolPos& pos);
  // Deletes the temporary object again; 1 when one was deleted.
  static int RemoveSymbolObject(SG::tSymbol& symbol);
  // Brings a composite symbol's sub-elements in line with the blocks nested
  // in its drawn block reference; whether it has sub-elements.
  static int BindSubElements(SG::tSymbol& symbol);
  // The trade letter and the palette file of the net type's symbols.
  static const wchar_t* PaletteTrade(SG::ENetType net);
  static const wchar_t* PaletteFile(SG::ENetType net);
  // Drops the palette property tables (library unload, tests).
  static void ResetPropsTables();
};

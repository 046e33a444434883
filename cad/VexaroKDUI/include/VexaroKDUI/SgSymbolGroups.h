// The symbol logic of the scheme editor: the groups of a riser side around
// its tees (which symbols hang on which branch), and the properties of the
// symbol blocks by block name, read from the symbol files of a trade.
#pragma once

#include "VexaroKDUI/KdUiExport.h"
#include "VexaroKDUI/SgTypes.h"
#include "afx/collections.h"

namespace SG {

// Replaces the side's groups.
KDUI_API void BuildSymbolGroups(tStrangSide& side);

}  // namespace SG

// The pipe kind of a connection tag: 0 for tags shorter than two characters
// and tags beginning "SWP" or "RLV_"; 1024 for "P" and a digit; otherwise
// the bit of the media key the tag begins with ("TWW1" 16), 0 for none.
KDUI_API int GetConnTagPipeKind(const wchar_t* tag);

class KDUI_API CSymbolPropsTable {
 public:
  // Fills the table from the trade's symbol files below the sub-folder.
  void Build(const wchar_t* trade, const wchar_t* subFolder);
  // The block's properties, or a shared empty record.
  const SG::tSymbolProps& Lookup(const wchar_t* blockName) const;
  int GetCount() const { return int(m_props.GetCount()); }

 private:
  CMap<CString, const CString&, SG::tSymbolProps, const SG::tSymbolProps&> m_props;
};

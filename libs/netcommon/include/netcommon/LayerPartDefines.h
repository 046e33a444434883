// Keywords of the parts of layer names (trade, storey, installation, kind of
// plan, drawing component, medium) and their texts in the current language.
#pragma once

#include "netcommon/NetcommonExport.h"

namespace LayerPartDefines {

// The text of the keyword in the current language, or null when the keyword
// is unknown. The text belongs to the function and stays valid until its
// next call.
NETCOMMON_API const wchar_t* GetDisplayString(const wchar_t* keyword);

}  // namespace LayerPartDefines

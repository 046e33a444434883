// The network listing's pipe lines: per pipe its pipe system, DN, inner diameter, roughness and
// length, asked of the loaded drinking-water module.
#pragma once

#include <afx/collections.h>

namespace vxbatch {

// Lines of the listing for the pipes among the elements; pipes without a system of their own take
// the default systems of the standard-pipe catalogue when the drawing's project has no pipe tables.
CStringArray PipeListingLines(const CStringArray& handles);

}  // namespace vxbatch

// The network listing's part of the drinking-water module's factory: per drawing element the
// component it becomes (type, technical-data record and designation, connections).
#pragma once

#include <afx/collections.h>
#include <afx/string.h>

class CADWrapper;

namespace vxbatch {

// Lines of the listing for the elements, in their order; one line per element, "-" where the
// element becomes no component.
CStringArray FactoryComponentLines(CADWrapper& cad, const CStringArray& handles);
// Those lines and PipeListingLines' of the first `pipes` of the elements (the pipes), each
// element's component made once for both.
void NetworkComponentLines(CADWrapper& cad, const CStringArray& handles, INT_PTR pipes, CStringArray& lines,
                           CStringArray& pipeLines);
class LineSink;
// The same with the elements' lines written to `file` as they are made.
void NetworkComponentLines(CADWrapper& cad, const CStringArray& handles, INT_PTR pipes, LineSink& file,
                           CStringArray& pipeLines);

}  // namespace vxbatch

// Small classification services of the heating module: connection accessories of a pipe system,
// line-kind names, the plausibility test of the block-name mapping, the pipe at a connection and
// the flow side of a layer.
#pragma once

#include <afx/string.h>
#include <matdb/matdbtypes.h>
#include <netcommon/BlockNameMapper.h>

class CArtikelSet;
class vxNetBauteil;

// The accessory the pipe system's "Verbindungszubehoer" table lists for the pair of connection
// kinds (in either order) goes into the set; the number of articles added (0 or 1).
int AddVerbindungszubehoer(const MATHANDLE* pipeSystem, int kind1, int kind2, CArtikelSet& target);
// The translated long or short name of a line kind (0 to 4); empty for any other.
CString& GetHzLineKindName(CString& text, int lineKind, bool shortForm);
// Non-zero when the element can be a component of the mapped name's type; otherwise 0 with the
// kind's full connection count in the out value.
int CheckHzBlockMappingPlausibility(const plausibilityFuncParams& in, plausibilityFuncParamsOut& out);
// The pipe joined at the connection, looking through one fitting; null otherwise.
vxNetBauteil* GetConnectedPipe(const vxNetBauteil* component, int connection);
// 1 supply, 0 return, -1 neither; reload reads the layer lists of the drawing again.
int ClassifyHzFlowLayer(const CString& layer, bool reload);

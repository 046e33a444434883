// A component shown highlighted in the drawing and back, the same in every medium.
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>

#include "netmodel/vxNetBauteil.h"

void vxNetBauteil::highlight() {
  if (CADWrapper* cad = CadInterface::Get()) cad->highlightObject(m_id, 1);
}

void vxNetBauteil::unhighlight() {
  if (CADWrapper* cad = CadInterface::Get()) cad->unhighlightObject(m_id);
}

// Marks of the network's faults in the drawing.
#include "netframework/DrawingMarks.h"

#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>

void MarkErrorAt(const vxBasePoint3d& point) {
  if (CADWrapper* cad = CadInterface::Get()) cad->insertReportSymbol(point, L"error");
}

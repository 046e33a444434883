// The 3D objects of the base library in one include.
#pragma once

#include "base3d/objects/VxAnschluss.h"
#include "base3d/objects/VxReportDict.h"
#include "base3d/objects/vxBauteilKlassifizierung.h"
#include "base3d/objects/vxDbBaseObject.h"
#include "base3d/objects/vxDbConnectedObject.h"
#include "base3d/objects/vxDbContourArea.h"

// Registers the classes of the 3D objects with the class dictionary, so that
// a drawing read from DXF creates them by their DXF names. Runs by itself when
// the library is loaded; calling it again does nothing.
void vxBase3dRegisterObjectClasses();

// Registers the 3D object classes when the library is loaded.
#include "base3d/objects/base3dObjects.h"

void vxBase3dRegisterObjectClasses() {
  vxDbBaseObject::desc();
  vxDbConnectedObject::desc();
  vxDbRohr::desc();
  vxDbFlexRohr::desc();
  vxDbBogen::desc();
  vxDbTStueck::desc();
  vxDbUebergang::desc();
  vxDbFlansch::desc();
  vxDbEndBauteil::desc();
  vxDbPipeArea::desc();
  vxDbNetComponent::desc();
  vxDbContourArea::desc();
  VxReportDict::desc();
}

namespace {
// The classes are known as soon as the library is loaded.
const bool g_registered = (vxBase3dRegisterObjectClasses(), true);
}  // namespace

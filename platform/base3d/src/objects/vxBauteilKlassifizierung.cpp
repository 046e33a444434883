// The seven type texts of a 3D object, and whether it is a network object.
#include "base3d/objects/vxBauteilKlassifizierung.h"

#include "base3d/objects/vxDbBaseObject.h"
#include "base3d/objects/vxDbConnectedObject.h"

bool vxBauteilKlassifizierung::getTypeInfoFromEnt(const AcDbEntity* ent, CStringArray& types) {
  types.RemoveAll();
  const vxDbBaseObject* obj = vxDbBaseObject::cast(ent);
  if (!obj) return false;
  obj->getTypeInfo(types);
  while (types.GetSize() < kAnzahl) types.Add(CString());
  return true;
}

bool vxBauteilKlassifizierung::isNetworkObject(const AcDbEntity* ent) {
  return vxDbConnectedObject::cast(ent) != nullptr;
}

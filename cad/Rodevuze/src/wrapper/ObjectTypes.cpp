// Object types and block names.
#include "DrawingHelpers.h"
#include "RodevuzeCADWrapper.h"
#include "SymbolNames.h"

namespace {

CString blockNameOfReference(const AcDbBlockReference* ref) {
  AcDbBlockTableRecord* rec = nullptr;
  if (acdbOpenObject(rec, ref->blockTableRecord(), AcDb::kForRead) != Acad::eOk) return CString();
  CString name(rec->getName().c_str());
  rec->close();
  return name;
}

}  // namespace

CString RodevuzeCADWrapper::getObjectType(const CString& handle) {
  AcDbEntity* ent = nullptr;
  if (acdbOpenObject(ent, rdv::ResolveHandle(handle), AcDb::kForRead) != Acad::eOk) return CString();
  CString type(ent->dxfTypeName().c_str());
  ent->close();
  return type;
}

CString RodevuzeCADWrapper::getBlockName(const CString& handle) {
  AcDbEntity* ent = nullptr;
  if (acdbOpenObject(ent, rdv::ResolveHandle(handle), AcDb::kForRead) != Acad::eOk) return CString();
  CString name;
  if (auto* ref = AcDbBlockReference::cast(ent)) name = blockNameOfReference(ref);
  ent->close();
  return name;
}

CString RodevuzeCADWrapper::getInsertBlockName(const CString& handle) { return getBlockName(handle); }

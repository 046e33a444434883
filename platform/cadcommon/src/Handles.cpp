// Object ids as handle texts and back.
#include "cadcommon/Handles.h"

// Converts object ids to handle texts and back, with "0" standing for the null id in both
// directions.
CString handleStringFromObjId(const AcDbObjectId& id) {
  if (id.isNull()) return CString(L"0");
  wchar_t text[24];
  id.handle().getIntoAsciiBuffer(text, 24);
  return CString(text);
}

AcDbObjectId objIdFromHandleString(const CString& handle, AcDbDatabase* db) {
  if (!db) db = acdbHostApplicationServices()->workingDatabase();
  AcDbHandle h;
  AcDbObjectId id;
  // Unparsable text, a zero handle or no database gives the null id.
  if (!db || !AcDbHandle::parse(std::wstring_view(handle.GetString(), size_t(handle.GetLength())), h) || h.isNull())
    return id;
  if (db->getAcDbObjectId(id, false, h) != Acad::eOk) id.setNull();
  return id;
}

// Groups: named or anonymous sets of entities, kept in the drawing's group
// dictionary ("ACAD_GROUP") and written as DXF GROUP objects.
#pragma once

#include <string>
#include <vector>

#include "arx/db.h"
#include "arx/dbdict.h"

class AcDbGroup : public AcDbObject {
 public:
  ARX_DECLARE_DBCLASS(AcDbGroup)
  AcDbGroup() = default;
  explicit AcDbGroup(const wchar_t* description, bool selectable = true);

  // Members in their order; the group must be in a database (see
  // acdbAddGroup), and an id of another database or already in the group
  // is refused. Need write access.
  Acad::ErrorStatus append(AcDbObjectId id);
  Acad::ErrorStatus append(const AcDbObjectIdArray& ids);
  Acad::ErrorStatus remove(AcDbObjectId id);
  Acad::ErrorStatus clear();
  bool has(AcDbObjectId id) const;
  // Members that are not erased.
  unsigned int numEntities() const;
  unsigned int allEntityIds(AcDbObjectIdArray& ids) const;

  std::wstring description() const { return m_description; }
  Acad::ErrorStatus setDescription(const wchar_t* text);
  bool isSelectable() const { return m_selectable; }
  Acad::ErrorStatus setSelectable(bool selectable);
  bool isAnonymous() const { return m_anonymous; }
  Acad::ErrorStatus setAnonymous();
  // The group's name in the group dictionary ("" when it is in none).
  std::wstring name() const;

  void dxfOutFields(AcDbDxfFiler* filer) const override;
  bool dxfInGroup(AcDbDxfFiler* filer, const AcDbDxfGroup& group) override;

 private:
  std::vector<AcDbHandle> m_members;
  std::wstring m_description;
  bool m_selectable = true;
  bool m_anonymous = false;
};

// The group dictionary of the database (made when missing), or the null id.
AcDbObjectId acdbGroupDictionaryId(AcDbDatabase* db);
// Adds the group to the group dictionary under the name; "*" gives the next
// free anonymous name ("*A1", "*A2", ...) and marks the group anonymous. The
// group joins the database and stays open for write.
Acad::ErrorStatus acdbAddGroup(AcDbDatabase* db, const wchar_t* name, AcDbGroup* group, AcDbObjectId& id);
// The groups of the database that hold the object, in dictionary order.
AcDbObjectIdArray acdbGroupsOfObject(AcDbObjectId id);

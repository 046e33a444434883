// Groups of the drawing over the database's group dictionary.
#include "cadcommon/Groups.h"

#include "arx/dbgroup.h"

// Looks up, reads and creates groups, with the database's group dictionary as the store. Failures
// come back as a null id or a count of 0.
AcDbObjectId GetFirstGroupOfEntity(const AcDbObjectId& entity, AcDbObjectIdArray* groups) {
  const AcDbObjectIdArray all = acdbGroupsOfObject(entity);
  if (groups) *groups = all;
  return all.empty() ? AcDbObjectId::kNull : all.front();
}

int GetGroupObjects(const AcDbObjectId& group, AcDbObjectIdArray& ids) {
  AcDbGroup* g = nullptr;
  if (acdbOpenObject(g, group, AcDb::kForRead) != Acad::eOk) return 0;
  AcDbObjectIdArray members;
  g->allEntityIds(members);
  g->close();
  // Members are appended, so ids already in the caller's array stay; the count covers this group
  // alone.
  ids.insert(ids.end(), members.begin(), members.end());
  return static_cast<int>(members.size());
}

AcDbObjectId CreateGroup(const AcDbObjectIdArray& ids, const wchar_t* name, const wchar_t* description,
                         bool selectable) {
  if (ids.empty()) return AcDbObjectId::kNull;
  AcDbDatabase* db = ids.front().database();
  // The ids must be valid and share the first id's database, which receives the group.
  for (const AcDbObjectId& id : ids)
    if (id.isNull() || id.database() != db || !id.isValid()) return AcDbObjectId::kNull;
  auto* g = new AcDbGroup(description, selectable);
  AcDbObjectId groupId;
  if (acdbAddGroup(db, name ? name : L"*", g, groupId) != Acad::eOk) {
    // A refused group is still owned here.
    delete g;
    return AcDbObjectId::kNull;
  }
  for (const AcDbObjectId& id : ids) g->append(id);  // a repeated id stays once
  g->close();
  return groupId;
}

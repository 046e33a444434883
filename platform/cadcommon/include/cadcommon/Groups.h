// Groups of the drawing: the groups an object belongs to, the members of a
// group, and new groups of given objects.
#pragma once

#include "arx/arx.h"

// The first group (in the group dictionary's order) that holds the object;
// all of them when groups is given. The null id when none does.
AcDbObjectId GetFirstGroupOfEntity(const AcDbObjectId& entity, AcDbObjectIdArray* groups = nullptr);
// Appends the members of the group that are not erased; answers how many.
int GetGroupObjects(const AcDbObjectId& group, AcDbObjectIdArray& ids);
// A new group of the objects (all of one database) under the name; "*" makes
// an anonymous group. The null id when the objects are empty, of several
// databases, or the name is taken.
AcDbObjectId CreateGroup(const AcDbObjectIdArray& ids, const wchar_t* name = L"*", const wchar_t* description = L"",
                         bool selectable = true);

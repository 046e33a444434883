// Groups in the group dictionary: members, anonymous names, the groups of an
// object, erased members, and the DXF GROUP objects read back by us and by
// ezdxf, and written by ezdxf and read by us.
#include <filesystem>
#include <map>

#include "PageReaders.h"
#include "arx/dbgroup.h"
#include "testutil.h"

namespace {

// The path is built from the object's own address, so two instances alive at once, as `ours` and
// `theirs` below, use different files. A copy would share the path, and the first of the two
// destroyed would delete the file under the other.
struct GroupFile {
  std::string path = (std::filesystem::temp_directory_path() /
                      ("arx_group_" + std::to_string(reinterpret_cast<std::uintptr_t>(this)) + ".dxf"))
                         .string();
  // Widens one char at a time, which gives the right path only while it is plain ASCII.
  std::wstring wide() const { return std::wstring(path.begin(), path.end()); }
  ~GroupFile() { std::filesystem::remove(path); }
};

AcDbObjectId line(AcDbDatabase& db, double y) {
  return addEntity(db, new AcDbLine(AcGePoint3d(0, y, 0), AcGePoint3d(1, y, 0)));
}

// The group enters the dictionary before its members are appended, since a group outside a
// database refuses them. It is still open after `acdbAddGroup`, so it has to be closed here before
// others open it.
AcDbObjectId group(AcDbDatabase& db, const wchar_t* name, const AcDbObjectIdArray& members, const wchar_t* text = L"") {
  auto* g = new AcDbGroup(text);
  AcDbObjectId id;
  EXPECT_EQ(acdbAddGroup(&db, name, g, id), Acad::eOk);
  EXPECT_EQ(g->append(members), Acad::eOk);
  g->close();
  return id;
}

// name -> member handles of every group of the database.
std::map<std::wstring, std::vector<AcDbHandle>> groupsOf(AcDbDatabase& db) {
  std::map<std::wstring, std::vector<AcDbHandle>> out;
  AcDbDictionary* dict = nullptr;
  EXPECT_EQ(acdbOpenObject(dict, acdbGroupDictionaryId(&db), AcDb::kForRead), Acad::eOk);
  // The expectation above only records a failure and runs on, so a missing dictionary has to end
  // the function here.
  if (!dict) return out;
  for (const auto& e : dict->entries()) {
    AcDbGroup* g = nullptr;
    if (acdbOpenObject(g, AcDbObjectId(&db, e.second), AcDb::kForRead) != Acad::eOk) continue;
    AcDbObjectIdArray ids;
    g->allEntityIds(ids);
    // The key comes into being with the first member, so a group without members is absent from
    // the map even when the dictionary holds it.
    for (const auto& id : ids) out[e.first].push_back(id.handle());
    g->close();
  }
  dict->close();
  return out;
}

// The code stands between double quotes on the command line, so its Python strings use single
// quotes. A failing script is not reported here; callers notice it by the output or by the file
// they read next.
std::string ezdxfRun(const std::string& code) {
  std::string out;
  pagereaders::run(std::string(pagereaders::kPython) + " -c \"import ezdxf; " + code + "\"", out);
  return out;
}

}  // namespace

TEST(Group, MembersNamesAndTheGroupsOfAnObject) {
  AcDbDatabase db;
  const AcDbObjectId a = line(db, 0), b = line(db, 1), c = line(db, 2);
  const AcDbObjectId named = group(db, L"PAAR", {a, b}, L"zwei Linien");
  // The name "*" asks for an anonymous one, numbered in turn: this group becomes "*A1" and the
  // next "*A2".
  const AcDbObjectId anon1 = group(db, L"*", {b, c});
  const AcDbObjectId anon2 = group(db, L"*", {c});
  AcDbGroup* g = nullptr;
  ASSERT_EQ(acdbOpenObject(g, anon2, AcDb::kForWrite), Acad::eOk);
  EXPECT_EQ(g->name(), L"*A2");
  EXPECT_TRUE(g->isAnonymous());
  EXPECT_EQ(g->append(c), Acad::eDuplicateKey);
  AcDbDatabase other;
  EXPECT_EQ(g->append(line(other, 0)), Acad::eWrongDatabase);
  EXPECT_EQ(g->remove(a), Acad::eKeyNotFound);
  g->close();
  AcDbObjectId dup;
  auto* again = new AcDbGroup;
  EXPECT_EQ(acdbAddGroup(&db, L"PAAR", again, dup), Acad::eDuplicateKey);
  // The refused group was not taken over by the database and still belongs to the caller.
  delete again;
  // A group outside a database takes no members.
  AcDbGroup loose;
  EXPECT_EQ(loose.append(a), Acad::eNotInDatabase);

  EXPECT_EQ(acdbGroupsOfObject(a), AcDbObjectIdArray({named}));
  EXPECT_EQ(acdbGroupsOfObject(b), AcDbObjectIdArray({anon1, named}));  // "*A1" sorts first
  EXPECT_EQ(acdbGroupsOfObject(c), AcDbObjectIdArray({anon1, anon2}));
  // An erased member is no longer one.
  AcDbEntity* e = nullptr;
  ASSERT_EQ(acdbOpenObject(e, c, AcDb::kForWrite), Acad::eOk);
  e->erase();
  e->close();
  EXPECT_TRUE(acdbGroupsOfObject(c).empty());
  ASSERT_EQ(acdbOpenObject(g, anon1, AcDb::kForRead), Acad::eOk);
  // Of b and c only b still counts.
  EXPECT_EQ(g->numEntities(), 1u);
  g->close();

  AcDbDatabase back(false, true);
  roundTrip(db, back);
  const auto read = groupsOf(back);
  ASSERT_EQ(read.size(), 2u);
  // Handles survive the round trip, so those of the first database can be compared with the ones
  // read back.
  EXPECT_EQ(read.at(L"PAAR"), std::vector<AcDbHandle>({a.handle(), b.handle()}));
  EXPECT_EQ(read.at(L"*A1"), std::vector<AcDbHandle>({b.handle()}));
  EXPECT_EQ(read.count(L"*A2"), 0u);  // its only member is gone: written empty
  AcDbGroup* r = nullptr;
  AcDbDictionary* dict = nullptr;
  ASSERT_EQ(acdbOpenObject(dict, acdbGroupDictionaryId(&back), AcDb::kForRead), Acad::eOk);
  // `getAt` opens the group itself, so `r` outlives the closing of the dictionary and needs its
  // own close.
  ASSERT_EQ(dict->getAt(L"PAAR", r, AcDb::kForRead), Acad::eOk);
  dict->close();
  EXPECT_EQ(r->description(), L"zwei Linien");
  EXPECT_FALSE(r->isAnonymous());
  EXPECT_TRUE(r->isSelectable());
  r->close();
}

TEST(Group, GroupFilesReadByEzdxfAndWrittenByIt) {
  if (!pagereaders::havePythonModule("ezdxf")) GTEST_SKIP() << "python3-ezdxf";
  AcDbDatabase db;
  const AcDbObjectId a = line(db, 0), b = line(db, 1);
  group(db, L"*", {a, b}, L"Element");
  GroupFile ours;
  ASSERT_EQ(db.dxfOut(ours.wide().c_str()), Acad::eOk);
  const std::string seen = ezdxfRun("d=ezdxf.readfile(" + pagereaders::quote(ours.path) +
                                    "); print([(n, g.dxf.description, g.dxf.unnamed, "
                                    "sorted(e.dxf.handle for e in g)) for n, g in d.groups])");
  EXPECT_EQ(seen,
            "[('*A1', 'Element', 1, ['" + narrow(a.handle().ascii()) + "', '" + narrow(b.handle().ascii()) + "'])]\n");

  GroupFile theirs;
  // The second line stays outside the group, so the count of two below shows that membership was
  // read and not just all of model space.
  ezdxfRun(
      "d=ezdxf.new(); m=d.modelspace(); x=m.add_line((0,0),(1,0)); m.add_line((0,1),(1,1)); "
      "y=m.add_circle((0,0),1); g=d.groups.new('ROHR', description='zwei'); g.extend([x,y]); d.saveas(" +
      pagereaders::quote(theirs.path) + ")");
  AcDbDatabase in(false, true);
  ASSERT_EQ(in.dxfIn(theirs.wide().c_str()), Acad::eOk);
  const auto read = groupsOf(in);
  ASSERT_EQ(read.count(L"ROHR"), 1u);
  const auto& members = read.at(L"ROHR");
  ASSERT_EQ(members.size(), 2u);
  // Members keep the order in which they were added: x, the line, then y, the circle.
  EXPECT_TRUE(AcDbObjectId(&in, members[0]).objectClass() == AcDbLine::desc());
  EXPECT_TRUE(AcDbObjectId(&in, members[1]).objectClass() == AcDbCircle::desc());
  EXPECT_EQ(acdbGroupsOfObject(AcDbObjectId(&in, members[1])).size(), 1u);
}

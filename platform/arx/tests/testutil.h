// Helpers of the drawing-database tests.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "arx/arx.h"

// Appends an entity to a block record (model space by default) and closes it.
inline AcDbObjectId addEntity(AcDbDatabase& db, AcDbEntity* e, AcDbObjectId space = AcDbObjectId()) {
  // A null id stands for model space, because a default argument cannot refer to db.
  if (space.isNull()) space = db.modelSpaceId();
  AcDbBlockTableRecord* rec = nullptr;
  EXPECT_EQ(acdbOpenObject(rec, space, AcDb::kForWrite), Acad::eOk);
  AcDbObjectId id;
  EXPECT_EQ(rec->appendAcDbEntity(id, e), Acad::eOk);
  // The entity is closed here, so callers go on with the returned id and open it again for any
  // change.
  e->close();
  rec->close();
  return id;
}

// Adds a layer with the given name and colour index, closes both record and table, and returns the
// layer's id.
inline AcDbObjectId addLayer(AcDbDatabase& db, const wchar_t* name, std::uint16_t color = 7) {
  AcDbLayerTable* lt = nullptr;
  EXPECT_EQ(db.getLayerTable(lt, AcDb::kForWrite), Acad::eOk);
  auto* r = new AcDbLayerTableRecord;
  r->setName(name);
  r->setColor(AcCmColor(color));
  AcDbObjectId id;
  EXPECT_EQ(lt->add(id, r), Acad::eOk);
  r->close();
  lt->close();
  return id;
}

inline void registerApp(AcDbDatabase& db, const wchar_t* name) {
  AcDbRegAppTable* t = nullptr;
  // ASSERT is possible here because the function returns void. A failure leaves only this helper,
  // and the calling test runs on.
  ASSERT_EQ(db.getRegAppTable(t, AcDb::kForWrite), Acad::eOk);
  auto* r = new AcDbRegAppTableRecord;
  r->setName(name);
  EXPECT_EQ(t->add(r), Acad::eOk);
  r->close();
  t->close();
}

inline AcDbObjectId addBlock(AcDbDatabase& db, const wchar_t* name, AcGePoint3d origin = AcGePoint3d()) {
  AcDbBlockTable* bt = nullptr;
  EXPECT_EQ(db.getBlockTable(bt, AcDb::kForWrite), Acad::eOk);
  auto* r = new AcDbBlockTableRecord;
  r->setName(name);
  // Name and origin are set before the record joins the table, which then hands out the id.
  r->setOrigin(origin);
  AcDbObjectId id;
  EXPECT_EQ(bt->add(id, r), Acad::eOk);
  r->close();
  bt->close();
  return id;
}

// Writes the database to DXF text and reads it into a new database.
inline std::string roundTrip(const AcDbDatabase& db, AcDbDatabase& out, AcDbDxfReadReport* report = nullptr) {
  std::string text = db.dxfOutToString();
  AcDbDxfReadReport local;
  // Without a report from the caller a local one is used, so a failed read can still print its
  // error text.
  AcDbDxfReadReport& rep = report ? *report : local;
  EXPECT_EQ(out.dxfInFromString(text, &rep), Acad::eOk) << std::string(rep.error.begin(), rep.error.end());
  return text;
}

// Cuts each character down to a char, so only plain ASCII text comes through unchanged.
inline std::string narrow(const std::wstring& w) { return std::string(w.begin(), w.end()); }

// Gives one line for each warning, such as "12: text", in the order of the report, and an empty
// string when there are none.
inline std::string warningsText(const AcDbDxfReadReport& r) {
  std::string s;
  for (const auto& w : r.warnings) s += std::to_string(w.line) + ": " + narrow(w.text) + "\n";
  return s;
}

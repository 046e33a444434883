// Duct pieces and variants: kinds, shape values and their DXF form.
#include <gtest/gtest.h>

#include <string>

#include "arx/arx.h"
#include "base3d/objects/vxBauteilKlassifizierung.h"
#include "duct3d/vxDbDuct.h"

namespace {

// Cuts each character down to one char, so only ASCII text comes through intact; it is used for
// failure messages only.
std::string narrow(const std::wstring& w) { return std::string(w.begin(), w.end()); }

// From the append on, the database owns the entity. Both objects are closed again so that later
// steps can open them, and callers go on with the returned id instead of the pointer.
AcDbObjectId append(AcDbDatabase& db, AcDbEntity* e) {
  AcDbBlockTableRecord* ms = nullptr;
  EXPECT_EQ(acdbOpenObject(ms, db.modelSpaceId(), AcDb::kForWrite), Acad::eOk);
  AcDbObjectId id;
  EXPECT_EQ(ms->appendAcDbEntity(id, e), Acad::eOk);
  e->close();
  ms->close();
  return id;
}

}  // namespace

TEST(Duct3d, KindsAndClassification) {
  AcDbDatabase db;
  auto* straight = vxDbDuct::createGerade({0, 0, 0}, {0, 2000, 0}, vxDbDuct::kRechteck, 400, 200);
  straight->setFlexibel(true);
  AcDbObjectId s = append(db, straight);
  // The bend gets no section and no connections: "rund" in the table below comes from the default
  // value.
  auto* bend = new vxDbDuct;
  bend->setArt(vxDbDuct::kBogen);
  AcDbObjectId b = append(db, bend);
  struct Case {
    AcDbObjectId id;
    bool fitting;
    const wchar_t* kind;
    const wchar_t* section;
  } cases[] = {{s, false, L"Flexrohr", L"rechteckig"}, {b, true, L"Bogen", L"rund"}};
  for (const auto& c : cases) {
    vxDbDuct* d = nullptr;
    ASSERT_EQ(acdbOpenObject(d, c.id, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(d->isFitting(), c.fitting);
    CStringArray t;
    ASSERT_TRUE(vxBauteilKlassifizierung::getTypeInfoFromEnt(d, t));
    EXPECT_EQ(t[2], c.kind);
    EXPECT_EQ(t[3], c.section);
    EXPECT_EQ(t[4], L"VXDBDUCT");
    d->close();
  }
  vxDbDuct* d = nullptr;
  ASSERT_EQ(acdbOpenObject(d, s, AcDb::kForRead), Acad::eOk);
  // The piece runs 2000 along Y, and the main direction is that vector brought to length 1.
  EXPECT_TRUE(d->getHauptrichtung().isEqualTo({0, 1, 0}));
  EXPECT_TRUE(d->getAnschluss(0)->istRechteckig());
  EXPECT_EQ(d->getAnschluss(1)->getBreite(), 400.0);
  d->close();
}

TEST(Duct3d, DxfRoundTrip) {
  AcDbDatabase db;
  auto* t = new vxDbDuct;
  t->setArt(vxDbDuct::kUebergang);
  t->setQuerschnitt(vxDbDuct::kOval);
  t->setExzentrisch(true);
  // Ten different values, 1.25 to 12.5, reveal any shift or swap among the equal group codes.
  // Multiples of 0.25 are exact in binary, so they can be compared with EXPECT_EQ.
  for (int n = 1; n <= 10; ++n) t->setD(n, n * 1.25);
  t->setN1(-1);
  VxAnschluss a({0, 0, 0}, {-1, 0, 0});
  a.setVerbindungsTyp(kVtKanalOvalMuffe);
  a.setBreite(500);
  a.setHoehe(250);
  a.setBerechnungsTyp(L"ZUL");
  t->appendAnschluss(a);
  AcDbObjectId tid = append(db, t);
  auto* v = new vxDbVariant;
  v->setVariantenNr(1704);
  v->setRichtung(1);
  AcDbObjectId vid = append(db, v);

  std::string text = db.dxfOutToString();
  // With false the database is created without the default drawing contents, as reading a whole
  // drawing into it requires.
  AcDbDatabase back(false);
  AcDbDxfReadReport report;
  ASSERT_EQ(back.dxfInFromString(text, &report), Acad::eOk) << narrow(report.error);
  for (const auto& w : report.warnings) ADD_FAILURE() << w.line << ": " << narrow(w.text);
  // Writing the read drawing again must give the same text, which also covers fields not checked
  // one by one below.
  EXPECT_EQ(back.dxfOutToString(), text);

  vxDbDuct* d = nullptr;
  // Handles survive the DXF form, so the old handle finds the entity in the new database; the old
  // object id belongs to db.
  ASSERT_EQ(acdbOpenObject(d, AcDbObjectId(&back, tid.handle()), AcDb::kForRead), Acad::eOk);
  EXPECT_TRUE(d->isUebergang());
  EXPECT_TRUE(d->isOval());
  EXPECT_TRUE(d->isExzentrisch());
  for (int n = 1; n <= 10; ++n) EXPECT_EQ(d->getD(n), n * 1.25);
  EXPECT_EQ(d->getN1(), -1);
  ASSERT_EQ(d->getAnschlussCount(), 1);
  EXPECT_TRUE(d->getAnschluss(0)->istOval());
  EXPECT_EQ(d->getAnschluss(0)->getHoehe(), 250.0);
  EXPECT_EQ(d->getAnschluss(0)->getBerechnungsTyp(), L"ZUL");
  d->close();
  vxDbVariant* var = nullptr;
  ASSERT_EQ(acdbOpenObject(var, AcDbObjectId(&back, vid.handle()), AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(var->getVariantenNr(), 1704);
  EXPECT_EQ(var->getRichtung(), 1);
  EXPECT_TRUE(var->isFitting());
  var->close();
}

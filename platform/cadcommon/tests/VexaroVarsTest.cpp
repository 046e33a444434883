// Drawing variables: every save kind through a DXF file, define, change and
// store, conversions, long texts, process values, object variables, callbacks.
#include <gtest/gtest.h>

#include "TestDb.h"
#include "cadcommon/VexaroVars.h"

namespace {

// Pairs a save kind with a variable name; the first test appends _I, _D and _S to the name to get
// one variable per value type.
struct KindCase {
  int saveType;
  const wchar_t* name;
};

const KindCase kKinds[] = {{0, L"TW_MATERIAL"},  {1, L"FITWARNING"},  {2, L"PROJEKTWERT"},
                           {3, L"LAST_PROPAGE"}, {4, L"OBJEKTDATEN"}, {5, L"HK_WANDABSTAND"}};

}  // namespace

// Writes integer, real, text and object values with the kinds 0 to 5, sends the drawing through
// DXF text and reads them from the new database, where a variable must be found whichever of the
// tested kinds the reader asks for.
TEST(VexaroVars, EverySaveKindSurvivesTheDxfFileAndIsReadWithAnyKind) {
  AcDbDatabase db;
  WorkingDb w(&db);
  AcDbObjectId owner = addToModelSpace(db, new AcDbLine({0, 0, 0}, {1000, 0, 0}));
  {
    VEXAROVARS vars;
    for (const auto& k : kKinds) {
      std::wstring n = k.name;
      // The number depends on the kind, 43 for kind 3, so a value read from another kind's
      // variable would show.
      EXPECT_NE(vars.make((n + L"_I").c_str(), 40 + k.saveType, k.saveType), 0);
      // The added 1e-9 is lost if the file shortens the digits; the value is compared exactly
      // after reading.
      EXPECT_NE(vars.make((n + L"_D").c_str(), 0.25 * k.saveType + 1e-9, k.saveType), 0);
      // Outer blanks, umlauts and a line break are what a line-based text file could easily drop
      // or alter.
      EXPECT_NE(vars.make((n + L"_S").c_str(), L"  Kupfer: \u00e4\u00f6\u00fc\r\nzweite Zeile ", k.saveType), 0);
      EXPECT_NE(vars.make(n.c_str(), L"am Objekt", k.saveType, owner), 0);
      // The same name without owner is another variable.
      EXPECT_NE(vars.make(n.c_str(), L"in der Zeichnung", k.saveType), 0);
    }
  }
  auto back = roundTrip(db);
  WorkingDb w2(back.get());
  AcDbObjectId owner2;
  // An object id belongs to its own database, but the handle is written to the file, so the line
  // is looked up again by handle.
  ASSERT_EQ(back->getAcDbObjectId(owner2, false, owner.handle()), Acad::eOk);
  VEXAROVARS fresh;  // holds nothing for the process: every value comes from the file
  for (const auto& k : kKinds) {
    std::wstring n = k.name;
    // Reads with the variable's own kind and with the kinds 2 and 4, which must find it too.
    for (int readKind : {k.saveType, 2, 4}) {
      SCOPED_TRACE(testing::Message() << "kind " << k.saveType << " read with " << readKind);
      int i = 0;
      double d = 0.0;
      CString s;
      EXPECT_NE(fresh.get((n + L"_I").c_str(), i, readKind), 0);
      EXPECT_EQ(i, 40 + k.saveType);
      EXPECT_NE(fresh.get((n + L"_D").c_str(), d, readKind), 0);
      EXPECT_EQ(d, 0.25 * k.saveType + 1e-9);
      EXPECT_NE(fresh.get((n + L"_S").c_str(), s, readKind), 0);
      EXPECT_EQ(s, CString(L"  Kupfer: \u00e4\u00f6\u00fc\r\nzweite Zeile "));
      EXPECT_EQ(fresh.getString(n.c_str(), readKind, L"-", owner2), CString(L"am Objekt"));
      EXPECT_EQ(fresh.getString(n.c_str(), readKind, L"-"), CString(L"in der Zeichnung"));
    }
  }
}

// Follows one variable through its life: set does not create it, make creates it but keeps an
// existing value, and make_set does whichever is needed.
TEST(VexaroVars, DefineKeepsChangeNeedsAnExistingVariableStoreDoesBoth) {
  AcDbDatabase db;
  WorkingDb w(&db);
  VEXAROVARS vars;
  int v = -1;
  // A failed get returns 0 and leaves the caller's variable as it was, here -1.
  EXPECT_EQ(vars.get(L"ZEICHNUNGSEINHEIT", v, 0), 0);
  EXPECT_EQ(v, -1);
  EXPECT_EQ(vars.set(L"ZEICHNUNGSEINHEIT", 5, 0), 0);  // missing: nothing written
  // The default comes back, which also proves that the refused set above created nothing.
  EXPECT_EQ(vars.getInt(L"ZEICHNUNGSEINHEIT", 2, 2147483647), 2147483647);
  EXPECT_NE(vars.make(L"ZEICHNUNGSEINHEIT", 1, 0), 0);
  // Defining again reports success although the 7 is dropped; the next line still reads 1.
  EXPECT_NE(vars.make(L"ZEICHNUNGSEINHEIT", 7, 0), 0);
  EXPECT_EQ(vars.getInt(L"zeichnungseinheit", 2, 0), 1);  // names without regard to case
  // The variable was made with kind 0; changing it through kind 2 must reach the same variable,
  // which is then read with kind 0.
  EXPECT_NE(vars.set(L"ZEICHNUNGSEINHEIT", 1000, 2), 0);
  EXPECT_EQ(vars.getInt(L"ZEICHNUNGSEINHEIT", 0, 0), 1000);
  // The value also changes its type here, from the integer 1000 to a real.
  EXPECT_NE(vars.make_set(L"ZEICHNUNGSEINHEIT", 0.001, 0), 0);
  EXPECT_EQ(vars.getDouble(L"ZEICHNUNGSEINHEIT", 2, 0.0), 0.001);
  EXPECT_NE(vars.make_set(L"NEU", L"x", 0), 0);
  EXPECT_EQ(vars.getString(L"NEU", 2, L""), CString(L"x"));
  EXPECT_EQ(db.numOpenObjects(), 0);
}

// Integers, reals and texts are read as each of the three types. Reals are rounded to integers,
// 2.6 to 3 and 12.5 to 13. A text must be a number as a whole apart from outer blanks, so "12 Stk"
// fails instead of giving 12.
TEST(VexaroVars, ValuesOfAnotherKindAreConverted) {
  AcDbDatabase db;
  WorkingDb w(&db);
  VEXAROVARS vars;
  vars.make(L"I", 3, 0);
  vars.make(L"D", 2.6, 0);
  vars.make(L"T", L" 12.5 ", 0);
  vars.make(L"X", L"12 Stk", 0);
  struct Case {
    const wchar_t* name;
    bool intOk;
    int i;
    bool dblOk;
    double d;
    const wchar_t* text;
  } cases[] = {{L"I", true, 3, true, 3.0, L"3"},
               {L"D", true, 3, true, 2.6, L"2.6"},
               {L"T", true, 13, true, 12.5, L" 12.5 "},
               {L"X", false, -7, false, -7.0, L"12 Stk"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.name);
    // The start value -7 shows whether a failed conversion left the output alone.
    int i = -7;
    double d = -7.0;
    CString s;
    EXPECT_EQ(vars.get(c.name, i, 2) != 0, c.intOk);
    EXPECT_EQ(i, c.i);
    EXPECT_EQ(vars.get(c.name, d, 2) != 0, c.dblOk);
    EXPECT_EQ(d, c.d);
    EXPECT_NE(vars.get(c.name, s, 2), 0);
    EXPECT_EQ(s, CString(c.text));
  }
}

TEST(VexaroVars, LongTextsArePiecedAndJoined) {
  AcDbDatabase db;
  WorkingDb w(&db);
  std::wstring text;
  // Gives 12490 characters, with quotes, colons and semicolons that must come back unchanged when
  // the pieces are joined.
  for (int i = 0; i < 900; ++i) text += L"Leaf" + std::to_wstring(i) + L"=\"a:b\";";
  ASSERT_GT(text.size(), 4000u);
  VEXAROVARS().make_set(L"VX_ATTR_DATA", text.c_str(), 4);
  auto back = roundTrip(db);
  WorkingDb w2(back.get());
  EXPECT_EQ(VEXAROVARS().getString(L"VX_ATTR_DATA", 4, L"").str(), text);
}

TEST(VexaroVars, UserConfigurationAndLastValuesAreKeptForTheProcess) {
  // Declared outside the block because it has to outlive the first drawing: it carries the values
  // over to the second one.
  VEXAROVARS vars;
  {
    AcDbDatabase first;
    // Declared after the database and so destroyed before it; the working database is switched
    // back while the drawing still exists.
    WorkingDb w(&first);
    vars.make(L"FITWARNING", 1, 1);
    vars.make(L"LAST_PROPAGE", 0, 3);
    vars.make(L"FITSTATE", 1, 0);
    // Changed through kind 2, yet the variable stays a last value of kind 3, so the 4 is carried
    // over as well.
    vars.set(L"LAST_PROPAGE", 4, 2);
  }
  AcDbDatabase second;
  WorkingDb w(&second);
  EXPECT_EQ(vars.getInt(L"FITWARNING", 2, -1), 1);
  EXPECT_EQ(vars.getInt(L"LAST_PROPAGE", 2, -1), 4);
  EXPECT_EQ(vars.getInt(L"FITSTATE", 2, -1), -1);  // a drawing setting stays with its drawing
  // Defining it again keeps the value and puts it into this drawing.
  EXPECT_NE(vars.make(L"LAST_PROPAGE", 0, 3), 0);
  // A new object holds no process values, so the 4 can only come from the drawing, where the make
  // above put it.
  EXPECT_EQ(VEXAROVARS().getInt(L"LAST_PROPAGE", 2, -1), 4);
  // Without a drawing these two kinds live in the process alone.
  acdbHostApplicationServices()->setWorkingDatabase(nullptr);
  EXPECT_NE(vars.set(L"FITWARNING", 0, 1), 0);
  EXPECT_EQ(vars.getInt(L"FITWARNING", 2, -1), 0);
  // Kind 0 needs a drawing to live in, so defining it without one returns 0.
  EXPECT_EQ(vars.make(L"FITSTATE", 1, 0), 0);
}

TEST(VexaroVars, ObjectVariablesGoWithTheirObject) {
  AcDbDatabase db;
  WorkingDb w(&db);
  AcDbObjectId circle = addToModelSpace(db, new AcDbCircle({0, 0, 0}, AcGeVector3d::kZAxis, 5.0));
  AcDbObjectId other = addToModelSpace(db, new AcDbCircle({9, 0, 0}, AcGeVector3d::kZAxis, 5.0));
  VEXAROVARS vars;
  EXPECT_NE(vars.make(L"Marker", 3, 4, circle), 0);
  EXPECT_EQ(vars.getInt(L"Marker", 4, -1, circle), 3);
  EXPECT_EQ(vars.getInt(L"Marker", 4, -1, other), -1);
  EXPECT_EQ(vars.getInt(L"Marker", 4, -1), -1);  // no drawing-wide variable appeared
  // From here on the id refers to an erased object: reading gives the default and storing returns
  // 0. The store must not fall back to a drawing-wide variable, which the last read checks.
  eraseObject(circle);
  EXPECT_EQ(vars.getInt(L"Marker", 4, -1, circle), -1);
  EXPECT_EQ(vars.make_set(L"Marker", 5, 4, circle), 0);
  EXPECT_EQ(vars.getInt(L"Marker", 4, -1), -1);
  EXPECT_EQ(db.numOpenObjects(), 0);
}

namespace {
// The callbacks receive just a name, a number and an object id, so the counts are kept at file
// scope.
int g_defined = 0, g_changed = 0, g_missing = 0;
void onDefined(const wchar_t*, int, const AcDbObjectId&) { ++g_defined; }
void onChanged(const wchar_t*, int, const AcDbObjectId&) { ++g_changed; }
void onMissing(const wchar_t*, int, const AcDbObjectId&) { ++g_missing; }
}  // namespace

// The working database is deliberately another one, so the test also shows that the database given
// to the constructor wins.
TEST(VexaroVars, CallbacksAndAGivenDatabase) {
  AcDbDatabase db, other;
  WorkingDb w(&other);
  VEXAROVARS vars(&db, onDefined, onChanged, onMissing);
  vars.make(L"A", 1, 0);
  vars.make(L"A", 2, 0);  // kept: no callback
  vars.set(L"A", 3, 0);
  // B does not exist, so this read triggers the missing callback; defining A, which did not exist
  // either, does not.
  vars.getInt(L"B", 0, 0);
  EXPECT_EQ(g_defined, 1);
  EXPECT_EQ(g_changed, 1);
  EXPECT_EQ(g_missing, 1);
  EXPECT_EQ(VEXAROVARS(&db).getInt(L"A", 2, 0), 3);
  EXPECT_EQ(VEXAROVARS().getInt(L"A", 2, 0), 0);  // the working database holds nothing
}

TEST(VexaroVars, NamedBlocksOfValuesSurviveTheDxfFile) {
  AcDbDatabase db;
  WorkingDb w(&db);
  VEXAROVARS vars;
  const double lo[3] = {1.0, 2.0, 0.0}, hi[3] = {30.5, 40.0, 0.0};
  // The list is type and value in turn, closed by the 0. The closing 0 adds no node, so the chain
  // has four.
  resbuf* chain = acutBuildList(10, lo, 10, hi, 300, L"Schema", 290, 1, 0);
  ASSERT_NE(vars.setRecord(L"SchemeExtents_H", chain), 0);
  // The caller still owns the chain after storing it; the record read later must not depend on
  // these nodes.
  acutRelRb(chain);
  resbuf* none = nullptr;
  // A missing record returns 0 and leaves the pointer null, so there is nothing to release.
  EXPECT_EQ(vars.getRecord(L"SchemeExtents_S", none), 0);
  EXPECT_EQ(none, nullptr);

  auto back = roundTrip(db);
  WorkingDb w2(back.get());
  VEXAROVARS fresh;
  resbuf* read = nullptr;
  ASSERT_NE(fresh.getRecord(L"SchemeExtents_H", read), 0);
  const resbuf* rb = read;
  ASSERT_NE(rb, nullptr);
  EXPECT_EQ(rb->restype, 10);
  EXPECT_EQ(rb->resval.rpoint[1], 2.0);
  rb = rb->rbnext;
  ASSERT_NE(rb, nullptr);
  EXPECT_EQ(rb->resval.rpoint[0], 30.5);
  rb = rb->rbnext;
  ASSERT_NE(rb, nullptr);
  EXPECT_STREQ(rb->resval.rstring, L"Schema");
  rb = rb->rbnext;
  ASSERT_NE(rb, nullptr);
  EXPECT_EQ(rb->restype, 290);
  EXPECT_EQ(rb->resval.rint, 1);
  EXPECT_EQ(rb->rbnext, nullptr);
  // The chain handed out by getRecord belongs to the caller, who releases it from its head; that
  // is why the walk above uses a second pointer.
  acutRelRb(read);
}

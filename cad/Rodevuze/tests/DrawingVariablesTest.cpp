// Drawing variables of every kind kept through a save in the host, define, set and store, owners that
// name no object, and the sorted variable names.
#include <gtest/gtest.h>

#include "BridgeFixture.h"
#include "CadcommonTestDrawing.h"

namespace {
using M = CADWrapper::enModuletype;
// Checks how the wrapper keeps drawing variables, partly in the host with a real save and reopen,
// partly on a plain test drawing. Values are written by define, set or store and read back by the
// matching get; each call returns 0 when it did nothing. The tests pass different modules and
// kinds for reading than for writing, because the name finds the value. Variables bound to an
// object live apart from drawing-wide ones of the same name.
const M kTW = CADWrapper::MODULE_TRINKWASSER, kHZ = CADWrapper::MODULE_HEIZUNG, kNone = CADWrapper::MODULE_NONE;

// Copies the list into a vector so that a whole result can be compared at once. GetNext moves pos
// on and makes it null after the last entry.
std::vector<CString> list(const CStringList& l) {
  std::vector<CString> r;
  for (POSITION pos = l.GetHeadPosition(); pos;) r.push_back(l.GetNext(pos));
  return r;
}
}  // namespace

// Through the host: the plug-in loaded, the drawing saved and opened again.
class DrawingVariablesInHost : public BridgeFixture {
 protected:
  std::string fixtureDrawing() const override { return ""; }
};

TEST_F(DrawingVariablesInHost, EveryKindIsFoundAgainAfterTheDrawingWasSaved) {
  auto* line = new AcDbLine({0, 0, 0}, {1000, 0, 0});
  AcDbBlockTableRecord* ms = nullptr;
  ASSERT_EQ(acdbOpenObject(ms, db()->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
  AcDbObjectId lineId;
  ASSERT_EQ(ms->appendAcDbEntity(lineId, line), Acad::eOk);
  line->close();
  ms->close();
  // The handle is kept because it still names the line after the drawing is reopened; pointers do
  // not outlast that.
  CString pipe = handleOf(lineId);
  for (int kind = 0; kind <= 4; ++kind) {
    CString n;
    n.Format(L"TW_OPTION_%d", kind);
    // The suffixes keep the three value types apart as separate variables, while the object
    // variable takes the bare name. Each type is also written under a different module.
    EXPECT_NE(cad->storeIntVariable(kTW, n + L"_I", 10 + kind, kind), 0);
    EXPECT_NE(cad->storeDoubleVariable(kHZ, n + L"_D", 0.1 * kind, kind), 0);
    EXPECT_NE(cad->storeStringVariable(kNone, n + L"_S", L"Kupfer; DIN EN 1057", kind), 0);
    EXPECT_NE(cad->storeObjectStringVariable(kTW, n, L"Rohr 15x1", kind, pipe), 0);
  }
  ASSERT_TRUE(saveAndReopen());
  for (int kind = 0; kind <= 4; ++kind) {
    CString n;
    n.Format(L"TW_OPTION_%d", kind);
    for (M module : {kTW, kHZ, kNone}) {
      SCOPED_TRACE(testing::Message() << "kind " << kind << " module " << module);
      int i = 0;
      double x = 0;
      CString s, o;
      EXPECT_NE(cad->getIntVariable(module, n + L"_I", i, kind), 0);
      EXPECT_EQ(i, 10 + kind);
      // Reads with kind 2 whatever kind the value was stored with.
      EXPECT_NE(cad->getDoubleVariable(module, n + L"_D", x, 2), 0);
      // Exact comparison is intended: the stored number must come back without rounding.
      EXPECT_EQ(x, 0.1 * kind);
      EXPECT_NE(cad->getStringVariable(module, n + L"_S", s, kind), 0);
      EXPECT_EQ(s, CString(L"Kupfer; DIN EN 1057"));
      EXPECT_NE(cad->getObjectStringVariable(module, n, o, 4, pipe), 0);
      EXPECT_EQ(o, CString(L"Rohr 15x1"));
      // Bound to the pipe only: no drawing-wide variable of that name.
      EXPECT_EQ(cad->getStringVariable(module, n, s, kind), 0);
    }
  }
  // The drawing-wide values are in the file itself, not only in this process.
  CStringList names;
  // Five kinds with three suffixes each make 15. The five variables bound to the line are not
  // counted.
  EXPECT_EQ(cad->findVariableNames(L"TW_OPTION_*", names), 15);
}

TEST(DrawingVariables, DefineKeepsSetNeedsStoreReplaces) {
  TestDrawing d;
  CADWrapper& cad = d.cad();
  CString pipe = d.add(new AcDbLine({0, 0, 0}, {1, 0, 0}));
  // A value no call below stores, so an untouched output is recognised.
  int i = -1;
  // set changes only what exists, so it is refused here, and the get after it leaves i alone.
  EXPECT_EQ(cad.setIntVariable(kTW, L"TW_RECAPTURE", 1, 0), 0);
  EXPECT_EQ(cad.getIntVariable(kTW, L"TW_RECAPTURE", i, 0), 0);
  EXPECT_EQ(i, -1);
  EXPECT_NE(cad.defineIntVariable(kTW, L"TW_RECAPTURE", 1, 0), 0);
  // Reports success although the variable exists, but the first value 1 stays.
  EXPECT_NE(cad.defineIntVariable(kTW, L"TW_RECAPTURE", 2, 0), 0);
  EXPECT_NE(cad.getIntVariable(kHZ, L"TW_RECAPTURE", i, 2), 0);
  EXPECT_EQ(i, 1);
  EXPECT_NE(cad.setIntVariable(kTW, L"TW_RECAPTURE", 5, 0), 0);
  // Replaces the 5 just set; store would also have created the variable.
  EXPECT_NE(cad.storeIntVariable(kTW, L"TW_RECAPTURE", 6, 0), 0);
  EXPECT_NE(cad.getIntVariable(kTW, L"TW_RECAPTURE", i, 4), 0);
  EXPECT_EQ(i, 6);

  double x = 0;
  EXPECT_NE(cad.defineDoubleVariable(kTW, L"ZEICHNUNGSEINHEIT", 1.0, 0), 0);
  EXPECT_NE(cad.setDoubleVariable(kTW, L"ZEICHNUNGSEINHEIT", 0.001, 0), 0);
  // A define after a set must not bring back the default, so 0.001 remains.
  EXPECT_NE(cad.defineDoubleVariable(kTW, L"ZEICHNUNGSEINHEIT", 1.0, 0), 0);
  EXPECT_NE(cad.getDoubleVariable(kTW, L"ZEICHNUNGSEINHEIT", x, 2), 0);
  EXPECT_EQ(x, 0.001);

  CString s;
  EXPECT_NE(cad.defineStringVariable(kTW, L"TW_MATERIAL", L"Kupfer", 0), 0);
  EXPECT_NE(cad.defineStringVariable(kTW, L"TW_MATERIAL", L"Stahl", 0), 0);
  EXPECT_NE(cad.setStringVariable(kTW, L"TW_MATERIAL", L"PE-X", 0), 0);
  EXPECT_NE(cad.getStringVariable(kTW, L"TW_MATERIAL", s, 2), 0);
  EXPECT_EQ(s, CString(L"PE-X"));

  // The same rules hold for variables bound to an object: set is refused, the first define wins,
  // and then set works.
  EXPECT_EQ(cad.setObjectStringVariable(kTW, L"WOST_DATEN", L"x", 4, pipe), 0);
  EXPECT_NE(cad.defineObjectStringVariable(kTW, L"WOST_DATEN", L"a", 4, pipe), 0);
  EXPECT_NE(cad.defineObjectStringVariable(kTW, L"WOST_DATEN", L"b", 4, pipe), 0);
  EXPECT_NE(cad.getObjectStringVariable(kTW, L"WOST_DATEN", s, 4, pipe), 0);
  EXPECT_EQ(s, CString(L"a"));
  EXPECT_NE(cad.setObjectStringVariable(kTW, L"WOST_DATEN", L"c", 4, pipe), 0);
  EXPECT_NE(cad.getObjectStringVariable(kTW, L"WOST_DATEN", s, 2, pipe), 0);
  EXPECT_EQ(s, CString(L"c"));
  EXPECT_EQ(d.db().numOpenObjects(), 0);
}

// An owner handle that names no object must not reach the drawing-wide
// variable of the same name, neither for reading nor for writing.
TEST(DrawingVariables, AnOwnerThatNamesNoObjectIsNoOwner) {
  TestDrawing d;
  CADWrapper& cad = d.cad();
  // Erased below after a value was stored on it, so its handle once had an owner and a variable.
  CString gone = d.add(new AcDbLine({0, 0, 0}, {1, 0, 0}));
  CString kept = d.add(new AcDbLine({0, 1, 0}, {1, 1, 0}));
  ASSERT_NE(cad.storeObjectStringVariable(kTW, L"VX_ATTR_DATA", L"am Objekt", 4, gone), 0);
  d.erase(gone);
  // Present so that a call falling back from the missing owner to the drawing would find something
  // to read or overwrite.
  ASSERT_NE(cad.storeStringVariable(kTW, L"VX_ATTR_DATA", L"Zeichnung", 4), 0);
  for (const CString& owner : {gone, CString(L""), CString(L"0"), CString(L"FFFFFF"), CString(L"kein Handle")}) {
    SCOPED_TRACE(testing::Message() << "owner '" << owner.GetLength() << "'");
    CString s = L"unverändert";
    EXPECT_EQ(cad.getObjectStringVariable(kTW, L"VX_ATTR_DATA", s, 4, owner), 0);
    // A failed read leaves the caller's string as it was.
    EXPECT_EQ(s, CString(L"unverändert"));
    EXPECT_EQ(cad.setObjectStringVariable(kTW, L"VX_ATTR_DATA", L"falsch", 4, owner), 0);
    EXPECT_EQ(cad.storeObjectStringVariable(kTW, L"VX_ATTR_DATA", L"falsch", 4, owner), 0);
    // Uses a name that exists nowhere. A define on the existing name would change nothing and
    // leave no trace, whereas NEU would turn up in the drawing-wide check below.
    EXPECT_EQ(cad.defineObjectStringVariable(kTW, L"NEU", L"falsch", 4, owner), 0);
  }
  CString s;
  EXPECT_NE(cad.getStringVariable(kTW, L"VX_ATTR_DATA", s, 4), 0);
  EXPECT_EQ(s, CString(L"Zeichnung"));
  EXPECT_EQ(cad.getStringVariable(kTW, L"NEU", s, 4), 0);
  // A living object without the variable does not fall back to the drawing-wide one either.
  EXPECT_EQ(cad.getObjectStringVariable(kTW, L"VX_ATTR_DATA", s, 4, kept), 0);
}

TEST(DrawingVariables, FindVariableNamesSortsByNumberThenText) {
  TestDrawing d;
  CADWrapper& cad = d.cad();
  CStringList names;
  // An old entry that the call has to remove even when it finds nothing.
  names.AddTail(L"alt");
  EXPECT_EQ(cad.findVariableNames(L"X*", names), 0);  // no product dictionary yet
  EXPECT_TRUE(names.IsEmpty());
  for (const wchar_t* n : {L"X10", L"X2", L"XB", L"Xa", L"X2.5", L"X-1", L"Y3", L"X10b"})
    cad.defineIntVariable(kTW, n, 0, 0);
  EXPECT_EQ(cad.findVariableNames(L"X*", names), 7);
  // The names come without the part before the star and are sorted by leading number. B and a
  // count as 0 and so stand between -1 and 2, B first by character code; 10 and 10b are equal in
  // number and the text decides.
  EXPECT_EQ(list(names), (std::vector<CString>{L"-1", L"B", L"a", L"2", L"2.5", L"10", L"10b"}));
  // The pattern is matched without regard to case.
  EXPECT_EQ(cad.findVariableNames(L"x*", names), 7);
  EXPECT_EQ(list(names).front(), CString(L"-1"));
  // Only what follows X1 is returned, so X10 becomes 0 and X10b becomes 0b.
  EXPECT_EQ(cad.findVariableNames(L"X1*", names), 2);
  EXPECT_EQ(list(names), (std::vector<CString>{L"0", L"0b"}));
  EXPECT_EQ(cad.findVariableNames(L"Z*", names), 0);
  // Without a working database the search finds nothing instead of failing.
  acdbHostApplicationServices()->setWorkingDatabase(nullptr);
  EXPECT_EQ(cad.findVariableNames(L"X*", names), 0);
}

// Values kept beside a drawing (the user's configuration, kind 1, and the
// last dialog values, kind 3) stay with their drawing: a second drawing of
// the same run does not see them, and a drawing opened again at the place
// of a deleted one starts empty.
TEST_F(DrawingVariablesInHost, UserAndLastValuesStayWithTheirDrawing) {
  for (int kind : {1, 3}) {
    CString name;
    name.Format(L"TW_NEUERFASSEN_%d", kind);
    ASSERT_NE(cad->storeIntVariable(kTW, name, 1, kind), 0);
    ASSERT_NE(HostBridgeInterface::setCurDb(L"zweite", true), nullptr);
    int value = -1;
    EXPECT_EQ(cad->getIntVariable(kTW, name, value, kind), 0) << kind;
    // The variable is not defined in the second drawing, so set is refused. If it got through to
    // the first drawing, the value 1 expected below would be 0.
    EXPECT_EQ(cad->setIntVariable(kTW, name, 0, kind), 0) << kind;
    ASSERT_NE(HostBridgeInterface::setCurDb(L"fixture", false), nullptr);
    EXPECT_NE(cad->getIntVariable(kTW, name, value, kind), 0) << kind;
    EXPECT_EQ(value, 1) << kind;
    // Removed so that the next kind starts with a new second drawing.
    ASSERT_TRUE(HostBridgeInterface::deleteDb(L"zweite"));
  }
  ASSERT_TRUE(HostBridgeInterface::deleteDb(L"fixture"));
  ASSERT_NE(HostBridgeInterface::setCurDb(L"fixture", true), nullptr);
  int value = -1;
  // This is the name the loop formed for kind 3; its value must not pass to the new drawing of the
  // same name.
  EXPECT_EQ(cad->getIntVariable(kTW, L"TW_NEUERFASSEN_3", value, 3), 0);
}

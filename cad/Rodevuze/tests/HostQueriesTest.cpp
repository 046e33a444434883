// Host queries and the operations with fixed answers.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "../src/RodevuzeGlobals.h"
#include "BridgeFixture.h"
#include "base3d/TqmWrapper.h"
#include "cadcommon/VexaroVars.h"
#include "corebase/BetaCode.h"
#include "corebase/DataTree.h"
#include "corebase/HelpManager.h"
#include "namedreg/NamedRegistry.h"
#include "afx/app.h"
#include "afx/ui/wnd.h"

namespace {

class HostQueries : public BridgeFixture {};

// These overloads turn an answer into text so that one table can hold calls of different return
// types. They also tell bool from int: false becomes "false", a zero int becomes "0". A raw
// wchar_t pointer would pick the bool overload, since that conversion ranks before building a
// CString, so pass a CString.
std::string text(const CString& s) { return std::string(CStringA(s).GetString()); }
std::string text(bool b) { return b ? "true" : "false"; }
std::string text(int i) { return std::to_string(i); }
// std::to_string writes six decimals, so 0.0 becomes "0.000000". Expected answers are therefore
// built with text(0.0) instead of being typed out.
std::string text(double d) { return std::to_string(d); }

TEST_F(HostQueries, FixedAnswers) {
  CStringArray handles;
  CStringList names;
  // The start text shows whether an output is written: slot 3 must give "false" followed by
  // "untouched". Later rows pass the same handle, so a call that changed it could not spoil that
  // row.
  CString handle(L"untouched"), out1, out2, out3;
  CNode node;
  vxBasePlane3d plane, labelPlane;
  vxBasePoint3d point;
  int a = 0, b = 0, c = 0, d = 0;
  // The lambdas hold references to the locals above and run only in the loop below, in table
  // order. The slot number serves the failure message alone.
  const struct {
    int slot;
    std::function<std::string()> call;
    std::string answer;
  } cases[] = {
      {0, [&] { return text(cad->getHostType()); }, "1"},
      {3, [&] { return text(cad->getPreselectedObject(handle)) + text(handle); }, "falseuntouched"},
      {4, [&] { return text(cad->getPreselectedObjects(handles, names)); }, "0"},
      {5, [&] { return text(cad->pickObject(L"Objekt wählen", handle)); }, "false"},
      {12, [&] { return text(cad->isInActiveView(L"1.0;2.0;3.0")); }, "true"},
      {13, [&] { return text(cad->isShownInActiveView(L"1F")); }, "true"},
      {18, [&] { return text(cad->selectByLayersAndTypes(L"Wählen", names, names)); }, "false"},
      {35, [&] { return text(cad->setLineweightDisplay(1)); }, "0"},
      {62, [&] { return text(cad->reserved62(1, 2)); }, "0"},
      {63, [&] { return text(cad->reserved63(1, 2)); }, "0"},
      {65, [&] { return text(cad->storeHostNodeData(L"key", L"text", node)); }, "false"},
      {76, [&] { return text(cad->isCancelRequested()); }, "false"},
      {81, [&] { return text(cad->canZoom()); }, "true"},
      // No name variables in this host: the file the drawing was read from.
      {82,
       [&] {
         // The full path depends on where the tests run, so only its end is checked and turned
         // into a fixed word.
         return text(cad->getDrawingName(false)) + "|" +
                (text(cad->getDrawingName(true)).ends_with("/house_drinking_water.dxf") ? "with folder" : "without");
       },
       "house_drinking_water.dxf|with folder"},
      {89, [&] { return text(cad->getProductVersion()); }, "21"},
      {94, [&] { return text(cad->reserved94(1, 2, 3, 4)); }, "false"},
      {97, [&] { return text(cad->reserved97(L"1F", a, b, c, d)); }, "false"},
      {111, [&] { return text(cad->reserved111(1, 2)); }, "false"},
      {112, [&] { return text(cad->reserved112(L"x")); }, ""},
      {123, [&] { return text(cad->getLabelPlane(plane, handle, labelPlane, point)); }, "false"},
      {127,
       [&] {
         // Each of the six steps adds its own answer, so a "false" in the joined text shows by its
         // place which step was refused.
         std::string r;
         for (const wchar_t* step : {L"startProjectTrans", L"startProjectTransGroup", L"commitProjectTrans",
                                     L"commitProjectTransGroup", L"rollBackProjectTrans", L"rollBackProjectTransGroup"})
           r += text(cad->runHostTransaction(step, 0));
         return r;
       },
       "truetruetruetruetruetrue"},
      {129, [&] { return text(cad->isViewLocked()); }, "false"},
      {130, [&] { return text(cad->reserved130(1, 2, 3)); }, "false"},
      {131, [&] { return text(cad->reserved131(1, 2, 3)); }, "false"},
      {135, [&] { return text(cad->reserved135(1, 2, 3)); }, "false"},
      {136, [&] { return text(cad->reserved136(1, 2, 3)); }, "false"},
      {141, [&] { return text(cad->getObjectUuid(L"1F")); }, ""},
      {142, [&] { return text(cad->reserved142(1, 2, 3)); }, text(0.0)},
      {143,
       [&] {
         vxBaseVector3d v = cad->getViewDirection();
         return text(v.x) + "," + text(v.y) + "," + text(v.z);
       },
       text(0.0) + "," + text(0.0) + "," + text(1.0)},
      {146, [&] { return text(cad->hasHostFunction(L"anything")); }, "false"},
      {147, [&] { return text(cad->callHostFunction(L"anything", node, 0) == nullptr); }, "true"},
      {149, [&] { return text(cad->prepareNetworkCapture(L"1F", out1, out2, out3)); }, "true"},
  };
  // EXPECT lets the loop go on after a wrong answer, so one run reports all the slots that differ.
  for (const auto& t : cases) EXPECT_EQ(t.call(), t.answer) << "slot " << t.slot;

  // Operations without an answer do nothing, also with odd arguments.
  vxBasePoint3dArray run;
  vxBaseExtents box;
  cad->selectObjectsInView(1, handles);
  cad->showLocation(point, nullptr, 1.0, 0);
  cad->refreshView();
  cad->beginDrawingInteraction(nullptr, 0);
  cad->endDrawingInteraction(nullptr, 0);
  cad->reserved77(point, point, 1, 0);
  cad->zoomToExtents(box);
  cad->updateDisplay();
  cad->showPreviewImages(handles, L"bild.png");
  cad->placeTextOnLayer(L"EG", L"0");
  cad->prepareNetPrint(nullptr);
  // A value other than zero, so that a call that resets or fills the distance is noticed in the
  // check after the calls.
  double distance = 7.0;
  cad->collectTextsOnLayers(distance, names);
  cad->showFlowPath(0, run, run);
  cad->afterReportDialogClosed();
  EXPECT_EQ(distance, 7.0);
  EXPECT_EQ(db()->numOpenObjects(), 0);
}

TEST_F(HostQueries, RegisterAppNameAnswersWhetherTheNameIsUsable) {
  EXPECT_TRUE(cad->registerAppName(L"Vexaro_1988"));
  // A name registered already is as usable as a new one.
  EXPECT_TRUE(cad->registerAppName(L"Vexaro_1988"));
  EXPECT_FALSE(cad->registerAppName(L""));
  // The table is looked at directly, because a true answer alone would not prove that the name was
  // entered. It must be closed again before the open objects are counted.
  AcDbRegAppTable* table = nullptr;
  ASSERT_EQ(db()->getRegAppTable(table, AcDb::kForRead), Acad::eOk);
  EXPECT_TRUE(table->has(L"Vexaro_1988"));
  table->close();
  EXPECT_EQ(db()->numOpenObjects(), 0);

  // Without a working database even a valid name is refused. The name differs from the one above,
  // so an earlier registration cannot influence the answer.
  acdbHostApplicationServices()->setWorkingDatabase(nullptr);
  EXPECT_FALSE(cad->registerAppName(L"Vexaro_12056"));
}

// The callbacks are plain function pointers and cannot capture anything, so they record their
// calls in globals. These outlive a test and must be reset before use.
std::vector<std::wstring> g_documents;
int g_closed = 0;
bool noteDocument(const wchar_t* document) {
  // The text is copied into a wstring, so the record does not depend on how long the caller keeps
  // its buffer.
  g_documents.emplace_back(document);
  return true;
}
bool noteClosed(const wchar_t*) {
  ++g_closed;
  return true;
}

TEST_F(HostQueries, DocumentCallbackIsToldTheDrawingOnce) {
  g_documents.clear();
  g_closed = 0;
  // A missing document callback is accepted, and setting the close callback does not call it.
  cad->setDocumentCallbacks(nullptr, &noteClosed);
  EXPECT_TRUE(g_documents.empty());
  EXPECT_EQ(g_closed, 0);

  // Setting the document callback calls it at once, before setDocumentCallbacks returns, for the
  // drawing that is already current.
  cad->setDocumentCallbacks(&noteDocument, &noteClosed);
  ASSERT_EQ(g_documents.size(), 1u);
  wchar_t expected[32];
  // The document is named by the address of its database as 16 upper-case hex digits with leading
  // zeros: address 0x1F would give 000000000000001F.
  std::swprintf(expected, 32, L"%016llX", static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(db())));
  EXPECT_EQ(g_documents[0], expected);
  // Another drawing becomes current: the plug-in does not tell the module.
  HostBridgeInterface::setCurDb(L"other", true);
  HostBridgeInterface::deleteDb(L"fixture");
  EXPECT_EQ(g_documents.size(), 1u);
  EXPECT_EQ(g_closed, 0);
}

TEST_F(HostQueries, DrawingUnitIsReadOnlyWhenAsked) {
  VEXAROVARS* vars = GetRodevuzeVars();
  ASSERT_NE(vars, nullptr);
  // Right after the start: 1.0, the drawing is not looked at.
  ASSERT_TRUE(vars->make_set(L"ZEICHNUNGSEINHEIT", 0.001, 0));
  // The order of these two calls matters: false answers with the factor held so far, true reads
  // the variable and replaces that factor. After the second call 1.0 could no longer be seen.
  EXPECT_EQ(cad->getDrawingUnit(false), 1.0);
  EXPECT_EQ(cad->getDrawingUnit(true), 0.001);

  // A drawing without the variable: the factor stays the last one read, and
  // reading again defines it there with that factor.
  AcDbDatabase* other = HostBridgeInterface::setCurDb(L"other", true);
  EXPECT_EQ(cad->getDrawingUnit(false), 0.001);
  // Each drawing has its own store.
  vars = GetRodevuzeVars();
  // The failed get proves that the call with false did not create the variable. The next call with
  // true does, and stores the 0.001 carried over from the first drawing.
  double stored = 0.0;
  EXPECT_FALSE(vars->get(L"ZEICHNUNGSEINHEIT", stored, 0));
  EXPECT_EQ(cad->getDrawingUnit(true), 0.001);
  EXPECT_TRUE(vars->get(L"ZEICHNUNGSEINHEIT", stored, 0));
  EXPECT_EQ(stored, 0.001);
  EXPECT_EQ(other->numOpenObjects(), 0);
}

// A new drawing names no type.
class HostQueriesNewDrawing : public BridgeFixture {
 protected:
  std::string fixtureDrawing() const override { return ""; }
};

TEST_F(HostQueriesNewDrawing, DrawingTypeCodeIsOneWhenTheVariableIsMissing) {
  int stored = 0;
  // Shows first that nothing is stored, so the 1 below is the default and not a value read from
  // the drawing.
  EXPECT_FALSE(GetRodevuzeVars()->get(L"VX3D_ZEICHNUNGSTYP", stored, VST_ANY));
  EXPECT_EQ(cad->getDrawingType(), 1);
  EXPECT_FALSE(cad->isDrawingTypeCode2());
}

TEST_F(HostQueries, DrawingTypeCode) {
  VEXAROVARS* vars = GetRodevuzeVars();
  ASSERT_NE(vars, nullptr);
  EXPECT_EQ(cad->getDrawingType(), 2);  // the house is a plan drawn in 3D
  EXPECT_TRUE(cad->isDrawingTypeCode2());
  // Stored codes come back unchanged, also 0 and -2, which are not replaced by the default 1. Only
  // exactly 2 counts as code 2, so -2 answers false.
  for (int value : {0, 1, 2, 3, -2}) {
    ASSERT_TRUE(vars->make_set(L"VX3D_ZEICHNUNGSTYP", value, 0));
    EXPECT_EQ(cad->getDrawingType(), value);
    EXPECT_EQ(cad->isDrawingTypeCode2(), value == 2) << value;
  }
}

// A title is left alone only if it fits the format in force, text before and after "%s" included.
// "Vexaro" lacks the space of "Vexaro %s" and becomes "Vexaro Vexaro"; "Vexaro Gas" does not fit
// "Planer %s" and is put into it.
TEST_F(HostQueries, ProgramNameFromTheNamedFormat) {
  const struct {
    const wchar_t* format;  // null: no named value
    const wchar_t* title;
    const wchar_t* program;
  } cases[] = {
      {nullptr, L"Trinkwasser", L"Vexaro Trinkwasser"},
      {nullptr, L"", L"Vexaro "},
      {L"Planer %s", L"Gas", L"Planer Gas"},
      {L"%s", L"Abwasser", L"Abwasser"},
      {L"100%% %s", L"Heizung", L"100% Heizung"},
      // Anything but exactly one "%s" falls back to the default.
      {L"Planer", L"Gas", L"Vexaro Gas"},
      {L"%s und %s", L"Gas", L"Vexaro Gas"},
      {L"%d %s", L"Gas", L"Vexaro Gas"},
      {L"%S", L"Gas", L"Vexaro Gas"},
      {L"Planer %", L"Gas", L"Vexaro Gas"},
      // A title the format already made (the modules' titles) names the program once.
      {nullptr, L"Vexaro Trinkwasserrodevuze", L"Vexaro Trinkwasserrodevuze"},
      {L"Planer %s", L"Planer Gas", L"Planer Gas"},
      {L"%s (Planer)", L"Heizung (Planer)", L"Heizung (Planer)"},
      {L"Planer %s", L"Vexaro Gas", L"Planer Vexaro Gas"},
      {nullptr, L"Vexaro", L"Vexaro Vexaro"},
  };
  for (const auto& c : cases) {
    namedreg::SetNamedString(L"FTR_MODULENAME_FORMATSTR", c.format);
    // A new tree for each case, so a PROGRAM value from an earlier case cannot pass for this one.
    CDataTree tree(L"Report");
    cad->addProgramName(tree, c.title);
    EXPECT_EQ(tree.GetValue(L"PROGRAM", L"<none>").str(), c.program)
        << (c.format ? CStringA(CString(c.format)).GetString() : "(none)");
  }
  // The named value is not tied to this fixture, so it is removed here whatever row the table ends
  // with.
  namedreg::SetNamedString(L"FTR_MODULENAME_FORMATSTR", nullptr);
}

TEST_F(HostQueries, HostServicesAreHandedThrough) {
  cad->printMessage(L"Berechnung beendet");
  EXPECT_NE(HostBridgeInterface::commandLineText().Find(L"\nBerechnung beendet"), -1);

  // The help manager is a shared instance, so topics opened earlier must be cleared before the
  // exact list is compared. Topic 0 is refused and must not appear in it.
  CHelpManager::instance()->ClearOpenedTopics();
  EXPECT_EQ(cad->openHelpTopic(0x1F820000), 1);
  EXPECT_EQ(cad->openHelpTopic(0), 0);
  EXPECT_EQ(CHelpManager::instance()->GetOpenedTopics(), (std::vector<UINT>{0x1F820000}));

  // Added in upper case and asked for in lower case: the lookup ignores case. The code is removed
  // afterwards because the list is shared by the whole process.
  BetaCode::Add(L"NEUE_BERECHNUNG");
  EXPECT_NE(cad->isBetaFeatureEnabled(L"neue_berechnung"), 0);
  EXPECT_EQ(cad->isBetaFeatureEnabled(L"ANDERE"), 0);
  BetaCode::Remove(L"NEUE_BERECHNUNG");

  EXPECT_EQ(cad->getTqmVersion(), CTqmWrapper::getTqmVersion());
}

}  // namespace

namespace {

TEST_F(HostQueries, MainWindowIsTheOneOfTheCallingThread) {
  EXPECT_EQ(cad->getMainWindow(), nullptr);  // no application object yet
  CWinApp app(L"HostQueriesTest");
  // The frame is never created as a real window; only its address is compared.
  CWnd frame;
  app.m_pMainWnd = &frame;
  EXPECT_EQ(cad->getMainWindow(), &frame);
  // The frame is destroyed before the application object, being declared after it, so the pointer
  // is cleared while both still exist. This also shows that the main window is looked up anew at
  // each call.
  app.m_pMainWnd = nullptr;
  EXPECT_EQ(cad->getMainWindow(), nullptr);
}

}  // namespace

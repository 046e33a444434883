// The capture steps on drawings made in the test: layers, elements, components and their
// connections with the reports of unconnected components and open ends; the numbering of flow
// paths, sections and components; the drawing scale; the layer groups.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <afx/ui/controls.h>
#include <afx/ui/driver.h>
#include <afx/ui/keyboard.h>
#include <netcommon/TecEntryChooser.h>
#include <netframework/vxReportUtil.h>

#include "ForwardingCadWrapper.h"
#include "GasHostFixture.h"
#include "gaspipe/GasModule.h"
#include "netframework/model/NetLabel.h"
#include "netframework/vxNetTecManager.h"
#include "netmodel/vxGasNetContainer.h"
#include "netmodel/vxNetRohr.h"

namespace {

std::vector<std::string> Titles(vxNetContainer* container) {
  std::vector<std::string> titles;
  for (const vxReportUtil::report* r : *container->getReports())
    titles.push_back(std::string(CStringA(r->title).GetString()));
  return titles;
}

}  // namespace

class GasCapture : public GasHostFixture {
 protected:
  vxGasNetContainer* gas() { return dynamic_cast<vxGasNetContainer*>(container()); }
  // The pipe layers of the capture.
  void captureLayers(const wchar_t* text) {
    ASSERT_NE(cad->storeStringVariable(CADWrapper::MODULE_GAS, L"GAS_LAYER_G", text, 0), 0);
    gas()->refreshLayerGruppen();
  }
};

TEST_F(GasCapture, NoLayersAndNoElementsAreReported) {
  ASSERT_NE(gas(), nullptr);
  EXPECT_FALSE(container()->collectHandles());
  EXPECT_EQ(Titles(container()), std::vector<std::string>{"Keine Layer angegeben"});
  captureLayers(L"LEER;");
  addLine(0.0);  // on layer "0"
  EXPECT_FALSE(container()->collectHandles());
  EXPECT_EQ(Titles(container()), std::vector<std::string>{"Keine Bauteile auf den eingestellten Layern"});
  EXPECT_FALSE(container()->captureBauteile());
  EXPECT_EQ(container()->getNetState(), 1);  // a capture without components changes nothing
}

// Under Revit the texts speak of systems.
TEST_F(GasCapture, RevitReportsSpeakOfSystems) {
  CADWrapper* real = CadInterface::Get();
  HostKindWrapper revit(real, 2);
  CadInterface::Set(&revit);
  EXPECT_FALSE(container()->collectHandles());
  EXPECT_EQ(Titles(container()), std::vector<std::string>{"Keine Systeme angegeben"});
  captureLayers(L"LEER;");
  EXPECT_FALSE(container()->collectHandles());
  EXPECT_EQ(Titles(container()), std::vector<std::string>{"Keine Bauteile auf den eingestellten Systemen"});
  CadInterface::Set(real);
}

// Two pipes joined end to end, one far away: the far one is reported as "Unerfasstes Bauteil" and
// goes; the two outer ends stay open, each reported with its report symbol.
TEST_F(GasCapture, UnconnectedComponentGoesAndOpenEndsAreMarked) {
  captureLayers(L"0;");
  const CString a = addLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1000, 0, 0));
  const CString b = addLine(AcGePoint3d(1000, 0, 0), AcGePoint3d(2000, 0, 0));
  addLine(AcGePoint3d(5000, 0, 0), AcGePoint3d(6000, 0, 0));
  ASSERT_TRUE(container()->collectHandles());
  EXPECT_EQ(container()->getHandles().GetSize(), 3);
  ASSERT_TRUE(container()->captureBauteile());
  EXPECT_EQ(container()->getNetState(), 2);
  ASSERT_EQ(container()->getBauteile().GetSize(), 3);
  for (vxNetBauteil* c : container()->getBauteile()) {
    EXPECT_TRUE(c->isRohr());
    EXPECT_EQ(c->getAnschlussCount(), 2);
  }
  EXPECT_FALSE(container()->connectBauteile());
  ASSERT_EQ(container()->getBauteile().GetSize(), 2);
  EXPECT_EQ(container()->getBauteil(0)->getId(), a);
  EXPECT_EQ(container()->getBauteil(1)->getId(), b);
  EXPECT_EQ(container()->getBauteil(0)->getAnschlussAt(1)->connected, container()->getBauteil(1));
  const std::vector<std::string> expected{"Offenes Ende.", "Offenes Ende.", "Unerfasstes Bauteil"};
  std::vector<std::string> titles = Titles(container());
  std::sort(titles.begin(), titles.end());
  EXPECT_EQ(titles, expected);
  EXPECT_EQ(container()->getNetState(), 2);
  // The report symbols at the two open ends, on the report layer.
  CStringList reportLayer;
  reportLayer.AddTail(L"Report");
  CStringArray symbols;
  cad->getModelSpaceObjectsOnLayers(reportLayer, symbols);
  EXPECT_EQ(symbols.GetSize(), 2);
  std::vector<vxBasePoint3d> at;
  for (INT_PTR i = 0; i < symbols.GetSize(); ++i) {
    vxBasePoint3d p;
    if (cad->getObjectPosition(symbols[i], p)) at.push_back(p);
  }
  std::sort(at.begin(), at.end(), [](const vxBasePoint3d& l, const vxBasePoint3d& r) { return l.x < r.x; });
  EXPECT_EQ(at, (std::vector<vxBasePoint3d>{{0, 0, 0}, {2000, 0, 0}}));
}

// The longer of two flow paths is number 1 although it comes second; a section on both paths is
// numbered once; components are numbered along the sections.
TEST_F(GasCapture, LongestFlowPathFirstAndSharedSectionsOnce) {
  vxNetContainer* net = container();
  auto pipe = [&](double from, double to) {
    auto* p = new vxNetRohr;
    for (double x : {from, to}) {
      auto* c = new vxNetAnschluss;
      c->position = vxBasePoint3d{x, 0, 0};
      p->addAnschluss(c);
    }
    net->addBauteil(p);
    return p;
  };
  auto section = [&](std::initializer_list<vxNetBauteil*> parts) {
    auto* s = new vxNetTeilstrecke;
    for (vxNetBauteil* p : parts) s->addBauteil(p, true);
    net->addTeilstrecke(s);
    return s;
  };
  vxNetTeilstrecke* shared = section({pipe(0, 1000)});
  vxNetTeilstrecke* shortEnd = section({pipe(1000, 2000)});
  vxNetTeilstrecke* longEnd = section({pipe(1000, 3000), pipe(3000, 6000)});
  auto* installation = new vxNetAnlage;
  net->addAnlage(installation);
  auto* shortPath = new vxNetFliessweg;
  shortPath->addTeilstrecke(shared, false);
  shortPath->addTeilstrecke(shortEnd, false);
  auto* longPath = new vxNetFliessweg;
  longPath->addTeilstrecke(shared, false);
  longPath->addTeilstrecke(longEnd, false);
  for (vxNetFliessweg* p : {shortPath, longPath}) {
    net->addFliessweg(p);
    installation->addFliessweg(p);
  }
  installation->collectTeilstrecken();
  installation->collectBauteile();
  EXPECT_DOUBLE_EQ(longPath->getLength(), 6.0);  // 1 m + 2 m + 3 m
  EXPECT_DOUBLE_EQ(shortPath->getLength(), 2.0);
  ASSERT_TRUE(net->numberNetwork());
  EXPECT_EQ(longPath->getNumber(), 1);
  EXPECT_EQ(shortPath->getNumber(), 2);
  EXPECT_EQ(installation->getFliessweg(0), longPath);  // sorted by number
  EXPECT_EQ(shared->getNumber(), 1);
  EXPECT_EQ(longEnd->getNumber(), 2);
  EXPECT_EQ(shortEnd->getNumber(), 3);
  EXPECT_EQ(shared->getBauteilAt(0)->getNumber(), 1);
  EXPECT_EQ(longEnd->getBauteilAt(1)->getNumber(), 3);
  EXPECT_EQ(shortEnd->getBauteilAt(0)->getNumber(), 4);
  EXPECT_FALSE(shared->isVisited());  // the marks are cleared again
  // Without installations the calculation answers 1 and leaves the state.
  net->setNetState(3);
  vxNetContainer empty;
  EXPECT_EQ(empty.calculate(), 1);
  EXPECT_EQ(net->getNetState(), 3);
  net->clear();
  EXPECT_EQ(net->getNetState(), 1);
  EXPECT_TRUE(net->getBauteile().IsEmpty());
}

// "MASSSTAB" is defined as 50.0 when a drawing is loaded without it; a drawing's own stays.
TEST_F(GasCapture, DrawingScaleDefinedWhenMissing) {
  double scale = 0.0;
  ASSERT_NE(cad->getDoubleVariable(CADWrapper::MODULE_GAS, L"MASSSTAB", scale, 0), 0);
  EXPECT_DOUBLE_EQ(scale, 50.0);
  ASSERT_NE(cad->storeDoubleVariable(CADWrapper::MODULE_GAS, L"MASSSTAB", 100.0, 0), 0);
  ASSERT_TRUE(container()->loadFromDrawing());
  ASSERT_NE(cad->getDoubleVariable(CADWrapper::MODULE_GAS, L"MASSSTAB", scale, 0), 0);
  EXPECT_DOUBLE_EQ(scale, 100.0);
}

// A layer group writes "A;B;", or an empty text while its defaults are in use; loading the empty
// text brings the defaults back.
TEST_F(GasCapture, LayerGroupsSaveTheirLayers) {
  CStringList defaults;
  defaults.AddTail(L"GAS_STD");
  vxNetLayerGruppe* group = container()->addLayerGruppe(L"Probe", L"GAS_LAYER_PROBE", defaults);
  EXPECT_TRUE(group->usesDefaults());
  ASSERT_TRUE(group->saveLayers());
  CString text = L"unverändert";
  ASSERT_NE(cad->getStringVariable(CADWrapper::MODULE_GAS, L"GAS_LAYER_PROBE", text, 0), 0);
  EXPECT_EQ(text, L"");
  ASSERT_NE(cad->storeStringVariable(CADWrapper::MODULE_GAS, L"GAS_LAYER_PROBE", L"A;B;", 0), 0);
  group->loadLayers();
  EXPECT_FALSE(group->usesDefaults());
  ASSERT_NE(cad->storeStringVariable(CADWrapper::MODULE_GAS, L"GAS_LAYER_PROBE", L"", 0), 0);
  ASSERT_TRUE(group->saveLayers());
  ASSERT_NE(cad->getStringVariable(CADWrapper::MODULE_GAS, L"GAS_LAYER_PROBE", text, 0), 0);
  EXPECT_EQ(text, L"A;B;");
  ASSERT_NE(cad->storeStringVariable(CADWrapper::MODULE_GAS, L"GAS_LAYER_PROBE", L"", 0), 0);
  group->loadLayers();
  EXPECT_TRUE(group->usesDefaults());
  CStringList layers;
  group->getLayers(layers, true);
  ASSERT_EQ(layers.GetCount(), 1);
  EXPECT_EQ(layers.GetHead(), L"GAS_STD");
}

// Two unnamed installations are "Unbenannte Anlage 1" and "… 2"; the current one is selected.
TEST_F(GasCapture, InstallationComboNumbersTheUnnamed) {
  vxNetContainer* net = container();
  vxNetAnlage* installations[3] = {new vxNetAnlage, new vxNetAnlage, new vxNetAnlage};
  installations[1]->setName(L"Haus B");
  for (vxNetAnlage* a : installations) net->addAnlage(a);
  net->setCurrentAnlage(installations[2]);
  CComboBox box;
  ASSERT_TRUE(box.Create(0, RECT{0, 0, 100, 20}, nullptr, 1));
  box.AddString(L"vorher");  // the box is not emptied
  EXPECT_EQ(net->fillAnlagenCombo(box, false), 3);
  ASSERT_EQ(box.GetCount(), 4);
  const wchar_t* texts[] = {L"vorher", L"Unbenannte Anlage 1", L"Haus B", L"Unbenannte Anlage 2"};
  for (int i = 0; i < 4; ++i) {
    CString text;
    box.GetLBText(i, text);
    EXPECT_EQ(text, texts[i]) << i;
  }
  EXPECT_EQ(box.GetItemDataPtr(3), installations[2]);
  CComboBox none;
  ASSERT_TRUE(none.Create(0, RECT{0, 0, 100, 20}, nullptr, 2));
  net->setCurrentAnlage(nullptr);
  EXPECT_EQ(net->fillAnlagenCombo(none, true), -1);
}

// One container per drawing: activating a drawing again selects its container; closing removes
// it and leaves none current.
TEST_F(GasCapture, OneContainerPerDrawing) {
  vxNetApplication* app = GetNetApplication();
  vxNetContainer* first = container();
  first->setNetState(3);
  ASSERT_TRUE(app->activateDrawing(L"zweite", CADWrapper::MODULE_GAS));
  vxNetContainer* second = container();
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second, first);
  EXPECT_EQ(second->getNetState(), 1);
  EXPECT_EQ(second->getId(), L"zweite");
  ASSERT_TRUE(app->activateDrawing(L"fixture", CADWrapper::MODULE_GAS));
  EXPECT_EQ(container(), first);
  EXPECT_EQ(first->getNetState(), 3);
  EXPECT_TRUE(app->closeDrawing(L"zweite", CADWrapper::MODULE_GAS));
  EXPECT_EQ(container(), first);
  EXPECT_FALSE(app->selectContainer(L"zweite"));
  EXPECT_EQ(container(), nullptr);
  EXPECT_TRUE(app->selectContainer(L"fixture"));
  EXPECT_TRUE(app->closeDrawing(L"fixture", CADWrapper::MODULE_GAS));
  EXPECT_EQ(container(), nullptr);
  EXPECT_FALSE(app->closeDrawing(L"fixture", CADWrapper::MODULE_GAS));
  ASSERT_TRUE(app->activateDrawing(L"fixture", CADWrapper::MODULE_GAS));  // for the fixture's end
}

namespace {

// A block of that name with connection attributes "P1" and "P2" at the given x positions.
void DefineBlock(const wchar_t* name, double x1, double x2) {
  AcDbBlockTable* table = nullptr;
  ASSERT_EQ(HostBridgeInterface::curDb()->getBlockTable(table, AcDb::kForWrite), Acad::eOk);
  auto* record = new AcDbBlockTableRecord;
  record->setName(name);
  AcDbObjectId id;
  ASSERT_EQ(table->add(id, record), Acad::eOk);
  for (const auto& [x, tag] : {std::pair{x1, L"P1"}, std::pair{x2, L"P2"}}) {
    auto* def = new AcDbAttributeDefinition(AcGePoint3d(x, 0, 0), L"", tag, tag);
    record->appendAcDbEntity(def);
    def->close();
  }
  record->close();
  table->close();
}

// A reference of the block at x, with the attributes of its definitions; its handle.
CString InsertBlock(const wchar_t* name, double x) {
  AcDbBlockTable* table = nullptr;
  HostBridgeInterface::curDb()->getBlockTable(table, AcDb::kForRead);
  AcDbObjectId bid;
  table->getAt(name, bid);
  table->close();
  auto* ref = new AcDbBlockReference(AcGePoint3d(x, 0, 0), bid);
  AcDbBlockTableRecord* ms = nullptr;
  acdbOpenObject(ms, HostBridgeInterface::curDb()->modelSpaceId(), AcDb::kForWrite);
  AcDbObjectId rid;
  ms->appendAcDbEntity(rid, ref);
  ms->close();
  AcDbBlockTableRecord* def = nullptr;
  acdbOpenObject(def, bid, AcDb::kForRead);
  const AcGeMatrix3d xf = ref->blockTransform();
  for (const auto& id : def->entityIds()) {
    AcDbAttributeDefinition* ad = nullptr;
    if (acdbOpenObject(ad, id, AcDb::kForRead) != Acad::eOk) continue;
    auto* att = new AcDbAttribute;
    att->setAttributeFromBlock(ad, xf);
    ref->appendAttribute(att);
    att->close();
    ad->close();
  }
  def->close();
  ref->close();
  return CString(rid.handle().ascii().c_str());
}

}  // namespace

// A block reference becomes the component class its technical data names, with the entry's data
// and the block's connection points; a block the store does not know gives no component.
TEST_F(GasCapture, BlockReferenceBecomesTheClassOfItsTechnicalData) {
  const std::filesystem::path folder = std::filesystem::path(tempFile("tec"));
  std::filesystem::create_directories(folder);
  std::ofstream(folder / "gas.tec", std::ios::binary)
      << "#NUM 7\r\n#TYP vxNetEndbauteil\r\n#BLK GV_*\r\n#BEZ Gasherd\r\n#END\r\n";
  vxNetTecManager::Setup setup;
  setup.dataFolder = AfxWindowsPath(folder.string()) + L"\\";
  setup.netCode = L"GAS";
  setup.entryRules = true;
  SetTecManager(std::make_unique<vxNetTecManager>(setup));

  DefineBlock(L"GV_HERD", -100.0, 100.0);
  DefineBlock(L"FREMD", -100.0, 100.0);
  const CString known = InsertBlock(L"GV_HERD", 1000.0);
  const CString unknown = InsertBlock(L"FREMD", 3000.0);
  vxFilerTypeArray kinds;
  kinds.Add(Vexaro::ftBauteil);
  std::unique_ptr<vxNetBauteil> made(container()->createBauteil(known, L"vxNetRohr", kinds, false));
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(CString(made->GetRuntimeClass()->m_lpszClassName), L"vxNetEndbauteil");
  EXPECT_TRUE(made->isNetEnd());
  EXPECT_EQ(made->getId(), known);
  EXPECT_EQ(made->getTecNumber(), L"7");
  EXPECT_EQ(made->getText(), L"Gasherd");
  ASSERT_EQ(made->getAnschlussCount(), 2);
  EXPECT_EQ(made->getFirstConnectionPoint(), (vxBasePoint3d{900.0, 0.0, 0.0}));
  EXPECT_EQ(made->getSecondConnectionPoint(), (vxBasePoint3d{1100.0, 0.0, 0.0}));
  EXPECT_EQ(container()->createBauteil(unknown, L"vxNetRohr", kinds, false), nullptr);
  // A line becomes the class asked for.
  std::unique_ptr<vxNetBauteil> line(container()->createBauteil(addLine(0.0), L"vxNetRohr", kinds, false));
  ASSERT_NE(line, nullptr);
  EXPECT_TRUE(line->isRohr());
  EXPECT_FALSE(line->isPolyline());

  SetTecManager(nullptr);
  StartGasModule();  // the module's own store again
}

// A block the mapping does not classify, offered for the mapping (as the data command of a picked
// block offers it): in this host the mapping dialog opens only while the Ctrl key is held, which
// forces it; cancelled, no component is made either way.
TEST_F(GasCapture, CtrlKeyForcesTheMappingOfAnUnclassifiedBlock) {
  DefineBlock(L"FREMD_VENTIL", -100.0, 100.0);
  const CString unknown = InsertBlock(L"FREMD_VENTIL", 3000.0);
  vxFilerTypeArray kinds;
  kinds.Add(Vexaro::ftBauteil);
  CScriptedDriver driver;
  CUserInteractionDriverScope scope(driver);
  driver.SetStrict();
  EXPECT_EQ(container()->createBauteil(unknown, L"vxNetRohr", kinds, true), nullptr);
  EXPECT_EQ(driver.Remaining(), 0u);
  AfxSetKeyState(VK_CONTROL, true);
  // The mapping opens on the block's row: its classification is asked (cancelled here).
  driver.ExpectDialog(CTecEntryChooser::IDD).Press(IDCANCEL);
  EXPECT_EQ(container()->createBauteil(unknown, L"vxNetRohr", kinds, true), nullptr);
  AfxSetKeyState(VK_CONTROL, false);
  EXPECT_EQ(driver.Remaining(), 0u) << CStringA(driver.RemainingDescription()).GetString();
}

// On the drawing-database host the label blocks are named by "GAS_LABEL_BLOCKR" and
// "GAS_LABEL_BLOCKL".
TEST_F(GasCapture, LabelBlocksNamedByTheGasVariablesOnTheDatabaseHost) {
  DefineBlock(L"GAS_RECHTS", 0.0, 1.0);
  DefineBlock(L"GAS_LINKS", 0.0, 1.0);
  ASSERT_NE(cad->storeStringVariable(CADWrapper::MODULE_GAS, L"GAS_LABEL_BLOCKR", L"GAS_RECHTS", 0), 0);
  ASSERT_NE(cad->storeStringVariable(CADWrapper::MODULE_GAS, L"GAS_LABEL_BLOCKL", L"GAS_LINKS", 0), 0);
  CADWrapper* real = CadInterface::Get();
  HostKindWrapper database(real, 1);
  CadInterface::Set(&database);
  CString right = L"vorher", left;
  GetNetLabel().getLabelBlockName(LabelClassKey{}, CString(), right, true);
  GetNetLabel().getLabelBlockName(LabelClassKey{}, CString(), left, false);
  CadInterface::Set(real);
  EXPECT_EQ(right, L"GAS_RECHTS");
  EXPECT_EQ(left, L"GAS_LINKS");
}

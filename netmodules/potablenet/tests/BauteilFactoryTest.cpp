// The component factory in the real host: the house drawing's elements become the components
// their block names and the shipped technical data give; a small drawing shows the edge cases.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <memory>

#include "PotableHostFixture.h"
#include "netframework/AnschlussDialog.h"
#include "TecStore.h"
#include "vdiparts/Armatur.h"
#include "corebase/DllModule.h"
#include "corebase/vxAttribute.h"
#include "netframework/NetModule.h"
#include "netframework/model/BauteilFactory.h"
#include "netframework/vxNetTecManager.h"
#include "netmodel/TwBauteile.h"
#include "potablenet/TypeCodes.h"
#include "potablenet/ValveHelpers.h"

namespace {

std::vector<CString> ModelSpaceHandles() {
  std::vector<CString> handles;
  AcDbBlockTableRecord* ms = nullptr;
  if (acdbOpenObject(ms, HostBridgeInterface::curDb()->modelSpaceId(), AcDb::kForRead) != Acad::eOk) return handles;
  for (const AcDbObjectId& id : ms->entityIds()) handles.push_back(CString(id.handle().ascii().c_str()));
  ms->close();
  return handles;
}

std::unique_ptr<vxNetBauteil> FromElement(const CString& handle) {
  return std::unique_ptr<vxNetBauteil>(CreateBauteilFromElement(GetBauteilFactoryMap(), handle, true));
}

}  // namespace

class BauteilFactoryTest : public PotableHostFixture {
 protected:
  void SetUp() override {
    PotableHostFixture::SetUp();
    if (HasFatalFailure()) return;
    initialise();
    GetMediumFromLayer(CString(), true);
  }
};

// Every element of the house drawing: block references by their mapping and 1988.tec, pipes from
// lines and polylines with the medium of their layer.
TEST_F(BauteilFactoryTest, HouseDrawingElementsBecomeTheirComponents) {
  struct Expected {
    int type;
    const wchar_t* number;  // record of 1988.tec
    int connections;
  };
  // Worked out from ComponentNames_TW.csv, the #NUM/#TYP entries of 1988.tec and the P* sub-blocks
  // (the water heater: cold in, hot out, circulation back).
  const std::map<CString, Expected> blocks = {
      {L"TW_HAUSANSCHLUSS", {BT_HAUSANSCHLUSS, L"101", 1}},
      {L"TW_WASSERZAEHLER", {BT_ZAEHLER, L"110", 2}},
      {L"TW_SPEICHER", {BT_WASSERERWAERMER, L"201", 3}},
      {L"FIT_T90", {BT_TSTUECK, L"601", 3}},
      {L"TW_WASCHTISCH", {BT_VERBRAUCHER, L"401", 2}},
      {L"TW_WC", {BT_VERBRAUCHER, L"402", 1}},
      {L"TW_DUSCHE", {BT_VERBRAUCHER, L"403", 2}},
      {L"TW_SPUELE", {BT_VERBRAUCHER, L"405", 2}},
      {L"TW_RUECKFLUSSVERHINDERER", {BT_RUECKFLUSSVERHINDERER, L"113", 2}},
      {L"TW_ABSPERRVENTIL", {BT_ABSPERRVENTIL, L"114", 2}},
  };
  int inserts = 0, pipes = 0;
  for (const CString& h : ModelSpaceHandles()) {
    const CString type = cad->getObjectType(h);
    const CString layer = cad->getObjectLayer(h);
    auto component = FromElement(h);
    if (type == L"INSERT") {
      const CString block = cad->getBlockName(h);
      auto it = blocks.find(block);
      ASSERT_NE(it, blocks.end()) << block.GetString();
      ASSERT_TRUE(component) << block.GetString();
      ++inserts;
      EXPECT_EQ(component->getTypeCode(), it->second.type) << block.GetString();
      ASSERT_NE(component->getTecData(), nullptr) << block.GetString();
      EXPECT_EQ(component->getTecData()->getNumber(), it->second.number) << block.GetString();
      EXPECT_EQ(component->getAnschlussCount(), it->second.connections) << block.GetString();
      EXPECT_EQ(component->getMedium(), MEDIUM_UNBEKANNT);
      EXPECT_FALSE(component->getDisplayName().IsEmpty()) << block.GetString();
    } else if (layer.Find(L"ROHRE") >= 0) {
      ASSERT_TRUE(component) << layer.GetString();
      ++pipes;
      EXPECT_EQ(component->getTypeCode(), BT_ROHR);
      EXPECT_EQ(component->isPolyline(), type != L"LINE");
      EXPECT_GE(component->getAnschlussCount(), 2);
      const CString code = layer.Right(3);
      const uint16_t medium = code == L"TWK" ? MEDIUM_KALT : code == L"TWZ" ? MEDIUM_ZIRK : MEDIUM_WARM;
      EXPECT_EQ(component->getMedium(), medium) << layer.GetString();
    } else {
      EXPECT_FALSE(component) << type.GetString();
    }
  }
  EXPECT_EQ(inserts, 18);  // eight tees (T1..T8), two WCs, one of each other block
  EXPECT_GT(pipes, 10);
  EXPECT_EQ(CBlockNameMapper::getFailureCount(kTW), 0);
}

// A small drawing with its own technical data: an unmapped block with connection sub-blocks, lines
// around the drawing unit, closed polylines and a controller without connections.
class FactoryFixtureTest : public EmptyDrawingFixture {
 protected:
  void SetUp() override {
    EmptyDrawingFixture::SetUp();
    if (HasFatalFailure()) return;
    initialise();
    InstallTecStore(tempDir(),
                    "#HER Test\n"
                    "#NUM 1\n#BEZ Steuerung\n#TYP Artikel\n#BLK CTRL_BOX*\n#END\n"
                    "#NUM 2\n#BEZ Waschtisch\n#TYP Verbraucher\n#BLK WT_*\n#END\n"
                    "#NUM 3\n#BEZ Enthärter\n#TYP Enthärtung\n#BLK ENTH_*\n#END\n"
                    "#NUM 4\n#BEZ Dosierer\n#TYP Dosierung\n#BLK DOS_*\n#END\n");
  }
  void TearDown() override {
    SetTecManager(nullptr);
    EmptyDrawingFixture::TearDown();
  }

  // A block definition holding a circle and one reference of each sub-block (defined empty).
  void defineBlock(const wchar_t* name, std::initializer_list<const wchar_t*> subBlocks) {
    AcDbDatabase* db = HostBridgeInterface::curDb();
    AcDbBlockTable* table = nullptr;
    ASSERT_EQ(db->getBlockTable(table, AcDb::kForWrite), Acad::eOk);
    double x = 0.0;
    std::vector<AcDbObjectId> subIds;
    for (const wchar_t* sub : subBlocks) {
      AcDbObjectId id;
      if (table->getAt(sub, id) != Acad::eOk) {
        auto* rec = new AcDbBlockTableRecord;
        rec->setName(sub);
        ASSERT_EQ(table->add(id, rec), Acad::eOk);
        rec->close();
      }
      subIds.push_back(id);
    }
    auto* rec = new AcDbBlockTableRecord;
    rec->setName(name);
    AcDbObjectId blockId;
    ASSERT_EQ(table->add(blockId, rec), Acad::eOk);
    auto* circle = new AcDbCircle(AcGePoint3d(0, 0, 0), AcGeVector3d(0, 0, 1), 0.1);
    rec->appendAcDbEntity(circle);
    circle->close();
    for (const AcDbObjectId& sub : subIds) {
      auto* ref = new AcDbBlockReference(AcGePoint3d(x, 0, 0), sub);
      rec->appendAcDbEntity(ref);
      ref->close();
      x += 0.5;
    }
    rec->close();
    table->close();
  }

  CString insert(const wchar_t* block, double x) {
    AcDbDatabase* db = HostBridgeInterface::curDb();
    AcDbBlockTable* table = nullptr;
    EXPECT_EQ(db->getBlockTable(table, AcDb::kForRead), Acad::eOk);
    AcDbObjectId blockId;
    EXPECT_EQ(table->getAt(block, blockId), Acad::eOk);
    table->close();
    return append(new AcDbBlockReference(AcGePoint3d(x, 10, 0), blockId));
  }

  CString append(AcDbEntity* entity) { return appendToModelSpace(entity); }

  CString polyline(std::initializer_list<AcGePoint2d> points, bool closed) {
    auto* p = new AcDbPolyline;
    unsigned i = 0;
    for (const AcGePoint2d& pt : points) p->addVertexAt(i++, pt);
    p->setClosed(closed);
    return append(p);
  }
};

TEST_F(FactoryFixtureTest, EdgeCasesOfElements) {
  defineBlock(L"UNBEKANNT_A", {L"P1", L"P2"});
  defineBlock(L"CTRL_BOX", {});
  defineBlock(L"WT_OHNE", {});
  defineBlock(L"WT_MIT", {L"P1"});
  const double unit = cad->getDrawingUnit(false);

  struct Case {
    const char* what;
    CString handle;
    int type;  // 0: no component
    int connections;
  };
  const Case cases[] = {
      {"unmapped block with connection sub-blocks", insert(L"UNBEKANNT_A", 0), 0, 0},
      {"controller without connections is kept", insert(L"CTRL_BOX", 5), BT_TWMSCONTROLLER, 0},
      {"consumer without connections is dropped", insert(L"WT_OHNE", 10), 0, 0},
      {"consumer with its connection", insert(L"WT_MIT", 15), BT_VERBRAUCHER, 1},
      {"line one drawing unit long", append(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(unit, 0, 0))), 0, 0},
      {"line a little longer", append(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(unit * 1.01, 0, 0))), BT_ROHR, 2},
      {"polyline back at its start", polyline({{0, 0}, {5, 0}, {5, 5}, {0, 0}}, false), 0, 0},
      {"closed polyline", polyline({{0, 0}, {5, 0}, {5, 5}}, true), 0, 0},
      {"open polyline", polyline({{0, 0}, {5, 0}, {5, 5}}, false), BT_ROHR, 2},
      {"circle", append(new AcDbCircle(AcGePoint3d(0, 0, 0), AcGeVector3d(0, 0, 1), 1.0)), 0, 0},
  };
  for (const Case& c : cases) {
    auto component = FromElement(c.handle);
    // A first attempt starts the failure list afresh: only the unmapped block with connection points
    // leaves one.
    EXPECT_EQ(CBlockNameMapper::getFailureCount(kTW), &c == &cases[0] ? 1 : 0) << c.what;
    if (c.type == 0) {
      EXPECT_FALSE(component) << c.what;
      continue;
    }
    ASSERT_TRUE(component) << c.what;
    EXPECT_EQ(component->getTypeCode(), c.type) << c.what;
    EXPECT_EQ(component->getAnschlussCount(), c.connections) << c.what;
  }

  // What the mapping dialog asks before it accepts a classification.
  plausibilityFuncParams in;
  plausibilityFuncParamsOut out;
  in.handle = cases[0].handle;  // two connection points
  in.typ = L"Verbraucher";
  EXPECT_EQ(CheckBlockMappingPlausibility(in, out), 1);
  in.typ = L"T-Stück";
  EXPECT_EQ(CheckBlockMappingPlausibility(in, out), 0);
  EXPECT_EQ(out.expectedConnections, 3);
  in.typ = L"Unbekannt";
  EXPECT_EQ(CheckBlockMappingPlausibility(in, out), 0);
}

namespace {
// A component that keeps the frame's behaviour (every class of the table has its own now).
class FrameOnly : public TwBauteilFrame {
 public:
  FrameOnly() : TwBauteilFrame(CString(), BT_TWMSCONTROLLER) {}
};
}  // namespace

// The frame every class keeps until its own behaviour exists.
TEST_F(FactoryFixtureTest, FrameDefaults) {
  auto tee = std::unique_ptr<vxNetBauteil>(new FrameOnly);
  ASSERT_TRUE(tee);
  EXPECT_EQ(tee->getLabelElementKey(), L"");
  EXPECT_EQ(tee->assignDimension(), 0);  // no connections: its own DN
  EXPECT_EQ(tee->fitDimension(), 5100);
  CString text = L"x";
  EXPECT_EQ(tee->getDimensionText(text), 0);
  EXPECT_EQ(text, L"");
  tee->getDimension().DN = 25;
  EXPECT_EQ(tee->getDimensionText(text), 25);
  EXPECT_EQ(text, L"DN 25");
  vxAttribute number;
  number.key = L"NUM";
  EXPECT_TRUE(tee->fillLabelAttribute(number));
  EXPECT_EQ(number.valueType, 0);
  EXPECT_EQ(number.text, L"");
  tee->setNumber(12);
  EXPECT_TRUE(tee->fillLabelAttribute(number));
  EXPECT_EQ(number.valueType, 2);
  EXPECT_EQ(number.intValue, 12);
  vxAttribute other;
  other.key = L"VX_PW_UNKNOWN";
  EXPECT_FALSE(tee->fillLabelAttribute(other));
}

// The connection dialog: components without material choice show a note; the others the connection list;
// a consumer without wall plate and pipe system is told its installation kind is missing.
TEST_F(FactoryFixtureTest, ConnectionDialogByType) {
  struct Case {
    int16_t type;
    const wchar_t* message;
    INT_PTR result = IDCANCEL;
  };
  const Case cases[] = {
      {BT_ROHR, L"keine besondere Materialzuordnung"},
      {BT_TSTUECK, L"keine besondere Materialzuordnung"},
      {BT_FORMSTUECK, L"keine besondere Materialzuordnung"},
      {BT_STRANGAUSGANG, L"keine besondere Materialzuordnung"},
      {BT_ABSPERRVENTIL, nullptr},
      {BT_HAUSANSCHLUSS, nullptr},
      {BT_VERBRAUCHER, L"Die Einbauart wurde an diesem Bauteil nicht zugewiesen!", 2},
  };
  for (const Case& c : cases) {
    auto component = std::unique_ptr<vxNetBauteil>(CreateBauteilByType(GetBauteilFactoryMap(), c.type, CString()));
    if (c.message)
      driver.Answer(IDOK, c.message);
    else  // the connection list of a component without connections: its notice
      driver.ExpectDialog(CMAnschlussDialog::IDD_NOTICE).Press(IDOK);
    EXPECT_EQ(component->showConnectionDialog(nullptr), c.result) << c.type;
    EXPECT_EQ(driver.Remaining(), 0u) << c.type;
  }
}

// Softening and dosing units in the drawing become meters (one class for 112, 115 and 116) that
// answer 112 and keep their own technical data.
TEST_F(FactoryFixtureTest, SofteningAndDosingUnitsAreMeters) {
  defineBlock(L"ENTH_A", {L"P1", L"P2"});
  defineBlock(L"DOS_A", {L"P1", L"P2"});
  struct Case {
    CString handle;
    const wchar_t* number;
  };
  const Case cases[] = {{insert(L"ENTH_A", 0), L"3"}, {insert(L"DOS_A", 5), L"4"}};
  for (const Case& c : cases) {
    std::unique_ptr<vxNetBauteil> component(CreateBauteilFromElement(GetBauteilFactoryMap(), c.handle, true));
    ASSERT_TRUE(component) << c.number;
    EXPECT_EQ(component->getTypeCode(), BT_ZAEHLER) << c.number;
    EXPECT_NE(dynamic_cast<TwZaehler*>(component.get()), nullptr) << c.number;
    ASSERT_NE(component->getTecData(), nullptr);
    EXPECT_EQ(component->getTecData()->getNumber(), c.number);
    EXPECT_EQ(component->getAnschlussCount(), 2);
  }
}

// The valve selection's pick of a general valve: a shut-off valve (type 121) gives its record's
// identifier; a balancing valve (type 102) and a cancelled pick give nothing after their messages.
TEST_F(FactoryFixtureTest, PickArmaturTakesShutOffValvesOnly) {
  InstallTecStore(tempDir(),
                  "#HER Test\n"
                  "#NUM 5\n#BEZ Absperrventil DN 20\n#TYP vXAbsperrventil\n#BLK TW_ABSPERR*\n#END\n"
                  "#NUM 6\n#BEZ Strangregulierventil DN 15\n#TYP Strangregulierventil\n#BLK TW_STRV*\n#END\n");
  defineBlock(L"TW_ABSPERR_A", {L"P1", L"P2"});
  defineBlock(L"TW_STRV_A", {L"P1", L"P2"});
  const CString shutOff = insert(L"TW_ABSPERR_A", 0), balancing = insert(L"TW_STRV_A", 5);
  driver.PickObject(shutOff);
  const CString id = PickArmatur();
  ASSERT_FALSE(id.IsEmpty());
  const vxNetTecData* record = GetTecManager()->findTecData(id);
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->getType(), BT_ABSPERRVENTIL);
  EXPECT_EQ(record->getBezeichnung(), L"Absperrventil DN 20");
  driver.PickObject(balancing).Answer(IDOK, L"Das gewählte Element ist keine allgemeine Armatur!");
  EXPECT_TRUE(PickArmatur().IsEmpty());
  driver.CancelPick().Answer(IDOK, L"Bitte eine Armatur auswählen!");
  EXPECT_TRUE(PickArmatur().IsEmpty());
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
}

// The text of a chosen valve: only a shut-off valve with an identifier has one; the record's
// designation as stored comes before the identifier.
TEST_F(FactoryFixtureTest, ArmaturSelectionTextOfShutOffValves) {
  InstallTecStore(tempDir(),
                  "#HER Test\n#NUM 5\n#BEZ Absperrventil DN 20\n#TYP vXAbsperrventil\n#BLK TW_ABSPERR*\n#END\n");
  ASSERT_NE(GetTecManager()->findTecData(L"TW_ABSPERR_A"), nullptr);
  struct Case {
    int type;
    const wchar_t* id;
    const wchar_t* text;
  };
  const Case cases[] = {
      {AT_FESTWIDERSTAND, L"TW_ABSPERR_A", L"\r\nAbsperrventil DN 20, TW_ABSPERR_A"},
      {AT_FESTWIDERSTAND, L"XY_UNBEKANNT", L"\r\nXY_UNBEKANNT"},  // no record: the identifier alone
      {AT_FESTWIDERSTAND, L"", L""},
      {AT_DRUCKMINDERER, L"TW_ABSPERR_A", L""},
      {AT_STRANGVENTIL, L"TW_ABSPERR_A", L""},
  };
  for (const Case& c : cases) {
    ArmaturSelection selection;
    selection.nTyp = c.type;
    selection.sId = c.id;
    EXPECT_EQ(GetArmaturSelectionText(selection), CString(c.text)) << c.type << " " << CString(c.id).ToUtf8();
  }
}

// A layer's medium comes from the medium layer lists as last read: a change of the lists shows
// once they are read again, also for the layer asked just before.
TEST_F(BauteilFactoryTest, LayerMediumFollowsTheListsReadAgain) {
  ASSERT_NE(cad->storeStringVariable(kTW, L"LAYER_TW_TWK", L"NETZ_A;NETZ_B", 2), 0);
  ASSERT_NE(cad->storeStringVariable(kTW, L"LAYER_TW_TWW", L"NETZ_C", 2), 0);
  EXPECT_EQ(GetMediumFromLayer(L"netz_b", true), MEDIUM_KALT);  // case ignored
  EXPECT_EQ(GetMediumFromLayer(L"NETZ_C", false), MEDIUM_WARM);
  EXPECT_EQ(GetMediumFromLayer(L"netz_b", false), MEDIUM_KALT);
  EXPECT_EQ(GetMediumFromLayer(L"NETZ_X", false), 0);
  ASSERT_NE(cad->storeStringVariable(kTW, L"LAYER_TW_TWK", L"NETZ_A", 2), 0);
  ASSERT_NE(cad->storeStringVariable(kTW, L"LAYER_TW_TWW", L"NETZ_B;NETZ_C", 2), 0);
  EXPECT_EQ(GetMediumFromLayer(L"netz_b", false), MEDIUM_KALT);  // the lists as read before
  EXPECT_EQ(GetMediumFromLayer(L"netz_b", true), MEDIUM_WARM);
  EXPECT_EQ(GetMediumFromLayer(L"NETZ_A", false), MEDIUM_KALT);
  EXPECT_EQ(GetMediumFromLayer(CString(), false), 0);
}

// A block-name project scope: the house's block references become the same components as without
// it, the project's map is read once at the scope's start (a mapping stored meanwhile, the WCs as
// washbasins "#1988.TEC:401", shows only after the scope), and the scope leaves no rows behind.
TEST_F(BauteilFactoryTest, BlockNameProjectReadOnceWhileAScopeLives) {
  // The record number of each block reference's component, "-" where it became none.
  auto numbers = [&]() {
    std::map<CString, CString> made;
    for (const CString& h : ModelSpaceHandles()) {
      if (cad->getObjectType(h) != L"INSERT") continue;
      auto component = FromElement(h);
      made[h] = component && component->getTecData() ? component->getTecData()->getNumber() : CString(L"-");
    }
    return made;
  };
  auto wcNumbers = [&](const std::map<CString, CString>& made) {
    std::vector<CString> wc;
    for (const auto& [handle, number] : made)
      if (cad->getBlockName(handle) == L"TW_WC") wc.push_back(number);
    return wc;
  };
  const std::map<CString, CString> plain = numbers();
  ASSERT_EQ(wcNumbers(plain), (std::vector<CString>{L"402", L"402"}));
  CBlockNameMapper* mapper = CBlockNameMapper::getMapper(kTW);
  {
    BlockNameProjectScope project;
    BlockNameProjectScope nested;
    EXPECT_EQ(numbers(), plain);
    ASSERT_NE(cad->storeStringVariable(kTW, L"VEXARO_BLOCKNAMEMAP_TW", L"TW_WC;#1988.TEC:401|||", 0), 0);
    EXPECT_EQ(numbers(), plain);
    EXPECT_FALSE(mapper->getRowHandles().empty());
  }
  EXPECT_TRUE(mapper->getRowHandles().empty());
  EXPECT_TRUE(mapper->getProjectMap().empty());
  const std::map<CString, CString> mapped = numbers();
  EXPECT_EQ(wcNumbers(mapped), (std::vector<CString>{L"401", L"401"}));
  ASSERT_NE(cad->storeStringVariable(kTW, L"VEXARO_BLOCKNAMEMAP_TW", L"", 0), 0);
  EXPECT_EQ(numbers(), plain);
  CBlockNameMapper::resetProject(kTW);
}

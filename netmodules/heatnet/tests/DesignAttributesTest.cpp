// Design values at the drawing elements: records kept only for their own technical type (each
// element whose records were left unread is named in the report list), and the block attributes
// that a drawing made outside the module gives radiators and generators instead of records.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "HzEntryFixture.h"
#include "afx/path.h"
#include "arx/arx.h"
#include "heatnet/HzCapture.h"
#include "heatnet/HzKonfiguration.h"
#include "heatnet/HzParameterCommands.h"
#include "netframework/model/BauteilFactory.h"
#include "netframework/model/vxNetBauteilPool.h"
#include "netframework/vxNetObject.h"
#include "netframework/vxReportUtil.h"
#include "netmodel/CHzRodevuze.h"
#include "netmodel/HzErzeuger.h"
#include "netmodel/HzHeizkoerper.h"

extern "C" bool HzRadiatorsForBatch(const wchar_t* folder);

namespace {

class HzDesignRecordsTest : public HzEntryFixture {
 protected:
  void TearDown() override {
    SetHzNetwork(nullptr);
    RenewModuleComponentPool();
    HzEntryFixture::TearDown();
  }

  // The two-circuit drawing: boiler 5A at 70/55 °C, radiators 65 (1800 W) and 6B (850 W).
  void openTwoCircuits() { openTwoCircuitDrawing(); }

  // Takes the component record (with the design values) off the element.
  void dropRecords(const wchar_t* handle) {
    vxResbufList list;
    list.AddString(kXdAppName, GetXDataAppName(Vexaro::ftBauteil));
    ASSERT_TRUE(cad->setXData(handle, list));
    vxResbufList left;
    ASSERT_FALSE(cad->getXData(handle, left, GetXDataAppName(Vexaro::ftBauteil)));
  }

  // Appends block attributes (tag, text) to the reference.
  void addAttributes(const wchar_t* handle, std::initializer_list<std::pair<const wchar_t*, const wchar_t*>> tags) {
    AcDbObjectId id;
    ASSERT_EQ(HostBridgeInterface::curDb()->getAcDbObjectId(id, false, AcDbHandle(handle)), Acad::eOk);
    AcDbBlockReference* ref = nullptr;
    ASSERT_EQ(acdbOpenObject(ref, id, AcDb::kForWrite), Acad::eOk);
    for (const auto& [tag, text] : tags) {
      auto* att = new AcDbAttribute;
      att->setTag(tag);
      att->setTextString(text);
      ASSERT_EQ(ref->appendAttribute(att), Acad::eOk);
      att->close();
    }
    ref->close();
  }

  // The first lines of the network's reports.
  std::vector<std::string> reports() const {
    std::vector<std::string> out;
    if (CHzRodevuze* net = GetHzNetwork())
      for (auto* r : *net->getReports()) out.push_back(r->text.ToUtf8());
    return out;
  }
  bool reported(const std::string& part) const {
    for (const std::string& r : reports())
      if (r.find(part) != std::string::npos) return true;
    return false;
  }

  template <class T>
  T* captured(const wchar_t* handle) const {
    for (vxNetBauteil* c : ModuleComponentPool()->getBauteile())
      if (c->getId() == handle)
        if (auto* t = dynamic_cast<T*>(c)) return t;
    return nullptr;
  }
};

// Records of another technical type are not read, and the element is named; with its own type
// the radiator keeps the 850 W the drawing was made with.
TEST_F(HzDesignRecordsTest, RecordsOfAnotherTypeReportedPerElement) {
  openTwoCircuits();
  ASSERT_TRUE(CaptureHzComponents()) << testing::PrintToString(reports());
  HzHeizkoerper* own = captured<HzHeizkoerper>(L"6B");
  ASSERT_NE(own, nullptr);
  EXPECT_DOUBLE_EQ(own->designHeating.heatRate, 850.0);
  EXPECT_FALSE(reported("Bauteildaten"));

  CString type;
  ASSERT_NE(cad->getObjectStringVariable(CADWrapper::MODULE_HEIZUNG, L"VX_LAST_TECTYPE_HT", type, 4, L"6B"), 0);
  ASSERT_NE(cad->storeObjectStringVariable(CADWrapper::MODULE_HEIZUNG, L"VX_LAST_TECTYPE_HT", L"Andere", 4, L"6B"), 0);
  ASSERT_TRUE(CaptureHzComponents()) << testing::PrintToString(reports());
  HzHeizkoerper* other = captured<HzHeizkoerper>(L"6B");
  ASSERT_NE(other, nullptr);
  EXPECT_DOUBLE_EQ(other->designHeating.heatRate, 0.0);
  EXPECT_TRUE(reported("Element 6B")) << testing::PrintToString(reports());
  EXPECT_TRUE(reported("\"Andere\"")) << testing::PrintToString(reports());
  EXPECT_FALSE(reported("Element 65")) << testing::PrintToString(reports());
}

// A drawing without the module's records: the radiator's "LEISTUNG", design pair and room and the
// boiler's supply and return are taken (°C to K by hand: 70 → 343.15, 50 → 323.15, 75 → 348.15,
// 60 → 333.15), stored into the records and named "aus Attributen" in the radiator listing; a
// value that is no number is refused and reported, and the radiator keeps no heat rate.
TEST_F(HzDesignRecordsTest, BlockAttributesGiveTheDesignValues) {
  openTwoCircuits();
  for (const wchar_t* h : {L"5A", L"6B", L"65"}) dropRecords(h);
  addAttributes(L"6B",
                {{L"LEISTUNG", L"7200"}, {L"T_VORLAUF", L"70"}, {L"T_RUECKLAUF", L"50"}, {L"NAME_RAUM", L"Küche"}});
  addAttributes(L"5A", {{L"T_VORLAUF", L"75,0"}, {L"T_RUECKLAUF", L"60"}});
  addAttributes(L"65", {{L"LEISTUNG", L"viel"}});
  // The capture's reports as the host gets them after the component stage.
  struct Stage3 : HzReportObserver {
    void seeReports(int stage, const vxReportUtil& list) override {
      if (stage == 3)
        for (auto* r : list) texts.push_back(r->text.ToUtf8());
    }
    std::vector<std::string> texts;
  } seen;
  bool done = false;
  {
    const HzReportObserverScope observed(seen);
    done = CaptureHzNetwork();
  }
  const std::vector<std::string>& stage3 = seen.texts;
  ASSERT_TRUE(done) << testing::PrintToString(stage3);

  HzHeizkoerper* radiator = captured<HzHeizkoerper>(L"6B");
  ASSERT_NE(radiator, nullptr);
  EXPECT_DOUBLE_EQ(radiator->designHeating.heatRate, 7200.0);
  EXPECT_NEAR(radiator->designHeating.designTemperatures.supply, 343.15, 1e-9);
  EXPECT_NEAR(radiator->designHeating.designTemperatures.ret, 323.15, 1e-9);
  EXPECT_EQ(radiator->radiatorData.roomName, CString(L"Küche"));
  EXPECT_TRUE(IsHzDesignFromAttributes(*radiator));
  HzErzeuger* boiler = captured<HzErzeuger>(L"5A");
  ASSERT_NE(boiler, nullptr);
  EXPECT_NEAR(boiler->vorlauftemperatur, 348.15, 1e-9);
  EXPECT_NEAR(boiler->ruecklauftemperatur, 333.15, 1e-9);
  HzHeizkoerper* refused = captured<HzHeizkoerper>(L"65");
  ASSERT_NE(refused, nullptr);
  EXPECT_DOUBLE_EQ(refused->designHeating.heatRate, 0.0);
  EXPECT_FALSE(IsHzDesignFromAttributes(*refused));
  ASSERT_EQ(stage3.size(), 1u) << testing::PrintToString(stage3);
  EXPECT_EQ(stage3[0].rfind("Element 65: der Wert \"viel\" des Attributs LEISTUNG", 0), 0u) << stage3[0];

  const std::filesystem::path folder = ownTempFolder("hzattributes");
  ASSERT_TRUE(HzRadiatorsForBatch(CString(folder.string().c_str())));
  const std::string command = "iconv -f UTF-16 -t UTF-8 '" + (folder / "Heizkoerper_Heizung.txt").string() + "'";
  std::string listing;
  if (FILE* pipe = ::popen(command.c_str(), "r")) {
    char buffer[512];
    while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) listing.append(buffer, n);
    ::pclose(pipe);
  }
  EXPECT_NE(listing.find("Raum \"Küche\" (aus Attributen)\r\n  Q = 7200 W"), std::string::npos) << listing;
  std::filesystem::remove_all(folder);

  // Stored: the next capture reads the records, with the attributes no longer asked.
  ASSERT_TRUE(CaptureHzComponents()) << testing::PrintToString(reports());
  radiator = captured<HzHeizkoerper>(L"6B");
  ASSERT_NE(radiator, nullptr);
  EXPECT_DOUBLE_EQ(radiator->designHeating.heatRate, 7200.0);
  EXPECT_FALSE(IsHzDesignFromAttributes(*radiator));
}

// A fresh component of the element, read from its records as the next capture would.
std::unique_ptr<vxNetBauteil> Reread(const wchar_t* handle) {
  return std::unique_ptr<vxNetBauteil>(CreateBauteilFromElement(GetBauteilFactoryMap(), handle, false));
}
double HeatRate(const wchar_t* handle) {
  auto c = Reread(handle);
  auto* r = dynamic_cast<HzHeizkoerper*>(c.get());
  return r ? r->designHeating.heatRate : -1.0;
}
CString Room(const wchar_t* handle) {
  auto c = Reread(handle);
  auto* r = dynamic_cast<HzHeizkoerper*>(c.get());
  return r ? r->radiatorData.roomName : CString(L"-");
}

using HzParameterCopyTest = HzDesignRecordsTest;

// Radiator 65 (1800 W) copied to radiator 6B (850 W, room "Bad") and to the boiler: the radiator
// takes 1800 W and keeps its room, the boiler is of another type and stays; the reset then takes
// the records off 6B (no heat rate, the room kept); a cancelled source pick does nothing.
TEST_F(HzParameterCopyTest, CopyToRadiatorKeepsTheRoomAndResetDropsTheRecords) {
  openTwoCircuits();
  {
    auto six = Reread(L"6B");
    auto* r = dynamic_cast<HzHeizkoerper*>(six.get());
    ASSERT_NE(r, nullptr);
    r->radiatorData.roomName = L"Bad";
    ASSERT_TRUE(r->saveXData(ComponentRecordKinds()));
  }
  ASSERT_DOUBLE_EQ(HeatRate(L"65"), 1800.0);
  ASSERT_DOUBLE_EQ(HeatRate(L"6B"), 850.0);
  auto boiler = Reread(L"5A");
  CHzTemperaturPaar before;
  ASSERT_TRUE(boiler && boiler->getTemperatures(before));

  HzParameterCopy options;
  options.all = 0;
  options.copyData = 0;
  options.copyLengths = 0;
  driver.CancelPick();
  CopyHzComponentParameters(options);
  EXPECT_DOUBLE_EQ(HeatRate(L"6B"), 850.0);

  driver.PickObject(L"65")
      .PickObjects({L"6B", L"5A"})
      .Answer(IDOK, L"1 Bauteile von 2 gewählten Bauteilen wurden überschrieben.");
  CopyHzComponentParameters(options);
  EXPECT_DOUBLE_EQ(HeatRate(L"6B"), 1800.0);
  EXPECT_EQ(Room(L"6B"), CString(L"Bad"));
  CHzTemperaturPaar after;
  ASSERT_TRUE(Reread(L"5A")->getTemperatures(after));
  EXPECT_DOUBLE_EQ(after.supply, before.supply);
  EXPECT_DOUBLE_EQ(after.ret, before.ret);

  driver.PickObjects({L"6B"}).Answer(IDOK, L"1 Bauteile von 1 gewählten Bauteilen wurden zurückgesetzt.");
  ResetHzComponentParameters(options);
  EXPECT_DOUBLE_EQ(HeatRate(L"6B"), 0.0);
  EXPECT_EQ(Room(L"6B"), CString(L"Bad"));
  EXPECT_DOUBLE_EQ(HeatRate(L"65"), 1800.0);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
}

using HzPartnerLinkTest = HzDesignRecordsTest;

// The valves drawing: balancing valve 7B, shut-off valve 85, radiators 75 and 80. The same valve
// twice and two radiators are refused with their messages; the shut-off valve picked first and
// the balancing valve second are linked both ways (read back from the records) and the network
// is to be captured again.
TEST_F(HzPartnerLinkTest, ValvePairLinkedBothWaysAndRefusals) {
  ASSERT_TRUE(HostBridgeInterface::deleteDb(L"fixture"));
  const std::string path = std::string(VX_FIXTURES_DIR) + "/heating_valves.dxf";
  ASSERT_TRUE(HostBridgeInterface::openDwg(L"fixture", AfxWindowsPath(path))) << path;
  cad = CadInterface::Get();
  initialise();
  {
    // The drawing comes with the pair: undo it so that the command makes it.
    for (const wchar_t* h : {L"7B", L"85"}) {
      auto c = Reread(h);
      ASSERT_NE(c, nullptr) << CString(h).ToUtf8();
      c->setLinkedHandle(CString());
      ASSERT_TRUE(c->saveXData(ComponentRecordKinds()));
    }
  }
  configuration().netState = 2;
  driver.PickObject(L"7B")
      .PickObject(L"7B")
      .Answer(IDOK, L"Es müssen zwei verschiedene Armaturen gewählt werden!")
      .PickObject(L"75")
      .PickObject(L"80")
      .Answer(IDOK, L"können nur mit den dafür vorgesehenen")
      .PickObject(L"85")
      .PickObject(L"7B")
      .CancelPick();
  EXPECT_EQ(start(L"HEIZBAZUWEISEN", nullptr), 1);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
  EXPECT_EQ(Reread(L"85")->getLinkedHandle(), CString(L"7B"));
  EXPECT_EQ(Reread(L"7B")->getLinkedHandle(), CString(L"85"));
  EXPECT_EQ(configuration().netState, 0);
}

}  // namespace

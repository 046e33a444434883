// The module interface: one object, host modules per net type and the
// network modules behind them (a published entry is checked by its class),
// handles, the text block on an entity (unpacked by an independent reader),
// meters before connections, the symbols of a storey, old station records.
#include "VexaroKDUI/KdUiModule.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>

#include "KdUiTestDb.h"
#include "MemoryHost.h"
#include "VexaroKDUI/DrawingUtils.h"
#include "VexaroKDUI/SgFiler.h"
#include "arx/dbents.h"
#include "cadcommon/Handles.h"
#include "namedreg/NamedRegistry.h"
#include "TestNetModule.h"
#include "netframework/KdRnModuleExports.h"

using namespace SG;

namespace {

// The callbacks do nothing, so a test can exercise the host's link to its network module without a
// scheme or project window behind it.
class CTestHost : public COrNetModuleExports {
 public:
  void notifySchemeChanged() override {}
  void selectProjectElement(int) override {}
  void getProjectPath(CString&) override {}
};

// Unregisters every host module and puts the registry entry back.
struct ModuleState {
  // Only reads the registry entry. Tests declare this object first, so it is destroyed last and
  // restores the state even when an ASSERT leaves the test early.
  ModuleState() : published(namedreg::GetNamedPtr(L"KDNETTRINKW_PTR")) {}
  ~ModuleState() {
    // The module is one object for the whole process. Without this loop it would keep the
    // addresses of hosts that lived on a finished test's stack, and the next test would not start
    // with empty net types.
    for (int n = 0; n < 4; ++n) CKdUiModule::GetImplPtr()->SetHostModule(nullptr, ENetType(n));
    namedreg::SetNamedPtr(L"KDNETTRINKW_PTR", published);
  }
  // Borrowed pointer, put back but never deleted here.
  void* published;
};

TEST(KdUiModule, HostAndNetworkModulesPerNetType) {
  ModuleState restore;
  CKdUiModule* module = CKdUiModule::GetImplPtr();
  ASSERT_NE(module, nullptr);
  EXPECT_EQ(CKdUiModule::GetImplPtr(), module);

  CHostedScheme heating(NetHeating);
  SG::tSymbol symbol;
  // With no host registered, each of the net types 0 to 3 answers null or 0. This also holds the
  // tests to leaving nothing registered behind them.
  for (int n = 0; n < 4; ++n) {
    EXPECT_EQ(module->GetHostModule(ENetType(n)), nullptr);
    EXPECT_EQ(module->GetNetModule(ENetType(n)), nullptr);
    EXPECT_EQ(module->EnsureNetModuleReady(ENetType(n), true), 0);
  }
  EXPECT_EQ(module->CreateSchemeGenerator(&heating.filer, nullptr), nullptr);
  EXPECT_EQ(module->EditSymbolComponent(&heating.filer, symbol, nullptr), 0);

  CTestHost water, heat;
  // The return value repeats the net type passed in, even for the refused type 4 below, so it does
  // not tell whether the host was stored. Only GetHostModule shows that.
  EXPECT_EQ(module->SetHostModule(&water, NetSanitary), NetSanitary);
  EXPECT_EQ(module->SetHostModule(&heat, NetHeating), NetHeating);
  EXPECT_EQ(module->SetHostModule(&heat, ENetType(4)), 4);  // no such net type: nothing stored
  EXPECT_EQ(module->GetHostModule(NetSanitary), &water);
  EXPECT_EQ(module->GetHostModule(NetHeating), &heat);
  EXPECT_EQ(module->GetHostModule(NetGas), nullptr);
  EXPECT_EQ(module->GetHostModule(ENetType(4)), nullptr);

  // The network module is followed at every call: linked later, found later.
  EXPECT_EQ(module->GetNetModule(NetHeating), nullptr);
  // The module is never told about this object. It is linked to the heating host alone, which is
  // why the sanitary net type still answers null although its host is registered.
  CTestNetModule net;
  heat.SetNetModulePtr(&net);
  EXPECT_EQ(module->GetNetModule(NetHeating), &net);
  EXPECT_EQ(module->GetNetModule(NetSanitary), nullptr);
  EXPECT_EQ(module->EnsureNetModuleReady(NetHeating, true), 1);
  // Holds a value for the latest call, not a running count: 2 after a call with true, then 1 after
  // a call with false.
  EXPECT_EQ(net.asked, 2);
  EXPECT_EQ(module->EnsureNetModuleReady(NetHeating, false), 1);
  EXPECT_EQ(net.asked, 1);

  // Editing a component: the handle goes to the network module; nothing
  // saved leaves the symbol as it was.
  net.saves = false;
  symbol.xData = L"alt";
  EXPECT_EQ(module->EditSymbolComponent(&heating.filer, symbol, nullptr), 0);
  EXPECT_EQ(symbol.xData, L"alt");

  // Passing null unregisters the host. The network module still exists and is still linked to it,
  // but the module reaches it only through the host, so both lookups turn null.
  module->SetHostModule(nullptr, NetHeating);
  EXPECT_EQ(module->GetHostModule(NetHeating), nullptr);
  EXPECT_EQ(module->GetNetModule(NetHeating), nullptr);

  module->SetHostValues(49001, 49002, 49003);
  // The index counts from 1: 1 gives the first of the three values set, 3 the last.
  EXPECT_EQ(module->HostMessage(1), 49001);
  EXPECT_EQ(module->HostMessage(3), 49003);
  EXPECT_EQ(module->ReservedQuery(1, 2, 3), 0);
}

TEST(KdUiModule, APublishedEntryIsTakenOnlyWhenItIsANetworkModule) {
  ModuleState restore;
  CTestHost host;
  CTestNetModule net;
  namedreg::SetNamedPtr(L"KDNETTRINKW_PTR", &net);
  EXPECT_TRUE(host.LinkPublishedNetModule(NetSanitary));
  EXPECT_EQ(host.GetNetModulePtr(), &net);
  // Another object with a class of its own, plain data, nothing.
  CTestHost other;
  long long plain[4] = {0, 0, 0, 0};
  // The casts give the braced list one element type; without them the three different pointer
  // types could not be deduced for the loop.
  for (void* entry : {static_cast<void*>(&other), static_cast<void*>(plain), static_cast<void*>(nullptr)}) {
    namedreg::SetNamedPtr(L"KDNETTRINKW_PTR", entry);
    EXPECT_FALSE(host.LinkPublishedNetModule(NetSanitary));
    // On the first pass the host still holds the link to net made above, so null here proves that
    // a refused entry also drops the earlier link instead of keeping it.
    EXPECT_EQ(host.GetNetModulePtr(), nullptr);
  }
  EXPECT_FALSE(host.LinkPublishedNetModule(ENetType(7)));
  // The heating name carries a 2 that the gas and sewerage names lack, so the names cannot be
  // built from one pattern.
  EXPECT_STREQ(NetModuleRegistryName(NetHeating), L"KDNETHEIZUNG2_PTR");
  EXPECT_STREQ(NetModuleRegistryName(NetGas), L"KDNETGAS_PTR");
  EXPECT_STREQ(NetModuleRegistryName(NetSewerage), L"KDNETABWASSER_PTR");
}

TEST(KdUiModule, HandlesRoundTrip) {
  CWorkingDrawing drawing;
  const AcDbObjectId id = drawing.Add(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)));
  const CString handle = ToHandle(id);
  EXPECT_FALSE(handle.IsEmpty());
  EXPECT_EQ(ToObjectId(handle), id);
  // Well-formed hexadecimal, but no object of this fresh drawing has that handle. It gives a null
  // id, just as empty text does.
  EXPECT_TRUE(ToObjectId(L"FFFFFF").isNull());
  EXPECT_TRUE(ToObjectId(L"").isNull());
}

// A line with a "VEXARO" block of n bytes (pattern from 1), before it a text item.
AcDbObjectId LineWithBlock(CWorkingDrawing& drawing, int n) {
  const AcDbObjectId id = drawing.Add(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)));
  // Zero bytes means a line with no extended data at all, not one with an empty block.
  if (n == 0) return id;
  // The closing 0 ends the argument list. The text item ahead of the block makes readers step over
  // a foreign item to find the bytes.
  resbuf* chain = acutBuildList(1001, L"VEXARO", 1000, L"Bauteil", 0);
  const std::vector<unsigned char> bytes = Pattern(n, 1);
  EXPECT_EQ(SetBinaryXData(chain, n, bytes.data()), RTNORM);
  AcDbObject* obj = nullptr;
  EXPECT_EQ(acdbOpenObject(obj, id, AcDb::kForWrite), Acad::eOk);
  EXPECT_EQ(obj->setXData(chain), Acad::eOk);
  obj->close();
  // The entity keeps its own copy of the data, so the chain still belongs to this function and is
  // released here.
  acutRelRb(chain);
  return id;
}

// Asks for the length first, then fills a buffer of exactly that size. An entity without a block
// gives an empty vector, which lets the refusal test compare before and after in that case too.
std::vector<unsigned char> BlockOf(const AcDbObjectId& id) {
  AcDbObject* obj = nullptr;
  EXPECT_EQ(acdbOpenObject(obj, id, AcDb::kForRead), Acad::eOk);
  resbuf* chain = obj->xData(L"VEXARO");
  obj->close();
  std::vector<unsigned char> bytes(static_cast<size_t>(GetBinaryXDataLength(chain, L"VEXARO")));
  if (!bytes.empty()) GetBinaryXData(chain, static_cast<unsigned>(bytes.size()), bytes.data(), L"VEXARO");
  if (chain) acutRelRb(chain);
  return bytes;
}

TEST(KdUiModule, TextBlockOnAnEntityAsAnIndependentReaderUnpacksIt) {
  if (!pagereaders::havePythonModule("ezdxf")) GTEST_SKIP() << "python3-ezdxf";
  CWorkingDrawing drawing;
  ASSERT_EQ(RegisterApplicationName(L"VEXARO"), RTNORM);
  const AcDbObjectId id = LineWithBlock(drawing, 1106);
  // Both texts are longer than their fields, 120 against 101 and 140 against 132 characters, so
  // the cut becomes visible.
  const std::wstring u2(120, L'b'), u3(140, L'c');
  const CString list2 = CString(L"Strang 1 links:") + u2.c_str() + L":" + u3.c_str() + L":0:1";
  // Each list is split at its colons: three texts, then the flags, one for list 1 and two for list
  // 2.
  ASSERT_EQ(CKdUiModule::GetImplPtr()->SetEntityXDataTexts(id, L"TW-1:Kaltwasser Ø 22:Küche:0", list2), 1);
  std::istringstream seen(ReadDxfWithEzdxf("texts " + pagereaders::quote(drawing.Save("texts.dxf")) + " " +
                                           std::string(CStringA(ToHandle(id)).GetString())));
  std::map<std::string, std::string> got;
  for (std::string line; std::getline(seen, line);)
    got[line.substr(0, line.find('='))] = line.substr(line.find('=') + 1);
  // The 1106 bytes already on the entity plus 1008 bytes of text block make 2114.
  EXPECT_EQ(got["size"], "2114");
  EXPECT_EQ(got["prefix"], Hex(Pattern(1106, 1)));
  EXPECT_EQ(got["t1"], "TW-1|terminated");
  EXPECT_EQ(got["t2"], "Kaltwasser \xC3\x98 22|terminated");
  // The expected literal is split after the umlaut because the c of "che" is a hexadecimal digit
  // and would otherwise be read as part of the escape.
  EXPECT_EQ(got["t3"],
            "K\xC3\xBC"
            "che|terminated");
  // Cut at 10, 101 and 132 characters.
  EXPECT_EQ(got["u1"], "Strang 1 l|terminated");
  EXPECT_EQ(got["u2"], std::string(101, 'b') + "|terminated");
  EXPECT_EQ(got["u3"], std::string(132, 'c') + "|terminated");
  EXPECT_EQ(got["height"], "2.5");
  // The last number, 7, joins the 1 and the 6 that the next test expects for list 1 alone and list
  // 2 alone.
  EXPECT_EQ(got["ints"], "0 0 2 7");
}

TEST(KdUiModule, TextBlockRefusedLeavesTheEntityAsItWas) {
  CWorkingDrawing drawing;
  ASSERT_EQ(RegisterApplicationName(L"VEXARO"), RTNORM);
  CKdUiModule* module = CKdUiModule::GetImplPtr();
  // List 1 counts as filled when its flag is 0, list 2 when its first flag is 0 and its second is
  // not. So "d:e:f:0" is filled, its missing second flag counting as 1, while "a:b:c" is not, its
  // only flag counting as 1. Refused rows carry -1 for the flags, which is never compared.
  struct Case {
    const char* what;
    int bytes;
    const wchar_t* list1;
    const wchar_t* list2;
    int expected;
    int flags;  // of the written block
  } cases[] = {
      {"no block on the entity", 0, L"a:b:c:0", L"", 0, -1},
      {"a block shorter than 1106 bytes", 1105, L"a:b:c:0", L"", 0, -1},
      {"neither list filled: flags 1", 1106, L"a:b:c:1", L"d:e:f:1", 0, -1},
      {"list 2 with h missing (1) is filled", 1106, L"a:b:c:1", L"d:e:f:0", 1, 6},
      {"missing flags count as 1", 1106, L"a:b:c", L"d:e:f:0:0", 0, -1},
      {"only list 2", 1106, L"", L"d:e:f:0:1", 1, 6},
      {"a longer block keeps its first 1106 bytes", 2114, L"a:b:c:0", L"", 1, 1},
  };
  for (const Case& c : cases) {
    const AcDbObjectId id = LineWithBlock(drawing, c.bytes);
    const std::vector<unsigned char> before = BlockOf(id);
    EXPECT_EQ(module->SetEntityXDataTexts(id, c.list1, c.list2), c.expected) << c.what;
    const std::vector<unsigned char> after = BlockOf(id);
    if (c.expected == 0) {
      EXPECT_EQ(after, before) << c.what;
      continue;
    }
    // Must be an ASSERT, since the next lines read up to byte 2110. The size is 2114 whether the
    // block started with 1106 or 2114 bytes: an existing text part is replaced, not appended to.
    ASSERT_EQ(after.size(), 2114u) << c.what;
    EXPECT_TRUE(std::equal(after.begin(), after.begin() + 1106, Pattern(1106, 1).begin())) << c.what;
    EXPECT_EQ(after[2110], c.flags) << c.what;
  }
  EXPECT_EQ(module->SetEntityXDataTexts(AcDbObjectId(), L"a:b:c:0", L""), 0);
}

// The block name is the same for all, so tests tell symbols apart by Id and type alone.
tSymbol Symbol(int id, int type) {
  tSymbol s;
  s.SetBlockName(L"S_Test");
  s.Id = id;
  s.Type = type;
  return s;
}

// A meter moves only when its Id is exactly one above the connection's. The two then trade places
// while the Ids stay ascending: connection 3 and meter 4 become meter 3 and connection 4. In the
// fourth case water meter 1 is the one considered, so heat meter 4 stays behind connection 3.
TEST(KdUiModule, MetersMoveBeforeTheConnectionTheyFollow) {
  struct Case {
    const char* what;
    std::vector<std::pair<int, int>> side;  // (Id, type) in array order
    std::vector<std::pair<int, int>> after;
  } cases[] = {
      {"water meter 4 after connection 3",
       {{2, 1}, {3, SymConnType}, {4, SymWaterMeter}},
       {{2, 1}, {3, SymWaterMeter}, {4, SymConnType}}},
      {"heat meter follows", {{3, SymConnType}, {4, SymHeatMeter}}, {{3, SymHeatMeter}, {4, SymConnType}}},
      {"3 and 5: no change", {{3, SymConnType}, {5, SymWaterMeter}}, {{3, SymConnType}, {5, SymWaterMeter}}},
      {"the water meter is taken first",
       {{1, SymWaterMeter}, {3, SymConnType}, {4, SymHeatMeter}},
       {{1, SymWaterMeter}, {3, SymConnType}, {4, SymHeatMeter}}},
      {"no connection symbol", {{3, 1}, {4, SymWaterMeter}}, {{3, 1}, {4, SymWaterMeter}}},
  };
  for (const Case& c : cases) {
    CHostedScheme s(NetSanitary, 1, 1);
    tSymbolList& symbols = s.host.storeys[0].Strangs[0].Sides[SideRight].Symbols;
    for (const auto& [id, type] : c.side) symbols.Add(Symbol(id, type));
    CKdUiModule::GetImplPtr()->PlaceMetersBeforeConnections(&s.filer);
    std::vector<std::pair<int, int>> got;
    for (int i = 0; i < symbols.GetSize(); ++i) got.emplace_back(symbols[i].Id, symbols[i].Type);
    EXPECT_EQ(got, c.after) << c.what;
  }
}

TEST(KdUiModule, StoreySymbolsInRiserAndSideOrderRefilledEveryCall) {
  CHostedScheme s(NetHeating, 1, 2);
  tStorey& storey = s.host.storeys[0];
  storey.Strangs[0].Sides[SideLeft].Symbols.Add(Symbol(1, 1));
  storey.Strangs[0].Sides[SideRight].Symbols.Add(Symbol(2, 1));
  storey.Strangs[0].Sides[SideRight].Symbols.Add(Symbol(3, 1));
  storey.Strangs[1].Sides[SideLeft].Symbols.Add(Symbol(4, 1));
  // A reference to a list the module reuses: the call with the empty storey below empties this
  // same list, so a caller that needs the entries longer must copy them first.
  CSymbolPtrArray& list = CKdUiModule::GetImplPtr()->CollectStoreySymbols(storey);
  ASSERT_EQ(list.GetSize(), 4);
  const tSymbol* expected[] = {
      &storey.Strangs[0].Sides[SideLeft].Symbols[0], &storey.Strangs[0].Sides[SideRight].Symbols[0],
      &storey.Strangs[0].Sides[SideRight].Symbols[1], &storey.Strangs[1].Sides[SideLeft].Symbols[0]};
  // Compares addresses, not contents: the entries have to point at the storey's own symbols, not
  // at copies.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(list[i], expected[i]) << i;
  tStorey empty;
  EXPECT_EQ(&CKdUiModule::GetImplPtr()->CollectStoreySymbols(empty), &list);
  EXPECT_EQ(list.GetSize(), 0);
}

TEST(KdUiModule, OldStationRecordsTakeTheCurrentForm) {
  // Two items differ between the old and the current form: the first number becomes 4, and the
  // fourth value changes from an integer (1071) to a handle (1005). Whatever follows is carried
  // over unchanged.
  const CString old5 = L"1001:VX_TW_BT\r\n1071:5\r\n1071:0\r\n1071:-1\r\n1071:0\r\n1000:x\r\n";
  const CString now = L"1001:VX_TW_BT\r\n1071:4\r\n1071:0\r\n1071:-1\r\n1005:0\r\n1000:x\r\n";
  const CString old9 = L"1001:VX_HZ_BT\r\n1071:9\r\n1071:0\r\n1071:-1\r\n1071:0\r\n";
  // The old form is recognised by application name and first number together: 5 converts for
  // VX_TW_BT but not for VX_GAS_BT. A record that already starts with 4 stays as it is, even with
  // 1071 in the fourth place.
  struct Case {
    CString in, out;
  } cases[] = {
      {old5, now},
      {old9, L"1001:VX_HZ_BT\r\n1071:4\r\n1071:0\r\n1071:-1\r\n1005:0\r\n"},
      {L"1001:VX_TW_BT\r\n1071:4\r\n1071:0\r\n1071:-1\r\n1071:0\r\n",
       L"1001:VX_TW_BT\r\n1071:4\r\n1071:0\r\n1071:-1\r\n1071:0\r\n"},
      {L"1001:VX_GAS_BT\r\n1071:5\r\n1071:0\r\n1071:-1\r\n1071:0\r\n",
       L"1001:VX_GAS_BT\r\n1071:5\r\n1071:0\r\n1071:-1\r\n1071:0\r\n"},
      {L"1001:VEXARO\r\n1000:a\r\n", L"1001:VEXARO\r\n1000:a\r\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(UpdateStationRecordText(c.in), c.out) << CStringA(c.in).GetString();

  resbuf* chain = acutBuildList(1001, L"VX_TW_BT", 1071, 5, 1040, 2.5, 1000, L"Text", 0);
  // Each item becomes code, colon, value and a line end, the last one included; the real number
  // appears as 2.5 without padding zeros.
  EXPECT_EQ(XDataToText(chain), L"1001:VX_TW_BT\r\n1071:5\r\n1040:2.5\r\n1000:Text\r\n");
  acutRelRb(chain);
}

}  // namespace

// The drinking-water form of the extension module: its medium, a host object
// without the heating operations, the usage units kept by the building, the
// risers without temperatures, symbols that move no element.
#include <gtest/gtest.h>

#include <HostBridge/HostBridgeInterface.h>
#include <calcbase/FrameBars.h>
#include <calcbase/ModuleTree.h>

#include <memory>
#include <string>

#include "NetHeizung/NetModule.h"
#include "NetHeizung/SchemeView.h"
#include "ModuleTestScope.h"
#include "TestNetModule.h"
#include "arx/arx.h"

namespace {

// Each test starts with a new module scope, and most then call Read to build a project and
// register it. The fixture owns the project, while htSetProjekt only receives the raw pointer.
// TearDown hands the project to the scope's End before any member is destroyed. Members go in
// reverse order of declaration, so m_scope is destroyed before m_project.
class NetTrinkwTest : public ::testing::Test {
 protected:
  void SetUp() override { m_scope = std::make_unique<CModuleTestScope>(); }
  void TearDown() override { m_scope->End(m_project); }
  // The three fragments land at different depths: building directly inside the TYP 1 element,
  // section inside its TYP 2 child, and risers after both are closed, as siblings of the TYP 1
  // element under the project root. Each may be empty. A failed ASSERT leaves only this helper,
  // before the project is registered; the calling test goes on.
  void Read(const std::wstring& building, const std::wstring& section, const std::wstring& risers) {
    const std::wstring text =
        L"VexaroModulProjekt { Element { TYP = \"0\"; NAME = \"Test\"; Element { TYP = \"1\"; "
        L"NR = \"1\"; NAME = \"Haus\";" +
        building +
        L" Element { TYP = \"2\"; NR = \"1\"; NAME = "
        L"\"BA\";" +
        section + L" } }" + risers + L" } }";
    CString reason;
    m_project = htReadProjectText(text.c_str(), reason);
    ASSERT_TRUE(m_project) << reason.GetString();
    htSetProjekt(m_project.get());
  }
  CSgFiler& Scheme() { return NetApp().Scheme(); }
  std::unique_ptr<CProElement> m_project;
  std::unique_ptr<CModuleTestScope> m_scope;
};

TEST_F(NetTrinkwTest, TheDrinkingWaterMediumAndAHostWithoutHeatingOperations) {
  EXPECT_EQ(CString(L"NetTrinkw"), CString(NetMedium().moduleName));
  EXPECT_EQ(816u, NetMedium().moduleNumber);
  EXPECT_EQ(SG::NetSanitary, NetMedium().net);
  EXPECT_EQ(25, GetRiserKind());
  EXPECT_EQ(nullptr, dynamic_cast<COrNetHeizung*>(&HostModule()));
  // A module object of another class counts as none for the medium's operations.
  CTestNetModule other;
  HostModule().SetNetModulePtr(&other);
  EXPECT_EQ(nullptr, PotableModule());
  EXPECT_EQ(nullptr, HeatingModule());
}

TEST_F(NetTrinkwTest, UsageUnitsOfAnOldBuildingElementComeFromTheElementItself) {
  // The Version decides where units are looked for: 2 reads them straight from the node, 3 only
  // from the UsageUnits child. The name is the part after the colon, so "1:Keller" is expected as
  // Keller.
  const struct {
    const wchar_t* node;
    int units;
    const wchar_t* first;
  } cases[] = {
      {L" NetTrinkw { Version = \"2\"; UsageUnit = \"1:Keller\"; UsageUnit = \"2:Wohnung EG\"; }", 2, L"Keller"},
      {L" NetTrinkw { Version = \"3\"; UsageUnits { UsageUnit = \"4:Wohnung OG\"; } }", 1, L"Wohnung OG"},
      // A current element without the child has none.
      {L" NetTrinkw { Version = \"3\"; UsageUnit = \"1:Keller\"; }", 0, L""},
  };
  for (const auto& c : cases) {
    // A new scheme for each case keeps units of the previous one out of the count.
    NetApp().NewScheme();
    Read(c.node, L"", L"");
    ASSERT_EQ(c.units, Scheme().UsageUnits.GetSize()) << c.node;
    // The last case expects no units, so there is no entry 0 to look at.
    if (c.units) {
      EXPECT_EQ(CString(c.first), Scheme().UsageUnits[0].Name);
    }
    // The project is unregistered before it is destroyed, so the registered pointer never refers
    // to a deleted element.
    htSetProjekt(nullptr);
    m_project.reset();
  }
  // Written back as the current form, with its child.
  NetApp().NewScheme();
  Read(cases[0].node, L"", L"");
  // The source is the Version 2 node, so finding Version 3 and UsageUnits in the output shows that
  // writing converts it. Find gives -1 for text that is absent.
  const CString text = htProjectText(*m_project);
  EXPECT_GE(text.Find(L"UsageUnits"), 0) << text.GetString();
  EXPECT_GE(text.Find(L"Version = \"3\""), 0) << text.GetString();
}

TEST_F(NetTrinkwTest, RisersTakeNamesButNoTemperatures) {
  // TYP 25 is the kind GetRiserKind reports for this medium and TYP 8 is not, so one of the two
  // risers counts.
  Read(L"", L" Element { TYP = \"3\"; NR = \"0\"; NAME = \"EG\"; EBENE_UNTEN = \"0\"; EBENE_OBEN = \"2.8\"; }",
       L" Element { TYP = \"25\"; NR = \"1\"; NAME = \"Unbenannt\"; TVL = \"70\"; }"
       L" Element { TYP = \"8\"; NR = \"1\"; NAME = \"Heizung\"; }");
  EXPECT_EQ(1, Scheme().GetStrangCount());  // the heating riser is not this medium's
  RefreshAllSchemeElements(0);
  // Without data the riser gets the scheme's default name, and the placeholder takes it.
  EXPECT_FALSE(Scheme().GetStrangData(0).Name.IsEmpty());
  EXPECT_EQ(Scheme().GetStrangData(0).Name, FindRiserByIndex(0)->GetName());
  // The element carries TVL = "70", yet the riser's temperature stays 0.
  EXPECT_EQ(0.0, Scheme().GetStrangData(0).VLTemp);
  EXPECT_EQ(32, Scheme().GetStrangData(0).MaxPipeType);
}

TEST_F(NetTrinkwTest, BalancingValveTextsAreHandedOnceAndEmptied) {
  Read(L"", L"", L"");
  Scheme().Settings.STRV = L"Strangventil";
  // One text is filled and the other already empty; the check has to succeed and leave both empty.
  Scheme().Settings.TSTRV = L"";
  EXPECT_TRUE(SchemeController().checkBeforeCalculation());
  EXPECT_TRUE(Scheme().Settings.STRV.IsEmpty());
  EXPECT_TRUE(Scheme().Settings.TSTRV.IsEmpty());
}

TEST_F(NetTrinkwTest, MovingASymbolMakesTheRoomButMovesNoElement) {
  Read(L"",
       L" Element { TYP = \"3\"; NR = \"0\"; NAME = \"EG\"; Element { TYP = \"4\"; NAME = \"Wohnung 1\"; Element { TYP "
       L"= "
       L"\"5\"; NAME = \"Bad\"; Element { TYP = \"5000\"; NAME = \"WC\"; } } } }"
       L" Element { TYP = \"3\"; NR = \"1\"; NAME = \"OG\"; }",
       L" Element { TYP = \"25\"; NR = \"1\"; NAME = \"S1\"; }");
  RefreshAllSchemeElements(0);
  // The WC lies three levels below the storey, under apartment and room. nextElement finds it from
  // the storey, while the nextChild calls further down go one level at a time.
  CProElement* wc = nextElement(FindStoreyByIndex(0), kKindModuleElement, nullptr);
  ASSERT_TRUE(wc);
  SG::tSymbolList& left = Scheme().GetStorey(0).GetStrang(0).Sides[0].Symbols;
  left.SetSize(1);
  left[0].Id = 0;
  left[0].SetBlockName(L"S_WC");
  // Pin ties the symbol to the WC by element id. The target symbol gets no Pin.
  left[0].Pin = static_cast<int>(wc->GetId());
  SG::tSymbolList& target = Scheme().GetStorey(1).GetStrang(0).Sides[0].Symbols;
  target.SetSize(1);
  target[0].Id = 0;
  target[0].SetBlockName(L"S_WC");
  // The first number of a position is the storey: the move goes from storey 0 to storey 1 with the
  // other three indices unchanged.
  EXPECT_EQ(0, SchemeBridge().MoveSymbolElement(SG::tSymbolPos(0, 0, 0, 0), SG::tSymbolPos(1, 0, 0, 0)));
  CProElement* level = nextChild(FindStoreyByIndex(1), kKindApartment, nullptr);
  ASSERT_TRUE(level);
  EXPECT_EQ(CString(L"Wohnung 1"), level->GetName());
  CProElement* room = nextChild(level, kKindRoom, nullptr);
  ASSERT_TRUE(room);
  EXPECT_EQ(CString(L"Bad"), room->GetName());
  // Apartment and room now exist in the upper storey by name, but the room is empty and the target
  // symbol still has no element.
  EXPECT_EQ(nullptr, nextChild(room, kKindModuleElement, nullptr));
  EXPECT_EQ(0, target[0].Pin);
}

}  // namespace

// The drinking-water scheme page's sixth image belongs to the import of the drainage scheme.
TEST_F(NetTrinkwTest, TheSixthToolbarImageImportsTheDrainageScheme) {
  // The images are kept statically, so they are cleared before loading and again at the end;
  // otherwise one test's images could show up in another.
  CHtMainToolBar::ResetCommandImages();
  EXPECT_EQ(6, NetApp().LoadToolbarImages());
  // A command without an image gives a negative index, so the sixth image must belong to the AW
  // import and not to the TW one.
  EXPECT_GE(CHtMainToolBar::GetCommandImage(ID_SCHEME_IMPORT_AW), 0);
  EXPECT_LT(CHtMainToolBar::GetCommandImage(ID_SCHEME_IMPORT_TW), 0);
  CHtMainToolBar::ResetCommandImages();
}

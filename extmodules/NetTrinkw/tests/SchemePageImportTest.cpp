// The drinking-water scheme page's import from the drainage module: the other module's scheme comes as
// text (its module data 2365) and goes to the generator (2364); a scheme of another net type is
// refused with the generator's message and the page's scheme stays as it was.
#include <gtest/gtest.h>

#include <HostBridge/HostBridgeInterface.h>
#include <afx/library.h>
#include <afx/ui/driver.h>
#include <calcbase/ModuleTree.h>

#include <memory>
#include <string>
#include <vector>

#include "NetHeizung/NetModule.h"
#include "NetHeizung/SchemeModule.h"
#include "NetHeizung/SchemeView.h"
#include "ModuleTestScope.h"
#include "TestNetModule.h"
#include "arx/arx.h"
#include "corebase/DialogExt.h"

namespace schemeimport {

class CImportHost : public CModelessDialog {
 public:
  CImportHost() : CModelessDialog(4992, nullptr) {
    SetTemplate(CDialogTemplate(4992, L"Desktop", 700, 460, WS_POPUP | WS_VISIBLE));
  }
};

TEST(SchemePageImport, AHeatingSchemeSentAsTextIsRefusedByTheDrinkingWaterPage) {
  CModuleTestScope module;
  CString reason;
  std::unique_ptr<CProElement> project = htReadProjectText(
      L"VexaroModulProjekt { Element { TYP = \"0\"; NAME = \"Test\"; Element { TYP = \"1\"; NR = \"1\"; NAME = "
      L"\"Haus\"; Element { TYP = \"2\"; NR = \"1\"; NAME = \"BA\"; } } } }",
      reason);
  ASSERT_TRUE(project) << reason.GetString();
  htSetProjekt(project.get());
  CTestNetModule potable;
  HostModule().SetNetModulePtr(&potable);

  // The heating module's library, its scheme filled from the heating fixture.
  HMODULE heatingLibrary = ::LoadLibrary(L"NetHeizung.dll");
  ASSERT_NE(nullptr, heatingLibrary) << AfxLastLoadError().ToUtf8();
  const auto entry = reinterpret_cast<NetSchemeModuleEntry>(::GetProcAddress(heatingLibrary, "NetSchemeModule"));
  ASSERT_NE(nullptr, entry);
  CNetSchemeModule* heating = entry();
  CSgMemoryRecords records;
  CSgFilerOr* heatingHost = heating->Scheme().GetOrImplPtr();
  heating->Scheme().SetOrImplPtr(&records);
  ASSERT_TRUE(heating->Scheme().ReadFromFile(CString(HEATING_TEST_DATA) + L"/Heizung_Projekt.scheme", SG::NetHeating))
      << SgFilerLastError().ToUtf8();
  CString sent;
  ASSERT_TRUE(heating->GetModuleData(kModuleDataScheme, sent));

  // That module stands in the project's list as the drainage module.
  CHtExtensionModule drainage(L"NetHeizung", 0);
  CHtModuleItem item;
  item.key = 832;
  item.module = &drainage;
  const std::vector<CHtModuleItem*> registered = CHtModuleRegistry::instance().items();
  CHtModuleRegistry::instance().add(&item);

  CScriptedDriver driver;
  CUserInteractionDriverScope scope(driver);
  {
    CImportHost host;
    ASSERT_TRUE(host.Create(nullptr));
    CSchemeView page;
    CRect r(0, 0, 680, 440);
    ASSERT_TRUE(page.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, r, &host, 1, nullptr));
    ASSERT_NE(nullptr, page.Generator());
    EXPECT_TRUE(page.IsCommandEnabled(ID_SCHEME_IMPORT_AW));
    CString before;
    NetApp().Scheme().WriteToString(before);
    // The own scheme is empty: no question, the refusal only.
    driver.Answer(IDOK, L"Diese Datei enthält ein unpassendes Strangschema.");
    page.SendMessage(WM_COMMAND, ID_SCHEME_IMPORT_AW, 0);
    EXPECT_EQ(0u, driver.Remaining()) << driver.RemainingDescription().ToUtf8();
    CString after;
    NetApp().Scheme().WriteToString(after);
    EXPECT_EQ(std::wstring(before.GetString()), std::wstring(after.GetString()));
    EXPECT_TRUE(NetApp().Scheme().Is(SG::NetSanitary));
    page.DestroyWindow();
    host.DestroyWindow();
  }

  CHtModuleRegistry::instance().clear();
  for (CHtModuleItem* i : registered) CHtModuleRegistry::instance().add(i);
  heating->Scheme().SetOrImplPtr(heatingHost);
  heating->Scheme().New(SG::NetHeating);
  ::FreeLibrary(heatingLibrary);
  module.End(project);
}

}  // namespace schemeimport

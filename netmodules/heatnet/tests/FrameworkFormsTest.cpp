// The heating values of the shared framework in the real host: the module's drawing variables,
// the trade of its label files, article-set groups and dialog texts in heating and cooling, and
// the small text helpers of the module.
#include <afx/path.h>
#include <netframework/KdRnModuleExports.h>
#include <netframework/LabelInfo.h>
#include <netframework/NetModule.h>
#include <netframework/PrintThemes.h>
#include <corebase/PrintInfoData.h>

#include <cstdlib>
#include <cwchar>

#include "ShellOutput.h"
#include "HeatHostFixture.h"
#include "HzEntryFixture.h"
#include "TopologyNet.h"
#include "heatnet/HzTextHelpers.h"
#include "heatnet/KdNetHeizung2.h"
#include "netframework/model/vxNetBauteilPool.h"

namespace {

class HzModuleKeys : public HeatHostFixture {};

// In heating and in cooling: the label blocks under "HZ_LABEL_BLOCKL/R" with the module number of
// the kind, the print-theme ticks and the dialog texts of the heating module.
TEST_F(HzModuleKeys, DrawingVariablesAndTextsInBothKinds) {
  struct Case {
    int kind;
    int moduleNumber;
  } cases[] = {{0, 1}, {1, 7}};
  for (const Case& c : cases) {
    SetHzNetKind(c.kind);
    GetKdNetHeizung2().setLabelBlocks(L"BLK");
    const auto module = static_cast<CADWrapper::enModuletype>(c.moduleNumber);
    CString left, right, old;
    EXPECT_TRUE(cad->getStringVariable(module, L"HZ_LABEL_BLOCKL", left, 0)) << c.kind;
    EXPECT_TRUE(cad->getStringVariable(module, L"HZ_LABEL_BLOCKR", right, 0)) << c.kind;
    EXPECT_EQ(left, L"BLK_L");
    EXPECT_EQ(right, L"BLK_R");
    EXPECT_FALSE(cad->getStringVariable(module, L"TW_LABEL_BLOCKL", old, 0)) << c.kind;
    PRINTINFO_DATA record;
    record.mainThemeKey = L"Allgemeines";
    record.name = L"Stückliste";
    EXPECT_EQ(ThemeTickVariable(record), L"HZAllgemeinesStückliste");
    EXPECT_EQ(GetModuleArticleSetTrade(), L"Heizung");
    EXPECT_EQ(GetModuleReportCloseText(), L"Zurück");
    EXPECT_EQ(GetModuleNoConnectionHint(),
              L"An diesem Element ist keine besondere Materialzuordnung oder Anschlusseinstellung möglich.");
  }
}

// A label file saved while the module works on a cooling network names the heating trade; python
// reads the file as UTF-16.
TEST_F(HzModuleKeys, LabelFileSavedInCoolingHoldsTheHeatingTrade) {
  SetHzNetKind(1);
  CLabelUserArmaturList list;
  const std::string file = tempFile("kaelte.labx");
  ASSERT_EQ(list.save(AfxWindowsPath(file)), L"OK");
  const std::string facts = Output(
      "/usr/bin/python3 -c \"import sys, re\n"
      "t = open(sys.argv[1], 'rb').read()\n"
      "t = t.decode('utf-16')\n"
      "print(re.search(r'GEWERK\\s*=\\s*\\\"([^\\\"]*)\\\"', t).group(1))\n"
      "\" '" +
      file + "' 2>&1");
  EXPECT_EQ(facts, "HZ:\n");
}

// The module's release deletes the captured network, whose sections point at the pool's
// components, before the pool (it kept the network, pointing into the deleted pool).
class HzModuleRelease : public HzEntryFixture {};

TEST_F(HzModuleRelease, NetworkGoesBeforeThePool) {
  initialise();
  SetHzNetwork(std::make_unique<CHzRodevuze>());
  auto* anlage = new vxNetAnlage;
  GetHzNetwork()->addAnlage(anlage);
  auto* section = new vxNetTeilstrecke;
  anlage->addTeilstrecke(section);
  section->addBauteil(new topotest::Part(HZ_ROHR, L"P1"));  // handed to the pool below
  ASSERT_TRUE(ModuleComponentPool()->addBauteil(section->getBauteile()[0]));
  ReleaseModuleData();
  EXPECT_EQ(GetHzNetwork(), nullptr);
}

TEST(HzTextHelpers, TrimRightInPlace) {
  struct Case {
    const wchar_t* text;
    const wchar_t* trimmed;
  } cases[] = {{L"Strang 1 \t\r\n", L"Strang 1"}, {L"   ", L""}, {L"", L""}, {L" a b", L" a b"}};
  for (const Case& c : cases) {
    wchar_t buffer[32];
    std::wcscpy(buffer, c.text);
    EXPECT_EQ(TrimRightInPlace(buffer), buffer);
    EXPECT_STREQ(buffer, c.trimmed);
  }
}

}  // namespace

// Older drawings' insulation per pipe system, converted once into pipe-material entries when the
// module starts on the drawing: the values read, the entries made, the values blanked in the saved
// drawing (read with ezdxf) and the entries written to a ".lme" file that reads back equal.
#include <netframework/IsoCatalog.h>
#include <netframework/MaterialEintrag.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "ShellOutput.h"
#include "HzEntryFixture.h"
#include "heatnet/HzLegacyInsulation.h"

namespace {

class HzLegacyInsulation : public HzEntryFixture {
 protected:
  void store(const wchar_t* name, const wchar_t* value) {
    ASSERT_NE(cad->storeStringVariable(CADWrapper::MODULE_HEIZUNG, name, value, 2), 0) << CString(name).ToUtf8();
  }
  CString value(const wchar_t* name) {
    CString text;
    if (!cad->getStringVariable(CADWrapper::MODULE_HEIZUNG, name, text, 2)) return L"<missing>";
    return text;
  }
  static std::vector<CString> names() {
    std::vector<CString> out;
    const MaterialEintragsManager& entries = GetMaterialEintragsManager();
    for (int i = 0; i < entries.GetSize(); ++i) out.push_back(entries.GetAt(i)->m_name);
    return out;
  }
  static const LeitungsMaterialEintrag* entry(const wchar_t* name) {
    return GetMaterialEintragsManager().findByName(name);
  }
};

// Older values: a catalogue product with code 2 and with code 1 under one name (both taken), code 0
// for a product in no catalogue (a neutral choice), code 4, a pipe system "*", an empty system and
// a text that does not split into a code; they end at the gap behind index 6. Newer values: two
// with one display name (one taken), a gap at index 2, so index 3 is never read. Cooling values are
// not read in heating.
TEST_F(HzLegacyInsulation, ConvertedOnceAtTheStartAndBlanked) {
  store(L"Daemmungen_Heizung_0", L"Stahl^Stahl alt^AxSch^2^20^");
  store(L"Daemmungen_Heizung_1", L"Kupfer^Kupfer neutral^Gibt es nicht^0^25^");
  store(L"Daemmungen_Heizung_2", L"Cu^Code vier^AxSch^4^20^");
  store(L"Daemmungen_Heizung_3", L"*^Alle^AxSch^1^20^");
  store(L"Daemmungen_Heizung_4", L"^Ohne System^AxSch^1^20^");
  store(L"Daemmungen_Heizung_5", L"Stahl^Stahl alt^AxSch^1^15^");
  store(L"Daemmungen_Heizung_6", L"kaputt");
  store(L"Daemmungen_Heizung_8", L"Hinter^der Lücke^AxSch^1^20^");
  store(L"Daemmungen2018_Heizung_0", L"PE:PE neu:NESY:PG_NESY:AxSch:50:0:15:0.036:");
  store(L"Daemmungen2018_Heizung_1", L"PE-X:PE neu:NESY:PG_NESY:AxSch:100:0:20:0.036:");
  store(L"Daemmungen2018_Heizung_3", L"Hinter:Lücke neu:::::1:10:0.04:");
  store(L"Daemmungen2018_Kaelte_0", L"Kalt:Kalt neu:::::1:19:0.035:");
  initialise();

  EXPECT_EQ(names(), (std::vector<CString>{L"Stahl alt", L"Kupfer neutral", L"Stahl alt", L"PE neu"}));
  const MaterialEintragsManager& entries = GetMaterialEintragsManager();
  ASSERT_EQ(entries.GetSize(), 4);
  IsoManager2K* root = GetIsoManager();
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->getTradeCode(), 1);
  struct Expected {
    const wchar_t* system;
    const wchar_t* product;
    const wchar_t* series;
    int neutral, thickness;
  } expected[] = {{L"Stahl", L"AxSch", L"100", 0, 20},
                  {L"Kupfer", L"", L"", 1, 25},
                  {L"Stahl", L"AxSch", L"50", 0, 15},
                  {L"PE", L"AxSch", L"50", 0, 15}};
  for (int i = 0; i < 4; ++i) {
    const IsoSelection& iso = entries.GetAt(i)->m_iso;
    const Expected& e = expected[i];
    EXPECT_EQ(iso.m_text1, e.system) << i;
    EXPECT_EQ(iso.m_produkt, e.product) << i;
    EXPECT_EQ(iso.m_reihe, e.series) << i;
    EXPECT_EQ(iso.m_ignoreSeries, e.neutral) << i;
    EXPECT_EQ(iso.m_thickness, e.thickness) << i;
    EXPECT_EQ(iso.m_hersteller, *e.product ? L"NESY" : L"") << i;
  }
  // The catalogue's conductivity of the series' first dimension.
  const IsoBaseObject* series =
      root->findChild(L"NESY", false)->findGrandchild(L"AxSch", CString())->findChild(L"100", false);
  ASSERT_NE(series, nullptr);
  EXPECT_DOUBLE_EQ(entries.GetAt(0)->m_iso.m_lambda, static_cast<const IsoDim*>(series->getChild(0))->m_lambda);
  EXPECT_DOUBLE_EQ(entries.GetAt(1)->m_iso.m_lambda, 0.04);
  EXPECT_EQ(entries.findIdByIsoText(L"Kupfer"), entries.GetAt(1)->m_id);

  // Blanked: every later load ends at index 0; the cooling value stays.
  for (const wchar_t* name : {L"Daemmungen_Heizung_0", L"Daemmungen_Heizung_6", L"Daemmungen2018_Heizung_1"})
    EXPECT_EQ(value(name), L"") << CString(name).ToUtf8();
  EXPECT_EQ(value(L"Daemmungen_Heizung_8"), L"Hinter^der Lücke^AxSch^1^20^");
  EXPECT_EQ(value(L"Daemmungen2018_Kaelte_0"), L"Kalt:Kalt neu:::::1:19:0.035:");
  IsoSelectionList again;
  EXPECT_EQ(LoadLegacyDaemmungen(again), 1);
  EXPECT_TRUE(again.empty());
  EXPECT_EQ(ConvertLegacyDaemmungen(), 0);

  // The entries written to a ".lme" file read back equal (the second "Stahl alt" removed first: a
  // file's reader asks before it takes a name twice).
  GetMaterialEintragsManager().removeAt(2);
  const CString lme = AfxWindowsPath(tempFile("heizung.lme"));
  ASSERT_TRUE(entries.writeFile(lme));
  MaterialEintragsManager back;
  back.setTradeCode(1);
  ASSERT_TRUE(back.readFile(lme));
  ASSERT_EQ(back.GetSize(), entries.GetSize());
  for (int i = 0; i < back.GetSize(); ++i) {
    EXPECT_EQ(back.GetAt(i)->m_name, entries.GetAt(i)->m_name) << i;
    EXPECT_TRUE(back.GetAt(i)->m_iso == entries.GetAt(i)->m_iso) << i;
  }

  ASSERT_TRUE(saveAndReopen("converted.dxf"));
  if (std::system("/usr/bin/python3 -c 'import ezdxf' 2>/dev/null") != 0)
    GTEST_SKIP() << "python3-ezdxf is not installed: the drawing is not read by ezdxf";
  const std::string facts = Output(
      "/usr/bin/python3 -c \"import sys, ezdxf\n"
      "d = ezdxf.readfile(sys.argv[1])\n"
      "v = d.rootdict['Vexaro']\n"
      "for k in ('Daemmungen_Heizung_0', 'Daemmungen_Heizung_5', 'Daemmungen2018_Heizung_0', "
      "'Daemmungen2018_Kaelte_0'):\n"
      "    print(k, repr([t.value for t in v[k].tags if t.code == 1][0]))\n"
      "\" '" +
      tempFile("converted.dxf") + "' 2>&1");
  EXPECT_EQ(facts,
            "Daemmungen_Heizung_0 ''\nDaemmungen_Heizung_5 ''\nDaemmungen2018_Heizung_0 ''\n"
            "Daemmungen2018_Kaelte_0 'Kalt:Kalt neu:::::1:19:0.035:'\n");
}

// In cooling the names use "Kaelte": the heating values of the drawing are not read.
TEST_F(HzLegacyInsulation, CoolingReadsOnlyItsOwnValues) {
  initialise();
  const int before = GetMaterialEintragsManager().GetSize();
  store(L"Daemmungen2018_Heizung_0", L"Warm:Warm neu:::::1:10:0.04:");
  store(L"Daemmungen2018_Kaelte_0", L"Kalt:Kalt neu:::::1:19:0.035:");
  SetHzNetKind(1);
  EXPECT_EQ(ConvertLegacyDaemmungen(), 1);
  SetHzNetKind(0);
  ASSERT_EQ(GetMaterialEintragsManager().GetSize(), before + 1);
  EXPECT_EQ(GetMaterialEintragsManager().GetAt(before)->m_name, L"Kalt neu");
  EXPECT_DOUBLE_EQ(GetMaterialEintragsManager().GetAt(before)->m_iso.m_lambda, 0.035);
  EXPECT_EQ(value(L"Daemmungen2018_Kaelte_0"), L"");
  EXPECT_EQ(value(L"Daemmungen2018_Heizung_0"), L"Warm:Warm neu:::::1:10:0.04:");
}

// A value of 1 MB, an empty choice list and a parse without the "NESY" manufacturer.
TEST_F(HzLegacyInsulation, LongAndBrokenValues) {
  initialise();
  IsoSelection choice;
  CString big(L'x', 1 << 20);
  EXPECT_FALSE(ParseOldDaemmung(choice, L"Stahl^Lang^" + big + L"^9^20^", L'^'));
  EXPECT_FALSE(ParseOldDaemmung(choice, big, L'^'));
  EXPECT_TRUE(ParseOldDaemmung(choice, L"Stahl^Neutral^" + big + L"^0^20^", L'^'));
  EXPECT_EQ(choice.m_produkt, L"");
  EXPECT_FALSE(ParseOldDaemmung(choice, L"", L'^'));
  IsoSelectionList list;
  list.push_back(std::make_unique<IsoSelection>());
  ClearDaemmungList(list);
  EXPECT_TRUE(list.empty());
}

}  // namespace

// The insulation list of the network kind: the uninsulated choice first, then the drawing's newer
// values of the kind up to the first gap, one per display name; older values are not part of it.
// Cooling reads its own word.
TEST_F(HzLegacyInsulation, InsulationListOfTheNetworkKind) {
  initialise();
  store(L"Daemmungen_Heizung_0", L"Stahl^Stahl alt^AxSch^2^20^");
  store(L"Daemmungen2018_Heizung_0", L"Warm:Warm neu:::::1:10:0.04:");
  store(L"Daemmungen2018_Heizung_1", L"Warm2:Warm neu:::::1:20:0.04:");
  store(L"Daemmungen2018_Heizung_2", L"Dick:Dick neu:::::1:30:0.035:");
  store(L"Daemmungen2018_Heizung_4", L"Hinter:Hinter neu:::::1:10:0.04:");
  store(L"Daemmungen2018_Kaelte_0", L"Kalt:Kalt neu:::::1:19:0.035:");
  IsoSelectionList list;
  list.push_back(std::make_unique<IsoSelection>());
  auto texts = [&] {
    std::vector<std::string> out;
    for (const auto& c : list) out.push_back((c->m_text1 + L"|" + c->m_text2).ToUtf8());
    return out;
  };
  EXPECT_EQ(BuildHzInsulationList(list), 3);
  EXPECT_EQ(texts(), (std::vector<std::string>{"*|ungedämmt", "Warm|Warm neu", "Dick|Dick neu"}));
  SetHzNetKind(1);
  EXPECT_EQ(BuildHzInsulationList(list), 2);
  SetHzNetKind(0);
  EXPECT_EQ(texts(), (std::vector<std::string>{"*|ungedämmt", "Kalt|Kalt neu"}));
}

// The container and the installation in the host: the additional material at the house
// connection over a save and reopen, the question about ambiguous starts, the module pool's
// split and lookups, the text layer group and the colours given back.
#include <gtest/gtest.h>

#include <afx/ui/driver.h>

#include "DrainHostFixture.h"
#include "drainnet/TypeCodes.h"
#include "netframework/model/vxNetBauteilPool.h"
#include "netframework/vxNetLayerGruppe.h"
#include "netmodel/vxNetContainer.h"

namespace {

using DrainContainerInHost = DrainHostFixture;

void AddArticle(AnlagenZubehoer& group, float quantity, const wchar_t* key, int flags) {
  group.articles.push_back(std::make_unique<AnlagenZubehoerArtikel>());
  group.articles.back()->quantity = quantity;
  group.articles.back()->articleKey = key;
  group.articles.back()->number = flags;
}

// The module's pool emptied again after the test.
struct PoolScope {
  ~PoolScope() { RenewModuleComponentPool(); }
};

}  // namespace

TEST_F(DrainContainerInHost, AdditionalMaterialKeptAtTheHouseConnection) {
  const CString houseId = addLine(0.0);
  auto house = Part(AW_HAUSANSCHLUSS, 1, houseId);
  house->setSubType(AW_HAUSANSCHLUSS_NORMAL);
  {
    vxNetAnlage installation;
    EXPECT_FALSE(installation.saveZusatzmaterial());  // no outlet
    installation.setZentralBauteil(house.get());
    AnlagenZubehoer& first = installation.getZusatzmaterial().findOrAdd(L"AWMAKER", L"Hersteller A");
    AddArticle(first, 2.5f, L"AW-100", 1);
    AddArticle(first, 12.0f, L"AW-200", 0);
    AddArticle(installation.getZusatzmaterial().findOrAdd(L"OTHER", L"Hersteller B"), 1.0f, L"X-1", 0);
    ASSERT_TRUE(installation.saveZusatzmaterial());
  }
  ASSERT_TRUE(saveAndReopen("material.dxf"));
  if (HaveEzdxf()) {
    // ezdxf finds the text below the house connection's extension dictionary.
    const std::string found = Output(
        "/usr/bin/python3 -c \"import sys, ezdxf\n"
        "d = ezdxf.readfile(sys.argv[1])\n"
        "e = d.entitydb[sys.argv[2]]\n"
        "texts = []\n"
        "def walk(dic, path):\n"
        "    for k, v in dic.items():\n"
        "        if v.dxftype() == 'DICTIONARY': walk(v, path + [k])\n"
        "        elif v.dxftype() == 'XRECORD':\n"
        "            texts.append((path + [k], ''.join(str(t.value) for t in v.tags if t.code in (1, 3))))\n"
        "if e.has_extension_dict: walk(e.get_extension_dict().dictionary, [])\n"
        "for path, text in texts:\n"
        "    if 'AW_ZUSATZMATERIAL' in path: print('HERST' in text, 'AWMAKER' in text, 'AW-200' in text)\n"
        "\" " +
        tempFile("material.dxf") + " " + std::string(CStringA(houseId).GetString()));
    EXPECT_EQ(found, "True True True\n");
  }

  vxNetAnlage read;
  read.setZentralBauteil(house.get());
  ASSERT_TRUE(read.loadZusatzmaterial());
  const AnlagenZubehoerListe& list = read.getZusatzmaterial();
  ASSERT_EQ(list.GetSize(), 2);
  EXPECT_EQ(list.GetAt(0)->catalogueKey, L"AWMAKER");
  EXPECT_EQ(list.GetAt(0)->displayName, L"Hersteller A");
  ASSERT_EQ(list.GetAt(0)->articles.size(), 2u);
  EXPECT_EQ(list.GetAt(0)->articles[0]->articleKey, L"AW-100");
  EXPECT_EQ(list.GetAt(0)->articles[0]->quantity, 2.5f);
  EXPECT_EQ(list.GetAt(0)->articles[0]->number, 1);
  EXPECT_EQ(list.GetAt(0)->articles[1]->quantity, 12.0f);
  EXPECT_EQ(list.GetAt(1)->catalogueKey, L"OTHER");
  ASSERT_EQ(list.GetAt(1)->articles.size(), 1u);
  EXPECT_EQ(list.GetAt(1)->articles[0]->articleKey, L"X-1");

  // Texts that are no node text, or of 1 MB, leave the list empty.
  CString big;
  big.Preallocate(1 << 20);
  for (int i = 0; i < (1 << 20); ++i) big.AppendChar(L'(');
  for (const CString& bad : {CString(L"kein Knoten"), CString(L"(ANLAGENZUBEHOER (HERST"), big}) {
    ASSERT_TRUE(cad->storeObjectStringVariable(CADWrapper::MODULE_ABWASSER, kZusatzmaterialVariable, bad, 4, houseId));
    EXPECT_FALSE(read.loadZusatzmaterial());
    EXPECT_EQ(read.getZusatzmaterial().GetSize(), 0);
  }
  vxNetAnlage elsewhere;
  auto other = Part(AW_HAUSANSCHLUSS, 1, addLine(5.0));
  elsewhere.setZentralBauteil(other.get());
  EXPECT_FALSE(elsewhere.loadZusatzmaterial());  // no variable there
}

// Ambiguous starts: a symbol and an error each; asked, "Nein" goes on and "Ja" cancels.
TEST_F(DrainContainerInHost, AmbiguousStartsAskTheUser) {
  auto a = Part(AW_HAUSANSCHLUSS, 1, addLine(0.0));
  auto b = Part(AW_HAUSANSCHLUSS, 1, addLine(3.0));
  vxNetBauteilArray starts;
  starts.Add(a.get());
  starts.Add(b.get());
  vxNetContainer net;
  CScriptedDriver driver;
  CUserInteractionDriverScope scope(driver);
  driver.Answer(IDNO);
  EXPECT_TRUE(net.reportMehrdeutigeAnfaenge(starts, true));
  driver.Answer(IDYES);
  EXPECT_FALSE(net.reportMehrdeutigeAnfaenge(starts, true));
  ASSERT_EQ(driver.Messages().size(), 2u);
  EXPECT_EQ(driver.Messages()[0].text,
            L"Anfangsbauteil ist kein eindeutiger Anfang in diesem Netz.\n\nSoll die Erfassung abgebrochen werden?");
  EXPECT_NE(driver.Messages()[0].nType & MB_YESNO, 0u);
  EXPECT_EQ(net.getReports()->GetSize(), 4);
}

// The pool splits into vent components (medium bit 4, air admittance valves) and the others;
// lookups by identifier find the component and its own section.
TEST_F(DrainContainerInHost, PoolSplitAndLookups) {
  PoolScope restore;
  RenewModuleComponentPool();
  vxNetBauteilPool* pool = ModuleComponentPool();
  ASSERT_NE(pool, nullptr);
  auto pipe = Part(AW_ROHR, 2, L"A1");
  auto vent = Part(AW_ROHR, 2, L"A2");
  auto valve = Part(AW_BELUEFTUNGSVENTIL, 1, L"A3");
  vent->setMedium(AW_MED_LUEFTUNG);
  vxNetTeilstrecke section;
  pipe->setTeilstrecke(&section);
  vxNetBauteil* p = pipe.release();
  ASSERT_TRUE(pool->addBauteil(p));
  ASSERT_TRUE(pool->addBauteil(vent.release()));
  ASSERT_TRUE(pool->addBauteil(valve.release()));
  vxNetBauteilArray others, vents;
  EXPECT_TRUE(SplitLueftungsBauteile(others, vents));
  ASSERT_EQ(others.GetSize(), 1);
  EXPECT_EQ(others[0]->getId(), L"A1");
  ASSERT_EQ(vents.GetSize(), 2);
  EXPECT_EQ(vents[1]->getTypeCode(), AW_BELUEFTUNGSVENTIL);

  vxNetBauteil* found = nullptr;
  EXPECT_TRUE(LookupBauteil(L"A1", found));
  EXPECT_EQ(found, p);
  EXPECT_FALSE(LookupBauteil(L"B9", found));
  vxNetTeilstrecke* own = nullptr;
  EXPECT_TRUE(LookupTeilstreckeOfBauteil(L"A1", own));
  EXPECT_EQ(own, &section);
  EXPECT_FALSE(LookupTeilstreckeOfBauteil(L"A2", own));  // no section of its own
  p->setTeilstrecke(nullptr);
}

// The container's text layer group is kept in "LAYER_AW_TEXT"; the saved colours of the
// installations' components are given back.
TEST_F(DrainContainerInHost, TextLayersAndColours) {
  vxNetContainer net;
  vxNetLayerGruppe* texts = net.findLayerGruppe(L"Texte");
  ASSERT_NE(texts, nullptr);
  EXPECT_EQ(texts->getKey(), L"LAYER_AW_TEXT");
  EXPECT_EQ(net.findLayerGruppe(L"texte"), nullptr);  // names match exactly
  net.updateTextLayers();
  EXPECT_EQ(net.findLayerGruppe(L"Texte"), texts);

  EXPECT_FALSE(net.restoreColors());  // no installation
  auto pipe = Part(AW_ROHR, 2, addLine(0.0));
  int before = -1;
  ASSERT_TRUE(pipe->getColor(before));
  pipe->setColor(1);
  int shown = -1;
  ASSERT_TRUE(pipe->getColor(shown));
  EXPECT_EQ(shown, 1);
  vxNetTeilstrecke* s = net.createTeilstrecke();
  s->addBauteil(pipe.get());
  vxNetFliessweg* path = net.createFliessweg();
  path->addTeilstrecke(s);
  net.createAnlage()->addFliessweg(path);
  EXPECT_TRUE(net.restoreColors());
  ASSERT_TRUE(pipe->getColor(shown));
  EXPECT_EQ(shown, before);
  EXPECT_EQ(pipe->getSavedColor(), -1);
}

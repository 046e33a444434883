// The room book dialog, scripted in the real host: rows inserted and deleted
// keep the sections' indices on their entries (renumbered with a captured
// network, appended without one), names with ':' are refused, entries in use
// stay, OK writes the lists into the drawing.
#include <gtest/gtest.h>

#include <cwchar>

#include "../PotableHostFixture.h"
#include "dialogs/UmgebungDialog.h"
#include "corebase/Units.h"
#include "netcommon/UnitSettings.h"
#include "netframework/MaterialEintrag.h"
#include "netframework/NetModule.h"
#include "netmodel/TwBauteile.h"
#include "netmodel/TwRohr.h"
#include "netmodel/vxNetBauteil.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetIterator.h"
#include "netmodel/vxNetTeilstrecke.h"
#include "potablenet/NetCapture.h"
#include "potablenet/PotableModule.h"
#include "potablenet/UmgebungOrte.h"
#include "ForwardingCadWrapper.h"

namespace {

using D = CUmgebungDialog;

// The real host, answering another host kind and keeping the texts it was asked to place.
class UmPlacingHost : public ForwardingCadWrapper {
 public:
  UmPlacingHost(CADWrapper* inner, int kind) : ForwardingCadWrapper(inner), m_kind(kind) {}
  int getHostType() override { return m_kind; }
  void placeTextOnLayer(const CString& text, const CString& layer) override { placed.push_back(text + L"@" + layer); }
  std::vector<CString> placed;

 private:
  int m_kind;
};

class UmgebungDialogTest : public FreshRootFixture {
 protected:
  void SetUp() override {
    FreshRootFixture::SetUp();
    if (HasFatalFailure()) return;
    ClearUmgebungOrte();
    for (const wchar_t* name : {L"EG", L"OG", L"DG"}) AddUmgebungOrtName(storeys(), name);
  }
  void TearDown() override {
    ClearUmgebungOrte();
    FreshRootFixture::TearDown();
  }
  static UmgebungOrtListe& storeys() { return *GetUmgebungOrtListe(kOrtGeschosse); }
  std::vector<CString> names() const {
    std::vector<CString> out;
    for (const auto& e : storeys()) out.push_back(e->name);
    return out;
  }
  bool captureInBatch() {
    CBatchDriver batch;
    CUserInteractionDriverScope scope(batch);
    return CaptureNetwork();
  }
  // The first three sections of the network, with the storeys 1, 2, 3.
  std::vector<vxNetTeilstrecke*> placeSections() {
    std::vector<vxNetTeilstrecke*> sections;
    vxNetTeilstreckenIterator it(GetNetContainer());
    for (vxNetTeilstrecke* s = it.first(); s && sections.size() < 3; s = it.next()) sections.push_back(s);
    for (size_t i = 0; i < sections.size(); ++i)
      sections[i]->getSectionValues().storeyIndex = static_cast<int32_t>(i + 1);
    return sections;
  }
};

TEST_F(UmgebungDialogTest, InsertAndDeleteRenumberTheSections) {
  ASSERT_TRUE(captureInBatch());
  std::vector<vxNetTeilstrecke*> s = placeSections();
  ASSERT_EQ(s.size(), 3u);
  driver.ExpectDialog(D::IDD)
      .Choose(D::IDC_TABS, 1)
      .Click(D::IDC_GRID, 1, 0)
      .KeyTo(D::IDC_GRID, VK_F5)  // a new entry before OG
      .Do([&](CWnd&) {
        EXPECT_EQ(names(), (std::vector<CString>{L"EG", L"unbenannt", L"OG", L"DG"}));
        EXPECT_EQ(s[0]->getSectionValues().storeyIndex, 1);
        EXPECT_EQ(s[1]->getSectionValues().storeyIndex, 3);  // still OG
        EXPECT_EQ(s[2]->getSectionValues().storeyIndex, 4);  // still DG
      })
      .Click(D::IDC_GRID, 2, 0)
      .KeyTo(D::IDC_GRID, VK_F6)  // OG is in use
      .Answer(IDOK, L"da er verwendet wird")
      .Click(D::IDC_GRID, 1, 0)
      .KeyTo(D::IDC_GRID, VK_F6)  // the new one is not
      .Do([&](CWnd&) {
        EXPECT_EQ(names(), (std::vector<CString>{L"EG", L"OG", L"DG"}));
        EXPECT_EQ(s[1]->getSectionValues().storeyIndex, 2);
        EXPECT_EQ(s[2]->getSectionValues().storeyIndex, 3);
      })
      .EditCell(D::IDC_GRID, 0, 0, L"A:B")
      .Answer(IDOK, L"Doppelpunkt")
      .Do([&](CWnd&) { EXPECT_EQ(storeys()[0]->name, CString(L"EG")); })
      .EditCell(D::IDC_GRID, 0, 0, L"Erdgeschoss")
      .Press(IDOK);
  EXPECT_EQ(start(L"1988UMGEBUNG"), 1);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
  EXPECT_EQ(textVar(L"GESCHOSSE_DIN1988_0"), CString(L"Erdgeschoss::-1"));
  EXPECT_EQ(textVar(L"GESCHOSSE_DIN1988_2"), CString(L"DG::-1"));
}

// Without a captured network a row is appended wherever it is asked for, and
// only a trailing unnamed one can be deleted; Escape writes nothing.
TEST_F(UmgebungDialogTest, WithoutNetworkRowsAreAppended) {
  driver.ExpectDialog(D::IDD)
      .Choose(D::IDC_TABS, 1)
      .Click(D::IDC_GRID, 0, 0)
      .KeyTo(D::IDC_GRID, VK_F5)
      .Do([&](CWnd&) {
        EXPECT_EQ(names(), (std::vector<CString>{L"EG", L"OG", L"DG", L"unbenannt"}));
      })
      .Click(D::IDC_GRID, 1, 0)
      .KeyTo(D::IDC_GRID, VK_F6)
      .Answer(IDOK, L"Einträge können erst gelöscht werden")
      .Click(D::IDC_GRID, 3, 0)
      .KeyTo(D::IDC_GRID, VK_F6)
      .Do([&](CWnd&) {
        EXPECT_EQ(names(), (std::vector<CString>{L"EG", L"OG", L"DG"}));
      })
      .Press(IDCANCEL);
  EXPECT_EQ(start(L"1988UMGEBUNG"), 1);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
  EXPECT_EQ(textVar(L"GESCHOSSE_DIN1988_0"), CString(L"<missing>"));
}

// "Zuweisen <": the sections of the selected components take the entry of the current row.
TEST_F(UmgebungDialogTest, AssignGivesTheSectionsTheEntry) {
  ASSERT_TRUE(captureInBatch());
  vxNetTeilstreckenIterator it(GetNetContainer());
  vxNetTeilstrecke* section = it.first();
  ASSERT_NE(section, nullptr);
  ASSERT_GT(section->getBauteilCount(), 0);
  const CString handle = section->getBauteilAt(0)->getId();
  section->getSectionValues().storeyIndex = 0;
  driver.ExpectDialog(D::IDD)
      .Choose(D::IDC_TABS, 1)
      .Click(D::IDC_GRID, 2, 0)
      .Press(D::IDC_ASSIGN)
      .ChooseMenuItem(L"Alle")
      .PickObjects({handle})
      .In(D::IDD)
      .Do([section](CWnd&) { EXPECT_EQ(section->getSectionValues().storeyIndex, 3); })
      .Press(IDOK);
  EXPECT_EQ(start(L"1988UMGEBUNG"), 1);
  driver.In(0);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
  CString room, storey, strand;
  GetUmgebungNames(0, section->getSectionValues().storeyIndex, 0, room, storey, strand);
  EXPECT_EQ(storey, CString(L"DG"));
}

// "Zuweisung löschen <" by its menu: places, material entries or both of the selected component's
// section cleared after "Yes"; "No" changes nothing; a change lowers the network state to 1.
TEST_F(UmgebungDialogTest, DeleteAssignmentsByMenu) {
  ASSERT_TRUE(captureInBatch());
  vxNetTeilstrecke* section = nullptr;
  TwRohr* pipe = nullptr;
  vxNetTeilstreckenIterator it(GetNetContainer());
  for (vxNetTeilstrecke* s = it.first(); s && !pipe; s = it.next())
    for (INT_PTR k = 0; k < s->getBauteilCount() && !pipe; ++k)
      if ((pipe = dynamic_cast<TwRohr*>(s->getBauteilAt(k)))) section = s;
  ASSERT_NE(pipe, nullptr);
  struct Case {
    const wchar_t* item;
    int answer;
    bool placesCleared, materialCleared;
  };
  for (const Case& c :
       {Case{L"Ortzuweisungen löschen", IDYES, true, false}, Case{L"Materialzuweisungen löschen", IDYES, false, true},
        Case{L"Beides löschen", IDNO, false, false}, Case{L"Beides löschen", IDYES, true, true}}) {
    SCOPED_TRACE(CString(c.item).ToUtf8());
    SectionValues& v = section->getSectionValues();
    v.pipeRunIndex = 1;
    v.storeyIndex = 2;
    v.roomIndex = 1;
    pipe->setMaterialEintragId(5);
    settings().networkState = 4;
    driver.ExpectDialog(D::IDD)
        .Press(D::IDC_DELETE_ASSIGNMENTS)
        .ChooseMenuItem(c.item)
        .PickObjects({pipe->getId()})
        .Answer(c.answer, L"Sollen die Zuordnungen wirklich gelöscht werden?")
        .In(D::IDD)
        .Press(IDOK);
    EXPECT_EQ(start(L"1988UMGEBUNG"), 1);
    driver.In(0);
    EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
    EXPECT_EQ(v.storeyIndex, c.placesCleared ? -1 : 2);
    EXPECT_EQ(v.pipeRunIndex, c.placesCleared ? -1 : 1);
    EXPECT_EQ(v.roomIndex, c.placesCleared ? -1 : 1);
    EXPECT_EQ(pipe->getMaterialEintragId(), c.materialCleared ? -1 : 5);
    EXPECT_EQ(settings().networkState, c.answer == IDYES ? 1 : 4);
  }
}

// The section info's temperature line: both, one or none of the two temperatures.
TEST_F(UmgebungDialogTest, SectionInfoTemperatureLine) {
  struct Case {
    double cold, hot;
    const wchar_t* begins;
    bool both;
  };
  for (const Case& c : {Case{18.0, 0.0, L"PWC: 18", false}, Case{0.0, 55.0, L"PWH: 55", false},
                        Case{18.0, 55.0, L"PWC: 18", true}, Case{0.0, 0.0, L"", false}}) {
    CTsInfoDlg info;
    info.coldCelsius = c.cold;
    info.hotCelsius = c.hot;
    const CString line = info.temperatureLine();
    EXPECT_EQ(line.Left(static_cast<int>(std::wcslen(c.begins))), CString(c.begins)) << line.ToUtf8();
    EXPECT_EQ(line.Find(L" / PWH: 55") > 0, c.both) << line.ToUtf8();
    if (!*c.begins) {
      EXPECT_TRUE(line.IsEmpty());
    }
  }
}

// "Text-Info <": a picked pipe's section shows its storey, its pipe's ambient temperature and its
// pipe; the pick repeats until cancelled.
TEST_F(UmgebungDialogTest, SectionInfoOfAPickedPipe) {
  ASSERT_TRUE(captureInBatch());
  TwRohr* pipe = nullptr;
  vxNetTeilstrecke* section = nullptr;
  vxNetTeilstreckenIterator it(GetNetContainer());
  for (vxNetTeilstrecke* s = it.first(); s && !pipe; s = it.next())
    for (INT_PTR k = 0; k < s->getBauteilCount() && !pipe; ++k)
      if (auto* p = dynamic_cast<TwRohr*>(s->getBauteilAt(k)); p && p->getMedium() == MEDIUM_KALT) {
        pipe = p;
        section = s;
      }
  ASSERT_NE(pipe, nullptr);
  section->getSectionValues().storeyIndex = 2;
  pipe->setUmgebungstemperatur(18.0f);
  const int delta = settings().circulationDeltaMode;
  settings().circulationDeltaMode = 0;
  driver.ExpectDialog(D::IDD)
      .Press(D::IDC_TEXT_INFO)
      .PickObject(pipe->getId())
      .ExpectDialog(CTsInfoDlg::IDD)
      .Do([&](CWnd& w) {
        CString text;
        w.GetDlgItemText(CTsInfoDlg::IDC_STOREY, text);
        EXPECT_EQ(text, L"OG");
        w.GetDlgItemText(CTsInfoDlg::IDC_TEMPERATURES, text);
        EXPECT_EQ(text.Left(7), L"PWC: 18") << text.ToUtf8();
        EXPECT_EQ(text.Find(L"PWH"), -1);
        w.GetDlgItemText(CTsInfoDlg::IDC_PIPE, text);
        EXPECT_EQ(text, pipe->getDisplayName());
      })
      .Press(IDOK)
      .CancelPick()
      .In(D::IDD)
      .Press(IDOK);
  EXPECT_EQ(start(L"1988UMGEBUNG"), 1);
  driver.In(0);
  settings().circulationDeltaMode = delta;
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
}

// "Zuweisen <" waits for a selected row. A room-book entry with a pipe-material entry, assigned with
// the pipe kind "PWC": the cold
// section's pipes take the entry, a hot section picked with it keeps its place and its pipes. A
// closed menu assigns nothing.
TEST_F(UmgebungDialogTest, AssignGivesThePipesTheMaterialEntryByKind) {
  ASSERT_TRUE(captureInBatch());
  MaterialEintragsManager& materials = GetMaterialEintragsManager();
  LeitungsMaterialEintrag* material = materials.addNewEintrag();
  ASSERT_NE(material, nullptr);
  material->m_name = L"Kupfer Keller";
  storeys()[0]->materialEintrag = material->m_id;
  vxNetTeilstrecke* cold = nullptr;
  vxNetTeilstrecke* hot = nullptr;
  vxNetTeilstreckenIterator it(GetNetContainer());
  for (vxNetTeilstrecke* s = it.first(); s; s = it.next()) {
    if (!s->findBauteilByType(BT_ROHR)) continue;
    if (s->isMedium(MEDIUM_KALT) && !cold) cold = s;
    if (s->isMedium(MEDIUM_WARM) && !hot) hot = s;
  }
  ASSERT_NE(cold, nullptr);
  ASSERT_NE(hot, nullptr);
  cold->getSectionValues().storeyIndex = hot->getSectionValues().storeyIndex = 0;
  auto* coldPipe = dynamic_cast<TwRohr*>(cold->findBauteilByType(BT_ROHR));
  auto* hotPipe = dynamic_cast<TwRohr*>(hot->findBauteilByType(BT_ROHR));
  ASSERT_NE(coldPipe, nullptr);
  const int32_t hotBefore = hotPipe->getMaterialEintragId();
  driver.ExpectDialog(D::IDD)
      .Choose(D::IDC_TABS, 1)
      .Do([](CWnd& w) { EXPECT_FALSE(w.GetDlgItem(D::IDC_ASSIGN)->IsWindowEnabled()); })  // no row yet
      .Click(D::IDC_GRID, 0, 0)
      .Do([](CWnd& w) { EXPECT_TRUE(w.GetDlgItem(D::IDC_ASSIGN)->IsWindowEnabled()); })
      .Press(D::IDC_ASSIGN)
      .DismissMenu()
      .In(D::IDD)
      .Do([&](CWnd&) { EXPECT_EQ(cold->getSectionValues().storeyIndex, 0); })
      .Press(D::IDC_ASSIGN)
      .ChooseMenuItem(L"PWC")
      .PickObjects({coldPipe->getId(), hotPipe->getId()})
      .In(D::IDD)
      .Press(IDOK);
  EXPECT_EQ(start(L"1988UMGEBUNG"), 1);
  driver.In(0);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
  EXPECT_EQ(cold->getSectionValues().storeyIndex, 1);
  EXPECT_EQ(hot->getSectionValues().storeyIndex, 0);
  EXPECT_EQ(coldPipe->getMaterialEintragId(), material->m_id);
  EXPECT_EQ(hotPipe->getMaterialEintragId(), hotBefore);
  materials.deleteAll();
}

// The two global ambient temperatures: shown from the settings, typed values stored in the
// settings and the drawing by "Beenden"; the insulation text without a standard insulation.
TEST_F(UmgebungDialogTest, GlobalAmbientTemperatures) {
  const double hot = settings().ambientCirculation, cold = settings().ambientWarm;
  const CString iso = settings().getDefaultIsoText();
  settings().setDefaultIsoText(CString());
  driver.ExpectDialog(D::IDD)
      .Do([&](CWnd& w) {
        CString text;
        w.GetDlgItemText(D::IDC_HOT_AMBIENT, text);
        EXPECT_EQ(text, vxUnits::base2TargetString(hot, usTemperatur_DegC()));
        w.GetDlgItemText(D::IDC_HOT_LABEL, text);
        EXPECT_EQ(text, L"Warmwasser (°C):");
        w.GetDlgItemText(D::IDC_INSULATION_TEXT, text);
        EXPECT_EQ(text, L"undefiniert");
      })
      .SetText(D::IDC_HOT_AMBIENT, L"12.5")
      .SetText(D::IDC_COLD_AMBIENT, L"701")
      .Press(IDOK)
      .Answer(IDOK)  // above 700 °C
      .In(D::IDD)
      .SetText(D::IDC_COLD_AMBIENT, L"22")
      .Press(IDOK);
  EXPECT_EQ(start(L"1988UMGEBUNG"), 1);
  driver.In(0);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
  EXPECT_DOUBLE_EQ(settings().ambientCirculation, 12.5);
  EXPECT_DOUBLE_EQ(settings().ambientWarm, 22.0);
  settings().ambientCirculation = settings().ambientWarm = 0.0;
  ASSERT_TRUE(settings().loadFromDrawing());
  EXPECT_DOUBLE_EQ(settings().ambientCirculation, 12.5);
  EXPECT_DOUBLE_EQ(settings().ambientWarm, 22.0);
  settings().ambientCirculation = hot;
  settings().ambientWarm = cold;
  settings().setDefaultIsoText(iso);
  settings().saveToDrawing();
}

// "Beschriften <": disabled until a row is selected, then the row's name goes to the host with the
// module's text layer; an empty name asks for a text and places nothing. The Revit host hides it.
TEST_F(UmgebungDialogTest, PlaceNameAsText) {
  CADWrapper* real = CadInterface::Get();
  ASSERT_EQ(real->storeStringVariable(CADWrapper::MODULE_TRINKWASSER, L"LAYER_TW_TEXT", L"TW_Texte", 2), 1);
  AddUmgebungOrtName(storeys(), L"");
  struct Case {
    int hostKind;
    bool visible;
  };
  for (const Case c : {Case{0, true}, Case{2, false}}) {
    SCOPED_TRACE(c.hostKind);
    UmPlacingHost host(real, c.hostKind);
    CadInterface::Set(&host);
    GetNetModuleState().revitCache = -1;
    const auto shown = [&](CWnd& w, bool enabled) {
      EXPECT_EQ(w.GetDlgItem(D::IDC_PLACE_TEXT)->IsWindowVisible() != FALSE, c.visible);
      if (c.visible) {
        EXPECT_EQ(w.GetDlgItem(D::IDC_PLACE_TEXT)->IsWindowEnabled() != FALSE, enabled);
      }
    };
    auto& script = driver.ExpectDialog(D::IDD).Do([&](CWnd& w) { shown(w, false); }).Choose(D::IDC_TABS, 1);
    if (c.visible) {
      script.Do([&](CWnd& w) { shown(w, false); })
          .Click(D::IDC_GRID, 1, 0)
          .Do([&](CWnd& w) { shown(w, true); })
          .Press(D::IDC_PLACE_TEXT)
          .Click(D::IDC_GRID, 3, 0)
          .Press(D::IDC_PLACE_TEXT)
          .Answer(IDOK, L"Wählen Sie zuerst einen Text aus der Liste.")
          .In(D::IDD)
          .Choose(D::IDC_TABS, 0)
          .Do([&](CWnd& w) { shown(w, false); });
    } else {
      script.Do([&](CWnd& w) { shown(w, false); }).Click(D::IDC_GRID, 1, 0).Do([&](CWnd& w) { shown(w, true); });
    }
    script.Press(IDCANCEL);
    EXPECT_EQ(start(L"1988UMGEBUNG"), 1);
    driver.In(0);
    CadInterface::Set(real);
    GetNetModuleState().revitCache = -1;
    EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
    EXPECT_EQ(host.placed, c.visible ? std::vector<CString>{L"OG@TW_Texte"} : std::vector<CString>{});
  }
}

}  // namespace

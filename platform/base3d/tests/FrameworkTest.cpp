// Layer framework: records, layer names, storeys, and what survives DXF.
#include <gtest/gtest.h>

#include <string>

#include "base3d/framework/FrameworkHelpers.h"
#include "base3d/framework/base3dLayers.h"
#include "base3d/framework/vxFrameworkManager.h"
#include "base3d/framework/vxLayerPartManagers.h"
#include "cadcommon/VexaroVars.h"

namespace {

// Exercises the layer framework on an in-memory drawing: default records, layer names built and
// split, layer patterns, storey levels and the DXF round trip. The fixture makes its own database
// the working one, and the manager and helper calls that pass no database are expected to act on
// it. GoogleTest builds a new fixture for each test, so records added in one are not there in the
// next. Whatever a test opens it must close again, because the teardown counts open objects.
class Framework : public ::testing::Test {
 protected:
  void SetUp() override {
    // The earlier working database is remembered because db is destroyed with the fixture, and the
    // host services must not go on pointing at it.
    m_previous = acdbHostApplicationServices()->workingDatabase();
    acdbHostApplicationServices()->setWorkingDatabase(&db);
  }
  void TearDown() override {
    // A record left open is reported in the test that left it so. This is EXPECT rather than
    // ASSERT, so a failure still lets the next line restore the working database.
    EXPECT_EQ(db.numOpenObjects(), 0);
    acdbHostApplicationServices()->setWorkingDatabase(m_previous);
  }

  static void setTextVariable(AcDbDatabase& d, const wchar_t* name, const wchar_t* value) {
    // A return of 0 counts as failure. ASSERT leaves only this helper, not the calling test, which
    // runs on with the failure recorded.
    ASSERT_NE(VEXAROVARS(&d).make_set(name, value, VST_DRAWING), 0);
  }
  static void setRealVariable(AcDbDatabase& d, const wchar_t* name, double value) {
    ASSERT_NE(VEXAROVARS(&d).make_set(name, value, VST_DRAWING), 0);
  }

  static void addLayer(AcDbDatabase& d, const wchar_t* name, bool off = false) {
    AcDbLayerTable* t = nullptr;
    ASSERT_EQ(d.getLayerTable(t, AcDb::kForWrite), Acad::eOk);
    auto* r = new AcDbLayerTableRecord;
    r->setName(name);
    r->setIsOff(off);
    ASSERT_EQ(t->add(r), Acad::eOk);
    // Adding the record leaves it open, so both it and the table are closed here; otherwise
    // TearDown would count them.
    r->close();
    t->close();
  }

  // A storey: name, layer key, height, floor build-up, suspended ceiling, slab.
  static AcDbObjectId addStorey(const wchar_t* key, const wchar_t* name, const wchar_t* layerKey, int h, int b, int a,
                                int d, int position = -1) {
    auto* rec = new vxGeschossRecord;
    // The trailing 1 is the record's flag, which the DXF test reads back through getFlag().
    rec->set(name, layerKey, h, b, a, d, 1);
    AcDbObjectId id;
    // Position -1 puts the storey at the end, 0 puts it in front of the others. The record is
    // neither closed nor deleted here: appendRec has to take it over and leave it closed, or the
    // open-object count in TearDown fails.
    EXPECT_EQ(vxGeschossManager::instance()->appendRec(key, rec, position, nullptr, &id), Acad::eOk);
    return id;
  }

  AcDbDatabase db;

 private:
  AcDbDatabase* m_previous = nullptr;
};

// Goes from dictionary key to record id to layer key. An unknown key passes a null id on to the
// second call and ends as empty text, the same result as a record whose layer key is empty.
CString recordKeyOf(vxBaseLayerPartManager* mgr, const wchar_t* key, AcDbDatabase* d = nullptr) {
  return mgr->getLayerkuerzel(mgr->getAtDictkuerzel(key, d));
}

// Nothing is set up here, so the manager calls themselves must bring the default trades,
// components and media into the drawing.
TEST_F(Framework, DrawingWithoutFrameworkGetsTheDefaults) {
  struct Case {
    vxBaseLayerPartManager* mgr;
    const wchar_t* key;
    const wchar_t* layerKey;
  } cases[] = {
      {vxGewerkeManager::instance(), L"H", L"H"},
      {vxGewerkeManager::instance(), L"K", L"K"},
      {vxGewerkeManager::instance(), L"S", L"S"},
      {vxGewerkeManager::instance(), L"G", L"G"},
      {vxGewerkeManager::instance(), L"L", L"L"},
      {vxGewerkeManager::instance(), L"B", L"B"},
      {vxKomponentenManager::instance(), L"ROHRE", L"ROHRE"},
      {vxKomponentenManager::instance(), L"TEXTE", L"TEXTE"},
      {vxKomponentenManager::instance(), L"ZEICHNEN", L"ZEICHNEN"},
      {vxKomponentenManager::instance(), L"@FORMAT", L"@FORMAT"},
      {vxKomponentenManager::instance(), L"SYHSG", L"SYHSG"},
      {vxMedienManager::instance(), L"$OHNE$", L""},
      {vxMedienManager::instance(), L"TWK", L"TWK"},
      {vxMedienManager::instance(), L"TWW", L"TWW"},
      {vxMedienManager::instance(), L"TWZ", L"TWZ"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    // The id is checked separately because $OHNE$ has an empty layer key: comparing texts alone
    // could not tell that record from a missing one.
    EXPECT_FALSE(c.mgr->getAtDictkuerzel(c.key).isNull());
    EXPECT_EQ(recordKeyOf(c.mgr, c.key), CString(c.layerKey));
  }
  EXPECT_EQ(vxMedienManager::instance()->getBezeichnung(vxMedienManager::instance()->getAtDictkuerzel(L"TWK")),
            CString(L"Trinkwasser kalt (PWC)"));
  EXPECT_EQ(vxMedienManager::instance()->getBezeichnung(vxMedienManager::instance()->getAtLayerkuerzel(L"")),
            CString(L"<ohne>"));
  // Missing keys: null id, empty texts.
  EXPECT_TRUE(vxGewerkeManager::instance()->getAtDictkuerzel(L"X").isNull());
  EXPECT_EQ(recordKeyOf(vxGewerkeManager::instance(), L"X"), CString());
  // Storeys have no defaults, so there is neither a count nor an active one until a drawing adds
  // its own.
  EXPECT_EQ(vxGeschossManager::instance()->getCount(), 0);
  EXPECT_TRUE(vxGeschossManager::instance()->getActSelection().isNull());
}

// Trade S is already among the defaults, so both calls must return the id of that record, and the
// second must not replace its layer key S by X.
TEST_F(Framework, AppendLeavesExistingRecordsAlone) {
  AcDbObjectId s = FrameworkHelpers::appendGewerk(L"Sanit\u00e4r", L"S", L"S", L"Planung Sanitaer 3D");
  AcDbObjectId again = FrameworkHelpers::appendGewerk(L"Anders", L"S", L"X", L"Anders");
  EXPECT_EQ(s, again);
  EXPECT_EQ(vxGewerkeManager::instance()->getLayerkuerzel(s), CString(L"S"));
  AcDbObjectId vw = FrameworkHelpers::appendKomponente(L"Vorw\u00e4nde", L"VW\u00c4NDE", L"VW\u00c4NDE", 120, 25);
  vxKomponenteRecord* rec = nullptr;
  ASSERT_EQ(acdbOpenObject(rec, vw, AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(rec->getColorIndex(), 120);
  EXPECT_EQ(rec->getLineWeight(), 25);
  EXPECT_EQ(rec->getDictkuerzel(), CString(L"VW\u00c4NDE"));
  rec->close();
  // A record of another kind is refused (and not leaked).
  EXPECT_EQ(vxGewerkeManager::instance()->add(L"Z", new vxMediumRecord), Acad::eInvalidInput);
  // After the refusal the key must still be free, with no half-made entry left in the dictionary.
  EXPECT_TRUE(vxGewerkeManager::instance()->getAtDictkuerzel(L"Z").isNull());
}

// A name has six parts in fixed order: storey, installation, trade, plan type, component, medium.
// EG_.._S_01_BEFEST_ gives EG, "..", S, 01, BEFEST and an empty medium. The records are added
// first because the split consults them when a key itself contains the separator.
TEST_F(Framework, LayerNamesSplitIntoTheirParts) {
  FrameworkHelpers::appendPlanart(L"Installationswand 1", L"01", L"01", 50, 25, 18, 18);
  FrameworkHelpers::appendKomponente(L"Befestigungen", L"BEFEST", L"BEFEST", 7, 25);
  FrameworkHelpers::appendKomponente(L"Texte TW", L"TEXTE_TW", L"TEXTE_TW", 7, 25);
  auto* anlage = new vxAnlageRecord;
  anlage->setBezeichnung(L"Keine Anlage");
  anlage->setLayerkuerzel(L"..");
  anlage->setFlag(1);
  ASSERT_EQ(vxAnlagenManager::instance()->add(L"..", anlage), Acad::eOk);
  addStorey(L"00", L"Erdgeschoss", L"EG", 3000, 0, 0, 200);

  // EG__S__TEXTE_TW_ falls into seven pieces for six parts, so one underscore must belong to a
  // key; the record TEXTE_TW decides which. EG__S__TEXTE_TWK has exactly six pieces and splits
  // plainly. OG fits although no such storey was added, so a part need not name a record.
  struct Case {
    const wchar_t* name;
    bool fits;
    const wchar_t* parts[6];
  } cases[] = {
      {L"EG__S__ROHRE_TWK", true, {L"EG", L"", L"S", L"", L"ROHRE", L"TWK"}},
      {L"OG__S__SYMBOLE_TWK", true, {L"OG", L"", L"S", L"", L"SYMBOLE", L"TWK"}},
      {L"EG_.._S_01_BEFEST_", true, {L"EG", L"..", L"S", L"01", L"BEFEST", L""}},
      // A component key with the separator in it: the split that names records.
      {L"EG__S__TEXTE_TW_", true, {L"EG", L"", L"S", L"", L"TEXTE_TW", L""}},
      {L"EG__S__TEXTE_TWK", true, {L"EG", L"", L"S", L"", L"TEXTE", L"TWK"}},
      {L"____@FORMAT_", true, {L"", L"", L"", L"", L"@FORMAT", L""}},
      {L"eg__s__rohre_twk", true, {L"eg", L"", L"s", L"", L"rohre", L"twk"}},
      {L"0", false, {L"", L"", L"", L"", L"", L""}},
      {L"Report", false, {L"", L"", L"", L"", L"", L""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CString parts[6];
    // A name that does not fit must also leave all six parts empty, which the loop below checks
    // for "0" and "Report".
    EXPECT_EQ(vxFrameworkManager::deComposeLayername(c.name, parts), c.fits);
    for (int p = 0; p < 6; ++p) EXPECT_EQ(parts[p], CString(c.parts[p])) << p;
    if (c.fits) {
      // Putting the parts together again must give the same name, including the lower case of
      // eg__s__rohre_twk. The last argument false asks for a name rather than a pattern.
      EXPECT_EQ(vxFrameworkManager::composeLayername(parts[0], parts[1], parts[2], parts[3], parts[4], parts[5], false),
                CString(c.name));
    }
  }
  // Parts back to records.
  EXPECT_EQ(FrameworkHelpers::DecomposeLayerPartDKey(L"EG_.._S_01_BEFEST_", 3), CString(L"01"));
  // The result is the dictionary key, not the text in the layer name: EG leads to storey 00, and
  // the empty medium leads to $OHNE$, the record whose layer key is empty.
  EXPECT_EQ(FrameworkHelpers::DecomposeLayerPartDKey(L"EG_.._S_01_BEFEST_", 0), CString(L"00"));
  EXPECT_EQ(FrameworkHelpers::DecomposeLayerPartDKey(L"EG_.._S_01_BEFEST_", 1), CString(L".."));
  EXPECT_EQ(FrameworkHelpers::DecomposeLayerPartDKey(L"EG_.._S_01_BEFEST_", 5), CString(L"$OHNE$"));
  // Two ways to a null id: XX splits but matches no storey, while "0" does not split at all.
  EXPECT_TRUE(FrameworkHelpers::DecomposeLayerPart(L"XX__S__ROHRE_TWK", 0).isNull());
  EXPECT_TRUE(FrameworkHelpers::DecomposeLayerPart(L"0", 2).isNull());
  AcDbObjectId ids[6];
  // True does not promise six ids. The installation part is empty here, so ids[1] stays null
  // although the call succeeds.
  ASSERT_TRUE(vxFrameworkManager::getObjectIds(L"EG__S__ROHRE_TWK", ids));
  EXPECT_EQ(ids[2], vxGewerkeManager::instance()->getAtDictkuerzel(L"S"));
  EXPECT_EQ(ids[5], vxMedienManager::instance()->getAtDictkuerzel(L"TWK"));
  EXPECT_TRUE(ids[1].isNull());
}

TEST_F(Framework, LayerNamesFromRecords) {
  auto* mgrS = vxGewerkeManager::instance();
  auto* mgrK = vxKomponentenManager::instance();
  auto* mgrM = vxMedienManager::instance();
  // Without storeys and installations the parts stay empty.
  EXPECT_EQ(
      vxFrameworkManager::getLayername(AcDbObjectId(), AcDbObjectId(), mgrS->getAtDictkuerzel(L"S"), AcDbObjectId(),
                                       mgrK->getAtDictkuerzel(L"ROHRE"), mgrM->getAtDictkuerzel(L"TWK"), true, false),
      CString(L"__S__ROHRE_TWK"));
  // Null keys leave their parts empty, and asking for the active storey adds nothing while the
  // drawing has none.
  EXPECT_EQ(FrameworkHelpers::GetLayerNameFor(nullptr, L"@FORMAT", nullptr, true), CString(L"____@FORMAT_"));
  // With the active storey.
  addStorey(L"00", L"Erdgeschoss", L"EG", 3000, 0, 0, 200);
  AcDbObjectId og = addStorey(L"01", L"Obergeschoss", L"OG", 3000, 0, 0, 200);
  // No storey has been chosen yet, so the first one, EG, is used. Once OG is selected it takes
  // over, and passing false leaves the storey part empty despite the selection.
  EXPECT_EQ(FrameworkHelpers::GetLayerNameFor(L"S", L"ROHRE", L"TWK", true), CString(L"EG__S__ROHRE_TWK"));
  ASSERT_EQ(vxGeschossManager::instance()->setActSelection(og), Acad::eOk);
  EXPECT_EQ(FrameworkHelpers::GetLayerNameFor(L"S", L"ROHRE", L"TWK", true), CString(L"OG__S__ROHRE_TWK"));
  EXPECT_EQ(FrameworkHelpers::GetLayerNameFor(L"S", L"ROHRE", L"TWK", false), CString(L"__S__ROHRE_TWK"));
  // Patterns: open parts and quoted wildcard characters.
  EXPECT_EQ(FrameworkHelpers::ComposeLayerMaskFor(L"S", L"ROHRE", L"TWK"), CString(L"*_*_S_*_ROHRE_TWK"));
  // In acutWcMatch an @ stands for any letter, so the key's own @ has to be escaped with a
  // backquote. The parts the helper is given no key for become *, which also matches empty text,
  // as the next check shows.
  EXPECT_EQ(FrameworkHelpers::ComposeLayerMaskFor(nullptr, L"@FORMAT", nullptr), CString(L"*_*_*_*_`@FORMAT_*"));
  EXPECT_TRUE(acutWcMatch(L"EG____@FORMAT_", FrameworkHelpers::ComposeLayerMaskFor(nullptr, L"@FORMAT", nullptr)));
  // A layer made on demand takes the medium's colour.
  AcDbObjectId layer = FrameworkHelpers::GetLayerId(L"S", L"ROHRE", L"TWW", true);
  AcDbLayerTableRecord* rec = nullptr;
  ASSERT_EQ(acdbOpenObject(rec, layer, AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(rec->getName(), L"OG__S__ROHRE_TWW");
  EXPECT_EQ(rec->color().colorIndex(), 10);
  rec->close();
  // With false as the last argument a missing layer is not created, and the id comes back null.
  EXPECT_TRUE(FrameworkHelpers::GetLayerId(L"S", L"ROHRE", L"TWZ", false).isNull());
}

TEST_F(Framework, PatternsMatchLayersPartByPart) {
  // This record makes EG__S__TEXTE_TW_ split with component TEXTE_TW, which the patterns below
  // must keep apart from TEXTE. The layers are added switched off so that the visibility call
  // further down has something to change.
  FrameworkHelpers::appendKomponente(L"Texte TW", L"TEXTE_TW", L"TEXTE_TW", 7, 25);
  for (const wchar_t* n :
       {L"EG__S__TEXTE_", L"OG_01_S_02_TEXTE_", L"EG__S__TEXTE_TW_", L"EG__H__TEXTE_", L"EG__S__ROHRE_TWK", L"TEXTE"})
    addLayer(db, n, true);
  // Names are joined with a semicolon after each, so a single comparison checks which layers were
  // found, their order and any repeats.
  auto namesOf = [&](const AcDbObjectIdArray& ids) {
    std::wstring out;
    for (AcDbObjectId id : ids) {
      AcDbLayerTableRecord* r = nullptr;
      if (acdbOpenObject(r, id, AcDb::kForRead) != Acad::eOk) continue;
      out += r->getName() + L";";
      r->close();
    }
    return out;
  };
  auto names = [&](const CString& pattern) {
    AcDbObjectIdArray ids;
    vxFrameworkManager::getAllMatchingLayers(pattern, ids);
    return namesOf(ids);
  };
  // Empty parts are open in a pattern. Compared as plain text, *_*_S_*_TEXTE_* would also take
  // EG__S__TEXTE_TW_, its last star swallowing "TW_"; matching part by part keeps that layer out.
  // EG__H__TEXTE_ fails on the trade, and the layer TEXTE does not split into parts.
  EXPECT_EQ(names(vxFrameworkManager::composeLayername(L"", L"", L"S", L"", L"TEXTE", L"", true)),
            L"EG__S__TEXTE_;OG_01_S_02_TEXTE_;");
  EXPECT_EQ(names(vxFrameworkManager::composeLayername(L"", L"", L"S", L"", L"TEXTE_TW", L"", true)),
            L"EG__S__TEXTE_TW_;");
  EXPECT_EQ(names(vxFrameworkManager::composeLayername(L"", L"", L"", L"", L"", L"TWK", true)), L"EG__S__ROHRE_TWK;");
  // A full layer name without wildcards works as a pattern for just that layer.
  EXPECT_EQ(names(L"EG__S__ROHRE_TWK"), L"EG__S__ROHRE_TWK;");
  // Several patterns: the matches of each in turn, a layer matched twice listed twice.
  AcDbObjectIdArray ids;
  EXPECT_EQ(vxFrameworkManager::getAllMatchingLayers(
                std::vector<CString>{vxFrameworkManager::composeLayername(L"", L"", L"", L"", L"", L"TWK", true),
                                     vxFrameworkManager::composeLayername(L"", L"", L"S", L"", L"TEXTE", L"", true),
                                     L"EG__S__ROHRE_TWK"},
                ids),
            4);
  // One match from the first pattern, two from the second and one from the last make 4 entries;
  // the pipe layer appears at both ends because repeats are kept.
  EXPECT_EQ(namesOf(ids), L"EG__S__ROHRE_TWK;EG__S__TEXTE_;OG_01_S_02_TEXTE_;EG__S__ROHRE_TWK;");
  // Visibility through a mask of the trade and component.
  EXPECT_EQ(vxFrameworkManager::ensureLayerVisibility(FrameworkHelpers::ComposeLayerMaskFor(L"S", L"TEXTE", nullptr)),
            2);
  // The mask covers EG__S__TEXTE_ and OG_01_S_02_TEXTE_, hence the 2 above. The loop checks one
  // layer switched on and two near misses, another component and another trade, that must stay
  // off.
  AcDbLayerTable* t = nullptr;
  ASSERT_EQ(db.getLayerTable(t, AcDb::kForRead), Acad::eOk);
  for (auto [name, off] : {std::pair<const wchar_t*, bool>{L"EG__S__TEXTE_", false},
                           {L"EG__S__TEXTE_TW_", true},
                           {L"EG__H__TEXTE_", true}}) {
    AcDbLayerTableRecord* r = nullptr;
    ASSERT_EQ(t->getAt(name, r, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(r->isOff(), off) << name;
    r->close();
  }
  t->close();
}

// The drawing variable replaces the usual six-part layout. Each bracketed group names a part by
// its letter, and the number of letters is its greatest key length: eight K give 8, and a letter
// not in the mask gives 0.
TEST_F(Framework, MaskOfTheDrawing) {
  setTextVariable(db, L"VX3D_LAYERMASKE", L"<<GG>>_<<KKKKKKKK>>_<<MMM>>");
  EXPECT_TRUE(vxFrameworkManager::isKeyInLayerMask(L"M"));
  EXPECT_FALSE(vxFrameworkManager::isKeyInLayerMask(L"E"));
  EXPECT_EQ(FrameworkHelpers::GetMaxLayerKeyLength(L'K'), 8);
  EXPECT_EQ(FrameworkHelpers::GetMaxLayerKeyLength(L'E'), 0);
  CString parts[6];
  ASSERT_TRUE(vxFrameworkManager::deComposeLayername(L"S_ZEICHNEN_TWZ", parts));
  // The indexes do not move with the mask: trade, component and medium stay at 2, 4 and 5, and
  // parts the mask lacks come back empty.
  EXPECT_EQ(parts[2], CString(L"S"));
  EXPECT_EQ(parts[4], CString(L"ZEICHNEN"));
  EXPECT_EQ(parts[5], CString(L"TWZ"));
  EXPECT_EQ(parts[0], CString());
  // H is not padded to the two places of its group. $OHNE$ contributes its empty layer key, but
  // the separator before it remains.
  EXPECT_EQ(FrameworkHelpers::GetLayerNameFor(L"H", L"TEXTE", L"$OHNE$", true), CString(L"H_TEXTE_"));
}

TEST_F(Framework, StoreysInOrderAndTheirLevels) {
  // Added out of order: the ground floor first, then the basement before it.
  AcDbObjectId eg = addStorey(L"00", L"Erdgeschoss", L"EG", 3000, 120, 300, 200);
  AcDbObjectId og = addStorey(L"01", L"Obergeschoss", L"OG", 2800, 100, 0, 250);
  // Position 0 puts the basement in front. The negative height says that it reaches downwards from
  // level 0 instead of upwards.
  AcDbObjectId kg = addStorey(L"KG", L"Keller", L"KG", -2600, 0, 0, 200, 0);
  auto* mgr = vxGeschossManager::instance();
  ASSERT_EQ(mgr->getCount(), 3);
  // Numbers follow the position, not the key: sorted by key, KG would come last.
  EXPECT_EQ(mgr->getAtNummer(0), kg);
  EXPECT_EQ(mgr->getAtNummer(1), eg);
  EXPECT_EQ(mgr->getAtNummer(2), og);
  EXPECT_TRUE(mgr->getAtNummer(3).isNull());
  // Active storey: the first until one is chosen.
  AcDbObjectId storey, installation;
  mgr->getActSelection(storey, installation);
  EXPECT_EQ(storey, kg);
  EXPECT_TRUE(installation.isNull());

  // Basement from -2600 to 0, ground floor 0 to 3000, upper floor 3000 to 5800.
  double z1, z2, z3, z4;
  // For the ground floor z1 is its base, 0, and z2 adds the floor build-up of 120. z4 is the
  // underside of the slab, 3000 - 200 = 2800, and z3 lies another 300 lower, at the suspended
  // ceiling, 2500.
  ASSERT_TRUE(mgr->getGeschossPunkteZ(eg, &z1, &z2, &z3, &z4));
  EXPECT_DOUBLE_EQ(z1, 0.0);
  EXPECT_DOUBLE_EQ(z2, 120.0);
  EXPECT_DOUBLE_EQ(z3, 3000.0 - 200.0 - 300.0);
  EXPECT_DOUBLE_EQ(z4, 2800.0);
  // Outputs that are not wanted may be null. The basement's top is level 0, so the underside of
  // its slab is 0 - 200 = -200.
  ASSERT_TRUE(mgr->getGeschossPunkteZ(kg, &z1, nullptr, nullptr, &z4));
  EXPECT_DOUBLE_EQ(z1, -2600.0);
  EXPECT_DOUBLE_EQ(z4, -200.0);
  ASSERT_TRUE(mgr->getGeschossPunkteZ(og, &z1, &z2));
  EXPECT_DOUBLE_EQ(z1, 3000.0);
  EXPECT_DOUBLE_EQ(z2, 3100.0);
  // A null id and the id of a record that is not a storey are both refused by the return value.
  EXPECT_FALSE(mgr->getGeschossPunkteZ(AcDbObjectId(), &z1));
  EXPECT_FALSE(mgr->getGeschossPunkteZ(vxGewerkeManager::instance()->getAtDictkuerzel(L"S"), &z1));
  // Finds the storey whose height range holds the level: 300 lies in 0 to 3000, 3300 in 3000 to
  // 5800, -10 in the basement. A level above everything gives the topmost storey, not a null id.
  EXPECT_EQ(mgr->getGeschossDatenFromAbsolut(300.0), eg);
  EXPECT_EQ(mgr->getGeschossDatenFromAbsolut(3300.0), og);
  EXPECT_EQ(mgr->getGeschossDatenFromAbsolut(-10.0), kg);
  EXPECT_EQ(mgr->getGeschossDatenFromAbsolut(99999.0), og);

  // Ground-floor level 500 mm in a drawing in centimetres (0.1 units per mm).
  setRealVariable(db, L"ERDGESCHOSSHOEHE", 500.0);
  setRealVariable(db, L"ZEICHNUNGSEINHEIT", 0.1);
  ASSERT_TRUE(mgr->getGeschossPunkteZ(og, &z1));
  // The ground-floor level is added in millimetres before scaling: (500 + 3000) * 0.1 = 350. Added
  // after scaling it would give 800.
  EXPECT_DOUBLE_EQ(z1, 350.0);

  // Removing closes up the numbers.
  ASSERT_EQ(mgr->remove(L"KG"), Acad::eOk);
  EXPECT_EQ(mgr->getCount(), 2);
  EXPECT_EQ(mgr->getAtNummer(0), eg);
}

// Each lookup after the reading must be given &back. Without it the managers would use db, which
// holds the same records, and the checks would pass without testing the DXF at all.
TEST_F(Framework, RecordsSurviveDxf) {
  FrameworkHelpers::appendPlanart(L"Installationswand 1", L"01", L"01", 50, 25, 18, 18);
  FrameworkHelpers::appendKomponente(L"Texte TW", L"TEXTE_TW", L"TEXTE_TW", 7, AcDb::kLnWtByLwDefault);
  FrameworkHelpers::appendMedium(L"K\u00e4ltemittel", L"KM", L"KM", 140, 35, L"DASHED");
  auto* anlage = new vxAnlageRecord;
  anlage->setBezeichnung(L"Keine Anlage");
  anlage->setLayerkuerzel(L"..");
  anlage->setFlag(1);
  ASSERT_EQ(vxAnlagenManager::instance()->add(L"..", anlage), Acad::eOk);
  addStorey(L"00", L"Erdgeschoss", L"EG", 2700, 120, 0, 200);
  AcDbObjectId og = addStorey(L"01", L"Obergeschoss", L"OG", 2900, 100, 50, 250);
  // The second storey is selected on purpose: the first is the fallback when nothing is chosen, so
  // it could not show that the selection survived.
  ASSERT_EQ(vxGeschossManager::instance()->setActSelection(og), Acad::eOk);
  // Counted before writing, so the comparison does not depend on how many default trades there
  // are.
  const int trades = vxGewerkeManager::instance()->getCount();

  // With false the database is built without default drawing content, so what is found in it later
  // stems from the DXF text or from the managers.
  AcDbDatabase back(false);
  ASSERT_EQ(back.dxfInFromString(db.dxfOutToString()), Acad::eOk);

  EXPECT_EQ(vxGewerkeManager::instance()->getCount(&back), trades);
  EXPECT_EQ(recordKeyOf(vxKomponentenManager::instance(), L"TEXTE_TW", &back), CString(L"TEXTE_TW"));
  vxMediumRecord* km = nullptr;
  ASSERT_EQ(acdbOpenObject(km, vxMedienManager::instance()->getAtDictkuerzel(L"KM", &back), AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(km->getBezeichnung(), CString(L"K\u00e4ltemittel"));
  EXPECT_EQ(km->getColorIndex(), 140);
  EXPECT_EQ(km->getLineWeight(), 35);
  EXPECT_EQ(km->getLinetype(), CString(L"DASHED"));
  km->close();
  vxPlanartRecord* pa = nullptr;
  ASSERT_EQ(acdbOpenObject(pa, vxPlanartenManager::instance()->getAtDictkuerzel(L"01", &back), AcDb::kForRead),
            Acad::eOk);
  EXPECT_EQ(pa->getColorIndex(), 50);
  EXPECT_EQ(pa->getTextLineWeight(), 18);
  EXPECT_EQ(pa->getDimLineWeight(), 18);
  pa->close();
  EXPECT_EQ(vxAnlagenManager::instance()->getBezeichnung(vxAnlagenManager::instance()->getAtLayerkuerzel(L"..", &back)),
            CString(L"Keine Anlage"));

  auto* mgr = vxGeschossManager::instance();
  ASSERT_EQ(mgr->getCount(&back), 2);
  // Ids belong to their database, so og is of no use here and the storey is fetched again by its
  // number.
  AcDbObjectId og2 = mgr->getAtNummer(1, &back);
  EXPECT_EQ(mgr->getActSelection(&back), og2);
  vxGeschossRecord* st = nullptr;
  ASSERT_EQ(acdbOpenObject(st, og2, AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(st->getBezeichnung(), CString(L"Obergeschoss"));
  EXPECT_EQ(st->getLayerkuerzel(), CString(L"OG"));
  EXPECT_EQ(st->getDictkuerzel(), CString(L"01"));
  EXPECT_EQ(st->getHoehe(), 2900);
  EXPECT_EQ(st->getBodenaufbau(), 100);
  EXPECT_EQ(st->getAbhangdecke(), 50);
  EXPECT_EQ(st->getDeckendicke(), 250);
  EXPECT_EQ(st->getFlag(), 1);
  st->close();
  double z1 = 0;
  ASSERT_TRUE(mgr->getGeschossPunkteZ(og2, &z1, nullptr, nullptr, nullptr, &back));
  // The upper storey starts where the ground floor's height of 2700 ends, so order and heights
  // have both come through.
  EXPECT_DOUBLE_EQ(z1, 2700.0);
  // The name now carries ".." because this drawing has an installation record, although none was
  // selected; in the earlier test without installations that part stayed empty.
  EXPECT_EQ(FrameworkHelpers::GetLayerNameFor(L"S", L"TEXTE_TW", nullptr, true, &back), CString(L"OG_.._S__TEXTE_TW_"));
  // TearDown counts only db, so the second database needs its own check.
  EXPECT_EQ(back.numOpenObjects(), 0);
}

TEST_F(Framework, DisplayStrings) {
  EXPECT_EQ(base3dLayers::GetDisplayString(L"KOMPONENTE_BTZUBEHOER_LKRZ"), CString(L"BTZUB"));
  EXPECT_EQ(base3dLayers::GetDisplayString(L"KOMPONENTE_FORMATE_LKRZ"), CString(L"@FORMAT"));
  EXPECT_EQ(base3dLayers::GetDisplayString(L"GEWERK_SANITAER"), CString(L"Sanit\u00e4r"));
  // An unknown name and a null pointer both give empty text, not the name itself.
  EXPECT_EQ(base3dLayers::GetDisplayString(L"NICHT_DA"), CString());
  EXPECT_EQ(base3dLayers::GetDisplayString(nullptr), CString());
}

}  // namespace

namespace {

// A drawing read while this library was not loaded keeps its records as
// foreign objects; the managers take them back as records.
TEST_F(Framework, ForeignRecordsBecomeRecordsAgain) {
  // This record never enters a database. It only serves to produce the DXF groups of a medium,
  // which is why the test deletes it itself.
  auto* original = new vxMediumRecord;
  original->setDictkuerzel(L"KM");
  original->setLayerkuerzel(L"KM");
  original->setBezeichnung(L"K\u00e4ltemittel");
  original->setColorIndex(140);
  AcDbDxfFiler out(&db);
  original->dxfOutFields(&out);
  delete original;
  std::vector<AcDbDxfGroup> body;
  // Groups 5 and 330 carry handle and owner in DXF. They are left out because the proxy gets its
  // own when it is put into the dictionary.
  for (const AcDbDxfGroup& g : out.groups())
    if (g.code != 5 && g.code != 330) body.push_back(g);
  // The proxy stands for a medium whose class was unknown on reading: it has just the DXF class
  // name and the raw groups.
  auto* proxy = new AcDbProxyObject(L"VXMEDIUMRECORD");
  proxy->groups() = body;
  AcDbObjectId dictId;
  {
    // Called for its effect, not its count: without it the framework dictionary opened below would
    // not exist yet.
    vxMedienManager::instance()->getCount();  // the framework exists now
    AcDbDictionary* nod = nullptr;
    ASSERT_EQ(db.getNamedObjectsDictionary(nod, AcDb::kForRead), Acad::eOk);
    AcDbDictionary* root = nullptr;
    ASSERT_EQ(nod->getAt(vxFrameworkManager::kFrameworkDictionary, root, AcDb::kForRead), Acad::eOk);
    AcDbDictionary* media = nullptr;
    // Only this dictionary is opened for writing, since it alone gets a new entry. All of them are
    // closed before the manager is asked, because it has to open them itself.
    ASSERT_EQ(root->getAt(L"MEDIEN", media, AcDb::kForWrite), Acad::eOk);
    AcDbObjectId id;
    ASSERT_EQ(media->setAt(L"KM", proxy, id), Acad::eOk);
    proxy->close();
    media->close();
    root->close();
    nod->close();
  }
  AcDbObjectId km = vxMedienManager::instance()->getAtDictkuerzel(L"KM");
  vxMediumRecord* rec = nullptr;
  // Opening as vxMediumRecord succeeds only if the lookup has already turned the proxy into a real
  // record; the values then show that its groups were read.
  ASSERT_EQ(acdbOpenObject(rec, km, AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(rec->getBezeichnung(), CString(L"K\u00e4ltemittel"));
  EXPECT_EQ(rec->getColorIndex(), 140);
  rec->close();
  // The search by layer key must arrive at the same id, so the converted record is found both
  // ways.
  EXPECT_EQ(vxMedienManager::instance()->getAtLayerkuerzel(L"KM"), km);
}

}  // namespace

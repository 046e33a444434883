// The drainage component's records BT, ANS, MAT and TS: written into a drawing, saved as DXF,
// reopened and read back equal (and found by ezdxf), the old records converted once, a newer
// record reported and left as it was, bad records read without reading past them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <limits>

#include "DrainHostFixture.h"
#include "drainnet/TypeCodes.h"
#include "netframework/model/NetModel.h"
#include "netframework/vxNetTecManager.h"
#include "netmodel/vxNetTeilstrecke.h"

namespace {

vxFilerTypeArray Kinds(std::initializer_list<Vexaro::FilerType> kinds) {
  vxFilerTypeArray list;
  for (Vexaro::FilerType k : kinds) list.Add(k);
  return list;
}

vxFilerTypeArray AllKinds() {
  return Kinds({Vexaro::ftBauteil, Vexaro::ftAnschluss, Vexaro::ftMaterial, Vexaro::ftTeilstrecke});
}

AwSectionSettings OwnBlock() {
  AwSectionSettings b;
  b.requestedLength = 4.5f;
  b.requestedHeight = -1.25f;
  b.slope = 2.0f;
  b.eccentricReducers = 1;
  b.buildingType = 12;
  b.abflusskennzahl = 0.7f;
  for (int i = 0; i < 5; ++i) b.bends[i] = static_cast<int16_t>(i + 1);
  b.lage = 3;
  b.minDn = 70;
  b.maxDn = 150;
  b.strang = 2;
  b.geschoss = 5;
  b.raum = 7;
  b.numbering = 41;
  b.leitungstyp = 4;
  b.spare = 9;
  b.lueftungsart = 8;
  return b;
}

bool SameBlock(const AwSectionSettings& a, const AwSectionSettings& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// A record of the kind: the application name, then the values.
struct Record {
  vxResbufList list;
  explicit Record(const wchar_t* app = L"VX_AW_TEST") { list.AddString(kXdAppName, app); }
  Record& i32(int32_t v) {
    list.AddLong(kXdLong, v);
    return *this;
  }
  Record& i16(int16_t v) {
    list.AddShort(kXdShort, v);
    return *this;
  }
  Record& text(const wchar_t* v) {
    list.AddString(kXdText, v);
    return *this;
  }
  Record& handle(const wchar_t* v) {
    list.AddString(kXdHandle, v);
    return *this;
  }
  Record& real(double v) {
    list.AddDouble(kXdReal, v);
    return *this;
  }
};

}  // namespace

class DrainRecordsInHost : public DrainHostFixture {};

// A pipe's four records (a pipe is saved without technical data) written, saved as DXF, reopened
// and read back equal; ezdxf finds the four applications, each with the version 6 first.
TEST_F(DrainRecordsInHost, RecordsSurviveSavingAndEzdxfFindsThem) {
  const CString element = addLine(0.0);
  const CString label = addLine(5.0);
  const AwSectionSettings block = OwnBlock();
  {
    auto pipe = Part(AW_ROHR, 2, element);
    pipe->clearAnschluesse();
    for (int i = 0; i < 2; ++i) pipe->addAnschluss(new vxNetAnschluss);
    pipe->setName(L"Rohr 7");
    pipe->setDataSetName(L"KALDR");
    pipe->setMmdFileName(L"KALDR.mmd");
    pipe->setDataSetNumber(L"4");
    pipe->setFixedNennweite(100);
    pipe->getArticleTexts().Add(L"Muffe");
    pipe->getArticleTexts().Add(L"Dichtring");
    pipe->addLabelRef(label, L"Standard");
    AwSectionSettings toWrite = block;
    pipe->setSectionSettings(&toWrite);
    ASSERT_TRUE(pipe->saveXData(AllKinds()));
  }
  ASSERT_TRUE(saveAndReopen("records.dxf"));
  auto back = Part(AW_ROHR, 2, element);
  AwSectionSettings read;
  back->setSectionSettings(&read);
  ASSERT_TRUE(back->loadXData(AllKinds()));
  EXPECT_EQ(back->getReadVersion(), 6);
  EXPECT_EQ(back->getName(), L"Rohr 7");
  EXPECT_EQ(back->getDataSetName(), L"KALDR");
  EXPECT_EQ(back->getMmdFileName(), L"KALDR.mmd");
  EXPECT_EQ(back->getDataSetNumber(), L"4");
  EXPECT_EQ(back->getFixedNennweite(), 100);
  ASSERT_EQ(back->getArticleTexts().GetSize(), 2);
  EXPECT_EQ(back->getArticleTexts()[1], L"Dichtring");
  EXPECT_STREQ(back->getLabelRef(L"Standard").GetString(), label.GetString());
  EXPECT_TRUE(SameBlock(read, block));

  if (!HaveEzdxf()) GTEST_SKIP() << "python3-ezdxf is not installed: the drawing is not read by ezdxf";
  const std::string facts = Output(
      "/usr/bin/python3 -c \"import sys, ezdxf\n"
      "d = ezdxf.readfile(sys.argv[1])\n"
      "e = d.entitydb[sys.argv[2]]\n"
      "for app in ('VX_AW_BT', 'VX_AW_ANS', 'VX_AW_MAT', 'VX_AW_TS'):\n"
      "    tags = e.get_xdata(app)\n"
      "    print(app, tags[0].code, tags[0].value, len(tags))\n"
      "\" " +
      tempFile("records.dxf") + " " + std::string(CStringA(element).GetString()));
  // BT: version, number, colour, count, handle and kind, name; ANS: version, DN, flag, count and
  // a text per connection; MAT: version, three texts, count, two texts; TS: version and the
  // block's 22 values.
  EXPECT_EQ(facts, "VX_AW_BT 1071 6 7\nVX_AW_ANS 1071 6 6\nVX_AW_MAT 1071 6 7\nVX_AW_TS 1071 6 23\n");
}

// The old "Vexaro" record, the binary "Vexaro_12056" chunks and the settings' material record
// are taken over once and are gone after reopening; the chunks reach the class with their size.
TEST_F(DrainRecordsInHost, OldRecordsAreConvertedOnce) {
  AwConfigScope settings;
  settings.config.materialRecordName = L"VX_AW_OLDMAT";
  const CString element = addLine(0.0);
  const CString label = addLine(5.0);
  Record old(L"Vexaro");
  old.text(L"Alter Name").text(L"Datensatz").text(L"12").handle(label).i16(125).i32(3);
  ASSERT_TRUE(cad->setXData(element, old.list));
  vxResbufList chunks;
  chunks.AddString(kXdAppName, L"Vexaro_12056");
  const unsigned char first[3] = {1, 2, 3}, second[2] = {4, 5};
  chunks.AddBinary(kXdBinary, first, 3);
  chunks.AddBinary(kXdBinary, second, 2);
  ASSERT_TRUE(cad->setXData(element, chunks));
  Record material(L"VX_AW_OLDMAT");
  material.text(L"Artikel A").text(L"Artikel B");
  ASSERT_TRUE(cad->setXData(element, material.list));

  // A class that decodes a five-byte layout.
  struct Legacy : AwBauteilFrame {
    using AwBauteilFrame::AwBauteilFrame;
    bool readLegacyXData() override {
      sizes.clear();
      const auto chunks = getLegacyChunks();
      for (INT_PTR i = 0; i < chunks.GetSize(); ++i) sizes.push_back(chunks[i].size);
      fits = readLegacyBlock(bytes, sizeof bytes);
      tooSmall = readLegacyBlock(bytes, 4);
      return fits;
    }
    std::vector<size_t> sizes;
    unsigned char bytes[5] = {};
    bool fits = false, tooSmall = true;
  };
  {
    Legacy pipe(element, AW_ROHR);
    ASSERT_TRUE(pipe.loadXData(AllKinds()));
    EXPECT_EQ(pipe.getName(), L"Alter Name");
    EXPECT_EQ(pipe.getDataSetName(), L"Datensatz");
    EXPECT_EQ(pipe.getDataSetNumber(), L"12");
    EXPECT_EQ(pipe.getLabelRef(CString()), label);
    EXPECT_EQ(pipe.getFixedNennweite(), 125);
    EXPECT_EQ(pipe.getSavedColor(), 3);
    ASSERT_EQ(pipe.getArticleTexts().GetSize(), 2);
    EXPECT_EQ(pipe.sizes, (std::vector<size_t>{3, 2}));
    EXPECT_TRUE(pipe.fits);
    EXPECT_FALSE(pipe.tooSmall);
    EXPECT_EQ(pipe.bytes[4], 5);
  }
  ASSERT_TRUE(saveAndReopen("converted.dxf"));
  for (const wchar_t* app : {L"Vexaro", L"Vexaro_12056", L"VX_AW_OLDMAT"}) {
    vxResbufList list;
    EXPECT_FALSE(cad->getXData(element, list, app) && list.Head() && list.Head()->rbnext) << CStringA(app).GetString();
  }
  Legacy again(element, AW_ROHR);
  ASSERT_TRUE(again.loadXData(AllKinds()));
  EXPECT_EQ(again.getName(), L"Alter Name");
  EXPECT_EQ(again.getFixedNennweite(), 125);
  EXPECT_TRUE(again.sizes.empty());  // nothing converted again
  EXPECT_EQ(again.getArticleTexts().GetSize(), 2);
}

// A fixture without technical data is not saved: its old record stays for the next reading
// instead of being removed with nothing written in its place.
TEST_F(DrainRecordsInHost, OldRecordStaysWhenTheComponentCannotBeSaved) {
  const CString element = addLine(0.0);
  Record old(L"Vexaro");
  old.text(L"WC 3");
  ASSERT_TRUE(cad->setXData(element, old.list));
  auto fixture = Part(AW_VERBRAUCHER, 1, element);
  EXPECT_TRUE(fixture->loadXData(AllKinds()));
  EXPECT_EQ(fixture->getName(), L"WC 3");
  EXPECT_FALSE(fixture->saveXData(AllKinds()));
  vxResbufList list;
  ASSERT_TRUE(cad->getXData(element, list, L"Vexaro"));
  ASSERT_NE(list.Head(), nullptr);
  ASSERT_NE(list.Head()->rbnext, nullptr);
  EXPECT_EQ(CString(list.Head()->rbnext->resval.rstring), L"WC 3");
}

// A record of version 7 is read with one report per component and left as it was on saving; the
// records of the component's own version are written.
TEST_F(DrainRecordsInHost, NewerRecordIsReportedAndKept) {
  CurrentReportsScope reports;
  const CString element = addLine(0.0);
  Record newer(L"VX_AW_BT");
  newer.i32(7).i32(0).i32(-1).i32(0).text(L"Neu").text(L"ein Wert der neuen Fassung");
  ASSERT_TRUE(cad->setXData(element, newer.list));
  Record material(L"VX_AW_MAT");
  material.i32(7).text(L"").text(L"").text(L"").i32(0);
  ASSERT_TRUE(cad->setXData(element, material.list));
  auto pipe = Part(AW_ROHR, 0, element);
  ASSERT_TRUE(pipe->loadXData(AllKinds()));
  EXPECT_EQ(pipe->getName(), L"Neu");
  EXPECT_EQ(reports.count(L"Versionskonflikt bei Bauteildaten"), 1);
  pipe->setName(L"Geändert");
  ASSERT_TRUE(pipe->saveXData(AllKinds()));
  ASSERT_TRUE(saveAndReopen("newer.dxf"));
  vxResbufList bt;
  ASSERT_TRUE(cad->getXData(element, bt, L"VX_AW_BT"));
  int texts = 0;
  for (const vxResbuf* n = bt.Head(); n; n = n->rbnext) texts += n->restype == kXdText ? 1 : 0;
  EXPECT_EQ(texts, 2);  // the newer record with its extra text, untouched
  vxResbufList ans;
  ASSERT_TRUE(cad->getXData(element, ans, L"VX_AW_ANS"));  // written by this version
  ASSERT_NE(ans.Head()->rbnext, nullptr);
  EXPECT_EQ(ans.Head()->rbnext->resval.rlong, 6);
  reports.reports.removeReports(nullptr);
}

// Bad records: what was read before the fault stays, the read fails, and nothing is made for a
// count the record cannot hold.
TEST(DrainRecords, BadRecordsKeepWhatWasReadAndFail) {
  struct Case {
    const char* what;
    Vexaro::FilerType kind;
    std::function<void(Record&)> fill;
    std::function<void(const vxNetBauteil&)> check;
  };
  const std::vector<Case> cases = {
      {"zero version", Vexaro::ftBauteil, [](Record& r) { r.i32(0).i32(5).i32(2).i32(0).text(L"x"); },
       [](const vxNetBauteil& c) { EXPECT_EQ(c.getName(), L"vorher"); }},
      {"negative version", Vexaro::ftMaterial, [](Record& r) { r.i32(-3).text(L"a").text(L"b").text(L"c").i32(0); },
       [](const vxNetBauteil& c) { EXPECT_EQ(c.getDataSetName(), L""); }},
      {"short BT", Vexaro::ftBauteil, [](Record& r) { r.i32(6).i32(4).i32(9); },
       [](const vxNetBauteil& c) {
         EXPECT_EQ(c.getNumber(), 4);
         EXPECT_EQ(c.getSavedColor(), 9);
         EXPECT_EQ(c.getName(), L"vorher");
       }},
      {"a million labels", Vexaro::ftBauteil, [](Record& r) { r.i32(6).i32(0).i32(2).i32(1000000).handle(L"1A"); },
       [](const vxNetBauteil& c) { EXPECT_EQ(c.getLabelRefs().GetSize(), 0); }},
      {"negative count", Vexaro::ftMaterial, [](Record& r) { r.i32(6).text(L"a").text(L"b").text(L"c").i32(-1); },
       [](const vxNetBauteil& c) {
         EXPECT_EQ(c.getDataSetNumber(), L"c");
         EXPECT_EQ(c.getArticleTexts().GetSize(), 0);
       }},
      {"count beyond the values", Vexaro::ftMaterial,
       [](Record& r) { r.i32(6).text(L"a").text(L"b").text(L"c").i32(3).text(L"x"); },
       [](const vxNetBauteil& c) { EXPECT_EQ(c.getArticleTexts().GetSize(), 0); }},
      {"wrong group", Vexaro::ftAnschluss, [](Record& r) { r.i32(6).text(L"100"); },
       [](const vxNetBauteil& c) { EXPECT_EQ(c.getFixedNennweite(), 0); }},
  };
  for (const Case& c : cases) {
    auto part = Part(AW_ROHR, 2);
    part->setName(L"vorher");
    Record r;
    c.fill(r);
    vxDbXDataFiler filer(c.kind, &r.list);
    EXPECT_FALSE(part->readXData(filer)) << c.what;
    c.check(*part);
  }
  // Sizes from 10 stay; the texts are read only when their count is the connection count.
  struct Dn {
    int16_t stored;
    int32_t count;
    uint16_t read;
  };
  for (const Dn& d : {Dn{10, 2, 10}, Dn{9, 2, 0}, Dn{150, 5, 150}}) {
    auto part = Part(AW_ROHR, 2);
    Record r;
    r.i32(6).i16(d.stored).i16(1).i32(d.count);
    for (int i = 0; i < 5; ++i) r.text(L"");
    vxDbXDataFiler filer(Vexaro::ftAnschluss, &r.list);
    EXPECT_TRUE(part->readXData(filer)) << d.stored;
    EXPECT_EQ(part->getFixedNennweite(), d.read);
  }
  // A version-4 record holds one label handle, taken only while its element exists (here none).
  auto old = Part(AW_ROHR, 2);
  Record v4;
  v4.i32(4).i32(0).i32(-1).handle(L"2F").text(L"alt");
  vxDbXDataFiler filer(Vexaro::ftBauteil, &v4.list);
  EXPECT_TRUE(old->readXData(filer));
  EXPECT_EQ(old->getLabelRefs().GetSize(), 0);
  EXPECT_EQ(old->getName(), L"alt");
}

// The settings block through the TS record: every value back, the reserved real skipped; a block
// that ends early, holds a value of another group or a real that is not finite fails, keeping
// what was read before.
TEST(DrainRecords, SectionSettingsBlockThroughTheTsRecord) {
  const AwSectionSettings block = OwnBlock();
  Record written;
  {
    vxDbXDataFiler filer(Vexaro::ftTeilstrecke, &written.list);
    ASSERT_TRUE(WriteSectionSettings(filer, block));
  }
  AwSectionSettings read;
  {
    vxDbXDataFiler filer(Vexaro::ftTeilstrecke, &written.list);
    ASSERT_TRUE(ReadSectionSettings(filer, read));
  }
  EXPECT_TRUE(SameBlock(read, block));
  // Without a section's block the TS record holds only the version.
  auto part = Part(AW_ROHR, 2);
  Record ts;
  vxDbXDataFiler w(Vexaro::ftTeilstrecke, &ts.list);
  part->writeBauteilXData(w);
  int nodes = 0;
  for (const vxResbuf* n = ts.list.Head(); n; n = n->rbnext) ++nodes;
  EXPECT_EQ(nodes, 2);

  const auto readBack = [](std::function<void(Record&)> fill, AwSectionSettings& into) {
    Record r;
    fill(r);
    vxDbXDataFiler filer(Vexaro::ftTeilstrecke, &r.list);
    return ReadSectionSettings(filer, into);
  };
  AwSectionSettings shortBlock;
  EXPECT_FALSE(readBack([](Record& r) { r.real(3.0).real(1.0).real(2.0).i32(1); }, shortBlock));
  EXPECT_EQ(shortBlock.requestedLength, 3.0f);
  EXPECT_EQ(shortBlock.eccentricReducers, 1);
  AwSectionSettings notFinite;
  EXPECT_FALSE(
      readBack([](Record& r) { r.real(3.0).real(std::numeric_limits<double>::quiet_NaN()).real(2.0); }, notFinite));
  EXPECT_EQ(notFinite.requestedLength, 3.0f);
  EXPECT_EQ(notFinite.requestedHeight, 0.0f);
  AwSectionSettings wrongGroup;
  EXPECT_FALSE(readBack([](Record& r) { r.real(3.0).i32(1); }, wrongGroup));
}

// The first colouring keeps the element's colour in the BT record; restoring gives it back and
// forgets it. Label references: only of elements that exist, each once; removing saves.
TEST_F(DrainRecordsInHost, ColoursAndLabelReferences) {
  const CString element = addLine(0.0);
  const CString label = addLine(3.0);
  ASSERT_TRUE(cad->setColorIndex(element, 5));
  {
    auto pipe = Part(AW_ROHR, 0, element);
    pipe->setColor(1);
    pipe->setColor(2);  // the colour of before the first stays
    EXPECT_EQ(pipe->getSavedColor(), 5);
    int now = -1;
    ASSERT_TRUE(pipe->getColor(now));
    EXPECT_EQ(now, 2);
    pipe->addLabelRef(label, L"Standard");
    pipe->addLabelRef(label, L"Standard");
    pipe->addLabelRef(L"FFFFF", L"Standard");  // no such element
    EXPECT_EQ(pipe->getLabelRefs().GetSize(), 1);
  }
  auto back = Part(AW_ROHR, 0, element);
  ASSERT_TRUE(back->loadXData(ComponentRecordKinds()));
  EXPECT_EQ(back->getSavedColor(), 5);
  EXPECT_EQ(back->getLabelRef(L"Standard"), label);
  back->restoreColor();
  int restored = -1;
  ASSERT_TRUE(cad->getColorIndex(element, restored));
  EXPECT_EQ(restored, 5);
  EXPECT_EQ(back->getSavedColor(), -1);
  back->removeLabelRef(label, L"Standard");
  auto again = Part(AW_ROHR, 0, element);
  ASSERT_TRUE(again->loadXData(ComponentRecordKinds()));
  EXPECT_EQ(again->getLabelRefs().GetSize(), 0);
  EXPECT_EQ(again->getSavedColor(), -1);  // the BT record the removal wrote holds no saved colour now
}

// A component given technical data keeps them (as its class will); the base keeps nothing.
struct WithTecData : AwBauteilFrame {
  using AwBauteilFrame::AwBauteilFrame;
  bool setTecData(vxNetTecData* tec) override {
    m_tecData = tec;
    return true;
  }
};

// With technical data a fixture is saved and the element keeps the identity of its record in
// "VX_LAST_TECTYPE_WW"; a name equal to the record's display text is no name of the user's.
TEST_F(DrainRecordsInHost, TechnicalDataNameAndIdentity) {
  const std::string path = tempFile("12056.tec");
  std::ofstream(path, std::ios::binary) << "#NUM 7\r\n#BEZ Bodenablauf DN 100\r\n#TYP 305\r\n#BLK X*\r\n#END\r\n";
  vxNetTecFile file(L"12056", CString(path.c_str()), GetBauteilTypeFromName);
  ASSERT_TRUE(file.readFile());
  ASSERT_EQ(file.getTecDataCount(), 1);
  vxNetTecData* tec = file.getTecData(0);
  EXPECT_EQ(tec->getType(), AW_ABLAUF);

  const CString element = addLine(0.0);
  for (const wchar_t* name : {L"Bodenablauf DN 100", L"Ablauf Küche"}) {
    WithTecData drain(element, AW_ABLAUF);
    AwBauteilFrame(element, AW_ABLAUF).saveXData(ComponentRecordKinds());  // nothing: no data
    drain.setTecData(tec);
    drain.setName(name);
    ASSERT_TRUE(drain.saveXData(ComponentRecordKinds()));
    WithTecData back(element, AW_ABLAUF);
    back.setTecData(tec);
    ASSERT_TRUE(back.loadXData(ComponentRecordKinds()));
    EXPECT_EQ(back.getName(), CString(name) == L"Ablauf Küche" ? CString(name) : CString());
    EXPECT_EQ(back.getDisplayName(), name);
  }
  CString identity;
  ASSERT_NE(cad->getObjectStringVariable(CADWrapper::MODULE_ABWASSER, L"VX_LAST_TECTYPE_WW", identity, 4, element), 0);
  EXPECT_FALSE(identity.IsEmpty());
  EXPECT_EQ(identity, tec->getTypeText() + tec->getSubtypeText());
}

// A BT record of version 4 holds one label handle: taken, with an empty kind, while its element
// exists; dropped silently once it is gone.
TEST_F(DrainRecordsInHost, VersionFourLabelHandle) {
  const CString label = addLine(2.0);
  for (bool erased : {false, true}) {
    if (erased) {
      ASSERT_TRUE(cad->deleteObject(label));
    }
    auto pipe = Part(AW_ROHR, 0);
    Record v4;
    v4.i32(4).i32(0).i32(-1).handle(label).text(L"alt");
    vxDbXDataFiler filer(Vexaro::ftBauteil, &v4.list);
    EXPECT_TRUE(pipe->readXData(filer));
    ASSERT_EQ(pipe->getLabelRefs().GetSize(), erased ? 0 : 1);
    if (!erased) {
      EXPECT_EQ(pipe->getLabelRefs()[0].handle, label);
      EXPECT_EQ(pipe->getLabelRefs()[0].kind, L"");
    }
  }
}

// The gas records in the real host: every kind written, saved as DXF, reopened and read back
// equal (ezdxf reads the file), old and newer versions, and damaged records.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>
#include <string>

#include <netframework/vxReportUtil.h>

#include "ShellOutput.h"
#include "GasHostFixture.h"
#include "netmodel/vxNetRohr.h"

namespace {

vxFilerTypeArray Kinds(std::initializer_list<Vexaro::FilerType> kinds) {
  vxFilerTypeArray array;
  for (Vexaro::FilerType k : kinds) array.Add(k);
  return array;
}

template <class T>
std::unique_ptr<T> Part(const CString& id, int connections) {
  auto part = std::make_unique<T>();
  part->setId(id);
  for (int i = 0; i < connections; ++i) {
    auto* c = new vxNetAnschluss;
    c->position = vxBasePoint3d{1000.0 * i, 0.0, 0.0};
    part->addAnschluss(c);
  }
  return part;
}

// A kind-2 record of the version with the given label part, as an old module wrote it.
void WriteOldRecord(CADWrapper* cad, const CString& id, int32_t version, const CString& label) {
  vxResbufList list;
  list.AddString(kXdAppName, L"VX_GAS_BT");
  list.AddLong(kXdLong, version);
  list.AddLong(kXdLong, 12);  // number
  list.AddLong(kXdLong, 3);   // colour
  list.AddString(kXdText, L"");
  list.AddString(kXdText, L"Alter Text");
  list.AddShort(kXdShort, 1);  // data changed
  list.AddString(version < 3 ? kXdText : kXdHandle, label);
  ASSERT_TRUE(cad->setXData(id, list));
}

// The kind-2 values up to the own text: version, number 0, colour -1, two empty texts, flag 0 and
// no label references.
void AddComponentHead(vxResbufList& list, int32_t version) {
  list.AddString(kXdAppName, L"VX_GAS_BT");
  for (int32_t v : {version, 0, -1}) list.AddLong(kXdLong, v);
  list.AddString(kXdText, L"");
  list.AddString(kXdText, L"");
  list.AddShort(kXdShort, 0);
  list.AddLong(kXdLong, 0);
}

int CountReports(vxNetContainer* container, const wchar_t* title) {
  int n = 0;
  for (const vxReportUtil::report* r : *container->getReports()) n += r->title == title ? 1 : 0;
  return n;
}

}  // namespace

class GasRecords : public GasHostFixture {};

TEST_F(GasRecords, EveryKindSurvivesSavingAndEzdxfFindsVersionSeven) {
  const CString pipeId = addLine(0.0);
  const CString label = addLine(5.0);
  const CString sectionId = addLine(10.0);
  const CString pathId = addLine(20.0);
  const CString installationId = addLine(30.0);
  {
    auto pipe = Part<vxNetRohr>(pipeId, 2);
    pipe->setNumber(17);
    pipe->setText(L"Steigleitung 1");
    pipe->setFixedLength(3.25);
    vxZetaPack pack;
    pack.values[0] = 0.7;
    pack.values[3] = -1.5;
    pack.texts[2] = L"Bogen 90";
    pipe->addZetaPack(pack);
    pipe->getAnschlussAt(0)->text = L"1IG";
    pipe->getAnschlussAt(0)->number = 4;
    pipe->getAnschlussAt(1)->size1 = 0.028;
    pipe->getAnschlussAt(1)->size2Fixed = true;
    pipe->addLabelRef(label, L"DN");
    pipe->showResultColor(1);
    ASSERT_TRUE(pipe->saveXData(Kinds({Vexaro::ftBauteil, Vexaro::ftAnschluss, Vexaro::ftMaterial})));

    vxNetTeilstrecke section;
    section.setId(sectionId);
    section.setNumber(4);
    ASSERT_TRUE(section.saveXData(CString(), false));
    vxNetFliessweg path;
    path.setId(pathId);
    path.setNumber(2);
    ASSERT_TRUE(path.saveFliesswegXData(CString(), false));
    vxNetAnlage installation;
    installation.setId(installationId);
    installation.setNumber(9);
    installation.setName(L"Haus A");
    ASSERT_TRUE(installation.saveAnlageXData(vxFilerTypeArray(), false));
  }
  ASSERT_TRUE(saveAndReopen("records.dxf"));

  auto pipe = Part<vxNetRohr>(pipeId, 2);
  ASSERT_TRUE(pipe->loadXData(Kinds({Vexaro::ftBauteil, Vexaro::ftAnschluss, Vexaro::ftMaterial})));
  EXPECT_EQ(pipe->getNumber(), 0);  // written 0: the numbering gives it anew
  EXPECT_EQ(pipe->getText(), L"Steigleitung 1");
  EXPECT_DOUBLE_EQ(pipe->getFixedLength(), 3.25);
  ASSERT_EQ(pipe->getZetaPacks().GetSize(), 1);
  EXPECT_DOUBLE_EQ(pipe->getZetaPacks()[0]->values[0], 0.7);
  EXPECT_DOUBLE_EQ(pipe->getZetaPacks()[0]->values[3], -1.5);
  EXPECT_EQ(pipe->getZetaPacks()[0]->texts[2], L"Bogen 90");
  EXPECT_EQ(pipe->getAnschlussAt(0)->text, L"1IG");
  EXPECT_EQ(pipe->getAnschlussAt(0)->number, 4);
  EXPECT_DOUBLE_EQ(pipe->getAnschlussAt(1)->size1, 0.028);
  EXPECT_TRUE(pipe->getAnschlussAt(1)->size2Fixed);
  EXPECT_EQ(pipe->getLabelRef(L"DN"), label);
  EXPECT_EQ(pipe->getSavedColor(), 256);  // a new line's own colour: by layer
  // Reading again takes no second copy of the packs.
  pipe->loadXData(Kinds({Vexaro::ftBauteil}));
  EXPECT_EQ(pipe->getZetaPacks().GetSize(), 1);

  vxNetTeilstrecke section;
  section.setId(sectionId);
  EXPECT_TRUE(section.loadXData(CString(), false));
  vxNetFliessweg path;
  path.setId(pathId);
  path.setNumber(2);
  EXPECT_TRUE(path.loadFliesswegXData(CString(), false));
  EXPECT_EQ(path.getNumber(), 0);
  EXPECT_EQ(path.getStoredVersion(), 1);
  vxNetAnlage installation;
  installation.setId(installationId);
  EXPECT_TRUE(installation.loadAnlageXData(vxFilerTypeArray(), false));
  EXPECT_EQ(installation.getDisplayName(), L"Haus A");
  EXPECT_EQ(installation.getNumber(), 0);
  EXPECT_EQ(CountReports(container(), L"Differenz zu aktueller Versionsnummer"), 0);

  if (std::system("/usr/bin/python3 -c 'import ezdxf' 2>/dev/null") != 0)
    GTEST_SKIP() << "python3-ezdxf is not installed: the drawing is not read by ezdxf";
  auto first = [&](const CString& id, const char* apps) {
    return Output(
        "/usr/bin/python3 -c \"import sys, ezdxf\n"
        "d = ezdxf.readfile(sys.argv[1])\n"
        "e = d.entitydb[sys.argv[2]]\n"
        "for app in sys.argv[3].split(','):\n"
        "    tags = e.get_xdata(app)\n"
        "    print(app, tags[0].code, tags[0].value, len(tags))\n"
        "\" " +
        tempFile("records.dxf") + " " + std::string(CStringA(id).GetString()) + " " + apps);
  };
  // BT: version, number, colour, two texts, flag, count, two handles, text, length, pack count,
  // one pack of seven values: 19 values.
  EXPECT_EQ(first(pipeId, "VX_GAS_BT,VX_GAS_ANS,VX_GAS_MAT"),
            "VX_GAS_BT 1071 7 19\nVX_GAS_ANS 1071 7 16\nVX_GAS_MAT 1071 7 5\n");
  EXPECT_EQ(first(sectionId, "VX_GAS_TS"), "VX_GAS_TS 1071 1 2\n");
  EXPECT_EQ(first(pathId, "VX_GAS_FW"), "VX_GAS_FW 1071 1 2\n");
  EXPECT_EQ(first(installationId, "VX_GAS_AN"), "VX_GAS_AN 1071 1 3\n");
}

// Version 4 keeps one label handle: a deleted label gives no reference, a living one a reference
// without kind. Version 2 held it as a text.
TEST_F(GasRecords, OldLabelHandlesOnlyOfLivingObjects) {
  const CString element = addLine(0.0);
  const CString living = addLine(5.0);
  const CString deleted = addLine(10.0);
  ASSERT_TRUE(erase(deleted));
  struct Case {
    int32_t version;
    CString label;
    bool kept;
  };
  const Case cases[] = {{4, deleted, false}, {4, living, true}, {2, living, true}, {3, L"FFFFF", false}};
  for (const Case& c : cases) {
    WriteOldRecord(cad, element, c.version, c.label);
    auto part = Part<vxNetBauteil>(element, 2);
    ASSERT_TRUE(part->loadXData(Kinds({Vexaro::ftBauteil}))) << c.version;
    labelIDArray refs;
    EXPECT_EQ(part->getLabelRefs(refs, CString()), c.kept) << c.version;
    if (c.kept) {
      EXPECT_EQ(refs[0].handle, living);
    }
    EXPECT_EQ(part->getSavedColor(), 3);
    EXPECT_TRUE(part->isDataChanged());
    EXPECT_EQ(part->getNumber(), 12);
    EXPECT_EQ(part->getText(), L"Alter Text");  // the second text, below version 7
  }
}

// A record of version 8 is read as far as it goes, reported once for the component and left
// untouched when the component saves.
TEST_F(GasRecords, NewerRecordIsReportedOnceAndKept) {
  const CString element = addLine(0.0);
  vxResbufList list;
  list.AddString(kXdAppName, L"VX_GAS_BT");
  for (int32_t v : {8, 5, 2}) list.AddLong(kXdLong, v);
  list.AddString(kXdText, L"");
  list.AddString(kXdText, L"");
  list.AddShort(kXdShort, 0);
  list.AddLong(kXdLong, 0);
  list.AddString(kXdText, L"Neu");
  list.AddString(kXdText, L"ein Wert der neuen Fassung");
  ASSERT_TRUE(cad->setXData(element, list));

  auto part = Part<vxNetBauteil>(element, 2);
  EXPECT_TRUE(part->loadXData(Kinds({Vexaro::ftBauteil})));
  EXPECT_TRUE(part->loadXData(Kinds({Vexaro::ftBauteil})));
  EXPECT_EQ(part->getText(), L"Neu");
  EXPECT_EQ(part->getSavedColor(), 2);
  EXPECT_EQ(CountReports(container(), L"Differenz zu aktueller Versionsnummer"), 0);
  int newer = 0;
  for (const vxReportUtil::report* r : *container()->getReports())
    newer += r->title.Find(L"h\u00f6herer Versionsnummer") >= 0 ? 1 : 0;
  EXPECT_EQ(newer, 1);

  part->setText(L"geändert");
  part->saveXData(Kinds({Vexaro::ftBauteil}));
  vxResbufList stored;
  ASSERT_TRUE(cad->getXData(element, stored, L"VX_GAS_BT"));
  vxDbXDataFiler filer(Vexaro::ftBauteil, &stored);
  int32_t version = 0;
  ASSERT_TRUE(filer.readInt32(version));
  EXPECT_EQ(version, 8);
  EXPECT_EQ(filer.remainingValues(), 8u);  // untouched
}

// Damaged records: the fields read so far stay, the answer is false, nothing is read past the
// list and nothing is written back.
TEST_F(GasRecords, DamagedRecordsAreRefused) {
  const CString element = addLine(0.0);
  struct Case {
    const char* what;
    Vexaro::FilerType kind;
    std::function<void(vxResbufList&)> fill;
  };
  const double inf = std::numeric_limits<double>::infinity();
  const Case cases[] = {
      {"empty", Vexaro::ftBauteil, [](vxResbufList&) {}},
      {"version 0", Vexaro::ftBauteil, [](vxResbufList& l) { l.AddLong(kXdLong, 0); }},
      {"version -3", Vexaro::ftMaterial, [](vxResbufList& l) { l.AddLong(kXdLong, -3); }},
      {"wrong group", Vexaro::ftBauteil, [](vxResbufList& l) { l.AddString(kXdText, L"7"); }},
      {"short", Vexaro::ftBauteil,
       [](vxResbufList& l) {
         l.AddLong(kXdLong, 7);
         l.AddLong(kXdLong, 1);
       }},
      {"label count of a million", Vexaro::ftBauteil,
       [](vxResbufList& l) {
         for (int32_t v : {7, 0, -1}) l.AddLong(kXdLong, v);
         l.AddString(kXdText, L"");
         l.AddString(kXdText, L"");
         l.AddShort(kXdShort, 0);
         l.AddLong(kXdLong, 1000000);
       }},
      {"connection count beyond the values", Vexaro::ftAnschluss,
       [](vxResbufList& l) {
         l.AddLong(kXdLong, 7);
         l.AddShort(kXdShort, 2);
         l.AddShort(kXdShort, 1);
       }},
      {"connection of another count", Vexaro::ftAnschluss,
       [](vxResbufList& l) {
         l.AddLong(kXdLong, 7);
         l.AddShort(kXdShort, 3);
       }},
      {"non-finite number", Vexaro::ftAnschluss,
       [&](vxResbufList& l) {
         l.AddLong(kXdLong, 7);
         l.AddShort(kXdShort, 2);
         for (int i = 0; i < 2; ++i) {
           l.AddShort(kXdShort, 1);
           l.AddShort(kXdShort, 0);
           l.AddDouble(kXdReal, inf);
           l.AddShort(kXdShort, 0);
           l.AddDouble(kXdReal, 1.0);
           l.AddShort(kXdShort, 0);
           l.AddString(kXdText, L"x");
         }
       }},
  };
  for (const Case& c : cases) {
    vxResbufList list;
    list.AddString(kXdAppName, GetXDataAppName(c.kind));
    c.fill(list);
    auto part = Part<vxNetBauteil>(element, 2);
    part->getAnschlussAt(0)->text = L"vorher";
    vxDbXDataFiler filer(c.kind, &list);
    EXPECT_FALSE(part->readXData(filer)) << c.what;
    EXPECT_EQ(part->getAnschlussAt(0)->text, L"vorher") << c.what;
    vxResbufList none;
    EXPECT_FALSE(cad->getXData(element, none, GetXDataAppName(c.kind))) << c.what;
  }
  // The pipe's zeta pack count is bounded the same way.
  vxResbufList list;
  AddComponentHead(list, 7);
  list.AddString(kXdText, L"");
  list.AddDouble(kXdReal, 2.0);
  list.AddLong(kXdLong, 1000000);
  auto pipe = Part<vxNetRohr>(element, 2);
  vxDbXDataFiler filer(Vexaro::ftBauteil, &list);
  EXPECT_FALSE(pipe->readXData(filer));
  EXPECT_DOUBLE_EQ(pipe->getFixedLength(), 2.0);  // read before the count
  EXPECT_EQ(pipe->getZetaPacks().GetSize(), 0);
}

// A pipe record of version 5 holds the fixed length but no packs.
TEST_F(GasRecords, PipeRecordOfVersionFiveHasNoPacks) {
  const CString element = addLine(0.0);
  vxResbufList list;
  AddComponentHead(list, 5);
  list.AddDouble(kXdReal, 1.75);
  auto pipe = Part<vxNetRohr>(element, 2);
  vxDbXDataFiler filer(Vexaro::ftBauteil, &list);
  EXPECT_TRUE(pipe->readXData(filer));
  EXPECT_DOUBLE_EQ(pipe->getFixedLength(), 1.75);
  EXPECT_EQ(pipe->getZetaPacks().GetSize(), 0);
}

// Colours: restoring without a result colour changes and writes nothing; after one, the element's
// own colour comes back and "none" is saved.
TEST_F(GasRecords, ResultColourAndItsRestore) {
  const CString element = addLine(0.0);
  auto part = Part<vxNetBauteil>(element, 2);
  part->restoreColor();
  vxResbufList none;
  EXPECT_FALSE(cad->getXData(element, none, L"VX_GAS_BT"));
  part->showResultColor(3);
  int color = -1;
  ASSERT_TRUE(cad->getColorIndex(element, color));
  EXPECT_EQ(color, 3);
  EXPECT_EQ(part->getSavedColor(), 256);  // by layer
  part->restoreColor();
  ASSERT_TRUE(cad->getColorIndex(element, color));
  EXPECT_EQ(color, 256);
  auto back = Part<vxNetBauteil>(element, 2);
  ASSERT_TRUE(back->loadXData(Kinds({Vexaro::ftBauteil})));
  EXPECT_EQ(back->getSavedColor(), -1);
}

// Label references: only living objects, once per pair; removal by kind; a copy forwards to its
// source.
TEST_F(GasRecords, LabelReferencesAndCopySource) {
  const CString element = addLine(0.0);
  const CString a = addLine(5.0);
  const CString b = addLine(10.0);
  auto source = Part<vxNetBauteil>(element, 2);
  auto copy = Part<vxNetBauteil>(CString(), 2);
  copy->setCopySource(source.get());
  copy->addLabelRef(a, L"DN");
  copy->addLabelRef(a, L"DN");
  copy->addLabelRef(b, L"DN");
  copy->addLabelRef(L"FFFFF", L"DN");
  copy->addLabelRef(b, L"Text");
  EXPECT_EQ(source->getLabelRefs().GetSize(), 3);
  EXPECT_EQ(source->getLabelRef(L"DN"), b);
  copy->removeLabelRefs(L"DN");
  EXPECT_EQ(source->getLabelRef(L"DN"), CString());
  EXPECT_EQ(source->getLabelRef(L"Text"), b);
  // Saved on the source's element.
  auto back = Part<vxNetBauteil>(element, 2);
  ASSERT_TRUE(back->loadXData(Kinds({Vexaro::ftBauteil})));
  EXPECT_EQ(back->getLabelRef(L"Text"), b);
}

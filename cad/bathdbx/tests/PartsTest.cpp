// Frame parts: placement, cutting, descriptions, drawing into the drawing
// (read by ezdxf) and weights.
#include <gtest/gtest.h>

#include <numbers>

#include "FrameTestSupport.h"
#include "cadcommon/Blocks.h"

namespace {

// partBlocks() is state that outlives a test, since initPartBlocks() fills it anew from the
// settings. SetUp therefore calls it again before each test, so that the result does not depend on
// which test ran before.
class Parts : public FrameDrawing {
 protected:
  void SetUp() override {
    FrameDrawing::SetUp();
    initPartBlocks();
    partBlocks().layer = L"";
  }
};

// Starts at the origin, so that distances along the profile equal world x. The number 7 comes back
// in the description as "Zeile 7".
CIwKonsProfil profileAlongX(double length) {
  return CIwKonsProfil(7, AcGePoint3d(0, 0, 0), AcGePoint3d(length, 0, 0), frametest::kZ);
}

}  // namespace

// A profile is drawn as a row of inserts of one block that is 1 mm long, so the x scale of an
// insert is the length of its piece. 12000 gives 5000, 5000 and the remainder 2000; exactly 5000
// gives one piece and no empty second one. 50000 still gives ten pieces, but at 50000.5 nothing at
// all is drawn and the returned id is null, rather than a profile cut short.
TEST_F(Parts, ProfilesDrawnInPiecesOfAtMostFiveMetres) {
  struct Case {
    double length;
    std::vector<double> pieces;  // frametest::kX scales, in order along the profile
  } cases[] = {
      {12000, {5000, 5000, 2000}}, {5000, {5000}}, {50000, std::vector<double>(10, 5000)}, {50000.5, {}}, {64, {64}},
  };
  for (const Case& c : cases) {
    // A new database for each case, because modelSpaceInserts() takes no argument and would
    // otherwise count the inserts of the earlier cases too.
    AcDbDatabase db;
    acdbHostApplicationServices()->setWorkingDatabase(&db);
    CIwKonsProfil p(1, AcGePoint3d(100, 200, 300), AcGePoint3d(100 + c.length, 200, 300), frametest::kZ);
    const AcDbObjectId id = p.draw(nullptr);
    EXPECT_EQ(id.isNull(), c.pieces.empty()) << c.length;
    const auto seen = modelSpaceInserts();
    ASSERT_EQ(seen.size(), c.pieces.size()) << c.length;
    // A piece must begin exactly where the one before it ended: for 12000 that is at x = 100, 5100
    // and 10100.
    double x = 100;
    for (size_t i = 0; i < seen.size(); ++i) {
      EXPECT_EQ(seen[i].block, L"Profil");
      EXPECT_NEAR(seen[i].scale.sx, c.pieces[i], 1e-9) << c.length << " piece " << i;
      EXPECT_NEAR(seen[i].position.x, x, 1e-9);
      EXPECT_NEAR(seen[i].position.y, 200, 1e-9);
      EXPECT_NEAR(seen[i].position.z, 300, 1e-9);
      x += c.pieces[i];
    }
    // db is destroyed at the end of this pass, so the fixture's drawing becomes the working
    // database again before that.
    acdbHostApplicationServices()->setWorkingDatabase(&m_db);
  }
}

// cut(from, to) removes a stretch measured from the start of the profile. What is left before it
// stays in this profile; what is left behind it comes back as a new profile that the caller owns.
// A remainder that is too short is dropped: in these cases 40 mm is dropped and 65 mm is kept.
TEST_F(Parts, CutsAndTheShortestPiece) {
  // With 40 to 200 the front remainder of 40 is dropped, so this profile itself becomes the rear
  // one, start 200 and length 800, and no new profile is made. With 40 to 960 both remainders are
  // 40: the profile turns inactive and keeps its old start and length.
  struct Case {
    double from, to;
    bool split;
    double start, length;  // of this profile afterwards
    bool active;
    double pieceStart, pieceLength;
  } cases[] = {
      {100, 200, true, 0, 100, true, 200, 800}, {40, 200, false, 200, 800, true, 0, 0},
      {100, 960, false, 0, 100, true, 0, 0},    {40, 960, false, 0, 1000, false, 0, 0},
      {65, 935, true, 0, 65, true, 935, 65},    {1001, 1200, false, 0, 1000, true, 0, 0},  // beyond the end
      {-300, -1, false, 0, 1000, true, 0, 0},                                              // before the start
      {500, 400, false, 0, 1000, true, 0, 0},                                              // from > to changes nothing
  };
  for (const Case& c : cases) {
    CIwKonsProfil p = profileAlongX(1000);
    p.kind = 3;
    // The part sits in slot 1 and has one owner at a time. A split must clear the slot here when
    // it hands the part to the piece, or both profiles would delete it.
    auto* end = new CIwKonsConnector(1, AcGePoint3d(1000, 0, 0), frametest::kX, frametest::kZ, 0, false);
    p.attached[1] = end;
    std::unique_ptr<CIwKonsProfil> piece(p.cut(c.from, c.to));
    ASSERT_EQ(piece != nullptr, c.split) << c.from << ".." << c.to;
    EXPECT_NEAR(p.origin.x, c.start, 1e-9) << c.from;
    EXPECT_NEAR(p.length, c.length, 1e-9) << c.from;
    EXPECT_EQ(p.active, c.active) << c.from;
    if (piece) {
      EXPECT_NEAR(piece->origin.x, c.pieceStart, 1e-9);
      EXPECT_NEAR(piece->length, c.pieceLength, 1e-9);
      EXPECT_EQ(piece->kind, 3);
      // The piece carries the description given where it is made, not a copy of "Profil, Zeile 7"
      // from the profile that was cut. Only the kind is compared as carried over.
      EXPECT_EQ(piece->description, L"Profil, Zeile 185");
      EXPECT_EQ(piece->attached[1], end);  // the end part goes with the end piece
      EXPECT_EQ(p.attached[1], nullptr);
    } else {
      // Without a split the part stays here, even when the profile was shortened, moved to the
      // rear remainder or made inactive.
      EXPECT_EQ(p.attached[1], end);
    }
  }
  // The axis forms cut by world coordinates.
  CIwKonsProfil up(2, AcGePoint3d(0, 0, 100), AcGePoint3d(0, 0, 1100), frametest::kX);
  // The profile starts at z = 100, so a cut at 860 leaves 860 - 100 = 760. The upper limit 2040
  // lies beyond its end at 1100, hence no upper piece.
  std::unique_ptr<CIwKonsProfil> upper(up.cutZ(860, 2040));
  EXPECT_EQ(upper, nullptr);
  EXPECT_NEAR(up.length, 760, 1e-9);
}

TEST_F(Parts, PlacementAxesAndAttachment) {
  // A stud on the +x side of its line: the axis lies 20 mm along +x.
  CIwKonsProfil p(3, AcGePoint3d(80, 40, 40), AcGePoint3d(80, 40, 1140), frametest::kX);
  EXPECT_TRUE(p.getNormal().isEqualTo(frametest::kX));
  EXPECT_TRUE(p.getAxisStartPoint().isEqualTo(AcGePoint3d(100, 40, 40)));
  EXPECT_TRUE(p.getAxisPoint(1).isEqualTo(AcGePoint3d(100, 40, 1140)));
  // An index that names no point gives the origin instead of failing.
  EXPECT_TRUE(p.getPoint(7).isEqualTo(AcGePoint3d::kOrigin));
  // Four slots; a fifth part is not taken.
  std::vector<CIwKonsConnector*> parts;
  for (int i = 0; i < 5; ++i)
    parts.push_back(new CIwKonsConnector(i, AcGePoint3d(80, 40, 40), frametest::kX, frametest::kZ, 0, false));
  for (int i = 0; i < 4; ++i) EXPECT_EQ(p.attachPart(parts[size_t(i)]), parts[size_t(i)]);
  // A refused part stays with the caller, who still holds the pointer; it is attached further
  // down, once a slot is free.
  EXPECT_EQ(p.attachPart(parts[4]), nullptr);
  // A part taken out of its slot is the caller's: deleting it leaves the
  // profile nothing to delete twice, and the free slot takes the next part.
  EXPECT_TRUE(p.detachPart(parts[1]));
  EXPECT_FALSE(p.detachPart(parts[1]));
  // Slot 1 is empty at this moment, so a null pointer must not be matched with the null in the
  // free slot and reported as detached.
  EXPECT_FALSE(p.detachPart(nullptr));
  EXPECT_EQ(p.attached[1], nullptr);
  delete parts[1];
  // The only gap is slot 1, between occupied ones, so the part must go there and not behind the
  // others.
  EXPECT_EQ(p.attachPart(parts[4]), parts[4]);
  EXPECT_EQ(p.attached[1], parts[4]);
  EXPECT_EQ(p.attached[0], parts[0]);
  // setActive() passes the state on to the attached parts, whereas writing the field active
  // changes this profile alone. The weight test relies on that difference.
  p.setActive(false);
  for (CIwKonsGeo* a : p.attached) EXPECT_FALSE(a->active);
  // A quarter turn about the axis takes the reference line round the axis.
  CIwKonsProfil rail(4, AcGePoint3d(20, 130, 1180), AcGePoint3d(1980, 130, 1180), -frametest::kZ);
  // The normal is -z, so the axis lies 20 mm below the line, at y = 130 and z = 1160. Seen from
  // the axis the line is at (0, +20) in y and z; minus 90 degrees about the x direction takes that
  // to (+20, 0), hence y = 150 and z = 1160. The normal turns from -z to -y with it.
  rail.rotateAboutAxis(-frametest::kHalfTurn / 2);
  EXPECT_TRUE(rail.getStartPoint().isEqualTo(AcGePoint3d(20, 150, 1160), makeTol(1e-9, 1e-9)));
  EXPECT_TRUE(rail.getNormal().isEqualTo(-frametest::kY, makeTol(1e-9, 1e-9)));
}

TEST_F(Parts, DescriptionsAndTags) {
  CIwKonsProfil p = profileAlongX(100);
  EXPECT_EQ(p.description, L"Profil, Zeile 7");
  struct Case {
    const wchar_t* kind;
    int line;
    const wchar_t* before;
    const wchar_t* after;
  } cases[] = {
      {nullptr, 0, L"alt", L"alt"},
      {nullptr, 5, L"alt", L"Element, Zeile 5"},
      {L"Winkel", 0, L"alt", L"Winkel"},
      {L"Winkel", 3, L"", L"Winkel, Zeile 3"},
  };
  for (const Case& c : cases) {
    p.description = c.before;
    p.setDescription(c.kind, c.line);
    EXPECT_EQ(p.description, c.after);
  }
  p.description = L"Profil, Zeile 1";
  // Tags live in the description text itself, appended after a comma. setDescription() replaces
  // that text, so it has to come before the tags or they are lost.
  p.addTag(L"cutOut", L"", 0);
  p.addTag(L"VProfAboveElement", L"CVwKonstruktion::makeVProf", 12);
  EXPECT_EQ(p.description, L"Profil, Zeile 1, cutOut, VProfAboveElement, CVwKonstruktion::makeVProf, Zeile 12");
  EXPECT_TRUE(p.hasTag(L"cutOut"));
  EXPECT_FALSE(p.hasTag(L"Profil"));  // at the very start: not a tag
  EXPECT_FALSE(p.hasTag(L"upperModuleProfile"));

  std::vector<CIwKonsProfil*> list;
  // The template argument is spelled out because a pointer type cannot be deduced from nullptr. A
  // null profile is passed over, so it does not end up in the list.
  AddProfile<CIwKonsProfil>(nullptr, list, L"CVwKonstruktion::calcRoofs", 3);
  EXPECT_TRUE(list.empty());
  auto* q = new CIwKonsProfil(9, AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0), frametest::kZ);
  AddProfile(q, list, L"CVwKonstruktion::calcRoofs", 3);
  auto* r = new CIwKonsProfil(10, AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0), frametest::kZ);
  AddProfile(r, list, L"", 0);
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(q->description, L"Profil, Zeile 9, AddProfile, CVwKonstruktion::calcRoofs, Zeile 3");
  EXPECT_EQ(r->description, L"Profil, Zeile 10");
  // The vector holds plain pointers, so the two profiles have to be deleted explicitly.
  deleteAllParts(list);
}

TEST_F(Parts, Weights) {
  struct Case {
    const char* name;
    std::unique_ptr<CIwKonsGeo> part;
    double kg;  // by hand
  };
  // Filled with push_back because a braced list would copy its elements, and a unique_ptr cannot
  // be copied.
  std::vector<Case> cases;
  // A full piece of 5000 mm weighs 6.67 kg, so half of it weighs 3.335 kg.
  cases.push_back({"profile 2500",
                   std::make_unique<CIwKonsProfil>(1, AcGePoint3d(0, 0, 0), AcGePoint3d(2500, 0, 0), frametest::kZ),
                   2500.0 / 5000 * 6.67});
  // An angle of 0.005 still counts as straight, while 0.3 further down already makes a step
  // connector of 1.164 kg.
  cases.push_back({"straight",
                   std::make_unique<CIwKonsConnector>(1, AcGePoint3d(), frametest::kX, frametest::kZ, 0.005, false),
                   0.137});
  // At 45 degrees the last argument decides: true gives the weight of a straight connector, false
  // that of a step.
  cases.push_back({"45 allowed",
                   std::make_unique<CIwKonsConnector>(1, AcGePoint3d(), frametest::kX, frametest::kZ,
                                                      frametest::kHalfTurn / 4, true),
                   0.137});
  cases.push_back({"45 not allowed",
                   std::make_unique<CIwKonsConnector>(1, AcGePoint3d(), frametest::kX, frametest::kZ,
                                                      frametest::kHalfTurn / 4, false),
                   1.164});
  cases.push_back(
      {"step", std::make_unique<CIwKonsConnector>(1, AcGePoint3d(), frametest::kX, frametest::kZ, 0.3, false), 1.164});
  cases.push_back({"double",
                   std::make_unique<CIwKonsDoubleConnector>(1, AcGePoint3d(), frametest::kY, frametest::kX, 45, 130),
                   0.127});
  cases.push_back({"angle",
                   std::make_unique<CIwKonsWinkel>(1, AcGePoint3d(), frametest::kY, frametest::kX, L"Winkel2", true),
                   0.435});
  for (const Case& c : cases) EXPECT_NEAR(c.part->getWeight(), c.kg, 1e-12) << c.name;
  // These parts have nothing attached, so switching them off brings the weight to exactly 0. The
  // profile below shows the other case.
  for (const Case& c : cases) c.part->active = false;
  for (const Case& c : cases) EXPECT_EQ(c.part->getWeight(), 0) << c.name;

  // An inactive profile weighs its two straight connectors.
  CIwKonsProfil p = profileAlongX(1000);
  p.attachPart(new CIwKonsConnector(1, AcGePoint3d(), frametest::kX, frametest::kZ, 0, false));
  p.attachPart(new CIwKonsConnector(1, AcGePoint3d(), frametest::kX, frametest::kZ, 0, false));
  // Only the field is written, so the two connectors stay active: the profile counts 0 for itself
  // and 0.137 for each of them. setActive(false) would have switched them off as well.
  p.active = false;
  EXPECT_NEAR(p.getWeight(), 2 * 0.137, 1e-12);
  CIwKonsWinkel mirrored(1, AcGePoint3d(), frametest::kY, frametest::kX, L"Winkel2", true);
  // The last argument mirrors the part through a negative y scale. The block name serves as the
  // kind in the description.
  EXPECT_EQ(mirrored.scale[1], -1);
  EXPECT_EQ(mirrored.description, L"Winkel2, Zeile 1");
}

TEST_F(Parts, StepAndDoubleConnectorBlocksGeneratedOnceAndReadByEzdxf) {
  CIwKonsConnector straight(1, AcGePoint3d(10, 0, 0), frametest::kX, frametest::kZ, 0.005, false);
  CIwKonsConnector step1(2, AcGePoint3d(100, 0, 0), frametest::kX, frametest::kZ, frametest::kHalfTurn / 4, false);
  CIwKonsConnector step2(3, AcGePoint3d(300, 0, 0), -frametest::kX, frametest::kZ, frametest::kHalfTurn / 4, false);
  // 100.4 and 99.6 both round to 100, so the two connectors share one block name.
  CIwKonsDoubleConnector d1(4, AcGePoint3d(500, 0, 0), frametest::kY, frametest::kX, 30, 100.4);
  CIwKonsDoubleConnector d2(5, AcGePoint3d(700, 0, 0), frametest::kY, frametest::kX, 30, 99.6);
  CIwKonsWinkel angle(6, AcGePoint3d(900, 0, 0), frametest::kY, frametest::kX, L"Winkel3", false);
  // pi / 4 is 0.785398; times 10000 and cut off, not rounded, that gives 7853. step2 points the
  // other way but has the same angle and so uses the same block.
  EXPECT_EQ(step1.stepBlockName(), L"Quilverbinder_7853");
  EXPECT_EQ(d1.generatedBlockName(), L"Parallelverbinder_100");
  EXPECT_EQ(d2.generatedBlockName(), L"Parallelverbinder_100");
  // The order matters for the shared blocks. d1 is drawn before d2, so its exact 100.4 goes into
  // the block and the body is scaled by 100.4 / 133 = 0.7549; with d2 first it would be 99.6 / 133
  // = 0.7489.
  for (CIwKonsGeo* g : std::vector<CIwKonsGeo*>{&straight, &step1, &step2, &d1, &d2, &angle})
    EXPECT_FALSE(g->draw(nullptr).isNull());
  const auto seen = modelSpaceInserts();
  EXPECT_EQ(countInserts(seen, L"Verbinder"), 1);
  EXPECT_EQ(countInserts(seen, L"Quilverbinder_7853"), 2);
  EXPECT_EQ(countInserts(seen, L"Parallelverbinder_100"), 2);
  EXPECT_EQ(countInserts(seen, L"Winkel3"), 1);
  EXPECT_NEAR(step1.getWeight(), 1.164, 1e-12);
  // The inserted body of the first double connector has gone from model space.
  EXPECT_EQ(countInserts(seen, L"Doppelverbinder"), 0);
  EXPECT_EQ(seen.size(), 6u);

  TempFolder temp;
  const auto file = temp.path() / "connectors.dxf";
  ASSERT_EQ(m_db.dxfOut(file.wstring().c_str()), Acad::eOk);
  // Skipped only at this point, so that the checks on the inserts and the DXF export run without
  // ezdxf too.
  if (!haveEzdxf()) GTEST_SKIP() << "python3-ezdxf is not installed";
  // h = (pi/2 - pi/4) / 2 = pi/8, d = 61 / tan(pi/8) = 147.27: the nested
  // references stand 147.27 above the origin, the screw 61 along x.
  const std::string out = runProgram(
      "/usr/bin/python3 -c \"import sys, ezdxf\n"
      "doc = ezdxf.readfile(sys.argv[1])\n"
      "for name in ('Quilverbinder_7853', 'Parallelverbinder_100'):\n"
      "    b = doc.blocks.get(name)\n"
      "    for e in b.query('INSERT'):\n"
      "        p = e.ocs().to_wcs(e.dxf.insert)\n"
      "        print(name, e.dxf.name, round(p.x, 2), round(p.y, 2), round(p.z, 2), round(float(e.dxf.zscale), 4))\n"
      "print(len([b for b in doc.blocks if b.name.startswith('Quilverbinder_')]))\n"
      "\" '" +
      file.string() + "'");
  // The script prints block, nested block, insert point and z scale. It converts the points to
  // world coordinates first, since DXF stores them in the insert's own plane and a turned insert
  // would otherwise show other numbers.
  EXPECT_NE(out.find("Quilverbinder_7853 Verbinder2 0.0 0.0 147.27 1.0"), std::string::npos) << out;
  EXPECT_NE(out.find("Quilverbinder_7853 GelenkSchraube 61.0 0.0 147.27 1.0"), std::string::npos) << out;
  // B turned by 3 pi / 4 about -frametest::kY through (61, 0, 147.27): its origin,
  // 61 before that axis, comes to (61 + 61 cos 45, 0, 147.27 - 61 sin 45).
  EXPECT_NE(out.find("Quilverbinder_7853 Verbinder2 104.13 0.0 104.13 1.0"), std::string::npos) << out;
  // The body scaled 100.4 / 133 along z and two clamps 30 mm either side.
  EXPECT_NE(out.find("Parallelverbinder_100 Doppelverbinder 0.0 0.0 0.0 0.7549"), std::string::npos) << out;
  EXPECT_NE(out.find("Parallelverbinder_100 Klammer 0.0 0.0 -30.0 1.0"), std::string::npos) << out;
  EXPECT_NE(out.find("Parallelverbinder_100 Klammer 0.0 0.0 30.0 1.0"), std::string::npos) << out;
  EXPECT_NE(out.find("\n1\n"), std::string::npos) << out;  // one step block
}

TEST_F(Parts, SimpleDrawingsSwitchTheProfileFile) {
  // A variable that is not defined counts like 1; in these cases only a defined 0 selects
  // Profil.dwg.
  struct Case {
    bool define;
    int value;
    const wchar_t* file;
  } cases[] = {{true, 0, L"Profil.dwg"}, {true, 1, L"_Profil.dwg"}, {false, 0, L"_Profil.dwg"}};
  for (const Case& c : cases) {
    // Drops the value of the case before. Without this the third case would still find the
    // variable defined.
    releaseBathVars();
    if (c.define) bathVars()->make_set(L"IW_USE_SIMPLE_DRAWINGS", c.value, 2);
    // The file names are settled in this call, so the variable must be set before it.
    initPartBlocks();
    const CString& f = partBlocks().profile;
    // The backslash is compared as well, because "_Profil.dwg" also ends in "Profil.dwg" and would
    // pass for it.
    EXPECT_EQ(f.Right(static_cast<int>(wcslen(c.file)) + 1), CString(L"\\") + c.file) << f.GetString();
  }
  EXPECT_EQ(partBlockFile(L"Klammer").Right(12), L"\\Klammer.dwg");
}

TEST_F(Parts, ThePartBlocksAreTheGeneratorsAndOpenInEzdxf) {
  TempFolder temp;
  // The generator fills two folders, c and p; p is the one compared with the files in
  // Support/bathdbx. The quotes keep a path with blanks together in the shell.
  ASSERT_EQ(std::system((std::string(BATHBLOCKGEN) + " '" + (temp.path() / "c").string() + "' '" +
                         (temp.path() / "p").string() + "'")
                            .c_str()),
            0);
  std::string args;
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(temp.path() / "p")) {
    const auto committed = std::filesystem::path(VX_DATA_DIR) / "Support" / "bathdbx" / entry.path().filename();
    // Read as binary, so that differing line ends count as well. A file that is missing in Support
    // reads as empty text and so shows up as a difference.
    std::ifstream a(entry.path(), std::ios::binary), b(committed, std::ios::binary);
    const std::string ta((std::istreambuf_iterator<char>(a)), {}), tb((std::istreambuf_iterator<char>(b)), {});
    EXPECT_EQ(ta, tb) << committed << " differs from the generator's";
    // ezdxf is given the files from Support, not those just generated.
    args += " '" + committed.string() + "'";
    ++files;
  }
  // Without this count an empty folder would pass, as the loop would have compared nothing.
  EXPECT_EQ(files, 12 + 5);
  if (!haveEzdxf()) GTEST_SKIP() << "python3-ezdxf is not installed";
  // Each a box of twelve edges; the profile 1 mm long, the double
  // connector's body 133 mm along z.
  const std::string out = runProgram(
      "/usr/bin/python3 -c \"import sys, os, ezdxf\n"
      "for f in sorted(sys.argv[1:]):\n"
      "    doc = ezdxf.readfile(f)\n"
      "    pts = [v.dxf.location for e in doc.modelspace().query('POLYLINE') for v in e.vertices]\n"
      "    xs = [p.x for p in pts]; zs = [p.z for p in pts]\n"
      "    print(os.path.basename(f), len(doc.modelspace()), round(max(xs) - min(xs), 1), round(max(zs) - min(zs), "
      "1))\n"
      "\"" +
      args);
  // After the file name come the number of entities and the extents in x and z. The extent of 1.0
  // in x is what allows a length to be used directly as the scale of the profile.
  EXPECT_NE(out.find("Profil.dxf 6 1.0 40.0"), std::string::npos) << out;
  EXPECT_NE(out.find("_Profil.dxf 6 1.0 40.0"), std::string::npos) << out;
  // The 133 along z is the divisor for the scale of the body in the generated parallel connector
  // blocks.
  EXPECT_NE(out.find("Doppelverbinder.dxf 6 40.0 133.0"), std::string::npos) << out;
  EXPECT_NE(out.find("Gestellfuss.dxf 6"), std::string::npos) << out;
}

// The sheet of a drawn scheme read back by ezdxf: the frame per page
// format, the page division, the title block's texts, the logo, the remarks
// box and the legend of the pipe systems drawn.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "HandScheme.h"
#include "KdUiTestDb.h"
#include "TestNetModule.h"
#include "VexaroKDUI/App.h"
#include "VexaroKDUI/KdUiModule.h"
#include "VexaroKDUI/SgDrawing.h"
#include "VexaroKDUI/SgFiler.h"
#include "base3d/framework/FrameworkHelpers.h"
#include "cadcommon/Layers.h"
#include "cadcommon/VexaroVars.h"

using namespace SG;

namespace {

// Pipe systems by index: rigid ones and flexible ones.
class CSheetNamingModule : public CTestNetModule {
 public:
  bool getRohrsystemName(bool flexible, int index, CString& name) override {
    name.Format(flexible ? L"Flex %d" : L"System %d", index);
    return true;
  }
};

class CSheetLogoHost : public COrNetModuleExports {
 public:
  void notifySchemeChanged() override {}
  void selectProjectElement(int) override {}
  void getProjectPath(CString& path) override { path.Empty(); }
  void getLogoFile(CString& path) override { path = logo; }
  CString logo;
};

// The host with its naming module registered for heating while it lives.
struct SheetHostScope {
  CSheetLogoHost host;
  CSheetNamingModule module;
  SheetHostScope() {
    host.SetNetModulePtr(&module);
    CKdUiModule::GetImplPtr()->SetHostModule(&host, NetHeating);
  }
  ~SheetHostScope() { CKdUiModule::GetImplPtr()->SetHostModule(nullptr, NetHeating); }
};

struct SheetPageScope {
  SheetPageScope(double w, double h) {
    KdUiVars()->make_set(L"SCHEMA_SEITENBREITE", w, 0);
    KdUiVars()->make_set(L"SCHEMA_SEITENHOEHE", h, 0);
  }
  ~SheetPageScope() {
    KdUiVars()->set(L"SCHEMA_SEITENBREITE", 420.0, 0);
    KdUiVars()->set(L"SCHEMA_SEITENHOEHE", 297.0, 0);
  }
};

std::vector<std::string> SheetReadSheet(CWorkingDrawing& dwg, const char* name) {
  const std::string file = dwg.Save(name);
  std::string out;
  EXPECT_TRUE(pagereaders::run(std::string(pagereaders::kPython) + " " +
                                   pagereaders::quote(std::string(VX_KDUI_TEST_DIR) + "/periphery_reader.py") +
                                   " sheet " + pagereaders::quote(file),
                               out))
      << out;
  std::vector<std::string> lines;
  std::istringstream in(out);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

int SheetCountPrefix(const std::vector<std::string>& lines, const std::string& prefix) {
  int n = 0;
  for (const std::string& l : lines) n += l.rfind(prefix, 0) == 0;
  return n;
}

bool SheetHas(const std::vector<std::string>& lines, const std::string& line) {
  for (const std::string& l : lines)
    if (l == line) return true;
  return false;
}

std::string SheetFormatLayerName() {
  return std::string(
      CStringA(vxLayerUtil::getLayername(FrameworkHelpers::GetLayerId(nullptr, L"@FORMAT", nullptr, false)))
          .GetString());
}

std::string SheetFmt(double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.2f", std::fabs(v) < 5e-3 ? 0.0 : v);
  return buf;
}

// The hand scheme drawn quietly, then its sheet drawn around given extents.
struct SheetRun {
  CWorkingDrawing dwg;
  HandScheme scheme;
  CSgDrawing* drawing = nullptr;
  SheetRun() {
    InitSchemeDrawing();
    drawing = scheme.filer.GetDrawing();
    EXPECT_EQ(drawing->Draw(tSchemeDrawParams(1)), 1) << CStringA(drawing->LastError()).GetString();
  }
  void DrawAround(double width, double height, double u, bool fit, bool fill) {
    drawing->m_drawingUnit = u;
    drawing->m_symbolScale = AcGeScale3d(50 * u);
    drawing->m_extents.extents = AcDbExtents(AcGePoint3d(0, 0, 0), AcGePoint3d(width, height, 0));
    tSchemeDrawParams params;
    params.Flag3 = fit;
    params.Flag4 = fill;
    drawing->DrawTitleBlock(params);
  }
};

TEST(SgSheet, FramePerPageFormatAndThePageDivision) {
  if (!pagereaders::havePythonModule("ezdxf")) GTEST_SKIP() << "python3-ezdxf";
  // A3 landscape at 1:50: pages 21000 x 14850 drawing units per millimetre
  // of u; the title block 180 x 50 mm is 9000 x 2500; margins 400.
  struct Case {
    const char* what;
    double width, height, u;
    bool fit, fill;
    double x0, y0, x1, y1;  // the frame, worked by hand
    int pages;
  } cases[] = {
      // TW = 20000 + 800 = 20800 -> one page 21000 wide; TH = 5000 + 2900 +
      // 400 = 8300 filled to 14850, the title row grows by 3275.
      {"one page, filled", 20000, 5000, 1, true, true, -600, -6175, 20400, 8675, 1},
      // 1.5 page widths: TW = 30700 + 800 = 31500 -> 42000, one dashed line.
      {"one and a half pages", 30700, 5000, 1, true, false, -10900, -2900, 31100, 5400, 2},
      // Narrower than the title block: its width plus 800.
      {"narrow", 2000, 5000, 1, false, false, -7400, -2900, 2400, 5400, 1},
      // A drawing in tenths of millimetres: pages 210000 wide; the page
      // taken in drawing units once (not u times wider): still 2 pages.
      {"u = 10", 307000, 50000, 10, true, false, -109000, -29000, 311000, 54000, 2},
  };
  for (const Case& c : cases) {
    SheetRun sheet;
    sheet.DrawAround(c.width, c.height, c.u, c.fit, c.fill);
    const auto lines = SheetReadSheet(sheet.dwg, "sheet_frame.dxf");
    const std::string layer = " " + SheetFormatLayerName();
    const std::string x0 = SheetFmt(c.x0), y0 = SheetFmt(c.y0), x1 = SheetFmt(c.x1), y1 = SheetFmt(c.y1);
    EXPECT_TRUE(SheetHas(lines, "INSERT Schriftfeld_Handwerker " + x1 + " " + y0 + layer)) << c.what;
    EXPECT_EQ(SheetCountPrefix(lines, "LINE " + x1 + " " + y0 + " " + x0 + " " + y0 + layer), 1) << c.what;
    EXPECT_EQ(SheetCountPrefix(lines, "LINE " + x1 + " " + y0 + " " + x1 + " " + y1 + layer), 1) << c.what;
    EXPECT_EQ(SheetCountPrefix(lines, "LINE " + x1 + " " + y1 + " " + x0 + " " + y1 + layer), 1) << c.what;
    EXPECT_EQ(SheetCountPrefix(lines, "LINE " + x0 + " " + y0 + " " + x0 + " " + y1 + layer), 1) << c.what;
    int dashed = 0;
    for (const std::string& l : lines) dashed += l.find("ACAD_ISO02W100") != std::string::npos;
    EXPECT_EQ(dashed, c.pages - 1) << c.what;
    if (c.pages == 2) {
      const std::string x = SheetFmt(c.x0 + 21000 * c.u);
      EXPECT_TRUE(SheetHas(lines, "LINE " + x + " " + y0 + " " + x + " " + y1 + layer + " ACAD_ISO02W100")) << c.what;
    }
    EXPECT_EQ(sheet.scheme.filer.Counter, c.pages) << c.what;
  }
  // Without a page the sheet is one page and nothing is widened.
  SheetRun sheet;
  SheetPageScope none(0, 0);
  sheet.DrawAround(30700, 5000, 1, true, true);
  EXPECT_EQ(sheet.scheme.filer.Counter, 1);
  EXPECT_TRUE(sheet.drawing->m_pageLines.empty());
}

TEST(SgSheet, TitleBlockTextsRemarksLogoAndLegend) {
  if (!pagereaders::havePythonModule("ezdxf")) GTEST_SKIP() << "python3-ezdxf";
  SheetHostScope host;
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("sheet_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  // A PNG of 200 x 100 pixels (its header is what the image definition reads).
  {
    std::ofstream png(dir / "logo.png", std::ios::binary);
    const unsigned char head[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R',
                                  0,    0,   0,   200, 0,    0,    0,    100,  8, 2, 0, 0,  0,   0,   0,   0};
    png.write(reinterpret_cast<const char*>(head), sizeof head);
    std::ofstream(dir / "logo.txt") << "no picture";
  }
  struct Case {
    const char* what;
    const wchar_t* edition;
    const char* logo;
    bool image, legend, remarks;
  } cases[] = {
      {"smart edition", L"TessaplanSmart", "logo.png", true, true, true},
      {"other edition", L"VexaroKD", "logo.txt", false, false, false},
  };
  for (const Case& c : cases) {
    host.host.logo = CString((dir / c.logo).c_str());
    SheetRun sheet;
    sheet.scheme.filer.EditionName = c.edition;
    sheet.scheme.filer.Settings.MatIndStarr = 3;
    sheet.scheme.filer.Settings.MatIndFlex = 4;
    sheet.scheme.filer.Settings.StrangMaterial.UseDefaultMat = 0;
    sheet.scheme.filer.Settings.StrangMaterial.MatInd = 7;
    sheet.drawing->SetDrawingText(L"PROJEKT", L"Haus am See\r\nBauteil B  ");
    sheet.drawing->SetDrawingText(L"GEWERK", L"Heizung");
    sheet.drawing->SetDrawingText(L"GEZ_DAT", L"29.12.2026");
    sheet.drawing->SetDrawingText(L"KEIN_ATTRIBUT", L"bleibt weg");
    sheet.drawing->SetDrawingText(L"BEMERKUNGEN", CString(L'x', 20));
    sheet.DrawAround(20000, 5000, 1, true, false);
    const auto lines = SheetReadSheet(sheet.dwg, "sheet_texts.dxf");
    EXPECT_TRUE(SheetHas(lines, "ATTRIB PROJEKT=Haus am See Bauteil B")) << c.what;
    EXPECT_TRUE(SheetHas(lines, "ATTRIB GEWERK=Heizung")) << c.what;
    EXPECT_TRUE(SheetHas(lines, "ATTRIB GEZ_DAT=29.12.2026")) << c.what;
    EXPECT_EQ(SheetCountPrefix(lines, "ATTRIB BEMERKUNGEN=xxxxxxxxxxxxxxxxxxxx"), 1) << c.what;
    EXPECT_EQ(SheetCountPrefix(lines, "ATTRIB KEIN_ATTRIBUT"), 0);
    EXPECT_TRUE(sheet.drawing->m_drawingTexts.empty());
    // The logo box: the points (-178, 37) and (-132, 48) at 50 from the
    // insertion (20400, -2900) span (11500, -1050) to (13800, -500); less
    // 10 % on each side: 1840 x 440 from (11730, -995). The 2:1 picture is
    // limited by the height: 880 x 440, centred in x: 11730 + 480.
    EXPECT_EQ(SheetCountPrefix(lines, "IMAGE "), c.image ? 1 : 0) << c.what;
    if (c.image) {
      EXPECT_TRUE(SheetHas(lines, "IMAGE 12210.00 -995.00 880.00 440.00 " + SheetFormatLayerName())) << c.what;
    }
    // Remarks: 20 characters, the box 20 x 83.472 + 180 = 1849.44 wide at
    // 0.8, left of the title block (its left edge 20400 - 9000).
    EXPECT_EQ(SheetCountPrefix(lines, "TEXT xxxxxxxxxxxxxxxxxxxx"), c.remarks ? 1 : 0) << c.what;
    if (c.remarks) {
      bool top = false;
      for (const std::string& l : lines)
        top = top || l.rfind("LINE 9550.56 -400.00 11400.00 -400.00 " + SheetFormatLayerName(), 0) == 0;
      EXPECT_TRUE(top) << "the remarks box's top edge";
      for (const std::string& l : lines) {
        if (l.rfind("TEXT xxxx", 0) == 0) {
          EXPECT_NE(l.find(" 0.80 "), std::string::npos) << l;
        }
      }
    }
    // The legend: each pipe system once per medium row.
    EXPECT_EQ(SheetCountPrefix(lines, "LEGEND Legende"), c.legend ? 1 : 0) << c.what;
    if (c.legend) {
      EXPECT_TRUE(SheetHas(lines, "LEGEND Verteilleitungen"));
      EXPECT_EQ(SheetCountPrefix(lines, "LEGEND Stockwerkverteilleitungen"), 0) << "no connection type, no manifold";
      EXPECT_TRUE(SheetHas(lines, "LEGEND Vorlauf"));
      EXPECT_TRUE(SheetHas(lines, "LEGEND Rücklauf"));
      // rigid 3 (also the basement's, by default) and the riser's 7, per medium.
      EXPECT_EQ(SheetCountPrefix(lines, "LEGEND System 3"), 2);
      EXPECT_EQ(SheetCountPrefix(lines, "LEGEND System 7"), 2);
      EXPECT_EQ(SheetCountPrefix(lines, "LEGEND Flex"), 0);
    }
  }
  std::filesystem::remove_all(dir);
}

TEST(SgSheet, TitleBlockTextsFitTheirCells) {
  if (!pagereaders::havePythonModule("ezdxf")) GTEST_SKIP() << "python3-ezdxf";
  SheetHostScope host;
  SheetRun sheet;
  // Cells in paper millimetres (the block at 1:50): a value starts 148 left
  // of the block's right edge and keeps 1 clear of the cell's edge, so
  // PROJEKT and GEWERK have 147, GEZ_NAME (cell edge at -90) 57.
  // GEWERK, 60 characters: 0.8 x 3.5 x 60 = 168 > 147, height 3.5 x 147 / 168 = 3.06.
  // GEZ_NAME, 25 characters: 0.8 x 3.5 x 25 = 70 > 57, height 3.5 x 57 / 70 = 2.85.
  // PROJEKT, 200 characters: at 2 mm and width factor 0.7 a character takes
  // 0.8 x 2 x 0.7 = 1.12, 147 / 1.12 = 131.25: 128 kept and "...".
  sheet.drawing->SetDrawingText(L"GEWERK", CString(L'w', 60));
  sheet.drawing->SetDrawingText(L"GEZ_NAME", L"Dipl.-Ing. Anna Beispiele");
  sheet.drawing->SetDrawingText(L"PROJEKT", CString(L'M', 200));
  sheet.drawing->SetDrawingText(L"GEZ_DAT", L"29.12.2026");
  sheet.drawing->SetDrawingText(L"FIRMA", L"Haustechnik Muster");
  sheet.DrawAround(20000, 5000, 1, false, false);
  const std::string file = sheet.dwg.Save("sheet_title.dxf");
  std::string out;
  ASSERT_TRUE(pagereaders::run(std::string(pagereaders::kPython) + " " +
                                   pagereaders::quote(std::string(VX_KDUI_TEST_DIR) + "/periphery_reader.py") +
                                   " title " + pagereaders::quote(file),
                               out))
      << out;
  std::istringstream in(out);
  int fitted = 0;
  for (std::string line; std::getline(in, line);) {
    EXPECT_EQ(line.rfind("OUT ", 0), std::string::npos) << line;
    EXPECT_EQ(line.rfind("OVERLAP ", 0), std::string::npos) << line;
    std::istringstream fields(line);
    std::string kind, name;
    double paper = 0;
    fields >> kind >> name >> paper;
    if (kind == "FIT") {
      ++fitted;
      EXPECT_GE(paper, 2.0) << line;
    }
  }
  // Six captions and the five values set.
  EXPECT_EQ(fitted, 11) << out;
  const std::string all = "\n" + out;
  const auto has = [&](const std::string& prefix) { return all.find("\nFIT " + prefix) != std::string::npos; };
  EXPECT_TRUE(has("GEWERK 3.06 ")) << out;
  EXPECT_TRUE(has("GEZ_NAME 2.85 ")) << out;
  EXPECT_TRUE(has("GEZ_DAT 3.50 ")) << out;
  EXPECT_TRUE(has("FIRMA 3.50 ")) << out;
  EXPECT_TRUE(has("PROJEKT 2.00 ")) << out;
  EXPECT_NE(out.find(" " + std::string(128, 'M') + "...\n"), std::string::npos) << out;
  EXPECT_NE(out.find(" Dipl.-Ing. Anna Beispiele\n"), std::string::npos) << "shrunk, not cut";
  int reported = 0;
  for (const CString& p : sheet.drawing->Problems()) reported += p.Find(L"Schriftfeld: Text gekürzt") >= 0;
  EXPECT_EQ(reported, 1) << "PROJEKT only";
}

TEST(SgSheet, LegendNamesThePipeSystemsOfTheCatalogueWithoutTheModule) {
  if (!pagereaders::havePythonModule("ezdxf")) GTEST_SKIP() << "python3-ezdxf";
  ASSERT_EQ(CKdUiModule::GetImplPtr()->GetNetModule(NetHeating), nullptr) << "no heating module loaded";
  struct Case {
    const char* what;
    int riser;  // the riser's material index, -1 for the default
    const char* list;
    int copper, steel, composite;  // rows naming each
  } cases[] = {
      // rigid 0 "Cu-Rohr" for supply and return (the basement by default),
      // the riser's 2 "Gewinderohr M"; the flexible 1 only with storey lines.
      {"three systems", 2,
       "Normrohre#Heizung#NORM_CU#Cu-Rohr#NORMROHR|Normrohre#Heizung#NORM_MV#MV-Rohr PE-RT/Al/PE-RT#NORMROHR|"
       "Normrohre#Heizung#NORM_ST#Gewinderohr M#NORMROHR",
       2, 2, 0},
      // An index beyond the list and an entry without a name give nothing.
      {"riser beyond the list", 9, "Normrohre#Heizung#NORM_CU#Cu-Rohr#NORMROHR", 2, 0, 0},
      {"entry without a name", -1, "Normrohre#Heizung", 0, 0, 0},
  };
  for (const Case& c : cases) {
    SheetRun sheet;
    tSchemeSettings& s = sheet.scheme.filer.Settings;
    sheet.scheme.filer.EditionName = L"TessaplanSmart";
    s.MaterialList = CString(c.list);
    s.MatIndStarr = 0;
    s.MatIndFlex = 1;
    s.StrangMaterial.UseDefaultMat = c.riser < 0;
    s.StrangMaterial.MatInd = c.riser;
    sheet.DrawAround(20000, 5000, 1, false, false);
    const auto lines = SheetReadSheet(sheet.dwg, "sheet_legend.dxf");
    EXPECT_EQ(SheetCountPrefix(lines, "LEGEND Legende"), 1) << c.what;
    EXPECT_EQ(SheetCountPrefix(lines, "LEGEND Cu-Rohr"), c.copper) << c.what;
    EXPECT_EQ(SheetCountPrefix(lines, "LEGEND Gewinderohr M"), c.steel) << c.what;
    EXPECT_EQ(SheetCountPrefix(lines, "LEGEND MV-Rohr"), c.composite) << c.what;
    EXPECT_EQ(SheetCountPrefix(lines, "LEGEND Verteilleitungen"), c.copper ? 1 : 0) << c.what;
  }
}

TEST(SgSheet, BadInputLeavesTheElementOutAndDrawsTheRest) {
  SheetHostScope host;
  // Remarks of 5,000 characters: cut to what the box shows, reported.
  {
    SheetRun sheet;
    sheet.scheme.filer.EditionName = L"TessaplanSmart";
    sheet.drawing->SetDrawingText(L"BEMERKUNGEN", CString(L'y', 5000));
    sheet.DrawAround(20000, 5000, 1, false, false);
    EXPECT_FALSE(sheet.drawing->m_titleBlockId.isNull());
    bool reported = false;
    for (const CString& p : sheet.drawing->Problems()) reported = reported || p.Find(L"Bemerkungen") >= 0;
    EXPECT_TRUE(reported);
    int longest = 0;
    AcDbBlockTableRecord* ms = nullptr;
    ASSERT_EQ(acdbOpenObject(ms, sheet.dwg.db()->modelSpaceId(), AcDb::kForRead), Acad::eOk);
    const AcDbObjectIdArray ids = ms->entityIds();
    ms->close();
    for (const AcDbObjectId& id : ids) {
      AcDbText* t = nullptr;
      if (acdbOpenObject(t, id, AcDb::kForRead) != Acad::eOk) continue;
      if (t->textString().find(L"yyy") == 0) longest = std::max(longest, int(t->textString().size()));
      t->close();
    }
    EXPECT_EQ(longest, 165);
  }
  // A legend of 40 materials: twelve per row, the rest reported.
  {
    SheetRun sheet;
    sheet.scheme.filer.EditionName = L"TessaplanSmart";
    const AcDbObjectId line = sheet.dwg.Add(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(0, 1000, 0)));
    sheet.drawing->m_sections.clear();
    for (int k = 0; k < 40; ++k) {
      tSection s;
      s.UseDefaultMat = 0;
      s.MatInd = 100 + k;
      s.PipeType = 1;
      s.MainLine = line;
      sheet.drawing->m_sections.push_back(s);
    }
    sheet.DrawAround(20000, 5000, 1, false, false);
    bool reported = false;
    for (const CString& p : sheet.drawing->Problems()) reported = reported || p.Find(L"Legende: 28 weitere") >= 0;
    EXPECT_TRUE(reported) << "40 in the supply row, 12 shown";
  }
  // No title block file: nothing of the sheet, a report.
  {
    SheetRun sheet;
    sheet.drawing->m_labelFolder = L"/nonexistent/Labels\\";
    const size_t before = ModelSpaceIds(sheet.dwg.db()).size();
    sheet.DrawAround(20000, 5000, 1, true, true);
    EXPECT_EQ(ModelSpaceIds(sheet.dwg.db()).size(), before);
    ASSERT_FALSE(sheet.drawing->Problems().empty());
    EXPECT_GE(sheet.drawing->Problems().back().Find(L"Schriftfeld"), 0);
  }
}

}  // namespace

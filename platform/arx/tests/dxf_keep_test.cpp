// What a drawing read from DXF keeps when written back: the comments at the
// head of the file and the entities' plot styles; comments further in are
// named in the read report. Written files read by ezdxf.
#include <filesystem>
#include <regex>
#include <string>

#include "PageReaders.h"
#include "testutil.h"

namespace dxfkeep {

struct TempFile {
  std::string path = (std::filesystem::temp_directory_path() /
                      ("arx_keep_" + std::to_string(reinterpret_cast<std::uintptr_t>(this)) + ".dxf"))
                         .string();
  ~TempFile() { std::filesystem::remove(path); }
};

std::string python(const std::string& code) {
  std::string out;
  pagereaders::run(std::string(pagereaders::kPython) + " -c " + pagereaders::quote(code) + " 2>&1", out);
  return out;
}

// Inserts text after the first occurrence of `after` at or behind `from`.
void insertAfter(std::string& text, const std::string& after, const std::string& what, size_t from = 0) {
  const size_t at = text.find(after, from);
  ASSERT_NE(std::string::npos, at) << after;
  text.insert(at + after.size(), what);
}

}  // namespace dxfkeep

using dxfkeep::insertAfter;

// A drawing with two head comments, one comment inside its sections, a line
// and the layer "0" of the plot style "Normal" (the line: kind 3, by
// object) and a line naming a plot style that is not in the drawing.
TEST(DxfKeep, HeadCommentsAndPlotStylesWrittenBack) {
  AcDbDatabase made;
  addEntity(made, new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)));
  addEntity(made, new AcDbLine(AcGePoint3d(0, 1, 0), AcGePoint3d(1, 1, 0)));
  std::string text = made.dxfOutToString();
  // The handle of the default plot style "Normal" of the new drawing.
  std::smatch m;
  ASSERT_TRUE(std::regex_search(text, m, std::regex("\n  3\nNormal\n350\n([0-9A-F]+)\n"))) << text.substr(0, 400);
  const std::string normal = m[1];
  text = "999\nmade by hand for the test\n999\nsecond line\n" + text;
  const size_t first = text.find("\n  0\nLINE\n");
  ASSERT_NE(std::string::npos, first);
  const size_t second = text.find("\n  0\nLINE\n", first + 1);
  ASSERT_NE(std::string::npos, second);
  // The second line first (its position stays before the first's insert).
  insertAfter(text, "\n100\nAcDbEntity\n", "380\n3\n390\n7FFF0\n", second);
  insertAfter(text, "\n100\nAcDbEntity\n", "380\n3\n390\n" + normal + "\n", first);
  insertAfter(text, "ENTITIES\n", "999\ninside\n");
  // Layer "0" of the plot style "Normal" too.
  insertAfter(text, "\n100\nAcDbLayerTableRecord\n  2\n0\n", "390\n" + normal + "\n");

  AcDbDatabase db(false, true);
  AcDbDxfReadReport report;
  ASSERT_EQ(Acad::eOk, db.dxfInFromString(text, &report)) << narrow(report.error);
  bool named = false;
  for (const AcDbDxfMessage& w : report.warnings)
    named =
        named || (w.text.find(L"1 comment(s) (group 999) are not written back") != std::wstring::npos && w.line > 4);
  EXPECT_TRUE(named) << "the comment inside the sections is named in the read report";

  dxfkeep::TempFile f;
  ASSERT_EQ(Acad::eOk, db.dxfOut(std::wstring(f.path.begin(), f.path.end()).c_str()));
  if (!pagereaders::havePythonModule("ezdxf")) GTEST_SKIP() << "python3-ezdxf";
  EXPECT_EQ(
      "['made by hand for the test', 'second line']\n",
      dxfkeep::python("import ezdxf.comments; print([t.value for t in ezdxf.comments.from_file('" + f.path + "')])"));
  // The first line keeps its plot style, which is the drawing's "Normal";
  // the second names none (its style is not in the drawing).
  EXPECT_EQ("3 " + normal + " ACDBPLACEHOLDER Normal\nFalse False\nTrue\n",
            dxfkeep::python("import ezdxf\n"
                            "d = ezdxf.readfile('" +
                            f.path +
                            "')\n"
                            "a, b = d.modelspace().query('LINE')\n"
                            "s = d.entitydb[a.dxf.plotstyle_handle]\n"
                            "print(a.dxf.plotstyle_enum, a.dxf.plotstyle_handle, s.dxftype(),\n"
                            "      *[k for k, v in d.rootdict['ACAD_PLOTSTYLENAME'].items() if v is s])\n"
                            "print(b.dxf.hasattr('plotstyle_handle'), b.dxf.hasattr('plotstyle_enum'))\n"
                            "print(d.layers.get('0').dxf.plotstyle_handle == s.dxf.handle)\n"));
}

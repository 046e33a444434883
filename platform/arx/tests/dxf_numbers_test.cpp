// The texts of a drawing's real numbers: the shortest that reads back as the number, with a
// decimal point; whole numbers in digits unless the exponent form is shorter.
#include <cstdint>
#include <filesystem>
#include <string>

#include "PageReaders.h"
#include "testutil.h"

namespace {

struct NumbersFile {
  std::string path = (std::filesystem::temp_directory_path() /
                      ("arx_numbers_" + std::to_string(reinterpret_cast<std::uintptr_t>(this)) + ".dxf"))
                         .string();
  ~NumbersFile() { std::filesystem::remove(path); }
};

// The value line after the first group of the code in the text.
std::string NumberAfter(const std::string& text, const std::string& codeLine) {
  const size_t at = text.find("\n" + codeLine + "\n");
  if (at == std::string::npos) return "(none)";
  const size_t first = at + codeLine.size() + 2;
  return text.substr(first, text.find('\n', first) - first);
}

}  // namespace

TEST(DxfNumbers, ShortestTextOfEachKindOfNumber) {
  // Expected texts by hand: digits and ".0" for a whole number no longer than its exponent form
  // (1200000 has 7 characters, "1.2e+06" 7 too: the digits win a tie), the exponent form where it
  // is shorter (1000000: "1e+06" has 5 of 7), fractions as they stand.
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {300.0, "300.0"},
      {-2500.0, "-2500.0"},
      {1332300.0, "1332300.0"},
      {1200000.0, "1200000.0"},
      {1000000.0, "1e+06"},
      {-30000000.0, "-3e+07"},
      {123456789012345.0, "123456789012345.0"},
      {1e15, "1e+15"},
      {0.0, "0.0"},
      {0.5, "0.5"},
      {1000.125, "1000.125"},
      {-0.25, "-0.25"},
  };
  for (const auto& c : cases) {
    AcDbDatabase db;
    addEntity(db, new AcDbLine({c.value, 1.0, 2.0}, {3.0, 4.0, 5.0}));
    const std::string text = db.dxfOutToString();
    const size_t line = text.find("\nLINE\n");
    ASSERT_NE(line, std::string::npos);
    EXPECT_EQ(NumberAfter(text.substr(line), " 10"), c.text) << c.value;
  }
  // An independent reader takes the written numbers back.
  if (!pagereaders::havePythonModule("ezdxf")) GTEST_SKIP() << "python3-ezdxf";
  AcDbDatabase db;
  for (const auto& c : cases) addEntity(db, new AcDbLine({c.value, 1.0, 2.0}, {3.0, 4.0, 5.0}));
  NumbersFile f;
  ASSERT_EQ(db.dxfOut(std::wstring(f.path.begin(), f.path.end()).c_str()), Acad::eOk);
  std::string out;
  pagereaders::run(std::string(pagereaders::kPython) + " -c \"import ezdxf; d=ezdxf.readfile(" +
                       pagereaders::quote(f.path) + "); print(' '.join(repr(e.dxf.start.x) for e in d.modelspace()))\"",
                   out);
  EXPECT_EQ(out,
            "300.0 -2500.0 1332300.0 1200000.0 1000000.0 -30000000.0 123456789012345.0 1000000000000000.0 0.0 0.5 "
            "1000.125 -0.25\n");
}

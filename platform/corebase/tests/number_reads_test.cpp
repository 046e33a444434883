// Numbers from outside input go through the checked conversion (corebase/CheckedNumber.h): the
// program's sources hold no raw C conversion of a number text, nor corebase's leading-number one
// (cbnum), except the calls listed here, each with why it stands. A new raw call fails this test
// until it is converted or listed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

struct Listed {
  const char* file;  // below the source root
  int calls;
};

// Not outside input: what the user types into a dialog's own field (the dialog checks and shows
// it), texts the program formatted itself, tokens a parser has already matched, and the display
// server's resources.
const Listed kNotOutside[] = {
    // dialogs' typed fields
    {"cad/VexaroKDUI/SchemeGenerator/Dialog/DlgSchemeGeneratorMenus.cpp", 1},
    {"libs/netcommon/src/SetArtDlg.cpp", 1},
    {"libs/vxLabel/src/DlgEditLabel.cpp", 1},
    {"netmodules/drainnet/components/PumpeDlg.cpp", 1},
    {"netmodules/drainnet/dialogs/AwCalculationLists.cpp", 2},
    {"netmodules/drainnet/dialogs/AwSectionDialogs.cpp", 4},
    {"netmodules/drainnet/dialogs/CB1Dialog.cpp", 1},
    {"netmodules/drainnet/dialogs/FittingDialogs.cpp", 1},
    {"netmodules/drainnet/dialogs/LoadDialogs.cpp", 1},
    {"netmodules/drainnet/dialogs/RoofDialogs.cpp", 3},
    {"netmodules/drainnet/framework/DaemmungDlg.cpp", 1},
    {"netmodules/drainnet/rain/RainDialogs.cpp", 1},
    {"netmodules/drainnet/rain/RainSettings.cpp", 1},  // ReadRainNumber, for the rain dialogs' fields
    {"netmodules/framework/model/labels/LabelKonfigDlg.cpp", 1},
    {"netmodules/gaspipe/dialogs/GasArtDlg.cpp", 1},
    {"netmodules/heatnet/dialogs/calculation/HzCalculationLists.cpp", 1},
    {"netmodules/heatnet/dialogs/components/HzDurchflussReglerDlg.cpp", 4},
    {"netmodules/heatnet/dialogs/components/HzEndbauteilDlg.cpp", 1},
    {"netmodules/heatnet/dialogs/components/HzHeizkoerperDlg.cpp", 1},
    {"netmodules/heatnet/dialogs/components/HzRegelArmaturDlg.cpp", 1},
    {"netmodules/heatnet/dialogs/components/HzStrangausgangDlg.cpp", 1},
    {"netmodules/heatnet/dialogs/components/HzStrangausgangFHKDlg.cpp", 1},
    {"netmodules/potablenet/dialogs/C1988ConfigDlg.cpp", 1},
    {"netmodules/potablenet/dialogs/components/ZStrangventilVDIDlg.cpp", 2},
    {"netmodules/potablenet/dialogs/demand/SimDlg.cpp", 1},
    {"netmodules/potablenet/dialogs/sizing/CalculationGrids.cpp", 1},
    {"netmodules/potablenet/dialogs/sizing/VxUnitsKonfigDlg.cpp", 2},
    {"platform/matdb/src/ArtikelSetEditor.cpp", 1},  // the article-set editor's quantity field
    {"platform/matdb/src/matdbsets.cpp", 1},         // the article dialog's quantity field
    // texts the program formatted itself
    {"cad/bathdbx/model/Instwand.cpp", 1},
    {"libs/netcommon/src/GAEBExport.cpp", 1},  // the exported value, its digits checked before
    {"netmodules/drainnet/reports/AwColorDisplay.cpp", 1},
    {"netmodules/potablenet/reports/BerechnungReport.cpp", 1},
    {"netmodules/potablenet/reports/SectionReport.cpp", 1},
    {"tools/vxdataset/main.cpp", 1},
    {"tools/vxbatch/SavedResults.cpp", 1},  // the sizing listing the module wrote in the same run
    // tokens of a parser, digits and points matched before
    {"platform/calcbase/src/ValString.cpp", 1},
    {"platform/corebase/src/text/NumString.cpp", 1},
    // the X server's resources (a range is checked)
    {"platform/afx/screen/src/screendriver.cpp", 1},
};

// The raw calls of each program source (tests and benchmarks left out), line comments aside.
std::map<std::string, int> RawCalls(const fs::path& root) {
  // cbnum's conversions take the leading number as atof does ("0.5abc" is 0.5).
  static const std::regex call(
      R"((\b(wcstod|_wtof|atof|strtod|wcstof|strtof|_tstof|_ttof)|\bcbnum::(ToDouble|ToInt|ParseDouble|ParseInt))\s*\()");
  std::map<std::string, int> found;
  for (const char* top : {"cad", "deskapp", "extmodules", "libs", "netmodules", "platform", "tools"}) {
    for (const auto& entry : fs::recursive_directory_iterator(root / top)) {
      if (!entry.is_regular_file()) continue;
      const std::string ext = entry.path().extension().string();
      if (ext != ".cpp" && ext != ".h" && ext != ".c" && ext != ".hpp") continue;
      const std::string rel = fs::relative(entry.path(), root).generic_string();
      if (rel.find("/tests/") != std::string::npos || rel.find("/bench/") != std::string::npos) continue;
      std::ifstream in(entry.path());
      int calls = 0;
      for (std::string line; std::getline(in, line);) {
        const size_t comment = line.find("//");
        if (comment != std::string::npos) line.resize(comment);
        // (Every name looked for holds "tod", "tof" or "cbnum": other lines need no pattern match.)
        if (line.find("tod") == std::string::npos && line.find("tof") == std::string::npos &&
            line.find("cbnum") == std::string::npos)
          continue;
        calls += static_cast<int>(std::distance(std::sregex_iterator(line.begin(), line.end(), call), {}));
      }
      if (calls) found[rel] = calls;
    }
  }
  return found;
}

TEST(NumberReads, NoRawConversionOfOutsideInput) {
  const fs::path root = VX_SOURCE_ROOT;
  ASSERT_TRUE(fs::is_directory(root / "platform" / "corebase")) << root;
  std::map<std::string, int> listed;
  for (const Listed& l : kNotOutside) listed[l.file] += l.calls;
  const std::map<std::string, int> found = RawCalls(root);
  for (const auto& [file, calls] : found) {
    const auto it = listed.find(file);
    EXPECT_TRUE(it != listed.end() && it->second == calls)
        << file << ": " << calls << " raw number conversion(s), listed " << (it == listed.end() ? 0 : it->second)
        << "; read it with vxNumber::Parse (corebase/CheckedNumber.h), or list it with the reason";
  }
  // A listed file that no longer has its calls is taken off the list.
  for (const auto& [file, calls] : listed)
    EXPECT_TRUE(found.count(file)) << file << " is listed but has no raw conversion any more";
  // The checked conversion itself reads with from_chars, not with the C library.
  std::ifstream header(root / "platform/corebase/include/corebase/CheckedNumber.h");
  std::stringstream text;
  text << header.rdbuf();
  EXPECT_NE(text.str().find("from_chars"), std::string::npos);
}

}  // namespace

// The concrete-core module catalogue: the shipped coded file against its clear fixture, lookups by
// model and keys within 1e-10, the bad inputs of a catalogue text, and a missing file said once;
// decoding leaves no file in the temporary folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "HzEntryFixture.h"
#include "afx/path.h"
#include "corebase/Coding.h"
#include "netframework/ModuleImages.h"
#include "heatnet/HzBktModuleCatalog.h"

namespace {

std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The names in the folder that speak of the catalogue (other programs write there too).
std::set<std::string> BktNamesIn(const std::filesystem::path& folder) {
  std::set<std::string> names;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    // The tests' own folders (named by process and test, made by tests running beside) are none.
    if (name.rfind("heatnet_", 0) == 0) continue;
    if (name.find("Bk") != std::string::npos || name.find("bkt") != std::string::npos) names.insert(name);
  }
  return names;
}

class HzBktCatalogTest : public HzEntryFixture {
 protected:
  void SetUp() override {
    HzEntryFixture::SetUp();
    if (HasFatalFailure()) return;
    initialise();
    GetHzBktModuleCatalog().clear();
  }
  void TearDown() override {
    GetHzBktModuleCatalog().clear();
    HzEntryFixture::TearDown();
  }
};

// The shipped catalogue is the fixture coded (both ways); lookups as a sub-network outlet makes
// them: key 2.1 computed as 2100 / 1000 matches, a model's second copy is searched after the first,
// the model ends at the end of the file, keys off by 1e-9 and unknown models find nothing.
TEST_F(HzBktCatalogTest, ShippedCatalogueLookups) {
  const std::string clear = ReadBytes(std::filesystem::path(HZ_TEST_DATA) / "BkModule.txt");
  const std::string shipped = ReadBytes(AfxNativePath(GetModuleImageFolder() + L"VEXAROBkModule.defx"));
  ASSERT_FALSE(clear.empty());
  std::string decoded;
  ASSERT_TRUE(Decodieren(shipped, decoded));
  EXPECT_EQ(decoded, clear);
  EXPECT_EQ(Codieren(clear), shipped);
  EXPECT_EQ(shipped.find("VX-BK"), std::string::npos);  // no clear text in the coded file

  const std::filesystem::path temp = std::filesystem::temp_directory_path();
  const std::set<std::string> before = BktNamesIn(temp);
  ASSERT_EQ(HzBktModuleFileName(), L"VEXAROBkModule.defx");  // the maker key of the default edition
  CHzBktModuleCatalog& catalog = GetHzBktModuleCatalog();
  const struct {
    const wchar_t* model;
    double key1, key2;
    bool found;
    const wchar_t* entry;
    double value4, value5, modelValue3;
  } cases[] = {
      {L"VX-BK 16", 1.5, 2100.0 / 1000.0, true, L"VX-BK 16/150", 55.0, 14.5, 2.0},
      {L"VX-BK 16", 2.0, 2.1, true, L"VX-BK 16/200", 61.0, 17.0, 2.0},
      {L"VX-BK 16", 2.5, 2.1, true, L"VX-BK 16/250", 66.0, 20.0, 2.2},
      {L"VX-BK 20", 2.0, 3.0, true, L"VX-BK 20/200", 70.5, 19.5, 2.5},
      {L"VX-BK 20", 2.0, 3.0 + 1e-9, false, nullptr, 0, 0, 2.5},
      {L"VX-BK 99", 1.0, 2.1, false, nullptr, 0, 0, 0},
      {L"vx-bk 16", 1.5, 2.1, false, nullptr, 0, 0, 0},
  };
  for (const auto& c : cases) {
    CHzBktModel model;
    CHzBktModelEntry entry;
    EXPECT_EQ(catalog.findEntry(c.model, c.key1, c.key2, model, entry), c.found) << CString(c.model).ToUtf8();
    EXPECT_EQ(model.value3, c.modelValue3) << CString(c.model).ToUtf8();
    if (!c.found) continue;
    EXPECT_EQ(entry.name, c.entry);
    EXPECT_EQ(entry.value4, c.value4);
    EXPECT_EQ(entry.value5, c.value5);
  }
  EXPECT_TRUE(catalog.isLoaded());
  ASSERT_EQ(catalog.models().size(), 3u);
  EXPECT_EQ(catalog.models()[0].entries.size(), 3u);  // the comment between two entries skipped
  EXPECT_FALSE(std::filesystem::exists(temp / "dataBkt.tmp"));
  EXPECT_EQ(BktNamesIn(temp), before);  // nothing was decoded into a file
}

// Bad catalogue texts: none or nothing of a model is half-read.
TEST(HzBktCatalogText, BadInputsReadNothingHalf) {
  const std::string longName(1100, 'L');
  const struct {
    const char* what;
    std::string text;
    size_t models, entries;  // of the first model
  } cases[] = {
      {"empty", "", 0, 0},
      {"no header", "MODELL:A:1:2:3\nA1:1:2:3:4\n", 0, 0},
      {"entries before any model", "BKT-Module\nX1:1:2:3:4\nMODELL:A:1:2:3\nA1:1:2:3:4\n", 1, 1},
      {"keys not numeric", "BKT-Module\nMODELL:A:1:2:3\nA1:eins:2:3:4\nA2:1,5:2:3:4\nA3:1:2:3:4\n", 1, 1},
      {"model values not numeric", "BKT-Module\nMODELL:A:1:x:3\nA1:1:2:3:4\nENDE_MODELL:\n", 0, 0},
      {"too few fields", "BKT-Module\nMODELL:A:1:2:3\nA1:1:2:3\nA2:1:2:3:4\n", 1, 1},
      {"over-long line skipped whole", "BKT-Module\nMODELL:A:1:2:3\n" + longName + ":1:2:3:4\nA2:1:2:3:4\n", 1, 1},
      {"not finite", "BKT-Module\nMODELL:A:1:2:3\nA1:nan:2:3:4\nA2:1:inf:3:4\n", 1, 0},
      {"windows line ends and an end", "BKT-Module\r\nMODELL:A:1:2:3\r\nA1:1:2:3:4\r\nENDE_MODELL:\r\nA2:1:2:3:4\r\n",
       1, 1},
  };
  for (const auto& c : cases) {
    CHzBktModuleCatalog catalog;
    catalog.read(c.text);
    EXPECT_TRUE(catalog.isLoaded()) << c.what;
    ASSERT_EQ(catalog.models().size(), c.models) << c.what;
    if (c.models) {
      EXPECT_EQ(catalog.models()[0].entries.size(), c.entries) << c.what;
    }
  }
  std::string plain;
  EXPECT_FALSE(Decodieren(std::string("BKT-Module\n"), plain));  // not coded
  EXPECT_TRUE(plain.empty());
}

// A missing catalogue is said once; later lookups fail without a word until a read succeeds.
TEST_F(HzBktCatalogTest, MissingCatalogueSaidOnce) {
  const CString key = GetHzEditionProfile().manufacturerKey;
  GetHzEditionProfile().manufacturerKey = L"KEIN";
  CHzBktModel model;
  CHzBktModelEntry entry;
  driver.Answer(IDOK, L"Fehler beim Öffnen der Datei");
  EXPECT_FALSE(GetHzBktModuleCatalog().findEntry(L"VX-BK 16", 1.5, 2.1, model, entry));
  EXPECT_FALSE(GetHzBktModuleCatalog().findEntry(L"VX-BK 16", 1.5, 2.1, model, entry));
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
  EXPECT_EQ(driver.Messages().size(), 1u);
  EXPECT_FALSE(GetHzBktModuleCatalog().isLoaded());
  GetHzEditionProfile().manufacturerKey = key;
  EXPECT_TRUE(GetHzBktModuleCatalog().findEntry(L"VX-BK 16", 1.5, 2.1, model, entry));
}

}  // namespace

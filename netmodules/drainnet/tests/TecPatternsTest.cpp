// The block-name patterns of the shipped technical data. A block takes the first record, in file
// order, whose patterns match its name, so a record listed after a wider pattern of an earlier
// record ("AW_BOGEN*" before "AW_BOGEN87*") could never be reached.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <netcommon/TecUtils.h>

namespace {

namespace fs = std::filesystem;

struct Record {
  std::string number;
  std::vector<std::string> patterns;
};

std::string Trimmed(std::string s) {
  while (!s.empty() && (s.back() == '\r' || s.back() == ' ' || s.back() == '\t')) s.pop_back();
  size_t start = 0;
  while (start < s.size() && (s[start] == ' ' || s[start] == '\t')) ++start;
  return s.substr(start);
}

std::vector<Record> Records(const fs::path& path) {
  std::vector<Record> records;
  std::ifstream in(path, std::ios::binary);
  std::string line, number;
  while (std::getline(in, line)) {
    line = Trimmed(line);
    if (line.rfind("#NUM", 0) == 0) number = Trimmed(line.substr(4));
    if (line.rfind("#BLK", 0) != 0) continue;
    Record r{number, {}};
    const std::string list = line.substr(4);
    for (size_t start = 0; start <= list.size();) {
      size_t end = list.find(',', start);
      if (end == std::string::npos) end = list.size();
      if (std::string p = Trimmed(list.substr(start, end - start)); !p.empty()) r.patterns.push_back(p);
      start = end + 1;
    }
    records.push_back(r);
  }
  return records;
}

// A name the pattern takes: its wildcards filled with the least they stand for.
std::string Probe(const std::string& pattern) {
  std::string name;
  for (char c : pattern)
    if (c != '*') name += c == '?' ? 'X' : c;
  return name;
}

CString Wide(const std::string& s) { return CString(s.c_str()); }

}  // namespace

TEST(DrainTecPatterns, NoRecordShadowedByAnEarlierOne) {
  const char* root = std::getenv("VX_INSTALL_ROOT");
  ASSERT_NE(root, nullptr);
  int files = 0;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    if (!entry.is_regular_file() || entry.path().extension() != ".tec") continue;
    // The copies a run makes of an installation are not shipped files.
    if (entry.path().string().find("/Installation/") != std::string::npos) continue;
    ++files;
    const std::vector<Record> records = Records(entry.path());
    for (size_t later = 0; later < records.size(); ++later)
      for (const std::string& pattern : records[later].patterns) {
        const std::string probe = Probe(pattern);
        if (pattern.find('[') != std::string::npos || !MatchNamePatterns(Wide(probe), Wide(pattern))) continue;
        for (size_t earlier = 0; earlier < later; ++earlier)
          for (const std::string& wider : records[earlier].patterns)
            EXPECT_FALSE(MatchNamePatterns(Wide(probe), Wide(wider)))
                << entry.path() << ": record " << records[later].number << " (" << pattern << ") is taken by record "
                << records[earlier].number << " (" << wider << ") for the block " << probe;
      }
  }
  // The drainage, drinking-water, heating and gas data at least.
  EXPECT_GE(files, 4);
}

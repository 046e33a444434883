// The catalogue generator: a catalogue from its text source, or nothing left
// behind on a bad source.
#include <cstdlib>

#include "MatDbFixture.h"

namespace {

namespace fs = std::filesystem;

fs::path generator() { return fs::read_symlink("/proc/self/exe").parent_path() / "matdbgen"; }

int runGenerator(const fs::path& source, const fs::path& target) {
  const std::string command = generator().string() + " '" + source.string() + "' '" + target.string() + "' 2>/dev/null";
  return std::system(command.c_str());
}

TEST_F(MatDbTest, GeneratorBuildsACatalogueOrLeavesNothingBehind) {
  const fs::path good = m_root / "GUT.mmd.txt";
  std::ofstream(good) << "# test\nreadonly\t0\n"
                         "table\tStringTable\tT\n"
                         "row\tStringTable\tNAME\tGut\\nzweizeilig\n"
                         "table\tA.B\tI,F,H\n"
                         "row\tA.B\tK1\t-3\t0.5\tK2\n"
                         "cell\tA.B\tK1\t4\t2\tD\t1e-3\n";
  ASSERT_EQ(runGenerator(good, m_root / "cat" / "GUT.mmd"), 0);
  ASSERT_EQ(matdbSelectCatalog(L"GUT"), MATDB_OK);
  EXPECT_FALSE(matdbIsReadOnly());
  CString name;
  EXPECT_EQ(matdbGetDisplayName(0, name), MATDB_OK);
  EXPECT_EQ(name, L"Gut\nzweizeilig");
  MATHANDLE table = 0, handle = 0;
  ASSERT_EQ(matdbFindNode(0, L"A.B", table), MATDB_OK);
  const MATHANDLE row = matdbGetKeyHandle(L"K1");
  int32_t i = 0;
  float f = 0;
  double d = 0;
  EXPECT_EQ(matdbReadCellInt(i, table, row, 0, 0), MATDB_OK);
  EXPECT_EQ(matdbReadCellFloat(f, table, row, 0, 1), MATDB_OK);
  EXPECT_EQ(matdbReadCellHandle(handle, table, row, 0, 2), MATDB_OK);
  EXPECT_EQ(matdbReadCellDouble(d, table, row, 2, 4), MATDB_OK);
  EXPECT_EQ(i, -3);
  EXPECT_EQ(f, 0.5f);
  EXPECT_EQ(handle, matdbGetKeyHandle(L"K2"));
  EXPECT_EQ(d, 1e-3);

  const fs::path bad = m_root / "SCHLECHT.mmd.txt";
  std::ofstream(bad) << "table\tT\tI\nrow\tT\tK\tkeine Zahl\n";
  EXPECT_NE(runGenerator(bad, m_root / "cat" / "SCHLECHT.mmd"), 0);
  EXPECT_FALSE(fs::exists(m_root / "cat" / "SCHLECHT.mmd"));
  EXPECT_FALSE(fs::exists(m_root / "cat" / "SCHLECHT.mmd.tmp"));
}

}  // namespace

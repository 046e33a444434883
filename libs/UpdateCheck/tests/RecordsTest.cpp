// Versions, update file names, hotfixes, state texts and display names.
#include <gtest/gtest.h>

#include "TestEnv.h"
#include "UpdateCheck/Records.h"

namespace {

// Rejected texts carry 7 in major and minor, the value the test presets, so those rows also prove
// that a failed read leaves both fields alone.
struct VersionCase {
  const wchar_t* text;
  int ok;
  int major, minor;
  const wchar_t* longForm;
  const wchar_t* shortForm;
};

TEST(VersionTest, TextsAreReadByPointOrByDigitCount) {
  // With a point, two digits after it count as hundreds: "19.03" gives minor 300, while "19.3"
  // gives 3. Without a point the length decides the split: four digits 2+2 ("1903" is 19 and 3),
  // six 2+4, eight 4+4. The long form splits minor by 100, so 1903 prints as 19.3; the short form
  // pads it to four digits.
  const VersionCase cases[] = {
      {L"19.03", 1, 19, 300, L"19.3.0", L"19.0300"},
      {L"19.0300", 1, 19, 300, L"19.3.0", L"19.0300"},
      {L"19.0301", 1, 19, 301, L"19.3.1", L"19.0301"},
      {L"19.3", 1, 19, 3, L"19.0.3", L"19.0003"},
      {L"1903", 1, 19, 3, L"19.0.3", L"19.0003"},
      {L"201903", 1, 20, 1903, L"20.19.3", L"20.1903"},
      {L"2019.03", 1, 2019, 300, L"2019.3.0", L"2019.0300"},
      {L"20190301", 1, 2019, 301, L"2019.3.1", L"2019.0301"},
      {L"190", 0, 7, 7, nullptr, nullptr},        // 3 digits
      {L"190300001", 0, 7, 7, nullptr, nullptr},  // 9 digits
      {L"", 0, 7, 7, nullptr, nullptr},
      {L"abc", 0, 7, 7, nullptr, nullptr},
      {L"99999.1", 0, 7, 7, nullptr, nullptr},  // major beyond 16 bits
  };
  for (const VersionCase& c : cases) {
    tVersion v;
    v.major = 7;
    v.minor = 7;
    EXPECT_EQ(v.SetFromString(c.text), c.ok) << CStringA(c.text).GetString();
    EXPECT_EQ(v.major, c.major) << CStringA(c.text).GetString();
    EXPECT_EQ(v.minor, c.minor) << CStringA(c.text).GetString();
    // Rejected rows have no expected texts; formatting them would only print the preset sevens.
    if (c.longForm) {
      EXPECT_EQ(v.FormatVersion(true), c.longForm);
      EXPECT_EQ(v.FormatVersion(false), c.shortForm);
    }
  }
}

// Both 19.03 and 19.0300 are read as minor 300, so they compare equal; Compare is held to exactly
// -1 and 1, not just to a sign. A version that was never set is invalid.
TEST(VersionTest, CompareIgnoresHowTheTextWasWritten) {
  tVersion a, b, c;
  a.SetFromString(L"19.03");
  b.SetFromString(L"19.0300");
  c.SetFromString(L"19.0301");
  EXPECT_EQ(a.Compare(b), 0);
  EXPECT_EQ(a.Compare(c), -1);
  EXPECT_EQ(c.Compare(a), 1);
  tVersion none;
  EXPECT_FALSE(none.IsValid());
  EXPECT_TRUE(a.IsValid());
}

struct NameCase {
  const wchar_t* path;
  int ok;
  const wchar_t* name;
  const wchar_t* kind;
  const wchar_t* to;
  const wchar_t* from;
};

TEST(UpdateFileNameTest, NewAndOldForms) {
  // In the V2 form the last three parts are kind, target and source version, so a name may itself
  // contain underscores, as Some_Name does. The old form has no kind and puts the source first:
  // ACME_20190100_20190300 leads from 2019.1.0 to 2019.3.0.
  const NameCase cases[] = {
      {L"C:\\dl\\V2_Some_Name_H_1901_1900.zip", 1, L"Some_Name", L"H", L"19.0.1", L"19.0.0"},
      {L"V2_Planer_M_1902_1901.zip", 1, L"Planer", L"M", L"19.0.2", L"19.0.1"},
      {L"ACME_20190100_20190300.zip", 1, L"ACME", L"", L"2019.3.0", L"2019.1.0"},
      {L"V2_X_M_1900.zip", 0, nullptr, nullptr, nullptr, nullptr},  // 4 parts, then not 3 parts either
      {L"Name_1900.zip", 0, nullptr, nullptr, nullptr, nullptr},
      {L"V2_X_H_abc_1900.zip", 0, nullptr, nullptr, nullptr, nullptr},
      {L"", 0, nullptr, nullptr, nullptr, nullptr},
  };
  for (const NameCase& c : cases) {
    tProductUpdate u;
    CString name;
    EXPECT_EQ(u.ParseFileName(c.path, name), c.ok) << CStringA(c.path).GetString();
    if (!c.ok) continue;
    EXPECT_EQ(name, c.name);
    EXPECT_EQ(u.kind, c.kind);
    EXPECT_EQ(u.toVersion.FormatVersion(true), c.to);
    EXPECT_EQ(u.fromVersion.FormatVersion(true), c.from);
  }
}

// H and HF count as hotfixes whatever the version. M counts only when the last two digits of the
// target are not zero: 19.0101 does, 19.0100 does not. Other kinds stay ordinary updates even at
// 19.0101.
TEST(UpdateFileNameTest, HotfixByKind) {
  struct {
    const wchar_t* kind;
    const wchar_t* to;
    bool hotfix;
  } cases[] = {{L"H", L"19.0100", true},  {L"HF", L"19.0100", true}, {L"M", L"19.0101", true},
               {L"M", L"19.0100", false}, {L"U", L"19.0101", false}, {L"", L"19.0101", false}};
  for (const auto& c : cases) {
    tProductUpdate u;
    u.kind = c.kind;
    u.toVersion.SetFromString(c.to);
    EXPECT_EQ(u.IsHotfix(), c.hotfix) << CStringA(c.kind).GetString() << " " << CStringA(c.to).GetString();
  }
}

class RecordTextTest : public uctest::UcWorld {};

TEST_F(RecordTextTest, DisplayNamesCarryTheState) {
  tSoftwareProduct p;
  p.productName = L"Planer";
  auto* u = new tProductUpdate;
  // The update's text starts with the product's name, which it has to reach through this link.
  u->product = &p;
  u->kind = L"M";
  u->fromVersion.SetFromString(L"19.0100");
  u->toVersion.SetFromString(L"19.0200");
  u->installed = 1;
  p.AddUpdate(u);
  GetSettings().serverReachable = 1;
  EXPECT_EQ(u->GetDisplayName(), L"Planer (Update 19.1.0 -> 19.2.0, installiert)");
  EXPECT_EQ(p.GetDisplayName(), L"Planer (aktualisiert)");

  // Not installed: the local file decides, then whether the server answered.
  u->installed = 0;
  // Nothing exists at this path yet; creating the file further down is what changes the state.
  u->file.localFile = uctest::win(m_root / "missing.zip");
  EXPECT_EQ(u->GetDisplayName(), L"Planer (Update 19.1.0 -> 19.2.0)");
  EXPECT_EQ(p.GetDisplayName(), L"Planer");
  // With the server reachable a missing file showed no state; without it the same record reads
  // "Datei fehlt".
  GetSettings().serverReachable = 0;
  EXPECT_EQ(u->GetDisplayName(), L"Planer (Update 19.1.0 -> 19.2.0, Datei fehlt)");
  // The record itself is not touched, so the new text shows that the disk is looked at again on
  // each call.
  uctest::writeText(m_root / "missing.zip", "z");
  EXPECT_EQ(u->GetDisplayName(), L"Planer (Update 19.1.0 -> 19.2.0, Offline verfügbar)");
  GetSettings().mode = 2;
  EXPECT_EQ(u->GetDisplayName(), L"Planer (Update 19.1.0 -> 19.2.0, heruntergeladen)");
  GetSettings().mode = 0;

  tDataset d;
  d.name = L"Acme";
  EXPECT_EQ(d.GetDisplayName(), L"Acme");  // no updates, no state
  auto* du = new tDatasetUpdate;
  du->installed = 1;
  d.AddUpdate(du);
  EXPECT_EQ(d.GetDisplayName(), L"Acme (installiert)");
  // By now missing.zip exists, so the plain name below is not due to an absent file.
  du->installed = 0;
  du->file.localFile = uctest::win(m_root / "missing.zip");
  EXPECT_EQ(d.GetDisplayName(), L"Acme");  // a data set's file on disk shows no state
}

// True limits both calls to updates not yet installed. Only u0 is installed, and only u1 and u2
// get files: the pending ones are complete (1), but all three together are not (0). The sizes are
// 100, 200 and 400, giving 600 pending and 700 in all.
TEST_F(RecordTextTest, LocalFilesAndSizesOfDataSets) {
  tDataset d;
  // An empty selection counts as no files present, not as all present.
  EXPECT_EQ(d.LocalFilesExists(false), 0);  // nothing considered
  for (int i = 0; i < 3; ++i) {
    auto* u = new tDatasetUpdate;
    u->file.localFile = uctest::win(m_root / ("u" + std::to_string(i)));
    u->file.size = 100 << i;
    u->installed = i == 0;
    d.AddUpdate(u);
  }
  uctest::writeText(m_root / "u1", "1");
  uctest::writeText(m_root / "u2", "2");
  EXPECT_EQ(d.LocalFilesExists(true), 1);
  EXPECT_EQ(d.LocalFilesExists(false), 0);
  EXPECT_EQ(d.GetFileSizeSum(true), 200 + 400);
  EXPECT_EQ(d.GetFileSizeSum(false), 700);
}

}  // namespace

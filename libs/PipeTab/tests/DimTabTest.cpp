// Pipe tables in memory: sorting, sizing up and down in every medium mode, duct sizing, the table
// buffer with its mode bits and defaults, and the size list of the combos.
#include <gtest/gtest.h>

#include <afx/ui/controls.h>
#include <corebase/InstallRoot.h>
#include <corebase/Translation.h>
#include <matdb/MatManager.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "PipeTab/DimTab.h"

namespace {

SDim* Size(int dn, uint32_t flags, double di = 0, double da = 0) {
  auto* d = new SDim;
  d->DN = dn;
  d->flags = flags;
  d->di = di;
  d->da = da;
  d->name.Format(L"DN %d", dn);
  return d;
}

// DN 15, 20, 25 marked for drinking water (0x2), DN 32 unmarked, DN 40
// marked for heating and drainage, DN 50 and 65 marked for sprinkler (0x20),
// DN 80 for ventilation and gas.
DimTabClass* MixedTable() {
  auto* t = new DimTabClass;
  t->Add(Size(32, 0));
  t->Add(Size(20, 0x2));
  t->Add(Size(65, 0x20));
  t->Add(Size(15, 0x2 | 0x1));
  t->Add(Size(40, 0x1 | 0x4));
  t->Add(Size(25, 0x2));
  t->Add(Size(50, 0x20));
  t->Add(Size(80, 0x8 | 0x10));
  t->Sort();
  return t;
}

TEST(DimTabTest, SortOrdersByDnAndDuctRowsByWidth) {
  std::unique_ptr<DimTabClass> t(MixedTable());
  std::vector<int> dns;
  for (SDim* d = t->AnfangDim(); d; d = t->NextDim()) dns.push_back(d->DN);
  EXPECT_EQ((std::vector<int>{15, 20, 25, 32, 40, 50, 65, 80}), dns);
  EXPECT_EQ(80, t->EndeDim()->DN);
  EXPECT_EQ(25, t->GetDimNr(2)->DN);
  EXPECT_EQ(nullptr, t->GetDimNr(8));
  EXPECT_EQ(nullptr, t->GetDimNr(-1));

  DimTabClass duct;
  duct.Add(Size(0, 1, 400, 200));
  duct.Add(Size(0, 1, 150, 100));
  duct.Add(Size(0, 1, 300, 100));
  duct.Sort();
  EXPECT_EQ(150, duct.GetDimNr(0)->di);
  EXPECT_EQ(400, duct.GetDimNr(2)->di);
}

// Results worked out by walking the table above by hand.
TEST(DimTabTest, SizingUpAndDownInEveryMode) {
  std::unique_ptr<DimTabClass> t(MixedTable());
  struct Case {
    int mode, dn, dir, result, outDn;
  };
  const Case cases[] = {
      // drinking water (mode 3): 15, 20, 25 marked; 32 unmarked (flags 0)
      {3, 0, 1, 15, 15},  // smallest
      {3, 22, 1, 25, 25},
      {3, 20, 1, 20, 20},
      {3, 26, 1, -3, 25},  // above the largest marked: largest copied
      {3, 32, 1, 32, 32},  // exact match of an unmarked size
      {3, 40, 1, -3, 25},  // 40 is not for drinking water: passed over
      {3, 21, 0, 25, 25},  // direction 0 counts as upward
      {3, 24, -1, 20, 20},
      {3, 25, -1, 25, 25},
      {3, 10, -1, -3, 15},  // below the smallest: the smallest, -3
      {3, 100, -1, 25, 25},
      // heating (mode 1): 15 and 40
      {1, 16, 1, 40, 40},
      {1, 41, 1, -3, 40},
      {1, 39, -1, 15, 15},
      {1, 14, -1, -3, 15},
      // sprinkler (mode 7): strictly above
      {7, 50, 1, 65, 65},
      {7, 49, 1, 50, 50},
      {7, 65, 1, -3, 65},
      {7, 64, -1, 50, 50},
      {7, 10, -1, -3, 50},
      // drainage (mode 4): 40 only
      {4, 30, 1, 40, 40},
      {4, 41, 1, -3, 40},
      {4, 40, -1, 40, 40},
      {4, 39, -1, -3, 40},
      // ventilation (mode 5) and gas (mode 6): 80 only
      {5, 0, 1, 80, 80},
      {5, 81, 1, -3, 80},
      {6, 100, -1, 80, 80},
      {6, 79, -1, -3, 80},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << " dn " << c.dn << " dir " << c.dir);
    SDim out;
    out.DN = -99;
    EXPECT_EQ(c.result, t->Dimensioniere(c.mode, &out, c.dn, c.dir));
    EXPECT_EQ(c.outDn, out.DN);
  }
}

TEST(DimTabTest, SizingWithoutQualifyingSizeLeavesOutUnchanged) {
  std::unique_ptr<DimTabClass> t(MixedTable());
  for (int mode : {2, 0, 8}) {
    SDim out;
    out.DN = -99;
    EXPECT_EQ(-3, t->Dimensioniere(mode, &out, 20, 1)) << mode;
    EXPECT_EQ(-3, t->Dimensioniere(mode, &out, 20, -1)) << mode;
    EXPECT_EQ(-99, out.DN);
  }
  EXPECT_EQ(-4, t->Dimensioniere(3, nullptr, 20, 1));
  DimTabClass empty;
  SDim out;
  EXPECT_EQ(-3, empty.Dimensioniere(3, &out, 20, 1));
}

// A new size is named in the current language: a switch of language or wordbooks is seen by the
// next size made.
TEST(DimTabTest, NewSizeNameFollowsTheLanguage) {
  std::string folder = (std::filesystem::temp_directory_path() / "dimtabXXXXXX").string();
  ASSERT_NE(mkdtemp(folder.data()), nullptr);
  std::filesystem::create_directories(folder + "/Translation/EN");
  std::ofstream(folder + "/Translation/EN/pipetab.txt") << "@neuer Rohrtabelleneintrag@Unbenannt\tUntitled\n";
  auto& translations = CTranslationManager::GetInstance();
  vxInstall::SetInstallRoot(std::filesystem::path(folder).wstring().c_str());
  translations.ReloadTranslations();
  EXPECT_EQ(SDim().name, L"Unbenannt");
  translations.SetLanguage(L"EN");
  EXPECT_EQ(SDim().name, L"Untitled");
  EXPECT_EQ(SDim().name, L"Untitled");
  translations.ResetLanguage();
  EXPECT_EQ(SDim().name, L"Unbenannt");
  vxInstall::SetInstallRoot(nullptr);
  translations.ReloadTranslations();
  std::filesystem::remove_all(folder);
}

TEST(DimTabTest, SizeCopiesEveryFieldButNotTheLink) {
  SDim a;
  EXPECT_EQ(0, a.DN);
  EXPECT_FALSE(a.name.IsEmpty());  // "Unbenannt"
  SDim b;
  b.name = L"28 x 1,5";
  b.DN = 25;
  b.di = 25;
  b.da = 28;
  b.armatur = 25;
  b.flags = 2;
  b.hKey = 7;
  b.hList = 8;
  b.hRow = 9;
  b.hFurther = 10;
  b.fFurther1 = 1.5f;
  b.fFurther2 = 2.5f;
  b.next = &a;
  SDim c(b);
  EXPECT_EQ(b.name, c.name);
  EXPECT_EQ(10u, c.hFurther);
  EXPECT_EQ(2.5f, c.fFurther2);
  EXPECT_EQ(nullptr, c.next);
  // A reset entry is a new, unnamed one again; its place in a list stays.
  b.reset();
  EXPECT_EQ(a.name, b.name);
  EXPECT_EQ(0, b.DN);
  EXPECT_EQ(0.0, b.di);
  EXPECT_EQ(0.0, b.da);
  EXPECT_EQ(0u, b.flags);
  EXPECT_EQ(0u, b.hKey);
  EXPECT_EQ(0.0f, b.fFurther1);
  EXPECT_EQ(0.0f, b.fFurther2);
  EXPECT_EQ(&a, b.next);
}

TEST(DimTabTest, SelPipeSystemTextForm) {
  SelPipeSystem s(CString(L"Kat#DIN1988#Sys#Tab#KEY"));
  EXPECT_EQ(CString(L"Kat"), s.sKatalog);
  EXPECT_EQ(CString(L"DIN1988"), s.sMedium);
  EXPECT_EQ(CString(L"Sys"), s.sSystem);
  EXPECT_EQ(CString(L"Tab"), s.sTabelle);
  EXPECT_EQ(CString(L"KEY"), s.sKatalogKey);
  EXPECT_EQ(CString(L"Kat#DIN1988#Sys#Tab#KEY"), s.ToString());
  SelPipeSystem only(CString(L"Nur Tabelle"));
  EXPECT_EQ(CString(L"Nur Tabelle"), only.sTabelle);
  EXPECT_TRUE(only.sSystem.IsEmpty());
  SelPipeSystem partial(CString(L"##Sys#Tab"));
  EXPECT_EQ(CString(L"Tab"), partial.sTabelle);
  EXPECT_TRUE(partial.sKatalogKey.IsEmpty());
  EXPECT_TRUE(containsBits(0x30, 0x30));
  EXPECT_TRUE(containsBits(0x30, 0));
  EXPECT_FALSE(containsBits(0x20, 0x30));
}

DimTabClass* Table(const wchar_t* name, const wchar_t* system, uint32_t usage, const wchar_t* cat, int id = 0) {
  auto* t = new DimTabClass;
  t->m_sName = name;
  t->m_sSystem = system;
  t->m_sSystemDisplay = CString(system) + L" (Anzeige)";
  t->m_nUsage = usage;
  t->m_sKatalogKey = cat;
  t->m_nId = id;
  return t;
}

class DimTabBufferTest : public ::testing::Test {
 protected:
  void SetUp() override {
    buf.Set1988();
    buf.SetKatalog(L"MAKER");
    buf.Add(Table(L"Flex", L"SysA", 0x80, L"MAKER", 3));         // 0: flexible
    buf.Add(Table(L"Rohr", L"SysA", 0x20, L"MAKER", 1));         // 1: rigid
    buf.Add(Table(L"Rohr", L"SysB", 0x20 | 0x10, L"MAKER", 2));  // 2: rigid default
    buf.Add(Table(L"Eigen", L"SysU", 0x30, L"USER", 0));         // 3: user, both rigid bits
  }
  DimTabBufferClass buf;
};

TEST_F(DimTabBufferTest, ModeBits) {
  struct Case {
    void (DimTabBufferClass::*set)();
    const wchar_t* key;
    int mode;
    uint32_t starr, flex;
  };
  const Case cases[] = {
      {&DimTabBufferClass::SetHeizung, L"Heizung", 1, 0x2, 0x8},
      {&DimTabBufferClass::Set1988, L"DIN1988", 3, 0x20, 0x80},
      {&DimTabBufferClass::Set1986, L"DIN1986", 4, 0x200, 0x800},
      {&DimTabBufferClass::SetLueftung, L"Lueftung", 5, 0x2000, 0x8000},
      {&DimTabBufferClass::SetGas, L"Gas", 6, 0x200000, 0x800000},
      {&DimTabBufferClass::SetSprinkler, L"Sprinkler", 7, 0x2000000, 0x8000000},
  };
  DimTabBufferClass b;
  EXPECT_TRUE(b.GetMediumKey().IsEmpty());
  EXPECT_EQ(0u, b.GetStarrBit());
  EXPECT_EQ(0x21Bu, b.GetDialogMode());
  for (const auto& c : cases) {
    (b.*c.set)();
    EXPECT_EQ(CString(c.key), b.GetMediumKey());
    EXPECT_EQ(c.mode, b.GetMode());
    EXPECT_EQ(c.starr, b.GetStarrBit());
    EXPECT_EQ(c.flex, b.GetFlexBit());
  }
  b.ChangeDialogMode(0x1, 0x800);
  EXPECT_EQ(0xA1Au, b.GetDialogMode());
}

TEST_F(DimTabBufferTest, DefaultsAndLookups) {
  EXPECT_EQ(buf.GetTab(true, 2), buf.GetDefaultStarr());
  // No maker default for flexible; the user catalogue has none either.
  EXPECT_EQ(nullptr, buf.GetDefaultFlexibel());
  buf.SetKatalog(L"OTHER");
  EXPECT_EQ(buf.GetTab(true, 3), buf.GetDefaultStarr());  // the user table with both bits
  buf.SetKatalog(L"MAKER");

  // A rigid table asked by system and name that exists only as a flexible one.
  EXPECT_EQ(nullptr, buf.GetTab(true, CString(L"K#DIN1988#SysA#Flex#MAKER")));
  EXPECT_EQ(buf.GetTab(true, 0), buf.GetTab(false, CString(L"K#DIN1988#SysA#Flex#MAKER")));
  // The system does not match: a rigid table of that name elsewhere.
  EXPECT_EQ(buf.GetTab(true, 1), buf.GetTab(true, CString(L"K#DIN1988#SysX#Rohr#MAKER")));
  EXPECT_EQ(buf.GetTab(true, 2), buf.GetTab(true, CString(L"K#DIN1988#SysB#Rohr#MAKER")));
  // The system by its display name.
  EXPECT_EQ(buf.GetTab(true, 2), buf.GetTab(true, CString(L"K#DIN1988#SysB (Anzeige)#Rohr#MAKER")));
  EXPECT_EQ(nullptr, buf.GetTab(true, CString(L"K#DIN1988#SysB##MAKER")));
  EXPECT_EQ(2, buf.GetTabNummer(L"K#DIN1988#SysB#Rohr#MAKER"));
  EXPECT_EQ(1, buf.GetTabNummer(L"Rohr"));
  EXPECT_EQ(-1, buf.GetTabNummer(L"Nichts"));
  // Out of range: the default of the kind.
  EXPECT_EQ(buf.GetDefaultStarr(), buf.GetTab(true, 9));

  buf.SetDefaultStarr(-1);  // the first rigid table
  EXPECT_EQ(buf.GetTab(true, 1), buf.GetDefaultStarr());
  EXPECT_EQ(0x20u, buf.GetTab(true, 2)->m_nUsage);
  buf.SetDefaultStarr(buf.GetAnzahl());  // out of range: nothing changes
  EXPECT_EQ(buf.GetTab(true, 1), buf.GetDefaultStarr());

  buf.GetTab(true, 0)->m_hNode = 77;
  buf.SetDefaultFlexibel(CMatTable(77));
  EXPECT_EQ(buf.GetTab(true, 0), buf.GetDefaultFlexibel());
  EXPECT_EQ(0xC0u, buf.GetTab(true, 0)->m_nUsage);
}

TEST_F(DimTabBufferTest, BufferSizingPicksTableOrDefault) {
  buf.GetTab(true, 2)->Add(Size(20, 0x2));
  buf.GetTab(true, 2)->Add(Size(25, 0x2));
  SDim out;
  EXPECT_EQ(25, buf.Dimensioniere(true, -1, &out, 21, 1));  // default rigid table
  EXPECT_EQ(20, buf.Dimensioniere(true, 2, &out, 22, -1));
  EXPECT_EQ(-3, buf.Dimensioniere(true, 1, &out, 22, 1));    // empty table
  EXPECT_EQ(-2, buf.Dimensioniere(false, -1, &out, 22, 1));  // no flexible default
}

TEST_F(DimTabBufferTest, SortAndRemove) {
  buf.Sort();
  std::vector<int> ids;
  for (DimTabClass* t = buf.AnfangTab(); t; t = buf.NextTab()) ids.push_back(t->m_nId);
  EXPECT_EQ((std::vector<int>{0, 1, 2, 3}), ids);
  buf.Sub(0);
  buf.Sub(5);
  EXPECT_EQ(4, buf.GetAnzahl());
  buf.Sub(1);
  EXPECT_EQ(3, buf.GetAnzahl());
  EXPECT_EQ(1, buf.AnfangTab()->m_nId);
  buf.Del(buf.EndeTab());
  EXPECT_EQ(2, buf.GetAnzahl());
}

TEST(DimTabComboTest, SizeListOverTables) {
  DimTabBufferClass buf;
  buf.Set1988();
  auto* a = new DimTabClass;
  a->Add(Size(15, 0x2));
  a->Add(Size(20, 0x2));
  a->Add(Size(10, 0x1));  // heating only: not listed
  auto* b = new DimTabClass;
  b->Add(Size(20, 0x2));
  b->Add(Size(25, 0x2));
  buf.Add(a);
  buf.Add(b);
  CComboBox box;
  ASSERT_TRUE(box.Create(0, RECT{0, 0, 100, 20}, nullptr, 1001));
  buf.GetDimensionenDlg(&box, 0);
  ASSERT_EQ(3, box.GetCount());
  const wchar_t* texts[] = {L"DN  15", L"DN  20", L"DN  25"};
  const int dns[] = {15, 20, 25};
  for (int i = 0; i < 3; ++i) {
    CString t;
    box.GetLBText(i, t);
    EXPECT_EQ(CString(texts[i]), t);
    EXPECT_EQ(static_cast<DWORD_PTR>(dns[i]), box.GetItemData(i));
  }
  buf.GetDimensionenDlg(&box, 0);
  EXPECT_EQ(3, box.GetCount());
}

TEST(DimTabVersionTest, VersionLine) {
  const CString v = DimTabBufferClass::GetVersion();
  EXPECT_EQ(0, v.Find(L"PipeTab80 Version 8.0 vom "));
  EXPECT_EQ(v.GetLength() - 2, v.Find(L"\r\n"));
}

}  // namespace

namespace {

// Worked by hand over the rows below (width × height, flags).
TEST(DimTabTest, RectangularAndOvalSizing) {
  DimTabClass duct;
  duct.Add(Size(0, 0x3, 200, 100));
  duct.Add(Size(0, 0x3, 300, 150));
  duct.Add(Size(0, 0x1, 400, 200));
  duct.Add(Size(0, 0x2, 500, 250));
  struct Case {
    float a, b, maxA, maxB;
    int result;
    double di;
  };
  const Case cases[] = {
      {250, 120, 1000, 1000, 1, 300},   // wider than high: short side 150 > 121
      {350, -1, 1000, 1000, 1, 400},    // width only: long side > 351, width row
      {-1, 220, 1000, 1000, 1, 500},    // height only: short side > 221, height row
      {600, 300, 1000, 1000, -3, 500},  // too big: the last row
      {100, 50, 0, 1000, 100000, -1},  {-1, -1, 1000, 1000, -5, -1}, {1000, 1000, 1000, 1000, -3, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.a << " x " << c.b);
    SDim out;
    out.di = -1;
    EXPECT_EQ(c.result, duct.DimensioniereRechteck(&out, c.a, c.b, c.maxA, c.maxB, 1));
    EXPECT_EQ(c.di, out.di);
  }
  EXPECT_EQ(-4, duct.DimensioniereRechteck(nullptr, 1, 1, 10, 10, 1));

  DimTabClass oval;
  oval.Add(Size(0, 0x8, 150, 100));
  oval.Add(Size(0, 0x8, 200, 120));
  oval.Add(Size(0, 0x8, 250, 150));
  SDim out;
  EXPECT_EQ(1, oval.DimensioniereOval(&out, 160, 110, 1000, 1000));
  EXPECT_EQ(200, out.di);
  out.di = 200;  // width kept from out
  out.da = 0;
  EXPECT_EQ(1, oval.DimensioniereOval(&out, -1, 110, 1000, 1000));
  EXPECT_EQ(120, out.da);
  EXPECT_EQ(-3, oval.DimensioniereOval(&out, 300, 200, 1000, 1000));
  EXPECT_EQ(250, out.di);
}

}  // namespace

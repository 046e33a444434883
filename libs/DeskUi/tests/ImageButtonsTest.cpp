// The image-list cache, the images given to desktop buttons, image-button
// arrays, the colour-scheme suffix and the library's own bitmaps.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "DeskUi/DesktopDesign.h"
#include "DeskUi/ImageButtons.h"
#include "afx/ui/pictures.h"
#include "corebase/DesktopButton.h"
#include "corebase/NewMenu.h"

namespace {

// The full path of a test image in Windows form, with backslashes; the path tests rely on that
// when they replace parts of it.
CString Image(const char* name) { return AfxWindowsPath(std::string(VX_TEST_DATA_DIR) + "/images/" + name); }

class ImageButtonsTest : public testing::Test {
 protected:
  // The design's look is shared by the buttons and the menus: put back for the next test.
  void TearDown() override {
    // The cache outlives a test, so lists and remembered failures are dropped here. List pointers
    // from LoadImageList must not be used after this.
    DeskUi::ReleaseImageLists();
    CDesktopDesignManager::Release();
    DesktopButton::ResetDefaults();
    CNewMenu::SetCustomColors(CLR_INVALID, CLR_INVALID, CLR_INVALID);
  }
  void MakeCurrent(bool complex, int scheme) {
    // The casts give both branches the same type; pointers to two different derived classes have
    // no common type in a conditional expression.
    CDesktopDesignBase* d = complex ? static_cast<CDesktopDesignBase*>(new CDesktopDesignComplex)
                                    : static_cast<CDesktopDesignBase*>(new CDesktopDesignSimple);
    // Set before Initialize, so that the design is initialised with this scheme.
    d->SetPropertyInt(Design::eColorScheme, scheme);
    CDesktopDesignManager::GetInstance()->SetDesign(d);
    d->Initialize();
  }
};

TEST_F(ImageButtonsTest, CacheByExactPath) {
  CImageList* first = DeskUi::LoadImageList(CFilePath(Image("Icons.bmp")), 16, 16);
  ASSERT_NE(first, nullptr);
  // Three cells of 16 pixels, so the picture is 48 wide; cut into cells of 8, the same picture
  // gives the 6 further down.
  EXPECT_EQ(first->GetImageCount(), 3);
  int cx = 0, cy = 0;
  first->GetIconSize(cx, cy);
  EXPECT_EQ(cx, 16);
  // Same path, other cell size: the first call's list.
  EXPECT_EQ(DeskUi::LoadImageList(CFilePath(Image("Icons.bmp")), 8, 8), first);
  // Another spelling of the same file: an entry of its own.
  CString doubled = Image("Icons.bmp");
  // The extra dot folder leads to the same file but makes the text of the path different, and the
  // cache compares the text.
  doubled.Replace(L"\\images\\", L"\\images\\.\\");
  CImageList* other = DeskUi::LoadImageList(CFilePath(doubled), 8, 16);
  ASSERT_NE(other, nullptr);
  EXPECT_NE(other, first);
  EXPECT_EQ(other->GetImageCount(), 6);
  // The cells are cut with magenta transparent.
  EXPECT_EQ(first->GetCellPixels(0)[0], 0u);
  // The top byte is the alpha, here opaque, followed by red, green and blue: C8 is 200, 1E is 30,
  // 28 is 40.
  EXPECT_EQ(first->GetCellPixels(0)[4], 0xFFC81E28u);  // RGB(200, 30, 40)
}

TEST_F(ImageButtonsTest, FailuresAreCached) {
  // The process id in the name keeps test runs going on at the same time out of each other's
  // folder.
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("deskui_img_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  // The file must not exist yet; the loop below is what puts its failure into the cache.
  const CString late = AfxWindowsPath((dir / "late.bmp").string());
  struct Case {
    CString path;
    int cx, cy;
  } cases[] = {
      {late, 16, 16},                          // missing
      {AfxWindowsPath(dir.string()), 16, 16},  // a folder
      {Image("ArrowLeft.bmp"), 16, 16},        // narrower than one cell
      {Image("Icons.bmp") + L"x", 16, 16},
      {AfxWindowsPath((dir / "nofolder" / "a.bmp").string()), 16, 16},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DeskUi::LoadImageList(CFilePath(c.path), c.cx, c.cy), nullptr) << CStringA(c.path).GetString();
    // Asking again gives the same answer.
    EXPECT_EQ(DeskUi::LoadImageList(CFilePath(c.path), c.cx, c.cy), nullptr);
  }
  // The file appears later: still none, the failure stays until released.
  std::filesystem::copy_file(AfxNativePath(Image("Icons.bmp")), dir / "late.bmp");
  EXPECT_EQ(DeskUi::LoadImageList(CFilePath(late), 16, 16), nullptr);
  // Releasing forgets the failures along with the lists, so the next call looks at the disk again
  // and finds the file.
  DeskUi::ReleaseImageLists();
  EXPECT_NE(DeskUi::LoadImageList(CFilePath(late), 16, 16), nullptr);
  DeskUi::ReleaseImageLists();
  std::filesystem::remove_all(dir);
}

TEST_F(ImageButtonsTest, SetBitmapChoosesTheSource) {
  const HINSTANCE mod = reinterpret_cast<HINSTANCE>(0x4242);
  const CString file = Image("ArrowLeft.bmp");
  // Any path that is not empty sets the look to 2, even when the file is missing and the resource
  // 77 is taken instead. With no path, the simple design leaves the look at 0, while the complex
  // one sets 2 for the resource as well.
  struct Case {
    bool complex;
    CString file;
    int xpLook;     // after the call (0: untouched)
    bool usesFile;  // else the resource id
  } cases[] = {
      {false, L"", 0, false}, {false, file, 2, true}, {false, Image("none.bmp"), 2, false},
      {true, L"", 2, false},  {true, file, 2, true},
  };
  for (const Case& c : cases) {
    // Adds the path to the message of a failing check, to tell the cases apart.
    SCOPED_TRACE(CStringA(c.file).GetString());
    MakeCurrent(c.complex, 0);
    CDesktopButton button;
    DeskUi::SetBitmap(&button, CFilePath(c.file), 77, mod, 0x100);
    EXPECT_EQ(button.GetUseXPLook(), c.xpLook);
    EXPECT_EQ(button.GetBitmapFlags(), 0x100u);
    if (c.usesFile) {
      EXPECT_EQ(button.GetBitmapFile(), c.file);
      EXPECT_EQ(button.GetBitmapId(), 0u);
    } else {
      EXPECT_EQ(button.GetBitmapId(), 77u);
      EXPECT_TRUE(button.GetBitmapFile().IsEmpty());
    }
    CDesktopDesignManager::Release();
  }
  // An image with a list and an index takes the cell.
  CImageList* list = DeskUi::LoadImageList(CFilePath(Image("Icons.bmp")), 16, 16);
  ASSERT_NE(list, nullptr);
  DeskUi::tImage image;
  image.pImageList = list;
  // The last of the three cells, as the index counts from 0.
  image.nImageIndex = 2;
  image.nFlags = 0x400;
  image.nBitmapId = 5;
  CDesktopButton button;
  DeskUi::SetBitmap(&button, image);
  EXPECT_EQ(button.GetBitmapImageList(), list);
  EXPECT_EQ(button.GetBitmapImageIndex(), 2);
  // No design is current any more after the loop, so the look of 2 comes from using an image list.
  EXPECT_EQ(button.GetUseXPLook(), 2);
  // Index -1: the file or the resource instead.
  image.nImageIndex = -1;
  CDesktopButton second;
  DeskUi::SetBitmap(&second, image);
  EXPECT_EQ(second.GetBitmapImageList(), nullptr);
  // No file was set in the image, so the resource id is what remains.
  EXPECT_EQ(second.GetBitmapId(), 5u);
}

TEST_F(ImageButtonsTest, ImageButtonArrays) {
  DeskUi::tImageButtons buttons;
  // The id 10 occurs twice on purpose: the lookup must return the first entry that has it.
  for (int id : {10, 20, 10}) {
    DeskUi::tImageButton b;
    b.nId = id;
    b.image.strFile = L"C:\\old\\pic" + CString(std::to_wstring(id).c_str()) + L".bmp";
    buttons.Add(b);
  }
  EXPECT_EQ(DeskUi::GetButton(10, buttons), &buttons[0]);
  EXPECT_EQ(DeskUi::GetButton(20, buttons), &buttons[1]);
  EXPECT_EQ(DeskUi::GetButton(30, buttons), nullptr);

  // An empty folder leaves the paths as they are, but the call still makes the missing buttons.
  DeskUi::SetBitmaps(buttons, CDirPath(L""));
  EXPECT_EQ(buttons[0].image.strFile, L"C:\\old\\pic10.bmp");
  ASSERT_NE(buttons[0].pButton, nullptr);
  CDesktopButton* made = buttons[0].pButton;
  // A folder replaces the one in the path and keeps the file name: pic20.bmp moves from C:\old to
  // D:\new.
  DeskUi::SetBitmaps(buttons, CDirPath(L"D:\\new"));
  EXPECT_EQ(buttons[0].pButton, made);  // kept, not made again
  EXPECT_EQ(buttons[1].image.strFile, L"D:\\new\\pic20.bmp");
  // The array growing keeps the buttons it made.
  buttons.Add(DeskUi::tImageButton());
  // Enough entries to make the array outgrow its storage, so that the elements have to move
  // together with their button pointers.
  for (int i = 0; i < 20; ++i) buttons.Add(DeskUi::tImageButton());
  EXPECT_NE(buttons[0].pButton, nullptr);

  CImageList* list = DeskUi::LoadImageList(CFilePath(Image("Icons.bmp")), 16, 16);
  buttons[2].image.nImageIndex = 1;
  // This overload gives the entries a shared list; the entry's own index picks the cell, here the
  // second one.
  DeskUi::SetBitmaps(buttons, list);
  EXPECT_EQ(buttons[2].image.pImageList, list);
  EXPECT_EQ(buttons[2].pButton->GetBitmapImageIndex(), 1);
}

TEST_F(ImageButtonsTest, ColorSchemeSuffix) {
  struct Case {
    bool design, complex;
    int scheme;
    const wchar_t* expected;
  } cases[] = {
      {false, false, 0, L"IDB_VERTICAL_SCROLLBAR_UPARROW_1"},  // no design
      {true, false, 0, L"IDB_VERTICAL_SCROLLBAR_UPARROW_1"},   // simple: always 1
      {true, true, 0, L"IDB_VERTICAL_SCROLLBAR_UPARROW_0"},
      {true, true, 1, L"IDB_VERTICAL_SCROLLBAR_UPARROW_1"},
  };
  // A simple design gives 1 although its scheme is 0, the same as with no design at all; the
  // complex one gives its own scheme number.
  for (const Case& c : cases) {
    if (c.design) MakeCurrent(c.complex, c.scheme);
    EXPECT_STREQ(DeskUi::AddColorSchemeSuffix(L"IDB_VERTICAL_SCROLLBAR_UPARROW"), c.expected);
    // Without this the design of one case would still be current in the next. The first case has
    // none, so the call must also work then.
    CDesktopDesignManager::Release();
  }
}

}  // namespace

// The caret of edits: the caret keys move it and the selection's end, Delete removes; a focused
// field shows the caret after the text and its selection behind it, in the pixels the screen shows.
#include <gtest/gtest.h>

#include <afx/ui/driver.h>
#include <afxwin.h>
#include <draw2d/CairoBackend.h>

#include "native.h"

namespace {

constexpr UINT kForm = 7100, kField = 7101, kOther = 7102;

class EditCaretTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CDialogTemplate t(kForm, L"Feld", 160, 60);
    t.EditText(kField, CRect(10, 10, 150, 22), WS_BORDER | WS_TABSTOP)
        .EditText(kOther, CRect(10, 30, 150, 42), WS_BORDER | WS_TABSTOP);
    ASSERT_TRUE(form.CreateIndirect(t, nullptr));
    field = form.GetDlgItem(kField);
    ASSERT_NE(field, nullptr);
  }
  void TearDown() override {
    AfxSetKeyState(VK_SHIFT, false);
    if (form.m_hWnd) form.DestroyWindow();
  }
  void Press(UINT vk, bool shift) {
    AfxSetKeyState(VK_SHIFT, shift);
    field->SendMessage(WM_KEYDOWN, vk, 1);
    AfxSetKeyState(VK_SHIFT, false);
  }
  CString Text() const {
    CString t;
    field->GetWindowText(t);
    return t;
  }
  CDialog form;
  CWnd* field = nullptr;
};

TEST_F(EditCaretTest, CaretKeysMoveAndSelectDeleteRemoves) {
  field->SetWindowText(L"Größe 3°");
  field->SendMessage(EM_SETSEL, 8, 8);
  struct Step {
    UINT vk;
    bool shift;
    const wchar_t* text;
    int start, end;
  } steps[] = {
      {VK_HOME, false, L"Größe 3°", 0, 0}, {VK_RIGHT, false, L"Größe 3°", 1, 1}, {VK_RIGHT, false, L"Größe 3°", 2, 2},
      {VK_END, true, L"Größe 3°", 2, 8},   {VK_DELETE, false, L"Gr", 2, 2},      {VK_LEFT, false, L"Gr", 1, 1},
      {VK_LEFT, true, L"Gr", 0, 1},        {VK_RIGHT, true, L"Gr", 1, 1},   // the caret was at the start
      {VK_LEFT, true, L"Gr", 0, 1},        {VK_RIGHT, false, L"Gr", 1, 1},  // a selection collapses
      {VK_DELETE, false, L"G", 1, 1},      {VK_DELETE, false, L"G", 1, 1},  // nothing after the caret
      {VK_LEFT, false, L"G", 0, 0},        {VK_LEFT, false, L"G", 0, 0},    // nothing before it
      {VK_DELETE, false, L"", 0, 0},
  };
  int i = 0;
  for (const Step& s : steps) {
    Press(s.vk, s.shift);
    DWORD start = 0, end = 0;
    field->SendMessage(EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(Text(), CString(s.text)) << "step " << i;
    EXPECT_EQ(int(start), s.start) << "step " << i;
    EXPECT_EQ(int(end), s.end) << "step " << i;
    ++i;
  }
  EXPECT_TRUE(field->SendMessage(EM_GETMODIFY, 0, 0));
  // A field that is read only keeps its text.
  field->SetWindowText(L"fest");
  field->SendMessage(EM_SETREADONLY, TRUE, 0);
  field->SendMessage(EM_SETSEL, 0, 0);
  Press(VK_DELETE, false);
  EXPECT_EQ(Text(), CString(L"fest"));
}

TEST_F(EditCaretTest, FocusedFieldShowsItsCaretAndSelection) {
  draw2d::InstallBackend();
  field->SetWindowText(L"4,5");
  form.ShowWindow(SW_SHOW);
  CRect box, inField;
  form.GetWindowRect(&box);
  field->GetWindowRect(&inField);
  inField.OffsetRect(-box.left, -box.top);
  CDC dc;
  ASSERT_TRUE(dc.CreateTargetDC(afxui::ScreenMeasureTarget(), nullptr));
  const int caretX = int(inField.left) + 3 + int(dc.GetTextExtent(CString(L"4,5")).cx);
  const int mid = int(inField.CenterPoint().y);
  const auto pixel = [&](int x, int y) {
    std::vector<std::uint32_t> pixels;
    CSize size;
    EXPECT_TRUE(AfxDrawWindowPixels(&form, pixels, size));
    return pixels.at(size_t(y) * size_t(size.cx) + size_t(x)) & 0xFFFFFFu;
  };
  // Not focused: white after the text.
  form.GetDlgItem(kOther)->SetFocus();
  EXPECT_EQ(pixel(caretX, mid), 0xFFFFFFu);
  // Focused with the caret at the end: a dark line there, and only there.
  field->SetFocus();
  field->SendMessage(EM_SETSEL, 3, 3);
  EXPECT_EQ(pixel(caretX, mid), 0x000000u);
  EXPECT_EQ(pixel(caretX + 2, mid), 0xFFFFFFu);
  // Everything selected: the selection's colour behind the text, no caret.
  field->SendMessage(EM_SETSEL, 0, -1);
  EXPECT_EQ(pixel(int(inField.left) + 4, int(inField.top) + 3), 0xCCE8FFu);
  EXPECT_NE(pixel(caretX, mid), 0x000000u);
}

}  // namespace

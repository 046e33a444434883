// Extended-data node lists and the typed filer: texts split into pieces of 127 characters and joined
// again, typed round trips, wrong groups, and byte chunks.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "netframework/vxDbXDataFiler.h"

namespace {

// The tests build node lists by hand or through a writing vxDbXDataFiler, then read them back
// through a second filer or node by node. They fix how long texts are cut and rejoined, where the
// cursor stands after each operation, and when a filer's status turns false. The helper below
// supplies texts of exact length by cycling through 26 consecutive characters, so Text(28, L'a')
// ends in "ab" after the z; Lengths turns a list back into piece sizes.
CString Text(int length, wchar_t first) {
  CString s;
  for (int i = 0; i < length; ++i) s += static_cast<wchar_t>(first + i % 26);
  return s;
}

// Reads the text pointer of every node, so it suits only lists made of text groups. A null pointer
// gives -1, which keeps it apart from an empty text with length 0.
std::vector<int> Lengths(vxResbufList& list) {
  std::vector<int> v;
  for (vxResbuf* n = list.Head(); n; n = n->rbnext)
    v.push_back(n->resval.rstring ? static_cast<int>(std::wcslen(n->resval.rstring)) : -1);
  return v;
}

TEST(vxResbufList, AddStringSplitsOnlyGroup300) {
  struct Case {
    int code;
    int length;
    std::vector<int> pieces;
  };
  // 254 gives exactly two full pieces with no empty one behind them, and 255 adds a piece of 1. An
  // empty text still makes one node, and group 1000 keeps 300 characters in a single node.
  const Case cases[] = {
      {300, 0, {0}},      {300, 126, {126}}, {300, 127, {127}}, {300, 254, {127, 127}}, {300, 255, {127, 127, 1}},
      {1000, 300, {300}}, {1000, 0, {0}},
  };
  for (const Case& c : cases) {
    vxResbufList list;
    ASSERT_TRUE(list.AddString(c.code, Text(c.length, L'a')));
    EXPECT_EQ(c.pieces, Lengths(list)) << c.code << " " << c.length;
    EXPECT_EQ(list.Head(), list.Current());
  }
}

TEST(vxResbufList, CursorMovesAndStops) {
  vxResbufList list;
  EXPECT_TRUE(list.IsEmpty());
  EXPECT_EQ(nullptr, list.Step());
  EXPECT_FALSE(list.testedStep(1000));
  EXPECT_EQ(nullptr, list.FindAgain(1000));
  EXPECT_EQ(nullptr, list.SetLast());

  list.AddString(1001, L"APP");
  list.AddLong(1071, 1);
  list.AddShort(2000, 7);
  list.AddLong(1071, 2);
  // Appending leaves the cursor at the head.
  EXPECT_EQ(1001, list.Current()->restype);

  vxResbuf* first = list.Find(1071);
  ASSERT_NE(nullptr, first);
  // The value 1 shows that the first of the two 1071 nodes was found, not the one holding 2.
  EXPECT_EQ(1, first->resval.rlong);
  // FindAgain gives up at a node of group 2000 although a match follows it.
  EXPECT_EQ(nullptr, list.FindAgain(1071));
  EXPECT_EQ(2000, list.Current()->restype);

  EXPECT_EQ(nullptr, list.Find(1040));
  EXPECT_EQ(nullptr, list.Current());

  // The failed search left no current node, yet this one succeeds: Find starts at the head, not at
  // the cursor.
  list.Find(1001);
  EXPECT_FALSE(list.testedStep(1000));  // moved onto the 1071 node anyway
  EXPECT_EQ(1071, list.Current()->restype);
  EXPECT_EQ(list.Last(), list.SetLast());
  EXPECT_EQ(2, list.Last()->resval.rlong);

  list.Empty();
  EXPECT_TRUE(list.IsEmpty());
  EXPECT_EQ(nullptr, list.Current());
}

TEST(vxResbufList, CopiesOwnTheirTextAndBytes) {
  vxResbufList source;
  const unsigned char bytes[] = {1, 2, 3};
  source.AddString(1000, L"text");
  source.AddBinary(1004, bytes, 3);
  source.AddBinary(1004, nullptr, 0);
  source.AddPoint(1010, 1.0, 2.0, 3.0);

  vxResbufList copy;
  for (vxResbuf* n = source.Head(); n; n = n->rbnext) ASSERT_TRUE(copy.AddCopy(n));
  // Emptied before the checks, so a copy that still pointed into the source would not pass them
  // reliably.
  source.Empty();

  vxResbuf* n = copy.Head();
  EXPECT_STREQ(L"text", n->resval.rstring);
  n = n->rbnext;
  ASSERT_EQ(3, n->resval.rbinary.clen);
  EXPECT_EQ(0, std::memcmp(bytes, n->resval.rbinary.buf, 3));
  n = n->rbnext;
  EXPECT_EQ(nullptr, n->resval.rbinary.buf);
  n = n->rbnext;
  EXPECT_EQ(3.0, n->resval.rpoint[2]);
}

TEST(vxDbXDataFiler, EveryTypedValueRoundTrips) {
  // Full pieces followed by more text are the hard case: if they were simply joined to whatever
  // follows, the 127 and 128 characters of b and c would come back as one text of 255. The empty
  // text between e and f must also return as a text of its own.
  const CString texts[] = {Text(126, L'a'), Text(127, L'b'), Text(128, L'c'), Text(300, L'd'),
                           Text(127, L'e'), CString(),       Text(127, L'f')};
  vxResbufList list;
  list.AddString(1001, L"VX_PW_BT");
  vxDbXDataFiler out(Vexaro::ftBauteil, &list);
  EXPECT_TRUE(out.writeInt32(7));
  for (const CString& t : texts) EXPECT_TRUE(out.writeString(t));
  EXPECT_TRUE(out.writeHandle(L"1A2F"));
  EXPECT_TRUE(out.writeDouble(-0.125e-3));
  EXPECT_TRUE(out.writeFloat(2.5f));
  EXPECT_TRUE(out.writeBool(true));
  EXPECT_TRUE(out.writeBool(false));
  // The smallest 32-bit value, written as a subtraction because 2147483648 does not fit an int
  // literal.
  EXPECT_TRUE(out.writeInt32(-2147483647 - 1));
  EXPECT_TRUE(out.writeString(Text(127, L'g')));

  vxDbXDataFiler in(Vexaro::ftBauteil, &list);
  int32_t i = 0;
  EXPECT_TRUE(in.readInt32(i));
  EXPECT_EQ(7, i);
  for (const CString& t : texts) {
    CString s;
    EXPECT_TRUE(in.readString(s));
    EXPECT_EQ(t, s) << t.GetLength();
  }
  CString handle;
  double d = 0;
  float f = 0;
  // Each starts as the opposite of the value expected, so a read that succeeds without assigning
  // is noticed.
  bool b1 = false, b2 = true;
  EXPECT_TRUE(in.readHandle(handle));
  EXPECT_EQ(CString(L"1A2F"), handle);
  EXPECT_TRUE(in.readDouble(d));
  EXPECT_EQ(-0.125e-3, d);
  EXPECT_TRUE(in.readFloat(f));
  EXPECT_EQ(2.5f, f);
  EXPECT_TRUE(in.readBool(b1));
  EXPECT_TRUE(in.readBool(b2));
  EXPECT_TRUE(b1);
  EXPECT_FALSE(b2);
  EXPECT_TRUE(in.readInt32(i));
  EXPECT_EQ(-2147483647 - 1, i);
  CString last;
  EXPECT_TRUE(in.readString(last));
  EXPECT_EQ(Text(127, L'g'), last);
  EXPECT_TRUE(in.status());
  // Nothing is left to read, and this first failure is what turns the status false.
  EXPECT_FALSE(in.readInt32(i));
  EXPECT_FALSE(in.status());
}

// The radiator reads a real or a text by the group of the next value: the look-ahead names the group
// the next read takes and 0 at the end; a 16-bit read of another group fails and turns the status.
TEST(vxDbXDataFiler, PeekNamesTheNextGroupAndInt16ReadsOnlyItsOwn) {
  vxResbufList list;
  list.AddString(1001, L"VX_HZ_BT");
  vxDbXDataFiler out(Vexaro::ftBauteil, &list);
  EXPECT_TRUE(out.writeInt16(-12));
  EXPECT_TRUE(out.writeDouble(1.5));
  EXPECT_TRUE(out.writeString(L"Text"));

  vxDbXDataFiler in(Vexaro::ftBauteil, &list);
  int16_t value = 0;
  double real = 0;
  CString text;
  EXPECT_EQ(in.peekNextGroup(), 1070);
  EXPECT_TRUE(in.readInt16(value));
  EXPECT_EQ(value, -12);
  EXPECT_EQ(in.peekNextGroup(), 1040);
  EXPECT_TRUE(in.readDouble(real));
  EXPECT_EQ(in.peekNextGroup(), 1000);
  EXPECT_TRUE(in.readString(text));
  EXPECT_EQ(in.peekNextGroup(), 0);
  EXPECT_FALSE(in.readInt16(value));  // the list ends
  EXPECT_FALSE(in.status());

  // A new filer on the list already read to its end starts at the first value again: it reads -12,
  // then fails on the real 1.5.
  vxDbXDataFiler wrong(Vexaro::ftBauteil, &list);
  EXPECT_TRUE(wrong.readInt16(value));
  EXPECT_FALSE(wrong.readInt16(value));  // a real follows
  EXPECT_FALSE(wrong.status());
  vxDbXDataFiler none(Vexaro::ftBauteil, nullptr);
  EXPECT_EQ(none.peekNextGroup(), 0);
}

// Texts stored in pieces of 127 characters read back joined, and the cursor
// ends on the last piece so that the next value is read.
TEST(vxDbXDataFiler, PiecesOf127AreJoined) {
  struct Case {
    std::vector<int> pieces;
    int nextCode;
    std::vector<int> texts;
  };
  // With pieces 127, 127 and 5 the join gives 259. With 127, 0 and 3 the empty piece closes the
  // first text and is used up, so the next read returns the 3 characters and not an empty text.
  const Case cases[] = {
      {{127, 127, 5}, 1070, {259}},  {{127}, 1071, {127}},
      {{127, 127}, 1070, {254}},     {{126, 127}, 1071, {126, 127}},  // a short piece ends the text
      {{127, 0, 3}, 1070, {127, 3}},                                  // an empty piece ends it too
  };
  for (const Case& c : cases) {
    vxResbufList list;
    list.AddString(1001, L"VX_PW_BT");
    for (int n : c.pieces) list.AddString(1000, Text(n, L'a'));
    if (c.nextCode == 1070)
      list.AddShort(1070, 1);
    else
      list.AddLong(1071, 42);

    vxDbXDataFiler in(Vexaro::ftBauteil, &list);
    for (int expected : c.texts) {
      CString s;
      ASSERT_TRUE(in.readString(s));
      EXPECT_EQ(expected, s.GetLength());
    }
    // Reading the value behind the texts shows that the join stopped at the last piece and neither
    // skipped nor repeated a node.
    if (c.nextCode == 1070) {
      bool b = false;
      EXPECT_TRUE(in.readBool(b));
      EXPECT_TRUE(b);
    } else {
      int32_t v = 0;
      EXPECT_TRUE(in.readInt32(v));
      EXPECT_EQ(42, v);
    }
    EXPECT_TRUE(in.status());
  }
}

TEST(vxDbXDataFiler, WrongGroupsAndEmptyListsFail) {
  vxResbufList list;
  vxDbXDataFiler filer(Vexaro::ftAnschluss, &list);
  CString s = L"kept";
  EXPECT_FALSE(filer.readString(s));
  EXPECT_FALSE(filer.readString(s));
  // A failed read leaves the caller's string as it was.
  EXPECT_EQ(CString(L"kept"), s);
  EXPECT_FALSE(filer.status());
  // Writes still append but report the failed status.
  EXPECT_FALSE(filer.writeInt32(3));
  EXPECT_FALSE(list.IsEmpty());
  EXPECT_EQ(Vexaro::ftAnschluss, filer.filerType());

  vxResbufList record;
  record.AddString(1001, L"APP");
  record.AddDouble(1040, 1.5);
  vxDbXDataFiler typed(Vexaro::ftMaterial, &record);
  int32_t i = 0;
  // The node holds a real in group 1040, which an int32 read does not accept; the output stays 0.
  EXPECT_FALSE(typed.readInt32(i));
  EXPECT_EQ(0, i);

  // A filer without a list can be constructed, but its writes fail.
  vxDbXDataFiler none(Vexaro::ftMaterial, nullptr);
  EXPECT_FALSE(none.writeBool(true));
}

TEST(XDataBinary, ChunksOfTheFirstApplication) {
  std::vector<unsigned char> data(300);
  // The pattern differs between the chunks, so chunks joined in the wrong order would not compare
  // equal.
  for (size_t k = 0; k < data.size(); ++k) data[k] = static_cast<unsigned char>(k * 7);
  vxResbufList list;
  list.AddString(1001, L"VX_BIN");
  list.AddLong(1071, 1);
  list.AddBinary(1004, data.data(), 127);
  list.AddBinary(1004, data.data() + 127, 127);
  list.AddBinary(1004, data.data() + 254, 46);
  list.AddLong(1071, 9);
  list.AddBinary(1004, data.data(), 10);  // after another group: not counted
  list.AddString(1001, L"OTHER");
  list.AddBinary(1004, data.data(), 5);

  // 127 + 127 + 46 = 300. The name matches regardless of case, the 1071 node before the chunks is
  // skipped, and the one after them ends the count.
  EXPECT_EQ(300u, GetXDataBinarySize(list, L"vx_bin"));
  // OTHER has 5 bytes, but only the first application in the list is considered.
  EXPECT_EQ(0u, GetXDataBinarySize(list, L"OTHER"));

  std::vector<unsigned char> buffer(300, 0);
  EXPECT_TRUE(ReadXDataBinary(list, buffer.size(), buffer.data(), L"VX_BIN", true));
  EXPECT_EQ(data, buffer);

  // The last argument demands an exact size: a buffer of 400 fails with true and passes with
  // false. One of 200 cannot hold the 300 bytes and fails even with false.
  std::vector<unsigned char> large(400, 0);
  EXPECT_FALSE(ReadXDataBinary(list, large.size(), large.data(), L"VX_BIN", true));
  EXPECT_TRUE(ReadXDataBinary(list, large.size(), large.data(), L"VX_BIN", false));
  std::vector<unsigned char> small(200, 0);
  EXPECT_FALSE(ReadXDataBinary(list, small.size(), small.data(), L"VX_BIN", false));
  EXPECT_FALSE(ReadXDataBinary(list, 0, small.data(), L"VX_BIN", false));
  EXPECT_FALSE(ReadXDataBinary(list, small.size(), small.data(), L"OTHER", false));
}

}  // namespace

namespace {

// Every text and binary group of the DXF ranges is copied, never shared:
// the copy stays readable after the source's memory is gone.
TEST(vxResbufList, AddCopyOwnsTextsAndChunksOfEveryGroupRange) {
  for (int code : {1, 4, 9, 102, 105, 301, 309, 410, 1000, 1005}) {
    std::vector<wchar_t> text = {L'a', L'b', L'c', 0};
    vxResbuf src{};
    src.restype = static_cast<short>(code);
    src.resval.rstring = text.data();
    vxResbufList list;
    ASSERT_TRUE(list.AddCopy(&src)) << code;
    EXPECT_NE(list.Head()->resval.rstring, text.data()) << code;
    // Overwrites the source text, terminator included, so a node that shared the buffer would no
    // longer read as abc.
    text.assign(4, L'x');
    EXPECT_STREQ(L"abc", list.Head()->resval.rstring) << code;
  }
  // Binary groups carry a length and a pointer instead of a terminated text, so they are checked
  // by comparing three bytes.
  for (int code : {310, 319, 1004}) {
    std::vector<unsigned char> bytes = {1, 2, 3};
    vxResbuf src{};
    src.restype = static_cast<short>(code);
    src.resval.rbinary.clen = 3;
    src.resval.rbinary.buf = bytes.data();
    vxResbufList list;
    ASSERT_TRUE(list.AddCopy(&src)) << code;
    EXPECT_NE(list.Head()->resval.rbinary.buf, bytes.data()) << code;
    EXPECT_EQ(0, std::memcmp(list.Head()->resval.rbinary.buf, "\1\2\3", 3)) << code;
  }
}

}  // namespace

// The texts of a drawing's values: real numbers the shortest text that reads back as the number,
// with a decimal point (whole numbers in digits unless the exponent form is shorter); texts with
// their control characters, carets and other characters written wherever they stand.
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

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

// The UTF-8 bytes of a text, in hexadecimal digits.
std::string Utf8Hex(const std::wstring& text) {
  std::string bytes;
  for (wchar_t c : text) {
    const auto u = static_cast<std::uint32_t>(c);
    if (u < 0x80) {
      bytes += static_cast<char>(u);
    } else if (u < 0x800) {
      bytes += static_cast<char>(0xC0 | (u >> 6));
      bytes += static_cast<char>(0x80 | (u & 0x3F));
    } else {
      bytes += static_cast<char>(0xE0 | (u >> 12));
      bytes += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
      bytes += static_cast<char>(0x80 | (u & 0x3F));
    }
  }
  static const char* digits = "0123456789abcdef";
  std::string hex;
  for (unsigned char b : bytes) {
    hex += digits[b >> 4];
    hex += digits[b & 15];
  }
  return hex;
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
      // Zero with its sign; five digits never take the exponent form, six may ("1e+05" is shorter
      // than "100000", "1.2e+05" longer than "120000").
      {-0.0, "-0.0"},
      {-1.0, "-1.0"},
      {99999.0, "99999.0"},
      {-100000.0, "-1e+05"},
      {120000.0, "120000.0"},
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
  const std::string out = pagereaders::ezdxf(f.path, "print(' '.join(repr(e.dxf.start.x) for e in d.modelspace()))");
  EXPECT_EQ(out,
            "300.0 -2500.0 1332300.0 1200000.0 1000000.0 -30000000.0 123456789012345.0 1000000000000000.0 0.0 0.5 "
            "1000.125 -0.25 -0.0 -1.0 99999.0 -100000.0 120000.0\n");
}

TEST(DxfTexts, EachCharacterKindAtEachPlaceOfALongText) {
  // A text of 40 printable characters with one other at the start, around the sixteenth and
  // thirty-second characters and at the end: a tab, a caret, a letter and a sign beyond ASCII.
  const std::wstring plain = L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmn";
  std::vector<std::wstring> texts;
  for (wchar_t other : {L'\t', L'^', L'\u00E4', L'\u20AC'})
    for (size_t at : {0, 1, 15, 16, 17, 31, 32, 39}) {
      std::wstring t = plain;
      t[at] = other;
      texts.push_back(t);
    }
  texts.push_back(plain);
  texts.push_back(plain.substr(0, 16));
  AcDbDatabase db;
  for (const std::wstring& t : texts) addEntity(db, new AcDbText({0.0, 0.0, 0.0}, t.c_str()));
  // A tab is written as caret and the letter 64 places on ("^I").
  const std::string written = db.dxfOutToString();
  EXPECT_NE(written.find("\n  1\nABCDEFGHIJKLMNOP^IRSTUVWXYZabcdefghijklmn\n"), std::string::npos);
  if (!pagereaders::havePythonModule("ezdxf")) GTEST_SKIP() << "python3-ezdxf";
  NumbersFile f;
  ASSERT_EQ(db.dxfOut(std::wstring(f.path.begin(), f.path.end()).c_str()), Acad::eOk);
  const std::string out =
      pagereaders::ezdxf(f.path, "print(' '.join(e.dxf.text.encode('utf-8').hex() for e in d.modelspace()))");
  // The reader takes the value as the file holds it: the tab as "^I", a caret before a capital
  // letter as "^ " (before a small letter or at the end as it is), the others in UTF-8.
  std::string expected;
  for (const std::wstring& t : texts) {
    std::wstring file;
    for (size_t i = 0; i < t.size(); ++i) {
      if (t[i] == L'\t')
        file += L"^I";
      else if (t[i] == L'^' && i + 1 < t.size() && t[i + 1] >= L'A' && t[i + 1] <= L'Z')
        file += L"^ ";
      else
        file += t[i];
    }
    expected += (expected.empty() ? "" : " ") + Utf8Hex(file);
  }
  EXPECT_EQ(out, expected + "\n");
}

TEST(DxfTexts, TextValuesKeepEveryCharacterWhereverTheyAreHeld) {
  // Held in the object (up to seven characters below 256) or in a block, a byte or a wchar_t a
  // character; plain: printable ASCII without a caret.
  const struct {
    std::wstring text;
    bool plain;
  } cases[] = {
      {L"", false},
      {L"A", true},
      {L"DN 20", true},
      {L"1234567", true},
      {L"12345678", true},
      {L"\u00E4", false},
      {L"7 \u00B0C", false},
      {L"\u20AC", false},
      {L"Gr\u00F6\u00DFe 12345", false},
      {L"1,5 m\u00B3/h \u20AC", false},
      {L"a^b", false},
      {L"tab\there", false},
      {L"VX_PW_FLOWRATE_PEAK_CONTINUOUS", true},
  };
  for (const auto& c : cases) {
    AcDbTextValue value(c.text);
    EXPECT_EQ(value.str(), c.text);
    EXPECT_EQ(value.size(), c.text.size());
    EXPECT_EQ(value.empty(), c.text.empty());
    std::string_view plain;
    char scratch[8];
    EXPECT_EQ(value.plainAscii(plain, scratch), c.plain) << narrow(c.text);
    if (c.plain) {
      EXPECT_EQ(std::string(plain), narrow(c.text));
    }
    // Copies, moves and a value set anew hold their own characters.
    AcDbTextValue copy(value);
    AcDbTextValue other(std::wstring(L"something longer than seven"));
    other = value;
    value.assign(L"x");
    EXPECT_EQ(copy.str(), c.text);
    EXPECT_EQ(other.str(), c.text);
    AcDbTextValue moved(std::move(copy));
    EXPECT_EQ(moved.str(), c.text);
    EXPECT_EQ(value.str(), L"x");
  }
  // A text entity written and read back keeps its value, in the file as the text of group 1.
  AcDbDatabase db;
  for (const auto& c : cases) addEntity(db, new AcDbText({0.0, 0.0, 0.0}, c.text.c_str()));
  AcDbDatabase back(false);
  roundTrip(db, back);
  AcDbBlockTableRecord* ms = nullptr;
  ASSERT_EQ(acdbOpenObject(ms, back.modelSpaceId(), AcDb::kForRead), Acad::eOk);
  const AcDbObjectIdArray ids = ms->entityIds();
  ms->close();
  ASSERT_EQ(ids.size(), std::size(cases));
  for (size_t i = 0; i < ids.size(); ++i) {
    AcDbText* t = nullptr;
    ASSERT_EQ(acdbOpenObject(t, ids[i], AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(t->textString(), cases[i].text) << i;
    t->close();
  }
}

TEST(DxfTexts, ExtendedDataValuesAsWritten) {
  // Each kind of extended data value of a line, and the line the file holds for it (a drawing of
  // its own version is written as AC1015 in the code page ANSI_1252): texts of printable ASCII as
  // they are, a caret before a capital letter or a blank as "^ ", a tab as "^I", characters
  // beyond ASCII in the code page (ö F6, ß DF, en dash 96, euro sign 80).
  const struct {
    resbuf* value;
    std::string lines;  // code and value lines as written
  } cases[] = {
      {acutBuildList(1000, L"Teilstrecke", 0), "1000\nTeilstrecke\n"},
      {acutBuildList(1000, L"", 0), "1000\n\n"},
      {acutBuildList(1000, L"a^b", 0), "1000\na^b\n"},
      {acutBuildList(1000, L"a^B", 0), "1000\na^ B\n"},
      {acutBuildList(1000, L"tab\there", 0), "1000\ntab^Ihere\n"},
      {acutBuildList(1000, L"Gr\u00F6\u00DFe", 0),
       "1000\nGr\xF6\xDF"
       "e\n"},
      {acutBuildList(1000, L"DN 15 \u2013 \u20AC", 0), "1000\nDN 15 \x96 \x80\n"},
      {acutBuildList(1040, 12.5, 1070, -7, 1071, 70000, 0), "1040\n12.5\n1070\n-7\n1071\n70000\n"},
      {acutBuildList(1010, std::array<double, 3>{1.0, -2.5, 3e20}.data(), 0), "1010\n1.0\n1020\n-2.5\n1030\n3e+20\n"},
  };
  AcDbDatabase db;
  registerApp(db, L"VX_T");
  std::vector<AcDbObjectId> lines;
  for (const auto& c : cases) {
    const AcDbObjectId id = addEntity(db, new AcDbLine({0, 0, 0}, {1, 0, 0}));
    resbuf* head = acutBuildList(1001, L"VX_T", 0);
    head->rbnext = c.value;
    AcDbEntity* e = nullptr;
    ASSERT_EQ(acdbOpenObject(e, id, AcDb::kForWrite), Acad::eOk);
    EXPECT_EQ(e->setXData(head), Acad::eOk);
    e->close();
    acutRelRb(head);
    lines.push_back(id);
  }
  const std::string written = db.dxfOutToString();
  for (size_t i = 0; i < std::size(cases); ++i)
    EXPECT_NE(written.find("\n1001\nVX_T\n" + cases[i].lines + "  0\n"), std::string::npos) << i;
  // An independent reader takes the values back (in the code page's characters).
  if (!pagereaders::havePythonModule("ezdxf")) GTEST_SKIP() << "python3-ezdxf";
  NumbersFile f;
  ASSERT_EQ(db.dxfOut(std::wstring(f.path.begin(), f.path.end()).c_str()), Acad::eOk);
  const std::string out = pagereaders::ezdxf(f.path,
                                             "print('|'.join(','.join(str(v) for c, v in e.get_xdata('VX_T')) for e in "
                                             "d.modelspace()).encode('utf-8').hex())");
  EXPECT_EQ(out, Utf8Hex(L"Teilstrecke||a^b|a^ B|tab^Ihere|Gr\u00F6\u00DFe|DN 15 \u2013 \u20AC|12.5,-7,70000|"
                         L"(1.0, -2.5, 3e+20)") +
                     "\n");
}

TEST(DxfTexts, RecordValuesAsWritten) {
  // Each kind of value a record holds and the lines the file holds for it (AC1015, ANSI_1252):
  // numbers as their shortest texts, texts as in extended data (ö F6, ß DF, en dash 96, euro sign
  // 80; a character the code page lacks as "\U+0416"), a text whose bytes in the code page would
  // read as UTF-8 (C3 A4) with those characters escaped, a handle and binary data in hexadecimal.
  AcDbDatabase db;
  const AcDbObjectId line = addEntity(db, new AcDbLine({0, 0, 0}, {1, 0, 0}));
  const std::string handle = narrow(line.handle().ascii());
  const struct {
    AcDbTypedValue value;
    std::string lines;
  } cases[] = {
      {AcDbTypedValue::integer(90, 40000), " 90\n40000\n"},
      {AcDbTypedValue::text(1, L"Kupfer"), "  1\nKupfer\n"},
      {AcDbTypedValue::real(40, 0.0015), " 40\n0.0015\n"},
      {AcDbTypedValue::point(10, {1, -2.5, 3e20}), " 10\n1.0\n 20\n-2.5\n 30\n3e+20\n"},
      {AcDbTypedValue::integer(70, -5), " 70\n-5\n"},
      {AcDbTypedValue::integer(290, 1), "290\n1\n"},
      {AcDbTypedValue::integer(160, 1LL << 40), "160\n1099511627776\n"},
      {AcDbTypedValue::text(300, L""), "300\n\n"},
      {AcDbTypedValue::text(300, L"a^B\tc^d"), "300\na^ B^Ic^d\n"},
      {AcDbTypedValue::text(300, L"Gr\u00F6\u00DFe \u2013 \u20AC"),
       "300\nGr\xF6\xDF"
       "e \x96 \x80\n"},
      {AcDbTypedValue::text(301, L"\u00F6 \u0416"), "301\n\xF6 \\U+0416\n"},
      {AcDbTypedValue::text(302, L"\u00C3\u00A4"), "302\n\\U+00C3\\U+00A4\n"},
      {AcDbTypedValue::text(340, line.handle().ascii()), "340\n" + handle + "\n"},
      {AcDbTypedValue::binaryChunk(310, {0x01, 0xAB, 0xFF}), "310\n01ABFF\n"},
  };
  AcDbTypedValueArray data;
  std::string lines;
  for (const auto& c : cases) {
    data.push_back(c.value);
    lines += c.lines;
  }
  AcDbDictionary* nod = nullptr;
  ASSERT_EQ(db.getNamedObjectsDictionary(nod, AcDb::kForWrite), Acad::eOk);
  auto* rec = new AcDbXrecord;
  AcDbObjectId recId;
  ASSERT_EQ(nod->setAt(L"TW_WERTE", rec, recId), Acad::eOk);
  nod->close();
  ASSERT_EQ(rec->setData(data), Acad::eOk);
  rec->close();
  const std::string written = db.dxfOutToString();
  EXPECT_NE(written.find("\n100\nAcDbXrecord\n280\n1\n" + lines + "  0\n"), std::string::npos);
  // An independent reader takes the record's values back as the file holds them (in the code
  // page's characters).
  if (!pagereaders::havePythonModule("ezdxf")) GTEST_SKIP() << "python3-ezdxf";
  NumbersFile f;
  ASSERT_EQ(db.dxfOut(std::wstring(f.path.begin(), f.path.end()).c_str()), Acad::eOk);
  const std::string out = pagereaders::ezdxf(
      f.path,
      "x=[o for o in d.objects if o.dxftype()=='XRECORD'][0]; "
      "print('|'.join(str(t.value) for t in x.tags if t.code in (1,300,301,302)).encode('utf-8').hex())");
  EXPECT_EQ(out, Utf8Hex(L"Kupfer||a^ B^Ic^d|Gr\u00F6\u00DFe \u2013 \u20AC|\u00F6 \\U+0416|\\U+00C3\\U+00A4") + "\n");
}

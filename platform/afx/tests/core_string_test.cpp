// CString: construction, comparison, extraction, searching, tokens, edits,
// case mapping with umlauts and buffers; real numbers read from a whole text.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "afx.h"
#include "afx/sharedstring.h"
#include "core_print.h"

namespace {

TEST(CoreString, ConstructionAndConversion) {
  EXPECT_EQ(CString(L"Größe"), CString("Größe"));  // UTF-8
  EXPECT_EQ(CString(L"Größe"), CString("Gr\xF6\xDF"
                                       "e"));  // not UTF-8: Windows-1252
  EXPECT_EQ(CString(L"---"), CString(L'-', 3));
  EXPECT_EQ(CString(L"ab"), CString(L"abc", 2));
  EXPECT_TRUE(CString(static_cast<const wchar_t*>(nullptr)).IsEmpty());
  CString s(L"Rohr");
  const wchar_t* p = s;
  EXPECT_STREQ(L"Rohr", p);
  EXPECT_EQ(std::string("Straße"), CStringA(CString(L"Straße")).str());
  EXPECT_STREQ("Straße", CT2A(L"Straße"));
  EXPECT_STREQ(L"Straße", CA2T("Straße"));
}

TEST(CoreString, OperatorsAndComparison) {
  CString a(L"abc");
  CString b = a + L"def" + L'g' + CString(L"h");
  EXPECT_EQ(CString(L"abcdefgh"), b);
  b += L"!";
  b += L'?';
  EXPECT_EQ(L'?', b[b.GetLength() - 1]);
  EXPECT_TRUE(a == L"abc");
  EXPECT_TRUE(L"abc" == a);
  EXPECT_TRUE(a != L"abd");
  EXPECT_TRUE(a < CString(L"abd"));
  EXPECT_TRUE(CString(L"B") < CString(L"a"));  // ordinal
  EXPECT_LT(a.Compare(L"abd"), 0);
  EXPECT_EQ(0, CString(L"ÄRGER").CompareNoCase(L"ärger"));
  EXPECT_GT(CString(L"b").CompareNoCase(L"A"), 0);
  std::map<CString, int> m{{CString(L"b"), 2}, {CString(L"a"), 1}};
  EXPECT_EQ(CString(L"a"), m.begin()->first);
}

TEST(CoreString, Extraction) {
  const CString s(L"Heizungsrohr");
  EXPECT_EQ(CString(L"rohr"), s.Mid(8));
  EXPECT_EQ(CString(L"ung"), s.Mid(4, 3));
  EXPECT_EQ(CString(L""), s.Mid(20));
  EXPECT_EQ(CString(L"He"), s.Mid(-3, 2));
  EXPECT_EQ(CString(L"Heiz"), s.Left(4));
  EXPECT_EQ(s, s.Left(100));
  EXPECT_EQ(CString(L"rohr"), s.Right(4));
  EXPECT_EQ(s, s.Right(100));
  EXPECT_EQ(CString(L""), s.Right(-1));
  EXPECT_EQ(CString(L"123"), CString(L"123abc").SpanIncluding(L"0123456789"));
  EXPECT_EQ(CString(L"abc"), CString(L"abc;def").SpanExcluding(L";,"));
}

TEST(CoreString, Searching) {
  const CString s(L"a.b.c");
  EXPECT_EQ(1, s.Find(L'.'));
  EXPECT_EQ(3, s.Find(L'.', 2));
  EXPECT_EQ(-1, s.Find(L'x'));
  EXPECT_EQ(2, s.Find(L"b.c"));
  EXPECT_EQ(-1, s.Find(L"b", 10));
  EXPECT_EQ(3, s.ReverseFind(L'.'));
  EXPECT_EQ(1, s.FindOneOf(L"x.b"));
  EXPECT_EQ(-1, s.FindOneOf(L"xyz"));
}

TEST(CoreString, Tokenize) {
  struct Case {
    const wchar_t* text;
    const wchar_t* delims;
    std::vector<std::wstring> tokens;
  } cases[] = {
      {L"a;b;c", L";", {L"a", L"b", L"c"}},
      {L";;a;;b;", L";", {L"a", L"b"}},
      {L"", L";", {}},
      {L";;;", L";", {}},
      {L"DN 25, 32\t40", L" ,\t", {L"DN", L"25", L"32", L"40"}},
      {L"whole", L"", {L"whole"}},
  };
  for (const auto& c : cases) {
    CString s(c.text);
    std::vector<std::wstring> got;
    int pos = 0;
    for (CString t = s.Tokenize(c.delims, pos); pos != -1; t = s.Tokenize(c.delims, pos)) {
      got.push_back(t.str());
      ASSERT_LT(got.size(), 10u) << "no end for " << CStringA(c.text).GetString();
    }
    EXPECT_EQ(c.tokens, got) << CStringA(c.text).GetString();
  }
}

TEST(CoreString, TrimReplaceRemoveInsertDelete) {
  struct TrimCase {
    CString result;
    const wchar_t* expected;
  } trims[] = {
      {CString(L" \t a b \r\n").Trim(), L"a b"},   {CString(L"  a ").TrimLeft(), L"a "},
      {CString(L"  a ").TrimRight(), L"  a"},      {CString(L"xxaxx").Trim(L'x'), L"a"},
      {CString(L"-+a+-").Trim(L"+-"), L"a"},       {CString(L"0012").TrimLeft(L'0'), L"12"},
      {CString(L"1.500").TrimRight(L"0"), L"1.5"}, {CString(L"   ").Trim(), L""},
  };
  for (auto& c : trims) EXPECT_EQ(CString(c.expected), c.result);

  CString s(L"a-b-c");
  EXPECT_EQ(2, s.Replace(L'-', L'+'));
  EXPECT_EQ(CString(L"a+b+c"), s);
  EXPECT_EQ(2, s.Replace(L"+", L"++"));
  EXPECT_EQ(CString(L"a++b++c"), s);
  EXPECT_EQ(0, s.Replace(L"", L"x"));
  EXPECT_EQ(2, s.Replace(L"++", L""));
  EXPECT_EQ(CString(L"abc"), s);
  CString t(L"aXaXa");
  EXPECT_EQ(1, t.Replace(L"aXa", L"b"));  // non-overlapping from the left
  EXPECT_EQ(CString(L"bXa"), t);
  EXPECT_EQ(1, t.Remove(L'X'));
  EXPECT_EQ(CString(L"ba"), t);
  EXPECT_EQ(3, t.Insert(1, L'-'));
  EXPECT_EQ(6, t.Insert(99, L"end"));
  EXPECT_EQ(CString(L"b-aend"), t);
  EXPECT_EQ(4, t.Delete(1, 2));
  EXPECT_EQ(CString(L"bend"), t);
  EXPECT_EQ(4, t.Delete(10));
}

TEST(CoreString, CaseMappingWithUmlauts) {
  struct Case {
    const wchar_t* in;
    const wchar_t* upper;
    const wchar_t* lower;
  } cases[] = {
      {L"Größe äöü", L"GRÖßE ÄÖÜ", L"größe äöü"},  // ß has no single upper-case letter
      {L"ÄÖÜ Ärger", L"ÄÖÜ ÄRGER", L"äöü ärger"}, {L"Čeština ÿ", L"ČEŠTINA Ÿ", L"čeština ÿ"},
      {L"αβγ жш", L"ΑΒΓ ЖШ", L"αβγ жш"},          {L"abc123", L"ABC123", L"abc123"},
  };
  for (auto& c : cases) {
    EXPECT_EQ(CString(c.upper), CString(c.in).MakeUpper());
    if (c.lower) {
      EXPECT_EQ(CString(c.lower), CString(c.in).MakeLower());
    }
  }
  EXPECT_EQ(CString(L"cba"), CString(L"abc").MakeReverse());
}

TEST(CoreString, Buffers) {
  CString s;
  wchar_t* p = s.GetBuffer(10);
  wcscpy(p, L"abc");
  s.ReleaseBuffer();
  EXPECT_EQ(3, s.GetLength());
  EXPECT_EQ(CString(L"abc"), s);
  p = s.GetBufferSetLength(2);
  p[1] = L'z';
  s.ReleaseBuffer(2);
  EXPECT_EQ(CString(L"az"), s);
  s.SetAt(0, L'q');
  EXPECT_EQ(L'q', s.GetAt(0));
  EXPECT_EQ(L'\0', s[2]);  // the terminator may be read
  EXPECT_AFX_THROW(s.GetAt(3), CInvalidArgException);
  try {
    s.SetAt(-1, L'x');
  } catch (CException* e) {
    wchar_t msg[64];
    EXPECT_TRUE(e->GetErrorMessage(msg, 64));
    e->Delete();
  }
}

TEST(CoreString, ExtractSubString) {
  CString part;
  EXPECT_TRUE(AfxExtractSubString(part, L"a|b||d", 1, L'|'));
  EXPECT_EQ(CString(L"b"), part);
  EXPECT_TRUE(AfxExtractSubString(part, L"a|b||d", 2, L'|'));
  EXPECT_EQ(CString(L""), part);
  EXPECT_TRUE(AfxExtractSubString(part, L"a|b||d", 3, L'|'));
  EXPECT_EQ(CString(L"d"), part);
  EXPECT_FALSE(AfxExtractSubString(part, L"a|b||d", 4, L'|'));
}

// A whole text read as a real number; ',' reads as '.' only when asked.
TEST(CoreString, ParseReal) {
  struct Case {
    const wchar_t* text;
    BOOL comma;
    BOOL ok;
    double value;  // unchanged (-1) when refused
  };
  const Case cases[] = {
      {L"0.0015", FALSE, TRUE, 0.0015}, {L"  +12.5 ", FALSE, TRUE, 12.5}, {L"-3e2", FALSE, TRUE, -300},
      {L"0,007", TRUE, TRUE, 0.007},    {L"0,007", FALSE, FALSE, -1},     {L"", TRUE, FALSE, -1},
      {L"   ", FALSE, FALSE, -1},       {L"12 mm", FALSE, FALSE, -1},     {L"1.2.3", TRUE, FALSE, -1},
      {L"inf", FALSE, FALSE, -1},       {L"nan", FALSE, FALSE, -1},       {L"1e999", FALSE, FALSE, -1},
      {L"abc", FALSE, FALSE, -1},       {L"+", FALSE, FALSE, -1},
  };
  for (const Case& c : cases) {
    double v = -1;
    EXPECT_EQ(c.ok, AfxParseReal(c.text, v, c.comma)) << CString(c.text).ToUtf8();
    EXPECT_DOUBLE_EQ(c.value, v) << CString(c.text).ToUtf8();
  }
}

// A shared text keeps characters below 256 one byte each and others wide: every form reads back
// as given, compares with the other forms and gives its UTF-8 (bytes worked out by hand).
TEST(CoreString, SharedTextKeptCompactly) {
  struct Case {
    std::wstring text;
    std::string utf8;
  };
  const Case cases[] = {
      {L"", ""},
      {L"Rohr 3", "Rohr 3"},
      {L"Fließweg \u00C4\u00FF\r\n",
       "Flie\xC3\x9F"
       "weg \xC3\x84\xC3\xBF\r\n"},                           // ß C3 9F, Ä C3 84, ÿ C3 BF
      {L"5 \u20AC / m\u00B3", "5 \xE2\x82\xAC / m\xC2\xB3"},  // € E2 82 AC, ³ C2 B3
      {std::wstring(L"a\0b", 3), std::string("a\0b", 3)},
      {L"\U0001F6B0 Wasser", "\xF0\x9F\x9A\xB0 Wasser"},  // U+1F6B0, four bytes
  };
  for (const Case& c : cases) {
    const CString given(c.text);
    const CSharedString shared(given);
    EXPECT_EQ(c.text, shared.wstr()) << given.ToUtf8();
    EXPECT_EQ(given, shared.str()) << given.ToUtf8();
    EXPECT_EQ(static_cast<int>(c.text.size()), shared.GetLength());
    EXPECT_EQ(c.text.empty(), shared.IsEmpty());
    EXPECT_TRUE(shared == given);
    EXPECT_TRUE(shared.equals(c.text));
    EXPECT_TRUE(shared == CSharedString(given));
    EXPECT_EQ(c.utf8, shared.ToUtf8());
    // One character more, or one changed in place, is another text, in either form.
    for (const std::wstring& other :
         {c.text + L"x", c.text + L"\u20AC", c.text.empty() ? std::wstring(L"x") : L"#" + c.text.substr(1)}) {
      EXPECT_FALSE(shared == CString(other)) << given.ToUtf8();
      EXPECT_FALSE(shared == CSharedString(CString(other))) << given.ToUtf8();
      EXPECT_FALSE(shared.equals(other)) << given.ToUtf8();
    }
  }
  // Copies share the one text; assignment and moves keep it alive.
  CSharedString a(CString(L"Hinweis: Anschlussdose fehlt"));
  CSharedString b = a;
  EXPECT_TRUE(a.shares(b));
  CSharedString c;
  c = std::move(b);
  EXPECT_TRUE(c.shares(a));
  a = CSharedString(L"\u20AC");
  EXPECT_EQ(CString(L"Hinweis: Anschlussdose fehlt"), c.str());
  EXPECT_EQ(CString(L"\u20AC"), a.str());
  EXPECT_FALSE(a.shares(c));
  EXPECT_EQ(CString(L"Hinweis: "), c.Left(9));
  EXPECT_EQ(9, c.Find(L"Anschluss"));
}

}  // namespace

// Formatting: conversions, widths and flags, the decimal point under any
// locale, buffers, and number parsing.
#include <gtest/gtest.h>

#include <climits>
#include <clocale>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "afx.h"
#include "afx/formatappend.h"
#include "core_print.h"

namespace {

struct FormatCase {
  const wchar_t* expected;
  CString actual;
};

CString fmt(const wchar_t* f) {
  CString s;
  s.Format(f);
  return s;
}
template <class... A>
CString fmt(const wchar_t* f, const A&... a) {
  CString s;
  s.Format(f, a...);
  return s;
}

TEST(CoreFormat, ConversionsWidthsAndFlags) {
  const CString wide(L"Rohr");
  const wchar_t buffer[16] = L"Tülle";
  const FormatCase cases[] = {
      {L"Rohr DN 25", fmt(L"%s DN %d", wide, 25)},
      {L"Rohr", fmt(L"%s", L"Rohr")},
      {L"Tülle", fmt(L"%s", buffer)},
      {L"Größe", fmt(L"%S", "Größe")},  // narrow UTF-8
      {L"Größe", fmt(L"%hs", "Größe")},
      {L"Größe", fmt(L"%ls", L"Größe")},
      {L"[  abc]", fmt(L"[%5s]", L"abc")},
      {L"[abc  ]", fmt(L"[%-5s]", L"abc")},
      {L"[ab]", fmt(L"[%.2s]", L"abc")},
      {L"[   ab]", fmt(L"[%*.*s]", 5, 2, L"abc")},
      {L"(null)", fmt(L"%s", static_cast<const wchar_t*>(nullptr))},
      {L"-42", fmt(L"%d", -42)},
      {L"-42", fmt(L"%i", -42)},
      {L"[   42]", fmt(L"[%5d]", 42)},
      {L"[42   ]", fmt(L"[%-5d]", 42)},
      {L"[00042]", fmt(L"[%05d]", 42)},
      {L"[-0042]", fmt(L"[%05d]", -42)},
      {L"[  042]", fmt(L"[%5.3d]", 42)},
      {L"+7", fmt(L"%+d", 7)},
      {L" 7", fmt(L"% d", 7)},
      {L"[    7]", fmt(L"[%*d]", 5, 7)},
      {L"[7    ]", fmt(L"[%*d]", -5, 7)},
      {L"4294967295", fmt(L"%u", -1)},
      {L"ff FF 0xff 17", fmt(L"%x %X %#x %o", 255, 255, 255, 15)},
      {L"[] 0 01777777777777777777777 [00000012]", fmt(L"[%.0d] %#o %#llo [%.8X]", 0, 0, ~0ULL, 18)},
      {L"ffffffff", fmt(L"%x", -1)},
      {L"-1", fmt(L"%d", 0xFFFFFFFFu)},
      {L"123456789012", fmt(L"%lld", 123456789012LL)},
      {L"123456789012", fmt(L"%I64d", 123456789012LL)},
      {L"18446744073709551615", fmt(L"%I64u", ~0ULL)},
      {L"70000", fmt(L"%ld", 70000L)},
      {L"4464", fmt(L"%hd", 70000)},
      {L"3.14", fmt(L"%.2f", 3.14159)},
      {L"3.141590", fmt(L"%f", 3.14159)},
      {L"-0.50", fmt(L"%.2f", -0.499)},
      {L"2", fmt(L"%.0f", 2.5)},  // round half to even, as printf
      {L"[   1.50]", fmt(L"[%7.2f]", 1.5)},
      {L"[001.50]", fmt(L"[%06.2f]", 1.5)},
      {L"[1.50   ]", fmt(L"[%-7.2f]", 1.5)},
      {L"+1.5", fmt(L"%+.1f", 1.5)},
      {L"1.234560e+03", fmt(L"%e", 1234.56)},
      {L"1.23E+03", fmt(L"%.2E", 1234.56)},
      {L"0.0001", fmt(L"%g", 0.0001)},
      {L"1e-05", fmt(L"%g", 0.00001)},
      {L"123457", fmt(L"%g", 123456.7)},
      {L"1.23457e+06", fmt(L"%g", 1234567.0)},
      {L"2.5", fmt(L"%g", 2.5)},
      {L"3.00", fmt(L"%.2f", 3)},  // an int given for %f is converted
      {L"x=A", fmt(L"x=%c", L'A')},
      {L"ä", fmt(L"%c", L'ä')},
      {L"100%", fmt(L"100%%")},
      {L"50 %", fmt(L"%d %%", 50)},
      {L"0000000000001234", fmt(L"%p", reinterpret_cast<void*>(0x1234))},
      {L"a1b", fmt(L"a%db", true)},
      {L"", fmt(L"")},
  };
  for (const auto& c : cases) EXPECT_EQ(CString(c.expected), c.actual);
}

// Formats come from translation files: a damaged one must neither read a
// text as a number nor ask for unbounded memory. A conversion whose argument
// is of the wrong kind prints "(null)"; the arguments after it keep their
// places.
TEST(CoreFormat, ArgumentsOfTheWrongKindAndHugeWidths) {
  const FormatCase cases[] = {
      {L"[(null)]", fmt(L"[%*s]", L"abc")},  // the text would be the width
      {L"[(null)]", fmt(L"[%.*s]", "abc")},
      {L"(null) 5", fmt(L"%d %d", L"Rohr", 5)},
      {L"(null)|(null)|(null)|(null)", fmt(L"%x|%f|%c|%*d", "a", L"b", CString(L"c"), L"d", 1)},
      {L"(null)", fmt(L"%d", static_cast<const wchar_t*>(nullptr))},
      {L"2 -2", fmt(L"%d %d", 2.9, -2.9)},  // a double in range is truncated
      {L"-9223372036854775808", fmt(L"%lld", -0x1p63)},
      {L"(null)", fmt(L"%lld", 0x1p63)},  // 2^63 and beyond have no integer
      {L"(null)", fmt(L"%d", -1e300)},
      {L"(null)", fmt(L"%u", std::nan(""))},
      {L"(null)", fmt(L"%*d", 1e19, 7)},
      {L"[  7]", fmt(L"[%*d]", 3.0, 7)},
      {L"[7  ]", fmt(L"[%*d]", -3LL, 7)},
  };
  for (const auto& c : cases) EXPECT_EQ(CString(c.expected), c.actual);

  // Widths and precisions stop at a million characters, written or given.
  const int kCap = 1000000;
  EXPECT_EQ(kCap, fmt(L"%99999999d", 7).GetLength());
  EXPECT_EQ(kCap, fmt(L"%*d", INT_MAX, 7).GetLength());
  EXPECT_EQ(kCap, fmt(L"%*d", 1LL << 40, 7).GetLength());
  const CString left = fmt(L"%*d", INT_MIN, 7);
  ASSERT_EQ(kCap, left.GetLength());
  EXPECT_EQ(L'7', left[0]);
  EXPECT_EQ(kCap, fmt(L"%.*d", INT_MAX, 7).GetLength());
  EXPECT_EQ(CString(L"abc"), fmt(L"%.*s", INT_MAX, L"abc"));
}

TEST(CoreFormat, DecimalPointWhateverTheLocale) {
  const char* old = std::setlocale(LC_NUMERIC, nullptr);
  std::string saved = old ? old : "C";
  if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8") && !std::setlocale(LC_NUMERIC, "de_DE"))
    GTEST_SKIP() << "no German locale installed";
  EXPECT_EQ(CString(L"1.50"), fmt(L"%.2f", 1.5));
  EXPECT_DOUBLE_EQ(1.5, _tstof(L"1.5"));
  std::setlocale(LC_NUMERIC, saved.c_str());
}

CString viaVaList(const wchar_t* f, ...) {
  va_list ap;
  va_start(ap, f);
  CString s;
  s.FormatV(f, ap);
  va_end(ap);
  return s;
}

TEST(CoreFormat, FormatVReadsTypesFromTheFormat) {
  EXPECT_EQ(CString(L"Rohr 25 2.50 Größe 123456789012 x"),
            viaVaList(L"%s %d %.2f %S %I64d %c", L"Rohr", 25, 2.5, "Größe", 123456789012LL, L'x'));
  EXPECT_EQ(CString(L"[  7] ffffffff"), viaVaList(L"[%*d] %x", 3, 7, -1));
}

TEST(CoreFormat, AppendFormatAndBuffers) {
  CString s(L"a");
  s.AppendFormat(L"-%d-%s", 1, CString(L"b"));
  EXPECT_EQ(CString(L"a-1-b"), s);

  wchar_t buf[8];
  EXPECT_EQ(5, _stprintf_s(buf, L"%s%d", L"ab", 123));
  EXPECT_STREQ(L"ab123", buf);
  EXPECT_EQ(-1, _stprintf_s(buf, L"%s", L"much too long"));
  EXPECT_STREQ(L"much to", buf);  // truncated and terminated
}

// Floats with the alternate form, in hexadecimal, and not finite: as printf writes them.
TEST(CoreFormat, FloatFormsAndValuesThatAreNoNumber) {
  const FormatCase cases[] = {
      {L"2.", fmt(L"%#.0f", 2.0)},
      {L"3.e+00", fmt(L"%#.0e", 3.0)},
      {L"0x1p+0", fmt(L"%a", 1.0)},
      {L"-0X1.8P+1", fmt(L"%A", -3.0)},
      {L"inf -inf INF", fmt(L"%f %f %F", HUGE_VAL, -HUGE_VAL, HUGE_VAL)},
      {L"[   nan]", fmt(L"[%06.1f]", std::nan(""))},  // no zeros before what is no number
      {L"-0.0", fmt(L"%.1f", -0.04)},
  };
  for (const auto& c : cases) EXPECT_EQ(CString(c.expected), c.actual);
}

// Appending in place: the text before stays, numbers as "%.*f" writes them.
TEST(CoreFormat, AppendingToAText) {
  const struct {
    double value;
    int precision;
    const wchar_t* expected;
  } fixed[] = {
      {1.25, 1, L"x=1.2"},  // 1.25 is exact: half to even
      {0.125, 2, L"x=0.12"},
      {-0.04, 1, L"x=-0.0"},
      {2.5, 0, L"x=2"},
      {1e21, 0, L"x=1000000000000000000000"},
      {3.14159, -1, L"x=3.141590"},  // no precision: six digits
      {-1234.5678, 3, L"x=-1234.568"},
      {std::nan(""), 1, L"x=nan"},
      {-HUGE_VAL, 2, L"x=-inf"},
  };
  for (const auto& c : fixed) {
    std::wstring out = L"x=";
    afx::AppendFixed(out, c.value, c.precision);
    EXPECT_EQ(std::wstring(c.expected), out) << c.value;
  }
  // Whole numbers by hand, the limits of int and long long among them.
  const struct {
    long long value;
    const wchar_t* expected;
  } whole[] = {
      {0, L"x=0"},
      {7, L"x=7"},
      {-1, L"x=-1"},
      {1234567890, L"x=1234567890"},
      {2147483647, L"x=2147483647"},
      {-2147483647 - 1, L"x=-2147483648"},
      {4294967295, L"x=4294967295"},
      {-9223372036854775807 - 1, L"x=-9223372036854775808"},
  };
  for (const auto& c : whole) {
    std::wstring out = L"x=";
    afx::AppendInt(out, c.value);
    EXPECT_EQ(std::wstring(c.expected), out) << c.value;
  }
  std::wstring out = L"a";
  afx::AppendFormat(out, L"%d|%s|%.2f", 7, L"ab", 0.5);
  afx::AppendFormat(out, L"|");
  EXPECT_EQ(std::wstring(L"a7|ab|0.50|"), out);
}

// "%.Nf" against the C library's printf: values on and next to the halves of the last digit (ties
// of exact binary values go to the even digit, their neighbours one ulp off do not), near the
// limits of 64-bit digits, tiny and negative ones, and a sweep of coordinates as the listings
// write them.
TEST(CoreFormat, FixedDecimalsAsTheCLibraryWritesThem) {
  std::vector<double> values = {0.0,
                                -0.0,
                                0.05,
                                0.15,
                                0.25,
                                0.35,
                                2.5,
                                3.5,
                                1.005,
                                1.0005,
                                0.125,
                                0.375,
                                1234.5,
                                -1234.5,
                                5e-324,
                                1e-300,
                                999.95,
                                999.9999,
                                9.5,
                                99.5,
                                4503599627370495.5,
                                1e15,
                                1e15 - 0.5,
                                123456789.125,
                                2.675,
                                -0.049999999999999996,
                                8.345,
                                1e22,
                                7.0e14 + 0.25};
  for (double v : std::vector<double>(values)) {
    values.push_back(std::nextafter(v, HUGE_VAL));
    values.push_back(std::nextafter(v, -HUGE_VAL));
  }
  // Coordinates in millimetres of a building: steps of 0.05 mm (halves of the listing's digit).
  for (int k = -200000; k <= 200000; k += 7) values.push_back(k * 0.05);
  for (int k = 0; k < 2000; ++k) values.push_back(std::ldexp(1.0 + k / 2048.0, k % 60 - 20));
  for (double v : values)
    for (int precision : {0, 1, 2, 3, 6, 9, 12}) {
      char expected[512];
      std::snprintf(expected, sizeof expected, "%.*f", precision, v);
      std::wstring out;
      afx::AppendFixed(out, v, precision);
      ASSERT_EQ(std::wstring(expected, expected + std::strlen(expected)), out) << v << " %." << precision << "f";
      EXPECT_EQ(out, std::wstring(fmt(L"%.*f", precision, v).GetString()));
    }
}

TEST(CoreFormat, NumberParsing) {
  struct {
    const wchar_t* text;
    double value;
  } cases[] = {{L"1.5", 1.5}, {L"  -2.25e2x", -225.0}, {L"abc", 0.0}, {L"+3", 3.0}, {L"7.", 7.0}};
  for (auto& c : cases) EXPECT_DOUBLE_EQ(c.value, _tstof(c.text)) << c.text;
  EXPECT_EQ(42, _ttoi(L" 42abc"));
  EXPECT_EQ(-17, _ttoi(L"-17"));
  EXPECT_EQ(2147483647, _ttoi(L"99999999999"));
  wchar_t* end = nullptr;
  const wchar_t* text = L"12.5 m";
  EXPECT_DOUBLE_EQ(12.5, _tcstod(text, &end));
  EXPECT_EQ(text + 4, end);
}

}  // namespace

// Old binary records of the sub-network inlet and outlet as byte fixtures: each size takes its
// part of the layout, other sizes none.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "netmodel/HzStrangausgang.h"
#include "netmodel/HzStrangeingang.h"

namespace {

struct Bytes {
  explicit Bytes(size_t n) : b(n, 0) {}
  void real(size_t at, double v) { std::memcpy(b.data() + at, &v, 8); }
  void integer(size_t at, int32_t v) { std::memcpy(b.data() + at, &v, 4); }
  void narrow(size_t at, const char* text) { std::memcpy(b.data() + at, text, std::strlen(text)); }
  void wide(size_t at, const wchar_t* text) {
    for (size_t i = 0; text[i]; ++i) {
      b[at + 2 * i] = static_cast<unsigned char>(text[i] & 0xff);
      b[at + 2 * i + 1] = static_cast<unsigned char>(text[i] >> 8);
    }
  }
  std::vector<unsigned char> b;
};

// The full inlet record; shorter sizes are its first bytes.
Bytes InletRecord(size_t size) {
  Bytes r(624);
  r.real(0, 1.5);
  r.real(8, 2.5);
  r.real(16, 30000.0);
  r.real(24, 7.0);
  r.narrow(32, "2A7F");
  r.real(80, 12.5);
  r.real(88, 343.15);
  r.real(96, 323.15);
  r.integer(104, 2);
  r.wide(108, L"Haus B \u00dcbergabe");
  r.b.resize(size);
  return r;
}

TEST(SubnetLegacyRecords, InletSizesTakeTheirPart) {
  const struct {
    size_t size;
    const wchar_t* key;
    double volume;
    bool temperatures;
    int32_t mode;
    const wchar_t* name;
  } cases[] = {{624, L"2A7F", 12.5, true, 2, L"Haus B \u00dcbergabe"},
               {112, L"2A7F", 12.5, true, 2, L""},
               {104, L"2A7F", 12.5, true, 0, L""},
               {88, L"2A7F", 0.0, false, 0, L""},
               {32, L"", 0.0, false, 0, L""}};
  for (const auto& c : cases) {
    HzStrangeingangLegacyValues v;
    const Bytes r = InletRecord(c.size);
    ASSERT_TRUE(ParseHzStrangeingangLegacyRecord(r.b.data(), r.b.size(), v)) << c.size;
    EXPECT_EQ(v.reserveWert, 7.0) << c.size;
    EXPECT_EQ(v.foerderhoehe, 30000.0) << c.size;
    EXPECT_EQ(v.anbindungsKey, CString(c.key)) << c.size;
    EXPECT_EQ(v.wasservolumen, c.volume) << c.size;
    EXPECT_EQ(v.temperatures, c.temperatures) << c.size;
    if (c.temperatures) {
      EXPECT_EQ(v.ruecklauftemperatur, 323.15) << c.size;
    }
    EXPECT_EQ(v.temperaturAenderungsModus, c.mode) << c.size;
    EXPECT_EQ(v.anlagenName, CString(c.name)) << c.size;
  }
  for (size_t size : {0u, 31u, 80u, 623u, 625u}) {
    HzStrangeingangLegacyValues v;
    const Bytes r = InletRecord(624);
    EXPECT_FALSE(ParseHzStrangeingangLegacyRecord(r.b.data(), size, v)) << size;
  }
}

TEST(SubnetLegacyRecords, OutletSizesAndTheModeOfOldRecords) {
  Bytes full(224);
  full.real(0, 5000.0);
  full.real(8, 0.0);
  full.real(16, 2.0);
  full.real(24, 8000.0);
  full.real(32, 60.0);
  full.integer(40, 4 | 1);
  full.narrow(44, "1F0");
  full.narrow(77, "V-12");
  full.narrow(97, "WT Keller");
  full.real(200, -3.0);
  full.integer(208, 6);
  full.integer(216, 12);
  HzStrangausgangLegacyValues v;
  ASSERT_TRUE(ParseHzStrangausgangLegacyRecord(full.b.data(), 224, v));
  EXPECT_EQ(v.werte.auslegungsleistung, 5000.0);
  EXPECT_EQ(v.werte.druckverlust, 8000.0);
  EXPECT_EQ(v.werte.wertModus, 5);
  EXPECT_EQ(v.anbindungsKey, CString(L"1F0"));
  EXPECT_EQ(v.verteilerNummer, CString(L"V-12"));
  EXPECT_EQ(v.name, CString(L"WT Keller"));
  EXPECT_EQ(v.wasservolumen, 0.0);  // below 0
  EXPECT_EQ(v.anzahlHeizkreise, 6);
  EXPECT_EQ(v.anzahlAnschluesse, 12);
  // 80 bytes: the key and three bytes of the manifold number.
  ASSERT_TRUE(ParseHzStrangausgangLegacyRecord(full.b.data(), 80, v));
  EXPECT_EQ(v.anbindungsKey, CString(L"1F0"));
  EXPECT_EQ(v.verteilerNummer, CString(L"V-1"));
  EXPECT_TRUE(v.name.IsEmpty());
  EXPECT_EQ(v.anzahlHeizkreise, 0);
  // 44 bytes, no mass-flow or heat-rate bit: heat rate 5000 W and mass flow 0 give the heat-rate
  // bit; a mass flow, or no heat rate, gives the mass-flow bit. The key "0" reads as empty.
  const struct {
    double q, m;
    int32_t mode;
  } modes[] = {{5000.0, 0.0, 1 | 4}, {5000.0, 120.0, 1 | 2}, {0.0, 0.0, 1 | 2}};
  for (const auto& c : modes) {
    Bytes old(80);
    old.real(0, c.q);
    old.real(8, c.m);
    old.integer(40, 1);
    old.narrow(44, "0");
    ASSERT_TRUE(ParseHzStrangausgangLegacyRecord(old.b.data(), 44, v));
    EXPECT_EQ(v.werte.wertModus, c.mode) << c.q << " " << c.m;
    ASSERT_TRUE(ParseHzStrangausgangLegacyRecord(old.b.data(), 80, v));
    EXPECT_TRUE(v.anbindungsKey.IsEmpty());
  }
  EXPECT_FALSE(ParseHzStrangausgangLegacyRecord(full.b.data(), 100, v));
}

// Concrete-core block names: the model is up to 8 characters after "BKT_", the first dimension
// the number of the 3 characters after "VARx" times 10.
TEST(SubnetLegacyRecords, ConcreteCoreBlockNames) {
  const struct {
    const wchar_t* name;
    bool found;
    const wchar_t* model;
    double first;
  } cases[] = {{L"HZ_BKT_EM17_15_VARx180", true, L"EM17_15_", 1800.0},
               {L"BKT_EM20VARx095", true, L"EM20VARx", 950.0},
               {L"BKT_EM2", true, L"EM2", 2100.0},                  // shorter than 8 characters
               {L"BKT_", true, L"EM17_15", 2100.0},                 // nothing after it
               {L"BKT_EM17_15_VARxAB", true, L"EM17_15_", 2100.0},  // no digits
               {L"BKT_EM17_15_VARx", true, L"EM17_15_", 2100.0},
               {L"HEIZKOERPER", false, L"EM17_15", 2100.0}};
  for (const auto& c : cases) {
    CString model;
    double first = 0.0;
    EXPECT_EQ(ParseBktBlockName(c.name, model, first), c.found) << CStringA(c.name).GetString();
    EXPECT_EQ(model, CString(c.model)) << CStringA(c.name).GetString();
    EXPECT_EQ(first, c.first) << CStringA(c.name).GetString();
  }
}

}  // namespace

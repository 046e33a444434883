// What the report step of the main job leaves in its output folder: the PDF
// read by poppler's tools (pages, texts of the front page, the remarks, the
// listing and the calculation report), the picture of page 1 and the module's
// text export.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <algorithm>
#include <cctype>
#include <cmath>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "ShellOutput.h"
#include "afx/encoding.h"
#include "corebase/SubStr.h"

namespace {

const std::string kOut = VXBATCH_EXAMPLE_OUT;

bool HasTool(const char* name) {
  return std::system((std::string("command -v ") + name + " >/dev/null 2>&1").c_str()) == 0;
}

}  // namespace

TEST(ExampleReport, PdfReadsBackWithFrontPageRemarksAndListing) {
  if (!HasTool("pdfinfo") || !HasTool("pdftotext")) GTEST_SKIP() << "poppler-utils are not installed";
  const std::string pdf = kOut + "/Bericht_Trinkwasser.pdf";
  ASSERT_TRUE(std::filesystem::exists(pdf));
  const std::string info = Output("pdfinfo '" + pdf + "'");
  EXPECT_NE(info.find("595.32 x 841.92 pts (A4)"), std::string::npos) << info;
  const size_t pages = info.find("Pages:");
  ASSERT_NE(pages, std::string::npos) << info;
  EXPECT_GE(std::stoi(info.substr(pages + 6)), 4) << info;  // front page, remarks, listing, calculation
  const std::string text = Output("pdftotext -layout '" + pdf + "' -");
  for (const char* expected :
       {"Einfamilienhaus Lindenweg 7", "Familie Muster", "Haus_Trinkwasser.dxf",
        "nach DIN 1988-300 bemessen",  // the remarks stored by the project data, read back by the module
        "Netzliste Trinkwasser", "Rohrleitungen:", "Bauteile:",
        // the calculation report before the listing
        "Berechnungsgrundlagen", "Berechnungsverfahren: DIN 1988-300/ EN 806", "Gebäudetyp: Wohngebäude",
        "Medium: Trinkwasser", "Temperatur: ", "Legende", "Anlagendaten", "Widerstandsbeiwerte"})
    EXPECT_NE(text.find(expected), std::string::npos) << expected;
  // The order a checking engineer reads: the cover on page 1, the remarks, the bases, the listing later.
  const std::string first = Output("pdftotext -f 1 -l 1 '" + pdf + "' -");
  EXPECT_NE(first.find("DECKBLATT"), std::string::npos) << first;
  EXPECT_LT(text.find("Vorbemerkungen"), text.find("Berechnungsgrundlagen"));
  EXPECT_GT(text.find("Netzliste Trinkwasser"), text.find("Berechnungsgrundlagen"));
  // The peak flow and the tapping fittings follow: the house's taps sum to 0.84 l/s (DIN 1988-300).
  for (const char* expected : {"Spitzendurchfluss :", "0.84 l/s", "Entnahmearmaturen zusammengefasst"})
    EXPECT_NE(text.find(expected), std::string::npos) << expected;
}

// The ejection-time report follows: the shower's hot stub of multilayer pipe (12 mm inside) holds
// π/4 · 0.012² · L of water, and the water at 0.15 l/s (v = 1.326 m/s) arrives after about L / v,
// at the test temperature of 45 °C.
TEST(ExampleReport, EjectionTimeOfTheShowerByHand) {
  if (!HasTool("pdftotext")) GTEST_SKIP() << "poppler-utils are not installed";
  const std::string text = Output("pdftotext -layout '" + kOut + "/Bericht_Trinkwasser.pdf' -");
  ASSERT_NE(text.find("Ausstoßzeit der Entnahmestellen"), std::string::npos);
  const size_t at = text.find("Dusche, Mischarmatur", text.find("Ausstoßzeit der Entnahmestellen"));
  ASSERT_NE(at, std::string::npos) << text;
  std::istringstream row(text.substr(at + std::string("Dusche, Mischarmatur").size()));
  double length = 0, flow = 0, volume = 0, testTemperature = 0, time = 0;
  ASSERT_TRUE(row >> length >> flow >> volume >> testTemperature >> time) << text.substr(at, 120);
  constexpr double kArea = 3.14159265358979 / 4.0 * 0.012 * 0.012;  // m²
  EXPECT_GT(length, 0.0);
  EXPECT_DOUBLE_EQ(flow, 0.15);
  EXPECT_NEAR(volume, kArea * length * 1000.0, 0.05);  // one decimal printed
  EXPECT_DOUBLE_EQ(testTemperature, 45.0);
  EXPECT_NEAR(time, length / (flow * 0.001 / kArea), 0.15);
}

TEST(ExampleReport, FirstPageIsAPicture) {
  std::ifstream png(kOut + "/Bericht_Trinkwasser.png", std::ios::binary);
  char magic[8] = {};
  ASSERT_TRUE(png.read(magic, 8));
  EXPECT_EQ(std::string(magic + 1, 3), "PNG");
}

TEST(ExampleReport, TextExportUnderItsExportName) {
  std::string found;
  for (const auto& entry : std::filesystem::directory_iterator(kOut)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind("Haus_Trinkwasser_PW_", 0) == 0 && name.size() > 4 && name.substr(name.size() - 4) == ".txt")
      found = entry.path().string();
  }
  ASSERT_FALSE(found.empty()) << "no Haus_Trinkwasser_PW_<language>_CS_<version>.txt in " << kOut;
  EXPECT_NE(found.find("_CS_"), std::string::npos);
  CStringArray lines;
  ASSERT_TRUE(vxStrUtil::readStringlistFromFile(CString(found.c_str()), lines));
  CString all;
  for (INT_PTR i = 0; i < lines.GetSize(); ++i) all += lines[i] + L"\n";
  EXPECT_NE(all.Find(L"Lindenweg 7"), -1);
  EXPECT_NE(all.Find(L"Netzliste Trinkwasser"), -1);
  EXPECT_NE(all.Find(L"Berechnung Trinkwasser"), -1);
  EXPECT_NE(all.Find(L"DIN 1988-300/ EN 806"), -1);
}

namespace {

// The PDF's text in layout mode, page breaks kept.
std::string ReportText() { return Output("pdftotext -layout '" + kOut + "/Bericht_Trinkwasser.pdf' -"); }

std::vector<std::string> Words(const std::string& line) {
  std::vector<std::string> words;
  std::istringstream in(line);
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

bool IsNumber(const std::string& word) {
  return !word.empty() &&
         std::all_of(word.begin(), word.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}

// A table row too wide for the page goes on in an indented line below it (the report wraps rows, it
// does not shrink them): such a line (six blanks or more, not starting with a row's number) is
// joined to its row (a line starting with its number).
void AddJoined(std::vector<std::string>& lines, const std::string& line) {
  const std::vector<std::string> words = Words(line);
  const bool goesOn = line.compare(0, 6, "      ") == 0 && !words.empty() && !IsNumber(words[0]);
  if (goesOn && !lines.empty()) {
    const std::vector<std::string> before = Words(lines.back());
    if (!before.empty() && IsNumber(before[0])) {
      lines.back() += " " + line;
      return;
    }
  }
  lines.push_back(line);
}

// The lines after the first line that holds `from`, up to the first that holds `to`, wrapped rows
// joined.
std::vector<std::string> Block(const std::string& text, const std::string& from, const std::string& to) {
  std::vector<std::string> lines;
  const size_t start = text.find(from);
  if (start == std::string::npos) return lines;
  std::istringstream in(text.substr(text.find('\n', start) + 1));
  for (std::string line; std::getline(in, line);) {
    if (line.find(to) != std::string::npos) break;
    AddJoined(lines, line);
  }
  return lines;
}

// Within one unit of the last printed digit, or 0.5 % of the hand value.
void ExpectPrinted(const std::string& printed, double hand, const std::string& what) {
  const size_t dot = printed.find('.');
  const int decimals = dot == std::string::npos ? 0 : static_cast<int>(printed.size() - dot - 1);
  const double value = std::stod(printed);
  const double tolerance = std::max(std::pow(10.0, -decimals), 0.005 * std::fabs(hand));
  EXPECT_NEAR(value, hand, tolerance) << what << ": printed " << printed;
}

// Water at 10 °C and 60 °C (IAPWS-95 density, IAPWS 2008 viscosity).
struct Water {
  double rho;  // kg/m³
  double nu;   // m²/s
};
constexpr Water kCold{999.70, 1.3063e-6}, kHot{983.20, 0.4745e-6};
constexpr double kG = 9.81;

// DIN 1988-300, residential: Qs = 1.48 · ΣQR^0.19 − 0.94 l/s, never below the largest single tap
// (0.15 l/s in this house) and never above the sum.
double PeakFlow(double sum) {
  if (sum <= 0.15) return sum;
  return std::max(1.48 * std::pow(sum, 0.19) - 0.94, 0.15);
}

// Colebrook-White: 1/√λ = −2 lg(2.51 / (Re √λ) + k / (3.71 d)).
double Colebrook(double re, double k, double d) {
  double lambda = 0.02;
  for (int i = 0; i < 60; ++i)
    lambda = std::pow(-2.0 * std::log10(2.51 / (re * std::sqrt(lambda)) + k / (3.71 * d)), -2);
  return lambda;
}

// A section of a critical flow path as worked by hand from the example drawing (fixturegen's house):
// its length from the drawn pipes, ΣQR from the taps behind it, its pipe (copper 22x1 and 15x1:
// di 20 and 13 mm, k 0.0015 mm; multilayer 16x2: di 12 mm, k 0.007 mm), the water it carries and
// the ζ of its one tee (0.9 through the run, 2.1 into the branch; none behind the heater and at
// the house connection).
struct HandSection {
  int nr;
  double length;  // m
  double sumQr;   // l/s
  double di;      // mm
  double k;       // mm
  bool hot;
  double zeta;
  double w = 0, r = 0, rl = 0, z = 0, qs = 0;  // worked below: m/s, hPa/m, hPa, hPa, l/s

  void work() {
    const Water& water = hot ? kHot : kCold;
    const double d = di / 1000.0;
    qs = PeakFlow(sumQr);
    w = qs / 1000.0 / (3.141592653589793 / 4.0 * d * d);
    const double lambda = Colebrook(w * d / water.nu, k / 1000.0, d);
    r = lambda / d * water.rho * w * w / 2.0 / 100.0;
    rl = r * length;
    z = zeta * water.rho * w * w / 2.0 / 100.0;
  }
};

}  // namespace

// The critical flow paths of the sized house (shower, cold flow path 1 and hot flow path 2): every
// balance row of the calculation report and every row of their section table against values worked
// by hand. Valves in section 1 (all taps, Qs 0.4918 l/s = 1.7704 m³/h): backflow preventer DN 20
// kvs 6.0 plus 20 hPa opening, shut-off valve DN 20 kvs 11.2: (1.7704/6)² bar + 20 hPa +
// (1.7704/11.2)² bar = 132.05 hPa. Main meter: (1.7704 / 5)² · 630 hPa = 79.0 hPa. Heater: 100 hPa
// from its record. Shower mixer: minimum flow pressure 100 kPa (DIN 1988-300). Supply 4000 hPa at
// the house connection; the shower stands 3.0 m above it (storeys at z 0.3 and 3.3 m).
TEST(ExampleReport, CriticalFlowPathsBalanceAndSectionsByHand) {
  if (!HasTool("pdftotext")) GTEST_SKIP() << "poppler-utils are not installed";
  const std::string text = ReportText();
  std::vector<HandSection> cold = {
      {1, 0.65, 0.84, 20, 0.0015, false, 0.0}, {2, 1.90, 0.55, 13, 0.0015, false, 0.9},
      {3, 1.90, 0.48, 13, 0.0015, false, 0.9}, {4, 3.90, 0.35, 13, 0.0015, false, 0.9},
      {5, 1.40, 0.22, 13, 0.0015, false, 0.9}, {6, 1.85, 0.15, 12, 0.007, false, 0.9},
  };
  std::vector<HandSection> hot = {
      {1, 0.65, 0.84, 20, 0.0015, false, 0.0}, {8, 0.55, 0.29, 13, 0.0015, false, 2.1},
      {9, 1.30, 0.29, 13, 0.0015, true, 0.0},  {10, 6.95, 0.22, 13, 0.0015, true, 0.9},
      {11, 0.80, 0.15, 13, 0.0015, true, 0.9}, {12, 0.75, 0.15, 12, 0.007, true, 0.9},
  };
  constexpr double kValves = 132.05, kMeter = 79.0, kHeater = 100.0, kMinFlow = 1000.0, kSupply = 4000.0;
  struct Path {
    const char* heading;  // of the balance
    const char* table;    // of the section table
    std::vector<HandSection>* sections;
    const Water* water;
    bool heater;
  } paths[] = {{"Fließweg Nummer 1 (PWC)", "Fließweg Nr. 1 (PWC)", &cold, &kCold, false},
               {"Fließweg Nummer 2 (PWH)", "Fließweg Nr. 2 (PWH)", &hot, &kHot, true}};
  for (Path& p : paths) {
    SCOPED_TRACE(p.heading);
    double length = 0, zetaLoss = kValves, friction = 0;
    for (HandSection& s : *p.sections) {
      s.work();
      length += s.length;
      zetaLoss += s.z;
      friction += s.rl;
    }
    const double geodetic = p.water->rho * kG * 3.0 / 100.0;
    const double sum = geodetic + kMeter + (p.heater ? kHeater : 0.0) + kMinFlow;
    const double available = kSupply - sum;
    const double forFriction = available - zetaLoss;
    // Node 4: the balance rows.
    const std::vector<std::string> balance = Block(text, p.heading, "Verfügbares Rohrreibungsdruckgefälle");
    ASSERT_FALSE(balance.empty());
    std::vector<std::pair<std::string, double>> rows = {
        {"Mindestversorgungsdruck", kSupply},
        {"Druckverlust aus geodätischer Höhenänderung", geodetic},
        {"Hauptwasserzähler", kMeter},
        {"Mindestfließdruck", kMinFlow},
        {"Summe der Druckverluste (Nr.2 - Nr.4)", sum},
        {"Verfügbar für Rohrreibung und Einzelwiderstände", available},
        {"Druckverlust der Einzelwiderstände", zetaLoss},
        {"Verfügbar für Rohrreibung", forFriction},
        {"Leitungslänge", length},
    };
    if (p.heater) rows.push_back({"Trinkwassererwärmer", kHeater});
    for (const auto& [label, hand] : rows) {
      // "Verfügbar für Rohrreibung" alone, not the row before it that goes on "und Einzelwiderstände".
      const auto line = std::find_if(balance.begin(), balance.end(), [&](const std::string& l) {
        return l.find(label) != std::string::npos && l.find(label + " und") == std::string::npos;
      });
      ASSERT_NE(line, balance.end()) << label;
      const std::vector<std::string> w = Words(*line);
      ASSERT_GE(w.size(), 2u);
      ExpectPrinted(w[w.size() - 2], hand, label);
    }
    const std::vector<std::string> gradient = Block(text, p.heading, "Druckbilanz der");
    const auto line = std::find_if(gradient.begin(), gradient.end(), [](const std::string& l) {
      return l.find("Verfügbares Rohrreibungsdruckgefälle") != std::string::npos;
    });
    ASSERT_NE(line, gradient.end());
    // In Pa/m, as the sizing listing gives it.
    ExpectPrinted(Words(*line)[Words(*line).size() - 2], forFriction / length * 100.0, "gradient");
    EXPECT_NE(line->find(" Pa/m"), std::string::npos);

    // Node 5: the section rows, then friction sum, available and remainder.
    const std::vector<std::string> table = Block(text, p.table, "Restdruckverlust");
    for (const HandSection& s : *p.sections) {
      SCOPED_TRACE(s.nr);
      const auto row = std::find_if(table.begin(), table.end(), [&](const std::string& l) {
        const std::vector<std::string> w = Words(l);
        return !w.empty() && w[0] == std::to_string(s.nr);
      });
      ASSERT_NE(row, table.end());
      std::vector<std::string> w = Words(*row);
      ASSERT_GE(w.size(), 15u) << *row;
      const size_t n = w.size();  // ... DN da×s di L ΣQR Qs w Σζ Z R R·L R·L+Z
      EXPECT_EQ(w[1], s.hot ? "PWH" : "PWC");
      EXPECT_EQ(w[n - 12], s.di == 20 ? "20" : "12");
      EXPECT_EQ(w[n - 11], s.di == 20 ? "22.0×1.0" : s.di == 13 ? "15.0×1.0" : "16.0×2.0");
      ExpectPrinted(w[n - 10], s.di, "inner diameter");
      ExpectPrinted(w[n - 9], s.length, "L");
      ExpectPrinted(w[n - 8], s.sumQr, "sum of the taps");
      ExpectPrinted(w[n - 7], s.qs, "peak flow");
      ExpectPrinted(w[n - 6], s.w, "velocity");
      ExpectPrinted(w[n - 5], s.zeta, "zeta");
      ExpectPrinted(w[n - 4], s.z, "Z");
      ExpectPrinted(w[n - 3], s.r * 100.0, "R in Pa/m");
      ExpectPrinted(w[n - 2], s.rl, "R·L");
      ExpectPrinted(w[n - 1], s.rl + s.z, "R·L+Z");
    }
    for (const auto& [label, hand] : std::vector<std::pair<std::string, double>>{
             {"Summe Rohrreibungsdruckverlust:", friction}, {"Verfügbar für Rohrreibungsdruckverlust:", forFriction}}) {
      const auto row = std::find_if(table.begin(), table.end(),
                                    [&](const std::string& l) { return l.find(label) != std::string::npos; });
      ASSERT_NE(row, table.end()) << label;
      ExpectPrinted(Words(*row).back(), hand, label);
    }
    const size_t rest = text.find("Restdruckverlust (nicht verbraucht):", text.find(p.table));
    ASSERT_NE(rest, std::string::npos);
    ExpectPrinted(Words(text.substr(rest, text.find('\n', rest) - rest)).back(), forFriction - friction, "remainder");
  }
  // The header and totals a checker reads beside them.
  for (const char* expected : {"Berechnungsverfahren: DIN 1988-300/ EN 806", "Gebäudetyp: Wohngebäude",
                               "Anzahl Teilstrecken: 20", "Cu-Rohr, Widerstandsbeiwerte: Metall-Rohrsysteme"})
    EXPECT_NE(text.find(expected), std::string::npos) << expected;
}

// The section report of the house: every one of its 20 sections once, with where it leads.
TEST(ExampleReport, SectionReportListsEverySection) {
  if (!HasTool("pdftotext")) GTEST_SKIP() << "poppler-utils are not installed";
  const std::string text = ReportText();
  const std::vector<std::string> rows = Block(text, "Trinkwasserrodevuze - Teilstrecken", "Seite");
  std::vector<int> numbers;
  for (const std::string& line : rows) {
    const std::vector<std::string> w = Words(line);
    if (!w.empty() && std::isdigit(static_cast<unsigned char>(w[0][0])) && w.size() > 10)
      numbers.push_back(std::stoi(w[0]));
  }
  std::vector<int> expected(20);
  for (int i = 0; i < 20; ++i) expected[i] = i + 1;
  EXPECT_EQ(numbers, expected);
  // The house connection's section branches to the heater's feed (8) and the cold main (2).
  EXPECT_NE(text.find("- Verzweigung nach TS-Nr.: 8, 2"), std::string::npos);
  EXPECT_NE(text.find("- An Entnahmearmatur: Dusche, Mischarmatur"), std::string::npos);
}

namespace {

// Every section of the house's eight flow paths as worked by hand (see HandSection), by number.
std::map<int, HandSection> HouseSections() {
  std::map<int, HandSection> sections;
  for (HandSection s : std::vector<HandSection>{{1, 0.65, 0.84, 20, 0.0015, false, 0.0},
                                                {2, 1.90, 0.55, 13, 0.0015, false, 0.9},
                                                {3, 1.90, 0.48, 13, 0.0015, false, 0.9},
                                                {4, 3.90, 0.35, 13, 0.0015, false, 0.9},
                                                {5, 1.40, 0.22, 13, 0.0015, false, 0.9},
                                                {6, 1.85, 0.15, 12, 0.007, false, 0.9},
                                                {8, 0.55, 0.29, 13, 0.0015, false, 2.1},
                                                {9, 1.30, 0.29, 13, 0.0015, true, 0.0},
                                                {10, 6.95, 0.22, 13, 0.0015, true, 0.9},
                                                {11, 0.80, 0.15, 13, 0.0015, true, 0.9},
                                                {12, 0.75, 0.15, 12, 0.007, true, 0.9},
                                                {13, 1.20, 0.07, 12, 0.007, false, 2.1},
                                                {15, 1.20, 0.07, 12, 0.007, true, 2.1},
                                                {16, 1.95, 0.07, 12, 0.007, false, 2.1},
                                                {18, 1.40, 0.07, 12, 0.007, true, 2.1},
                                                {19, 1.00, 0.13, 10, 0.0015, false, 2.1},
                                                {20, 1.40, 0.13, 12, 0.007, false, 2.1}}) {
    s.work();
    sections[s.nr] = s;
  }
  return sections;
}

// A flow path of the house: its number, tap, sections in flow order, water, height of the tap above
// the house connection and the tap's minimum flow pressure (DIN 1988-300: mixers, wash basin and
// sink 100 kPa, WC cistern 50 kPa) with its design flows cold and warm (l/s).
struct HandPath {
  int nr;
  const char* tap;
  std::vector<int> sections;
  bool hot;
  double height;   // m
  double minFlow;  // hPa
  double cold, warm;
};

const std::vector<HandPath>& HousePaths() {
  static const std::vector<HandPath> paths = {
      {1, "Dusche, Mischarmatur", {1, 2, 3, 4, 5, 6}, false, 3.0, 1000.0, 0.15, 0.15},
      {2, "Dusche, Mischarmatur", {1, 8, 9, 10, 11, 12}, true, 3.0, 1000.0, 0.15, 0.15},
      {3, "Waschtisch", {1, 2, 3, 4, 5, 13}, false, 3.0, 1000.0, 0.07, 0.07},
      {4, "Waschtisch", {1, 8, 9, 10, 15}, true, 3.0, 1000.0, 0.07, 0.07},
      {5, "Küchenspüle", {1, 2, 16}, false, 0.0, 1000.0, 0.07, 0.07},
      {6, "Küchenspüle", {1, 8, 9, 18}, true, 0.0, 1000.0, 0.07, 0.07},
      {7, "WC mit Spülkasten", {1, 2, 3, 4, 19}, false, 3.0, 500.0, 0.13, 0.0},
      {8, "WC mit Spülkasten", {1, 2, 3, 20}, false, 0.0, 500.0, 0.13, 0.0},
  };
  return paths;
}

// The row of a block whose first word is the number.
std::vector<std::string> RowOf(const std::vector<std::string>& block, int nr) {
  for (const std::string& line : block) {
    std::vector<std::string> w = Words(line);
    if (!w.empty() && w[0] == std::to_string(nr)) return w;
  }
  return {};
}

}  // namespace

// The tapping-point report of the house: one row per tap (under the first flow path that reaches it)
// with its flows and minimum flow pressure; the balance of each of the eight flow paths: available
// pressure 4000 hPa at the house connection, ρgh of the tap's height, valves and meter 132.05 +
// 79.0 hPa (and the heater's 100 hPa on hot paths), single resistances and friction summed from the
// sections by hand, and the remaining pressure of all that.
TEST(ExampleReport, TappingPointsAndBalancesByHand) {
  if (!HasTool("pdftotext")) GTEST_SKIP() << "poppler-utils are not installed";
  const std::string text = ReportText();
  const std::vector<std::string> taps = Block(text, "Entnahmearmaturen der Fließwege", "Druckbilanz der Fließwege");
  const std::vector<std::string> balances = Block(text, "Druckbilanz der Fließwege", "Seite");
  ASSERT_FALSE(taps.empty());
  ASSERT_FALSE(balances.empty());
  const std::map<int, HandSection> sections = HouseSections();
  for (const HandPath& p : HousePaths()) {
    SCOPED_TRACE(p.nr);
    // Taps: the hot paths and the second path to a tap have no row of their own.
    const std::vector<std::string> tap = RowOf(taps, p.nr);
    if (p.nr == 2 || p.nr == 4 || p.nr == 6) {
      EXPECT_TRUE(tap.empty());
    } else {
      ASSERT_GE(tap.size(), 9u);
      ExpectPrinted(tap[1], p.cold, "cold design flow");
      ExpectPrinted(tap[2], p.warm, "warm design flow");
      ExpectPrinted(tap[3], 0.0, "cold continuous flow");
      ExpectPrinted(tap[4], 0.0, "warm continuous flow");
      ExpectPrinted(tap[7], p.minFlow, "minimum flow pressure");
      std::string name;
      for (size_t i = 8; i < tap.size(); ++i) name += (i > 8 ? " " : "") + tap[i];
      EXPECT_EQ(name, p.tap);
    }
    const std::vector<std::string> row = RowOf(balances, p.nr);
    ASSERT_GE(row.size(), 10u);
    const Water& water = p.hot ? kHot : kCold;
    const double geodetic = water.rho * kG * p.height / 100.0;
    const double apparatus = 132.05 + 79.0 + (p.hot ? 100.0 : 0.0);
    double z = 0, rl = 0;
    for (int nr : p.sections) {
      z += sections.at(nr).z;
      rl += sections.at(nr).rl;
    }
    ExpectPrinted(row[1], 4000.0, "available pressure");
    ExpectPrinted(row[2], p.minFlow, "minimum flow pressure");
    ExpectPrinted(row[3], geodetic, "geodetic");
    ExpectPrinted(row[4], z, "single resistances");
    ExpectPrinted(row[5], rl, "friction");
    ExpectPrinted(row[6], apparatus, "apparatus");
    ExpectPrinted(row[7], 0.0, "further losses");
    ExpectPrinted(row[8], 4000.0 - geodetic - apparatus - p.minFlow - z - rl, "remaining pressure");
    EXPECT_NE(std::find(row.begin(), row.end(), Words(p.tap)[0]), row.end());
  }
}

// The sections per flow path: each path's title with its tap, then its sections in flow order.
TEST(ExampleReport, SectionsPerFlowPath) {
  if (!HasTool("pdftotext")) GTEST_SKIP() << "poppler-utils are not installed";
  const std::string text = ReportText();
  const size_t start = text.find("Teilstrecken je Fließweg");
  ASSERT_NE(start, std::string::npos);
  const std::vector<HandPath>& paths = HousePaths();
  for (size_t i = 0; i < paths.size(); ++i) {
    SCOPED_TRACE(paths[i].nr);
    const std::string title = "Fließweg Nr. " + std::to_string(paths[i].nr) + ", " + paths[i].tap;
    ASSERT_NE(text.find(title, start), std::string::npos) << title;
    const std::string next = i + 1 < paths.size() ? "Fließweg Nr. " + std::to_string(paths[i + 1].nr) + ","
                                                  : std::string("Entnahmearmaturen der Fließwege");
    std::vector<int> numbers;
    for (const std::string& line : Block(text.substr(start), title, next)) {
      const std::vector<std::string> w = Words(line);
      if (w.size() > 10 && std::isdigit(static_cast<unsigned char>(w[0][0]))) numbers.push_back(std::stoi(w[0]));
    }
    std::vector<int> expected = paths[i].sections;
    // The consumer's own section ends the paths of the taps with two connections.
    if (paths[i].nr <= 6) expected.push_back(paths[i].nr <= 2 ? 7 : paths[i].nr <= 4 ? 14 : 17);
    EXPECT_EQ(numbers, expected);
  }
}

// The room book and the site forms in the example's report: each room with its consumers, the
// kitchen's remark, and the forms' titles.
TEST(ExampleReport, RoomBookAndSiteFormsArePrinted) {
  if (!HasTool("pdftotext")) GTEST_SKIP() << "poppler-utils are not installed";
  const std::string text = ReportText();
  const size_t book = text.find("Trinkwasserrodevuze - Raumbuch");
  ASSERT_NE(book, std::string::npos);
  const size_t kitchen = text.find("Raum: Küche", book), guest = text.find("Raum: Gäste-WC", book),
               bath = text.find("Raum: Bad", book);
  ASSERT_NE(kitchen, std::string::npos);
  ASSERT_NE(guest, std::string::npos);
  ASSERT_NE(bath, std::string::npos);
  // The rooms in the order the flow paths meet them (the shower's first); each room's consumers
  // between its heading and the next room's.
  EXPECT_LT(bath, kitchen);
  EXPECT_LT(kitchen, guest);
  const size_t end = text.find("Seite", guest);
  const std::vector<std::tuple<size_t, size_t, const char*>> consumers = {{bath, kitchen, "Dusche, Mischarmatur (Nr."},
                                                                          {bath, kitchen, "Waschtisch (Nr."},
                                                                          {bath, kitchen, "WC mit Spülkasten (Nr."},
                                                                          {kitchen, guest, "Küchenspüle (Nr."},
                                                                          {guest, end, "WC mit Spülkasten (Nr."}};
  for (const auto& [from, to, consumer] : consumers) {
    const size_t at = text.find(consumer, from);
    EXPECT_LT(at, to) << consumer;
  }
  EXPECT_NE(text.find("Spüle mit Geschirrspüleranschluss", book), std::string::npos);
  for (const char* form : {"Druckprobenprotokoll (Wasser)", "Druckprobenprotokoll (Druckluft)", "Spülprotokoll",
                           "Inbetriebnahme und Einweisungsprotokoll"})
    EXPECT_NE(text.find(form), std::string::npos) << form;
}

// The circulation reports of the whole project in the example's report: the heat balance's section
// heat losses add up to the summary's heat flow through the pipe walls, and close the energy balance
// Q = ṁ · cp · (T_in − T_out) with cp = 4185 J/(kg·K) within 1 %; the pump's volume flow is the loop's
// mass flow at the density of water at its mean temperature (IAPWS-95 at 57.5 °C: 984.6 kg/m³).
TEST(ExampleReport, CirculationReportsCloseTheirHeatBalance) {
  if (!HasTool("pdftotext")) GTEST_SKIP() << "poppler-utils are not installed";
  const std::string text = ReportText();
  const size_t summary = text.find("Wärmestrom über Rohrwandung mit 60.0/55.0");
  ASSERT_NE(summary, std::string::npos);
  const size_t q = text.find("Q = ", summary);
  const double total = std::stod(text.substr(q + 4, text.find(' ', q + 4) - q - 4));
  const size_t balance = text.find("Zirkulation: Wärmebilanz");
  ASSERT_NE(balance, std::string::npos);
  double sum = 0.0, massFlow = 0.0, first = 0.0, last = 0.0;
  int rows = 0;
  for (const std::string& line : Block(text.substr(balance), "Zirkulation: Wärmebilanz", "Seite")) {
    const std::vector<std::string> w = Words(line);
    // Nr, type, DN, s, T(amb), λ, q, L, Q, ṁ, T1, T2, ΔT
    // A row is printed whole (13 values) or wrapped after the heat flow (9 on its first line).
    if ((w.size() != 13 && w.size() != 9) || (w[1] != "PWH" && w[1] != "PWH-C")) continue;
    sum += std::stod(w[8]);
    massFlow = std::stod(w[9]) / 3600.0;
    if (rows++ == 0) first = std::stod(w[10]);
    last = std::stod(w[11]);
  }
  ASSERT_GE(rows, 2);
  EXPECT_NEAR(sum, total, 0.05 * rows);
  EXPECT_NEAR(massFlow * 4185.0 * (first - last), total, 0.01 * total);
  const size_t pumps = text.find("Zirkulation: Pumpen");
  ASSERT_NE(pumps, std::string::npos);
  std::istringstream pin(text.substr(pumps, text.find("Seite", pumps) - pumps));
  for (std::string line; std::getline(pin, line);) {
    const std::vector<std::string> w = Words(line);
    if (w.size() == 4 && w[0] == "1") {
      EXPECT_NEAR(std::stod(w[1]), massFlow * 3600.0 / 0.9846, 0.01 * std::stod(w[1]));
    }
  }
}

// The calculation page of the circulation installation gives the sections it serves: the hot-water
// supply of its flow path (PWH rows of the heat balance, 1.30 + 6.95 + 0.80 = 9.05 m) and the
// return (PWH-C, 2.15 + 7.20 = 9.35 m), all DN 12 of 13 mm inside: π/4 · 0.013² · 9.35 m = 1.24 l
// of circulation water. Before, it gave 0.00 m, "DN 0", a peak flow of 0.00 l/s and the empty
// tables of the drinking-water flow paths. The valve page gives the valve's loss, 13.8 Pa by hand
// (V̇ = 0.0064822 / 984.96 · 3600 = 0.023693 m³/h, Δp = 1e5 · 0.98496 · (0.023693 / 2)²), and its
// flow path's residual, 0 for the only path.
TEST(ExampleReport, CirculationInstallationPageAndValveLossByHand) {
  if (!HasTool("pdftotext")) GTEST_SKIP() << "poppler-utils are not installed";
  const std::string text = ReportText();
  const size_t balance = text.find("Zirkulation: Wärmebilanz");
  ASSERT_NE(balance, std::string::npos);
  std::istringstream in(text.substr(balance, text.find("Seite", balance) - balance));
  double supply = 0.0, circulation = 0.0;
  for (std::string line; std::getline(in, line);) {
    const std::vector<std::string> w = Words(line);
    // A row is printed whole (13 values) or wrapped after the heat flow (9 on its first line).
    if ((w.size() != 13 && w.size() != 9) || (w[1] != "PWH" && w[1] != "PWH-C")) continue;
    (w[1] == "PWH" ? supply : circulation) += std::stod(w[7]);
  }
  EXPECT_NEAR(supply, 9.05, 1e-9);
  EXPECT_NEAR(circulation, 9.35, 1e-9);
  // The calculation report takes the installations in order: the house's, then its circulation.
  const size_t first = text.find("Anlagendaten");
  const size_t data = text.rfind("Anlagendaten");
  ASSERT_NE(data, std::string::npos);
  ASSERT_GT(data, first);
  const std::string totals = text.substr(data, text.find("Widerstandsbeiwerte", data) - data);
  for (const char* expected : {"Leitungslänge gesamt: 18.40 m", "Warmwasser: 9.05 m", "Zirkulation: 9.35 m",
                               "Warmwasser: 1.2 l", "Zirkulation: 1.2 l", "Nennweiten: DN 12"})
    EXPECT_NE(totals.find(expected), std::string::npos) << expected << "\n" << totals;
  EXPECT_EQ(totals.find("Spitzendurchfluss"), std::string::npos) << totals;
  EXPECT_EQ(text.find("Teilstrecken der ungünstigsten Fließwege", data), std::string::npos);

  const size_t valves = text.find("Zirkulation: Armaturen");
  ASSERT_NE(valves, std::string::npos);
  std::istringstream vin(text.substr(valves, text.find("Seite", valves) - valves));
  int rows = 0;
  for (std::string line; std::getline(vin, line);) {
    std::vector<std::string> w = Words(line);
    // Nr, kv(Soll), kv(Ist), kv(min), kv(max), T, Einstellung, Δp(V), Δp(Rest); a wrapped row
    // gives the two losses on its second line.
    if (w.size() == 7 && w[0] == "1" && std::getline(vin, line)) {
      for (const std::string& more : Words(line)) w.push_back(more);
    }
    if (w.size() != 9 || w[0] != "1") continue;
    ++rows;
    EXPECT_DOUBLE_EQ(std::stod(w[2]), 2.0);
    EXPECT_NEAR(std::stod(w[7]), 0.1382, 0.05);  // hPa, one decimal
    EXPECT_DOUBLE_EQ(std::stod(w[8]), 0.0);
  }
  EXPECT_EQ(rows, 1);
}

// The circulation installation's own pages: its bases give the supply pressure of the house it is
// fed from (the house connection's 4000 hPa, as on the house's page; before, 0.0 hPa), and its
// section table lists its sections: the heater's loop through the hot sections 9 (1.30 m),
// 10 (6.95 m) and 11 (0.80 m) and back through the circulation sections 21 (0.35 + 1.80 = 2.15 m)
// and 22 (9.35 - 2.15 = 7.20 m; before, the table was empty).
TEST(ExampleReport, CirculationInstallationHasItsSupplyPressureAndSections) {
  if (!HasTool("pdftotext")) GTEST_SKIP() << "poppler-utils are not installed";
  const std::string text = ReportText();
  std::vector<std::string> supply;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);)
    if (line.rfind("Mindestversorgungsdruck:", 0) == 0) supply.push_back(line);
  ASSERT_EQ(supply.size(), 2u) << text;
  EXPECT_EQ(supply[0].rfind("Mindestversorgungsdruck: 4000.0 hPa", 0), 0u) << supply[0];
  EXPECT_EQ(supply[1], supply[0]);
  const size_t table =
      text.find("Anlage: Zirkulationsanlage Nr. 1 (warm)", text.find("Trinkwasserrodevuze - Teilstrecken"));
  ASSERT_NE(table, std::string::npos);
  std::map<int, double> lengths;
  for (const std::string& line : Block(text.substr(table), "Anlage:", "Seite")) {
    const std::vector<std::string> w = Words(line);
    // Nr, Typ, Werkstoff (copper: one word), DN, da×s, di, L, ...
    if (w.size() > 10 && IsNumber(w[0])) lengths[std::stoi(w[0])] = std::stod(w[6]);
  }
  const std::map<int, double> expected{{9, 1.30}, {10, 6.95}, {11, 0.80}, {21, 2.15}, {22, 7.20}};
  ASSERT_EQ(lengths.size(), expected.size()) << text.substr(table, 3000);
  for (const auto& [nr, length] : expected) EXPECT_NEAR(lengths[nr], length, 0.005 + 1e-9) << nr;
}

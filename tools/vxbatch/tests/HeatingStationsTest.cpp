// `vxbatch heating` on two apartment stations behind a storey manifold (fixturegen
// --heating-stations): the boiler at 70/55 °C and its pump feed the supply manifold; each outlet
// runs to a station, each station serves one radiator of its flat (WS Nord 1800 W, WS Sued 850 W)
// and returns through the return manifold. The station record "#KV 2.5" of the technical data and
// the data sets of the drawing ("WOST_DATEN": WS Nord a controller fixed at 100 mbar with three
// settings, WS Sued a balancing valve of kv 1.0 / 2.5 / 4.0, a mixing circuit and the pump "WP 40"
// of "PUMPENDATEN_WOST_HZ") are what the module reads; every value below is worked by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>

#include "JobRunner.h"

namespace fs = std::filesystem;

namespace {

const fs::path kFixtures = VXBATCH_FIXTURES;

using jobtest::HaveEzdxf;
using jobtest::Quoted;
using jobtest::Runner;
using jobtest::Utf16File;

// The number after `before` in the text (NaN when the pattern does not match).
double NumberAfter(const std::string& text, const std::string& before) {
  std::smatch m;
  if (!std::regex_search(text, m, std::regex(before + "(-?[0-9]+(?:\\.[0-9]+)?)"))) return std::nan("");
  return std::stod(m[1].str());
}

// The hand values.
// Hot water of a station by the configuration's defaults: (50 − 10) K × 15 l/min × 60 × 1.163 =
// 41,868 W between 60 and 30 °C: 41,868 / (4180 × 30) × 3600 = 1202 kg/h.
constexpr double kHotWater = 1202.0;
// Radiators at 70/55 °C, cp 4186 J/(kg K): 1800 / (4186 × 15) × 3600 = 103.20 kg/h, 850 W 48.73 kg/h.
constexpr double kNorthRadiator = 103.20, kSouthRadiator = 48.73;
// The station's primary loss by its kv 2.5 at the hot-water flow and water of 70 °C (977.76 kg/m³):
// V = 1202 / 977.76 = 1.2293 m³/h, (1.2293 / 2.5)² × 1e5 × 0.97776 = 23,640 Pa; above WS Nord's set
// value of 10,000 Pa, so it is the primary pressure difference of both.
constexpr double kPrimaryLoss = 23640.0;
// WS Sued's mixing pump: 40,000 Pa at no flow falling straight to none at 0.001 m³/s; its radiator's
// 48.73 kg/h at 977.76 kg/m³ are 1.3845e-5 m³/s: 40,000 × (1 − 0.013845) = 39,446 Pa =
// 39,446 / (977.76 × 9.80665) = 4.114 m.
constexpr double kPumpHead = 4.11;

TEST(HeatingStations, TwoStationsBehindAManifold) {
  const fs::path out = jobtest::Scratch("heating", "stations");
  // Nothing is preselected: the radiators take the catalogue's default valves (status 0).
  ASSERT_EQ(Runner("heating " + Quoted(kFixtures / "heating_stations.dxf") + " " + Quoted(out)), 0);

  // Each station joins four sections: primary supply from the manifold and return to it, the
  // flat's supply and return. Drawn lengths: WS Nord 0.5 + 1.15 + 1.2 = 2.85 m in, 1.0 + 0.75 +
  // 1.4 + 0.25 + 0.1 = 3.5 m back; WS Sued 0.6 + 0.7 + 1.1 = 2.4 m and 2.4 + 0.85 + 0.1 = 3.35 m;
  // each flat 0.55 m to its radiator and 0.35 + 0.4 + 0.2 = 0.95 m back.
  const std::string net = Utf16File(out / "Netzliste_Heizung.txt");
  EXPECT_NE(net.find("  Teilstrecken: 11\r\n"), std::string::npos) << net;
  EXPECT_NE(net.find("  Fließwege: 2\r\n"), std::string::npos) << net;
  for (const char* station : {"218 WS Nord [89]", "218 WS Sued [8F]"}) {
    const bool north = std::string(station).find("Nord") != std::string::npos;
    const std::string s = std::regex_replace(station, std::regex("[\\[\\]]"), "\\$&");
    for (const std::string& section :
         {std::string("Vor-/Rücklauf, Vorlauf, ") + (north ? "2.850" : "2.400") +
              " m\r\n      204 Heizkreisverteiler 3 Kreise \\[7E\\]\r\n      1 [^\r]*\r\n      " + s,
          "Verbraucheranbindung, Vorlauf, 0.550 m\r\n      " + s,
          std::string("Verbraucheranbindung, Rücklauf, 0.950 m\r\n      1 [^\r]*\r\n      ") + s,
          std::string("Vor-/Rücklauf, Rücklauf, ") + (north ? "3.500" : "3.350") + " m\r\n      " + s})
      EXPECT_TRUE(std::regex_search(net, std::regex(section))) << section << "\n" << net;
  }

  // Partial flows: a station's primary supply carries its hot water and its flat's radiator; the
  // main both stations: 2 × 1202 + 103.20 + 48.73 = 2555.9 kg/h.
  const std::string sizing = Utf16File(out / "Bemessung_Heizung.txt");
  EXPECT_NEAR(NumberAfter(sizing, "L 2.850 m, DN [0-9]+, m "), kHotWater + kNorthRadiator, 2.0) << sizing;
  EXPECT_NEAR(NumberAfter(sizing, "L 2.400 m, DN [0-9]+, m "), kHotWater + kSouthRadiator, 2.0) << sizing;
  EXPECT_NEAR(NumberAfter(sizing, "TS 1: [^\r]*, m "), 2 * kHotWater + kNorthRadiator + kSouthRadiator, 4.0) << sizing;
  EXPECT_NEAR(NumberAfter(sizing, "Heizkörper 99: "), kNorthRadiator, 0.01) << sizing;
  EXPECT_NEAR(NumberAfter(sizing, "Heizkörper 9F: "), kSouthRadiator, 0.01) << sizing;

  // The stations after the calculation.
  // WS Nord: a controller without mixing circuit is a simple station. Its set value 100 mbar is
  // the second setting line ("2", unit "Stufe"); the kv lines put the P deviations -20, 0, +20 mbar
  // at kv 4.0, 2.5 and 1.6, so the setting's characteristic reaches 100 mbar at kv 2.5.
  // WS Sued: mixing circuit (30…50 °C) and its pump: a mixing station. Its balancing valve throttles
  // the difference to WS Nord's path, whose controller alone costs (1.316 / 2.5)² × 1e5 × 0.9916 =
  // 27,477 Pa at its 1305 kg/h of 41 °C return water: about 52 kPa (23,640 − 10,000 fixed, the
  // 10,000 Pa circuit, 27,477 Pa controller, < 1.3 kPa of pipes) against WS Sued's 23,640 Pa and
  // < 1.3 kPa of pipes: 26…30 kPa to throttle at 1.261 m³/h want a kv of 2.3…2.48, far above
  // kv 1.0 (which throttles 157 kPa): the setting of kv 2.5.
  // Both stations ask for less than the boiler's 70 °C (their hot water wants 60 °C): a warning
  // each; priority operation is sound (1202 kg/h of hot water against at most 1.03 × 103.2).
  const std::string stations = Utf16File(out / "Stationen_Heizung.txt");
  const std::regex nord(
      "Wohnungsstation 89 WS Nord: einfach, TWW 41868 W, m\\(prim\\) ([0-9.]+) kg/h, dp\\(prim\\) ([0-9]+) Pa, "
      "dp\\(Soll\\) 10000 Pa, Einstellung 2 Stufe, kv\\(Einst\\) 2.500 m³/h, Mischpumpe -\r\n");
  const std::regex sued(
      "Wohnungsstation 8F WS Sued: mit Beimischkreis, TWW 41868 W, m\\(prim\\) ([0-9.]+) kg/h, dp\\(prim\\) "
      "([0-9]+) Pa, dp\\(Soll\\) 0 Pa, Einstellung 2, kv\\(Einst\\) 2.500 m³/h, Mischpumpe WP 40, H ([0-9.]+) m\r\n");
  std::smatch m;
  ASSERT_TRUE(std::regex_search(stations, m, nord)) << stations;
  EXPECT_NEAR(std::stod(m[1].str()), kHotWater, 1.0);
  EXPECT_NEAR(std::stod(m[2].str()), kPrimaryLoss, 0.002 * kPrimaryLoss);
  ASSERT_TRUE(std::regex_search(stations, m, sued)) << stations;
  EXPECT_NEAR(std::stod(m[1].str()), kHotWater, 1.0);
  EXPECT_NEAR(std::stod(m[2].str()), kPrimaryLoss, 0.002 * kPrimaryLoss);
  EXPECT_NEAR(std::stod(m[3].str()), kPumpHead, 0.005);
  for (const char* report :
       {"    Warnung: WS Nord: Überschreitung benötigter Vorlauftemperatur: ",
        "    Warnung: WS Sued: Überschreitung benötigter Vorlauftemperatur: ",
        // Radiators are no low-temperature outlets: the mixing circuit has no unique one.
        "    Warnung: WS Sued: Fehlerhafte Anbindung: Es wurde kein eindeutiger Niedertemperatur-Heizkreis"})
    EXPECT_NE(stations.find(report), std::string::npos) << report << "\n" << stations;
  for (const char* absent : {"Fehlerhafte Auslegung", "Fehlende Pumpendaten", "Fehlerhafte Kennlinie",
                             "Überschreitung Druckverlust", "Unterschreitung"})
    EXPECT_EQ(stations.find(absent), std::string::npos) << absent << "\n" << stations;
  // The secondary loss of WS Nord's circuit is held at its set value: the flat's radiator takes up
  // what its pipes leave of the 10,000 Pa.
  const double circuit = NumberAfter(sizing, "L 0.550 m, DN [0-9]+, m 103.20 kg/h[^\r]* dp ") +
                         NumberAfter(sizing, "L 0.950 m, DN [0-9]+, m 103.20 kg/h[^\r]* dp ");
  EXPECT_NEAR(circuit, 10000.0, 1.0) << sizing;

  // The balancing. WS Sued's own pump makes its flat a circuit of its own (an admixture circuit at
  // the station), balanced by that pump; the boiler's pump balances the two primary paths.
  // - WS Sued's flat: the pump's 39,446 Pa at its radiator's flow (above) against < 100 Pa of flat
  //   pipes (1.5 m at < 60 Pa/m): its radiator throttles 39,346…39,446 Pa.
  // - WS Nord's flat: the controller holds 10,000 Pa; its radiator throttles what the flat's pipes
  //   (1.5 m at < 100 Pa/m and the radiator's connections: < 200 Pa) leave: 9,800…10,000 Pa.
  // - The primary paths share the main (sections 1, 2 and 7); beyond it WS Nord's path costs its
  //   station's 23,640 Pa (13,640 fixed on the primary, 10,000 in the flat) plus the controller's
  //   27,477 Pa and the pipes to and from the station (2.85 + 3.5 m of DN 32 at 65…71 Pa/m with a
  //   manifold zeta each: about 0.57 kPa); WS Sued's path its station's 23,640 Pa and pipes (2.4 +
  //   3.35 m: about 0.49 kPa) besides its valve. The valve is handed the whole difference:
  //   27,477 + 0.57 − 0.49 kPa ≈ 27.56 kPa (kv 1.261 / √(27,557 / 99,160) = 2.39: setting kv 2.5,
  //   as above); its section (3.35 m of pipe and the manifold's zeta, about 0.30 kPa) then costs
  //   27.86 kPa. The pump's head is WS Nord's path, 51,117 Pa + 0.57 kPa + the main (< 0.6 kPa).
  // - With both paths balanced, WS Sued's whole path exceeds WS Nord's by its flat's 39,446 Pa.
  // Nothing is left to throttle: no "Fehler hydraulischer Abgleich".
  EXPECT_NE(net.find("  Schaltungen: 1\r\n    Beimischschaltung: "), std::string::npos) << net;
  EXPECT_NEAR(NumberAfter(sizing, "209 [^\r]*\\[9F\\]: dp "), 39446.0 - 50.0, 50.0) << sizing;
  EXPECT_NEAR(NumberAfter(sizing, "209 [^\r]*\\[99\\]: dp "), 9900.0, 100.0) << sizing;
  EXPECT_NEAR(NumberAfter(sizing, "L 3.350 m, DN [0-9]+, m [0-9.]+ kg/h[^\r]* dp "), 27860.0, 150.0) << sizing;
  const double north = NumberAfter(sizing, "FW 2: Verlust ");
  const double south = NumberAfter(sizing, "FW 1: Verlust ");
  EXPECT_NEAR(north, 51117.0 + 570.0 + 300.0, 300.0) << sizing;
  EXPECT_NEAR(south - north, 39446.0, 5.0) << sizing;
  EXPECT_NEAR(NumberAfter(sizing, "201 [^\r]*: "), north, 1.0) << sizing;
  const std::string reports = Utf16File(out / "errlog.txt");
  EXPECT_EQ(reports.find("Fehler hydraulischer Abgleich"), std::string::npos) << reports;

  if (!HaveEzdxf()) GTEST_SKIP() << "python3-ezdxf is not installed: the drawings and the bill are not read";
  // The fixture as drawn: the stations' data sets and pump data on the elements, read by ezdxf.
  const std::string drawn =
      "/usr/bin/python3 -c \"import re, sys, ezdxf\n"
      "d = ezdxf.readfile(sys.argv[1])\n"
      "for e in d.modelspace().query('INSERT[name==\\\"HZ_WOST\\\"]'):\n"
      "    v = e.get_extension_dict().dictionary['VexaroVars']\n"
      "    t = [x.value for x in v['WOST_DATEN'].tags if x.code == 1][0]\n"
      "    print(e.dxf.handle, re.search('NAME = .(WS [A-Za-z]+)', t).group(1), t.count('DPSET = '),\n"
      "          t.count('KVSET = '), t.count('SET = ') - t.count('DPSET = ') - t.count('KVSET = '),\n"
      "          'PUMPENDATEN_WOST_HZ' in v)\n"
      "\" ";
  EXPECT_EQ(Output(drawn + Quoted(kFixtures / "heating_stations.dxf") + " 2>&1"),
            "89 WS Nord 3 3 0 False\n8F WS Sued 0 0 3 True\n");
  // The bill: each station once under its technical record 604 with its name.
  EXPECT_EQ(Output("/usr/bin/python3 -c \"import sys, openpyxl\n"
                   "for r in openpyxl.load_workbook(sys.argv[1]).active.iter_rows(values_only=True):\n"
                   "    if r[3] and str(r[3]).startswith('WS '):\n"
                   "        print(r[1], r[2], str(r[3]).split(chr(10))[0], r[4])\n"
                   "\" " +
                   Quoted(out / "Stueckliste_Heizung.xlsx") + " 2>&1"),
            "1 Stck WS Sued 604\n1 Stck WS Nord 604\n");
  // The saved drawing keeps the data sets and the pump data.
  EXPECT_EQ(Output(drawn + Quoted(out / "heating_stations.dxf") + " 2>&1"),
            "89 WS Nord 3 3 0 False\n8F WS Sued 0 0 3 True\n");
}

}  // namespace

// The design checks after sizing on small hand-built section networks: capacity, velocity and
// slope of collecting and connection pipes, the application limits of single and collective
// connection pipes, rain-water connection pipes against their drain, rain-water stacks, building
// types, pressure lines and the check pass; texts, kinds, levels, references and remedies as the
// checks must file them, values worked by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "DrainHostFixture.h"
#include "SizingNetwork.h"
#include "drainnet/AwPumpDesign.h"
#include "drainnet/AwVocabulary.h"
#include "drainnet/GravityChecks.h"
#include "drainnet/GravityDesign.h"
#include "drainnet/TypeCodes.h"

namespace gravitychecks_test {

// The report's text with its line breaks as "\n" (the list writes "\r\n" outside host kind 1).
CString Plain(CString text) {
  text.Replace(L"\r", L"");
  return text;
}

const vxReportUtilReport* Titled(const CurrentReportsScope& reports, const CString& title) {
  for (INT_PTR i = 0; i < reports.reports.GetSize(); ++i)
    if (reports.reports[i]->title.Find(title) >= 0) return reports.reports[i];
  return nullptr;
}

// The text as filed, up to the location line the list appends.
std::wstring Body(const vxReportUtilReport* r) {
  const CString text = Plain(r->text);
  const int at = text.ReverseFind(L'\n');
  // The list puts a line break of its own before the location.
  return (at >= 0 ? text.Left(at) : text).GetString();
}
std::wstring W(const CString& text) { return Plain(text).GetString(); }

// A section as the sizing leaves it: DN = di, slope, filling, velocity and design flow.
vxNetTeilstrecke* Sized(SizingNet& net, int type, int medium, int dn, double slope, double fill, double v, double q) {
  vxNetTeilstrecke* s = net.sized(type, medium, dn, q);
  CTsDaten& d = s->getTsDaten();
  d.slope = static_cast<float>(slope);
  d.fillingDegree = static_cast<float>(fill);
  d.velocity = static_cast<float>(v);
  return s;
}

}  // namespace gravitychecks_test

using namespace gravitychecks_test;

// A vented DIN collective connection pipe DN 100 (di 100 mm) at 1 % filled to h/d 0.5 carries
// 2.787 l/s: 3.0 l/s is reported with both flows, the slope phrase and three remedies (four when
// drawn slopes count); 2.7 l/s is not. 2.0000004 against 2.0000001 l/s round alike: nothing.
TEST(DrainGravityChecks, CapacityOfASection) {
  AwConfigScope settings;
  vxNetTeilstrecke vent;
  for (const double q : {3.0, 2.7}) {
    for (const int ignore : {1, 0}) {
      CurrentReportsScope reports;
      settings.config.gefIgnor = ignore;
      SizingNet net;
      vxNetTeilstrecke* s = Sized(net, kAwSammelanschluss, AW_MED_SCHMUTZ, 100, 0.01, 0.5, 0.0, q);
      s->setLueftungsLink(&vent);
      EXPECT_TRUE(CheckSammelleitung(s));
      const vxReportUtilReport* r = Titled(reports, L"Fehlerhafte Sammelleitungskonstruktion");
      if (q < 2.787) {
        EXPECT_EQ(r, nullptr);
        continue;
      }
      ASSERT_NE(r, nullptr);
      EXPECT_EQ(r->kind, 0);
      EXPECT_EQ(r->level, 21);
      EXPECT_EQ(r->section, s);
      CString expected =
          L"Sammelanschlussleitung Nr.1:\n"
          L"Gegebener Durchfluss 3.00l/s bei diesen Abmessungen nicht möglich.\n"
          L"Mit dem ermittelten Gefälle von 1.0cm/m und einer Nennweite von DN100\n"
          L"ergibt sich ein maximaler Durchfluss von 2.79l/s.\n\n"
          L"Abhilfe 1: Prüfen Sie die Einstellungsgrenzen der Nennweite dieser Teilstrecke.\n"
          L"Abhilfe 2: Prüfen Sie, ob das Rohrmaterial größere Dimensionen zulässt und ob diese deaktiviert sind.\n"
          L"Abhilfe 3: Erhöhen Sie ggf. in der Konfiguration das Mindestgefälle oder erhöhen Sie das Gefälle "
          L"dieser Teilstrecke.\n";
      if (!ignore)
        expected +=
            L"Abhilfe 4: Aktivieren Sie in der Konfiguration das Kontrollfeld \"Gezeichnete Gefälle ignorieren\".\n";
      EXPECT_EQ(Body(r), std::wstring(expected.GetString()));
    }
  }
  SizingNet net;
  vxNetTeilstrecke* s = Sized(net, kAwSammelleitung, AW_MED_SCHMUTZ, 100, 0.01, 0.5, 0.0, 2.0000004);
  CString text;
  EXPECT_TRUE(CheckDurchflusskapazitaet(text, 2.0000001e-3, s));
  EXPECT_TRUE(text.IsEmpty());
  EXPECT_FALSE(CheckDurchflusskapazitaet(text, 1.99e-3, s));
}

// Velocities of a DIN foul collecting pipe (0.5 to 2.5 m/s): 0.45 is too slow, 2.6 too fast, each
// with its slope phrase (one and two decimals) and remedies; a fixed size with an edited slope
// changes the phrase and the first remedy and drops the third.
TEST(DrainGravityChecks, VelocityOfASection) {
  AwConfigScope settings;
  settings.config.gefIgnor = 0;
  SizingNet net;
  vxNetTeilstrecke* slow = Sized(net, kAwSammelleitung, AW_MED_SCHMUTZ, 100, 0.012, 0.3, 0.45, 1.0);
  CString text;
  EXPECT_FALSE(CheckFliessgeschwindigkeit(text, 0.5, 2.5, slow));
  EXPECT_EQ(W(text),
            L"Die Mindestfließgeschwindigkeit von 0.5m/s wurde unterschritten.\n"
            L"Mit dem ermittelten Gefälle von 1.2cm/m und einer Nennweite von DN100\n"
            L"ergibt sich eine Fließgeschwindigkeit von 0.45m/s.\n\n"
            L"Abhilfe 1: Erhöhen Sie ggf. in der Konfiguration das Mindestgefälle oder erhöhen Sie das Gefälle dieser "
            L"Teilstrecke.\n"
            L"Abhilfe 2: Verringern Sie die Nennweite oder erlauben Sie eine freie Dimensionierung dieser "
            L"Teilstrecke.\n"
            L"Abhilfe 3: Aktivieren Sie in der Konfiguration das Kontrollfeld \"Gezeichnete Gefälle ignorieren\".\n");
  vxNetTeilstrecke* fast = Sized(net, kAwSammelleitung, AW_MED_SCHMUTZ, 100, 0.0, 0.3, 2.6, 1.0);
  fast->getSettings().slope = 0.045f;
  fast->setFixedNennweite(100, false);
  text.Empty();
  EXPECT_FALSE(CheckFliessgeschwindigkeit(text, 0.5, 2.5, fast));
  EXPECT_EQ(W(text),
            L"Die maximale Fließgeschwindigkeit von 2.50m/s wurde überschritten.\n"
            L"Mit dem eingestellten Gefälle von 4.50cm/m und einer festen Nennweite von DN100\n"
            L"ergibt sich eine Fließgeschwindigkeit von 2.60m/s.\n\n"
            L"Abhilfe 1: Verringern Sie das Gefälle oder erlauben ggf. die freie Dimensionierung des Gefälles dieser "
            L"Teilstrecke.\n"
            L"Abhilfe 2: Erhöhen Sie die Nennweite oder erlauben Sie eine freie Dimensionierung dieser Teilstrecke.\n");
  // 0.504 rounds to 0.50 and passes.
  vxNetTeilstrecke* enough = Sized(net, kAwSammelleitung, AW_MED_SCHMUTZ, 100, 0.012, 0.3, 0.504, 1.0);
  text.Empty();
  EXPECT_TRUE(CheckFliessgeschwindigkeit(text, 0.5, 2.5, enough));
}

// Slopes: under DIN a vented collective connection pipe at 0.6 cm/m is within its minimum of
// 0.5 cm/m; unvented (minimum 1 cm/m) it is reported and told to be vented. A rain stack offset at
// 15 cm/m stays below tan 10° (17.6 cm/m); a foul collecting pipe at 6 cm/m exceeds 5 cm/m. A
// section that carries nothing can only fall short of the minimum. An edited slope below the
// minimum names the edited value.
TEST(DrainGravityChecks, SlopesOfASection) {
  AwConfigScope settings;
  vxNetTeilstrecke vent;
  struct Case {
    const char* what;
    int type, medium;
    bool vented;
    double slope, fill, v;
    const wchar_t* expected;  // the collected text, empty for no report
  };
  for (const Case& c : {
           Case{"vented collective 0.6", kAwSammelanschluss, AW_MED_SCHMUTZ, true, 0.006, 0.0, 0.0, L""},
           Case{"unvented collective 0.6", kAwSammelanschluss, AW_MED_SCHMUTZ, false, 0.006, 0.0, 0.0,
                L"Sammelanschlussleitung Nr.1:\nDas Mindestgefälle von 1.00cm/m wurde unterschritten.\n"
                L"Das ermittelte Gefälle von 0.60cm/m ist zu gering.\nDie Leitung muss belüftet werden.\n"},
           Case{"rain offset 15", kAwFallleitungsverziehung, AW_MED_REGEN, false, 0.15, 0.2, 1.5, L""},
           Case{"foul collecting 6", kAwSammelleitung, AW_MED_SCHMUTZ, false, 0.06, 0.2, 1.5,
                L"Sammelleitung Nr.1 mit freiem Gefälle:\nDas maximale Gefälle von 5.00cm/m wurde überschritten.\n"
                L"Das ermittelte Gefälle von 6.00cm/m ist zu groß.\n"},
           Case{"foul collecting 6 empty", kAwSammelleitung, AW_MED_SCHMUTZ, false, 0.06, 0.0, 0.0, L""},
       }) {
    CurrentReportsScope reports;
    SizingNet net;
    vxNetTeilstrecke* s = Sized(net, c.type, c.medium, 100, c.slope, c.fill, c.v, 0.0);
    if (c.vented) s->setLueftungsLink(&vent);
    CheckSammelleitung(s);
    const vxReportUtilReport* r = Titled(reports, L"Fehlerhafte Sammelleitungskonstruktion");
    if (!*c.expected) {
      EXPECT_EQ(r, nullptr) << c.what;
      continue;
    }
    ASSERT_NE(r, nullptr) << c.what;
    EXPECT_EQ(Body(r), std::wstring(c.expected)) << c.what;
    EXPECT_EQ(r->level, c.type == kAwSammelleitung ? 20 : 21) << c.what;
  }
  SizingNet net;
  vxNetTeilstrecke* edited = Sized(net, kAwSammelleitung, AW_MED_SCHMUTZ, 100, 0.0, 0.0, 0.0, 0.0);
  edited->getSettings().slope = 0.004f;
  CString text;
  EXPECT_FALSE(CheckGefaelle(text, 0.01, 0.05, edited));
  EXPECT_EQ(W(text),
            L"Das Mindestgefälle von 1.00cm/m wurde unterschritten.\nDas eingestellte Gefälle von 0.40cm/m ist zu "
            L"gering.\n");
  // A rain-water ground pipe below DN 100 is to be kept short and inspectable.
  CurrentReportsScope reports;
  CheckSammelleitung(Sized(net, kAwGrundleitung, AW_MED_REGEN, 80, 0.01, 0.0, 0.0, 0.0));
  const vxReportUtilReport* r = Titled(reports, L"Fehlerhafte Konstruktion");
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->kind, 1);
  EXPECT_EQ(r->level, 8);
}

// The slope increase: a DIN foul collecting pipe DN 100 whose least slope is configured at 1 cm/m,
// run at 1.2 cm/m, is reported ("von 1.00cm/m auf 1.20cm/m"); at 1.1 cm/m (exactly 0.001 above the
// least) it is not; nor is a section that carries nothing.
TEST(DrainGravityChecks, SlopeIncrease) {
  AwConfigScope settings;
  settings.config.gefMinSammel = 1.0;
  struct Case {
    double slope, fill;
    bool fixed;
    int reports;
  };
  for (const Case& c :
       {Case{0.012, 0.3, false, 1}, Case{0.012, 0.3, true, 1}, Case{0.011, 0.3, false, 0}, Case{0.02, 0.0, false, 0}}) {
    CurrentReportsScope reports;
    SizingNet net;
    vxNetTeilstrecke* s = Sized(net, kAwSammelleitung, AW_MED_SCHMUTZ, 100, c.slope, c.fill, 0.0, 0.0);
    ASSERT_NEAR(GetMindestgefaelle(s), 0.01, 1e-12);
    if (c.fixed) s->setFixedNennweite(100, false);
    CheckSammelleitung(s);
    EXPECT_EQ(reports.count(L"Automatische Erhöhung des Leitungsgefälles"), c.reports) << c.slope;
    if (!c.reports) continue;
    const vxReportUtilReport* r = Titled(reports, L"Automatische Erhöhung");
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->kind, 1);
    EXPECT_EQ(r->level, 20);
    EXPECT_EQ(Body(r), W(CString(c.fixed ? L"Festdimensionierte Sammelleitung Nr.1 mit freiem Gefälle:\nAufgrund der "
                                           L"festgelegten Nennweite wurde das Mindestgefälle automatisch von "
                                         : L"Sammelleitung Nr.1 mit freiem Gefälle:\nDas Mindestgefälle wurde "
                                           L"automatisch von ") +
                         L"1.00cm/m auf 1.20cm/m erhöht,\num die Anforderungen an Durchflussmenge, Füllungsgrad "
                         L"und Fließgeschwindigkeit zu erfüllen."));
  }
}

namespace gravitychecks_test {

// A single connection pipe of the length ending at a fixture, on a flow path of its own below a
// stack.
struct SinglePipe {
  SizingNet net;
  vxNetTeilstrecke* stack = net.sized(kAwFallleitung, AW_MED_SCHMUTZ, 100, 2.0);
  vxNetTeilstrecke* pipe;
  vxNetTeilstrecke vent;
  SinglePipe(double length, double height, bool vented, int dn = 50) {
    pipe = net.sized(kAwEinzelanschluss, AW_MED_SCHMUTZ, dn, 0.5, length, height);
    net.parts.push_back(std::make_unique<DischargePoint>());
    pipe->addBauteil(net.parts.back().get());
    net.path({stack, pipe})->setNumber(3);
    if (vented) pipe->setLueftungsLink(&vent);
  }
};

}  // namespace gravitychecks_test

// Single connection pipes against their application limits: unvented 4.04 m passes, 4.06 m is
// reported with its reference; three 90° bends pass, a fourth 15° bend does not; a fall of 1.2 m
// is a note naming the pipe and its flow path; EN 12056 limits ΣDU to 2.5 l/s unvented, DIN not
// for a single pipe; a vented pipe of 10.06 m; under SP 30.13330 only an edited slope below the
// least is reported, without reference. A pipe that does not reach the fixture is not checked.
TEST(DrainGravityChecks, SingleConnectionPipeLimits) {
  AwConfigScope settings;
  struct Case {
    const char* what;
    int standard;
    bool vented;
    double length, height, du;
    int bends90, bends15;
    float editedSlope;
    const wchar_t* title;
    int kind, level;
    const wchar_t* text;
  };
  for (const Case& c : {
           Case{"4.04 m", 0, false, 4.04, 0.0, 0.5, 0, 0, 0.0f, nullptr, 0, 0, nullptr},
           Case{"4.06 m", 0, false, 4.06, 0.0, 0.5, 0, 0, 0.0f, L"Überschreitung der zulässigen Rohrlänge", 1, 4,
                L"Die Rohrlänge von 4.1m überschreitet die Anwendungsgrenze der unbelüfteten Einzelanschlussleitung "
                L"(4.0m).\n(DIN 1986-100:2016, Seite 52, Abschnitt 14.1.3.1)\n"},
           Case{"270°", 0, false, 2.0, 0.0, 0.5, 3, 0, 0.0f, nullptr, 0, 0, nullptr},
           Case{"285°", 1, false, 2.0, 0.0, 0.5, 3, 1, 0.0f, L"Anzahl Umlenkungen überschreitet Anwendungsgrenze", 1, 5,
                L"Die Summe der Umlenkungen (285.0°) überschreitet die Anwendungsgrenze (270.0°).\n(EN12056-2:2000, "
                L"Seite 9, Tabelle 5)\n"},
           Case{"fall 1.2 m", 0, false, 2.0, 1.2, 0.5, 0, 0, 0.0f, L"Hinweis", 1, 5,
                L"Einzelanschlussleitung Nr.2 (Fließweg Nr.3)\nEine Absturzhöhe von 1.2 m überschreitet die "
                L"Anwendungsgrenze (1.0m).\n(DIN 1986-100:2016, Seite 52, Abschnitt 14.1.3.1)\n"},
           Case{"EN ΣDU 2.6", 1, false, 2.0, 0.0, 2.6, 0, 0, 0.0f,
                L"Überschreitung des zulässigen Maximalvolumenstroms", 0, 5,
                L"Ein Qmax von 2.60l/s überschreitet die Anwendungsgrenze (2.50l/s).\n(EN12056-2:2000, Seite 9, "
                L"Tabelle 4)\n"},
           Case{"DIN ΣDU 10", 0, false, 2.0, 0.0, 10.0, 0, 0, 0.0f, nullptr, 0, 0, nullptr},
           Case{"vented 10.06 m", 0, true, 10.06, 0.0, 0.5, 0, 0, 0.0f,
                L"Überschreitung der zulässigen Rohrleitungslängen", 1, 4,
                L"Die Rohrlänge von 10.1m überschreitet die Anwendungsgrenze der belüfteten Einzelanschlussleitung "
                L"(10.0m).\n(DIN 1986-100:2016, Seite 52, Abschnitt 14.1.3.2)\n"},
           Case{"EN vented ΣDU 3.8", 1, true, 2.0, 0.0, 3.8, 0, 0, 0.0f,
                L"Überschreitung des zulässigen Maximalvolumenstroms", 0, 5,
                L"Ein Qmax von 3.80l/s überschreitet die Anwendungsgrenze (3.75l/s).\n(EN12056-2:2000, Seite 11, "
                L"Tabelle 7)\n"},
           Case{"DIN unvented edited 0.9", 0, false, 2.0, 0.0, 0.5, 0, 0, 0.009f,
                L"Unterschreitung des zulässigen Gefälles", 0, 6,
                L"Das Gefälle von 0.9cm/m unterschreitet die Anwendungsgrenze (1.0cm/m).\n(DIN 1986-100:2016, Seite "
                L"52, Abschnitt 14.1.3.1)\nAbhilfe 1: Belüften Sie diese Teilstrecke.\n"},
           Case{"SP edited, long", 3, false, 12.0, 3.0, 9.0, 4, 0, 0.009f, L"Unterschreitung des zulässigen Gefälles",
                0, 6, L"Das Gefälle von 0.9cm/m unterschreitet die Anwendungsgrenze (2.0cm/m).\n"},
       }) {
    CurrentReportsScope reports;
    settings.config.verfahren = c.standard;
    SinglePipe single(c.length, c.height, c.vented);
    single.pipe->getTsDaten().du = static_cast<float>(c.du);
    single.pipe->getSettings().bends[4] = static_cast<int16_t>(c.bends90);
    single.pipe->getSettings().bends[0] = static_cast<int16_t>(c.bends15);
    single.pipe->getSettings().slope = c.editedSlope;
    EXPECT_TRUE(CheckEinzelanschlussGrenzen(single.pipe));
    if (!c.title) {
      EXPECT_EQ(reports.reports.GetSize(), 0) << c.what;
      continue;
    }
    ASSERT_EQ(reports.reports.GetSize(), 1) << c.what << " " << CStringA(reports.reports[0]->title).GetString();
    const vxReportUtilReport* r = reports.reports[0];
    EXPECT_GE(r->title.Find(c.title), 0) << c.what;
    EXPECT_EQ(r->kind, c.kind) << c.what;
    EXPECT_EQ(r->level, c.level) << c.what;
    EXPECT_EQ(Body(r), std::wstring(c.text)) << c.what;
  }
  // Not at the fixture end: nothing, whatever the values.
  CurrentReportsScope reports;
  settings.config.verfahren = 0;
  SizingNet net;
  vxNetTeilstrecke* open = net.sized(kAwEinzelanschluss, AW_MED_SCHMUTZ, 50, 9.0, 20.0, 5.0);
  net.path({open});
  CheckEinzelanschlussGrenzen(open);
  EXPECT_EQ(reports.reports.GetSize(), 0);
}

namespace gravitychecks_test {

// A collective connection pipe of 1 m fed by a single connection pipe that ends at a fixture; both
// on one flow path below a stack. The collective pipe runs at 2 cm/m and carries nothing, so that its
// collecting-pipe check stays quiet.
struct CollectivePipe {
  SizingNet net;
  vxNetTeilstrecke* stack = net.sized(kAwFallleitung, AW_MED_SCHMUTZ, 100, 2.0);
  vxNetTeilstrecke* pipe;
  vxNetTeilstrecke* single;
  vxNetTeilstrecke vent;
  CollectivePipe(int dn, bool vented, double du, double qtot, double singleLength) {
    pipe = net.sized(kAwSammelanschluss, AW_MED_SCHMUTZ, dn, qtot, 1.0);
    pipe->getTsDaten().slope = 0.02f;
    pipe->getTsDaten().du = static_cast<float>(du);
    pipe->getTsDaten().qtot = static_cast<float>(qtot);
    pipe->getSettings().buildingType = 12;
    pipe->getSettings().abflusskennzahl = 0.5f;
    single = net.sized(kAwEinzelanschluss, AW_MED_SCHMUTZ, 50, 0.5, singleLength);
    net.parts.push_back(std::make_unique<DischargePoint>());
    single->addBauteil(net.parts.back().get());
    pipe->addUpstream(single);
    net.path({stack, pipe, single});
    if (vented) pipe->setLueftungsLink(&vent);
  }
};

}  // namespace gravitychecks_test

// Collective connection pipes: unvented under DIN with K 0.5 and ΣDU 16.5 l/s (limit 16.0): the DU
// line, the DIN reference and two remedies; vented under ÖNORM with ΣDU 25.5 (limit 25): one
// remedy; unvented under EN with Qtot 2.6 (Q2 2.5) and a ΣDU within its limit: only the Qmax line.
// Under DIN an unvented DN 70 line with a fixture 4.2 m away is warned with both remedies, DN 80 is
// not (10 m there); under SP 30.13330 nothing at all.
TEST(DrainGravityChecks, CollectiveConnectionPipeLimits) {
  AwConfigScope settings;
  struct Case {
    const char* what;
    int standard, dn;
    bool vented;
    double du, qtot, singleLength;  // the run is the single pipe and the 1 m collective pipe
    const wchar_t* flowText;        // the text of the flow report, null for none
    const wchar_t* lengthText;      // the text of the length report, null for none
  };
  for (const Case& c : {
           Case{"DIN ΣDU 16.5", 0, 100, false, 16.5, 4.0, 1.0,
                L"Die Summe der DU von 16.50l/s überschreitet die Anwendungsgrenze (16.00l/s).\n(DIN 1986-100:2016, "
                L"Abschnitt 14.1.3.3)\nAbhilfe 1: Belüften Sie diese Teilstrecke.\nAbhilfe 2: Ändern Sie den "
                L"Leitungstyp auf Sammelleitung.\n",
                nullptr},
           Case{"DIN ΣDU 16.0", 0, 100, false, 16.0, 4.0, 1.0, nullptr, nullptr},
           Case{"ÖNORM vented ΣDU 25.5", 2, 100, true, 25.5, 4.0, 1.0,
                L"Die Summe der DU von 25.50l/s überschreitet die Anwendungsgrenze (25.00l/s).\n(ÖNORM B 2501:2015, "
                L"Seite 15, Tabelle 3)\nAbhilfe 1: Ändern Sie den Leitungstyp auf Sammelleitung.\n",
                nullptr},
           Case{"EN Qtot 2.6", 1, 100, false, 3.0, 2.6, 1.0,
                L"Ein Qmax von 2.60l/s überschreitet die Anwendungsgrenze (2.50l/s).\n(EN12056-2:2000, Seite 9, "
                L"Tabelle 4)\nAbhilfe 1: Belüften Sie diese Teilstrecke.\nAbhilfe 2: Ändern Sie den Leitungstyp auf "
                L"Sammelleitung.\n",
                nullptr},
           Case{"DIN DN 70 at 4.2 m", 0, 70, false, 2.0, 1.0, 3.2, nullptr,
                L"Eine Rohrlänge zwischen Verbraucher und Fall-/Sammelleitung von 4.2m überschreitet bei DN<80 die "
                L"Anwendungsgrenze von 4.0m.\n(DIN 1986-100:2016, Abschnitt 14.1.3.3, Tabelle 7)\nAbhilfe 1: Belüften "
                L"Sie die Leitung.\nAbhilfe 2: Stellen Sie eine höhere Dimension der betroffenen "
                L"Sammelanschlussleitung(en) ein.\n"},
           Case{"DIN DN 80 at 4.2 m", 0, 80, false, 2.0, 1.0, 3.2, nullptr, nullptr},
           Case{"DIN DN 80 at 10.6 m", 0, 80, false, 2.0, 1.0, 9.6, nullptr,
                L"Eine Rohrlänge zwischen Verbraucher und Fall-/Sammelleitung von 10.6m überschreitet die "
                L"Anwendungsgrenze von 10.0m.\n(DIN 1986-100:2016, Abschnitt 14.1.3.3, Tabelle 7)\nAbhilfe 1: Belüften "
                L"Sie die Leitung.\n"},
           Case{"SP", 3, 70, false, 40.0, 30.0, 20.0, nullptr, nullptr},
       }) {
    CurrentReportsScope reports;
    settings.config.verfahren = c.standard;
    CollectivePipe line(c.dn, c.vented, c.du, c.qtot, c.singleLength);
    CheckSammelanschlussGrenzen(line.pipe);
    EXPECT_EQ(reports.reports.GetSize(), (c.flowText ? 1 : 0) + (c.lengthText ? 1 : 0)) << c.what;
    if (const vxReportUtilReport* r = Titled(reports, L"Überschreitung des zulässigen Maximaldurchflusses");
        c.flowText) {
      ASSERT_NE(r, nullptr) << c.what;
      EXPECT_EQ(r->kind, 0);
      EXPECT_EQ(r->level, 5);
      EXPECT_EQ(Body(r), std::wstring(c.flowText)) << c.what;
    }
    if (const vxReportUtilReport* r = Titled(reports, L"Überschreitung der maximal zulässigen Rohrlänge");
        c.lengthText) {
      ASSERT_NE(r, nullptr) << c.what;
      EXPECT_EQ(r->kind, 1);
      EXPECT_EQ(r->level, 5);
      EXPECT_EQ(Body(r), std::wstring(c.lengthText)) << c.what;
    }
  }
}

namespace gravitychecks_test {

// A rain drain whose first connection has the nominal size.
std::unique_ptr<AwBauteilFrame> RainDrain(int connectionDn, int number) {
  auto drain = std::make_unique<AwBauteilFrame>(CString(), AW_ABLAUF);
  auto* connection = new vxNetAnschluss;
  connection->nominalSize = connectionDn;
  drain->addAnschluss(connection);
  drain->setNumber(number);
  return drain;
}

}  // namespace gravitychecks_test

// Rain-water connection pipes against their drain: a single connection pipe DN 70 at a drain with a
// DN 100 connection is an error naming the drain (Nr. 7), DN 100 is not; a collective connection
// pipe is compared with the drain at the end of its flow path. Rain-water stack offsets get the
// collecting-pipe check when flatter than 10° (5° here), not at 15°. Under SP 30.13330 a rain stack
// of di 90 mm with 25 l/s exceeds its 20 l/s; above di 200 mm the table ends: one note for the
// installation, no warning.
TEST(DrainGravityChecks, RainWaterPipesAndStacks) {
  AwConfigScope settings;
  for (const int dn : {70, 100}) {
    CurrentReportsScope reports;
    SizingNet net;
    vxNetTeilstrecke* collective = Sized(net, kAwSammelanschluss, AW_MED_REGEN, dn, 0.01, 0.0, 0.0, 0.0);
    vxNetTeilstrecke* single = Sized(net, kAwEinzelanschluss, AW_MED_REGEN, dn, 0.01, 0.0, 0.0, 0.0);
    net.parts.push_back(RainDrain(100, 7));
    single->addBauteil(net.parts.back().get());
    net.path({collective, single});
    EXPECT_TRUE(CheckSection(single));
    EXPECT_TRUE(CheckSection(collective));
    EXPECT_EQ(reports.count(L"Fehlerhafte Dimensionierung"), dn < 100 ? 2 : 0) << dn;
    if (dn == 100) continue;
    EXPECT_EQ(W(reports.reports[0]->text)
                  .find(L"Die Einzelanschlussleitung wurde kleiner dimensioniert als der "
                        L"Anschluss des Regenwasserablaufs Nr.7.\nDies ist nach DIN "
                        L"1986-100:2016 Abschnitt 14.2.7.1 nicht zulässig.\nBitte prüfen Sie "
                        L"die eingestellten Dimensionsgrenzen dieser Teilstrecke."),
              0u);
    EXPECT_EQ(W(reports.reports[1]->text)
                  .find(L"Die Sammelanschlussleitung wurde kleiner dimensioniert als der "
                        L"Anschluss des Regenwasserablaufs Nr.7."),
              0u);
    EXPECT_EQ(reports.reports[0]->kind, 0);
    EXPECT_EQ(reports.reports[0]->level, 10);
  }
  // A rain stack offset DN 100 at h/d 0.5 carrying 30 l/s, far more than such a pipe carries: the
  // collecting-pipe check shows itself by its capacity finding.
  for (const double degrees : {5.0, 15.0}) {
    CurrentReportsScope reports;
    SizingNet net;
    const double slope = std::tan(degrees * M_PI / 180.0);
    vxNetTeilstrecke* offset = Sized(net, kAwFallleitungsverziehung, AW_MED_REGEN, 100, 0.0, 0.5, 0.0, 30.0);
    offset->getSettings().slope = static_cast<float>(slope);
    CheckRegenwasserFallleitung(offset);
    EXPECT_EQ(reports.count(L"Fehlerhafte Sammelleitungskonstruktion"), degrees < 10.0 ? 1 : 0) << degrees;
    if (degrees < 10.0) {
      EXPECT_EQ(W(Titled(reports, L"Sammelleitungskonstruktion")->text).find(L"Fallleitungsverziehung Nr.1:\n"), 0u);
    }
  }
  settings.config.verfahren = kAwSp30;
  CurrentReportsScope reports;
  SizingNet net;
  struct Case {
    int di;
    float rain;
    int warnings;
  };
  for (const Case& c : {Case{90, 25.0f, 1}, Case{90, 20.0f, 0}, Case{85, 10.5f, 1}, Case{200, 80.0f, 0},
                        Case{250, 120.0f, 0}, Case{300, 5.0f, 0}}) {
    vxNetTeilstrecke* stack = Sized(net, kAwFallleitung, AW_MED_REGEN, c.di, 0.0, 0.0, 0.0, c.rain);
    stack->getTsDaten().qr = c.rain;
    net.path({stack});
    const INT_PTR before = reports.reports.GetSize();
    CheckRegenwasserFallleitung(stack);
    int warnings = 0;
    for (INT_PTR i = before; i < reports.reports.GetSize(); ++i)
      warnings += reports.reports[i]->title.Find(L"Maximaldurchflusses") >= 0 ? 1 : 0;
    EXPECT_EQ(warnings, c.warnings) << c.di << " " << c.rain;
  }
  const vxReportUtilReport* r = Titled(reports, L"Maximaldurchflusses");
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->kind, 1);
  EXPECT_EQ(r->level, 10);
  EXPECT_EQ(Body(r), std::wstring(L"In der Teilstrecke wird der maximale Normdurchfluss von 20.0 l/s überschritten\n"
                                  L"Abhilfe: Erhöhen Sie die Nennweite der Teilstrecke."));
  EXPECT_EQ(reports.count(L"Hinweis"), 1);
  EXPECT_EQ(reports.reports.GetSize(), 3);
}

// Section settings: building type 13 is refused under EN 12056 (the configured type: change the
// configuration) but allowed under DIN 1986-100; a section's own type 250 under DIN names that type
// and asks to change the section. A mixed-water single connection pipe is a wrong pipe type.
TEST(DrainGravityChecks, SectionSettings) {
  AwConfigScope settings;
  {
    CurrentReportsScope reports;
    SizingNet net;
    vxNetTeilstrecke* s = net.sized(kAwSammelleitung, AW_MED_SCHMUTZ, 100);
    net.path({s})->setNumber(4);
    settings.config.gebaeude = 13;
    settings.config.verfahren = kAwDin1986;
    EXPECT_NE(CheckGebaeudeeinstellung(s), 0);
    settings.config.verfahren = kAwEn12056;
    EXPECT_EQ(CheckGebaeudeeinstellung(s), 0);
    ASSERT_EQ(reports.reports.GetSize(), 1);
    const vxReportUtilReport* r = reports.reports[0];
    EXPECT_EQ(r->kind, 0);
    EXPECT_EQ(r->level, 3);
    EXPECT_EQ(r->section, nullptr);
    EXPECT_EQ(Body(r), L"Teilstrecke Nr.1 (Fließweg Nr.4)\nDie Gebäudeeinstellung \"" +
                           std::wstring(GetGebaeudetypName(13, false).GetString()) +
                           L"\" ist in diesem Verfahren nicht zulässig.\nAbhilfe: Ändern Sie die Gebäudeeinstellung in "
                           L"der Konfiguration.");
    settings.config.verfahren = kAwDin1986;
    settings.config.gebaeude = 1;
    s->getSettings().buildingType = 250;
    EXPECT_EQ(CheckGebaeudeeinstellung(s), 0);
    ASSERT_EQ(reports.reports.GetSize(), 2);
    EXPECT_NE(W(reports.reports[1]->text)
                  .find(L"Die benutzerdefinierte Gebäudeeinstellung \"" +
                        std::wstring(GetGebaeudetypName(250, false).GetString()) +
                        L"\" dieser Teilstrecke ist in diesem Verfahren nicht zulässsig.\nAbhilfe: Ändern Sie die "
                        L"Gebäudeeinstellung dieser Teilstrecke."),
              std::wstring::npos);
  }
  CurrentReportsScope reports;
  SizingNet net;
  vxNetTeilstrecke* mixed = net.sized(kAwEinzelanschluss, AW_MED_MISCH, 70);
  mixed->setNumber(5);
  net.path({mixed});
  EXPECT_TRUE(CheckSection(mixed));
  const vxReportUtilReport* r = Titled(reports, L"Fehlerhafte Leitungstypzuweisung");
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->kind, 0);
  EXPECT_EQ(r->level, 1);
  EXPECT_EQ(Body(r),
            std::wstring(L"Einzelanschlussleitung Nr.5 wurde als Mischwasserleitung eingestellt!\nAbhilfe 1: "
                         L"Bitte erfassen Sie das Netz neu.\nAbhilfe 2: Sollte der Fehler immer noch auftreten, "
                         L"prüfen Sie die Medienwahl\nbzw. den Medienzufluss in diese Teilstrecke (z.B. durch "
                         L"einen Teilnetzstart).\nAbhilfe 3: Stellen Sie manuell einen anderen Leitungstyp "
                         L"ein."));
}

namespace gravitychecks_test {

class CheckedPump : public AwBauteilFrame, public AwPumpDesign {
 public:
  CheckedPump() : AwBauteilFrame(CString(), AW_PUMPE) {}
  int getLueftungsNennweite() const override { return 0; }
  void checkPumpe() override { ++checks; }
  int checks = 0;
};

}  // namespace gravitychecks_test

// Pressure lines after EN 12056-4 (0.7 to 2.3 m/s): DN 80 (5026.5 mm²) at exactly 0.70 m/s passes;
// at 0.69 m/s the warning names the 3.52 l/s that would reach 0.7 m/s; at 2.4 m/s the 11.56 l/s
// that keep 2.3 m/s. Under SP 30.13330 no velocity report, but the pump's own check runs there as
// under every standard.
TEST(DrainGravityChecks, PressureLines) {
  AwConfigScope settings;
  struct Case {
    int standard;
    float v;
    const wchar_t* title;
    const wchar_t* text;
  };
  for (const Case& c : {
           Case{0, 0.70f, nullptr, nullptr},
           Case{1, 0.69f, L"Unterschreitung der Mindestfließgeschwindigkeit",
                L"Die Mindestfließgeschwindigkeit von 0.70m/s wurde mit 0.69m/s unterschritten. (EN 12056-4:2000, "
                L"Seite 6/7, Abschn. 6.1)\nAbhilfe 1: Erhöhen Sie den Durchfluss durch die Pumpe auf mindestens "
                L"3.52l/s.\nAbhilfe 2: Erlauben Sie eine geringere Nennweite der Teilstrecke oder eine geringere "
                L"Anschlussnennweite an der Pumpe bzw. Hebeanlage.\n"},
           Case{2, 2.4f, L"Überschreitung der maximal zulässigen Fließgeschwindigkeit",
                L"Die maximal zulässige Fließgeschwindigkeit von 2.30m/s wird mit 2.40m/s überschritten. (EN "
                L"12056-4:2000, Seite 6/7, Abschn. 6.1)\nAbhilfe 1: Verringern Sie den Durchfluss durch die Pumpe auf "
                L"maximal 11.56l/s.\nAbhilfe 2: Erlauben Sie eine größere maximale Nennweite der Teilstrecke oder "
                L"Anschlussnennweite an der Pumpe bzw. Hebeanlage.\n"},
           Case{3, 0.2f, nullptr, nullptr},
       }) {
    CurrentReportsScope reports;
    settings.config.verfahren = c.standard;
    SizingNet net;
    vxNetTeilstrecke* line = Sized(net, kAwSammelleitung, AW_MED_SCHMUTZ | AW_MED_DRUCKLEITUNG, 80, 0.0, 0.0, c.v, 0.0);
    CheckedPump pump;
    line->addBauteil(&pump);
    net.path({line});
    EXPECT_TRUE(CheckSection(line));
    EXPECT_EQ(pump.checks, 1);
    ASSERT_EQ(reports.reports.GetSize(), c.title ? 1 : 0) << c.v;
    if (!c.title) continue;
    EXPECT_GE(reports.reports[0]->title.Find(c.title), 0);
    EXPECT_EQ(reports.reports[0]->kind, 1);
    EXPECT_EQ(reports.reports[0]->level, 10);
    EXPECT_EQ(Body(reports.reports[0]), std::wstring(c.text));
  }
}

// The check pass: a section shared by two flow paths is checked once; a siphonic section is left
// out; a section of pipe type 6 stays unchecked, with no report, and is offered again.
TEST(DrainGravityChecks, ThePass) {
  AwConfigScope settings;
  CurrentReportsScope reports;
  SizingNet net;
  // Both single connection pipes are set to mixed water, so that each check files one report.
  vxNetTeilstrecke* shared = net.sized(kAwEinzelanschluss, AW_MED_MISCH, 70);
  vxNetTeilstrecke* own = net.sized(kAwEinzelanschluss, AW_MED_MISCH, 70);
  vxNetTeilstrecke* siphonic = net.sized(kAwEinzelanschluss, AW_MED_MISCH | AW_MED_DRUCKENTWAESSERUNG, 70);
  vxNetTeilstrecke* odd = net.sized(6, AW_MED_SCHMUTZ, 70);
  net.path({shared, own});
  net.path({shared, siphonic, odd});
  CheckSections(net.installation);
  EXPECT_EQ(reports.count(L"Fehlerhafte Leitungstypzuweisung"), 2);
  EXPECT_EQ(reports.reports.GetSize(), 2);
  EXPECT_EQ(shared->getMark(), 1);
  EXPECT_EQ(own->getMark(), 1);
  EXPECT_EQ(siphonic->getMark(), 0);
  EXPECT_EQ(odd->getMark(), 0);
  EXPECT_FALSE(CheckSection(odd));
  // Bad input: an installation without flow paths, and none at all.
  SizingNet empty;
  CheckSections(empty.installation);
  CheckSections(nullptr);
  EXPECT_EQ(reports.reports.GetSize(), 2);
}

// Under SP 30.13330 the sizing checks the least velocity of every section that runs with a slope:
// a collecting pipe fixed at DN 150 carrying 0.3 l/s at 0.5 % runs far below 0.7 m/s and is
// reported; under DIN 1986-100 the sizing files no such finding; a stack is never asked.
TEST(DrainGravityChecks, LeastVelocityWhileSizing) {
  AwConfigScope settings;
  for (const int standard : {kAwSp30, kAwDin1986}) {
    for (const int type : {kAwSammelleitung, kAwFallleitung}) {
      CurrentReportsScope reports;
      settings.config.verfahren = standard;
      SizingNet net;
      vxNetTeilstrecke* s = net.section(type, AW_MED_SCHMUTZ, 0.3, 5.0);
      s->setFixedNennweite(150, false);
      s->getSettings().slope = 0.005f;
      net.path({s});
      EXPECT_TRUE(DimensionGravitySection(s));
      EXPECT_EQ(reports.count(L"Unterschreitung der Fließgeschwindigkeit"),
                standard == kAwSp30 && type == kAwSammelleitung ? 1 : 0)
          << standard << " " << type;
    }
  }
}

// Bad input: no crash, the Parts' reports or none, and no size changed. A section filled to h/d 1,
// one without flow, a slope of 0 under SP 30.13330; stacks of zero height; an installation without
// flow paths or vent lines, and none at all; a building type outside every list (one report under
// each standard); a vent with nothing to take its size from gets the least size (40, here 50).
TEST(DrainGravityChecks, BadInput) {
  AwConfigScope settings;
  CurrentReportsScope reports;
  SizingNet net;
  vxNetTeilstrecke* full = Sized(net, kAwSammelleitung, AW_MED_SCHMUTZ, 100, 0.01, 1.0, 1.0, 100.0);
  vxNetTeilstrecke* dry = Sized(net, kAwSammelleitung, AW_MED_SCHMUTZ, 100, 0.0, 0.0, 0.0, 0.0);
  vxNetTeilstrecke* flat = Sized(net, kAwSammelleitung, AW_MED_SCHMUTZ, 100, 0.0, 0.0, 0.5, 1.0);
  vxNetTeilstrecke* zero = net.sized(kAwFallleitung, AW_MED_SCHMUTZ, 100, 1.0, 0.0, 0.0);
  net.path({full, dry, flat, zero});
  for (const int standard : {0, 1, 2, 3}) {
    settings.config.verfahren = standard;
    CheckSections(net.installation);
    EXPECT_EQ(CheckFallleitungen(net.installation), 0);
    CheckSp30Anlage(net.installation);
    CheckMinGeschwindigkeit(flat);
    CheckLueftung(net.installation);
    EXPECT_TRUE(DimensionVentSections(net.installation));
  }
  for (const vxNetTeilstrecke* s : {full, dry, flat, zero}) EXPECT_EQ(s->getNennweite(), 100);
  // The flat section carries 1 l/s at 0.5 m/s but has no filling at slope 0: no velocity finding
  // (K / √(h/d) is not taken at h/d 0); the full one needs 0.7 m/s and runs at 1.0.
  EXPECT_EQ(reports.count(L"Unterschreitung der Fließgeschwindigkeit"), 0);
  // Every text is whole: no format left unfilled, no number that is not one.
  for (INT_PTR i = 0; i < reports.reports.GetSize(); ++i) {
    EXPECT_EQ(reports.reports[i]->text.Find(L"!%"), -1) << i;
    EXPECT_EQ(reports.reports[i]->text.Find(L"nan"), -1) << i;
    EXPECT_EQ(reports.reports[i]->text.Find(L"inf"), -1) << i;
  }
  SizingNet empty;
  CheckSections(empty.installation);
  CheckFallleitungen(empty.installation);
  CheckSp30Anlage(empty.installation);
  CheckSections(nullptr);
  CheckFallleitungen(nullptr);
  CheckSp30Anlage(nullptr);
  CheckLueftung(nullptr);
  EXPECT_TRUE(DimensionVentSections(empty.installation));

  CurrentReportsScope types;
  settings.config.gebaeude = 999;
  for (const int standard : {0, 1, 2, 3}) {
    settings.config.verfahren = standard;
    EXPECT_EQ(CheckGebaeudeeinstellung(zero), 0);
  }
  EXPECT_EQ(types.count(L"Unzulässige Gebäudeeinstellung"), 4);

  vxNetTeilstrecke* lone = empty.vent(kAwSammelleitung, 1);
  DimensionEinzelHauptlueftung(lone);
  EXPECT_EQ(lone->getNennweite(), 50);
}

// Stacks checked as constructions (offsets, offsets recognised automatically, several offsets,
// main vents, stack heights) and the SP 30.13330 checks (least velocity, cleaning distances,
// slope changes, least filling, vents, mixing) on small hand-built section networks, against
// values worked by hand and the texts the checks must file.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "DrainHostFixture.h"
#include "SizingNetwork.h"
#include "drainnet/GravityChecks.h"
#include "drainnet/GravityDesign.h"
#include "drainnet/GravityHydraulics.h"
#include "drainnet/TypeCodes.h"

namespace stackchecks_test {

// The text as filed, without the list's line break and location line.
std::wstring Filed(const vxReportUtilReport* r) {
  CString text = r->text;
  text.Replace(L"\r", L"");
  const int at = text.ReverseFind(L'\n');
  return (at >= 0 ? text.Left(at) : text).GetString();
}

const vxReportUtilReport* Named(const CurrentReportsScope& reports, const CString& title) {
  for (INT_PTR i = 0; i < reports.reports.GetSize(); ++i)
    if (reports.reports[i]->title.Find(title) >= 0) return reports.reports[i];
  return nullptr;
}

// A stack section of the height whose pipe type is set by hand (so that no offset note comes).
vxNetTeilstrecke* Stack(SizingNet& net, int medium, double height) {
  vxNetTeilstrecke* s = net.sized(kAwFallleitung, medium, 100, 1.0, height, height);
  s->setFixedLeitungstyp(kAwFallleitung);
  return s;
}

}  // namespace stackchecks_test

using namespace stackchecks_test;

// Stack heights: under DIN three storeys of 3 m pass and four (12 m) go to list B; 24 m of foul
// water is list F; 25 m of rain water list R. Under ÖNORM 25 m of foul water is list B (limit
// 33 m) and 25 m of rain water nothing. Under EN 12056 and SP 30.13330 nothing. An offset
// interrupts the run: 6 m, offset, 6 m pass.
TEST(DrainStackChecks, StackHeights) {
  AwConfigScope settings;
  struct Case {
    const char* what;
    int standard, medium;
    std::vector<double> storeys;  // 0: an offset
    int kind, level;
    const wchar_t* text;
  };
  for (const Case& c : {
           Case{"DIN 3 x 3", 0, AW_MED_SCHMUTZ, {3, 3, 3}, 0, 0, nullptr},
           Case{"DIN 4 x 3",
                0,
                AW_MED_SCHMUTZ,
                {3, 3, 3, 3},
                2,
                1,
                L"Es wurden Fallleitungshöhen über 10m (unter 22m) gefunden.\nBeachten Sie Maßnahmen für den Übergang "
                L"in eine liegende Leitung.\n(DIN 1986-100:2016, Abschnitt 6.2.2.3)\nSiehe Fließweg Nr. 1\n"},
           Case{"DIN 24 m",
                0,
                AW_MED_SCHMUTZ,
                {8, 8, 8},
                1,
                1,
                L"Es wurden Fallleitungshöhen über 22m gefunden.\nBeachten Sie Maßnahmen für den Übergang in eine "
                L"liegende Leitung.\n(DIN 1986-100:2016, Abschnitt 6.2.2.4)\nSiehe Fließweg Nr. 1\n"},
           Case{"DIN rain 25 m",
                0,
                AW_MED_REGEN,
                {5, 5, 5, 5, 5},
                1,
                2,
                // (the report list drops the space after a line break)
                L"Regenwasser - Fallleitungshöhe(n) > 22m gefunden.\n- Beachten Sie Maßnahmen für Gebäude über 22m. "
                L"(DIN 1986-100:2016, Abschnitt 6.3.1)\nSiehe Fließweg Nr. 1\n"},
           Case{"ÖNORM 25 m",
                2,
                AW_MED_SCHMUTZ,
                {5, 5, 5, 5, 5},
                2,
                1,
                L"Es wurden Fallleitungshöhen über 10m (unter 33m) gefunden.\nBeachten Sie Maßnahmen für den Übergang "
                L"in eine liegende Leitung.\n(ÖNORM B 2501:2015, Abschnitt 5.7.2)\nSiehe Fließweg Nr. 1\n"},
           Case{"ÖNORM rain 25 m", 2, AW_MED_REGEN, {5, 5, 5, 5, 5}, 0, 0, nullptr},
           Case{"EN 4 x 3", 1, AW_MED_SCHMUTZ, {3, 3, 3, 3}, 0, 0, nullptr},
           Case{"SP 24 m", 3, AW_MED_SCHMUTZ, {8, 8, 8}, 0, 0, nullptr},
           Case{"DIN 6, offset, 6", 0, AW_MED_SCHMUTZ, {6, 0, 6}, 0, 0, nullptr},
       }) {
    CurrentReportsScope reports;
    settings.config.verfahren = c.standard;
    SizingNet net;
    std::vector<vxNetTeilstrecke*> run;
    for (const double h : c.storeys) {
      if (h > 0) {
        run.push_back(Stack(net, c.medium, h));
      } else {
        run.push_back(net.sized(kAwFallleitungsverziehung, c.medium, 100, 1.0, 2.0));
      }
    }
    net.path(run)->setNumber(1);
    EXPECT_EQ(CheckFallleitungen(net.installation), 0);
    if (!c.text) {
      EXPECT_EQ(reports.reports.GetSize(), 0) << c.what;
      continue;
    }
    ASSERT_EQ(reports.reports.GetSize(), 1) << c.what;
    const vxReportUtilReport* r = reports.reports[0];
    EXPECT_GE(r->title.Find(L"Überschreitung zulässiger Fallleitungshöhen"), 0);
    EXPECT_EQ(r->kind, c.kind) << c.what;
    EXPECT_EQ(r->level, c.level) << c.what;
    EXPECT_EQ(r->flowPath, net.installation->getFliesswege()[0]) << c.what;
    EXPECT_EQ(Filed(r), std::wstring(c.text)) << c.what;
  }
  // Two flow paths in list B: both are named.
  CurrentReportsScope reports;
  settings.config.verfahren = 0;
  SizingNet net;
  for (int p = 1; p <= 2; ++p) net.path({Stack(net, AW_MED_SCHMUTZ, 6), Stack(net, AW_MED_SCHMUTZ, 6)})->setNumber(p);
  CheckFallleitungen(net.installation);
  ASSERT_EQ(reports.reports.GetSize(), 1);
  EXPECT_NE(Filed(reports.reports[0]).find(L"\nFolgende Fließwege sind betroffen: Nr. 1, 2.\n"), std::wstring::npos);
}

// Stack offsets: an offset 0.8 m long in a stack of 8 m gets only the 1 m distance report. In a
// stack higher than 10 m (10.5 m), a stack 1.5 m high above the offset and a connection run of 0.5 m between
// them are reported, and the offset recognised automatically is a note (the plural text with a
// connection run). Under ÖNORM the references change.
TEST(DrainStackChecks, StackOffsets) {
  AwConfigScope settings;
  {
    CurrentReportsScope reports;
    SizingNet net;
    vxNetTeilstrecke* offset = net.sized(kAwFallleitungsverziehung, AW_MED_SCHMUTZ, 100, 1.0, 0.8);
    net.path({Stack(net, AW_MED_SCHMUTZ, 4), offset, Stack(net, AW_MED_SCHMUTZ, 4)});
    CheckFallleitungen(net.installation);
    ASSERT_EQ(reports.reports.GetSize(), 1);
    const vxReportUtilReport* r = reports.reports[0];
    EXPECT_GE(r->title.Find(L"Fehlerhafte Bauteilanordnung"), 0);
    EXPECT_EQ(r->section, offset);
    EXPECT_EQ(r->kind, 1);
    EXPECT_EQ(r->level, 5);
    EXPECT_EQ(Filed(r), std::wstring(L"Zwischen Anschluss bzw. -strecke und ablaufseitigem Bogen an eine Fall-/Sammel- "
                                     L"oder Grundleitung ist ein Mindestabstand von 1.0m einzuhalten.\n(DIN "
                                     L"1986-100:2016, Bild 10)\n"));
  }
  for (const int standard : {0, 2}) {
    CurrentReportsScope reports;
    settings.config.verfahren = standard;
    SizingNet net;
    // 10 m of stack below and an offset falling 0.5 m: 10.5 m, higher than 10 m; the stack run
    // itself stays at 10 m (no height report).
    vxNetTeilstrecke* below = Stack(net, AW_MED_SCHMUTZ, 10.0);
    vxNetTeilstrecke* offset = net.sized(kAwFallleitungsverziehung, AW_MED_SCHMUTZ, 100, 1.0, 2.0, 0.5);
    vxNetTeilstrecke* run = net.sized(kAwSammelanschluss, AW_MED_SCHMUTZ, 100, 1.0, 0.5);
    vxNetTeilstrecke* above = net.sized(kAwFallleitung, AW_MED_SCHMUTZ, 100, 1.0, 1.5, 1.5);
    net.path({below, offset, run, above});
    CheckFallleitungen(net.installation);
    EXPECT_EQ(reports.reports.GetSize(), 3) << standard;
    const vxReportUtilReport* note = Named(reports, L"Zu prüfen");
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->kind, 2);
    EXPECT_EQ(note->level, 25);
    EXPECT_EQ(note->section, offset);
    EXPECT_EQ(Filed(note), std::wstring(L"Die Teilstrecken wurden als Fallleitungsverziehung erkannt.\nPrüfen Sie, ob "
                                        L"dies beabsichtigt war und ändern Sie ggf. den Leitungstyp dieser "
                                        L"Teilstrecken direkt in der Teilstreckentabelle."));
    const std::wstring ref =
        standard == 0 ? L"(DIN 1986-100:2016, Bild 10)\n" : L"(ÖNORM B 2501:2015, Abschnitt 5.7.2, Bild 11)\n";
    const vxReportUtilReport* height = Named(reports, L"Fehlerhafte Konstruktion Fallleitungsverziehung");
    ASSERT_NE(height, nullptr);
    EXPECT_EQ(height->section, above);
    EXPECT_EQ(height->level, 6);
    EXPECT_EQ(Filed(height),
              L"Zwischen dem zulaufseitigen Bogen einer Fallleitungsverziehung und dem "
              L"darüberliegenden Abzweig ist eine Mindesthöhe von 2m einzuhalten.\n" +
                  ref);
    const vxReportUtilReport* connection = Named(reports, L"Fehlerhafte Konstruktion Anschlussstrecke");
    ASSERT_NE(connection, nullptr);
    EXPECT_EQ(connection->section, run);
    EXPECT_EQ(connection->level, 7);
    EXPECT_EQ(Filed(connection),
              L"Zwischen dem zulaufseitigen Bogen und dem kommenden Anschluss bzw. der "
              L"Anschlussstrecke ist ein Mindestabstand von 1m einzuhalten.\n" +
                  ref);
  }
}

// Venting of stacks: a stack offset twice whose second offset is vented by a relief vent (kind 5)
// lacks a secondary vent; with a direct secondary vent (kind 3) it does not. A vented stack whose
// vent line has no main vent is reported once with its construction hint, however many flow paths
// pass it; with a main vent nothing.
TEST(DrainStackChecks, StackVenting) {
  AwConfigScope settings;
  for (const int kind : {5, 3}) {
    CurrentReportsScope reports;
    SizingNet net;
    vxNetTeilstrecke* vent = net.vent(kAwSammelleitung, kind, 70);
    vxNetTeilstrecke* second = net.sized(kAwFallleitungsverziehung, AW_MED_SCHMUTZ, 100, 1.0, 2.0);
    second->setFixedLeitungstyp(kAwFallleitungsverziehung);
    second->setLueftungsLink(vent);
    vxNetTeilstrecke* first = net.sized(kAwFallleitungsverziehung, AW_MED_SCHMUTZ, 100, 1.0, 2.0);
    net.path(
        {Stack(net, AW_MED_SCHMUTZ, 3), first, Stack(net, AW_MED_SCHMUTZ, 3), second, Stack(net, AW_MED_SCHMUTZ, 3)});
    CheckFallleitungen(net.installation);
    const vxReportUtilReport* r = Named(reports, L"Fehlende Nebenlüftung");
    EXPECT_EQ(reports.reports.GetSize(), kind == 5 ? 1 : 0);
    if (kind != 5) continue;
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->kind, 1);
    EXPECT_EQ(r->level, 8);
    EXPECT_EQ(r->section, nullptr);
    EXPECT_EQ(r->flowPath, net.installation->getFliesswege()[0]);
    EXPECT_EQ(Filed(r), std::wstring(L"Mehrfach verzogene Fallleitungen sind mit einer direkten oder indirekten "
                                     L"Nebenlüftung auszuführen.\n(DIN 1986-100:2016, Abschn. 6.2.2.5)\n"));
  }
  for (const int kind : {3, 1}) {
    CurrentReportsScope reports;
    SizingNet net;
    vxNetTeilstrecke* vent = net.vent(kAwSammelleitung, kind, 100);
    net.ventPath({vent});
    vxNetTeilstrecke* stack = Stack(net, AW_MED_SCHMUTZ, 3);
    stack->setLueftungsLink(vent);
    vxNetTeilstrecke* lower = Stack(net, AW_MED_SCHMUTZ, 3);
    net.path({lower, stack, net.sized(kAwEinzelanschluss, AW_MED_SCHMUTZ, 50)});
    net.path({lower, stack, net.sized(kAwEinzelanschluss, AW_MED_SCHMUTZ, 50)});
    CheckFallleitungen(net.installation);
    EXPECT_EQ(reports.count(L"Fehlende Hauptlüftung"), kind == 1 ? 0 : 1);
    EXPECT_EQ(reports.count(L"Fehlerhafte Konstruktion Fallleitungsverziehung"), kind == 1 ? 0 : 1);
    if (kind == 1) continue;
    EXPECT_EQ(Named(reports, L"Fehlende Hauptlüftung")->section, stack);
    EXPECT_EQ(Named(reports, L"Fehlerhafte Konstruktion Fallleitungsverziehung")->section, stack);
  }
}

// ---- SP 30.13330

TEST(DrainSp30Checks, Helpers) {
  EXPECT_DOUBLE_EQ(IntPower(0.05, 2), 0.0025);
  EXPECT_DOUBLE_EQ(IntPower(2.0, -2), 0.25);
  EXPECT_DOUBLE_EQ(IntPower(-2.0, 3), -8.0);
  EXPECT_DOUBLE_EQ(IntPower(1.5, 0), 1.0);
  EXPECT_DOUBLE_EQ(IntPower(3.0, 5), 243.0);
  EXPECT_DOUBLE_EQ(IntPower(10.0, -3), 0.001);
  for (const wchar_t* plastic : {L"RefMaterial_PE_LD", L"RefMaterial_PE_HD", L"RefMaterial_PVC", L"RefMaterial_PP"})
    EXPECT_EQ(GetSp30KFactor(plastic), 0.5);
  EXPECT_EQ(GetSp30KFactor(L"RefMaterial_GUSS"), 0.6);
  EXPECT_EQ(GetSp30KFactor(L""), 0.6);
  struct Case {
    float d;
    bool rain;
    double limit;
  };
  for (const Case& c : {Case{96.0f, false, 12.0}, Case{96.0f, true, 15.0}, Case{100.0f, false, 15.0},
                        Case{199.0f, true, 20.0}, Case{200.0f, false, 20.0}, Case{250.0f, true, 25.0}})
    EXPECT_EQ(GetReinigungsabstand(c.d, c.rain), c.limit) << c.d << " " << c.rain;
}

// The least velocity K / √(h/d), at least 0.7: PVC (K 0.5) at h/d 0.25 needs 1.00 m/s; cast iron
// (K 0.6) at 0.5 needs 0.85; PVC at 0.9 0.70, where 0.704 m/s passes and 0.694 is reported. A
// section without flow gets no finding.
TEST(DrainSp30Checks, LeastVelocity) {
  AwConfigScope settings;
  settings.config.verfahren = kAwSp30;
  struct Case {
    const wchar_t* material;
    double fill, v;
    const wchar_t* text;
  };
  for (const Case& c : {
           Case{L"RefMaterial_PVC", 0.25, 0.95,
                L"Die Minimal-Geschwindigkeit wird in der Teilstrecke Nr. 1 unterschritten (aktuell: 0.95 m/s bei h/d "
                L"= 0.25).\nUm die hydraulische Bedingung nach SP 30.13330.2016 8.4 (23) zu erfüllen, wird eine "
                L"Mindestgeschwindigkeit von 1.00 m/s benötigt.\nEine weitere Erhöhung des Gefälles war nicht "
                L"möglich, da ansonsten der minimale Füllgrad von 0.3 unterschritten wird."},
           Case{L"RefMaterial_PVC", 0.25, 1.0, nullptr},
           Case{L"RefMaterial_GUSS", 0.5, 0.84,
                L"Die Minimal-Geschwindigkeit wird in der Teilstrecke Nr. 1 unterschritten (aktuell: 0.84 m/s bei h/d "
                L"= 0.50).\nUm die hydraulische Bedingung nach SP 30.13330.2016 8.4 (23) zu erfüllen, wird eine "
                L"Mindestgeschwindigkeit von 0.85 m/s benötigt."},
           Case{L"RefMaterial_GUSS", 0.5, 0.85, nullptr},
           Case{L"RefMaterial_PVC", 0.9, 0.704, nullptr},
           Case{L"RefMaterial_PVC", 0.9, 0.694,
                L"Die Minimal-Geschwindigkeit wird in der Teilstrecke Nr. 1 unterschritten (aktuell: 0.69 m/s bei h/d "
                L"= 0.90).\nFür den Selbstreinigungseffekt wird eine Mindestgeschwindigkeit von 0.70 m/s benötigt."},
           Case{L"RefMaterial_PVC", 0.0, 0.0, nullptr},
       }) {
    CurrentReportsScope reports;
    SizingNet net;
    net.table.m_sRefTab1 = c.material;
    // The flow that fills DN 100 at 1 % to the given h/d.
    const double q = c.fill > 0 ? GetTeilfuellungsDurchfluss(0.1, c.fill, 0.01) * 1000.0 : 0.0;
    vxNetTeilstrecke* s = net.sized(kAwSammelleitung, AW_MED_SCHMUTZ, 100, q);
    s->getTsDaten().slope = 0.01f;
    s->getTsDaten().velocity = static_cast<float>(c.v);
    CheckMinGeschwindigkeit(s);
    ASSERT_EQ(reports.reports.GetSize(), c.text ? 1 : 0) << c.fill << " " << c.v;
    if (!c.text) continue;
    const vxReportUtilReport* r = reports.reports[0];
    EXPECT_GE(r->title.Find(L"Unterschreitung der Fließgeschwindigkeit"), 0);
    EXPECT_EQ(r->kind, 1);
    EXPECT_EQ(r->level, 20);
    EXPECT_EQ(Filed(r), std::wstring(c.text));
  }
}

// Cleaning openings of collecting pipes DN 100 (di 96 mm): waste water 12 m, rain water 15 m. Two
// pipes of 6.02 m (12.04, 12.0 rounded) pass, of 6.03 m (12.06) are reported in waste water, not in
// rain water; a cleaning opening between them resets the distance after it has been compared.
TEST(DrainSp30Checks, CleaningDistances) {
  AwConfigScope settings;
  struct Case {
    double length;
    int medium;
    bool opening;
    int reports;
  };
  for (const Case& c :
       {Case{6.02, AW_MED_SCHMUTZ, false, 0}, Case{6.03, AW_MED_SCHMUTZ, false, 1}, Case{6.03, AW_MED_REGEN, false, 0},
        Case{6.03, AW_MED_SCHMUTZ, true, 0}, Case{7.55, AW_MED_MISCH, false, 1}}) {
    CurrentReportsScope reports;
    SizingNet net;
    vxNetTeilstrecke* lower = net.sized(kAwSammelleitung, c.medium, 96, 1.0, c.length);
    vxNetTeilstrecke* upper = net.sized(kAwSammelleitung, c.medium, 96, 1.0, c.length);
    AwBauteilFrame opening(CString(), AW_APPARAT);
    opening.setSubType(AW_APP_REINIGUNG);
    if (c.opening) lower->addBauteil(&opening);  // at the lower pipe's upstream end
    net.path({lower, upper});
    CheckReinigungsabstand(net.installation);
    ASSERT_EQ(reports.reports.GetSize(), c.reports) << c.length << " " << c.medium;
    if (!c.reports) continue;
    EXPECT_EQ(reports.reports[0]->section, lower);
    EXPECT_EQ(reports.reports[0]->kind, 1);
    EXPECT_EQ(reports.reports[0]->level, 22);
    EXPECT_EQ(Filed(reports.reports[0]),
              std::wstring(c.medium == AW_MED_SCHMUTZ ? L"Der maximal zulässige Abstand zwischen den "
                                                        L"Reinigungsöffnungen von 12.0 m wird überschritten."
                                                      : L"Der maximal zulässige Abstand zwischen den "
                                                        L"Reinigungsöffnungen von 15.0 m wird überschritten."));
  }
}

// Slope changes between neighbouring collecting pipes: 0.020 and 0.031 are reported on the upper
// pipe, naming the lower one first; 0.020 and 0.029 are not; a collecting pipe above a stack is not
// compared. The least filling 0.3: a collecting pipe without flow is reported, a stack never, a pipe
// at h/d 0.5 not.
TEST(DrainSp30Checks, SlopeChangesAndFilling) {
  AwConfigScope settings;
  for (const double upperSlope : {0.031, 0.029}) {
    CurrentReportsScope reports;
    SizingNet net;
    vxNetTeilstrecke* lower = net.sized(kAwSammelleitung, AW_MED_SCHMUTZ, 100);
    vxNetTeilstrecke* upper = net.sized(kAwGrundleitung, AW_MED_SCHMUTZ, 100);
    lower->getTsDaten().slope = 0.020f;
    upper->getTsDaten().slope = static_cast<float>(upperSlope);
    net.path({lower, upper});
    CheckGefaelleAenderung(net.installation);
    ASSERT_EQ(reports.reports.GetSize(), upperSlope > 0.03 ? 1 : 0);
    if (upperSlope < 0.03) continue;
    EXPECT_EQ(reports.reports[0]->section, upper);
    EXPECT_EQ(reports.reports[0]->level, 23);
    EXPECT_EQ(Filed(reports.reports[0]), std::wstring(L"Es gibt eine Gefälleänderung zwischen Teilstrecke 1 und 2"));
  }
  {
    CurrentReportsScope reports;
    SizingNet net;
    vxNetTeilstrecke* stack = net.sized(kAwFallleitung, AW_MED_SCHMUTZ, 100);
    vxNetTeilstrecke* upper = net.sized(kAwSammelleitung, AW_MED_SCHMUTZ, 100);
    upper->getTsDaten().slope = 0.05f;
    net.path({stack, upper});
    CheckGefaelleAenderung(net.installation);
    EXPECT_EQ(reports.reports.GetSize(), 0);
  }
  CurrentReportsScope reports;
  SizingNet net;
  vxNetTeilstrecke* empty = net.sized(kAwSammelleitung, AW_MED_SCHMUTZ, 100);
  vxNetTeilstrecke* stack = net.sized(kAwFallleitung, AW_MED_SCHMUTZ, 100);
  vxNetTeilstrecke* half =
      net.sized(kAwSammelleitung, AW_MED_SCHMUTZ, 100, GetTeilfuellungsDurchfluss(0.1, 0.5, 0.01) * 1000.0);
  half->getTsDaten().slope = 0.01f;
  net.path({empty, stack, half});
  CheckMinFuellgrad(net.installation);
  ASSERT_EQ(reports.reports.GetSize(), 1);
  EXPECT_EQ(reports.reports[0]->section, empty);
  EXPECT_EQ(reports.reports[0]->level, 19);
  EXPECT_EQ(Filed(reports.reports[0]),
            std::wstring(L"In dieser Teilstrecke unterschreitet der aktuelle Füllgrad 0.00 den zulässigen "
                         L"Minimalfüllgrad von 0.30"));
}

// Vents for the pipe volume: with no vent cross-section any pipe volume asks for more vents, with
// none of either nothing does, nor does an installation without vent lines; a DN 100 vent over a
// few metres of pipe suffices. Mixing rain and foul water at the end of the first flow path is an
// error of the installation.
TEST(DrainSp30Checks, VentsAndMixing) {
  AwConfigScope settings;
  struct Case {
    double pipeLength;
    int ventDn;
    bool ventLine;
    int reports;
  };
  for (const Case& c :
       {Case{10.0, 0, true, 1}, Case{0.0, 0, true, 0}, Case{10.0, 0, false, 0}, Case{10.0, 100, true, 0}}) {
    CurrentReportsScope reports;
    SizingNet net;
    net.path({net.sized(kAwSammelleitung, AW_MED_SCHMUTZ, 100, 1.0, c.pipeLength)});
    if (c.ventLine) net.ventPath({net.vent(kAwSammelleitung, 1, c.ventDn)});
    CheckEntlueftungen(net.installation);
    ASSERT_EQ(reports.reports.GetSize(), c.reports) << c.pipeLength << " " << c.ventDn;
    if (!c.reports) continue;
    EXPECT_GE(reports.reports[0]->title.Find(L"Fehlende Entlüftungen"), 0);
    EXPECT_EQ(reports.reports[0]->level, 20);
  }
  for (const int medium : {AW_MED_MISCH, AW_MED_SCHMUTZ}) {
    CurrentReportsScope reports;
    SizingNet net;
    vxNetTeilstrecke* ground = net.sized(kAwGrundleitung, medium, 150, 1.0);
    ground->getTsDaten().slope = 0.01f;
    net.path({ground});
    CheckSp30Anlage(net.installation);
    const vxReportUtilReport* r = Named(reports, L"Fehler");
    EXPECT_EQ(r != nullptr, medium == AW_MED_MISCH);
    if (!r) continue;
    EXPECT_EQ(r->kind, 0);
    EXPECT_EQ(r->level, 10);
    EXPECT_EQ(r->section, nullptr);
    EXPECT_EQ(Filed(r),
              std::wstring(L"Nach Sp 30.13330.2012 ist keine Vermischung von Regen- und Schmutzwasser erlaubt."));
  }
}

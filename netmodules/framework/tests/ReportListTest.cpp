// The report list without a network model: location lines and merging by the
// element a report names, host kinds 0 and 1, sorting and counts, locations,
// "errlog.txt" against a hand-made file, an unwritable file, "results.txt",
// the result dialog and the zoom box around a location.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>

#include <afx/textfile.h>
#include <afx/ui/driver.h>
#include <afxwin.h>
#include <corebase/DllModule.h>
#include <corebase/InstallRoot.h>
#include <corebase/Translation.h>
#include <netcommon/CadInterface.h>

#include "StubCadWrapper.h"
#include "netframework/NetModule.h"
#include "netframework/ResultFiles.h"
#include "netframework/vxReportUtil.h"

namespace {

// Stand for network elements; the list only compares and hands them on.
int g_elements[8];
vxNetAnlage* const kAnlageA = reinterpret_cast<vxNetAnlage*>(&g_elements[0]);
vxNetAnlage* const kAnlageB = reinterpret_cast<vxNetAnlage*>(&g_elements[1]);
vxNetFliessweg* const kFlowPath = reinterpret_cast<vxNetFliessweg*>(&g_elements[2]);
vxNetTeilstrecke* const kSection = reinterpret_cast<vxNetTeilstrecke*>(&g_elements[3]);
vxNetBauteil* const kComponent = reinterpret_cast<vxNetBauteil*>(&g_elements[4]);

class HostWrapper : public StubCadWrapper {
 public:
  int hostType = 0;
  double unit = 1.0;
  vxBaseVector3d view{0, 0, 1};
  int interactions = 0;
  int getHostType() override { return hostType; }
  double getDrawingUnit(bool) override { return unit; }
  vxBaseVector3d getViewDirection() override { return view; }
  void beginDrawingInteraction(CWnd*, int) override { ++interactions; }
  void endDrawingInteraction(CWnd*, int) override { --interactions; }
};

ReportElementInfo Component(int number, const wchar_t* name, int section, const void* element = nullptr) {
  ReportElementInfo info;
  info.kind = ReportElementInfo::kComponent;
  info.number = number;
  info.name = name;
  info.sectionNumber = section;
  info.element = element;
  return info;
}

ReportElementInfo Numbered(ReportElementInfo::Kind kind, int number, const void* element = nullptr) {
  ReportElementInfo info;
  info.kind = kind;
  info.number = number;
  info.element = element;
  return info;
}

ReportElementInfo Installation(const wchar_t* name) {
  ReportElementInfo info;
  info.kind = ReportElementInfo::kInstallation;
  info.name = name;
  return info;
}

class ReportListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    NetModuleIdentity id;
    id.moduleNumber = 2;
    id.title = L"Trinkwasser";
    SetNetModuleIdentity(id);
    GetNetModuleState().arxCache = -1;
    CadInterface::Set(&cad);
  }
  void TearDown() override {
    CadInterface::Set(nullptr);
    GetNetModuleState().arxCache = -1;
  }

  vxReportUtil::report* Add(const ReportElementInfo& info, int kind, int level, const wchar_t* title,
                            const wchar_t* text, vxNetAnlage* installation = nullptr, bool merge = false,
                            vxNetBauteil* component = nullptr, vxBasePoint3d point = kUnsetReportPoint) {
    return reports.addReportWith(info, kind, level, title, text, installation, L"Haus A", 4, nullptr, nullptr,
                                 component, point, merge);
  }

  HostWrapper cad;
  vxReportUtil reports;
};

TEST_F(ReportListTest, LocationLinesByElementAndHostKind) {
  struct Case {
    const char* what;
    ReportElementInfo info;
    const wchar_t* title;
    const wchar_t* text;
    const wchar_t* expectedTitle;
    const wchar_t* expectedText;  // as host kind 1 writes it ("\n")
  };
  const Case cases[] = {
      {"component numbered 0, no section", Component(0, L"Pumpe", 0), L"", L"Zu klein", L"Pumpe: Zu klein",
       L"Pumpe: Zu klein\n(Bauteil \"Pumpe\")"},
      {"component numbered 12 in section 3", Component(12, L"Pumpe", 3), L"Pumpe defekt", L"Zu klein",
       L"Pumpe: Pumpe defekt", L"Zu klein\n(Bauteil 12 \"Pumpe\" in Teilstrecke 3)"},
      {"component in a section numbered 0", Component(7, L"Filter", 0), L"F", L"F", L"Filter: F",
       L"Filter: F\n(Bauteil 7 \"Filter\")"},
      {"section: the line starts at the line break", Numbered(ReportElementInfo::kSection, 5), L"Zu schnell",
       L"Zu schnell", L"Teilstrecke: Zu schnell", L"Teilstrecke: Zu schnell\n(Teilstrecke 5)"},
      {"flow path", Numbered(ReportElementInfo::kFlowPath, 2), L"Druck", L"Zu wenig Druck", L"Flie\u00dfweg: Druck",
       L"Zu wenig Druck\n(Flie\u00dfweg 2)"},
      {"installation", Installation(L"Haus A"), L"", L"Kein Anschluss", L"Anlage: Kein Anschluss",
       L"Anlage: Kein Anschluss\n(Anlage \"Haus A\")"},
      {"nothing named: still a line break", ReportElementInfo(), L"Hinweis", L"", L"Hinweis", L"Hinweis\n"},
      {"a blank after a line break goes", ReportElementInfo(), L"T", L"a\n b", L"T", L"a\nb\n"},
      {"only the first of two blanks goes", ReportElementInfo(), L"T", L"a\n  b", L"T", L"a\n b\n"},
      {"a blank between line breaks goes", ReportElementInfo(), L"T", L"a\n \n b", L"T", L"a\n\nb\n"},
      {"the blank that begins the location line goes too", Numbered(ReportElementInfo::kSection, 4), L"T", L"a\n ",
       L"Teilstrecke: T", L"a\n\n(Teilstrecke 4)"},
  };
  for (int host : {1, 0}) {
    cad.hostType = host;
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << c.what << ", host kind " << host);
      vxReportUtil list;
      vxReportUtil::report* r = list.addReportWith(c.info, 1, 0, c.title, c.text, nullptr, L"", 0, nullptr, nullptr,
                                                   nullptr, kUnsetReportPoint, false);
      ASSERT_NE(nullptr, r);
      CString expected = c.expectedText;
      if (host != 1) expected.Replace(L"\n", L"\r\n");
      EXPECT_EQ(CString(c.expectedTitle), r->title);
      EXPECT_EQ(expected, r->text);
      EXPECT_EQ(1, r->level);  // raised to at least 1
    }
  }
}

// Translated element words and location lines: a line whose translation is
// another text is filled in by it, one without a translation stays German,
// and each language switch is followed.
TEST_F(ReportListTest, LocationLinesFollowTheLanguage) {
  cad.hostType = 1;
  const CString root = vxInstall::GetInstallRoot();
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("vx_report_lines_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir / "Translation" / "EN");
  std::ofstream(dir / "Translation" / "EN" / "t.txt")
      << "Teilstrecke\tSection\n (Teilstrecke %d)\t [section %d]\n(Bauteil 1!%s in Teilstrecke 2!%d)\t(2!%d: 1!%s)\n"
         "(Bauteil %s)\t<%s>\nAnlage\tSystem\n (Anlage \"%s\")\t (system %s)\n";
  vxInstall::SetInstallRoot(AfxWindowsPath(dir.string() + "/"));
  CTranslationManager& translations = CTranslationManager::GetInstance();
  translations.ReloadTranslations();
  CTranslationModule* const before = GetNetModuleState().translationModule;
  GetNetModuleState().translationModule = translations.AddModule(nullptr);
  struct Case {
    const wchar_t* language;
    ReportElementInfo info;
    const wchar_t* expectedTitle;
    const wchar_t* expectedText;
  };
  const Case cases[] = {
      {L"DE", Numbered(ReportElementInfo::kSection, 5), L"Teilstrecke: T", L"Teilstrecke: T\n(Teilstrecke 5)"},
      {L"EN", Numbered(ReportElementInfo::kSection, 5), L"Section: T", L"Section: T\n[section 5]"},
      {L"EN", Component(12, L"Pumpe", 3), L"Pumpe: T", L"Pumpe: T\n(3: 12 \"Pumpe\")"},
      {L"EN", Component(0, L"Pumpe", 0), L"Pumpe: T", L"Pumpe: T\n<\"Pumpe\">"},
      {L"EN", Numbered(ReportElementInfo::kFlowPath, -2), L"Flie\u00dfweg: T", L"Flie\u00dfweg: T\n(Flie\u00dfweg -2)"},
      {L"EN", Installation(L"Haus A"), L"System: T", L"System: T\n(system Haus A)"},
      {L"DE", Installation(L"Haus A"), L"Anlage: T", L"Anlage: T\n(Anlage \"Haus A\")"},
      {L"DE", Component(12, L"Pumpe", 3), L"Pumpe: T", L"Pumpe: T\n(Bauteil 12 \"Pumpe\" in Teilstrecke 3)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << CStringA(c.language).GetString() << " " << CStringA(c.expectedText).GetString());
    translations.SetLanguage(c.language);
    vxReportUtil list;
    vxReportUtil::report* r = list.addReportWith(c.info, 1, 1, L"T", L"T", nullptr, L"", 0, nullptr, nullptr, nullptr,
                                                 kUnsetReportPoint, false);
    ASSERT_NE(nullptr, r);
    EXPECT_EQ(CString(c.expectedTitle), r->title);
    EXPECT_EQ(CString(c.expectedText), r->text);
    translations.ResetLanguage();
  }
  GetNetModuleState().translationModule = before;
  vxInstall::SetInstallRoot(root);
  translations.ReloadTranslations();
  std::filesystem::remove_all(dir);
}

TEST_F(ReportListTest, FullTextJoinsTitleAndTextByHostKind) {
  cad.hostType = 1;
  vxReportUtil::report* r = Add(Numbered(ReportElementInfo::kSection, 5), 1, 1, L"Zu schnell", L"v = 2.1 m/s");
  EXPECT_EQ(CString(L"Teilstrecke: Zu schnell:\nv = 2.1 m/s\n(Teilstrecke 5)"), r->getFullText());
  cad.hostType = 0;
  EXPECT_EQ(CString(L"Teilstrecke: Zu schnell:\r\nv = 2.1 m/s\n(Teilstrecke 5)"), r->getFullText());
  // A text that begins with the title stands alone.
  vxReportUtil::report* same = Add(ReportElementInfo(), 1, 1, L"Gleich", L"");
  EXPECT_EQ(CString(L"Gleich\r\n"), same->getFullText());
}

TEST_F(ReportListTest, MergingKeepsOneReportAndTheHigherLevelWins) {
  const ReportElementInfo line = Numbered(ReportElementInfo::kSection, 3);
  vxReportUtil::report* first = Add(line, 0, 2, L"Fehlerhafte Leitungsanbindung", L"", kAnlageA, true);
  ASSERT_NE(nullptr, first);

  // Equal level: the first stays untouched.
  EXPECT_EQ(nullptr, Add(line, 0, 2, L"Fehlerhafte Leitungsanbindung", L"", kAnlageA, true, kComponent));
  EXPECT_EQ(nullptr, first->component);

  // Higher level: its level and elements win, still one report.
  const vxBasePoint3d at{1, 2, 3};
  EXPECT_EQ(first, Add(line, 0, 5, L"Fehlerhafte Leitungsanbindung", L"", kAnlageA, true, kComponent, at));
  EXPECT_EQ(5, first->level);
  EXPECT_EQ(kComponent, first->component);
  EXPECT_EQ(at, first->getPoint());
  EXPECT_EQ(1, reports.GetSize());

  // Another kind, installation or text, or no merge flag: a new report.
  Add(line, 1, 2, L"Fehlerhafte Leitungsanbindung", L"", kAnlageA, true);
  Add(line, 0, 2, L"Fehlerhafte Leitungsanbindung", L"", kAnlageB, true);
  Add(Numbered(ReportElementInfo::kSection, 4), 0, 2, L"Fehlerhafte Leitungsanbindung", L"", kAnlageA, true);
  Add(line, 0, 2, L"Fehlerhafte Leitungsanbindung", L"", kAnlageA, false);
  EXPECT_EQ(5, reports.GetSize());

  // The installation texts: its name, then its number.
  ASSERT_EQ(2, first->installationTexts.GetSize());
  EXPECT_EQ(CString(L"Haus A"), first->installationTexts[0]);
  EXPECT_EQ(CString(L"Anlage 4"), first->installationTexts[1]);
}

// A network's reports repeat few titles and installations: the reports of one title hold one
// text, those of one installation one pair of its texts; other values are texts of their own.
TEST_F(ReportListTest, ReportsShareTitlesAndInstallationTexts) {
  cad.hostType = 1;  // bare line feeds
  vxReportUtil::report* first = Add(Numbered(ReportElementInfo::kSection, 1), 1, 1, L"Zu schnell", L"v = 2", kAnlageA);
  vxReportUtil::report* second = Add(Numbered(ReportElementInfo::kSection, 2), 1, 1, L"Zu schnell", L"v = 3", kAnlageA);
  vxReportUtil::report* other =
      reports.addReportWith(Numbered(ReportElementInfo::kSection, 3), 1, 1, L"Zu langsam", L"v = 0", kAnlageB,
                            L"Haus B", 5, nullptr, nullptr, nullptr, kUnsetReportPoint, false);
  ASSERT_TRUE(first && second && other);
  EXPECT_EQ(CString(L"Teilstrecke: Zu schnell"), first->title);
  EXPECT_TRUE(first->title.shares(second->title));
  EXPECT_FALSE(first->title.shares(other->title));
  EXPECT_EQ(CString(L"v = 3\n(Teilstrecke 2)"), second->text);
  EXPECT_EQ(first->installationTexts.get(), second->installationTexts.get());
  ASSERT_EQ(2, other->installationTexts.GetSize());
  EXPECT_EQ(CString(L"Haus B"), other->installationTexts[0]);
  EXPECT_EQ(CString(L"Anlage 5"), other->installationTexts[1]);
  // The same installation renamed: texts of the new name.
  vxReportUtil::report* renamed =
      reports.addReportWith(Numbered(ReportElementInfo::kSection, 4), 1, 1, L"Zu schnell", L"v = 4", kAnlageA,
                            L"Haus C", 4, nullptr, nullptr, nullptr, kUnsetReportPoint, false);
  ASSERT_NE(nullptr, renamed);
  EXPECT_EQ(CString(L"Haus C"), renamed->installationTexts[0]);
  EXPECT_EQ(CString(L"Haus A"), first->installationTexts[0]);
}

// Before numbering, two tees of one name carry equal texts ("(Bauteil "Abzweig 45°")"): the merge
// compares the element named as well, so two elements give two reports, and the same element
// named twice one. The same for two sections numbered 0.
TEST_F(ReportListTest, MergingComparesTheElementNotOnlyTheText) {
  cad.hostType = 1;
  const void* teeA = &g_elements[5];
  const void* teeB = &g_elements[6];
  const void* sectionA = &g_elements[7];
  const void* sectionB = &g_elements[3];
  const struct {
    const char* what;
    ReportElementInfo info;
    bool added;  // a new report, else merged into the earlier one
  } steps[] = {
      {"first tee", Component(0, L"Abzweig 45\u00b0", 0, teeA), true},
      {"second tee of the same name", Component(0, L"Abzweig 45\u00b0", 0, teeB), true},
      {"first tee again", Component(0, L"Abzweig 45\u00b0", 0, teeA), false},
      {"second tee again", Component(0, L"Abzweig 45\u00b0", 0, teeB), false},
      {"first section", Numbered(ReportElementInfo::kSection, 0, sectionA), true},
      {"second section numbered 0", Numbered(ReportElementInfo::kSection, 0, sectionB), true},
      {"first section again", Numbered(ReportElementInfo::kSection, 0, sectionA), false},
  };
  INT_PTR size = 0;
  for (const auto& step : steps) {
    SCOPED_TRACE(step.what);
    vxReportUtil::report* r =
        Add(step.info, 0, 2, L"Offenes Ende", L"Das Bauteil hat ein offenes Ende.", kAnlageA, true);
    size += step.added ? 1 : 0;
    EXPECT_EQ(step.added, r != nullptr);  // an equal level leaves the earlier report as it is
    EXPECT_EQ(size, reports.GetSize());
    if (r) {
      EXPECT_EQ(step.info.element, r->element);
    }
  }
  // The two tees' reports read alike, as their location lines do.
  EXPECT_EQ(reports[0]->text, reports[1]->text);
  EXPECT_EQ(CString(L"Das Bauteil hat ein offenes Ende.\n(Bauteil \"Abzweig 45\u00b0\")"), reports[0]->text);
}

// Changes of the array between merging adds: the merge still goes into the
// first equal report of the list as it is now. The list before each change:
// 0 "A" (level 3), 1 "B" (a warning), 2 "A" again (level 1, appended
// directly), after one merging add of "A" that found report 0.
TEST_F(ReportListTest, MergingFollowsChangesOfTheArrayBetweenAdds) {
  cad.hostType = 1;
  // A report as addReportWith stores one without element (text + "\n").
  const auto made = [](int kind, int level, const wchar_t* text) {
    auto* r = new vxReportUtil::report;
    r->kind = kind;
    r->level = level;
    r->title = text;
    r->text = CString(text) + L"\n";
    return r;
  };
  struct Case {
    const char* what;
    // Changes the list; what it takes out goes to `out`. Answers the
    // report the merge must go into (null: a new report).
    std::function<vxReportUtil::report*(vxReportUtil&, std::vector<vxReportUtil::report*>& out)> change;
  };
  const Case cases[] = {
      {"no change", [](vxReportUtil& l, auto&) { return l[0]; }},
      {"RemoveAt of the first equal",
       [](vxReportUtil& l, auto& out) {
         out.push_back(l[0]);
         l.RemoveAt(0);
         return l[1];
       }},
      {"SetAt puts another text in its place",
       [&](vxReportUtil& l, auto& out) {
         out.push_back(l[0]);
         l.SetAt(0, made(0, 1, L"C"));
         return l[2];
       }},
      {"SetAt puts an equal report in its place",
       [&](vxReportUtil& l, auto& out) {
         out.push_back(l[0]);
         l.SetAt(0, made(0, 1, L"A"));
         return l[0];
       }},
      {"InsertAt before it",
       [&](vxReportUtil& l, auto&) {
         l.InsertAt(0, made(0, 2, L"A"));
         return l[0];
       }},
      {"InsertAt after it",
       [&](vxReportUtil& l, auto&) {
         l.InsertAt(1, made(0, 2, L"A"));
         return l[0];
       }},
      {"sorting puts the lower level first",
       [](vxReportUtil& l, auto&) {
         vxReportUtil::report* later = l[2];
         l.sortReports();
         return later;
       }},
      {"SetSize keeps only the first",
       [](vxReportUtil& l, auto& out) {
         vxReportUtil::report* first = l[0];
         out.push_back(l[1]);
         out.push_back(l[2]);
         l.SetSize(1);
         return first;
       }},
      {"SetSize to nothing",
       [](vxReportUtil& l, auto& out) {
         for (INT_PTR i = 0; i < l.GetSize(); ++i) out.push_back(l[i]);
         l.SetSize(0);
         return static_cast<vxReportUtil::report*>(nullptr);
       }},
      {"RemoveAll",
       [](vxReportUtil& l, auto& out) {
         for (INT_PTR i = 0; i < l.GetSize(); ++i) out.push_back(l[i]);
         l.RemoveAll();
         return static_cast<vxReportUtil::report*>(nullptr);
       }},
      {"removeReports of every installation",
       [](vxReportUtil& l, auto&) {
         l.removeReports(nullptr);
         return static_cast<vxReportUtil::report*>(nullptr);
       }},
      {"SetAtGrow leaves an empty slot before an equal one",
       [&](vxReportUtil& l, auto& out) {
         for (INT_PTR i = 0; i < l.GetSize(); ++i) out.push_back(l[i]);
         l.RemoveAll();
         l.SetAtGrow(1, made(0, 1, L"A"));
         return l[1];
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    vxReportUtil list;
    list.addReportWith(ReportElementInfo(), 0, 3, L"A", L"", nullptr, L"", 0, nullptr, nullptr, nullptr,
                       kUnsetReportPoint, true);
    list.addReportWith(ReportElementInfo(), 1, 1, L"B", L"", nullptr, L"", 0, nullptr, nullptr, nullptr,
                       kUnsetReportPoint, true);
    list.Add(made(0, 1, L"A"));
    // Equal level: the first "A" stays as it is, and the index is built.
    ASSERT_EQ(nullptr, list.addReportWith(ReportElementInfo(), 0, 3, L"A", L"", nullptr, L"", 0, nullptr, nullptr,
                                          nullptr, kUnsetReportPoint, true));
    std::vector<vxReportUtil::report*> out;
    vxReportUtil::report* expected = c.change(list, out);
    const INT_PTR size = list.GetSize();
    vxReportUtil::report* merged = list.addReportWith(ReportElementInfo(), 0, 9, L"A", L"", nullptr, L"", 0, nullptr,
                                                      nullptr, nullptr, kUnsetReportPoint, true);
    ASSERT_NE(nullptr, merged);
    if (expected) {
      EXPECT_EQ(expected, merged);
      EXPECT_EQ(size, list.GetSize());
    } else {
      EXPECT_EQ(size + 1, list.GetSize());
      EXPECT_EQ(list[size], merged);
    }
    EXPECT_EQ(9, merged->level);
    for (vxReportUtil::report* r : out) delete r;
  }
}

// A long run of merging adds mixed with plain adds and every change of the
// array, checked against the plain search from the first report on.
TEST_F(ReportListTest, MergingMatchesTheSearchFromTheFirstReport) {
  cad.hostType = 1;
  std::mt19937 random(33);
  const auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  const wchar_t* texts[] = {L"A", L"B", L"C", L"D"};
  // Many keys too, so that the index grows.
  std::vector<CString> numbered;
  for (int i = 0; i < 300; ++i) numbered.push_back(CString(L"N") + CString(std::to_wstring(i)));
  vxNetAnlage* installations[] = {nullptr, kAnlageA, kAnlageB};
  const auto made = [&]() {
    auto* r = new vxReportUtil::report;
    r->kind = pick(2);
    r->level = 1 + pick(5);
    r->installation = installations[pick(3)];
    r->title = texts[pick(4)];
    r->text = r->title + L"\n";
    return r;
  };
  const auto takeOut = [&](INT_PTR from, INT_PTR count) {
    for (INT_PTR i = from; i < from + count; ++i) delete reports[i];
  };
  for (int step = 0; step < 4000; ++step) {
    SCOPED_TRACE(testing::Message() << "step " << step);
    const INT_PTR size = reports.GetSize();
    switch (pick(20)) {
      case 0: reports.Add(made()); break;
      case 1:
        if (size > 0) {
          const INT_PTR i = pick(int(size));
          delete reports[i];
          reports.SetAt(i, made());
        }
        break;
      case 2: reports.InsertAt(pick(int(size) + 1), made()); break;
      case 3:
        if (size > 0) {
          const INT_PTR i = pick(int(size));
          takeOut(i, 1);
          reports.RemoveAt(i);
        }
        break;
      case 4: reports.sortReports(); break;
      case 5:
        if (size > 0) {
          const INT_PTR keep = pick(int(size));
          takeOut(keep, size - keep);
          reports.SetSize(keep);
        }
        break;
      case 6: reports.removeReports(installations[1 + pick(2)]); break;
      default: {
        const int kind = pick(2), level = 1 + pick(5);
        vxNetAnlage* installation = installations[pick(3)];
        const CString text = pick(2) ? CString(texts[pick(4)]) : numbered[size_t(pick(300))];
        const bool merge = pick(8) != 0;
        vxReportUtil::report* equal = nullptr;
        for (INT_PTR i = 0; merge && i < size && !equal; ++i) {
          vxReportUtil::report* r = reports[i];
          if (r->kind == kind && r->installation == installation && r->text == text + L"\n") equal = r;
        }
        const int before = equal ? equal->level : 0;
        vxReportUtil::report* answer =
            reports.addReportWith(ReportElementInfo(), kind, level, text, L"", installation, L"", 0, nullptr, nullptr,
                                  nullptr, kUnsetReportPoint, merge);
        if (!equal) {
          ASSERT_EQ(size + 1, reports.GetSize());
          ASSERT_EQ(reports[size], answer);
        } else {
          ASSERT_EQ(size, reports.GetSize());
          ASSERT_EQ(before >= level ? nullptr : equal, answer);
          ASSERT_EQ(std::max(before, level), equal->level);
        }
      }
    }
  }
}

TEST_F(ReportListTest, SortingCountsAndRemoval) {
  Add(ReportElementInfo(), 2, 1, L"Hinweis", L"", kAnlageA);
  Add(ReportElementInfo(), 1, 1, L"Warnung leicht", L"", kAnlageB);
  Add(ReportElementInfo(), 0, 9, L"Fehler schwer", L"", kAnlageA);
  Add(ReportElementInfo(), 1, 3, L"Warnung", L"");
  Add(ReportElementInfo(), 0, 2, L"Fehler", L"", kAnlageB);
  Add(ReportElementInfo(), 3, 1, L"Debug", L"");

  EXPECT_EQ(1, reports.getSeverity());
  EXPECT_EQ(2, reports.countErrors());
  EXPECT_EQ(2, reports.countWarnings());
  EXPECT_EQ(1, reports.countReports(0, kAnlageA));
  EXPECT_EQ(1, reports.countReports(1, kAnlageB));

  reports.sortReports();
  std::vector<CString> titles;
  for (INT_PTR i = 0; i < reports.GetSize(); ++i) titles.push_back(reports[i]->title);
  // Every error before every warning whatever the levels; within a kind the lower level first.
  const std::vector<CString> expected = {L"Fehler",  L"Fehler schwer", L"Warnung leicht",
                                         L"Warnung", L"Hinweis",       L"Debug"};
  EXPECT_EQ(expected, titles);

  reports.removeReports(kAnlageB);
  EXPECT_EQ(4, reports.GetSize());
  EXPECT_EQ(0, reports.countReports(0, kAnlageB));
  reports.removeReports(kAnlageA);
  EXPECT_EQ(2, reports.GetSize());
  EXPECT_EQ(2, reports.getSeverity());
  EXPECT_EQ(0, reports.hasErrors());
  reports.removeReports(nullptr);
  EXPECT_EQ(0, reports.getSeverity());
}

// A repeated report is listed at every place it was added, counted and written at each, and
// deleted once (a second delete aborts the process); a merge into it changes its first place only,
// the later places keep what they were.
TEST_F(ReportListTest, ARepeatedReportCountsAtEachPlaceAndAMergeChangesItsFirstOnly) {
  vxReportUtil::report* fast = Add(Numbered(ReportElementInfo::kSection, 5), 1, 1, L"Zu schnell", L"", kAnlageA);
  Add(ReportElementInfo(), 0, 2, L"Fehler", L"", kAnlageB);
  reports.addRepeat(fast);
  reports.addRepeat(fast);
  ASSERT_EQ(4, reports.GetSize());
  EXPECT_EQ(fast, reports[2]);
  EXPECT_EQ(fast, reports[3]);
  EXPECT_EQ(2, reports.repeatsOf(fast));
  EXPECT_EQ(0, reports.repeatsOf(reports[1]));
  EXPECT_EQ(3, reports.countWarnings());
  EXPECT_EQ(3, reports.countReports(1, kAnlageA));
  int written = 0;
  const CString log = reports.errorLogText(nullptr, &written);
  EXPECT_EQ(4, written);
  int seen = 0;
  for (int at = log.Find(L"(Teilstrecke 5)"); at >= 0; at = log.Find(L"(Teilstrecke 5)", at + 1)) ++seen;
  EXPECT_EQ(3, seen);

  // Level 7 wins over level 1 at the first place; the later two are copies with level 1.
  vxReportUtil::report* merged =
      Add(Numbered(ReportElementInfo::kSection, 5), 1, 7, L"Zu schnell", L"", kAnlageA, true);
  ASSERT_EQ(fast, merged);
  EXPECT_EQ(4, reports.GetSize());
  EXPECT_EQ(7, reports[0]->level);
  for (INT_PTR i : {2, 3}) {
    SCOPED_TRACE(i);
    EXPECT_NE(fast, reports[i]);
    EXPECT_EQ(1, reports[i]->level);
    EXPECT_EQ(fast->text, reports[i]->text);
    EXPECT_EQ(0, reports.repeatsOf(reports[i]));
  }
  EXPECT_NE(reports[2], reports[3]);
  EXPECT_EQ(0, reports.repeatsOf(fast));

  // Removing the installation's reports deletes each of its objects once; the rest stays.
  vxReportUtil::report* again = Add(ReportElementInfo(), 1, 1, L"Warnung", L"", kAnlageA);
  reports.addRepeat(again);
  reports.removeReports(kAnlageA);
  ASSERT_EQ(1, reports.GetSize());
  EXPECT_EQ(CString(L"Fehler"), reports[0]->title);
  // One repeat left for the list's end to delete once.
  vxReportUtil::report* last = Add(ReportElementInfo(), 2, 1, L"Hinweis", L"");
  reports.addRepeat(last);
}
// Identifiers added one by one and shared runs read as one array in the order added; a run stays
// shared, not copied; a copy that changes leaves the list it was copied from as it was.
TEST(ReportElementIdsTest, OwnIdentifiersAndSharedRunsReadAsOneArray) {
  auto run = std::make_shared<CStringArray>();
  run->Add(L"B2");
  run->Add(L"B1");
  ReportElementIds ids;
  EXPECT_EQ(0, ids.GetSize());
  ids.Add(L"A1");
  ids.AddRun(run);
  ids.AddRun(std::make_shared<CStringArray>());  // empty: no identifier
  ids.AddRun(nullptr);
  ids.Add(L"C1");
  ids.AddRun(run);
  const wchar_t* expected[] = {L"A1", L"B2", L"B1", L"C1", L"B2", L"B1"};
  ASSERT_EQ(INT_PTR(std::size(expected)), ids.GetSize());
  for (INT_PTR i = ids.GetSize(); i-- > 0;) EXPECT_EQ(CString(expected[i]), ids[i]) << i;
  EXPECT_EQ(&run->GetAt(1), &ids[5]);
  for (const INT_PTR outside : {INT_PTR(6), INT_PTR(-1)}) {
    bool thrown = false;
    try {
      ids.GetAt(outside);
    } catch (CException* e) {
      e->Delete();
      thrown = true;
    }
    EXPECT_TRUE(thrown) << outside;
  }

  ReportElementIds copy = ids;
  copy.Add(L"D1");
  copy.Append(copy);
  ASSERT_EQ(14, copy.GetSize());
  EXPECT_EQ(CString(L"D1"), copy[6]);
  EXPECT_EQ(CString(L"A1"), copy[7]);
  EXPECT_EQ(CString(L"D1"), copy[13]);
  EXPECT_EQ(&run->GetAt(0), &copy[11]);
  ASSERT_EQ(6, ids.GetSize());
  EXPECT_EQ(CString(L"B1"), ids[5]);
  ReportElementIds appended;
  appended.Append(ids);  // an empty list takes the other's
  ASSERT_EQ(6, appended.GetSize());
  ids.RemoveAll();
  EXPECT_TRUE(ids.IsEmpty());
  EXPECT_EQ(CString(L"C1"), appended[3]);
}

TEST_F(ReportListTest, LocationsOfAReport) {
  vxReportUtil::report* onlyInstallation = Add(Installation(L"Haus A"), 0, 1, L"a", L"", kAnlageA);
  vxReportUtil::report* withPoint = Add(ReportElementInfo(), 0, 1, L"b", L"", nullptr, false, kComponent, {4, 5, 6});
  vxReportUtil::report* withElements = Add(ReportElementInfo(), 0, 1, L"c", L"", kAnlageA);
  withElements->section = kSection;
  withElements->flowPath = kFlowPath;
  (void)onlyInstallation, (void)withPoint;

  EXPECT_EQ(0, reports.hasLocation(0, true));  // an installation alone is no location
  EXPECT_EQ(1, reports.hasLocation(1, true));
  EXPECT_EQ(1, reports.hasLocation(2, false));
  EXPECT_EQ(0, reports.hasLocation(3, true));
  EXPECT_EQ(0, reports.hasLocation(-1, true));

  vxNetBauteil* component = nullptr;
  vxNetTeilstrecke* section = nullptr;
  vxNetFliessweg* flowPath = nullptr;
  vxBasePoint3d point;
  reports.getLocation(1, component, section, flowPath, point);  // the point wins over the component
  EXPECT_EQ(nullptr, component);
  EXPECT_EQ((vxBasePoint3d{4, 5, 6}), point);
  reports.getLocation(2, component, section, flowPath, point);  // the section before the flow path
  EXPECT_EQ(kSection, section);
  EXPECT_EQ(nullptr, flowPath);
  EXPECT_EQ(kUnsetReportPoint, point);
  reports.getLocation(0, component, section, flowPath, point);
  EXPECT_EQ(nullptr, section);

  ReportLocation location;
  reports.getReportLocation(2, location);
  EXPECT_EQ(kAnlageA, location.installation);
  EXPECT_EQ(kFlowPath, location.flowPath);
  EXPECT_EQ(kSection, location.section);
  location.installation = kAnlageB;
  reports.getReportLocation(7, location);  // outside: unchanged
  EXPECT_EQ(kAnlageB, location.installation);
}

// A module data folder in a temporary installation root.
class ResultFileTest : public ReportListTest {
 protected:
  void SetUp() override {
    ReportListTest::SetUp();
    root = std::filesystem::temp_directory_path() / ("vx_results_" + std::to_string(::getpid()));
    std::filesystem::remove_all(root);
    vxInstall::SetInstallRoot(AfxWindowsPath(root.string()));
    GetNetModuleState().dllModule = &module;
    folder = std::filesystem::path(AfxNativePath(GetModuleDataFolder(&module)));
    std::filesystem::create_directories(folder);
    AfxSetBatchLogSink([this](const CString& line) { log.push_back(line); });
  }
  void TearDown() override {
    AfxSetBatchLogSink(nullptr);
    GetNetModuleState().dllModule = nullptr;
    vxInstall::SetInstallRoot(L"");
    std::filesystem::remove_all(root);
    ReportListTest::TearDown();
  }
  // Each character as two bytes, low byte first.
  static std::string Utf16(const wchar_t* text) {
    std::string bytes;
    for (; *text; ++text) {
      bytes += static_cast<char>(*text & 0xFF);
      bytes += static_cast<char>((*text >> 8) & 0xFF);
    }
    return bytes;
  }
  static std::string Bytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  size_t FilesInFolder() const {
    return static_cast<size_t>(std::distance(std::filesystem::directory_iterator(folder), {}));
  }

  std::filesystem::path root, folder;
  CDllModule module;
  std::vector<CString> log;
  CScriptedDriver driver;
  CUserInteractionDriverScope scope{driver};
};

TEST_F(ResultFileTest, ErrorLogOfOneInstallationMatchesTheHandMadeFile) {
  cad.hostType = 0;
  // The element lines as the model's describeElement makes them: a component with its handle and
  // position, a report of a position alone.
  Add(Component(12, L"Pumpe", 3), 0, 1, L"F\u00f6rderh\u00f6he zu gering", L"", kAnlageA)->elementLine =
      L"Element 1F bei 1500, 0, -1000";
  Add(Numbered(ReportElementInfo::kSection, 5), 1, 1, L"Geschwindigkeit", L"v = 2.1 m/s", kAnlageB)->elementLine =
      L"Elemente 2A, 2B";
  Add(ReportElementInfo(), 2, 1, L"Hinweis", L"Netz erfasst", nullptr, false, nullptr, {1, 2, 3})->elementLine =
      L"Position 1, 2, 3";

  reports.writeErrorLog(kAnlageA);
  const std::string expected = Bytes(std::filesystem::path(VX_TEST_DATA_DIR) / "errlog_installation.txt");
  ASSERT_FALSE(expected.empty());
  EXPECT_EQ(expected, Bytes(folder / "errlog.txt"));
  EXPECT_TRUE(driver.Messages().empty());
  // Opening it is asked of the driver, with the desktop's default handler.
  ASSERT_EQ(1u, driver.OpenedFiles().size());
  EXPECT_EQ(CString(AfxWindowsPath((folder / "errlog.txt").string())), driver.OpenedFiles()[0].path);
  EXPECT_TRUE(driver.OpenedFiles()[0].program.IsEmpty());

  // In a batch run the file is written and the request only logged.
  CBatchDriver batch;
  CUserInteractionDriverScope batchScope(batch);
  log.clear();
  reports.writeErrorLog(nullptr);
  ASSERT_EQ(1u, log.size());
  EXPECT_GE(log[0].Find(L"nicht ge\u00f6ffnet"), 0);
  EXPECT_EQ(1u, driver.OpenedFiles().size());
}

TEST_F(ResultFileTest, AnEmptyListStillWritesTheFileAndSaysSo) {
  driver.Answer(IDOK, L"Keine Reports vorhanden.");
  reports.writeErrorLog(nullptr);
  EXPECT_EQ(std::string("\xFF\xFE"), Bytes(folder / "errlog.txt"));
  ASSERT_EQ(1u, driver.Messages().size());
  EXPECT_EQ(static_cast<UINT>(MB_OK | MB_ICONINFORMATION | MB_TOPMOST), driver.Messages()[0].nType);
  EXPECT_TRUE(driver.OpenedFiles().empty());
}

TEST_F(ResultFileTest, AnUnwritableErrorLogLeavesNoHalfFile) {
  Add(ReportElementInfo(), 0, 1, L"Fehler", L"");
  // A folder where the file should go: it cannot be replaced.
  std::filesystem::create_directory(folder / "errlog.txt");
  driver.Answer(IDOK, L"Fehler beim Zugriff auf errlog.txt!");
  reports.writeErrorLog(nullptr);
  ASSERT_EQ(1u, driver.Messages().size());
  EXPECT_EQ(static_cast<UINT>(MB_OK | MB_ICONWARNING | MB_TOPMOST), driver.Messages()[0].nType);
  EXPECT_TRUE(std::filesystem::is_directory(folder / "errlog.txt"));
  EXPECT_EQ(1u, FilesInFolder());  // no temporary file left beside it
  EXPECT_TRUE(driver.OpenedFiles().empty());
}

TEST_F(ResultFileTest, ResultLinesAreWrittenUnchanged) {
  CStringArray lines;
  AppendLineToArray(lines, L"Anlage 1");
  AppendLineToArray(lines, L"\u0394p = 12 mbar");
  lines.Add(L"ohne Zeilenende");
  WriteResultFile(lines, L"");
  const std::string expected = "\xFF\xFE" + Utf16(L"Anlage 1\r\n\u0394p = 12 mbar\r\nohne Zeilenende");
  EXPECT_EQ(expected, Bytes(folder / "results.txt"));

  WriteResultFile(lines, L"summe.txt");
  EXPECT_EQ(expected, Bytes(folder / "summe.txt"));
  ASSERT_EQ(2u, driver.OpenedFiles().size());
  EXPECT_GE(driver.OpenedFiles()[1].path.Find(L"summe.txt"), 0);

  std::filesystem::create_directory(folder / "blocked.txt");
  driver.Answer(IDOK, L"Fehler beim Schreiben der Datei:");
  WriteResultFile(lines, L"blocked.txt");
  ASSERT_EQ(1u, driver.Messages().size());
  EXPECT_GE(driver.Messages()[0].text.Find(L"blocked.txt"), 0);
  EXPECT_EQ(2u, driver.OpenedFiles().size());
  EXPECT_EQ(3u, FilesInFolder());  // results.txt, summe.txt, blocked.txt: no temporary file beside them
}

// Lines handed over as they are made give the file WriteResultFile gives of them, the old file
// stays whole until the new one is finished, and an unwritable one gives the message.
TEST_F(ResultFileTest, ResultLinesHandedOverAsMadeAreWrittenUnchanged) {
  std::ofstream(folder / "results.txt", std::ios::binary) << "\xFF\xFE" + Utf16(L"alt");
  {
    ResultFileWriter file(L"");
    file.addLine(L"Anlage 1");
    file.add(L"\u0394p = ");
    file.addLine(L"12 mbar");
    EXPECT_EQ("\xFF\xFE" + Utf16(L"alt"), Bytes(folder / "results.txt"));
    file.add(L"ohne Zeilenende");
    file.finish();
  }
  EXPECT_EQ("\xFF\xFE" + Utf16(L"Anlage 1\r\n\u0394p = 12 mbar\r\nohne Zeilenende"), Bytes(folder / "results.txt"));
  ASSERT_EQ(1u, driver.OpenedFiles().size());
  EXPECT_GE(driver.OpenedFiles()[0].path.Find(L"results.txt"), 0);

  std::filesystem::create_directory(folder / "blocked.txt");
  driver.Answer(IDOK, L"Fehler beim Schreiben der Datei:");
  {
    ResultFileWriter file(L"blocked.txt");
    file.addLine(L"Zeile");
    file.finish();
  }
  ASSERT_EQ(1u, driver.Messages().size());
  EXPECT_GE(driver.Messages()[0].text.Find(L"blocked.txt"), 0);
  EXPECT_EQ(1u, driver.OpenedFiles().size());
  EXPECT_EQ(2u, FilesInFolder());  // results.txt and blocked.txt: no temporary file beside them
}

TEST_F(ResultFileTest, ResultDialogShowsLaysOutAndWritesItsLines) {
  CStringArray lines;
  AppendLineToArray(lines, L"Zeile 1");
  lines.Add(L"Zeile 2\nZeile 3");
  CResultDlg::RememberedRect() = CRect();

  CString shown, caption, font;
  CRect client, closeRect, fileRect, editRect;
  auto measure = [&](CWnd& w) {
    w.GetClientRect(&client);
    w.GetDlgItem(IDOK)->GetWindowRect(&closeRect);
    w.GetDlgItem(CResultDlg::IDC_TEXTFILE)->GetWindowRect(&fileRect);
    w.GetDlgItem(CResultDlg::IDC_TEXT)->GetWindowRect(&editRect);
    w.ScreenToClient(&closeRect);
    w.ScreenToClient(&fileRect);
    w.ScreenToClient(&editRect);
  };
  CRect opening;
  driver.ExpectDialog(CResultDlg::IDD)
      .Do([&](CWnd& w) {
        w.GetDlgItemText(CResultDlg::IDC_TEXT, shown);
        w.GetWindowText(caption);
        LOGFONT lf{};
        w.GetDlgItem(CResultDlg::IDC_TEXT)->GetFont()->GetLogFont(&lf);
        font = lf.lfFaceName;
        w.GetWindowRect(&opening);
      })
      .Resize(900, 700)
      .Do(measure)
      .Press(CResultDlg::IDC_TEXTFILE)
      .Press(IDOK);
  ShowResultLines(lines, nullptr, L"Anlage 1");
  EXPECT_EQ(0u, driver.Remaining()) << driver.RemainingDescription().ToUtf8();

  EXPECT_EQ(CString(L"Zeile 1\r\nZeile 2\r\nZeile 3"), shown);
  EXPECT_EQ(CString(L"Ergebnisse - Anlage 1"), caption);
  EXPECT_EQ(CString(L"Lucida Console"), font);
  // Buttons 5 pixels from the sides and the bottom, the field above them.
  EXPECT_EQ(client.right - 5, closeRect.right);
  EXPECT_EQ(client.bottom - 5, closeRect.bottom);
  EXPECT_EQ(5, fileRect.left);
  EXPECT_EQ(client.bottom - 5, fileRect.bottom);
  EXPECT_EQ(client.Width(), editRect.Width());
  EXPECT_EQ(client.bottom - closeRect.Height() - 10, editRect.bottom);
  // "Textdatei..." wrote the lines as they are.
  CString written;
  ASSERT_TRUE(afx::ReadTextFile(CString(AfxWindowsPath((folder / "results.txt").string())), written));
  EXPECT_EQ(CString(L"Zeile 1\r\nZeile 2\nZeile 3"), written);

  // The next opening takes the remembered rectangle; smaller than the
  // opening size it cannot get.
  const CRect remembered = CResultDlg::RememberedRect();
  EXPECT_EQ(900, remembered.Width());
  CRect again;
  driver.Do([&](CWnd& w) { w.GetWindowRect(&again); }).Resize(10, 10).Do(measure).Press(IDOK);
  ShowResultLines(lines, nullptr, L"");
  EXPECT_EQ(remembered, again);
  EXPECT_EQ(opening.Width(), CResultDlg::RememberedRect().Width());
  EXPECT_EQ(opening.Height(), CResultDlg::RememberedRect().Height());
}

TEST_F(ReportListTest, ZoomBoxesAreWidenedByTheirSizeOrAcrossTheView) {
  // Large in every direction: half the size on each side.
  vxBaseExtents big({0, 0, 0}, {2000, 4000, 1000});
  WidenZoomExtents(big);
  EXPECT_EQ((vxBasePoint3d{-1000, -2000, -500}), big.minPoint);
  EXPECT_EQ((vxBasePoint3d{3000, 6000, 1500}), big.maxPoint);

  // A flat box in a top view: 1000 units in the plane of the view. v = (0,0,1),
  // a = (1,1,1)/√3; v turned by 90° about a and crossed with v gives the
  // direction (sin 15°, cos 15°, 0).
  struct Case {
    const char* what;
    int host;
    double unit;
    vxBaseVector3d view;
    vxBasePoint3d margin;
  };
  const double s15 = 258.8190451, c15 = 965.9258263;
  const Case cases[] = {
      {"top view", 1, 1.0, {0, 0, 1}, {s15, c15, 0}},
      {"top view in millimetre drawings", 1, 0.001, {0, 0, 1}, {s15 / 1000, c15 / 1000, 0}},
      // Isometric view v = (1,1,1): its components agree, so a = (1,1,0)/√2; v turned is
      // (1 + 1/√2, 1 - 1/√2, 0), and v × that = (-(1 - 1/√2), 1 + 1/√2, -√2), of length √5.
      {"isometric view", 1, 1.0, {1, 1, 1}, {-130.9858295, 763.4413615, -632.4555320}},
      {"isometric view in an ARX host", 0, 1.0, {1, 1, 1}, {130.9858295, 763.4413615, 632.4555320}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    cad.hostType = c.host;
    cad.unit = c.unit;
    cad.view = c.view;
    GetNetModuleState().arxCache = -1;
    vxBaseExtents flat({10, 20, 0}, {30, 40, 0});
    WidenZoomExtents(flat);
    EXPECT_NEAR(10 - c.margin.x, flat.minPoint.x, 1e-6);
    EXPECT_NEAR(20 - c.margin.y, flat.minPoint.y, 1e-6);
    EXPECT_NEAR(0 - c.margin.z, flat.minPoint.z, 1e-6);
    EXPECT_NEAR(30 + c.margin.x, flat.maxPoint.x, 1e-6);
    EXPECT_NEAR(40 + c.margin.y, flat.maxPoint.y, 1e-6);
    EXPECT_NEAR(0 + c.margin.z, flat.maxPoint.z, 1e-6);
  }
}

}  // namespace

// Stands for the report dialog: answers what the test sets and records what it was given.
struct DialogCall {
  int answer = IDCANCEL;
  INT_PTR select = -1;
  int calls = 0;
  int mode = 0;
  vxNetAnlage* installation = nullptr;
  CString caption;
  std::vector<CString> titles;  // the list as the dialog saw it
} g_dialog;

int RunReportDialog(vxReportUtil& reports, int mode, vxNetAnlage* installation, const CString& caption, CWnd*,
                    INT_PTR& selected) {
  ++g_dialog.calls;
  g_dialog.mode = mode;
  g_dialog.installation = installation;
  g_dialog.caption = caption;
  g_dialog.titles.clear();
  for (INT_PTR i = 0; i < reports.GetSize(); ++i) g_dialog.titles.push_back(reports[i]->title);
  selected = g_dialog.select;
  return g_dialog.answer;
}

namespace {

TEST_F(ReportListTest, EditReportsAnswersByHostAndDialog) {
  Add(ReportElementInfo(), 1, 1, L"Warnung", L"");
  Add(ReportElementInfo(), 0, 1, L"Fehler", L"", kAnlageA, false, kComponent, {7, 8, 9});

  // The host without an editor shows no dialog.
  cad.hostType = 1;
  g_dialog = DialogCall();
  ReportLocation location;
  location.installation = kAnlageB;
  EXPECT_EQ(2, reports.editReports(3, nullptr, L"", nullptr, &location));
  EXPECT_EQ(0, g_dialog.calls);
  EXPECT_EQ(kAnlageB, location.installation);

  struct Case {
    const char* what;
    int answer;
    INT_PTR select;
    int expected;
    vxNetAnlage* installation;
    vxBasePoint3d point;
  };
  const Case cases[] = {
      {"OK with the error selected", IDOK, 0, 5001, kAnlageA, {7, 8, 9}},
      {"OK without a selection", IDOK, -1, 5001, nullptr, kUnsetReportPoint},
      {"handed over to the host", 5000, 0, 5000, kAnlageB, kUnsetReportPoint},
      {"cancelled", IDCANCEL, 0, 2, kAnlageB, kUnsetReportPoint},
  };
  cad.hostType = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    g_dialog = DialogCall();
    g_dialog.answer = c.answer;
    g_dialog.select = c.select;
    location = ReportLocation();
    location.installation = kAnlageB;
    EXPECT_EQ(c.expected, reports.editReports(3, nullptr, L"Anlage 1", kAnlageA, &location));
    EXPECT_EQ(1, g_dialog.calls);
    EXPECT_EQ(3, g_dialog.mode);
    EXPECT_EQ(kAnlageA, g_dialog.installation);
    EXPECT_EQ(CString(L"Reportliste bearbeiten - Anlage 1"), g_dialog.caption);
    // The dialog sees the sorted list.
    EXPECT_EQ((std::vector<CString>{L"Fehler", L"Warnung"}), g_dialog.titles);
    EXPECT_EQ(c.installation, location.installation);
    EXPECT_EQ(c.point, location.point);
  }
  // Without a record to fill the answer stays.
  g_dialog = DialogCall();
  g_dialog.answer = IDOK;
  EXPECT_EQ(5001, reports.editReports(0, nullptr, L"", nullptr, nullptr));
  EXPECT_EQ(CString(L"Reportliste bearbeiten"), g_dialog.caption);
}

}  // namespace

// The site forms: offered by standard, host kind, diagram mode and edition;
// the text output and the printed report read back by independent readers.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "StubCadWrapper.h"
#include "../sizing/SizedDrawingFixture.h"
#include "ModuleReportPrint.h"
#include "PageReaders.h"
#include "afx/encoding.h"
#include "corebase/SubStr.h"
#include "netcommon/CadInterface.h"
#include "netframework/PrintThemes.h"
#include "potablenet/ModuleProfile.h"
#include "reports/ProtocolForms.h"
#include "reports/ReportFrame.h"

namespace protocol_forms_test {

std::wstring FromUtf8(const std::string& utf8) {
  std::wstring out;
  afx::DecodeUtf8(utf8, out);
  return out;
}

// The bridge with another host kind than the test host's.
class FormHostKind : public StubCadWrapper {
 public:
  explicit FormHostKind(int kind) : m_kind(kind) {}
  int getHostType() override { return m_kind; }

 private:
  int m_kind;
};

class ProtocolFormsTest : public SizedDrawingFixture {
 protected:
  // A copy of the house: the report run writes its text export beside the drawing.
  std::string fixtureDrawing() const override { return fixtureCopy(SizedDrawingFixture::fixtureDrawing()); }
  void SetUp() override {
    SizedDrawingFixture::SetUp();
    if (HasFatalFailure()) return;
    m_standard = settings().calculationStandard;
    m_firm = GetModuleProfile().firmKey;
  }
  void TearDown() override {
    if (GetModuleSettings()) settings().calculationStandard = m_standard;
    GetModuleProfile().firmKey = m_firm;
    SetDiagramMode(false);
    GetPrintThemeRegistry().SelectOutput(L"Windows-Ausdruck");
    SizedDrawingFixture::TearDown();
  }

 private:
  int m_standard = 0;
  CString m_firm;
};

}  // namespace protocol_forms_test

using namespace protocol_forms_test;

TEST_F(ProtocolFormsTest, OfferedByStandardHostDiagramModeAndEdition) {
  struct Case {
    const char* name;
    int standard;
    int host;  // the bridge's host kind (the test host is the editorless one)
    bool diagram;
    const wchar_t* firm;
    bool forms, sampling, request;
  };
  const Case cases[] = {
      {"DIN 1988-3", kStdDin1988_3, 0, false, L"", true, true, false},
      {"Vewin", kStdVewin, 0, false, L"", true, true, false},
      {"DIN 1988-300", kStdDin1988_300, 0, false, L"", true, true, false},
      {"SNiP", kStdSnip, 0, false, L"", false, true, false},
      {"SVGW W3", kStdSvgwW3, 0, false, L"", false, true, false},
      {"NF DTU", kStdNfDtu, 0, false, L"", false, true, false},
      {"UPC 2015", kStdUpc2015, 0, false, L"", false, true, false},
      {"IPC 2018", kStdIpc2018, 0, false, L"", false, true, false},
      {"editorless host", kStdDin1988_300, 1, false, L"", true, false, false},
      {"editor host", kStdSvgwW3, 0, false, L"", false, true, false},
      {"diagram mode", kStdDin1988_300, 0, true, L"HARNEK", false, false, false},
      {"firm edition", kStdDin1988_300, 0, false, L"HARNEK", true, true, true},
      {"other firm", kStdDin1988_300, 0, false, L"HARNE", true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    settings().calculationStandard = c.standard;
    GetModuleProfile().firmKey = c.firm;
    SetDiagramMode(c.diagram);
    FormHostKind stub(c.host);
    CADWrapper* real = CadInterface::Get();
    CadInterface::Set(&stub);
    const bool forms = IsProtokollAvailable(), sampling = IsProbenahmeProtokollAvailable(),
               request = IsWerkstoffanfrageAvailable();
    CadInterface::Set(real);
    EXPECT_EQ(c.forms, forms);
    EXPECT_EQ(c.sampling, sampling);
    EXPECT_EQ(c.request, request);
  }
}

// Each form once through the text output and once through the module's printed report: the title
// and the hand-filled fields of its layout, and the program value the module adds.
TEST_F(ProtocolFormsTest, TextOutputAndPrintedReportShowTheForms) {
  for (const char* tool : {"pdftotext", "pdfinfo", "pdftoppm", "iconv"})
    if (!pagereaders::haveTool(tool)) GTEST_SKIP() << tool << " is not installed";
  struct Form {
    TwProtocolForm form;
    const wchar_t* title;
    const wchar_t* field;
    bool printed;  // in the test host, which is the editorless one
    void (*exportText)(const CString&, const CString&, const CStringArray&, int&);
  };
  const Form forms[] = {
      {TwProtocolForm::kDruckprobeWasser, L"Druckprobenprotokoll (Wasser)", L"Prüfdruck: ______ bar", true,
       ExportProtocolFormText<TwProtocolForm::kDruckprobeWasser>},
      {TwProtocolForm::kDruckprobeLuft, L"Druckprobenprotokoll (Druckluft)", L"Belastungsprüfung", true,
       ExportProtocolFormText<TwProtocolForm::kDruckprobeLuft>},
      {TwProtocolForm::kSpuelprotokoll, L"Spülprotokoll", L"Spülwassermenge: ______ m³", true,
       ExportProtocolFormText<TwProtocolForm::kSpuelprotokoll>},
      {TwProtocolForm::kProbenahme, L"Probenahme", L"Probe Nr.: ______", false,
       ExportProtocolFormText<TwProtocolForm::kProbenahme>},
      {TwProtocolForm::kInbetriebnahme, L"Inbetriebnahme und Einweisungsprotokoll", L"Eingewiesene Person:", true,
       ExportProtocolFormText<TwProtocolForm::kInbetriebnahme>},
      {TwProtocolForm::kWerkstoffanfrage, L"Werkstoffanfrage", L"Anfrage zur Werkstoffeignung", true,
       ExportProtocolFormText<TwProtocolForm::kWerkstoffanfrage>},
  };
  const std::wstring program = GetModuleTitle().GetString();
  for (const Form& f : forms) {
    SCOPED_TRACE(CString(f.title).ToUtf8());
    const std::string name = "form" + std::to_string(static_cast<int>(f.form)) + ".txt";
    int pages = 0;
    f.exportText(L"TXT", tempFile(name.c_str()), CStringArray(), pages);
    EXPECT_EQ(pages, 1);
    EXPECT_EQ(GetProtocolFormData(f.form).GetChildCount(), 1);
    std::string out;
    ASSERT_TRUE(pagereaders::run("iconv -f UTF-16 -t UTF-8 " + pagereaders::quote((tempDir() / name).string()), out));
    const std::wstring text = FromUtf8(out);
    for (const std::wstring& expected : {std::wstring(f.title), std::wstring(f.field), program})
      EXPECT_NE(text.find(expected), std::wstring::npos) << CString(expected.c_str()).ToUtf8() << "\n" << out;
    // The program is named once: the module title already carries the program word.
    EXPECT_EQ(text.find(L"Vexaro Vexaro"), std::wstring::npos) << out;
    GetProtocolFormData(f.form).cleanUp();
  }
  // Another output than "TXT" writes nothing.
  int pages = 0;
  ExportProtocolFormText<TwProtocolForm::kSpuelprotokoll>(L"XLS", tempFile("none.txt"), CStringArray(), pages);
  EXPECT_EQ(pages, 0);
  EXPECT_FALSE(std::filesystem::exists(tempDir() / "none.txt"));

  // The printed report of the sized house under DIN 1988-300 in the firm edition.
  settings().calculationStandard = kStdDin1988_300;
  GetModuleProfile().firmKey = L"HARNEK";
  const int printed =
      PrintModuleReportForTest(tempFile("Protokolle.pdf"), tempFile("Protokolle.png"), tempFile("listing.txt"));
  ASSERT_EQ(printed, 1);
  const std::string file = (tempDir() / "Protokolle.pdf").string();
  const int pageCount = std::stoi(pagereaders::pdfInfo(file, "Pages"));
  // Each form's page: its title in the heading, its fields below; rendered to an image.
  std::set<int> formPages;
  for (const Form& f : forms) {
    SCOPED_TRACE(CString(f.title).ToUtf8());
    int found = 0;
    for (int p = 1; p <= pageCount && !found; ++p) {
      const std::wstring text = FromUtf8(pagereaders::pdfText(file, p, p));
      if (text.find(program + L" - " + f.title) != std::wstring::npos && text.find(f.field) != std::wstring::npos)
        found = p;
    }
    if (!f.printed) {
      EXPECT_EQ(found, 0);
      continue;
    }
    ASSERT_GT(found, 0);
    formPages.insert(found);
    EXPECT_TRUE(pagereaders::renderPage(file, found, (tempDir() / ("formular" + std::to_string(found))).string()));
  }
  EXPECT_EQ(formPages.size(), std::size(forms) - 1);
}

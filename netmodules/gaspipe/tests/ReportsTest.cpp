// The gas reports on networks made in the test: the print themes by host kind and region, which
// reports apply by procedure and state, the installation nodes of a print, the header's remark and
// procedure lines, the flow-monitor proof, the protocol pages, and the section labels.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <PipeTab/DimTab.h>
#include <corebase/Localizer.h>
#include <corebase/vxAttribute.h>
#include <netframework/LabelInfo.h>
#include <netframework/NetPrintDialog.h>
#include <netframework/PrintThemes.h>
#include <netframework/vxReportUtil.h>
#include <netframework/vxResbufList.h>

#include "StubCadWrapper.h"
#include "GasHostFixture.h"
#include "gaspipe/GasCalculation.h"
#include "gaspipe/GasReports.h"
#include "netmodel/vxGasAnlage.h"
#include "netmodel/vxGasArmaturen.h"
#include "netmodel/vxGasBauteile.h"
#include "netmodel/vxGasFliessweg.h"
#include "netmodel/vxGasNetContainer.h"
#include "netmodel/vxGasTeilstrecke.h"

namespace {

std::string S(const CString& text) { return std::string(CStringA(text).GetString()); }

// The registry's main themes and sub-themes ("main/name", ticked as "+" or "-").
std::vector<std::string> Themes() {
  std::vector<std::string> out;
  for (const auto& r : GetPrintThemeRegistry().Records())
    out.push_back(S(r->mainThemeKey + L"/" + r->name + (r->ticked ? L"+" : L"-")));
  return out;
}

void ClearRegistry() {
  CPrintThemeRegistry& registry = GetPrintThemeRegistry();
  while (!registry.Records().empty())
    registry.RemoveSubTheme(registry.Records().front()->mainThemeKey, registry.Records().front()->name);
  while (!registry.MainThemes().empty()) registry.RemoveMainTheme(registry.MainThemes().front());
}

// A host of another kind than the plug-in host, for the registration only.
class OtherHost : public StubCadWrapper {
 public:
  int getHostType() override { return 0; }
};

}  // namespace

class GasReports : public GasHostFixture {
 protected:
  void SetUp() override {
    GasHostFixture::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_NE(GetGasNetContainer(), nullptr);
    gas().settings().verfahren = kGasTrgi2018;
    gas().settings().applyVerfahrenDefaults();
  }
  void TearDown() override {
    CLocalizer::instance()->changeRegionTo(L"DEU");
    GasHostFixture::TearDown();
  }
  vxGasNetContainer& gas() { return *GetGasNetContainer(); }

  template <class T>
  T* part(int connections, T* made = new T) {
    for (int i = 0; i < connections; ++i) made->addAnschluss(new vxNetAnschluss);
    gas().addBauteil(made);
    return made;
  }
  // An installation with one flow path over one section of a pipe and a consumer.
  vxGasAnlage* installation(const wchar_t* name) {
    auto* a = new vxGasAnlage;
    a->setDisplayName(name);
    gas().addAnlage(a);
    auto* s = new vxGasTeilstrecke;
    s->addBauteil(part<vxGasRohr>(2), true);
    s->addBauteil(part<vxGasVerbraucher>(1), true);
    gas().addTeilstrecke(s);
    auto* p = new vxGasFliessweg;
    p->addTeilstrecke(s, true);
    p->setNumber(1);
    gas().addFliessweg(p);
    a->addFliessweg(p);
    a->collectTeilstrecken();
    a->collectBauteile();
    return a;
  }
  // The installation names of the nodes of a text print of the TRGI report.
  std::vector<std::string> printedInstallations() {
    int pages = 0;
    PrintGasReport(GasReport::kBerechnungTrgi, nullptr, nullptr, pages);
    EXPECT_GT(pages, 0);
    std::vector<std::string> names;
    const CDataTree& root = GetGasReportData(GasReport::kBerechnungTrgi);
    for (int i = 0; i < root.GetChildCount(); ++i)
      names.push_back(S(root.GetChild(i)->GetChild(0)->GetValue(L"ANLAGE")));
    return names;
  }
};

// Host kind 1 (this host): the main theme alone with its six sub-themes. Another host: the
// framework's two, the processing sheet and the bill too, the bill not ticked, in three main themes.
TEST_F(GasReports, ThemesByHostKind) {
  // The registry as the test found it, put back at the end.
  std::vector<PRINTINFO_DATA> kept;
  for (const auto& r : GetPrintThemeRegistry().Records()) kept.push_back(*r);
  const std::vector<CString> keptMains = GetPrintThemeRegistry().MainThemes();
  ClearRegistry();
  RegisterGasPrintThemes();
  const std::vector<std::string> plugIn = Themes();
  ASSERT_EQ(plugIn.size(), 6u);
  EXPECT_EQ(GetPrintThemeRegistry().MainThemes().size(), 1u);
  for (const std::string& t : plugIn) EXPECT_EQ(t.rfind("Dozorurazorivodizeroz/", 0), 0u) << t;
  EXPECT_EQ(plugIn.back(), "Dozorurazorivodizeroz/TRGI Protokolle+");

  CADWrapper* real = CadInterface::Get();
  OtherHost other;
  ClearRegistry();
  CadInterface::Set(&other);
  RegisterGasPrintThemes();
  CadInterface::Set(real);
  const std::vector<std::string> desk = Themes();
  const size_t mains = GetPrintThemeRegistry().MainThemes().size();
  ClearRegistry();
  for (const CString& m : keptMains) GetPrintThemeRegistry().AddMainTheme(m);
  for (const PRINTINFO_DATA& r : kept) GetPrintThemeRegistry().AddSubTheme(r);

  EXPECT_EQ(mains, 3u);
  ASSERT_EQ(desk.size(), 10u);
  EXPECT_EQ(desk[0].rfind("Base/", 0), 0u);
  EXPECT_EQ(desk[2], "Dozorurazorivodizeroz/Bearbeitungsdaten+");
  EXPECT_EQ(desk[9], "Material/Stückliste-");
}

// The bill's outputs: five, six with the GOST list in the regions RUS and UKR in any case; the
// protocols offer no export.
TEST_F(GasReports, OutputsByRegion) {
  const struct {
    const wchar_t* region;
    size_t outputs;
  } cases[] = {{L"DEU", 5}, {L"ukr", 6}, {L"UKR", 6}, {L"Rus", 6}, {L"OES", 5}};
  for (const auto& c : cases) {
    CLocalizer::instance()->changeRegionTo(c.region);
    const std::vector<OutputFormatPair> pairs = SplitOutputFormats(GetBillOutputFormats());
    EXPECT_EQ(pairs.size(), c.outputs) << S(c.region);
    EXPECT_EQ(pairs.back().value == L"gost", c.outputs == 6) << S(c.region);
  }
  for (const auto& r : GetPrintThemeRegistry().Records()) {
    if (r->name != L"TRGI Protokolle") continue;
    EXPECT_TRUE(r->outputFormats.IsEmpty() && !r->exportFn);
  }
}

// Which reports apply, by procedure and state: procedure 1 only the TRF results, 4 the TRGI
// results and the proof with balancing records, 3 both ÖVGW reports; before the calculation only
// the processing sheet and the protocols.
TEST_F(GasReports, ReportsOfferedByProcedureAndState) {
  vxGasAnlage* a = installation(L"A");
  const struct {
    int procedure, state;
    bool records;
    const char* offered;  // sheet, TRGI, ÖVGW, flow paths, TRF, proof, protocols
  } cases[] = {
      {kGasTrf1996, 10, false, "0000100"},  {kGasTrf2012, 10, false, "1100000"}, {kGasTrf2012, 10, true, "1100010"},
      {kGasOevgw, 10, false, "0011000"},    {kGasTrgi2018, 9, true, "1000001"},  {kGasTrgi2018, 11, true, "1100011"},
      {kGasTrgi2008, 10, false, "1100001"}, {kGasFrei, 10, true, "1100000"},
  };
  for (const auto& c : cases) {
    gas().settings().verfahren = c.procedure;
    gas().setNetState(c.state);
    a->balancingRecords().clear();
    if (c.records) a->balancingRecords().push_back(GasBalancingRecord());
    std::string offered;
    for (int r = 0; r < kGasReportCount; ++r) offered += IsGasReportAvailable(static_cast<GasReport>(r)) ? '1' : '0';
    EXPECT_EQ(offered, c.offered) << c.procedure << " state " << c.state;
  }
}

// "Projekt" (no current installation): one node per installation in the network's order (the
// print dialog's sort is off), sorted by name for "Alphabetisch sortieren"; one chosen: its node
// alone. An unnamed one is "Unbenannte Anlage".
TEST_F(GasReports, InstallationNodesInOrderOrByName) {
  installation(L"Keller");
  vxGasAnlage* b = installation(L"");
  installation(L"Dach");
  gas().setCurrentAnlage(nullptr);
  EXPECT_EQ(printedInstallations(), (std::vector<std::string>{"Keller", "Unbenannte Anlage", "Dach"}));
  CArray<vxGasAnlage*, vxGasAnlage*> sorted = SelectGasReportInstallations();
  SortGasInstallationsByName(sorted);
  ASSERT_EQ(sorted.GetSize(), 3);
  EXPECT_EQ(S(sorted[0]->getDisplayName() + L"," + sorted[1]->getDisplayName()), "Dach,Keller");
  gas().setCurrentAnlage(b);
  EXPECT_EQ(printedInstallations(), (std::vector<std::string>{"Unbenannte Anlage"}));
  // The text export reads the text layout; printing would read the printed one.
  EXPECT_EQ(S(GetGasReportEngine(GasReport::kBerechnungTrgi)->GetMaskFilePath().Right(22)), "TXT_BerechnungTRGI.prx");
  EXPECT_EQ(S(GetGasReportLayout(GasReport::kBerechnungTrgi, true)), "BerechnungTRGI.prx");
  // Another output than "TXT" writes nothing.
  const std::string file = tempFile("xls.txt");
  int counter = 0;
  ExportGasReport(GasReport::kBerechnungTrgi, L"XLS", CString(file.c_str()), counter);
  EXPECT_EQ(counter, 0);
  EXPECT_FALSE(std::filesystem::exists(file));
}

// The remark of the TRGI report against the permitted loss (a loss equal to the limit complies),
// with the commercial switch; the ÖVGW procedure line names each resistance table once; the
// statistics put the flow monitors under ANZ2 in the TRGI report, the regulators there in ÖVGW.
// TRGI 2018 (only) says where it rounds heights, lengths, R and the sections' losses.
TEST_F(GasReports, HeaderRemarkProcedureLinesAndCounts) {
  vxGasAnlage* a = installation(L"");
  const std::string rounding =
      "\nTRGI 2018 rundet die Höhe und die Gesamtlänge (Länge + Ersatzlänge) jeder Teilstrecke auf ganze Meter, R "
      "auf das Raster der Tabelle und den Druckverlust der Teilstrecke auf ganze Pa, bevor gerechnet wird: die "
      "gedruckten Spalten ergeben diese Summen nicht genau.";
  const struct {
    int procedure;
    double zulDp;
    int commercial;
    std::string remark;
  } cases[] = {
      {kGasTrgi2018, 300.0, 0, "Der eingestellte Druckverlust entspricht den Anforderungen der TRGI" + rounding},
      {kGasTrgi2018, 301.0, 0, "Der eingestellte Druckverlust entspricht nicht der TRGI (max. 300 Pa)" + rounding},
      {kGasTrgi2008, 250.0, 1,
       "Der eingestellte Druckverlust entspricht den Anforderungen der TRGI\nGS-Prüfungen sind deaktiviert."},
      {kGasFrei, 300.0, 0, ""},
  };
  for (const auto& c : cases) {
    gas().settings().verfahren = c.procedure;
    gas().settings().zulDp = c.zulDp;
    gas().settings().gewerblich = c.commercial;
    CDataTree node;
    FillBerechnungTRGIData(a, &node);
    const CDataTree* head = node.GetChild(0);
    EXPECT_EQ(S(head->GetValue(L"BEM")), c.remark) << c.zulDp;
    EXPECT_EQ(S(head->GetValue(L"ANLAGE")), "Unbenannte Anlage");
    EXPECT_EQ(S(node.GetChild(1)->GetValue(L"ANLAGE")), "Unbenannte Anlage");
    EXPECT_EQ(node.GetChild(1)->FindValue(L"ANZ2") != nullptr, c.procedure != kGasFrei);
    // Nothing sized: the decisive flow path's node holds the program and the installation alone;
    // the consumer and section tables are filled all the same.
    ASSERT_EQ(node.GetChildCount(), 5);
    const CDataTree* flowPath = node.GetChild(2);
    EXPECT_EQ(flowPath->GetChildCount(), 0);
    EXPECT_EQ(flowPath->GetValueCount(), 2);
    EXPECT_EQ(S(flowPath->GetValue(L"ANLAGE")), "Unbenannte Anlage");
    EXPECT_EQ(node.GetChild(3)->GetChild(0)->GetChildCount(), 1);
    EXPECT_EQ(node.GetChild(4)->GetChild(0)->GetChildCount(), 1);
  }
  // Two pipe systems with their resistance tables, a third component with the first again.
  DimTabClass copper, steel;
  copper.m_sRefTab1 = L"RefZeta_Kupfer_Press";
  steel.m_sRefTab1 = L"RefZeta_Stahl_Schraub";
  a->getBauteile()[0]->getGasExt()->setPipeTable(&copper);
  a->getBauteile()[1]->getGasExt()->setPipeTable(&steel);
  gas().settings().verfahren = kGasOevgw;
  CDataTree node;
  FillBerechnungOVGWData(a, &node);
  EXPECT_EQ(S(node.GetChild(0)->GetValue(L"VERF").Mid(node.GetChild(0)->GetValue(L"VERF").Find(L'\n'))),
            "\nWiderstandsbeiwerte: Rohrsystem Kupfer gepresst\nWiderstandsbeiwerte: Rohrsystem Stahl geschraubt");
  EXPECT_NE(node.GetChild(1)->FindValue(L"ANZ2"), nullptr);
  EXPECT_EQ(node.GetChild(1)->FindValue(L"ANZ3"), nullptr);
  EXPECT_EQ(node.GetChildCount(), 2);  // no tables in the ÖVGW report
  for (vxNetBauteil* b : a->getBauteile()) b->getGasExt()->setPipeTable(nullptr);
}

// The proof of the flow monitors: flow path 7 with sub-number 0 is "7.1", without one "7"; a
// remaining pressure of exactly 0 is "OK", one below it fails the proof; no records pass it.
TEST_F(GasReports, FlowMonitorProof) {
  vxGasAnlage* a = installation(L"A");
  const auto proof = [a](std::initializer_list<GasBalancingRecord> records) {
    a->balancingRecords().assign(records);
    auto node = std::make_unique<CDataTree>();
    FillGSAbgleichData(a, node.get());
    return node;
  };
  GasBalancingRecord exact;
  exact.pathNumber = 7;
  exact.subIndex = 0;
  exact.regulatorPressure = 2300.0;
  exact.deductionPressure = 300.0;
  exact.pressureLoss = 2000.0;
  GasBalancingRecord short1 = exact;
  short1.subIndex = -1;
  short1.pressureLoss = 2000.5;
  auto ok = proof({exact});
  const CDataTree* table = ok->GetChild(0)->GetChild(0);
  EXPECT_EQ(S(table->GetChild(0)->GetValue(L"FL")), "7.1");
  EXPECT_EQ(S(table->GetChild(0)->GetValue(L"DPREST")), "0");
  EXPECT_EQ(S(table->GetChild(0)->GetValue(L"ERF")), "OK");
  EXPECT_EQ(S(table->GetValue(L"STATUS")), "Nachweis der Wirksamkeit ist erbracht.");
  auto failed = proof({exact, short1});
  table = failed->GetChild(0)->GetChild(0);
  EXPECT_EQ(S(table->GetChild(1)->GetValue(L"FL")), "7");
  EXPECT_EQ(S(table->GetChild(1)->GetValue(L"ERF")), "FEHLER");
  EXPECT_EQ(S(table->GetValue(L"STATUS")), "Nachweis der Wirksamkeit ist nicht erbracht.");
  auto none = proof({});
  EXPECT_EQ(none->GetChild(0)->GetChild(0)->GetChildCount(), 0);
  EXPECT_EQ(S(none->GetChild(0)->GetChild(0)->GetValue(L"STATUS")), "Nachweis der Wirksamkeit ist erbracht.");
}

// Blank protocol pages: six under TRGI 2018, four under TRGI 2008.
TEST_F(GasReports, ProtocolPages) {
  for (const auto& [procedure, pages] : {std::pair{kGasTrgi2018, 6}, std::pair{kGasTrgi2008, 4}}) {
    CDataTree root;
    FillProtokollData(root, procedure);
    EXPECT_EQ(root.GetChildCount(), pages);
  }
}

// The section's label values: "DPF" is the single-resistance loss (never pipe plus fittings),
// the long key of pipe plus fittings has its own value; TDL, TDM and TDQ in any case; a pipe shows
// its section's values; the module's list has the section's table first, the others by caption.
TEST_F(GasReports, SectionLabels) {
  vxGasAnlage* a = installation(L"A");
  auto* s = dynamic_cast<vxGasTeilstrecke*>(a->getTeilstrecken()[0]);
  ASSERT_NE(s, nullptr);
  s->setNumber(4);
  gas().settings().verfahren = kGasTrgi2008;
  const auto value = [](vxNetObject& o, const wchar_t* key) {
    vxAttribute attribute;
    attribute.key = key;
    bool known = false;
    if (auto* section = dynamic_cast<vxGasTeilstrecke*>(&o)) known = section->fillLabelAttribute(attribute);
    if (auto* pipe = dynamic_cast<vxGasRohr*>(&o)) known = pipe->fillLabelAttribute(attribute);
    if (!known) return std::string("?");
    if (attribute.valueType == 0) return S(attribute.text);
    return attribute.valueType == 2 ? std::to_string(attribute.intValue) : std::to_string(attribute.dblValue);
  };
  EXPECT_EQ(value(*s, L"NUM"), value(*s, L"VX_GS_LEG_NUMBER"));
  EXPECT_EQ(value(*s, L"DPF"), value(*s, L"VX_GS_PRESSURE_DIFFERENCE_FITTINGS"));
  EXPECT_NE(value(*s, L"VX_GS_PRESSURE_DIFFERENCE_PIPE_FITTINGS"), "?");
  EXPECT_EQ(value(*s, L"DPX"), "?");
  for (const wchar_t* key : {L"TDL", L"tdl", L"TdQ", L"tdm"}) EXPECT_NE(value(*s, key), "?") << S(key);
  EXPECT_EQ(value(*s, L"tdl"), "DN0 Nr.4 0.0m");
  vxNetBauteil* pipe = s->getBauteile()[0];
  EXPECT_EQ(value(*pipe, L"tdl"), value(*s, L"TDL"));

  CLabelInfoArmaturList* list = GetModuleLabelInfoList();
  ASSERT_NE(list, nullptr);
  ASSERT_GT(list->GetSize(), 2);
  EXPECT_EQ(S(list->GetAt(0)->caption), "Teilstrecke");
  EXPECT_EQ(list->GetAt(0)->items.GetSize(), 25);
  for (INT_PTR i = 2; i < list->GetSize(); ++i)
    EXPECT_LE(list->GetAt(i - 1)->caption.Compare(list->GetAt(i)->caption), 0) << S(list->GetAt(i)->caption);
}

// A write-back that an element refuses puts every element back: the drawn pipe, written before
// the consumer refused, keeps no attribute data; the report names the consumer.
TEST_F(GasReports, RefusedWriteBackPutsEveryElementBack) {
  vxGasAnlage* a = installation(L"A");
  const CString pipe = addLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1000, 0, 0));
  const CString consumer = addLine(AcGePoint3d(1000, 0, 0), AcGePoint3d(1000, 1000, 0));
  a->getBauteile()[0]->setId(pipe);
  a->getBauteile()[1]->setId(consumer);
  gas().setNetState(10);
  static CString refusing;
  refusing = consumer;
  struct Refusing : GasLabelWriter {
    int write(vxNetBauteil& c, bool markShown, int first, int second) override {
      return c.getId() == refusing ? -1 : GasLabelWriter::write(c, markShown, first, second);
    }
  } refuse;
  CString failed;
  bool written = true;
  {
    GasLabelWriterScope scope(refuse);
    written = WriteGasResultsToDrawing(&failed);
  }
  EXPECT_FALSE(written);
  EXPECT_EQ(S(failed), S(consumer));
  CString attributes;
  EXPECT_TRUE(!cad->getObjectStringVariable(CADWrapper::MODULE_GAS, L"VX_ATTR_DATA", attributes, 4, pipe) ||
              attributes.IsEmpty())
      << S(attributes);
  int named = 0;
  for (const vxReportUtil::report* r : *gas().getReports())
    named += r->title == L"Ergebnisse nicht geschrieben" && r->text.Find(L"(Element " + consumer + L")") >= 0;
  EXPECT_EQ(named, 1);
  // Without the refusal the pipe gets its section's values; not calculated, nothing is written.
  EXPECT_TRUE(WriteGasResultsToDrawing(&failed));
  EXPECT_TRUE(cad->getObjectStringVariable(CADWrapper::MODULE_GAS, L"VX_ATTR_DATA", attributes, 4, pipe));
  EXPECT_GE(attributes.Find(L"VX_GS_LEG_DN"), 0) << S(attributes);
  gas().setNetState(6);
  EXPECT_FALSE(WriteGasResultsToDrawing(&failed));
}

// The data handed to the CAD host's 3D pipes, on a small network: the "NET" tree of every component
// with its connections against a hand-written text (the DN of a connection from its own size, else the
// connected section's, else the own section's, else the component's; insulation of a connected pipe),
// and the DN lists with their "INS" trees (a pipe without DN left out, the selection honoured).
#include <gtest/gtest.h>

#include "../CaptureParts.h"
#include "netmodel/TwRohr.h"
#include "dialogs/sizing/CalculationDlg.h"

namespace {

class PipeTransfer3dTest : public CaptureFixture {
 protected:
  static vxNetAnschluss* connect(vxNetBauteil* from, vxNetBauteil* to, vxBasePoint3d at, int32_t size) {
    auto* c = new vxNetAnschluss;
    c->connected = to;
    c->position = at;
    c->nominalSize = size;
    from->addAnschluss(c);
    return c;
  }
  void build() {
    pipeA = add(TwRohr::create(L"A1"));
    tee = part(BT_TSTUECK);
    tee->setId(L"B2");
    pipeC = add(TwRohr::create(L"C3"));
    loose = part(BT_VERBRAUCHER);
    loose->setId(L"D4");
    loose->getDimension().DN = 15;
    section({pipeA, tee})->getDimension().DN = 25;
    section({pipeC})->getDimension().DN = 0;
    auto* insulated = static_cast<TwRohr*>(pipeC);
    insulated->setDaemmung(L"::::0:");
    IsoSelection& iso = insulated->getDaemmungsEigene();
    iso.m_ignoreSeries = 1;
    iso.m_thickness = 20;
    iso.m_lambda = 0.035;
    connect(pipeA, tee, {1.5, 2.0, 3.25}, 0);   // tee's section: 25
    connect(tee, pipeC, {4.0, 0.0, -1.0}, 0);   // pipe C's section has none: tee's own section, 25
    connect(tee, nullptr, {5.0, 0.0, 0.0}, 0);  // open
    connect(pipeC, tee, {4.0, 0.0, -1.0}, 32);  // its own size
    connect(loose, pipeC, {9.0, 9.0, 9.0}, 0);  // no section anywhere: the component's own 15
  }
  vxNetBauteil* pipeA = nullptr;
  TestPart* tee = nullptr;
  vxNetBauteil* pipeC = nullptr;
  TestPart* loose = nullptr;
};

TEST_F(PipeTransfer3dTest, NetTreeByHand) {
  build();
  CString name;
  ASSERT_TRUE(static_cast<TwRohr*>(pipeC)->getDaemmungText(name, false, false));
  name.Replace(L"\n", L"\\n");  // as the text form quotes it
  const CString expected = CString(
                               L"NET {\n"
                               L"\tBT {\n"
                               L"\t\tID = \"A1\";\n"
                               L"\t\tANS {\n"
                               L"\t\t\tPOS = \"1.5000000000:2.0000000000:3.2500000000\";\n"
                               L"\t\t\tCON_ID = \"B2\";\n"
                               L"\t\t\tDN = \"25.000000\";\n"
                               L"\t\t}\n"
                               L"\t}\n"
                               L"\tBT {\n"
                               L"\t\tID = \"B2\";\n"
                               L"\t\tANS {\n"
                               L"\t\t\tPOS = \"4.0000000000:0.0000000000:-1.0000000000\";\n"
                               L"\t\t\tCON_ID = \"C3\";\n"
                               L"\t\t\tDN = \"25.000000\";\n"
                               L"\t\t\tISO_THICKNESS_M = \"0.020000\";\n"
                               L"\t\t\t\"ISO_LAMBDA_W/MK\" = \"0.035000\";\n"
                               L"\t\t\tISO_NAME = \"") +
                           name +
                           L"\";\n"
                           L"\t\t}\n"
                           L"\t\tANS {\n"
                           L"\t\t\tPOS = \"5.0000000000:0.0000000000:0.0000000000\";\n"
                           L"\t\t}\n"
                           L"\t}\n"
                           L"\tBT {\n"
                           L"\t\tID = \"C3\";\n"
                           L"\t\tANS {\n"
                           L"\t\t\tPOS = \"4.0000000000:0.0000000000:-1.0000000000\";\n"
                           L"\t\t\tCON_ID = \"B2\";\n"
                           L"\t\t\tDN = \"32.000000\";\n"
                           L"\t\t}\n"
                           L"\t}\n"
                           L"\tBT {\n"
                           L"\t\tID = \"D4\";\n"
                           L"\t\tANS {\n"
                           L"\t\t\tPOS = \"9.0000000000:9.0000000000:9.0000000000\";\n"
                           L"\t\t\tCON_ID = \"C3\";\n"
                           L"\t\t\tDN = \"15.000000\";\n"
                           L"\t\t\tISO_THICKNESS_M = \"0.020000\";\n"
                           L"\t\t\t\"ISO_LAMBDA_W/MK\" = \"0.035000\";\n"
                           L"\t\t\tISO_NAME = \"" +
                           name +
                           L"\";\n"
                           L"\t\t}\n"
                           L"\t}\n"
                           L"}\n";
  CString tree = BuildNet3dTree();
  tree.Replace(L"\r\n", L"\n");
  EXPECT_EQ(tree.ToUtf8(), expected.ToUtf8());
}

TEST_F(PipeTransfer3dTest, DnListsLeaveOutPipesWithoutDn) {
  build();
  struct Case {
    std::vector<CString> selection;
    std::vector<CString> ids;
  } cases[] = {{{}, {L"A1"}}, {{L"C3"}, {}}, {{L"A1", L"B2"}, {L"A1"}}};
  for (const Case& c : cases) {
    CStringArray selection, ids, insulation;
    vxIntArray dns;
    for (const CString& s : c.selection) selection.Add(s);
    BuildPipeDnLists(selection, ids, dns, insulation);
    ASSERT_EQ(ids.GetSize(), static_cast<INT_PTR>(c.ids.size()));
    ASSERT_EQ(dns.GetSize(), ids.GetSize());
    ASSERT_EQ(insulation.GetSize(), ids.GetSize());
    for (INT_PTR i = 0; i < ids.GetSize(); ++i) {
      insulation[i].Replace(L"\r\n", L"\n");
      EXPECT_EQ(ids[i], c.ids[size_t(i)]);
      EXPECT_EQ(dns[i], 25);
      EXPECT_EQ(insulation[i].ToUtf8(),
                std::string("INS {\n\tBT {\n\t\tID = \"A1\";\n\t\tISO_THICKNESS_M = \"0.000000\";\n"
                            "\t\t\"ISO_LAMBDA_W/MK\" = \"0.000000\";\n\t\tISO_NAME = \"-\";\n\t}\n}\n"));
    }
  }
}

}  // namespace

// A print job run by the print frame over its view.
#include "corebase/DataTree.h"
#include "corebase/PrintEngine.h"

#include <gtest/gtest.h>

#include <afx/encoding.h>

#include <memory>
#include <vector>

namespace {

// A view as the modules derive it: lays out in OnBeginPrinting, prints pages.
class CReportView : public CPrintView {
 public:
  std::vector<UINT> printed;
  void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) override {
    CPrintView::OnBeginPrinting(pDC, pInfo);
    pInfo->SetMaxPage(static_cast<UINT>(m_engine->WriteTempFile(-1)));
  }
  void OnPrint(CDC* pDC, CPrintInfo* pInfo) override {
    printed.push_back(pInfo->m_nCurPage);
    CPrintView::OnPrint(pDC, pInfo);
  }
};

TEST(PrintFrame, RunsTheJobOverEveryPageOfTheView) {
  std::unique_ptr<CPrintEngine> engine(CPrintEngine::newInstance(nullptr));
  ASSERT_TRUE(engine->SetMaskFilePath(
      afx::NarrowToWide(std::string(VX_TEST_DATA_DIR) + "/print/TXT_Teilstrecken.prx").c_str()));
  CDataTree report;
  for (int i = 0; i < 2; ++i) {
    CDataTree* node = report.AddChild()->AddChild(L"ANLAGE");
    engine->SetDataPtr(node->GetParent());
    node->AddValue(L"ANLAGE", i == 0 ? L"Nord" : L"Süd");
  }
  auto* view = new CReportView;
  view->SetPrintEngine(engine.get());
  CPrintFrame frame;
  frame.SetView(view);
  EXPECT_EQ(frame.StartPrinting(TRUE), 2);
  EXPECT_EQ(view->printed, (std::vector<UINT>{1, 2}));
  EXPECT_EQ(frame.StartPrinting(FALSE), 2);
}

}  // namespace

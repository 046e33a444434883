// Every caption of the drainage module's dialogs fits its control on the screen: each dialog
// constructed and every template it was given measured with the face and the dialog units the
// windows are drawn with.
#include <gtest/gtest.h>

#include <memory>

#include <draw2d/CairoBackend.h>

#include "CaptionCheck.h"
#include "drainnet/CB1Dialog.h"

namespace {

TEST(DrainDialogCaptions, FitTheirControls) {
  draw2d::InstallBackend();
  CDialogTemplatesGiven given;
  {
    CB1Dialog pipe(nullptr, nullptr);  // the pipe is not needed for the layout
  }
  const std::vector<CDialogTemplate> all = given.Templates();
  EXPECT_GE(all.size(), 1u);
  const std::vector<CString> cut = CutCaptionsOf(all);
  EXPECT_TRUE(cut.empty()) << cut.size() << " captions are cut:\n" << CStringA(CaptionLines(cut)).GetString();
}

}  // namespace

// vxlabel: prints the labels of a data tree into a PDF, or writes the
// preview pages as PNG, through the label print dialog driven by a script
// built from the options (or the choices stored at the last run).
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "afx/app.h"
#include "afx/path.h"
#include "afx/ui/driver.h"
#include "vxLabel/LabelDialogs.h"
#include "vxLabel/vxLabel.h"

namespace {

int usage() {
  std::fprintf(stderr,
               "usage: vxlabel print <labels.tree> <label folder> <out.pdf> [options]\n"
               "       vxlabel preview <labels.tree> <label folder> <out folder> [options]\n"
               "options: --maker NAME  --label NAME  --style NAME  --frames\n"
               "Without --maker, --label or --style the choices of the last run are taken.\n");
  return 2;
}

int fail(const std::string& why) {
  std::fprintf(stderr, "vxlabel: %s\n", why.c_str());
  return 1;
}

std::string utf8(const CString& s) { return s.ToUtf8(); }

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() < 4 || (args[0] != "print" && args[0] != "preview")) return usage();
  const bool preview = args[0] == "preview";
  CString maker, label, style;
  bool frames = false;
  for (size_t i = 4; i < args.size(); ++i) {
    auto value = [&](CString& out) {
      if (i + 1 >= args.size()) return false;
      out = CString(args[++i].c_str());
      return !out.IsEmpty();
    };
    if (args[i] == "--maker") {
      if (!value(maker)) return usage();
    } else if (args[i] == "--label") {
      if (!value(label)) return usage();
    } else if (args[i] == "--style") {
      if (!value(style)) return usage();
    } else if (args[i] == "--frames") {
      frames = true;
    } else {
      return usage();
    }
  }
  namespace fs = std::filesystem;
  std::error_code ec;
  if (!fs::is_directory(args[2], ec)) return fail("no such label folder: " + args[2]);
  AfxWinInit();

  const CString treePath = AfxWindowsPath(args[1]);
  std::unique_ptr<CProNodeBase> data(CProNodeBase::ReadFromFile(treePath.GetString(), 1));
  if (!data) return fail("cannot read the label data " + args[1]);
  if (!data->findChild(L"Label")) return fail("no \"Label\" in " + args[1]);
  const CString folder = AfxWindowsPath(args[2]);
  const auto makers = vxlabel::BuildManufacturerMap({folder});
  if (makers.empty()) return fail("no .lbl files in " + args[2]);
  if (!maker.IsEmpty() && !makers.count(maker)) return fail("no manufacturer " + utf8(maker) + " in " + args[2]);
  const CString out = AfxWindowsPath(args[3]);
  if (preview && !fs::is_directory(args[3], ec) && !fs::create_directories(args[3], ec))
    return fail("cannot make the folder " + args[3]);

  // What the user does in the print dialog.
  CScriptedDriver driver;
  CString failure;
  driver.SetFailureHandler([&](const CString& what) {
    if (failure.IsEmpty()) failure = what;
  });
  int pages = 0;
  CString chosenLabel;
  driver.In(CDlgChooseLabel::IDD);
  if (!maker.IsEmpty()) driver.Choose(CDlgChooseLabel::IDC_MAKERS, maker);
  if (!label.IsEmpty()) driver.Choose(CDlgChooseLabel::IDC_LABELS, label);
  if (!style.IsEmpty()) driver.Choose(CDlgChooseLabel::IDC_STYLES, style);
  driver.Check(CDlgChooseLabel::IDC_FRAMES, frames ? BST_CHECKED : BST_UNCHECKED);
  driver.Do(
      [&](CWnd& w) {
        auto& dlg = static_cast<CDlgChooseLabel&>(w);
        dlg.m_previewFolder = preview ? out : CString();
        if (const LabelDimensions* d = dlg.CurrentLabel()) chosenLabel = d->name;
      },
      L"settings");
  if (preview) {
    driver.Press(CDlgChooseLabel::IDC_PREVIEW);
  } else {
    driver.Press(CDlgChooseLabel::IDC_PRINT);
    driver.PickPrintFile(out);
  }
  driver.Do([&](CWnd& w) { pages = static_cast<CDlgChooseLabel&>(w).m_nLastPages; }, L"result");
  driver.Press(IDOK);
  {
    CUserInteractionDriverScope scope(driver);
    CStringList folders;
    folders.AddTail(folder);
    vxLabel(&folders, data.get());
  }
  if (!failure.IsEmpty()) {
    CString shown;
    for (const auto& m : driver.Messages()) shown += m.text + L"\n";
    // The message the dialog showed, else the step that could not be taken.
    return fail(utf8(shown.IsEmpty() ? failure.SpanExcluding(L"\n") : shown));
  }
  if (pages <= 0) return fail("nothing was printed (no label chosen, or no copies)");
  std::printf("%s: %d %s%s\n", utf8(chosenLabel).c_str(), pages, preview ? "preview pages in " : "pages in ",
              args[3].c_str());
  return 0;
}

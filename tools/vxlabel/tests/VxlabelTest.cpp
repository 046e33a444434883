// The vxlabel command on the fixture label folder: print, preview, stored
// choices and bad input.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

#include "PageReaders.h"
#include "afx/app.h"
#include "afx/path.h"
#include "corebase/ProNode.h"

namespace {

namespace fs = std::filesystem;
namespace pr = pagereaders;

class VxlabelTest : public testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() /
          ("vx_vxlabel_" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
           std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "labels");
    const fs::path data = std::string(VX_TEST_DATA_DIR);
    fs::copy_file(data / "Acme.lbl", dir / "labels" / "Acme.lbl");
    fs::copy_file(data / "format.tree", dir / "labels" / "format.tree");
    CProNodeBase tree(L"Etiketten");
    CProNodeBase* a = tree.AddChild(L"Label");
    a->AddAttr(L"Properties", L"3");
    a->AddChild(L"Content")->AddAttr(L"Header", L"Ventil Nord&nKeller");
    CProNodeBase* b = tree.AddChild(L"Label");
    b->AddAttr(L"Properties", L"0");
    b->AddChild(L"Content")->AddAttr(L"Text", L"Niemals");
    ASSERT_TRUE(tree.WriteToFile(AfxWindowsPath((dir / "labels.tree").string()).GetString()));
  }
  void TearDown() override { fs::remove_all(dir); }

  // Runs the command with its own registry file; exit code, output and errors.
  int run(const std::string& arguments) {
    const std::string cmd = "VX_REGISTRY_FILE=" + pr::quote((dir / "registry.txt").string()) + " " +
                            pr::quote(VXLABEL_EXE) + " " + arguments + " 2>" + pr::quote((dir / "err.txt").string());
    FILE* p = popen(cmd.c_str(), "r");
    out.clear();
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    const int status = pclose(p);
    std::ifstream e(dir / "err.txt");
    err.assign(std::istreambuf_iterator<char>(e), {});
    return WEXITSTATUS(status);
  }
  std::string q(const fs::path& p) const { return pr::quote(p.string()); }
  std::string common() const { return q(dir / "labels.tree") + " " + q(dir / "labels") + " "; }

  fs::path dir;
  std::string out, err;
};

TEST_F(VxlabelTest, PrintsAndRemembersTheChoice) {
  if (!pr::haveTool("pdfinfo")) GTEST_SKIP() << "poppler-utils missing";
  ASSERT_EQ(run("print " + common() + q(dir / "a.pdf") + " --maker Acme --label 'A4-8 100 x 70' --frames"), 0) << err;
  EXPECT_EQ(out, "A4-8: 1 pages in " + (dir / "a.pdf").string() + "\n");
  EXPECT_EQ(pr::pdfInfo((dir / "a.pdf").string(), "Pages"), "1");
  const std::string text = pr::pdfText((dir / "a.pdf").string());
  size_t count = 0;
  for (size_t at = text.find("Ventil Nord"); at != std::string::npos; at = text.find("Ventil Nord", at + 1)) ++count;
  EXPECT_EQ(count, 3u) << text;
  EXPECT_EQ(text.find("Niemals"), std::string::npos);

  // Without options the stored choices give the same pages.
  ASSERT_EQ(run("print " + common() + q(dir / "b.pdf")), 0) << err;
  EXPECT_EQ(pr::pdfInfo((dir / "b.pdf").string(), "Pages"), "1");
  EXPECT_EQ(pr::pdfText((dir / "b.pdf").string()), text);

  // Another label: 5 x 3 cm strips, 36 to the page.
  ASSERT_EQ(run("print " + common() + q(dir / "c.pdf") + " --label Streifen --style Gross"), 0) << err;
  EXPECT_EQ(out, "Streifen: 1 pages in " + (dir / "c.pdf").string() + "\n");
}

TEST_F(VxlabelTest, PreviewWritesPngPages) {
  if (!pr::havePythonModule("PIL")) GTEST_SKIP() << "python3-pil missing";
  ASSERT_EQ(run("preview " + common() + q(dir / "preview") + " --maker Acme --label 'A4-8 100 x 70'"), 0) << err;
  ASSERT_TRUE(fs::exists(dir / "preview" / "Vorschau_001.png"));
  EXPECT_FALSE(fs::exists(dir / "preview" / "Vorschau_002.png"));
  std::string info;
  ASSERT_TRUE(pr::run(std::string(pr::kPython) + " -c \"from PIL import Image; print(Image.open('" +
                          (dir / "preview" / "Vorschau_001.png").string() + "').format)\"",
                      info));
  EXPECT_EQ(info, "PNG\n");
}

TEST_F(VxlabelTest, BadInputGivesAMessageAndExitOne) {
  std::ofstream(dir / "damaged.tree") << "Etiketten { Label { Properties = \"3\";";
  std::ofstream(dir / "other.tree") << "Data { Profile { Name = \"x\"; } }";
  struct {
    std::string args;
    std::string message;
  } cases[] = {
      {"print " + q(dir / "damaged.tree") + " " + q(dir / "labels") + " " + q(dir / "x.pdf"), "cannot read"},
      {"print " + q(dir / "other.tree") + " " + q(dir / "labels") + " " + q(dir / "x.pdf"), "no \"Label\""},
      {"print " + q(dir / "missing.tree") + " " + q(dir / "labels") + " " + q(dir / "x.pdf"), "cannot read"},
      {"print " + common() + q(dir / "x.pdf") + " --maker Nobody", "no manufacturer Nobody"},
      {"print " + q(dir / "labels.tree") + " " + q(dir / "nofolder") + " " + q(dir / "x.pdf"), "no such label folder"},
      {"print " + common() + q(dir / "x.pdf") + " --label Fehlt", "Fehlt"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(run(c.args), 1) << c.args;
    EXPECT_NE(err.find(c.message), std::string::npos) << c.args << ": " << err;
    EXPECT_FALSE(fs::exists(dir / "x.pdf"));
  }
  EXPECT_EQ(run("print " + common()), 2);
  EXPECT_EQ(run("print " + common() + q(dir / "x.pdf") + " --bogus"), 2);
}

}  // namespace

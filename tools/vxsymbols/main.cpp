// vxsymbols: draws a slide (a slide file or a slide of a library) into a PNG,
// or lists the pages and symbols of a symbol folder that pass the filters.
#include <afxwin.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "VexaroPlanungUI/symbols/NodeFilters.h"
#include "VexaroPlanungUI/symbols/Slide.h"
#include "VexaroPlanungUI/symbols/SymbolFileManager.h"
#include "afx/app.h"
#include "afx/path.h"
#include "coreext/CatalogManager.h"
#include "corebase/DataTree.h"
#include "corebase/Localizer.h"
#include "corebase/VexaroVarsMgr.h"

namespace {

int usage() {
  std::fprintf(stderr,
               "usage: vxsymbols slide <file.sld | library.slb> [name] <out.png> [--width N]\n"
               "       vxsymbols list <folder>\n"
               "The folder holds \"Support\" and \"User-Standards\", each with \"Symbol Toolbars\".\n");
  return 2;
}

int fail(const std::string& why) {
  std::fprintf(stderr, "vxsymbols: %s\n", why.c_str());
  return 1;
}

bool endsWithNoCase(const std::string& s, const std::string& tail) {
  if (s.size() < tail.size()) return false;
  for (size_t i = 0; i < tail.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(s[s.size() - tail.size() + i])) != tail[i]) return false;
  return true;
}

int slide(std::vector<std::string> args) {
  int width = 400;
  for (size_t i = 0; i < args.size(); ++i)
    if (args[i] == "--width") {
      if (i + 1 >= args.size()) return usage();
      width = std::atoi(args[i + 1].c_str());
      if (width < 1 || width > 8192) return fail("the width is 1 to 8192 pixels");
      args.erase(args.begin() + static_cast<long>(i), args.begin() + static_cast<long>(i) + 2);
      break;
    }
  const bool library = !args.empty() && endsWithNoCase(args[0], ".slb");
  if (args.size() != (library ? 3u : 2u)) return usage();
  CSlide s;
  s.SetForegroundColor(RGB(0, 0, 0));  // on white
  const CString source = AfxWindowsPath(args[0]);
  const int ok = library ? s.Load(source, CString(args[1].c_str())) : s.Load(nullptr, source);
  if (!ok) return fail("cannot read the slide " + (library ? args[1] + " of " : std::string()) + args[0]);
  if (s.highX == 0 || s.highY == 0) return fail("the slide has no extents: " + args[0]);
  const int height = std::max(1, static_cast<int>(std::lround(static_cast<double>(width) * s.highY / s.highX)));
  if (height > 8192) return fail("the slide is too narrow for that width");
  CDrawTarget target;
  target.kind = CDrawTargetKind::Png;
  target.path = AfxWindowsPath(args.back());
  target.width = width;
  target.height = height;
  CDC dc;
  CString why;
  if (!dc.CreateTargetDC(target, &why)) return fail(why.ToUtf8());
  dc.StartDoc(L"slide");
  dc.StartPage();
  dc.FillSolidRect(0, 0, width, height, RGB(255, 255, 255));
  s.Draw(&dc, RECT{0, 0, width, height}, 0);
  dc.EndPage();
  if (dc.EndDoc() <= 0) return fail("cannot write " + args.back());
  std::printf("%s: %d x %d dots, %zu points, %d x %d pixels\n", args.back().c_str(), s.highX, s.highY, s.points.size(),
              width, height);
  return 0;
}

int list(const std::string& folder) {
  std::error_code ec;
  if (!std::filesystem::is_directory(folder, ec)) return fail("no such folder: " + folder);
  CStringArray none;
  vxCatalogManager::getInstance()->init(L"Desktop.info", CLocalizer::instance()->GetMyRegionsToken(), none);
  CVexaroVarsMgr::set(L"SYMBOLE_PATH", AfxWindowsPath(folder), 0);
  CSymbolFileManager* mgr = CSymbolFileManager::GetInstance();
  mgr->CollectFiles();
  if (mgr->files.empty()) return fail("no symbol files below " + folder);
  for (const auto& [path, file] : mgr->files) {
    std::printf("%s\n", CString(path.c_str()).ToUtf8().c_str());
    if (file->listFile) std::printf("  (listed in %s)\n", file->listFile->path.ToUtf8().c_str());
    const CNode* pages = file->tree ? file->tree->FindChild(L"Pages") : nullptr;
    if (!pages) continue;
    for (CNode* page = pages->FindChild(L"Page"); page; page = pages->FindChild(L"Page", page)) {
      if (!NodeFilters::CheckPageFilters(page)) continue;
      std::printf("  page \"%s\"\n", Symbols::GetSymbolValue(page, L"DisplayName").ToUtf8().c_str());
      for (CNode* sym = page->FindChild(L"Symbol"); sym; sym = page->FindChild(L"Symbol", sym)) {
        if (!NodeFilters::CheckSymbolFilters(sym)) continue;
        const CString block = Symbols::GetSymbolValue(sym, L"BlockName");
        if (block.IsEmpty()) continue;
        std::printf("    %s \"%s\"\n", block.ToUtf8().c_str(),
                    file->GetSymbolValue(sym, L"DisplayName").ToUtf8().c_str());
      }
    }
  }
  mgr->Reset();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty()) return usage();
  AfxWinInit();
  const std::string command = args[0];
  args.erase(args.begin());
  if (command == "slide") return slide(args);
  if (command == "list" && args.size() == 1) return list(args[0]);
  return usage();
}

// The riser-scheme and pre-wall modules' commands in the drawing window: the
// words, their menu texts and their run through the main window's pages.
#include "DeskModuleMenus.h"

#include <calcbase/Structure.h>
#include <calcbase/calcbase.h>

#include <memory>

#include "DeskText.h"
#include "MainFrame.h"

namespace {

// The scheme modules in the host's order of the media, with the key of their
// words (the media's suffixes of the scheme's files).
struct SchemeModule {
  unsigned module;
  const wchar_t* trade;
  const wchar_t* key;
};
const SchemeModule kSchemes[] = {
    {816, L"Trinkwasser", L"TW"}, {800, L"Heizung", L"HZ"}, {832, L"Abwasser", L"AW"}, {848, L"Gas", L"GAS"}};
constexpr unsigned kPreWallModule = 864;
// The scheme page's calculation, the pre-wall module's new wall and calculation.
constexpr UINT kSchemeCalculate = 13005, kNewPreWall = 30500, kPreWallCalculate = 129;

CProElement* FirstStorey(CProjekt& project) {
  CProElement* section = htFirstSection(project);
  CProElement* holder = section ? section : &project.GetBuildingRoot();
  for (int i = 0; i < holder->GetChildCount(); ++i)
    if (holder->GetChild(i)->GetType() == kHtStoreyType) return holder->GetChild(i);
  return nullptr;
}

// The index of the module's page of that label among the pages of the
// element's type (0 when the type has one page).
int PageIndex(CProjekt& project, int type, unsigned module, const CString& label) {
  CProEleViewParam* param = project.getFirstproEleViewParam(type, module);
  if (!param) return -1;
  if (param->subPages.empty()) return param->label == label ? 0 : -1;
  for (size_t i = 0; i < param->subPages.size(); ++i)
    if (param->subPages[i].label == label) return int(i);
  return -1;
}

}  // namespace

std::vector<DeskModuleCommand> DeskModuleCommands(unsigned module) {
  using Target = DeskModuleCommand::Target;
  std::vector<DeskModuleCommand> out;
  for (const SchemeModule& s : kSchemes) {
    if (s.module != module) continue;
    const CString trade = DeskText(s.trade) + L": ", word = CString(L"SCHEMA") + s.key;
    out.push_back({word, trade + DeskText(L"Schema"), module, Target::Building, DeskText(L"Schema"), 0});
    out.push_back({word + L"GESCHOSS", trade + DeskText(L"Geschosseinstellungen..."), module, Target::FirstStorey,
                   DeskText(L"Einstellungen"), 0});
    out.push_back({word + L"BERECHNEN", trade + DeskText(L"Rodevuze berechnen"), module, Target::Building,
                   DeskText(L"Schema"), kSchemeCalculate});
  }
  if (module == kPreWallModule) {
    const CString page = DeskText(L"Schnelleingabe");
    out.push_back({L"RIDARUD", page, module, Target::Building, page, 0});
    out.push_back({L"RIDARUDNEU", DeskText(L"Neue Ridarud"), module, Target::Building, page, kNewPreWall});
    out.push_back(
        {L"RIDARUDBERECHNEN", DeskText(L"Ridarud berechnen"), module, Target::Building, page, kPreWallCalculate});
  }
  return out;
}

int RunDeskModuleCommand(const DeskModuleCommand& c) {
  auto* frame = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
  CProjekt* project = htGlobalData.project;
  if (!frame || !frame->GetSafeHwnd() || !project || !project->GetModuleItem(c.module)) return 0;
  CProElement* element =
      c.target == DeskModuleCommand::Target::FirstStorey ? FirstStorey(*project) : &project->GetBuildingRoot();
  if (!element) return 0;
  const int page = PageIndex(*project, element->GetType(), c.module, c.page);
  if (page < 0) return 0;
  // As the module's row on the start page: switched on, its pages offered.
  frame->Workbench().SetModuleActive(c.module, true);
  frame->RecountVisiblePageButtons();
  NavigationRecord record;
  record.moduleType = c.module;
  record.moduleSelection = page;
  record.elementId = element->GetId();
  frame->GoToElementControl(record);
  // A page tree shown first takes the page choice for its own first
  // element: the element's page is chosen again, as a click on its tab does.
  CModuleTabWnd& tabs = frame->ModuleTabs();
  if (CProEleViewParam* shown = tabs.CurrentViewParam();
      shown && !shown->subPages.empty() && shown->currentSubPage != page) {
    tabs.m_moduleSelection = page;
    frame->Workbench().SelectElement(element, c.module);
  }
  CWnd* view = tabs.CurrentView();
  const CProEleViewParam* shown = tabs.CurrentViewParam();
  if (!view || !shown || shown->moduleKey != c.module) return 0;
  // To the page itself, which answers its commands.
  if (c.command) view->SendMessage(WM_COMMAND, c.command, 0);
  return 1;
}

std::vector<DrawingModuleMenu> DeskModuleMenus() {
  CProjekt* project = htGlobalData.project;
  if (!AfxGetMainWnd() || !project) return {};
  const auto menu = [&](const CString& title, const std::vector<unsigned>& modules) {
    DrawingModuleMenu m;
    m.title = title;
    auto commands = std::make_shared<std::vector<DeskModuleCommand>>();
    for (unsigned module : modules)
      if (project->GetModuleItem(module))
        for (DeskModuleCommand& c : DeskModuleCommands(module)) {
          m.commands.push_back({c.word, c.caption});
          commands->push_back(std::move(c));
        }
    m.start = [commands](const CString& word) {
      for (const DeskModuleCommand& c : *commands)
        if (c.word.CompareNoCase(word) == 0) return RunDeskModuleCommand(c);
      return 0;
    };
    return m;
  };
  std::vector<DrawingModuleMenu> out;
  std::vector<unsigned> schemes;
  for (const SchemeModule& s : kSchemes) schemes.push_back(s.module);
  for (DrawingModuleMenu m : {menu(DeskText(L"Schema"), schemes), menu(DeskText(L"Ridarud"), {kPreWallModule})})
    if (!m.commands.empty()) out.push_back(std::move(m));
  return out;
}

// The desktop's calculation modules in the drawing window's menu row: the
// riser schemes of the four media and the pre-wall module. Their commands are
// answered by their pages in the main window, so each word shows the
// module's page of an element there (the module switched on first, as its
// row on the start page does) and hands the page's command to it.
#pragma once

#include <afx/string.h>

#include <vector>

#include "DrawingCommands.h"

struct DeskModuleCommand {
  CString word;
  CString caption;
  unsigned module = 0;  // the module number
  enum class Target { Building, FirstStorey } target = Target::Building;
  CString page;      // the label of the module's page to show
  UINT command = 0;  // the page's command; 0 shows the page only
};

// The commands of the modules the open project knows, one menu per kind
// ("Schema", "Ridarud"); none without a main window or project.
std::vector<DrawingModuleMenu> DeskModuleMenus();
// The commands of a module number (empty for another number).
std::vector<DeskModuleCommand> DeskModuleCommands(unsigned module);
// Runs a command in the main window: 1 when its page was shown (and its
// command handed to it), else 0.
int RunDeskModuleCommand(const DeskModuleCommand& command);

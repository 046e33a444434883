// `vxbatch scheme --project <project.tree> [--net heating|potable] [--calculate]
// [<file.scheme> | <heating project.pro|.vtm>] <output folder>`: the scheme kept in a project's elements, drawn, checked, calculated, labelled
// and its reports published by the extension module of its medium; a heating project is imported
// into the project's scheme first.
#pragma once

namespace vxbatch {

// The whole command (argv[1] is "scheme", one argument is "--project"); the exit status: 0 done, 3
// refused by the check (a cancelled component dialog, a refused symbol) or not calculated, 1
// failed, 2 wrong usage.
int RunProjectSchemeCommand(int argc, char** argv);

}  // namespace vxbatch

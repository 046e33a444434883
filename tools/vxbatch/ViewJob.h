// `vxbatch view <drawing.dxf> <output folder>`: pictures and a 1:50 poster
// of a drawing's model space.
#pragma once

namespace vxbatch {

// The whole command from its arguments; the exit status.
int RunViewCommand(int argc, char** argv);

}  // namespace vxbatch

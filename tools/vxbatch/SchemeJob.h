// `vxbatch scheme [--net heating|potable|gas|sewerage] <file.scheme | drawing.dxf> <output folder>`:
// a riser scheme drawn into a scheme drawing, saved as DXF, a picture and an A3 sheet, with a listing.
#pragma once

class CSgFiler;

namespace vxbatch {

// The whole command from its arguments (argv[1] is "scheme"); the exit status:
// 0 drawn, 3 refused by the symbol check, 1 failed, 2 wrong usage.
int RunSchemeCommand(int argc, char** argv);

// The symbol files of the scheme's generator page, whose symbol properties the drawing reads.
void RegisterSchemeGeneratorPage(const CSgFiler& scheme);

}  // namespace vxbatch

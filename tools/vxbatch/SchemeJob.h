// `vxbatch scheme [--net heating|potable|gas|sewerage] <file.scheme | drawing.dxf> <output folder>`:
// a riser scheme drawn into a scheme drawing, saved as DXF, a picture and an A3 sheet, with a listing.
#pragma once

#include <afx.h>

class CSgFiler;

namespace vxbatch {

// The whole command from its arguments (argv[1] is "scheme"); the exit status:
// 0 drawn, 3 refused by the symbol check, 1 failed, 2 wrong usage.
int RunSchemeCommand(int argc, char** argv);

// The symbol files of the scheme's generator page, whose symbol properties the drawing reads.
void RegisterSchemeGeneratorPage(const CSgFiler& scheme);

// What a heating scheme kept in the working drawing hands to the heating module: its catalogue,
// its module settings and the heat generator's drawn element with the design temperatures (°C)
// of the generator's riser. False when the drawing keeps no heating scheme; `generator` stays
// empty when the scheme's generator is not drawn exactly once, `problem` says why.
struct HeatingSchemeHandOver {
  CString catalogueKey, catalogueText, settings, generator, problem;
  double supply = 0.0, returnTemperature = 0.0;
};
bool ReadHeatingSchemeHandOver(HeatingSchemeHandOver& out);

}  // namespace vxbatch

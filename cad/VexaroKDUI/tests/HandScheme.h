// The heating scheme of part one worked by hand: three storeys (3000/150/200,
// 2800/150/200, 2800/150/250), two risers, six symbols with their heights.
#pragma once

#include "MemoryHost.h"
#include "VexaroKDUI/SgDrawing.h"
#include "VexaroKDUI/SgFiler.h"

inline void Add(CSgFiler& filer, int storey, int riser, int side, const wchar_t* block, int height) {
  SG::tSymbol symbol;
  symbol.SetBlockName(block);
  symbol.GetProps().Height = height;
  filer.GetStorey(storey).GetStrang(riser).Sides[side].Symbols.Append(symbol);
}

// The heating scheme worked by hand: three storeys, two risers, six symbols.
struct HandScheme : CHostedScheme {
  HandScheme() : CHostedScheme(SG::NetHeating, 3, 2) {
    const int values[3][3] = {{3000, 150, 200}, {2800, 150, 200}, {2800, 150, 250}};
    const wchar_t* names[3] = {L"Erdgeschoss", L"1. Obergeschoss", L"2. Obergeschoss"};
    for (int s = 0; s < 3; ++s) {
      SG::tStorey& storey = filer.GetStorey(s);
      storey.Height = values[s][0];
      storey.Bodenaufbau = values[s][1];
      storey.Deckendicke = values[s][2];
      storey.Name = names[s];
    }
    filer.Settings.SymbolDist = 0.3;
    filer.Settings.PipeSpacingHeating = 100;
    Add(filer, 0, 0, 0, L"H_701", 300);
    Add(filer, 0, 0, 0, L"H_VERBRAUCHER", 800);
    Add(filer, 1, 0, 1, L"H_VERBRAUCHER", 800);
    Add(filer, 2, 1, 0, L"H_701", 300);
    Add(filer, 0, 1, 1, L"H_701", 300);
    Add(filer, 0, 1, 1, L"H_701", 300);
    // The engine's own drawing of the two pipes: the scheme has no heat
    // generator, which the heating drawing's check asks for.
    filer.SetDrawing(new CSgDrawingPlain(&filer));
  }
  const SG::tSymbol& At(int storey, int riser, int side, int k) {
    return filer.GetStorey(storey).GetStrang(riser).Sides[side].Symbols[k];
  }
};

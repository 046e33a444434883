// The α of SNiP 2.04.01-85 / SP 30.13330.2016 peak flows, q = 5 · q0 · α: by the number of tapping
// points N and their probability of use P, from the two tables of the calculation data
// ("Calculation\SNiP_Alpha.txt"); the drinking-water and the drainage modules read them here.
#pragma once

#include <corebase/Interpolation.h>

#include <cstdint>

// The two α tables: by (N, P) for P above 0.1 and N up to 200, and by N · P.
struct CPeakFlowTable {
  CLinearInterpolation2D byNP;  // rows N, columns P
  CLinearInterpolation byProduct;
  bool readTried = false;  // the data file is read once, also when it is missing
};

// The module's tables (filled on first lookup).
CPeakFlowTable& GetPeakFlowTable();
// Reads both tables from the calculation data ("Calculation\SNiP_Alpha.txt"); false when it is missing
// or damaged (the tables stay empty).
bool BuildSnipAlphaTables(CPeakFlowTable& table);
// α for N tapping points with probability P: 0 for N ≤ 0; by (N, P) for P > 0.1 and N ≤ 200; else by
// N · P, 0.2 below 0.015 and the last value above 2000. Without the data file α is 0.2 (one fixture).
double GetSnipAlpha(CPeakFlowTable& table, int32_t n, double p);

// GetSnipAlpha on the tables of the module.
double GetPeakFlowAlpha(int32_t n, double p);

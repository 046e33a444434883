// A stand-in of the outside KOSTRA-DWD roof library for the tests. Its answer follows the grid
// column (mode 0) or the first value: column 5 gives status -5, column 6 status 0, column 7 a
// success with zero intensities, anything else a success with r5_5 = 300 + column, r5_100 = 550,
// r5_2 = 230, r5_30 = 400, r10_2 = 240, r10_30 = 350, r15_2 = 190 and r15_30 = 280. The call's
// arguments are kept for the test to read.
extern "C" {

int g_lastMode = -1;
double g_lastFirst = 0, g_lastSecond = 0;
int g_statusBefore = 0, g_fiveBefore = 0, g_sixBefore = 0;

__attribute__((visibility("default"))) int rspendedach(int mode, double first, double second, int* status, int* five,
                                                       int* six, double* r5_5, double* r5_100, double* r5_2,
                                                       double* r5_30, double* r10_2, double* r10_30, double* r15_2,
                                                       double* r15_30) {
  g_lastMode = mode;
  g_lastFirst = first;
  g_lastSecond = second;
  g_statusBefore = *status;
  g_fiveBefore = *five;
  g_sixBefore = *six;
  const int key = static_cast<int>(first);
  if (key == 5 || key == 6) {
    *status = key == 5 ? -5 : 0;
    return 0;
  }
  *status = 1;
  if (key == 7) return 0;
  *r5_5 = 300 + key;
  *r5_100 = 550;
  *r5_2 = 230;
  *r5_30 = 400;
  *r10_2 = 240;
  *r10_30 = 350;
  *r15_2 = 190;
  *r15_30 = 280;
  return 0;
}
}

// Benchmark of the whole drinking-water report (run by hand): the synthetic building network
// captured, then timed apart its sizing (the calculation the print command runs on a captured
// network) and the report of every theme the batch runner prints, into one PDF; pages, the
// smallest text of the PDF as pdftotext reads it, and the peak resident memory after each step.
//
// Usage: networkreportbench [risers [pdf]]   (fixturegen --building <risers> 20 4; the default
// 25 gives some 10 000 sections; pdf: where the report goes, else a file in the temporary folder)
#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

#include "BenchHost.h"
#include "netmodel/vxNetContainer.h"
#include "potablenet/C1988Config.h"
#include "potablenet/NetCapture.h"
#include "potablenet/PotableModule.h"
#include "potablenet/Standards.h"

extern "C" int printNetworkReport(const wchar_t* pdf, const wchar_t* picture, const wchar_t* listing);

namespace {

double Seconds() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return double(t.tv_sec) + 1e-9 * double(t.tv_nsec);
}

long PeakMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss / 1024;
}

// What a shell command prints.
std::string Output(const std::string& command) {
  std::string out;
  if (FILE* p = popen(command.c_str(), "r")) {
    char buffer[4096];
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, p)) > 0;) out.append(buffer, n);
    pclose(p);
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  std::setvbuf(stdout, nullptr, _IONBF, 0);
  const int risers = argc > 1 ? std::max(1, std::atoi(argv[1])) : 25;
  const std::string drawing = bench::TempDrawing("networkreportbench_" + std::to_string(risers) + ".dxf");
  const std::string pdf =
      argc > 2 ? argv[2] : bench::TempDrawing("networkreportbench_" + std::to_string(risers) + ".pdf");
  const std::string listing = pdf + ".listing.txt";
  if (FILE* f = std::fopen(listing.c_str(), "w")) {
    std::fputs("Netzliste Trinkwasser\n\nRohrleitungen: synthetisch\n\nSummen\n", f);
    std::fclose(f);
  }
  if (!bench::WriteBuilding(drawing, risers)) return 1;
  if (!bench::StartHost() || !bench::OpenDrawing(drawing) || !bench::LoadModule() || !bench::StartModule()) return 1;
  double t = Seconds();
  if (!CaptureNetwork()) {
    std::fprintf(stderr, "networkreportbench: the capture failed\n");
    return 1;
  }
  std::printf("capture:  %8.3f s, peak %ld MB\n", Seconds() - t, PeakMegabytes());
  vxNetContainer* net = GetNetContainer();
  C1988Config* settings = GetModuleSettings();
  settings->calculationStandard = kStdDin1988_300;
  std::printf("%d risers: %d sections, %d flow paths, %d installations\n", risers,
              static_cast<int>(net->getTeilstrecken().GetSize()), static_cast<int>(net->getFliesswege().GetSize()),
              static_cast<int>(net->getAnlagen().GetSize()));

  t = Seconds();
  net->runCalculation();
  std::printf("sizing:   %8.3f s, peak %ld MB (network state %d)\n", Seconds() - t, PeakMegabytes(),
              settings->networkState);

  t = Seconds();
  const std::wstring wide(pdf.begin(), pdf.end()), png = wide + L".png", list(listing.begin(), listing.end());
  const int printed = printNetworkReport(wide.c_str(), png.c_str(), list.c_str());
  const double reported = Seconds() - t;
  const std::string info = Output("pdfinfo '" + pdf + "' 2>/dev/null | sed -n 's/^Pages: *//p'");
  std::printf("report:   %8.3f s, peak %ld MB, %s pages%s: %s\n", reported, PeakMegabytes(),
              info.empty() ? "no\n" : info.substr(0, info.size() - 1).c_str(), printed ? "" : " (not written)",
              pdf.c_str());
  // The smallest word of the PDF in points (its box is 1.158 times the size of DejaVu Sans Mono).
  const std::string smallest =
      Output("pdftotext -bbox '" + pdf +
             "' - 2>/dev/null | sed -n 's/.*yMin=\"\\([0-9.]*\\)\".*yMax=\"\\([0-9.]*\\)\".*/\\1 \\2/p' | "
             "awk 'NR==1||$2-$1<m{m=$2-$1} END{printf \"%.2f\", m/1.158}'");
  std::printf("smallest text: %s pt\n", smallest.c_str());
  std::remove(listing.c_str());
  bench::CloseHost();
  return printed ? 0 : 1;
}

// A stand-in of the outside KOSTRA-DWD program for the tests: writes one export file into the folder
// named by VX_KOSTRA_EXPORT_FOLDER (a site "Stand-in" with the 5-minute values 240, 320, 420, 580)
// and records its arguments beside it, one a line.
#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
  const char* folder = std::getenv("VX_KOSTRA_EXPORT_FOLDER");
  if (!folder) return 2;
  const std::string base(folder);
  if (FILE* f = std::fopen((base + "/stand-in.xml").c_str(), "w")) {
    std::fputs(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<dwd:dwd><Programm>Stand-in</Programm>"
        "<KOSTRA><Ortsname>Stand-in</Ortsname></KOSTRA><Daten><D dauer=\"5\">"
        "<T a=\"2\"><RN>240</RN></T><T a=\"5\"><RN>320</RN></T><T a=\"30\"><RN>420</RN></T>"
        "<T a=\"100\"><RN>580</RN></T></D></Daten></dwd:dwd>\n",
        f);
    std::fclose(f);
  }
  if (FILE* f = std::fopen((base + "/arguments.txt").c_str(), "w")) {
    for (int i = 1; i < argc; ++i) std::fprintf(f, "%s\n", argv[i]);
    std::fclose(f);
  }
  return 0;
}

// The title picture as the player sees it: `quarvel /C` in a DOOM folder
// holding QUARVEL.PCX (640 x 480, 16 colours), on a terminal of 200 x 60
// cells, timed to the last byte of the picture; against pcxtoppm turning the
// same file into pixels on the same kind of terminal, to its end. Both whole
// processes; 24-bit and 256 colours.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "peer.h"
#include "setups.h"

namespace {

// A 4-plane picture of short runs and single bytes, as a drawing compresses.
std::string PlanarPicture() {
  // A PCX header is 128 bytes; those not set below stay zero, and the run-length data follows
  // directly.
  std::string file(128, '\0');
  file[0] = 10;
  file[1] = 5;
  file[2] = 1;
  file[3] = 1;
  // The right and bottom edges are inclusive and stored low byte first: 639 is 0x027F, so 7F then
  // 02, for a width of 640.
  file[8] = static_cast<char>(639 & 0xFF);
  file[9] = static_cast<char>(639 >> 8);
  file[10] = static_cast<char>(479 & 0xFF);
  file[11] = static_cast<char>(479 >> 8);
  for (int i = 0; i < 48; ++i) file[16 + i] = static_cast<char>(i * 5);
  // Four planes of one bit each make 16 colours, and 80 bytes of 8 pixels make a 640-pixel row.
  // The loops below must write exactly this layout.
  file[65] = 4;
  file[66] = 80;
  for (int y = 0; y < 480; ++y) {
    for (int plane = 0; plane < 4; ++plane) {
      int x = 0;
      while (x < 80) {
        // Runs are 1 to 5 bytes long, cut so that none crosses the end of a plane's row. For y = 0
        // and plane 0 they begin 1, 3, 4 at x = 0, 1, 4.
        const int run = std::min(80 - x, 1 + (x * 7 + y + plane) % 5);
        const auto value = static_cast<char>((x * 13 + y * 3 + plane * 41) & 0xFF);
        // The top two bits mark a count and the low six hold it. Even a single byte is written as
        // a pair, because a bare value of 0xC0 or more would be read as a count.
        file += static_cast<char>(0xC0 | run);
        file += value;
        x += run;
      }
    }
  }
  return file;
}

}  // namespace

int main() {
  namespace fs = std::filesystem;
  char name[16];
  std::snprintf(name, sizeof name, "qvp%05x", static_cast<unsigned>(getpid()) & 0xFFFFF);
  const fs::path root = fs::path("/tmp") / name;
  fs::remove_all(root);
  const fs::path doom = root / "doom";
  bench::MakeDoomFolder(doom);
  const std::string file = PlanarPicture();
  std::ofstream(doom / "QUARVEL.PCX", std::ios::binary)
      .write(file.data(), static_cast<std::streamsize>(file.size()));
  const fs::path program = bench::InstallCopy(root / "bin");
  const std::string pcx = (doom / "QUARVEL.PCX").string();
  if (!bench::HaveProgram("pcxtoppm")) {
    std::printf("title picture: no pcxtoppm here to compare with\n");
    fs::remove_all(root);
    return 0;
  }
  for (const bool direct : {true, false}) {
    bench::Env env = bench::UserEnv(root / "home", root / "bin");
    if (direct) env.emplace_back("COLORTERM", "truecolor");
    const bench::Side ours =
        bench::OnTerminal({program.string(), "/C"}, doom.string(), env, {200, 60, "*quiet*"});
    const bench::Side peer =
        bench::OnTerminal({"pcxtoppm", pcx}, doom.string(), env, {200, 60, ""});
    bench::Compare(
        std::string("title picture on 200 x 60 cells, ") + (direct ? "24-bit" : "256 colours"),
        ours, "pcxtoppm", peer, 11, 1.0);
  }
  fs::remove_all(root);
  return 0;
}

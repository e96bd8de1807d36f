// Decoding a 640 x 480 16-colour title picture and rendering the screen, and
// turning it into terminal output at 200 x 60 cells in 24-bit and in 256
// colours; the whole of it next to pcxtoppm reading the same file, in the same run.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "launch/program_state.h"
#include "peer.h"
#include "platform/machine.h"
#include "platform/picture_encoder.h"
#include "platform/video.h"
#include "setup/title_picture.h"
#include "setup/title_picture_state.h"

namespace {

using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::time_point since) {
  return std::chrono::duration<double, std::milli>(Clock::now() - since).count();
}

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
  const fs::path dir = fs::temp_directory_path() / "quarvel-bench-pcx";
  fs::create_directories(dir);
  // The picture is shown by its bare name below, so the working directory has to be the folder
  // that holds it.
  fs::current_path(dir);
  const std::string file = PlanarPicture();
  std::ofstream(dir / "QUARVEL.PCX", std::ios::binary)
      .write(file.data(), static_cast<std::streamsize>(file.size()));

  // Medians of the rounds, as the peer's.
  std::vector<double> decodes, renders, encodes, encodes256;
  std::size_t encoded = 0;
  std::size_t encoded256 = 0;
  for (int round = 0; round < 20; ++round) {
    // Each round sets the machine and program state up again, so that no round draws over what the
    // one before it left. The line buffer is reserved before the picture is shown and released at
    // the end of the round.
    dos::ResetMachine();
    dos::StartHeadlessBackend();
    ResetProgramState();
    ReserveLineBuffer();
    // Enter is queued ahead of the call, since nobody is there to press a key in a headless run.
    dos::ScriptKey(13, 28);
    auto start = Clock::now();
    ShowTitlePicture("QUARVEL.PCX");
    decodes.push_back(Milliseconds(start));
    start = Clock::now();
    // Both encodings below work from this one image, so its cost is timed once and added to each
    // total later.
    const dos::RgbImage image = dos::RenderVideo();
    renders.push_back(Milliseconds(start));
    start = Clock::now();
    encoded = dos::EncodePicture(image, 200, 60, {dos::ColorDepth::Direct, false, true}).size();
    encodes.push_back(Milliseconds(start));
    start = Clock::now();
    encoded256 =
        dos::EncodePicture(image, 200, 60, {dos::ColorDepth::Palette256, false, true}).size();
    encodes256.push_back(Milliseconds(start));
    ReleaseLineBuffer();
    // Another width means the screen was not in the picture's 640-pixel mode, and the timings
    // would describe some other job.
    if (image.width != 640) return 1;
  }
  const double decode = bench::Median(decodes);
  const double render = bench::Median(renders);
  const double encode = bench::Median(encodes);
  const double encode256 = bench::Median(encodes256);
  std::printf(
      "title picture 640 x 480 x 16, %zu bytes: decode and draw %.2f ms, render %.2f ms, "
      "together %.2f ms (target < 20 ms)\n",
      file.size(), decode, render, decode + render);
  std::printf(
      "terminal picture 200 x 60 cells: 24-bit %.2f ms, %zu bytes; 256 colours %.2f ms, %zu "
      "bytes\n",
      encode, encoded, encode256, encoded256);
  // The peer reads the file and writes the whole picture as pixels.
  const std::string pcx = (dir / "QUARVEL.PCX").string();
  if (bench::HaveProgram("pcxtoppm")) {
    const double peer = bench::ChildMedianMs(9, {"pcxtoppm", pcx});
    // The stages are timed apart, so the total is a sum of three medians, set against the wall
    // time of a whole pcxtoppm process, its start included.
    bench::PrintRatio("title picture to 200 x 60 cells, 24-bit", decode + render + encode,
                      "pcxtoppm", peer, 1.0);
    bench::PrintRatio("title picture to 200 x 60 cells, 256 colours", decode + render + encode256,
                      "pcxtoppm", peer, 1.0);
  } else {
    bench::PrintWithoutPeer("title picture to 200 x 60 cells", decode + render + encode,
                            "pcxtoppm");
  }
  // Step out of the folder first, as it is still the working directory and is about to be deleted.
  fs::current_path(fs::temp_directory_path());
  fs::remove_all(dir);
  return 0;
}

// Decoding a 640 x 480 16-colour title picture and rendering the screen, and
// turning it into terminal output.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "launch/program_state.h"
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
  std::string file(128, '\0');
  file[0] = 10;
  file[1] = 5;
  file[2] = 1;
  file[3] = 1;
  file[8] = static_cast<char>(639 & 0xFF);
  file[9] = static_cast<char>(639 >> 8);
  file[10] = static_cast<char>(479 & 0xFF);
  file[11] = static_cast<char>(479 >> 8);
  for (int i = 0; i < 48; ++i) file[16 + i] = static_cast<char>(i * 5);
  file[65] = 4;
  file[66] = 80;
  for (int y = 0; y < 480; ++y) {
    for (int plane = 0; plane < 4; ++plane) {
      int x = 0;
      while (x < 80) {
        const int run = std::min(80 - x, 1 + (x * 7 + y + plane) % 5);
        const auto value = static_cast<char>((x * 13 + y * 3 + plane * 41) & 0xFF);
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
  fs::current_path(dir);
  const std::string file = PlanarPicture();
  std::ofstream(dir / "QUARVEL.PCX", std::ios::binary)
      .write(file.data(), static_cast<std::streamsize>(file.size()));

  double decode = 1e9;
  double render = 1e9;
  double encode = 1e9;
  std::size_t encoded = 0;
  for (int round = 0; round < 20; ++round) {
    dos::ResetMachine();
    dos::StartHeadlessBackend();
    ResetProgramState();
    ReserveLineBuffer();
    dos::ScriptKey(13, 28);
    auto start = Clock::now();
    ShowTitlePicture("QUARVEL.PCX");
    decode = std::min(decode, Milliseconds(start));
    start = Clock::now();
    const dos::RgbImage image = dos::RenderVideo();
    render = std::min(render, Milliseconds(start));
    const std::uint8_t byte = 0;
    dos::VideoMemoryWrite(0xA000, 0, &byte, 1);  // a change, so the terminal text is made anew
    start = Clock::now();
    encoded = dos::EncodeGraphicsForTerminal(200, 60).size();
    encode = std::min(encode, Milliseconds(start));
    ReleaseLineBuffer();
    if (image.width != 640) return 1;
  }
  std::printf(
      "title picture 640 x 480 x 16, %zu bytes: decode and draw %.2f ms, render %.2f ms, "
      "together %.2f ms (target < 20 ms)\n",
      file.size(), decode, render, decode + render);
  std::printf("terminal picture 200 x 60 cells: %.2f ms, %zu bytes\n", encode, encoded);
  fs::current_path(fs::temp_directory_path());
  fs::remove_all(dir);
  return 0;
}

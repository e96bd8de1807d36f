// The auto-warp fallback scan over a 500 MB file whose directory is at the
// front and whose first name is no level, against `cat` of the same file:
// each a whole process (the scan as this program's child mode), the file in
// the page cache for both.
//
//   bench_auto_warp_scan --scan FILE   (the child: exit code 10 x episode + map)
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "common/launch_choices.h"
#include "launch/auto_warp.h"
#include "launch/program_state.h"
#include "peer.h"
#include "platform/dos/host_path_bridge.h"
#include "platform/machine.h"

namespace {

constexpr std::size_t Size = 500u << 20;

enum class Fill { Random, NoE, AllE };

void WriteWad(const std::filesystem::path& path, Fill fill) {
  std::ofstream out(path, std::ios::binary);
  std::vector<char> chunk(1u << 20, fill == Fill::AllE ? 'E' : 'x');
  std::uint64_t state = 0x9E3779B97F4A7C15ull;
  for (std::size_t done = 0; done < Size; done += chunk.size()) {
    if (fill == Fill::Random) {
      for (std::size_t i = 0; i < chunk.size(); i += 8) {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        for (std::size_t k = 0; k < 8; ++k) {
          const auto c = static_cast<char>(state >> (8 * k));
          chunk[i + k] = c == 'M' ? 'N' : c;  // no ExMy anywhere
        }
      }
    }
    if (done == 0) {
      std::vector<char> first(chunk);
      const std::string header("PWAD\x01\0\0\0\x0c\0\0\0", 12);
      std::copy(header.begin(), header.end(), first.begin());
      std::fill(first.begin() + 12, first.begin() + 28, 'X');  // a first name that is no level
      out.write(first.data(), static_cast<std::streamsize>(first.size()));
    } else {
      out.write(chunk.data(), static_cast<std::streamsize>(chunk.size()));
    }
  }
}

int Scan(const std::string& file) {
  dos::ResetMachine();
  ResetProgramState();
  static_cast<void>(FindWarpLevel(dos::DosPathOf(file)));
  return 10 * LaunchChoices.Episode + LaunchChoices.MapChoice;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::string_view(argv[1]) == "--scan") return Scan(argv[2]);
  namespace fs = std::filesystem;
  const fs::path dir =
      fs::temp_directory_path() / ("quarvel-bench-warp-" + std::to_string(getpid()));
  fs::create_directories(dir);
  const std::string file = (dir / "BIG.WAD").string();

  struct {
    const char* what;
    Fill fill;
  } cases[] = {{"random bytes (an E every 256 bytes)", Fill::Random},
               {"no E at all", Fill::NoE},
               {"nothing but E", Fill::AllE}};
  for (const auto& c : cases) {
    WriteWad(file, c.fill);
    const bench::Side ours = bench::Process({{bench::Self(), "--scan", file}});
    const bench::Run level = ours.Once();
    bench::Compare(std::string("auto-warp scan of 500 MB, ") + c.what + " (episode " +
                       std::to_string(level.exitCode / 10) + " map " +
                       std::to_string(level.exitCode % 10) + ")",
                   ours, "cat", bench::Process({{"cat", file}}), 9, 1.5);
  }
  fs::remove_all(dir);
  return 0;
}

// A command typed at the prompt that is found nowhere: a new run of the
// command interpreter (this program's child mode) searching PATH=/usr/bin,
// against the same run with PATH of one empty folder, whole processes. With
// the index of /usr/bin that an earlier run keeps, and without.
//
//   bench_command_search --child   (runs "qvnosuch" along the PATH it gets)
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

#include "peer.h"
#include "platform/machine.h"
#include "platform/shell/command_interpreter.h"
#include "platform/terminal/headless_backend.h"

int main(int argc, char** argv) {
  if (argc == 2 && std::string_view(argv[1]) == "--child") {
    dos::ResetMachine();
    dos::StartHeadlessBackend();
    dos::CommandInterpreter().RunLine("qvnosuch");
    return 0;
  }
  namespace fs = std::filesystem;
  const fs::path root =
      fs::temp_directory_path() / ("quarvel-bench-search-" + std::to_string(getpid()));
  fs::create_directories(root / "empty");
  // What runs keep between them goes to a cache folder of the benchmark's own.
  const fs::path cache = root / "cache";
  const auto run = [&](const std::string& path) {
    return bench::Process({{bench::Self(), "--child"}}, root.string(),
                          {{"PATH", path}, {"XDG_CACHE_HOME", cache.string()}});
  };
  const bench::Side usrBin = run("/usr/bin");
  const bench::Side empty = run((root / "empty").string());
  const auto [kept, peer] =
      bench::Compare("command not found along PATH=/usr/bin", usrBin,
                     "the same run along PATH of an empty folder", empty, 21, 1.2);
  std::printf("  (%+.2f ms for the search)\n", kept.Median() - peer.Median());
  bench::Side first = usrBin;
  first.before = [&] { fs::remove_all(cache); };
  bench::Compare("the same with no index of /usr/bin kept from an earlier run", first,
                 "the run along PATH of an empty folder", empty, 21, 0);
  fs::remove_all(root);
  return 0;
}

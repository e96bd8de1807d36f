// What a player waits for when typing `quarvel`: a plain start on a
// terminal of 80 x 25, timed to the moment its first menu has arrived, as
// whole processes against whole processes:
//  - in a DOOM folder, against `dialog --menu` with the same items;
//  - in folders of 100,000 entries (the start folder itself, a DOOM folder or
//    not; the folder it lies in; a folder beside it), against the same start
//    in a small folder;
//  - the first start in a fresh HOME (the install wizard's first question),
//    against the second;
//  - its peak resident memory, against dialog's.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "peer.h"
#include "setups.h"

namespace {

namespace fs = std::filesystem;

constexpr int Rounds = 21;
constexpr int BigCount = 100000;

// The first launch question's last item, and the install wizard's first.
const char* const LaunchMenuEnd = "Replay last options";
const char* const InstallMenuEnd = "v1.666";

bench::Side PlainStart(const fs::path& program, const fs::path& dir, const fs::path& home,
                       const char* until) {
  return bench::OnTerminal({program.string()}, dir.string(),
                           bench::UserEnv(home, program.parent_path()), {80, 25, until});
}

bench::Side Dialog(const fs::path& dir, const fs::path& home) {
  return bench::OnTerminal(
      {"dialog", "--menu", "Play by yourself", "12", "40", "3", "1", "Play by yourself", "2",
       "Play by yourself with Respawn", "3", LaunchMenuEnd},
      dir.string(), bench::UserEnv(home, "/nonexistent"), {80, 25, LaunchMenuEnd});
}

}  // namespace

int main() {
  // Short names: QUARVEL.CFG keeps the DOOM folder by its DOS path.
  char name[16];
  std::snprintf(name, sizeof name, "qvb%05x", static_cast<unsigned>(getpid()) & 0xFFFFF);
  const fs::path root = fs::path("/tmp") / name;
  fs::remove_all(root);
  const fs::path home = root / "home";
  fs::create_directories(home);
  // Installed as a player has it: configured beside the program for starts
  // outside a DOOM folder.
  const fs::path program = bench::InstallCopy(root / "bin");
  bench::WriteConfig(root / "bin", "Q:\\DOOM");

  const fs::path doom = root / "doom";
  bench::MakeDoomFolder(doom);
  const fs::path plain = root / "plain";
  bench::FillFolder(plain, 10);

  const bench::Side inDoom = PlainStart(program, doom, home, LaunchMenuEnd);
  const bench::Run check = inDoom.Once();

  if (!check.seen) {
    std::printf("start-up: the first menu never came (exit code %d)\n", check.exitCode);
    fs::remove_all(root);
    return 1;
  }

  const bool haveDialog = bench::HaveProgram("dialog");
  if (haveDialog) {
    const auto [ours, peer] =
        bench::Compare("plain start to the first menu in a DOOM folder", inDoom,
                       "dialog --menu with the same items", Dialog(doom, home), Rounds, 0.75);
    bench::PrintFigure("peak resident memory of that start", bench::Median(ours.rss),
                       bench::Min(ours.rss), "dialog's", bench::Median(peer.rss),
                       bench::Min(peer.rss), 1.3, "kB");
  } else {
    bench::PrintWithoutPeer("plain start to the first menu in a DOOM folder",
                            bench::Median(bench::Interleave(inDoom, inDoom, Rounds).first.wall),
                            "dialog");
  }

  // The start folder itself holds 100,000 entries.
  const fs::path bigDoom = root / "bigdoom";
  bench::MakeDoomFolder(bigDoom);
  bench::FillFolder(bigDoom, BigCount);
  bench::Compare("plain start in a DOOM folder of 100,000 entries",
                 PlainStart(program, bigDoom, home, LaunchMenuEnd), "the same in a small one",
                 inDoom, Rounds, 2.0);
  fs::remove_all(bigDoom);

  const fs::path bigPlain = root / "bigplain";
  bench::FillFolder(bigPlain, BigCount);
  bench::Compare("plain start in a folder of 100,000 entries, no DOOM folder",
                 PlainStart(program, bigPlain, home, LaunchMenuEnd), "the same in a small one",
                 PlainStart(program, plain, home, LaunchMenuEnd), Rounds, 2.0);

  // The DOOM folder lies inside that folder, or beside it.
  const fs::path inside = bigPlain / "doom";
  bench::MakeDoomFolder(inside);
  bench::Compare("plain start in a DOOM folder inside one of 100,000 entries",
                 PlainStart(program, inside, home, LaunchMenuEnd), "the same in a small one",
                 inDoom, Rounds, 2.0);
  fs::remove_all(inside);
  const fs::path beside = root / "beside";
  fs::create_directories(beside);
  fs::rename(bigPlain, beside / "wads");
  bench::MakeDoomFolder(beside / "doom");
  bench::Compare("plain start in a DOOM folder beside one of 100,000 entries",
                 PlainStart(program, beside / "doom", home, LaunchMenuEnd),
                 "the same in a small one", inDoom, Rounds, 2.0);
  fs::remove_all(beside);

  // A fresh HOME and a program with no configuration anywhere: the install
  // wizard; the second start finds what the first one made.
  const fs::path fresh = bench::InstallCopy(root / "freshbin");
  const fs::path freshHome = root / "freshhom";
  bench::Side first = PlainStart(fresh, plain, freshHome, InstallMenuEnd);
  first.before = [&] {
    fs::remove_all(freshHome);
    fs::create_directories(freshHome);
  };
  bench::Compare("first plain start in a fresh HOME", first, "the second start",
                 PlainStart(fresh, plain, freshHome, InstallMenuEnd), Rounds, 1.2);

  fs::remove_all(root);
  return 0;
}

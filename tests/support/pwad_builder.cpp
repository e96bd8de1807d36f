/*
 * Lays out WAD files in memory, or has deutex build one from the same lumps. MakePwad and MakeIwad
 * differ only in the four-letter tag they hand to MakeWad. The deutex route writes the lumps, a
 * list of them and a small main WAD to a scratch folder, runs the tool there and removes the
 * folder.
 */
#include "support/pwad_builder.h"

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "support/host_tools.h"

namespace test {

namespace {

void PutInt(std::string& out, std::uint32_t value) {
  // Low byte first whatever the host's byte order: 12 becomes 0C 00 00 00.
  for (int k = 0; k < 4; ++k) out += static_cast<char>((value >> (8 * k)) & 0xFF);
}

std::string MakeWad(const char* kind, const std::vector<Lump>& lumps) {
  std::string body;
  std::string directory;
  // Data starts after the 12-byte header of tag, lump count and directory offset. Lumps of 5 and 3
  // bytes get offsets 12 and 17, and the directory lands at 20.
  std::uint32_t offset = 12;
  for (const Lump& lump : lumps) {
    PutInt(directory, offset);
    PutInt(directory, static_cast<std::uint32_t>(lump.data.size()));
    std::string name = lump.name.substr(0, 8);
    // The name field is exactly 8 bytes: longer names are cut, shorter ones filled with zeros.
    name.resize(8, '\0');
    directory += name;
    body += lump.data;
    offset += static_cast<std::uint32_t>(lump.data.size());
  }
  std::string wad = kind;
  PutInt(wad, static_cast<std::uint32_t>(lumps.size()));
  PutInt(wad, offset);
  return wad + body + directory;
}

void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
  // The temporary stream closes at the end of the statement, so the bytes are written out before
  // deutex starts.
  std::ofstream(path, std::ios::binary) << bytes;
}

std::string ToLower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

}  // namespace

std::string MakePwad(const std::vector<Lump>& lumps) { return MakeWad("PWAD", lumps); }
std::string MakeIwad(const std::vector<Lump>& lumps) { return MakeWad("IWAD", lumps); }

std::optional<std::filesystem::path> FindDeutex() {
  const std::string path = FindProgram("deutex");
  if (path.empty()) return std::nullopt;
  return path;
}

bool BuildPwadWithDeutex(const std::filesystem::path& deutex, const std::vector<Lump>& lumps,
                         const std::filesystem::path& wadPath) {
  // Builds into the same parent folder share this scratch folder and must not overlap.
  const std::filesystem::path work = wadPath.parent_path() / "deutex-work";
  std::filesystem::create_directories(work / "lumps");
  std::filesystem::create_directories(work / "iwad");
  // deutex reads the palette and the texture lists of a main WAD.
  WriteFile(work / "iwad" / "doom.wad", MakeWad("IWAD", {{"PLAYPAL", std::string(768 * 14, '\0')},
                                                         {"PNAMES", std::string(4, '\0')},
                                                         {"TEXTURE1", std::string(4, '\0')}}));
  std::string info = "[lumps]\n";
  for (const Lump& lump : lumps) {
    // Names equal apart from case share one file, where the last data wins.
    WriteFile(work / "lumps" / (ToLower(lump.name) + ".lmp"), lump.data);
    info += lump.name + "\n";
  }
  WriteFile(work / "wadinfo.txt", info);
  std::ostringstream command;
  // The command changes directory first, so both paths should be absolute.
  command << "cd '" << work.string() << "' && '" << deutex.string()
          << "' -v0 -doom iwad -build wadinfo.txt '" << wadPath.string() << "' >/dev/null 2>&1";
  const bool built = std::system(command.str().c_str()) == 0 && std::filesystem::exists(wadPath);
  std::filesystem::remove_all(work);
  return built;
}

}  // namespace test

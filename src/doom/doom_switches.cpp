/*
 * Splits a command line into switches and their values by one grammar table, then infers the game
 * from that split. ReadDoomSwitches looks up each word with GrammarOf, lets ValuesAfter count the
 * words belonging to it and jumps past them, so a word taken as a value is not read as a switch
 * itself. MissionOfSwitches works on the resulting items, not on the raw words.
 */
#include "doom/doom_switches.h"

#include <array>

#include "doom/ascii_case.h"

namespace {

enum class Takes : std::uint8_t { Nothing, OneWord, Files, Numbers };

struct Grammar {
  DoomSwitch Switch;
  std::string_view Name;
  Takes Values;
};

constexpr std::array<Grammar, 17> Switches{{
    {DoomSwitch::File, "-file", Takes::Files},
    {DoomSwitch::Warp, "-warp", Takes::Numbers},
    {DoomSwitch::Episode, "-episode", Takes::OneWord},
    {DoomSwitch::Skill, "-skill", Takes::OneWord},
    {DoomSwitch::LoadGame, "-loadgame", Takes::OneWord},
    {DoomSwitch::Deathmatch, "-deathmatch", Takes::Nothing},
    {DoomSwitch::AltDeath, "-altdeath", Takes::Nothing},
    {DoomSwitch::Respawn, "-respawn", Takes::Nothing},
    {DoomSwitch::NoMonsters, "-nomonsters", Takes::Nothing},
    {DoomSwitch::Fast, "-fast", Takes::Nothing},
    {DoomSwitch::Turbo, "-turbo", Takes::OneWord},
    {DoomSwitch::Timer, "-timer", Takes::OneWord},
    {DoomSwitch::DevParm, "-devparm", Takes::Nothing},
    {DoomSwitch::Answer, "-answer", Takes::Nothing},
    {DoomSwitch::Dial, "-dial", Takes::OneWord},
    {DoomSwitch::Port, "-port", Takes::OneWord},
    {DoomSwitch::Nodes, "-nodes", Takes::OneWord},
}};

bool IsNumber(std::string_view word) {
  return !word.empty() && word.find_first_not_of("0123456789") == std::string_view::npos;
}

const Grammar* GrammarOf(std::string_view word) {
  static constexpr Grammar Com{DoomSwitch::Com, "-com", Takes::Nothing};
  // Exactly five characters are needed: "-com2" matches, while "-com" and "-com10" are no switch.
  if (word.size() == 5 && SameLetters(word.substr(0, 4), Com.Name)) return &Com;
  for (const Grammar& grammar : Switches) {
    if (SameLetters(word, grammar.Name)) return &grammar;
  }
  return nullptr;
}

std::size_t ValuesAfter(Takes takes, std::span<const std::string> rest) {
  std::size_t count = 0;
  switch (takes) {
    case Takes::Nothing:
      break;
    case Takes::OneWord:
      // The next word is taken even if it starts with "-"; a switch that ends the line gets no
      // value.
      count = rest.empty() ? 0 : 1;
      break;
    case Takes::Files:
      while (count < rest.size() && !rest[count].starts_with('-')) ++count;
      break;
    // Stops at the first word that is not all digits: "-warp 15 -skill 4" gives one value, "-warp
    // 1 3 5" gives two and leaves "5" as an item of its own.
    case Takes::Numbers:
      while (count < rest.size() && count < 2 && IsNumber(rest[count])) ++count;
      break;
  }
  return count;
}

}  // namespace

DoomSwitch SwitchNamed(std::string_view word) {
  const Grammar* grammar = GrammarOf(word);
  return grammar == nullptr ? DoomSwitch::None : grammar->Switch;
}

std::vector<SwitchWords> ReadDoomSwitches(std::span<const std::string> words) {
  std::vector<SwitchWords> read;
  for (std::size_t at = 0; at < words.size();) {
    SwitchWords item{DoomSwitch::None, at, 0};
    if (const Grammar* grammar = GrammarOf(words[at])) {
      item.Switch = grammar->Switch;
      item.Values = ValuesAfter(grammar->Values, words.subspan(at + 1));
    }
    read.push_back(item);
    // Moves on by at least one word, so the loop ends even when nothing is recognised.
    at += 1 + item.Values;
  }
  return read;
}

std::optional<GameMission> MissionOfSwitches(std::span<const std::string> words) {
  const std::vector<SwitchWords> read = ReadDoomSwitches(words);
  // A pass of its own, because -loadgame decides even when it stands after -warp or -episode.
  for (const SwitchWords& item : read) {
    if (item.Switch == DoomSwitch::LoadGame) return std::nullopt;
  }
  // Of -episode and -warp, the one that comes first in the line decides.
  for (const SwitchWords& item : read) {
    if (item.Switch == DoomSwitch::Episode) return GameMission::Doom;
    if (item.Switch == DoomSwitch::Warp) {
      return item.Values == 2 ? GameMission::Doom : GameMission::Doom2;
    }
  }
  return GameMission::Doom2;
}

// Keys for an SDL 2 program that runs without a display (SDL's dummy video
// driver has no keyboard): loaded with LD_PRELOAD, it hands the program's
// event loop the keys of $SDL_KEY_SCRIPT, so the tests can save a game in a
// real engine through its own menus.
//
// The script is words separated by blanks: a number waits that many
// milliseconds; F2, Return, Escape, Backspace, Up and Down press that key;
// 'text types the text, '_' for a blank. Keys follow each other 20 ms apart,
// and the first comes after the program has polled a second's worth of tics
// too, however slowly a busy machine starts it.
//
// SDL 2's event structures are declared here as its stable ABI has them, so
// nothing of SDL is needed to build this.

#include <dlfcn.h>
#include <time.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace {

struct Keysym {
  std::int32_t scancode;
  std::int32_t sym;
  std::uint16_t mod;
  std::uint32_t unused;
};
struct KeyboardEvent {
  std::uint32_t type, timestamp, windowID;
  std::uint8_t state, repeat, padding2, padding3;
  Keysym keysym;
};
struct TextInputEvent {
  std::uint32_t type, timestamp, windowID;
  char text[32];
};
union Event {
  std::uint32_t type;
  KeyboardEvent key;
  TextInputEvent text;
  std::uint8_t padding[56];
};
constexpr std::uint32_t KeyDown = 0x300;
constexpr std::uint32_t KeyUp = 0x301;
constexpr std::uint32_t TextInput = 0x303;
constexpr std::int32_t ScancodeKey = 1 << 30;  // keys without a character

struct NamedKey {
  std::string_view name;
  std::int32_t scancode;
  std::int32_t sym;
};
constexpr NamedKey NamedKeys[] = {
    {"F2", 59, 59 | ScancodeKey}, {"Return", 40, '\r'},         {"Escape", 41, 27},
    {"Backspace", 42, '\b'},      {"Up", 82, 82 | ScancodeKey}, {"Down", 81, 81 | ScancodeKey},
};

struct Step {
  long waitMs;
  Event event;
};

std::vector<Step> steps;
std::size_t next = 0;
long lastMs = -1;
long emptyPolls = 0;
constexpr long PollsBeforeTheFirstKey = 35;

long NowMs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return now.tv_sec * 1000 + now.tv_nsec / 1000000;
}

Event KeyEvent(std::uint32_t type, std::int32_t scancode, std::int32_t sym) {
  Event event{};
  event.key.type = type;
  event.key.state = type == KeyDown ? 1 : 0;
  event.key.keysym.scancode = scancode;
  event.key.keysym.sym = sym;
  return event;
}

void Press(long waitMs, std::int32_t scancode, std::int32_t sym) {
  steps.push_back({waitMs, KeyEvent(KeyDown, scancode, sym)});
  steps.push_back({20, KeyEvent(KeyUp, scancode, sym)});
}

std::int32_t ScancodeOf(char c) {
  if (c >= 'a' && c <= 'z') return 4 + (c - 'a');
  if (c >= '1' && c <= '9') return 30 + (c - '1');
  if (c == '0') return 39;
  return c == ' ' ? 44 : 0;
}

// A character comes as its key and as the text it types: engines read either.
void Type(long waitMs, char c) {
  const char lower = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  steps.push_back({waitMs, KeyEvent(KeyDown, ScancodeOf(lower), lower)});
  Event text{};
  text.text.type = TextInput;
  text.text.text[0] = c;
  steps.push_back({0, text});
  steps.push_back({20, KeyEvent(KeyUp, ScancodeOf(lower), lower)});
}

void Parse(std::string_view script) {
  long wait = 0;
  while (!script.empty()) {
    const std::size_t blank = script.find(' ');
    const std::string_view word = script.substr(0, blank);
    script = blank == std::string_view::npos ? std::string_view() : script.substr(blank + 1);
    if (word.empty()) continue;
    if (word[0] >= '0' && word[0] <= '9') {
      wait += std::atol(std::string(word).c_str());
      continue;
    }
    if (word[0] == '\'') {
      for (const char c : word.substr(1)) {
        Type(wait, c == '_' ? ' ' : c);
        wait = 20;
      }
    }
    for (const NamedKey& key : NamedKeys) {
      if (word == key.name) Press(wait, key.scancode, key.sym);
    }
    wait = 20;
  }
}

}  // namespace

extern "C" int SDL_PollEvent(Event* event) {
  using PollEvent = int (*)(Event*);
  static const auto real = reinterpret_cast<PollEvent>(dlsym(RTLD_NEXT, "SDL_PollEvent"));
  static bool parsed = false;
  if (!parsed) {
    parsed = true;
    if (const char* script = std::getenv("SDL_KEY_SCRIPT")) Parse(script);
  }
  if (real != nullptr && real(event) != 0) return 1;
  // The program has read every event SDL has: the script's next one is due.
  const long now = NowMs();
  if (lastMs < 0) lastMs = now;
  ++emptyPolls;
  if (event == nullptr || next >= steps.size() || now - lastMs < steps[next].waitMs ||
      emptyPolls < PollsBeforeTheFirstKey) {
    return 0;
  }
  *event = steps[next++].event;
  lastMs = now;
  return 1;
}

#!/usr/bin/env bash
# Every variable of the program's code that lives as long as the process (a
# global, a file's own or a function's static one) is state, and the tests
# start each run from fresh state: the program's records are put back by
# ResetProgramState (src/launch/program_state.cpp), the machine's (dos::) by
# ResetMachine (src/platform/machine.cpp) and what it calls. The variables
# are read from the compiled library, so none is missed; each must be
# assigned by ResetProgramState, named by ResetMachine's code in its own
# source file, or listed below as kept across resets, with the reason.
# Usage: check-state-resets.sh path/to/libquarvel_core.a
set -u
library=$(realpath "$1")
cd "$(dirname "$0")/../src" || exit 2

# Kept across resets on purpose, by the names printed below.
kept="
# The backend is chosen after a reset (a test starts the headless one).
dos::backend
# The real terminal, taken once per process: its modes, signal handlers,
# descriptors and the size it was asked for.
dos::started dos::onTerminal
dos::detail::inFd dos::detail::outFd dos::detail::wakePipe dos::detail::changed
dos::detail::savedModes dos::detail::leaveSequence dos::detail::endSequence
dos::detail::taken dos::detail::paused dos::detail::handlersInstalled
dos::detail::previousActions dos::detail::previousWinch dos::detail::previousCont
dos::detail::previousTstp dos::detail::grantedColumns dos::detail::grantedRows
# Computed once: tables, the xterm abilities, facts of this process.
dos::Decimal()::table dos::Glyphs()::glyphs dos::TerminalCaps::Xterm()::xterm
dos::host::StampTick()::tick dos::host::WritableByUs()::uid dos::host::Self()::self
dos::host::InOurGroups()::groups
# A random source, and a cache that checks the video's change count itself.
dos::NewFileName()::random dos::EncodeGraphicsForTerminal()::last
"
kept=" $(sed 's/#.*//' <<<"$kept" | tr -s ' \n' ' ') "

# The body of each function defined in a .cpp: "file function word word ...".
bodies=$(find . -name '*.cpp' | sort | xargs awk '
  function flush() {
    if (name != "") { gsub(/[^A-Za-z0-9_]+/, " ", words); print FILENAME, name, words }
    name = ""
  }
  FNR == 1 { flush() }
  name == "" && /^[A-Za-z].*[A-Za-z0-9_>]\(.*\)( const)? \{/ && !/^(namespace|struct|class|enum|union) / {
    head = $0; sub(/\(.*/, "", head); sub(/<.*/, "", head); n = split(head, part, /[ :*&]+/)
    name = part[n]; words = ""
    body = $0; sub(/^[^{]*\{/, "", body)
    if (body ~ /\}[ ;]*$/) { sub(/\}[ ;]*$/, "", body); words = body; flush(); next }
    next
  }
  name != "" && /^\}/ { flush(); next }
  name != "" { words = words " " $0 }
  END { flush() }')

# Functions reached from ResetMachine, and the words of their bodies, by file.
machine_words=$(awk '
  { file[NR] = $1; name[NR] = $2; words[NR] = ""; for (i = 3; i <= NF; i++) words[NR] = words[NR] " " $i
    defined[$2] = 1 }
  END {
    reached["ResetMachine"] = 1; todo[1] = "ResetMachine"; count = 1
    while (count > 0) {
      function_ = todo[count--]
      for (r = 1; r <= NR; r++) {
        if (name[r] != function_) continue
        n = split(words[r], w, " ")
        for (i = 1; i <= n; i++) if (defined[w[i]] && !(w[i] in reached)) { reached[w[i]] = 1; todo[++count] = w[i] }
      }
    }
    for (r = 1; r <= NR; r++) {
      if (!(name[r] in reached)) continue
      f = file[r]; sub(/.*\//, "", f)
      n = split(words[r], w, " ")
      for (i = 1; i <= n; i++) print f, w[i]
    }
  }' <<<"$bodies" | sort -u)

program_records=" $(awk '/^void ResetProgramState\(\)/ { on = 1; next } on && /^\}/ { exit }
  on && $2 == "=" { print $1 }' launch/program_state.cpp | tr '\n' ' ') "

# Objects in a writable section; names without argument lists and without
# "(anonymous namespace)::"; the sanitizers' own and guard variables left out.
objects=$(objdump -t -C "$library" | awk '
  /file format/ { object = $1; sub(/:$/, "", object); next }
  / O / {
    section = ""
    for (i = 1; i <= NF; i++) if ($i ~ /^\./) { section = $i; start = i; break }
    if (section !~ /^\.t?(bss|data)($|\.)/ || section ~ /^\.data\.rel\.ro/) next
    name = ""
    for (i = start + 2; i <= NF; i++) name = name (name == "" ? "" : " ") $i
    sub(/^\.hidden /, "", name)
    if (name ~ /^(__|DW\.ref\.|guard variable)/) next
    gsub(/\(anonymous namespace\)::/, "", name)
    gsub(/\[abi:[a-z0-9]+\]/, "", name)
    while (gsub(/\([^()]*\)/, "()", name)) if (name !~ /\([^()]+\)/) break
    print object "|" name
  }' | sort -u)
[ -n "$objects" ] || { echo "no variables found in $library (is objdump installed?)"; exit 2; }

status=0
while IFS='|' read -r object name; do
  source=${object%.o}
  if [[ $kept == *" $name "* ]]; then
    continue
  elif [[ $name != *::* ]]; then
    [[ $program_records == *" $name "* ]] && continue
    echo "$name ($source): program state that ResetProgramState does not reset"
  elif [[ $name == dos::* ]]; then
    # A function's static one goes by its function, a file's by its own name.
    word=${name##*::}
    [[ $name == *"()::"* ]] && { word=${name%()::*}; word=${word%%<*}; word=${word##*::}; }
    grep -qx "$source $word" <<<"$machine_words" && continue
    echo "$name ($source): machine state that ResetMachine does not reset"
  else
    echo "$name ($source): state outside the program's records and the machine"
  fi
  status=1
done <<<"$objects"
# The list stays true: each name kept is a variable there is.
for name in $kept; do
  [[ $objects$'\n' == *"|$name"$'\n'* ]] && continue
  echo "$name is listed as kept across resets, but there is no such variable"
  status=1
done
[ $status = 0 ] || echo "Reset it there, or list it as kept in $0 with the reason."
exit $status

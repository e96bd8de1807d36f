#!/usr/bin/env bash
# The layers of src/, lowest first. A source may include headers of its own
# folder and of folders ranked below it, never above or beside; the
# program's folders (common and above) may use of the platform only the
# public headers listed below, so every other platform header is private.
set -u
cd "$(dirname "$0")/../src" || exit 2

declare -A rank=(
  [doom]=0
  [platform/text]=1 [platform/posix]=2 [platform/names]=3 [platform/bios]=4 [platform/dos]=5
  [platform/terminal]=6 [platform/host]=7 [platform/process]=8 [platform/netgame]=9
  [platform/shell]=10 [platform]=11
  [common]=12 [ui]=13 [catalog]=14 [setup]=14 [output]=14 [launch]=15 [app]=16 [.]=17
)
folder() { [[ $1 == */* ]] && dir=${1%/*} || dir=.; }

# What the program above the platform may include of it.
public_headers=" platform/text/cp437.h platform/text/pstring.h platform/bios/keyboard.h
  platform/bios/screen.h platform/bios/speaker.h platform/bios/video.h platform/dos/files.h
  platform/dos/find_files.h platform/dos/drive_table.h platform/dos/dos_paths.h
  platform/dos/dos_error_text.h platform/dos/program.h platform/host/typed_folder.h platform/host/saved_game_path.h
  platform/host/host_installation.h platform/shell/program_dispatch.h "
# The host program (app) starts and configures the machine as well.
app_headers=" platform/machine.h platform/dos/host_path_bridge.h platform/host/host_config.h
  platform/host/user_folder.h platform/names/stored_name_index.h platform/shell/command_interpreter.h
  platform/bios/backend.h platform/posix/own_executable.h platform/text/utf8.h
  platform/host/host_games.h platform/names/host_directory.h platform/terminal/terminal_backend.h
  platform/posix/host_path.h platform/process/host_program.h platform/text/word_wrap.h
  platform/posix/remembered_stat.h "

public_headers=" $(tr -s ' \n' ' ' <<<"$public_headers") "
app_headers=" $(tr -s ' \n' ' ' <<<"$app_headers") "

status=0
# One pass over every include line of every source, in this shell alone: the
# check runs with the unit tests.
while IFS= read -r file; do
  folder "$file"
  from=$dir
  [ -n "${rank[$from]+set}" ] || { echo "src/$file: folder $from/ has no rank"; status=1; }
done < <(find . -name '*.h' -o -name '*.cpp' | sed 's#^\./##' | sort)
while IFS=: read -r file line text; do
  [[ $text =~ ^#include\ \"(.*)\" ]] || continue
  header=${BASH_REMATCH[1]}
  folder "$file"
  from=$dir
  folder "$header"
  to=$dir
  [ "$to" = "$from" ] && continue
  if [ -z "${rank[$to]+set}" ] || [ -z "${rank[$from]+set}" ] || [ "${rank[$to]}" -ge "${rank[$from]}" ]; then
    echo "src/$file:$line: $from/ must not include $to/: $text"
    status=1
  elif [[ $to == platform* && $from != platform* && $from != doom ]] &&
    [[ $public_headers != *" $header "* ]] &&
    ! [[ ($from == app || $from == .) && $app_headers == *" $header "* ]]; then
    echo "src/$file:$line: $header is private to the platform"
    status=1
  fi
done < <(grep -rn '^#include "' --include='*.h' --include='*.cpp' . | sed 's#^\./##')
exit $status

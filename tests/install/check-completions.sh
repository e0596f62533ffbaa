#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Vistel developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The bash and fish completions complete the command words, the capture targets, the options
# and file names after --output; the zsh function at least parses.
set -euo pipefail
folder="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
touch "$work/shot one.png" "$work/shot-two.jpg"

failed=0
expect() { # name, expected (space separated, sorted), actual (lines)
  local got
  got="$(sort <<<"$3" | tr '\n' ' ' | sed 's/ $//')"
  if [ "$got" != "$2" ]; then
    echo "FAIL: $1: expected [$2], got [$got]" >&2
    failed=1
  fi
}

bash_complete() { # the words of the command line; the last one is being completed
  bash --norc -c 'source "$1"; shift; COMP_WORDS=("$@"); COMP_CWORD=$(($# - 1)); _vistel; printf "%s\n" "${COMPREPLY[@]}"' \
    _ "$folder/vistel.bash" "$@" 2>/dev/null
}
expect "bash first word" "capture" "$(bash_complete vistel cap)"
expect "bash actions" "--about-desktop --help --search --settings --version annotate area capture delayed ocr pin record repeat screen search shortcuts window" "$(bash_complete vistel '')"
expect "bash pictures to annotate" "$work/shot one.png $work/shot-two.jpg" "$(bash_complete vistel annotate "$work/sh")"
expect "bash pictures to pin" "$work/shot one.png $work/shot-two.jpg" "$(bash_complete vistel pin "$work/sh")"
expect "bash search option" "--json" "$(bash_complete vistel search --)"
expect "bash targets" "area screen" "$(bash_complete vistel capture '')"
expect "bash area options" "--format --output --rect" "$(bash_complete vistel capture area --)"
expect "bash screen options" "--format --output" "$(bash_complete vistel capture screen --)"
expect "bash formats" "jpeg png" "$(bash_complete vistel capture screen --format '')"
expect "bash record options" "--duration --format --fps --output --rect" "$(bash_complete vistel record area --)"
expect "bash video formats" "gif mp4 webm" "$(bash_complete vistel record screen --format '')"
expect "bash files" "$work/shot one.png $work/shot-two.jpg" "$(bash_complete vistel capture screen --output "$work/sh")"
expect "bash no completion after an action" "" "$(bash_complete vistel area '')"
expect "bash shortcuts option" "--print" "$(bash_complete vistel shortcuts '')"
expect "bash compositors" "hyprland river sway" "$(bash_complete vistel shortcuts --print '')"

if command -v fish >/dev/null; then
  fish_complete() {
    HOME="$work" fish --no-config -c "source '$folder/vistel.fish'; complete -C '$1'" | cut -f1
  }
  expect "fish first word" "capture" "$(fish_complete 'vistel cap')"
  expect "fish targets" "area screen" "$(fish_complete 'vistel capture ')"
  expect "fish area options" "--format --output --rect" "$(fish_complete 'vistel capture area --')"
  expect "fish formats" "jpeg png" "$(fish_complete 'vistel capture screen --format ')"
  expect "fish search option" "--json" "$(fish_complete 'vistel search --')"
  expect "fish compositors" "hyprland river sway" "$(fish_complete 'vistel shortcuts --print ')"
  expect "fish files" "$work/shot one.png $work/shot-two.jpg" "$(fish_complete "vistel capture screen --output $work/sh")"
else
  echo "fish is not installed: its completions are not checked"
fi
if command -v zsh >/dev/null; then
  zsh -n "$folder/_vistel" || { echo "FAIL: _vistel does not parse" >&2; failed=1; }
fi
[ $failed -eq 0 ] && echo "completions complete"
exit $failed

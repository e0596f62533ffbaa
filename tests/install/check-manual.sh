#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Vistel developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The manual names every option and command that `vistel --help` prints, and renders without
# warnings.
set -euo pipefail
vistel="$1"
page="$2"

rendered="$(MANWIDTH=200 LC_ALL=C.UTF-8 man --warnings -l "$page" 2>&1 >/dev/null || true)"
[ -z "$rendered" ] || { echo "FAIL: man warns about $page: $rendered" >&2; exit 1; }
text="$(MANWIDTH=200 LC_ALL=C.UTF-8 man -l "$page" | col -b)"

help="$(LANG=C "$vistel" --help)"
words="$(grep -oE '(^|[ |[])--?[a-z][a-z-]*' <<<"$help" | tr -d ' |[' | sort -u)"
words+=$'\n'"$(grep -oE '\b(area|window|screen|ocr|repeat|delayed|capture|png|jpeg)\b' <<<"$help" | sort -u)"
[ -n "$words" ] || { echo "FAIL: no options in vistel --help" >&2; exit 1; }
failed=0
while read -r word; do
  [ -z "$word" ] && continue
  if ! grep -qE -- "(^|[^a-z-])${word}([^a-z-]|$)" <<<"$text"; then
    echo "FAIL: $word is in vistel --help but not in the manual" >&2
    failed=1
  fi
done <<<"$words"
# Every exit code the program uses has its own entry.
for code in 0 1 2 3 4; do
  grep -qE "^ {7}${code} " <<<"$text" || { echo "FAIL: exit code $code is not described" >&2; failed=1; }
done
[ $failed -eq 0 ] && echo "manual covers: $(tr '\n' ' ' <<<"$words")"
exit $failed

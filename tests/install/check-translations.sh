#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Vistel developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The translation sources are current with the texts in the code, and German is complete: a text
# added or changed without `scripts/translations` and a translation fails here, naming the text.
set -euo pipefail
source_dir="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cp -r "$source_dir/src" "$source_dir/translations" "$source_dir/scripts" "$work/"
"$work/scripts/translations" >/dev/null 2>&1
failed=0
for ts in "$work"/translations/vistel_*.ts; do
  name="$(basename "$ts")"
  if ! cmp -s "$ts" "$source_dir/translations/$name"; then
    echo "FAIL: translations/$name is not current; run scripts/translations:" >&2
    diff -u "$source_dir/translations/$name" "$ts" | grep '^[-+] *<source>' >&2 || true
    failed=1
  fi
  unfinished="$(grep -B2 'type="unfinished"' "$ts" | grep -o '<source>.*</source>' || true)"
  if [ -n "$unfinished" ]; then
    echo "FAIL: $name has texts to translate:" >&2
    echo "$unfinished" >&2
    failed=1
  fi
done
[ $failed -eq 0 ] && echo "translations are current and complete"
exit $failed

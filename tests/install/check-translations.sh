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
# A `lupdate` on the PATH that is not Qt 6's, like qtchooser's where Qt 5's tools are missing:
# the script must call Qt 6's own.
mkdir "$work/other-qt"
printf '#!/bin/sh\necho "lupdate: could not exec Qt 5 lupdate" >&2\nexit 1\n' >"$work/other-qt/lupdate"
chmod +x "$work/other-qt/lupdate"
if ! PATH="$work/other-qt:$PATH" "$work/scripts/translations" >/dev/null 2>"$work/errors"; then
  echo "FAIL: scripts/translations failed:" >&2
  cat "$work/errors" >&2
  exit 1
fi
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

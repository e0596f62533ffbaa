#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks what a desktop finds there:
# the program, its desktop entry with the Settings action, its icon and its metadata.
set -euo pipefail
build="$1"
prefix="$(mktemp -d)"
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null

fail() { echo "FAIL: $*" >&2; exit 1; }
entry="$prefix/share/applications/app.vistel.Vistel.desktop"
metainfo="$prefix/share/metainfo/app.vistel.Vistel.metainfo.xml"
icon="$prefix/share/icons/hicolor/scalable/apps/vistel.svg"

[ -x "$prefix/bin/vistel" ] || fail "bin/vistel is missing or not executable"
# The recognition module, in the library folder where the installed program looks for it.
compgen -G "$prefix/lib*/vistel/libvistel_vision.so" >/dev/null || compgen -G "$prefix/lib/*/vistel/libvistel_vision.so" >/dev/null ||
  fail "the recognition module is missing"
for f in "$entry" "$metainfo" "$icon"; do [ -f "$f" ] || fail "$f is missing"; done

desktop-file-validate "$entry"
grep -qx 'Exec=vistel' "$entry" || fail "the entry does not start vistel"
grep -qx 'Icon=vistel' "$entry" || fail "the entry does not name the icon"
grep -qx 'Actions=Settings;' "$entry" || fail "the entry offers no Settings action"
grep -qx 'Exec=vistel --settings' "$entry" || fail "the Settings action does not run vistel --settings"

appstreamcli validate --no-net "$metainfo"
xmllint --noout "$icon"
grep -q 'viewBox="0 0 128 128"' "$icon" || fail "the icon is not a scalable square drawing"
echo "1 passed, 0 failed"

#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Vistel developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the build into a temporary prefix and checks what a desktop finds there:
# the program, its desktop entry with its actions, its icon, its metadata, its manual and the
# shell completions.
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
# KWin lets only a program named by an entry's absolute Exec= use its screenshot interface.
grep -qx "Exec=$prefix/bin/vistel" "$entry" || fail "the entry does not start the installed vistel by its full path"
grep -qx 'X-KDE-DBUS-Restricted-Interfaces=org.kde.KWin.ScreenShot2' "$entry" ||
  fail "the entry does not ask KWin for its screenshot interface"
grep -qx 'Icon=vistel' "$entry" || fail "the entry does not name the icon"
# Each action names itself in English and German and runs the matching command.
grep -qx 'Actions=CaptureArea;CaptureWindow;CaptureScreen;RecognizeText;RepeatLastArea;Settings;AnnotateLastCapture;SearchCaptures;' "$entry" ||
  fail "the entry does not offer the capture actions and Settings"
while IFS='|' read -r action name command; do
  section="$(sed -n "/^\[Desktop Action $action\]/,/^\[/p" "$entry")"
  grep -qx "Name=$name" <<<"$section" || fail "action $action is not called $name"
  grep -q '^Name\[de\]=.' <<<"$section" || fail "action $action has no German name"
  grep -qx "Exec=$prefix/bin/vistel $command" <<<"$section" || fail "action $action does not run vistel $command"
done <<'ACTIONS'
CaptureArea|Capture Area|area
CaptureWindow|Capture Window|window
CaptureScreen|Capture Screen|screen
RecognizeText|Recognize Text|ocr
RepeatLastArea|Repeat Last Area|repeat
Settings|Settings|--settings
AnnotateLastCapture|Annotate Last Capture|annotate
SearchCaptures|Search Captures|--search
ACTIONS

# The editor for a file manager's "Open With": PNG and JPEG, hidden from menus, never a tray.
annotate_entry="$prefix/share/applications/app.vistel.Vistel.Annotate.desktop"
[ -f "$annotate_entry" ] || fail "$annotate_entry is missing"
desktop-file-validate "$annotate_entry"
grep -qx 'Name=Annotate with Vistel' "$annotate_entry" || fail "the editor entry is not called Annotate with Vistel"
grep -qx 'NoDisplay=true' "$annotate_entry" || fail "the editor entry shows in menus"
grep -qx 'MimeType=image/png;image/jpeg;' "$annotate_entry" || fail "the editor entry does not open PNG and JPEG"
grep -qx "Exec=$prefix/bin/vistel annotate %f" "$annotate_entry" || fail "the editor entry does not run vistel annotate"

appstreamcli validate --no-net "$metainfo"
xmllint --noout "$icon"
grep -q 'viewBox="0 0 128 128"' "$icon" || fail "the icon is not a scalable square drawing"

man -l "$prefix/share/man/man1/vistel.1" >/dev/null 2>&1 || fail "the manual is not installed"
for f in share/bash-completion/completions/vistel share/zsh/site-functions/_vistel \
  share/fish/vendor_completions.d/vistel.fish; do
  [ -f "$prefix/$f" ] || fail "$f is missing"
done
echo "1 passed, 0 failed"

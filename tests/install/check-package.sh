#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Vistel developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package from the build tree, installs it into a clean root with dpkg, runs
# the installed vistel (its version, and a one-shot capture on a private X server), and removes
# it again. scripts/package fails on any lintian error.
set -euo pipefail
source_dir="$1"
build="$2"
work="$(mktemp -d)"
xvfb=""
cleanup() {
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

deb="$(VISTEL_BUILD_DIR="$build" VISTEL_PACKAGE_DIR="$work/dist" "$source_dir/scripts/package" | tail -n1)"
[ -f "$deb" ] || fail "no package was built"
case "$(basename "$deb")" in vistel_*_amd64.deb) ;; *) fail "unexpected name: $deb" ;; esac

# What the package says about itself: Depends from the linked libraries, Recommends as chosen.
depends="$(dpkg-deb -f "$deb" Depends)"
for library in libqt6widgets6 libqt6gui6 libtesseract5 libzxing libcanberra0 libxcb1 libjpeg62-turbo; do
  grep -q "$library" <<<"$depends" || fail "Depends lacks $library: $depends"
done
[ "$(dpkg-deb -f "$deb" Recommends)" = "sound-theme-freedesktop, tesseract-ocr-eng, qt6-wayland" ] ||
  fail "Recommends: $(dpkg-deb -f "$deb" Recommends)"
# Every dependency is met on this machine, where the installed program runs next.
apt-get -s -o Debug::NoLocking=1 install "$deb" >"$work/apt.log" 2>&1 || fail "apt cannot install it: $(cat "$work/apt.log")"
grep -q '^Inst vistel' "$work/apt.log" || fail "apt would not install vistel: $(cat "$work/apt.log")"
! grep -q '^Inst \(lib\|qt\)' "$work/apt.log" || fail "apt would install libraries the machine lacks: $(grep '^Inst' "$work/apt.log")"

# A clean root: dpkg's own database and nothing else. The libraries come from this machine.
root="$work/root"
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates"
touch "$root/var/lib/dpkg/status" "$root/var/lib/dpkg/available"
dpkg --root="$root" --force-depends --force-not-root --log=/dev/null -i "$deb" >/dev/null 2>"$work/dpkg.err" ||
  fail "dpkg -i: $(cat "$work/dpkg.err")"
for f in usr/bin/vistel usr/lib/vistel/libvistel_vision.so usr/share/applications/app.vistel.Vistel.desktop \
  usr/share/metainfo/app.vistel.Vistel.metainfo.xml usr/share/icons/hicolor/scalable/apps/vistel.svg \
  usr/share/man/man1/vistel.1.gz usr/share/bash-completion/completions/vistel usr/share/zsh/vendor-completions/_vistel \
  usr/share/fish/vendor_completions.d/vistel.fish usr/share/doc/vistel/copyright; do
  [ -e "$root/$f" ] || fail "$f is not installed"
  dpkg --root="$root" -S "/$f" >/dev/null 2>&1 || fail "dpkg does not know /$f"
done
vistel="$root/usr/bin/vistel"
[ "$("$vistel" --version | head -n 1)" = "vistel $(dpkg-deb -f "$deb" Version)" ] || fail "vistel --version: $("$vistel" --version)"
"$vistel" --version | grep -q "GPL-3.0-or-later" || fail "vistel --version names no licence"
MANWIDTH=80 man -l "$root/usr/share/man/man1/vistel.1.gz" 2>/dev/null | grep -q 'capture area' || fail "the manual does not read"

# A one-shot capture from the installed program on a private X server.
exec {pipe}<> <(:)
Xvfb -displayfd "$pipe" -nolisten tcp -screen 0 320x200x24 >/dev/null 2>&1 &
xvfb=$!
read -r -t 30 display <&"$pipe" || fail "Xvfb did not start"
env -i PATH="$PATH" DISPLAY=":$display" HOME="$work" XDG_RUNTIME_DIR="$work" LANG=C.UTF-8 \
  "$vistel" capture screen --output "$work/shot.png" || fail "the installed vistel did not capture"
[ "$(identify -format '%m %wx%h' "$work/shot.png")" = "PNG 320x200" ] || fail "the capture is not a 320x200 PNG"

dpkg --root="$root" --force-not-root --log=/dev/null -r vistel >/dev/null
[ -z "$(find "$root/usr" -type f 2>/dev/null)" ] || fail "files left after removal: $(find "$root/usr" -type f)"
echo "package installs, runs, captures and removes cleanly: $(basename "$deb")"

#!/usr/bin/env bash
# Installs the Debian package with apt-get, checks what it put where, plays the installed game under Xvfb
# (a script, then a shipped Lua strategy), purges the package and checks that nothing of it is left.
# Needs root and a machine where zandek is not installed. Usage: scripts/check_package.sh [zandek_*.deb,
# default: the one scripts/make_package.sh makes]
set -euo pipefail
cd "$(dirname "$0")/.."

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
pass() { echo "ok:   $*"; }

[[ $(id -u) -eq 0 ]] || { echo "check_package: installs with apt-get, so it runs as root" >&2; exit 2; }
for tool in apt-get dpkg-query xvfb-run desktop-file-validate man; do
  command -v "$tool" >/dev/null || { echo "check_package: $tool is missing (scripts/deps.sh --ci)" >&2; exit 2; }
done
if dpkg-query -W -f='${Status}' zandek 2>/dev/null | grep -q "install ok installed"; then
  echo "check_package: zandek is installed already; this check installs and purges a package of its own" >&2
  exit 2
fi
if [[ $# -ge 1 ]]; then
  package=$(realpath "$1")
else
  package=$(realpath "$(bash scripts/make_package.sh | tail -1)")
fi
[[ -f "$package" && "$package" == */zandek_*.deb ]] || { echo "check_package: no package zandek_*.deb at $package" >&2; exit 2; }

work=$(mktemp -d "${TMPDIR:-/tmp}/zandek-package.XXXXXX")
purged=0
cleanup() {
  ((purged)) || DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq zandek >/dev/null 2>&1 || true
  rm -rf "$work"
}
trap cleanup EXIT

# ---- install ------------------------------------------------------------------------------------
DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "$package" >"$work/install.log" 2>&1 ||
  { cat "$work/install.log"; echo "check_package: apt-get install failed" >&2; exit 1; }
dpkg-query -L zandek | sort >"$work/files"
pass "apt-get installed ${package##*/}: $(grep -c . "$work/files") paths"

for program in /usr/games/zandek /usr/games/zandek-sim; do
  [[ -x "$program" ]] && pass "$program" || fail "$program is not installed"
done
for page in zandek zandek-sim; do
  [[ "$(man -w "$page" 2>/dev/null)" == /usr/share/man/man6/$page.6.gz ]] && pass "man finds $page(6)" ||
    fail "man -w $page gives '$(man -w "$page" 2>&1)'"
done
desktop=/usr/share/applications/org.zandek.Zandek.desktop
[[ -f "$desktop" ]] && desktop-file-validate "$desktop" && pass "the desktop entry" || fail "the desktop entry"
[[ -f /usr/share/metainfo/org.zandek.Zandek.metainfo.xml ]] && pass "the AppStream metadata" || fail "no AppStream metadata"
[[ -f /usr/share/icons/hicolor/48x48/apps/org.zandek.Zandek.png ]] && pass "the icons" || fail "no 48x48 icon"
[[ -f /usr/share/doc/zandek/help/index.html ]] && pass "the help pages" || fail "no help pages"
[[ -n "$(dpkg-query -L zandek | grep '/zandek/libzandek-tone\.so$')" ]] && pass "the sound module" || fail "no sound module"

# ---- the installed programs play ----------------------------------------------------------------
printf 'click 100 450\nclick 200 300\nroll 3 4\n' >"$work/field.zsession"
if /usr/games/zandek-sim replay "$work/field.zsession" | tail -1 | grep -q '"cmd":"roll 3 4","cash":999,'; then
  pass "zandek-sim replays a script"
else
  fail "zandek-sim did not replay the script"
fi
cat >"$work/play.sh" <<'SCRIPT'
# Runs inside xvfb-run: the installed game as the desktop starts it (PATH holds /usr/games), on a fresh home.
set -u
export HOME="$1/home" XDG_CONFIG_HOME="$1/home/.config" XDG_STATE_HOME="$1/home/.local/state" PATH="/usr/games:$PATH"
mkdir -p "$HOME"
unset QT_QPA_PLATFORM WAYLAND_DISPLAY
export QT_QPA_PLATFORM=xcb
# The loader tells which files it maps: the roll's clicks load the sound module from the package's folder.
LD_DEBUG=files timeout 120 zandek --new --replay "$1/field.zsession" --quit >"$1/replay.out" 2>&1
echo "replay status $?" >>"$1/replay.out"
timeout 120 zandek --new --autoplay /usr/share/zandek/strategies/press.lua --rolls 30 --seed 3 --pace instant --quit >"$1/autoplay.out" 2>&1
echo "autoplay status $?" >>"$1/autoplay.out"
SCRIPT
xvfb-run -a -s "-screen 0 1024x768x24" bash "$work/play.sh" "$work" || true
if grep -q '^replay done: 3 lines$' "$work/replay.out" && grep -q '^replay status 0$' "$work/replay.out"; then
  pass "the installed zandek opened its window under Xvfb and played the script"
else
  fail "the installed zandek did not play the script:"
  grep -v '^ *[0-9]*:' "$work/replay.out"
fi
if grep -Eq 'file=/usr/lib/([^/]+/)?zandek/libzandek-tone\.so \[0\];  generating link map' "$work/replay.out"; then
  pass "the roll's clicks loaded the installed sound module"
else
  fail "the installed game did not load its sound module for the roll's clicks"
fi
if grep -q '^autoplay done: 30 rolls' "$work/autoplay.out" && grep -q '^autoplay status 0$' "$work/autoplay.out"; then
  pass "it played the shipped strategy press.lua: $(grep '^autoplay done' "$work/autoplay.out")"
else
  fail "the installed zandek did not play the shipped strategy press.lua:"
  cat "$work/autoplay.out"
fi
[[ -f "$work/home/.config/zandek/Zandek!.ini" ]] && pass "it wrote its settings in the player's configuration folder" ||
  fail "no settings file in the fresh ~/.config/zandek/"

# ---- purge: the package's files and folders go, and nothing else of it is left ---------------------
DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq zandek >"$work/purge.log" 2>&1 || { cat "$work/purge.log"; fail "apt-get purge"; }
purged=1
status=$(dpkg-query -W -f='${db:Status-Status}' zandek 2>/dev/null || true)
[[ -z "$status" || "$status" == not-installed ]] || fail "dpkg still holds zandek as $status"
left=0
while IFS= read -r path; do
  [[ -z "$path" || -d "$path" ]] && continue
  if [[ -e "$path" || -L "$path" ]]; then fail "still there after the purge: $path"; left=1; fi
done <"$work/files"
for folder in /usr/share/doc/zandek /usr/share/zandek /usr/lib/*/zandek /usr/lib/zandek; do
  [[ -e "$folder" ]] && { fail "folder still there after the purge: $folder"; left=1; }
done
((left)) || pass "the purge left none of the package's files or folders"

if ((failures)); then
  echo "check_package: $failures check(s) failed"
  exit 1
fi
echo "check_package: all checks passed"

#!/usr/bin/env bash
# Installs a build into a temporary prefix, validates the desktop entry and the AppStream metadata,
# checks the icons, help pages and manual pages, starts the installed game under Xvfb, then uninstalls it and
# checks that nothing is left. Usage: scripts/check_install.sh [build folder, default build]
set -euo pipefail
cd "$(dirname "$0")/.."
source_dir=$PWD
build=$(realpath "${1:-build}")
seconds=${ZANDEK_START_SECONDS:-4}

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
pass() { echo "ok:   $*"; }

[[ -f "$build/CMakeCache.txt" ]] || { echo "check_install: $build is not a CMake build folder" >&2; exit 2; }
grep -q '^ZANDEK_WITH_QT:BOOL=ON' "$build/CMakeCache.txt" || { echo "check_install: $build has no Qt game" >&2; exit 2; }
for tool in desktop-file-validate appstreamcli xvfb-run man; do
  command -v "$tool" >/dev/null || { echo "check_install: $tool is missing (scripts/deps.sh --ci)" >&2; exit 2; }
done

work=$(mktemp -d "${TMPDIR:-/tmp}/zandek-install.XXXXXX")
trap 'rm -rf "$work"' EXIT
prefix="$work/prefix"
manifest="$build/install_manifest.txt"

cmake --build "$build" >"$work/build.log" 2>&1 || { tail -40 "$work/build.log"; echo "check_install: the build failed" >&2; exit 1; }
rm -f "$manifest"
cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 || { cat "$work/install.log"; exit 1; }
[[ -s "$manifest" ]] || { echo "check_install: cmake --install wrote no $manifest" >&2; exit 1; }
echo "installed $(grep -c . "$manifest") files into $prefix"

# ---- what is installed ----------------------------------------------------------------------
game="$prefix/bin/zandek"
if [[ -x "$game" ]]; then
  pass "bin/zandek"
  if ldd "$game" | grep -F -- "$build" >/dev/null; then fail "bin/zandek loads libraries from the build folder"; fi
  if ldd "$game" | grep -F 'not found'; then fail "bin/zandek misses libraries"; fi
else
  fail "bin/zandek is not installed"
fi
# The sound module is loaded at the first click from the library folder beside bin/.
if [[ -n "$(find "$prefix"/lib* -name libzandek-tone.so 2>/dev/null)" ]]; then
  pass "the sound module"
else
  fail "the sound module libzandek-tone.so is not installed"
fi

desktop="$prefix/share/applications/org.zandek.Zandek.desktop"
if [[ -f "$desktop" ]]; then
  if desktop-file-validate "$desktop"; then pass "desktop-file-validate"; else fail "desktop-file-validate"; fi
  exec_name=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$desktop" | head -1)
  [[ -x "$prefix/bin/$exec_name" ]] && pass "the entry's Exec=$exec_name is installed" || fail "Exec=$exec_name is not in bin/"
  icon_name=$(sed -n 's/^Icon=//p' "$desktop" | head -1)
else
  fail "share/applications/org.zandek.Zandek.desktop is not installed"
  icon_name=org.zandek.Zandek
fi

metainfo="$prefix/share/metainfo/org.zandek.Zandek.metainfo.xml"
if [[ -f "$metainfo" ]]; then
  if appstreamcli validate --no-net "$metainfo"; then pass "appstreamcli validate --no-net"; else fail "appstreamcli validate"; fi
  grep -q '<launchable type="desktop-id">org.zandek.Zandek.desktop</launchable>' "$metainfo" &&
    pass "the metadata launches the desktop entry" || fail "the metadata's launchable is not the desktop entry"
  # appstreamcli takes any attribute name; the AppStream library's own list of OARS attributes does not.
  if ratings=$(/usr/bin/python3 - "$metainfo" <<'PYTHON'
import sys
import gi
gi.require_version("AppStream", "1.0")
from gi.repository import AppStream, Gio
metadata = AppStream.Metadata()
metadata.parse_file(Gio.File.new_for_path(sys.argv[1]), AppStream.FormatKind.XML)
known = set(AppStream.ContentRating.get_all_rating_ids())
ids = [i for r in metadata.get_component().get_content_ratings() for i in r.get_rating_ids()]
unknown = [i for i in ids if i not in known]
print(" ".join(ids))
sys.exit(1 if unknown or not ids else 0)
PYTHON
  ); then
    pass "the content rating's OARS attributes: $ratings"
  else
    fail "the content rating names attributes OARS does not have, or none: $ratings"
  fi
else
  fail "share/metainfo/org.zandek.Zandek.metainfo.xml is not installed"
fi

# Width and height of a PNG, from its IHDR chunk.
png_size() {
  local bytes
  bytes=$(od -An -tu1 -j16 -N8 "$1" | tr -s ' \n' ' ')
  read -r a b c d e f g h <<<"$bytes"
  echo "$(((a << 24) | (b << 16) | (c << 8) | d))x$(((e << 24) | (f << 16) | (g << 8) | h))"
}
sizes="32"
for picture in resources/zandek-*.png; do
  [[ -f "$picture" ]] || continue
  size=${picture##*/zandek-}
  size=${size%.png}
  [[ " $sizes " == *" $size "* ]] || sizes="$sizes $size"
done
for size in $sizes; do
  icon="$prefix/share/icons/hicolor/${size}x${size}/apps/$icon_name.png"
  if [[ ! -f "$icon" ]]; then
    fail "icon ${size}x${size} ($icon_name.png) is not installed"
  elif [[ "$(head -c8 "$icon" | od -An -tx1 | tr -d ' \n')" != "89504e470d0a1a0a" ]]; then
    fail "icon ${size}x${size} is not a PNG"
  elif [[ "$(png_size "$icon")" != "${size}x${size}" ]]; then
    fail "icon ${size}x${size} is $(png_size "$icon")"
  else
    pass "icon ${size}x${size}"
  fi
done

help="$prefix/share/doc/zandek/help"
pages=0
for page in resources/help/*; do
  [[ -f "$page" ]] || continue
  pages=$((pages + 1))
  cmp -s "$page" "$help/${page##*/}" || fail "help page ${page##*/} is not installed"
done
[[ -f "$help/index.html" ]] && pass "$pages help pages, index.html among them" || fail "help/index.html is not installed"

# The manual pages of both programs, read by man itself with groff's warnings on.
for page in zandek zandek-sim; do
  manpage="$prefix/share/man/man6/$page.6.gz"
  if [[ ! -f "$manpage" ]]; then
    fail "man page $page(6) is not installed"
    continue
  fi
  warnings=$(man --warnings -E UTF-8 -l "$manpage" 2>&1 >/dev/null) || { fail "man cannot show $page(6)"; continue; }
  if [[ -n "$warnings" ]]; then
    fail "man --warnings on $page(6): $warnings"
  elif ! man -E UTF-8 -l "$manpage" 2>/dev/null | grep -q "^NAME"; then
    fail "$page(6) shows no NAME section"
  else
    pass "man page $page(6)"
  fi
done

# ---- the installed game starts under Xvfb -----------------------------------------------------
config="$work/config"
mkdir -p "$config" "$work/cwd"
cat >"$work/start.sh" <<'EOF'
# Runs inside xvfb-run: starts the game, checks it after a few seconds, then ends it.
cd "$1"
env -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY XDG_CONFIG_HOME="$2" XDG_STATE_HOME="$2/state" QT_QPA_PLATFORM=xcb "$3" >"$5" 2>&1 &
pid=$!
sleep "$4"
if ! kill -0 "$pid" 2>/dev/null; then
  wait "$pid"
  echo "zandek ended by itself with status $?"
  exit 1
fi
kill "$pid"
for _ in 1 2 3 4 5 6 7 8 9 10; do kill -0 "$pid" 2>/dev/null || break; sleep 0.2; done
kill -9 "$pid" 2>/dev/null || true
wait "$pid" 2>/dev/null || true
exit 0
EOF
if xvfb-run -a -s "-screen 0 1024x768x24" bash "$work/start.sh" "$work/cwd" "$config" "$game" "$seconds" "$work/game.log"; then
  pass "the installed zandek ran ${seconds} s under Xvfb and was closed"
else
  fail "the installed zandek did not keep running under Xvfb; its output:"
  cat "$work/game.log" || true
fi
# A first start writes the defaults into a settings file of the fresh configuration folder.
if [[ -f "$config/zandek/Zandek!.ini" ]] && grep -q '^Cash=1000$' "$config/zandek/Zandek!.ini"; then
  pass "the first start wrote \$XDG_CONFIG_HOME/zandek/Zandek!.ini"
else
  fail "no settings file in the fresh \$XDG_CONFIG_HOME/zandek/"
fi

# ---- uninstall: every file of the manifest goes, and nothing else was installed ----------------
while IFS= read -r file; do
  [[ -n "$file" ]] && rm -f -- "$file"
done < <(cat "$manifest"; echo)
left=0
while IFS= read -r file; do
  if [[ -n "$file" && ( -e "$file" || -L "$file" ) ]]; then
    fail "still there after uninstalling: $file"
    left=1
  fi
done < <(cat "$manifest"; echo)
((left)) || pass "uninstalled every file of install_manifest.txt"
find "$prefix" -depth -type d -empty -delete 2>/dev/null || true
if [[ -e "$prefix" ]]; then
  fail "files outside install_manifest.txt were installed:"
  find "$prefix" -not -type d
else
  pass "nothing is left in the prefix"
fi

if ((failures)); then
  echo "check_install: $failures check(s) failed"
  exit 1
fi
echo "check_install: all checks passed"

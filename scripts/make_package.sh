#!/usr/bin/env bash
# Builds the Debian package zandek_VERSION_ARCH.deb in a build folder of its own (Debian's layout and
# hardening flags, no tests) and passes it through lintian. Usage: scripts/make_package.sh [build folder,
# default build-deb]; prints the package's path last.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-deb}
for tool in cpack dpkg-buildflags dpkg-shlibdeps lintian; do
  command -v "$tool" >/dev/null || { echo "make_package: $tool is missing (scripts/deps.sh --ci)" >&2; exit 2; }
done
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
# Only dpkg-buildflags choose the optimisation, as Debian builds; the games go to /usr/games, their
# libraries and data where Debian puts them under /usr.
# CMake reads no CPPFLAGS, so the preprocessor's flags go with the compiler's.
CXXFLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)" LDFLAGS=$(dpkg-buildflags --get LDFLAGS) \
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=None -DCMAKE_INSTALL_PREFIX=/usr -DCMAKE_INSTALL_BINDIR=games \
  -DZANDEK_TESTS=OFF -DZANDEK_STRICT="${ZANDEK_STRICT:-0}" >/dev/null
cmake --build "$build" ${ZANDEK_BUILD_JOBS:+-j "$ZANDEK_BUILD_JOBS"}
rm -rf "$build/package"
(cd "$build" && cpack -G DEB >/dev/null)
package=$(find "$build/package" -maxdepth 1 -name 'zandek_*.deb' -print)
[[ -n "$package" ]] || { echo "make_package: cpack made no zandek_*.deb" >&2; exit 1; }
# Every error and warning fails; the overrides, each with its reason, are in packaging/.
lintian --fail-on error,warning --info "$package" >&2
echo "$package"

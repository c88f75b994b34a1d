#!/bin/sh
# The library as another project uses it. Builds the library for a prefix of its own and installs
# it there, then builds the README's three programs against the installed files: C with
# pkg-config (shared, and static through Libs.private), C++ with find_package(Plakor) (shared and
# static), Fortran 90 with pkg-config. Without PLAKOR each must find the installed data folder:
# it writes a map with land, which the format's reader takes (Ghostscript, qpdf, xmllint) and
# whose rendering shows the land's green. Last, a project that adds the source tree with
# add_subdirectory builds the C program against the targets it gets.
#
# Usage: check_install.sh SOURCE WORK CC CXX FC [LAUNCHER]   (FC may be empty: no Fortran)
set -eu
src=$1 work=$2 cc=$3 cxx=$4 fc=$5 launcher=${6:-}
here=$(cd "$(dirname "$0")" && pwd)
jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-4}
unset PLAKOR

fail() { echo "FAILED: $*"; exit 1; }
# Runs a step quietly; on failure shows what it printed.
quiet() {
  if ! "$@" > "$work/step.log" 2>&1; then
    cat "$work/step.log"
    fail "$*"
  fi
}
compilers() {
  echo "-DCMAKE_C_COMPILER=$cc -DCMAKE_CXX_COMPILER=$cxx${fc:+ -DCMAKE_Fortran_COMPILER=$fc}"
  [ -n "$launcher" ] && echo "-DCMAKE_C_COMPILER_LAUNCHER=$launcher -DCMAKE_CXX_COMPILER_LAUNCHER=$launcher"
  return 0
}
# A program's run: no warning, no open error.
run_clean() {
  out=$("$@" 2>&1) || fail "$* ended with an error: $out"
  case $out in *"<<<< Warning"*|*"Open error"*) fail "$*: $out" ;; esac
}
land() {  # land PPM
  python3 "$here/land_pixels.py" "$1" 5 || fail "no land in $1"
}

rm -rf "$work"
mkdir -p "$work"
prefix=$work/prefix

# ---- the library, installed ------------------------------------------------------------------
# shellcheck disable=SC2046
quiet cmake -S "$src" -B "$work/build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DPLK_TESTS=OFF \
  -DCMAKE_INSTALL_PREFIX="$prefix" $(compilers)
quiet cmake --build "$work/build" -j "$jobs"
quiet cmake --install "$work/build"
[ -z "$(find "$prefix" -name plakor.log)" ] || fail "a usage log was installed"
pc=$(dirname "$(find "$prefix" -name plakorc.pc)")
libdir=$(dirname "$pc")
for name in plakorc plakorc_d plakorcpp plakorf plakorf_d; do
  [ -f "$pc/$name.pc" ] || fail "no $name.pc"
  [ -f "$libdir/lib$name.a" ] || fail "no lib$name.a"
  soname=$(objdump -p "$libdir/lib$name.so" | awk '$1 == "SONAME" {print $2}')
  case $soname in "lib$name.so."[0-9]*) ;; *) fail "lib$name.so has the soname '$soname'" ;; esac
done
[ -n "$(find "$prefix" -name reference.md)" ] || fail "no reference installed"
# The ten programs; the KEB viewers find their texts in the installed data folder (without a
# display they end at the window, after reading them).
for p in plkdrv plkaps kebhlp kebman plkgif plkpng plktif plkbmp plkimg plkmov; do
  [ -x "$prefix/bin/$p" ] || fail "no program $p installed"
done
for p in kebhlp kebman; do
  out=$(env -u PLAKOR DISPLAY= "$prefix/bin/$p" 2>&1)
  case $out in *"Can't open X Window display"*|*"not available"*) ;; *) fail "$p did not read its texts: $out" ;; esac
done
export PKG_CONFIG_PATH="$pc"
export LD_LIBRARY_PATH="$libdir"

# ---- the README's programs -------------------------------------------------------------------
app=$work/app
quiet python3 "$here/readme_programs.py" "$src/README.md" "$app"
cd "$app"

# C, with pkg-config: shared, and static with the libraries of Libs.private.
# shellcheck disable=SC2046
quiet "$cc" world.c -o world_c $(pkg-config --cflags --libs plakorc)
run_clean ./world_c
gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=ppmraw -r20 -sOutputFile=ps.ppm world.ps > gs.log 2>&1 \
  || { cat gs.log; fail "Ghostscript cannot read world.ps"; }
[ -s gs.log ] && { cat gs.log; fail "Ghostscript complains of world.ps"; }
land ps.ppm
rm world.ps
static_libs=$(pkg-config --static --libs plakorc | sed 's/-lplakorc\b/-l:libplakorc.a/')
# shellcheck disable=SC2046,SC2086
quiet "$cc" world.c -o world_c_static $(pkg-config --cflags plakorc) $static_libs
ldd world_c_static | grep -q plakor && fail "world_c_static links a shared Plakor library"
run_clean ./world_c_static
[ -s world.ps ] || fail "the static C program wrote no world.ps"

# C++, with find_package(Plakor): Plakor::cpp, and Plakor::cpp_static beside it.
cat >> CMakeLists.txt <<'EOF'
add_executable(world_static world.cpp)
target_link_libraries(world_static PRIVATE Plakor::cpp_static)
EOF
quiet cmake -S . -B build -G Ninja -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_CXX_COMPILER="$cxx"
quiet cmake --build build
run_clean build/world
quiet qpdf --check world.pdf
quiet pdftoppm -r 20 world.pdf pdf
land pdf-1.ppm
rm world.pdf
run_clean build/world_static
quiet qpdf --check world.pdf

# Fortran 90, with pkg-config.
if [ -n "$fc" ]; then
  # shellcheck disable=SC2046
  quiet "$fc" world.f90 -o world_f $(pkg-config --cflags --libs plakorf)
  run_clean ./world_f
  quiet xmllint --noout --nonet --dtdvalid /usr/share/xml/w3c-sgml-lib/schema/dtd/REC-SVG-20010904/svg10.dtd world.svg
  rsvg-convert -z 0.2 world.svg | pngtopnm > svg.ppm || fail "rsvg-convert cannot draw world.svg"
  land svg.ppm
fi

# ---- a subproject ----------------------------------------------------------------------------
super=$work/super
mkdir -p "$super/data"
ln -s "$src/data/map" "$super/data/map"
cat > "$super/CMakeLists.txt" <<EOF
cmake_minimum_required(VERSION 3.20)
project(super C)
add_subdirectory("$src" plakor)
add_executable(world_c "$app/world.c")
target_link_libraries(world_c PRIVATE Plakor::c)
EOF
# shellcheck disable=SC2046
quiet cmake -S "$super" -B "$super/build" -G Ninja -DCMAKE_BUILD_TYPE=Release $(compilers)
quiet cmake --build "$super/build" -j "$jobs" --target world_c
cd "$super"
(PLAKOR=$super/data && export PLAKOR && run_clean "$super/build/world_c")
gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=ppmraw -r20 -sOutputFile=ps.ppm world.ps || fail "Ghostscript"
land ps.ppm

# The builds take room: only a failed run leaves them for a look.
cd /
rm -rf "$work"
echo "installed and used: C, C++, Fortran and a subproject"

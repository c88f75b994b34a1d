#!/bin/sh
# The library as a subproject: a project that adds the source tree with add_subdirectory builds
# the README's C program against the targets it gets. Without PLAKOR the program finds the map
# data through the data folder the subproject compiled in (a folder of the build tree that links
# to the checkout's data/), draws the land and writes its usage log there, never into the source
# tree; PLAKOR still names another folder; and a folder that the parent names is the one compiled
# in. The parent sets no build type, so that the library compiles quickly, unoptimised.
#
# Usage: check_subproject.sh SOURCE WORK CC CXX [LAUNCHER]
set -eu
src=$1 work=$2 cc=$3 cxx=$4 launcher=${5:-}
here=$(cd "$(dirname "$0")" && pwd)
jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-4}
unset PLAKOR

. "$here/script_steps.sh"
# The map of world.ps has land; the usage log lies in the folder $1.
map_and_log() {
  gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=ppmraw -r20 -sOutputFile=ps.ppm world.ps > gs.log 2>&1 \
    || { cat gs.log; fail "Ghostscript cannot read world.ps"; }
  python3 "$here/land_pixels.py" ps.ppm 5 || fail "no land in the map of the subproject's program"
  [ -s "$1/plakor.log" ] || fail "no usage log in $1"
  rm -f world.ps ps.ppm "$1/plakor.log"
}
# The state of the source tree's usage log (none, or its size and time), compared at the end.
source_log() { ls -l --time-style=+%s.%N "$src/data/plakor.log" 2>/dev/null || echo none; }

rm -rf "$work"
super=$work/super
mkdir -p "$super"
quiet python3 "$here/readme_programs.py" "$src/README.md" "$work/app"
cat > "$super/CMakeLists.txt" <<EOF
cmake_minimum_required(VERSION 3.20)
project(super C CXX)
if(SUPER_DATA)
  set(PLK_DATA_FOLDER \${SUPER_DATA})
endif()
add_subdirectory("$src" plakor)
add_executable(world_c "$work/app/world.c")
target_link_libraries(world_c PRIVATE Plakor::c)
EOF
before=$(source_log)
set -- -G Ninja -DCMAKE_C_COMPILER="$cc" -DCMAKE_CXX_COMPILER="$cxx"
[ -n "$launcher" ] && set -- "$@" -DCMAKE_C_COMPILER_LAUNCHER="$launcher" -DCMAKE_CXX_COMPILER_LAUNCHER="$launcher"
quiet cmake -S "$super" -B "$super/build" "$@"
quiet cmake --build "$super/build" -j "$jobs" --target world_c
data=$super/build/plakor/data
[ -d "$data/map" ] || fail "the subproject made no data folder in its build tree"
cd "$super"

# Without PLAKOR: the build tree's data folder.
run_clean "$super/build/world_c"
map_and_log "$data"
# PLAKOR names another folder, which the program uses.
mkdir -p "$work/other"
ln -s "$src/data/map" "$work/other/map"
(PLAKOR=$work/other && export PLAKOR && run_clean "$super/build/world_c")
map_and_log "$work/other"
[ ! -e "$data/plakor.log" ] || fail "the usage log went to the compiled-in folder although PLAKOR named another"
# A folder the parent names is compiled in.
mkdir -p "$work/named"
ln -s "$src/data/map" "$work/named/map"
quiet cmake -S "$super" -B "$super/build" -DSUPER_DATA="$work/named"
quiet cmake --build "$super/build" -j "$jobs" --target world_c
run_clean "$super/build/world_c"
map_and_log "$work/named"

[ "$(source_log)" = "$before" ] || fail "the subproject's programs wrote a usage log into the source tree"
cd /
rm -rf "$work"
echo "used as a subproject: its data folder, PLAKOR and the parent's folder"

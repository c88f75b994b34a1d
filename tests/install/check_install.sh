#!/bin/sh
# The library as another project uses it, installed from the build that the tests ran on: the
# README's stripped install into a prefix of its own, then the README's programs built against the
# installed files (C with pkg-config, shared and static; C++ with find_package(Plakor), shared and
# static; Fortran 90 with pkg-config) and the installed examples with their own CMakeLists.txt.
# The libraries look for the data folder of the prefix they were configured for; the install says
# so, and the programs find the data installed here through PLAKOR. Each map must show its land,
# which the format's reader takes (Ghostscript, qpdf, xmllint) and whose rendering shows the
# land's green.
#
# Usage: check_install.sh SOURCE BUILD WORK DATA_FOLDER DATA_INSTALL_DIR CC CXX FC [LAUNCHER]
#        (DATA_FOLDER: the folder compiled into the libraries; FC may be empty: no Fortran)
set -eu
src=$1 build=$2 work=$3 data_folder=$4 data_dir=$5 cc=$6 cxx=$7 fc=$8 launcher=${9:-}
here=$(cd "$(dirname "$0")" && pwd)
unset PLAKOR

. "$here/script_steps.sh"
compilers() {
  echo "-DCMAKE_C_COMPILER=$cc -DCMAKE_CXX_COMPILER=$cxx${fc:+ -DCMAKE_Fortran_COMPILER=$fc}"
  [ -n "$launcher" ] && echo "-DCMAKE_C_COMPILER_LAUNCHER=$launcher -DCMAKE_CXX_COMPILER_LAUNCHER=$launcher"
  return 0
}
land() {  # land PPM
  python3 "$here/land_pixels.py" "$1" 5 || fail "no land in $1"
}

rm -rf "$work"
mkdir -p "$work"
prefix=$work/prefix

# ---- the library, installed ------------------------------------------------------------------
cmake --install "$build" --prefix "$prefix" --strip > "$work/install.log" 2>&1 || { cat "$work/install.log"; fail "cmake --install"; }
case $data_dir in /*) installed_data=$data_dir ;; *) installed_data=$prefix/$data_dir ;; esac
grep -qF "look for their data folder in $data_folder" "$work/install.log" \
  || { cat "$work/install.log"; fail "the install into another prefix did not say where the libraries look for their data"; }
[ -f "$installed_data/map/map1.dat" ] || fail "no data folder in $installed_data"
[ -z "$(find "$prefix" -name plakor.log)" ] || fail "a usage log was installed"
pc=$(dirname "$(find "$prefix" -name plakorc.pc)")
libdir=$(dirname "$pc")
for name in plakorc plakorc_d plakorcpp plakorf plakorf_d; do
  [ -f "$pc/$name.pc" ] || fail "no $name.pc"
  [ -f "$pc/${name}_static.pc" ] || fail "no ${name}_static.pc"
  [ -f "$libdir/lib$name.a" ] || fail "no lib$name.a"
  soname=$(objdump -p "$libdir/lib$name.so" | awk '$1 == "SONAME" {print $2}')
  case $soname in "lib$name.so."[0-9]*) ;; *) fail "lib$name.so has the soname '$soname'" ;; esac
  case $(file -L "$libdir/lib$name.so") in *", stripped"*) ;; *) fail "lib$name.so is not stripped" ;; esac
  if objdump -h "$libdir/lib$name.a" | grep -q '\.debug_info'; then fail "lib$name.a keeps its debugging information"; fi
done
strings -a "$libdir/libplakorc.so" | grep -qxF "$data_folder" || fail "libplakorc.so does not name the data folder $data_folder"
[ -n "$(find "$prefix" -name reference.md)" ] || fail "no reference installed"
# The ten programs; the KEB viewers find their texts in the installed data folder (without a
# display they end at the window, after reading them).
for p in plkdrv plkaps kebhlp kebman plkgif plkpng plktif plkbmp plkimg plkmov; do
  [ -x "$prefix/bin/$p" ] || fail "no program $p installed"
done
export PKG_CONFIG_PATH="$pc"
export LD_LIBRARY_PATH="$libdir"
export PLAKOR="$installed_data"
for p in kebhlp kebman; do
  out=$(DISPLAY= "$prefix/bin/$p" 2>&1)
  case $out in *"Can't open X Window display"*|*"not available"*) ;; *) fail "$p did not read its texts: $out" ;; esac
done

# ---- the README's programs -------------------------------------------------------------------
app=$work/app
quiet python3 "$here/readme_programs.py" "$src/README.md" "$app"
cd "$app"

# C, with pkg-config: shared, and static through the _static files.
# shellcheck disable=SC2046
quiet "$cc" world.c -o world_c $(pkg-config --cflags --libs plakorc)
run_clean ./world_c
gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=ppmraw -r20 -sOutputFile=ps.ppm world.ps > gs.log 2>&1 \
  || { cat gs.log; fail "Ghostscript cannot read world.ps"; }
[ -s gs.log ] && { cat gs.log; fail "Ghostscript complains of world.ps"; }
land ps.ppm
rm world.ps
# shellcheck disable=SC2046
quiet "$cc" world.c -o world_c_static $(pkg-config --cflags --libs plakorc_static)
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
ldd build/world_static | grep -q plakor && fail "world_static links a shared Plakor library"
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

# ---- the installed examples, built by their own CMakeLists.txt -------------------------------
examples=$prefix/share/doc/Plakor/examples
[ -f "$examples/CMakeLists.txt" ] || fail "no examples installed"
# shellcheck disable=SC2046
quiet cmake -S "$examples" -B "$work/examples" -G Ninja -DCMAKE_PREFIX_PATH="$prefix" $(compilers)
quiet cmake --build "$work/examples"
for p in plakor_demo plakor_pick_points plakor_dialog plakor_draw_dialog plakor_contour_c plakor_contour_cpp; do
  [ -x "$work/examples/$p" ] || fail "the examples' build made no $p"
done
[ -z "$fc" ] || [ -x "$work/examples/plakor_dialog_f90" ] || fail "the examples' build made no plakor_dialog_f90"
contours="$work/examples/plakor_contour_c $work/examples/plakor_contour_cpp"
[ -n "$fc" ] && contours="$contours $work/examples/plakor_contour_f90"
# shellcheck disable=SC2086
quiet sh "$src/tests/examples/check_contour.sh" $contours
mkdir "$work/demo"
cd "$work/demo"
quiet "$work/examples/plakor_demo"
quiet qpdf --check plakor.pdf

# The builds take room: only a failed run leaves them for a look.
cd /
rm -rf "$work"
echo "installed and used: C, C++, Fortran and the examples"

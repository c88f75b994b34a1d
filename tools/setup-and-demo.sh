#!/usr/bin/env bash
# Installs what is missing, builds the libraries and runs the demo.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/tools/install-deps.sh" build
cmake -S "$top" -B "$top/build/release" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPLK_TESTS=OFF
cmake --build "$top/build/release" -j "$(nproc)"
mkdir -p "$top/build/demo"
# The demo's own data folder: the source tree's data through links, and the demo's usage log.
data="$top/build/demo/data"
mkdir -p "$data"
for d in map fonts vek; do ln -sfn "$top/data/$d" "$data/$d"; done
export PLAKOR="$data"
# The world map page reads the source tree's map data.
cd "$top/build/demo" && "$top/build/release/examples/plakor_demo" "$top/data/map"
# The font sheet: every glyph of every font, one page per font of one PostScript file.
cd "$top/build/demo" && "$top/build/release/examples/plakor_font_sheet" > /dev/null
# The map sheets: every projection with its grid, one SVG file per family.
cd "$top/build/demo" && "$top/build/release/examples/plakor_map_sheet" > /dev/null

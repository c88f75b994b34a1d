# The steps the install and subproject checks share (sourced; $work is the check's folder).
fail() { echo "FAILED: $*"; exit 1; }
# Runs a step quietly; on failure shows what it printed.
quiet() {
  if ! "$@" > "$work/step.log" 2>&1; then
    cat "$work/step.log"
    fail "$*"
  fi
}
# A program's run: no warning, no open error.
run_clean() {
  out=$("$@" 2>&1) || fail "$* ended with an error: $out"
  case $out in *"<<<< Warning"*|*"Open error"*) fail "$*: $out" ;; esac
}

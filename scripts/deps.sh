#!/usr/bin/env bash
# Installs the Debian packages that a job needs, only where one is missing.
#   scripts/deps.sh run    building and running the program
#   scripts/deps.sh test   the above, and building and running the tests and benchmarks
#   scripts/deps.sh fuzz   the fuzzing toolchain (clang with libFuzzer)
set -euo pipefail
run_packages=(cmake make g++ libncurses-dev libpng-dev hershey-fonts-data)
test_packages=(libgtest-dev libbenchmark-dev tmux libsixel-bin xterm xvfb xdotool x11-apps netpbm kitty python3-scikit-rf ngspice groff)
fuzz_packages=(clang libclang-rt-dev)

packages=()
case "${1:-test}" in
  run) packages=("${run_packages[@]}") ;;
  test) packages=("${run_packages[@]}" "${test_packages[@]}") ;;
  fuzz) packages=("${fuzz_packages[@]}") ;;
  *) echo "usage: $0 run|test|fuzz" >&2; exit 2 ;;
esac

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"

# Quick start: `make run` builds and starts the program, `make test` builds and runs every test.
BUILD ?= build
ASAN_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
# The short fuzzing run of `make test`: seconds per target. A long run: make fuzz-long.
FUZZ_SECONDS ?= 20
FUZZ_LONG_SECONDS ?= 3600
FUZZ_JOBS ?= 4
JOBS ?= $(shell nproc)
EXAMPLE ?= examples/butterworth5.lad

.PHONY: all deps run-deps fuzz-deps configure build build-program build-asan run test unit-test \
  asan-test bench clean

all: build

# Each job installs only the packages it needs.
run-deps:
	@scripts/deps.sh run
deps:
	@scripts/deps.sh test
fuzz-deps:
	@scripts/deps.sh fuzz

# Configured anew each time, so that tests left out for want of a package join once it is there.
configure:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release

build: deps configure
	cmake --build $(BUILD) -j $(JOBS)

# The program alone.
build-program: run-deps configure
	cmake --build $(BUILD) -j $(JOBS) --target lcnet

run: build-program
	$(BUILD)/lcnet $(EXAMPLE)

# The tests run twice: in the release build (with the terminal tests), and in a build with
# AddressSanitizer and UndefinedBehaviorSanitizer, where any finding fails the run.
test: unit-test asan-test
# and each fuzz target for a short while, where a finding fails the run.
test: fuzz-short

unit-test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

$(ASAN_BUILD)/CMakeCache.txt:
	cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLCNET_SANITIZE=ON

build-asan: deps $(ASAN_BUILD)/CMakeCache.txt
	cmake --build $(ASAN_BUILD) -j $(JOBS)

asan-test: build-asan
	cd $(ASAN_BUILD) && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
	  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 ctest --output-on-failure -j $(JOBS) -LE e2e

.PHONY: build-fuzz fuzz-short fuzz-long

$(FUZZ_BUILD)/CMakeCache.txt:
	cmake -S fuzz -B $(FUZZ_BUILD) -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo

build-fuzz: fuzz-deps $(FUZZ_BUILD)/CMakeCache.txt
	cmake --build $(FUZZ_BUILD) -j $(JOBS)

fuzz-short: build-fuzz
	fuzz/run.sh $(FUZZ_BUILD) $(FUZZ_SECONDS)

fuzz-long: build-fuzz
	fuzz/run.sh $(FUZZ_BUILD) $(FUZZ_LONG_SECONDS) $(FUZZ_JOBS)

bench: build
	$(BUILD)/lcnet_bench

clean:
	rm -rf $(BUILD) $(ASAN_BUILD)
	rm -rf $(FUZZ_BUILD)

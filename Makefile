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
# make run works on a copy of the example here, so that saves and notes stay out of examples/.
RUN_DIR ?= $(BUILD)/run
# make install and make uninstall: the program, the font of its printed graphs, its manual
# page and the examples.
PREFIX ?= /usr/local
DESTDIR ?=
BINDIR = $(PREFIX)/bin
DATADIR = $(PREFIX)/share/lcnet
MANDIR = $(PREFIX)/share/man/man1
DOCDIR = $(PREFIX)/share/doc/lcnet
EXAMPLES = $(wildcard examples/*.lad)

.PHONY: all deps run-deps fuzz-deps configure build build-program build-asan run test unit-test \
  asan-test bench clean install uninstall program-up-to-date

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

# The copy is made once: edits saved in an earlier run are kept.
run: build-program
	mkdir -p $(RUN_DIR)
	cp -n $(EXAMPLE) $(RUN_DIR)/
	cd $(RUN_DIR) && $(abspath $(BUILD))/lcnet $(notdir $(EXAMPLE))

# A configured build is brought up to date as it is; otherwise the program is built first.
program-up-to-date:
	@if [ -f $(BUILD)/CMakeCache.txt ]; then cmake --build $(BUILD) -j $(JOBS) --target lcnet; \
	else $(MAKE) build-program; fi

# The font is made by the build from hershey-fonts-data; without it printed graphs say
# "Font file not found.", which the build has warned of. The places are quoted in install and
# uninstall: a staging directory or a prefix may hold blanks.
install: program-up-to-date
	install -d "$(DESTDIR)$(BINDIR)" "$(DESTDIR)$(MANDIR)" "$(DESTDIR)$(DOCDIR)/examples"
	install -m 755 $(BUILD)/lcnet "$(DESTDIR)$(BINDIR)/lcnet"
	if [ -f $(BUILD)/DefFont.GLF ]; then install -d "$(DESTDIR)$(DATADIR)" && \
	  install -m 644 $(BUILD)/DefFont.GLF "$(DESTDIR)$(DATADIR)/DefFont.GLF"; \
	else echo "make install: $(BUILD)/DefFont.GLF is missing (hershey-fonts-data), printed graphs will have no font" >&2; fi
	install -m 644 man/lcnet.1 "$(DESTDIR)$(MANDIR)/lcnet.1"
	install -m 644 $(EXAMPLES) "$(DESTDIR)$(DOCDIR)/examples/"

uninstall:
	rm -f "$(DESTDIR)$(BINDIR)/lcnet" "$(DESTDIR)$(MANDIR)/lcnet.1" "$(DESTDIR)$(DATADIR)/DefFont.GLF"
	rmdir "$(DESTDIR)$(DATADIR)" 2>/dev/null || true
	for example in $(notdir $(EXAMPLES)); do rm -f "$(DESTDIR)$(DOCDIR)/examples/$$example"; done
	rmdir "$(DESTDIR)$(DOCDIR)/examples" "$(DESTDIR)$(DOCDIR)" 2>/dev/null || true

# The tests run twice: in the release build (with the terminal tests), and in a build with
# AddressSanitizer and UndefinedBehaviorSanitizer, where any finding fails the run.
test: unit-test asan-test
# and each fuzz target for a short while, where a finding fails the run.
test: fuzz-short

# The terminal tests (label e2e) drive real terminals (tmux, xterm, kitty) on a machine that
# other work shares; one of them that fails is run once more, and fails the run when it fails
# again. Every other test runs once, so that a flaky one shows. Both runs always run, so
# that the closing counts cover every test.
unit-test: build
	cd $(BUILD) || exit 1; status=0; \
	  ctest --output-on-failure -j $(JOBS) -LE e2e || status=1; \
	  ctest --output-on-failure --repeat until-pass:2 -j $(JOBS) -L e2e || status=1; \
	  exit $$status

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

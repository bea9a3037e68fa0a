# Entry points. Every target installs what is missing first, so each one works on a fresh
# Debian 12 machine.
BUILD      ?= build
ASAN_BUILD ?= build-asan
JOBS       ?= $(shell nproc)
CMAKE_GEN  := -G Ninja
# `make install` puts the game under $(PREFIX) (inside $(DESTDIR) when given).
PREFIX     ?= /usr/local
DESTDIR    ?=

.PHONY: all deps configure build game play install deb test test-asan bench contact fuzz cd clean

all: build

deps:
	@scripts/install-deps

configure: deps
	@cmake -S . -B $(BUILD) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

# Only what the game needs: the engine, the game, the assets, the level files and the stage.
game: configure
	@cmake --build $(BUILD) -j $(JOBS) --target stage_game

play: game
	@scripts/play $(BUILD)

# The game, its data, desktop entry, icons and metainfo under $(PREFIX).
install: configure
	@cmake --build $(BUILD) -j $(JOBS) --target installed_files
	@DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix "$(PREFIX)"

# The Debian package, in $(BUILD)/package.
deb: configure
	@cmake --build $(BUILD) -j $(JOBS) --target installed_files
	@cd $(BUILD) && cpack -G DEB

test: build
	@ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

test-asan: deps
	@cmake -S . -B $(ASAN_BUILD) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Debug -DTALVEK_SANITIZE=ON -DTALVEK_BUILD_BENCH=OFF
	@cmake --build $(ASAN_BUILD) -j $(JOBS)
	@ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 \
	  ctest --test-dir $(ASAN_BUILD) --output-on-failure -j $(JOBS)

bench: build
	@cmake --build $(BUILD) --target run-bench

# Every fuzz target under libFuzzer with AddressSanitizer and UBSan (a clang build of its own),
# FUZZ_SECONDS each; FUZZ_TARGETS="demo bmp" chooses some, FUZZ_CORPUS a folder for what they find
# (default $(FUZZ_BUILD)/fuzz-corpus; fuzz/corpus grows the checked-in seeds). See fuzz/run-all.
FUZZ_BUILD   ?= build-fuzz
FUZZ_SECONDS ?= 600
fuzz: deps
	@CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DTALVEK_FUZZ_LIBFUZZER=ON -DTALVEK_SANITIZE=ON -DTALVEK_BUILD_BENCH=OFF -DFUZZ_SECONDS=$(FUZZ_SECONDS)
	@FUZZ_TARGETS="$(FUZZ_TARGETS)" FUZZ_CORPUS="$(FUZZ_CORPUS)" \
	  cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzz

# Labelled contact sheets of every sprite group and room previews, and a map of every level
# (contact/levels), in $(BUILD)/contact.
contact: build
	@cmake --build $(BUILD) --target contact level_maps

# The medium in $(BUILD)/stage/medium: the start menu, Install.exe with the game packed into it,
# files.ini, the documents, logo.avi, the DirectX folder and Trouble.exe.
cd: build
	@cmake --build $(BUILD) --target stage_medium

clean:
	@rm -rf $(BUILD) $(ASAN_BUILD)

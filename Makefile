# Entry points. Every target installs what is missing first, so each one works on a fresh
# Debian 12 machine.
BUILD      ?= build
ASAN_BUILD ?= build-asan
JOBS       ?= $(shell nproc)
CMAKE_GEN  := -G Ninja

.PHONY: all deps configure build play test test-asan bench contact cd clean

all: build

deps:
	@scripts/install-deps

configure: deps
	@cmake -S . -B $(BUILD) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

play: build
	@scripts/play $(BUILD)

test: build
	@ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

test-asan: deps
	@cmake -S . -B $(ASAN_BUILD) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Debug -DTALVEK_SANITIZE=ON -DTALVEK_BUILD_BENCH=OFF
	@cmake --build $(ASAN_BUILD) -j $(JOBS)
	@ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 \
	  ctest --test-dir $(ASAN_BUILD) --output-on-failure -j $(JOBS)

bench: build
	@cmake --build $(BUILD) --target run-bench

# Labelled contact sheets of every sprite group and room previews, in $(BUILD)/contact.
contact: build
	@cmake --build $(BUILD) --target contact

# The medium in $(BUILD)/stage/medium: the start menu, Install.exe with the game packed into it,
# files.ini, the documents, logo.avi, the DirectX folder and Trouble.exe.
cd: build
	@cmake --build $(BUILD) --target stage_medium

clean:
	@rm -rf $(BUILD) $(ASAN_BUILD)

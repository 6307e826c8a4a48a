# KIRNO: top-level commands. `make test` is what CI runs.
JOBS ?= $(shell nproc)
BUILD_DIR ?= build
ASAN_DIR ?= build-asan
CMAKE_FLAGS ?=
# Clang with ASan and UBSan, the fuzz harnesses and the soak run.
CLANG_DIR ?= build-clang
FUZZ_SECONDS ?= 600
FUZZ_JOBS ?= $(shell nproc)
FUZZERS ?= level_loader save play picture
SOAK_FRAMES ?= 1000000
SOAK_SECONDS ?= 3600

export ASAN_OPTIONS ?= halt_on_error=1:abort_on_error=1:detect_leaks=1:strict_string_checks=1
export UBSAN_OPTIONS ?= halt_on_error=1:print_stacktrace=1

.PHONY: all deps build test test-normal test-asan bench play format clean
.PHONY: test-clang fuzz soak

all: build

deps:
	@scripts/install-deps.sh

$(BUILD_DIR)/CMakeCache.txt:
	cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKIRNO_WERROR=ON $(CMAKE_FLAGS)

$(ASAN_DIR)/CMakeCache.txt:
	cmake -S . -B $(ASAN_DIR) -DCMAKE_BUILD_TYPE=Debug -DKIRNO_SANITIZE=ON -DKIRNO_WERROR=ON \
	    $(CMAKE_FLAGS)

# Optimised a little (-O1) so that fuzzing and the soak run get through many inputs and frames.
$(CLANG_DIR)/CMakeCache.txt:
	cmake -S . -B $(CLANG_DIR) -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 \
	    -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-g -O1" -DCMAKE_C_FLAGS_DEBUG="-g -O1" \
	    -DKIRNO_SANITIZE=ON -DKIRNO_FUZZ=ON -DKIRNO_WERROR=ON $(CMAKE_FLAGS)

build: deps $(BUILD_DIR)/CMakeCache.txt
	cmake --build $(BUILD_DIR) -j $(JOBS)

test: test-normal test-asan test-clang test-deb

test-normal: build
	ctest --test-dir $(BUILD_DIR) --output-on-failure -j $(JOBS)

test-asan: deps $(ASAN_DIR)/CMakeCache.txt
	cmake --build $(ASAN_DIR) -j $(JOBS)
	ctest --test-dir $(ASAN_DIR) --output-on-failure -j $(JOBS) --stop-on-failure

test-clang fuzz soak: export ASAN_SYMBOLIZER_PATH := /usr/bin/llvm-symbolizer-14

# The whole suite under Clang's sanitizers, with each fuzz harness and the soak run for a short,
# bounded time (CTest labels "fuzz" and "soak").
test-clang: deps $(CLANG_DIR)/CMakeCache.txt
	cmake --build $(CLANG_DIR) -j $(JOBS)
	ctest --test-dir $(CLANG_DIR) --output-on-failure -j $(JOBS)

# Each harness for FUZZ_SECONDS on FUZZ_JOBS processes, one after the other; the corpus grows in
# $(CLANG_DIR)/fuzz/corpus/, crashes land in $(CLANG_DIR)/fuzz/crashes/.
fuzz: deps $(CLANG_DIR)/CMakeCache.txt
	cmake --build $(CLANG_DIR) -j $(JOBS) $(FUZZERS:%=--target %_fuzz)
	for f in $(FUZZERS); do \
	    fuzz/run_fuzzer.sh --fuzz $(CLANG_DIR)/fuzz/$${f}_fuzz.conf $(FUZZ_SECONDS) $(FUZZ_JOBS) \
	        || exit 1; \
	done

# Every level with random touches, SOAK_FRAMES frames in all, under the sanitizers.
soak: deps $(CLANG_DIR)/CMakeCache.txt
	cmake --build $(CLANG_DIR) -j $(JOBS) --target kirno-soak
	$(CLANG_DIR)/fuzz/kirno-soak --frames $(SOAK_FRAMES) --seconds $(SOAK_SECONDS)

bench: build
	@scripts/install-deps.sh --bench
	cmake --build $(BUILD_DIR) -j $(JOBS) --target kirno_benchmarks kirno_desktop_bench
	$(BUILD_DIR)/bench/kirno_benchmarks
	bench/desktop_bench.sh $(BUILD_DIR)/bench/kirno_desktop_bench

# Builds the game and starts it in a window; KIRNO_ARGS passes options (KIRNO_ARGS="--level 3").
play:
	@scripts/install-deps.sh
	$(MAKE) build
	$(BUILD_DIR)/desktop/kirno $(KIRNO_ARGS)

# The Debian package, built by dpkg-buildpackage from a copy of the tracked sources in
# $(DEB_DIR) and checked with lintian; test-deb installs it into a scratch root and runs it.
DEB_DIR ?= build-deb
.PHONY: deb test-deb

deb: deps
	scripts/make-deb.sh $(DEB_DIR) $(JOBS)

test-deb: deb
	scripts/test-deb.sh $(DEB_DIR)

format:
	git ls-files '*.cpp' '*.h' | xargs clang-format -i

clean:
	rm -rf $(BUILD_DIR) $(ASAN_DIR) $(CLANG_DIR) $(DEB_DIR)

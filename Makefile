# KIRNO: top-level commands. `make test` is what CI runs.
JOBS ?= $(shell nproc)
BUILD_DIR ?= build
ASAN_DIR ?= build-asan
CMAKE_FLAGS ?=

export ASAN_OPTIONS ?= halt_on_error=1:abort_on_error=1:detect_leaks=1:strict_string_checks=1
export UBSAN_OPTIONS ?= halt_on_error=1:print_stacktrace=1

.PHONY: all deps build test test-normal test-asan bench play format clean

all: build

deps:
	@scripts/install-deps.sh

$(BUILD_DIR)/CMakeCache.txt:
	cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS)

$(ASAN_DIR)/CMakeCache.txt:
	cmake -S . -B $(ASAN_DIR) -DCMAKE_BUILD_TYPE=Debug -DKIRNO_SANITIZE=ON $(CMAKE_FLAGS)

build: deps $(BUILD_DIR)/CMakeCache.txt
	cmake --build $(BUILD_DIR) -j $(JOBS)

test: test-normal test-asan test-deb

test-normal: build
	ctest --test-dir $(BUILD_DIR) --output-on-failure -j $(JOBS)

test-asan: deps $(ASAN_DIR)/CMakeCache.txt
	cmake --build $(ASAN_DIR) -j $(JOBS)
	ctest --test-dir $(ASAN_DIR) --output-on-failure -j $(JOBS) --stop-on-failure

bench: build
	@scripts/install-deps.sh --bench
	cmake --build $(BUILD_DIR) -j $(JOBS) --target kirno_benchmarks kirno_desktop_bench kirno_bare_frame
	$(BUILD_DIR)/bench/kirno_benchmarks
	bench/desktop_bench.sh $(BUILD_DIR)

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
	rm -rf $(BUILD_DIR) $(ASAN_DIR) $(DEB_DIR)
